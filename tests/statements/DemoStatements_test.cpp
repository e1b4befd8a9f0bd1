#include "RenderedStatement.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/components/Billing.h"
#include "platform/components/PatientSearch.h"
#include "platform/lang/Amounts.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "reportwindows/frmReportDateEntry.h"
#include "statements/CompanyStatementsCommands.h"
#include "statements/StatementsCommands.h"
#include "statements/frmOPDPendingRequest.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/PinnedClock.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

#include "lookup/ctlGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Reads a printed amount: "1,234.50", "(1,234.50)" or "-1,234.50".
double Amount(QString text)
{
    const bool negative = text.startsWith('(') || text.startsWith('-');
    text.remove(QRegularExpression(QStringLiteral("[(),-]")));
    return negative ? -text.toDouble() : text.toDouble();
}

// Checks that a rendered statement's footers are the sums of its lines: the debit, credit and balance
// columns of a statement of account; the groups, total, charges, deductions and payments of a summary;
// every list of a sub-report against its own total. Returns the number of checks made.
int CheckFooters(const QString& text)
{
    static const QString amount = QStringLiteral("(\\(?-?[\\d,]+\\.\\d\\d\\)?)");
    static const QRegularExpression ledgerLine(QStringLiteral("^\\s*\\d\\d/\\d\\d/\\d{4}\\s.*\\s") + amount + "\\s+" +
                                               amount + "\\s+" + amount + "\\s*$");
    static const QRegularExpression ledgerTotal(QStringLiteral("^\\s*TOTAL\\s+") + amount + "\\s+" + amount + "\\s+" +
                                                amount + "\\s*$");
    static const QRegularExpression balanceDue(QStringLiteral("^\\s*BALANCE DUE\\s+") + amount + "\\s*$");
    static const QRegularExpression datedLine(QStringLiteral("^\\s*\\d\\d/\\d\\d/\\d{4}\\s.*\\s") + amount + "\\s*$");
    static const QRegularExpression amountOnly(QStringLiteral("^\\s*") + amount + "\\s*$");
    static const QRegularExpression section(QStringLiteral("^([A-Z][A-Z0-9-]*|SHARES OF OTHER ACCOUNTS)\\s*$"));
    static const QRegularExpression labelled(QStringLiteral("^\\s*(\\S.*\\S)\\s{2,}") + amount + "\\s*$");
    static const QRegularExpression heading(QStringLiteral("^\\S.*[a-zA-Z]\\s*$"));

    int checks = 0;
    double debit = 0, credit = 0, lastBalance = 0;
    bool ledger = false;
    QString group;
    double groupLines = 0, groupTotal = 0, positive = 0, all = 0;
    bool groupHasLines = false;
    QHash<QString, double> groups;
    double list = 0;
    QHash<QString, double> footer;
    const auto closeGroup = [&] {
        if (group.isEmpty())
            return;
        if (groupHasLines)
            EXPECT_NEAR(groupLines, groupTotal, 0.005) << "group " << group.toStdString();
        groups[group.startsWith("PHIC") ? "PHIC" : group] += groupTotal;
        ++checks;
        group.clear();
    };
    for (const QString& line : text.split('\n')) {
        if (const auto m = ledgerLine.match(line); m.hasMatch()) {
            ledger = true;
            debit += Amount(m.captured(1));
            credit += Amount(m.captured(2));
            lastBalance = Amount(m.captured(3));
        } else if (const auto t = ledgerTotal.match(line); t.hasMatch()) {
            EXPECT_NEAR(Amount(t.captured(1)), debit, 0.005);
            EXPECT_NEAR(Amount(t.captured(2)), credit, 0.005);
            EXPECT_NEAR(Amount(t.captured(3)), debit - credit, 0.005);
            EXPECT_NEAR(Amount(t.captured(3)), lastBalance, 0.005) << "the running balance ends at the total";
            checks += 3;
        } else if (const auto b = balanceDue.match(line); b.hasMatch()) {
            EXPECT_NEAR(Amount(b.captured(1)), debit - credit, 0.005);
            ++checks;
        } else if (ledger) {
            if (const auto l = labelled.match(line); l.hasMatch() && !l.captured(1).startsWith("Subtotal")) {
                if (l.captured(1).startsWith("Total ")) {
                    EXPECT_NEAR(Amount(l.captured(2)), list, 0.005) << l.captured(1).toStdString();
                    ++checks;
                } else {
                    list += Amount(l.captured(2));
                }
            } else if (heading.match(line).hasMatch()) {
                list = 0;
            }
        } else if (const auto s = section.match(line); s.hasMatch()) {
            closeGroup();
            group = s.captured(1);
            groupLines = groupTotal = 0;
            groupHasLines = false;
        } else if (const auto o = labelled.match(line); o.hasMatch() && group == "SHARES OF OTHER ACCOUNTS") {
            const double a = Amount(o.captured(2));
            EXPECT_LT(a, 0) << "another account's share is deducted: " << line.toStdString();
            groupLines += a;
            groupHasLines = true;
        } else if (const auto d = datedLine.match(line); d.hasMatch() && !group.isEmpty()) {
            const double a = Amount(d.captured(1));
            groupLines += a;
            groupHasLines = true;
            all += a;
            if (a > 0)
                positive += a;
        } else if (const auto a = amountOnly.match(line); a.hasMatch() && !group.isEmpty()) {
            if (!groupHasLines && groupTotal == 0)
                all += Amount(a.captured(1)); // a line of its own (the HMO allocation)
            groupTotal = Amount(a.captured(1));
            if (group == "SHARES OF OTHER ACCOUNTS")
                closeGroup(); // the last group: the footers follow
        } else if (const auto l = labelled.match(line); l.hasMatch()) {
            closeGroup();
            const QString label = l.captured(1);
            const double value = Amount(l.captured(2));
            footer[label] = value;
            if (label == "Total") {
                EXPECT_NEAR(value, all, 0.005) << "the total of the lines";
                ++checks;
            } else if (label.startsWith("Total ") && label != "Total charges") {
                EXPECT_NEAR(value, list, 0.005) << label.toStdString();
                if (label == "Total shares of the other accounts")
                    groups["SHARES OF OTHER ACCOUNTS"] = value;
                ++checks;
                list = 0;
            } else if (!footer.contains("Total charges") && !label.startsWith("Less") && label != "Balance due") {
                list += value;
            }
        } else if (heading.match(line).hasMatch()) {
            closeGroup();
            list = 0;
        }
    }
    closeGroup();
    if (footer.contains("Balance due from this account")) {
        // A company's statement of a shared stay: what is left once the other accounts' shares are off.
        EXPECT_NEAR(footer["Balance due from this account"], all + groups.value("SHARES OF OTHER ACCOUNTS"), 0.005);
        ++checks;
    }
    if (footer.contains("Balance due")) {
        // The summary's footer: charges, the insurer's deductions, the HMO and the payments.
        EXPECT_NEAR(footer["Total charges"], positive, 0.005) << "every charge, and nothing else";
        EXPECT_NEAR(footer["Less PHIC"], groups.value("PHIC"), 0.005);
        EXPECT_LE(footer["Less PHIC"], 0.0) << "a deduction";
        EXPECT_NEAR(footer["Less HMO"], groups.value("HMO"), 0.005);
        EXPECT_NEAR(footer["Less payments and credits"], groups.value("PY"), 0.005);
        EXPECT_NEAR(footer["Balance due"],
                    footer["Total charges"] + footer["Less PHIC"] + footer["Less HMO"] +
                        footer["Less payments and credits"],
                    0.005);
        checks += 5;
    }
    return checks;
}

