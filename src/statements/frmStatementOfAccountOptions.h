#pragma once

#include "core/UserRights.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "statements/StatementRules.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ledger {
class LedgerView;
} // namespace ledger

namespace ui {
class FlexGrid;
}

// The statement options window: one stay's statement of account printed or previewed in one of 21
// layouts, for its primary account or one partition account, with the stay's fifteen footer lines and
// its RUV computations. Every way of producing a statement ends in cmdOptions_Click.
class frmStatementOfAccountOptions : public ui::Form,
                                     public ui::DefaultInstance<frmStatementOfAccountOptions>,
                                     public rights::RightsHolder {
    Q_OBJECT

public:
    // ---- Set by the openers before the window is shown ----
    QString HospNum;
    QString AdmissionNumber;
    QString AccountNum;
    QString HospitalCharges;
    QString DoctorCharges;
    QString PrimaryCompany;
    QString Company1, Company2, Company3, Company4, Company5, Company6, Company7, Company8, Company9, Company10;
    lang::Currency PrimaryAmount;
    // A partition account's share as the window keeps it: the text of the number the opener passed.
    QString Amount1, Amount2, Amount3, Amount4, Amount5, Amount6, Amount7, Amount8, Amount9, Amount10;
    // A date range ("MM/dd/yyyy") written back by the date-range window for the statements by department.
    QString StartDate, EndDate;

    // The stay's account rows read without a ledger, when no ledger opened the window (the main window's
    // opener): the account list's choice finds its account number there.
    std::shared_ptr<ledger::LedgerView> StayAccounts;

    // Company n (1 to 10) and its share, for openers that fill the slots in a loop.
    QString& Company(int n);
    void SetAmount(int n, lang::Currency amount);
    QString Amount(int n) const;

    // ---- Header members, loaded at every opening ----
    QString PatientName;
    QString PatientAddress;
    QString AccountCompany;
    QString HeaderAccountNum;
    QString AdmissionDateText, DischargeDateText, BillingDateText;
    QString AdmissionTimeText, DischargeTimeText, BillingTimeText;
    QString PatientRoom;
    QString RoomRateText;
    QString AttendingDoctor;
    lang::Currency CreditLine;
    QString PartitionCompanyList;
    QString ChosenAccountNum;

    // ---- Recomputed by every run of the print command ----
    QString PatientAge;
    QString ControlNum;
    QString AdmissionRemarks;
    QString PreparedByName;
    // The values of the current run, for the layout step.
    int OptionIndex = 0;
    bool DirectPrint = false;
    QString LetterheadFlag;
    QString CreditLineText;
    bool ShowGroupTree = false;
    QString ReportFile;
    QVariantList ReportParameters;
    // The last statement breakdown window's answer (HMO statements).
    bool BreakdownPrintSOA = false;

    // ---- Controls ----
    QPointer<QMenuBar> menuBar;
    QPointer<QMenu> mnuFormat, mnuHMO, mnuSOAOptionS, mnuSOAOptionScreen, mnuSOAByDept;
    QPointer<QAction> mnuFormat1, mnuFormat2, mnuFormat3;
    QPointer<QAction> mnuItemized, mnuDepartmental;
    QPointer<QAction> mnuConfinementSortedbyDate, mnuConfinementByDepartment, mnuConfinementByEncoder,
        mnuConfinementSummary, mnuConfinementExecutive, mnuCompleteRunningBalance, mnuCompleteByDepartment,
        mnuCompleteByEncoder, mnuCompleteSummary, mnuCompleteExecutive, mnuCompleteMultiple, mnuCompletebyDate;
    QPointer<QAction> mnuSOASortedbyDateScreen;
    QPointer<QAction> mnuSOAByDeptSpecific, mnuORDate, mnuWoCancellation, mnuSOAByDeptPackage, mnuSOAByDeptAll;

    QPointer<QGroupBox> frmConfinement, Frame1, Frame2, Frame3, frmSOAFooter, fraRUV;
    ui::ControlArray<QRadioButton> optOptions;
    ui::ControlArray<QPushButton> cmdOptions;
    QPointer<QPushButton> cmdSelect;
    QPointer<QToolButton> cmdSpecificDept;
    ui::ControlArray<QCheckBox> chkSOA;
    QPointer<QCheckBox> chkWIthPersonalPayment, chkPDF;
    QPointer<QComboBox> cboAccount;
    ui::ControlArray<QLineEdit> txtFooter;
    ui::ControlArray<QLabel> lblUser;
    QPointer<QLabel> Label20, Label21;
    ui::ControlArray<QLabel> Label3;
    QPointer<ui::FlexGrid> mshRUV;
    QPointer<QLineEdit> txtRUV;

    // ---- Operations ----
    // The print command: 0 prints directly, 1 closes, 2 previews.
    void cmdOptions_Click(int index);
    // Selects an option as a click or a program would: its click previews it, also when the option was
    // selected already (so a function key or shortcut always previews before it closes or prints).
    void SetOption(int index);
    void optOptions_Click(int index);
    // A function key of the window (Qt::Key_F1 ...): selects its option, which previews it, then closes.
    void FunctionKey(int key);
    // A shortcut of the hidden "SOA Options" menu: selects its option, which previews it, then prints.
    void ShortcutOption(int index);
    void cboAccount_Click();
    void cmdSelect_Click();
    void cmdSpecificDept_Click();
    void mshRUV_Click();

    void ToggleLedgerUserSettings(const QString& userId, QString& formType);
    // The footer right of the user who took the workstation over.
    void ApplyRights() override;
    void SaveBillingNum(const QString& stayNumber, const QString& status);
    QString GetSOAUserName(const QString& stayNumber);
    QString GetPatientRoom(const QString& stayNumber);
    QString GetAdmissionPackage(const QString& stayNumber);
    QString IsMultipleCompany(const QString& stayNumber);
    // Whether the stay's bill is owed by more than one account: its record says it is split, or its opener gave
    // accounts besides the primary one (an account that owes part of the stay by its lines, a charge slip charged to
    // it, without a partition naming it).
    bool SharedAmongAccounts();

    // Header loaders (the patient-search component).
    bool OpenSOAAdmission();
    bool OpenSOAOutPatient();
    void LoadSOAAdmission();
    void LoadSOAOutPatient();
    void LoadSOAPatient();

    // Footers and RUV list.
    void LoadSOAFooters();
    void LoadRUVFooter();
    void InitRUVGrid();
    // The text each footer box held when it was loaded (its tag).
    QString FooterTag(int index) const;
    QString UserTag(int index) const;

    // The stay's header as the window was handed it.
    statements::StatementHeader Header() const;
    // The window's values for the standard report values of the single-account statements.
    statements::StandardInputs StandardValueInputs() const;
    // The option the print command finds selected: the lowest selected index, 0 when none is.
    int SelectedOption() const;

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus(class QVBoxLayout* layout);
    void BuildFooters(class QVBoxLayout* layout);
    void ClearMembers();
    // The three dates of the stay as date and time texts ("" for a date that is not set).
    void SetStayDates(const QVariant& admitted, const QVariant& discharged, const QVariant& billed);
    void PrintCommand(int index);
    bool keysWatched_ = false;
};
