#include "ReceivableStay.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmApplyPF.h"
#include "allocation/frmRefundVoucher.h"
#include "allocation/frmShowAllocation.h"
#include "allocation/frmShowAllocationPF.h"
#include "arreports/frmSummaryOfUnpaidBills.h"
#include "core/Openers.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/frmPackageEntry.h"
#include "ledger/frmCertification.h"
#include "lookup/ctlGrid.h"
#include "notes/frmReminderLetter.h"
#include "partition/frmTransferAccount.h"
#include "payroll/frmSalaryDeduction.h"
#include "platform/components/frmCodeList.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TabbedDialog.h"
#include "posting/frmTransactionEntry.h"
#include "statements/RenderedStatement.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace {

using lang::Currency;

// What a stay or one of its accounts owes on its hospital bill and on its doctors' fees.
struct Owed {
    Currency bill, fees;
};

// A stay of an employees' company account (E0777) with a second, partition account (the HMO C0002) to come,
// discharged from a ward and holding nothing yet. Each test saves lines through their own windows, as the clerk
// does, and then holds every reader a clerk sees against what the stay and each account owe.
class ReceivableReview : public app_tests::ReceivableStay {
protected:
    Currency stored(const QString& where)
    {
        return money(
            scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where IDNum = '" + stay + "' And " + where));
    }

    // ---- Saves, each through its window ----

    // Laboratory 1,000.00 and the fee of doctor 1001, 500.00, none of his bills looked up.
    void charge()
    {
        transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
    }
    // The doctor's fee paid through transaction entry (FP) under receipt FP7771.
    void feePayment(const QString& amount) { transactionEntry(3, {"FP", "1001", "FP7771", "1", amount, "", ""}); }
    // The correction window takes back the whole of the posted line of `reference`.
    void reverseWhole(const QString& code, const QString& reference)
    {
        pickPostedLine(reference);
        transactionEntry(8, {code, "", "", ""});
    }
    // A partition from the ledger: `bill` of the hospital bill and `fee` of doctor 1001's fee (none if empty) to
    // C0002 (the first save), or saved again as it stands.
    void partition(bool first, const QString& bill, const QString& fee)
    {
        partitionFromLedger(first ? QList<std::tuple<QString, QString, QString>>{{"C0002", bill, fee}}
                                  : QList<std::tuple<QString, QString, QString>>{});
    }

    // Delete Doctor in transaction entry for doctor 1001, the messages it answers with expected.
    void deleteDoctor(const QStringList& messages)
    {
        modals.On<frmTransactionEntry>([=, this](frmTransactionEntry& w) {
            type(w, {"MD", "1001"});
            ASSERT_TRUE(w.cmdOptions[3]->isEnabled());
            dialogs.Expect("This action cannot be undone. Are you sure?").Answer(ui::vbYes);
            for (const QString& message : messages)
                dialogs.Expect(message);
            support::Click(w.cmdOptions[3]);
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    }

    // 100.00 of a deposit of 200.00 the cashier took applied to doctor 1001's fee (AF7771).
    void applyDepositToFee()
    {
        data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, "
                       "TransDate) VALUES ('" +
                       stay + "', 'DP7771', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')");
        report::ShowRecorder application;
        applyDepositToFees("100", "AF7771");
    }

    // ---- The salary deduction window ----

    // What the salary deduction's employees' list offers of the stay, and its doctors' pop-up.
    struct Offered {
        bool listed = false;
        Currency hb, md;
        std::map<QString, Currency> doctors;
    };

    // Generates the employees' list of the business class; `inRow` runs with the stay's row (0 if not listed).
    void salaryDeduction(const std::function<void(frmSalaryDeduction&, int)>& inRow)
    {
        const QString client = ModTOLV::ClientCode;
        ModTOLV::ClientCode = "QWT";
        modals.On<frmSalaryDeduction>([=, this](frmSalaryDeduction& w) {
            support::Focus(w.txtClass[0]);
            support::Type(w.txtClass[0], "S");
            support::Press(w.txtClass[0], Qt::Key_Tab);
            support::Click(w.cmdOptions[0]);
            int row = 0;
            for (int r = 1; r < w.grdList->GridRows(); ++r)
                if (w.grdList->CellText(r, frmSalaryDeduction::colIDNum) == stay)
                    row = r;
            inRow(w, row);
            w.Unload();
        });
        frmMain::Default().Item("mnuSalaryDeduction")->trigger();
        ModTOLV::ClientCode = client;
    }

    Offered offeredForDeduction()
    {
        const auto offered = std::make_shared<Offered>();
        salaryDeduction([=, this](frmSalaryDeduction& w, int row) {
            if (row == 0)
                return;
            offered->listed = true;
            offered->hb = lang::CurrencyOrZero(w.grdList->CellText(row, frmSalaryDeduction::colHB));
            offered->md = lang::CurrencyOrZero(w.grdList->CellText(row, frmSalaryDeduction::colMD));
            modals.On<frmSalaryDeductionMD>([=, this](frmSalaryDeductionMD& p) {
                for (int r = 1; r < p.grdProf->GridRows(); ++r)
                    if (!p.grdProf->CellText(r, 1).trimmed().isEmpty())
                        offered->doctors[p.grdProf->CellText(r, 1).trimmed()] =
                            lang::CurrencyOrZero(p.grdProf->CellText(r, 3));
                p.cmdCancel->click();
            });
            support::TypeInCell(*w.grdList, row, frmSalaryDeduction::colMDDeduction, "1");
        });
        return *offered;
    }

    // Deducts `hb` of the hospital bill and `md` of doctor 1001's fee from the employee's salary.
    void deductFromSalary(const QString& hb, const QString& md)
    {
        salaryDeduction([=, this](frmSalaryDeduction& w, int row) {
            ASSERT_GT(row, 0);
            support::TypeInCell(*w.grdList, row, frmSalaryDeduction::colHBDeduction, hb);
            modals.On<frmSalaryDeductionMD>([=, this](frmSalaryDeductionMD& p) {
                ASSERT_GE(p.grdProf->GridRows(), 2);
                support::TypeInCell(*p.grdProf, 1, 4, md);
                p.cmdSave->click();
            });
            support::TypeInCell(*w.grdList, row, frmSalaryDeduction::colMDDeduction, "1");
            dialogs.Expect("Data sucessfully save!");
            support::Click(w.cmdOptions[2]);
        });
    }

    // ---- Readers ----

    // The ledger window's boxes: Total Hosp. Bill, Total Prof. Fee, Total Less / Payment, Total Bill.
    std::map<QString, Currency> ledgerBoxes()
    {
        const auto boxes = std::make_shared<std::map<QString, Currency>>();
        openLedger(stay, [=, this](PatientsLedgerBase& w) {
            (*boxes)["hospital bill"] = lang::CurrencyOrZero(w.txtTotalHospBill->text());
            (*boxes)["prof. fee"] = lang::CurrencyOrZero(w.txtProfFee->text());
            (*boxes)["less / payment"] = lang::CurrencyOrZero(w.txttotalpayment->text());
            (*boxes)["total bill"] = lang::CurrencyOrZero(w.txtTotalBill->text());
        });
        return *boxes;
    }

    // The interest window's list of an account's unpaid stays discharged in December: the stay's balance.
    Currency interestList(const QString& account)
    {
        data_->Execute("Billing..TOLV_InsertUnpaidBills '" + account + "', '00101', '12/01/2026', '12/31/2026'");
        Currency balance;
        for (const QList<QVariant>& row : rowsOf("Billing..TOLV_LoadUnpaidBills '00101', 0"))
            if (row.value(1).toString() == stay)
                balance += money(row.value(3));
        return balance;
    }

    static Currency stated(const QString& text, const QString& label)
    {
        QRegularExpressionMatch found;
        for (const QRegularExpressionMatch& match :
             QRegularExpression(label + " +(\\()?([-0-9,.]+)", QRegularExpression::CaseInsensitiveOption)
                 .globalMatch(text))
            found = match;
        if (!found.hasMatch())
            return Currency::FromDouble(-999999);
        const Currency amount = lang::CurrencyOrZero(found.captured(2));
        return found.captured(1).isEmpty() ? amount : Currency() - amount;
    }

    // The balance ("BALANCE DUE") of the statement printed from the ledger with the window's option chosen.
    Currency statementBalance(int option)
    {
        report::ShowRecorder shows;
        modals.On<frmStatementOfAccountOptions>([option](frmStatementOfAccountOptions& w) {
            w.optOptions[option]->click();
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        if (shows.Records().isEmpty())
            return Currency::FromDouble(-999999);
        QTemporaryDir out;
        return stated(RenderedStatement(shows.Records().last(), out.filePath("statement.pdf")), "BALANCE DUE");
    }

    Currency certification(const QString& label)
    {
        report::ShowRecorder shows;
        modals.On<frmCertification>([](frmCertification& w) { w.cmdOptions[0]->click(); });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[1]->click(); });
        return shows.Records().isEmpty() ? Currency::FromDouble(-999999)
                                         : stated(support::PrintedReportText(shows.Records().last().report), label);
    }

    Currency reminderLetter()
    {
        const auto amount = std::make_shared<Currency>();
        modals.On<frmReminderLetter>([amount](frmReminderLetter& w) {
            *amount = lang::CurrencyOrZero(w.txtAmount->text());
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuReminder->trigger(); });
        return *amount;
    }

    // The summary of unpaid bills of an account as its window prints it: the stay's balance (the line's
    // last amount but its interest, none at a rate of nothing).
    Currency unpaidBills(const QString& account)
    {
        report::ShowRecorder shows;
        modals.On<frmSummaryOfUnpaidBills>([=, this](frmSummaryOfUnpaidBills& w) {
            support::Click(w.optOption[1]);
            w.txtAccount[0]->clear();
            support::Type(w.txtAccount[0], account);
            support::Press(w.txtAccount[0], Qt::Key_Tab);
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuSOAAll")();
        if (shows.Records().isEmpty())
            return Currency::FromDouble(-999999);
        Currency balance;
        for (const QString& line : support::PrintedReportText(shows.Records().last().report).split('\n'))
            if (line.contains(stay)) {
                QStringList amounts;
                for (const QRegularExpressionMatch& m :
                     QRegularExpression("\\(?-?[0-9,]+\\.[0-9]{2}\\)?").globalMatch(line))
                    amounts << m.captured(0);
                const QString text = amounts.value(amounts.size() - 2);
                const Currency amount = lang::CurrencyOrZero(QString(text).remove('(').remove(')'));
                balance += text.startsWith('(') ? Currency() - amount : amount;
            }
        return balance;
    }

    // Holds every reader against what the stay owes (`whole`) and what each account owes (`accounts`): a
    // disagreement fails the test, naming the reader, what it shows and what it should.
    void expectEveryReader(const QString& after, const Owed& whole, const std::map<QString, Owed>& accounts)
    {
        const Currency total = whole.bill + whole.fees;
        const QString quoted = "'" + stay + "'";
        QList<std::tuple<QString, Currency, Currency>> readings{
            {"ledger window, Total Bill", ledgerBoxes()["total bill"], total},
            {"complete computation, hospital bill",
             money(rowsOf("Billing..sp_TOLV_ComputeCompleteHospitalBill " + quoted).value(0).value(0)), whole.bill},
            {"complete computation, doctors' fees",
             money(rowsOf("Billing..sp_TOLV_ComputeCompleteMedicalFee " + quoted).value(0).value(0)), whole.fees},
            {"reminder letter", reminderLetter(), whole.bill > Currency() ? total : whole.bill},
            {"certification, hospital bill", certification("Hospital bill"), whole.bill},
            {"certification, medical fee", certification("Medical fee"), whole.fees},
            // A stay of several accounts has the multiple company summary in place of the complete summary.
            {"statement, summarized", statementBalance(accounts.size() > 1 ? 10 : 5), total},
            {"statement, complete by department", statementBalance(9), total},
            {"aging with fees", aged(true), total},
            {"aging of the hospital bill", aged(false), whole.bill},
            {"loyalty bill", money(rowsOf("Billing..sp_TOLV_ComputeHospitalBill_Loyalty " + quoted).value(0).value(0)),
             whole.bill},
        };
        const Offered offered = offeredForDeduction();
        // The employees' list offers what the employee's account owes, another account's share none of it.
        const auto employees = accounts.find("E0777");
        const Owed own = employees == accounts.end() ? Owed{} : employees->second;
        const bool ownListed = own.bill > Currency() || own.fees > Currency();
        // The salary deduction's hospital bill and its doctors' pop-up read the employee's account alike.
        readings.append(
            {"deduction bill",
             money(rowsOf("Select Billing.dbo.fn_ComputeHospitalBillForDeduction(" + quoted + ")").value(0).value(0)),
             own.bill});
        readings.append({"employees' list, HB", offered.hb, ownListed ? own.bill : Currency()});
        readings.append({"employees' list, MD", offered.md, ownListed ? own.fees : Currency()});
        const auto doctor = offered.doctors.find("1001");
        readings.append({"doctors' pop-up, 1001", doctor == offered.doctors.end() ? Currency() : doctor->second,
                         ownListed && own.fees > Currency() ? own.fees : Currency()});
        for (const auto& [account, owed] : accounts) {
            const Currency balance = owed.bill + owed.fees;
            readings.append({"aging with fees, " + account, aged(true, account), balance});
            readings.append({"aging of the hospital bill, " + account, aged(false, account), owed.bill});
            readings.append(
                {"interest list, " + account, interestList(account), balance > Currency() ? balance : Currency()});
        }
        for (const auto& [reader, shown, expected] : readings)
            if (shown != expected)
                ADD_FAILURE() << QString("after %1: %2 shows %3 where it should show %4")
                                     .arg(after, reader, shown.ToString(), expected.ToString())
                                     .toStdString();
    }
};

TEST_F(ReceivableReview, AFeePaymentAndItsReversalMoveEveryReaderDownAndBackUp)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    ASSERT_EQ(stored("RevenueID In ('LB', 'MD')"), Currency(1500));
    const std::map<QString, Currency> charged = ledgerBoxes();
    expectEveryReader("the charge", {Currency(1000), Currency(500)}, {{"E0777", {Currency(1000), Currency(500)}}});

    feePayment("100");
    ASSERT_EQ(stored("RevenueID = 'FP'"), Currency(100));
    expectEveryReader("the fee payment", {Currency(1000), Currency(400)}, {{"E0777", {Currency(1000), Currency(400)}}});

    reverseWhole("FP", "FP7771");
    ASSERT_EQ(stored("RevenueID = 'FP'"), Currency());
    expectEveryReader("the fee payment's reversal", {Currency(1000), Currency(500)},
                      {{"E0777", {Currency(1000), Currency(500)}}});
    // The ledger's boxes come back to what they showed before the payment, each of them.
    for (const auto& [box, amount] : ledgerBoxes())
        EXPECT_EQ(amount, charged.at(box)) << "ledger box " << box.toStdString();
}

TEST_F(ReceivableReview, DeleteDoctorRefusesADoctorPaidThroughTheWindowUntilThePaymentIsReversed)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    feePayment("100");
    deleteDoctor({"A payment has been made for this doctor with O.R.# FP7771", "No Record was deleted."});
    EXPECT_EQ(stored("RevenueID = 'MD'"), Currency(500)) << "the paid doctor's fee stays";

    reverseWhole("FP", "FP7771");
    deleteDoctor({"Medical Transaction(s) has successfully been deleted."});
    EXPECT_EQ(stored("RevenueID = 'MD'"), Currency()) << "once the payment is taken back the fee may go";
}

TEST_F(ReceivableReview, AFeePaidInFullThroughAllocationIsNoLongerOfferedForSalaryDeduction)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    const Offered before = offeredForDeduction();
    ASSERT_TRUE(before.listed);
    EXPECT_EQ(before.doctors.count("1001"), 1u);

    // A receipt's allocation lists the accounts' shares of a partition: 100.00 of the bill goes to the HMO, the
    // employee's account keeping 900.00 and the whole fee.
    partition(true, "100", {});
    allocateReceipt("100"); // the window proposes the whole fee with the bill's 100.00
    expectEveryReader("the allocation of the bill and the whole fee", {Currency(900), Currency()},
                      {{"E0777", {Currency(800), Currency()}}, {"C0002", {Currency(100), Currency()}}});
    Offered after = offeredForDeduction();
    EXPECT_EQ(after.md, Currency());
    EXPECT_EQ(after.doctors.count("1001"), 0u)
        << "the pop-up still offers the paid doctor for " << after.doctors["1001"].ToString().toStdString();
}

TEST_F(ReceivableReview, SalaryDeductionsOfTheBillAndOfAFeeLowerEachSideOnce)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    deductFromSalary("100", "200");
    EXPECT_EQ(stored("RevenueID = 'SD'"), Currency(100));
    EXPECT_EQ(stored("RevenueID = 'SF'"), Currency(200));
    expectEveryReader("the salary deductions", {Currency(900), Currency(300)},
                      {{"E0777", {Currency(900), Currency(300)}}});
}

