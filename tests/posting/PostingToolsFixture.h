/*
 * Gives tests of the posting commands an embedded database and the shared ModTOLV state, both
 * filled anew before each test. The database is opened first, because the components and the
 * inserts work on its connection. The two stays differ in where their lines are kept: those of the
 * in-patient are in tbBillDailyBill, those of the out-patient in tbBillOPDailyOut.
 */
#pragma once

#include "core/ModTOLV.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/components/Billing.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "posting/PostingCommands.h"
#include "support/db/CommandWindowTest.h"

// The clerk "00123" (CLERK, ANA), the components on the test's database, and one patient, CRUZ, JUAN P
// (00001234) of company C001 (ACME HEALTH):
//   100   an in-patient stay with a receivable header: charge slip C000010AR (LB 1,000.00 and a doctor's
//         fee MD 500.00) and receipt OR000001 (a payment of 400.00), discharged 03/05/2026;
//   P500  an out-patient visit with a header: LB 1,000.00, a doctor's line (class P) 500.00 and a
//         payment of 250.00, discharged 03/06/2026.
class PostingToolsTest : public support::CommandWindowTest {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser({"00123", "CLERK, ANA", "", "", "", false});
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::HospitalAddress = "1 Main St.";
        // AR_SOURCE_DIR has to name the source folder: when it is unset it reads as empty and the
        // path begins at /reports.
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        // This pointer and the next point to what the PatientSearch component hands out, so they
        // are taken again whenever that component is replaced; kept from an earlier test, they
        // could outlive their object.
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        posting::RegisterCommands();
        // Amounts are stored positive, payments included, and DrCr tells the lines apart: D for
        // the charge, P for the doctor's fee, C for the payment. Stay 100 thus has 1,000 + 500 -
        // 400 = 1,100 open, and visit P500 has 1,000 + 500 - 250 = 1,250. The charge and the fee
        // of a stay share one reference, so a lookup by reference finds two lines. Only LB gets a
        // revenue code row in this list; a test that needs the name of MD or PY has to add it.
        exec({"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
              "VALUES ('00001234', 'CRUZ', 'JUAN', 'P', 'M')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C001', 'ACME HEALTH')",
              "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'LABORATORY')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
              "VALUES ('100', '00001234', 'C001', '2026-03-01 08:00:00', '2026-03-05 10:00:00')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
              "VALUES ('P500', '00001234', 'C001', '2026-03-06 09:00:00', '2026-03-06 11:00:00')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) "
              "VALUES ('100', '00001234', 'C001', 'I')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) "
              "VALUES ('P500', '00001234', 'C001', 'O')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
              "VALUES ('100', 'C000010AR', 'LB', 1, 1000, '2026-03-02 09:00:00', 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
              "DrCr) VALUES ('100', 'C000010AR', 'MD', 'D01', 1, 500, '2026-03-02 09:00:00', 'P')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
              "VALUES ('100', 'OR000001', 'PY', 1, 400, '2026-03-04 09:00:00', 'C')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
              "VALUES ('P500', 'C000020AR', 'LB', 1, 1000, '2026-03-06 09:30:00', 'D')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
              "DrCr) VALUES ('P500', 'C000020AR', 'MD', 'D01', 1, 500, '2026-03-06 09:30:00', 'P')",
              "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
              "VALUES ('P500', 'OR000002', 'PY', 1, 250, '2026-03-06 10:00:00', 'C')"});
    }
};
