/*
 * Collects source files and separates their text into code, comments and literals with a light
 * scanner. CodeOnly and StringLiterals both run on walk, which hands each range to a callback: one
 * blanks the ranges in a copy, the other gathers what the literals hold. Blanking keeps the
 * length, so an offset found in the copy also fits the original text. AfterClosing and
 * CallArguments just count brackets, so they expect text that CodeOnly has already blanked.
 */
#include "SourceScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>

namespace house {

namespace {

QString read(const QString& path)
{
    // A file that cannot be opened reads as empty text and still gets its entry in the list.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool skipped(const QString& path, const QStringList& skip)
{
    // The added slash limits the match to whole folders: skipping src/plat leaves
    // src/platform/a.cpp in.
    return std::any_of(skip.begin(), skip.end(), [&](const QString& folder) { return path.startsWith(folder + '/'); });
}

// Where the literal that starts at `at` ends (just after its closing quote), the raw ones R"x(...)x" included.
qsizetype literalEnd(const QString& text, qsizetype at, bool raw)
{
    if (raw) {
        const qsizetype open = text.indexOf(u'(', at);
        if (open < 0)
            return text.size();
        // A raw literal ends only at its own delimiter: for R"x(a)b)x" the search is for )x", so
        // the first parenthesis does not close it.
        const QString closing = ')' + text.mid(at + 1, open - at - 1) + '"';
        const qsizetype close = text.indexOf(closing, open);
        return close < 0 ? text.size() : close + closing.size();
    }
    const QChar quote = text[at];
    // A backslash takes the next character with it: in "a\"b" the scan stands at 1, 2, 4 and 5,
    // and 6 is returned. A bare line break also stops it, so an unclosed quote does not swallow
    // the lines below.
    qsizetype i = at + 1;
    while (i < text.size() && text[i] != quote && text[i] != u'\n')
        i += text[i] == u'\\' ? 2 : 1;
    return std::min(i + 1, text.size());
}

bool startsRawLiteral(const QString& text, qsizetype i)
{
    // An R that ends a longer word, as in VAR"x", belongs to that word.
    return text[i] == u'R' && i + 1 < text.size() && text[i + 1] == u'"' &&
           (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == u'_'));
}

// Walks the text's comments and literals: `comment` and `literal` get the range of each.
template <class Comment, class Found>
void walk(const QString& text, Comment&& comment, Found&& literal)
{
    qsizetype i = 0;
    // Each range is jumped over whole, so // inside a string is no comment and a quote inside a
    // comment opens nothing.
    while (i < text.size()) {
        if (text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'/') {
            const qsizetype end = text.indexOf(u'\n', i);
            comment(i, end < 0 ? text.size() : end);
            i = end < 0 ? text.size() : end;
        } else if (text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            comment(i, end < 0 ? text.size() : end + 2);
            i = end < 0 ? text.size() : end + 2;
        } else if (startsRawLiteral(text, i)) {
            const qsizetype end = literalEnd(text, i + 1, true);
            literal(i + 1, end, true);
            // A quote right after a digit is a separator, as in 1'000.
            i = end;
        } else if (text[i] == u'"' || (text[i] == u'\'' && !(i > 0 && text[i - 1].isDigit()))) {
            const qsizetype end = literalEnd(text, i, false);
            if (text[i] == u'"')
                literal(i, end, false);
            else
                comment(i + 1, end - 1); // a character: nothing of it is code
            i = end;
        } else {
            ++i;
        }
    }
}

void blank(QString& text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (text[i] != u'\n')
            text[i] = u' ';
}

} // namespace

QList<SourceFile> SourcesUnder(const QString& root, const QStringList& folders, const QStringList& skip)
{
    QList<SourceFile> sources;
    const QDir base(root);
    for (const QString& folder : folders) {
        QDirIterator it(base.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = base.relativeFilePath(it.next());
            if (!skipped(path, skip))
                sources.append({path, read(base.filePath(path))});
        }
    }
    // QDirIterator promises no order; the sort keeps the results the same from run to run.
    std::sort(sources.begin(), sources.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return sources;
}

QList<SourceFile> FilesUnder(const QString& root, const QString& folder, const QString& suffix)
{
    QList<SourceFile> files;
    const QDir base(root);
    QDirIterator it(base.filePath(folder), {'*' + suffix}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = base.relativeFilePath(it.next());
        files.append({path, read(base.filePath(path))});
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

QString CodeOnly(const QString& text)
{
    QString code = text;
    // The walk reads the untouched text while the copy is blanked, so the blanks cannot disturb
    // the scan.
    walk(
        text, [&](qsizetype from, qsizetype to) { blank(code, from, to); },
        [&](qsizetype from, qsizetype to, bool raw) {
            // The quotes stay, so that the code still shows a literal there.
            blank(code, raw ? text.indexOf(u'(', from) + 1 : from + 1, to - 1);
        });
    return code;
}

QList<Literal> StringLiterals(const QString& text)
{
    QList<Literal> literals;
    walk(
        text, [](qsizetype, qsizetype) {},
        [&](qsizetype from, qsizetype to, bool raw) {
            if (raw) {
                const qsizetype open = text.indexOf(u'(', from);
                const QString delimiter = text.mid(from + 1, open - from - 1);
                // For "x(ab)x" with from 0, open is 2 and to is 8, so the length is 8 - 2 - 3 - 1
                // = 2, which is ab.
                literals.append({from, text.mid(open + 1, to - open - 3 - delimiter.size())});
            } else {
                literals.append({from, text.mid(from + 1, to - from - 2)});
            }
        });
    return literals;
}

int LineAt(const QString& text, qsizetype offset)
{
    return int(QStringView(text).left(offset).count(u'\n')) + 1;
}

qsizetype AfterClosing(const QString& code, qsizetype open)
{
    // Only the kind of bracket found at `open` is counted, so the offset must stand on the bracket
    // itself; anything but (, [ or { is taken for <.
    const QChar opening = code[open];
    const QChar closing = opening == u'(' ? u')' : opening == u'[' ? u']' : opening == u'{' ? u'}' : u'>';
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == opening)
            ++depth;
        else if (code[i] == closing && --depth == 0)
            return i + 1;
        else if (opening == u'<' && (code[i] == u';' || code[i] == u'{'))
            return -1; // a comparison, not a template's arguments
    }
    return -1;
}

QList<std::pair<qsizetype, qsizetype>> CallArguments(const QString& code, qsizetype open)
{
    QList<std::pair<qsizetype, qsizetype>> arguments;
    // An unclosed call gives -2 here and so no arguments.
    const qsizetype close = AfterClosing(code, open) - 1;
    if (close < 0)
        return arguments;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u',' && depth == 0) {
            arguments.append({start, i});
            start = i + 1;
        }
    }
    // The last argument has no comma after it. In f(a, g(b, c)) with `open` at 1, the ranges are
    // (2, 3) and (4, 12), blanks included; an empty call gives one empty range.
    arguments.append({start, close});
    return arguments;
}

} // namespace house
