/*
 * Shows the doctors of one admission in a grid, lets the user change each one's payment, discount
 * and withholding tax, and stores the result. LoadList fills the grid, Apply spreads the two rates
 * over it, and GetTotalDeduction recomputes the cells and writes three totals to labels. Those
 * labels are shared state: HandBack reads the batch window's figures from them, so a recompute has
 * to come before it. Save validates, recomputes, writes in one transaction and then hands back,
 * while Cancel and the close box reload first so that unsaved edits are not handed back.
 */
#include "allocation/frmBatchInvoiceProf.h"

#include "allocation/BatchRules.h"
#include "allocation/BatchStatements.h"
#include "allocation/GridCells.h"
#include "allocation/frmBatchAllocation.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace pcol = allocation::prof;

} // namespace

void frmBatchInvoiceProf::BuildControls()
{
    SetCaption(QStringLiteral("Professional Fee"));
    auto* layout = new QVBoxLayout(this);
    auto* patient = new QGridLayout;
    patient->addWidget(new QLabel(QStringLiteral("Admission #:"), this), 0, 0);
    lblIDNum = new QLabel(this);
    lblIDNum->setObjectName(QStringLiteral("lblIDNum"));
    patient->addWidget(lblIDNum, 0, 1);
    patient->addWidget(new QLabel(QStringLiteral("Patient Name:"), this), 1, 0);
    lblPxName = new QLabel(this);
    lblPxName->setObjectName(QStringLiteral("lblPxName"));
    patient->addWidget(lblPxName, 1, 1);
    patient->setColumnStretch(1, 1);
    layout->addLayout(patient);

    auto* parameters = new QGroupBox(QStringLiteral("Discount and WTax Parameters"), this);
    auto* row = new QHBoxLayout(parameters);
    row->addWidget(new QLabel(QStringLiteral("Discount:"), parameters));
    txtDiscount = new QLineEdit(QStringLiteral("0"), parameters);
    txtDiscount->setObjectName(QStringLiteral("txtDiscount"));
    row->addWidget(txtDiscount);
    row->addWidget(new QLabel(QStringLiteral("%"), parameters));
    row->addWidget(new QLabel(QStringLiteral("WTax:"), parameters));
    txtWtax = new QLineEdit(QStringLiteral("0"), parameters);
    txtWtax->setObjectName(QStringLiteral("txtWtax"));
    row->addWidget(txtWtax);
    row->addWidget(new QLabel(QStringLiteral("%"), parameters));
    // Two rates, read for their leading number into the lines' percent cells: no column takes them as typed.
    ui::NoColumn(txtDiscount);
    ui::NoColumn(txtWtax);
    chkNetAmount = new QCheckBox(QStringLiteral("Net Of Discount"), parameters);
    row->addWidget(chkNetAmount);
    cmdApply = new QPushButton(QStringLiteral("Apply"), parameters);
    cmdApply->setAutoDefault(false);
    row->addWidget(cmdApply);
    layout->addWidget(parameters);

    grdProf = new ctlGrid(this);
    grdProf->setObjectName(QStringLiteral("grdProf"));
    grdProf->setMinimumHeight(200);
    layout->addWidget(grdProf, 1);

    auto* totals = new QHBoxLayout;
    auto total = [&](const QString& caption, const QString& name) {
        totals->addWidget(new QLabel(caption, this));
        auto* label = new QLabel(QStringLiteral("0.00"), this);
        label->setObjectName(name);
        label->setMinimumWidth(100);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(label);
        return label;
    };
    lblTotalDeduction = total(QStringLiteral("Payment:"), QStringLiteral("lblTotalDeduction"));
    lblDiscount = total(QStringLiteral("Discount:"), QStringLiteral("lblDiscount"));
    lblWTax = total(QStringLiteral("WTax:"), QStringLiteral("lblWTax"));
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton* button : {cmdSave.data(), cmdCancel.data()}) {
        button->setAutoDefault(false);
        button->setFlat(true);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    ui::Connect(cmdApply, &QPushButton::clicked, this, [this] { Apply(); });
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    grdProf->KeepStoredAmounts({pcol::Payment, pcol::Discount, pcol::WTax});
    ui::Connect(grdProf, &ctlGrid::EnterCell, this, [this] { RecomputeOnCell(); });
    // Recomputes when focus passes from the grid, or from an editor inside it, to another control
    // of this window, so the amount typed last is counted. Moves within the grid or to another
    // window are left out, as is a null from or to, which Qt sends when no widget had or gets the
    // focus.
    ui::Connect(qApp, &QApplication::focusChanged, grdProf, [this](QWidget* from, QWidget* to) {
        if (grdProf && from && to && (from == grdProf || grdProf->isAncestorOf(from)) && to != grdProf &&
            !grdProf->isAncestorOf(to) && isAncestorOf(to))
            RecomputeOnCell();
    });
    resize(900, 420);
}

