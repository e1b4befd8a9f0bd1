/*
 * Enters or cancels a stay's deductions in a grid and posts each filled row as its own ledger
 * line. Form_Load derives a mode from FormType, which decides whether a row starts from an already
 * posted line and whether its amount keeps its sign. Return in a cell goes through
 * txtRevenueEntry_KeyPress to its column's handling, which checks the value and moves the cursor;
 * the handlers share the billing component's last accepted code. Save validates the whole grid,
 * then posts row by row, each in its own transaction, so a failure leaves earlier rows posted and
 * takes them out of the grid.
 */
#include "payroll/frmSalaryDeductionEntry.h"

#include "core/ModTOLV.h"
#include "core/ReceivableHeader.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "payroll/PayrollStatements.h"
#include "payroll/WindowParts.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "posting/ExamLookUp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace posting;

namespace payroll {

// The two tests differ: the cancellation form has to match exactly, while formType is put in
// capitals for the entry form, so design.entryForm must itself be in capitals to match.
SalaryDeductionMode SalaryDeductionModeOf(const PostingDesign& design, const QString& formType)
{
    if (formType == QLatin1String(design.cancellationForm))
        return {.picksPostedLine = true, .postsAsTyped = false};
    if (formType.toUpper() == QLatin1String(design.entryForm))
        return {.picksPostedLine = false, .postsAsTyped = true};
    // Any other form type works without the list of posted lines, yet its amounts are still turned
    // negative when posted, because postsAsTyped stays false.
    return {.picksPostedLine = false, .postsAsTyped = false};
}

// An exact, case-sensitive match, so callers trim the code first. For these departments
// DocNumEntered locks the price of a code without items and asks for the quantity instead.
bool IsSalaryExamDepartment(const QString& code)
{
    static const QStringList departments{QStringLiteral("LB"), QStringLiteral("HS"), QStringLiteral("XR"),
                                         QStringLiteral("US"), QStringLiteral("CT"), QStringLiteral("AU"),
                                         QStringLiteral("PT"), QStringLiteral("NU"), QStringLiteral("PA")};
    return departments.contains(code);
}

namespace {

// The twelve leading positions of a ledger line after the procedure (and the date, when there is one).
QString LineStatement(const QString& procedure, const QString& date, const LedgerLine& l)
{
    using db::Quote;
    // The arguments are positional, so their order here must follow the procedure's parameters.
    // Only a null date drops the date position; a date that is empty but not null is still quoted
    // and keeps its place.
    return "BILLING.." + procedure + "  " + (date.isNull() ? QString() : Quote(date) + ", ") + Quote(l.patientType) +
           ", " + Quote(l.stay) + " ,  " + Quote(l.hospNum) + ", " + Quote(l.refNum) + ", " + Quote(l.revenueId) +
           " ,  " + Quote(l.itemId) + ", " + Quote(l.quantity) + ", " + Quote(l.amount) + ",  " + Quote(l.userId) +
           ", " + Quote(l.roomId) + ",  " + Quote(l.drCr) + ", " + Quote(l.arCode);
}

} // namespace

QString SaveSalaryDeductionStatement(const QString& date, const LedgerLine& line)
{
    // A null date is replaced by a string that is not null, because LineStatement would otherwise
    // leave the position out and every later argument would move up by one.
    return LineStatement(QStringLiteral("sp_TOLV_SaveSalaryDeduction"), date.isNull() ? QStringLiteral("") : date,
                         line);
}

// Returns nothing when the line may be posted, or the refusal text for the user.
// PostSalaryDeductionRows calls it inside the transaction that writes the line, after filling in
// userId, which the doctors' list below needs.
std::optional<QString> DeductionBeyondWhatTheAccountOwes(db::Connection& connection, const LedgerLine& line)
{
    const receivable::LineMeaning meaning = receivable::MeaningOf(line.revenueId, line.drCr);
    const lang::Currency amount = lang::ValCurrency(line.amount);
    // owed gives the direction in which a positive amount of this code moves the debt. With owed
    // at -1, a deduction of 500 gives a negative product and is checked, while its cancellation at
    // -500 gives a positive one and passes, since it raises the debt again. A zero amount passes
    // too.
    if (meaning.owed * amount.Raw() >= 0)
        return std::nullopt;
    // The lock comes before the balances are read: another workstation posting to the same stay
    // between this check and the insert could otherwise make both deductions fit the same debt.
    connection.LockForUpdate(posting::BillLinesOf(line.stay));
    db::Recordset stay =
        connection.Execute("Select " + receivable::StayAccountSql(db::Quote(line.stay.trimmed())) + " As AccountNum");
    const QString account = stay.Eof() ? QString() : stay.Fields(QStringLiteral("AccountNum")).Text().trimmed();
    // Only an employee's salary pays a deduction: booked to an HMO's or a company's account, it would lower what that
    // account owes with money nobody deducted from it.
    db::Recordset employee =
        connection.Execute("Select EmployeeID From Build_File..tbCoCompany Where AccountNum = " + db::Quote(account));
    if (employee.Eof() || employee.Fields(QStringLiteral("EmployeeID")).Text().trimmed().isEmpty())
        return "A salary deduction is booked to the stay's account, and account " + account + " is no employee's.";
    // The balance is taken for the stay's own account alone, so that what another account owes for
    // the same stay does not make room for a larger deduction.
    const receivable::AccountBalance owes =
        receivable::BalanceOf(receivable::AccountBalancesOf(connection, line.stay), account);
    const bool fees = meaning.side == receivable::Side::DoctorsFees;
    lang::Currency owed = fees ? owes.doctorsFees : owes.hospitalBill;
    QString owing = fees ? QStringLiteral("doctors' fees") : QStringLiteral("hospital bill");
    // A doctor's deduction pays his fee, of which the employee's account owes what the preparation's doctors' list
    // offers him: beyond it, it would pay him past his fee out of another doctor's.
    if (const QString doctor = line.itemId.trimmed(); fees && !doctor.isEmpty()) {
        // Starts at zero, so a doctor who is not in the list is owed nothing and his deduction is
        // refused.
        lang::Currency his;
        for (db::Recordset rs = connection.Execute(LoadProfSalaryDeductionStatement(line.stay, line.userId));
             rs.IsOpen() && !rs.Eof(); rs.MoveNext())
            if (rs.Fields(QStringLiteral("Itemid")).Text().trimmed() == doctor)
                his = lang::CurrencyOrZero(rs.Fields(QStringLiteral("MD")).Text());
        // The lower limit wins. If the account owes 5,000 in doctors' fees and this doctor's share
        // is 1,200, the limit becomes 1,200 and a deduction of 1,500 is refused; if his share were
        // above 5,000, the account's total would still hold.
        if (his < owed) {
            owed = his;
            owing = "fee of doctor " + doctor;
        }
    }
    // The direction was settled above, so only the size counts here. A deduction equal to the debt
    // is allowed; when the account is already overpaid, owed is negative and no amount passes.
    if (amount.Abs() <= owed)
        return std::nullopt;
    // An overpaid account is reported as owing zero rather than a negative sum.
    return "A salary deduction of " + lang::GroupedAmount(amount.Abs()) + " (" + line.revenueId.trimmed() +
           ") is more than account " + account + " owes of this stay's " + owing + ": " +
           lang::GroupedAmount(std::max(owed, lang::Currency())) + ".";
}

QString SaveChargesLineStatement(const LedgerLine& line)
{
    // The null date makes LineStatement leave the date out altogether, as this procedure is called
    // without one.
    return LineStatement(QStringLiteral("sp_TOLV_SaveCharges"), QString(), line);
}

} // namespace payroll

