/*
 * Prints the aging reports, the receivable schedule, the diagnosis summary and the summary of
 * accounts from one window, chosen by ReportType. The aging namespace holds the part free of
 * controls: a table that maps each title to a function building its ReportRun, and the SQL the
 * summary of accounts needs. The window collects its boxes into an Inputs value in generate, runs
 * that SQL where required, then builds and runs the report. ReportType must be set before loading,
 * because Form_Load hides boxes by it; InitializefrmAging reshapes the same window for a single
 * report date.
 */
#include "arreports/frmAging.h"

#include "arreports/ReceivableReportForm.h"
#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Twips.h"
#include "statements/CompanyAccountBoxes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

namespace aging {

using reportwindows::ReportRun;
using reportwindows::Subreport;
using Row = reportwindows::ReportRow<Inputs>;

namespace {

QString date(const QDate& day)
{
    return reportwindows::DateText(day);
}

// The end of a day as the reports bound a period.
QString endOfDay(const QDate& day)
{
    return lang::DayEndText(date(day));
}

// The report files receive their switches as the texts 1 and 0, not as booleans.
QString flag(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

// The ten values of the aging reports; the eighth is the address flag of the detailed reports and the
// user's code of the summaries.
QVariantList listA(const Inputs& in, const QString& eighth)
{
    // Matched by position. Company and class code are empty unless that scope is chosen, because
    // chooseScope clears the boxes of the other scopes. Only the end date carries a time, so that
    // the whole last day is included.
    return {date(in.start),
            endOfDay(in.end),
            ModTOLV::HospitalAddress,
            in.company,
            in.classCode,
            flag(in.withProfFee),
            flag(in.withCutOff),
            eighth,
            flag(in.byReceivedDate),
            flag(in.byInvoiceDate)};
}

// The values are taken by copy and moved into the run, so a caller can pass a temporary list.
// These runs show the group tree and close the window.
ReportRun agingRun(const char* file, QVariantList values, const char* caption)
{
    return ReportRun{
        .file = file, .parameters = std::move(values), .caption = caption, .groupTree = true, .closesWindow = true};
}

const char* detailFile(const Inputs& in)
{
    // The order of the tests decides. QWT gets one file whatever is ticked. For others, new format
    // with admitted gives the confined file, even with fees ticked; new format with fees gives the
    // PFNew file; without new format only the fees count, and the admitted box has no effect.
    if (in.clientCode == u"QWT")
        return "\\AgingWAdd_Ver2.rpt";
    if (in.newFormat && in.admitted)
        return "\\AgingWAdd_Ver2_Confined.rpt";
    if (in.newFormat)
        return in.withProfFee ? "\\Aging_WAdd_Ver2_PFNew.rpt" : "\\AgingWAdd_Ver2.rpt";
    return in.withProfFee ? "\\Aging_PF_Ver2.rpt" : "\\Aging_Ver2.rpt";
}

const char* perArTypeDetailFile(const Inputs& in)
{
    // Unlike detailFile, there is no case for a client, and in the new format the fees do not
    // change the file. The fee flag still reaches the report as the sixth value of listA.
    if (in.newFormat)
        return in.admitted ? "\\AgingWAdd_Ver2_Confined.rpt" : "\\AgingWAdd_PerARType_Ver2.rpt";
    return in.withProfFee ? "\\Aging_PF_Ver2.rpt" : "\\Aging_Ver2.rpt";
}

ReportRun summaryOfAccounts(const Inputs& in)
{
    const QString day = date(in.end), dayEnd = endOfDay(in.end);
    ReportRun run{.caption = "Summary of Accounts", .closesWindow = true};
    // This branch relies on SummaryOfAccountsStatements having been executed first with the same
    // inputs. The company is not passed, because the statement that fills the table was already
    // given it.
    if (in.cutOff == CutOff::Payment) {
        // The balances come from the work table the server filled for this user just before.
        run.file = "\\SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt";
        run.parameters = {ModTOLV::HospitalName, ModTOLV::HospitalAddress, day, in.userName, in.userCode, dayEnd};
        // The subreport takes its own parameters, separate from the main report's. The user's code
        // picks out the rows filled for this user.
        run.subreports = {Subreport{"Balance", {day, in.userCode, dayEnd}}};
        return run;
    }
    // Without a company the cut-off type makes no difference here: "Transaction" and "NONE" both
    // print the general file. With a company, "Transaction" prints the company file and "NONE" the
    // PFPayment one.
    if (!in.companyChosen)
        run.file = "\\SummaryOfAccounts.rpt";
    else if (in.cutOff == CutOff::Transaction)
        run.file = "\\SummaryOfAccountsCompany.rpt";
    else
        run.file = "\\SummaryOfAccountsCompanyPFPayment.rpt";
    // The end date's day fills both the first and the sixth place, since this report has one date
    // and no start. The subreport's list repeats it in the same way, first and last.
    run.parameters = {day, dayEnd, in.company, ModTOLV::HospitalName, ModTOLV::HospitalAddress, day, in.userName};
    run.subreports = {Subreport{"Balance", {day, dayEnd, in.company, day}}};
    return run;
}

} // namespace

const QList<Row>& Rows()
{
    // Created on the first call and kept, so the row pointer generate gets from FindRow stays
    // valid.
    static const QList<Row> rows = {
        {"AGING - DETAIL REPORT",
         [](const Inputs& in) {
             return agingRun(detailFile(in), listA(in, flag(in.withAddress)), "Aging - Detail Report");
         }},
        {"AGING - PER AR TYPE DETAILED",
         [](const Inputs& in) {
             return agingRun(perArTypeDetailFile(in), listA(in, flag(in.withAddress)), "Aging - Detail Report");
         }},
        {"AGING - SUMMARY REPORT",
         [](const Inputs& in) {
             // QWT's summary has no variant with the doctors' fees.
             const bool pf = in.withProfFee && in.clientCode != u"QWT";
             // Only the file choice leaves the fees out for QWT; listA still sends the flag as
             // ticked.
             return agingRun(pf ? "\\AgingSummary_PF_Ver2.rpt" : "\\AgingSummary_Ver2.rpt", listA(in, in.userCode),
                             "Aging - Summary Report");
         }},
        {"AGING - PER AR TYPE",
         [](const Inputs& in) {
             return agingRun(in.withProfFee ? "\\AgingSummary_PF_PerARType_Ver2.rpt"
                                            : "\\AgingSummary_PerARType_Ver2.rpt",
                             listA(in, in.userCode), "Aging - Summary Report");
         }},
        {"RECEIVABLE SCHEDULE BY AGE",
         [](const Inputs& in) {
             // This file has its own list of six values, not listA, and its end date goes without
             // a time of day.
             return agingRun(
                 "\\AgingByYear.rpt",
                 {date(in.start), date(in.end), in.company, in.classCode, ModTOLV::HospitalAddress, in.userName},
                 "Accounts Receivable Schedule - By Aging");
         }},
        {"SUMMARY OF PATIENTS WITH DIAGNOSIS",
         [](const Inputs& in) {
             // Built directly instead of through agingRun, because the caption is the caller's own
             // title and the group tree keeps its default. The balance floor is last and is sent
             // as a number.
             return ReportRun{.file = "\\SummaryOfPatientWithDiagnosis.rpt",
                              .parameters = {date(in.start), date(in.end), ModTOLV::HospitalAddress, in.classCode,
                                             in.className, in.balanceFloor.ToDouble()},
                              .caption = in.reportType,
                              .closesWindow = true};
         }},
        {"SUMMARY OF ACCOUNTS", summaryOfAccounts},
    };
    return rows;
}

QStringList SummaryOfAccountsStatements(const Inputs& in)
{
    // May stay empty: with no remark and the cut-off at "Transaction" or "NONE" there is nothing
    // to run. With a remark and "Payment" it holds two statements, the remark first.
    QStringList statements;
    // The remark is kept under the report date in one fixed form, so that the look-up finds it whatever
    // the workstation's date settings.
    if (!in.remark.isEmpty())
        statements << QStringLiteral(" Billing..sp_Tolv_InsertSummaryofAccounts ") + db::Quote(date(in.end)) +
                          QStringLiteral(", ") + db::Quote(in.remark);
    // The same condition as in summaryOfAccounts. If the two differed, the report could read
    // balances left from an earlier run. The user's code is passed so that the report can find its
    // own rows.
    if (in.cutOff == CutOff::Payment)
        statements << QStringLiteral("Billing..sp_TOLV_SummaryOfAccounts_Balance_DumpTable ") +
                          db::Quote(date(in.end)) + QStringLiteral(", ") + db::Quote(endOfDay(in.end)) +
                          QStringLiteral(", ") + db::Quote(in.company) + QStringLiteral(", ") + db::Quote(in.userCode);
    return statements;
}

QString RemarkStatement(const QDate& reportDate)
{
    // Style 101 makes the server write the stored date as mm/dd/yyyy text, so the comparison is
    // between texts and ignores any time of day. The date on the right must keep that same form.
    return QStringLiteral("Select Remarks from Billing..tbTolvSummaryOfAccounts_Remarks where "
                          "convert(varchar(10),ReportDate,101) =  ") +
           db::Quote(date(reportDate)) + QStringLiteral(" ");
}

} // namespace aging

namespace {

// Positions and sizes in twips, relative to the control's frame or window.
void place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(ui::Twips(left), ui::Twips(top), ui::Twips(width), ui::Twips(height));
}

void moveTo(QWidget* control, int left, int top)
{
    control->move(ui::Twips(left), ui::Twips(top));
}

void setHeight(QWidget* control, int height)
{
    // The current width is already in pixels and goes back unchanged; only the new height is
    // converted from twips.
    control->resize(control->width(), ui::Twips(height));
}

QPushButton* pictureButton(QWidget* parent, QStyle::StandardPixmap picture)
{
    auto* button = new QPushButton(parent);
    button->setIcon(parent->style()->standardIcon(picture));
    return button;
}

} // namespace

