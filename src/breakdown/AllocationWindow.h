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

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace breakdown {

class StatementAccountChoice;

// Where a grid of an allocation window keeps what its save and checks read; -1 where it keeps nothing.
struct LineColumns {
    int name = 1; // the line's name in the save and in the checks' messages
    int item = -1;
    int amount = -1;
    int payment = -1;
    int discount = -1;
    int phic = -1;
    int share = -1;
    int excess = -1;
    int drCr = -1;
    int lgrp = -1;
    int thirteenth = -1; // position 13 of a hospital line
};

// The departmental and the itemized allocation windows: one paying account of a partitioned stay gets its
// share of every hospital line and every doctor's fee of the stay. They share the hand-over, the account
// list read from the open ledger, the typed shares and their totals, "Apply All", "Multiple Company",
// "Print Only", the reset, the checks against the other accounts and the save of every line in one
// transaction; each says how its grids are laid out and loaded and where its allocations are kept.
class AllocationWindow : public ui::Form {
    Q_OBJECT

public:
    // ---- Set by the caller before the window is shown ----
    QString HospNumber;
    QString AdmissionNumber;
    QString AccountNum;
    QString AccountName;
    // The options window that opens this one; nullptr reads as a hidden account frame.
    StatementAccountChoice* Caller = nullptr;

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
    AllocationWindow(LineColumns hospital, LineColumns doctors);

    void BuildControls() override;
    void Form_Load() override;

    // ---- What each window does its own way ----
    virtual QString caption() const = 0;
    virtual QString allocationTable() const = 0; // Billing..<table> of the saved allocations
    virtual QString resetProcedure() const = 0;  // Billing..<procedure> 'stay', 'user'
    virtual QString saveProcedure() const = 0;   // BILLING..<procedure> of one line
    virtual void SetupGrids() = 0;
    // Reads the stay's recorded partition when the window opens (before the account list is filled).
    virtual void readStoredPartition() = 0;
    virtual void LoadHospitalCharges() = 0;
    virtual void LoadProfessionalFees() = 0;
    // Whether a hospital row's share counts in the totals.
    virtual bool countsInTotal(int row) const = 0;
    // An inactive company leaves the browse request for the next look-up; a code not found keeps the focus.
    virtual bool keepsBrowseAfterInactive() const = 0;
    virtual bool refocusesUnknownCode() const = 0;
    // Steps of the save: before its checks, once they passed (the last questions, asked before the
    // transaction opens so that nobody waits on the clerk's answer), and inside its transaction around the
    // lines of each grid.
    virtual void beforeSave() {}
    virtual void askBeforeTransaction() {}
    virtual void afterHospitalLines(db::Connection&) {}
    virtual void afterDoctorsLine(db::Connection&, int /*row*/) {}
    virtual void afterLines(db::Connection&) {}

    // Sets the grid's columns, their headings and widths in twips, then the locks and the filter: only the
    // share column is open, and neither is for the patient's own account.
    void setUpGrid(ctlGrid& grid, const QList<QPair<QString, int>>& columns, bool hospital);
    void lockPersonalAccount();
    // A row of the grid being filled, the grid growing as needed.
    static int nextRow(ctlGrid& grid, int& row);
    static lang::Currency cellAmount(const ctlGrid& grid, int row, int col);
    static QString fieldText(db::Recordset& rs, const char* name);
    static lang::Currency fieldAmount(db::Recordset& rs, const char* name);
    // The logged-in user's employee code, read at each use.
    static QString userCode();

    const LineColumns hospital_;
    const LineColumns doctors_;

    // The amounts the boxes show, kept as amounts: the stay's bills, the chosen account's partition share and
    // its shares of the hospital items and the doctors' lines; the secondary account takes what is left.
    // The discounts the stay carries on its hospital lines and what PhilHealth pays of its lines lower what the
    // secondary account is left: neither is any account's to pay.
    struct Totals {
        lang::Currency hospitalBill, profFee, partition, primaryHB, primaryPF, hospitalDiscount, hospitalPhic,
            doctorsPhic;
        lang::Currency whole() const { return primaryHB + primaryPF; }
        lang::Currency secondaryHB() const { return hospitalBill - hospitalDiscount - hospitalPhic - primaryHB; }
        lang::Currency secondaryPF() const { return profFee - doctorsPhic - primaryPF; }
        lang::Currency excess() const { return secondaryHB() + secondaryPF(); }
    };
    const Totals& totals() const { return totals_; }

private:
    void reload();
    void clearLines();
    static lang::Currency lineNet(const ctlGrid& grid, const LineColumns& columns, int row);
    lang::Currency lineLeft(const ctlGrid& grid, const LineColumns& columns, int row);
    static void writeExcess(ctlGrid& grid, const LineColumns& columns, int row);
    void lineEdited(ctlGrid& grid, const LineColumns& columns);
    bool validateSecondaryAccount();
    void copyAccountToCaller();
    CheckOutcome validateAllocations(bool doctors);
    void sendAllocations(db::Connection& connection, bool doctors);

    void showAccount(const AccountEntry& entry);

    QList<AccountEntry> accounts_;
    Totals totals_;
    bool printSOA_ = false;
};

} // namespace breakdown
