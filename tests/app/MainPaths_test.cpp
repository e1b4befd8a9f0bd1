/*
 * Drives the started program through its menus, ledger buttons and windows, then compares what the
 * windows showed with what the database holds and what the reports print. A modal window holds up
 * the click that opens it, so each test first registers a handler in `modals` and the messages to
 * come in `dialogs`, and only then triggers the item. Handlers pass their findings out through
 * captured locals, checked once the click has returned. Printing is caught by a ShowRecorder and
 * read back as text. Tests for another client first go through RestartFor, which ends the program
 * and logs in again.
 */
#include "StartedProgram.h"
#include "accounts/Commands.h"
#include "accounts/frmPatientProfile.h"
#include "allocation/AllocationCommands.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmBatchAllocation.h"
#include "allocation/frmRefundVoucher.h"
#include "allocation/frmShowAllocation.h"
#include "arreports/ArReportsCommands.h"
#include "arreports/frmAging.h"
#include "arreports/frmAgingOptions.h"
#include "arreports/frmMovementOptions.h"
#include "arreports/frmQO.h"
#include "breakdown/BreakdownCommands.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/frmMain.h"
#include "discounts/DiscountCommands.h"
#include "doctors/DoctorsCommands.h"
#include "invoicing/InvoicingCommands.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/RegisterCommands.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmSearchRevenue.h"
#include "lookup/frmSearcher.h"
#include "notes/NotesCommands.h"
#include "partition/PartitionCommands.h"
#include "partition/frmTransferAccount.h"
#include "payroll/PayrollCommands.h"
#include "platform/components/frmLogin.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextRowsModel.h"
#include "posting/PostingCommands.h"
#include "posting/frmTransactionEntry.h"
#include "rentals/RentalsCommands.h"
#include "rentals/frmIndividualAssess.h"
#include "rentals/frmPayment.h"
#include "rentals/frmRentals.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmIncomeReportDate.h"
#include "reportwindows/frmOPDCharges.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportPeriod.h"
#include "reportwindows/frmSubsidiary.h"
#include "statements/RenderedStatement.h"
#include "statements/StatementsCommands.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/LocalDemoServer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The clerk's main road through the demo hospital, driven through the main window's items, the
// searcher and the ledger's buttons only. Each save is read back from the database.
class MainPathsTest : public app_tests::StartedProgram {
protected:
    // The money a ledger box shows.
    static double amount(const QLineEdit* box) { return lang::Val(box->text().remove(',')); }
};

// The handler given to openLedger runs while the ledger is open. The number it copies out is
// compared afterwards, so a ledger that never opened leaves the string empty and fails the test.
TEST_F(MainPathsTest, SearchingAStayAndPressingEnterOpensItsLedger)
{
    QString shown;
    openLedger("0000501", [&](PatientsLedgerBase& w) { shown = w.AdmissionNumber; });
    EXPECT_EQ(shown, "0000501");
}

// Transaction entry from the ledger: a room charge and a payment typed as the clerk types them and saved;
// both lines reach the stay's daily bill and the ledger shows the new totals when the window closes.
TEST_F(MainPathsTest, TransactionEntryPostsAChargeAndACreditAndTheLedgerShowsTheNewTotals)
{
    // Runs its query afresh at each call, once before the entry and once after it.
    const auto lines = [this] {
        return scalar("Select count(*) From Billing..tbBillDailyBill Where IDNum = '0000501'").toInt();
    };
    // The stay already has lines in the demo data, so the test checks the growth of the count and
    // not the count itself.
    const int linesBefore = lines();
    // The boxes are read into these inside the ledger's handler. Left at zero, they would give
    // differences of 0, which the checks at the end refuse.
    double hospitalBefore = 0, hospitalAfter = 0, paidBefore = 0, paidAfter = 0;
    // Registered before the ledger is opened, because the entry window comes up inside the click
    // on the ledger's button and has to be driven from there.
    modals.On<frmTransactionEntry>([&](frmTransactionEntry& w) {
        // An empty text presses Return alone and so keeps whatever the box holds. Any other text
        // replaces the content, which is why the box is selected first.
        const auto enter = [&w](const QString& text) {
            if (!text.isEmpty()) {
                w.txtRevenueEntry->selectAll();
                QTest::keyClicks(w.txtRevenueEntry, text);
            }
            QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
        };
        // Twelve entries make two lines of six: code, Return, quantity 1, amount and two more
        // Returns. "RB" with 3000 becomes the charge and "PY" with 1000 the payment, hence the two
        // new lines counted below.
        for (const QString& keys : {"RB", "", "1", "3000", "", "", "PY", "", "1", "1000", "", ""})
            enter(keys);
        // The message comes up during the click on the next line, so it has to be announced before
        // it.
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions[0]->click();
    });
    openLedger("0000501", [&](PatientsLedgerBase& w) {
        // Both boxes are read before the entry window opens and again after the click has
        // returned, by which time the entry is saved and its window gone.
        hospitalBefore = amount(w.txtTotalHospBill);
        paidBefore = amount(w.txttotalpayment);
        w.cmdOptions[3]->click();
        hospitalAfter = amount(w.txtTotalHospBill);
        paidAfter = amount(w.txttotalpayment);
    });
    // Without this check an entry window that never came up would show only as wrong figures
    // further down.
    ASSERT_EQ(modals.Shown<frmTransactionEntry>(), 1);
    EXPECT_EQ(lines(), linesBefore + 2);
    // The amount is part of the condition, so the comparison with 3000 really asks whether such a
    // debit line exists for the stay.
    EXPECT_EQ(scalar("Select Amount From Billing..tbBillDailyBill Where IDNum = '0000501' And RevenueID = 'RB' And "
                     "Amount = 3000 And DrCr = 'D'")
                  .toDouble(),
              3000);
    // The newest credit comes first in the result, so an earlier payment of the same stay is not
    // taken for the one just typed.
    EXPECT_EQ(scalar("Select Amount From Billing..tbBillDailyBill Where IDNum = '0000501' And RevenueID = 'PY' And "
                     "DrCr = 'C' Order By TransDate Desc")
                  .toDouble(),
              1000);
    // Differences again: a charge of 3000 raises the hospital bill and a payment of 1000 raises
    // the payments, whatever the demo stay started with.
    EXPECT_DOUBLE_EQ(hospitalAfter - hospitalBefore, 3000);
    EXPECT_DOUBLE_EQ(paidAfter - paidBefore, 1000);
}

// The complete statement by date printed from the statement window the ledger opens, rendered and read back: it
// names the patient and the stay's total as the ledger shows them.
TEST_F(MainPathsTest, TheLedgersStatementPrintsThePatientAndTheTotal)
{
    // Holds the rendered file and is deleted with it when the test ends.
    QTemporaryDir out;
    // Has to exist before the statement is printed, since it records the reports shown while it is
    // alive.
    report::ShowRecorder shows;
    QString patient, total;
    modals.On<frmStatementOfAccountOptions>([&](frmStatementOfAccountOptions& w) { w.optOptions[11]->click(); });
    // Name and total are taken from the ledger before its statement button is pressed, so the
    // print is measured against what the clerk saw.
    openLedger("0000501", [&](PatientsLedgerBase& w) {
        patient = w.txtPatientName[0]->text();
        total = w.txtTotalBill->text();
        w.cmdOptions[0]->click();
    });
    // Stops the test here when nothing was printed, because the next line reads the first record.
    ASSERT_EQ(shows.Records().size(), 1);
    const QString text = RenderedStatement(shows.Records()[0], out.filePath("statement.pdf"));
    // An empty total would reduce the pattern below to the words and some blanks, and a statement
    // without a figure could then pass.
    ASSERT_FALSE(total.isEmpty());
    EXPECT_TRUE(text.contains(patient)) << text.toStdString();
    EXPECT_TRUE(text.contains("Stay No. 0000501"));
    // The plus sign after "DUE" is part of the pattern and stands for one or more blanks. The
    // total is escaped because its decimal point would match any character, and the line break
    // requires the figure to be the last thing on its line.
    EXPECT_TRUE(text.contains(QRegularExpression("BALANCE DUE +" + QRegularExpression::escape(total) + "\\n")))
        << total.toStdString() << "\n"
        << text.toStdString();
}

