/*
 * Gives a QTableWidget the cell numbering of a flex grid, with row 0 and column 0 as headers, and
 * lays one line edit over the current cell. A click or key reaches gridClick, and ShowEntry asks
 * the host through EnterCell before opening the editor. Leaving the editor runs validateEditor,
 * which writes the cell unless the entry is refused. After Enter, advancePending_ carries the move
 * over to the grid's next focus, where moveToNextCell picks the cell. suppressValidation_ and
 * inGridClick_ keep the control's own focus changes from counting as leaving or clicking.
 */
#include "lookup/ctlGrid.h"

#include "lookup/LookupText.h"
#include "platform/lang/Amounts.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <functional>

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kBrowseButtonWidth = 20; // pixels

int toPixels(int twips)
{
    // The division drops the remainder: 100 twips give 6 pixels, which read back as 90 twips, and
    // anything below 15 twips becomes 0 pixels.
    return twips / kTwipsPerPixel;
}
int toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

// The grid itself: tells the control about keys (after the grid's own handling of the navigation
// keys) and about getting the focus.
class GridTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    std::function<void()> onKey; // a key that the control treats as a click
    std::function<void()> onFocusIn;

protected:
    // Keys fall into three groups: those ignored here go on to the host, the navigation keys move
    // the current cell first, and the rest are swallowed. The last two groups then call onKey,
    // which carries no character, so a letter typed on the grid opens the editor but is not
    // entered in it.
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            e->ignore(); // left to the host window (Esc closes it, Tab moves on)
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            QTableWidget::keyPressEvent(e); // move first, so the editor opens over the new cell
            break;
        default:
            e->accept();
            break;
        }
        if (onKey)
            onKey();
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QTableWidget::focusInEvent(e);
        if (onFocusIn)
            onFocusIn();
    }
};

} // namespace

namespace ctlGridRules {

// Returns the character code to enter, or 0 to drop the key. A code that differs from keyAscii
// tells editorKeyPress to insert the replacement itself. In a signed number column "7" (55) comes
// back as 55, a second point after "12.5" gives 0, and in an upper-case column "a" (97) gives 65.
int FilterKey(int kind, int keyAscii, const QString& editorText)
{
    // Control characters such as Backspace must pass, or the editor could not be corrected. The
    // space (32) passes too, in number and date columns as well.
    if (keyAscii <= 32)
        return keyAscii;
    const QChar ch(keyAscii);
    auto numberKey = [&](const QString& allowed) {
        if (!allowed.contains(ch))
            return 0;
        if (ch == QLatin1Char('.') && editorText.contains(QLatin1Char('.')))
            return 0;
        return keyAscii;
    };
    switch (kind) {
    case FilterUpperCase:
        return ch.toUpper().unicode();
    case FilterSignedNumber:
        return numberKey(QStringLiteral("1234567890.+-"));
    case FilterUnsignedNumber:
        return numberKey(QStringLiteral("1234567890.+"));
    case FilterDate:
        return QStringLiteral("1234567890/").contains(ch) ? keyAscii : 0;
    default:
        return keyAscii;
    }
}

// Formats an entry only when the whole text reads as the column's kind. Anything else is returned
// as typed, so refusing a malformed number or date is up to the host's ValidateEntry handler.
QString CommitText(int kind, const QString& entry)
{
    if ((kind == FilterSignedNumber || kind == FilterUnsignedNumber) && lookup::IsNumericText(entry))
        return lookup::FormatNumberText(entry);
    if (kind == FilterDate && lookup::IsDateText(entry))
        return lookup::FormatDateText(entry);
    return entry;
}

} // namespace ctlGridRules

