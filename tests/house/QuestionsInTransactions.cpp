/*
 * Finds the calls that open a transaction in the program's sources, the embedded server's left
 * out, and searches the text between each call's brackets, where a lambda given to it stands, for
 * anything that waits on the clerk. A question asked by a function called from there is not
 * followed.
 */
#include "QuestionsInTransactions.h"

#include "SourceScan.h"

#include <QRegularExpression>

namespace house {

QStringList QuestionsInsideATransaction(const QList<SourceFile>& sources)
{
    static const QRegularExpression transaction(
        QStringLiteral("\\bsession::(?:SaveInTransaction|InTransaction|InTransactionHolding)\\s*\\("));
    // exec counts only with empty brackets, so a call such as exec(sql) is not taken for a dialog.
    static const QRegularExpression question(
        QStringLiteral("\\bui::(?:MsgBox|InputBox|AskForColumn|SaveFileName|OpenFileName)\\s*\\(|"
                       "\\bShow\\s*\\(\\s*ui::Modal\\s*\\)|\\bQMessageBox\\b|(?:\\.|->)exec\\s*\\(\\s*\\)"));
    QStringList found;
    for (const SourceFile& source : sources) {
        if (!source.path.startsWith(QStringLiteral("src/")) || source.path.contains(QStringLiteral("/localserver/")))
            continue;
        const QString code = CodeOnly(source.text);
        for (auto t = transaction.globalMatch(code); t.hasNext();) {
            const QRegularExpressionMatch call = t.next();
            const qsizetype open = call.capturedEnd() - 1;
            const qsizetype end = AfterClosing(code, open);
            if (end < 0)
                continue;
            const QString span = code.mid(open, end - open);
            // A transaction nested in another is matched too, so a question inside both is listed
            // twice.
            for (auto q = question.globalMatch(span); q.hasNext();)
                found << QStringLiteral("%1:%2")
                             .arg(source.path)
                             .arg(LineAt(source.text, open + q.next().capturedStart()));
        }
    }
    return found;
}

} // namespace house
