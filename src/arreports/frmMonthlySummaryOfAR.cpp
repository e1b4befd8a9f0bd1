/*
 * Takes a start date, an end date and an amount from the user and turns them into one report.
 * BuildControls makes the boxes, and Form_Load fills in the caller's title and today's date, so
 * ReportType has to be set before the window loads. OK hands the boxes' values to
 * arreports::MonthlySummaryRun, prepares the report, unloads the window and then shows the result
 * from local variables.
 */
#include "arreports/frmMonthlySummaryOfAR.h"

#include "arreports/UnpaidBills.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/Hourglass.h"
#include "statements/CompanyAccountBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void frmMonthlySummaryOfAR::BuildControls()
{
    SetCaption(QStringLiteral("Monthly Summary of A/R"));
    ui::EscKeepsOpen(*this); // the window has no Esc of its own: Cancel or the close box close it
    auto* layout = new QVBoxLayout(this);
    QPointer<QLabel> title, shadow;
    statements::BuildTitle(this, layout, QStringLiteral("Monthly Summary of A/R"), title, shadow);
    label2.Add(0, title);
    label2.Add(1, shadow);
    auto* boxes = new QGridLayout;
    // The keys run against the rows: 3 labels the first row and 1 the last, so look a label up by
    // key and not by position.
    Label1.Add(3, new QLabel(QStringLiteral(" Start Date"), this));
    Label1.Add(2, new QLabel(QStringLiteral(" End Date"), this));
    Label1.Add(1, new QLabel(QStringLiteral("Philheatlth"), this));
    for (int i : {0, 1}) {
        dtpPeriod.Add(i, new ui::DatePicker(this));
        dtpPeriod[i]->SetFormat(ui::DatePicker::dtpCustom);
        dtpPeriod[i]->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    txtPhilhealth = new QLineEdit(this);
    boxes->addWidget(Label1[3], 0, 0);
    boxes->addWidget(dtpPeriod[0], 0, 1);
    boxes->addWidget(Label1[2], 1, 0);
    boxes->addWidget(dtpPeriod[1], 1, 1);
    boxes->addWidget(Label1[1], 2, 0);
    boxes->addWidget(txtPhilhealth, 2, 1);
    layout->addLayout(boxes);
    // The period is hidden in the design; the menu entry shows it.
    for (QWidget* w : {static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(dtpPeriod[0]),
                       static_cast<QWidget*>(Label1[2]), static_cast<QWidget*>(dtpPeriod[1])})
        w->hide();
    ui::AddButtonArray(layout, cmdOptions, {QStringLiteral("&OK"), QStringLiteral("&Cancel")},
                       [this](int i) { cmdOptions_Click(i); }, {.flat = true});
}

void frmMonthlySummaryOfAR::Form_Load()
{
    label2[0]->setText(ReportType);
    label2[1]->setText(ReportType);
    const QDate today = lang::Now().date();
    dtpPeriod[0]->SetValue(today);
    dtpPeriod[1]->SetValue(today);
}

void frmMonthlySummaryOfAR::cmdOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    // These two live outside the block below because they are still needed after the window has
    // unloaded.
    reportwindows::ReportRun run;
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        run = arreports::MonthlySummaryRun(dtpPeriod[0]->Value(), dtpPeriod[1]->Value(),
                                           lang::ValCurrency(txtPhilhealth->text()), session::User().employeename());
        // The boxes are read and the report is prepared before Unload, so nothing after it depends
        // on a control.
        prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + run.file, run.parameters);
        Unload();
    }
    // By now the block has ended and the hourglass with it, so the report is not shown under a
    // busy pointer.
    reportoutput::Show(prepared, {.caption = run.caption});
}
