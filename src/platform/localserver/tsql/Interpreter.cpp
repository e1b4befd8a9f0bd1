/*
 * Runs a parsed T-SQL procedure on the SQLite connection, keeping the server's rules for
 * variables, errors and transactions. Runner makes a new Execution for each call; its Run binds
 * the arguments, walks the statement tree through Block and One, and settles the outcome in End.
 * Leaf does the work of the simple statements inside Guarded, which turns a failure into a Raised
 * for Failed to judge: record it and go on, jump to a CATCH with Caught, or end the procedure with
 * Leaving. Variables and system values share one slot array, which the translated SQL reads
 * through Find.
 */
#include "platform/localserver/tsql/Interpreter.h"

#include "platform/db/Error.h"
#include "platform/db/PackedRows.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/dialect/Money.h"
#include "platform/localserver/dialect/Operands.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>
#include <optional>

namespace localserver::tsql {

namespace {

using Kind = Statement::Kind;

// An error raised by a statement, as the server describes it.
struct Raised {
    // The order of these fields matters: errors are built in this file by position, often with
    // just the message and the number.
    QString message;
    int number = 50000;
    int severity = 16;
    int state = 1;
    bool raiserror = false; // RAISERROR: XACT_ABORT does not end the procedure for it
    bool thrown = false;    // THROW: ends the procedure outside TRY, whatever XACT_ABORT says
};

// Leaves the statements up to the nearest TRY's CATCH block.
struct Caught {
    // A type of its own, so that the handlers in Guarded, which take db::Error and Raised, do not
    // stop it on its way to Try.
    Raised error;
};

// Leaves the procedure: a statement that cannot be translated, or an error no CATCH handles that ends it.
struct Leaving {
    // Try does not catch this type, so no CATCH block of the procedure sees such an error; Run
    // does.
    Raised error;
};

// The server's number for an error of the embedded server's.
int NumberOf(const db::Error& error)
{
    // Constraint failures are told apart by SQLite's extended result codes, and the conversion and
    // truncation errors after them by the start of their message.
    const int code = error.NativeCode();
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return 2627;
    case SQLITE_CONSTRAINT_NOTNULL:
        return 515;
    case SQLITE_CONSTRAINT_CHECK:
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return 547;
    default:
        break;
    }
    if (error.Description().startsWith(QLatin1String("Conversion failed")))
        return 245;
    if (error.Description().startsWith(QLatin1String("String or binary data would be truncated")))
        return 2628;
    // SQLite's own codes keep their primary code in the low byte; the dialect's errors carry the server's numbers.
    if (code <= 0 || (code & 0xff) <= 28)
        return 50000;
    // 8114 leaves 178 in its low byte and is kept as a server number, while SQLite's 5 (busy) was
    // already turned into 50000 above.
    return code;
}

// Whether a failed statement of this kind ends the procedure whatever XACT_ABORT says, as the server's conversion
// errors do.
bool EndsBatch(const db::Error& error)
{
    return error.Description().startsWith(QLatin1String("Conversion failed")) ||
           error.Description().startsWith(QLatin1String("Error converting data type"));
}

// A decimal written as text rounded to `scale` places, halves away from zero, as the server rounds a value given to a
// numeric(p,s) variable: on its decimal digits, not on the binary number nearest to them. `number` where the text
// holds no plain decimal.
QVariant RoundDecimal(const QString& text, double number, int scale)
{
    // Captures the sign, the whole digits and the fraction. An exponent, as in "1e5", does not
    // match and takes the binary route below.
    static const QRegularExpression plain(QStringLiteral("^([-+]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = plain.match(text);
    // Seventeen digits at most keep the scaled number well inside a 64-bit integer.
    if (!m.hasMatch() || m.captured(2).size() + scale > 17) {
        const double factor = std::pow(10.0, scale);
        const double rounded = std::round(number * factor) / factor; // not money: a REAL as the storage holds it
        return scale == 0 ? QVariant(qlonglong(rounded)) : QVariant(rounded);
    }
    const QString fraction = m.captured(3);
    // "1.005" at scale 2 gives "1" and "00", so 100 units; the next digit, 5, lifts it to 101,
    // which is 1.01. The binary value times 100 lies just under 100.5 and would round down. A
    // short fraction is padded: "2.5" at scale 3 gives 2500.
    qlonglong units = (m.captured(2) + fraction.left(scale).leftJustified(scale, QLatin1Char('0'))).toLongLong();
    if (fraction.size() > scale && fraction.at(scale) >= QLatin1Char('5'))
        ++units;
    // The sign is applied after rounding, so that halves of negative numbers also go away from
    // zero: "-1.005" becomes -1.01.
    if (m.captured(1) == QLatin1String("-"))
        units = -units;
    if (scale == 0)
        return units;
    return double(units) / std::pow(10.0, scale);
}

// A value as a variable of `type` holds it: text as text (cut to its length), whole numbers whole, money to the
// ten-thousandth, numeric(p,s) to s decimals, dates in the stored form.
QVariant Coerce(const QVariant& value, const DeclaredType& declared)
{
    // NULL stays NULL whatever the type, so the conversions below can count on a value.
    if (value.isNull())
        return QVariant();
    const QString& type = declared.type;
    switch (declared.kind) {
    case dialect::Kind::Date: {
        // A blank text given to a date variable becomes the server's zero date, not an error.
        if (value.typeId() != QMetaType::QDateTime && value.typeId() != QMetaType::QDate &&
            value.toString().trimmed().isEmpty())
            return QStringLiteral("1900-01-01 00:00:00.000");
        // A text made a date loses its time as it is: '2026-03-01 23:59:59.999' is March 1, not rounded past it. A
        // text in the stored form reaches here already read as a moment; a datetime the server keeps is rounded
        // already, so its day is the day either way.
        std::optional<QDateTime> day;
        // Only the `date` type looks for a bare day; the other date types leave `day` empty and go
        // through ToStoredDateTime.
        if (type == QLatin1String("date")) {
            if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
                day = value.toDate().isValid() ? std::optional<QDateTime>(value.toDate().startOfDay()) : std::nullopt;
            else
                day = dialect::ParseDayText(value.toString().trimmed());
        }
        const QString stored = day ? StoredDateTime(*day) : ToStoredDateTime(value);
        // An empty stored form marks a value that could not be read as a date.
        if (stored.isEmpty())
            throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character "
                                           "string."),
                            QString(), 241);
        // A `date` keeps the full stored layout with a zero time, so it has the same shape as the
        // other stored moments.
        return type == QLatin1String("date") ? stored.left(10) + QStringLiteral(" 00:00:00.000") : stored;
    }
    case dialect::Kind::Text: {
        QString text = value.typeId() == QMetaType::QDateTime ? StoredDateTime(value.toDateTime()) : value.toString();
        const int length = declared.length;
        // A negative length means no limit. A longer text is cut here without an error, as an
        // assignment to a varchar variable does on the server.
        if (length >= 0 && text.size() > length)
            text.truncate(length);
        return text;
    }
    default:
        break;
    }
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString().trimmed() : QString();
    if (declared.whole) {
        qlonglong whole = 0;
        // A text must be a whole number as it stands: "12" passes, "12.5" is a conversion error. A
        // REAL loses its fraction toward zero instead: 3.9 gives 3 and -3.9 gives -3.
        if (isText) {
            bool ok = false;
            whole = text.toLongLong(&ok);
            if (!ok)
                throw db::Error(QStringLiteral("Conversion failed when converting the varchar value '%1' to data "
                                               "type %2.")
                                    .arg(value.toString(), type),
                                QString(), 245);
        } else if (value.typeId() == QMetaType::Double) {
            whole = qlonglong(std::trunc(value.toDouble())); // not money: a REAL as the storage holds it
        } else {
            whole = value.toLongLong();
        }
        // Any number but zero becomes 1, so 5 is held as 1.
        if (type == QLatin1String("bit"))
            whole = whole != 0 ? 1 : 0;
        return whole;
    }
    if (declared.money) {
        // Text as the server reads it for money: grouping commas and blanks taken, halves away from zero; its
        // refusals are those of a value given to a money parameter.
        const std::optional<qint64> units =
            isText ? dialect::MoneyUnitsOfText(value.toString())
                   : dialect::MoneyUnits(value.toDouble()); // not money: a REAL as the storage holds it
        // Without units the value is either no decimal text, error 8114, or too large for money,
        // error 8115. A number that was not text can fail only in the second way.
        if (!units) {
            if (isText && !dialect::IsDecimalText(value.toString()))
                throw db::Error(QStringLiteral("Error converting data type varchar to money."), QString(), 8114);
            throw db::Error(QString::fromLatin1(dialect::kMoneyOverflow), QString(), 8115);
        }
        return dialect::FromTenThousandths(*units);
    }
    double number = 0;
    if (isText) {
        bool ok = false;
        number = text.toDouble(&ok); // not money: a REAL as the storage holds it
        if (!ok)
            throw db::Error(QStringLiteral("Error converting data type varchar to %1.").arg(type), QString(), 8114);
    } else {
        number = value.toDouble(); // not money: a REAL as the storage holds it
    }
    const int scale = declared.scale;
    // A negative scale marks a type with no fixed decimals, which keeps its value. A REAL is first
    // written in its shortest decimal form, so that 1.005 is rounded by the digits a reader sees.
    if (scale >= 0)
        return RoundDecimal(isText ? text : QString::number(number, 'f', QLocale::FloatingPointShortest), number,
                            scale);
    return number;
}

// The type RETURN values are converted to, built once and shared by all runs.
const DeclaredType& IntType()
{
    static const DeclaredType type = DeclaredType::Of(QStringLiteral("int"));
    return type;
}

// Answers the translator's questions about names as seen from one procedure: a name without a
// database belongs to the procedure's own. It holds references, so the connection and the
// procedure must outlive it.
class ProcedureCatalog final : public dialect::Catalog {
public:
    ProcedureCatalog(LocalConnection& connection, const Procedure& procedure)
        : connection_(connection), procedure_(procedure)
    {
    }
    QString ColumnType(const QString& database, const QString& table, const QString& column) const override
    {
        return connection_.ColumnType(Owner(database), table, column);
    }
    bool HasTable(const QString& database, const QString& table) const override
    {
        return connection_.HasTable(Owner(database), table);
    }
    bool HasProcedure(const QString& database, const QString& name) const override
    {
        return connection_.HasProcedure(Owner(database), name);
    }
    bool HasFunction(const QString& database, const QString& name) const override
    {
        return connection_.HasFunction(Owner(database), name);
    }
    QStringList Columns(const QString& database, const QString& table) const override
    {
        return connection_.Columns(Owner(database), table);
    }
    QString CurrentDatabase() const override { return procedure_.Database(); }
    // Declared variables are looked up in lower case; a name that is not declared is tried as a
    // system variable.
    QString VariableType(const QString& name) const override
    {
        const QString declared = procedure_.Variables().value(name.toLower());
        return declared.isEmpty() ? SystemVariableType(name) : declared;
    }

private:
    QString Owner(const QString& database) const { return database.isEmpty() ? procedure_.Database() : database; }
    LocalConnection& connection_;
    const Procedure& procedure_;
};

// The state of a single call. It also serves as the source of bound values for the SQL it runs.
// Run moves the result out at its end, so an object is good for one run.
class Execution final : public BoundSlots {
public:
    Execution(const Procedure& procedure, ProcedureContext& context)
        : procedure_(procedure), connection_(context.Connection()), catalog_(connection_, procedure)
    {
    }

