/*
 * Searches the C++ sources of the embedded server's procedures, by regular expressions, for three
 * habits: reaching the database round the context, reading a date without refusing an empty
 * result, and turning a caller's text into a number unchecked. Each search reads the files afresh,
 * matches on the code as CodeOnly gives it, and turns the offset of a hit into a line of the
 * original text. It judges by the shape of the text and knows no types, so a procedure passes by
 * being written in one of the forms the patterns accept.
 */
#include "ProcedureWrites.h"

#include <QRegularExpression>
#include <QSet>

namespace house {

QList<WriteRoundTheContext> WritesRoundTheContext(const QString& root)
{
    // the connection, its handle or SQLite itself in the code; tsql_store in a statement's text
    static const QRegularExpression code(
        QStringLiteral("\\bConnection\\s*\\(\\s*\\)|\\bHandle\\s*\\(\\s*\\)|\\bRunNative\\b|\\bRunListing\\b|"
                       "\\bsqlite3_\\w+"));
    static const QRegularExpression text(QStringLiteral("\\btsql_store\\b"), QRegularExpression::CaseInsensitiveOption);
    QList<WriteRoundTheContext> found;
    for (const SourceFile& file : SourcesUnder(root, {QStringLiteral("src/platform/localserver/procedures")})) {
        // A place found in bare is looked up in file.text below, which relies on CodeOnly leaving
        // every character at its offset.
        const QString bare = CodeOnly(file.text);
        for (auto m = code.globalMatch(bare); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            found.append({file.path + ':' + QString::number(LineAt(file.text, hit.capturedStart())), hit.captured()});
        }
        // SQL stands inside string literals, so tsql_store is sought there and not in the code. A
        // literal gives one finding however often it names it.
        for (const Literal& literal : StringLiterals(file.text)) {
            if (literal.text.contains(text))
                found.append({file.path + ':' + QString::number(LineAt(file.text, literal.at)),
                              QStringLiteral("tsql_store by hand")});
        }
    }
    return found;
}

QList<WriteRoundTheContext> UncheckedDateArguments(const QString& root)
{
    static const QRegularExpression call(QStringLiteral("\\bToStoredDateTime\\s*\\("));
    // the refusal that follows a checked reading in the next statement, or the checked reading it falls back to
    static const QRegularExpression refused(
        QStringLiteral("^[^;]*;[^;]*\\bisEmpty\\s*\\([^;]*\\b(throw|StoredDateArgument)\\b"));
    QList<WriteRoundTheContext> found;
    for (const SourceFile& file : SourcesUnder(root, {QStringLiteral("src/platform/localserver/procedures")})) {
        const QString bare = CodeOnly(file.text);
        for (auto m = call.globalMatch(bare); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            // The text starts just after the opening bracket, so the pattern's first ';' ends the
            // reading itself. "d = ToStoredDateTime(x); if (d.isEmpty()) throw ..." passes; with
            // another statement between the test and the throw, its ';' breaks the match and the
            // reading is reported.
            if (!refused.match(bare.mid(hit.capturedEnd())).hasMatch())
                found.append({file.path + ':' + QString::number(LineAt(file.text, hit.capturedStart())),
                              QStringLiteral("unchecked date")});
        }
    }
    return found;
}

namespace {

// The receiver of the member call whose dot stands at `dot`: names, calls and member accesses back to where the
// expression begins ("context.Scalar(...)", "row.value(3)", "args.value(2).toString().trimmed()").
QString receiverOf(const QString& code, qsizetype dot)
{
    // Each turn of the loop steps back over one link, a name with its call brackets if it has
    // them, and goes on while a '.', "->" or "::" stands before it. For "args.value(2).toInt(" it
    // takes "value(2)", then "args", and returns "args.value(2)". A ']' is not stepped over, so
    // for "row[3].toInt(" the receiver is empty.
    qsizetype i = dot;
    for (;;) {
        qsizetype k = i - 1;
        while (k >= 0 && code[k].isSpace())
            --k;
        if (k >= 0 && code[k] == u')') {
            int depth = 0;
            // Going backwards, ')' opens a level and '(' closes one, so nested calls among the
            // arguments are skipped whole.
            for (; k >= 0; --k) {
                if (code[k] == u')')
                    ++depth;
                else if (code[k] == u'(' && --depth == 0)
                    break;
            }
            --k;
            while (k >= 0 && code[k].isSpace())
                --k;
        }
        while (k >= 0 && (code[k].isLetterOrNumber() || code[k] == u'_'))
            --k;
        i = k + 1;
        qsizetype before = k;
        while (before >= 0 && code[before].isSpace())
            --before;
        if (before >= 0 && code[before] == u'.') {
            i = before;
            continue;
        }
        if (before >= 1 && ((code[before] == u'>' && code[before - 1] == u'-') ||
                            (code[before] == u':' && code[before - 1] == u':'))) {
            i = before - 1;
            continue;
        }
        return code.mid(i, dot - i).simplified();
    }
}

} // namespace

QList<WriteRoundTheContext> UncheckedNumberArguments(const QString& root)
{
    static const QRegularExpression call(
        QStringLiteral("\\.\\s*to(Int|UInt|LongLong|ULongLong|Double|Float|Short|UShort|Long|ULong)\\s*\\("));
    static const QRegularExpression flag(QStringLiteral("^\\s*&\\s*(\\w+)\\s*$"));
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\w+)"));
    QList<WriteRoundTheContext> found;
    for (const SourceFile& file : SourcesUnder(root, {QStringLiteral("src/platform/localserver/procedures")})) {
        const QString bare = CodeOnly(file.text);
        const QStringList lines = file.text.split(u'\n');
        QSet<int> marked; // the lines whose "lenient:" mark exempts a conversion
        for (auto m = call.globalMatch(bare); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            const int line = LineAt(file.text, hit.capturedStart());
            // AfterClosing gives the place just past the closing bracket, hence the 1 taken off to
            // cut out the argument alone.
            const qsizetype close = AfterClosing(bare, hit.capturedEnd() - 1);
            const QString argument = bare.mid(hit.capturedEnd(), close - 1 - hit.capturedEnd());
            // an ok flag read again within the next two statements
            if (const QRegularExpressionMatch ok = flag.match(argument); ok.hasMatch()) {
                // Sections 0 to 2 are the rest of this statement and the two after it. The flag
                // must be the sole argument: "toInt(&ok, 16)" does not match and gains nothing
                // here.
                const QString after = bare.mid(close).section(u';', 0, 2);
                if (after.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(ok.captured(1)))))
                    continue;
            }
            // The mark is a comment, so it is read from the original lines, on the line where the
            // conversion's dot stands. It is tested before the receiver, so it counts as used even
            // on a value read from a query, but not on a conversion already passed by its flag.
            if (lines.value(line - 1).contains(QLatin1String("// lenient:"))) {
                marked.insert(line);
                continue;
            }
            // a value the procedure read: straight from its query, or a row or value it keeps from one
            const QString receiver = receiverOf(bare, hit.capturedStart());
            if (receiver.contains(QRegularExpression(QStringLiteral("\\b(Scalar|Query)\\s*\\("))))
                continue;
            // The first name of the receiver, "row" in "row.value(3)", is exempt if the file
            // declares it as a QList<QVariant> or assigns it from "context.". The whole file is
            // searched, not just the procedure around the call.
            const QString name = leading.match(receiver).captured(1);
            if (!name.isEmpty() &&
                (bare.contains(QRegularExpression(QStringLiteral("QList<QVariant>\\s*&?\\s*%1\\b").arg(name))) ||
                 bare.contains(QRegularExpression(QStringLiteral("\\b%1\\s*=\\s*context\\s*\\.").arg(name)))))
                continue;
            found.append({file.path + ':' + QString::number(line),
                          receiver + hit.captured().simplified() + argument.simplified() + QLatin1Char(')')});
        }
        // A mark on a line with no conversion exempts nothing: it would hide one written there later.
        for (int line = 1; line <= lines.size(); ++line)
            if (lines[line - 1].contains(QLatin1String("// lenient:")) && !marked.contains(line))
                found.append({file.path + ':' + QString::number(line),
                              QStringLiteral("a \"lenient:\" mark on a line with no conversion to exempt")});
    }
    return found;
}

} // namespace house
