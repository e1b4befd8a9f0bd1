/*
 * Shows the rows of a query in a grid that narrows as the user types, and hands the chosen row to
 * the derived class. Typed text becomes Criteria, is put into Query and reloads the grid; in the
 * other direction, the current row's column 1 is copied into the search box. The typing_ flag and
 * blocked signals keep these two paths from setting each other off. Choosing a row calls
 * TakeResults, sets Valid and unloads, so the caller reads Valid after the window closes.
 */
#include "lookup/FlexPickList.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Every word's first letter upper-cased, the rest lower-cased.
QString WordsProperCase(const QString& text)
{
    QString result = text.toLower();
    bool start = true;
    for (QChar& ch : result) {
        if (start && ch.isLetter())
            ch = ch.toUpper();
        // Only white space opens a new word: "GENERAL HOSPITAL" becomes "General Hospital", but
        // "A-B" becomes "A-b" because the hyphen clears the flag.
        start = ch.isSpace();
    }
    return result;
}

} // namespace

void FlexPickList::BuildControls()
{
    // The style decides which labels exist. lblTitle, lblTotal and lblHelpTip are not created
    // unless it asks for them, so later code must test them before use.
    const Style style = WindowStyle();
    auto* layout = new QVBoxLayout(this);
    lblHospital = new QLabel(this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    lblSTitle = new QLabel(this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    ui::EmphasizeTitle(*lblSTitle);
    layout->addWidget(lblHospital);
    layout->addWidget(lblSTitle);
    if (style.hasTitle) {
        // The title's shadow label is not drawn twice here: lblTitle carries the text and stays hidden.
        lblTitle = new QLabel(style.titleText, this);
        lblTitle->setObjectName(QStringLiteral("lblTitle"));
        lblTitle->hide();
    }

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    txtSearchStr->setVisible(style.searchBoxShown);
    layout->addWidget(txtSearchStr);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    auto* frameLayout = new QVBoxLayout(fraDispWinFrame);
    grdDispWindow = new ui::FlexGrid(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    frameLayout->addWidget(grdDispWindow);
    layout->addWidget(fraDispWinFrame, 1);

    auto* bottom = new QHBoxLayout;
    if (style.hasTotal) {
        lblTotalCaption = new QLabel(QStringLiteral("Total Records:"), this);
        lblTotal = new QLabel(QStringLiteral("0"), this);
        lblTotal->setObjectName(QStringLiteral("lblTotal"));
        bottom->addWidget(lblTotalCaption);
        bottom->addWidget(lblTotal);
    }
    if (style.hasHelpTip) {
        lblHelpTip = new QLabel(QStringLiteral("Help Tip"), this);
        bottom->addWidget(lblHelpTip);
    }
    bottom->addStretch();
    lookup::AddSelectCancel(*bottom, this, style.selectCaption, style.cancelCaption, cmdSelect, cmdCancel);
    layout->addLayout(bottom);

    int width = 0;
    for (int w : style.widths)
        width += w;
    // Room for all the columns plus a margin of 60, but never narrower than 480, however few or
    // small the columns are.
    resize(std::max(ui::Twips(width) + 60, 480), 420);

    SetEscCloses(style.escCancels);
    if (!style.escCancels)
        ui::EscKeepsOpen(*this);
    ui::SetKeyFilter(txtSearchStr, ui::UpperCaseLetter);
    txtSearchStr->installEventFilter(this);
    grdDispWindow->installEventFilter(this);
    ui::Connect(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // textChanged also fires when the program sets the text, so SearchTextChanged has to tell
    // typing apart by typing_.
    ui::Connect(txtSearchStr.data(), &QLineEdit::textChanged, this, [this] { SearchTextChanged(); });
    ui::Connect(grdDispWindow.data(), &ui::FlexGrid::RowColChange, this, [this] { CurrentCellChanged(); });
    // Enter and a double click in the grid follow the Select button: on an empty result it is
    // disabled and they do nothing.
    ui::Connect(grdDispWindow.data(), &ui::FlexGrid::EnterPressed, this, [this] {
        if (cmdSelect->isEnabled())
            Choose();
    });
    ui::Connect(grdDispWindow.data(), &ui::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled())
            Choose();
    });
}

void FlexPickList::Form_Load()
{
    const Style style = WindowStyle();
    // Only Choose sets this to true, so closing the window in another way leaves it false.
    Valid = false;
    typing_ = false;
    rows_ = db::ResultSet();
    lblHospital->setText(style.properCaseHospital ? WordsProperCase(ModTOLV::HospitalName) : ModTOLV::HospitalName);
    SetCaption(SearchCaption);
    lblSTitle->setText(SearchCaption);
    if (lblTitle && style.titleTakesCaption)
        lblTitle->setText(SearchCaption);
    LoadPickList(Criteria);
    grdDispWindow->SetCol(1);
    ApplyWidths();
    grdDispWindow->horizontalScrollBar()->setValue(0);
}

void FlexPickList::Form_Activate()
{
    if (WindowStyle().searchBoxShown)
        txtSearchStr->setFocus();
    else
        grdDispWindow->setFocus();
}

void FlexPickList::ApplyWidths()
{
    const QList<int> widths = WindowStyle().widths;
    // The shorter of the two lists ends the loop, so a query with fewer columns than the style has
    // widths is no error.
    for (int c = 0; c < widths.size() && c < grdDispWindow->Cols(); ++c)
        if (widths[c] >= 0) // -1: the width binding gave
            grdDispWindow->SetColWidth(c, widths[c]);
}

QString FlexPickList::Cell(int row, int col) const
{
    // A cell outside the grid reads as empty text, so callers need not check the row or column
    // first.
    if (!grdDispWindow || row < 0 || row >= grdDispWindow->Rows() || col < 0 || col >= grdDispWindow->Cols())
        return QString();
    return grdDispWindow->TextMatrix(row, col);
}

void FlexPickList::SetSearchText(const QString& text)
{
    // Both steps mark the text as not typed: blocked signals stop the search now, and the cleared
    // flag keeps an earlier key press from counting for a later change.
    typing_ = false;
    const bool blocked = txtSearchStr->blockSignals(true);
    txtSearchStr->setText(text);
    txtSearchStr->blockSignals(blocked);
}

void FlexPickList::LoadPickList(const QString& searchText)
{
    // The query runs before the signals are blocked, so if it raises an error the grid keeps its
    // old rows and still sends its signals.
    const db::ResultSet result = session::OpenClient(lookup::ReplaceCriteria(Query, searchText)).Data();
    // Filling the grid moves its current cell. Without the block, CurrentCellChanged would replace
    // the text the user is typing with the first row's column 1.
    const bool blocked = grdDispWindow->blockSignals(true);
    if (result.rows.isEmpty()) {
        // Back to the heading row and one blank row.
        rows_.rows.clear();
        grdDispWindow->SetRows(2);
        for (int c = 0; c < grdDispWindow->Cols(); ++c)
            grdDispWindow->SetTextMatrix(1, c, QString());
        cmdSelect->setEnabled(false);
        if (lblTotal)
            lblTotal->setText(QStringLiteral("0"));
    } else {
        rows_ = result;
        ui::BindGrid(*grdDispWindow, rows_, true);
        ApplyWidths();
        cmdSelect->setEnabled(true);
        if (lblTotal)
            lblTotal->setText(QString::number(rows_.rows.size()));
    }
    grdDispWindow->SetRow(1);
    // Keeps the column from 1 to the last one. With four columns, 0 becomes 1 and 5 becomes 3;
    // with a single column the outer limit wins and gives 0.
    grdDispWindow->SetCol(std::min(std::max(grdDispWindow->Col(), 1), grdDispWindow->Cols() - 1));
    // Stretches the highlight from the current column to the last one.
    grdDispWindow->SetColSel(grdDispWindow->Cols() - 1);
    grdDispWindow->horizontalScrollBar()->setValue(0); // the highlight must not scroll the names away
    grdDispWindow->blockSignals(blocked);
}

void FlexPickList::SearchTextChanged()
{
    // SearchBoxKey sets the flag on the key press, which comes before the text change it causes.
    // The flag is cleared after the load, so each search needs a new key press.
    if (!typing_)
        return;
    Criteria = txtSearchStr->text();
    LoadPickList(Criteria);
    typing_ = false;
}

void FlexPickList::CurrentCellChanged()
{
    // Shows the row's column 1 without searching; a search here would narrow the list to the row
    // the user is just passing.
    if (HasRows())
        SetSearchText(Cell(grdDispWindow->Row(), 1));
}

void FlexPickList::ListFocused()
{
    if (cmdSelect->isEnabled() && HasRows())
        SetSearchText(Cell(grdDispWindow->Row(), 1));
}

bool FlexPickList::SearchBoxKey(QKeyEvent* event)
{
    // Down moves to the list and Enter takes its current row. Both are swallowed, Enter also when
    // there is nothing to choose.
    if (event->key() == Qt::Key_Down) {
        grdDispWindow->setFocus();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (HasRows())
            ui::Guard([this] { Choose(); });
        return true;
    }
    // Keys that carry text, such as letters, announce a search; arrow keys carry none. False lets
    // the box handle the key itself.
    if (!event->text().isEmpty())
        typing_ = true;
    return false;
}

bool FlexPickList::ListKey(QKeyEvent* event)
{
    // No key is taken here, so the grid gets them all, and Enter comes back through EnterPressed.
    return false;
}

void FlexPickList::Choose()
{
    const int row = grdDispWindow->Row();
    // Row 0 is the heading, and an empty result still shows one blank row, so both the row number
    // and HasRows() are checked.
    if (row < 1 || !HasRows())
        return;
    // The results are taken while the grid is still filled, and Valid follows them: should
    // TakeResults raise an error, Valid stays false and the window stays open.
    TakeResults(row);
    Valid = true;
    Unload();
}

void FlexPickList::cmdSelect_Click()
{
    Choose();
}

bool FlexPickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearchStr && event->type() == QEvent::KeyPress)
        return SearchBoxKey(static_cast<QKeyEvent*>(event));
    // The focus events are not swallowed. They go on to the form's own filter below, so normal
    // focus handling still takes place.
    if (watched == txtSearchStr && event->type() == QEvent::FocusIn)
        txtSearchStr->selectAll();
    if (watched == grdDispWindow && event->type() == QEvent::KeyPress)
        return ListKey(static_cast<QKeyEvent*>(event));
    if (watched == grdDispWindow && event->type() == QEvent::FocusIn)
        ui::Guard([this] { ListFocused(); });
    return ui::Form::eventFilter(watched, event);
}
