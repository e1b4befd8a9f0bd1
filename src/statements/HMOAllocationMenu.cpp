/*
 * Shows an allocation window for the options window's stay and then prints the statement of the
 * account held as the breakdown account. The menu paths first refresh the age; all paths copy the
 * stay into the allocation window, show it modally and take StateOf only afterwards, because the
 * state includes the breakdown account as it stands at that moment. Except for client YUTE,
 * nothing is printed unless the allocation window asks for it. The detailed statement can also be
 * reached through the print command's option 17.
 */
#include "statements/HMOAllocationMenu.h"

#include "breakdown/StatementAccountChoice.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "breakdown/frmSOABreakDownPartitionVer2.h"
#include "breakdown/frmSOABreakdownPerItem.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "statements/DepartmentStatements.h"
#include "statements/SharedStayLayouts.h"
#include "statements/StatementRoutines.h"
#include "statements/StatementRules.h"
#include "statements/frmStatementOfAccountOptions.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>

namespace statements {

namespace {

const QString kCaption = QStringLiteral("Statement Of Account Patients Ledger");

// The options window's account frame and list as the allocation windows see them.
class OptionsAccountChoice : public breakdown::StatementAccountChoice {
public:
    explicit OptionsAccountChoice(frmStatementOfAccountOptions& window) : window_(window) {}
    // isVisibleTo asks whether the frame would show together with the options window, so the
    // answer does not depend on that window being on screen itself. A frame not yet built counts
    // as hidden.
    bool AccountFrameVisible() const override { return window_.Frame2 && window_.Frame2->isVisibleTo(&window_); }
    void SetAccountText(const QString& text) override { window_.cboAccount->setCurrentText(text); }

private:
    frmStatementOfAccountOptions& window_;
};

bool yute()
{
    return ModTOLV::ClientCode == QLatin1String("YUTE");
}

// The patient's age, and for client YUTE the stay's control number, as the statement prints them.
void refreshAge(frmStatementOfAccountOptions& w)
{
    const QString age = LookUpAge(w.AdmissionNumber, w.HospNum);
    // LookUpAge gives "" for a missing, Null or zero age, and the statement prints that as "0".
    w.PatientAge = age.isEmpty() ? QStringLiteral("0") : age;
    if (!yute())
        return;
    // An in-patient's control number is kept with the patient, as the print command reads it.
    db::Recordset stay = session::OpenClient(
        staykind::IsInPatient(w.AdmissionNumber) ? PatientMasterQuery(w.HospNum) : OutPatientQuery(w.AdmissionNumber));
    // Without a row the window keeps the control number it already had.
    if (!stay.Eof())
        w.ControlNum = lang::ToText(stay[QStringLiteral("ControlNum")]);
}

// The statement's preparer and the stay's remarks, as the print command reads them; a statement printed
// before the print command ran for this stay must not go out without them.
void loadPreparedBy(frmStatementOfAccountOptions& w)
{
    // A name that is already there marks the values as loaded, so the remarks are not read again
    // either.
    if (!w.PreparedByName.isEmpty())
        return;
    w.PreparedByName = ModTOLV::ClientCode == QLatin1String("TRUO") ? w.GetSOAUserName(w.AdmissionNumber)
                                                                    : session::User().employeename();
    if (!staykind::IsInPatient(w.AdmissionNumber))
        return;
    db::Recordset stay = session::OpenClient(CreditLineQuery(w.AdmissionNumber));
    if (!stay.Eof())
        w.AdmissionRemarks = lang::ToText(stay[QStringLiteral("Remarks")]);
}

// Shows an allocation window for the options window's stay and keeps its answer.
void allocate(frmStatementOfAccountOptions& w, breakdown::AllocationWindow& allocation, const QString& accountNum,
              const QString& accountName)
{
    allocation.AdmissionNumber = w.AdmissionNumber;
    allocation.HospNumber = w.HospNum;
    allocation.AccountNum = accountNum;
    allocation.AccountName = accountName;
    // The choice object lives only as long as this call, so the allocation window's pointer to it
    // is cleared as soon as the modal window closes.
    OptionsAccountChoice choice(w);
    allocation.Caller = &choice;
    allocation.Show(ui::Modal);
    allocation.Caller = nullptr;
    // The callers test this answer to decide whether a statement follows.
    w.BreakdownPrintSOA = allocation.PrintSOA();
}

void itemized(frmStatementOfAccountOptions& w)
{
    refreshAge(w);
    allocate(w, frmSOABreakdownPerItem::Default(), w.HeaderAccountNum.trimmed(), lang::LTrim(w.AccountCompany));
    if (!w.BreakdownPrintSOA)
        return;
    reportoutput::PreparedReport prepared;
    {
        // The inner block ends the busy cursor before the preview opens; that is why the report is
        // declared outside it.
        ui::Hourglass busy;
        prepared = PreparePlan(HMODetailed(StateOf(w)));
    }
    reportoutput::Show(prepared, {.caption = kCaption});
}

void departmental(frmStatementOfAccountOptions& w)
{
    refreshAge(w);
    if (yute()) {
        // The two-HMO window answers nothing: its statements follow however it was closed.
        frmSOABreakDownPartitionVer2& allocation = frmSOABreakDownPartitionVer2::Default();
        allocation.AdmissionNumber = w.AdmissionNumber;
        allocation.HospNumber = w.HospNum;
        allocation.AccountNum = w.HeaderAccountNum.trimmed();
        allocation.AccountName = lang::LTrim(w.AccountCompany);
        allocation.Show(ui::Modal);
        reportoutput::PreparedReport summary;
        {
            ui::Hourglass busy;
            summary = PrintSummaryTabular(StateOf(w), true);
        }
        reportoutput::Show(summary, {.caption = QStringLiteral("Summarized Statement Of Accounts")});
        // The state is taken anew for the second statement, so it reflects the window after the
        // first one was shown.
        PrintHMO2Summary(StateOf(w), true);
        return;
    }
    allocate(w, frmSOABreakDownPartition::Default(), w.HeaderAccountNum.trimmed(), lang::LTrim(w.AccountCompany));
    if (!w.BreakdownPrintSOA)
        return;
    // This has to come before StateOf, which copies the preparer's name and the remarks;
    // HMOAllocationSummary prints both.
    loadPreparedBy(w);
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        // The summary plan lists a stored procedure call and goes through RunPlan; the detailed
        // plan lists none and goes through PreparePlan.
        prepared = RunPlan(HMOAllocationSummary(StateOf(w)));
    }
    reportoutput::Show(prepared, {.caption = kCaption});
}

} // namespace

