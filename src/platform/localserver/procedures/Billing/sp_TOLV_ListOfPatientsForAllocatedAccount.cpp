#include "platform/localserver/Registry.h"

// The stays of an account that a receipt can be allocated to: HospNum, PatientName, HospBill, ProfFee,
// AccountNum, IDNum, AdmDate (mm/dd/yyyy) and InvoiceNum, in that order, from the account's shares of
// partitioned stays (tbTolvPartition). Values: 1 account, 2 last name (begins with), 3 hospital number,
// 4 stay number, 5 form type, 6 OR number, 7 invoice number; an empty criterion does not filter. For an
// adjustment ("A") only the stays holding lines of the OR number are listed.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_ListOfPatientsForAllocatedAccount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_ListOfPatientsForAllocatedAccount"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            // Only the criteria given are written into the statement, each as a plain comparison that an
            // index can serve: a stay or hospital number finds its few rows without reading the account's.
            QList<QVariant> values;
            QStringList conditions;
            auto filter = [&](const QString& condition, const QString& value) {
                values.append(value);
                conditions.append(
                    QString(condition).replace(QLatin1String("?#"), QLatin1Char('?') + QString::number(values.size())));
            };
            // By hospital number the patient's stays come first: the account's shares are many more (the
            // "+" keeps the account's index out of SQLite's choice, which cannot count them).
            filter(text(2).isEmpty() ? QStringLiteral("p.AccountNum = ?#") : QStringLiteral("+p.AccountNum = ?#"),
                   text(0));
            if (!text(1).isEmpty())
                filter(QStringLiteral("m.LastName LIKE ?# || '%'"), text(1));
            if (!text(2).isEmpty())
                filter(QStringLiteral("s.HospNum = ?#"), text(2));
            if (!text(3).isEmpty())
                filter(QStringLiteral("p.IDNum = ?#"), text(3));
            if (!text(6).isEmpty())
                filter(QStringLiteral("p.InvoiceNum = ?#"), text(6));
            if (text(4).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
                filter(QStringLiteral("(EXISTS (SELECT 1 FROM Billing.tbBillDailyBill b WHERE b.IDNum = p.IDNum AND "
                                      "b.RefNum = ?#) OR EXISTS (SELECT 1 FROM Billing.tbBillOPDailyOut b WHERE "
                                      "b.IDNum = p.IDNum AND b.RefNum = ?#))"),
                       text(5));
            // The in-patient stays and the out-patient visits are joined each on their own, so that each
            // table is sought by the share's stay number.
            const auto shares = [&](const char* stays) {
                return QStringLiteral("SELECT s.HospNum AS HospNum, "
                                      "       trim(ifnull(m.LastName,'') || ', ' || ifnull(m.FirstName,'') || ' ' || "
                                      "            ifnull(m.MiddleName,'')) AS PatientName, "
                                      "       CAST(ifnull(p.HospBill, 0) AS REAL) AS HospBill, "
                                      "       CAST(ifnull(p.ProfFee, 0) AS REAL) AS ProfFee, "
                                      "       p.AccountNum AS AccountNum, p.IDNum AS IDNum, "
                                      "       ifnull(strftime('%m/%d/%Y', s.AdmDate), '') AS AdmDate, "
                                      "       ifnull(p.InvoiceNum, '') AS InvoiceNum, m.LastName AS LastName, "
                                      "       m.FirstName AS FirstName "
                                      "FROM Billing.tbTolvPartition p JOIN Patient_Data.%1 s ON s.IDNum = p.IDNum "
                                      "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = s.HospNum WHERE %2")
                    .arg(QLatin1String(stays), conditions.join(QLatin1String(" AND ")));
            };
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT HospNum, PatientName, HospBill, ProfFee, AccountNum, IDNum, AdmDate, InvoiceNum "
                               "FROM (%1 UNION ALL %2) "
                               "ORDER BY LastName COLLATE TSQL_CI, FirstName COLLATE TSQL_CI, IDNum COLLATE TSQL_CI")
                    .arg(shares("tbPatient"), shares("tbOutPatient")),
                values));
            return result;
        });
}

} // namespace localserver::procedures
