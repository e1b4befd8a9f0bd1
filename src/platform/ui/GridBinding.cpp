/*
 * Copies a query result into a grid as text: headings first, then one grid row per result row,
 * each cell going through CellText so that NULL shows as blank.
 */
#include "platform/ui/GridBinding.h"

#include "platform/lang/Conversions.h"
#include "platform/ui/FlexGrid.h"

#include <algorithm>

namespace ui {

QString CellText(const QVariant& value)
{
    return value.isNull() ? QString() : lang::ToText(value);
}

void BindGrid(FlexGrid& grid, const db::ResultSet& result, bool leadingFixedColumn)
{
    const int offset = leadingFixedColumn ? 1 : 0;
    // Restored at the end, so a caller that had already turned painting off keeps it off.
    const bool redraw = grid.Redraw();
    grid.SetRedraw(false);
    grid.SetRows(1);
    // Keeps one column beside the fixed one: no result columns with offset 1 gives 2.
    grid.SetCols(std::max<int>(result.columns.size() + offset, 1 + offset));
    grid.SetFixedRows(1);
    grid.SetFixedCols(offset);
    grid.Clear();
    for (int c = 0; c < result.columns.size(); ++c)
        grid.SetTextMatrix(0, c + offset, result.columns[c]);
    grid.SetRows(std::max<int>(result.rows.size(), 1) + 1);
    for (int r = 0; r < result.rows.size(); ++r) {
        const auto& row = result.rows[r];
        for (int c = 0; c < row.size(); ++c)
            grid.SetTextMatrix(r + 1, c + offset, CellText(row[c]));
    }
    grid.SetRedraw(redraw);
}

} // namespace ui