    ProcedureResult Run(const Arguments& arguments)
    {
        schema_ = connection_.SchemaKey();
        // SQLite reports autocommit when no transaction is open. A caller's open transaction
        // counts as 1 here, however deep the caller's own nesting is.
        entryLevel_ = sqlite3_get_autocommit(connection_.Handle()) ? 0 : 1;
        trancount_ = entryLevel_;
        // The slots must exist before SetSystem, which writes straight into them.
        values_.resize(size_t(procedure_.SlotCount()));
        SetSystem();
        try {
            BindParameters(arguments);
            Block(procedure_.Body());
        } catch (const Leaving& leaving) {
            // End is given an error here and so always throws; the code after the try block runs
            // only when the body finished.
            End(&leaving.error);
        } catch (...) {
            // Not the server's error (memory, a fault of this program's): the procedure's own work goes.
            Undo();
            throw;
        }
        // Comes before the outputs are gathered: when it throws, the caller gets no outputs and no
        // result sets.
        End(nullptr);
        for (int i = 0; i < procedure_.Parameters().size(); ++i) {
            const Parameter& parameter = procedure_.Parameters()[i];
            if (!parameter.output)
                continue;
            const Variable& variable = procedure_.VariableList()[size_t(parameter.variable)];
            QVariant value = values_[size_t(variable.slot)];
            // Dates are held as stored text inside the procedure, and the caller receives them as
            // a QDateTime.
            if (variable.type.kind == dialect::Kind::Date && !value.isNull())
                value = dialect::ParseDateTimeText(value.toString()).value_or(QDateTime());
            result_.outputs.insert(i, value);
        }
        result_.returnValue = returnValue_;
        // The flag is read at the end, so the last SET NOCOUNT decides for the whole run; -1
        // stands for a count that is not reported.
        result_.rowsAffected = counted_ ? rowsChanged_ : -1;
        return std::move(result_);
    }

