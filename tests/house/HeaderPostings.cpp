/*
 * Finds the windows that the patients' ledger opens behind a receivable-header gate, then looks in
 * each window's own source for the call that checks the header again. The first function reads
 * only frmPatientsLedger.cpp; the second takes its names and searches the src/ paths for their
 * files.
 */
#include "HeaderPostings.h"

#include "SourceScan.h"

#include <QRegularExpression>
#include <QSet>

namespace house {

QStringList WindowsOpenedOnAHeader(const QList<SourceFile>& sources)
{
    // The opener's name and the gate in one statement or condition: `window("frmX"); open && Gate()` and
    // `FindCommand(QStringLiteral("frmX")); if (!open || !Gate())`.
    static const QRegularExpression gated(
        QStringLiteral("\"(frm\\w+)\"\\)\\)?;[^;{}]*\\b(?:RequireReceivableHeader|HeaderOrManualPosting)\\(\\)"));
    QSet<QString> windows;
    for (const SourceFile& source : sources) {
        if (!source.path.endsWith(QStringLiteral("/frmPatientsLedger.cpp")))
            continue;
        for (auto m = gated.globalMatch(source.text); m.hasNext();)
            windows.insert(m.next().captured(1));
    }
    // A QSet has no fixed order, so the names are sorted to give the same list on every run.
    QStringList names(windows.begin(), windows.end());
    names.sort();
    return names;
}

QStringList PostingsOnAHeaderReadBefore(const QList<SourceFile>& sources, const QStringList& exempt)
{
    QStringList found;
    for (const QString& window : WindowsOpenedOnAHeader(sources)) {
        if (exempt.contains(window))
            continue;
        // The leading slash demands the whole file name: /frmNote.cpp does not match
        // src/MyfrmNote.cpp.
        const QString file = u'/' + window + QStringLiteral(".cpp");
        bool seen = false;
        for (const SourceFile& source : sources)
            if (source.path.startsWith(QStringLiteral("src/")) && source.path.endsWith(file)) {
                seen = true;
                if (!CodeOnly(source.text).contains(QStringLiteral("receivableheader::RefuseGoneSince(")))
                    found << source.path;
            }
        if (!seen)
            found << window;
    }
    found.sort();
    return found;
}

} // namespace house
