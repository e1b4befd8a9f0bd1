/*
 * These tests drive the transaction entry window against a local database server and check what a
 * user's action leaves behind: the statements sent, the rows stored, the messages shown and the
 * state of the window. A typical test seeds tables and ModTOLV settings, opens a stay, puts rows
 * into the revenue grid, clears the statement log, queues the expected dialogs and then calls a
 * button's handler. Settings and seed rows go in before the window opens, and clearLog comes just
 * before the action, so that the log holds that action alone. Later tests reach the same window
 * through the patient's ledger and the registered commands, where handlers queued for modal
 * windows act as the user.
 */
#include "PostingFixture.h"

#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/lang/Clock.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/ui/DatePicker.h"
#include "posting/PostingCommands.h"

namespace {

using namespace posting;

// Fills a row directly, as the keys of the editor leave it.
void fillRow(frmTransactionEntry& w, int row, const QStringList& cells)
{
    // The order of this array is the order in which each test lists its cells. It has eleven
    // entries, so a caller may pass at most eleven; a twelfth would read past its end.
    const int cols[] = {colDeptCode, colItemCode, colDocNum,       colQuantity,   colAmount, colDrCr,
                        colLGRP,     colARCode,   colARAdjustCode, colAccountNum, colRoomId};
    // Only the cells passed are written. A short list leaves the row's later columns as they were,
    // and an empty list changes nothing, which matters when a test fills the same row twice.
    for (int i = 0; i < cells.size(); ++i)
        w.grdRevenueEntry->SetTextMatrix(row, cols[i], cells[i]);
}

// Follows five rows through one Save. Rows 1, 3 and 5 have no document number and share the drawn
// slip; row 2 keeps its own number, trimmed from " 123 " to '123'; row 4 is skipped.
TEST_F(PostingTest, SaveSendsOneLinePerRowWithOneChargeSlipAndTheDoctorsVat)
{
    ModTOLV::ActivateVatDoctor = 1;
    ModTOLV::ActivateBIRPrintSequence = 1;
    lang::SetNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        w.txtOriginalRoom->setText("W102");
        // The eighth and ninth cells are the two AR codes of a row. An entry sends the first, AR02
        // here, while a correction sends the JAR code, as the correction test further down shows.
        fillRow(w, 1, {"LB", "CBC", "", "1", "1250.46", "D", "", "AR02", "JAR02"});
        fillRow(w, 2, {"MD", "1001", " 123 ", "1", "1234.56", "P", "F", "AR08", "JAR08"});
        // This row names its own account, so its line goes to C0003, while the rows without one go
        // to the stay's C0001.
        fillRow(w, 3, {"CP", "", "", "1", "500.00", "D", "", "AR11", "JAR11", "C0003"});
        fillRow(w, 4, {"", "X", "", "1", "99.00", "D"}); // no department code: never posted
        // A zero amount is posted for this row rather than refused. It is also the one row here
        // whose line carries the 'AR' flag and the date 12/01/2026, although the check box belongs
        // to the whole window.
        fillRow(w, 5, {"FP", "1001", "", "1", "0.00", "P", "S", "AR10", "JAR10"});
        w.chkARDisburse->show();
        w.chkARDisburse->setChecked(true);
        w.dtpManualOR->SetValue(QDate(2026, 12, 1));
        clearLog();
        // Dialogs are queued before the click, because the message comes up inside the handler and
        // has to be answered there for the handler to return.
        dialogs.Expect("Data has been successfully saved!").WithStyle(ui::vbInformation).WithTitle("Notification");
        w.cmdOptions_Click(0);
        EXPECT_FALSE(w.IsLoaded());
    });
    const QString slip = "AR2000000000000012";
    // The comparison covers order as well as content: the discount details of a department are
    // deleted just before its charge line, the VAT line follows the doctor's line it is worked out
    // from, and the receivable refresh comes after the last line. The VAT is 12 percent of the
    // doctor's amount, 1234.56 * 0.12 = 148.1472, sent unrounded under code VT with no reference
    // and no room.
    EXPECT_EQ(sentStarting({"BILLING..sp_TOLV_Save", "Billing..sp_BILLING_Delete", "Billing..spTolv_Update"}),
              (QStringList{
                  "Billing..sp_BILLING_DeleteExistingDiscountDetails '0000501','LB'",
                  "BILLING..sp_TOLV_SaveCharges  'I', '0000501' ,  '00001001', '" + slip +
                      "', 'LB' ,  'CBC', '1', '1250.46',  '00123', 'W102',  'D', 'AR02', '',  'C0001','','','', '', ''",
                  "Billing..sp_BILLING_DeleteExistingDiscountDetails '0000501','MD'",
                  "BILLING..sp_TOLV_SaveCharges  'I', '0000501' ,  '00001001', '123', 'MD' ,  '1001', '1', "
                  "'1234.56',  '00123', 'W102',  'P', 'AR08', '',  'C0001','','','', '', ''",
                  "BILLING..sp_TOLV_SaveDoctor_Vat  'I', '0000501' ,  '00001001', '', 'VT' ,  '1001', '1', "
                  "' 148.1472',  '00123', '',  'P', '', ''",
                  "Billing..sp_BILLING_DeleteExistingDiscountDetails '0000501','CP'",
                  "BILLING..sp_TOLV_SaveCharges  'I', '0000501' ,  '00001001', '" + slip +
                      "', 'CP' ,  '', '1', '500.00',  '00123', 'W102',  'D', 'AR11', '',  'C0003','','','', '', ''",
                  "Billing..sp_BILLING_DeleteExistingDiscountDetails '0000501','FP'",
                  "BILLING..sp_TOLV_SaveCharges  'I', '0000501' ,  '00001001', '" + slip +
                      "', 'FP' ,  '1001', '1', '0.00',  '00123', 'W102',  'P', 'AR10', '',  "
                      "'C0001','','','AR', '12/01/2026', ''",
                  "Billing..spTolv_UpdateReceivableInfo '0000501', NULL ,'00123'",
              }));
    // The counter stands at 11 before the Save, so three rows without a document number move it by
    // one and not by three.
    EXPECT_EQ(scalar("select LastChargeSlipNumber from Billing..tbBillChargeSlip").toInt(), 12) << "one number a Save";
    // Four grid rows are posted and the VAT line makes the fifth; the row without a department
    // code adds nothing.
    EXPECT_EQ(scalar("select count(*) from Billing..tbBillDailyBill where IDNum = '0000501'").toInt(), 5);
    // The three 'P' lines are the doctor's MD line, its VT line and the FP line.
    EXPECT_EQ(scalar("select count(*) from Billing..BillingOthersSOA where IDNUM = '0000501' and DrCr = 'P'").toInt(),
              3);
}

