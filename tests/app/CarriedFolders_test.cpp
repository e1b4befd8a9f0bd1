// Data folders that earlier releases made with their own builds (tests/data/releases), opened by this one as a
// hospital that installs it opens its folder: the program started on a fresh copy, each old user logging in through
// the log-in dialog with his old password. Every user keeps his rights and last-used settings, no row of any table is
// lost, and every ledger balance and print the old release made is made again to the cent.
#include "StartedProgram.h"
#include "accounts/Commands.h"
#include "allocation/AllocationCommands.h"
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
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/RegisterCommands.h"
#include "lookup/frmSearcher.h"
#include "notes/NotesCommands.h"
#include "partition/PartitionCommands.h"
#include "payroll/PayrollCommands.h"
#include "platform/components/Connections.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"
#include "posting/PostingCommands.h"
#include "rentals/RentalsCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "statements/StatementsCommands.h"
#include "support/PdfText.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "support/db/KeptFolders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>

#include <tuple>

namespace {

using lang::Currency;
using support::KeptFolder;

// The users every kept folder holds, with the passwords they were given (each folder's README says so).
struct OldUser {
    const char* name;
    const char* password;
    const char* employee;
    bool userSettings; // the right to the user settings window
};
const OldUser kOldUsers[] = {
    {"ADMIN", "admin123", "00101", true},
    {"CLERK", "clerk123", "00102", false},
};

// Tables whose rows the carry-over moves on purpose into another table ("Database.table"), which must then hold at
// least as many rows: none yet.
const QList<std::pair<QString, QString>> kMovedOnPurpose = {};

// The rule of docs/DECISIONS.md that changed how a doctor's payment reads: 3f688477 read the fee paid from the
// stay's deposit (AF7771, class P) as owed, so that the stay owed 200.00 more and its fees were not lowered; the
// carrying over gives the stay's receivable lines their bill lines' amounts again.
const QString kPaymentAsTyped = "How a doctor's payment is stored: every window stores a line's amount as the clerk "
                                "typed it";

// Kept prints that a mend since the release changed, each named with the rule of docs/DECISIONS.md that changed it
// ({release, print, rule}).
const QList<std::tuple<QString, QString, QString>> kMendedPrints = {
    {"3f688477", "aging-summary", kPaymentAsTyped},
    {"3f688477", "aging-summary-E0777", kPaymentAsTyped},
    {"3f688477", "statement-7000771", kPaymentAsTyped},
};

// Kept stays whose balances (each account's ledger sum, hospital bill, doctors' fees, the ledger window's total) a
// mend since the release changed ({release, stay, rule}).
const QList<std::tuple<QString, QString, QString>> kMendedStays = {
    {"3f688477", "7000771", kPaymentAsTyped},
};

bool Mended(const QList<std::tuple<QString, QString, QString>>& mends, const QString& release, const QString& what)
{
    for (const auto& [r, w, rule] : mends)
        if (r == release && w == what && !rule.isEmpty())
            return true;
    return false;
}

// The amounts a print's text holds, in the order they stand ("1,234.56", "(5.00)" and "-5.00" negative), as
// Currency::ToString writes them; dates and page numbers are no amounts.
QStringList AmountsOf(const QString& text)
{
    static const QRegularExpression amount(R"((\()?(-?\d{1,3}(?:,\d{3})*\.\d{2})\)?)");
    QStringList amounts;
    for (const QRegularExpressionMatch& m : amount.globalMatch(text)) {
        const Currency value = lang::CurrencyOrZero(m.captured(2));
        amounts << (m.captured(1).isEmpty() ? value : Currency() - value).ToString();
    }
    return amounts;
}

// An amount a procedure or a sum gave, as text to compare and show.
QString Amount(const QVariant& value)
{
    return Currency::FromDouble(value.toDouble()).ToString();
}

// A user's rights row as the release left it (form type 3, the receivables application), by column, read off the
// file before the program opens it.
QHash<QString, QVariant> OldRightsRow(const QString& dataFolder, const QString& employee)
{
    QHash<QString, QVariant> row;
    sqlite3* handle = nullptr;
    const QByteArray uri = "file:" + QFile::encodeName(QDir(dataFolder).filePath("Billing.db")) + "?immutable=1";
    if (sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // Compared as plain text: the columns' collation is the embedded server's own, unknown to a bare handle.
        const QByteArray sql = "SELECT * FROM tbFinancialUserSettings NOT INDEXED WHERE UserID || '' = '" +
                               employee.toUtf8() + "' AND FormType || '' = '3'";
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                row.insert(
                    QString::fromUtf8(sqlite3_column_name(st, c)),
                    sqlite3_column_type(st, c) == SQLITE_NULL
                        ? QVariant()
                        : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))));
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
    return row;
}

