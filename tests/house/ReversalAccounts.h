#pragma once

#include <QList>
#include <QString>

// A reversal or a cancellation takes a line back from the account that owes or holds it
// (receivable::AccountNamedByLine), never from the stay's account of now: a charge slip or a stay given another account
// since, or a payment an account made before the stay moved, would otherwise be taken back from an account that never
// had it.
namespace house {

struct SourceFile;

// A function a source defines: a name with its parameters and a body, at any depth of namespaces and classes.
struct DefinedFunction {
    QString path, name;
    int line = 0;
    QString text; // its code and the texts of its literals
    QString code; // its code alone, from its opening brace
};
QList<DefinedFunction> FunctionsDefinedIn(const SourceFile& source);

struct ReversalPosting {
    QString where;    // path:line of the function
    QString function; // its name as defined ("frmTransactionEntry::ReverseLines")
};

// Every function under `root`/src (the demo's rows aside) whose name says it reverses, cancels, undoes or takes back
// ("Revers", "Cancel", "Undo", "TakeBack", "TakenBack", or "Un" before a capital) and that posts a line: its text names
// a procedure that posts one (sp_TOLV_SaveCharges and its discount and VAT kin, sp_TOLV_SaveAllocatedCharges,
// sp_Tolv_ManualPosting, the package deal's procedures) or inserts into the receivable or bill lines (a placeholder
// table where it names one of them), or it calls a function of the tree that does; and that names
// receivable::AccountNamedByLine neither itself nor in such a function it calls.
QList<ReversalPosting> ReversalsOfTheStaysAccount(const QString& root);

} // namespace house
