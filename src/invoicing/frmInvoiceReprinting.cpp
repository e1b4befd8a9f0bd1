/*
 * Finds invoices, records who received them and when, and prints a chosen invoice again.
 * SearchInvoices works through SetupInvoiceGrid and LoadInvoices; a click on one of the receipt
 * columns then lays txtEntry over the cell, and Enter there saves the row's four receipt values.
 * For a reprint, ReadSelectedInvoice puts the row into InvoiceNum, AccountNum and patientType_,
 * ReprintInvoice finds the account's header, and reprint gathers the values and shows the reports.
 * When ReportType is "UNPAID BILLS" the window instead keeps the account's name and closes without
 * printing.
 */
#include "invoicing/frmInvoiceReprinting.h"

#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "invoicing/InvoiceSearch.h"
#include "invoicing/TransmittalPress.h"
#include "invoicing/TransmittalRules.h"
#include "lookup/LookupSupport.h"
#include "platform/components/CurrentUser.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// Positions in the list as LoadInvoicesStatement fills it; they must follow the order of that
// statement's columns.
constexpr int colInvoice = 2;
constexpr int colReceiver = 4;
constexpr int colAccount = 5;
constexpr int colType = 6;
constexpr int colReceived = 7;
constexpr int colCountered = 8;
constexpr int colRemarks = 9;

// The columns are named one by one because they are not a single range: account and type, 5 and 6,
// stand between receiver and received and are not open to typing.
bool isEntryColumn(int col)
{
    return col == colReceiver || col == colReceived || col == colCountered || col == colRemarks;
}

} // namespace

void frmInvoiceReprinting::BuildControls()
{
    SetCaption(QStringLiteral("Invoicing - Reprinting"));
    const invoicing::InvoiceWindowLayout built =
        invoicing::BuildInvoiceWindow(this, txtAccount, cmdFind, grdInvoices, fltOptions);
    // The edit box floats over the list's cells.
    txtEntry = new QLineEdit(this);
    // The box belongs to the window, not to the list or a layout, so ShowEntryBox has to convert
    // the cell's position and place it by hand.
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();

    chkHMOFormat = new QCheckBox(QStringLiteral("Out-Patient Format"), this);
    chkHMOFormat->setObjectName(QStringLiteral("chkHMOFormat"));
    chkPDF = new QCheckBox(QStringLiteral("Print PDF"), this);
    chkPDF->setObjectName(QStringLiteral("chkPDF"));
    Frame2 = new QGroupBox(QStringLiteral("Report Options"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* options = new QHBoxLayout(Frame2);
    const QString optionCaptions[] = {QStringLiteral("Original"), QStringLiteral("Updated")};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(optionCaptions[i], Frame2);
        option->setObjectName(QStringLiteral("optPrintStat_%1").arg(i));
        optPrintStat.Add(i, option);
        options->addWidget(option);
    }
    optPrintStat[1]->setChecked(true);
    built.buttons->insertWidget(0, chkHMOFormat);
    built.buttons->insertWidget(1, chkPDF);
    built.buttons->insertWidget(2, Frame2);
    // Which options are seen depends on the client, and Form_Load decides it.
    chkHMOFormat->hide();
    Frame2->hide();

    SetEscCloses(true);
    SetEnterMovesNext(true);
    SetKeyPreview([this](int key) { return keyPreview(key); });
    for (int i = 0; i < 2; ++i)
        ui::SetLeaveCheck(txtAccount[i], [this] { return search(); });
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] {
        if (txtAccount[0]->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Enter Invoice Number / Company Name to search!"), ui::vbInformation, QString());
            return;
        }
        ui::BrowseInto(txtAccount[0], ModTOLV::BrowseRequested);
    });
    // Both signals are needed: EnterCell comes when the current cell changes, while a click on the
    // cell that is already current gives only Click and must still bring the box back.
    ui::Connect(grdInvoices, &ui::FlexGrid::Click, this, [this] { cellChosen(); });
    ui::Connect(grdInvoices, &ui::FlexGrid::EnterCell, this, [this] { cellChosen(); });
    // The box stands at a fixed place in the window and does not move with the cells, so after a
    // scroll it would cover a different one.
    ui::Connect(grdInvoices->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { txtEntry->hide(); });
    ui::Connect(grdInvoices->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { txtEntry->hide(); });
    invoicing::ConnectInvoiceActions(this, grdInvoices, fltOptions, [this] { ReprintInvoice(); });
    resize(ui::Twips(12000), ui::Twips(6500));
}

// Needs the controls that BuildControls makes. For clients other than TRUO the two check boxes
// stay hidden and therefore unticked, so reprint can read them for each client and gets false.
void frmInvoiceReprinting::Form_Load()
{
    const QString& client = ModTOLV::ClientCode;
    chkHMOFormat->setVisible(client == QLatin1String("TRUO"));
    Frame2->setVisible(client == QLatin1String("JELTO"));
    chkPDF->setVisible(client == QLatin1String("TRUO"));
}

