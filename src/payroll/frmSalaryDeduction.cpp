/*
 * Lists employees' stays with their hospital bill and doctors' fee balances, takes the amounts to
 * deduct from salary and posts them. Generate has the server prepare the list and copies it into
 * the grid; bill deductions are typed there, while completing an entry in the MD Deduction column
 * opens a pop-up with the stay's doctors. The pop-up's Save stores its rows on the server and
 * hands them, with the balances it read, to the list window, which keeps them in recorded_. The
 * list's Save then checks the doctors' and bill deductions together and posts the bills row by
 * row, all in one transaction.
 */
#include "payroll/frmSalaryDeduction.h"

#include "core/BrowseRequest.h"
#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "payroll/PayrollStatements.h"
#include "payroll/WindowParts.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Describes one column for SetUpBillingGrid. Style needs -1 as its "leave alone" mark because 0 is
// a style in its own right, which the MD Deduction column asks for.
struct BillingColumn {
    const char* heading;
    int width;
    bool editable;
    int entryType; // 0 the control's own
    int style;     // -1 the control's own
};

// Clears the grid and sizes it before touching its cells and columns. The row count includes the
// heading in row 0, so 11 means ten lines.
void SetUpBillingGrid(ui::BillingGrid& grid, const std::vector<BillingColumn>& columns, int rows)
{
    grid.ClearGrid();
    grid.SetGridCols(int(columns.size()));
    grid.SetGridRows(rows);
    for (int c = 0; c < int(columns.size()); ++c) {
        grid.SetCellText(0, c, QString::fromLatin1(columns[c].heading));
        grid.SetColumnWidth(c, columns[c].width);
        grid.SetColumnEditable(c, columns[c].editable);
        if (columns[c].entryType != 0)
            grid.SetColumnEntryType(c, columns[c].entryType);
        if (columns[c].style >= 0)
            grid.SetColumnStyle(c, columns[c].style);
    }
}

// The server's working rows are prepared, read, updated and cleared under this code. The steps
// have to use the same one, or a list prepared under one code would be looked for under another.
QString userCode()
{
    return session::User().employeecode();
}

} // namespace

// ---- The list ----

void frmSalaryDeduction::BuildControls()
{
    SetCaption(QStringLiteral("Salary Deduction"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Salary Deduction"), this);
    payroll::Emphasize(heading);
    layout->addWidget(heading);
    auto* top = new QGroupBox(this);
    auto* grid = new QGridLayout(top);
    dtpPeriod.Add(0, new ui::DatePicker(top));
    dtpPeriod[0]->setObjectName(QStringLiteral("dtpPeriod"));
    dtpPeriod[0]->SetFormat(ui::DatePicker::dtpCustom);
    dtpPeriod[0]->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    grid->addWidget(new QLabel(QStringLiteral("Report Period"), top), 0, 0);
    grid->addWidget(dtpPeriod[0], 0, 1);
    // Box 0 takes the classification code; box 1 is read-only and is filled by the lookup in
    // ValidateClass.
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(top);
        box->setObjectName(QStringLiteral("txtClass"));
        txtClass.Add(i, box);
    }
    txtClass[1]->setReadOnly(true);
    ui::NoColumn(txtClass[0]); // the classification the list is generated for, looked up by its code
    cmdFind = new QPushButton(top);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdFind->setAutoDefault(false);
    grid->addWidget(new QLabel(QStringLiteral("Classification"), top), 1, 0);
    grid->addWidget(txtClass[0], 1, 1);
    grid->addWidget(cmdFind, 1, 2);
    grid->addWidget(txtClass[1], 1, 3);
    cboPayrollDate = new QComboBox(top);
    cboPayrollDate->setObjectName(QStringLiteral("cboPayrollDate"));
    cboPayrollDate->addItems({QStringLiteral("15th"), QStringLiteral("30th")});
    grid->addWidget(new QLabel(QStringLiteral("Payroll Date"), top), 2, 0);
    grid->addWidget(cboPayrollDate, 2, 1);
    layout->addWidget(top);
    auto* list = new QGroupBox(QStringLiteral("List of Employees"), this);
    auto* listLayout = new QVBoxLayout(list);
    grdList = new ui::BillingGrid(list);
    grdList->setObjectName(QStringLiteral("grdList"));
    listLayout->addWidget(grdList);
    layout->addWidget(list, 1);
    auto* bottom = new QHBoxLayout;
    pbProgress = new QProgressBar(this);
    pbProgress->hide();
    bottom->addWidget(pbProgress, 1);
    // The position is the index that cmdOptions_Click switches on: 0 generates, 1 cancels, 2
    // saves. A new order here needs the same change there.
    const char* captions[] = {"&Generate", "&Cancel", "&Save"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QLatin1String(captions[i]), this);
        button->setObjectName(QStringLiteral("cmdOptions"));
        button->setAutoDefault(false);
        cmdOptions.Add(i, button);
        bottom->addWidget(button);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        ui::Connect(button, &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    // Lets the user leave through Cancel even when the classification code would not pass
    // ValidateClass.
    ui::SetSkipsLeaveCheck(cmdOptions[1]);
    layout->addLayout(bottom);

    // Keys typed inside the grid, including its child widgets, pass unchanged; the upper-case
    // filter works on the rest of the window.
    SetKeyPreview(
        [this](int key) { return grdList->isAncestorOf(focusWidget()) ? key : lookup::UpperNoApostrophe(key); });
    SetEnterMovesNext(true);
    ui::SetLeaveCheck(txtClass[0], [this] { return ValidateClass(); });
    ui::Connect(cmdFind, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtClass[0], ModTOLV::BrowseRequested); });
    ui::Connect(grdList, &ui::BillingGrid::EntryCompleted, this, [this] { grdList_EntryCompleted(); });
    resize(ui::Twips(13500), ui::Twips(7500));
}

