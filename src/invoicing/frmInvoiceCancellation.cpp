/*
 * Lets a user find transmittal invoices by company code or invoice number, pick one in the list
 * and cancel it whole or for a single stay. The "Per ID Number" box steers the window: it decides
 * the list's columns, the statement that fills it and the path CancelInvoice takes.
 * ReadSelectedInvoice copies the current row into invoiceNumber_ and stayNumber_, and the
 * confirmation, the preparer check and the save work from those fields. It must therefore succeed
 * before the others run.
 */
#include "invoicing/frmInvoiceCancellation.h"

#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "invoicing/InvoiceCancel.h"
#include "invoicing/InvoiceSearch.h"
#include "invoicing/TransmittalRules.h"
#include "lookup/LookupSupport.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmInvoiceCancellation::BuildControls()
{
    SetCaption(QStringLiteral("Invoice Cancellation"));
    // This call has to come first: the lines below use the code boxes, the find button and the
    // list that are passed to it, and add their own controls to row 1 of the search grid it
    // returns.
    const invoicing::InvoiceWindowLayout built =
        invoicing::BuildInvoiceWindow(this, txtAccount, cmdFind, grdInvoices, fltOptions);
    QGridLayout* top = built.search;
    chkCancel = new QCheckBox(QStringLiteral("Per ID Number"), this);
    chkCancel->setObjectName(QStringLiteral("chkCancel"));
    lblSearch = new QLabel(QStringLiteral("Search by IDNum/LastName :"), this);
    txtSearch = new QLineEdit(this);
    ui::NoColumn(txtSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    top->addWidget(chkCancel, 1, 1);
    top->addWidget(lblSearch, 1, 2);
    top->addWidget(txtSearch, 1, 3);
    grdInvoices->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    lblSearch->hide();
    txtSearch->hide();

    // Esc does nothing here: only Cancel closes the window.
    ui::EscKeepsOpen(*this);
    SetEnterMovesNext(true);
    SetKeyPreview(lookup::UpperNoApostrophe);
    for (int i = 0; i < 2; ++i)
        ui::SetLeaveCheck(txtAccount[i], [this] { return search(true); });
    ui::Connect(cmdFind, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount[0], ModTOLV::BrowseRequested); });
    // Qt sends clicked for the user's own action, not for setChecked. A change of mode changes
    // both the columns and the statement, so a code already typed is searched again at once; with
    // an empty code box the list is left as it is.
    ui::Connect(chkCancel, &QCheckBox::clicked, this, [this] {
        lblSearch->setVisible(chkCancel->isChecked());
        txtSearch->setVisible(chkCancel->isChecked());
        if (!txtAccount[0]->text().isEmpty())
            search(false);
    });
    // textChanged comes with each edit, so the list is bound again for each character typed.
    ui::Connect(txtSearch, &QLineEdit::textChanged, this, [this] { LoadInvoices_Search(); });
    invoicing::ConnectInvoiceActions(this, grdInvoices, fltOptions, [this] { CancelInvoice(); });
    resize(ui::Twips(11000), ui::Twips(6500));
}

// Empties the list and shapes it for the mode in force. Per ID number it has eight columns, of
// which the first six get their width here, and column 3 narrows from 3000 to 1500. Column 0 gets
// width 0 in both modes.
void frmInvoiceCancellation::SetupInvoiceGrid()
{
    ui::FlexGrid& grid = *grdInvoices;
    const bool perPatient = chkCancel->isChecked();
    grid.Clear();
    grid.SetCols(perPatient ? 8 : 6);
    grid.SetRows(2);
    const int widths[] = {0, 1500, 1500, perPatient ? 1500 : 3000, 3000, 1000};
    for (int c = 0; c < 6; ++c)
        grid.SetColWidth(c, widths[c]);
}

// The statement follows the same box as SetupInvoiceGrid and ReadSelectedInvoice, which in the
// per-stay mode takes the stay number from column 3. Change the three together.
bool frmInvoiceCancellation::LoadInvoices()
{
    const QString text = txtAccount[0]->text();
    return invoicing::BindInvoices(*grdInvoices, chkCancel->isChecked() ? invoicing::LoadInvoiceStaysStatement(text)
                                                                        : invoicing::LoadInvoicesStatement(text));
}

bool frmInvoiceCancellation::LoadInvoices_Search()
{
    return invoicing::BindInvoices(*grdInvoices,
                                   invoicing::SearchInvoiceStaysStatement(txtAccount[0]->text(), txtSearch->text()));
}

