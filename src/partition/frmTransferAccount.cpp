/*
 * Runs the partition windows: one base class builds the controls from a variant table, loads a
 * stay's accounts and fee lines, lets the user move fees and hospital shares between the primary
 * and the partitions, and saves the result. Each amount is held twice, as text in a box or grid
 * and as a Currency in a member, and the two are written together. Loading goes header, saved
 * rows, fee grids, remainder. Later edits pass through ShowAmount and SetFeeAmount. OK checks the
 * boxes, confirms that the stored data still matches what was loaded, and then sends all
 * statements in one transaction.
 */
#include "partition/frmTransferAccount.h"

#include "core/ActivityLog.h"
#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/StayAccount.h"
#include "core/StayKind.h"
#include "ledger/ReceivableRefresh.h"
#include "partition/PartitionStatements.h"
#include "platform/components/Billing.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/TabbedDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace partition {

// The bars split the columns: an empty column 0, code, description, amount, and an untitled column
// 4 after the last bar. The column constants further down depend on this layout, so a column added
// here must be added there as well.
const QString kPartitionHeader =
    QStringLiteral("|Code          |Description                                           |Amount             |");
const QString kPrimaryHeader =
    QStringLiteral("|Code        |Description                                       |Amount             |");
const QString kPrimaryClearedHeader =
    QStringLiteral("|Code        |Description                                 |Amount             |");
// The list has no empty first column, so its code is in column 2 where a fee grid has its
// description. Code that handles both kinds of grid has to ask IsSelectionList before it picks a
// column.
const QString kSelectionHeader = QStringLiteral("Revenue   |Account         |Code          |Description                "
                                                "                           |Amount             |");

TransferAccountBase& PartitionWindow(int activatePartitionV2)
{
    // Only the value 1 opens the ten-account window. SavedPartitionCall tests the same switch the
    // same way, so the window and the procedure it loads from agree.
    if (activatePartitionV2 == 1)
        return frmTransferAccountV3::Default();
    return frmTransferAccount::Default();
}

void ShowPartition(TransferAccountBase& window, const QString& hospNum, const QString& admissionNumber)
{
    // The two numbers must be set before Show, because Form_Load and the functions it calls read
    // them to find the stay. An error on the way is reported here and does not reach the caller.
    window.HospNum = hospNum;
    window.AdmissionNumber = admissionNumber;
    try {
        window.Show(ui::Modal);
    } catch (...) {
        ui::ReportError(std::current_exception());
    }
}

} // namespace partition

namespace {

// Grid columns of a fee line, and of the selection window's list.
constexpr int kCode = 1, kDescription = 2, kAmount = 3, kCarried = 4;
constexpr int kListRevenue = 0, kListAccount = 1, kListCode = 2, kListDescription = 3, kListAmount = 4;

QLineEdit* NewBox(QWidget* parent, const QString& name, bool locked)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // A locked box can still be clicked, so its text can be selected and copied, but Tab passes
    // over it.
    if (locked) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
    }
    return box;
}

void Focus(QWidget* widget)
{
    if (widget)
        widget->setFocus(Qt::OtherFocusReason);
}

// A fee grid is never narrower than its columns: the primary's frame is the narrow side of the window, and it
// would otherwise cut off the Amount column.
void fitToColumns(ui::FlexGrid& grid)
{
    // The width is the header's full length plus the frame on both sides and room for a vertical
    // scroll bar. It has to be worked out again when the column widths may have changed, as
    // LoadFeeLines does after binding data.
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    grid.setMinimumWidth(grid.horizontalHeader()->length() + 2 * grid.frameWidth() + scrollBar);
}

ui::FlexGrid* NewGrid(QWidget* parent, const QString& name, const QString& header)
{
    auto* grid = new ui::FlexGrid(parent);
    grid->setObjectName(name);
    // Two rows with one fixed means a header and one blank line. That blank line is how an empty
    // grid looks here: the move code fills it before adding a row, and ResetGrid is used to come
    // back to it.
    grid->SetRows(2);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetFormatString(header);
    grid->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    grid->setMinimumHeight(110);
    fitToColumns(*grid);
    return grid;
}

} // namespace

// ---- Building ----

QWidget* TransferAccountBase::BuildSlot(QWidget* parent, int slot, bool withAccount, bool withTotal, bool withGrid)
{
    // Builds the controls of one slot, in up to three parts. The selection window calls this twice
    // for slot 0, once in the frame for the account and shares and once on the first tab for the
    // total. Each control array therefore gets its slot exactly once across the two calls.
    const bool primary = slot == PrimarySlot();
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    int row = 0;
    if (withAccount) {
        txtAccount.Add(slot, NewBox(page, QStringLiteral("txtAccount%1").arg(slot), false));
        auto* browse = new QPushButton(QStringLiteral("..."), page);
        browse->setFixedWidth(28);
        // The table runs from button to slot, so it is searched backwards here. In the ten-account
        // window slot 13 finds index 3, and the button becomes cmdBuild3. A slot missing from the
        // table would get a button without a name or a click handler.
        for (auto it = Spec().browseSlots.cbegin(); it != Spec().browseSlots.cend(); ++it)
            if (it.value() == slot) {
                browse->setObjectName(QStringLiteral("cmdBuild%1").arg(it.key()));
                cmdBuild.Add(it.key(), browse);
            }
        txtCompany.Add(slot, NewBox(page, QStringLiteral("txtCompany%1").arg(slot), true));
        txtAccount[slot]->setMaximumWidth(120);
        grid->addWidget(txtAccount[slot], row, 0);
        grid->addWidget(browse, row, 1);
        grid->addWidget(txtCompany[slot], row, 2, 1, 3);
        grid->setColumnStretch(2, 1);
        ++row;
        txtHospital.Add(slot, NewBox(page, QStringLiteral("txtHospital%1").arg(slot), false));
        ui::FitToColumn(txtAccount[slot], QStringLiteral("Billing..tbTolvPartition.AccountNum"), 20);
        ui::FitToColumn(txtHospital[slot], QStringLiteral("Billing..tbTolvPartition.HospBill"), 0);
        if (primary)
            txtHospital[slot]->setReadOnly(true); // the primary's share is what the partitions leave
        txtTotalPF.Add(slot, NewBox(page, QStringLiteral("txtTotalPF%1").arg(slot), true));
    }
    if (withTotal)
        txtTotal.Add(slot, NewBox(page, QStringLiteral("txtTotal%1").arg(slot), true));
    auto* amounts = new QHBoxLayout;
    if (withAccount) {
        amounts->addWidget(new QLabel(QStringLiteral("Hosp. Bill"), page));
        amounts->addWidget(txtHospital[slot]);
        amounts->addWidget(new QLabel(QStringLiteral("PF"), page));
        amounts->addWidget(txtTotalPF[slot]);
    }
    if (withTotal) {
        amounts->addWidget(new QLabel(QStringLiteral("Total"), page));
        amounts->addWidget(txtTotal[slot]);
    }
    grid->addLayout(amounts, row++, 0, 1, 5);
    if (withGrid) {
        grdDoctor.Add(slot, NewGrid(page, QStringLiteral("grdDoctor%1").arg(slot),
                                    primary ? partition::kPrimaryHeader : partition::kPartitionHeader));
        grid->addWidget(grdDoctor[slot], row, 0, 1, 5);
    }
    // The spare height goes to the grid when there is one. Without a grid, row has already moved
    // past the amounts, so an empty row below them takes the space.
    grid->setRowStretch(row, 1);
    return page;
}

