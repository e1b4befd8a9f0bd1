#include "StartedProgram.h"
#include "core/Openers.h"
#include "lookup/ctlGrid.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "rentals/frmPayment.h"
#include "rentals/frmRentals.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportPeriod.h"
#include "statements/RenderedStatement.h"
#include "support/PinnedClock.h"

#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// The clinics the hospital lets to its doctors, over 2026, as the rentals clerk keeps them: the month's batch
// assessment, the electric bills charged on the month's assessments, payments from the cashier's receipts, a bill
// revoked and charged again, balances re-assessed. Each step goes through the Rental menu's windows; what stays is
// read back from the assessment lines and the allocations.
class ClinicRentalsOverAYear : public app_tests::StartedProgram {
protected:
    support::PinnedClock clock{QDateTime(QDate(2027, 1, 4), QTime(9, 0))};

    void SetUp() override
    {
        StartedProgram::SetUp();
        server_->SetClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    }

    QStringList column(const QString& sql)
    {
        QStringList out;
        for (db::Recordset r = data_->Execute(sql); !r.Eof(); r.MoveNext())
            out << r.Fields(0).Value().toString();
        return out;
    }
    lang::Currency money(const QString& sql) { return lang::CCur(scalar(sql)); }

    // The doctors who rent a clinic today, by their code.
    QStringList occupants()
    {
        return column("Select DoctorID From Build_File..tbCoDoctor Where IsNull(GrossRental, 0) <> 0 And "
                      "IsNull(Status, 'A') <> 'I' Order By DoctorID");
    }

    // The month's rent assessment of a doctor, by its reference number ("" when none).
    QString rentOf(const QString& doctor, const QDate& month)
    {
        return scalar("Select Min(RefNum) From Billing..tbCashAssessment Where DoctorID = " + db::Quote(doctor) +
                      " And RevenueID = '28' And TransDate >= " + db::Quote(month.toString("MM/01/yyyy")) +
                      " And TransDate < " + db::Quote(month.addMonths(1).toString("MM/01/yyyy")))
            .toString();
    }

    // What an assessment still owes: its lines that were not revoked, less what receipts paid on it. A balance an
    // electric bill carried forward ("BB") owes nothing of its own: the earlier assessments it names owe it.
    lang::Currency owed(const QString& refNum)
    {
        return money(
            "Select IsNull((Select Sum(Amount) From Billing..tbCashAssessment Where RefNum = " + db::Quote(refNum) +
            " And IsNull(RecordStatus, '') <> 'R' And RevenueID <> 'BB'), 0) - IsNull((Select Sum(Amount) "
            "From Billing..tbRentalLumpSum Where RefNum = " +
            db::Quote(refNum) + "), 0)");
    }

    // Every line of the assessments matching `where`, for a failure's message.
    std::string lines(const QString& where)
    {
        return column(
                   "Select RefNum + '|' + IsNull(DoctorID, '') + '|' + RevenueID + '|' + IsNull(Convert(varchar(30), "
                   "TransDate, 101), 'no date') + '|' + "
                   "Convert(varchar(20), Amount) + '|' + IsNull(ORNumber, '') + '|' + IsNull(RecordStatus, '') + '|' + "
                   "Convert(varchar(20), IsNull(CarriedAmount, 0)) From Billing..tbCashAssessment Where " +
                   where + " Order By RefNum, TransDate")
            .join("\n")
            .toStdString();
    }

    // The batch assessment of the month of `reportDate`, confirmed; `said` is what the window answers the run.
    void assessMonth(const QDate& reportDate, const QString& said = "Assessment successfully executed... ")
    {
        openers::FindCommand("mnuAssess2")();
        frmReportDate& w = frmReportDate::Default();
        ASSERT_TRUE(w.IsLoaded());
        w.dtpReportDate->SetValue(reportDate);
        dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
        dialogs.Expect(said);
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    }

