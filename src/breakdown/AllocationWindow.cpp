/*
 * Runs the window that shares a stay's hospital charges and doctors' fees out to the accounts that
 * pay them. Choosing an account reloads both grids, adds up the totals and locks or opens the
 * hospital shares. An edited share or "Apply All" rewrites the excess of the lines and the totals,
 * and a save checks the totals, then the lines, before sending both grids in one transaction. The
 * same code serves both grids through hospital_ and doctors_, which say in which column each part
 * of a line stands, while totals_ carries the sums from step to step.
 */
#include "breakdown/AllocationWindow.h"

#include "breakdown/AllocationControls.h"
#include "breakdown/BreakdownAccount.h"
#include "breakdown/StatementAccountChoice.h"
#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "ledger/LedgerView.h"
#include "lookup/ctlGrid.h"
#include "platform/components/Billing.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace breakdown {

using lang::Currency;

namespace {

const QString kSaveFailed = QStringLiteral("There was an error in saving the data!");
} // namespace

// The column numbers come from the derived window. A payment or thirteenth column below zero means
// that the grid has none, and lineNet and sendAllocations test for that before reading it.
AllocationWindow::AllocationWindow(LineColumns hospital, LineColumns doctors) : hospital_(hospital), doctors_(doctors)
{
}

