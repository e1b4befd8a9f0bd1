// A clerk's month goes on in a folder an earlier release made (tests/data/releases), carried by this one: on the stay
// that release worked (7000771, the employee's account E0777 sharing it with the HMO C0002), the clerk posts a charge,
// pays it, allocates the employer's receipt, partitions, transmits, disburses the doctors' fees and corrects a line the
// old release posted, each through its window; after each, every reader of the stay and of each of its accounts reads
// what the stored receivable lines add up to.
#include "ReceivableStay.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "platform/components/Connections.h"
#include "platform/components/frmLogin.h"
#include "platform/receivable/LineAccount.h"
#include "platform/settings/Settings.h"
#include "support/PinnedClock.h"
#include "support/db/KeptFolders.h"
#include "support/db/PrintedReport.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace carried_work {

using lang::Currency;

class WorkInACarriedFolder : public app_tests::ReceivableStay, public ::testing::WithParamInterface<QString> {
protected:
    // The program started on a fresh copy of the kept folder, carried as it opens, its clerk logging in through the
    // log-in dialog over the last user it offers; the clocks stand on the last afternoon of the month the folder holds.
    void SetUp() override
    {
        folder_ = std::make_unique<support::KeptFolder>(GetParam());
        ASSERT_TRUE(folder_->IsValid()) << folder_->Error().toStdString();
        settings::SetStoreFolder(folder_->StoreFolder());
        server_ = localserver::LocalServer::OpenFolder(folder_->DataFolder());
        server_->SetClock(kMoment);
        components::UseLocalServer(server_);
        data_ = server_->Connect("Billing");
        app_tests::RegisterEveryLibrary();
        modals.On<components::frmLogin>([](components::frmLogin& login) {
            login.txtUserName->selectAll();
            QTest::keyClick(login.txtUserName, Qt::Key_Backspace);
            QTest::keyClicks(login.txtUserName, "ADMIN");
            QTest::keyClicks(login.txtPassword, "admin123");
            login.cmdOK->click();
        });
        ModTOLV::Main();
        ASSERT_TRUE(frmMain::Default().IsLoaded());
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::HospitalName = "ST. JUDE";
        ModTOLV::HospitalAddress = "Rizal Ave.";
    }

    // ---- What the stored lines add up to ----

    struct Owed {
        Currency bill, fees;
        Currency Total() const { return bill + fees; }
    };
    Currency stored(const QString& where)
    {
        return money(scalar("Select Sum(Amount) From Billing..tbTolvLedger Where IDNum = '" + stay + "'" + where));
    }
    // Each account the stay's lines are owed by, with what its own lines add up to on each side.
    std::map<QString, Owed> storedAccounts()
    {
        std::map<QString, Owed> accounts;
        for (const QList<QVariant>& row :
             rowsOf("Select Distinct AccountNum From Billing..tbTolvLedger Where IDNum = '" + stay +
                    "' And AccountNum Is Not Null")) {
            const QString account = row.value(0).toString().trimmed();
            const auto side = [&](receivable::Side s) {
                return money(scalar("Select " + receivable::AccountOwedSql("Billing..tbTolvLedger", "'" + stay + "'",
                                                                           "'" + account + "'", s)));
            };
            accounts[account] = {side(receivable::Side::HospitalBill), side(receivable::Side::DoctorsFees)};
            // The two sides are the account's lines, whole.
            EXPECT_EQ(accounts[account].Total().ToString(), stored(" And AccountNum = '" + account + "'").ToString())
                << account.toStdString();
        }
        return accounts;
    }
    // What the month's cashier's receipts collected of the stay: its lines that lower what it owes under a receipt
    // of the cashier's, as the collections print lists them (positive).
    Currency storedCollections()
    {
        return Currency() - stored(" And Amount < 0 And RefNum In (Select RefNum From Billing..tbCashORMaster) And "
                                   "TransDate >= '12/01/2026' And TransDate < '01/01/2027'");
    }

    // ---- The readers ----

