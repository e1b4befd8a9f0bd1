#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
} // namespace db

namespace ui {
class ProgressBar;
} // namespace ui

// Shared routines of the receivable windows: padding and casing of texts, amounts typed as text,
// ages, month lengths and the patient-name check.
namespace ModAR {

// The text padded on the left with the first character of `fill` up to `length`, or cut to its
// first `length` characters when it is not shorter ("123", "0", 8 gives "00000123"). An empty fill
// adds nothing.
QString PadLeft(const QString& text, const QString& fill, int length);
// Every character after a comma, hyphen or blank upper-cased, every other one after the first
// lower-cased; the first character is left as it is.
QString ProperCase(const QString& text);
// "" for an empty (or blank) value; a number's plain text with a decimal point and no grouping
// ("12", "1234.5"); otherwise the value's text.
QString VarToText(const QVariant& value);
// Age in whole years on the as-of date, counted by the calendar birthday; 0 when either text is not
// a date or the birth date is after the as-of date.
int ComputeAge(const QString& birthDate, const QString& asOfDate);
// "31", "30", "29" or "28" for a month of a year; "" for a month outside 1 to 12.
QString DaysInMonth(int month, int year);
// Checks a last or middle name: labels such as JR belong in the first name, and a name the patient
// database does not know is confirmed by the user. A blank name gives blankResult.
bool ValidateName(const QString& name, bool blankResult, bool isLastName);

// A key code with its letter upper-cased (ui::UpperCaseLetter) and an apostrophe turned into a backtick.
int UpperCaseKey(int keyCode);
// Sets the bar's range to 0 .. last - first + 1 and shows it when there is more than one step; the
// value, and the visibility for a single step, stay as they were.
void InitProgressBar(ui::ProgressBar& bar, int firstStep, int lastStep);

// ---- Charge-slip, hospital and stay numbers ----
// A charge-slip number: VEXTIN "B" (ordinary) or "PK" (package) and the bare number; else with the
// print-sequence switch 1 at least 15 digits; else "C", at least 6 digits, "AR".
QString FormatChargeSlipNumber(qlonglong number, const QString& clientCode, bool package, int birPrintSequence);
// The next charge-slip number. The counter's read and write-back are one transaction that holds it,
// so no two workstations get the same number; the counter row is created when the table is empty.
QString GetNewChargeSlipNumber(bool package);
QString GetNewChargeSlipNumber(bool package, db::Connection& connection);
// A new hospital number, out-patient stay number ("P" + the procedure's number) and in-patient stay
// number; after a failure a message and "".
QString GetNewHospNum();
QString GetNewOPDID();
QString GetTempIDNum();

// ---- Shared look-up queries ----
// The company's class, "" when none.
QString GetCompanyClass(const QString& accountNumber);
// The clerk's name, "" when none or on any error.
QString GetClerkName(const QString& employeeCode);
// "Town, Province" of a zip code, "" when none.
QString GetZipCodeDesc(const QString& zipCode);

// ---- Stored-procedure wrappers ----
// Each sends one procedure call built from the values in position order (every value a text literal,
// apostrophes doubled) and returns true; after an error it shows the error's text (critical, "Error!")
// and returns false. They run inside the caller's transaction, when there is one.
// 15 values: hospital number, stay, discharge date, discharge date, account, due date, 5 empty,
// employee code, admission date, age, patient type. Values 1 and 5 are sent trimmed.
QString ManualPostingStatement(const QStringList& values);
// The call up to its 14th value, which both forms share (the receivable header sends four bare amounts
// after it).
QString ManualPostingLeadingValues(const QStringList& values);
bool SaveManualPosting(const QStringList& values);
// 12 values: hospital number, last, first, middle name, address lines 1 and 2, zip, sex, birth date,
// age, civil status, SSS number.
QString UpdateMasterFileStatement(const QStringList& values);
bool UpdateMasterFile(const QStringList& values);
// The first 12 positions of a ledger line.
QString SaveChargesStatement(const QStringList& values);
bool SaveCharges(const QStringList& values);

} // namespace ModAR
