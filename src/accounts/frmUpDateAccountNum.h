#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class MaskedEdit;
} // namespace ui

// "Account Number Update": changes the account that pays one stay (a company, or the patient's own
// account), then refreshes the stay's receivable and writes the user's actions into the activity log.
// Modeless; a second opening while it is open shows the new stay.
class frmUpDateAccountNum : public ui::Form, public ui::DefaultInstance<frmUpDateAccountNum> {
    Q_OBJECT

public:
    QString HospNum;
    QString AdmissionNumber;

    // Sets the stay and shows the window; an open window is loaded again for that stay.
    void Open(const QString& hospNum, const QString& admissionNumber, ui::ShowMode mode);

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> Label3;
    QPointer<QLineEdit> txtHospNum;
    ui::ControlArray<QLineEdit> txtAccount; // 0 the new account code, 1 its name
    ui::ControlArray<QPushButton> cmdBuild; // 2 "..."
    QPointer<QLineEdit> txtAccountNum;      // the account the stay had when the window loaded
    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtCompany;
    QPointer<QLineEdit> txtRoom;
    QPointer<ui::MaskedEdit> txtAdmDate;
    QPointer<ui::MaskedEdit> txtDcrDate;
    ui::ControlArray<QLineEdit> txtGuarantor;
    ui::ControlArray<QLineEdit> txtPatientName;
    ui::ControlArray<QLineEdit> txtAddress; // 0 house/street, 1 barangay, 3 town and province
    QPointer<QLineEdit> txtZipCode;
    ui::ControlArray<QPushButton> optOptions; // 0 "&Save", 1 "&Close"
    QPointer<QPushButton> cmdPersonal;

    bool AccountCheck();
    void Personal();
    void Save();
    void CloseClicked();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void LoadWindow();
    bool SaveAccountNumber();
    QString shownStay_;
};
