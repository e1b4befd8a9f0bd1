#include "platform/db/OdbcConnection.h"

#include "platform/db/Error.h"

#include <QAtomicInteger>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace db {

namespace {

using Attributes = QList<std::pair<QString, QString>>;

// Splits "Key=Value;Key={Va;lue}" into its attributes, keys as written.
Attributes parseAttributes(const QString& text)
{
    Attributes attributes;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            // A piece without '=': nothing to look up in it.
            i = semicolon < 0 ? n : semicolon + 1;
            continue;
        }
        const QString key = text.mid(i, equals - i).trimmed();
        qsizetype j = equals + 1;
        while (j < n && text[j] == QLatin1Char(' '))
            ++j;
        QString value;
        if (j < n && text[j] == QLatin1Char('{')) {
            ++j;
            while (j < n) {
                if (text[j] == QLatin1Char('}')) {
                    if (j + 1 < n && text[j + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            const qsizetype end = text.indexOf(QLatin1Char(';'), j);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), j);
            value = text.mid(j, (end < 0 ? n : end) - j).trimmed();
            i = end < 0 ? n : end + 1;
        }
        if (!key.isEmpty())
            attributes.append({key, value});
    }
    return attributes;
}

bool isPasswordKey(const QString& key)
{
    return key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}

QString quoteValue(const QString& value)
{
    static const QRegularExpression needsBraces(QStringLiteral("[;{}=]|^\\s|\\s$"));
    if (!value.contains(needsBraces))
        return value;
    QString inner = value;
    inner.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + inner + QLatin1Char('}');
}

QString serverMessage(const QSqlError& error)
{
    const QString text = error.databaseText().trimmed();
    return OdbcServerMessage(text.isEmpty() ? error.driverText() : text);
}

int nativeCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

[[noreturn]] void fail(const QSqlError& error, const QString& statement)
{
    throw Error(serverMessage(error), statement, nativeCode(error));
}

// Reads the current result of the query (it has columns) whole.
ResultSet readRows(QSqlQuery& query)
{
    ResultSet data;
    const QSqlRecord record = query.record();
    const int columns = record.count();
    data.columns.reserve(columns);
    for (int c = 0; c < columns; ++c)
        data.columns.append(record.fieldName(c));
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            QVariant value = query.value(c);
            // The driver gives typed nulls; the program tests NULL as a null QVariant of no type.
            row.append(value.isNull() ? QVariant() : std::move(value));
        }
        data.rows.append(std::move(row));
    }
    return data;
}

// Reads the current result and every following one of a batch: result sets with columns in order,
// the rows affected of the statements without columns added up.
ExecResult readAll(QSqlQuery& query, const QString& statement, bool followingResults)
{
    ExecResult result;
    qint64 affected = -1;
    for (;;) {
        if (query.isSelect()) {
            result.results.append(readRows(query));
            if (query.lastError().isValid())
                fail(query.lastError(), statement);
        } else {
            const int rows = query.numRowsAffected();
            if (rows >= 0)
                affected = (affected < 0 ? 0 : affected) + rows;
        }
        if (!followingResults || !query.nextResult()) {
            // A later statement of the batch that failed shows only here.
            if (query.lastError().isValid())
                fail(query.lastError(), statement);
            break;
        }
    }
    result.rowsAffected = affected;
    return result;
}

QMetaType metaTypeOf(DataType type)
{
    switch (type) {
    case DataType::VarChar:
    case DataType::Char:
        return QMetaType::fromType<QString>();
    case DataType::Integer:
        return QMetaType::fromType<int>();
    case DataType::SmallInt:
        return QMetaType::fromType<short>();
    case DataType::Currency:
    case DataType::Double:
        return QMetaType::fromType<double>();
    case DataType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case DataType::Bit:
        return QMetaType::fromType<bool>();
    }
    return QMetaType::fromType<QString>();
}

QSql::ParamType paramType(ParameterDirection direction)
{
    switch (direction) {
    case ParameterDirection::Input:
        return QSql::In;
    case ParameterDirection::Output:
    case ParameterDirection::ReturnValue:
        return QSql::Out;
    case ParameterDirection::InputOutput:
        return QSql::InOut;
    }
    return QSql::In;
}