void TransferAccountBase::BuildSelectionFrame(QWidget* parent)
{
    fraSelection = new QGroupBox(QStringLiteral("Account Selection"), parent);
    auto* layout = new QVBoxLayout(fraSelection);
    // Slot 0's total stays on the first tab; its fee lines are the list of the accounts selected.
    layout->addWidget(BuildSlot(fraSelection, 0, true, false, false));
    grdDoctor.Add(0, NewGrid(fraSelection, QStringLiteral("grdDoctor0"), partition::kSelectionHeader));
    // Column 0 holds data in this list, unlike the blank first column of the fee grids, so no
    // column is fixed.
    grdDoctor[0]->SetFixedCols(0);
    layout->addWidget(grdDoctor[0]);
    auto* buttons = new QHBoxLayout;
    vkCommand1 = new QPushButton(QStringLiteral("Transfer PF"), fraSelection);
    vkCommand2 = new QPushButton(QStringLiteral("Transfer Hosp.Bill"), fraSelection);
    buttons->addWidget(vkCommand1);
    buttons->addWidget(vkCommand2);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void TransferAccountBase::BuildControls()
{
    const partition::VariantSpec& spec = Spec();
    SetCaption(QStringLiteral(" "));
    // The arrays are emptied before any control is built, so the Add calls below start from
    // nothing and no entry points at a control of an earlier build.
    for (auto* array : {&txtPatientName, &txtAccount, &txtCompany, &txtHospital, &txtTotalPF, &txtTotal})
        array->Clear();
    grdDoctor.Clear();
    cmdBuild.Clear();
    label2.Clear();

    auto* layout = new QVBoxLayout(this);
    auto* titles = new QHBoxLayout;
    label2.Add(0, new QLabel(spec.title0, this));
    label2.Add(1, new QLabel(spec.title1, this));
    QFont titleFont = label2[0]->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    label2[0]->setFont(titleFont);
    titles->addWidget(label2[0]);
    titles->addStretch();
    titles->addWidget(label2[1]);
    layout->addLayout(titles);

    fraHeader = new QGroupBox(this);
    auto* header = new QGridLayout(fraHeader);
    // Header boxes are locked, since they only display the stay. The hospital bill and fee used
    // for computing are kept in hospBill_ and profFee_ and are not read back from these boxes.
    auto labelled = [&](int row, int col, const QString& caption, const QString& name) {
        header->addWidget(new QLabel(caption, fraHeader), row, col);
        QLineEdit* box = NewBox(fraHeader, name, true);
        header->addWidget(box, row, col + 1);
        return box;
    };
    txtPatientName.Add(0, labelled(0, 0, QStringLiteral("Last Name"), QStringLiteral("txtPatientName0")));
    txtPatientName.Add(1, labelled(0, 2, QStringLiteral("First Name"), QStringLiteral("txtPatientName1")));
    txtPatientName.Add(2, labelled(0, 4, QStringLiteral("Middle Name"), QStringLiteral("txtPatientName2")));
    txtHospNum = labelled(1, 0, QStringLiteral("Hosp. #"), QStringLiteral("txtHospNum"));
    txtIDNum = labelled(1, 2, QStringLiteral("Adm. #"), QStringLiteral("txtIDNum"));
    txtAccountNum = labelled(1, 4, QStringLiteral("Account #"), QStringLiteral("txtAccountNum"));
    txtAdmDate = labelled(2, 0, QStringLiteral("Adm Date"), QStringLiteral("txtAdmDate"));
    txtDcrDate = labelled(2, 2, QStringLiteral("Disch Date"), QStringLiteral("txtDcrDate"));
    txtBillingDate = labelled(2, 4, QStringLiteral("Billing Date"), QStringLiteral("txtBillingDate"));
    txtHospBill = labelled(3, 0, QStringLiteral("Hosp. Bill"), QStringLiteral("txtHospBill"));
    txtProfFee = labelled(3, 2, QStringLiteral("Prof Fee"), QStringLiteral("txtProfFee"));
    layout->addWidget(fraHeader);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    fraPrimary = new QGroupBox(QStringLiteral("Primary Account (Unpartitioned Account)"), this);
    auto* primaryLayout = new QVBoxLayout(fraPrimary);
    primaryLayout->addWidget(BuildSlot(fraPrimary, spec.primarySlot, true, true, true));
    left->addWidget(fraPrimary);
    if (spec.variant == partition::Variant::Selection) {
        BuildSelectionFrame(this);
        left->addWidget(fraSelection);
    }
    body->addLayout(left, 2);

    auto* moves = new QVBoxLayout;
    cmdAdd = new QPushButton(QStringLiteral("Add >>"), this);
    cmdRemove = new QPushButton(spec.removeCaption, this);
    moves->addStretch();
    moves->addWidget(cmdAdd);
    moves->addWidget(cmdRemove);
    moves->addStretch();
    body->addLayout(moves);

    SSTab1 = new ui::TabbedDialog(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Tab n belongs to partitionSlots[n], the same mapping SlotOfTab and Refuse use later. Tabs
    // added in another order would make Add and Remove work on a different partition from the one
    // on screen. The captions must be at least as many as the slots.
    for (int n = 0; n < spec.partitionSlots.size(); ++n) {
        QWidget* page = SSTab1->AddTab(spec.tabCaptions[n]);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        const int slot = spec.partitionSlots[n];
        const bool inFrame = spec.variant == partition::Variant::Selection && slot == 0;
        if (inFrame) {
            // The first partition's boxes are in the "Account Selection" frame; its total stays here.
            pageLayout->addWidget(BuildSlot(page, slot, false, true, false));
        } else {
            pageLayout->addWidget(BuildSlot(page, slot, true, true, true));
        }
    }
    // Ten tabs side by side: compact tabs keep most of them in view.
    SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    body->addWidget(SSTab1, 3);
    layout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdAccountOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAccountCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdAccountOK);
    buttons->addWidget(cmdAccountCancel);
    layout->addLayout(buttons);

    // Every key passes the window first: Enter moves on, an apostrophe never reaches a box, letters
    // are upper-cased. Esc closes.
    SetKeyPreview([](int key) {
        if (key == '\'')
            return 0;
        return ui::UpperCaseLetter(key);
    });
    SetEnterMovesNext(true);
    SetEscCloses(true);
    // Cancel has to work while a box holds an entry its check would refuse; otherwise the user
    // could not leave the window without first mending that box.
    ui::SetSkipsLeaveCheck(cmdAccountCancel);

    // These loops run after all slots are built, because ForEach reaches only the boxes already
    // added. The account check covers the primary as well as the partitions.
    txtAccount.ForEach([this](int slot, QLineEdit* box) {
        ui::SetLeaveCheck(box, [this, slot] { return txtAccount_Validate(slot); });
    });
    // Only partition slots get the share filter and check. The primary's hospital box is read-only
    // and is written by ShowRemainder.
    for (int slot : spec.partitionSlots) {
        ui::SetKeyFilter(txtHospital[slot], &partition::ShareKey);
        ui::SetLeaveCheck(txtHospital[slot], [this, slot] {
            // The share as it is saved, to the cent; text that is no amount would be saved as another one.
            if (!ui::ShowStoredAmount(txtHospital[slot])) {
                ui::MsgBox(QStringLiteral("Please check the amount entered!"), ui::vbCritical);
                return false;
            }
            // Runs only once the box holds a valid amount, so the totals are worked out from the
            // text in the form it will be saved in.
            txtHospital_Validate(slot);
            return true;
        });
    }
    txtTotal.ForEach(
        [this](int slot, QLineEdit* box) { ui::SetLeaveCheck(box, [this, slot] { return txtTotal_Validate(slot); }); });
    cmdBuild.Connect(&QPushButton::clicked, this, [this](int index) { cmdBuild_Click(index); });
    ui::Connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    ui::Connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    ui::Connect(cmdAccountOK, &QPushButton::clicked, this, [this] { cmdAccountOK_Click(); });
    ui::Connect(cmdAccountCancel, &QPushButton::clicked, this, [this] { cmdAccountCancel_Click(); });
    // This button is created by BuildSelectionFrame, which runs for the selection variant only, so
    // the other windows have nothing to connect.
    if (vkCommand1)
        ui::Connect(vkCommand1, &QPushButton::clicked, this, [this] { vkCommand1_Click(); });
    resize(spec.variant == partition::Variant::Ten ? 1270 : 1120, 700);
}

QString TransferAccountBase::Log(const QString& remark)
{
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode, remark);
    return remark;
}