int frmInvoiceReprinting::keyPreview(int key)
{
    // Enter in the edit box saves what was typed over the cell; elsewhere it moves on.
    if (key == ui::vbKeyReturn && focusWidget() == txtEntry) {
        // entryEntered throws again when a save fails, so it runs inside a Guard here.
        ui::Guard([this] { entryEntered(); });
        return 0;
    }
    return lookup::UpperNoApostrophe(key);
}

void frmInvoiceReprinting::SetupInvoiceGrid()
{
    ui::FlexGrid& grid = *grdInvoices;
    grid.Clear();
    // Six columns are fewer than a loaded list has. ReadSelectedInvoice relies on this: it asks
    // for Cols() > 6, so a list that is only set up, with 6 > 6 false, counts as nothing chosen.
    grid.SetCols(6);
    grid.SetRows(2);
    grid.SetColWidth(0, 0);
    grid.SetColWidth(1, 1500);
    grid.SetColWidth(2, 1500);
    for (int c = 3; c <= 5; ++c)
        grid.SetColWidth(c, 3000);
    // The cell under the box has just been cleared, so the box may not stay open over it.
    txtEntry->hide();
}

bool frmInvoiceReprinting::LoadInvoices()
{
    const bool found = invoicing::BindInvoices(*grdInvoices, invoicing::LoadInvoicesStatement(txtAccount[0]->text()));
    // Column 9 exists only from ten columns on, so the width is set only after that is checked.
    if (found && grdInvoices->Cols() > colRemarks)
        grdInvoices->SetColWidth(colRemarks, 5000);
    return found;
}

bool frmInvoiceReprinting::search()
{
    return invoicing::SearchInvoices({.code = txtAccount[0],
                                      .name = txtAccount[1],
                                      .list = grdInvoices,
                                      .setupList = [this] { SetupInvoiceGrid(); },
                                      .loadInvoices = [this] { return LoadInvoices(); }});
}

void frmInvoiceReprinting::cellChosen()
{
    ui::FlexGrid& grid = *grdInvoices;
    // Row 0 is excluded, so the box opens only from row 1 down.
    if (grid.Row() >= 1 && isEntryColumn(grid.Col()) && grid.isEnabled()) {
        ShowEntryBox(grid.Row(), grid.Col());
        txtEntry->setFocus();
    } else {
        txtEntry->hide();
    }
}

// Puts the box over one cell, filled with the cell's text. The cell is made current as well,
// because entryEntered takes its target from grid.Row() and grid.Col(), not from the box.
void frmInvoiceReprinting::ShowEntryBox(int row, int col)
{
    ui::FlexGrid& grid = *grdInvoices;
    {
        ui::FlexGrid::WindowMove move(grid);
        grid.SetRow(row);
        grid.SetCol(col);
    }
    txtEntry->setText(grid.TextMatrix(row, col));
    const QRect cell = grid.CellRect(row, col);
    // CellRect is measured inside the list, while the box is a child of the window, so the corner
    // is converted to the window's coordinates before setGeometry.
    const QPoint at = grid.mapTo(this, cell.topLeft());
    const int less = ui::Twips(10);
    txtEntry->setGeometry(at.x(), at.y(), cell.width() - less, cell.height() - less);
    txtEntry->show();
    txtEntry->raise();
    // With all the text selected, the first key typed replaces the old value.
    txtEntry->selectAll();
}

void frmInvoiceReprinting::entryEntered()
{
    ui::FlexGrid& grid = *grdInvoices;
    const int row = grid.Row();
    const int col = grid.Col();
    // Without an open box over a receipt column there is nothing to save.
    if (!isEntryColumn(col) || txtEntry->isHidden())
        return;
    const QString typed = txtEntry->text();
    grid.SetTextMatrix(row, col, typed);
    if ((col == colReceived || col == colCountered) && !lang::IsDate(typed)) {
        ui::MsgBox(QStringLiteral("Invalid Date!"), ui::vbCritical, QString());
        txtEntry->clear();
        txtEntry->setFocus();
        return;
    }
    // The save writes all four receipt values at once, so the edited one comes from the box,
    // trimmed, and the other three from the row. With col at 9, value(9) is the typed remark and
    // value(4), value(7) and value(8) are read from the list.
    auto value = [&](int c) { return c == col ? lang::Trim(typed) : grid.TextMatrix(row, c); };
    try {
        SaveReceivedInvoice(lang::Trim(grid.TextMatrix(row, colInvoice)), value(colReceiver), value(colReceived),
                            value(colCountered), value(colRemarks));
    } catch (...) {
        // the server refused what was typed: the box is emptied for another try, as after "Invalid Date!"
        txtEntry->clear();
        txtEntry->setFocus();
        throw;
    }
    // Only a successful save gets here; the box closes and the keyboard goes back to the list.
    txtEntry->hide();
    grid.setFocus();
}

void frmInvoiceReprinting::SaveReceivedInvoice(const QString& invoiceNumber, const QString& receiver,
                                               const QString& received, const QString& countered,
                                               const QString& remarks)
{
    session::Connection().Execute(
        invoicing::SaveReceivedInvoiceStatement(invoiceNumber, receiver, received, countered, remarks));
}

