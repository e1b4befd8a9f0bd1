/*
 * Drives the transaction entry window as a user would and checks the grid, the messages and the
 * rows posted. open shows the window for a stay and runs the given lambda in it; enter types into
 * the editor over the current cell and presses Enter, which checks the text, fills the cells that
 * follow from it and moves on to the next open cell; goTo jumps to a cell directly. cmdOptions[0]
 * saves: the rows are validated, the charges are sent, and the window closes on success. Expected
 * messages and look-up handlers have to be registered before the key or click that raises them.
 */
#include "PostingFixture.h"

#include "lookup/frmLookupDocBill.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/DatePicker.h"
#include "support/OddAmounts.h"

#include <QApplication>
#include <QClipboard>

namespace {

using namespace posting;
using Cell = std::pair<int, int>;

TEST_F(PostingTest, LoadsTheStayHeaderAndItsRateClass)
{
    open("0000501", "Transaction Entry", [](frmTransactionEntry& w) {
        EXPECT_EQ(w.Caption(), "Transaction Entry");
        EXPECT_EQ(w.txtHospNum->text(), "00001001");
        EXPECT_EQ(w.txtPatientName[0]->text(), "CRUZ") << "names trimmed";
        EXPECT_EQ(w.txtAccount[0]->text(), "C0001");
        EXPECT_EQ(w.txtCompanyName->text(), "HMO ONE");
        EXPECT_EQ(w.txtRoom->text(), "W101");
        EXPECT_EQ(w.txtOriginalRoom->text(), "W101");
        // For this in-patient the class is that of room W101; the exam price test below changes it
        // through the room's RoomClassID.
        EXPECT_EQ(w.RateClass(), "B");
        // Save waits for an amount and cmdOptions[3] for an accepted doctor; the walk through the
        // cells in the next test sees both become enabled.
        EXPECT_FALSE(w.cmdOptions[0]->isEnabled());
        EXPECT_FALSE(w.cmdOptions[3]->isEnabled());
        EXPECT_TRUE(w.cmdOptions[4]->isVisible());
        EXPECT_FALSE(w.cmdOptions[2]->isVisible());
        EXPECT_FALSE(w.cmdOptions[5]->isVisible());
        EXPECT_FALSE(w.chkManualOR->isVisible());
        // One heading row and 15 rows for entries.
        EXPECT_EQ(w.grdRevenueEntry->Rows(), 16);
        EXPECT_EQ(w.grdRevenueEntry->Cols(), 18);
        EXPECT_EQ(cell(w, 0, colAmount), "Amount");
        w.Unload();
    });

    // An out-patient visit: an account outside the companies is PERSONAL; the class follows the HMO test,
    // except for client PYO.
    struct {
        const char* client;
        const char* account;
        const char* name;
        const char* rateClass;
    } visits[] = {{"DEMO", "X9", "PERSONAL", "A"}, {"DEMO", "C0001", "HMO ONE", "C"}, {"PYO", "C0001", "HMO ONE", "A"}};
    for (const auto& v : visits) {
        exec({QString("UPDATE Patient_Data..tbOutPatient SET AccountNum = '%1' WHERE IDNum = 'P000701'")
                  .arg(v.account)});
        // ClientCode is global and shapes the window as it opens, so it is set before the opening.
        // With the same account C0001 the class is C for DEMO and A for PYO.
        ModTOLV::ClientCode = v.client;
        open("P000701", "Transaction Entry", [&v](frmTransactionEntry& w) {
            EXPECT_EQ(w.txtCompanyName->text(), v.name) << v.account;
            EXPECT_EQ(w.txtRoom->text(), "OPD");
            EXPECT_EQ(w.txtOriginalRoom->text(), "OPD");
            EXPECT_EQ(w.RateClass(), v.rateClass) << v.client << " " << v.account;
            w.Unload();
        });
    }

    // Client XAVO: the manual-transaction mode follows the hospital setting; KRV shows "Manual OR?".
    for (const char* allow : {"NULL", "0", "1"}) {
        // The table is emptied first so that the inserted row is the one setting there. Null and 0
        // both leave the manual mode off; of the three values 1 alone turns it on.
        exec({QString("DELETE FROM Patient_Data..tbHospitalInfo"),
              QString("INSERT INTO Patient_Data..tbHospitalInfo (isAllowManual) VALUES (%1)").arg(allow)});
        ModTOLV::ClientCode = "XAVO";
        open("0000501", "Transaction Entry", [allow](frmTransactionEntry& w) {
            const bool on = QString(allow) == "1";
            EXPECT_EQ(w.ManualTransactionMode(), on) << allow;
            EXPECT_EQ(w.chkARDisburse->isVisible(), on) << allow;
            // The AR disbursement box is reused for this mode, so its caption is what tells the
            // two uses apart.
            if (on)
                EXPECT_EQ(w.chkARDisburse->text(), "Manual Transaction");
            w.Unload();
        });
    }
    ModTOLV::ClientCode = "KRV";
    open("0000501", "Transaction Entry", [](frmTransactionEntry& w) {
        EXPECT_TRUE(w.chkManualOR->isVisible());
        w.chkManualOR->setChecked(true);
        EXPECT_TRUE(w.dtpORDate->isVisible());
        w.Unload();
    });
}

TEST_F(PostingTest, EnterWalksEachKindOfRowThroughItsCells)
{
    // The rows are filled in one opening and build on one another: row 2 is offered the document
    // number of row 1, and the total near the end adds up the amounts. A change to an early row
    // therefore shows in later checks.
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        // An exam department: the item look-up prices the exam by the room's class, Price is passed over.
        EXPECT_EQ(at(w), Cell(1, colDeptCode));
        EXPECT_TRUE(w.txtRevenueEntry->isVisible());
        enter(w, "lb");
        EXPECT_EQ(cell(w, 1, colDeptCode), "LB") << "typed upper case";
        EXPECT_EQ(cell(w, 1, colDescription), "LABORATORY");
        EXPECT_EQ(cell(w, 1, colDrCr), "D");
        EXPECT_EQ(cell(w, 1, colPriceOpen), "N");
        EXPECT_EQ(at(w), Cell(1, colItemCode));
        EXPECT_TRUE(w.Flags().locked[colPrice]);
        enter(w, "CBC");
        EXPECT_EQ(cell(w, 1, colItemCode), "CBC");
        EXPECT_EQ(cell(w, 1, colDescription), "COMPLETE BLOOD COUNT");
        EXPECT_EQ(cell(w, 1, colPrice), "1250.46");
        EXPECT_EQ(at(w), Cell(1, colDocNum));
        enter(w, "D100");
        EXPECT_EQ(at(w), Cell(1, colQuantity)) << "an exam goes on to its quantity";
        EXPECT_EQ(w.txtRevenueEntry->text(), "1") << "the quantity proposed";
        // The typed text replaces the proposed 1; were it added behind it, the quantity would
        // become 12.
        enter(w, "2a");
        EXPECT_EQ(cell(w, 1, colQuantity), "2") << "letters are dropped from the quantity";
        // 1250.46 x 2 = 2500.92, which is also the total so far.
        EXPECT_EQ(cell(w, 1, colAmount), "2500.92");
        EXPECT_EQ(w.txtGross->text(), "2500.92");
        EXPECT_EQ(at(w), Cell(1, colAmount));
        EXPECT_TRUE(w.cmdOptions[0]->isEnabled());
        // Three Enters lead on from Amount: to the account, to the room, and then to the first
        // cell of the next row.
        enter(w);
        EXPECT_EQ(at(w), Cell(1, colAccountNum));
        enter(w);
        enter(w);
        EXPECT_EQ(at(w), Cell(2, colDeptCode));

        // A plain charge: Item Code is closed, Doc. Num proposes the last one; a closed Price is passed
        // over and the amount is typed.
        enter(w, "RB");
        EXPECT_EQ(at(w), Cell(2, colDocNum));
        EXPECT_EQ(w.txtRevenueEntry->text(), "D100");
        EXPECT_TRUE(w.Flags().locked[colItemCode]);
        enter(w);
        EXPECT_EQ(at(w), Cell(2, colQuantity)) << "Price is closed while its flag reads N";
        enter(w);
        // Price was passed over without a value, so the proposed quantity gives 0.00; the amount
        // typed next replaces it.
        EXPECT_EQ(cell(w, 2, colAmount), "0.00");
        enter(w, "1500");
        EXPECT_EQ(cell(w, 2, colAmount), "1500.00");
        EXPECT_EQ(at(w), Cell(2, colAccountNum));

        // The doctor's fee: the doctor look-up, then the doctor's bill on Doc. Num.
        goTo(w, 3, colDeptCode);
        enter(w, "MD");
        EXPECT_EQ(at(w), Cell(3, colItemCode));
        QTest::keyClicks(w.txtRevenueEntry, "9999");
        // A code that matches no doctor opens the code list. Cancelling the list brings the
        // message and keeps the cell current, so the row does not go on without a doctor.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
        dialogs.Expect("Invalid Code");
        enter(w);
        EXPECT_FALSE(w.cmdOptions[3]->isEnabled());
        EXPECT_EQ(at(w), Cell(3, colItemCode)) << "the editor stays";
        enter(w, "1001");
        EXPECT_EQ(cell(w, 3, colDescription), "DR. ALCANTARA, RAMON");
        EXPECT_TRUE(w.cmdOptions[3]->isEnabled());
        EXPECT_EQ(at(w), Cell(3, colDocNum));
        // The text cons leads to the list of the doctor's bills, and the choice made there
        // supplies both the document number and the amount.
        modals.On<frmLookupDocBill>([](frmLookupDocBill& bills) { bills.cmdOptions_Click(1); });
        enter(w, "cons");
        EXPECT_EQ(cell(w, 3, colDocNum), "5001");
        // An amount taken from a bill reads 1500, where one typed into the cell is written with
        // two decimals, as in row 2.
        EXPECT_EQ(cell(w, 3, colAmount), "1500");
        EXPECT_TRUE(w.Flags().lookUp[colDocNum]);

        // A company charge: the company look-up keeps Item Code empty and the company in column 16.
        goTo(w, 4, colDeptCode);
        enter(w, "CP");
        enter(w, "C0003");
        EXPECT_EQ(cell(w, 4, colItemCode), "");
        EXPECT_EQ(cell(w, 4, colDescription), "SHIPPING LINES");
        EXPECT_EQ(cell(w, 4, colAccountNum), "C0003");

        // A charge by item passes over a closed Amount; "or" numbers are refused in Doc. Num.
        goTo(w, 5, colDeptCode);
        enter(w, "PH");
        EXPECT_EQ(at(w), Cell(5, colItemCode));
        goTo(w, 5, colDocNum);
        dialogs.Expect("Invalid Document Number Sequence!");
        enter(w, "or123");
        EXPECT_EQ(w.txtRevenueEntry->text(), "");
        goTo(w, 5, colQuantity);
        // An emptied quantity is not taken as zero: after the message 1 is proposed again.
        w.txtRevenueEntry->clear();
        dialogs.Expect("Input quantity.").WithStyle(ui::vbExclamation);
        enter(w);
        EXPECT_EQ(w.txtRevenueEntry->text(), "1");
        // The price is read for its leading number, so 12abc counts as 12 and a quantity of 2
        // gives 24.00.
        w.grdRevenueEntry->SetTextMatrix(5, colPrice, "12abc");
        enter(w, "2");
        // With this row the total checked further down is 2500.92 + 1500.00 + 1500 + 24.00 =
        // 5524.92; the company row has no amount.
        EXPECT_EQ(cell(w, 5, colAmount), "24.00");
        EXPECT_EQ(at(w), Cell(5, colAccountNum)) << "a charge by item passes over its Amount";
        // Price stops the editor once its flag is open; text that is no number becomes 0.00.
        w.grdRevenueEntry->SetTextMatrix(5, colPriceOpen, "Y");
        goTo(w, 5, colPrice);
        EXPECT_EQ(at(w), Cell(5, colPrice));
        enter(w, "abc");
        EXPECT_EQ(cell(w, 5, colPrice), "0.00");
        EXPECT_EQ(at(w), Cell(5, colQuantity));

        // Total: charges and the doctor's fee add.
        EXPECT_EQ(w.txtGross->text(), "5524.92");

        // A doctor's payment shows "AR Disbursement" for good.
        goTo(w, 6, colDeptCode);
        enter(w, "FP");
        EXPECT_TRUE(w.chkARDisburse->isVisible());
        w.Unload();
    });
}