// Checks the columns of a company's statement or aging: every column of the dated lines adds up to the
// total below them, and each line's amount is its charges less its credits (three columns) or its
// balance the sum of its ages (six). Returns the number of checks made.
int CheckColumns(const QString& text)
{
    static const QRegularExpression amounts(QStringLiteral("((?:\\s+\\(?-?[\\d,]+\\.\\d\\d\\)?){3,})\\s*$"));
    static const QRegularExpression dated(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
    QList<double> sums;
    int checks = 0;
    for (const QString& line : text.split('\n')) {
        const auto m = amounts.match(line);
        if (!m.hasMatch())
            continue;
        QList<double> values;
        for (const QString& a : m.captured(1).split(' ', Qt::SkipEmptyParts))
            values << Amount(a);
        if (line.trimmed().startsWith("Total")) {
            if (sums.isEmpty())
                sums.resize(values.size()); // no line: totals of nothing
            EXPECT_EQ(values.size(), sums.size()) << line.toStdString();
            for (int i = 0; i < std::min(values.size(), sums.size()); ++i)
                EXPECT_NEAR(values[i], sums[i], 0.005) << "column " << i << ": " << line.toStdString();
            ++checks;
        } else if (dated.match(line).hasMatch()) {
            sums.resize(values.size());
            for (int i = 0; i < values.size(); ++i)
                sums[i] += values[i];
            if (values.size() == 3)
                EXPECT_NEAR(values[2], values[0] - values[1], 0.005) << line.toStdString();
            if (values.size() == 6)
                EXPECT_NEAR(values[0], values[1] + values[2] + values[3] + values[4] + values[5], 0.005)
                    << line.toStdString();
        }
    }
    return checks;
}

} // namespace

