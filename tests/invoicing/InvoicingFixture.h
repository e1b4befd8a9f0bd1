#pragma once

#include "accounts/AccountsFixture.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/ReportOutput.h"
#include "invoicing/InvoicingCommands.h"
#include "invoicing/frmInvoicing.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/FlexGrid.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/PrintedReport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A billing procedure of the embedded server that fails with the server's text while this lives.
class FailingProcedure {
public:
    FailingProcedure(const QString& name, const QString& message)
        : name_(name), real_(localserver::Registry::FindProcedure("Billing", name))
    {
        localserver::Registry::AddProcedure(
            "Billing", name,
            [message](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                throw db::Error(message);
            });
    }
    ~FailingProcedure() { localserver::Registry::AddProcedure("Billing", name_, real_); }
    FailingProcedure(const FailingProcedure&) = delete;
    FailingProcedure& operator=(const FailingProcedure&) = delete;

private:
    QString name_;
    localserver::ProcedureFn real_;
};

// Clicks a cell of a list as the clerk picks a row.
inline void ClickCell(ui::FlexGrid& grid, int row, int col)
{
    const QRect cell = grid.CellRect(row, col);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.viewport()->mapFrom(&grid, cell.center()));
}

// The text pdftotext reads from a layout prepared with these values and rendered on paper; empty when the
// layout could not be prepared.
inline QString PrintedText(const QString& path, const QVariantList& values)
{
    return support::PrintedReportText(reportoutput::Prepare(path, values));
}

// Types the search text of an invoice window and leaves the box, as the clerk does.
template <class Window>
void SearchInvoicesFor(Window& w, const QString& text)
{
    support::Activate(&w);
    w.txtAccount[0]->setFocus();
    QTest::keyClicks(w.txtAccount[0], text);
    QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
}

inline QStringList RowTexts(const ui::FlexGrid& grid, int row)
{
    QStringList texts;
    for (int c = 1; c < grid.Cols(); ++c)
        texts << grid.TextMatrix(row, c);
    return texts;
}

// A clerk "00123" (Clerk) on an embedded server, the business day 12/14/2026, and the discharged stays of
// ACME HEALTH (C001, business class CORP "CORPORATE"), none billed yet:
//   100   CRUZ, JUAN P, discharged 12/05/2026, 12,345.60, its charges cut off;
//   101   DELA PAZ, ANA M, discharged 12/09/2026, 1,000.00, cut off;
//   102   REYES, LINO B, discharged 12/10/2026, 500.00, one charge not cut off;
//   P200  CRUZ, JUAN P, an out-patient visit of 12/11/2026, 250.00, cut off.
// PCSO01 (PCSO FUND) is an account whose transmittals carry a control number. The statement counter stands
// at 41 (in-patient 7, out-patient 9).
class InvoicingTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::BusinessDate = "12/14/2026 9:00:00 AM";
        ModTOLV::ClientCode = "DEMO";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::HospitalAddress = "1 Hospital Road";
        ConnectComponents(connection_);
        invoicing::RegisterCommands();
        exec(
            {"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('00001234', "
             "'CRUZ', 'JUAN', 'P')",
             "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('00001235', "
             "'DELA PAZ', 'ANA', 'M')",
             "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('00001236', "
             "'REYES', 'LINO', 'B')",
             "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES ('100', "
             "'00001234', 'C001', '2026-12-01 08:00:00', '2026-12-05 10:00:00')",
             "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES ('101', "
             "'00001235', 'C001', '2026-11-28 08:00:00', '2026-12-09 10:00:00')",
             "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES ('102', "
             "'00001236', 'C001', '2026-12-08 08:00:00', '2026-12-10 10:00:00')",
             "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES ('P200', "
             "'00001234', 'C001', '2026-12-11 09:00:00', '2026-12-11 16:00:00')",
             "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Officer, Position, isControlNum) VALUES "
             "('C001', 'ACME HEALTH', 'CORP', 'Maria Santos', 'hr head', 0)",
             "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, isControlNum) VALUES ('PCSO01', 'PCSO FUND', "
             "1)",
             "INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('CORP', 'Corporate')",
             // The bill lines reach the account's receivable lines themselves; C2 was posted to the receivable
             // alone.
             "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount) VALUES ('100', 'C001', 'C2', "
             "345.6)",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, DrCr, CutOffDate) VALUES ('100', 'C1', "
             "12000, 'D', '2026-12-05 09:00:00')",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, DrCr, CutOffDate) VALUES ('101', 'C3', "
             "1000, 'D', '2026-12-09 09:00:00')",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, DrCr, CutOffDate) VALUES ('102', 'C4', "
             "500, 'D', NULL)",
             "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, Amount, DrCr, CutOffDate) VALUES ('P200', 'C5', "
             "250, 'D', '2026-12-11 16:00:00')",
             "INSERT INTO Billing..tbTolvBSNum (BSNum, BSIPDNum, BSOPDNum) VALUES (41, 7, 9)"});
    }
    // Transmittal > New, with the window driven by `drive` while it is open.
    void OpenNew(std::function<void(frmInvoicing&)> drive)
    {
        const int before = modals.Shown<frmInvoicing>();
        modals.On<frmInvoicing>(std::move(drive));
        openers::FindCommand("mnuInvoicingNew")();
        ASSERT_EQ(modals.Shown<frmInvoicing>(), before + 1);
    }

    // Types the account code and searches the period's stays.
    static void Search(frmInvoicing& w, const QString& account)
    {
        QTest::keyClicks(w.txtAccount[0], account);
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
    }

    // Generates the transmittal of C001's first two stays (100 and 101) as the clerk does: invoice 00000042.
    void GenerateC001()
    {
        report::ShowRecorder printed;
        OpenNew([](frmInvoicing& w) {
            IncludeFirst(w, "C001");
            w.cmdOptions[0]->click();
            w.cmdSave->click();
        });
    }

    // Searches the account's stays and includes the first one listed.
    static void IncludeFirst(frmInvoicing& w, const QString& account)
    {
        Search(w, account);
        ClickCell(*w.grdPatients, 1, 1);
        w.cmdOptions[0]->click();
    }

    int count(const QString& sql) { return scalar(sql).toInt(); }

    support::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
};