// InitGrid has to run before LoadList, which writes into the rows and columns it sets up. closing_
// is reset because Save and Cancel leave it true, and a window loaded again would then skip the
// hand-back on its close box.
void frmBatchInvoiceProf::Form_Load()
{
    closing_ = false;
    lblIDNum->setText(IDNUM);
    InitGrid();
    LoadList();
}

void frmBatchInvoiceProf::InitGrid()
{
    ctlGrid& grid = *grdProf;
    grid.SetCols(10);
    grid.SetRows(2);
    struct Column {
        const char* header;
        int width;
        int filter;
    };
    // The position in this table is the grid column, so its order has to agree with the
    // allocation::prof indices used elsewhere. Column 0 gets width 0 and no header text.
    static const Column columns[] = {
        {"", 0, ctlGridRules::FilterNone},
        {"Doctor ID", 700, ctlGridRules::FilterNone},
        {"Doctor Name", 2500, ctlGridRules::FilterNone},
        {"Balance", 1200, ctlGridRules::FilterSignedNumber},
        {"D%", 600, ctlGridRules::FilterUnsignedNumber},
        {"W%", 600, ctlGridRules::FilterUnsignedNumber},
        {"Payment", 1200, ctlGridRules::FilterUnsignedNumber},
        {"Discount", 1200, ctlGridRules::FilterUnsignedNumber},
        {"WTax", 1200, ctlGridRules::FilterUnsignedNumber},
        {"Balance", 1200, ctlGridRules::FilterSignedNumber},
    };
    for (int c = 0; c < 10; ++c) {
        if (c > 0)
            grid.SetText(0, c, QString::fromLatin1(columns[c].header));
        grid.SetColWidth(c, columns[c].width);
        grid.SetColumnFilter(c, columns[c].filter);
        grid.SetColumnLock(c, c <= 3);
    }
    const bool jelto = ModTOLV::ClientCode == QLatin1String("JELTO");
    grid.SetColumnLock(pcol::WTax, false);
    // The Remaining column can be edited only where the client code is JELTO.
    grid.SetColumnLock(pcol::Remaining, !jelto);
}

// Fills the grid from the stored rows, on opening and again when the user backs out. Row 0 is the
// header, so row is raised before the first write and the first doctor lands in row 1.
void frmBatchInvoiceProf::LoadList()
{
    // Only the exact text INVOICE passes true; any other BatchType, COMPANY included, passes
    // false.
    db::Recordset rs = session::OpenClient(allocation::LoadBatchDoctorStatement(BatchType == QLatin1String("INVOICE"),
                                                                                session::User().employeecode(), IDNUM));
    allocation::GridCells cells(*grdProf);
    loaded_.clear();
    int row = 0;
    while (!rs.Eof()) {
        ++row;
        // With the two rows from InitGrid, the first doctor fits; the second finds row 2 >= 2 and
        // grows the grid to 3 rows.
        if (row >= grdProf->Rows())
            grdProf->SetRows(static_cast<int>(grdProf->Rows() + 1));
        cells.SetText(row, pcol::DoctorId, lang::ToText(rs["Itemid"]));
        cells.SetText(row, pcol::DoctorName, lang::ToText(rs["DoctorName"]));
        cells.SetText(row, pcol::Balance, lang::GroupedAmount(rs["MedFee"]));
        // Keeps the balance as read, apart from the grid cell, for DoctorsSaved to receive once
        // Save succeeds.
        loaded_.append({IDNUM, lang::ToText(rs["Itemid"]), lang::ToText(rs["DoctorName"]),
                        lang::CurrencyOrZero(lang::ToText(rs["MedFee"]))});
        cells.SetText(row, pcol::DiscountPercent, lang::GroupedAmount(rs["DiscPer"]));
        cells.SetText(row, pcol::WTaxPercent, lang::GroupedAmount(rs["WTPer"]));
        cells.SetText(row, pcol::Payment, lang::GroupedAmount(rs["FP"]));
        cells.SetText(row, pcol::Discount, lang::GroupedAmount(rs["FD"]));
        cells.SetText(row, pcol::WTax, lang::GroupedAmount(rs["ProfTax"]));
        // The parameters show the last doctor's stored values.
        txtDiscount->setText(lang::ToText(rs["DiscPer"]));
        txtWtax->setText(lang::ToText(rs["WTPer"]));
        // A null flag counts as unchecked and is tested first, so that CBool is not given a null.
        chkNetAmount->setChecked(!rs["NetAmount"].isNull() && lang::CBool(rs["NetAmount"]));
        rs.MoveNext();
    }
    rs.Close();
    GetTotalDeduction();
}

