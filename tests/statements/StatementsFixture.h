/*
 * Gives the window tests of the statements a common ground. SetUp opens the embedded database,
 * signs the clerk in, fills the shared ModTOLV settings, registers the commands and inserts the
 * rows. A test then opens the options window directly with openModeless(), or by way of the ledger
 * with openFromLedger(), where the window is modal and a script has to act on it. It can make a
 * stored procedure fail with refuse() and pick out what was sent with sentStarting(); TearDown
 * puts refused procedures back.
 */
#pragma once

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "statements/StatementsCommands.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <vector>

// The clerk "00123" (ANA REYES) and one patient, CRUZ, JUAN P (00001234, 45 years), with:
//   100   an in-patient stay billed on 03/05/2026, shared between ACME HEALTH (C001, 6,000) and the
//         patient (4,000), with two footers saved, two RUV computations and bill lines;
//   P500  an out-patient visit consolidated with stay 100, with a pending request;
//   101   an in-patient stay of one account (C002, BETA CARE), not billed yet.
class StatementsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        // Comes first, because the patient search below is given connection_ and the inserts need
        // the database.
        Open();
        AdoptUser({"00123", "ANA REYES", "", "", "", false});
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        // Both pointers lead into the PatientSearch object made just above, so they have to be
        // taken again whenever that object is replaced; otherwise they would still refer to the
        // object of an earlier test.
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        // openFromLedger() passes this setting to LedgerLayout(), so a test that changes it before
        // opening can get the other ledger form.
        ModTOLV::ActivatePartitionV2 = 1;
        ModTOLV::HospitalAddress = "1 Health Ave., Makati";
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::HospitalTinNo = "123-456";
        ModTOLV::HospitalContactNo = "8888-0000";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        // Has to happen before openFromLedger(), which looks the ledger up by its command name.
        ledger::RegisterCommands();
        statements::RegisterCommands();
        // Stay 100 has bill lines of 6,000 and 4,000, which match the two shares passed to
        // sp_TOLV_MultipleCompany, so billed and shared both come to 10,000; change them together.
        // P500 names stay 100 in AdmNum, which ties the two. Stay 101 has neither a BillingDate
        // nor a DcrDate. Footer 3 has blanks around its text, and footer 1 was saved by another
        // user, 00777. The rights table is emptied before the last row goes in, so the clerk's own
        // row is the one setting there.
        exec(
            {"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, Housestreet, "
             "Barangay, Town, Province, Age, ControlNum) "
             "VALUES ('00001234', 'CRUZ', 'JUAN', 'P', 'M', '12 Rizal St.', 'Brgy. 4', 'Makati', 'Metro Manila', '45', "
             "'CN-7')",
             "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate, RoomID, "
             "isMultiple) VALUES ('100', '00001234', 'C001', '2026-03-01 08:05:00', '2026-03-05 00:00:00', "
             "'2026-03-05 14:30:00', 'W101', 1)",
             "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, RoomID, isMultiple) "
             "VALUES ('101', '00001234', 'C002', '2026-12-10 10:00:00', 'W101', 0)",
             "INSERT INTO Patient_Data..tbPatient2 (IDNum, Remarks, CreditLine) VALUES ('100', 'follow up', 50000)",
             "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, AdmNum, ControlNum) "
             "VALUES ('P500', '00001234', '', '2026-02-01 09:00:00', '100', 'OP-9')",
             "INSERT INTO Build_File..tbcoRoom (RoomID, RoomRate) VALUES ('W101', 1500)",
             "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C001', 'ACME HEALTH')",
             "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'BETA CARE')",
             "INSERT INTO Password..tbPasswordMaster (EmployeeID, LastName, FirstName) VALUES ('00123', 'REYES', "
             "'ANA')",
             "INSERT INTO Password..tbPasswordMaster (EmployeeID, LastName, FirstName) VALUES ('00777', 'LIM', "
             "'BEN')",
             "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, AccountStatus) VALUES "
             "('100', '00001234', 'C001', '1')",
             "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, AccountStatus) VALUES "
             "('101', '00001234', 'C002', '1')",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'R1', "
             "'RB', 6000, 'D')",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr) VALUES ('100', 'R2', "
             "'LB', 4000, 'D')",
             // The stay shared with the patient's own account, which owes 4,000.00 of it.
             "Billing..sp_TOLV_MultipleCompany '100', 'C001', '00001234', '', '', '', '', '6000', '4000', '0', '0', "
             "'0', '0', '00123', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'",
             "INSERT INTO Billing..tbBillSOAFooter (IDNum, FooterNo, Footer, UserID) VALUES ('100', 1, 'PAY AT "
             "CASHIER', '00777')",
             "INSERT INTO Billing..tbBillSOAFooter (IDNum, FooterNo, Footer, UserID) VALUES ('100', 3, '  KEEP  ', "
             "'00123')",
             "INSERT INTO Billing..tbBillRUVFooter (IDNum, SeqNum, Footer, RUVDescription) VALUES ('100', 1, "
             "'10 X 150 = 1,500.00', 'APPENDECTOMY')",
             "INSERT INTO Billing..tbBillRUVFooter (IDNum, SeqNum, Footer, RUVDescription) VALUES ('100', 2, "
             "'5 X 150 = 750.00', 'ANESTHESIA')",
             "INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) VALUES (1, '00123', '')",
             "INSERT INTO Billing..tbTolvHeadInfo (CollectionHead, Title, HeadName) VALUES ('MARIA SANTOS', "
             "'HEAD, CREDIT AND COLLECTION', 'M. SANTOS')",
             "DELETE FROM Billing..tbFinancialUserSettings", rightsRow("1")});
    }
    void TearDown() override
    {
        // The registry of procedures outlives the test object, so a refusal left in place would
        // reach the tests that follow.
        for (auto& undo : restore_)
            undo();
    }

    // Builds the statement that stores a value of the UpdateFooter right for clerk 00123. SetUp
    // stores 1; a test can build the row with another value.
    static QString rightsRow(const QString& updateFooter) { return RightsRow("00123", {"UpdateFooter"}, updateFooter); }

    // Opens the options window of a stay as the main window does (modeless) and loads it.
    frmStatementOfAccountOptions& openModeless(const QString& stay, const QString& account = "C001")
    {
        frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
        // The default window is one instance shared between tests, so it is unloaded first; Load()
        // then starts with the stay set below and not with what an earlier opening left.
        w.Unload();
        w.HospNum = "00001234";
        w.AdmissionNumber = stay;
        w.AccountNum = account;
        // The company boxes count from 1 to 10. They and the primary company are emptied before
        // Load(), so that no company of an earlier stay remains in them.
        for (int n = 1; n <= 10; ++n)
            w.Company(n).clear();
        w.PrimaryCompany.clear();
        w.Load();
        return w;
    }

    // Opens the ledger of a stay and presses its statement-of-account button; the script runs on the
    // options window while it is shown modally.
    void openFromLedger(const QString& stay, std::function<void(frmStatementOfAccountOptions&)> script,
                        const QString& account = "C001")
    {
        // The handlers must be in place before the command runs, because a modal window holds its
        // caller until it closes. The command opens the ledger, the ledger's handler clicks its
        // first option button, and the script then runs on the options window which that click
        // opens.
        modals.On<frmStatementOfAccountOptions>(std::move(script));
        auto press = [](PatientsLedgerBase& ledger) { ledger.cmdOptions[0]->click(); };
        // Either ledger form can open, depending on the layout, so both get the same press through
        // their common base class.
        modals.On<frmPatientsLedger>([press](frmPatientsLedger& w) { press(w); });
        modals.On<frmPatientsLedgerV1>([press](frmPatientsLedgerV1& w) { press(w); });
        openers::FindCommand("frmPatientsLedger")({.hospNum = "00001234",
                                                   .admissionNumber = stay,
                                                   .accountNum = account,
                                                   .layout = ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2)});
    }

    // Replaces a procedure of the embedded server by one that the server refuses, for the test's length.
    void refuse(const QString& name, const QString& message)
    {
        // Fetched before the replacement, since AddProcedure puts the refusal under the same name.
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", name);
        localserver::Registry::AddProcedure(
            "Billing", name,
            [message](auto&, const auto&) -> localserver::ProcedureResult { throw db::Error(message); });
        // The name and the saved procedure are captured by value, as this step runs in TearDown(),
        // after refuse() has returned and its locals are gone.
        restore_.push_back([name, saved] { localserver::Registry::AddProcedure("Billing", name, saved); });
    }
    std::vector<std::function<void()>> restore_;

    // The statements sent since the last call whose text starts with one of the prefixes.
    QStringList sentStarting(const QStringList& prefixes)
    {
        QStringList matching;
        // The order of sending is kept and case is ignored, so Billing.. and BILLING.. both match.
        // A statement that starts with two of the prefixes is listed twice: given Billing and
        // Billing..sp_, the text Billing..sp_X appears two times.
        for (const QString& s : sent())
            for (const QString& p : prefixes)
                if (s.startsWith(p, Qt::CaseInsensitive))
                    matching << s;
        return matching;
    }
};
