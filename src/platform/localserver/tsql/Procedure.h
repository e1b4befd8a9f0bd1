#pragma once

#include "platform/db/Tokenizer.h"
#include "platform/localserver/dialect/Operands.h"
#include "platform/localserver/dialect/Translator.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A stored procedure read from its T-SQL text (CREATE [OR ALTER] PROCEDURE ...), as the embedded server runs it:
// the same text the hospital's server is given. The body is read once into statements; each statement that the
// dialect translates (a query, a write, a test, an expression) is translated at its first run against a schema and
// kept for every later run against it, its variables bound as values to their slots (dialect::VariableSlot).
namespace localserver::tsql {

using db::Token;
using db::TokenKind;

// A variable's declared type as a value given to it is made to fit: read once from its text, not at every value.
struct DeclaredType {
    QString type; // lower-case, "varchar(10)"
    dialect::Kind kind = dialect::Kind::Unknown;
    int length = -1;    // a text's width, -1 for none
    bool whole = false; // int, bigint, smallint, tinyint, bit
    bool money = false;
    int scale = -1; // numeric(p,s)'s s, -1 for none
    static DeclaredType Of(const QString& type);
};

// A variable of a procedure (a parameter, a DECLARE, or one of the server's values such as @@ROWCOUNT) as a running
// procedure keeps it: its value in the slot numbered `slot` (variables whose names make the same dialect::VariableSlot
// share one), of its declared type.
struct Variable {
    QString name; // lower case
    int slot = -1;
    DeclaredType type;
};

// The slots of the server's values, first in every procedure's.
enum SystemSlot {
    kRowCount,
    kError,
    kTranCount,
    kIdentity,
    kScopeIdentity,
    kXactState,
    kErrorMessage,
    kErrorNumber,
    kErrorSeverity,
    kErrorState,
    kErrorLine,
    kErrorProcedure,
    kSystemSlots
};

struct Parameter {
    QString name; // "@stay"
    QString type; // lower-case, "varchar(10)"
    bool output = false;
    bool hasDefault = false;
    QVariant defaultValue;
    int variable = -1; // in Procedure::VariableList
};

// One statement of a body.
struct Statement {
    enum class Kind {
        Block, // body
        If,    // test; body, elseBody
        While, // test; body
        Break,
        Continue,
        Return,       // sql: the value's SELECT, or none
        Assign,       // target = sql's one value (SET, DECLARE ... = )
        SelectAssign, // targets = sql's columns, the last row's values
        Query,        // sql: a SELECT whose rows go to the caller, or a write
        SelectInto,   // sql: the SELECT; table: the #table it makes
        BeginTran,
        Commit,
        Rollback,
        SetOption,  // option ("XACT_ABORT", "NOCOUNT"), on
        Raiserror,  // sql: SELECT message, severity, state, arguments...
        Throw,      // sql: SELECT number, message, state; none: the error being handled again
        Try,        // body; elseBody the CATCH block
        CreateTemp, // table; native: SQLite's CREATE TEMP TABLE
        DropTemp,   // table; ifExists
        Exec,       // procedure database/name; sql: SELECT of the arguments; outputs; target (return value)
        Nothing,    // DECLARE without a value, PRINT: nothing the data sees
    };
    Kind kind = Kind::Nothing;
    QString text; // the statement as written, for messages
    std::vector<Token> sql;
    QString target;
    QStringList targets;
    QList<Statement> body;
    QList<Statement> elseBody;
    QString option;
    bool on = false;
    QString table;
    bool ifExists = false;
    QString native;
    QString database;
    QString procedure;
    QList<int> outputs; // Exec: for each argument, -1 or the variable it gives back (index into targets)
    // target and targets as variables of the procedure (Procedure::Variables), -1 for a name not declared; and the
    // statement's first word in upper case: both read once with the text.
    int targetVariable = -1;
    QList<int> targetVariables;
    QString verb;
    // The statement's translation, made at its first run against a schema (Procedure::Translated).
    int index = -1;
};

class Procedure {
public:
    // Reads the text; a construct it does not run is refused here, naming it, before the procedure runs at all.
    static std::shared_ptr<const Procedure> Read(const QString& database, const QString& text);

    const QString& Database() const { return database_; }
    const QString& Name() const { return name_; }
    const QString& Text() const { return text_; }
    const QList<Parameter>& Parameters() const { return parameters_; }
    const QList<Statement>& Body() const { return body_; }
    // Every variable's declared type by its name in lower case, the parameters' included.
    const QHash<QString, QString>& Variables() const { return variables_; }
    // Every variable with its slot, the server's values first (SystemSlot), then the parameters in order, then those
    // declared; and how many slots they fill.
    const std::vector<Variable>& VariableList() const { return variableList_; }
    int SlotCount() const { return slotCount_; }
    // The slot a translated statement binds by `bound` (dialect::VariableSlot's name, UTF-8), -1 for none.
    int SlotOfBound(const char* bound) const;

    // Whether the INSERT of statement `index` writes a table that numbers its rows itself, as `find` tells once per
    // schema.
    bool InsertsIdentity(int index, const QString& schema, const std::function<bool()>& find) const;

    // The translation of statement `index` against the schema `schema`, by `translate` when none is kept for it.
    dialect::Translation Translated(int index, const QString& schema,
                                    const std::function<dialect::Translation()>& translate) const;
    // Translations made since the process started, all procedures together: a statement is translated once per
    // schema, not once per run.
    static qint64 TranslationsMade();

private:
    class Reader;
    void ResolveVariables();

    QString database_;
    QString name_;
    QString text_;
    QList<Parameter> parameters_;
    QList<Statement> body_;
    QHash<QString, QString> variables_;
    int statements_ = 0;
    std::vector<Variable> variableList_;
    QHash<QByteArray, int> boundSlots_;
    std::vector<std::pair<QByteArray, int>> boundNames_; // boundSlots_ sorted by name (SlotOfBound)
    int slotCount_ = 0;

    struct Kept {
        QString schema;
        dialect::Translation translation;
        bool made = false;
    };
    struct KeptIdentity {
        QString schema;
        bool identity = false;
        bool known = false;
    };
    mutable std::mutex mutex_;
    mutable std::vector<Kept> translations_;       // by statement number
    mutable std::vector<KeptIdentity> identities_; // by statement number
};

// The declared types of the values the server keeps for a running procedure: @@ROWCOUNT, @@ERROR, @@TRANCOUNT,
// @@IDENTITY, and those read as functions (SCOPE_IDENTITY(), ERROR_MESSAGE(), XACT_STATE(), ...), which a
// statement names as the variable "@@SCOPE_IDENTITY" and so on. "" for a name the server does not keep.
QString SystemVariableType(const QString& name);

} // namespace localserver::tsql
