#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/receivable/LineAccount.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The record of the receivable lines' transmittal stamps (Billing..tbTolvLedgerInvoice, a view over the rows kept for
// single lines and the instant each invoice was first stamped): what it keeps for a transmittal, a later stamp, a
// cancellation and a stamp from before the record began, and the line's stamp as of an instant that the period
// reports read from it.

namespace {

using localserver::LocalServer;

QString at(int hour, int minute = 0)
{
    return QStringLiteral("2027-01-01 %1:%2:00.000").arg(hour, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
}

struct StampRecord : ::testing::Test {
    std::shared_ptr<LocalServer> server = LocalServer::OpenInMemory(localserver::Seed::Demo);
    std::unique_ptr<localserver::LocalConnection> db = server->Connect();

    void SetUp() override
    {
        // Lines 1 and 2 of one stay, 3 and 4 of another, 5 and 6 of a third.
        for (int line = 1; line <= 6; ++line)
            db->RunNative(QStringLiteral("INSERT INTO Billing.tbTolvLedger (LedgerID, IDNum, AccountNum, RefNum, "
                                         "RevenueID, Amount, TransDate) VALUES (%1, 'STP000%2', 'C0001', 'STP%1', "
                                         "'LB', 100, '2026-12-01 09:00:00.000')")
                              .arg(900000 + line)
                              .arg((line + 1) / 2));
    }

    void clock(int hour, int minute = 0) { server->SetClock(QDateTime(QDate(2027, 1, 1), QTime(hour, minute))); }

    void stamp(const QString& invoice, const QString& lines)
    {
        db->RunNative(QStringLiteral("UPDATE Billing.tbTolvLedger SET InvoiceNum = %1 WHERE LedgerID - 900000 IN (%2)")
                          .arg(invoice, lines));
    }

    int count(const QString& table)
    {
        return db->RunNative("SELECT count(*) FROM Billing." + table).results[0].rows[0][0].toInt();
    }

    // The record as a reader of its view sees it: "line stamp since-until", hours and minutes.
    QString record()
    {
        QStringList rows;
        for (const QList<QVariant>& row :
             db->RunNative("SELECT LedgerID, InvoiceNum, Since, Until FROM Billing.tbTolvLedgerInvoice WHERE "
                           "LedgerID > 900000 ORDER BY LedgerID, Until")
                 .results.value(0)
                 .rows) {
            const auto hours = [](const QVariant& v) {
                return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("hh:mm"));
            };
            rows << QStringLiteral("%1 %2 %3-%4")
                        .arg(QString::number(row[0].toInt() - 900000),
                             row[1].isNull() ? QStringLiteral("(none)") : row[1].toString(), hours(row[2]),
                             hours(row[3]));
        }
        return rows.join(", ");
    }

    // Each line's stamp as of `before`, "line:stamp", by the report's reading of the record.
    QString asOf(const QString& before)
    {
        const QString ledger =
            receivable::LedgerAsOfSql(QStringLiteral("Billing.tbTolvLedger"),
                                      QStringLiteral("Billing.tbTolvLedgerAccount"), QStringLiteral("'%1'").arg(before),
                                      QStringLiteral("TSQL_CI"), QStringLiteral("Billing.tbTolvLedgerInvoice"));
        return stamps(QStringLiteral("SELECT LedgerID, InvoiceNum FROM (%1) WHERE LedgerID > 900000").arg(ledger));
    }

    // The same, read from the whole record's rows: the one spanning the instant, else the line's own.
    QString asOfTheRows(const QString& before)
    {
        return stamps(QStringLiteral("SELECT L.LedgerID, CASE WHEN EXISTS (SELECT 1 FROM Billing.tbTolvLedgerInvoice R "
                                     "WHERE R.LedgerID = L.LedgerID AND R.Until >= '%1' AND (R.Since IS NULL OR "
                                     "R.Since < '%1')) THEN (SELECT R.InvoiceNum FROM Billing.tbTolvLedgerInvoice R "
                                     "WHERE R.LedgerID = L.LedgerID AND R.Until >= '%1' AND (R.Since IS NULL OR "
                                     "R.Since < '%1')) ELSE L.InvoiceNum END FROM Billing.tbTolvLedger L WHERE "
                                     "L.LedgerID > 900000")
                          .arg(before));
    }

    QString stamps(const QString& sql)
    {
        QStringList lines;
        for (const QList<QVariant>& row : db->RunNative(sql + " ORDER BY 1").results.value(0).rows)
            lines << QStringLiteral("%1:%2").arg(row[0].toInt() - 900000).arg(row[1].toString());
        return lines.join(' ');
    }
};

// A transmittal stamps its lines in one transaction, stay after stay: the record keeps one row for the invoice, none
// for its lines, and reads each line as billed by none until the transaction's first stamp. A line stamped later, one
// freed, one given another invoice and one stamped with an invoice a line had before the record began keep rows of
// their own; a stamp taken back with its transaction leaves nothing. At every instant the report's reading gives what
// the whole record's rows give.
TEST_F(StampRecord, ATransmittalsLinesKeepNoRowsOfTheirOwnAndReadAsBefore)
{
    clock(8);
    stamp("'OLD1'", "5");
    // Line 5 was stamped before the record began.
    db->RunNative("DELETE FROM Billing.tbTolvLedgerInvoiceKept");
    db->RunNative("DELETE FROM Billing.tbTolvLedgerInvoiceStamp");

    clock(10);
    db->RunNative("BEGIN");
    stamp("'INV1'", "1, 2");
    clock(10, 5);
    stamp("'INV1'", "3");
    db->RunNative("COMMIT");
    EXPECT_EQ(count("tbTolvLedgerInvoiceKept"), 0);
    EXPECT_EQ(count("tbTolvLedgerInvoiceStamp"), 1);
    EXPECT_EQ(record(), "1 (none) -10:00, 2 (none) -10:00, 3 (none) -10:00");

    clock(11);
    stamp("'INV1'", "4"); // a later stamp of the same invoice
    clock(12);
    stamp("NULL", "1"); // freed
    clock(13);
    stamp("'OLD1'", "6"); // the invoice of a line stamped before the record
    clock(14);
    db->RunNative("BEGIN");
    stamp("'INV2'", "1");
    db->RunNative("ROLLBACK");
    clock(15);
    stamp("'INV2'", "1"); // stamped again
    clock(16);
    stamp("'INV3'", "2"); // given another invoice
    EXPECT_EQ(count("tbTolvLedgerInvoiceStamp"), 2) << "INV1 and INV2";
    EXPECT_EQ(record(), "1 (none) -10:00, 1 INV1 10:00-12:00, 1 (none) 12:00-15:00, 2 (none) -10:00, "
                        "2 INV1 10:00-16:00, 3 (none) -10:00, 4 (none) -11:00, 6 (none) -13:00");

    const struct {
        int hour, minute;
        const char* stamps;
    } instants[] = {
        {9, 0, "1: 2: 3: 4: 5:OLD1 6:"},
        {10, 0, "1: 2: 3: 4: 5:OLD1 6:"},
        {10, 1, "1:INV1 2:INV1 3:INV1 4: 5:OLD1 6:"},
        {11, 30, "1:INV1 2:INV1 3:INV1 4:INV1 5:OLD1 6:"},
        {14, 30, "1: 2:INV1 3:INV1 4:INV1 5:OLD1 6:OLD1"},
        {15, 30, "1:INV2 2:INV1 3:INV1 4:INV1 5:OLD1 6:OLD1"},
        {16, 30, "1:INV2 2:INV3 3:INV1 4:INV1 5:OLD1 6:OLD1"},
    };
    for (const auto& instant : instants) {
        SCOPED_TRACE(at(instant.hour, instant.minute).toStdString());
        EXPECT_EQ(asOf(at(instant.hour, instant.minute)).toStdString(), instant.stamps);
        EXPECT_EQ(asOfTheRows(at(instant.hour, instant.minute)).toStdString(), instant.stamps);
    }
}

// A folder whose record of the stamps was one table, a row for each line stamped, with the trigger that wrote it: its
// next opening keeps those rows as the record's kept rows, and the record's trigger is the one that writes none for a
// transmittal's lines.
TEST(StampRecordOfAnOlderFolder, KeepsItsRowsAndWritesNoneForATransmittal)
{
    QTemporaryDir folder;
    {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        db->RunNative("DROP VIEW Billing.tbTolvLedgerInvoice");
        db->RunNative("DROP TRIGGER Billing.trTolvLedgerInvoiceStamped");
        db->RunNative("DROP TABLE Billing.tbTolvLedgerInvoiceStamp");
        db->RunNative("ALTER TABLE Billing.tbTolvLedgerInvoiceKept RENAME TO tbTolvLedgerInvoice");
        db->RunNative("CREATE TRIGGER Billing.trTolvLedgerInvoiceStamped AFTER UPDATE OF InvoiceNum ON tbTolvLedger "
                      "BEGIN INSERT INTO tbTolvLedgerInvoice (LedgerID, InvoiceNum, Since, Until) VALUES "
                      "(OLD.LedgerID, OLD.InvoiceNum, NULL, tsql_getdate()); END");
        db->RunNative(
            "INSERT INTO Billing.tbTolvLedgerInvoice VALUES (900001, 'OLD1', NULL, '2026-12-05 10:00:00.000')");
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
    }
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    for (int line = 2; line <= 3; ++line)
        db->RunNative(QStringLiteral("INSERT INTO Billing.tbTolvLedger (LedgerID, IDNum, AccountNum, Amount) VALUES "
                                     "(90000%1, 'STP0001', 'C0001', 100)")
                          .arg(line));
    const auto rows = [&db](const QString& sql) { return db->RunNative(sql).results[0].rows; };
    EXPECT_EQ(rows("SELECT InvoiceNum FROM Billing.tbTolvLedgerInvoiceKept WHERE LedgerID = 900001").size(), 1);
    EXPECT_EQ(rows("SELECT InvoiceNum FROM Billing.tbTolvLedgerInvoice WHERE LedgerID = 900001").size(), 1);
    const int kept = rows("SELECT count(*) FROM Billing.tbTolvLedgerInvoiceKept")[0][0].toInt();
    db->RunNative("UPDATE Billing.tbTolvLedger SET InvoiceNum = 'NEW1' WHERE LedgerID IN (900002, 900003)");
    EXPECT_EQ(rows("SELECT count(*) FROM Billing.tbTolvLedgerInvoiceKept")[0][0].toInt(), kept);
    EXPECT_EQ(rows("SELECT count(*) FROM Billing.tbTolvLedgerInvoiceStamp WHERE InvoiceNum = 'NEW1'")[0][0].toInt(), 1);
    EXPECT_EQ(rows("SELECT count(*) FROM Billing.tbTolvLedgerInvoice WHERE InvoiceNum IS NULL AND Until = (SELECT "
                   "Stamped FROM Billing.tbTolvLedgerInvoiceStamp WHERE InvoiceNum = 'NEW1')")[0][0]
                  .toInt(),
              2);
}

} // namespace
