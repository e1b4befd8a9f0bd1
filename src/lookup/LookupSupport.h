#pragma once

#include "platform/db/Recordset.h"

#include <QPointer>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QIcon;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace ui {
class FlexGrid;
} // namespace ui

// What the look-up windows share: the pick-list placeholder, keys, titles, buttons and sorting.
namespace lookup {

// A pick-list's SQL text: every "##" of the query replaced by the search text. The placeholder
// stands inside a text literal, so an apostrophe of the search text is doubled there; any other
// text goes in unchanged.
QString ReplaceCriteria(const QString& query, const QString& criteria);

// The search text as the inside of a T-SQL text literal (apostrophes doubled).
QString LiteralBody(const QString& text);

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

} // namespace lookup
