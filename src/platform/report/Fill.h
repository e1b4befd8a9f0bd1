#pragma once

#include "platform/db/Recordset.h"
#include "platform/report/Document.h"
#include "platform/report/Layout.h"

#include <QDateTime>
#include <QHash>

#include <functional>

namespace report {

// Everything a layout is filled with. Parameters without a value are absent from `parameters`.
struct FillInput {
    const LayoutDef* layout = nullptr;
    QHash<QString, db::ResultSet> tables; // by table name, lower case
    QHash<QString, QVariant> parameters;  // by parameter name, lower case
    QString headerText1, headerText2;
    QDateTime printTime;
    // Lines of an embedded sub-report, filled by whoever holds its data and parameters.
    std::function<QList<Line>(const QString& name)> subreport;
    // Told how many of the detail rows are filled, of how many, as the fill goes (a long report's progress).
    std::function<void(qint64 done, qint64 total)> progress;
};

// Fills the layout: sorts and groups the detail rows, evaluates every item, totals and the group tree.
// Throws report::Error for a field that names an unknown table, column or parameter.
Document Fill(const FillInput& input);

// The {?Name} and {Location} slots of a table's command, filled safely: text parameters become quoted
// literals, numbers and dates are written from their parsed values, parameters without a value are NULL.
QString CommandText(const TableDef& table, const QString& location, const QList<ParameterDef>& parameters,
                    const QHash<QString, QVariant>& values);

} // namespace report
