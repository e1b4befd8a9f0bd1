/*
 * Runs the commission window from its menu against a seeded hospital and checks what it shows,
 * sends, tags, records and prints. The shared fixture seeds the stays, captures each report as its
 * viewer opens and supplies helpers that open the window, unlock it and drive its timed steps to
 * the end. A run lists the centre's transactions, picks the fully paid stays, takes the next
 * number, tags the lines, writes a record and moves the counter before the report opens. Further
 * tests cover refused and failed runs, two workstations at once, reprints, the unpaid and exams
 * reports, and a run on the demo hospital.
 */
#include "DoctorsFixture.h"

#include "core/frmReportViewervbModal.h"
#include "doctors/frmCommission.h"
#include "platform/db/Error.h"
#include "platform/lang/Error.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "support/Painting.h"
#include "support/db/HospitalsOwnProcedure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using Commission = frmCommission;

// Stays of November: 2001 paid in full, 2002 owing its X-ray, 2003 with two X-rays paid and an
// ultrasound, 2004 owing less than half a centavo (fully paid once rounded). The run's counter stands at 41.
class CommissionRun : public DoctorsTest {
protected:
    // What one report held at the moment its viewer opened, copied out because the viewer and its
    // report need not outlive the handler.
    struct Viewed {
        QString caption;
        QVariantList parameters;
        int rows = 0;
        // True when the first and fifth steps are ticked, the sixth is not and Process is still
        // disabled: the report opens inside the last step, before the window returns to idle.
        bool ticksBeforeReport = false;
    };
    QList<Viewed> viewed_;
    // A QPointer turns null once the window is destroyed, so a handler that runs later can test it
    // instead of reading a dead window.
    QPointer<Commission> window_;

    void SetUp() override
    {
        DoctorsTest::SetUp();
        settings::SaveSetting("OvantaAR", "MAINTENANCE", "COMMISSIONPASSWORD", "PELUKI.NET");
        // With these amounts 2001 balances at 350 - 350 = 0 and 2003 at 350 + 350 + 1800 - 2500 =
        // 0. 2002 has no payment, and 2004 is left with 350.004 - 350 = 0.004. The FINGERS exam
        // has a zero fee, for the report of exams without commission.
        exec({"INSERT INTO Billing..tbTolvLastCommissionNum (LastCommissionNum) VALUES ('41')",
              "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description, ProfFeeA) VALUES ('XR', 'XR100', "
              "'CHEST PA', 100)",
              "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description, ProfFeeA) VALUES ('XR', 'XR109', "
              "'FINGERS', 0)",
              stay("2001"), stay("2002"), stay("2003"), stay("2004"),
              bill("2001", "D", "XR", "XR100", "350", "2026-11-03"), bill("2001", "C", "PY", "", "350", "2026-11-04"),
              bill("2002", "D", "XR", "XR100", "350", "2026-11-05"),
              bill("2003", "D", "XR", "XR100", "350", "2026-11-06"),
              bill("2003", "D", "XR", "XR100", "350", "2026-11-07"),
              bill("2003", "D", "US", "US100", "1800", "2026-11-07"), bill("2003", "C", "PY", "", "2500", "2026-11-08"),
              bill("2004", "D", "XR", "XR100", "350.004", "2026-11-09"),
              bill("2004", "C", "PY", "", "350", "2026-11-09"),
              // December is outside the proposed period.
              bill("2002", "D", "XR", "XR100", "350", "2026-12-01")});
        // Set for the whole fixture, so a test that expects no report can simply check that
        // viewed_ stayed empty.
        modals.On<frmReportViewervbModal>([this](frmReportViewervbModal& viewer) {
            Viewed seen{viewer.Caption(), {}, 0, false};
            for (report::ParameterField& p : viewer.Report->ParameterFields())
                seen.parameters << p.CurrentValue();
            // Headings and totals are lines of the body too, so just the detail lines are counted
            // as rows.
            for (const report::Line& line : viewer.Report->Fill().body)
                seen.rows += line.kind == report::LineKind::Detail ? 1 : 0;
            if (window_)
                seen.ticksBeforeReport = window_->chk1->isChecked() && window_->chk5->isChecked() &&
                                         !window_->chk6->isChecked() && !window_->cmdNext->isEnabled();
            // Writing the PDF exercises the real drawing of the report, which filling alone does
            // not. The size check catches a file that is missing or next to empty, and the folder
            // goes when the handler returns.
            QTemporaryDir out;
            report::WritePdf(*viewer.Report, out.filePath("report.pdf"));
            EXPECT_GT(QFileInfo(out.filePath("report.pdf")).size(), 1000);
            viewed_ << seen;
        });
    }

