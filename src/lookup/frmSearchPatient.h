#pragma once

#include "lookup/ListViewPickList.h"
#include "platform/lang/Currency.h"

// The "Patient's List" of the salary-deduction windows: the stays of the caller's query (run as
// given) that have a hospital bill available for deduction. Choosing a row whose total hospital
// bill is not above zero is refused with a message; the window closes either way.
class frmSearchPatient : public ListViewPickList, public ui::DefaultInstance<frmSearchPatient> {
    Q_OBJECT

public:
    // In. Query is run as given; Criteria and Criteria1 are kept for the caller, the query already
    // holds them.
    QString Criteria1;
    // Out: the chosen stay's amounts as the list shows them.
    lang::Currency HBAmount;
    lang::Currency PFAmount;
    lang::Currency Amount;

    void cmdSelect_Click() override;

    // Whether a stay has a hospital bill above zero for deduction.
    static bool HasHospitalBillForDeduction(const QString& idNum);

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void LoadPickList();
};

namespace lookup {
QString HospitalBillForDeductionSql(const QString& idNum);
} // namespace lookup
