#include "posting/frmTransactionEntry.h"

#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/ReceivableHeader.h"
#include "core/Session.h"
#include "core/StayAccount.h"
#include "core/StayKind.h"
#include "ledger/ReceivableRefresh.h"
#include "lookup/clsDoctorBill.h"
#include "lookup/clsMultipleCompany.h"
#include "lookup/clsRevenue.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "posting/ExamLookUp.h"
#include "posting/LoyaltyRedemption.h"
#include "posting/StatutoryDiscount.h"
#include "posting/frmSpecialProcedures.h"

#include <optional>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace posting;

namespace {

QString dateText(const ui::DatePicker* picker)
{
    return lang::Format(picker->Value(), QStringLiteral("mm/dd/yyyy"));
}

QLineEdit* addBox(QGridLayout& grid, QWidget* parent, int row, int col, const QString& label, const QString& name)
{
    grid.addWidget(new QLabel(label, parent), row, col);
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    grid.addWidget(box, row, col + 1);
    return box;
}

// A hidden frame holding a labelled date picker, shown while its check box is ticked.
QFrame* dateFrame(QWidget* parent, const QString& label, const QString& name, QPointer<ui::DatePicker>& picker)
{
    auto* frame = new QFrame(parent);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(label, frame));
    picker = new ui::DatePicker(frame);
    picker->setObjectName(name);
    row->addWidget(picker);
    frame->hide();
    return frame;
}

} // namespace

// ---- Building and loading ----

frmTransactionEntry::frmTransactionEntry()
{
    SetCaption(QStringLiteral("Transaction Entry"));
}

void frmTransactionEntry::Form_Unload(bool&)
{
    // A caption an opener gave lasts until the window closes.
    SetCaption(QStringLiteral("Transaction Entry"));
}

void frmTransactionEntry::BuildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* names = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto* namesGrid = new QGridLayout(names);
    txtPatientName.Clear();
    const char* const nameLabels[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i)
        txtPatientName.Add(i, addBox(*namesGrid, names, i, 0, QString::fromLatin1(nameLabels[i]),
                                     QStringLiteral("txtPatientName%1").arg(i)));
    chkManualOR = new QCheckBox(QStringLiteral("Manual OR?"), names);
    chkManualOR->setObjectName(QStringLiteral("chkManualOR"));
    chkManualOR->hide();
    namesGrid->addWidget(chkManualOR, 3, 0);
    fraORDate = dateFrame(names, QStringLiteral("OR Date:"), QStringLiteral("dtpORDate"), dtpORDate);
    namesGrid->addWidget(fraORDate, 3, 1);
    top->addWidget(names, 3);

    auto* admission = new QGroupBox(QStringLiteral("Admission Info"), this);
    auto* admissionGrid = new QGridLayout(admission);
    txtHospNum = addBox(*admissionGrid, admission, 0, 0, QStringLiteral("Hosp. #"), QStringLiteral("txtHospNum"));
    txtIDNum = addBox(*admissionGrid, admission, 1, 0, QStringLiteral("Adm. #"), QStringLiteral("txtIDNum"));
    txtRoom = addBox(*admissionGrid, admission, 0, 3, QStringLiteral("Room #"), QStringLiteral("txtRoom"));
    txtOriginalRoom =
        addBox(*admissionGrid, admission, 1, 3, QStringLiteral("Orig. Rm."), QStringLiteral("txtOriginalRoom"));
    cmdSearch = new QPushButton(QStringLiteral("..."), admission);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setFixedWidth(28);
    admissionGrid->addWidget(cmdSearch, 1, 5);
    txtAccount.Clear();
    txtAccount.Add(0,
                   addBox(*admissionGrid, admission, 2, 0, QStringLiteral("Account #"), QStringLiteral("txtAccount0")));
    for (QLineEdit* box : {txtHospNum.data(), txtIDNum.data(), txtRoom.data()})
        box->setReadOnly(true);
    // The stay's header is shown; an account typed over it is what the lines are posted to.
    for (QLineEdit* shown : {txtPatientName[0], txtPatientName[1], txtPatientName[2], txtOriginalRoom.data()})
        ui::NoColumn(shown);
    ui::FitToColumn(txtAccount[0], QStringLiteral("Billing..tbBillDailyBill.AccountNum"), 20);
    for (QLineEdit* box : {txtHospNum.data(), txtIDNum.data(), txtAccount[0], txtRoom.data(), txtOriginalRoom.data()})
        box->setMinimumWidth(95);
    top->addWidget(admission, 2);
    layout->addLayout(top);

    auto* account = new QHBoxLayout;
    account->addWidget(new QLabel(QStringLiteral("Account Name"), this));
    txtCompanyName = new QLineEdit(this);
    txtCompanyName->setObjectName(QStringLiteral("txtCompanyName"));
    txtCompanyName->setReadOnly(true);
    account->addWidget(txtCompanyName, 1);
    cmdSearchAccount = new QPushButton(QStringLiteral("..."), this);
    cmdSearchAccount->setObjectName(QStringLiteral("cmdSearchAccount"));
    cmdSearchAccount->setFixedWidth(28);
    account->addWidget(cmdSearchAccount);
    layout->addLayout(account);

    // The cell editor floats over the grid's current cell; it belongs to no layout.
    CreateEntryGrid(this);
    grdRevenueEntry->setMinimumSize(760, 330);
    layout->addWidget(grdRevenueEntry, 1);

    auto* bottom = new QHBoxLayout;
    chkARDisburse = new QCheckBox(QStringLiteral("AR Disbursement"), this);
    chkARDisburse->setObjectName(QStringLiteral("chkARDisburse"));
    chkARDisburse->hide();
    bottom->addWidget(chkARDisburse);
    fraManualOR = dateFrame(this, QStringLiteral("Posting Date:"), QStringLiteral("dtpManualOR"), dtpManualOR);
    bottom->addWidget(fraManualOR);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Total Amount"), this));
    txtGross = new QLineEdit(QStringLiteral("0.00"), this);
    txtGross->setObjectName(QStringLiteral("txtGross"));
    txtGross->setReadOnly(true);
    txtGross->setAlignment(Qt::AlignRight);
    txtGross->setMaximumWidth(140);
    bottom->addWidget(txtGross);
    layout->addLayout(bottom);

    auto* buttons = new QHBoxLayout;
    cmdOptions.Clear();
    const char* const captions[] = {"&Save",          "&Cancel",         "&Special Procedures",
                                    "&Delete Doctor", "&Posted Charges", "Doctor's Points"};
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), this);
        button->setObjectName(QStringLiteral("cmdOptions%1").arg(i));
        button->setAutoDefault(false);
        cmdOptions.Add(i, button);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    cmdOptions[0]->setEnabled(false);
    cmdOptions[3]->setEnabled(false);
    cmdOptions[2]->hide();
    cmdOptions[4]->hide();
    cmdOptions[5]->hide();
    ui::SetSkipsLeaveCheck(cmdOptions[1]);
    layout->addLayout(buttons);

    ConnectEntryKeys();
    cmdOptions.Connect(&QPushButton::clicked, this, [this](int index) { cmdOptions_Click(index); });
    ui::Connect(chkManualOR.data(), &QCheckBox::toggled, this, [this](bool on) { fraORDate->setVisible(on); });
    ui::Connect(chkARDisburse.data(), &QCheckBox::toggled, this, [this](bool on) { fraManualOR->setVisible(on); });
    ui::Connect(cmdSearchAccount.data(), &QPushButton::clicked, this, [this] { cmdSearchAccount_Click(); });
    ui::SetLeaveCheck(txtAccount[0], [this] { return txtAccount_Validate(); });
    ui::SetKeyFilter(txtAccount[0], [this](int key) {
        if (key != ui::vbKeyReturn)
            return key;
        ui::TabThrough(txtAccount[0]);
        return 0;
    });
    SetSizeTwips(12600, 9000);
}