void AllocationWindow::BuildControls()
{
    SetCaption(caption());
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Account Name(s)"), this), 0, 0);
    cboAccount = new QComboBox(this);
    cboAccount->setObjectName(QStringLiteral("cboAccount"));
    cboAccount->setEditable(true);
    // The box can be typed in, but NoInsert keeps typed text from becoming an entry of the list.
    cboAccount->setInsertPolicy(QComboBox::NoInsert);
    top->addWidget(cboAccount, 0, 1);
    txtAccountNum = LineBox(this, QStringLiteral("txtAccountNum"));
    top->addWidget(txtAccountNum, 0, 2);
    auto labelled = [&](int row, int col, const QString& caption, const QString& name) {
        top->addWidget(new QLabel(caption, this), row, col);
        QLineEdit* box = LineBox(this, name);
        top->addWidget(box, row, col + 1);
        return box;
    };
    txtPartitionAmount = labelled(1, 0, QStringLiteral("TOTAL PARTITION :"), QStringLiteral("txtPartitionAmount"));
    HMOAmount = labelled(1, 2, QStringLiteral("TOTAL HMO AMOUNT :"), QStringLiteral("HMOAmount"));
    HMOBalance = labelled(1, 4, QStringLiteral("TOTAL HMO BALANCE :"), QStringLiteral("HMOBalance"));
    layout->addLayout(top);

    auto frame = [&](const QString& caption) {
        auto* box = new QGroupBox(caption, this);
        new QGridLayout(box);
        return box;
    };
    auto inFrame = [](QGroupBox* box, int row, const QString& caption, const QString& name) {
        // The cast holds because frame() gives each box a QGridLayout; a box made in another way
        // must not be passed here.
        auto* grid = static_cast<QGridLayout*>(box->layout());
        if (!caption.isEmpty())
            grid->addWidget(new QLabel(caption, box), row, 0);
        QLineEdit* edit = LineBox(box, name);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    auto* frames = new QHBoxLayout;
    fraPrimary = frame(QStringLiteral("PRIMARY ACCOUNT"));
    txtPrimaryAccountName = inFrame(fraPrimary, 0, {}, QStringLiteral("txtPrimaryAccountName"));
    txtPrimaryAccountNum = inFrame(fraPrimary, 1, {}, QStringLiteral("txtPrimaryAccountNum"));
    txtHMOAmount = inFrame(fraPrimary, 2, QStringLiteral("TOTAL:"), QStringLiteral("txtHMOAmount"));
    txtPrimaryHB = inFrame(fraPrimary, 3, QStringLiteral("HB:"), QStringLiteral("txtPrimaryHB"));
    txtPrimaryPF = inFrame(fraPrimary, 4, QStringLiteral("PF:"), QStringLiteral("txtPrimaryPF"));
    frames->addWidget(fraPrimary);

    Frame3 = frame(QStringLiteral("SECONDARY ACCOUNT"));
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* secondary = static_cast<QGridLayout*>(Frame3->layout());
    // Made directly and not by LineBox, whose boxes are read-only by default, because the user
    // types the secondary account here.
    txtAccount = new QLineEdit(Frame3);
    txtAccount->setObjectName(QStringLiteral("txtAccount"));
    ui::FitToColumn(txtAccount, QStringLiteral("Billing..tbBillHMOCharges.SecondaryAccount"), 20);
    secondary->addWidget(txtAccount, 0, 0);
    cmdBuild = new QPushButton(QStringLiteral("..."), Frame3);
    cmdBuild->setObjectName(QStringLiteral("cmdBuild"));
    cmdBuild->setAutoDefault(false);
    secondary->addWidget(cmdBuild, 0, 1);
    txtCompany = inFrame(Frame3, 1, {}, QStringLiteral("txtCompany"));
    txtExcess = inFrame(Frame3, 2, QStringLiteral("TOTAL:"), QStringLiteral("txtExcess"));
    txtSecondaryHB = inFrame(Frame3, 3, QStringLiteral("HB:"), QStringLiteral("txtSecondaryHB"));
    txtSecondaryPF = inFrame(Frame3, 4, QStringLiteral("PF:"), QStringLiteral("txtSecondaryPF"));
    // The secondary account stays out of reach until "Multiple Company" is ticked.
    Frame3->setEnabled(false);
    frames->addWidget(Frame3);

    fraBalance = frame(QStringLiteral("BALANCE"));
    txtHospitalBill = inFrame(fraBalance, 0, QStringLiteral("HB:"), QStringLiteral("txtHospitalBill"));
    txtProfFee = inFrame(fraBalance, 1, QStringLiteral("PF:"), QStringLiteral("txtProfFee"));
    frames->addWidget(fraBalance);
    layout->addLayout(frames);

    grdHospCharges = AddGridFrame(this, *layout, QStringLiteral("Hospital Charges"), QStringLiteral("grdHospCharges"));
    grdProfFee = AddGridFrame(this, *layout, QStringLiteral("Professional Fee"), QStringLiteral("grdProfFee"));

    auto* buttons = new QHBoxLayout;
    chkHMO = new QCheckBox(QStringLiteral("Apply All"), this);
    chkHMO->setObjectName(QStringLiteral("chkHMO"));
    chkMultipleCompany = new QCheckBox(QStringLiteral("Multiple Company"), this);
    chkMultipleCompany->setObjectName(QStringLiteral("chkMultipleCompany"));
    buttons->addWidget(chkHMO);
    buttons->addWidget(chkMultipleCompany);
    buttons->addStretch();
    auto button = [&](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdReset = button(QStringLiteral("&Reset Allocation"), QStringLiteral("cmdReset"));
    cmdPrint = button(QStringLiteral("P&rint Only"), QStringLiteral("cmdPrint"));
    optOptions = button(QStringLiteral("&Save"), QStringLiteral("optOptions"));
    optOptionsCancel = button(QStringLiteral("&Close"), QStringLiteral("optOptionsCancel"));
    layout->addLayout(buttons);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, which
    // is why Form_Load calls cboAccount_Click itself.
    ui::Connect(cboAccount, &QComboBox::activated, this, [this] { cboAccount_Click(); });
    ui::Connect(cboAccount->lineEdit(), &QLineEdit::textEdited, this, [this] { cboAccount_Change(); });
    ui::Connect(chkHMO, &QCheckBox::clicked, this, [this] { chkHMO_Click(); });
    ui::Connect(chkMultipleCompany, &QCheckBox::clicked, this, [this] { chkMultipleCompany_Click(); });
    // The browse request handed over here is read by LookUpSecondaryAccount, and
    // validateSecondaryAccount ends it.
    ui::Connect(cmdBuild, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount, ModTOLV::BrowseRequested); });
    ui::SetLeaveCheck(txtAccount, [this] { return validateSecondaryAccount(); });
    ui::Connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::Connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    ui::Connect(optOptions, &QPushButton::clicked, this, [this] { optOptions_Click(); });
    ui::Connect(optOptionsCancel, &QPushButton::clicked, this, [this] { optOptionsCancel_Click(); });
    ui::SetSkipsLeaveCheck(optOptionsCancel);
    // A group heading never takes a share.
    QObject::connect(grdHospCharges, &ctlGrid::EnterCell, this, [this](bool& cancel) {
        const int row = grdHospCharges->Row();
        // A heading has text in column 1 but no code in column 0. A row that is blank in both is
        // not cancelled.
        if (!grdHospCharges->GetText(row, 1).isEmpty() && grdHospCharges->GetText(row, 0).isEmpty())
            cancel = true;
    });
    QObject::connect(grdHospCharges, &ctlGrid::AfterValidate, this,
                     [this] { ui::Guard([this] { lineEdited(*grdHospCharges, hospital_); }); });
    QObject::connect(grdProfFee, &ctlGrid::AfterValidate, this,
                     [this] { ui::Guard([this] { lineEdited(*grdProfFee, doctors_); }); });
    resize(1000, 640);
}

