/*
 * Keeps the table of print options and runs one row of it. A row either brings its own prepare
 * routine, which then does the whole step, or names a report file, a set of standard values and
 * sub-reports that RunLayout turns into a prepared report. The table is joined from three lists on
 * first use and then kept unchanged.
 */
#include "statements/StatementLayouts.h"

#include "core/ModTOLV.h"
#include "statements/HMOAllocationMenu.h"
#include "statements/SharedStayLayouts.h"
#include "statements/StatementRules.h"
#include "statements/frmStatementOfAccountOptions.h"

#include <QCheckBox>

namespace statements {

namespace {

const QStringList kBillSubreports{QStringLiteral("HospitalBill"), QStringLiteral("MedicalFee")};

// Leaves opdFile, chooseFile and prepare unset, so the row takes the table's own steps and its
// out-patient file is the "OPD_" twin.
LayoutRow Straight(int option, const char* file, StandardValues values, QStringList subreports = {},
                   bool groupTree = false)
{
    LayoutRow row;
    row.option = option;
    row.file = QString::fromLatin1(file);
    row.values = values;
    row.subreports = std::move(subreports);
    row.groupTree = groupTree;
    return row;
}

} // namespace

QList<LayoutRow> SingleAccountLayouts()
{
    using enum StandardValues;
    LayoutRow byUser = Straight(8, "\\SOA_CompleteByUser.rpt", Complete, {}, true);
    byUser.opdFile = byUser.file; // one file for both kinds of stay
    // The file name is left empty because chooseFile supplies it from the check box each time the
    // row runs.
    LayoutRow departmental = Straight(9, "", Complete, {}, true);
    departmental.chooseFile = [](const frmStatementOfAccountOptions& w) {
        return w.chkWIthPersonalPayment->isChecked() ? QStringLiteral("\\SOA_CompleteDepartmental.rpt")
                                                     : QStringLiteral("\\SOA_CompleteDepartmental_NOPayment.rpt");
    };
    return {
        Straight(0, "\\SOADetailed.rpt", Period, kBillSubreports),
        Straight(2, "\\SOA_ConfinementDepartmental.rpt", Period),
        Straight(3, "\\SOA_ConfinementByUser.rpt", Period),
        Straight(13, "\\SOA_ConfinementChargeslip.rpt", Period),
        Straight(6, "\\SOACompleteDetailed.rpt", Complete, kBillSubreports),
        byUser,
        departmental,
        Straight(11, "\\SOACompleteByDate.rpt", Complete, {}, true),
        Straight(12, "\\SOA_CompleteChargeslip.rpt", Complete),
    };
}

const QList<LayoutRow>& LayoutTable()
{
    // The rows of further statement kinds are appended here, each list from the file of its layouts.
    static const QList<LayoutRow> table = [] {
        QList<LayoutRow> rows;
        rows << SingleAccountLayouts();
        rows << SharedStayLayouts();
        rows << HMOLayouts();
        return rows;
    }();
    return table;
}

// The first row with the option wins, so an option number should appear in just one list. The
// pointer leads into the static table: it stays valid and is not the caller's to delete.
const LayoutRow* FindLayout(int option)
{
    for (const LayoutRow& row : LayoutTable())
        if (row.option == option)
            return &row;
    return nullptr;
}

QString LayoutFile(const LayoutRow& row, const frmStatementOfAccountOptions& window)
{
    const QString file = row.chooseFile ? row.chooseFile(window) : row.file;
    // A chosen file is passed with an empty out-patient name, so its twin is derived from the
    // choice and the row's opdFile plays no part.
    return StatementFile(file, window.AdmissionNumber, row.chooseFile ? QString() : row.opdFile);
}

reportoutput::PreparedReport RunLayout(const LayoutRow& row, frmStatementOfAccountOptions& window)
{
    // A row with its own routine leaves here, before the window's ReportFile and ReportParameters
    // are set.
    if (row.prepare)
        return row.prepare(window);
    window.ReportFile = ModTOLV::ReportsFolder + LayoutFile(row, window);
    // The flag is only raised here; a row without a group tree leaves the window's setting as it
    // was.
    if (row.groupTree)
        window.ShowGroupTree = true;
    const StandardInputs inputs = window.StandardValueInputs();
    window.ReportParameters = row.values == StandardValues::Complete ? StandardParameters(inputs, window.LetterheadFlag)
                                                                     : StandardParameters(inputs);
    reportoutput::PreparedReport prepared = reportoutput::Prepare(window.ReportFile, window.ReportParameters);
    const QVariantList stayAccount{window.AdmissionNumber, window.HeaderAccountNum};
    // The sub-reports are attached to the main report, so that has to be prepared first.
    for (const QString& name : row.subreports)
        reportoutput::PrepareSubreport(prepared, name, stayAccount);
    return prepared;
}

} // namespace statements