bool frmInvoiceReprinting::ReadSelectedInvoice()
{
    // Cleared first so that a failed read does not leave the previous invoice ready for printing.
    // Callers must go by the result: an exception at a later cell can leave InvoiceNum already
    // filled.
    InvoiceNum.clear();
    AccountNum.clear();
    patientType_.clear();
    bool read = false;
    try {
        ui::FlexGrid& grid = *grdInvoices;
        if (grid.isEnabled() && grid.Cols() > colType) {
            InvoiceNum = grid.TextMatrix(grid.Row(), colInvoice);
            AccountNum = grid.TextMatrix(grid.Row(), colAccount);
            patientType_ = grid.TextMatrix(grid.Row(), colType);
            read = true;
        }
    } catch (const std::exception&) {
        read = false;
    }
    if (!read)
        invoicing::TellNoInvoiceChosen();
    return read;
}

void frmInvoiceReprinting::ReprintInvoice()
{
    if (!ReadSelectedInvoice())
        return;
    ui::Hourglass busy;
    // One row found for the account's code is enough to make it a business class.
    // ReadSelectedInvoice has already made sure that the list is wide enough for this column.
    const bool businessClass =
        session::OpenClient(
            invoicing::BusinessClassStatement(lang::Trim(grdInvoices->TextMatrix(grdInvoices->Row(), colAccount))))
            .RecordCount() > 0;
    invoicing::AccountHeader header = invoicing::ReadAccountHeader(AccountNum);
    // A business class prints without an account header, so name, address, officer and position
    // are emptied. This comes before the branch below, where AccountName is then empty too.
    if (businessClass)
        header = {};
    // Here the window serves to choose an invoice: InvoiceNum, AccountNum and AccountName hold the
    // result, and nothing is printed.
    if (ReportType == QLatin1String("UNPAID BILLS")) {
        AccountName = header.name;
        busy.Release();
        Unload();
        return;
    }
    busy.Release();
    reprint(businessClass, header);
}

void frmInvoiceReprinting::reprint(bool businessClass, const invoicing::AccountHeader& header)
{
    ui::Hourglass busy;
    // Must come before values is built, which copies the collection head and title from ModTOLV.
    ModTOLV::LoadCollectionHead();
    invoicing::ReprintValues values{.accountCode = AccountNum,
                                    .header = header,
                                    .invoiceNumber = InvoiceNum,
                                    .patientType = patientType_,
                                    .userName = session::User().employeename(),
                                    .hospitalAddress = ModTOLV::HospitalAddress,
                                    .collectionHead = ModTOLV::CollectionHead,
                                    .collectionHeadTitle = ModTOLV::CollectionHeadTitle};
    {
        // An invoice without a master row is still reprinted; its sender, and in the clinic set-up
        // its department, stay empty.
        db::Recordset master = session::OpenClient(invoicing::InvoiceMasterStatement(InvoiceNum));
        if (!master.Eof())
            values.sender = lang::ToText(master["Sender"]);
        if (ModTOLV::IsAllowClinicSystemSetup) {
            // An invoice without a due date falls due today.
            values.dueDate = lang::CStr(lang::Date());
            if (!master.Eof()) {
                values.department = lang::ToText(master["TransDeptID"]);
                // Only a date that is present replaces today's, so both a missing master row and
                // an empty DueDate leave the default standing.
                if (!master["DueDate"].isNull())
                    values.dueDate = lang::CStr(master["DueDate"]);
            }
            db::Recordset period = session::OpenClient(invoicing::PeriodStatement(InvoiceNum));
            // Without a period row both dates stay empty.
            if (!period.Eof()) {
                values.periodStart = lang::CStr(period["TransStartDate"]);
                values.periodEnd = lang::CStr(period["TransEndDate"]);
            }
        }
    }
    // One row is enough; only the presence of a snapshot matters to the choice of reports.
    const bool snapshot = session::OpenClient(invoicing::SnapshotStatement(InvoiceNum)).RecordCount() > 0;
    // The department is filled only in the clinic set-up, so this call has to follow the reads
    // above.
    const QList<invoicing::ReprintReport> reports =
        invoicing::ChooseReprintReports({.clientCode = ModTOLV::ClientCode,
                                         .searchText = txtAccount[0]->text(),
                                         .patientType = patientType_,
                                         .department = values.department,
                                         .businessClass = businessClass,
                                         .clinic = ModTOLV::IsAllowClinicSystemSetup,
                                         .hmoFormat = chkHMOFormat->isChecked(),
                                         .printPdf = chkPDF->isChecked(),
                                         .snapshot = snapshot});
    // The hourglass is given up before the loop, so that none is held while a report is shown;
    // each preparation takes its own for its block.
    busy.Release();
    for (const invoicing::ReprintReport& report : reports) {
        reportoutput::PreparedReport prepared;
        {
            ui::Hourglass preparing;
            // The backslash is added here because these names come without one, as
            // "OriginalBillingStatement.rpt", unlike those of ReportChoice. Each report takes its
            // own list of parameters from the same values.
            prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\") + report.file,
                                             invoicing::ReprintParameters(report.list, values));
        }
        reportoutput::Show(prepared, {.caption = report.caption});
    }
}