    // Null tells the caller that the name is not a variable of this procedure. The pointer stays
    // good because values_ is not resized after the start of Run.
    const QVariant* Find(const char* slot) const override
    {
        const int at = procedure_.SlotOfBound(slot);
        return at < 0 ? nullptr : &values_[size_t(at)];
    }

private:
    // How a statement hands control back. Break and Continue travel up through blocks to the
    // nearest loop, and Return passes through loops too.
    enum class Flow {
        Next,
        Break,
        Continue,
        Return
    };

    // Arguments are matched by position alone. Errors are thrown as Leaving because no Guarded
    // surrounds this step, and Run turns just that type into the server's error.
    void BindParameters(const Arguments& arguments)
    {
        const QList<Parameter>& parameters = procedure_.Parameters();
        if (arguments.size() > parameters.size())
            throw Leaving{Raised{
                QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(procedure_.Name()),
                8144}};
        for (int i = 0; i < parameters.size(); ++i) {
            const Parameter& parameter = parameters[i];
            QVariant value;
            // A NULL that was passed counts as supplied; the default applies only to positions
            // beyond the argument list.
            if (i < arguments.size())
                value = arguments[i];
            else if (parameter.hasDefault)
                value = parameter.defaultValue;
            else
                throw Leaving{Raised{QStringLiteral("Procedure or function '%1' expects parameter '%2', which was "
                                                    "not supplied.")
                                         .arg(procedure_.Name(), parameter.name),
                                     201}};
            try {
                const Variable& variable = procedure_.VariableList()[size_t(parameter.variable)];
                values_[size_t(variable.slot)] = Coerce(value, variable.type);
            } catch (const db::Error& error) {
                throw Leaving{Raised{error.Description(), NumberOf(error)}};
            }
        }
    }

    // Copies the fields into the slots that SQL reads. Code that changes handled_, error_ or the
    // transaction state directly must call this or SetRowCount afterwards, or the statements that
    // follow read old values.
    void SetSystem()
    {
        System(kRowCount) = rowcount_;
        System(kError) = error_;
        System(kTranCount) = trancount_;
        System(kIdentity) = identity_;
        System(kScopeIdentity) = identity_;
        // -1 for a transaction that can only be rolled back, 1 for an open one, 0 for none.
        System(kXactState) = qlonglong(doomed_ ? -1 : trancount_ > 0 ? 1 : 0);
        const bool handling = handled_.has_value();
        System(kErrorMessage) = handling ? QVariant(handled_->message) : QVariant();
        System(kErrorNumber) = handling ? QVariant(qlonglong(handled_->number)) : QVariant();
        System(kErrorSeverity) = handling ? QVariant(qlonglong(handled_->severity)) : QVariant();
        System(kErrorState) = handling ? QVariant(qlonglong(handled_->state)) : QVariant();
        // Raised carries no line number, so this value stays NULL even in a CATCH block.
        System(kErrorLine) = QVariant();
        System(kErrorProcedure) = handling ? QVariant(procedure_.Name()) : QVariant();
    }

    // The enum value is used as an index into VariableList, so the system variables must lead that
    // list in the enum's order.
    QVariant& System(SystemSlot slot) { return values_[size_t(procedure_.VariableList()[size_t(slot)].slot)]; }

    // `variable` is the statement's resolved target (-1: `name` was never declared).
    void Assign(int variable, const QString& name, const QVariant& value)
    {
        if (variable < 0)
            throw Leaving{Raised{QStringLiteral("Must declare the scalar variable \"%1\".").arg(name), 137}};
        const Variable& v = procedure_.VariableList()[size_t(variable)];
        values_[size_t(v.slot)] = Coerce(value, v.type);
    }

