#pragma once

#include "platform/ui/ControlArray.h"

#include <QMap>
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace components {
class clsPatient;
} // namespace components
namespace ui {
class MaskedEdit;
} // namespace ui

// Loading one stay (an in-patient admission or an out-patient visit) and its patient into the boxes of
// the account windows, with the date rules they share. A loader fills a StayValues with the fields the
// window takes; a field that is not set leaves the window's box as it was.
namespace accounts {

// The empty date box: mask "##/##/####" with nothing typed.
inline const QString kEmptyDateBox = QStringLiteral("  /  /    ");

enum class StayField {
    Account, // the stay's account number (as the component gives it)
    Company, // its company name
    GuarantorName,
    GuarantorAddress,
    GuarantorTelephone,
    GuarantorEmployer,
    EmployerAddress,
    BillingDate,
    AdmissionDate,
    DischargeDate,
    DueDate,
    Room,
    HospNum,
    LastName,
    FirstName,
    MiddleName,
    Age,
    HouseStreet,
    Barangay,
    ZipCode,
    TownProvince,
    CurrentAccount, // the account read back for the account-number update
    CurrentCompany,
    Remarks,
};

struct StayValues {
    QMap<StayField, QString> values;
    void Set(StayField field, const QString& value) { values.insert(field, value); }
    bool Has(StayField field) const { return values.contains(field); }
    QString Get(StayField field) const { return values.value(field); }
};

// Which parts of the stay a window takes.
struct StayParts {
    bool age = false;
    bool account = false;   // the stay's account number
    bool company = false;   // with its company name
    bool guarantor = false; // the admission's four guarantor fields, the visit's guarantor statement
    bool dates = true;      // admission and discharge dates
    bool billingDate = false;
    bool dueDate = false;
    bool room = false;
    bool address = true; // the admission's address and the patient-master step's
    bool remarks = false;
    bool currentAccount = false; // the admission's account statement, the visit's from its guarantor row
    enum class PatientStep {
        Always,
        OutPatientOnly,
        Never
    } patientStep = PatientStep::Always;
};

// ---- Rules ----
// True when a date box is empty: its trimmed text is "/  /" (or nothing).
bool IsEmptyDateBox(const QString& text);
// A component's date member: null (no date) gives the empty box, any date "mm/dd/yyyy".
QString DateBoxText(const QVariant& member);
// The admission date: none gives the business date's day, "mm/dd/yyyy".
QString AdmissionDateText(const QVariant& member, const QString& businessDate);
// The due date from the due-date statement's value and the stay's discharge date: the stored due date
// "mm/dd/yyyy"; without one 30 days after the discharge date; without either the empty box.
QString DueDateText(const QVariant& storedDueDate, const QVariant& discharge);
// The trimmed town, ", " and the province as given.
QString TownProvince(const QString& town, const QString& province);

// ---- Statements ----
QString DueDateSql(const QString& stayNumber);
QString OutPatientGuarantorSql(const QString& stayNumber);
QString AdmissionAccountSql(const QString& stayNumber);

// ---- Loading ----
// Loads the stay of `admissionNumber` (patient `hospNum`, may be empty) through the patient-search
// component and the billing database, taking the parts given. Errors of the component or of a statement
// pass to the caller (a visit the component cannot open counts as not found).
StayValues LoadStay(const QString& hospNum, const QString& admissionNumber, const StayParts& parts);

// The boxes of a person's master record that the opening-balance and patient-profile windows show
// alike. Names, address, nationality, religion and account are the windows' arrays (0 code, 1 name).
struct PersonBoxes {
    QLineEdit* hospNum;
    const ui::ControlArray<QLineEdit>& names; // 0 last, 1 first, 2 middle
    ui::MaskedEdit* birthDate;
    const ui::ControlArray<QRadioButton>& sex; // 0 Male, 1 Female
    QLineEdit* birthPlace;
    QLineEdit* age;                             // null where the window shows no age
    const ui::ControlArray<QLineEdit>& address; // 0 house/street, 1 barangay, 3 town and province
    QLineEdit* zipCode;
    QComboBox* civilStatus;
    const ui::ControlArray<QLineEdit>& nationality;
    const ui::ControlArray<QLineEdit>& religion;
    const ui::ControlArray<QLineEdit>& account;
    QLineEdit* sss;
};

// Fills the boxes from the patient object: names, house/street and barangay trimmed, the town trimmed
// and the province as stored, Female for sex "F" and Male otherwise, the civil status only when the
// person has one.
void FillPersonBoxes(const PersonBoxes& boxes, const components::clsPatient& patient);

} // namespace accounts