TEST_F(ReceivableReview, APartitionSavedTwiceMovesEachAccountsBillAndFeeShares)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    partition(true, "400", "50");
    const std::map<QString, Owed> shares{{"E0777", {Currency(600), Currency(450)}},
                                         {"C0002", {Currency(400), Currency(50)}}};
    expectEveryReader("the partition", {Currency(1000), Currency(500)}, shares);
    partition(false, {}, {});
    expectEveryReader("the partition saved again", {Currency(1000), Currency(500)}, shares);
}

TEST_F(ReceivableReview, ADepositAppliedToTheFeeAndADoctorsRefundMoveBothSides)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    applyDepositToFee();
    expectEveryReader("the deposit applied to the fee", {Currency(900), Currency(400)},
                      {{"E0777", {Currency(900), Currency(400)}}});

    // A payment of 1,600.00 leaves the stay 300.00 in credit; 200.00 of it is paid to the doctor as a refund.
    transactionEntry(3, {"PY", "PY7771", "1", "1600", ""});
    refundToDoctor("200");
    expectEveryReader("the doctor's refund", {Currency(-500), Currency(200)},
                      {{"E0777", {Currency(-500), Currency(200)}}});
}

TEST_F(ReceivableReview, ADiscountWithADoctorsShareAndAPackageDealLowerTheirOwnSides)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    const auto [bill, fees] = seniorDiscount();
    Owed owed{Currency(1000) + bill, Currency(500) + fees};
    expectEveryReader("the discount with a doctor's share", owed, {{"E0777", owed}});

    // The package deal brings the laboratory to the package's price.
    Currency deal;
    modals.On<frmPackageEntry>([&](frmPackageEntry& w) {
        w.txtPackageCode->setFocus();
        w.txtPackageCode->clear();
        QTest::keyClicks(w.txtPackageCode, "PKE01");
        QTest::keyClick(w.txtPackageCode, Qt::Key_Return);
        deal = lang::CurrencyOrZero(w.lblPackageDeal->text()) - lang::CurrencyOrZero(w.lblActualPackage->text());
        dialogs.Expect("Data successfully saved!");
        w.Command2->click();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions_Click(15); });
    ASSERT_EQ(modals.Shown<frmPackageEntry>(), 1);
    owed.bill += deal;
    expectEveryReader("the package deal", owed, {{"E0777", owed}});
}

