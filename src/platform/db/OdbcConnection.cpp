#include "platform/db/OdbcConnection.h"

#include "platform/db/Error.h"

#include <QAtomicInteger>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace db {

namespace {

using Attributes = QList<std::pair<QString, QString>>;

// Splits a connection string into its attributes as FreeTDS reads it: a value that begins with '{' runs to the
// first "};" (or to the end, brace included) and nothing in it is un-doubled; any other value runs to the
// first ';'. Keys are taken as written.
Attributes parseAttributes(const QString& text)
{
    Attributes attributes;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i] == QLatin1Char(';'))
            ++i;
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        if (i >= n || equals < 0)
            break;
        const QString key = text.mid(i, equals - i);
        const qsizetype start = equals + 1;
        QString value;
        if (start < n && text[start] == QLatin1Char('{')) {
            const qsizetype end = text.indexOf(QLatin1String("};"), start + 1);
            value = text.mid(start + 1, (end < 0 ? n : end) - start - 1);
            i = end < 0 ? n : end + 2;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), start);
            value = text.mid(start, (end < 0 ? n : end) - start);
            i = end < 0 ? n : end + 1;
        }
        attributes.append({key, value});
    }
    return attributes;
}

// The same text as the unixODBC driver manager reads it, to find the driver: spaces and ';' before a key are
// skipped, a key runs to the next '=', a value that begins with '{' runs to the first '}' that is not doubled
// ("}}" reads as '}'), any other value to the first ';'. text holds one character per byte the manager sees.
Attributes managerAttributes(const QString& text)
{
    Attributes attributes;
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (;;) {
        while (i < n && (text[i].isSpace() || text[i] == QLatin1Char(';')))
            ++i;
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        if (i >= n || equals < 0)
            break;
        const QString key = text.mid(i, equals - i);
        i = equals + 1;
        QString value;
        if (i < n && text[i] == QLatin1Char('{')) {
            ++i;
            while (i < n && (text[i] != QLatin1Char('}') || (i + 1 < n && text[i + 1] == QLatin1Char('}')))) {
                if (text[i] == QLatin1Char('}'))
                    ++i;
                value += text[i++];
            }
            if (i < n)
                ++i;
        } else {
            while (i < n && text[i] != QLatin1Char(';'))
                value += text[i++];
        }
        attributes.append({key, value});
    }
    return attributes;
}

// The keys the driver manager acts on: which library it loads, which data source or file it reads or writes,
// which attributes it sets.
bool managerKey(const QString& key)
{
    static const QStringList keys = {"DRIVER", "DSN", "FILEDSN", "SAVEFILE", "DMENVATTR", "DMCONNATTR", "DMSTMTATTR"};
    return keys.contains(key, Qt::CaseInsensitive);
}

// The driver manager parses a narrow copy of the text: characters outside ASCII become their UTF-8 bytes or,
// where it narrows them plainly, their low byte. Both copies must read alike.
QList<QString> managerViews(const QString& text)
{
    QString utf8 = text, lowByte = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() >= 0x80) {
            utf8[i] = QChar(0x80);
            lowByte[i] = QChar(text[i].unicode() & 0xFF);
        }
    }
    return {utf8, lowByte};
}

// True when FreeTDS reads text as exactly these attributes and the driver manager finds in it exactly the
// driver-manager keys of these attributes, with their values.
bool readsAsWritten(const QString& text, const Attributes& attributes)
{
    if (parseAttributes(text) != attributes)
        return false;
    const QList<QString> views = managerViews(text);
    for (qsizetype v = 0; v < views.size(); ++v) {
        Attributes expected, seen;
        for (const auto& [key, value] : attributes) {
            if (managerKey(key))
                expected.append({key.toUpper(), managerViews(value)[v]});
        }
        for (const auto& [key, value] : managerAttributes(views[v])) {
            if (managerKey(key))
                seen.append({key.toUpper(), value});
        }
        if (seen != expected)
            return false;
    }
    return true;
}

// How a value is written: as it is when it holds no ';' and does not begin with '{', else in braces.
QString valueForm(const QString& value)
{
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('{')))
        return value;
    return QLatin1Char('{') + value + QLatin1Char('}');
}

