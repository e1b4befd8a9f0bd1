#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/AgedBalances.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"
#include "platform/receivable/StayPatient.h"

// ZUQ's receivable aging ('code', 'start', 'end', 'kind'): the stays first received in the period with
// their balance at the end of its last day in the bucket of their age. The kind chooses the accounts and
// the lines: 1, 4, 7 and 10 the account of the code; 2, 5, 8 and 11 the personal accounts (none of the
// company file); 6 and 12 the companies of the business class of the code; from 7 up the doctors' fees
// count too. Columns: AccountNum, Company, BusinessClass, IDNum, HospNum, PatientName, ARDate, Balance,
// Current0, Days31, Days61, Days91, Over120.
// The hospital's server is given the same procedure by sql/Upgrade.sql (section 24): a change here is a change
// there, and the upgrade script's test fails until both give the same rows.
namespace localserver::procedures {

void Register_Billing_TOLV_RepReceivableAging_ZUQ()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_RepReceivableAging_ZUQ"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString code = args.value(0).toString().trimmed();
            const int kind = IntArgument(args.value(3));
            const bool classification = kind == 6 || kind == 12;
            const bool personal = !classification && (kind - 1) % 3 == 1;
            const bool withFees = kind >= 7;
            QString accounts = QStringLiteral("1");
            if (personal)
                accounts = QStringLiteral("C.AccountNum IS NULL");
            else if (classification)
                accounts = QStringLiteral("C.Class = ?4");
            const QString aged = AgedBalancesSelect(QStringLiteral("?1"), QStringLiteral("?3"), QStringLiteral("?2"),
                                                    withFees ? QString() : HospitalBillLine());
            QList<QVariant> values{classification || personal ? QString() : code, closework::DayStart(args.value(1)),
                                   closework::DayEnd(args.value(2))};
            if (classification)
                values.append(code);
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT A.AccountNum, ifnull(C.Company, 'PERSONAL') AS Company, "
                               "ifnull(C.Class, '') AS BusinessClass, A.IDNum, A.HospNum, "
                               "%1 AS PatientName, "
                               "A.ARDate, A.Balance, A.Current0, A.Days31, A.Days61, A.Days91, A.Over120 FROM (")
                        .arg(receivable::PatientNameSql(QStringLiteral("M"), receivable::NameForm::LastFirst)) +
                    aged +
                    QStringLiteral(") A LEFT JOIN Build_File.tbCoCompany C ON C.AccountNum = A.AccountNum "
                                   "%2 WHERE %1 "
                                   "ORDER BY Company, A.AccountNum, A.ARDate, A.IDNum")
                        .arg(accounts, receivable::PatientJoinSql(QStringLiteral("A.HospNum"), QStringLiteral("M"))),
                values));
            return result;
        });
}

} // namespace localserver::procedures