// A doctor whose fee was paid or deducted by another window is as paid as one paid in transaction entry.
TEST_F(ReceivableReview, DeleteDoctorRefusesADoctorPaidFromTheDeposit)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    applyDepositToFee();
    deleteDoctor({"A payment has been made for this doctor with O.R.# AF7771", "No Record was deleted."});
    EXPECT_EQ(stored("RevenueID = 'MD'"), Currency(500)) << "the paid doctor's fee stays";
}

TEST_F(ReceivableReview, DeleteDoctorRefusesADoctorPaidThroughAllocation)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    partition(true, "100", {});
    allocateReceipt("100"); // the whole fee with the bill's 100.00
    ASSERT_EQ(stored("RevenueID = 'MD'"), Currency(500));
    deleteDoctor({"A payment has been made for this doctor with O.R.# LS7771", "No Record was deleted."});
    EXPECT_EQ(stored("RevenueID = 'MD'"), Currency(500)) << "the paid doctor's fee stays";
    expectEveryReader("Delete Doctor", {Currency(900), Currency()},
                      {{"E0777", {Currency(800), Currency()}}, {"C0002", {Currency(100), Currency()}}});
}

TEST_F(ReceivableReview, DeleteDoctorRefusesADoctorPaidByARefundVoucher)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    transactionEntry(3, {"PY", "PY7771", "1", "1800", ""});
    refundToDoctor("200");
    const QString reference =
        scalar("Select max(RefNum) From Billing..tbBillDailyBill Where IDNum = '" + stay + "' And RevenueID = 'FP'")
            .toString();
    ASSERT_FALSE(reference.isEmpty());
    deleteDoctor({"A payment has been made for this doctor with O.R.# " + reference, "No Record was deleted."});
    EXPECT_EQ(stored("RevenueID = 'MD'"), Currency(500)) << "the paid doctor's fee stays";
}

