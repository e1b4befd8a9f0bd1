#include "ArReportsFixture.h"

#include "arreports/frmAccountsReceivable.h"
#include "platform/components/frmCodeList.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class EmployeesReceivables : public ArReportsTest {
protected:
    void open(std::function<void(frmAccountsReceivable&)> script)
    {
        modals.On<frmAccountsReceivable>([script](frmAccountsReceivable& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuEmployees")();
    }
};

// One class's employees, then every employee: the date stops at the business date, the class goes
// to the look-up whatever it holds, and "All Employees" keeps the class chosen before.
TEST_F(EmployeesReceivables, ClassOrEveryEmployeeAsOfTheChosenDate)
{
    report::ShowRecorder shows;
    open([this](frmAccountsReceivable& w) {
        EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 12, 10));
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 11));
        EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 12, 10));
        EXPECT_TRUE(w.optOptions[1]->isChecked());
        EXPECT_TRUE(w.txtClass[0]->isEnabled());
        // An empty box and an unknown class: the list cancelled empties both boxes and keeps the focus.
        for (const char* typed : {"", "ZZ"}) {
            SCOPED_TRACE(typed);
            w.txtClass[0]->setFocus();
            modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
            dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
            enter(w.txtClass[0], typed);
            EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtClass[0]));
            EXPECT_TRUE(w.txtClass[1]->text().isEmpty());
        }
        enter(w.txtClass[0], "emp");
        EXPECT_EQ(w.txtClass[1]->text(), "HOSPITAL EMPLOYEES");
        w.dtpPeriod[0]->SetValue(QDate(2026, 11, 30));
        support::Click(w.cmdOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    open([this](frmAccountsReceivable& w) {
        enter(w.txtClass[0], "EMP");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.txtClass[0]->isEnabled());
        EXPECT_FALSE(w.cmdFind->isEnabled());
        support::Click(w.cmdOptions[0]);
    });
    open([](frmAccountsReceivable& w) { support::Click(w.cmdOptions[1]); });
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\Employees.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{"11/30/2026", "EMP", "HOSPITAL EMPLOYEES", "Rizal Ave."}));
    EXPECT_TRUE(shows.Records()[1].layoutPath.endsWith("\\Employees_All.rpt"));
    EXPECT_EQ(shows.Records()[1].parameters, (QVariantList{"12/10/2026", "HOSPITAL EMPLOYEES", "Rizal Ave."}));
    EXPECT_EQ(shows.Records()[1].caption, "Employees");
    EXPECT_FALSE(shows.Records()[1].showGroupTree);
}

} // namespace
