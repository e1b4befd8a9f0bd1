/*
 * Edits the letter kept for one stay and one of the patient's accounts. Form_Load copies the
 * stay's values into the boxes, fills the account list from the ledger and loads the letter;
 * choosing another account clears the form and loads again. LoadInfo and SaveData both take their
 * keys from the boxes, so the stay, account and control numbers shown there must be right before
 * either runs. The accounts functions build the SQL and its texts without touching the form.
 */
#include "accounts/frmLOAInfo.h"

#include "accounts/AccountForms.h"
#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "ledger/LedgerView.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {

// The order is the order of the account list, and the first slot with a company becomes the entry
// chosen at load: slot 13 is tried first with the second partition, slot 3 without it.
QList<int> LOASlots(bool partitionV2)
{
    return partitionV2 ? QList<int>{13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9} : QList<int>{3, 0, 1, 2, 4, 5};
}

// Text that is no amount gives nullopt, which SaveData answers with a message instead of a save.
std::optional<QString> LOAAmountText(const QString& typed)
{
    const std::optional<lang::Currency> amount = lang::AmountWithoutCommas(typed);
    if (!amount)
        return std::nullopt;
    return amount->ToString();
}

// Month first and a twelve-hour clock: 9 March 2024 at 14:05 gives "03/09/2024 2:05:00 PM".
QString LOAMomentText(const QDate& date, const QTime& time)
{
    return date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') + time.toString(QStringLiteral("h:mm:ss AP"));
}

QString LoadLOAInfoSql(const QString& stay, const QString& account)
{
    return QStringLiteral("Billing..Billing_LoadLOAInfo ") + db::Quote(stay.trimmed()) + QLatin1Char(',') +
           db::Quote(account.trimmed());
}

// The procedure takes its values by position, so their order here must not change. The amount and
// both moments travel as quoted text too. The blanks after some commas mean nothing to SQL.
QString SaveLOAInfoSql(const LOALetter& l)
{
    const QString comma = QStringLiteral(", ");
    return QStringLiteral("Billing..Billing_SaveLOAInfo ") + db::Quote(l.stay) + comma + db::Quote(l.approvalNum) +
           QLatin1Char(',') + db::Quote(l.amount) + comma + db::Quote(l.informed) + comma + db::Quote(l.receiver) +
           comma + db::Quote(l.received) + comma + db::Quote(l.status) + comma + db::Quote(l.remarks) + comma +
           db::Quote(l.user) + QLatin1Char(',') + db::Quote(l.account) + QLatin1Char(',') + db::Quote(l.controlNum);
}

} // namespace accounts

namespace {

// Stands in the control number box while no stored letter is shown, and is sent as it is when such
// a letter is saved.
const QString kNewControlNum = QStringLiteral("NEW");

// A moment is split over two pickers, one for the date and one for the time; SaveData joins them
// again with LOAMomentText.
ui::DatePicker* Picker(QWidget* parent, const char* name, bool time)
{
    auto* picker = new ui::DatePicker(parent);
    picker->setObjectName(QLatin1String(name));
    if (time) {
        picker->SetFormat(ui::DatePicker::dtpTime);
    } else {
        picker->SetFormat(ui::DatePicker::dtpCustom);
        picker->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
    }
    return picker;
}

} // namespace

// Hands out a reference to one shared function, so assigning to it changes where every later load
// gets its ledger. The default opens the ledger.
std::function<ledger::LedgerView*()>& frmLOAInfo::LedgerSource()
{
    static std::function<ledger::LedgerView*()> source = [] { return ledger::OpenLedger(); };
    return source;
}