TEST_F(PostingTest, TheFifteenthRowIsTheLast)
{
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        goTo(w, 15, colAmount);
        enter(w);
        EXPECT_EQ(at(w), Cell(15, colAccountNum));
        enter(w);
        EXPECT_EQ(at(w), Cell(15, colRoomId));
        // Enter on the room cell would begin the next row, as it did from row 1 to row 2, but the
        // grid ends at row 15. The message takes the place of the move.
        dialogs.Expect("Data entry is limited to 15 items only.").WithStyle(ui::vbInformation);
        enter(w);
        EXPECT_EQ(at(w), Cell(15, colRoomId)) << "the cell stays in row 15";
        EXPECT_TRUE(w.cmdOptions[0]->isEnabled());
        w.Unload();
    });
}

TEST_F(PostingTest, AUsersMoveOntoAnEmptyCellBeginsTheRow)
{
    open("0000501", "Transaction Entry", [](frmTransactionEntry& w) {
        ui::FlexGrid& grid = *w.grdRevenueEntry;
        // CellRect counts from the grid's corner and a mouse event from the viewport's, so the
        // viewport's offset is taken off. The click aims at Quantity, but in an empty row the
        // window moves to the department code, which decides how the other cells behave.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.CellRect(4, colQuantity).center() - grid.viewport()->pos());
        EXPECT_EQ(at(w), Cell(4, colDeptCode));
        EXPECT_TRUE(w.txtRevenueEntry->isVisible());
        // The editor is positioned in the window's coordinates, hence the mapping from the grid.
        EXPECT_EQ(w.txtRevenueEntry->geometry().topLeft(), grid.mapTo(&w, grid.CellRect(4, colDeptCode).topLeft()))
            << "the editor lies over the cell";
        // The window's own moves keep their column.
        goTo(w, 2, colQuantity);
        EXPECT_EQ(at(w), Cell(2, colQuantity));
        w.Unload();
    });
}