// A refund voucher from the ledger of a stay in credit: the voucher offers the whole credit, is saved and
// printed, and the ledger's next voucher offers nothing, the credit being refunded.
TEST_F(MainPathsTest, ARefundVoucherRefundsTheCreditOnce)
{
    report::ShowRecorder shows;
    // Gets one entry for each time the voucher window opens, in that order.
    QStringList offered;
    // One handler serves both openings of the window. The first time it goes on to issue the
    // voucher; the second time it only notes the amount offered.
    modals.On<frmRefundVoucher>([&](frmRefundVoucher& w) {
        w.cmdNew->click();
        offered << w.txtAmount->text();
        // The size is already 2 on the second opening, so that voucher is left unissued and no
        // second message or print is expected.
        if (offered.size() > 1)
            return;
        w.optRefundType[0]->click();
        dialogs.Expect("Data was successfully saved.");
        w.cmdIssue->click();
    });
    double totalAfter = 0;
    openLedger("0000501", [&](PatientsLedgerBase& w) {
        // A failed ASSERT inside a handler leaves only the handler. The test then goes on and also
        // fails on the empty list of offers.
        ASSERT_EQ(w.txtTotalBill->text(), "-1,500.00");
        // First voucher: the total of -1,500.00 is a credit, so 1,500.00 is offered and issued,
        // which brings the total to 0.
        w.cmdOptions[5]->click();
        totalAfter = amount(w.txtTotalBill);
        // Second voucher, opened from the same ledger, to see that the credit is used up and 0.00
        // is offered.
        w.cmdOptions[5]->click();
    });
    EXPECT_EQ(offered, (QStringList{"1,500.00", "0.00"}));
    EXPECT_DOUBLE_EQ(totalAfter, 0);
    // Two windows were opened but only the first voucher was issued, so a second record would mean
    // a print without a refund.
    EXPECT_EQ(shows.Records().size(), 1) << "the voucher is printed";
    // The demo's earlier voucher of 500.00 and this one.
    EXPECT_EQ(scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where IDNum = '0000501' And RevenueID = 'RV'")
                  .toDouble(),
              2000);
}

// Allocation of Payment from the main window: the demo's lump-sum receipt found in the list of payments, a
// stay of its account chosen, a part of the receipt allocated to the hospital bill and saved; the receipt
// keeps what is left.
TEST_F(MainPathsTest, AnAllocationOfAReceiptTakesItsAmountFromTheReceipt)
{
    // Taking the lowest number picks the same receipt on every run, even if the demo holds several
    // that begin with LS.
    const QString receipt = scalar("Select Min(RefNum) From Billing..tbCashLumpSum Where RefNum Like 'LS%'").toString();
    // Kept as text because the same query runs before the allocation and again after it.
    const QString left = "Select Amount From Billing..tbCashLumpSum Where RefNum = '" + receipt + "'";
    const double before = scalar(left).toDouble();
    // The stay and the fees are known only inside the allocation window, so its handler leaves
    // them here for the database checks.
    QString stay;
    double fees = 0;
    // The handlers are nested as the windows are: the picker's Select button opens the allocation
    // window while the picker is still up, and that window's handler is registered from within
    // this one.
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        support::Type(picker.txtORNum, receipt);
        // Searches the payments for the receipt number. Exactly one must be listed, so there is no
        // doubt which receipt is being allocated.
        support::Click(picker.cmdFind[1]);
        ASSERT_EQ(picker.lvwLookUp->Count(), 1);
        // The second search fills the list of stays from which one is allocated to.
        support::Click(picker.cmdFind[0]);
        ASSERT_GE(picker.lvwPatients->Rows(), 2);
        modals.On<frmAllocationPayment>([this, &stay, &fees](frmAllocationPayment& w) {
            // The box is given the focus before typing, as it would have when the clerk enters it.
            support::Focus(w.txtAmount[3]);
            support::Type(w.txtAmount[3], "1000");
            // The question about the tax is raised by the Return below, so its answer has to be
            // ready first. Answered No, the full 1000 is allocated.
            dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
            support::Press(w.txtAmount[3], Qt::Key_Return);
            // Announced in the order they come up: the question on pressing save, then the
            // confirmation.
            dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully saved!");
            stay = w.AdmissionNumber;
            // Adds up column 5 from row 1 on, passing over row 0. It is done before the save,
            // while the grid still shows what is about to be stored.
            for (int row = 1; row < w.grdRevenueEntry->Rows(); ++row)
                fees += lang::Val(w.grdRevenueEntry->TextMatrix(row, 5));
            support::Click(w.cmdOptions[0]);
        });
        support::Click(picker.cmdSelect);
        // The picker is closed by hand once the allocation window has gone, which lets the menu
        // item's trigger return.
        picker.Unload();
    });
    frmMain::Default().Item("mnuSubAllocationOfPayment")->trigger();
    // Makes sure the inner handler ran; without it `stay` would be empty and `fees` 0.
    ASSERT_EQ(modals.Shown<frmAllocationPayment>(), 1);
    // The window pays the doctor's fee it proposes along with the hospital's share.
    EXPECT_DOUBLE_EQ(scalar(left).toDouble(), before - 1000 - fees);
    // The other side of the allocation: what left the receipt must be found in the stay's payment
    // lines, the hospital's share and the fees together under the codes CP and FP.
    EXPECT_DOUBLE_EQ(scalar("Select Sum(Amount) From Billing..tbBillOPDailyOut Where RefNum = '" + receipt +
                            "' And IDNum = '" + stay + "' And RevenueID In ('CP', 'FP')")
                         .toDouble(),
                     1000 + fees);
}

// A batch allocation from the main window: the demo's December transmittal loaded, its receipt taken and
// the hospital bills paid in full; the receipt keeps what is left and each stay gets its payment line.
TEST_F(MainPathsTest, ABatchAllocationPaysTheTransmittalsStaysFromItsReceipt)
{
    // Kept as text because it is run before and after the allocation.
    const QString left = "Select Amount From Billing..tbCashLumpSum Where RefNum = 'CR000001'";
    const double before = scalar(left).toDouble();
    report::ShowRecorder shows;
    double paid = 0;
    // The order matters: the transmittal gives the stays, the receipt gives the money, and only
    // then can Apply spread one over the other.
    modals.On<frmBatchAllocation>([&](frmBatchAllocation& w) {
        support::Type(w.txtInvoiceNumber, "TI-900001");
        support::Click(w.cmdLoad);
        support::Type(w.txtORNumber, "CR000001");
        support::Click(w.cmdReceipt);
        support::Click(w.cmdApply);
        // Read after Apply and before the save, with the thousands separators removed so that the
        // figure converts whole.
        paid = lang::Val(w.lblTotalPayment->text().remove(','));
        // Question first, confirmation second, both raised by the click on Allocate.
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!");
        support::Click(w.cmdAllocate);
    });
    frmMain::Default().Item("mnuBatchPayment")->trigger();
    // With nothing paid, the next check would compare the receipt with itself and pass.
    ASSERT_GT(paid, 0);
    EXPECT_DOUBLE_EQ(scalar(left).toDouble(), before - paid);
    // Stays are counted once each, since a stay can have several ledger lines. If the transmittal
    // covers three stays, three different stays must carry the receipt's number.
    const QString stays = "Select count(distinct IDNum) From Billing..tbTolvLedger Where InvoiceNum = 'TI-900001'";
    EXPECT_EQ(scalar("Select count(distinct IDNum) From Billing..tbTolvLedger Where RefNum = 'CR000001'").toInt(),
              scalar(stays).toInt());
    EXPECT_EQ(shows.Records().size(), 1) << "the verification is printed";
}