void frmAging::BuildControls()
{
    SetCaption(QStringLiteral("Aging Report"));
    SetEnterMovesNext(true);
    SetEscCloses(true);
    // The filter is borrowed from the shared report form, although this window does not derive
    // from it.
    SetKeyPreview(ReceivableReportForm::TextAndButtonKeys);
    SetSizeTwips(7000, 5000);

    // Created before the title so that it lies beneath it, 20 twips further right and down, as a
    // shadow.
    lblSTitle = new QLabel(QStringLiteral("Aging Report"), this);
    lblTitle = new QLabel(QStringLiteral("Aging Report"), this);
    QFont title = lblTitle->font();
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    lblTitle->setFont(title);
    lblSTitle->setFont(title);
    lblSTitle->hide();
    place(lblTitle, 120, 60, 6760, 450);
    place(lblSTitle, 140, 80, 6760, 450);

    Frame2 = new QGroupBox(QStringLiteral("Report Period"), this);
    place(Frame2, 120, 540, 6760, 2150);
    Label1.Add(0, new QLabel(QStringLiteral("Start Date "), Frame2));
    Label1.Add(1, new QLabel(QStringLiteral("End Date "), Frame2));
    // Index 0 is the start date and 1 the end date, here and in the rest of the window.
    for (int i : {0, 1}) {
        dtpPeriod.Add(i, new ui::DatePicker(Frame2));
        dtpPeriod[i]->SetFormat(ui::DatePicker::dtpCustom);
        dtpPeriod[i]->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    place(Label1[0], 240, 350, 1250, 300);
    place(dtpPeriod[0], 1500, 320, 1700, 330);
    place(Label1[1], 3450, 350, 1000, 300);
    place(dtpPeriod[1], 4500, 320, 1700, 330);
    chkAdmitted = new QCheckBox(QStringLiteral("Currently Admitted"), Frame2);
    chkNewFormat = new QCheckBox(QStringLiteral("New Format"), Frame2);
    chkWithPF = new QCheckBox(QStringLiteral("With Prof. Fee"), Frame2);
    chkInvoiceDate = new QCheckBox(QStringLiteral("By Invoice Date"), Frame2);
    chkReceivedDate = new QCheckBox(QStringLiteral("By Received Date"), Frame2);
    chkWithCutoff = new QCheckBox(QStringLiteral("With Cut-Off"), Frame2);
    chkWAdd = new QCheckBox(QStringLiteral("With Address"), Frame2);
    for (QCheckBox* red : {chkInvoiceDate.data(), chkReceivedDate.data()})
        red->setStyleSheet(QStringLiteral("color: red;"));
    place(chkAdmitted, 240, 850, 2200, 300);
    place(chkNewFormat, 2500, 850, 1900, 300);
    place(chkWithPF, 4500, 850, 2100, 300);
    place(chkInvoiceDate, 240, 1250, 2200, 300);
    place(chkReceivedDate, 2500, 1250, 1900, 300);
    place(chkWithCutoff, 4500, 1250, 2100, 300);
    place(chkWAdd, 240, 1650, 2200, 300);
    // Ticked from the start, so the detailed aging uses the new files unless the user unticks it,
    // and ticking "Currently Admitted" alone is enough to reach the confined file.
    chkNewFormat->setChecked(true);
    lblBalance = new QLabel(QStringLiteral("Balance >=  "), Frame2);
    txtBalance = new QLineEdit(QStringLiteral("0.00"), Frame2);
    txtBalance->setAlignment(Qt::AlignRight);
    place(lblBalance, 2500, 1680, 1300, 300);
    place(txtBalance, 3800, 1650, 1500, 315);
    // The balance floor is read by the diagnosis summary alone; Form_Activate shows it for that
    // title.
    lblBalance->hide();
    txtBalance->hide();

    Frame1 = new QGroupBox(QStringLiteral("Report Options"), this);
    place(Frame1, 120, 2750, 6760, 1500);
    optOption.Add(0, new QRadioButton(QStringLiteral("All"), Frame1));
    optOption.Add(1, new QRadioButton(QStringLiteral("Company"), Frame1));
    optOption.Add(2, new QRadioButton(QStringLiteral("Class"), Frame1));
    place(optOption[0], 240, 300, 1000, 300);
    place(optOption[1], 1400, 300, 1300, 300);
    place(optOption[2], 2900, 300, 1200, 300);
    // Together with the disabled boxes below, this is the state chooseScope gives for index 0,
    // which setChecked does not trigger.
    optOption[0]->setChecked(true);
    txtAccount.Add(0, new QLineEdit(Frame1));
    txtAccount.Add(1, new QLineEdit(Frame1));
    cmdFind = pictureButton(Frame1, QStyle::SP_FileDialogContentsView);
    txtClass.Add(0, new QLineEdit(Frame1));
    txtClass.Add(1, new QLineEdit(Frame1));
    cmdClass = pictureButton(Frame1, QStyle::SP_FileDialogContentsView);
    place(txtAccount[0], 240, 680, 1500, 315);
    place(cmdFind, 1780, 680, 400, 315);
    place(txtAccount[1], 2220, 680, 4400, 315);
    place(txtClass[0], 240, 1060, 1500, 315);
    place(cmdClass, 1780, 1060, 400, 315);
    place(txtClass[1], 2220, 1060, 4400, 315);
    // The names come from the look-up of the code beside them, so they are not open to typing.
    for (QLineEdit* name : {txtAccount[1], txtClass[1]})
        name->setReadOnly(true);
    for (QWidget* off : {static_cast<QWidget*>(txtAccount[0]), static_cast<QWidget*>(cmdFind.data()),
                         static_cast<QWidget*>(txtClass[0]), static_cast<QWidget*>(cmdClass.data())})
        off->setEnabled(false);

    fraCutOffType = new QGroupBox(QStringLiteral("Cut-Off Type"), this);
    // Starts at the same height as the report options above and would cover them. Both this frame
    // and the remarks stay hidden until InitializefrmAging has moved the options up.
    place(fraCutOffType, 120, 2750, 3800, 900);
    optPayment = new QRadioButton(QStringLiteral("Payment"), fraCutOffType);
    optNone = new QRadioButton(QStringLiteral("NONE"), fraCutOffType);
    optTrans = new QRadioButton(QStringLiteral("Transaction"), fraCutOffType);
    place(optPayment, 120, 380, 1200, 300);
    place(optNone, 1350, 380, 950, 300);
    place(optTrans, 2300, 380, 1450, 300);
    // Makes generate report CutOff::None unless the user picks another type.
    optNone->setChecked(true);
    fraCutOffType->hide();
    fraRemarks = new QGroupBox(QStringLiteral("Remarks"), this);
    place(fraRemarks, 4000, 2750, 2880, 900);
    txtRemarks = new QLineEdit(fraRemarks);
    place(txtRemarks, 120, 330, 2640, 420);
    fraRemarks->hide();

    optOptions.Add(0, pictureButton(this, QStyle::SP_DialogOkButton));
    optOptions.Add(1, pictureButton(this, QStyle::SP_DialogCloseButton));
    place(optOptions[0], 4700, 4400, 1000, 450);
    place(optOptions[1], 5800, 4400, 1000, 450);
    // Closing must work even while the class or balance box holds something its check would
    // refuse.
    ui::SetSkipsLeaveCheck(optOptions[1]);
    pbProgress = new ui::ProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    place(pbProgress, 120, 4480, 4400, 300);
    pbProgress->hide();
    optOptions.Connect(&QPushButton::clicked, this, [this](int index) { optOptions_Click(index); });

    optOption.Connect(&QRadioButton::clicked, this, [this](int index) { chooseScope(index); });
    ui::Connect(chkAdmitted, &QCheckBox::clicked, this, [this] { admittedClicked(); });
    // Ticking one date basis clears the other, yet both may be off, which radio buttons would not
    // allow. Since setChecked does not raise clicked, the two handlers do not set each other off.
    ui::Connect(chkInvoiceDate, &QCheckBox::clicked, this, [this] { chkReceivedDate->setChecked(false); });
    ui::Connect(chkReceivedDate, &QCheckBox::clicked, this, [this] { chkInvoiceDate->setChecked(false); });
    ui::Connect(chkNewFormat, &QCheckBox::clicked, this,
                [this] { chkReceivedDate->setVisible(chkNewFormat->isChecked()); });
    reportwindows::AttachCodeLookup(txtAccount[0], txtAccount[1], reportwindows::PickList::Company);
    // The company box uses the shared look-up, while the class box has its own check that applies
    // only when "Class" is selected.
    ui::SetLeaveCheck(txtClass[0], [this] { return checkClass(); });
    ui::Connect(cmdFind, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount[0], ModTOLV::BrowseRequested); });
    ui::Connect(cmdClass, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtClass[0], ModTOLV::BrowseRequested); });
    // Selecting the whole amount lets the user type over the 0.00 without deleting it first.
    statements::OnFocusIn(txtBalance, [this] { txtBalance->selectAll(); });
    ui::SetLeaveCheck(txtBalance, [this] { return checkBalance(); });
    // Each new end date fetches the remark kept for it. Form_Load blocks this signal while it sets
    // the first date.
    ui::Connect(dtpPeriod[1], &ui::DatePicker::Change, this, [this] { lookUpRemark(); });
}

