// A sample for the house test schema_readings_listed: the columns of a table read once and kept for good, which a
// column another workstation adds never reaches.
#include <QHash>
#include <QStringList>

QStringList ColumnsOf(const QString& table)
{
    static QHash<QString, QStringList> kept;
    if (!kept.contains(table))
        kept.insert(table, ReadColumn(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), table));
    return kept.value(table);
}
