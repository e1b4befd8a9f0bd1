#include "support/ScaledHospital.h"

#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <sqlite3.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <mutex>

namespace bench {

namespace {

QString stamp(int year, int month, int day, int hour)
{
    return QStringLiteral("%1-%2-%3 %4:00:00.000")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'));
}

} // namespace

ScaledHospital& ScaledHospital::Instance()
{
    static ScaledHospital hospital;
    return hospital;
}

QString ScaledHospital::HospNum(int patient)
{
    return QStringLiteral("%1").arg(100000 + patient, 8, 10, QLatin1Char('0'));
}

QString ScaledHospital::StayNumber(int stay)
{
    return QString::number(1000000 + stay);
}

int ScaledHospital::PatientOfStay(int stay)
{
    // Every patient has one stay; the stays are not in the patients' order.
    return int((qint64(stay) * 7919) % Patients);
}

ScaledHospital::ScaledHospital()
{
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/ar-bench-XXXXXX"));
    folder_ = root.path();
    std::fprintf(stderr, "Building the scaled demo hospital in %s ...\n", qPrintable(folder_));
    std::shared_ptr<localserver::LocalServer> server =
        localserver::LocalServer::OpenFolder(folder_, localserver::Seed::Demo);
    std::unique_ptr<localserver::LocalConnection> connection = server->Connect();

    static const char* const syllables[] = {"DEL", "SAN", "MA", "BA",  "CA", "PA", "TO", "VI", "LA", "RE",
                                            "GO",  "ME",  "NA", "RO",  "SA", "TI", "BU", "DI", "GA", "LO",
                                            "MO",  "NI",  "PE", "QUI", "RI", "SO", "TU", "VA", "YA", "ZA"};
    static const char* const firstNames[] = {"JUAN", "MARIA", "JOSE",  "ANA",    "PEDRO",  "ROSA",
                                             "LUIS", "ELENA", "RAMON", "TERESA", "CARLOS", "LOURDES"};
    QRandomGenerator random(20261214);
    const auto pick = [&](const auto& list) { return QString::fromLatin1(list[random.bounded(int(std::size(list)))]); };
    connection->RunNative(QStringLiteral("BEGIN IMMEDIATE"));
    for (int p = 0; p < Patients; ++p) {
        // One name in ten begins with DEL, as the hospital's many DELA CRUZ, DEL ROSARIO and DELOS SANTOS do.
        const QString first = random.bounded(10) == 0 ? QStringLiteral("DEL") : pick(syllables);
        const QString last = first + pick(syllables) + pick(syllables) +
                             (random.bounded(4) == 0 ? QStringLiteral(" ") + pick(syllables) : QString());
        connection->RunNative(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, "
                                             "MiddleName, BirthDate, Sex) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                              {HospNum(p), last, pick(firstNames), pick(syllables) + pick(syllables),
                               stamp(1930 + random.bounded(90), 1 + random.bounded(12), 1 + random.bounded(28), 0),
                               random.bounded(2) ? QStringLiteral("M") : QStringLiteral("F")});
    }
    for (int s = 0; s < Patients; ++s) {
        const int year = 2020 + s % 7, month = 1 + s % 12, day = 1 + s % 28;
        connection->RunNative(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, "
                                             "DcrDate, BillingDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                              {StayNumber(s), HospNum(PatientOfStay(s)), s % 5 ? QString() : QStringLiteral("C0001"),
                               stamp(year, month, day, 8),
                               QStringLiteral("%1-%2-%3")
                                   .arg(day + 1, 2, 10, QLatin1Char('0'))
                                   .arg(month, 2, 10, QLatin1Char('0'))
                                   .arg(year),
                               stamp(year, month, day + 1, 9)});
    }
    // One visit for every other patient.
    for (int v = 0; v < Visits; ++v) {
        connection->RunNative(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, "
                                             "BillingDate) VALUES (?1, ?2, ?3, ?4)"),
                              {QStringLiteral("%1B").arg(500000 + v), HospNum(int((qint64(v) * 2 * 104729) % Patients)),
                               stamp(2021 + v % 6, 1 + v % 12, 1 + v % 28, 10),
                               stamp(2021 + v % 6, 1 + v % 12, 1 + v % 28, 15)});
    }
    connection->RunNative(QStringLiteral("COMMIT"));
    std::fprintf(stderr, "... %d patients, %d stays and %d visits added.\n", Patients, Patients, Visits);
}

std::shared_ptr<localserver::LocalServer> ScaledHospital::Open() const
{
    return localserver::LocalServer::OpenFolder(folder_, localserver::Seed::Demo);
}

CapturedSql::CapturedSql() : statements_(std::make_shared<QStringList>())
{
    static std::mutex mutex;
    localserver::SetStatementTrace([statements = statements_](const QString& sql) {
        std::lock_guard<std::mutex> lock(mutex);
        statements->append(sql);
    });
}

CapturedSql::~CapturedSql()
{
    localserver::SetStatementTrace({});
}

QStringList CapturedSql::Reads() const
{
    QStringList reads;
    for (const QString& sql : *statements_) {
        const QString start = sql.trimmed().left(6).toUpper();
        // What the embedded server reads of its own catalogue is not SQL the program sent.
        const bool catalogue = sql.contains(QLatin1String("sqlite_master"), Qt::CaseInsensitive) ||
                               sql.contains(QLatin1String("pragma_"), Qt::CaseInsensitive);
        if ((start.startsWith(QLatin1String("SELECT")) || start.startsWith(QLatin1String("WITH"))) && !catalogue)
            reads.append(sql);
    }
    return reads;
}

BareSqlite::BareSqlite(const localserver::LocalServer& server) : handle_(server.OpenHandle())
{
}

BareSqlite::~BareSqlite()
{
    sqlite3_close_v2(handle_);
}

qint64 BareSqlite::Run(const QStringList& statements)
{
    qint64 rows = 0;
    for (const QString& sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare SQLite cannot run: %s\n  %s\n", sqlite3_errmsg(handle_), text.constData());
            continue;
        }
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                sqlite3_column_text(stmt, c);
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    return rows;
}

QStringList BareSqlite::Plan(const QString& sql)
{
    QStringList lines;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        return {QString::fromUtf8(sqlite3_errmsg(handle_))};
    while (sqlite3_step(stmt) == SQLITE_ROW)
        lines.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))));
    sqlite3_finalize(stmt);
    return lines;
}

} // namespace bench
