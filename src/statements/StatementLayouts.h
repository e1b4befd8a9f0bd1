#pragma once

#include "core/ReportOutput.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class frmStatementOfAccountOptions;

// The layout step of the statement print command: one row per option of the options window says which
// report file it opens, which values it hands over, which sub-reports it fills and whether the
// preview shows the group tree. Options whose statement needs more than that (the summaries, the
// multiple-company and HMO statements) give their own preparation routine in the row instead.
namespace statements {

// Which standard values the report receives.
enum class StandardValues {
    None,     // the row's own routine builds its values
    Period,   // the thirty standard values (the confinement-period statements)
    Complete, // the thirty standard values and the letterhead flag (the complete statements)
};

struct LayoutRow {
    int option = -1;
    // The in-patient file, with its leading backslash ("\SOADetailed.rpt").
    QString file;
    // The out-patient file; empty for the "OPD_" twin of `file`.
    QString opdFile;
    StandardValues values = StandardValues::None;
    // Sub-reports filled with the stay and the stay's own account, whatever the account list shows.
    QStringList subreports;
    bool groupTree = false;
    // When set, gives the in-patient file (and, through the "OPD_" twin, the out-patient one) from the
    // window's state instead of `file`.
    std::function<QString(const frmStatementOfAccountOptions&)> chooseFile;
    // When set, the whole layout step: it loads its data, prepares the report with its sub-reports and
    // gives it back, and may set ShowGroupTree; the table's own steps are skipped.
    std::function<reportoutput::PreparedReport(frmStatementOfAccountOptions&)> prepare;
    // The routine shows its report itself (and gives back none): the print command's final show is skipped.
    bool showsItself = false;
};

// Every row, by option. An option without a row prepares and shows nothing.
const QList<LayoutRow>& LayoutTable();
const LayoutRow* FindLayout(int option);

// The rows of the statements of one account (period and complete, straight to their report).
QList<LayoutRow> SingleAccountLayouts();

// Runs a row's layout step on the window: its routine, or the table's preparation (file of the stay's
// kind, standard values, sub-reports, group tree). Gives the report prepared; empty when none was.
reportoutput::PreparedReport RunLayout(const LayoutRow& row, frmStatementOfAccountOptions& window);

// The report file a row opens for the window's stay (the path below the reports folder).
QString LayoutFile(const LayoutRow& row, const frmStatementOfAccountOptions& window);

} // namespace statements
