/*
 * Runs the program's start-up against an embedded demo database with scripted dialogs. It then
 * checks the SQL that was sent, the log-in rows, the ModTOLV globals and the main window. The
 * fixture opens the database and fixes the clock before each test, and a handler fills in the
 * log-in dialog while ModTOLV::Main is running. Globals and default windows outlive a call of
 * Main, so a test that starts the program twice must destroy the windows and reset the process
 * state in between. The last two tests check path rules for report folders and layouts and need no
 * database.
 */
#include "core/ModTOLV.h"
#include "core/frmMain.h"
#include "lookup/RegisterCommands.h"
#include "lookup/frmSearcher.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Connections.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/ProcessState.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/StatusBar.h"
#include "support/UiTest.h"
#include "support/db/LocalDemoServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A workstation starting the program on a fresh embedded demo database: the log-in dialog is
// answered by `answerLogin`, messages by `dialogs`.
class StartupTest : public support::UiTest, protected support::LocalDemoServer {
protected:
    void SetUp() override
    {
        // The demo database comes first because the log-in dialog connects to it. The fixed clock
        // gives the log-in row a known time text, 12/13/2026 8:05:10 AM.
        OpenLocalDemo();
        lang::SetNow(QDateTime(QDate(2026, 12, 13), QTime(8, 5, 10)));
        // The handler looks up answerLogin when the dialog appears, not here, so a test can
        // replace answerLogin after SetUp and still have its own version run.
        modals.On<components::frmLogin>([this](components::frmLogin& login) { answerLogin(login); });
        qputenv("AR_APP_PATH", "C:\\App");
    }

    void TearDown() override
    {
        // The windows are destroyed while the demo database is still open, and only then is it
        // closed.
        ui::DestroyDefaultInstances();
        CloseLocalDemo();
        qunsetenv("AR_APP_PATH");
    }

    // Static, so that the default answerLogin can call it without capturing the fixture. The click
    // handles the log-in before it returns, so a caller can read the dialog's message straight
    // afterwards.
    static void typeLogin(components::frmLogin& login, const QString& user, const QString& password)
    {
        login.txtServer->setText("(local)");
        login.txtUserName->setText(user);
        login.txtPassword->setText(password);
        login.cmdOK->click();
    }

    // Returns the first field of the first row as a number, so it also serves for reading a single
    // key such as a LogSequence.
    qlonglong count(const QString& sql) { return data_->Execute(sql).Fields(0).Value().toLongLong(); }
    qlonglong logRows() { return count("Select count(*) from Billing..tbBilling_UserLogin"); }

    // The statements start-up sent from the settings read on.
    QStringList startupStatements() const
    {
        // The log belongs to the connection the user logged in on, so this may be called only
        // after Main has created CurrentUser.
        const QStringList all = ModTOLV::CurrentUser->SQLConnection()->Log().Texts();
        // The match is on the whole statement text. Whatever was sent earlier, during the log-in
        // itself, is cut off. If the settings read is absent the result is empty, so a comparison
        // fails instead of passing on unrelated statements.
        const int from = all.indexOf("Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo");
        return from < 0 ? QStringList() : all.mid(from);
    }

    // What the user does in the log-in dialog. The default logs in successfully; tests assign
    // another function before calling Main to refuse, cancel or take pictures.
    std::function<void(components::frmLogin&)> answerLogin = [](components::frmLogin& login) {
        typeLogin(login, "ADMIN", "admin123");
    };
};

