#pragma once

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace breakdown {

struct SaveFailureWording {
    QString after = {};
    QString title = {};
};

// Runs the statements of one allocation save in one transaction on the session's connection: committed
// when they return; on the first failure everything is rolled back, the server's text and the wording
// are shown, and the answer is false.
bool SaveInTransaction(const std::function<void(db::Connection&)>& statements, const SaveFailureWording& wording = {});

} // namespace breakdown
