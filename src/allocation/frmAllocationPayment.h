#pragma once

#include "allocation/AllocationRules.h"
#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DatePicker;
class FlexGrid;
} // namespace ui

// Spreads one official receipt over one stay: a part to the stay's hospital bill (amount, discount,
// withholding tax, net) and a part to its doctors' fees, one grid row per fee. "P" records an allocation,
// "A" an adjustment that reverses one. Shown modally by the receipt and patient picker.
class frmAllocationPayment : public ui::Form, public ui::DefaultInstance<frmAllocationPayment> {
    Q_OBJECT

public:
    // Set by the caller before the window is shown.
    QString FormType;
    QString AdmissionNumber;
    QString HospNum;
    QString AccountNum;
    QString CompanyID;
    QString PxName;
    QString AdmDate;
    QString Remittance;
    QString CheckNum;
    QString DocNum;
    QString CollectorID;
    QString PaymentDate;

    // The two balances added at load; every posted fee row lowers it.
    lang::Currency RunningBalance;

    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QLineEdit> txtPatientName;
    QPointer<QLineEdit> txtHospNum;
    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtAdmDate;
    ui::ControlArray<QLineEdit> txtAccount; // 0
    QPointer<QLineEdit> txtPaymentCode;
    QPointer<QLineEdit> txtHospBill;
    QPointer<QLineEdit> txtProfFee;
    QPointer<QLineEdit> txtRemittance;
    QPointer<QLineEdit> txtDocNum;
    QPointer<QLineEdit> txtCheckNum;
    QPointer<QLabel> lblModeOfPayment;
    QPointer<QLineEdit> txtModeOfPayment;
    QPointer<QLabel> lblORDate;
    QPointer<ui::DatePicker> dtpORDate;
    QPointer<QLineEdit> txtPaymentFor;
    QPointer<QCheckBox> chkVAT;
    ui::ControlArray<QLineEdit> txtRemarks; // 0 code, 1 remark
    QPointer<QPushButton> cmdRemark;
    ui::ControlArray<QLineEdit> txtAmount; // 0 net, 1 discount, 2 withholding tax, 3 amount
    QPointer<ui::FlexGrid> grdRevenueEntry;
    QPointer<QLineEdit> txtRevenueEntry;
    QPointer<QPushButton> cmdExclude;
    QPointer<QRadioButton> optOB;
    QPointer<QRadioButton> optAR;
    QPointer<QLabel> lblPostingDate;
    QPointer<ui::DatePicker> dtpPostingDate;
    ui::ControlArray<QPushButton> cmdOptions; // 0 Save, 1 Cancel

    void GetORInfo();
    void GetORDate();
    void GetPostingDate();
    bool BlankRow(int row) const;

    // ---- Fee grid ----
    void SetUpFeeGrid();
    void LoadFeeLines();
    void EnterCell();
    void LeaveCell();
    void AdvanceCell();
    bool LookUpDoctorCode(const QString& text);
    void cmdExclude_Click();

    // ---- Amounts ----
    void ApplyNetRule();
    void ApplyPercent();
    void Save();

    // The fee rows as the grid holds them (grid row 1 first).
    QList<allocation::FeeRow> FeeRows() const;

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadBalances();
    bool RemarkCheck();
    bool ShowStoredAmount(int index);
    bool AmountKey(int index);
    bool ApplyTypedAmount();
    bool EditorKey(int key);
    // The amount typed into a fee cell, as the cell will keep it: rewritten to the cents it stores, or
    // refused (no amount, beyond the money range, below zero) with the cell given back what it held and the
    // editor left on it to mend. True when the editor is on no amount cell.
    bool FeeCellAmountCheck();
    // Every fee row's amounts as Save takes them: false, with the editor opened on the first cell holding
    // text that is no number, when one does.
    bool FeeAmountsCheck();

    lang::Currency hospBill_;
    lang::Currency profFee_;
    std::array<bool, 9> locked_{};
    std::array<bool, 9> validated_{};
    // What the current cell held when the editor opened on it.
    QString cellOnEntry_;
    // A click on the fee grid was refused by the open cell's check: its release is no click either.
    bool clickRefused_ = false;
    // The Amount box changed since the net was last derived from it: Save would post a net that is not
    // the amount shown.
    bool netStale_ = false;
};