TEST_F(PostingTest, TypedOrPastedApostrophesNeverChangeAStatement)
{
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        enter(w, "RB");
        // Apostrophes are dropped as keys are typed, but pasted text does not come in that way. It
        // reaches the cell whole, so its apostrophes have to be doubled when the statement is
        // built.
        QTest::keyClicks(w.txtRevenueEntry, "D'1");
        EXPECT_EQ(w.txtRevenueEntry->text(), "D1") << "a typed apostrophe is dropped";
        w.txtRevenueEntry->clear();
        QApplication::clipboard()->setText("X' OR '1'='1");
        w.txtRevenueEntry->paste();
        // The first Enter leaves the document number and the second the quantity, so 100 goes into
        // the amount.
        enter(w);
        enter(w);
        enter(w, "100");
        // Clearing the log here leaves just the statements of the save to be examined.
        clearLog();
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions[0]->click();
    });
    const QStringList lines = sentStarting({"BILLING..sp_TOLV_SaveCharges"});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("'X'' OR ''1''=''1'")) << lines[0].toStdString();
    // Read back, the number is exactly as pasted: the doubling belongs to the statement and not to
    // the stored value.
    EXPECT_EQ(scalar("select RefNum from Billing..tbBillDailyBill where IDNum = '0000501'"), QVariant("X' OR '1'='1"));
}

} // namespace

