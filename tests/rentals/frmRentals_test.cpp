/*
 * These tests drive the electric bill window through its own controls and compare what it shows,
 * what it sends to the server and what the billing tables then hold. A test registers a script for
 * the modal window, runs the menu command that opens it, and checks the sent calls and posted
 * lines after the command returns. The modal, dialog and SQL helpers come from the shared fixture,
 * and expected dialogs are queued before the click that raises them. Several tests go on to the
 * payments window or to printed reports, so that an amount carried from one assessment to another
 * is shown to be owed once.
 */
#include "ElectricBillFixture.h"

#include "core/ReportOutput.h"
#include "lookup/ctlGrid.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "rentals/frmPayment.h"
#include "rentals/frmRentals.h"
#include "support/PdfText.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Adds to the shared fixture the steps and argument strings used below. All the tests build on the
// same occupants: ALCANTARA with 105R for March and 500.00 open from February, and BUENAVENTURA
// with 106R for March and the part-paid 080R.
class ElectricBill : public ElectricBillTest {
protected:
    // The window as the rental menu's hidden item opens it, generated for March.
    void open(const std::function<void(frmRentals&)>& script)
    {
        // The handler has to be registered before the command below runs, because the window is
        // modal and the script can only act while it is open. Each script passed here ends with a
        // successful Assess, which closes the window, or with Unload.
        modals.On<frmRentals>([=, this](frmRentals& w) {
            EXPECT_EQ(w.Caption(), "Charge Electric Bill");
            EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 3, 31));
            // The list from row() starts at grid column 1, so entry i of the list is column i + 1:
            // "Balance", at index 11, is column 12 in the GetText calls and in the hidden columns
            // below.
            EXPECT_EQ(row(*w.grdCharges, 0),
                      QStringList({"Reference #", "Occupant", "Rental", "WTAX", "Phone", "Water", "Cable", "Per KwHrs",
                                   "Watts", "Light", "Misc.", "Balance", "IDNum", "HospNum"}));
            EXPECT_EQ(row(*w.grdBalances, 0),
                      QStringList({"Reference #", "Occupant", "Total Assessment", "ORNumber", "Payment", "Rental",
                                   "Light", "Misc.", "Rental Bal.", "Te. Bal.", "Misc. Bal", "IDNum", "HospNum"}));
            // The balance and the keys are kept out of sight.
            for (short column : {12, 13, 14})
                EXPECT_EQ(w.grdCharges->GetColWidth(column), 0);
            // Both the opening check and this step concern the start only. It moves from 31 March
            // to 1 March, while the end stays as the window opened it, which the posted date
            // 03/31/2026 reflects.
            w.dtpPeriod[0]->SetValue(QDate(2026, 3, 1));
            support::Click(w.cmdGenerate);
            script(w);
        });
        openers::FindCommand("mnuElectric2")();
        // The count covers the whole test, so a test that opens the window again by other means
        // expects 2 or 3 at its end.
        EXPECT_EQ(modals.Shown<frmRentals>(), 1);
    }

    // The leading arguments shared by the expected save calls. ALCANTARA's string already ends in
    // his assessment 105R, while BUENAVENTURA's stops before it, since her calls name either 106R
    // or 080R.
    const QString alcantara = "'01001R', '01001B', 'ALCANTARA, RAMON SISON', '105R'";
    const QString buenaventura = "'01002R', '01002B', 'BUENAVENTURA, CARMELA YAP'";
};

