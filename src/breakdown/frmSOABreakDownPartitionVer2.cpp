/*
 * Lets a user divide the lines of a stay between two HMO accounts in two grids, hospital charges
 * and professional fees, and stores the result. Form_Load fills the grids through Refresh_Data,
 * then puts back the stored costs and secondary account. After that each edit runs from a grid or
 * cost box to its handler, which reworks the excess or the cost total and ends in ComputeTotal.
 * The grid cells are the working state: totals, checks and the save read them back, so a row's
 * hidden columns matter as much as the visible ones. Saving checks the entries first, then clears
 * and resends the lines in one transaction.
 */
#include "breakdown/frmSOABreakDownPartitionVer2.h"

#include "breakdown/AllocationControls.h"
#include "breakdown/BreakdownRules.h"
#include "breakdown/GroupedCharges.h"
#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using breakdown::AddGridFrame;
using breakdown::CellAmount;
using breakdown::FieldAmount;
using breakdown::FieldText;
using breakdown::Fixed2;
using breakdown::LineBox;
using breakdown::LookUpSecondaryAccount;
using breakdown::NextRow;
using breakdown::SecondaryLookup;
using breakdown::SetUpGridColumns;
using breakdown::StandardNumber;
using lang::Currency;

namespace {

// Columns of the hospital-charge grid.
enum TwoHospitalColumn : int {
    // Column 0 holds the revenue code and is empty on a group heading. The edit guard, the totals,
    // the over-allocation check and the save tell a heading from a charge by that emptiness, so a
    // charge without a code would be treated as a heading.
    THRevenue = 0,
    THDescription = 1,
    THAmount = 2,
    THDiscount = 3,
    THPhic = 4,
    THPrimary = 5,
    THSecondary = 6,
    THExcess = 7,
    // From here on the columns have zero width: they carry values the user doesn't see but that
    // sendLines writes back with the line.
    THItem = 8,
    THDrCr = 9,
    THLgrp = 10,
    // The key shared by a heading and its charges. ComputeGroupSubtotal matches rows on it, and
    // the save sends it as the line's medicareType.
    THGroup = 11
};

// Columns of the doctors' grid.
enum TwoDoctorColumn : int {
    TDRevenue = 0,
    TDDescription = 1,
    TDAmount = 2,
    // The hospital grid has no such column, so from here on the doctors' columns sit one place
    // further right: the primary share is 6 here and 5 there. Code that serves both grids has to
    // pick the column by grid.
    TDPayment = 3,
    TDDiscount = 4,
    TDPhic = 5,
    TDPrimary = 6,
    TDSecondary = 7,
    TDExcess = 8,
    TDItem = 9,
    TDDrCr = 10,
    TDLgrp = 11
};

// The heading rows' colour, in the grid's blue-green-red order (cyan).
constexpr qint32 kHeadingColour = 0xFFFF00;

// An incremental cost takes the amount rule: shown as the cents it stores, or refused and told so.
bool incrementalCostShown(QLineEdit* cost)
{
    // The answer serves twice: as the leave check of the cost box and as a gate in
    // optOptions_Click, which stops the save on false.
    if (ui::ShowStoredAmount(cost))
        return true;
    ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::vbCritical, QStringLiteral("MESSAGE"));
    return false;
}

} // namespace