    // The ledger window's account rows (a primary row without its own account stands for the stay's account).
    std::map<QString, Currency> ledgerRows()
    {
        const auto rows = std::make_shared<std::map<QString, Currency>>();
        openLedger(stay, [=](PatientsLedgerBase& w) {
            for (int index : QList<int>{w.PrimaryIndex()} + w.PartitionIndexes()) {
                QString account = w.AccountTransfer(index).trimmed();
                if (account.isEmpty() && index == w.PrimaryIndex())
                    account = w.AccountNumText().trimmed();
                if (!account.isEmpty())
                    (*rows)[account] += lang::CurrencyOrZero(w.TransferAmount(index));
            }
        });
        return *rows;
    }
    Currency ledgerTotal()
    {
        const auto total = std::make_shared<Currency>();
        openLedger(stay, [=](PatientsLedgerBase& w) { *total = lang::CurrencyOrZero(w.txtTotalBill->text()); });
        return *total;
    }
    Currency computed(const char* procedure)
    {
        return money(rowsOf(QString("Billing..%1 '%2'").arg(QLatin1String(procedure), stay)).value(0).value(0));
    }
    // The stay's lines in December's collections, detailed, as the payments' summary window prints it.
    Currency collections()
    {
        const QString address = scalar("Select Address1 From Patient_Data..tbHospitalInfo").toString();
        return lastOfEach(printed("\\OverAllCollection.rpt",
                                  {"12/01/2026", "12/31/2026", "1", ModTOLV::HospitalName, address, "2"},
                                  report::LineKind::Detail, stay));
    }
    // The stay's doctors' fees in the posted doctors' disbursement of the second half of December, detailed, as the
    // doctors' window prints it: each line's gross amount.
    Currency postedToDoctors()
    {
        const QString text = support::PrintedReportText(
            reportoutput::Prepare(ModTOLV::ReportsFolder + "\\rptDoctorsReportDetailsPosted.rpt",
                                  {"12/16/2026", "12/16/2026", "", ModTOLV::HospitalName, 3, ModTOLV::HospitalAddress,
                                   "ADMIN", "W", "", "I"}));
        static const QRegularExpression amount(R"(\s(-?\d{1,3}(?:,\d{3})*\.\d{2})\s)");
        Currency gross;
        for (const QString& line : text.split('\n'))
            if (line.contains(" " + stay + " "))
                gross += lang::CurrencyOrZero(amount.match(line).captured(1));
        return gross;
    }
    // The doctors' module's fee lines of the stay that posting took, as stored.
    Currency storedPostedToDoctors()
    {
        return money(scalar("Select Sum(f.Amount) From Billing..tbBillDoctorsFee f Where f.IDNum = '" + stay +
                            "' And Exists (Select 1 From Billing..tbTolvFeeLine l Where l.DisbPosting = "
                            "'I261216261231CC' And l.IDNum = f.IDNum And l.DoctorID = f.DoctorID And l.DisbDocNumber = "
                            "f.DisbDocNumber)"));
    }
    // The balance the stay's complete statement states.
    Currency completeStatement()
    {
        QVariantList values{stay};
        while (values.size() < 30)
            values << QString();
        values[26] = 0.0; // the credit line, a number
        const auto footers = printed("\\SOA_CompleteDepartmental.rpt", values, report::LineKind::ReportFooter);
        return footers.isEmpty() ? Currency() : footers.last().last();
    }