    // Statements are translated when they are reached, so one that cannot be translated does no
    // harm on a branch that is not taken. The schema key of this run goes with the request.
    dialect::Translation Translation(const Statement& s)
    {
        return procedure_.Translated(s.index, schema_, [&] {
            try {
                return dialect::TranslateTokens(s.sql, s.text, catalog_);
            } catch (const db::Error& error) {
                // The server refuses such a procedure before it runs a statement of it; here it ends the procedure.
                throw Leaving{Raised{error.Description(), error.NativeCode() ? error.NativeCode() : 102}};
            }
        });
    }

    // Row, Test and SelectAssign pass false for toCaller because they read `rows` themselves. Only
    // a query whose result goes to the caller passes true, and RowsOf then allows for packed rows.
    db::ExecResult Execute(const Statement& s, bool toCaller)
    {
        const dialect::Translation translation = Translation(s);
        return connection_.RunBound(translation.steps, s.text, *this, toCaller);
    }

    // The one row of values a statement selects (its columns, or none when it selects no row).
    QList<QVariant> Row(const Statement& s)
    {
        // When several rows come back the last one wins. An empty list makes value(0) NULL, so SET
        // from a query without rows stores NULL.
        const db::ExecResult out = Execute(s, false);
        if (out.results.isEmpty() || out.results.first().rows.isEmpty())
            return {};
        return out.results.first().rows.last();
    }

    bool Test(const Statement& s)
    {
        // A condition holds when its query returns a row; what the row contains is not looked at.
        const db::ExecResult out = Execute(s, false);
        return !out.results.isEmpty() && !out.results.first().rows.isEmpty();
    }

    static qint64 RowsOf(const db::ResultSet& rows) { return rows.packed ? rows.packed->RowCount() : rows.rows.size(); }

    Flow Block(const QList<Statement>& statements)
    {
        // Anything but Next skips the statements that are left and goes up to the enclosing
        // construct.
        for (const Statement& s : statements) {
            const Flow flow = One(s);
            if (flow != Flow::Next)
                return flow;
        }
        return Flow::Next;
    }

    Flow One(const Statement& s)
    {
        switch (s.kind) {
        case Kind::Block:
            return Block(s.body);
        case Kind::If: {
            // A test that fails runs neither branch.
            bool test = false;
            // The work returns true whatever the test says, so that false from Guarded means
            // failure and not a condition that did not hold.
            if (!Guarded(s, [&] {
                    test = Test(s);
                    return true;
                }))
                return Flow::Next;
            return Block(test ? s.body : s.elseBody);
        }
        case Kind::While:
            // Here Guarded's answer is the test itself, so a failed test ends the loop just as a
            // false one does. Continue needs no case: the body has already stopped and the test
            // runs again.
            while (Guarded(s, [&] { return Test(s); })) {
                const Flow flow = Block(s.body);
                if (flow == Flow::Break)
                    break;
                if (flow == Flow::Return)
                    return flow;
            }
            return Flow::Next;
        case Kind::Break:
            return Flow::Break;
        case Kind::Continue:
            return Flow::Continue;
        case Kind::Return:
            // A negative index marks a RETURN without a value, which leaves returnValue_ alone.
            if (s.index >= 0) {
                const bool ok = Guarded(s, [&] {
                    const QList<QVariant> row = Row(s);
                    // NULL stays NULL through Coerce, and toInt then makes it 0.
                    returnValue_ = Coerce(row.value(0), IntType()).toInt();
                    return true;
                });
                if (!ok)
                    return Flow::Next;
            }
            return Flow::Return;
        case Kind::Try:
            return Try(s);
        default:
            Guarded(s, [&] {
                Leaf(s);
                return true;
            });
            return Flow::Next;
        }
    }

    // Runs a statement's work; a failure is handled as the server handles it (see Failed). False when it failed.
    template <typename Work>
    bool Guarded(const Statement& s, Work work)
    {
        try {
            const bool answer = work();
            // Cleared after the work and not before it, so that a statement such as IF @@ERROR <>
            // 0 still reads the error of the statement before it.
            error_ = 0;
            System(kError) = 0;
            return answer;
        } catch (const db::Error& error) {
            Raised raised{error.Description(), NumberOf(error)};
            // Marked as thrown, so that outside TRY it ends the procedure even with XACT_ABORT
            // off.
            if (EndsBatch(error))
                raised.thrown = true;
            // Comes back only when the procedure may go on; otherwise Caught or Leaving is thrown
            // out of this handler.
            Failed(raised);
            return false;
        } catch (const Raised& raised) {
            Failed(raised);
            return false;
        }
    }

    void Failed(const Raised& raised)
    {
        error_ = raised.number;
        // The server may have ended the transaction itself.
        if (trancount_ > 0 && sqlite3_get_autocommit(connection_.Handle())) {
            // SQLite can roll back by itself on some errors, such as a full disk; the count must
            // then follow, or a later COMMIT would act on a transaction that is gone.
            trancount_ = 0;
            own_ = false;
        }
        // Inside TRY, XACT_ABORT does not roll back at once: it dooms the open transaction, and
        // the CATCH block must issue the ROLLBACK. An error from RAISERROR does not doom it.
        if (tries_ > 0) {
            if (xactAbort_ && trancount_ > 0 && !raised.raiserror)
                doomed_ = true;
            // Done before the jump, so that the slots already hold the error number and the
            // transaction state.
            SetSystem();
            throw Caught{raised};
        }
        // Outside TRY. A THROW with XACT_ABORT off leaves the transaction open here, and End
        // compares the counts afterwards.
        if (raised.thrown || (xactAbort_ && !raised.raiserror)) {
            if (xactAbort_ && !raised.raiserror)
                RollBackAll();
            throw Leaving{raised};
        }
        // Later errors do not replace the first, which End reports once the remaining statements
        // have run.
        if (!first_)
            first_ = raised;
        SetSystem();
    }

