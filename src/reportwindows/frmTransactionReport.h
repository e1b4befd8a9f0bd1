#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

namespace reportwindows {
struct ReportRun;
}

// The transaction report by revenue over a cut-off period, for self-pay patients, one company or one
// business class, in detail or as a class summary, always with its summary sub-report; the window closes
// before the preview.
class frmTransactionReport : public ui::Form, public ui::DefaultInstance<frmTransactionReport> {
    Q_OBJECT

public:
    // The certifying section head's title, from the last look-up of the certifier (not printed).
    QString CertifierTitle;

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    ui::ControlArray<QRadioButton> optOption; // 0 Self-Pay, 1 Company, 2 Class
    QPointer<QCheckBox> chkClassSum;
    ui::ControlArray<QLineEdit> txtAccount;
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QLineEdit> txtClass;
    QPointer<QPushButton> cmdClass;
    ui::ControlArray<QLabel> Label1; // 0 "Certified by:"
    ui::ControlArray<QLineEdit> txtCollector;
    ui::ControlArray<QPushButton> cmdBuild;
    QPointer<ui::DatePicker> dtpBeginningDate;
    QPointer<ui::DatePicker> dtpEndingDate;
    ui::ControlArray<QPushButton> optOptions; // 0 OK, 1 Cancel

    void optOption_Click(int index);
    void optOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace transactionreport {

// What the window holds when OK is pressed; codes and names as the boxes show them.
struct Inputs {
    QDate begin;
    QDate end;
    bool selfPay = false;
    bool classSummary = false;
    QString companyCode, companyName, classCode, className;
};

reportwindows::ReportRun Report(const Inputs& in);

} // namespace transactionreport