void SalaryDeductionPosting::BuildControls()
{
    SetCaption(QString());
    auto* layout = new QVBoxLayout(this);
    // Both headings are needed even though the second is hidden, because Form_Load writes FormType
    // to label2[0] and label2[1].
    for (int i = 0; i < 2; ++i) {
        auto* heading = new QLabel(QStringLiteral("Salary Deduction Cancellation"), this);
        heading->setObjectName(QStringLiteral("label2"));
        payroll::Emphasize(heading);
        label2.Add(i, heading);
    }
    layout->addWidget(label2[0]);
    label2[1]->hide(); // the heading's shadow

    const auto box = [](QWidget* parent, const char* name) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    auto* top = new QHBoxLayout;
    auto* names = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto* namesGrid = new QGridLayout(names);
    const char* nameLabels[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        txtPatientName.Add(i, box(names, "txtPatientName"));
        txtPatientName[i]->setReadOnly(true);
        namesGrid->addWidget(new QLabel(QLatin1String(nameLabels[i]), names), 0, i);
        namesGrid->addWidget(txtPatientName[i], 1, i);
    }
    top->addWidget(names);
    auto* admission = new QGroupBox(QStringLiteral("Admission Info"), this);
    auto* admissionGrid = new QGridLayout(admission);
    txtIDNum = box(admission, "txtIDNum");
    txtHospNum = box(admission, "txtHospNum");
    txtAccount.Add(0, box(admission, "txtAccount"));
    txtRoom = box(admission, "txtRoom");
    txtOriginalRoom = box(admission, "txtOriginalRoom");
    txtOriginalRoom->setText(QStringLiteral(" "));
    // The room the deduction's lines are charged to.
    ui::FitToColumn(txtOriginalRoom, QStringLiteral("Billing..tbBillDailyBill.RoomID"), 10);
    // txtOriginalRoom is left out of this list on purpose: it stays editable, and its trimmed text
    // becomes the room of each posted line.
    for (QLineEdit* shown : {txtIDNum.data(), txtHospNum.data(), txtAccount[0], txtRoom.data()})
        shown->setReadOnly(true);
    cmdSearch = new QPushButton(QStringLiteral("..."), admission);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // In a Qt dialog, Return can press an auto-default button; here Return has to stay with the
    // cell editor, which uses it to accept a value.
    cmdSearch->setAutoDefault(false);
    const std::pair<const char*, QLineEdit*> boxes[] = {{"Adm. #", txtIDNum},
                                                        {"Hosp. #", txtHospNum},
                                                        {"Account #", txtAccount[0]},
                                                        {"Room #", txtRoom},
                                                        {"Orig. Rm.", txtOriginalRoom}};
    int place = 0;
    // Two label and box pairs go on a row, at columns 0-1 and 3-4. Room #, at place 3, lands on
    // row 1 with its label in column 3 and its box in column 4. The fifth pair sits alone on row
    // 2, which leaves column 2 there for the search button.
    for (const auto& [label, edit] : boxes) {
        admissionGrid->addWidget(new QLabel(QLatin1String(label), admission), place / 2, (place % 2) * 3);
        admissionGrid->addWidget(edit, place / 2, (place % 2) * 3 + 1);
        ++place;
    }
    admissionGrid->addWidget(cmdSearch, 2, 2);
    top->addWidget(admission);
    layout->addLayout(top);

    auto* entry = new QGroupBox(this);
    auto* entryLayout = new QVBoxLayout(entry);
    CreateEntryGrid(entry);
    entryLayout->addWidget(grdRevenueEntry, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Transaction Date"), entry));
    dtpReportDate = new ui::DatePicker(entry);
    dtpReportDate->setObjectName(QStringLiteral("dtpReportDate"));
    dtpReportDate->SetFormat(ui::DatePicker::dtpCustom);
    dtpReportDate->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    bar->addWidget(dtpReportDate);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("Total Amount"), entry));
    txtGross = box(entry, "txtGross");
    txtGross->setReadOnly(true);
    txtGross->setAlignment(Qt::AlignRight);
    bar->addWidget(txtGross);
    entryLayout->addLayout(bar);
    layout->addWidget(entry, 1);

    ui::AddButtonArray(layout, cmdOptions, {QStringLiteral("&Save "), QStringLiteral("&Cancel")},
                       [this](int i) { cmdOptions_Click(i); },
                       {.name = QStringLiteral("cmdOptions"), .autoDefault = false});

    ConnectEntryKeys();
    SetSizeTwips(11500, 8000);
}

