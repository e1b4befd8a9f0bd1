/*
 * Applies receipt amounts to rental assessments, takes them back, and revokes unpaid lines. Enter
 * in the assessment box fills the grid; entering a grid cell shows its revenue and the
 * assessment's balance and opens the receipt box; Enter there reads what the receipt has left, or
 * has paid, and opens the amount box. Allocate and Adjust check the typed amount against those
 * figures, kept as Currency members, before asking the clerk. The write then runs in a transaction
 * that first takes the allocations' lock and reads its limit afresh; on success the window is
 * emptied.
 */
#include "rentals/frmPayment.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "rentals/RentalControls.h"
#include "rentals/RentalRecords.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using lang::Currency;

namespace rentals {

QString LoadAssessmentDetailsStatement(const QString& refNum)
{
    return "BILLING..sp_Tolv_LoadAssessmentDetails " + db::Quote(refNum);
}

QString ServerDateStatement()
{
    return QStringLiteral("Select getdate() as ServerDate");
}

// Marks the lines of the revenue under the assessment, not just the one chosen in the grid, and
// overwrites any receipt number they had. The isnull matters: a NULL status compared with 'R'
// would be neither true nor false, and the line would be passed over.
QString MarkAllocatedStatement(const QString& receipt, const QString& refNum, const QString& revenueId)
{
    return "Update Billing..tbCashassessment set ORNumber = " + db::Quote(receipt) +
           ", RecordStatus = '1', isPartial = 1 where Refnum = " + db::Quote(refNum) +
           " and RevenueID = " + db::Quote(revenueId) + " and isnull(RecordStatus,'') <> 'R'";
}

// Adds a row and changes none, so several receipts, or several amounts of one receipt, can stand
// against the same assessment.
QString AllocationStatement(const QString& transDate, const QString& revenueId, const QString& refNum,
                            const QString& receipt, Currency amount, const QString& user)
{
    return "Insert Billing..tbRentalLumpSum (TransDate,RevenueID, RefNum, ORNumber,Amount, UserID) Values(" +
           QStringList{db::Quote(transDate), db::Quote(revenueId),         db::Quote(refNum),
                       db::Quote(receipt),   db::Quote(amount.ToString()), db::Quote(user)}
               .join(QLatin1Char(',')) +
           ")";
}

// An adjustment is a further row in the allocation table with the amount negated; the row it
// corrects stays. Taking 200 back from an allocation of 500 writes -200, and the two rows add up
// to 300. The amount can go in unquoted because it is formatted from a Currency, not taken from
// typed text.
QString AdjustmentStatement(const QString& transDate, const QString& revenueId, const QString& refNum,
                            const QString& receipt, Currency amount, const QString& user)
{
    return "Insert Billing..tbRentalLumpSum (TransDate,RevenueID, RefNum, ORNumber,Amount, UserID) Values(" +
           QStringList{db::Quote(transDate), db::Quote(revenueId), db::Quote(refNum), db::Quote(receipt)}.join(
               QLatin1Char(',')) +
           "," + (-amount).ToString() + " ," + db::Quote(user) + ")";
}

// Touches only lines whose receipt number is NULL or empty, so a line marked by an allocation is
// left as it is. The word written into ORNumber is the one the button handlers compare the grid's
// cell with; change it in both places or revoked lines are no longer recognised.
QString RevokeStatement(const QString& refNum, const QString& revenueId)
{
    return "Update Billing..tbCashassessment set ORNumber = 'REVOKED', RecordStatus = 'R' where Refnum = " +
           db::Quote(refNum) + " and RevenueID " + RevocableRevenuesSql(revenueId) + " and isnull(ORNumber,'') = ''";
}

} // namespace rentals

namespace {

// Starts with a line break because it is appended to another sentence in the same message box.
const QString kCheckEntry = QStringLiteral("\r\nPlease check your entry before proceeding.");
const QString kChooseLine = QStringLiteral("Please select the assessment entry to be allocated.");

void inform(const QString& message, const QString& title)
{
    ui::MsgBox(message, ui::vbInformation, title);
}

} // namespace

frmPayment::frmPayment()
{
    SetCaption(QStringLiteral("Post Payment"));
}