// The demo hospital's statements: a split stay opened from the ledger shows its accounts, footers with
// their users, RUV computations and its consolidated visit. With AR_SCREENSHOT_DIR set, the window is
// saved as a picture there (run under a display to look at it).
class DemoStatementsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::SelectedIsDischarged = true;
        ModTOLV::ActivatePartitionV2 = 1;
        ledger::RegisterCommands();
        statements::RegisterCommands();
    }
};

TEST_F(DemoStatementsTest, ASplitStayOpensFromTheLedgerWithItsFootersAndRUVList)
{
    const QString stay = scalar("SELECT min(IDNum) FROM Patient_Data..tbPatient WHERE isMultiple = 1").toString();
    const QString hospNum =
        scalar("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'").toString();
    ASSERT_FALSE(stay.isEmpty());
    ModTOLV::SelectedAdmissionNumber = stay;
    bool shown = false;
    modals.On<frmStatementOfAccountOptions>([&](frmStatementOfAccountOptions& w) {
        shown = true;
        EXPECT_FALSE(w.PatientName.isEmpty());
        EXPECT_TRUE(w.Frame2->isVisibleTo(&w));
        EXPECT_EQ(w.cboAccount->count(), 2);
        EXPECT_FALSE(w.ChosenAccountNum.isEmpty());
        EXPECT_EQ(w.txtFooter[0]->text(), "PLEASE SETTLE YOUR ACCOUNT AT THE CASHIER.");
        EXPECT_FALSE(w.lblUser[0]->text().isEmpty());
        EXPECT_EQ(w.mshRUV->TextMatrix(1, 2), "APPENDECTOMY");
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            w.show();
            w.grab().save(folder + "/frmStatementOfAccountOptions.png");
        }
    });
    modals.On<frmPatientsLedger>([](frmPatientsLedger& ledger) { ledger.cmdOptions[0]->click(); });
    openers::FindCommand("frmPatientsLedger")(
        {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(1)});
    EXPECT_TRUE(shown);
}

// Where a line edit paints its text, in screen coordinates.
QRect TextOnScreen(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QSize text(box->fontMetrics().horizontalAdvance(box->text()), box->fontMetrics().height());
    const QRect inBox =
        QStyle::alignedRect(box->layoutDirection(), QStyle::visualAlignment(box->layoutDirection(), box->alignment()),
                            text, contents.adjusted(2, 0, -2, 0)); // the edit's own side margins
    return QRect(box->mapToGlobal(inBox.topLeft()), inBox.size());
}

