#include "AllocationFixture.h"
#include "BatchFixture.h"

#include "allocation/AllocationCommands.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmRefundVoucher.h"
#include "allocation/frmShowAllocation.h"
#include "allocation/frmUpdateLumpsum.h"
#include "core/Openers.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "reportwindows/ChargesCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmListOfPostedTransactions.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmReportDate.h"
#include "support/db/PrintedReport.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// What a receipt, a deposit and a refund voucher are, read alike by the windows that spend them.
namespace {

const QString kSaveQuestion = "Are you sure you want to save the allocated entries?";

// Fills an allocation of the hospital bill of stay 100 from a receipt, as the picker opens the window.
void FillHospitalBill(support::ScriptedDialogs& dialogs, frmAllocationPayment& w, const QString& receipt,
                      const QString& remittance, const QString& net)
{
    w.FormType = "P";
    w.AdmissionNumber = "100";
    w.HospNum = "00001234";
    w.AccountNum = "C001";
    w.CompanyID = "C001";
    w.PxName = "CRUZ, JUAN P";
    w.Remittance = remittance;
    w.DocNum = receipt;
    w.Show(ui::Modeless);
    w.cmdOptions[1]->setFocus();
    // The stay's doctors' fees are left out of this allocation: the hospital bill alone.
    while (!w.BlankRow(1)) {
        {
            ui::FlexGrid::WindowMove move(*w.grdRevenueEntry);
            w.grdRevenueEntry->SetRow(1);
        }
        dialogs.Expect("Are you sure you want to exclude this entry?").Answer(ui::vbYes);
        support::Click(w.cmdExclude);
    }
    w.txtAmount[3]->setText(net);
    w.txtAmount[0]->setText(net);
}

// The receipts the picker offers for an OR number's beginning, with the amount it shows for each.
QStringList Offered(frmShowAllocation& picker, const QString& orNumber)
{
    picker.txtORNum->setText(orNumber);
    support::Click(picker.cmdFind[1]);
    QStringList offered;
    for (int i = 1; i <= picker.lvwLookUp->Count(); ++i)
        offered << picker.lvwLookUp->Text(i) + " " + picker.lvwLookUp->SubItem(i, 5);
    return offered;
}

class CashierDocuments : public AllocationTest {
protected:
    void SetUp() override
    {
        AllocationTest::SetUp();
        allocation::RegisterCommands();
        // LS2, a lump sum of 3,000.00 from the same account.
        exec({"INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS2', '2026-12-03 10:00:00', "
              "3000)",
              "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
              "Amount) VALUES ('LS2', 'C001', 'C001', 'CL01', 'CHK-2', '2026-12-03 10:00:00', 3000)"});
    }

    // Allocates an amount of a receipt to the hospital bill of stay 100 through the allocation window.
    void Allocate(const QString& receipt, const QString& remittance, const QString& net)
    {
        frmAllocationPayment w;
        FillHospitalBill(dialogs, w, receipt, remittance, net);
        dialogs.Expect(kSaveQuestion).Answer(ui::vbYes);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdOptions[0]);
        ASSERT_FALSE(w.IsLoaded());
    }

    // The cashiering module cancels a receipt.
    void Cancel(const QString& receipt)
    {
        server_->Connect()->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = '" + receipt + "'");
    }

    lang::Currency Stored(const QString& table, const QString& receipt)
    {
        return lang::CCur(scalar("SELECT Amount FROM Billing.." + table + " WHERE RefNum = '" + receipt + "'"));
    }

    // Looks a payment up in the lump-sum correction and types the amount it collected.
    static void Correct(frmUpdateLumpsum& w, const QString& receipt, const QString& amount)
    {
        w.txtRefNum->setText(receipt);
        support::Press(w.txtRefNum, Qt::Key_Return);
        w.txtAmount->setText(amount);
    }
};

} // namespace

