#pragma once

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/frmLookUp.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// A clerk "00123" with every ledger right, and one patient, CRUZ, JUAN P (00001234), with:
//   100   an in-patient stay of company C001, discharged, split 60/40 with the patient, with a
//         receivable header (status D.A., collector C02) and two charges, a fee and a payment;
//   P500  an out-patient visit consolidated with stay 100, with a header and no lines;
//   101   an in-patient stay still in the hospital, without a header.
class LedgerTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::ActivatePartitionV2 = 1;
        ModTOLV::SelectedAdmissionNumber = "100";
        ModTOLV::SelectedIsDischarged = true;
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ledger::RegisterCommands();
        exec({"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, Housestreet, "
              "Barangay, Town, Province, TelNum) "
              "VALUES ('00001234', 'CRUZ', 'JUAN', 'P', 'M', '12 Rizal St.', 'Brgy. 4', 'Makati', 'Metro Manila', "
              "'09171234567')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID, "
              "UserID, BillingClerk) "
              "VALUES ('100', '00001234', 'C001', '2026-03-01 08:05:00', '2026-03-05 00:00:00', '2026-03-05 14:30:00', "
              "'W101', 'E01', 'E02')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) VALUES ('101', '00001234', "
              "'', '2026-12-10 10:00:00')",
              "INSERT INTO Patient_Data..tbPatient2 (IDNum, Remarks) VALUES ('100', 'follow up')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, AdmNum, UserID, "
              "BillingClerk) "
              "VALUES ('P500', '00001234', '', '2026-02-01 09:00:00', '100', 'E01', 'E02')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C001', 'ACME HEALTH')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, AccountStatus, ARCollectorID) VALUES "
              "('100', '00001234', 'C001', '1', 'C02')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, AccountStatus) VALUES ('P500', "
              "'00001234', '', '0')",
              "INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('C01', 'ABAD', 'Y')",
              "INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('C02', 'BAUTISTA', 'Y')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'R1', "
              "'RB', 6000, 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'R2', "
              "'LB', 4000, 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'R3', "
              "'MD', 3000, 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'R4', "
              "'MC', 2000, 'C')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'OR1', "
              "'PY', 1000, 'C')",
              // The stay shared with the patient's own account, which owes 4,000.00 of it.
              "Billing..sp_TOLV_MultipleCompany '100', 'C001', '00001234', '', '', '', '', '6000', '4000', '0', '0', "
              "'0', '0', '00123', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'",
              "INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) VALUES (1, '00123', '')",
              "DELETE FROM Billing..tbFinancialUserSettings", rightsRow("1")});
    }
    static QString rightsRow(const QString& on)
    {
        return RightsRow("00123",
                         {"SOA", "UpdateBill", "Reports", "AdjustBill", "RecomputeBill", "PartitionAccount",
                          "ResetPartation", "ExcludePhic", "BadDebt", "MedicareAdjustment", "OpenLateCharge"},
                         on);
    }

    // Shows the ledger of a stay in the layout the switch names, runs the script on it and closes it.
    template <class Window = frmPatientsLedger>
    void open(const QString& stay, std::function<void(Window&)> script, const QString& account = "C001")
    {
        modals.On<Window>([this, script](Window& w) {
            sent_ = sent();
            script(w);
        });
        openers::FindCommand("frmPatientsLedger")({.hospNum = "00001234",
                                                   .admissionNumber = stay,
                                                   .accountNum = account,
                                                   .layout = ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2)});
    }
    // The statements of the load (sent before the script ran).
    QStringList sent_;

    // Replaces a procedure of the embedded server by one that the server refuses, for the test's length.
    void refuse(const QString& name, const QString& message)
    {
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", name);
        localserver::Registry::AddProcedure(
            "Billing", name,
            [message](auto&, const auto&) -> localserver::ProcedureResult { throw db::Error(message); });
        restore_.push_back([name, saved] { localserver::Registry::AddProcedure("Billing", name, saved); });
    }
    ~LedgerTest() override
    {
        for (auto& undo : restore_)
            undo();
    }
    std::vector<std::function<void()>> restore_;
};
