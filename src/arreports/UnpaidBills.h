#pragma once

#include <QString>

// The statements and report files of the unpaid bills.
namespace arreports {

// Refills the unpaid bills' work table for the account ('' for all) and the patient type.
QString UnpaidBillsStatement(const QString& account, const QString& patientType);

// The summary's file: the summary proper for report type "C" (exactly), else the one without negative
// amounts; by discharge date or by patient's name.
QString UnpaidBillsFile(const QString& reportType, bool byDischargeDate);

} // namespace arreports
