#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// A data folder an earlier release made, opened by this one: every datum a schema change moved or gave a meaning to
// is carried over, in one transaction over every database; a folder that cannot be carried is refused whole and left
// as it was; a second opening changes nothing; a carrying over killed half way is carried whole by the next opening;
// and the hospital's upgrade script, run through the translator on the same folder, carries the same.
namespace older_folder {

using localserver::LocalConnection;
using localserver::LocalServer;

QStringList rowsOf(LocalConnection& db, const QString& sql)
{
    QStringList rows;
    for (const QList<QVariant>& row : db.RunNative(sql).results.value(0).rows) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << (cell.isNull() ? QStringLiteral("NULL") : cell.toString());
        rows << cells.join(u'|');
    }
    return rows;
}

// Every file of the folder by name, with a digest of its bytes.
QMap<QString, QByteArray> folderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(info.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
        files.insert(info.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

void copyFolder(const QString& from, const QString& to)
{
    for (const QFileInfo& info : QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        ASSERT_TRUE(QFile::copy(info.filePath(), QDir(to).filePath(info.fileName()))) << info.filePath().toStdString();
}

// Drops a table with the triggers and views that name it, as a release before it had none of them.
void dropWithDependents(LocalConnection& db, const QString& database, const QString& table)
{
    const QRegularExpression named("\\b" + table + "\\b", QRegularExpression::CaseInsensitiveOption);
    for (const QList<QVariant>& row :
         db.RunNative("SELECT type, name, sql FROM " + database + ".sqlite_master WHERE type IN ('trigger', 'view')")
             .results.value(0)
             .rows)
        if (named.match(row.value(2).toString()).hasMatch())
            db.RunNative(QStringLiteral("DROP %1 IF EXISTS %2.%3")
                             .arg(row.value(0).toString(), database, row.value(1).toString()));
    db.RunNative(QStringLiteral("DROP TABLE %1.%2").arg(database, table));
}

// Each table of every database with its count of rows.
QMap<QString, qlonglong> rowCounts(LocalConnection& db)
{
    QMap<QString, qlonglong> counts;
    for (const QString& database : localserver::DatabaseNames())
        for (const QString& table : rowsOf(db, "SELECT name FROM \"" + database +
                                                   "\".sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                                   "'sqlite%'"))
            counts.insert(database + "." + table,
                          rowsOf(db, QStringLiteral("SELECT count(*) FROM \"%1\".\"%2\"").arg(database, table))
                              .value(0)
                              .toLongLong());
    return counts;
}

// The password module's table as the earlier releases defined it, the program's log-in in its columns, with the
// comment line their schema wrote among the columns.
const char* const OlderPasswordMaster = R"(CREATE TABLE Password.tbPasswordMaster (
    EmployeeID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    LastName varchar(50) COLLATE TSQL_CI,
    FirstName varchar(50) COLLATE TSQL_CI,
    MiddleName varchar(50) COLLATE TSQL_CI,
    -- The log-in of the receivables program: user name, salted password hash, department, rights.
    UserName varchar(20) COLLATE TSQL_CI,
    Position varchar(60) COLLATE TSQL_CI,
    PasswordHash varchar(200),
    DeptCode varchar(10) COLLATE TSQL_CI,
    UserSettings bit
))";

// The demo hospital's folder as an earlier release left it, with a month of its work in the shapes that release kept
// it in: the log-ins in the password module's table (its definition as that release wrote it), no record of the
// partitions' history, interest charges without their account (one whose ledger line is there, one whose line is
// not), the doctors' fee postings in six columns of the posted header (two postings sharing one document, the second
// told by its fee lines), the fee lines' facts in columns of the doctors' module's table, and a credit-investigation
// approver in the admitting module's table. Every database is marked as that release left it. `marked` keeps the
// marks of this release instead, for a run of the hospital's upgrade script on the same folder.
void makeOlderFolder(const QString& folder, bool marked = false, QMap<QString, qlonglong>* counts = nullptr,
                     const std::function<void(LocalConnection&)>& kept = {})
{
    auto db = LocalServer::OpenFolder(folder, localserver::Seed::Demo)->Connect();
    if (kept)
        kept(*db);
    // The log-ins.
    const QStringList users = rowsOf(*db, "SELECT EmployeeID FROM Billing.tbTolvUser");
    ASSERT_FALSE(users.isEmpty());
    db->RunNative("CREATE TABLE Password.Kept AS SELECT * FROM Password.tbPasswordMaster");
    db->RunNative("DROP TABLE Password.tbPasswordMaster");
    db->RunNative(OlderPasswordMaster);
    db->RunNative("CREATE INDEX Password.ixPasswordMasterUser ON tbPasswordMaster (UserName)");
    db->RunNative("INSERT INTO Password.tbPasswordMaster SELECT K.EmployeeID, K.LastName, K.FirstName, K.MiddleName, "
                  "U.UserName, U.Position, U.PasswordHash, U.DeptCode, U.UserSettings FROM Password.Kept K LEFT JOIN "
                  "Billing.tbTolvUser U ON U.EmployeeID = K.EmployeeID ORDER BY K.rowid");
    db->RunNative("DROP TABLE Password.Kept");
    dropWithDependents(*db, "Billing", "tbTolvUser");
    // The partitions' record.
    dropWithDependents(*db, "Billing", "tbTolvPartitionHistory");
    dropWithDependents(*db, "Billing", "tbTolvPartitionPFHistory");
    // The interest charges.
    dropWithDependents(*db, "Billing", "tbTolvInterestCharge");
    db->RunNative("CREATE TABLE Billing.tbTolvInterestCharge (IDNum varchar(10) COLLATE TSQL_CI, HospNum varchar(8) "
                  "COLLATE TSQL_CI, Interest money, Rate float, Balance money, InterestDate datetime, UserID "
                  "varchar(10) COLLATE TSQL_CI, ChargeDate datetime)");
    db->RunNative("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
                  "DrCr, UserID, AccountNum) VALUES ('26000090', 'INT20261130', 'IN', '', 1, 120, "
                  "'2026-11-30 00:00:00.000', 'D', '00123', 'ACC-0007')");
    db->RunNative("INSERT INTO Billing.tbTolvInterestCharge VALUES ('26000090', '00000090', 120, 2, 6000, "
                  "'2026-11-30 00:00:00.000', '00123', '2026-12-01 08:00:00.000'), ('26000091', '00000091', 90, 2, "
                  "4500, '2026-11-30 00:00:00.000', '00123', '2026-12-01 08:00:00.000')");
    // The postings and the fee lines' facts.
    for (const char* column : {"StartDate datetime", "EndDate datetime", "CopyType int", "PatientClass varchar(1)",
                               "Kind varchar(2)", "DatePosted datetime"})
        db->RunNative(QStringLiteral("ALTER TABLE Billing.tbbillPostedDisbHeader ADD COLUMN %1").arg(column));
    db->RunNative("UPDATE Billing.tbbillPostedDisbHeader SET StartDate = '2026-11-01 00:00:00.000', EndDate = "
                  "'2026-11-30 00:00:00.000', CopyType = 3, PatientClass = 'I', Kind = 'CC', DatePosted = "
                  "'2026-12-01 09:00:00.000' WHERE DocNumber = 'I261130CC'");
    for (const char* column : {"DisbPosting varchar(16)", "WTaxRate numeric(9,2)", "BankFile varchar(16)"})
        db->RunNative(QStringLiteral("ALTER TABLE Billing.tbBillDoctorsFee ADD COLUMN %1").arg(column));
    for (const char* table : {"tbTolvDisbPosting", "tbTolvFeeLine", "tbTolvFeeUnposted"})
        dropWithDependents(*db, "Billing", table);
    db->RunNative("UPDATE Billing.tbBillDoctorsFee SET DisbPosting = 'I261101261130CC', WTaxRate = 10 WHERE "
                  "DisbDocNumber = 'I261130CC'");
    // A second posting of November's in-patients, for a period ending on the same day, took one more line into the
    // same document.
    db->RunNative("INSERT INTO Billing.tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
                  "PaymentType, Amount, Rate, ClearingDays, Remarks, DisbDocNumber, DisbPosting, WTaxRate) VALUES "
                  "('2026-11-20 10:00:00.000', '1003', '26000092', 'RAMOS, ELENA C', 'I', 'CC', 1500, 0, 0, '', "
                  "'I261130CC', 'I261115261130CC', 10)");
    // The approver of a credit-investigation remark.
    db->RunNative("ALTER TABLE Patient_Data.tbPatient2 ADD COLUMN ApprovedBy varchar(10) COLLATE TSQL_CI");
    db->RunNative("INSERT OR IGNORE INTO Patient_Data.tbPatient2 (IDNum, Remarks) VALUES ('26000090', 'Good payer')");
    db->RunNative("UPDATE Patient_Data.tbPatient2 SET ApprovedBy = '00101' WHERE IDNum = '26000090'");
    dropWithDependents(*db, "Billing", "tbTolvRemarkApproval");
    if (counts)
        *counts = rowCounts(*db);
    if (!marked)
        for (const QString& name : localserver::DatabaseNames())
            db->RunNative(QStringLiteral("PRAGMA \"%1\".user_version = 0; PRAGMA \"%1\".application_id = 0").arg(name));
}

// What the carrying over puts in the program's own tables, in an order and spelling both servers share.
QStringList carried(LocalConnection& db)
{
    QStringList out;
    const auto add = [&](const QString& name, const QString& sql) {
        for (const QString& row : rowsOf(db, sql))
            out << name + ": " + row;
    };
    add("user", "SELECT EmployeeID, UserName, Position, PasswordHash, DeptCode, UserSettings FROM Billing.tbTolvUser "
                "ORDER BY EmployeeID");
    add("posting", "SELECT DisbPosting, DocNumber, date(StartDate), date(EndDate), Kind, PatientClass, CopyType, "
                   "datetime(DatePosted), date(RemittanceDate) FROM Billing.tbTolvDisbPosting ORDER BY DisbPosting");
    add("approval", "SELECT IDNum, ApprovedBy FROM Billing.tbTolvRemarkApproval ORDER BY IDNum");
    add("interest", "SELECT IDNum, AccountNum, Interest FROM Billing.tbTolvInterestCharge ORDER BY IDNum");
    add("partition", "SELECT IDNum, AccountNum, IsPrimary, AccountIndex, printf('%.2f', Amount), printf('%.2f', "
                     "HospBill), printf('%.2f', ProfFee), InvoiceNum, Since, Until FROM Billing.tbTolvPartitionHistory "
                     "ORDER BY IDNum, AccountIndex, AccountNum");
    add("fee share", "SELECT IDNum, ItemID, AccountNum, printf('%.2f', Amount), RevenueID, Paid, UserID, Since, Until "
                     "FROM Billing.tbTolvPartitionPFHistory ORDER BY IDNum, ItemID, AccountNum");
    add("fee line", "SELECT IDNum, DisbDocNumber, DisbPosting, WTaxRate FROM Billing.tbTolvFeeLine ORDER BY IDNum");
    return out;
}

// The earlier release's month, opened by this one: each user keeps his log-in (from the definition whose comment line
// stopped a column's drop), the partitions and fee-line shares standing then are recorded as standing from before,
// each interest charge learns the account of its ledger line (one without a line stays without, read as the stay's),
// both postings of the shared document are recorded under their keys, the approver moves to the program's table, and
// the other modules' tables take back their shapes with every row. No row of any table is lost.
TEST(OlderFolderCarriedOver, EveryDatumAnEarlierReleaseKeptIsCarriedAndNoRowIsLost)
{
    QTemporaryDir folder;
    QMap<QString, qlonglong> before;
    makeOlderFolder(folder.path(), false, &before);
    auto server = LocalServer::OpenFolder(folder.path());
    auto db = server->Connect();
    // Every table the older release had keeps every row.
    const QMap<QString, qlonglong> after = rowCounts(*db);
    for (auto table = before.cbegin(); table != before.cend(); ++table)
        EXPECT_EQ(after.value(table.key(), -1), table.value()) << table.key().toStdString();
    const QStringList rows = carried(*db);
    const auto has = [&rows](const QString& row) { return rows.contains(row); };
    EXPECT_TRUE(has("user: 00101|ADMIN|Credit and Collection Head|" +
                    rowsOf(*db, "SELECT PasswordHash FROM Billing.tbTolvUser WHERE EmployeeID = '00101'").value(0) +
                    "|7|1"))
        << rows.join('\n').toStdString();
    EXPECT_EQ(
        rows.filter(QRegularExpression("^posting: ")),
        (QStringList{"posting: I261101261130CC|I261130CC|2026-11-01|2026-11-30|CC|I|3|2026-12-01 09:00:00|NULL",
                     "posting: I261115261130CC|I261130CC|2026-11-15|2026-11-30|CC|I|3|2026-12-01 09:00:00|NULL"}));
    EXPECT_EQ(rows.filter(QRegularExpression("^approval: ")), QStringList{"approval: 26000090|00101"});
    EXPECT_EQ(rows.filter(QRegularExpression("^interest: ")),
              (QStringList{"interest: 26000090|ACC-0007|120", "interest: 26000091|NULL|90"}));
    const qlonglong partitions = rowsOf(*db, "SELECT count(*) FROM Billing.tbTolvPartition").value(0).toLongLong();
    const qlonglong shares = rowsOf(*db, "SELECT count(*) FROM Billing.tbTolvPartitionPF").value(0).toLongLong();
    EXPECT_GT(partitions, 0);
    EXPECT_EQ(rows.filter(QRegularExpression("^partition: .*\\|NULL\\|NULL$")).size(), partitions);
    EXPECT_EQ(rows.filter(QRegularExpression("^fee share: .*\\|NULL\\|NULL$")).size(), shares);
    EXPECT_EQ(rows.filter(QRegularExpression("^fee line: ")).size(), 3);
    // The other modules' tables have the shape a new folder gives them.
    QTemporaryDir fresh;
    auto freshDb = LocalServer::OpenFolder(fresh.path())->Connect();
    for (const auto& [database, table] :
         {std::pair{"Password", "tbPasswordMaster"}, std::pair{"Billing", "tbbillPostedDisbHeader"},
          std::pair{"Billing", "tbBillDoctorsFee"}, std::pair{"Patient_Data", "tbPatient2"}}) {
        const QString shape = QStringLiteral("SELECT name, type FROM pragma_table_info('%1', '%2') ORDER BY cid")
                                  .arg(QLatin1String(table), QLatin1String(database));
        EXPECT_EQ(rowsOf(*db, shape), rowsOf(*freshDb, shape)) << table;
    }
}

// Doctors' fees an older program carried from consolidated visits under the consolidation's kind, not the doctor: a
// visit of two doctors (one partly paid there), consolidated and undone, and a visit of one doctor. Each carried line
// and each line of the undo learns its doctor, split doctor by doctor as the visit owed them, its receivable line with
// it; what each stay and visit owes is what it was, and each doctor's carry and undo still net to nothing.
TEST(OlderFolderCarriedOver, AConsolidatedFeeKeptUnderTheConsolidationsKindIsGivenItsDoctor)
{
    QTemporaryDir folder;
    const auto owed = [](LocalConnection& db) {
        return rowsOf(db, "SELECT IDNum, printf('%.2f', total(Amount)) FROM Billing.tbTolvLedger WHERE IDNum IN "
                          "('26000095', '26000096', 'P9001', 'P9002') GROUP BY IDNum ORDER BY IDNum");
    };
    QStringList before;
    makeOlderFolder(folder.path(), false, nullptr, [&](LocalConnection& db) {
        const auto line = [&](const char* table, const char* stay, const char* ref, const char* code, const char* item,
                              int amount, const char* day) {
            db.RunNative(QStringLiteral("INSERT INTO Billing.%1 (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                                        "TransDate, DrCr, AccountNum) VALUES ('%2', '%3', '%4', '%5', 1, %6, '%7 "
                                        "10:00:00.000', 'P', 'ACC-0007')")
                             .arg(table, stay, ref, code, item)
                             .arg(amount)
                             .arg(day));
        };
        for (const char* visit : {"P9001", "P9002"})
            db.RunNative(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum) VALUES "
                                        "('%1', '00000095', 'ACC-0007')")
                             .arg(visit));
        line("tbBillOPDailyOut", "P9001", "C1", "MD", "D01", 500, "2026-11-05");
        line("tbBillOPDailyOut", "P9001", "C1", "MD", "D02", 300, "2026-11-05");
        line("tbBillOPDailyOut", "P9001", "OR1", "FP", "D01", 200, "2026-11-05");
        line("tbBillDailyBill", "26000095", "P9001", "OC", "A", 600, "2026-11-06");
        line("tbBillOPDailyOut", "P9001", "26000095", "OC", "A", -600, "2026-11-06");
        line("tbBillDailyBill", "26000095", "P9001", "OC", "A", -600, "2026-11-07");
        line("tbBillOPDailyOut", "P9001", "26000095", "OC", "A", 600, "2026-11-07");
        line("tbBillOPDailyOut", "P9002", "C2", "MD", "D03", 400, "2026-11-05");
        line("tbBillDailyBill", "26000096", "P9002", "OC", "PF", 400, "2026-11-06");
        line("tbBillOPDailyOut", "P9002", "26000096", "OC", "PF", -400, "2026-11-06");
        before = owed(db);
    });
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    const QString carried = "SELECT IDNum, ItemID, printf('%.2f', Amount), substr(TransDate, 1, 10) FROM Billing.%1 "
                            "WHERE RevenueID = 'OC' AND DrCr = 'P' ORDER BY IDNum, TransDate, ItemID";
    EXPECT_EQ(rowsOf(*db, carried.arg("tbBillDailyBill")),
              (QStringList{"26000095|D01|300.00|2026-11-06", "26000095|D02|300.00|2026-11-06",
                           "26000095|D01|-300.00|2026-11-07", "26000095|D02|-300.00|2026-11-07",
                           "26000096|D03|400.00|2026-11-06"}));
    EXPECT_EQ(
        rowsOf(*db, carried.arg("tbBillOPDailyOut")),
        (QStringList{"P9001|D01|-300.00|2026-11-06", "P9001|D02|-300.00|2026-11-06", "P9001|D01|300.00|2026-11-07",
                     "P9001|D02|300.00|2026-11-07", "P9002|D03|-400.00|2026-11-06"}));
    EXPECT_EQ(owed(*db), before);
    // Each bill line has its receivable line, of its amount.
    EXPECT_EQ(rowsOf(*db, "SELECT count(*) FROM Billing.tbBillDailyBill B WHERE B.RevenueID = 'OC' AND NOT EXISTS "
                          "(SELECT 1 FROM Billing.tbTolvLedger L WHERE L.LineTable = 'I' AND L.LineID = B.rowid AND "
                          "abs(L.Amount) = abs(B.Amount))"),
              QStringList{"0"});
}

// A second opening of a carried folder writes nothing: every file of it keeps its bytes.
TEST(OlderFolderCarriedOver, ASecondOpeningLeavesEveryFileAsItWas)
{
    QTemporaryDir folder;
    makeOlderFolder(folder.path());
    {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        rowsOf(*db, "SELECT count(*) FROM Billing.tbTolvUser");
    }
    const QMap<QString, QByteArray> once = folderBytes(folder.path());
    {
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        EXPECT_FALSE(rowsOf(*db, "SELECT count(*) FROM Billing.tbTolvUser").isEmpty());
    }
    EXPECT_EQ(folderBytes(folder.path()), once);
}

// A carrying over that fails at any of its steps (a file that cannot take a change, a disk that refuses the commit)
// refuses the folder whole: the message names the folder and the file and says what to do, and every file of the
// folder keeps its bytes, no file added. The next opening that can carry it carries it whole.
TEST(OlderFolderCarriedOver, AFolderThatCannotBeCarriedIsRefusedWholeNamingTheFolderAndTheFile)
{
    QTemporaryDir made;
    makeOlderFolder(made.path());
    struct Stop {
        const char* step;
        const char* file;
    };
    for (const Stop& stop : {Stop{"upgrade Billing", "Billing.db"}, Stop{"upgrade Patient_Data", "Patient_Data.db"},
                             Stop{"rebuild Password.tbPasswordMaster", "Password.db"}, Stop{"postings", "Billing.db"},
                             Stop{"rebuild Patient_Data.tbPatient2", "Patient_Data.db"},
                             Stop{"partitions", "Billing.db"}, Stop{"commit", "Billing.db"}}) {
        SCOPED_TRACE(stop.step);
        QTemporaryDir folder;
        copyFolder(made.path(), folder.path());
        const QMap<QString, QByteArray> before = folderBytes(folder.path());
        localserver::SetCarryOverFault([&stop](const QString& step) {
            if (step == QLatin1String(stop.step))
                throw std::runtime_error("disk I/O error");
        });
        QString told;
        try {
            LocalServer::OpenFolder(folder.path());
        } catch (const localserver::FolderRefused& refused) {
            told = refused.Description();
        }
        localserver::SetCarryOverFault({});
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(folder.path()) + " was made by an earlier release"))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(QDir(folder.path()).filePath(stop.file)) +
                                  " could not be brought up to date (disk I/O error)"))
            << told.toStdString();
        EXPECT_TRUE(told.contains("go back to the release that made the folder")) << told.toStdString();
        EXPECT_EQ(folderBytes(folder.path()), before);
    }
    // Without the fault, the same folder is carried.
    QTemporaryDir folder;
    copyFolder(made.path(), folder.path());
    auto db = LocalServer::OpenFolder(folder.path())->Connect();
    EXPECT_EQ(rowsOf(*db, "SELECT count(*) FROM Billing.tbTolvRemarkApproval"), QStringList{"1"});
}

