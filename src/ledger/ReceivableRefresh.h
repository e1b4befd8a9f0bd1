#pragma once

#include <QString>

// The one receivable refresh that every window changing a stay's receivable sends (the ledger's save,
// posting, special procedures, the partition windows, the account-number update and payment allocation).
namespace ledger {

// "Billing..spTolv_UpdateReceivableInfo 'stay','status','employee'": the ledger's save of the status.
QString ReceivableRefreshStatement(const QString& stayNumber, const QString& status, const QString& employeeCode);
// "Billing..spTolv_UpdateReceivableInfo 'stay', NULL ,'employee'": the server keeps the stored status.
QString ReceivableRefreshNullStatement(const QString& stayNumber, const QString& employeeCode);

// The refresh of every window but the ledger's save: the NULL form, so that the stay keeps the status stored
// when it runs. A status chosen in a ledger reaches the stay only through that ledger's save; carried on by
// the postings, it was written back over one another clerk saved later. The employee is the logged-in
// user's, read now. A refused statement raises db::Error.
void RefreshReceivable(const QString& stayNumber);

} // namespace ledger
