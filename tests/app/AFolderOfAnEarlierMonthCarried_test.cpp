// A folder that release ac73b0aa made of a November (tests/app/earliermonth/ac73b0aa-november, its README says how),
// opened by this build as a hospital that installed that release opens it: through the log-in dialog, on a fresh copy.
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
#include "platform/components/CurrentUser.h"
#include "platform/components/Connections.h"
#include "platform/components/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ListView.h"
#include "posting/PostingCommands.h"
#include "posting/frmTransactionEntry.h"
#include "rentals/RentalsCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "statements/StatementsCommands.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "support/db/KeptFolders.h"
#include "support/db/PrintedReport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace earlier_month_carried {

using lang::Currency;

// KeptFolder reads tests/data/releases/<name>: this folder lies beside the test.
const QString kNovember = QStringLiteral("../../app/earliermonth/ac73b0aa-november");

// The amounts a print holds, in their order: to the cent, whatever else of its layout changed.
QStringList amountsOf(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("-?\\(?\\d{1,3}(?:,\\d{3})*\\.\\d{2}\\)?"));
    QStringList found;
    for (auto it = amount.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

class EarlierMonthCarried : public support::UiTest {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<support::KeptFolder>(kNovember);
        ASSERT_TRUE(folder_->IsValid()) << folder_->Error().toStdString();
        before_ = support::CountRowsOfFiles(folder_->DataFolder());
        components::UseLocalServer(nullptr);
        settings::SetStoreFolder(folder_->StoreFolder());
        qputenv("AR_DATA_DIR", QFile::encodeName(folder_->DataFolder()));
        lookup::RegisterCommands();
        ledger::RegisterCommands();
        accounts::RegisterCommands();
        posting::RegisterCommands();
        reportwindows::RegisterCommands();
        statements::RegisterCommands();
        arreports::RegisterCommands();
        breakdown::RegisterCommands();
        allocation::RegisterCommands();
        partition::RegisterCommands();
        discounts::RegisterCommands();
        doctors::RegisterCommands();
        invoicing::RegisterCommands();
        payroll::RegisterCommands();
        notes::RegisterCommands();
        rentals::RegisterCommands();
    }

    void TearDown() override
    {
        ui::DestroyDefaultInstances();
        qunsetenv("AR_DATA_DIR");
        settings::SetStoreFolder(QString());
    }

    // The log-in dialog as the user meets it: the last user's name shown, the user's own typed over it.
    void logIn(const QString& user, const QString& password)
    {
        modals.On<components::frmLogin>([&](components::frmLogin& login) {
            shownUser_ = login.txtUserName->text();
            login.txtUserName->selectAll();
            QTest::keyClicks(login.txtUserName, user);
            QTest::keyClicks(login.txtPassword, password);
            login.cmdOK->click();
        });
        ModTOLV::Main();
        ASSERT_TRUE(frmMain::Default().IsLoaded()) << user.toStdString() << " could not log in";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    }
    void leave()
    {
        dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
        run("mnuExit");
        ui::DestroyDefaultInstances();
    }
    void run(const QString& command)
    {
        QAction* item = frmMain::Default().Item(command);
        ASSERT_TRUE(item) << command.toStdString();
        item->trigger();
    }
    QVariant scalar(const QString& sql) { return session::Connection().Execute(sql).Fields(0).Value(); }
    static Currency money(const QVariant& value) { return Currency::FromDouble(value.toDouble()); }

    void search(const QString& text)
    {
        frmSearcher& s = frmSearcher::Default();
        const int filter = text.startsWith('P') ? lookup::OutPatientFilter : lookup::InPatientFilter;
        if (!s.optPatientType[filter]->isChecked()) {
            s.txtSearch->clear();
            s.optPatientType[filter]->setChecked(true);
            s.optPatientType_Click(filter);
        }
        s.cboSearch->setCurrentIndex(text.startsWith('P') ? 3 : 0);
        s.txtSearch->setFocus();
        QTest::keyClick(s.txtSearch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s.txtSearch, text);
        QTest::keyClick(s.txtSearch, Qt::Key_Return);
        QApplication::processEvents();
    }
    void openLedger(const QString& stay, const std::function<void(PatientsLedgerBase&)>& inLedger)
    {
        modals.On<frmPatientsLedger>([&](frmPatientsLedger& w) { inLedger(w); });
        modals.On<frmPatientsLedgerV1>([&](frmPatientsLedgerV1& w) { inLedger(w); });
        const int before = modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>();
        search(stay);
        EXPECT_EQ(modals.Shown<frmPatientsLedger>() + modals.Shown<frmPatientsLedgerV1>(), before + 1) << stay.toStdString();
    }
    QString printed(const support::KeptFolder::Print& print)
    {
        if (!print.before.isEmpty())
            session::Connection().Execute(print.before);
        return support::PrintedReportText(reportoutput::Prepare(ModTOLV::ReportsFolder + "\\" + print.layout, print.values));
    }

    std::unique_ptr<support::KeptFolder> folder_;
    QMap<QString, qint64> before_;
    QString shownUser_;
};