// An index an earlier release made otherwise than this one is made again over every line of a hospital's ledger, in
// the one transaction of the carrying over. What that transaction keeps to undo the index's making (the pages of the
// index it dropped) outgrows the memory set aside for it and goes to a file; that file was refused as if the disk were
// full, whatever room the disk had, and no hospital's folder could be carried. A carrying over that fails after it
// still leaves every file as it was.
TEST(OlderFolderCarriedOver, AnIndexMadeOtherwiseIsMadeAgainOverAHospitalsLedger)
{
    QTemporaryDir made;
    {
        auto db = LocalServer::OpenFolder(made.path())->Connect();
        db->RunNative("DROP INDEX Billing.ixTolvLedgerStayLines");
        db->RunNative("CREATE INDEX Billing.ixTolvLedgerStayLines ON tbTolvLedger (IDNum, AccountNum, TransDate, "
                      "Amount, InvoiceNum, RevenueID)");
        // Lines whose every column the index holds is full: the index is some 20 MiB, beyond the 16 MiB a statement's
        // undoing is kept in memory for.
        db->RunNative("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 180000) "
                      "INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, TransDate, Amount, InvoiceNum, RevenueID, "
                      "Kind) SELECT printf('%010d', k / 8), printf('%020d', k / 40), '2026-11-30 08:00:00.000', 100, "
                      "printf('%020d', k), 'LABORATORY', 'FEEDEDUCTION' FROM n");
        // No free page: a carrying over undone leaves the file's every byte as it was only where it reused none.
        db->RunNative("VACUUM Billing");
        db->RunNative("PRAGMA Billing.user_version = 0");
    }
    const auto carriedIndex = [](const QString& folder) {
        auto db = LocalServer::OpenFolder(folder)->Connect();
        return rowsOf(*db, "SELECT sql FROM Billing.sqlite_master WHERE name = 'ixTolvLedgerStayLines'") +
               rowsOf(*db, "SELECT count(*) FROM Billing.tbTolvLedger");
    };
    {
        QTemporaryDir folder;
        copyFolder(made.path(), folder.path());
        const QMap<QString, QByteArray> before = folderBytes(folder.path());
        localserver::SetCarryOverFault([](const QString& step) {
            if (step == QLatin1String("commit"))
                throw std::runtime_error("disk I/O error");
        });
        EXPECT_THROW(carriedIndex(folder.path()), localserver::FolderRefused);
        localserver::SetCarryOverFault({});
        EXPECT_EQ(folderBytes(folder.path()), before);
    }
    EXPECT_EQ(carriedIndex(made.path()),
              (QStringList{"CREATE INDEX ixTolvLedgerStayLines ON tbTolvLedger (IDNum, AccountNum, TransDate, Amount, "
                           "InvoiceNum, RevenueID, Kind)",
                           "180000"}));
}

