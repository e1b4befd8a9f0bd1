#pragma once

#include "platform/db/Recordset.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace db {
class Connection;
} // namespace db

class QHBoxLayout;
class QLabel;
class QIcon;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace ui {
class FlexGrid;
} // namespace ui

// What the look-up windows share: the login connection, the pick-list placeholder and the binding
// of a result to a grid.
namespace lookup {

// CurrentUser's connection; db::Error when nobody is logged in.
db::Connection& LoginConnection();

// Runs a statement on the login connection and reads its rows (a client-side result).
db::Recordset OpenClient(const QString& sql);

// A pick-list's SQL text: every "##" of the query replaced by the search text. The placeholder
// stands inside a text literal, so an apostrophe of the search text is doubled there; any other
// text goes in unchanged.
QString ReplaceCriteria(const QString& query, const QString& criteria);

// The search text as the inside of a T-SQL text literal (apostrophes doubled).
QString LiteralBody(const QString& text);

// Fills a flex grid with a result: row 0 holds the column names, one row per result row below.
// With a leading fixed column (the hierarchical grid's binding) the k-th result column stands in
// grid column k and column 0 stays empty; without it, in column k - 1. An empty result leaves the
// heading row and one blank row.
void BindGrid(ui::FlexGrid& grid, const db::ResultSet& result, bool leadingFixedColumn);

// Makes a data row the grid's current row and shows the grid from its first column (the row
// highlight alone would scroll the view to the last column).
void ShowRow(ui::FlexGrid& grid, int row);

// Upper-cases a typed character and drops an apostrophe (0), the key rule of the search windows.
int UpperNoApostrophe(int keyCode);
// Upper-cases a typed character, nothing else.
int UpperOnly(int keyCode);

// The pick-lists' title: bold, 1.4 times the label's size.
void EmphasizeTitle(QLabel& title);

// The pick-lists' two buttons (object names cmdSelect and cmdCancel, neither a default button),
// added to the bottom bar in that order.
void AddSelectCancel(QHBoxLayout& bottom, QWidget* parent, const QString& selectCaption,
                     const QString& cancelCaption, QPointer<QPushButton>& select, QPointer<QPushButton>& cancel);

// The role under which list-view header and row items keep their icon's key ("ArrowUp",
// "ArrowDown", "Blank", ...).
constexpr int kIconKeyRole = Qt::UserRole + 1;

// A click on list column `column` (1-based, in range): flips that column's order in
// descendingByColumn[column], sorts the list by the column, and marks its header "ArrowDown" or
// "ArrowUp" and every other header "Blank", each with the icon iconOf gives for the key.
void SortByClickedColumn(QTreeWidget& list, int column, bool* descendingByColumn,
                         const std::function<QIcon(const QString&)>& iconOf);

// The icon key of a list's header column (1-based); "" without a list.
QString HeaderIconKey(const QTreeWidget* list, int column);

// The whole text of a result cell ("" for NULL).
QString CellText(const QVariant& value);

} // namespace lookup
