// The program started on an empty data folder as a hospital starts its own books from the README, and the steps
// its administrator and clerks take through the windows, shared by the tests of a new hospital.
#pragma once

#include "StartedProgram.h"

#include "accounts/frmARRegistration.h"
#include "accounts/frmMastersImport.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmRefundVoucher.h"
#include "allocation/frmShowAllocation.h"
#include "arreports/frmAging.h"
#include "core/Session.h"
#include "core/frmUserLogIn.h"
#include "core/frmUserPassword.h"
#include "core/frmUserSettings.h"
#include "invoicing/frmInvoicing.h"
#include "lookup/frmKelvane.h"
#include "platform/components/Connections.h"
#include "platform/components/frmFirstStart.h"
#include "platform/crypto/Password.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "posting/frmTransactionEntry.h"
#include "statements/RenderedStatement.h"
#include "statements/frmStatementOfAccountOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace app_tests {

// The hospital as its administrator types it on the first start's page.
struct Hospital {
    // clerksMonth looks for this very name on the statement, and checkFirstAging for it or the
    // street address, both as literals; another name here needs those checks changed too.
    QString name = "SAN RAFAEL MERCY HOSPITAL";
    QString address = "14 Mabini St., Malolos, Bulacan";
    QString officer = "TERESITA GARCIA";
    QString clientCode = "SRMH";
    QString employee = "90001";
    QString lastName = "AQUINO";
    QString firstName = "BENIGNO";
    QString user = "BAQUINO";
    // Both password fields start equal. A test that changes one has to change the other too,
    // unless it wants the page to meet two different entries.
    QString password = "Malolos#2026";
    QString confirm = "Malolos#2026";
};

