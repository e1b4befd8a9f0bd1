/*
 * Spreads one company receipt over the hospital bills and doctors' fees of a list of stays. An
 * invoice or a picked patient first fills a work list kept under the clerk's user code, and the
 * grid is read from that; a receipt accepted for the same account then opens the list and the
 * posting button. Rates, typed cells and the per-doctor fee window change the rows, and GetTotal
 * works out the totals boxes, which the entry check later reads back. AllocatePayments checks the
 * receipt and the balances again and posts inside one transaction, after which CancelBatch empties
 * the window. The account boxes and the read-only state of the invoice and receipt boxes are the
 * shared state that tells how far a batch has come.
 */
#include "allocation/frmBatchAllocation.h"

#include "allocation/AllocationRules.h"
#include "allocation/BatchRules.h"
#include "allocation/BatchStatements.h"
#include "allocation/GridCells.h"
#include "allocation/frmBatchInvoiceProf.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "ledger/ReceivableRefresh.h"
#include "lookup/LookupSupport.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmSearchPatientBatch.h"
#include "platform/components/Billing.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/InvoiceState.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

namespace col = allocation::batch;

// The caption takes the given grid column and the box the one after it, so a second pair on the
// same row has to start two columns further on, as the totals do with columns 0 and 2.
QLineEdit* AddBox(QGridLayout& grid, QWidget* parent, int row, int column, const QString& label, const QString& name,
                  bool readOnly = false)
{
    auto* caption = new QLabel(label, parent);
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    caption->setBuddy(box);
    grid.addWidget(caption, row, column);
    grid.addWidget(box, row, column + 1);
    return box;
}

// Auto-default is switched off so that Enter in an entry box runs only that box's own action and
// does not press a button as well.
QPushButton* AddButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void Message(const QString& text, const QString& title = QStringLiteral("MESSAGE"))
{
    ui::MsgBox(text, ui::vbCritical, title);
}

// Goes over the session's connection and gives nothing back, so a failure can only show as an
// exception. PostBatch relies on this inside the save: its statements have to travel over the
// connection the transaction is open on.
void Run(const QString& statement)
{
    session::Connection().Execute(statement);
}

} // namespace

