#include "ServerFixture.h"

#include "platform/localserver/procedures/Billing/AgedBalances.h"
#include "platform/receivable/StayKind.h"
#include "platform/receivable/StayPatient.h"

#include <QDate>

// The aging reports and the transmittal's search read only the stays of their period (found through the
// ledger's dates and the stays' discharge), not the whole ledger: what they list must be what a reading of
// every line lists, on the demo hospital and on lines placed at the edges of a period.
namespace {

// Each row as text, so that a figure compares as printed whatever type the reading gave it.
QStringList printed(const QList<QList<QVariant>>& rows)
{
    QStringList lines;
    for (const QList<QVariant>& row : rows) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << (cell.isNull() ? QStringLiteral("<null>") : cell.toString());
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

class PeriodReads : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = localserver::LocalServer::OpenInMemory(localserver::Seed::Demo);
        auto db = server->Connect();
        // Stays at a period's edges: received the day before it (not listed), on its first and last moments,
        // after its end, lines of one stay under two accounts and under its number written with a trailing
        // blank and in small letters, the doctors' fees, a stay paid to zero and a line without a date.
        const char* const lines[][5] = {
            {"7000001", "C0001", "RB", "500", "2026-02-28 23:59:59.000"},
            {"7000001", "C0001", "LB", "70", "2026-03-02 08:00:00.000"},
            {"7000002", "C0001", "RB", "800", "2026-03-01 00:00:00.000"},
            {"7000002 ", "C0001", "MD", "300", "2026-03-10 10:00:00.000"},
            {"7000002", "00000042", "RB", "120", "2026-03-11 10:00:00.000"},
            {"7000002", "C0001", "PY", "-100", "2026-04-02 10:00:00.000"},
            {"7000003", "c0001", "RB", "900", "2026-03-31 23:59:59.000"},
            {"7000003", "C0001", "MD", "250", "2026-04-01 00:00:00.000"},
            {"7000004", "C0001", "RB", "400", "2026-03-15 09:00:00.000"},
            {"7000004", "C0001", "PY", "-400", "2026-03-16 09:00:00.000"},
            {"7000005", "C0001", "RB", "650", "2026-04-01 00:00:00.000"},
            {"7000006", "C0001", "MD", "333.3333", "2026-03-20 09:00:00.000"},
            {"7000006", "C0001", "RB", "10", nullptr},
        };
        for (const auto& line : lines)
            db->RunNative(QStringLiteral("INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, RevenueID, Amount, "
                                         "TransDate) VALUES (?1, ?2, ?3, ?4, ?5)"),
                          {QString::fromLatin1(line[0]), QString::fromLatin1(line[1]), QString::fromLatin1(line[2]),
                           QString::fromLatin1(line[3]).toDouble(),
                           line[4] ? QVariant(QString::fromLatin1(line[4])) : QVariant()});
        db->RunNative(QStringLiteral("INSERT OR IGNORE INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) "
                                     "VALUES ('00000042', 'EDGE', 'ANA')"));
        for (const char* stay : {"7000001", "7000002", "7000003", "7000004", "7000005", "7000006"})
            db->RunNative(QStringLiteral("INSERT INTO Billing.tbTolvMaster (IDNum, HospNum, AccountNum) "
                                         "VALUES (?1, '00000042', 'C0001')"),
                          {QString::fromLatin1(stay)});
    }
    static void TearDownTestSuite() { server.reset(); }

    static std::shared_ptr<localserver::LocalServer> server;
};

std::shared_ptr<localserver::LocalServer> PeriodReads::server;