constexpr char16_t kUnwritten = u'\uFFFF';
constexpr int kDefaultTextSize = 8000;

QAtomicInteger<quint64> instanceCounter;

} // namespace

QVariant OdbcBoundValue(const Parameter& p)
{
    const QMetaType type = metaTypeOf(p.Type);
    if (p.Direction == ParameterDirection::Output || p.Direction == ParameterDirection::ReturnValue) {
        if (type.id() == QMetaType::QString)
            return QString(qsizetype(p.Size > 0 ? p.Size : kDefaultTextSize) + 1, QChar(kUnwritten));
        // A value, not a typed null: the driver writes into the value's own storage.
        switch (p.Type) {
        case DataType::Integer:
            return QVariant::fromValue(int(0));
        case DataType::SmallInt:
            return QVariant::fromValue(short(0));
        case DataType::Currency:
        case DataType::Double:
            return QVariant::fromValue(0.0);
        case DataType::Bit:
            return QVariant::fromValue(false);
        case DataType::DateTime:
            return QVariant::fromValue(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        case DataType::VarChar:
        case DataType::Char:
            break;
        }
        return QVariant(type);
    }
    if (p.Value.isNull())
        return QVariant(type);
    QVariant value = p.Value;
    if (value.metaType() != type && value.canConvert(type))
        value.convert(type);
    return value;
}

QVariant OdbcReceivedValue(const QVariant& value)
{
    if (value.isNull())
        return QVariant();
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        if (text.startsWith(QChar(kUnwritten)))
            return QVariant();
        const qsizetype end = text.indexOf(QChar(u'\0'));
        if (end >= 0)
            text.truncate(end);
        return text;
    }
    return value;
}

QString OdbcCallText(const QString& name, const QList<Parameter>& parameters, QList<qsizetype>* order)
{
    QList<qsizetype> markers;
    int returnValues = 0;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        markers.append(i);
        if (parameters[i].Direction == ParameterDirection::ReturnValue)
            ++returnValues;
    }
    if (returnValues > 1)
        throw Error(QStringLiteral("A procedure call has at most one return value."), name);
    // The return value's marker comes first even when it was appended after the others.
    std::stable_partition(markers.begin(), markers.end(), [&](qsizetype i) {
        return parameters[i].Direction == ParameterDirection::ReturnValue;
    });
    const bool returnsValue =
        !markers.isEmpty() && parameters[markers.first()].Direction == ParameterDirection::ReturnValue;
    QString call = QStringLiteral("{");
    if (returnsValue)
        call += QStringLiteral("? = ");
    call += QStringLiteral("call ") + name;
    const qsizetype arguments = markers.size() - (returnsValue ? 1 : 0);
    if (arguments > 0) {
        QStringList questionMarks(arguments, QStringLiteral("?"));
        call += QLatin1Char('(') + questionMarks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    call += QLatin1Char('}');
    if (order)
        *order = std::move(markers);
    return call;
}

QString OdbcServerMessage(const QString& diagnostics)
{
    // A run of tags at the start of each diagnostic record; "[dbo].[x]" inside a message is a name.
    static const QRegularExpression tags(QStringLiteral("(^|\\s)(?:\\[[^\\]]*\\])+(?=[^.\\[]|$)"));
    QString text = diagnostics;
    text.replace(tags, QStringLiteral("\\1"));
    return text.trimmed();
}

