#pragma once

#include "ledger/LedgerRules.h"
#include "ledger/LedgerView.h"

#include <QMap>
#include <QString>

#include <memory>
#include <optional>

// The accounts among which a stay's bill is shared, read as the ledger's account rows place them, for a window opened
// for the stay with no ledger open (the statement window opened from the main window).
namespace ledger {

// The rows of a stay's partition as the partition procedure of the layout gives them; none when it is not shared.
QList<PartitionRow> PartitionRowsOf(const QString& stay, int activatePartitionV2);

// A stay's bill and account rows: the stay's own account and its company in the primary row ("PERSONAL" for the
// patient's own account), its partition's accounts in the rows the ledger of the partition switch's layout places
// them in, and every other account that owes the stay something by its lines in the next free row, each with what
// the account owes of the stay now, by its own receivable lines (as the ledger's rows, ledger::AccountRowAmounts).
class StayAccounts : public LedgerView {
public:
    static std::shared_ptr<StayAccounts> Load(const QString& hospNum, const QString& admissionNumber,
                                              const QString& accountNum);

    QString HospNumText() const override { return hospNum_; }
    QString AdmissionNumberText() const override { return admissionNumber_; }
    QString AccountNumText() const override { return accountNum_; }
    QString BillingDate() const override { return {}; }
    QString Bill(BillBox box) const override { return bill_.value(box); }
    int PrimaryIndex() const override { return plan_.primary; }
    QList<int> PartitionIndexes() const override { return plan_.partitions; }
    QString AccountTransfer(int index) const override { return rows_.value(index).accountTransfer; }
    QString Company(int index) const override { return rows_.value(index).company; }
    QString TransferAmount(int index) const override { return rows_.value(index).transferAmount.value_or(QString()); }
    QString PartitionShare(int index) const override { return rows_.value(index).partitionShare; }
    QString Invoice(int index) const override { return rows_.value(index).invoice; }
    void Unload() override {}

private:
    struct Row {
        QString accountTransfer, company, invoice;
        std::optional<QString> transferAmount;
        QString partitionShare;
    };
    QString hospNum_, admissionNumber_, accountNum_;
    SlotPlan plan_;
    QMap<BillBox, QString> bill_;
    QMap<int, Row> rows_;
};

} // namespace ledger
