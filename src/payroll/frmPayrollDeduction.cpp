/*
 * Runs the grid in which a clerk prepares salary deductions, and writes the finished rows to the
 * database. Enter in the floating editor goes to txtEntry_Enter, which looks up or computes the
 * cell's column; GoOn then leaves the cell, moves to the next unlocked one and opens the editor
 * there. The steps share the grid's current cell, its texts, the column locks and DistributionOK,
 * so a cell must be left before the grid moves. Save first validates the rows, then looks for
 * duplicates, then writes each row. withFees_ selects the split layout with its fee columns, or
 * the plain one.
 */
#include "payroll/frmPayrollDeduction.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmSearchCompany.h"
#include "lookup/frmSearchPatient.h"
#include "payroll/PayrollStatements.h"
#include "payroll/WindowParts.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/CountBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A column's place in the tables below is its number in the grid, so the order must match the
// Column enum. Entry 0 is the fixed column, hidden by its zero width.
struct GridColumn {
    const char* heading;
    int width; // twips
};

// The columns of both layouts; the plain one takes the first nine, wider where it has room.
const GridColumn kSplitColumns[] = {{"", 0},
                                    {"Code", 500},
                                    {"Employee ID", 1500},
                                    {"Employee Name", 3000},
                                    {"ID Num", 800},
                                    {"Patient Name", 3000},
                                    {"Amount Granted", 1500},
                                    {"Payment", 1000},
                                    {"Amortization", 800},
                                    {"PF TOTAL", 1000},
                                    {"HB TOTAL", 1500}};
// InitDeductionGrid reads as many entries as Columns() says, not as many as the table holds. A
// column added or dropped must change the table, the enum and Columns() together, or the loop
// reads past the end.
const GridColumn kPlainColumns[] = {{"", 0},
                                    {"Code", 1000},
                                    {"Employee ID", 1500},
                                    {"Employee Name", 3000},
                                    {"ID Num", 1000},
                                    {"Patient Name", 3000},
                                    {"Amount Granted", 1500},
                                    {"Payment", 1000},
                                    {"Amortization", 1500}};

// Besides display, this text serves as the measure of equality in LeaveDeductionCell: two amounts
// are the same there when they agree to two decimals.
QString Money(lang::Currency amount)
{
    return lang::Format(amount, QStringLiteral("0.00"));
}

} // namespace