// The aging's rows as every line of the ledger gives them: its stays grouped first, the period chosen after; each
// stay's patient by the one definition of it.
QString wholeLedgerAging(bool hospitalBillOnly, bool noCutOff)
{
    const QString dated = noCutOff ? QString() : QStringLiteral(" AND L.TransDate <= ?2");
    const QString lines =
        hospitalBillOnly ? QStringLiteral(" AND (%1)").arg(localserver::procedures::HospitalBillLine()) : QString();
    return QStringLiteral(
               "SELECT A.*, ifnull(C.Company, 'PERSONAL') AS Company, ifnull(C.Class, '') AS BusinessClass, "
               "CASE WHEN C.AccountNum IS NULL THEN 'PERSONAL' ELSE ifnull(B.Description, 'NOT CLASSIFIED') END AS "
               "ARType, %4 AS PatientName, %5 AS Address, strftime('%Y', A.ARDate) AS ARYear, "
               "strftime('%m/%d/%Y', A.ARDate) AS ARDay FROM ("
               "SELECT A.AccountNum, A.IDNum, A.HospNum, A.InvoiceNum, A.ARDate, A.Balance, A.Age, "
               "CASE WHEN A.Age <= 30 THEN A.Balance ELSE 0 END AS Current0, "
               "CASE WHEN A.Age BETWEEN 31 AND 60 THEN A.Balance ELSE 0 END AS Days31, "
               "CASE WHEN A.Age BETWEEN 61 AND 90 THEN A.Balance ELSE 0 END AS Days61, "
               "CASE WHEN A.Age BETWEEN 91 AND 120 THEN A.Balance ELSE 0 END AS Days91, "
               "CASE WHEN A.Age > 120 THEN A.Balance ELSE 0 END AS Over120 "
               "FROM (SELECT L.AccountNum, L.IDNum, S.HospNum, max(L.InvoiceNum) AS InvoiceNum, "
               "min(L.TransDate) AS ARDate, round(sum(L.Amount), 4) AS Balance, "
               "CAST(julianday(?2) - julianday(min(L.TransDate)) AS INTEGER) AS Age "
               "FROM Billing.tbTolvLedger L LEFT JOIN (%3) S ON S.IDNum = L.IDNum "
               "WHERE (?3 = '' OR L.AccountNum = ?3)%1%2 "
               "GROUP BY L.AccountNum, L.IDNum, S.HospNum HAVING min(L.TransDate) <= ?2 AND min(L.TransDate) >= ?1) "
               "A WHERE A.Balance <> 0"
               ") A LEFT JOIN Build_File.tbCoCompany C ON C.AccountNum = A.AccountNum "
               "LEFT JOIN Build_File.tbCoBusinessClass B ON B.Code = C.Class "
               "%6 LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
               "WHERE (?4 = '' OR C.Class = ?4) "
               "AND (?5 <> '1' OR (P.IDNum IS NOT NULL AND (P.DcrDate IS NULL OR P.DcrDate > ?2))) "
               "ORDER BY Company, A.AccountNum, PatientName, A.IDNum")
        .arg(dated, lines, receivable::StaysWithPatientsSql(), receivable::PatientNameSql(QStringLiteral("M")),
             receivable::PatientAddressSql(QStringLiteral("M")),
             receivable::PatientJoinSql(QStringLiteral("A.HospNum"), QStringLiteral("M")));
}

// Every choice of the aging windows (period, account, class, the stays still admitted, the doctors' fees,
// the cut-off) lists the rows and figures of the whole ledger's reading.
TEST_F(PeriodReads, TheAgingOfAPeriodListsWhatTheWholeLedgerGives)
{
    auto db = server->Connect();
    struct Period {
        const char *from, *to, *fromMoment, *toMoment;
    };
    const Period periods[] = {
        {"01/01/1900", "12/14/2026", "1900-01-01 00:00:00.000", "2026-12-14 23:59:59.999"},
        {"03/01/2026", "03/31/2026", "2026-03-01 00:00:00.000", "2026-03-31 23:59:59.999"},
        {"01/01/2026", "12/14/2026", "2026-01-01 00:00:00.000", "2026-12-14 23:59:59.999"},
        {"04/01/2026", "04/01/2026", "2026-04-01 00:00:00.000", "2026-04-01 23:59:59.999"},
    };
    int listed = 0;
    for (const Period& period : periods)
        for (const char* account : {"", "C0001", "00000042"})
            for (const char* admitted : {"0", "1"})
                for (const char* fees : {"1", "0"})
                    for (const char* cutOff : {"T", "N"}) {
                        const QString call =
                            QStringLiteral("Billing..sp_TOLV_RepAgingReport '%1', '%2 23:59:59.99', "
                                           "'%3', '', '%4', '%5', '%6'")
                                .arg(QLatin1String(period.from), QLatin1String(period.to), QLatin1String(account),
                                     QLatin1String(admitted), QLatin1String(fees), QLatin1String(cutOff));
                        SCOPED_TRACE(call.toStdString());
                        const QStringList expected = printed(
                            db->RunNative(wholeLedgerAging(*fees == '0', *cutOff == 'N'),
                                          {QString::fromLatin1(period.fromMoment), QString::fromLatin1(period.toMoment),
                                           QString::fromLatin1(account), QString(), QString::fromLatin1(admitted)})
                                .results.value(0)
                                .rows);
                        EXPECT_EQ(printed(db->Execute(call).Data().rows), expected);
                        listed += int(expected.size());
                    }
    EXPECT_GT(listed, 100);
    // The edges: received the day before or after the period, or paid to zero, a stay is not listed; its
    // number written otherwise and its account in small letters are the same stay and account.
    const QList<QList<QVariant>> march =
        db->Execute("Billing..sp_TOLV_RepAgingReport '03/01/2026', '03/31/2026 23:59:59.99', 'C0001', '', '0', '1'")
            .Data()
            .rows;
    QStringList edges;
    for (const QList<QVariant>& row : march)
        if (row[1].toString().startsWith(QLatin1String("70000")))
            edges << row[1].toString().trimmed() + QLatin1Char(' ') + row[5].toString();
    EXPECT_EQ(edges, (QStringList{"7000002 1100", "7000003 900", "7000006 333.3333"}));
}

