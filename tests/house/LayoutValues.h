#pragma once

#include <QHash>
#include <QList>
#include <QString>

// What a report layout does with the values its command reads. A layout's file (.rpt) or shared part (.part) is
// read as text with the parts it includes, so that a group in one part finds the column another part's command
// defines.
namespace house {

struct LayoutFinding {
    QString where; // "File.rpt:12"
    QString how;
};

// A file sent out (a bank's diskette layout, DiskString*.rpt, exported as plain text at twelve characters to the
// inch) carries the whole of every value that says where the money goes and how much: a field of an account (a
// column whose name holds "Account", read as it is, through ISNULL or REPLACE) narrower than the column's width in
// the schema, or of a figure made to a fixed width (RIGHT(..., N) AS alias) narrower than N, cuts it. Every such
// field of the layouts in `folder`; `schema` holds the CREATE TABLE texts that give the columns' widths.
QList<LayoutFinding> NarrowBankFields(const QString& folder, const QString& schema);

// A group or sort of a layout on a date turned to text (an alias its command, or an included part's, defines as
// CONVERT(varchar(n), column, style)): "01/05/2027" comes before "12/31/2026", so a stay's or a period's days across
// the year end print out of order and a running balance with them. Every such <Group> and <By> of the layouts and parts
// in `folder`.
QList<LayoutFinding> DatesGroupedAsText(const QString& folder);

} // namespace house