bool isPasswordKey(const QString& key)
{
    return key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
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
    std::stable_partition(markers.begin(), markers.end(),
                          [&](qsizetype i) { return parameters[i].Direction == ParameterDirection::ReturnValue; });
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

namespace {

QString joined(const Attributes& attributes)
{
    QString text;
    for (const auto& [key, value] : attributes)
        text += key + QLatin1Char('=') + valueForm(value) + QLatin1Char(';');
    return text;
}

// Names the attributes as a user knows them.
QString describe(const QStringList& keys)
{
    QStringList names;
    for (const QString& key : keys) {
        names.append(isPasswordKey(key)                                            ? QStringLiteral("password")
                     : key.compare(QLatin1String("UID"), Qt::CaseInsensitive) == 0 ? QStringLiteral("user name")
                                                                                   : key);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

QString OdbcConnectionString(const QList<std::pair<QString, QString>>& attributes)
{
    const QStringList uncarried = OdbcUncarried(attributes);
    if (!uncarried.isEmpty()) {
        throw Error(QStringLiteral("The %1 cannot be passed to the ODBC driver unchanged.").arg(describe(uncarried)));
    }
    return joined(attributes);
}

QStringList OdbcUncarried(const QList<std::pair<QString, QString>>& attributes)
{
    QStringList uncarried;
    for (const auto& attribute : attributes) {
        // A value is read alone between two plain attributes: what it does to its neighbours shows there.
        const Attributes alone = {
            {QStringLiteral("Driver"), QStringLiteral("D")}, attribute, {QStringLiteral("Z"), QStringLiteral("z")}};
        if (attribute.second.contains(QChar(u'\0')) || !readsAsWritten(joined(alone), alone))
            uncarried.append(attribute.first);
    }
    if (uncarried.isEmpty() && !readsAsWritten(joined(attributes), attributes)) {
        for (const auto& attribute : attributes)
            uncarried.append(attribute.first);
    }
    return uncarried;
}

QString WithoutPassword(const QString& connectionString)
{
    Attributes kept;
    for (auto& attribute : parseAttributes(connectionString)) {
        if (!isPasswordKey(attribute.first))
            kept.append(std::move(attribute));
    }
    return joined(kept);
}

namespace {

// The attributes in the order Qt's driver sends them: the driver, the password (empty when there is none),
// then the others as given. Empty when there is no driver attribute (a data source name).
Attributes inQodbcOrder(const QString& connectionString)
{
    Attributes attributes = parseAttributes(connectionString);
    const auto driver = std::find_if(attributes.begin(), attributes.end(), [](const auto& attribute) {
        return attribute.first.compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0;
    });
    if (driver == attributes.end())
        return {};
    Attributes ordered = {*driver, {QStringLiteral("PWD"), QString()}};
    attributes.erase(driver);
    for (auto& attribute : attributes) {
        if (isPasswordKey(attribute.first))
            ordered[1].second = attribute.second;
        else
            ordered.append(std::move(attribute));
    }
    return ordered;
}

} // namespace

QodbcLogIn QodbcLogInFor(const QString& connectionString)
{
    const Attributes ordered = inQodbcOrder(connectionString);
    if (ordered.isEmpty())
        return {connectionString, QString()};
    QodbcLogIn login;
    login.databaseName = ordered[0].first + QLatin1Char('=') + valueForm(ordered[0].second);
    login.password = joined(ordered.mid(1)).mid(int(ordered[1].first.size()) + 1);
    return login;
}

OdbcConnection::OdbcConnection(const QString& connectionString)
    : Connection(WithoutPassword(connectionString)), fullConnectionString_(connectionString),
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
    // A text built elsewhere is checked as it will be sent; an attribute given twice is how a value that was
    // not written in the form above shows.
    const Attributes given = parseAttributes(fullConnectionString_);
    QSet<QString> keys;
    for (const auto& attribute : given) {
        if (keys.contains(attribute.first.toUpper()))
            throw Error(QStringLiteral("The connection attribute %1 is given twice.").arg(attribute.first));
        keys.insert(attribute.first.toUpper());
    }
    const Attributes sent = inQodbcOrder(fullConnectionString_);
    const QStringList uncarried = OdbcUncarried(sent.isEmpty() ? given : sent);
    if (!uncarried.isEmpty())
        throw Error(QStringLiteral("The %1 cannot be passed to the ODBC driver unchanged.").arg(describe(uncarried)));
    QString message;
    int code = 0;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
        if (!database.isValid()) {
            message = QStringLiteral("The ODBC database driver is not available.");
        } else {
            QodbcLogIn login = QodbcLogInFor(fullConnectionString_);
            database.setDatabaseName(login.databaseName);
            database.setPassword(login.password);
            open_ = database.open();
            // Qt keeps what it was given; the log-in is over, so it no longer needs the password.
            database.setPassword(QString());
            database.setDatabaseName(ConnectionString());
            login.password.fill(QChar(u' '));
            if (!open_) {
                message = serverMessage(database.lastError());
                code = nativeCode(database.lastError());
                if (message.isEmpty())
                    message = QStringLiteral("Unable to connect to the server.");
            }
        }
    }
    if (!open_) {
        // The driver's own message as it came: the password was never put into it, and nothing is masked
        // in it (masking by search and replace shows what it replaced).
        QSqlDatabase::removeDatabase(connectionName_);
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
