#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class ctlGrid;

namespace db {
class Connection;
}

// "Statement of Account", the two-HMO allocation window: every hospital line and doctor's line of a stay
// split between the primary HMO and a secondary one, with each account's incremental cost. Its save
// replaces the stay's two-HMO allocation (tbBillHMOCharges); it answers nothing, and its caller prints
// however it was closed.
class frmSOABreakDownPartitionVer2 : public ui::Form, public ui::DefaultInstance<frmSOABreakDownPartitionVer2> {
    Q_OBJECT

public:
    // ---- Set by the caller before the window is shown ----
    QString HospNumber;
    QString AdmissionNumber;
    QString AccountNum;
    QString AccountName;

    void Refresh_Data();
    void ComputeTotal();

    // ---- Controls ----
    QPointer<QGroupBox> fraPrimary, Frame3, fraExcess;
    QPointer<QLineEdit> txtPrimaryAccountNum, txtPrimaryAccountName, txtPrimaryIncremental, txtHMOAmount, txtPrimaryHB,
        txtPrimaryPF;
    QPointer<QCheckBox> chkMultipleCompany;
    QPointer<QLineEdit> txtAccount, txtCompany, txtSecondIncremental, txtExcess, txtSecondaryHB, txtSecondaryPF;
    QPointer<QPushButton> cmdBuild;
    QPointer<QLineEdit> txtTotalIncremental, txtHBExcess, txtPFExcess, txtTotalExcess;
    QPointer<ctlGrid> grdHospCharges, grdProfFee;
    ui::ControlArray<QPushButton> optOptions; // 0 "&Save   ", 1 "&Cancel  ", 2 "Save/&Print"

    void chkMultipleCompany_Click();
    void optOptions_Click(int index);

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void SetupGrids();
    void LoadHospitalCharges();
    void LoadProfessionalFees();
    void ComputeGroupSubtotals();
    void ComputeGroupSubtotal(const QString& group);
    void validateSecondaryAccount();
    void incrementalChanged();
    std::optional<lang::Currency> incrementalTotal() const;
    void hospitalLineEdited();
    void doctorLineEdited();
    void sendLines(db::Connection& connection, bool doctors);
};