// A clerk reads the stay's receivable total on the ledger while its statement window is open: the
// statement window stands centred over the ledger, as the display places a window opened from another,
// and leaves the total's figure in sight; closing it leaves the figure as it was.
TEST_F(DemoStatementsTest, TheLedgersTotalStaysInSightWhileTheStatementIsOpen)
{
    const QString inPatient = scalar("SELECT min(P.IDNum) FROM Patient_Data..tbPatient P WHERE ISNULL(isMultiple, 0) "
                                     "= 0 AND EXISTS (SELECT 1 FROM Billing..tbBillDailyBill L WHERE L.IDNum = "
                                     "P.IDNum)")
                                  .toString();
    const QString visit = scalar("SELECT min(IDNum) FROM Billing..tbBillOPDailyOut WHERE DrCr = 'D'").toString();
    const QString shared = scalar("SELECT min(IDNum) FROM Patient_Data..tbPatient WHERE isMultiple = 1").toString();
    for (short layout : {0, 1}) {
        ModTOLV::ActivatePartitionV2 = layout;
        for (const QString& stay : {inPatient, visit, shared}) {
            SCOPED_TRACE(QStringLiteral("ledger %1 stay %2").arg(layout).arg(stay).toStdString());
            const QString table = stay == visit ? "tbOutPatient" : "tbPatient";
            const QString hospNum =
                scalar("SELECT HospNum FROM Patient_Data.." + table + " WHERE IDNum = '" + stay + "'").toString();
            QString total, afterClosing;
            bool shown = false;
            const auto onLedger = [&](PatientsLedgerBase& ledger) {
                total = ledger.txtTotalReceivable->text();
                support::Click(ledger.cmdOptions[0]);
                afterClosing = ledger.txtTotalReceivable->text();
            };
            modals.On<frmStatementOfAccountOptions>([&](frmStatementOfAccountOptions& w) {
                shown = true;
                PatientsLedgerBase& ledger = ledger::LedgerWindow(ModTOLV::LedgerLayout(layout));
                support::ProcessEvents();
                QRect statement(QPoint(), w.frameGeometry().size());
                statement.moveCenter(ledger.frameGeometry().center());
                const QRect figure = TextOnScreen(ledger.txtTotalReceivable);
                const QRect box(ledger.txtTotalReceivable->mapToGlobal(QPoint()), ledger.txtTotalReceivable->size());
                EXPECT_EQ(ledger.txtTotalReceivable->text(), total);
                EXPECT_TRUE(box.contains(figure));
                EXPECT_FALSE(statement.intersects(figure))
                    << "the figure at x " << figure.left() << ".." << figure.right() << ", the statement from x "
                    << statement.left();
                const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
                if (!folder.isEmpty() && QGuiApplication::primaryScreen())
                    QGuiApplication::primaryScreen()->grabWindow(0).save(
                        QStringLiteral("%1/ledger%2_%3_statement.png").arg(folder).arg(layout).arg(stay));
            });
            modals.On<frmPatientsLedger>(onLedger);
            modals.On<frmPatientsLedgerV1>(onLedger);
            openers::FindCommand("frmPatientsLedger")(
                {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(layout)});
            EXPECT_TRUE(shown);
            EXPECT_NE(lang::CurrencyOrZero(total), lang::Currency()) << "a stay with a balance";
            EXPECT_EQ(afterClosing, total);
        }
    }
}

TEST_F(DemoStatementsTest, DemoHoldsAConsolidatedVisitAndOneWithPendingRequests)
{
    const QString visit =
        scalar("SELECT min(IDNum) FROM Patient_Data..tbOutPatient WHERE ISNULL(AdmNum, '') <> ''").toString();
    ASSERT_FALSE(visit.isEmpty());
    frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
    w.HospNum = scalar("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = '" + visit + "'").toString();
    w.AdmissionNumber = visit;
    w.Load();
    EXPECT_TRUE(w.Caption().startsWith("Statement of Accounts ( Consolidated With ADM # "))
        << w.Caption().toStdString();
    w.Unload();

    frmOPDPendingRequest& pending = frmOPDPendingRequest::Default();
    pending.IDNUM = scalar("SELECT max(IDNum) FROM Billing..tbBillPendingRequest").toString();
    pending.Load();
    EXPECT_EQ(pending.grdPendingCharges->GetText(1, 2), "LABORATORY");
    EXPECT_EQ(pending.grdPendingCharges->GetText(1, 3), "2");
    EXPECT_EQ(pending.grdPendingCharges->GetText(2, 2), "RADIOLOGY");
    pending.Unload();
}

