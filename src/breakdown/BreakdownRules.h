#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ledger {
class LedgerView;
}

// What the statement breakdown windows compute without a widget: the account table read from the
// open ledger, the number texts of their cells and boxes, the check of one line's share against the
// other accounts, and the statements they send.
namespace breakdown {

// ---- Number texts ----
// A cell amount: two decimals, no grouping, a minus sign for a negative ("1234.50", "-5.00").
QString Fixed2(lang::Currency amount);
// The workstation's standard form of a box: grouping and two decimals ("12,345.60").
QString StandardNumber(lang::Currency amount);
// An amount as its general number text: no grouping, no trailing zeros ("1234.5", "0").
QString GeneralNumber(lang::Currency value);

// ---- The account table ----
// One paying account of the stay as the open ledger shows it.
struct AccountEntry {
    int index = 0;                  // the ledger layout's own index of the account row
    QString accountNum;             // txtAccountTransfer
    lang::Currency partitionAmount; // txtTransferAmount, 0 when empty
    QString company;                // txtCompany, untrimmed
};

// The ledger indexes the departmental and itemized windows read: the primary first, then the partition
// accounts (the newer layout: 13, then 0 to 9; the older: 3, then 0, 1, 2, 4 and 5).
QList<int> AccountIndexes(bool partitionV2);
// The entries at those indexes, primary first; without an open ledger every box reads empty.
QList<AccountEntry> ReadAccounts(const ledger::LedgerView* ledger, bool partitionV2);
// The first entry, primary first, whose company box equals the text exactly; nullptr when none does.
const AccountEntry* FindByCompany(const QList<AccountEntry>& accounts, const QString& text);

// ---- Checks against the other accounts ----
// The latest allocation of a line by another account, as the check reads it.
struct OtherAllocation {
    lang::Currency remaining; // ExcessHMO, NULL as 0
    QVariant other;           // HMO as the server gave it (NULL kept)
};

enum class LineCheck {
    Passes,      // the share fits what is left
    Ask,         // more is left than the share: the user is asked whether to go on
    TooMuch,     // the share is more than what is left
    NothingLeft, // nothing is left of the line
    Neither      // the line neither passes nor fails
};
// The check of one line's share (a line without another account's allocation passes). The comparisons
// are exact.
LineCheck CheckLine(const OtherAllocation* latest, lang::Currency share);

// How a grid's check ended: refused by a line (its message shown), or passed when at least one line
// passed, else with nothing passed.
enum class CheckOutcome {
    Refused,
    Passed,
    NothingPassed
};

// ---- Statements ----
QString HospitalChargesStatement(const QString& stay, const QString& account);
QString ProfessionalFeesStatement(const QString& stay, const QString& account);
QString MultipleCompanyMasterQuery(const QString& stay);
// The itemized window's reading of the same row.
QString StoredPartitionQuery(const QString& stay);
// The saved allocations (table: tbBillHMOCharges_Ver1 or tbBillHMOChargesDetailed_TEMP) of one account of
// the stay, and of the whole stay.
QString AccountAllocationQuery(const QString& table, const QString& stay, const QString& account);
QString StayAllocationQuery(const QString& table, const QString& stay);
QString ResetAllocationStatement(const QString& procedure, const QString& stay, const QString& employeeCode);
// The latest allocation of a line by another account: its ExcessHMO and HMO for the check, or its
// ExcessHMO alone for the save. A line is its revenue code and its item (a doctor on a doctor's line), as the windows
// list and the save keeps them: another item of the same code is another line, whose shares leave this one whole.
QString OtherAllocationQuery(const QString& table, const QString& stay, const QString& revenueCode, const QString& item,
                             const QString& account);
QString OtherRemainingQuery(const QString& table, const QString& stay, const QString& revenueCode, const QString& item,
                            const QString& account);
QString ServerDateQuery();
QString CompanyNameQuery(const QString& account);

// The sixteen values of one allocation line, in order.
struct AllocationLine {
    QString stay, revenueCode, item, description, amount, phic, share, excess, discount, drCr, lgrp, twelfth,
        thirteenth, account, remaining, savedAt;
};
// BILLING..<procedure> with the line's values; a doctor's line keeps its own spacing.
QString SaveAllocationStatement(const QString& procedure, const AllocationLine& line, bool doctorsLine);

// ---- The itemized window's direct partition ----
// One account of the partition the itemized save sends: its code and its total, hospital-bill and
// professional-fee shares.
struct PartitionShare {
    QString account;
    lang::Currency total, hospital, fees;
};
// The five-account partition (26 values): the primary and the secondary account, the others empty.
QString DirectPartitionStatement(const QString& stay, const PartitionShare& primary, const PartitionShare& secondary,
                                 const QString& employeeCode);
// The ten-account partition (46 values): the primary, then partition accounts 1 to 10 in slot order.
QString DirectPartitionStatementVer2(const QString& stay, const QList<PartitionShare>& accounts,
                                     const QString& employeeCode);
// The stay's stored partition of ten accounts, and one account's doctors' fee lines in it.
QString StoredAccountsQuery(const QString& stay);
QString AccountFeesQuery(const QString& stay, const QString& account);
// One doctor's fee line given to an account, leaving the account `from`.
QString FeeMoveStatement(const QString& stay, const QString& doctor, const QString& to, const QString& from,
                         const QString& amount, const QString& employeeCode);
QString SummaryStatement(const QString& stay);

// ---- The two-HMO window ----
QString TwoHMOHospitalChargesStatement(const QString& stay);
QString TwoHMOProfessionalFeesStatement(const QString& stay);
// The secondary account and the incremental costs of the stay's last two-HMO save.
QString StoredTwoHMOQuery(const QString& stay);
QString ClearTwoHMOStatement(const QString& stay);
// The eighteen values of one two-HMO line; the incremental costs (17, 18) go unquoted.
struct TwoHMOLine {
    QString stay, revenueCode, item, description, amount, phic, primaryShare, excess, discount, drCr, lgrp, twelfth,
        medicareType, secondaryShare, primaryAccount, secondaryAccount, primaryCost, secondaryCost;
};
// BILLING..sp_BILLING_SaveHMO with the line's values; a doctor's line keeps its own spacing.
QString SaveTwoHMOStatement(const TwoHMOLine& line, bool doctorsLine);

// ---- The list of charges for an HMO ----
QString PrepareHMOLinesStatement(const QString& stay);
// The stay's prepared lines, of one revenue code or ("") of all.
QString HMOLinesQuery(const QString& stay, const QString& revenueCode);
QString MarkHMOLineStatement(const QString& mark, const QString& stay, const QString& refnum,
                             const QString& revenueCode, const QString& item);
QString MarkedTotalQuery(const QString& stay);
// The revenue codes of the stay's lines for the filter list.
QString HMORevenueCodesQuery(const QString& stay, bool inPatient);
// The filter a list entry ("LB - LABORATORY") chooses: its code, "" for an empty entry.
QString RevenueFilterOf(const QString& entry);

// The title of a hospital group heading by its MedicareType code.
QString GroupTitle(const QString& medicareType);

} // namespace breakdown
