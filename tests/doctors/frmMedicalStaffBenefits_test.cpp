/*
 * Drives the staff benefits window in its three uses, the benefits list, a new commission run and
 * its reprint, and checks the numbers, messages and SQL each produces. As a report viewer comes
 * up, the handler from SetUp records its caption, parameters and number of detail rows. open()
 * registers the test's actions and then runs the menu command, so those actions take place while
 * the window is up and the results are read afterwards. The commission tests also compare what was
 * sent to the server, since a reprint must show a stored run without generating it again.
 */
#include "DoctorsFixture.h"

#include "core/frmReportViewervbModal.h"
#include "doctors/frmMedicalStaffBenefits.h"
#include "platform/components/Billing.h"
#include "platform/components/frmCodeList.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Hourglass.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Benefits = frmMedicalStaffBenefits;

class StaffBenefits : public DoctorsTest {
protected:
    QString caption_;
    QVariantList parameters_;
    // Counts detail lines alone, so headings and totals do not affect the expected numbers.
    int rows_ = 0;

    void SetUp() override
    {
        DoctorsTest::SetUp();
        ModTOLV::ClientCode = "DEMO";
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        // Two charges of one revenue centre in two different tables, dated 3 and 4 December. A
        // report that reads both tables has 2 detail rows; 1 would mean that a table was left out.
        exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('XR', 'RADIOLOGY')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
              "DrCr) VALUES ('100', 'C1', 'XR', 'CHEST', 1, 800, '2026-12-03 09:00', 'D')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
              "DrCr) VALUES ('T1', 'C2', 'XR', 'SKULL', 1, 650, '2026-12-04 09:00', 'D')"});
        modals.On<frmReportViewervbModal>([this](frmReportViewervbModal& viewer) {
            caption_ = viewer.Caption();
            parameters_.clear();
            for (report::ParameterField& p : viewer.Report->ParameterFields())
                parameters_ << p.CurrentValue();
            // Reset for each viewer, because the commission test shows two in a row and would
            // otherwise add their rows together.
            rows_ = 0;
            for (const report::Line& line : viewer.Report->Fill().body)
                rows_ += line.kind == report::LineKind::Detail ? 1 : 0;
        });
    }
    void open(const char* command, std::function<void(Benefits&)> act)
    {
        // Registered before run(), during which the window comes up; a later call replaces the
        // actions of an earlier one.
        modals.On<Benefits>([act](Benefits& w) { act(w); });
        run(command);
    }
    // Moves the start back to 1 December so both seeded charges fall within the period, whose end
    // stays as offered. Enter then leaves the revenue box, which looks up the name.
    static void typeRevenue(Benefits& w)
    {
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        w.txtRevenueID->setFocus();
        QTest::keyClicks(w.txtRevenueID, "XR");
        QTest::keyClick(w.txtRevenueID, Qt::Key_Return);
    }
};

TEST_F(StaffBenefits, TheListOfBenefitsOfARevenueCentre)
{
    open("mnuMedicalStaffBenefits", [](Benefits& w) {
        // The plain list has no run number and no item filter, so both boxes are hidden.
        EXPECT_FALSE(w.txtControlNo->isVisible());
        EXPECT_FALSE(w.txtItemID->isVisible());
        typeRevenue(w);
        EXPECT_EQ(w.txtRevenueName->text(), "RADIOLOGY");
        w.cmdOK->click();
    });
    EXPECT_EQ(caption_, "List of Medical Staff Benefits");
    EXPECT_EQ(parameters_, (QVariantList{"12/01/2026", "12/10/2026", "XR", "1 Main St."}));
    // One row from each of the two seeded tables.
    EXPECT_EQ(rows_, 2);
}

