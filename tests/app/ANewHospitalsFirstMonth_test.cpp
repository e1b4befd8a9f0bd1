// A hospital that starts its own books on the embedded database, as its first administrator does from the README:
// the program started on an empty data folder, "Start a new hospital" chosen, the hospital's name and administrator
// typed, its masters and the starts of its number series imported through the window, its receivable password set,
// a clerk given his own log-in, and the clerk's first month: the first admission and visit registered (numbered from
// the imported starts), charged, paid (a receipt allocated), the first statement, transmittal, refund voucher and
// aging printed. Nothing of the demo may be found anywhere, and no log-in the hospital did not
// make may open it.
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

namespace {

using app_tests::AnsweringDialogs;

// The hospital as its administrator types it on the first start's page.
struct Hospital {
    QString name = "SAN RAFAEL MERCY HOSPITAL";
    QString address = "14 Mabini St., Malolos, Bulacan";
    QString officer = "TERESITA GARCIA";
    QString clientCode = "SRMH";
    QString employee = "90001";
    QString lastName = "AQUINO";
    QString firstName = "BENIGNO";
    QString user = "BAQUINO";
    QString password = "Malolos#2026";
    QString confirm = "Malolos#2026";
};

class NewHospitalFolder : public support::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        QDir().mkpath(root_.filePath("store"));
        settings::SetStoreFolder(root_.filePath("store"));
        qputenv("AR_DATA_DIR", QFile::encodeName(dataFolder()));
        // An install's layouts: the program's folder holds the shipped reports folder and no folder of the client.
        qputenv("AR_APP_PATH", QFile::encodeName(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports"));
        qunsetenv("AR_FIRST_START");
        components::UseLocalServer(nullptr);
        app_tests::RegisterEveryLibrary();
    }
    void TearDown() override
    {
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
        modals.On<components::frmFirstStart>([this, h](components::frmFirstStart& w) {
            ++firstStarts_;
            QTest::keyClick(&w, Qt::Key_N);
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
        refusal_.clear();
        modals.On<components::frmLogin>([this, user, password](components::frmLogin& login) {
            offeredUser_ = login.txtUserName->text();
            login.txtUserName->selectAll();
            QTest::keyClick(login.txtUserName, Qt::Key_Backspace);
            QTest::keyClicks(login.txtUserName, user);
            QTest::keyClicks(login.txtPassword, password);
            login.cmdOK->click();
            if (login.IsLoaded()) {
                refusal_ = login.lblMessage->text();
                login.cmdCancel->click();
            }
        });
        ModTOLV::Main();
        return frmMain::Default().IsLoaded();
    }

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
        for (const QString& file : QDir(dataFolder()).entryList({"*.db"}, QDir::Files)) {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(QDir(dataFolder()).filePath(file)).constData(), &db,
                                SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                sqlite3_close(db);
                continue;
            }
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
        answerNewHospital(h);
        ASSERT_TRUE(logIn(h.user, h.password)) << refusal_.toStdString() << " / " << pageMessage_.toStdString();
        ASSERT_EQ(firstStarts_, 1);
    }

    // Maintenance, Build File, Import Masters and Number Series: the folder typed, Import pressed; what the window
    // lists afterwards.
    QStringList importMasters(const QString& folder)
    {
        const auto listed = std::make_shared<QStringList>();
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
        EXPECT_EQ(modals.Shown<frmMastersImport>(), 1);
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
                    if (!w.IsLoaded() || !box || !box->isVisible())
                        continue;
                    support::Focus(box);
                    box->selectAll();
                    QTest::keyClicks(box, text);
                    QTest::keyClick(box, Qt::Key_Return);
                }
                if (w.IsLoaded()) {
                    *told << "page: " + w.lblMessage->text();
                    QTest::keyClick(&w, Qt::Key_Escape);
                }
            });
            AnsweringDialogs messages;
            support::Click(s.cmdNewLogIn);
            *told << messages.messages;
            clerkShown_ = s.FoundUserId();
            if (allRights && !clerkShown_.isEmpty()) {
                s.tabSettings->setCurrentIndex(s.tabSettings->count() - 1);
                if (!s.chkCashier[26]->isChecked())
                    s.chkCashier[26]->click();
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
                      const QDate& discharged)
    {
        run("mnuManualPostingNew");
        frmARRegistration& w = frmARRegistration::Default();
        ASSERT_TRUE(w.IsLoaded());
        support::Activate(&w);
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
        w.cboPatientType->setCurrentIndex(w.cboPatientType->findText(type));
        if (!account.isEmpty()) {
            support::Focus(w.txtAccount[0]);
            QTest::keyClicks(w.txtAccount[0], account);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        }
        w.txtAmount->setText(bill);
        if (!doctor.isEmpty()) {
            w.grdProfFee->SetCellText(1, 2, doctor);
            w.grdProfFee->SetCellText(1, 4, fee);
        }
        w.dtpAdmDate->SetValue(admitted);
        w.dtpDcrDate->SetValue(discharged);
        support::Click(w.cmdOptions[0]);
        registrationTold_ << told.messages;
        stays_ << w.StayNumber();
        if (w.IsLoaded())
            w.Unload();
    }

