#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A work table holds the rows a run or a print fills for itself and empties again, the rows of every clerk at once.
// Each has one owner: the procedure that fills it, the window that runs it and the layouts that print it. A statement
// on a work table anywhere else (a window's, a procedure's, a T-SQL file's or a layout's, whatever its syntax) reaches
// into rows it does not own; and every emptying of a work table names whose rows it empties (the workstation, SPID,
// or the user, UserID or EmployeeID).
namespace house {

struct WorkTable {
    QString table;      // its name, without database or schema
    QStringList owners; // the files that own it, relative to the tree's root ('*' matches within a name)
};

// What the check reads of a tree: the C++ sources under src (their string literals, joined along each statement as
// the statement sends them, a name given by a lambda's or a function's argument followed to the calls that give it),
// the T-SQL files under sql and the layouts under reports. `made` are the files where tables are made and carried
// (schemas, the upgrade script), which name every table. `records` are the tables, or "file:name" for a name the
// code puts together, whose rows belong to a record (a stay, a document, a run): their DELETE needs no clerk's key.
//
// The findings, each a line: a work table named outside its owners, a work table or any other table but a record's
// emptied without a clerk's key (a TRUNCATE, a key that lets every clerk's rows through as well: "OR UserID IS
// NULL", "IFNULL(UserID, ?1) = ?1"), a table emptied by a clerk's key that is no declared work table, and a work
// table or a record's entry that names nothing the tree holds.
QStringList WorkTableFindings(const QString& root, const QList<WorkTable>& work, const QStringList& made,
                              const QStringList& records);

} // namespace house
