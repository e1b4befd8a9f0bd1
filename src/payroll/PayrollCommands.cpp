/*
 * Registers the salary deduction windows under the command names that the rest of the program
 * opens them by. Registration only stores small functions: a window's default instance is fetched
 * when its command runs, and it is then shown modally. The deduction entry also takes a stay from
 * the request.
 */
#include "payroll/PayrollCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "payroll/frmEmployeesMeds.h"
#include "payroll/frmEmployeesPayments.h"
#include "payroll/frmPayrollDeduction.h"
#include "payroll/frmPayrollDeductionCancel.h"
#include "payroll/frmSalaryDeduction.h"
#include "payroll/frmSalaryDeductionEntry.h"

namespace payroll {

void RegisterCommands()
{
    // The client code is tested first, so for that client the split payroll switch has no effect.
    openers::RegisterCommand(QStringLiteral("mnuSalaryDeduction"), [] {
        if (ModTOLV::ClientCode == QLatin1String("QWT"))
            frmSalaryDeduction::Default().Show(ui::Modal);
        else if (ModTOLV::ActivateTOLVSplitPayrol == 1)
            frmPayrollDeduction::Default().Show(ui::Modal);
        else
            frmPayrollDeductionVer1::Default().Show(ui::Modal);
    });
    // The default instance is shared between openings, so the stay and form type are set again
    // before it is shown.
    openers::RegisterCommand(QStringLiteral("frmSalaryDeductionEntry"), [](const openers::Request& stay) {
        frmSalaryDeductionEntry& entry = frmSalaryDeductionEntry::Default();
        entry.HospNum = stay.hospNum;
        entry.AdmissionNumber = stay.admissionNumber;
        entry.FormType = stay.formType;
        entry.Show(ui::Modal);
    });
    openers::RegisterCommand(QStringLiteral("mnuEmployeesMeds"), [] { frmEmployeesMeds::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuEmployeesPayments"),
                             [] { frmEmployeesPayments::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuSalaryDeductCancel"),
                             [] { frmPayrollDeductionCancel::Default().Show(ui::Modal); });
}

} // namespace payroll