// Every statement the demo hospital prints from the statement window, for a stay shared by two
// accounts, a stay of one account and an out-patient visit, adds up: each footer is the sum of the lines
// it stands under. The ledger of each layout (the demo's own switches: five partition accounts, the older ledger; then
// ten accounts) prints them in a test of its own, which a shard of the program runs beside the other.
class EveryStatementOfALedger : public DemoStatementsTest, public ::testing::WithParamInterface<short> {};

INSTANTIATE_TEST_SUITE_P(EachLedgerLayout, EveryStatementOfALedger, ::testing::Values(short(0), short(1)));

TEST_P(EveryStatementOfALedger, TheDemoPrintsAddsUp)
{
    ModTOLV::HospitalName = scalar("Select Company From Patient_Data..tbHospitalInfo").toString();
    ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
    QTemporaryDir out;
    const QString shared = scalar("SELECT min(IDNum) FROM Patient_Data..tbPatient WHERE isMultiple = 1").toString();
    // A stay of one account with a pharmacy charge and a payment.
    const QString single = scalar("SELECT min(P.IDNum) FROM Patient_Data..tbPatient P WHERE ISNULL(isMultiple, 0) = 0 "
                                  "AND EXISTS (SELECT 1 FROM Billing..tbBillDailyBill L WHERE L.IDNum = P.IDNum AND "
                                  "L.RevenueID = 'PH') AND EXISTS (SELECT 1 FROM Billing..tbBillDailyBill L WHERE "
                                  "L.IDNum = P.IDNum AND L.DrCr = 'C')")
                               .toString();
    const QString visit = scalar("SELECT min(IDNum) FROM Billing..tbBillOPDailyOut WHERE DrCr = 'D'").toString();
    ASSERT_FALSE(shared.isEmpty());
    ASSERT_FALSE(single.isEmpty());
    ASSERT_FALSE(visit.isEmpty());
    QSet<QString> layouts;
    {
        const short layout = GetParam();
        ModTOLV::ActivatePartitionV2 = layout;
        for (const QString& stay : {shared, single, visit}) {
            const bool inPatient = stay != visit;
            const QString hospNum = scalar(QStringLiteral("SELECT HospNum FROM Patient_Data..%1 WHERE IDNum = '%2'")
                                               .arg(inPatient ? "tbPatient" : "tbOutPatient", stay))
                                        .toString();
            const auto check = [&](const std::function<void()>& print, const QString& what) {
                report::ShowRecorder shows;
                print();
                if (shows.Records().isEmpty())
                    return;
                const report::ShowRecord& r = shows.Records()[0];
                SCOPED_TRACE(
                    QStringLiteral("ledger %1 stay %2 %3 %4").arg(layout).arg(stay, what, r.layoutPath).toStdString());
                const QString text = RenderedStatement(r, out.filePath("s.pdf"));
                layouts << r.layoutPath;
                const bool failedBefore = HasFailure();
                EXPECT_GT(CheckFooters(text), 0);
                // A company's statements of the shared stay leave the other account's share to it.
                if (stay == shared && QStringList{"10", "14", "15"}.contains(what))
                    EXPECT_TRUE(text.contains("Balance due from this account"));
                if (!failedBefore && HasFailure())
                    ADD_FAILURE() << text.toStdString();
            };
            ModTOLV::SelectedAdmissionNumber = stay;
            bool shown = false;
            modals.On<frmStatementOfAccountOptions>([&](frmStatementOfAccountOptions& w) {
                shown = true;
                // From the last option up, so that the other frame's choice never stands below the one clicked.
                for (int option = 20; option >= 0; --option)
                    if (w.optOptions[option]->isEnabled() && w.optOptions[option]->isVisibleTo(&w) && option != 17)
                        check([&] { w.optOptions[option]->click(); }, QString::number(option));
                w.mnuFormat1->trigger(); // the summaries in the tabular format
                for (int option : {7, 4, 1})
                    check([&] { w.optOptions[option]->click(); }, QString("tabular %1").arg(option));
                for (QAction* byDepartment :
                     {w.mnuORDate.data(), w.mnuWoCancellation.data(), w.mnuSOAByDeptPackage.data()})
                    check([&] { byDepartment->trigger(); }, byDepartment->text());
            });
            modals.On<frmPatientsLedger>([](frmPatientsLedger& ledger) { ledger.cmdOptions[0]->click(); });
            modals.On<frmPatientsLedgerV1>([](frmPatientsLedgerV1& ledger) { ledger.cmdOptions[0]->click(); });
            openers::FindCommand("frmPatientsLedger")(
                {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(layout)});
            EXPECT_TRUE(shown) << stay.toStdString();
        }
    }
    EXPECT_GE(layouts.size(), 28);
    // The loaders keep payments as credits, which the summaries print in brackets.
    EXPECT_GT(scalar("SELECT count(*) FROM Billing..tbTolvSOALines WHERE Section = 'PY'").toInt(), 0);
    EXPECT_LT(scalar("SELECT max(Amount) FROM Billing..tbTolvSOALines WHERE Section = 'PY'").toDouble(), 0);
}