TEST_F(PostingTest, TheChargeSlipReferenceCarriesThePrintSequencePrefixOfTheStaysKind)
{
    // The cases depend on their order, because the slip counter runs on from one to the next: 12,
    // then 13, then 14. With the print sequence on, the prefix is AR1 for the stay P000701 and AR2
    // for 0000501; with it off, the number stands between C and AR, as in C000014AR.
    const struct {
        const char* stay;
        short printSequence;
        const char* reference;
        const char* room; // the room box's, the "Orig. Rm." box being blank
    } cases[] = {
        {"P000701", 1, "AR1000000000000012", "OPD"},
        {"0000501", 1, "AR2000000000000013", "W101"},
        {"P000701", 0, "C000014AR", "OPD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stay);
        ModTOLV::ActivateBIRPrintSequence = c.printSequence;
        open(c.stay, "Transaction Entry", [this](frmTransactionEntry& w) {
            fillRow(w, 1, {"RB", "", "", "1", "100.00", "D", "", "AR01"});
            // Blanks count as no original room, so the line falls back to the room box: OPD for
            // the one stay, W101 for the other.
            w.txtOriginalRoom->setText("  ");
            clearLog();
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions_Click(0);
        });
        const QStringList lines = sentStarting({"BILLING..sp_TOLV_SaveCharges"});
        // The size is asserted, not just expected, because the next lines index the list and would
        // run on an empty one.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(QString("'00001001', '%1', 'RB'").arg(c.reference))) << lines[0].toStdString();
        // The user number is matched together with the room so that the room is found in its own
        // argument and not somewhere else in the statement.
        EXPECT_TRUE(lines[0].contains(QString("'00123', '%1'").arg(c.room))) << lines[0].toStdString();
    }
}

TEST_F(PostingTest, EmptyAccountPostsToTheHospitalNumberAndAnEmptyGridSavesNothing)
{
    open("P000701", "Transaction Entry", [this](frmTransactionEntry& w) {
        // An account box holding only blanks counts as empty, and the hospital number 00001001
        // then takes the account's place in the posted line.
        w.txtAccount[0]->setText("  ");
        fillRow(w, 1, {"RB", "", "R1", "1", "100.00", "D", "", "AR01"});
        clearLog();
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions_Click(0);
    });
    const QStringList lines = sentStarting({"BILLING..sp_TOLV_SaveCharges"});
    ASSERT_EQ(lines.size(), 1);
    // The kind of stay goes first in the call: 'O' for P000701, where the lines of 0000501 carry
    // 'I'.
    EXPECT_TRUE(lines[0].contains("'O', 'P000701'")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("'OPD',  'D'")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(",  '00001001','',''")) << lines[0].toStdString();
    EXPECT_TRUE(sentStarting({"Billing..spTolv_UpdateReceivableInfo 'P000701', NULL"}).size() == 1)
        << "no ledger status for this stay: the refresh keeps the stored one";

    // With no row filled, Save still reports success but sends nothing at all, not even the start
    // of a transaction, and so draws no slip number either.
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        clearLog();
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions_Click(0);
    });
    EXPECT_TRUE(sent().isEmpty()) << sent().join("\n").toStdString();
}

