// A folder that release ac73b0aa made of a November (tests/app/earliermonth/ac73b0aa-november, its README says how),
// opened by this build as a hospital that installed that release opens it: through the log-in dialog, on a fresh copy.
#include "StartedProgram.h"
#include "accounts/Commands.h"
#include "allocation/AllocationCommands.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmShowAllocation.h"
#include "arreports/ArReportsCommands.h"
#include "breakdown/BreakdownCommands.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/UserRights.h"
#include "core/frmMain.h"
#include "core/frmReportViewervbModal.h"
#include "discounts/DiscountCommands.h"
#include "doctors/DoctorsCommands.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "invoicing/InvoicingCommands.h"
#include "invoicing/frmInvoiceCancellation.h"
#include "invoicing/frmInvoicing.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/RegisterCommands.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmSearcher.h"
#include "notes/NotesCommands.h"
#include "partition/PartitionCommands.h"
#include "partition/frmTransferAccount.h"
#include "payroll/PayrollCommands.h"
#include "platform/components/Connections.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TabbedDialog.h"
#include "posting/PostingCommands.h"
#include "posting/frmInterest.h"
#include "posting/frmTransactionEntry.h"
#include "posting/frmUnpaidBill.h"
#include "rentals/RentalsCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "statements/StatementsCommands.h"
#include "support/PinnedClock.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "support/db/KeptFolders.h"
#include "support/db/PrintedReport.h"
#include <QLabel>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <iostream>
#include <memory>