// Creates the widgets first and connects them last, so the starting texts and the checked option
// set on the way trigger none of the handlers.
void frmBatchAllocation::BuildControls()
{
    SetCaption(QStringLiteral("Company Payment (Batch Allocation)"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* entry = new QGridLayout;
    txtInvoiceNumber = AddBox(*entry, this, 0, 0, QStringLiteral("Invoice #"), QStringLiteral("txtInvoiceNumber"));
    cmdLoad = AddButton(this, QStringLiteral("Load Patient's List"), QStringLiteral("cmdLoad"));
    entry->addWidget(cmdLoad, 0, 2);
    txtAccount = AddBox(*entry, this, 1, 0, QStringLiteral("Account #"), QStringLiteral("txtAccount"));
    cmdSearchAccount = AddButton(this, QStringLiteral("&Search Company"), QStringLiteral("cmdSearchAccount"));
    entry->addWidget(cmdSearchAccount, 1, 2);
    optAccount = new QRadioButton(QStringLiteral("By Company"), this);
    // Without auto-exclusion this button is a free toggle: it neither clears nor is cleared by
    // other radio buttons under the same parent.
    optAccount->setAutoExclusive(false);
    entry->addWidget(optAccount, 1, 3);
    txtIDNum = AddBox(*entry, this, 2, 0, QStringLiteral("ID #"), QStringLiteral("txtIDNum"));
    cmdSearchPatient = AddButton(this, QStringLiteral("Search &Patient"), QStringLiteral("cmdSearchPatient"));
    entry->addWidget(cmdSearchPatient, 2, 2);
    txtORNumber = AddBox(*entry, this, 3, 0, QStringLiteral("Receipt Number"), QStringLiteral("txtORNumber"));
    cmdReceipt = AddButton(this, QString(), QStringLiteral("cmdReceipt"));
    cmdReceipt->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdReceipt->setToolTip(QStringLiteral("Check the receipt"));
    entry->addWidget(cmdReceipt, 3, 2);
    cmdReset = AddButton(this, QStringLiteral("&Reset OR"), QStringLiteral("cmdReset"));
    entry->addWidget(cmdReset, 3, 3);
    top->addLayout(entry);

    auto* account = new QGroupBox(QStringLiteral("Invoice Account"), this);
    auto* accountGrid = new QGridLayout(account);
    txtAccountNum =
        AddBox(*accountGrid, account, 0, 0, QStringLiteral("Account #:"), QStringLiteral("txtAccountNum"), true);
    txtCompany = AddBox(*accountGrid, account, 1, 0, QStringLiteral("Company:"), QStringLiteral("txtCompany"), true);
    accountGrid->addWidget(new QLabel(QStringLiteral("Company ID:"), account), 2, 0);
    lblCompanyID = new QLabel(account);
    lblCompanyID->setObjectName(QStringLiteral("lblCompanyID"));
    accountGrid->addWidget(lblCompanyID, 2, 1);
    top->addWidget(account);

    auto* receipt = new QGroupBox(QStringLiteral("Receipt Info"), this);
    auto* receiptGrid = new QGridLayout(receipt);
    txtAmount =
        AddBox(*receiptGrid, receipt, 0, 0, QStringLiteral("Receipt Amount:"), QStringLiteral("txtAmount"), true);
    txtUnAllocatedAmount = AddBox(*receiptGrid, receipt, 1, 0, QStringLiteral("UnAllocated Amount:"),
                                  QStringLiteral("txtUnAllocatedAmount"), true);
    txtReceiptDate =
        AddBox(*receiptGrid, receipt, 2, 0, QStringLiteral("Receipt Date:"), QStringLiteral("txtReceiptDate"), true);
    top->addWidget(receipt);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* type = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto* typeRow = new QHBoxLayout(type);
    optAll = new QRadioButton(QStringLiteral("ALL"), type);
    optIn = new QRadioButton(QStringLiteral("IPD"), type);
    OptOut = new QRadioButton(QStringLiteral("OPD"), type);
    // This sets the option without loading a list: the handlers further down listen to clicked,
    // which a programmed check does not send.
    optAll->setChecked(true);
    for (QRadioButton* option : {optAll.data(), optIn.data(), OptOut.data()})
        typeRow->addWidget(option);
    middle->addWidget(type);

    Frame5 = new QGroupBox(QStringLiteral("Discount and WTax Parameters"), this);
    auto* parameters = new QHBoxLayout(Frame5);
    parameters->addWidget(new QLabel(QStringLiteral("Discount:"), Frame5));
    txtDiscount = new QLineEdit(QStringLiteral("0"), Frame5);
    txtDiscount->setObjectName(QStringLiteral("txtDiscount"));
    parameters->addWidget(txtDiscount);
    parameters->addWidget(new QLabel(QStringLiteral("%"), Frame5));
    parameters->addWidget(new QLabel(QStringLiteral("WTax:"), Frame5));
    txtWtax = new QLineEdit(QStringLiteral("0"), Frame5);
    txtWtax->setObjectName(QStringLiteral("txtWtax"));
    // The stay, invoice and receipt are looked up by what is typed; the rates work out the lines' amounts, which
    // the grid keeps; no box is written as it stands.
    for (QLineEdit* criteria : {txtInvoiceNumber.data(), txtAccount.data(), txtIDNum.data(), txtORNumber.data(),
                                txtDiscount.data(), txtWtax.data()})
        ui::NoColumn(criteria);
    parameters->addWidget(txtWtax);
    parameters->addWidget(new QLabel(QStringLiteral("%"), Frame5));
    chkNetAmount = new QCheckBox(QStringLiteral("Net Of Discount"), Frame5);
    parameters->addWidget(chkNetAmount);
    cmdApply = AddButton(Frame5, QStringLiteral("Apply"), QStringLiteral("cmdApply"));
    parameters->addWidget(cmdApply);
    middle->addWidget(Frame5);
    layout->addLayout(middle);

    fraList = new QGroupBox(QStringLiteral("Transmitted Patient's List"), this);
    auto* list = new QVBoxLayout(fraList);
    grdPatient = new ctlGrid(fraList);
    grdPatient->setObjectName(QStringLiteral("grdPatient"));
    grdPatient->setMinimumHeight(260);
    list->addWidget(grdPatient);
    auto* totals = new QHBoxLayout;
    auto* hospital = new QGroupBox(QStringLiteral("HOSPITAL BILL"), fraList);
    auto* hospitalGrid = new QGridLayout(hospital);
    txtHB = AddBox(*hospitalGrid, hospital, 0, 0, QStringLiteral("HB:"), QStringLiteral("txtHB"), true);
    txtCP = AddBox(*hospitalGrid, hospital, 0, 2, QStringLiteral("Payment:"), QStringLiteral("txtCP"), true);
    txtCD = AddBox(*hospitalGrid, hospital, 1, 0, QStringLiteral("Discount:"), QStringLiteral("txtCD"), true);
    txtWT = AddBox(*hospitalGrid, hospital, 1, 2, QStringLiteral("WTax:"), QStringLiteral("txtWT"), true);
    txtHBBal = AddBox(*hospitalGrid, hospital, 2, 2, QStringLiteral("BALANCE:"), QStringLiteral("txtHBBal"), true);
    totals->addWidget(hospital);
    auto* fees = new QGroupBox(QStringLiteral("PROFESSIONAL FEE"), fraList);
    auto* feeGrid = new QGridLayout(fees);
    txtPF = AddBox(*feeGrid, fees, 0, 0, QStringLiteral("PF:"), QStringLiteral("txtPF"), true);
    txtFP = AddBox(*feeGrid, fees, 0, 2, QStringLiteral("Payment:"), QStringLiteral("txtFP"), true);
    txtFD = AddBox(*feeGrid, fees, 1, 0, QStringLiteral("Discount:"), QStringLiteral("txtFD"), true);
    txt66 = AddBox(*feeGrid, fees, 1, 2, QStringLiteral("WTax:"), QStringLiteral("txt66"), true);
    txtPFBal = AddBox(*feeGrid, fees, 2, 2, QStringLiteral("BALANCE:"), QStringLiteral("txtPFBal"), true);
    totals->addWidget(fees);
    auto* listButtons = new QVBoxLayout;
    cmdAllocate = AddButton(fraList, QStringLiteral("Allocate Payments"), QStringLiteral("cmdAllocate"));
    cmdCancel = AddButton(fraList, QStringLiteral("Cancel"), QStringLiteral("cmdCancel"));
    listButtons->addWidget(cmdAllocate);
    listButtons->addWidget(cmdCancel);
    listButtons->addStretch();
    totals->addLayout(listButtons);
    list->addLayout(totals);
    layout->addWidget(fraList, 1);

    auto* bottom = new QHBoxLayout;
    cdmDelete = AddButton(this, QStringLiteral("&Delete Row"), QStringLiteral("cdmDelete"));
    bottom->addWidget(cdmDelete);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Total Payment:"), this));
    lblTotalPayment = new QLabel(QStringLiteral("0.00"), this);
    lblTotalPayment->setObjectName(QStringLiteral("lblTotalPayment"));
    lblTotalPayment->setMinimumWidth(120);
    lblTotalPayment->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(lblTotalPayment);
    layout->addLayout(bottom);

    setTabOrder(txtInvoiceNumber, txtORNumber);
    setTabOrder(txtAccount, txtIDNum);

    // Keys: the account and stay boxes take letters in upper case and no apostrophe; Enter moves on
    // from the account and runs the search, the load and the receipt check from the other boxes.
    ui::SetKeyFilter(txtAccount,
                     [](int key) { return key == ui::vbKeyReturn ? ui::vbKeyTab : lookup::UpperNoApostrophe(key); });
    ui::SetKeyFilter(txtIDNum, [](int key) { return lookup::UpperNoApostrophe(key); });
    ui::Connect(txtIDNum, &QLineEdit::returnPressed, this, [this] { SearchPatient(); });
    ui::Connect(txtInvoiceNumber, &QLineEdit::returnPressed, this, [this] { LoadInvoice(); });
    ui::Connect(txtORNumber, &QLineEdit::returnPressed, this, [this] { CheckReceipt(); });
    // Needed for eventFilter to see the focus arriving in the receipt box; without it ReceiptGuard
    // would not run.
    txtORNumber->installEventFilter(this);
    // AccountCheck both decides whether the focus may leave the account box and fills the account
    // boxes from the company it finds.
    ui::SetLeaveCheck(txtAccount, [this] { return AccountCheck(); });

    ui::Connect(cmdLoad, &QPushButton::clicked, this, [this] { LoadInvoice(); });
    // The button has no lookup of its own: the company search sits in the account box's leave
    // check, so the click goes through that box.
    ui::Connect(cmdSearchAccount, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount); });
    ui::Connect(cmdSearchPatient, &QPushButton::clicked, this, [this] { SearchPatient(); });
    ui::Connect(cmdReceipt, &QPushButton::clicked, this, [this] { CheckReceipt(); });
    ui::Connect(cmdReset, &QPushButton::clicked, this, [this] { ResetOR(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { CancelBatch(); });
    // A click on the option that is already on sends clicked too, so the clerk can reload the list
    // that way.
    ui::Connect(optAll, &QRadioButton::clicked, this, [this] { PatientTypeClicked(QStringLiteral("A")); });
    ui::Connect(optIn, &QRadioButton::clicked, this, [this] { PatientTypeClicked(QStringLiteral("I")); });
    ui::Connect(OptOut, &QRadioButton::clicked, this, [this] { PatientTypeClicked(QStringLiteral("O")); });
    ui::Connect(cmdApply, &QPushButton::clicked, this, [this] { Apply(); });
    ui::Connect(cdmDelete, &QPushButton::clicked, this, [this] { DeleteRow(); });
    ui::Connect(cmdAllocate, &QPushButton::clicked, this, [this] { AllocatePayments(); });
    // A hospital bill's amounts keep the allocation window's rule: no deduction, and no payment they leave, below
    // zero.
    grdPatient->KeepStoredAmounts({col::HBPayment, col::HBDisc, col::HBWTax}, [this](int row, int column,
                                                                                     lang::Currency amount) {
        allocation::GridCells cells(*grdPatient);
        return allocation::BatchCellRefusal(cells, row, column, amount, ModTOLV::ActivateTOLVBatchAllocationPP == 1);
    });
    // However the editor is left (Enter, a click, Tab, the posting button), its row is worked out again from
    // what it now holds, as entering the next cell does.
    ui::Connect(grdPatient, &ctlGrid::AfterValidate, this, [this] { GridEnterCell(); });
    ui::Connect(grdPatient, &ctlGrid::EnterCell, this, [this] { GridEnterCell(); });
    // The fee payment of a row is what the per-doctor window stored for its doctors, which is what the
    // posting sends: the cell opens the browse button but takes no typed amount.
    ui::Connect(grdPatient, &ctlGrid::FocusEntry, this,
                [this] { grdPatient->txtEntry->setReadOnly(grdPatient->Col() == col::PFPayment); });
    ui::Connect(grdPatient, &ctlGrid::Browse, this, [this] { BrowseFees(); });
    // Only a move from the grid, or a child such as its editor, to another widget of this window
    // counts as leaving it. Moves between the grid and its own editor, to another window, or out
    // of the application (where one side is null) are passed over. The grid is the connection's
    // context, so the handler goes away with it.
    ui::Connect(qApp, &QApplication::focusChanged, grdPatient, [this](QWidget* from, QWidget* to) {
        if (grdPatient && from && to && (from == grdPatient || grdPatient->isAncestorOf(from)) && to != grdPatient &&
            !grdPatient->isAncestorOf(to) && isAncestorOf(to))
            GridLostFocus();
    });
    resize(1180, 720);
}

// Balances remembered from an earlier showing must not be compared with the stays of a new batch,
// so they are dropped before the table is set up.
void frmBatchAllocation::Form_Load()
{
    loadedDoctors_.clear();
    InitializeTable();
}

bool frmBatchAllocation::eventFilter(QObject* watched, QEvent* event)
{
    // The receipt box asks for an account whenever the user (or the window) puts the focus in it; the
    // focus coming back from a message box or another window is not a new entry.
    if (watched == txtORNumber && event->type() == QEvent::FocusIn) {
        // The reason separates a real entry from a returning focus: closing a message box gives
        // ActiveWindowFocusReason, and reacting to it would show the guard's own message again
        // straight after it was closed.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::Guard([this] { ReceiptGuard(); });
    }
    // The event is passed on whatever the guard did, so the box still does its normal focus
    // handling.
    return ui::Form::eventFilter(watched, event);
}

// ---- The list ----

void frmBatchAllocation::InitializeTable()
{
    ctlGrid& grid = *grdPatient;
    // Column 0 is a zero-width margin and columns 1 to 13 hold the data. Two rows are the smallest
    // list: the header and one blank row.
    grid.SetCols(14);
    grid.SetRows(2);
    struct Column {
        const char* header;
        int width;
        bool locked;
        int filter;
    };
    // A column's place in this table is its grid index, so the order has to agree with the col::
    // constants used by the rest of the window. Moving an entry here alone would put headings,
    // locks and key filters on the wrong amounts.
    static const Column columns[] = {
        {"", 0, true, ctlGridRules::FilterNone},
        {"Adm. #", 1000, true, ctlGridRules::FilterNone},
        {"Patient Name", 3000, true, ctlGridRules::FilterNone},
        {"Hospital Bill", 1200, true, ctlGridRules::FilterNone},
        {"Prof. Fee", 1000, true, ctlGridRules::FilterNone},
        {"D%", 500, false, ctlGridRules::FilterUnsignedNumber},
        {"W%", 500, false, ctlGridRules::FilterUnsignedNumber},
        {"HB Payment", 1200, false, ctlGridRules::FilterUnsignedNumber},
        {"HB Disc", 1000, false, ctlGridRules::FilterUnsignedNumber},
        {"HB WTax", 900, false, ctlGridRules::FilterUnsignedNumber},
        {"HB Balance", 1200, true, ctlGridRules::FilterSignedNumber},
        {"PF Payment", 1200, false, ctlGridRules::FilterUnsignedNumber},
        {"PF Disc", 1000, true, ctlGridRules::FilterUnsignedNumber},
        {"PF WTax", 900, true, ctlGridRules::FilterUnsignedNumber},
    };
    for (int c = 0; c < 14; ++c) {
        if (c > 0)
            grid.SetText(0, c, QString::fromLatin1(columns[c].header));
        grid.SetColWidth(c, columns[c].width);
        grid.SetColumnLock(c, columns[c].locked);
        grid.SetColumnFilter(c, columns[c].filter);
    }
    // The fee payment is left unlocked above so that its cell can be entered and offer the browse
    // button; the FocusEntry handler keeps its editor read-only.
    grid.SetColumnBrowse(col::PFPayment, true);
    // The list and the posting button start closed and are opened together by CheckReceipt once a
    // receipt is accepted.
    fraList->setEnabled(false);
    cmdAllocate->setEnabled(false);
}

// The cells are blanked before the grid shrinks because row 1 survives SetRows(2) and would
// otherwise keep the first patient of the old list.
void frmBatchAllocation::ClearGrid()
{
    for (int row = 1; row < grdPatient->Rows(); ++row)
        for (int c = 1; c <= 13; ++c)
            grdPatient->SetText(row, c, QString());
    grdPatient->SetRows(2);
}

// Writes the record the recordset stands on into a row that must already exist. The whole hospital
// bill is proposed as payment with no deductions, so a bill of 10,000.00 starts as payment
// 10,000.00, discount 0.00, tax 0.00 and balance 0.00. The fee payment comes from its own field,
// not from the fee total. Totals are left to the caller, which runs GetTotal once its rows are
// written.
void frmBatchAllocation::WriteRow(int row, const db::Recordset& rs)
{
    allocation::GridCells cells(*grdPatient);
    cells.SetText(row, col::IdNum, lang::ToText(rs["IDNUM"]));
    cells.SetText(row, col::PatientName, lang::ToText(rs["PxName"]));
    cells.SetText(row, col::HospitalBill, lang::GroupedAmount(rs["HospFee"]));
    cells.SetText(row, col::ProfFee, lang::GroupedAmount(rs["MedFee"]));
    cells.SetText(row, col::DiscountPercent, QStringLiteral("0.00"));
    cells.SetText(row, col::WTaxPercent, QStringLiteral("0.00"));
    cells.SetText(row, col::HBPayment, lang::GroupedAmount(rs["HospFee"]));
    for (int c : {col::HBDisc, col::HBWTax, col::HBBalance, col::PFDisc, col::PFWTax})
        cells.SetText(row, c, QStringLiteral("0.00"));
    cells.SetText(row, col::PFPayment, lang::GroupedAmount(rs["FP"]));
}

// Reads the clerk's work list back from the server and writes it from row 1 on. It does not clear
// the grid, so callers run ClearGrid first; a shorter list would otherwise leave old patients
// below the new ones.
void frmBatchAllocation::LoadPatientList(const QString& patientType)
{
    db::Recordset rs =
        session::OpenClient(allocation::LoadPatientListStatement(session::User().employeecode(), patientType));
    // The grid grows once to the list's length: row by row, each growth would go over every row again.
    if (rs.RecordCount() + 1 > grdPatient->Rows())
        grdPatient->SetRows(static_cast<int>(rs.RecordCount() + 1));
    // The counter is raised before it is used, so row 0 stays the header: three patients land in
    // rows 1 to 3 and need four rows.
    int counter = 0;
    while (!rs.Eof()) {
        ++counter;
        // A fallback for a record count that is lower than the number of records the loop really
        // gets; the row is then added just before it is written.
        if (counter >= grdPatient->Rows())
            grdPatient->SetRows(static_cast<int>(grdPatient->Rows() + 1));
        WriteRow(counter, rs);
        rs.MoveNext();
    }
    rs.Close();
    GetTotal();
}

// The rates are handed over as typed text, so turning them into numbers, an empty box included, is
// left to the batch rules.
allocation::Deductions frmBatchAllocation::Parameters() const
{
    return {txtDiscount->text(), txtWtax->text(), chkNetAmount->isChecked()};
}

// Works out the totals again from the whole list with the rates now in the boxes. Loading, adding
// a patient, applying rates and coming back from the fee window each end here, so the boxes follow
// the rows.
void frmBatchAllocation::GetTotal()
{
    allocation::GridCells cells(*grdPatient);
    ShowTotals(allocation::RecomputeBatch(cells, Parameters()));
}

// These boxes are more than display: ValidateEntries reads the hospital and fee payments back from
// txtCP and txtFP, so what is written here is what gets checked before posting.
void frmBatchAllocation::ShowTotals(const allocation::BatchTotals& t)
{
    txtHB->setText(lang::GroupedAmount(t.hospitalBill));
    txtCP->setText(lang::GroupedAmount(t.payment));
    txtCD->setText(lang::GroupedAmount(t.discount));
    txtWT->setText(lang::GroupedAmount(t.wtax));
    txtHBBal->setText(lang::GroupedAmount(t.hbBalance));
    txtPF->setText(lang::GroupedAmount(t.profFee));
    txtFP->setText(lang::GroupedAmount(t.pfPayment));
    txtFD->setText(lang::GroupedAmount(t.pfDiscount));
    txt66->setText(lang::GroupedAmount(t.pfWTax));
    txtPFBal->setText(lang::GroupedAmount(t.pfBalance));
    lblTotalPayment->setText(lang::GroupedAmount(t.totalPayment));
}

// True only for an invoice that exists and is not cancelled, with the account boxes then showing
// its account. An unknown invoice leaves those boxes as they were, while a cancelled one empties
// them and tells the clerk.
bool frmBatchAllocation::TakeInvoice(const QString& invoice)
{
    db::Recordset rs = session::OpenClient(allocation::CheckInvoiceStatement(invoice));
    if (rs.Eof())
        return false;
    if (receivable::IsCancelledInvoice(rs)) {
        Message(QStringLiteral("The entered invoice was cancelled! Please make sure that you entered the right "
                               "Invoice Number."));
        ShowAccount(db::Recordset());
        return false;
    }
    ShowAccount(rs);
    return true;
}

// Serves for filling and for clearing: a default-constructed recordset is not open, so passing one
// empties all three boxes. IsOpen has to be asked before Eof for that reason.
void frmBatchAllocation::ShowAccount(const db::Recordset& rs)
{
    const bool found = rs.IsOpen() && !rs.Eof();
    txtAccountNum->setText(found ? lang::ToText(rs["AccountNum"]) : QString());
    txtCompany->setText(found ? lang::ToText(rs["Company"]) : QString());
    lblCompanyID->setText(found ? lang::ToText(rs["CompanyID"]) : QString());
}

bool frmBatchAllocation::CheckInvoice()
{
    return TakeInvoice(txtInvoiceNumber->text());
}

// Same check as CheckInvoice, but for the invoice of the patient just picked instead of the one
// typed, so ValidatePatient must have succeeded first.
bool frmBatchAllocation::CheckInvoiceByIDNum()
{
    return TakeInvoice(PickedInvoiceNum);
}

// For a picked stay without an invoice the account comes from the stay itself, looked up under the
// typed account. When nothing matches, the account boxes are emptied and the patient is not taken.
bool frmBatchAllocation::CheckNonInvoiceByIDNum()
{
    db::Recordset rs = session::OpenClient(allocation::CheckNonInvoiceStatement(txtAccount->text(), PickedIDNum));
    if (rs.Eof()) {
        ShowAccount(db::Recordset());
        return false;
    }
    ShowAccount(rs);
    return true;
}

// The rates frame is open only while the lookup of deductions for this receipt and account gives
// no rows. It reads the account box, so the list's account has to be in place before the receipt
// is checked.
void frmBatchAllocation::GetORInfo()
{
    db::Recordset rs =
        session::OpenClient(allocation::ReceiptDeductionsStatement(txtORNumber->text(), txtAccountNum->text()));
    Frame5->setEnabled(rs.RecordCount() == 0);
}

// Lets the clerk pick a patient from the work list and keeps the stay and its invoice in
// PickedIDNum and PickedInvoiceNum. False means the picker was closed without a choice or the
// choice could not be read back; both fields are then empty.
bool frmBatchAllocation::ValidatePatient(const QString& searchText)
{
    // A new search forgets the last choice, so that a choice the work list cannot read back is never
    // taken for the patient chosen before it.
    PickedIDNum.clear();
    PickedInvoiceNum.clear();
    const QString user = session::User().employeecode();
    frmSearchPatientBatch& pick = frmSearchPatientBatch::Default();
    pick.SearchCaption = QStringLiteral("Patient's List");
    pick.Criteria = searchText;
    pick.Query = allocation::PatientPickListQuery(user, searchText);
    // The picker is a shared default instance and may still hold the answer of an earlier search.
    // Cleared here, Valid can be true afterwards only through this showing.
    pick.Valid = false;
    pick.Show(ui::Modal);
    if (!pick.Valid)
        return false;
    const QString chosen = pick.ResultCode;
    db::Recordset rs = session::OpenClient(allocation::PatientForChoiceStatement(user, chosen));
    if (rs.Eof())
        return false;
    PickedIDNum = chosen;
    // SearchPatient chooses its path by this value: empty means the patient is not yet invoiced
    // and the clerk is asked before going on.
    PickedInvoiceNum = lang::ToText(rs["InvoiceNum"]);
    return true;
}

// Adds the picked patient to the list without touching the rows already there, so payments typed
// for other patients survive. A stay the server no longer gives, or one already listed, changes
// nothing.
void frmBatchAllocation::LoadPatientListByIDNum()
{
    db::Recordset rs =
        session::OpenClient(allocation::PatientForAdditionStatement(session::User().employeecode(), PickedIDNum));
    if (rs.Eof())
        return;
    // Compared without surrounding blanks and without regard to case, so that padding or case
    // alone cannot let the same stay in twice and have it paid twice.
    const QString stay = lang::Trim(lang::ToText(rs["IDNUM"]));
    for (int row = 1; row < grdPatient->Rows(); ++row) {
        if (lang::Trim(grdPatient->GetText(row, col::IdNum)).compare(stay, Qt::CaseInsensitive) == 0) {
            Message(QStringLiteral("Patient is already in the list!"), QStringLiteral("Warning!"));
            return;
        }
    }
    // The patient takes the blank last row, or a new row after a list that ends with a patient.
    if (!lang::Trim(grdPatient->GetText(static_cast<int>(grdPatient->Rows() - 1), col::IdNum)).isEmpty())
        grdPatient->SetRows(static_cast<int>(grdPatient->Rows() + 1));
    // On an empty list of two rows the patient goes into row 1 and the grid grows to three. After
    // an invoice load ending with a patient in row 3, the grid first grows to five rows and the
    // patient goes into row 4.
    WriteRow(grdPatient->Rows() - 1, rs);
    // Leaves one blank row at the end for the next patient, which is where the test above looks
    // for room.
    grdPatient->SetRows(static_cast<int>(grdPatient->Rows() + 1));
    GetTotal();
}

// Takes the payments from the totals boxes, not from the rows, so GetTotal has to have run since
// the last change. Gives false after showing the reason.
bool frmBatchAllocation::ValidateEntries()
{
    allocation::GridCells cells(*grdPatient);
    const std::optional<QString> refusal =
        allocation::CheckBatchEntries(cells, lang::CurrencyOrZero(txtFP->text()), lang::CurrencyOrZero(txtCP->text()),
                                      lang::CurrencyOrZero(txtUnAllocatedAmount->text()));
    if (refusal)
        Message(*refusal);
    return !refusal;
}

// ---- User actions ----

void frmBatchAllocation::LoadInvoice()
{
    // An empty box is refused before anything is sent to the server.
    if (txtInvoiceNumber->text().isEmpty()) {
        Message(QStringLiteral("No Invoice Number was entered!"));
        return;
    }
    // This has to come before the work list is filled, because it puts the invoice's account into
    // txtAccountNum and the next statement passes that account on.
    if (!CheckInvoice()) {
        fraList->setEnabled(false);
        return;
    }
    // Prepares the work list on the server under the clerk's user code; LoadPatientList then reads
    // it back by the same code, so the two cannot change places.
    Run(allocation::DumpInvoiceStatement(txtInvoiceNumber->text(), txtAccountNum->text(),
                                         session::User().employeecode()));
    // The invoice's patients replace whatever the list showed.
    ClearGrid();
    LoadPatientList(QStringLiteral("A"));
    // The account boxes are filled by now, so moving the focus here does not set off
    // ReceiptGuard's message.
    txtORNumber->setFocus();
    // The number stays fixed while the list stands. The fee window, the balance check and the fee
    // posting look at this box to tell an invoice batch from a company batch, and CancelBatch
    // opens it again.
    txtInvoiceNumber->setReadOnly(true);
}

// The rows are read afresh from the work list for the chosen type, so payments and deductions
// typed into the hospital bill columns start over with WriteRow's values.
void frmBatchAllocation::PatientTypeClicked(const QString& patientType)
{
    ClearGrid();
    LoadPatientList(patientType);
}

// Accepts a receipt only if it holds money, belongs to the list's account and has something left
// to allocate. Acceptance locks the number and opens the list and the posting button; a refusal
// empties the receipt's details but leaves the number in place to be corrected.
void frmBatchAllocation::CheckReceipt()
{
    if (txtORNumber->text().isEmpty()) {
        Message(QStringLiteral("No Receipt Number was entered!"));
        return;
    }
    GetORInfo();
    db::Recordset rs = session::OpenClient(allocation::ReceiptInfoStatement(txtORNumber->text()));
    if (rs.Eof())
        return;
    // The amount left is looked at only when status and account raise no objection, so the clerk
    // sees the more basic reason first. A null amount counts as nothing left, and the null test
    // comes first so that CCur is not given one.
    QString refusal = ReceiptRefusal(rs);
    if (refusal.isEmpty() &&
        (rs["UnAllocatedamount"].isNull() || lang::CCur(rs["UnAllocatedamount"]) <= lang::Currency()))
        refusal = QStringLiteral("The entered Receipt has 0 UnAllocated Amount. Please enter a different receipt "
                                 "number.");
    if (!refusal.isEmpty()) {
        Message(refusal);
        txtReceiptDate->clear();
        txtAmount->clear();
        txtUnAllocatedAmount->clear();
        return;
    }
    txtReceiptDate->setText(lang::ToText(rs["TransDate"]));
    txtAmount->setText(lang::GroupedAmount(rs["ReceiptAmount"]));
    txtUnAllocatedAmount->setText(lang::GroupedAmount(rs["UnAllocatedamount"]));
    // The read-only state is also the mark of an accepted receipt: ListHasAccount reads it to know
    // that the batch is tied to an account. ResetOR and CancelBatch take it off.
    txtORNumber->setReadOnly(true);
    fraList->setEnabled(true);
    cmdAllocate->setEnabled(true);
}

// An empty text means the receipt may be used. It is asked when the receipt is entered and again
// inside the posting, so it covers only status and account; the amount left is judged separately
// in each place. The record must be a current one.
QString frmBatchAllocation::ReceiptRefusal(const db::Recordset& rs) const
{
    if (!documents::ReceiptHoldsMoney(lang::ToText(rs["Status"])))
        return QStringLiteral("Sorry but the Receipt Number that you have entered was cancelled! Please make sure "
                              "that you entered the correct Receipt Number.");
    if (lang::Trim(lang::ToText(rs["AccountNum"])) != lang::Trim(txtAccountNum->text()))
        return QStringLiteral("The entered receipt belongs to ") + lang::ToText(rs["Company"]) +
               QStringLiteral(". Please check if you entered the right receipt number.");
    return {};
}

// Tells whether changing the account would affect work under way. An accepted receipt binds the
// batch even with no patient listed, and one listed patient binds it even without a receipt; with
// an empty account box there is nothing to protect.
bool frmBatchAllocation::ListHasAccount() const
{
    if (lang::Trim(txtAccountNum->text()).isEmpty())
        return false;
    if (txtORNumber->isReadOnly())
        return true;
    for (int row = 1; row < grdPatient->Rows(); ++row)
        if (!lang::Trim(grdPatient->GetText(row, col::IdNum)).isEmpty())
            return true;
    return false;
}

// Only tells the clerk; putting boxes back is the caller's part. The list's own account is read
// from the account boxes, so a caller that has overwritten them has to restore them before
// calling.
void frmBatchAllocation::RefuseOtherAccount(const QString& company)
{
    Message(QStringLiteral("The list is allocated to ") + lang::Trim(txtCompany->text()) + QStringLiteral(" (") +
            lang::Trim(txtAccountNum->text()) + QStringLiteral("); ") + lang::Trim(company) +
            QStringLiteral(" cannot join it. Allocate the list or cancel it before taking another account."));
}

// Either box is enough: the typed account for a company batch, or the account an invoice or
// patient has brought in. With both empty the focus is sent to the invoice number, where a list
// can be started.
void frmBatchAllocation::ReceiptGuard()
{
    if (!txtAccount->text().isEmpty() || !txtAccountNum->text().isEmpty())
        return;
    Message(QStringLiteral("Please load first the patient's list before entering the Receipt to be Allocated!"));
    txtInvoiceNumber->setFocus();
}

// True lets the focus move on, false holds it after the message. A numeric text is taken as an
// account code as it stands and is not looked up; any other text is searched as a company, and a
// hit replaces it with the company's code.
bool frmBatchAllocation::AccountCheck()
{
    const QString text = txtAccount->text();
    if (lang::IsNumeric(text))
        return true;
    components::clsSearch& search = session::Billing().clsSearch();
    if (search.SearchCompany(lang::Trim(text))) {
        // A list under way (patients listed or a receipt accepted) keeps its account: its lines are
        // posted under the account boxes. The box takes the list's account back and the focus moves on.
        if (ListHasAccount() && !SameAccount(search.CompanyCode)) {
            RefuseOtherAccount(search.CompanyName);
            txtAccount->setText(lang::Trim(txtAccountNum->text()));
            return true;
        }
        txtAccount->setText(search.CompanyCode);
        txtAccountNum->setText(search.CompanyCode);
        txtCompany->setText(search.CompanyName);
        return true;
    }
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
    return false;
}

// Compares with the list's account, not with the typed one, ignoring case and surrounding blanks.
bool frmBatchAllocation::SameAccount(const QString& account) const
{
    return lang::Trim(account).compare(lang::Trim(txtAccountNum->text()), Qt::CaseInsensitive) == 0;
}

// Prepares the work list for the typed account, lets the clerk pick a patient, finds that
// patient's account and adds the stay to the list if it fits. The invoice or stay decides the
// account, so the list's own is compared again after the pick even though the typed account passed
// the first test.
void frmBatchAllocation::SearchPatient()
{
    // The preparation under another account would also drop the listed patients' work rows.
    const bool bound = ListHasAccount();
    // A blank typed account passes here, as there is nothing yet to compare; the check after the
    // pick still catches a patient of another account.
    if (bound && !lang::Trim(txtAccount->text()).isEmpty() && !SameAccount(txtAccount->text())) {
        RefuseOtherAccount(txtAccount->text());
        return;
    }
    // ValidatePatient's pick list is queried by the same user code, so this preparation has to run
    // first.
    Run(allocation::DumpByAccountStatement(txtAccount->text(), session::User().employeecode(), txtIDNum->text()));
    if (!ValidatePatient(lang::Trim(txtIDNum->text()))) {
        ui::MsgBox(QStringLiteral("Patient does not exist..."), ui::vbCritical);
        return;
    }
    // Both account checks below overwrite these boxes, so the list's values are kept to be put
    // back if the patient turns out to belong elsewhere.
    const QString listAccount = txtAccountNum->text();
    const QString listCompany = txtCompany->text();
    const QString listCompanyId = lblCompanyID->text();
    bool admitted = false;
    if (!PickedInvoiceNum.isEmpty()) {
        admitted = CheckInvoiceByIDNum();
    } else {
        if (ui::MsgBox(QStringLiteral("This Patient was not yet invoiced. Do you still want to proceed?"),
                       ui::vbQuestion | ui::vbYesNo, QStringLiteral("Verification")) != ui::vbYes)
            return;
        admitted = CheckNonInvoiceByIDNum();
    }
    // A patient whose invoice (or stay) is another account's would carry the whole list over to it.
    if (admitted && bound && lang::Trim(txtAccountNum->text()).compare(lang::Trim(listAccount), Qt::CaseInsensitive)) {
        // The other company's name has to be read before the boxes are restored: the message names
        // it next to the list's own account, which RefuseOtherAccount takes from the restored
        // boxes.
        const QString company = txtCompany->text();
        txtAccountNum->setText(listAccount);
        txtCompany->setText(listCompany);
        lblCompanyID->setText(listCompanyId);
        RefuseOtherAccount(company);
        txtIDNum->clear();
        txtIDNum->setFocus();
        return;
    }
    if (admitted) {
        LoadPatientListByIDNum();
        txtORNumber->setFocus();
        // Once a patient has been added singly, loading an invoice by a newly typed number would
        // replace the list, so the box is closed until the batch is cancelled.
        txtInvoiceNumber->setReadOnly(true);
    } else {
        fraList->setEnabled(false);
    }
    txtIDNum->clear();
    txtIDNum->setFocus();
}

// Only the receipt is let go: patients, amounts and account stay, so another receipt of the same
// account can be checked against the same list.
void frmBatchAllocation::ResetOR()
{
    txtORNumber->clear();
    txtORNumber->setReadOnly(false);
    txtUnAllocatedAmount->clear();
    txtAmount->clear();
    txtReceiptDate->clear();
    // No line may go out without a receipt: the posting waits for the next accepted receipt.
    cmdAllocate->setEnabled(false);
}

// Brings the window back to its starting state and removes the clerk's work rows on the server. It
// serves the Cancel button and also runs after a successful posting, so whatever a new batch must
// not inherit belongs here.
void frmBatchAllocation::CancelBatch()
{
    txtInvoiceNumber->clear();
    txtInvoiceNumber->setReadOnly(false);
    ShowAccount(db::Recordset());
    txtORNumber->clear();
    txtORNumber->setReadOnly(false);
    for (QLineEdit* box : {txtUnAllocatedAmount.data(), txtAmount.data(), txtReceiptDate.data(), txtHB.data(),
                           txtCP.data(), txtCD.data(), txtWT.data(), txtHBBal.data(), txtPF.data(), txtFP.data(),
                           txtFD.data(), txt66.data(), txtPFBal.data()})
        box->clear();
    lblTotalPayment->setText(QStringLiteral("0.00"));
    txtDiscount->setText(QStringLiteral("0"));
    txtWtax->setText(QStringLiteral("0"));
    chkNetAmount->setChecked(false);
    loadedDoctors_.clear(); // the clerk's doctors' rows go below
    ClearGrid();
    txtInvoiceNumber->setFocus();
    cmdAllocate->setEnabled(false);
    Run(allocation::CancelBatchStatement(session::User().employeecode()));
}

// Puts the rates into the rows and then totals them; the totals come second because they are taken
// from the amounts the rates have just changed.
void frmBatchAllocation::Apply()
{
    allocation::GridCells cells(*grdPatient);
    allocation::ApplyBatchDeductions(cells, Parameters(), ModTOLV::ActivateTOLVBatchAllocationPP == 1);
    GetTotal();
}

void frmBatchAllocation::DeleteRow()
{
    const int row = grdPatient->Row();
    // Row 0 is the header, and there is no stay to delete for it.
    if (row < 1)
        return;
    // The row leaves the grid only once its doctors' fees are taken out of the work list.
    Run(allocation::DeleteRowStatement(grdPatient->GetText(row, col::IdNum), session::User().employeecode()));
    grdPatient->RemoveRow(row);
}

// Gives the same letters the option buttons load their lists with, so the fee posting is told the
// type the clerk has chosen. With neither IPD nor OPD checked the answer is "A".
QString frmBatchAllocation::PatientTypeLetter() const
{
    if (optIn->isChecked())
        return QStringLiteral("I");
    if (OptOut->isChecked())
        return QStringLiteral("O");
    return QStringLiteral("A");
}

// Sends the lines of each stay and then one fee posting for the whole batch. It has no transaction
// or checks of its own and is meant to run inside AllocatePayments' save, after the receipt and
// balances have been confirmed there.
void frmBatchAllocation::PostBatch()
{
    const QString user = session::User().employeecode();
    const int rows = grdPatient->Rows();
    allocation::GridCells cells(*grdPatient);
    for (int row = 1; row < rows; ++row) {
        const QString stay = cells.Text(row, col::IdNum);
        allocation::BatchLine line;
        line.patientType = staykind::PatientType(stay);
        line.user = user;
        line.receipt = txtORNumber->text();
        // The whole bill is hospital bill plus fees, not the part being paid: 10,000.00 and
        // 2,000.00 give 12,000.00 on each line of the stay, whatever the payment.
        line.wholeBill = cells.Amount(row, col::HospitalBill) + cells.Amount(row, col::ProfFee);
        line.account = txtAccountNum->text();
        // Each amount goes out as a pair: one line with the stay, its revenue code and the
        // invoice, then one for the same amount with code "AI" and no stay or invoice. A payment
        // of 9,000.00 with a discount of 1,000.00 and no tax gives four lines: CP and AI for
        // 9,000.00, CD and AI for 1,000.00.
        auto post = [&](const QString& code, lang::Currency amount, bool payment) {
            line.stay = stay;
            line.revenueCode = code;
            line.amount = amount;
            line.itemCode = payment ? QStringLiteral("HM801") : QString();
            line.companyId = payment ? lblCompanyID->text() : QString();
            line.withInvoice = payment && ModTOLV::IsAllowClinicSystemSetup;
            line.invoice = txtInvoiceNumber->text();
            Run(allocation::BatchLineStatement(line));
            // The two lines share one record, so the stay, code and invoice are changed for the
            // second and set again at the start of the next call. The item code, company and
            // invoice flag carry over from the first line.
            line.stay.clear();
            line.revenueCode = QStringLiteral("AI");
            line.invoice.clear();
            Run(allocation::BatchLineStatement(line));
        };
        const lang::Currency payment = cells.Amount(row, col::HBPayment);
        if (!payment.IsZero()) {
            post(QStringLiteral("CP"), payment, true);
            // Runs after both payment lines of the stay have been sent, and only when there is a
            // payment; discount and tax alone do not call for it.
            Run(ledger::ReceivableRefreshNullStatement(lang::Trim(stay), user));
        }
        const lang::Currency discount = cells.Amount(row, col::HBDisc);
        if (!discount.IsZero())
            post(QStringLiteral("CD"), discount, false);
        const lang::Currency wtax = cells.Amount(row, col::HBWTax);
        if (!wtax.IsZero())
            post(QStringLiteral("WT"), wtax, false);
    }
    // The fees are not sent row by row: this one statement covers the batch, found by user,
    // receipt and patient type. Its first argument tells an invoice batch from a company one.
    Run(allocation::SaveProfessionalFeesStatement(!txtInvoiceNumber->text().isEmpty(), user, txtORNumber->text(),
                                                  PatientTypeLetter()));
}

void frmBatchAllocation::AllocatePayments()
{
    // An entry still open in the list is taken as Enter takes it, its row worked out again, before the totals
    // the clerk confirms are shown; an entry the list refuses stops the posting with the editor on it.
    if (!grdPatient->CommitEntry())
        return;
    // The figures have to be fresh at this point, since the clerk confirms what the boxes show and
    // ValidateEntries reads its payments from them.
    GetTotal();
    if (ui::MsgBox(QStringLiteral("Are you sure you want to save the allocated entries?"), ui::vbYesNo,
                   QStringLiteral("CONFIRMATION")) != ui::vbYes)
        return;
    if (!ValidateEntries())
        return;
    // Every line, refresh and the fee posting land together: a refusal anywhere leaves nothing
    // posted, is shown with the server's text, and leaves the window as the user entered it.
    lang::Currency drawn;
    {
        // What the receipt must cover is hospital and fee payments together; discounts and taxes
        // draw nothing from it. A row with 9,000.00 for the bill and 2,000.00 for fees adds
        // 11,000.00.
        allocation::GridCells cells(*grdPatient);
        for (int row = 1; row < grdPatient->Rows(); ++row)
            drawn += cells.Amount(row, col::HBPayment) + cells.Amount(row, col::PFPayment);
    }
    // Declared outside the save so that the reason outlives it and can be shown once the receipt
    // is no longer held.
    std::optional<QString> overdrawn;
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        // The receipt was checked when it was entered; it is checked against the list's account again
        // here, so that no line goes out under an account the receipt is not of.
        db::Recordset receipt =
            connection.OpenRecordset(allocation::ReceiptInfoStatement(txtORNumber->text()), db::CursorType::Static);
        const QString refusal = receipt.Eof() ? QStringLiteral("The receipt ") + lang::Trim(txtORNumber->text()) +
                                                    QStringLiteral(" could not be found.")
                                              : ReceiptRefusal(receipt);
        // The text needed from the record has been taken, so it is closed before the following
        // steps use the same connection.
        receipt.Close();
        if (!refusal.isEmpty()) {
            Message(refusal);
            throw session::SaveAbandoned();
        }
        // The unallocated amount shown was read when the receipt was entered; what another workstation
        // allocated since is gone. What is left now, held until this posting ends, is what it may draw.
        overdrawn = allocation::OverdrawnReceipt(
            drawn, allocation::HeldLumpSumLeft(connection, lang::Trim(txtORNumber->text())),
            QStringLiteral("Total Payment is greater than the UnAllocated Amount. Please check your entries."),
            QStringLiteral("UnAllocated Amount: "));
        // Leaving by exception is what keeps PostBatch from running; the message itself waits
        // until the save has ended.
        if (overdrawn)
            throw session::SaveAbandoned{};
        // The hospital bills were read when the list was loaded and the doctors' balances when their deductions
        // were entered; a bill or fee another workstation paid since must not be paid again.
        QList<allocation::ListedStay> stays;
        {
            allocation::GridCells cells(*grdPatient);
            for (int row = 1; row < grdPatient->Rows(); ++row)
                if (const QString stay = lang::Trim(cells.Text(row, col::IdNum)); !stay.isEmpty())
                    stays.append({stay, cells.Amount(row, col::HospitalBill), cells.Amount(row, col::PFPayment)});
        }
        // Gives no result to test, so a changed balance can only stop the save by an exception,
        // and it therefore has to stand before PostBatch. The stays carry the amounts as listed in
        // the grid, and loadedDoctors_ the doctors' balances as they were when the fee window was
        // saved.
        allocation::RefuseBalancesChangedSince(connection, !txtInvoiceNumber->text().isEmpty(),
                                               session::User().employeecode(), stays, loadedDoctors_);
        PostBatch();
    });
    if (overdrawn)
        Message(*overdrawn);
    // The window and its work rows are left untouched on this path, so the clerk can correct the
    // entries and try again.
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("Lumpsum Payment has been successfully allocated!"), ui::vbInformation,
               QStringLiteral("MESSAGE"));
    // The report is asked for by receipt number, so it has to come before CancelBatch, which
    // clears that box.
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\AllocationVerification.rpt"),
                                             {lang::Trim(txtORNumber->text()), ModTOLV::HospitalAddress}),
                       {.caption = QStringLiteral("Payment Allocation Verification")});
    CancelBatch();
}