TEST_F(PostingTest, ManualModeAndManualOrDateGoOnEveryRow)
{
    // The hospital setting and the client code are both in place before the window opens. In this
    // setup the AR flag and its date go on plain charges such as RB and LB, where the first test
    // has them on the FP row alone.
    exec({"INSERT INTO Patient_Data..tbHospitalInfo (isAllowManual) VALUES (1)"});
    ModTOLV::ClientCode = "XAVO";
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        fillRow(w, 1, {"RB", "", "R1", "1", "100.00", "D"});
        fillRow(w, 2, {"LB", "CBC", "R2", "1", "50.00", "D"});
        w.chkARDisburse->setChecked(true);
        w.dtpManualOR->SetValue(QDate(2026, 12, 3));
        w.chkManualOR->setChecked(true);
        w.dtpORDate->SetValue(QDate(2026, 12, 4));
        clearLog();
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions_Click(0);
    });
    const QStringList lines = sentStarting({"BILLING..sp_TOLV_SaveCharges"});
    ASSERT_EQ(lines.size(), 2);
    // The last three arguments are the AR flag, the posting date and the manual O.R. date.
    // Checking the end of each line proves that both rows got them, not just the first.
    for (const QString& line : lines)
        EXPECT_TRUE(line.endsWith("'AR', '12/03/2026', '12/04/2026'")) << line.toStdString();
    // The half-open range from the 3rd up to but not including the 4th accepts any time of day on
    // the posting date, and leaves out a line dated by the clock or by the O.R. date.
    EXPECT_EQ(scalar("select count(*) from Billing..tbBillDailyBill where TransDate >= '2026-12-03' and TransDate < "
                     "'2026-12-04' and ARFlag = 'AR'")
                  .toInt(),
              2)
        << "a manual transaction is dated on its posting date";
}

TEST_F(PostingTest, PreSaveChecksRefuseRowsAndPutTheEditorOnThem)
{
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        // Row 2 is used while row 1 stays blank, so the checks have to pass over an empty row and
        // still name the right one. "1,500" is refused as well: a thousands separator makes the
        // amount invalid, even on a 'P' row.
        struct {
            QString amount;
            QString drCr;
            QString message;
        } cases[] = {
            {"0.00", "D", "Enter the quantity for the exam CBC."},
            {"-5.00", "D", "You are not allowed to enter a negative amount for the exam.CBC."},
            {"12abc", "D", "The amount of item CBC is not a valid number."},
            {"1,500", "P", "The amount of item CBC is not a valid number."},
        };
        for (const auto& c : cases) {
            // The window stays open after each refusal, so every case simply overwrites the same
            // row with its next amount.
            fillRow(w, 2, {"LB", "CBC", "", "1", c.amount, c.drCr});
            clearLog();
            dialogs.Expect(c.message).WithStyle(ui::vbOKOnly);
            w.cmdOptions_Click(0);
            EXPECT_TRUE(w.IsLoaded());
            // After a refusal the editor goes to the first column of the refused row and not to
            // the amount that caused it.
            EXPECT_EQ(at(w), std::make_pair(2, int(colDeptCode))) << c.amount.toStdString();
            EXPECT_TRUE(sentStarting({"BILLING"}).isEmpty());
        }
        // The question is asked once for each FM row. Yes on the first lets the check go on to the
        // second, and No there gives up the whole Save, so the row already agreed to is not posted
        // either.
        fillRow(w, 2, {"FM", "", "", "1", "10.00", "D"});
        fillRow(w, 3, {"FM", "", "", "1", "10.00", "D"});
        const QString question = "Please verify your entry for Account Name before saving. Do you wish to continue?";
        dialogs.Expect(question).WithTitle("Message Alert!").Answer(ui::vbYes);
        dialogs.Expect(question).Answer(ui::vbNo);
        w.cmdOptions_Click(0);
        EXPECT_TRUE(sentStarting({"BILLING"}).isEmpty());
        EXPECT_TRUE(w.IsLoaded());

        // A doctor's line may go with a zero amount.
        fillRow(w, 2, {"MD", "1001", "", "1", "0.00", "P", "F"});
        // An empty list writes no cell, so this call leaves the FM row as it was. The next line
        // clears the department code, which is what takes row 3 out of the Save; otherwise its
        // question would come up again with no answer queued.
        fillRow(w, 3, {});
        w.grdRevenueEntry->SetTextMatrix(3, colDeptCode, "");
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions_Click(0);
        EXPECT_FALSE(w.IsLoaded());
    });
}