// Covers the full path of a charge: loaded rows, typed amounts, computed light, the order and form
// of the save calls, the transaction around them and the resulting table lines.
TEST_F(ElectricBill, AssessPostsEachRowsLinesInOrderDatedTheEndOfThePeriodInOneTransaction)
{
    open([&](frmRentals& w) {
        ctlGrid& charges = *w.grdCharges;
        // Row 0 is the heading, so 3 rows mean two assessments. A failed ASSERT returns from this
        // lambda only, not from the test, and keeps the reads below from running on a grid of
        // another size.
        ASSERT_EQ(charges.Rows(), 3);
        // An amount the load leaves empty shows as nothing owed.
        EXPECT_EQ(row(charges, 1),
                  QStringList({"105R", "ALCANTARA, RAMON SISON", "15,000.00", "-750.00", "800.00", "0.00", "0.00",
                               "10.75", "0.00", "0.00", "0.00", "500.00", "01001B", "01001R"}));
        EXPECT_EQ(row(charges, 2),
                  QStringList({"106R", "BUENAVENTURA, CARMELA YAP", "12,000.00", "-600.00", "0.00", "0.00", "0.00",
                               "12.75", "0.00", "0.00", "0.00", "0.00", "01002B", "01002R"}));
        // One open balance: 12,350.00 assessed less 6,000.00 paid leaves 6,350.00. The payment is
        // taken off the rent, 12,000.00 less 600.00 tax less 6,000.00 = 5,400.00, and the
        // electricity stays open at 950.00.
        ASSERT_EQ(w.grdBalances->Rows(), 2);
        EXPECT_EQ(row(*w.grdBalances, 1),
                  QStringList({"080R", "BUENAVENTURA, CARMELA YAP", "12,350.00", "RR000080", "6,000.00", "12,000.00",
                               "950.00", "0.00", "5,400.00", "950.00", "0.00", "01002B", "01002R"}));

        // Typing the consumption in column 9 recomputes the light in column 10: 10.75 x 123.45 =
        // 1,327.0875, shown as 1,327.09. For the second row 12.75 x 76 is exactly 969.00.
        typeInCell(charges, 1, 9, "123.45");
        EXPECT_EQ(charges.GetText(1, 10), "1,327.09");
        typeInCell(charges, 2, 9, "76");
        typeInCell(charges, 2, 11, "250");
        EXPECT_EQ(charges.GetText(2, 10), "969.00");

        dialogs.Expect("Data was successfully saved.").WithStyle(ui::vbInformation).WithTitle("Information");
        support::Click(w.fltAssess);
        // A successful Assess closes the window, unlike ReAssess, which keeps it open and loads
        // the balances again.
        EXPECT_FALSE(w.IsLoaded());
    });
    // Only the light ('13'), the miscellaneous charge ('MC') and the balance ('BB') are sent; the
    // rent, tax and telephone in the grid are not. Amounts of zero produce no call, so the first
    // row has no 'MC' and the second no 'BB'. A light call carries the consumption as one more
    // argument.
    const QString save = "BILLING..sp_Tolv_SaveBill ";
    EXPECT_EQ(saves(), QStringList({save + alcantara + ", '13', '03/31/2026', '00123', 1327.09, 123.45",
                                    save + alcantara + ", 'BB', '03/31/2026', '00123', 500",
                                    save + buenaventura + ", '106R', '13', '03/31/2026', '00123', 969, 76",
                                    save + buenaventura + ", '106R', 'MC', '03/31/2026', '00123', 250"}));
    // Four save calls share a single transaction, which is what lets a refusal part way through
    // undo the earlier ones.
    EXPECT_EQ(sent().filter("TRANSACTION"), QStringList({"BEGIN TRANSACTION", "COMMIT TRANSACTION"}));
    // The third and fourth fields are amount and quantity. The light keeps its consumption as
    // quantity, while the 'BB' and 'MC' lines, sent without one, are stored with 1.
    EXPECT_EQ(posted(), QStringList({"105R|13|1327.09|123.45|3/31/2026|00123|01001R|01001B|ALCANTARA, RAMON SISON",
                                     "105R|BB|500|1|3/31/2026|00123|01001R|01001B|ALCANTARA, RAMON SISON",
                                     "106R|13|969|76|3/31/2026|00123|01002R|01002B|BUENAVENTURA, CARMELA YAP",
                                     "106R|MC|250|1|3/31/2026|00123|01002R|01002B|BUENAVENTURA, CARMELA YAP"}));
}

// The period reads left to right as a sentence: "DATE RANGE:", the start, "to", the end, none over another.
TEST_F(ElectricBill, ThePeriodReadsDateRangeStartToEnd)
{
    open([&](frmRentals& w) {
        QMap<QString, QLabel*> labels;
        for (QLabel* label : w.findChildren<QLabel*>())
            labels[label->text()] = label;
        // Both captions must be found before they are looked up, because operator[] on a QMap
        // inserts a null pointer for a missing key and the geometry calls below would dereference
        // it.
        ASSERT_TRUE(labels.contains("DATE RANGE:") && labels.contains("to"));
        const QWidget* order[] = {labels["DATE RANGE:"], w.dtpPeriod[0], labels["to"], w.dtpPeriod[1]};
        for (int i = 1; i < 4; ++i) {
            SCOPED_TRACE(i);
            // geometry() is relative to the parent widget, so this comparison has meaning only
            // while the captions and the pickers share one parent. Each must end strictly before
            // the next begins.
            EXPECT_LT(order[i - 1]->geometry().right(), order[i]->geometry().left());
        }
        w.Unload();
    });
}

