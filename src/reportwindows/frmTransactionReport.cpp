/*
 * Prints the revenue transaction report for a range of dates, restricted by one of three kinds:
 * self-pay, a company or a class. The kind buttons drive the rest of the window: optOption_Click
 * empties the code boxes of the kinds not chosen and enables those of the chosen one. Leave checks
 * look the typed codes up while the user moves through the boxes. OK reads the widgets into an
 * Inputs value, Report turns that into a ReportRun, and RunReport receives it. Report does not
 * test the codes against the kind, so it depends on that clearing.
 */
#include "reportwindows/frmTransactionReport.h"

#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"
#include "reportwindows/CertifiedBy.h"
#include "reportwindows/ReportFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace transactionreport {

// The kind is not sent as such. Self-pay travels as "Y" or "N", and company and class are told
// apart by which code is filled: with class code "12" chosen, the report gets "N", an empty
// company code and "12".
reportwindows::ReportRun Report(const Inputs& in)
{
    const QString begin = reportwindows::DateText(in.begin);
    const QString end = reportwindows::DateText(in.end);
    const QString selfPay = in.selfPay ? "Y" : "N";
    return {.file = in.classSummary ? "\\TransactionReportbyRevenue_Summary.rpt" : "\\TransactionReportbyRevenue.rpt",
            .parameters = {begin, end, ModTOLV::HospitalAddress, selfPay, in.companyCode, in.classCode, in.companyName,
                           in.className},
            .subreports = {{"Summary", {begin, end, selfPay, in.companyCode, in.classCode}}},
            .caption = "Transaction Report",
            .closesWindow = true,
            .busyPointer = false};
}

} // namespace transactionreport

void frmTransactionReport::BuildControls()
{
    SetCaption(QStringLiteral("Transaction Report"));
    SetEnterMovesNext(true);
    SetEscCloses(true);
    SetKeyPreview(lookup::UpperNoApostrophe);
    auto* layout = new QVBoxLayout(this);
    lblSTitle = new QLabel(QStringLiteral("Transaction Report"), this);
    lblTitle = new QLabel(QStringLiteral("Transaction Report"), this);
    reportwindows::AddTitle(layout, lblTitle, lblSTitle);

    auto* options = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* grid = new QGridLayout(options);
    const QStringList captions = {"Self-Pay", "Company", "Class"};
    auto* kinds = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optOption.Add(i, new QRadioButton(captions[i], options));
        kinds->addWidget(optOption[i]);
    }
    optOption[1]->setChecked(true);
    chkClassSum = new QCheckBox(QStringLiteral("Class Summary"), options);
    kinds->addWidget(chkClassSum);
    kinds->addStretch(1);
    grid->addLayout(kinds, 0, 0, 1, 4);
    // Created row by row, so that Tab goes from a code box to its button and its name.
    const auto codeRow = [&](int row, const char* caption, ui::ControlArray<QLineEdit>& boxes) {
        // The references to the two boxes are stored in the caller's control array, and the button
        // is returned so that the caller can keep it for its own click handler.
        boxes.Add(0, new QLineEdit(options));
        auto* button = new QPushButton(QStringLiteral("..."), options);
        boxes.Add(1, new QLineEdit(options));
        boxes[1]->setReadOnly(true);
        reportwindows::AddCodeRow(grid, row, new QLabel(caption, options), boxes[0], button, boxes[1]);
        return button;
    };
    cmdFind = codeRow(1, "Company", txtAccount);
    cmdClass = codeRow(2, "Class", txtClass);
    reportwindows::AddCertifierRow(grid, 3, Label1, 0, txtCollector, cmdBuild);
    // These four stay off until a click on "Company" or "Class" reaches optOption_Click. Checking
    // "Company" above does not do that, because setChecked does not emit clicked.
    for (QWidget* off : {static_cast<QWidget*>(txtAccount[0]), static_cast<QWidget*>(cmdFind),
                         static_cast<QWidget*>(txtClass[0]), static_cast<QWidget*>(cmdClass)})
        off->setEnabled(false);
    layout->addWidget(options);

    auto* cutOff = new QGroupBox(QStringLiteral("Cut off Date"), this);
    auto* dates = new QGridLayout(cutOff);
    dtpBeginningDate = new ui::DatePicker(cutOff);
    dtpEndingDate = new ui::DatePicker(cutOff);
    dates->addWidget(new QLabel(QStringLiteral("Beginning Date: "), cutOff), 0, 0);
    dates->addWidget(dtpBeginningDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Ending Date: "), cutOff), 1, 0);
    dates->addWidget(dtpEndingDate, 1, 1);
    layout->addWidget(cutOff);

    ui::AddOkCancel(layout, optOptions, [this](int index) { optOptions_Click(index); });

    reportwindows::AttachCodeLookup(txtAccount[0], txtAccount[1], reportwindows::PickList::Company);
    // A class code is always looked up, a number too, and only while "Class" is chosen.
    ui::SetLeaveCheck(txtClass[0], [this] {
        // With another kind chosen the first test is true and no search runs, so a class box that
        // is not in use cannot fail the check. The message follows only a failed search.
        if (!optOption[2]->isChecked() || lookup::SearchCodeInto(txtClass[0], txtClass[1], lookup::BusinessClasses))
            return true;
        ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
        return false;
    });
    reportwindows::AttachCertifierLookup(txtCollector[0], txtCollector[1], CertifierTitle, false);
    // The browse buttons raise the shared flag as every browse button does; these boxes look up either way.
    ui::Connect(cmdFind, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount[0], ModTOLV::BrowseRequested); });
    ui::Connect(cmdClass, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtClass[0], ModTOLV::BrowseRequested); });
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (int i = 0; i < 3; ++i)
        ui::Connect(optOption[i], &QRadioButton::clicked, this, [this, i] { optOption_Click(i); });
}