ctlGrid::ctlGrid(QWidget* parent) : QWidget(parent)
{
    auto* grid = new GridTable(this);
    grdGrid = grid;
    grdGrid->setObjectName(QStringLiteral("grdGrid"));
    grdGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // With Tab navigation on, the table would use Tab to step through its cells and the focus
    // could not move on to the host's next field.
    grdGrid->setTabKeyNavigation(false);
    grdGrid->setFocusPolicy(Qt::StrongFocus);
    grdGrid->horizontalHeader()->setSectionsClickable(false);
    grdGrid->verticalHeader()->setSectionsClickable(false);
    grdGrid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A cell shows its text on one line, as far as the column's width allows: an amount never breaks at its point.
    grdGrid->setWordWrap(false);
    grdGrid->setTextElideMode(Qt::ElideNone);
    // Mouse presses are delivered to the viewport and not to the table itself, so the filter has
    // to sit there for eventFilter to stop a click.
    grdGrid->viewport()->installEventFilter(this);
    grid->onKey = [this] { gridClick(); };
    grid->onFocusIn = [this] { gridFocusIn(); };
    connect(grdGrid, &QTableWidget::clicked, this, [this] { gridClick(); });
    // The editor is a child of the control and does not move with the cells, so a scroll would
    // leave it over the wrong one. Hiding it does not validate, and text not yet taken stays out
    // of the cell.
    auto hideOnScroll = [this] {
        if (txtEntry->isVisible() || cmdEntry->isVisible())
            hideEditor();
    };
    connect(grdGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, hideOnScroll);
    connect(grdGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, hideOnScroll);

    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    txtEntry->hide();
    txtEntry->installEventFilter(this);

    cmdEntry = new QPushButton(QStringLiteral("..."), this);
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    cmdEntry->setFocusPolicy(Qt::StrongFocus);
    cmdEntry->hide();
    cmdEntry->installEventFilter(this);
    // ShowEntry with an empty text reloads the editor from the cell. A Browse handler therefore
    // has to put its choice into the cell with SetText; text set only through SetTextEntry is
    // replaced when the editor reopens.
    connect(cmdEntry, &QPushButton::clicked, this, [this] {
        emit Browse();
        ShowEntry(QString());
    });

    // A new control has the flex grid's design-time shape: two rows and two columns.
    sizeSettings(2);
    grdGrid->setColumnCount(1);
    grdGrid->setRowCount(1);
    ensureHeaderItems();
    grdGrid->setCurrentCell(0, 0);
}

ctlGrid::~ctlGrid() = default;

// ---- cells and shape ----

QTableWidgetItem* ctlGrid::cellItem(int row, int col, bool create) const
{
    // Control coordinates are one higher than the table's: row 3, column 2 is item(2, 1), and row
    // 0, column 2 is horizontal header item 1. The corner has no item and gives null even with
    // create set, which is why GetText and SetText keep it in corner_.
    QTableWidgetItem* item = nullptr;
    if (row == 0 && col == 0)
        return nullptr;
    if (row == 0)
        item = grdGrid->horizontalHeaderItem(col - 1);
    else if (col == 0)
        item = grdGrid->verticalHeaderItem(row - 1);
    else
        item = grdGrid->item(row - 1, col - 1);
    if (!item && create) {
        item = new QTableWidgetItem;
        if (row == 0)
            grdGrid->setHorizontalHeaderItem(col - 1, item);
        else if (col == 0)
            grdGrid->setVerticalHeaderItem(row - 1, item);
        else
            grdGrid->setItem(row - 1, col - 1, item);
    }
    return item;
}