// A receipt cancelled after a part of it was allocated is offered no more to be spent, and a window that chose it
// before it was cancelled saves nothing from it; what it paid can still be taken back by an adjustment.
TEST_F(CashierDocuments, ACancelledReceiptIsNeitherOfferedNorSpent)
{
    Allocate("LS2", "3000", "1000");
    Cancel("LS2");
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        support::Activate(&picker);
        EXPECT_EQ(Offered(picker, "LS"), QStringList{"LS1 10000"});
        picker.Unload();
    });
    openers::FindCommand("mnuSubAllocationOfPayment")();
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        support::Activate(&picker);
        EXPECT_EQ(Offered(picker, "LS2"), QStringList{"LS2 1000"});
        picker.Unload();
    });
    openers::FindCommand("mnuAdjustmentCorrection")();

    frmAllocationPayment w;
    FillHospitalBill(dialogs, w, "LS1", "10000", "500");
    Cancel("LS1");
    dialogs.Expect(kSaveQuestion).Answer(ui::vbYes);
    dialogs.Expect("Total amount entered is greater than remaining remittance.\r\nPlease edit the amount before "
                   "proceeding.\r\nRemaining remittance: 0.00");
    support::Click(w.cmdOptions[0]);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'"), 0);
    EXPECT_EQ(Stored("tbCashLumpSum", "LS1"), lang::Currency(10000));
}

