/*
 * Asks for a company account, and if wanted one of its invoices, then prints the unpaid bills
 * report for them. The two option buttons decide how the boxes are filled: under "All" the user
 * enters the account, which is checked on leaving its box, while "by Invoice" takes account, name
 * and invoice together from the modal invoice list. Pressing OK reads the boxes, closes the window
 * and shows the report.
 */
#include "invoicing/frmUnpaidbyInvoice.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

void frmUnpaidbyInvoice::BuildControls()
{
    SetCaption(QStringLiteral("Unpaid Bills "));
    auto* grid = new QGridLayout(this);
    optAll = new QRadioButton(QStringLiteral("All"), this);
    optAll->setObjectName(QStringLiteral("optAll"));
    optAll->setChecked(true);
    optByInvoice = new QRadioButton(QStringLiteral("by Invoice"), this);
    optByInvoice->setObjectName(QStringLiteral("optByInvoice"));
    auto* options = new QHBoxLayout;
    options->addWidget(optAll);
    options->addWidget(optByInvoice);
    options->addStretch();
    grid->addLayout(options, 0, 0, 1, 4);

    txtAccountNum = new QLineEdit(this);
    txtAccountNum->setObjectName(QStringLiteral("txtAccountNum"));
    cmdFind = new QToolButton(this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setText(QStringLiteral("..."));
    txtAccountName = new QLineEdit(this);
    txtAccountName->setObjectName(QStringLiteral("txtAccountName"));
    grid->addWidget(new QLabel(QStringLiteral("Company"), this), 1, 0);
    grid->addWidget(txtAccountNum, 1, 1);
    grid->addWidget(cmdFind, 1, 2);
    grid->addWidget(txtAccountName, 1, 3);
    txtInvoice = new QLineEdit(this);
    txtInvoice->setObjectName(QStringLiteral("txtInvoice"));
    // Starts disabled to agree with "All" being checked; pickInvoice enables it.
    txtInvoice->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Invoice Number"), this), 2, 0);
    grid->addWidget(txtInvoice, 2, 1);

    cmdAccountOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAccountOK->setObjectName(QStringLiteral("cmdAccountOK"));
    cmdAccountCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdAccountCancel->setObjectName(QStringLiteral("cmdAccountCancel"));
    // Without this, the account check would run on the way to Cancel and an unknown code could
    // keep the user in the box.
    ui::SetSkipsLeaveCheck(cmdAccountCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccountOK);
    buttons->addWidget(cmdAccountCancel);
    grid->addLayout(buttons, 3, 0, 1, 4);

    // The code box: Enter moves on, letters arrive upper-cased and apostrophes never arrive.
    SetEnterMovesNext(true);
    ui::SetKeyFilter(txtAccountNum, [](int key) { return lookup::UpperNoApostrophe(key); });
    ui::SetLeaveCheck(txtAccountNum, [this] { return validateAccount(); });
    // The button does no search of its own: the look-up is in validateAccount, the leave check of
    // the account box.
    ui::Connect(cmdFind, &QToolButton::clicked, this, [this] { ui::TabThrough(txtAccountNum); });
    // "All" forgets the invoice picked before: the report then covers every invoice of the account.
    ui::Connect(optAll, &QRadioButton::clicked, this, [this] {
        // The account and its name stay, so an account that came with a picked invoice is still
        // the one reported on.
        txtInvoice->clear();
        txtInvoice->setEnabled(false);
        cmdFind->setEnabled(true);
    });
    ui::Connect(optByInvoice, &QRadioButton::clicked, this, [this] { pickInvoice(); });
    ui::Connect(cmdAccountOK, &QPushButton::clicked, this, [this] { print(); });
    ui::Connect(cmdAccountCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmUnpaidbyInvoice::pickInvoice()
{
    txtInvoice->setEnabled(true);
    // The account now comes with the invoice, so looking one up separately is shut off until "All"
    // is clicked.
    cmdFind->setEnabled(false);
    frmInvoiceReprinting& picker = frmInvoiceReprinting::Default();
    // The picker is a shared instance, so the report type has to be set before it is shown.
    picker.ReportType = QStringLiteral("UNPAID BILLS");
    picker.Show(ui::Modal);
    // Closing the list without a choice brings back what it kept from the last one.
    txtAccountNum->setText(picker.AccountNum);
    txtAccountName->setText(picker.AccountName);
    txtInvoice->setText(picker.InvoiceNum);
}

// A numeric code passes without a look-up, so the name box is not refreshed for it: "1024" is
// accepted at once, while "ABC" goes to the company search, which receives both boxes to fill.
bool frmUnpaidbyInvoice::validateAccount()
{
    if (lang::IsNumeric(txtAccountNum->text()))
        return true;
    if (lookup::SearchCodeInto(txtAccountNum, txtAccountName, lookup::Companies))
        return true;
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical, QString());
    return false;
}

void frmUnpaidbyInvoice::print()
{
    // Only "by Invoice" names an invoice; "All" hands the layout none, whatever the disabled box shows.
    const QString invoice = optByInvoice->isChecked() ? lang::Trim(txtInvoice->text()) : QString();
    // The report is prepared before Unload because its parameters are read from the boxes, and
    // shown afterwards from the prepared copy alone. The parameters go by position: account,
    // invoice, hospital name, hospital address, account name.
    const reportoutput::PreparedReport prepared =
        reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\UnpaidBillsInvoice.rpt"),
                              {lang::Trim(txtAccountNum->text()), invoice, ModTOLV::HospitalName,
                               ModTOLV::HospitalAddress, txtAccountName->text()});
    Unload();
    reportoutput::Show(prepared, {.caption = QStringLiteral("Summary of Unpaid Bills")});
}
