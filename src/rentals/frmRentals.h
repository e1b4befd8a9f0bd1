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

// Charging of the rentals assessed for a period with the electricity of each occupant (rate per kilowatt-hour
// times consumption), a miscellaneous charge and the occupant's balance; and the re-assessment of the open
// balances of earlier assessments that were only partly paid.
class frmRentals : public ui::Form, public ui::DefaultInstance<frmRentals> {
    Q_OBJECT

public:
    ui::ControlArray<ui::DatePicker> dtpPeriod; // 0 start, 1 end
    QPointer<QPushButton> cmdGenerate;
    QPointer<QGroupBox> fraCharges;
    QPointer<ctlGrid> grdCharges;
    QPointer<QPushButton> fltAssess;
    QPointer<QGroupBox> fraBalances;
    QPointer<ctlGrid> grdBalances;
    QPointer<QPushButton> fltReAssess;

    void InitializeGrid();
    void InitializeGridBalances();
    void LoadGridData();
    void LoadGridBalancesData();
    void ClearGridBalances();

    void cmdGenerate_Click();
    void fltAssess_Click();
    void fltReAssess_Click();
    void grdCharges_AfterValidate();

protected:
    void BuildControls() override;
    void Form_Load() override;
};