    // What a new transmittal of a company's account lists of the stay to bill: read only while no line of the account
    // is billed (a billed stay is offered to no new transmittal).
    std::optional<Currency> transmittalList(const QString& account)
    {
        const QString patient =
            scalar("Select HospNum From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toString().trimmed();
        if (account == patient || scalar("Select count(*) From Billing..tbTolvLedger Where IDNum = '" + stay +
                                         "' And AccountNum = '" + account + "' And IsNull(InvoiceNum, '') <> ''")
                                          .toInt() > 0)
            return std::nullopt;
        return transmittalOffer(account, stay);
    }

    // Every reader of the stay and of each of its accounts reads what the stored lines add up to after `step`.
    void everyReaderAgrees(const QString& step)
    {
        SCOPED_TRACE(step.toStdString());
        const std::map<QString, Owed> accounts = storedAccounts();
        Owed whole;
        for (const auto& [account, owed] : accounts) {
            whole.bill += owed.bill;
            whole.fees += owed.fees;
        }
        const auto agree = [&step](const QString& reader, const Currency& read, const Currency& owed) {
            if (read != owed)
                ADD_FAILURE() << QString("after %1: %2 reads %3 where the stored lines add up to %4")
                                     .arg(step, reader, read.ToString(), owed.ToString())
                                     .toStdString();
        };
        agree("the ledger window's Total Bill", ledgerTotal(), whole.Total());
        agree("the complete computation of the hospital bill", computed("sp_TOLV_ComputeCompleteHospitalBill"),
              whole.bill);
        agree("the complete computation of the doctors' fees", computed("sp_TOLV_ComputeCompleteMedicalFee"),
              whole.fees);
        agree("the aging with fees", aged(true), whole.Total());
        agree("the aging of the hospital bill", aged(false), whole.bill);
        agree("December's collections", collections(), storedCollections());
        agree("the complete statement", completeStatement(), whole.Total());
        agree("the posted doctors' disbursement of December 16 to 31", postedToDoctors(), storedPostedToDoctors());
        const std::map<QString, Currency> rows = ledgerRows();
        for (const auto& [account, owed] : accounts) {
            const QString of = ", " + account;
            const auto row = rows.find(account);
            agree("the ledger's account row" + of, row == rows.end() ? Currency() : row->second, owed.Total());
            agree("the aging with fees" + of, aged(true, account), owed.Total());
            agree("the aging of the hospital bill" + of, aged(false, account), owed.bill);
            agree("the statement of the account (multiple company summary)" + of, statementOf(account, 10),
                  owed.Total());
            if (const std::optional<Currency> listed = transmittalList(account))
                agree("a new transmittal's list" + of, *listed, owed.Total());
        }
        // No account the ledger shows is one the lines do not owe.
        for (const auto& [account, shown] : rows)
            if (accounts.count(account) == 0)
                agree("the ledger's account row of " + account + " (no line)", shown, Currency());
    }

    // The account the stay's lines under `reference` are owed by.
    QString accountOf(const QString& reference)
    {
        return scalar("Select Max(AccountNum) From Billing..tbTolvLedger Where IDNum = '" + stay + "' And RefNum = '" +
                      reference + "'")
            .toString()
            .trimmed();
    }

    // The partition window from the ledger: `bill` of the hospital bill given to `account` in the first partition
    // row the stay's partition leaves free.
    void partitionToNextRow(const QString& account, const QString& bill)
    {
        const auto save = [this, account, bill](TransferAccountBase& w) {
            int slot = -1;
            for (int s : w.Spec().partitionSlots)
                if (slot < 0 && w.txtAccount[s]->text().trimmed().isEmpty())
                    slot = s;
            ASSERT_GE(slot, 0) << "no partition row is free";
            enterInPartition(w, w.txtAccount[slot], account);
            enterInPartition(w, w.txtHospital[slot], bill);
            support::Focus(w.cmdAccountCancel);
            dialogs.Expect("Account successfully transferred... ");
            support::Click(w.cmdAccountOK);
        };
        modals.On<frmTransferAccount>(save);
        modals.On<frmTransferAccountV3>(save);
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    }

    static inline const QDateTime kMoment{QDate(2026, 12, 31), QTime(15, 0)};
    std::unique_ptr<support::KeptFolder> folder_;
};

TEST_P(WorkInACarriedFolder, EveryStepOfTheClerkIsReadAlikeByEveryReader)
{
    const support::PinnedClock clock(kMoment);
    everyReaderAgrees("the carrying over");

    // A charge: two fecalyses (200.00) and doctor 1001's fee of 300.00.
    const Currency before = stored("");
    transactionEntry(3, {"LB", "LB101", "CS7781", "2", "", "", "", "MD", "1001", "@clear", "1", "300", "", ""});
    EXPECT_EQ(stored("").ToString(), (before + Currency(500)).ToString());
    everyReaderAgrees("the charge");

    // Paid: 100.00 at the cashier's (receipt OR7781, its line and receipt as the cashier's program writes them) and
    // 100.00 typed by the clerk under the charge's account.
    const QString charged = accountOf("CS7781");
    ASSERT_FALSE(charged.isEmpty());
    data_->Execute(
        "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
        "DrCr) VALUES ('7000771', 'OR7781', 'PY', 'CASH', 1, 100, '2026-12-31 14:00:00', 'C')");
    data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('OR7781', '2026-12-31 "
                   "14:00:00', 100)");
    paymentOf(charged, "PY7781", "100");
    EXPECT_EQ(stored(" And RefNum In ('OR7781', 'PY7781')").ToString(), Currency(-200).ToString());
    everyReaderAgrees("the payment");

    // The employer's receipt allocated: 100.00 of the hospital bill, and the fees the window proposes with it.
    const Currency fees = allocateReceipt("100");
    EXPECT_EQ((stored(" And RefNum = 'LS7771'") - money(scalar("Select Sum(Amount) From Billing..tbTolvLedger Where "
                                                               "IDNum = '7000771' And RefNum = 'LS7771' And TransDate "
                                                               "< '12/31/2026'")))
                  .ToString(),
              (Currency() - Currency(100) + fees).ToString());
    everyReaderAgrees("the allocation");

    // The patient himself takes 50.00 of the hospital bill in the partition's next row.
    const Currency owedBefore = stored("");
    partitionToNextRow("00007771", "50");
    EXPECT_EQ(stored("").ToString(), owedBefore.ToString());
    EXPECT_EQ(stored(" And AccountNum = '00007771'").ToString(), Currency(50).ToString());
    everyReaderAgrees("the partition");

    // The HMO's share billed by a transmittal.
    EXPECT_FALSE(transmit("C0002", stay).isEmpty());
    everyReaderAgrees("the transmittal");

    // The in-patients' fees of the second half of December posted for disbursement: the fee charged today among them,
    // as the doctors' module keeps it.
    data_->Execute(
        "INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
        "PaymentType, Amount, Rate, ClearingDays, Remarks) VALUES ('2026-12-31 10:00:00', '1001', '7000771', "
        "'ZAMORA, LUIS R', 'I', 'CC', 300, 0, 0, '')");
    {
        frmMain::Default().Item("mnuDetails")->trigger();
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 16));
            w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 31));
        }
        w.optInPatient->click();
        dialogs.Expect("Disbursement successfully posted!");
        w.cmdPost->click();
        w.cmdCancel->click();
    }
    EXPECT_EQ(scalar("Select Max(l.DisbPosting) From Billing..tbTolvFeeLine l Where l.IDNum = '7000771' And "
                     "l.DoctorID = '1001' And l.TransDate >= '12/31/2026'")
                  .toString(),
              "I261216261231CC");
    everyReaderAgrees("the disbursement");

    // The laboratory the old release posted (ten fecalyses, slip CS7771) corrected: four of them taken back.
    const Currency beforeCorrection = stored("");
    const QString laboratory = accountOf("CS7771");
    pickPostedLine("CS7771");
    transactionEntry(8, {"LB", "@q", "4", "", "", ""});
    EXPECT_EQ(stored("").ToString(), (beforeCorrection - Currency(400)).ToString());
    EXPECT_EQ(accountOf("CS7771"), laboratory);
    everyReaderAgrees("the correction of the old release's line");
}

INSTANTIATE_TEST_SUITE_P(KeptFolders, WorkInACarriedFolder, ::testing::ValuesIn(support::KeptReleases()),
                         [](const ::testing::TestParamInfo<QString>& info) { return "r" + info.param.toStdString(); });

} // namespace carried_work
