#include "breakdown/frmSOABreakDownPartition.h"

#include "breakdown/BreakdownAccount.h"
#include "breakdown/BreakdownSave.h"
#include "breakdown/StatementAccountChoice.h"
#include "core/BrowseRequest.h"
#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "ledger/LedgerView.h"
#include "lookup/ctlGrid.h"
#include "platform/components/Billing.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using breakdown::CheckOutcome;
using breakdown::Fixed2;
using lang::Currency;

namespace {

// Columns of the hospital-charge grid.
enum HospitalColumn : short {
    HRevenue = 0,
    HDescription = 1,
    HAmount = 2,
    HDiscount = 3,
    HPhic = 4,
    HShare = 5,
    HExcess = 6,
    HItem = 7,
    HDrCr = 8,
    HLgrp = 9,
    HGroup = 10
};

// Columns of the professional-fee grid.
enum DoctorColumn : short {
    DRevenue = 0,
    DDescription = 1,
    DAmount = 2,
    DPayment = 3,
    DDiscount = 4,
    DPhic = 5,
    DShare = 6,
    DExcess = 7,
    DItem = 8,
    DDrCr = 9,
    DLgrp = 10
};

constexpr short kColumns = 11;

const QString kSaveFailed = QStringLiteral("There was an error in saving the data!");

components::clsBilling& billing()
{
    if (!ModTOLV::BillingComponent)
        throw db::Error(QStringLiteral("The billing component is not connected."));
    return *ModTOLV::BillingComponent;
}

QString employeeCode()
{
    if (!ModTOLV::CurrentUser)
        throw db::Error(QStringLiteral("Nobody is logged in."));
    return ModTOLV::CurrentUser->employeecode();
}

Currency cellAmount(const ctlGrid& grid, short row, short col)
{
    return ModAR::TextAsCurrency(grid.GetText(row, col));
}

QString text(db::Recordset& rs, const char* name)
{
    return lang::ToText(rs[QString::fromLatin1(name)]);
}

Currency amount(db::Recordset& rs, const char* name)
{
    const QVariant value = rs[QString::fromLatin1(name)];
    return value.isNull() ? Currency() : lang::CCur(value);
}

QLineEdit* readOnlyBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

void setUpGrid(ctlGrid& grid, const QList<QPair<QString, short>>& columns)
{
    grid.SetCols(kColumns);
    grid.SetRows(2);
    for (short c = 0; c < kColumns; ++c) {
        if (c > 0)
            grid.SetText(0, c, columns[c].first);
        grid.SetColWidth(c, columns[c].second);
    }
}

} // namespace

