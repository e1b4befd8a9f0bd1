#pragma once

#include "core/UserRights.h"
#include "ledger/LedgerRules.h"
#include "ledger/LedgerView.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// The patient's ledger of one stay: the patient, the stay, its bill and accounts, its receivable
// state and flags, a toolbar of twenty buttons and two pop-up menus. frmPatientsLedger and
// frmPatientsLedgerV1 share this implementation; they differ in their row plan and in the few rules
// named after V1 below.
class PatientsLedgerBase : public ui::Form, public ledger::LedgerView, public rights::RightsHolder {
    Q_OBJECT

public:
    // Set by the opener, in this order, before the window is shown.
    QString HospNum;
    QString AdmissionNumber;
    QString AccountNum;

    // Worked out by every whole-screen load, for the windows the toolbar and menus open.
    QString SalutationName;
    QString FullAddress;
    QString AddressLine1;
    QString AddressLine2;
    QString PatientSex;
    QString PatientTelNumber;
    QString AccountCompany;
    QString AdmissionDateText;
    QString DischargeDateText;
    QString CollectorCode;
    // The stay's status code, remarks and collector code as the ledger loaded them (or last saved them): its
    // save writes all three back, so it goes only over these.
    QString LoadedAccountStatus;
    QString LoadedRemarks;
    QString LoadedCollector;

    QPointer<QLineEdit> txtHospNum;
    ui::ControlArray<QLineEdit> txtPatientName;
    QPointer<QLabel> lblBlockListed;
    QPointer<QLineEdit> txtIDNum;
    ui::ControlArray<QLineEdit> txtAccount;
    QPointer<QLineEdit> txtRoom;
    QPointer<QLineEdit> txtInvoiceNumber;
    QPointer<QCheckBox> chkLateCharges;
    QPointer<QLineEdit> txtAdmDate, txtAdmTime, txtAdmClerk;
    QPointer<QLineEdit> txtDcrDate, txtDcrTime, txtDischargeClerk;
    QPointer<QLineEdit> txtBillingDate, txtBillingTime, txtBillingClerk;
    QPointer<QLineEdit> txtRemarks;
    QPointer<QComboBox> cboCollector;
    QPointer<QLineEdit> txtcollectorID;
    QPointer<QLineEdit> txtPackage;
    QPointer<QLineEdit> txtTotalHospBill, txtTotalMedicare, txtProfFee, txttotalpayment, txtTotalBill;
    ui::ControlArray<QLineEdit> txtCompany;
    ui::ControlArray<QLineEdit> txtAccountTransfer;
    ui::ControlArray<QLineEdit> txtTransferAmount;
    ui::ControlArray<QLineEdit> txtInvoice;
    QPointer<QLineEdit> txtStartDate, txtAge, txtTotalReceivable, txtLastUpdatedAR, txtUser;
    QPointer<QComboBox> cmbStatus;
    QPointer<QCheckBox> chkBadDebt, chkPHICOptional, chkMedAdjustment;
    ui::ControlArray<QToolButton> cmdOptions;
    QPointer<QPushButton> vkResetPartation;
    QPointer<QPushButton> cmdRecomputeOld;

    QPointer<QMenu> mnuReceivableLedger, mnuReports, mnuCon;
    QPointer<QAction> mnuConsolidate, mnuUnconsolidate;
    QPointer<QAction> mnuExcludingMedicines, mnuComplete, mnuEmployeesMedicines, mnuCompleteWithProfFee,
        mnuConfinementBalances, mnuStandBy;
    QPointer<QAction> mnuReminder, mnuPromisory, mnuHistoryOfRoomAccomodation, mnuPatientInformation,
        mnuUpdateAccountHistory, mnuHBPS;

