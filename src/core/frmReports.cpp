/*
 * Offers a choice of active, inactive or all and prints the company list accordingly. The caller
 * names the report in WhatReport, which serves as the caption at load and decides at the Print
 * click whether anything is printed. The option buttons are the only record of the choice; the Get
 * functions turn them into codes when called.
 */
#include "core/frmReports.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Guard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

void frmReports::BuildControls()
{
    SetCaption("Report Viewing");
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    auto* frame = new QHBoxLayout(Frame1);
    Image1 = new QLabel(Frame1);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    auto* options = new QVBoxLayout;
    optActive = new QRadioButton("Active ", Frame1);
    optInactive = new QRadioButton("Inactive Only", Frame1);
    optAll = new QRadioButton("Active and InActive", Frame1);
    // Keeps each option no wider than its caption needs, so a click in the blank space beside it
    // selects nothing.
    for (QRadioButton* option : {optActive.data(), optInactive.data(), optAll.data()})
        option->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    options->addWidget(optActive);
    options->addWidget(optInactive);
    options->addWidget(optAll);
    frame->addWidget(Image1);
    frame->addLayout(options);
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    cmdPrint = new QPushButton("&Print", this);
    cmdExit = new QPushButton("&Cancel", this);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    ui::Connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::Connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmReports::Form_Load()
{
    // A blank name leaves the caption set in BuildControls.
    if (!lang::Trim(WhatReport).isEmpty())
        SetCaption(WhatReport);
}

QString frmReports::GetReportType() const
{
    // No option is checked when the window is built, and that state falls through to "1", the same
    // code as for all.
    return optActive->isChecked() ? "8" : optInactive->isChecked() ? "9" : "1";
}

QString frmReports::GetRevenueType() const
{
    // The codes differ between these functions: inactive is "3" here but "9" in the other two.
    return optActive->isChecked() ? "2" : optInactive->isChecked() ? "3" : "1";
}

QString frmReports::GetRoomType() const
{
    return optActive->isChecked() ? "2" : optInactive->isChecked() ? "9" : "1";
}

void frmReports::cmdPrint_Click()
{
    if (WhatReport != "COMPANY")
        return;
    // The option is read at the click, so with Inactive Only checked the last value is "9".
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + "\\listcompany.rpt",
                                             {ModTOLV::HospitalAddress, ModTOLV::HospitalName, "", GetReportType()}),
                       {.caption = "List of Company"});
}