void frmSOABreakDownPartition::BuildControls()
{
    SetCaption(QStringLiteral("Statement of Account"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Account Name(s)"), this), 0, 0);
    cboAccount = new QComboBox(this);
    cboAccount->setObjectName(QStringLiteral("cboAccount"));
    cboAccount->setEditable(true);
    cboAccount->setInsertPolicy(QComboBox::NoInsert);
    top->addWidget(cboAccount, 0, 1);
    txtAccountNum = readOnlyBox(this, QStringLiteral("txtAccountNum"));
    top->addWidget(txtAccountNum, 0, 2);
    auto labelled = [&](int row, int col, const QString& caption, const QString& name) {
        top->addWidget(new QLabel(caption, this), row, col);
        QLineEdit* box = readOnlyBox(this, name);
        top->addWidget(box, row, col + 1);
        return box;
    };
    txtPartitionAmount = labelled(1, 0, QStringLiteral("TOTAL PARTITION :"), QStringLiteral("txtPartitionAmount"));
    HMOAmount = labelled(1, 2, QStringLiteral("TOTAL HMO AMOUNT :"), QStringLiteral("HMOAmount"));
    HMOBalance = labelled(1, 4, QStringLiteral("TOTAL HMO BALANCE :"), QStringLiteral("HMOBalance"));
    layout->addLayout(top);

    auto frame = [&](const QString& caption) {
        auto* box = new QGroupBox(caption, this);
        new QGridLayout(box);
        return box;
    };
    auto inFrame = [](QGroupBox* box, int row, const QString& caption, const QString& name) {
        auto* grid = static_cast<QGridLayout*>(box->layout());
        if (!caption.isEmpty())
            grid->addWidget(new QLabel(caption, box), row, 0);
        QLineEdit* edit = readOnlyBox(box, name);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    auto* frames = new QHBoxLayout;
    fraPrimary = frame(QStringLiteral("PRIMARY ACCOUNT"));
    txtPrimaryAccountName = inFrame(fraPrimary, 0, {}, QStringLiteral("txtPrimaryAccountName"));
    txtPrimaryAccountNum = inFrame(fraPrimary, 1, {}, QStringLiteral("txtPrimaryAccountNum"));
    txtHMOAmount = inFrame(fraPrimary, 2, QStringLiteral("TOTAL:"), QStringLiteral("txtHMOAmount"));
    txtPrimaryHB = inFrame(fraPrimary, 3, QStringLiteral("HB:"), QStringLiteral("txtPrimaryHB"));
    txtPrimaryPF = inFrame(fraPrimary, 4, QStringLiteral("PF:"), QStringLiteral("txtPrimaryPF"));
    frames->addWidget(fraPrimary);

    Frame3 = frame(QStringLiteral("SECONDARY ACCOUNT"));
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* secondary = static_cast<QGridLayout*>(Frame3->layout());
    txtAccount = new QLineEdit(Frame3);
    txtAccount->setObjectName(QStringLiteral("txtAccount"));
    secondary->addWidget(txtAccount, 0, 0);
    cmdBuild = new QPushButton(QStringLiteral("..."), Frame3);
    cmdBuild->setObjectName(QStringLiteral("cmdBuild"));
    cmdBuild->setAutoDefault(false);
    secondary->addWidget(cmdBuild, 0, 1);
    txtCompany = inFrame(Frame3, 1, {}, QStringLiteral("txtCompany"));
    txtExcess = inFrame(Frame3, 2, QStringLiteral("TOTAL:"), QStringLiteral("txtExcess"));
    txtSecondaryHB = inFrame(Frame3, 3, QStringLiteral("HB:"), QStringLiteral("txtSecondaryHB"));
    txtSecondaryPF = inFrame(Frame3, 4, QStringLiteral("PF:"), QStringLiteral("txtSecondaryPF"));
    Frame3->setEnabled(false);
    frames->addWidget(Frame3);

    fraBalance = frame(QStringLiteral("BALANCE"));
    txtHospitalBill = inFrame(fraBalance, 0, QStringLiteral("HB:"), QStringLiteral("txtHospitalBill"));
    txtProfFee = inFrame(fraBalance, 1, QStringLiteral("PF:"), QStringLiteral("txtProfFee"));
    frames->addWidget(fraBalance);
    layout->addLayout(frames);

    auto gridFrame = [&](const QString& caption, const QString& name) {
        auto* box = new QGroupBox(caption, this);
        auto* inner = new QVBoxLayout(box);
        auto* grid = new ctlGrid(box);
        grid->setObjectName(name);
        grid->setMinimumHeight(160);
        inner->addWidget(grid);
        layout->addWidget(box, 1);
        return grid;
    };
    grdHospCharges = gridFrame(QStringLiteral("Hospital Charges"), QStringLiteral("grdHospCharges"));
    grdProfFee = gridFrame(QStringLiteral("Professional Fee"), QStringLiteral("grdProfFee"));

    auto* buttons = new QHBoxLayout;
    chkHMO = new QCheckBox(QStringLiteral("Apply All"), this);
    chkHMO->setObjectName(QStringLiteral("chkHMO"));
    chkMultipleCompany = new QCheckBox(QStringLiteral("Multiple Company"), this);
    chkMultipleCompany->setObjectName(QStringLiteral("chkMultipleCompany"));
    buttons->addWidget(chkHMO);
    buttons->addWidget(chkMultipleCompany);
    buttons->addStretch();
    auto button = [&](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdReset = button(QStringLiteral("&Reset Allocation"), QStringLiteral("cmdReset"));
    cmdPrint = button(QStringLiteral("P&rint Only"), QStringLiteral("cmdPrint"));
    optOptions = button(QStringLiteral("&Save"), QStringLiteral("optOptions"));
    optOptionsCancel = button(QStringLiteral("&Close"), QStringLiteral("optOptionsCancel"));
    layout->addLayout(buttons);

    ui::Connect(cboAccount, &QComboBox::activated, this, [this] { cboAccount_Click(); });
    ui::Connect(cboAccount->lineEdit(), &QLineEdit::textEdited, this, [this] { cboAccount_Change(); });
    ui::Connect(chkHMO, &QCheckBox::clicked, this, [this] { chkHMO_Click(); });
    ui::Connect(chkMultipleCompany, &QCheckBox::clicked, this, [this] { chkMultipleCompany_Click(); });
    ui::Connect(cmdBuild, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount, ModTOLV::BrowseRequested); });
    ui::SetLeaveCheck(txtAccount, [this] { return validateSecondaryAccount(); });
    ui::Connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::Connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    ui::Connect(optOptions, &QPushButton::clicked, this, [this] { optOptions_Click(); });
    ui::Connect(optOptionsCancel, &QPushButton::clicked, this, [this] { optOptionsCancel_Click(); });
    ui::SetSkipsLeaveCheck(optOptionsCancel);
    // A group heading never takes a share.
    QObject::connect(grdHospCharges, &ctlGrid::EnterCell, this, [this](bool& cancel) {
        const short row = grdHospCharges->Row();
        if (!grdHospCharges->GetText(row, HDescription).isEmpty() && grdHospCharges->GetText(row, HRevenue).isEmpty())
            cancel = true;
    });
    QObject::connect(grdHospCharges, &ctlGrid::AfterValidate, this,
                     [this] { ui::Guard([this] { hospitalLineEdited(); }); });
    QObject::connect(grdProfFee, &ctlGrid::AfterValidate, this, [this] { ui::Guard([this] { doctorLineEdited(); }); });
    resize(1000, 640);
}

void frmSOABreakDownPartition::Form_Load()
{
    // A close box after an earlier "Print Only" must not print again.
    printSOA_ = false;
    txtHospitalBill->setText(lang::CStr(billing().HospitalBill(AdmissionNumber)));
    txtProfFee->setText(lang::CStr(billing().MedicalFee(AdmissionNumber)));
    Refresh_Data();

    db::Recordset master = session::OpenClient(breakdown::MultipleCompanyMasterQuery(AdmissionNumber));
    if (!master.Eof()) {
        chkMultipleCompany->setChecked(true);
        chkMultipleCompany_Click();
    }

    const bool partitionV2 = ModTOLV::ActivatePartitionV2 == 1;
    const QList<breakdown::AccountEntry> ledgerAccounts = breakdown::ReadAccounts(ledger::OpenLedger(), partitionV2);
    cboAccount->clear();
    for (int i = 0; i < ledgerAccounts.size(); ++i) {
        const QString company = ledgerAccounts[i].company.trimmed();
        if (i == 0 || !company.isEmpty())
            cboAccount->addItem(company);
    }
    // Selecting the first entry runs the selection with the table of the previous opening.
    cboAccount->setCurrentIndex(0);
    cboAccount_Click();

    accounts_ = ledgerAccounts;
    if (const breakdown::AccountEntry* entry = breakdown::FindByCompany(accounts_, cboAccount->currentText())) {
        txtAccountNum->setText(entry->accountNum);
        txtPartitionAmount->setText(breakdown::StandardNumber(entry->partitionAmount));
    }
    reload();
}

void frmSOABreakDownPartition::Refresh_Data()
{
    txtPrimaryAccountNum->setText(AccountNum);
    txtPrimaryAccountName->setText(AccountName);
    SetupGrids();
}

void frmSOABreakDownPartition::SetupGrids()
{
    setUpGrid(*grdHospCharges, {{QString(), 0},
                                {QStringLiteral("Description"), 2800},
                                {QStringLiteral("Amount"), 1500},
                                {QStringLiteral("Discount"), 1500},
                                {QStringLiteral("PHIC"), 1500},
                                {QStringLiteral("HMO/Comp"), 1500},
                                {QStringLiteral("Excess"), 1500},
                                {QString(), 0},
                                {QString(), 0},
                                {QString(), 0},
                                {QString(), 0}});
    setUpGrid(*grdProfFee, {{QString(), 0},
                            {QStringLiteral("Description"), 2800},
                            {QStringLiteral("Amount"), 1300},
                            {QStringLiteral("Payment"), 1300},
                            {QStringLiteral("Discount"), 1200},
                            {QStringLiteral("PHIC"), 1200},
                            {QStringLiteral("HMO/Comp"), 1200},
                            {QStringLiteral("Excess"), 1300},
                            {QString(), 0},
                            {QString(), 0},
                            {QString(), 0}});
    for (short c = 1; c < kColumns; ++c) {
        grdHospCharges->SetColumnLock(c, c != HShare);
        grdProfFee->SetColumnLock(c, c != DShare);
    }
    grdHospCharges->SetColumnFilter(HShare, ctlGridRules::FilterSignedNumber);
    // The personal account takes no share.
    if (AccountNum.isEmpty() || AccountNum == HospNumber) {
        grdHospCharges->SetColumnLock(HShare, true);
        grdProfFee->SetColumnLock(DShare, true);
        chkMultipleCompany->setEnabled(false);
    }
}

void frmSOABreakDownPartition::cboAccount_Click()
{
    breakdown::BreakdownAccountName = cboAccount->currentText();
    if (const breakdown::AccountEntry* entry = breakdown::FindByCompany(accounts_, cboAccount->currentText())) {
        txtAccountNum->setText(entry->accountNum);
        txtPartitionAmount->setText(breakdown::StandardNumber(entry->partitionAmount));
    }
    reload();
}

void frmSOABreakDownPartition::cboAccount_Change()
{
    breakdown::BreakdownAccountName = cboAccount->currentText();
    breakdown::BreakdownAccountNum = txtAccountNum->text();
}

void frmSOABreakDownPartition::reload()
{
    ui::Hourglass busy;
    breakdown::BreakdownAccountNum = txtAccountNum->text();
    // Rows of an earlier load would otherwise stay below a shorter one and be saved with it.
    clearLines();
    LoadHospitalCharges();
    LoadProfessionalFees();
    ComputeTotal();
    ComputeBalance();
    ValidateHMO();
}

void frmSOABreakDownPartition::clearLines()
{
    for (ctlGrid* grid : {grdHospCharges.data(), grdProfFee.data()}) {
        grid->SetRows(1);
        grid->SetRows(2);
    }
}

void frmSOABreakDownPartition::LoadHospitalCharges()
{
    db::Recordset rs =
        session::OpenClient(breakdown::HospitalChargesStatement(AdmissionNumber, breakdown::BreakdownAccountNum));
    if (rs.Eof())
        return;
    ctlGrid& grid = *grdHospCharges;
    short row = 0;
    auto nextRow = [&] {
        ++row;
        if (row >= grid.Rows())
            grid.SetRows(static_cast<short>(grid.Rows() + 1));
    };
    QString previous = QStringLiteral("X");
    while (!rs.Eof()) {
        nextRow();
        const QString group = text(rs, "MedicareType");
        const bool opensGroup = group != previous;
        if (opensGroup) {
            grid.SetText(row, HDescription, breakdown::GroupTitle(group));
            grid.SetText(row, HGroup, group);
        }
        if (text(rs, "TransType") == u"1") {
            grid.SetText(row, HPhic, Fixed2(amount(rs, "PHIC")));
        } else {
            if (opensGroup)
                nextRow();
            const Currency lineAmount = amount(rs, "Amount");
            const Currency discount = amount(rs, "Discount");
            const Currency phic = amount(rs, "PHIC");
            const Currency share = amount(rs, "hmo");
            grid.SetText(row, HRevenue, text(rs, "RevenueID"));
            grid.SetText(row, HDescription, QStringLiteral(">>") + text(rs, "Description"));
            grid.SetText(row, HAmount, Fixed2(lineAmount));
            grid.SetText(row, HDiscount, Fixed2(discount));
            grid.SetText(row, HShare, Fixed2(share));
            const QString phicText = Fixed2(phic);
            grid.SetText(row, HPhic, phicText == u"0.00" ? QString() : phicText);
            grid.SetText(row, HItem, text(rs, "Itemid"));
            grid.SetText(row, HDrCr, text(rs, "DrCr"));
            grid.SetText(row, HExcess, Fixed2(lineAmount - discount - phic - share));
            grid.SetText(row, HLgrp, text(rs, "LGRP"));
            grid.SetText(row, HGroup, group);
        }
        previous = group;
        rs.MoveNext();
    }
    grid.SetRows(static_cast<short>(grid.Rows() + 1));
}

void frmSOABreakDownPartition::LoadProfessionalFees()
{
    db::Recordset rs =
        session::OpenClient(breakdown::ProfessionalFeesStatement(AdmissionNumber, breakdown::BreakdownAccountNum));
    ctlGrid& grid = *grdProfFee;
    short row = 0;
    while (!rs.Eof()) {
        ++row;
        if (row >= grid.Rows())
            grid.SetRows(static_cast<short>(grid.Rows() + 1));
        const Currency lineAmount = amount(rs, "Amount");
        const Currency payment = amount(rs, "Payment");
        const Currency discount = amount(rs, "Discount");
        const Currency phic = amount(rs, "PHIC");
        const Currency share = amount(rs, "hmo");
        grid.SetText(row, DRevenue, text(rs, "RevenueID"));
        grid.SetText(row, DDescription, text(rs, "Description"));
        grid.SetText(row, DPayment, Fixed2(payment));
        grid.SetText(row, DAmount, Fixed2(lineAmount));
        grid.SetText(row, DDiscount, Fixed2(discount));
        grid.SetText(row, DPhic, Fixed2(phic));
        grid.SetText(row, DShare, Fixed2(share));
        grid.SetText(row, DItem, text(rs, "Itemid"));
        grid.SetText(row, DDrCr, text(rs, "DrCr"));
        grid.SetText(row, DExcess, Fixed2(lineAmount - phic - share - discount - payment));
        grid.SetText(row, DLgrp, text(rs, "LGRP"));
        rs.MoveNext();
    }
}

void frmSOABreakDownPartition::ComputeTotal()
{
    Currency hospital;
    for (short row = 1; row < grdHospCharges->Rows(); ++row)
        if (!grdHospCharges->GetText(row, HRevenue).isEmpty())
            hospital += cellAmount(*grdHospCharges, row, HShare);
    Currency doctors;
    for (short row = 1; row < grdProfFee->Rows(); ++row)
        doctors += cellAmount(*grdProfFee, row, DShare);
    const Currency whole = hospital + doctors;
    txtHMOAmount->setText(breakdown::StandardNumber(whole));
    txtPrimaryHB->setText(breakdown::StandardNumber(hospital));
    txtPrimaryPF->setText(breakdown::StandardNumber(doctors));
    HMOAmount->setText(breakdown::StandardNumber(whole));
    txtSecondaryHB->setText(breakdown::StandardNumber(ModAR::TextAsCurrency(txtHospitalBill->text()) - hospital));
    txtSecondaryPF->setText(breakdown::StandardNumber(ModAR::TextAsCurrency(txtProfFee->text()) - doctors));
    txtExcess->setText(breakdown::StandardNumber(ModAR::TextAsCurrency(txtSecondaryHB->text()) +
                                                 ModAR::TextAsCurrency(txtSecondaryPF->text())));
}

void frmSOABreakDownPartition::ComputeBalance()
{
    const Currency partition = ModAR::TextAsCurrency(txtPartitionAmount->text());
    const Currency allocated = ModAR::TextAsCurrency(HMOAmount->text());
    HMOBalance->setText(breakdown::StandardNumber(partition - allocated));
}

void frmSOABreakDownPartition::ValidateHMO()
{
    db::Recordset saved =
        session::OpenClient(breakdown::AccountAllocationQuery(AdmissionNumber, breakdown::BreakdownAccountNum));
    grdHospCharges->SetColumnLock(HShare, !saved.Eof());
}

void frmSOABreakDownPartition::hospitalLineEdited()
{
    ctlGrid& grid = *grdHospCharges;
    const short row = grid.Row();
    const Currency excess = cellAmount(grid, row, HAmount) - cellAmount(grid, row, HDiscount) -
                            cellAmount(grid, row, HPhic) - cellAmount(grid, row, HShare);
    grid.SetText(row, HExcess, Fixed2(excess));
    ComputeTotal();
    ComputeBalance();
}

void frmSOABreakDownPartition::doctorLineEdited()
{
    ctlGrid& grid = *grdProfFee;
    const short row = grid.Row();
    // Read as amounts, so that a share typed with a grouping comma counts whole, as in the totals.
    const Currency excess = cellAmount(grid, row, DAmount) - cellAmount(grid, row, DPayment) -
                            cellAmount(grid, row, DPhic) - cellAmount(grid, row, DShare) -
                            cellAmount(grid, row, DDiscount);
    grid.SetText(row, DExcess, Fixed2(excess));
    ComputeTotal();
    ComputeBalance();
}

void frmSOABreakDownPartition::chkHMO_Click()
{
    const QString message = QStringLiteral(
        "There are existing allocation for HMO. Please reset partition first before check apply all for HMO.");
    auto refuse = [&] { ui::MsgBox(message, ui::vbInformation, QStringLiteral("Information!")); };
    auto applyTo = [&](ctlGrid& grid, short shareColumn, const std::function<Currency(short)>& net) {
        Currency existing;
        for (short row = 1; row < grid.Rows(); ++row)
            existing += cellAmount(grid, row, shareColumn);
        if (!existing.IsZero()) {
            refuse();
            return false;
        }
        for (short row = 1; row < grid.Rows(); ++row) {
            if (grid.GetText(row, 0).isEmpty())
                continue;
            const bool unshared = grid.GetText(row, shareColumn) == u"0.00";
            if (chkHMO->isChecked()) {
                if (!unshared) {
                    refuse();
                    chkHMO->setChecked(false);
                    return false;
                }
                grid.SetText(row, shareColumn, lang::CStr(net(row)));
            } else if (!unshared) {
                grid.SetText(row, shareColumn, QStringLiteral("0.00"));
            }
        }
        return true;
    };
    ctlGrid& hospital = *grdHospCharges;
    if (!applyTo(hospital, HShare, [&](short row) {
            return cellAmount(hospital, row, HAmount) - cellAmount(hospital, row, HDiscount) -
                   cellAmount(hospital, row, HPhic);
        }))
        return;
    ctlGrid& doctors = *grdProfFee;
    if (!applyTo(doctors, DShare, [&](short row) {
            return cellAmount(doctors, row, DAmount) - cellAmount(doctors, row, DPayment) -
                   cellAmount(doctors, row, DDiscount) - cellAmount(doctors, row, DPhic);
        }))
        return;
    ComputeTotal();
    ComputeBalance();
}

void frmSOABreakDownPartition::chkMultipleCompany_Click()
{
    if (!chkMultipleCompany->isChecked()) {
        Frame3->setEnabled(false);
        return;
    }
    Frame3->setEnabled(true);
    // The secondary account defaults to the patient's own, unless the primary already is.
    if (HospNumber != txtPrimaryAccountNum->text().trimmed() && txtAccount->text().isEmpty()) {
        txtAccount->setText(HospNumber);
        txtCompany->setText(QStringLiteral("PERSONAL"));
    }
}

bool frmSOABreakDownPartition::validateSecondaryAccount()
{
    const QString code = txtAccount->text();
    if (lang::IsNumeric(code))
        return true;
    components::clsSearch& search = billing().clsSearch();
    bool accepted = true;
    if (search.SearchCompany(ModTOLV::BrowseRequested ? QString() : code)) {
        txtAccount->setText(search.CompanyCode);
        txtCompany->setText(search.CompanyName);
        if (!ModTOLV::IsAccountActive(search.CompanyCode)) {
            ui::MsgBox(QStringLiteral("Transfer to an INACTIVE ACCOUNT is not allowed."), ui::vbInformation,
                       QStringLiteral("Message"));
            txtAccount->clear();
            txtCompany->clear();
            accepted = false;
        }
    } else {
        txtAccount->clear();
        txtCompany->clear();
        ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
        accepted = false;
    }
    ModTOLV::BrowseRequested = false;
    return accepted;
}

void frmSOABreakDownPartition::copyAccountToCaller()
{
    if (Caller && Caller->AccountFrameVisible())
        Caller->SetAccountText(cboAccount->currentText());
}

void frmSOABreakDownPartition::cmdPrint_Click()
{
    copyAccountToCaller();
    printSOA_ = true;
    Unload();
}

void frmSOABreakDownPartition::optOptionsCancel_Click()
{
    printSOA_ = false;
    Unload();
}

void frmSOABreakDownPartition::cmdReset_Click()
{
    db::Recordset saved = session::OpenClient(breakdown::StayAllocationQuery(AdmissionNumber));
    if (saved.Eof()) {
        ui::MsgBox(QStringLiteral("There are no Allocation for ") + breakdown::BreakdownAccountNum +
                       QStringLiteral(" to revoke."),
                   ui::vbExclamation, QStringLiteral("Warning!"));
        printSOA_ = false;
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Reset HMO Allocation? "), ui::vbYesNo | ui::vbInformation,
                   QStringLiteral("IMPORTANT!")) != ui::vbYes)
        return;
    session::Connection().Execute(breakdown::ResetAllocationStatement(AdmissionNumber, employeeCode()));
    ui::MsgBox(QStringLiteral("Reset HMO Allocation successfully done"), ui::vbInformation);
    printSOA_ = false;
    Unload();
}

void frmSOABreakDownPartition::optOptions_Click()
{
    const QString chosen = cboAccount->currentText();
    if (chosen == u"PERSONAL") {
        ui::MsgBox(QStringLiteral("You cannot save PERSONAL account.\nPlase verify your entry before proceeding!"),
                   ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    for (int i = 0; i < accounts_.size(); ++i) {
        const QString name = i == 0 ? txtPrimaryAccountName->text() : accounts_[i].company;
        if (name != chosen)
            continue;
        if (ModAR::TextAsCurrency(txtHMOAmount->text()).ToDouble() != accounts_[i].partitionAmount) {
            ui::MsgBox(QStringLiteral("HMO Itemized Amount is not equal to the Allocated Amount. Plase verify your "
                                      "entry before proceeding!"),
                       ui::vbExclamation, QStringLiteral("Important!"));
            return;
        }
        break;
    }
    copyAccountToCaller();
    const CheckOutcome hospital = validateAllocations(false);
    const CheckOutcome doctors = validateAllocations(true);
    if (hospital == CheckOutcome::Refused || doctors == CheckOutcome::Refused)
        return;
    if (hospital != CheckOutcome::Passed && doctors != CheckOutcome::Passed)
        return;
    // Every line of both grids lands together, or none does.
    const bool saved = breakdown::SaveInTransaction(
        [this](db::Connection& connection) {
            sendAllocations(connection, false);
            sendAllocations(connection, true);
        },
        {.after = QStringLiteral("\n") + kSaveFailed});
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::vbInformation);
    printSOA_ = true;
    Unload();
}

CheckOutcome frmSOABreakDownPartition::validateAllocations(bool doctors)
{
    ui::Hourglass busy;
    ctlGrid& grid = doctors ? *grdProfFee : *grdHospCharges;
    const short shareColumn = doctors ? short(DShare) : short(HShare);
    bool passed = false;
    for (short row = 1; row < grid.Rows(); ++row) {
        const double share = ModAR::TextAsCurrency(grid.GetText(row, shareColumn)).ToDouble();
        const QString code = grid.GetText(row, 0).trimmed();
        if (share == 0 || code.isEmpty())
            continue;
        db::Recordset rs = session::OpenClient(breakdown::OtherAllocationQuery(
            AdmissionNumber, code, grid.GetText(row, DItem), breakdown::BreakdownAccountNum, doctors));
        std::optional<breakdown::OtherAllocation> latest;
        QString remainingText;
        if (!rs.Eof()) {
            const QVariant excess = rs[QStringLiteral("ExcessHMO")];
            remainingText = lang::ToText(excess);
            latest = breakdown::OtherAllocation{excess.isNull() ? 0 : excess.toDouble(), rs[QStringLiteral("HMO")]};
        }
        const QString description = grid.GetText(row, 1);
        switch (breakdown::CheckLine(latest ? &*latest : nullptr, share)) {
        case breakdown::LineCheck::Passes:
            passed = true;
            break;
        case breakdown::LineCheck::Ask:
            busy.Release();
            if (ui::MsgBox(QStringLiteral("There is Already an Existing Allocation for ") + description +
                               QStringLiteral(". You can only Allocate ") + remainingText + QStringLiteral(" for ") +
                               breakdown::BreakdownAccountNum + QStringLiteral(".Do you wish to continue?"),
                           ui::vbYesNo | ui::vbInformation, QStringLiteral("IMPORTANT!")) != ui::vbYes)
                return CheckOutcome::Refused;
            passed = true;
            break;
        case breakdown::LineCheck::TooMuch:
            busy.Release();
            ui::MsgBox(QStringLiteral("Allocated Amount for ") + description +
                           QStringLiteral(" is greater than the partition Amount. Please check your entry before "
                                          "proceeding."),
                       ui::vbInformation, QStringLiteral("Information!"));
            return CheckOutcome::Refused;
        case breakdown::LineCheck::NothingLeft:
            busy.Release();
            ui::MsgBox(QStringLiteral("There is already an existing allocation for ") + description +
                           QStringLiteral(". Please check your entry before proceeding"),
                       ui::vbCritical, QStringLiteral("Important!"));
            return CheckOutcome::Refused;
        case breakdown::LineCheck::Neither:
            break;
        }
    }
    return passed ? CheckOutcome::Passed : CheckOutcome::NothingPassed;
}

void frmSOABreakDownPartition::sendAllocations(db::Connection& connection, bool doctors)
{
    ctlGrid& grid = doctors ? *grdProfFee : *grdHospCharges;
    for (short row = 1; row < grid.Rows(); ++row) {
        breakdown::DepartmentalLine line;
        line.stay = AdmissionNumber;
        line.revenueCode = grid.GetText(row, 0);
        if (line.revenueCode.trimmed().isEmpty() || (doctors && grid.GetText(row, DAmount).trimmed().isEmpty()))
            continue;
        line.description = grid.GetText(row, 1);
        if (doctors) {
            line.item = grid.GetText(row, DItem);
            line.amount = grid.GetText(row, DAmount);
            line.phic = grid.GetText(row, DPhic);
            line.share = Fixed2(cellAmount(grid, row, DShare));
            line.excess = grid.GetText(row, DExcess);
            line.discount = grid.GetText(row, DDiscount);
            line.drCr = grid.GetText(row, DDrCr);
            line.lgrp = grid.GetText(row, DLgrp);
            line.twelfth = grid.GetText(row, DPayment);
        } else {
            line.item = grid.GetText(row, HItem);
            line.amount = Fixed2(cellAmount(grid, row, HAmount));
            line.phic = Fixed2(cellAmount(grid, row, HPhic));
            line.share = Fixed2(cellAmount(grid, row, HShare));
            line.excess = Fixed2(cellAmount(grid, row, HExcess));
            line.discount = Fixed2(cellAmount(grid, row, HDiscount));
            line.drCr = grid.GetText(row, HDrCr);
            line.lgrp = grid.GetText(row, HLgrp);
            line.twelfth = QStringLiteral("0");
            line.medicareType = grid.GetText(row, HGroup);
        }
        line.account = breakdown::BreakdownAccountNum;
        db::Recordset other = connection.Execute(breakdown::OtherRemainingQuery(
            AdmissionNumber, line.revenueCode, line.item, breakdown::BreakdownAccountNum, doctors));
        double remaining = ModAR::TextAsCurrency(line.excess).ToDouble();
        if (other.IsOpen() && !other.Eof()) {
            const QVariant excess = other[QStringLiteral("ExcessHMO")];
            remaining = (excess.isNull() ? 0 : excess.toDouble()) - ModAR::TextAsCurrency(line.share).ToDouble();
        }
        line.remaining = breakdown::GeneralNumber(remaining);
        db::Recordset now = connection.Execute(breakdown::ServerDateQuery());
        const QDateTime savedAt =
            now.IsOpen() && !now.Eof() ? lang::CDate(now[QStringLiteral("Date")]) : lang::FromSerial(0);
        line.savedAt = ModTOLV::GeneralDateText(savedAt);
        connection.Execute(breakdown::SaveDepartmentalStatement(line, doctors));
    }
}
