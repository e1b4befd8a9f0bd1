/*
 * Stands between the options window and the print routines. StateOf copies the window's fields,
 * the settings, the user and the breakdown account into one StatementState, and the routines work
 * on that copy. Each row takes a fresh state when it runs, adds what its client needs, such as the
 * package name, and chooses between the tabular and block routines. The department menu uses the
 * same state but passes the date range separately.
 */
#include "statements/SharedStayLayouts.h"

#include "breakdown/BreakdownAccount.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Guard.h"
#include "statements/DepartmentStatements.h"
#include "statements/StatementRoutines.h"
#include "statements/StatementRules.h"
#include "statements/frmStatementOfAccountOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

namespace statements {

StatementState StateOf(frmStatementOfAccountOptions& w)
{
    // The header supplies the first part and the assignments below the rest. multipleCompany and
    // hmoAllocationTotal are not assigned here; a routine that needs them sets them on its own
    // copy.
    StatementState s{w.Header()};
    s.attendingDoctor = w.AttendingDoctor;
    s.partitionCompanyList = w.PartitionCompanyList;
    s.chosenAccountNum = w.ChosenAccountNum;
    s.controlNum = w.ControlNum;
    s.creditLineText = w.CreditLineText;
    s.admissionRemarks = w.AdmissionRemarks;
    s.preparedByName = w.PreparedByName;
    s.letterheadFlag = w.LetterheadFlag;
    s.standard = StandardParameters(w.StandardValueInputs());
    s.accountBoxText = w.cboAccount->currentText();
    // The plans read these two boxes as a pair: exactly one checked selects the layout of that
    // part, while both or neither select the full statement.
    s.hospitalBill = w.chkSOA[0]->isChecked();
    s.profFee = w.chkSOA[1]->isChecked();
    s.pdf = w.chkPDF->isChecked();
    s.withPersonalPayment = w.chkWIthPersonalPayment->isChecked();
    s.shares.primaryCompany = w.PrimaryCompany;
    s.shares.primaryAmount = w.PrimaryAmount;
    // Company and Amount count from 1 and the lists from 0, so Company(1) goes to companies[0] and
    // Company(10) to companies[9]. All ten are copied even when a plan takes only the first five.
    for (int n = 1; n <= 10; ++n) {
        s.shares.companies[n - 1] = w.Company(n);
        s.shares.amounts[n - 1] = w.Amount(n);
    }
    s.hospitalAddress = ModTOLV::HospitalAddress;
    s.hospitalTin = ModTOLV::HospitalTinNo;
    s.hospitalContact = ModTOLV::HospitalContactNo;
    s.clientCode = ModTOLV::ClientCode;
    const components::clsCurrentUser& user = session::User();
    s.employeeCode = user.employeecode();
    s.employeeName = user.employeename();
    s.position = user.Position();
    // Only the value 1 switches this setting on; any other number counts as off.
    s.partitionV2 = ModTOLV::ActivatePartitionV2 == 1;
    s.hmoTabular = ModTOLV::IsHMOTabular;
    s.blockV2 = ModTOLV::ActivateSOABlockV2 == 1;
    s.breakdownAccountNum = breakdown::BreakdownAccountNum;
    s.breakdownAccountName = breakdown::BreakdownAccountName;
    return s;
}

namespace {

// A row whose own routine prepares the report from the window's state.
LayoutRow Routine(int option,
                  std::function<reportoutput::PreparedReport(frmStatementOfAccountOptions&, StatementState)> routine)
{
    LayoutRow row;
    row.option = option;
    // StateOf is called inside the lambda because the layout table is built once and kept: a state
    // taken while building the row would be out of date when the user prints.
    row.prepare = [routine = std::move(routine)](frmStatementOfAccountOptions& w) { return routine(w, StateOf(w)); };
    return row;
}

bool Tabular(const frmStatementOfAccountOptions& w)
{
    // An action that has not been created counts as unchecked, which leads to the block format.
    return w.mnuFormat1 && w.mnuFormat1->isChecked();
}

// The summary of one period: tabular while "Tabular Format" is checked, in blocks otherwise. The
// block summary takes the package name as its remarks for client VEXTIN; the window's own company
// and remarks stay as they are.
reportoutput::PreparedReport Summary(frmStatementOfAccountOptions& w, StatementState s, bool complete)
{
    if (Tabular(w))
        return PrintSummaryTabular(s, complete);
    // The package name is looked up after the tabular exit because the tabular values do not
    // include it. It goes into this copy of the state, where BlockValues picks it up.
    if (s.clientCode == u"VEXTIN")
        s.packageName = w.GetAdmissionPackage(s.admissionNumber);
    return PrintSummaryBlock(s, complete);
}

reportoutput::PreparedReport Executive(frmStatementOfAccountOptions& w, StatementState s, bool complete,
                                       bool tabularAllowed)
{
    // The caller can rule out the tabular form, and then the menu's check mark is not looked at.
    if (tabularAllowed && Tabular(w))
        return PrintExecutiveTabular(s, complete);
    if (s.clientCode == u"VEXTIN")
        s.packageName = w.GetAdmissionPackage(s.admissionNumber);
    return PrintExecutiveBlock(s, complete);
}

} // namespace

QList<LayoutRow> SharedStayLayouts()
{
    using Window = frmStatementOfAccountOptions;
    QList<LayoutRow> rows;
    // The complete executive plan prints in blocks whatever format is checked.
    rows << Routine(1, [](Window& w, StatementState s) { return Executive(w, s, true, false); });
    rows << Routine(4, [](Window& w, StatementState s) { return Summary(w, s, false); });
    rows << Routine(5, [](Window& w, StatementState s) { return Summary(w, s, true); });
    rows << Routine(7, [](Window& w, StatementState s) { return Executive(w, s, false, true); });
    // The option is captured by value, since the lambda runs after the loop is over; the print
    // routine needs it to tell the three statements apart.
    for (int option : {10, 14, 15})
        rows << Routine(option, [option](Window&, StatementState s) { return PrintMultipleCompany(option, s); });
    for (int option : {16, 18, 19, 20})
        rows << Routine(option, [option](Window& w, StatementState s) {
            // PhicSummary reads multipleCompany only for client HOJI, where it selects the stored
            // procedure, so the lookup is left out for the others.
            if (option == 16 && s.clientCode == u"HOJI") {
                // A stay without a record of the flag ("") counts as a single account.
                const QString flag = lang::Trim(w.IsMultipleCompany(s.admissionNumber));
                // "True" in any case and non-zero numbers such as "1" or "-1" mean several
                // companies; "0", "False" and other text mean one.
                s.multipleCompany = flag.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ||
                                    (lang::IsNumeric(flag) && lang::Val(flag) != 0);
            }
            return PrintPhic(option, s);
        });
    return rows;
}

void ConnectDepartmentStatements(frmStatementOfAccountOptions& w)
{
    const std::pair<QAction*, DepartmentStatement> items[] = {
        {w.mnuSOAByDeptSpecific, DepartmentStatement::SpecificDepartment},
        {w.mnuORDate, DepartmentStatement::ByORDate},
        {w.mnuWoCancellation, DepartmentStatement::WithoutCancellation},
        {w.mnuSOAByDeptPackage, DepartmentStatement::ExecutivePlan},
        {w.mnuSOAByDeptAll, DepartmentStatement::AllDepartments},
    };
    // The dates are passed from the window itself and not from the state: the date window changes
    // them after StateOf has run, and a copy would still hold the old range. Each handler has its
    // own copy of kind because the list of items is local.
    for (const auto& [item, kind] : items)
        ui::Connect(item, &QAction::triggered, &w,
                    [&w, kind = kind] { PrintDepartmentStatement(kind, StateOf(w), w.StartDate, w.EndDate); });
}

} // namespace statements