// Creates the widgets and wires their signals; the grids get their columns only later, in
// SetupGrids. The widgets belong to the window or to one of its frames, so Qt deletes them with
// their parent and the QPointer members then read as null.
void frmSOABreakDownPartitionVer2::BuildControls()
{
    SetCaption(QStringLiteral("Statement of Account"));
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    // Puts an edit in column 1 of a frame, with its caption, if there is one, in column 0. The
    // static_cast is unchecked, so the frame must already have a QGridLayout, as frame() and the
    // Frame3 code ensure. The edit is returned so that the member can be assigned in the same
    // expression.
    auto labelled = [](QGroupBox* frame, int row, const QString& caption, QLineEdit* edit) {
        auto* grid = static_cast<QGridLayout*>(frame->layout());
        if (!caption.isEmpty())
            grid->addWidget(new QLabel(caption, frame), row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    auto frame = [&](const QString& caption) {
        auto* f = new QGroupBox(caption, this);
        // A layout constructed with a widget as its parent installs itself on that widget, which
        // is how labelled finds it again through layout().
        new QGridLayout(f);
        frames->addWidget(f);
        return f;
    };
    fraPrimary = frame(QStringLiteral("PRIMARY ACCOUNT"));
    txtPrimaryAccountNum = labelled(fraPrimary, 0, {}, LineBox(fraPrimary, QStringLiteral("txtPrimaryAccountNum")));
    txtPrimaryAccountName = labelled(fraPrimary, 1, {}, LineBox(fraPrimary, QStringLiteral("txtPrimaryAccountName")));
    txtPrimaryIncremental = labelled(fraPrimary, 2, QStringLiteral("Incremental Cost"),
                                     LineBox(fraPrimary, QStringLiteral("txtPrimaryIncremental"), false));
    txtHMOAmount =
        labelled(fraPrimary, 3, QStringLiteral("TOTAL:"), LineBox(fraPrimary, QStringLiteral("txtHMOAmount")));
    txtPrimaryHB = labelled(fraPrimary, 4, QStringLiteral("HB:"), LineBox(fraPrimary, QStringLiteral("txtPrimaryHB")));
    txtPrimaryPF = labelled(fraPrimary, 5, QStringLiteral("PF:"), LineBox(fraPrimary, QStringLiteral("txtPrimaryPF")));

    // The middle column stacks the check box above its frame, so Frame3 is built by hand: the
    // frame lambda would add it straight to the row of frames.
    auto* middle = new QVBoxLayout;
    chkMultipleCompany = new QCheckBox(QStringLiteral("Multiple Company"), this);
    chkMultipleCompany->setObjectName(QStringLiteral("chkMultipleCompany"));
    middle->addWidget(chkMultipleCompany);
    Frame3 = new QGroupBox(QStringLiteral("SECONDARY ACCOUNT"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* secondary = new QGridLayout(Frame3);
    txtAccount = LineBox(Frame3, QStringLiteral("txtAccount"), false);
    ui::FitToColumn(txtAccount, QStringLiteral("Billing..tbBillHMOCharges.SecondaryAccount"), 20);
    secondary->addWidget(txtAccount, 0, 1);
    cmdBuild = new QPushButton(QStringLiteral("..."), Frame3);
    cmdBuild->setObjectName(QStringLiteral("cmdBuild"));
    cmdBuild->setAutoDefault(false);
    secondary->addWidget(cmdBuild, 0, 2);
    txtCompany = labelled(Frame3, 1, {}, LineBox(Frame3, QStringLiteral("txtCompany")));
    txtSecondIncremental = labelled(Frame3, 2, QStringLiteral("Incremental Cost"),
                                    LineBox(Frame3, QStringLiteral("txtSecondIncremental"), false));
    txtExcess = labelled(Frame3, 3, QStringLiteral("TOTAL:"), LineBox(Frame3, QStringLiteral("txtExcess")));
    txtSecondaryHB = labelled(Frame3, 4, QStringLiteral("HB:"), LineBox(Frame3, QStringLiteral("txtSecondaryHB")));
    txtSecondaryPF = labelled(Frame3, 5, QStringLiteral("PF:"), LineBox(Frame3, QStringLiteral("txtSecondaryPF")));
    // Starts disabled, and Qt disables the children with it: the account box, the browse button
    // and the second cost stay out of reach until chkMultipleCompany_Click enables the frame.
    Frame3->setEnabled(false);
    middle->addWidget(Frame3);
    frames->addLayout(middle);

    fraExcess = frame(QStringLiteral("EXCESS"));
    txtTotalIncremental = labelled(fraExcess, 0, QStringLiteral("Incremental Cost:"),
                                   LineBox(fraExcess, QStringLiteral("txtTotalIncremental")));
    txtHBExcess = labelled(fraExcess, 1, QStringLiteral("HB:"), LineBox(fraExcess, QStringLiteral("txtHBExcess")));
    txtPFExcess = labelled(fraExcess, 2, QStringLiteral("PF:"), LineBox(fraExcess, QStringLiteral("txtPFExcess")));
    txtTotalExcess =
        labelled(fraExcess, 3, QStringLiteral("TOTAL:"), LineBox(fraExcess, QStringLiteral("txtTotalExcess")));
    layout->addLayout(frames);

    grdHospCharges = AddGridFrame(this, *layout, QStringLiteral("Hospital Charges"), QStringLiteral("grdHospCharges"));
    grdProfFee = AddGridFrame(this, *layout, QStringLiteral("Professional Fee"), QStringLiteral("grdProfFee"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[] = {QStringLiteral("&Save   "), QStringLiteral("&Cancel  "), QStringLiteral("Save/&Print")};
    // This is the order on screen: Save, Save/Print, Cancel. The index stays tied to the caption,
    // and optOptions_Click relies on 1 being Cancel, so buttons may be moved here but not
    // renumbered.
    for (int i : {0, 2, 1}) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("optOptions_%1").arg(i));
        // In a Qt dialog an auto-default button can be pressed by Enter from another field, which
        // here could start a save while an amount is being typed.
        button->setAutoDefault(false);
        optOptions.Add(i, button);
        buttons->addWidget(button);
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        ui::Connect(button, &QPushButton::clicked, this, [this, i] { optOptions_Click(i); });
    }
    layout->addLayout(buttons);

    ui::Connect(chkMultipleCompany, &QCheckBox::clicked, this, [this] { chkMultipleCompany_Click(); });
    ui::Connect(cmdBuild, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount, ModTOLV::BrowseRequested); });
    // The check always lets the user leave; when the account is not found,
    // validateSecondaryAccount moves the focus back itself.
    ui::SetLeaveCheck(txtAccount, [this] {
        validateSecondaryAccount();
        return true;
    });
    // Cancel must stay reachable while a box holds a refused cost or an unknown account, so it
    // does not set off the leave checks.
    ui::SetSkipsLeaveCheck(optOptions[1]);
    // An incremental cost is an amount typed as any other: it shows, and the save stores, the cents it keeps.
    ui::FitToColumn(txtPrimaryIncremental, QStringLiteral("Billing..tbBillHMOCharges.PrimaryInCost"), 0);
    ui::FitToColumn(txtSecondIncremental, QStringLiteral("Billing..tbBillHMOCharges.SecondaryInCost"), 0);
    for (QLineEdit* cost : {txtPrimaryIncremental.data(), txtSecondIncremental.data()}) {
        // textChanged fires for setText as well as for typing, so the costs that Form_Load
        // restores reach the totals by this same route.
        ui::Connect(cost, &QLineEdit::textChanged, this, [this] { incrementalChanged(); });
        ui::SetLeaveCheck(cost, [cost] { return incrementalCostShown(cost); });
    }
    // A group heading never takes a share.
    QObject::connect(grdHospCharges, &ctlGrid::EnterCell, this, [this](bool& cancel) {
        const int row = grdHospCharges->Row();
        // A heading has a description but no revenue code. Both are tested, so a wholly blank row
        // does not count as a heading here.
        if (!grdHospCharges->GetText(row, THDescription).isEmpty() && grdHospCharges->GetText(row, THRevenue).isEmpty())
            cancel = true;
    });
    QObject::connect(grdHospCharges, &ctlGrid::AfterValidate, this,
                     [this] { ui::Guard([this] { hospitalLineEdited(); }); });
    QObject::connect(grdProfFee, &ctlGrid::AfterValidate, this, [this] { ui::Guard([this] { doctorLineEdited(); }); });
    resize(1000, 640);
}

// Refresh_Data has to run first: validateSecondaryAccount, called further down, unlocks grid
// columns that SetupGrids creates. A stay with nothing stored keeps its cost boxes as they were
// built and its secondary frame disabled.
void frmSOABreakDownPartitionVer2::Form_Load()
{
    Refresh_Data();
    db::Recordset stored = session::OpenClient(breakdown::StoredTwoHMOQuery(AdmissionNumber));
    QString storedSecondary;
    // One row is enough, because sendLines writes the same two costs and the same secondary
    // account on each line of the stay.
    if (!stored.Eof()) {
        storedSecondary = FieldText(stored, "SecondaryAccount");
        const QVariant primaryCost = stored[QStringLiteral("PrimaryInCost")];
        const QVariant secondaryCost = stored[QStringLiteral("SecondaryInCost")];
        // A null cost is shown as 0, so the box holds an amount that can be read back when saving.
        txtPrimaryIncremental->setText(primaryCost.isNull() ? QStringLiteral("0") : lang::ToText(primaryCost));
        txtSecondIncremental->setText(secondaryCost.isNull() ? QStringLiteral("0") : lang::ToText(secondaryCost));
        if (!storedSecondary.isEmpty()) {
            chkMultipleCompany->setChecked(true);
            // setChecked does not emit clicked, so the handler is called by hand; without it the
            // box would be ticked while the frame stayed disabled.
            chkMultipleCompany_Click();
        }
    }
    stored.Close();
    if (!storedSecondary.isEmpty()) {
        txtAccount->setText(storedSecondary);
        // Setting the text from code is not leaving the box, so its leave check does not run. The
        // lookup is made here instead, and a found account opens the secondary columns for
        // editing.
        validateSecondaryAccount();
    }
    ComputeTotal();
}

// The order matters: columns before rows, and hospital rows before their subtotals. ComputeTotal
// skips the headings, so it depends on the loaded lines and not on the subtotals.
void frmSOABreakDownPartitionVer2::Refresh_Data()
{
    txtPrimaryAccountNum->setText(AccountNum);
    txtPrimaryAccountName->setText(AccountName);
    SetupGrids();
    LoadProfessionalFees();
    LoadHospitalCharges();
    ComputeGroupSubtotals();
    ComputeTotal();
}

void frmSOABreakDownPartitionVer2::SetupGrids()
{
    // A list position is a column number, so the entries must keep the order of the enums above.
    // "Primary HMO" is the sixth entry here, index 5, THPrimary; in the doctors' list it is the
    // seventh, index 6, TDPrimary. Columns without a caption get width 0 and serve as hidden
    // storage.
    const QList<QPair<QString, int>> hospital{{QString(), 0},
                                              {QStringLiteral("Description"), 2800},
                                              {QStringLiteral("Amount"), 1500},
                                              {QStringLiteral("Discount"), 1300},
                                              {QStringLiteral("PHIC"), 1300},
                                              {QStringLiteral("Primary HMO"), 1400},
                                              {QStringLiteral("Secondary HMO"), 1700},
                                              {QStringLiteral("Excess"), 1500},
                                              {QString(), 0},
                                              {QString(), 0},
                                              {QString(), 0},
                                              {QString(), 0}};
    const QList<QPair<QString, int>> doctors{{QString(), 0},
                                             {QStringLiteral("Description"), 2800},
                                             {QStringLiteral("Amount"), 1300},
                                             {QStringLiteral("Payment"), 1300},
                                             {QStringLiteral("Discount"), 1200},
                                             {QStringLiteral("PHIC"), 1200},
                                             {QStringLiteral("Primary HMO"), 1200},
                                             {QStringLiteral("Secondary HMO"), 1700},
                                             {QStringLiteral("Excess"), 1300},
                                             {QString(), 0},
                                             {QString(), 0},
                                             {QString(), 0}};
    SetUpGridColumns(*grdHospCharges, hospital, THPrimary);
    grdHospCharges->SetColumnFilter(THPrimary, ctlGridRules::FilterSignedNumber);
    grdHospCharges->SetColumnFilter(THSecondary, ctlGridRules::FilterSignedNumber);
    SetUpGridColumns(*grdProfFee, doctors, TDPrimary);
    // The HMOs' shares are amounts typed as any other; a share below zero takes back what another line gave.
    grdHospCharges->KeepStoredAmounts({THPrimary, THSecondary}, {}, true);
    grdProfFee->KeepStoredAmounts({TDPrimary, TDSecondary}, {}, true);
    // The patient's own account takes no share.
    if (AccountNum.isEmpty() || AccountNum == HospNumber) {
        grdHospCharges->SetColumnLock(THPrimary, true);
        grdProfFee->SetColumnLock(TDPrimary, true);
        chkMultipleCompany->setEnabled(false);
    }
}

// The callback runs for a charge row and leaves the revenue, description, PHIC and group columns
// alone; the PHIC and group columns are handed to LoadGroupedCharges by number.
void frmSOABreakDownPartitionVer2::LoadHospitalCharges()
{
    db::Recordset rs = session::OpenClient(breakdown::TwoHMOHospitalChargesStatement(AdmissionNumber));
    ctlGrid& grid = *grdHospCharges;
    breakdown::LoadGroupedCharges(grid, rs, THPhic, THGroup, [&](int row) {
        const Currency amount = FieldAmount(rs, "Amount");
        const Currency discount = FieldAmount(rs, "Discount");
        grid.SetText(row, THAmount, Fixed2(amount));
        grid.SetText(row, THDiscount, Fixed2(discount));
        grid.SetText(row, THPrimary, Fixed2(FieldAmount(rs, "hmo")));
        grid.SetText(row, THSecondary, Fixed2(FieldAmount(rs, "hmo2")));
        grid.SetText(row, THItem, FieldText(rs, "Itemid"));
        grid.SetText(row, THDrCr, FieldText(rs, "DrCr"));
        // The shares are read back from the cells, so they must be written before this line. A
        // charge of 1,000 with a discount of 100, PHIC of 200 and shares of 500 and 150 leaves an
        // excess of 50. hospitalLineEdited uses the same terms and has to stay in step.
        grid.SetText(row, THExcess,
                     Fixed2(amount - discount - FieldAmount(rs, "PHIC") - CellAmount(grid, row, THPrimary) -
                            CellAmount(grid, row, THSecondary)));
        grid.SetText(row, THLgrp, FieldText(rs, "LGRP"));
    });
}

void frmSOABreakDownPartitionVer2::LoadProfessionalFees()
{
    db::Recordset rs = session::OpenClient(breakdown::TwoHMOProfessionalFeesStatement(AdmissionNumber));
    ctlGrid& grid = *grdProfFee;
    int row = 0;
    // The row starts at 0, the grid's title row, and NextRow advances it before a line is written.
    // The first fee therefore lands on row 1, where the loops over this grid begin.
    while (!rs.Eof()) {
        NextRow(grid, row);
        const Currency amount = FieldAmount(rs, "Amount");
        const Currency payment = FieldAmount(rs, "Payment");
        const Currency discount = FieldAmount(rs, "Discount");
        const Currency phic = FieldAmount(rs, "PHIC");
        const Currency primary = FieldAmount(rs, "hmo");
        const Currency secondary = FieldAmount(rs, "hmo2");
        grid.SetText(row, TDRevenue, FieldText(rs, "RevenueID"));
        grid.SetText(row, TDDescription, FieldText(rs, "Description"));
        grid.SetText(row, TDAmount, Fixed2(amount));
        grid.SetText(row, TDPayment, Fixed2(payment));
        grid.SetText(row, TDDiscount, Fixed2(discount));
        grid.SetText(row, TDPhic, Fixed2(phic));
        grid.SetText(row, TDPrimary, Fixed2(primary));
        grid.SetText(row, TDSecondary, Fixed2(secondary));
        // What was already paid to the doctor is taken off too, unlike for a hospital charge. A
        // fee of 5,000 less PHIC 1,000, shares of 2,000 and 500, discount 300 and payment 700
        // leaves 500.
        grid.SetText(row, TDExcess, Fixed2(amount - phic - primary - secondary - discount - payment));
        grid.SetText(row, TDItem, FieldText(rs, "Itemid"));
        grid.SetText(row, TDDrCr, FieldText(rs, "DrCr"));
        grid.SetText(row, TDLgrp, FieldText(rs, "LGRP"));
        rs.MoveNext();
    }
}

// Walks the hospital rows and, for each one without a revenue code, colours it and has its group
// added up. The title row 0 is left out.
void frmSOABreakDownPartitionVer2::ComputeGroupSubtotals()
{
    ctlGrid& grid = *grdHospCharges;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (!grid.GetText(row, THRevenue).isEmpty())
            continue;
        grid.SetRowBackColor(row, kHeadingColour);
        ComputeGroupSubtotal(grid.GetText(row, THGroup));
    }
}

// Scans the whole grid for rows with this key, adding the charges and remembering the heading's
// row, so the heading may stand before or after its charges. An empty key is ignored, because it
// would tie together rows that belong to no group.
void frmSOABreakDownPartitionVer2::ComputeGroupSubtotal(const QString& group)
{
    if (group.isEmpty())
        return;
    ctlGrid& grid = *grdHospCharges;
    Currency amount, primary, discount;
    int heading = 0;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (grid.GetText(row, THGroup) != group)
            continue;
        if (grid.GetText(row, THRevenue).isEmpty()) {
            heading = row;
            continue;
        }
        amount += CellAmount(grid, row, THAmount);
        primary += CellAmount(grid, row, THPrimary);
        discount += CellAmount(grid, row, THDiscount);
    }
    // Row 0 is the title row and can't be a heading, so 0 serves as the mark for none found.
    if (heading == 0)
        return;
    grid.SetText(heading, THAmount, StandardNumber(amount));
    grid.SetText(heading, THPrimary, StandardNumber(primary));
    grid.SetText(heading, THExcess, StandardNumber(amount - (CellAmount(grid, heading, THPhic) + primary + discount)));
}