namespace earlier_month_carried {

using lang::Currency;

// KeptFolder reads tests/data/releases/<name>: this folder lies beside the test.
const QString kNovember = QStringLiteral("../../app/earliermonth/ac73b0aa-november");

// The amounts a print holds, in their order: to the cent, whatever else of its layout changed.
QStringList amountsOf(const QString& text)
{
    // Thousands must be grouped by commas for an amount to be taken whole: "(1,234.50)" is found
    // as it stands, brackets included, while of "1250.00" the match is "250.00". Dates and counts
    // have no two decimals after a point and are passed over.
    static const QRegularExpression amount(QStringLiteral("-?\\(?\\d{1,3}(?:,\\d{3})*\\.\\d{2}\\)?"));
    QStringList found;
    // Matches come from left to right and repeated amounts are kept, so two prints compare equal
    // when the same amounts stand in the same order. A dropped, added or swapped figure shows.
    for (auto it = amount.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

// Gives each test its own kept folder and points the program at it, then offers the steps of a
// session: logIn() starts the program, run(), search() and openLedger() work in it, leave() ends
// it. Helpers that read the database or print need a log-in first, as they use the session's
// connection and the reports folder that logIn() sets.
class EarlierMonthCarried : public support::UiTest {
protected:
    // The folder is checked first: a fatal failure here makes GoogleTest skip the test's body,
    // while TearDown still runs. The paths must be set before ModTOLV::Main() is called, which the
    // tests do through logIn() or by themselves.
    void SetUp() override
    {
        folder_ = std::make_unique<support::KeptFolder>(kNovember);
        ASSERT_TRUE(folder_->IsValid()) << folder_->Error().toStdString();
        // Counted from the files before the program has opened them, so that whatever the first
        // opening does to a table shows as a difference.
        before_ = support::CountRowsOfFiles(folder_->DataFolder());
        // The interest test hands over a server of its own and gives it back on its last line. A
        // test that ends early does not reach that line, so the next one starts by clearing it
        // here.
        components::UseLocalServer(nullptr);
        settings::SetStoreFolder(folder_->StoreFolder());
        // The environment belongs to the whole process and takes bytes, hence the encoded path
        // here and the unset in TearDown.
        qputenv("AR_DATA_DIR", QFile::encodeName(folder_->DataFolder()));
        app_tests::RegisterEveryLibrary();
    }

    // The windows go first, while the folder and its settings are still in place. The copy itself
    // goes later, with the fixture's members.
    void TearDown() override
    {
        ui::DestroyDefaultInstances();
        qunsetenv("AR_DATA_DIR");
        settings::SetStoreFolder(QString());
    }

    // The log-in dialog as the user meets it: the last user's name shown, the user's own typed over it.
    void logIn(const QString& user, const QString& password)
    {
        // The handler is registered before Main() because the dialog is shown and answered inside
        // that call. It takes the name and password by value.
        modals.On<components::frmLogin>([this, user, password](components::frmLogin& login) {
            // Read before anything is typed, since the typing replaces the name the dialog came up
            // with.
            shownUser_ = login.txtUserName->text();
            login.txtUserName->selectAll();
            QTest::keyClicks(login.txtUserName, user);
            QTest::keyClicks(login.txtPassword, password);
            login.cmdOK->click();
        });
        ModTOLV::Main();
        // A fatal assertion leaves just this function, not the test that called it. The message
        // names the user, which tells the parameterized runs apart.
        ASSERT_TRUE(frmMain::Default().IsLoaded()) << user.toStdString() << " could not log in";
        // printed() builds a layout's path from this folder with a backslash. AR_SOURCE_DIR has to
        // be set in the environment of the test run.
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    }
    // The answer is prepared before the exit command, which asks its question while it runs. The
    // default windows are then destroyed, so that a later log-in in the same test does not meet
    // this session's windows.
    void leave()
    {
        dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
        run("mnuExit");
        ui::DestroyDefaultInstances();
    }
    // Triggering the item runs the command at once, so handlers for the windows it shows, and the
    // expected messages, must be registered before this is called.
    void run(const QString& command)
    {
        QAction* item = frmMain::Default().Item(command);
        ASSERT_TRUE(item) << command.toStdString();
        item->trigger();
    }
    // Takes the first column of the result, so a query given here should yield one value.
    QVariant scalar(const QString& sql) { return session::Connection().Execute(sql).Fields(0).Value(); }
    // A null variant converts to 0.0, so the Sum of no rows is compared as zero.
    static Currency money(const QVariant& value) { return Currency::FromDouble(value.toDouble()); }

    // The first letter of the number decides where to look: "P7100882" goes to the out-patients
    // and the search field at index 3, "7100881" to the in-patients and index 0.
    void search(const QString& text)
    {
        frmSearcher& s = frmSearcher::Default();
        const int filter = text.startsWith('P') ? lookup::OutPatientFilter : lookup::InPatientFilter;
        // setChecked() does not emit clicked(), so the click's handler is called by hand. The
        // search box is emptied first, so that the change of filter does not work with the former
        // test step's number.
        if (!s.optPatientType[filter]->isChecked()) {
            s.txtSearch->clear();
            s.optPatientType[filter]->setChecked(true);
            s.optPatientType_Click(filter);
        }
        s.cboSearch->setCurrentIndex(text.startsWith('P') ? 3 : 0);
        s.txtSearch->setFocus();
        // Select-all makes the new number replace the old one; without it a second search would
        // add its text to the first.
        QTest::keyClick(s.txtSearch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.txtSearch, text);
        QTest::keyClick(s.txtSearch, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The stay may open in either of two ledger windows, so the same action is registered for
    // both. It runs while search() is still busy, which is why callers may capture their locals by
    // reference.
    void openLedger(const QString& stay, const std::function<void(PatientsLedgerBase&)>& inLedger)
    {
        modals.On<frmPatientsLedger>([inLedger](frmPatientsLedger& w) { inLedger(w); });
        modals.On<frmPatientsLedgerV1>([inLedger](frmPatientsLedgerV1& w) { inLedger(w); });
        // The counts go on growing through a test, so the check is on the difference: one more
        // window over both kinds, whichever it was. No window, or two, fails.
        const int before = modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>();
        search(stay);
        EXPECT_EQ(modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>(), before + 1)
            << stay.toStdString();
    }
    // A print may need a statement run first to prepare its data; an empty one is skipped. The
    // text returned is what amountsOf() reads.
    QString printed(const support::KeptFolder::Print& print)
    {
        if (!print.before.isEmpty())
            session::Connection().Execute(print.before);
        return support::PrintedReportText(
            reportoutput::Prepare(ModTOLV::ReportsFolder + "\\" + print.layout, print.values));
    }

    std::unique_ptr<support::KeptFolder> folder_;
    // Rows by table, as SetUp counted them before the program touched the folder.
    QMap<QString, qint64> before_;
    // The name the log-in dialog showed by itself, stored by logIn(); empty as long as no dialog
    // has come up.
    QString shownUser_;
};

// --- every user logs in with his old password and keeps his rights ---

struct OldUser {
    // Also the suffix of the test's name, so it must be unique among the values and hold letters,
    // digits or underscores alone.
    const char* name;
    const char* password;
    const char* employee;
    QStringList held;   // empty: every right
    QStringList denied; // with `held` empty: every right but these
};

// Each user is a test of its own with a fresh fixture, so one user's log-in leaves nothing for the
// next.
class EveryOldUser : public EarlierMonthCarried, public ::testing::WithParamInterface<OldUser> {};

TEST_P(EveryOldUser, LogsInWithHisOldPasswordAndKeepsHisRights)
{
    const OldUser& user = GetParam();
    logIn(user.name, user.password);
    // Holds for CLERK and AUDITOR too: every run starts from the folder as it was kept, where
    // ADMIN was the last user, not from the previous run's log-in.
    EXPECT_EQ(shownUser_, "ADMIN") << "the last user of the workstation is shown";
    EXPECT_EQ(ModTOLV::CurrentUser->employeecode(), user.employee);
    // Rights are checked both ways, so one gained fails as surely as one lost.
    for (const QString& right : {"Verify",        "Reports",       "BuildFile",          "PartitionAccount",
                                 "UpdateAccount", "SOA",           "MasterFile",         "PatientLedger",
                                 "Allocation",    "Blocklist",     "ManualAR",           "CIFile",
                                 "RecomputeBill", "UpdateBill",    "AdjustBill",         "ResetPartation",
                                 "ExcludePhic",   "BadDebt",       "MedicareAdjustment", "OpenLateCharge",
                                 "UpdateFooter",  "ORCancellation"}) {
        // For CLERK the held list is empty, so "Reports" is expected and "Verify", being in the
        // denied list, is not. For AUDITOR the held list decides: "SOA" is expected, "Allocation"
        // is not. ADMIN has both lists empty and is expected to hold them all.
        const bool expected = user.held.isEmpty() ? !user.denied.contains(right) : user.held.contains(right);
        EXPECT_EQ(rights::Held(right), expected) << user.name << " " << right.toStdString();
    }
    EXPECT_EQ(ModTOLV::CurrentUser->CheckUserSettings(), QString(user.name) == "ADMIN");
    leave();
}

// A further user is one more row here, with a password and rights that the kept folder really
// holds. The last argument names the runs by user instead of by index.
INSTANTIATE_TEST_SUITE_P(
    November, EveryOldUser,
    ::testing::Values(OldUser{"ADMIN", "admin123", "00101", {}, {}},
                      OldUser{"CLERK",
                              "clerk123",
                              "00102",
                              {},
                              {"Verify", "BuildFile", "Blocklist", "BadDebt", "MedicareAdjustment", "ORCancellation",
                               "ResetPartation", "ExcludePhic"}},
                      OldUser{"AUDITOR", "Nov.Audit27", "00103", {"Reports", "SOA", "PatientLedger"}, {}}),
    [](const ::testing::TestParamInfo<OldUser>& info) { return std::string(info.param.name); });

// The administrator's session stays open while three separate user objects log in without the
// dialog. Each takes its department code from the session's user before LogIn().
TEST_F(EarlierMonthCarried, APasswordChangedInThatReleaseIsTheOnlyOneThatOpens)
{
    logIn("ADMIN", "admin123");
    components::clsCurrentUser other;
    other.SetPasswordDeptCode(ModTOLV::CurrentUser->PasswordDeptCode());
    QString reason;
    EXPECT_TRUE(other.LogIn("(local)", "AUDITOR", "Nov.Audit27", &reason)) << reason.toStdString();
    other.Disconnect();
    // The clerk's unchanged password opens as well, which shows that a further log-in beside the
    // open session works. The refusal below is then about the old password.
    components::clsCurrentUser again;
    again.SetPasswordDeptCode(ModTOLV::CurrentUser->PasswordDeptCode());
    EXPECT_TRUE(again.LogIn("(local)", "CLERK", "clerk123", &reason)) << reason.toStdString();
    again.Disconnect();
    components::clsCurrentUser refused;
    refused.SetPasswordDeptCode(ModTOLV::CurrentUser->PasswordDeptCode());
    EXPECT_FALSE(refused.LogIn("(local)", "AUDITOR", "audit2026", &reason)) << "the password before its change";
    EXPECT_FALSE(reason.isEmpty());
    leave();
}

// --- no row of any table is lost ---

TEST_F(EarlierMonthCarried, NoRowOfAnyTableIsLost)
{
    // An empty map would let the loop below pass without checking a table. The comparison after it
    // separates a bad copy from a loss made by the opening.
    ASSERT_FALSE(before_.isEmpty());
    EXPECT_EQ(before_, folder_->Rows()) << "the copy holds what the release left";
    logIn("ADMIN", "admin123");
    leave();
    // Counted after leave(), so the rows written at the log-out are included.
    const QMap<QString, qint64> after = support::CountRowsOfFiles(folder_->DataFolder());
    // Walks the tables that existed before, so a new table is no failure. The check for the key
    // matters for empty tables: value() returns 0 for a missing key, and the comparison of counts
    // alone would accept a vanished table that had no rows.
    for (auto it = before_.cbegin(); it != before_.cend(); ++it) {
        // The log-in and the log-out are recorded: the log tables grow; nothing else may change its count.
        EXPECT_TRUE(after.contains(it.key())) << it.key().toStdString() << " is gone";
        // The name is tested for "log" anywhere in the key and in either case. A table matched
        // this way may grow but not shrink.
        if (it.key().contains("Log", Qt::CaseInsensitive))
            EXPECT_GE(after.value(it.key()), it.value()) << it.key().toStdString();
        else
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// --- every kept print and ledger balance again, to the cent ---

TEST_F(EarlierMonthCarried, EveryKeptPrintIsPrintedAgainToTheCent)
{
    logIn("ADMIN", "admin123");
    const QList<support::KeptFolder::Print> prints = folder_->Prints();
    // The exact number guards against a kept print that is no longer listed, which the loop would
    // not notice. Adding a print to the folder means changing it.
    ASSERT_EQ(prints.size(), 11);
    for (const support::KeptFolder::Print& print : prints) {
        const QString now = printed(print);
        // Checked apart from the amounts, because a blank print gives an empty list and an empty
        // list equals another.
        EXPECT_FALSE(now.trimmed().isEmpty()) << print.name.toStdString();
        EXPECT_EQ(amountsOf(now), amountsOf(folder_->PrintedText(print.name)))
            << print.name.toStdString() << "\n--- now:\n"
            << now.toStdString() << "\n--- then:\n"
            << folder_->PrintedText(print.name).toStdString();
    }
    leave();
}

TEST_F(EarlierMonthCarried, EveryStaysLedgerBalanceIsAsTheReleaseLeftIt)
{
    logIn("ADMIN", "admin123");
    const QList<support::KeptFolder::Balance> kept = folder_->Balances();
    // Keeps the test from passing on a list that was read empty or cut short.
    ASSERT_GT(kept.size(), 50);
    for (const support::KeptFolder::Balance& b : kept) {
        // In SQL a comparison with = never matches Null, so a balance kept without an account
        // needs its own condition.
        const QString account = b.account.isEmpty() ? "L.AccountNum Is Null" : "L.AccountNum = '" + b.account + "'";
        EXPECT_EQ(money(scalar("Select Sum(L.Amount) From Billing..tbTolvLedger L Where L.IDNum = '" + b.stay +
                               "' And " + account)),
                  b.ledger)
            << b.stay.toStdString() << " " << b.account.toStdString();
        // This bill and the doctors' fees below are computed for the whole stay, not by account. A
        // stay with several accounts in the list is therefore checked against the same two figures
        // more than once.
        EXPECT_EQ(money(session::Connection()
                            .Execute("Billing..sp_TOLV_ComputeCompleteHospitalBill '" + b.stay + "'")
                            .Fields(0)
                            .Value()),
                  b.hospitalBill)
            << b.stay.toStdString();
        EXPECT_EQ(money(session::Connection()
                            .Execute("Billing..sp_TOLV_ComputeCompleteMedicalFee '" + b.stay + "'")
                            .Fields(0)
                            .Value()),
                  b.doctorsFees)
            << b.stay.toStdString();
    }
    // Keyed by stay, with the total as text: the window's box must show the same characters,
    // format included.
    const QMap<QString, QString> totals = folder_->LedgerTotals();
    ASSERT_EQ(totals.size(), 2);
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        openLedger(it.key(), [&](PatientsLedgerBase& w) {
            EXPECT_EQ(w.txtTotalBill->text(), it.value());
            w.Unload();
        });
    leave();
}

// --- a second opening changes nothing ---

TEST_F(EarlierMonthCarried, ASecondOpeningLeavesEveryFileAsItWas)
{
    logIn("ADMIN", "admin123");
    leave();
    // The first opening may change the files, if only by recording the log-in, so the state after
    // it is what the second is measured against.
    const QMap<QString, QByteArray> once = support::FileContents(folder_->DataFolder());
    // The program's own opening of the folder, as the log-in's connection makes it.
    localserver::LocalServer::OpenFolder(folder_->DataFolder(), localserver::Seed::None).reset();
    // The server opened above is released on its own line, before the files are read again.
    const QMap<QString, QByteArray> twice = support::FileContents(folder_->DataFolder());
    EXPECT_EQ(once.keys(), twice.keys());
    // The bytes are compared inside EXPECT_TRUE so that a failure prints the file's name and not
    // its contents. The keys compared above catch a file that appeared or vanished.
    for (auto it = once.cbegin(); it != once.cend(); ++it)
        EXPECT_TRUE(twice.value(it.key()) == it.value()) << it.key().toStdString() << " changed at a second opening";
}

// --- a clerk works in the carried folder ---

// The doctors' fees that release posted for November (document I261130CC) are paid by November's bank file.
TEST_F(EarlierMonthCarried, TheFeesThatReleasePostedArePaidByTheirBankFile)
{
    logIn("ADMIN", "admin123");
    // Stands in for the diskette drive: the setting maps drive A to this folder, so the message
    // speaks of A:\PAYROLL.dat while the file is looked for here. The folder is deleted when the
    // test ends.
    QTemporaryDir driveA;
    settings::SaveSetting("OvantaAR", "DISKETTE", "DriveA", driveA.path());
    QStringList details;
    // Takes the detail lines alone, leaving out rules and blank cells, so headings and totals
    // cannot make an empty bank file look filled.
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& viewer) {
        for (const report::Line& line : viewer.Report->Fill().body)
            if (line.kind == report::LineKind::Detail) {
                QStringList parts;
                for (const report::Cell& c : line.cells)
                    if (!c.style->rule && !c.text.trimmed().isEmpty())
                        parts << c.text.trimmed();
                details << parts.join(u'|');
            }
        viewer.Unload();
    });
    run("mnuATM");
    frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
    // The date boxes come in pairs of start and end: 0 and 1, 2 and 3, 4 and 5. All three pairs
    // are set, so the period is November whichever pair the chosen option reads.
    for (int i = 0; i <= 5; i += 2) {
        w.dtpReportDate[i]->SetValue(QDate(2026, 11, 1));
        w.dtpReportDate[i + 1]->SetValue(QDate(2026, 11, 30));
    }
    // Both messages come up during the clicks below, so they have to be expected first.
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to A:\\PAYROLL.dat");
    w.optInPatient->click();
    w.cmdView->click();
    w.cmdCancel->click();
    EXPECT_FALSE(details.isEmpty()) << "November's bank file pays no doctor";
    EXPECT_TRUE(QFile::exists(driveA.filePath("PAYROLL.dat")));
    leave();
}

// The interest that release charged on 7100881 for November (1.50, on 11/30) is not charged a second time in November.
// The server's clock and the workstation's stand on the evening of November 30: the folder is opened as the log-in
// opens it, on a server whose clock the test holds.
TEST_F(EarlierMonthCarried, NovembersInterestIsNotChargedAgain)
{
    const QDateTime evening(QDate(2026, 11, 30), QTime(17, 0));
    support::PinnedClock workstation(evening);
    // The clock is set before the server is handed over, and the server is handed over before
    // logIn(), so the session works on November 30 from its first statement.
    auto server = localserver::LocalServer::OpenFolder(folder_->DataFolder(), localserver::Seed::None);
    server->SetClock(evening);
    components::UseLocalServer(server);
    logIn("ADMIN", "admin123");
    const auto interestLines = [this] {
        return scalar("Select Count(*) From Billing..tbTolvLedger Where IDNum = '7100881' And RevenueID = 'IN'")
            .toInt();
    };
    // The starting point: one interest line on the stay. Without it, the same count at the end
    // would prove nothing.
    ASSERT_EQ(interestLines(), 1);
    modals.On<frmUnpaidBill>([](frmUnpaidBill& w) {
        w.txtRate->setText("3%");
        w.txtAccount[0]->setText("c7100");
        w.cmdFind->click();
        w.dtpStartDate->SetValue(QDate(2026, 11, 1));
        w.dtpEndDate->SetValue(QDate(2026, 11, 30));
        w.optOptions[0]->click();
    });
    // Two outcomes pass: the stay is not offered for interest at all, or it is offered, marked and
    // then refused by the message. In both the ledger must still hold one interest line.
    bool offered = false;
    modals.On<frmInterest>([&](frmInterest& w) {
        ctlGrid& grid = *w.grdCharges;
        // Row 0 is passed over; column 2 holds the stay and column 6 takes the "Y" that marks it
        // for charging.
        for (int row = 1; row < grid.Rows(); ++row)
            if (grid.GetText(row, 2) == "7100881") {
                offered = true;
                grid.SetText(row, 6, "Y");
            }
        if (offered) {
            // This build's own guard, as it tells of a stay it charged itself.
            dialogs.Expect("No interest was charged. Interest for November 2026 was charged already on stay 7100881: "
                           "it was not charged again.");
            w.fltAssess->click();
        }
        w.Unload();
    });
    run("mnuChargeInterest");
    EXPECT_EQ(interestLines(), 1);
    leave();
    components::UseLocalServer(nullptr);
}

// A clerk posts a charge on the personal visit, pays the company's stay off with the company's receipt, partitions
// the visit, and every reader tells the same balances.
TEST_F(EarlierMonthCarried, AClerksWorkInTheCarriedFolderIsReadAlikeEverywhere)
{
    logIn("CLERK", "clerk123");
    // A charge on the visit: one fecalysis (100.00), and a doctor's fee of 200.00.
    modals.On<frmTransactionEntry>([&](frmTransactionEntry& w) {
        // The list is fed to one entry box, with Return after each item. An empty string presses
        // Return on what the box already holds, "@clear" empties the box first, and other text
        // replaces its contents. So the fee goes in as "MD", "1001", a cleared box, "1", "200" and
        // two plain Returns.
        for (const QString& text :
             {"LB", "LB101", "CS9912", "1", "", "", "", "MD", "1001", "@clear", "1", "200", "", ""}) {
            if (text == "@clear") {
                w.txtRevenueEntry->selectAll();
                QTest::keyClick(w.txtRevenueEntry, Qt::Key_Backspace);
            } else if (!text.isEmpty()) {
                w.txtRevenueEntry->selectAll();
                QTest::keyClicks(w.txtRevenueEntry, text);
            }
            QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
        }
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions[0]->click();
    });
    openLedger("P7100882", [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    EXPECT_EQ(modals.Shown<frmTransactionEntry>(), 1);
    // The two new charges make 300.00 (100.00 and 200.00), so 300.00 stood on the visit before.
    EXPECT_EQ(money(scalar("Select Sum(Amount) From Billing..tbTolvLedger Where IDNum = 'P7100882'")),
              Currency::FromDouble(600));

    // The company's receipt pays what is left of its stay's hospital bill (51.50, the interest with it).
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        support::Activate(&picker);
        support::Type(picker.txtORNum, "LS8801");
        support::Click(picker.cmdFind[1]);
        // One receipt must match, or the stay could be paid from another. The check on the rows
        // below asks for at least one beyond the first.
        ASSERT_EQ(picker.lvwLookUp->Count(), 1);
        support::Click(picker.cmdFind[0]);
        ASSERT_GE(picker.lvwPatients->Rows(), 2);
        // Registered from inside the picker's handler because the payment window opens while the
        // picker is still up, at the click on its select button.
        modals.On<frmAllocationPayment>([this](frmAllocationPayment& w) {
            EXPECT_EQ(w.AdmissionNumber, "7100881");
            support::Focus(w.txtAmount[3]);
            support::Type(w.txtAmount[3], "51.50");
            // Expected between the typing and the Return, since it is the Return that brings up
            // the question.
            dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
            support::Press(w.txtAmount[3], Qt::Key_Return);
            dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdOptions[0]);
        });
        support::Click(picker.cmdSelect);
        picker.Unload();
    });
    run("mnuSubAllocationOfPayment");
    EXPECT_EQ(modals.Shown<frmAllocationPayment>(), 1);
    // The balance was 51.50 and the payment is 51.50, so the company's lines now add up to zero.
    EXPECT_EQ(
        money(scalar("Select Sum(Amount) From Billing..tbTolvLedger Where IDNum = '7100881' And AccountNum = 'C7100'")),
        Currency());

    // 150.00 of the visit's bill moved to the HMO (C0002).
    const auto partition = [this](TransferAccountBase& w) {
        // The two partition windows may number their boxes differently, so the first slot is asked
        // of the window and not written as a number.
        const int first = w.Spec().partitionSlots[0];
        // Turns to the tab page that holds the box before typing, as a box on a hidden page cannot
        // take the keyboard focus.
        const auto enter = [&w](QLineEdit* box, const QString& text) {
            for (int tab = 0; tab < w.SSTab1->Tabs(); ++tab)
                if (w.SSTab1->Page(tab)->isAncestorOf(box))
                    w.SSTab1->SetTab(tab);
            // Focus goes elsewhere first, so that the box really receives it even when it had it
            // already.
            support::Focus(w.cmdAccountCancel);
            support::Focus(box);
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
        };
        enter(w.txtAccount[first], "C0002");
        enter(w.txtHospital[first], "150");
        support::Focus(w.cmdAccountCancel);
        dialogs.Expect("Account successfully transferred... ");
        support::Click(w.cmdAccountOK);
    };
    modals.On<frmTransferAccount>(partition);
    modals.On<frmTransferAccountV3>(partition);
    openLedger("P7100882", [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    EXPECT_EQ(money(scalar(
                  "Select Sum(Amount) From Billing..tbTolvLedger Where IDNum = 'P7100882' And AccountNum = 'C0002'")),
              Currency::FromDouble(150));

    // The visit recomputed and transmitted to the HMO.
    dialogs.Expect("Patient's confinement bill has been recomputed");
    openLedger("P7100882", [](PatientsLedgerBase& w) { w.cmdOptions[10]->click(); });
    {
        report::ShowRecorder shows;
        modals.On<frmInvoicing>([&](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], "C0002");
            w.cmdSearchPatients->click();
            bool listed = false;
            // The row is made the current one before the button is clicked, and the stay is looked
            // up by its number because its place in the list is not fixed.
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == "P7100882") {
                    listed = true;
                    w.grdPatients->SetRow(row);
                    w.cmdOptions[0]->click();
                }
            EXPECT_TRUE(listed) << "the visit's share is offered to no transmittal of C0002";
            w.cmdSave->click();
            w.Unload();
        });
        run("mnuInvoicingNew");
    }
    // Max passes over Nulls, so a value here means that at least one of the HMO's lines carries a
    // transmittal number.
    EXPECT_FALSE(scalar("Select Max(InvoiceNum) From Billing..tbTolvLedger Where IDNum = 'P7100882' And AccountNum = "
                        "'C0002'")
                     .toString()
                     .isEmpty());

    // The out-patients' fees of December posted for disbursement.
    {
        run("mnuDetails");
        // Unlike the modal windows, this one is still open when run() returns, so it is driven
        // from here and not by a handler.
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
            w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 31));
        }
        w.optOutPatient->click();
        dialogs.Expect("Disbursement successfully posted!");
        w.cmdPost->click();
        w.cmdCancel->click();
    }

