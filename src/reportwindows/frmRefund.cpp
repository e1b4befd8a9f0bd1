/*
 * Builds the refund report request from an account, an optional date range and a sort choice, and
 * runs it from a small dialog. BuildControls creates the boxes and attaches the look-ups,
 * Form_Load then puts today in both pickers, and OK gathers the inputs into RefundReport, whose
 * result goes to RunReport. RefundReport touches no control, so the parameter order can be checked
 * apart from the window. The range travels as an optional, and its presence decides both the
 * report file and the number of parameters.
 */
#include "reportwindows/frmRefund.h"

#include "core/ModTOLV.h"
#include "lookup/LookupSupport.h"
#include "platform/lang/Clock.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "reportwindows/CertifiedBy.h"
#include "reportwindows/ReportFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace refunds {

// The parameters are positional. Without a range there are five: account, hospital address,
// company, address, sort. With one, the two dates go in after the account, making seven, and the
// file changes to the WD report. The file and the list must keep depending on the same test of
// range.
reportwindows::ReportRun RefundReport(const QString& account, const QString& company, const QString& address,
                                      bool byDischargeDate, const std::optional<std::pair<QDate, QDate>>& range)
{
    // The sort goes over as text, not as a number: "2" by discharge date, "1" by account.
    const QString sort = byDischargeDate ? "2" : "1";
    QVariantList parameters{account};
    if (range)
        parameters << reportwindows::DateText(range->first) << reportwindows::DateText(range->second);
    parameters << ModTOLV::HospitalAddress << company.toUpper() << address.toUpper() << sort;
    return {
        .file = range ? "\\ReportRefundWD.rpt" : "\\ReportRefund.rpt", .parameters = parameters, .caption = "Refund"};
}

} // namespace refunds

namespace {

// Only a text box or a button has its keys filtered: Enter moves on, an apostrophe is dropped, letters
// are upper-cased. A check box or a date picker keeps its keys.
int RefundKey(int keyCode)
{
    // With no focused widget both casts give null, so the key passes through unchanged.
    QWidget* focus = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QPushButton*>(focus))
        return keyCode;
    // Enter turns into Tab in a text box alone; on a button it must stay Enter and goes on to the
    // filter below.
    if (keyCode == ui::vbKeyReturn && !qobject_cast<QPushButton*>(focus))
        return ui::vbKeyTab;
    return lookup::UpperNoApostrophe(keyCode);
}

} // namespace

void frmRefund::BuildControls()
{
    SetCaption(QStringLiteral("Refunds"));
    SetEscCloses(true);
    SetKeyPreview(RefundKey);
    auto* layout = new QVBoxLayout(this);
    lblSTitle = new QLabel(QStringLiteral("Refunds"), this);
    lblTitle = new QLabel(QStringLiteral("Refunds"), this);
    reportwindows::AddTitle(layout, lblTitle, lblSTitle);

    chkDateRange = new QCheckBox(QStringLiteral("With Date Range"), this);
    layout->addWidget(chkDateRange, 0, Qt::AlignLeft);
    auto* dates = new QGridLayout;
    Label1.Add(0, new QLabel(QStringLiteral(" Start Date"), this));
    Label1.Add(1, new QLabel(QStringLiteral(" End Date"), this));
    for (int i : {0, 1}) {
        dtpPeriod.Add(i, new ui::DatePicker(this));
        // Both pickers start disabled to match the unchecked box. The click handler below flips
        // their state instead of setting it, so a picker that started enabled would stay the wrong
        // way round.
        dtpPeriod[i]->setEnabled(false);
        dates->addWidget(Label1[i], 0, 2 * i);
        dates->addWidget(dtpPeriod[i], 0, 2 * i + 1);
    }
    layout->addLayout(dates);

    Frame2 = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* grid = new QGridLayout(Frame2);
    Lable1.Add(1, new QLabel(QStringLiteral("Company"), Frame2));
    txtAccount.Add(0, new QLineEdit(Frame2));
    txtAccount.Add(1, new QLineEdit(Frame2));
    txtAccount[1]->setReadOnly(true);
    cmdFind = new QPushButton(QStringLiteral("..."), Frame2);
    reportwindows::AddCodeRow(grid, 0, Lable1[1], txtAccount[0], cmdFind, txtAccount[1]);
    chkSort = new QCheckBox(QStringLiteral("Sort By Discharge Date"), Frame2);
    grid->addWidget(chkSort, 1, 1, 1, 3, Qt::AlignLeft);
    reportwindows::AddCertifierRow(grid, 2, Lable1, 0, txtCollector, cmdBuild);
    layout->addWidget(Frame2);

    reportwindows::AddOkCancelWithHint(layout, optOptions, Label3);

    reportwindows::AttachCodeLookup(txtAccount[0], txtAccount[1], reportwindows::PickList::Company);
    reportwindows::AttachCertifierLookup(txtCollector[0], txtCollector[1], CertifierTitle, true);
    // The button has no look-up of its own: it goes through the code box, which carries the
    // look-up attached above.
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(cmdBuild[0], &QPushButton::clicked, this, [this] { ui::TabThrough(txtCollector[0]); });
    // Each click switches both pickers, so they are enabled exactly while the box is checked.
    ui::Connect(chkDateRange, &QCheckBox::clicked, this, [this] {
        for (int i : {0, 1})
            dtpPeriod[i]->setEnabled(!dtpPeriod[i]->isEnabled());
    });
    optOptions.Connect(&QPushButton::clicked, this, [this](int index) { optOptions_Click(index); });
}

void frmRefund::Form_Load()
{
    const QDate today = lang::Now().date();
    for (int i : {0, 1})
        dtpPeriod[i]->SetValue(today);
}

void frmRefund::optOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    const QString account = txtAccount[0]->text().trimmed();
    // Declared outside the block so that it outlives the hourglass, which ends with the block,
    // before the report runs. Company and address are looked up afresh from the code, not taken
    // from the name box.
    reportwindows::AccountName name;
    {
        ui::Hourglass busy;
        name = reportwindows::AccountNameOf(account);
    }
    // Stays empty unless the box is checked, so the dates in the disabled pickers never reach the
    // report.
    std::optional<std::pair<QDate, QDate>> range;
    if (chkDateRange->isChecked())
        range = std::pair{dtpPeriod[0]->Value(), dtpPeriod[1]->Value()};
    reportwindows::RunReport(*this,
                             refunds::RefundReport(account, name.company, name.address, chkSort->isChecked(), range));
}
