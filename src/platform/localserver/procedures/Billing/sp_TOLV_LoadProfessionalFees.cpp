#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/PartitionFees.h"
#include "platform/receivable/LineMeaning.h"

// The doctors' fee lines of one account of a stay, one row per doctor: Code (the doctor's code, the
// line's item), Description (the doctor's name), Amount and RevenueID (carried along when a line
// moves). For the stay's primary account each doctor's remainder: his fees on the stay's bill (the lines the one
// definition of a line's meaning reads as a doctor's fee: the fee, its VAT, a doctor's line of a charge) less
// what the partition gave to other accounts; for another account what the partition gave it. Lines
// of no amount are not listed.
namespace localserver::procedures {

namespace {

const char* const kFeesDoctorName =
    "(SELECT trim(ifnull(d.LastName,'') || ', ' || ifnull(d.FirstName,'') || ' ' || ifnull(d.MiddleName,'')) "
    " FROM Build_File.tbCoDoctor d WHERE d.DoctorID = f.Code)";

} // namespace

void Register_Billing_sp_TOLV_LoadProfessionalFees()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadProfessionalFees"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString account = args.value(1).toString().trimmed();
            ProcedureResult result;
            const bool primary =
                !account.isEmpty() && account.compare(PrimaryAccountOf(context, stay), Qt::CaseInsensitive) == 0;
            if (primary) {
                result.results.append(context.Query(
                    (QStringLiteral(
                         "WITH l AS (SELECT ItemID, RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = "
                         "?1 "
                         "           UNION ALL SELECT ItemID, RevenueID, DrCr, Amount FROM Billing.tbBillOPDailyOut "
                         "           WHERE IDNum = ?1), "
                         "fees AS (SELECT ItemID AS Code, min(RevenueID) AS RevenueID, total(%1) AS Amount FROM l "
                         "         WHERE %2 = '%3' GROUP BY ItemID), "
                         "given AS (SELECT ItemID, total(Amount) AS Amount FROM Billing.tbTolvPartitionPF "
                         "          WHERE IDNum = ?1 AND upper(trim(AccountNum)) <> upper(?2) GROUP BY ItemID), "
                         "f AS (SELECT fees.Code, fees.RevenueID, round(fees.Amount - ifnull(given.Amount, 0), 4) AS "
                         "Amount "
                         "      FROM fees LEFT JOIN given ON given.ItemID = fees.Code) "
                         "SELECT f.Code AS Code, ") +
                     QString::fromLatin1(kFeesDoctorName) +
                     QStringLiteral(" AS Description, f.Amount AS Amount, f.RevenueID AS RevenueID FROM f "
                                    "WHERE f.Amount <> 0 ORDER BY f.Code"))
                        .arg(receivable::OwedSql(QString()), receivable::KindSql(QString()),
                             receivable::KindText({.kind = receivable::LineKind::DoctorsFee})),
                    {stay, account}));
            } else {
                result.results.append(context.Query(
                    QStringLiteral(
                        "WITH f AS (SELECT ItemID AS Code, RevenueID, Amount, rowid AS Seq FROM "
                        "Billing.tbTolvPartitionPF WHERE IDNum = ?1 AND upper(trim(AccountNum)) = upper(?2)) "
                        "SELECT f.Code AS Code, ") +
                        QString::fromLatin1(kFeesDoctorName) +
                        QStringLiteral(" AS Description, f.Amount AS Amount, ifnull(f.RevenueID, 'MD') AS RevenueID "
                                       "FROM f WHERE f.Amount <> 0 ORDER BY f.Seq"),
                    {stay, account}));
            }
            return result;
        });
}

} // namespace localserver::procedures
