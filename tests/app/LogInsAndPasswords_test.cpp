#include "StartedProgram.h"
#include "arreports/frmUnpaidBills_byPeriod.h"
#include "core/ModTOLV.h"
#include "core/UserRights.h"
#include "core/frmMain.h"
#include "core/frmUserSettings.h"
#include "platform/components/Connections.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/crypto/Password.h"
#include "platform/db/SqlText.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StatusBar.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>
#include <vector>

namespace login_review {

using localserver::LocalServer;

// One try at the log-in dialog: what was typed and what the dialog said after OK.
struct LogInTry {
    QString user;
    QString password;
    QString said;
    bool stillOpen = false;
};

// The program started on the demo hospital, the administrator logged in; each scenario starts it again as a user
// would (on the same data or on a data folder of its own), logging in through the dialog.
class LogInsReview : public app_tests::StartedProgram {
protected:
    // Types each try in turn into the one log-in dialog the start shows; Cancel when none was accepted. What each try
    // was told is kept in the tries returned, which the hook shares.
    std::shared_ptr<std::vector<LogInTry>> answerLogInWith(const std::vector<LogInTry>& given)
    {
        auto tries = std::make_shared<std::vector<LogInTry>>(given);
        modals.On<components::frmLogin>([tries](components::frmLogin& f) {
            for (LogInTry& t : *tries) {
                f.txtUserName->clear();
                QTest::keyClicks(f.txtUserName, t.user);
                f.txtPassword->clear();
                QTest::keyClicks(f.txtPassword, t.password);
                f.cmdOK->click();
                t.said = f.lblMessage ? f.lblMessage->text() : QString();
                t.stillOpen = f.isVisible();
                if (!t.stillOpen)
                    return;
                EXPECT_TRUE(f.txtPassword->text().isEmpty()) << t.user.toStdString();
            }
            f.cmdCancel->click();
        });
        return tries;
    }

    // Ends the running program (Yes to the exit question) and starts it again, `tries` typed at its log-in; false when
    // it did not start. A `folder` given is opened anew, as the next start of the program on the workstation opens it.
    bool restartWith(std::vector<LogInTry>& tries, const QString& folder = QString())
    {
        if (frmMain::Default().IsLoaded()) {
            dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
            EXPECT_TRUE(ui::UnloadAllForms());
        }
        ui::DestroyDefaultInstances();
        if (!folder.isEmpty() && !useFolder(folder))
            return false;
        const std::shared_ptr<std::vector<LogInTry>> told = answerLogInWith(tries);
        ModTOLV::Main();
        tries = *told;
        return frmMain::Default().IsLoaded();
    }

    bool restartAs(const QString& user, const QString& password, const QString& folder = QString())
    {
        std::vector<LogInTry> tries{{user, password}};
        return restartWith(tries, folder);
    }

    // Opens the data folder as the program's start does; false, with what the opening said in `folderRefusal_`, when
    // it cannot be opened.
    bool useFolder(const QString& folder)
    {
        data_.reset();
        folderRefusal_.clear();
        try {
            server_ = LocalServer::OpenFolder(folder);
        } catch (const std::exception& e) {
            folderRefusal_ = QString::fromUtf8(e.what());
            return false;
        }
        components::UseLocalServer(server_);
        data_ = server_->Connect("Billing");
        return true;
    }
    QString folderRefusal_;

    // A data folder of the program before the log-ins moved: the demo hospital, each user's log-in kept in columns
    // of the password module's table (Password..tbPasswordMaster) and no table of the program's own for them.
    // `before` changes that folder further, as the older program left it.
    static void makeOlderFolder(const QString& folder,
                                const std::function<void(localserver::LocalConnection&)>& before = {})
    {
        auto db = LocalServer::OpenFolder(folder, localserver::Seed::Demo)->Connect();
        for (const char* column :
             {"UserName varchar(20) COLLATE TSQL_CI", "Position varchar(60) COLLATE TSQL_CI",
              "PasswordHash varchar(200)", "DeptCode varchar(10) COLLATE TSQL_CI", "UserSettings bit"})
            db->RunNative(QStringLiteral("ALTER TABLE Password.tbPasswordMaster ADD COLUMN %1").arg(column));
        for (const char* column : {"UserName", "Position", "PasswordHash", "DeptCode", "UserSettings"})
            db->RunNative(QStringLiteral("UPDATE Password.tbPasswordMaster SET %1 = (SELECT U.%1 FROM "
                                         "Billing.tbTolvUser U WHERE U.EmployeeID = tbPasswordMaster.EmployeeID)")
                              .arg(column));
        db->RunNative("DROP TABLE Billing.tbTolvUser");
        if (before)
            before(*db);
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
    }