    // ---- Loading ----
    void LoadPatientLedger();
    void LoadConfinementBill();
    void ClearAccountSlots();
    void LoadAccountPartition();
    void LoadReceivableInfo();
    void LoadPHIC();
    void LoadCollectors();
    void GetAccountCollector(const QString& stay);
    // The collector the box shows: the picked entry, or the stay's inactive collector, which is not listed.
    QString ShownCollector() const;
    void ShowBlocklisted();
    bool GetPatientStatus(const QString& hospNum);
    // ---- Actions ----
    // Saves status, remarks and collector in one transaction; false when refused (the reason is shown).
    bool SaveReceivableInfo();
    void cmdOptions_Click(int index);
    void cmdOptions_ButtonDropDown(int index);
    void vkResetPartation_Click();
    void PrintReceivableLedger(const QString& kind);
    void PrintRoomHistory();
    void PrintPatientInformation();
    void PrintAccountHistory();
    void PrintHBPS();
    void mnuStandBy_Click();
    // Consolidation menu: an in-patient stay not yet consolidated opens the consolidation window; an
    // out-patient stay is refused.
    void mnuConsolidate_Click();
    void mnuUnconsolidate_Click();
    // Sends the unconsolidation of a stay, refused while a line it carried is on an invoice; true when it landed,
    // false when it was refused (the reason shown with the menu's sentence).
    bool Unconsolidate(const QString& admissionNumber, const QString& hospNum);
    // The receivable-header check of a stay-changing command: true with a header; without one the
    // refusal, and the ledger closes. A failing check raises its error and leaves the ledger open.
    bool RequireReceivableHeader();
    // The same check for commands that offer manual posting instead: on Yes the ledger closes and
    // manual posting opens for the searcher's patient. True only with a header.
    bool HeaderOrManualPosting();
    // The letters menu: the stay's promissory note (receivable stays only) and its reminder letter.
    void mnuPromisory_Click();
    void mnuReminder_Click();

    // The row plan of this layout.
    virtual ledger::SlotPlan Plan() const = 0;
    virtual bool IsOlderLayout() const = 0;

    // ---- LedgerView ----
    QString HospNumText() const override { return HospNum; }
    QString AdmissionNumberText() const override { return AdmissionNumber; }
    QString AccountNumText() const override { return AccountNum; }
    QString BillingDate() const override;
    QString Bill(ledger::BillBox box) const override;
    int PrimaryIndex() const override { return Plan().primary; }
    QList<int> PartitionIndexes() const override { return Plan().partitions; }
    QString AccountTransfer(int index) const override;
    QString Company(int index) const override;
    QString TransferAmount(int index) const override;
    QString PartitionShare(int index) const override;
    QString Invoice(int index) const override;
    void Unload() override { ui::Form::Unload(); }
    // The logged-in user's rights on the guarded controls, and the stay's restrictions after them, as at load.
    void ApplyRights() override;

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenStay();
    void LoadInPatientAdmission();
    void LoadOutPatientAdmission();
    void LoadPatientName();
    void ApplyDischargeRule();
    void GetPackageName();
    bool HasOPDAdmission();
    void FlagClicked(QCheckBox* box);
    void StoreFlag(QCheckBox* box, bool set);
    void Recompute(quint64 load);
    void ResetPartition();
    void PickCollector();
    // True while the same load of this window is on screen: an action that showed another window
    // checks it before touching a control (Next Patient may have reloaded the ledger meanwhile).
    bool StillShowing(quint64 load) const { return IsLoaded() && load == loads_; }
    // The share the stay's partition gave each account row (grouped text, as its amount box showed it once), by
    // the layout's index; what the rows show is what each account owes now.
    QMap<int, QString> partitionShares_;
    QString BoxText(const ui::ControlArray<QLineEdit>& boxes, int index) const;

    quint64 loads_ = 0;
    bool collectorLocked_ = false;
    QString shownInactiveCollector_; // the code of an inactive collector shown outside the list
    bool keysWatched_ = false;
};

class frmPatientsLedger : public PatientsLedgerBase, public ui::DefaultInstance<frmPatientsLedger> {
    Q_OBJECT

public:
    ledger::SlotPlan Plan() const override { return ledger::CurrentPlan(); }
    bool IsOlderLayout() const override { return false; }
};

class frmPatientsLedgerV1 : public PatientsLedgerBase, public ui::DefaultInstance<frmPatientsLedgerV1> {
    Q_OBJECT

public:
    ledger::SlotPlan Plan() const override { return ledger::OlderPlan(); }
    bool IsOlderLayout() const override { return true; }
};

namespace ledger {

// The default ledger window of a layout name ("frmPatientsLedger" or "frmPatientsLedgerV1").
PatientsLedgerBase& LedgerWindow(const QString& layout);
// Sets the three properties of the layout's window and shows it modally.
void ShowLedger(const QString& layout, const QString& hospNum, const QString& admissionNumber,
                const QString& accountNum);
// Applies a user's ledger rights (application type "3", whatever formType says) to the ledger of the
// switch's layout.
void ApplyLedgerRights(const QString& employeeCode, const QString& formType);

} // namespace ledger