class CarriedFolderTest : public support::UiTest {
protected:
    void SetUp() override { app_tests::RegisterEveryLibrary(); }
    void TearDown() override
    {
        ui::DestroyDefaultInstances();
        settings::SetStoreFolder(QString());
        qunsetenv("AR_DATA_DIR");
    }

    // Starts the program on the copy as main starts it on a workstation's folder: "(local)" is the data folder
    // (opened, and carried over, by the log-in), the workstation's settings its own. The log-in dialog is answered as
    // the user does: what it offered (server and user name) kept, the user name typed over, the password typed.
    bool startAs(const KeptFolder& folder, const QString& user, const QString& password)
    {
        settings::SetStoreFolder(folder.StoreFolder());
        qputenv("AR_DATA_DIR", QFile::encodeName(folder.DataFolder()));
        components::UseLocalServer(nullptr);
        modals.On<components::frmLogin>([this, user, password](components::frmLogin& login) {
            offeredServer_ = login.txtServer->text();
            offeredUser_ = login.txtUserName->text();
            login.txtUserName->selectAll();
            QTest::keyClick(login.txtUserName, Qt::Key_Backspace);
            QTest::keyClicks(login.txtUserName, user);
            QTest::keyClicks(login.txtPassword, password);
            login.cmdOK->click();
            refusal_ = login.IsLoaded() ? login.lblMessage->text() : QString();
            if (login.IsLoaded())
                login.cmdCancel->click();
        });
        ModTOLV::Main();
        return frmMain::Default().IsLoaded();
    }

    // File, Exit: the log-out recorded, every window closed, the folder's connections let go.
    void leave()
    {
        dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
        frmMain::Default().Item("mnuExit")->trigger();
        ui::DestroyDefaultInstances();
        QApplication::processEvents();
    }

    QList<QList<QVariant>> rowsOf(const QString& sql) { return session::Connection().Execute(sql).Data().rows; }