    // The id fills both places marked %1, so stay 2001 gets the hospital number 00002001.
    static QString stay(const char* id)
    {
        return QString("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) VALUES ('%1', '0000%1')").arg(id);
    }
    // Side D is a charge and C a payment. The amount goes into the statement without quotes, so it
    // must be a plain number, and the day must be year-month-day because a time is appended to it.
    static QString bill(const char* stay, const char* side, const char* revenue, const char* item, const char* amount,
                        const char* day)
    {
        return QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, DrCr, RevenueID, ItemID, Amount, "
                       "TransDate) VALUES ('%1', 'C%1', '%2', '%3', '%4', %5, '%6 10:00')")
            .arg(stay, side, revenue, item, amount, day);
    }

    // The handler has to be in place before the menu command runs, since the command itself brings
    // the window up. The action then works on the live window, and its assertions run before this
    // method returns.
    void open(std::function<void(Commission&)> act)
    {
        // The pointer is set before the action so that the report handler and the replaced
        // procedures can look at the window while a run is under way.
        modals.On<Commission>([this, act](Commission& w) {
            window_ = &w;
            act(w);
        });
        run("mnuCommission");
    }
    // Types in lower case against a password stored in capitals, so each test that unlocks also
    // relies on the comparison ignoring case.
    static void unlock(Commission& w)
    {
        w.txtPassword->setFocus();
        QTest::keyClicks(w.txtPassword, "peluki.net");
    }
    // Clicks Process and lets the step timer run until the run stops.
    static void process(Commission& w)
    {
        w.cmdNext->click();
        // The wait keeps the event loop turning, which the step timer needs to fire at all. A run
        // refused at the start never starts the timer, so the wait then ends at once; one that
        // hangs fails after ten seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.tmr1->isActive(); }, 10000));
    }
    // Idle means that another run could start straight away: no step ticked, no step label
    // underlined, and the button, centre and first date usable again. Finished and abandoned runs
    // alike must end here.
    static void expectIdle(Commission& w)
    {
        for (QCheckBox* check :
             {w.chk1.data(), w.chk2.data(), w.chk3.data(), w.chk4.data(), w.chk5.data(), w.chk6.data()})
            EXPECT_FALSE(check->isChecked());
        EXPECT_FALSE(w.lbl1->font().underline());
        EXPECT_TRUE(w.cmdNext->isEnabled());
        EXPECT_TRUE(w.Combo1->isEnabled());
        EXPECT_TRUE(w.DTPicker1->isEnabled());
    }
    // Gives one entry per tagged line, not per stay, so a stay with two tagged X-rays appears
    // twice. The ordering makes the list comparable whatever order the lines were tagged in.
    QStringList tagged()
    {
        QStringList stays;
        db::Recordset rs = connection_->Execute("SELECT IDNum, TransDate FROM Billing..tbBillDailyBill WHERE "
                                                "IsNull(CommissionNum, '') <> '' ORDER BY IDNum, TransDate");
        for (; !rs.Eof(); rs.MoveNext())
            stays << rs.Fields("IDNum").Text();
        return stays;
    }
    // Returned as text because the padding matters: the seeded 41 stays "41" until a run writes
    // "0000000042".
    QString counter() { return scalar("SELECT LastCommissionNum FROM Billing..tbTolvLastCommissionNum").toString(); }
    // November's X-ray run, processed up to its list of fully paid stays and held there while another clerk runs the
    // centre `centre` whole on a workstation of his own; then `beforeResuming` and the rest of the run.
    void xrayRunBesideAnother(int centre, const std::function<void()>& beforeResuming = {})
    {
        const std::shared_ptr<db::Connection> other = SecondWorkstation();
        open([=, this](Commission& first) {
            unlock(first);
            first.cmdNext->click();
            // An ASSERT inside a lambda leaves just the lambda, so on failure the rest of this
            // action is skipped while the calling test carries on to its own checks.
            ASSERT_TRUE(QTest::qWaitFor([&] { return first.chk3->isChecked(); }, 10000));
            // The second run turns the same event loop while it waits. Were this timer left
            // running, the first run would go on during that wait and the two would no longer
            // overlap at the chosen point.
            first.tmr1->stop();
            // The second window is built and shown inside this call so that it works over the
            // other connection and as the other clerk. It is modeless, so control comes back here
            // to drive it.
            AsWorkstation(other, {"00456", "CLERK, BEN", "", "", "", false}, [&] {
                Commission second;
                second.Show(ui::Modeless);
                unlock(second);
                second.Combo1->setCurrentIndex(centre);
                process(second);
                second.cmdExit->click();
            });
            // Messages meant for the first run are announced here, after the second run is over,
            // so that the second cannot use them up.
            if (beforeResuming)
                beforeResuming();
            first.tmr1->start();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !first.tmr1->isActive(); }, 10000));
            expectIdle(first);
            first.cmdExit->click();
        });
    }
    // Shared by two tests that differ just in the list procedures in place; it is a member so that
    // it can reach the fixture's helpers.
    void twoRunsAtOnceEachTagTheirOwnPaidStays();
};

