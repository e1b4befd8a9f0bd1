#pragma once

#include "statements/StatementRules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statements of a stay that share its balance among accounts (multiple company, PHIC, HMO), the
// summarized statements in tabular and block formats and the statements by department: for each, the
// loading procedure it runs, its report file and its values by position, and its sub-reports. No
// widget here: the statement options window gathers its state into StatementState and runs the plan.
namespace statements {

// The shares of the stay's accounts as the ledger handed them over: the primary and partition
// accounts 1 to 10 (names untrimmed; shares of the partition accounts as text).
struct AccountShares {
    QString primaryCompany;
    lang::Currency primaryAmount;
    QStringList companies = QStringList(10); // Company1 .. Company10
    QStringList amounts = QStringList(10);   // Amount1 .. Amount10
};

// The account block: the primary company, partition companies 1 to n, the primary's share value and
// the share values of partition accounts 1 to n (2n + 2 values). An account whose company equals the
// chosen company exactly gets 0; so does the primary whenever primaryZero is set (a stay with an HMO
// allocation, in the statements that honour it).
QVariantList AccountBlock(const AccountShares& shares, const QString& chosenCompany, int n, bool primaryZero);
// The share values alone, primary first (n + 1 values).
QVariantList ShareValues(const AccountShares& shares, const QString& primaryChosen, const QString& chosenCompany, int n,
                         bool primaryZero);

// The stay's HMO allocation total: a row only when the total is above 0.
QString HMOAllocationQuery(const QString& stay);

// The stay and its header come first.
struct StatementState : StatementHeader {
    QString attendingDoctor;
    QString partitionCompanyList, chosenAccountNum;
    // The print command's values.
    QString controlNum, creditLineText, admissionRemarks, preparedByName, letterheadFlag;
    // The standard statement values (30) as the single-account statements build them.
    QVariantList standard;
    // The window's controls.
    QString accountBoxText; // cboAccount's text, untrimmed
    bool hospitalBill = true, profFee = true, pdf = false, withPersonalPayment = true;
    AccountShares shares;
    // Values the statement looks up itself.
    lang::Currency hmoAllocationTotal;
    QString memberAddress; // PHIC member's address (KRV), else the patient's
    QString footerFlag = "N";
    QString ledgerCompany; // the open ledger's partition slot 1 company, "" without a ledger
    QString medicareType, discountName, packageName;
    QString hmo2Company, hmo2Account;
    bool phicPackage = false;
    // The last statement breakdown window's account.
    QString breakdownAccountNum, breakdownAccountName;
    // Settings and the logged-in user.
    QString hospitalAddress, hospitalTin, hospitalContact, clientCode;
    QString employeeCode, employeeName, position;
    bool partitionV2 = false, hmoTabular = false, blockV2 = false;
    // The stay's multiple-company flag converted to true (client HOJI's PHIC summary); a stay without
    // a record of it counts as a single account.
    bool multipleCompany = false;
};

struct SubreportPlan {
    QString name;
    QVariantList values;
};

// One statement to prepare: the statements to execute first, the report file (a name beginning with
// a backslash, opened from the reports folder), its values and the sub-reports in order.
struct StatementPlan {
    QStringList statements;
    QString file;
    QVariantList values;
    QList<SubreportPlan> subreports;
};

// The multiple-company statements.
StatementPlan MultipleCompanySummary(const StatementState& s);      // F12 summary
StatementPlan MultipleCompanyDepartmental(const StatementState& s); // by departmental
StatementPlan MultipleCompanyTabular(const StatementState& s);      // summary in columns
// The PHIC statements: the summary, and the split versions for several accounts or a single one.
StatementPlan PhicSummary(const StatementState& s);
StatementPlan PhicSplit(const StatementState& s, bool multiple);
// The departmental HMO allocation summary of the account chosen in the breakdown window.
StatementPlan HMOAllocationSummary(const StatementState& s);
// The detailed HMO statement of the account allocated item by item (31 values); the primary's share is
// 0 whenever the stay has an HMO allocation total.
StatementPlan HMODetailed(const StatementState& s);

// The summarized statements.
StatementPlan SummaryTabular(const StatementState& s, bool complete);
StatementPlan SummaryBlock(const StatementState& s, bool complete);
StatementPlan ExecutiveTabular(const StatementState& s, bool complete);
StatementPlan ExecutiveBlock(const StatementState& s, bool complete);
StatementPlan HMO2Summary(const StatementState& s, bool complete);

// The statements by department. age is the age the command looked up ("" for none).
enum class DepartmentStatement {
    ByORDate,
    WithoutCancellation,
    AllDepartments,
    SpecificDepartment,
    ExecutivePlan
};
StatementPlan DepartmentPlan(const StatementState& s, DepartmentStatement kind, const QString& age,
                             const QString& startDate, const QString& endDate, const QString& departmentCode = {});
QString DepartmentCaption(DepartmentStatement kind, const QString& departmentName = {});

// The loading procedure's text: BILLING..<procedure> 'stay','account','complete','employee'[,'Y'].
QString LoadStatement(const QString& procedure, const QString& stay, const QString& account, const QString& complete,
                      const QString& employeeCode, bool executive = false);

} // namespace statements