void frmAging::Form_Load()
{
    // Holds until the method returns, so setting today's date below does not send a remark query
    // to the server.
    const QSignalBlocker quiet(dtpPeriod[1]);
    // Today is also the latest end date generate accepts for a period, so the starting values pass
    // its check.
    for (int i : {0, 1})
        dtpPeriod[i]->SetValue(lang::Date());
    lblTitle->setText(ReportType);
    lblSTitle->setText(ReportType);
    // The window offers only the boxes its report reads: a box the report never reads would print the same
    // report ticked or not. A detailed aging reads them all; a summary prints a line a company from the file
    // the doctors' fees choose, so the boxes that choose a detailed file or print an address change nothing
    // on it; the schedule by age, the diagnosis summary and the summary of accounts read none.
    const QString type = ReportType.toUpper();
    QList<QCheckBox*> unread;
    if (type == u"AGING - SUMMARY REPORT" || type == u"AGING - PER AR TYPE")
        unread = {chkAdmitted, chkNewFormat, chkWAdd};
    else if (type != u"AGING - DETAIL REPORT" && type != u"AGING - PER AR TYPE DETAILED")
        unread = {chkAdmitted, chkInvoiceDate, chkNewFormat, chkReceivedDate, chkWAdd, chkWithCutoff, chkWithPF};
    for (QCheckBox* box : unread)
        box->hide();
}