    // Every reader: the ledger, the ledger window, the computations and the aging.
    const Currency visitOwn = money(
        scalar("Select Sum(Amount) From Billing..tbTolvLedger Where IDNum = 'P7100882' And AccountNum = '00008812'"));
    // What is left under the visit's own account: 600.00 less the 150.00 moved to the HMO.
    EXPECT_EQ(visitOwn, Currency::FromDouble(450));
    openLedger("P7100882", [&](PatientsLedgerBase& w) {
        // The window tells the whole visit, 450.00 and 150.00 together, since a partition changes
        // who owes and not how much was charged.
        EXPECT_EQ(w.txtTotalBill->text(), "600.00");
        w.Unload();
    });
    // Hospital bill and doctors' fees are computed apart and must add up to the same 600.00.
    EXPECT_EQ(money(session::Connection()
                        .Execute("Billing..sp_TOLV_ComputeCompleteHospitalBill 'P7100882'")
                        .Fields(0)
                        .Value()) +
                  money(session::Connection()
                            .Execute("Billing..sp_TOLV_ComputeCompleteMedicalFee 'P7100882'")
                            .Fields(0)
                            .Value()),
              Currency::FromDouble(600));
    const QString address = scalar("Select Address1 From Patient_Data..tbHospitalInfo").toString();
    // Built on the spot, without a name or a preparing statement. The end date runs to the last
    // moment of December 31, so that day's lines are inside the period.
    const QString aging = printed(
        {"", "Aging_Ver2.rpt", {"01/01/2026", "12/31/2026 23:59:59.99", address, "", "", "0", "0", "1", "0", "0"}, ""});
    QString visitLine, stayLine;
    for (const QString& line : aging.split('\n')) {
        if (line.contains("P7100882") && line.contains("REYES"))
            visitLine += line + "\n";
        // The in-patient number is also the tail of an out-patient's number, so lines with the P
        // in front are left out.
        if (line.contains("7100881") && !line.contains("P7100881"))
            stayLine += line + "\n";
    }
    // 450.00 is the visit's own share; 250.00 is that share without the doctor's fee of 200.00.
    EXPECT_TRUE(visitLine.contains("450.00") || visitLine.contains("250.00")) << aging.toStdString();
    EXPECT_TRUE(aging.contains("150.00")) << "the HMO's share of the visit";
    EXPECT_TRUE(stayLine.isEmpty() || stayLine.contains("0.00")) << stayLine.toStdString();
    leave();
}