// A partition of a split stay's accounts from its ledger: a thousand of the hospital bill moved from the
// primary account to the first partition account and saved; the stored shares follow.
TEST_F(MainPathsTest, APartitionMovesAShareOfTheHospitalBillBetweenTheStaysAccounts)
{
    // Looks up a stay in which C0005 is a partition account and not the primary one, so the test
    // does not depend on a fixed stay number.
    const QString stay =
        scalar("Select IDNum From Billing..tbTolvPartition Where AccountNum = 'C0005' And IsPrimary = 0").toString();
    // Reads the stored hospital share of one account of that stay, afresh at each call; the
    // window's own boxes are not consulted.
    const auto share = [&](const QString& account) {
        return scalar("Select HospBill From Billing..tbTolvPartition Where IDNum = '" + stay + "' And AccountNum = '" +
                      account + "'")
            .toDouble();
    };
    QString primary;
    double primaryBefore = 0, partitionBefore = 0;
    // Takes the base class so that the same steps can drive either of the two transfer windows
    // registered below. The slots come from the window's Spec(), as the position of an account
    // among the boxes may differ between them.
    const auto partition = [&](TransferAccountBase& w) {
        const int first = w.Spec().partitionSlots[0];
        primary = w.txtAccount[w.Spec().primarySlot]->text();
        // Both stored shares are read before the edit, as the starting point for the checks here
        // and after the save.
        primaryBefore = share(primary);
        partitionBefore = share("C0005");
        // The amount typed below belongs to C0005, so the test must not go on if the first
        // partition slot holds another account.
        ASSERT_EQ(w.txtAccount[first]->text(), "C0005");
        support::Focus(w.txtHospital[first]);
        // Selecting the old amount makes the typing replace it.
        w.txtHospital[first]->selectAll();
        support::Type(w.txtHospital[first], QString::number(partitionBefore + 1000, 'f', 2));
        // Leaving the box makes the window recalculate. With shares of, say, 8000 and 2000, typing
        // 3000 here must bring the primary box to 7000.00, so the sum of the two is unchanged.
        support::Press(w.txtHospital[first], Qt::Key_Tab);
        EXPECT_EQ(w.txtHospital[w.Spec().primarySlot]->text(), QString::number(primaryBefore - 1000, 'f', 2));
        support::Focus(w.cmdAccountCancel);
        dialogs.Expect("Account successfully transferred... ");
        support::Click(w.cmdAccountOK);
    };
    // Registered for both classes, so the test works whichever of them the ledger opens for this
    // hospital.
    modals.On<frmTransferAccount>(partition);
    modals.On<frmTransferAccountV3>(partition);
    openLedger(stay, [&](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    // The stored shares move by the same thousand in opposite directions, which shows that the
    // save wrote both accounts and not just the one that was typed.
    EXPECT_DOUBLE_EQ(share("C0005"), partitionBefore + 1000);
    EXPECT_DOUBLE_EQ(share(primary), primaryBefore - 1000);
}

// File > Masterfile > New: a new patient typed in the profile window and saved is in the master file.
TEST_F(MainPathsTest, MasterfileNewSavesANewPatient)
{
    // The handler fills in only the fields the check below needs, plus an address, and saves from
    // within the open window.
    modals.On<frmPatientProfile>([&](frmPatientProfile& w) {
        support::Type(w.txtHospNum, "00009001");
        support::Type(w.txtPatientName[0], "REYES");
        support::Type(w.txtPatientName[1], "ANA");
        support::Focus(w.txtBirthDate);
        // Home puts the cursor at the first place of the masked box. Only digits are typed, the
        // slashes being part of the mask: 06151990 is read back as 06/15/1990.
        QTest::keyClick(w.txtBirthDate, Qt::Key_Home);
        support::Type(w.txtBirthDate, "06151990");
        support::Type(w.txtAddress[0], "3 MABINI ST");
        dialogs.Expect("Patient/Company profile was successfully saved!");
        support::Click(w.optOptions[0]);
    });
    frmMain::Default().Item("mnuCompanyProfileNew")->trigger();
    ASSERT_EQ(modals.Shown<frmPatientProfile>(), 1);
    // One joined row proves two things at once, that both master tables got the patient and that
    // the account number is the hospital number. Style 101 of Convert writes the date as
    // mm/dd/yyyy.
    EXPECT_EQ(scalar("Select m.LastName + '|' + m.FirstName + '|' + m2.AccountNum + '|' + Convert(varchar(10), "
                     "m.BirthDate, 101) From Patient_Data..tbMaster m Join "
                     "Patient_Data..tbMaster2 m2 On m2.HospNum = m.HospNum Where m.HospNum = '00009001'")
                  .toString(),
              "REYES|ANA|00009001|06/15/1990");
}

// Reports > Additional Reports > Total Revenue Report > Summary: the date-range window prints the charges of
// the range by revenue code, and the printed total is what the stays and visits were charged, a refund voucher's line
// (money paid back) not among them.
TEST_F(MainPathsTest, TheTotalRevenueOfARangeIsWhatWasCharged)
{
    QTemporaryDir out;
    report::ShowRecorder shows;
    // Registered first, although two steps lie between: the additional reports menu opens, and its
    // item then brings up this date window.
    modals.On<frmReportDateEntry>([](frmReportDateEntry& w) {
        w.dtStartDate->SetValue(QDate(2026, 9, 1));
        w.dtEndDate->SetValue(QDate(2026, 10, 31));
        support::Click(w.cmdOptions[0]);
    });
    frmMain::Default().Item("mnuAdditionalReport")->trigger();
    // This menu is a window that does not block, so it is used directly after the trigger and
    // needs no handler.
    frmAdditionalReports& menu = frmAdditionalReports::Default();
    ASSERT_TRUE(menu.Visible());
    menu.Item("mnuRevenueSummary")->trigger();
    ASSERT_EQ(shows.Records().size(), 1);
    // Printing from the menu must leave it open for the next report.
    EXPECT_TRUE(menu.IsLoaded());
    const QString text = RenderedStatement(shows.Records()[0], out.filePath("revenue.pdf"));
    // Calculates the expected total from the lines themselves. The range ends before 11/01/2026,
    // so a charge at any hour of 31 October counts. Union All keeps equal amounts apart: two
    // charges of 350.00 add 700.00, where a plain Union would keep one. Lines whose reference is a
    // refund voucher are left out.
    const double charged =
        scalar(
            "Select Sum(Amount) From (Select b.Amount From Billing..tbBillDailyBill b Join Patient_Data..tbPatient "
            "p On p.IDNum = b.IDNum Where b.DrCr = 'D' And b.TransDate >= '09/01/2026' And b.TransDate < "
            "'11/01/2026' And Not Exists (Select 1 From Billing..tbBillRefundVoucher v Where v.VoucherNum = "
            "b.RefNum) Union All Select b.Amount From Billing..tbBillOPDailyOut b Join "
            "Patient_Data..tbOutPatient p On p.IDNum = b.IDNum Where b.DrCr = 'D' And b.TransDate >= "
            "'09/01/2026' And b.TransDate < '11/01/2026' And Not Exists (Select 1 From Billing..tbBillRefundVoucher v "
            "Where v.VoucherNum = b.RefNum)) x")
            .toDouble();
    // A total of zero would mean that the demo has no charges in the range and that the comparison
    // proves little.
    ASSERT_GT(charged, 0);
    EXPECT_TRUE(text.contains("TOTAL REVENUE REPORT SUMMARY")) << text.toStdString();
    // The figure must end a line that has "Total" in it. The English locale writes it as the
    // report does, for instance 1234.5 as 1,234.50.
    EXPECT_TRUE(text.contains(QRegularExpression(
        "Total .* " + QRegularExpression::escape(QLocale(QLocale::English).toString(charged, 'f', 2)) + "\\n")))
        << charged << "\n"
        << text.toStdString();
}

// A rental assessment from the Rental menu: a doctor's clinic rent typed and saved under the next rental
// number, the occupant's detailed assessment printed with it; then a rental receipt allocated to that rent
// from the same menu. Both read back from the database, the assessment rendered and read back.
TEST_F(MainPathsTest, ARentalAssessmentIsSavedPrintedAndPaid)
{
    // Read before the window saves anything: with 102 as the last number used, the assessment is
    // expected under 103R.
    const QString next = QString::number(scalar("Select RentalNum + 1 From Billing..tbAssessmentNum").toInt()) + "R";
    report::ShowRecorder shows;
    // The doctor and the revenue code are each confirmed with Return before the next box is
    // filled, as the later steps build on them.
    modals.On<frmIndividualAssess>([&](frmIndividualAssess& w) {
        support::Type(w.txtDoctorID, "1005");
        support::Press(w.txtDoctorID, Qt::Key_Return);
        support::Type(w.txtRevenueID, "28");
        support::Press(w.txtRevenueID, Qt::Key_Return);
        // Registered before the item is typed, so that the list can be answered if one of the
        // Returns below brings it up. It takes the entry already selected in row 1.
        modals.On<frmSearchRevenue>([](frmSearchRevenue& list) {
            ASSERT_EQ(list.grdDispWindow->Row(), 1);
            list.cmdSelect->click();
        });
        // Only the item is typed. The two further Returns accept what the row proposes, so the
        // 15000.00 found in the database comes from the program.
        QTest::keyClicks(w.txtEntry, "CR-301");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        // Both belong to the click on save: the question first, then the confirmation.
        dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.cmdSave);
        w.Unload();
    });
    frmMain::Default().Item("mnuIndividualAssess")->trigger();
    ASSERT_EQ(modals.Shown<frmIndividualAssess>(), 1);
    // Joins the fields into one string, so a single comparison covers them. The 1005 typed for the
    // doctor is stored as 01005R.
    EXPECT_EQ(scalar("Select HospNum + '|' + RevenueID + '|' + ItemID + '|' + Convert(varchar(20), Amount) From "
                     "Billing..tbCashAssessment Where RefNum = '" +
                     next + "'")
                  .toString(),
              "01005R|28|CR-301|15000.00");
    ASSERT_EQ(shows.Records().size(), 1);
    const std::shared_ptr<report::Report> shown = shows.Records()[0].report;
    // A record may hold no report, and the lines below use the pointer directly.
    ASSERT_TRUE(shown);
    QTemporaryDir out;
    // Exported as plain text to a file, without dialogs: destination, format and file name must be
    // set before Export is called.
    shown->ExportOptions().DestinationType = report::DestinationDiskFile;
    shown->ExportOptions().FormatType = report::FormatPlainText;
    shown->ExportOptions().DiskFileName = out.filePath("rental.txt");
    shown->Export();
    QFile text(out.filePath("rental.txt"));
    // The file can only be opened if the export really wrote it.
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(text.readAll());
    // The print must carry the number worked out beforehand, the occupant's name and the amount,
    // which ties it to the row just read.
    EXPECT_TRUE(printed.contains(next)) << printed.toStdString();
    EXPECT_TRUE(printed.contains("MAGBANUA, FELIPE CRUZ")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("15,000.00")) << printed.toStdString();

    // Second half of the test: the payment goes to the rent saved above, found by its number.
    modals.On<frmPayment>([&](frmPayment& w) {
        support::Type(w.txtAssessmentNum, next);
        support::Press(w.txtAssessmentNum, Qt::Key_Return);
        QTableWidget& grid = *w.grdCharges->grdGrid;
        // Selects the first charge with a real mouse click. Item views take their mouse events on
        // the viewport, so the click is sent there, to the middle of the cell.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
        support::Type(w.txtORNumber, "RR000103");
        support::Press(w.txtORNumber, Qt::Key_Return);
        // Less than the rent of 15,000.00, so this is a payment in part.
        support::Type(w.txtORAmount, "5000");
        dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
        dialogs.Expect("Payment has been successfully allocated.");
        support::Click(w.cmdSave);
        w.Unload();
    });
    frmMain::Default().Item("mnuPayment")->trigger();
    ASSERT_EQ(modals.Shown<frmPayment>(), 1);
    // The assessment must now carry the receipt's number and the status 1.
    EXPECT_EQ(
        scalar("Select ORNumber + '|' + RecordStatus From Billing..tbCashAssessment Where RefNum = '" + next + "'")
            .toString(),
        "RR000103|1");
    // The amount allocated is also kept under the assessment's number: the 5000 typed, not the
    // 15000 owed.
    EXPECT_DOUBLE_EQ(scalar("Select Amount From Billing..tbRentalLumpSum Where RefNum = '" + next + "'").toDouble(),
                     5000.0);
}

// Each main-window item connected to a window of another library, chosen once with a stay selected in the
// searcher: the window the table names opens (modally or inside the main window) and is closed again, and
// no message comes up on the way but the one the table names.
// The daily charges of a company, chosen from the main window, print every charge of its stays in the
// period and their total.
TEST_F(MainPathsTest, TheDailyChargesOfACompanyPrintItsChargesAndTheirTotal)
{
    QTemporaryDir out;
    report::ShowRecorder shows;
    // Only the beginning date is set; the end of the period stays as the window proposes it.
    modals.On<frmOPDCharges>([&](frmOPDCharges& w) {
        w.dtpBeginningDate->SetValue(QDate(2026, 9, 1));
        support::Type(w.txtAccount[0], "c0001");
        // Return looks the account up. The company's name in the neighbouring box shows that the
        // code was found though typed in lower case.
        support::Press(w.txtAccount[0], Qt::Key_Return);
        EXPECT_EQ(w.txtAccount[1]->text(), "MABUHAY HEALTH PLAN, INC.");
        support::Click(w.optAll);
        support::Click(w.optOptions[0]);
        support::Click(w.optOptions[1]);
    });
    frmMain::Default().Item("mnuOPDCharges")->trigger();
    ASSERT_EQ(shows.Records().size(), 1);
    const QString text = RenderedStatement(shows.Records()[0], out.filePath("charges.pdf"));
    // The common part of the two queries below: inpatient and outpatient lines in one list, joined
    // to the stays of both kinds to find their account. It has no upper date, so it agrees with
    // the print only as long as the demo has no charge of this company after the window's end
    // date.
    const QString lines = "(Select b.IDNum, b.Amount, b.TransDate, b.DrCr From Billing..tbBillDailyBill b Union All "
                          "Select o.IDNum, o.Amount, o.TransDate, o.DrCr From Billing..tbBillOPDailyOut o) l "
                          "Join (Select IDNum, AccountNum From Patient_Data..tbPatient Union All Select IDNum, "
                          "AccountNum From Patient_Data..tbOutPatient) s On s.IDNum = l.IDNum "
                          "Where s.AccountNum = 'C0001' And l.DrCr = 'D' And l.TransDate >= '09/01/2026'";
    const double total = scalar("Select Sum(l.Amount) From " + lines).toDouble();
    // One stay is enough to see that lines are printed and not only the total.
    const QString stay = scalar("Select Min(l.IDNum) From " + lines).toString();
    ASSERT_GT(total, 0);
    EXPECT_TRUE(text.contains("MABUHAY HEALTH PLAN, INC.")) << text.toStdString();
    EXPECT_TRUE(text.contains(stay)) << stay.toStdString();
    const QString printedTotal = QLocale(QLocale::English).toString(total, 'f', 2);
    EXPECT_TRUE(text.contains(QRegularExpression("Total Charges +" + QRegularExpression::escape(printedTotal))))
        << text.toStdString();
}

// Reports > Aging > Detailed for the demo health plan, printed and read back: its stays fall one in each
// bucket of age, and the plan's line adds them up.
TEST_F(MainPathsTest, TheDetailedAgingPrintsAHealthPlansStaysInEveryBucket)
{
    // The age of a bill depends on today's date, so the clock is held at 14 December 2026 for the
    // whole test. On another day the stays would move to other buckets.
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    QTemporaryDir out;
    report::ShowRecorder shows;
    modals.On<frmAging>([](frmAging& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 1, 1));
        w.optOption[1]->click();
        QTest::keyClicks(w.txtAccount[0], "C0021");
        // Leaving the code box fills in the name, which is checked before anything is printed.
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtAccount[1]->text(), "TALA HEALTH SHIELD (HMO)");
        w.optOptions[0]->click();
    });
    frmMain::Default().Item("mnuAgingDetailed(1)")->trigger();
    ASSERT_EQ(shows.Records().size(), 1);
    const QString text = RenderedStatement(shows.Records()[0], out.filePath("aging.pdf"));
    // Picks the plan's total line out of the text. Its buckets must add up: 8,000 + 7,300 + 8,400
    // + 9,500 + 10,600 = 43,800.
    const QStringList total = text.split('\n').filter("Total TALA HEALTH SHIELD (HMO)");
    ASSERT_EQ(total.size(), 1) << text.toStdString();
    // "With Prof. Fee" unticked: the hospital bill alone, the 31-60 stay's doctor's fee of 2,500.00 left out.
    EXPECT_TRUE(total[0].contains(QRegularExpression("8,000.00 +7,300.00 +8,400.00 +9,500.00 +10,600.00 +43,800.00")))
        << total[0].toStdString();
    // The stays are looked for one by one, because a correct total line alone would not show that
    // the detail is printed.
    for (const char* stay : {"0000801", "0000802", "0000803", "0000804", "0000805", "P0000821"})
        EXPECT_TRUE(text.contains(stay)) << stay;
}

