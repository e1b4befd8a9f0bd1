#pragma once

#include "core/ReportOutput.h"
#include "platform/lang/Currency.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>
#include <QTime>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class clsAccountStatus;

namespace ui {
class DatePicker;
class FlexGrid;
class ProgressBar;
} // namespace ui

namespace commission {

// The two revenue centres a commission is run on, in the order of the centre boxes.
struct RevenueCentre {
    const char* item;       // the box's text
    const char* code;       // the revenue code
    const char* department; // the department of the report titles
};
const RevenueCentre& CentreAt(int index);
// The commission not yet paid of a centre ("0" or "1", as its box) for a period.
reportoutput::LayoutRun UnpaidRun(int centre, const QDate& start, const QDate& end);
// The department of a run's revenue code ("" for a code of neither centre).
QString DepartmentOf(const QString& revenueCode);

// A commission number as every statement and the report carry it: ten digits, leading zeros.
QString NumberText(qint32 number);
// The run after the stored last number (read as a number, leading zeros or not). Raises "Overflow"
// beyond the 32-bit range rather than wrap onto a number already given.
qint32 NextNumber(const QString& storedLastNumber);

// Dates and times as the run sends them: "mm/dd/yyyy" and "hh:mm am/pm".
QString DateText(const QDate& date);
QString TimeText(const QTime& time);

// "Select (Select Count(*) From Billing..tbBillDailyBill Where CommissionNum = 'n') + (Select Count(*) From
// Billing..tbBillOPDailyOut Where CommissionNum = 'n') as Lines": the lines a run tagged with its number.
QString TaggedLinesStatement(const QString& numberText);
// A run that found its selected lines tagged by another run since it selected them, which is refused.
QString TaggedElsewhereMessage(const QDate& from, const QDate& to, const QString& department);

// A stay counts as fully paid when its balance, re-rounded to cents, is not above zero; a stay whose
// balance could not be computed (no transaction lines) counts as fully paid.
bool FullyPaid(bool computed, lang::Currency balanceWithMedicalFees);

// What the look-up by control number shows of a past run.
struct RunTexts {
    QString dateRange, issueDate, issueTime, department;
};

// The password that opens Process: the per-user setting OvantaAR / MAINTENANCE / COMMISSIONPASSWORD,
// "PELUKI.NET" until one is stored; a blank one opens nothing.
bool PasswordMatches(const QString& typed);

} // namespace commission

// " Doctors' Commission": the commission of X-ray or ultrasound examinations of fully paid stays over
// a date range, run as six ticked steps behind a password; the reprint of a past run by its control
// number; and the unpaid and exams-without-commission reports.
class frmCommission : public ui::Form, public ui::DefaultInstance<frmCommission> {
    Q_OBJECT

public:
    frmCommission();
    ~frmCommission() override;

    QPointer<QLabel> lbl1000, lbl1001, lbl1002;
    QPointer<QFrame> pic1, pic2, pic3;

    // New
    QPointer<QLabel> lbl69;
    QPointer<QLineEdit> txtPassword;
    QPointer<QComboBox> Combo1;
    QPointer<ui::DatePicker> DTPicker1, DTPicker2;
    QPointer<QPushButton> cmdNext, cmdExit, cmdExams;
    QPointer<QCheckBox> chk1, chk2, chk3, chk4, chk5, chk6;
    QPointer<QLabel> lbl1, lbl2, lbl3, lbl4, lbl5, lbl6;
    QPointer<ui::ProgressBar> pb1;
    // The file-copy animation of a running step, as a busy bar.
    QPointer<QProgressBar> ani1;
    QPointer<ui::FlexGrid> grid1;
    QPointer<QTimer> tmr1;

    // Reprint
    QPointer<QLineEdit> txtControlNum;
    QPointer<QPushButton> cmdPrint, cmdCancel;
    QPointer<QLabel> lblIssueDate, lblIssueTime, lblDepartment, lblDateRange;

    // Unpaid
    QPointer<QComboBox> Combo2;
    QPointer<ui::DatePicker> DTPicker3, DTPicker4;
    QPointer<QPushButton> cmdLook, cmdExit2;

    void cmdNext_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdLook_Click();
    void cmdExams_Click();
    void tmr1_Timer();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showView(int view);
    void resetReprint();
    void tick(QCheckBox* check, QLabel* label, bool done);
    void backToIdle();
    void busy(bool on);

    void selectTransactions();
    void loadBalances();
    void tagAndRecord();
    void viewReport();

    bool lookUp(const QString& controlNumber);
    void printCommissionReport(const QString& controlNumber);

    QDate from() const;
    QDate to() const;

    // The run's number carries over from one run to the next while the program runs.
    qint32 CommissionNumber = 0;
    commission::RunTexts run_;
    std::unique_ptr<clsAccountStatus> accountStatus_;
};
