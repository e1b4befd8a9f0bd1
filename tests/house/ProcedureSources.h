#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where each procedure of the program is written (docs/CONTRIBUTING.md, "Where each procedure is written"): ours in
// T-SQL, to port, the hospital's, or the client does the work. A procedure carrying a rule of ours (one the decisions
// page names) runs the same text on both servers, or is listed as still to port with the reason, and the decisions
// page says where each such rule holds.
namespace house {

// A procedure or function the embedded server holds, and the file it comes from ("src/platform/localserver/
// procedures/..." for a C++ one, "sql/procedures/..." for one written in T-SQL).
struct HeldProcedure {
    QString database;
    QString name;
    QString source;
};

struct ListedProcedure {
    int line = 0;
    QString database;
    QString name;
    QString status; // "ours in T-SQL", "to port", "hospital's", "client does the work"
    QString reason;
};

// The rows of the list: the table under the heading "## Where each procedure is written" of the house rules.
QList<ListedProcedure> ListedProcedures(const QString& contributing);

// What is wrong with the list and the decisions page, each as one line naming the procedure:
//  - a procedure the server holds that the list does not name, or names twice; a listed one it does not hold (but
//    those whose work the client does, which it must not hold); a status the list does not know;
//  - one listed as ours in T-SQL that does not run from its file under sql/procedures, or one that does listed
//    otherwise;
//  - a C++ procedure whose name a decision gives in backquotes (its behaviour is a rule of ours), but for a mention
//    right after "hospital's own" (what the hospital's procedure does), and which is not listed as to port;
//  - a "to port" or "client does the work" row without its reason, and a "to port" row that exempts nothing (no
//    decision names the procedure, or it is no longer C++), so that the list prunes itself;
//  - a decision naming a procedure to port that does not say it holds on the embedded server alone (or, for one the
//    upgrade script makes beside its C++ twin, "two sources" in its reason, on both servers by two texts), or one
//    naming a procedure ours in T-SQL that does not say it holds on both servers.
QStringList ProcedureListProblems(const QList<HeldProcedure>& held, const QString& contributing,
                                  const QString& decisions);

} // namespace house