// Checks the plain functions behind the run without a window or database, including the limits
// that the seeded hospital does not reach.
TEST(Commission, NumbersDatesAndTheFullyPaidRule)
{
    // Numbers are padded with zeros to ten digits. The next number is read from text with or
    // without that padding, and an empty counter counts as zero, giving 1.
    EXPECT_EQ(commission::NumberText(42), "0000000042");
    EXPECT_EQ(commission::NextNumber("41"), 42);
    EXPECT_EQ(commission::NextNumber("0000000041"), 42);
    EXPECT_EQ(commission::NextNumber(""), 1);
    // Past the old 16-bit limit, and refused rather than wrapped at the 32-bit one.
    EXPECT_EQ(commission::NumberText(commission::NextNumber("0000032767")), "0000032768");
    EXPECT_EQ(commission::NumberText(commission::NextNumber("2147483646")), "2147483647");
    EXPECT_THROW(commission::NextNumber("2147483647"), lang::Error);
    // Hours have two digits and the suffix is in small letters. Noon and midnight both show as 12,
    // so 00:15 becomes 12:15 am and not 00:15 am.
    EXPECT_EQ(commission::TimeText(QTime(9, 5)), "09:05 am");
    EXPECT_EQ(commission::TimeText(QTime(12, 30)), "12:30 pm");
    EXPECT_EQ(commission::TimeText(QTime(0, 15)), "12:15 am");
    // Raw amounts are ten-thousandths: 40 is 0.004 and rounds to 0.00, so the stay is paid, while
    // 50 is 0.005, rounds to 0.01 and is still owing. With no computed balance the amount is
    // ignored, so 5000000 counts as paid; a negative balance is paid as well.
    const struct {
        const char* name;
        bool computed;
        qint64 raw;
        bool paid;
    } cases[] = {{"no lines", false, 5000000, true},      {"zero", true, 0, true},
                 {"half a centavo less", true, 40, true}, {"half a centavo", true, 50, false},
                 {"a centavo", true, 100, false},         {"overpaid", true, -100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commission::FullyPaid(c.computed, lang::Currency::FromRaw(c.raw)), c.paid);
    }
}

TEST_F(CommissionRun, TheRunPageHidesThePasswordAndReadsItsRangeFromThenTo)
{
    open([](Commission& w) {
        QLabel* to = nullptr;
        // The label is found by its text because the window gives the test no member for it.
        for (QLabel* label : w.pic1->findChildren<QLabel*>())
            if (label->text() == "to")
                to = label;
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(w.txtPassword->echoMode(), QLineEdit::Password) << "the password is never shown";
        // Positions are relative to the parent, so these comparisons hold only while both dates
        // and the label sit in the same panel.
        EXPECT_LT(w.DTPicker1->geometry().right(), to->geometry().left());
        EXPECT_LT(to->geometry().right(), w.DTPicker2->geometry().left());
        w.cmdExit->click();
    });
}

