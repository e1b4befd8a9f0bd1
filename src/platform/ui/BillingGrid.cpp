/*
 * Lays a single line edit over the current cell of a table and carries text between the two. row_
 * and col_ name that cell, and typed_ tells whether a key has been accepted since the entry was
 * last placed or written. PlaceEntry loads the cell into the entry, eventFilter screens each key
 * and offers it to the host, and Complete writes the entry back and then signals the host. An open
 * entry has to be completed before the current cell changes, because PlaceEntry drops whatever was
 * typed.
 */
#include "platform/ui/BillingGrid.h"

#include "platform/ui/AmountBox.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

BillingGrid::BillingGrid(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableWidget(this);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(Twips(300));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setTabKeyNavigation(false); // Tab leaves the grid from the entry box
    layout->addWidget(table_);
    // As a child of the viewport the entry shares its coordinates, so the rectangles from
    // visualRect can be used without mapping.
    entry_ = new QLineEdit(table_->viewport());
    entry_->setObjectName(QStringLiteral("txtEntry"));
    entry_->hide();
    entry_->installEventFilter(this);
    ui::SetLeaveCheck(entry_, [this] {
        if (!refusesEntry())
            return true;
        MsgBox(QStringLiteral("Please enter a valid amount!"), vbCritical, QStringLiteral("MESSAGE"));
        return false;
    });
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(entry_);
    table_->installEventFilter(this);
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row < 1 || col < 0 || !ColumnEditable(col))
            return;
        // The open entry is written while row_ and col_ still name its own cell; after the
        // assignments below, its text would land in the clicked cell.
        if (!CommitEntry())
            return;
        row_ = row;
        col_ = col;
        PlaceEntry();
        // The mouse reason keeps the FocusIn branch of eventFilter from raising GotFocus for a
        // move made inside the grid.
        entry_->setFocus(Qt::MouseFocusReason);
    });
}

void BillingGrid::Ensure(int cols)
{
    // The three vectors grow together, so the size of one speaks for all. They are not shortened:
    // settings outlive a smaller column count, and new columns start as not editable, type 1,
    // style 0.
    if (editable_.size() < static_cast<std::size_t>(cols)) {
        editable_.resize(cols, false);
        entryType_.resize(cols, 1);
        style_.resize(cols, 0);
    }
}

int BillingGrid::GridCols() const
{
    return table_->columnCount();
}

void BillingGrid::SetGridCols(int cols)
{
    table_->setColumnCount(cols);
    Ensure(cols);
}

int BillingGrid::GridRows() const
{
    return table_->rowCount();
}

void BillingGrid::SetGridRows(int rows)
{
    table_->setRowCount(rows);
    // The current row may have appeared or gone with the new count, so the entry is shown or
    // hidden to match.
    PlaceEntry();
}

int BillingGrid::ColumnWidth(int col) const
{
    return ToTwips(table_->columnWidth(col));
}

void BillingGrid::SetColumnWidth(int col, int twips)
{
    table_->setColumnWidth(col, Twips(twips));
    table_->setColumnHidden(col, twips == 0);
}

bool BillingGrid::ColumnEditable(int col) const
{
    // A column without settings answers false, which lets PlaceEntry and the click handler pass an
    // index they have not checked against the upper end.
    return col >= 0 && static_cast<std::size_t>(col) < editable_.size() && editable_[col];
}

void BillingGrid::SetColumnEditable(int col, bool editable)
{
    Ensure(col + 1);
    editable_[col] = editable;
}

int BillingGrid::ColumnEntryType(int col) const
{
    return col >= 0 && static_cast<std::size_t>(col) < entryType_.size() ? entryType_[col] : 1;
}

void BillingGrid::SetColumnEntryType(int col, int type)
{
    Ensure(col + 1);
    entryType_[col] = type;
}

int BillingGrid::ColumnStyle(int col) const
{
    return col >= 0 && static_cast<std::size_t>(col) < style_.size() ? style_[col] : 0;
}

void BillingGrid::SetColumnStyle(int col, int style)
{
    Ensure(col + 1);
    style_[col] = style;
}

QString BillingGrid::CellText(int row, int col) const
{
    // A cell that was never written has no item and reads as empty text.
    const QTableWidgetItem* item = table_->item(row, col);
    return item ? item->text() : QString();
}

void BillingGrid::SetCellText(int row, int col, const QString& text)
{
    QTableWidgetItem* item = table_->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        table_->setItem(row, col, item);
    }
    item->setText(text);
    // The alignment is fixed as the text is written; a later SetColumnStyle does not realign cells
    // already filled.
    const Qt::Alignment horizontal = ColumnStyle(col) == 2 ? Qt::AlignRight : Qt::AlignLeft;
    item->setTextAlignment(row == 0 ? Qt::Alignment(Qt::AlignCenter) : horizontal | Qt::AlignVCenter);
    if (row == 0) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
    }
}