    void search(const QString& text)
    {
        frmSearcher& s = frmSearcher::Default();
        // Visits are among the out-patients, found by their number; stays among the in-patients.
        const bool visit = text.startsWith(u'P');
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

    QString offeredServer_, offeredUser_, refusal_;
};

// Each kept folder with each of its users.
class CarriedUsers : public CarriedFolderTest, public ::testing::WithParamInterface<std::tuple<QString, int>> {};

TEST_P(CarriedUsers, EachOldUserLogsInWithHisPasswordAndKeepsHisRightsAndSettings)
{
    const auto& [release, index] = GetParam();
    const OldUser& user = kOldUsers[index];
    KeptFolder folder(release);
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    const QHash<QString, QVariant> oldRights = OldRightsRow(folder.DataFolder(), user.employee);
    ASSERT_FALSE(oldRights.isEmpty()) << user.name;

    ASSERT_TRUE(startAs(folder, user.name, user.password))
        << release.toStdString() << " " << user.name << ": " << refusal_.toStdString();
    // The workstation's last log-in (the folder's clerk, ADMIN, on "(local)") is offered as it was.
    EXPECT_EQ(offeredServer_, "(local)");
    EXPECT_EQ(offeredUser_, "ADMIN");
    // The main window applies the user's rights as it becomes the active window.
    support::Activate(&frmMain::Default());
    EXPECT_EQ(session::User().employeecode(), user.employee);
    EXPECT_EQ(session::User().CheckUserSettings(), user.userSettings);
    // Every right the release's row held or withheld, held or withheld alike.
    for (auto it = oldRights.begin(); it != oldRights.end(); ++it) {
        if (it.key().compare("UserID", Qt::CaseInsensitive) == 0 ||
            it.key().compare("FormType", Qt::CaseInsensitive) == 0)
            continue;
        EXPECT_EQ(rights::Held(it.key()), rights::FlagOf(it.value())) << user.name << " " << it.key().toStdString();
    }
    // And the main window shows them: the clerk has neither the build files nor the verification.
    EXPECT_EQ(frmMain::Default().Item("mnuBuildFile")->isEnabled(), rights::FlagOf(oldRights.value("BuildFile")));
    EXPECT_EQ(frmMain::Default().Item("mnuVerification")->isEnabled(), rights::FlagOf(oldRights.value("Verify")));
    leave();
}

INSTANTIATE_TEST_SUITE_P(KeptFolders, CarriedUsers,
                         ::testing::Combine(::testing::ValuesIn(support::KeptReleases()), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<QString, int>>& info) {
                             return "r" + std::get<0>(info.param).toStdString() + "_" +
                                    kOldUsers[std::get<1>(info.param)].name;
                         });

// Each kept folder.
class CarriedFolders : public CarriedFolderTest, public ::testing::WithParamInterface<QString> {};

// The archive holds the folder its release left, closed: no journal to roll back, every table with the rows the
// release counted, and each print it kept beside it.
TEST_P(CarriedFolders, AKeptFolderUnpacksAsItsReleaseLeftIt)
{
    KeptFolder folder(GetParam());
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    const QStringList files = QDir(folder.DataFolder()).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(files.contains("Billing.db") && files.contains("Password.db")) << files.join(' ').toStdString();
    for (const QString& file : files)
        EXPECT_TRUE(file.endsWith(".db")) << file.toStdString();
    const QMap<QString, qint64> rows = support::CountRowsOfFiles(folder.DataFolder());
    EXPECT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows, folder.Rows());
    EXPECT_GT(folder.Balances().size(), 0);
    for (const KeptFolder::Print& print : folder.Prints())
        EXPECT_FALSE(folder.PrintedText(print.name).trimmed().isEmpty()) << print.name.toStdString();
}

