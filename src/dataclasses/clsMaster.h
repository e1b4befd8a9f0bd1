#pragma once

#include <QString>

// The patient-master record of one person. The properties are plain stored values; OpenMasterFile fills
// them from the patient master, the name and address only or the whole record, and leaves the others as
// they were.
class clsMaster {
public:
    QString PatientStatus;
    QString Occupation;
    QString SSSGSISNum;
    QString MotherTelNum;
    QString MotherAddress;
    QString MotherName;
    QString FatherTelNum;
    QString FatherAddress;
    QString FatherName;
    QString SpouseTelNum;
    QString SpouseAddress;
    QString SpouseName;
    QString BarangayCaptain;
    QString ContactRelation;
    QString ContactTelNum;
    QString ContactAddress;
    QString ContactName;
    QString EmployerTelNum;
    QString EmployerAddress;
    QString EmployerName;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    bool SeniorCitizen = false;
    QString Spouse;
    QString Religion;
    QString Nationality;
    QString Telephone;
    // "0" when the master keeps no birth date.
    QString BirthDate;
    QString Town;
    QString Barangay;
    QString Housestreet;
    QString CivilStatus;
    QString Sex;
    QString HospitalNumber;

    // Reads the master record of the hospital number into the properties (texts upper-trimmed), the whole
    // record unless BasicInformationOnly; with no record nothing changes. True whether or not a record
    // came. The shared search result set must be closed on entry; it is closed on return.
    bool OpenMasterFile(const QString& ParamHospitalNumber, bool BasicInformationOnly);
};