// The product is rounded to two decimals and shown with thousands separators. Editing either
// factor is enough to refresh it, and nothing is posted until Assess is clicked.
TEST_F(ElectricBill, LightIsTheRateTimesTheConsumptionToTheCent)
{
    // 0.33 x 0.33 = 0.1089 rounds up to 0.11, and 1.15 x 1.15 = 1.3225 rounds down to 1.32. An
    // empty consumption or a lone decimal point counts as zero.
    const struct {
        const char* rate;
        const char* watts;
        const char* light;
    } cases[] = {
        {"10.75", "123.45", "1,327.09"}, {"0.33", "0.33", "0.11"}, {"1.15", "1.15", "1.32"},
        {"1000.5", "2", "2,001.00"},     {"7", "", "0.00"},        {"7", ".", "0.00"},
    };
    open([&](frmRentals& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.rate) + " x " + c.watts);
            // Both cells are retyped for each case on the same row, so each expected light also
            // shows that nothing of the previous case is left in it.
            typeInCell(*w.grdCharges, 1, 8, c.rate);
            typeInCell(*w.grdCharges, 1, 9, c.watts);
            EXPECT_EQ(w.grdCharges->GetText(1, 10), c.light);
        }
        w.Unload();
    });
    EXPECT_TRUE(saves().isEmpty());
}

// A second load with fewer rows has to shrink the grid, since Assess works from the rows it holds.
TEST_F(ElectricBill, GenerateAfterALongerLoadPostsOnlyTheRowsShown)
{
    open([&](frmRentals& w) {
        ASSERT_EQ(w.grdCharges->Rows(), 3);
        // Moving the start to 20 March leaves out 106R, dated 15 March, and keeps 105R, dated 31
        // March. The grid goes from two assessments to one.
        w.dtpPeriod[0]->SetValue(QDate(2026, 3, 20));
        support::Click(w.cmdGenerate);
        ASSERT_EQ(w.grdCharges->Rows(), 2);
        EXPECT_EQ(w.grdCharges->GetText(1, 1), "105R");
        EXPECT_EQ(w.grdBalances->Rows(), 2);
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
    });
    // With no consumption typed, the balance of 500.00 is the only amount on the remaining row and
    // gives the only call.
    EXPECT_EQ(saves(), QStringList({"BILLING..sp_Tolv_SaveBill " + alcantara + ", 'BB', '03/31/2026', '00123', 500"}));
}

// Two failures in one window: a save refused in the middle of a run, then a load refused on
// Generate. Each shows the server's message and leaves the window open.
TEST_F(ElectricBill, AFailedSaveTakesBackTheWholeRunAndAFailedLoadKeepsTheWindow)
{
    // The second save call is the one refused. The first, the 500.00 balance of 105R, has gone
    // through by then, so the test proves that the rollback removes a line already saved.
    fail("sp_Tolv_SaveBill", 2);
    open([&](frmRentals& w) {
        typeInCell(*w.grdCharges, 2, 11, "250");
        dialogs.Expect("The server refused.").WithStyle(ui::vbCritical);
        support::Click(w.fltAssess);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(w.grdCharges->GetText(2, 1), "106R");

        // This failure is set up here and not before open(), because open() itself clicks Generate
        // and would run into it.
        fail("sp_TOLV_LoadReAssessBalance");
        dialogs.Expect("The server refused.");
        support::Click(w.cmdGenerate);
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
    });
    // The list holds calls sent, including the refused one: the 'BB' of 105R and the 'MC' of 106R.
    // The table keeps neither.
    EXPECT_EQ(saves().size(), 2);
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_EQ(sent().filter("TRANSACTION"), QStringList({"BEGIN TRANSACTION", "ROLLBACK TRANSACTION"}));
}

// Assesses March, which stores the 500.00 as a 'BB' line on 105R, then generates April, where the
// same debt could be reached both through February's assessment and through that line.
TEST_F(ElectricBill, ABalanceCarriedIntoOneMonthsChargeIsNotCountedAgainTheNextMonth)
{
    open([&](frmRentals& w) {
        EXPECT_EQ(w.grdCharges->GetText(1, 12), "500.00");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
    });
    // Gives ALCANTARA an April assessment, so that he has a row on which his earlier debts appear
    // as the balance.
    line("107R", "1001", "ALCANTARA, RAMON SISON", "28", 15000, "2026-04-30");
    modals.On<frmRentals>([&](frmRentals& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 4, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 4, 30));
        support::Click(w.cmdGenerate);
        ASSERT_EQ(w.grdCharges->GetText(1, 1), "107R");
        // February's 500.00 once, beside March's rent, tax and telephone; not a second time through the
        // balance line March carried.
        EXPECT_EQ(w.grdCharges->GetText(1, 12), "15,550.00");
        w.Unload();
    });
    openers::FindCommand("mnuElectric2")();
    EXPECT_EQ(modals.Shown<frmRentals>(), 2);
}