    QString text(const QString& sql) { return scalar(sql).toString(); }
    int logRowsOf(const QString& employee)
    {
        return scalar("Select count(*) From Billing..tbBilling_UserLogin Where EmployeeID = " + db::Quote(employee))
            .toInt();
    }

    // The rights window from File > User Settings: `inWindow` runs in it; false when it did not open.
    bool inUserSettings(const std::function<void(frmUserSettings&)>& inWindow)
    {
        const int before = modals.Shown<frmUserSettings>();
        modals.On<frmUserSettings>([inWindow](frmUserSettings& w) {
            inWindow(w);
            w.Unload();
        });
        support::Trigger(frmMain::Default().Item("mnuUserSettings"));
        return modals.Shown<frmUserSettings>() == before + 1;
    }

    static void find(frmUserSettings& w, const QString& text)
    {
        w.txtFileValue[0]->setText(text);
        support::Press(w.txtFileValue[0], Qt::Key_Return);
    }
};

// The clerk's log-in as the password module keeps it: whatever goes wrong, the dialog says the same words, names no
// value typed, stays open for another try with the password emptied, and writes no log row; after three refusals the
// right password still logs the clerk in, typed in other case and with blanks around it.
TEST_F(LogInsReview, EveryRefusalSaysTheSameAndTheRightPasswordAfterThreeWrongTriesStillLogsIn)
{
    const QString clerkHash = text("Select PasswordHash From Billing..tbTolvUser Where EmployeeID = '00102'");
    // An employee the password module no longer has, with a log-in of his own left behind.
    data_->Execute("Insert Into Billing..tbTolvUser (EmployeeID, UserName, Position, PasswordHash, DeptCode, "
                   "UserSettings) Values ('00777', 'GONE', 'Clerk', " +
                   db::Quote(clerkHash) + ", '7', 1)");
    // An employee of the password module whose log-in is not made yet: a user name, no password.
    data_->Execute("Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) Values "
                   "('00123', 'DELA CRUZ', 'JUAN', 'LOPEZ')");
    data_->Execute("Insert Into Billing..tbTolvUser (EmployeeID, UserName, DeptCode) Values ('00123', 'JDC', '7')");
    // A cashier: a log-in of another department.
    data_->Execute("Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName) Values "
                   "('00300', 'CRUZ', 'PEDRO')");
    data_->Execute("Insert Into Billing..tbTolvUser (EmployeeID, UserName, PasswordHash, DeptCode) Values ('00300', "
                   "'PCRUZ', " +
                   db::Quote(clerkHash) + ", '47')");

    const int clerkRows = logRowsOf("00102");
    std::vector<LogInTry> tries{{"CLERK", "wrong-one"}, {"CLERK", "CLERK123"}, {"CLERK", ""},
                                {"NOBODY", "clerk123"}, {"GONE", "clerk123"},  {"JDC", ""},
                                {"JDC", "x"},           {"PCRUZ", "clerk123"}, {"  clerk ", "clerk123"}};
    ASSERT_TRUE(restartWith(tries));
    for (size_t i = 0; i + 1 < tries.size(); ++i) {
        const LogInTry& t = tries[i];
        EXPECT_TRUE(t.stillOpen) << t.user.toStdString() << " / " << t.password.toStdString();
        EXPECT_EQ(t.said, components::clsCurrentUser::RefusalText()) << t.user.toStdString();
        EXPECT_FALSE(t.said.contains(clerkHash));
    }
    EXPECT_FALSE(tries.back().stillOpen);
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, "00102");
    EXPECT_EQ(ModTOLV::CurrentUser->employeename(), "LORNA DIZON MANALASTAS");
    EXPECT_EQ(ModTOLV::CurrentUser->Position(), "Billing Clerk");
    EXPECT_TRUE(frmMain::Default().sbStatusBar->Panels(1).Text().contains("MANALASTAS"));
    EXPECT_EQ(logRowsOf("00102"), clerkRows + 1);
    for (const char* refused : {"00777", "00123", "00300"})
        EXPECT_EQ(logRowsOf(refused), 0) << refused;
}