// A Save of three rows (a charge without a reference, a refund that reverses the doctor's lines of its
// voucher, a charge with a reference) whose first try the server refuses at one statement.
class RefusedSaveTest : public PostingTest {
protected:
    // refusedWhen: the revenue code of the refused line; empty refuses the receivable refresh.
    void RefuseOnceThenSaveAgain(const QString& procedure, const QString& refusedWhen)
    {
        // The FP line is what the refund row RV0001 has to reverse, and it is the single bill line
        // that must remain after the rollback. The discount row is there because a Save deletes
        // the discount details of LB before posting it, so its survival shows that the deletion
        // was rolled back too.
        exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr) VALUES "
              "('0000501', 'RV0001', 'FP', '1001', 1, 1500, 'P')",
              "INSERT INTO Billing..tbBillingDiscountDetails (IDNum, RevenueID, ItemID, Amount) VALUES ('0000501', "
              "'LB', 'CBC', 10)"});
        // The real procedure is fetched before it is replaced. Looked up afterwards, the name
        // would lead to the replacement, which could then only call itself.
        const localserver::ProcedureFn real = localserver::Registry::FindProcedure("Billing", procedure);
        // The counter is shared through a pointer so that copies of the lambda count together, and
        // so that the lambda can change it without being mutable.
        auto refusals = std::make_shared<int>(0);
        replace(procedure, [refusals, refusedWhen, real](localserver::ProcedureContext& context,
                                                         const localserver::Arguments& args) {
            // Argument 4, counted from zero, is the revenue code: 'I', stay, hospital number,
            // reference, code. The counter moves only on a matching call, so with "RV" the LB line
            // goes through, the first RV line throws, and the RV line of the second Save reaches
            // the real procedure.
            if ((refusedWhen.isEmpty() || args.value(4).toString() == refusedWhen) && (*refusals)++ == 0)
                throw db::Error("Arithmetic overflow error converting numeric to data type money.");
            return real(context, args);
        });
        open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
            fillRow(w, 1, {"LB", "CBC", "", "1", "100.00", "D"});
            fillRow(w, 2, {"RV", "", "RV0001", "1", "10.00", "D"});
            fillRow(w, 3, {"RB", "", "A3", "1", "300.00", "D"});
            // Kept from before the Save, to show that a refused one leaves the window's totals
            // alone as well as its rows.
            const QString gross = w.txtGross->text();
            clearLog();
            dialogs.Expect("Arithmetic overflow error converting numeric to data type money.")
                .WithStyle(ui::vbCritical);
            w.cmdOptions_Click(0);
            dialogs.Verify();
            EXPECT_TRUE(w.IsLoaded()) << "no success message, and the window stays open";
            // The first and last statements of the log show that the whole Save, including the
            // slip number, runs inside one transaction and that the refusal ends it with a
            // rollback.
            EXPECT_EQ(sent().first(), "BEGIN TRANSACTION");
            EXPECT_EQ(sent().last(), "ROLLBACK TRANSACTION");
            for (int row = 1; row <= 3; ++row)
                EXPECT_EQ(cell(w, row, colDeptCode), (QStringList{"LB", "RV", "RB"}[row - 1]));
            EXPECT_EQ(cell(w, 2, colDocNum), "RV0001");
            EXPECT_EQ(w.txtGross->text(), gross);
            // The one line left is the FP line seeded above.
            EXPECT_EQ(scalar("select count(*) from Billing..tbBillDailyBill where IDNum = '0000501'").toInt(), 1)
                << "neither a line nor the refund's reversal stays";
            EXPECT_EQ(scalar("select count(*) from Billing..tbBillingDiscountDetails").toInt(), 1);
            EXPECT_EQ(scalar("select LastChargeSlipNumber from Billing..tbBillChargeSlip").toInt(), 11)
                << "a refused Save draws no charge-slip number";

            // The second Save uses the rows still in the grid; nothing is typed again. That works
            // only because the failed try left the grid as it was.
            clearLog();
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions_Click(0);
            EXPECT_FALSE(w.IsLoaded());
            EXPECT_EQ(sent().first(), "BEGIN TRANSACTION");
            EXPECT_EQ(sent().last(), "COMMIT TRANSACTION");
            EXPECT_EQ(sent().count("COMMIT TRANSACTION"), 1) << "the charge slip lands whole or not at all";
        });
        // FP counts two: the seeded line and its reversal. A line left over from the first try
        // would show here as a count one too high.
        EXPECT_EQ(rows("select RevenueID, count(*) from Billing..tbBillDailyBill where IDNum = '0000501' group by "
                       "RevenueID order by RevenueID"),
                  (QList<QList<QVariant>>{{"FP", 2}, {"LB", 1}, {"RB", 1}, {"RV", 1}}))
            << "every row and the refund's reversal are posted once";
        // The counter was rolled back to 11, so the retry draws 12 and the refused try leaves no
        // gap in the numbers.
        EXPECT_EQ(scalar("select LastChargeSlipNumber from Billing..tbBillChargeSlip").toInt(), 12);
    }
};

TEST_F(RefusedSaveTest, ALineRefusedAtTheSecondRowLeavesNothingAndTheNextSavePostsEachRowOnce)
{
    // The RV row is the second, so the LB line has already been accepted when the error comes and
    // there is something to undo.
    RefuseOnceThenSaveAgain("sp_TOLV_SaveCharges", "RV");
}

TEST_F(RefusedSaveTest, ARefusedRefreshLeavesNothingAndTheNextSavePostsEachRowOnce)
{
    // The refresh follows the last line, so here all the rows have been accepted when the Save
    // fails. It takes no revenue code, hence the empty text that matches its first call.
    RefuseOnceThenSaveAgain("spTolv_UpdateReceivableInfo", "");
}

