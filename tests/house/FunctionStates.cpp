/*
 * Lists the SQLite functions registered with user data of their own. It finds each registration in
 * the code, splits its arguments and reports those whose fifth argument, the pointer SQLite keeps
 * for the function, is not a plain null.
 */
#include "FunctionStates.h"

#include <QRegularExpression>

namespace house {

QList<KeptFunctionValue> FunctionsKeepingAValue(const QList<SourceFile>& sources)
{
    static const QRegularExpression made(QStringLiteral("\\bsqlite3_create_function(?:16|_v2|_window)?\\s*\\("));
    static const QRegularExpression none(QStringLiteral("^(?:nullptr|NULL|0)$"));
    QList<KeptFunctionValue> found;
    for (const SourceFile& source : sources) {
        const QString code = CodeOnly(source.text);
        for (auto it = made.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // The pattern ends with the opening bracket, so one before the end of the match is
            // where the arguments start.
            const auto arguments = CallArguments(code, match.capturedEnd() - 1);
            if (arguments.size() < 5)
                continue;
            // The value as code, its comments left out; the name as written, which the code blanks.
            const auto span = [](const QString& text, std::pair<qsizetype, qsizetype> argument) {
                return text.mid(argument.first, argument.second - argument.first).simplified();
            };
            const QString value = span(code, arguments[4]);
            // Only a bare null counts as nothing kept; a cast one such as (void*)0 is reported.
            if (none.match(value).hasMatch())
                continue;
            found.append({source.path + QLatin1Char(':') + QString::number(LineAt(source.text, match.capturedStart())),
                          span(source.text, arguments[1]), value});
        }
    }
    return found;
}

} // namespace house