void ctlGrid::ensureHeaderItems(int fromRow)
{
    // Column 0 shows only what is written into it (no automatic numbers), row 0 only the headings. Rows already
    // there have theirs: a list grown a row at a time would otherwise look at every row it holds for each new one.
    for (int r = std::max(fromRow, 0); r < grdGrid->rowCount(); ++r)
        if (!grdGrid->verticalHeaderItem(r))
            grdGrid->setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    for (int c = 0; c < grdGrid->columnCount(); ++c)
        if (!grdGrid->horizontalHeaderItem(c))
            grdGrid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

void ctlGrid::sizeSettings(int cols)
{
    // The settings are indexed by control column, column 0 included. Shrinking discards the tail:
    // going from 5 columns to 3 and back to 5 leaves columns 3 and 4 unlocked, without a browse
    // button or filter.
    const auto n = static_cast<std::size_t>(std::max(cols, 1));
    columnLocked_.resize(n, false);
    columnBrowse_.resize(n, false);
    columnBlankValidated_.resize(n, false);
    columnFilter_.resize(n, 0);
}

bool ctlGrid::columnFlag(const std::vector<bool>& flags, int col) const
{
    // A column out of range reads as not set, so callers may pass Col() without checking it first.
    return col >= 0 && static_cast<std::size_t>(col) < flags.size() && flags[static_cast<std::size_t>(col)];
}

int ctlGrid::columnFilter(int col) const
{
    if (col < 0 || static_cast<std::size_t>(col) >= columnFilter_.size())
        return 0;
    return columnFilter_[static_cast<std::size_t>(col)];
}

int ctlGrid::Cols() const
{
    return static_cast<int>(grdGrid->columnCount() + 1);
}

void ctlGrid::SetCols(int cols)
{
    cols = std::max<int>(cols, 1);
    grdGrid->setColumnCount(cols - 1);
    ensureHeaderItems();
    sizeSettings(cols);
}

int ctlGrid::Rows() const
{
    return static_cast<int>(grdGrid->rowCount() + 1);
}

void ctlGrid::SetRows(int rows)
{
    rows = std::max(rows, 1);
    // Read before the resize, so that only new rows get heading cells. Going from 3 rows to 5 has
    // held = 2 and fills table rows 2 and 3.
    const int held = grdGrid->rowCount();
    grdGrid->setRowCount(rows - 1);
    ensureHeaderItems(held);
    // A grid that had no data rows has no current cell; one is chosen as soon as a cell exists, so
    // that the editor has a place to open.
    if (grdGrid->currentRow() < 0 && grdGrid->rowCount() > 0 && grdGrid->columnCount() > 0)
        grdGrid->setCurrentCell(0, 0);
}

int ctlGrid::GetColWidth(int intCol) const
{
    if (intCol == 0)
        return static_cast<int>(grdGrid->verticalHeader()->isHidden() ? 0
                                                                      : toTwips(grdGrid->verticalHeader()->width()));
    return static_cast<int>(toTwips(grdGrid->columnWidth(intCol - 1)));
}

void ctlGrid::SetColWidth(int intCol, int intWidth)
{
    // A width that rounds down to 0 pixels hides the column, and a later positive width shows it
    // again. Column 0 is the vertical header and is hidden as a whole.
    const int px = toPixels(std::max<int>(intWidth, 0));
    if (intCol == 0) {
        grdGrid->verticalHeader()->setVisible(px > 0);
        grdGrid->verticalHeader()->setFixedWidth(px);
        return;
    }
    grdGrid->setColumnWidth(intCol - 1, px);
    grdGrid->setColumnHidden(intCol - 1, px == 0);
}

QString ctlGrid::GetText(int intRow, int intCol) const
{
    if (intRow == 0 && intCol == 0)
        return corner_;
    const QTableWidgetItem* item = cellItem(intRow, intCol, false);
    return item ? item->text() : QString();
}

void ctlGrid::SetText(int intRow, int intCol, const QString& strText)
{
    if (intRow == 0 && intCol == 0)
        corner_ = strText;
    else if (QTableWidgetItem* item = cellItem(intRow, intCol, false))
        item->setText(strText);
    else if (intRow > 0 && intCol > 0 && intRow < Rows() && intCol < Cols())
        // A new cell takes its text before the view is told of it: a list of thousands of rows is filled with one
        // notice a cell, not two.
        grdGrid->setItem(intRow - 1, intCol - 1, new QTableWidgetItem(strText));
    else
        cellItem(intRow, intCol, true)->setText(strText);
    // A corner text of "#" turns on row numbers. Each write to a data row then renews its heading,
    // so text written into column 0 of that row is replaced by the number.
    if (corner_ == QLatin1String("#") && intRow > 0)
        cellItem(intRow, 0, true)->setText(QString::number(intRow));
}

int ctlGrid::Row() const
{
    // Without a current cell the first data row is reported, or 0 when there are no data rows.
    // Callers that write a cell test for at least 1 for that reason. Col works the same way.
    const int r = grdGrid->currentRow();
    return static_cast<int>(r < 0 ? (grdGrid->rowCount() > 0 ? 1 : 0) : r + 1);
}

void ctlGrid::SetRow(int row)
{
    if (row < 1 || row > grdGrid->rowCount())
        return;
    const int c = std::max(grdGrid->currentColumn(), 0);
    grdGrid->setCurrentCell(row - 1, c);
}

int ctlGrid::Col() const
{
    const int c = grdGrid->currentColumn();
    return static_cast<int>(c < 0 ? (grdGrid->columnCount() > 0 ? 1 : 0) : c + 1);
}

void ctlGrid::SetCol(int col)
{
    if (col < 1 || col > grdGrid->columnCount())
        return;
    const int r = std::max(grdGrid->currentRow(), 0);
    grdGrid->setCurrentCell(r, col - 1);
}

QString ctlGrid::TextEntry() const
{
    return txtEntry->text();
}
void ctlGrid::SetTextEntry(const QString& text)
{
    txtEntry->setText(text);
}

void ctlGrid::SetColumnBrowse(int intCol, bool blnBrowse)
{
    if (intCol >= 0 && static_cast<std::size_t>(intCol) < columnBrowse_.size())
        columnBrowse_[static_cast<std::size_t>(intCol)] = blnBrowse;
}

void ctlGrid::SetColumnLock(int intCol, bool blnLock)
{
    if (intCol >= 0 && static_cast<std::size_t>(intCol) < columnLocked_.size())
        columnLocked_[static_cast<std::size_t>(intCol)] = blnLock;
}

bool ctlGrid::ColumnLocked(int intCol) const
{
    return columnFlag(columnLocked_, intCol);
}

int ctlGrid::ColumnFilter(int intCol) const
{
    return columnFilter(intCol);
}

void ctlGrid::SetColumnFilter(int intCol, int intFilter)
{
    if (intCol >= 0 && static_cast<std::size_t>(intCol) < columnFilter_.size())
        columnFilter_[static_cast<std::size_t>(intCol)] = intFilter;
}

void ctlGrid::ValidateBlank(int intCol, bool blnAllow)
{
    // With the flag set, an empty entry goes through the amount check and ValidateEntry like any
    // other. Without it, an empty entry skips both and blanks the cell.
    if (intCol >= 0 && static_cast<std::size_t>(intCol) < columnBlankValidated_.size())
        columnBlankValidated_[static_cast<std::size_t>(intCol)] = blnAllow;
}

void ctlGrid::Refresh()
{
    grdGrid->viewport()->update();
}

int ctlGrid::CellHeight() const
{
    const int r = grdGrid->currentRow();
    return toTwips(r < 0 ? grdGrid->verticalHeader()->defaultSectionSize() : grdGrid->rowHeight(r));
}

bool ctlGrid::RowIsVisible(int index) const
{
    if (index == 0)
        return true;
    if (index < 1 || index > grdGrid->rowCount())
        return false;
    // The row's top edge decides. A row cut off at the bottom of the viewport still counts as
    // visible, while one partly scrolled off the top has a negative position and does not.
    const int top = grdGrid->rowViewportPosition(index - 1);
    return top >= 0 && top < grdGrid->viewport()->height();
}

int ctlGrid::ColPos(int index) const
{
    if (index <= 0)
        return 0;
    // Viewport positions start after the header, so its width is added to measure from the grid's
    // left edge. A hidden header adds nothing.
    const int header = grdGrid->verticalHeader()->isVisibleTo(grdGrid) ? grdGrid->verticalHeader()->width() : 0;
    return toTwips(header + grdGrid->columnViewportPosition(index - 1));
}

int ctlGrid::RowPos(int index) const
{
    if (index <= 0)
        return 0;
    const int header = grdGrid->horizontalHeader()->isVisibleTo(grdGrid) ? grdGrid->horizontalHeader()->height() : 0;
    return toTwips(header + grdGrid->rowViewportPosition(index - 1));
}

QString ctlGrid::FormatString() const
{
    return formatString_;
}

void ctlGrid::SetFormatString(const QString& format)
{
    formatString_ = format;
    // Only the part before the first ";" is used, one piece per column starting at column 0.
    // "Code|>Amount" gives two columns: "Code" goes into the corner, and "Amount" heads column 1
    // aligned right. A first piece of "#" therefore turns on the row numbers.
    const QStringList pieces = format.section(QLatin1Char(';'), 0, 0).split(QLatin1Char('|'));
    SetCols(static_cast<int>(pieces.size()));
    const QFontMetrics metrics(grdGrid->font());
    for (int c = 0; c < pieces.size(); ++c) {
        QString heading = pieces[c];
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        if (heading.startsWith(QLatin1Char('<')) || heading.startsWith(QLatin1Char('^')) ||
            heading.startsWith(QLatin1Char('>'))) {
            if (heading.startsWith(QLatin1Char('^')))
                align = Qt::AlignHCenter | Qt::AlignVCenter;
            else if (heading.startsWith(QLatin1Char('>')))
                align = Qt::AlignRight | Qt::AlignVCenter;
            heading.remove(0, 1);
        }
        SetText(0, static_cast<int>(c), heading);
        if (c > 0) {
            if (auto* item = cellItem(0, c, false))
                item->setTextAlignment(align);
        }
        // The width is the heading's text plus 8 pixels. It is measured after the alignment mark
        // is removed, and even an empty heading keeps a narrow visible column.
        SetColWidth(static_cast<int>(c), static_cast<int>(toTwips(metrics.horizontalAdvance(heading) + 8)));
    }
}

void ctlGrid::appendRow()
{
    const int r = grdGrid->rowCount();
    grdGrid->insertRow(r);
    grdGrid->setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
}

void ctlGrid::renumber(int fromRow)
{
    for (int r = fromRow; r < Rows(); ++r)
        cellItem(r, 0, true)->setText(QString::number(r));
}

void ctlGrid::RemoveRow(int intRow)
{
    // The editor is closed before any row moves, since it would otherwise stay over a cell that
    // now belongs to another row.
    hideEditor();
    if (intRow < 1 || intRow >= Rows())
        return;
    // The last row is emptied instead of removed, so the grid keeps a row to type in. With Rows()
    // at 4, removing row 3 blanks it, while removing row 2 moves row 3 up and renumbers it when
    // the corner is "#".
    if (intRow == Rows() - 1) {
        for (int c = 1; c < Cols(); ++c)
            if (auto* item = cellItem(intRow, c, false))
                item->setText(QString());
        SetRowData(intRow, QVariant());
        return;
    }
    grdGrid->removeRow(intRow - 1);
    if (corner_ == QLatin1String("#"))
        renumber(1);
}

void ctlGrid::InsertRow(int index)
{
    hideEditor();
    if (index < 1 || index > Rows())
        return;
    appendRow();
    // Copying runs from the bottom up so that no row is overwritten before it has been copied.
    // Inserting at 2 with Rows() at 4 appends a row, copies 3 to 4 and 2 to 3, then blanks 2. Text
    // and row data are what moves. An index equal to Rows() copies nothing and just adds a row at
    // the end.
    for (int r = Rows() - 2; r >= index; --r) {
        for (int c = 1; c < Cols(); ++c)
            cellItem(r + 1, c, true)->setText(GetText(r, c));
        SetRowData(r + 1, RowData(r));
    }
    for (int c = 1; c < Cols(); ++c)
        if (auto* item = cellItem(index, c, false))
            item->setText(QString());
    SetRowData(index, QVariant());
}

// A row's data rides on its first data cell, which moves with the row when a row above it is removed. (Not on its
// heading cell: the view looks a changed heading up among every row's, which made a long list slow to fill.)
void ctlGrid::SetRowData(int intRow, const QVariant& data)
{
    if (intRow < 1 || intRow >= Rows() || Cols() < 2)
        return;
    cellItem(intRow, 1, true)->setData(Qt::UserRole, data);
}

QVariant ctlGrid::RowData(int intRow) const
{
    const QTableWidgetItem* item = intRow >= 1 && intRow < Rows() && Cols() >= 2 ? cellItem(intRow, 1, false) : nullptr;
    return item ? item->data(Qt::UserRole) : QVariant();
}

void ctlGrid::SetRowBackColor(int intRow, qint32 intColor)
{
    if (intRow < 1 || intRow >= Rows())
        return;
    // The lowest byte is red, then green, then blue: 0x0000FF gives red and 0x00FFFF gives yellow.
    const QColor color(intColor & 0xFF, (intColor >> 8) & 0xFF, (intColor >> 16) & 0xFF);
    for (int c = 1; c < Cols(); ++c) {
        // The current cell moves along and ends on the row's last column. A caller that needs its
        // old position has to save Row() and Col() first.
        grdGrid->setCurrentCell(intRow - 1, c - 1);
        cellItem(intRow, c, true)->setBackground(color);
    }
}

bool ctlGrid::Enabled() const
{
    return grdGrid->isEnabled();
}

void ctlGrid::SetEnabled(bool enabled)
{
    grdGrid->setEnabled(enabled);
    txtEntry->setEnabled(enabled);
    cmdEntry->setEnabled(enabled);
}

void ctlGrid::SetNextColumn(int index)
{
    // Names the column the next advance should land on, or -1 for the usual order. The editor
    // resets it on getting the focus, so a host sets it while handling ValidateEntry,
    // AfterValidate or a refused EnterCell.
    nextColumn_ = index;
}

// ---- the editor ----

void ctlGrid::hideEditor()
{
    const bool hadFocus = txtEntry->hasFocus() || cmdEntry->hasFocus();
    const bool oldSuppress = suppressValidation_;
    // Moving the focus and hiding both make the editor lose the focus, which would validate and
    // store its text. The previous value is put back at the end, because this method also runs
    // inside callers that already hold the flag.
    suppressValidation_ = true;
    if (hadFocus) {
        // Keep the focus inside the control, without the grid's focus taking it for a click.
        const bool oldClick = inGridClick_;
        inGridClick_ = true;
        grdGrid->setFocus(Qt::OtherFocusReason);
        inGridClick_ = oldClick;
    }
    txtEntry->hide();
    cmdEntry->hide();
    suppressValidation_ = oldSuppress;
}

void ctlGrid::ShowEntry(const QString& strShowText)
{
    bool cancel = false;
    // The host is asked before the row and column are read. A handler may therefore move the
    // current cell with SetRow or SetCol, and the editor opens at the new place.
    emit EnterCell(cancel);
    if (cancel) {
        const bool oldSuppress = suppressValidation_;
        suppressValidation_ = true;
        txtEntry->hide();
        suppressValidation_ = oldSuppress;
        return;
    }
    emit FocusEntry();
    // Hiding comes before scrollTo, because a scroll hides a visible editor and returns the focus
    // to the grid.
    hideEditor();
    const int row = Row();
    const int col = Col();
    if (row < 1 || col < 1 || columnFlag(columnLocked_, col))
        return;

    const QModelIndex index = grdGrid->model()->index(row - 1, col - 1);
    grdGrid->scrollTo(index);
    const QRect cell = grdGrid->visualRect(index);
    // visualRect is relative to the viewport, while the editor is a child of the control, so the
    // corner has to be converted.
    const QPoint topLeft = grdGrid->viewport()->mapTo(this, cell.topLeft());
    txtEntry->setFont(grdGrid->font());
    const bool browse = columnFlag(columnBrowse_, col);
    // The browse button takes its 20 pixels from the cell: a cell 100 wide gets an editor of 80
    // with the button at offset 80. A cell narrower than the button leaves an editor of width 0,
    // never a negative one.
    const int editorWidth = browse ? std::max(cell.width() - kBrowseButtonWidth, 0) : cell.width();
    txtEntry->setGeometry(topLeft.x(), topLeft.y(), editorWidth, cell.height());
    if (browse) {
        cmdEntry->setGeometry(topLeft.x() + editorWidth, topLeft.y(), kBrowseButtonWidth, cell.height());
        cmdEntry->show();
        cmdEntry->raise();
    }
    // A new entry starts with no verdict on its text. The cell is remembered as well, so that
    // CommitEntry can tell when the current cell has moved away from the one being edited.
    refusedEntry_.reset();
    takenEntry_.reset();
    entryRow_ = row;
    entryCol_ = col;
    ui::FitEntryToColumn(txtEntry, this, col);
    txtEntry->setText(strShowText.isEmpty() ? GetText(static_cast<int>(row), static_cast<int>(col)) : strShowText);
    txtEntry->show();
    txtEntry->raise();
    txtEntry->setFocus(Qt::OtherFocusReason);
    if (!txtEntry->hasFocus()) {
        // The window is not active (no focus events): do what getting the focus does.
        nextColumn_ = -1;
        lastKeyAscii_ = 0;
        txtEntry->selectAll();
    }
}

// Checks the editor's text and stores it, returning false when it is refused. An amount column is
// checked first and the host's ValidateEntry comes second. A refusal leaves the cell and the text
// alone and notes that text in refusedEntry_, so that CommitEntry does not ask about it twice.
bool ctlGrid::validateEditor(bool leavingByTab)
{
    if (firstValidate_) {
        // The first validation after the control was created is refused (the original control's
        // behaviour, which its hosts were written against); Tab leaving the grid is never held by it, so
        // a keyboard user is not kept in the grid.
        firstValidate_ = false;
        if (!leavingByTab)
            return false;
    }
    const int col = Col();
    std::optional<QString> amount;
    if (!txtEntry->text().isEmpty() || columnFlag(columnBlankValidated_, col)) {
        if (KeepsStoredAmounts(col)) {
            amount = storedAmount();
            if (!amount) {
                refusedEntry_ = txtEntry->text();
                return false;
            }
        }
        bool cancel = false;
        emit ValidateEntry(cancel);
        if (cancel) {
            refusedEntry_ = txtEntry->text();
            return false;
        }
    }
    // The text is read after ValidateEntry, so a handler can replace it with SetTextEntry. In an
    // amount column the value was fixed before the event, and such a replacement is not used.
    const QString value = amount ? *amount : ctlGridRules::CommitText(columnFilter(col), txtEntry->text());
    if (Row() >= 1 && col >= 1)
        cellItem(Row(), col, true)->setText(value);
    // The editor is already empty when AfterValidate is raised; a handler gets the stored value
    // from the cell through GetText.
    txtEntry->clear();
    emit AfterValidate();
    // The move cannot happen here because the editor still has the focus. The flag is consumed by
    // the next gridClick, normally when the grid gets the focus back.
    if (lastKeyAscii_ == 13)
        advancePending_ = true;
    return true;
}

void ctlGrid::KeepStoredAmounts(const QList<int>& columns, AmountRule further, bool belowZero)
{
    // Each call replaces the whole column list. For these columns the stored amount text is used
    // in place of CommitText, and the further rule may be empty.
    amountColumns_ = columns;
    amountRule_ = std::move(further);
    amountsBelowZero_ = belowZero;
}

bool ctlGrid::KeepsStoredAmounts(int col) const
{
    return amountColumns_.contains(col);
}

std::optional<QString> ctlGrid::storedAmount()
{
    const std::optional<QString> stored = ui::StoredAmountText(txtEntry->text(), ui::AmountLook::Grouped);
    // The amount is worked out only from text that could be read. The zero used otherwise is just
    // a placeholder, since the next test refuses on the missing text first.
    const lang::Currency amount = stored ? lang::CurrencyOrZero(*stored) : lang::Currency();
    if (!stored || (amount < lang::Currency() && !amountsBelowZero_)) {
        ui::Guard([] {
            ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::vbCritical, QStringLiteral("MESSAGE"));
        });
        return std::nullopt;
    }
    if (amountRule_) {
        // The further rule sees the amount only after the general checks. A text returned by it is
        // the reason for refusal and is shown to the user; no value means the amount is accepted.
        if (const std::optional<QString> refusal = amountRule_(Row(), Col(), amount)) {
            ui::Guard([&refusal] { ui::MsgBox(*refusal, ui::vbExclamation); });
            return std::nullopt;
        }
    }
    return stored;
}

