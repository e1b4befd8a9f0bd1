#pragma once

#include "rentals/ElectricBills.h"

// Client KRV's charging of the rentals assessed for a period: the electricity each occupant used, as typed,
// and a goodwill charge.
class frmKRVRentals : public ElectricBillForm, public ui::DefaultInstance<frmKRVRentals> {
    Q_OBJECT

public:
    frmKRVRentals();

protected:
    void BuildControls() override;
    QList<electricbills::Line> ChargeLines(int row) const override;
};