TEST_P(CarriedFolders, NoRowIsLostAndEveryBalanceAndPrintIsMadeAgainToTheCent)
{
    const QString release = GetParam();
    KeptFolder folder(release);
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    // The copy is the folder the release left.
    const QMap<QString, qint64> before = support::CountRowsOfFiles(folder.DataFolder());
    ASSERT_EQ(before, folder.Rows());

    ASSERT_TRUE(startAs(folder, "ADMIN", "admin123")) << refusal_.toStdString();

    // Every stay's ledger balance on each account, and its hospital bill and doctors' fees, as the release had them.
    // A stay a mend changed is read alike by every reader: its accounts' ledger sums add up to its hospital bill and
    // doctors' fees, and its ledger window totals the same.
    QMap<QString, Currency> mendedLedgers;
    for (const KeptFolder::Balance& kept : folder.Balances()) {
        if (Mended(kMendedStays, release, kept.stay)) {
            if (!kept.account.isEmpty())
                mendedLedgers[kept.stay] +=
                    lang::CurrencyOrZero(Amount(rowsOf("Select Sum(Amount) From Billing..tbTolvLedger Where IDNum = '" +
                                                       kept.stay + "' And AccountNum = '" + kept.account + "'")
                                                    .value(0)
                                                    .value(0)));
            continue;
        }
        const QString of = kept.stay + " " + kept.account;
        const QList<QList<QVariant>> ledger =
            rowsOf("Select Sum(Amount) From Billing..tbTolvLedger Where IDNum = '" + kept.stay + "' And " +
                   (kept.account.isEmpty() ? QString("1 = 0") : "AccountNum = '" + kept.account + "'"));
        EXPECT_EQ(Amount(ledger.value(0).value(0)), kept.ledger.ToString()) << of.toStdString();
        EXPECT_EQ(Amount(rowsOf("Billing..sp_TOLV_ComputeCompleteHospitalBill '" + kept.stay + "'").value(0).value(0)),
                  kept.hospitalBill.ToString())
            << of.toStdString();
        EXPECT_EQ(Amount(rowsOf("Billing..sp_TOLV_ComputeCompleteMedicalFee '" + kept.stay + "'").value(0).value(0)),
                  kept.doctorsFees.ToString())
            << of.toStdString();
    }

    // Every print, with the values the release's window gave it, states the amounts the release printed.
    QTemporaryDir out;
    for (const KeptFolder::Print& print : folder.Prints()) {
        if (Mended(kMendedPrints, release, print.name))
            continue;
        if (!print.before.isEmpty())
            session::Connection().Execute(print.before);
        const reportoutput::PreparedReport prepared =
            reportoutput::Prepare(ModTOLV::ReportsFolder + "\\" + print.layout, print.values);
        ASSERT_TRUE(prepared) << print.name.toStdString();
        const QString pdf = out.filePath(print.name + ".pdf");
        report::WritePdf(*prepared, pdf);
        const QString text = support::PdfText(pdf);
        EXPECT_EQ(AmountsOf(text), AmountsOf(folder.PrintedText(print.name)))
            << print.name.toStdString() << "\n--- printed now:\n"
            << text.toStdString() << "\n--- printed by " << release.toStdString() << ":\n"
            << folder.PrintedText(print.name).toStdString();
    }

    // The month's stays, as their ledger windows total them.
    const QMap<QString, QString> totals = folder.LedgerTotals();
    for (auto it = mendedLedgers.begin(); it != mendedLedgers.end(); ++it) {
        const Currency bill = lang::CurrencyOrZero(
            Amount(rowsOf("Billing..sp_TOLV_ComputeCompleteHospitalBill '" + it.key() + "'").value(0).value(0)));
        const Currency fees = lang::CurrencyOrZero(
            Amount(rowsOf("Billing..sp_TOLV_ComputeCompleteMedicalFee '" + it.key() + "'").value(0).value(0)));
        EXPECT_EQ(it.value().ToString(), (bill + fees).ToString()) << it.key().toStdString();
    }
    for (auto it = totals.begin(); it != totals.end(); ++it) {
        QString shown;
        modals.On<frmPatientsLedger>([&shown](frmPatientsLedger& w) { shown = w.txtTotalBill->text(); });
        modals.On<frmPatientsLedgerV1>([&shown](frmPatientsLedgerV1& w) { shown = w.txtTotalBill->text(); });
        search(it.key());
        if (mendedLedgers.contains(it.key()))
            EXPECT_EQ(lang::CurrencyOrZero(shown).ToString(), mendedLedgers.value(it.key()).ToString())
                << it.key().toStdString();
        else
            EXPECT_EQ(shown, it.value()) << it.key().toStdString();
    }
    leave();

    // No row of any table is lost: a table the carry-over left holds at least its rows (a log-in adds some), a
    // table moved on purpose has them in the table it moved to.
    const QMap<QString, qint64> after = support::CountRowsOfFiles(folder.DataFolder());
    for (auto it = before.begin(); it != before.end(); ++it) {
        QString into = it.key();
        for (const auto& [moved, to] : kMovedOnPurpose)
            if (moved == it.key())
                into = to;
        EXPECT_GE(after.value(into, -1), it.value()) << release.toStdString() << " " << it.key().toStdString();
    }
}

