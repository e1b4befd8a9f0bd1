#include "DoctorsFixture.h"

#include "doctors/frmPerDoctorPerOR.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Connection.h"
#include "platform/ui/DatePicker.h"

#include <QPushButton>

namespace {

using Window = frmPerDoctorPerOR;

// Two clerks with the disbursement window open: this one's list is generated before the other workstation changes
// the fee lines.
class PostingWorkstations : public DisbursementTest {
protected:
    void SetUp() override
    {
        DisbursementTest::SetUp();
        other_ = SecondWorkstation();
    }
    std::shared_ptr<db::Connection> other_;

    // The other clerk generates a tab's list for `from`..`to` and posts it.
    void otherClerkPosts(bool check, QDate from, QDate to)
    {
        AsWorkstation(other_, [&] {
            Window second;
            second.ApplyMode(1);
            second.Show(ui::Modeless);
            const int first = check ? 4 : 2;
            second.dtpReportDate[first]->SetValue(from);
            second.dtpReportDate[first + 1]->SetValue(to);
            (check ? second.cmdGenerateCheck : second.cmdGenerate)->click();
            dialogs.Expect("Charges successfully updated!");
            (check ? second.cmdPostCheck : second.cmdCardPost)->click();
            second.Unload();
        });
    }
    int marked() { return count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PostingDate IS NOT NULL"); }
};

// Fee lines of a listed doctor and stay added on the other workstation after the list was generated (a reversal in
// the period, a later fee after it) are no lines of the list: the posting marks the listed lines alone, as they were
// listed, and the added lines wait for a list that shows them.
TEST_F(PostingWorkstations, ALineAddedToAListedStayIsLeftForALaterList)
{
    const struct {
        const char* name;
        bool check;
        QDate to;
        QString change;
        const char* stay;
        int marked;
    } cases[] = {
        {"a listed fee reversed", false, QDate(2026, 12, 10),
         line("2026-12-08", "1002", "26000103", "REYES, JOSE", "I", "CD", "-700", "0"), "26000103", 3},
        {"a card fee added after the period", false, QDate(2026, 12, 5),
         line("2026-12-09", "1001", "26000101", "DELA CRUZ, JUAN", "I", "CD", "2000.25", "3"), "26000101", 3},
        {"a check fee added after the period", true, QDate(2026, 12, 5),
         line("2026-12-09", "1001", "26000104", "GARCIA, ANA", "I", "CH", "1500", "0"), "26000104", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window& w = open("mnuDetails", QDate(2026, 12, 1), c.to);
        (c.check ? w.cmdGenerateCheck : w.cmdGenerate)->click();
        ASSERT_GT((c.check ? w.ctlCheck : w.ctlCard)->GetText(1, 5), "");
        other_->Execute(c.change);
        dialogs.Expect("Charges successfully updated!");
        (c.check ? w.cmdPostCheck : w.cmdCardPost)->click();
        w.cmdCancel->click();
        EXPECT_EQ(marked(), c.marked);
        EXPECT_EQ(count(QString("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE IDNum = '%1' AND TransDate >= "
                                "'2026-12-08' AND DisbDocNumber IS NULL AND PostingDate IS NULL")
                            .arg(c.stay)),
                  1);
        exec({"DELETE FROM Billing..tbBillDoctorsFee WHERE TransDate >= '2026-12-08'",
              "UPDATE Billing..tbBillDoctorsFee SET PostingDate = NULL, DisbDocNumber = NULL",
              "DELETE FROM Billing..tbTolvFeeLine", "DELETE FROM Billing..tbBillPostedDoctorsReport",
              "DELETE FROM Billing..tbbillPostedDisbHeader"});
    }
}

// The check list's posting, the second path: the other clerk posts the check lines of December 1 and 2, which take
// this list's only line; this posting is refused and the line is disbursed once.
TEST_F(PostingWorkstations, ACheckLinePostedMeanwhileRefusesTheCheckPosting)
{
    Window& w = open("mnuDetails");
    w.cmdGenerateCheck->click();
    ASSERT_EQ(w.ctlCheck->GetText(1, 5), "26000104");
    otherClerkPosts(true, QDate(2026, 12, 1), QDate(2026, 12, 2));
    dialogs
        .Expect(
            "The check lines were changed on another workstation since the list was generated: doctor 1001's "
            "line of stay 26000104 of 12/02/2026 for 8,000.00 is no longer there to post. Nothing was saved: please "
            "generate the list again.")
        .WithStyle(ui::vbCritical);
    w.cmdPostCheck->click();
    w.cmdCancel->click();
    EXPECT_EQ(documents(), "I261202CH:8000");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 1);
}

// What changed elsewhere is not what this posting takes: the line this clerk excluded is posted by the other clerk,
// who also posts the check list, and an out-patient card fee is reversed. The card posting goes through and
// disburses the lines left in the list.
TEST_F(PostingWorkstations, ChangesOutsideTheListedLinesRefuseNothing)
{
    Window& w = open("mnuDetails");
    w.cmdGenerate->click();
    ASSERT_EQ(w.ctlCard->GetText(3, 5), "26000103");
    w.ctlCard->SetRow(3);
    dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbYes);
    w.cmdOption3->click();
    otherClerkPosts(false, QDate(2026, 12, 3), QDate(2026, 12, 3));
    otherClerkPosts(true, QDate(2026, 12, 1), QDate(2026, 12, 10));
    other_->Execute(line("2026-12-06", "1001", "T2600201", "AQUINO, TERESA", "O", "CD", "-1500", "3"));
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    w.cmdCancel->click();
    EXPECT_EQ(documents(), "I261203CD:700 I261210CD:6234.5 I261210CH:8000");
}

} // namespace