void AllocationWindow::Form_Load()
{
    // A close box after an earlier "Print Only" must not print again.
    printSOA_ = false;
    totals_.hospitalBill = session::Billing().HospitalBill(AdmissionNumber);
    totals_.profFee = session::Billing().MedicalFee(AdmissionNumber);
    txtHospitalBill->setText(lang::CStr(totals_.hospitalBill));
    txtProfFee->setText(lang::CStr(totals_.profFee));
    // The columns must be set up before the first reload below, which writes into them.
    Refresh_Data();

    readStoredPartition();

    const bool partitionV2 = ModTOLV::ActivatePartitionV2 == 1;
    const QList<AccountEntry> ledgerAccounts = ReadAccounts(ledger::OpenLedger(), partitionV2);
    cboAccount->clear();
    for (int i = 0; i < ledgerAccounts.size(); ++i) {
        const QString company = ledgerAccounts[i].company.trimmed();
        // The first entry is kept even without a company name, because it is the one selected
        // below. Later entries without a name are left out, so a position in the box may differ
        // from the one in the account list, and accounts are found by company name instead.
        if (i == 0 || !company.isEmpty())
            cboAccount->addItem(company);
    }
    // Selecting the first entry runs the selection with the table of the previous opening.
    cboAccount->setCurrentIndex(0);
    cboAccount_Click();

    // From here on the look-ups use the accounts of this opening. The account is therefore shown
    // and the grids loaded once more, over what the selection above left.
    accounts_ = ledgerAccounts;
    if (const AccountEntry* entry = FindByCompany(accounts_, cboAccount->currentText()))
        showAccount(*entry);
    reload();
}

void AllocationWindow::Refresh_Data()
{
    txtPrimaryAccountNum->setText(AccountNum);
    txtPrimaryAccountName->setText(AccountName);
    SetupGrids();
}

void AllocationWindow::setUpGrid(ctlGrid& grid, const QList<QPair<QString, int>>& columns, bool hospital)
{
    const int share = hospital ? hospital_.share : doctors_.share;
    SetUpGridColumns(grid, columns, share);
    if (hospital)
        grid.SetColumnFilter(share, ctlGridRules::FilterSignedNumber);
    // A share is an amount typed as any other; one below zero takes back what another line gave.
    grid.KeepStoredAmounts({share}, {}, true);
}

// Locks the shares when the account is empty or is the patient's own, and bars a second company.
// ValidateHMO sets the hospital column's lock anew at each reload, so this has to be called after
// a reload for that lock to last.
void AllocationWindow::lockPersonalAccount()
{
    if (AccountNum.isEmpty() || AccountNum == HospNumber) {
        grdHospCharges->SetColumnLock(hospital_.share, true);
        grdProfFee->SetColumnLock(doctors_.share, true);
        chkMultipleCompany->setEnabled(false);
    }
}

Currency AllocationWindow::cellAmount(const ctlGrid& grid, int row, int col)
{
    return CellAmount(grid, row, col);
}

QString AllocationWindow::fieldText(db::Recordset& rs, const char* name)
{
    return FieldText(rs, name);
}

Currency AllocationWindow::fieldAmount(db::Recordset& rs, const char* name)
{
    return FieldAmount(rs, name);
}

QString AllocationWindow::userCode()
{
    return session::User().employeecode();
}

int AllocationWindow::nextRow(ctlGrid& grid, int& row)
{
    return NextRow(grid, row);
}

// The account is shown before the reload because reload takes the account number from
// txtAccountNum, which showAccount fills.
void AllocationWindow::cboAccount_Click()
{
    BreakdownAccountName = cboAccount->currentText();
    if (const AccountEntry* entry = FindByCompany(accounts_, cboAccount->currentText()))
        showAccount(*entry);
    reload();
}

// Sets the partition amount that ComputeBalance subtracts from and that "Apply All" shares out, so
// it must run before either for a newly chosen account.
void AllocationWindow::showAccount(const AccountEntry& entry)
{
    txtAccountNum->setText(entry.accountNum);
    totals_.partition = entry.partitionAmount;
    txtPartitionAmount->setText(StandardNumber(totals_.partition));
}

// Typing in the box only updates the name and number held for the account. The grids stay as they
// are until an entry is chosen.
void AllocationWindow::cboAccount_Change()
{
    BreakdownAccountName = cboAccount->currentText();
    BreakdownAccountNum = txtAccountNum->text();
}

