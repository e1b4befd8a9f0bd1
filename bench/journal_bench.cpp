// What the data folder's journal costs: the patient search and a save of a stay (rows in Billing and
// Patient_Data in one transaction), each on a data folder kept with rollback journals tied by a super-journal
// (all or nothing across databases) and on one kept with write-ahead logs (each database commits alone).
// Variants of the rollback journal (TRUNCATE, PERSIST, synchronous NORMAL) show what the choice left aside.

#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

using localserver::Journal;
using localserver::LocalConnection;
using localserver::LocalServer;

// Also the number of stays, numbered from 1 without gaps; the save benchmarks wrap their counter
// at this value so that they always name a stay that exists.
const int PatientCount = 100000;

enum Variant {
    Wal,
    RollbackDelete,
    RollbackTruncate,
    RollbackPersist,
    RollbackDeleteNormalSync
};

// One data folder per variant with the generated patients and their stays, built once.
struct Folder {
    // Declared first so that it is destroyed last: the connection and the server let go of the
    // database files before the folder is removed.
    QTemporaryDir dir;
    std::shared_ptr<LocalServer> server;
    std::unique_ptr<LocalConnection> connection;

    explicit Folder(Variant variant)
    {
        server = LocalServer::OpenFolder(dir.path(), localserver::Seed::None,
                                         variant == Wal ? Journal::Wal : Journal::Rollback);
        connection = server->Connect();
        // Null for three variants: Wal, RollbackDelete and RollbackDeleteNormalSync keep the
        // journal mode that OpenFolder set up.
        const char* mode = variant == RollbackTruncate ? "TRUNCATE" : variant == RollbackPersist ? "PERSIST" : nullptr;
        for (const QString& database : localserver::DatabaseNames()) {
            if (mode)
                connection->RunNative(
                    QStringLiteral("PRAGMA \"%1\".journal_mode = %2").arg(database, QLatin1String(mode)));
            if (variant == RollbackDeleteNormalSync)
                connection->RunNative(QStringLiteral("PRAGMA \"%1\".synchronous = NORMAL").arg(database));
        }
        static const char* const syllables[] = {"DEL", "SAN", "MA", "BA", "CA", "PA", "TO", "VI", "LA", "RE",
                                                "GO",  "ME",  "NA", "RO", "SA", "TI", "BU", "DI", "GA", "LO"};
        // The same seed for each variant fills the folders with identical patients, so differences
        // in time come from the journal settings and not from the data.
        QRandomGenerator random(20261214);
        const auto pick = [&] { return QString::fromLatin1(syllables[random.bounded(int(std::size(syllables)))]); };
        connection->RunNative("BEGIN");
        for (int i = 0; i < PatientCount; ++i) {
            // Hospital numbers have eight digits and stay numbers seven: i = 0 gives patient
            // 00000001 with the single stay 0000001.
            const QString hospNum = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
            connection->RunNative("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) "
                                  "VALUES (?1, ?2, ?3, ?4)",
                                  {hospNum, pick() + pick() + pick(), pick() + pick(), pick()});
            connection->RunNative("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES (?1, ?2, ?3)",
                                  {QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0')), hospNum,
                                   QStringLiteral("2026-09-01 08:00:00.000")});
        }
        connection->RunNative("COMMIT");
        connection->RunNative("ANALYZE Patient_Data");
    }

    static Folder& Of(Variant variant)
    {
        static std::map<Variant, std::unique_ptr<Folder>> folders;
        // A reference into the map: a variant not seen before gets a null entry here, which the
        // assignment below then fills in place. Folders are therefore built only for the variants
        // that run, and the search and both saves share them.
        auto& folder = folders[variant];
        if (!folder)
            folder = std::make_unique<Folder>(variant);
        return *folder;
    }
};

void PatientSearch(benchmark::State& state, Variant variant)
{
    LocalConnection& connection = *Folder::Of(variant).connection;
    const QString statement =
        QStringLiteral("Select HospNum, LastName, FirstName, MiddleName, BirthDate from Patient_Data..tbMaster "
                       "where LastName like 'DEL%' order by LastName, FirstName");
    // One syllable in 20 is DEL, so about 5,000 of the 100,000 patients should match, the same
    // number in each variant.
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset found = connection.Execute(statement);
        rows = found.RecordCount();
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(rows);
}

// A charge line in Billing and the stay's billing date in Patient_Data, committed together.
void SaveAcrossTwoDatabases(benchmark::State& state, Variant variant)
{
    LocalConnection& connection = *Folder::Of(variant).connection;
    int n = 0;
    for (auto _ : state) {
        // The remainder is taken before 1 is added: n = 0 gives 0000001, n = 99,999 gives 0100000,
        // and n = 100,000 starts over. The seven-digit padding must match the constructor's, or
        // the UPDATE below would find no stay.
        const QString stay = QStringLiteral("%1").arg(1 + n++ % PatientCount, 7, 10, QLatin1Char('0'));
        // Without the explicit transaction the two statements would commit separately, and the
        // cost of one commit spanning two database files would not be measured.
        connection.BeginTrans();
        connection.Execute("Insert Into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate) "
                           "Values ('" +
                           stay + "', 'B1', 'LB', 125.5, '12/14/2026 10:00:00')");
        connection.Execute("Update Patient_Data..tbPatient Set BillingDate = '12/14/2026 10:00:00' Where IDNum = '" +
                           stay + "'");
        connection.CommitTrans();
    }
}

// The same charge line alone: a save in one database.
void SaveInOneDatabase(benchmark::State& state, Variant variant)
{
    LocalConnection& connection = *Folder::Of(variant).connection;
    int n = 0;
    for (auto _ : state) {
        const QString stay = QStringLiteral("%1").arg(1 + n++ % PatientCount, 7, 10, QLatin1Char('0'));
        // No BeginTrans here, so the INSERT commits by itself and each iteration pays for one
        // commit. The rows are not taken back, so the charge table grows as the saves run.
        connection.Execute("Insert Into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate) "
                           "Values ('" +
                           stay + "', 'B1', 'LB', 125.5, '12/14/2026 10:00:00')");
    }
}

// Registers one function for all five variants, giving names such as SaveInOneDatabase/wal_old.
// The last line has no semicolon because the place of use supplies it.
#define JOURNAL_BENCHMARKS(fn)                                                                                         \
    BENCHMARK_CAPTURE(fn, wal_old, Wal)->Unit(benchmark::kMillisecond);                                                \
    BENCHMARK_CAPTURE(fn, rollback_delete_full, RollbackDelete)->Unit(benchmark::kMillisecond);                        \
    BENCHMARK_CAPTURE(fn, rollback_truncate_full, RollbackTruncate)->Unit(benchmark::kMillisecond);                    \
    BENCHMARK_CAPTURE(fn, rollback_persist_full, RollbackPersist)->Unit(benchmark::kMillisecond);                      \
    BENCHMARK_CAPTURE(fn, rollback_delete_normal, RollbackDeleteNormalSync)->Unit(benchmark::kMillisecond)

// Benchmarks run in the order they are registered, so in a full run the searches come first and
// build the folders, outside their timed loops, before any save adds rows.
JOURNAL_BENCHMARKS(PatientSearch);
JOURNAL_BENCHMARKS(SaveAcrossTwoDatabases);
JOURNAL_BENCHMARKS(SaveInOneDatabase);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Takes the library's own flags, such as the filter, out of the arguments, so it must come
    // before the benchmarks are run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
