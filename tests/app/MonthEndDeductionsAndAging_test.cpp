#include "ReceivableStay.h"
#include "arreports/frmAging.h"
#include "core/Openers.h"
#include "lookup/ctlGrid.h"
#include "payroll/frmSalaryDeduction.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmCodeList.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "posting/frmInterest.h"
#include "posting/frmTransactionEntry.h"
#include "posting/frmUnpaidBill.h"
#include "reportwindows/frmReportDate.h"
#include "support/PinnedClock.h"
#include "support/db/EmbeddedDatabase.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

using lang::Currency;

// The close of December on the demo hospital with the employees' stay 7000771 (E0777, of the business class S): the
// month's runs and the salary deductions of its employees, made through their windows, on one workstation or on two.
class MonthEndReview : public app_tests::ReceivableStay {
protected:
    const QString stay = "7000771";

    void TearDown() override
    {
        other_.reset();
        app_tests::ReceivableStay::TearDown();
    }

    int count(const QString& sql) { return scalar(sql).toInt(); }
    Currency stored(const QString& where)
    {
        return money(
            scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where IDNum = '" + stay + "' And " + where));
    }

    // Another workstation on the same hospital, where clerk BEN (00456) is logged in, for the length of `work`.
    void atOtherWorkstation(const std::function<void()>& work)
    {
        if (!other_) {
            other_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
            // BEN holds the rights of the windows he works, as a clerk of the finance office does.
            other_->Execute(support::EmbeddedDatabase::RightsRow("00456"));
        }
        support::AsClerk(other_, {"00456", "CLERK, BEN", "", "(local)", "BEN", false}, work);
    }

    // Laboratory 1,000.00 and the fee of doctor 1001, 500.00, entered through the ledger's transaction entry.
    void charge()
    {
        modals.On<frmTransactionEntry>([=, this](frmTransactionEntry& w) {
            for (const QString& text :
                 {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""}) {
                if (text == "@clear") {
                    w.txtRevenueEntry->selectAll();
                    QTest::keyClick(w.txtRevenueEntry, Qt::Key_Backspace);
                } else if (!text.isEmpty()) {
                    w.txtRevenueEntry->selectAll();
                    QTest::keyClicks(w.txtRevenueEntry, text);
                }
                QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
            }
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions[0]->click();
        });
        openLedger(stay, [=, this](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    }

    // The employees' list of the business class S generated in `w`: the row of the stay (0 when it is not listed).
    int generate(frmSalaryDeduction& w)
    {
        support::Activate(&w);
        support::Focus(w.txtClass[0]);
        w.txtClass[0]->selectAll();
        support::Type(w.txtClass[0], "S");
        support::Press(w.txtClass[0], Qt::Key_Tab);
        support::Click(w.cmdOptions[0]);
        for (int r = 1; r < w.grdList->GridRows(); ++r)
            if (w.grdList->CellText(r, frmSalaryDeduction::colIDNum) == stay)
                return r;
        return 0;
    }

    // The salary-deduction window of client QWT opened from the main window; `inWindow` runs in it.
    void salaryDeduction(const std::function<void(frmSalaryDeduction&)>& inWindow)
    {
        const QString client = ModTOLV::ClientCode;
        ModTOLV::ClientCode = "QWT";
        modals.On<frmSalaryDeduction>([=, this](frmSalaryDeduction& w) {
            inWindow(w);
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuSalaryDeduction")->trigger();
        ModTOLV::ClientCode = client;
    }

    // Doctor 1001's fee deducted by `amount` in the stay's doctors' pop-up, opened from the row's MD Deduction.
    void deductFee(frmSalaryDeduction& w, int row, const QString& amount)
    {
        modals.On<frmSalaryDeductionMD>([=, this](frmSalaryDeductionMD& p) {
            ASSERT_GE(p.grdProf->GridRows(), 2);
            ASSERT_EQ(p.grdProf->CellText(1, 1).trimmed(), "1001");
            support::TypeInCell(*p.grdProf, 1, 4, amount);
            p.cmdSave->click();
        });
        support::TypeInCell(*w.grdList, row, frmSalaryDeduction::colMDDeduction, "1");
    }

    // The batch assessment of the clinic rentals for the month of `reportDate`, asked `asked`, confirmed, told `said`.
    void assessRentals(const QDate& reportDate, const QString& asked, const QString& said, int style)
    {
        openers::FindCommand("mnuAssess2")();
        frmReportDate& w = frmReportDate::Default();
        ASSERT_TRUE(w.IsLoaded());
        w.dtpReportDate->SetValue(reportDate);
        dialogs.Expect(asked).Answer(ui::vbYes);
        dialogs.Expect(said).WithStyle(style);
        support::Click(w.cmdOptions[0]);
        w.Unload();
    }
    QString rentalWarning(const QDate& reportDate)
    {
        db::Recordset log =
            data_->Execute("SELECT UserId, AssessDate, ReportDate FROM Billing..tbBillRentalAssessLog WHERE ReportDate "
                           ">= '" +
                           reportDate.toString("MM/01/yyyy") + "' AND ReportDate < '" +
                           reportDate.addMonths(1).toString("MM/01/yyyy") + "' ORDER BY AssessDate");
        if (log.Eof())
            return "<no run logged for " + reportDate.toString("MM/yyyy") + ">";
        return "An assessment has been posted by user: " + log.Fields("UserId").Text() + " last " +
               lang::ToText(log.Fields("AssessDate").Value()) + " with report date " +
               lang::ToText(log.Fields("ReportDate").Value()) + ". Do you still want to continue? ";
    }

    std::shared_ptr<db::Connection> other_;
};

// ---- Salary deductions of the month (client QWT) ----

// Two clerks generate the employees' list before either saves and each deducts the whole hospital bill of the stay,
// 1,000.00, as their list shows it. The first save deducts it; the second would deduct the same bill again: it is
// refused naming the stay, and the bill is deducted once.
// The save posts the typed deduction from the list read at Generate and never reads the bill again: the second
// workstation deducts 1,000.00 more and says "Data sucessfully save!".
TEST_F(MonthEndReview, TwoClerksDeductingTheWholeBillAtOnceDeductItOnce)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    frmSalaryDeduction second;
    salaryDeduction([&](frmSalaryDeduction& first) {
        const int row = generate(first);
        ASSERT_GT(row, 0);
        ASSERT_EQ(lang::CurrencyOrZero(first.grdList->CellText(row, frmSalaryDeduction::colHB)), Currency(1000));
        support::TypeInCell(*first.grdList, row, frmSalaryDeduction::colHBDeduction, "1000");
        atOtherWorkstation([&] {
            second.Show(ui::Modeless);
            const int theirs = generate(second);
            ASSERT_GT(theirs, 0);
            support::TypeInCell(*second.grdList, theirs, frmSalaryDeduction::colHBDeduction, "1000");
        });
        dialogs.Expect("Data sucessfully save!");
        support::Click(first.cmdOptions[2]);
    });
    EXPECT_EQ(stored("RevenueID = 'SD'"), Currency(1000));
    atOtherWorkstation([&] {
        dialogs
            .Expect(
                "A salary deduction cannot pass what the hospital bill owes: the hospital bill of stay 7000771 owes "
                "0.00 now, 1,000.00 when the list was generated, against a deduction of 1,000.00. Nothing was "
                "saved: please lower the deduction or generate the list again.")
            .WithStyle(ui::vbCritical);
        support::Click(second.cmdOptions[2]);
        EXPECT_TRUE(second.IsLoaded()) << "a refused save keeps the list for the clerk";
        second.Unload();
    });
    ASSERT_FALSE(dialogs.History().isEmpty());
    EXPECT_NE(dialogs.History().last().text, "Data sucessfully save!");
    EXPECT_TRUE(dialogs.History().last().text.contains(stay)) << dialogs.History().last().text.toStdString();
    EXPECT_EQ(stored("RevenueID = 'SD'"), Currency(1000)) << "the bill of 1,000.00 was deducted from salary twice";
}

// The stay owes 1,000.00 on its hospital bill; a deduction of 1,500.00 typed for it would take from the employee's
// salary 500.00 the stay never owed: the save refuses it naming the stay and posts nothing.
// The save posts the 1,500.00 as typed and says "Data sucessfully save!": the bill is left at -500.00.
TEST_F(MonthEndReview, ADeductionBeyondTheHospitalBillIsRefused)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    salaryDeduction([&](frmSalaryDeduction& w) {
        const int row = generate(w);
        ASSERT_GT(row, 0);
        ASSERT_EQ(lang::CurrencyOrZero(w.grdList->CellText(row, frmSalaryDeduction::colHB)), Currency(1000));
        support::TypeInCell(*w.grdList, row, frmSalaryDeduction::colHBDeduction, "1500");
        dialogs
            .Expect(
                "A salary deduction cannot pass what the hospital bill owes: the hospital bill of stay 7000771 owes "
                "1,000.00, against a deduction of 1,500.00. Nothing was saved: please lower the deduction or "
                "generate the list again.")
            .WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[2]);
        EXPECT_TRUE(w.IsLoaded()) << "a refused save keeps the list for the clerk";
    });
    ASSERT_FALSE(dialogs.History().isEmpty());
    EXPECT_NE(dialogs.History().last().text, "Data sucessfully save!");
    EXPECT_TRUE(dialogs.History().last().text.contains(stay)) << dialogs.History().last().text.toStdString();
    EXPECT_EQ(stored("RevenueID = 'SD'"), Currency()) << "more was deducted than the bill owed";
}

// A doctor's deduction recorded in the pop-up belongs to the list it was made on: the clerk who leaves the window
// with Cancel has saved nothing, and a later Save of a new list (or of a list generated again) posts only what that
// list shows.
TEST_F(MonthEndReview, ADoctorsDeductionOfACancelledOrDroppedListIsNeverPostedByALaterSave)
{
    const support::PinnedClock clock(pinBothClocks());
    charge();
    // Recorded, then the window left with Cancel.
    salaryDeduction([&](frmSalaryDeduction& w) {
        const int row = generate(w);
        ASSERT_GT(row, 0);
        deductFee(w, row, "200");
        ASSERT_EQ(w.grdList->CellText(row, frmSalaryDeduction::colMDDeduction), "200");
        support::Click(w.cmdOptions[1]);
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_EQ(stored("RevenueID = 'SF'"), Currency());
    // A new list saved with no deduction of the fee in it.
    salaryDeduction([&](frmSalaryDeduction& w) {
        const int row = generate(w);
        ASSERT_GT(row, 0);
        EXPECT_EQ(w.grdList->CellText(row, frmSalaryDeduction::colMDDeduction), "0");
        support::TypeInCell(*w.grdList, row, frmSalaryDeduction::colHBDeduction, "100");
        dialogs.Expect("Data sucessfully save!");
        support::Click(w.cmdOptions[2]);
    });
    EXPECT_EQ(stored("RevenueID = 'SD'"), Currency(100));
    EXPECT_EQ(stored("RevenueID = 'SF'"), Currency()) << "the cancelled window's deduction of the fee was posted";

    // Recorded on a list that Generate then replaced: the new list shows the fee undeducted, and so must its Save.
    salaryDeduction([&](frmSalaryDeduction& w) {
        int row = generate(w);
        ASSERT_GT(row, 0);
        deductFee(w, row, "300");
        row = generate(w);
        ASSERT_GT(row, 0);
        EXPECT_EQ(w.grdList->CellText(row, frmSalaryDeduction::colMDDeduction), "0");
        dialogs.Expect("Data sucessfully save!");
        support::Click(w.cmdOptions[2]);
    });
    EXPECT_EQ(stored("RevenueID = 'SF'"), Currency()) << "a deduction the list no longer shows was posted";
}

// ---- Work rows of one clerk ----

// A clerk's aging is filled into the work rows and read by its print; another clerk ages the receivables as of
// another day on another workstation before the first print is read. Each print is what the clerk would have printed
// alone, for the detailed aging and for the summary of accounts alike.
TEST_F(MonthEndReview, AnAgingFilledMeanwhileByAnotherClerkLeavesThisClerksPrintAsItWas)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 31), QTime(16, 0)));
    for (const char* item : {"mnuAgingDetailed(1)", "mnuSummaryofAccts"}) {
        SCOPED_TRACE(item);
        report::ShowRecorder shows;
        const auto age = [&](const QDate& asOf) {
            modals.On<frmAging>([=, this](frmAging& w) {
                w.dtpPeriod[0]->SetValue(QDate(2020, 1, 1));
                w.dtpPeriod[1]->SetValue(asOf);
                support::Click(w.optOptions[0]);
                if (w.IsLoaded())
                    w.Unload();
            });
            openers::FindCommand(item)();
        };
        const auto print = [&](int i) {
            return report::PlainTextLines(shows.Records().at(i).report->FillForOutput()).join('\n');
        };
        age(QDate(2026, 12, 31));
        ASSERT_EQ(shows.Records().size(), 1);
        const QString alone = print(0);
        age(QDate(2026, 12, 31));
        atOtherWorkstation([&] { age(QDate(2026, 6, 30)); });
        ASSERT_EQ(shows.Records().size(), 3);
        const QString others = print(2);
        ASSERT_NE(others, alone) << "the other clerk's day ages the receivables alike";
        EXPECT_EQ(print(1), alone);
    }
}

