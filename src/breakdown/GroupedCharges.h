#pragma once

#include <QString>

#include <functional>

class ctlGrid;

namespace db {
class Recordset;
}

namespace breakdown {

// Fills the hospital-charge grid of the departmental and two-HMO windows from records grouped by
// MedicareType, from row 1: the first record of a group makes the current row its heading (its title in
// column 1, its code in groupColumn); a group's PHIC record (TransType 1) puts its PHIC, "0.00", on the
// current row and nothing else; any other record is a line, written by writeLine on a row of its own (the
// row below the heading for the record that opened the group), which gets ">>" and the description in
// column 1, its revenue code in column 0, its PHIC (blank when 0.00) in phicColumn and the group code. One
// empty row follows the last record; no record leaves the grid as it was.
void LoadGroupedCharges(ctlGrid& grid, db::Recordset& rs, int phicColumn, int groupColumn,
                        const std::function<void(int row)>& writeLine);

} // namespace breakdown
