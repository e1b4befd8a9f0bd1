/*
 * Shows one stay's receivable header for editing and writes it back with a single statement.
 * Form_Load resets the remembered state and runs LoadWindow, which fills the boxes, locks those
 * the stay already answers and keeps the stored rows as read. Leave checks guard boxes during
 * typing; Save checks again, fixes the stay number in stayToSave_, obtains an out-patient number
 * for a new visit and sends HeaderValues through ManualPostingHeaderSql in a transaction. For a
 * loaded stay, that transaction first compares the stored rows with those kept and moves the stay
 * if its account changed.
 */
#include "accounts/frmManualPosting.h"

#include "accounts/AccountForms.h"
#include "accounts/StayAccountMove.h"
#include "accounts/StayLoading.h"
#include "core/BrowseRequest.h"
#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "lookup/LookupSupport.h"
#include "platform/components/Billing.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/MaskedEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace accounts {

// LoadWindow and the save's change check both build their query here. The two must stay the same
// statement, because the row read at load is compared with the row this returns at save time.
QString CreditLimitSql(const QString& stayNumber)
{
    return QStringLiteral("Billing..spTolv_Search_CreditLimit ") + db::Quote(stayNumber);
}

// Run once at load and again inside the save's transaction. A column the header statement starts
// to write belongs in this list too, or another workstation's change to it would go unnoticed.
QString StoredHeaderSql(const QString& stayNumber)
{
    return QStringLiteral("Select HospNum, AccountNum, AdmissionDate, DischargeDate, BillingDate, DueDate, Age, "
                          "GuarantorName, GuarantorAddress, GuarantorEmployer, GuarantorTelNum, EmployerAddress "
                          "From Billing..tbTolvMaster Where IDNum = ") +
           db::Quote(stayNumber);
}

QString ManualPostingHeaderSql(const QStringList& values)
{
    // The positions carry the meaning, so a list of another length is refused before any text is
    // built; HeaderValues supplies exactly 18.
    if (values.size() != 18)
        throw std::invalid_argument("the receivable header takes 18 values");
    QString sql = ModAR::ManualPostingLeadingValues(values);
    // Indexes 14 to 17 are the credit limit, card, check and LOA amounts. A comma is refused
    // separately because it separates arguments: "1,500.00" left bare would read as the two values
    // 1 and 500.00.
    for (int i = 14; i < 18; ++i) {
        // The amounts stand bare in the statement: only a number the program formatted goes there.
        if (!lang::IsNumeric(values[i]) || values[i].contains(u','))
            throw std::invalid_argument("a receivable header amount is not a number");
        sql += QStringLiteral(", ") + values[i];
    }
    return sql;
}

QString CreditLimitFromParts(const QString& check, const QString& card, const QString& loa)
{
    lang::Currency sum;
    for (const QString& part : {check, card, loa})
        sum = sum + lang::CurrencyOrZero(ModTOLV::FormatAmount(part, 1));
    return lang::Format(sum, QStringLiteral("0.00"));
}

} // namespace accounts

namespace {

// Gives the date as the header statement takes it, or a null string when the box holds only its
// empty mask. Text that is neither empty nor a date must be stopped earlier, as
// ValidateManualPosting does for the due and discharge dates.
QString DateValue(const ui::MaskedEdit* box)
{
    const QString text = box->Text();
    if (accounts::IsEmptyDateBox(text))
        return QString();
    return lang::Format(lang::CDate(text), QStringLiteral("mm/dd/yyyy"));
}

// A database Null shows as "0.00", the same text a stay without a credit row gets; 1500 shows as
// "1500.00".
QString Amount0(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("0.00") : lang::Format(value, QStringLiteral("0.00"));
}

} // namespace

