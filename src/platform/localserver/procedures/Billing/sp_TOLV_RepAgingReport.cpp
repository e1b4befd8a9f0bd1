#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/AgedBalances.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"
#include "platform/receivable/StayPatient.h"

// The rows of the aging reports: every stay received in the period (its first receivable line from the
// beginning date) with its balance at the end of the period in the bucket of its age, with the account's
// company and business class (its AR type: PERSONAL for the patients' own accounts, NOT CLASSIFIED for a
// company without a class) and the patient's name and address (the one definition of a stay's patient). Narrowed to one
// account, one business class, and with the fifth value '1' to the stays still admitted at the end of the period. The
// sixth value chooses the balance: '0' the hospital bill alone (the doctors' fees, revenue MD, left out, as the ledger,
// the statements and the allocation keep them apart), '1' or none the whole balance with the fees. The
// seventh, the cut-off: 'N' (none, the summary of accounts' word) or '0' (the aging window's "With Cut-Off"
// unticked) counts every line of the stays received by the end, whatever its date; otherwise the lines dated
// by the end. The eighth and ninth, the aging window's "By Received Date" and "By Invoice Date": '1' ages a
// stay from the day the payer received its invoice, or from the invoice's date, instead of its first line.
// The hospital's server is given the same procedure by sql/Upgrade.sql (section 24): a change here is a change
// there, and the upgrade script's test fails until both give the same rows.
namespace localserver::procedures {

void Register_Billing_sp_TOLV_RepAgingReport()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_TOLV_RepAgingReport"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString from = closework::DayStart(args.value(0));
            const QString to = closework::DayEnd(args.value(1));
            const bool hospitalBillOnly = args.value(5).toString().trimmed() == QLatin1String("0");
            const QString cutOffWord = args.value(6).toString().trimmed();
            const CutOff cutOff =
                cutOffWord.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 || cutOffWord == QLatin1String("0")
                    ? CutOff::None
                    : CutOff::Transactions;
            const auto ticked = [&args](int i) { return args.value(i).toString().trimmed() == QLatin1String("1"); };
            // The stay's admission is read only for the stays still admitted: the other reports list every
            // stay, and a year's aging would otherwise look up tens of thousands of admissions it never uses.
            const bool confinedOnly = ticked(4);
            const AgeFrom ageFrom = ticked(7)   ? AgeFrom::InvoiceReceived
                                    : ticked(8) ? AgeFrom::InvoiceDate
                                                : AgeFrom::FirstLine;
            const bool listed = ListsStaysWithLines(context, from, to);
            ProcedureResult result;
            result.results << context.Listing(
                QStringLiteral("SELECT A.*, ifnull(C.Company, 'PERSONAL') AS Company, ifnull(C.Class, '') AS "
                               "BusinessClass, CASE WHEN C.AccountNum IS NULL THEN 'PERSONAL' "
                               "ELSE ifnull(B.Description, 'NOT CLASSIFIED') END AS ARType, "
                               "%1 AS PatientName, %2 AS Address, substr(A.ARDate, 1, 4) AS ARYear, "
                               "substr(A.ARDate, 6, 2) || '/' || substr(A.ARDate, 9, 2) || '/' || "
                               "substr(A.ARDate, 1, 4) AS ARDay FROM (")
                        .arg(receivable::PatientNameSql(QStringLiteral("M")),
                             receivable::PatientAddressSql(QStringLiteral("M"))) +
                    AgedBalancesSelect(QStringLiteral("?3"), QStringLiteral("?2"), QStringLiteral("?1"),
                                       hospitalBillOnly ? HospitalBillLine() : QString(), cutOff, ageFrom,
                                       listed ? QStringLiteral("?5") : EveryStay) +
                    QStringLiteral(") A LEFT JOIN Build_File.tbCoCompany C ON C.AccountNum = A.AccountNum "
                                   "LEFT JOIN Build_File.tbCoBusinessClass B ON B.Code = C.Class "
                                   "%3%1 "
                                   "WHERE (?4 = '' OR C.Class = ?4)%2 "
                                   "ORDER BY Company, A.AccountNum, PatientName, A.IDNum")
                        .arg(confinedOnly ? QStringLiteral(" LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum")
                                          : QString(),
                             confinedOnly ? QStringLiteral(" AND P.IDNum IS NOT NULL AND (P.DcrDate IS NULL OR "
                                                           "P.DcrDate > ?2)")
                                          : QString(),
                             receivable::PatientJoinSql(QStringLiteral("A.HospNum"), QStringLiteral("M"))),
                listed ? QList<QVariant>{from, to, args.value(2).toString().trimmed(),
                                         args.value(3).toString().trimmed(), StaysWithLines(context, from, to)}
                       : QList<QVariant>{from, to, args.value(2).toString().trimmed(),
                                         args.value(3).toString().trimmed()});
            return result;
        });
}

} // namespace localserver::procedures
