/*
 * Keeps a colour and a bold flag for each marked grid row and applies them while the delegate
 * prepares a cell for painting. Set and Clear repaint the viewport themselves, while RowRemoved
 * only renumbers the map.
 */
#include "discounts/RowColours.h"

#include "platform/ui/FlexGrid.h"

namespace discounts {

RowColours::RowColours(ui::FlexGrid& grid) : QStyledItemDelegate(&grid), grid_(grid)
{
    grid.setItemDelegate(this);
}

void RowColours::Set(int row, const QColor& colour, bool bold)
{
    rows_[row] = {colour, bold};
    grid_.viewport()->update();
}

QColor RowColours::Colour(int row) const
{
    const auto found = rows_.find(row);
    return found == rows_.end() ? QColor() : found->second.first;
}

bool RowColours::Bold(int row) const
{
    const auto found = rows_.find(row);
    return found != rows_.end() && found->second.second;
}

void RowColours::RowRemoved(int row)
{
    std::map<int, std::pair<QColor, bool>> moved;
    // With rows 2, 4 and 5 marked, taking out row 4 leaves 2 as it is, drops 4 and turns 5 into 4.
    for (const auto& [at, style] : rows_)
        if (at != row)
            moved.emplace(at < row ? at : at - 1, style);
    rows_ = std::move(moved);
}

void RowColours::Clear()
{
    rows_.clear();
    grid_.viewport()->update();
}

void RowColours::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The map is keyed by grid row, which counts a fixed heading row; model row 0 is then grid row
    // 1.
    const int row = index.row() + (grid_.FixedRows() > 0 ? 1 : 0);
    const auto found = rows_.find(row);
    if (found == rows_.end() || index.column() < 1)
        return;
    option->backgroundBrush = found->second.first;
    option->font.setBold(found->second.second);
}

} // namespace discounts
