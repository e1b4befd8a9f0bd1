#pragma once

#include "breakdown/BreakdownRules.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class ctlGrid;

namespace breakdown {
class StatementAccountChoice;
}
namespace db {
class Connection;
}

// "Statement of Account", the departmental allocation window: one paying account of a partitioned stay
// gets its share of every hospital-charge line and every doctor's fee, line by line; Save checks the
// share against the account's partition amount and what the other accounts took, and stores one row
// per line. Modal, opened by the statement options window, which prints the account's allocation
// summary when PrintSOA comes back true.
class frmSOABreakDownPartition : public ui::Form, public ui::DefaultInstance<frmSOABreakDownPartition> {
    Q_OBJECT

public:
    // ---- Set by the caller before the window is shown ----
    QString HospNumber;
    QString AdmissionNumber;
    QString AccountNum;
    QString AccountName;
    // The options window that opens this one; nullptr reads as a hidden account frame.
    breakdown::StatementAccountChoice* Caller = nullptr;

    // True when the caller is to print the statement after the window closed.
    bool PrintSOA() const { return printSOA_; }

    void ValidateHMO();
    void ComputeBalance();
    void Refresh_Data();
    void ComputeTotal();

    // ---- Controls ----
    QPointer<QComboBox> cboAccount;
    QPointer<QLineEdit> txtAccountNum, txtPartitionAmount, HMOAmount, HMOBalance;
    QPointer<QGroupBox> fraPrimary, Frame3, fraBalance;
    QPointer<QLineEdit> txtPrimaryAccountName, txtPrimaryAccountNum, txtHMOAmount, txtPrimaryHB, txtPrimaryPF;
    QPointer<QLineEdit> txtAccount, txtCompany, txtExcess, txtSecondaryHB, txtSecondaryPF;
    QPointer<QPushButton> cmdBuild;
    QPointer<QLineEdit> txtHospitalBill, txtProfFee;
    QPointer<ctlGrid> grdHospCharges, grdProfFee;
    QPointer<QPushButton> optOptions, optOptionsCancel, cmdPrint, cmdReset;
    QPointer<QCheckBox> chkHMO, chkMultipleCompany;

    void cboAccount_Click();
    void cboAccount_Change();
    void chkHMO_Click();
    void chkMultipleCompany_Click();
    void cmdPrint_Click();
    void cmdReset_Click();
    void optOptions_Click();
    void optOptionsCancel_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void SetupGrids();
    void reload();
    void clearLines();
    void LoadHospitalCharges();
    void LoadProfessionalFees();
    void hospitalLineEdited();
    void doctorLineEdited();
    bool validateSecondaryAccount();
    void copyAccountToCaller();
    breakdown::CheckOutcome validateAllocations(bool doctors);
    void sendAllocations(db::Connection& connection, bool doctors);

    QList<breakdown::AccountEntry> accounts_;
    bool printSOA_ = false;
};