namespace {

TEST_F(PostingTest, ExamPricesFollowTheRateClassExactly)
{
    // The class must match to the letter: neither b nor B with a trailing blank finds the price
    // held for B. Without a match the price is 0.00 and its flag turns to Y, which opens the Price
    // cell for typing. FBS has a price for class A here but none for B.
    struct {
        const char* roomClass;
        const char* exam;
        const char* price;
        const char* open;
    } cases[] = {{"B", "CBC", "1250.46", "N"},
                 {"b", "CBC", "0.00", "Y"},
                 {"B ", "CBC", "0.00", "Y"},
                 {"A", "FBS", "90.00", "N"},
                 {"B", "FBS", "0.00", "Y"}};
    for (const auto& c : cases) {
        // The room is changed before the window opens, so that each opening loads the class under
        // test.
        exec({QString("UPDATE Build_File..tbcoRoom SET RoomClassID = '%1' WHERE RoomID = 'W101'").arg(c.roomClass)});
        open("0000501", "Transaction Entry", [&c](frmTransactionEntry& w) {
            enter(w, "LB");
            enter(w, c.exam);
            EXPECT_EQ(cell(w, 1, colPrice), c.price) << c.roomClass << " " << c.exam;
            EXPECT_EQ(cell(w, 1, colPriceOpen), c.open) << c.roomClass << " " << c.exam;
            w.Unload();
        });
    }
}

TEST_F(PostingTest, AnExamAlreadyOnAnotherRowOfItsDepartmentIsRefused)
{
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        // Rows 1 and 2 are written straight into the grid, which skips their look-ups. FBS stands
        // under XR and CBC under LB, so for a new LB row the first is free and the second is
        // taken.
        w.grdRevenueEntry->SetTextMatrix(1, colDeptCode, "LB");
        w.grdRevenueEntry->SetTextMatrix(1, colItemCode, "CBC");
        w.grdRevenueEntry->SetTextMatrix(2, colDeptCode, "XR");
        w.grdRevenueEntry->SetTextMatrix(2, colItemCode, "FBS");
        goTo(w, 3, colDeptCode);
        enter(w, "LB");
        enter(w, "FBS");
        EXPECT_EQ(cell(w, 3, colItemCode), "FBS") << "another department's item is no duplicate";
        goTo(w, 4, colDeptCode);
        enter(w, "LB");
        dialogs.Expect("Exam already selected.").WithStyle(ui::vbExclamation).WithTitle("Assessment");
        enter(w, "CBC");
        // The refusal empties the item cell alone and stays on it, ready for another exam.
        EXPECT_EQ(cell(w, 4, colItemCode), "");
        EXPECT_EQ(cell(w, 4, colDescription), "LABORATORY") << "the rest of the row stays";
        EXPECT_EQ(at(w), Cell(4, colItemCode));

        // A listing that keeps failing for want of a current record gives up after one retry.
        int calls = 0;
        // The replacement fails on every call with 3021, the ADO error for a missing current
        // record. Two calls are the first attempt and its one retry; with no limit on retries the
        // look-up would never return.
        replaceBuildFile("Help_SearchExams", [&calls](auto&, const auto&) -> localserver::ProcedureResult {
            ++calls;
            throw db::Error("Either BOF or EOF is True, or the current record has been deleted.", "", 3021);
        });
        enter(w, "CB");
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(at(w), Cell(4, colItemCode));
        w.Unload();
    });
}