void frmManualPosting::BuildControls()
{
    SetCaption(QStringLiteral("Manual Posting of Receivables"));
    auto* layout = new QVBoxLayout(this);
    accounts::AddTitleBand(*layout, this, QStringLiteral("Manual Posting of Receivables"),
                           QStringLiteral("Mznual Posting of Receivables"), lblSTitle, lblTitle,
                           QStringLiteral("Type the LastName / Hospital Number of the Patient or <ESC>/Close to exit"),
                           &Label3);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    layout->addLayout(columns);

    left->addWidget(accounts::NameFrame(this, txtPatientName));

    auto* address = new QGroupBox(QStringLiteral("Patient's Address"), this);
    auto* addressGrid = new QGridLayout(address);
    // The control arrays are emptied before they are filled, so that building the window again
    // does not add to indexes still in use.
    txtAddress.Clear();
    txtAddress.Add(
        0, accounts::AddBox(*addressGrid, address, 0, 0, QStringLiteral("House/St."), QStringLiteral("txtAddress0")));
    txtAddress.Add(
        1, accounts::AddBox(*addressGrid, address, 1, 0, QStringLiteral("Barangay"), QStringLiteral("txtAddress1")));
    txtAddress.Add(
        2, accounts::AddBox(*addressGrid, address, 2, 0, QStringLiteral("Zip Code"), QStringLiteral("txtAddress2")));
    cmdBuild.Clear();
    cmdBuild.Add(0, accounts::NewBrowseButton(address));
    addressGrid->addWidget(cmdBuild[0], 2, 2);
    txtAddress.Add(3, new QLineEdit(address));
    txtAddress[3]->setObjectName(QStringLiteral("txtAddress3"));
    addressGrid->addWidget(txtAddress[3], 3, 1, 1, 2);
    left->addWidget(address);

    left->addWidget(accounts::GuarantorFrame(this, txtGuarantor));
    left->addStretch();

    auto* company = new QGroupBox(QStringLiteral("Company"), this);
    auto* companyGrid = new QGridLayout(company);
    txtAccount.Clear();
    txtAccount.Add(
        0, accounts::AddBox(*companyGrid, company, 0, 0, QStringLiteral("Account #"), QStringLiteral("txtAccount0")));
    cmdBuild.Add(2, accounts::NewBrowseButton(company));
    companyGrid->addWidget(cmdBuild[2], 0, 2);
    txtAccount.Add(1, new QLineEdit(company));
    txtAccount[1]->setObjectName(QStringLiteral("txtAccount1"));
    companyGrid->addWidget(txtAccount[1], 1, 0, 1, 3);
    right->addWidget(company);

    auto* credit = new QGroupBox(this);
    auto* creditGrid = new QGridLayout(credit);
    txtCreditLimit =
        accounts::AddBox(*creditGrid, credit, 0, 0, QStringLiteral("Credit Limit"), QStringLiteral("txtCreditLimit"));
    lblCreditLimit.Clear();
    // The rows run check, card, LOA, while the label indexes run 1, 3, 2. The index is therefore
    // stated for each part and must not be derived from the row.
    const struct {
        int label;
        const char* caption;
        const char* name;
        QPointer<QLineEdit>* box;
    } parts[] = {{1, "Check", "txtCheck", &txtCheck}, {3, "Card", "txtCard", &txtCard}, {2, "LOA", "txtLOA", &txtLOA}};
    int row = 1;
    for (const auto& part : parts) {
        auto* label = new QLabel(QString::fromLatin1(part.caption), credit);
        lblCreditLimit.Add(part.label, label);
        *part.box = new QLineEdit(credit);
        (*part.box)->setObjectName(QString::fromLatin1(part.name));
        creditGrid->addWidget(label, row, 0);
        creditGrid->addWidget(*part.box, row, 1);
        ++row;
    }
    for (QLineEdit* box : {txtCreditLimit.data(), txtCheck.data(), txtCard.data(), txtLOA.data()})
        box->setAlignment(Qt::AlignRight);
    right->addWidget(credit);

    auto* info = new QGroupBox(QStringLiteral("Admission Info"), this);
    auto* infoGrid = new QGridLayout(info);
    txtIDNum = accounts::AddBox(*infoGrid, info, 0, 0, QStringLiteral("Adm. #"), QStringLiteral("txtIDNum"));
    txtHospNum = accounts::AddBox(*infoGrid, info, 1, 0, QStringLiteral("Hosp. #"), QStringLiteral("txtHospNum"));
    txtRoom = accounts::AddBox(*infoGrid, info, 2, 0, QStringLiteral("Room #"), QStringLiteral("txtRoom"));
    txtAdmDate = accounts::AddDateBox(*infoGrid, info, 3, 0, QStringLiteral("Adm. Date"), QStringLiteral("txtAdmDate"));
    txtDcrDate = accounts::AddDateBox(*infoGrid, info, 4, 0, QStringLiteral("Dcr. Date"), QStringLiteral("txtDcrDate"));
    txtDueDate = accounts::AddDateBox(*infoGrid, info, 5, 0, QStringLiteral("Due Date"), QStringLiteral("txtDueDate"));
    txtBillingDate =
        accounts::AddDateBox(*infoGrid, info, 6, 0, QStringLiteral("Billing Date"), QStringLiteral("txtBillingDate"));
    right->addWidget(info);
    right->addStretch();

    auto* buttons = new QHBoxLayout;
    accounts::AddOptionButtons(*layout, *buttons, this, optOptions, QStringLiteral("&Save"), QStringLiteral("&Cancel"));

    // Keys: letters upper-cased, an apostrophe dropped, Enter moves on, Esc closes without a question.
    SetKeyPreview([](int key) { return lookup::UpperNoApostrophe(key); });
    SetEnterMovesNext(true);
    SetEscCloses(true);

    // Both account boxes share one check, since code and company name are verified as a pair.
    // These checks run only when the focus leaves a box, which is why ValidateManualPosting looks
    // at the due date, discharge date and amounts again.
    ui::SetLeaveCheck(txtAccount[0], [this] { return AccountCheck(); });
    ui::SetLeaveCheck(txtAccount[1], [this] { return AccountCheck(); });
    ui::SetLeaveCheck(txtDcrDate, [this] { return DischargeDateCheck(); });
    ui::SetLeaveCheck(txtDueDate, [this] { return DueDateCheck(); });
    ui::Connect(cmdBuild[2], &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount[0], ModTOLV::BrowseRequested); });
    // Any change of a part, typed or set by code, rewrites the credit limit. The limit itself is
    // not connected, so the update cannot loop.
    for (QLineEdit* part : {txtCheck.data(), txtCard.data(), txtLOA.data()})
        ui::Connect(part, &QLineEdit::textChanged, this, [this] { RecomputeCreditLimit(); });
    for (QLineEdit* box : {txtCreditLimit.data(), txtCheck.data(), txtCard.data(), txtLOA.data()})
        ui::SetLeaveCheck(box, [this, box] { return CreditAmountCheck(box); });
    // What the header's save writes each box into (Billing..tbTolvMaster); the patient's name, address, stay and room
    // are shown.
    struct Saved {
        QLineEdit* box;
        const char* column;
        int width;
    };
    // The table copies plain pointers, so it has to come after every box has been created. Text
    // columns carry their width here; dates and amounts carry 0.
    const Saved savedInto[] = {{txtHospNum.data(), "HospNum", 8},         {txtAccount[0], "AccountNum", 20},
                               {txtGuarantor[0], "GuarantorName", 100},   {txtGuarantor[1], "GuarantorAddress", 200},
                               {txtGuarantor[2], "GuarantorTelNum", 30},  {txtGuarantor[3], "GuarantorEmployer", 100},
                               {txtGuarantor[4], "EmployerAddress", 200}, {txtAdmDate.data(), "AdmissionDate", 0},
                               {txtDcrDate.data(), "DischargeDate", 0},   {txtBillingDate.data(), "BillingDate", 0},
                               {txtDueDate.data(), "DueDate", 0},         {txtCheck.data(), "CheckAmount", 0},
                               {txtCard.data(), "CardAmount", 0},         {txtLOA.data(), "LOAAmount", 0},
                               {txtCreditLimit.data(), "CreditLimit", 0}};
    // Each box is tied to its column by full name, for example "Billing..tbTolvMaster.HospNum"
    // with width 8.
    for (const auto& [box, column, width] : savedInto)
        ui::FitToColumn(box, QStringLiteral("Billing..tbTolvMaster.") + QLatin1String(column), width);
    for (QLineEdit* shown : {txtPatientName[0], txtPatientName[1], txtPatientName[2], txtAddress[0], txtAddress[1],
                             txtAddress[2], txtAddress[3], txtAccount[1], txtIDNum.data(), txtRoom.data()})
        ui::NoColumn(shown);
    optOptions.Connect(&QPushButton::clicked, this, [this](int index) {
        if (index == 0)
            Save();
        else
            CancelClicked();
    });
}

