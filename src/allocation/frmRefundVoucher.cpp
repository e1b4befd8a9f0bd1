#include "allocation/frmRefundVoucher.h"

#include "allocation/AllocationLine.h"
#include "allocation/BatchStatements.h"
#include "core/ActivityLog.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/SharedRecordsets.h"
#include "core/StayKind.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineAccount.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using lang::Currency;

namespace {

const QString kNotInitialized = QStringLiteral("Refund Voucher Number table is not initialized.\r\n"
                                               "Please contact your EDP Administrator.");
const session::SaveFailureWording kNotSaved{QStringLiteral(". Data is not successfully saved. Please try again."),
                                            QStringLiteral("Warning")};

// What the stay owes as its ledger totals it (fees and charges less medicare and payments); a credit
// balance is negative.
Currency StayBalance(db::Connection& connection, const QString& stay)
{
    db::Recordset rs = connection.Execute(staykind::ConfinementBillStatement(stay));
    if (!rs.IsOpen() || rs.Eof())
        return Currency();
    auto amount = [&rs](const char* column) {
        const QVariant value = rs[QString::fromLatin1(column)];
        return value.isNull() ? Currency() : lang::CCur(value);
    };
    return amount("ProfFee") + amount("HospitalBill") - amount("Medicare") - amount("TotalPayment");
}

// The accounts the stay's partition gives a share of its bill (its rows other than the primary), trimmed.
QStringList PartitionShareAccounts(db::Connection& connection, const QString& stay)
{
    QStringList accounts;
    db::Recordset rs = connection.Execute(
        QStringLiteral("SELECT DISTINCT LTRIM(RTRIM(AccountNum)) AS AccountNum FROM Billing..tbTolvPartition WHERE "
                       "IDNum = ") +
        db::Quote(stay) +
        QStringLiteral(" AND ISNULL(IsPrimary, 0) = 0 AND LTRIM(RTRIM(ISNULL(AccountNum, ''))) <> ''"));
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        accounts << lang::ToText(rs[QStringLiteral("AccountNum")]).trimmed();
    return accounts;
}

// What the stay still owes a doctor of his fee by its lines (below zero: paid beyond it).
Currency DoctorsBalance(db::Connection& connection, const QString& stay, const QString& doctor)
{
    Currency balance;
    for (db::Recordset rs = connection.Execute(allocation::DepositDoctorsStatement(stay)); rs.IsOpen() && !rs.Eof();
         rs.MoveNext())
        if (lang::ToText(rs[QStringLiteral("Itemid")]).trimmed() == doctor.trimmed())
            balance = lang::CCur(rs[QStringLiteral("Amount")]);
    return balance;
}

// What the stay's lines paid a doctor beyond his fee (what he is owed back; 0 when nothing is).
Currency DoctorsExcess(db::Connection& connection, const QString& stay, const QString& doctor)
{
    return std::max(-DoctorsBalance(connection, stay, doctor), Currency());
}

} // namespace

void frmRefundVoucher::InitializeParms(const QString& pstrIDNum, const QString& pstrHospNum,
                                       const QString& pstrAccountNum, lang::Currency pdblHospitalBill)
{
    openStay_ = pstrIDNum;
    openHospNum_ = pstrHospNum;
    openAccount_ = pstrAccountNum;
    hospitalBill_ = pdblHospitalBill;
    rememberedDoctor_.clear();
    rememberedDoctorName_.clear();
    rememberedPayment_ = rememberedTax_ = QStringLiteral("0.00");
    stay_.clear();
    hospNum_.clear();
    account_.clear();
    type_.clear();
    newVoucher_ = false;
    stored_.reset();
    if (cmdIssue)
        cmdIssue->setEnabled(false);
    SetCaption(QStringLiteral("Refund Voucher: ") + pstrIDNum);
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode,
                                          QStringLiteral("Click Refund Voucher for Patient.# ") + pstrIDNum +
                                              QStringLiteral(";"));
}

