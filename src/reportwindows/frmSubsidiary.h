#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
}

// The subsidiary ledger of one company account: its unpaid or its fully paid items. Client JELTO
// also gives the period the ledger covers.
class frmSubsidiary : public ui::Form, public ui::DefaultInstance<frmSubsidiary> {
    Q_OBJECT

public:
    // Handed over like every report window's; the ledger is chosen by the two options instead.
    QString ReportType;

    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> Label3;
    ui::ControlArray<QRadioButton> optOption; // 0 Unpaid, 1 Fully Paid
    ui::ControlArray<QLabel> Label1;
    ui::ControlArray<QLineEdit> txtAccount; // 0 code, 1 name
    QPointer<QPushButton> cmdFind;
    QPointer<ui::DatePicker> dtStartDate;
    QPointer<ui::DatePicker> dtEndDate;
    ui::ControlArray<QPushButton> optOptions; // 0 OK, 1 Cancel

    void optOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;
};

namespace subsidiary {

// What OK prints from: the ledger chosen, the account and its record, and JELTO's period.
struct Inputs {
    bool unpaid = true;
    bool withPeriod = false;
    QDate start = {}, end = {};
    QString account = {}, company = {}, address = {};
};

// The ledger's report: the file by the ledger, the same values for both.
reportwindows::ReportRun Run(const Inputs& in);

} // namespace subsidiary