TEST_P(CarriedFolders, ASecondOpeningChangesNoFile)
{
    KeptFolder folder(GetParam());
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    // Opened as the program's first log-in on the workstation opens it.
    const auto open = [&folder] {
        localserver::LocalServer::OpenFolder(folder.DataFolder(), localserver::Seed::Demo)->Connect("Billing");
    };
    ASSERT_NO_THROW(open());
    const QMap<QString, QByteArray> carried = support::FileContents(folder.DataFolder());
    ASSERT_NO_THROW(open());
    const QMap<QString, QByteArray> again = support::FileContents(folder.DataFolder());
    EXPECT_EQ(again.keys(), carried.keys());
    for (auto it = carried.begin(); it != carried.end(); ++it)
        EXPECT_TRUE(again.value(it.key()) == it.value()) << it.key().toStdString();
}

// What the release kept in the shapes a schema change since moved is carried: every posted header of the doctors'
// disbursements a posting of the program's own under its key, each interest charge under the account of its ledger
// line, the partitions and fee-line shares standing as from before the record of them (a release that kept the record
// keeps it as it was), the remark's approver in the program's table.
TEST_P(CarriedFolders, EveryDatumTheReleaseKeptIsCarried)
{
    KeptFolder folder(GetParam());
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    const QMap<QString, qint64> before = support::CountRowsOfFiles(folder.DataFolder());
    auto db = localserver::LocalServer::OpenFolder(folder.DataFolder(), localserver::Seed::Demo)->Connect("Billing");
    const auto scalar = [&db](const QString& sql) { return db->Execute(sql).Fields(0).Value(); };
    const qint64 headers = before.value("Billing.tbbillPostedDisbHeader");
    ASSERT_GT(headers, 0);
    EXPECT_EQ(
        scalar("Select Count(*) From Billing..tbTolvDisbPosting P Join Billing..tbbillPostedDisbHeader H On "
               "H.DocNumber = P.DocNumber Where P.DisbPosting = P.PatientClass + "
               "Substring(Convert(varchar(8), P.StartDate, 112), 3, 6) + Substring(Convert(varchar(8), P.EndDate, "
               "112), 3, 6) + P.Kind")
            .toLongLong(),
        headers);
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvInterestCharge Where AccountNum Is Null").toInt(), 0);
    EXPECT_EQ(scalar("Select AccountNum From Billing..tbTolvInterestCharge Where IDNum = '7000771'").toString(),
              "E0777");
    EXPECT_EQ(scalar("Select ApprovedBy From Billing..tbTolvRemarkApproval Where IDNum = '7000771'").toString(),
              "APR01");
    // Every fee line the release disbursed is its document's posting's.
    EXPECT_EQ(
        scalar("Select Count(*) From Billing..tbBillDoctorsFee f Where f.DisbDocNumber Is Not Null And Not "
               "Exists (Select 1 From Billing..tbTolvFeeLine l Join Billing..tbTolvDisbPosting p On p.DisbPosting "
               "= l.DisbPosting Where l.DisbDocNumber = f.DisbDocNumber And l.IDNum = f.IDNum And l.DoctorID = "
               "f.DoctorID And p.DocNumber = f.DisbDocNumber)")
            .toInt(),
        0);
    for (const char* partition : {"tbTolvPartition", "tbTolvPartitionPF"}) {
        const qint64 standing = before.value(QString("Billing.") + partition);
        ASSERT_GT(standing, 0) << partition;
        const QString history = QString("Billing.") + partition + "History";
        if (!before.contains(history)) {
            EXPECT_EQ(scalar(QString("Select Count(*) From Billing..%1History Where Since Is Null And Until Is Null")
                                 .arg(partition))
                          .toLongLong(),
                      standing)
                << partition;
            continue;
        }
        // A release that kept the record already: its record is carried as it kept it, each standing row open.
        EXPECT_EQ(scalar(QString("Select Count(*) From Billing..%1History").arg(partition)).toLongLong(),
                  before.value(history))
            << partition;
        EXPECT_EQ(
            scalar(QString("Select Count(*) From Billing..%1History Where Until Is Null").arg(partition)).toLongLong(),
            standing)
            << partition;
    }
}