// What the password module changes in a user's log-in (a new password, the settings right, the position, the
// department) holds from that user's next log-in: the old password is refused, the rights window opens for the
// right granted and stays shut once it is withdrawn, and a user moved out of the department no longer logs in.
TEST_F(LogInsReview, ALogInsNewPasswordRightPositionAndDepartmentHoldFromTheNextLogIn)
{
    ASSERT_TRUE(restartAs("CLERK", "clerk123"));
    dialogs.Expect("You are not authorized to edit USER SETTINGS.").WithStyle(ui::vbInformation).WithTitle("Message");
    EXPECT_FALSE(inUserSettings([](frmUserSettings&) {}));
    dialogs.Verify();

    data_->Execute("Update Billing..tbTolvUser Set PasswordHash = " + db::Quote(crypto::HashPassword("Fresh#2026")) +
                   ", UserSettings = 1, Position = 'Senior Billing Clerk' Where EmployeeID = '00102'");
    std::vector<LogInTry> tries{{"CLERK", "clerk123"}, {"CLERK", "Fresh#2026"}};
    ASSERT_TRUE(restartWith(tries));
    EXPECT_TRUE(tries[0].stillOpen);
    EXPECT_EQ(ModTOLV::CurrentUser->Position(), "Senior Billing Clerk");
    EXPECT_TRUE(inUserSettings([](frmUserSettings& w) { EXPECT_TRUE(w.IsLoaded()); }));

    data_->Execute("Update Billing..tbTolvUser Set UserSettings = 0 Where EmployeeID = '00102'");
    ASSERT_TRUE(restartAs("CLERK", "Fresh#2026"));
    dialogs.Expect("You are not authorized to edit USER SETTINGS.").WithStyle(ui::vbInformation).WithTitle("Message");
    EXPECT_FALSE(inUserSettings([](frmUserSettings&) {}));
    dialogs.Verify();

    data_->Execute("Update Billing..tbTolvUser Set DeptCode = '2' Where EmployeeID = '00102'");
    std::vector<LogInTry> moved{{"CLERK", "Fresh#2026"}};
    EXPECT_FALSE(restartWith(moved));
    EXPECT_EQ(moved[0].said, components::clsCurrentUser::RefusalText());
}

