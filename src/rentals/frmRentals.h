#pragma once

#include "rentals/ElectricBills.h"

// Charging of the rentals assessed for a period with the electricity of each occupant (rate per kilowatt-hour
// times consumption), a miscellaneous charge and the occupant's balance; and the re-assessment of the open
// balances of earlier assessments that were only partly paid.
class frmRentals : public ElectricBillForm, public ui::DefaultInstance<frmRentals> {
    Q_OBJECT

public:
    QPointer<QGroupBox> fraBalances;
    QPointer<ctlGrid> grdBalances;
    QPointer<QPushButton> fltReAssess;

    frmRentals();

    void InitializeGridBalances();
    void LoadGridBalancesData();
    void ClearGridBalances();

    void cmdGenerate_Click() override;
    void fltReAssess_Click();
    void grdCharges_AfterValidate();

protected:
    void BuildControls() override;
    void Form_Load() override;
    QList<electricbills::Line> ChargeLines(int row) const override;
};
