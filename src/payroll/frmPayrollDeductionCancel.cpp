/*
 * Finds salary deductions and lets the user change the amortization and number of payments of one
 * of them, or revoke it. A search fills the grid; clicking a row, or pressing Edit, reads that
 * deduction again from the database into the detail boxes and keeps its stored terms in loaded_.
 * Typing in either term recomputes the amount granted, and Save hands the new terms to the
 * database layer together with loaded_. Save and Revoke each write inside a transaction, and
 * neither writes while the patient name in the details is empty, so a row has to be loaded first.
 */
#include "payroll/frmPayrollDeductionCancel.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "payroll/PayrollStatements.h"
#include "payroll/WindowParts.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Error.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/CountBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Amortization and Payments take digits and the point; control keys pass.
int AmountKey(int key)
{
    // Codes below 32, such as Backspace (8) and Enter (13), come back unchanged; from 32 up only
    // the listed characters do. '5' (53) returns 53, while 'A' (65) and '-' (45) return 0. The
    // test sees one key at a time, so "1.2.3" gets past it, and the boxes need their leave checks
    // as well.
    return key >= 32 && !QStringLiteral("1234567890.").contains(QChar(key)) ? 0 : key;
}

} // namespace

// Creates the widgets from top to bottom, then attaches column limits, key filters, leave checks
// and signals. Those last steps take the box pointers, so they have to stay below the lines that
// create the boxes.
void frmPayrollDeductionCancel::BuildControls()
{
    SetCaption(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Salary Deduction Adjustment/Cancellation"), this);
    payroll::Emphasize(heading);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("Salary Deduction"), this));

    // Boxes start disabled unless the caller asks otherwise. The detail boxes rely on this:
    // Amortization and Payments stay closed until cmdEdit_Click opens them.
    const auto box = [](QWidget* parent, const char* name, bool enabled = false) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QLatin1String(name));
        edit->setEnabled(enabled);
        return edit;
    };
    auto* top = new QHBoxLayout;
    // Form_Load writes through these header pointers and control arrays, so they have to be set by
    // the time it runs.
    payroll::AddStayHeader(this, top, false, txtIDNum, txtRoom, txtHospNum, txtAccount, txtPatientName);
    layout->addLayout(top);

    // The four options share one frame and so one group: a patient type clears the search choice.
    auto* search = new QGroupBox(this);
    auto* searchGrid = new QGridLayout(search);
    // The index is not the value sent to the search: a checked optSearch[1] (last name) goes out
    // as "0", and any other state goes out as "1". cmdFind_Click does that translation.
    optSearch.Add(1, new QRadioButton(QStringLiteral("Patient's Last Name"), search));
    optSearch.Add(0, new QRadioButton(QStringLiteral("Patient ID #"), search));
    optPatientType.Add(0, new QRadioButton(QStringLiteral("In - Patient"), search));
    optPatientType.Add(1, new QRadioButton(QStringLiteral("Out - Patient"), search));
    searchGrid->addWidget(optSearch[1], 0, 0);
    searchGrid->addWidget(optSearch[0], 0, 1);
    searchGrid->addWidget(optPatientType[0], 0, 2);
    searchGrid->addWidget(optPatientType[1], 0, 3);
    txtSearch = box(search, "txtSearch", true);
    searchGrid->addWidget(txtSearch, 1, 0, 1, 2);
    StartDate = new ui::DatePicker(search);
    StartDate->setObjectName(QStringLiteral("StartDate"));
    EndDate = new ui::DatePicker(search);
    EndDate->setObjectName(QStringLiteral("EndDate"));
    for (ui::DatePicker* picker : {StartDate.data(), EndDate.data()}) {
        picker->SetFormat(ui::DatePicker::dtpCustom);
        picker->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    searchGrid->addWidget(new QLabel(QStringLiteral("Date Start"), search), 2, 0);
    searchGrid->addWidget(StartDate, 2, 1);
    searchGrid->addWidget(new QLabel(QStringLiteral("Date End"), search), 2, 2);
    searchGrid->addWidget(EndDate, 2, 3);
    cmdFind = new QPushButton(search);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // In a Qt dialog an auto-default button can be pressed by Enter. Enter in txtSearch already
    // runs the search through returnPressed, so the button stays out of it.
    cmdFind->setAutoDefault(false);
    searchGrid->addWidget(cmdFind, 1, 2);
    searchGrid->addWidget(new QLabel(QStringLiteral("Total Amount"), search), 3, 2);
    txtGross = box(search, "txtGross", true);
    // Enabled but read-only: the total can be selected and copied, while only code changes it.
    txtGross->setReadOnly(true);
    txtGross->setAlignment(Qt::AlignRight);
    searchGrid->addWidget(txtGross, 3, 3);
    layout->addWidget(search);

    auto* list = new QGroupBox(this);
    auto* listLayout = new QVBoxLayout(list);
    grdEntry = new ui::FlexGrid(list);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    listLayout->addWidget(grdEntry);
    layout->addWidget(list, 1);

    auto* details = new QGroupBox(QStringLiteral("Salary Deduction Details"), this);
    auto* detailsGrid = new QGridLayout(details);
    txtPatName = box(details, "txtPatName");
    txtEmpName = box(details, "txtEmpName");
    txtAmortization = box(details, "txtAmortization");
    txtPayments = box(details, "txtPayments");
    txtAmount = box(details, "txtAmount");
    txtSequenceNum = box(details, "txtSequenceNum");
    const std::pair<const char*, QLineEdit*> detailBoxes[] = {
        {"Patient Name", txtPatName}, {"Employee Name", txtEmpName}, {"Amortization", txtAmortization},
        {"Payments", txtPayments},    {"Amount Granted", txtAmount}, {"SequenceNum", txtSequenceNum}};
    int place = 0;
    for (const auto& [label, edit] : detailBoxes) {
        // Two label and box pairs share a grid row. Payments, at place 3, lands in row 1 with its
        // label in column 2 and its box in column 3.
        detailsGrid->addWidget(new QLabel(QLatin1String(label), details), place / 2, (place % 2) * 2);
        detailsGrid->addWidget(edit, place / 2, (place % 2) * 2 + 1);
        ++place;
    }
    // Carries the upload flag of the loaded row, unseen by the user, from grdEntry_Click to the
    // test in cmdDel_Click.
    txtIsUploaded = box(details, "txtIsUploaded");
    txtIsUploaded->hide();
    layout->addWidget(details);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdDel = new QPushButton(QStringLiteral("&Revoke"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* button : {cmdEdit.data(), cmdSave.data(), cmdDel.data(), cmdClose.data()}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // The adjustment writes the amortization, the number of payments and the grant they make; the search, the
    // deduction's names and its keys are only shown or read.
    ui::FitToColumn(txtAmortization, QStringLiteral("Billing..tbPayrollDeduct.Amortization"), 0);
    ui::FitToColumn(txtPayments, QStringLiteral("Billing..tbPayrollDeduct.Payments"), 0);
    ui::FitToColumn(txtAmount, QStringLiteral("Billing..tbPayrollDeduct.AmountGranted"), 0);
    for (QLineEdit* shown :
         {txtSearch.data(), txtPatName.data(), txtEmpName.data(), txtSequenceNum.data(), txtIsUploaded.data()})
        ui::NoColumn(shown);

    SetKeyPreview(lookup::UpperNoApostrophe);
    SetEscCloses(true);
    ui::SetKeyFilter(txtAmortization, AmountKey);
    ui::SetKeyFilter(txtPayments, AmountKey);
    // The amortization shows, once left, the amount that is stored: the cents the server keeps.
    ui::SetLeaveCheck(txtAmortization, [this] { return AmortizationShowsAnAmount(); });
    // The number of payments shows, once left, the count that is stored.
    ui::SetLeaveCheck(txtPayments, [this] { return PaymentsShowACount(); });
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    ui::Connect(txtSearch, &QLineEdit::returnPressed, this, [this] { cmdFind_Click(); });
    ui::Connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::Connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    ui::Connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    ui::Connect(grdEntry, &ui::FlexGrid::Click, this, [this] { grdEntry_Click(); });
    ui::Connect(grdEntry, &ui::FlexGrid::RowColChange, this, [this] { grdEntry_RowColChange(); });
    // textChanged also fires when code sets the text, so loading a row or rewriting a box in a
    // leave check recomputes the amount too. grdEntry_Click depends on its order of assignments
    // because of this.
    ui::Connect(txtAmortization, &QLineEdit::textChanged, this, [this] { ComputeAmountGranted(); });
    ui::Connect(txtPayments, &QLineEdit::textChanged, this, [this] { ComputeAmountGranted(); });
    resize(ui::Twips(14500), ui::Twips(9000));
}

// HospNum and AdmissionNumber have to be filled in by the opener before the form loads, since the
// stay header is looked up from them here.
void frmPayrollDeductionCancel::Form_Load()
{
    txtIDNum->setText(AdmissionNumber);
    txtHospNum->setText(HospNum);
    payroll::LoadStayHeader(
        HospNum, AdmissionNumber,
        {txtIDNum, txtRoom, txtHospNum, txtAccount[0], {txtPatientName[0], txtPatientName[1], txtPatientName[2]}});
    optSearch[1]->setChecked(true);
    txtGross->setText(QStringLiteral("0.00"));
    // Save stays closed until cmdEdit_Click has loaded a deduction and opened its terms.
    cmdSave->setEnabled(false);
    InitDeductionGrid();
    LoadLatestPayrollPeriod();
}

// Puts the grid back to its empty state: one heading row, one fixed column and 19 blank lines. It
// runs when the form loads and again after a revoke.
void frmPayrollDeductionCancel::InitDeductionGrid()
{
    struct Heading {
        const char* text;
        int width;
    };
    // The order has to match the Column enum: "Amount" is entry 8 (colAmount), and entries 9 and
    // 11 are the sequence number and the upload flag. Columns of width 1 hold values that the code
    // reads back but that are hardly visible on screen.
    static const Heading headings[] = {{"", 0},
                                       {"Code", 1},
                                       {"Employee ID", 1200},
                                       {"Employee Name", 3000},
                                       {"ID Num", 1000},
                                       {"Patient Name", 2800},
                                       {"Amortization", 1200},
                                       {"Payment", 1000},
                                       {"Amount", 1200},
                                       {"", 1},
                                       {"Uploaded", 1200},
                                       {"", 1}};
    // Marks the cell moves below as the program's own, so that grdEntry_RowColChange, which acts
    // only on user moves, ignores them. It lasts until the end of the scope.
    ui::FlexGrid::WindowMove move(*grdEntry);
    grdEntry->Clear();
    grdEntry->SetCols(int(std::size(headings)));
    grdEntry->SetRows(20);
    grdEntry->SetFixedRows(1);
    grdEntry->SetFixedCols(1);
    for (int c = 0; c < int(std::size(headings)); ++c) {
        grdEntry->SetTextMatrix(0, c, QString::fromLatin1(headings[c].text));
        grdEntry->SetColWidth(c, headings[c].width);
    }
    grdEntry->SetRow(1);
    grdEntry->SetCol(1);
}

void frmPayrollDeductionCancel::LoadLatestPayrollPeriod()
{
    db::Recordset rs = session::OpenClient(payroll::LatestPayrollPeriodStatement());
    // With no payroll period the pickers show the zero date.
    const QDate latest = rs.Eof() ? QDate(1899, 12, 30) : rs[QStringLiteral("PayrollDate")].toDateTime().date();
    // Both ends get the same date, so the first search covers a single payroll date until the user
    // widens the range.
    StartDate->SetValue(latest);
    EndDate->SetValue(latest);
}

// Searches by the trimmed text and the two dates. A search that finds nothing clears the search
// box but leaves the grid and the total as they were.
void frmPayrollDeductionCancel::cmdFind_Click()
{
    db::Recordset rs = session::OpenClient(payroll::SearchPayrollDeductStatement(
        txtSearch->text().trimmed(), optSearch[1]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
        payroll::DateText(StartDate->Value()), payroll::DateText(EndDate->Value())));
    if (rs.RecordCount() <= 0) {
        ui::MsgBox(QStringLiteral("No Patient Found."), ui::vbInformation, QStringLiteral("Message"));
        txtSearch->clear();
        if (txtSearch->isVisible())
            txtSearch->setFocus();
        return;
    }
    {
        // The inner block limits the guard to filling the grid and setting its selection; it is
        // gone before the total is computed.
        ui::FlexGrid::WindowMove move(*grdEntry);
        grdEntry->SetDataSource(rs);
        rs.Close();
        if (grdEntry->Row() != 0)
            grdEntry->SetRowSel(1);
    }
    ComputeTotalGranted();
}

// Adds up the Amount column below the heading, so the total covers the rows found and not just the
// selected one. Blank lines count as zero: 1500.00, 250.50 and a blank line give 1750.50.
void frmPayrollDeductionCancel::ComputeTotalGranted()
{
    lang::Currency total;
    for (int r = 1; r < grdEntry->Rows(); ++r)
        total += lang::CurrencyOrZero(grdEntry->TextMatrix(r, colAmount));
    txtGross->setText(lang::Format(total, QStringLiteral("0.00")));
}

void frmPayrollDeductionCancel::grdEntry_RowColChange()
{
    // The moves made further down would raise this same event. They run under a WindowMove, so the
    // nested call stops here instead of recursing.
    if (!grdEntry->UserMove())
        return;
    ui::FlexGrid::WindowMove move(*grdEntry);
    // A filled first data cell means that a search result is loaded, and the selection is then
    // stretched from column 0 to the last column to mark the whole row. In an empty grid the
    // cursor goes back to column 1.
    if (!grdEntry->TextMatrix(1, 1).isEmpty()) {
        grdEntry->SetCol(0);
        grdEntry->SetColSel(grdEntry->Cols() - 1);
    } else if (grdEntry->Text().isEmpty()) {
        grdEntry->SetCol(1);
    }
}

// Reads the deduction anew by the sequence number in the current row, so the boxes show the
// database's present values and not those of the search. cmdEdit_Click uses the result to decide
// whether editing may start.
bool frmPayrollDeductionCancel::grdEntry_Click()
{
    const int row = grdEntry->Row();
    db::Recordset rs =
        session::OpenClient(payroll::PayrollDeductDetailsStatement(grdEntry->TextMatrix(row, colSequenceNum)));
    // The detail boxes and loaded_ are not touched on this path, so they still describe the
    // deduction loaded before.
    if (rs.Eof()) {
        ui::MsgBox(QStringLiteral("No data found."), ui::vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    txtPatName->setText(rs.Fields(QStringLiteral("PatientName")).Text());
    txtEmpName->setText(rs.Fields(QStringLiteral("employeename")).Text());
    txtSequenceNum->setText(rs.Fields(QStringLiteral("SequenceNum")).Text());
    txtAmortization->setText(rs.Fields(QStringLiteral("Amortization")).Text());
    txtPayments->setText(rs.Fields(QStringLiteral("Payments")).Text());
    // Has to come after Amortization and Payments, because setting those recomputes this box. With
    // 333.33 and 3 payments the recomputed amount is 999.99; a stored grant of 1000.00 then
    // replaces it.
    txtAmount->setText(rs.Fields(QStringLiteral("AmountGranted")).Text());
    // Taken from the same record as the boxes, so the terms kept for the save and the terms first
    // shown belong to one read.
    loaded_ = payroll::TermsOf(rs);
    // The flag comes from the search result in the grid, not from the details record just read.
    txtIsUploaded->setText(grdEntry->TextMatrix(row, colUploadedFlag));
    return true;
}

// Multiplies the two terms as they are typed: 500 with 6 payments shows a grant of 3000. It shows
// no message, because half-typed input is normal here; the leave checks do the refusing.
void frmPayrollDeductionCancel::ComputeAmountGranted()
{
    // Amount Granted follows every key: while Amortization holds a number beyond what money holds (it refuses it
    // when left), Payments holds no count (refused when left), or the product passes what money holds, there is no
    // amount to show.
    const std::optional<int> payments = ui::CountOf(txtPayments->text());
    // Amortization text that is not a number at all passes this test and counts as zero in the
    // product below. Only a number out of range clears the amount.
    if (!payments || (lang::IsNumeric(txtAmortization->text()) && !lang::IsAmountInRange(txtAmortization->text()))) {
        txtAmount->clear();
        return;
    }
    try {
        // Two valid terms can still give a product that is too large; that raises lang::Error,
        // which is caught below so that a keystroke does not end in an error.
        const lang::Currency amount = lang::CurrencyOrZero(txtAmortization->text()) * qint64(*payments);
        txtAmount->setText(lang::Format(amount));
    } catch (const lang::Error&) {
        txtAmount->clear();
    }
}

void frmPayrollDeductionCancel::cmdEdit_Click()
{
    // The blank lines of a fresh grid have no code, so an empty Code cell means that no deduction
    // is selected.
    if (grdEntry->TextMatrix(grdEntry->Row(), colCode).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a row to edit"), ui::vbInformation, QStringLiteral("Information"));
        return;
    }
    // A deduction revoked since the search (on another workstation) is not edited: its details are gone.
    if (!grdEntry_Click())
        return;
    // Only the two terms are opened. Amount Granted stays disabled because it is computed from
    // them.
    txtAmortization->setEnabled(true);
    txtPayments->setEnabled(true);
    cmdSave->setEnabled(true);
    // Revoke is closed while terms are being edited; a failed save opens it again.
    cmdDel->setEnabled(false);
}

void frmPayrollDeductionCancel::cmdSave_Click()
{
    // Runs the leave checks once more, so that the texts read by SaveDeductionAdjustment have
    // passed them and stand in their stored form.
    if (!AmortizationShowsAnAmount() || !PaymentsShowACount())
        return;
    // The second button, No, is the default, so a stray Enter does not save.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to save the data?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Verification")) != ui::vbYes)
        return;
    if (!ValidateDeductionRows())
        return;
    if (!SaveDeductionAdjustment()) {
        // After a failed save the user has to press Edit again, which rereads the deduction and
        // renews loaded_ before the next attempt.
        cmdDel->setEnabled(true);
        cmdSave->setEnabled(false);
        return;
    }
    ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::vbInformation, QStringLiteral("Notification"));
    Unload();
}

// Checks each grid row that has a code, not only the one being edited. The first row whose amount
// is zero or negative stops the save, is named by its employee ID and becomes the current row.
bool frmPayrollDeductionCancel::ValidateDeductionRows()
{
    for (int r = 1; r < grdEntry->Rows(); ++r) {
        if (grdEntry->TextMatrix(r, colCode).isEmpty())
            continue;
        const lang::Currency amount = lang::CurrencyOrZero(grdEntry->TextMatrix(r, colAmount));
        // A default-built Currency is zero, so only amounts above zero pass.
        if (amount > lang::Currency())
            continue;
        ui::MsgBox((amount == lang::Currency() ? QStringLiteral("You are not allowed to save zero quantity")
                                               : QStringLiteral("You are not allowed to enter a negative amount.")) +
                   grdEntry->TextMatrix(r, colEmployeeID) + QStringLiteral("."));
        ui::FlexGrid::WindowMove move(*grdEntry);
        grdEntry->SetRow(r);
        grdEntry->SetCol(colCode);
        return false;
    }
    return true;
}

bool frmPayrollDeductionCancel::SaveDeductionAdjustment()
{
    if (txtPatName->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a patient first before saving!"), ui::vbExclamation,
                   QStringLiteral("Message"));
        return false;
    }
    // The deduction was read when its row was clicked; another workstation may have revoked or adjusted it since.
    const payroll::Adjustment adjustment{.sequenceNum = txtSequenceNum->text(),
                                         .loaded = loaded_,
                                         .amortization = txtAmortization->text(),
                                         .payments = txtPayments->text(),
                                         .amountGranted = txtAmount->text()};
    // SaveAdjustment returns a refusal as text. Throwing it makes the refusal fail the transaction
    // in the same way as a database error, and the method then returns false.
    if (!session::SaveInTransaction(
            [&](db::Connection& connection) {
                if (const std::optional<QString> refusal = payroll::SaveAdjustment(connection, adjustment))
                    throw db::Error(*refusal);
            },
            {.title = QStringLiteral("Message")}))
        return false;
    // ClearDetails empties the hidden upload flag as well, so the flag is set aside and put back.
    const QString uploaded = txtIsUploaded->text();
    ClearDetails();
    txtIsUploaded->setText(uploaded);
    cmdEdit->setEnabled(true);
    return true;
}

// Serves both as the leave check of the box and as a gate in cmdSave_Click. Any rewriting here
// fires textChanged, so a blank that becomes 0.00 also brings the amount granted up to date.
bool frmPayrollDeductionCancel::AmortizationShowsAnAmount()
{
    // The server keeps no amortization as a blank: it keeps 0.00, and the box says so.
    if (txtAmortization->text().trimmed().isEmpty())
        txtAmortization->setText(QStringLiteral("0.00"));
    if (ui::ShowStoredAmount(txtAmortization))
        return true;
    ui::MsgBox(QStringLiteral("The amortization is not an amount."), ui::vbExclamation, QStringLiteral("Message"));
    if (txtAmortization->isVisible())
        txtAmortization->setFocus();
    return false;
}

// Also used on leaving the box and before saving. The blank test comes first, so an empty box is
// accepted without being rewritten, unlike Amortization, where a blank turns into 0.00.
bool frmPayrollDeductionCancel::PaymentsShowACount()
{
    // A blank number of payments is the server's to keep as it keeps it; text that is no count is refused here.
    if (txtPayments->text().trimmed().isEmpty() || ui::ShowStoredCount(txtPayments))
        return true;
    ui::MsgBox(
        QStringLiteral("The Payments \"%1\" is not a whole number of payments.").arg(txtPayments->text().trimmed()),
        ui::vbExclamation, QStringLiteral("Message"));
    if (txtPayments->isVisible())
        txtPayments->setFocus();
    return false;
}

// Emptying the patient name is what makes Save and Revoke refuse until another row is loaded.
// loaded_ keeps its old terms, which the next load overwrites.
void frmPayrollDeductionCancel::ClearDetails()
{
    for (QLineEdit* box : {txtPatName.data(), txtEmpName.data(), txtAmortization.data(), txtPayments.data(),
                           txtAmount.data(), txtSequenceNum.data(), txtIsUploaded.data()})
        box->clear();
}

void frmPayrollDeductionCancel::cmdDel_Click()
{
    if (txtPatName->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a patient first before revoking!"), ui::vbExclamation,
                   QStringLiteral("Message"));
        return;
    }
    // Only a deduction the payroll has plainly not taken up may be revoked; a flag that reads as anything
    // but 0 counts as uploaded.
    if (txtIsUploaded->text().trimmed() != QLatin1String("0")) {
        ui::MsgBox(QStringLiteral("This transaction is aleady uploaded. Revoke is not allowed"), ui::vbCritical,
                   QStringLiteral("Warning!"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke the data?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Verification")) != ui::vbYes)
        return;
    // One copy serves both the statement and the refusal text, so the two name the same deduction.
    const QString sequence = txtSequenceNum->text();
    if (!session::SaveInTransaction(
            [&](db::Connection& connection) {
                // Starts at -1 so that only a reported count of 0 means the deduction was already
                // gone. A count of 1 passes, and so does -1 when no count is reported.
                qint64 removed = -1;
                connection.Execute(payroll::RevokePayrollDeductStatement(sequence), &removed);
                if (removed == 0)
                    throw db::Error(payroll::RevokedDeductionText(sequence));
            },
            {.title = QStringLiteral("Message")}))
        return;
    ui::MsgBox(QStringLiteral("Data has been successfully revoked!"), ui::vbInformation,
               QStringLiteral("Notification"));
    // Empties the whole grid and not just the revoked line, so the user has to search again to see
    // the remaining deductions.
    InitDeductionGrid();
    grdEntry->setFocus();
    ClearDetails();
}

void frmPayrollDeductionCancel::cmdClose_Click()
{
    // Asks whether or not anything was edited. No default button is named here, so Yes is
    // preselected, unlike in the Save and Revoke questions.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Verification")) == ui::vbYes)
        Unload();
}
