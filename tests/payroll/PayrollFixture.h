#pragma once

#include "core/ModTOLV.h"
#include "lookup/frmSearchCompany.h"
#include "lookup/frmSearchPatient.h"
#include "payroll/PayrollCommands.h"
#include "payroll/frmPayrollDeduction.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/PatientSearch.h"
#include "platform/ui/FlexGrid.h"
#include "support/db/CommandWindowTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

// The clerk "00123", the server's day 12/10/2026, and two employees with their accounts:
//   E0001 REYES, ANA (payroll ID 2019-0101): stay 9001 of her son REYES, PEDRO M, charged to E0001, with
//         LB 1,000.00 and a doctor's fee MD 400.00 (hospital bill 1,400.00);
//   E0002 BAUTISTA, CARLO (payroll ID 2020-0202): visit P9002 of BAUTISTA, CARLO, charged to E0002, with
//         XR 600.00.
class PayrollTest : public support::CommandWindowTest {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser({"00123", "CLERK, ANA", "", "", "", false});
        server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::BusinessDate = "12/10/2026";
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::HospitalAddress = "1 Main St.";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::ActivateTOLVSplitPayrol = 1;
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
        ModTOLV::CodeSearch->SetConnection(connection_);
        payroll::RegisterCommands();
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, EmployeeID) "
              "VALUES ('E0001', 'REYES, ANA', 'E', '2019-0101')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, EmployeeID) "
              "VALUES ('E0002', 'BAUTISTA, CARLO', 'E', '2020-0202')",
              "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) "
              "VALUES ('00009001', 'REYES', 'PEDRO', 'MARTIN')",
              "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) "
              "VALUES ('00009002', 'BAUTISTA', 'CARLO', 'SY')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) "
              "VALUES ('9001', '00009001', 'E0001', '2026-11-20 08:00:00')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
              "VALUES ('P9002', '00009002', 'E0002', '2026-11-25 09:00:00')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Quantity, Amount, DrCr) "
              "VALUES ('9001', 'LB', 1, 1000, 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Quantity, Amount, DrCr) "
              "VALUES ('9001', 'MD', 1, 400, 'P')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RevenueID, Quantity, Amount, DrCr) "
              "VALUES ('P9002', 'XR', 1, 600, 'D')"});
    }

    // Clicks a cell of the entry grid as the clerk does.
    static void clickCell(PayrollPreparation& w, int row, int col)
    {
        ui::FlexGrid& grid = *w.grdEntry;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.CellRect(row, col).translated(-grid.viewport()->pos()).center());
    }
    // Types into the cell editor (replacing its selected text) and presses Enter.
    static void enter(PayrollPreparation& w, const QString& text = QString())
    {
        if (!text.isEmpty())
            QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // The pick-lists answer with their first row, or are cancelled.
    void pickFirstEmployee()
    {
        modals.On<frmSearchCompany>([](frmSearchCompany& f) {
            ASSERT_GT(f.lvwDispWindow->topLevelItemCount(), 0);
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
            f.cmdSelect->click();
        });
    }
    void pickFirstStay()
    {
        modals.On<frmSearchPatient>([](frmSearchPatient& f) {
            ASSERT_GT(f.lvwDispWindow->topLevelItemCount(), 0);
            f.lvwDispWindow->setCurrentItem(f.lvwDispWindow->topLevelItem(0));
            f.cmdSelect->click();
        });
    }
    // Fills an entry row with Enter from its Code cell: the employee found by `employee`, the stay by
    // `stay`, the amount granted as found (or `granted` typed in the plain layout) and `payments`.
    void fillRow(PayrollPreparation& w, int row, const QString& employee, const QString& stay, const QString& payments)
    {
        clickCell(w, row, PayrollPreparation::colCode);
        pickFirstEmployee();
        enter(w, employee);
        pickFirstStay();
        enter(w, stay);
        enter(w); // Amount Granted as found
        enter(w, payments);
    }
};