TEST_F(CommissionRun, OnlyTheStoredPasswordOpensProcess)
{
    // Spaces around either the stored or the typed word are dropped and case is ignored, but the
    // whole word must match: a shortened one, or one without its dot, opens nothing. With none
    // stored, a word known to the window applies.
    const struct {
        const char* stored; // nullptr: none stored yet
        const char* typed;
        bool opens;
    } cases[] = {
        {"PELUKI.NET", "  peluki.net ", true}, {"PELUKI.NET", "PELUKI", false}, {"PELUKI.NET", "PELUKINET", false},
        {nullptr, "peluki.net", true},         {nullptr, "PELUKI", false},      {" rad.dept ", "RAD.DEPT", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none stored)") + " / " + c.typed);
        if (c.stored)
            settings::SaveSetting("OvantaAR", "MAINTENANCE", "COMMISSIONPASSWORD", c.stored);
        else
            settings::DeleteSetting("OvantaAR", "MAINTENANCE", "COMMISSIONPASSWORD");
        open([&](Commission& w) {
            EXPECT_FALSE(w.cmdNext->isEnabled());
            EXPECT_EQ(w.txtPassword->echoMode(), QLineEdit::Password);
            w.txtPassword->setFocus();
            // No Enter follows, so the window must compare as the text changes. On a match it
            // enables Process and hides both the box and its label.
            QTest::keyClicks(w.txtPassword, c.typed);
            EXPECT_EQ(w.cmdNext->isEnabled(), c.opens);
            EXPECT_EQ(w.txtPassword->isHidden(), c.opens);
            EXPECT_EQ(w.lbl69->isHidden(), c.opens);
            w.cmdExit->click();
        });
    }
    // With a blank password stored nothing opens it, not even an empty box.
    settings::SaveSetting("OvantaAR", "MAINTENANCE", "COMMISSIONPASSWORD", "");
    open([](Commission& w) {
        // The usual word is typed first, to show that it does not open a blank setting, and then
        // cleared to try the empty box.
        unlock(w);
        w.txtPassword->clear();
        EXPECT_FALSE(w.cmdNext->isEnabled());
        w.cmdExit->click();
    });
}

TEST_F(CommissionRun, ARunTagsTheFullyPaidStaysRecordsItMovesTheCounterAndPrints)
{
    // Left over from an earlier run: the run starts its work table afresh.
    exec({"INSERT INTO Billing..tbTolvReceivableMorvik (IDNum) VALUES ('2002')"});
    open([this](Commission& w) {
        // The window proposes the whole month before the fixture's current day: with 10 December
        // 2026 that is 1 to 30 November, which is why the seeded stays fall in November.
        EXPECT_EQ(w.DTPicker1->Value(), QDate(2026, 11, 1));
        EXPECT_EQ(w.DTPicker2->Value(), QDate(2026, 11, 30));
        EXPECT_EQ(w.Combo1->currentText(), "X-Ray (XR)");
        EXPECT_TRUE(w.pic2->isHidden());
        unlock(w);
        screenshot(w, "frmCommission");
        process(w);
        expectIdle(w);
        EXPECT_EQ(w.grid1->Rows(), 6); // the heading and the five November X-rays
        // The counter stood at 41, so the run takes 42. The same padded number must appear in the
        // tagging, the record and the counter update, as it is what links the three.
        EXPECT_EQ(sentLike("Tag_Transactions"), QStringList{"Billing..sp_Tolv_Tag_Transactions_To_Be_Given_Commission "
                                                            "'11/01/2026', '11/30/2026', '0000000042', 1"});
        EXPECT_EQ(sentLike("sp_Tolv_Insert_Commission"),
                  QStringList{"Billing..sp_Tolv_Insert_Commission '0000000042', '11/01/2026', '11/30/2026', "
                              "'12/10/2026', '09:00 am','XR'"});
        EXPECT_EQ(sentLike("sp_Tolv_Update_LastCommissionNum"),
                  QStringList{"Billing..sp_Tolv_Update_LastCommissionNum '0000000042'"});
        // 2003 is added once per grid row; 2002 owes its X-ray.
        EXPECT_EQ(sentLike("insert_to_tbtolvReceivableMorvik").size(), 4);
        // The ultrasound of 2003 is paid as well but stays untagged, since this run is for X-rays;
        // otherwise 2003 would be listed three times.
        EXPECT_EQ(tagged(), (QStringList{"2001", "2003", "2003", "2004"}));

        // A second run in the same opening reads the counter again.
        exec({stay("2005"), bill("2005", "D", "XR", "XR100", "350", "2026-11-20"),
              bill("2005", "C", "PY", "", "350", "2026-11-21")});
        // The stay added just above is the only X-ray stay left that is paid and untagged. The run
        // must therefore take 43 and print one row, not print the first four again.
        process(w);
        w.cmdExit->click();
    });
    ASSERT_EQ(viewed_.size(), 2);
    EXPECT_TRUE(viewed_[0].ticksBeforeReport);
    EXPECT_EQ(viewed_[0].caption, "Commission Report");
    EXPECT_EQ(viewed_[0].parameters, (QVariantList{QString(), "12/10/2026", "09:00 am", "11/01/2026 - 11/30/2026",
                                                   "X-RAY COMMISSION REPORT", "0000000042"}));
    EXPECT_EQ(viewed_[0].rows, 4);
    // The control number is the last of the six parameters, at index 5.
    EXPECT_EQ(viewed_[1].parameters.value(5), "0000000043");
    EXPECT_EQ(viewed_[1].rows, 1);
    EXPECT_EQ(tagged(), (QStringList{"2001", "2003", "2003", "2004", "2005"}));
    EXPECT_EQ(counter(), "0000000043");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvCommission WHERE RevenueID = 'XR'"), 2);
}