TEST_F(PostingTest, AccountAndOriginalRoomBoxes)
{
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        // The last field says whether the box goes to the database. 12345 and an empty box are
        // kept without a look-up; C0003 is looked up and found; 1234 is looked up, not found and
        // cleared.
        struct {
            const char* typed;
            const char* kept;
            bool searched;
        } cases[] = {{"12345", "12345", false}, {"", "", false}, {"C0003", "C0003", true}, {"1234", "", true}};
        for (const auto& c : cases) {
            w.txtAccount[0]->setText(c.typed);
            clearLog();
            // Of the four cases just 1234 gets here: its failed look-up opens the code list, and
            // cancelling that brings the message.
            if (QString(c.kept).isEmpty() && c.searched) {
                modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
                dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
            }
            // Validation passes exactly when the box keeps what was typed, so the expected result
            // is worked out from the two texts.
            EXPECT_EQ(w.txtAccount_Validate(), QString(c.kept) == c.typed) << c.typed;
            EXPECT_EQ(w.txtAccount[0]->text(), c.kept) << c.typed;
            EXPECT_EQ(!sentStarting({"select", "Select"}).isEmpty(), c.searched) << c.typed;
        }
        // The room is trimmed and put in capitals, so " w102 " is accepted as W102; an unknown
        // room such as ZZZ is refused.
        w.txtOriginalRoom->setText(" w102 ");
        EXPECT_TRUE(w.txtOriginalRoom_Validate());
        EXPECT_EQ(w.txtOriginalRoom->text(), "W102");
        w.txtOriginalRoom->setText("ZZZ");
        EXPECT_FALSE(w.txtOriginalRoom_Validate());
        w.Unload();
    });
}

