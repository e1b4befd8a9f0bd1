#pragma once

#include "partition/PartitionRules.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace components {
struct clsAccount;
class clsPatient;
} // namespace components

namespace ui {
class FlexGrid;
class TabbedDialog;
} // namespace ui

// The partition window: splits one stay's bill between its primary account, which keeps what the
// partitions leave, and up to five or ten partition accounts, each with a typed hospital-bill share
// and the doctors' fee lines moved to it. One design in three windows (see partition::VariantSpec):
// frmTransferAccount, frmTransferAccountV2 and frmTransferAccountV3. Modal; the partition lives only
// in the controls while the window is open.
class TransferAccountBase : public ui::Form {
    Q_OBJECT

public:
    // Set by the opener, in this order, before the window is shown.
    QString HospNum;
    QString AdmissionNumber;

    QPointer<QGroupBox> fraHeader, fraPrimary, fraSelection;
    ui::ControlArray<QLabel> label2;
    ui::ControlArray<QLineEdit> txtPatientName;
    QPointer<QLineEdit> txtHospNum, txtIDNum, txtAccountNum, txtAdmDate, txtDcrDate, txtBillingDate;
    QPointer<QLineEdit> txtHospBill, txtProfFee;
    // One slot per account: the primary and the partitions (slot numbers in the variant table).
    ui::ControlArray<QLineEdit> txtAccount, txtCompany, txtHospital, txtTotalPF, txtTotal;
    ui::ControlArray<ui::FlexGrid> grdDoctor;
    ui::ControlArray<QPushButton> cmdBuild;
    QPointer<ui::TabbedDialog> SSTab1;
    QPointer<QPushButton> cmdAdd, cmdRemove, cmdAccountOK, cmdAccountCancel;
    QPointer<QPushButton> vkCommand1, vkCommand2; // the selection window's "Transfer PF", "Transfer Hosp.Bill"

    virtual const partition::VariantSpec& Spec() const = 0;

    // ---- Account codes, shares and totals ----
    bool txtAccount_Validate(int index);
    void txtHospital_Validate(int index);
    bool txtTotal_Validate(int index);
    void cmdBuild_Click(int index);
    // ---- OK and Cancel ----
    bool ValidatePartitions();
    // Tells a refusal and puts the focus on the box it names, on its tab.
    void Refuse(const partition::Refusal& refusal);
    void cmdAccountOK_Click();
    void cmdAccountCancel_Click();
    // ---- Moving fee lines ----
    void cmdAdd_Click();
    void cmdRemove_Click();
    void vkCommand1_Click();
    // ---- Saving ----
    bool SavePartition();
    QString GetItemRevenueID(const QString& code, const QString& stay);
    bool IsOthersSOAAmountZero(const QString& stay, const QString& account, const QString& code);