// A step that waits on the server holds the window until the answer comes: the busy bar it shows is laid
// out and painted before the wait, or nobody would ever see it.
TEST_F(CommissionRun, TheBusyBarIsOnScreenWhileAStepWaitsOnTheServer)
{
    const support::Painting painting;
    // Counts the paint events that reach the bar. It returns false so that each event still goes
    // on to the bar and the drawing itself is not disturbed.
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } paints;
    QStringList waits;
    // These are two points where a run calls the server, one for listing the transactions and one
    // for reading the counter.
    for (const QString name : {"sp_Tolv_Commission_Covered_By_Date_Range", "sp_tolv_search_lastcommissionnum"}) {
        // The procedure now in place is fetched before it is replaced, so that the wrapper can
        // look at the bar and then hand the call on. The run gets its normal answer.
        const localserver::ProcedureFn served = localserver::Registry::FindProcedure("Billing", name);
        replaceProcedure(
            name, [&, served, name](localserver::ProcedureContext& context, const localserver::Arguments& args) {
                const QProgressBar& bar = *window_->ani1;
                // Being visible is not enough: a widget can be shown and still be covered, clipped
                // or not yet drawn. The bar must also have an uncovered area and at least one
                // paint since the last wait.
                const bool onScreen = bar.isVisible() && !bar.visibleRegion().isEmpty() && paints.count > 0;
                waits << name + (onScreen ? ": painted" : ": not painted");
                // Starting again from zero makes the second wait prove a paint of its own rather
                // than pass on the first one's.
                paints.count = 0;
                return served(context, args);
            });
    }
    open([&](Commission& w) {
        w.ani1->installEventFilter(&paints);
        unlock(w);
        process(w);
        EXPECT_FALSE(w.ani1->isVisible()) << "the bar goes once the run is over";
        w.cmdExit->click();
    });
    EXPECT_EQ(waits, (QStringList{"sp_Tolv_Commission_Covered_By_Date_Range: painted",
                                  "sp_tolv_search_lastcommissionnum: painted"}));
}

TEST_F(CommissionRun, ARunThatCannotGoOnReturnsToIdleAndChangesNothing)
{
    // Cutting each payment to 100 leaves the stays owing: 2001 owes 250, 2003 owes 2400 and 2004
    // about 250. 2002 had no payment, so no stay is fully paid.
    exec({"UPDATE Billing..tbBillDailyBill SET Amount = 100 WHERE IDNum IN ('2001', '2003', '2004') AND DrCr = 'C'"});
    open([this](Commission& w) {
        unlock(w);
        // An end before the start is refused before the first step, so the timer never runs and
        // there is nothing to wait for.
        w.DTPicker2->SetValue(QDate(2026, 10, 31));
        dialogs.Expect("Ending date should be later than or equal to starting date.").WithTitle("Notification");
        w.cmdNext->click();
        EXPECT_FALSE(w.chk1->isChecked());
        EXPECT_FALSE(w.tmr1->isActive());

        w.DTPicker2->SetValue(QDate(2026, 11, 30));
        // Index 1 is the ultrasound. November has one, on stay 2003, so the listing finds a line
        // and the run stops later, at the check for fully paid stays.
        w.Combo1->setCurrentIndex(1);
        dialogs.Expect("No transaction with commission is fully paid.").WithTitle("Notification");
        process(w);
        expectIdle(w);

        // October has no bills, so this run stops earlier, at the listing, and gives a different
        // message.
        w.DTPicker1->SetValue(QDate(2026, 10, 1));
        w.DTPicker2->SetValue(QDate(2026, 10, 31));
        dialogs.Expect("No more transaction to be given commission within the specified date range.")
            .WithTitle("Notification");
        process(w);
        expectIdle(w);
        w.cmdExit->click();
    });
    // None of the three attempts may leave stays in the work table, tags on the bills or an opened
    // report.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvReceivableMorvik"), 0);
    EXPECT_TRUE(tagged().isEmpty());
    EXPECT_TRUE(viewed_.isEmpty());
}

