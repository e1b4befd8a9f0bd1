/*
 * Runs the payment summary of an account and the overall collection reports from one window.
 * Form_Load reads ReportType, shows the controls that type needs and, for the overall reports,
 * applies a period preset through SetPeriodDates. That call fills both pickers and records
 * PeriodCode, which later decides the rules the dates must meet. On OK, the payment summary goes
 * straight to its report, while an overall report first passes PeriodFault. The functions in the
 * namespace take their dates as arguments and do not touch the window, so presets and rules can be
 * followed apart from it.
 */
#include "reportwindows/frmPaymentSummary.h"

#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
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

namespace paymentsummary {

// Builds the full period first and cuts it to the business date afterwards. With today 2024-05-15
// and business date 2024-05-14, code "2" gives 05-01 to 05-15 and then 05-01 to 05-14.
std::optional<std::pair<QDate, QDate>> PresetDates(const QString& code, const QDate& today, const QDate& business)
{
    const int y = today.year();
    const int m = today.month();
    // Tests year and month together, for the yearly codes too. With today 2024-05-01 and business
    // date 2024-04-30 it is false, so code "1" first runs to 12-31 and the cut below brings it
    // back to 04-30.
    const bool current = business.year() == y && business.month() == m;
    std::pair<QDate, QDate> period;
    if (code == "1" || code == "5")
        period = {QDate(y, 1, 1), current ? today : QDate(y, 12, 31)};
    else if (code == "2")
        period = {QDate(y, m, 1), current ? today : QDate(y, m, ModAR::DaysInMonth(m, y).toInt())};
    else if (code == "3")
        period = {today.addDays(-6), today};
    else if (code == "4")
        period = {today, today};
    else
        return std::nullopt;
    // The pickers take no date after the business date.
    period.first = std::min(period.first, business);
    // Both ends are cut by the same limit, so the beginning cannot end up after the end.
    period.second = std::min(period.second, business);
    return period;
}

namespace {

// One condition on the beginning, the end and today's date, with the message to show when it does
// not hold.
struct Rule {
    std::function<bool(const QDate& b, const QDate& e, const QDate& t)> holds;
    const char* message;
};

// The rules of a code are tried in the order listed, so that order decides which message appears
// when several are broken. Code "5" has an empty list on purpose of lookup: it is a known code
// with nothing more to check, unlike a code that is absent from the table. For "3" the limit is a
// difference of 6, so 05-09 to 05-15 passes and 05-09 to 05-16 does not.
const QHash<QString, QList<Rule>>& rules()
{
    static const QHash<QString, QList<Rule>> byCode = {
        {"1",
         {{[](const QDate& b, const QDate&, const QDate&) { return b.toString("MM/dd") == "01/01"; },
           "Start Date should be the beginning of the year (Ex. 01/01/2003)."},
          {[](const QDate&, const QDate& e, const QDate& t) {
               // A year still running may end on any day. With today 2024-05-15, an end of
               // 2024-05-10 or 2023-12-31 passes and 2023-05-10 fails.
               return e.toString("MM/dd") == "12/31" || e.year() == t.year();
           },
           "End Date should be the last date of the year (Ex. 12/31/2003)."},
          {[](const QDate& b, const QDate& e, const QDate&) { return b.year() == e.year(); },
           "Start Date and End Date should be of the same year."}}},
        // Only the month numbers are compared, as the office always has.
        {"2",
         {{[](const QDate& b, const QDate& e, const QDate&) { return b.month() == e.month(); },
           "Start Date and End Date should be of the same month."},
          {[](const QDate& b, const QDate&, const QDate&) { return b.day() == 1; },
           "Start Date should be the first day of the month."},
          {[](const QDate&, const QDate& e, const QDate& t) {
               // A month still running may end early. With today 2024-05-15, an end of 2024-05-10
               // or 2024-04-30 passes and 2024-04-20 fails.
               return e.day() == ModAR::DaysInMonth(e.month(), e.year()).toInt() || e.month() == t.month();
           },
           "End Date should be last day of the month."}}},
        {"3",
         {{[](const QDate& b, const QDate& e, const QDate&) { return b.daysTo(e) <= 6; },
           "Date difference should not be greater than 7 days."}}},
        {"4",
         {{[](const QDate& b, const QDate& e, const QDate&) { return b == e; },
           "Start Date and End Date should be of the same day."}}},
        {"5", {}},
    };
    return byCode;
}

} // namespace

// The result has three states, and callers must keep them apart: a text to show, an empty text for
// a pass, and no value for a refusal without a message.
std::optional<QString> PeriodFault(const QString& code, const QDate& begin, const QDate& end, const QDate& today)
{
    // Comes before the code is looked up, so reversed dates give this message even for an unknown
    // code. Equal dates are accepted.
    if (begin > end)
        return QStringLiteral("Start Date should not be greater than End date.");
    const auto it = rules().constFind(code);
    if (it == rules().constEnd())
        return std::nullopt;
    for (const Rule& rule : *it)
        if (!rule.holds(begin, end, today))
            return QString::fromLatin1(rule.message);
    // An optional holding an empty string, not an empty optional; returning std::nullopt here
    // would turn a pass into a refusal.
    return QString();
}

QString AccountNameStatement(const QString& account)
{
    // The space at the end of the literal separates the procedure name from its argument.
    return "Billing..sp_Tolv_GetAccountName " + db::Quote(account);
}

// The keys must be in upper case, since the window upper-cases ReportType before searching. The
// entries hold plain pointers, which is sound for string literals because they live as long as the
// program.
const QList<OverallReport>& OverallReports()
{
    static const QList<OverallReport> reports = {
        {"OVER ALL COLLECTION REPORT", "\\OverAllCollection.rpt", "Over All Collection Detailed Report", true},
        {"OVER ALL COLLECTION SUMMARY REPORT", "\\OverAllCollectionSummary.rpt", "Over All Collection Summary Report",
         true},
        {"OVER ALL COLLECTION BY YEAR", "\\OverAllCollectionByYear.rpt", "", false},
        {"OVER ALL COLLECTION BY MONTH", "\\OverAllCollectionByMonth.rpt", "Over All Collection Report - By Month",
         false},
    };
    return reports;
}

// The period code travels as the last parameter, next to the dates it was checked against. The fee
// flag is "1" or "0" here, whereas the payment report takes "Y" or "N".
reportwindows::ReportRun OverallRun(const OverallReport& report, const QDate& begin, const QDate& end, bool withPF,
                                    const QString& periodCode)
{
    return {.file = report.file,
            .parameters = {reportwindows::DateText(begin), reportwindows::DateText(end), withPF ? "1" : "0",
                           ModTOLV::HospitalName, ModTOLV::HospitalAddress, periodCode},
            .caption = report.caption,
            .groupTree = report.groupTree,
            .closesWindow = true};
}

reportwindows::ReportRun PaymentReportRun(const QString& account, const QDate& begin, const QDate& end,
                                          const QString& company, const QString& address, bool all, bool personal)
{
    // Caption, group tree and window closing are not set, so they keep the defaults of ReportRun.
    return {.file = "\\PaymentReport.rpt",
            .parameters = {account, ModTOLV::HospitalAddress, reportwindows::DateText(begin),
                           reportwindows::DateText(end), company.toUpper(), address.toUpper(), all ? "Y" : "N",
                           personal ? "Y" : "N", session::User().employeename()}};
}

} // namespace paymentsummary