// The program ended half way through a carrying over (killed, its machine switched off) leaves the folder as it was or
// carried whole; the next opening carries it to the very rows of a carrying over that was never stopped.
TEST(OlderFolderCarriedOver, AFolderKilledHalfWayThroughItsCarryingOverIsCarriedWholeByTheNextOpening)
{
    QTemporaryDir made, reference;
    makeOlderFolder(made.path());
    copyFolder(made.path(), reference.path());
    QStringList whole;
    QMap<QString, qlonglong> counts;
    {
        auto db = LocalServer::OpenFolder(reference.path())->Connect();
        whole = carried(*db);
        counts = rowCounts(*db);
    }
    ASSERT_FALSE(whole.isEmpty());
    for (const char* at : {"upgrade Billing", "rebuild Password.tbPasswordMaster", "postings", "fee lines",
                           "rebuild Billing.tbBillDoctorsFee", "approvals", "marks", "commit"}) {
        SCOPED_TRACE(at);
        QTemporaryDir folder;
        copyFolder(made.path(), folder.path());
        const pid_t child = fork();
        if (child == 0) {
            localserver::SetCarryOverFault([at](const QString& step) {
                if (step == QLatin1String(at))
                    _exit(86);
            });
            try {
                LocalServer::OpenFolder(folder.path());
            } catch (...) {
            }
            _exit(0);
        }
        int status = 0;
        for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; waited += 10) {
            if (waited > 60000) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                FAIL() << "the carrying over did not end within 60 s";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 86) << "the process was ended at the step";
        auto db = LocalServer::OpenFolder(folder.path())->Connect();
        EXPECT_EQ(carried(*db), whole);
        EXPECT_EQ(rowCounts(*db), counts);
    }
}

