/*
 * Completes a statement's state, builds its plan and turns the plan into a prepared report. Each
 * print routine works on its own copy of the StatementState and fills in the look-ups, answers and
 * ledger company it needs. This must happen before the plan is built, because the plan holds
 * finished values and not references to the state. The plan's statements are then executed ahead
 * of preparing the report. PHICPackageSummary is the state shared between calls: PrintPhic sets it
 * and PrintSummaryTabular copies it into its plan's input.
 */
#include "statements/StatementRoutines.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "ledger/LedgerView.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/ProcessState.h"
#include "platform/ui/Dialogs.h"

namespace statements {

bool PHICPackageSummary = false;

namespace {
void ResetStatementRoutines()
{
    PHICPackageSummary = false;
}
const process::StateReset statementRoutinesReset(&ResetStatementRoutines);

// The first row's column of a look-up procedure of the stay, "" when there is no row.
QString FirstOf(const QString& procedure, const QString& stay, const QString& column)
{
    db::Recordset rs = session::OpenClient(procedure + " " + db::Quote(stay));
    const QString value = rs.Eof() ? QString() : lang::ToText(rs[column]);
    rs.Close();
    return value;
}

QString AskYesNo(const QString& clientCode, const QString& question)
{
    if (clientCode != u"QWT")
        return QStringLiteral("N");
    // No is the default button, so pressing Enter at once gives "N", as does every reply other
    // than Yes.
    return ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes ? QStringLiteral("Y")
                                                                                                  : QStringLiteral("N");
}
} // namespace

void RunStatements(const StatementPlan& plan)
{
    // Runs in list order, so a later statement may build on what an earlier one has loaded.
    for (const QString& statement : plan.statements)
        session::Connection().Execute(statement);
}

reportoutput::PreparedReport PreparePlan(const StatementPlan& plan)
{
    // The file name brings its own leading backslash, so the folder is joined to it without a
    // separator.
    reportoutput::PreparedReport prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + plan.file, plan.values);
    // Sub-reports are attached to the report prepared above, in the plan's order, so the main
    // report has to come first.
    for (const SubreportPlan& sub : plan.subreports)
        reportoutput::PrepareSubreport(prepared, sub.name, sub.values);
    return prepared;
}

// Fits statements whose values are all known before loading; PrintPhic splits the two steps
// because it asks a question between them.
reportoutput::PreparedReport RunPlan(const StatementPlan& plan)
{
    RunStatements(plan);
    return PreparePlan(plan);
}

lang::Currency HMOAllocationTotal(const QString& stay)
{
    db::Recordset rs = session::OpenClient(HMOAllocationQuery(stay));
    // The query gives a row only for a total above 0, so a missing row means a zero amount and not
    // a failure.
    const lang::Currency total = rs.Eof() ? lang::Currency() : lang::CCur(rs["Amount"]);
    rs.Close();
    return total;
}

QString MemberAddress(const QString& clientCode, const QString& stay, const QString& patientAddress)
{
    if (clientCode != u"KRV")
        return patientAddress;
    db::Recordset rs = session::OpenClient(QStringLiteral("Billing..sp_Billing_GetPHICMemAddress ") + db::Quote(stay));
    // The patient's address stands in only when there is no row; a row that is found is used even
    // if its address text is empty.
    const QString address = rs.Eof() ? patientAddress : lang::ToText(rs["MemAddress"]);
    rs.Close();
    return address;
}

QString AskFooterFlag(const QString& clientCode)
{
    return AskYesNo(clientCode, QStringLiteral("Do you want to include the FOOTER (Remarks) in the Print-out?"));
}

QString AskLetterhead(const QString& clientCode)
{
    return AskYesNo(clientCode, QStringLiteral("Are you using paper with letter head?"));
}

QString LedgerCompany()
{
    // Only the partition layout's ledger is read; a closed ledger is not opened for it.
    if (ModTOLV::ActivatePartitionV2 != 1)
        return {};
    const ledger::LedgerView* view = ledger::OpenLedger();
    // Company counts from 0, so 0 is partition slot 1. A null view means that no ledger is open.
    return view ? view->Company(0) : QString();
}

