/*
 * Collects a period, a scope and a set of options, and turns them into a report or into one of two
 * special jobs. The load presets the controls from the report type and the client, and the scope
 * buttons decide which code frame is open. OK copies the controls into one Inputs value and then
 * branches: the transfer of old transactions, the proof list printed day by day, or a row of the
 * period report table. The opener has to set the report type before the load; the transfer also
 * needs a matching GatedType, which is emptied on unload.
 */
#include "reportwindows/frmReportPeriod.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "reportwindows/PeriodReports.h"
#include "reportwindows/ReportFrame.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using periodreports::Scope;

namespace {

// A code box, its read-only name box and the button that looks the code up.
QGroupBox* codeFrame(QWidget* parent, const QString& caption, QLineEdit* code, QLineEdit* name, QPushButton* find)
{
    // Adding the three widgets to the frame's layout makes them its children, so showing or hiding
    // the frame moves them together. It starts hidden until a scope button asks for it.
    auto* frame = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(frame);
    name->setReadOnly(true);
    row->addWidget(code);
    row->addWidget(find);
    row->addWidget(name, 1);
    frame->hide();
    return frame;
}

} // namespace

// Creates the controls first and connects them at the end, because the handlers use controls from
// several frames. The optional frames start hidden but keep working defaults, since OK reads them
// whether they are visible or not.
void frmReportPeriod::BuildControls()
{
    SetCaption(QStringLiteral("Report Period"));
    SetEnterMovesNext(true);
    ui::EscKeepsOpen(*this); // the window does not react to Esc: Cancel or the close box close it
    auto* layout = new QVBoxLayout(this);
    label2.Add(0, new QLabel(this));
    label2.Add(1, new QLabel(this));
    reportwindows::AddTitle(layout, label2[0], label2[1]);

    auto* dates = new QGridLayout;
    const QStringList dateCaptions = {QStringLiteral(" Start Date"), QStringLiteral(" End Date")};
    // Label and picker pairs share row 0: index 0 takes columns 0 and 1, index 1 takes columns 2
    // and 3.
    for (int i : {0, 1}) {
        Label1.Add(i, new QLabel(dateCaptions[i], this));
        dtpPeriod.Add(i, new ui::DatePicker(this));
        dates->addWidget(Label1[i], 0, 2 * i);
        dates->addWidget(dtpPeriod[i], 0, 2 * i + 1);
    }
    layout->addLayout(dates);

    // Radio buttons exclude each other within one parent, so each group needs a frame of its own.
    // No scope is ticked here, and OK reads that state as Scope::None.
    Frame1 = new QGroupBox(this);
    auto* scope = new QHBoxLayout(Frame1);
    optAll = new QRadioButton(QStringLiteral("ALL"), Frame1);
    optCompany = new QRadioButton(QStringLiteral("COMPANY"), Frame1);
    optPersonal = new QRadioButton(QStringLiteral("PERSONAL"), Frame1);
    optBusinessClass = new QRadioButton(QStringLiteral("BUSINESS CLASS"), Frame1);
    for (QRadioButton* option : {optAll.data(), optCompany.data(), optPersonal.data(), optBusinessClass.data()})
        scope->addWidget(option);
    scope->addStretch(1);
    layout->addWidget(Frame1);

    // The company and business class choose what a report lists; no save writes them.
    for (int i : {0, 1, 2, 3}) {
        // The indexes are 0 company code, 1 company name, 2 business class name and 3 business
        // class code. The second pair runs name first, the reverse of the company pair.
        txtAccount.Add(i, new QLineEdit(this));
        ui::NoColumn(txtAccount[i]);
    }
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    cmdBC = new QPushButton(QStringLiteral("..."), this);
    fraCompany = codeFrame(this, QStringLiteral("Select Company"), txtAccount[0], txtAccount[1], cmdFind);
    // The code box is index 3 and the name box index 2; swapping them would make the code
    // read-only.
    fraBC = codeFrame(this, QStringLiteral("Select Business Class"), txtAccount[3], txtAccount[2], cmdBC);
    layout->addWidget(fraCompany);
    layout->addWidget(fraBC);

    auto* checks = new QHBoxLayout;
    chkCutOff = new QCheckBox(QStringLiteral("W/ Cut-off Date"), this);
    chkWithProf = new QCheckBox(QStringLiteral("With Prof. Fee"), this);
    chkMonth = new QCheckBox(QStringLiteral("by Month"), this);
    chkBC = new QCheckBox(QStringLiteral("by Business Class"), this);
    for (QCheckBox* box : {chkCutOff.data(), chkWithProf.data(), chkMonth.data(), chkBC.data()})
        checks->addWidget(box);
    checks->addStretch(1);
    chkMonth->hide();
    chkBC->hide();
    layout->addLayout(checks);

    fraRentals = new QGroupBox(QStringLiteral("Report Type"), this);
    auto* rentals = new QHBoxLayout(fraRentals);
    optDetailed = new QRadioButton(QStringLiteral("Detailed"), fraRentals);
    optSummary = new QRadioButton(QStringLiteral("Summary"), fraRentals);
    // A default is needed even while the frame is hidden: an untouched window reports detailed as
    // true.
    optDetailed->setChecked(true);
    rentals->addWidget(optDetailed);
    rentals->addWidget(optSummary);
    rentals->addStretch(1);
    fraRentals->hide();
    layout->addWidget(fraRentals);

    fraFooter = new QGroupBox(QStringLiteral("Footer"), this);
    auto* footer = new QHBoxLayout(fraFooter);
    dtpFooter = new ui::DatePicker(fraFooter);
    footer->addWidget(dtpFooter);
    fraFooter->hide();
    layout->addWidget(fraFooter);

    auto* amount = new QHBoxLayout;
    lblAmount = new QLabel(QStringLiteral(" Amount"), this);
    // The starting value is plain text and reaches the report inputs as text, unchecked here.
    txtAmount = new QLineEdit(QStringLiteral("5000.00"), this);
    ui::NoColumn(txtAmount); // the least balance a report lists
    amount->addWidget(lblAmount);
    amount->addWidget(txtAmount);
    lblAmount->hide();
    txtAmount->hide();
    layout->addLayout(amount);

    fraPatientType = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto* patientType = new QHBoxLayout(fraPatientType);
    optPatientType.Add(0, new QRadioButton(QStringLiteral("In-Patient"), fraPatientType));
    optPatientType.Add(1, new QRadioButton(QStringLiteral("Out-Patient"), fraPatientType));
    // In-Patient is the default, so inPatient is true unless the user picks the other button.
    optPatientType[0]->setChecked(true);
    patientType->addWidget(optPatientType[0]);
    patientType->addWidget(optPatientType[1]);
    patientType->addStretch(1);
    fraPatientType->hide();
    layout->addWidget(fraPatientType);

    FraDiscount = new QGroupBox(QStringLiteral("Discount"), this);
    auto* discount = new QHBoxLayout(FraDiscount);
    optDiscount.Add(0, new QRadioButton(QStringLiteral("All"), FraDiscount));
    optDiscount.Add(1, new QRadioButton(QStringLiteral("Per Discount"), FraDiscount));
    // With "All" ticked the discount type list stays hidden; ticking "Per Discount" reveals it.
    optDiscount[0]->setChecked(true);
    discount->addWidget(optDiscount[0]);
    discount->addWidget(optDiscount[1]);
    discount->addStretch(1);
    FraDiscount->hide();
    layout->addWidget(FraDiscount);

    fraDiscountType = new QGroupBox(QStringLiteral("Discount Type"), this);
    auto* discountType = new QHBoxLayout(fraDiscountType);
    cmbDiscount = new QComboBox(fraDiscountType);
    discountType->addWidget(cmbDiscount);
    fraDiscountType->hide();
    layout->addWidget(fraDiscountType);

    // It holds the day the discharges proof list is printing; nobody picks a day in it.
    MonthView1 = new QCalendarWidget(this);
    MonthView1->hide();

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // The buttons are made beforehand and only placed by this call; their clicks are connected
    // below.
    ui::AddOkCancel(layout, cmdOK, cmdCancel);

    // clicked comes from a user's click and not from setChecked, so code that ticks a scope button
    // does not open its frame or clear the codes.
    ui::Connect(optAll, &QRadioButton::clicked, this, [this] { chooseScope(nullptr); });
    ui::Connect(optPersonal, &QRadioButton::clicked, this, [this] { chooseScope(nullptr); });
    ui::Connect(optCompany, &QRadioButton::clicked, this, [this] { chooseScope(fraCompany); });
    ui::Connect(optBusinessClass, &QRadioButton::clicked, this, [this] { chooseScope(fraBC); });
    // Both buttons run the same handler, which reads the state of button 1 instead of asking which
    // one was clicked.
    for (int i : {0, 1})
        ui::Connect(optDiscount[i], &QRadioButton::clicked, this,
                    [this] { fraDiscountType->setVisible(optDiscount[1]->isChecked()); });
    reportwindows::AttachCodeLookup(txtAccount[0], txtAccount[1], reportwindows::PickList::Company);
    reportwindows::AttachCodeLookup(txtAccount[3], txtAccount[2], reportwindows::PickList::BusinessClass);
    // The "..." buttons do no lookup of their own; they go through the code box, which has the
    // lookup attached.
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(cmdBC, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[3]); });
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

