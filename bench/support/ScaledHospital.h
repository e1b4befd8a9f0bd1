#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <vector>

struct sqlite3;

namespace localserver {
class LocalServer;
} // namespace localserver

// What the benchmarks share: the demo hospital on disk with its patients scaled up, a record of the SQL
// the embedded server runs, and the same SQL timed on a bare SQLite handle.
namespace bench {

// The demo hospital in a temporary data folder, plus Patients patients with one in-patient stay each and
// Visits out-patient visits (one patient in two has one), as a busy hospital's database holds them: every
// stay discharged the day after its admission, its dates stored as the program stores a moment. About
// one last name in eight begins with "DEL" (a search for it finds 39,230 stays and visits). Built once per
// process, at first use.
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
    // A scaled visit's number ("500007B").
    static QString VisitNumber(int visit);

    // Opt-in, for the paths that read or post ledger lines: LedgerLines bill lines in all (the charge and
    // credit lines of every stay and visit, cut off at its discharge), each with the receivable line the
    // embedded server writes for it, those of a company account's stays (C0001: one stay in five) invoiced
    // on the even stays (the odd ones wait for their transmittal); every stay's and visit's receivable
    // header, the split of one company stay in three (its patient's share moved to the patient's account),
    // the discount details of one stay in four and the guarantor of one stay in three; the official receipt
    // of every payment line, the fee to disburse of every doctor's fee line and RentalOccupants doctors
    // renting a clinic. Added once per process, at the first call.
    static constexpr qint64 LedgerLines = 2000000;
    static constexpr int RentalOccupants = 500;
    void AddLedgerLines();
    // Two in-patient stays of a company account, split, with discount details: one of a few dozen lines
    // as most stays have, and one of some thousands (a long confinement).
    static constexpr int TypicalStay = 1500;
    static constexpr int TypicalStayLines = 36;
    static constexpr int HeavyStay = 3000;
    static constexpr int HeavyStayLines = 4000;
    // With the ledger lines: EmployeeAccounts employees' accounts (E1001 on, class S) of EmployeeStays
    // in-patient stays in all, numbered from FirstEmployeeStay, each a copy of a patient's own stay
    // (EmployeeStaySource) with its lines, charged to the account.
    static constexpr int EmployeeAccounts = 300;
    static constexpr int EmployeeStays = 4000;
    static constexpr int FirstEmployeeStay = 300000;
    static QString EmployeeAccount(int account);
    static int EmployeeStaySource(int stay);

private:
    ScaledHospital();
    void addLedgerLines();
    void addEmployeeStays();
    QString folder_;
    bool ledgerLines_ = false;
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
    // The statements from the first'th up to the last'th (excluded; -1: to the end), reads and writes, but
    // for the reads of the catalogue and the transaction control (BEGIN, COMMIT, ROLLBACK, SAVEPOINT,
    // RELEASE): what a path did, for a replay in a transaction of the replayer's own. A statement that a
    // function of the server's procedures ran inside another comes as SQLite traces it: "-- " and its text
    // with the parameters unbound.
    QStringList Work(qsizetype first = 0, qsizetype last = -1) const;
    // As Work, with the transaction control kept: replayed, it commits where the program committed.
    QStringList Replay(qsizetype first = 0, qsizetype last = -1) const;
    // AR_BENCH_GAPS=<count>: on the error output, the statements from the first'th to the last'th after which the
    // program went longest before the next began (the statement's own time and the program's between them), the
    // longest first, and the time from the last one to `end`: where a path's time goes, statement by statement.
    void PrintGaps(qsizetype first, qsizetype last, std::chrono::steady_clock::time_point end) const;

private:
    std::shared_ptr<QStringList> statements_;
    std::shared_ptr<std::vector<std::chrono::steady_clock::time_point>> started_;
};

// The scaled hospital's embedded server opened once for the bare handles and the clean-ups between runs,
// apart from the session's, and one handle of it that puts back what a path wrote.
std::shared_ptr<localserver::LocalServer> BareServer();
sqlite3* UndoHandle();

// One value read on a bare handle of the hospital (the first column of the first row; 0 when there is none),
// or one statement run there.
qint64 NativeNumber(sqlite3* handle, const QByteArray& sql);

// One SQLite handle with the hospital's databases attached, the server's collation and functions
// registered and nothing else: the final SQL of a path run on it shows what the program adds.
// What separates the statements of a path's file kept by AR_BENCH_SQL.
inline const QString ReplaySeparator = QStringLiteral("\n;\n");

class BareSqlite {
public:
    explicit BareSqlite(const localserver::LocalServer& server);
    ~BareSqlite();
    BareSqlite(const BareSqlite&) = delete;
    BareSqlite& operator=(const BareSqlite&) = delete;

    // Each statement prepared, stepped to its end reading every column as text, and finalized. Returns
    // the rows read. Unlike the program, which keeps its statements prepared, the handle prepares each
    // statement at every run (the ratio table says so).
    qint64 Run(const QStringList& statements);
    // What of a path's statements (from CapturedSql::Replay) the handle can replay, each statement printed
    // with its plan under the path's name: every statement but the calls of the server's functions, whose
    // own statements (traced with their parameters unbound) are listed and not replayed.
    QStringList Replayable(const QString& path, const QStringList& statements);
    // How SQLite runs a statement (EXPLAIN QUERY PLAN), one line per step.
    QStringList Plan(const QString& sql);
    // Whether the handle can run a statement: one that calls a function of the server's procedures cannot.
    bool Prepares(const QString& sql);

private:
    sqlite3* handle_ = nullptr;
};

} // namespace bench
