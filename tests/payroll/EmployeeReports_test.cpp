/*
 * Drives the payments and medicines report windows from their menu entries, as a clerk would, and
 * checks the layout and parameters that each print passes on. A test first queues a handler with
 * modals.On, then run opens the window and the handler works in it. Each print leaves a record in
 * shows, read by index after run returns, so the order of the print clicks fixes which record is
 * which.
 */
#include "PayrollFixture.h"

#include "payroll/frmEmployeesMeds.h"
#include "payroll/frmEmployeesPayments.h"
#include "platform/components/frmCodeList.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"

#include <QDateTimeEdit>
#include <QPushButton>

// Both employees of the business class S (the staff), E0001 among them; C0009 a company of class s.
class EmployeeReportsTest : public PayrollTest {
protected:
    void SetUp() override
    {
        // Has to run first: it inserts E0001 and E0002 with class E, the rows that the UPDATE
        // below moves to S.
        PayrollTest::SetUp();
        // The UPDATE has no WHERE, so C0009 is inserted after it; inserted earlier, it would lose
        // its lower-case class.
        exec({"INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('S', 'HOSPITAL EMPLOYEES')",
              "UPDATE Build_File..tbCoCompany SET Class = 'S'",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C0009', 'LOWER CLASS', 's')",
              "INSERT INTO Build_File..tbCoSectionHead (Code, Name, Title, Status) VALUES ('SH1', "
              "'DELA PAZ, ROSA', 'CREDIT HEAD', 'Y')"});
    }
    // GoogleTest builds a new fixture for each test, so record numbers start at 0 in each.
    report::ShowRecorder shows;
};

TEST_F(EmployeeReportsTest, PaymentsOfAClassOrOfEveryEmployee)
{
    modals.On<frmEmployeesPayments>([this](frmEmployeesPayments& w) {
        support::Activate(&w);
        EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 12, 10));
        EXPECT_TRUE(w.optOptions[1]->isChecked());
        // Only the start is moved, so the first record runs from 11/01/2026 to 12/10/2026.
        w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
        // Typed in lower case, the code still finds class S, and the report receives "S".
        support::Type(w.txtClass[0], "s");
        support::Press(w.txtClass[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtClass[1]->text(), "HOSPITAL EMPLOYEES");
        support::Click(w.cmdOptions[0]);
        // Printing closes this window, so the second print needs another run.
        EXPECT_FALSE(w.IsLoaded());
    });
    run("mnuEmployeesPayments");
    // A class chosen before "All Employees" still names the report.
    modals.On<frmEmployeesPayments>([this](frmEmployeesPayments& w) {
        support::Activate(&w);
        support::Focus(w.txtClass[0]);
        // The answers to the list and to the message are queued before the keys, because both come
        // up while the typed code is being handled.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.cmdCancel->click(); });
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        support::Type(w.txtClass[0], "zz");
        support::Press(w.txtClass[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtClass[0]->text(), "");
        support::Type(w.txtClass[0], "S");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.txtClass[0]->isEnabled());
        support::Click(w.cmdOptions[0]);
    });
    run("mnuEmployeesPayments");
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\EmployeesPayments.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters,
              (QVariantList{"11/01/2026", "12/10/2026", "S", "HOSPITAL EMPLOYEES", "1 Main St."}));
    EXPECT_EQ(shows.Records()[0].caption, "Employees Payments");
    EXPECT_TRUE(shows.Records()[0].modalViewer);
    EXPECT_TRUE(shows.Records()[1].layoutPath.endsWith("\\EmployeesPayments_All.rpt"));
    // Without the class code there are four parameters instead of five; both dates are the
    // untouched 12/10/2026 of a newly opened window.
    EXPECT_EQ(shows.Records()[1].parameters,
              (QVariantList{"12/10/2026", "12/10/2026", "HOSPITAL EMPLOYEES", "1 Main St."}));
}