// True for the one grid that uses the list columns and may hold lines of several accounts.
// Functions shared by all slots ask this before they read or write a cell.
bool TransferAccountBase::IsSelectionList(int slot) const
{
    return Spec().variant == partition::Variant::Selection && slot == 0;
}

// ---- Loading ----

namespace {

// A stored partition row as the window compares it: every field's text.
QStringList rowTexts(const db::Recordset& rs)
{
    QStringList texts;
    for (int field = 0; field < rs.FieldCount(); ++field)
        texts << rs.FieldText(field);
    return texts;
}

// The parts are joined by a control character so that neighbouring fields cannot run together:
// "1","23" and "12","3" stay different. Form_Load and StoredState both build their text here, and
// a change in field order or form must reach both, or a save would take unchanged data for
// changed.
QString stateText(const QStringList& rows, lang::Currency hospital, lang::Currency fee)
{
    return (QStringList(rows) << hospital.ToString() << fee.ToString()).join(QChar(0x1f));
}

} // namespace

// The order of the steps matters. The header supplies the bill, the fees and the primary account;
// the saved rows supply the partition accounts and shares; the grids are loaded from those account
// boxes; and the remainder needs the bill and the shares together.
void TransferAccountBase::Form_Load()
{
    Log(QStringLiteral("Open Partition Account;"));
    ui::Hourglass busy;
    // These members outlast a single load. A slot with no saved row is not written during loading,
    // so without the reset it would keep the amounts of the stay shown before.
    hospBill_ = profFee_ = primaryHospital_ = lang::Currency();
    totalPF_.clear();
    total_.clear();
    feeAmounts_.clear();
    SSTab1->SetTab(0);
    txtIDNum->setText(AdmissionNumber);
    LoadHeader();
    LoadSavedPartition();
    LoadDoctorGrids();
    ComputeRemainder();
    // The state comes from what was actually read, before the user can change anything.
    // SavePartition compares it with a fresh reading of the same data.
    loadedState_ = stateText(loadedRows_, hospBill_, profFee_);
    // Done last, because LoadDoctorGrids needs the account in slot 0 to fetch its lines. Only the
    // account and company boxes are emptied: the list and the amounts stay, and each list line
    // carries its own account.
    if (Spec().clearsSlotZeroAfterLoad) {
        txtAccount[0]->clear();
        txtCompany[0]->clear();
    }
}

void TransferAccountBase::Form_Unload(bool&)
{
    // A close must not be held up by the log: a failing remark is shown and the window still closes.
    ui::Guard([this] { Log(QStringLiteral("Close Partition Account;")); });
}

bool TransferAccountBase::OpenInPatient()
{
    return ModTOLV::AdmissionRecord && ModTOLV::AdmissionRecord->OpenAdmission(AdmissionNumber, HospNum);
}

bool TransferAccountBase::OpenOutPatientVisit()
{
    if (!ModTOLV::PatientQuery)
        return false;
    // A visit that cannot be opened counts as not found, whatever the error. LoadHeader then
    // returns early and leaves the bill and the fees at the zero Form_Load gave them.
    try {
        return ModTOLV::PatientQuery->clsoutpatient().OpenOutPatient(AdmissionNumber);
    } catch (...) {
        return false;
    }
}

void TransferAccountBase::LoadHeader()
{
    const bool inPatient = staykind::IsInPatient(AdmissionNumber);
    // Without an open record nothing below can be read, so the header and the totals stay as they
    // are. The two loaders dereference the global record without a test of their own and rely on
    // this check.
    if (inPatient ? !OpenInPatient() : !OpenOutPatientVisit())
        return;
    if (inPatient)
        LoadInPatientHeader();
    else
        LoadOutPatientHeader();
    const StayBill bill = ReadStayBill();
    txtHospBill->setText(bill.hospitalText);
    txtProfFee->setText(bill.feeText);
    hospBill_ = bill.hospital;
    profFee_ = bill.fee;
}

// Gives the stay's two totals, each as text for the box and as an amount for computing. LoadHeader
// and StoredState both use it, so a bill read at save time comes from the same source as the one
// read at load.
TransferAccountBase::StayBill TransferAccountBase::ReadStayBill() const
{
    StayBill bill;
    if (staykind::IsInPatient(AdmissionNumber) && partition::IsJelto(ModTOLV::ClientCode)) {
        db::Recordset hospital = session::Connection().Execute(partition::JeltoHospitalBillCall(AdmissionNumber));
        bill.hospitalText = hospital.Fields(QStringLiteral("HospitalBillSummarized")).Text();
        db::Recordset fee = session::Connection().Execute(partition::JeltoMedicalFeeCall(AdmissionNumber));
        bill.feeText = fee.Fields(QStringLiteral("MedicalFeeSummarized")).Text();
        // For this client the box shows the server's text as it came, and the amount is read from
        // that same text. On the other path below the amount comes first and the text is made from
        // it.
        bill.hospital = lang::ValCurrency(bill.hospitalText);
        bill.fee = lang::ValCurrency(bill.feeText);
        return bill;
    }
    components::clsARTotals& ar = session::Billing().clsAR();
    bill.hospital = ar.HospitalBill(AdmissionNumber);
    bill.fee = ar.MedicalFee(AdmissionNumber);
    bill.hospitalText = bill.hospital.ToString();
    bill.feeText = bill.fee.ToString();
    return bill;
}

// Reads the stored partition and the bill again, in the same form as loadedState_. The call, the
// order of rows and the handling of fields must stay in step with LoadSavedPartition, which
// collects each row, including the primary's and those beyond the last slot.
QString TransferAccountBase::StoredState() const
{
    QStringList rows;
    db::Recordset rs =
        session::OpenClient(partition::SavedPartitionCall(Spec(), ModTOLV::ActivatePartitionV2, AdmissionNumber));
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        rows << rowTexts(rs);
    rs.Close();
    const StayBill bill = ReadStayBill();
    return stateText(rows, bill.hospital, bill.fee);
}

void TransferAccountBase::FillHeader(const StayHeader& stay)
{
    txtAccountNum->setText(stay.account.AccountNumber + QStringLiteral(" - ") + stay.account.Company);
    txtIDNum->setText(AdmissionNumber);
    txtAdmDate->setText(lang::ToText(stay.admitted));
    txtDcrDate->setText(lang::ToText(stay.discharged));
    txtBillingDate->setText(lang::ToText(stay.billed));
    txtAccount[PrimarySlot()]->setText(stay.account.AccountNumber);
    // Kept apart from the box because the user may type another primary account. The save uses
    // this copy to check that the stay still belongs to the account it had when loaded.
    loadedAccount_ = stay.account.AccountNumber;
    txtCompany[PrimarySlot()]->setText(stay.account.Company);
}

