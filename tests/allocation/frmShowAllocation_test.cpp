/*
 * Drives the receipt picker as a clerk would and checks what it lists, the statements it sends and
 * what it hands to the allocation window. A receipt is chosen first, then a patient search lists
 * the stays of that receipt's account, and Select needs both. FormType is set before the window is
 * shown: "P" lists receipts to allocate, "A" those already allocated. The tests share the form's
 * default instance, so each one unloads it at the end.
 */
#include "AllocationFixture.h"

#include "allocation/AllocationCommands.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmShowAllocation.h"
#include "core/Openers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kChoosePayment = "Please select Allocated Payment above!\r\nNote: Be sure you have searched records";

// Matches on the beginning of a statement, so a caller can leave out trailing arguments it does
// not care about. The comparison is case-sensitive, and an empty list gives 0.
int Count(const QStringList& sent, const QString& start)
{
    int n = 0;
    for (const QString& sql : sent)
        n += sql.startsWith(start) ? 1 : 0;
    return n;
}

} // namespace

TEST_F(AllocationTest, PickerFindsTheReceiptAndTheStayAndOpensTheAllocation)
{
    exec({"INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS2', '2026-12-03', 700)",
          "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
          "Amount) VALUES ('LS2', 'C001', 'C001', 'CL02', '', '2026-12-03', 700)"});
    allocation::RegisterCommands();
    // The handler has to be registered before the command runs, because the picker is shown and
    // checked inside that call.
    modals.On<frmShowAllocation>([](frmShowAllocation& picker) { EXPECT_EQ(picker.FormType, "A"); });
    openers::FindCommand("mnuAdjustmentCorrection")();
    EXPECT_EQ(modals.Shown("frmShowAllocation"), 1);

    frmShowAllocation& w = frmShowAllocation::Default();
    w.FormType = "P";
    w.Show(ui::Modeless);
    support::Activate(&w);
    ui::ListView& list = *w.lvwLookUp;
    ASSERT_EQ(list.ColumnCount(), 8);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(QStringList({list.Text(1), list.SubItem(1, 1), list.SubItem(1, 2), list.SubItem(1, 3), list.SubItem(1, 4),
                           list.SubItem(1, 5), list.SubItem(1, 6), list.SubItem(1, 7)}),
              QStringList({"LS1", "C001", "ACME HEALTH", "12/02/2026", "CHK-1", "10000", "CL01", "C001"}));

    // Select before a stay was searched: the grid holds no stay.
    list.SetSelectedIndex(2);
    // The expected message is queued before the click, since the box comes up while the click is
    // still being handled.
    dialogs.Expect("No patient was selected.").WithStyle(ui::vbInformation).WithTitle("MESSAGE");
    support::Click(w.cmdSelect);

    // An OR search chooses the first receipt found; the patient search then lists its account's stays.
    w.txtORNum->setText("LS1");
    support::Click(w.cmdFind[1]);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(w.focusWidget(), w.txtLastName.data());
    EXPECT_EQ(w.cboSearch->currentText(), "Hospital #");
    support::Type(w.txtLastName, "00001234");
    // Emptying the log first means the statement checked below can only come from the Return key,
    // not from the earlier searches.
    connection_->Log().Clear();
    support::Press(w.txtLastName, Qt::Key_Return);
    EXPECT_TRUE(sent().contains("Billing..sp_TOLV_ListOfPatientsForAllocatedAccount 'C001', '', '00001234', '', "
                                "'P', 'LS1', ''"));
    ui::FlexGrid& grid = *w.lvwPatients;
    // Row 0 holds the headers, so three rows mean two stays.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(QStringList({grid.TextMatrix(0, 1), grid.TextMatrix(0, 5), grid.TextMatrix(0, 6), grid.TextMatrix(0, 7)}),
              QStringList({"HospNum", "AccountNum", "IDNum", "AdmDate"}));
    EXPECT_EQ(grid.TextMatrix(1, 6), "100");
    EXPECT_EQ(grid.ColWidth(0), 1);

    modals.On<frmAllocationPayment>([&](frmAllocationPayment& a) {
        // The stay gives the admission, hospital number, name and admission date; the receipt
        // gives the amount, check, collector and payment date. A mix-up between the two grids
        // shows here.
        EXPECT_EQ(QStringList({a.AdmissionNumber, a.HospNum, a.AccountNum, a.CompanyID, a.PxName, a.AdmDate,
                               a.Remittance, a.CheckNum, a.DocNum, a.FormType, a.CollectorID, a.PaymentDate}),
                  QStringList({"100", "00001234", "C001", "C001", "CRUZ, JUAN P", "12/01/2026", "10000", "CHK-1", "LS1",
                               "P", "CL01", "12/02/2026"}));
        EXPECT_EQ(a.txtHospBill->text(), "5000");
        a.Unload();
    });
    {
        // The inner block ends the move before Select is clicked.
        ui::FlexGrid::WindowMove move(grid);
        grid.SetRow(1);
    }
    support::Click(w.cmdSelect);
    EXPECT_EQ(modals.Shown("frmAllocationPayment"), 1);

    // Back from the allocation, the receipt list reloads for the OR box, with its eight columns only.
    connection_->Log().Clear();
    support::Activate(&w);
    // Exactly one reload is expected: a count of 2 would mean that a single activation queried the
    // receipts twice.
    EXPECT_EQ(Count(sent(), "Billing..sp_TOLV_SearchAllocatedPayments 'LS1', 'P' "), 1);
    EXPECT_EQ(list.ColumnCount(), 8);
    EXPECT_EQ(grid.Rows(), 3); // the stays stay listed

    // A receipt search that finds nothing disables the list; Select then asks for a receipt.
    w.txtORNum->setText("NONE");
    support::Click(w.cmdFind[1]);
    EXPECT_FALSE(list.isEnabled());
    dialogs.Expect(kChoosePayment).WithStyle(ui::vbInformation);
    support::Click(w.cmdSelect);
    w.Unload();
}

