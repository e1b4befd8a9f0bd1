#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QPushButton;
class QRadioButton;

// The list of lump-sum payments in one of four arrangements, ascending or descending. No item opens it.
class frmListOfLumpsumPayments : public ui::Form, public ui::DefaultInstance<frmListOfLumpsumPayments> {
    Q_OBJECT

public:
    ui::ControlArray<QRadioButton> optOption;      // the arrangement, letters D, O, C, A
    ui::ControlArray<QRadioButton> OptReportOrder; // 0 Ascending, 1 Descending
    ui::ControlArray<QPushButton> optOptions;      // 0 OK, 1 Cancel

    void optOptions_Click(int index);

protected:
    void BuildControls() override;
};