void frmTransactionReport::Form_Load()
{
    // One business day serves as both the starting value and the upper limit of the two pickers,
    // so the user can move back from it but not past it.
    const QDate business = reportwindows::BusinessDay();
    for (ui::DatePicker* picker : {dtpBeginningDate.data(), dtpEndingDate.data()}) {
        picker->SetMaxDate(business);
        picker->SetValue(business);
    }
}

// Self-Pay, index 0, makes both flags false, so both pairs of boxes are emptied, both buttons go
// off and the focus is left alone. Clicking the kind that is already chosen keeps its code, since
// only the other kinds are cleared.
void frmTransactionReport::optOption_Click(int index)
{
    const bool company = index == 1;
    const bool byClass = index == 2;
    // A choice enables only its own code box and button; the other kind's boxes are emptied and switched off.
    if (!company) {
        txtAccount[0]->clear();
        txtAccount[1]->clear();
        txtAccount[1]->setEnabled(false);
    }
    if (!byClass) {
        txtClass[0]->clear();
        txtClass[1]->clear();
        txtClass[1]->setEnabled(false);
    }
    txtAccount[0]->setEnabled(company);
    cmdFind->setEnabled(company);
    txtClass[0]->setEnabled(byClass);
    cmdClass->setEnabled(byClass);
    // The focus comes last because Qt does not give it to a disabled widget, and the chosen box
    // may have been enabled only just above.
    if (company)
        txtAccount[0]->setFocus();
    else if (byClass)
        txtClass[0]->setFocus();
}

void frmTransactionReport::optOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    // "Class Summary" is read separately from the kind: it selects the report file and works with
    // any of the three. The names are taken from the boxes as they stand, with no new look-up on
    // OK.
    reportwindows::RunReport(*this, transactionreport::Report({.begin = dtpBeginningDate->Value(),
                                                               .end = dtpEndingDate->Value(),
                                                               .selfPay = optOption[0]->isChecked(),
                                                               .classSummary = chkClassSum->isChecked(),
                                                               .companyCode = txtAccount[0]->text(),
                                                               .companyName = txtAccount[1]->text(),
                                                               .classCode = txtClass[0]->text(),
                                                               .className = txtClass[1]->text()}));
}
