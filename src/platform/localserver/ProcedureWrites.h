#pragma once

#include <QString>

namespace localserver {

namespace dialect {
class Catalog;
}

// A procedure's own SQLite statement with every value it writes into a typed column of the schema given through
// tsql_store, so that the column keeps what the hospital's server would keep of it: a numeric rounded to its
// decimals, a whole number within its range, text that is no number or date refused. Every INSERT (by values, by a
// query, by an upsert's update) and every UPDATE of a schema table is typed; other statements and the work tables
// a procedure makes for itself are returned as they are. A write into a typed column whose shape is read nowhere
// here (a row value assigned to several columns, say) is refused rather than run untyped.
QString TypedProcedureWrite(const QString& sql, const dialect::Catalog& catalog);

} // namespace localserver
