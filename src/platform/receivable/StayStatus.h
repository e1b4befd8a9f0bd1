#pragma once

#include <QString>

// A stay's receivable status as it stood at an instant. The status (Billing..tbTolvMaster.AccountStatus: '0' O.K.,
// '1' a doubtful account, '2' a bad debt, 'C' closed) is what the clerk last set from the ledger; every status set,
// by whatever statement, leaves a dated record of the one it replaced (Billing..tbTolvStayStatus: IDNum the stay,
// AccountStatus, Since the instant the stay took it, NULL from before the record began, and Until the instant it
// left it), written by the triggers of both servers. A report of a period reads each stay's status as it stood at the
// period's end, so that a status set after the period leaves the period's print as it was; today's readers (the
// ledger, the statements, the consolidated patients' receivable) read the header's own status.
namespace receivable {

// The status `stay` had just before `before` (an SQL expression of the first instant after the period:
// DATEADD(day, 1, <its last day>)), as a scalar: `records` the record as the statement names it
// ("Billing.dbo.tbTolvStayStatus"), `stay` the SQL of the stay's number and `status` of its status today. At most
// one record spans an instant: the one whose status the stay had then, a status of none (NULL) among them; with none,
// the stay has had today's status since before the instant, so that a status set before the record began counts as
// set in every period. In a layout: "{StatusAsOf:EndDate:T.}", the header T's IDNum and AccountStatus.
QString StayStatusAtSql(const QString& records, const QString& stay, const QString& status, const QString& before);

} // namespace receivable
