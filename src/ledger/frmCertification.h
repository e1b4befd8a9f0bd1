#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The certification of a stay's outcome, printed from the ledger: the user picks "Recovered" or
// "Medically Expired", completes the additional text and prints.
class frmCertification : public ui::Form, public ui::DefaultInstance<frmCertification> {
    Q_OBJECT

public:
    // Set by the ledger before it shows the window.
    QString AdmissionNumber;
    QString Address;
    QString PatientName;
    QString AdmDate;
    QString dcrDate;
    QString Sex;

    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    ui::ControlArray<QRadioButton> btnResult;
    QPointer<QGroupBox> Frame1;
    QPointer<QPlainTextEdit> txtAdditionalText;
    ui::ControlArray<QPushButton> cmdOptions;

    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace ledger {
// The opening of the additional text, which the user completes with the requester and the date.
QString CertificationOpeningText();
} // namespace ledger
