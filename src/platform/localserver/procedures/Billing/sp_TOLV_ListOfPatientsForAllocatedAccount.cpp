#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/StayKind.h"

// The stays of an account that a receipt can be allocated to: HospNum, PatientName, HospBill, ProfFee,
// AccountNum, IDNum, AdmDate (mm/dd/yyyy) and InvoiceNum, in that order. Values: 1 account, 2 last name (begins
// with), 3 hospital number, 4 stay number, 5 form type, 6 OR number, 7 invoice number; an empty criterion does not
// filter. For an adjustment ("A") only the stays holding lines of the OR number are listed.
//
// An account's stays and what it owes of each, on each side of the bill, are those of its own receivable lines
// (receivable::StaysOfAccountSql, AccountOwedSql), as every reader of what an account owes reads them: a stay never
// shared among accounts is offered whole to the account that holds its bill, a shared one to each account for its
// share, and a charge slip charged to another account, or a stay given another, to the account that took it. The
// invoice is the latest the account's lines of the stay were billed on.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_ListOfPatientsForAllocatedAccount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ListOfPatientsForAllocatedAccount"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            const QString ledger = QStringLiteral("Billing.tbTolvLedger");
            // Only the criteria given are written into the statement, each as a plain comparison that an
            // index can serve: a stay or hospital number finds its few stays, an invoice the stays it billed,
            // without reading every stay of the account.
            QList<QVariant> values{text(0)};
            QStringList conditions{
                QStringLiteral("s.IDNum IN %1").arg(receivable::StaysOfAccountSql(ledger, QStringLiteral("?1")))};
            auto filter = [&](const QString& condition, const QString& value) {
                values.append(value);
                conditions.append(
                    QString(condition).replace(QLatin1String("?#"), QLatin1Char('?') + QString::number(values.size())));
            };
            // The name as the window's box types it, without an apostrophe.
            if (!text(1).isEmpty())
                conditions.append(TypedNameCondition(QStringLiteral("m.LastName"), WithoutNameMarks(text(1)), values));
            if (!text(2).isEmpty())
                filter(QStringLiteral("s.HospNum = ?#"), text(2));
            if (!text(3).isEmpty())
                filter(QStringLiteral("s.IDNum = ?#"), text(3));
            // By invoice the invoice's few lines are sought first (the "+" keeps the account's index out of SQLite's
            // choice, which cannot count them).
            if (!text(6).isEmpty())
                filter(QStringLiteral("s.IDNum IN (SELECT i.IDNum FROM Billing.tbTolvLedger i WHERE i.InvoiceNum = ?# "
                                      "AND +i.AccountNum = ?1)"),
                       text(6));
            if (text(4).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
                filter(QStringLiteral("(EXISTS (SELECT 1 FROM Billing.tbBillDailyBill b WHERE b.IDNum = s.IDNum AND "
                                      "b.RefNum = ?#) OR EXISTS (SELECT 1 FROM Billing.tbBillOPDailyOut b WHERE "
                                      "b.IDNum = s.IDNum AND b.RefNum = ?#))"),
                       text(5));
            const auto owed = [&](receivable::Side side) {
                return QStringLiteral("CAST(round(%1, 4) AS REAL)")
                    .arg(receivable::AccountOwedSql(ledger, QStringLiteral("s.IDNum"), QStringLiteral("?1"), side));
            };
            // The in-patient stays and the out-patient visits are read each from their own table, each stay from the
            // table its number names: an admission the emergency room also registered a visit under is listed once.
            const auto stays = [&](const char* table, const char* kind) {
                return QStringLiteral(
                           "SELECT s.HospNum AS HospNum, "
                           "       trim(ifnull(m.LastName,'') || ', ' || ifnull(m.FirstName,'') || ' ' || "
                           "            ifnull(m.MiddleName,'')) AS PatientName, "
                           "       %3 AS HospBill, %4 AS ProfFee, "
                           "       (SELECT max(a.AccountNum) FROM Billing.tbTolvLedger a "
                           "        WHERE a.IDNum = s.IDNum AND a.AccountNum = ?1) AS AccountNum, "
                           "       s.IDNum AS IDNum, "
                           "       ifnull(strftime('%m/%d/%Y', s.AdmDate), '') AS AdmDate, "
                           "       (SELECT ifnull(max(a.InvoiceNum), '') FROM Billing.tbTolvLedger a "
                           "        WHERE a.IDNum = s.IDNum AND a.AccountNum = ?1) AS InvoiceNum, "
                           "       m.LastName AS LastName, m.FirstName AS FirstName "
                           "FROM Patient_Data.%1 s LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = s.HospNum "
                           "WHERE %2 AND %5 = '%6'")
                    .arg(QLatin1String(table), conditions.join(QLatin1String(" AND ")),
                         owed(receivable::Side::HospitalBill), owed(receivable::Side::DoctorsFees),
                         staykind::PatientTypeSql(QStringLiteral("s.IDNum")), QLatin1String(kind));
            };
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT HospNum, PatientName, HospBill, ProfFee, AccountNum, IDNum, AdmDate, InvoiceNum "
                               "FROM (%1 UNION ALL %2) "
                               "ORDER BY LastName COLLATE TSQL_CI, FirstName COLLATE TSQL_CI, IDNum COLLATE TSQL_CI")
                    .arg(stays("tbPatient", "I"), stays("tbOutPatient", "O")),
                values));
            return result;
        });
}

} // namespace localserver::procedures
