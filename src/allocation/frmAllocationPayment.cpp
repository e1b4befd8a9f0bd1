/*
 * Lets a clerk divide a receipt's remittance between the hospital bill and the doctors' fees of a
 * stay, or adjust such a division. BuildControls makes the boxes and ties their events to
 * handlers; Form_Load then fills them from the fields set beforehand and from the ledger. The
 * hospital bill side keeps its net in step with amount, discount and tax through netStale_, while
 * the fee side is a grid edited through one floating text box that writes its keys into the
 * current cell. Save brings open edits up to date, runs the allocation checks, builds the lines
 * and posts them in one transaction.
 */
#include "allocation/frmAllocationPayment.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "ledger/ReceivableRefresh.h"
#include "lookup/LookupSupport.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineAccount.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using lang::Currency;

namespace {

// Columns of the fee grid. Column 0 is the grid's fixed column and 7 has no name here; 0, 6, 7 and
// 8 are given zero width, so gross and divisor are working values the clerk does not see.
enum Column {
    ColCode = 1,
    ColDescription = 2,
    ColTax = 3,
    ColDiscount = 4,
    ColAmount = 5,
    ColGross = 6,
    ColDivisor = 8,
};

// Indexes into txtAmount. They do not follow the order on screen, which is amount, discount, tax,
// net (3, 1, 2, 0), and the net is index 0, so a test for "some box" has to accept zero.
const int kAmount = 3, kDiscount = 1, kTax = 2, kNet = 0;

// Decides in Form_Load whether the two date pickers replace the mode of payment, and in Save
// whether a posting date statement joins the transaction.
bool IsKRV()
{
    return ModTOLV::ClientCode == QLatin1String("KRV");
}

// The date of a receipt's first row, or today's when it has none.
QDate DateOrToday(const QString& sql)
{
    db::Recordset rs = session::Connection().OpenRecordset(sql, db::CursorType::Static, db::LockType::ReadOnly,
                                                           db::CursorLocation::Client);
    QDate date = lang::Date();
    if (!rs.Eof()) {
        const QVariant value = rs.Fields(QStringLiteral("TransDate"));
        // A row with a null date counts like no row at all: today's date stays.
        if (!value.isNull())
            date = lang::CDate(value).date();
    }
    rs.Close();
    return date;
}

} // namespace

