#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// The list of posted transactions of a period (by department, section, user and patient type) and the
// summary of refund vouchers (by refund type, user and patient type).
class frmListOfPostedTransactions : public ui::Form, public ui::DefaultInstance<frmListOfPostedTransactions> {
    Q_OBJECT

public:
    QString ReportType;

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    ui::ControlArray<ui::DatePicker> dtpReportDate;
    QPointer<QLabel> lblDepartment;
    QPointer<QLineEdit> txtRevenueID;
    QPointer<QComboBox> cmbRefundType;
    QPointer<QComboBox> cboSection;
    ui::ControlArray<QRadioButton> optOption; // 0 All, 1 Specific
    QPointer<QLineEdit> txtUserID;
    ui::ControlArray<QRadioButton> OptPatientType; // 0 In Patient, 1 Out Patient, 2 All Patients
    ui::ControlArray<QPushButton> cmdOptions;      // 0 OK, 1 Cancel

    // Refills the sections of the department in the box, an empty entry first.
    void LoadSections();
    void cmdOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace postedtransactions {

// The entries of the refund-type box, a code letter first.
const QStringList& RefundTypes();

// The sections of a department.
QString SectionsStatement(const QString& department);

// What the window holds when OK is pressed.
struct Inputs {
    QDate from;
    QDate to;
    QString department; // the department box, as it stands
    QString section;    // the section chosen ("" for the empty entry)
    QString user;       // the user box, as it stands
    QString patientType;
    QString refundType; // the refund-type entry chosen
};

// The two lists, keyed by the upper-cased report type.
const QList<reportwindows::ReportRow<Inputs>>& Rows();

} // namespace postedtransactions
