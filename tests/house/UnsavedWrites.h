#pragma once

#include "SourceScan.h"

#include <QList>
#include <QString>

// A save that sends more than one writing statement runs them in one transaction (session::SaveInTransaction, or
// session::InTransaction below a window): a failure after the first statement otherwise leaves the first one written.
// The saves are found by what writes, not by what calls the session: every statement sent through
// session::Connection().Execute whose text inserts, updates or deletes, or calls a procedure that does.
namespace house {

struct UnsavedWrite {
    QString where;    // path:line of a writing statement
    QString function; // the function that sends it
    QString why;      // "with N writing statements", or "in a loop"
};

// Every function of the program under `root` (src, leaving out src/platform, which lies below the session) that sends
// more than one writing statement through session::Connection() (by that name, a name bound to it, a helper given it,
// or a lambda, a function or a macro that sends what it is given), or one in a loop, outside a transaction of the
// session: neither within the call of SaveInTransaction, InTransaction, InTransactionHolding or DrawNumber, nor in a
// function called only there; and every transaction a function opens by hand or in a statement's text.
QList<UnsavedWrite> WritesOutsideATransaction(const QString& root);

// Every box a window declares that no save writes (ui::NoColumn) whose text a function of that window that sends a
// writing statement reads (by its variable, found by its object name, or handed to a helper): the box then goes into a
// column its declaration does not hold it to, and a long entry fails the save at the server. `why` is the box.
QList<UnsavedWrite> NoColumnBoxesSaved(const QString& root);

} // namespace house
