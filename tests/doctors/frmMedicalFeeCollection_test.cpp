/*
 * Drives the medical fee window through its menu commands and checks what reaches the report
 * viewer, the dialogs and the database. SetUp registers a handler that runs whenever a report
 * viewer comes up and copies its file name, caption, group tree flag and parameters into the
 * fixture. open() registers a handler for the options window and then runs the command, so a
 * test's clicks and keys happen while that window is up, and the captured values are read after
 * open() returns. A dialog is expected before the click or key that raises it, because it is
 * answered inside that same call.
 */
#include "DoctorsFixture.h"

#include "core/frmReportViewervbModal.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "platform/components/Billing.h"
#include "platform/components/FileSystemObject.h"
#include "platform/components/frmCodeList.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using FeeWindow = frmMedicalFeeCollection;

// The captured fields describe the last viewer shown and keep their initial values until one
// appears, so an empty file_ means that no report was opened.
class DoctorsReports : public DoctorsTest {
protected:
    QString file_, caption_;
    // Held in the order of the report's own parameter fields, so tests may index it: in the
    // collection report, position 9 is the control number.
    QVariantList parameters_;
    bool groupTree_ = false;

    void SetUp() override
    {
        // The base set-up comes first because the billing component below is handed connection_,
        // which this class inherits.
        DoctorsTest::SetUp();
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        // This section head is what the collection report prints as certifier: its name and title
        // come back as parameters 5 and 6 in the numbering test.
        exec({"INSERT INTO Billing..tbTolvHeadInfo (CollectionHead, Title) VALUES ('REYES, LINA', 'CHIEF')"});
        modals.On<frmReportViewervbModal>([this](frmReportViewervbModal& viewer) {
            caption_ = viewer.Caption();
            groupTree_ = viewer.ShowGroupTree;
            report::Report& r = *viewer.Report;
            // The folder is dropped, so the expected values hold wherever the report files are
            // installed.
            file_ = QFileInfo(components::FileSystemObject::LocalPath(r.FilePath())).fileName();
            // One test can show several viewers; without the clear, each report's values would be
            // appended to those of the one before.
            parameters_.clear();
            for (report::ParameterField& p : r.ParameterFields())
                parameters_ << p.CurrentValue();
            // The result is not kept: the call makes the chosen file run with the values it was
            // given, beyond having its parameters read.
            r.Fill();
        });
    }
    // Opens a command's window and lets the user act on it while it is up.
    void open(const char* command, std::function<void(FeeWindow&)> act)
    {
        // The handler has to be registered before run(), since the window comes up during that
        // call.
        modals.On<FeeWindow>([act](FeeWindow& w) { act(w); });
        run(command);
    }
};

TEST_F(DoctorsReports, EachTypePrintsItsFileWithItsValues)
{
    // One row for each menu command. The dates are the period the window offers untouched, and the
    // empty strings are options left blank. The two DoctorsPayment.rpt rows share a file and are
    // told apart by their fourth parameter, "2" for outstanding charges and "1" for payments.
    const struct {
        const char* command;
        // Ticking the balances box goes with the _WBalances file; the detailed report shows the
        // same box but is printed with it left alone.
        bool withBalances;
        const char* file;
        QVariantList parameters;
        const char* caption;
        bool groupTree; // the doctors' charges are listed by group
    } cases[] = {
        {"mnuDoctorsCharges",
         true,
         "DoctorsReport_WBalances.rpt",
         {"", "12/10/2026", "12/10/2026", "DEMO GENERAL HOSPITAL", "1 Main St."},
         "Doctors Report",
         true},
        {"mnuOCDetailed",
         false,
         "DoctorsReportDetailed.rpt",
         {"", "12/10/2026", "12/10/2026", "DEMO GENERAL HOSPITAL", "1 Main St.", ""},
         "DOCTOR CHARGES DETAILED",
         true},
        {"mnuOutstandingDoctorCharges",
         false,
         "DoctorsPayment.rpt",
         {"", "12/10/2026", "12/10/2026", "2", "", ""},
         "Outstanding Doctor Charges",
         false},
        {"mnuPaymentstoDoctor",
         false,
         "DoctorsPayment.rpt",
         {"", "12/10/2026", "12/10/2026", "1", "", ""},
         "Doctors Payment Report",
         false},
        {"mnuPFPatientLedger(1)",
         false,
         "PFARReport.rpt",
         {"12/10/2026", "12/10/2026", "", "", "DEMO GENERAL HOSPITAL", "1 Main St."},
         "PF AR Report",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        open(c.command, [&](FeeWindow& w) {
            EXPECT_EQ(w.lblTitle->text(), c.caption) << "the title names the report";
            // The expected visibility is derived from the file name: DoctorsReport_WBalances.rpt
            // and DoctorsReportDetailed.rpt give true, DoctorsPayment.rpt and PFARReport.rpt give
            // false.
            EXPECT_EQ(w.chkWBalances->isVisible(), QString(c.file).startsWith("DoctorsReport"));
            // The trailing spaces belong to the caption and are compared too.
            EXPECT_EQ(w.cmdOK->text(), "&OK    ");
            if (c.withBalances)
                w.chkWBalances->click();
            w.chkAll->click();
            // Answering No to the export question sends the report on to the viewer, where the
            // SetUp handler captures it.
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            w.cmdOK->click();
            // OK has unloaded the window by the time click() returns, although w can still be
            // asked about its state here.
            EXPECT_FALSE(w.IsLoaded());
        });
        // The captions differ from row to row, so values left over from the previous command could
        // not pass for this one's.
        EXPECT_EQ(file_, c.file);
        EXPECT_EQ(parameters_, c.parameters);
        EXPECT_EQ(caption_, c.caption);
        EXPECT_EQ(groupTree_, c.groupTree);
    }
}

TEST_F(DoctorsReports, APeriodEndingTomorrowIsRefusedTheWindowStaysAndCancelClosesIt)
{
    open("mnuDoctorsCharges", [&](FeeWindow& w) {
        // The period offered ends on 12/10/2026, as the table of the test above shows, so this
        // moves the end exactly one day past it and leaves the start alone.
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 11));
        dialogs.Expect("Invalid Report Period...").WithStyle(ui::vbOKOnly);
        w.cmdOK->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdCancel->click();
        EXPECT_FALSE(w.IsLoaded()) << "Cancel closes the window";
    });
    // The count covers the whole test, so neither the refused OK nor Cancel opened a report.
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 0);
}