// FormType, HospNum and AdmissionNumber must be set before the window loads, since the mode, the
// stay and the headings are all taken from them here.
void SalaryDeductionPosting::Form_Load()
{
    mode_ = payroll::SalaryDeductionModeOf(design_, FormType);
    txtHospNum->setText(HospNum);
    txtIDNum->setText(AdmissionNumber);
    // Remembers whether the receivable header stood at loading time; each posting hands this to
    // RefuseGoneSince, so a header that disappears while the window is open stops the line.
    headerWhenLoaded_ = receivableheader::Stands(session::Connection(), AdmissionNumber);
    LoadStay();
    lastDocNum_.clear();
    // This grid ends at the adjustment code.
    InitEntryGrid(colARAdjustCode);
    label2[0]->setText(FormType);
    label2[1]->setText(FormType);
    // The picker starts at the business date and cannot go past it, though an earlier day may be
    // chosen. A design that is not dated posts without the date, so its picker is left alone.
    if (design_.dated) {
        const QDate business = lang::CDate(ModTOLV::BusinessDate).date();
        dtpReportDate->SetValue(business);
        dtpReportDate->SetMaxDate(business);
    }
    cmdOptions[0]->setEnabled(false);
    editorOpen_ = false;
    grdRevenueEntry_EnterCell();
}