TEST_F(StaffBenefits, ANewCommissionRunTakesTheNextNumberAndReprintsByIt)
{
    // The counter holds the last number used, so the window should offer 123 + 1, padded to eight
    // digits as 00000124.
    exec({"INSERT INTO Billing..tbTolvCommissionNumber (LastCommissionNum) VALUES (123)"});
    open("mnuDoctorCommissionOthers", [](Benefits& w) {
        EXPECT_EQ(w.txtControlNo->text(), "00000124");
        EXPECT_TRUE(w.txtControlNo->isReadOnly());
        // The names are looked up, never typed.
        EXPECT_TRUE(w.txtRevenueName->isReadOnly());
        EXPECT_TRUE(w.txtItemName->isReadOnly());
        typeRevenue(w);
        w.cmdOK->click();
    });
    // The last argument is the item, left blank here, so the run covers the revenue centre's
    // charges whatever their item.
    EXPECT_EQ(sentLike("spTolv_GenerateDoctorsCommisionPaid"),
              QStringList{"Billing..spTolv_GenerateDoctorsCommisionPaid "
                          "'12/01/2026','12/10/2026','00000124','XR',''"});
    EXPECT_EQ(caption_, "Doctors Commission");
    // Compares the first seven parameters. The eighth, at position 7, is the run's date, which is
    // not known beforehand.
    EXPECT_EQ(parameters_.mid(0, 7), (QVariantList{"XR", "00000124", "DEMO GENERAL HOSPITAL", "1 Main St.",
                                                   "CLERK, ANA", "12/01/2026", "12/10/2026"}));
    EXPECT_EQ(rows_, 2);
    // The counter has moved to the number just used, so a later run would be offered 125.
    EXPECT_EQ(count("SELECT LastCommissionNum FROM Billing..tbTolvCommissionNumber"), 124);
    // Kept to show that the reprint carries the date of the original run.
    const QVariant runDate = parameters_.value(7);

    open("mnuDoctorCommissionReprint", [this](Benefits& w) {
        EXPECT_FALSE(w.txtControlNo->isReadOnly());
        w.txtControlNo->setFocus();
        QTest::keyClicks(w.txtControlNo, "12A");
        // A letter makes the number invalid in form, which is a different message from a
        // well-formed number that has no run.
        dialogs.Expect("Invalid Control Number.").WithStyle(ui::vbCritical);
        QTest::keyClick(w.txtControlNo, Qt::Key_Return);
        EXPECT_TRUE(w.txtControlNo->hasFocus());
        // The invalid text stays in the box, so it has to be cleared before the next number is
        // typed.
        w.txtControlNo->clear();
        QTest::keyClicks(w.txtControlNo, "125");
        // 125 is well formed, but the last run was 124. This refusal empties the box itself, so
        // the next number is typed without a clear.
        dialogs.Expect("Control Number does not exists!").WithStyle(ui::vbCritical);
        QTest::keyClick(w.txtControlNo, Qt::Key_Return);
        EXPECT_EQ(w.txtControlNo->text(), "");
        QTest::keyClicks(w.txtControlNo, "00000124");
        QTest::keyClick(w.txtControlNo, Qt::Key_Return);
        // The revenue centre and start date come from the stored run; nothing but the number was
        // entered in this window.
        EXPECT_EQ(w.txtRevenueID->text(), "XR");
        EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 12, 1));
        EXPECT_TRUE(w.txtItemID->isReadOnly());
        w.cmdOK->click();
    });
    // The single call is the one sent by the new run; the reprint added none.
    EXPECT_EQ(sentLike("spTolv_GenerateDoctorsCommisionPaid").size(), 1);
    EXPECT_EQ(parameters_.value(1), "00000124");
    EXPECT_EQ(parameters_.value(7), runDate);
}

TEST_F(StaffBenefits, WithoutACounterTheFirstNumberIsOfferedEditableAndARefusedRunGeneratesNothing)
{
    open("mnuDoctorCommissionOthers", [this](Benefits& w) {
        // No counter row is inserted in this test, so numbering starts at 1 and the clerk may
        // change it, unlike the locked number taken from a counter.
        EXPECT_EQ(w.txtControlNo->text(), "00000001");
        EXPECT_FALSE(w.txtControlNo->isReadOnly());
        // Each refusal shows its message with the pointer back from the hourglass.
        const auto arrow = [] { EXPECT_FALSE(ui::Hourglass::Active()); };
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 11));
        dialogs.Expect("Invalid Report Period...").WhileShown(arrow);
        w.cmdOK->click();
        EXPECT_TRUE(w.isVisible());
        // A number the reprint could not find by: digits only.
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
        // 1.5 would pass as a number but not as digits. The period is valid again by now, so this
        // refusal comes from the number alone.
        w.txtControlNo->setText("1.5");
        dialogs.Expect("Invalid Control Number.").WithStyle(ui::vbCritical).WhileShown(arrow);
        w.cmdOK->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdCancel->click();
    });
    // Both refusals came before the procedure was sent.
    EXPECT_TRUE(sentLike("spTolv_GenerateDoctorsCommisionPaid").isEmpty());
}

