#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "Select Quarter": the year and quarter of the quarterly withholding-tax report. Proposes the quarter
// before today's.
class frmSelectQuarter : public ui::Form, public ui::DefaultInstance<frmSelectQuarter> {
    Q_OBJECT

public:
    // True only when the user left with OK; Cancel and the close box leave it false.
    bool Valid = false;
    // The four-digit year that the year box held, and the quarter 1 to 4; set by OK.
    QString Year;
    int Quarter = 0;

    ui::ControlArray<QRadioButton> optQuarter;
    QPointer<QLineEdit> txtYear;
    ui::ControlArray<QPushButton> cmdOption; // 0 OK, 1 Cancel, 3 Help

    void cmdOption_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace quarter {
// The year a year box's text stands for when "01/01/" and the text make a date: the text's digits, a
// one- or two-digit year in 1930 to 2029; 0 when it makes no date.
int YearOf(const QString& text);
} // namespace quarter