// The statements of a company's account from the company statements window, on the demo's first
// company with stays: the overall statements of the three kinds and the aging by company.
TEST_F(DemoStatementsTest, CompanyStatementsOfTheDemoAddUp)
{
    ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
    ModTOLV::BillingComponent->UseConnection(connection_);
    ModTOLV::HospitalName = scalar("Select Company From Patient_Data..tbHospitalInfo").toString();
    ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
    ModTOLV::BusinessDate = "12/13/2026";
    const QString address =
        scalar("Select Housestreet From Build_File..tbCoCompany Where AccountNum = 'C0001'").toString();
    ASSERT_FALSE(address.isEmpty());
    QTemporaryDir out;
    for (const char* kind : {"I", "O", "A", "C"}) {
        SCOPED_TRACE(kind);
        report::ShowRecorder shows;
        modals.On<frmStatementOfAccounts>([&](frmStatementOfAccounts& w) {
            support::Type(w.txtAccount[0], "C0001");
            support::Press(w.txtAccount[0], Qt::Key_Tab);
            w.dtpBeginningDate->SetValue(QDate(2026, 1, 1));
            support::Click(w.optOptions[0]);
            w.Unload();
        });
        statements::OpenStatementOfAccounts(kind);
        ASSERT_EQ(shows.Records().size(), 1);
        const QString text = RenderedStatement(shows.Records()[0], out.filePath("company.pdf"));
        EXPECT_GT(CheckColumns(text), 0) << text.toStdString();
        EXPECT_TRUE(text.contains(address)) << "the company's address: " << text.toStdString();
    }
}