// An assessment counts as charged once a line of any of the three kinds stands on it, even without
// light. Revoking that line makes it chargeable again.
TEST_F(ElectricBill, AChargedAssessmentIsNotOfferedAgainSoASecondAssessPostsNothing)
{
    // The first is charged with its balance alone, the second with a miscellaneous charge alone.
    open([&](frmRentals& w) {
        typeInCell(*w.grdCharges, 2, 11, "250");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
    });
    // The lines after the first run serve as the reference: a second generation and Assess must
    // leave exactly the same two.
    const QStringList charged = posted();
    ASSERT_EQ(charged.size(), 2);
    generateMarch([&](frmRentals& w) { assessNothingLeft(w); });
    EXPECT_EQ(posted(), charged);

    // A revoked charge no longer stands: its assessment waits to be charged again, as fresh.
    exec({"UPDATE Billing..tbCashAssessment SET RecordStatus = 'R' WHERE RefNum = '106R' AND RevenueID = 'MC'"});
    generateMarch([&](frmRentals& w) {
        ASSERT_EQ(w.grdCharges->Rows(), 2);
        EXPECT_EQ(row(*w.grdCharges, 1).mid(0, 2), QStringList({"106R", "BUENAVENTURA, CARMELA YAP"}));
        // Columns 8 to 12: the rate is loaded again, while consumption, light, miscellaneous and
        // balance start at zero. The revoked 250.00 does not come back.
        EXPECT_EQ(row(*w.grdCharges, 1).mid(7, 5), QStringList({"12.75", "0.00", "0.00", "0.00", "0.00"}));
        w.Unload();
    });
    EXPECT_EQ(modals.Shown<frmRentals>(), 3);
}

// An assessment charged, or re-assessed, on another workstation while this one's list was on screen is not charged a
// second time: the whole run is refused naming it, nothing of it is posted, and the list generated again no longer
// offers it.
TEST_F(ElectricBill, AnAssessmentChargedMeanwhileOnAnotherWorkstationIsNotChargedAgain)
{
    // A second connection stands for the other workstation. Its calls reach the same tables
    // between this window's load and its Assess, which is the gap the window has to detect.
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    open([&](frmRentals& w) {
        // 105R is still free to be charged and comes first in the grid. Filling in both rows shows
        // that the refusal over 106R also holds back 105R.
        typeInCell(*w.grdCharges, 1, 9, "100");
        typeInCell(*w.grdCharges, 2, 9, "76");
        other->Execute("BILLING..sp_Tolv_SaveBill " + buenaventura + ", '106R', '13', '03/31/2026', 'CLERK2', 969, 76");
        other->Execute("BILLING..sp_Tolv_SaveReAssessBill " + buenaventura +
                       ", '080R', '28', '03/31/2026', 'CLERK2', "
                       "5400");
        dialogs.Expect("The assessment 106R of BUENAVENTURA, CARMELA YAP was charged on another workstation since the "
                       "list was generated. Nothing was saved: please generate the list again.");
        support::Click(w.fltAssess);
        EXPECT_TRUE(w.IsLoaded());
        dialogs.Expect("The assessment 080R of BUENAVENTURA, CARMELA YAP was re-assessed on another workstation since "
                       "the list was generated. Nothing was saved: please generate the list again.");
        support::Click(w.fltReAssess);
        support::Click(w.cmdGenerate);
        ASSERT_EQ(w.grdCharges->Rows(), 2);
        // Only 105R remains to be charged, and the balance grid is down to its blank row.
        EXPECT_EQ(w.grdCharges->GetText(1, 1), "105R");
        EXPECT_EQ(w.grdBalances->GetText(1, 1), "");
        w.Unload();
    });
    // Only the lines of CLERK2 exist. The empty third field of the 080R line is its amount: a
    // re-assessed line leaves that column unset, so it adds nothing to sums over it.
    EXPECT_EQ(posted(), QStringList({"106R|13|969|76|3/31/2026|CLERK2|01002R|01002B|BUENAVENTURA, CARMELA YAP",
                                     "080R|28||1|3/31/2026|CLERK2|01002R|01002B|BUENAVENTURA, CARMELA YAP"}));
}

