#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace ui {

class FlexGrid;

// The whole text of a result cell as a list or grid shows it ("" for NULL).
QString CellText(const QVariant& value);

// Fills a flex grid with a result: row 0 holds the column names, one row per result row below.
// With a leading fixed column (the hierarchical grid's binding) the k-th result column stands in
// grid column k and column 0 stays empty; without it, in column k - 1. An empty result leaves the
// heading row and one blank row.
void BindGrid(FlexGrid& grid, const db::ResultSet& result, bool leadingFixedColumn);

} // namespace ui