// Declared here because the next test uses it before its definition further down. It returns
// nothing, as a function using ASSERT must.
void RestartFor(localserver::LocalConnection& data, support::ScriptedDialogs& dialogs, support::ModalHooks& modals,
                const QString& client, const QTemporaryDir& install);

// JELTO's revenue transactions button: the other charges of a walk-in visit's day, for every patient type,
// printed and read back.
TEST_F(MainPathsTest, TheRevenueTransactionsButtonPrintsTheChargesOfTheDay)
{
    // Belongs to the test and not to RestartFor, because the restarted program's layouts are found
    // through this folder and it has to last until the report is rendered.
    const QTemporaryDir install;
    RestartFor(*data_, dialogs, modals, "JELTO", install);
    QTemporaryDir out;
    // Created after the restart, so it records only what this test prints.
    report::ShowRecorder shows;
    modals.On<frmIncomeReportDate>([](frmIncomeReportDate& w) {
        // Start and end are the same day, the day of the one visit looked for below.
        w.dtpReportDate->SetValue(QDate(2026, 12, 4));
        w.dtpEndDate->SetValue(QDate(2026, 12, 4));
        w.optButton[1]->click();
        QTest::keyClicks(w.txtRevenue[0], "OC");
        QTest::keyClick(w.txtRevenue[0], Qt::Key_Return);
        w.CmbPatientType->setCurrentText("All");
        w.cmdOptions[0]->click();
        w.cmdOptions[1]->click();
    });
    // The button is found by its key and must be visible before it is triggered, since triggering
    // alone would not show that the client's user can see it.
    QAction* button = frmMain::Default().ButtonByKey("RevTrans");
    ASSERT_TRUE(button->isVisible());
    button->trigger();
    ASSERT_EQ(shows.Records().size(), 1);
    // The window's choices as they reach the report: the start date, the code, "A" for the patient
    // type All, and the end date in fourth place.
    EXPECT_EQ(shows.Records()[0].parameters, QVariantList({"12/04/2026", "OC", "A", "12/04/2026", "N"}));
    const QString text = RenderedStatement(shows.Records()[0], out.filePath("charges.pdf"));
    // Matches the whole printed row of the visit, its columns separated by one or more blanks, so
    // a figure from another row cannot satisfy it.
    EXPECT_TRUE(text.contains(QRegularExpression("12/04/2026 +P0000990 +O +OCP0000990 +CERT +1 +350.00")))
        << text.toStdString();
}