    Flow Try(const Statement& s)
    {
        // The depth tells Failed whether a CATCH is waiting. Leaving passes without lowering it,
        // which does not matter because the run is then over.
        ++tries_;
        try {
            const Flow flow = Block(s.body);
            --tries_;
            return flow;
        } catch (const Caught& caught) {
            // Lowered before the CATCH block runs, so that an error raised there goes to an outer
            // TRY or counts as unhandled, and does not come back to this block.
            --tries_;
            // A TRY inside a CATCH block handles its own error for a while; the outer one must be
            // back in ERROR_MESSAGE() and a bare THROW afterwards.
            const std::optional<Raised> outer = handled_;
            handled_ = caught.error;
            SetSystem();
            struct Restore {
                Execution* self;
                std::optional<Raised> outer;
                // A destructor, so the outer error returns however the block is left: at its end,
                // by RETURN or by an exception.
                ~Restore()
                {
                    self->handled_ = outer;
                    self->SetSystem();
                }
            } restore{this, outer};
            return Block(s.elseBody);
        }
    }

    // Thrown as Raised, so it goes through Guarded and can itself be caught by a TRY.
    void RefuseWhenDoomed()
    {
        if (doomed_)
            throw Raised{QStringLiteral("The current transaction cannot be committed and cannot support operations "
                                        "that write to the log file. Roll back the transaction."),
                         3930};
    }

    // Tells which statements a doomed transaction refuses. Plain queries still run, so a CATCH
    // block can read before it rolls back.
    static bool Writes(const Statement& s)
    {
        if (s.kind == Kind::SelectInto || s.kind == Kind::CreateTemp)
            return true;
        if (s.kind != Kind::Query || s.sql.empty())
            return false;
        const QString& first = s.verb;
        return first == QLatin1String("INSERT") || first == QLatin1String("UPDATE") ||
               first == QLatin1String("DELETE") || first == QLatin1String("TRUNCATE");
    }

    void Leaf(const Statement& s)
    {
        if (Writes(s))
            RefuseWhenDoomed();
        switch (s.kind) {
        case Kind::Assign: {
            // SET takes the first column of the row and, as on the server, leaves @@ROWCOUNT at 1.
            Assign(s.targetVariable, s.target, Row(s).value(0));
            SetRowCount(1);
            break;
        }
        case Kind::SelectAssign: {
            const db::ExecResult out = Execute(s, false);
            const qint64 rows = out.results.isEmpty() ? 0 : out.results.first().rows.size();
            // Without rows the variables keep their earlier values, unlike SET, which stores NULL.
            // With several rows the last one is assigned.
            if (rows > 0) {
                const QList<QVariant>& last = out.results.first().rows.last();
                for (int i = 0; i < s.targets.size(); ++i)
                    Assign(s.targetVariables[i], s.targets[i], last.value(i));
            }
            SetRowCount(rows);
            break;
        }
        case Kind::Query:
            Query(s);
            break;
        case Kind::SelectInto:
            SelectInto(s);
            break;
        case Kind::BeginTran:
            // Just the outermost BEGIN reaches SQLite; the rest only count. IMMEDIATE takes the
            // write lock at once, not at the first write. Called within a caller's transaction,
            // the count goes from 1 to 2 and no SQL is run.
            if (trancount_ == 0 && sqlite3_get_autocommit(connection_.Handle())) {
                connection_.RunNative(QStringLiteral("BEGIN IMMEDIATE"));
                own_ = true;
            }
            // Raised after BEGIN has succeeded, so a failed one leaves the count as it was.
            ++trancount_;
            SetRowCount(0);
            break;
        case Kind::Commit:
            if (trancount_ == 0)
                throw Raised{QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."),
                             3902};
            if (doomed_)
                throw Raised{QStringLiteral("The current transaction cannot be committed and cannot support "
                                            "operations that write to the log file. Roll back the transaction."),
                             3930};
            // An inner COMMIT just lowers the count. The work is made permanent when the count
            // reaches 0, and only for a transaction this procedure began.
            --trancount_;
            if (trancount_ == 0 && own_) {
                own_ = false;
                connection_.RunNative(QStringLiteral("COMMIT"));
            }
            SetRowCount(0);
            break;
        case Kind::Rollback:
            if (trancount_ == 0)
                throw Raised{QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."),
                             3903};
            // Undoes every level, a caller's transaction included. After an entry at level 1 the
            // count is then 0, which End reports as error 266.
            RollBackAll();
            SetRowCount(0);
            break;
        case Kind::SetOption:
            // An option other than XACT_ABORT is taken as NOCOUNT, whose sense is the reverse of
            // counted_: ON turns the count off.
            if (s.option == QLatin1String("XACT_ABORT"))
                xactAbort_ = s.on;
            else
                counted_ = !s.on;
            SetRowCount(0);
            break;
        case Kind::Raiserror:
            Raiserror(s);
            break;
        case Kind::Throw:
            Throw(s);
            break;
        case Kind::CreateTemp:
            connection_.RunNative(s.native);
            // SQLite keeps a temporary table as long as the connection, so the name is noted for
            // End to drop with the procedure.
            temporary_ << s.table;
            CheckWidths(s.table);
            SetRowCount(0);
            break;
        case Kind::DropTemp:
            // Looked up first to give the server's own message and number; IF EXISTS skips the
            // lookup.
            if (!s.ifExists && connection_
                                   .RunNative(QStringLiteral("SELECT 1 FROM temp.sqlite_master WHERE type = 'table' "
                                                             "AND name = ?1 COLLATE NOCASE"),
                                              {s.table})
                                   .results.value(0)
                                   .rows.isEmpty())
                throw Raised{QStringLiteral("Cannot drop the table '%1', because it does not exist or you do not "
                                            "have permission.")
                                 .arg(s.table),
                             3701};
            connection_.RunNative(QStringLiteral("DROP TABLE %1temp.\"%2\"")
                                      .arg(s.ifExists ? QStringLiteral("IF EXISTS ") : QString(), s.table));
            temporary_.removeAll(s.table);
            SetRowCount(0);
            break;
        case Kind::Exec:
            Exec(s);
            break;
        default:
            break;
        }
    }

