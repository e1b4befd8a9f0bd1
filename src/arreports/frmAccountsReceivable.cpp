/*
 * Asks for a date and either all employees or one business class, then prints the employees'
 * receivables. BuildControls creates the boxes and hands the class controls to the shared class
 * look-up, Form_Load sets and limits the date, and the OK button turns the boxes into a ReportRun
 * through EmployeesRun. The report is prepared while the window still exists, and shown only after
 * it has been unloaded.
 */
#include "arreports/frmAccountsReceivable.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "statements/CompanyAccountBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace arreports {

reportwindows::ReportRun EmployeesRun(bool all, const QDate& date, const QString& classCode, const QString& className)
{
    // The date is sent as text in a fixed month-first form, whatever the workstation's settings.
    const QString day = date.toString(QStringLiteral("MM/dd/yyyy"));
    // The file for all employees takes three values, without the class code; the other takes four,
    // so the class name moves from second to third place.
    if (all)
        return {.file = QStringLiteral("\\Employees_All.rpt"),
                .parameters = {day, className, ModTOLV::HospitalAddress},
                .caption = QStringLiteral("Employees")};
    return {.file = QStringLiteral("\\Employees.rpt"),
            .parameters = {day, classCode, className, ModTOLV::HospitalAddress},
            .caption = QStringLiteral("Employees")};
}

} // namespace arreports

void frmAccountsReceivable::BuildControls()
{
    SetCaption(QStringLiteral("Accounts Receivable Report"));
    SetEnterMovesNext(true);
    SetEscCloses(true);
    SetKeyPreview(lookup::UpperNoApostrophe);
    auto* layout = new QVBoxLayout(this);
    QPointer<QLabel> title, shadow;
    // BuildTitle sets the two pointers, so it must run before they are added to the array.
    statements::BuildTitle(this, layout, QStringLiteral("Accounts Receivable Report"), title, shadow);
    label2.Add(0, title);
    label2.Add(1, shadow);

    auto* boxes = new QGridLayout;
    Label1.Add(0, new QLabel(QStringLiteral("Report Period"), this));
    dtpPeriod.Add(0, new ui::DatePicker(this));
    dtpPeriod[0]->SetFormat(ui::DatePicker::dtpCustom);
    dtpPeriod[0]->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    boxes->addWidget(Label1[0], 0, 0);
    boxes->addWidget(dtpPeriod[0], 0, 1, 1, 2);
    optOptions.Add(0, new QRadioButton(QStringLiteral("All Employees"), this));
    optOptions.Add(1, new QRadioButton(QStringLiteral("Specific Classification"), this));
    optOptions[1]->setChecked(true);
    boxes->addWidget(optOptions[0], 1, 0);
    boxes->addWidget(optOptions[1], 1, 1, 1, 2);
    txtClass.Add(0, new QLineEdit(this));
    txtClass.Add(1, new QLineEdit(this));
    // The name is printed beside the code, so the user may not type one that differs from it.
    txtClass[1]->setReadOnly(true);
    cmdFind = new QPushButton(this);
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    boxes->addWidget(txtClass[0], 2, 0);
    boxes->addWidget(cmdFind, 2, 1);
    boxes->addWidget(txtClass[1], 2, 2);
    layout->addLayout(boxes);

    // Cancel skips the leave check, so a wrong class code cannot hold the user in the window.
    ui::AddButtonArray(layout, cmdOptions, {QStringLiteral("&OK    "), QStringLiteral("&Cancel")},
                       [this](int i) { cmdOptions_Click(i); }, {.flat = true, .lastSkipsLeaveCheck = true});

    // Comes last because it takes the finished option buttons, boxes and find button.
    lookup::WireClassScope(this, {optOptions[0], optOptions[1], txtClass[0], txtClass[1], cmdFind});
}

void frmAccountsReceivable::Form_Load()
{
    // The business date is held with a possible time part; only the day is kept. It is both the
    // starting value and the latest date allowed.
    const QDate business = lang::CDate(ModTOLV::BusinessDate).date();
    dtpPeriod[0]->SetValue(business);
    dtpPeriod[0]->SetMaxDate(business);
}

void frmAccountsReceivable::cmdOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    // Declared outside the block because both are needed after it: the block ends the hourglass
    // before the report is shown.
    reportwindows::ReportRun run;
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        // The boxes must be read before Unload below closes the window that owns them.
        run = arreports::EmployeesRun(optOptions[0]->isChecked(), dtpPeriod[0]->Value(), txtClass[0]->text(),
                                      txtClass[1]->text());
        prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + run.file, run.parameters);
        Unload();
    }
    reportoutput::Show(prepared, {.caption = run.caption});
}
