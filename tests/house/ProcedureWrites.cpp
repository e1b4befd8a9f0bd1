#include "ProcedureWrites.h"

#include <QRegularExpression>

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
        const QString bare = CodeOnly(file.text);
        for (auto m = code.globalMatch(bare); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            found.append({file.path + ':' + QString::number(LineAt(file.text, hit.capturedStart())), hit.captured()});
        }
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
            if (!refused.match(bare.mid(hit.capturedEnd())).hasMatch())
                found.append({file.path + ':' + QString::number(LineAt(file.text, hit.capturedStart())),
                              QStringLiteral("unchecked date")});
        }
    }
    return found;
}

} // namespace house
