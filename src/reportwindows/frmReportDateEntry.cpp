#include "reportwindows/frmReportDateEntry.h"

#include "core/Openers.h"
#include "platform/lang/Clock.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void frmReportDateEntry::BuildControls()
{
    SetCaption(QStringLiteral("Enter Report Date"));
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Enter Report Date"), this);
    lblSTitle = new QLabel(QStringLiteral("Enter Report Date"), this);
    QFont title = lblTitle->font();
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    lblTitle->setFont(title);
    layout->addWidget(lblTitle);
    lblSTitle->hide();
    auto* dates = new QGridLayout;
    dtStartDate = new ui::DatePicker(this);
    dtEndDate = new ui::DatePicker(this);
    for (ui::DatePicker* picker : {dtStartDate.data(), dtEndDate.data()}) {
        picker->SetFormat(ui::DatePicker::dtpCustom);
        picker->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    dates->addWidget(new QLabel(QStringLiteral("From"), this), 0, 0);
    dates->addWidget(dtStartDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("To"), this), 1, 0);
    dates->addWidget(dtEndDate, 1, 1);
    layout->addLayout(dates);
    chkCutOff = new QCheckBox(QStringLiteral("with Cut-Off"), this);
    chkCutOff->hide();
    layout->addWidget(chkCutOff);
    auto* buttons = new QHBoxLayout;
    cmdOptions.Add(0, new QPushButton(QStringLiteral("&OK"), this));
    cmdOptions.Add(1, new QPushButton(QStringLiteral("&Cancel"), this));
    buttons->addStretch(1);
    for (int i : {0, 1}) {
        buttons->addWidget(cmdOptions[i]);
        ui::Connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    layout->addLayout(buttons);
}

void frmReportDateEntry::Form_Load()
{
    CloseForm = false;
    if (FormType == 1 || FormType == 6) {
        const QDate today = lang::Now().date();
        dtStartDate->SetValue(today);
        dtEndDate->SetValue(today);
    }
}

void frmReportDateEntry::Form_Unload(bool&)
{
    ReportType.clear();
}

void frmReportDateEntry::cmdOptions_Click(int index)
{
    if (index == 1) {
        CloseForm = true;
        Unload();
        return;
    }
    // The report menus' own reports come with their windows; every other type, the empty one of the
    // statement options window in particular, hands the range back.
    const QString start = dtStartDate->Value().toString(QStringLiteral("MM/dd/yyyy"));
    const QString end = dtEndDate->Value().toString(QStringLiteral("MM/dd/yyyy"));
    if (const openers::Command handBack = openers::FindCommand(QStringLiteral("StatementRange")))
        handBack({.startDate = start, .endDate = end});
    Unload();
}