void frmSalaryDeduction::Form_Load()
{
    const QDate business = lang::CDate(ModTOLV::BusinessDate).date();
    // The business date is both the starting value and the latest date that can be picked, so a
    // list cannot be generated for a later day.
    dtpPeriod[0]->SetValue(business);
    dtpPeriod[0]->SetMaxDate(business);
    InitSalaryDeductionGrid();
}

// Replaces what was kept for the stay as a whole instead of merging. If doctors A (100) and B
// (200) were kept and the pop-up now records only A with 150, B disappears; an empty list removes
// the stay altogether.
void frmSalaryDeduction::RecordDeductions(const QString& stay, const QList<payroll::RecordedDeduction>& recorded)
{
    recorded_.removeIf([&](const payroll::RecordedDeduction& kept) { return kept.stay == stay; });
    recorded_.append(recorded);
}

// Only the two deduction columns can be typed in. The order has to agree with the col constants
// used to read and fill the grid.
void frmSalaryDeduction::InitSalaryDeductionGrid()
{
    SetUpBillingGrid(*grdList,
                     {{"", 275, false, 0, -1},
                      {"Adm #", 1000, false, 0, -1},
                      {"Hosp #", 1000, false, 0, -1},
                      {"Patient Name", 3000, false, 0, -1},
                      {"Employee Name", 3000, false, 0, -1},
                      {"HB", 1200, false, 2, -1},
                      {"HB Deduction", 1200, true, 2, 2},
                      {"MD", 1200, false, 2, -1},
                      {"MD Deduction", 1200, true, 2, 0}},
                     11);
    // Row 0 is the heading, so the line numbers 1 to 10 fill the remaining rows of the eleven.
    for (int r = 1; r <= 10; ++r)
        grdList->SetCellText(r, 0, QString::number(r));
}

// Looks the code up among the business classes and shows the match in the second box. It runs as
// the leave check of the code box.
bool frmSalaryDeduction::ValidateClass()
{
    if (lookup::SearchCodeInto(txtClass[0], txtClass[1], lookup::BusinessClasses))
        return true;
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical, QString());
    return false;
}

void frmSalaryDeduction::LoadList()
{
    db::Connection& connection = session::Connection();
    // The first statement prepares the list under the user's code and the second reads it back, so
    // their order matters.
    connection.Execute(payroll::ShowEmployeesUnpaidAccountStatement(payroll::DateText(dtpPeriod[0]->Value()),
                                                                    txtClass[0]->text(), userCode()));
    db::Recordset rs = session::OpenClient(payroll::LoadForSalaryDeductionStatement(userCode()));
    const int count = rs.RecordCount();
    if (count <= 0) {
        // Moves the current cell to a line that the grid still has after being reset to eleven
        // rows.
        grdList->SetCurrentRow(1);
        grdList->SetCurrentCol(1);
        InitSalaryDeductionGrid();
        return;
    }
    // Fewer rows than the last list drop the rows beyond: nothing of an earlier list stays to be posted.
    grdList->SetGridRows(count + 2);
    pbProgress->setMaximum(count);
    pbProgress->setValue(0);
    pbProgress->show();
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++row;
        pbProgress->setValue(row);
        grdList->SetCellText(row, 0, QString::number(row));
        grdList->SetCellText(row, colIDNum, rs.Fields(QStringLiteral("IDNUM")).Text());
        grdList->SetCellText(row, colHospNum, rs.Fields(QStringLiteral("HospNum")).Text());
        grdList->SetCellText(row, colPxName, rs.Fields(QStringLiteral("PxName")).Text());
        grdList->SetCellText(row, colEmployee, rs.Fields(QStringLiteral("Employee")).Text());
        grdList->SetCellText(row, colHB, rs.Fields(QStringLiteral("HB")).Text());
        // Deductions start at zero, and TypedBillDeductions passes over zeros, so an untouched
        // line posts nothing.
        grdList->SetCellText(row, colHBDeduction, QStringLiteral("0"));
        grdList->SetCellText(row, colMD, rs.Fields(QStringLiteral("MD")).Text());
        grdList->SetCellText(row, colMDDeduction, QStringLiteral("0"));
    }
    // The grid was sized to count + 2: heading, lines and one blank row. For 25 stays that is 27
    // rows, with row 26 blanked here and made the current one.
    for (int c = 0; c < grdList->GridCols(); ++c)
        grdList->SetCellText(count + 1, c, QString());
    grdList->SetCurrentRow(count + 1);
    grdList->SetCurrentCol(colHBDeduction);
    pbProgress->hide();
}