// Loads the lines of the account whose number stands in txtAccountNum. The totals come before the
// balance, which is worked out from them, and the lock comes last, when the account number it
// looks up is already set.
void AllocationWindow::reload()
{
    ui::Hourglass busy;
    BreakdownAccountNum = txtAccountNum->text();
    // Rows of an earlier load would otherwise stay below a shorter one and be saved with it.
    clearLines();
    LoadHospitalCharges();
    LoadProfessionalFees();
    ComputeTotal();
    ComputeBalance();
    ValidateHMO();
}

void AllocationWindow::clearLines()
{
    for (ctlGrid* grid : {grdHospCharges.data(), grdProfFee.data()}) {
        // Going down to the heading row drops all lines with their contents; the second call then
        // gives back one blank line.
        grid->SetRows(1);
        grid->SetRows(2);
    }
}

// Adds up both grids from row 1, below the headings. The hospital grid counts only the rows that
// countsInTotal accepts, the doctors' grid counts each row. The sums go into totals_ first,
// because the figures shown at the end are asked of it, and ComputeBalance and the save use it
// afterwards.
void AllocationWindow::ComputeTotal()
{
    Currency hospital, discounts, hospitalPhic;
    for (int row = 1; row < grdHospCharges->Rows(); ++row)
        if (countsInTotal(row)) {
            hospital += cellAmount(*grdHospCharges, row, hospital_.share);
            discounts += cellAmount(*grdHospCharges, row, hospital_.discount);
            hospitalPhic += cellAmount(*grdHospCharges, row, hospital_.phic);
        }
    totals_.hospitalDiscount = discounts;
    totals_.hospitalPhic = hospitalPhic;
    Currency doctors, doctorsPhic;
    for (int row = 1; row < grdProfFee->Rows(); ++row) {
        doctors += cellAmount(*grdProfFee, row, doctors_.share);
        doctorsPhic += cellAmount(*grdProfFee, row, doctors_.phic);
    }
    totals_.doctorsPhic = doctorsPhic;
    totals_.primaryHB = hospital;
    totals_.primaryPF = doctors;
    txtHMOAmount->setText(StandardNumber(totals_.whole()));
    txtPrimaryHB->setText(StandardNumber(hospital));
    txtPrimaryPF->setText(StandardNumber(doctors));
    HMOAmount->setText(StandardNumber(totals_.whole()));
    txtSecondaryHB->setText(StandardNumber(totals_.secondaryHB()));
    txtSecondaryPF->setText(StandardNumber(totals_.secondaryPF()));
    txtExcess->setText(StandardNumber(totals_.excess()));
}

// Shows how much of the partition is still to be given out: a partition of 5,000.00 with shares of
// 4,200.00 leaves 800.00, and shares above the partition show as a negative balance. ComputeTotal
// has to run first. The save wants this difference to be zero.
void AllocationWindow::ComputeBalance()
{
    HMOBalance->setText(StandardNumber(totals_.partition - totals_.whole()));
}

// Locks the hospital shares when the allocation table already holds something for this stay and
// account, and opens them when it does not. The doctors' column is left as it was.
void AllocationWindow::ValidateHMO()
{
    db::Recordset saved =
        session::OpenClient(AccountAllocationQuery(allocationTable(), AdmissionNumber, BreakdownAccountNum));
    grdHospCharges->SetColumnLock(hospital_.share, !saved.Eof());
}

// What a line leaves to pay before this account's share: its amount less discount, PhilHealth and, for
// a doctor, payments.
Currency AllocationWindow::lineNet(const ctlGrid& grid, const LineColumns& columns, int row)
{
    // An amount of 1,000.00 with a discount of 100.00 and 300.00 from PhilHealth leaves 600.00;
    // for a doctor already paid 50.00 it leaves 550.00.
    Currency net = cellAmount(grid, row, columns.amount) - cellAmount(grid, row, columns.discount) -
                   cellAmount(grid, row, columns.phic);
    if (columns.payment >= 0)
        net -= cellAmount(grid, row, columns.payment);
    return net;
}

void AllocationWindow::writeExcess(ctlGrid& grid, const LineColumns& columns, int row)
{
    // Read as amounts, so that a doctor's share typed with a grouping comma counts whole, as in the totals.
    grid.SetText(row, columns.excess, Fixed2(lineNet(grid, columns, row) - cellAmount(grid, row, columns.share)));
}

