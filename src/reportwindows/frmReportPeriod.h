#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCalendarWidget;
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

// The period report window: a start and an end date, a scope and the options some reports need; OK
// prints the report of the type its opener handed over.
class frmReportPeriod : public ui::Form, public ui::DefaultInstance<frmReportPeriod> {
    Q_OBJECT

public:
    QString ReportType;
    // The maintenance type the password gate handed over; OK runs a maintenance row only for it.
    // Emptied when the window closes.
    QString GatedType;

    ui::ControlArray<QLabel> label2;
    ui::ControlArray<QLabel> Label1;
    ui::ControlArray<ui::DatePicker> dtpPeriod;
    QPointer<QGroupBox> Frame1;
    QPointer<QRadioButton> optAll;
    QPointer<QRadioButton> optCompany;
    QPointer<QRadioButton> optPersonal;
    QPointer<QRadioButton> optBusinessClass;
    QPointer<QGroupBox> fraCompany;
    QPointer<QGroupBox> fraBC;
    ui::ControlArray<QLineEdit> txtAccount; // 0 company code, 1 its name, 3 business-class code, 2 its name
    QPointer<QPushButton> cmdFind;
    QPointer<QPushButton> cmdBC;
    QPointer<QCheckBox> chkCutOff;
    QPointer<QCheckBox> chkWithProf;
    QPointer<QCheckBox> chkMonth;
    QPointer<QCheckBox> chkBC;
    QPointer<QGroupBox> fraRentals;
    QPointer<QRadioButton> optDetailed;
    QPointer<QRadioButton> optSummary;
    QPointer<QGroupBox> fraFooter;
    QPointer<ui::DatePicker> dtpFooter;
    QPointer<QLabel> lblAmount;
    QPointer<QLineEdit> txtAmount;
    QPointer<QGroupBox> FraDiscount;
    ui::ControlArray<QRadioButton> optDiscount;
    QPointer<QGroupBox> fraDiscountType;
    QPointer<QComboBox> cmbDiscount;
    QPointer<QGroupBox> fraPatientType;
    ui::ControlArray<QRadioButton> optPatientType;
    QPointer<QCalendarWidget> MonthView1;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

    void cmdOK_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void chooseScope(QGroupBox* shown);
    void transferOldTransactions(const QString& start, const QString& end);
    void printProofList(const QDate& start, const QDate& end);
};