// Subsidiary Ledger > Unpaid for a company that still has stays owing: the ledger lists them under the
// company's name.
TEST_F(MainPathsTest, TheUnpaidSubsidiaryLedgerListsTheStaysAnAccountStillOwes)
{
    QTemporaryDir out;
    report::ShowRecorder shows;
    // A stay owes something when its ledger lines add up to more than zero. The lowest such number
    // is taken, so the choice is the same on every run.
    const QString stay = scalar("Select Min(IDNum) From (Select IDNum From Billing..tbTolvLedger Where AccountNum = "
                                "'C0001' Group By IDNum Having Sum(Amount) > 0) X")
                             .toString();
    // With an empty number the pattern at the end would match almost any line that starts with
    // blanks.
    ASSERT_FALSE(stay.isEmpty());
    frmMain::Default().Item("mnuUnpaid")->trigger();
    // This window does not block, so the test works on it directly after the trigger.
    frmSubsidiary& w = frmSubsidiary::Default();
    ASSERT_TRUE(w.isVisible());
    support::Type(w.txtAccount[0], "C0001");
    support::Press(w.txtAccount[0], Qt::Key_Tab);
    EXPECT_EQ(w.txtAccount[1]->text(), "MABUHAY HEALTH PLAN, INC.");
    w.optOptions[0]->click();
    ASSERT_EQ(shows.Records().size(), 1);
    const QString text = RenderedStatement(shows.Records()[0], out.filePath("ledger.pdf"));
    EXPECT_TRUE(text.contains("SUBSIDIARY LEDGER - UNPAID")) << text.toStdString();
    EXPECT_TRUE(text.contains("MABUHAY HEALTH PLAN, INC.")) << text.toStdString();
    // The number must begin its line and be followed by a blank, so it is not found inside a
    // longer number or in the middle of another row.
    EXPECT_TRUE(text.contains(QRegularExpression("\\n *" + stay + " "))) << text.toStdString();
    w.Unload();
}

