/*
 * Gathers a stay and its patient into a StayValues, or puts a person's record straight into boxes.
 * LoadStay decides between admission and visit from the number, opens the stay in the session's
 * shared patient-search component, and only then lets the matching loader read the fields off that
 * component. The loaders run statements of their own for the due date, a visit's guarantor and the
 * current account. The patient step comes last and overwrites names, age and address already set.
 * Dates pass through DayOf, where an invalid QDate means no date.
 */
#include "accounts/StayLoading.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/MaskedEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace accounts {

namespace {

// Brings a member of varying type to a plain day. The time part of a date-time is dropped, and
// text is converted only after IsDate accepts it, so null, blank and unreadable text all end as an
// invalid QDate that callers test with isValid().
QDate DayOf(const QVariant& member)
{
    if (member.isNull())
        return QDate();
    if (member.typeId() == QMetaType::QDateTime)
        return member.toDateTime().date();
    if (member.typeId() == QMetaType::QDate)
        return member.toDate();
    const QString text = member.toString().trimmed();
    if (text.isEmpty() || !lang::IsDate(text))
        return QDate();
    return lang::CDate(text).date();
}

// An invalid day gives an empty string here, not the empty box mask, so a caller that wants the
// mask must test the day first.
QString Slashed(const QDate& day)
{
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}

// A blank name is still set, so it counts as a value for the window instead of leaving the box as
// it was.
void TakeNames(StayValues& out, const components::clsPatient& patient)
{
    out.Set(StayField::HospNum, patient.HospitalNumber);
    out.Set(StayField::LastName, patient.LastName.trimmed());
    out.Set(StayField::FirstName, patient.FirstName.trimmed());
    out.Set(StayField::MiddleName, patient.MiddleName.trimmed());
}

void TakeAddress(StayValues& out, const components::clsAddress& address)
{
    out.Set(StayField::HouseStreet, address.Housestreet.trimmed());
    out.Set(StayField::Barangay, address.Barangay.trimmed());
    out.Set(StayField::ZipCode, address.ZipCode);
    out.Set(StayField::TownProvince, TownProvince(address.Town, address.Province));
}

void TakeDueDate(StayValues& out, const QString& stayNumber, const QVariant& discharge)
{
    db::Recordset rs = session::Connection().Execute(DueDateSql(stayNumber));
    // No row gives a null QVariant, the same as a null column, so DueDateText goes on to the
    // discharge date.
    const QVariant stored = rs.IsOpen() && !rs.Eof() ? rs.Fields("DueDate").Value() : QVariant();
    out.Set(StayField::DueDate, DueDateText(stored, discharge));
}

QString Trimmed(const db::Recordset& rs, const char* column)
{
    return lang::ToText(rs.Fields(QString::fromLatin1(column)).Value()).trimmed();
}

// Reads the session's admission object as OpenAdmission left it, so it must follow a successful
// open with no other admission opened in between.
void LoadAdmission(StayValues& out, const QString& hospNum, const QString& stayNumber, const StayParts& parts)
{
    const components::clsAdmission& a = session::PatientSearch().Admission();
    if (parts.age)
        out.Set(StayField::Age, a.Age);
    if (parts.account)
        out.Set(StayField::Account, a.Account.AccountNumber);
    if (parts.company)
        out.Set(StayField::Company, a.Account.Company);
    if (parts.remarks)
        out.Set(StayField::Remarks, a.Remarks);
    if (parts.guarantor) {
        out.Set(StayField::GuarantorName, a.Guarantor.GuarantorName.trimmed());
        out.Set(StayField::GuarantorAddress, a.Guarantor.GuarantorAddress.trimmed());
        out.Set(StayField::GuarantorTelephone, a.Guarantor.GuarantorTelNumber.trimmed());
        out.Set(StayField::GuarantorEmployer, a.Guarantor.GuarantorEmployer.trimmed());
    }
    if (parts.billingDate)
        out.Set(StayField::BillingDate, DateBoxText(a.BillingDate));
    if (parts.dates) {
        out.Set(StayField::DischargeDate, DateBoxText(a.DischargeDate));
        out.Set(StayField::AdmissionDate, AdmissionDateText(a.AdmissionDate, ModTOLV::BusinessDate));
    }
    if (parts.dueDate)
        TakeDueDate(out, stayNumber, a.DischargeDate);
    if (parts.room)
        out.Set(StayField::Room, a.Room.RoomId);
    if (!hospNum.isEmpty())
        TakeNames(out, a.Patient);
    if (parts.address)
        TakeAddress(out, a.Patient.Address);
    if (parts.currentAccount) {
        db::Recordset rs = session::Connection().OpenRecordset(AdmissionAccountSql(stayNumber), db::CursorType::Dynamic,
                                                               db::LockType::Optimistic);
        if (!rs.Eof()) {
            out.Set(StayField::CurrentAccount, Trimmed(rs, "AccountNum"));
            out.Set(StayField::CurrentCompany, Trimmed(rs, "Company"));
        }
        rs.Close();
    }
}

// A visit supplies no age, room, remarks or address here, whatever the parts ask; age and address
// can still come from the patient step.
void LoadOutPatient(StayValues& out, const QString& stayNumber, const StayParts& parts)
{
    const components::clsOutPatient& v = session::PatientSearch().PatientClass().clsoutpatient();
    if (parts.account)
        out.Set(StayField::Account, v.Account.AccountNumber);
    if (parts.company)
        out.Set(StayField::Company, v.Account.Company);
    if (parts.billingDate)
        out.Set(StayField::BillingDate, DateBoxText(v.BillingDate));
    if (parts.dates) {
        out.Set(StayField::AdmissionDate, AdmissionDateText(v.AdmissionDate, ModTOLV::BusinessDate));
        out.Set(StayField::DischargeDate, DateBoxText(v.DischargeDate));
    }
    if (parts.dueDate)
        TakeDueDate(out, stayNumber, v.DischargeDate);
    if (parts.guarantor) {
        db::Recordset rs = session::Connection().OpenRecordset(OutPatientGuarantorSql(stayNumber),
                                                               db::CursorType::ForwardOnly, db::LockType::Optimistic);
        if (!rs.Eof()) {
            out.Set(StayField::GuarantorName, Trimmed(rs, "GuarantorName"));
            out.Set(StayField::GuarantorAddress, Trimmed(rs, "GuarantorAddress"));
            out.Set(StayField::GuarantorTelephone, Trimmed(rs, "GuarantorTelNum"));
            out.Set(StayField::GuarantorEmployer, Trimmed(rs, "GuarantorEmployer"));
            out.Set(StayField::EmployerAddress, Trimmed(rs, "EmployerAddress"));
            // Both values come from the guarantor row, so a visit gives them only when
            // parts.guarantor is asked for as well.
            if (parts.currentAccount) {
                out.Set(StayField::CurrentAccount, Trimmed(rs, "AccountNum"));
                out.Set(StayField::CurrentCompany, Trimmed(rs, "Company"));
            }
        }
        rs.Close();
    }
}

void LoadPatient(StayValues& out, const QString& hospNum, const StayParts& parts)
{
    components::clsPatient& master = session::PatientSearch().Patientmaster();
    master.LoadPatient(hospNum);
    if (!hospNum.isEmpty()) {
        TakeNames(out, master);
        if (parts.age)
            out.Set(StayField::Age, master.Age);
    }
    TakeAddress(out, master.Address);
}

} // namespace

