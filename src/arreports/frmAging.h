#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
class ProgressBar;
} // namespace ui

// The aging reports (detailed, summarized, per AR type, the schedule by age), the summary of patients
// with diagnosis and the summary of accounts of one report date with its remark. The report type the
// opener hands over chooses the report; the window closes before the report is shown.
class frmAging : public ui::Form, public ui::DefaultInstance<frmAging> {
    Q_OBJECT

public:
    QString ReportType;

    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QGroupBox> Frame2;                 // "Report Period"
    ui::ControlArray<QLabel> Label1;            // 0 "Start Date ", 1 "End Date "
    ui::ControlArray<ui::DatePicker> dtpPeriod; // 0 start, 1 end (the summary of accounts' report date)
    QPointer<QCheckBox> chkAdmitted;
    QPointer<QCheckBox> chkInvoiceDate;
    QPointer<QCheckBox> chkNewFormat;
    QPointer<QCheckBox> chkReceivedDate;
    QPointer<QCheckBox> chkWAdd;
    QPointer<QCheckBox> chkWithCutoff;
    QPointer<QCheckBox> chkWithPF;
    QPointer<QLabel> lblBalance;
    QPointer<QLineEdit> txtBalance;
    QPointer<QGroupBox> Frame1;               // "Report Options"
    ui::ControlArray<QRadioButton> optOption; // 0 "All", 1 "Company", 2 "Class"
    ui::ControlArray<QLineEdit> txtAccount;   // 0 company code, 1 its name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QLineEdit> txtClass; // 0 business-class code, 1 its name
    QPointer<QPushButton> cmdClass;
    QPointer<QGroupBox> fraCutOffType;
    QPointer<QRadioButton> optPayment;
    QPointer<QRadioButton> optNone;
    QPointer<QRadioButton> optTrans;
    QPointer<QGroupBox> fraRemarks;
    QPointer<QLineEdit> txtRemarks;
    ui::ControlArray<QPushButton> optOptions; // 0 generate, 1 close
    QPointer<ui::ProgressBar> pbProgress;     // a long report's rows filling, beside the buttons

    void optOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void chooseScope(int index, bool focusBox = true);
    void admittedClicked();
    bool checkClass();
    bool checkBalance();
    void lookUpRemark();
    void generate();
};

// Lays the aging window out for the summary of accounts: one report date, the company, the cut-off type
// and the day's remark. Loads the window first when it is not loaded, so its opener hands over the
// report type before.
void InitializefrmAging();

namespace aging {

enum class CutOff {
    Payment,
    None,
    Transaction
};

// What the window holds when the report is generated.
struct Inputs {
    QString reportType; // as the opener set it
    QDate start;
    QDate end;
    QString company;   // the company code box, trimmed
    QString classCode; // the business-class code box, trimmed
    QString className; // the business-class name box, trimmed
    bool admitted = false;
    bool newFormat = true;
    bool withProfFee = false;
    bool withCutOff = false;
    bool withAddress = false;
    bool byReceivedDate = false;
    bool byInvoiceDate = false;
    lang::Currency balanceFloor;
    bool companyChosen = false; // the scope "Company"
    CutOff cutOff = CutOff::None;
    QString remark;
    QString clientCode;
    QString userCode;
    QString userName;
};

// The reports of the window, keyed by the upper-cased report type.
const QList<reportwindows::ReportRow<Inputs>>& Rows();

// What the summary of accounts sends before its report, in order: the day's remark when one is typed,
// then, for the payment cut-off, the fill of the user's balance work table.
QStringList SummaryOfAccountsStatements(const Inputs& in);

// The look-up of the remark stored for a report date.
QString RemarkStatement(const QDate& reportDate);

} // namespace aging