// Works through the table in one run of the program, comparing the classes of the windows that
// open with the class named. At the end it compares the table with the items that really have a
// command, so an item newly connected or no longer connected fails the test until the table is
// brought up to date.
TEST_F(MainPathsTest, EachConnectedMainWindowItemOpensItsWindow)
{
    struct Item {
        const char* name;
        const char* window; // "" when the item opens nothing for this hospital or stay
        const char* message = nullptr;
    };
    // The items are triggered in this order. The order does not matter for the comparison at the
    // end, which sorts both lists.
    const Item items[] = {
        {"mnuCompanyProfileNew", "frmPatientProfile"},
        {"mnuCompanyProfileSelect", "frmPatientProfile"},
        {"mnuManualPostingNew", "frmARRegistration"},
        {"mnuManualPostingSelect", "frmManualPosting"},
        {"mnuSOA", "frmStatementOfAccountOptions"},
        {"mnuPatientsLedger", "frmPatientsLedgerV1"},
        {"mnuUpdateOfAccountNumber", "",
         "You cannot update primary account number \nPatient's account has already been invoiced."},
        {"mnuPartitionAccount", "frmTransferAccount"},
        {"mnuVerification", "frmVerification"},
        {"mnuSubAllocationOfPayment", "frmShowAllocation"},
        {"mnuBatchPayment", "frmBatchAllocation"},
        {"mnuAdjustmentCorrection", "frmShowAllocation"},
        {"mnuPaymentAllocationVerification", "frmVerification"},
        {"mnuMedicalFeeCollectionReport", "frmMedicalFeeCollection"},
        {"mnuMedicalFeeCollectionReportReprint", "frmMedicalFeeCollection"},
        {"mnuAgingDetailed(1)", "frmAging"},
        {"mnuAgingDetailed(2)", "frmAging"},
        {"mnuAgingScheduleByAging", "frmAging"},
        {"mnuSummaryOfPatientWDiagnosis", "frmAging"},
        {"mnuInPatientSOA", "frmStatementOfAccounts"},
        {"mnuOutPatientSOA", "frmStatementOfAccounts"},
        {"mnuAllSOA", "frmStatementOfAccounts"},
        {"mnuUnpaidbyInvoice", "frmUnpaidbyInvoice"},
        {"mnuEmployeesPayments", "frmEmployeesPayments"},
        {"mnuEmployeesMeds", "frmEmployeesMeds"},
        {"mnuInvoicingNew", "frmInvoicing"},
        {"mnuInvoicingReprint", "frmInvoiceReprinting"},
        {"mnuInvoiceCancellation", "frmInvoiceCancellation"},
        {"mnuEndorsementSummary", "frmStatementOfAccounts"},
        {"mnuTransDetailed", "frmStatementOfAccounts"},
        {"mnuAgingbyCompanyOPDInvoice", "frmStatementOfAccounts"},
        {"mnuAgingbyCompanyWithInvoice", "frmStatementOfAccounts"},
        {"mnuOCDetailed", "frmMedicalFeeCollection"},
        {"mnuDoctorsCharges", "frmMedicalFeeCollection"},
        {"mnuOutstandingDoctorCharges", "frmMedicalFeeCollection"},
        {"mnuPaymentstoDoctor", "frmMedicalFeeCollection"},
        {"mnuPromisoryNote", "frmPromisoryNoteReport"},
        {"mnuDoctorCommissionOthers", "frmMedicalStaffBenefits"},
        {"mnuDoctorCommissionReprint", "frmMedicalStaffBenefits"},
        {"mnuDetails", "frmPerDoctorPerOR"},
        {"mnuSummary", "frmPerDoctorPerOR"},
        {"mnuSupport", "frmPerDoctorPerOR"},
        {"mnuATM", "frmPerDoctorPerOR"},
        {"mnuConso", "frmAcctConso"},
        {"mnuForm2307", "frmSelectQuarter"},
        {"mnuPFPatientLedger(0)", "frmMedicalFeeCollection"},
        {"mnuMedicalStaffBenefits", "frmMedicalStaffBenefits"},
        {"mnuChargeInterest", "frmUnpaidBill"},
        {"mnuCompanyInfo", "frmCompanyBF"},
        {"mnuBuildCoMaker", "frmCoMakerEntry"},
        {"mnuARInfo", "frmARInfo"},
        {"mnuSectionHeads", "frmSectionHeads"},
        {"mnuCollectors", "frmCollectors"},
        {"mnuEmpDept", "frmUpdateDepartment"},
        {"mnuImportMasters", "frmMastersImport"},
        {"mnuUpdateAccount", "frmUpdateStockcardAccountNum"},
        {"mnuAccountsReceivableDetail", "frmAccountsReceivable_byPeriod"},
        {"mnuMonthlySummaryOfUnpaidBills", "frmMonthlySummaryOfAR"},
        {"mnuCompanyPaymentDetail", "frmAccountsReceivable_byPeriod"},
        {"mnuCompanyPaymentSummary", "frmAccountsReceivable_byPeriod"},
        {"mnuARCollectionSummary", "frmAccountsReceivable_byPeriod"},
        {"mnuARCollectionDetailed", "frmAccountsReceivable_byPeriod"},
        {"mnuAllocatedPF", "frmAccountsReceivable_byPeriod"},
        {"mnuInpatientOpenIems", "frmOpenItemsReport"},
        {"mnuOutPatientOpenItems", "frmOpenItemsReport"},
        {"mnuAllOpenItems", "frmOpenItemsReport"},
        {"mnuSOAInPatient", "frmSummaryOfUnpaidBills"},
        {"mnuSOAOutPatient", "frmSummaryOfUnpaidBills"},
        {"mnuSOAAll", "frmSummaryOfUnpaidBills"},
        {"mnuUnpaidNoNegative", "frmSummaryOfUnpaidBills"},
        {"mnuUnpaidBillsbyPeriod", "frmUnpaidBills_byPeriod"},
        {"mnuEmployees", "frmAccountsReceivable"},
        {"mnuPosting", "frmQO"},
        {"mnuZUQReceivableAging", "frmAgingOptions"},
        {"mnuReceivableMovement", "frmMovementOptions"},
        {"mnuAccountLedger", "frmAccountsReceivable_byPeriod"},
        {"HMOARSum", "frmAccountsReceivable_byPeriod"},
        {"mnuHMOARReport", "frmAccountsReceivable_byPeriod"},
        {"mnuUnTransmittedSummary", "frmAccountsReceivable_byPeriod"},
        {"mnuUnTransmittedDetailed", "frmAccountsReceivable_byPeriod"},
        {"mnuNAROLReport", "frmAccountsReceivable_byPeriod"},
        {"mnuCommission", "frmCommission"},
        {"mnuARVer1Summary", "frmReportPeriod"},
        {"mnuARVer2Detailed", "frmReportPeriod"},
        {"mnuARVer2Summary", "frmReportPeriod"},
        {"mnuAccountsReceivableByClassification", "frmReportPeriod"},
        {"mnuAccountsReceivableSummary", "frmReportPeriod"},
        {"mnuAgingScheduleByMonthDetailed", "frmReportPeriod"},
        {"mnuAgingScheduleByMonthSummarized", "frmReportPeriod"},
        {"mnuAgingSchedulebyYear", "frmReportPeriod"},
        {"mnuBadDebtAccountpayments", "frmReportPeriod"},
        {"mnuDoubtfulAccountPayments", "frmReportPeriod"},
        {"mnuFringeBenefit", "frmReportPeriod"},
        {"mnuLumpsum", "frmReportPeriod"},
        {"mnuMedicareBalances", "frmReportPeriod"},
        {"mnuMultipleCompany", "frmReportPeriod"},
        {"mnuOPDSOABatchDetailed", "frmReportPeriod"},
        {"mnuOPDSOABatchSummary", "frmReportPeriod"},
        {"mnuOverallSOAPersonal", "frmReportPeriod"},
        {"mnuPersonalAccounts5tUp", "frmReportPeriod"},
        {"mnuPersonalAccountsWithBalances", "frmReportPeriod"},
        {"mnuProoflist", "frmReportPeriod"},
        {"mnuReceivableDischargesFortheDay", "frmReportPeriod"},
        {"mnuReceivableDischargesSummary", "frmReportPeriod"},
        {"mnuScheduleofDiscountReport", "frmReportPeriod"},
        {"mnuSpecialProcedues", "frmReportPeriod"},
        {"mnuSummaryofDiscount", "frmReportPeriod"},
        {"mnuUnallocatedCollection", "frmReportPeriod"},
        {"mnuCompanyAging", "frmReportDate"},
        {"mnuPaymentSummaryReport", "frmReportDate"},
        {"mnuQAPart1", "frmReportDate"},
        {"mnuQAPart2", "frmReportDate"},
        {"mnuDischarges", "frmReportMonth"},
        {"mnuFiscal(1)", "frmReportMonth"},
        {"mnuFiscal(2)", "frmReportMonth"},
        {"mnuOverCollectionByMonth", "frmPaymentSummary"},
        {"mnuOverCollectionByYear", "frmPaymentSummary"},
        {"mnuOverCollectionDetail", "frmPaymentSummary"},
        {"mnuOverCollectionSummary", "frmPaymentSummary"},
        {"mnuPaymentReport", "frmPaymentSummary"},
        {"mnuDoctor", "frmDoctorBF"},
        {"mnuOPDCharges", "frmOPDCharges"},
        {"mnuRefund", "frmRefund"},
        {"mnuOutPatientAccountStatus", "frmOPDCharges"},
        {"mnuListOfPostedTransactions", "frmListOfPostedTransactions"},
        {"mnuRefundVoucher", "frmListOfPostedTransactions"},
        {"mnuARVer1Detailed", "frmOPDCharges"},
        {"mnuIncomeInDetailed", "frmRepPeriod"},
        {"mnuIncomeInSummary", "frmRepPeriod"},
        {"mnuIncomeOutSummary", "frmRepPeriod"},
        {"mnuUnpaid", "frmSubsidiary"},
        {"mnuFullyPaid", "frmSubsidiary"},
        {"mnuAgingTransmittal", "frmReportDateEntry"},
        {"mnuTransAgingDetailed", "frmReportDateEntry"},
        {"mnuTransSOASummary", "frmReportDateEntry"},
        {"mnuTransSOADetailed", "frmReportDateEntry"},
        {"mnuHBPayments", "frmReportDateEntry"},
        {"mnuHBPaymentsDetailed", "frmReportDateEntry"},
        {"mnuAdditionalReport", "frmAdditionalReports"},
        {"mnuIndividualAssess", "frmIndividualAssess"},
        {"mnuPayment", "frmPayment"},
        {"mnuPaymentAdjust", "frmPayment"},
        {"mnuRevoke", "frmPayment"},
        {"mnuRentalReport", "frmReportPeriod"},
        {"mnuMonthlyRental", "frmReportPeriod"},
        {"mnuAssess", "frmReportDate"},
        {"mnuRentals", "frmReportPeriod"},
    };
    // Done before the loop, because items such as the ledger work on the stay selected in the
    // searcher.
    selectPatientOfSeveralStays();
    frmMain& main = frmMain::Default();
    QStringList opened;
    // Catches a modal window of any class and only notes its name. Windows that do not block never
    // pass through here and are found below by comparing the loaded forms.
    modals.OnClass("*", [&](ui::Form& w) { opened << w.ClassName(); });
    QStringList connected;
    for (const MainMenuItem& item : MainMenuTable()) {
        QAction* action = main.Item(QString::fromLatin1(item.name));
        // An item counts as connected when it has a command and the user can really choose it.
        // Hidden or disabled items are left out and must not be listed in the table either.
        if (openers::FindCommand(item.name) && action && action->isVisible() && action->isEnabled())
            connected << item.name;
    }
    QStringList listed;
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        listed << item.name;
        // Announced only for an item that names one, so a message from another item is unexpected.
        if (item.message)
            dialogs.Expect(item.message);
        // The forms loaded so far, the main window among them, must not be taken for the item's
        // window.
        const QList<ui::Form*> before = ui::Form::LoadedForms();
        opened.clear();
        main.Item(item.name)->trigger();
        // Lets work queued by the trigger finish before the open windows are looked at.
        QApplication::processEvents();
        for (ui::Form* w : ui::Form::LoadedForms())
            if (!before.contains(w) && w->isVisible()) {
                opened << w->ClassName();
                // Closes the window as the user would from its control menu. It must agree to go,
                // or it would still be there for the items that follow.
                EXPECT_TRUE(w->Unload(ui::vbFormControlMenu)) << w->ClassName().toStdString();
            }
        // The lists must be equal, so a second window opened along with the right one fails too.
        // An empty name in the table stands for an empty list.
        EXPECT_EQ(opened, *item.window ? QStringList{item.window} : QStringList());
    }
    // Sorted because the menu's table and this one are in different orders. Equality works both
    // ways: it finds a missing item, an extra one and one listed twice.
    listed.sort();
    connected.sort();
    EXPECT_EQ(listed, connected) << "a connected item the table misses, or a listed one gone";
}

