#pragma once

#include "support/ModalHooks.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

// A fixture for window tests: a dialog script and modal handlers for the test's length. Default
// instances of every window are destroyed after each test (by the test program), so each test
// starts from fresh windows.
namespace support {

class UiTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ModalHooks modals;
};

} // namespace support