// The report options read as lines: each caption before its boxes, left to right, none over another.
TEST_F(DoctorsReports, EachOptionReadsCaptionThenBoxesOnItsLine)
{
    open("mnuDoctorsCharges", [&](FeeWindow& w) {
        support::Activate(&w);
        // Maps a control into window coordinates, so that controls sitting in different frames can
        // be compared.
        const auto place = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint()), c->size()); };
        // Finds a label by its exact text, leading and trailing spaces included, and gives null
        // when no label carries it.
        const auto caption = [&w](const char* text) {
            for (QLabel* l : w.findChildren<QLabel*>())
                if (l->text() == QLatin1String(text))
                    return static_cast<QWidget*>(l);
            return static_cast<QWidget*>(nullptr);
        };
        // Each row lists its controls in the expected order from left to right. The build buttons
        // are not indexed in that order: cmdBuild[1] serves the doctor and cmdBuild[0] the
        // certifier.
        const std::vector<std::vector<QWidget*>> lines = {
            {caption("Doctors' Code "), w.txtDoctor[0], w.cmdBuild[1], w.txtDoctor[1]},
            {caption("Report Period "), w.dtpPeriod[0], caption(" To"), w.dtpPeriod[1]},
            {caption("Account No. "), w.txtAccount[0], w.cmdFind, w.txtAccount[1]},
            {caption("Certified by "), w.txtCollector[0], w.cmdBuild[0], w.txtCollector[1]}};
        // Starting at -1 lets the first caption sit at the very top, at 0.
        int above = -1;
        for (const auto& line : lines) {
            const QRect first = place(line[0]);
            SCOPED_TRACE(static_cast<QLabel*>(line[0])->text().toStdString());
            EXPECT_GT(first.top(), above) << "each line below the one before";
            for (size_t i = 1; i < line.size(); ++i) {
                // This has to be an ASSERT because place() dereferences its argument; in these
                // rows the " To" caption is the one looked up past the first position.
                ASSERT_NE(line[i], nullptr);
                // QRect::right() is the last pixel inside the rectangle, so controls that touch
                // still pass: one at 10 with width 20 ends at 29, and its neighbour may start at
                // 30.
                EXPECT_LT(place(line[i - 1]).right(), place(line[i]).left()) << i;
                // Boxes may be taller than their caption, so tops are not compared; the caption's
                // middle has to fall within the box. A caption from 40 to 55 has its middle at 47,
                // which a box from 36 to 60 contains.
                EXPECT_TRUE(place(line[i]).top() <= first.center().y() && first.center().y() <= place(line[i]).bottom())
                    << i;
            }
            above = first.bottom();
        }
        w.cmdCancel->click();
    });
}