// Recomputes the totals from the cells each time instead of adjusting them, so it can be called
// after any change and in any state of the grids.
void frmSOABreakDownPartitionVer2::ComputeTotal()
{
    Currency primaryHB, secondaryHB, excessHB;
    for (int row = 1; row < grdHospCharges->Rows(); ++row) {
        // Headings already carry the sum of their charges. A heading of 300 over shares of 100 and
        // 200 must give 300, not 600.
        if (grdHospCharges->GetText(row, THRevenue).isEmpty())
            continue;
        primaryHB += CellAmount(*grdHospCharges, row, THPrimary);
        secondaryHB += CellAmount(*grdHospCharges, row, THSecondary);
        excessHB += CellAmount(*grdHospCharges, row, THExcess);
    }
    Currency primaryPF, secondaryPF, excessPF;
    for (int row = 1; row < grdProfFee->Rows(); ++row) {
        primaryPF += CellAmount(*grdProfFee, row, TDPrimary);
        secondaryPF += CellAmount(*grdProfFee, row, TDSecondary);
        excessPF += CellAmount(*grdProfFee, row, TDExcess);
    }
    txtHMOAmount->setText(StandardNumber(primaryHB + primaryPF));
    txtPrimaryHB->setText(StandardNumber(primaryHB));
    txtPrimaryPF->setText(StandardNumber(primaryPF));
    txtSecondaryHB->setText(StandardNumber(secondaryHB));
    txtSecondaryPF->setText(StandardNumber(secondaryPF));
    txtExcess->setText(StandardNumber(secondaryHB + secondaryPF));
    txtHBExcess->setText(StandardNumber(excessHB));
    txtPFExcess->setText(StandardNumber(excessPF));
    // The largest cost money holds leaves totals past it: there is no total to show, and nothing saved reads one.
    const std::optional<Currency> incremental = incrementalTotal();
    try {
        // An absent cost total and an overflowing sum end alike, with a blank box; a total of zero
        // is still shown as a number.
        txtTotalExcess->setText(incremental ? StandardNumber(excessHB + excessPF + *incremental) : QString());
    } catch (const lang::Error&) {
        txtTotalExcess->clear();
    }
}