// The in-patients' fees the release disbursed for 12/01-12/15 are paid by that period's bank file, written through the
// doctors' window by the clerk: every fee the period's posting took is paid once.
TEST_P(CarriedFolders, ThePeriodTheReleaseDisbursedIsPaidByItsBankFile)
{
    KeptFolder folder(GetParam());
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    ASSERT_TRUE(startAs(folder, "ADMIN", "admin123")) << refusal_.toStdString();
    support::Activate(&frmMain::Default());
    QTemporaryDir driveA;
    settings::SaveSetting("OvantaAR", "DISKETTE", "DriveA", driveA.path());
    auto rows = std::make_shared<int>(0);
    modals.On<frmReportViewervbModal>([rows](frmReportViewervbModal& viewer) {
        for (const report::Line& line : viewer.Report->Fill().body)
            *rows += line.kind == report::LineKind::Detail ? 1 : 0;
    });
    frmMain::Default().Item("mnuATM")->trigger();
    frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
    for (int i = 0; i <= 5; i += 2) {
        w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
        w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 15));
    }
    w.optInPatient->click();
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to A:\\PAYROLL.dat");
    w.cmdView->click();
    w.cmdCancel->click();
    EXPECT_GT(*rows, 0);
    const auto count = [this](const QString& sql) { return rowsOf(sql).value(0).value(0).toInt(); };
    const QString taken = "From Billing..tbTolvFeeLine Where DisbPosting = 'I261201261215CC'";
    EXPECT_GT(count("Select Count(*) " + taken), 0);
    EXPECT_EQ(count("Select Count(*) " + taken + " And (BankFile Is Null Or BankFile <> DisbPosting)"), 0);
    leave();
}

// Every table of the carried folder has the columns a new folder gives it: each column of the schema with its type, its
// NOT NULL, its default and its place in the key (a column the release added later stands after the others, and one
// the release had beyond the schema stays), and every index, trigger and view of the schema.
TEST_P(CarriedFolders, EveryTableTakesTheShapeANewFolderGivesIt)
{
    KeptFolder folder(GetParam());
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();
    auto carried = localserver::LocalServer::OpenFolder(folder.DataFolder(), localserver::Seed::Demo)->Connect();
    QTemporaryDir newFolder;
    auto fresh = localserver::LocalServer::OpenFolder(newFolder.path())->Connect();
    const auto rows = [](localserver::LocalConnection& db, const QString& sql) {
        QStringList out;
        for (const QList<QVariant>& row : db.RunNative(sql).results.value(0).rows) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells << (cell.isNull() ? QString("NULL") : cell.toString());
            out << cells.join('|');
        }
        return out;
    };
    for (const QString& database : localserver::DatabaseNames()) {
        const QString objects = QString("SELECT type || ' ' || name FROM \"%1\".sqlite_master WHERE name NOT LIKE "
                                        "'sqlite%' ORDER BY type, name")
                                    .arg(database);
        const QStringList made = rows(*fresh, objects);
        const QStringList kept = rows(*carried, objects);
        for (const QString& object : made) {
            EXPECT_TRUE(kept.contains(object)) << database.toStdString() << " " << object.toStdString();
            if (!object.startsWith("table ") || !kept.contains(object))
                continue;
            const QString shape = QString("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('%1', "
                                          "'%2')")
                                      .arg(object.mid(6), database);
            const QStringList had = rows(*carried, shape);
            for (const QString& column : rows(*fresh, shape))
                EXPECT_TRUE(had.contains(column))
                    << database.toStdString() << " " << object.toStdString() << " " << column.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KeptFolders, CarriedFolders, ::testing::ValuesIn(support::KeptReleases()),
                         [](const ::testing::TestParamInfo<QString>& info) { return "r" + info.param.toStdString(); });

} // namespace