TEST_F(CommissionRun, WithoutACounterOrOnAFailedRecordTheRunTagsNothing)
{
    exec({"DELETE FROM Billing..tbTolvLastCommissionNum"});
    open([this](Commission& w) {
        unlock(w);
        dialogs.Expect("The table tbTolvLastCommissionNum has no data.").WithTitle("Notification");
        process(w);
        expectIdle(w);
    });
    EXPECT_TRUE(tagged().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvCommission"), 0);

    exec({"INSERT INTO Billing..tbTolvLastCommissionNum (LastCommissionNum) VALUES ('41')"});
    // The failure is placed in the writing of the record, which comes after the tagging, so the
    // test can see whether tags already made are taken back.
    replaceProcedure("sp_Tolv_Insert_Commission",
                     [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                         throw db::Error("The commission table is locked.");
                     });
    open([this](Commission& w) {
        unlock(w);
        dialogs.Expect("The commission table is locked.").WithStyle(ui::vbCritical);
        process(w);
        expectIdle(w);
        w.cmdExit->click();
    });
    // The tagging was sent, yet the next check finds no tagged line: a failed record must undo the
    // tags, or those lines would carry a number that has no run behind it.
    EXPECT_EQ(sentLike("Tag_Transactions").size(), 1);
    EXPECT_TRUE(tagged().isEmpty());
    // Still without padding, so the counter was not rewritten and the next run can take 42.
    EXPECT_EQ(counter(), "41");
    EXPECT_TRUE(viewed_.isEmpty());
}

// Two clerks run November's commission at once, one the X-ray and one the ultrasound: the second runs whole while the
// first stands between listing its fully paid stays and tagging them. Each run keeps its own list of paid stays, so
// the first still tags every X-ray of its paid stays, under its own number. The same when the procedures that empty
// and fill the list are the hospital's own, which write no workstation and empty the whole list: the second run
// emptied the first's list and each run's stays were no workstation's, so that neither run tagged anything.
void CommissionRun::twoRunsAtOnceEachTagTheirOwnPaidStays()
{
    // The second clerk takes the ultrasound and finishes first, so that run gets 42. The first
    // reads the counter after resuming and gets 43, although it was started earlier.
    xrayRunBesideAnother(1);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE CommissionNum = '0000000042' AND "
                    "RevenueID = 'US' AND IDNum = '2003'"),
              1);
    // Stay 2003 appears three times here: its two X-rays from the first run and its ultrasound
    // from the second.
    EXPECT_EQ(tagged(), (QStringList{"2001", "2003", "2003", "2003", "2004"}));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE CommissionNum = '0000000043' AND "
                    "RevenueID = 'XR'"),
              4);
    // Reports are in the order they opened, so the second clerk's single ultrasound comes before
    // the first clerk's four X-rays.
    ASSERT_EQ(viewed_.size(), 2);
    EXPECT_EQ(viewed_[0].rows, 1);
    EXPECT_EQ(viewed_[1].rows, 4);
}

TEST_F(CommissionRun, TwoWorkstationsRunningAtOnceEachTagTheirOwnPaidStays)
{
    twoRunsAtOnceEachTagTheirOwnPaidStays();
}

TEST_F(CommissionRun, TwoRunsAtOnceWithTheHospitalsOwnListProceduresEachTagTheirOwnPaidStays)
{
    // Both objects are named locals so that they last through the shared run below. One concerns
    // the procedure that empties the list, the other the one that fills it.
    const support::HospitalsOwnProcedure emptied("sp_Tolv_Delete_tbTolvReceivableMorvik",
                                                 "Billing.tbTolvReceivableMorvik", true);
    const support::HospitalsOwnProcedure listed("sp_tolv_insert_to_tbtolvReceivableMorvik",
                                                "Billing.tbTolvReceivableMorvik", false);
    twoRunsAtOnceEachTagTheirOwnPaidStays();
}

