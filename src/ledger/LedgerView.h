#pragma once

#include <QList>
#include <QString>

// What the toolbar and the windows of later subsystems (statement options, letter of authority,
// breakdown, summarized statements) read of the patient's ledger that is open, whichever of its two
// layouts it is. Widget-free, so those libraries need not know the ledger's windows.
namespace ledger {

// The bill boxes of "Confinement Bill Information".
enum class BillBox {
    TotalHospBill,
    TotalMedicare,
    ProfFee,
    TotalPayment,
    TotalBill
};

class LedgerView {
public:
    virtual ~LedgerView() = default;

    // The window's three properties, as the opener set them.
    virtual QString HospNumText() const = 0;
    virtual QString AdmissionNumberText() const = 0;
    virtual QString AccountNumText() const = 0;

    // Text of txtBillingDate.
    virtual QString BillingDate() const = 0;
    // Text of a bill box.
    virtual QString Bill(BillBox box) const = 0;

    // The layout's index of the primary account row (13 or 3) and its partition rows, top to bottom.
    virtual int PrimaryIndex() const = 0;
    virtual QList<int> PartitionIndexes() const = 0;

    // The four boxes of an account row by the layout's own index; an index the layout lacks reads "".
    virtual QString AccountTransfer(int index) const = 0;
    virtual QString Company(int index) const = 0;
    // What the row's account owes of the stay now, by its own lines.
    virtual QString TransferAmount(int index) const = 0;
    // The share the stay's partition gave the row's account, as the partition stored it (the primary row without a
    // partition: the total bill less the partition rows' shares); "" when none was given.
    virtual QString PartitionShare(int index) const = 0;
    virtual QString Invoice(int index) const = 0;

    // Closes the ledger.
    virtual void Unload() = 0;
};

// The loaded ledger of the layout that the partition switch names, or nullptr when none is loaded.
LedgerView* OpenLedger();

} // namespace ledger