// A data folder written before the log-ins moved, opened by this program: the administrator and the clerk log in
// with their old passwords and rights, again after the program is started anew, the rights window lists them by name,
// and no log-in is doubled nor a hash left in the password module's table or the log rows.
TEST_F(LogInsReview, AnOlderFoldersUsersLogInAsBeforeAndAgainAfterARestart)
{
    QTemporaryDir folder;
    makeOlderFolder(folder.path());

    ASSERT_TRUE(restartAs("ADMIN", "admin123", folder.path()));
    const int adminRows = logRowsOf("00101"), clerkRows = logRowsOf("00102");
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, "00101");
    EXPECT_TRUE(ModTOLV::CurrentUser->CheckUserSettings());
    EXPECT_EQ(ModTOLV::CurrentUser->Position(), "Credit and Collection Head");
    EXPECT_EQ(ModTOLV::CurrentUser->employeename(), "SYSTEM ADMINISTRATOR");
    // The department's list in the rights window holds the users carried over, with their names.
    ASSERT_TRUE(inUserSettings([](frmUserSettings& w) {
        find(w, "mana");
        EXPECT_EQ(w.txtFileValue[0]->text(), "00102");
        EXPECT_EQ(w.txtFileValue[1]->text(), "MANALASTAS, LORNA DIZON");
    }));

    ASSERT_TRUE(restartAs("clerk", "clerk123"));
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, "00102");
    EXPECT_FALSE(ModTOLV::CurrentUser->CheckUserSettings());
    EXPECT_EQ(ModTOLV::CurrentUser->Position(), "Billing Clerk");

    // The program started anew on the same folder.
    ASSERT_TRUE(restartAs("ADMIN", "admin123", folder.path()));
    ASSERT_TRUE(restartAs("CLERK", "clerk123", folder.path()));
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvUser").toInt(), 2);
    EXPECT_EQ(logRowsOf("00101"), adminRows + 1);
    EXPECT_EQ(logRowsOf("00102"), clerkRows + 2);
    // The password module keeps its employees, their names and nothing of a hash.
    EXPECT_EQ(scalar("Select count(*) From Password..tbPasswordMaster").toInt(), 2);
    for (const QString& hash : {text("Select PasswordHash From Billing..tbTolvUser Where EmployeeID = '00101'"),
                                text("Select PasswordHash From Billing..tbTolvUser Where EmployeeID = '00102'")}) {
        ASSERT_FALSE(hash.isEmpty());
        const auto rows = data_->RunNative("SELECT * FROM Password.tbPasswordMaster").results.value(0).rows;
        for (const auto& row : rows)
            for (const QVariant& value : row)
                EXPECT_NE(value.toString(), hash);
        // Nor do the log rows of the log-ins.
        EXPECT_EQ(scalar("Select count(*) From Billing..tbBilling_UserLogin Where Remarks Like " +
                         db::Quote("%" + hash.section(':', -1) + "%"))
                      .toInt(),
                  0);
    }
}

// In the older folder the password module's table also held the department of an employee whose log-in was not
// made yet: the rights window still finds him in the department, by surname, with his name, so that his rights can
// be set before his first log-in.
TEST_F(LogInsReview, AnOlderFoldersEmployeeWithoutALogInYetStaysInHisDepartmentsUserList)
{
    QTemporaryDir folder;
    makeOlderFolder(folder.path(), [](localserver::LocalConnection& db) {
        db.RunNative("INSERT INTO Password.tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName, DeptCode) "
                     "VALUES ('00123', 'DELA CRUZ', 'JUAN', 'LOPEZ', '7')");
    });
    ASSERT_TRUE(restartAs("ADMIN", "admin123", folder.path()));
    ASSERT_TRUE(inUserSettings([&](frmUserSettings& w) {
        find(w, "DELA");
        EXPECT_EQ(w.txtFileValue[0]->text(), "00123");
        EXPECT_EQ(w.txtFileValue[1]->text(), "DELA CRUZ, JUAN LOPEZ");
    }));
}