// ReAssess posts the open parts of each balance, electricity before rent, and skips the
// miscellaneous part here because it is 0.00.
TEST_F(ElectricBill, ReAssessPostsTheOpenBalancesAndLoadsThemAgain)
{
    open([&](frmRentals& w) {
        dialogs.Expect("Data was successfully saved.").WithTitle("Information");
        support::Click(w.fltReAssess);
        EXPECT_TRUE(w.IsLoaded());
        // Re-assessed for this period, the assessment no longer waits; the charges stay as they were.
        EXPECT_EQ(w.grdBalances->Rows(), 2);
        EXPECT_EQ(w.grdBalances->GetText(1, 1), "");
        EXPECT_EQ(w.grdCharges->Rows(), 3);
        w.Unload();
    });
    const QString save = "BILLING..sp_Tolv_SaveReAssessBill " + buenaventura;
    EXPECT_EQ(saves(), QStringList({save + ", '080R', '13', '03/31/2026', '00123', 950",
                                    save + ", '080R', '28', '03/31/2026', '00123', 5400"}));
    // The balances are loaded twice with the same start date, once by Generate in open() and once
    // by ReAssess after saving. Opening the window loads none by itself.
    EXPECT_EQ(sent().filter("sp_TOLV_LoadReAssessBalance"),
              QStringList(2, "BILLING..sp_TOLV_LoadReAssessBalance '03/01/2026'"));
}

// The re-assessed balance's rent line, dated in March, is no rent of March: generated again, March's charges are the
// two assessments of the month, never February's 080R, which a charge would post on as if it were March's rental.
TEST_F(ElectricBill, AReAssessedBalanceIsNoRentalOfTheMonthItWasReAssessedIn)
{
    // January's 070R of ALCANTARA, rent 3,000.00 paid 1,000.00, owes rent alone.
    line("070R", "1001", "ALCANTARA, RAMON SISON", "28", 3000, "2026-01-31");
    // The payment must be in place before open(), which generates the list. It leaves 2,000.00 of
    // January's rent open and brings the balance grid to two assessments.
    exec({"INSERT INTO Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount, UserID) "
          "VALUES ('2026-02-05 10:00:00', '28', '070R', 'RR000070', 1000, '00123')"});
    open([&](frmRentals& w) {
        ASSERT_EQ(w.grdBalances->Rows(), 3);
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltReAssess);
        support::Click(w.cmdGenerate);
        ASSERT_EQ(w.grdCharges->Rows(), 3);
        EXPECT_EQ(w.grdCharges->GetText(1, 1), "105R");
        EXPECT_EQ(w.grdCharges->GetText(2, 1), "106R");
        w.Unload();
    });
}

// A re-assessment settles the matter for later periods too: April's list does not bring 080R up
// again.
TEST_F(ElectricBill, AReAssessedBalanceIsNotOfferedAgainInALaterPeriod)
{
    open([&](frmRentals& w) {
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltReAssess);
        w.Unload();
    });
    modals.On<frmRentals>([&](frmRentals& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 4, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 4, 30));
        support::Click(w.cmdGenerate);
        EXPECT_EQ(w.grdBalances->Rows(), 2);
        EXPECT_EQ(w.grdBalances->GetText(1, 1), "");
        // With no balance to post, ReAssess still reports success. The count at the end stays at
        // the two calls made in March.
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltReAssess);
        w.Unload();
    });
    openers::FindCommand("mnuElectric2")();
    EXPECT_EQ(modals.Shown<frmRentals>(), 2);
    EXPECT_EQ(saves().size(), 2);
}