// The emergency room registered a visit under admission 100's number: the receipt's stays list it once, so that the
// receipt is not allocated to it twice.
TEST_F(AllocationTest, TheStaysOfAReceiptListAnAdmissionAlsoRegisteredAsAVisitOnce)
{
    // The visit shares IDNum 100 but is dated 2026-11-01, while the admission is dated 12/01/2026,
    // so comparing whole rows would not merge the two.
    exec({"INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) VALUES ('100', '00001234', "
          "'C001', '2026-11-01 07:00:00')"});
    frmShowAllocation& w = frmShowAllocation::Default();
    w.FormType = "P";
    w.Show(ui::Modeless);
    support::Activate(&w);
    w.txtORNum->setText("LS1");
    support::Click(w.cmdFind[1]);
    support::Type(w.txtLastName, "00001234");
    support::Press(w.txtLastName, Qt::Key_Return);
    QStringList listed;
    for (int row = 1; row < w.lvwPatients->Rows(); ++row)
        listed << w.lvwPatients->TextMatrix(row, 6);
    // A count of 1 fails both when the stay is doubled and when it is missing.
    EXPECT_EQ(listed.count("100"), 1) << listed.join(',').toStdString();
    w.Unload();
}

TEST_F(AllocationTest, AdjustmentPickerListsOnlyWhatWasAllocated)
{
    // Sets up the state after a partial allocation: 2500 of the receipt's 10000 credited to stay
    // 100, which leaves 7500 on the receipt.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'LS1', 'CP', "
          "2500, 'C')",
          "UPDATE Billing..tbCashLumpSum SET Amount = 7500"});
    frmShowAllocation& w = frmShowAllocation::Default();
    w.FormType = "A";
    w.Show(ui::Modeless);
    support::Activate(&w);
    ASSERT_EQ(w.lvwLookUp->Count(), 1);
    // The amount column shows the 2500 allocated, not the 7500 still left.
    EXPECT_EQ(w.lvwLookUp->SubItem(1, 5), "2500");
    w.lvwLookUp->SetSelectedIndex(1);
    // The row is selected in code, so the click signal is emitted by hand for the picker to react
    // to.
    emit w.lvwLookUp->ItemClick(1);
    w.cboSearch->setCurrentText("Last Name");
    support::Type(w.txtLastName, "CR");
    support::Press(w.txtLastName, Qt::Key_Return);
    ASSERT_EQ(w.lvwPatients->Rows(), 2);
    EXPECT_EQ(w.lvwPatients->TextMatrix(1, 6), "100"); // not P200, which holds nothing of the receipt
    w.Unload();
}

TEST_F(AllocationTest, EveryHeaderClickSortsByItsColumnAndFlipsTheOrder)
{
    // LS2 has the higher number but the earlier date (12-01 against 12-02), so sorting by number
    // and sorting by date give opposite orders.
    exec({"INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS2', '2026-12-01', 700)",
          "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
          "Amount) VALUES ('LS2', 'C001', 'C001', 'CL02', '', '2026-12-01', 700)"});
    frmShowAllocation& w = frmShowAllocation::Default();
    w.FormType = "P";
    w.Show(ui::Modeless);
    support::Activate(&w);
    ui::ListView& list = *w.lvwLookUp;
    ASSERT_EQ(list.Count(), 2);
    auto order = [&list] { return QStringList{list.Text(1), list.Text(2)}; };
    // The steps depend on one another: a single direction is shared by all columns and flips on
    // each click, giving descending, ascending, descending, ascending. Reordering or dropping a
    // step changes what the later ones expect.
    const struct {
        int column;
        QStringList receipts;
    } clicks[] = {
        {0, {"LS2", "LS1"}}, // "OR #", descending: the order starts ascending
        {3, {"LS2", "LS1"}}, // "Date", ascending
        {3, {"LS1", "LS2"}}, // "Date", descending
        {0, {"LS1", "LS2"}}, // "OR #", ascending
    };
    for (const auto& click : clicks) {
        ClickHeader(list, click.column);
        // Clicks count columns from 0 and captions from 1, hence the + 1.
        EXPECT_EQ(order(), click.receipts) << list.ColumnCaption(click.column + 1).toStdString();
    }
    w.Unload();
}