// The transmittal that release cancelled (00000001) stays cancelled: the cancellation window offers the company's
// live one alone, and cancelling that frees the stay for a new transmittal.
TEST_F(EarlierMonthCarried, ATransmittalThatReleaseCancelledStaysCancelled)
{
    logIn("ADMIN", "admin123");
    QStringList offered;
    modals.On<frmInvoiceCancellation>([&](frmInvoiceCancellation& w) {
        support::Focus(w.txtAccount[0]);
        QTest::keyClicks(w.txtAccount[0], "C7100");
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        // Rows without a number are skipped, so the list holds just the transmittals on offer and
        // can be compared as a whole.
        for (int row = 1; row < w.grdInvoices->Rows(); ++row)
            if (!w.grdInvoices->TextMatrix(row, 2).isEmpty())
                offered << w.grdInvoices->TextMatrix(row, 2);
        w.Unload();
    });
    run("mnuInvoiceCancellation");
    EXPECT_EQ(offered, QStringList{"00000002"});
    EXPECT_EQ(scalar("Select Max(InvoiceNum) From Billing..tbTolvLedger Where IDNum = '7100881'").toString(),
              "00000002");
    // The invoice's own print: the transmittal list of the company reads the live invoice alone.
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvTransmittal Where IDNum = '7100881'").toInt(), 1);
    leave();
}

