#pragma once

#include "platform/db/RecordCheck.h"
#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
} // namespace db
namespace ui {
class MaskedEdit;
} // namespace ui

// "Zoning Entry": gives one stay its barangay zone, saved with the stay's discharge date and its
// hospital-bill and medical-fee amounts. Modeless; a second opening while it is open shows the new stay.
class frmZoningEntry : public ui::Form, public ui::DefaultInstance<frmZoningEntry> {
    Q_OBJECT

public:
    QString HospNum;
    QString AdmissionNumber;

    // Sets the stay and shows the window; an open window is loaded again for that stay.
    void Open(const QString& hospNum, const QString& admissionNumber, ui::ShowMode mode);

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> Label3;
    QPointer<QLineEdit> txtIDNUm;
    QPointer<QLineEdit> txtHospNum;
    QPointer<QLineEdit> txtAccountNum;
    QPointer<ui::MaskedEdit> txtAdmDate;
    QPointer<ui::MaskedEdit> txtdcrDate;
    QPointer<QLineEdit> txtHospitalBill;
    QPointer<QLineEdit> txtMedicalFee;
    ui::ControlArray<QLineEdit> txtBarangay; // 0 zone code, 1 barangay name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QLineEdit> txtPatientName;
    ui::ControlArray<QLineEdit> txtAddress; // 0 house/street, 1 barangay, 3 town and province
    QPointer<QLineEdit> txtZipCode;
    ui::ControlArray<QPushButton> optOptions; // 0 "&Save    ", 1 "&Cancel  "

    bool BarangayCheck();
    void Save();
    void CancelClicked();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void LoadWindow();
    bool SaveZoning();
    QString shownStay_;
    lang::Currency loadedBill_, loadedFee_; // the stay's amounts as the window read them
    db::RecordRead loadedZoning_;           // the stay's stored zoning as the window opened (empty for none)
};

namespace accounts {
// The discharge date goes as "" for an empty box, else "mm/dd/yyyy".
QString SaveZoningSql(const QString& stayNumber, const QString& zone, const QString& dischargeDate,
                      const QString& hospitalBill, const QString& medicalFee);
// The stay's zoning as it is stored (no row for a stay not zoned yet), for a save to tell whether another
// workstation zoned the stay since the window read it.
QString StoredZoningSql(const QString& stayNumber);
// Inside a zoning's transaction on `connection`, before it is written: the stay's hospital bill and medical fee,
// which the zoning keeps, are read again; when they are no longer `bill` and `fee` as the window read them (a line
// posted on another workstation meanwhile), throws db::Error naming both as they are now and as read, and nothing
// of the zoning is saved.
void RefuseZoningAmountsChangedSince(db::Connection& connection, const QString& stayNumber, lang::Currency bill,
                                     lang::Currency fee);
} // namespace accounts
