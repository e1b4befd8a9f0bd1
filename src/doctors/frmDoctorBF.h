#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QVector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
class MaskedEdit;
class TabbedDialog;
} // namespace ui

// "Doctor Build File": the hospital's doctors in a list, the record of the selected one in the tabs
// below it, and the doctor's clinic-rental terms. Modal.
class frmDoctorBF : public ui::Form, public ui::DefaultInstance<frmDoctorBF> {
    Q_OBJECT

public:
    QPointer<QLineEdit> txtSearch;
    QPointer<QLabel> lblMode, lblRecordNum;
    QPointer<ui::FlexGrid> Grid1;
    QPointer<ui::TabbedDialog> SSTab1;
    QPointer<QGroupBox> frameDoctor, fraSignature;

    // Doctor Info.
    QPointer<QLineEdit> txtDoctorID, txtCommonCode, txtLastName, txtFirstName, txtMiddleName, txtAddress, txtCardCode,
        txtDoctorInfo, txtEmailAdd, txtPhilHealth, txtPMA, txtTin, txtCPNum, txtTelephone, txtLicense, txtPMCC,
        txtTaxNum, txtBankAccount, txtTitle, txtDocClinic, txtCategoryID, txtCategory, txtWithTax, txtVendorID,
        txtVendor;
    QPointer<ui::MaskedEdit> txtBday;
    QPointer<QPlainTextEdit> txtDoctorsInfo;
    QPointer<QRadioButton> optFemale, optMale;
    QPointer<QCheckBox> chkStatus;
    // Specialization codes and names: indexes 0 and 1 are txtSpCode, index 2 txtSpCode1.
    QVector<QPointer<QLineEdit>> txtSpCode, txtspecialization;
    QVector<QPointer<QPushButton>> cmdHelp;
    QPointer<QPushButton> cmdCat, cmdVend, cmdSig;
    QPointer<QLabel> imgSig;

    // Clinic Schedule: index 0 is Sunday, 1 to 6 Monday to Saturday.
    QVector<QPointer<QLineEdit>> txtSchedule;
    QPointer<QCheckBox> chkResident, chkCourtesy, chkVisiting, chkOPDCheckup, chkHouseCase;

    // Rental.
    QPointer<QLineEdit> txtCode, txtName, txtGrossRental, txtLightBill, txtTelBill, txtWaterBill, txtCable, txtRoomID,
        txtTaxPercent, txtRate, txtRentalVat;
    QPointer<QPushButton> cmdRentalEdit, cmdRentalSave, cmdRentalCancel, cmdRentalExit;

    QPointer<QPushButton> cmdRefresh, cmdAdd, cmdEdit, cmdSave, cmdCancel, cmdExit, cmdPrint;

    void ClearRentalInfo();
    void ClearDoctorFields();
    void ShowSelectedDoctor();
    // The list load: at opening, on every return to the window, and after Cancel.
    void LoadDoctorList();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void SetRecordLabel();
    // Makes a doctor's row current with the whole row highlighted, optionally as the first visible row.
    void SelectRow(int row, bool onTop);
    void SetBrowsing(bool browsing);
    QVector<QLineEdit*> RentalTermBoxes() const;

    bool firstActivation_ = false;
};

namespace doctors {

QString DoctorListSql();
// The one-doctor search as the display sends it (code upper-trimmed, no blanks after the commas).
QString DoctorRecordSql(const QString& code);
// "[3]  out of  [12]".
QString DoctorRecordLabel(int row, int count);

} // namespace doctors