// Puts today into all three pickers, from a single reading of the clock. The scope buttons are not
// reset here. The discount list has to stay last, because the early return on an empty result
// would skip anything placed after it.
void frmReportPeriod::Form_Load()
{
    const QDate today = lang::Now().date();
    dtpPeriod[0]->SetValue(today);
    dtpPeriod[1]->SetValue(today);
    dtpFooter->SetValue(today);
    label2[0]->setText(ReportType);
    label2[1]->setText(ReportType);
    // One answer decides both whether the box is shown and whether it is ticked, so a type without
    // a cut-off starts with it hidden and off.
    const bool cutOff = periodreports::TicksCutOff(ReportType);
    chkCutOff->setVisible(cutOff);
    chkCutOff->setChecked(cutOff);
    if (ModTOLV::ClientCode == "ZORBIL")
        chkMonth->show();
    // Hiding the box does not change its state, which OK still passes on.
    if (ModTOLV::ClientCode == "BAQ")
        chkWithProf->hide();
    // With no discount types the method returns before the clear, and the list keeps what it had.
    db::Recordset types = session::OpenClient(periodreports::DiscountTypesStatement());
    if (types.Eof())
        return;
    // Emptied first, so that loading the window again does not list each type twice.
    cmbDiscount->clear();
    for (; !types.Eof(); types.MoveNext())
        cmbDiscount->addItem(types.Fields("DiscountType").Text());
    cmbDiscount->setCurrentIndex(0);
}

