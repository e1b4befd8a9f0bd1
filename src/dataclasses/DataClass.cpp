/*
 * Runs statements through the shared search and action recordsets. OpenSearch and RunAction leave
 * their set as opened, while FirstRowField and CountAction take one value and close it. Because
 * the sets are shared, a result must be used before the next statement reopens its set.
 */
#include "dataclasses/DataClass.h"

#include "platform/lang/Conversions.h"

namespace dataclasses {

shared::SharedRecordset& OpenSearch(const Statement& statement)
{
    shared::SharedRecordset& set = shared::SearchRecordset();
    set.Open(statement.text, db::CursorType::Dynamic, db::LockType::Optimistic, statement.secrets);
    return set;
}

std::optional<db::Field> FirstRowField(const Statement& statement, const QString& field)
{
    shared::SharedRecordset& set = OpenSearch(statement);
    std::optional<db::Field> value;
    // No rows, or a set that did not open, gives nullopt. The field is taken before Close.
    if (set.IsOpen() && set.RecordCount() > 0)
        value = set.Fields(field);
    if (set.IsOpen())
        set.Close();
    return value;
}

void RunAction(const Statement& statement, db::LockType lock)
{
    shared::ActionRecordset().Open(statement.text, db::CursorType::Dynamic, lock, statement.secrets);
}

double CountAction(const Statement& statement, const QString& column)
{
    shared::SharedRecordset& set = shared::ActionRecordset();
    set.Open(statement.text, db::CursorType::Dynamic, db::LockType::Optimistic, statement.secrets);
    double count = 0;
    if (set.IsOpen() && set.RecordCount() > 0) {
        if (column.isEmpty()) {
            count = set.RecordCount();
        } else {
            const QString text = set.Fields(column).Text();
            // Text that is not numeric counts as 0.
            count = lang::IsNumeric(text) ? lang::CDbl(text) : 0;
        }
    }
    if (set.IsOpen())
        set.Close();
    return count;
}

} // namespace dataclasses