TEST_F(PostingTest, CorrectionPicksAPostedLineAndPostsItNegated)
{
    // The seeds cover four situations: a charge that can be corrected in part, a credit that
    // counts as a payment, a line that is already negative, and a doctor's payment with the AR
    // flag.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, RoomID, "
          "AccountNum) VALUES ('0000501', 'C000007AR', 'LB', 'CBC', 3, 300, 'D', 'W101', 'C0001')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr) VALUES "
          "('0000501', 'OR000001', 'PY', 'CASH', 1, 500, 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr) VALUES "
          "('0000501', 'C000008AR', 'RB', '', -1, -100, 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, ARFlag, "
          "ARTransDate) VALUES ('0000501', 'RV0002', 'FP', '1001', 1, 800, 'P', 'AR', '2026-11-20')"});
    open("0000501", "Transaction Correction Entry", [this](frmTransactionEntry& w) {
        // The line to pick is named before the code is entered, because entering the code is what
        // brings up the list of posted lines.
        pickPostedLine("OR000001");
        dialogs
            .Expect("Sorry you are not allowed to revoke payments.\nPlease contact Cashier Department for "
                    "assistance!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Important!");
        enter(w, "PY");
        pickPostedLine("C000008AR");
        dialogs
            .Expect("Sorry you are not allowed to revoke this item.\nPlease check reference number for proper "
                    "item cancellation!")
            .WithTitle("Important!");
        goTo(w, 1, colDeptCode);
        enter(w, "RB");

        // After the two refusals row 1 is still free, so the allowed correction starts in the same
        // cell. The price comes from the posted line: 300 for a quantity of 3 gives 100.00.
        goTo(w, 1, colDeptCode);
        pickPostedLine("C000007AR");
        enter(w, "LB");
        EXPECT_EQ(cell(w, 1, colPrice), "100.00");
        EXPECT_EQ(cell(w, 1, colQuantity), "3");
        EXPECT_EQ(cell(w, 1, colAmount), "300.00");
        EXPECT_EQ(cell(w, 1, colDocNum), "C000007AR");
        EXPECT_EQ(cell(w, 1, colRoomId), "W101");
        // The code and the document number come from the line picked, so the editor moves on to
        // the amount and the document number is locked. The correction therefore keeps the
        // reference of the line it takes back.
        EXPECT_EQ(at(w), std::make_pair(1, int(colAmount)));
        EXPECT_TRUE(w.Flags().locked[colDocNum]);
        // A quantity of 4 exceeds the 3 that were posted and is refused. 2 is accepted, and the
        // amount follows from the price: 2 * 100.00 = 200.00.
        goTo(w, 1, colQuantity);
        dialogs.Expect("Sorry you are not allowed to cancel more than you have posted!\nWhat is left of this line: "
                       "quantity 3, amount 300.00.");
        enter(w, "4");
        enter(w, "2");
        EXPECT_EQ(cell(w, 1, colAmount), "200.00");

        // A doctor's payment disbursed through AR goes back with the AR flag and its date.
        goTo(w, 2, colDeptCode);
        pickPostedLine("RV0002");
        enter(w, "FP");
        EXPECT_TRUE(w.chkARDisburse->isChecked());
        EXPECT_EQ(w.dtpManualOR->Value(), QDate(2026, 11, 20));

        // The line picked with its account goes back to it; the payment posted without an account goes back to the
        // account that holds it (its receivable line's, the stay's), whatever the box shows.
        w.txtAccount[0]->setText("C0001 ");
        clearLog();
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions_Click(0);
    });
    // Only the amount is negated; the quantity stays positive, as in '2', '-200'. The room is the
    // posted line's own, W101 for the charge and blank for the payment, and the code sent is the
    // JAR one.
    EXPECT_EQ(sentStarting({"BILLING..sp_TOLV_Save"}),
              (QStringList{"BILLING..sp_TOLV_SaveCharges  'I', '0000501' ,  '00001001', 'C000007AR', 'LB' ,  'CBC', "
                           "'2', '-200',  '00123', 'W101',  'D', 'JAR02', '',  'C0001','','','', '', ''",
                           "BILLING..sp_TOLV_SaveCharges  'I', '0000501' ,  '00001001', 'RV0002', 'FP' ,  '1001', "
                           "'1', '-800',  '00123', '',  'P', 'JAR10', '',  'C0001','','','AR', '11/20/2026', ''"}));
}

