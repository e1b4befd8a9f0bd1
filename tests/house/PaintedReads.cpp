#include "PaintedReads.h"

#include <QRegularExpression>

namespace house {

namespace {

// What a block says before `at` in its own statements, as code and as written: from its opening brace to `at`, without
// the blocks inside it that close before `at` (another function of the class, a branch left behind).
struct OwnText {
    QString code, written;
};
OwnText ownTextBefore(const QString& text, const QString& code, qsizetype open, qsizetype at)
{
    OwnText own;
    qsizetype i = open + 1;
    while (i < at) {
        if (code[i] == u'{') {
            const qsizetype after = AfterClosing(code, i);
            if (after > 0 && after <= at) {
                i = after;
                continue;
            }
        }
        own.code += code[i];
        own.written += text[i];
        ++i;
    }
    return own;
}

} // namespace

QList<PaintedRead> ReadsOfWhatIsNotDrawn(const QList<SourceFile>& sources)
{
    static const QRegularExpression read(
        QStringLiteral("(?:\\.|->)\\s*(grab|grabWindow)\\s*\\(|QEvent::(Paint|UpdateRequest)\\b"));
    // A Painting kept in code (not in a comment), or the folder's name read as a literal.
    static const QRegularExpression painting(QStringLiteral("\\bsupport::Painting\\s+\\w+\\s*[;{(]"));
    static const QString screenshots = QStringLiteral("\"AR_SCREENSHOT_DIR\"");
    QList<PaintedRead> found;
    for (const SourceFile& source : sources) {
        const QString code = CodeOnly(source.text);
        for (auto it = read.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const qsizetype at = match.capturedStart();
            // The blocks around the read, from the innermost out: the braces still open at the read.
            QList<qsizetype> open;
            for (qsizetype i = 0; i < at; ++i) {
                if (code[i] == u'{')
                    open << i;
                else if (code[i] == u'}' && !open.isEmpty())
                    open.removeLast();
            }
            bool drawn = false;
            for (qsizetype k = open.size() - 1; k >= 0 && !drawn; --k) {
                const OwnText own = ownTextBefore(source.text, code, open[k], at);
                drawn = own.code.contains(painting) || own.written.contains(screenshots);
            }
            if (!drawn)
                found.append({source.path + ":" + QString::number(LineAt(source.text, at)),
                              match.captured(1).isEmpty() ? "QEvent::" + match.captured(2) : match.captured(1)});
        }
    }
    return found;
}

} // namespace house