bool ctlGrid::CommitEntry()
{
    // Nothing is left to take when the editor is hidden, its text was already taken, or the
    // current cell has moved. While takenEntry_ holds no value it equals no text, so an untouched
    // empty editor is still validated.
    if (!txtEntry->isVisible() || takenEntry_ == txtEntry->text() || Row() != entryRow_ || Col() != entryCol_)
        return true;
    // If "1" was refused, another call with "1" still in the editor returns false without a second
    // message; after a change to "12" the entry is validated again.
    const bool refused = refusedEntry_ && *refusedEntry_ == txtEntry->text();
    if (refused || !validateEditor(true)) {
        const bool oldSuppress = suppressValidation_;
        suppressValidation_ = true;
        txtEntry->setFocus(Qt::OtherFocusReason);
        suppressValidation_ = oldSuppress;
        return false;
    }
    refusedEntry_.reset();
    // validateEditor emptied the editor, so the stored, formatted text is put back for the user to
    // see. Noting it in takenEntry_ keeps a later loss of focus from validating it again.
    txtEntry->setText(GetText(Row(), Col()));
    takenEntry_ = txtEntry->text();
    return true;
}

bool ctlGrid::leaveEditorFor(QWidget* target)
{
    if (!validateEditor())
        return false;
    // The text has been stored and the editor emptied. If this change of focus validated again, it
    // could write a blank over the value just stored.
    const bool oldSuppress = suppressValidation_;
    suppressValidation_ = true;
    target->setFocus(Qt::OtherFocusReason);
    suppressValidation_ = oldSuppress;
    // The editor having the focus means that the grid's focus event already ran and opened the
    // next entry. Only when neither has it is the step made by hand.
    if (target == grdGrid && !grdGrid->hasFocus() && !txtEntry->hasFocus())
        gridFocusIn(); // the window is not active: no focus event will come
    return true;
}

