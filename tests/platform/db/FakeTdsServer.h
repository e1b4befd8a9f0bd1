#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A stand-in for SQL Server on 127.0.0.1 that understands just enough of the TDS protocol to take a log-in:
// it answers the pre-login without encryption, decodes the LOGIN7 packet (the password's bytes nibble-swapped
// and XOR 0xA5), accepts every log-in and answers every later request with an empty DONE. It listens on a
// port of its own choosing and stops when destroyed.
class FakeTdsServer {
public:
    struct LogIn {
        QString user;
        QString password;
        QString server;
        QString database;
    };

    FakeTdsServer();
    ~FakeTdsServer();
    FakeTdsServer(const FakeTdsServer&) = delete;
    FakeTdsServer& operator=(const FakeTdsServer&) = delete;

    bool Listening() const { return socket_ >= 0; }
    int Port() const { return port_; }
    // Every log-in received so far, oldest first.
    QList<LogIn> LogIns() const;
    // How many connections reached the port at all.
    int Connections() const { return connections_; }

private:
    void Serve();
    void Talk(int client);

    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    QList<LogIn> logIns_;
    std::thread thread_;
    std::vector<std::thread> clients_; // one per connection, joined when the server stops
};
