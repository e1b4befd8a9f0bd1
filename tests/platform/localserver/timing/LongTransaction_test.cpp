#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <limits>

using localserver::LocalServer;

namespace {

// Twenty thousand bill lines saved as the program saves them, in one transaction, each through the receivable
// trigger: the last two thousand take about what the first two thousand took.
TEST(LogInAgainReview, TheLastLinesOfALongTransactionCostWhatTheFirstDid)
{
    QTemporaryDir folder;
    LocalServer::OpenFolder(folder.path());
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    // The processor time of this thread, which saves the lines: the wall clock of a machine busy with other tests
    // says more of them than of the lines.
    const auto threadTime = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    };
    // What a run of lines costs, as the cheapest of its four quarters times four: a quarter slowed by the other
    // tests sharing the machine's caches says nothing of the lines.
    const auto addLines = [&db, &threadTime](int from, int count) {
        qint64 cheapest = std::numeric_limits<qint64>::max();
        for (int quarter = from; quarter < from + count; quarter += count / 4) {
            const qint64 start = threadTime();
            for (int k = quarter; k < quarter + count / 4; ++k)
                db->Execute(
                    QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, "
                                   "UserID) VALUES ('%1', 'L%2', 'LB', %3, 'D', '00101')")
                        .arg(k % 300, 7, 10, QLatin1Char('0'))
                        .arg(k)
                        .arg(100 + k % 50));
            cheapest = std::min(cheapest, threadTime() - start);
        }
        return cheapest * 4;
    };
    db->BeginTrans();
    const qint64 first = addLines(0, 2000);
    addLines(2000, 16000);
    const qint64 last = addLines(18000, 2000);
    db->CommitTrans();
    // A cost that grew with the lines already saved would make the last run ten times the first; a machine whose
    // caches other programs share can still make it twice, which says nothing of the lines.
    EXPECT_LT(last, first * 3) << "first 2,000: " << first / 1000000 << " ms, last 2,000: " << last / 1000000 << " ms";
    EXPECT_EQ(db->Execute("Select count(*) from Billing..tbTolvLedger").Fields(0).Value().toLongLong(), 20000);
}

} // namespace