void TransferAccountBase::FillPatient(const components::clsPatient& patient)
{
    // Without a hospital number the names stay empty.
    if (HospNum.isEmpty())
        return;
    txtHospNum->setText(patient.HospitalNumber);
    txtPatientName[0]->setText(lang::Trim(patient.LastName));
    txtPatientName[1]->setText(lang::Trim(patient.FirstName));
    txtPatientName[2]->setText(lang::Trim(patient.MiddleName));
}

void TransferAccountBase::LoadInPatientHeader()
{
    const components::clsAdmission& stay = *ModTOLV::AdmissionRecord;
    FillHeader({stay.Account, stay.AdmissionDate, stay.DischargeDate, stay.BillingDate});
    FillPatient(stay.Patient);
}

void TransferAccountBase::LoadOutPatientHeader()
{
    const components::clsOutPatient& visit = ModTOLV::PatientQuery->clsoutpatient();
    FillHeader({visit.Account, visit.AdmissionDate, visit.DischargeDate, visit.BillingDate});
    // The patient is loaded separately by hospital number here, whereas an admission record
    // already carries its patient.
    components::clsPatient& patient = session::PatientSearch().Patientmaster();
    patient.LoadPatient(HospNum);
    FillPatient(patient);
}

void TransferAccountBase::LoadSavedPartition()
{
    const partition::VariantSpec& spec = Spec();
    db::Recordset rs =
        session::OpenClient(partition::SavedPartitionCall(spec, ModTOLV::ActivatePartitionV2, AdmissionNumber));
    // Looked up once before the loop. A result without this column, or one that did not open,
    // makes the rows fall back to their position.
    const bool hasIndex = rs.IsOpen() && rs.HasField(QStringLiteral("AccountIndex"));
    int p = 0;
    loadedRows_.clear();
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        // Collected before any row is skipped, so that the comparison at save time also notices a
        // change in the primary's row or in a row that has no slot.
        loadedRows_ << rowTexts(rs);
        const QVariant isPrimary = rs[QStringLiteral("IsPrimary")];
        // The primary's saved amounts are not used, since ComputeRemainder derives them from the
        // bill and the partitions. A NULL flag makes the row a partition.
        if (!isPrimary.isNull() && lang::CBool(isPrimary))
            continue;
        // Counts the partition rows, including those later placed by their index. In the
        // five-account windows the fourth such row has position 3 and goes to slot 4, because slot
        // 3 is the primary. Rows beyond the last slot are left out of the window.
        const int position = p++;
        if (position >= spec.partitionSlots.size())
            continue;
        int slot = spec.partitionSlots[position];
        if (spec.placesRowsByIndex && hasIndex) {
            const QString given = lang::Trim(lang::ToText(rs[QStringLiteral("AccountIndex")]));
            // An index that names no partition slot counts as none: the row takes its position.
            if (!given.isEmpty() && lang::IsNumeric(given)) {
                const int index = lang::CLng(given);
                // Only an index that names a partition slot moves the row. In the ten-account
                // window an index of 7 puts it in slot 7, while 13, the primary's slot, is ignored
                // and the row keeps its position.
                if (spec.partitionSlots.contains(index))
                    slot = index;
            }
        }
        txtAccount[slot]->setText(lang::ToText(rs[QStringLiteral("AccountNum")]));
        if (auto text = partition::RegionalAmountText(rs[QStringLiteral("Amount")])) {
            txtTotal[slot]->setText(*text);
            // The kept amount is read back from the text just shown, so the two agree. With a NULL
            // amount neither is written, and the missing entry later reads as zero.
            total_[slot] = partition::ShareValue(*text);
        }
        if (auto text = partition::RegionalAmountText(rs[QStringLiteral("ProfFee")])) {
            txtTotalPF[slot]->setText(*text);
            totalPF_[slot] = partition::ShareValue(*text);
        }
        // The hospital share has no kept amount beside it: Boxes reads it from this box whenever
        // it is needed.
        if (auto text = partition::RegionalAmountText(rs[QStringLiteral("HospBill")]))
            txtHospital[slot]->setText(*text);
        txtCompany[slot]->setText(lang::ToText(rs[QStringLiteral("Company")]));
    }
    rs.Close();
}

void TransferAccountBase::LoadFeeLines(int slot)
{
    db::Recordset rs = session::OpenClient(partition::ProfessionalFeesCall(AdmissionNumber, txtAccount[slot]->text()));
    // With no lines the grid keeps its single blank row and the slot gets no amounts, which
    // FeeAmount reads as zero.
    if (rs.IsOpen() && rs.RecordCount() > 0) {
        ui::FlexGrid& grid = *grdDoctor[slot];
        QList<lang::Currency>& amounts = feeAmounts_[slot];
        // The list of amounts runs parallel to the grid: the entry at index row - 1 belongs to
        // grid row `row`. Both branches below append exactly one amount per line, in recordset
        // order, to keep that true.
        amounts.clear();
        const auto amountOf = [&rs] {
            const QVariant amount = rs[QStringLiteral("Amount")];
            return amount.isNull() ? lang::Currency() : lang::CCur(amount);
        };
        if (IsSelectionList(slot)) {
            // The selection window's list names the account of every line beside its code.
            grid.SetRows(1);
            for (; !rs.Eof(); rs.MoveNext()) {
                grid.AddItem(QStringList{rs.Fields(QStringLiteral("RevenueID")).Text(), txtAccount[slot]->text(),
                                         rs.Fields(QStringLiteral("Code")).Text(),
                                         rs.Fields(QStringLiteral("Description")).Text(),
                                         rs.Fields(QStringLiteral("Amount")).Text()}
                                 .join(QLatin1Char('\t')));
                amounts << amountOf();
            }
        } else {
            grid.SetDataSource(rs);
            fitToColumns(grid);
            // The recordset has just been handed to the grid, so the cursor is put back to the
            // first line before the amounts are read. Starting elsewhere would shift each amount
            // against its row.
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                amounts << amountOf();
        }
    }
    rs.Close();
}

void TransferAccountBase::LoadDoctorGrids()
{
    const partition::VariantSpec& spec = Spec();
    QList<int> order = spec.partitionSlots;
    // The five-account windows load the primary in its slot order, giving 0 to 5, and only when
    // its account box is filled. The ten-account window loads it after the partitions and without
    // that test.
    if (!spec.primaryGridAlways) {
        order.append(spec.primarySlot);
        std::sort(order.begin(), order.end());
    }
    for (int slot : order)
        if (!lang::Trim(txtAccount[slot]->text()).isEmpty())
            LoadFeeLines(slot);
    if (spec.primaryGridAlways)
        LoadFeeLines(spec.primarySlot);
}

partition::PartitionBoxes TransferAccountBase::Boxes() const
{
    partition::PartitionBoxes boxes;
    QList<int> order{PrimarySlot()};
    order += Spec().partitionSlots;
    for (int slot : order) {
        boxes.account[slot] = txtAccount[slot]->text();
        // The primary's hospital share comes from the kept amount, as its box is only an output. A
        // partition's share is typed by the user, so its box is the source. Fee shares and totals
        // come from the kept amounts for all slots.
        boxes.hospital[slot] =
            slot == PrimarySlot() ? primaryHospital_ : partition::ShareValue(txtHospital[slot]->text());
        boxes.totalPF[slot] = totalPF_.value(slot);
        boxes.total[slot] = total_.value(slot);
    }
    boxes.hospBill = hospBill_;
    boxes.profFee = profFee_;
    return boxes;
}

