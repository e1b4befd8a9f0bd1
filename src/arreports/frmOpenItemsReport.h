#pragma once

#include "arreports/ReceivableReportForm.h"

class QCheckBox;

// The open items of a company account (in-patients, out-patients or both, by the caller's type), with
// an interest rate and an attorney's fee; or, from the patient's ledger, the patient's confinement
// balances.
class frmOpenItemsReport : public ReceivableReportForm, public ui::DefaultInstance<frmOpenItemsReport> {
    Q_OBJECT

public:
    // "Confinement Balances" in any letter case, or the patient type of the open items ("I", "O", "A").
    QString ReportType;
    // The patient of the confinement balances, with the name and address the ledger shows.
    QString HospNum;
    QString PatientName;
    QString PatientAddress;

    QPointer<QLineEdit> txtRate;
    QPointer<QLineEdit> txtAttyFee;
    ui::ControlArray<QLabel> Label1; // 0, 1 the rate's; 3, 4 the fee's
    QPointer<QCheckBox> chkExclude;

    void Print() override;

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    bool ConfinementBalances() const;
};
