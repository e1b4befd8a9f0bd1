/*
 * Checks the table that connects command names to the functions that open windows. RegisterCommand
 * stores a handler under a name, taking either an openers::Request or no arguments, and
 * FindCommand returns something that can be called, or that tests false when nothing is connected.
 * The table and the registered searcher last for the whole process until process::ResetAll clears
 * them.
 */
#include "core/Openers.h"
#include "platform/lang/ProcessState.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Commands that no right guards: the check of a guarded one reads the rights row (UserRights_test).
TEST(Openers, ACommandOpensItsWindowWithWhatTheOpenerHandsOver)
{
    QStringList opened;
    openers::RegisterCommand("frmOpenItemsReport", [&](const openers::Request& stay) {
        opened << stay.admissionNumber + "|" + stay.accountNum + "|" + stay.totalBill.ToString();
    });
    openers::RegisterCommand("mnuRevoke", [&] { opened << "batch"; });
    // The request reaches the handler as given, and fields left out keep their defaults. The
    // handler without parameters below is called through the same FindCommand.
    openers::FindCommand("frmOpenItemsReport")({.admissionNumber = "100", .accountNum = "C001", .totalBill = -250});
    openers::FindCommand("mnuRevoke")();
    // A second registration replaces the first.
    openers::RegisterCommand("mnuRevoke", [&] { opened << "again"; });
    openers::FindCommand("mnuRevoke")();
    EXPECT_EQ(opened, (QStringList{"100|C001|-250", "batch", "again"}));
}

TEST(Openers, AnEmptyRegistrationLeavesTheItemNotConnected)
{
    // An empty function must not be wrapped and stored as if it were a command: the wrapper would
    // test true, and calling it would then throw. The empty forms here have to look the same as a
    // name that was never registered.
    openers::RegisterCommand("mnuNoFunction", std::function<void()>());
    openers::RegisterCommand("mnuNoPointer", static_cast<void (*)()>(nullptr));
    openers::RegisterCommand("frmNoFunction", std::function<void(const openers::Request&)>());
    openers::RegisterCommand("mnuNothing", {});
    for (const char* name : {"mnuNoFunction", "mnuNoPointer", "frmNoFunction", "mnuNothing", "frmNeverRegistered"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(openers::FindCommand(name));
    }
}

TEST(Openers, TheProcessStartsWithNothingConnected)
{
    openers::RegisterCommand("mnuBatchPayment", [] {});
    // The searcher is kept apart from the commands, so the reset has to clear both.
    openers::RegisterSearcher({.SelectedRow = [] { return std::optional<SearcherRow>(SearcherRow{"00001234"}); }});
    process::ResetAll();
    EXPECT_FALSE(openers::FindCommand("mnuBatchPayment"));
    EXPECT_FALSE(openers::Searcher().SelectedRow);
}

} // namespace
