#pragma once

#include <QString>

class QLineEdit;

namespace ui {
class FlexGrid;
} // namespace ui

// Shared routines of the build-file windows: text cleaning for SQL arguments, the layout of their
// list grids and the filters of their search boxes.
namespace ModCompany {

// The text trimmed of spaces and upper-cased (every SQL argument of the data classes goes through it).
QString UpperTrim(const QString& text);
// True when the text is empty or spaces only.
bool IsBlank(const QString& text);

// ---- List grids (row 0 is the header row; sizes in twips) ----

// Sets the column count and the headers of columns 1 onward from a list in which every header is
// followed by "?" ("Code?Description?"). Column 0 gets no header; when the list runs out the
// remaining columns keep theirs, and text after the last "?" is not used. Leaves the current
// column at the last column.
void SetGridHeaders(ui::FlexGrid& grid, int columnCount, const QString& headers);
// Aligns the columns from column 0 on, one mark each: "<" left, ">" right, "^" centred; other
// characters use up no column, marks beyond the last column are ignored.
void SetGridAlignment(ui::FlexGrid& grid, const QString& marks);
// Sets the grid's width to its first columnCount columns plus room for the vertical scroll bar when
// it has more rows than visibleRows (310), or a small margin otherwise (50).
void FitGridWidth(ui::FlexGrid& grid, int columnCount, int visibleRows);

// ---- Key input ----

// "1234567890"
QString Digits();
// "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
QString Letters();
// Upper-cases a lower-case letter (in keyCode as well), then passes it when it is one of the allowed
// characters; backspace, tab, enter and escape always pass; any other key gives 0.
int FilterKey(const QString& allowed, int& keyCode);
// For searches typed as "last name, first name": refuses a leading comma or blank and a second comma.
int FilterNameKey(const QString& currentText, int keyCode);
// True when the first character is a letter A to Z in either case.
bool StartsWithLetter(const QString& text);
// Selects the whole text of a box.
void HighlightText(QLineEdit& box);

} // namespace ModCompany