// The mask "  /  /    " trims to "/  /", which counts as empty; a half-typed "01/  /" does not.
bool IsEmptyDateBox(const QString& text)
{
    const QString trimmed = lang::Trim(text);
    return trimmed.isEmpty() || trimmed == QLatin1String("/  /");
}

QString DateBoxText(const QVariant& member)
{
    const QDate day = DayOf(member);
    return day.isValid() ? Slashed(day) : kEmptyDateBox;
}

// There is no fallback to the empty box here: a missing date becomes the business date, which
// DayOf reads from its text.
QString AdmissionDateText(const QVariant& member, const QString& businessDate)
{
    const QDate day = DayOf(member);
    return Slashed(day.isValid() ? day : DayOf(businessDate));
}

// The stored date wins even when it is earlier than the discharge. With none stored, a discharge
// on 01/15/2024 gives 02/14/2024, as addDays counts calendar days across the month end.
QString DueDateText(const QVariant& storedDueDate, const QVariant& discharge)
{
    const QDate due = DayOf(storedDueDate);
    if (due.isValid())
        return Slashed(due);
    const QDate discharged = DayOf(discharge);
    return discharged.isValid() ? Slashed(discharged.addDays(30)) : kEmptyDateBox;
}

// The separator is added whatever the parts hold, so an empty town and province give ", " and not
// an empty text.
QString TownProvince(const QString& town, const QString& province)
{
    return town.trimmed() + QStringLiteral(", ") + province;
}