QString OdbcAttribute(const QString& connectionString, const QString& key)
{
    for (const auto& [name, value] : parseAttributes(connectionString)) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

QString OdbcConnectionString(const QList<std::pair<QString, QString>>& attributes)
{
    QStringList parts;
    parts.reserve(attributes.size());
    for (const auto& [key, value] : attributes)
        parts.append(key + QLatin1Char('=') + quoteValue(value));
    return parts.join(QLatin1Char(';'));
}

QString WithoutPassword(const QString& connectionString)
{
    Attributes kept;
    for (auto& attribute : parseAttributes(connectionString)) {
        if (!isPasswordKey(attribute.first))
            kept.append(std::move(attribute));
    }
    return OdbcConnectionString(kept);
}

OdbcConnection::OdbcConnection(const QString& connectionString)
    : Connection(WithoutPassword(connectionString)),
      fullConnectionString_(connectionString),
      connectionName_(QStringLiteral("ar_odbc_%1").arg(instanceCounter.fetchAndAddRelaxed(1)))
{
}

OdbcConnection::~OdbcConnection()
{
    Close();
}

void OdbcConnection::Open()
{
    if (open_)
        return;
    if (closed_)
        throw Error(QStringLiteral("The connection was closed; open a new one to log in again."));
    QString password;
    for (const auto& [key, value] : parseAttributes(fullConnectionString_)) {
        if (isPasswordKey(key))
            password = value;
    }
    QString message;
    int code = 0;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
        if (!database.isValid()) {
            message = QStringLiteral("The ODBC database driver is not available.");
        } else {
            database.setDatabaseName(fullConnectionString_);
            open_ = database.open();
            // Qt keeps the name it was given; the log-in is over, so it no longer needs the password.
            database.setDatabaseName(ConnectionString());
            if (!open_) {
                message = serverMessage(database.lastError());
                code = nativeCode(database.lastError());
                if (message.isEmpty())
                    message = QStringLiteral("Unable to connect to the server.");
            }
        }
    }
    if (!open_) {
        QSqlDatabase::removeDatabase(connectionName_);
        if (!password.isEmpty())
            message.replace(password, QLatin1String("****"));
        throw Error(message, QString(), code);
    }
    fullConnectionString_.fill(QChar(u' '));
    fullConnectionString_.clear();
}

bool OdbcConnection::IsOpen() const
{
    return open_;
}

void OdbcConnection::Close()
{
    if (!open_)
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(connectionName_, false);
        if (TransactionLevel() > 0)
            database.rollback();
        database.close();
    }
    ForgetTransaction();
    open_ = false;
    closed_ = true;
    QSqlDatabase::removeDatabase(connectionName_);
}

QString OdbcConnection::ServerName() const
{
    for (const char* key : {"Server", "Servername", "DSN"}) {
        const QString value = OdbcAttribute(ConnectionString(), QLatin1String(key));
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

ExecResult OdbcConnection::RunSql(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    if (!query.exec(sql))
        fail(query.lastError(), sql);
    return readAll(query, sql, true);
}

ExecResult OdbcConnection::RunProcedure(const QString& name, QList<Parameter>& parameters)
{
    QList<qsizetype> order;
    const QString call = OdbcCallText(name, parameters, &order);

    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    if (!query.prepare(call))
        fail(query.lastError(), call);
    bool hasOutputs = false;
    for (qsizetype k = 0; k < order.size(); ++k) {
        const Parameter& p = parameters[order[k]];
        query.bindValue(int(k), OdbcBoundValue(p), paramType(p.Direction));
        hasOutputs = hasOutputs || p.Direction != ParameterDirection::Input;
    }
    if (!query.exec())
        fail(query.lastError(), call);
    for (qsizetype k = 0; k < order.size(); ++k) {
        Parameter& p = parameters[order[k]];
        if (p.Direction != ParameterDirection::Input)
            p.Value = OdbcReceivedValue(query.boundValue(int(k)));
    }
    // Qt copies output values back when the call returns and then releases their buffers, so the
    // results after the first are not fetched when there are outputs: the driver would fill the
    // released buffers when it reaches the end of the results.
    return readAll(query, call, !hasOutputs);
}

void OdbcConnection::StartTransaction()
{
    QSqlDatabase database = QSqlDatabase::database(connectionName_, false);
    if (!database.transaction())
        fail(database.lastError(), QStringLiteral("BEGIN TRANSACTION"));
}

void OdbcConnection::FinishTransaction(bool commit)
{
    QSqlDatabase database = QSqlDatabase::database(connectionName_, false);
    if (commit) {
        if (!database.commit()) {
            const QSqlError error = database.lastError();
            database.rollback();
            fail(error, QStringLiteral("COMMIT TRANSACTION"));
        }
    } else if (!database.rollback()) {
        fail(database.lastError(), QStringLiteral("ROLLBACK TRANSACTION"));
    }
}

} // namespace db
