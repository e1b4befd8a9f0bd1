#include "platform/components/Connections.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmFirstStart.h"
#include "platform/components/frmLogin.h"
#include "platform/crypto/Password.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/NewHospital.h"
#include "platform/settings/Settings.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The program's first start on an empty data folder, as a workstation's user meets it: the question, the new
// hospital's page typed box by box with Enter, then the log-in.
class FirstStart : public support::UiTest {
protected:
    void SetUp() override
    {
        qputenv("AR_DATA_DIR", folder_.path().toUtf8());
        qunsetenv("AR_FIRST_START");
        settings::SetStoreFolder(store_.path());
    }
    void TearDown() override
    {
        ui::DestroyDefaultInstances();
        qunsetenv("AR_DATA_DIR");
        qunsetenv("AR_FIRST_START");
        settings::SetStoreFolder(QString());
    }

    // Types each value into the box that has the focus, then Enter, as a user filling the page would.
    static void typeThrough(const QStringList& values)
    {
        for (const QString& value : values) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(qobject_cast<QLineEdit*>(focused), nullptr) << value.toStdString();
            QTest::keyClicks(focused, value);
            QTest::keyClick(focused, Qt::Key_Return);
        }
    }

    // Name, address, finance officer, client code, administrator's employee id, last and first name, user name,
    // password twice.
    static QStringList hospitalPage(const QString& password = "Sta.Ana#2027", const QString& again = QString())
    {
        return {"ST. ANNE MEDICAL CENTER",
                "7 Rizal Avenue, Laoag",
                "MARIA P. SANTOS",
                "SAMC",
                "90001",
                "BAUTISTA",
                "RENATO",
                "RBAUTISTA",
                password,
                again.isNull() ? password : again};
    }

    // Every table of the folder's databases that holds a row, with its count of rows.
    QMap<QString, int> tablesWithRows()
    {
        auto server = localserver::LocalServer::OpenFolder(folder_.path());
        auto connection = server->Connect();
        QMap<QString, int> counted;
        for (const QString& database : localserver::DatabaseNames()) {
            const auto tables = connection->RunNative(
                QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table'").arg(database));
            for (const QList<QVariant>& table : tables.results.value(0).rows) {
                const int rows = connection
                                     ->RunNative(QStringLiteral("SELECT count(*) FROM \"%1\".\"%2\"")
                                                     .arg(database, table.value(0).toString()))
                                     .results.value(0)
                                     .rows.value(0)
                                     .value(0)
                                     .toInt();
                if (rows > 0)
                    counted.insert(database + "." + table.value(0).toString(), rows);
            }
        }
        return counted;
    }

    QTemporaryDir folder_;
    QTemporaryDir store_;
};

TEST_F(FirstStart, ANewHospitalHasItsSettingsCountersAndChosenAdministratorAndNothingOfTheDemo)
{
    modals.On<components::frmFirstStart>([](components::frmFirstStart& w) {
        support::Activate(&w);
        EXPECT_FALSE(w.fraHospital->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N); // N: a new hospital
        // With AR_SCREENSHOT_DIR set, the new hospital's page is saved as a picture there.
        const QString pictures = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!pictures.isEmpty())
            w.grab().save(pictures + "/frmFirstStart.png");
        typeThrough(hospitalPage());
    });
    QString offered;
    modals.On<components::frmLogin>([&offered](components::frmLogin& w) {
        offered = w.txtUserName->text();
        QTest::keyClicks(w.txtPassword, "Sta.Ana#2027");
        QTest::keyClick(w.txtPassword, Qt::Key_Return);
    });
    components::clsCurrentUser user;
    user.SetPasswordDeptCode("7");
    user.ShowMain();
    ASSERT_TRUE(user.Connected());
    EXPECT_EQ(offered, "RBAUTISTA");
    EXPECT_EQ(user.employeecode(), "90001");
    EXPECT_EQ(user.employeename(), "RENATO BAUTISTA");
    EXPECT_TRUE(user.CheckUserSettings());

    db::Recordset settings = user.SQLConnection()->Execute(
        "Select Company, Address1, FinanceOfficer, ClientName, ReceivablePassword From Patient_Data..tbHospitalInfo");
    EXPECT_EQ(settings.Fields("Company").Text(), "ST. ANNE MEDICAL CENTER");
    EXPECT_EQ(settings.Fields("Address1").Text(), "7 Rizal Avenue, Laoag");
    EXPECT_EQ(settings.Fields("FinanceOfficer").Text(), "MARIA P. SANTOS");
    EXPECT_EQ(settings.Fields("ClientName").Text(), "SAMC");
    // A receivable password no one chose opens nothing: not the demo's, not the administrator's.
    for (const char* guess : {"receivable123", "Sta.Ana#2027", ""})
        EXPECT_FALSE(crypto::VerifyPassword(guess, settings.Fields("ReceivablePassword").Text())) << guess;
    settings.Close();
    user.Disconnect();

    // Only the rows the new hospital was given: no patient, stay, company, user or line of the demo.
    const QMap<QString, int> rows = tablesWithRows();
    QMap<QString, int> expected{{"Patient_Data.tbHospitalInfo", 1},  {"Billing.tbHospitalInfo", 1},
                                {"Patient_Data.tbNumberCounter", 3}, {"Password.tbPasswordMaster", 1},
                                {"Billing.tbTolvUser", 1},           {"Billing.tbFinancialUserSettings", 1}};
    for (const localserver::CounterRow& counter : localserver::FirstCounters())
        expected.insert(QString::fromLatin1(counter.database) + "." + QString::fromLatin1(counter.table), 1);
    EXPECT_EQ(rows, expected);
}