    void search(const QString& text, bool visit)
    {
        frmSearcher& s = frmSearcher::Default();
        const int filter = visit ? lookup::OutPatientFilter : lookup::InPatientFilter;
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
            for (const QString& text : keys) {
                if (!text.isEmpty()) {
                    w.txtRevenueEntry->selectAll();
                    QTest::keyClicks(w.txtRevenueEntry, text);
                }
                QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
            }
            w.cmdOptions[0]->click();
            *told << messages.messages;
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
    // every debtor named, the HMO and its patient, this hospital's heading, nothing of the demo.
    void checkFirstAging(const QString& admission)
    {
        const QDate first = first_;
        QTemporaryDir out;
        report::ShowRecorder shows;
        AnsweringDialogs told;
        modals.On<frmAging>([first](frmAging& w) {
            w.dtpPeriod[0]->SetValue(first);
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
        EXPECT_FALSE(text.contains(QRegularExpression("^\\s*,\\s", QRegularExpression::MultilineOption)))
            << text.toStdString();
        EXPECT_FALSE(text.contains("DEMO", Qt::CaseInsensitive)) << text.toStdString();
    }

    // The clerk's month on the first admission and visit: a charge, the visit paid over its bill, the HMO's receipt
    // allocated, the first statement, transmittal and refund voucher.
    void clerksMonth(const QString& admission, const QString& visit)
    {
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
        modals.On<frmShowAllocation>([this, admission](frmShowAllocation& picker) {
            support::Activate(&picker);
            support::Type(picker.txtORNum, "OR200001");
            support::Click(picker.cmdFind[1]);
            ASSERT_EQ(picker.lvwLookUp->Count(), 1);
            support::Click(picker.cmdFind[0]);
            ASSERT_GE(picker.lvwPatients->Rows(), 2);
            QStringList listed;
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

    const QDate today_ = QDate::currentDate();
    const QDate first_{today_.year(), today_.month(), 1};

    QTemporaryDir root_;
    int firstStarts_ = 0;
    QString pageMessage_, offeredUser_, refusal_, clerkShown_;
    QStringList registrationTold_, stays_;
};

// The demo's published log-ins.
const std::pair<const char*, const char*> kDemoLogIns[] = {{"ADMIN", "admin123"}, {"CLERK", "clerk123"}};

// Steps 1 to 3: the folder holds the hospital's settings, its administrator and nothing of the demo; the log-in
// offers the administrator, and the demo's published log-ins open nothing, before and after the administrator's.
TEST_F(NewHospitalFolder, ANewHospitalHoldsItsOwnSettingsAndNoDemo)
{
    startTheHospital();
    EXPECT_EQ(offeredUser_, "BAQUINO");
    EXPECT_EQ(scalar("Select Company From Patient_Data..tbHospitalInfo").toString(), "SAN RAFAEL MERCY HOSPITAL");
    EXPECT_EQ(scalar("Select Address1 From Patient_Data..tbHospitalInfo").toString(),
              "14 Mabini St., Malolos, Bulacan");
    EXPECT_EQ(scalar("Select FinanceOfficer From Patient_Data..tbHospitalInfo").toString(), "TERESITA GARCIA");
    EXPECT_EQ(scalar("Select ClientName From Patient_Data..tbHospitalInfo").toString(), "SRMH");
    EXPECT_NE(scalar("Select ReceivablePassword From Patient_Data..tbHospitalInfo").toString(), "receivable123");
    EXPECT_EQ(ModTOLV::ClientCode, "SRMH");
    for (const char* table : {"Patient_Data..tbMaster", "Patient_Data..tbPatient", "Patient_Data..tbOutPatient",
                              "Billing..tbTolvMaster", "Billing..tbTolvLedger", "Billing..tbBillDailyBill",
                              "Build_File..tbCoCompany", "Build_File..tbCoDoctor", "Billing..tbCashLumpSum"})
        EXPECT_EQ(scalar(QString("Select count(*) From %1").arg(table)).toInt(), 0) << table;
    leave();
    EXPECT_EQ(cellsHolding("DEMO"), QStringList());
    EXPECT_EQ(cellsHolding("admin123"), QStringList());
    for (const auto& [user, password] : kDemoLogIns) {
        EXPECT_FALSE(logIn(user, password)) << user;
        EXPECT_FALSE(refusal_.isEmpty()) << user;
        ui::DestroyDefaultInstances();
    }
    // The administrator's own password with another's name, and his name with the demo's password, are refused too.
    EXPECT_FALSE(logIn("BAQUINO", "admin123"));
    ui::DestroyDefaultInstances();
    EXPECT_FALSE(logIn("ADMIN", "Malolos#2026"));
    ui::DestroyDefaultInstances();
    // A second start of the same folder asks nothing more and opens for the administrator.
    EXPECT_TRUE(logIn("BAQUINO", "Malolos#2026")) << refusal_.toStdString();
    EXPECT_EQ(firstStarts_, 1);
}

// What the hospital's page refuses: each case leaves the folder without a hospital, and the next start asks again.
TEST_F(NewHospitalFolder, ThePageRefusesWhatCannotMakeAHospital)
{
    struct Case {
        const char* what;
        Hospital hospital;
    };
    QList<Case> cases;
    {
        Hospital h;
        h.password = h.confirm = "short7";
        cases.append({"a password of 6 characters", h});
    }
    {
        Hospital h;
        h.password = h.confirm = "Seven77";
        cases.append({"a password of 7 characters", h});
    }
    {
        Hospital h;
        h.confirm = "Malolos#2027";
        cases.append({"a confirmation that differs", h});
    }
    {
        Hospital h;
        h.clientCode = "SR-MH";
        cases.append({"a client code with a dash", h});
    }
    {
        Hospital h;
        h.clientCode = "../X";
        cases.append({"a client code naming another folder", h});
    }
    {
        Hospital h;
        h.name = "";
        cases.append({"no name", h});
    }
    {
        Hospital h;
        h.user = "";
        cases.append({"no user name", h});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pageMessage_.clear();
        firstStarts_ = 0;
        answerNewHospital(c.hospital);
        EXPECT_FALSE(logIn(c.hospital.user.isEmpty() ? "X" : c.hospital.user, c.hospital.password));
        EXPECT_GE(firstStarts_, 1);
        EXPECT_FALSE(pageMessage_.isEmpty());
        EXPECT_TRUE(localserver::LocalServer::IsNewFolder(dataFolder()));
        ui::DestroyDefaultInstances();
    }
    // Then a sound page makes it.
    firstStarts_ = 0;
    startTheHospital();
}

// Esc half-way through the hospital's page gives up: the folder stays new and the next start asks again; a client
// code in small letters is the hospital's own and prints from the shipped layouts.
TEST_F(NewHospitalFolder, EscHalfWayLeavesTheFolderNew)
{
    modals.On<components::frmFirstStart>([this](components::frmFirstStart& w) {
        ++firstStarts_;
        QTest::keyClick(&w, Qt::Key_N);
        support::Focus(w.txtName);
        QTest::keyClicks(w.txtName, "HALF WAY HOSPITAL");
        QTest::keyClick(w.txtName, Qt::Key_Return);
        QTest::keyClicks(w.txtAddress, "Somewhere");
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
        if (w.IsLoaded())
            QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(logIn("ADMIN", "admin123"));
    EXPECT_GE(firstStarts_, 1);
    EXPECT_TRUE(localserver::LocalServer::IsNewFolder(dataFolder()));
    EXPECT_EQ(cellsHolding("HALF WAY"), QStringList());
    const int asked = firstStarts_;
    ui::DestroyDefaultInstances();
    // Esc at the question itself.
    modals.On<components::frmFirstStart>([this](components::frmFirstStart& w) {
        ++firstStarts_;
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(logIn("ADMIN", "admin123"));
    EXPECT_GT(firstStarts_, asked);
    EXPECT_TRUE(localserver::LocalServer::IsNewFolder(dataFolder()));
    ui::DestroyDefaultInstances();
    firstStarts_ = 0;
    Hospital own;
    own.clientCode = "srmh2";
    startTheHospital(own);
    EXPECT_FALSE(QDir(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_srmh2").exists());
    EXPECT_FALSE(QDir(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_SRMH2").exists());
}

// Step 5: a clerk's log-in with his own password; a short one is refused; the clerk then logs in with his own, and
// no other password opens his name.
TEST_F(NewHospitalFolder, TheAdministratorMakesAClerksLogIn)
{
    startTheHospital();
    const QStringList shortTold = makeClerk("JREYES", "abc1234", "abc1234", false);
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvUser").toInt(), 1) << shortTold.join(" | ").toStdString();
    // The administrator's own user name is taken already.
    const QStringList takenTold = makeClerk("BAQUINO", "Reyes!2026", "Reyes!2026", false);
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvUser").toInt(), 1) << takenTold.join(" | ").toStdString();
    const QStringList told = makeClerk("JREYES", "Reyes!2026", "Reyes!2026", true);
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvUser").toInt(), 2) << told.join(" | ").toStdString();
    EXPECT_EQ(clerkShown_, "90002") << told.join(" | ").toStdString();
    leave();
    EXPECT_FALSE(logIn("JREYES", "clerk123"));
    ui::DestroyDefaultInstances();
    EXPECT_FALSE(logIn("JREYES", "Malolos#2026"));
    ui::DestroyDefaultInstances();
    ASSERT_TRUE(logIn("JREYES", "Reyes!2026")) << refusal_.toStdString();
    EXPECT_EQ(scalar("Select count(*) From Billing..tbFinancialUserSettings Where UserID = '90002' And FormType = '3' "
                     "And PatientLedger = 1 And Allocation = 1 And SOA = 1")
                  .toInt(),
              1);
    // The clerk may not make log-ins.
    dialogs.Expect("You are not authorized to edit USER SETTINGS.");
    run("mnuUserSettings");
}

// The whole first month from the README: the hospital started, its masters imported through the window, the clerk's
// log-in made, and the clerk's month: the first admission (an HMO's) and visit registered, found, charged, the visit
// paid over its bill, the HMO's receipt allocated, the first statement, transmittal, refund voucher and aging printed
// from their windows, each naming this hospital and every debtor, and nothing of the demo anywhere.
TEST_F(NewHospitalFolder, TheFirstMonthOfANewHospital)
{
    clerksHospital();
    registerFirstStays();
    const QString admission = stays_.value(0), visit = stays_.value(1);
    // The first admission, visit and patients are numbered from the starts of the imported series.csv.
    EXPECT_EQ(admission, "0007001");
    EXPECT_EQ(visit, "P0009001");
    EXPECT_EQ(scalar("Select HospNum From Billing..tbTolvMaster Where IDNum = '" + admission + "'").toString(),
              "00005001");
    EXPECT_EQ(scalar("Select HospNum From Billing..tbTolvMaster Where IDNum = '" + visit + "'").toString(), "00005002");
    {
        AnsweringDialogs told;
        EXPECT_TRUE(openLedger(admission, [](PatientsLedgerBase& w) { w.Unload(); }))
            << told.messages.join(" | ").toStdString();
    }
    clerksMonth(admission, visit);
    checkFirstAging(admission);
    leave();
    EXPECT_EQ(cellsHolding("DEMO"), QStringList());
    for (const auto& [user, password] : kDemoLogIns) {
        EXPECT_FALSE(logIn(user, password)) << user;
        ui::DestroyDefaultInstances();
    }
}

// A hospital that prints its statements in sequence (the print sequence switched on in its settings) numbers its
// first final statement of account from the imported series: the statement of the first registered admission,
// printed from its ledger and answered final, is 00001001.
TEST_F(NewHospitalFolder, TheFirstStatementOfAccountIsNumberedFromTheImportedStart)
{
    startTheHospital();
    importMasters(qEnvironmentVariable("AR_SOURCE_DIR") + "/tools/samples/masters");
    session::Connection().Execute("UPDATE Billing..tbHospitalInfo SET ActivateBIRPrintSequence = 1");
    makeClerk("JREYES", "Reyes!2026", "Reyes!2026", true);
    leave();
    ASSERT_TRUE(logIn("JREYES", "Reyes!2026")) << refusal_.toStdString();
    registerStay("DIMAGIBA", "ROSARIO", "In-Patient", "H0001", "12000", "2001", "3000", first_, today_);
    const QString admission = stays_.value(0);
    ASSERT_EQ(admission, "0007001") << registrationTold_.join(" | ").toStdString();
    report::ShowRecorder shows;
    AnsweringDialogs told; // "Yes" to the final statement's question
    modals.On<frmStatementOfAccountOptions>([](frmStatementOfAccountOptions& w) { w.optOptions[11]->click(); });
    EXPECT_TRUE(openLedger(admission, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); }));
    EXPECT_TRUE(told.messages.contains("Are You Sure You Want To Print Final Statement Of Account?"))
        << told.messages.join(" | ").toStdString();
    EXPECT_EQ(shows.Records().size(), 1) << told.messages.join(" | ").toStdString();
    QStringList numbered;
    for (const QList<QVariant>& row : rowsOf("Select IDNum, SOANumber, IsFinal From Billing..tbBillSOANumber"))
        numbered << row[0].toString() + " " + row[1].toString() + " " + row[2].toString();
    EXPECT_EQ(numbered, QStringList{"0007001 00001001 Y"});
}

// The administrator sets the hospital's receivable password from the user settings (a short one refused), and the
// User Settings Password window opens with it at the next log-in: before, no password anyone knows opened it, and the
// folder keeps only its salted derived key.
TEST_F(NewHospitalFolder, TheAdministratorSetsTheReceivablePasswordThatTheGateAsks)
{
    startTheHospital();
    const auto gate = [this](const QString& password) {
        const int opened = modals.Shown<frmUserSettings>();
        modals.On<frmUserSettings>([](frmUserSettings& s) {
            EXPECT_EQ(s.FormType, "TOLV");
            s.Unload();
        });
        AnsweringDialogs told;
        frmUserPassword& w = frmUserPassword::Default();
        w.Show(ui::Modeless);
        support::Focus(w.txtPassword);
        QTest::keyClicks(w.txtPassword, password);
        QTest::keyClick(w.txtPassword, Qt::Key_Return);
        if (w.IsLoaded())
            w.Unload();
        return modals.Shown<frmUserSettings>() > opened ? QString() : told.messages.join(" | ");
    };
    for (const char* guess : {"receivable123", "Malolos#2026", ""})
        EXPECT_EQ(gate(guess), "Invalid Password!") << guess;

    const auto receivablePage = [this](const QString& password, const QString& confirm) {
        const auto told = std::make_shared<QStringList>();
        modals.On<frmUserSettings>([this, told, password, confirm](frmUserSettings& s) {
            modals.On<frmUserLogIn>([told, password, confirm](frmUserLogIn& w) {
                EXPECT_FALSE(w.txtEmployeeId->isVisible());
                EXPECT_FALSE(w.txtCurrent->isVisible());
                for (const auto& [box, text] :
                     QList<std::pair<QLineEdit*, QString>>{{w.txtPassword, password}, {w.txtConfirm, confirm}}) {
                    support::Focus(box);
                    QTest::keyClicks(box, text);
                    QTest::keyClick(box, Qt::Key_Return);
                }
                if (w.IsLoaded()) {
                    *told << "page: " + w.lblMessage->text();
                    QTest::keyClick(&w, Qt::Key_Escape);
                }
            });
            AnsweringDialogs messages;
            EXPECT_TRUE(s.cmdReceivablePassword->isEnabled());
            support::Click(s.cmdReceivablePassword);
            *told << messages.messages;
            s.Unload();
        });
        run("mnuUserSettings");
        return *told;
    };
    EXPECT_EQ(receivablePage("Gate#77", "Gate#77"), QStringList{"page: " + crypto::PasswordRefusal("Gate#77")});
    EXPECT_EQ(receivablePage("Rafael#Gate1", "Rafael#Gate2"),
              QStringList{"page: The two new passwords differ: please type the same password twice."});
    EXPECT_EQ(receivablePage("Rafael#Gate1", "Rafael#Gate1"), QStringList{"The receivable password has been set."});
    leave();
    EXPECT_EQ(cellsHolding("Rafael#Gate1"), QStringList());
    ASSERT_TRUE(logIn("BAQUINO", "Malolos#2026")) << refusal_.toStdString();
    EXPECT_EQ(gate("rafael#gate1"), "Invalid Password!") << "compared case and all";
    EXPECT_EQ(gate("Rafael#Gate1"), "");
}

// The searcher finds a registered stay by its number and by its patient's name, as the README says.
TEST_F(NewHospitalFolder, TheSearcherFindsTheRegisteredStays)
{
    clerksHospital();
    registerFirstStays();
    AnsweringDialogs told;
    EXPECT_TRUE(openLedger(stays_.value(0), [](PatientsLedgerBase& w) { w.Unload(); }));
    EXPECT_TRUE(openLedger(stays_.value(1), [](PatientsLedgerBase& w) { w.Unload(); }));
    EXPECT_TRUE(openLedgerOf("DIMAGIBA, ROSARIO", false, [](PatientsLedgerBase& w) { w.Unload(); }));
    EXPECT_TRUE(openLedgerOf("MAGSAYSAY, LORENZO", true, [](PatientsLedgerBase& w) { w.Unload(); }));
    EXPECT_EQ(told.messages, QStringList());
}

// The first month's aging names every debtor the clerk registered, the HMO and its patient.
TEST_F(NewHospitalFolder, TheFirstAgingNamesEveryRegisteredDebtor)
{
    clerksHospital();
    registerFirstStays();
    checkFirstAging(stays_.value(0));
    leave();
    EXPECT_EQ(cellsHolding("DEMO"), QStringList());
}

// The clerk's month on stays the admitting office wrote (the stay's and the patient's rows, as another system of the
// hospital keeps them), so that the searcher reaches them: every number of the month comes from the new hospital's
// own series, each print names this hospital, and nothing of the demo appears.
TEST_F(NewHospitalFolder, TheClerksFirstMonthOnTheAdmittingOfficesStays)
{
    clerksHospital();
    const QString day = today_.toString("yyyy-MM-dd"), firstDay = first_.toString("yyyy-MM-dd");
    for (
        const QString& sql : QStringList{
            QString("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                    "VALUES ('00000101', 'DIMAGIBA', 'ROSARIO', 'CRUZ', 'F', '1961-05-02')"),
            QString("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                    "VALUES ('00000102', 'MAGSAYSAY', 'LORENZO', 'DIAZ', 'M', '1988-11-20')"),
            "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
            "('0000101', '00000101', 'H0001', 'W100', '" +
                firstDay + " 08:00:00', '" + day + " 08:00:00')",
            "INSERT INTO Patient_Data..tbPatient2 (IDNum) VALUES ('0000101')",
            "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, ARDate, AccountStatus) VALUES "
            "('0000101', '00000101', 'H0001', 'I', '" +
                day + " 08:00:00', 'A')",
            "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate) VALUES "
            "('P0000102', '00000102', '00000102', '" +
                day + " 08:30:00', '" + day + " 15:00:00', '" + day + " 14:00:00')",
            "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, ARDate, AccountStatus) VALUES "
            "('P0000102', '00000102', '00000102', 'O', '" +
                day + " 15:00:00', 'A')",
        })
        session::Connection().Execute(sql);
    // The visit's bill of 1,500.00 posted first, so that its payment of 2,000.00 leaves a credit.
    const QStringList visitCharge = transactionEntry("P0000102", {"RB", "", "1", "1500", ""});
    EXPECT_EQ(linesOf("P0000102", "RB"), 1) << visitCharge.join(" | ").toStdString();
    clerksMonth("0000101", "P0000102");
    checkFirstAging("0000101");
    // Every print came from the shipped layouts: the hospital has no reports folder of its own.
    EXPECT_FALSE(QDir(qEnvironmentVariable("AR_APP_PATH") + "/REPORTS_SRMH").exists());
    leave();
    EXPECT_EQ(cellsHolding("DEMO"), QStringList());
}

// The HMO's receipt lists the admission registered on the HMO's account, to allocate it (no ledger needed).
TEST_F(NewHospitalFolder, TheHMOsReceiptListsItsRegisteredAdmission)
{
    clerksHospital();
    registerFirstStays();
    session::Connection().Execute("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, "
                                  "CheckNum, TransDate, Amount) VALUES ('OR200001', 'H0001', 'H0001', '', '', '" +
                                  today_.toString("yyyy-MM-dd") + " 10:00:00', 5000)");
    QStringList listed;
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        support::Activate(&picker);
        support::Type(picker.txtORNum, "OR200001");
        support::Click(picker.cmdFind[1]);
        ASSERT_EQ(picker.lvwLookUp->Count(), 1);
        support::Click(picker.cmdFind[0]);
        for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
            listed << picker.lvwPatients->TextMatrix(row, 6);
        picker.Unload();
    });
    run("mnuSubAllocationOfPayment");
    EXPECT_EQ(listed, QStringList{stays_.value(0)});
}

// A password is changed only by those the README names: the administrator resets the clerk's, and changes his own
// giving the current one; each old password then opens nothing, and a wrong current password changes nothing.
TEST_F(NewHospitalFolder, PasswordsAreResetAndChangedFromTheUserSettings)
{
    startTheHospital();
    makeClerk("JREYES", "Reyes!2026", "Reyes!2026", true);
    const auto passwordPage = [this](const QStringList& typed) {
        modals.On<frmUserLogIn>([this, typed](frmUserLogIn& w) {
            int next = 0;
            for (QLineEdit* box : {w.txtCurrent.data(), w.txtPassword.data(), w.txtConfirm.data()}) {
                if (!w.IsLoaded() || !box || !box->isVisible() || next >= typed.size())
                    continue;
                support::Focus(box);
                QTest::keyClicks(box, typed[next++]);
                QTest::keyClick(box, Qt::Key_Return);
            }
            if (w.IsLoaded()) {
                pageMessage_ = w.lblMessage->text();
                QTest::keyClick(&w, Qt::Key_Escape);
            }
        });
    };
    modals.On<frmUserSettings>([&](frmUserSettings& s) {
        AnsweringDialogs told;
        support::Focus(s.txtFileValue[0]);
        QTest::keyClicks(s.txtFileValue[0], "90002");
        QTest::keyClick(s.txtFileValue[0], Qt::Key_Return);
        EXPECT_EQ(s.FoundUserId(), "90002");
        passwordPage({"Jose#Reset1", "Jose#Reset1"});
        support::Click(s.cmdResetPassword);
        pageMessage_.clear();
        passwordPage({"wrong-current", "Aquino#New1", "Aquino#New1"});
        support::Click(s.cmdOwnPassword);
        EXPECT_FALSE(pageMessage_.isEmpty()) << told.messages.join(" | ").toStdString();
        pageMessage_.clear();
        passwordPage({"Malolos#2026", "Aquino#New1", "Aquino#New1"});
        support::Click(s.cmdOwnPassword);
        EXPECT_TRUE(pageMessage_.isEmpty()) << pageMessage_.toStdString();
        s.Unload();
    });
    run("mnuUserSettings");
    leave();
    for (const auto& [user, password] : QList<std::pair<QString, QString>>{
             {"JREYES", "Reyes!2026"}, {"BAQUINO", "Malolos#2026"}, {"BAQUINO", "wrong-current"}}) {
        EXPECT_FALSE(logIn(user, password)) << user.toStdString() << " " << password.toStdString();
        ui::DestroyDefaultInstances();
    }
    EXPECT_TRUE(logIn("JREYES", "Jose#Reset1")) << refusal_.toStdString();
    leave();
    EXPECT_TRUE(logIn("BAQUINO", "Aquino#New1")) << refusal_.toStdString();
}

// An unattended install's AR_FIRST_START=new opens the hospital's page at once: no question, and the hospital made
// from the page is the hospital's own.
TEST_F(NewHospitalFolder, AnUnattendedInstallOpensTheHospitalsPageAtOnce)
{
    qputenv("AR_FIRST_START", "new");
    bool pageAtOnce = false;
    modals.On<components::frmFirstStart>([this, &pageAtOnce](components::frmFirstStart& w) {
        ++firstStarts_;
        pageAtOnce = w.fraHospital && w.fraHospital->isVisible() && w.txtName->isVisible();
        const Hospital h;
        for (QLineEdit* box :
             {w.txtName.data(), w.txtAddress.data(), w.txtFinanceOfficer.data(), w.txtClientCode.data(),
              w.txtEmployeeId.data(), w.txtLastName.data(), w.txtFirstName.data(), w.txtUserName.data(),
              w.txtPassword.data(), w.txtConfirm.data()}) {
            const QString text = box == w.txtName             ? h.name
                                 : box == w.txtAddress        ? h.address
                                 : box == w.txtFinanceOfficer ? h.officer
                                 : box == w.txtClientCode     ? h.clientCode
                                 : box == w.txtEmployeeId     ? h.employee
                                 : box == w.txtLastName       ? h.lastName
                                 : box == w.txtFirstName      ? h.firstName
                                 : box == w.txtUserName       ? h.user
                                                              : h.password;
            if (!w.IsLoaded())
                break;
            support::Focus(box);
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        }
        if (w.IsLoaded())
            QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_TRUE(logIn("BAQUINO", "Malolos#2026")) << refusal_.toStdString();
    EXPECT_TRUE(pageAtOnce);
    EXPECT_EQ(firstStarts_, 1);
    EXPECT_EQ(scalar("Select Company From Patient_Data..tbHospitalInfo").toString(), "SAN RAFAEL MERCY HOSPITAL");
}

} // namespace
