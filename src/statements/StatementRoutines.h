#pragma once

#include "core/ReportOutput.h"
#include "statements/StatementPlans.h"

// The statement options window's printing of the shared-stay, PHIC, HMO and summarized statements:
// the look-ups and questions each makes, its loading procedure, and the report it prepares and gives
// back (the print command then shows it). The window hands its state over as a StatementState and keeps
// its own members unchanged.
namespace statements {

// The "PHIC Package" option's request that the next tabular summary print the package layout; false
// when the program starts.
extern bool PHICPackageSummary;

// Executes the plan's statements, then prepares its report and sub-reports.
reportoutput::PreparedReport RunPlan(const StatementPlan& plan);
void RunStatements(const StatementPlan& plan);
reportoutput::PreparedReport PreparePlan(const StatementPlan& plan);

// The stay's HMO allocation total; 0 when the stay has none above 0.
lang::Currency HMOAllocationTotal(const QString& stay);
// The address printed on the PHIC statements: the insurer's member address for client KRV (the
// patient's when none is kept), the patient's for every other client.
QString MemberAddress(const QString& clientCode, const QString& stay, const QString& patientAddress);
// Client QWT is asked; every other client gets "N".
QString AskFooterFlag(const QString& clientCode);
QString AskLetterhead(const QString& clientCode);
// The open ledger's company of partition slot 1; "" when no ledger of the partition layout is open
// (none is opened for it).
QString LedgerCompany();
QString MedicareType(const QString& stay);
QString DiscountName(const QString& stay);
// Reads the stay's second HMO into the state; false when it has none.
bool ReadSecondHMO(StatementState& s);

// The options of the shared-stay statements (10, 14, 15) and of the PHIC statements (16, 18, 19,
// 20); each gives its report prepared.
reportoutput::PreparedReport PrintMultipleCompany(int option, StatementState s);
reportoutput::PreparedReport PrintPhic(int option, StatementState s);

// The summarized statements; each gives its report prepared, but the second-HMO summary, which
// shows its own report when the stay has a second HMO.
reportoutput::PreparedReport PrintSummaryTabular(StatementState s, bool complete);
reportoutput::PreparedReport PrintSummaryBlock(StatementState s, bool complete);
reportoutput::PreparedReport PrintExecutiveTabular(StatementState s, bool complete);
reportoutput::PreparedReport PrintExecutiveBlock(StatementState s, bool complete);
void PrintHMO2Summary(StatementState s, bool complete);

} // namespace statements