// Has to run before Form_Load, which writes into the widgets made here. Layout comes first, then
// the tab order, then the checks and handlers, since those need the widgets to exist.
void frmAllocationPayment::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    // Hands the widget back in its own type, so that making, naming and assigning it fit in one
    // expression.
    auto named = [](auto* widget, const QString& name) {
        widget->setObjectName(name);
        return widget;
    };
    lblSTitle = named(new QLabel(this), QStringLiteral("lblSTitle"));
    lblTitle = named(new QLabel(this), QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    lblTitle->setFont(titleFont);
    layout->addWidget(lblSTitle);
    layout->addWidget(lblTitle);
    lblSTitle->hide(); // the title's shadow: one label shows the text

    // Adds a label at the given column and its box one column to the right. Boxes are read-only
    // unless the last argument says otherwise; here the tax percent, amount, discount and
    // withholding tax are opened for typing.
    auto box = [&](QGridLayout* grid, QWidget* parent, int row, int col, const QString& label, const QString& name,
                   bool editable = false) {
        grid->addWidget(new QLabel(label, parent), row, col);
        auto* edit = named(new QLineEdit(parent), name);
        edit->setReadOnly(!editable);
        grid->addWidget(edit, row, col + 1);
        return edit;
    };

    auto* top = new QHBoxLayout;
    auto* admission = new QGroupBox(QStringLiteral(" Admission Information "), this);
    auto* a = new QGridLayout(admission);
    txtPatientName = box(a, admission, 0, 0, QStringLiteral("Patient's Name"), QStringLiteral("txtPatientName"));
    txtHospNum = box(a, admission, 1, 0, QStringLiteral("Hosp. #"), QStringLiteral("txtHospNum"));
    txtIDNum = box(a, admission, 2, 0, QStringLiteral("Admission #"), QStringLiteral("txtIDNum"));
    txtAdmDate = box(a, admission, 3, 0, QStringLiteral("Adm. Date"), QStringLiteral("txtAdmDate"));
    txtAccount.Clear();
    txtAccount.Add(0, box(a, admission, 4, 0, QStringLiteral("Account #"), QStringLiteral("txtAccount0")));
    txtPaymentCode = box(a, admission, 5, 0, QStringLiteral("Payment Code"), QStringLiteral("txtPaymentCode"));
    txtHospBill = box(a, admission, 6, 0, QStringLiteral("Hosp. Bill"), QStringLiteral("txtHospBill"));
    txtProfFee = box(a, admission, 7, 0, QStringLiteral("Prof. Fee"), QStringLiteral("txtProfFee"));
    txtRemittance = box(a, admission, 8, 0, QStringLiteral("Remittance"), QStringLiteral("txtRemittance"));
    for (QLineEdit* money : {txtHospBill.data(), txtProfFee.data(), txtRemittance.data()})
        money->setAlignment(Qt::AlignRight);
    top->addWidget(admission);

    auto* receipt = new QGroupBox(QStringLiteral(" Official Receipt Information "), this);
    auto* r = new QGridLayout(receipt);
    txtDocNum = box(r, receipt, 0, 0, QStringLiteral("Document #"), QStringLiteral("txtDocNum"));
    txtCheckNum = box(r, receipt, 1, 0, QStringLiteral("Check #"), QStringLiteral("txtCheckNum"));
    lblModeOfPayment = new QLabel(QStringLiteral("Mode of Payment"), receipt);
    r->addWidget(lblModeOfPayment, 2, 0);
    txtModeOfPayment = named(new QLineEdit(receipt), QStringLiteral("txtModeOfPayment"));
    txtModeOfPayment->setReadOnly(true);
    r->addWidget(txtModeOfPayment, 2, 1);
    lblORDate = new QLabel(QStringLiteral("OR Date"), receipt);
    r->addWidget(lblORDate, 3, 0);
    dtpORDate = named(new ui::DatePicker(receipt), QStringLiteral("dtpORDate"));
    dtpORDate->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    r->addWidget(dtpORDate, 3, 1);
    txtPaymentFor =
        box(r, receipt, 4, 0, QStringLiteral("Withholding Tax Percent"), QStringLiteral("txtPaymentFor"), true);
    chkVAT = named(new QCheckBox(QStringLiteral("With 12% VAT"), receipt), QStringLiteral("chkVAT"));
    r->addWidget(chkVAT, 5, 1);
    r->addWidget(new QLabel(QStringLiteral("Remarks"), receipt), 6, 0);
    auto* remark = new QHBoxLayout;
    txtRemarks.Clear();
    txtRemarks.Add(0, named(new QLineEdit(receipt), QStringLiteral("txtRemarks0")));
    txtRemarks[0]->setMaximumWidth(80);
    cmdRemark = named(new QPushButton(QStringLiteral("..."), receipt), QStringLiteral("cmdRemark"));
    cmdRemark->setMaximumWidth(30);
    // In a dialog Qt lets Enter press an auto-default button. Enter here moves through boxes and
    // cells, so the buttons opt out.
    cmdRemark->setAutoDefault(false);
    txtRemarks.Add(1, named(new QLineEdit(receipt), QStringLiteral("txtRemarks1")));
    txtRemarks[1]->setReadOnly(true);
    txtRemarks[1]->setFocusPolicy(Qt::NoFocus);
    remark->addWidget(txtRemarks[0]);
    remark->addWidget(cmdRemark);
    remark->addWidget(txtRemarks[1]);
    r->addLayout(remark, 6, 1);

    auto* bill = new QGroupBox(QStringLiteral("Hospital Bill"), receipt);
    auto* b = new QGridLayout(bill);
    txtAmount.Clear();
    txtAmount.Add(kAmount, box(b, bill, 0, 0, QStringLiteral("Amount"), QStringLiteral("txtAmount3"), true));
    txtAmount.Add(kDiscount, box(b, bill, 1, 0, QStringLiteral("Discount"), QStringLiteral("txtAmount1"), true));
    txtAmount.Add(kTax, box(b, bill, 2, 0, QStringLiteral("Withholding Tax"), QStringLiteral("txtAmount2"), true));
    txtAmount.Add(kNet, box(b, bill, 3, 0, QStringLiteral("Net Amount"), QStringLiteral("txtAmount0")));
    for (int i = 0; i < 4; ++i)
        txtAmount[i]->setAlignment(Qt::AlignRight);
    // Stays closed until GetORInfo, at the end of Form_Load, opens or closes it by what the
    // receipt has already had deducted.
    txtAmount[kTax]->setEnabled(false);
    r->addWidget(bill, 7, 0, 1, 2);
    top->addWidget(receipt);
    layout->addLayout(top);

    auto* fees = new QGroupBox(QStringLiteral(" Professional Fee "), this);
    auto* f = new QVBoxLayout(fees);
    grdRevenueEntry = named(new ui::FlexGrid(fees), QStringLiteral("grdRevenueEntry"));
    grdRevenueEntry->setMinimumHeight(220);
    f->addWidget(grdRevenueEntry);
    // The editor floats over the grid's current cell, so it is a child of the grid's frame.
    txtRevenueEntry = named(new QLineEdit(fees), QStringLiteral("txtRevenueEntry"));
    txtRevenueEntry->hide();
    auto* feeBar = new QHBoxLayout;
    cmdExclude = named(new QPushButton(QStringLiteral("&Exclude Row"), fees), QStringLiteral("cmdExclude"));
    cmdExclude->setAutoDefault(false);
    feeBar->addWidget(cmdExclude);
    auto* disbursement = new QGroupBox(QStringLiteral("Disbursement Type:"), fees);
    auto* d = new QHBoxLayout(disbursement);
    optOB = named(new QRadioButton(QStringLiteral("OB Package"), disbursement), QStringLiteral("optOB"));
    optAR = named(new QRadioButton(QStringLiteral("AR Professional Fee"), disbursement), QStringLiteral("optAR"));
    // The default reaches Save as arProfessionalFee; with the other option chosen, the KRV posting
    // date statement is given an empty date.
    optAR->setChecked(true);
    d->addWidget(optOB);
    d->addWidget(optAR);
    feeBar->addWidget(disbursement);
    lblPostingDate = new QLabel(QStringLiteral("Posting Date:"), fees);
    feeBar->addWidget(lblPostingDate);
    dtpPostingDate = named(new ui::DatePicker(fees), QStringLiteral("dtpPostingDate"));
    dtpPostingDate->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    feeBar->addWidget(dtpPostingDate);
    feeBar->addStretch();
    f->addLayout(feeBar);
    layout->addWidget(fees);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOptions.Clear();
    cmdOptions.Add(0, named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdOptions0")));
    cmdOptions.Add(1, named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdOptions1")));
    for (int i = 0; i < 2; ++i) {
        cmdOptions[i]->setAutoDefault(false);
        buttons->addWidget(cmdOptions[i]);
    }
    layout->addLayout(buttons);

    // The first fields in the order the user fills them.
    QWidget::setTabOrder(txtRemarks[0], txtAmount[kAmount]);
    QWidget::setTabOrder(txtAmount[kAmount], txtPaymentFor);
    QWidget::setTabOrder(txtPaymentFor, txtAmount[kDiscount]);
    QWidget::setTabOrder(txtAmount[kDiscount], txtAmount[kTax]);
    QWidget::setTabOrder(txtAmount[kTax], txtAmount[kNet]);
    QWidget::setTabOrder(txtAmount[kNet], grdRevenueEntry);

    // The amount, discount and tax the clerk types become the receipt's lines; the remark is a code found in the
    // remarks' list and the tax percent is read as a number, so neither reaches a column as typed.
    for (int i : {kAmount, kDiscount, kTax})
        ui::FitToColumn(txtAmount[i], QStringLiteral("Billing..tbBillDailyBill.Amount"), 0);
    ui::NoColumn(txtRemarks[0]);
    ui::NoColumn(txtPaymentFor);

    SetKeyPreview(lookup::UpperNoApostrophe);
    // Lets the clerk cancel while a box still holds something its leave check would refuse, such
    // as an unknown remark code.
    ui::SetSkipsLeaveCheck(cmdOptions[1]);
    ui::SetLeaveCheck(txtRemarks[0], [this] { return RemarkCheck(); });
    // A filter that returns 0 uses the key up; any other value lets the key go on to the box.
    ui::SetKeyFilter(txtRemarks[0], [this](int key) {
        if (key == 13) {
            focusNextChild();
            return 0;
        }
        return key;
    });
    // The button has no lookup of its own. It goes through the remark box, whose leave check does
    // the search.
    ui::Connect(cmdRemark, &QPushButton::clicked, this, [this] { ui::TabThrough(txtRemarks[0]); });
    // Leaving a box first rewrites its text as the stored cents, and for the amount then applies
    // it. The order matters: the net must be worked out from the rewritten text, not from what was
    // typed.
    for (int i = 0; i < 4; ++i) {
        ui::SetLeaveCheck(txtAmount[i],
                          [this, i] { return ShowStoredAmount(i) && (i != kAmount || ApplyTypedAmount()); });
        ui::SetKeyFilter(txtAmount[i], [this, i](int key) {
            // Covers a key that leaves the text unchanged, such as Enter after the amount was
            // altered; a changed text is covered by the textChanged handlers below.
            if (i == kDiscount || i == kTax)
                ApplyNetRule();
            if (key != 13)
                return key;
            // Enter applies the amount as leaving the box does: to the cent it stores, before the net takes it.
            ui::Guard([this, i] {
                if (ShowStoredAmount(i))
                    AmountKey(i);
            });
            return 0;
        });
    }
    for (int i : {kDiscount, kTax})
        ui::Connect(txtAmount[i], &QLineEdit::textChanged, this, [this] { ApplyNetRule(); });
    // Fires for changes made by code as well as by the clerk. Code that sets the amount and has
    // already dealt with the net must therefore reset the flag afterwards, as ApplyTypedAmount
    // does when it clears both boxes.
    ui::Connect(txtAmount[kAmount], &QLineEdit::textChanged, this, [this] { netStale_ = true; });
    // The percent takes effect on Enter or when the VAT box is toggled, not while it is being
    // typed, because ApplyPercent rewrites the tax in the fee rows and on the hospital bill.
    ui::SetKeyFilter(txtPaymentFor, [this](int key) {
        if (key == 13) {
            ui::Guard([this] { ApplyPercent(); });
            return 0;
        }
        return key;
    });
    ui::Connect(chkVAT, &QCheckBox::toggled, this, [this] { ApplyPercent(); });

    ui::Connect(grdRevenueEntry, &ui::FlexGrid::EnterCell, this, [this] { EnterCell(); });
    ui::Connect(grdRevenueEntry, &ui::FlexGrid::LeaveCell, this, [this] { LeaveCell(); });
    ui::Connect(grdRevenueEntry, &ui::FlexGrid::Click, this, [this] { EnterCell(); });
    // A clerk who lands on an empty cell is taken to the code column of the same row, so a fee
    // line begins with its code. A filled cell can be entered directly.
    ui::Connect(grdRevenueEntry, &ui::FlexGrid::RowColChange, this, [this] {
        // Only the user's own moves: the window's moves go to the cell it means to fill.
        if (grdRevenueEntry->UserMove() && grdRevenueEntry->Text().isEmpty() && grdRevenueEntry->Col() != ColCode) {
            // Marks the move below as the window's own, so the handler does not take it for
            // another move by the user.
            ui::FlexGrid::WindowMove move(*grdRevenueEntry);
            grdRevenueEntry->SetCol(ColCode);
        }
    });
    // Focus events arrive at the grid and mouse events at its viewport, so eventFilter needs both,
    // besides the editor for its keys.
    grdRevenueEntry->installEventFilter(this);
    grdRevenueEntry->viewport()->installEventFilter(this);
    txtRevenueEntry->installEventFilter(this);
    // A click elsewhere (another cell, Save, a box) leaves the editor only with an amount the cell may keep.
    ui::SetLeaveCheck(txtRevenueEntry, [this] { return FeeCellAmountCheck(); });
    // Copies the typing into the current cell as it happens. The visibility test keeps text set
    // while the editor is hidden from being written into whichever cell is current.
    ui::Connect(txtRevenueEntry, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (txtRevenueEntry->isVisible())
            grdRevenueEntry->SetText(text);
    });
    ui::Connect(cmdExclude, &QPushButton::clicked, this, [this] { cmdExclude_Click(); });
    ui::Connect(cmdOptions[0], &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(cmdOptions[1], &QPushButton::clicked, this, [this] { Unload(); });
    // Wide enough that the stay's boxes show a whole patient name and the fee grid all its columns.
    resize(1000, 760);
}

// The boxes are filled before anything is loaded, because the later steps read the account and the
// document number from them. The grid must also be sized by SetUpFeeGrid before LoadFeeLines
// writes into it.
void frmAllocationPayment::Form_Load()
{
    const bool krv = IsKRV();
    lblModeOfPayment->setVisible(!krv);
    txtModeOfPayment->setVisible(!krv);
    // Hidden pickers still get their dates from GetORDate and GetPostingDate below, and Save reads
    // the posting date whether or not it is shown.
    lblORDate->setVisible(krv);
    dtpORDate->setVisible(krv);
    lblPostingDate->setVisible(krv);
    dtpPostingDate->setVisible(krv);
    if (krv)
        dtpPostingDate->SetValue(lang::Date());

    txtIDNum->setText(AdmissionNumber);
    txtHospNum->setText(HospNum);
    txtAccount[0]->setText(AccountNum);
    txtPatientName->setText(PxName);
    txtAdmDate->setText(AdmDate);
    txtRemittance->setText(Remittance);
    txtCheckNum->setText(CheckNum);
    txtDocNum->setText(DocNum);
    txtPaymentCode->setText(QStringLiteral("RECEIVABLE"));

    // Needs the account box filled, since it picks the balance of that account out of those of the
    // stay.
    LoadBalances();
    const QString title = FormType == QLatin1String("A") ? QStringLiteral("Adjustment/Correction")
                                                         : QStringLiteral("Allocation of Payment");
    lblTitle->setText(title);
    lblSTitle->setText(title);
    SetCaption(title);

    SetUpFeeGrid();
    LoadFeeLines();
    GetORDate();
    GetPostingDate();
    GetORInfo();
}

void frmAllocationPayment::LoadBalances()
{
    // What the receipt's account owes of the stay, on each side of its bill, by its own receivable lines: a stay
    // never partitioned is owed whole by the account that holds its bill, which has no partition row to read.
    const receivable::AccountBalance owed = receivable::BalanceOf(
        receivable::AccountBalancesOf(session::Connection(), AdmissionNumber), txtAccount[0]->text());
    hospBill_ = owed.hospitalBill;
    profFee_ = owed.doctorsFees;
    txtHospBill->setText(lang::CStr(hospBill_));
    txtProfFee->setText(lang::CStr(profFee_));
    // Both sides together: a bill of 1500 and fees of 500 give 2000. Save hands this to
    // BuildAllocationLines as the starting balance of the lines.
    RunningBalance = profFee_ + hospBill_;
}

// Sixteen rows are the header and fifteen fee lines; LoadFeeLines and AdvanceCell add rows when
// those run out.
void frmAllocationPayment::SetUpFeeGrid()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    ui::FlexGrid::WindowMove move(grid);
    grid.SetCols(9);
    grid.SetRows(16);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    const char* headers[9] = {"", "Code", "Description", "W/ Tax", "Discount", "Amount", "", "", ""};
    const int widths[9] = {0, 1000, 4000, 1000, 1000, 1000, 0, 0, 0};
    for (int c = 0; c < 9; ++c) {
        grid.SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
        grid.SetColWidth(c, widths[c]);
        // Locked columns do not open the editor and are skipped by AdvanceCell. The description is
        // filled by the doctor lookup, and the others are the hidden working columns.
        locked_[c] = c == ColDescription || c == ColGross || c == 7 || c == ColDivisor;
        validated_[c] = c == ColCode;
    }
    grid.SetRow(1);
    grid.SetCol(ColCode);
    // The editor waits over the first cell without taking the focus.
    const QRect cell = grid.CellRect(grid.Row(), grid.Col());
    // The grid and the editor share a parent, so the cell's rectangle is mapped from the grid's
    // coordinates to the parent's.
    txtRevenueEntry->setGeometry(QRect(grid.mapTo(txtRevenueEntry->parentWidget(), cell.topLeft()), cell.size()));
}

// Reads the fees of this stay under the receipt's account, one grid row for each record, starting
// below the header.
void frmAllocationPayment::LoadFeeLines()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    ui::FlexGrid::WindowMove move(grid);
    db::Recordset rs = session::Connection().OpenRecordset(
        allocation::LoadProfFeesSql(AdmissionNumber, txtAccount[0]->text().trimmed()), db::CursorType::Static,
        db::LockType::ReadOnly, db::CursorLocation::Client);
    int row = 1;
    while (!rs.Eof()) {
        const QString amount = lang::Format(rs.Fields(QStringLiteral("Amount")), QStringLiteral("#######0.00"));
        grid.SetTextMatrix(row, ColCode, lang::ToText(rs.Fields(QStringLiteral("Itemid"))));
        grid.SetTextMatrix(row, ColDescription, lang::ToText(rs.Fields(QStringLiteral("Reference"))));
        grid.SetTextMatrix(row, ColAmount, amount);
        // The same figure goes into the hidden gross. ApplyPercent works from the gross, so trying
        // a second percent starts from the loaded fee and not from the amount the first percent
        // wrote.
        grid.SetTextMatrix(row, ColGross, amount);
        // Keeps a row free after the last one written: with 16 rows, filling row 15 makes it 17,
        // so row 16 exists for the next record or for a line typed by the clerk.
        if (row == grid.Rows() - 1)
            grid.SetRows(grid.Rows() + 1);
        ++row;
        rs.MoveNext();
    }
    rs.Close();
    grid.SetCol(ColCode);
}