void frmManualPosting::Form_Load()
{
    // What an earlier load remembered must go first. A leftover loadedStay_ would make the save
    // compare against rows of the wrong stay, and a leftover age_ would be sent with another
    // patient's header.
    age_.clear();
    stayToSave_.clear();
    loadedStay_.clear();
    loaded_.clear();
    loadedHeader_.clear();
    loadedAccount_.clear();
    // A stay that could not be read shows nothing of it; the error's text says why.
    const bool loaded = accounts::LoadStayOrClear([this] { LoadWindow(); },
                                                  {.arrays = {&txtPatientName, &txtAddress, &txtGuarantor, &txtAccount},
                                                   .boxes = {txtCreditLimit, txtCheck, txtCard, txtLOA, txtRoom},
                                                   .dates = {txtAdmDate, txtDcrDate, txtDueDate, txtBillingDate}});
    // The age has no box of its own, so the clearing of the boxes after a failed load does not
    // reach it.
    if (!loaded)
        age_.clear();
}

void frmManualPosting::LoadWindow()
{
    ui::Hourglass busy;
    txtHospNum->setText(HospNum);
    txtIDNum->setText(AdmissionNumber);

    accounts::StayParts parts;
    // Only the parts asked for here are requested on top of the basic stay values; a field that is
    // to be shown below needs its flag set first.
    parts.age = parts.account = parts.company = parts.guarantor = true;
    parts.billingDate = parts.dueDate = parts.room = true;
    const accounts::StayValues stay = accounts::LoadStay(HospNum, AdmissionNumber, parts);
    using F = accounts::StayField;
    accounts::Fill(txtAccount[0], stay, F::Account);
    // Remembered trimmed, as the save trims the box before comparing, so stray spaces do not count
    // as a change of account.
    loadedAccount_ = txtAccount[0]->text().trimmed();
    accounts::Fill(txtAccount[1], stay, F::Company);
    accounts::Fill(txtBillingDate, stay, F::BillingDate);
    accounts::Fill(txtDueDate, stay, F::DueDate);
    accounts::FillStayHeader({.guarantor = &txtGuarantor,
                              .admissionDate = txtAdmDate,
                              .dischargeDate = txtDcrDate,
                              .room = txtRoom,
                              .hospNum = txtHospNum,
                              .patientName = &txtPatientName,
                              .address = &txtAddress,
                              .zipCode = txtAddress[2]},
                             stay);
    // age_ stays empty when the stay brings no age, and the header then carries an empty value in
    // that position.
    if (stay.Has(F::Age))
        age_ = stay.Get(F::Age);

    db::Recordset rs = session::Connection().OpenRecordset(accounts::CreditLimitSql(AdmissionNumber),
                                                           db::CursorType::Dynamic, db::LockType::Optimistic);
    // "NEW" has no stored header to protect. loadedStay_ stays empty for it, which later switches
    // off both the change checks and the account move.
    if (AdmissionNumber.trimmed().compare(QLatin1String("NEW"), Qt::CaseInsensitive) != 0) {
        loadedStay_ = AdmissionNumber;
        loaded_ = db::RecordReadOf(rs);
        // Read separately from the credit row because the two come from different statements; the
        // save compares each with its own copy.
        loadedHeader_ = db::RecordReadOf(session::Connection().Execute(accounts::StoredHeaderSql(AdmissionNumber)));
    }
    if (rs.Eof()) {
        // No credit row, as can happen for a new visit: all four amounts start at zero, so the
        // clerk may save without touching them.
        for (QLineEdit* box : {txtCreditLimit.data(), txtCheck.data(), txtCard.data(), txtLOA.data()})
            box->setText(QStringLiteral("0.00"));
    } else if (staykind::IsInPatient(AdmissionNumber)) {
        txtCreditLimit->setText(Amount0(rs["Creditline"]));
        txtCheck->setText(Amount0(rs["Check"]));
        txtCard->setText(Amount0(rs["Card"]));
        txtLOA->setText(Amount0(rs["loa"]));
        // An in-patient's limit is the sum of its parts, so it is closed to typing.
        // RecomputeCreditLimit can still write it, since read-only stops the user and not setText.
        txtCreditLimit->setReadOnly(true);
    } else {
        // Any other stay has one credit amount without a breakdown: the parts and their labels are
        // hidden and the limit is typed directly.
        const QVariant creditLine = rs["Creditline"];
        txtCreditLimit->setText(creditLine.isNull() ? QStringLiteral("0.00") : lang::ToText(creditLine));
        lblCreditLimit.ForEach([](int, QLabel* label) { label->hide(); });
        for (QLineEdit* box : {txtCheck.data(), txtCard.data(), txtLOA.data()})
            box->hide();
    }
    rs.Close();

    // Name, address, room, numbers, admission date and billing date are for display here.
    // Disabling them also keeps the focus away, and the billing date changes only through
    // DischargeDateCheck.
    for (int i = 0; i <= 3; ++i)
        txtAddress[i]->setEnabled(false);
    cmdBuild[0]->setEnabled(false);
    txtPatientName.ForEach([](int, QLineEdit* box) { box->setEnabled(false); });
    for (QWidget* control : std::initializer_list<QWidget*>{txtAdmDate, txtBillingDate, txtRoom, txtHospNum, txtIDNum})
        control->setEnabled(false);
    // A guarantor value that came with the stay is kept; only empty ones are given here.
    for (int i = 0; i <= 3; ++i)
        txtGuarantor[i]->setEnabled(txtGuarantor[i]->text().trimmed().isEmpty());
    // A discharge date already on the stay is fixed; it can be entered only while it is missing.
    txtDcrDate->setEnabled(accounts::IsEmptyDateBox(txtDcrDate->Text()));
}