// The correction is of what the receipt collected, as the lists print it: what is left follows it less what was
// allocated, and a figure below what was allocated is refused.
TEST_F(CashierDocuments, ALumpSumIsCorrectedInWhatItCollectedNeverBelowWhatItPaid)
{
    Allocate("LS1", "10000", "1500");
    modals.On<frmUpdateLumpsum>([&](frmUpdateLumpsum& w) {
        w.txtRefNum->setText("LS1");
        support::Press(w.txtRefNum, Qt::Key_Return);
        EXPECT_EQ(w.txtAmount->text(), "10000");
        w.txtAmount->setText("1499.99");
        dialogs
            .Expect("Payment LS1 cannot collect 1,499.99: 1,500.00 of it is already allocated.\r\nThe payment was "
                    "not updated.")
            .WithStyle(ui::vbCritical)
            .WithTitle("Error");
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        w.txtAmount->setText("10500");
        dialogs.Expect("Data successfully saved!");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    openers::FindCommand("mnuUpdateLumpsumPayment")();
    EXPECT_EQ(Stored("tbCashORMaster", "LS1"), lang::Currency(10500));
    EXPECT_EQ(Stored("tbCashLumpSum", "LS1"), lang::Currency(9000));

    // A cancelled receipt holds nothing to correct.
    Cancel("LS2");
    modals.On<frmUpdateLumpsum>([&](frmUpdateLumpsum& w) {
        w.txtRefNum->setText("LS2");
        dialogs.Expect("Document doesn't exist!");
        support::Press(w.txtRefNum, Qt::Key_Return);
        w.Unload();
    });
    openers::FindCommand("mnuUpdateLumpsumPayment")();
    EXPECT_EQ(Stored("tbCashORMaster", "LS2"), lang::Currency(3000));
}

// One clerk corrects a lump sum while another spends it: whichever saves second is held against what the first left.
TEST_F(CashierDocuments, TwoWorkstationsCorrectingAndSpendingOneLumpSumAtOnce)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    modals.On<frmUpdateLumpsum>([&](frmUpdateLumpsum& first) {
        Correct(first, "LS1", "3000");
        frmAllocationPayment spending;
        AsWorkstation(other, [&] {
            FillHospitalBill(dialogs, spending, "LS1", "10000", "4000");
            dialogs.Expect(kSaveQuestion).Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully saved!");
            support::Click(spending.cmdOptions[0]);
        });
        dialogs.Expect("Payment LS1 cannot collect 3,000.00: 4,000.00 of it is already allocated.\r\nThe payment "
                       "was not updated.");
        support::Click(first.optOptions[0]);
        first.txtAmount->setText("4500");
        dialogs.Expect("Data successfully saved!");
        support::Click(first.optOptions[0]);
    });
    openers::FindCommand("mnuUpdateLumpsumPayment")();
    EXPECT_EQ(Stored("tbCashORMaster", "LS1"), lang::Currency(4500));
    EXPECT_EQ(Stored("tbCashLumpSum", "LS1"), lang::Currency(500));

    // The other way round: the allocation read 3,000.00 left of LS2 before it was corrected down to 500.00.
    frmAllocationPayment spending;
    FillHospitalBill(dialogs, spending, "LS2", "3000", "800");
    modals.On<frmUpdateLumpsum>([&](frmUpdateLumpsum& w) {
        AsWorkstation(other, [&] {
            Correct(w, "LS2", "500");
            dialogs.Expect("Data successfully saved!");
            support::Click(w.optOptions[0]);
        });
    });
    openers::FindCommand("mnuUpdateLumpsumPayment")();
    dialogs.Expect(kSaveQuestion).Answer(ui::vbYes);
    dialogs.Expect("Total amount entered is greater than remaining remittance.\r\nPlease edit the amount before "
                   "proceeding.\r\nRemaining remittance: 500.00");
    support::Click(spending.cmdOptions[0]);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS2'"), 0);
    EXPECT_EQ(Stored("tbCashLumpSum", "LS2"), lang::Currency(500));
}

// A deposit pays a doctor only an amount above zero: typed into the cell, or loaded for a doctor paid beyond his
// fee, a payment of nothing or less would post his fee as owed again and the deposit as grown.
TEST_F(BatchTest, ADepositPaysADoctorOnlyAnAmountAboveZero)
{
    modals.On<frmShowAllocationPF>([this](frmShowAllocationPF& list) {
        modals.On<frmApplyPF>([this](frmApplyPF& a) {
            for (const char* typed : {"-500", "-0.01"}) {
                SCOPED_TRACE(typed);
                dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbCritical);
                TypeIntoCell(*a.grdDoctor, 1, 4, typed);
                EXPECT_EQ(a.grdDoctor->GetText(1, 4), "2,000.00");
                a.grdDoctor->txtEntry->setText(a.grdDoctor->GetText(1, 4));
            }
            dialogs
                .Expect("A payment from the deposit must be greater than zero. Clear the payment to leave the "
                        "doctor unpaid.")
                .WithStyle(ui::vbExclamation);
            TypeIntoCell(*a.grdDoctor, 1, 4, "0");
            EXPECT_EQ(a.grdDoctor->GetText(1, 4), "2,000.00");
            a.cmdExit->click();
        });
        list.txtORNum->setText("CRUZ");
        list.cmdFind[1]->click();

        // Doctor 1002 was paid 1,500.00 of his 1,000.00 elsewhere: his row comes up at -500.00.
        exec({line("tbBillDailyBill", "100", "FP", "1002", "1500", "C")});
        modals.On<frmApplyPF>([this](frmApplyPF& a) {
            ASSERT_EQ(a.grdDoctor->GetText(2, 4), "-500.00");
            dialogs
                .Expect("A payment from the deposit must be greater than zero. Clear the payment to leave the doctor "
                        "unpaid. (doctor 1002 is paid -500.00.) Nothing was saved.")
                .WithStyle(ui::vbCritical);
            a.cmdIssue->click();
            EXPECT_TRUE(a.IsLoaded());
            a.cmdExit->click();
        });
        list.cmdFind[1]->click();
    });
    openers::FindCommand("mnuDepositToPF")();
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'AF'").toInt(), 0);
}