// --- every user logs in with his old password and keeps his rights ---

struct OldUser {
    const char* name;
    const char* password;
    const char* employee;
    QStringList held;   // empty: every right
    QStringList denied; // with `held` empty: every right but these
};

class EveryOldUser : public EarlierMonthCarried, public ::testing::WithParamInterface<OldUser> {};

TEST_P(EveryOldUser, LogsInWithHisOldPasswordAndKeepsHisRights)
{
    const OldUser& user = GetParam();
    logIn(user.name, user.password);
    EXPECT_EQ(shownUser_, "ADMIN") << "the last user of the workstation is shown";
    EXPECT_EQ(ModTOLV::CurrentUser->employeecode(), user.employee);
    for (const QString& right : {"Verify", "Reports", "BuildFile", "PartitionAccount", "UpdateAccount", "SOA",
                                 "MasterFile", "PatientLedger", "Allocation", "Blocklist", "ManualAR", "CIFile",
                                 "RecomputeBill", "UpdateBill", "AdjustBill", "ResetPartation", "ExcludePhic",
                                 "BadDebt", "MedicareAdjustment", "OpenLateCharge", "UpdateFooter", "ORCancellation"}) {
        const bool expected = user.held.isEmpty() ? !user.denied.contains(right) : user.held.contains(right);
        EXPECT_EQ(rights::Held(right), expected) << user.name << " " << right.toStdString();
    }
    EXPECT_EQ(ModTOLV::CurrentUser->CheckUserSettings(), QString(user.name) == "ADMIN");
    leave();
}

INSTANTIATE_TEST_SUITE_P(
    November, EveryOldUser,
    ::testing::Values(OldUser{"ADMIN", "admin123", "00101", {}, {}},
                      OldUser{"CLERK", "clerk123", "00102", {},
                              {"Verify", "BuildFile", "Blocklist", "BadDebt", "MedicareAdjustment", "ORCancellation",
                               "ResetPartation", "ExcludePhic"}},
                      OldUser{"AUDITOR", "Nov.Audit27", "00103", {"Reports", "SOA", "PatientLedger"}, {}}),
    [](const ::testing::TestParamInfo<OldUser>& info) { return std::string(info.param.name); });

TEST_F(EarlierMonthCarried, APasswordChangedInThatReleaseIsTheOnlyOneThatOpens)
{
    logIn("ADMIN", "admin123");
    components::clsCurrentUser other;
    other.SetPasswordDeptCode(ModTOLV::CurrentUser->PasswordDeptCode());
    QString reason;
    EXPECT_TRUE(other.LogIn("(local)", "AUDITOR", "Nov.Audit27", &reason)) << reason.toStdString();
    other.Disconnect();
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
    ASSERT_FALSE(before_.isEmpty());
    EXPECT_EQ(before_, folder_->Rows()) << "the copy holds what the release left";
    logIn("ADMIN", "admin123");
    leave();
    const QMap<QString, qint64> after = support::CountRowsOfFiles(folder_->DataFolder());
    for (auto it = before_.cbegin(); it != before_.cend(); ++it) {
        // The log-in and the log-out are recorded: the log tables grow; nothing else may change its count.
        EXPECT_TRUE(after.contains(it.key())) << it.key().toStdString() << " is gone";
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
    ASSERT_EQ(prints.size(), 11);
    for (const support::KeptFolder::Print& print : prints) {
        const QString now = printed(print);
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
    ASSERT_GT(kept.size(), 50);
    for (const support::KeptFolder::Balance& b : kept) {
        const QString account = b.account.isEmpty() ? "L.AccountNum Is Null" : "L.AccountNum = '" + b.account + "'";
        EXPECT_EQ(money(scalar("Select Sum(L.Amount) From Billing..tbTolvLedger L Where L.IDNum = '" + b.stay +
                               "' And " + account)),
                  b.ledger)
            << b.stay.toStdString() << " " << b.account.toStdString();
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
    const QMap<QString, QString> totals = folder_->LedgerTotals();
    ASSERT_EQ(totals.size(), 2);
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        openLedger(it.key(), [&](PatientsLedgerBase& w) { EXPECT_EQ(w.txtTotalBill->text(), it.value()); w.Unload(); });
    leave();
}

// --- a second opening changes nothing ---

TEST_F(EarlierMonthCarried, ASecondOpeningLeavesEveryFileAsItWas)
{
    logIn("ADMIN", "admin123");
    leave();
    const QMap<QString, QByteArray> once = support::FileContents(folder_->DataFolder());
    // The program's own opening of the folder, as the log-in's connection makes it.
    localserver::LocalServer::OpenFolder(folder_->DataFolder(), localserver::Seed::None).reset();
    const QMap<QString, QByteArray> twice = support::FileContents(folder_->DataFolder());
    EXPECT_EQ(once.keys(), twice.keys());
    for (auto it = once.cbegin(); it != once.cend(); ++it)
        EXPECT_TRUE(twice.value(it.key()) == it.value()) << it.key().toStdString() << " changed at a second opening";
}

} // namespace earlier_month_carried
