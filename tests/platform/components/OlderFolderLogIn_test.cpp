#include "platform/components/Connections.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "support/UiTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

// A workstation's first log-in on a data folder an earlier release made: the log-in carries the folder over and the
// users log in with their old passwords; a folder that cannot be carried is refused by the dialog with the clerk's
// message, which names the folder and the file and says what to do, and the folder is left as it was.
namespace older_folder_log_in {

// The demo hospital's folder as the earlier releases left it: the program's log-ins in columns of the password
// module's table, whose definition those releases wrote with a comment line among the columns (the line that stopped
// SQLite from dropping a column of it), and no table of the program's own for them.
void makeOlderFolder(const QString& folder)
{
    auto db = localserver::LocalServer::OpenFolder(folder, localserver::Seed::Demo)->Connect();
    db->RunNative("CREATE TABLE Password.Kept AS SELECT * FROM Password.tbPasswordMaster");
    db->RunNative("DROP TABLE Password.tbPasswordMaster");
    db->RunNative(R"(CREATE TABLE Password.tbPasswordMaster (
    EmployeeID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    LastName varchar(50) COLLATE TSQL_CI,
    FirstName varchar(50) COLLATE TSQL_CI,
    MiddleName varchar(50) COLLATE TSQL_CI,
    -- The log-in of the receivables program: user name, salted password hash, department, rights.
    UserName varchar(20) COLLATE TSQL_CI,
    Position varchar(60) COLLATE TSQL_CI,
    PasswordHash varchar(200),
    DeptCode varchar(10) COLLATE TSQL_CI,
    UserSettings bit
))");
    db->RunNative("INSERT INTO Password.tbPasswordMaster SELECT K.EmployeeID, K.LastName, K.FirstName, K.MiddleName, "
                  "U.UserName, U.Position, U.PasswordHash, U.DeptCode, U.UserSettings FROM Password.Kept K LEFT JOIN "
                  "Billing.tbTolvUser U ON U.EmployeeID = K.EmployeeID");
    db->RunNative("DROP TABLE Password.Kept");
    db->RunNative("DROP TABLE Billing.tbTolvUser");
    for (const QString& name : localserver::DatabaseNames())
        db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
}

QMap<QString, QByteArray> folderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(info.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files.insert(info.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

class OlderFolderLogIn : public support::UiTest {
protected:
    void SetUp() override
    {
        components::UseLocalServer(nullptr);
        makeOlderFolder(folder_.path());
        qputenv("AR_DATA_DIR", folder_.path().toUtf8());
    }
    void TearDown() override
    {
        localserver::SetCarryOverFault({});
        qunsetenv("AR_DATA_DIR");
    }

    // The log-in dialog as the clerk uses it: the user and password typed, OK pressed; what the dialog then says, and
    // Cancel when it is still open.
    QString logInThroughTheDialog(components::clsCurrentUser& user, const QString& name, const QString& password)
    {
        auto said = std::make_shared<QString>();
        modals.On<components::frmLogin>([said, name, password](components::frmLogin& f) {
            f.txtUserName->clear();
            QTest::keyClicks(f.txtUserName, name);
            QTest::keyClicks(f.txtPassword, password);
            QTest::keyClick(f.txtPassword, Qt::Key_Return);
            *said = f.lblMessage->text();
            if (f.isVisible())
                f.cmdCancel->click();
        });
        user.SetPasswordDeptCode("7");
        user.ShowMain();
        return *said;
    }

    QTemporaryDir folder_;
};

// The earlier release's users log in with their old passwords, each with his rights, and log in again after.
TEST_F(OlderFolderLogIn, EachUserLogsInWithHisOldPasswordAndRights)
{
    {
        components::clsCurrentUser admin;
        EXPECT_EQ(logInThroughTheDialog(admin, "ADMIN", "admin123"), "");
        ASSERT_TRUE(admin.Connected());
        EXPECT_EQ(admin.employeecode(), "00101");
        EXPECT_TRUE(admin.CheckUserSettings());
    }
    components::clsCurrentUser clerk;
    EXPECT_EQ(logInThroughTheDialog(clerk, "CLERK", "clerk123"), "");
    ASSERT_TRUE(clerk.Connected());
    EXPECT_FALSE(clerk.CheckUserSettings());
    EXPECT_EQ(clerk.SQLConnection()
                  ->Execute("Select count(*) From Password..tbPasswordMaster Where EmployeeID = '00102'")
                  .Fields(0)
                  .Value()
                  .toInt(),
              1);
}

// A folder whose carrying over fails (here the password module's file refusing the change) is refused at the log-in:
// the dialog says which folder and which file, and what to do, and no file of the folder changed. Once the file can
// take the change, the same folder is carried and the user logs in.
TEST_F(OlderFolderLogIn, AFolderThatCannotBeCarriedIsRefusedByTheDialogNamingTheFolderAndTheFile)
{
    const QMap<QString, QByteArray> before = folderBytes(folder_.path());
    localserver::SetCarryOverFault([](const QString& step) {
        if (step == QLatin1String("rebuild Password.tbPasswordMaster"))
            throw std::runtime_error("attempt to write a readonly database");
    });
    {
        components::clsCurrentUser admin;
        const QString said = logInThroughTheDialog(admin, "ADMIN", "admin123");
        EXPECT_FALSE(admin.Connected());
        EXPECT_EQ(said, QStringLiteral("The data folder %1 was made by an earlier release of the program, and this "
                                       "release cannot carry it over: its database file %2 could not be brought up to "
                                       "date (attempt to write a readonly database). Nothing in the folder was "
                                       "changed. Please go back to the release that made the folder to go on working, "
                                       "and send the file %2 with this message to the program's support.")
                            .arg(QDir::toNativeSeparators(folder_.path()),
                                 QDir::toNativeSeparators(QDir(folder_.path()).filePath("Password.db"))));
    }
    EXPECT_EQ(folderBytes(folder_.path()), before);

    localserver::SetCarryOverFault({});
    components::clsCurrentUser admin;
    EXPECT_EQ(logInThroughTheDialog(admin, "ADMIN", "admin123"), "");
    EXPECT_TRUE(admin.Connected());
}

} // namespace older_folder_log_in
