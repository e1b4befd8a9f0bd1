#pragma once

#include "platform/localserver/Registry.h"

// The maintenance work of the report date and period windows on the embedded tables: moving a period's
// ledger lines into their history, and the recompute and purge of closed stays. Each runs inside the
// caller's transaction, so a window that sends two of them lands both or neither.
namespace localserver::procedures::closework {

// The stored form of a date argument at its day's first or last moment; a db::Error for one that is not
// a date.
QString DayStart(const QVariant& value);
QString DayEnd(const QVariant& value);
// The stored form of a day's last moment, the day given in the stored form (yyyy-MM-dd).
QString DayEndOf(const QString& day);
// The first moment after that day, in the stored form: what a report of a period ending that day reads the stays' and
// the lines' accounts as of.
QString AfterDay(const QVariant& value);

// What each stay owed by the end of a date, the one reading of it that the recompute of closed stays and the fiscal
// aging share: the stays with a receivable header (the recompute closes headers, and the fiscal aging ages what they
// opened) discharged by then (the discharge date of the stay's admission or visit, else the header's copy where the
// stay's record holds none), each with the sum of its bill lines dated by then, read by the one meaning of a line.
// Columns IDNum, PatientType (the stay's kind by its number, staykind) and Owed.
// `asOf` is the SQL of the date's last moment (a parameter, "?2"); `linesToThisDay` the SQL of a condition under which
// every line counts whatever its date ("0" never, "1" always), for a report whose option reads the balances to this
// day.
QString OwedByTheDate(const QString& asOf, const QString& linesToThisDay = QStringLiteral("0"));

// What a stay owes now, as a scalar SQL expression over `stay` (an SQL expression naming it): the sum of all its bill
// lines by the one meaning of a line, to the cent; the transfer moves only stays that owe nothing by it, as the purge
// and the refresh written in T-SQL (sql/procedures/Billing) read a closed stay's balance alike.
QString OwedNowSql(const QString& stay);

// Recomputes the balance of every stay of the patient type discharged by the date into
// Billing..tbTolvCloseBalance (the earlier rows of that type replaced).
ProcedureResult ComputeClose(ProcedureContext& context, const QString& patientType, const Arguments& args);
// Closes (AccountStatus "C") the stays of the patient type whose recomputed balance is nil.
ProcedureResult TransferClose(ProcedureContext& context, const QString& patientType, const Arguments& args);

} // namespace localserver::procedures::closework