void ConnectHMOAllocationMenu(frmStatementOfAccountOptions& w)
{
    // Both handlers hold the window by reference, so it has to outlive these connections.
    ui::Connect(w.mnuDepartmental, &QAction::triggered, &w, [&w] { departmental(w); });
    ui::Connect(w.mnuItemized, &QAction::triggered, &w, [&w] { itemized(w); });
}

QList<LayoutRow> HMOLayouts()
{
    LayoutRow detailed;
    detailed.option = 17;
    // Both ways out of the routine give back an empty report, so the print command must not try to
    // show one after it.
    detailed.showsItself = true;
    detailed.prepare = [](frmStatementOfAccountOptions& w) {
        allocate(w, frmSOABreakdownPerItem::Default(), w.HeaderAccountNum, w.AccountCompany);
        StatementState s = StateOf(w);
        // HMODetailed passes 0 as the primary account's share when this total is not zero.
        s.hmoAllocationTotal = HMOAllocationTotal(s.admissionNumber);
        if (!w.BreakdownPrintSOA)
            return reportoutput::PreparedReport();
        // Unlike the menu items, this path follows the window's DirectPrint setting.
        reportoutput::Show(PreparePlan(HMODetailed(s)), {.caption = kCaption, .directPrint = w.DirectPrint});
        return reportoutput::PreparedReport();
    };
    return {detailed};
}

} // namespace statements
