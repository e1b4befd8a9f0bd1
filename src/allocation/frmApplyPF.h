#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class ctlGrid;

namespace db {
class Recordset;
} // namespace db

// "Refund Voucher": applies a stay's deposit to its doctors' fees. Each doctor's payment starts at his
// balance; Save posts, for every paid doctor, a deposit-applied line and a fee payment line, all in one
// transaction. Modal; filled by InitializeParms before it is shown.
class frmApplyPF : public ui::Form, public ui::DefaultInstance<frmApplyPF> {
    Q_OBJECT

public:
    // Loads the window for a stay and its doctors; a failing doctor load passes the error on before the
    // window loads, so no window opens.
    void InitializeParms(const QString& pstrIDNum, const QString& pstrHospNum, const QString& pstrAccountNum,
                         lang::Currency pdblHospitalBill, lang::Currency pdblDeposit, lang::Currency pdblProfFee,
                         const QString& pdblPxName);

    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtPxName;
    QPointer<QLabel> lblHospBill;
    QPointer<QLabel> lblDeposit;
    QPointer<QLabel> lblProfFee;
    QPointer<ctlGrid> grdDoctor;
    QPointer<QLineEdit> txtRvNum;
    QPointer<QPushButton> cmdIssue;
    QPointer<QPushButton> cmdExit;

    void Save();

protected:
    void BuildControls() override;

private:
    void LoadDoctorBalances();
    void FillDoctors(db::Recordset rs);
    // Why a payment the cell would keep is refused, or nothing.
    std::optional<QString> PaymentRefusal(int row, lang::Currency payment) const;
    QString stay_, hospNum_, account_, patientName_;
    lang::Currency hospitalBill_, deposit_;
};
