/*
 * Sets up a date-range window and runs the detailed collection report for the range chosen in it.
 * FinancialRangeForm supplies the building blocks, and the derived BuildControls puts them into
 * one vertical layout. Form_Load fills the pickers, so AddDateRange must have created them by
 * then. A click on Process goes through the virtual cmdOk_Click, which turns the picker values
 * into a ReportRun by way of CollectionRun and hands that to RunReport.
 */
#include "reportwindows/frmReportPeriodFinancial.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace financialreports {

// The values carry no names, only their place in the list. The empty strings hold places four,
// five, seven and eight, so that the address stays sixth and the hospital name ninth.
reportwindows::ReportRun CollectionRun(const QString& employeeCode, const QDate& start, const QDate& end)
{
    return {.file = "\\DailyCollectionReportDetailed.rpt",
            .parameters = {employeeCode, reportwindows::DateText(start), reportwindows::DateText(end), "", "",
                           ModTOLV::HospitalAddress, "", "", ModTOLV::HospitalName},
            .caption = "Collection Report - Detailed",
            .busyPointer = false};
}

} // namespace financialreports

void FinancialRangeForm::AddDateRange(QBoxLayout* layout)
{
    Frame1 = new QGroupBox(QStringLiteral("Date Range"), this);
    auto* range = new QHBoxLayout(Frame1);
    dptStarDate = new ui::DatePicker(Frame1);
    Label1 = new QLabel(QStringLiteral("to"), Frame1);
    dptEndDate = new ui::DatePicker(Frame1);
    range->addWidget(dptStarDate);
    range->addWidget(Label1);
    range->addWidget(dptEndDate);
    layout->addWidget(Frame1);
}

void FinancialRangeForm::AddProcessCancel(QBoxLayout* layout)
{
    cmdOk = new QPushButton(QStringLiteral("Process"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ui::AddOkCancel(layout, cmdOk, cmdCancel);
    ui::Connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void FinancialRangeForm::Form_Load()
{
    // Read once for both pickers, so they cannot open on different days around midnight.
    const QDate today = lang::Now().date();
    dptStarDate->SetValue(today);
    dptEndDate->SetValue(today);
}

void frmReportPeriodFinancial::BuildControls()
{
    SetCaption(QStringLiteral("Form2"));
    auto* layout = new QVBoxLayout(this);
    AddDateRange(layout);
    AddProcessCancel(layout);
}

void frmReportPeriodFinancial::cmdOk_Click()
{
    reportwindows::RunReport(*this, financialreports::CollectionRun(session::User().employeecode(),
                                                                    dptStarDate->Value(), dptEndDate->Value()));
}