// Two clerks run November's X-ray commission at once, in the same way. The first finds every line of its list tagged
// already and records no run of its own: one number, one record, one report.
TEST_F(CommissionRun, TheSameRunOnTwoWorkstationsAtOnceIsRecordedOnce)
{
    // Index 0 is the X-ray, the same centre as the first run, so both runs pick the same four
    // lines and the second clerk tags them while the first is held.
    xrayRunBesideAnother(0, [this] {
        dialogs
            .Expect("The x-ray transactions of 11/01/2026 to 11/30/2026 that this run selected were given commission "
                    "on another workstation since they were selected: none is left to tag. Nothing was saved: please "
                    "process the run again if commission is still due.")
            .WithTitle("Notification");
    });
    EXPECT_EQ(tagged(), (QStringList{"2001", "2003", "2003", "2004"}));
    // All four lines keep the second clerk's number. The first run must not tag them again under
    // 43, and the counter stays at 42.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDailyBill WHERE CommissionNum = '0000000042'"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvCommission"), 1);
    EXPECT_EQ(counter(), "0000000042");
    EXPECT_EQ(viewed_.size(), 1);
}

TEST_F(CommissionRun, APastRunIsFoundAndReprintedByItsControlNumber)
{
    // Sets up a finished run by hand: number 7 on the charge of stay 2001 and a matching record. A
    // reprint needs both, the record for the heading and the tagged line for the row.
    exec({"UPDATE Billing..tbBillDailyBill SET CommissionNum = '0000000007' WHERE IDNum = '2001' AND DrCr = 'D'",
          "INSERT INTO Billing..tbTolvCommission (CommissionNum, StartDate, EndingDate, RunDate, RunTime, RevenueID) "
          "VALUES ('0000000007', '2026-11-01', '2026-11-30', '2026-12-02 15:10', '03:10 pm', 'XR')"});
    open([this](Commission& w) {
        QTest::mouseClick(w.lbl1001, Qt::LeftButton);
        EXPECT_FALSE(w.pic2->isHidden());
        EXPECT_TRUE(w.pic1->isHidden());
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtControlNum)) << "the reprint view waits for its number";
        // The letter is dropped as it is typed, so the box keeps digits only.
        QTest::keyClicks(w.txtControlNum, "8x");
        EXPECT_EQ(w.txtControlNum->text(), "8");
        dialogs.Expect("Control No. does not exist.").WithTitle("Notification");
        // Enter in the box searches just as the button does. After a failed search the button
        // still says Find and the details stay blank, so nothing can be reprinted.
        QTest::keyClick(w.txtControlNum, Qt::Key_Return);
        EXPECT_EQ(w.cmdPrint->text(), "&Find");
        EXPECT_EQ(w.lblDateRange->text(), "");
        // Find clicked on a number that names no run takes the clerk back to the number.
        dialogs.Expect("Control No. does not exist.");
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtControlNum));

        w.txtControlNum->clear();
        QTest::keyClicks(w.txtControlNum, "0000000007");
        w.cmdPrint->click();
        // The date and time come from the stored run, 2 December at 15:10, and not from the
        // present day of the test.
        EXPECT_EQ(w.lblIssueDate->text(), "12/02/2026");
        EXPECT_EQ(w.lblIssueTime->text(), "03:10 pm");
        EXPECT_EQ(w.lblDateRange->text(), "11/01/2026 - 11/30/2026");
        EXPECT_EQ(w.lblDepartment->text(), "X-RAY");
        EXPECT_EQ(w.cmdPrint->text(), "&Reprint");
        // The number is locked once its run is found, so the details on show and the number to be
        // reprinted cannot drift apart.
        EXPECT_FALSE(w.txtControlNum->isEnabled());
        // The same button now prints: its caption tells which of the two actions a click performs.
        w.cmdPrint->click();
        screenshot(w, "frmCommissionReprint");
        // Leaving the view and coming back starts the reprint afresh.
        QTest::mouseClick(w.lbl1000, Qt::LeftButton);
        QTest::mouseClick(w.lbl1001, Qt::LeftButton);
        EXPECT_EQ(w.cmdPrint->text(), "&Find");
        EXPECT_EQ(w.lblDepartment->text(), "");
        QTest::keyClicks(w.txtControlNum, "0000000007");
        w.cmdPrint->click();
        EXPECT_EQ(w.cmdPrint->text(), "&Reprint");
        // Cancel works in two stages. The first click drops the run that was found and frees the
        // number; the second, with no run on show, goes back to the run page.
        w.cmdCancel->click();
        EXPECT_EQ(w.cmdPrint->text(), "&Find");
        EXPECT_EQ(w.lblIssueDate->text(), "");
        EXPECT_TRUE(w.txtControlNum->isEnabled());
        w.cmdCancel->click();
        EXPECT_FALSE(w.pic1->isHidden());
        w.cmdExit->click();
    });
    // The run was found twice but reprinted once, so finding alone must open no report.
    ASSERT_EQ(viewed_.size(), 1);
    EXPECT_EQ(viewed_[0].parameters, (QVariantList{QString(), "12/02/2026", "03:10 pm", "11/01/2026 - 11/30/2026",
                                                   "X-RAY COMMISSION REPORT", "0000000007"}));
    EXPECT_EQ(viewed_[0].rows, 1);
}