// The password gate's permission lasts for one opening. If the value stayed, a later opening with
// the same type could run the transfer without passing the gate.
void frmReportPeriod::Form_Unload(bool&)
{
    GatedType.clear();
}

// Shows the frame passed in and hides the other; nullptr matches neither, so both are hidden. The
// boxes are cleared on each click, even on the scope already chosen, so a company code typed
// earlier cannot travel along with a business class or personal scope.
void frmReportPeriod::chooseScope(QGroupBox* shown)
{
    fraCompany->setVisible(shown == fraCompany);
    fraBC->setVisible(shown == fraBC);
    for (int i : {0, 1, 2, 3})
        txtAccount[i]->clear();
}

void frmReportPeriod::cmdOK_Click()
{
    periodreports::Inputs in;
    {
        // The block covers only the reading of the controls, so the pointer is normal again before
        // a question is asked.
        ui::Hourglass busy;
        in.reportType = ReportType;
        in.start = dtpPeriod[0]->Value();
        in.end = dtpPeriod[1]->Value();
        // The buttons exclude each other, so the order of the tests does not affect the result.
        // None is left for a window where no scope was ticked.
        in.scope = optCompany->isChecked()         ? Scope::Company
                   : optBusinessClass->isChecked() ? Scope::BusinessClass
                   : optPersonal->isChecked()      ? Scope::Personal
                   : optAll->isChecked()           ? Scope::All
                                                   : Scope::None;
        in.companyCode = txtAccount[0]->text();
        in.businessClassCode = txtAccount[3]->text();
        in.cutOff = chkCutOff->isChecked();
        // Takes the check state itself, where the other boxes give a plain yes or no.
        in.withProf = chkWithProf->checkState();
        in.byMonth = chkMonth->isChecked();
        in.byBusinessClass = chkBC->isChecked();
        in.detailed = optDetailed->isChecked();
        in.inPatient = optPatientType[0]->isChecked();
        in.allDiscounts = optDiscount[0]->isChecked();
        in.discountType = cmbDiscount->currentText();
        in.amount = txtAmount->text();
        in.footer = dtpFooter->Value();
    }
    // Upper-cased so the two special types match in any letter case. The gate test and the row
    // lookup below still use ReportType as the opener wrote it.
    const QString type = ReportType.toUpper();
    if (type == "TRANSFER OLD TRANSACTIONS") {
        // The gate has to have handed over exactly this type, letter for letter. With an empty or
        // different GatedType, OK does nothing and the window stays open.
        if (GatedType != ReportType)
            return;
        transferOldTransactions(reportwindows::DateText(in.start), reportwindows::DateText(in.end));
        return;
    }
    // Handled ahead of the table because it needs one run for each day, where a table row gives a
    // single run for the period.
    if (type == "RECEIVABLE DISCHARGES - KRV") {
        printProofList(in.start, in.end);
        return;
    }
    // A type without a row prints nothing and leaves the window open.
    if (const auto* row = reportwindows::FindRow(periodreports::Rows(), ReportType))
        reportwindows::RunReport(*this, row->build(in));
}