void AllocationWindow::lineEdited(ctlGrid& grid, const LineColumns& columns)
{
    // A share typed as "3000" or "1,000" shows as the loaded shares do, so that the column reads one way.
    if (grid.Col() == columns.share)
        if (const std::optional<Currency> typed = lang::AmountWithoutCommas(grid.GetText(grid.Row(), columns.share)))
            grid.SetText(grid.Row(), columns.share, Fixed2(*typed));
    writeExcess(grid, columns, grid.Row());
    ComputeTotal();
    ComputeBalance();
}

// What "Apply All" may give the chosen account of a line: what the line leaves after its discount, PhilHealth and,
// for a doctor, payments, less what the other accounts of the stay already hold of it (the latest of their saves
// keeps what is left of the line, as the save checks it).
Currency AllocationWindow::lineLeft(const ctlGrid& grid, const LineColumns& columns, int row)
{
    const Currency net = lineNet(grid, columns, row);
    db::Recordset other =
        session::OpenClient(OtherRemainingQuery(allocationTable(), AdmissionNumber, grid.GetText(row, 0),
                                                grid.GetText(row, columns.item), BreakdownAccountNum));
    // No other account holds part of this line, so its whole net may be given.
    if (other.Eof())
        return net;
    const QVariant remaining = other[QStringLiteral("ExcessHMO")];
    // The smaller figure wins: a net of 600.00 with 250.00 left by the other account gives 250.00.
    // A null remainder counts as zero, so a positive net then gives nothing, while a negative net
    // stays negative.
    return std::min(net, remaining.isNull() ? Currency() : lang::CCur(remaining));
}

// Works in two passes when ticked: the first measures what each line may take and how much room
// there is, the second writes shares and excesses. Measuring first matters because a negative line
// anywhere widens the room for lines above it. When unticked, only the second pass does anything.
void AllocationWindow::chkHMO_Click()
{
    const QString message = QStringLiteral(
        "There are existing allocation for HMO. Please reset partition first before check apply all for HMO.");
    auto refuse = [&] { ui::MsgBox(message, ui::vbInformation, QStringLiteral("Information!")); };
    const bool applying = chkHMO->isChecked();
    // The account is given no more than its partition's share: the lines fill it in the grids' order, the
    // hospital's first, each with what PhilHealth and the other accounts leave of it; a line that lowers the bill
    // counts before any. Giving every line whole left a share the save can only refuse (the second HMO of a stay,
    // 100.00 of its bill, was given 8,201.00).
    QMap<const ctlGrid*, QMap<int, Currency>> left;
    // With a partition of 1,000.00 and lines leaving -200.00, 700.00 and 900.00, the room becomes
    // 1,200.00. The lines then get -200.00, 700.00 and 500.00, which add up to the partition.
    Currency room = totals_.partition;
    if (applying)
        for (auto [grid, columns] : {std::pair{grdHospCharges.data(), &hospital_}, {grdProfFee.data(), &doctors_}})
            for (int row = 1; row < grid->Rows(); ++row)
                if (!grid->GetText(row, 0).isEmpty() && grid->GetText(row, columns->share) == u"0.00") {
                    left[grid][row] = lineLeft(*grid, *columns, row);
                    if (left[grid][row] < Currency())
                        room -= left[grid][row];
                }
    auto applyTo = [&](ctlGrid& grid, const LineColumns& columns) {
        // Shares already in the grid must add up to zero before anything is written, whether the
        // box was ticked or unticked.
        Currency existing;
        for (int row = 1; row < grid.Rows(); ++row)
            existing += cellAmount(grid, row, columns.share);
        if (!existing.IsZero()) {
            refuse();
            return false;
        }
        for (int row = 1; row < grid.Rows(); ++row) {
            if (grid.GetText(row, 0).isEmpty())
                continue;
            const bool unshared = grid.GetText(row, columns.share) == u"0.00";
            if (chkHMO->isChecked()) {
                // Shares that cancel each other out, such as 50.00 and -50.00, pass the sum above,
                // so each line is tested too. Clearing the box in code does not raise clicked, so
                // this handler is not entered again.
                if (!unshared) {
                    refuse();
                    chkHMO->setChecked(false);
                    return false;
                }
                // The first pass measured the same rows, so each line finds its figure here; a
                // missing one would read as zero.
                Currency given = left.value(&grid).value(row);
                if (given > Currency()) {
                    // Once the room is used up the remaining positive lines get 0.00, never a
                    // negative share. Negative lines skip this, because the first pass has already
                    // added them to the room.
                    given = std::min(given, std::max(room, Currency()));
                    room -= given;
                }
                grid.SetText(row, columns.share, Fixed2(given));
            } else if (!unshared) {
                grid.SetText(row, columns.share, QStringLiteral("0.00"));
            }
            // The save stores the share and the excess of every line: they add up to what the line leaves.
            writeExcess(grid, columns, row);
        }
        return true;
    };
    // The hospital grid goes first and so draws on the room before the doctors. If it is refused,
    // the doctors' grid is not touched.
    if (!applyTo(*grdHospCharges, hospital_) || !applyTo(*grdProfFee, doctors_))
        return;
    ComputeTotal();
    ComputeBalance();
}