void frmTransactionEntry::Form_Load()
{
    txtHospNum->setText(HospNum);
    txtIDNum->setText(AdmissionNumber);
    dtpManualOR->SetValue(lang::Date());
    dtpORDate->SetValue(lang::Date());
    manualMode_ = false;
    if (ModTOLV::ClientCode == QLatin1String("KRV"))
        chkManualOR->show();
    if (ModTOLV::ClientCode == QLatin1String("XAVO")) {
        db::Recordset rs = session::OpenClient(AllowManualStatement());
        if (!rs.Eof())
            manualMode_ = ModTOLV::TextAsDouble(lang::ToText(rs["isAllowManual"])) != 0;
        if (manualMode_) {
            chkARDisburse->setText(QStringLiteral("Manual Transaction"));
            chkARDisburse->show();
        }
    }
    LoadStay();
    loadedAccount_ = txtAccount[0]->text().trimmed();
    headerWhenLoaded_ = receivableheader::Stands(session::Connection(), AdmissionNumber);
    lastDocNum_.clear();
    InitEntryGrid(kEntryCols - 1);
    cmdOptions[5]->setVisible(ModTOLV::IsLoyaltyCard);
    cmdOptions[4]->show();
    // The grid takes the focus first, with the editor on its first cell.
    editorOpen_ = false;
    grdRevenueEntry_EnterCell();
}

void frmTransactionEntry::LoadAdmissionInfo()
{
    EntryGridForm::LoadAdmissionInfo();
    txtCompanyName->setText(session::PatientSearch().Admission().Account.Company);
}

void frmTransactionEntry::LoadOutPatientInfo()
{
    const QString account = session::PatientSearch().PatientClass().clsoutpatient().Account.AccountNumber;
    txtAccount[0]->setText(account);
    db::Recordset company = session::OpenClient(CompanyStatement(account));
    txtCompanyName->setText(company.Eof() ? QStringLiteral("PERSONAL") : lang::ToText(company["Company"]));
    txtRoom->setText(QStringLiteral("OPD"));
    txtOriginalRoom->setText(QStringLiteral("OPD"));
    db::Recordset hmo = session::OpenClient(IsHmoStatement(AdmissionNumber));
    if (hmo.Eof() || ModTOLV::ClientCode == QLatin1String("PYO"))
        rateClass_ = QStringLiteral("A");
    else
        rateClass_ = lang::ToText(hmo["IsHMO"]) == QLatin1String("Y") ? QStringLiteral("C") : QStringLiteral("A");
}