// Adds the two cost boxes: "1,000.50" and "250" give 1,250.50. Callers must tell no value from
// zero: nullopt means that the sum itself went past what Currency holds, while a single box out of
// range merely counts as zero.
std::optional<Currency> frmSOABreakDownPartitionVer2::incrementalTotal() const
{
    // Read as amounts, so that a cost typed with a grouping comma counts whole; one still being typed beyond the
    // money's range counts nothing until leaving the box refuses it.
    const auto cost = [](const QLineEdit* box) {
        return lang::IsAmountInRange(box->text()) ? lang::CurrencyOrZero(box->text()) : lang::Currency();
    };
    try {
        return cost(txtPrimaryIncremental) + cost(txtSecondIncremental);
    } catch (const lang::Error&) {
        return std::nullopt;
    }
}

// Runs on each change of either cost box, a half-typed amount included, so it must neither show a
// message nor throw on such text. ComputeTotal reads the costs again for the overall excess.
void frmSOABreakDownPartitionVer2::incrementalChanged()
{
    const std::optional<Currency> incremental = incrementalTotal();
    txtTotalIncremental->setText(incremental ? Fixed2(*incremental) : QString());
    ComputeTotal();
}

void frmSOABreakDownPartitionVer2::hospitalLineEdited()
{
    ctlGrid& grid = *grdHospCharges;
    const int row = grid.Row();
    // Works on the grid's current row, the one just validated. With an amount of 1,000, a discount
    // of 100 and PHIC of 200, a primary share of 600 leaves 100. A share of 800 leaves -100, which
    // is accepted here and refused only when saving.
    grid.SetText(row, THExcess,
                 Fixed2(CellAmount(grid, row, THAmount) - CellAmount(grid, row, THDiscount) -
                        CellAmount(grid, row, THPhic) - CellAmount(grid, row, THPrimary) -
                        CellAmount(grid, row, THSecondary)));
    ComputeTotal();
}

