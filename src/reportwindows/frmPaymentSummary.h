#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// The collection reports chosen by a period kind: the payment summary of one account or all, and the
// four overall collection reports, whose period is preset by kind and checked against its rules.
class frmPaymentSummary : public ui::Form, public ui::DefaultInstance<frmPaymentSummary> {
    Q_OBJECT

public:
    QString ReportType;
    // The period preset applied last ("1" yearly ... "5" by year); "" until one is applied.
    QString PeriodCode;

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    ui::ControlArray<QLabel> Label3;
    ui::ControlArray<QRadioButton> optOption; // 0 All, 1 Specific
    ui::ControlArray<QLineEdit> txtAccount;
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QLabel> Lable1;
    ui::ControlArray<QLineEdit> txtCollector;
    ui::ControlArray<QPushButton> cmdBuild;
    QPointer<QCheckBox> chkPersonal;
    QPointer<QCheckBox> chkPF;
    QPointer<QGroupBox> fraReportDate;
    ui::ControlArray<QRadioButton> optDate; // 0 yearly, 1 monthly, 2 weekly, 3 daily
    QPointer<ui::DatePicker> dtpBeginningDate;
    QPointer<ui::DatePicker> dtpEndingDate;
    ui::ControlArray<QPushButton> optOptions; // 0 OK, 1 Cancel

    // Writes the preset of a period code into the two pickers and remembers the code.
    void SetPeriodDates(const QString& code);
    void optOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void chooseAll(bool all);
};

namespace paymentsummary {

// The preset of a period code for today and the business date; none for a code with no preset. A date
// after the business date, the latest the pickers take, is brought back to it.
std::optional<std::pair<QDate, QDate>> PresetDates(const QString& code, const QDate& today, const QDate& business);

// The check of a period by its code: the message of the first rule it breaks, "" when it passes, and
// none when the code has no rules to pass (the check fails without a message).
std::optional<QString> PeriodFault(const QString& code, const QDate& begin, const QDate& end, const QDate& today);

// The account's company and address for the payment summary.
QString AccountNameStatement(const QString& account);

// The over-all collection reports, keyed by the upper-cased report type.
struct OverallReport {
    const char* key;
    const char* file;
    const char* caption;
    bool groupTree;
};
const QList<OverallReport>& OverallReports();
// An over-all collection report of the period, with or without the doctors' fees, for the period code.
reportwindows::ReportRun OverallRun(const OverallReport& report, const QDate& begin, const QDate& end, bool withPF,
                                    const QString& periodCode);
// The payment report of the account ('' for all): its name and address, all accounts and personal ones (Y/N).
reportwindows::ReportRun PaymentReportRun(const QString& account, const QDate& begin, const QDate& end,
                                          const QString& company, const QString& address, bool all, bool personal);

} // namespace paymentsummary
