#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QVector>

class QCalendarWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
} // namespace ui

// Takes back a posted doctors' referral discount document: its header is marked cancelled and its lines
// deleted. Modal.
class frmReportDocNumRevoke : public ui::Form, public ui::DefaultInstance<frmReportDocNumRevoke> {
    Q_OBJECT

public:
    QString ReportType;

    QVector<QPointer<QLabel>> label2;
    QVector<QPointer<ui::DatePicker>> dtpPeriod;
    QPointer<ui::DatePicker> dtpPaymentDate;
    QPointer<QCalendarWidget> MonthView1;
    QPointer<QGroupBox> frmDocNum, fraRentals;
    QPointer<QLabel> lblDocNum, lblStatus;
    QPointer<QLineEdit> txtDocNum;
    QPointer<QRadioButton> optSummary, optDetailed;
    QPointer<QCheckBox> chkCutOff, chkPayment;
    QPointer<QPushButton> cmdOK, cmdCancel, cmdPostTrans;

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void cmdOK_Click();
};

namespace doctors {

// Whether a typed document number reads as a number (digits, a sign, a point, grouping commas, blanks around).
bool DocNumIsNumber(const QString& text);
QString RevokeHeaderStatement(const QString& docNum);
QString RevokeLinesStatement(const QString& docNum);

} // namespace doctors