// Hospital bill deductions are typed straight into the grid and need nothing more here. Only the
// MD column opens the pop-up, whose total replaces whatever was typed.
void frmSalaryDeduction::grdList_EntryCompleted()
{
    const int row = grdList->CurrentRow();
    if (grdList->CurrentCol() != colMDDeduction)
        return;
    frmSalaryDeductionMD& popUp = frmSalaryDeductionMD::Default();
    // The stay and the owner have to be set before Load, because the pop-up's Form_Load reads
    // IDNUM to fetch the doctors. The patient's name is set after Load, when its label exists.
    popUp.IDNUM = grdList->CellText(row, colIDNum);
    popUp.Owner = this;
    popUp.Load();
    popUp.lblPxName->setText(grdList->CellText(row, colPxName));
    // Shown modally, so Saved and DeductionMD are read only after the pop-up has closed.
    popUp.Show(ui::Modal);
    // A cancelled pop-up recorded nothing: the row keeps what it showed.
    if (!popUp.Saved)
        return;
    const QString total = lang::Format(DeductionMD);
    // The total goes into both the entry text and the cell, so the two agree.
    grdList->SetEntryText(total);
    grdList->SetCellText(row, colMDDeduction, total);
}

// Collects the bill deductions to post, each with its grid row, which SaveData needs to find the
// employee and cmdOptions_Click needs to reset the cell. The doctor is left empty, which sets a
// bill apart from a doctor's fee.
QList<std::pair<int, payroll::RecordedDeduction>> frmSalaryDeduction::TypedBillDeductions() const
{
    QList<std::pair<int, payroll::RecordedDeduction>> typed;
    for (int r = 1; r < grdList->GridRows(); ++r) {
        const QString stay = grdList->CellText(r, colIDNum).trimmed();
        const lang::Currency amount = lang::CurrencyOrZero(grdList->CellText(r, colHBDeduction));
        // Rows without a stay, such as the blank last one, and amounts of zero or less are left
        // out. A bill of 5000 with 1500 typed is passed on as balance 5000 and deduction 1500.
        if (!stay.isEmpty() && amount > lang::Currency())
            typed.append({r, {stay, QString(), lang::CurrencyOrZero(grdList->CellText(r, colHB)), amount}});
    }
    return typed;
}

// Runs inside the transaction opened by cmdOptions_Click, after the balances have been checked.
// The caller does not use the result; it reads the three lists filled here.
bool frmSalaryDeduction::SaveData()
{
    // The lists describe one attempt only, so what an earlier Save left in them has to go first.
    notPosted_.clear();
    refusals_.clear();
    postedRows_.clear();
    db::Connection& connection = session::Connection();
    for (const auto& [r, typed] : TypedBillDeductions()) {
        // A line the server refuses is skipped and named; the lines of the other stays go on.
        try {
            // The deduction lowers what the employee's account owes: posted under the stay's own account, it would
            // lower another's (the HMO a dependant's stay is charged to) and leave the employee owing it still.
            QString account;
            {
                // The recordset lives in its own block, so it is gone before the posting statement
                // runs. If no account is found, the account text stays empty and is passed on like
                // that.
                db::Recordset rs = connection.Execute(
                    payroll::EmployeesAccountOfStayStatement(typed.stay, grdList->CellText(r, colEmployee)));
                if (rs.IsOpen() && !rs.Eof())
                    account = rs.Fields(QStringLiteral("AccountNum")).Text();
            }
            connection.Execute(payroll::BillDeductionStatement(typed.stay, typed.deduction, userCode(), account));
            // Reached only when the posting did not throw, so a refused row is not among those
            // reset later.
            postedRows_ << r;
        } catch (const db::Error& error) {
            notPosted_ << typed.stay;
            refusals_ << error.Description();
        }
    }
    return notPosted_.isEmpty();
}