void frmLOAInfo::BuildControls()
{
    SetCaption(QStringLiteral("LOA Information"));
    auto* layout = new QVBoxLayout(this);
    cboAccount = new QComboBox(this);
    cboAccount->setObjectName(QStringLiteral("cboAccount"));
    layout->addWidget(cboAccount);

    auto* patient = new QGridLayout;
    txtHospNum = accounts::AddBox(*patient, this, 0, 0, QStringLiteral("Hosp #"), QStringLiteral("txtHospNum"));
    txtIDNum = accounts::AddBox(*patient, this, 0, 2, QStringLiteral("Adm #"), QStringLiteral("txtIDNum"));
    txtPatientName =
        accounts::AddBox(*patient, this, 1, 0, QStringLiteral("Patient Name"), QStringLiteral("txtPatientName"));
    txtAccountNum =
        accounts::AddBox(*patient, this, 1, 2, QStringLiteral("Account #"), QStringLiteral("txtAccountNum"));
    for (QLineEdit* box : {txtHospNum.data(), txtIDNum.data(), txtPatientName.data(), txtAccountNum.data()})
        box->setReadOnly(true);
    layout->addLayout(patient);

    auto* letter = new QGridLayout;
    txtControlNum = accounts::AddBox(*letter, this, 0, 0, QStringLiteral("Control #"), QStringLiteral("txtControlNum"));
    // The number comes from the stored letter or is the placeholder for a new one; it is never
    // typed.
    txtControlNum->setReadOnly(true);
    txtControlNum->setStyleSheet(QStringLiteral("color: red;"));
    txtApprovalNum =
        accounts::AddBox(*letter, this, 0, 2, QStringLiteral("Approval #"), QStringLiteral("txtApprovalNum"));
    txtReceiver = accounts::AddBox(*letter, this, 1, 0, QStringLiteral("Receiver"), QStringLiteral("txtReceiver"));
    txtLOAAmount = accounts::AddBox(*letter, this, 1, 2, QStringLiteral("LOA Amount"), QStringLiteral("txtLOAAmount"));
    dtpDateInformed = Picker(this, "dtpDateInformed", false);
    dtpTimeInformed = Picker(this, "dtpTimeInformed", true);
    dtpDateReceived = Picker(this, "dtpDateReceived", false);
    dtpTimeReceived = Picker(this, "dtpTimeReceived", true);
    letter->addWidget(new QLabel(QStringLiteral("Date Informed"), this), 2, 0);
    letter->addWidget(dtpDateInformed, 2, 1);
    letter->addWidget(new QLabel(QStringLiteral("Time Informed"), this), 2, 2);
    letter->addWidget(dtpTimeInformed, 2, 3);
    letter->addWidget(new QLabel(QStringLiteral("Date Received"), this), 3, 0);
    letter->addWidget(dtpDateReceived, 3, 1);
    letter->addWidget(new QLabel(QStringLiteral("Time Received"), this), 3, 2);
    letter->addWidget(dtpTimeReceived, 3, 3);
    layout->addLayout(letter);

    auto* status = new QGroupBox(QStringLiteral("LOA Status"), this);
    auto* statusRow = new QHBoxLayout(status);
    // Both buttons share the group box as parent, so Qt keeps them exclusive: checking one clears
    // the other.
    optCovered = new QRadioButton(QStringLiteral("Covered"), status);
    optCovered->setObjectName(QStringLiteral("optCovered"));
    optUncovered = new QRadioButton(QStringLiteral("Uncovered"), status);
    optUncovered->setObjectName(QStringLiteral("optUncovered"));
    statusRow->addWidget(optCovered);
    statusRow->addWidget(optUncovered);
    layout->addWidget(status);
    auto* remarks = new QGridLayout;
    txtRemarks = accounts::AddBox(*remarks, this, 0, 0, QStringLiteral("Remarks"), QStringLiteral("txtRemarks"));
    layout->addLayout(remarks);
    ui::FitToColumn(txtApprovalNum, QStringLiteral("Billing..tbTolvLOAInfo.ApprovalNo"), 30);
    ui::FitToColumn(txtReceiver, QStringLiteral("Billing..tbTolvLOAInfo.LOAReceiver"), 60);
    ui::FitToColumn(txtRemarks, QStringLiteral("Billing..tbTolvLOAInfo.LOARemarks"), 200);
    // The letter's amount shows the cents it is stored to as soon as it is left.
    ui::FitToColumn(txtLOAAmount, QStringLiteral("Billing..tbTolvLOAInfo.LOAAmount"), 0);
    ui::SetLeaveCheck(txtLOAAmount, [this] {
        if (ui::ShowStoredAmount(txtLOAAmount))
            return true;
        ui::MsgBox(QStringLiteral("Invalid LOA amount."), ui::vbExclamation, QStringLiteral("MESSAGE"));
        return false;
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    // The activated signal comes only from a choice made by the user, not from setCurrentIndex,
    // which is why Form_Load calls AccountChosen itself.
    ui::Connect(cboAccount, &QComboBox::activated, this, [this] { AccountChosen(); });
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { SaveData(); });
    ui::Connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    // Closing must stay possible while the amount box holds text that is no amount.
    ui::SetSkipsLeaveCheck(cmdClose);
}

void frmLOAInfo::Form_Load()
{
    txtIDNum->setText(IDNUM);
    txtHospNum->setText(HospNum);
    txtPatientName->setText(PatientName);
    txtControlNum->setText(kNewControlNum);
    ClearAll();
    cboAccount->clear();
    slots_ = accounts::LOASlots(ModTOLV::ActivatePartitionV2 == 1);
    slotCompanies_.clear();
    slotAccounts_.clear();
    // An emptied source counts as no ledger. The company names then stay blank, the list stays
    // empty and saving is switched off.
    ledger::LedgerView* ledger = LedgerSource() ? LedgerSource()() : nullptr;
    for (int slot : slots_) {
        slotCompanies_ << (ledger ? ledger->Company(slot) : QString());
        // One blank per slot, so that the account numbers can be assigned by index further down.
        slotAccounts_ << QString();
    }
    // Each entry keeps the position of its account slot: two accounts of one name are two entries.
    for (int i = 0; i < slotCompanies_.size(); ++i)
        if (!slotCompanies_[i].isEmpty())
            cboAccount->addItem(slotCompanies_[i].trimmed(), i);
    // Without an account there is no letter to load or save.
    cmdSave->setEnabled(cboAccount->count() > 0);
    if (cboAccount->count() == 0)
        return;
    cboAccount->setCurrentIndex(0);
    AccountChosen();
    // The account numbers arrive only now. AccountChosen above ran with blanks, so the number is
    // taken and the letter read once more afterwards.
    for (int i = 0; i < slots_.size(); ++i)
        slotAccounts_[i] = ledger ? ledger->AccountTransfer(slots_[i]) : QString();
    TakeAccountNumber();
    LoadInfo();
}

// The chosen entry's own slot gives the account number, so that a letter is never filed under another
// account of the same name.
void frmLOAInfo::TakeAccountNumber()
{
    // The entry's data is a position in slots_, not a slot number: in the order 3, 0, 1 and so on,
    // the entry for slot 0 carries 1.
    const int slot = cboAccount->currentData().toInt();
    // With no entry chosen the data converts to 0, which looks like a real position, so the index
    // has to be tested as well.
    if (cboAccount->currentIndex() >= 0 && slot >= 0 && slot < slotAccounts_.size())
        txtAccountNum->setText(slotAccounts_[slot]);
}

// The number is taken first because LoadInfo searches by the account box. Clearing comes before
// the load because LoadInfo changes nothing when the account has no letter.
void frmLOAInfo::AccountChosen()
{
    TakeAccountNumber();
    ClearAll();
    // The letter shown before belongs to another account: its control number is never saved with this one.
    txtControlNum->setText(kNewControlNum);
    LoadInfo();
}

// Resets what the user can enter and leaves the patient, account and control numbers alone;
// callers that need a new control number set it themselves.
void frmLOAInfo::ClearAll()
{
    txtApprovalNum->clear();
    txtReceiver->clear();
    txtRemarks->clear();
    txtLOAAmount->setText(QStringLiteral("0.00"));
    optCovered->setChecked(true);
    // Read once, so that all four pickers show the same moment.
    const QDateTime now = lang::Now();
    dtpDateInformed->SetValue(now.date());
    dtpDateReceived->SetValue(now.date());
    dtpTimeInformed->SetTime(now.time());
    dtpTimeReceived->SetTime(now.time());
}

// Without a stored letter the form keeps what it shows, so callers clear it first where old values
// must not remain. Any status other than exactly "Covered", an empty one included, selects
// Uncovered.
void frmLOAInfo::LoadInfo()
{
    db::Recordset rs = session::OpenClient(accounts::LoadLOAInfoSql(txtIDNum->text(), txtAccountNum->text()));
    if (rs.Eof())
        return;
    txtApprovalNum->setText(rs.Fields(QStringLiteral("ApprovalNo")).Text());
    txtReceiver->setText(rs.Fields(QStringLiteral("LOAReceiver")).Text());
    txtRemarks->setText(rs.Fields(QStringLiteral("LOARemarks")).Text());
    // A letter without a date keeps today and now; one without an amount shows the cleared "0.00".
    const auto moment = [&rs](const char* column, ui::DatePicker* date, ui::DatePicker* time) {
        const QVariant value = rs[QLatin1String(column)];
        if (value.isNull() || !lang::IsDate(value))
            return;
        const QDateTime at = value.toDateTime();
        date->SetValue(at.date());
        time->SetTime(at.time());
    };
    moment("LOADateInformed", dtpDateInformed, dtpTimeInformed);
    moment("LOADateReceived", dtpDateReceived, dtpTimeReceived);
    const QVariant amount = rs[QStringLiteral("LOAAmount")];
    txtLOAAmount->setText(amount.isNull() ? QStringLiteral("0.00") : ModAR::VarToText(amount));
    (rs.Fields(QStringLiteral("LOAStatus")).Text() == QLatin1String("Covered") ? optCovered : optUncovered)
        ->setChecked(true);
    // From here on the form carries the stored letter's own account and control numbers, and the
    // next save sends these.
    txtAccountNum->setText(rs.Fields(QStringLiteral("AccountNum")).Text());
    txtControlNum->setText(rs.Fields(QStringLiteral("ControlNum")).Text());
}

// A refused PERSONAL account still reaches the LoadInfo below, which puts a stored letter's values
// back over what was typed. An invalid amount returns earlier and keeps the entries for
// correction.
void frmLOAInfo::SaveData()
{
    bool sent = false;
    if (cboAccount->currentText() == QLatin1String("PERSONAL")) {
        ui::MsgBox(QStringLiteral("Cannot process PERSONAL account.Please check the patient account before proceeding"),
                   ui::vbInformation, QStringLiteral("MESSAGE"));
    } else {
        const std::optional<QString> amount = accounts::LOAAmountText(txtLOAAmount->text());
        if (!amount) {
            ui::MsgBox(QStringLiteral("Invalid LOA amount."), ui::vbExclamation, QStringLiteral("MESSAGE"));
            txtLOAAmount->setFocus();
            return;
        }
        accounts::LOALetter letter;
        letter.stay = txtIDNum->text();
        letter.approvalNum = txtApprovalNum->text();
        letter.amount = *amount;
        letter.informed = accounts::LOAMomentText(dtpDateInformed->Value(), dtpTimeInformed->Time());
        letter.receiver = txtReceiver->text();
        letter.received = accounts::LOAMomentText(dtpDateReceived->Value(), dtpTimeReceived->Time());
        letter.status = optCovered->isChecked() ? QStringLiteral("Covered") : QStringLiteral("Uncovered");
        letter.remarks = txtRemarks->text();
        letter.user = session::User().employeecode();
        letter.account = txtAccountNum->text();
        letter.controlNum = txtControlNum->text();
        // Lives to the end of this block, so it is gone before the reload and the closing message.
        ui::Hourglass busy;
        session::Connection().Execute(accounts::SaveLOAInfoSql(letter));
        // Reached only once Execute has returned, so the success message never follows a save that
        // was not sent.
        sent = true;
    }
    // After a save this brings back the letter as stored, with its control number in place of the
    // one that was sent.
    LoadInfo();
    if (!sent)
        return;
    ui::MsgBox(QStringLiteral("LOA Details successfully saved."), ui::vbInformation, QStringLiteral("MESSAGE"));
    // Clearing before the second read leaves only stored values on the form, or the defaults if no
    // letter is found.
    ClearAll();
    LoadInfo();
}
