#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// "Credit Investigation File": the credit-investigation remark of an admission and the officer who
// approved it.
class frmCIFile : public ui::Form, public ui::DefaultInstance<frmCIFile> {
    Q_OBJECT

public:
    QString HospNum;
    QString AdmissionNumber;

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    QPointer<QLineEdit> txtHospNum;
    QPointer<QLineEdit> txtIDNum;
    ui::ControlArray<QLineEdit> txtAccount; // 0 the account number
    ui::ControlArray<QLineEdit> txtPatientName;
    QPointer<QLineEdit> txtRemark;
    ui::ControlArray<QLineEdit> txtApproved; // 0 code, 1 name
    QPointer<QPushButton> cmdFind;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdCancel;

    bool ApproverCheck();
    void Save();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void LoadWindow();
};

namespace accounts {
QString UpdateRemarksSql(const QString& stayNumber, const QString& remark, const QString& approver);
} // namespace accounts