void frmRefundVoucher::LoadForm()
{
    Show(ui::Modal);
}

void frmRefundVoucher::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter REFUND VOUCHER to EDIT / REPRINT. Click NEW REFUND to issue new "
                                                "refund, otherwise Click EXIT or Press Alt + X to Close Form."),
                                 this));
    auto* top = new QGridLayout;
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    top->addWidget(new QLabel(QStringLiteral("R.V. No."), this), 0, 0);
    txtRvNum = named(new QLineEdit(this), "txtRvNum");
    top->addWidget(txtRvNum, 0, 1);
    cmdSearch = named(new QPushButton(QStringLiteral("..."), this), "cmdSearch");
    cmdSearch->setMaximumWidth(30);
    top->addWidget(cmdSearch, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Net Hospital Bill"), this), 1, 0);
    lblExcess = named(new QLabel(this), "lblExcess");
    lblExcess->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(lblExcess, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Amount to Refund"), this), 2, 0);
    txtAmount = named(new QLineEdit(this), "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    top->addWidget(txtAmount, 2, 1);
    layout->addLayout(top);

    frameRefundType = named(new QGroupBox(QStringLiteral(" Refund Type (Excess In) "), this), "frameRefundType");
    auto* types = new QGridLayout(frameRefundType);
    optRefundType.Clear();
    const auto& options = allocation::RefundTypeOptions();
    for (int i = 0; i < options.size(); ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(options[i].caption), frameRefundType);
        option->setObjectName(QStringLiteral("optRefundType%1").arg(i));
        optRefundType.Add(i, option);
        types->addWidget(option, i < 3 ? i : i < 7 ? i - 3 : i - 7, i < 3 ? 0 : i < 7 ? 1 : 0);
    }
    // The two fee options stand under the first three, in the first column.
    types->addWidget(optRefundType[7], 3, 0);
    types->addWidget(optRefundType[8], 4, 0);
    types->addWidget(new QLabel(QStringLiteral("Description"), frameRefundType), 5, 0);
    txtSpecification = named(new QLineEdit(frameRefundType), "txtSpecification");
    types->addWidget(txtSpecification, 5, 1);
    layout->addWidget(frameRefundType);

    frameDoctor = named(new QGroupBox(QStringLiteral(" Doctor "), this), "frameDoctor");
    auto* doctor = new QGridLayout(frameDoctor);
    txtDoctor = named(new QLineEdit(frameDoctor), "txtDoctor");
    doctor->addWidget(txtDoctor, 0, 0);
    cmdDoctorHelp = named(new QPushButton(QStringLiteral("..."), frameDoctor), "cmdDoctorHelp");
    cmdDoctorHelp->setMaximumWidth(30);
    doctor->addWidget(cmdDoctorHelp, 0, 1);
    doctor->addWidget(new QLabel(QStringLiteral("Name"), frameDoctor), 0, 2);
    lblDoctor = named(new QLabel(frameDoctor), "lblDoctor");
    doctor->addWidget(lblDoctor, 0, 3);
    doctor->addWidget(new QLabel(QStringLiteral("Payment"), frameDoctor), 1, 0);
    txtPayment = named(new QLineEdit(frameDoctor), "txtPayment");
    doctor->addWidget(txtPayment, 1, 1, 1, 2);
    doctor->addWidget(new QLabel(QStringLiteral("W/ Tax"), frameDoctor), 1, 3);
    txtWithHoldingTax = named(new QLineEdit(frameDoctor), "txtWithHoldingTax");
    doctor->addWidget(txtWithHoldingTax, 1, 4);
    layout->addWidget(frameDoctor);

    auto* who = new QGridLayout;
    who->addWidget(new QLabel(QStringLiteral("Recipient"), this), 0, 0);
    txtRecipient = named(new QLineEdit(this), "txtRecipient");
    who->addWidget(txtRecipient, 0, 1);
    who->addWidget(new QLabel(QStringLiteral("Relationship"), this), 1, 0);
    txtRelationship = named(new QLineEdit(this), "txtRelationship");
    who->addWidget(txtRelationship, 1, 1);
    layout->addLayout(who);
    // Each box takes no more than its column holds.
    ui::FitToColumn(txtRvNum, QStringLiteral("Billing..tbBillRefundVoucher.VoucherNum"), 20);
    ui::FitToColumn(txtSpecification, QStringLiteral("Billing..tbBillSpecialProcedure.Specification"), 50);
    ui::FitToColumn(txtDoctor, QStringLiteral("Billing..tbBillRefundVoucher.DoctorCode"), 10);
    ui::FitToColumn(txtRecipient, QStringLiteral("Billing..tbBillRefundVoucher.Recipient"), 100);
    ui::FitToColumn(txtRelationship, QStringLiteral("Billing..tbBillRefundVoucher.Relationship"), 50);
    ui::FitToColumn(txtAmount, QStringLiteral("Billing..tbBillRefundVoucher.RefundAmount"), 0);
    ui::FitToColumn(txtPayment, QStringLiteral("Billing..tbBillRefundVoucher.RefundAmount"), 0);
    ui::FitToColumn(txtWithHoldingTax, QStringLiteral("Billing..tbBillRefundVoucher.WithholdingTax"), 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdNew = named(new QPushButton(QStringLiteral("&New Refund"), this), "cmdNew");
    cmdIssue = named(new QPushButton(QStringLiteral("&Save / Print"), this), "cmdIssue");
    cmdExit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    for (QPushButton* button : {cmdNew.data(), cmdIssue.data(), cmdExit.data()}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    ui::SetSkipsLeaveCheck(cmdExit);
    ui::SetLeaveCheck(txtAmount, [this] { return AmountCheck(); });
    ui::SetLeaveCheck(txtPayment, [this] { return PaymentCheck(); });
    ui::SetLeaveCheck(txtWithHoldingTax, [this] { return WithHoldingTaxCheck(); });
    ui::SetKeyFilter(txtRvNum, [this](int key) {
        if (key == 13 && !txtRvNum->text().trimmed().isEmpty() && !txtRvNum->isReadOnly()) {
            ui::Guard([this] { SearchVoucher(); });
            return 0;
        }
        return key;
    });
    ui::SetKeyFilter(txtDoctor, [this](int key) {
        if (key == 13) {
            ui::Guard([this] { LookUpDoctor(); });
            return 0;
        }
        return key;
    });
    for (int i = 0; i < optRefundType.Count(); ++i)
        ui::Connect(optRefundType[i], &QRadioButton::clicked, this, [this, i] { RefundType_Click(i); });
    ui::Connect(cmdSearch, &QPushButton::clicked, this, [this] { SearchVoucher(); });
    ui::Connect(cmdDoctorHelp, &QPushButton::clicked, this, [this] { LookUpDoctor(); });
    ui::Connect(cmdNew, &QPushButton::clicked, this, [this] { NewRefund(); });
    ui::Connect(cmdIssue, &QPushButton::clicked, this, [this] { IssueVoucher(); });
    ui::Connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmRefundVoucher::Form_Load()
{
    frameRefundType->setEnabled(false);
    frameDoctor->setEnabled(false);
    cmdIssue->setEnabled(false);
}

void frmRefundVoucher::NewRefund()
{
    stay_ = openStay_;
    account_ = openAccount_;
    hospNum_ = openHospNum_;
    lblExcess->setText(lang::GroupedAmount(hospitalBill_));
    newVoucher_ = true;
    stored_.reset();
    db::Recordset rs = session::Connection().OpenRecordset(allocation::RefundCounterReadSql(), db::CursorType::Static,
                                                           db::LockType::ReadOnly, db::CursorLocation::Client);
    const bool counted = !rs.Eof();
    rs.Close();
    if (!counted) {
        ui::MsgBox(kNotInitialized, ui::vbCritical, QStringLiteral("Information"));
        Unload();
        return;
    }
    txtRvNum->setText(QStringLiteral("NEW"));
    txtRvNum->setReadOnly(true);
    txtAmount->setReadOnly(false);
    txtAmount->setEnabled(true);
    frameRefundType->setEnabled(true);
    txtAmount->setText(hospitalBill_ < Currency()
                           ? lang::Format(-hospitalBill_, QStringLiteral("###,###,###,###,##0.00"))
                           : QStringLiteral("0.00"));
    if (isVisible() && txtAmount->isVisible() && txtAmount->isEnabled())
        txtAmount->setFocus();
    cmdNew->setEnabled(false);
}

void frmRefundVoucher::RefundType_Click(int index)
{
    frameDoctor->setEnabled(false);
    txtDoctor->clear();
    lblDoctor->clear();
    txtPayment->setText(QStringLiteral("0.00"));
    txtWithHoldingTax->setText(QStringLiteral("0.00"));
    txtSpecification->clear();
    const allocation::RefundTypeOption& option = allocation::RefundTypeOptions()[index];
    type_ = QString(option.letter);
    txtSpecification->setText(QString::fromUtf8(option.description));
    frameDoctor->setEnabled(option.doctor);
    cmdIssue->setEnabled(true);
    if (option.doctor) {
        txtDoctor->setText(rememberedDoctor_);
        lblDoctor->setText(rememberedDoctorName_);
        txtPayment->setText(rememberedPayment_);
        txtWithHoldingTax->setText(rememberedTax_);
        txtDoctor->setFocus();
    }
}

void frmRefundVoucher::LookUpDoctor()
{
    if (ModTOLV::CodeSearch) {
        QString criteria = txtDoctor->text();
        if (session::CodeSearch().SearchListing(criteria, 1)) {
            const components::CodeRecord& doctor = session::CodeSearch().DoctorRecord();
            txtDoctor->setText(doctor.ResultCode);
            rememberedDoctor_ = doctor.ResultCode;
            lblDoctor->setText(QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(", ") + doctor.FirstName());
            rememberedDoctorName_ = lblDoctor->text();
        }
    }
    if (ui::MsgBox(QStringLiteral("Do you wish to withhold tax?"), ui::vbYesNo | ui::vbCritical) == ui::vbNo) {
        txtPayment->setText(txtAmount->text());
        txtWithHoldingTax->setText(QStringLiteral("0.00"));
        rememberedPayment_ = txtPayment->text();
        rememberedTax_ = txtWithHoldingTax->text();
        txtRecipient->setFocus();
        return;
    }
    db::Recordset rs =
        session::Connection().OpenRecordset(allocation::SearchDoctorWithHoldingSql(txtDoctor->text().trimmed()),
                                            db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
    if (rs.Eof()) {
        txtPayment->setText(txtAmount->text());
        txtWithHoldingTax->setText(QStringLiteral("0.00"));
    } else {
        const Currency amount = lang::ValCurrencyWithoutCommas(txtAmount->text());
        const Currency tax = ModTOLV::ClientCode == QLatin1String("HORAX")
                                 ? Currency()
                                 : lang::RoundHalfEven(lang::CDbl(rs.Fields(QStringLiteral("WithHoldTax"))), amount, 4);
        // The payment is the amount less the tax as its box shows it, to the cent.
        txtWithHoldingTax->setText(lang::GroupedAmount(tax));
        txtPayment->setText(lang::GroupedAmount(amount - lang::RoundHalfAway(tax, 2)));
    }
    rememberedPayment_ = txtPayment->text();
    rememberedTax_ = txtWithHoldingTax->text();
    rs.Close();
    txtPayment->setFocus();
}

bool frmRefundVoucher::AmountCheck()
{
    // A text that is not a number is no amount either; an amount is shown as the cents the voucher stores.
    if (!ui::ShowStoredAmount(txtAmount, ui::AmountLook::Grouped) ||
        !(lang::CentsOrVal(txtAmount->text()) > Currency())) {
        ui::MsgBox(QStringLiteral("Amount is required."), ui::vbCritical, QStringLiteral("Warning!"));
        txtAmount->setText(lblExcess->text());
        return false;
    }
    return true;
}

bool frmRefundVoucher::PaymentCheck()
{
    if (!ui::ShowStoredAmount(txtPayment, ui::AmountLook::Grouped) ||
        lang::CentsOrVal(txtPayment->text()) < Currency()) {
        ui::MsgBox(QStringLiteral("Payment is invalid."), ui::vbCritical, QStringLiteral("Warning!"));
        return false;
    }
    if (lang::CentsOrVal(txtPayment->text()) + lang::CentsOrVal(txtWithHoldingTax->text()) >
        lang::CentsOrVal(txtAmount->text())) {
        ui::MsgBox(QStringLiteral("Total of Payment and WithHolding Tax cannot be greater than Refund Amount."),
                   ui::vbCritical, QStringLiteral("Warning!"));
        txtPayment->setText(txtAmount->text());
        return false;
    }
    return true;
}

bool frmRefundVoucher::WithHoldingTaxCheck()
{
    if (!ui::ShowStoredAmount(txtWithHoldingTax, ui::AmountLook::Grouped) ||
        lang::CentsOrVal(txtWithHoldingTax->text()) < Currency()) {
        ui::MsgBox(QStringLiteral("WithHolding tax is invalid."), ui::vbCritical, QStringLiteral("Warning!"));
        return false;
    }
    const Currency tax = lang::CentsOrVal(txtWithHoldingTax->text());
    if (lang::CentsOrVal(txtPayment->text()) + tax > lang::CentsOrVal(txtAmount->text())) {
        ui::MsgBox(QStringLiteral("Total of Payment and WithHolding Tax cannot be greater than Refund Amount."),
                   ui::vbCritical, QStringLiteral("Warning!"));
        txtWithHoldingTax->setText(QStringLiteral("0.00"));
        return false;
    }
    if (tax > Currency() && type_ == QLatin1String("C"))
        type_ = QStringLiteral("D");
    return true;
}

void frmRefundVoucher::SearchVoucher()
{
    db::Recordset rs =
        session::Connection().OpenRecordset(allocation::SearchRefundVoucherSql(txtRvNum->text()),
                                            db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
    if (rs.Eof()) {
        rs.Close();
        ui::MsgBox(QStringLiteral("Refund Voucher No. does not exist."), ui::vbInformation, QStringLiteral("Message"));
        frameRefundType->setEnabled(true);
        txtAmount->setReadOnly(false);
        cmdIssue->setEnabled(false);
        stay_.clear();
        account_.clear();
        stored_.reset();
        return;
    }
    auto text = [&](const char* column) { return lang::ToText(rs.Fields(QString::fromLatin1(column))); };
    allocation::RefundVoucherRow row;
    row.number = text("VoucherNum");
    row.stay = text("IDNUM");
    row.hospNum = text("HospNum");
    row.account = text("AccountNum");
    row.amount = lang::CCur(rs.Fields(QStringLiteral("RefundAmount")));
    row.type = text("RefundType");
    row.doctor = text("DoctorCode");
    row.tax = lang::CCur(rs.Fields(QStringLiteral("WithholdingTax")));
    row.recipient = text("Recipient");
    row.relationship = text("Relationship");
    const QString doctorName = text("DoctorName");
    rs.Close();

    txtRvNum->setText(row.number);
    stay_ = row.stay;
    hospNum_ = row.hospNum;
    account_ = row.account;
    txtAmount->setText(lang::GroupedAmount(row.amount));
    lblExcess->setText(lang::GroupedAmount(-row.amount));
    type_ = row.type;
    const int option = allocation::OptionOfRefundType(row.type);
    if (option >= 0 && !optRefundType[option]->isChecked()) {
        optRefundType[option]->setChecked(true);
        RefundType_Click(option);
    }
    txtDoctor->setText(row.doctor);
    lblDoctor->setText(doctorName);
    // The stored refund amount is what the voucher paid: its save already took the tax withheld off it.
    txtPayment->setText(lang::GroupedAmount(row.amount));
    txtWithHoldingTax->setText(lang::GroupedAmount(row.tax));
    txtRecipient->setText(row.recipient);
    txtRelationship->setText(row.relationship);
    frameRefundType->setEnabled(false);
    frameDoctor->setEnabled(false);
    txtAmount->setReadOnly(true);
    cmdIssue->setEnabled(true);
    newVoucher_ = false;
    stored_ = row;
}

void frmRefundVoucher::IssueVoucher()
{
    Currency refund = lang::CentsOrVal(txtAmount->text());
    const Currency payment = lang::CentsOrVal(txtPayment->text());
    const Currency tax = lang::CentsOrVal(txtWithHoldingTax->text());
    if (tax > Currency()) {
        refund -= tax;
        if (type_ == QLatin1String("C"))
            type_ = QStringLiteral("D");
    }
    if (stay_.isEmpty()) {
        ui::MsgBox(QStringLiteral("Something went wrong. Kindly open refund voucher window"), ui::vbOKOnly);
    } else {
        bool saved = false;
        allocation::RefundVoucherRow row;
        if (newVoucher_ && txtRvNum->text().toUpper() == QLatin1String("NEW")) {
            row = {QString(),
                   stay_,
                   hospNum_,
                   refund,
                   type_,
                   txtDoctor->text(),
                   account_,
                   tax,
                   txtRecipient->text(),
                   txtRelationship->text()};
            saved = SaveNewVoucher(row, payment);
        } else {
            saved = ResaveVoucher();
            if (saved)
                row = *stored_;
        }
        if (saved)
            Print(row);
        ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode,
                                              QStringLiteral("Save Refund Voucher for Patient.# ") + stay_ +
                                                  QStringLiteral(" RV#: ") + txtRvNum->text() + QStringLiteral(";"));
    }
    txtRvNum->setReadOnly(false);
    // A new voucher whose save failed stays new: the number box reads "NEW" again, so a retry issues it.
    if (txtRvNum->text().toUpper() != QLatin1String("NEW"))
        newVoucher_ = false;
}

bool frmRefundVoucher::SaveNewVoucher(allocation::RefundVoucherRow& row, Currency payment)
{
    const QString user = session::User().employeecode();
    // Why the save stopped before the server refused anything; told once the transaction is rolled back.
    QString refusal;
    QString refusalTitle;
    const bool saved = session::SaveInTransaction(
        [&](db::Connection& connection) {
            // The counter is read under a lock held to the commit and written back in the same transaction,
            // so two workstations never draw the same number and a failed save draws none.
            connection.LockForUpdate(QStringLiteral("BILLING..tbBillRefundVoucherNumber"));
            db::Recordset counter =
                connection.OpenRecordset(allocation::RefundCounterReadSql(), db::CursorType::Dynamic,
                                         db::LockType::Pessimistic, db::CursorLocation::Client);
            if (counter.Eof()) {
                refusal = kNotInitialized;
                refusalTitle = QStringLiteral("Information");
                throw session::SaveAbandoned();
            }
            const qint64 drawn = qRound64(lang::CDbl(counter.Fields(QStringLiteral("RVNum"))));
            // The account whose doctors' fee a voucher moving the excess to a fee pays; empty for the other types.
            QString feeAccount;
            counter.Close();
            // The credit is read as it stands now, under the lock: a voucher saved since this window opened
            // has already used it.
            // A voucher that moves a doctor's excess to the hospital bill pays nothing out of the stay: it is held
            // against that doctor's excess instead.
            if (allocation::MovesWithinTheStay(row.type)) {
                const Currency excess = DoctorsExcess(connection, row.stay, row.doctor);
                if (row.amount + row.tax > excess) {
                    refusal =
                        QStringLiteral("Amount to Refund cannot be greater than the doctor's excess payment of ") +
                        lang::GroupedAmount(excess) + QStringLiteral(".");
                    refusalTitle = QStringLiteral("Warning!");
                    throw session::SaveAbandoned();
                }
            } else if (allocation::MovesToADoctorsFee(row.type)) {
                // The excess of the hospital bill pays a fee the stay owes the doctor: its refund line takes the
                // whole amount from the bill's credit, his payment and tax give his fee their part of it, and what is
                // left of the amount is paid out to the recipient. The amount comes out of an account's credit that
                // holds it, and the payment and tax go into a fee still owed him: beyond either, money never held
                // would pay the fee, or a credit of the fee's side would be made that nothing clears and another
                // voucher would move again.
                const Currency amount = row.amount + row.tax;
                const Currency moved = payment + row.tax;
                const auto refuse = [&](const QString& text) {
                    refusal = text;
                    refusalTitle = QStringLiteral("Warning!");
                    throw session::SaveAbandoned();
                };
                if (moved > amount)
                    refuse(
                        QStringLiteral("Total of Payment and WithHolding Tax cannot be greater than Refund Amount."));
                const QList<receivable::AccountBalance> accounts = receivable::AccountBalancesOf(connection, row.stay);
                QList<allocation::AccountBalance> bills;
                Currency most; // the most credit an account holds on the hospital bill's side
                for (const receivable::AccountBalance& a : accounts) {
                    bills.append({a.account, a.hospitalBill});
                    most = std::max(most, -a.hospitalBill);
                }
                row.account = allocation::RefundingAccount(bills, row.account, amount);
                const receivable::AccountBalance held = receivable::BalanceOf(accounts, row.account);
                if (amount > -held.hospitalBill)
                    refuse(QStringLiteral("Amount to Refund cannot be greater than the credit balance of ") +
                           lang::GroupedAmount(most) + QStringLiteral("."));
                // The fee is paid under the account that owes it: the credit's own where it owes that much of the
                // fees, else the account owing the most of them (the patient's excess paying the fee the company was
                // billed), which then owes as much less.
                feeAccount = row.account;
                Currency feesOwed = held.doctorsFees;
                for (const receivable::AccountBalance& a : accounts)
                    if (feesOwed < moved && a.doctorsFees > feesOwed) {
                        feeAccount = a.account;
                        feesOwed = a.doctorsFees;
                    }
                const Currency owed = std::min(DoctorsBalance(connection, row.stay, row.doctor), feesOwed);
                if (moved > owed)
                    refuse(QStringLiteral("Payment and WithHolding Tax cannot be greater than the doctor's fee of ") +
                           lang::GroupedAmount(std::max(owed, Currency())) + QStringLiteral(" still owed."));
            } else if (allocation::PaysBackADoctorsExcess(row.type)) {
                // The voucher pays back what the stay's lines paid the doctor beyond his fee, whichever accounts owe
                // the other fees: beyond it, it would pay out the hospital bill's credit or another doctor's payments
                // and leave his fee owed again. It is booked to the account holding the doctors' fees' credit (the
                // ledger's account while it holds that much, else the account holding the most).
                const Currency amount = row.amount + row.tax;
                QList<allocation::AccountBalance> fees;
                for (const receivable::AccountBalance& a : receivable::AccountBalancesOf(connection, row.stay))
                    fees.append({a.account, a.doctorsFees});
                row.account = allocation::RefundingAccount(fees, row.account, amount);
                const Currency credit = DoctorsExcess(connection, row.stay, row.doctor);
                if (amount > credit) {
                    refusal =
                        QStringLiteral("Amount to Refund cannot be greater than the doctor's excess payment of ") +
                        lang::GroupedAmount(std::max(credit, Currency())) + QStringLiteral(".");
                    refusalTitle = QStringLiteral("Warning!");
                    throw session::SaveAbandoned();
                }
            } else {
                // The credit paid out is an account's: the stay given another account since an account paid
                // beyond its bill, that account keeps its credit, and its refund is posted under it. What the stay
                // owes as a whole limits it, but for an account given a share by the stay's partition: a company that
                // paid beyond its share holds its excess whatever the stay's other accounts still owe of theirs, and
                // it is paid back out of that account alone.
                Currency credit = -StayBalance(connection, row.stay);
                QList<allocation::AccountBalance> balances;
                db::Recordset accounts = connection.Execute(allocation::AccountBalancesOfStaySql(row.stay));
                for (; !accounts.Eof(); accounts.MoveNext())
                    balances.append({lang::ToText(accounts[QStringLiteral("AccountNum")]).trimmed(),
                                     lang::CurrencyOrZero(accounts.Fields(QStringLiteral("Balance")).Text())});
                // Beyond the stay's credit, the voucher is paid out of a share's excess, booked to that account.
                if (row.amount + row.tax > credit) {
                    const QStringList shares = PartitionShareAccounts(connection, row.stay);
                    QList<allocation::AccountBalance> shared;
                    for (const allocation::AccountBalance& b : balances)
                        if (shares.contains(b.account, Qt::CaseInsensitive)) {
                            shared.append(b);
                            credit = std::max(credit, Currency() - b.balance);
                        }
                    balances = shared;
                }
                if (row.amount + row.tax > credit) {
                    refusal = QStringLiteral("Amount to Refund cannot be greater than the credit balance of ") +
                              lang::GroupedAmount(std::max(credit, Currency())) + QStringLiteral(".");
                    refusalTitle = QStringLiteral("Warning!");
                    throw session::SaveAbandoned();
                }
                row.account = allocation::RefundingAccount(balances, row.account, row.amount + row.tax);
            }
            row.number = allocation::RefundVoucherNumber(drawn);
            connection.Execute(allocation::SaveRefundVoucherSql(row, user));
            connection.Execute(allocation::RefundCounterUpdateSql(drawn));
            QList<allocation::RefundLine> lines =
                allocation::RefundLines(row.type, row.amount, payment, row.tax, row.doctor);
            for (allocation::RefundLine& line : lines) {
                if (!feeAccount.isEmpty() && line.lineClass == QLatin1String("P"))
                    line.account = feeAccount;
                connection.Execute(allocation::RefundChargeSql(row, line, user));
            }
            if (const QString code = allocation::SpecificationCode(row.type); !code.isEmpty())
                connection.Execute(allocation::SpecialProcedureSpecificationSql(
                    row.stay, row.number, txtSpecification->text(), code, -row.amount));
        },
        kNotSaved);
    if (!saved) {
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbCritical, refusalTitle);
            return false;
        }
        if (shared::SearchRecordset().IsOpen())
            shared::SearchRecordset().Close();
        txtRvNum->setText(QStringLiteral("NEW"));
        return false;
    }
    txtRvNum->setText(row.number);
    stored_ = row;
    ui::MsgBox(QStringLiteral("Data was successfully saved."), ui::vbInformation, QStringLiteral("Information"));
    return true;
}

bool frmRefundVoucher::ResaveVoucher()
{
    if (!stored_ || stored_->number != txtRvNum->text()) {
        ui::MsgBox(QStringLiteral("Refund Voucher No. does not exist."), ui::vbInformation, QStringLiteral("Message"));
        return false;
    }
    allocation::RefundVoucherRow row = *stored_;
    row.recipient = txtRecipient->text();
    row.relationship = txtRelationship->text();
    const QString user = session::User().employeecode();
    if (!session::SaveInTransaction(
            [&](db::Connection& connection) { connection.Execute(allocation::SaveRefundVoucherSql(row, user)); },
            kNotSaved))
        return false;
    stored_ = row;
    return true;
}

void frmRefundVoucher::Print(const allocation::RefundVoucherRow& row)
{
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\RefundVoucher.rpt"),
                                             {row.number, row.type, row.stay}),
                       {.caption = QStringLiteral("Refund Voucher")});
}