// The account number comes from the patient search component, which must already hold this
// outpatient. The rate class is C only when the query returns Y; a stay without a row gets A, and
// LookUpItemCode passes the class on to the exam look-up.
void SalaryDeductionPosting::LoadOutPatientInfo()
{
    txtAccount[0]->setText(session::PatientSearch().PatientClass().clsoutpatient().Account.AccountNumber);
    txtRoom->setText(QStringLiteral("OPD"));
    txtOriginalRoom->setText(QStringLiteral("OPD"));
    db::Recordset hmo = session::OpenClient(IsHmoStatement(AdmissionNumber));
    rateClass_ =
        !hmo.Eof() && lang::ToText(hmo["IsHMO"]) == QLatin1String("Y") ? QStringLiteral("C") : QStringLiteral("A");
}

// ---- Keys of the cell editor ----

int SalaryDeductionPosting::txtRevenueEntry_KeyPress(int keyCode)
{
    const int col = grdRevenueEntry->Col();
    const int row = grdRevenueEntry->Row();
    // Keys other than Return only go through the column's filter; the test on col keeps the fixed
    // column from indexing the filters. Return is swallowed by returning 0 in each branch.
    if (keyCode != ui::vbKeyReturn)
        return col >= 1 ? FilterEntryKey(flags_.filter[col], keyCode) : keyCode;
    switch (col) {
    case colDeptCode:
        RevenueCodeEntered();
        return 0;
    case colItemCode:
        LookUpItemCode();
        return 0;
    case colDocNum:
        DocNumEntered();
        return 0;
    case colPrice:
        txtRevenueEntry->setText(EnteredAmount(Cell(row, colPrice)));
        break;
    case colQuantity:
        if (txtRevenueEntry->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Input quantity."), ui::vbExclamation);
            RefuseCellValue();
            return 0;
        }
        // Checked before anything is computed, so a refused quantity leaves the line amount and
        // the total as they were.
        if (RefusesQuantityBeyondLine(row, lang::Val(txtRevenueEntry->text()))) {
            RefuseCellValue();
            return 0;
        }
        // The order matters: the total is built from the line amounts, so this row's amount has to
        // be up to date first.
        ComputeLineAmount();
        ComputeEntryTotal();
        break;
    case colAmount:
        txtRevenueEntry->setText(EnteredAmount(Cell(row, colAmount)));
        if (RefusesAmountBeyondLine(row, Cell(row, colAmount))) {
            RefuseCellValue();
            return 0;
        }
        ComputeEntryTotal();
        break;
    default:
        break;
    }
    MoveOn();
    return 0;
}

void SalaryDeductionPosting::RevenueCodeEntered()
{
    const int row = grdRevenueEntry->Row();
    const QString typed = Cell(row, colDeptCode);
    if (design_.salaryCodesOnly && typed != QLatin1String("SD") && typed != QLatin1String("SF")) {
        ui::MsgBox(QStringLiteral("Sorry you are only allowed to use salary deduction revenue in this option"),
                   ui::vbCritical);
        ReenterCell();
        return;
    }
    components::clsRevenueCode& code = session::Billing().clsRevenueCode();
    // On success the component holds the accepted code's RevenueID, WithItems and DrCr, which the
    // rest of this method and later DocNumEntered read. On failure the user stays in the cell.
    if (!code.ValidateTOLVRevenue(typed)) {
        ReenterCell();
        return;
    }
    const QString revenue = code.RevenueID.trimmed();
    TakeRevenueCode(row, code);
    // A cancellation leaves here: its reference and item come from a posted line, so the routing
    // by kind of code below does not apply.
    if (mode_.picksPostedLine) {
        PostedLinePicked();
        return;
    }
    const posting::RevenueCells cells = posting::CellsForRevenue(
        revenue, code.WithItems, code.DrCr, payroll::IsSalaryExamDepartment(revenue), /*companyPayments=*/false);
    // The locks are set before the cursor moves, so that entering the next cell already meets
    // them. As elsewhere in this file, a move is framed by LeaveCell on the old cell and EnterCell
    // on the new one.
    flags_.locked[colPrice] = cells.priceLocked;
    flags_.locked[colItemCode] = cells.itemCodeLocked;
    grdRevenueEntry_LeaveCell();
    GoToCell(row, cells.next);
    grdRevenueEntry_EnterCell();
}