TEST_F(DoctorsReports, TheDoctorPickListOpensOnTheFirstKeyExceptForPFAR)
{
    // Cancelling the list leaves the box as the key press left it, which is what the first checks
    // look at.
    modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
    open("mnuDoctorsCharges", [&](FeeWindow& w) {
        QTest::keyClick(w.txtDoctor[0], Qt::Key_1);
        EXPECT_EQ(modals.Shown<components::frmCodeList>(), 1);
        EXPECT_EQ(w.txtDoctor[0]->text(), "") << "the key went into the search, not the box";
        EXPECT_EQ(w.txtDoctor[1]->text(), "");
        // A pick leaves the picked code alone in the box, without the key that opened the list.
        modals.On<components::frmCodeList>(
            [](components::frmCodeList& list) { QTest::keyClick(list.lvwList, Qt::Key_Return); });
        // The handler registered just above has replaced the cancelling one, so this key opens the
        // list and Return takes its current row. A "D" left in front of 1001 would show the key
        // had reached the box as well.
        QTest::keyClick(w.txtDoctor[0], Qt::Key_D);
        EXPECT_EQ(w.txtDoctor[0]->text(), "1001");
        EXPECT_EQ(w.txtDoctor[1]->text(), "DR. ALCANTARA, RAMON");
        w.cmdCancel->click();
    });
    // Cancelling again, so that a list opened by mistake would close without changing the box and
    // show up in the count below.
    modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
    open("mnuPFPatientLedger(1)", [&](FeeWindow& w) {
        QTest::keyClick(w.txtDoctor[0], Qt::Key_1);
        EXPECT_EQ(w.txtDoctor[0]->text(), "1");
        // The count runs over the whole test: the two lists opened from the doctors' charges, and
        // none added by the PF AR window.
        EXPECT_EQ(modals.Shown<components::frmCodeList>(), 2);
        w.cmdCancel->click();
    });
}

// A clerk fills each box and moves on with Enter (Tab on the check boxes and the flat OK and
// Cancel buttons, where Enter would press them); the round ends back at the first control.
TEST_F(DoctorsReports, TabAndEnterFollowEachTypesFocusOrder)
{
    // Object names in focus order, shared by the three doctors' reports; each row of the table
    // appends its own check boxes.
    const QStringList doctors{"txtDoctor0", "cmdBuild1",     "dtpPeriod0", "dtpPeriod1", "txtAccount0",
                              "cmdFind",    "txtCollector0", "cmdBuild0",  "cmdOK",      "cmdCancel"};
    const struct {
        const char* command;
        QStringList order;
    } cases[] = {
        {"mnuDoctorsCharges", doctors + QStringList{"chkWBalances", "chkAll"}},
        {"mnuOCDetailed", doctors + QStringList{"chkWBalances", "chkAll"}},
        {"mnuPaymentstoDoctor", doctors + QStringList{"chkAll"}},
        {"mnuMedicalFeeCollectionReport",
         {"txtControlNo", "dtpPeriod0", "dtpPeriod1", "txtUser0", "cmdUser", "txtCollector0", "cmdBuild0", "cmdOK",
          "cmdCancel", "txtDocCategoryID", "cmdCategory", "chkAll"}},
    };
    // The certifier code typed below has to exist, or its box would be cleared and hold the focus,
    // ending the round there.
    exec({"INSERT INTO Build_File..tbCoSectionHead (Code, Name, Title, Status) VALUES ('SH9', 'REYES, LINA', "
          "'CHIEF', 'Y')"});
    // Text for the boxes that need it. A name missing here yields an empty string and types
    // nothing, which also keeps the doctor box from opening its pick list.
    const QMap<QString, QString> typed{{"txtAccount0", "12"}, {"txtCollector0", "SH9"}, {"txtUser0", "ALL"}};
    // The picker's name for the date box inside it.
    auto focused = [] {
        // Qt gives its inner editors names starting with qt_, so the climb passes these and
        // unnamed widgets up to the nearest named parent. Without a focused widget the result is
        // an empty name.
        QWidget* w = QApplication::focusWidget();
        while (w && (w->objectName().isEmpty() || w->objectName().startsWith("qt_")))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        open(c.command, [&](FeeWindow& w) {
            // Qt reports a focus widget only for the active window, so the walk cannot start
            // before this.
            QApplication::setActiveWindow(&w);
            ASSERT_EQ(QApplication::activeWindow(), &w);
            QStringList visited;
            // Takes one step more than there are controls, to see the round close: 12 names in the
            // doctors' charges give 13 visits, the last equal to the first.
            for (int step = 0; step <= c.order.size(); ++step) {
                const QString name = focused();
                visited << name;
                QWidget* at = QApplication::focusWidget();
                // A lost focus ends the walk with an empty name in visited, so the comparison
                // below fails and prints the path taken so far.
                if (!at)
                    break;
                QTest::keyClicks(at, typed.value(name));
                // Only OK and Cancel are flat: on the "..." buttons Enter moves on as in a box.
                const bool flat = name == "cmdOK" || name == "cmdCancel";
                if (auto* button = qobject_cast<QPushButton*>(at))
                    EXPECT_EQ(button->isFlat(), flat) << name.toStdString();
                const bool enterMoves = !qobject_cast<QCheckBox*>(at) && !flat;
                QTest::keyClick(at, enterMoves ? Qt::Key_Return : Qt::Key_Tab);
            }
            EXPECT_EQ(visited, c.order + QStringList{c.order.first()});
            w.cmdCancel->click();
        });
    }
    // Tab passed over OK in each round without pressing it, so no report came up.
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 0);
}

