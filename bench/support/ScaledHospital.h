#pragma once

#include <QString>
#include <QStringList>

#include <memory>

struct sqlite3;

namespace localserver {
class LocalServer;
} // namespace localserver

// What the benchmarks share: the demo hospital on disk with its patients scaled up, a record of the SQL
// the embedded server runs, and the same SQL timed on a bare SQLite handle.
namespace bench {

// The demo hospital in a temporary data folder, plus Patients patients with one in-patient stay each and
// Visits out-patient visits (one patient in two has one), as a busy hospital's database holds them. A
// tenth of the last names begin with "DEL". Built once per process, at first use.
class ScaledHospital {
public:
    static constexpr int Patients = 200000;
    static constexpr int Visits = 100000;

    static ScaledHospital& Instance();

    const QString& Folder() const { return folder_; }
    // The embedded server on the folder, opened as a log-in opens it (kept open while the result lives).
    std::shared_ptr<localserver::LocalServer> Open() const;

    // A scaled patient's hospital number as stored ("00100007") and his stay and visit numbers.
    static QString HospNum(int patient);
    static QString StayNumber(int stay);
    static int PatientOfStay(int stay);

private:
    ScaledHospital();
    QString folder_;
};

// Every statement SQLite runs on the handles the embedded server opens while the capture lives, with its
// values written in.
class CapturedSql {
public:
    CapturedSql();
    ~CapturedSql();
    CapturedSql(const CapturedSql&) = delete;
    CapturedSql& operator=(const CapturedSql&) = delete;

    const QStringList& Statements() const { return *statements_; }
    // The statements that read (SELECT or WITH), in order, but for the server's reads of its catalogue.
    QStringList Reads() const;

private:
    std::shared_ptr<QStringList> statements_;
};

// One SQLite handle with the hospital's databases attached, the server's collation and functions
// registered and nothing else: the final SQL of a path run on it shows what the program adds.
class BareSqlite {
public:
    explicit BareSqlite(const localserver::LocalServer& server);
    ~BareSqlite();
    BareSqlite(const BareSqlite&) = delete;
    BareSqlite& operator=(const BareSqlite&) = delete;

    // Each statement prepared, stepped to its end reading every column as text, and finalized. Returns
    // the rows read.
    qint64 Run(const QStringList& statements);
    // How SQLite runs a statement (EXPLAIN QUERY PLAN), one line per step.
    QStringList Plan(const QString& sql);

private:
    sqlite3* handle_ = nullptr;
};

} // namespace bench
