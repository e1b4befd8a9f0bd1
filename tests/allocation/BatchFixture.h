#pragma once

#include "allocation/AllocationCommands.h"
#include "allocation/frmApplyPF.h"
#include "allocation/frmBatchAllocation.h"
#include "allocation/frmBatchInvoiceProf.h"
#include "allocation/frmShowAllocationPF.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmSearchPatientBatch.h"
#include "platform/components/Billing.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/report/ShowRecorder.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// The clerk "00123" and the company C001 (ACME HEALTH, company identifier CID-77) with:
//   100   an in-patient stay of CRUZ, JUAN P: hospital bill 10,000.00 less a deposit of 3,000.00, fees of
//         doctors 1001 (2,000.00) and 1002 (1,000.00); on invoice TI-1;
//   P200  an out-patient visit of REYES, ANA L: bill 1,500.50, fee of doctor 1001 (500.00); on TI-1;
//   300   an in-patient stay of CRUZ, JUAN P under C001 not invoiced: bill 800.00.
// TI-9 is a cancelled invoice of C001. Lump-sum receipts: OR1 of C001 with 20,000.00 unallocated (of
// 25,000.00), OR2 cancelled, OR3 of C002, OR4 with nothing left, OR5 with 0.01 left, OR6 with a
// withholding-tax line already posted for C001.
class BatchTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        ModTOLV::HospitalAddress = "1 Hospital Road";
        allocation::RegisterCommands();
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C001', 'ACME HEALTH')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'OTHER CORP')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
              "('1001', 'ALCANTARA', 'RAMON', 'S')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
              "('1002', 'BUENAVENTURA', 'CARMELA', 'Y')",
              "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
              "('00001234', 'CRUZ', 'JUAN', 'P')",
              "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
              "('00001235', 'REYES', 'ANA', 'L')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, DcrDate) VALUES ('100', '00001234', "
              "'C001', '2026-11-05 10:00:00')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('300', '00001234', 'C001')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('P200', '00001235', "
              "'C001')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('P200', '00001235', 'C001')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('300', '00001234', 'C001')",
              line("tbBillDailyBill", "100", "RB", "", "6000", "D"),
              line("tbBillDailyBill", "100", "LB", "", "4000", "D"),
              line("tbBillDailyBill", "100", "MD", "1001", "2000", "D"),
              line("tbBillDailyBill", "100", "MD", "1002", "1000", "D"),
              line("tbBillDailyBill", "100", "DP", "", "3000", "C"),
              line("tbBillDailyBill", "300", "RB", "", "800", "D"),
              line("tbBillOPDailyOut", "P200", "LB", "", "1500.5", "D"),
              line("tbBillOPDailyOut", "P200", "MD", "1001", "500", "D"),
              "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, InvoiceNum) VALUES ('100', 'C001', 'TI-1')",
              "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, InvoiceNum) VALUES ('P200', 'C001', 'TI-1')",
              "INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, AccountNum, CompanyID, Status) VALUES ('TI-1', "
              "'C001', 'CID-77', 'A')",
              "INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, AccountNum, CompanyID, Status) VALUES ('TI-9', "
              "'C001', 'CID-77', 'C')",
              receipt("OR1", "C001", "20000", ""),
              receipt("OR2", "C001", "5000", "C"),
              receipt("OR3", "C002", "5000", ""),
              receipt("OR4", "C001", "0", ""),
              receipt("OR5", "C001", "0.01", ""),
              receipt("OR6", "C001", "900", ""),
              "INSERT INTO Billing..tbCashORMaster (RefNum, Amount) VALUES ('OR1', 25000)",
              line("tbBillOPDailyOut", "C001", "WT", "", "100", "C").replace("'R'", "'OR6'")});
    }

    static QString line(const QString& table, const QString& stay, const QString& revenue, const QString& item,
                        const QString& amount, const QString& drCr)
    {
        return QStringLiteral("INSERT INTO Billing..%1 (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
                              "('%2', 'R', '%3', '%4', %5, '%6')")
            .arg(table, stay, revenue, item, amount, drCr);
    }

    static QString receipt(const QString& number, const QString& account, const QString& unallocated,
                           const QString& status)
    {
        return QStringLiteral("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, TransDate, Amount, "
                              "Status) VALUES ('%1', '%2', 'CID-77', '2026-12-01 00:00:00', %3, '%4')")
            .arg(number, account, unallocated, status);
    }

    // Opens the batch window from the main window's command and runs the script on it.
    void batch(std::function<void(frmBatchAllocation&)> script)
    {
        modals.On<frmBatchAllocation>(std::move(script));
        openers::FindCommand("mnuBatchPayment")();
    }

    static void loadInvoice(frmBatchAllocation& w, const QString& invoice)
    {
        w.txtInvoiceNumber->setText(invoice);
        w.cmdLoad->click();
    }

    static QStringList row(ctlGrid& grid, int r)
    {
        QStringList cells;
        for (short c = 1; c < grid.Cols(); ++c)
            cells << grid.GetText(static_cast<short>(r), c);
        return cells;
    }

    // Replaces a procedure of the embedded server by one that the server refuses, for the test's length.
    void refuse(const QString& name, const QString& message)
    {
        saved_.append({name, localserver::Registry::FindProcedure("Billing", name)});
        localserver::Registry::AddProcedure(
            "Billing", name,
            [message](auto&, const auto&) -> localserver::ProcedureResult { throw db::Error(message); });
    }
    ~BatchTest() override
    {
        for (const auto& [name, fn] : saved_) {
            if (fn)
                localserver::Registry::AddProcedure("Billing", name, fn);
            else
                localserver::Registry::Remove("Billing", name);
        }
    }
    QList<std::pair<QString, localserver::ProcedureFn>> saved_;
};

// A reports folder holding a stand-in verification layout, so a batch's preparation and posting can print.
struct VerificationLayout {
    QTemporaryDir dir;
    VerificationLayout()
    {
        QFile::copy(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_DEMO/AllocationVerification.rpt",
                    dir.path() + "/AllocationVerification.rpt");
        ModTOLV::ReportsFolder = dir.path();
    }
};

// Opens the editor on a cell with a click and types into it as the clerk does, ending with Enter. A grid's very
// first entry is refused without a word (the control's way), so an Enter is spent on it first.
inline void TypeIntoCell(ctlGrid& grid, int row, int col, const QString& text)
{
    QWidget* window = grid.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTableWidget* table = grid.grdGrid;
    const auto click = [&] {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row - 1, col - 1)).center());
    };
    click();
    QTest::keyClick(grid.txtEntry, Qt::Key_Return);
    if (grid.Row() != row || grid.Col() != col)
        click();
    ASSERT_TRUE(grid.txtEntry->isVisible());
    grid.txtEntry->selectAll();
    QTest::keyClick(grid.txtEntry, Qt::Key_Backspace);
    QTest::keyClicks(grid.txtEntry, text);
    QTest::keyClick(grid.txtEntry, Qt::Key_Return);
}
