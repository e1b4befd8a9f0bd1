/*
 * Converts between cell text and amounts over two stores, a list in memory and a window's grid.
 * Amount and SetAmount go through the virtual Text and SetText, so both stores share one number
 * form. GridCells only borrows its grid, which must outlive it.
 */
#include "allocation/GridCells.h"

#include "lookup/ctlGrid.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

namespace allocation {

lang::Currency Cells::Amount(int row, int col) const
{
    return lang::CurrencyOrZero(Text(row, col));
}

void Cells::SetAmount(int row, int col, lang::Currency amount)
{
    SetText(row, col, lang::GroupedAmount(amount));
}

QString TableCells::Text(int row, int col) const
{
    if (row < 0 || row >= rows_.size() || col < 0 || col >= rows_[row].size())
        return QString();
    return rows_[row][col];
}

void TableCells::SetText(int row, int col, const QString& text)
{
    if (row < 0 || col < 0)
        return;
    while (rows_.size() <= row)
        rows_.append(QStringList());
    // Taken only after the rows have grown, since appending can move them and leave an earlier
    // reference dangling.
    QStringList& cells = rows_[row];
    while (cells.size() <= col)
        cells.append(QString());
    cells[col] = text;
}

int GridCells::Rows() const
{
    return grid_.Rows();
}

QString GridCells::Text(int row, int col) const
{
    return grid_.GetText(static_cast<int>(row), static_cast<int>(col));
}

void GridCells::SetText(int row, int col, const QString& text)
{
    grid_.SetText(static_cast<int>(row), static_cast<int>(col), text);
}

} // namespace allocation