QString MedicareType(const QString& stay)
{
    return FirstOf(QStringLiteral("Billing..Billing_GetMedicareType"), stay, QStringLiteral("MedicareType"));
}

QString DiscountName(const QString& stay)
{
    return FirstOf(QStringLiteral("Billing..sp_Billing_GetDiscountName"), stay, QStringLiteral("Description"));
}

// When there is no row, hmo2Company and hmo2Account keep the values they had, so callers must test
// the result before using them.
bool ReadSecondHMO(StatementState& s)
{
    db::Recordset rs = session::OpenClient(QStringLiteral("Billing..Billing_GetHMO2 ") + db::Quote(s.admissionNumber));
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    s.hmo2Company = lang::ToText(rs["Company"]);
    s.hmo2Account = lang::ToText(rs["AccountNum"]);
    rs.Close();
    return true;
}

reportoutput::PreparedReport PrintMultipleCompany(int option, StatementState s)
{
    if (option == 14)
        return PreparePlan(MultipleCompanyDepartmental(s));
    // Has to be set before the plan is built, since a stay with an allocation can turn the primary
    // account's share into 0.
    s.hmoAllocationTotal = HMOAllocationTotal(s.admissionNumber);
    return RunPlan(option == 10 ? MultipleCompanySummary(s) : MultipleCompanyTabular(s));
}

reportoutput::PreparedReport PrintPhic(int option, StatementState s)
{
    if (option == 18) {
        // PrintSummaryTabular reads this flag rather than a parameter, so it must be set before
        // the call.
        PHICPackageSummary = true;
        return PrintSummaryTabular(s, true);
    }
    s.memberAddress = MemberAddress(s.clientCode, s.admissionNumber, s.patientAddress);
    // This first plan serves only for its loading statements. The footer question comes after
    // loading, so the plan is built a second time below to carry the answer in its values. Option
    // 19 selects the split for several accounts and option 20 the one for a single account.
    const StatementPlan loading = option == 16 ? PhicSummary(s) : PhicSplit(s, option == 19);
    RunStatements(loading);
    s.footerFlag = AskFooterFlag(s.clientCode);
    return PreparePlan(option == 16 ? PhicSummary(s) : PhicSplit(s, option == 19));
}

reportoutput::PreparedReport PrintSummaryTabular(StatementState s, bool complete)
{
    s.ledgerCompany = LedgerCompany();
    s.letterheadFlag = AskLetterhead(s.clientCode);
    if (s.clientCode == u"YUTE")
        s.medicareType = MedicareType(s.admissionNumber);
    if (s.clientCode == u"QERN")
        s.discountName = DiscountName(s.admissionNumber);
    s.phicPackage = PHICPackageSummary;
    // Built once and used for both steps, so clearing the shared flag further down cannot change
    // the report being prepared.
    const StatementPlan plan = SummaryTabular(s, complete);
    RunStatements(plan);
    if (s.hmoTabular)
        PHICPackageSummary = false;
    return PreparePlan(plan);
}

reportoutput::PreparedReport PrintSummaryBlock(StatementState s, bool complete)
{
    return RunPlan(SummaryBlock(s, complete));
}

reportoutput::PreparedReport PrintExecutiveTabular(StatementState s, bool complete)
{
    s.ledgerCompany = LedgerCompany();
    s.letterheadFlag = AskLetterhead(s.clientCode);
    return RunPlan(ExecutiveTabular(s, complete));
}

reportoutput::PreparedReport PrintExecutiveBlock(StatementState s, bool complete)
{
    return RunPlan(ExecutiveBlock(s, complete));
}

void PrintHMO2Summary(StatementState s, bool complete)
{
    s.letterheadFlag = AskLetterhead(s.clientCode);
    if (s.clientCode == u"YUTE")
        s.medicareType = MedicareType(s.admissionNumber);
    // Fills the second HMO's company and account into the local copy that the plan reads. Without
    // a second HMO the routine ends here, with nothing loaded or shown.
    if (!ReadSecondHMO(s))
        return;
    reportoutput::Show(RunPlan(HMO2Summary(s, complete)),
                       {.caption = QStringLiteral("Summarized Statement Of Accounts")});
}

} // namespace statements