// A receipt without a date shows today's.
void frmAllocationPayment::GetORDate()
{
    dtpORDate->SetValue(DateOrToday(allocation::ORDateSql(txtDocNum->text().trimmed())));
}

void frmAllocationPayment::GetPostingDate()
{
    dtpPostingDate->SetValue(DateOrToday(allocation::PostingDateSql(txtDocNum->text().trimmed())));
}

// If the query finds a row, the receipt counts as already deducted for this account, and discount,
// tax and percent are closed. It runs on loading and again when the clerk answers that there is
// withholding tax.
void frmAllocationPayment::GetORInfo()
{
    db::Recordset rs = session::Connection().OpenRecordset(
        allocation::ORInfoSql(txtDocNum->text().trimmed(), txtAccount[0]->text().trimmed()), db::CursorType::Static,
        db::LockType::ReadOnly, db::CursorLocation::Client);
    const bool deducted = !rs.Eof();
    rs.Close();
    txtAmount[kDiscount]->setEnabled(!deducted);
    txtAmount[kTax]->setEnabled(!deducted);
    txtPaymentFor->setEnabled(!deducted);
}

// Looks at the hidden columns too, so a row that holds nothing but a divisor is not blank.
bool frmAllocationPayment::BlankRow(int row) const
{
    for (int c = 1; c < grdRevenueEntry->Cols(); ++c)
        if (!grdRevenueEntry->TextMatrix(row, c).trimmed().isEmpty())
            return false;
    return true;
}