void frmAging::Form_Activate()
{
    // Done at activation and not only at load, so it may run many times for one window; each step
    // below must bear repeating.
    if (ReportType.toUpper() != u"SUMMARY OF PATIENTS WITH DIAGNOSIS")
        return;
    optOption[0]->setEnabled(false);
    optOption[1]->setEnabled(false);
    chkWithPF->hide();
    chkWithCutoff->hide();
    // Selected once: a later activation (after a pick list) keeps the class chosen. The focus goes
    // to the start date, so the empty class box is not checked on the way.
    if (!optOption[2]->isChecked()) {
        // setChecked does not raise clicked, so chooseScope has to be called by hand to enable the
        // class boxes.
        optOption[2]->setChecked(true);
        chooseScope(2, false);
    }
    lblBalance->show();
    txtBalance->show();
    dtpPeriod[0]->setFocus();
}

void frmAging::chooseScope(int index, bool focusBox)
{
    // Index 0 leaves both false, which disables and empties both pairs of boxes.
    const bool company = index == 1, businessClass = index == 2;
    txtAccount[0]->setEnabled(company);
    cmdFind->setEnabled(company);
    txtClass[0]->setEnabled(businessClass);
    cmdClass->setEnabled(businessClass);
    // generate reads the company and class boxes without asking which scope is chosen, so a code
    // left behind would still narrow the report. Going from company 1001 to "Class", for example,
    // empties the company here and the report gets only the class.
    if (!company) {
        txtAccount[0]->clear();
        txtAccount[1]->clear();
    }
    if (!businessClass) {
        txtClass[0]->clear();
        txtClass[1]->clear();
    }
    // The focus moves only after the box was enabled above, because a disabled box cannot take it.
    // Callers pass false for focusBox to leave the focus where it is.
    if (company && focusBox)
        txtAccount[0]->setFocus();
    else if (businessClass && focusBox)
        txtClass[0]->setFocus();
}