    // The accounts and amounts as the checks read them.
    partition::PartitionBoxes Boxes() const;

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* BuildSlot(QWidget* parent, int slot, bool withAccount, bool withTotal, bool withGrid);
    void BuildSelectionFrame(QWidget* parent);
    void LoadHeader();
    // The stay's two totals as the header shows them: the hospital bill and the professional fees.
    struct StayBill {
        QString hospitalText, feeText;
        lang::Currency hospital, fee;
    };
    StayBill ReadStayBill() const;
    // What a save rests on, as stored now: the stay's partition rows and its two totals. A payment or a
    // partition saved on another workstation while the window is open changes it.
    QString StoredState() const;
    bool OpenInPatient();
    bool OpenOutPatientVisit();
    // What the header takes from an admission or a visit.
    struct StayHeader {
        const components::clsAccount& account;
        const QVariant& admitted;
        const QVariant& discharged;
        const QVariant& billed;
    };
    void FillHeader(const StayHeader& stay);
    void FillPatient(const components::clsPatient& patient);
    void LoadInPatientHeader();
    void LoadOutPatientHeader();
    void LoadSavedPartition();
    void LoadDoctorGrids();
    void LoadFeeLines(int slot);
    void ComputeRemainder();
    // Keeps a running amount and shows it in its box: with two decimals ("1234.50"), or bare ("1234.5").
    void ShowAmount(QLineEdit* box, lang::Currency& kept, lang::Currency value, bool twoDecimals);
    void ShowRemainder(const partition::Remainder& remainder);
    void ResetGrid(int slot);
    // Moves part or all of the primary's current line; returns the amount taken, or nothing.
    std::optional<lang::Currency> AskAmount(int& primaryRow);
    void TakeFromPrimary(int row, lang::Currency amount, lang::Currency lineAmount);
    void MovePrimaryTotals(lang::Currency amount, bool twoDecimals);
    void RemoveFromSelection();
    // The slot of the tab shown, after the click's remark; nothing when the move ends there (the
    // selection list's own move ran instead, or the tab has no account).
    std::optional<int> MoveSlot(const QString& remark, const std::function<void()>& onSelectionList);
    struct FeeLine {
        QString code, description, carried;
        lang::Currency amount;
    };
    // Gives a partition's line back to the primary, whole: into the primary's current row when that
    // is the same doctor's line, else into a new last row; the totals follow and the row leaves the
    // partition's grid.
    void GiveBack(int slot, int row, const FeeLine& line);
    void SendFeeLines(int slot);
    // A fee line's amount as read or moved, kept beside its grid row; 0 for a row without one.
    lang::Currency FeeAmount(int slot, int row) const;
    // Keeps a line's amount and shows it in the row's amount cell.
    void SetFeeAmount(int slot, int row, lang::Currency amount);
    void AddFeeRow(int slot);
    void RemoveFeeRow(int slot, int row);
    int PrimarySlot() const { return Spec().primarySlot; }
    bool IsSelectionList(int slot) const;
    QString Log(const QString& remark);

    // The amounts the window computes with, kept as it shows them: the stay's two totals, each slot's
    // fee share and total, and the primary's hospital-bill share (the partitions' shares are typed).
    lang::Currency hospBill_, profFee_, primaryHospital_;
    QMap<int, lang::Currency> totalPF_, total_;
    // Each slot's fee lines' amounts, one per grid row from row 1: the cells show them, rounded as the
    // server's number text is, and are never read back.
    QMap<int, QList<lang::Currency>> feeAmounts_;
    // The stored partition's rows as the load read them, and with the stay's totals what StoredState() gave then.
    QStringList loadedRows_;
    QString loadedState_;
    // The stay's account as the window loaded it: the primary account its partition is saved under.
    QString loadedAccount_;
};

class frmTransferAccount : public TransferAccountBase, public ui::DefaultInstance<frmTransferAccount> {
    Q_OBJECT

public:
    const partition::VariantSpec& Spec() const override { return partition::Spec(partition::Variant::Five); }
};

class frmTransferAccountV2 : public TransferAccountBase, public ui::DefaultInstance<frmTransferAccountV2> {
    Q_OBJECT

public:
    const partition::VariantSpec& Spec() const override { return partition::Spec(partition::Variant::Selection); }
};

class frmTransferAccountV3 : public TransferAccountBase, public ui::DefaultInstance<frmTransferAccountV3> {
    Q_OBJECT

public:
    const partition::VariantSpec& Spec() const override { return partition::Spec(partition::Variant::Ten); }
};

namespace partition {

// The grid headings: a partition's, the primary's at design time and the primary's after a clear.
extern const QString kPartitionHeader;
extern const QString kPrimaryHeader;
extern const QString kPrimaryClearedHeader;
extern const QString kSelectionHeader;

// The window the partition switch names: frmTransferAccountV3 when ActivatePartitionV2 is 1, else
// frmTransferAccount.
TransferAccountBase& PartitionWindow(int activatePartitionV2);
// Sets the stay of the window and shows it modally; an error of its load is shown and the window
// does not open.
void ShowPartition(TransferAccountBase& window, const QString& hospNum, const QString& admissionNumber);

} // namespace partition