void AllocationWindow::chkMultipleCompany_Click()
{
    if (!chkMultipleCompany->isChecked()) {
        // Only the frame is disabled; the account and company in it keep their text and are there
        // again at the next tick.
        Frame3->setEnabled(false);
        return;
    }
    Frame3->setEnabled(true);
    // The secondary account defaults to the patient's own, unless the primary already is.
    if (HospNumber != txtPrimaryAccountNum->text().trimmed() && txtAccount->text().isEmpty()) {
        txtAccount->setText(HospNumber);
        txtCompany->setText(QStringLiteral("PERSONAL"));
    }
}

// Returns whether the code typed for the secondary account is accepted. The hooks
// keepsBrowseAfterInactive and refocusesUnknownCode settle what differs between windows: whether
// an inactive account leaves the browse request standing, and whether an unknown code is turned
// down or let through with both boxes cleared.
bool AllocationWindow::validateSecondaryAccount()
{
    bool accepted = true;
    switch (LookUpSecondaryAccount(*txtAccount, *txtCompany)) {
    case SecondaryLookup::Numeric:
        // A numeric code needs no company, and the company box is left as it is.
        return true;
    case SecondaryLookup::Found:
        break;
    case SecondaryLookup::Inactive:
        if (keepsBrowseAfterInactive())
            return false;
        accepted = false;
        break;
    case SecondaryLookup::Unknown:
        accepted = !refocusesUnknownCode();
        break;
    }
    ModTOLV::BrowseRequested = false;
    return accepted;
}

void AllocationWindow::copyAccountToCaller()
{
    // Nothing is copied when no caller is set or when its account frame is hidden.
    if (Caller && Caller->AccountFrameVisible())
        Caller->SetAccountText(cboAccount->currentText());
}

void AllocationWindow::cmdPrint_Click()
{
    copyAccountToCaller();
    // Set before Unload, so that the flag already holds when the window closes.
    printSOA_ = true;
    Unload();
}

void AllocationWindow::optOptionsCancel_Click()
{
    printSOA_ = false;
    Unload();
}

void AllocationWindow::cmdReset_Click()
{
    // Both this look-up and the reset below go by the admission number and not by the chosen
    // account, so the reset reaches the allocations of the whole stay.
    db::Recordset saved = session::OpenClient(StayAllocationQuery(allocationTable(), AdmissionNumber));
    if (saved.Eof()) {
        ui::MsgBox(QStringLiteral("There are no Allocation for ") + BreakdownAccountNum + QStringLiteral(" to revoke."),
                   ui::vbExclamation, QStringLiteral("Warning!"));
        printSOA_ = false;
        return;
    }
    // Any answer but Yes leaves the allocations, the window and the print flag as they were.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Reset HMO Allocation? "), ui::vbYesNo | ui::vbInformation,
                   QStringLiteral("IMPORTANT!")) != ui::vbYes)
        return;
    session::Connection().Execute(ResetAllocationStatement(resetProcedure(), AdmissionNumber, userCode()));
    ui::MsgBox(QStringLiteral("Reset HMO Allocation successfully done"), ui::vbInformation);
    printSOA_ = false;
    Unload();
}

