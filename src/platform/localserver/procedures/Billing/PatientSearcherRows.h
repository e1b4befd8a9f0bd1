#pragma once

#include "platform/localserver/Registry.h"

// The rows of the patient searcher's four procedures, which all take 'last name', 'hospital number',
// 'stay number'. A last name may be written "LAST, FIRST, MIDDLE": each part given is the beginning
// of that name. The numbers match exactly, or with the leading zeros of the stored number left out.
// Three empty values list every row. Each search is written so that an index serves it: the last name
// by its range on the name index, a number by its key or by the index of the number without its zeros.
namespace localserver::procedures {

// The rows of "column LIKE text || '%'" (% and _ are wildcards, ASCII letters match in either case) lie
// in a range of the column's text collation, which an index on the column serves: from the plain
// beginning of text (up to its first wildcard) to that beginning followed by the highest character.
// Returns that range as a condition and appends its two bounds to values (the condition's slots follow
// the values already there); "" when text has no plain beginning. The LIKE itself still decides.
QString PrefixRange(const QString& column, const QString& text, QList<QVariant>& values);

// A name as the searcher's box can type it: the patient's name without the marks the box cannot hold (an apostrophe,
// or the backtick an apostrophe was once stored as), so that O'BRIEN is found by OBRIEN. `column` the name's SQL.
QString TypableNameSql(const QString& column);
// The condition that the name `column` begins with `text` typed without those marks: the typable name compared, and
// the name index served by the ranges of `text` and of `text` with one mark after each of its letters (the marks of
// a name stand inside it, never first), appended to values as PrefixRange does; a mark beyond the text's length needs
// no range of its own. "" when text is empty.
QString TypedNameCondition(const QString& column, const QString& text, QList<QVariant>& values);
// A typed name without the marks TypableNameSql leaves out, for a caller whose text may still hold one.
QString WithoutNameMarks(QString text);
// The condition that the name `column` is the name `text` a box typed: the typable name equal to the text without the
// marks, case and trailing blanks aside (the text collation), the name index served by TypedNameCondition's ranges.
// Values are appended as there. "" when text is empty.
QString TypedNameEqualsCondition(const QString& column, const QString& text, QList<QVariant>& values);
// The whole name "LAST, FIRST MIDDLE" of the master row under `alias`, each part without its blanks and the whole
// without the marks a box cannot hold: what a box that searches by the whole name types, so that "DELA CRUZ, JUAN"
// finds the name stored "DELA CRUZ  " and "OBRIEN" finds O'BRIEN.
QString TypableFullNameSql(const QString& alias);

enum class SearcherKind {
    InPatients,
    OutPatients,
    AllStays,
    MasterFile
};

ProcedureResult SearchPatientRows(ProcedureContext& context, const Arguments& args, SearcherKind kind);

} // namespace localserver::procedures