void TransferAccountBase::ShowRemainder(const partition::Remainder& r)
{
    // Writes the box and the kept amount of each figure together. The kept primary amounts go into
    // Boxes and from there into the pre-save checks and the save, so setting only the text would
    // save an old remainder.
    const int p = PrimarySlot();
    ShowAmount(txtHospital[p], primaryHospital_, r.hospital, true);
    ShowAmount(txtTotalPF[p], totalPF_[p], r.totalPF, true);
    ShowAmount(txtTotal[p], total_[p], r.total, true);
}

void TransferAccountBase::ComputeRemainder()
{
    ShowRemainder(partition::LoadRemainder(Spec(), Boxes()));
}

// ---- Account codes, shares and totals ----

bool TransferAccountBase::txtAccount_Validate(int i)
{
    // This check returns true on each path and so never holds the user by its result. A refused
    // code is answered by a message, emptied boxes and a focus set back from here.
    const partition::VariantSpec& spec = Spec();
    const int primary = PrimarySlot();
    bool& browse = ModTOLV::BrowseRequested;
    const QString text = txtAccount[i]->text();
    // Empties the company name along with the code, so that no name is left standing beside an
    // empty account.
    auto refuse = [&] {
        txtAccount[i]->clear();
        txtCompany[i]->clear();
        Focus(txtAccount[i]);
    };
    auto accept = [&] {
        // The primary is only accepted: its hospital share is a remainder and must stay read-only.
        // For a partition the share box is opened and receives the focus.
        if (i == primary)
            return;
        txtHospital[i]->setReadOnly(false);
        Focus(txtHospital[i]);
    };

    if (spec.blankAccountMessage && text.isEmpty()) {
        ui::MsgBox(QStringLiteral("You cannot save blank account. Please check your entry before proceeding!"),
                   ui::vbCritical, QStringLiteral("Important!"));
        return true;
    }
    if (text.isEmpty() && !browse) {
        // An empty code is a partition not given yet: its boxes are emptied and Tab goes on from it.
        txtCompany[i]->clear();
        txtTotal[i]->clear();
        // The kept total is reset along with the box because Boxes reads the kept one. An amount
        // left there would still count in the pre-save sum.
        total_[i] = lang::Currency();
    } else if (lang::IsNumeric(text)) {
        // A numeric code is the patient's own account, or nothing.
        if (lang::Trim(text) != lang::Trim(txtHospNum->text()))
            refuse();
        else
            accept();
    } else {
        // When the browse button was used the search starts with no criterion, so it is not
        // narrowed by the text in the box. Otherwise the typed text is what is searched for.
        const QString criterion = browse ? QString() : text;
        // Resets the shared browse flag however this block is left, also by an error in the
        // search. A flag left on would make the next account box that is left open a search nobody
        // asked for.
        struct ClearBrowse {
            bool& flag;
            ~ClearBrowse() { flag = false; }
        } clearBrowse{browse};
        components::clsSearch& search = session::Billing().clsSearch();
        if (search.SearchCompany(criterion)) {
            // The code found replaces what was typed, so later comparisons work on the company's
            // own code. It is written before the activity test, and refuse() empties it again for
            // an inactive account.
            txtAccount[i]->setText(search.CompanyCode);
            txtCompany[i]->setText(search.CompanyName);
            if (ModTOLV::IsAccountActive(search.CompanyCode)) {
                accept();
            } else {
                ui::MsgBox(QStringLiteral("Transfer to an INACTIVE ACCOUNT is not allowed."), ui::vbInformation,
                           QStringLiteral("Message"));
                refuse();
            }
        } else {
            txtAccount[i]->clear();
            txtCompany[i]->clear();
            ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
            Focus(txtAccount[i]);
        }
    }

    // Runs after the search and reads the boxes anew, so it compares the final code and not the
    // typed text. If the code was refused above, its box is already empty here.
    QMap<int, QString> accounts;
    txtAccount.ForEach([&](int slot, QLineEdit* box) { accounts.insert(slot, box->text()); });
    if (const std::optional<int> duplicate = partition::DuplicateSlot(spec, accounts, i)) {
        ui::MsgBox(QStringLiteral("Account Code is allready in the list.."), ui::vbInformation,
                   QStringLiteral("Message"));
        txtAccount[*duplicate]->clear();
        txtCompany[*duplicate]->clear();
        Focus(txtAccount[spec.duplicateRule == partition::DuplicateRule::FixedPairs ? spec.partitionSlots.first() : i]);
    }
    return true;
}

void TransferAccountBase::txtHospital_Validate(int i)
{
    // The partition's total is its typed hospital share plus its fee share, and the primary gets
    // what is left. With a bill of 1000, fees of 500, a share of 300 and partition fees of 200,
    // this total becomes 500 and the primary holds 700, 300 and 1000.
    ShowAmount(txtTotal[i], total_[i],
               partition::ShareValue(txtHospital[i]->text()) + partition::ShownAmount(totalPF_.value(i)), true);
    ShowRemainder(partition::ShareRemainder(Spec(), Boxes()));
}

bool TransferAccountBase::txtTotal_Validate(int i)
{
    const QString text = txtTotal[i]->text();
    if (lang::Trim(text).isEmpty())
        return true;
    if (!lang::IsNumeric(text)) {
        ui::MsgBox(QStringLiteral("Please check the amount entered!"), ui::vbCritical);
        return false;
    }
    // The amount tested is the kept total, not the text, which is only checked for being a number.
    // One partition may take the whole bill, so an equal amount passes.
    if (hospBill_ + profFee_ < total_.value(i)) {
        ui::MsgBox(QStringLiteral("You are not allowed to allocate amount greater than the total bill"),
                   ui::vbInformation);
        return false;
    }
    return true;
}

void TransferAccountBase::cmdBuild_Click(int index)
{
    // An index without a slot gives -1, which no account box has, so the click does nothing. In
    // the ten-account window button 3 leads to slot 13, the primary.
    const int slot = Spec().browseSlots.value(index, -1);
    if (txtAccount.Contains(slot))
        ui::BrowseInto(txtAccount[slot], ModTOLV::BrowseRequested);
}

// ---- OK and Cancel ----