// The rule of the allocation window's hospital bill holds in the batch list: a discount beyond a stay's bill is
// refused in its cell, and one that a percentage made is refused at Allocate, naming the stay.
TEST_F(BatchTest, ADiscountBeyondTheBillIsRefusedInItsCellAndAtAllocate)
{
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        dialogs.Expect("You are not allowed to enter a negative amount for the hospital bill.")
            .WithStyle(ui::vbExclamation);
        TypeIntoCell(*w.grdPatient, 1, 8, "9000");
        EXPECT_EQ(w.grdPatient->GetText(1, 8), "0.00");
        EXPECT_EQ(w.grdPatient->GetText(1, 7), "7,000.00");
        w.grdPatient->txtEntry->setText("0.00");
        TypeIntoCell(*w.grdPatient, 2, 5, "225");
        dialogs.Expect(kSaveQuestion).Answer(ui::vbYes);
        dialogs
            .Expect("You are not allowed to enter a negative amount for the hospital bill of patient P200 - REYES, "
                    "ANA L. Can't Proceed with the saving process.")
            .WithStyle(ui::vbCritical)
            .WithTitle("MESSAGE");
        w.cmdAllocate->click();
        w.Unload();
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1'").toInt(), 0);
}

namespace {

class CashiersDay : public CashierDocuments {
protected:
    void SetUp() override
    {
        CashierDocuments::SetUp();
        // What the cashiering module recorded on 12/14/2026 beside the desk's lump sums: the patient's deposit on stay
        // 100 (DP0001), a payment of visit P200 in cash (OR1001) and one by card (OR1002).
        OpenCashiersDesk();
        const QString day = "'2026-12-14 08:30:00'";
        exec({"INSERT INTO Billing..tbTolvDoctorWithHolding (DoctorID, WithHoldTax) VALUES ('1002', 0.1)",
              "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, Remarks) VALUES ('00456', '')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('P200', '00001234', 'C001')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate, AccountNum) "
              "VALUES ('100', 'DP0001', 'DP', 5000, 'C', " +
                  day + ", '00001234')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate) VALUES "
              "('P200', 'OR1001', 'PY', 800, 'C', " +
                  day + ")",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate) VALUES "
              "('P200', 'OR1002', 'PY', 300, 'C', " +
                  day + ")",
              "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('DP0001', " + day + ", 5000)",
              "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('OR1001', " + day + ", 800)",
              "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('OR1002', " + day + ", 300)"});
    }

    // A refund voucher of stay 100 (a credit of 5,000.00 by then), issued by the clerk logged in.
    void IssueVoucher(int option, const QString& amount, bool doctor)
    {
        frmRefundVoucher& w = frmRefundVoucher::Default();
        w.InitializeParms("100", "00001234", "C001", lang::Currency(-5000));
        w.Show(ui::Modeless);
        support::Click(w.cmdNew);
        w.txtAmount->setText(amount);
        w.optRefundType[option]->click();
        if (doctor) {
            support::Type(w.txtDoctor, "1002");
            dialogs.Expect("Do you wish to withhold tax?").Answer(ui::vbYes);
            support::Press(w.txtDoctor, Qt::Key_Return);
        }
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.cmdIssue);
        w.Unload();
    }

    void Reprint(const QString& voucher, const QString& recipient)
    {
        frmRefundVoucher& w = frmRefundVoucher::Default();
        w.InitializeParms("100", "00001234", "C001", lang::Currency(-5000));
        w.Show(ui::Modeless);
        w.txtRvNum->setText(voucher);
        support::Click(w.cmdSearch);
        w.txtRecipient->setText(recipient);
        support::Click(w.cmdIssue);
        w.Unload();
    }

    // The text of the list a report window printed for the day.
    QString DateList(const char* item)
    {
        modals.On<frmReportDate>([](frmReportDate& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 14));
            support::Click(w.cmdOptions[0]);
        });
        openers::FindCommand(item)();
        return support::PrintedReportText(shows.Records().last().report);
    }

    // The refund vouchers of the day listed under a type (the list's entry) by a clerk ("" every clerk).
    QString Vouchers(int type, const QString& clerk)
    {
        modals.On<frmListOfPostedTransactions>([=, this](frmListOfPostedTransactions& w) {
            w.cmbRefundType->setCurrentIndex(type);
            support::Click(w.OptPatientType[2]);
            if (!clerk.isEmpty()) {
                support::Click(w.optOption[1]);
                support::Type(w.txtUserID, clerk);
            }
            support::Click(w.cmdOptions[0]);
            w.Unload();
        });
        openers::FindCommand("mnuRefundVoucher")();
        return support::PrintedReportText(shows.Records().last().report);
    }

    report::ShowRecorder shows;
};

} // namespace

