#pragma once

#include <QList>
#include <QStringList>

namespace house {

struct SourceFile;

// The windows the stay's ledger opens only once it found the stay's receivable header, by name, sorted.
QStringList WindowsOpenedOnAHeader(const QList<SourceFile>& sources);

// The windows the stay's ledger opens only once it found the stay's receivable header (a window named by its opener,
// "frmX", followed before the statement's end by RequireReceivableHeader() or HeaderOrManualPosting()), each named by
// its source file, that never ask again inside their save whether the header still stands
// (receivableheader::RefuseGoneSince): their save rests on a header another workstation's purge may have taken since.
// A window of `exempt` (its file's name) is left out; a gated window whose source is not found is named by itself.
QStringList PostingsOnAHeaderReadBefore(const QList<SourceFile>& sources, const QStringList& exempt = {});

} // namespace house