void SalaryDeductionPosting::PostedLinePicked()
{
    const int row = grdRevenueEntry->Row();
    components::clsRevenueCode& code = session::Billing().clsRevenueCode();
    // Offers the lines already posted to this stay under the code. When there is none to take, the
    // code is asked for again.
    if (!code.ValidatePostedTransactions(staykind::PatientType(AdmissionNumber), Cell(row, colDeptCode),
                                         AdmissionNumber)) {
        ReenterCell();
        return;
    }
    if (!TakePickedLine(row, code))
        return;
    // The reference and item are the picked line's: a cancellation typed under another one would leave
    // the line open to be cancelled again.
    flags_.locked[colDocNum] = true;
    flags_.locked[colItemCode] = true;
    grdRevenueEntry_LeaveCell();
    GoToCell(row, colAmount);
    grdRevenueEntry_EnterCell();
}

void SalaryDeductionPosting::DocNumEntered()
{
    const int row = grdRevenueEntry->Row();
    // The routing follows the code the billing component accepted last, normally this row's.
    const components::clsRevenueCode& code = session::Billing().clsRevenueCode();
    int target = colPrice;
    // A code with items goes on to the price and keeps the lock RevenueCodeEntered set. Without
    // items, LB locks the price and goes to the quantity, while SD unlocks the price and goes
    // there.
    if (code.WithItems != QLatin1String("Y")) {
        const bool exam = payroll::IsSalaryExamDepartment(code.RevenueID.trimmed());
        flags_.locked[colPrice] = exam;
        target = exam ? colQuantity : colPrice;
    }
    lastDocNum_ = Cell(row, colDocNum);
    grdRevenueEntry_LeaveCell();
    GoToCell(row, target);
    grdRevenueEntry_EnterCell();
}

void SalaryDeductionPosting::LookUpItemCode()
{
    const int row = grdRevenueEntry->Row();
    QString text = Cell(row, colItemCode);
    // The row's debit/credit class, not its revenue code, decides whether the item is looked up as
    // a doctor or as an exam.
    if (receivable::OfDoctorsClass(Cell(row, colDrCr))) {
        if (SearchEntryDoctor(text))
            MoveOn();
        else
            ui::MsgBox(QStringLiteral("Invalid Code"));
        return;
    }
    // Only an exam that was taken moves the cursor on. A duplicate is wiped from the cell so it
    // can be typed anew, and an exam not taken leaves the cell as it is.
    switch (LookUpExam(*grdRevenueEntry, row, rateClass_, text)) {
    case ExamLookUp::Taken:
        MoveOn();
        break;
    case ExamLookUp::Duplicate:
        grdRevenueEntry_LeaveCell();
        SetCell(row, grdRevenueEntry->Col(), QString());
        grdRevenueEntry_EnterCell();
        break;
    case ExamLookUp::NotTaken:
        break;
    }
}

// ---- Buttons and posting ----

void SalaryDeductionPosting::cmdOptions_Click(int index)
{
    if (index == 0) {
        // Nothing is posted unless every row validates. If posting stops midway the window stays
        // open, with the refused row and those after it still in the grid.
        if (!ValidateEntryRows() || !PostSalaryDeductionRows())
            return;
        ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::vbInformation,
                   QStringLiteral("Notification"));
        Unload();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::vbQuestion | ui::vbYesNo,
                   QStringLiteral("Vreification")) == ui::vbYes)
        Unload();
}

bool SalaryDeductionPosting::ValidateEntryRows()
{
    for (int r = 1; r < grdRevenueEntry->Rows(); ++r) {
        if (Cell(r, colDeptCode).isEmpty())
            continue;
        // Beyond the money type the server refuses the line, or stores what the stay can no longer total.
        const bool inRange = !lang::IsNumeric(Cell(r, colAmount)) || lang::IsAmountInRange(Cell(r, colAmount));
        // An amount out of range is not converted but set to zero; this does no harm because the
        // range message is chosen before the test for zero.
        const lang::Currency amount = inRange ? lang::ValCurrency(Cell(r, colAmount)) : lang::Currency();
        QString refusal;
        // Amounts are typed as positive even for a cancellation, since posting turns the sign, so
        // a negative one is refused. Zero is accepted only on lines of the doctors' class.
        if (!inRange)
            refusal = "The amount of row " + QString::number(r) +
                      " is too large: an amount may not exceed 922,337,203,685,477.58.";
        else if (amount.IsZero() && !receivable::OfDoctorsClass(Cell(r, colDrCr)))
            refusal = QStringLiteral("Enter the quantity for the exam ") + Cell(r, colItemCode) + QStringLiteral(".");
        else if (amount < lang::Currency())
            refusal = QStringLiteral("You are not allowed to enter a negative amount for the exam.") +
                      Cell(r, colItemCode) + QStringLiteral(".");
        if (refusal.isEmpty() && r == RowBeyondItsLine()) {
            RefuseRowBeyondItsLine(r);
            return false;
        }
        if (refusal.isEmpty())
            continue;
        ui::MsgBox(refusal);
        grdRevenueEntry_LeaveCell();
        GoToCell(r, colDeptCode);
        grdRevenueEntry_EnterCell();
        return false;
    }
    return true;
}

