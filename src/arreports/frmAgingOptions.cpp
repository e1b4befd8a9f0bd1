/*
 * Builds the receivable aging options window and turns its choices into one report run.
 * BuildControls lays out three account scopes, and chooseAccounts keeps only the boxes of the
 * checked scope enabled. On OK, cmdOk_Click accepts the period first, then resolves the scope to a
 * code, and only then picks the report through AgingReportOf and packs its values through
 * AgingOptionsRun. A refused period, account or class ends the click before a report is prepared.
 * The two arreports functions touch no controls, so the choice of report depends on their
 * arguments alone.
 */
#include "arreports/frmAgingOptions.h"

#include "core/ModAR.h"
#include "core/ModCompany.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/SharedRecordsets.h"
#include "dataclasses/Instances.h"
#include "dataclasses/clsSearchProcedures.h"
#include "platform/ui/Guard.h"
#include "statements/CompanyAccountBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace arreports {

// Derives file, kind and caption from the same three choices, so they stay in step. A
// classification summary with fees gives "\agingspecificationsummaryWithPF_ZUQ.rpt", kind 12 and
// the caption "Aging Summary [Specific Company Business Class]".
AgingReport AgingReportOf(bool summary, bool withFees, AgingSelection selection)
{
    // Both arrays are indexed by the value of AgingSelection, so their order must follow its
    // enumerators: Account, Classification, PersonalOnly.
    static const char* const scopes[] = {"company", "specification", "personal"};
    static const char* const captions[] = {"Specific Company", "Specific Company Business Class", "Personal Accounts"};
    const int scope = static_cast<int>(selection);
    AgingReport report;
    report.file = QStringLiteral("\\aging") + QLatin1String(scopes[scope]) +
                  (summary ? QStringLiteral("summary") : QString()) +
                  (withFees ? QStringLiteral("WithPF") : QString()) + QStringLiteral("_ZUQ.rpt");
    // The classification reports take one kind in both report types.
    int kind = 6;
    // Detailed gives 1 for an account and 2 for personal accounts; summary gives 4 and 5.
    // Classification keeps 6 either way, so there only the file and caption tell summary from
    // detailed.
    if (selection != AgingSelection::Classification)
        kind = (summary ? 4 : 1) + (selection == AgingSelection::PersonalOnly ? 1 : 0);
    // The fee variants sit six higher: a detailed account report goes from 1 to 7, a personal
    // summary from 5 to 11.
    if (withFees)
        kind += 6;
    report.kind = QString::number(kind);
    report.caption = (summary ? QStringLiteral("Aging Summary [") : QStringLiteral("Aging Detailed [")) +
                     QLatin1String(captions[scope]) + u']';
    report.groupTree = selection == AgingSelection::Classification;
    return report;
}

reportwindows::ReportRun AgingOptionsRun(const AgingReport& report, const QString& code, const QString& start,
                                         const QString& end)
{
    return {.file = report.file,
            .parameters = {code, start, end, report.kind},
            .caption = report.caption,
            .groupTree = report.groupTree};
}

} // namespace arreports

void frmAgingOptions::BuildControls()
{
    // This call comes first because the lines below use Frame2, optDetailed and the account box,
    // which this method does not create itself.
    QVBoxLayout* layout = BuildShared(
        QStringLiteral("Aging Options"), QStringLiteral("Account Options"),
        QStringLiteral("Specify the receivable aging start and ending dates. You can also fill-out the text boxes or "
                       "tag the check boxes shown on the screen to narrow down your search/print-out. Click on OK to "
                       "view the results of the query."));
    optDetailed->setChecked(true);
    auto* grid = new QGridLayout(Frame2);
    optCompanyRange = new QRadioButton(QStringLiteral("Specific Account"), Frame2);
    optSpecific = new QRadioButton(QStringLiteral("Specific Classification"), Frame2);
    optPersonalOnly = new QRadioButton(QStringLiteral("Personal Only"), Frame2);
    txtClassification = new QLineEdit(Frame2);
    cmdHelp3 = new QPushButton(QStringLiteral("..."), Frame2);
    grid->addWidget(optCompanyRange, 0, 0);
    grid->addWidget(txtFirstCompany, 0, 1);
    grid->addWidget(cmdHelp1, 0, 2);
    grid->addWidget(optSpecific, 1, 0);
    grid->addWidget(txtClassification, 1, 1);
    grid->addWidget(cmdHelp3, 1, 2);
    grid->addWidget(optPersonalOnly, 2, 0);
    grid->addWidget(chkProfFee, 3, 0);
    grid->addWidget(chkPrintAddress, 3, 1);
    optCompanyRange->setChecked(true);
    // Setting a radio button checked in code does not emit clicked, so the starting enabled state
    // has to be applied by hand here.
    chooseAccounts();

    ui::SetKeyFilter(txtClassification, ModAR::UpperCaseKey);
    statements::OnFocusIn(txtClassification, [box = txtClassification] { ModCompany::HighlightText(*box); });
    // These filters route the boxes' key presses through eventFilter; without them F1 would not
    // open the lists from there.
    txtFirstCompany->installEventFilter(this);
    txtClassification->installEventFilter(this);
    for (QRadioButton* option : {optCompanyRange.data(), optSpecific.data(), optPersonalOnly.data()})
        ui::Connect(option, &QRadioButton::clicked, this, [this] { chooseAccounts(); });
    ui::Connect(cmdHelp3, &QPushButton::clicked, this, [this] { cmdHelp3_Click(); });
    AddButtons(layout);
}