// Must subtract the same terms as LoadProfessionalFees, payment included; otherwise a fee's excess
// would jump at its first edit although no share had changed.
void frmSOABreakDownPartitionVer2::doctorLineEdited()
{
    ctlGrid& grid = *grdProfFee;
    const int row = grid.Row();
    // Read as amounts, so that a share typed with a grouping comma counts whole, as in the totals.
    grid.SetText(row, TDExcess,
                 Fixed2(CellAmount(grid, row, TDAmount) - CellAmount(grid, row, TDPayment) -
                        CellAmount(grid, row, TDPhic) - CellAmount(grid, row, TDPrimary) -
                        CellAmount(grid, row, TDSecondary) - CellAmount(grid, row, TDDiscount)));
    ComputeTotal();
}

void frmSOABreakDownPartitionVer2::chkMultipleCompany_Click()
{
    if (!chkMultipleCompany->isChecked()) {
        Frame3->setEnabled(false);
        return;
    }
    Frame3->setEnabled(true);
    if (txtAccount->text().isEmpty() && txtPrimaryAccountNum->text().trimmed() != HospNumber) {
        txtAccount->clear();
        txtCompany->clear();
    }
}

// Acts on the outcome of the account lookup. Found unlocks the secondary share in both grids and
// leaves the focus alone; Unknown sends the focus back to the box and leaves the column locks as
// they are; Numeric returns before anything is touched.
void frmSOABreakDownPartitionVer2::validateSecondaryAccount()
{
    const SecondaryLookup outcome = LookUpSecondaryAccount(*txtAccount, *txtCompany);
    if (outcome == SecondaryLookup::Numeric)
        return;
    if (outcome != SecondaryLookup::Found)
        txtAccount->setFocus();
    if (outcome != SecondaryLookup::Unknown) {
        grdHospCharges->SetColumnLock(THSecondary, false);
        grdProfFee->SetColumnLock(TDSecondary, false);
    }
    // The flag is shared through ModTOLV and is the one handed to BrowseInto in BuildControls, so
    // it is lowered once the outcome has been dealt with.
    ModTOLV::BrowseRequested = false;
}