// The leave checks pass true, so a search that finds nothing returns false to them. The click on
// the box passes false and gets true in either case: nothing found gives false || !false, which is
// true.
bool frmInvoiceCancellation::search(bool refusable)
{
    const bool found = invoicing::SearchInvoices({.code = txtAccount[0],
                                                  .name = txtAccount[1],
                                                  .list = grdInvoices,
                                                  .setupList = [this] { SetupInvoiceGrid(); },
                                                  .loadInvoices = [this] { return LoadInvoices(); }});
    return found || !refusable;
}

bool frmInvoiceCancellation::ReadSelectedInvoice()
{
    // Both fields are emptied first so that a failed read cannot leave the number of an earlier
    // choice behind. An empty stayNumber_ is also what remains when the whole invoice is meant.
    invoiceNumber_.clear();
    stayNumber_.clear();
    bool read = false;
    try {
        ui::FlexGrid& grid = *grdInvoices;
        // A disabled list counts as no choice, and so does an exception while the cells are read;
        // both end in the same message and a false result.
        if (grid.isEnabled()) {
            invoiceNumber_ = grid.TextMatrix(grid.Row(), 2);
            if (chkCancel->isChecked())
                stayNumber_ = grid.TextMatrix(grid.Row(), 3);
            read = true;
        }
    } catch (const std::exception&) {
        read = false;
    }
    if (!read)
        invoicing::TellNoInvoiceChosen();
    return read;
}

// Leaves an empty id when the invoice has no preparer row. GetPreparerName takes that id, so this
// method runs before it.
void frmInvoiceCancellation::GetPreparer(const QString& invoiceNumber)
{
    db::Recordset rs = session::OpenClient(invoicing::PreparerStatement(invoiceNumber));
    preparerId_ = rs.Eof() ? QString() : lang::ToText(rs["UserId"]);
}

void frmInvoiceCancellation::GetPreparerName(const QString& userId)
{
    db::Recordset rs = session::OpenClient(invoicing::PreparerNameStatement(userId));
    preparerName_ = rs.Eof() ? QString() : lang::ToText(rs["EmployeeName"]);
}

bool frmInvoiceCancellation::Cancel(const QString& stayNumber)
{
    // The work goes through the connection handed in, so that it belongs to the transaction. A
    // refusal comes back as a text, not as an exception; it is thrown here because a normal return
    // would count as success.
    return session::SaveInTransaction([&](db::Connection& connection) {
        ui::Hourglass busy;
        if (const std::optional<QString> refused = invoicing::CancelInvoice(connection, invoiceNumber_, stayNumber))
            throw db::Error(*refused);
    });
}

void frmInvoiceCancellation::CancelInvoice()
{
    if (!ReadSelectedInvoice())
        return;
    if (!chkCancel->isChecked()) {
        if (ui::MsgBox("Are you sure you want to cancel invoice #: " + invoiceNumber_ + "?",
                       ui::vbQuestion | ui::vbYesNo, QString()) != ui::vbYes)
            return;
        if (!Cancel(QString()))
            return;
        ui::MsgBox("Invoice # " + invoiceNumber_ + " was successfully cancelled", ui::vbInformation, QString());
    } else {
        if (ui::MsgBox("Are you sure you want to cancel invoice #: " + invoiceNumber_ +
                           "? and IDNumber: " + stayNumber_,
                       ui::vbQuestion | ui::vbYesNo, QString()) != ui::vbYes)
            return;
        {
            // The block ends this hourglass before Cancel starts its own.
            ui::Hourglass busy;
            if (ModTOLV::IsAllowTransmittalValidateCancel) {
                GetPreparer(invoiceNumber_);
                GetPreparerName(preparerId_);
                // With no preparer row the id is empty and differs from a non-empty employee code,
                // so the cancellation stops here and the message shows an empty name.
                if (preparerId_ != session::User().employeecode()) {
                    busy.Release();
                    ui::MsgBox("You are not allowed to cancel. The Invoice #: " + invoiceNumber_ + " was prepared by " +
                                   preparerName_,
                               ui::vbCritical, QStringLiteral("Important!"));
                    return;
                }
            }
        }
        if (!Cancel(stayNumber_))
            return;
        ui::MsgBox("Invoice # " + invoiceNumber_ + " and IDNumber: " + stayNumber_ + " was successfully cancelled",
                   ui::vbInformation, QString());
    }
    // Reached only after a successful cancellation, since the refusals above return early and
    // leave the list as it was.
    LoadInvoices();
}