// The steps build on one another: clerksHospital makes the hospital, imports the masters and logs
// the clerk in, registerFirstStays fills `stays_` with the admission and then the visit, and
// checkFirstAging and clerksMonth take such stay numbers. Several answers that windows give inside
// modal handlers are kept in the members at the end, for the tests to read once the window has
// closed. A failed ASSERT in a step leaves that step alone; its caller goes on.
class NewHospitalFolder : public support::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        // The settings store is made here but the data folder is not, so the program starts with
        // no books at all and has to ask its first question.
        QDir().mkpath(root_.filePath("store"));
        settings::SetStoreFolder(root_.filePath("store"));
        qputenv("AR_DATA_DIR", QFile::encodeName(dataFolder()));
        // An install's layouts: the program's folder holds the shipped reports folder and no folder of the client.
        qputenv("AR_APP_PATH", QFile::encodeName(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports"));
        // The variable and the server setting belong to the whole process; they are cleared so
        // that nothing set by an earlier test stands in for the program's own first start.
        qunsetenv("AR_FIRST_START");
        components::UseLocalServer(nullptr);
        app_tests::RegisterEveryLibrary();
    }
    void TearDown() override
    {
        // The windows go first, while the store and the folders they may still read are in place.
        // The variables and the store folder belong to the process and would otherwise carry over
        // to the next test.
        ui::DestroyDefaultInstances();
        settings::SetStoreFolder(QString());
        qunsetenv("AR_DATA_DIR");
        qunsetenv("AR_APP_PATH");
        qunsetenv("AR_FIRST_START");
    }

    QString dataFolder() const { return root_.filePath("data"); }

    // The first start's question answered with N, then the hospital's page typed box after box with Enter, as the
    // README tells. What the page says when it does not create is kept in `pageMessage_`.
    void answerNewHospital(const Hospital& h)
    {
        // The handler only waits here; it runs when logIn starts the program. It keeps its own
        // copy of `h`, which may be a temporary of the caller.
        modals.On<components::frmFirstStart>([this, h](components::frmFirstStart& w) {
            ++firstStarts_;
            QTest::keyClick(&w, Qt::Key_N);
            // No button is pressed: Enter in the last box is what asks the page to create the
            // hospital, so the confirmation has to stay last.
            const QList<std::pair<QLineEdit*, QString>> boxes = {
                {w.txtName, h.name},
                {w.txtAddress, h.address},
                {w.txtFinanceOfficer, h.officer},
                {w.txtClientCode, h.clientCode},
                {w.txtEmployeeId, h.employee},
                {w.txtLastName, h.lastName},
                {w.txtFirstName, h.firstName},
                {w.txtUserName, h.user},
                {w.txtPassword, h.password},
                {w.txtConfirm, h.confirm},
            };
            for (const auto& [box, text] : boxes) {
                if (!w.IsLoaded())
                    break;
                support::Focus(box);
                box->selectAll();
                QTest::keyClicks(box, text);
                QTest::keyClick(box, Qt::Key_Return);
            }
            // A page still open has not created the hospital. Its message is kept, and Escape
            // closes it so that the program's start does not go on waiting for an answer.
            if (w.IsLoaded()) {
                pageMessage_ = w.lblMessage ? w.lblMessage->text() : QString();
                QTest::keyClick(&w, Qt::Key_Escape);
            }
        });
    }

    // The log-in dialog answered: the user name it offers kept in `offeredUser_`, typed over, the password typed;
    // a refusal's text kept in `refusal_` and the dialog given up.
    bool logIn(const QString& user, const QString& password)
    {
        // Cleared so that a refusal from an earlier attempt is not taken for one of this log-in; a
        // log-in that succeeds leaves it empty.
        refusal_.clear();
        modals.On<components::frmLogin>([this, user, password](components::frmLogin& login) {
            offeredUser_ = login.txtUserName->text();
            login.txtUserName->selectAll();
            // Backspace empties the box even when `user` is empty, where typing nothing over the
            // selection would leave the offered name standing.
            QTest::keyClick(login.txtUserName, Qt::Key_Backspace);
            QTest::keyClicks(login.txtUserName, user);
            QTest::keyClicks(login.txtPassword, password);
            login.cmdOK->click();
            // An accepted log-in closes the dialog, so one still loaded after OK has been refused.
            // The message is read before Cancel takes the window away.
            if (login.IsLoaded()) {
                refusal_ = login.lblMessage->text();
                login.cmdCancel->click();
            }
        });
        // Main() raises the log-in dialog, and before it the first start's page if there is one,
        // so the handlers for both have to be set by now. A loaded main window is the sign that
        // the log-in went through.
        ModTOLV::Main();
        return frmMain::Default().IsLoaded();
    }

    // The program is left through its menu, and the default instances are then destroyed so that
    // the next logIn builds its windows afresh for the new user. Pending events are run last to
    // finish what closing has queued.
    void leave()
    {
        dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
        frmMain::Default().Item("mnuExit")->trigger();
        ui::DestroyDefaultInstances();
        QApplication::processEvents();
    }

    void run(const QString& command)
    {
        QAction* item = frmMain::Default().Item(command);
        ASSERT_TRUE(item) << command.toStdString();
        // trigger() does nothing on a disabled action, so a right the user lacks would otherwise
        // show only as a window that did not open.
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << command.toStdString();
        item->trigger();
    }

    QList<QList<QVariant>> rowsOf(const QString& sql) { return session::Connection().Execute(sql).Data().rows; }
    // The posted lines of a revenue code of a stay, an in-patient's or an out-patient's.
    int linesOf(const QString& stay, const QString& revenue)
    {
        int n = 0;
        for (const char* table : {"Billing..tbBillDailyBill", "Billing..tbBillOPDailyOut"})
            n += scalar(QString("Select count(*) From %1 Where IDNum = '%2' And RevenueID = '%3'")
                            .arg(table, stay, revenue))
                     .toInt();
        return n;
    }
    // The first value of the first row; nothing when there is no row.
    QVariant scalar(const QString& sql) { return rowsOf(sql).value(0).value(0); }

    // Every cell of every table of every database file of the folder that holds `text` (any letter case), as
    // "database.table: value".
    QStringList cellsHolding(const QString& text)
    {
        QStringList found;
        // Reads the files with SQLite itself and not through the program's session, so it covers
        // tables that no query of the tests names.
        for (const QString& file : QDir(dataFolder()).entryList({"*.db"}, QDir::Files)) {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(QDir(dataFolder()).filePath(file)).constData(), &db,
                                SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed here
                // too before the file is passed over.
                sqlite3_close(db);
                continue;
            }
            // The names are collected and the statement finalized before the tables are read, so
            // that `st` can serve again for each of them. SQLite's own tables, such as
            // sqlite_sequence, are left out.
            QStringList tables;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                               -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            for (const QString& table : tables) {
                const QByteArray sql = ("SELECT * FROM \"" + table + "\"").toUtf8();
                if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
                    continue;
                while (sqlite3_step(st) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(st); ++c) {
                        // SQLite turns a number into text here, so an integer cell of 1500 is
                        // found by "150" too. A NULL cell gives a null pointer and is skipped.
                        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                        if (v && QString::fromUtf8(v).contains(text, Qt::CaseInsensitive))
                            found << file + "." + table + "." + sqlite3_column_name(st, c) + ": " +
                                         QString::fromUtf8(v);
                    }
                sqlite3_finalize(st);
            }
            sqlite3_close(db);
        }
        return found;
    }

    // Rows of a table of a database file of the folder, read beside the program.
    int rowsIn(const QString& file, const QString& table)
    {
        sqlite3* db = nullptr;
        // -1 stands for a file or table that cannot be read, which keeps it apart from a table
        // with 0 rows.
        int n = -1;
        if (sqlite3_open_v2(QFile::encodeName(QDir(dataFolder()).filePath(file)).constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = ("SELECT count(*) FROM \"" + table + "\"").toUtf8();
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }

    // The hospital made and its administrator logged in, as steps 1 to 3 of the README.
    void startTheHospital(const Hospital& h = {})
    {
        // Set before logIn, because the page comes up inside it. The same name and password then
        // go into the log-in dialog, which shows that the page made an account that works.
        answerNewHospital(h);
        ASSERT_TRUE(logIn(h.user, h.password)) << refusal_.toStdString() << " / " << pageMessage_.toStdString();
        ASSERT_EQ(firstStarts_, 1);
    }

    // Maintenance, Build File, Import Masters and Number Series: the folder typed, Import pressed; what the window
    // lists afterwards.
    QStringList importMasters(const QString& folder)
    {
        // Shared and not a local list, because the handler is held by `modals` and may outlive
        // this call. The count of windows shown is taken beforehand, as it runs on through the
        // test.
        const auto listed = std::make_shared<QStringList>();
        const int shown = modals.Shown<frmMastersImport>();
        modals.On<frmMastersImport>([listed, folder](frmMastersImport& w) {
            support::Focus(w.txtFolder);
            w.txtFolder->selectAll();
            QTest::keyClicks(w.txtFolder, folder);
            support::Click(w.cmdOptions[0]);
            for (int i = 0; i < w.lstResult->count(); ++i)
                *listed << w.lstResult->item(i)->text();
            support::Click(w.cmdOptions[1]);
        });
        AnsweringDialogs told;
        run("mnuImportMasters");
        EXPECT_EQ(modals.Shown<frmMastersImport>(), shown + 1);
        return *listed << told.messages;
    }

    // File, User Settings, New Log-in...: the clerk's log-in typed, then his rights ticked on the TOLV tab and saved.
    // Answers what the windows told.
    QStringList makeClerk(const QString& user, const QString& password, const QString& confirm, bool allRights)
    {
        const auto told = std::make_shared<QStringList>();
        modals.On<frmUserSettings>([this, told, user, password, confirm, allRights](frmUserSettings& s) {
            modals.On<frmUserLogIn>([told, user, password, confirm](frmUserLogIn& w) {
                const QList<std::pair<QLineEdit*, QString>> boxes = {
                    {w.txtEmployeeId, "90002"}, {w.txtLastName, "REYES"}, {w.txtFirstName, "JOSE"},
                    {w.txtMiddleName, "LUNA"},  {w.txtUserName, user},    {w.txtPosition, "BILLING CLERK"},
                    {w.txtPassword, password},  {w.txtConfirm, confirm},
                };
                for (const auto& [box, text] : boxes) {
                    // A box that the window does not have or show is passed over, and once the
                    // window has closed the remaining boxes are too. The confirmation is last, so
                    // its Enter ends the page.
                    if (!w.IsLoaded() || !box || !box->isVisible())
                        continue;
                    support::Focus(box);
                    box->selectAll();
                    QTest::keyClicks(box, text);
                    QTest::keyClick(box, Qt::Key_Return);
                }
                // Still open means refused: the reason goes into the answer with the mark "page:
                // ", which tells it from the messages of dialogs.
                if (w.IsLoaded()) {
                    *told << "page: " + w.lblMessage->text();
                    QTest::keyClick(&w, Qt::Key_Escape);
                }
            });
            AnsweringDialogs messages;
            support::Click(s.cmdNewLogIn);
            *told << messages.messages;
            // Empty if the settings window found no user after the log-in page, and then there is
            // nobody to give rights to.
            clerkShown_ = s.FoundUserId();
            if (allRights && !clerkShown_.isEmpty()) {
                s.tabSettings->setCurrentIndex(s.tabSettings->count() - 1);
                // A click toggles, so a box already ticked is left alone; clicking it would take
                // the right away.
                if (!s.chkCashier[26]->isChecked())
                    s.chkCashier[26]->click();
                // `told` already holds the messages gathered before this save, so only those past
                // its size are added: with 1 told and 2 gathered, mid(1) adds the second. This
                // counts on `told` holding nothing but gathered messages by now.
                support::Click(s.optOptions[4]);
                *told << messages.messages.mid(told->size());
            }
            s.Unload();
        });
        run("mnuUserSettings");
        return *told;
    }

    // Names the patient on the registration window; a name the empty patient database does not know is confirmed.
    void registerStay(const QString& last, const QString& first, const QString& type, const QString& account,
                      const QString& bill, const QString& doctor, const QString& fee, const QDate& admitted,
                      const QDate& discharged, const QString& street = QString(), const QString& barangay = QString())
    {
        run("mnuManualPostingNew");
        frmARRegistration& w = frmARRegistration::Default();
        ASSERT_TRUE(w.IsLoaded());
        support::Activate(&w);
        // The first name goes in before the surname, because Enter in the surname box sets off the
        // lookup. That is answered with an empty hospital number, so no known patient is taken and
        // the typed name stands.
        w.txtPatientName[1]->setText(first);
        modals.On<frmKelvane>([](frmKelvane& f) {
            f.HospNumber = "";
            f.Hide();
        });
        AnsweringDialogs told; // the spelling question about a surname the hospital does not know yet: Yes
        w.txtPatientName[0]->clear();
        support::Type(w.txtPatientName[0], last);
        support::Press(w.txtPatientName[0], Qt::Key_Return);
        support::Activate(&w);
        // findText looks for the exact entry and gives -1 if there is none, which would leave the
        // box with no choice; `type` has to be spelt as in the list, for example "In-Patient".
        w.cboPatientType->setCurrentIndex(w.cboPatientType->findText(type));
        if (!account.isEmpty()) {
            support::Focus(w.txtAccount[0]);
            QTest::keyClicks(w.txtAccount[0], account);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        }
        if (!street.isEmpty())
            support::Type(w.txtAddress[0], street);
        if (!barangay.isEmpty())
            support::Type(w.txtAddress[1], barangay);
        w.txtAmount->setText(bill);
        if (!doctor.isEmpty()) {
            w.grdProfFee->SetCellText(1, 2, doctor);
            w.grdProfFee->SetCellText(1, 4, fee);
        }
        w.dtpAdmDate->SetValue(admitted);
        w.dtpDcrDate->SetValue(discharged);
        support::Click(w.cmdOptions[0]);
        registrationTold_ << told.messages;
        // Added whether or not the save went through, so `stays_` gets an entry for each
        // registration that came this far; registerFirstStays checks that neither of its two is
        // empty. The number is read before the window is unloaded.
        stays_ << w.StayNumber();
        if (w.IsLoaded())
            w.Unload();
    }

    void search(const QString& text, bool visit)
    {
        frmSearcher& s = frmSearcher::Default();
        const int filter = visit ? lookup::OutPatientFilter : lookup::InPatientFilter;
        // The filter is changed only if it differs. setChecked does not send a click, so the
        // window's handler is called by hand, with the search box emptied first so that no old
        // text is there when it runs.
        if (!s.optPatientType[filter]->isChecked()) {
            s.txtSearch->clear();
            s.optPatientType[filter]->setChecked(true);
            s.optPatientType_Click(filter);
        }
        s.cboSearch->setCurrentIndex(visit ? 3 : 0);
        s.txtSearch->setFocus();
        QTest::keyClick(s.txtSearch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.txtSearch, text);
        QTest::keyClick(s.txtSearch, Qt::Key_Return);
        QApplication::processEvents();
    }
    bool openLedgerOf(const QString& name, bool visit, const std::function<void(PatientsLedgerBase&)>& inLedger)
    {
        // Either of the two ledger windows may come up, so both get the same handler and their
        // counts are added. The counts run on through the test, hence the comparison with the sum
        // taken before: true means that exactly one ledger opened.
        modals.On<frmPatientsLedger>([inLedger](frmPatientsLedger& w) { inLedger(w); });
        modals.On<frmPatientsLedgerV1>([inLedger](frmPatientsLedgerV1& w) { inLedger(w); });
        const int before = modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>();
        frmSearcher& s = frmSearcher::Default();
        const int filter = visit ? lookup::OutPatientFilter : lookup::InPatientFilter;
        s.txtSearch->clear();
        s.optPatientType[filter]->setChecked(true);
        s.optPatientType_Click(filter);
        s.cboSearch->setCurrentIndex(0);
        s.txtSearch->setFocus();
        QTest::keyClick(s.txtSearch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.txtSearch, name);
        QTest::keyClick(s.txtSearch, Qt::Key_Return);
        QApplication::processEvents();
        return modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>() == before + 1;
    }
    bool openLedger(const QString& stay, const std::function<void(PatientsLedgerBase&)>& inLedger)
    {
        modals.On<frmPatientsLedger>([inLedger](frmPatientsLedger& w) { inLedger(w); });
        modals.On<frmPatientsLedgerV1>([inLedger](frmPatientsLedgerV1& w) { inLedger(w); });
        const int before = modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>();
        // The first letter decides the filter: a number beginning with P or O is looked for among
        // the visits, any other among the in-patients.
        search(stay, stay.startsWith('P') || stay.startsWith('O'));
        return modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>() == before + 1;
    }
    // Transaction entry from the stay's ledger: each of `keys` typed in the grid's editor and followed by Enter, then
    // saved. Answers what the window told.
    QStringList transactionEntry(const QString& stay, const QStringList& keys)
    {
        const auto told = std::make_shared<QStringList>();
        modals.On<frmTransactionEntry>([told, keys](frmTransactionEntry& w) {
            AnsweringDialogs messages;
            // An empty key presses Enter alone and leaves what the editor holds. For {"RB", "",
            // "1", "2000", ""} that makes five Enters, with nothing typed at the second and the
            // fifth.
            for (const QString& text : keys) {
                if (!text.isEmpty()) {
                    w.txtRevenueEntry->selectAll();
                    QTest::keyClicks(w.txtRevenueEntry, text);
                }
                QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
            }
            w.cmdOptions[0]->click();
            *told << messages.messages;
            // The entry window was opened from inside the ledger, whose handler cannot go on while
            // this one stays up.
            if (w.IsLoaded())
                w.Unload();
        });
        EXPECT_TRUE(openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); })) << stay.toStdString();
        return *told;
    }

    // The hospital started, its masters imported, the clerk's log-in made; the clerk logged in.
    void clerksHospital()
    {
        startTheHospital();
        // The counts of 3 companies and 3 doctors checked below are those of the sample masters,
        // so a change to the samples has to be carried over here.
        const QStringList imported = importMasters(qEnvironmentVariable("AR_SOURCE_DIR") + "/tools/samples/masters");
        EXPECT_EQ(scalar("Select count(*) From Build_File..tbCoCompany").toInt(), 3)
            << imported.join(" | ").toStdString();
        EXPECT_EQ(scalar("Select count(*) From Build_File..tbCoDoctor").toInt(), 3);
        EXPECT_EQ(scalar("Select Company From Build_File..tbCoCompany Where AccountNum = 'H0001'").toString(),
                  "ALAGA HEALTH CARE, INC.");
        const QStringList clerkTold = makeClerk("JREYES", "Reyes!2026", "Reyes!2026", true);
        leave();
        ASSERT_TRUE(logIn("JREYES", "Reyes!2026")) << refusal_.toStdString() << clerkTold.join(" | ").toStdString();
    }

    // The first admission (an HMO's, with a doctor's fee) and the first visit (the patient's own), registered through
    // the opening-balance registration.
    void registerFirstStays()
    {
        // The order is fixed: stays_[0] is the admission and stays_[1] the visit. `stays_` must be
        // empty beforehand, as the check for 2 counts everything registered so far.
        registerStay("DIMAGIBA", "ROSARIO", "In-Patient", "H0001", "12000", "2001", "3000", first_, today_);
        registerStay("MAGSAYSAY", "LORENZO", "Out-Patient", "", "1500", "", "", today_, today_);
        ASSERT_EQ(stays_.size(), 2);
        ASSERT_FALSE(stays_[0].isEmpty()) << registrationTold_.join(" | ").toStdString();
        ASSERT_FALSE(stays_[1].isEmpty()) << registrationTold_.join(" | ").toStdString();
        EXPECT_EQ(scalar("Select PatientType From Billing..tbTolvMaster Where IDNum = '" + stays_[0] + "'").toString(),
                  "I");
        EXPECT_EQ(scalar("Select PatientType From Billing..tbTolvMaster Where IDNum = '" + stays_[1] + "'").toString(),
                  "O");
    }

    // The first month's detailed aging, all accounts with the doctors' fees, printed from its window and read back:
    // every debtor named, the HMO and its patient, this hospital's heading, nothing of the demo. Answers the print's
    // text.
    QString checkFirstAging(const QString& admission)
    {
        const QDate first = first_;
        QTemporaryDir out;
        report::ShowRecorder shows;
        AnsweringDialogs told;
        modals.On<frmAging>([first](frmAging& w) {
            w.dtpPeriod[0]->SetValue(first);
            // optOption and optOptions are two separate groups: the first makes a choice, and the
            // click on the second comes last because it sets off the print.
            w.optOption[0]->click();
            w.chkWithPF->setChecked(true);
            w.optOptions[0]->click();
        });
        run("mnuAgingDetailed(1)");
        EXPECT_EQ(shows.Records().size(), 1) << told.messages.join(" | ").toStdString();
        const QString text =
            shows.Records().isEmpty() ? QString() : RenderedStatement(shows.Records()[0], out.filePath("aging.pdf"));
        EXPECT_TRUE(text.contains("SAN RAFAEL MERCY HOSPITAL") || text.contains("14 Mabini St.")) << text.toStdString();
        for (const char* debtor : {"DIMAGIBA", "ALAGA HEALTH CARE"})
            EXPECT_TRUE(text.contains(debtor)) << debtor << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(admission)) << text.toStdString();
        // Catches a name printed without its surname: "  , FIRST" at the start of a line matches,
        // while "SURNAME, FIRST" does not. The multiline option makes ^ match at every line and
        // not just at the start of the text.
        EXPECT_FALSE(text.contains(QRegularExpression("^\\s*,\\s", QRegularExpression::MultilineOption)))
            << text.toStdString();
        EXPECT_FALSE(text.contains("DEMO", Qt::CaseInsensitive)) << text.toStdString();
        return text;
    }

    // The clerk's month on the first admission and visit: a charge, the visit paid over its bill, the HMO's receipt
    // allocated, the first statement, transmittal and refund voucher.
    void clerksMonth(const QString& admission, const QString& visit)
    {
        // The refund at the end depends on the payment near the start: 2,000.00 paid on 1,500.00
        // leaves the 500.00 that the voucher window is expected to offer.
        const QDate today = today_;
        // A charge on the admission: room and board, 2,000.00.
        const QStringList chargeTold = transactionEntry(admission, {"RB", "", "1", "2000", ""});
        EXPECT_EQ(scalar("Select count(*) From Billing..tbBillDailyBill Where IDNum = '" + admission +
                         "' And RevenueID = 'RB'")
                      .toInt(),
                  1)
            << chargeTold.join(" | ").toStdString();
        // The visit's patient pays 2,000.00 on his bill of 1,500.00: 500.00 in credit, refunded below.
        const QStringList payTold = transactionEntry(visit, {"PY", "PY100001", "1", "2000", ""});
        EXPECT_EQ(linesOf(visit, "PY"), 1) << payTold.join(" | ").toStdString();

        // The HMO's cheque of 5,000.00, as the cashier's system records it, allocated to the admission's hospital bill.
        session::Connection().Execute("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, "
                                      "CheckNum, TransDate, Amount) VALUES ('OR200001', 'H0001', 'H0001', '', '', '" +
                                      today.toString("yyyy-MM-dd") + " 10:00:00', 5000)");
        // The picker works in two steps: cmdFind[1] looks up the receipt, and cmdFind[0] then
        // lists the patients. A failed ASSERT in here leaves the handler only, so the test goes on
        // to the checks below.
        modals.On<frmShowAllocation>([this, admission](frmShowAllocation& picker) {
            support::Activate(&picker);
            support::Type(picker.txtORNum, "OR200001");
            support::Click(picker.cmdFind[1]);
            ASSERT_EQ(picker.lvwLookUp->Count(), 1);
            support::Click(picker.cmdFind[0]);
            ASSERT_GE(picker.lvwPatients->Rows(), 2);
            QStringList listed;
            // All rows are gathered for the failure text. The row whose column 6 holds the stay is
            // made the current one, so that cmdSelect opens the allocation for this admission.
            for (int row = 1; row < picker.lvwPatients->Rows(); ++row) {
                QStringList cells;
                for (int col = 0; col < picker.lvwPatients->Cols(); ++col)
                    cells << picker.lvwPatients->TextMatrix(row, col);
                listed << cells.join(", ");
                if (picker.lvwPatients->TextMatrix(row, 6) == admission)
                    picker.lvwPatients->SetRow(row);
            }
            EXPECT_TRUE(listed.join("\n").contains(admission)) << listed.join("\n").toStdString();
            modals.On<frmAllocationPayment>([this, admission](frmAllocationPayment& w) {
                EXPECT_EQ(w.AdmissionNumber, admission);
                // The window offers the doctors' fees the stay owes beside its bill: the receipt pays them, and the
                // bill what is left of the 5,000.00.
                lang::Currency fees;
                for (const allocation::FeeRow& row : w.FeeRows())
                    fees += lang::CurrencyOrZero(row.amount);
                support::Focus(w.txtAmount[3]);
                // If the 3,000.00 fee is offered in full, 5,000.00 - 3,000.00 = 2,000.00 is typed
                // for the bill, so that the receipt is used up exactly.
                support::Type(w.txtAmount[3], lang::PlainAmount(lang::Currency(5000) - fees));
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
        // The receipt's lines are negative in the ledger, so the sum is negated: -3,000.00 and
        // -2,000.00 would give 5,000.00. The check holds however the receipt is split between the
        // fee and the bill.
        EXPECT_EQ(lang::Currency::FromDouble(scalar("Select -Sum(Amount) From Billing..tbTolvLedger Where IDNum = '" +
                                                    admission + "' And RefNum = 'OR200001'")
                                                 .toDouble()),
                  lang::Currency(5000));

        // The first statement of the admission, from its ledger.
        {
            QTemporaryDir out;
            report::ShowRecorder shows;
            AnsweringDialogs told;
            modals.On<frmStatementOfAccountOptions>([](frmStatementOfAccountOptions& w) { w.optOptions[11]->click(); });
            EXPECT_TRUE(openLedger(admission, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); }));
            EXPECT_EQ(shows.Records().size(), 1) << told.messages.join(" | ").toStdString();
            const QString text = shows.Records().isEmpty()
                                     ? QString()
                                     : RenderedStatement(shows.Records()[0], out.filePath("statement.pdf"));
            EXPECT_TRUE(text.contains("SAN RAFAEL MERCY HOSPITAL")) << text.toStdString();
            EXPECT_TRUE(text.contains("DIMAGIBA")) << text.toStdString();
            EXPECT_FALSE(text.contains("DEMO", Qt::CaseInsensitive)) << text.toStdString();
        }

        // The first transmittal: the admission billed to the HMO, numbered from the series' first number.
        {
            report::ShowRecorder shows;
            AnsweringDialogs told;
            EXPECT_TRUE(openLedger(admission, [](PatientsLedgerBase& w) { w.cmdOptions[10]->click(); }));
            // Set by the handler when the stay was found in the list, which tells a stay not
            // offered from a failed save; cmdSave is clicked in either case.
            const auto included = std::make_shared<bool>(false);
            modals.On<frmInvoicing>([admission, included](frmInvoicing& w) {
                w.chkExcludeDate->click();
                w.optPatientType[2]->click();
                QTest::keyClicks(w.txtAccount[0], "H0001");
                w.cmdSearchPatients->click();
                for (int row = 1; row < w.grdPatients->Rows(); ++row)
                    if (w.grdPatients->TextMatrix(row, 2) == admission) {
                        w.grdPatients->SetRow(row);
                        w.cmdOptions[0]->click();
                        *included = true;
                    }
                w.cmdSave->click();
                w.Unload();
            });
            run("mnuInvoicingNew");
            EXPECT_TRUE(*included) << told.messages.join(" | ").toStdString();
            const QString invoice =
                scalar("Select Max(InvoiceNum) From Billing..tbTolvLedger Where IDNum = '" + admission + "'")
                    .toString();
            EXPECT_FALSE(invoice.isEmpty()) << told.messages.join(" | ").toStdString();
            // toLongLong takes no account of leading zeros, so 1 and 0000001 both pass; text that
            // is no number gives 0 and fails.
            EXPECT_EQ(invoice.toLongLong(), 1) << invoice.toStdString();
            EXPECT_FALSE(shows.Records().isEmpty()) << told.messages.join(" | ").toStdString();
            QTemporaryDir out;
            const QString text = shows.Records().isEmpty()
                                     ? QString()
                                     : RenderedStatement(shows.Records().last(), out.filePath("transmittal.pdf"));
            EXPECT_TRUE(text.contains("DIMAGIBA")) << text.toStdString();
            EXPECT_FALSE(text.contains("DEMO", Qt::CaseInsensitive)) << text.toStdString();
        }

        // The first refund voucher: the visit's credit of 500.00 refunded to the patient, numbered from 501.
        {
            report::ShowRecorder shows;
            AnsweringDialogs told;
            const auto issued = std::make_shared<std::pair<QString, QString>>(); // offered, voucher
            modals.On<frmRefundVoucher>([issued](frmRefundVoucher& w) {
                // cmdNew comes first, and the amount is read before cmdIssue to see what the
                // window offers by itself. The voucher number is read after cmdIssue, so that it
                // is the one the window issued.
                w.cmdNew->click();
                issued->first = w.txtAmount->text();
                w.optRefundType[0]->click();
                w.cmdIssue->click();
                issued->second = w.txtRvNum->text();
                w.Unload();
            });
            EXPECT_TRUE(openLedger(visit, [](PatientsLedgerBase& w) { w.cmdOptions[5]->click(); }));
            const QString& offered = issued->first;
            const QString& voucher = issued->second;
            EXPECT_EQ(lang::CurrencyOrZero(offered), lang::Currency(500)) << told.messages.join(" | ").toStdString();
            EXPECT_TRUE(told.messages.contains("Data was successfully saved."))
                << told.messages.join(" | ").toStdString();
            // The voucher the window issued carries the series' first number, and the visit's ledger refers to it.
            EXPECT_TRUE(voucher.contains("501")) << voucher.toStdString();
            EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvLedger Where IDNum = '" + visit + "' And RefNum = '" +
                             voucher + "'")
                          .toInt(),
                      1)
                << voucher.toStdString();
        }
    }

    // Taken once per test, so that a run past midnight keeps the same day throughout. `first_`
    // must stay below `today_`, since members are initialized in the order they are declared.
    const QDate today_ = QDate::currentDate();
    const QDate first_{today_.year(), today_.month(), 1};

    QTemporaryDir root_;
    int firstStarts_ = 0;
    // Filled by the handlers for the tests to read afterwards. logIn clears only `refusal_` before
    // it starts, so the others keep the last value written.
    QString pageMessage_, offeredUser_, refusal_, clerkShown_;
    QStringList registrationTold_, stays_;
};

} // namespace app_tests