// Cancel closes at once; the other two buttons follow one and the same saving path. The checks run
// from the cheapest to the line-by-line one, each returning with the window open, and the database
// is written only after the last of them.
void frmSOABreakDownPartitionVer2::optOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    // A share still being typed is taken as leaving its cell would, before the shares are read.
    if (!grdHospCharges->CommitEntry() || !grdProfFee->CommitEntry())
        return;
    // A cost refused in its box may still show what was typed: the save stops on it rather than store 0.
    for (QLineEdit* cost : {txtPrimaryIncremental.data(), txtSecondIncremental.data()})
        if (!incrementalCostShown(cost)) {
            cost->setFocus();
            return;
        }
    if (chkMultipleCompany->isChecked() && txtAccount->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please indicate the secondary account of the patient."), ui::vbInformation,
                   QStringLiteral("IMPORTANT"));
        return;
    }
    // The two HMOs together are billed no more of a line than it leaves after the discount, PhilHealth and, for a
    // doctor, what was paid: a line both take whole would be billed twice.
    for (const bool doctors : {false, true}) {
        ctlGrid& grid = doctors ? *grdProfFee : *grdHospCharges;
        for (int row = 1; row < grid.Rows(); ++row) {
            // Column 0 is the revenue code in both grids, so one test passes over headings and
            // blank rows. It has to match the test in sendLines, or a line could be stored without
            // having been checked.
            if (grid.GetText(row, 0).trimmed().isEmpty() ||
                (doctors && grid.GetText(row, TDAmount).trimmed().isEmpty()))
                continue;
            // A line that takes from the bill (a package deal's line) leaves less than nothing, and takes no share.
            const Currency excess = CellAmount(grid, row, doctors ? TDExcess : THExcess);
            const Currency shares = CellAmount(grid, row, doctors ? TDPrimary : THPrimary) +
                                    CellAmount(grid, row, doctors ? TDSecondary : THSecondary);
            // Refused only when the excess is negative and the shares add up to more than zero. If
            // a line leaves 700 and the shares are 500 and 300, the excess is -100 and the message
            // says 100. Shares that use up the 700 exactly leave 0 and pass, and so does a line of
            // -500 without shares.
            if (excess >= Currency() || shares <= Currency())
                continue;
            const QString name =
                grid.GetText(row, doctors ? TDDescription : THDescription).remove(QStringLiteral(">>"));
            ui::MsgBox(QStringLiteral("The HMOs' shares of ") + name +
                           QStringLiteral(" come to more than the line leaves, by ") + lang::GroupedAmount(-excess) +
                           QStringLiteral(". Please check your entry before proceeding."),
                       ui::vbInformation, QStringLiteral("Information!"));
            return;
        }
    }
    // The stay's allocation is replaced whole: cleared and written again in one transaction, so a failure
    // leaves the allocation as it was stored.
    const bool saved = session::SaveInTransaction(
        [this](db::Connection& connection) {
            // The clearing statement is given only the admission number, so it has to run before
            // the lines are sent; run later, it would take the new ones with it.
            connection.Execute(breakdown::ClearTwoHMOStatement(AdmissionNumber));
            sendLines(connection, false);
            sendLines(connection, true);
        },
        {.after = QStringLiteral("\nThere was an error in saving the data!")});
    // After a failed save the window stays open with the entries as typed, so the user can try
    // again.
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::vbInformation);
    Unload();
}