    // Types `text` into a cell of a rental grid as the clerk does.
    static void typeInCell(ctlGrid& grid, int row, int column, const QString& text, bool firstEntry)
    {
        QTableWidget& cells = *grid.grdGrid;
        const QModelIndex cell = cells.model()->index(row - 1, column - 1);
        cells.scrollTo(cell);
        QTest::mouseClick(cells.viewport(), Qt::LeftButton, {}, cells.visualRect(cell).center());
        ASSERT_TRUE(grid.txtEntry->isVisible());
        grid.txtEntry->selectAll();
        QTest::keyClick(grid.txtEntry, Qt::Key_Backspace);
        QTest::keyClicks(grid.txtEntry, text);
        QTest::keyClick(grid.txtEntry, Qt::Key_Return);
        if (firstEntry)
            QTest::keyClick(grid.txtEntry, Qt::Key_Return); // the grid refuses its very first entry
        EXPECT_EQ(lang::CurrencyOrZero(grid.GetText(row, column).remove(',')), lang::CurrencyOrZero(text))
            << "row " << row << " column " << column << " reads " << grid.GetText(row, column).toStdString();
    }

    // The row of a grid whose column `column` reads `text` (0 when none).
    static int rowOf(ctlGrid& grid, int column, const QString& text)
    {
        for (int row = 1; row < grid.Rows(); ++row)
            if (grid.GetText(row, column).trimmed() == text)
                return row;
        return 0;
    }

    // The electric-bill window for the month: generated, then `inWindow` types and assesses.
    void electricBills(const QDate& month, const std::function<void(frmRentals&)>& inWindow)
    {
        modals.On<frmRentals>([=](frmRentals& w) {
            w.dtpPeriod[0]->SetValue(QDate(month.year(), month.month(), 1));
            w.dtpPeriod[1]->SetValue(QDate(month.year(), month.month(), month.daysInMonth()));
            w.cmdGenerate->click();
            inWindow(w);
        });
        openers::FindCommand("mnuElectric2")();
    }

    // The light bill of an assessment: the rate and the consumption typed on its row, assessed.
    void chargeLight(const QDate& month, const QString& refNum, const QString& rate, const QString& watts)
    {
        electricBills(month, [=, this](frmRentals& w) {
            const int row = rowOf(*w.grdCharges, 1, refNum);
            ASSERT_GT(row, 0) << refNum.toStdString() << " is not offered for its month's electric bill";
            typeInCell(*w.grdCharges, row, 8, rate, true);
            typeInCell(*w.grdCharges, row, 9, watts, false);
            dialogs.Expect("Data was successfully saved.");
            w.fltAssess->click();
        });
    }

    // A cashier's receipt of `amount` on a rental revenue, as the cashier's module keeps it.
    void receipt(const QString& number, const QString& revenue, const QString& amount)
    {
        data_->Execute("Insert Into Billing..tbCashORMaster (RefNum, TransDate, Amount, RevenueID) Values (" +
                       db::Quote(number) + ", '01/04/2027', " + amount + ", " + db::Quote(revenue) + ")");
    }