void frmSalaryDeduction::cmdOptions_Click(int index)
{
    switch (index) {
    case 0: {
        // Stays in force until the end of this case, through both the clearing and the loading.
        ui::Hourglass busy;
        // A new list starts with none of the doctors' deductions recorded for an earlier one: one that a refused
        // or abandoned save left would be posted, unseen, by the next Save, or refuse it for good.
        session::Connection().Execute(payroll::ClearProfDeductionsStatement(userCode()));
        // recorded_ mirrors the server rows just cleared, so the two have to be emptied together.
        recorded_.clear();
        InitSalaryDeductionGrid();
        LoadList();
        break;
    }
    case 1:
        Unload();
        break;
    case 2: {
        // A deduction still being typed is taken as leaving it would: one that is no amount keeps the list open.
        if (!grdList->CommitEntry())
            return;
        ui::Hourglass busy;
        // One transaction: the doctors' balances, read when each pop-up opened, and the hospital bills, read at
        // Generate, are read again first, and a deduction beyond what a doctor or a bill is owed now refuses the
        // whole save before anything is posted.
        const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
            // Works on a copy. Adding the bill deductions to recorded_ itself would leave them
            // there after a refused save, and the next attempt would count them twice.
            QList<payroll::RecordedDeduction> deductions = recorded_;
            for (const auto& typed : TypedBillDeductions())
                deductions << typed.second;
            // The check covers doctors' and bill deductions in one call. Throwing its refusal
            // skips SaveData, so no bill is posted.
            if (const std::optional<QString> refusal =
                    payroll::SaveSalaryDeductions(connection, userCode(), deductions))
                throw db::Error(*refusal);
            // Database errors on single rows are caught inside SaveData and do not reach the
            // transaction, so a refused row does not undo the others.
            SaveData();
        });
        // Ends the busy state before any of the message boxes below wait for the user.
        busy.Release();
        if (!saved)
            return;
        // The save went through, so the doctors' deductions are forgotten here; otherwise another
        // Save from this window would submit them again.
        recorded_.clear();
        // Only posted rows go back to zero. If row 2 was posted and row 5 refused, row 5 keeps its
        // amount and can be saved again.
        for (int r : postedRows_)
            grdList->SetCellText(r, colHBDeduction, QStringLiteral("0")); // posted: a second Save leaves it
        for (const QString& refusal : refusals_)
            ui::MsgBox(refusal, ui::vbCritical, QStringLiteral("Error!"));
        // With any row refused the window stays open after naming the stays; it closes only when
        // everything was posted.
        if (!notPosted_.isEmpty()) {
            ui::MsgBox(QStringLiteral("The salary deduction of these stays was not posted: ") +
                           notPosted_.join(QStringLiteral(", ")),
                       ui::vbExclamation, QString());
            return;
        }
        ui::MsgBox(QStringLiteral("Data sucessfully save!"), ui::vbInformation, QString());
        Unload();
        break;
    }
    default:
        break;
    }
}

// ---- The pop-up ----