// The transmittal's stays as every line of the ledger gives them: every stay's and account's lines summed
// first, the stays of the period chosen after.
QString wholeLedgerTransmittal(const QString& type, bool byAdmission)
{
    QStringList stays;
    if (type != u"O")
        stays << QStringLiteral("SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate FROM Patient_Data.tbPatient");
    if (type != u"I")
        stays << QStringLiteral("SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate FROM Patient_Data.tbOutPatient");
    return QStringLiteral(
               "SELECT N.Name AS PatientName, S.IDNum, substr(S.DcrDate, 6, 2) || '/' || substr(S.DcrDate, 9, 2) || "
               "'/' || substr(S.DcrDate, 1, 4) AS DischargeDate, L.Amount, C.Company, B.Description AS Class, "
               "C.AccountNum "
               "FROM (%1) S "
               "JOIN (SELECT T.IDNum, T.AccountNum, round(sum(T.Amount), 4) AS Amount FROM Billing.tbTolvLedger T "
               "      WHERE trim(ifnull(T.InvoiceNum, '')) = '' "
               "      GROUP BY T.IDNum, T.AccountNum HAVING round(sum(T.Amount), 4) <> 0) L "
               "  ON L.IDNum = S.IDNum AND (L.AccountNum = S.AccountNum OR EXISTS (SELECT 1 FROM "
               "  Billing.tbTolvPartition P WHERE P.IDNum = S.IDNum AND P.AccountNum = L.AccountNum)) "
               "JOIN Build_File.tbCoCompany C ON C.AccountNum = L.AccountNum "
               "LEFT JOIN Build_File.tbCoBusinessClass B ON B.Code = C.Class "
               "JOIN (SELECT HospNum, ifnull(LastName,'') || ', ' || ifnull(FirstName,'') || ' ' || "
               "ifnull(MiddleName,'') AS Name FROM Patient_Data.tbMaster) N ON N.HospNum = S.HospNum "
               "WHERE S.DcrDate IS NOT NULL AND %2 AND (?6 OR substr(%3, 1, 10) BETWEEN ?3 AND ?4) "
               "ORDER BY N.Name, S.IDNum")
        .arg(stays.join(QStringLiteral(" UNION ALL ")),
             byAdmission ? QStringLiteral("(L.AccountNum = ?1 OR C.Class = ?1)")
                         : QStringLiteral("((?1 <> '' AND L.AccountNum = ?1) OR (?1 = '' AND C.Class = ?5))"),
             byAdmission ? QStringLiteral("S.AdmDate") : QStringLiteral("S.DcrDate"));
}

