#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QPair>
#include <QString>

class QBoxLayout;
class QLineEdit;
class QWidget;
class ctlGrid;

namespace db {
class Recordset;
}

namespace breakdown {

// The pieces the allocation windows build their boxes and grids from, and read their grids and records with.

QLineEdit* LineBox(QWidget* parent, const QString& name, bool readOnly = true);
// A framed grid with its caption, stretched into layout.
ctlGrid* AddGridFrame(QWidget* parent, QBoxLayout& layout, const QString& caption, const QString& name);
// Sets the grid's columns, their headings (row 0, from column 1) and widths in twips, and locks every
// column but open.
void SetUpGridColumns(ctlGrid& grid, const QList<QPair<QString, int>>& columns, int open);
// A row of the grid being filled, the grid growing as needed.
int NextRow(ctlGrid& grid, int& row);
lang::Currency CellAmount(const ctlGrid& grid, int row, int col);
QString FieldText(db::Recordset& rs, const char* name);
// A null field reads as zero.
lang::Currency FieldAmount(db::Recordset& rs, const char* name);

enum class SecondaryLookup {
    Numeric,
    Found,
    Inactive,
    Unknown
};
// Looks up the secondary account's company from the code typed in account (or from the browse when one was
// asked for); a numeric code is the patient's own and is left alone. A company found fills both boxes; an
// inactive one is refused and a code not found is told, both boxes cleared. The browse request stays for
// the caller to end.
SecondaryLookup LookUpSecondaryAccount(QLineEdit& account, QLineEdit& company);

} // namespace breakdown