// A cashier's day through the windows, then each of the day's lists read back from its print and held against what
// the day stored: the cancelled lump sum LS4 is in none of them, LS3 counts at what it was corrected to collect, and
// the refund vouchers are listed under their types and their issuer whoever reprinted them.
TEST_F(CashiersDay, EachListOfTheDayPrintsWhatTheDayStored)
{
    // The receipts offered to be spent.
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        support::Activate(&picker);
        EXPECT_EQ(Offered(picker, "LS"), (QStringList{"LS1 10000", "LS2 3000", "LS3 12000"}));
        picker.Unload();
    });
    openers::FindCommand("mnuSubAllocationOfPayment")();
    // 1,500.00 of LS3 to stay 100; then LS3 is found to have collected 11,000.00.
    Allocate("LS3", "12000", "1500");
    modals.On<frmUpdateLumpsum>([&](frmUpdateLumpsum& w) {
        Correct(w, "LS3", "11000");
        dialogs.Expect("Data successfully saved!");
        support::Click(w.optOptions[0]);
    });
    openers::FindCommand("mnuUpdateLumpsumPayment")();
    EXPECT_EQ(Stored("tbCashORMaster", "LS3"), lang::Currency(11000));
    EXPECT_EQ(Stored("tbCashLumpSum", "LS3"), lang::Currency(9500));

    // The deposit pays doctor 1001's 1,000.00; a negative payment is refused first.
    modals.On<frmShowAllocationPF>([&](frmShowAllocationPF& list) {
        modals.On<frmApplyPF>([=, this](frmApplyPF& a) {
            ASSERT_EQ(a.grdDoctor->GetText(1, 1), "1001");
            dialogs.Expect("Please enter a valid amount!");
            TypeIntoCell(*a.grdDoctor, 1, 4, "-500");
            a.grdDoctor->txtEntry->setText(a.grdDoctor->GetText(1, 4));
            TypeIntoCell(*a.grdDoctor, 2, 4, "");
            a.txtRvNum->setText("DA0001");
            dialogs.Expect("Data was successfully saved.");
            a.cmdIssue->click();
        });
        list.txtORNum->setText("CRUZ");
        list.cmdFind[1]->click();
        list.Unload();
    });
    openers::FindCommand("mnuDepositToPF")();
    EXPECT_EQ(sent().filter("sp_TOLV_SaveCharges").size(), 2);

    // Two refunds of stay 100, reprinted by another clerk.
    IssueVoucher(0, "1,000.00", false);
    IssueVoucher(2, "500.00", true);
    // The patient's deposit, his own account's credit, pays the fee C001 was billed: the refund line is his
    // account's, the doctor's payment and tax C001's, which owes as much less.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvLedger WHERE RefNum = '00000125R' AND ((RevenueID = 'RV' AND "
                    "AccountNum = '00001234') OR (RevenueID IN ('FP', 'WD') AND AccountNum = 'C001'))"),
              3);
    AdoptUser({"00456", "Other Clerk", "", "", "", false});
    Reprint("00000124R", "JUAN CRUZ");
    Reprint("00000125R", "DR. BUENAVENTURA");
    AdoptUser();
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRefundVoucher WHERE UserID = '00123'"), 2);

    // The daily collection and its breakdown: every receipt of the day but the cancelled one, LS3 as corrected.
    const lang::Currency collected(5000 + 800 + 300 + 11000);
    QString list = DateList("mnuDailyColectionReport");
    EXPECT_FALSE(list.contains("LS4"));
    EXPECT_EQ(support::AmountsOnLinesOf(list, "LS3"), (QList<QList<lang::Currency>>{{lang::Currency(11000)}}));
    EXPECT_EQ(support::AmountsOnLinesOf(list, "Total collection"), (QList<QList<lang::Currency>>{{collected}}));
    list = DateList("mnuBreakdownOfDailyCollection");
    EXPECT_FALSE(list.contains("LS4"));
    EXPECT_EQ(support::AmountsOnLinesOf(list, "CHK-3"), (QList<QList<lang::Currency>>{{lang::Currency(11000)}}));
    EXPECT_EQ(support::AmountsOnLinesOf(list, "Total collection"), (QList<QList<lang::Currency>>{{collected}}));

    // The payment summary of every account.
    modals.On<frmPaymentSummary>([&](frmPaymentSummary& w) {
        w.dtpBeginningDate->SetValue(QDate(2026, 12, 14));
        w.dtpEndingDate->SetValue(QDate(2026, 12, 14));
        support::Click(w.optOption[0]);
        support::Click(w.optOptions[0]);
        w.Unload();
    });
    openers::FindCommand("mnuPaymentReport")();
    list = support::PrintedReportText(shows.Records().last().report);
    EXPECT_FALSE(list.contains("LS4"));
    EXPECT_EQ(support::AmountsOnLinesOf(list, "Total payments"), (QList<QList<lang::Currency>>{{collected}}));

    // The payment allocation summary: what each receipt paid on the hospital bill and the fees, and what is left.
    list = DateList("mnuPaymentSummaryReport");
    EXPECT_FALSE(list.contains("LS4"));
    EXPECT_EQ(support::AmountsOnLinesOf(list, "LS3"),
              (QList<QList<lang::Currency>>{
                  {lang::Currency(11000), lang::Currency(1500), lang::Currency(), lang::Currency(9500)}}));
    EXPECT_EQ(
        support::AmountsOnLinesOf(list, "OR1001"),
        (QList<QList<lang::Currency>>{{lang::Currency(800), lang::Currency(800), lang::Currency(), lang::Currency()}}));

    // The refund vouchers by type and by the clerk who issued them: the D voucher under C.
    list = Vouchers(0, "");
    EXPECT_EQ(support::AmountsOnLinesOf(list, "00000124R"),
              (QList<QList<lang::Currency>>{{lang::Currency(), lang::Currency(1000)}}));
    EXPECT_FALSE(list.contains("00000125R"));
    list = Vouchers(2, "00123");
    EXPECT_EQ(support::AmountsOnLinesOf(list, "00000125R"),
              (QList<QList<lang::Currency>>{{lang::Currency(50), lang::Currency(450)}}));
    EXPECT_FALSE(Vouchers(2, "00456").contains("00000125R"));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = '00000125R' AND RevenueID = 'RV' "
                    "AND Amount = 500"),
              1);
}