// A folder of that release with one file that cannot be read is refused whole at the log-in, by a message naming the
// folder and the file, and no file of it is changed: no other database was carried on its own. A file is spoilt at
// its start (its header gone, as a broken disk leaves it) or in its middle (a page of its tables overwritten).
struct Spoilt {
    // A file name inside the data folder. The refusal must quote it, and spoiltName makes the
    // test's name from it.
    const char* file;
    // False overwrites the first 512 bytes, true a block of 4096 in the middle.
    bool middle;
};
class ASpoiltFile : public EarlierMonthCarried, public ::testing::WithParamInterface<Spoilt> {};

TEST_P(ASpoiltFile, IsRefusedWholeByName)
{
    const Spoilt spoilt = GetParam();
    {
        // ReadWrite keeps the file's contents and starts at its beginning, so the write replaces
        // bytes without changing the length. The file is closed at the end of this block, before
        // its bytes are read for comparison.
        QFile file(folder_->DataFolder() + "/" + spoilt.file);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Whole-number division brings the place down to a multiple of 4096: in a file of
        // 1,000,000 bytes the middle is 500,000, which gives 122 blocks and a start at 499,712.
        if (spoilt.middle)
            file.seek(file.size() / 2 / 4096 * 4096);
        file.write(QByteArray(spoilt.middle ? 4096 : 512, 'x'));
    }
    // Taken after the damage, so a difference later is the work of the opening.
    const QMap<QString, QByteArray> before = support::FileContents(folder_->DataFolder());
    QString told;
    modals.On<components::frmLogin>([this, &told](components::frmLogin& login) { // runs within its scope: Main
        login.txtUserName->selectAll();
        QTest::keyClicks(login.txtUserName, "ADMIN");
        QTest::keyClicks(login.txtPassword, "admin123");
        login.cmdOK->click();
        // Read between OK and Cancel: a refused log-in leaves the dialog up with its message, and
        // Cancel then closes it so that Main() can return.
        told = login.lblMessage->text();
        login.cmdCancel->click();
    });
    ModTOLV::Main();
    // Kept in a variable because leave() destroys the windows that it is read from.
    const bool loggedIn = frmMain::Default().IsLoaded();
    // The reason may stand in the dialog's label or in a message box, so both are searched.
    const QString messages = told + "\n" + dialogs.Messages().join('\n');
    if (loggedIn)
        leave();
    EXPECT_FALSE(loggedIn) << "the program opened a folder with a spoilt " << spoilt.file;
    EXPECT_TRUE(messages.contains(QDir::toNativeSeparators(folder_->DataFolder()))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(spoilt.file)) << messages.toStdString();
    const QMap<QString, QByteArray> after = support::FileContents(folder_->DataFolder());
    // The spoilt file is among those compared: the refusal must leave it unrepaired too.
    EXPECT_EQ(before.keys(), after.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString() << " changed by a refused opening";
}

// Test names may not hold a dot, so "Patient_Data.db" spoilt in the middle becomes
// "PatientDataMiddle". The ending keeps the two Password.db runs below apart.
const auto spoiltName = [](const ::testing::TestParamInfo<Spoilt>& info) {
    return QString(info.param.file).section('.', 0, 0).remove('_').toStdString() +
           (info.param.middle ? "Middle" : "Header");
};
INSTANTIATE_TEST_SUITE_P(November, ASpoiltFile,
                         ::testing::Values(Spoilt{"Billing.db", false}, Spoilt{"Password.db", false},
                                           Spoilt{"Patient_Data.db", false}, Spoilt{"Payroll.db", false},
                                           Spoilt{"Build_File.db", false}, Spoilt{"Station.db", false},
                                           Spoilt{"Password.db", true}),
                         spoiltName);
// A page overwritten in the middle of Billing.db (an index) or Patient_Data.db: every table still reads, but the file
// fails its check, and a read through the damaged page would fail later, in the clerk's work.
INSTANTIATE_TEST_SUITE_P(NovemberInTheMiddle, ASpoiltFile,
                         ::testing::Values(Spoilt{"Billing.db", true}, Spoilt{"Patient_Data.db", true}), spoiltName);

} // namespace earlier_month_carried
