/*
 * Tests how an age is looked up and how department statements are printed, against an embedded
 * database and with scripted windows. For a specific department a picker is asked first, then a
 * date window; the range it yields comes back through the StatementRange command into the fixture,
 * which passes it to the next print. ShowRecorder keeps each report that would be shown, so the
 * tests read its parameters, caption and layout. The picker factory is shared by the whole
 * program, so the fixture puts the original back after each test.
 */
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/report/ShowRecorder.h"
#include "reportwindows/frmReportDateEntry.h"
#include "statements/DepartmentStatements.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QPushButton>

namespace statements {

namespace {

// A department search answering from a script.
class ScriptedPicker : public DepartmentPicker {
public:
    explicit ScriptedPicker(bool chooses) : chooses_(chooses) {}
    bool Search(QString& code) override
    {
        // The search has to start from an empty code; one left over from an earlier choice fails
        // here.
        EXPECT_EQ(code, "");
        return chooses_;
    }
    QString Code() const override { return "LB"; }
    QString Description() const override { return "LABORATORY"; }

private:
    bool chooses_;
};

// In-patient stay 100 of a patient aged 45 and out-patient visit P500 of a patient without an age,
// with the range the statement window keeps.
class DepartmentStatementsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        // Each row is one lookup case: '45' is a real age, '0' counts as none, and the tbMaster
        // row names no Age at all.
        exec({"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, Age) VALUES ('100', '00001234', '45')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, Age) VALUES ('101', '00001234', '0')",
              "INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES ('00005678', 'REYES')"});
        // Receives the range the date window yields, so a later print in the same test starts from
        // these values.
        openers::RegisterCommand("StatementRange", [this](const openers::Request& range) {
            start_ = range.startDate;
            end_ = range.endDate;
        });
        for (int k = 0; k < 30; ++k)
            s_.standard << QString("std%1").arg(k);
        s_.standard[26] = 5000.0; // the credit line, a number
        s_.admissionNumber = "100";
        s_.hospNum = "00001234";
    }
    void TearDown() override { DepartmentPickerFactory() = saved_; }
    void pick(bool chooses)
    {
        DepartmentPickerFactory() = [chooses] { return std::make_unique<ScriptedPicker>(chooses); };
    }
    // As the tests use it, button 0 accepts the range and button 1 cancels.
    void dateWindow(int button)
    {
        modals.On<frmReportDateEntry>([button](frmReportDateEntry& w) { support::Click(w.cmdOptions[button]); });
    }

    StatementState s_;
    QString start_, end_;
    // Taken when the fixture is constructed, before pick() can replace the factory; without the
    // restore in TearDown a scripted picker would reach later tests.
    std::function<std::unique_ptr<DepartmentPicker>()> saved_ = DepartmentPickerFactory();
};

TEST_F(DepartmentStatementsTest, AgeIsLookedUpAndEmptyForNullZeroOrMissing)
{
    EXPECT_EQ(LookUpAge("100", "00001234"), "45");
    EXPECT_EQ(LookUpAge("101", "00001234"), "");
    EXPECT_EQ(LookUpAge("999", "00001234"), "");
    // The P of an out-patient number moves the lookup to tbMaster, keyed by hospital number alone,
    // as the last statement sent proves.
    EXPECT_EQ(LookUpAge("P500", "00005678"), "");
    EXPECT_EQ(sent().last(), "select * from PATIENT_DATA..tbMaster where HospNum = '00005678'");
}

TEST_F(DepartmentStatementsTest, AllDepartmentsWritesTheRangeOrKeepsItOnCancel)
{
    report::ShowRecorder shows;
    // The date window starts from the current day, so the clock is pinned before it opens and both
    // ends of the range become 12/14/2026.
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    dateWindow(0);
    PrintDepartmentStatement(DepartmentStatement::AllDepartments, s_, start_, end_);
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].parameters.mid(0, 4), (QVariantList{"100", "", "12/14/2026", "12/14/2026"}));
    EXPECT_EQ(shows.Records()[0].parameters[31], "45");
    // The trailing space belongs here: the department's description follows it, and with all
    // departments that is empty.
    EXPECT_EQ(shows.Records()[0].caption, "Statement of Account By Department ");
    EXPECT_FALSE(shows.Records()[0].showGroupTree);

    // A cancelled date window prints with the range kept from before.
    start_ = "12/01/2026";
    // The kept start now differs from the pinned day, so a cancel that still wrote the range would
    // print 12/14/2026 in parameter 2.
    dateWindow(1);
    PrintDepartmentStatement(DepartmentStatement::AllDepartments, s_, start_, end_);
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_EQ(shows.Records()[1].parameters[2], "12/01/2026");
}

TEST_F(DepartmentStatementsTest, SpecificDepartmentNeedsADepartment)
{
    report::ShowRecorder shows;
    // A refused search ends the print with the message, before the date window is reached.
    pick(false);
    dialogs.Expect("Please select a Department to View / Print.").WithStyle(ui::vbInformation).WithTitle("Information");
    PrintDepartmentStatement(DepartmentStatement::SpecificDepartment, s_, start_, end_);
    EXPECT_EQ(modals.Shown<frmReportDateEntry>(), 0);
    EXPECT_TRUE(shows.Records().isEmpty());

    pick(true);
    dateWindow(0);
    // The P number also selects the out-patient layout, whose name begins with OPD.
    s_.admissionNumber = "P500";
    PrintDepartmentStatement(DepartmentStatement::SpecificDepartment, s_, start_, end_);
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\OPD_SOA_CompleteDepartmental_Specific.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters[1], "LB");
    EXPECT_EQ(shows.Records()[0].caption, "Statement of Account By Department LABORATORY");
}

TEST_F(DepartmentStatementsTest, ExecutivePlanShowsTheGroupTreeAndLooksUpNoAge)
{
    report::ShowRecorder shows;
    // No picker or date window is scripted, since this statement asks for neither; its 21
    // parameters leave no room for the age at index 31.
    PrintDepartmentStatement(DepartmentStatement::ExecutivePlan, s_, start_, end_);
    EXPECT_TRUE(sent().isEmpty());
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(shows.Records()[0].showGroupTree);
    EXPECT_EQ(shows.Records()[0].caption, "Statement of Account By Department");
    EXPECT_EQ(shows.Records()[0].parameters.size(), 21);
}

} // namespace

} // namespace statements