void BillingGrid::SetCurrentRow(int row)
{
    row_ = row;
    PlaceEntry();
}

void BillingGrid::SetCurrentCol(int col)
{
    col_ = col;
    PlaceEntry();
}

QString BillingGrid::EntryText() const
{
    return entry_->text();
}

void BillingGrid::SetEntryText(const QString& text)
{
    // This leaves typed_ as it is, so text set here on an untouched entry is not written to the
    // cell by Complete.
    entry_->setText(text);
}

void BillingGrid::ClearGrid()
{
    entry_->hide();
    entry_->clear();
    typed_ = false;
    table_->clearContents();
    table_->setRowCount(1);
    // With the heading alone left, row 1 does not exist yet. SetGridRows(2) brings the entry up
    // there, provided column 1 is editable.
    row_ = 1;
    col_ = 1;
}

void BillingGrid::PlaceEntry()
{
    // The entry box takes the current cell's text each time it moves.
    typed_ = false;
    if (row_ < 1 || row_ >= GridRows() || !ColumnEditable(col_)) {
        entry_->hide();
        return;
    }
    table_->scrollToItem(table_->item(row_, col_) ? table_->item(row_, col_) : nullptr);
    // The limit goes before the text because a line edit cuts its text to the maximum in force: a
    // limit of 5 left from another column would shorten an 8-character cell.
    FitEntryToColumn(entry_, this, col_);
    entry_->setText(CellText(row_, col_));
    entry_->setAlignment(ColumnStyle(col_) == 2 ? Qt::AlignRight : Qt::AlignLeft);
    entry_->setGeometry(table_->visualRect(table_->model()->index(row_, col_)));
    entry_->show();
    // With everything selected, the first character typed replaces the old cell text.
    entry_->selectAll();
}

bool BillingGrid::refusesEntry() const
{
    // Text that came from the cell and was not typed over is not judged. A blank entry yields an
    // empty string rather than nothing, so an amount cell can be emptied.
    return typed_ && entry_->isVisible() && ColumnEntryType(col_) == 2 && !StoredAmountText(entry_->text());
}

// Shows no message on refusal: CommitEntry and the leave check each show it themselves, and the
// FocusOut branch ignores the result.
bool BillingGrid::Complete()
{
    if (!typed_ || !entry_->isVisible())
        return true;
    if (refusesEntry())
        return false;
    // Cleared before the signal, so that a handler which moves the focus or calls CommitEntry does
    // not write and signal the same entry twice.
    typed_ = false;
    if (ColumnEntryType(col_) == 2)
        entry_->setText(*StoredAmountText(entry_->text()));
    SetCellText(row_, col_, entry_->text());
    emit EntryCompleted();
    return true;
}

bool BillingGrid::CommitEntry()
{
    if (Complete())
        return true;
    MsgBox(QStringLiteral("Please enter a valid amount!"), vbCritical, QStringLiteral("MESSAGE"));
    entry_->setFocus(Qt::OtherFocusReason);
    return false;
}

bool BillingGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == entry_) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The focus brought back to an amount the grid refused is no entry into the grid: the clerk stays on
            // the refused cell to mend it, the host moving nothing.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MouseFocusReason && !refusesEntry()) {
                // The host may place the entry while handling this signal; the grid places it only
                // if it is still hidden afterwards.
                emit GotFocus();
                if (!entry_->isVisible())
                    PlaceEntry();
            }
            break;
        }
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching windows or opening a popup leaves the entry open, with typed_ still set.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Complete();
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            int code = KeyCodeOf(*key);
            // These keys go on to the box without the host being asked and without counting as
            // typing.
            if (code == 0 || code == vbKeyTab || code == vbKeyEscape)
                return false;
            if (ColumnEntryType(col_) == 1)
                code = UpperCaseLetter(code);
            // Codes below 32 are control characters and pass. The test sees one character at a
            // time, so "1-2" can be typed here and is refused when the entry is completed.
            if (ColumnEntryType(col_) == 2 && code >= 32 && !QStringLiteral("0123456789.-").contains(QChar(code)))
                code = 0;
            emit EntryKeyPress(code);
            if (code == vbKeyReturn)
                return true; // the host moved the entry on
            if (code == 0)
                return true;
            // Set only after the returns above, so neither Enter nor a dropped key makes the entry
            // count as typed.
            typed_ = true;
            // A changed character has to be inserted by hand and the event stopped: "a" (97)
            // turned into "A" (65) would otherwise reach the box as "a". An unchanged key takes
            // its normal way.
            if (code != KeyCodeOf(*key)) {
                entry_->insert(QString(QChar(code)));
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // A resized table can move or resize the cell, and the entry does not follow by itself.
    if (watched == table_ && event->type() == QEvent::Resize && entry_->isVisible())
        entry_->setGeometry(table_->visualRect(table_->model()->index(row_, col_)));
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