TEST_F(CommissionRun, TheUnpaidAndExamsReportsNeedNoPassword)
{
    open([](Commission& w) {
        // The window is never unlocked in this test: both reports are reached with Process still
        // disabled.
        w.cmdExams->click();
        QTest::mouseClick(w.lbl1002, Qt::LeftButton);
        // No check of the dates here.
        w.DTPicker3->SetValue(QDate(2026, 11, 30));
        w.DTPicker4->SetValue(QDate(2026, 11, 1));
        w.cmdLook->click();
        w.DTPicker3->SetValue(QDate(2026, 11, 1));
        w.DTPicker4->SetValue(QDate(2026, 11, 30));
        // Index 1 is the ultrasound in this second list of centres too, which the report title
        // confirms below.
        w.Combo2->setCurrentIndex(1);
        w.cmdLook->click();
        w.cmdExit2->click();
    });
    ASSERT_EQ(viewed_.size(), 3);
    EXPECT_EQ(viewed_[0].caption, "Exams Without Commission");
    EXPECT_EQ(viewed_[0].rows, 1);
    EXPECT_EQ(viewed_[1].caption, "Commission (Unpaid) Report");
    // The reversed period is printed just as entered and matches no line, hence the zero rows
    // below.
    EXPECT_EQ(viewed_[1].parameters, (QVariantList{QString(), "11/30/2026 - 11/01/2026",
                                                   "X-RAY COMMISSION (UNPAID) "
                                                   "REPORT",
                                                   "XR", "11/30/2026", "11/01/2026"}));
    EXPECT_EQ(viewed_[1].rows, 0);
    EXPECT_EQ(viewed_[2].parameters.value(2), "ULTRASOUND COMMISSION (UNPAID) REPORT");
    // The row is the ultrasound of stay 2003. The patient has paid, but no run has tagged the
    // line, so its commission still counts as unpaid.
    EXPECT_EQ(viewed_[2].rows, 1);
}

// The demo hospital: a run over last month ticks its six steps, tags, records and moves the counter.
class DemoCommission : public DemoDoctorsTest {
protected:
    // The password is stored here again because this fixture does not derive from the one above
    // and shares none of its setup.
    void SetUp() override
    {
        DemoDoctorsTest::SetUp();
        settings::SaveSetting("OvantaAR", "MAINTENANCE", "COMMISSIONPASSWORD", "PELUKI.NET");
    }
};

TEST_F(DemoCommission, ARunOnTheDemoHospital)
{
    QVariantList parameters;
    int rows = 0;
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& viewer) {
        for (report::ParameterField& p : viewer.Report->ParameterFields())
            parameters << p.CurrentValue();
        for (const report::Line& line : viewer.Report->Fill().body)
            rows += line.kind == report::LineKind::Detail ? 1 : 0;
    });
    modals.On<frmCommission>([](frmCommission& w) {
        w.txtPassword->setFocus();
        QTest::keyClicks(w.txtPassword, "PELUKI.NET");
        w.cmdNext->click();
        // Allows twice the wait used on the small seeded hospital.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.tmr1->isActive(); }, 20000));
        w.cmdExit->click();
    });
    openers::FindCommand("mnuCommission")();
    // The first run here takes number 1, unlike the seeded hospital, whose counter starts at 41.
    EXPECT_EQ(parameters.value(5), "0000000001");
    EXPECT_EQ(parameters.value(3), "11/01/2026 - 11/30/2026");
    EXPECT_GT(rows, 0);
    EXPECT_EQ(scalar("SELECT LastCommissionNum FROM Billing..tbTolvLastCommissionNum").toString(), "0000000001");
    // Tagged lines can sit in either of two billing tables, so both are counted, and their sum
    // must equal the rows printed. A line tagged but not printed, or printed but not tagged, would
    // break the match.
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE CommissionNum = '0000000001'").toInt() +
                  scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE CommissionNum = '0000000001'").toInt(),
              rows);
}

} // namespace
