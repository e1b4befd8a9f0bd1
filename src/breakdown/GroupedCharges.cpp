/*
 * Walks the recordset once and compares each MedicareType with the one before to decide where a
 * heading goes. The shared columns are written here and the rest by writeLine, which must run
 * before MoveNext because it reads the current record.
 */
#include "breakdown/GroupedCharges.h"

#include "breakdown/BreakdownRules.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Conversions.h"

namespace breakdown {

void LoadGroupedCharges(ctlGrid& grid, db::Recordset& rs, int phicColumn, int groupColumn,
                        const std::function<void(int row)>& writeLine)
{
    if (rs.Eof())
        return;
    auto text = [&](const char* name) { return lang::ToText(rs[QString::fromLatin1(name)]); };
    auto phic = [&] {
        const QVariant value = rs[QStringLiteral("PHIC")];
        return Fixed2(value.isNull() ? lang::Currency() : lang::CCur(value));
    };
    int row = 0;
    auto nextRow = [&] {
        ++row;
        // Adds a row only when the grid is full: with Rows() at 2, row 1 fits and row 2 makes it
        // 3.
        if (row >= grid.Rows())
            grid.SetRows(static_cast<int>(grid.Rows() + 1));
    };
    // Not empty, so that a first record with an empty MedicareType still opens a group.
    QString previous = QStringLiteral("X");
    while (!rs.Eof()) {
        nextRow();
        const QString group = text("MedicareType");
        const bool opensGroup = group != previous;
        if (opensGroup) {
            grid.SetText(row, 1, GroupTitle(group));
            grid.SetText(row, groupColumn, group);
        }
        if (text("TransType") == u"1") {
            grid.SetText(row, phicColumn, phic());
        } else {
            // The heading has taken the current row, so its first line needs another.
            if (opensGroup)
                nextRow();
            grid.SetText(row, 0, text("RevenueID"));
            grid.SetText(row, 1, QStringLiteral(">>") + text("Description"));
            const QString phicText = phic();
            grid.SetText(row, phicColumn, phicText == u"0.00" ? QString() : phicText);
            grid.SetText(row, groupColumn, group);
            writeLine(row);
        }
        previous = group;
        rs.MoveNext();
    }
    grid.SetRows(static_cast<int>(grid.Rows() + 1));
}

} // namespace breakdown