void frmSalaryDeductionMD::BuildControls()
{
    SetCaption(QStringLiteral("Salary Deduction (Professional Fee)"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    lblIDNum = new QLabel(this);
    lblPxName = new QLabel(this);
    lblTotalDeduction = new QLabel(this);
    top->addWidget(new QLabel(QStringLiteral("Admission #:"), this), 0, 0);
    top->addWidget(lblIDNum, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Patient Name:"), this), 1, 0);
    top->addWidget(lblPxName, 1, 1);
    layout->addLayout(top);
    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    grdProf = new ui::BillingGrid(frame);
    grdProf->setObjectName(QStringLiteral("grdProf"));
    frameLayout->addWidget(grdProf);
    layout->addWidget(frame, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
    bottom->addWidget(lblTotalDeduction);
    bottom->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton* button : {cmdSave.data(), cmdCancel.data()}) {
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    // Closes without setting Saved, so the list sees the false set in Form_Load and leaves its row
    // alone.
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    resize(ui::Twips(7800), ui::Twips(4500));
}

void frmSalaryDeductionMD::Form_Load()
{
    // The list uses the shared default instance for each stay, so a Save from an earlier opening
    // must not count for this one.
    Saved = false;
    lblIDNum->setText(IDNUM);
    InitGrid();
    LoadList();
}

void frmSalaryDeductionMD::InitGrid()
{
    // The other methods address these columns by plain number: 1 doctor, 2 name, 3 balance, 4
    // deduction. Moving a column means changing LoadList, GetTotalDeduction and cmdSave_Click as
    // well.
    SetUpBillingGrid(*grdProf,
                     {{"", 0, false, 0, -1},
                      {"Doctor ID", 1500, false, 0, -1},
                      {"Doctor Name", 2500, false, 0, -1},
                      {"Balance", 1500, false, 2, -1},
                      {"Deduction", 1500, true, 2, 2}},
                     5);
}

void frmSalaryDeductionMD::LoadList()
{
    // Balances belong to one stay, so those of the previous opening are dropped even if this stay
    // turns out to have no doctors.
    balances_.clear();
    db::Recordset rs = session::OpenClient(payroll::LoadProfSalaryDeductionStatement(IDNUM, userCode()));
    const int count = rs.RecordCount();
    if (count <= 0) {
        grdProf->SetCurrentRow(1);
        grdProf->SetCurrentCol(1);
        InitGrid();
        return;
    }
    // Room for the heading, the doctors and one blank row: three doctors need five rows.
    grdProf->SetGridRows(count + 2);
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++row;
        grdProf->SetCellText(row, 1, rs.Fields(QStringLiteral("Itemid")).Text());
        grdProf->SetCellText(row, 2, rs.Fields(QStringLiteral("DoctorName")).Text());
        grdProf->SetCellText(row, 3, lang::ToText(rs[QStringLiteral("MD")]));
        // Keeps the balance as read at opening, under the trimmed doctor ID. cmdSave_Click trims
        // the cell text in the same way, or the lookup would miss.
        balances_.insert(rs.Fields(QStringLiteral("Itemid")).Text().trimmed(),
                         lang::CurrencyOrZero(rs.Fields(QStringLiteral("MD")).Text()));
        // Each opening starts from zero and does not show what was recorded for the stay before,
        // so the user enters the doctors' deductions anew.
        grdProf->SetCellText(row, 4, QStringLiteral("0"));
    }
    grdProf->SetCurrentRow(count + 1);
    grdProf->SetCurrentCol(4);
}

// Starts again from zero because TotalDeduction is a member and still holds the last sum.
// Deductions of 300, 0 and 200.50 give 500.50, which cmdSave_Click passes to the list.
void frmSalaryDeductionMD::GetTotalDeduction()
{
    TotalDeduction = lang::Currency();
    for (int r = 1; r < grdProf->GridRows(); ++r)
        TotalDeduction += lang::CurrencyOrZero(grdProf->CellText(r, 4));
    lblTotalDeduction->setText(lang::Format(TotalDeduction));
}

void frmSalaryDeductionMD::cmdSave_Click()
{
    // Brings an amount still being typed into its cell first; otherwise the total and the recorded
    // rows would miss it.
    if (!grdProf->CommitEntry())
        return;
    GetTotalDeduction();
    const QString stay = lblIDNum->text().trimmed();
    QList<payroll::RecordedDeduction> recorded;
    for (int r = 1; r < grdProf->GridRows(); ++r) {
        const QString doctor = grdProf->CellText(r, 1).trimmed();
        const lang::Currency deduction = lang::CurrencyOrZero(grdProf->CellText(r, 4));
        // Zero deductions are not recorded, which also drops the blank last row. The balance
        // stored with each row is the one read at opening, which the list's Save later hands on
        // for checking.
        if (!deduction.IsZero())
            recorded.append({stay, doctor, balances_.value(doctor), deduction});
    }
    // The pop-up holds the stay's doctors whole: its Save replaces what an earlier opening recorded for the stay
    // (a doctor no longer listed keeps nothing), and a refusal for one doctor leaves the stay as it was and the
    // pop-up open as the user filled it.
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        connection.Execute(payroll::ClearProfDeductionsStatement(userCode(), stay));
        for (const payroll::RecordedDeduction& d : recorded)
            connection.Execute(payroll::UpdateProfDeductionStatement(stay, userCode(), d.doctor, d.deduction));
    });
    if (!saved)
        return;
    // Without an owner the result goes to the default list window.
    frmSalaryDeduction& list = Owner ? *Owner : frmSalaryDeduction::Default();
    // Done only after the transaction succeeded, so the list does not keep deductions that the
    // server refused.
    list.RecordDeductions(stay, recorded);
    list.DeductionMD = TotalDeduction;
    // Has to be set before the window closes, because the list tests it as soon as Show returns.
    Saved = true;
    Unload();
}