bool frmTransactionEntry::PassesOver(int row, int col) const
{
    // A doctor's line keeps its amount open even when its code is charged by item.
    if (col == colAmount && receivable::OfDoctorsClass(Cell(row, colDrCr)))
        return false;
    return EntryGridForm::PassesOver(row, col);
}

bool frmTransactionEntry::IsQuantityEntered(int) const
{
    return !txtRevenueEntry->text().isEmpty();
}

// ---- Keys of the cell editor ----

int frmTransactionEntry::txtRevenueEntry_KeyPress(int keyCode)
{
    const int col = grdRevenueEntry->Col();
    const int row = grdRevenueEntry->Row();
    if (keyCode != ui::vbKeyReturn)
        return col >= 1 ? FilterEntryKey(flags_.filter[col], keyCode) : keyCode;
    switch (col) {
    case colDeptCode:
        RevenueCodeEntered();
        return 0;
    case colDocNum:
        if (txtRevenueEntry->text().toUpper().startsWith(QLatin1String("OR"))) {
            ui::MsgBox(QStringLiteral("Invalid Document Number Sequence!"));
            txtRevenueEntry->clear();
            return 0;
        }
        DocNumEntered();
        if (Cell(row, colDeptCode).trimmed() != QLatin1String("MD"))
            return 0;
        break;
    case colPrice:
        txtRevenueEntry->setText(EnteredAmount(Cell(row, colPrice)));
        break;
    case colQuantity:
        if (!IsQuantityEntered(row)) {
            ui::MsgBox(QStringLiteral("Input quantity."), ui::vbExclamation);
            RefuseCellValue();
            return 0;
        }
        {
            // The line's quantity is kept to the two decimals of its column, rounded as the server rounds it: the
            // grid shows, and the amount is computed from, what is stored.
            const lang::Currency typed = lang::ValCurrency(Cell(row, colQuantity));
            const lang::Currency kept = lang::RoundHalfAway(typed, 2);
            if (kept != typed) {
                SetCell(row, colQuantity, lang::PlainAmount(kept));
                txtRevenueEntry->setText(Cell(row, colQuantity));
            }
        }
        if (RefusesQuantityBeyondLine(row, lang::Val(txtRevenueEntry->text()))) {
            RefuseCellValue();
            return 0;
        }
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
    // The common tail: a look-up column looks up, any other moves on.
    if (flags_.lookUp[grdRevenueEntry->Col()]) {
        QString text = Cell(grdRevenueEntry->Row(), grdRevenueEntry->Col());
        LookUpItemCode(text, receivable::OfDoctorsClass(Cell(row, colDrCr)), Cell(row, colDeptCode));
    } else {
        MoveOn();
    }
    return 0;
}

void frmTransactionEntry::RevenueCodeEntered()
{
    const int row = grdRevenueEntry->Row();
    components::clsRevenueCode& code = session::Billing().clsRevenueCode();
    if (!code.ValidateTOLVRevenue(Cell(row, colDeptCode))) {
        ReenterCell();
        return;
    }
    const QString revenue = code.RevenueID.trimmed();
    TakeRevenueCode(row, code);
    if (revenue == QLatin1String("FP"))
        chkARDisburse->show();
    if (IsCorrection()) {
        PostedLinePicked();
        return;
    }
    const RevenueCells cells =
        CellsForRevenue(revenue, code.WithItems, code.DrCr, IsExamDepartment(revenue), /*companyPayments=*/true);
    flags_.locked[colPrice] = cells.priceLocked;
    flags_.locked[colItemCode] = cells.itemCodeLocked;
    grdRevenueEntry_LeaveCell();
    GoToCell(row, cells.next);
    grdRevenueEntry_EnterCell();
}

void frmTransactionEntry::PostedLinePicked()
{
    const int row = grdRevenueEntry->Row();
    const QString revenue = Cell(row, colDeptCode);
    components::clsRevenueCode& code = session::Billing().clsRevenueCode();
    flags_.locked[colDocNum] = true; // the reference always comes from the posted line
    if (!code.ValidatePostedTransactions(staykind::PatientType(AdmissionNumber), revenue, AdmissionNumber)) {
        ReenterCell();
        return;
    }
    if (code.RefNum.startsWith(QLatin1String("OR")) &&
        (revenue == QLatin1String("PY") || revenue == QLatin1String("FP"))) {
        ui::MsgBox(QStringLiteral("Sorry you are not allowed to revoke payments.\n"
                                  "Please contact Cashier Department for assistance!"),
                   ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    if (code.Quantity < 0) {
        ui::MsgBox(QStringLiteral("Sorry you are not allowed to revoke this item.\n"
                                  "Please check reference number for proper item cancellation!"),
                   ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    if (!TakePickedLine(row, code))
        return;
    SetCell(row, colAccountNum, code.AccountNum);
    SetCell(row, colRoomId, code.RoomId);
    flags_.locked[colItemCode] = true;
    if (revenue == QLatin1String("FP")) {
        db::Recordset type = session::OpenClient(
            DisbursementTypeStatement(AdmissionNumber, Cell(row, colItemCode), Cell(row, colDocNum)));
        if (!type.Eof() && lang::ToText(type["DisbursementType"]) == QLatin1String("AR") &&
            !chkARDisburse->isChecked()) {
            chkARDisburse->setChecked(true);
            // The reversed line goes out with the AR flag, dated as the disbursement was.
            const QVariant disbursed = type["ARTransDate"];
            if (!disbursed.isNull())
                dtpManualOR->SetValue(disbursed.toDateTime().date());
        }
    }
    grdRevenueEntry_LeaveCell();
    GoToCell(row, colAmount);
    grdRevenueEntry_EnterCell();
}

void frmTransactionEntry::DocNumEntered()
{
    const int row = grdRevenueEntry->Row();
    const components::clsRevenueCode& code = session::Billing().clsRevenueCode();
    const bool md = Cell(row, colDeptCode).trimmed() == QLatin1String("MD");
    int target = colDocNum;
    if (code.WithItems != QLatin1String("Y")) {
        if (IsExamDepartment(code.RevenueID.trimmed())) {
            flags_.locked[colPrice] = true;
            target = colQuantity;
        } else if (!md) {
            flags_.locked[colPrice] = false;
            target = colPrice;
        }
    } else {
        flags_.locked[colPrice] = false;
        target = colPrice;
    }
    if (md) {
        flags_.lookUp[colDocNum] = true; // the common tail looks the doctor's bill up
        return;
    }
    lastDocNum_ = Cell(row, colDocNum);
    grdRevenueEntry_LeaveCell();
    GoToCell(row, target);
    grdRevenueEntry_EnterCell();
}

// ---- Look-ups ----

void frmTransactionEntry::LookUpItemCode(QString& cellText, bool professionalFee, const QString& deptCode)
{
    const int row = grdRevenueEntry->Row();
    const int col = grdRevenueEntry->Col();
    if (col == colItemCode) {
        if (professionalFee) {
            if (SearchEntryDoctor(cellText)) {
                MoveOn();
            } else {
                ui::MsgBox(QStringLiteral("Invalid Code"));
                cmdOptions[3]->setEnabled(false);
            }
        } else if (deptCode == QLatin1String("CP")) {
            if (SearchEntryCompany(cellText))
                MoveOn();
        } else if (SearchExamByDepartment(cellText)) {
            MoveOn();
        }
        return;
    }
    if (col != colDocNum || deptCode != QLatin1String("MD") || Cell(row, colItemCode).isEmpty())
        return;
    if (lang::Trim(txtRevenueEntry->text()).isEmpty()) {
        txtRevenueEntry->clear();
        MoveOn();
        return;
    }
    clsDoctorBill bill;
    if (!bill.SearchDocBill(Cell(row, colItemCode), txtRevenueEntry->text()))
        return;
    SetCell(row, colDocNum, QString::number(bill.DocCode()));
    SetCell(row, colPrice, lang::CStr(bill.Amount()));
    SetCell(row, colAmount, lang::CStr(bill.Amount()));
    MoveOn();
}

bool frmTransactionEntry::SearchEntryDoctor(const QString& criteria)
{
    if (!EntryGridForm::SearchEntryDoctor(criteria))
        return false;
    cmdOptions[3]->setEnabled(true);
    return true;
}

bool frmTransactionEntry::SearchEntryCompany(const QString& criteria)
{
    components::clsSearch& search = session::Billing().clsSearch();
    if (!search.SearchCompany(criteria))
        return false;
    const int row = grdRevenueEntry->Row();
    SetCell(row, colItemCode, QString());
    SetCell(row, colDescription, search.CompanyName);
    SetCell(row, colAccountNum, search.CompanyCode);
    return true;
}

bool frmTransactionEntry::SearchExamByDepartment(QString& criteria)
{
    switch (LookUpExam(*grdRevenueEntry, grdRevenueEntry->Row(), rateClass_, criteria)) {
    case ExamLookUp::Taken:
        return true;
    case ExamLookUp::Duplicate:
        grdRevenueEntry_LeaveCell();
        SetCell(grdRevenueEntry->Row(), grdRevenueEntry->Col(), QString());
        grdRevenueEntry_EnterCell();
        return false;
    case ExamLookUp::NotTaken:
        break;
    }
    return false;
}

// ---- Account and room boxes ----

bool frmTransactionEntry::txtAccount_Validate()
{
    const QString text = txtAccount[0]->text();
    if (IsAccountTakenAsTyped(text))
        return true;
    if (session::Billing().clsSearch().SearchCompany(lang::Trim(text))) {
        txtAccount[0]->setText(session::Billing().clsSearch().CompanyCode);
        return true;
    }
    txtAccount[0]->clear();
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
    return false;
}

void frmTransactionEntry::cmdSearchAccount_Click()
{
    if (!ModTOLV::IsMultipleAccount(ModTOLV::SelectedAdmissionNumber))
        return;
    clsMultipleCompany company;
    if (!company.Validate(txtIDNum->text()))
        return;
    txtAccount[0]->setText(company.AccountNum());
    txtCompanyName->setText(company.Company());
}

// ---- Buttons ----

void frmTransactionEntry::cmdOptions_Click(int index)
{
    switch (index) {
    case 0:
        if (!ValidateEntryRows() || !PostEntryRows())
            return;
        ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::vbInformation,
                   QStringLiteral("Notification"));
        Unload();
        return;
    case 1:
        if (ui::MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), ui::vbQuestion | ui::vbYesNo,
                       QStringLiteral("Verification")) == ui::vbYes)
            Unload();
        return;
    case 3: {
        if (ui::MsgBox(QStringLiteral("This action cannot be undone. Are you sure?"), ui::vbYesNo | ui::vbCritical,
                       QStringLiteral("Warning!")) != ui::vbYes)
            return;
        if (DeleteDoctorTransaction()) {
            ui::MsgBox(QStringLiteral("Medical Transaction(s) has successfully been deleted."));
            grdRevenueEntry->Clear();
        } else {
            ui::MsgBox(QStringLiteral("No Record was deleted."));
        }
        cmdOptions[3]->setEnabled(false);
        return;
    }
    case 4:
        // A look through the stay's posted lines; nothing in the window changes.
        session::Billing().clsRevenueCode().ValidatePostedTransactions(staykind::PatientType(AdmissionNumber),
                                                                       QString(), AdmissionNumber);
        return;
    case 2: {
        // Hidden by design; kept working for a hospital that shows it.
        frmSpecialProcedures& procedures = frmSpecialProcedures::Default();
        procedures.AdmissionNumber = AdmissionNumber;
        procedures.Show(ui::Modal);
        return;
    }
    case 5:
        // The grid is left as it is: the redemption posts a line of its own.
        posting::RedeemLoyaltyPoints(QStringLiteral("DL"), txtIDNum->text(), txtHospNum->text(), txtRoom->text());
        return;
    default:
        return;
    }
}

bool frmTransactionEntry::ValidateEntryRows()
{
    const auto refuse = [this](int row, const QString& message) {
        ui::MsgBox(message);
        grdRevenueEntry_LeaveCell();
        GoToCell(row, colDeptCode);
        grdRevenueEntry_EnterCell();
        return false;
    };
    for (int row = 1; row < grdRevenueEntry->Rows(); ++row) {
        const QString code = Cell(row, colDeptCode);
        if (!code.isEmpty()) {
            const QString amount = Cell(row, colAmount);
            // A row without an item code is named by its number.
            const QString item = Cell(row, colItemCode);
            const QString amountOf =
                item.isEmpty() ? "The amount of row " + QString::number(row) : "The amount of item " + item;
            // An amount left by the mouse as "12abc" or "1,500" would post something else than
            // what the row shows.
            if (!amount.isEmpty() && !IsPlainAmount(amount))
                return refuse(row, amountOf + " is not a valid number.");
            // Beyond the money type the server refuses the line, or worse stores it and then cannot
            // total the stay.
            if (!amount.isEmpty() && !lang::IsAmountInRange(amount))
                return refuse(row, amountOf + " is too large: an amount may not exceed 922,337,203,685,477.58.");
            if (lang::ValCurrency(amount).IsZero() && !receivable::OfDoctorsClass(Cell(row, colDrCr)))
                return refuse(row, "Enter the quantity for the exam " + Cell(row, colItemCode) + ".");
            if (lang::ValCurrency(amount) < lang::Currency())
                return refuse(row, "You are not allowed to enter a negative amount for the exam." +
                                       Cell(row, colItemCode) + ".");
        }
        if (!code.isEmpty() && row == RowBeyondItsLine()) {
            RefuseRowBeyondItsLine(row);
            return false;
        }
        if (code == QLatin1String("FM") &&
            ui::MsgBox(QStringLiteral("Please verify your entry for Account Name before saving. Do you wish to "
                                      "continue?"),
                       ui::vbInformation | ui::vbYesNo, QStringLiteral("Message Alert!")) != ui::vbYes)
            return false;
    }
    return true;
}

QString frmTransactionEntry::MatchedCode(const QString& code)
{
    if (ModTOLV::ActivateRevenueMatch != 1)
        return code;
    db::Recordset match = session::OpenClient(RevenueMatchStatement(code));
    // An empty match is no code of its own: the fixed code stands.
    const QString matched = match.Eof() ? QString() : lang::ToText(match["RevenueID"]);
    return lang::Trim(matched).isEmpty() ? code : matched;
}

bool frmTransactionEntry::PostEntryRows()
{
    const QString vrCode = MatchedCode(QStringLiteral("VR"));
    // A grid with nothing to send saves without a word to the server.
    bool sends = false;
    for (int row = 1; row < grdRevenueEntry->Rows(); ++row)
        sends = sends || RowReverses(row, vrCode) || RowPosts(row);
    if (!sends)
        return true;
    // The whole Save lands as one charge slip or not at all: the slip number, every row's reversals,
    // discount-detail deletions, ledger and VAT lines and the receivable refresh. A refusal anywhere
    // takes all of it back and leaves the grid as entered, so that the next Save posts each row once.
    return session::SaveInTransaction([&](db::Connection& connection) {
        receivableheader::RefuseGoneSince(connection, AdmissionNumber, headerWhenLoaded_);
        // The box still showing the account the stay had when the window loaded posts under the stay's account: a
        // stay given another account since, its bill with it, is refused rather than charged or paid to the old one.
        // An account the clerk typed is posted to as typed.
        if (txtAccount[0]->text().trimmed().compare(loadedAccount_, Qt::CaseInsensitive) == 0)
            stayaccount::RefuseAccountChangedSince(connection, AdmissionNumber, loadedAccount_);
        // An account typed in the box sets who owes the lines, as the partition and the move window set a stay's: a
        // closed company is refused as they refuse it.
        else if (!txtAccount[0]->text().trimmed().isEmpty())
            stayaccount::RefuseInactiveAccount(connection, txtAccount[0]->text());
        // A correction reverses what was left of each picked line when it was picked: another workstation's
        // reversal since would be taken off a second time.
        for (int row = 1; row < grdRevenueEntry->Rows(); ++row)
            if (RowPosts(row))
                if (const std::optional<QString> changed = PickedLineOfRowChangedSince(connection, row, {}))
                    throw db::Error(*changed + " Nothing was saved: please pick the line again.");
        for (int row = 1; row < grdRevenueEntry->Rows(); ++row)
            if (RowPosts(row))
                if (const std::optional<QString> drawn =
                        IsPickedRow(row) ? DrawnFromAReceipt(connection, row) : PaidOutOfALumpSum(connection, row))
                    throw db::Error(*drawn);
        RefuseASecondStatutoryDiscount(connection);
        // A charge taken back after the partition gave its shares out of the line's account may leave that account
        // less than nothing: refused until the partition is reset or its shares lowered.
        const receivable::ShareGuard shares(connection, AdmissionNumber);
        if (SendEntryRows(vrCode, connection) > 0)
            ledger::RefreshReceivable(AdmissionNumber);
        shares.Refuse();
    });
}

void frmTransactionEntry::RefuseASecondStatutoryDiscount(db::Connection& connection) const
{
    // A stay takes one of the senior citizen's and the disabled person's discounts: a line of one typed here while the
    // stay carries the other, or typed beside a line of the other, is refused as the discount window refuses it. A
    // negative line takes a discount back and is never refused.
    QString typed;
    for (int row = 1; row < grdRevenueEntry->Rows(); ++row) {
        const QString code = lang::Trim(Cell(row, colDeptCode)).toUpper();
        if (!RowPosts(row) || !posting::IsStatutoryType(code) ||
            !(lang::ValCurrency(SentAmount(row)) > lang::Currency()))
            continue;
        if (!typed.isEmpty() && typed != code)
            throw db::Error(QStringLiteral("A stay takes only one of the CF and PW discounts, and both are typed. "
                                           "Nothing was saved."));
        typed = code;
        if (const std::optional<QString> other = posting::OtherStatutoryDiscount(connection, AdmissionNumber, code))
            throw db::Error(*other);
    }
}

std::optional<QString> frmTransactionEntry::DrawnFromAReceipt(db::Connection& connection, int row) const
{
    // A line an allocation paid out of a lump-sum receipt took that money from the receipt; the allocation's
    // adjustment gives it back as it takes the line back, under the receipt's lock and limit. Reversed here, the
    // money would stand neither on the stay nor on the receipt.
    const QString code = lang::Trim(Cell(row, colDeptCode));
    const QString receipt = lang::Trim(Cell(row, colDocNum));
    if (receipt.isEmpty() || !documents::ReceiptPaidOut(code))
        return std::nullopt;
    db::Recordset lumpSum = connection.Execute(LumpSumStatement(receipt));
    if (lumpSum.Eof())
        return std::nullopt;
    return QStringLiteral("The %1 line of receipt %2 was paid out of the receipt by its allocation: take it back "
                          "through Allocation of Payment > Adjustment/Correction, which gives the receipt back what "
                          "the line took. Nothing was saved.")
        .arg(code, receipt);
}

std::optional<QString> frmTransactionEntry::PaidOutOfALumpSum(db::Connection& connection, int row) const
{
    // A lump sum's receipt is spent only through the allocation, which draws on what it has left under its lock: a
    // payment typed here under its number would pay the stay money the receipt still offers to be spent again.
    const QString code = lang::Trim(Cell(row, colDeptCode));
    const QString receipt = lang::Trim(Cell(row, colDocNum));
    if (receipt.isEmpty() || !documents::ReceiptPaidOut(code) ||
        receivable::MeaningOf(code, Cell(row, colDrCr)).kind != receivable::LineKind::Payment)
        return std::nullopt;
    db::Recordset lumpSum = connection.Execute(LumpSumStatement(receipt));
    if (lumpSum.Eof())
        return std::nullopt;
    return QStringLiteral("Receipt %2 is a lump sum's: pay the stay out of it through Allocation of Payment, which "
                          "draws the %1 line on what the receipt has left. Nothing was saved.")
        .arg(code, receipt);
}

bool frmTransactionEntry::RowReverses(int row, const QString& vrCode) const
{
    const QString code = Cell(row, colDeptCode);
    // A blank row never starts a reversal.
    return !lang::Trim(code).isEmpty() && (code == vrCode || code == QLatin1String("RV"));
}

bool frmTransactionEntry::RowPosts(int row) const
{
    return !lang::Trim(Cell(row, colDeptCode)).isEmpty() &&
           (!lang::ValCurrency(SentAmount(row)).IsZero() || receivable::OfDoctorsClass(lang::Trim(Cell(row, colDrCr))));
}

QString frmTransactionEntry::SentAmount(int row) const
{
    const QString amount = Cell(row, colAmount);
    return IsEntryPosting(FormType) ? amount : NegatedAmountText(amount);
}

int frmTransactionEntry::SendEntryRows(const QString& vrCode, db::Connection& connection)
{
    const QString type = staykind::PatientType(AdmissionNumber);
    QString chargeSlip;
    int posted = 0;
    QStringList doctors;
    for (int row = 1; row < grdRevenueEntry->Rows(); ++row) {
        if (RowReverses(row, vrCode))
            ReverseLinkedDiscounts(AdmissionNumber, lang::Trim(Cell(row, colDocNum)));
        if (!RowPosts(row))
            continue;
        LedgerLine line = EntryLine(row, type, connection);
        line.refNum = RowReference(row, type, chargeSlip, connection);
        SendRowLine(row, line, connection);
        ++posted;
        if (lang::Trim(line.revenueId) == QLatin1String("MD") && !doctors.contains(line.itemId))
            doctors.append(line.itemId);
    }
    // A discount's share of a doctor's fee lowers that fee alone: with the fee cancelled it would lower nothing of
    // what the stay owes and leave the doctors' side below zero, so it goes with the fee.
    if (!IsEntryPosting(FormType))
        for (const QString& doctor : doctors)
            TakeBackSharesOfCancelledFee(doctor);
    return posted;
}

LedgerLine frmTransactionEntry::EntryLine(int row, const QString& type, db::Connection& connection) const
{
    const bool entry = IsEntryPosting(FormType);
    const QString code = Cell(row, colDeptCode);
    LedgerLine line;
    line.patientType = type;
    line.stay = AdmissionNumber;
    line.hospNum = HospNum;
    line.revenueId = code;
    line.itemId = Cell(row, colItemCode);
    line.quantity = Cell(row, colQuantity);
    line.amount = SentAmount(row);
    line.userId = session::User().employeecode();
    line.drCr = Cell(row, colDrCr);
    line.arCode = Cell(row, entry ? colARCode : colARAdjustCode);
    // A reversal lands on the account that owes the line it reverses, whatever the account box shows: the account
    // the line names now, read under the lock the Save's check of the picked lines took, so that a charge slip given
    // another account on another workstation since the line was picked is reversed where it is owed, not on the
    // account it named then. A line that names none is the stay's account's, which the box shows: it goes to the
    // box's, as always.
    if (!entry) {
        const QString owner = PickedLineOfRowAccountNow(connection, row);
        line.accountNum = owner.isEmpty() ? txtAccount[0]->text() : owner;
    } else if (code == QLatin1String("CP"))
        line.accountNum = Cell(row, colAccountNum);
    else
        line.accountNum = ModTOLV::TrimLen(txtAccount[0]->text()) == 0 ? txtHospNum->text() : txtAccount[0]->text();
    if (chkARDisburse->isChecked() && (code == QLatin1String("FP") || manualMode_)) {
        line.arFlag = QStringLiteral("AR");
        line.arDate = dateText(dtpManualOR);
    }
    if (entry)
        line.roomId = ModTOLV::TrimLen(txtOriginalRoom->text()) > 0 ? lang::Trim(txtOriginalRoom->text())
                                                                    : lang::Trim(txtRoom->text());
    else
        line.roomId = lang::Trim(Cell(row, colRoomId));
    if (chkManualOR->isChecked())
        line.orDate = dateText(dtpORDate);
    return line;
}

QString frmTransactionEntry::RowReference(int row, const QString& type, QString& chargeSlip, db::Connection& connection)
{
    const QString docNum = lang::Trim(Cell(row, colDocNum));
    if (!docNum.isEmpty())
        return docNum;
    // One number for every row of the Save that carries no reference of its own.
    if (chargeSlip.isEmpty())
        chargeSlip = ModAR::GetNewChargeSlipNumber(false, connection);
    if (ModTOLV::ActivateBIRPrintSequence != 1)
        return chargeSlip;
    return (type == QLatin1String("I") ? QStringLiteral("AR2") : QStringLiteral("AR1")) + chargeSlip;
}

void frmTransactionEntry::SendRowLine(int row, const LedgerLine& line, db::Connection& connection)
{
    connection.Execute(DeleteDiscountDetailsStatement(AdmissionNumber, line.revenueId));
    connection.Execute(LedgerLineStatement(line));
    if (line.revenueId == QLatin1String("MD") && IsEntryPosting(FormType) && ModTOLV::ActivateVatDoctor == 1)
        connection.Execute(DoctorVatStatement(line.patientType, AdmissionNumber, HospNum, line.itemId,
                                              VatAmountText(Cell(row, colAmount)), line.userId));
}

QString frmTransactionEntry::GetNewRefNum()
{
    db::Connection& connection = session::Connection();
    connection.Execute(NewRefNumStatement());
    db::Recordset rs = session::OpenClient(LastRefNumStatement());
    return rs.Eof() ? QString() : lang::ToText(rs["RefNum"]);
}

void frmTransactionEntry::ReverseLinkedDiscounts(const QString& stay, const QString& reference)
{
    const QString rdCode = MatchedCode(QStringLiteral("RD"));
    db::Recordset lines =
        session::OpenClient(LinkedLinesStatement(staykind::PatientType(stay), stay, reference, rdCode));
    ReverseLines(lines, stay);
}

void frmTransactionEntry::TakeBackSharesOfCancelledFee(const QString& doctor)
{
    db::Recordset lines = session::OpenClient(
        SharesOfCancelledFeeStatement(staykind::PatientType(AdmissionNumber), AdmissionNumber, doctor));
    ReverseLines(lines, AdmissionNumber);
}

void frmTransactionEntry::ReverseLines(db::Recordset& lines, const QString& stay)
{
    const QString type = staykind::PatientType(stay);
    const QString table = type == QLatin1String("I") ? QStringLiteral("Billing..tbBillDailyBill")
                                                     : QStringLiteral("Billing..tbBillOPDailyOut");
    for (; !lines.Eof(); lines.MoveNext()) {
        ReversalLine line;
        line.patientType = type;
        line.stay = stay;
        line.hospNum = HospNum;
        line.refNum = lang::ToText(lines["RefNum"]);
        line.revenueId = lang::ToText(lines["RevenueID"]);
        line.itemId = lang::ToText(lines["Itemid"]);
        line.quantity = lang::ToText(lines["Quantity"]);
        line.amount = ReversedAmountText(lang::ToText(lines["Amount"]));
        line.userId = session::User().employeecode();
        line.roomId = lang::ToText(lines["RoomId"]);
        line.drCr = lang::ToText(lines["DrCr"]);
        line.arCode = lang::ToText(lines["ARCode"]);
        line.requestDocId = lang::ToText(lines["RequestDocID"]);
        line.packageCode = lang::ToText(lines["PackageCode"]);
        line.doctorsShare = lang::ToText(lines["DoctorsShare"]);
        // Each line is taken back from the account that owes or holds it, never the stay's account of now: a fee
        // payment or a discount of the stay's earlier account stays that account's when the stay is given another.
        line.accountNum = receivable::AccountNamedByLine(session::Connection(), table, stay, line.revenueId,
                                                         line.refNum, line.itemId);
        session::Connection().Execute(ReversalLineStatement(line));
    }
}

bool frmTransactionEntry::DeleteDoctorTransaction()
{
    ui::Hourglass busy;
    const QString type = staykind::PatientType(AdmissionNumber);
    QStringList doctors;
    for (int row = 1; row < grdRevenueEntry->Rows(); ++row)
        if (lang::Trim(Cell(row, colDeptCode)) == QLatin1String("MD"))
            doctors.append(Cell(row, colItemCode));
    if (doctors.isEmpty())
        return false;
    // Every doctor is checked for a payment before any fee is deleted, so that a refusal never leaves the run half
    // done; and the check is made inside the deletion's transaction, with the stay's bill lines held, so that a
    // payment another workstation posts meanwhile is either seen here or waits until the fees are gone.
    std::optional<QString> paidBy;
    const bool deleted = session::SaveInTransaction(
        [&](db::Connection& connection) {
            connection.LockForUpdate(type == QLatin1String("I") ? QStringLiteral("Billing..tbBillDailyBill")
                                                                : QStringLiteral("Billing..tbBillOPDailyOut"));
            for (const QString& doctor : doctors) {
                db::Recordset payment = connection.OpenRecordset(DoctorPaymentStatement(type, AdmissionNumber, doctor));
                if (!payment.Eof()) {
                    paidBy = lang::ToText(payment["RefNum"]);
                    throw session::SaveAbandoned{};
                }
            }
            // The doctors' fees go together: a refusal for one leaves every doctor's fees in the ledger. A fee taken
            // off an account the partition's shares would leave less than nothing is refused with the rest.
            const receivable::ShareGuard shares(connection, AdmissionNumber);
            for (const QString& doctor : doctors)
                connection.Execute(DeleteDoctorStatement(AdmissionNumber, doctor, type));
            shares.Refuse();
        },
        {.title = QStringLiteral("Message")});
    busy.Release();
    if (paidBy)
        ui::MsgBox("A payment has been made for this doctor with O.R.# " + *paidBy, ui::vbCritical,
                   QStringLiteral("Warning!"));
    return deleted;
}