    // Also refreshes the transaction values, so callers change trancount_ or doomed_ before they
    // call it.
    void SetRowCount(qint64 rows)
    {
        rowcount_ = rows;
        System(kRowCount) = rowcount_;
        System(kTranCount) = trancount_;
        System(kXactState) = qlonglong(doomed_ ? -1 : trancount_ > 0 ? 1 : 0);
    }

    void Query(const Statement& s)
    {
        const QString& first = s.verb;
        const bool select = first == QLatin1String("SELECT") || first == QLatin1String("WITH");
        // A query's sets go to the caller and @@ROWCOUNT gets the sum of their rows. The other
        // verbs count the rows they changed.
        db::ExecResult out = Execute(s, select);
        if (select) {
            qint64 rows = 0;
            for (const db::ResultSet& set : out.results)
                rows += RowsOf(set);
            result_.results.append(std::move(out.results));
            SetRowCount(rows);
            return;
        }
        const qint64 changed = std::max<qint64>(out.rowsAffected, 0);
        // SQLite has a last row id for ordinary tables too, so without the check an insert into a
        // table with a text key would overwrite @@IDENTITY.
        if (first == QLatin1String("INSERT") && changed > 0 && InsertsIdentity(s)) {
            identity_ = qlonglong(sqlite3_last_insert_rowid(connection_.Handle()));
            System(kIdentity) = identity_;
            System(kScopeIdentity) = identity_;
        }
        // Added up over the run for Run's rowsAffected: an update of 3 rows and a delete of 2
        // report 5.
        rowsChanged_ += changed;
        SetRowCount(changed);
    }

    // Whether the table an INSERT writes numbers its rows itself (an identity: the row key here).
    bool InsertsIdentity(const Statement& s)
    {
        return procedure_.InsertsIdentity(s.index, schema_, [&] { return FindIdentity(s); });
    }