// The result is that of the search, so an unknown code keeps the clerk in the remark box. A known
// one is replaced by the code as the search returns it, with its text beside it.
bool frmAllocationPayment::RemarkCheck()
{
    components::clsSearch& search = session::Billing().clsSearch();
    const bool found = search.SearchRemarks(txtRemarks[0]->text());
    if (found) {
        txtRemarks[0]->setText(search.RemarkCode);
        txtRemarks[1]->setText(search.Remark);
    }
    // Leaving the remark proposes the hospital-bill balance as the amount, whether or not it was found.
    txtAmount[kAmount]->setText(txtHospBill->text());
    // Setting the amount above marks the net stale when the text changes; the net follows once the
    // amount is applied, on leaving its box or on saving.
    return found;
}

bool frmAllocationPayment::ShowStoredAmount(int index)
{
    // Rewriting the typed amount as the cents it stores changes nothing that was applied.
    const bool stale = netStale_;
    // False means the text is no amount: the clerk is told, and the caller must not go on to work
    // out a net from it.
    if (!ui::ShowStoredAmount(txtAmount[index])) {
        ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::vbInformation, QStringLiteral("Warning"));
        return false;
    }
    // Rewriting the amount fires textChanged, which raises the flag. Without putting it back, an
    // amount just settled by Enter would be worked out a second time on leaving the box.
    netStale_ = stale;
    return true;
}

