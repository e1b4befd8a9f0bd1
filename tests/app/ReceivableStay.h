#pragma once

#include "StartedProgram.h"
#include "core/ModTOLV.h"
#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace app_tests {

// One in-patient stay (7000771) of an employees' company account (E0777, SANTOS, MARIA, of the business class EMP)
// of a senior citizen, with a laboratory package and the employer's receipt of 5,000.00 (LS7771) to allocate: the
// stay whose saves, made through their own windows, every reader of what it owes must follow alike.
class ReceivableStay : public StartedProgram {
protected:
    void SetUp() override
    {
        StartedProgram::SetUp();
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::HospitalName = "ST. JUDE";
        ModTOLV::HospitalAddress = "Rizal Ave.";
        for (const char* sql : {
                 "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, EmployeeID, BusinessClass) VALUES "
                 "('E0777', 'SANTOS, MARIA', 'E', '2021-0777', 'EMP')",
                 "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                 "SeniorCitizenID) VALUES ('00007771', 'ZAMORA', 'LUIS', 'REYES', 'M', '1950-03-15', 'SC-7771')",
                 // A laboratory package of ten fecalyses for 500.00, the stay's package.
                 "INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package, Gender) VALUES ('PKE01', 'LABORATORY "
                 "PACKAGE', '')",
                 "INSERT INTO Build_File..tbcoadmpackage_items (PackageID, RevenueID, ItemID, Description, Amount, "
                 "Qty, "
                 "GroupCode, TotalGross) VALUES ('PKE01', 'LB', 'LB101', 'FECALYSIS', '100', '10', '0', '500')",
                 "INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('7000771', 'PKE01')",
                 // The employer's receipt of 5,000.00, to be allocated.
                 "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
                 "Amount) VALUES ('LS7771', 'E0777', 'E0777', '', '', '2026-12-09 10:00:00', 5000)",
                 "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
                 "DcrDate) VALUES ('7000771', '00007771', 'E0777', 'W100', '2026-12-01 08:00:00', '2026-12-08 "
                 "10:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000771', '00007771', "
                 "'E0777')",
             })
            data_->Execute(sql);
    }

    QList<QList<QVariant>> rowsOf(const QString& sql) { return data_->Execute(sql).Data().rows; }
    static lang::Currency money(const QVariant& value) { return lang::Currency::FromDouble(value.toDouble()); }
};

} // namespace app_tests
