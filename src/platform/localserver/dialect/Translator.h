#pragma once

#include "platform/localserver/dialect/Tokenizer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Turns the T-SQL that the program sends into what the embedded SQLite server runs.
namespace localserver::dialect {

// What the translator needs to know of the embedded server's schema.
class Catalog {
public:
    virtual ~Catalog() = default;
    // Declared type of a column ("varchar(8)", "datetime", "money", ...), lower-case; "" when unknown.
    // database and table are as the server names them (case-insensitive).
    virtual QString ColumnType(const QString& database, const QString& table, const QString& column) const = 0;
    virtual bool HasTable(const QString& database, const QString& table) const = 0;
    virtual bool HasProcedure(const QString& database, const QString& name) const = 0;
    // A scalar user function ("Billing.dbo.fnX(...)"), registered as the SQLite function that
    // UserFunctionSqlName() names.
    virtual bool HasFunction(const QString& database, const QString& name) const { return false; }
    // The columns of a table in declaration order, for INSERT statements that give no column list.
    virtual QStringList Columns(const QString& database, const QString& table) const { return {}; }
    // The database a bare object name refers to (changed by USE).
    virtual QString CurrentDatabase() const = 0;
    // The declared type of a variable the statement may read ("@stay" -> "varchar(10)"), lower-case; "" when the
    // statement is sent alone and has no variables. A procedure run from its T-SQL text declares them: each is read
    // as the value bound to the slot VariableSlot names, never written into the statement.
    virtual QString VariableType(const QString& name) const { return {}; }
};

// The SQLite slot ("@v_stay") a declared variable's value is bound to.
QString VariableSlot(const QString& name);

// A stored-procedure call: "Billing..sp_X 'a', NULL, 12" or "EXEC Billing.dbo.sp_X ...".
struct ProcedureCall {
    QString database;
    QString name;
    QList<QVariant> arguments; // text as QString, numbers as qlonglong/double, NULL as a null QVariant
};

struct Step {
    enum class Kind {
        Query, // sql: one SQLite statement
        Call,  // call: a registered procedure
        Use,   // database: becomes the current database
        If,    // sql: a SQLite query; body runs when it yields a row (or none, when negate), elseBody otherwise
    };
    Kind kind = Kind::Query;
    QString sql;
    // Bound to sql's ?1, ?2, ... (a Query step filled in from its shape: see StatementShape.h).
    QList<QVariant> values;
    // The result columns a query gives as text whatever they hold (a CONVERT or CAST to a character type, by their
    // place in its select list): text in the stored form of a date stays text, as the hospital's server sends a
    // varchar.
    QList<int> textColumns;
    ProcedureCall call;
    QString database;
    bool negate = false;
    QList<Step> body;
    QList<Step> elseBody;
};

struct Translation {
    QList<Step> steps;
};

// The nine databases of the embedded server, as they are attached.
const QStringList& DatabaseNames();
// The attached name of a database written in any letter case; "" when there is no such database.
QString CanonicalDatabase(const QString& name);

// The SQLite function name under which the user function database.dbo.name is registered.
QString UserFunctionSqlName(const QString& database, const QString& name);

// Translates one statement or batch. A text it cannot translate raises db::Error whose message names the
// statement, never a silently different statement.
Translation Translate(const QString& tsql, const Catalog& catalog);
// As Translate, from the statement's tokens (Tokenize(tsql)); tsql only names the statement in messages.
Translation TranslateTokens(const std::vector<Token>& tokens, const QString& tsql, const Catalog& catalog);

} // namespace localserver::dialect
