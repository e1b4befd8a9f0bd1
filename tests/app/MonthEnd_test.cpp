/*
 * Drives five month-end runs (interest, commission, disbursement, salary deduction and clinic
 * rentals) twice through their windows and compares table counts after the second run with those
 * after the first. The helpers queue window handlers and expected messages before the command or
 * click that raises them, since a modal window holds the calling code until it closes. The message
 * to expect is a parameter, so the same clicks serve both runs. Several second messages are built
 * from rows the first run wrote, so the two calls cannot be swapped.
 */
#include "StartedProgram.h"
#include "core/Openers.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/frmCommission.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmSearchCompany.h"
#include "lookup/frmSearchPatient.h"
#include "payroll/frmPayrollDeduction.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "posting/frmInterest.h"
#include "reportwindows/frmReportDate.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The close of December 2026 on the demo hospital, early in January: each month-end run driven through its window,
// then again. The second run posts nothing and says why.
class MonthEnd : public app_tests::StartedProgram {
protected:
    // Pins the program's date to early January, so that December is the month just closed. The
    // test sets the server's clock to the same moment, as the two are separate and have to agree.
    support::PinnedClock clock{QDateTime(QDate(2027, 1, 4), QTime(9, 0))};

    int count(const QString& sql) { return scalar(sql).toInt(); }

    // Interest at 2 per cent on the stays of the account discharged in December, charged for December.
    void chargeInterest(const std::function<QString(const QStringList& stays)>& said)
    {
        // `said` is a function and not a text because the refusal names the stays, which are known
        // only after the window has listed them. It is called once the grid has been read, with
        // the stays in grid order.
        chargeDecemberInterest([=, this](frmInterest& w) {
            QStringList stays;
            // Row 0 is passed over. On the further rows column 2 is read as the stay and column 6
            // is set to Y, so that every listed stay is put up for the charge.
            for (short row = 1; row < w.grdCharges->Rows(); ++row) {
                stays << w.grdCharges->GetText(row, 2);
                w.grdCharges->SetText(row, 6, "Y");
            }
            dialogs.Expect(said(stays)).WithStyle(ui::vbInformation);
            w.fltAssess->click();
        });
    }

    // December's X-ray commission, behind the office's password.
    void runCommission(const QString& said = {})
    {
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
        modals.On<frmCommission>([=, this](frmCommission& w) {
            EXPECT_EQ(w.DTPicker1->Value(), QDate(2026, 12, 1));
            w.txtPassword->setFocus();
            // Typed in small letters while the test saves the setting in capitals, so the run also
            // depends on the window ignoring letter case.
            QTest::keyClicks(w.txtPassword, "peluki.net");
            if (!said.isEmpty())
                dialogs.Expect(said).WithTitle("Notification");
            w.cmdNext->click();
            // The work goes on under tmr1 after the click returns, so Exit has to wait until the
            // timer has stopped, for 20 seconds at the longest.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.tmr1->isActive(); }, 20000));
            w.cmdExit->click();
        });
        openers::FindCommand("mnuCommission")();
    }

    // The in-patients' final disbursement of December, in cash.
    void postDisbursement(const QString& said)
    {
        openers::FindCommand("mnuDetails")();
        // This window is driven after its command has returned, through its default instance and
        // not from a modal handler; hence the check that it is loaded before its controls are
        // touched.
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        ASSERT_TRUE(w.IsLoaded());
        // The six date pickers are three pairs of first and last day: i = 0, 2, 4 sets the pairs
        // 0/1, 2/3 and 4/5 to 1 and 31 December.
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
            w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 31));
        }
        dialogs.Expect(said);
        w.cmdPost->click();
        w.cmdCancel->click();
    }

    // REYES, ANA's salary deduction of her son's stay, two payrolls from the last of December.
    void prepareDeduction(const QString& said)
    {
        modals.On<frmPayrollDeductionVer1>([=, this](frmPayrollDeductionVer1& w) {
            support::Activate(&w);
            w.optPatientType[0]->click();
            w.StartDate->SetValue(QDate(2026, 12, 31));
            w.EndDate->SetValue(QDate(2027, 1, 15));
            // The two searches open while the grid entries below are typed, so their handlers have
            // to be in place first. Both take the first row listed.
            modals.On<frmSearchCompany>([](frmSearchCompany& f) {
                f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
                f.cmdSelect->click();
            });
            modals.On<frmSearchPatient>([](frmSearchPatient& f) {
                f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
                f.cmdSelect->click();
            });
            ui::FlexGrid& grid = *w.grdEntry;
            // CellRect is moved by the viewport's position because mouseClick counts from the
            // viewport's own corner: with the viewport at (1, 1), a cell centre at (51, 31) is
            // clicked at (50, 30).
            QTest::mouseClick(
                grid.viewport(), Qt::LeftButton, {},
                grid.CellRect(1, PayrollPreparation::colCode).translated(-grid.viewport()->pos()).center());
            // Every entry ends with Enter; the empty third one presses Enter alone and leaves the
            // editor's content as it is.
            for (const QString& typed : {QString("REYES"), QString("0000401"), QString(), QString("2")}) {
                if (!typed.isEmpty())
                    QTest::keyClicks(w.txtEntry, typed);
                QTest::keyClick(w.txtEntry, Qt::Key_Return);
            }
            dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
            dialogs.Expect(said).WithStyle(ui::vbInformation);
            support::Click(w.cmdOptions[0]);
            w.Unload();
        });
        openers::FindCommand("mnuSalaryDeduction")();
    }

    // The batch assessment of December's clinic rentals, confirmed.
    void assessRentals(const QString& asked, const QString& said, int style)
    {
        openers::FindCommand("mnuAssess2")();
        frmReportDate& w = frmReportDate::Default();
        ASSERT_TRUE(w.IsLoaded());
        w.dtpReportDate->SetValue(QDate(2026, 12, 31));
        // Question, outcome and style all change on the second run: it asks whether to go on, gets
        // Yes here, and still assesses nothing.
        dialogs.Expect(asked).Answer(ui::vbYes);
        dialogs.Expect(said).WithStyle(style);
        support::Click(w.cmdOptions[0]);
        w.Unload();
    }
};