// The daily collection names the stay each receipt paid by the line its payment was posted to under its number: the
// deposit DP0001 stay 100 of CRUZ, the cash and card payments of visit P200 theirs; a lump sum pays an account, not
// a stay, so LS3 names none, even once part of it was allocated to stay 100.
TEST_F(CashiersDay, TheDailyCollectionNamesTheStayEachReceiptPaid)
{
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate) VALUES ('100', "
          "'LS3', 'CP', 1000, 'C', '2026-12-14 09:00:00')"});
    const QString list = DateList("mnuDailyColectionReport");
    const auto lineOf = [&](const QString& receipt) {
        for (const QString& line : list.split(u'\n'))
            if (line.contains(receipt))
                return line.simplified();
        return QString();
    };
    EXPECT_TRUE(lineOf("DP0001").startsWith("DP0001 100 CRUZ, JUAN")) << list.toStdString();
    EXPECT_TRUE(lineOf("OR1001").startsWith("OR1001 P200 CRUZ, JUAN")) << list.toStdString();
    EXPECT_TRUE(lineOf("OR1002").startsWith("OR1002 P200 CRUZ, JUAN")) << list.toStdString();
    EXPECT_FALSE(lineOf("LS3").contains("100")) << list.toStdString();
    EXPECT_FALSE(lineOf("LS3").contains("CRUZ")) << list.toStdString();
}
