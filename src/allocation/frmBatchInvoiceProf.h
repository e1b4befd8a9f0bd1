#pragma once

#include "allocation/AllocationRules.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ctlGrid;
class frmBatchAllocation;

// "Professional Fee": one patient's doctors in a batch allocation, with the payment, discount and
// withholding tax of each. Save stores them in the user's work rows (in one transaction) and hands the
// three totals back to the batch window; Cancel, or the close box, hands back the stored totals. Modal;
// the opener sets BatchType and IDNUM before it loads the window.
class frmBatchInvoiceProf : public ui::Form, public ui::DefaultInstance<frmBatchInvoiceProf> {
    Q_OBJECT

public:
    QString IDNUM;
    QString BatchType; // "INVOICE" or "COMPANY"
    // The batch window the totals go back to (the default one when none is set).
    QPointer<frmBatchAllocation> BatchWindow;

    QPointer<QLabel> lblIDNum;
    QPointer<QLabel> lblPxName;
    QPointer<QLineEdit> txtDiscount;
    QPointer<QLineEdit> txtWtax;
    QPointer<QCheckBox> chkNetAmount;
    QPointer<QPushButton> cmdApply;
    QPointer<ctlGrid> grdProf;
    QPointer<QLabel> lblTotalDeduction;
    QPointer<QLabel> lblDiscount;
    QPointer<QLabel> lblWTax;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdCancel;

    void InitGrid();
    void LoadList();
    void GetTotalDeduction();

    void Apply();
    void Save();
    void Cancel();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;

private:
    bool ValidateDeductions();
    // The three totals into the batch window's FP, FD and ProfTax.
    void HandBack();
    frmBatchAllocation& Batch() const;
    void RecomputeOnCell();
    bool closing_ = false;
    // Each doctor's balance as the last load read it.
    QList<allocation::LoadedDoctorBalance> loaded_;
};
