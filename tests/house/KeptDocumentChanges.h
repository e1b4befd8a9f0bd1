#pragma once

#include <QList>
#include <QString>

// A period's print reads a cashier's documents as they stood at the period's end (documents::DocumentsAsOfSql): each
// change of a row leaves a dated copy of it as it was, written by the schema's triggers. A statement that changes a
// column the print reads of such a table, where no trigger keeps a copy on a change of that column, rewrites the
// period's print after the period: a salary deduction's amounts adjusted in December changed November's prints.
namespace house {

struct UnkeptChange {
    QString where;  // path:line
    QString table;  // as the statement names it
    QString column; // the column read by the print and watched by no trigger
};

// Every UPDATE under `root`/src (the program's statements, the embedded server's procedures and the triggers of its
// schema) that sets a column documents::KeptDocumentsOf reads of its table to another value, which no
// "AFTER UPDATE OF" trigger of that table in `root`/src/platform/localserver/schema names.
QList<UnkeptChange> UnkeptDocumentChanges(const QString& root);

} // namespace house