// Workstations started at one moment on an older data folder: each opens it and the administrator logs in on each
// with his old password, none finding the users' table still empty while another moves the log-ins; they move once.
TEST_F(LogInsReview, WorkstationsOpeningAnOlderFolderAtOnceAllLogTheAdministratorIn)
{
    QTemporaryDir folder;
    makeOlderFolder(folder.path());
    constexpr int workstations = 4;
    std::vector<QString> loggedIn(workstations);
    std::vector<std::thread> threads;
    for (int w = 0; w < workstations; ++w)
        threads.emplace_back([&, w] {
            try {
                std::shared_ptr<db::Connection> connection(
                    LocalServer::OpenFolder(folder.path())->Connect("Billing").release());
                components::clsCurrentUser user;
                user.SetPasswordDeptCode("7");
                QString reason;
                loggedIn[size_t(w)] = user.LogInOn(connection, "ADMIN", "admin123", &reason) ? "ADMIN" : reason;
            } catch (const std::exception& e) {
                loggedIn[size_t(w)] = QStringLiteral("refused: ") + e.what();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const QString& who : loggedIn)
        EXPECT_EQ(who, "ADMIN");
    ASSERT_TRUE(restartAs("ADMIN", "admin123", folder.path()));
    ASSERT_TRUE(restartAs("CLERK", "clerk123"));
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvUser").toInt(), 2);
}

// Two administrators set the clerk's rights at once on two workstations: each ticks one more right on the clerk's row
// as it was when found and saves. The right the other saved in between is not taken away by a save that did not touch
// it.
TEST_F(LogInsReview, TwoWorkstationsSettingOneUsersRightsAtOnceKeepEachOnesChange)
{
    ASSERT_TRUE(restartAs("ADMIN", "admin123"));
    data_->Execute("Update Billing..tbFinancialUserSettings Set BadDebt = 0, MedicareAdjustment = 0 Where UserID = "
                   "'00102' And FormType = '3'");
    std::shared_ptr<db::Connection> second(server_->Connect("Billing").release());
    const components::UserIdentity admin{
        "00101", "SYSTEM ADMINISTRATOR", "Credit and Collection Head", "(local)", "ADMIN", true};
    ASSERT_TRUE(inUserSettings([&](frmUserSettings& here) {
        find(here, "00102");
        ASSERT_EQ(here.txtFileValue[1]->text(), "MANALASTAS, LORNA DIZON");
        support::AsClerk(second, admin, [&] {
            frmUserSettings there;
            there.Show(ui::Modeless);
            find(there, "00102");
            there.chkCashier[46]->click(); // Bad Debt
            dialogs.Expect("TOLV Settings has been successfully saved.");
            there.optOptions[4]->click();
            there.Unload();
        });
        here.chkCashier[45]->click(); // Medicare Adjustment
        dialogs.Expect("TOLV Settings has been successfully saved.");
        here.optOptions[4]->click();
    }));
    dialogs.Verify();
    EXPECT_EQ(scalar("Select MedicareAdjustment From Billing..tbFinancialUserSettings Where UserID = '00102' And "
                     "FormType = '3'")
                  .toInt(),
              1);
    EXPECT_EQ(scalar("Select BadDebt From Billing..tbFinancialUserSettings Where UserID = '00102' And FormType = '3'")
                  .toInt(),
              1);
}

// On an older data folder the name printed as the preparer of a report is the clerk's who printed it, as the password
// module keeps it, and the print carries nothing of her log-in's hash.
TEST_F(LogInsReview, AReportPreparedOnAnOlderFolderNamesTheClerkWhoPrintedIt)
{
    QTemporaryDir folder;
    makeOlderFolder(folder.path());
    ASSERT_TRUE(restartAs("clerk", "clerk123", folder.path()));
    report::ShowRecorder shows;
    modals.On<frmUnpaidBills_byPeriod>([](frmUnpaidBills_byPeriod& w) {
        w.dtpEndingDate->SetValue(QDate(2026, 9, 1));
        QTest::keyClicks(w.txtAccount[0], "C0002");
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        support::Click(w.optOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    });
    openers::FindCommand("mnuUnpaidBillsbyPeriod")();
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].parameters.value(5), "LORNA DIZON MANALASTAS");
    const QString printed = support::PrintedReportText(shows.Records()[0].report);
    EXPECT_TRUE(printed.contains("LORNA DIZON MANALASTAS")) << printed.toStdString();
    const QString hash = text("Select PasswordHash From Billing..tbTolvUser Where EmployeeID = '00102'");
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_FALSE(printed.contains(hash.section(':', -1)));
}

// A user the password module has just made, with no rights yet: the administrator finds her by surname, ticks two
// rights and cancels, which stores nothing; ticked again and saved, she logs in with exactly those rights.
TEST_F(LogInsReview, ANewUsersRightsSavedInTheRightsWindowAreHersAtHerFirstLogInAndACancelStoresNothing)
{
    data_->Execute("Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) Values "
                   "('00150', 'REYES', 'MARIA', 'SANTOS')");
    data_->Execute("Insert Into Billing..tbTolvUser (EmployeeID, UserName, Position, PasswordHash, DeptCode, "
                   "UserSettings) Values ('00150', 'MREYES', 'Collector', " +
                   db::Quote(crypto::HashPassword("Maria#150")) + ", '7', 0)");
    const auto rightsRows = [this] {
        return scalar("Select count(*) From Billing..tbFinancialUserSettings Where UserID = '00150'").toInt();
    };
    ASSERT_TRUE(inUserSettings([&](frmUserSettings& w) {
        find(w, "reyes");
        ASSERT_EQ(w.txtFileValue[0]->text(), "00150");
        EXPECT_EQ(w.txtFileValue[1]->text(), "REYES, MARIA SANTOS");
        for (int box = 27; box <= 47; ++box)
            EXPECT_FALSE(w.chkCashier[box]->isChecked()) << box;
        w.chkCashier[27]->click(); // Reports
        w.chkCashier[29]->click(); // Patient Ledger
        support::Click(w.optOptions[5]);
    }));
    EXPECT_EQ(rightsRows(), 0);
    ASSERT_TRUE(inUserSettings([&](frmUserSettings& w) {
        find(w, "00150");
        EXPECT_FALSE(w.chkCashier[27]->isChecked());
        EXPECT_FALSE(w.chkCashier[29]->isChecked());
        w.chkCashier[27]->click();
        w.chkCashier[29]->click();
        dialogs.Expect("TOLV Settings has been successfully saved.").WithStyle(ui::vbInformation);
        support::Click(w.optOptions[4]);
    }));
    dialogs.Verify();
    EXPECT_EQ(rightsRows(), 1);

    ASSERT_TRUE(restartAs(" mreyes", "Maria#150"));
    EXPECT_EQ(ModTOLV::CurrentEmployeeCode, "00150");
    EXPECT_EQ(ModTOLV::CurrentUser->employeename(), "MARIA SANTOS REYES");
    EXPECT_EQ(ModTOLV::CurrentUser->Position(), "Collector");
    EXPECT_FALSE(ModTOLV::CurrentUser->CheckUserSettings());
    for (const rights::Right& right : rights::Table()) {
        const bool held = QString(right.column) == "Reports" || QString(right.column) == "PatientLedger";
        EXPECT_EQ(rights::Held(right.column), held) << right.column;
    }
}

// An older folder whose password module's table has an index on the log-ins' user names (as a table looked up by
// them may): the administrator logs in at the first start on it and at the next.
TEST_F(LogInsReview, AnOlderFolderWithAnIndexOnItsUserNamesStillLetsTheAdministratorLogIn)
{
    QTemporaryDir folder;
    makeOlderFolder(folder.path(), [](localserver::LocalConnection& db) {
        db.RunNative("CREATE INDEX Password.ixPasswordMasterUserName ON tbPasswordMaster (UserName)");
    });
    std::vector<LogInTry> first{{"ADMIN", "admin123"}};
    EXPECT_TRUE(restartWith(first, folder.path())) << folderRefusal_.toStdString();
    std::vector<LogInTry> next{{"ADMIN", "admin123"}};
    EXPECT_TRUE(restartWith(next, folder.path()))
        << folderRefusal_.toStdString() << " / " << next[0].said.toStdString();
}

} // namespace login_review

namespace login_review {

// A folder of this release whose password file was damaged after it was made (its pages of the employees overwritten,
// as a broken disk leaves them, its header whole): the log-in is refused by a message naming the file and what to do,
// never the words of a wrong password, which would send the clerk to try again and the administrator to reset
// passwords a damaged file cannot keep.
TEST_F(LogInsReview, ADamagedPasswordFileIsToldByNameNotAsAWrongPassword)
{
    QTemporaryDir folder;
    LocalServer::OpenFolder(folder.path(), localserver::Seed::Demo).reset();
    {
        QFile file(folder.path() + "/Password.db");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 4096);
        file.seek(4096);
        file.write(QByteArray(file.size() - 4096, '\0'));
    }
    std::vector<LogInTry> tries{{"ADMIN", "admin123"}};
    EXPECT_FALSE(restartWith(tries, folder.path()));
    const QString told = folderRefusal_ + tries[0].said + dialogs.Messages().join('\n');
    EXPECT_TRUE(told.contains("Password.db")) << told.toStdString();
    EXPECT_FALSE(told.contains(components::clsCurrentUser::RefusalText())) << told.toStdString();
}

} // namespace login_review