// Creates the widgets first and connects them last, so the handlers find the grid and the editor
// in place. The grid gets its columns and rows later, from InitDeductionGrid in Form_Load.
void PayrollPreparation::BuildControls()
{
    SetCaption(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Salary Deduction"), this);
    payroll::Emphasize(heading);
    layout->addWidget(heading);

    auto* top = new QHBoxLayout;
    payroll::AddStayHeader(this, top, true, txtIDNum, txtRoom, txtHospNum, txtAccount, txtPatientName);
    layout->addLayout(top);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Patient Type:"), this));
    optPatientType.Add(0, new QRadioButton(QStringLiteral("In - Patient"), this));
    optPatientType.Add(1, new QRadioButton(QStringLiteral("Out - Patient"), this));
    for (int i = 0; i < 2; ++i) {
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType"));
        options->addWidget(optPatientType[i]);
    }
    options->addSpacing(ui::Twips(300));
    options->addWidget(new QLabel(QStringLiteral("Date Start"), this));
    StartDate = new ui::DatePicker(this);
    StartDate->setObjectName(QStringLiteral("StartDate"));
    options->addWidget(StartDate);
    options->addWidget(new QLabel(QStringLiteral("Date End"), this));
    EndDate = new ui::DatePicker(this);
    EndDate->setObjectName(QStringLiteral("EndDate"));
    options->addWidget(EndDate);
    for (ui::DatePicker* picker : {StartDate.data(), EndDate.data()}) {
        picker->SetFormat(ui::DatePicker::dtpCustom);
        picker->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    cboPayrollDate = new QComboBox(this);
    cboPayrollDate->setObjectName(QStringLiteral("cboPayrollDate"));
    // Form_Load selects by position: index 0 is the 15th, index 1 the 30th.
    cboPayrollDate->addItems({QStringLiteral("15th"), QStringLiteral("30th")});
    options->addWidget(new QLabel(QStringLiteral("Payroll Date"), this));
    options->addWidget(cboPayrollDate);
    options->addStretch();
    layout->addLayout(options);

    auto* note = new QLabel(withFees_ ? QStringLiteral("Select the PATIENT you want to prepare for Salary Deduction by "
                                                       "selecting first his/her patient type before you can proceed.")
                                      : QStringLiteral("Select the PATIENT you want for Salary Deduction by selecting "
                                                       "first his/her patient type before you can proceed."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    grdEntry = new ui::FlexGrid(this);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    // The editor is a child of the grid, so EnterDeductionCell can use the cell's rectangle as the
    // editor's geometry without converting coordinates.
    txtEntry = new QLineEdit(grdEntry);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();
    layout->addWidget(grdEntry, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(withFees_ ? QStringLiteral("Total Amount:") : QStringLiteral("Total Amount"), this));
    txtGross = new QLineEdit(this);
    txtGross->setObjectName(QStringLiteral("txtGross"));
    txtGross->setReadOnly(true);
    txtGross->setAlignment(Qt::AlignRight);
    bottom->addWidget(txtGross);
    bottom->addStretch();
    // The position of a caption becomes the index cmdOptions_Click switches on: 0 saves, 1 closes,
    // 2 deletes, 3 prints. Print is appended last so that the first three keep their numbers in
    // both layouts.
    QStringList captions{QStringLiteral("&Save"), QStringLiteral("&Close"),
                         withFees_ ? QStringLiteral("&Delete Row") : QStringLiteral("&Delete")};
    if (withFees_)
        captions << QStringLiteral("P&rint Only");
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("cmdOptions"));
        // In a dialog Qt lets Enter press an auto-default button; here Enter belongs to the cell
        // editor.
        button->setAutoDefault(false);
        cmdOptions.Add(i, button);
        bottom->addWidget(button);
        ui::Connect(button, &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    layout->addLayout(bottom);

    // Every key the clerk types drops the apostrophe and becomes a capital, as everywhere in this window.
    SetKeyPreview(lookup::UpperNoApostrophe);
    SetEscCloses(true);
    // Each change of the editor's text goes straight into the current grid cell, so on Enter or on
    // leaving the cell already holds what was typed. It also means that setting the editor's text
    // from code writes to whichever cell is current at that moment: move the grid first, then fill
    // the editor.
    ui::Connect(txtEntry, &QLineEdit::textChanged, this, [this](const QString& text) { grdEntry->SetText(text); });
    ui::Connect(txtEntry, &QLineEdit::returnPressed, this, [this] { txtEntry_Enter(); });
    ui::Connect(grdEntry, &ui::FlexGrid::LeaveCell, this, [this] { LeaveDeductionCell(); });
    ui::Connect(grdEntry, &ui::FlexGrid::EnterCell, this, [this] { UserEntersCell(); });
    ui::Connect(grdEntry, &ui::FlexGrid::Click, this, [this] { grdEntry_Click(); });
    // The focus sits in the picker's inner editor, so the filter is installed there to learn when
    // the clerk leaves the end date.
    EndDate->Editor()->installEventFilter(this);
    grdEntry->installEventFilter(this);
    resize(ui::Twips(15600), ui::Twips(8400));
}

// The opener must have set HospNum and AdmissionNumber before the load. The default payroll date
// is read before the pickers, since their values, the latest start date and the 15th/30th choice
// are all taken from it.
void PayrollPreparation::Form_Load()
{
    txtHospNum->setText(HospNum);
    txtIDNum->setText(AdmissionNumber);
    if (!withFees_)
        payroll::LoadStayHeader(
            HospNum, AdmissionNumber,
            {txtIDNum, txtRoom, txtHospNum, txtAccount[0], {txtPatientName[0], txtPatientName[1], txtPatientName[2]}});
    InitDeductionGrid();
    LoadDefaultPayrollDate();
    StartDate->SetValue(DefaultPayrollDate);
    StartDate->SetMaxDate(DefaultPayrollDate);
    EndDate->SetValue(DefaultPayrollDate);
    // A default date on the 15th selects the first entry, one on the 30th the second.
    cboPayrollDate->setCurrentIndex(DefaultPayrollDate.day() <= 15 ? 0 : 1);
    txtGross->setText(QStringLiteral("0.00"));
    DistributionOK = true;
}

// Only watches the events: each one still goes on to the base class, so the widgets handle their
// focus as usual. The pointer tests matter because a QPointer turns null once its widget is
// destroyed.
bool PayrollPreparation::eventFilter(QObject* watched, QEvent* event)
{
    if (EndDate && watched == EndDate->Editor() && event->type() == QEvent::FocusOut)
        ui::Guard([this] { CheckDateEnd(); });
    // The clerk tabbing into the grid starts editing its current cell; the window's own returns of the
    // focus to the grid do not.
    if (grdEntry && watched == grdEntry && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            ui::Guard([this] { EnterDeductionCell(); });
    }
    return ui::Form::eventFilter(watched, event);
}

QString PayrollPreparation::Cell(int row, int col) const
{
    return grdEntry->TextMatrix(row, col);
}

void PayrollPreparation::SetCell(int row, int col, const QString& text)
{
    grdEntry->SetTextMatrix(row, col, text);
}

// Brings the grid back to blank entry rows with the cursor on the first Code. It runs at load and
// again after a complete save, so whatever an entry changes in the locks is reset here too.
void PayrollPreparation::InitDeductionGrid()
{
    ui::FlexGrid::WindowMove move(*grdEntry);
    const GridColumn* columns = withFees_ ? kSplitColumns : kPlainColumns;
    grdEntry->Clear();
    grdEntry->SetCols(Columns());
    grdEntry->SetRows(kEntryRows + 1);
    grdEntry->SetFixedRows(1);
    grdEntry->SetFixedCols(1);
    for (int c = 0; c < Columns(); ++c) {
        SetCell(0, c, QString::fromLatin1(columns[c].heading));
        grdEntry->SetColWidth(c, columns[c].width);
    }
    for (int r = 1; r <= kEntryRows; ++r)
        for (int c = 1; c < Columns(); ++c)
            SetCell(r, c, QString());
    // Locks are held per column and not per row: locking Amount Granted after one row's entry also
    // closes it on the other rows until it is unlocked again. The vector must have Columns()
    // elements, as the cursor code indexes it by column.
    locked_.assign(Columns(), false);
    // These columns are filled by the lookups or by ComputeAmortization; the cursor skips them and
    // the editor does not open on them.
    for (int c : {0, int(colEmployeeID), int(colEmployeeName), int(colPatientName), int(colAmortization)})
        locked_[c] = true;
    // The split layout grants only what a stay search found; the plain one lets the clerk type it first.
    locked_[colAmountGranted] = withFees_;
    // One filter serves all columns because it asks for the current column at each key; outside
    // Code the key passes unchanged.
    ui::SetKeyFilter(txtEntry, [this](int key) { return grdEntry->Col() == colCode ? ui::UpperCaseLetter(key) : key; });
    grdEntry->SetRow(1);
    grdEntry->SetCol(colCode);
}

// When the query returns no row, DefaultPayrollDate keeps the value it had.
void PayrollPreparation::LoadDefaultPayrollDate()
{
    db::Recordset rs = session::OpenClient(payroll::DefaultPayrollDateStatement());
    if (!rs.Eof())
        DefaultPayrollDate = rs[QStringLiteral("PayrollDate")].toDateTime().date();
}

bool PayrollPreparation::IsPayrollDate(const QString& date)
{
    db::Recordset rs = session::OpenClient(payroll::PayrollDateStatement(date));
    return !rs.Eof() && payroll::IsPayrollDateAnswer(rs[QStringLiteral("PayrollDate")], date);
}

// Two cases are told apart. An end date before the default payroll date is set back to the
// default: with a default of 06/15, 06/10 becomes 06/15. A later date that IsPayrollDate does not
// accept brings a message, and the date stays as entered.
void PayrollPreparation::CheckDateEnd()
{
    if (EndDate->Value() >= DefaultPayrollDate) {
        if (!IsPayrollDate(EndText()))
            ui::MsgBox(QStringLiteral("You can only input every 15th of the Month or every end of the Month. Please "
                                      "verify your Date Entry before proceeding!"),
                       ui::vbInformation, QStringLiteral("Important!"));
        return;
    }
    ui::MsgBox(QStringLiteral("Invalid Date. Please verify your Date Entry before proceeding!"), ui::vbInformation,
               QStringLiteral("Important!"));
    EndDate->SetValue(DefaultPayrollDate);
}

// The duplicate check and the saved values both take the start date from here, so they compare the
// same text.
QString PayrollPreparation::StartText() const
{
    return payroll::DateText(StartDate->Value());
}

QString PayrollPreparation::EndText() const
{
    return payroll::DateText(EndDate->Value());
}

// One cell that is not blank is enough, whatever its column; the fixed column 0 is not looked at.
bool PayrollPreparation::QualifiedRow(int row) const
{
    for (int c = 1; c < Columns(); ++c)
        if (!Cell(row, c).trimmed().isEmpty())
            return true;
    return false;
}

// Lays the editor over the current cell with the cell's own text. On a locked column it does
// nothing, so callers need not test the lock themselves.
void PayrollPreparation::EnterDeductionCell()
{
    const int col = grdEntry->Col();
    if (col < 0 || col >= Columns() || locked_[col])
        return;
    txtEntry->setText(grdEntry->Text());
    txtEntry->setGeometry(grdEntry->CellRect(grdEntry->Row(), col));
    txtEntry->show();
    // One payment is offered on a row that has none yet; a row's own number of payments stays, so that
    // clicking through a finished row never changes its schedule.
    if (col == colPayment && grdEntry->Text().trimmed().isEmpty())
        txtEntry->setText(QStringLiteral("1"));
    // Taken after the 1 is offered, so that an untouched offer counts as no change: a blank cell
    // becomes "1", the remembered text is "1", and leaving without Enter computes nothing. In
    // other columns the memory is cleared, which keeps LeaveDeductionCell from comparing against
    // an old cell.
    paymentsOnEntry_ = col == colPayment ? std::optional<QString>(txtEntry->text()) : std::nullopt;
    txtEntry->selectAll();
    txtEntry->setFocus();
}

// Works on the cell being left, so it must run while the grid still stands on it; GoOn therefore
// calls it before moving. It closes the editor, reschedules a changed number of payments and, in
// the split layout, checks the fee parts when HB TOTAL is left.
void PayrollPreparation::LeaveDeductionCell()
{
    txtEntry->hide();
    grdEntry->setFocus();
    // A number of payments changed and left without Enter schedules the grant anew: what is saved always
    // pays the whole grant.
    if (paymentsOnEntry_ && grdEntry->Col() == colPayment) {
        const int row = grdEntry->Row();
        const bool changed = Cell(row, colPayment) != *paymentsOnEntry_;
        // Cleared before the schedule is computed, so one visit to the cell reschedules at most
        // once.
        paymentsOnEntry_.reset();
        if (changed && !Cell(row, colAmountGranted).trimmed().isEmpty()) {
            if (ui::CountOf(Cell(row, colPayment)).value_or(0) != 0)
                ComputeAmortization();
            else
                SetCell(row, colAmortization, QString()); // nothing to divide by: refused at Save
            ComputeTotalGranted();
        }
    }
    // HB TOTAL is the last column, so the check waits until the clerk has passed both parts of the
    // amount.
    if (!withFees_ || grdEntry->Col() != colHBTotal)
        return;
    const int row = grdEntry->Row();
    const lang::Currency fees =
        lang::CurrencyOrZero(Cell(row, colHBTotal)) + lang::CurrencyOrZero(Cell(row, colPFTotal));
    // With 1000.00 granted, a hospital part of 700.00 and a fee part of 300.00 pass; 700.00 and
    // 250.00 make 950.00 and are refused.
    if (Money(fees) != Money(lang::CurrencyOrZero(Cell(row, colAmountGranted)))) {
        ui::MsgBox(QStringLiteral("Amount Granted not distributed equally."), ui::vbInformation);
        ui::FlexGrid::WindowMove move(*grdEntry);
        grdEntry->SetRow(1);
        grdEntry->SetCol(colCode);
        grdEntry->setFocus();
        // The flag belongs to the window, not to a row. While it is false, grdEntry_Click refuses
        // to open the editor and GoOn does not reopen it; leaving an HB TOTAL cell whose parts add
        // up sets it back to true.
        DistributionOK = false;
    } else {
        DistributionOK = true;
    }
}

void PayrollPreparation::UserEntersCell()
{
    // In the plain layout a blank cell the clerk lands on sends the cursor to the row's Code, where an
    // entry begins.
    if (!withFees_ && grdEntry->Col() != colCode && grdEntry->Text().trimmed().isEmpty()) {
        ui::FlexGrid::WindowMove move(*grdEntry);
        grdEntry->SetCol(colCode);
    }
    EnterDeductionCell();
}

void PayrollPreparation::grdEntry_Click()
{
    if (withFees_ && !DistributionOK) {
        ui::MsgBox(QStringLiteral("Amount Granted not distributed equally."), ui::vbInformation);
        return;
    }
    EnterDeductionCell();
}

// Answers "2" also when neither button is chosen, which is why txtEntry_Enter asks for the type
// first: at Code in the split layout, at ID Num in the plain one.
QString PayrollPreparation::PatientTypeCode() const
{
    return optPatientType[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
}

// Acts by the column Enter was pressed in. A refusal returns early, so the cursor does not
// advance; the accepted cases break out of the switch and reach GoOn at the end.
void PayrollPreparation::txtEntry_Enter()
{
    const int row = grdEntry->Row();
    const bool typeChosen = optPatientType[0]->isChecked() || optPatientType[1]->isChecked();
    switch (grdEntry->Col()) {
    case colCode:
        if (withFees_ && !typeChosen) {
            ui::MsgBox(QStringLiteral("Please select patient type!"), ui::vbInformation, QStringLiteral("Message"));
            return;
        }
        if (!Validate(txtEntry->text())) {
            grdEntry->SetCol(colCode);
            return;
        }
        // The typed search text gives way to the code of the employee picked.
        SetCell(row, colCode, employeeCode_);
        SetCell(row, colEmployeeName, employeeName_);
        SetCell(row, colEmployeeID, employeeID_);
        break;
    // The plain layout checks the search text before it opens the list: "C" is refused, "CR" goes
    // through.
    case colIDNum: {
        const QString text = txtEntry->text();
        if (!withFees_) {
            QString refusal;
            if (!typeChosen)
                refusal = QStringLiteral("Please select patient type!");
            else if (text.isEmpty())
                refusal = QStringLiteral("Please Input ID Number or Patient's Last Name!");
            else if (text.size() == 1)
                refusal = QStringLiteral("Please input at least first 2 letters of the patient's last name!");
            if (!refusal.isEmpty()) {
                ui::MsgBox(refusal, ui::vbInformation, QStringLiteral("Message"));
                return;
            }
        }
        if (!ValidatePatient(text, PatientTypeCode(), withFees_ ? employeeCode_ : QString())) {
            grdEntry->SetCol(colIDNum);
            return;
        }
        // This is the same default instance ValidatePatient has just shown, so its amounts belong
        // to the stay picked there. They must be read before the list is opened again.
        const frmSearchPatient& pick = frmSearchPatient::Default();
        SetCell(row, colIDNum, stayNumber_);
        SetCell(row, colPatientName, patientName_);
        SetCell(row, colAmountGranted, lang::Format(pick.Amount));
        if (withFees_) {
            SetCell(row, colHBTotal, lang::Format(pick.HBAmount));
            SetCell(row, colPFTotal, lang::Format(pick.PFAmount));
        }
        // Opens the amount for this row, so the cursor stops there and the clerk can change what
        // was found.
        locked_[colAmountGranted] = false;
        break;
    }
    case colAmountGranted:
        // Rewrites the typed text in two decimals, so "1500" becomes "1500.00".
        SetCell(row, colAmountGranted, Money(lang::CurrencyOrZero(Cell(row, colAmountGranted))));
        // The amount is settled: the cursor passes over the column until another stay is found.
        locked_[colAmountGranted] = true;
        break;
    case colPayment:
        if (!IsPaymentEntered()) {
            ui::MsgBox(NoCountText(txtEntry->text()), ui::vbExclamation);
            txtEntry->hide();
            SetCell(row, colPayment, QString()); // the refused number goes: one payment is offered again
            // The clerk is taken back to the Payment cell to type a number of payments the amount divides by.
            EnterDeductionCell();
            return;
        }
        ComputeAmortization();
        ComputeTotalGranted();
        break;
    default:
        break;
    }
    GoOn();
}

// The order is fixed: leaving reads the old cell, moving changes it, and entering fills the
// editor, whose text is copied to the current cell. After an uneven distribution the editor stays
// closed.
void PayrollPreparation::GoOn()
{
    LeaveDeductionCell();
    MoveToNextDeductionCell();
    if (!withFees_ || DistributionOK)
        EnterDeductionCell();
}

// Goes right past locked columns, then to the first unlocked column of the next row. From Code (1)
// it skips 2 and 3 and lands on ID Num (4). From Payment (7) it skips Amortization (8): the split
// layout goes on to PF TOTAL (9), the plain one to Code in the next row.
bool PayrollPreparation::MoveToNextDeductionCell()
{
    int col = grdEntry->Col() + 1;
    while (col < Columns() && locked_[col])
        ++col;
    ui::FlexGrid::WindowMove move(*grdEntry);
    if (col < Columns()) {
        grdEntry->SetCol(col);
        return true;
    }
    // Rows() counts the heading, so with 20 entry rows it is 21 and the last entry row is 20.
    if (grdEntry->Row() >= grdEntry->Rows() - 1) {
        ui::MsgBox(QStringLiteral("Data entry is limited to %1 items only.").arg(kEntryRows), ui::vbInformation);
        cmdOptions[0]->setFocus();
        return false;
    }
    // The search ends at once, as Code is not among the locked columns.
    col = 1;
    while (col < Columns() && locked_[col])
        ++col;
    grdEntry->SetRow(grdEntry->Row() + 1);
    grdEntry->SetCol(col);
    return true;
}

bool PayrollPreparation::IsPaymentEntered() const
{
    // Zero leaves nothing to divide the amount by: refused as a blank is; so is a text that is no count
    // ("2.5", "1e1"), which the preparation could only keep as another number of payments.
    return ui::CountOf(txtEntry->text()).value_or(0) != 0;
}

// A text that does read as a count reaches the first message too, because it is refused only when
// it is zero. So "" and "0" ask for a quantity, while "2.5" is quoted back as not a whole number.
QString PayrollPreparation::NoCountText(const QString& typed)
{
    if (typed.trimmed().isEmpty() || ui::CountOf(typed))
        return QStringLiteral("Input quantity.");
    return QStringLiteral("The Payment \"%1\" is not a whole number of payments.").arg(typed.trimmed());
}

// Expects a count other than zero in the current row; txtEntry_Enter and LeaveDeductionCell both
// test that before calling.
void PayrollPreparation::ComputeAmortization()
{
    const int row = grdEntry->Row();
    const double paymentCount = ui::CountOf(Cell(row, colPayment)).value_or(0);
    const lang::Currency granted = lang::CurrencyOrZero(Cell(row, colAmountGranted));
    SetCell(row, colAmortization, Money(payroll::Amortization(granted, paymentCount)));
}

// Adds up the grid anew instead of adjusting the old total, so it is right after an amount changes
// or a row goes. Rows holding 1000.00 and 500.00 show 1500.00.
void PayrollPreparation::ComputeTotalGranted()
{
    lang::Currency total;
    for (int r = 1; r < grdEntry->Rows(); ++r)
        total += lang::CurrencyOrZero(Cell(r, colAmountGranted));
    txtGross->setText(Money(total));
}

void PayrollPreparation::cmdOptions_Click(int index)
{
    switch (index) {
    case 0:
        Save();
        break;
    case 1:
        CloseWindow();
        break;
    case 2:
        DeleteRow();
        break;
    case 3:
        PrintOnly();
        break;
    default:
        break;
    }
}

void PayrollPreparation::DeleteRow()
{
    const int row = grdEntry->Row();
    if (!QualifiedRow(row)) {
        ui::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
    } else if (ui::MsgBox(QStringLiteral("Are you sure to delete the entry?"), ui::vbYesNo | ui::vbQuestion,
                          QStringLiteral("MESSAGE")) == ui::vbYes) {
        ui::FlexGrid::WindowMove move(*grdEntry);
        // Fewer than three rows means the heading and a single entry row. That row is blanked
        // instead of removed, so the grid keeps a place to type in.
        if (grdEntry->Rows() < 3) {
            txtEntry->clear();
            for (int c = 1; c < Columns(); ++c)
                SetCell(row, c, QString());
        } else {
            grdEntry->RemoveItem(row);
            // The row below has moved up under the cursor; the editor takes its text, or it would
            // still show the deleted entry.
            txtEntry->setText(grdEntry->Text());
        }
    }
    ComputeTotalGranted();
}

void PayrollPreparation::Save()
{
    // Entries begin in row 1, so a blank Code there is taken as an empty grid.
    if (Cell(1, colCode).trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("There are no entry to be saved!"), ui::vbExclamation, QStringLiteral("Message"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to save the data?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Verification")) != ui::vbYes)
        return;
    // Runs left to right and stops at the first refusal, so no row is written before the whole
    // grid has passed both checks. Each step shows its own message; the grid is cleared only when
    // all three succeed.
    if (!ValidateDeductionRows() || !CheckDuplicatePreparation() || !SavePayrollDeductions())
        return;
    ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::vbInformation, QStringLiteral("Notification"));
    InitDeductionGrid();
    grdEntry->setFocus();
}

// Stops at the first bad row, names its employee and opens the editor there: on Payment when the
// number is no count, otherwise on Code. Rows without a Code are passed over.
bool PayrollPreparation::ValidateDeductionRows()
{
    for (int r = 1; r < grdEntry->Rows(); ++r) {
        if (Cell(r, colCode).trimmed().isEmpty())
            continue;
        // A number of payments left in its cell without Enter is held to the count rule here.
        const QString payments = Cell(r, colPayment);
        const bool noCount = !payments.trimmed().isEmpty() && !ui::CountOf(payments);
        // A blank amortization reads as zero, so a row with a Code but no schedule is refused
        // here.
        const lang::Currency amortization = lang::CurrencyOrZero(Cell(r, colAmortization));
        if (!noCount && amortization > lang::Currency())
            continue;
        const QString text = noCount ? NoCountText(payments) + QStringLiteral(" ")
                             : amortization == lang::Currency()
                                 ? QStringLiteral("You are not allowed to save zero quantity")
                                 : QStringLiteral("You are not allowed to enter a negative amount.");
        ui::MsgBox(text + Cell(r, colEmployeeID) + QStringLiteral("."));
        {
            // The braces end the WindowMove before the editor is opened on the new cell.
            ui::FlexGrid::WindowMove move(*grdEntry);
            grdEntry->SetRow(r);
            grdEntry->SetCol(noCount ? colPayment : colCode);
        }
        EnterDeductionCell();
        return false;
    }
    return true;
}

namespace {

// The duplicate check and the save both choose their rows with this test, so a row that is written
// has also been checked.
bool SavedRow(const QString& amortization, const QString& code)
{
    return !amortization.trimmed().isEmpty() && !code.trimmed().isEmpty();
}

} // namespace

// Asks the database row by row whether this stay is already prepared for this employee and start
// date, and stops at the first hit.
bool PayrollPreparation::CheckDuplicatePreparation()
{
    ui::Hourglass busy;
    for (int r = 1; r < grdEntry->Rows(); ++r) {
        if (!SavedRow(Cell(r, colAmortization), Cell(r, colCode)))
            continue;
        if (session::OpenClient(payroll::DuplicatePreparationStatement(StartText(), Cell(r, colIDNum),
                                                                       Cell(r, colEmployeeID), withFees_))
                .Eof())
            continue;
        // The wait cursor goes before the message, as the clerk has to answer it.
        busy.Release();
        ui::MsgBox(payroll::DuplicatePreparationText(SaveValues(r)), ui::vbInformation, QStringLiteral("Information!"));
        return false;
    }
    return true;
}

// The list is read by position, both for saving and for the duplicate message, so a new value may
// not be put in between. It holds 15 values, with the period's start and end in it twice.
QStringList PayrollPreparation::SaveValues(int row) const
{
    QStringList values{Cell(row, colIDNum),
                       Cell(row, colEmployeeID),
                       QStringLiteral("604"),
                       StartText(),
                       EndText(),
                       Cell(row, colAmountGranted),
                       Cell(row, colPayment),
                       Cell(row, colAmortization),
                       StartText(),
                       EndText(),
                       session::User().employeecode(),
                       Cell(row, colEmployeeName),
                       Cell(row, colCode),
                       Cell(row, colPatientName),
                       ModTOLV::BusinessDate};
    // For this client the split layout adds two more, 17 in all. The hospital part comes first
    // here, although the grid shows the fee part first.
    if (withFees_ && ModTOLV::ClientCode == QLatin1String("TRUO"))
        values << Cell(row, colHBTotal) << Cell(row, colPFTotal);
    return values;
}

// Writes the rows from the top and stops at the first one that fails. The result is true only when
// every qualifying row was written; otherwise the grid keeps the rest for another attempt.
bool PayrollPreparation::SavePayrollDeductions()
{
    ui::Hourglass busy;
    std::vector<int> saved;
    bool failed = false;
    for (int r = 1; r < grdEntry->Rows() && !failed; ++r) {
        if (!SavedRow(Cell(r, colAmortization), Cell(r, colCode)))
            continue;
        // Each preparation lands by itself: a refused row takes nothing of the rows saved before it. The check
        // above read the preparations before the save; another clerk may have saved the same one since.
        if (session::SaveInTransaction([&](db::Connection& connection) {
                // SavePreparation returns a refusal as text; throwing it inside the transaction
                // makes the row fail in the same way as a database error does.
                if (const std::optional<QString> refusal =
                        payroll::SavePreparation(connection, SaveValues(r), withFees_))
                    throw db::Error(*refusal);
            }))
            saved.push_back(r);
        else
            failed = true;
    }
    if (!failed)
        return true;
    // The rows already written leave the grid, so that saving again neither repeats them nor meets them
    // as duplicates of themselves.
    ui::FlexGrid::WindowMove move(*grdEntry);
    // Removed from the bottom up, since taking out a row shifts those below it. With rows 1 and 2
    // saved and row 3 refused, 2 goes first, then 1, and the refused row ends as row 1, where Save
    // looks for an entry. A blank row is added for each one removed, so the number of rows stays
    // the same.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        grdEntry->RemoveItem(*it);
        grdEntry->SetRows(grdEntry->Rows() + 1);
    }
    ComputeTotalGranted();
    return false;
}

void PayrollPreparation::PrintOnly()
{
    reportoutput::Show(
        reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\Report_SalaryDeduction.rpt"),
                              {StartText(), StartText(), ModTOLV::HospitalName, ModTOLV::HospitalAddress}),
        {.caption = QStringLiteral("Salary Deduction Report")});
}

void PayrollPreparation::CloseWindow()
{
    if (ui::MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Verification")) == ui::vbYes)
        Unload();
}

// The search form is a shared instance, so its query and caption are set before each showing. Show
// is modal and returns once the list is closed. Without a pick the answer is false and the
// employee found before is kept.
bool PayrollPreparation::Validate(const QString& searchText)
{
    frmSearchCompany& pick = frmSearchCompany::Default();
    pick.SearchCaption = QStringLiteral("Employees");
    pick.Criteria = QString();
    pick.Query = payroll::SearchEmployeeQuery(searchText);
    pick.Show(ui::Modal);
    if (!pick.Valid)
        return false;
    db::Recordset rs = session::OpenClient(payroll::EmployeeStatement(pick.ResultCode));
    if (!rs.Eof()) {
        employeeCode_ = rs.Fields(QStringLiteral("AccountNum")).Text();
        employeeName_ = rs.Fields(QStringLiteral("Company")).Text();
        employeeID_ = rs.Fields(QStringLiteral("EmployeeID")).Text();
    }
    return true;
}

// accountNum narrows the search only in the split layout. A refusal leaves the stay found before
// untouched; the amounts are not copied here, as txtEntry_Enter takes them from the search form.
bool PayrollPreparation::ValidatePatient(const QString& searchText, const QString& patientType,
                                         const QString& accountNum)
{
    frmSearchPatient& pick = frmSearchPatient::Default();
    pick.SearchCaption = QStringLiteral("Patient's List");
    pick.Criteria = searchText;
    pick.Criteria1 = patientType;
    pick.Query = withFees_ ? payroll::SearchPatientQuery(searchText, patientType, accountNum)
                           : payroll::SearchPatientQuery(searchText, patientType);
    pick.Show(ui::Modal);
    if (!pick.Valid)
        return false;
    db::Recordset rs = session::OpenClient(payroll::StayNameStatement(pick.ResultCode));
    // A stay whose bill fell to nothing since the list was shown is not taken; the row keeps what it had.
    if (rs.Eof())
        return false;
    stayNumber_ = rs.Fields(QStringLiteral("IDNUM")).Text();
    patientName_ = rs.Fields(QStringLiteral("Patient Name")).Text();
    return true;
}
