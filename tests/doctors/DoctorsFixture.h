#pragma once

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "doctors/DoctorsCommands.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "platform/components/CodeSearch.h"
#include "platform/localserver/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QTemporaryDir>

#include <functional>
#include <vector>

// The clerk "00123" on 12/10/2026, client KRV, two doctors with their bank accounts and tax rates, and the
// fees of early December: in-patient card lines of both doctors (5,000.00 at 3% and 1,234.50 at 0.5%), one
// in-patient check line (8,000.00), in-patient cash lines (4,000.00 and 2,000.00), an out-patient card line
// and an AR patient's line.
class DoctorsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    QTemporaryDir profile_;

    void SetUp() override
    {
        Open();
        AdoptUser({"00123", "CLERK, ANA", "", "", "", false});
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::ClientCode = "KRV";
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::HospitalAddress = "1 Main St.";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
        ModTOLV::CodeSearch->SetConnection(connection_);
        qputenv("USERPROFILE", profile_.path().toUtf8());
        doctors::RegisterCommands();
        exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, BankAccount, WithholdingTax) "
              "VALUES ('1001', 'ALCANTARA', 'RAMON', '0012-3456-78', 10)",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, BankAccount, WithholdingTax) "
              "VALUES ('1002', 'BUENAVENTURA', 'CARMELA', '0012-3456-79', 15)",
              line("2026-12-01", "1001", "26000101", "DELA CRUZ, JUAN", "I", "CD", "5000", "3"),
              line("2026-12-02", "1002", "26000102", "SANTOS, MARIA", "I", "CD", "1234.5", "0.5"),
              line("2026-12-03", "1002", "26000103", "REYES, JOSE", "I", "CD", "700", "0"),
              line("2026-12-02", "1001", "26000104", "GARCIA, ANA", "I", "CH", "8000", "0"),
              line("2026-12-03", "1002", "26000105", "BAUTISTA, ELENA", "I", "CC", "4000", "0"),
              line("2026-12-04", "1001", "26000106", "RAMOS, ROMEO", "I", "CC", "2000", "0"),
              line("2026-12-04", "1001", "T2600201", "AQUINO, TERESA", "O", "CD", "1500", "3"),
              line("2026-12-05", "1002", "26000107", "PASCUAL, ANDRES", "A", "CC", "9000", "0")});
    }

    static QString line(const char* day, const char* doctor, const char* stay, const char* patient,
                        const char* patientClass, const char* paid, const char* amount, const char* rate)
    {
        return QString("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
                       "PaymentType, Amount, Rate, PaidDate, ClearingDays, Remarks) VALUES ('%1 10:00', '%2', '%3', "
                       "'%4', '%5', '%6', %7, %8, '%1', 3, 'REMARK')")
            .arg(day, doctor, stay, patient, patientClass, paid, amount, rate);
    }

    void run(const char* command)
    {
        const openers::Command found = openers::FindCommand(QString::fromLatin1(command));
        ASSERT_TRUE(found) << command;
        found();
    }
    // Opens a mode of the disbursement window with every tab's period set to December 1 to 10.
    frmPerDoctorPerOR& openDecember(const char* command)
    {
        run(command);
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
            w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 10));
        }
        return w;
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    QStringList sentLike(const QString& fragment)
    {
        QStringList found;
        for (const QString& statement : sent())
            if (statement.contains(fragment))
                found << statement;
        return found;
    }

    // Replaces a billing procedure for the test's length.
    void replaceProcedure(const QString& name, localserver::ProcedureFn fn)
    {
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", name);
        localserver::Registry::AddProcedure("Billing", name, std::move(fn));
        restore_.push_back([name, saved] { localserver::Registry::AddProcedure("Billing", name, saved); });
    }
    void TearDown() override
    {
        for (auto& restore : restore_)
            restore();
    }

    // With AR_SCREENSHOT_DIR set, saves the window as a picture there.
    static void screenshot(QWidget& window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            window.grab().save(folder + "/" + name + ".png");
    }

private:
    std::vector<std::function<void()>> restore_;
};

// The demo hospital on 12/14/2026 with the clerk "00123" signed in.
class DemoDoctorsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(14, 30))};

    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00123", "CLERK, ANA", "", "", "", false});
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        doctors::RegisterCommands();
    }
};