void ctlGrid::editorFocusOut(QFocusEvent* event)
{
    if (suppressValidation_ || !txtEntry->isVisible())
        return;
    // A message box shown during validation also takes the focus from the editor. Treating that as
    // leaving would start a second validation inside the first.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (takenEntry_ != txtEntry->text() && !validateEditor(byTab)) {
        const bool oldSuppress = suppressValidation_;
        suppressValidation_ = true;
        txtEntry->setFocus(Qt::OtherFocusReason);
        suppressValidation_ = oldSuppress;
        return;
    }
    // The new focus widget is already known at this point. When it lies inside the control, such
    // as the browse button, the editor stays; otherwise it is hidden.
    QWidget* now = QApplication::focusWidget();
    if (!now || !isAncestorOf(now))
        hideEditor();
}

// Returns true to swallow the key and false to let the line edit handle it.
bool ctlGrid::editorKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit KeyDownF1();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Has to be set before leaving, because validateEditor reads it to decide whether to
        // advance to the next cell.
        lastKeyAscii_ = 13;
        leaveEditorFor(grdGrid);
        return true;
    }
    const QString text = event->text();
    // Keys without text, such as the arrows, are left to the line edit and do not change
    // lastKeyAscii_.
    if (text.isEmpty())
        return false;
    const int code = text.at(0).unicode();
    lastKeyAscii_ = static_cast<int>(code);
    const int filtered = ctlGridRules::FilterKey(columnFilter(Col()), code, txtEntry->text());
    if (filtered == 0)
        return true;
    // The replacement is inserted here and the original key is swallowed: typing "a" in an
    // upper-case column enters "A" over any selection.
    if (filtered != code) {
        txtEntry->insert(QString(QChar(filtered)));
        return true;
    }
    return false;
}