// Recomputes over the whole grid, not just the current row: RecomputeProf gets the cells and the
// net flag and returns the three sums. With only a header row the labels keep their former text.
void frmBatchInvoiceProf::GetTotalDeduction()
{
    if (grdProf->Rows() <= 1)
        return;
    allocation::GridCells cells(*grdProf);
    const allocation::ProfTotals t = allocation::RecomputeProf(cells, chkNetAmount->isChecked());
    lblTotalDeduction->setText(lang::GroupedAmount(t.payment));
    lblDiscount->setText(lang::GroupedAmount(t.discount));
    lblWTax->setText(lang::GroupedAmount(t.wtax));
}

// Limits the recompute on cell moves to a doctor's row and to columns right of the first Balance:
// column 3 does nothing, column 4, D%, triggers it.
void frmBatchInvoiceProf::RecomputeOnCell()
{
    const int row = grdProf->Row();
    if (row >= 1 && !grdProf->GetText(row, pcol::DoctorId).isEmpty() && grdProf->Col() > 3)
        GetTotalDeduction();
}

void frmBatchInvoiceProf::Apply()
{
    allocation::GridCells cells(*grdProf);
    allocation::ApplyProfDeductions(cells, {txtDiscount->text(), txtWtax->text(), chkNetAmount->isChecked()});
    GetTotalDeduction();
}

bool frmBatchInvoiceProf::ValidateDeductions()
{
    allocation::GridCells cells(*grdProf);
    const QStringList refusals = allocation::CheckProfDeductions(cells);
    for (const QString& refusal : refusals)
        ui::MsgBox(refusal, ui::vbCritical, QStringLiteral("MESSAGE"));
    return refusals.isEmpty();
}

frmBatchAllocation& frmBatchInvoiceProf::Batch() const
{
    return BatchWindow ? *BatchWindow : frmBatchAllocation::Default();
}

// Parses the totals back from the label texts, so the batch window gets the figures as shown.
// Callers have to run GetTotalDeduction first, directly or through LoadList.
void frmBatchInvoiceProf::HandBack()
{
    frmBatchAllocation& batch = Batch();
    batch.FP = lang::CurrencyOrZero(lblTotalDeduction->text());
    batch.FD = lang::CurrencyOrZero(lblDiscount->text());
    batch.ProfTax = lang::CurrencyOrZero(lblWTax->text());
}

void frmBatchInvoiceProf::Save()
{
    // An entry still open in the editor is stored as the cell shows it once taken, or stops the save.
    if (!grdProf->CommitEntry() || !ValidateDeductions())
        return;
    // Committing the open entry may have changed a cell, so the totals are brought up to date
    // before anything is stored.
    GetTotalDeduction();
    const QString user = session::User().employeecode();
    const QString stay = lblIDNum->text();
    allocation::GridCells cells(*grdProf);
    const bool net = chkNetAmount->isChecked();
    // The preparation and every doctor's update land together; on a refusal nothing is stored, nothing
    // is handed back and the window stays open for another try.
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        // Runs before the updates, which write to the rows this statement prepares for the same
        // user and stay.
        connection.Execute(allocation::PrepareDoctorRowsStatement(user, stay));
        for (int row = 1; row < cells.Rows(); ++row) {
            // Blank rows, such as the one InitGrid leaves when no doctor was loaded, are skipped.
            if (cells.Text(row, pcol::DoctorId).isEmpty())
                continue;
            allocation::DoctorDeduction d;
            d.doctor = cells.Text(row, pcol::DoctorId);
            d.payment = cells.Amount(row, pcol::Payment);
            d.discount = cells.Amount(row, pcol::Discount);
            d.wtax = cells.Amount(row, pcol::WTax);
            d.discountPercent = cells.Amount(row, pcol::DiscountPercent);
            d.wtaxPercent = cells.Amount(row, pcol::WTaxPercent);
            d.netOfDiscount = net;
            connection.Execute(allocation::UpdateProfDeductionStatement(user, stay, d));
        }
    });
    if (!saved)
        return;
    Batch().DoctorsSaved(IDNUM, loaded_);
    HandBack();
    // Set before Unload so that Form_QueryUnload returns at once and does not reload and hand back
    // a second time.
    closing_ = true;
    Unload();
}

// Puts the rates to 0 first, since LoadList sets them only when it finds a doctor; the reload then
// recomputes the labels that HandBack reads.
void frmBatchInvoiceProf::Cancel()
{
    txtDiscount->setText(QStringLiteral("0"));
    txtWtax->setText(QStringLiteral("0"));
    LoadList();
    HandBack();
    closing_ = true;
    Unload();
}

// Acts only on the close box of a window that neither Save nor Cancel is closing. cancel is left
// untouched, so this handler does not stop the window from closing.
void frmBatchInvoiceProf::Form_QueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The close box is Cancel: the batch row receives the stored totals, never an earlier patient's.
    if (closing_ || mode != ui::vbFormControlMenu)
        return;
    ui::Guard([this] {
        txtDiscount->setText(QStringLiteral("0"));
        txtWtax->setText(QStringLiteral("0"));
        LoadList();
        HandBack();
    });
}