// December's clinic rentals: the batch assessment and the electric bill, both on the Rental menu's hidden
// items, then the month's rentals printed from the menu and read back.
TEST_F(MainPathsTest, TheMonthsRentalsAreAssessedChargedWithElectricityAndPrinted)
{
    frmMain& main = frmMain::Default();
    // The user cannot reach these two items from the menu, so the test triggers their actions
    // itself.
    EXPECT_FALSE(main.Item("mnuAssess2")->isVisible());
    EXPECT_FALSE(main.Item("mnuElectric2")->isVisible());
    // Counts the assessment lines of one revenue code from 1 December on. Called again after each
    // step, it shows what that step has added.
    const auto lines = [this](const QString& revenue) {
        return scalar("Select count(*) From Billing..tbCashAssessment Where RevenueID = '" + revenue +
                      "' And TransDate >= '12/01/2026'")
            .toInt();
    };

    main.Item("mnuAssess2")->trigger();
    // The window does not block, so it is driven after the trigger, and its closing can be checked
    // once the button is pressed.
    frmReportDate& assess = frmReportDate::Default();
    ASSERT_TRUE(assess.IsLoaded());
    assess.dtpReportDate->SetValue(QDate(2026, 12, 15));
    // Both come up during the click on the button, the question before the confirmation.
    dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
    dialogs.Expect("Assessment successfully executed... ");
    assess.cmdOptions[0]->click();
    EXPECT_FALSE(assess.IsLoaded());
    // The number of rents is kept, as the lines of the next code and the rows of the electricity
    // window are measured against it.
    const int rents = lines("28");
    EXPECT_GE(rents, 3);
    // Each rent is expected to bring one WT line with it, so the two counts must agree.
    EXPECT_EQ(lines("WT"), rents);
    // The batch leaves one entry in the log, however many doctors were assessed.
    EXPECT_EQ(scalar("Select count(*) From Billing..tbBillRentalAssessLog").toInt(), 1);

    QString occupant;
    modals.On<frmRentals>([&](frmRentals& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 31));
        w.cmdGenerate->click();
        // One row for each rent and one for the heading: three rents make four rows.
        ASSERT_EQ(w.grdCharges->Rows(), rents + 1);
        // Kept for the end of the test, where this name must be found in the printed month.
        occupant = w.grdCharges->GetText(1, 2);
        // The rate and the consumption of the first occupant, typed into their cells.
        ctlGrid& grid = *w.grdCharges;
        // Column 8 takes the rate and column 9 the consumption. The program multiplies them into
        // column 10: 12.50 x 100 = 1,250.00.
        for (const auto& [column, text] : {std::pair{8, "12.50"}, std::pair{9, "100"}}) {
            QTableWidget& cells = *grid.grdGrid;
            // The grid counts its columns from 1 and the table behind it from 0, so grid column 8
            // is table column 7; the first occupant, row 1 of the grid, is row 0 here.
            const QModelIndex cell = cells.model()->index(0, column - 1); // the table holds no header row
            // A cell outside the visible part would have its middle outside the viewport, and the
            // click would miss it.
            cells.scrollTo(cell);
            QTest::mouseClick(cells.viewport(), Qt::LeftButton, {}, cells.visualRect(cell).center());
            // The click must have opened the entry box over the cell, or the keys below would go
            // nowhere.
            ASSERT_TRUE(grid.txtEntry->isVisible());
            // Selected and deleted first, so the new text does not join the old content of the
            // cell.
            grid.txtEntry->selectAll();
            QTest::keyClick(grid.txtEntry, Qt::Key_Backspace);
            QTest::keyClicks(grid.txtEntry, text);
            QTest::keyClick(grid.txtEntry, Qt::Key_Return);
            if (column == 8)
                QTest::keyClick(grid.txtEntry, Qt::Key_Return); // the grid refuses its very first entry
        }
        EXPECT_EQ(grid.GetText(1, 10), "1,250.00");
        dialogs.Expect("Data was successfully saved.");
        w.fltAssess->click();
    });
    main.Item("mnuElectric2")->trigger();
    // Only the first occupant was given a consumption, so just one electricity line may exist,
    // however many rents there are.
    EXPECT_EQ(lines("13"), 1);

    QTemporaryDir out;
    // Created only now, so the count below covers the monthly report alone and not anything shown
    // by the steps before.
    report::ShowRecorder shows;
    main.Item("mnuMonthlyRental")->trigger();
    frmReportPeriod& period = frmReportPeriod::Default();
    ASSERT_TRUE(period.IsLoaded());
    // The period is set to the whole of December, which includes the assessment dated the 15th.
    period.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
    period.dtpPeriod[1]->SetValue(QDate(2026, 12, 31));
    period.cmdOK->click();
    ASSERT_EQ(shows.Records().size(), 1);
    const QString text = RenderedStatement(shows.Records()[0], out.filePath("rentals.pdf"));
    EXPECT_TRUE(text.contains("MONTHLY RENTALS")) << text.toStdString();
    EXPECT_TRUE(text.contains("Month: 12/2026")) << text.toStdString();
    EXPECT_TRUE(text.contains(occupant)) << occupant.toStdString() << "\n" << text.toStdString();
}

