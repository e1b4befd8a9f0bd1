#pragma once

#include "platform/db/RecordCheck.h"
#include "platform/ui/Form.h"

#include <QList>

#include <utility>

#include <QPointer>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace accounts {
// A patient's master file record as this window reads it: what a window that writes the patient's boxes back
// loaded, for its save to check.
using MasterFileRecord = db::RecordRead;
} // namespace accounts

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
    accounts::MasterFileRecord loaded_;
};

namespace accounts {
QString LoadMasterFileInfoSql(const QString& hospNum);

MasterFileRecord ReadMasterFileRecord(db::Connection& connection, const QString& hospNum);
// Inside a save's transaction on `connection`, before it writes a patient's boxes back: holds the patients'
// master, reads the record again and, when it is no longer the one loaded (changed on another workstation),
// throws db::Error naming the patient and the columns that changed. Nothing of the save is then written.
void RefuseMasterFileChangedSince(db::Connection& connection, const QString& hospNum, const MasterFileRecord& loaded);
// The 27 values in their order, each quoted as it stands (untrimmed), commas without blanks.
QString UpdateMasterFileInfoSql(const QStringList& values);
} // namespace accounts