TEST_F(EmployeeReportsTest, MedicinesOfAllAccountsOrOfOneStaffAccount)
{
    modals.On<frmEmployeesMeds>([this](frmEmployeesMeds& w) {
        support::Activate(&w);
        EXPECT_TRUE(w.optOption[0]->isChecked());
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        EXPECT_EQ(w.optOption[2]->text(), "All Accounts (Summary Per Year");
        // This window stays open after a print, so all four records come from a single run.
        support::Click(w.cmdOptions[0]); // the summary
        support::Click(w.optOption[2]);
        support::Click(w.cmdOptions[0]); // per year
        support::Click(w.optOption[1]);
        EXPECT_TRUE(w.txtAccount[0]->isEnabled());
        // Only a staff account, its class exactly S.
        dialogs.Expect("This option is only allowed for Employees Medicines Benefits!").WithStyle(ui::vbInformation);
        // C0009 exists, so it is its class that gets it refused, and the box is emptied.
        support::Type(w.txtAccount[0], "C0009");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        support::Type(w.txtAccount[0], "e0001");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtAccount[1]->text(), "REYES, ANA");
        support::Type(w.txtCollector[0], "SH1");
        support::Press(w.txtCollector[0], Qt::Key_Tab);
        EXPECT_EQ(w.txtCollector[1]->text(), "DELA PAZ, ROSA");
        support::Click(w.cmdOptions[0]);
        // A number is taken as typed, its name read by the procedure (none here).
        w.txtAccount[0]->setText("00001234");
        // setText sends no Tab, and the collector entered for the previous print is still used.
        support::Click(w.cmdOptions[0]);
        w.Unload();
    });
    run("mnuEmployeesMeds");
    ASSERT_EQ(shows.Records().size(), 4);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\EmployeesMeds_Summary.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters, QVariantList{"1 Main St."});
    EXPECT_TRUE(shows.Records()[1].layoutPath.endsWith("\\EmployeesMeds_SummaryPerYear.rpt"));
    EXPECT_TRUE(shows.Records()[2].layoutPath.endsWith("\\EmployeesMeds.rpt"));
    EXPECT_EQ(shows.Records()[2].parameters,
              (QVariantList{"E0001", "1 Main St.", "DELA PAZ, ROSA", "CREDIT HEAD", "REYES, ANA", "", "2026"}));
    EXPECT_EQ(shows.Records()[2].caption, "Employees Medicines");
    // The name is empty: REYES, ANA from the previous print must not appear beside another
    // account.
    EXPECT_EQ(shows.Records()[3].parameters,
              (QVariantList{"00001234", "1 Main St.", "DELA PAZ, ROSA", "CREDIT HEAD", "", "", "2026"}));
    EXPECT_TRUE(sent().contains("Billing..sp_Tolv_GetAccountName '00001234'"));
}

// On a leap day the year picker starts on 02/29/2028; a year typed that has no 29th of February prints that year,
// with nothing told.
TEST_F(EmployeeReportsTest, MedicinesOfAYearTypedOnALeapDay)
{
    // The server's day, the pinned clock and BusinessDate move together, since the fixture left
    // the server and BusinessDate on 12/10/2026.
    server_->SetClock(QDateTime(QDate(2028, 2, 29), QTime(9, 0)));
    const support::PinnedClock clock(QDate(2028, 2, 29));
    ModTOLV::BusinessDate = "02/29/2028";
    modals.On<frmEmployeesMeds>([this](frmEmployeesMeds& w) {
        support::Activate(&w);
        support::Click(w.optOption[1]);
        support::Type(w.txtAccount[0], "E0001");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        support::Type(w.txtCollector[0], "SH1");
        support::Press(w.txtCollector[0], Qt::Key_Tab);
        // 02/29 exists in 2024 but not in 2026 or 2027, so both cases are covered from the same
        // starting date.
        for (const char* year : {"2026", "2027", "2024"}) {
            // Focus given as by Tab makes QDateTimeEdit select a section, so the digits replace
            // the year typed before.
            w.dtpReportYear->Editor()->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(w.dtpReportYear->Editor(), year);
            support::Click(w.cmdOptions[0]);
        }
        w.Unload();
    });
    run("mnuEmployeesMeds");
    ASSERT_EQ(shows.Records().size(), 3);
    // The year is the last parameter, and record i belongs to the i-th year typed.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shows.Records()[i].parameters.last(), (QStringList{"2026", "2027", "2024"}[i]));
}
