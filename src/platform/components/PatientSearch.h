#pragma once

#include "platform/db/Recordset.h"
#include "platform/lang/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

namespace db {
class Connection;
} // namespace db

namespace components {

// The account a stay is charged to.
struct clsAccount {
    QString AccountNumber;
    QString Company;
};

struct clsAddress {
    QString Housestreet;
    QString Barangay;
    QString Town;
    QString Province;
    QString ZipCode;
};

struct clsDoctorName {
    QString CompleteName;
};

// A coded item of the patient's record (civil status, nationality, religion): its code and name.
struct clsCodedItem {
    QString Code;
    QString Description;
};

// The person responsible for a stay's account.
struct clsGuarantor {
    QString GuarantorName;
    QString GuarantorAddress;
    QString GuarantorTelNumber;
    QString GuarantorEmployer;
};

// The names of the spouse and the parents, as the patient's profile keeps them.
struct clsSpouse {
    QString SpouseName;
};
struct clsFather {
    QString FatherName;
};
struct clsMother {
    QString MotherName;
};

struct clsRoom {
    QString RoomId;
    QString RoomClassID;     // the rate class that prices the stay's exams
    lang::Currency RoomRate; // a day's charge of the room
};

// A patient's master record (Patient_Data..tbMaster).
class clsPatient {
public:
    explicit clsPatient(db::Connection*& connection) : connection_(connection) {}

    QString HospitalNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Age;
    QString Sex;
    QString TelNumber;
    QVariant BirthDate;
    QString BirthPlace;
    clsAddress Address;
    clsCodedItem CivilStatus; // code "0" to "5", Description "Child" to "Divorced"
    clsCodedItem Nationality;
    clsCodedItem Religion;
    clsAccount Account; // the patient's usual account
    QString SSSGSIS;
    clsSpouse Spouse;
    clsFather Father;
    clsMother Mother;

    // Loads the patient of a hospital number; false (and every member empty) when there is none.
    bool LoadPatient(const QString& hospitalNumber);
    void Clear();
    // Writes the members to the master of HospitalNumber, adding the person's rows when the number is
    // new, in one transaction. False (nothing written) for an empty number or when a statement fails.
    // The town and province are the members' while the person keeps the zip code it was loaded with,
    // else those of the zip code; the age is left as it is.
    bool Update();

private:
    db::Connection*& connection_;
    // The person and zip code of the last load: the town and province loaded with them stand.
    QString loadedNumber_;
    QString loadedZipCode_;
};

// An in-patient stay (Patient_Data..tbPatient) with its patient.
class clsAdmission {
public:
    explicit clsAdmission(db::Connection*& connection) : Patient(connection), connection_(connection) {}

    QString AdmissionNumber;
    clsAccount Account;
    QVariant AdmissionDate; // NULL when unset
    QVariant DischargeDate;
    QVariant BillingDate;
    lang::Currency Creditline;
    // Codes of the clerks who admitted, billed and discharged the stay.
    QString AdmittingClerk;
    QString BillingClerk;
    QString DischargeClerk;
    QString Age;     // the patient's age at the admission
    QString Remarks; // the credit-investigation remark
    clsGuarantor Guarantor;
    clsRoom Room;
    clsDoctorName AttendingDoctor1;
    clsPatient Patient;

    // Opens the stay of an admission number and hospital number; false when there is none.
    bool OpenAdmission(const QString& admissionNumber, const QString& hospitalNumber);
    void Clear();

private:
    db::Connection*& connection_;
};

// An out-patient visit (Patient_Data..tbOutPatient).
class clsOutPatient {
public:
    explicit clsOutPatient(db::Connection*& connection) : connection_(connection) {}

    QString IdNum;
    QString HospitalNumber;
    clsAccount Account;
    QVariant AdmissionDate;
    QVariant DischargeDate;
    QVariant BillingDate;
    clsDoctorName Doctor1;

    // Opens a visit by its number; false when there is none.
    bool OpenOutPatient(const QString& visitNumber);
    void Clear();

private:
    db::Connection*& connection_;
};

// The patient-search component's query object.
class clsPatientClass {
public:
    explicit clsPatientClass(db::Connection*& connection) : connection_(connection), outPatient_(connection) {}

    // Runs one statement on the component's connection to the patient database and returns its rows
    // (an open recordset; closed when the statement gives none). Errors raise db::Error.
    db::Recordset ExecuteCommand(const QString& sql);

    clsOutPatient& clsoutpatient() { return outPatient_; }

private:
    db::Connection*& connection_;
    clsOutPatient outPatient_;
};

// The patient-search component: patients, stays and visits, and statements on the patient database.
class clsPatientSearch {
public:
    clsPatientSearch();
    ~clsPatientSearch();
    clsPatientSearch(const clsPatientSearch&) = delete;
    clsPatientSearch& operator=(const clsPatientSearch&) = delete;

    // Connects with the log-in's connection string (the open connection of that string is shared);
    // false when no open connection answers to it.
    bool InitConnection(const QString& connectionString, const QString& mtsServer);
    // Uses an open connection directly (tests of windows that use the component).
    void UseConnection(std::shared_ptr<db::Connection> connection);
    db::Connection* Connection() const { return raw_; }

    clsPatientClass& PatientClass() { return patientClass_; }
    clsAdmission& Admission() { return admission_; }
    clsPatient& Patientmaster() { return patientmaster_; }

    // Whether a room code is a room of the build file; true fills Room with it (its code as stored).
    bool validateroom(const QString& room);
    clsRoom Room;

private:
    std::shared_ptr<db::Connection> connection_;
    db::Connection* raw_ = nullptr;
    clsPatientClass patientClass_{raw_};
    clsAdmission admission_{raw_};
    clsPatient patientmaster_{raw_};
};

} // namespace components