TEST_F(MonthEnd, EachRunOfTheMonthRunTwiceThroughItsWindowPostsOnceAndSaysSoTheSecondTime)
{
    server_->SetClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    settings::SaveSetting("OvantaAR", "MAINTENANCE", "COMMISSIONPASSWORD", "PELUKI.NET");
    // Stay 0000499's X-ray is paid in full, so that December has a commission to give.
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
                   "VALUES ('0000499', 'OR990001', 'PY', 1, 4220, '2026-12-20 10:00:00', 'C')");
    // Counts the whole ledger with no earlier figure taken off, so the 2 expected below holds only
    // while the demo data has no interest line.
    const auto interestLines = [this] {
        return count("SELECT count(*) FROM Billing..tbTolvLedger WHERE RevenueID = 'IN'");
    };

    chargeInterest([](const QStringList&) { return QString("Data was successfully saved."); });
    const int charged = interestLines();
    EXPECT_EQ(charged, 2);
    chargeInterest([](const QStringList& stays) {
        return "No interest was charged. Interest for December 2026 was charged already on stays " + stays.join(", ") +
               ": it was not charged again.";
    });
    EXPECT_EQ(interestLines(), charged);

    runCommission();
    // The counter is kept beside the number of tagged lines: a second run that tagged nothing but
    // used up a commission number would still fail.
    const QString counter = scalar("SELECT LastCommissionNum FROM Billing..tbTolvLastCommissionNum").toString();
    const int tagged = count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE IsNull(CommissionNum, '') <> ''");
    EXPECT_GT(tagged, 0);
    runCommission("No transaction with commission is fully paid.");
    EXPECT_EQ(scalar("SELECT LastCommissionNum FROM Billing..tbTolvLastCommissionNum").toString(), counter);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE IsNull(CommissionNum, '') <> ''"), tagged);

    postDisbursement("Disbursement successfully posted!");
    const int documents = count("SELECT count(*) FROM Billing..tbbillPostedDisbHeader");
    const int disbursed = count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE IsNull(DisbDocNumber, '') <> ''");
    // Read between the two runs, as the refusal quotes the user and the time that the first
    // posting wrote.
    db::Recordset posted = data_->Execute("SELECT UserId, DatePosted FROM Billing..tbBillPostedDoctorsReport WHERE "
                                          "StartDate = '12/01/2026' AND EndDate = '12/31/2026'");
    ASSERT_FALSE(posted.Eof());
    postDisbursement("Transaction for 12/01/2026 to 12/31/2026 has already been posted by " +
                     posted.Fields("UserId").Text() + " last " + posted.Fields("DatePosted").Text() + ".");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbbillPostedDisbHeader"), documents);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE IsNull(DisbDocNumber, '') <> ''"), disbursed);

    const QString preparations = "SELECT count(*) FROM Billing..tbPayrollDeduct WHERE IDNum = '0000401'";
    const int prepared = count(preparations);
    prepareDeduction("Data has been successfully saved!");
    EXPECT_EQ(count(preparations), prepared + 1);
    prepareDeduction("There is already a preparation made for '0000401' 'REYES, PEDRO M' between '12/31/2026' and "
                     "'01/15/2027'");
    EXPECT_EQ(count(preparations), prepared + 1);

    const QString rents = "SELECT count(*) FROM Billing..tbCashAssessment WHERE RevenueID = '28'";
    const int rented = count(rents);
    assessRentals("Are you sure you want to batch assess Doctor Rentals?", "Assessment successfully executed... ",
                  ui::vbOKCancel | ui::vbInformation);
    EXPECT_EQ(count(rents), rented + 3);
    db::Recordset log = data_->Execute("SELECT UserId, AssessDate, ReportDate FROM Billing..tbBillRentalAssessLog");
    ASSERT_FALSE(log.Eof());
    assessRentals("An assessment has been posted by user: " + log.Fields("UserId").Text() + " last " +
                      lang::ToText(log.Fields("AssessDate").Value()) + " with report date " +
                      lang::ToText(log.Fields("ReportDate").Value()) + ". Do you still want to continue? ",
                  "Every doctor who rents a clinic was assessed for December 2026 already: nothing was assessed.",
                  ui::vbInformation);
    EXPECT_EQ(count(rents), rented + 3);
    // The second run was answered Yes, so a single log row shows that it recorded no further
    // assessment.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillRentalAssessLog"), 1);
}

} // namespace
