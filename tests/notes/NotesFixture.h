#pragma once

#include "accounts/AccountsFixture.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "notes/NotesCommands.h"
#include "notes/frmPromisory.h"
#include "notes/frmReminderLetter.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/report/ShowRecorder.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/PrintedReport.h"

// The business day of the fixture's session.
inline const QDate kBusinessDay(2026, 12, 14);

// A clerk "00123" (Clerk) on an embedded server with the components connected, the business day 12/14/2026,
// and:
//   100  an in-patient stay of CRUZ, JUAN P with a receivable header, a hospital bill of 6,000.00 and
//        Dr. ALCANTARA's fee of 3,000.00, without a note;
//   200  another receivable stay whose note is number 00000127;
//   co-makers CM001 LAGMAN, ROBERTO S., CM002 QUINTO, MARILYN (no middle name), CM003 LAGDAMEO, ANA R.
class NotesTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        // The server's own stamps (the reminder dates) fall on the session's business day, whatever today is.
        server_->SetClock(QDateTime(kBusinessDay, QTime(9, 0)));
        AdoptUser();
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::BusinessDate = "12/14/2026 9:00:00 AM";
        ModTOLV::ClientCode = "DEMO";
        ModTOLV::HospitalName = "DEMO HOSPITAL";
        ModTOLV::HospitalAddress = "Demo City";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ConnectComponents(connection_);
        notes::RegisterCommands();
        exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('200', '00001234', 'C001')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
              "'R1', 'RB', '', 6000, 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('100', "
              "'R2', 'MD', '1001', 3000, 'D')",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1001', 'ALCANTARA', "
              "'RAMON')",
              "INSERT INTO Billing..tbTolvPromisory (IDNum, PnNumber) VALUES ('200', '00000127')",
              "INSERT INTO Billing..tbTolvCoMaker (Code, LastName, FirstName, MiddleName, Barangay, ZipCode, TelNo, "
              "Relationship, EmployerName, EmployerAddress, EmployerTelNo, Remarks) VALUES ('CM001', 'LAGMAN', "
              "'ROBERTO', 'S.', 'POBLACION', '4100', '555-0142', 'BROTHER', 'LUNTIAN SHIPPING', 'PIER 4', "
              "'555-0300', 'GOOD PAYER')",
              "INSERT INTO Billing..tbTolvCoMaker (Code, LastName, FirstName, MiddleName, Barangay, ZipCode, TelNo, "
              "Relationship) VALUES ('CM002', 'QUINTO', 'MARILYN', '', 'MALIGAYA', '4102', '0917-555', 'DAUGHTER')",
              "INSERT INTO Billing..tbTolvCoMaker (Code, LastName, FirstName, MiddleName, Barangay, ZipCode) VALUES "
              "('CM003', 'LAGDAMEO', 'ANA', 'R.', 'SAN ROQUE', '4103')"});
    }

    // Opens the note of a stay as the ledger does, runs the script on the window and leaves it.
    void openNote(const QString& stay, const std::function<void(frmPromisory&)>& script)
    {
        modals.On<frmPromisory>([=, this](frmPromisory& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("frmPromisory")({.hospNum = "00001234",
                                              .admissionNumber = stay,
                                              .patientName = "Mr. JUAN CRUZ",
                                              .address = "12 RIZAL ST. DEMO CITY",
                                              .telNum = "0917-1234",
                                              .confinementDate = "12/01/2026 - "});
    }

    // Opens stay 100's notices as the ledger does, runs the script on the window and leaves it.
    void openNotices(const std::function<void(frmReminderLetter&)>& script)
    {
        modals.On<frmReminderLetter>([=, this](frmReminderLetter& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("frmReminderLetter")({.admissionNumber = "100",
                                                   .patientName = "Juan Cruz",
                                                   .address = "12 Rizal St. Brgy. 4",
                                                   .address2 = "Makati",
                                                   .lastName = "Cruz",
                                                   .confinementDate = "12/01/2026 - ",
                                                   .totalBill = 9000});
    }

    // The text pdftotext reads from a report shown, printed.
    static QString printedText(const report::ShowRecord& shown) { return support::PrintedReportText(shown.report); }

    localserver::LocalConnection& local() { return dynamic_cast<localserver::LocalConnection&>(*connection_); }

    report::ShowRecorder shows;
};