QString sourceFile(const QString& path)
{
    QFile file(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The script's batches as sqlcmd reads them (the text between the lines that hold GO alone), each text the hospital's
// server would run through sp_executesql written in its place: the embedded server runs no such text itself.
QStringList scriptRunAsTheHospitalsServerRunsIt()
{
    static const QRegularExpression dynamic(R"(EXEC Billing\.\.sp_executesql N'((?:[^']|'')*)')");
    // Each ":r file" line is the lines of the file it takes in, as sqlcmd reads them.
    static const QRegularExpression takenIn(R"(^\s*:r\s+(\S+)\s*$)", QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    for (const QString& line : sourceFile("sql/Upgrade.sql").split(u'\n')) {
        const QRegularExpressionMatch file = takenIn.match(line);
        lines << (file.hasMatch() ? sourceFile(file.captured(1)).split(u'\n') : QStringList{line});
    }
    QStringList batches{QString()};
    for (const QString& line : lines) {
        if (line.trimmed().compare(u"GO", Qt::CaseInsensitive) == 0)
            batches << QString();
        else
            batches.last() += line + u'\n';
    }
    QStringList run;
    for (QString batch : batches) {
        if (batch.split(u'\n').filter(QRegularExpression(R"(^\s*[^-\s])")).isEmpty())
            continue;
        for (QRegularExpressionMatch text = dynamic.match(batch); text.hasMatch(); text = dynamic.match(batch))
            batch.replace(text.capturedStart(), text.capturedLength(), text.captured(1).replace("''", "'"));
        run << batch;
    }
    return run;
}

// The hospital's upgrade script, run through the embedded server's translator on a copy of the same older folder,
// carries what the embedded carrying over carries: the same log-ins, postings, approvals, interest accounts, standing
// partitions and fee-line facts, row for row.
TEST(OlderFolderCarriedOver, TheUpgradeScriptCarriesWhatTheEmbeddedCarryingOverCarries)
{
    QTemporaryDir embedded, hospital;
    makeOlderFolder(embedded.path());
    makeOlderFolder(hospital.path(), true);
    QStringList byEmbedded;
    {
        auto db = LocalServer::OpenFolder(embedded.path())->Connect();
        byEmbedded = carried(*db);
    }
    auto db = LocalServer::OpenFolder(hospital.path())->Connect();
    for (const QString& batch : scriptRunAsTheHospitalsServerRunsIt()) {
        // The triggers the script makes as text are the embedded server's own already.
        try {
            db->Execute(batch);
        } catch (const db::Error& error) {
            if (!error.Description().contains("runs no statements given as text"))
                ADD_FAILURE() << error.Description().toStdString() << "\n" << batch.toStdString();
        }
    }
    QStringList byScript = carried(*db);
    // The script leaves the password module's hash columns as they stand, emptied, and carries the users alike.
    EXPECT_EQ(byScript, byEmbedded);
}

} // namespace older_folder
