#pragma once

#include "arreports/ReceivableReportForm.h"

// The summary of unpaid bills of all accounts, one company account or one business class, for in-
// patients, out-patients or both, arranged by discharge date or by patient's name; a variant leaves
// negative amounts out. The window stays open for another print.
class frmSummaryOfUnpaidBills : public ReceivableReportForm, public ui::DefaultInstance<frmSummaryOfUnpaidBills> {
    Q_OBJECT

public:
    // "I", "O" or "A", handed to the unpaid bills' procedure.
    QString PatientType;
    // "C" for the summary proper (compared exactly); any other value prints without negative amounts.
    QString ReportType;

    ui::ControlArray<QRadioButton> optSorting; // 0 "Discharge Date", 1 "Patient's Name"
    QPointer<QLineEdit> txtRate;

    void Print() override;

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool CheckAccount() override;
};
