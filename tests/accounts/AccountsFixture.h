#pragma once

#include "core/ModTOLV.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QStringList>

// The patient-search, billing and code-search components on a test's connection, as start-up connects
// them.
inline void ConnectComponents(const std::shared_ptr<db::Connection>& connection)
{
    ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
    ModTOLV::PatientSearch->UseConnection(connection);
    ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
    ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
    ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
    ModTOLV::BillingComponent->UseConnection(connection);
    ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
    ModTOLV::CodeSearch->SetConnection(connection);
}

// A procedure of the billing database that the server refuses with "Server is down." while the object
// lives.
class ProcedureRefused {
public:
    explicit ProcedureRefused(const QString& name)
        : name_(name), kept_(localserver::Registry::FindProcedure("Billing", name))
    {
        localserver::Registry::AddProcedure(
            "Billing", name,
            [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                throw db::Error("Server is down.");
            });
    }
    ~ProcedureRefused() { localserver::Registry::AddProcedure("Billing", name_, kept_); }
    ProcedureRefused(const ProcedureRefused&) = delete;
    ProcedureRefused& operator=(const ProcedureRefused&) = delete;

private:
    QString name_;
    localserver::ProcedureFn kept_;
};

// A window test on an embedded server holding one patient with an admission and a visit, the
// components connected as start-up connects them, and the business day 12/13/2026.
class AccountsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::BusinessDate = "12/13/2026 9:00:00 AM";
        ModTOLV::ClientCode = "DEMO";
        ConnectComponents(connection_);
        // A code that matches no row exactly opens the pick-list, which the user closes without a pick.
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        exec({
            "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C0001', 'MABUHAY HEALTH PLAN')",
            "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C0002', 'LUNTIAN SHIPPING')",
            "INSERT INTO Build_File..tbcoAddress (ZipCode, Town, Province) VALUES ('1600', 'PASIG', 'METRO MANILA')",
            "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
            "VALUES ('00001001', 'CRUZ', 'JUAN', 'PEREZ', 'M', '1980-03-07')",
            "INSERT INTO Patient_Data..tbMaster2 (HospNum, Address1, Address2, ZipCode, Age, CivilStatus, SSSNo) "
            "VALUES ('00001001', '12 RIZAL ST', 'SAN ROQUE', '1600', '46', '2', '33-1234')",
            "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, RoomID) "
            "VALUES ('0000501', '00001001', 'C0001', '2026-12-01 08:00:00', 'W101')",
            "INSERT INTO Patient_Data..tbPatientGuarantor (IDNum, GuarantorName, GuarantorAddress, GuarantorTelNum) "
            "VALUES ('0000501', 'O''BRIEN', 'MAKATI', '555-0101')",
            "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate) "
            "VALUES ('P0000701', '00001001', 'C0002', '2025-11-10 09:00:00', '2026-01-15 10:00:00', '2026-11-10 "
            "15:00:00')",
            "INSERT INTO Patient_Data..tbPatientGuarantor (IDNum, GuarantorName, GuarantorEmployer, EmployerAddress) "
            "VALUES ('P0000701', 'ANA CRUZ', 'LUNTIAN', 'PORT AREA')",
        });
    }

    // The statements sent to the billing database's procedures (the component's own reads left out).
    QStringList billingCalls() const
    {
        QStringList calls;
        for (const QString& sql : sent())
            if (sql.startsWith("Billing..") || sql == "BEGIN TRANSACTION" || sql == "COMMIT TRANSACTION" ||
                sql == "ROLLBACK TRANSACTION" || sql.startsWith("BILLING.."))
                calls << sql;
        return calls;
    }

    support::PinnedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
};