TEST_F(PostingTest, AnAmountBeyondTheMoneyRangeIsRefusedBeforeAnythingIsSent)
{
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        enter(w, "RB");
        enter(w);
        enter(w);
        // The cell takes the figure as typed. The range is checked at Save, ahead of the first
        // charge, so a row that is too large cannot leave an entry half posted.
        enter(w, "1000000000000000");
        EXPECT_EQ(cell(w, 1, colAmount), "1000000000000000.00");
        clearLog();
        dialogs.Expect("The amount of row 1 is too large: an amount may not exceed 922,337,203,685,477.58.")
            .WithStyle(ui::vbOKOnly);
        w.cmdOptions[0]->click();
        ASSERT_TRUE(w.IsLoaded());
        // The window stays open with the cursor at the start of the refused row.
        EXPECT_EQ(at(w), std::make_pair(1, int(colDeptCode)));
        EXPECT_TRUE(sentStarting({"BILLING"}).isEmpty());

        // Brought back within the range, the row is posted.
        goTo(w, 1, colAmount);
        enter(w, "922337203685.00");
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions[0]->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_EQ(scalar("select Amount from Billing..tbBillDailyBill where IDNum = '0000501'"), QVariant(922337203685.0));
}

TEST_F(PostingTest, TypedAmountsKeepEveryDigitUpToTheCeilingTheRangeMessageNames)
{
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        enter(w, "RB");
        enter(w);
        enter(w);
        // This is the ceiling itself, and it passes; the separators are dropped in the cell. A
        // double holds values of this size in steps of 0.125, so the .58 would not survive a trip
        // through one.
        enter(w, "922,337,203,685,477.58");
        EXPECT_EQ(cell(w, 1, colAmount), "922337203685477.58");
        // The row is validated here but not saved, so the next amount can replace this one in the
        // same cell.
        EXPECT_TRUE(w.ValidateEntryRows());

        goTo(w, 1, colAmount);
        enter(w, "12345678901234.56");
        EXPECT_EQ(cell(w, 1, colAmount), "12345678901234.56");
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions[0]->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_EQ(scalar("select Amount from Billing..tbBillDailyBill where IDNum = '0000501'"),
              QVariant(12345678901234.56));
}