void frmManualPosting::RecomputeCreditLimit()
{
    // The box is held by a QPointer, which turns null once the widget is destroyed, so a late
    // change signal from a part is ignored.
    if (!txtCreditLimit)
        return;
    txtCreditLimit->setText(accounts::CreditLimitFromParts(txtCheck->text(), txtCard->text(), txtLOA->text()));
}

bool frmManualPosting::AccountCheck()
{
    return accounts::CompanyCodeCheck(txtAccount[0], txtAccount[1]);
}

// Accepts a discharge before the business date and not before admission, then copies it into the
// billing date. An empty box gets no exception here, whereas ValidateManualPosting lets one
// through.
bool frmManualPosting::DischargeDateCheck()
{
    const QString text = txtDcrDate->Text();
    if (!lang::IsDate(text)) {
        ui::MsgBox(QStringLiteral("Invalid Date!"), ui::vbCritical, QStringLiteral("Warning"));
        return false;
    }
    const QDate discharge = lang::CDate(text).date();
    bool accepted = true;
    // The business date itself is already too late: with 03/10 as the business date, 03/10 is
    // refused and 03/09 passes. The result is kept in a flag instead of returning, so the
    // admission test below still runs and both messages can appear.
    if (discharge >= lang::CDate(ModTOLV::BusinessDate).date()) {
        ui::MsgBox(QStringLiteral("Please enter a date earlier than today!"), ui::vbCritical,
                   QStringLiteral("Warning"));
        accepted = false;
    }
    const QString admitted = txtAdmDate->Text();
    // Equal dates pass, so a stay may begin and end on the same day. Without a readable admission
    // date there is nothing to compare and the test is skipped.
    if (!accounts::IsEmptyDateBox(admitted) && lang::IsDate(admitted) && lang::CDate(admitted).date() > discharge) {
        ui::MsgBox(QStringLiteral("Please enter a date not earlier than the Admission Date or Admission Date!"),
                   ui::vbCritical, QStringLiteral("Warning"));
        accepted = false;
    }
    // The stay is billed on its discharge; its admission date stays the day it began, which the header keeps.
    if (accepted)
        txtBillingDate->SetText(lang::Format(discharge, QStringLiteral("mm/dd/yyyy")));
    return accepted;
}

