#include "ArReportsFixture.h"

#include "arreports/frmAccountsReceivable.h"
#include "core/ReportOutput.h"
#include "platform/components/frmCodeList.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"

#include <QMap>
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
        enter(w.txtClass[0], "s");
        EXPECT_EQ(w.txtClass[1]->text(), "HOSPITAL EMPLOYEES");
        w.dtpPeriod[0]->SetValue(QDate(2026, 11, 30));
        support::Click(w.cmdOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    open([this](frmAccountsReceivable& w) {
        enter(w.txtClass[0], "S");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.txtClass[0]->isEnabled());
        EXPECT_FALSE(w.cmdFind->isEnabled());
        support::Click(w.cmdOptions[0]);
    });
    open([](frmAccountsReceivable& w) { support::Click(w.cmdOptions[1]); });
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\Employees.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{"11/30/2026", "S", "HOSPITAL EMPLOYEES", "Rizal Ave."}));
    EXPECT_TRUE(shows.Records()[1].layoutPath.endsWith("\\Employees_All.rpt"));
    EXPECT_EQ(shows.Records()[1].parameters, (QVariantList{"12/10/2026", "HOSPITAL EMPLOYEES", "Rizal Ave."}));
    EXPECT_EQ(shows.Records()[1].caption, "Employees");
    EXPECT_FALSE(shows.Records()[1].showGroupTree);
}

} // namespace

namespace {

// What each employee owes on the printed report, by account.
QMap<QString, double> printedBalances(report::Report& shown)
{
    QMap<QString, double> owed;
    for (const report::Line& line : shown.Fill().body) {
        if (line.kind != report::LineKind::Detail)
            continue;
        QString account;
        for (const report::Cell& cell : line.cells)
            if (cell.text.trimmed().startsWith("E000"))
                account = cell.text.trimmed();
        if (!account.isEmpty() && !line.cells.isEmpty())
            owed[account] = line.cells.last().value.ToDouble();
    }
    return owed;
}

// The employees' report reads an employee's account as the aging does: a salary deduction counts once it is
// posted to the stay, the payroll's own record of it is not a line of the account.
TEST_F(EmployeesReceivables, EachEmployeeOwesOnTheReportWhatTheAgingSays)
{
    const auto aged = [this] {
        QMap<QString, double> owed;
        const QList<QList<QVariant>> rows =
            connection_
                ->Execute("Billing..sp_TOLV_RepAgingReport '01/01/2026', '12/10/2026 23:59:59.99', '', '', '0', '1'")
                .Data()
                .rows;
        for (const QList<QVariant>& row : rows)
            if (row.value(0).toString().startsWith("E000"))
                owed[row.value(0).toString()] += row.value(5).toDouble();
        return owed;
    };
    // The report as the window prints it for all employees as of the business date.
    const auto printed = [] {
        const reportoutput::PreparedReport prepared = reportoutput::Prepare(
            ModTOLV::ReportsFolder + "\\Employees_All.rpt", {"12/10/2026", "HOSPITAL EMPLOYEES", "Rizal Ave."});
        return prepared ? printedBalances(*prepared) : QMap<QString, double>();
    };
    EXPECT_EQ(printed(), (QMap<QString, double>{{"E0001", 5250}, {"E0002", 600}}));
    EXPECT_EQ(printed(), aged());
    // The payroll's deduction posted to the visit as the salary-deduction entry posts it.
    connection_->Execute("BILLING..sp_TOLV_SaveSalaryDeduction  '11/30/2026', 'O', 'P0000601' ,  '00000902', "
                         "'SD00001', 'SD' ,  '', '1', '300',  '00123', '',  'C', 'AR18'");
    EXPECT_EQ(printed(), (QMap<QString, double>{{"E0001", 5250}, {"E0002", 300}}));
    EXPECT_EQ(printed(), aged());
}

} // namespace