void frmPayment::BuildControls()
{
    SetCaption(QStringLiteral("Post Payment"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    auto label = [&](const QString& caption, int row, int col) {
        auto* l = new QLabel(caption, this);
        fields->addWidget(l, row, col);
        return l;
    };

    label(QStringLiteral("Assessment #"), 0, 0);
    txtAssessmentNum = rentals::NewBox(this, QStringLiteral("txtAssessmentNum"), false);
    QFont bold = txtAssessmentNum->font();
    bold.setBold(true);
    txtAssessmentNum->setFont(bold);
    fields->addWidget(txtAssessmentNum, 0, 1);
    label(QStringLiteral("Occupant"), 1, 0);
    txtOccupant = rentals::NewBox(this, QStringLiteral("txtOccupant"), false);
    fields->addWidget(txtOccupant, 1, 1, 1, 3);
    // The payment is allocated to the assessment of the number typed; its occupant is shown.
    ui::FitToColumn(txtAssessmentNum, QStringLiteral("Billing..tbCashAssessment.RefNum"), 20);
    ui::NoColumn(txtOccupant);
    label(QStringLiteral("Revenue"), 2, 0);
    auto* revenueCode = new QHBoxLayout;
    txtRevenueID = rentals::NewBox(this, QStringLiteral("txtRevenueID"), true);
    cmdSearchRevenue = rentals::NewButton(this, QStringLiteral("..."), QStringLiteral("cmdSearchRevenue"));
    cmdSearchRevenue->setFixedWidth(28);
    revenueCode->addWidget(txtRevenueID);
    revenueCode->addWidget(cmdSearchRevenue);
    fields->addLayout(revenueCode, 2, 1);
    txtRevenueName = rentals::NewBox(this, QStringLiteral("txtRevenueName"), true);
    fields->addWidget(txtRevenueName, 2, 2, 1, 2);
    Label3 = label(QStringLiteral("Receipt #"), 3, 0);
    txtORNumber = rentals::NewBox(this, QStringLiteral("txtORNumber"), true);
    fields->addWidget(txtORNumber, 3, 1);
    Label4 = label(QStringLiteral("OR Amount"), 4, 0);
    txtORAmount = rentals::NewBox(this, QStringLiteral("txtORAmount"), true);
    fields->addWidget(txtORAmount, 4, 1);
    Label5 = label(QStringLiteral("Remittance"), 3, 2);
    txtRemittance = rentals::NewBox(this, QStringLiteral("txtRemittance"), true);
    fields->addWidget(txtRemittance, 3, 3);
    label(QStringLiteral("Balance"), 4, 2);
    txtRevenueAmount = rentals::NewBox(this, QStringLiteral("txtRevenueAmount"), true);
    fields->addWidget(txtRevenueAmount, 4, 3);
    Label7 = label(QStringLiteral("For Adjustment"), 5, 2);
    txtAdjustment = rentals::NewBox(this, QStringLiteral("txtAdjustment"), true);
    fields->addWidget(txtAdjustment, 5, 3);
    layout->addLayout(fields);

    grdCharges = new ctlGrid(this);
    grdCharges->setObjectName(QStringLiteral("grdCharges"));
    grdCharges->setMinimumSize(700, 220);
    layout->addWidget(grdCharges, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = rentals::NewButton(this, QStringLiteral("&Allocate"), QStringLiteral("cmdSave"));
    cmdAdjust = rentals::NewButton(this, QStringLiteral("&Adjust"), QStringLiteral("cmdAdjust"));
    cmdRevoke = rentals::NewButton(this, QStringLiteral("&Revoke Assessment "), QStringLiteral("cmdRevoke"));
    cmdCancel = rentals::NewButton(this, QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdSave.data(), cmdAdjust.data(), cmdRevoke.data(), cmdCancel.data()})
        buttons->addWidget(b);
    // Allocate and Revoke start hidden, and no handler here shows them: whoever sets the window's
    // mode has to show the button it needs.
    cmdSave->hide();
    cmdRevoke->hide();
    layout->addLayout(buttons);

    // A key filter returns the key to be typed, or 0 to swallow it. Enter is swallowed here
    // because it loads the assessment; the load runs inside Guard, as it queries the database from
    // a key press.
    ui::SetKeyFilter(txtAssessmentNum, [this](int key) {
        if (key != ui::vbKeyReturn)
            return ui::UpperCaseLetter(key);
        ui::Guard([&] { LoadGridData(); });
        return 0;
    });
    ui::SetKeyFilter(txtORNumber, [this](int key) {
        // The receipt box opens when a line is chosen; a clerk typing into it before is told why nothing
        // comes.
        if (txtORNumber->isReadOnly() && (key == ui::vbKeyReturn || key >= 32)) {
            inform(kChooseLine, QStringLiteral("IMPORTANT"));
            return 0;
        }
        if (key != ui::vbKeyReturn)
            return key;
        ui::Guard([&] { LoadORAmount(); });
        return 0;
    });
    // Codes below 32 pass so that Backspace and the other control keys still work. A minus sign
    // cannot be typed, but a second point can, which is why the text is checked again on leaving
    // the box and in Value.
    ui::SetKeyFilter(txtORAmount,
                     [](int key) { return key < 32 || QStringLiteral("1234567890.").contains(QChar(key)) ? key : 0; });
    // The check also rewrites the box as the amount that would be stored, so the clerk sees the
    // figure that is going to be compared and posted.
    ui::SetLeaveCheck(txtORAmount, [this] {
        if (ui::ShowStoredAmount(txtORAmount))
            return true;
        RefuseAmount();
        return false;
    });
    // Cancel must work even while the amount box holds something unreadable; otherwise the clerk
    // would have to mend the amount just to close the window.
    ui::SetSkipsLeaveCheck(cmdCancel);
    ui::Connect(grdCharges.data(), &ctlGrid::EnterCell, this, [this] { grdCharges_EnterCell(); });
    ui::Connect(cmdSave.data(), &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::Connect(cmdAdjust.data(), &QPushButton::clicked, this, [this] { cmdAdjust_Click(); });
    ui::Connect(cmdRevoke.data(), &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { Unload(); });
    SetSizeTwips(11400, 7200);
}

// Fields first, then the grid: ClearAll does not touch the grid, and InitializeGrid does not touch
// the boxes.
void frmPayment::Form_Load()
{
    ClearAll();
    InitializeGrid();
}

void frmPayment::ClearAll()
{
    for (QLineEdit* edit : {txtAssessmentNum.data(), txtOccupant.data(), txtORNumber.data(), txtRevenueID.data(),
                            txtRevenueName.data(), txtRevenueAmount.data(), txtRemittance.data(), txtAdjustment.data()})
        edit->clear();
    // The kept amounts go to zero together with the boxes that show them. Allocate and Adjust test
    // the members and not the texts, so a figure left here would let the next entry be checked
    // against the previous assessment or receipt.
    balance_ = remittance_ = paidByReceipt_ = Currency();
    // Zero, and not empty, is the resting value; the buttons refuse it because they require an
    // amount above zero.
    txtORAmount->setText(QStringLiteral("0"));
}

// Gives the grid its headings, widths and locks, with one row under the heading. It writes no text
// below row 0, so old lines have to be cleared separately, as ClearGridCharges does.
void frmPayment::InitializeGrid()
{
    ctlGrid& grid = *grdCharges;
    grid.SetCols(8);
    grid.SetRows(2);
    // An entry's position is its column number, so the order has to follow the Column enum in the
    // header.
    const struct {
        const char* caption;
        int width; // twips; -1 the grid's default
        bool locked;
    } columns[] = {
        {"", 0, true},          {"RevenueID", 1300, true}, {"Description", 2800, true}, {"Quantity", 1100, true},
        {"Amount", 1100, true}, {"OR Number", 1100, true}, {"Status", 1100, true},      {"", -1, false}};
    for (int c = 0; c < 8; ++c) {
        grid.SetText(0, c, QString::fromLatin1(columns[c].caption));
        // A width of 0 is applied and hides column 0, while -1 skips the call and leaves the last
        // column at the grid's own width.
        if (columns[c].width >= 0)
            grid.SetColWidth(c, int(columns[c].width));
        grid.SetColumnLock(c, columns[c].locked);
    }
    ui::NoColumn(&grid, 7); // the spare column after the status: no save reads what is typed there
}

// Cutting the grid to 7 columns takes colRevenueName (7) away, and the loop then blanks columns 1
// to 6 of the one remaining row. InitializeGrid has to follow to bring the eighth column back,
// since LoadGridData and grdCharges_EnterCell use it.
void frmPayment::ClearGridCharges()
{
    grdCharges->SetCols(7);
    grdCharges->SetRows(2);
    for (int c = 1; c < 7; ++c)
        grdCharges->SetText(1, c, QString());
}

// Runs on Enter in the assessment box. The occupant is taken from the first record only, since the
// name belongs to the assessment and not to a line.
void frmPayment::LoadGridData()
{
    db::Recordset rs = session::OpenClient(rentals::LoadAssessmentDetailsStatement(txtAssessmentNum->text().trimmed()));
    if (!rs.Eof())
        txtOccupant->setText(lang::ToText(rs[QStringLiteral("Name")]));
    // Only the lines of the assessment just loaded: an earlier, longer load leaves no row behind.
    ctlGrid& grid = *grdCharges;
    // Shrinking drops the surplus rows but keeps row 1, so its cells are blanked by hand; an
    // assessment without lines then shows one empty row.
    grid.SetRows(2);
    for (int c = 1; c < grid.Cols(); ++c)
        grid.SetText(1, c, QString());
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++row;
        if (row >= grid.Rows())
            grid.SetRows(int(row + 1));
        grid.SetText(row, colRevenueID, lang::ToText(rs[QStringLiteral("RevenueID")]));
        grid.SetText(row, colDescription, lang::ToText(rs[QStringLiteral("ItemName")]));
        grid.SetText(row, colQuantity, lang::GroupedAmount(rs[QStringLiteral("Quantity")]));
        grid.SetText(row, colAmount, lang::GroupedAmount(rs[QStringLiteral("Amount")]));
        grid.SetText(row, colORNumber, lang::ToText(rs[QStringLiteral("ORNumber")]));
        grid.SetText(row, colStatus, lang::ToText(rs[QStringLiteral("RecordStatus")]));
        grid.SetText(row, colRevenueName, lang::ToText(rs[QStringLiteral("RevenueName")]));
    }
}

// Choosing a line fixes the revenue to be paid, adjusted or revoked. The balance is asked for by
// assessment number alone, so it is what the whole assessment still owes, and moving between lines
// changes the revenue but not what the balance stands for. The figure is read without the lock, so
// cmdSave_Click reads it again before writing.
void frmPayment::grdCharges_EnterCell()
{
    txtRevenueID->setText(CurrentCell(colRevenueID));
    txtRevenueName->setText(CurrentCell(colRevenueName));
    txtORNumber->setReadOnly(false);
    ShowAmount(txtRevenueAmount, balance_, rentals::GetAssessmentRemaining(txtAssessmentNum->text().trimmed()));
}

// Runs on Enter in the receipt box. A receipt without a rental line is turned away before any
// figure is read.
void frmPayment::LoadORAmount()
{
    const QString receipt = txtORNumber->text().trimmed();
    if (!rentals::IsRentalReceipt(receipt)) {
        txtORAmount->setText(QStringLiteral("0"));
        inform("Receipt " + receipt + " has no rental line, so it cannot pay a rental assessment.",
               QStringLiteral("Information"));
        return;
    }
    // Only the figure of the current mode is read: remittance_ for payment, paidByReceipt_ for
    // anything else. Each button tests its own member for zero, so after ClearAll a receipt typed
    // without pressing Enter is refused, as nothing has been read for it.
    if (PaymentType == QLatin1String("P"))
        ShowAmount(txtRemittance, remittance_, rentals::GetReceiptRemaining(receipt));
    else
        ShowAmount(txtAdjustment, paidByReceipt_,
                   rentals::GetAllocatedByReceipt(txtAssessmentNum->text().trimmed(), receipt));
    // The amount can be typed only once a receipt was accepted and its limit is known.
    txtORAmount->setReadOnly(false);
}

QString frmPayment::CurrentCell(int col) const
{
    return grdCharges->GetText(grdCharges->Row(), int(col));
}

// Sets the member and the box together, so that what the clerk sees and what the checks compare
// come from the same amount. The kept parameter is a reference to balance_, remittance_ or
// paidByReceipt_.
void frmPayment::ShowAmount(QLineEdit* box, Currency& kept, Currency amount)
{
    kept = amount;
    box->setText(amount.ToString());
}

// Unreadable text gives zero instead of an error. Both callers accept only amounts above zero, so
// empty, malformed and zero entries end in the same refusal.
Currency frmPayment::Value(QLineEdit* box) const
{
    // The box shows the cents that are stored; a lone point or two points are no amount at all.
    if (!ui::ShowStoredAmount(box))
        return Currency();
    return lang::CurrencyOrZero(box->text());
}

// Shared by the leave check and the two buttons; the focus goes back to the amount so the clerk
// can retype it at once.
void frmPayment::RefuseAmount()
{
    const bool adjusting = PaymentType != QLatin1String("P");
    inform(QStringLiteral("Please input amount for %1.").arg(adjusting ? "adjustment" : "allocation") + kCheckEntry,
           QStringLiteral("Information"));
    txtORAmount->setFocus();
}

// The date comes from the database server, so the rows posted from different workstations follow
// one clock. Callers must test for nullopt, which means that a message has already been shown and
// they should just return.
std::optional<QString> frmPayment::CheckLineAndReceipt()
{
    if (txtRevenueID->text().isEmpty()) {
        inform(kChooseLine, QStringLiteral("IMPORTANT"));
        return std::nullopt;
    }
    db::Recordset now = session::OpenClient(rentals::ServerDateStatement());
    const QString serverDate =
        now.Eof() ? QString() : ModTOLV::GeneralDateText(lang::CDate(now[QStringLiteral("ServerDate")]));
    if (txtORNumber->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the Receipt Number."), ui::vbCritical, QStringLiteral("IMPORTANT"));
        return std::nullopt;
    }
    return serverDate;
}

// Checks in the order amount, revoked line, receipt used up, balance, remittance, and only then
// asks for confirmation. With a balance of 1,000 and a remittance of 600, an amount of 700 passes
// the balance and is refused by the remittance; exactly 600 is accepted.
void frmPayment::cmdSave_Click()
{
    const std::optional<QString> serverDate = CheckLineAndReceipt();
    if (!serverDate)
        return;
    const Currency amount = Value(txtORAmount);
    if (!(amount > Currency())) {
        RefuseAmount();
        return;
    }
    if (CurrentCell(colORNumber) == QLatin1String("REVOKED")) {
        inform(QStringLiteral("Selected entry has been revoked."), QStringLiteral("MESSAGE"));
        return;
    }
    const QString overBalance = "Total amount entered is greater than remaining balance." + kCheckEntry;
    const QString overRemittance =
        "Total amount entered is greater than remaining amount for allocation." + kCheckEntry;
    if (remittance_.IsZero()) {
        inform("There are zero amount remaining for allocation" + kCheckEntry, QStringLiteral("Information"));
        return;
    }
    if (amount > balance_) {
        inform(overBalance, QStringLiteral("Information"));
        return;
    }
    if (amount > remittance_) {
        inform(overRemittance, QStringLiteral("Information"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to allocate OR Payment?"), ui::vbYesNo,
                   QStringLiteral("IMPORTANT")) != ui::vbYes)
        return;
    const QString refNum = txtAssessmentNum->text().trimmed();
    const QString receipt = txtORNumber->text().trimmed();
    const QString revenue = txtRevenueID->text().trimmed();
    // Filled inside the transaction but shown after it, so that no message box waits for the clerk
    // while the allocations are locked. A non-empty text also tells a refusal apart from a save
    // that failed for another reason.
    QString refusal;
    // The remainders shown were read when the line was chosen; another workstation may have allocated
    // since. They are read again under the lock, and the line is marked only with its allocation row.
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        rentals::LockRentalAllocations(connection);
        if (amount > rentals::GetAssessmentRemaining(connection, refNum))
            refusal = overBalance;
        else if (amount > rentals::GetReceiptRemaining(connection, receipt))
            refusal = overRemittance;
        // Leaves the lambda before either statement has run, so a refused amount writes nothing.
        if (!refusal.isEmpty())
            throw session::SaveAbandoned();
        connection.Execute(rentals::MarkAllocatedStatement(receipt, refNum, revenue));
        connection.Execute(rentals::AllocationStatement(*serverDate, revenue, refNum, receipt, amount,
                                                        session::User().employeecode()));
    });
    if (!refusal.isEmpty())
        inform(refusal, QStringLiteral("Information"));
    // When the save did not go through, the fields are kept and the clerk can try again without
    // retyping.
    if (saved)
        AfterAction(QStringLiteral("Payment has been successfully allocated."));
}

// Mirrors cmdSave_Click, with one limit in place of two: what this receipt has paid on this
// assessment. If that is 500, taking back 200 is allowed and 600 is refused. Only an allocation
// row is written; the assessment line keeps its receipt number and status.
void frmPayment::cmdAdjust_Click()
{
    const std::optional<QString> serverDate = CheckLineAndReceipt();
    if (!serverDate)
        return;
    const Currency amount = Value(txtORAmount);
    if (!(amount > Currency())) {
        RefuseAmount();
        return;
    }
    if (CurrentCell(colORNumber) == QLatin1String("REVOKED")) {
        inform(QStringLiteral("Selected entry has been revoked."), QStringLiteral("MESSAGE"));
        return;
    }
    if (paidByReceipt_.IsZero()) {
        inform("There are zero amount remaining for adjustment" + kCheckEntry, QStringLiteral("Information"));
        return;
    }
    const QString overAllocated = "Total amount entered is greater than remaining amount for adjustment." + kCheckEntry;
    if (amount > paidByReceipt_) {
        inform(overAllocated, QStringLiteral("Information"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to adjust OR Payment?"), ui::vbYesNo,
                   QStringLiteral("IMPORTANT")) != ui::vbYes)
        return;
    const QString refNum = txtAssessmentNum->text().trimmed();
    const QString receipt = txtORNumber->text().trimmed();
    bool refused = false;
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        rentals::LockRentalAllocations(connection);
        // Another adjustment may have been posted while the confirmation was open; without this
        // second reading, both could take back the same money.
        if (amount > rentals::GetAllocatedByReceipt(connection, refNum, receipt)) {
            refused = true;
            throw session::SaveAbandoned();
        }
        connection.Execute(rentals::AdjustmentStatement(*serverDate, txtRevenueID->text().trimmed(), refNum, receipt,
                                                        amount, session::User().employeecode()));
    });
    if (refused)
        inform(overAllocated, QStringLiteral("Information"));
    if (saved)
        AfterAction(QStringLiteral("Payment has been successfully adjusted."));
}