// ---- the grid ----

void ctlGrid::gridClick()
{
    // Set while hideEditor gives the focus to the grid; without this test, closing the editor
    // could open it again at once.
    if (inGridClick_)
        return;
    if (advancePending_) {
        advancePending_ = false;
        // After a successful move ShowEntry raises EnterCell again for the cell just accepted, so
        // a host's handler must bear being asked twice. When no cell is found, the editor is
        // closed and nothing opens.
        if (!moveToNextCell()) {
            hideEditor();
            return;
        }
    }
    ShowEntry(QString());
}

void ctlGrid::gridFocusIn()
{
    if (inGridClick_)
        return;
    // The first focus opens the editor without a click. Later ones do so only when an Enter is
    // waiting to advance.
    if (firstFocus_) {
        firstFocus_ = false;
        gridClick();
    }
    if (advancePending_)
        gridClick();
}

bool ctlGrid::moveToNextCell()
{
    const int cols = Cols();
    bool anyUnlocked = false;
    for (int c = 1; c < cols; ++c)
        anyUnlocked = anyUnlocked || !columnFlag(columnLocked_, c);
    // With every data column locked the search below could find nothing, and would append a row
    // before giving up.
    if (!anyUnlocked)
        return false;

    const int startRow = Row();
    const int startCol = Col();
    int row = startRow;
    bool appended = false;
    for (;;) {
        int col = Col();
        if (nextColumn_ != -1) {
            // One less than the wanted column, because the search steps forward before it tests: a
            // request for 4 starts from 3 and lands on 4, or on the next unlocked column if 4 is
            // locked. The request is used once.
            col = nextColumn_ - 1;
            nextColumn_ = -1;
        }
        // The next unlocked column, wrapping to the next row; at most one row is appended per move,
        // so a host that refuses every cell stops the search instead of growing the grid for ever.
        for (;;) {
            // With Cols() at 4 and column 2 locked, a move from column 1 skips to 3. From column 3
            // it wraps to column 1 of the next row, which is appended if the row was the last.
            if (col >= cols - 1) {
                if (row >= Rows() - 1) {
                    if (appended) {
                        // The refused tries have moved the current cell, so the starting position
                        // is restored before giving up.
                        SetRow(static_cast<int>(startRow));
                        SetCol(static_cast<int>(startCol));
                        return false;
                    }
                    appendRow();
                    appended = true;
                }
                ++row;
                col = 1;
            } else {
                ++col;
            }
            if (!columnFlag(columnLocked_, col))
                break;
        }
        grdGrid->setCurrentCell(row - 1, col - 1);
        bool cancel = false;
        emit EnterCell(cancel);
        if (!cancel)
            return true;
        // The host may have moved the current cell while refusing, so the search goes on from
        // where the grid now stands.
        row = Row();
    }
}

// ---- events ----

bool ctlGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEntry) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return editorKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            // A new entry begins: a column request or key left from the previous one must not
            // steer it. Selecting the whole text lets the first typed character replace it.
            nextColumn_ = -1;
            lastKeyAscii_ = 0;
            txtEntry->selectAll();
            break;
        case QEvent::FocusOut:
            // The event is observed and not swallowed, so the line edit still does its own
            // handling of the lost focus.
            editorFocusOut(static_cast<QFocusEvent*>(event));
            break;
        default:
            break;
        }
    } else if (watched == cmdEntry && event->type() == QEvent::FocusOut) {
        // The focus left the control from the browse button: the editor goes with it (another
        // window taking the activation is no leaving, as for the editor).
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && (!now || !isAncestorOf(now)))
            hideEditor();
        return QWidget::eventFilter(watched, event);
    } else if (watched == grdGrid->viewport() || watched == cmdEntry) {
        // A click refused by the editor's validation (the focus went back to it) does not happen.
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
            txtEntry->hasFocus() && txtEntry->isVisible())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ctlGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid fills the control without a layout; the editor and its button are placed by
    // ShowEntry.
    grdGrid->setGeometry(contentsRect());
}