QString DueDateSql(const QString& stayNumber)
{
    return QStringLiteral("Billing..sp_TOLV_LoadDueDate ") + db::Quote(stayNumber);
}

QString OutPatientGuarantorSql(const QString& stayNumber)
{
    return QStringLiteral("Billing..sp_TOLV_LoadOutPatientGuarantor ") + db::Quote(stayNumber);
}

QString AdmissionAccountSql(const QString& stayNumber)
{
    return QStringLiteral("Billing..sp_TOLV_LoadAccountNumFromtbPatient ") + db::Quote(stayNumber);
}

StayValues LoadStay(const QString& hospNum, const QString& admissionNumber, const StayParts& parts)
{
    components::clsPatientSearch& search = session::PatientSearch();
    StayValues out;
    const bool admission = staykind::IsInPatient(admissionNumber);
    if (admission) {
        if (search.Admission().OpenAdmission(admissionNumber, hospNum))
            LoadAdmission(out, hospNum, admissionNumber, parts);
    } else {
        bool found = false;
        try {
            found = search.PatientClass().clsoutpatient().OpenOutPatient(admissionNumber);
        } catch (const std::exception&) {
            found = false; // the visit that the component cannot open is one it did not find
        }
        // Stands outside the try, so an error from the visit's own statements reaches the caller
        // instead of passing for a visit not found.
        if (found)
            LoadOutPatient(out, admissionNumber, parts);
    }
    using Step = StayParts::PatientStep;
    // Runs whether or not the stay was found, so the patient can be filled alone. Set() replaces
    // an earlier value, so with Always the master record's names, age and address win over the
    // admission's, while OutPatientOnly keeps the admission's.
    if (parts.patientStep == Step::Always || (parts.patientStep == Step::OutPatientOnly && !admission))
        LoadPatient(out, hospNum, parts);
    return out;
}

// Writes to the boxes directly, so a blank text field clears what its box showed; the civil status
// is the exception.
void FillPersonBoxes(const PersonBoxes& boxes, const components::clsPatient& patient)
{
    boxes.hospNum->setText(patient.HospitalNumber);
    boxes.names[0]->setText(patient.LastName.trimmed());
    boxes.names[1]->setText(patient.FirstName.trimmed());
    boxes.names[2]->setText(patient.MiddleName.trimmed());
    boxes.birthDate->SetText(DateBoxText(patient.BirthDate));
    boxes.sex[patient.Sex == QLatin1String("F") ? 1 : 0]->setChecked(true);
    boxes.birthPlace->setText(patient.BirthPlace);
    if (boxes.age)
        boxes.age->setText(patient.Age);
    boxes.address[0]->setText(patient.Address.Housestreet.trimmed());
    boxes.address[1]->setText(patient.Address.Barangay.trimmed());
    // Element 2 of the address array is left as it was.
    boxes.address[3]->setText(TownProvince(patient.Address.Town, patient.Address.Province));
    boxes.zipCode->setText(patient.Address.ZipCode);
    // A combo box that is not editable changes only if its list holds this text.
    if (!patient.CivilStatus.Description.isEmpty())
        boxes.civilStatus->setCurrentText(patient.CivilStatus.Description);
    boxes.nationality[0]->setText(patient.Nationality.Code);
    boxes.nationality[1]->setText(patient.Nationality.Description);
    boxes.religion[0]->setText(patient.Religion.Code);
    boxes.religion[1]->setText(patient.Religion.Description);
    boxes.account[0]->setText(patient.Account.AccountNumber);
    boxes.account[1]->setText(patient.Account.Company);
    boxes.sss->setText(patient.SSSGSIS);
}

} // namespace accounts
