#pragma once

#include "platform/db/RecordCheck.h"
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

    db::RecordRead loaded_; // the admission's remark and approver as the window opened on them
};

namespace accounts {
QString UpdateRemarksSql(const QString& stayNumber, const QString& remark, const QString& approver);
// The admission's remark and its approver as they are stored, for a save to tell whether they changed since the
// window read them.
QString StoredRemarkSql(const QString& stayNumber);
} // namespace accounts