// The server keeps its own guard: a number with a letter in it, sent straight, is refused and records no run.
TEST_F(StaffBenefits, TheServerRefusesACommissionNumberThatIsNotAllDigits)
{
    // Bypasses the window and its own check, so the refusal has to come from the procedure itself.
    EXPECT_ANY_THROW(exec({"Billing..spTolv_GenerateDoctorsCommisionPaid '12/01/2026','12/10/2026','12A4','XR',''"}));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvCommission"), 0);
}

// The commission's lines read caption, then boxes, left to right, one under another.
TEST_F(StaffBenefits, TheCommissionsLinesReadCaptionThenBoxes)
{
    open("mnuDoctorCommissionOthers", [](Benefits& w) {
        support::Activate(&w);
        const auto place = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint()), c->size()); };
        // Label1 is not indexed in the order of the lines: the control number's caption is 3, the
        // period uses 0 and 1, the revenue centre 2 and the item 4.
        const std::vector<std::vector<QWidget*>> lines = {{w.Label1[3], w.txtControlNo},
                                                          {w.Label1[0], w.dtpPeriod[0], w.Label1[1], w.dtpPeriod[1]},
                                                          {w.Label1[2], w.txtRevenueID, w.cmdSearch, w.txtRevenueName},
                                                          {w.Label1[4], w.txtItemID, w.cmdSearchItem, w.txtItemName}};
        int above = -1;
        for (const auto& line : lines) {
            SCOPED_TRACE(static_cast<QLabel*>(line[0])->text().toStdString());
            const QRect first = place(line[0]);
            // Compares with the bottom of the previous caption, so lines may not overlap; the
            // initial -1 lets the first one start at 0.
            EXPECT_GT(first.top(), above);
            for (size_t i = 1; i < line.size(); ++i) {
                EXPECT_LT(place(line[i - 1]).right(), place(line[i]).left()) << i;
                // The caption's vertical middle has to lie within each box of its line, which
                // allows boxes taller than the caption.
                EXPECT_TRUE(place(line[i]).top() <= first.center().y() && first.center().y() <= place(line[i]).bottom())
                    << i;
            }
            above = first.bottom();
        }
        w.cmdCancel->click();
    });
}

// An item code the revenue's list does not hold is the clerk's to keep: No goes back to the box; Yes lets the focus go
// on as Tab or Enter sent it, to the control number after the item, in a new run as in a reprint.
TEST_F(StaffBenefits, AnUnknownItemAsksWhetherToContinue)
{
    modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
    // Two commands and two keys give four cases, each in a freshly opened window. The reprint
    // loads no number here, so its item box can still be typed in.
    for (const char* command : {"mnuDoctorCommissionOthers", "mnuDoctorCommissionReprint"}) {
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(command) + (key == Qt::Key_Tab ? " Tab" : " Enter"));
            open(command, [this, key](Benefits& w) {
                support::Activate(&w);
                // The revenue centre is entered first because the item is checked against that
                // centre's list.
                typeRevenue(w);
                support::Type(w.txtItemID, "ZZZ");
                // No comes first and keeps both the focus and the code in the box, so the second
                // press asks the same question again and can be answered with Yes.
                for (const int answer : {ui::vbNo, ui::vbYes}) {
                    dialogs.Expect("Invalid Code entered! Do you wish to continue?")
                        .WithStyle(ui::vbCritical | ui::vbYesNo)
                        .Answer(answer);
                    support::Press(w.txtItemID, key);
                    EXPECT_EQ(w.focusWidget(), answer == ui::vbNo ? static_cast<QWidget*>(w.txtItemID)
                                                                  : static_cast<QWidget*>(w.cmdSearchItem));
                }
                // Neither answer clears the code, so an item missing from the list can be kept.
                EXPECT_EQ(w.txtItemID->text(), "ZZZ");
                // The search button lies between the item and the control number, so it takes one
                // more Tab to complete the round.
                support::Press(w.cmdSearchItem, Qt::Key_Tab);
                EXPECT_EQ(w.focusWidget(), w.txtControlNo);
                w.cmdCancel->click();
            });
        }
    }
}

} // namespace
