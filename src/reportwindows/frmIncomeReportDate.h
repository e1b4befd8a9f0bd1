#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// The revenue transactions (daily income charges) of a period: every revenue code or one, in-patients,
// out-patients or both, detailed or summarised, and for client KRV net or gross figures.
class frmIncomeReportDate : public ui::Form, public ui::DefaultInstance<frmIncomeReportDate> {
    Q_OBJECT

public:
    // "Revenue Transactions"; the reports do not depend on it.
    QString ReportType;
    // "I", "O" or "A", taken from the patient-type box whenever OK or Cancel is pressed.
    QString PatientType;

    ui::ControlArray<QLabel> label2;
    ui::ControlArray<QLabel> Label1;
    QPointer<ui::DatePicker> dtpReportDate;
    QPointer<QLabel> Label3;
    QPointer<ui::DatePicker> dtpEndDate;
    ui::ControlArray<QGroupBox> fmeDepartment; // 0 revenue code, 1 report type, 2 net or gross
    ui::ControlArray<QRadioButton> optButton;  // 0 All, 1 Specific, 2 Summary, 3 Detailed
    ui::ControlArray<QLineEdit> txtRevenue;    // 0 code, 1 name
    ui::ControlArray<QPushButton> cmdHelp;
    ui::ControlArray<QLabel> LblPatientType;
    QPointer<QComboBox> CmbPatientType;
    QPointer<QRadioButton> optNet;
    QPointer<QRadioButton> optGross;
    QPointer<QCheckBox> chkWTax;
    ui::ControlArray<QPushButton> cmdOptions; // 0 OK, 1 Cancel

    void cmdOptions_Click(int index);
    void GetPatientType();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void lookUpRevenue();
    void enableRevenue(bool on);
};

namespace incomereport {

// What OK prints from.
struct Inputs {
    bool net = false;
    bool detailed = true;
    QString code = {}; // the code box as it stands
    QString patientType = {};
    QDate start = {}, end = {};
    bool withTax = false;
};

// The report of the figures, the layout and the code, with the values every row passes.
reportwindows::ReportRun Run(const Inputs& in);

} // namespace incomereport