TEST_F(DoctorsReports, ANewCollectionReportIsNumberedAndADuplicateRefused)
{
    // A fee within the period is needed here: without one, OK gives no control number, as the next
    // test shows.
    exec({line("2026-12-10", "1001", "26000108", "LIM, ROSA", "I", "CD", "500", "0")});
    // Fills in the same report each time it is called, so the first call is saved and the second
    // collides with it. User and category are typed in lower case and come back as ALL and SURG.
    auto newReport = [&](FeeWindow& w) {
        EXPECT_EQ(w.txtControlNo->text(), "NEW");
        EXPECT_TRUE(w.txtControlNo->isReadOnly());
        EXPECT_TRUE(w.fraCategory->isVisible());
        w.txtUser[0]->setFocus();
        QTest::keyClicks(w.txtUser[0], "all");
        QTest::keyClicks(w.txtDocCategoryID, "surg");
        w.cmdOK->click();
    };
    open("mnuMedicalFeeCollectionReport", [&](FeeWindow& w) {
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        newReport(w);
    });
    EXPECT_EQ(file_, "MedicalFeeCollection.rpt");
    EXPECT_EQ(caption_, "Medical Fee Collection Report");
    // The "1" is the control number that took the place of NEW, the first one in an empty table.
    EXPECT_EQ(parameters_, (QVariantList{"12/10/2026", "12/10/2026", "1 Main St.", "", "", "REYES, LINA", "CHIEF",
                                         "ALL", "ALL USERS", "1", "SURG"}));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvMedicalFeeCollection WHERE ControlNo = 1 AND UserId = 'ALL' "
                    "AND DocCategory = 'SURG'"),
              1);

    // Same user, period and category as the saved run, so the refusal names that run's control
    // number, 1.
    open("mnuMedicalFeeCollectionReport", [&](FeeWindow& w) {
        dialogs
            .Expect("Report Range and Category entered was already reported by User: ALL with Control #: 1\n"
                    "Please Choose another report date range or Category.")
            .WithStyle(ui::vbCritical);
        newReport(w);
        EXPECT_TRUE(w.isVisible());
        w.cmdCancel->click();
    });
    // The refused attempt added no second row.
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvMedicalFeeCollection"), 1);
}

TEST_F(DoctorsReports, ANewCollectionReportOfAPeriodWithoutFeesTakesNoNumber)
{
    // No fee line is inserted first, which is the one condition that sets this case apart from a
    // report that gets its number.
    open("mnuMedicalFeeCollectionReport", [&](FeeWindow& w) {
        dialogs.Expect("No medical fee was collected in the report period; no control number was given.")
            .WithStyle(ui::vbInformation);
        w.txtUser[0]->setFocus();
        QTest::keyClicks(w.txtUser[0], "all");
        w.cmdOK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtControlNo->text(), "NEW");
        w.cmdCancel->click();
    });
    // The save procedure was not even sent, so no number was used up for the empty period.
    EXPECT_TRUE(sentLike("spTolv_Save_MedicalFeeCollection").isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvMedicalFeeCollection"), 0);
    EXPECT_TRUE(file_.isEmpty());
}

