#pragma once

#include <QList>

#include <utility>

#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Patient Master File Information": a patient's extended master data (address, telephone, birth date,
// SSS number, occupation, family, employer, other contact) and the blocklisted status, opened from the
// patient's ledger. Whether the texts may be edited is a workstation preference of the user (the
// settings window's "update master file" switch), not an access right. Modal.
class frmPatientMasterFileInfo : public ui::Form, public ui::DefaultInstance<frmPatientMasterFileInfo> {
    Q_OBJECT

public:
    QPointer<QLineEdit> txtStreet, txtBarangay, txtTown, txtTelNo, txtBirthDate, txtSSS;
    QPointer<QPushButton> cmdSearchZipCode;
    QPointer<QRadioButton> optMale, optFemale;
    QPointer<QLineEdit> txtCivilStatus, txtNationalilty, txtReligion, txtOccupation, txtBarangayCaptain, txtEmployeeNo;
    QPointer<QCheckBox> chkBlockListed, chkSeniorCitizen;
    QPointer<QLineEdit> txtSpouse, txtSpouseAddress, txtSpouseTelNo;
    QPointer<QLineEdit> txtFather, txtFatherAddress, txtFatherTelNo;
    QPointer<QLineEdit> txtMother, txtMotherAddress, txtMotherTelNo;
    QPointer<QLineEdit> txtEmployer, txtEmployerAddress, txtEmployerTelNo;
    QPointer<QLineEdit> txtContact, txtContactAddress, txtContactTelNo, txtContactRelation;
    QPointer<QPushButton> cmdSave, cmdCancel;

    // Keeps the patient whose data the next LoadForm shows.
    void InitializeParms(const QString& pstrHospNum);
    // Loads the window and the patient's data, then shows it modally. A load that fails is shown and
    // the window is not opened, so that empty boxes can never be saved over the patient's data.
    void LoadForm();

    void LoadMasterFileInfo();
    void SearchZipCode();
    void SaveMasterFileInfo();
    QString ZipCode() const { return zipCode_; }

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    QString hospNum_;
    QString zipCode_;
    // The record as it was loaded, column by column: the save writes every box back, so it goes only over
    // this record.
    QList<std::pair<QString, QString>> loaded_;
};

namespace accounts {
QString LoadMasterFileInfoSql(const QString& hospNum);
// The 27 values in their order, each quoted as it stands (untrimmed), commas without blanks.
QString UpdateMasterFileInfoSql(const QStringList& values);
} // namespace accounts
