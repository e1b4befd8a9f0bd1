#pragma once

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
}

// The daily charges window: the daily charges list of a company or a business class in four layouts, the
// out-patient account status of a company and the detailed receivables of a business class, each over a
// period, dressed by its opener and previewed while the window stays open for the next.
class frmOPDCharges : public ui::Form, public ui::DefaultInstance<frmOPDCharges> {
    Q_OBJECT

public:
    QString ReportType;
    // The certifying section head's title, from the last look-up of the certifier.
    QString CertifierTitle;

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblTitle;
    QPointer<ui::DatePicker> dtpBeginningDate;
    QPointer<ui::DatePicker> dtpEndDate;
    QPointer<QGroupBox> Frame2;
    ui::ControlArray<QLabel> Lable1;        // 0 "Certified by:", 1 "Company", 2 "Business Class"
    ui::ControlArray<QLineEdit> txtAccount; // 0 company code, 1 its name, 3 class code, 2 its name
    QPointer<QPushButton> cmdFind;
    QPointer<QPushButton> cmdBC;
    QPointer<QCheckBox> chkBC;
    QPointer<QCheckBox> chkNewFormat;
    QPointer<QGroupBox> fraPatientType;
    QPointer<QRadioButton> optInPatient;
    QPointer<QRadioButton> optOutPatient;
    QPointer<QRadioButton> optAll;
    ui::ControlArray<QLineEdit> txtCollector; // 0 certifier's code, 1 name
    ui::ControlArray<QPushButton> cmdBuild;
    ui::ControlArray<QPushButton> optOptions; // 0 OK, 1 Cancel
    ui::ControlArray<QLabel> Label3;          // 2 the hint

    void chkBC_Click();
    void optOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace opdcharges {

// What the window holds when OK is pressed.
struct Inputs {
    QString reportType; // as the opener handed it over, the caption of some reports
    QDate begin;
    QDate end;
    QString company;       // the company code box, as typed
    QString businessClass; // the business-class code box, as typed
    QString certifier;     // the certifier's name box
    QString certifierTitle;
    QString patientType; // "I", "O" or "A"
    bool newFormat = false;
    bool byBusinessClass = false;
};

// The daily charges layout: summary layouts in the new format (client TRUO's HMO ones), by business class
// or by company.
QString ChargesFile(bool newFormat, bool byBusinessClass, const QString& clientCode);

// The window's reports, keyed by the upper-cased report type.
const QList<reportwindows::ReportRow<Inputs>>& Rows();

} // namespace opdcharges