void frmAging::admittedClicked()
{
    // The boxes are locked but keep their ticks. "New Format" must stay ticked, because detailFile
    // and perArTypeDetailFile choose the confined file only when both it and "Currently Admitted"
    // are.
    const bool free = !chkAdmitted->isChecked();
    for (QCheckBox* box : {chkReceivedDate, chkInvoiceDate, chkNewFormat, chkWithPF, chkWithCutoff, chkWAdd})
        box->setEnabled(free);
}

bool frmAging::checkClass()
{
    // With another scope selected there is no class to verify, so the focus may leave at once.
    if (!optOption[2]->isChecked())
        return true;
    if (lookup::SearchCodeInto(txtClass[0], txtClass[1], lookup::BusinessClasses))
        return true;
    // The message comes before false is returned; the refusal keeps the user at the class box.
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
    return false;
}

bool frmAging::checkBalance()
{
    // Tested first because the conversion below turns text that is no number into zero without a
    // word. Valid input is written back in the grouped form, which generate later reads with
    // CurrencyOrZero.
    if (lang::IsNumeric(txtBalance->text())) {
        txtBalance->setText(lang::GroupedAmount(lang::NumberOrZero(txtBalance->text())));
        return true;
    }
    ui::MsgBox(QStringLiteral("Invalid number!"), ui::vbCritical);
    // The refusal puts a valid amount back, so the next attempt to leave the box succeeds.
    txtBalance->setText(QStringLiteral("0.00"));
    return false;
}