bool SalaryDeductionPosting::PostSalaryDeductionRows()
{
    ui::Hourglass busy;
    const QString date = payroll::DateText(dtpReportDate->Value());
    std::vector<int> posted;
    // What the rows landed so far took off each picked line (by code, item and reference).
    QHash<QString, components::LeftOfLine> taken;
    for (int r = 1; r < grdRevenueEntry->Rows(); ++r) {
        // For the entry form a typed 500 is posted as 500; in the other modes it is posted as
        // -500, with the adjustment code in place of the AR code.
        const QString amount = mode_.postsAsTyped ? Cell(r, colAmount) : NegatedAmountText(Cell(r, colAmount));
        const QString arCode = mode_.postsAsTyped ? Cell(r, colARCode) : Cell(r, colARAdjustCode);
        // A skipped row is not counted as posted, so it stays in the grid if a later row fails.
        if (amount.trimmed().isEmpty() || Cell(r, colDeptCode).trimmed().isEmpty())
            continue;
        LedgerLine line;
        line.patientType = staykind::PatientType(AdmissionNumber);
        line.stay = AdmissionNumber;
        line.hospNum = HospNum;
        line.refNum = Cell(r, colDocNum).trimmed();
        line.revenueId = Cell(r, colDeptCode);
        line.itemId = Cell(r, colItemCode);
        line.quantity = Cell(r, colQuantity);
        line.amount = amount;
        line.roomId = txtOriginalRoom->text().trimmed();
        line.drCr = Cell(r, colDrCr);
        line.arCode = arCode;
        // The line break keeps the parts apart, so that code A with item BC cannot be mistaken for
        // code AB with item C. The key is put in capitals wherever it is used.
        const QString picked = QStringList{line.revenueId.trimmed(), line.itemId.trimmed(), line.refNum}.join(u'\n');
        // Each line lands by itself: a refused line takes nothing of the lines posted before it.
        const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
            receivableheader::RefuseGoneSince(connection, AdmissionNumber, headerWhenLoaded_);
            // A cancellation takes off what was left of its line when it was picked: another workstation's
            // cancellation since would be taken off a second time.
            if (const std::optional<QString> changed =
                    PickedLineOfRowChangedSince(connection, r, taken.value(picked.toUpper())))
                throw db::Error(*changed + " This line was not saved: please pick it again.");
            // Set before the debt check, which uses it to load the doctors' list.
            line.userId = session::User().employeecode();
            // The salary deductions' own window: its twin, which nothing opens, posts any code as the ledger does.
            if (const std::optional<QString> beyond = design_.salaryCodesOnly
                                                          ? payroll::DeductionBeyondWhatTheAccountOwes(connection, line)
                                                          : std::nullopt)
                throw db::Error(*beyond + " This line was not saved.");
            connection.Execute(design_.dated ? payroll::SaveSalaryDeductionStatement(date, line)
                                             : payroll::SaveChargesLineStatement(line));
        });
        if (saved) {
            posted.push_back(r);
            // Adds up the typed, positive figures. If two rows cancel parts of the same line and
            // the first took 300, the second row's check is told of those 300 and does not take
            // them for another workstation's cancellation.
            components::LeftOfLine& took = taken[picked.toUpper()];
            took.amount += lang::ValCurrency(Cell(r, colAmount));
            took.quantity += lang::Val(Cell(r, colQuantity));
            continue;
        }
        // The lines already posted leave the grid, so that saving again does not post them twice.
        for (auto it = posted.rbegin(); it != posted.rend(); ++it)
            RemoveEntryRow(*it);
        return false;
    }
    return true;
}