// Sends one statement per line of the chosen grid on the caller's connection, which keeps them
// inside the transaction of the save. An exception from any of them ends the loop and must reach
// SaveInTransaction, so it is not caught here.
void frmSOABreakDownPartitionVer2::sendLines(db::Connection& connection, bool doctors)
{
    ctlGrid& grid = doctors ? *grdProfFee : *grdHospCharges;
    // The boxes were checked before the save began, so the fallback to zero serves an empty cost,
    // not a mistyped one. The same cost is repeated on each line: ten lines with a cost of 500
    // still mean 500 for the stay, so stored costs must not be added up over lines.
    const QString primaryCost = lang::CStr(lang::CurrencyOrZero(txtPrimaryIncremental->text()));
    const QString secondaryCost = lang::CStr(lang::CurrencyOrZero(txtSecondIncremental->text()));
    for (int row = 1; row < grid.Rows(); ++row) {
        if (grid.GetText(row, 0).trimmed().isEmpty() || (doctors && grid.GetText(row, TDAmount).trimmed().isEmpty()))
            continue;
        breakdown::TwoHMOLine line;
        line.stay = AdmissionNumber;
        line.revenueCode = grid.GetText(row, 0);
        line.primaryAccount = txtPrimaryAccountNum->text().trimmed();
        line.secondaryAccount = txtAccount->text().trimmed();
        line.primaryCost = primaryCost;
        line.secondaryCost = secondaryCost;
        if (doctors) {
            line.item = grid.GetText(row, TDItem);
            line.description = grid.GetText(row, TDDescription);
            line.amount = grid.GetText(row, TDAmount);
            line.phic = grid.GetText(row, TDPhic);
            line.primaryShare = grid.GetText(row, TDPrimary);
            line.excess = grid.GetText(row, TDExcess);
            line.discount = grid.GetText(row, TDDiscount);
            line.drCr = grid.GetText(row, TDDrCr);
            line.lgrp = grid.GetText(row, TDLgrp);
            line.twelfth = grid.GetText(row, TDPayment);
            line.secondaryShare = grid.GetText(row, TDSecondary);
        } else {
            line.item = grid.GetText(row, THItem);
            // The hospital grid's descriptions can carry ">>" as a mark for display; it is removed
            // so that it is not stored.
            line.description = grid.GetText(row, THDescription).remove(QStringLiteral(">>"));
            line.amount = Fixed2(CellAmount(grid, row, THAmount));
            line.phic = Fixed2(CellAmount(grid, row, THPhic));
            line.primaryShare = Fixed2(CellAmount(grid, row, THPrimary));
            line.excess = Fixed2(CellAmount(grid, row, THExcess));
            line.discount = Fixed2(CellAmount(grid, row, THDiscount));
            line.drCr = grid.GetText(row, THDrCr);
            line.lgrp = grid.GetText(row, THLgrp);
            // This slot takes what was paid to a doctor. The hospital grid has no payment column,
            // so its lines send zero.
            line.twelfth = QStringLiteral("0");
            line.medicareType = grid.GetText(row, THGroup);
            line.secondaryShare = Fixed2(CellAmount(grid, row, THSecondary));
        }
        connection.Execute(breakdown::SaveTwoHMOStatement(line, doctors));
    }
}
