/*
 * Checks that session::SaveInTransaction lands a whole save or none of it, and that the session
 * accessors raise a db::Error when what they need is absent. A save runs its callback with a
 * connection inside a transaction; returning normally commits, and an exception rolls back and
 * makes the result false. The tests look at the row count, the transaction level and the
 * hourglass, since a save must leave none of them half done.
 */
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/Hourglass.h"
#include "support/ScriptedDialogs.h"
#include "support/db/EmbeddedDatabase.h"

#include <gtest/gtest.h>

namespace {

class SaveInTransaction : public ::testing::Test, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
    }
    // Counts the whole table, so the expected numbers rely on each test starting with no rows in
    // it.
    int storedLines() { return scalar("SELECT COUNT(*) FROM Billing..tbBillChargeSlip").toInt(); }

    support::ScriptedDialogs dialogs;
};

TEST_F(SaveInTransaction, LandsEveryStatementAndSaysSo)
{
    EXPECT_TRUE(session::SaveInTransaction([](db::Connection& connection) {
        // The hourglass is checked inside the callback as well as after it, because it has to
        // cover the work and then go away.
        EXPECT_TRUE(ui::Hourglass::Active());
        connection.Execute("INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (1)");
        connection.Execute("INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (2)");
    }));
    EXPECT_EQ(storedLines(), 2);
    EXPECT_EQ(connection_->TransactionLevel(), 0);
    EXPECT_FALSE(ui::Hourglass::Active());
}

// The insert comes before the throw, so there is a row to undo. Because each case rolls back to
// zero rows, the cases can share one database.
TEST_F(SaveInTransaction, TheFirstFailureRollsTheWholeSaveBackAndShowsTheServersTextOnce)
{
    const struct {
        const char* name;
        // The first part is appended to the server's text as it stands and the second is the
        // title. Empty wording shows the bare text with no title.
        session::SaveFailureWording wording;
        const char* shown;
        const char* title;
    } cases[] = {
        {"plain", {}, "The stay is closed.", ""},
        {"the window's own wording",
         {". Please try again.", "Warning"},
         "The stay is closed.. Please try again.",
         "Warning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback runs while the message is up: the hourglass must already be gone when the
        // user has to answer.
        dialogs.Expect(c.shown).WithStyle(ui::vbCritical).WithTitle(c.title).WhileShown([] {
            EXPECT_FALSE(ui::Hourglass::Active());
        });
        EXPECT_FALSE(session::SaveInTransaction(
            [](db::Connection& connection) {
                connection.Execute("INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (1)");
                throw db::Error("The stay is closed.");
            },
            c.wording));
        dialogs.Verify();
        EXPECT_EQ(storedLines(), 0);
        EXPECT_EQ(connection_->TransactionLevel(), 0);
    }
}

// SaveAbandoned takes the same rollback path as an error and also returns false, but no dialog is
// scripted because the user is told nothing.
TEST_F(SaveInTransaction, AnAbandonedSaveRollsBackWithoutAMessage)
{
    EXPECT_FALSE(session::SaveInTransaction([](db::Connection& connection) {
        connection.Execute("INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (1)");
        throw session::SaveAbandoned();
    }));
    EXPECT_EQ(storedLines(), 0);
    EXPECT_EQ(connection_->TransactionLevel(), 0);
}

TEST_F(SaveInTransaction, WithNobodyLoggedInNothingRunsAndTheErrorIsShown)
{
    // The save takes its connection from the logged-in user, so without one it fails before the
    // callback; the flag below proves that.
    ModTOLV::CurrentUser.reset();
    bool ran = false;
    dialogs.Expect("Operation is not allowed when the object is closed.").WithStyle(ui::vbCritical);
    EXPECT_FALSE(session::SaveInTransaction([&](db::Connection&) { ran = true; }));
    EXPECT_FALSE(ran);
}

// Unlike SaveInTransaction, InTransaction shows nothing and passes the exception on after rolling
// back, which leaves the message to the caller.
TEST_F(SaveInTransaction, AStepInItsOwnTransactionPassesItsErrorOnAndJoinsAnOpenSave)
{
    const auto insert = [this] {
        connection_->Execute("INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (1)");
    };
    EXPECT_THROW(session::InTransaction(*connection_,
                                        [&] {
                                            insert();
                                            throw db::Error("The counter is locked.");
                                        }),
                 db::Error);
    EXPECT_EQ(storedLines(), 0);
    session::InTransaction(*connection_, insert);
    EXPECT_EQ(storedLines(), 1);
    EXPECT_EQ(connection_->TransactionLevel(), 0);

    // Inside a save the step lands or falls with the save.
    dialogs.Expect("The stay is closed.");
    EXPECT_FALSE(session::SaveInTransaction([&](db::Connection&) {
        session::InTransaction(*connection_, insert);
        // Still 1 after the inner step has returned: it neither opened a second level nor
        // committed the outer save.
        EXPECT_EQ(connection_->TransactionLevel(), 1);
        throw db::Error("The stay is closed.");
    }));
    // The one row is from the committed step above. The insert made inside the failed save is
    // gone, otherwise this would be 2.
    EXPECT_EQ(storedLines(), 1);
}

// Runs without a fixture, so no user is adopted and no component is connected.
TEST(SessionAccessors, RaiseTheDataAccessErrorWhenNobodyIsLoggedInOrAComponentIsMissing)
{
    const struct {
        const char* name;
        std::function<void()> read;
        const char* error;
    } cases[] = {
        {"user", [] { session::User(); }, "Operation is not allowed when the object is closed."},
        {"patient search", [] { session::PatientSearch(); }, "The patient-search component is not connected."},
        {"billing", [] { session::Billing(); }, "The billing component is not connected."},
        {"code search", [] { session::CodeSearch(); }, "The code-search component is not connected."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            // Reached only if the accessor returns. The try block is used instead of EXPECT_THROW
            // because the description is compared too.
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.Description(), QString(c.error));
        }
    }
}

class SessionUser : public ::testing::Test, protected support::EmbeddedDatabase {};

TEST_F(SessionUser, IsTheUserLoggedInNow)
{
    Open();
    // The first value is the employee code that the session must give back.
    AdoptUser({"00777", "Second Clerk", "", "", "", false});
    EXPECT_EQ(session::User().employeecode(), "00777");
}

} // namespace
