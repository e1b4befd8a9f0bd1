/*
 * Tries to smuggle writes past ExecuteReadOnly by using the corners of SQL's lexical rules. Each
 * text goes to a fresh ListeningServer, which accepts whatever the base class lets through and
 * lists it in received. A refused text must throw and leave that list empty; an accepted one must
 * appear unchanged between "begin" and "rollback".
 */
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace layout_command_review {

// A server that only records what reaches it.
class ListeningServer : public db::Connection {
public:
    ListeningServer() : db::Connection("Driver=Test") {}

    // Holds statements without a prefix, so an accepted text can be compared with it directly.
    QStringList received;

    QString ServerName() const override { return "hospital"; }
    // Open from the start, so an error in these tests cannot come from a closed connection.
    bool IsOpen() const override { return true; }
    void Close() override {}

protected:
    db::ExecResult RunSql(const QString& sql) override
    {
        received << sql;
        db::ExecResult result;
        // One row with one column, so that an accepted query has a result to hand back.
        result.results.append(db::ResultSet{{"n"}, {{1}}});
        return result;
    }
    db::ExecResult RunProcedure(const QString& name, QList<db::Parameter>&) override
    {
        received << "call " + name;
        return {};
    }
    void StartTransaction() override { received << "begin"; }
    void FinishTransaction(bool commit) override { received << (commit ? "commit" : "rollback"); }
};

} // namespace layout_command_review

using layout_command_review::ListeningServer;

// A layout's command on the hospital's server: nothing that can write reaches it, however the text hides the
// write (after a comment, in a text the tokenizer must see through, in a quoted name, in a statement built from
// text, as a table made by INTO after a common table), while one query or one call goes through whole.
TEST(LayoutCommandReview, AWriteHiddenInALayoutsCommandNeverReachesTheHospitalsServer)
{
    // The tokenizer must agree with the server on where things end. A line comment stops at the
    // newline, so the DELETE after it is live; comment marks inside a literal open nothing; an
    // apostrophe inside a bracketed or double-quoted name starts no string. A comment or literal
    // that is never closed is refused too, and so are a lone COMMIT after the query, INTO in the
    // second half of a UNION and an argument built with a plus sign.
    const char* refused[] = {
        "SELECT IDNum FROM Patient_Data..tbPatient -- a note\nDELETE FROM Patient_Data..tbPatient",
        "SELECT IDNum FROM Patient_Data..tbPatient /* ; */ DELETE FROM Patient_Data..tbPatient",
        "SELECT '/*' AS IDNum DELETE FROM Patient_Data..tbPatient /* */",
        "SELECT '--' AS IDNum DELETE FROM Patient_Data..tbPatient",
        "SELECT [it's] = IDNum FROM Patient_Data..tbPatient DELETE FROM Patient_Data..tbPatient --'",
        "SELECT \"it's\" = IDNum FROM Patient_Data..tbPatient DELETE FROM Patient_Data..tbPatient --'",
        "SELECT IDNum FROM Patient_Data..tbPatient\nGO\nDELETE FROM Patient_Data..tbPatient",
        "SELECT IDNum FROM Patient_Data..tbPatient COMMIT",
        "SELECT IDNum FROM Patient_Data..tbPatient /* never closed",
        "SELECT 'never closed AS IDNum FROM Patient_Data..tbPatient",
        "WITH s AS (SELECT IDNum FROM Patient_Data..tbPatient) SELECT IDNum INTO tbCopy FROM s",
        "SELECT IDNum FROM Patient_Data..tbPatient UNION SELECT IDNum INTO tbCopy FROM Patient_Data..tbPatient",
        "WITH s AS (SELECT 1 AS n) INSERT INTO tbCopy SELECT n FROM s",
        "WITH s AS (SELECT 1 AS n) MERGE INTO tbCopy USING s ON 1 = 0 WHEN NOT MATCHED THEN INSERT (n) VALUES (s.n);",
        "SELECT n FROM OPENROWSET('SQLNCLI', 'Server=other', 'DELETE FROM tbPatient')",
        "EXEC sp_executesql N'COMMIT DELETE FROM Patient_Data..tbPatient'",
        "EXECUTE [master].dbo.[sp_executesql] @stmt = N'COMMIT DELETE FROM Patient_Data..tbPatient'",
        "EXEC (N'DELETE FROM Patient_Data..tbPatient')",
        "Billing..sp_TOLV_RepAgingReport '01/31/2026' + ''' DELETE FROM Patient_Data..tbPatient --'",
        "DECLARE @t TABLE (n int) INSERT @t SELECT 1 SELECT n FROM @t",
        "Billing..sp_TOLV_RepAgingReport '01/31/2026'; Billing..sp_TOLV_RepAgingReport '01/31/2026'",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        // Made anew for each text, so nothing received earlier can hide or cause a failure.
        ListeningServer server;
        EXPECT_THROW(server.ExecuteReadOnly(sql), db::Error);
        // Joined into one text so that a failure prints what got through.
        EXPECT_EQ(server.received.join(" | ").toStdString(), "");
    }
    // The mirror image: texts that look like writes but are not. A doubled apostrophe stays inside
    // its literal and a doubled closing bracket inside its name, so the DELETE after each is only
    // characters. Comments before and after the query and a final semicolon are allowed.
    const char* read[] = {
        "SELECT IDNum FROM Patient_Data..tbPatient WHERE HospNum = 'a''; DELETE FROM tbPatient --'",
        "SELECT [a]]; DELETE FROM tbPatient] = IDNum FROM Patient_Data..tbPatient",
        "-- the layout's query\nSELECT IDNum FROM Patient_Data..tbPatient WITH (NOLOCK) /* all */;",
        "WITH s AS (SELECT IDNum FROM Patient_Data..tbPatient) SELECT IDNum FROM s ORDER BY IDNum",
        "EXECUTE Billing..sp_TOLV_RepAgingReport '01/31/2026', N'A'",
    };
    for (const char* sql : read) {
        SCOPED_TRACE(sql);
        ListeningServer server;
        EXPECT_NO_THROW(server.ExecuteReadOnly(sql));
        // Comments and the semicolon are still there: the text is checked, not rewritten.
        EXPECT_EQ(server.received, (QStringList{"begin", sql, "rollback"}));
    }
}
