/*
 * Shows rows of text under column headers by keeping them as top-level items of a QTreeWidget, and
 * translates between its callers' 1-based indexes and Qt's 0-based ones. Methods given a row index
 * reach the row through At(), which throws when there is no such row. Keys are stored inside the
 * items, while column alignments are kept in a list beside the header. Columns come first: a row
 * takes its sub-items and alignments from the columns that exist when it is added.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <stdexcept>

namespace ui {
namespace {
// Qt leaves roles from UserRole upwards to the application, so a key stored here is never drawn.
constexpr int kKeyRole = Qt::UserRole + 1;
} // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A QTreeWidget starts with one column; without this the first AddColumn would return 2.
    setColumnCount(0);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit ItemClick(indexOfTopLevelItem(item) + 1); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { emit DblClick(indexOfTopLevelItem(item) + 1); });
}

int ListView::AddColumn(const QString& caption, int widthTwips, ColumnAlignment alignment)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    QTreeWidgetItem* head = headerItem();
    head->setText(column, caption);
    const Qt::Alignment align = alignment == lvwColumnRight    ? Qt::AlignRight
                                : alignment == lvwColumnCenter ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    head->setTextAlignment(column, align | Qt::AlignVCenter);
    // The position in this list is the 0-based column, so the list must grow and empty together
    // with the column count.
    alignments_.append(align);
    if (widthTwips >= 0)
        setColumnWidth(column, Twips(widthTwips));
    return column + 1;
}

void ListView::ClearColumns()
{
    // clear() removes the rows but leaves the header, so the columns and their alignments are
    // dropped separately.
    clear();
    setColumnCount(0);
    alignments_.clear();
}

QString ListView::ColumnCaption(int column) const
{
    if (column < 1 || column > columnCount())
        throw std::out_of_range("Index out of bounds");
    return headerItem()->text(column - 1);
}

int ListView::ColumnWidth(int column) const
{
    if (column < 1 || column > columnCount())
        throw std::out_of_range("Index out of bounds");
    return ToTwips(columnWidth(column - 1));
}

void ListView::SetColumnWidth(int column, int twips)
{
    if (column < 1 || column > columnCount())
        throw std::out_of_range("Index out of bounds");
    setColumnWidth(column - 1, Twips(twips));
}

QTreeWidgetItem* ListView::At(int index) const
{
    if (index < 1 || index > topLevelItemCount())
        throw std::out_of_range("Index out of bounds");
    return topLevelItem(index - 1);
}

int ListView::AddItem(const QString& text, const QStringList& subItems, const QString& key)
{
    // An empty key means no key and may repeat. Any other is searched for among the rows, so
    // adding keyed rows slows as the list grows. The check precedes the allocation, so a refusal
    // changes nothing.
    if (!key.isEmpty() && IndexOfKey(key) != 0)
        throw std::invalid_argument("Key is not unique in collection");
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    // Sub-items beyond the last column are dropped: with three columns i takes 0 and 1, filling
    // columns 1 and 2, and a third sub-item is ignored.
    for (int i = 0; i < subItems.size() && i + 1 < columnCount(); ++i)
        item->setText(i + 1, subItems[i]);
    // Qt aligns cells on their own, not by their header, so each new row gets the alignments here.
    // Rows added before a column are not realigned.
    for (int c = 0; c < alignments_.size(); ++c)
        if (alignments_[c] != Qt::AlignLeft)
            item->setTextAlignment(c, alignments_[c] | Qt::AlignVCenter);
    item->setData(0, kKeyRole, key);
    if (checkboxes_)
        item->setCheckState(0, Qt::Unchecked);
    // With sorting off, Qt's default, the row goes in last, so the new count is its index.
    addTopLevelItem(item);
    return topLevelItemCount();
}

QString ListView::Text(int index) const
{
    return At(index)->text(0);
}

void ListView::SetText(int index, const QString& text)
{
    At(index)->setText(0, text);
}

QString ListView::SubItem(int index, int subItem) const
{
    // Column 0 belongs to Text(), so with three columns only 1 and 2 are accepted.
    if (subItem < 1 || subItem >= columnCount())
        throw std::out_of_range("Index out of bounds");
    return At(index)->text(subItem);
}

void ListView::SetSubItem(int index, int subItem, const QString& text)
{
    if (subItem < 1 || subItem >= columnCount())
        throw std::out_of_range("Index out of bounds");
    At(index)->setText(subItem, text);
}

QString ListView::Key(int index) const
{
    return At(index)->data(0, kKeyRole).toString();
}

int ListView::IndexOfKey(const QString& key) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->data(0, kKeyRole).toString() == key)
            return i + 1;
    return 0;
}

int ListView::FindItem(const QString& text) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0) == text)
            return i + 1;
    return 0;
}

void ListView::Remove(int index)
{
    // Deleting a QTreeWidgetItem also takes it out of its tree. Later rows then drop by one index,
    // so a loop removing several should run from the last to the first.
    delete At(index);
}

void ListView::Clear()
{
    clear();
}

int ListView::SelectedIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return 0;
    // selectedItems() promises no row order, so the smallest index is sought, starting from the
    // count, one above the highest 0-based index.
    int first = topLevelItemCount();
    for (QTreeWidgetItem* item : selected)
        first = std::min(first, indexOfTopLevelItem(item));
    return first + 1;
}

void ListView::SetSelectedIndex(int index)
{
    // Accepts the 0 that SelectedIndex() returns, so a saved selection can be put back even when
    // it was empty.
    if (index == 0) {
        clearSelection();
        return;
    }
    QTreeWidgetItem* item = At(index);
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

void ListView::SetFullRowSelect(bool on)
{
    setAllColumnsShowFocus(on);
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void ListView::SetCheckboxes(bool on)
{
    checkboxes_ = on;
    // Qt draws a box wherever an item holds a check state. Turning boxes off therefore erases the
    // state instead of unchecking it, and turning them on unchecks every row, even if boxes were
    // already shown.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (on)
            topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        else
            topLevelItem(i)->setData(0, Qt::CheckStateRole, QVariant());
    }
}

bool ListView::Checked(int index) const
{
    return At(index)->checkState(0) == Qt::Checked;
}

void ListView::SetChecked(int index, bool checked)
{
    At(index)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    // Key_Enter is the keypad's key. The event stops here, so neither the base class nor a parent
    // window acts on it; listeners get 0 when no row is selected.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit EnterPressed(SelectedIndex());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace ui
