#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Reading the program's own sources for the house checks: which files, their code without comments and
// texts, and their string literals.
namespace house {

struct SourceFile {
    QString path; // relative to the tree's root, with forward slashes
    QString text;
};

// Every .cpp and .h under the given folders of `root`, in path order, leaving out the folders of `skip`
// (relative to the root).
QList<SourceFile> SourcesUnder(const QString& root, const QStringList& folders, const QStringList& skip = {});
// The files of a folder of `root` whose names end in `suffix`, in path order.
QList<SourceFile> FilesUnder(const QString& root, const QString& folder, const QString& suffix);

// The text with its comments removed and what its string and character literals hold blanked, the quotes
// and every line break kept, so that an offset in it is the same place in the text.
QString CodeOnly(const QString& text);

struct Literal {
    qsizetype at = 0; // where the literal starts in the text
    QString text;     // what it holds, escapes as written
};
// The string literals of a source in their order, raw ones included.
QList<Literal> StringLiterals(const QString& text);

// The line (from 1) of an offset of a text.
int LineAt(const QString& text, qsizetype offset);

// The position just after the bracket that closes the one at `open` ("(", "[", "{" or "<"), or -1.
qsizetype AfterClosing(const QString& code, qsizetype open);

// The arguments of the call whose parenthesis opens at `open` in a source's code (CodeOnly), as (start, end) of each:
// between its top-level commas.
QList<std::pair<qsizetype, qsizetype>> CallArguments(const QString& code, qsizetype open);

} // namespace house
