#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Facts decided in one place. A fact (an invoice's cancellation, a stay's kind, ...) is expressed by columns of some
// tables (or of a procedure's result, or of what a function returns); the module that owns it is the one place that
// names them, and every other reader or writer asks the owner. A file anywhere else (a window's or a procedure's
// statement under src/, a layout under reports/, a T-SQL file under sql/) that names one of those columns beside its
// table, in whatever syntax (quoted, bracketed, aliased, split across literals, a table or column held in a constant,
// a macro or an .arg() argument, a statement another file's function returns), decides the fact its own way.
namespace house {

struct Carrier {
    QString name;        // a table, a procedure or a function whose result holds the fact (case aside)
    QStringList columns; // its columns that express the fact; none: any mention of the carrier itself
    // Whether the columns are read in code as well as in a statement's text: a rule the code itself decides, its
    // carrier a function (IsNumeric) and its "columns" what the rule gives it (the 6 of a code's first six).
    bool inCode = false;
    // A rule the fact is decided by, whatever names it takes (a class compared in any syntax, a clock's last second):
    // a pattern, read without regard to case, over the passage's SQL text (a statement's literals joined, with the
    // texts of the constants it names; a layout; a batch), or with `inCode` over a C++ statement's own code (a
    // computation: a rate applied, a moment taken off a day). With it, `name` (when not empty) must be named as well
    // and `columns` are not read; `name` may list words, "|" between them, one of which the passage names (the words
    // without which the rule cannot match, so that it is tried only where it may).
    QString rule = {};
};

struct OwnedFact {
    QString name;       // "an invoice's cancellation"
    QStringList owners; // the owner's files, relative to the tree's root
    QList<Carrier> carriers;
};

// An exemption: a file (and, with `within`, only its passages that name that word as well, in a text or in code) kept
// naming the fact, for
// the reason `why` gives in the words of the rule it rests on.
struct KeptNaming {
    QString fact;
    QString path;
    QString within;
    QString why;
};

struct OwnershipFinding {
    QString where; // "path:line"
    QString what;  // "an invoice's cancellation: tbTolvInvoiceMaster.Status"
};

// Every passage of the files under `root` (src/**/*.cpp|h|sql, reports/**/*.rpt|part, sql/**/*.sql) outside a fact's
// owner that names one of its carriers' columns beside the carrier, but those `kept` exempts; then each exemption that
// exempts nothing, as "path: exempts nothing (fact)".
QList<OwnershipFinding> FactsNamedOutsideTheirOwners(const QString& root, const QList<OwnedFact>& facts,
                                                     const QList<KeptNaming>& kept = {});

} // namespace house