// What Enter does beyond showing the stored amount. The zero-bill stop comes first for all four
// boxes; after it, the amount asks about tax and the net works back to the tax, while discount and
// tax need nothing more because the key filter has already redone the net.
bool frmAllocationPayment::AmountKey(int index)
{
    if (allocation::ZeroBillStops(FormType, ModTOLV::IsAllowZeroHBAllocate, txtHospBill->text())) {
        ui::MsgBox(allocation::ZeroBillMessage(txtAccount[0]->text()), ui::vbInformation,
                   QStringLiteral("Information"));
        txtAmount[kAmount]->clear();
        return false;
    }
    if (index == kAmount) {
        // Yes opens or closes the tax boxes by the receipt's state and moves on, which leaves the
        // net to the amount's leave check. No settles it here and lowers the flag, so leaving the
        // box does not redo it.
        if (ui::MsgBox(QStringLiteral("With WithHolding Tax?"), ui::vbYesNo, QStringLiteral("MESSAGE")) == ui::vbYes) {
            GetORInfo();
            focusNextChild();
        } else {
            txtAmount[kNet]->setText(txtAmount[kAmount]->text());
            // Emptying a tax box that held something fires textChanged, so ApplyNetRule then has
            // the last word on the net.
            txtAmount[kTax]->clear();
            netStale_ = false;
        }
    } else if (index == kNet) {
        // Works backwards, from the net and the percent to the tax. A changed tax in turn fires
        // ApplyNetRule, which rewrites the net from the three other boxes.
        txtAmount[kTax]->setText(allocation::TaxFromNet(txtAmount[kNet]->text(), txtPaymentFor->text()));
        focusNextChild();
    }
    return true;
}

// The one place that joins amount, discount and tax into a net. It lowers the flag because the net
// now matches the amount on screen.
void frmAllocationPayment::ApplyNetRule()
{
    txtAmount[kNet]->setText(
        allocation::NetAmount(txtAmount[kAmount]->text(), txtAmount[kDiscount]->text(), txtAmount[kTax]->text()));
    netStale_ = false;
}

// An amount left by Tab or a click, or saved without Enter, is applied as Enter would: the zero-bill
// check, then the net. An emptied amount takes the net with it, so no earlier net is posted in its place.
bool frmAllocationPayment::ApplyTypedAmount()
{
    // Nothing was changed since the net was last worked out, so passing through the box again
    // neither repeats the stop's message nor touches the net.
    if (!netStale_)
        return true;
    if (txtAmount[kAmount]->text().trimmed().isEmpty()) {
        txtAmount[kNet]->clear();
        netStale_ = false;
        return true;
    }
    if (allocation::ZeroBillStops(FormType, ModTOLV::IsAllowZeroHBAllocate, txtHospBill->text())) {
        ui::MsgBox(allocation::ZeroBillMessage(txtAccount[0]->text()), ui::vbInformation,
                   QStringLiteral("Information"));
        txtAmount[kAmount]->clear();
        txtAmount[kNet]->clear();
        // Must come after the amount is cleared, because clearing it raises the flag again.
        netStale_ = false;
        return false;
    }
    ApplyNetRule();
    return true;
}

// Applies one percent and VAT choice to the whole receipt: the fee rows from their gross, the
// hospital bill from its typed amount.
void frmAllocationPayment::ApplyPercent()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    const QString percent = txtPaymentFor->text();
    const QString divisor = allocation::VatDivisorText(chkVAT->isChecked());
    for (int row = 1; row < grid.Rows(); ++row) {
        // The divisor is written into each row, blank ones included, so that FeeRows can pass it
        // on with the row when saving.
        grid.SetTextMatrix(row, ColDivisor, divisor);
        // Without a result the row keeps the tax and amount it has.
        if (const auto tax = allocation::FeeRowWithholding(grid.TextMatrix(row, ColCode),
                                                           grid.TextMatrix(row, ColGross), percent, divisor)) {
            grid.SetTextMatrix(row, ColTax, tax->tax);
            grid.SetTextMatrix(row, ColAmount, tax->amount);
        }
    }
    const allocation::HospitalBillTax bill =
        allocation::HospitalBillWithholding(txtAmount[kAmount]->text(), percent, chkVAT->isChecked());
    txtAmount[kTax]->setText(bill.tax);
    // Has to follow the tax. Setting the tax fires ApplyNetRule, which writes its own net, and the
    // one worked out with the percent is meant to stand.
    txtAmount[kNet]->setText(bill.net);
    netStale_ = false;
}