TEST_F(ReceivableReview, DeleteDoctorRefusesADoctorPaidBySalaryDeduction)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    deductFromSalary("0", "200");
    ASSERT_EQ(stored("RevenueID = 'SF'"), Currency(200));
    const QString reference =
        scalar("Select RefNum From Billing..tbBillDailyBill Where IDNum = '" + stay + "' And RevenueID = 'SF'")
            .toString();
    deleteDoctor({"A payment has been made for this doctor with O.R.# " + reference, "No Record was deleted."});
    EXPECT_EQ(stored("RevenueID = 'MD'"), Currency(500)) << "the deducted doctor's fee stays";
}

TEST_F(ReceivableReview, DeleteDoctorOfAnOutPatientVisitAllowsItOnceThePaymentIsReversed)
{
    const support::PinnedClock clock(pinBothClocks());
    stay = "7000772B";
    data_->Execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
                   "('7000772B', '00007771', 'E0777', '2026-12-02 08:00:00', '2026-12-02 10:00:00')");
    data_->Execute("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000772B', '00007771', "
                   "'E0777')");
    charge();
    feePayment("100");
    expectEveryReader("the visit's fee payment", {Currency(1000), Currency(400)},
                      {{"E0777", {Currency(1000), Currency(400)}}});
    deleteDoctor({"A payment has been made for this doctor with O.R.# FP7771", "No Record was deleted."});
    reverseWhole("FP", "FP7771");
    deleteDoctor({"Medical Transaction(s) has successfully been deleted."});
    EXPECT_EQ(money(scalar(
                  "Select Sum(Amount) From Billing..tbBillOPDailyOut Where IDNum = '7000772B' And RevenueID = 'MD'")),
              Currency())
        << "once the payment is taken back the fee may go";
}

} // namespace