// Every counter table of the schema (a table whose every column is a number or text counter: a Last… value or a
// …Num/…Number; a Last… date is a log)
// has its row in a new hospital, so that no issuer refuses its first number for want of a row.
TEST_F(FirstStart, EveryCounterTableOfTheSchemaHasItsRowAtTheFirstNumber)
{
    localserver::NewHospital hospital{"H", "A", "", "H1", "1", "ADMIN1", "L", "F", "long enough"};
    auto server = localserver::LocalServer::OpenNewHospital(folder_.path(), hospital);
    auto connection = server->Connect();
    static const QRegularExpression counterColumn("^(Last\\w*|\\w*Num|\\w*Number)$",
                                                  QRegularExpression::CaseInsensitiveOption);
    QStringList counterTables;
    for (const QString& database : localserver::DatabaseNames()) {
        const auto tables = connection->RunNative(
            QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table'").arg(database));
        for (const QList<QVariant>& row : tables.results.value(0).rows) {
            const QString table = row.value(0).toString();
            const auto columns = connection->RunNative(
                QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2)"), {table, database});
            const auto& described = columns.results.value(0).rows;
            if (!described.isEmpty() && std::all_of(described.begin(), described.end(), [](const QList<QVariant>& c) {
                    return counterColumn.match(c.value(0).toString()).hasMatch() &&
                           !c.value(1).toString().contains("date", Qt::CaseInsensitive);
                }))
                counterTables << database + "." + table;
        }
    }
    QStringList seeded;
    for (const localserver::CounterRow& counter : localserver::FirstCounters())
        seeded << QString::fromLatin1(counter.database) + "." + QString::fromLatin1(counter.table);
    counterTables.sort(Qt::CaseInsensitive);
    seeded.sort(Qt::CaseInsensitive);
    EXPECT_EQ(counterTables, seeded);
    // The next number each draws is 1.
    for (const localserver::CounterRow& counter : localserver::FirstCounters())
        for (const QString& column : counter.columns) {
            const QVariant last =
                connection
                    ->RunNative(QStringLiteral("SELECT %1 FROM \"%2\".\"%3\"")
                                    .arg(column, QLatin1String(counter.database), QLatin1String(counter.table)))
                    .results.value(0)
                    .rows.value(0)
                    .value(0);
            EXPECT_EQ(last.toString().toLongLong(), 0) << counter.table << " " << column.toStdString();
        }
}

TEST_F(FirstStart, ValuesThatCannotBeStoredAreToldOnThePageAndGivingUpLeavesTheFolderNew)
{
    // Each refusal puts the cursor in the box it names (the passwords, typed again, when they were refused), with
    // what was typed there kept and selected.
    struct Case {
        QStringList page;
        QString told;
        QPointer<QLineEdit> components::frmFirstStart::*cursor;
    };
    const QList<Case> cases{
        {hospitalPage("short"), "The password must have at least 8 characters.",
         &components::frmFirstStart::txtPassword},
        {hospitalPage("Sta.Ana#2027", "Sta.Ana#2028"), "The two passwords differ: please type the same password twice.",
         &components::frmFirstStart::txtPassword},
        {[] {
             QStringList page = hospitalPage();
             page[3] = "SA-MC";
             return page;
         }(),
         "The client code names the hospital's reports folder: letters and digits only.",
         &components::frmFirstStart::txtClientCode},
        {[] {
             QStringList page = hospitalPage();
             page[0] = "";
             return page;
         }(),
         "Please enter the hospital's name.", &components::frmFirstStart::txtName},
    };
    for (const Case& c : cases) {
        QString told;
        modals.On<components::frmFirstStart>([&](components::frmFirstStart& w) {
            support::Activate(&w);
            support::Click(w.cmdNew);
            for (const QString& value : c.page) {
                QWidget* focused = QApplication::focusWidget();
                QTest::keyClicks(focused, value);
                QTest::keyClick(focused, Qt::Key_Return);
            }
            told = w.lblMessage->text();
            QLineEdit* cursor = w.*c.cursor;
            EXPECT_EQ(QApplication::focusWidget(), cursor) << c.told.toStdString();
            if (cursor == w.txtPassword)
                EXPECT_TRUE(w.txtPassword->text().isEmpty() && w.txtConfirm->text().isEmpty());
            else
                EXPECT_FALSE(w.txtPassword->text().isEmpty()) << "the passwords were not what was refused";
            // Still open: Esc gives up.
            EXPECT_TRUE(w.IsLoaded());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        EXPECT_FALSE(components::StartLocalFolder().ready);
        EXPECT_EQ(told, c.told);
        EXPECT_TRUE(localserver::LocalServer::IsNewFolder(folder_.path()));
    }
    // A log-in to the new folder after giving up is refused, and makes nothing.
    modals.On<components::frmFirstStart>([](components::frmFirstStart& w) { w.cmdCancel->click(); });
    components::clsCurrentUser user;
    user.SetPasswordDeptCode("7");
    QString reason;
    EXPECT_FALSE(user.LogIn("(local)", "ADMIN", "admin123", &reason));
    EXPECT_TRUE(reason.contains("holds no hospital")) << reason.toStdString();
    EXPECT_TRUE(localserver::LocalServer::IsNewFolder(folder_.path()));
}

TEST_F(FirstStart, TheUnattendedInstallsValueChoosesWithoutTheQuestion)
{
    // "new": the hospital's page at once, the demo no longer offered.
    qputenv("AR_FIRST_START", "new");
    modals.On<components::frmFirstStart>([](components::frmFirstStart& w) {
        support::Activate(&w);
        EXPECT_TRUE(w.fraHospital->isVisible());
        EXPECT_FALSE(w.cmdDemo->isEnabled());
        typeThrough(hospitalPage());
    });
    const components::FirstStart started = components::StartLocalFolder();
    EXPECT_TRUE(started.ready);
    EXPECT_EQ(started.administrator, "RBAUTISTA");
    // The demo's users open nothing in it.
    components::clsCurrentUser user;
    user.SetPasswordDeptCode("7");
    EXPECT_FALSE(user.LogIn("(local)", "ADMIN", "admin123"));
    EXPECT_FALSE(user.LogIn("(local)", "CLERK", "clerk123"));
    EXPECT_TRUE(user.LogIn("(local)", "RBAUTISTA", "Sta.Ana#2027"));
    user.Disconnect();
    // A folder that holds a hospital is never started again, whatever the value says.
    EXPECT_THROW(localserver::LocalServer::OpenNewHospital(
                     folder_.path(), {"H", "A", "", "H1", "1", "ADMIN1", "L", "F", "long enough"}),
                 db::Error);

    // Anything but "demo" or "new" is refused before anything is made.
    QTemporaryDir other;
    qputenv("AR_DATA_DIR", other.path().toUtf8());
    qputenv("AR_FIRST_START", "yes");
    EXPECT_THROW(components::StartLocalFolder(), db::Error);
    EXPECT_TRUE(localserver::LocalServer::IsNewFolder(other.path()));
}

TEST_F(FirstStart, DAtTheQuestionBuildsTheDemoWhoseUsersLogIn)
{
    modals.On<components::frmFirstStart>([](components::frmFirstStart& w) {
        support::Activate(&w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
    });
    const components::FirstStart started = components::StartLocalFolder();
    EXPECT_TRUE(started.ready);
    EXPECT_EQ(started.administrator, "");
    components::clsCurrentUser user;
    user.SetPasswordDeptCode("7");
    EXPECT_TRUE(user.LogIn("(local)", "ADMIN", "admin123"));
    EXPECT_EQ(user.SQLConnection()->Execute("Select ClientName From Patient_Data..tbHospitalInfo").Fields(0).Text(),
              "DEMO");
    user.Disconnect();
}

} // namespace
