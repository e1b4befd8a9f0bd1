#pragma once

#include "allocation/AllocationRules.h"
#include "platform/lang/Currency.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ctlGrid;

namespace allocation {
struct BatchTotals;
struct Deductions;
} // namespace allocation

namespace db {
class Recordset;
} // namespace db

// "Company Payment (Batch Allocation)": allocates one company official receipt over the patients of a
// transmittal invoice, or over patients added one by one under a company account. Each row takes a
// hospital-bill payment, discount and withholding tax; the professional-fee cell opens the per-doctor
// deductions. "Allocate Payments" posts the whole batch in one transaction. Modal.
class frmBatchAllocation : public ui::Form, public ui::DefaultInstance<frmBatchAllocation> {
    Q_OBJECT

public:
    // The professional-fee totals of one patient, handed back by frmBatchInvoiceProf.
    lang::Currency FP, FD, ProfTax;
    // The doctors of a stay whose deductions frmBatchInvoiceProf saved, with the balances it loaded them with:
    // what the posting holds their balances against.
    void DoctorsSaved(const QString& stay, const QList<allocation::LoadedDoctorBalance>& doctors);
    // The patient last chosen in the pick-list and his invoice (empty when not invoiced).
    QString PickedIDNum, PickedInvoiceNum;

    QPointer<QLineEdit> txtInvoiceNumber;
    QPointer<QPushButton> cmdLoad;
    QPointer<QLineEdit> txtAccount;
    QPointer<QPushButton> cmdSearchAccount;
    QPointer<QLineEdit> txtIDNum;
    QPointer<QPushButton> cmdSearchPatient;
    QPointer<QRadioButton> optAccount;
    QPointer<QLineEdit> txtORNumber;
    QPointer<QPushButton> cmdReceipt;
    QPointer<QPushButton> cmdReset;
    QPointer<QLineEdit> txtAccountNum;
    QPointer<QLineEdit> txtCompany;
    QPointer<QLabel> lblCompanyID;
    QPointer<QLineEdit> txtAmount;
    QPointer<QLineEdit> txtUnAllocatedAmount;
    QPointer<QLineEdit> txtReceiptDate;
    QPointer<QRadioButton> optAll;
    QPointer<QRadioButton> optIn;
    QPointer<QRadioButton> OptOut;
    QPointer<QGroupBox> Frame5; // "Discount and WTax Parameters"
    QPointer<QLineEdit> txtDiscount;
    QPointer<QLineEdit> txtWtax;
    QPointer<QCheckBox> chkNetAmount;
    QPointer<QPushButton> cmdApply;
    QPointer<QGroupBox> fraList;
    QPointer<ctlGrid> grdPatient;
    QPointer<QLineEdit> txtHB, txtCP, txtCD, txtWT, txtHBBal;
    QPointer<QLineEdit> txtPF, txtFP, txtFD, txt66, txtPFBal;
    QPointer<QPushButton> cmdAllocate;
    QPointer<QPushButton> cmdCancel;
    QPointer<QPushButton> cdmDelete;
    QPointer<QLabel> lblTotalPayment;

    // ---- The list ----
    bool ValidateEntries();
    void ClearGrid();
    void GetORInfo();
    void LoadPatientList(const QString& patientType);
    void GetTotal();
    void InitializeTable();
    bool CheckInvoice();
    bool CheckInvoiceByIDNum();
    bool ValidatePatient(const QString& searchText);
    void LoadPatientListByIDNum();
    bool CheckNonInvoiceByIDNum();

    // ---- User actions ----
    void LoadInvoice();
    void CheckReceipt();
    void ReceiptGuard();
    bool AccountCheck();
    void SearchPatient();
    void ResetOR();
    void CancelBatch();
    void PatientTypeClicked(const QString& patientType);
    void Apply();
    void DeleteRow();
    void AllocatePayments();
    void BrowseFees();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes columns 1 to 13 of a list row from a row of the list procedures.
    void WriteRow(int row, const db::Recordset& rs);
    // The invoice boxes from an invoice check's first row; false (and the account boxes emptied when
    // it was cancelled) when it is refused.
    bool TakeInvoice(const QString& invoice);
    // The account, company and company identifier boxes from a check's row; emptied for a closed or
    // empty recordset.
    void ShowAccount(const db::Recordset& rs);
    // Why a receipt read by the receipt statement cannot be allocated to the list's account (cancelled, or
    // another account's); empty when it can.
    QString ReceiptRefusal(const db::Recordset& rs) const;
    // True once the list is bound to the account in its boxes: a receipt was accepted or a patient listed.
    bool ListHasAccount() const;
    bool SameAccount(const QString& account) const;
    void RefuseOtherAccount(const QString& company);
    void ShowTotals(const allocation::BatchTotals& totals);
    // The posting of every row's lines, the refreshes and the fee posting (inside the caller's transaction).
    void PostBatch();
    QString PatientTypeLetter() const;
    allocation::Deductions Parameters() const;
    void GridEnterCell();
    void GridLostFocus();

    QList<allocation::LoadedDoctorBalance> loadedDoctors_;
};
