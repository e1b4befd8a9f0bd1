#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"

#include <QDate>

// The doctors' referral discount postings: TOLV_GetLastDocNum gives the counter (no row before the first
// posting); TOLV_CheckIfPosted ('start', 'end', dates as "M/d/yyyy") gives the DocNum, StartDate and EndDate of
// every posted header whose period shares a day with the one asked, the lowest number first; no row when none
// does (a revoked posting does not count). A day's referral discounts are posted under one document only.
namespace localserver::procedures {

void Register_Billing_DoctorsReferral()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("TOLV_GetLastDocNum"),
                           [](ProcedureContext& context, const Arguments&) {
                               ProcedureResult result;
                               result.results.append(
                                   context.Query(QStringLiteral("SELECT DocNum FROM Billing.tbDoctorLastNum")));
                               return result;
                           });
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("TOLV_CheckIfPosted"),
        [](ProcedureContext& context, const Arguments& args) {
            auto day = [&](int i) {
                return QDate::fromString(args.value(i).toString().trimmed(), QStringLiteral("M/d/yyyy"))
                    .toString(QStringLiteral("yyyy-MM-dd"));
            };
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT DocNum, StartDate, EndDate FROM Billing.tbDoctorsReferralHeader WHERE "
                               "%1 AND date(StartDate) <= ?2 AND date(EndDate) >= ?1 "
                               "ORDER BY CAST(DocNum AS integer)")
                    .arg(documents::ReferralPostedSql(QString())),
                {day(0), day(1)}));
            return result;
        });
}

} // namespace localserver::procedures