TEST_F(PostingTest, AnAmountJustBelowAHundredTrillionIsTotalledSentAndStoredAsTyped)
{
    const char* typed = "99999999999999.99";
    open("0000501", "Transaction Entry", [&](frmTransactionEntry& w) {
        enter(w, "RB");
        enter(w);
        enter(w);
        enter(w, typed);
        EXPECT_EQ(cell(w, 1, colAmount), typed);
        EXPECT_EQ(w.txtGross->text(), typed);
        clearLog();
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions[0]->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    // The amount is looked for as quoted text, which compares every digit.
    EXPECT_EQ(sentStarting({"BILLING..sp_TOLV_SaveCharges"}).join("").count(QString("'%1'").arg(typed)), 1);
    // Doubles just below a hundred trillion lie 1/64 apart, which is wider than a cent. This check
    // therefore cannot tell every pair of neighbouring cents apart; the text compared above can.
    EXPECT_EQ(scalar("select Amount from Billing..tbBillDailyBill where IDNum = '0000501'"),
              QVariant(99999999999999.99));
}

TEST_F(PostingTest, EveryTypedAmountIsPostedAsTheCellShowsItOrRefused)
{
    // The stored text is what the database should end up with. Empty means the amount is refused,
    // and a leading minus means it can be read but is refused as negative.
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        // The rounds share one stay, so the line of the round before is removed; otherwise the sum
        // at the end would include it.
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE IDNum = '0000501'"});
        const QString stored = odd.stored;
        open("0000501", "Transaction Entry", [&](frmTransactionEntry& w) {
            enter(w, "RB");
            enter(w);
            enter(w);
            enter(w, odd.typed);
            const QString shown = cell(w, 1, colAmount);
            // There are four outcomes. A plain amount is posted; a negative one is refused at
            // Save; text that counts as numeric but has no stored value is beyond the range; other
            // text becomes 0.00 in the cell, and Save refuses that too.
            if (!stored.isEmpty() && !stored.startsWith('-')) {
                EXPECT_EQ(shown, stored);
                dialogs.Expect("Data has been successfully saved!");
            } else if (stored.startsWith('-')) {
                dialogs.Expect("You are not allowed to enter a negative amount for the exam..");
            } else if (lang::IsNumeric(QString(odd.typed))) {
                dialogs.Expect("The amount of row 1 is too large: an amount may not exceed 922,337,203,685,477.58.");
            } else {
                EXPECT_EQ(shown, "0.00");
                dialogs.Expect("Enter the quantity for the exam .");
            }
            w.cmdOptions[0]->click();
            // A successful save has already closed the window. After a refusal it is still open
            // and must be unloaded, or the handler would not end the opening.
            if (w.IsLoaded())
                w.Unload();
        });
        // A sum over no rows is null and becomes an empty string, which keeps a refusal apart from
        // a stored amount of 0.
        const QVariant kept = scalar("select sum(Amount) from Billing..tbBillDailyBill where IDNum = '0000501'");
        EXPECT_EQ(kept.isNull() ? QString() : lang::PlainAmount(lang::CCur(kept)),
                  stored.startsWith('-') ? QString() : stored);
    }
}

// Doc. Num proposes the last number of this opening only: a number typed for one stay is never offered
// on the next.
TEST_F(PostingTest, TheProposedDocumentNumberStartsEmptyAtEachOpening)
{
    open("0000501", "Transaction Entry", [](frmTransactionEntry& w) {
        enter(w, "RB");
        ASSERT_EQ(at(w), Cell(1, colDocNum));
        enter(w, "D100");
        // D100 has been taken into the row, so within this opening it would be proposed again on
        // the next one. Esc closes the window without saving, which leaves the second opening to
        // start afresh.
        QTest::keyClick(w.txtRevenueEntry, Qt::Key_Escape);
    });
    open("0000501", "Transaction Entry", [](frmTransactionEntry& w) {
        enter(w, "RB");
        ASSERT_EQ(at(w), Cell(1, colDocNum));
        EXPECT_EQ(w.txtRevenueEntry->text(), "");
        QTest::keyClick(w.txtRevenueEntry, Qt::Key_Escape);
    });
}

TEST_F(PostingTest, CancelAsksAndEscClosesAtOnce)
{
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        // A row has been begun, so Cancel has something to ask about. The answer No keeps both the
        // window and the row.
        w.grdRevenueEntry->SetTextMatrix(1, colDeptCode, "RB");
        dialogs.Expect("Are you sure you want to exit w/o saving?").WithTitle("Verification").Answer(ui::vbNo);
        w.cmdOptions_Click(1);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(cell(w, 1, colDeptCode), "RB");
        QTest::keyClick(w.txtRevenueEntry, Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded()) << "Esc discards the rows without asking";
    });
    // Neither Cancel nor Esc may have posted the row that was begun.
    EXPECT_TRUE(sentStarting({"BILLING"}).isEmpty());
}

} // namespace
