#pragma once

#include "platform/ui/ControlArray.h"
#include "posting/EntryGridForm.h"
#include "posting/TransactionRules.h"

#include <QPointer>
#include <QPushButton>
#include <QString>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace ui {
class DatePicker;
class FlexGrid;
} // namespace ui

// Transaction entry and correction of one stay: up to fifteen rows of charges and credits typed into
// the entry grid through a cell editor that floats over the current cell, posted by Save as ledger
// lines. "Transaction Entry" posts new rows; "Transaction Correction Entry" picks posted lines and
// posts them again negated.
class frmTransactionEntry : public posting::EntryGridForm, public ui::DefaultInstance<frmTransactionEntry> {
    Q_OBJECT

public:
    frmTransactionEntry();

    // Set by the opener before the window loads.
    QString FormType;

    QPointer<QCheckBox> chkManualOR;
    QPointer<QFrame> fraORDate;
    QPointer<ui::DatePicker> dtpORDate;
    QPointer<QLineEdit> txtCompanyName;
    QPointer<QPushButton> cmdSearchAccount;
    QPointer<QCheckBox> chkARDisburse;
    QPointer<QFrame> fraManualOR;
    QPointer<ui::DatePicker> dtpManualOR;
    // 0 "&Save", 1 "&Cancel", 2 "&Special Procedures", 3 "&Delete Doctor", 4 "&Posted Charges",
    // 5 "Doctor's Points"
    ui::ControlArray<QPushButton> cmdOptions;

    bool ManualTransactionMode() const { return manualMode_; }

    // ---- The grid and its editor ----
    bool IsQuantityEntered(int row) const;
    int txtRevenueEntry_KeyPress(int keyCode) override;
    void LookUpItemCode(QString& cellText, bool professionalFee, const QString& deptCode);
    bool SearchEntryDoctor(const QString& criteria);
    bool SearchEntryCompany(const QString& criteria);
    bool SearchExamByDepartment(QString& criteria);

    // ---- Account and room boxes ----
    bool txtAccount_Validate();
    void cmdSearchAccount_Click();

    // ---- Buttons and posting ----
    void cmdOptions_Click(int index);
    bool ValidateEntryRows();
    bool PostEntryRows();
    QString GetNewRefNum();
    void ReverseLinkedDiscounts(const QString& stay, const QString& reference);
    // A correction that cancels a doctor's fees whole takes back his shares of the stay's discounts with them.
    void TakeBackSharesOfCancelledFee(const QString& doctor);
    bool DeleteDoctorTransaction();

protected:
    QPushButton* SaveButton() const override { return cmdOptions[0]; }
    bool PicksPostedLines() const override { return IsCorrection(); }
    bool PassesOver(int row, int col) const override;
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void LoadAdmissionInfo() override;
    void LoadOutPatientInfo() override;

private:
    // Posts each line of the recordset again, negated, under its own reference.
    void ReverseLines(db::Recordset& lines, const QString& stay);
    void RevenueCodeEntered();
    void PostedLinePicked();
    void DocNumEntered();
    void QuantityEntered();
    // The VR code of a posting run ("VR", or its match).
    QString MatchedCode(const QString& code);
    // The steps of PostEntryRows. Whether a row reverses the lines linked to its reference (a refund or
    // VR row), and whether it posts a line of its own.
    bool RowReverses(int row, const QString& vrCode) const;
    bool RowPosts(int row) const;
    // The amount a row's line sends: as typed in an entry, negated in a correction.
    QString SentAmount(int row) const;
    // On the Save's transaction, every row of the grid in order: its reversals, then, when it posts, its
    // line; answers how many lines were posted.
    int SendEntryRows(const QString& vrCode, db::Connection& connection);
    // What a row's ledger line sends, all but its reference; a reversal's account read on the Save's transaction.
    posting::LedgerLine EntryLine(int row, const QString& type, db::Connection& connection) const;
    // The row's typed reference, or the charge-slip reference of the Save (its number taken at the first use).
    QString RowReference(int row, const QString& type, QString& chargeSlip, db::Connection& connection);
    // The row's discount-detail deletion, its ledger line and a doctor's fee's VAT line.
    void SendRowLine(int row, const posting::LedgerLine& line, db::Connection& connection);
    bool IsCorrection() const { return posting::IsCorrectionEntry(FormType); }
    // Why a picked row may not be reversed here: its line paid money out of a lump-sum receipt, which only the
    // allocation's adjustment gives back. None for any other row.
    std::optional<QString> DrawnFromAReceipt(db::Connection& connection, int row) const;
    // Throws the refusal of a statutory discount typed beside the other.
    void RefuseASecondStatutoryDiscount(db::Connection& connection) const;
    // A payment typed under a lump sum's receipt number: refused, the allocation spends the receipt.
    std::optional<QString> PaidOutOfALumpSum(db::Connection& connection, int row) const;

    bool manualMode_ = false;
    // The stay's account as the window loaded it into the account box.
    QString loadedAccount_;
    // Whether the stay had its receivable header when the window loaded: a save refuses a stay purged since.
    bool headerWhenLoaded_ = false;
};