TEST_F(PostingTest, ARefundRowReversesTheDoctorsLinesOfItsVoucher)
{
    // The voucher holds three lines: FP for 1500, LC for -200, and an LB charge. The charge must
    // not be reversed, as it is no doctor's line. The FP line has another user number, so that the
    // clean-up between the cases leaves it in place.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, RoomID, "
          "ARCode, DoctorsShare, UserID) VALUES ('0000501', 'RV0009', 'FP', '1001', 1, 1500, 'P', 'W101', 'AR10', 75, "
          "'00999')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr) VALUES "
          "('0000501', 'RV0009', 'LC', '1001', 1, -200, 'P')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr) VALUES "
          "('0000501', 'RV0009', 'LB', 'CBC', 1, 50, 'D')"});
    // With matching off, VR and RV each reverse the FP line alone. With matching on, VR gives way
    // to its match LV and reverses nothing, while LV and RV also take back the LC line, which
    // makes two.
    struct {
        short match;
        const char* code;
        int reversals;
    } cases[] = {{0, "VR", 1}, {0, "RV", 1}, {1, "VR", 0}, {1, "LV", 2}, {1, "RV", 2}};
    exec({"INSERT INTO Billing..tbBilling_RevenueMatch (Revenueid, MatchID) VALUES ('VR', 'LV')",
          "INSERT INTO Billing..tbBilling_RevenueMatch (Revenueid, MatchID) VALUES ('RD', 'LC')"});
    for (const auto& c : cases) {
        ModTOLV::ActivateRevenueMatch = c.match;
        open("0000501", "Transaction Entry", [&](frmTransactionEntry& w) {
            fillRow(w, 1, {c.code, "", " RV0009 ", "1", "10.00", "D"});
            clearLog();
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions_Click(0);
        });
        QStringList reversals;
        // The refund row itself is posted with the same reference but under its own code, so
        // looking for FP and LC after the reference counts the reversals alone.
        for (const QString& s : sentStarting({"BILLING..sp_TOLV_SaveCharges"}))
            if (s.contains("'RV0009', 'FP'") || s.contains("'RV0009', 'LC'"))
                reversals << s;
        EXPECT_EQ(reversals.size(), c.reversals) << c.match << " " << c.code;
        // The payment taken back is the account's that holds it (the stay's, C0001), named on its reversal.
        if (c.match == 0 && QString(c.code) == "VR")
            EXPECT_EQ(reversals.value(0),
                      "BILLING..sp_TOLV_SaveCharges  'I', '0000501' ,  '00001001', 'RV0009', "
                      "'FP' ,  '1001', '1', '-1500.00',  '00123', 'W101',  'P', 'AR10','','C0001','',"
                      "'','','','','75'");
        // Removes what this case posted under the test's user. Otherwise the reversals would stay
        // on voucher RV0009 and the next case would find them among the lines to reverse.
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE UserID = '00123'"});
    }

    // An empty match counts as no match: rows coded VR reverse, blank rows never do.
    exec({"UPDATE Billing..tbBilling_RevenueMatch SET MatchID = '' WHERE Revenueid = 'VR'"});
    ModTOLV::ActivateRevenueMatch = 1;
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        fillRow(w, 1, {"VR", "", "RV0009", "1", "10.00", "D"});
        clearLog();
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions_Click(0);
    });
    // Reading the voucher's lines is the sign that a row counts as a refund. One read means that
    // the VR row did and that the blank rows below it did not.
    EXPECT_EQ(sentStarting({"select * from billing..tbBillDailyBill"}).size(), 1);
}

TEST_F(PostingTest, DeleteDoctorChecksEveryDoctorBeforeDeletingAny)
{
    // Doctor 1001 has a fee only, while 1002 has a fee and a payment under OR7. The doctor who
    // blocks the deletion comes second in the grid, so checking and deleting row by row would
    // already have removed the fees of 1001.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP) "
          "VALUES ('0000501', 'C1', 'MD', '1001', 1, 1000, 'P', 'F')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP) "
          "VALUES ('0000501', 'C2', 'MD', '1002', 1, 900, 'P', 'F')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP) "
          "VALUES ('0000501', 'OR7', 'FP', '1002', 1, 400, 'P', 'S')"});
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        // Filling the grid directly bypasses the editor, so the button is enabled by hand here.
        // The next test types its rows instead and clicks the button itself.
        w.cmdOptions[3]->setEnabled(true);
        dialogs.Expect("This action cannot be undone. Are you sure?").WithTitle("Warning!").Answer(ui::vbNo);
        w.cmdOptions_Click(3);
        EXPECT_TRUE(w.cmdOptions[3]->isEnabled()) << "No leaves the button as it was";

        // The blanks around MD are part of the test: 1001 still has to be among the doctors
        // deleted below.
        fillRow(w, 1, {" MD ", "1001"});
        fillRow(w, 2, {"MD", "1002"});
        clearLog();
        dialogs.Expect("This action cannot be undone. Are you sure?").Answer(ui::vbYes);
        dialogs.Expect("A payment has been made for this doctor with O.R.# OR7").WithStyle(ui::vbCritical);
        dialogs.Expect("No Record was deleted.");
        w.cmdOptions_Click(3);
        EXPECT_TRUE(sentStarting({"BILLING..spBilling_DeleteDoctorTransaction"}).isEmpty())
            << "the first doctor's fees stay too";
        EXPECT_FALSE(w.cmdOptions[3]->isEnabled());

        // The payments of a doctor are weighed together: 400 and -400 leave nothing paid, so 1002
        // no longer blocks the deletion.
        exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP) "
              "VALUES ('0000501', 'OR8', 'FP', '1002', 1, -400, 'P', 'S')"}); // the payment reversed
        dialogs.Expect("This action cannot be undone. Are you sure?").Answer(ui::vbYes);
        dialogs.Expect("Medical Transaction(s) has successfully been deleted.");
        // The button was left disabled by the refused try. Calling the handler directly does not
        // depend on that.
        w.cmdOptions_Click(3);
        EXPECT_EQ(sentStarting({"BILLING..spBilling_DeleteDoctorTransaction"}),
                  (QStringList{"BILLING..spBilling_DeleteDoctorTransaction  '0000501',  '1001',  'I'",
                               "BILLING..spBilling_DeleteDoctorTransaction  '0000501',  '1002',  'I'"}));
        EXPECT_EQ(cell(w, 0, colDeptCode), "") << "the heading row is cleared too";
        EXPECT_TRUE(w.IsLoaded());
        // Deleting leaves the window open, unlike a Save, so the test has to close it itself.
        w.Unload();
    });
    // Not only the MD fees are gone but also the payment of 1002 and its reversal.
    EXPECT_EQ(scalar("select count(*) from Billing..tbBillDailyBill where IDNum = '0000501'").toInt(), 0);
}