// ---- Fee grid ----

void frmAllocationPayment::EnterCell()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    if (locked_[grid.Col()])
        return;
    const QRect cell = grid.CellRect(grid.Row(), grid.Col());
    txtRevenueEntry->setGeometry(QRect(grid.mapTo(txtRevenueEntry->parentWidget(), cell.topLeft()), cell.size()));
    // Kept so that FeeCellAmountCheck can put the cell back as it was when the typing is refused,
    // since by then the keys have already overwritten it.
    cellOnEntry_ = grid.Text();
    txtRevenueEntry->setText(cellOnEntry_);
    txtRevenueEntry->show();
    txtRevenueEntry->raise();
    txtRevenueEntry->selectAll();
    txtRevenueEntry->setFocus();
}

// Closes the editor without checking anything; callers that leave an amount cell run
// FeeCellAmountCheck first.
void frmAllocationPayment::LeaveCell()
{
    txtRevenueEntry->hide();
    grdRevenueEntry->setFocus();
}

// Goes to the next column that can be typed in. From the code (1) it skips the locked description
// and opens tax (3). From the amount (5), columns 6 to 8 are locked, the search ends at 9, and it
// opens the code of the next row, adding a row when it stands on the last.
void frmAllocationPayment::AdvanceCell()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    ui::FlexGrid::WindowMove move(grid);
    LeaveCell();
    int col = grid.Col() + 1;
    while (col < grid.Cols() && locked_[col])
        ++col;
    if (col < grid.Cols()) {
        grid.SetCol(col);
    } else {
        if (grid.Row() == grid.Rows() - 1)
            grid.SetRows(grid.Rows() + 1);
        grid.SetRow(grid.Row() + 1);
        grid.SetCol(ColCode);
    }
    EnterCell();
}

// Searches with the typed text and, when a doctor is found, writes the code and a name such as
// "DR. CRUZ, ANA" into the current row. When none is found the row is left alone and the caller
// tells the clerk.
bool frmAllocationPayment::LookUpDoctorCode(const QString& text)
{
    session::CodeSearch().SearchMode = true;
    QString criteria = text;
    if (!session::CodeSearch().SearchListing(criteria, 1))
        return false;
    const components::CodeRecord& doctor = session::CodeSearch().DoctorRecord();
    ui::FlexGrid& grid = *grdRevenueEntry;
    grid.SetTextMatrix(grid.Row(), ColCode, doctor.ResultCode);
    grid.SetTextMatrix(grid.Row(), ColDescription,
                       QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(", ") + doctor.FirstName());
    return true;
}

// Returns true when the key is used up and false when the editor should treat it as typing. Keys
// that leave the cell pass the amount check first, Escape included, so a refused amount keeps the
// editor open.
bool frmAllocationPayment::EditorKey(int key)
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!FeeCellAmountCheck())
            return true;
        break;
    default:
        return false;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int target = grid.Row() + (key == Qt::Key_Up ? -1 : 1);
        // Row 0 is the header and rows are not added here, so at either end the key is used up and
        // the editor stays where it is.
        if (target < 1 || target >= grid.Rows())
            return true;
        ui::FlexGrid::WindowMove move(grid);
        LeaveCell();
        grid.SetRow(target);
        EnterCell();
        return true;
    }
    case Qt::Key_Escape:
        LeaveCell();
        return true;
    default:
        break;
    }
    const int col = grid.Col();
    // An amount left empty is no amount: the cell shows the zero it counts as.
    const bool amountCell = col == ColTax || col == ColDiscount || col == ColAmount;
    if (amountCell && grid.Text().trimmed().isEmpty())
        grid.SetText(lang::PlainAmount(lang::Currency()));
    // Tax, discount and amount are neighbours (3, 4, 5) and none is locked, so one column further
    // is always a cell that can be typed in.
    if (col == ColTax || col == ColDiscount) {
        ui::FlexGrid::WindowMove move(grid);
        LeaveCell();
        grid.SetCol(col + 1);
        EnterCell();
    } else if (col == ColAmount) {
        AdvanceCell();
    } else if (col == ColCode) {
        // Moves on only with a code that was found; otherwise the editor stays open on the text.
        if (LookUpDoctorCode(txtRevenueEntry->text()))
            AdvanceCell();
        else
            ui::MsgBox(QStringLiteral("Invalid Code"), ui::vbOKOnly);
    }
    return true;
}

// Judges the cell under the open editor, so it must run before the grid's row or column moves. A
// closed editor or a column that holds no amount passes.
bool frmAllocationPayment::FeeCellAmountCheck()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    const int col = grid.Col();
    if (!txtRevenueEntry->isVisible() || (col != ColTax && col != ColDiscount && col != ColAmount))
        return true;
    const QString typed = txtRevenueEntry->text();
    const std::optional<QString> stored = ui::StoredAmountText(typed);
    // A fee's tax, discount and payment are taken off what the doctor is owed; an adjustment reverses them by
    // its own sign, so none of them is typed below zero.
    const bool negative = stored && lang::CentsOrVal(*stored) < Currency();
    if (stored && !negative) {
        // Setting the editor's text also updates the cell, through the textChanged handler.
        if (*stored != typed)
            txtRevenueEntry->setText(*stored);
        return true;
    }
    // The editor wrote every key into the cell: the cell takes back what it held, the editor keeps the typing.
    grid.SetText(cellOnEntry_);
    if (negative)
        ui::MsgBox(QStringLiteral("You are not allowed to enter a negative amount for the exam.") +
                       grid.TextMatrix(grid.Row(), ColDescription) + QStringLiteral("."),
                   ui::vbOKOnly);
    else
        ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::vbInformation, QStringLiteral("Warning"));
    txtRevenueEntry->setFocus();
    txtRevenueEntry->selectAll();
    return false;
}