void frmAging::lookUpRemark()
{
    // The end date doubles as the report date under which the remark is kept. When no row is
    // found, a remark already in the box stays and will be saved under the newly chosen date if
    // the report is then printed.
    db::Recordset rs =
        session::Connection().OpenRecordset(aging::RemarkStatement(dtpPeriod[1]->Value()), db::CursorType::Static,
                                            db::LockType::ReadOnly, db::CursorLocation::Client);
    // A date with no remark leaves the box as it is.
    if (!rs.Eof())
        txtRemarks->setText(rs.Fields(QStringLiteral("Remarks")).Text());
}

void frmAging::optOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    generate();
}

void frmAging::generate()
{
    // For a period the end may not lie after today nor the start after the end; a single day, with
    // start and end equal, passes. The test asks whether the start picker was hidden by
    // InitializefrmAging, which marks the form with one report date.
    const QDate start = dtpPeriod[0]->Value(), end = dtpPeriod[1]->Value();
    // The summary of accounts has one report date, which may lie ahead.
    if (!dtpPeriod[0]->isHidden() && (end > lang::Date() || start > end)) {
        ui::MsgBox(QStringLiteral("Invalid Report Period..."));
        return;
    }
    // A snapshot of all the boxes, taken before the run can close the window. The cut-off falls to
    // None when neither "Payment" nor "Transaction" is selected, and an unreadable balance counts
    // as zero.
    aging::Inputs in{.reportType = ReportType,
                     .start = start,
                     .end = end,
                     .company = txtAccount[0]->text().trimmed(),
                     .classCode = txtClass[0]->text().trimmed(),
                     .className = txtClass[1]->text().trimmed(),
                     .admitted = chkAdmitted->isChecked(),
                     .newFormat = chkNewFormat->isChecked(),
                     .withProfFee = chkWithPF->isChecked(),
                     .withCutOff = chkWithCutoff->isChecked(),
                     .withAddress = chkWAdd->isChecked(),
                     .byReceivedDate = chkReceivedDate->isChecked(),
                     .byInvoiceDate = chkInvoiceDate->isChecked(),
                     .balanceFloor = lang::CurrencyOrZero(txtBalance->text()),
                     .companyChosen = optOption[1]->isChecked(),
                     .cutOff = optPayment->isChecked() ? aging::CutOff::Payment
                               : optTrans->isChecked() ? aging::CutOff::Transaction
                                                       : aging::CutOff::None,
                     .remark = txtRemarks->text(),
                     .clientCode = ModTOLV::ClientCode,
                     .userCode = session::User().employeecode(),
                     .userName = session::User().employeename()};
    const auto* row = reportwindows::FindRow(aging::Rows(), ReportType);
    // A title without a row closes the window without a message, before anything is sent to the
    // server.
    if (!row) {
        Unload();
        return;
    }
    // A statement the server refuses ends here: its text is shown and the window stays as it is.
    if (ReportType.toUpper() == u"SUMMARY OF ACCOUNTS")
        for (const QString& statement : aging::SummaryOfAccountsStatements(in))
            session::Connection().Execute(statement);
    // Built after the statements have run, since the "Payment" report reads the table they fill.
    // Moving the statements below RunReport would print it from old rows.
    reportwindows::ReportRun run = row->build(in);
    // The bar belongs to this window, which RunReport also receives because the run may ask for it
    // to be closed.
    run.fillProgress = pbProgress;
    reportwindows::RunReport(*this, run);
}