// Compares the whole start-up conversation text by text: settings read, one column check per
// switch, switch read, then the log-in row written inside a transaction. A changed space or a
// changed order in any of these statements fails the test.
TEST_F(StartupTest, SendsItsStatementsInOrderAndShowsTheMainWindow)
{
    const qlonglong rowsBefore = logRows();
    // Read before Main, because start-up inserts a row itself; afterwards the same query would
    // give a number one too high.
    const QVariant next = data_->Execute("Select Max(logsequence) + 1 from Billing..tbBilling_UserLogin").Fields(0);

    ModTOLV::Main();

    ASSERT_TRUE(ModTOLV::CurrentUser && ModTOLV::CurrentUser->Connected());
    const QString employee = ModTOLV::CurrentUser->employeecode();
    QStringList expected;
    expected << "Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo"
             << "USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = N'ActivateVatDoctor' AND "
                "OBJECT_ID = OBJECT_ID(N'Billing..TbhospitalInfo')) BEGIN ALTER TABLE BILLING..tbHospitalInfo ADD "
                "ActivateVatDoctor varchar(10) NULL END";
    // The first switch column is spelled out above to pin the exact wording of the statement; the
    // others are built by the same function the program offers, so only their order and presence
    // are checked here.
    for (const QString& column : ModTOLV::SwitchColumns.mid(1))
        expected << ModTOLV::SwitchColumnStatement(column);
    expected << "SELECT ISNULL(ActivateVatDoctor,0) AS ActivateVatDoctor, isnull(ActivateAutoVatPharmacy,0) as "
                "ActivateAutoVatPharmacy, isnull(ActivateDefaultSOAPHIC,0) as ActivateDefaultSOAPHIC, "
                "ISNULL(ActivateBIRPrintSequence,0) as ActivateBIRPrintSequence, ISNULL(ActivateSalaryDeduction,0) as "
                "ActivateSalaryDeduction, ISNULL(ActivateSplitConsolidation, 0) as ActivateSplitConsolidation, "
                "ISNULL(ActivateTOLVSplitPayrol,0) as ActivateTOLVSplitPayrol, ISNULL(ActivateRevenueMatch,0) as "
                "ActivateRevenueMatch, ISNULL(ActivatePartitionV2,0) as ActivatePartitionV2, "
                "ISNULL(ActivateTOLVBatchAllocationPP,0) as ActivateTOLVBatchAllocationPP, "
                "ISNULL(ActivateTOLVPNV2,0) as ActivateTOLVPNV2, ISNULL(ActivateSOABlockV2,0) as ActivateSOABlockV2,"
                "ISNULL(ActivatePHICPNF, 0) as ActivatePHICPNF, ISNULL(ActivateBillingPartitionFix,0) as "
                "ActivateBillingPartitionFix  FROM BILLING..TBHOSPITALINFO"
             << "BEGIN TRANSACTION"
             // A row a session of the user left open (a crash) takes no action of this one.
             << "Billing..SP_Billing_UserLogin_Update '" + employee + "'"
             << "Select Max(logsequence) + 1  as LogSequence from Billing..tbBilling_UserLogin WITH(NOLOCK)"
             << "Billing..SP_Billing_UserLogin '" + lang::ToText(next) + "','" + employee +
                    "', 'LogIn (TOLV):', '12/13/2026 8:05:10 AM', ''"
             << "COMMIT TRANSACTION";
    // What the main window sends once it is up is its own business.
    EXPECT_EQ(startupStatements().mid(0, expected.size()), expected);
    // Guards the index below. Entry 0 is the settings read, entry 1 the first switch column, and
    // entries 2 to 14 the other thirteen, so entry 14 must be the last switch.
    ASSERT_EQ(ModTOLV::SwitchColumns.size(), 14);
    EXPECT_TRUE(expected[14].contains("N'ActivateBillingPartitionFix'"));

    EXPECT_EQ(logRows(), rowsBefore + 1);
    EXPECT_EQ(ModTOLV::CurrentUser->SQLConnection()->CommandTimeout(), 120);
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, employee);
    EXPECT_EQ(ModTOLV::LoginLogText, "LogIn (TOLV):");
    EXPECT_EQ(ModTOLV::ClientCode, "DEMO");
    // Built from AR_APP_PATH, set in SetUp to C:\App, and the demo client code DEMO.
    EXPECT_EQ(ModTOLV::ReportsFolder, "C:\\App\\REPORTS_DEMO");
    EXPECT_NE(ModTOLV::PatientQuery, nullptr);
    EXPECT_NE(ModTOLV::AdmissionRecord, nullptr);
    // The code search shares the log-in's connection and does not open one of its own.
    EXPECT_EQ(ModTOLV::CodeSearch->Connection(), ModTOLV::CurrentUser->SQLConnection());
    EXPECT_EQ(ModTOLV::CodeSearch->CompanyName, ModTOLV::HospitalName);

    frmMain& main = frmMain::Default();
    ASSERT_TRUE(main.IsLoaded());
    EXPECT_EQ(main.Caption(), "TOLV");
    // The server name shown is the text typed into the dialog, here (local).
    EXPECT_EQ(main.sbStatusBar->Panels(1).Text(),
              "User: " + ModTOLV::CurrentUser->employeename() + "           SERVER NAME: (local)");
}