// 080R owes 6,350.00 (12,000.00 rent less 600.00 tax and 6,000.00 paid, and 950.00 of electricity); the
// re-assessment repeats that balance on two lines of its own, which the payments window shows but counts once.
TEST_F(ElectricBill, AReAssessedAssessmentOwesItsOpenBalanceOnceInThePaymentsWindow)
{
    // The receipt is for 20,000.00, well above the debt, so the refusal further down comes from
    // the remaining balance and not from the amount of the receipt.
    exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, RentalActive) VALUES ('28', 'CLINIC "
          "RENTAL', 'Y')",
          "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount, RevenueID) VALUES ('RR000081', "
          "'2026-03-31', 20000, '28')"});
    open([&](frmRentals& w) {
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltReAssess);
        w.Unload();
    });
    modals.On<frmPayment>([&](frmPayment& w) {
        // Sends real key strokes instead of setting the text, so the window's own input handling
        // runs. Selecting everything first makes the new text replace the old, and Return is
        // pressed only where the entry has to be looked up.
        auto type = [](QLineEdit* box, const QString& text, bool enter) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            if (enter)
                QTest::keyClick(box, Qt::Key_Return);
        };
        type(w.txtAssessmentNum, "080R", true);
        EXPECT_EQ(w.grdCharges->GetText(4, frmPayment::colAmount), "950.00") << "the carried electricity, shown";
        EXPECT_EQ(w.grdCharges->GetText(5, frmPayment::colAmount), "5,400.00") << "the carried rent, shown";
        QTableWidget& grid = *w.grdCharges->grdGrid;
        // The inner Qt table counts rows and columns from 0 and has no heading row in its model,
        // so grid row 1 is model row 0 and each column constant is reduced by one.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(0, frmPayment::colRevenueID - 1)).center());
        // 12,000.00 - 600.00 + 950.00 - 6,000.00 = 6,350.00. Adding the two carried lines, 950.00
        // and 5,400.00, would double it to 12,700.00.
        EXPECT_EQ(w.txtRevenueAmount->text(), "6350");
        type(w.txtORNumber, "RR000081", true);
        // One cent over the balance is refused and the exact balance is accepted, which fixes the
        // limit at 6,350.00 inclusive.
        type(w.txtORAmount, "6350.01", false);
        dialogs.Expect("Total amount entered is greater than remaining balance.\r\nPlease check your entry before "
                       "proceeding.");
        support::Click(w.cmdSave);
        type(w.txtORAmount, "6350", false);
        dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
        dialogs.Expect("Payment has been successfully allocated.");
        support::Click(w.cmdSave);
        w.Unload();
    });
    openers::FindCommand("mnuPayment")();
    // Exactly one allocation was stored; the refused 6,350.01 left nothing behind.
    EXPECT_EQ(scalar("Select sum(Amount) from Billing..tbRentalLumpSum where ORNumber = 'RR000081'").toDouble(), 6350);
    // The assessment still sums to its original 12,350.00, because the two re-assessed lines hold
    // no value in Amount.
    EXPECT_EQ(scalar("select sum(isnull(Amount,0)) from Billing..tbCashAssessment where RefNum = '080R'").toDouble(),
              12350);
}

} // namespace

namespace {

// A rental print of the period report window's kind, as its text, one line a row.
QStringList printed(const QString& layout, const QVariantList& values)
{
    // The reports folder is a global setting and keeps this value after the call. Its base comes
    // from the AR_SOURCE_DIR environment variable, which must be set for the layouts to be found.
    ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + "\\" + layout, values);
    if (!prepared)
        return {"not prepared"};
    // The folder and the PDF in it are deleted when this object goes out of scope, so the text is
    // read out before the function returns.
    QTemporaryDir out;
    report::WritePdf(*prepared, out.filePath("print.pdf"));
    QStringList lines;
    // simplified() reduces each run of white space to one space, so expected rows can be written
    // as plain text whatever the column spacing of the print.
    for (const QString& line : support::PdfText(out.filePath("print.pdf")).split('\n'))
        lines << line.simplified();
    return lines;
}

} // namespace

// March's charge carries ALCANTARA's unpaid February 500.00 as the balance of his March assessment, shown there: it
// stays February's to pay. He owes 15,550.00 across his assessments (February's 500.00 and March's 15,050.00), never
// the 500.00 twice, in the payments window and on the rentals' summary of February and March alike.
TEST_F(ElectricBill, ABalanceBroughtForwardIsOwedOnceAcrossTheOccupantsAssessments)
{
    open([&](frmRentals& w) {
        ASSERT_EQ(w.grdCharges->GetText(1, 12), "500.00");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
    });
    // Makes sure the carried line really is on 105R; otherwise the amounts owed below would prove
    // nothing about leaving it out.
    ASSERT_EQ(
        scalar("SELECT Amount FROM Billing..tbCashAssessment WHERE RefNum = '105R' AND RevenueID = 'BB'").toDouble(),
        500);
    modals.On<frmPayment>([&](frmPayment& w) {
        const struct {
            const char* assessment;
            const char* owed;
        } cases[] = {{"090R", "500"}, {"105R", "15050"}};
        // Both assessments are looked up in the same window. 105R owes 15,000.00 - 750.00 + 800.00
        // = 15,050.00, without the 500.00 that 090R already owes.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.assessment);
            w.txtAssessmentNum->setFocus();
            w.txtAssessmentNum->selectAll();
            QTest::keyClicks(w.txtAssessmentNum, c.assessment);
            QTest::keyClick(w.txtAssessmentNum, Qt::Key_Return);
            QTableWidget& grid = *w.grdCharges->grdGrid;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.visualRect(grid.model()->index(0, frmPayment::colRevenueID - 1)).center());
            EXPECT_EQ(w.txtRevenueAmount->text(), c.owed);
        }
        w.Unload();
    });
    openers::FindCommand("mnuPayment")();
    // Rent, tax, electricity, others, total, paid and balance of each assessment: March shows none of February's.
    EXPECT_EQ(
        printed("RentalSummary.rpt", {"02/01/2026", "03/31/2026", "", "H", "A", "CLERK, ANA"}).filter("ALCANTARA"),
        (QStringList{
            "090R ALCANTARA, RAMON SISON 02/01/2026 500.00 0.00 0.00 0.00 500.00 0.00 500.00",
            "105R ALCANTARA, RAMON SISON 03/31/2026 15,000.00 -750.00 0.00 800.00 15,050.00 0.00 15,050.00",
        }));
}