// Checks only that the text is a date; its order relative to the discharge or billing date is not
// tested.
bool frmManualPosting::DueDateCheck()
{
    if (lang::IsDate(txtDueDate->Text()))
        return true;
    ui::MsgBox(QStringLiteral("Invalid Date!"), ui::vbCritical, QStringLiteral("Warning"));
    return false;
}

bool frmManualPosting::CreditAmountCheck(QLineEdit* box)
{
    // The box is rewritten first, so the sign test below works on the amount as it will be stored.
    // Zero is accepted.
    if (!ui::ShowStoredAmount(box)) {
        ui::MsgBox(QStringLiteral("Invalid amount!"), ui::vbCritical);
        return false;
    }
    if (lang::CurrencyOrZero(box->text()) < lang::Currency()) {
        ui::MsgBox(QStringLiteral("A credit limit cannot be below zero!"), ui::vbCritical);
        return false;
    }
    return true;
}

// Stops at the first failure with its message. The due date is required, while the discharge date
// may be empty but must be a date if given.
bool frmManualPosting::ValidateManualPosting()
{
    const QString due = txtDueDate->Text();
    if (accounts::IsEmptyDateBox(due) || !lang::IsDate(due)) {
        ui::MsgBox(QStringLiteral("Please enter a valid Due date!"), ui::vbCritical, QStringLiteral("Warning"));
        return false;
    }
    const QString discharge = txtDcrDate->Text();
    if (!accounts::IsEmptyDateBox(discharge) && !lang::IsDate(discharge)) {
        ui::MsgBox(QStringLiteral("Please enter a valid Discharge date!"), ui::vbCritical, QStringLiteral("Warning"));
        return false;
    }
    // The amounts go into the statement bare: a text that is not a number is refused here.
    for (QLineEdit* box : {txtCreditLimit.data(), txtCard.data(), txtCheck.data(), txtLOA.data()}) {
        if (!CreditAmountCheck(box)) {
            // A hidden part or a disabled box cannot take the focus; the message has been shown
            // and the save is refused all the same.
            if (box->isVisible() && box->isEnabled())
                box->setFocus();
            return false;
        }
    }
    // Set only after every check has passed. Save may still replace it with an issued number
    // before the header is written.
    stayToSave_ = AdmissionNumber;
    return true;
}

