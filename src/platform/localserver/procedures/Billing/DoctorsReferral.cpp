#include "platform/localserver/Registry.h"

#include <QDate>

// The doctors' referral discount postings: TOLV_GetLastDocNum gives the counter (no row before the first
// posting); TOLV_CheckIfPosted ('start', 'end', dates as "M/d/yyyy") gives the DocNum of the period's posted
// header, no row when the period is not posted (a revoked posting does not count).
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
                QStringLiteral("SELECT DocNum FROM Billing.tbDoctorsReferralHeader WHERE Status = 'P' AND "
                               "date(StartDate) = ?1 AND date(EndDate) = ?2"),
                {day(0), day(1)}));
            return result;
        });
}

} // namespace localserver::procedures
