#pragma once

#include "SourceScan.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where the program sets a fact that one rule decides (a refund voucher and its lines, a period's interest, a
// statutory discount, a stay's dates and status, what a salary deduction may take): the rule's own unit builds its
// statements, every window sets the fact by calling the rule, and a window that sends the rule's statement text, or
// writes the fact its own way, skips the rule's refusals.
namespace house {

struct OneRule {
    QString name;
    // The units of the rule itself (sources under src/), left out of the search.
    QStringList owners;
    // The functions of the rule a window calls.
    QStringList calls;
    // Patterns (case aside) of the statement texts that set the fact: the rule's procedure, and the writes of its
    // table a window could send its own way.
    QStringList statements;
};

struct FactSetter {
    QString where; // "src/allocation/frmX.cpp:12"
    QString how;   // the rule's function called, or the start of the statement text that sets the fact
};

// The sources a search reads: those under src/ of `root`, but the embedded server's (its procedures and data are the
// hospital's side).
QList<SourceFile> ProgramSourcesOf(const QString& root);
// Every call of the rule's functions and every statement text matching its patterns in `sources`, outside the rule's
// own units.
QList<FactSetter> FactSetters(const QList<SourceFile>& sources, const OneRule& rule);

} // namespace house
