#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class ctlGrid;

// The payment window's statements. Typed numbers reach them only quoted.
namespace rentals {
QString LoadAssessmentDetailsStatement(const QString& refNum);
QString ServerDateStatement();
QString MarkAllocatedStatement(const QString& receipt, const QString& refNum, const QString& revenueId);
// The amount written is the one checked against the remainders, whatever text the box held.
QString AllocationStatement(const QString& transDate, const QString& revenueId, const QString& refNum,
                            const QString& receipt, lang::Currency amount, const QString& user);
QString AdjustmentStatement(const QString& transDate, const QString& revenueId, const QString& refNum,
                            const QString& receipt, lang::Currency amount, const QString& user);
// Revokes the open lines of the revenue; the rent ("28") takes its open withholding-tax lines with it.
QString RevokeStatement(const QString& refNum, const QString& revenueId);
} // namespace rentals

// Rental payments: applies an amount of an official receipt to a line of a rental assessment (payment
// mode, PaymentType "P"), takes back part of what a receipt paid on an assessment (adjustment mode, "A"), or
// revokes the unpaid lines of an assessment's revenue (revocation mode). The Rental menu's commands set the
// mode up before showing the window.
class frmPayment : public ui::Form, public ui::DefaultInstance<frmPayment> {
    Q_OBJECT

public:
    // Columns of the assessment's lines (column 0 is hidden).
    enum Column {
        colRevenueID = 1,
        colDescription = 2,
        colQuantity = 3,
        colAmount = 4,
        colORNumber = 5,
        colStatus = 6,
        colRevenueName = 7,
    };

    frmPayment();

    // "P" payment, "A" adjustment; set by the menu's commands.
    QString PaymentType;

    QPointer<QLineEdit> txtAssessmentNum;
    QPointer<QLineEdit> txtOccupant;
    QPointer<QLineEdit> txtRevenueID;
    QPointer<QLineEdit> txtRevenueName;
    // The revenue comes from the chosen line, so this button starts no search of its own; revocation
    // disables it with the revenue box.
    QPointer<QPushButton> cmdSearchRevenue;
    QPointer<QLabel> Label3; // "Receipt #"
    QPointer<QLineEdit> txtORNumber;
    QPointer<QLabel> Label4; // "OR Amount"
    QPointer<QLineEdit> txtORAmount;
    QPointer<QLabel> Label5; // "Remittance"
    QPointer<QLineEdit> txtRemittance;
    QPointer<QLineEdit> txtRevenueAmount;
    QPointer<QLabel> Label7; // "For Adjustment"
    QPointer<QLineEdit> txtAdjustment;
    QPointer<ctlGrid> grdCharges;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdAdjust;
    QPointer<QPushButton> cmdRevoke;
    QPointer<QPushButton> cmdCancel;

    void ClearAll();
    void ClearGridCharges();
    void InitializeGrid();
    void LoadGridData();
    void LoadORAmount();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void grdCharges_EnterCell();
    void cmdSave_Click();
    void cmdAdjust_Click();
    void cmdRevoke_Click();
    // Steps 1 to 3 of Allocate and Adjust: a line chosen, the server's time read, a receipt typed. Gives
    // the server's time as text, or nothing when refused.
    std::optional<QString> CheckLineAndReceipt();
    QString CurrentCell(int col) const;
    void AfterAction(const QString& message);

    lang::Currency Value(QLineEdit* box) const;
    void RefuseAmount();
    // What the boxes show, kept as amounts: the assessment's balance, the receipt's remittance and what the
    // receipt paid on the assessment; 0 while the box is empty.
    void ShowAmount(QLineEdit* box, lang::Currency& kept, lang::Currency amount);

    lang::Currency balance_;
    lang::Currency remittance_;
    lang::Currency paidByReceipt_;
};