TEST_F(PostingTest, DeleteDoctorThatTheServerRefusesForOneDoctorDeletesNoDoctorsFees)
{
    // Doctor 1002 is added to the doctors' file because this test types the code into the editor
    // instead of writing it to the cell.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP) "
          "VALUES ('0000501', 'C1', 'MD', '1001', 1, 1000, 'P', 'F')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, LGRP) "
          "VALUES ('0000501', 'C2', 'MD', '1002', 1, 900, 'P', 'F')",
          "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1002', 'BAUTISTA', 'ANA')"});
    // The trigger makes the database itself refuse the second doctor's deletion, after the first
    // one has gone through. In SQLite, RAISE(ABORT) undoes the failing statement only and leaves
    // the transaction open, so the fees of 1001 come back only if the window rolls back.
    dynamic_cast<localserver::LocalConnection&>(*connection_)
        .RunNative("CREATE TRIGGER Billing.trKeepSecondDoctor BEFORE DELETE ON tbBillDailyBill WHEN OLD.ItemID = "
                   "'1002' BEGIN SELECT RAISE(ABORT, 'The doctor''s fees are locked.'); END");
    open("0000501", "Transaction Entry", [this](frmTransactionEntry& w) {
        for (const auto& [row, doctor] : {std::pair{1, "1001"}, std::pair{2, "1002"}}) {
            goTo(w, row, colDeptCode);
            enter(w, "MD");
            enter(w, doctor);
        }
        dialogs.Expect("This action cannot be undone. Are you sure?").Answer(ui::vbYes);
        dialogs.Expect("The doctor's fees are locked.").WithStyle(ui::vbCritical).WithTitle("Message");
        dialogs.Expect("No Record was deleted.");
        support::Click(w.cmdOptions[3]);
        EXPECT_EQ(cell(w, 1, colItemCode), "1001") << "the grid keeps its rows";
        w.Unload();
    });
    EXPECT_EQ(scalar("select count(*) from Billing..tbBillDailyBill where IDNum = '0000501'").toInt(), 2)
        << "the first doctor's fees stay with the second's";
    // A level of zero shows that the failure path closed its transaction. One left open would take
    // in whatever the connection runs next.
    EXPECT_EQ(connection_->TransactionLevel(), 0);
}

TEST_F(PostingTest, LedgerButtonsOpenEntryAndTheLedgerShowsTheNewTotals)
{
    ModTOLV::ActivatePartitionV2 = 1;
    ModTOLV::SelectedAdmissionNumber = "0000501";
    ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    exec({"INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA, UpdateBill, Reports, AdjustBill, "
          "RecomputeBill, PartitionAccount) VALUES ('00123', '3', 1, 1, 1, 1, 1, 1)"});
    ledger::RegisterCommands();
    posting::RegisterCommands();
    QString hospitalBill;
    QString captionSeen;
    // The handler is set before the ledger opens, since it has to run inside the ledger's button
    // click below, while both windows are open.
    modals.On<frmTransactionEntry>([&](frmTransactionEntry& w) {
        captionSeen = w.Caption();
        w.grdRevenueEntry->SetTextMatrix(1, colDeptCode, "RB");
        w.grdRevenueEntry->SetTextMatrix(1, colDocNum, "R9");
        w.grdRevenueEntry->SetTextMatrix(1, colQuantity, "1");
        w.grdRevenueEntry->SetTextMatrix(1, colAmount, "2500.00");
        w.grdRevenueEntry->SetTextMatrix(1, colDrCr, "D");
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions_Click(0);
    });
    modals.On<frmPatientsLedger>([&](frmPatientsLedger& ledger) {
        ledger.cmdOptions_Click(3);
        // The click returns only when the entry window has saved and closed, so the total read
        // here is the one the ledger shows after the new line of 2,500.00.
        hospitalBill = ledger.txtTotalHospBill->text();
        EXPECT_EQ(captionSeen, "Transaction Entry");
        // A second handler takes over for the next opening. Button 8 brings up the same form under
        // the correction caption, and nothing is posted this time.
        modals.On<frmTransactionEntry>([&captionSeen](frmTransactionEntry& w) {
            captionSeen = w.Caption();
            w.Unload();
        });
        ledger.cmdOptions_Click(8);
        EXPECT_EQ(captionSeen, "Transaction Correction Entry");
        ledger.Unload();
    });
    openers::FindCommand("frmPatientsLedger")(
        {.hospNum = "00001001", .admissionNumber = "0000501", .accountNum = "C0001", .layout = "frmPatientsLedger"});
    EXPECT_EQ(hospitalBill, "2,500.00");
    // Both openings use the default instance, so a caption that was not put back would show up in
    // the next plain entry.
    EXPECT_EQ(frmTransactionEntry::Default().Caption(), "Transaction Entry") << "the caption lasts one opening";
}

