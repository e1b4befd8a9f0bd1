#pragma once

#include <QString>

// The receivable status of the stay last shown in a patient's ledger, and the one receivable refresh
// that every window changing a stay's receivable sends (the ledger's save, posting, special
// procedures, the partition windows, the account-number update and payment allocation).
namespace ledger {

// The status code ('0' O.K., '1' D.A., '2' B.D.) the clerk chose for a stay in its ledger and saved; empty
// from start-up and whenever a ledger loads a stay (a loaded status is the stored one, which the postings
// keep), and kept after that ledger closes.
extern QString LedgerAccountStatus;
// The stay that LedgerAccountStatus belongs to (empty while the status is).
extern QString LedgerAccountStatusStay;

// Records the status the clerk saved for a stay in its ledger.
void SetLedgerAccountStatus(const QString& stayNumber, const QString& status);
// Back to the start-up state: no status of a clerk's for any stay.
void ResetLedgerAccountStatus();
// True when LedgerAccountStatus was set for this stay (blanks and letter case aside).
bool HasLedgerAccountStatusFor(const QString& stayNumber);

// "Billing..spTolv_UpdateReceivableInfo 'stay','status','employee'"
QString ReceivableRefreshStatement(const QString& stayNumber, const QString& status, const QString& employeeCode);
// "Billing..spTolv_UpdateReceivableInfo 'stay', NULL ,'employee'": the server keeps the stored status.
QString ReceivableRefreshNullStatement(const QString& stayNumber, const QString& employeeCode);

// The refresh that carries a status: the status form with LedgerAccountStatus when a ledger set it for
// this same stay, otherwise the NULL form, so that one stay's status is never written onto another.
// The employee is the logged-in user's, read now. A refused statement raises db::Error.
void RefreshReceivable(const QString& stayNumber);
// The refresh without a status (the NULL form).
void RefreshReceivableWithoutStatus(const QString& stayNumber);

} // namespace ledger