// Needs a chosen line but neither receipt nor amount. The chosen line only names the revenue:
// RevokeStatement then covers the open lines of that revenue in the assessment.
void frmPayment::cmdRevoke_Click()
{
    if (txtRevenueID->text().isEmpty()) {
        inform(QStringLiteral("Please select the assessment entry to be revoked."), QStringLiteral("IMPORTANT"));
        return;
    }
    // Both conditions are needed to call a line processed. A revoked line also has a receipt text,
    // but its status is R and not 1, so it falls through to the next test and gets its own
    // message.
    if (CurrentCell(colStatus) == QLatin1String("1") && !CurrentCell(colORNumber).isEmpty()) {
        inform(QStringLiteral("Can't revoke selected entry. It's already been processed."), QStringLiteral("MESSAGE"));
        return;
    }
    if (CurrentCell(colORNumber) == QLatin1String("REVOKED")) {
        inform(QStringLiteral("Entry has already been revoked."), QStringLiteral("MESSAGE"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke entry?"), ui::vbYesNo,
                   QStringLiteral("IMPORTANT")) != ui::vbYes)
        return;
    const QString refNum = txtAssessmentNum->text().trimmed();
    const QString revenue = txtRevenueID->text().trimmed();
    // What was paid on the assessment stays paid: revoking lines it paid for would leave the assessment owing less
    // than nothing. Read under the allocations' lock, so that no payment lands between the check and the revoke.
    std::optional<Currency> overpaid;
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        rentals::LockRentalAllocations(connection);
        // Asked before the update, as what would be owed if the lines were gone. If the other
        // entries come to 800 and 1,000 has been paid, left is -200, overpaid becomes 200 and the
        // revoke is dropped. Exactly zero is allowed.
        const Currency left = rentals::GetRemainingAfterRevoke(connection, refNum, revenue);
        if (left < Currency()) {
            overpaid = -left;
            throw session::SaveAbandoned();
        }
        connection.Execute(rentals::RevokeStatement(refNum, revenue));
    });
    if (overpaid) {
        inform("Can't revoke selected entry. The payments on assessment " + refNum + " would exceed what its other " +
                   "entries owe by " + lang::Format(*overpaid, QStringLiteral("#,##0.00")) +
                   ".\r\nAdjust the payment first, then revoke the entry.",
               QStringLiteral("MESSAGE"));
        return;
    }
    if (saved)
        AfterAction(QStringLiteral("Entry has been successfully revoked."));
}

// The message comes first, while the entry it speaks of is still on screen. ClearGridCharges must
// run before InitializeGrid, which restores the column the former removes.
void frmPayment::AfterAction(const QString& message)
{
    inform(message, QStringLiteral("MESSAGE"));
    ClearAll();
    ClearGridCharges();
    InitializeGrid();
}