void InitializefrmAging()
{
    // Works on the shared default instance, whose ReportType must already be set: loading copies
    // it into the title labels. Loading must also come first because everything below changes
    // controls that have to exist.
    frmAging& w = frmAging::Default();
    w.Load();
    // The width is kept; it is read in pixels and turned back into twips because the size is set
    // in twips.
    w.SetSizeTwips(ui::ToTwips(w.width()), 4500);
    // Hiding the start picker does more than tidy the window: generate then skips the period
    // check, so the report date may lie ahead. Without "Class" the scope is either all or one
    // company, the two cases summaryOfAccounts tells apart.
    for (QWidget* hidden : {static_cast<QWidget*>(w.chkNewFormat), static_cast<QWidget*>(w.chkWithPF),
                            static_cast<QWidget*>(w.chkWithCutoff), static_cast<QWidget*>(w.chkWAdd),
                            static_cast<QWidget*>(w.optOption[2]), static_cast<QWidget*>(w.cmdClass),
                            static_cast<QWidget*>(w.txtClass[0]), static_cast<QWidget*>(w.txtClass[1]),
                            static_cast<QWidget*>(w.dtpPeriod[0]), static_cast<QWidget*>(w.Label1[0])})
        hidden->hide();
    w.Label1[1]->setText(QStringLiteral("REPORT DATE"));
    w.Label1[1]->resize(ui::Twips(1485), w.Label1[1]->height());
    // The frames are restacked to make room. The period frame now ends at 540 + 900 = 1440, the
    // options run from 1500 to 2700, and the cut-off and remark frames, which start at 2750, fit
    // below them and end at 3650.
    setHeight(w.Frame2, 900);
    setHeight(w.Frame1, 1200);
    moveTo(w.Frame1, ui::ToTwips(w.Frame1->x()), 1500);
    moveTo(w.Label1[1], 1900, 350);
    moveTo(w.dtpPeriod[1], 3500, 350);
    // The buttons go just under those frames, at 3700, and end at 4150, inside the new height of
    // 4500. Their horizontal places are converted to twips and back so that they stay put.
    for (int i : {0, 1})
        moveTo(w.optOptions[i], ui::ToTwips(w.optOptions[i]->x()), 3700);
    // Keeps the bar 80 twips below the top of the buttons, as in the full-size window.
    moveTo(w.pbProgress, ui::ToTwips(w.pbProgress->x()), 3780);
    // Shown last, once the options frame no longer occupies their place.
    w.fraRemarks->show();
    w.fraCutOffType->show();
}