// Saves the shares of the chosen account. The steps go from cheap to final: entries still open,
// the personal account, the total against the partition, each line, then the transaction. The
// window closes with the print flag set only after a successful save; each earlier return leaves
// it open with the grids still filled.
void AllocationWindow::optOptions_Click()
{
    // A share still being typed is taken as leaving its cell would, before the totals are compared.
    if (!grdHospCharges->CommitEntry() || !grdProfFee->CommitEntry())
        return;
    const QString chosen = cboAccount->currentText();
    if (chosen == u"PERSONAL") {
        ui::MsgBox(QStringLiteral("You cannot save PERSONAL account.\nPlase verify your entry before proceeding!"),
                   ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    for (int i = 0; i < accounts_.size(); ++i) {
        // The first account goes by the name shown in the primary account's box, the others by
        // their company name in the list.
        const QString name = i == 0 ? txtPrimaryAccountName->text() : accounts_[i].company;
        if (name != chosen)
            continue;
        // The amounts must agree exactly: a partition of 5,000.00 with shares of 4,999.50 is
        // turned down, as is one with 5,000.50.
        if (totals_.whole() != accounts_[i].partitionAmount) {
            ui::MsgBox(QStringLiteral("HMO Itemized Amount is not equal to the Allocated Amount. Plase verify your "
                                      "entry before proceeding!"),
                       ui::vbExclamation, QStringLiteral("Important!"));
            return;
        }
        break;
    }
    copyAccountToCaller();
    beforeSave();
    // Both grids are checked before either outcome is judged, so one attempt can bring up messages
    // for both.
    const CheckOutcome hospital = validateAllocations(false);
    const CheckOutcome doctors = validateAllocations(true);
    if (hospital == CheckOutcome::Refused || doctors == CheckOutcome::Refused)
        return;
    // One grid with a passing line is enough, since an account may pay only hospital charges or
    // only doctors. When neither has one, nothing is saved and no message follows.
    if (hospital != CheckOutcome::Passed && doctors != CheckOutcome::Passed)
        return;
    // Questions to the user belong in this hook and not in the steps below, where a waiting
    // message would hold the transaction open.
    askBeforeTransaction();
    // Every line of both grids lands together, or none does.
    const bool saved = session::SaveInTransaction(
        [this](db::Connection& connection) {
            sendAllocations(connection, false);
            // The two hooks get the same connection as the lines, so what they run on it belongs
            // to the same transaction. The order is hospital lines, first hook, doctors' lines,
            // second hook.
            afterHospitalLines(connection);
            sendAllocations(connection, true);
            afterLines(connection);
        },
        {.after = QStringLiteral("\n") + kSaveFailed});
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::vbInformation);
    printSOA_ = true;
    Unload();
}

// Checks the lines of one grid against their own net and against what other accounts of the stay
// hold. It stops at the first refused line; otherwise it tells whether at least one line passed,
// which optOptions_Click needs to know for each grid.
CheckOutcome AllocationWindow::validateAllocations(bool doctors)
{
    ui::Hourglass busy;
    ctlGrid& grid = doctors ? *grdProfFee : *grdHospCharges;
    const LineColumns& columns = doctors ? doctors_ : hospital_;
    bool passed = false;
    for (int row = 1; row < grid.Rows(); ++row) {
        const Currency share = lang::CurrencyOrZero(grid.GetText(row, columns.share));
        const QString code = grid.GetText(row, 0).trimmed();
        // Lines without a share or a code are not checked and do not count as passed, so a grid
        // without shares ends as NothingPassed.
        if (share.IsZero() || code.isEmpty())
            continue;
        // A share beyond what the line leaves bills the account for more than the line, which another account of
        // the stay is billed for too.
        const Currency net = lineNet(grid, columns, row);
        // With an amount of 1,000.00 and 300.00 from PhilHealth the net is 700.00: a share of
        // 700.00 goes on to the next check, one of 700.01 is refused.
        if (share > net) {
            // The hourglass is given up before each message, so that the user does not answer it
            // under a busy pointer.
            busy.Release();
            ui::MsgBox(QStringLiteral("Allocated Amount for ") + grid.GetText(row, columns.name) +
                           QStringLiteral(" is greater than what the line leaves (") + lang::GroupedAmount(net) +
                           QStringLiteral("). Please check your entry before proceeding."),
                       ui::vbInformation, QStringLiteral("Information!"));
            return CheckOutcome::Refused;
        }
        db::Recordset rs = session::OpenClient(OtherAllocationQuery(
            allocationTable(), AdmissionNumber, code, grid.GetText(row, columns.item), BreakdownAccountNum));
        // Stays empty when no other account holds the line, and CheckLine then gets a null
        // pointer. A null remainder in a row that was found counts as zero instead.
        std::optional<OtherAllocation> latest;
        QString remainingText;
        if (!rs.Eof()) {
            const QVariant excess = rs[QStringLiteral("ExcessHMO")];
            remainingText = lang::ToText(excess);
            latest = OtherAllocation{excess.isNull() ? Currency() : lang::CCur(excess), rs[QStringLiteral("HMO")]};
        }
        const QString description = grid.GetText(row, columns.name);
        switch (CheckLine(latest ? &*latest : nullptr, share)) {
        case LineCheck::Passes:
            passed = true;
            break;
        case LineCheck::Ask:
            busy.Release();
            // A Yes counts the line as passed and the check goes on with the next one; any other
            // answer ends the save.
            if (ui::MsgBox(QStringLiteral("There is Already an Existing Allocation for ") + description +
                               QStringLiteral(". You can only Allocate ") + remainingText + QStringLiteral(" for ") +
                               BreakdownAccountNum + QStringLiteral(".Do you wish to continue?"),
                           ui::vbYesNo | ui::vbInformation, QStringLiteral("IMPORTANT!")) != ui::vbYes)
                return CheckOutcome::Refused;
            passed = true;
            break;
        case LineCheck::TooMuch:
            busy.Release();
            ui::MsgBox(QStringLiteral("Allocated Amount for ") + description +
                           QStringLiteral(" is greater than the partition Amount. Please check your entry before "
                                          "proceeding."),
                       ui::vbInformation, QStringLiteral("Information!"));
            return CheckOutcome::Refused;
        case LineCheck::NothingLeft:
            busy.Release();
            ui::MsgBox(QStringLiteral("There is already an existing allocation for ") + description +
                           QStringLiteral(". Please check your entry before proceeding"),
                       ui::vbCritical, QStringLiteral("Important!"));
            return CheckOutcome::Refused;
        // The line is not refused, but it does not help the grid to pass either.
        case LineCheck::Neither:
            break;
        }
    }
    return passed ? CheckOutcome::Passed : CheckOutcome::NothingPassed;
}

// Saves the lines of one grid on the given connection, one statement for each line. It has to run
// inside the transaction of optOptions_Click, after validateAllocations, because it checks no
// amounts itself. A line with a zero share is sent as well, so its excess is stored too.
void AllocationWindow::sendAllocations(db::Connection& connection, bool doctors)
{
    ctlGrid& grid = doctors ? *grdProfFee : *grdHospCharges;
    const LineColumns& c = doctors ? doctors_ : hospital_;
    // A hospital line sends its amounts as amounts; a doctor's line as its cells show them.
    auto amountText = [&](int row, int col) {
        return doctors ? grid.GetText(row, col) : Fixed2(cellAmount(grid, row, col));
    };
    for (int row = 1; row < grid.Rows(); ++row) {
        AllocationLine line;
        line.stay = AdmissionNumber;
        line.revenueCode = grid.GetText(row, 0);
        // A line needs a code in column 0, which leaves out headings and blank rows; a doctor's
        // line also needs an amount.
        const bool sent =
            !line.revenueCode.trimmed().isEmpty() && !(doctors && grid.GetText(row, c.amount).trimmed().isEmpty());
        if (sent) {
            line.item = grid.GetText(row, c.item);
            line.description = grid.GetText(row, c.name);
            line.amount = amountText(row, c.amount);
            line.phic = amountText(row, c.phic);
            // The share is written as an amount for both grids, unlike the other cells of a
            // doctor's line.
            line.share = Fixed2(cellAmount(grid, row, c.share));
            line.excess = amountText(row, c.excess);
            line.discount = amountText(row, c.discount);
            line.drCr = grid.GetText(row, c.drCr);
            line.lgrp = grid.GetText(row, c.lgrp);
            // Hospital lines have no payment to send, so a fixed "0" fills that place.
            line.twelfth = doctors ? grid.GetText(row, c.payment) : QStringLiteral("0");
            line.thirteenth = c.thirteenth >= 0 ? grid.GetText(row, c.thirteenth) : QString();
            line.account = BreakdownAccountNum;
            // Asked on the transaction's own connection, so that the answer takes in what this
            // save has already written.
            db::Recordset other = connection.Execute(OtherRemainingQuery(
                allocationTable(), AdmissionNumber, line.revenueCode, line.item, BreakdownAccountNum));
            // With no other account on the line, what remains is simply this line's excess.
            // Otherwise it is what the other account left less this share: 250.00 left and a share
            // of 100.00 make 150.00.
            Currency remaining = lang::CurrencyOrZero(line.excess);
            if (other.IsOpen() && !other.Eof()) {
                const QVariant excess = other[QStringLiteral("ExcessHMO")];
                remaining = (excess.isNull() ? Currency() : lang::CCur(excess)) - lang::CurrencyOrZero(line.share);
            }
            line.remaining = GeneralNumber(remaining);
            db::Recordset now = connection.Execute(ServerDateQuery());
            // The time comes from the server, asked anew for each line. If no row comes back, the
            // date of serial 0 is sent and not this computer's clock.
            const QDateTime savedAt =
                now.IsOpen() && !now.Eof() ? lang::CDate(now[QStringLiteral("Date")]) : lang::FromSerial(0);
            line.savedAt = ModTOLV::GeneralDateText(savedAt);
            connection.Execute(SaveAllocationStatement(saveProcedure(), line, doctors));
        }
        if (doctors)
            afterDoctorsLine(connection, row);
    }
}

} // namespace breakdown
