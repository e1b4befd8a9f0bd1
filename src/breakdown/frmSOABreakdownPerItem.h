#pragma once

#include "breakdown/AllocationWindow.h"
#include "platform/components/Billing.h"
#include "platform/lang/Currency.h"

// "Statement of Account per Item", the itemized allocation window: the chosen account's share of every
// hospital item and every doctor's line. Its allocations are kept in tbBillHMOChargesDetailed_TEMP; with
// "Multiple Company" its save can also partition the stay at once between the primary account and the
// secondary account, which takes what the chosen account does not cover, doctors' fees included.
class frmSOABreakdownPerItem : public breakdown::AllocationWindow, public ui::DefaultInstance<frmSOABreakdownPerItem> {
    Q_OBJECT

public:
    frmSOABreakdownPerItem();

    // The company name of an account; "PERSONAL" for an account that is no company.
    QString GetCompanyName(const QString& account);

protected:
    QString caption() const override;
    QString allocationTable() const override;
    QString resetProcedure() const override;
    QString saveProcedure() const override;
    void SetupGrids() override;
    void readStoredPartition() override;
    void LoadHospitalCharges() override;
    void LoadProfessionalFees() override;
    bool countsInTotal(int) const override { return true; }
    bool keepsBrowseAfterInactive() const override { return true; }
    bool refocusesUnknownCode() const override { return false; }
    void beforeSave() override;
    void askBeforeTransaction() override;
    void afterHospitalLines(db::Connection& connection) override;
    void afterDoctorsLine(db::Connection& connection, int row) override;
    void afterLines(db::Connection& connection) override;

private:
    // Whether the save partitions the stay: asked once per save, after the hospital items were sent.
    bool partitions() const;
    void partitionDirectly(db::Connection& connection);

    bool NoPartitionRecord = true;
    QString StoredSecondaryAccount;
    lang::Currency StoredSecondaryAmount;
    bool DirectPartition = false;
    bool partitioning_ = false;
    // What the stay owed on each side when its lines were loaded, from which the shares are worked out.
    components::OpenBalances workedOut_;
};
