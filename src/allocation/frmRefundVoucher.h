#pragma once

#include "allocation/RefundVoucherRules.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The refund voucher of a stay's credit balance: a new voucher paying the excess back or moving it to a
// doctor's fee, or a stored one found by its number, edited and reprinted. Opened by the patient's ledger
// through InitializeParms and LoadForm (modal).
class frmRefundVoucher : public ui::Form, public ui::DefaultInstance<frmRefundVoucher> {
    Q_OBJECT

public:
    QPointer<QLineEdit> txtRvNum;
    QPointer<QPushButton> cmdSearch;
    QPointer<QLabel> lblExcess;
    QPointer<QLineEdit> txtAmount;
    QPointer<QGroupBox> frameRefundType;
    ui::ControlArray<QRadioButton> optRefundType; // 0 to 8
    QPointer<QLineEdit> txtSpecification;
    QPointer<QGroupBox> frameDoctor;
    QPointer<QLineEdit> txtDoctor;
    QPointer<QPushButton> cmdDoctorHelp;
    QPointer<QLabel> lblDoctor;
    QPointer<QLineEdit> txtPayment;
    QPointer<QLineEdit> txtWithHoldingTax;
    QPointer<QLineEdit> txtRecipient;
    QPointer<QLineEdit> txtRelationship;
    QPointer<QPushButton> cmdNew;
    QPointer<QPushButton> cmdIssue;
    QPointer<QPushButton> cmdExit;

    void InitializeParms(const QString& pstrIDNum, const QString& pstrHospNum, const QString& pstrAccountNum,
                         lang::Currency pdblHospitalBill);
    void LoadForm();

    void NewRefund();
    void RefundType_Click(int index);
    void LookUpDoctor();
    bool AmountCheck();
    bool PaymentCheck();
    bool WithHoldingTaxCheck();
    void SearchVoucher();
    void IssueVoucher();

    // The type letter of the voucher on screen.
    QString RefundType() const { return type_; }

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    // The lines, the voucher row and the counter of a new voucher, in one transaction. True when committed.
    bool SaveNewVoucher(allocation::RefundVoucherRow& row, lang::Currency payment);
    // A stored voucher saved again: only its recipient and relationship change.
    bool ResaveVoucher();
    void Print(const allocation::RefundVoucherRow& row);

    // Opening keys.
    QString openStay_, openHospNum_, openAccount_;
    lang::Currency hospitalBill_;
    // Working keys.
    QString stay_, hospNum_, account_;
    QString type_;
    bool newVoucher_ = false;
    bool issueEnabledAtLoad_ = false;
    QString rememberedDoctor_, rememberedDoctorName_, rememberedPayment_, rememberedTax_;
    // The voucher as stored, after a search or a save: what a reprint saves again.
    std::optional<allocation::RefundVoucherRow> stored_;
};
