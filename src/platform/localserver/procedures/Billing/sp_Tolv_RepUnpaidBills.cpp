#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/AgedBalances.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/StayKind.h"
#include "platform/receivable/StayPatient.h"

// The unpaid stays of an account ('' for every account) of a patient type ("I", "O"; "A" or '' for
// both). The summary's window sends its account box as it stands, which holds a business-class code when
// the clerk chose "Business Class": a code that names no account is a class, whose companies' stays are
// listed. For each: each stay with a ledger balance other than nothing, its patient, discharge date, invoice
// and age in days today (the days of the calendar since its discharge, as the agings count a stay's age,
// AgeInDaysSql). The patient type is the stay's kind by its number (staykind), never the receivable
// header's own PatientType, which an older header may lack or hold otherwise; its patient and discharge date are its
// admission's or visit's record's, and a stay with no receivable header yet is listed too. The call names no user, so
// the rows belong to the calling connection (its @@SPID, which the layouts read them by): its earlier run is replaced,
// another workstation's print is left alone.
namespace localserver::procedures {

void Register_Billing_sp_Tolv_RepUnpaidBills()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Tolv_RepUnpaidBills"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString account = args.value(0).toString().trimmed();
            QString type = args.value(1).toString().trimmed().toUpper();
            if (type == u"A")
                type.clear();
            const QVariant session = context.Scalar(QStringLiteral("SELECT tsql_spid()"));
            const QString kind = staykind::PatientTypeSql(QStringLiteral("L.IDNum"));
            // The day the stay was discharged, by its admission's or visit's record (the table its kind names), else
            // its receivable header's; a stay with neither is dated by its first receivable line. A stay without a
            // header yet is listed all the same: each line is owed by its account by the one rule (a line that names
            // none by the stay's remainder account).
            const QString discharged =
                QStringLiteral("coalesce(S.DcrDate, T.DischargeDate, T.ARDate, min(L.TransDate))");
            context.Atomically([&] {
                context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvRepUnpaidBills WHERE SPID = ?1"), {session});
                context.Execute(
                    QStringLiteral(
                        "INSERT INTO Billing.tbTolvRepUnpaidBills (AccountNum, IDNum, HospNum, PatientName, "
                        "PatientType, DischargeDate, InvoiceNum, Balance, Age, SPID) "
                        "SELECT L.AccountNum, L.IDNum, coalesce(S.HospNum, T.HospNum), %6, %1, "
                        "%3, max(L.InvoiceNum), round(sum(L.Amount), 4), "
                        "%5, ?3 "
                        "FROM (SELECT A.IDNum, A.Amount, A.TransDate, A.InvoiceNum, %4 AS AccountNum FROM "
                        "Billing.tbTolvLedger A) L LEFT JOIN (%2) S ON S.IDNum = L.IDNum "
                        "LEFT JOIN Billing.tbTolvMaster T ON T.IDNum = L.IDNum "
                        "%7"
                        "WHERE (?1 = '' OR L.AccountNum = ?1 OR (L.AccountNum IN (SELECT AccountNum "
                        "FROM Build_File.tbCoCompany WHERE Class = ?1) AND NOT EXISTS "
                        "(SELECT 1 FROM Build_File.tbCoCompany WHERE AccountNum = ?1))) "
                        "AND (?2 = '' OR %1 = ?2) "
                        "GROUP BY L.AccountNum, L.IDNum, S.HospNum, T.HospNum, M.LastName, M.FirstName, "
                        "M.MiddleName, S.DcrDate, T.DischargeDate, T.ARDate HAVING round(sum(L.Amount), 2) <> 0")
                        .arg(kind,
                             staykind::EmbeddedStaysSql(
                                 {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("DcrDate")}),
                             discharged,
                             receivable::AccountOfLineSql(QStringLiteral("A.AccountNum"), QStringLiteral("A.IDNum")),
                             AgeInDaysSql(discharged, QStringLiteral("tsql_getdate()")),
                             receivable::PatientNameSql(QStringLiteral("M")),
                             receivable::PatientJoinSql(QStringLiteral("coalesce(S.HospNum, T.HospNum)"),
                                                        QStringLiteral("M"), receivable::PatientParts::Name)),
                    {account, type, session});
            });
            return ProcedureResult{};
        });
}

} // namespace localserver::procedures