// A code that names no company or no section head is cleared and the cursor stays to take another.
TEST_F(DoctorsReports, AnUnknownAccountOrCertifierIsClearedAndKeepsTheCursor)
{
    // A pick list that comes up is cancelled, so an unknown code cannot be replaced by a picked
    // one.
    modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
    open("mnuDoctorsCharges", [&](FeeWindow& w) {
        support::Activate(&w);
        support::Focus(w.txtAccount[0]);
        QTest::keyClicks(w.txtAccount[0], "zz");
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        // The code is checked as the focus leaves the box, so the message comes up during this key
        // press.
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.txtAccount[0]);
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_EQ(w.txtAccount[1]->text(), "");
        QTest::keyClicks(w.txtAccount[0], "12"); // an account number is taken as typed
        // Moving on runs the account check again, and no dialog is expected this time because 12
        // is accepted.
        support::Focus(w.txtCollector[0]);
        QTest::keyClicks(w.txtCollector[0], "xx");
        // Unlike the account box, the certifier box is cleared with no message expected.
        support::Press(w.txtCollector[0], Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), w.txtCollector[0]);
        EXPECT_EQ(w.txtCollector[0]->text(), "");
        w.cmdCancel->click();
    });
}

TEST_F(DoctorsReports, TheCollectionAsksForAUserCodeBeforeLeavingItsBox)
{
    open("mnuMedicalFeeCollectionReport", [&](FeeWindow& w) {
        support::Activate(&w);
        support::Focus(w.txtUser[0]);
        // Leaving the box empty raises this message and puts the focus back; once "all" is typed,
        // the same Tab goes through.
        dialogs.Expect("Please enter User Code to search.");
        support::Press(w.txtUser[0], Qt::Key_Tab);
        EXPECT_TRUE(w.txtUser[0]->hasFocus());
        QTest::keyClicks(w.txtUser[0], "all");
        support::Press(w.txtUser[0], Qt::Key_Tab);
        EXPECT_FALSE(w.txtUser[0]->hasFocus());
        w.cmdCancel->click();
    });
}

TEST_F(DoctorsReports, AReprintLoadsItsNumberAndSavesNoNewOne)
{
    // The stored run lies in November, so its dates cannot be mistaken for the period the window
    // offers by itself.
    exec({"INSERT INTO Billing..tbTolvMedicalFeeCollection (ControlNo, UserId, StartDate, EndDate, DocCategory) "
          "VALUES (7, 'ALL', '2026-11-01', '2026-11-30', 'SURG')",
          "INSERT INTO Build_File..tbCoDocCategory (CategoryID, Category) VALUES ('SURG', 'SURGEONS')"});
    open("mnuMedicalFeeCollectionReportReprint", [&](FeeWindow& w) {
        EXPECT_FALSE(w.txtControlNo->isReadOnly());
        QTest::keyClicks(w.txtControlNo, "8");
        dialogs.Expect("Control Number not found!");
        // Moving the focus away is what starts the lookup of 8; as no such run exists, the focus
        // returns to the number box.
        w.txtUser[0]->setFocus();
        EXPECT_TRUE(w.txtControlNo->hasFocus());
        // Without this the 7 would join whatever text the failed lookup left in the box.
        w.txtControlNo->clear();
        QTest::keyClicks(w.txtControlNo, "7");
        QTest::keyClick(w.txtControlNo, Qt::Key_Return);
        EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 11, 1));
        // A loaded run is printed as it was stored, so its period and user can no longer be
        // changed.
        EXPECT_FALSE(w.dtpPeriod[1]->isEnabled());
        EXPECT_TRUE(w.txtUser[0]->isReadOnly());
        EXPECT_EQ(w.txtDocCategory->text(), "SURGEONS");
        // The loaded number is not loaded again as Tab passes it: Tab goes on round the window to the certifier.
        EXPECT_TRUE(w.cmdOK->hasFocus());
        QWidget* at = w.cmdOK.data();
        // Twelve is the number of stops in the collection window's round, so the loop ends even if
        // the certifier is never reached. From OK the way leads past Cancel, the category, chkAll
        // and the number box, which is where a second lookup would happen.
        for (int tab = 0; tab < 12 && at != w.txtCollector[0]; ++tab) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
        }
        EXPECT_EQ(at, static_cast<QWidget*>(w.txtCollector[0]));
        EXPECT_EQ(sentLike("ControlNo = '7'").size(), 1);
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        w.cmdOK->click();
    });
    // A reprint skips the search for an earlier run, which would otherwise find the very run being
    // printed.
    EXPECT_TRUE(sentLike("spTolv_Search_MedicalFeeCollection").isEmpty());
    // The save procedure is still sent, but with the loaded number 7 and the stored dates, and the
    // row count below stays at 1.
    EXPECT_EQ(sentLike("spTolv_Save_MedicalFeeCollection"),
              QStringList{"Billing..spTolv_Save_MedicalFeeCollection '7','ALL','11/01/2026','11/30/2026', 'SURG'"});
    EXPECT_EQ(parameters_.value(9), "7");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvMedicalFeeCollection"), 1);
}

} // namespace
