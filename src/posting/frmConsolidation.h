#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "posting/Consolidation.h"

#include <QPointer>

#include <optional>

namespace db {
class Connection;
} // namespace db

namespace posting {

// Inside a consolidation's save: holds the visit's lines and the visits against every other workstation and reads
// again what the consolidation carries over: whether the visit is consolidated, and what it owes on each side. The
// window loaded the visit unconsolidated with `loaded`; when another workstation consolidated it, or posted to its
// bill, since, the answer is the refusal naming the visit as it stands now.
std::optional<QString> VisitChangedSince(db::Connection& connection, const QString& visitNumber,
                                         const VisitAmounts& loaded);
// Inside the same save, with the visits held: the refusal naming the other visit consolidated into the stay since
// the window opened, if one was.
std::optional<QString> StayConsolidatedSince(db::Connection& connection, const QString& admissionNumber,
                                             const QString& visitNumber);

} // namespace posting

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
} // namespace ui

// Consolidation of one out-patient visit's charges into an in-patient stay's bill: the user picks the
// visit, sees both bills and the visit's charges, and confirms.
class frmConsolidation : public ui::Form, public ui::DefaultInstance<frmConsolidation> {
    Q_OBJECT

public:
    // Set by the ledger before it shows the window: the stay that receives the charges and its patient.
    QString AdmissionNumber;
    QString HospNum;

    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QLineEdit> txtHospNum;
    ui::ControlArray<QLineEdit> txtPxName;
    QPointer<QLineEdit> txtAge;
    ui::ControlArray<QRadioButton> optSex;
    QPointer<QLineEdit> txtBirthDate;
    QPointer<QLineEdit> txtIDNum, txtAdmDate, txtDcrDate, txtBillingDate, txtCompany;
    QPointer<QLineEdit> txtHospitalBill, txtMedicalFee, txtTotalBill;
    QPointer<QLineEdit> txtOPDID;
    QPointer<QPushButton> cmdSearch;
    QPointer<QLineEdit> txtOPDAdmDate, txtOPDDcrDate, txtOPDBillingDate, txtOPDCompany;
    QPointer<QLineEdit> txtOPDHospBill, txtOPDMedFee, txtOPDTotalBill;
    QPointer<QLineEdit> txtTotalPayment;
    QPointer<ui::FlexGrid> grdList;
    ui::ControlArray<QPushButton> cmdOptions;

    void cmdSearch_Click();
    void cmdOptions_Click(int index);
    // Sends the consolidation of the visit into the stay; false when the server refused it (nothing of
    // it is kept, and the server's text has been shown with the window's sentence).
    bool ConsolidateCharges(const QString& admissionNumber, const QString& visitNumber);

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void ShowAdmissionInfo();
    void LoadPatientFields();
    void ShowOutPatientInfo();
    void LoadOPDCharges();
    // What the visit owes on each side of its bill, which a consolidation carries.
    void LoadVisitBalances();

    posting::VisitAmounts amounts_;
    // The visit's bill as txtOPDTotalBill shows it.
    lang::Currency opdTotalBill_;
};
