#include "platform/db/Error.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/localserver/procedures/Billing/LedgerLine.h"
#include "platform/receivable/LineMeaning.h"

// Deletes a doctor's fee entries of a stay ('stay', 'doctor', 'patient type'): the professional-fee
// lines ('P', the VAT line among them) and MD lines whose item is the doctor. A fee other documents rest on is
// refused, naming the document: an invoice that bills it (its receivable lines, or a visit's lines stamped by the
// clinic's transmittal), a partition that gives a share of it to another account, a disbursement that paid the doctor
// from it. Deleted, the invoice would ask for a fee the stay no longer owes, the account given the share would owe a
// fee that no longer exists, and the doctor would keep money for nothing.
namespace localserver::procedures {

namespace {

// The doctor's own fee lines of the stay. A fee carried from a consolidated visit (its code the consolidation's) names
// the doctor too, but it is the visit's: the undo of the consolidation gives it back to the visit, and deleted here
// the visit would owe it again after the undo while the stay's twin of it was gone.
QString doctorsLinesCondition()
{
    return QStringLiteral("IDNum = ?1 AND ItemID = ?2 AND (DrCr = 'P' OR RevenueID = 'MD') AND ifnull(RevenueID, '') "
                          "<> '%1'")
        .arg(receivable::ConsolidationCode());
}

void refuseWhereDocumentsRest(ProcedureContext& context, const QString& table, const QString& stay,
                              const QString& doctor)
{
    const QString lineTable =
        table == QLatin1String("Billing.tbBillDailyBill") ? QStringLiteral("I") : QStringLiteral("O");
    const QString feeLines = QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(table, doctorsLinesCondition());
    const QString invoice =
        context
            .Scalar(QStringLiteral("SELECT max(trim(InvoiceNum)) FROM (SELECT InvoiceNum FROM Billing.tbTolvLedger "
                                   "WHERE IDNum = ?1 AND LineTable = ?3 AND LineID IN (%1) UNION ALL SELECT InvoiceNum "
                                   "FROM Billing.tbBillOPDailyOut WHERE ?3 = 'O' AND rowid IN (%1)) "
                                   "WHERE trim(ifnull(InvoiceNum, '')) <> ''")
                        .arg(feeLines),
                    {stay, doctor, lineTable})
            .toString();
    if (!invoice.isEmpty())
        throw db::Error(QStringLiteral("The fee of doctor %1 of stay %2 is billed on invoice %3: an invoiced fee is "
                                       "taken back by a correction, not deleted.")
                            .arg(doctor, stay, invoice));
    const QString account =
        context
            .Scalar(QStringLiteral("SELECT min(trim(AccountNum)) FROM Billing.tbTolvPartitionPF WHERE IDNum = ?1 AND "
                                   "ItemID = ?2 AND round(ifnull(Amount, 0), 2) <> 0"),
                    {stay, doctor})
            .toString();
    if (!account.isEmpty())
        throw db::Error(QStringLiteral("The partition of stay %2 gives account %3 a share of the fee of doctor %1: "
                                       "take the share out of the partition first.")
                            .arg(doctor, stay, account));
    // Whether a posting holds a line is the fees' definition's; the document is read only to be named.
    const QVariant disbursement = context.Scalar(
        QStringLiteral("SELECT min(trim(DisbDocNumber)) FROM Billing.tbBillDoctorsFee WHERE IDNum = ?1 AND "
                       "DoctorID = ?2 AND %1")
            .arg(fees::DisbursedSql(QString())),
        {stay, doctor});
    if (!disbursement.isNull())
        throw db::Error(QStringLiteral("The fee of doctor %1 of stay %2 was disbursed to the doctor on document %3: "
                                       "a disbursed fee is not deleted.")
                            .arg(doctor, stay, disbursement.toString()));
}

} // namespace

void Register_Billing_spBilling_DeleteDoctorTransaction()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("spBilling_DeleteDoctorTransaction"),
                           [](ProcedureContext& context, const Arguments& args) {
                               const QString stay = args.value(0).toString().trimmed();
                               const QString doctor = args.value(1).toString().trimmed();
                               const QString table = LedgerTable(args.value(2).toString());
                               refuseWhereDocumentsRest(context, table, stay, doctor);
                               ProcedureResult result;
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, doctorsLinesCondition()),
                                   {stay, doctor});
                               return result;
                           });
}

} // namespace localserver::procedures
