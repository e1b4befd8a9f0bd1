#pragma once

#include "accounts/frmPatientMasterFileInfo.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class BillingGrid;
class DatePicker;
class MaskedEdit;
} // namespace ui

// The opening-balance registration: the receivable a patient already owed when the account was taken
// up. The patient is found in the master (or is new and numbered at save); one save writes the master
// data, the receivable header of a new stay and its hospital-bill and doctors' lines in one transaction.
class frmARRegistration : public ui::Form, public ui::DefaultInstance<frmARRegistration> {
    Q_OBJECT

public:
    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    ui::ControlArray<QLineEdit> txtPatientName; // 0 last, 1 first, 2 middle
    ui::ControlArray<QPushButton> cmdBuild;     // 0 zip code, 1 master search, 2 account, 3 nationality, 4 religion
    QPointer<QLineEdit> txtHospNum;
    ui::ControlArray<QLineEdit> txtAccount; // 0 code, 1 name
    QPointer<ui::DatePicker> dtpAdmDate;
    QPointer<ui::DatePicker> dtpDcrDate;
    QPointer<QComboBox> cboPatientType;
    QPointer<QComboBox> cboCivilStatus;
    ui::ControlArray<QLineEdit> txtAddress; // 0 house/street, 1 barangay, 3 town and province
    QPointer<QLineEdit> txtZipCode;
    QPointer<QLineEdit> txtBirthPlace;
    ui::ControlArray<QLineEdit> txtNationality; // 0 code, 1 name
    ui::ControlArray<QLineEdit> txtReligion;    // 0 code, 1 name
    QPointer<QLineEdit> txtSSSNum;
    ui::ControlArray<QRadioButton> optSex; // 0 Male, 1 Female
    QPointer<ui::MaskedEdit> txtBirthDate;
    QPointer<QLineEdit> txtAge;
    QPointer<QLineEdit> txtAmount;
    QPointer<ui::BillingGrid> grdProfFee;
    ui::ControlArray<QPushButton> cmdOptions; // 0 "&Save   ", 1 "&Cancel  "
    QPointer<QPushButton> cmdPersonal;

    // Clears the fee grid and lays it out again.
    void ClearDetails();
    // True for a blank date (the answer given), false for a text that is not a date; otherwise whether
    // it lies within the bounds (a bound that is blank or not a date does not limit). Compared as
    // "yyyy/mm/dd" texts.
    bool ValidateDate(const QString& dateText, const QString& lower, const QString& upper, bool blankResult) const;

    // The person being registered (empty for a new person until the save numbers one) and the stay
    // number issued by the last save.
    QString HospNumber() const { return hospNum_; }
    QString StayNumber() const { return idNum_; }

    void NameEntered(int index);
    void MasterSearch();
    void Personal();
    void Save();
    // The checks made when the focus leaves a box; false keeps the focus there.
    bool ZipCodeCheck();
    bool NationalityCheck();
    bool ReligionCheck();
    bool AccountCheck();
    bool BirthDateCheck();
    bool AgeCheck();
    bool AmountCheck();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void SetupProfFeeGrid();
    void LoadRegistrationPatient();
    void SetPersonLocked(bool locked);
    bool ValidateRegistrationPatient();
    bool ValidateRegistrationDates();
    bool SaveBeginningBalanceLines();
    void FeeEntry(bool enterPressed);
    int KeyPreview(int key);

    QString hospNum_;
    // The found patient's record as the boxes were filled from it (empty for a new person): the save writes the
    // person back, so it goes only over this record.
    accounts::MasterFileRecord loaded_;
    db::RecordRead loadedNames_; // the found person's names as stored when the boxes were filled
    QString idNum_;
};

namespace accounts {

// "O" for an out-patient stay (the type's text "OUT-PATIENT", any letter case), else "I".
QString PatientTypeLetter(const QString& patientType);
// A person's names as they are stored: the registration writes them back with the person, so its save checks
// them against what it filled its boxes from.
QString PatientNamesSql(const QString& hospNum);
// "0" Child, "1" Single, "2" Married, "3" Widow, "4" Separated, "5" Divorced; "" for any other text.
QString CivilStatusCode(const QString& civilStatus);
// The ledger lines of an opening balance: the hospital bill (when its amount is a non-zero number) and
// one line per fee row with an amount. Each is the 12 leading values of the ledger-line call.
struct FeeRow {
    QString doctorCode;
    QString amount;
};
QList<QStringList> BeginningBalanceLines(const QString& patientTypeLetter, const QString& stayNumber,
                                         const QString& hospNum, const QString& hospitalBill, const QList<FeeRow>& fees,
                                         const QString& employeeCode, const QString& clientCode);
// The header of the opening balance's new stay (the 15-value form).
QStringList BeginningBalanceHeader(const QString& hospNum, const QString& stayNumber, const QDate& admitted,
                                   const QDate& discharged, const QString& account, const QString& employeeCode,
                                   const QString& age, const QString& patientTypeLetter);

} // namespace accounts