// ---- The month's runs across the month's end ----

// December's rentals are assessed, then January's, after the month's end: January is a month of its own and is
// assessed in full. December asked again names December's run, not January's, and assesses nobody.
TEST_F(MonthEndReview, RentalsOfDecemberAndJanuaryAreEachAssessedOnceAcrossTheMonthsEnd)
{
    server_->SetClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    const QString rents = "SELECT count(*) FROM Billing..tbCashAssessment WHERE RevenueID = '28'";
    const int before = count(rents);
    assessRentals(QDate(2026, 12, 31), "Are you sure you want to batch assess Doctor Rentals?",
                  "Assessment successfully executed... ", ui::vbOKCancel | ui::vbInformation);
    const int december = count(rents) - before;
    ASSERT_GT(december, 0);

    server_->SetClock(QDateTime(QDate(2027, 1, 31), QTime(17, 0)));
    assessRentals(QDate(2027, 1, 31), "Are you sure you want to batch assess Doctor Rentals?",
                  "Assessment successfully executed... ", ui::vbOKCancel | ui::vbInformation);
    EXPECT_EQ(count(rents), before + 2 * december);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbCashAssessment WHERE RevenueID = '28' AND TransDate >= "
                    "'01/01/2027'"),
              december);

    assessRentals(QDate(2026, 12, 15), rentalWarning(QDate(2026, 12, 1)),
                  "Every doctor who rents a clinic was assessed for December 2026 already: nothing was assessed.",
                  ui::vbInformation);
    EXPECT_EQ(count(rents), before + 2 * december);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRentalAssessLog"), 2);
}