TEST_F(StartupTest, SwitchesAreOffWhenNewAndOnWithOne)
{
    // A billing settings table from before the switches: start-up adds all fourteen columns.
    data_->RunNative("DROP TABLE Billing.tbHospitalInfo");
    data_->RunNative("CREATE TABLE Billing.tbHospitalInfo (HospitalCode varchar(10))");
    // The row matters: with an empty table the switches would be off because nothing was read, not
    // because a newly added column is NULL and ISNULL turns it into 0.
    data_->RunNative("INSERT INTO Billing.tbHospitalInfo (HospitalCode) VALUES ('DEMO')");

    ModTOLV::Main();
    // Only the start of the type is compared, so whatever the database reports after varchar(10)
    // does not matter.
    for (const QString& column : ModTOLV::SwitchColumns)
        EXPECT_TRUE(data_->ColumnType("Billing", "tbHospitalInfo", column).startsWith("varchar(10)"))
            << column.toStdString();
    ASSERT_TRUE(frmMain::Default().IsLoaded());
    EXPECT_EQ(ModTOLV::ActivatePartitionV2, 0);
    EXPECT_EQ(ModTOLV::ActivateVatDoctor, 0);

    // The second start finds the columns it added and reads what the office set in them.
    data_->Execute("Update Billing..tbHospitalInfo Set ActivatePartitionV2 = '1', ActivateVatDoctor = '0'");
    ui::DestroyDefaultInstances(); // a new process: no exit question, no log-out
    // Puts the process-wide state back to its starting values, so the second Main reads the
    // switches afresh and cannot pass on values left from the first.
    process::ResetAll();
    ModTOLV::Main();
    // Three cases in one read: the text 1 turns a switch on, the text 0 leaves it off, and a
    // column still NULL counts as 0.
    EXPECT_EQ(ModTOLV::ActivatePartitionV2, 1);
    EXPECT_EQ(ModTOLV::ActivateVatDoctor, 0);
    EXPECT_EQ(ModTOLV::ActivateSOABlockV2, 0);
}

// A session that ended without its exit (a crash) left its log row open and nearly full: the user's next log-in
// closes it as it stands, and the actions of the new session go to the new session's row, never to the old one.
TEST_F(StartupTest, ALogRowACrashedSessionLeftOpenTakesNoActionOfTheNextLogIn)
{
    ModTOLV::Main();
    const QString employee = ModTOLV::CurrentEmployeeCode;
    // Finds the user's open row. It is run once per session: the first time it gives the crashed
    // session's row, and after the second log-in, which closes that one, the new session's row.
    const QString crashed = "Select LogSequence From Billing..tbBilling_UserLogin Where EmployeeID = '" + employee +
                            "' And LogOutDate Is Null";
    const qlonglong first = count(crashed);
    // The row now holds 13 + 7980 = 7993 characters. Adding the 13 of "Exit program;" would make
    // 8006, more than the 8000 a varchar(n) can hold, so an action sent to the old row could not
    // fit.
    data_->Execute("Update Billing..tbBilling_UserLogin Set Remarks = 'LogIn (TOLV):' + Replicate('x', 7980) Where "
                   "LogSequence = " +
                   QString::number(first));
    ui::DestroyDefaultInstances(); // the process ends without its exit
    process::ResetAll();

    lang::SetNow(QDateTime(QDate(2026, 12, 13), QTime(13, 0)));
    ModTOLV::Main();
    const QString open = "Select count(*) From Billing..tbBilling_UserLogin Where EmployeeID = '" + employee +
                         "' And LogOutDate Is Null";
    // Exactly one open row means that the second log-in closed the old one and opened its own. It
    // also makes the next lookup unambiguous.
    EXPECT_EQ(count(open), 1);
    const qlonglong second = count(crashed);
    EXPECT_NE(second, first);
    // Closing the main window ends the process, which would take the test run down with it. The
    // hook is shared by all windows, so the real one is kept and put back after the close.
    const std::function<void()> end = frmMain::EndProcess();
    frmMain::EndProcess() = [] {};
    // The answer has to be queued before close(), because the question is asked while close() is
    // running.
    dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
    frmMain::Default().close();
    frmMain::EndProcess() = end;

    // Looks the row up by its sequence and not by its open state, so it still works after the exit
    // has closed both rows.
    const auto remarksOf = [&](qlonglong sequence) {
        return data_
            ->Execute("Select Remarks From Billing..tbBilling_UserLogin Where LogSequence = " +
                      QString::number(sequence))
            .Fields(0)
            .Text();
    };
    // The old row is exactly as the crash left it, while the exit was added to the new one,
    // directly after its log-in text.
    EXPECT_EQ(remarksOf(first), "LogIn (TOLV):" + QString(7980, 'x'));
    EXPECT_EQ(remarksOf(second), "LogIn (TOLV):Exit program;");
    EXPECT_EQ(count(open), 0);
}

