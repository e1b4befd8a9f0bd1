#pragma once

#include "accounts/AccountsFixture.h"
#include "core/ModTOLV.h"
#include "platform/db/Connection.h"
#include "reportwindows/ChargesCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

// Clicks a column header of a list with the mouse, as the clerk sorts it.
inline void ClickHeader(QTreeWidget& list, int column)
{
    QHeaderView* header = list.header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
}

// A clerk "00123" on an embedded server with the components connected, the business day 12/14/2026, and:
//   LS1   a lump-sum receipt of 10,000.00 from account C001 (collector CL01), nothing of it allocated;
//   100   an in-patient stay of CRUZ, JUAN P (00001234), split with C001, whose share holds a hospital bill
//         of 5,000 and fees of 1,500: Dr. ALCANTARA (1001) 1,000 and Dr. BUENAVENTURA (1002) 500; the patient's
//         own share a hospital bill of 700; each share owed by receivable lines of its account;
//   P200  an out-patient visit of the same patient on the same account, with a hospital bill of 800 and no fee.
class AllocationTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::BusinessDate = "12/14/2026 9:00:00 AM";
        ModTOLV::ClientCode = "DEMO";
        ConnectComponents(connection_);
        exec({"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('00001234', "
              "'CRUZ', 'JUAN', 'P')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) VALUES ('100', '00001234', "
              "'C001', '2026-12-01 08:00:00')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) VALUES ('P200', "
              "'00001234', 'C001', '2026-12-03 09:00:00')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C001', 'ACME HEALTH')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1001', 'ALCANTARA', "
              "'RAMON')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1002', 'BUENAVENTURA', "
              "'CARMELA')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1003', 'DIMAGIBA', "
              "'ERNESTO')",
              "INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('CL01', 'PINEDA', 'Y')",
              "INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('CL02', 'DAVID', 'Y')",
              "INSERT INTO Billing..tbTolvRemarks (RemarkCode, Remark) VALUES ('RM01', 'FOR FOLLOW-UP')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')",
              "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS1', '2026-12-02 10:00:00', "
              "10000)",
              "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
              "Amount) VALUES ('LS1', 'C001', 'C001', 'CL01', 'CHK-1', '2026-12-02 10:00:00', 10000)",
              "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) VALUES "
              "('100', 'C001', 1, 6500, 5000, 1500)",
              "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) VALUES "
              "('100', '00001234', 0, 700, 700, 0)",
              "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) VALUES "
              "('P200', 'C001', 1, 800, 800, NULL)",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
              "'C1', 'MD', '1001', 1000, 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
              "'C2', 'MD', '1002', 500, 'D')",
              // The receivable lines behind the shares: what each account owes of a stay is what its own lines
              // add up to (the doctors' fees are owed by C001's lines of the two fee charges above).
              "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate, Kind) "
              "VALUES ('100', 'C001', 'C3', 'LB', 5000, '2026-12-01 09:00:00', 'CHARGE'), ('100', '00001234', 'C4', "
              "'LB', 700, '2026-12-01 09:00:00', 'CHARGE'), ('P200', 'C001', 'C5', 'LB', 800, '2026-12-03 09:00:00', "
              "'CHARGE')"});
    }

    int count(const QString& sql) { return scalar(sql).toInt(); }

    // The cashier's desk on 12/14/2026: the day's lists print from the demo reports, the server dates what the
    // day's windows post, refund vouchers go on from 123, clerk 00123 is logged in, and the cashiering module
    // recorded two lump sums of C001 by check at 08:30, LS3 (12,000.00) and LS4 (4,000.00, cancelled).
    void OpenCashiersDesk()
    {
        ModTOLV::HospitalAddress = "1 Hospital Road";
        ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
        reportwindows::RegisterCommands();
        reportwindows::RegisterChargesCommands();
        server_->SetClock(QDateTime(QDate(2026, 12, 14), QTime(14, 0)));
        const QString day = "'2026-12-14 08:30:00'";
        exec({"INSERT INTO Billing..tbBillRefundVoucherNumber (LastRVNum) VALUES (123)",
              "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, Remarks) VALUES ('00123', '')",
              "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS3', " + day + ", 12000)",
              "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS4', " + day + ", 4000)",
              "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
              "Amount) VALUES ('LS3', 'C001', 'C001', 'CL01', 'CHK-3', " +
                  day + ", 12000)",
              "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
              "Amount, Status) VALUES ('LS4', 'C001', 'C001', 'CL02', 'CHK-4', " +
                  day + ", 4000, 'C')"});
    }

    support::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
};
