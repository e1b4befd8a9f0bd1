#pragma once

#include "accounts/frmPatientMasterFileInfo.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class MaskedEdit;
} // namespace ui

// "Patient/Company Profile": creates or edits one person's master record (names, birth, sex, civil
// status, nationality, religion, family names, SSS number, address, paying account and linked
// number) through the patient-search component's patient object. Modal.
class frmPatientProfile : public ui::Form, public ui::DefaultInstance<frmPatientProfile> {
    Q_OBJECT

public:
    // The person shown; "" while the window holds a new person. Set by the opener.
    QString HospNum;

    QPointer<QLabel> lblTitle, lblSTitle, Label3;
    QPointer<QLineEdit> txtHospNum, txtLinkNum;
    ui::ControlArray<QLineEdit> txtPatientName; // 0 last, 1 first, 2 middle
    // 0 zip code, 1 religion, 2 account, 3 nationality, 4 master search
    ui::ControlArray<QPushButton> cmdBuild;
    QPointer<ui::MaskedEdit> txtBirthDate;
    QPointer<QLineEdit> txtBirthPlace;
    ui::ControlArray<QRadioButton> optSex; // 0 Male, 1 Female
    QPointer<QComboBox> cboCivilStatus;
    ui::ControlArray<QLineEdit> txtNationality; // 0 code, 1 description
    ui::ControlArray<QLineEdit> txtReligion;    // 0 code, 1 description
    QPointer<QLineEdit> txtSpouseName, txtFathersName, txtMothersName, txtSSSNum;
    ui::ControlArray<QLineEdit> txtAccount; // 0 code, 1 company
    ui::ControlArray<QLineEdit> txtAddress; // 0 house/street, 1 barangay, 3 town and province
    QPointer<QLineEdit> txtZipCode;
    ui::ControlArray<QPushButton> optOptions; // 0 "&Save", 1 "&Cancel"

    bool ValidatePatientProfile();
    bool SavePatientProfile();
    // False (the window then holds a new person) when the chosen number has no record.
    bool ReloadPatientProfile();
    void MasterSearch();
    void Save();
    // The checks made when the focus leaves a box; false keeps the focus there.
    bool HospNumCheck();
    bool BirthDateCheck();
    bool ZipCodeCheck();
    bool ReligionCheck();
    bool NationalityCheck();
    bool AccountCheck();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void FillFromPatient(bool reload);
    void ClearPerson();

    // The patient's record as the boxes were filled from it: the save writes the person back whole, so it
    // goes only over this record.
    accounts::MasterFileRecord loaded_;
};

namespace accounts {
QString LinkedNumberSql(const QString& hospNum);
QString HospNumTakenSql(const QString& hospNum);
// Both values trimmed.
QString UpdateLinkedNumberSql(const QString& linkedNumber, const QString& hospNum);
QString UpdateProfileUserSql(const QString& employeeCode, const QString& hospNum);
} // namespace accounts
