#pragma once

#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <QTemporaryDir>

#include <memory>

namespace support {

// The embedded demo hospital as the log-in dialog reaches it ("(local)"), with the per-user store
// in a temporary folder and a connection of the test's own to its Billing database. A fixture
// derives from it next to its test base and calls OpenLocalDemo in SetUp and CloseLocalDemo in
// TearDown.
class LocalDemoServer {
protected:
    void OpenLocalDemo();
    void CloseLocalDemo();

    QTemporaryDir store_;
    std::shared_ptr<localserver::LocalServer> server_;
    std::unique_ptr<localserver::LocalConnection> data_;
};

} // namespace support
