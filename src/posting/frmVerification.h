#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Verification of a posted document: the reference number is looked up and, when the document
// exists, printed in the layout of the window's report type.
class frmVerification : public ui::Form, public ui::DefaultInstance<frmVerification> {
    Q_OBJECT

public:
    // "OR Verification" or "Allocation Verification", set by the opener before the window shows.
    QString ReportType;

    QPointer<QLabel> lblRefNum;
    QPointer<QLineEdit> txtRefNum;
    QPointer<QRadioButton> optPHIC;
    QPointer<QRadioButton> optDoctorPHIC;
    QPointer<QLabel> lblHint;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

    void cmdOK_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