// December's interest on the unpaid bills of account C0021, charged early in January with the interest period
// December 31: every charge is December's, dated the period's last day, so that December closed as of its end holds
// it and January starts with it.
TEST_F(MonthEndReview, InterestChargedAfterTheMonthsEndIsDatedInTheMonthItIsFor)
{
    server_->SetClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    support::PinnedClock clock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    modals.On<frmUnpaidBill>([](frmUnpaidBill& w) {
        w.txtRate->setText("2");
        w.txtAccount[0]->setText("C0021");
        w.cmdFind->click();
        w.dtpStartDate->SetValue(QDate(2026, 12, 1));
        w.dtpEndDate->SetValue(QDate(2026, 12, 31));
        w.optOptions[0]->click();
    });
    int marked = 0;
    modals.On<frmInterest>([&](frmInterest& w) {
        w.dtpDate->SetValue(QDate(2026, 12, 31));
        for (short row = 1; row < w.grdCharges->Rows(); ++row)
            if (!w.grdCharges->GetText(row, 2).trimmed().isEmpty()) {
                w.grdCharges->SetText(row, 6, "Y");
                ++marked;
            }
        dialogs.Expect("Data was successfully saved.").WithStyle(ui::vbInformation);
        w.fltAssess->click();
    });
    openers::FindCommand("mnuChargeInterest")();
    ASSERT_GT(marked, 0);
    const QString lines = "(SELECT TransDate FROM Billing..tbBillDailyBill WHERE RevenueID = 'IN' UNION ALL SELECT "
                          "TransDate FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'IN') L";
    EXPECT_EQ(count("SELECT count(*) FROM " + lines), marked);
    EXPECT_EQ(count("SELECT count(*) FROM " + lines + " WHERE TransDate >= '12/31/2026' AND TransDate < '01/01/2027'"),
              marked)
        << "December's interest is dated " << scalar("SELECT min(TransDate) FROM " + lines).toString().toStdString();
}

} // namespace
