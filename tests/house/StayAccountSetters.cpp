/*
 * Searches each source twice: its blanked code for calls of the move, and its string literals for
 * SQL that names the procedure or updates the account. Both kinds of finding go into one list,
 * file by file in path order, with a file's calls before its statements.
 */
#include "StayAccountSetters.h"

#include "SourceScan.h"

#include <QRegularExpression>

namespace house {

QList<StayAccountSetter> StayAccountSetters(const QString& root)
{
    static const QString owner = QStringLiteral("src/accounts/StayAccountMove.cpp");
    static const QRegularExpression call(QStringLiteral("\\bMoveStayToAccount\\s*\\("));
    static const QRegularExpression procedure(QStringLiteral("sp_TOLV_UpdateAccountNum"),
                                              QRegularExpression::CaseInsensitiveOption);
    // [^;]* crosses line breaks but not a semicolon, so the table and the column must stand in the
    // same statement, as in UPDATE tbPatient SET AccountNum = ?.
    static const QRegularExpression update(
        QStringLiteral("\\bUPDATE\\s+[\\w.\\[\\]]*\\b(tbPatient|tbOutPatient|tbTolvMaster)\\b[^;]*\\bAccountNum\\s*="),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<StayAccountSetter> found;
    for (const SourceFile& file :
         SourcesUnder(root, {QStringLiteral("src")}, {QStringLiteral("src/platform/localserver/procedures")})) {
        if (file.path == owner)
            continue;
        const QString code = CodeOnly(file.text);
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const qsizetype at = it.next().capturedStart();
            // A name straight after void is a declaration, not a call. The offset comes from the
            // blanked code, yet LineAt may count in the original, since both have the same length
            // and line breaks.
            if (!code.left(at).trimmed().endsWith(QLatin1String("void")))
                found.append({QStringLiteral("%1:%2").arg(file.path).arg(LineAt(file.text, at)),
                              QStringLiteral("MoveStayToAccount")});
        }
        // A statement may be spread over several literals: each is read with the ones that follow it on its line.
        for (const Literal& literal : StringLiterals(file.text)) {
            if (procedure.match(literal.text).hasMatch() || update.match(literal.text).hasMatch())
                found.append(
                    {QStringLiteral("%1:%2").arg(file.path).arg(LineAt(file.text, literal.at)), literal.text.left(60)});
        }
    }
    return found;
}

} // namespace house