bool TransferAccountBase::ValidatePartitions()
{
    const std::optional<partition::Refusal> refusal = partition::ValidatePartitions(Spec(), Boxes());
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

void TransferAccountBase::Refuse(const partition::Refusal& refusal)
{
    ui::MsgBox(refusal.prompt, refusal.style, refusal.title);
    using Box = partition::Refusal::Box;
    // A refusal about the partition as a whole names no box, so the focus stays where it is. Its
    // slot is then -1, which the second test would also stop.
    if (refusal.box == Box::None || !txtAccount.Contains(refusal.slot))
        return;
    // The tab is brought to the front before the focus moves, so that the box to mend is visible.
    // The primary is not in partitionSlots and gives -1, which leaves the tab unchanged.
    const qsizetype tab = Spec().partitionSlots.indexOf(refusal.slot);
    if (tab >= 0 && tab < Spec().tabCaptions.size())
        SSTab1->SetTab(int(tab));
    Focus(refusal.box == Box::Account    ? txtAccount[refusal.slot]
          : refusal.box == Box::Hospital ? txtHospital[refusal.slot]
                                         : txtTotalPF[refusal.slot]);
}

void TransferAccountBase::cmdAccountOK_Click()
{
    const partition::VariantSpec& spec = Spec();
    const partition::PartitionBoxes boxes = Boxes();
    // All checks run on one snapshot of the boxes before anything is sent, so a refusal here costs
    // no database work and leaves the window open for mending.
    if (const auto refusal = partition::CheckBeforeSave(spec, boxes)) {
        Refuse(*refusal);
        return;
    }
    // When the save did not go through the window stays open with its entries, and neither the log
    // remarks nor the success message follow.
    if (!SavePartition())
        return;
    // The partition is saved: a remark the log refuses is shown, and the window still closes.
    ui::Guard([&] {
        const QString stay = txtIDNum->text();
        Log(QStringLiteral("Click OK ") + stay + QStringLiteral(";"));
        Log(QStringLiteral("Account Partition #") + stay + QStringLiteral(";"));
        Log(QStringLiteral("Primary Account : ") + txtAccount[PrimarySlot()]->text() + QStringLiteral(";"));
        for (int n = 0; n < 5; ++n)
            Log(QStringLiteral("Partition Account #%1: ").arg(n + 1) + txtAccount[spec.partitionSlots[n]]->text() +
                QStringLiteral(";"));
    });
    ui::MsgBox(QStringLiteral("Account successfully transferred... "), ui::vbInformation);
    Unload();
}

void TransferAccountBase::cmdAccountCancel_Click()
{
    Log(QStringLiteral("Click Cancel;"));
    Unload();
}

// ---- Moving fee lines ----

void TransferAccountBase::ShowAmount(QLineEdit* box, lang::Currency& kept, lang::Currency value, bool twoDecimals)
{
    // The kept amount and the text come from the same value in the same form. For 12.345 the
    // two-decimal form keeps 12.35 and shows it, and the other form keeps and shows 12.345.
    // Changing only one of them would let the screen and the saved amount drift apart.
    kept = twoDecimals ? partition::ShownAmount(value) : value;
    box->setText(twoDecimals ? partition::AmountText(value) : value.ToString());
}

lang::Currency TransferAccountBase::FeeAmount(int slot, int row) const
{
    // Grid row 1 is entry 0, since the header has no amount. A slot or row without an entry reads
    // as zero, so callers can add to a fresh line without testing for it first.
    return feeAmounts_.value(slot).value(row - 1);
}

void TransferAccountBase::SetFeeAmount(int slot, int row, lang::Currency amount)
{
    ui::FlexGrid& grid = *grdDoctor[slot];
    QList<lang::Currency>& amounts = feeAmounts_[slot];
    // The blank row of an empty grid has no entry yet, so the list is extended to the number of
    // lines before it is written. It is never shortened here. The row must be at least 1.
    amounts.resize(std::max<qsizetype>(amounts.size(), grid.Rows() - 1));
    amounts[row - 1] = amount;
    grid.SetTextMatrix(row, IsSelectionList(slot) ? kListAmount : kAmount, amount.ToString());
}

void TransferAccountBase::AddFeeRow(int slot)
{
    ui::FlexGrid& grid = *grdDoctor[slot];
    grid.AddItem(QString());
    // Growing the amounts with the grid keeps the row - 1 rule. The new entry starts at zero.
    feeAmounts_[slot].resize(grid.Rows() - 1);
}

void TransferAccountBase::RemoveFeeRow(int slot, int row)
{
    grdDoctor[slot]->RemoveItem(row);
    QList<lang::Currency>& amounts = feeAmounts_[slot];
    // The entry goes together with its row; otherwise the amounts of the lines below would each
    // belong to the wrong row. The test covers a row that never received an amount.
    if (row - 1 < amounts.size())
        amounts.removeAt(row - 1);
}

void TransferAccountBase::ResetGrid(int slot)
{
    ui::FlexGrid& grid = *grdDoctor[slot];
    // The amounts go with the lines. Entries left behind would be added to the next line placed in
    // the blank row, because the move code adds to what FeeAmount returns. The header text is set
    // again after the clear.
    feeAmounts_.remove(slot);
    grid.Clear();
    grid.SetFormatString(slot == PrimarySlot()   ? partition::kPrimaryClearedHeader
                         : IsSelectionList(slot) ? partition::kSelectionHeader
                                                 : partition::kPartitionHeader);
}

std::optional<lang::Currency> TransferAccountBase::AskAmount(int& primaryRow)
{
    ui::FlexGrid& primary = *grdDoctor[PrimarySlot()];
    // The result has three cases: nothing when no filled line is selected, -1 when the amount was
    // refused with a message, and otherwise the amount to move. Callers stop on the first two.
    // primaryRow is set in each case, but is a valid row only when an amount comes back.
    primaryRow = primary.Row();
    if (primaryRow < 1 || primaryRow >= primary.Rows() || primary.TextMatrix(primaryRow, kDescription).isEmpty())
        return std::nullopt;
    // The line's amount bounds the answer; its cell's text is only offered.
    const lang::Currency line = FeeAmount(PrimarySlot(), primaryRow);
    // The share moves the doctor's fee between the accounts, kept to the cent as the partition keeps it.
    const std::optional<QString> answer = ui::AskForColumn(
        ui::AmountAnswer(QStringLiteral("Billing..tbTolvPartition.ProfFee")), QStringLiteral("Amount To Transfer"),
        QStringLiteral("Professional Fee"), primary.TextMatrix(primaryRow, kAmount));
    // An empty answer, Cancel and text that is no amount all count as 0, which the bounds refuse.
    const lang::Currency amount = lang::CurrencyOrZero(answer.value_or(QString()));
    // For a line of 500, an answer of 500 moves the whole line, while 0 and 500.01 are refused.
    // The lower bound also keeps a negative amount from reversing the direction of the move.
    if (amount <= lang::Currency(0) || amount > line) {
        ui::MsgBox(QStringLiteral("Amount entered is either Zero (0) or greater than Total Amount"), ui::vbCritical,
                   QStringLiteral("Warning!"));
        return lang::Currency(-1);
    }
    return amount;
}

// The amount is signed from the primary's side: negative when a fee leaves for a partition,
// positive when it comes back. The hospital share is not touched, because fee moves change only
// fees and totals.
void TransferAccountBase::MovePrimaryTotals(lang::Currency amount, bool twoDecimals)
{
    const int p = PrimarySlot();
    ShowAmount(txtTotalPF[p], totalPF_[p], totalPF_[p] + amount, twoDecimals);
    ShowAmount(txtTotal[p], total_[p], total_[p] + amount, twoDecimals);
}

void TransferAccountBase::TakeFromPrimary(int row, lang::Currency amount, lang::Currency lineAmount)
{
    ui::FlexGrid& primary = *grdDoctor[PrimarySlot()];
    // A partial move reduces the line: taking 200 from 500 leaves 300. A full move removes it, and
    // a grid of two rows, the header and this line, is reset so that its blank row remains.
    if (amount != lineAmount) {
        SetFeeAmount(PrimarySlot(), row, lineAmount - amount);
        return;
    }
    if (primary.Rows() == 2)
        ResetGrid(PrimarySlot());
    else
        RemoveFeeRow(PrimarySlot(), row);
}

std::optional<int> TransferAccountBase::MoveSlot(const QString& remark, const std::function<void()>& onSelectionList)
{
    Log(remark);
    // Finds the partition a move works on: the tab in front. The selection list has its own
    // handling, so its callback is run and nothing is returned, which tells the caller that the
    // work is done. A partition without an account takes no lines.
    const int slot = partition::SlotOfTab(Spec(), SSTab1->Tab());
    if (IsSelectionList(slot)) {
        onSelectionList();
        return std::nullopt;
    }
    if (txtAccount[slot]->text().isEmpty())
        return std::nullopt;
    return slot;
}

void TransferAccountBase::cmdAdd_Click()
{
    // On the selection window's first tab a line goes into the account-selection list.
    const std::optional<int> tabSlot = MoveSlot(QStringLiteral("Click Add;"), [this] { vkCommand1_Click(); });
    if (!tabSlot)
        return;
    const int slot = *tabSlot;
    const partition::VariantSpec& spec = Spec();
    int row = 0;
    const std::optional<lang::Currency> asked = AskAmount(row);
    if (!asked || *asked < lang::Currency(0))
        return;
    const lang::Currency amount = *asked;
    ui::FlexGrid& primary = *grdDoctor[PrimarySlot()];
    ui::FlexGrid& target = *grdDoctor[slot];
    const QString code = primary.TextMatrix(row, kCode);
    int to = -1;
    // Looks for the doctor's code in the target first, so that a second move adds to the line
    // already there and the partition keeps one line per code.
    for (int r = 1; r < target.Rows() && to < 0; ++r)
        if (lang::Trim(target.TextMatrix(r, kCode)) == lang::Trim(code))
            to = r;
    if (to < 0) {
        // A last row with a description is in use, so a new one is added. Otherwise the blank row
        // of an empty grid is filled, which avoids a gap above the first line.
        if (!target.TextMatrix(target.Rows() - 1, kDescription).isEmpty())
            AddFeeRow(slot);
        to = target.Rows() - 1;
    }
    target.SetTextMatrix(to, kCode, code);
    target.SetTextMatrix(to, kDescription, primary.TextMatrix(row, kDescription));
    // For a new line the second term is zero. For an existing one the moved amount is added: 200
    // on top of 300 gives 500.
    SetFeeAmount(slot, to, amount + FeeAmount(slot, to));
    target.SetTextMatrix(to, kCarried, primary.TextMatrix(row, kCarried));

    const bool twoDecimals = spec.addTotalsTwoDecimals;
    ShowAmount(txtTotalPF[slot], totalPF_[slot], totalPF_[slot] + amount, twoDecimals);
    ShowAmount(txtTotal[slot], total_[slot], total_[slot] + amount, twoDecimals);
    // What the partition gains the primary loses. With 200 moved, the partition's fee and total
    // rise by 200 and the primary's fall by 200, so the sum of all totals still equals the bill
    // when it is checked at OK.
    MovePrimaryTotals(-amount, twoDecimals);
    // Must come last, since it may delete the primary row that the code, description and carried
    // cell above are read from.
    TakeFromPrimary(row, amount, FeeAmount(PrimarySlot(), row));
}

void TransferAccountBase::cmdRemove_Click()
{
    const std::optional<int> tabSlot = MoveSlot(QStringLiteral("Click Remove;"), [this] { RemoveFromSelection(); });
    if (!tabSlot)
        return;
    const int slot = *tabSlot;
    const partition::VariantSpec& spec = Spec();
    ui::FlexGrid& source = *grdDoctor[slot];
    const int row = source.Row();
    if (row < 1 || row >= source.Rows() || source.TextMatrix(row, kDescription).isEmpty())
        return;
    // Remove takes no amount from the user: the whole line goes back. To return a part, the line
    // is removed and the part to keep is added again.
    const lang::Currency amount = FeeAmount(slot, row);
    if (spec.removeNeedsAmount && amount <= lang::Currency(0))
        return;

    GiveBack(slot, row,
             {source.TextMatrix(row, kCode), source.TextMatrix(row, kDescription), source.TextMatrix(row, kCarried),
              amount});
}

void TransferAccountBase::GiveBack(int slot, int row, const FeeLine& line)
{
    ui::FlexGrid& primary = *grdDoctor[PrimarySlot()];
    int to = primary.Row();
    // Only the row now selected in the primary grid is tried for merging, and only if it is filled
    // and has the same code. Otherwise the line goes into the blank row or a new one at the end.
    const bool merge = to >= 1 && to < primary.Rows() && !primary.TextMatrix(to, kDescription).isEmpty() &&
                       lang::Trim(primary.TextMatrix(to, kCode)) == lang::Trim(line.code);
    if (!merge) {
        if (!primary.TextMatrix(primary.Rows() - 1, kDescription).isEmpty())
            AddFeeRow(PrimarySlot());
        to = primary.Rows() - 1;
    }
    primary.SetTextMatrix(to, kCode, line.code);
    primary.SetTextMatrix(to, kDescription, line.description);
    SetFeeAmount(PrimarySlot(), to, FeeAmount(PrimarySlot(), to) + line.amount);
    primary.SetTextMatrix(to, kCarried, line.carried);

    // The primary gets back exactly what the partition gives up in the two lines after this, so
    // the totals still add up to the bill. The partition's figures are written at two decimals,
    // while the primary's keep their digits.
    MovePrimaryTotals(line.amount, false);
    ShowAmount(txtTotalPF[slot], totalPF_[slot], totalPF_[slot] - line.amount, true);
    ShowAmount(txtTotal[slot], total_[slot], total_[slot] - line.amount, true);
    ui::FlexGrid& source = *grdDoctor[slot];
    // The last line of a partition is cleared by a reset and not by removal, so the grid keeps the
    // blank row that the next Add fills.
    if (source.Rows() == 2)
        ResetGrid(slot);
    else
        RemoveFeeRow(slot, row);
}

void TransferAccountBase::vkCommand1_Click()
{
    const int p = PrimarySlot();
    // The company name is filled in by the account search, so a code without a name beside it is
    // turned down as no selection.
    if (txtAccount[0]->text().isEmpty() || txtCompany[0]->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select account!"), ui::vbOKOnly);
        return;
    }
    if (txtAccount[0]->text() == txtAccount[p]->text()) {
        ui::MsgBox(QStringLiteral("Primary and partition should not be the same!"), ui::vbOKOnly);
        return;
    }
    int row = 0;
    const std::optional<lang::Currency> asked = AskAmount(row);
    if (!asked || *asked < lang::Currency(0))
        return;
    const lang::Currency amount = *asked;
    ui::FlexGrid& primary = *grdDoctor[p];
    ui::FlexGrid& list = *grdDoctor[0];
    const QString account = txtAccount[0]->text();
    const QString code = primary.TextMatrix(row, kCode);
    // A doctor moved again to the same account adds to his line there.
    int to = -1;
    // Account and code must both match, because this list holds lines of several accounts. The
    // same doctor under another account gets a line of its own.
    for (int r = 1; r < list.Rows() && to < 0; ++r)
        if (list.TextMatrix(r, kListAccount) == account &&
            lang::Trim(list.TextMatrix(r, kListCode)) == lang::Trim(code))
            to = r;
    if (to < 0) {
        // The code column decides whether the last row is in use here, where the fee grids look at
        // their description.
        if (!list.TextMatrix(list.Rows() - 1, kListCode).isEmpty())
            AddFeeRow(0);
        to = list.Rows() - 1;
    }
    list.SetTextMatrix(to, kListRevenue, QStringLiteral("MD"));
    list.SetTextMatrix(to, kListAccount, account);
    list.SetTextMatrix(to, kListCode, code);
    list.SetTextMatrix(to, kListDescription, primary.TextMatrix(row, kDescription));
    SetFeeAmount(0, to, amount + FeeAmount(0, to));

    // Slot 0's fee and total cover all the accounts in the list together. The primary loses the
    // same amount, so the overall sum stays equal to the bill.
    ShowAmount(txtTotalPF[0], totalPF_[0], totalPF_[0] + amount, false);
    ShowAmount(txtTotal[0], total_[0], total_[0] + amount, false);
    MovePrimaryTotals(-amount, false);
    TakeFromPrimary(row, amount, FeeAmount(p, row));
}

void TransferAccountBase::RemoveFromSelection()
{
    ui::FlexGrid& list = *grdDoctor[0];
    const int row = list.Row();
    if (row < 1 || row >= list.Rows() || list.TextMatrix(row, kListCode).isEmpty())
        return;
    // The list's revenue cell travels as the carried text and ends up in the primary's untitled
    // column. GiveBack then treats the line like one from any other partition.
    GiveBack(0, row,
             {list.TextMatrix(row, kListCode), list.TextMatrix(row, kListDescription),
              list.TextMatrix(row, kListRevenue), FeeAmount(0, row)});
}

// ---- Saving ----

QString TransferAccountBase::GetItemRevenueID(const QString& code, const QString& stay)
{
    // The text is copied out before the recordset is closed. When several rows match, the first
    // one is used.
    db::Recordset rs = session::OpenClient(partition::RevenueIdQuery(code, stay));
    // A line without a revenue code reads as none.
    const QString revenue = rs.IsOpen() && !rs.Eof() ? lang::ToText(rs[QStringLiteral("RevenueID")]) : QString();
    rs.Close();
    return revenue;
}

bool TransferAccountBase::IsOthersSOAAmountZero(const QString& stay, const QString& account, const QString& code)
{
    db::Recordset rs = session::OpenClient(partition::OthersSoaQuery(stay, account, code));
    // No row, a NULL sum and a sum of zero all count as zero. In the five-account window with the
    // switch on, that answer makes SendFeeLines send the Paid statement before the Plain one.
    bool zero = true;
    if (rs.IsOpen() && !rs.Eof()) {
        const QVariant sum = rs[QStringLiteral("AMOUNT")];
        zero = sum.isNull() || lang::CCur(sum).IsZero();
    }
    rs.Close();
    return zero;
}

void TransferAccountBase::SendFeeLines(int slot)
{
    const partition::VariantSpec& spec = Spec();
    db::Connection& data = session::Connection();
    const QString stay = AdmissionNumber;
    const QString primaryAccount = txtAccount[PrimarySlot()]->text();
    const ui::FlexGrid& grid = *grdDoctor[slot];
    const bool list = IsSelectionList(slot);
    for (int row = 1; row < grid.Rows(); ++row) {
        // The code sits in a different column in the selection list. A row without a code is the
        // blank row of an empty grid, so a partition without lines sends nothing.
        const QString code = lang::Trim(grid.TextMatrix(row, list ? kListCode : kCode));
        if (code.isEmpty())
            continue;
        const lang::Currency amount = FeeAmount(slot, row);
        // The selection window's list names the account of each of its lines.
        const QString account = list ? grid.TextMatrix(row, kListAccount) : txtAccount[slot]->text();
        const QString user = session::User().employeecode();
        // The check for other amounts is passed as a function, so its query runs only when the
        // rule calls for it and not for each line. The statements are then executed in the order
        // returned.
        for (partition::FeeLineStatement kind :
             partition::ChooseFeeLines(spec, ModTOLV::ActivateBillingPartitionFix, ModTOLV::ClientCode, amount,
                                       [&] { return IsOthersSOAAmountZero(stay, account, code); })) {
            // The revenue code costs a query, so it is looked up only for the statement form that
            // sends it.
            const QString revenue =
                kind == partition::FeeLineStatement::Ver2 ? GetItemRevenueID(code, stay) : QString();
            data.Execute(partition::FeeLineText(kind, stay, code, account, primaryAccount, amount, user, revenue));
        }
    }
}

bool TransferAccountBase::SavePartition()
{
    const partition::VariantSpec& spec = Spec();
    const QString stay = AdmissionNumber;
    // The whole save is one transaction: a statement the server refuses leaves the stored partition
    // as it was, and the user can press OK again.
    bool changedMeanwhile = false;
    // The steps inside depend on their order: lock, compare, write the partition, send the fee
    // lines, recompute, refresh the receivable, set the flag. An error in any of them leaves the
    // rest undone.
    const bool saved = session::SaveInTransaction(
        [&](db::Connection& data) {
            // The shares and the primary's remainder were worked out from the partition and the bill as they
            // stood when the window opened. Written back after a payment or a partition saved since on another
            // workstation, they would undo it: held until this save ends, the stored partition must be the
            // one the window read.
            data.LockForUpdate(QStringLiteral("Billing..tbTolvPartition"));
            // The comparison comes after the lock, so no other save can change the partition
            // between this reading and the writing below. The flag records why the save was given
            // up, because the exception carries no message to the user.
            if (StoredState() != loadedState_) {
                changedMeanwhile = true;
                throw session::SaveAbandoned{};
            }
            // The primary account is the stay's: a stay given another account since would be shared from an
            // account that no longer holds its bill.
            stayaccount::RefuseAccountChangedSince(data, stay, loadedAccount_);
            partition::PartitionValues values;
            // The amounts are read from the boxes here and formatted by AmountText, the same
            // rounding the pre-save checks used, so the figures sent are those that were found to
            // add up.
            const partition::PartitionBoxes amounts = Boxes();
            QList<int> order{PrimarySlot()};
            order += spec.partitionSlots;
            for (int slot : order) {
                values.account[slot] = txtAccount[slot]->text();
                values.total[slot] = partition::AmountText(amounts.total.value(slot));
                values.hospital[slot] = partition::AmountText(amounts.hospital.value(slot));
                values.totalPF[slot] = partition::AmountText(amounts.totalPF.value(slot));
            }
            data.Execute(partition::MultipleCompanyStatement(spec, stay, values, session::User().employeecode()));

            for (int slot : spec.partitionSlots) {
                // In the ten-account window a partition that takes only a share of the hospital
                // bill sends no fee lines. The fee share is rounded first, so a remainder below
                // half a cent counts as zero.
                if (spec.skipsZeroFeeShareSlots && partition::ShownAmount(totalPF_.value(slot)).IsZero())
                    continue;
                SendFeeLines(slot);
            }
            // For the primary's own lines the account and the primary account are the same code.
            // Lines without a code or with a zero amount are left out, and the Plain form is used
            // whatever the switch or the client.
            if (spec.sendsPrimaryLines) {
                const ui::FlexGrid& grid = *grdDoctor[PrimarySlot()];
                const QString primaryAccount = txtAccount[PrimarySlot()]->text();
                for (int row = 1; row < grid.Rows(); ++row) {
                    const QString code = lang::Trim(grid.TextMatrix(row, kCode));
                    const lang::Currency amount = FeeAmount(PrimarySlot(), row);
                    if (code.isEmpty() || amount.IsZero())
                        continue;
                    data.Execute(partition::FeeLineText(partition::FeeLineStatement::Plain, stay, code, primaryAccount,
                                                        primaryAccount, amount, session::User().employeecode()));
                }
            }
            // Only a stay with a billing date is recomputed. This follows the partition and fee
            // statements, so the procedure works on the new division.
            if (!txtBillingDate->text().isEmpty())
                data.Execute(partition::PartitionRecomputeStatement(stay));
            ledger::RefreshReceivable(stay);

            // The stay counts as divided when at least one partition has a total other than zero
            // at two decimals. An account entered without any amount does not set the flag, and
            // saving with all partitions at zero clears it.
            bool multiple = false;
            for (int slot : spec.partitionSlots)
                multiple = multiple || !partition::ShownAmount(total_.value(slot)).IsZero();
            for (const QString& statement : partition::MultipleFlagStatements(stay, multiple))
                data.Execute(statement);
        },
        {.after = QStringLiteral("\nThere was a problem while saving the data... ")});
    // The message waits until the transaction has ended, so the partition table is not kept locked
    // while the box stands open on the screen.
    if (changedMeanwhile)
        ui::MsgBox(QStringLiteral("The account partition of this patient was changed on another workstation (a "
                                  "payment or a partition was saved) since this window was opened. Nothing was "
                                  "saved: please close the window and open it again."),
                   ui::vbExclamation, QStringLiteral("Partition Account"));
    return saved;
}
