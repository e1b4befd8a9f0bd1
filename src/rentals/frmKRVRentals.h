#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QPushButton;
class ctlGrid;

namespace ui {
class DatePicker;
}

// Client KRV's charging of the rentals assessed for a period: the electricity each occupant used, as typed,
// and a goodwill charge.
class frmKRVRentals : public ui::Form, public ui::DefaultInstance<frmKRVRentals> {
    Q_OBJECT

public:
    ui::ControlArray<ui::DatePicker> dtpPeriod; // 0 start, 1 end
    QPointer<QPushButton> cmdGenerate;
    QPointer<QGroupBox> fraCharges;
    QPointer<ctlGrid> grdCharges;
    QPointer<QPushButton> fltAssess;

    void InitializeGrid();
    void LoadGridData();

    void cmdGenerate_Click();
    void fltAssess_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};