// Three jobs: the editor's keys, clicks that would leave an open cell, and opening the editor when
// the grid itself gets the focus. Returning true stops the event from reaching the widget.
bool frmAllocationPayment::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtRevenueEntry && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        bool handled = false;
        ui::Guard([&] { handled = EditorKey(key); });
        if (handled)
            return true;
    }
    // A click on another cell leaves the open one as the keys do: only with an amount the cell may keep. (When
    // the click takes the focus, the editor's leave check has run already and passes here.)
    if (watched == grdRevenueEntry->viewport() && txtRevenueEntry->isVisible()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            // Starts as refused, so a check that does not run to its end does not let the click
            // through.
            bool kept = false;
            ui::Guard([&] { kept = FeeCellAmountCheck(); });
            clickRefused_ = !kept;
            if (!kept)
                return true;
        } else if (type == QEvent::MouseButtonRelease && clickRefused_) {
            // The press was withheld from the grid, so its release is withheld too; otherwise the
            // grid would see a release without a press.
            clickRefused_ = false;
            return true;
        }
    }
    if (watched == grdRevenueEntry && event->type() == QEvent::FocusIn && !txtRevenueEntry->isVisible()) {
        // Queued, so the editor takes the focus only after Qt has finished giving it to the grid.
        // The focus is tested again when the call runs: by then AdvanceCell or an arrow key may
        // have opened the editor itself.
        QMetaObject::invokeMethod(
            this,
            [this] {
                ui::Guard([this] {
                    if (grdRevenueEntry && grdRevenueEntry->hasFocus())
                        EnterCell();
                });
            },
            Qt::QueuedConnection);
    }
    return ui::Form::eventFilter(watched, event);
}

// Takes the row out of the window's grid only; nothing is deleted in the database here. A blank
// row is passed over without a question.
void frmAllocationPayment::cmdExclude_Click()
{
    ui::FlexGrid& grid = *grdRevenueEntry;
    const int current = grid.Row();
    if (BlankRow(current) || ui::MsgBox(QStringLiteral("Are you sure you want to exclude this entry?"),
                                        ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        return;
    // Moves the rows below up by one, hidden columns included, and empties the last. With rows 1
    // to 15, excluding 3 copies 4 into 3 and so on to 15 into 14, then clears 15; the number of
    // rows stays the same.
    for (int row = current; row < grid.Rows() - 1; ++row)
        for (int c = 1; c <= 8; ++c)
            grid.SetTextMatrix(row, c, grid.TextMatrix(row + 1, c));
    for (int c = 1; c <= 8; ++c)
        grid.SetTextMatrix(grid.Rows() - 1, c, QString());
    if (grid.Col() == ColCode || grid.Col() == ColDiscount)
        txtRevenueEntry->setText(grid.Text());
    if (grid.isEnabled())
        grid.setFocus();
}

// Blank rows are kept, so the first entry of the list is grid row 1 and positions match the grid.
// Save uses the row a failed check names directly as a grid row.
QList<allocation::FeeRow> frmAllocationPayment::FeeRows() const
{
    QList<allocation::FeeRow> rows;
    const ui::FlexGrid& grid = *grdRevenueEntry;
    for (int row = 1; row < grid.Rows(); ++row)
        rows.append({grid.TextMatrix(row, ColCode), grid.TextMatrix(row, ColDescription), grid.TextMatrix(row, ColTax),
                     grid.TextMatrix(row, ColDiscount), grid.TextMatrix(row, ColAmount), grid.TextMatrix(row, ColGross),
                     grid.TextMatrix(row, ColDivisor)});
    return rows;
}

// ---- Save ----

bool frmAllocationPayment::FeeAmountsCheck()
{
    // FeeCellAmountCheck sees just the open cell; this goes through the whole grid and opens the
    // first cell whose text is not a number. Empty cells pass.
    ui::FlexGrid& grid = *grdRevenueEntry;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (BlankRow(row))
            continue;
        for (int col : {ColTax, ColDiscount, ColAmount}) {
            // A number beyond the money range is left to the checks that follow: more than any remittance.
            const QString text = grid.TextMatrix(row, col);
            if (text.trimmed().isEmpty() || lang::IsNumeric(text))
                continue;
            ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::vbInformation, QStringLiteral("Warning"));
            ui::FlexGrid::WindowMove move(grid);
            grid.SetRow(row);
            grid.SetCol(col);
            EnterCell();
            return false;
        }
    }
    return true;
}