// Every choice of the transmittal's search (account or class, in-patients, visits or both, by discharge or
// admission, the period or any date) lists the stays and amounts of the whole ledger's reading.
TEST_F(PeriodReads, TheTransmittalsSearchListsWhatTheWholeLedgerGives)
{
    auto db = server->Connect();
    // Stays discharged at the period's edges, on a company's account or sharing it through a partition,
    // billed already or with a line still unbilled, and a stay still admitted.
    db->RunNative("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
                  "('7100001', '00000042', 'C0001', '2026-02-20 08:00:00.000', '2026-02-28 23:59:59.000'), "
                  "('7100002', '00000042', 'C0001', '2026-02-27 08:00:00.000', '2026-03-01 00:00:00.000'), "
                  "('7100003', '00000042', '00000042', '2026-03-20 08:00:00.000', '2026-03-31 18:00:00.000'), "
                  "('7100004', '00000042', 'C0001', '2026-03-30 08:00:00.000', NULL)");
    db->RunNative("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
                  "('7100005B', '00000042', 'c0001', '2026-03-15 08:00:00.000', '2026-03-15 12:00:00.000')");
    db->RunNative("INSERT INTO Billing.tbTolvPartition (IDNum, AccountNum) VALUES ('7100003', 'C0001')");
    db->RunNative("INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, Amount, InvoiceNum) VALUES "
                  "('7100001', 'C0001', 100, NULL), ('7100002', 'C0001', 200, NULL), ('7100002 ', 'C0001', 25.5, ''), "
                  "('7100003', 'C0001', 300, NULL), ('7100003', '00000042', 30, NULL), "
                  "('7100004', 'C0001', 400, NULL), ('7100005B', 'C0001', 500, NULL), "
                  "('7100002', 'C0001', 1, ' '), ('7100003', 'C0001', 2, 'TI-9')");
    QStringList accounts{QString()};
    for (const QList<QVariant>& row :
         db->RunNative("SELECT AccountNum FROM Build_File.tbCoCompany ORDER BY AccountNum LIMIT 3")
             .results.value(0)
             .rows)
        accounts << row.value(0).toString();
    QStringList classes{QString()};
    for (const QList<QVariant>& row :
         db->RunNative("SELECT DISTINCT Class FROM Build_File.tbCoCompany WHERE Class IS NOT NULL LIMIT 2")
             .results.value(0)
             .rows)
        classes << row.value(0).toString();
    int listed = 0;
    for (const char* procedure :
         {"sp_TOLV_LoadPatientsPerAccountNum_New", "sp_TOLV_LoadPatientsPerAccountNum_New_ByIDNum"})
        for (const QString& account : accounts)
            for (const QString& classCode : classes)
                for (const char* type : {"I", "O", "A"})
                    for (const char* anyDate : {"0", "1"})
                        for (const auto& [from, to] :
                             {std::pair{"03/01/2026", "03/31/2026"}, std::pair{"01/01/2000", "12/31/2026"}}) {
                            const QString call =
                                QStringLiteral("Billing..%1 '%2', '%3', '%4', '%5', '%6', '%7'")
                                    .arg(QLatin1String(procedure), account, QLatin1String(type), QLatin1String(from),
                                         QLatin1String(to), classCode, QLatin1String(anyDate));
                            SCOPED_TRACE(call.toStdString());
                            const QDate start = QDate::fromString(QLatin1String(from), QStringLiteral("MM/dd/yyyy"));
                            const QDate end = QDate::fromString(QLatin1String(to), QStringLiteral("MM/dd/yyyy"));
                            const QStringList expected =
                                printed(db->RunNative(wholeLedgerTransmittal(QLatin1String(type), procedure[37] == '_'),
                                                      {account, QString::fromLatin1(type), start.toString(Qt::ISODate),
                                                       end.toString(Qt::ISODate), classCode, *anyDate == '1' ? 1 : 0})
                                            .results.value(0)
                                            .rows);
                            EXPECT_EQ(printed(db->Execute(call).Data().rows), expected);
                            listed += int(expected.size());
                        }
    EXPECT_GT(listed, 50);
    // The edges: discharged on the period's first and last day, the visit on the account in small letters, a stay
    // partly billed for what is on no invoice, a stay whose lines name no account (owed by the stay's own, the
    // company's), and a stay whose account has a payment since its invoice (billed as the difference); before the
    // period, still admitted, or with a payment of the account alone and no invoice, not.
    db->RunNative("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
                  "('7100006', '00000042', 'C0001', '2026-03-02 08:00:00.000', '2026-03-09 10:00:00.000'), "
                  "('7100007', '00000042', 'C0001', '2026-03-02 08:00:00.000', '2026-03-09 10:00:00.000'), "
                  "('7100008', '00000042', 'C0001', '2026-03-02 08:00:00.000', '2026-03-09 10:00:00.000')");
    db->RunNative("INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, RevenueID, Amount, InvoiceNum) VALUES "
                  "('7100006', NULL, NULL, 40, NULL), ('7100006', '  ', NULL, 2, NULL), "
                  "('7100007', 'C0001', 'OR', -50, NULL), "
                  "('7100008', 'C0001', 'LB', 300, 'TI-8'), ('7100008', 'C0001', 'OR', -30, NULL)");
    QStringList march;
    const QList<QList<QVariant>> found =
        db->Execute("Billing..sp_TOLV_LoadPatientsPerAccountNum_New 'C0001', 'A', '03/01/2026', '03/31/2026', '', '0'")
            .Data()
            .rows;
    for (const QList<QVariant>& row : found)
        if (row[1].toString().startsWith(QLatin1String("71000")))
            march << row[1].toString().trimmed() + QLatin1Char(' ') + row[3].toString();
    EXPECT_EQ(march, (QStringList{"7100002 226.5", "7100003 300", "7100005B 500", "7100006 42", "7100008 -30"}));
}

} // namespace