// Sets up the state common to all report types; Form_Load then adjusts it by ReportType and relies
// on the controls made here.
void frmPaymentSummary::BuildControls()
{
    SetCaption(QStringLiteral("Payment Summary Report"));
    SetEnterMovesNext(true);
    SetEscCloses(true);
    SetKeyPreview(lookup::UpperNoApostrophe);
    auto* layout = new QVBoxLayout(this);
    lblSTitle = new QLabel(QStringLiteral("Payment Summary Report"), this);
    lblTitle = new QLabel(QStringLiteral("Payment Summary Report"), this);
    reportwindows::AddTitle(layout, lblTitle, lblSTitle);

    auto* account = new QGridLayout;
    optOption.Add(0, new QRadioButton(QStringLiteral("All"), this));
    optOption.Add(1, new QRadioButton(QStringLiteral("Specific"), this));
    // Specific is the starting choice, which fits the account box being open. Form_Load turns it
    // to All for the overall reports.
    optOption[1]->setChecked(true);
    txtAccount.Add(0, new QLineEdit(this));
    txtAccount.Add(1, new QLineEdit(this));
    txtAccount[1]->setReadOnly(true);
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    auto* choice = new QHBoxLayout;
    choice->addWidget(optOption[0]);
    choice->addWidget(optOption[1]);
    choice->addStretch(1);
    account->addLayout(choice, 0, 0, 1, 3);
    account->addWidget(txtAccount[0], 1, 0);
    account->addWidget(cmdFind, 1, 1);
    account->addWidget(txtAccount[1], 1, 2);
    Lable1.Add(0, new QLabel(QStringLiteral("Certified by:"), this));
    txtCollector.Add(0, new QLineEdit(this));
    txtCollector.Add(1, new QLineEdit(this));
    txtCollector[1]->setReadOnly(true);
    cmdBuild.Add(0, new QPushButton(QStringLiteral("..."), this));
    account->addWidget(Lable1[0], 2, 0);
    account->addWidget(txtCollector[0], 3, 0);
    account->addWidget(cmdBuild[0], 3, 1);
    account->addWidget(txtCollector[1], 3, 2);
    layout->addLayout(account);

    auto* checks = new QHBoxLayout;
    chkPersonal = new QCheckBox(QStringLiteral("Personal"), this);
    chkPF = new QCheckBox(QStringLiteral("With Professional Fee"), this);
    // Both boxes start hidden, and Form_Load shows the one that belongs to the report type.
    chkPersonal->hide();
    chkPF->hide();
    checks->addWidget(chkPersonal);
    checks->addWidget(chkPF);
    checks->addStretch(1);
    layout->addLayout(checks);

    fraReportDate = new QGroupBox(QStringLiteral("Report Date"), this);
    auto* kinds = new QHBoxLayout(fraReportDate);
    const QStringList kindCaptions = {"Yearly", "Monthly", "Weekly", "Daily"};
    for (int i = 0; i < 4; ++i) {
        // The frame is the parent, which keeps these four exclusive among themselves and apart
        // from the All and Specific buttons on the form. Their positions matter: button i stands
        // for period code i + 1.
        optDate.Add(i, new QRadioButton(kindCaptions[i], fraReportDate));
        kinds->addWidget(optDate[i]);
    }
    kinds->addStretch(1);
    // Checking a button from code does not emit clicked, so no preset is applied here; Form_Load
    // applies the matching code "2" where it is wanted.
    optDate[1]->setChecked(true);
    layout->addWidget(fraReportDate);

    auto* dates = new QGridLayout;
    dtpBeginningDate = new ui::DatePicker(this);
    dtpEndingDate = new ui::DatePicker(this);
    for (ui::DatePicker* picker : {dtpBeginningDate.data(), dtpEndingDate.data()}) {
        picker->SetFormat(ui::DatePicker::dtpCustom);
        picker->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    dates->addWidget(new QLabel(QStringLiteral("Beginning Date: "), this), 0, 0);
    dates->addWidget(dtpBeginningDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Ending Date: "), this), 1, 0);
    dates->addWidget(dtpEndingDate, 1, 1);
    layout->addLayout(dates);

    ui::AddOkCancel(layout, optOptions, [this](int index) { optOptions_Click(index); });
    Label3.Add(2,
               new QLabel(QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit"), this));
    layout->addWidget(Label3[2]);

    ui::Connect(optOption[0], &QRadioButton::clicked, this, [this] { chooseAll(true); });
    // The box has to be enabled before it is given the focus, since a disabled widget cannot take
    // it.
    ui::Connect(optOption[1], &QRadioButton::clicked, this, [this] {
        chooseAll(false);
        txtAccount[0]->setFocus();
    });
    reportwindows::AttachCodeLookup(txtAccount[0], txtAccount[1], reportwindows::PickList::Company);
    // When the search does not succeed, the title in the session's shared search object is
    // emptied, so one from an earlier certifier does not linger.
    ui::SetLeaveCheck(txtCollector[0], [this] {
        if (lookup::SearchCodeInto(txtCollector[0], txtCollector[1], lookup::SectionHeads))
            return true;
        session::Billing().clsSearch().SectionHeadTitle.clear();
        return false;
    });
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(cmdBuild[0], &QPushButton::clicked, this, [this] { ui::TabThrough(txtCollector[0]); });
    // The index is captured by value because the loop variable is gone by the time a button is
    // clicked. Weekly, at index 2, sends code "3".
    for (int i = 0; i < 4; ++i)
        ui::Connect(optDate[i], &QRadioButton::clicked, this, [this, i] { SetPeriodDates(QString::number(i + 1)); });
}

// All empties the account code, so the payment report receives an empty account together with its
// "Y" flag, and closes the box and its button. It does not move the radio buttons; callers see to
// that.
void frmPaymentSummary::chooseAll(bool all)
{
    if (all)
        txtAccount[0]->clear();
    txtAccount[0]->setEnabled(!all);
    cmdFind->setEnabled(!all);
}

// The pickers and PeriodCode change together or not at all: a code without a preset leaves the
// earlier period in force. Dates edited by hand afterwards keep the recorded code and are judged
// by its rules on OK.
void frmPaymentSummary::SetPeriodDates(const QString& code)
{
    const auto period = paymentsummary::PresetDates(code, lang::Now().date(), reportwindows::BusinessDay());
    if (!period)
        return;
    dtpBeginningDate->SetValue(period->first);
    dtpEndingDate->SetValue(period->second);
    PeriodCode = code;
}

void frmPaymentSummary::Form_Load()
{
    // Cleared first, because the payment summary and unlisted types apply no preset below and so
    // begin without a code.
    PeriodCode.clear();
    const QDate business = reportwindows::BusinessDay();
    for (ui::DatePicker* picker : {dtpBeginningDate.data(), dtpEndingDate.data()}) {
        // The limit is set before any value, and the presets respect the same business date.
        picker->SetMaxDate(business);
        picker->SetValue(business);
    }
    lblSTitle->setText(ReportType);
    lblTitle->setText(ReportType);
    // Upper-cased for the comparisons alone; the titles above keep the opener's spelling.
    const QString type = ReportType.toUpper();
    const bool detailOrSummary = type == "OVER ALL COLLECTION REPORT" || type == "OVER ALL COLLECTION SUMMARY REPORT";
    const bool byYear = type == "OVER ALL COLLECTION BY YEAR";
    const bool byMonth = type == "OVER ALL COLLECTION BY MONTH";
    if (detailOrSummary || byYear || byMonth) {
        chkPF->show();
        optOption[0]->setEnabled(true);
        optOption[0]->setChecked(true);
        // Called directly because setChecked does not trigger the clicked handler that would
        // otherwise close the account box.
        chooseAll(true);
        // The overall reports take no account, so a specific one cannot be chosen.
        optOption[1]->setEnabled(false);
        fraReportDate->setVisible(detailOrSummary);
        // By year gets "5" and by month gets "1". Both presets give the same dates, but "1" also
        // brings the rules of a yearly period while "5" asks just for dates in order. The period
        // buttons are hidden for these two, so their code cannot be switched by a click.
        SetPeriodDates(detailOrSummary ? "2" : byYear ? "5" : "1");
    } else if (type == "PAYMENT SUMMARY REPORT") {
        // The period buttons stay visible here. They can fill the dates, but the payment summary
        // is not held to the period rules.
        chkPersonal->show();
    } else {
        chkPF->hide();
        fraReportDate->hide();
    }
}

void frmPaymentSummary::optOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    const QString type = ReportType.toUpper();
    const QDate begin = dtpBeginningDate->Value();
    const QDate end = dtpEndingDate->Value();
    if (type == "PAYMENT SUMMARY REPORT") {
        // Declared outside the inner block so that the name outlives the hourglass, whose
        // destructor runs at the closing brace, before the report starts.
        reportwindows::AccountName name;
        {
            ui::Hourglass busy;
            name = reportwindows::AccountNameOf(txtAccount[0]->text().trimmed());
        }
        reportwindows::RunReport(
            *this, paymentsummary::PaymentReportRun(txtAccount[0]->text().trimmed(), begin, end, name.company,
                                                    name.address, optOption[0]->isChecked(), chkPersonal->isChecked()));
        return;
    }
    // A type missing from the table falls through, and OK does nothing.
    if (const paymentsummary::OverallReport* report = reportwindows::FindRow(paymentsummary::OverallReports(), type)) {
        // Stops on both kinds of refusal, no value and a non-empty message; an empty message alone
        // lets the report run. Today is read at the moment of OK, so a window left open past
        // midnight is checked against the new day.
        if (const auto fault = paymentsummary::PeriodFault(PeriodCode, begin, end, lang::Now().date());
            !fault || !fault->isEmpty()) {
            // Without a value there is no text to show, and reading it would be undefined.
            if (fault)
                ui::MsgBox(*fault, ui::vbCritical, QStringLiteral("Warning!!!"));
            // Leaves the window open with its dates, so that they can be corrected.
            return;
        }
        reportwindows::RunReport(*this,
                                 paymentsummary::OverallRun(*report, begin, end, chkPF->isChecked(), PeriodCode));
    }
}