// Both ends of the period count: 1 to 3 March gives three dumps and three reports. A start later
// than the end prints nothing, though the question is still asked.
void frmReportPeriod::printProofList(const QDate& start, const QDate& end)
{
    // The second button is the default, so pressing Enter answers No and the lists are not sent
    // straight to the printer.
    const bool direct =
        ui::MsgBox(QStringLiteral("Do you want to directly print the detailed receivable discharges?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Verification")) == ui::vbYes;
    // The pointer stays busy for the whole run, also while a day's viewer is open.
    ui::Hourglass busy;
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        MonthView1->setSelectedDate(day);
        const QString text = reportwindows::DateText(day);
        const QString user = session::User().employeecode();
        // The dump has to come before the report of the same day, and both get the same day and
        // user. The next day's dump starts only after RunReport has returned.
        session::Connection().Execute(periodreports::ProofListDumpStatement(text, user));
        reportwindows::RunReport(*this, periodreports::ProofListRun(text, user, ReportType, direct));
    }
}

// Any answer but Yes leaves before the database is touched. The question repeats both dates, so
// the user confirms the period that will be moved.
void frmReportPeriod::transferOldTransactions(const QString& start, const QString& end)
{
    if (ui::MsgBox("Are you sure you want to transfer transactions from " + start + " to " + end + "?",
                   ui::vbYesNo | ui::vbQuestion, QStringLiteral("Verification")) != ui::vbYes)
        return;
    // Both transfers land together or not at all.
    const bool moved = session::SaveInTransaction(
        [&](db::Connection& connection) {
            // Both statements run on the connection handed to this function, which ties them to
            // the transaction; executing one elsewhere would let it stand when the other fails.
            connection.Execute(periodreports::TransferInPatientStatement(start, end));
            connection.Execute(periodreports::TransferOutPatientStatement(start, end));
        },
        {.after = QStringLiteral("\n\nThere was an error in transferring data. !")});
    // The success message depends on the result of the save; the text for a failure was handed
    // over with the call above.
    if (moved)
        ui::MsgBox(QStringLiteral("Transferring of data sucessful!"), ui::vbInformation);
}