// Checks and confirmation come before anything is written. A refusal at any step returns with the
// window still open and its entries in place.
void frmAllocationPayment::Save()
{
    // The order counts: the open cell is settled first, as its text goes into the grid that the
    // second check reads, and the last check brings the net up to date with the amount.
    if (!FeeCellAmountCheck() || !FeeAmountsCheck() || !ApplyTypedAmount())
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to save the allocated entries?"), ui::vbYesNo,
                   QStringLiteral("CONFIRMATION")) != ui::vbYes)
        return;
    const QList<allocation::FeeRow> rows = FeeRows();
    const QString orNumber = txtDocNum->text().trimmed();
    allocation::AdjustmentLimits limits;
    // Both limits are handed over as functions, so their queries run when the check calls them.
    // They capture locals of Save by reference and must not outlive it.
    limits.receiptBalance = [&] {
        db::Recordset rs =
            session::Connection().OpenRecordset(allocation::ReceiptBalanceSql(orNumber), db::CursorType::Static,
                                                db::LockType::ReadOnly, db::CursorLocation::Client);
        // A receipt without a row counts as a balance of zero.
        const Currency balance = rs.Eof() ? Currency() : lang::CCur(rs.Fields(QStringLiteral("Amount")));
        rs.Close();
        return balance;
    };
    limits.stayAllocation = [&]() -> std::optional<Currency> {
        db::Recordset rs = session::Connection().OpenRecordset(
            allocation::StayAllocationSql(orNumber, txtIDNum->text().trimmed()), db::CursorType::Static,
            db::LockType::ReadOnly, db::CursorLocation::Client);
        // Stays empty when there is no row or the sum is null, so the check can tell "nothing
        // allocated" from a sum of zero.
        std::optional<Currency> sum;
        if (!rs.Eof() && !rs.Fields(QStringLiteral("Amount")).IsNull())
            sum = lang::CCur(rs.Fields(QStringLiteral("Amount")));
        rs.Close();
        return sum;
    };
    const QString net = txtAmount[kNet]->text();
    allocation::CheckResult check = allocation::CheckHospitalBill(
        txtAmount[kAmount]->text(), txtAmount[kDiscount]->text(), txtAmount[kTax]->text(), net);
    // Each check runs only when the one before it passed, so the clerk gets a single message. The
    // remittance comes last and is remembered apart, because its refusal may send the focus to the
    // net.
    if (check.passed)
        check = allocation::CheckAllocation(FormType, rows, txtRemittance->text(), net, limits);
    bool netRefused = false;
    if (check.passed) {
        check = allocation::CheckRemittance(FormType, rows, txtRemittance->text(), net);
        netRefused = !check.passed;
    }
    if (!check.passed) {
        ui::MsgBox(check.message, check.icon, check.title);
        // Sends the clerk to what has to be mended. Row 0 is the header, so a fee row is above
        // zero; a box is an index into txtAmount, where 0 is the net, so there zero counts.
        if (check.feeRow > 0) {
            ui::FlexGrid::WindowMove move(*grdRevenueEntry);
            grdRevenueEntry->SetRow(check.feeRow);
            grdRevenueEntry->SetCol(ColCode);
            EnterCell();
        } else if (check.billBox >= 0) {
            // A disabled box cannot be mended: the amount it was worked out from can.
            QLineEdit* box = txtAmount[check.billBox];
            (box->isEnabled() ? box : txtAmount[kAmount])->setFocus();
        } else if (netRefused && txtAmount[kNet]->isEnabled()) {
            txtAmount[kNet]->setFocus();
        }
        return;
    }

    allocation::AllocationEntry entry;
    entry.formType = FormType;
    entry.admissionNumber = AdmissionNumber;
    entry.hospNum = HospNum;
    entry.user = session::User().employeecode();
    entry.remark = txtRemarks[0]->text();
    entry.companyId = CompanyID;
    entry.orNumber = txtDocNum->text();
    entry.account = txtAccount[0]->text();
    // The balance as read when the window opened, not read again for the save.
    entry.runningBalance = RunningBalance;
    entry.arProfessionalFee = optAR->isChecked();
    entry.postingDate = dtpPostingDate->Value().toString(QStringLiteral("MM/dd/yyyy"));
    entry.vat = chkVAT->isChecked();
    entry.percent = txtPaymentFor->text();
    entry.fees = rows;
    entry.net = net;
    entry.discount = txtAmount[kDiscount]->text();
    entry.tax = txtAmount[kTax]->text();
    // Built before the transaction opens, so the locks below are not held while the lines are
    // worked out.
    const allocation::AllocationLines lines = allocation::BuildAllocationLines(entry);
    // Every line and both refreshes of the stay's receivable stand or fall together: a refusal leaves the
    // window as entered.
    const QString refresh = ledger::ReceivableRefreshNullStatement(AdmissionNumber, session::User().employeecode());
    // Carries the reason for a refusal out of the transaction, so that the message box waits for
    // the clerk after the transaction has ended and not while tables are locked.
    std::optional<QString> overdrawn;
    // A save that pays fees alone needs neither the locks here nor the second look at the bill.
    const bool paysTheBill = lang::ValCurrency(txtAmount[kAmount]->text()) > Currency();
    const QString account = txtAccount[0]->text();
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        // The bill shown was read when the window opened: another workstation may have reversed or paid it since. The
        // stop of an allocation to a bill owed no more holds at the save too, on the bill as it stands now.
        if (paysTheBill) {
            // Locked before the balance is read: a payment landing between the reading and the
            // posting would make the check worthless. Both tables are taken in one fixed order.
            connection.LockForUpdate(QStringLiteral("Billing..tbBillDailyBill"));
            connection.LockForUpdate(QStringLiteral("Billing..tbBillOPDailyOut"));
            const Currency billNow =
                receivable::BalanceOf(receivable::AccountBalancesOf(connection, AdmissionNumber), account).hospitalBill;
            if (allocation::ZeroBillStops(FormType, ModTOLV::IsAllowZeroHBAllocate, lang::CStr(billNow))) {
                overdrawn = allocation::ZeroBillMessage(account) + QStringLiteral(" Nothing was saved.");
                // Leaves the transaction without posting. The message must be set before the
                // throw, since it is all that tells the clerk why.
                throw session::SaveAbandoned{};
            }
        }
        // Stays empty for other clients, and PostAllocation then gets no such statement. For KRV
        // the date itself is empty when OB Package is chosen.
        std::optional<QString> postingDate;
        if (IsKRV())
            postingDate = allocation::InsertARTransdateSql(
                txtDocNum->text().trimmed(),
                optAR->isChecked() ? dtpPostingDate->Value().toString(QStringLiteral("MM/dd/yyyy")) : QString());
        overdrawn = allocation::PostAllocation(connection, lines, orNumber, refresh, postingDate);
        // PostAllocation answers with a message when it refuses; throwing then also undoes the
        // lines it may have posted before.
        if (overdrawn)
            throw session::SaveAbandoned{};
    });
    if (overdrawn)
        ui::MsgBox(*overdrawn, ui::vbInformation, QStringLiteral("Information"));
    if (!saved)
        return;
    // Taken over only once the save has landed. After a refusal the old balance remains, so
    // another try builds its lines from the same start.
    RunningBalance = lines.runningBalance;
    ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::vbInformation, QStringLiteral("Notification"));
    Unload();
}