// The program closed and started again for a hospital of another client: the administrator logs in anew
// and the menus of that client are shown. Its layouts are the demo's, installed under the client's folder.
void RestartFor(localserver::LocalConnection& data, support::ScriptedDialogs& dialogs, support::ModalHooks& modals,
                const QString& client, const QTemporaryDir& install)
{
    // Puts a link to the demo's layouts where the client's would be: for KRV, REPORTS_KRV in the
    // install folder. Backslashes in the folder's name are turned into slashes for Qt. A failed
    // ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(QFile::link(QString(ModTOLV::ReportsFolder).replace('\\', '/'), install.filePath("REPORTS_" + client)));
    // Has to be set before Main runs, as the program takes its folder from it when starting. It is
    // removed again right after the start.
    qputenv("AR_APP_PATH", install.path().toUtf8());
    // Written while the old program is still connected, so that the new start finds the client's
    // name in the hospital's record.
    data.Execute("UPDATE Patient_Data..tbHospitalInfo SET ClientName = " + db::Quote(client));
    dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
    // Every form must agree to close. The main window asks its question on the way, answered by
    // the line above.
    ASSERT_TRUE(ui::UnloadAllForms());
    // The log-in dialog comes up inside Main, so its handler has to be in place before the call.
    // The user name is cleared first, as the box may already hold one.
    modals.On<components::frmLogin>([](components::frmLogin& login) {
        login.txtUserName->clear();
        QTest::keyClicks(login.txtUserName, "ADMIN");
        QTest::keyClicks(login.txtPassword, "admin123");
        login.cmdOK->click();
    });
    ModTOLV::Main();
    qunsetenv("AR_APP_PATH");
    // Confirms that the program took up the new client. Without this, the caller's checks could
    // run against the demo's own menus.
    ASSERT_EQ(ModTOLV::ClientCode, client);
}

// KRV's quality-objective posting: the company's buckets generated from the receivable ledger and posted,
// read back from the posted-summary log under the administrator's name.
TEST_F(MainPathsTest, AKrvPostingOfACompanysAgingIsStored)
{
    // Outlives the restart, as the client's layouts are linked in it.
    const QTemporaryDir install;
    RestartFor(*data_, dialogs, modals, "KRV", install);
    // Set after the restart and before the window opens: the posting is dated by this clock, and
    // the log is searched for 12/10/2026 below.
    lang::SetNow(QDateTime(QDate(2026, 12, 10), QTime(16, 0)));
    modals.On<frmQO>([this](frmQO& w) {
        w.txtAccount[0]->setFocus();
        QTest::keyClicks(w.txtAccount[0], "C0021");
        QTest::keyClick(w.txtAccount[0], Qt::Key_Return);
        EXPECT_EQ(w.txtAccount[1]->text(), "TALA HEALTH SHIELD (HMO)");
        w.cmdGenerate->click();
        // This is 2,500.00 more than the 43,800.00 of the detailed aging above, which leaves out
        // the doctor's fee.
        EXPECT_EQ(w.txtAmount->text(), "46,300.00");
        dialogs.Expect("Entry Successfully Posted.");
        w.cmdPost->click();
        w.Unload();
    });
    QAction* posting = frmMain::Default().Item("mnuPosting");
    // The item must be visible for this client, since the trigger alone would not prove that the
    // user can reach it.
    ASSERT_TRUE(posting->isVisible());
    posting->trigger();
    EXPECT_EQ(modals.Shown<frmQO>(), 1);
    // Looked up by account and report date, so that a posting of another company or day cannot
    // stand in for it.
    db::Recordset posted =
        data_->Execute("SELECT TotalAmount, AgeCurrent, Age120Day, UserName FROM Billing..tbTolvPostedSummaryLog "
                       "WHERE AccountNum = 'C0021' AND ReportDate = '12/10/2026'");
    // The fields below can only be read if a row was found.
    ASSERT_FALSE(posted.Eof());
    EXPECT_DOUBLE_EQ(posted.Fields("TotalAmount").Value().toDouble(), 46300.0);
    // The first and the last bucket are the same 8,000 and 10,600 that the detailed aging prints,
    // so the amounts were posted under the right ages.
    EXPECT_DOUBLE_EQ(posted.Fields("AgeCurrent").Value().toDouble(), 8000.0);
    EXPECT_DOUBLE_EQ(posted.Fields("Age120Day").Value().toDouble(), 10600.0);
    // The log keeps the full name of the user that RestartFor logged in as ADMIN.
    EXPECT_EQ(posted.Fields("UserName").Value().toString(), "ADMINISTRATOR, SYSTEM");
}

// ZUQ's menu: the aging of a company with the doctors' fees up to the end of last month, printed and read
// back; its total is the company's balance by age of that day. The movement window opens from its item.
TEST_F(MainPathsTest, ZuqsAgingOfACompanyPrintsItsBalanceByAge)
{
    const QTemporaryDir install;
    RestartFor(*data_, dialogs, modals, "ZUQ", install);
    // Fixes today as 11 December, from which the window works out its proposed end date, the last
    // day of November.
    lang::SetNow(QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
    report::ShowRecorder shows;
    modals.On<frmAgingOptions>([](frmAgingOptions& w) {
        EXPECT_EQ(w.DTPicker2->Value(), QDate(2026, 11, 30));
        // The picker's check box switches its date. After this click the report receives
        // 01/01/1990 as its start, which takes in all the demo's stays up to the end date.
        QTest::mouseClick(w.DTPicker1->findChild<QCheckBox*>(), Qt::LeftButton);
        w.txtFirstCompany->setFocus();
        // Typed in lower case on purpose; the report must still receive C0021.
        QTest::keyClicks(w.txtFirstCompany, "c0021");
        w.chkProfFee->click();
        w.cmdOk->click();
        w.Unload();
    });
    frmMain::Default().Item("mnuZUQReceivableAging")->trigger();
    ASSERT_EQ(shows.Records().size(), 1);
    // The parameters in the report's order: company, start date, end date and a last one that the
    // test expects as "7".
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{"C0021", "01/01/1990", "11/30/2026", "7"}));
    QTemporaryDir out;
    const QString text = RenderedStatement(shows.Records()[0], out.filePath("aging.pdf"));
    // Asks the database for the same balance independently of the report. The time 23:59:59.99
    // takes in the whole of 30 November.
    const QString balance =
        lang::GroupedAmount(data_->Execute("Billing..TOLV_GetCompanyBalanceSOA '11/30/2026 23:59:59.99', 'C0021'")
                                .Fields("balance")
                                .Value());
    // 8,000.00 less than the 46,300.00 posted for the same company in December: the amount of the
    // youngest bucket is not yet there at the end of November.
    EXPECT_EQ(balance, "38,300.00");
    EXPECT_TRUE(text.contains(QRegularExpression("Grand Total +" + QRegularExpression::escape(balance))))
        << text.toStdString();
    // The older stay is printed and the newest is not, which shows that the end date limits the
    // detail as well as the total.
    EXPECT_TRUE(text.contains("0000805"));
    EXPECT_FALSE(text.contains("0000801"));

    // The handler only closes the window. Being modal, it would otherwise keep the trigger below
    // from returning.
    modals.On<frmMovementOptions>([](frmMovementOptions& w) { w.Unload(); });
    frmMain::Default().Item("mnuReceivableMovement")->trigger();
    EXPECT_EQ(modals.Shown<frmMovementOptions>(), 1);
}

} // namespace