// After an entry the ledger reads the stay's account rows again, as the server's partition holds them now, each
// showing what its account owes by its own lines.
TEST_F(PostingTest, AfterAnEntryTheLedgerReloadsTheStaysAccountRowsWithWhatEachOwes)
{
    ModTOLV::ActivatePartitionV2 = 1;
    ModTOLV::SelectedAdmissionNumber = "0000501";
    ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    // Builds the call that splits a stay between accounts: C0001 is the main one, C0003 has a
    // fixed share of 500, and the second account and its share are the parts that vary.
    const auto partitionOf = [](const QString& second, const QString& secondShare) {
        return "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0003', '" + second +
               "', '', '', '', '0', '500', '" + secondShare +
               "', '0', '0', '0', '00123', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'";
    };
    exec(
        {"INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA, UpdateBill, Reports, AdjustBill, "
         "RecomputeBill, PartitionAccount) VALUES ('00123', '3', 1, 1, 1, 1, 1, 1)",
         "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('0000501', 'R1', 'RB', "
         "2000, 'D')",
         partitionOf("", "0")});
    ledger::RegisterCommands();
    posting::RegisterCommands();
    modals.On<frmTransactionEntry>([&](frmTransactionEntry& w) {
        fillRow(w, 1, {"RB", "", "R9", "1", "2500.00", "D"});
        // Meanwhile the partition gives the patient's own account a share too.
        exec({partitionOf("00001001", "200")});
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions_Click(0);
    });
    modals.On<frmPatientsLedger>([](frmPatientsLedger& ledger) {
        EXPECT_EQ(ledger.txtAccountTransfer[0]->text(), "C0003");
        EXPECT_EQ(ledger.txtTransferAmount[0]->text(), "500.00");
        // Element 13 is what remains for the main account after the shares: 2000 charged less 500
        // for C0003.
        EXPECT_EQ(ledger.txtTransferAmount[13]->text(), "1,500.00");
        EXPECT_EQ(ledger.txtAccountTransfer[1]->text(), "");
        ledger.cmdOptions_Click(3);
        EXPECT_EQ(ledger.txtAccountTransfer[1]->text(), "00001001");
        EXPECT_EQ(ledger.txtCompany[1]->text(), "CRUZ , JUAN P"); // the master file keeps a blank after the name
        EXPECT_EQ(ledger.txtTransferAmount[1]->text(), "200.00");
        EXPECT_EQ(ledger.txtTransferAmount[0]->text(), "500.00");
        // The new line raises the charges to 4500; less the shares of 500 and 200, that leaves
        // 3800 for the main account.
        EXPECT_EQ(ledger.txtTransferAmount[13]->text(), "3,800.00");
        ledger.Unload();
    });
    openers::FindCommand("frmPatientsLedger")(
        {.hospNum = "00001001", .admissionNumber = "0000501", .accountNum = "C0001", .layout = "frmPatientsLedger"});
}

} // namespace

namespace {

// The command is given the correction form type and the window still opens as "Transaction Entry".
// The correction caption seen in the ledger test comes with the ledger's own button.
TEST_F(PostingTest, TheAdmissionLookUpOpensEitherFormUnderTheEntryCaption)
{
    posting::RegisterCommands();
    const openers::Command entry = openers::FindCommand("frmTransactionEntry");
    ASSERT_TRUE(entry);
    QString caption, formType, stay;
    modals.On<frmTransactionEntry>([&](frmTransactionEntry& w) {
        caption = w.Caption();
        stay = w.txtIDNum->text();
        // The posted lines can be looked through; nothing in the window changes.
        exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount) VALUES ('P000701', 'R1', "
              "'RB', 10)"});
        // Button 4 opens the list of posted lines, which has to be answered while the click is
        // still running. Selecting the line must leave the grid empty, unlike a pick made during a
        // correction.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            EXPECT_EQ(list.lvwList->topLevelItemCount(), 1);
            list.cmdSelect_Click();
        });
        w.cmdOptions_Click(4);
        EXPECT_EQ(cell(w, 1, colDeptCode), "");
        // The ledger reference counter advances and reads back.
        EXPECT_EQ(w.GetNewRefNum(), "1");
        // The second call shows that the first one stored its number and did not merely work it
        // out.
        EXPECT_EQ(w.GetNewRefNum(), "2");
        w.Unload();
    });
    entry({.hospNum = "00001001", .admissionNumber = "P000701", .formType = "Transaction Correction Entry"});
    EXPECT_EQ(caption, "Transaction Entry");
    EXPECT_EQ(stay, "P000701");
}

} // namespace

namespace {

// The document number typed into a line's cell is its reference, twenty characters in the bill lines: the cell stops
// at twenty, where a longer entry failed the whole save with the server's "String or binary data would be
// truncated", which names no cell.
TEST_F(PostingTest, TheDocumentCellTakesNoMoreThanTheLinesReferenceHolds)
{
    open("0000501", "Transaction Entry", [](frmTransactionEntry& w) {
        // Placing the row and column and then calling the enter-cell handler puts the editor over
        // the document cell, as moving there would.
        w.grdRevenueEntry->SetRow(1);
        w.grdRevenueEntry->SetCol(colDocNum);
        w.grdRevenueEntry_EnterCell();
        w.txtRevenueEntry->clear();
        // The two literals join into 24 characters, split where the limit falls: the first 20 are
        // kept and "5678" is dropped. The cell is read without leaving it, so the grid follows the
        // editor as the keys are typed.
        QTest::keyClicks(w.txtRevenueEntry, "RV-2026-000000001234"
                                            "5678");
        EXPECT_EQ(w.grdRevenueEntry->TextMatrix(1, colDocNum), "RV-2026-000000001234");
        w.Unload();
    });
}

} // namespace