// Replaces what was remembered for the stay instead of adding to it: a stay saved with three
// doctors and later with two keeps just the two later entries. The posting compares these balances
// with the current ones, so a leftover older entry could stop it for no reason.
void frmBatchAllocation::DoctorsSaved(const QString& stay, const QList<allocation::LoadedDoctorBalance>& doctors)
{
    loadedDoctors_.removeIf([&](const allocation::LoadedDoctorBalance& d) { return d.stay == stay; });
    loadedDoctors_.append(doctors);
}

// Opens the per-doctor window for the current row and takes its totals back through the members
// FP, FD and ProfTax. They are filled from the row beforehand, so closing the window without
// saving writes the same amounts back.
void frmBatchAllocation::BrowseFees()
{
    if (grdPatient->Col() != col::PFPayment)
        return;
    const int row = grdPatient->Row();
    frmBatchInvoiceProf& fees = frmBatchInvoiceProf::Default();
    fees.BatchWindow = this;
    // An empty invoice box means the list was built by patient under a company; the balance check
    // and the fee posting make the same distinction.
    fees.BatchType = txtInvoiceNumber->text().isEmpty() ? QStringLiteral("COMPANY") : QStringLiteral("INVOICE");
    fees.IDNUM = grdPatient->GetText(row, col::IdNum);
    // Until the window hands totals back, the row keeps its own: a window that fails hands back nothing.
    {
        allocation::GridCells cells(*grdPatient);
        FP = cells.Amount(row, col::PFPayment);
        FD = cells.Amount(row, col::PFDisc);
        ProfTax = cells.Amount(row, col::PFWTax);
    }
    // The stay and batch type are set before loading so that they are in place when the window
    // loads; the patient's name is written into its label once the window is loaded.
    fees.Load();
    fees.lblPxName->setText(grdPatient->GetText(row, col::PatientName));
    fees.Show(ui::Modal);
    const int current = grdPatient->Row();
    allocation::GridCells cells(*grdPatient);
    cells.SetAmount(current, col::PFPayment, FP);
    cells.SetAmount(current, col::PFDisc, FD);
    cells.SetAmount(current, col::PFWTax, ProfTax);
    GetTotal();
}

// Brings the row's dependent amounts up to date on entering a cell and after an edit is accepted.
// The row is worked out first, because the totals are added up from its cells.
void frmBatchAllocation::GridEnterCell()
{
    const int row = grdPatient->Row();
    allocation::GridCells cells(*grdPatient);
    allocation::EnterBatchCell(cells, row, ModTOLV::ActivateTOLVBatchAllocationPP == 1);
    // Columns above 4 begin with D%, the first one the clerk can type in; moving through the stay,
    // name and bill columns or a blank row changes no total and skips the recount.
    if (!lang::Trim(cells.Text(row, col::IdNum)).isEmpty() && grdPatient->Col() > 4)
        GetTotal();
}

// Catches the case where the clerk goes straight from an amount to another control, so that no
// further cell is entered to bring the totals up to date. The header and blank rows are passed
// over.
void frmBatchAllocation::GridLostFocus()
{
    const int row = grdPatient->Row();
    if (row >= 1 && !lang::Trim(grdPatient->GetText(row, col::IdNum)).isEmpty() && grdPatient->Col() > 4)
        GetTotal();
}
