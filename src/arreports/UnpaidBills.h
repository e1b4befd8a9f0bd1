#pragma once

#include "platform/lang/Currency.h"
#include "reportwindows/ReportFrame.h"

#include <QString>

// The statements and report files of the unpaid bills.
namespace arreports {

// Refills the unpaid bills' work table for the account ('' for all) and the patient type.
QString UnpaidBillsStatement(const QString& account, const QString& patientType);

// The summary's file: the summary proper for report type "C" (exactly), else the one without negative
// amounts; by discharge date or by patient's name.
QString UnpaidBillsFile(const QString& reportType, bool byDischargeDate);

// The unpaid bills of a period: one company's (the account box as typed, the company's name, and the clerk and the
// collection head who sign it), or the summary of every company; in- and out-patients apart or grouped together.
struct UnpaidByPeriodInputs {
    bool oneCompany = true;
    bool grouped = false;
    QString begin, end; // mm/dd/yyyy
    QString account = {}, company = {}, preparedBy = {}, collectionHead = {};
};
reportwindows::ReportRun UnpaidBillsByPeriodRun(const UnpaidByPeriodInputs& in);

// The monthly summary of unpaid bills: the period (its end with the time of day the window adds), the PhilHealth
// amount as the box's leading number, and the clerk.
reportwindows::ReportRun MonthlySummaryRun(const QDate& start, const QDate& end, lang::Currency philHealth,
                                           const QString& preparedBy);

} // namespace arreports