    // The payment window in one of its modes (the menu item), the assessment loaded and the line of `revenue` chosen;
    // `act` then works the window.
    void paymentWindow(const char* item, const QString& refNum, const QString& revenue,
                       const std::function<void(frmPayment&)>& act)
    {
        modals.On<frmPayment>([=](frmPayment& w) {
            support::Type(w.txtAssessmentNum, refNum);
            support::Press(w.txtAssessmentNum, Qt::Key_Return);
            ctlGrid& grid = *w.grdCharges;
            int row = 0;
            for (int r = 1; r < grid.Rows() && row == 0; ++r)
                if (grid.GetText(r, 1).trimmed() == revenue && grid.GetText(r, 5).trimmed() != "REVOKED")
                    row = r;
            ASSERT_GT(row, 0) << revenue.toStdString() << " of " << refNum.toStdString();
            QTableWidget& cells = *grid.grdGrid;
            QTest::mouseClick(cells.viewport(), Qt::LeftButton, {},
                              cells.visualRect(cells.model()->index(row - 1, 0)).center());
            act(w);
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item(item)->trigger();
    }

    // A payment of `amount` from `receiptNumber` on the assessment's line of `revenue`; `said` is what the window
    // answers the Allocate.
    void pay(const QString& refNum, const QString& revenue, const QString& receiptNumber, const QString& amount,
             const QString& said = "Payment has been successfully allocated.")
    {
        paymentWindow("mnuPayment", refNum, revenue, [=, this](frmPayment& w) {
            support::Type(w.txtORNumber, receiptNumber);
            support::Press(w.txtORNumber, Qt::Key_Return);
            support::Type(w.txtORAmount, amount);
            if (said == "Payment has been successfully allocated.")
                dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
            dialogs.Expect(said);
            support::Click(w.cmdSave);
        });
    }

    void revoke(const QString& refNum, const QString& revenue)
    {
        paymentWindow("mnuRevoke", refNum, revenue, [this](frmPayment& w) {
            dialogs.Expect("Are you sure you want to revoke entry?").Answer(ui::vbYes);
            dialogs.Expect("Entry has been successfully revoked.");
            support::Click(w.cmdRevoke);
        });
    }
};

// Three doctors rent clinics from January; the one who leaves at the end of June is marked inactive in the doctor
// file on the first of July. The batch runs of July and August assess the two who stay and not the one who left.
TEST_F(ClinicRentalsOverAYear, ADoctorWhoLeftAtMidYearIsAssessedForNoMonthAfter)
{
    const QStringList doctors = occupants();
    ASSERT_EQ(doctors.size(), 3);
    const QString leaving = doctors[1];
    for (int month = 1; month <= 6; ++month)
        assessMonth(QDate(2026, month, 1).addMonths(1).addDays(-1));
    for (const QString& doctor : doctors)
        EXPECT_FALSE(rentOf(doctor, QDate(2026, 6, 1)).isEmpty()) << doctor.toStdString();
    data_->Execute("Update Build_File..tbCoDoctor Set Status = 'I' Where DoctorID = " + db::Quote(leaving));
    assessMonth(QDate(2026, 7, 31));
    assessMonth(QDate(2026, 8, 31));
    for (const QDate& month : {QDate(2026, 7, 1), QDate(2026, 8, 1)}) {
        EXPECT_EQ(rentOf(leaving, month), "") << "the doctor who left is assessed for " << month.month();
        EXPECT_NE(rentOf(doctors[0], month), "");
        EXPECT_NE(rentOf(doctors[2], month), "");
    }
    EXPECT_EQ(scalar("Select count(*) From Billing..tbCashAssessment Where DoctorID = " + db::Quote(leaving) +
                     " And TransDate >= '07/01/2026' And TransDate < '09/01/2026'")
                  .toInt(),
              0)
        << lines("DoctorID = " + db::Quote(leaving));
}

// The same, but the clerk learns of the departure late: the doctor marked inactive only in September, after July's
// and August's runs assessed him; September's run, and a run of October, leave him out, and the months he had left
// are the clerk's to revoke: the revoked rent and its withholding owe nothing.
TEST_F(ClinicRentalsOverAYear, AMonthAssessedAfterTheDoctorLeftIsRevokedWithItsWithholding)
{
    const QStringList doctors = occupants();
    ASSERT_EQ(doctors.size(), 3);
    const QString leaving = doctors[1];
    assessMonth(QDate(2026, 7, 31));
    const QString july = rentOf(leaving, QDate(2026, 7, 1));
    ASSERT_FALSE(july.isEmpty());
    data_->Execute("Update Build_File..tbCoDoctor Set Status = 'I' Where DoctorID = " + db::Quote(leaving));
    assessMonth(QDate(2026, 9, 30));
    EXPECT_EQ(rentOf(leaving, QDate(2026, 8, 1)), "") << "August assessed for a doctor marked gone";
    EXPECT_EQ(rentOf(leaving, QDate(2026, 9, 1)), "");
    revoke(july, "28");
    EXPECT_EQ(owed(july), lang::Currency()) << "the revoked July still owes";
    EXPECT_EQ(scalar("Select count(*) From Billing..tbCashAssessment Where RefNum = " + db::Quote(july) +
                     " And RecordStatus <> 'R'")
                  .toInt(),
              0);
}

// November's rents were assessed by hand (the demo's 101R to 103R, "NOVEMBER RENTAL"); the clerk then runs November's
// batch as well. A doctor whose clinic rent of November stands already is not assessed November's rent again: one rent
// a month, whether the batch or the clerk's own assessment holds it.
TEST_F(ClinicRentalsOverAYear, AMonthsBatchLeavesOutTheRentAssessedByHandThatMonth)
{
    assessMonth(QDate(2026, 11, 30),
                "Every doctor who rents a clinic was assessed for November 2026 already: nothing was assessed.");
    for (const QString& doctor : occupants())
        EXPECT_EQ(scalar("Select count(Distinct RefNum) From Billing..tbCashAssessment Where DoctorID = " +
                         db::Quote(doctor) +
                         " And RevenueID = '28' And TransDate >= '11/01/2026' And TransDate < '12/01/2026'")
                      .toInt(),
                  1)
            << doctor.toStdString() << " owes November's rent twice:\n"
            << lines("DoctorID = " + db::Quote(doctor));
}

// December's electric bill typed with the wrong consumption, revoked and charged again with the right one; the
// corrected bill is paid in full. The revoked bill stays revoked (the receipt paid the corrected one only) and the
// month owes its rent alone.
TEST_F(ClinicRentalsOverAYear, PayingTheCorrectedElectricBillLeavesTheRevokedOneRevoked)
{
    assessMonth(QDate(2026, 12, 31));
    // The second clinic's doctor: his November is partly paid, so no balance is brought to December.
    const QString doctor = "1002";
    const QString december = rentOf(doctor, QDate(2026, 12, 1));
    ASSERT_FALSE(december.isEmpty());
    const lang::Currency rent = owed(december);
    chargeLight(QDate(2026, 12, 1), december, "12.50", "1000");
    revoke(december, "13");
    chargeLight(QDate(2026, 12, 1), december, "12.50", "100");
    EXPECT_EQ(owed(december), rent + lang::Currency(1250)) << lines("RefNum = " + db::Quote(december));
    receipt("OR-L0001", "13", "1250");
    pay(december, "13", "OR-L0001", "1250");
    EXPECT_EQ(column("Select Convert(varchar(20), Amount) + '|' + IsNull(ORNumber, '') + '|' + IsNull(RecordStatus, "
                     "'') From Billing..tbCashAssessment Where RefNum = " +
                     db::Quote(december) + " And RevenueID = '13' Order By Amount"),
              (QStringList{"1250.00|OR-L0001|1", "12500.00|REVOKED|R"}));
    EXPECT_EQ(owed(december), rent);
}

// The electric-bill window open on one workstation for December while a second workstation charges the same
// assessment's bill and saves first: the first window's save does not charge December's light a second time.
TEST_F(ClinicRentalsOverAYear, AnElectricBillChargedMeanwhileOnAnotherWorkstationIsNotChargedAgain)
{
    assessMonth(QDate(2026, 12, 31));
    const QString doctor = occupants().value(0);
    const QString december = rentOf(doctor, QDate(2026, 12, 1));
    ASSERT_FALSE(december.isEmpty());
    electricBills(QDate(2026, 12, 1), [&, this](frmRentals& w) {
        const int row = rowOf(*w.grdCharges, 1, december);
        ASSERT_GT(row, 0);
        // The other workstation's window posts the bill of the same assessment as its Assess posts it.
        const QString hospNum = w.grdCharges->GetText(row, 14), idNum = w.grdCharges->GetText(row, 13),
                      name = w.grdCharges->GetText(row, 2);
        auto other = server_->Connect();
        other->Execute("BILLING..sp_Tolv_SaveBill " + db::Quote(hospNum) + ", " + db::Quote(idNum) + ", " +
                       db::Quote(name) + ", " + db::Quote(december) + ", '13', '12/31/2026', 'CLERK2', 1250, 100");
        typeInCell(*w.grdCharges, row, 8, "12.50", true);
        typeInCell(*w.grdCharges, row, 9, "100", false);
        dialogs.Expect("The assessment " + december + " of " + name +
                       " was charged on another workstation since the list was generated. Nothing was saved: please "
                       "generate the list again.");
        w.fltAssess->click();
    });
    EXPECT_EQ(scalar("Select count(*) From Billing..tbCashAssessment Where RefNum = " + db::Quote(december) +
                     " And RevenueID = '13' And IsNull(RecordStatus, '') <> 'R'")
                  .toInt(),
              1)
        << "December's light charged twice";
}

// November's assessment (the first clinic's) left unpaid; December's electric bill carries the occupant's balance
// forward on December's assessment. The occupant then owes November's and December's rents and December's light once:
// the balances the payment window shows for his two assessments add up to what he owes, November counted once.
TEST_F(ClinicRentalsOverAYear, ABalanceBroughtForwardIsOwedOnceAcrossTheOccupantsAssessments)
{
    assessMonth(QDate(2026, 12, 31));
    // The first clinic's November, assessed in November and not paid.
    const QString doctor = "1001";
    const QString november = rentOf(doctor, QDate(2026, 11, 1)), december = rentOf(doctor, QDate(2026, 12, 1));
    ASSERT_FALSE(november.isEmpty());
    ASSERT_FALSE(december.isEmpty());
    const auto shownBalance = [this](const QString& refNum) {
        const auto shown = std::make_shared<QString>();
        paymentWindow("mnuPayment", refNum, "28", [shown](frmPayment& w) { *shown = w.txtRevenueAmount->text(); });
        return lang::CurrencyOrZero(*shown);
    };
    const lang::Currency before = shownBalance(november) + shownBalance(december);
    EXPECT_EQ(before, owed(november) + owed(december));
    chargeLight(QDate(2026, 12, 1), december, "10.00", "50");
    const lang::Currency after = shownBalance(november) + shownBalance(december);
    EXPECT_EQ(after, before + lang::Currency(500))
        << "shown " << lang::PlainAmount(after).toStdString() << " where the two months and the light make "
        << lang::PlainAmount(before + lang::Currency(500)).toStdString() << "\n"
        << lines("RefNum In (" + db::Quote(november) + ", " + db::Quote(december) + ")");
}

// The second clinic's November rent, partly paid on the second of December; January's electric-bill window
// re-assesses its open balance. The re-assessed assessment owes what was open (no more), January's charges list offers
// January's own assessments only, not November's again as a rental to charge, and paying the open balance in January
// settles November.
TEST_F(ClinicRentalsOverAYear, AReassessedAssessmentOwesWhatWasOpenAndIsNotOfferedAgain)
{
    const QString november = "102R";
    const lang::Currency open = owed(november);
    ASSERT_GT(open, lang::Currency());
    assessMonth(QDate(2026, 12, 31));
    assessMonth(QDate(2027, 1, 31));
    electricBills(QDate(2027, 1, 1), [&, this](frmRentals& w) {
        ASSERT_GT(rowOf(*w.grdBalances, 1, november), 0) << "November's open balance is not offered";
        dialogs.Expect("Data was successfully saved.");
        w.fltReAssess->click();
    });
    EXPECT_EQ(owed(november), open) << "the re-assessed November owes more than was open\n"
                                    << lines("RefNum = " + db::Quote(november));
    QStringList offered;
    electricBills(QDate(2027, 1, 1), [&](frmRentals& w) {
        for (int row = 1; row < w.grdCharges->Rows(); ++row)
            offered << w.grdCharges->GetText(row, 1).trimmed();
        w.Unload();
    });
    offered.removeAll(QString());
    EXPECT_FALSE(offered.contains(november)) << offered.join(", ").toStdString();
    QStringList januaries;
    for (const QString& d : occupants())
        januaries << rentOf(d, QDate(2027, 1, 1));
    offered.sort();
    januaries.sort();
    EXPECT_EQ(offered, januaries);
    receipt("OR-N0001", "28", lang::PlainAmount(open));
    pay(november, "28", "OR-N0001", lang::PlainAmount(open));
    EXPECT_EQ(owed(november), lang::Currency()) << lines("RefNum = " + db::Quote(november));
}

// December's rent paid in two receipts, part then the rest: the assessment owes nothing; a further centavo is
// refused with the balance's message and writes no allocation.
TEST_F(ClinicRentalsOverAYear, ARentPaidPartThenWholeOwesNothingAndRefusesACentavoMore)
{
    assessMonth(QDate(2026, 12, 31));
    const QString doctor = occupants().value(0);
    const QString december = rentOf(doctor, QDate(2026, 12, 1));
    ASSERT_FALSE(december.isEmpty());
    const lang::Currency rent = owed(december);
    ASSERT_GT(rent, lang::Currency(1000));
    receipt("OR-P0001", "28", "1000");
    receipt("OR-P0002", "28", lang::PlainAmount(rent - lang::Currency(1000)) + "");
    receipt("OR-P0003", "28", "1");
    pay(december, "28", "OR-P0001", "1000");
    EXPECT_EQ(owed(december), rent - lang::Currency(1000));
    pay(december, "28", "OR-P0002", lang::PlainAmount(rent - lang::Currency(1000)));
    EXPECT_EQ(owed(december), lang::Currency());
    const int allocations =
        scalar("Select count(*) From Billing..tbRentalLumpSum Where RefNum = " + db::Quote(december)).toInt();
    pay(december, "28", "OR-P0003", "0.01",
        "Total amount entered is greater than remaining balance.\r\n"
        "Please check your entry before proceeding.");
    EXPECT_EQ(scalar("Select count(*) From Billing..tbRentalLumpSum Where RefNum = " + db::Quote(december)).toInt(),
              allocations);
    // January's electric-bill window finds nothing of December open to re-assess.
    assessMonth(QDate(2027, 1, 31));
    electricBills(QDate(2027, 1, 1), [&](frmRentals& w) {
        EXPECT_EQ(rowOf(*w.grdBalances, 1, december), 0) << "the paid December is offered for re-assessment";
        w.Unload();
    });
}

// December's rentals printed early in January, and printed again in March after January's payments and
// assessments: the reprint shows December's assessments with the amounts the first print showed.
TEST_F(ClinicRentalsOverAYear, AMonthsRentalsReprintedLaterShowTheMonthAsFirstPrinted)
{
    assessMonth(QDate(2026, 12, 31));
    const QString doctor = occupants().value(0);
    const QString december = rentOf(doctor, QDate(2026, 12, 1));
    ASSERT_FALSE(december.isEmpty());
    chargeLight(QDate(2026, 12, 1), december, "12.50", "100");
    const auto print = [this](const QString& name) {
        report::ShowRecorder shows;
        openers::FindCommand("mnuMonthlyRental")();
        frmReportPeriod& period = frmReportPeriod::Default();
        EXPECT_TRUE(period.IsLoaded());
        period.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        period.dtpPeriod[1]->SetValue(QDate(2026, 12, 31));
        period.cmdOK->click();
        if (period.IsLoaded())
            period.Unload();
        QTemporaryDir out;
        return shows.Records().isEmpty() ? QString() : RenderedStatement(shows.Records()[0], out.filePath(name));
    };
    const QString first = print("first.pdf");
    ASSERT_FALSE(first.isEmpty());
    clock.Set(QDateTime(QDate(2027, 3, 10), QTime(9, 0)));
    server_->SetClock(QDateTime(QDate(2027, 3, 10), QTime(9, 0)));
    receipt("OR-R0001", "28", "1000");
    pay(december, "28", "OR-R0001", "1000");
    assessMonth(QDate(2027, 1, 31));
    const QString again = print("again.pdf");
    const auto lines = [](const QString& text) {
        QStringList kept;
        for (const QString& line : text.split('\n'))
            if (!line.contains(QRegularExpression("\\d\\d/\\d\\d/20\\d\\d|\\d?\\d:\\d\\d|Page")))
                kept << line.simplified();
        return kept;
    };
    EXPECT_EQ(lines(again), lines(first)) << first.toStdString() << "\n----\n" << again.toStdString();
}

} // namespace
