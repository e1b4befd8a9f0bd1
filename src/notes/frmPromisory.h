#pragma once

#include "notes/PromisoryRules.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QPointer>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class ctlGrid;

namespace ui {
class DatePicker;
}

// The promissory note of one receivable stay: its number and dates, the amount due with the hospital
// total, professional fee and deductions (or guarantees) behind it, the schedule of payments, the
// additional items, the maker and co-makers from the co-maker master, collateral and the staff who
// handled it. Opened modally by the patient's ledger; Save/Print stores and prints it, Reprint prints a
// stored note again from what the window shows.
class frmPromisory : public ui::Form, public ui::DefaultInstance<frmPromisory> {
    Q_OBJECT

public:
    // Set by the opener, in this order, before the window is shown.
    QString AdmissionNumber;
    QString HospNum;
    QString PatientName;
    QString Address;
    QString TelNum;
    QString ConfinementDate;
    // Sent with the save; no opener sets it.
    QString dcrDate;

    QPointer<QLabel> lblTitle, lblSTitle;
    QPointer<QGroupBox> Frame1, Frame2, Frame3, Frame4, Frame5, Frame6, Frame7, FrameAdditionals;
    QPointer<QLineEdit> txtPN, txtBIRPN;
    QPointer<ui::DatePicker> dtpDueDate, dtpNoticeDate;
    QPointer<QTextEdit> txtRemarks;
    QPointer<QLineEdit> txtARBalance, txtTotal, txtPF, txtAmount, txtInterestRate, txtCollateral, txtTermofPayment;
    QPointer<QComboBox> cboMD;
    QPointer<QLineEdit> txtLOA, txtCreditCard, txtMBF, txtDeduction;
    QPointer<QLineEdit> txtGuarantee1, txtGuarantee2, txtGuarantee3, txtGuarantee4, txtGuaranteeTotal;
    QPointer<QLineEdit> txtApprovedBy, txtAdmitting, txtBilling, txtAR;
    QPointer<QLabel> lblAdmitting, lblBilling, lblAR;
    QPointer<ctlGrid> grdMaker;
    ui::ControlArray<QLineEdit> txtDescription;       // 0 to 6
    ui::ControlArray<QLineEdit> txtSAmount;           // 0 to 6
    std::array<QPointer<ui::DatePicker>, 7> txtSDate; // txtSDate1 to txtSDate7
    std::array<QPointer<QLineEdit>, 6> txtAdd;        // txtAdd1 to txtAdd6
    std::array<QPointer<QLineEdit>, 6> txtAddVal;     // txtAddVal1, txtAddVal2, txtAddval3, ... txtAddVal6
    QPointer<QCheckBox> chkTCT, chkRCM, chkCHM, chkPostDated, chkOthers;
    ui::ControlArray<QPushButton> cmdOptions; // Save/Print, Cancel, Reprint

    // Stores the note the window shows; true when it landed. A new note takes its number here.
    bool UpdatePromisory();
    // The co-maker pick: true with the person's code and name in CoMakerSearchResult.
    bool SearchCoMaker(const QString& code);
    // Reads one person of the co-maker master into CoMakerDetails; a code not on file leaves it as it was.
    void LoadCoMakerDetails(const QString& code);
    // Whether the stay has a stored note, into PromisoryExists.
    void InfoCount(const QString& admissionNumber);

    void cmdOptions_Click(int index);
    void grdMaker_Browse();

    // Code, then description, of the last co-maker picked.
    std::array<QString, 2> CoMakerSearchResult;
    // Code, name, telephone, address, relationship, employer, employer's address and telephone, remarks.
    std::array<QString, 9> CoMakerDetails;
    bool PromisoryExists = false;

    // The note as the window holds it now.
    notes::PromisoryNote Note() const;

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void LoadPromisory();
    void LoadDoctorList();
    void SetupMakerGrid();
    // Columns 2 to 9 of a maker row from CoMakerDetails (a stored signer) or from a pick (name given).
    void FillMakerRow(int row, const QString& code, const QString& name);
    void grdMaker_ValidateEntry(bool& cancel);
    // Prints the note, its fees and the doctors' note, then closes the window.
    void PrintNote(notes::NotePrint print);
    // The running totals: each runs on a real change of its boxes' text.
    void DeductionsRule();
    void TotalRule();
    void AmountDueRule();
    void GuaranteesRule();
    // Leaving an amount box: it shows the amount the note stores, or refuses (the focus kept in the box) text
    // that is no amount, and an amount below zero where the box takes none.
    bool AmountBoxLeft(QLineEdit* box, bool takesNegative);
    // Save/Print by its key leaves no box: the amount box holding the focus is checked as if left, so that the
    // note stores what it shows and the totals follow it; false (the focus kept in the box) when it refuses.
    bool FocusedAmountBoxShown();

    // The amount due and hospital total of the stored note as the opening read them (null for a new note, or one
    // stored without its amount): what a reprint prints.
    QString signedAmount_, signedTotal_;
    // The stored note as the opening read it (empty for a new note): what the save writes back over.
    db::RecordRead loaded_;
    // Every amount box the clerk fills, and whether it takes an amount below zero.
    QHash<QLineEdit*, bool> amountBoxes_;
};