// The order is that of the header statement and differs from the boxes: the guarantor's employer
// (3) goes before the telephone (2), and the card amount before the check. The first 14 values end
// with the age; the last four are the amounts that go in unquoted, so nothing may be inserted
// without adjusting ManualPostingHeaderSql.
QStringList frmManualPosting::HeaderValues() const
{
    auto guarantor = [this](int i) { return ModTOLV::ReplaceQuoteWithBacktick(txtGuarantor[i]->text().trimmed()); };
    return {txtHospNum->text().trimmed(),
            stayToSave_,
            DateValue(txtDcrDate),
            DateValue(txtBillingDate),
            txtAccount[0]->text().trimmed(),
            DateValue(txtDueDate),
            guarantor(0),
            guarantor(1),
            guarantor(3),
            guarantor(2),
            guarantor(4),
            session::User().employeecode(),
            DateValue(txtAdmDate),
            age_,
            ModTOLV::FormatAmount(txtCreditLimit->text().trimmed(), 1),
            ModTOLV::FormatAmount(txtCard->text().trimmed(), 1),
            ModTOLV::FormatAmount(txtCheck->text().trimmed(), 1),
            ModTOLV::FormatAmount(txtLOA->text().trimmed(), 1)};
}

bool frmManualPosting::SaveManualPostingHeader()
{
    // A value the header statement cannot take is told as a refusal of the server is.
    // Every value of the header is written back: over a credit, an account, a date or a guarantor another
    // workstation saved since the window read them, the save would put that clerk's values back without a word.
    return session::SaveInTransaction(
        [this](db::Connection& connection) {
            // Holds only for the stay this window loaded. A new visit leaves loadedStay_ empty and
            // goes straight to the header statement.
            if (!loadedStay_.isEmpty() && loadedStay_ == stayToSave_) {
                const QString what = QStringLiteral("The receivable header of stay %1").arg(stayToSave_.trimmed());
                const QString table = QStringLiteral("Billing..tbTolvMaster");
                // Both comparisons come before the account move and the header write; run later,
                // they would meet this save's own changes and refuse it.
                db::RefuseRecordChangedSince(connection, table, accounts::CreditLimitSql(stayToSave_), loaded_, what);
                db::RefuseRecordChangedSince(connection, table, accounts::StoredHeaderSql(stayToSave_), loadedHeader_,
                                             what);
                // A stay has one account: another account given here moves the stay as the account-number window
                // does, with its refusals, so that its record and its lines take it with the header.
                const QString account = txtAccount[0]->text().trimmed();
                // Case is ignored, so "c001" typed over "C001" is not a move. The move shares the
                // header's transaction, so neither is kept without the other.
                if (account.compare(loadedAccount_, Qt::CaseInsensitive) != 0)
                    accounts::MoveStayToAccount(connection, {stayToSave_, loadedAccount_, account},
                                                session::User().employeecode());
            }
            connection.Execute(accounts::ManualPostingHeaderSql(HeaderValues()));
        },
        {.title = QStringLiteral("Error!")});
}

// Order matters: validation sets stayToSave_, a new visit then swaps it for an issued number, and
// only then is the header written. Every early return leaves the window open with its entries.
void frmManualPosting::Save()
{
    if (!ValidateManualPosting())
        return;
    // A new visit is registered under the out-patient number issued for it, never under "NEW".
    if (stayToSave_.trimmed().compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0) {
        // The number is requested only once validation has passed, so a refused entry does not use
        // one up. An empty result ends the save with nothing written.
        const QString issued = ModAR::GetNewOPDID();
        if (issued.isEmpty())
            return;
        stayToSave_ = issued;
        // Kept in AdmissionNumber as well, because the next validation copies it from there. If
        // the header save fails, a second attempt reuses this number instead of asking for
        // another.
        AdmissionNumber = issued;
        txtIDNum->setText(issued);
    }
    if (!SaveManualPostingHeader())
        return;
    ui::MsgBox(QStringLiteral("Data has been successfully saved!"), ui::vbInformation, QStringLiteral("Notification"));
    Unload();
}

void frmManualPosting::CancelClicked()
{
    if (accounts::ConfirmExit())
        Unload();
}