// February's 080R, 12,350.00 paid 6,000.00 on 02/10, is re-assessed in March for the 6,350.00 open, then paid in April.
// The re-assessment is no charge of March: March's prints list BUENAVENTURA's March assessment alone and none of
// February's payment; February's 080R owes the 6,350.00 once and is paid by April's receipt.
TEST_F(ElectricBill, AReAssessedAssessmentOwesWhatWasOpenAndItsPaymentsStayInItsMonth)
{
    open([&](frmRentals& w) {
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltReAssess);
        w.Unload();
    });
    // Added after the re-assessment and dated in April, this receipt pays exactly the 6,350.00
    // left open, so 080R ends with 12,350.00 paid and a balance of 0.00.
    exec({"INSERT INTO Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount, UserID) "
          "VALUES ('2026-04-10 10:00:00', '28', '080R', 'RR000090', 6350, '00123')"});
    // Each case is a layout, a period and the rows expected after filtering. The March summary
    // lists 106R alone, while the range from February to April has 080R once, under its February
    // date.
    const struct {
        const char* layout;
        const char* start;
        const char* end;
        QStringList rows;
    } cases[] = {
        {"RentalSummary.rpt",
         "03/01/2026",
         "03/31/2026",
         {"106R BUENAVENTURA, CARMELA YAP 03/15/2026 12,000.00 -600.00 0.00 0.00 11,400.00 0.00 11,400.00"}},
        {"RentalSummary.rpt",
         "02/01/2026",
         "04/30/2026",
         {"080R BUENAVENTURA, CARMELA YAP 02/01/2026 12,000.00 -600.00 950.00 0.00 12,350.00 12,350.00 0.00",
          "106R BUENAVENTURA, CARMELA YAP 03/15/2026 12,000.00 -600.00 0.00 0.00 11,400.00 0.00 11,400.00"}},
        {"RentalMonthlyReport.rpt",
         "02/01/2026",
         "04/30/2026",
         {"BUENAVENTURA, CARMELA YAP 1 12,000.00 -600.00 950.00 0.00 12,350.00 12,350.00",
          "BUENAVENTURA, CARMELA YAP 1 12,000.00 -600.00 0.00 0.00 11,400.00 0.00"}},
        {"OPDSOA_AssessSummaryRentals.rpt", "03/01/2026", "03/31/2026", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.start + " to " + c.end);
        // The values are passed by position and differ by layout: six for the summary, five for
        // the monthly report, and seven in another order for the OPDSOA one, whose period comes
        // fourth and fifth.
        QVariantList values{c.start, c.end, "", "H", "A", "CLERK, ANA"};
        if (QString(c.layout) == "RentalMonthlyReport.rpt")
            values = {c.start, c.end, "H", "A", "CLERK, ANA"};
        else if (QString(c.layout).startsWith("OPDSOA"))
            values = {"A", "TIN", "CONTACT", c.start, c.end, "H", QDate(2026, 4, 30)};
        const QStringList lines = printed(c.layout, values);
        QStringList rows = lines.filter("BUENAVENTURA");
        // For this layout only the absence of the re-assessed 080R is checked, so the lines are
        // picked by reference number and not by occupant.
        if (QString(c.layout).startsWith("OPDSOA"))
            rows = lines.filter("080R");
        EXPECT_EQ(rows, c.rows) << lines.join('\n').toStdString();
    }
}

