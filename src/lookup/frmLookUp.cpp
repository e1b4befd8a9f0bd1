/*
 * Lets the user find a patient's stays and passes the chosen one to the window named by FormType.
 * A search text goes through LoadConsultations, which runs the stored procedure, keeps the result
 * in rows_ and binds the grid to it, so the grid's rows below the heading match rows_. Selecting
 * can take two stages: after a name search the first Select reloads the list by hospital number,
 * and the next one acts on the stay. The opener of the next window is looked up before Unload,
 * because after it there would be no look-up to return to.
 */
#include "lookup/frmLookUp.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lookup {

QString LoadConsultationsSql(const QString& text)
{
    return QStringLiteral("Billing..sp_TOLV_Load_AllConsultationsInAndOut ") + db::Quote(text);
}

QString ReceivableCheckSql(const QString& stayNumber)
{
    return QStringLiteral("Select * from Billing..tbTolvMaster where IDNum = ") + db::Quote(stayNumber);
}

QString MasterFileCheckSql(const QString& hospNum)
{
    return QStringLiteral("Select hospNum from Patient_Data..tbMaster where HospNum = ") + db::Quote(hospNum);
}

} // namespace lookup

void frmLookUp::BuildControls()
{
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    Label2_0 = new QLabel(QStringLiteral("List Of Patients"), this);
    QFont titleFont = Label2_0->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    Label2_0->setFont(titleFont);
    Label2_1 = new QLabel(QStringLiteral("List Of Patients"), this);
    Label2_1->hide(); // the title's shadow: one label shows the text
    layout->addWidget(Label2_0);

    auto* search = new QHBoxLayout;
    Label3 = new QLabel(QStringLiteral("Hosp. Num / Last Name:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    ui::NoColumn(txtSearch);
    cmdFind = new QPushButton(this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    search->addWidget(Label3);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdFind);
    layout->addLayout(search);
    Label5 =
        new QLabel(QStringLiteral("Type the Last Name / Hospital Number of the Patient or <ESC>/Close to exit"), this);
    layout->addWidget(Label5);

    grdLookUp = new ui::FlexGrid(this);
    grdLookUp->setObjectName(QStringLiteral("grdLookUp"));
    grdLookUp->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(grdLookUp, 1);

    auto* bottom = new QHBoxLayout;
    Label4 = new QLabel(QStringLiteral("Total Records:"), this);
    lblTotal = new QLabel(QStringLiteral("0"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    bottom->addWidget(Label4);
    bottom->addWidget(lblTotal);
    bottom->addStretch();
    cmdNew = new QPushButton(QStringLiteral("Add/New"), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    // Add/New starts hidden and disabled, and the two states are governed apart: Form_Load shows
    // it for manual posting, EnableNew enables it when the search text starts with a digit.
    cmdNew->hide();
    cmdNew->setEnabled(false);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter presses an auto-default button in a Qt dialog; with that off, Enter is left to the
    // search box and the grid, which have their own handling for it.
    for (QPushButton* b : {cmdFind.data(), cmdNew.data(), cmdSelect.data(), cmdCancel.data()})
        b->setAutoDefault(false);
    bottom->addWidget(cmdNew);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);
    resize(ui::Twips(11500), ui::Twips(6500));

    // Every character typed passes the window's filter: an apostrophe is dropped, letters upper-cased.
    SetKeyPreview([](int key) { return lookup::UpperNoApostrophe(key); });
    SetEscCloses(true);
    txtSearch->installEventFilter(this);
    // textChanged also fires when code changes the text, so the button follows the texts set by
    // Form_Load and cmdSelect_Click as well as typing.
    ui::Connect(txtSearch.data(), &QLineEdit::textChanged, this, [this] { EnableNew(); });
    ui::Connect(cmdFind.data(), &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    ui::Connect(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(cmdNew.data(), &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    ui::Connect(grdLookUp.data(), &ui::FlexGrid::DblClick, this, [this] { cmdSelect_Click(); });
    ui::Connect(grdLookUp.data(), &ui::FlexGrid::EnterPressed, this, [this] { cmdSelect_Click(); });
}

void frmLookUp::Form_Load()
{
    // An empty result clears what an earlier use left in rows_ and the grid, so a load without
    // SearchCriteria starts with no rows and runs no query.
    rows_ = db::ResultSet();
    ui::BindGrid(*grdLookUp, rows_, true);
    txtSearch->setText(SearchCriteria);
    if (!SearchCriteria.isEmpty())
        LoadConsultations(SearchCriteria);
    // Width 0 hides the first column. The loop also stops at the grid's own column count, so a
    // result with fewer than eight columns is not indexed past its end.
    const int widths[] = {0, 1000, 1800, 1800, 1800, 1000, 1000, 1000};
    for (int c = 0; c < 8 && c < grdLookUp->Cols(); ++c)
        grdLookUp->SetColWidth(c, widths[c]);
    if (FormType.toUpper() == QLatin1String("MANUAL POSTING"))
        cmdNew->show();
}

void frmLookUp::Form_Unload(bool& cancel)
{
    // Emptied so that the next load does not repeat this search unless new criteria are set.
    // FormType is left as it is.
    SearchCriteria.clear();
}

// Only the first character after trimming counts: "12A" enables Add/New, while "SMITH" or a blank
// box disables it. cmdSelect_Click uses the same test to tell a number search from a name search.
void frmLookUp::EnableNew()
{
    const QString trimmed = txtSearch->text().trimmed();
    cmdNew->setEnabled(!trimmed.isEmpty() && trimmed.at(0).isDigit());
}

void frmLookUp::LoadConsultations(const QString& text)
{
    ui::Hourglass busy;
    db::Recordset rs = session::OpenClient(lookup::LoadConsultationsSql(text));
    rows_ = rs.Data();
    ui::BindGrid(*grdLookUp, rows_, true);
    // The widths set at load are kept when a later search rebinds the grid.
    const int widths[] = {0, 1000, 1800, 1800, 1800, 1000, 1000, 1000};
    for (int c = 0; c < 8 && c < grdLookUp->Cols(); ++c)
        grdLookUp->SetColWidth(c, widths[c]);
    if (!rows_.rows.isEmpty())
        ui::ShowRow(*grdLookUp, 1);
    lblTotal->setText(QString::number(rows_.rows.size()));
    // An empty result disables Select, but double-click and Enter in the grid are still connected
    // to cmdSelect_Click, which is why that method checks the row itself.
    cmdSelect->setEnabled(!rows_.rows.isEmpty());
    rs.Close();
}

void frmLookUp::cmdFind_Click()
{
    LoadConsultations(txtSearch->text().trimmed());
}

// Looks for the stay in tbTolvMaster and tells the user when it has no row there. Because a
// message box may appear, the caller should have put the normal pointer back first.
bool frmLookUp::HasReceivable(const QString& stayNumber)
{
    db::Recordset rs = session::OpenClient(lookup::ReceivableCheckSql(stayNumber));
    const bool found = !rs.Eof();
    rs.Close();
    if (!found)
        ui::MsgBox(QStringLiteral("Sorry you can't post charges to non-AR patients!"), ui::vbInformation,
                   QStringLiteral("Notification"));
    return found;
}

void frmLookUp::cmdSelect_Click()
{
    // The heading row is no stay: nothing to select while the grid holds no data row.
    const int row = grdLookUp->Row();
    // Valid rows run from 1 to the number of data rows: with 3 stays, rows 1 to 3 pass and row 0
    // or 4 is ignored.
    if (rows_.rows.isEmpty() || row < 1 || row > rows_.rows.size())
        return;
    auto cell = [&](int col) { return col < grdLookUp->Cols() ? grdLookUp->TextMatrix(row, col) : QString(); };
    const QString hospNum = cell(1);
    const QString trimmed = txtSearch->text().trimmed();
    // First stage: with "SMITH" in the box and a chosen row whose column 1 holds "12345", the box
    // becomes "12345" and the list is reloaded for that patient. The next Select finds a leading
    // digit and goes on to the stay.
    if (trimmed.isEmpty() || !trimmed.at(0).isDigit()) {
        txtSearch->setText(hospNum);
        LoadConsultations(hospNum.trimmed());
        return;
    }

    const QString stay = cell(9);
    const QString account = cell(8);
    const QString kind = FormType.toUpper();
    ui::Hourglass busy;
    // Closes this window, then opens the next one with the normal pointer back; a window not
    // registered yet leaves the look-up open.
    auto closeThen = [this, &busy](const char* window, const openers::Request& request) {
        const openers::Command open = openers::FindCommand(QString::fromLatin1(window));
        if (!open)
            return;
        Unload();
        busy.Release();
        open(request);
    };
    // FormType is compared in upper case, so its letter case does not matter. A value that matches
    // no branch does nothing and leaves the window open.
    if (kind == QLatin1String("MANUAL POSTING")) {
        closeThen("frmManualPosting", {.hospNum = hospNum, .admissionNumber = stay});
    } else if (kind == QLatin1String("TRANSACTION ENTRY") || kind == QLatin1String("TRANSACTION CORRECTION ENTRY")) {
        // Released early because HasReceivable may show a message; closeThen calls Release once
        // more on its way.
        busy.Release();
        if (!HasReceivable(stay))
            return;
        closeThen("frmTransactionEntry", {.hospNum = hospNum, .admissionNumber = stay, .formType = FormType});
    } else if (kind == QLatin1String("LIST OF AR ENTRIES")) {
        // Prepared before Unload, so an exception while preparing the report leaves the look-up
        // open with its list.
        const reportoutput::PreparedReport entries =
            reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\ListOfAREntries.rpt"),
                                  {stay.trimmed(), ModTOLV::HospitalAddress});
        Unload();
        busy.Release();
        reportoutput::Show(entries, {.caption = QStringLiteral("List of AR Entries")});
    } else if (kind == QLatin1String("ZONING ENTRY")) {
        closeThen("frmZoningEntry", {.hospNum = hospNum, .admissionNumber = stay});
    } else if (kind == QLatin1String("UPDATE ACCOUNT NUMBER")) {
        closeThen("frmUpDateAccountNum", {.hospNum = hospNum, .admissionNumber = stay});
    } else if (kind == QLatin1String("PATIENT'S LEDGER")) {
        closeThen("frmPatientsLedger", {.hospNum = hospNum,
                                        .admissionNumber = stay,
                                        .accountNum = account,
                                        .layout = ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2)});
    }
}

// Starts a manual posting for a typed hospital number without choosing a stay. The number must be
// in the master file; the text NEW then goes out in place of an admission number.
void frmLookUp::cmdNew_Click()
{
    ui::Hourglass busy;
    const QString hospNum = txtSearch->text().trimmed();
    db::Recordset rs = session::Connection().OpenRecordset(lookup::MasterFileCheckSql(hospNum));
    const bool found = !rs.Eof();
    rs.Close();
    if (!found) {
        busy.Release();
        ui::MsgBox(QStringLiteral("Hospital Number doesn't exist in the masterfile.\nPlease type another Hosp. Number"),
                   ui::vbInformation, QStringLiteral("Warning"));
        return;
    }
    const openers::Command open = openers::FindCommand(QStringLiteral("frmManualPosting"));
    if (!open)
        return;
    Unload();
    busy.Release();
    open({.hospNum = hospNum, .admissionNumber = QStringLiteral("NEW")});
}

bool frmLookUp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::FocusIn)
        txtSearch->selectAll();
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QString trimmed = txtSearch->text().trimmed();
            if (!trimmed.isEmpty()) {
                ui::Guard([this, trimmed] {
                    EnableNew();
                    LoadConsultations(trimmed);
                });
            }
            // Enter is consumed even when the box is blank, so it reaches neither the box nor the
            // base class.
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            // Moves to the first visible row but never to the heading: TopRow 0 gives row 1,
            // TopRow 12 gives row 12. With no rows just the focus moves.
            if (!rows_.rows.isEmpty())
                grdLookUp->SetRow(std::max(grdLookUp->TopRow(), 1));
            grdLookUp->setFocus();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
