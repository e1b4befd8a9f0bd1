/*
 * Runs one thread per workstation, each with its own server object and connection, and gathers the
 * results once all have finished. The answer is grouped by workstation, not ordered by time of
 * drawing.
 */
#include "support/db/Workstations.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/LocalServer.h"

#include <thread>
#include <vector>

namespace support {

QStringList DrawnAtOnce(const QString& folder, int workstations, int each,
                        const std::function<QString(db::Connection&, int workstation, int turn)>& draw)
{
    // Sized before the threads start, so each writes to its own slot without a lock.
    std::vector<QStringList> drawn(workstations);
    std::vector<std::thread> threads;
    for (int w = 0; w < workstations; ++w)
        threads.emplace_back([&, w] {
            auto connection = localserver::LocalServer::OpenFolder(folder)->Connect("Billing");
            connection->SetCommandTimeout(60);
            for (int turn = 0; turn < each; ++turn) {
                // A refusal is kept as an entry of its own, so the test names it instead of ending the run.
                try {
                    drawn[w].append(draw(*connection, w, turn));
                } catch (const db::Error& e) {
                    drawn[w].append("refused: " + e.Description());
                }
            }
        });
    // Joining comes first because the threads hold references to drawn and the arguments.
    for (std::thread& thread : threads)
        thread.join();
    QStringList all;
    for (const QStringList& numbers : drawn)
        all += numbers;
    return all;
}

} // namespace support