// The electric bill's lines of an assessment (its electricity and the balance it brings forward) carry no doctor of
// their own: one occupant's rental prints of March take them by their assessment, under the occupant's name, and
// total what the assessment holds.
TEST_F(ElectricBill, OneOccupantsPrintHoldsTheElectricBillsLinesOfHisAssessment)
{
    open([&](frmRentals& w) {
        typeInCell(*w.grdCharges, 1, 9, "123.45");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
    });
    // The third value is the occupant's number, which limits the print to him. Lines without a
    // doctor of their own have to be reached through the assessment they belong to.
    const QVariantList ofAlcantara{"03/01/2026", "03/31/2026", "1001", "H", "A", "CLERK, ANA"};
    const QStringList detailed = printed("RentalDetailed.rpt", ofAlcantara);
    // The five lines are rent, tax, telephone, electricity and the balance brought forward. The
    // total below is 15,000.00 - 750.00 + 800.00 + 1,327.09 = 16,377.09: the 500.00 is listed but
    // not added.
    EXPECT_EQ(detailed.filter("105R").size(), 5) << detailed.join('\n').toStdString();
    EXPECT_EQ(detailed.filter("1,327.09").size(), 1) << detailed.join('\n').toStdString();
    EXPECT_EQ(detailed.filter("Total for ALCANTARA, RAMON SISON"),
              QStringList({"Total for ALCANTARA, RAMON SISON 16,377.09"}));
    // His heading appears once, so the electric bill's lines fall under it and do not open a
    // second group.
    EXPECT_EQ(detailed.filter("ALCANTARA, RAMON SISON (1001)").size(), 1) << detailed.join('\n').toStdString();
    EXPECT_EQ(printed("RentalSummary.rpt", ofAlcantara).filter("105R"),
              QStringList({"105R ALCANTARA, RAMON SISON 03/31/2026 15,000.00 -750.00 1,327.09 800.00 16,377.09 0.00 "
                           "16,377.09"}));
}

namespace {

// 105R is charged 100 kilowatt-hours with February's 500.00 carried, 106R 76 kilowatt-hours; its light line is revoked
// in the payments window and 105R is generated again: it is offered once, its carried balance, which still stands, as
// nothing, and charged the corrected light alone; then it is offered no more.
TEST_F(ElectricBill, ARevokedLightIsChargedAgainOnceWithoutItsStandingBalance)
{
    open([&](frmRentals& w) {
        typeInCell(*w.grdCharges, 1, 9, "100");
        typeInCell(*w.grdCharges, 2, 9, "76");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
    });
    modals.On<frmPayment>([&](frmPayment& w) {
        w.txtAssessmentNum->setFocus();
        QTest::keyClicks(w.txtAssessmentNum, "105R");
        QTest::keyClick(w.txtAssessmentNum, Qt::Key_Return);
        QTableWidget& grid = *w.grdCharges->grdGrid;
        // The light is not on a fixed row, so the grid is searched for revenue '13' and that row
        // is clicked. The assertion after the loop stops the script before it could revoke a
        // different line.
        for (int r = 1; r < w.grdCharges->Rows(); ++r)
            if (w.grdCharges->GetText(short(r), frmPayment::colRevenueID) == "13")
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                                  grid.visualRect(grid.model()->index(r - 1, frmPayment::colRevenueID - 1)).center());
        ASSERT_EQ(w.txtRevenueID->text(), "13");
        dialogs.Expect("Are you sure you want to revoke entry?").Answer(ui::vbYes);
        dialogs.Expect("Entry has been successfully revoked.");
        support::Click(w.cmdRevoke);
        w.Unload();
    });
    openers::FindCommand("mnuRevoke")();
    // Exactly one line is revoked, the light. The 'BB' line of 105R still stands, which is why the
    // next list must offer its balance as nothing.
    ASSERT_EQ(count("Select count(*) From Billing..tbCashAssessment Where RefNum = '105R' And RecordStatus = 'R'"), 1);

    generateMarch([&](frmRentals& w) {
        ASSERT_EQ(w.grdCharges->Rows(), 2);
        EXPECT_EQ(row(*w.grdCharges, 1).mid(0, 2), QStringList({"105R", "ALCANTARA, RAMON SISON"}));
        EXPECT_EQ(w.grdCharges->GetText(1, 12), "0.00") << "the balance carried already";
        // 10.75 x 80 = 860.00 replaces the revoked 10.75 x 100 = 1,075.00. With the balance at
        // 0.00, this run posts the light alone.
        typeInCell(*w.grdCharges, 1, 9, "80");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
    });
    generateMarch([&](frmRentals& w) { assessNothingLeft(w); });
    // posted() includes the revoked line too, so 105R shows both its first light of 1075 and the
    // corrected 860, but only one 'BB' line.
    EXPECT_EQ(posted(), QStringList({"105R|13|1075|100|3/31/2026|00123|01001R|01001B|ALCANTARA, RAMON SISON",
                                     "105R|BB|500|1|3/31/2026|00123|01001R|01001B|ALCANTARA, RAMON SISON",
                                     "106R|13|969|76|3/31/2026|00123|01002R|01002B|BUENAVENTURA, CARMELA YAP",
                                     "105R|13|860|80|3/31/2026|00123|01001R|01001B|ALCANTARA, RAMON SISON"}));
}

} // namespace
