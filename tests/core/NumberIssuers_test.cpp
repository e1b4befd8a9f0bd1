/*
 * Checks how billing statement, charge slip and patient numbers are issued. The formatting
 * functions are tested alone with tables; the issuers then run against an embedded database, where
 * they advance a stored counter or call a numbering procedure and turn the answer into text.
 * Client code, business date and print-sequence switch are ModTOLV globals, so a test must set
 * them before it asks for a number. The last tests cover locking and two threads drawing numbers
 * from one database.
 */
#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/ServerConnection.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(FormatBSNumber, FormatsTheCounterByClient)
{
    // VOQ takes the two-digit year, a dash and the counter padded to five; PYO does the same
    // without the dash; YUTE pads to six and the other clients here to eight. So 123 on 12/13/2024
    // is 24-00123, 2400123, 000123 or 00000123. The widths are minimums, and a longer counter is
    // written in full.
    const struct {
        const char* client;
        const char* counter;
        const char* businessDate;
        const char* number;
    } cases[] = {
        {"VOQ", "123", "12/13/2024 8:05:10 AM", "24-00123"},
        {"VOQ", "1234567", "1/2/2025", "25-1234567"}, // never cut to five digits
        {"PYO", "123", "12/13/2024 8:05:10 AM", "2400123"},
        {"YUTE", "123", "12/13/2024", "000123"},
        {"KRV", "123", "12/13/2024", "00000123"},
        {"KRV", "0", "12/13/2024", "00000000"},   // a NULL counter reads as 0
        {"voq", "123", "12/13/2024", "00000123"}, // clients compare exactly
        {"", "123456789", "12/13/2024", "123456789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModTOLV::FormatBSNumber(c.client, c.counter, c.businessDate), QString(c.number))
            << c.client << " " << c.counter;
}

TEST(FormatChargeSlipNumber, FormatsByClientPackageAndPrintSequence)
{
    // VEXTIN gets PK for a package and B otherwise, with no padding. For the other clients the
    // package flag changes nothing: a switch of 1 gives fifteen digits, another value gives C, at
    // least six digits and AR.
    const struct {
        const char* client;
        bool package;
        short bir;
        qlonglong n;
        const char* number;
    } cases[] = {
        {"VEXTIN", false, 0, 123, "B123"},
        {"VEXTIN", true, 0, 123, "PK123"},
        {"VEXTIN", false, 1, 123, "B123"}, // the print-sequence switch is not consulted
        {"VEXTIN", true, 1, 7, "PK7"},
        {"KRV", false, 1, 123, "000000000000123"},
        {"KRV", true, 1, 123, "000000000000123"},
        {"KRV", false, 0, 123, "C000123AR"},
        {"KRV", false, 2, 1, "C000001AR"}, // only 1 turns the sequence on
        {"", false, 0, 1234567, "C1234567AR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModAR::FormatChargeSlipNumber(c.n, c.client, c.package, c.bir), QString(c.number))
            << c.client << " " << c.n;
}

// The issuers on an embedded server with the schema only.
class IssuerTest : public ::testing::Test, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        // Issuers called without a connection use the adopted user's, which is how sent() and
        // connection_ can show what they did.
        AdoptUser();
        // KRV has no format of its own, so its slips look like C000001AR and its statements are
        // padded to eight digits.
        ModTOLV::ClientCode = "KRV";
        ModTOLV::BusinessDate = "12/13/2024 8:05:10 AM";
    }
};

TEST_F(IssuerTest, ChargeSlipCounterIsCreatedThenAdvanced)
{
    // The schema has no counter row yet, so the first call inserts one holding 1. The next call
    // finds it and updates it to 2, which keeps the table at a single row.
    EXPECT_EQ(ModAR::GetNewChargeSlipNumber(false), "C000001AR");
    EXPECT_TRUE(sent().contains("INSERT INTO BILLING..tbBillChargeSlip ( LastChargeSlipNumber ) Values ( 1 )"));
    EXPECT_EQ(ModAR::GetNewChargeSlipNumber(true), "C000002AR");
    EXPECT_TRUE(sent().contains("UPDATE BILLING..tbBillChargeSlip SET LastChargeSlipNumber = 2 "));
    EXPECT_EQ(scalar("select count(*) from BILLING..tbBillChargeSlip").toInt(), 1);
    // Each issuer must end the transaction it began; one left open would keep the write lock and
    // hold up other connections.
    EXPECT_EQ(connection_->TransactionLevel(), 0);

    connection_->Execute("UPDATE BILLING..tbBillChargeSlip SET LastChargeSlipNumber = NULL");
    EXPECT_EQ(ModAR::GetNewChargeSlipNumber(false), "C000001AR"); // NULL counts as 0: updated, not inserted
    EXPECT_EQ(scalar("select count(*) from BILLING..tbBillChargeSlip").toInt(), 1);

    // The counter is shared whatever the format: it stood at 1 after the KRV slip, so the next
    // slip is 2 although client and prefix have changed.
    ModTOLV::ClientCode = "VEXTIN";
    ModTOLV::ActivateBIRPrintSequence = 1;
    EXPECT_EQ(ModAR::GetNewChargeSlipNumber(true), "PK2");
}

TEST_F(IssuerTest, StatementNumbersReadTheCounterTheProcedureAdvanced)
{
    // Without a counter row the result is an empty string rather than a padded zero, so callers
    // can tell that no number was issued.
    EXPECT_EQ(ModTOLV::GetNewBSNumber(), ""); // no counter row
    EXPECT_EQ(ModTOLV::GetNewBSNumberByType("IPD"), "");
    // Clearing the table first leaves exactly one row, whatever the two calls above did.
    connection_->Execute("Delete From Billing..tbTolvBSNum");
    // The three counters start at different values, so a number shows which column it was read
    // from. BSNum starts as NULL, which must count as 0 for the first number to be 1.
    connection_->Execute("Insert Into Billing..tbTolvBSNum (BSNum, BSIPDNum, BSOPDNum) Values (NULL, 10, 20)");

    // Issuing takes two statements: the procedure advances the counter, then a select reads it
    // back. Reading first would return the number issued before.
    const QString first = ModTOLV::GetNewBSNumber();
    EXPECT_TRUE(sent().contains("Billing..sp_TOLV_GetNewBSNum"));
    EXPECT_TRUE(sent().contains("Select top 1 cast(isnull(BSNum,0) as varchar) as BSNum from Billing..tbTolvBSNum"));
    EXPECT_EQ(first, "00000001");
    ModTOLV::ClientCode = "VOQ";
    // The same counter goes on from 1 to 2; the new client code changes just the format, with 24
    // taken from the business date.
    EXPECT_EQ(ModTOLV::GetNewBSNumber(), "24-00002");

    // The in-patient counter goes from 10 to 11. The client is still VOQ here, yet the number by
    // type is padded to eight digits with no year.
    EXPECT_EQ(ModTOLV::GetNewBSNumberByType("IPD"), "00000011");
    EXPECT_TRUE(sent().contains("Billing..sp_TOLV_GetNewBSNum 'IPD'"));
    // Anything but "IPD" reads the out-patient counter, whichever counter the procedure advanced.
    EXPECT_EQ(ModTOLV::GetNewBSNumberByType("ipd"), "00000020");
}

TEST_F(IssuerTest, PatientNumbersComeFromTheNumberingProcedures)
{
    support::ScriptedDialogs dialogs;
    const QString hospNum = ModAR::GetNewHospNum();
    EXPECT_FALSE(hospNum.isEmpty());
    EXPECT_LE(hospNum.size(), 8);
    const QString opd = ModAR::GetNewOPDID();
    // Asserted rather than expected, since the length limit on the next line means P plus at most
    // ten characters.
    ASSERT_TRUE(opd.startsWith("P"));
    EXPECT_LE(opd.size(), 11);
    EXPECT_FALSE(ModAR::GetTempIDNum().isEmpty());
    // A second request must give another number, so the procedure has to record what it handed
    // out.
    EXPECT_NE(ModAR::GetNewHospNum(), hospNum);

    // With the connection closed the three procedures cannot run. Each routine reports its own
    // message and returns an empty string instead of letting the error reach its caller, and the
    // messages are scripted in the order of the calls.
    connection_->Close();
    dialogs.Expect("Unable to assign a new hospnum").WithStyle(ui::vbCritical).WithTitle("Error");
    dialogs.Expect("Unable to assign a new OPD Number").WithStyle(ui::vbCritical).WithTitle("Error");
    dialogs.Expect("Unable to assign a new Admission Number").WithStyle(ui::vbCritical).WithTitle("Error");
    EXPECT_EQ(ModAR::GetNewHospNum(), "");
    EXPECT_EQ(ModAR::GetNewOPDID(), "");
    EXPECT_EQ(ModAR::GetTempIDNum(), "");
}

// A numbering procedure that answers NULL or nothing has assigned no number: the routine's message, then "".
TEST_F(IssuerTest, NumberingProcedureWithoutANumberIsAFailure)
{
    const struct {
        const char* procedure;
        QString (*issue)();
        const char* message;
    } routines[] = {
        {"sp_adm_GetNewHospNum", &ModAR::GetNewHospNum, "Unable to assign a new hospnum"},
        {"sp_aopd_GetNewOPDID", &ModAR::GetNewOPDID, "Unable to assign a new OPD Number"},
        {"sp_adm_GetTempIDNum", &ModAR::GetTempIDNum, "Unable to assign a new Admission Number"},
    };
    // Three answers stand for no number: NULL, an empty string and spaces alone. The last would
    // look like a number to a check for emptiness without trimming.
    for (const QVariant& answer : {QVariant(), QVariant(QString()), QVariant(QString("  "))}) {
        for (const auto& r : routines) {
            SCOPED_TRACE(std::string(r.procedure) + (answer.isNull() ? " NULL" : " empty"));
            // Registered procedures are shared by the whole process, so the real one is kept here
            // and put back at the end of the round. The checks in between are EXPECTs, which let
            // the round go on to that step after a failure.
            const localserver::ProcedureFn original = localserver::Registry::FindProcedure("Patient_Data", r.procedure);
            localserver::Registry::AddProcedure(
                "Patient_Data", r.procedure, [answer](localserver::ProcedureContext&, const localserver::Arguments&) {
                    localserver::ProcedureResult result;
                    // The routines read the number from the procedure's first output, at index 0.
                    result.outputs.insert(0, answer);
                    return result;
                });
            support::ScriptedDialogs dialogs;
            dialogs.Expect(r.message).WithStyle(ui::vbCritical).WithTitle("Error");
            EXPECT_EQ(r.issue(), "");
            dialogs.Verify();
            localserver::Registry::AddProcedure("Patient_Data", r.procedure, original);
        }
    }
}

// A counter is held the way the backend holds it, and only for a transaction: a server gets the exclusive table
// lock kept to the commit; the embedded server's transaction holds its write lock already and is sent nothing.
TEST_F(IssuerTest, ACounterIsLockedTheWayItsBackendLocks)
{
    // Outside a transaction there is no commit to hold the lock to, so asking for one is an error,
    // and on the server connection nothing is sent before it is raised.
    EXPECT_THROW(connection_->LockForUpdate("BILLING..tbBillChargeSlip"), db::Error);
    // The wrapper records the calls but works on the same embedded database, which is why the
    // unwrapped call further down continues with number 2.
    support::ServerConnection server(connection_);
    EXPECT_THROW(server.LockForUpdate("BILLING..tbBillChargeSlip"), db::Error);
    EXPECT_TRUE(server.calls.isEmpty());

    EXPECT_EQ(ModAR::GetNewChargeSlipNumber(false, server), "C000001AR");
    // The order matters: the table is locked inside the transaction and before the counter is
    // read. With the read first, two workstations could both see the same value and issue the same
    // number.
    EXPECT_EQ(server.calls.mid(0, 3),
              QStringList({"BEGIN", "SELECT COUNT(*) FROM BILLING..tbBillChargeSlip WITH (TABLOCKX, HOLDLOCK)",
                           "select * from BILLING..tbBillChargeSlip"}));
    // The commit comes last, so the lock covers the write of the new counter too.
    EXPECT_EQ(server.calls.last(), "COMMIT");

    EXPECT_EQ(ModAR::GetNewChargeSlipNumber(false), "C000002AR");
    EXPECT_FALSE(sent().join('\n').contains("TABLOCKX"));
}

// Two workstations taking numbers at the same time on one database never get the same number.
TEST(IssuerAtomicity, TwoConnectionsNeverShareANumber)
{
    // The database lives in a folder so that separate connections can work on the same data.
    QTemporaryDir folder;
    auto server = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::None);
    {
        auto setup = server->Connect("Billing");
        // GetNewBSNumber needs an existing row. The slip counter gets none, so the two threads
        // also compete to create it.
        setup->Execute("Insert Into Billing..tbTolvBSNum (BSNum, BSIPDNum, BSOPDNum) Values (0, 0, 0)");
    }
    // Both threads read this global without a lock, so it is set before they start and not changed
    // while they run.
    ModTOLV::ClientCode = "KRV";
    constexpr int perWorkstation = 25;
    QStringList slips[2];
    QStringList statements[2];
    auto workstation = [&](int i) {
        // A thread opens its own connection, so its transactions are apart from the other's. The
        // long timeout lets it wait while the other holds the lock instead of failing.
        auto connection = server->Connect("Billing");
        connection->SetCommandTimeout(30);
        for (int n = 0; n < perWorkstation; ++n) {
            // A thread appends just to the lists at its own index, so the lists need no lock.
            slips[i].append(ModAR::GetNewChargeSlipNumber(false, *connection));
            statements[i].append(ModTOLV::GetNewBSNumber(*connection));
        }
    };
    std::thread first(workstation, 0);
    std::thread second(workstation, 1);
    first.join();
    second.join();

    const QStringList allSlips = slips[0] + slips[1];
    const QStringList allStatements = statements[0] + statements[1];
    // A set drops duplicates, so 2 * 25 = 50 remaining entries mean that no number was given out
    // twice.
    EXPECT_EQ(QSet<QString>(allSlips.begin(), allSlips.end()).size(), 2 * perWorkstation);
    EXPECT_EQ(QSet<QString>(allStatements.begin(), allStatements.end()).size(), 2 * perWorkstation);
    // Fifty slips from a counter that did not exist must reach C000050AR; a lost update would
    // leave it lower.
    EXPECT_TRUE(allSlips.contains(QString("C%1AR").arg(2 * perWorkstation, 6, 10, QChar('0'))));
}

} // namespace