    // Works on the translated SQL, where the table stands with its schema, and asks SQLite for
    // that table's key. An insert of another shape does not match and counts as having no
    // identity.
    bool FindIdentity(const Statement& s)
    {
        bool identity = false;
        const dialect::Translation translation = Translation(s);
        static const QRegularExpression target(
            QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\\w+)\\.(\"(?:[^\"]|\"\")*\"|\\w+)"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m =
            translation.steps.isEmpty() ? QRegularExpressionMatch() : target.match(translation.steps.first().sql);
        if (m.hasMatch()) {
            QString table = m.captured(2);
            if (table.startsWith(QLatin1Char('"')))
                table = table.mid(1, table.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
            const db::ExecResult keys = connection_.RunNative(
                QStringLiteral(
                    "SELECT count(*), sum(lower(type) = 'integer') FROM pragma_table_info(?1, ?2) WHERE pk > 0"),
                {table, m.captured(1)});
            const QList<QVariant> row = keys.results.value(0).rows.value(0);
            // A single INTEGER key column is SQLite's row id under another name. A key of two
            // columns gives a count of 2 and is no identity.
            identity = row.value(0).toLongLong() == 1 && row.value(1).toLongLong() == 1;
        }
        return identity;
    }

    // Runs in three steps: prepare the query to learn its columns, create the temporary table,
    // then fill it with the same query.
    void SelectInto(const Statement& s)
    {
        const dialect::Translation translation = Translation(s);
        if (translation.steps.size() != 1 || translation.steps.first().kind != dialect::Step::Kind::Query)
            throw Raised{QStringLiteral("SELECT INTO %1 must be one query").arg(s.table), 102};
        const QString select = translation.steps.first().sql;
        // The table's columns are the query's, with the types of the columns they come from, so that later
        // statements read its dates as dates and compare its text as the server's text compares.
        QStringList columns;
        {
            const QByteArray utf8 = select.toUtf8();
            sqlite3_stmt* stmt = nullptr;
            // Prepared but never stepped; only the column names and types are read from it.
            if (sqlite3_prepare_v2(connection_.Handle(), utf8.constData(), int(utf8.size()), &stmt, nullptr) !=
                SQLITE_OK) {
                const QString why = QString::fromUtf8(sqlite3_errmsg(connection_.Handle()));
                sqlite3_finalize(stmt);
                throw db::Error(why, s.text);
            }
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
                // SQLite gives a declared type only for a result column taken directly from a
                // table column; an expression gives null, and its column is made without a type.
                const char* declared = sqlite3_column_decltype(stmt, c);
                const QString type = declared ? QString::fromUtf8(declared).toLower() : QString();
                QString column = QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                                 QLatin1Char('"');
                if (!type.isEmpty())
                    column += QLatin1Char(' ') + type;
                if (dialect::KindOfDeclaredType(type) == dialect::Kind::Text)
                    column += QStringLiteral(" COLLATE TSQL_CI");
                columns << column;
            }
            sqlite3_finalize(stmt);
        }
        connection_.RunNative(
            QStringLiteral("CREATE TEMP TABLE \"%1\" (%2)").arg(s.table, columns.join(QStringLiteral(", "))));
        // Noted before the fill, so that the table is still dropped when the fill fails.
        temporary_ << s.table;
        // The triggers must exist before the fill, or the selected rows would go in unchecked.
        CheckWidths(s.table);
        dialect::Step fill = translation.steps.first();
        // Only the SQL of the copied step changes, so the query's variables are bound as before.
        fill.sql = QStringLiteral("INSERT INTO temp.\"%1\" ").arg(s.table) + select;
        const db::ExecResult out = connection_.RunBound({fill}, s.text, *this, false);
        SetRowCount(std::max<qint64>(out.rowsAffected, 0));
    }

    // A #table's text columns hold no more than their width, as the server's do (TextWidths.h): a longer text written
    // into one is refused with the server's text, blanks at its end aside.
    void CheckWidths(const QString& table)
    {
        // Matches char(10) and nvarchar(20); varchar(max) has no digits and so gets no check.
        static const QRegularExpression width(QStringLiteral("^n?(?:var)?char\\((\\d+)\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
        // Doubles any quote inside the text, so one helper serves both string literals and quoted
        // names.
        const auto quoted = [](QString text, QChar quote) {
            return quote + text.replace(quote, QString(2, quote)) + quote;
        };
        QStringList checks;
        for (const QList<QVariant>& column :
             connection_.RunNative(QStringLiteral("SELECT name, type FROM pragma_table_info(?1, 'temp')"), {table})
                 .results.value(0)
                 .rows) {
            const QRegularExpressionMatch m = width.match(column.value(1).toString());
            if (!m.hasMatch())
                continue;
            const QString name = column.value(0).toString();
            checks << QStringLiteral("tsql_text_fits('tempdb', %1, %2, NEW.%3, %4)")
                          .arg(quoted(table, u'\''), quoted(name, u'\''), quoted(name, u'"'), m.captured(1));
        }
        if (checks.isEmpty())
            return;
        // A trigger answers to one event, so there is one for each. SQLite drops them together
        // with their table.
        for (const char* when : {"INSERT", "UPDATE"})
            connection_.RunNative(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT %4; END")
                                      .arg(quoted(table + QStringLiteral(" widths ") + QLatin1String(when), u'"'),
                                           QLatin1String(when), quoted(table, u'"'),
                                           checks.join(QStringLiteral(", "))));
    }

    void Raiserror(const Statement& s)
    {
        // The row holds the message, the severity and the state, then the values for the
        // placeholders from position 3 on.
        const QList<QVariant> values = Row(s);
        const int severity = values.value(1).toInt();
        const QString message = FormatMessage(values.value(0).toString(), values.mid(3));
        SetRowCount(0);
        if (severity <= 10)
            return; // a message that informs, not an error
        Raised raised{message, 50000, severity, values.value(2).toInt(), true, false};
        throw raised;
    }

    void Throw(const Statement& s)
    {
        // A negative index marks a bare THROW, which raises the error being handled again.
        if (s.index < 0) {
            if (!handled_)
                throw Raised{QStringLiteral("To rethrow an error, a THROW statement must be used inside a CATCH "
                                            "block."),
                             10704};
            Raised again = *handled_;
            // The copy is marked as thrown and no longer as RAISERROR, so it ends the procedure
            // outside TRY and XACT_ABORT applies to it, whatever raised it first.
            again.thrown = true;
            again.raiserror = false;
            throw again;
        }
        const QList<QVariant> values = Row(s);
        // THROW lists the number first, then the message and the state; its severity is fixed at
        // 16.
        Raised raised{values.value(1).toString(), values.value(0).toInt(), 16, values.value(2).toInt(), false, true};
        throw raised;
    }

    void Exec(const Statement& s)
    {
        // A procedure named without a database is looked for in the caller's own.
        const QString owner = s.database.isEmpty() ? procedure_.Database() : dialect::CanonicalDatabase(s.database);
        const ProcedureFn fn = owner.isEmpty() ? ProcedureFn() : Registry::FindProcedure(owner, s.procedure);
        if (!fn)
            throw Raised{QStringLiteral("Could not find stored procedure '%1'.").arg(s.procedure), 2812};
        const Arguments arguments = s.index >= 0 ? Row(s) : Arguments();
        ProcedureContext context(connection_, owner);
        // A db::Error from the called procedure arrives at this EXEC's Guarded, so it can be
        // caught or recorded like any other failed statement.
        ProcedureResult called = fn(context, arguments);
        result_.results.append(called.results);
        // outputs[i] is the index in `targets` of the variable that receives parameter i, and is
        // negative where the parameter has no receiver.
        for (int i = 0; i < s.outputs.size(); ++i)
            if (s.outputs[i] >= 0 && called.outputs.contains(i))
                Assign(s.targetVariables[s.outputs[i]], s.targets[s.outputs[i]], called.outputs.value(i));
        if (!s.target.isEmpty())
            Assign(s.targetVariable, s.target, called.returnValue);
        // The called procedure may have begun or ended the transaction.
        if (trancount_ > 0 && sqlite3_get_autocommit(connection_.Handle())) {
            trancount_ = 0;
            own_ = false;
        }
        SetRowCount(std::max<qint64>(called.rowsAffected, 0));
    }

    void RollBackAll()
    {
        // SQLite refuses ROLLBACK when no transaction is open, so the state is asked first. The
        // counters are reset either way.
        if (!sqlite3_get_autocommit(connection_.Handle()))
            connection_.RunNative(QStringLiteral("ROLLBACK"));
        trancount_ = 0;
        own_ = false;
        doomed_ = false;
    }

    void DropTemporary()
    {
        for (const QString& table : std::as_const(temporary_)) {
            const QByteArray sql = QStringLiteral("DROP TABLE IF EXISTS temp.\"%1\"").arg(table).toUtf8();
            // Runs through the plain C call with its result ignored, so that cleanup cannot throw
            // over the error being reported.
            sqlite3_exec(connection_.Handle(), sql.constData(), nullptr, nullptr, nullptr);
        }
        temporary_.clear();
    }

    void Undo()
    {
        // Rolls back only what this procedure began; a caller's transaction is left for the caller
        // to settle.
        if (own_ && !sqlite3_get_autocommit(connection_.Handle()))
            sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        own_ = false;
        DropTemporary();
    }

    // The procedure's end: its temporary tables go, a transaction left as it should not be is undone, and the first
    // error it did not handle reaches the caller.
    void End(const Raised* leaving)
    {
        // An error that ended the procedure takes precedence over one recorded earlier.
        std::optional<Raised> error = leaving ? std::optional<Raised>(*leaving) : first_;
        if (trancount_ > 0 && sqlite3_get_autocommit(connection_.Handle()))
            trancount_ = 0;
        if (doomed_) {
            Undo();
            if (!error)
                error = Raised{QStringLiteral("Uncommittable transaction is detected at the end of the batch. The "
                                              "transaction is rolled back."),
                               3998};
            trancount_ = 0;
        }
        // Entered at 0 and left at 1 after a BEGIN without COMMIT: the work is undone and error
        // 266 names both counts. An error already present is kept instead.
        if (trancount_ != entryLevel_) {
            const int now = trancount_;
            Undo();
            if (!error)
                error = Raised{QStringLiteral("Transaction count after EXECUTE indicates a mismatching number of "
                                              "BEGIN and COMMIT statements. Previous count = %1, current count = %2.")
                                   .arg(entryLevel_)
                                   .arg(now),
                               266};
        }
        DropTemporary();
        if (error)
            throw db::Error(error->message, QString(), error->number);
    }

    const Procedure& procedure_;
    LocalConnection& connection_;
    ProcedureCatalog catalog_;
    QString schema_;
    std::vector<QVariant> values_; // by slot (Procedure::VariableList)
    ProcedureResult result_;
    // Tables made by this run and not yet dropped.
    QStringList temporary_;
    std::optional<Raised> first_;   // the first error no CATCH handled, the procedure going on after it
    std::optional<Raised> handled_; // the error the CATCH block running handles
    QVariant identity_;
    qlonglong rowcount_ = 0;
    // Inserts, updates and deletes of this procedure alone; rows changed by procedures it calls
    // are not added.
    qint64 rowsChanged_ = 0;
    int error_ = 0;
    int trancount_ = 0;
    // The count that trancount_ must have again at the end.
    int entryLevel_ = 0;
    // How many TRY bodies surround the running statement.
    int tries_ = 0;
    int returnValue_ = 0;
    bool own_ = false; // the transaction is the procedure's own, begun by its BEGIN TRAN
    bool doomed_ = false;
    bool xactAbort_ = false;
    bool counted_ = true; // SET NOCOUNT OFF
};

} // namespace

// The lambda holds the shared pointer, so the procedure lives as long as its registration. A new
// Execution per call keeps the variables of nested and recursive calls apart.
ProcedureFn Runner(std::shared_ptr<const Procedure> procedure)
{
    return [procedure](ProcedureContext& context, const Arguments& arguments) {
        Execution execution(*procedure, context);
        return execution.Run(arguments);
    };
}

QString FormatMessage(const QString& format, const QList<QVariant>& values)
{
    // The groups are flags, width, precision and type. "%-5s" gives "-", "5", nothing and "s".
    static const QRegularExpression placeholder(
        QStringLiteral("%([-+ #0]*)(\\d+|\\*)?(?:\\.(\\d+|\\*))?(?:h|l|I64)?([disuxXo%])"));
    QString out;
    int used = 0, next = 0;
    auto it = placeholder.globalMatch(format);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += format.mid(used, m.capturedStart() - used);
        used = m.capturedEnd();
        const QChar type = m.captured(4).at(0);
        // "%%" prints one percent sign and uses up no value.
        if (type == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        // A star takes its number from the values, the width before the precision and both before
        // the value to print, so the order of these reads matters.
        int width = 0, precision = -1;
        if (m.captured(2) == QLatin1String("*"))
            width = values.value(next++).toInt();
        else
            width = m.captured(2).toInt();
        if (m.captured(3) == QLatin1String("*"))
            precision = values.value(next++).toInt();
        else if (!m.captured(3).isEmpty())
            precision = m.captured(3).toInt();
        // Reading past the end of the list gives NULL, so a placeholder without a value prints
        // "(null)".
        const QVariant value = values.value(next++);
        QString piece;
        if (value.isNull())
            piece = QStringLiteral("(null)");
        else if (type == QLatin1Char('s'))
            piece = value.toString();
        else if (type == QLatin1Char('x') || type == QLatin1Char('X'))
            piece = QString::number(value.toLongLong(), 16);
        else if (type == QLatin1Char('o'))
            piece = QString::number(value.toLongLong(), 8);
        else
            piece = QString::number(value.toLongLong());
        if (type == QLatin1Char('X'))
            piece = piece.toUpper();
        // "%.3s" cuts "abcdef" to "abc".
        if (precision >= 0 && type == QLatin1Char('s'))
            piece.truncate(precision);
        const bool left = m.captured(1).contains(QLatin1Char('-'));
        // The width is a minimum: a longer piece is kept whole.
        if (piece.size() < width)
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
    }
    // The text after the last placeholder, or the whole format when it has none.
    out += format.mid(used);
    return out;
}

} // namespace localserver::tsql
