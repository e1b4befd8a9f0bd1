/*
 * Composes the SQL text and the report runs for the unpaid bills; nothing here executes a
 * statement or opens a report. Each run's parameters are matched by position, so their order must
 * follow the report file's. The hospital's address is read from ModTOLV at the time of the call.
 */
#include "arreports/UnpaidBills.h"

#include "core/ModTOLV.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"

#include <QDate>

namespace arreports {

QString UnpaidBillsStatement(const QString& account, const QString& patientType)
{
    return QStringLiteral("Billing..sp_Tolv_RepUnpaidBills ") + db::Quote(account) + QStringLiteral(", ") +
           db::Quote(patientType);
}

QString UnpaidBillsFile(const QString& reportType, bool byDischargeDate)
{
    if (reportType == u"C")
        return byDischargeDate ? QStringLiteral("UnpaidBills.rpt") : QStringLiteral("UnpaidBills_SortedByPxName.rpt");
    return byDischargeDate ? QStringLiteral("UnpaidBills_NoNegativeAmounts.rpt")
                           : QStringLiteral("UnpaidBills_NoNegativeAmountsSortedByPxName.rpt");
}

reportwindows::ReportRun UnpaidBillsByPeriodRun(const UnpaidByPeriodInputs& in)
{
    // One company's files take seven values and leave the run's caption at its default.
    if (in.oneCompany)
        return {.file = in.grouped ? QStringLiteral("\\UnpaidBills_byPeriodConsolidated.rpt")
                                   : QStringLiteral("\\UnpaidBills_byPeriod.rpt"),
                .parameters = {in.begin, in.end, in.account, ModTOLV::HospitalAddress, in.company, in.preparedBy,
                               in.collectionHead}};
    // The summary files take three values; the account, company and signers in the inputs are
    // ignored.
    return {.file = in.grouped ? QStringLiteral("\\UnpaidBills_CompanySummaryConsolidated.rpt")
                               : QStringLiteral("\\UnpaidBills_CompanySummary.rpt"),
            .parameters = {in.begin, in.end, ModTOLV::HospitalAddress},
            .caption = QStringLiteral("Unpaid Bills by Period")};
}

reportwindows::ReportRun MonthlySummaryRun(const QDate& start, const QDate& end, lang::Currency philHealth,
                                           const QString& preparedBy)
{
    // Only the end date gets a time of day, so that bills entered during the last day still fall
    // inside the period. The Currency amount is passed as a double, a type the parameter list can
    // hold.
    return {.file = QStringLiteral("\\UnpaidBillsMonthlySummary.rpt"),
            .parameters = {start.toString(QStringLiteral("MM/dd/yyyy")),
                           lang::DayEndText(end.toString(QStringLiteral("MM/dd/yyyy"))), ModTOLV::HospitalAddress,
                           philHealth.ToDouble(), preparedBy},
            .caption = QStringLiteral("Monthly Summary of Charges")};
}

} // namespace arreports
