#pragma once

#include <QString>

#include <optional>

class QFormLayout;
class QLineEdit;
class QWidget;

// What a save writes each box of a window into. A box whose text goes into a column of the hospital's database takes
// no more characters than that column holds, so that a long entry stops at the box instead of failing the save with
// the server's "String or binary data would be truncated", which names a column and no box. The window declares it
// where it builds the box, next to nothing else: the column as the save's statement writes it
// ("Patient_Data..tbMasterInfo.BarangayCaptain"), and the characters the box takes, the column's declared width
// (schema/<database>.sql, the same on the hospital's server) or fewer where the window takes fewer.
//
// A box the save writes into a money column is an amount box (platform/ui/AmountBox.h) and declares its column
// with width 0. A box whose text no save writes (a search, a code looked up, a name shown) says so, so that a walk
// over every box of every window finds each one declared.
namespace ui {

// Gives a line box its maximum length and keeps the column with it. A many-line box is not cut (a pasted text would
// lose its end unseen): its save refuses more than the width, naming it, with the focus on the box. A width of 0
// declares the column and sets no limit: an amount box, whose amount rule limits it.
void FitToColumn(QWidget* box, const QString& column, int width);

// A box whose text no save of its window writes.
void NoColumn(QWidget* box);

// A row of a log-in form: a line box named `name` under `label`, added to `form`, fitted to `column` (as the save
// writes it) or, with no column, a password box of at most `width` characters, which no save writes as typed (only
// its derived key is kept).
QLineEdit* LogInFormBox(QFormLayout* form, QWidget* parent, const char* name, const char* label, const char* column,
                        int width);

// What the window declared of a box: the column (empty when none was declared), whether it was declared as
// written by no save, and the characters it takes (0 for no limit).
struct BoxColumn {
    QString column;
    bool noColumn = false;
    int limit = 0;
};
BoxColumn ColumnOf(const QWidget* box);

// An entry grid's column a clerk types text into (a remark, a reference or receipt number typed in a cell) is declared
// as a box is, column by column of the grid, and its cells then take no more than the column their save writes holds:
// the grid's entry box is fitted to the column of the cell it stands over (FitEntryToColumn). An amount column is
// the grid's own amount rule's (ctlGrid::KeepStoredAmounts, a billing grid's entry type 2) and needs no declaration.
void FitToColumn(QWidget* grid, int gridColumn, const QString& column, int width);
void NoColumn(QWidget* grid, int gridColumn);
BoxColumn ColumnOf(const QWidget* grid, int gridColumn);

// Gives the entry box of `grid`, standing over a cell of `gridColumn`, the characters that column takes; no limit
// where it declared none.
void FitEntryToColumn(QLineEdit* entry, const QWidget* grid, int gridColumn);

// What a save keeps of the answer a clerk types into an input box (a reference, a remark, an amount), declared where
// the window asks, as a box declares its column: the text column the answer is written into and the characters that
// column holds, or the money column of an amount, which follows the amount rule (platform/ui/AmountBox.h).
struct AnswerColumn {
    QString column;
    int width = 0;
    bool amount = false;
};
inline AnswerColumn TextAnswer(const QString& column, int width)
{
    return {column, width, false};
}
inline AnswerColumn AmountAnswer(const QString& column)
{
    return {column, 0, true};
}

// Asks with the program's input box and answers what the save will keep: a text as typed ("" when none was given,
// Cancel included), an amount as the box would show it stored ("100.125" is "100.13"). Nothing for a text longer than
// its column holds or an answer that is no amount ("1-2"): the window refuses it with its own message, nothing saved.
std::optional<QString> AskForColumn(const AnswerColumn& kept, const QString& prompt, const QString& title = QString(),
                                    const QString& defaultText = QString());

} // namespace ui
