#pragma once

#include "platform/db/PackedRows.h"
#include "platform/db/Recordset.h"
#include "platform/report/Document.h"
#include "platform/report/Layout.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <memory>

namespace report {

// A table's rows as the database gave them: a value per cell, or packed (a listing, db::PackedRows), which a
// long report reads in place instead of holding a value object for every cell of a year's stays.
struct FillTable {
    QStringList columns;
    QList<QList<QVariant>> rows;
    std::shared_ptr<const db::PackedRows> packed;

    qsizetype RowCount() const { return packed ? packed->RowCount() : rows.size(); }
    QVariant Value(qsizetype row, int column) const
    {
        return packed ? packed->Value(row, column) : rows[row].value(column);
    }
};

// Everything a layout is filled with. Parameters without a value are absent from `parameters`.
struct FillInput {
    const LayoutDef* layout = nullptr;
    QHash<QString, FillTable> tables;    // by table name, lower case
    QHash<QString, QVariant> parameters; // by parameter name, lower case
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
