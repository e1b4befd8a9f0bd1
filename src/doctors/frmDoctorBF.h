#pragma once

#include "platform/ui/Form.h"

#include "platform/db/RecordCheck.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

#include <optional>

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

    // The print options behind the Print button, which the window never shows.
    QPointer<QGroupBox> pictPrintOption;
    QPointer<QRadioButton> optALL, optAllActive, optAllInactive;
    QPointer<QPushButton> cmdPrintOption, cmdCancelPrint;

    // Stores the nine rental terms under the doctor of the code box; false when a term was refused or the
    // server failed, the user having been told why.
    bool SaveRental();
    // The next numeric doctor code; nothing when the file gives no row.
    std::optional<qint32> Get_DoctorID();
    void ClearRentalInfo();
    void ClearDoctorFields();
    void ShowSelectedDoctor();
    // The list load: at opening, on every return to the window, and after Cancel.
    void LoadDoctorList();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdRentalEdit_Click();
    void cmdRentalSave_Click();
    // Cancel of a rental edit: the stored terms come back into the boxes.
    void cmdRentalCancel_Click();
    void ShowRentalTerms(const db::Recordset& rs);
    void SetRentalEditing(bool editing);
    void SpecializationLookUp(int index);
    void CategoryLookUp();
    void NewCodeCheck();
    void cmdVend_Click();
    void cmdSig_Click();
    void cmdPrintOption_Click();
    // Enter, Down and Up in the record's boxes; true when the key was used.
    bool RecordBoxKeyDown(QObject* box, int key);
    bool GridKeyDown(QKeyEvent& event);
    bool SearchBoxKeyDown(int key);
    bool SearchBoxKeyPress(int keyCode);
    QStringList ListedNames() const;
    // A term box shows the amount it stores (two decimals); false, the user told why and the focus on the box,
    // for text that is no amount or an amount below zero.
    bool ShowTermAmount(QLineEdit* box, const QString& label);
    // The value of a term box as a number to send; nothing when ShowTermAmount refused it.
    std::optional<QString> TermValue(QLineEdit* box, const QString& label);
    // Inside a save's transaction: refuses when the doctor of `code`, as the window last read him, was changed on
    // another workstation since. A code the window has not read (a new doctor) has nothing to compare.
    void RefuseDoctorChangedSince(db::Connection& connection, const QString& code, bool termsOnly) const;
    // Brings forward the tab that holds the control and puts the focus into it.
    void FocusOnItsTab(QWidget* control);
    // The nine rental terms in the order the saves send them; nothing when a number box was refused.
    std::optional<QStringList> RentalTermValues();
    // The 48 values of the doctor save (the insert's and the update's orders differ at 9 and 16); nothing
    // when a number box was refused.
    std::optional<QStringList> DoctorValues(bool insert);
    void SetRecordLabel();
    // Makes a doctor's row current with the whole row highlighted, optionally as the first visible row.
    void SelectRow(int row, bool onTop);
    void SetBrowsing(bool browsing);
    // Selects the listed doctor of the code (upper-trimmed), scrolled to the top, and shows the record.
    void ShowDoctorOfCode(const QString& code);
    QVector<QLineEdit*> RentalTermBoxes() const;
    // The eight number boxes of the rental terms with their captions, in the order the saves send them.
    QVector<std::pair<QLineEdit*, QString>> RentalNumberBoxes() const;

    bool firstActivation_ = false;
    // The doctor's record as the display last read it, and his code (upper-trimmed).
    db::RecordRead loaded_;
    QString loadedCode_;
};

namespace doctors {

QString DoctorListSql();
// The one-doctor search as the display sends it (code upper-trimmed, no blanks after the commas).
QString DoctorRecordSql(const QString& code);
// The columns of the doctor's own row that his saves write, for the check of what another workstation changed.
QString DoctorWrittenColumnsSql(const QString& code);
// "[3]  out of  [12]".
QString DoctorRecordLabel(int row, int count);
// The rental terms' statement: the code and the nine terms, each quoted, separated by ", ".
QString RentalTermsSql(const QStringList& values);
// A doctor save procedure with its 48 values, each quoted, separated by commas.
QString DoctorSaveSql(bool insert, const QStringList& values);
QString DoctorFlagsSql(bool resident, bool courtesy, const QString& code);
// The search box's moves over doctor rows 1 to lastRow.
int DoctorRowDown(int row, int lastRow);
int DoctorRowUp(int row, int lastRow);
int DoctorPageUp(int row);
int DoctorPageDown(int row, int lastRow);
// The first row (from 1) whose listed name, trimmed and upper-cased, begins with the character; 0 when none.
int DoctorNameJump(const QStringList& names, QChar character);
// The row the incremental search selects for a key typed into the search box holding `boxText`; 0 leaves the
// selection where it is.
int DoctorSearchRow(const QStringList& names, const QString& boxText, int keyCode);
QString DoctorNamesSql(const QString& lastName, const QString& firstName, const QString& middleName);

} // namespace doctors