void frmAgingOptions::chooseAccounts()
{
    const bool account = optCompanyRange->isChecked();
    const bool classification = optSpecific->isChecked();
    txtFirstCompany->setEnabled(account);
    cmdHelp1->setEnabled(account);
    txtClassification->setEnabled(classification);
    cmdHelp3->setEnabled(classification);
}

// F1 in either code box acts like the help button beside it. Returning true consumes the key, so
// the box never sees it; everything else goes on to the base class.
bool frmAgingOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (watched == txtFirstCompany) {
            ui::Guard([this] { cmdHelp1_Click(); });
            return true;
        }
        if (watched == txtClassification) {
            ui::Guard([this] { cmdHelp3_Click(); });
            return true;
        }
    }
    return ReceivableOptionsForm::eventFilter(watched, event);
}

void frmAgingOptions::cmdHelp1_Click()
{
    ShowList(dataclasses::SearchProcedures().Accounts(QString(), 3), 14000, txtFirstCompany,
             QStringLiteral("The company build file has no record. You may contact your local EDP for support."));
}

// A false result from ShowList closes this window, whereas cmdHelp1_Click ignores the result and
// leaves the window open.
void frmAgingOptions::cmdHelp3_Click()
{
    if (!ShowList(dataclasses::SearchProcedures().Business_Class(QString(), QStringLiteral("1")), 14200,
                  txtClassification,
                  QStringLiteral("The company business class build file has no record. Please contact your local "
                                 "EDP for support.")))
        Unload();
}

void frmAgingOptions::cmdOk_Click()
{
    if (!AcceptPeriod())
        return;
    QString code;
    // Personal accounts are the fallback when neither other option is checked; code then stays
    // empty and is passed on as the report's first value.
    arreports::AgingSelection selection = arreports::AgingSelection::PersonalOnly;
    if (optCompanyRange->isChecked()) {
        selection = arreports::AgingSelection::Account;
        // An empty optional means no account was resolved, so the click ends without a report.
        const std::optional<QString> account = ResolveAccount();
        if (!account)
            return;
        code = *account;
    } else if (optSpecific->isChecked()) {
        selection = arreports::AgingSelection::Classification;
        const QString typed = txtClassification->text().trimmed();
        if (typed.isEmpty()) {
            Notify(QStringLiteral("You must enter a company classification."), txtClassification);
            return;
        }
        // A one-letter class that none has still runs the report, for no class.
        arreports::SearchUse use;
        // The last argument depends on the length of the trimmed text: "A" searches with "2", "AB"
        // with "3".
        shared::SharedRecordset& rows = dataclasses::SearchProcedures().Business_Class(
            typed, typed.size() == 1 ? QStringLiteral("2") : QStringLiteral("3"));
        if (rows.IsOpen() && !rows.Eof()) {
            // The code comes from the row found, not from the typed text, so the report receives
            // the stored code, trimmed and in upper case.
            code = ModCompany::UpperTrim(rows.Fields(QStringLiteral("Code")).Value().toString());
        } else if (typed.size() > 1) {
            Notify(QStringLiteral("Business class does not exist."), txtClassification);
            return;
        }
    }
    const arreports::AgingReport report =
        arreports::AgingReportOf(optSummary->isChecked(), chkProfFee->isChecked(), selection);
    const reportwindows::ReportRun run = arreports::AgingOptionsRun(report, code, StartText(), EndText());
    // The file name already begins with a backslash, so it is joined to the reports folder without
    // a separator.
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + run.file, run.parameters),
                       {.caption = run.caption, .groupTree = run.groupTree});
}