// Every statement the stay prints through the statement window opened from its ledger, the statements by department
// among them, moves by what a day of every kind of line adds to what the stay owes by the one definition of a line's
// meaning; the statement without cancellations by what its charges add, its credits left out. The statements of the
// confinement period, summaries and lists alike, end with the stay's billing day, before the day.
TEST_F(DemoStatementsTest, EveryStatementMovesAsTheDefinitionReadsADayOfEveryKindOfLine)
{
    ModTOLV::HospitalName = scalar("Select Company From Patient_Data..tbHospitalInfo").toString();
    ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
    const QString stay = "0000505", hospNum = "00001007";
    support::PinnedClock clock(QDate(2026, 12, 14));
    ASSERT_EQ(scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '" + stay + "'").toString(), "C0004");
    // Each statement's last figure: its balance.
    const auto balances = [&] {
        QMap<QString, lang::Currency> printed;
        modals.On<frmStatementOfAccountOptions>([&](frmStatementOfAccountOptions& w) {
            const auto check = [&](const std::function<void()>& print, const QString& what) {
                report::ShowRecorder shows;
                print();
                if (shows.Records().isEmpty())
                    return;
                const auto footers = support::PrintedNumbers(shows.Records()[0].report, report::LineKind::ReportFooter);
                printed[what + " " + shows.Records()[0].layoutPath.section('\\', -1)] =
                    footers.isEmpty() ? lang::Currency() : footers.last().last();
            };
            for (int option = 20; option >= 0; --option)
                if (w.optOptions[option]->isEnabled() && w.optOptions[option]->isVisibleTo(&w) && option != 17)
                    check([&] { w.optOptions[option]->click(); }, QString::number(option));
            modals.On<frmReportDateEntry>([](frmReportDateEntry& range) { range.cmdOptions[0]->click(); });
            for (QAction* byDepartment : {w.mnuORDate.data(), w.mnuWoCancellation.data(), w.mnuSOAByDeptPackage.data(),
                                          w.mnuSOAByDeptAll.data()})
                check([&] { byDepartment->trigger(); }, byDepartment->text());
        });
        modals.On<frmPatientsLedger>([](frmPatientsLedger& ledger) { ledger.cmdOptions[0]->click(); });
        ModTOLV::SelectedAdmissionNumber = stay;
        openers::FindCommand("frmPatientsLedger")(
            {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(1)});
        return printed;
    };
    const auto charges = [](const receivable::LineMeaning& m) { return m.owed == 1; };
    const QMap<QString, lang::Currency> before = balances();
    const lang::Currency owedBefore = support::OwedByDefinition(*connection_, stay);
    const lang::Currency chargesBefore = support::OwedByDefinition(*connection_, stay, charges);

    server_->SetClock(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    support::PostEveryKindOfLine(*connection_, stay, hospNum, "C0004");
    const lang::Currency day = support::OwedByDefinition(*connection_, stay) - owedBefore;
    EXPECT_EQ(day.ToString(), "-3900");
    const QMap<QString, lang::Currency> after = balances();
    ASSERT_EQ(after.keys(), before.keys());
    // The statements that list the stay's lines, whose last figure is its balance.
    const QStringList statements{"By OR Date SOA_CompleteDepartmental_ByORDate.rpt",
                                 "Executive Plan StatementOfAccountPatientsLedgerByDepartmentPackage.rpt",
                                 "All Dept SOA_CompleteDepartmental_Specific.rpt",
                                 "14 SOA_CompleteDepartmental_MultipleNew.rpt",
                                 "9 SOA_CompleteDepartmental.rpt",
                                 "8 SOA_CompleteByUser.rpt",
                                 "11 SOACompleteByDate.rpt",
                                 "12 SOA_CompleteChargeslip.rpt"};
    for (const QString& statement : statements) {
        SCOPED_TRACE(statement.toStdString());
        ASSERT_TRUE(after.contains(statement));
        EXPECT_EQ((after[statement] - before[statement]).ToString(), day.ToString());
    }
    // The stay was billed before the day: its confinement period's statements, by department, encoder and charge
    // slip, stay as they were.
    ASSERT_LT(scalar("SELECT BillingDate FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'").toDateTime(),
              QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    for (const QString& statement :
         {"2 SOA_ConfinementDepartmental.rpt", "3 SOA_ConfinementByUser.rpt", "13 SOA_ConfinementChargeslip.rpt"}) {
        SCOPED_TRACE(statement.toStdString());
        ASSERT_TRUE(after.contains(statement));
        EXPECT_EQ(after[statement], before[statement]);
    }
    const QString withoutCancellation = "Without Cancellation SOA_CompleteDepartmental_NOCREDIT.rpt";
    ASSERT_TRUE(after.contains(withoutCancellation));
    EXPECT_EQ((after[withoutCancellation] - before[withoutCancellation]).ToString(),
              (support::OwedByDefinition(*connection_, stay, charges) - chargesBefore).ToString());
}
