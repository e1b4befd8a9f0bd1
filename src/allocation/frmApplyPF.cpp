#include "allocation/frmApplyPF.h"

#include "allocation/BatchStatements.h"
#include "allocation/GridCells.h"
#include "core/Session.h"
#include "lookup/LookupText.h"
#include "lookup/ctlGrid.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyFilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum DoctorColumn {
    Code = 1,
    Doctor = 2,
    Balance = 3,
    Payment = 4
};

QString DepositAmount(lang::Currency amount)
{
    return lang::Format(amount, QStringLiteral("###,###,##0.00"));
}

} // namespace

void frmApplyPF::BuildControls()
{
    SetCaption(QStringLiteral("Refund Voucher"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    auto box = [&](int row, const QString& caption, const QString& name) {
        top->addWidget(new QLabel(caption, this), row, 0);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        top->addWidget(edit, row, 1);
        return edit;
    };
    txtIDNum = box(0, QStringLiteral("IDNum:"), QStringLiteral("txtIDNum"));
    txtPxName = box(1, QStringLiteral("Patient Name:"), QStringLiteral("txtPxName"));
    auto amount = [&](int row, const QString& caption, const QString& name) {
        top->addWidget(new QLabel(caption, this), row, 2);
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(110);
        top->addWidget(label, row, 3);
        return label;
    };
    lblHospBill = amount(0, QStringLiteral("HOSPITAL BILL:"), QStringLiteral("lblHospBill"));
    lblDeposit = amount(1, QStringLiteral("DEPOSIT:"), QStringLiteral("lblDeposit"));
    lblProfFee = amount(2, QStringLiteral("PROF. FEE:"), QStringLiteral("lblProfFee"));
    layout->addLayout(top);

    grdDoctor = new ctlGrid(this);
    grdDoctor->setObjectName(QStringLiteral("grdDoctor"));
    grdDoctor->setMinimumHeight(180);
    layout->addWidget(grdDoctor, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Document No.:"), this));
    txtRvNum = new QLineEdit(this);
    txtRvNum->setObjectName(QStringLiteral("txtRvNum"));
    bottom->addWidget(txtRvNum);
    // The document number is kept as each line's reference, on the fees' ledger and on the stay's daily lines alike.
    ui::FitToColumn(txtRvNum, QStringLiteral("Billing..tbTolvLedger.RefNum"), 20);
    bottom->addStretch();
    cmdIssue = new QPushButton(QStringLiteral("&Save"), this);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    for (QPushButton* button : {cmdIssue.data(), cmdExit.data()}) {
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    // Enter moves on from the document number only once it holds one.
    ui::SetKeyFilter(txtRvNum, [this](int key) {
        if (key != ui::vbKeyReturn)
            return key;
        return lang::Trim(txtRvNum->text()).isEmpty() ? 0 : ui::vbKeyTab;
    });
    // A payment is typed as any amount is, and is more than nothing and no more than the doctor's balance: a
    // cleared cell leaves the doctor unpaid.
    // The doctors' codes, names and balances are shown; only the payment is typed.
    for (int shown = 1; shown < Payment; ++shown)
        ui::NoColumn(grdDoctor, shown);
    grdDoctor->KeepStoredAmounts({Payment},
                                 [this](int row, int, lang::Currency payment) { return PaymentRefusal(row, payment); });
    ui::Connect(cmdIssue, &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    resize(720, 420);
}

void frmApplyPF::InitializeParms(const QString& pstrIDNum, const QString& pstrHospNum, const QString& pstrAccountNum,
                                 lang::Currency pdblHospitalBill, lang::Currency pdblDeposit,
                                 lang::Currency pdblProfFee, const QString& pdblPxName)
{
    stay_ = pstrIDNum;
    hospNum_ = pstrHospNum;
    account_ = pstrAccountNum;
    hospitalBill_ = pdblHospitalBill;
    deposit_ = pdblDeposit;
    patientName_ = pdblPxName;
    // The doctors are read before the window loads: a load the server refuses opens no window.
    db::Recordset doctors = session::OpenClient(allocation::DepositDoctorsStatement(stay_));
    Load();
    lblHospBill->setText(DepositAmount(pdblHospitalBill));
    lblDeposit->setText(DepositAmount(pdblDeposit));
    lblProfFee->setText(DepositAmount(pdblProfFee));
    txtPxName->setText(pdblPxName);
    txtIDNum->setText(pstrIDNum);
    FillDoctors(doctors);
}

void frmApplyPF::LoadDoctorBalances()
{
    FillDoctors(session::OpenClient(allocation::DepositDoctorsStatement(stay_)));
}

void frmApplyPF::FillDoctors(db::Recordset rs)
{
    ctlGrid& grid = *grdDoctor;
    grid.SetCols(5);
    grid.SetRows(2);
    const QStringList headers{QString(), QStringLiteral("Code"), QStringLiteral("Doctor"), QStringLiteral("Balance"),
                              QStringLiteral("Payment")};
    const int widths[] = {0, 915, 3525, 1815, 1815};
    for (int c = 0; c < 5; ++c) {
        if (c > 0)
            grid.SetText(0, c, headers[c]);
        grid.SetColWidth(c, widths[c]);
        grid.SetColumnLock(c, c < Payment);
    }
    grid.SetColumnFilter(Payment, ctlGridRules::FilterSignedNumber);
    int row = 0;
    while (!rs.Eof()) {
        ++row;
        if (row >= grid.Rows())
            grid.SetRows(static_cast<int>(grid.Rows() + 1));
        const QString amount = lookup::FormatNumberText(lang::ToText(rs["Amount"]));
        grid.SetText(row, Code, lang::ToText(rs["Itemid"]));
        grid.SetText(row, Doctor, lang::ToText(rs["DoctorName"]));
        grid.SetText(row, Balance, amount);
        grid.SetText(row, Payment, amount);
        rs.MoveNext();
    }
    rs.Close();
}

std::optional<QString> frmApplyPF::PaymentRefusal(int row, lang::Currency payment) const
{
    if (!(payment > lang::Currency()))
        return allocation::DepositPaymentRefusal();
    if (payment > lang::CurrencyOrZero(grdDoctor->GetText(static_cast<int>(row), Balance)))
        return QStringLiteral("The payment cannot be greater than the doctor's balance.");
    return std::nullopt;
}

void frmApplyPF::Save()
{
    // The payment still being typed is taken as leaving its cell would take it.
    if (!grdDoctor->CommitEntry())
        return;
    // The doctors are paid out of the deposit: more than it holds would leave fees paid by money the
    // stay never deposited.
    lang::Currency total;
    for (int row = 1; row < grdDoctor->Rows(); ++row)
        if (!grdDoctor->GetText(row, Code).isEmpty())
            total += lang::CurrencyOrZero(grdDoctor->GetText(row, Payment));
    if (total > lang::RoundHalfAway(deposit_, 2)) {
        ui::MsgBox(QStringLiteral("The payments total ") + DepositAmount(total) +
                       QStringLiteral(" but the deposit holds only ") + DepositAmount(deposit_) +
                       QStringLiteral(". Please lower the payments."),
                   ui::vbExclamation);
        return;
    }
    allocation::DepositApplication application{.stay = stay_,
                                               .hospNum = hospNum_,
                                               .account = account_,
                                               .document = txtRvNum->text(),
                                               .user = session::User().employeecode()};
    for (int row = 1; row < grdDoctor->Rows(); ++row) {
        const QString code = grdDoctor->GetText(row, Code);
        const lang::Currency payment = lang::CurrencyOrZero(grdDoctor->GetText(row, Payment));
        if (!code.isEmpty() && !payment.IsZero())
            application.payments.append({code, payment});
    }
    // Every line of the save lands together: a refusal rolls all of them back, shows the server's text (or
    // what changed on another workstation) and keeps the window for another try; success is told only after
    // the commit.
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        if (const std::optional<QString> refusal = allocation::ApplyDepositToFees(connection, application))
            throw db::Error(*refusal);
    });
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("Data was successfully saved."), ui::vbInformation, QStringLiteral("Information"));
    Unload();
}
