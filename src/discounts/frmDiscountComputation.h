#pragma once

#include "core/ReportOutput.h"
#include "discounts/DiscountEngine.h"
#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class FlexGrid;
}

// The discount that one stay receives under one discount type: computed line by line, corrected by hand,
// saved with its ledger lines, printed and reprinted. The ledger sets the seven properties, then shows it.
class frmDiscountComputation : public ui::Form, public ui::DefaultInstance<frmDiscountComputation> {
    Q_OBJECT

public:
    // Set by the opener before the window is shown.
    QString IDNUM;
    QString HospNum;
    QString RoomNo;
    QString Account;
    QString LastName;
    QString FirstName;
    QString MiddleName;

    // Form-level values: the chosen type, its name and rate keep their last values between openings.
    QString DiscountTypeCode;
    QString DiscountTypeName;
    double DiscountRate = 0;
    QString S1DiscountType;
    QString S2DiscountType;
    QString DiscountControlNum;
    discounts::DiscountEngine Engine;

    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtHospNum;
    QPointer<QLineEdit> txtRoom;
    QPointer<QLineEdit> txtAccount;
    ui::ControlArray<QLineEdit> txtPatientName;
    QPointer<QComboBox> cmbDiscount;
    QPointer<QPushButton> cmdGo;
    QPointer<QGroupBox> fmeRate;
    QPointer<QLineEdit> txtRate;
    ui::ControlArray<QToolButton> cmdRate; // 0 down, 1 up
    QPointer<QCheckBox> chkPerItem;
    QPointer<QGroupBox> frmSpecial;
    QPointer<QLabel> imgSpecial;
    QPointer<QCheckBox> chkSubPerItem;
    QPointer<QGroupBox> Frame2;
    QPointer<QRadioButton> optSupplies;
    QPointer<QRadioButton> optMeds;
    QPointer<QRadioButton> optProcedures;
    QPointer<QCheckBox> chkVat;
    QPointer<QLineEdit> txtVat;
    QPointer<QCheckBox> chkSeniorCitizen;
    QPointer<QLineEdit> txtSeniorCitizenID;
    QPointer<ui::FlexGrid> grdSeniorDiscount;
    QPointer<ui::FlexGrid> grdSeniorDiscountCS;
    QPointer<ui::FlexGrid> grdSeniorDiscountPH;
    QPointer<ui::FlexGrid> grdSeniorDiscountProc;
    QPointer<QLineEdit> txtEntry;
    QPointer<QLineEdit> txtCharges;
    QPointer<QLineEdit> txtPHIC;
    QPointer<QLineEdit> txtDiscount;
    QPointer<QLineEdit> txtDiscountCS;
    QPointer<QLineEdit> txtDiscountPH;
    QPointer<QLineEdit> txtDiscountProc;
    QPointer<QLabel> Label1;
    QPointer<QLineEdit> txtProfDiscount;
    QPointer<QLabel> lblDiscount;
    QPointer<QLineEdit> txtTotalSenior;
    QPointer<QPushButton> cmdCompute;
    QPointer<QPushButton> cmdSaveDiscount;
    QPointer<QPushButton> cmdPrintDiscount;
    QPointer<QPushButton> cmdReprintDiscount;
    QPointer<QPushButton> cmdClear;
    QPointer<QPushButton> cmdCancelDiscount;
    QPointer<QPushButton> cmdViewDiscount;

    // The discount grid's rows as computed and edited; the grid shows them.
    QList<discounts::DiscountRow> Rows;
    // The amounts the boxes show: the discount, its doctors' share, the PhilHealth deduction, the VAT and each
    // category's discount (supplies, medicines, procedures).
    lang::Currency DiscountTotal;
    lang::Currency ProfDiscountTotal;
    lang::Currency PhicDeduction;
    lang::Currency VatTotal;
    std::array<lang::Currency, 3> CategoryTotals{};
    // The editor's amount when opened, the running PhilHealth total of the hand edits, the reference of the
    // discount of the type saved before.
    lang::Currency EntryTag;
    lang::Currency PhicTag;
    QString TotalSeniorTag;
    // The stay's discounts of the type saved before, as Go loaded them (the one saved last first): the save takes
    // back every one of them.
    QList<discounts::SavedDiscount> LoadedDiscounts;

    void ResetDiscountComputation();
    // Opens the discount form for a reprint: the tables on the database named, the hospital's name as it stands.
    reportoutput::PreparedReport OpenMainReportDB(const QString& reportFile, const QString& database,
                                                  const QVariantList& parameters);
    void ComputeTotalDiscount();

    void cmdGo_Click();
    void cmdCompute_Click();
    void cmdSaveDiscount_Click();
    void cmdPrintDiscount_Click();
    void cmdReprintDiscount_Click();
    void cmdClear_Click();
    void cmdViewDiscount_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    // Whether the stay had its receivable header when the window loaded: a save refuses a stay purged since.
    bool headerWhenLoaded_ = false;

    void ResetDiscountType();
    // No type chosen: says so and puts the type list back to its blank entry.
    void RefuseWithoutType();
    void ResetAfterSave();
    void LoadComputedDiscount(const QString& type);
    bool IsAgeSeniorCitizen(const QString& stay);
    bool IsStoredSeniorCitizen(const QString& stay);
    QString GetSeniorCitizenID(const QString& hospNum);
    void SetSaveEnabled(bool enabled);
    // The save: control number, details, fee lines, reversal, VAT and credit, all or nothing.
    bool SaveDiscount();
    void chkSeniorCitizen_Changed(bool ticked);
    void txtSeniorCitizenID_Leave();
    void chkSubPerItem_Click();
    // One category of "Sub Per Item" into its grid and total box.
    void RunCategoryDiscount(discounts::Category category);
    // Locks the type, lays the grid out and computes into it; the discount's total goes to `total`.
    void ComputeInto(ui::FlexGrid& grid, discounts::Category category, QLineEdit* total);
    // Shows one category's grid in place of the discount grid.
    void ShowCategoryGrid(ui::FlexGrid* grid);
    void txtRate_Leave();
    void cmdRate_Click(int index);
    void grdSeniorDiscount_Click();
    void CloseEditor();
    void txtEntry_Enter();
    bool CommitDiscount(int row, lang::Currency typed);
    bool CommitPhic(int row, lang::Currency typed);
    // The rows recomputed at the rate now set, painted with their total.
    void ApplyRate();
    // An empty discount grid and no rows.
    void ClearRows();
    void MoveEditorOn(int row);
    QString TypeItem() const;
};