// Each case spoils one setting and expects a single message, no log-in row and no main window.
TEST_F(StartupTest, StopsWithTheErrorTextAndWritesNoLogRow)
{
    // A null message means the expected text is chosen by the case's name in the loop below.
    const struct {
        const char* name;
        const char* setUp;
        const char* message;
    } cases[] = {
        {"NULL company", "Update Patient_Data..tbHospitalInfo Set Company = NULL", "Invalid use of Null"},
        {"NULL HMO itemized flag", "Update Patient_Data..tbHospitalInfo Set isHMOItemized = NULL",
         "Invalid use of Null"},
        {"no settings row", "Delete From Patient_Data..tbHospitalInfo",
         "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current "
         "record."},
        {"empty switch", "Update Billing..tbHospitalInfo Set ActivateTOLVPNV2 = ''", nullptr},
        {"client code that is not a folder name", "Update Patient_Data..tbHospitalInfo Set ClientName = '..\\KRV'",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh demo database, so the damage done by one does not reach the
        // next. The first pass merely repeats the SetUp that the test framework has already run.
        TearDown();
        SetUp();
        data_->Execute(c.setUp);
        const qlonglong rowsBefore = logRows();
        if (c.message)
            dialogs.Expect(c.message).WithStyle(ui::vbOKOnly);
        else if (QString(c.name) == "empty switch")
            dialogs.Expect("Type mismatch").WithStyle(ui::vbOKOnly);
        else
            dialogs.Expect("The client code \"..\\KRV\" in the hospital settings may hold only letters and digits; "
                           "the report folder cannot be set.");

        ModTOLV::Main();

        // Verified inside the loop, so a message that did not appear is reported under its own
        // case.
        dialogs.Verify();
        EXPECT_EQ(logRows(), rowsBefore);
        EXPECT_FALSE(frmMain::Default().IsLoaded());
        // This holds for the empty switch too: a failure while reading the switches, after the
        // hospital settings were read, leaves no report folder set.
        EXPECT_TRUE(ModTOLV::ReportsFolder.isEmpty());
    }
}

TEST_F(StartupTest, OptionalSettingsReadAsEmptyAndTheLastSwitchRowWins)
{
    data_->Execute("Update Patient_Data..tbHospitalInfo Set NAROLLimit = NULL, isSOAColumnar = NULL, TinNo = NULL, "
                   "ClientName = NULL, IsAllowDiscountRange = NULL");
    // Values that differ from the expected ones are put in first, so the checks pass only if the
    // read overwrites them when the column is NULL.
    ModTOLV::HealthPlanLimit = 99;
    ModTOLV::IsSOAColumnar = ModTOLV::IsAllowDiscountRange = true;
    ModTOLV::ReadHospitalSettings(*data_);
    EXPECT_EQ(ModTOLV::HealthPlanLimit, lang::Currency());
    EXPECT_FALSE(ModTOLV::IsSOAColumnar);
    EXPECT_FALSE(ModTOLV::IsAllowDiscountRange);
    EXPECT_EQ(ModTOLV::HospitalTinNo, "");
    EXPECT_EQ(ModTOLV::ClientCode, "");
    // The server's clock at log-in, as the workstation writes a date and time.
    EXPECT_TRUE(QRegularExpression(R"(^\d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d{2}:\d{2} [AP]M)?$)")
                    .match(ModTOLV::BusinessDate)
                    .hasMatch())
        << ModTOLV::BusinessDate.toStdString();

    // The switch read names all fourteen columns, so they must exist before ReadSwitches is
    // called.
    ModTOLV::AddMissingSwitchColumns(*data_);
    data_->Execute("Delete From Billing..tbHospitalInfo");
    ModTOLV::ReadSwitches(*data_);
    EXPECT_EQ(ModTOLV::ActivatePartitionV2, 0); // no row: every switch stays off

    data_->Execute("Insert Into Billing..tbHospitalInfo (ActivatePartitionV2, ActivateRevenueMatch) Values ('1', '1')");
    data_->Execute(
        "Insert Into Billing..tbHospitalInfo (ActivatePartitionV2, ActivateRevenueMatch) Values ('0', NULL)");
    // The first row has both switches at 1, the second has 0 and NULL. Both end at 0, so a later
    // row replaces an earlier one completely, and a NULL in it counts as off, not as "keep the
    // previous value".
    ModTOLV::ReadSwitches(*data_);
    EXPECT_EQ(ModTOLV::ActivatePartitionV2, 0);
    EXPECT_EQ(ModTOLV::ActivateRevenueMatch, 0);
}

TEST_F(StartupTest, RefusedLogInEndsSilentlyWithoutLogRow)
{
    // Copied out of the dialog while it is open, to be checked once Main has returned.
    QString shownRefusal;
    QString passwordLeft;
    answerLogin = [&](components::frmLogin& login) {
        typeLogin(login, "ADMIN", "wrong");
        shownRefusal = login.lblMessage->text();
        passwordLeft = login.txtPassword->text();
        // The dialog stays open after a refusal, so a second attempt can follow in it, this time
        // with an unknown user and a valid password.
        typeLogin(login, "NOBODY", "admin123");
        EXPECT_EQ(login.lblMessage->text(), shownRefusal); // no hint which of the two was wrong
        login.cmdCancel->click();
    };
    const qlonglong rowsBefore = logRows();

    ModTOLV::Main();

    EXPECT_EQ(shownRefusal, components::clsCurrentUser::RefusalText());
    EXPECT_TRUE(passwordLeft.isEmpty());
    EXPECT_FALSE(ModTOLV::CurrentUser->Connected());
    EXPECT_EQ(logRows(), rowsBefore);
    EXPECT_FALSE(frmMain::Default().IsLoaded());
    // The refusal appears on the dialog's own label, and cancelling asks nothing, so no message
    // box is recorded.
    EXPECT_TRUE(dialogs.History().isEmpty());
}

// Max over an empty table is NULL, and NULL + 1 is still NULL, which goes into the statement as an
// empty text. The log-in row is written all the same.
TEST_F(StartupTest, EmptyLogTableSendsAnEmptySequence)
{
    data_->Execute("Delete From Billing..tbBilling_UserLogin");
    ModTOLV::Main();
    // The space and quote at the end of the filter text keep out the SP_Billing_UserLogin_Update
    // statement, which begins with the same name.
    const QStringList logIns = startupStatements().filter("Billing..SP_Billing_UserLogin '");
    ASSERT_EQ(logIns.size(), 1);
    EXPECT_TRUE(logIns.first().startsWith("Billing..SP_Billing_UserLogin '',"));
    EXPECT_EQ(logRows(), 1);
}

// With AR_SCREENSHOT_DIR set (run under a display), saves pictures of the log-in dialog and of the main
// window that start-up shows, for a person to look at.
TEST_F(StartupTest, PicturesOfTheLogInAndTheMainWindowWhenAsked)
{
    const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "AR_SCREENSHOT_DIR not set";
    answerLogin = [&](components::frmLogin& login) {
        login.txtUserName->setText("ADMIN");
        login.txtPassword->setText("admin123");
        // Lets pending layout and paint events run, so the picture shows the filled-in fields. The
        // click comes after the picture because it ends the dialog.
        QApplication::processEvents();
        login.grab().save(folder + "/login.png");
        login.cmdOK->click();
    };
    lookup::RegisterCommands(); // the main window shows the searcher, as the program starts
    ModTOLV::Main();
    frmMain& main = frmMain::Default();
    ASSERT_TRUE(main.IsLoaded());
    main.resize(1000, 650);
    // Handling one event can post others, such as repaints after the resize, so the queue is
    // worked through several times before the picture is taken.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(main.grab().save(folder + "/main.png"));
    ASSERT_TRUE(frmSearcher::Default().IsLoaded());
    {
        frmSearcher::Default().RunPatientSearch("%", "", "");
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(main.grab().save(folder + "/main-search.png"));
    }
}

TEST(ReportsFolderFor, JoinsFolderAndClientCodeOnlyForLettersAndDigits)
{
    EXPECT_EQ(ModTOLV::ReportsFolderFor("C:\\App", "KRV"), "C:\\App\\REPORTS_KRV");
    // An empty client code is accepted and leaves the bare prefix as the folder name.
    EXPECT_EQ(ModTOLV::ReportsFolderFor("C:\\App", ""), "C:\\App\\REPORTS_");
    // Each of these has a character other than a letter or digit: a dot, space, backslash, slash
    // or colon. Several would otherwise lead out of the application folder or form no valid folder
    // name.
    for (const char* bad : {"..", "K V", "KRV\\..", "A/B", "K:"})
        EXPECT_THROW(ModTOLV::ReportsFolderFor("C:\\App", bad), std::exception) << bad;
}

// A client's reports folder holds only the layouts it prints its own way: any other is the shipped one of the
// same name, whatever the client code (none, one without a folder, one with a folder of its own).
TEST(LayoutFile, AClientsOwnLayoutElseTheShippedOne)
{
    QTemporaryDir app;
    // Creates the parent folders and an empty file, since the lookup depends only on whether a
    // layout exists. The lambda returns nothing, as ASSERT_TRUE requires.
    const auto write = [&app](const QString& file) {
        QDir().mkpath(QFileInfo(app.filePath(file)).path());
        QFile layout(app.filePath(file));
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    };
    write("REPORTS_DEMO/statement.rpt");
    write("REPORTS_DEMO/aging.rpt");
    write("REPORTS_SAMC/aging.rpt");
    write("Other/statement.rpt");
    const QString root = app.path();
    // REPORTS_DEMO holds the shipped layouts. A client folder with only aging.rpt therefore gets
    // its own aging.rpt but the shipped statement.rpt. The answer keeps the kind of slash used in
    // the question, and only the folder name changes.
    const struct {
        QString asked;
        QString opened;
    } cases[] = {
        {root + "\\REPORTS_SAMC\\statement.rpt", root + "\\REPORTS_DEMO\\statement.rpt"},
        {root + "\\REPORTS_SAMC\\aging.rpt", root + "\\REPORTS_SAMC\\aging.rpt"},
        {root + "\\REPORTS_NOFOLDER\\aging.rpt", root + "\\REPORTS_DEMO\\aging.rpt"},
        {root + "\\REPORTS_\\statement.rpt", root + "\\REPORTS_DEMO\\statement.rpt"},
        {root + "/REPORTS_SAMC/statement.rpt", root + "/REPORTS_DEMO/statement.rpt"},
        // Missing everywhere: the failure names the client's own path.
        {root + "\\REPORTS_SAMC\\missing.rpt", root + "\\REPORTS_SAMC\\missing.rpt"},
        // Only a client's reports folder falls back.
        {root + "\\Mine\\statement.rpt", root + "\\Mine\\statement.rpt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModTOLV::LayoutFile(c.asked), c.opened) << c.asked.toStdString();
}

} // namespace
