/*
 * Fills the embedded server's databases with one invented hospital: look-up files, users,
 * patients, stays, bills, receipts, invoices, rentals, doctors' fees and the reports saved from
 * them. Seed wraps the connection and the list of databases in a Writer and hands it to the
 * seeding functions in a fixed order; Writer::Insert drops rows meant for a database that is not
 * in the list. Later functions build on earlier ones, either by literal numbers (stay 0000501,
 * account C0001, doctor 1001) or by asking for the lowest or highest stay so far, so the order of
 * calls and the counts inside seedPatients decide which records they reach. Much of the money also
 * reaches the receivable ledger as the bill lines are written, and is then stamped or moved by
 * native SQL. The dates are fixed around 12 December 2026, and the last two steps clear the
 * histories that the seeding itself has left.
 */
#include "platform/localserver/demo/DemoData.h"

#include "platform/fees/DoctorsFees.h"

#include "platform/crypto/Password.h"
#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/receivable/LineMeaning.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace localserver::demo {

namespace {

using Row = QList<QVariant>;

// Inserts rows into the tables of the databases being seeded, and into no other.
class Writer {
public:
    // Keeps a reference to the connection, which must therefore outlive the Writer, and its own
    // copy of the list of databases, so that a later change of the caller's list has no effect on
    // a seeding under way.
    Writer(LocalConnection& connection, const QStringList& databases) : connection_(connection), databases_(databases)
    {
    }

    // Compares without regard to case, since 'billing' and 'Billing' name the same database to
    // SQLite. The seeding functions also ask it themselves before work that Insert cannot hold
    // back: deriving a password, reading a table's columns, or running native SQL through
    // Connection().
    bool Wants(const QString& database) const { return databases_.contains(database, Qt::CaseInsensitive); }

    // Runs one prepared text once for each row, binding value i of the row to placeholder ?i, so a
    // row must list its values in exactly the order of columns. Columns that are not named take
    // the table's defaults. These are plain INSERTs with no test for rows already there, so a
    // second run over the same tables would try to write everything again.
    void Insert(const QString& database, const QString& table, const QStringList& columns, const QList<Row>& rows)
    {
        // Returning quietly here lets callers build their rows without testing first. The
        // arguments are evaluated before this test, though, so anything costly inside them is
        // still paid for unless the caller asks Wants beforehand. An empty list of rows also ends
        // here, as when no stay qualified for a deposit.
        if (!Wants(database) || rows.isEmpty())
            return;
        // Numbered placeholders, counted from 1 as SQLite counts them: three columns give '?1, ?2,
        // ?3'.
        QStringList placeholders;
        for (int i = 1; i <= columns.size(); ++i)
            placeholders.append(QStringLiteral("?%1").arg(i));
        // The database and table names are quoted but the column names are joined as they stand,
        // so a column must be a plain identifier. The four-argument arg() fills all the markers in
        // one pass, so text put in for one marker is not searched again for the next.
        const QString sql =
            QStringLiteral("INSERT INTO \"%1\".\"%2\" (%3) VALUES (%4)")
                .arg(database, table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
        for (const Row& row : rows)
            connection_.RunNative(sql, row);
    }

    // Gives the way to UPDATE, DELETE and INSERT ... SELECT, which Insert cannot express.
    // Statements run through it pass by the list of databases, which Wants answers for.
    LocalConnection& Connection() { return connection_; }

private:
    LocalConnection& connection_;
    QStringList databases_;
};

// Writes the stored form of a moment directly as text, with seconds and milliseconds at zero:
// date(2026, 12, 7, 8, 2) gives '2026-12-07 08:02:00.000'. The zero padding matters because the
// SQL compares and sorts these texts as text, as in max(TransDate). The parts are not checked
// against the calendar, so callers that compute a day must keep it within the month themselves.
QString date(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QStringLiteral("%1-%2-%3 %4:%5:00.000")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

// Lets QDate do the calendar arithmetic (month ends, adding days) before the parts are written by
// date(). An invalid QDate has 0 for its year, month and day and would come out as text rather
// than as NULL, so a date that does not exist is passed by the callers as an empty QVariant
// instead.
QString dateOf(const QDate& day, int hour = 0, int minute = 0)
{
    return date(day.year(), day.month(), day.day(), hour, minute);
}

// A stay's bill lines reach its account's receivable lines as they are written; the demo stamps those of
// the stays it billed with their transmittal invoice, the billed account's alone (rows: stay, account,
// reference, code, amount, date, invoice).
void stampInvoices(Writer& w, const QList<Row>& billed)
{
    // The UPDATE reaches only ledger lines that exist, so the bill lines must have been inserted
    // before this runs; seedPatients and seedOpenReceivables call it after their last bill lines.
    if (!w.Wants(QStringLiteral("Billing")))
        return;
    // A row whose invoice is an empty QVariant gives empty text and is skipped, which leaves its
    // line unstamped. Matching on the account as well as on stay and reference keeps the stamp off
    // a line that has since gone to another account of the same stay. The row's code, amount and
    // date (indexes 3 to 5) take no part in the match.
    for (const Row& line : billed)
        if (!line.value(6).toString().isEmpty())
            w.Connection().RunNative(QStringLiteral("UPDATE \"Billing\".\"tbTolvLedger\" SET InvoiceNum = ?1 "
                                                    "WHERE IDNum = ?2 AND RefNum = ?3 AND AccountNum = ?4"),
                                     {line.value(6), line.value(0), line.value(2), line.value(1)});
}

// Each split stay's accounts owe their shares: on the day of discharge every other account's share moved from
// the primary account, stamped with the invoice that billed it.
void shareSplitStays(Writer& w)
{
    // Both databases are needed: the shares are in Billing, while the discharge date that dates
    // them is in Patient_Data.
    if (!w.Wants(QStringLiteral("Billing")) || !w.Wants(QStringLiteral("Patient_Data")))
        return;
    // A stay is either an admission (tbPatient) or a visit (tbOutPatient), so both are joined on
    // the left and the later coalesce takes the discharge date from the one that has it.
    const QString stays = QStringLiteral(
        "FROM \"Billing\".\"tbTolvPartition\" O LEFT JOIN \"Patient_Data\".\"tbPatient\" I ON I.IDNum = O.IDNum "
        "LEFT JOIN \"Patient_Data\".\"tbOutPatient\" V ON V.IDNum = O.IDNum ");
    // Writes two rows for each account that is not the primary one: its share added to it, and the
    // same amount taken from the primary account, so that the stay's total is unchanged. For the
    // three-way stay in seedPatients the charges of 25,000 all stand on C0002; moving 8,000 to
    // C0005 and 2,000 to the patient leaves 15,000, the amount of C0002's own partition row. Each
    // side carries the invoice of its own partition row, which may be NULL.
    w.Connection().RunNative(
        QStringLiteral(
            "INSERT INTO \"Billing\".\"tbTolvLedger\" (IDNum, AccountNum, RefNum, Amount, TransDate, "
            "InvoiceNum, LineTable, Kind) "
            "SELECT O.IDNum, O.AccountNum, 'PARTITION', O.Amount, coalesce(I.DcrDate, V.DcrDate), "
            "O.InvoiceNum, 'P', '%2' %1 WHERE O.IsPrimary = 0 "
            "UNION ALL SELECT O.IDNum, P.AccountNum, 'PARTITION', -O.Amount, coalesce(I.DcrDate, V.DcrDate), "
            "P.InvoiceNum, 'P', '%2' %1 JOIN \"Billing\".\"tbTolvPartition\" P ON P.IDNum = O.IDNum AND "
            "P.IsPrimary = 1 WHERE O.IsPrimary = 0")
            .arg(stays, receivable::KindText({.kind = receivable::LineKind::Move})));
}

// A row of text values; a null pointer is NULL.
Row texts(std::initializer_list<const char*> values)
{
    // Here nullptr and "" mean different things: the first becomes an empty QVariant, stored as
    // NULL, the second an empty text. Numbers given this way are bound as text too, so whether
    // "2500" is stored as a number follows the affinity of the column it goes to.
    Row row;
    for (const char* value : values)
        row.append(value ? QVariant(QString::fromUtf8(value)) : QVariant());
    return row;
}

// Takes column names as Latin-1, unlike texts(), which reads UTF-8; the names are plain ASCII, so
// either reading gives the same text.
QStringList names(std::initializer_list<const char*> columns)
{
    QStringList list;
    for (const char* column : columns)
        list.append(QString::fromLatin1(column));
    return list;
}

// The stored forms of the demo passwords are derived once per process: deriving is deliberately slow.
QString storedPassword(const char* password)
{
    static std::mutex mutex;
    // Keyed by the plain password, so two records with the same password would share one stored
    // form within a process.
    static QHash<QByteArray, QString> derived;
    // The lock is held while the password is derived, not just around the look-up, so a second
    // thread that seeds at the same time waits and then finds the result instead of deriving it
    // again. The value returned is copied before the lock is released.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = derived.constFind(password);
    if (it == derived.constEnd())
        it = derived.insert(password, crypto::HashPassword(QString::fromLatin1(password)));
    return *it;
}

// Writes one settings row in each of two databases. The Wants tests stand outside Insert because
// the first row's arguments would otherwise run storedPassword even for a row that is then
// dropped, and because the second row depends on reading the table as it really is.
void seedSettings(Writer& w)
{
    // The settings row holds a derived password: derive it only for a database that receives the row.
    if (w.Wants(QStringLiteral("Patient_Data")))
        w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbHospitalInfo"),
                 {QStringLiteral("Company"), QStringLiteral("Address1"), QStringLiteral("TinNo"),
                  QStringLiteral("ContactNo"), QStringLiteral("FinanceOfficer"), QStringLiteral("MtsServerName"),
                  QStringLiteral("ReceivablePassword"), QStringLiteral("NAROLLimit"), QStringLiteral("ClientName"),
                  QStringLiteral("isChargeUnusedPackageItems"), QStringLiteral("isHMOItemized"),
                  QStringLiteral("isHMOTabular"), QStringLiteral("isLoyaltyCard"), QStringLiteral("isSOAColumnar"),
                  QStringLiteral("ReportViewerSize"), QStringLiteral("IsAllowDiscountRange"),
                  QStringLiteral("isAllowZeroHBAllocate"), QStringLiteral("isAllowClinicSystemSetup"),
                  QStringLiteral("isAllowTransmittalValidateCancel")},
                 {{QStringLiteral("DEMO GENERAL HOSPITAL"), QStringLiteral("123 Mabini Street, San Isidro, Demo City"),
                   QStringLiteral("000-111-222-000"), QStringLiteral("(02) 8555-0100"),
                   QStringLiteral("ROSARIO B. DEMETRIO"), QStringLiteral("(local)"),
                   // The receivable password is kept only as a salted hash, like the users' passwords.
                   storedPassword("receivable123"), 1000000.0, QString::fromLatin1(ClientCode), 0, 0, 0, 0, 0,
                   QStringLiteral("100"), 0, 0, 0, 0}});

    // The switch row: every feature switch off (start-up adds the switch columns a table lacks).
    if (w.Wants(QStringLiteral("Billing"))) {
        // Asks the table for its columns instead of listing the switches here, so a switch column
        // added elsewhere is covered without a change to this code, as long as its name begins
        // with 'Activate'.
        const QStringList columns = w.Connection().Columns(QStringLiteral("Billing"), QStringLiteral("tbHospitalInfo"));
        QStringList switches;
        Row values;
        for (const QString& column : columns)
            if (column.startsWith(QLatin1String("Activate"), Qt::CaseInsensitive)) {
                // Both lists grow together, so that value i stays the value of column i when
                // Insert numbers the placeholders.
                switches.append(column);
                values.append(QStringLiteral("0"));
            }
        // With no switch column Insert would build 'INSERT INTO ... () VALUES ()', which SQLite
        // does not accept; DEFAULT VALUES writes the row all the same. Either way the table
        // receives one row.
        if (switches.isEmpty())
            w.Connection().RunNative(QStringLiteral("INSERT INTO Billing.tbHospitalInfo DEFAULT VALUES"));
        else
            w.Insert(QStringLiteral("Billing"), QStringLiteral("tbHospitalInfo"), switches, {values});
    }
}

// One demo user, from which three tables are filled: the name goes to tbPasswordMaster, the log-in
// to tbTolvUser and the rights to tbFinancialUserSettings. employeeId is what ties the three
// together and what other demo rows carry as their UserID.
struct DemoUser {
    const char* employeeId;
    const char* userName;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* position;
    const char* password;
    // Used twice: as the UserSettings value of the log-in, and to grant each rights column
    // regardless of the clerk's list of denials.
    bool allRights;
};

// Builds the three sets of rows from one table of users. The names are collected without a test,
// since Insert drops them when the Password database is not seeded; the log-ins and the rights are
// prepared under a test of Billing, the first because of the slow derivation and the second
// because they need the table's columns.
void seedUsers(Writer& w)
{
    static const DemoUser users[] = {
        {"00101", "ADMIN", "ADMINISTRATOR", "SYSTEM", "", "Credit and Collection Head", "admin123", true},
        {"00102", "CLERK", "MANALASTAS", "LORNA", "DIZON", "Billing Clerk", "clerk123", false},
    };
    QList<Row> masters, logIns, rights;
    for (const DemoUser& user : users)
        masters.append({QString::fromLatin1(user.employeeId), QString::fromLatin1(user.lastName),
                        QString::fromLatin1(user.firstName), QString::fromLatin1(user.middleName)});
    // Deriving the stored passwords is slow: only for a Billing database that receives them.
    if (w.Wants(QStringLiteral("Billing"))) {
        for (const DemoUser& user : users)
            logIns.append({QString::fromLatin1(user.employeeId), QString::fromLatin1(user.userName),
                           QString::fromLatin1(user.position), storedPassword(user.password), QStringLiteral("7"),
                           user.allRights ? 1 : 0});
    }
    w.Insert(QStringLiteral("Password"), QStringLiteral("tbPasswordMaster"),
             {QStringLiteral("EmployeeID"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
              QStringLiteral("MiddleName")},
             masters);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvUser"),
             {QStringLiteral("EmployeeID"), QStringLiteral("UserName"), QStringLiteral("Position"),
              QStringLiteral("PasswordHash"), QStringLiteral("DeptCode"), QStringLiteral("UserSettings")},
             logIns);

    // Rights of the receivable application (form type 3): the administrator may do everything, the clerk
    // the daily work of billing without verification, bad debts or cancellations.
    const QStringList flags{QStringLiteral("Verify"),
                            QStringLiteral("Reports"),
                            QStringLiteral("BuildFile"),
                            QStringLiteral("PartitionAccount"),
                            QStringLiteral("UpdateAccount"),
                            QStringLiteral("SOA"),
                            QStringLiteral("MasterFile"),
                            QStringLiteral("PatientLedger"),
                            QStringLiteral("Allocation"),
                            QStringLiteral("Blocklist"),
                            QStringLiteral("ManualAR"),
                            QStringLiteral("CIFile"),
                            QStringLiteral("RecomputeBill"),
                            QStringLiteral("UpdateBill"),
                            QStringLiteral("AdjustBill"),
                            QStringLiteral("ResetPartation"),
                            QStringLiteral("ExcludePhic"),
                            QStringLiteral("BadDebt"),
                            QStringLiteral("MedicareAdjustment"),
                            QStringLiteral("OpenLateCharge"),
                            QStringLiteral("UpdateFooter"),
                            QStringLiteral("ORCancellation")};
    // A list of denials, so a flag is granted to the clerk unless it is named here: a right added
    // to flags alone goes to both users. The comparison ignores case, because the names tested
    // come from the table and may be spelt in another case than these.
    const QStringList clerkDenied{
        QStringLiteral("Verify"),         QStringLiteral("BuildFile"),          QStringLiteral("Blocklist"),
        QStringLiteral("BadDebt"),        QStringLiteral("MedicareAdjustment"), QStringLiteral("ORCancellation"),
        QStringLiteral("ResetPartation"), QStringLiteral("ExcludePhic")};
    if (w.Wants(QStringLiteral("Billing"))) {
        // Only the rights columns that the table has.
        QStringList present;
        // The table's columns form the outer loop, so present follows the table's order and
        // spelling and holds no column that the table lacks. A flag without a column is left out,
        // and the INSERT still succeeds.
        for (const QString& column :
             w.Connection().Columns(QStringLiteral("Billing"), QStringLiteral("tbFinancialUserSettings")))
            for (const QString& flag : flags)
                if (column.compare(flag, Qt::CaseInsensitive) == 0)
                    present.append(column);
        // Each user's row begins with the user and the form type and then takes one value for each
        // entry of present, in the same order in which present is appended to the column names
        // below.
        for (const DemoUser& user : users) {
            Row row{QString::fromLatin1(user.employeeId), QStringLiteral("3")};
            for (const QString& flag : present)
                row.append(user.allRights || !clerkDenied.contains(flag, Qt::CaseInsensitive) ? 1 : 0);
            // The condition reads as (allRights or not denied) ? 1 : 0. For 'Verify' the
            // administrator gets 1 and the clerk 0; for 'Reports' both get 1.
            rights.append(row);
        }
        w.Insert(QStringLiteral("Billing"), QStringLiteral("tbFinancialUserSettings"),
                 QStringList{QStringLiteral("UserID"), QStringLiteral("FormType")} + present, rights);
    }
}

// Writes the records that the rest of the demo refers to by code: companies C0001 to C0007,
// doctors 1001 to 1006 and the revenue codes. Later functions update these rows or add to the same
// tables, so this must run before them; an UPDATE for a company or doctor that is not there would
// change nothing and give no error.
void seedBuildFile(Writer& w)
{
    // The Class letters are the codes that seedLookups describes in tbCoBusinessClass.
    // seedPatients gives stays to C0001 through C0005 and keeps its own copy of their names for
    // the guarantors, so a renamed company has to be changed in both places.
    w.Insert(
        QStringLiteral("Build_File"), QStringLiteral("tbCoCompany"),
        {QStringLiteral("AccountNum"), QStringLiteral("Company"), QStringLiteral("Class"), QStringLiteral("Status")},
        {{QStringLiteral("C0001"), QStringLiteral("MABUHAY HEALTH PLAN, INC."), QStringLiteral("H"),
          QStringLiteral("A")},
         {QStringLiteral("C0002"), QStringLiteral("KALINGA MEDICAL CARE (HMO)"), QStringLiteral("H"),
          QStringLiteral("A")},
         {QStringLiteral("C0003"), QStringLiteral("LUNTIAN SHIPPING LINES"), QStringLiteral("C"), QStringLiteral("A")},
         {QStringLiteral("C0004"), QStringLiteral("BAYANIHAN POWER COOPERATIVE"), QStringLiteral("C"),
          QStringLiteral("A")},
         {QStringLiteral("C0005"), QStringLiteral("DEMO GENERAL HOSPITAL EMPLOYEES"), QStringLiteral("E"),
          QStringLiteral("A")},
         {QStringLiteral("C0006"), QStringLiteral("NATIONAL HEALTH INSURANCE (DEMO)"), QStringLiteral("P"),
          QStringLiteral("A")},
         // A company whose accounts are closed: listed only among the inactive ones.
         {QStringLiteral("C0007"), QStringLiteral("SILANGAN TEXTILE MILLS"), QStringLiteral("C"),
          QStringLiteral("I")}});

    // These numbers are also the ItemID of the fee lines (code MD) in the bills, the key by which
    // seedDoctorFile and seedDoctorsFees update the doctors, and the occupants of the clinics in
    // seedRentals.
    w.Insert(
        QStringLiteral("Build_File"), QStringLiteral("tbCoDoctor"),
        {QStringLiteral("DoctorID"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
         QStringLiteral("MiddleName")},
        {{QStringLiteral("1001"), QStringLiteral("ALCANTARA"), QStringLiteral("RAMON"), QStringLiteral("SISON")},
         {QStringLiteral("1002"), QStringLiteral("BUENAVENTURA"), QStringLiteral("CARMELA"), QStringLiteral("YAP")},
         {QStringLiteral("1003"), QStringLiteral("DIMAGIBA"), QStringLiteral("ERNESTO"), QStringLiteral("LUNA")},
         {QStringLiteral("1004"), QStringLiteral("ESGUERRA"), QStringLiteral("TERESITA"), QStringLiteral("ONG")},
         {QStringLiteral("1005"), QStringLiteral("MAGBANUA"), QStringLiteral("FELIPE"), QStringLiteral("CRUZ")},
         {QStringLiteral("1006"), QStringLiteral("PANGILINAN"), QStringLiteral("ISABEL"), QStringLiteral("TAN")}});

    // How each code posts: by item or not, its line class (D charge, C credit, P doctor's fee line), the
    // line group of a doctor's line (F the fee, S a payment of it), its receivable codes and the statement
    // group of its charges.
    w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoRevenueCode"),
             names({"RevenueID", "ItemName", "RecordStatus", "WithItems", "DrCr", "LGRP", "ARCode", "ARAdjustCode",
                    "MedicareType"}),
             {texts({"RB", "ROOM AND BOARD", "A", "N", "D", "", "AR01", "AA01", "1"}),
              texts({"LB", "LABORATORY", "A", "N", "D", "", "AR02", "AA02", "3"}),
              texts({"XR", "RADIOLOGY", "A", "N", "D", "", "AR03", "AA03", "3"}),
              texts({"PH", "PHARMACY", "A", "Y", "D", "", "AR04", "AA04", "2"}),
              texts({"CS", "CENTRAL SUPPLY", "A", "Y", "D", "", "AR05", "AA05", "2"}),
              texts({"OR", "OPERATING ROOM", "A", "N", "D", "", "AR06", "AA06", "4"}),
              texts({"ER", "EMERGENCY ROOM", "A", "N", "D", "", "AR07", "AA07", ""}),
              texts({"MD", "PROFESSIONAL FEE", "A", "N", "P", "F", "AR08", "AA08", ""}),
              texts({"PY", "PAYMENT", "A", "N", "C", "", "AR09", "AA09", ""}),
              texts({"FP", "PROFESSIONAL FEE PAYMENT", "A", "N", "P", "S", "AR10", "AA10", ""}),
              texts({"CP", "COMPANY CHARGE", "A", "N", "D", "", "AR11", "AA11", ""}),
              texts({"VT", "DOCTOR'S VAT", "A", "N", "P", "F", "AR12", "AA12", ""}),
              texts({"WD", "WITHHOLDING TAX ON DOCTOR'S FEE", "A", "N", "P", "S", "AR13", "AA13", ""}),
              texts({"RD", "REFUND TO DOCTOR", "A", "N", "P", "S", "AR14", "AA14", ""}),
              texts({"RV", "REFUND VOUCHER", "A", "N", "D", "", "AR15", "AA15", ""}),
              texts({"DS", "DISCOUNT", "A", "N", "C", "", "AR16", "AA16", ""}),
              texts({"MC", "PHILHEALTH (MEDICARE)", "A", "N", "C", "", "AR17", "AA17", ""}),
              texts({"SD", "SALARY DEDUCTION", "A", "N", "C", "", "AR18", "AA18", ""}),
              texts({"SF", "SALARY DEDUCTION - PROFESSIONAL FEE", "A", "N", "P", "S", "AR19", "AA19", ""})});
    // The charging departments are the ones the financial report is asked for.
    if (w.Wants(QStringLiteral("Build_File")))
        w.Connection().RunNative(QStringLiteral("UPDATE \"Build_File\".\"tbCoRevenueCode\" SET isFinancialReport = 1 "
                                                "WHERE RevenueID IN ('RB', 'LB', 'XR', 'PH', 'CS', 'OR', 'ER')"));
}

// The look-up tables of the build file, the billing and the accounting databases: what the pick-lists,
// the code searches and the signatories of letters and reports read. Codes are chosen so that no code
// begins with another.
void seedLookups(Writer& w)
{
    const QString build = QStringLiteral("Build_File");
    // The first five ZIP codes belong to the towns that seedPatients uses as the patients' second
    // address line, so that a look-up by a patient's ZIP code gives the same place as the address
    // itself.
    w.Insert(build, QStringLiteral("tbcoAddress"), names({"ZipCode", "Town", "Province"}),
             {texts({"4100", "DEMO CITY", "DEMO PROVINCE"}), texts({"4101", "SAN ISIDRO", "DEMO PROVINCE"}),
              texts({"4102", "MALIGAYA", "DEMO PROVINCE"}), texts({"4110", "BAGUMBAYAN", "DEMO PROVINCE"}),
              texts({"4120", "LIWANAG", "NORTH DEMO PROVINCE"}), texts({"4130", "MAHARLIKA", "NORTH DEMO PROVINCE"})});

    w.Insert(build, QStringLiteral("tbCoNationality"), names({"NationalityID", "Nationality"}),
             {texts({"FIL", "FILIPINO"}), texts({"AME", "AMERICAN"}), texts({"CHI", "CHINESE"}),
              texts({"JAP", "JAPANESE"})});
    w.Insert(build, QStringLiteral("tbCoReligion"), names({"ReligionID", "Religion"}),
             {texts({"RC", "ROMAN CATHOLIC"}), texts({"IG", "IGLESIA NI CRISTO"}), texts({"IS", "ISLAM"}),
              texts({"BA", "BAPTIST"})});

    // Clinic tenants: the doctors' clinics and the shops that rent space in the hospital.
    w.Insert(build, QStringLiteral("tbCoTenant"), names({"TenantID", "Name"}),
             {texts({"T001", "ALCANTARA EYE CLINIC"}), texts({"T002", "BUENAVENTURA PEDIATRIC CLINIC"}),
              texts({"T003", "SAN ISIDRO DENTAL CENTER"}), texts({"T004", "MAGBANUA ORTHOPEDIC CLINIC"}),
              texts({"T005", "HOSPITAL PHARMACY ANNEX"})});

    w.Insert(build, QStringLiteral("tbCoDocCategory"), names({"CategoryID", "Category"}),
             {texts({"01", "CONSULTANT"}), texts({"02", "RESIDENT"}), texts({"03", "VISITING"}),
              texts({"04", "ANESTHESIOLOGIST"}), texts({"05", "SURGEON"})});

    // The business classes, by the codes the companies' Class holds (S, the staff, comes with the payroll's
    // employees).
    w.Insert(build, QStringLiteral("tbCoBusinessClass"), names({"Code", "Description"}),
             {texts({"C", "CORPORATE"}), texts({"E", "EMPLOYEES' GROUP ACCOUNTS"}),
              texts({"H", "HEALTH MAINTENANCE ORGANIZATION"}), texts({"P", "NATIONAL HEALTH INSURANCE"})});

    // The RevenueID of each department is one of the codes that seedBuildFile writes. The row
    // mixes text with a double, so it is spelt out instead of going through texts(), which makes
    // text of everything.
    w.Insert(build, QStringLiteral("tbCoDepartment"), names({"DepartmentID", "Department", "RevenueID", "Amount"}),
             {{QStringLiteral("LAB"), QStringLiteral("LABORATORY"), QStringLiteral("LB"), 0.0},
              {QStringLiteral("RAD"), QStringLiteral("RADIOLOGY"), QStringLiteral("XR"), 0.0},
              {QStringLiteral("PHA"), QStringLiteral("PHARMACY"), QStringLiteral("PH"), 0.0},
              {QStringLiteral("CSR"), QStringLiteral("CENTRAL SUPPLY ROOM"), QStringLiteral("CS"), 0.0},
              {QStringLiteral("ORS"), QStringLiteral("OPERATING ROOM SUITE"), QStringLiteral("OR"), 3500.0},
              {QStringLiteral("EMD"), QStringLiteral("EMERGENCY DEPARTMENT"), QStringLiteral("ER"), 500.0}});

    // The sections of the laboratory and of radiology.
    w.Insert(build, QStringLiteral("tbCoSection"), names({"SectionID", "RevenueID", "Section"}),
             {texts({"HEM", "LB", "HEMATOLOGY"}), texts({"CHE", "LB", "CLINICAL CHEMISTRY"}),
              texts({"MIC", "LB", "MICROBIOLOGY"}), texts({"GEN", "XR", "GENERAL RADIOGRAPHY"}),
              texts({"ULT", "XR", "ULTRASONOGRAPHY"}), texts({"CTS", "XR", "COMPUTED TOMOGRAPHY"})});

    // The items of the sections, under the codes the demo charges carry (LB100 ... XR105), with the
    // prices of the eight rate classes (A ward ... H suite) and, for readings, the reader's fee.
    struct Exam {
        // Holds a RevenueID, although a section's code is not what the member carries: the US, CT
        // and HS exams stand under codes of their own beside LB and XR.
        const char* section;
        const char* code;
        const char* description;
        double rate;
        double fee;
    };
    // The laboratory and radiology codes run from 100 to 105 because seedPatients forms an item as
    // the revenue code plus 100 plus the line's index, and a stay has at most six lines (indexes 0
    // to 5). Allowing more lines there calls for more exams here.
    static const Exam exams[] = {{"LB", "LB100", "URINALYSIS", 120, 0},
                                 {"LB", "LB101", "FECALYSIS", 100, 0},
                                 {"LB", "LB102", "FASTING BLOOD SUGAR", 180, 0},
                                 {"LB", "LB103", "LIPID PROFILE", 650, 0},
                                 {"LB", "LB104", "HEMOGLOBIN AND HEMATOCRIT", 150, 0},
                                 {"LB", "LB105", "SERUM CREATININE", 200, 0},
                                 {"XR", "XR100", "CHEST PA", 350, 100},
                                 {"XR", "XR101", "CHEST PA AND LATERAL", 550, 150},
                                 {"XR", "XR102", "SKULL APL", 700, 150},
                                 {"XR", "XR103", "LUMBOSACRAL SPINE APL", 900, 200},
                                 {"XR", "XR104", "THORACOLUMBAR SPINE APL", 950, 200},
                                 {"XR", "XR105", "PELVIS AP", 500, 150},
                                 {"US", "US100", "WHOLE ABDOMEN ULTRASOUND", 1800, 500},
                                 {"US", "US101", "PELVIC ULTRASOUND", 1200, 400},
                                 {"CT", "CT100", "HEAD PLAIN CT SCAN", 4500, 1000},
                                 {"HS", "HS100", "ELECTROCARDIOGRAM (ECG)", 300, 150},
                                 {"HS", "HS101", "2D ECHOCARDIOGRAPHY", 2800, 800}};
    QList<Row> examRows;
    for (const Exam& e : exams) {
        Row row{QString::fromLatin1(e.section), QString::fromLatin1(e.code), QString::fromLatin1(e.description)};
        // One factor for each of the columns RateA to RateH, in that order. The lipid profile at
        // 650 thus costs 650 in class A, 1,137.50 in class G (650 x 1.75) and 1,300 in class H.
        static const double classes[] = {1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.75, 2.0};
        for (double factor : classes)
            row.append(e.rate * factor);
        // The same fee goes into ProfFeeA to ProfFeeE. With three leading texts and eight rates
        // this makes the sixteen values that the column list below expects, so a change in the
        // number of factors or repeats must be matched there.
        for (int i = 0; i < 5; ++i)
            row.append(e.fee);
        examRows.append(row);
    }
    w.Insert(build, QStringLiteral("tbCoExam"),
             names({"RevenueID", "ExamID", "Description", "RateA", "RateB", "RateC", "RateD", "RateE", "RateF", "RateG",
                    "RateH", "ProfFeeA", "ProfFeeB", "ProfFeeC", "ProfFeeD", "ProfFeeE"}),
             examRows);

    // The rooms the demo stays are in (W100 ... W111): wards, semi-private and private rooms.
    QList<Row> rooms;
    // Class and rate follow the same remainder of i by three: W100 is class A at 800, W101 class B
    // at 1,500, W102 class C at 2,500, W103 class A again. seedPatients spreads its stays over the
    // same twelve numbers with p % 12; seedDiscounts later adds room W150.
    for (int i = 0; i < 12; ++i) {
        static const char* const classes[] = {"A", "B", "C"}; // ward, semi-private, private
        static const double rates[] = {800, 1500, 2500};
        rooms.append({QStringLiteral("W%1").arg(100 + i), QString::fromLatin1(classes[i % 3]), rates[i % 3]});
    }
    w.Insert(build, QStringLiteral("tbcoRoom"), names({"RoomID", "RoomClassID", "RoomRate"}), rooms);

    w.Insert(build, QStringLiteral("tbCoSectionHead"), names({"Code", "Name", "Title", "Status"}),
             {texts({"HD01", "ROSARIO B. DEMETRIO", "FINANCE OFFICER", "Y"}),
              texts({"HD02", "MA. TERESA G. SALAZAR", "HEAD, CREDIT AND COLLECTION", "Y"}),
              texts({"HD03", "ARNEL P. QUIMBO", "BILLING SUPERVISOR", "Y"}),
              texts({"HD04", "GLORIA T. MACASAET", "CASHIER SUPERVISOR (RETIRED)", "N"})});

    // Barangays by collection zone, each with its zone's collector.
    w.Insert(build, QStringLiteral("tbCoBarangay"), names({"Barangay", "Zone", "CollectorID"}),
             {texts({"POBLACION", "Z1", "CL01"}), texts({"SAN ISIDRO", "Z1", "CL01"}),
              texts({"MALIGAYA", "Z2", "CL02"}), texts({"BAGUMBAYAN", "Z2", "CL02"}), texts({"LIWANAG", "Z3", "CL03"}),
              texts({"MAHARLIKA", "Z3", "CL03"})});

    const QString billing = QStringLiteral("Billing");
    // The zones above name CL01 to CL03 as collectors, and the receipts of seedPatients name CL01
    // to CL05, so these must stay. The last one has status N and is named by neither.
    w.Insert(billing, QStringLiteral("tbCashCollector"), names({"CollectorID", "Name", "ShortName", "Status"}),
             {texts({"CL01", "EDUARDO M. PINEDA", "EDDIE", "Y"}), texts({"CL02", "MARILOU S. DAVID", "MALOU", "Y"}),
              texts({"CL03", "RONALDO T. AGBAYANI", "RONNIE", "Y"}), texts({"CL04", "JOCELYN R. BAUTISTA", "JOY", "Y"}),
              texts({"CL05", "FERDINAND L. OCAMPO", "FERDIE", "Y"}),
              texts({"CL06", "NORBERTO C. VILLAR", "BERTO", "N"})});

    w.Insert(billing, QStringLiteral("tbTolvHeadInfo"), names({"CollectionHead", "Title", "HeadName"}),
             {texts({"MA. TERESA G. SALAZAR", "Head, Credit and Collection", "MA. TERESA G. SALAZAR"})});

    w.Insert(billing, QStringLiteral("tbTolvApprover"), names({"ApprovedBy", "ApproveByName"}),
             {texts({"APR01", "ROSARIO B. DEMETRIO"}), texts({"APR02", "MA. TERESA G. SALAZAR"}),
              texts({"APR03", "ARNEL P. QUIMBO"})});

    w.Insert(billing, QStringLiteral("tbTolvRemarks"), names({"RemarkCode", "Remark"}),
             {texts({"RM01", "FOR FOLLOW-UP BY THE COLLECTOR"}), texts({"RM02", "PROMISED TO PAY ON THE NEXT PAYDAY"}),
              texts({"RM03", "FOR SALARY DEDUCTION"}), texts({"RM04", "UNDER PROMISSORY NOTE"}),
              texts({"RM05", "FOR ENDORSEMENT TO THE LEGAL OFFICE"})});

    // CM001 and CM002 return in the promissory notes of seedProfiles, both by code and with their
    // full names written out, so a changed name here has to be changed there too. The nullptr in
    // two of the rows stores NULL for the missing remark.
    w.Insert(billing, QStringLiteral("tbTolvCoMaker"),
             names({"Code", "LastName", "FirstName", "MiddleName", "Barangay", "ZipCode", "TelNo", "Relationship",
                    "EmployerName", "EmployerAddress", "EmployerTelNo", "Remarks", "UserID"}),
             {texts({"CM001", "LAGMAN", "ROBERTO", "SALCEDO", "POBLACION", "4100", "(049) 555-0142", "BROTHER",
                     "LUNTIAN SHIPPING LINES", "PIER 4, DEMO CITY", "(049) 555-0300",
                     "Co-maker of the promissory note of his sister.", "00101"}),
              texts({"CM002", "QUINTO", "MARILYN", "ABAD", "MALIGAYA", "4102", "0917-555-0188", "DAUGHTER",
                     "BAYANIHAN POWER COOPERATIVE", "NATIONAL ROAD, MALIGAYA", "(049) 555-0410", nullptr, "00101"}),
              texts({"CM003", "VELASCO", "ARTURO", "DIAZ", "LIWANAG", "4120", "0918-555-0107", "EMPLOYER",
                     "VELASCO HARDWARE", "RIZAL STREET, LIWANAG", "(049) 555-0777", nullptr, "00102"})});

    // Suppliers ("S") and the disbursing officers ("C") of accounting.
    w.Insert(QStringLiteral("ACCOUNTING"), QStringLiteral("VEND"), names({"VENDORID", "VendorName", "VendorClass"}),
             {texts({"V0001", "MEDISURE PHARMA DISTRIBUTORS", "S"}), texts({"V0002", "DEMO CITY OFFICE SUPPLY", "S"}),
              texts({"V0003", "LIWANAG MEDICAL GASES", "S"}), texts({"V0004", "TERESITA A. MALLARI", "C"}),
              texts({"V0005", "GILBERT F. ROQUE", "C"})});
}

// Closed log-in rows of the demo users over the week before the demo's business day.
void seedUserLogs(Writer& w)
{
    // outHour is an hour only: the log-out is written at half past it on the day of the log-in, so
    // it must lie after the log-in's own hour and minute.
    struct Log {
        const char* user;
        int day, hour, minute, outHour;
        const char* remarks;
    };
    static const Log logs[] = {
        {"00101", 7, 8, 2, 17, "LogIn (TOLV):Open User Settings;Exit program;"},
        {"00102", 7, 8, 15, 17, "LogIn (TOLV):Open Patient Ledger. # 0000501;Exit program;"},
        {"00102", 8, 7, 58, 16, "LogIn (TOLV):Print List of AR Entries. # 0000502;Exit program;"},
        {"00101", 9, 9, 30, 12, "LogIn (TOLV):Open User Logs;Print User Logs;Exit program;"},
        {"00102", 10, 8, 5, 17, "LogIn (TOLV):Open Patient Ledger. # P0000701;Exit program;"},
        {"00101", 11, 13, 10, 15, "LogIn (TOLV):Print List of Company;Exit program;"},
    };
    QList<Row> rows;
    // Incremented before use, so the log numbers begin at 1 and follow the order of the table
    // above.
    int sequence = 0;
    // The first entry becomes a log-in on 7 December at 08:02 and a log-out at 17:30 the same day.
    // The stays that the remarks mention (0000501, 0000502, P0000701) are numbers that
    // seedPatients gives out.
    for (const Log& log : logs)
        rows.append({++sequence, QString::fromLatin1(log.user), date(2026, 12, log.day, log.hour, log.minute),
                     date(2026, 12, log.day, log.outHour, 30), QString::fromLatin1(log.remarks)});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBilling_UserLogin"),
             names({"LogSequence", "EmployeeID", "LoginDate", "LogOutDate", "Remarks"}), rows);
}

// Patients, their stays and visits, and what was charged and paid on them.
void seedPatients(Writer& w)
{
    static const char* const lastNames[] = {
        "DELA CRUZ",   "SANTOS",    "REYES",   "DEL ROSARIO", "GARCIA",    "MENDOZA",   "BAUTISTA", "VILLANUEVA",
        "DELOS REYES", "RAMOS",     "AQUINO",  "CASTILLO",    "DEL MUNDO", "FERNANDEZ", "NAVARRO",  "PASCUAL",
        "SORIANO",     "TOLENTINO", "VALDEZ",  "MANALO",      "SALVADOR",  "DELEON",    "CRUZ",     "LACSON",
        "MAGSAYSAY",   "OCAMPO",    "PADILLA", "QUIAMBAO",    "RIVERA",    "SAMONTE",   "TAMAYO",   "UMALI",
        "VERGARA",     "YBANEZ",    "ZAMORA",  "DE GUZMAN"};
    // Names for men and women alternate and the list has an even length, so the parity of p % 12
    // is that of p, and an even p, marked M below, gets a man's name. Adding a single name would
    // break this from the second round on.
    static const char* const firstNames[] = {"JUAN",   "MARIA",   "JOSE",    "ANA",   "PEDRO", "LUZVIMINDA",
                                             "ANDRES", "CORAZON", "RICARDO", "ELENA", "ROMEO", "TERESA"};
    static const char* const middleNames[] = {"LOPEZ", "GONZALES", "AGUILAR", "MERCADO", "SERRANO", "FLORES"};
    // An empty entry stands for a patient who pays for himself. The list has eight entries, so p =
    // 1, 9, 17, 25 and 33 belong to C0001, p = 3, 11 and so on to C0003; which stays are split,
    // invoiced or still open all follow from this pattern together with p.
    static const char* const accounts[] = {"", "C0001", "", "C0003", "C0002", "", "C0004", "C0005"};
    static const char* const revenues[] = {"RB", "LB", "XR", "PH", "CS", "OR", "ER", "MD"};
    static const char* const doctors[] = {"1001", "1002", "1003", "1004", "1005", "1006"};
    static const char* const towns[] = {"Quezon City", "Makati", "Pasig", "Manila", "Taguig"};
    // The names of the companies the stays are charged to, as the build file keeps them.
    static const QHash<QString, QString> companies{
        {QStringLiteral("C0001"), QStringLiteral("MABUHAY HEALTH PLAN, INC.")},
        {QStringLiteral("C0002"), QStringLiteral("KALINGA MEDICAL CARE (HMO)")},
        {QStringLiteral("C0003"), QStringLiteral("LUNTIAN SHIPPING LINES")},
        {QStringLiteral("C0004"), QStringLiteral("BAYANIHAN POWER COOPERATIVE")},
        {QStringLiteral("C0005"), QStringLiteral("DEMO GENERAL HOSPITAL EMPLOYEES")}};

    // The number of last names sets the number of patients, here 36, with hospital numbers
    // 00001001 to 00001036. seedOpenReceivables names patients 00001031 to 00001036 literally, so
    // shortening the list would leave its stays without a patient.
    const int patientCount = int(std::size(lastNames));
    // No charge is dated after the day before the demo's business day.
    const QDate lastChargeDay(2026, 12, 12);
    // Rows are gathered in memory and inserted after the loops, table by table. ledger is not
    // inserted anywhere: its rows (stay, account, reference, code, amount, date, invoice) tell
    // stampInvoices which lines of the real ledger to stamp, and also yield the invoices.
    QList<Row> masters, masters2, inPatients, outPatients, headers, bills, opBills, receipts, guarantors, ledger,
        partitions, lumpSums, lumpReceipts, vouchers;
    // The lump sums that each company remitted for its split stays, in the order first met.
    QList<QString> lumpAccounts;
    static const char* const streets[] = {"12 RIZAL ST.", "45 MABINI AVE.", "7 BONIFACIO ST.", "88 LUNA ST."};
    static const char* const barangays[] = {"POBLACION", "SAN ISIDRO", "MALIGAYA", "BAGUMBAYAN", "LIWANAG"};
    static const char* const zips[] = {"4100", "4101", "4102", "4110", "4120"};
    // These counters run across all the patients, so the numbers do not repeat. refNum goes on
    // after the loops for the three-way stay and the added doctors' fees, and the final counts of
    // stays and visits are written to tbNumberCounter at the end.
    int inStays = 0, outVisits = 0, refNum = 0, orNum = 0, invoices = 0;
    for (int p = 0; p < patientCount; ++p) {
        // Padded to eight digits: the first patient, p = 0, is 00001001.
        const QString hospNum = QStringLiteral("%1").arg(1001 + p, 8, 10, QLatin1Char('0'));
        const bool male = p % 2 == 0;
        // Everything derives from p, so each run gives the same data. The years run from 1940 to
        // 2009 and the day stays at 28 or below, which makes every date valid in February too: p =
        // 1 is born on 6 February 1947.
        const QDate birth(1940 + (p * 7) % 70, 1 + p % 12, 1 + (p * 5) % 28);
        const QString account = QString::fromLatin1(accounts[p % std::size(accounts)]);
        masters.append({hospNum, QString::fromLatin1(lastNames[p]),
                        QString::fromLatin1(firstNames[p % std::size(firstNames)]),
                        QString::fromLatin1(middleNames[p % std::size(middleNames)]),
                        male ? QStringLiteral("M") : QStringLiteral("F"), dateOf(birth),
                        p == 9 ? QStringLiteral("B") : QString(), QStringLiteral("%1 Rizal St.").arg(10 + p),
                        QStringLiteral("Brgy. %1").arg(1 + p % 9), QString::fromLatin1(towns[p % std::size(towns)]),
                        QStringLiteral("Metro Manila"), QStringLiteral("0917%1").arg(1000000 + p * 7919)});

        // Street lines, barangays and ZIP codes are picked by p; the last two lists have the same
        // length and order, so the patient's barangay and ZIP code name the same place. The age is
        // the difference of the years alone, kept as text.
        masters2.append({hospNum, QString::fromLatin1(streets[p % std::size(streets)]),
                         QString::fromLatin1(barangays[p % std::size(barangays)]),
                         QString::fromLatin1(zips[p % std::size(zips)]), QString::number(2026 - birth.year()),
                         QString::number(1 + p % 3), p % 5 == 0 ? QStringLiteral("CHI") : QStringLiteral("FIL"),
                         p % 4 == 0 ? QStringLiteral("IG") : QStringLiteral("RC"), QStringLiteral("DEMO CITY")});

        // Most patients have one stay; every third one also an earlier one, so a patient can have several.
        const int stays = p % 3 == 0 ? 2 : 1;
        // The second round (s = 1) switches in-patient and out-patient, because the kind depends
        // on p + s. A patient with two records therefore has one admission and one visit, which is
        // what seedStatements needs to consolidate a visit with a stay of the same patient.
        for (int s = 0; s < stays; ++s) {
            // Patient 0 is admitted first and then has a visit; patient 3 has the visit first and
            // the admission second. In all, the loops make 24 stays and 24 visits.
            const bool inPatient = (p + s) % 2 == 0;
            // A few patients are still in the hospital, admitted or seen in the days before the demo's
            // business day; the others' stays were discharged from September on.
            const bool discharged = s > 0 || (p % 4 != 1 && p % 7 != 2);
            // Discharged records are admitted between 1 September and 4 December (offset 0 to 94),
            // and with a stay of at most seven days they end by 11 December. Open ones are
            // admitted from 8 to 12 December. Both therefore remain on or before lastChargeDay.
            const QDate admitted =
                discharged ? QDate(2026, 9, 1).addDays((p * 11 + s * 37) % 95) : QDate(2026, 12, 8).addDays(p % 5);
            // Two to seven days for an admission and the same day for a visit. For an open stay
            // the value is computed as well but not written, as the uses below ask discharged
            // first.
            const QDate dischargedOn = admitted.addDays(inPatient ? 2 + p % 6 : 0);
            QString idNum;
            if (inPatient) {
                // Seven digits with zeros: the first admission is 0000501. Other functions use
                // fixed numbers from this series (0000501, 0000503, 0000504, 0000506, 0000510), so
                // a change in the order or number of stays moves their data to other patients.
                idNum = QStringLiteral("%1").arg(501 + inStays++, 7, 10, QLatin1Char('0'));
                // Index 2 of this row is the admission and index 3 the discharge, which the
                // deposits further down read by position. An open stay keeps an empty QVariant for
                // both its discharge and its billing date, so that they are stored as NULL and can
                // be told by isNull().
                inPatients.append({idNum, hospNum, dateOf(admitted, 8 + p % 10, (p * 13) % 60),
                                   discharged ? QVariant(dateOf(dischargedOn, 10, 30)) : QVariant(),
                                   discharged ? QVariant(dateOf(dischargedOn, 9)) : QVariant(), account,
                                   QStringLiteral("W%1").arg(100 + p % 12), 0});
            } else {
                // The leading P is what later tells a visit from an admission when just the number
                // is at hand, as in the loop that adds fees to the batch transmittal. The first
                // visit is P0000701.
                idNum = QStringLiteral("P%1").arg(701 + outVisits++, 7, 10, QLatin1Char('0'));
                outPatients.append({idNum, hospNum, dateOf(admitted, 9 + p % 8),
                                    discharged ? QVariant(dateOf(admitted, 16)) : QVariant(),
                                    discharged ? QVariant(dateOf(admitted, 15)) : QVariant(), account, 0});
            }
            // The receivable header of the stay: a company's account, or the patient's own (the hospital
            // number), which a stay still in the hospital is only given at discharge.
            const QString arAccount = !account.isEmpty() ? account : discharged ? hospNum : QString();
            headers.append({idNum, hospNum, arAccount, inPatient ? QStringLiteral("I") : QStringLiteral("O"),
                            discharged ? QVariant(dateOf(dischargedOn)) : QVariant(), QStringLiteral("A"), 0});

            if (!account.isEmpty())
                guarantors.append({idNum, companies.value(account), QStringLiteral("DEMO CITY"),
                                   QStringLiteral("(044) 555-%1").arg(1000 + p)});
            // A discharged stay's lines are in the receivable ledger of its account; a company's stays
            // discharged before November were billed on a transmittal invoice.
            QVariant invoice;
            // The number is taken only when the stay qualifies, so the sequence has no gaps at
            // this point. The first to qualify is patient 3's visit of 4 October, charged to
            // C0003: it becomes TI-000001. Otherwise the QVariant stays empty and the stay's lines
            // are not stamped.
            if (!account.isEmpty() && discharged && dischargedOn < QDate(2026, 11, 1))
                invoice = QStringLiteral("TI-%1").arg(++invoices, 6, 10, QLatin1Char('0'));
            // Turns a bill line into a row for stampInvoices, taking the reference, code and date
            // from positions 1, 2 and 6 of the line. It captures by reference and is used within
            // the same round, so it sees this stay's number, account and invoice. An open stay
            // adds nothing. Charges are passed as positive amounts and credits as negative ones.
            auto post = [&](const Row& line, double signedAmount) {
                if (discharged)
                    ledger.append({idNum, arAccount, line[1], line[2], signedAmount, line[6], invoice});
            };

            // Charges: three to six lines; the professional fee names a doctor.
            const int lines = 3 + (p + s) % 4;
            // total is the base for the payment and for the split below; fees is the part of it
            // made by the lines with code MD, which the split divides separately.
            double total = 0, fees = 0;
            for (int l = 0; l < lines; ++l) {
                // Steps through the eight codes by three. Since 3 and 8 have no common factor, the
                // at most six lines of a stay get different codes. Patient 0's first stay has RB,
                // PH and ER (indexes 0, 3 and 6).
                const char* revenue = revenues[(p + l * 3 + s) % std::size(revenues)];
                // Amounts lie between 250 and 4,250, with 50 centavos added on every second line
                // so that totals are not all round. For patient 0's first stay they are 250.00,
                // 1,500.50 and 2,750.00, together 4,500.50.
                const double amount = 250.0 * (1 + (p * 7 + l * 5) % 17) + (l % 2 ? 0.5 : 0.0);
                total += amount;
                if (QString::fromLatin1(revenue) == QLatin1String("MD"))
                    fees += amount;
                const QString ref = QStringLiteral("C%1AR").arg(++refNum, 6, 10, QLatin1Char('0'));
                // A professional fee carries the doctor's number as its item, which is how fees
                // are traced to doctors. Other lines carry code plus 100 plus index, such as
                // LB101, which for laboratory and radiology is an exam of seedLookups.
                const QString itemId = QString::fromLatin1(revenue) == QLatin1String("MD")
                                           ? QString::fromLatin1(doctors[(p + l) % std::size(doctors)])
                                           : QStringLiteral("%1%2").arg(QString::fromLatin1(revenue)).arg(100 + l);
                // The order is that of lineColumns below, and post reads it by position. Charges
                // fall on the day of admission and the two days after, one hour later for each
                // line, but not past lastChargeDay: a stay admitted on 12 December has all its
                // lines on that day.
                Row line{idNum,
                         ref,
                         QString::fromLatin1(revenue),
                         itemId,
                         1,
                         amount,
                         dateOf(std::min(admitted.addDays(l % 3), lastChargeDay), 11 + l),
                         QStringLiteral("D")};
                (inPatient ? bills : opBills).append(line);
                post(line, amount);
            }
            // A payment on every other stay: part of the bill, by official receipt (a deposit on the
            // day of admission for a stay still open).
            // The first patient's first stay was overpaid by 2,000.00, of which a refund voucher paid back 500.00:
            // a credit balance of 1,500.00 still to refund.
            const bool overpaid = p == 0 && s == 0;
            // The refund is a debit of 500.00 at 16:00 on the day of discharge, two hours after
            // the payment. With charges of 4,500.50 and a payment of 6,500.50 the balance is
            // 4,500.50 + 500.00 - 6,500.50 = -1,500.00.
            if (overpaid) {
                const QString refundedOn = dateOf(dischargedOn, 16);
                Row refund{idNum,      QStringLiteral("00000123R"), QStringLiteral("RV"), QString(), 1, 500.0,
                           refundedOn, QStringLiteral("D")};
                (inPatient ? bills : opBills).append(refund);
                post(refund, 500.0);
                // The voucher repeats the number, amount and date of the bill line just added, so
                // the two must be changed together. Its number, 123, is also the last number
                // written to tbBillRefundVoucherNumber at the end of this function.
                vouchers.append({QStringLiteral("00000123R"), idNum, hospNum, 500.0, QStringLiteral("A"), QString(),
                                 arAccount, 0.0, QStringLiteral("JUAN DELA CRUZ"), QStringLiteral("SELF"),
                                 QStringLiteral("00101"), refundedOn});
            }
            if ((p + s) % 2 == 1 || !discharged || overpaid) {
                // Half of the charges, rounded down to whole pesos, except for the overpaid stay:
                // charges of 13,501.50 give a payment of 6,750.00.
                const double paid = overpaid ? total + 2000 : std::floor(total / 2);
                const QString orNumber = QStringLiteral("OR%1").arg(++orNum, 6, 10, QLatin1Char('0'));
                const QString paidOn = dateOf(discharged ? dischargedOn : admitted, 14);
                receipts.append({orNumber, paidOn, paid});
                // The receipt's number is the reference of the credit line, and the same number,
                // date and amount go to tbCashORMaster. The bill line holds a positive amount with
                // C for credit, while post is given the negative one.
                Row credit{idNum, orNumber, QStringLiteral("PY"), QStringLiteral("CASH"), 1,
                           paid,  paidOn,   QStringLiteral("C")};
                (inPatient ? bills : opBills).append(credit);
                post(credit, -paid);
            }
            // Every third company stay is split: the company pays sixty per cent, the patient the rest.
            if (!account.isEmpty() && discharged && (p + s) % 3 == 0) {
                // Only the company's part is rounded to centavos; the patient's part is what
                // remains. Patient 3's visit has charges of 13,501.50: the company owes 8,100.90
                // and the patient 5,400.60, which add up again without a rounding difference.
                const double companyShare = std::round(total * 0.6 * 100) / 100;
                // Each share carries its part of the hospital bill and of the doctors' fees.
                const double companyFees = std::round(fees * 0.6 * 100) / 100;
                partitions.append(
                    {idNum, account, 1, QVariant(), companyShare, invoice, companyShare - companyFees, companyFees});
                // Fees are divided by the same rule, and the hospital part of each share is the
                // share less its fees. For patient 3, with fees of 2,000.00, the company has
                // 6,900.90 and 1,200.00, the patient 4,600.60 and 800.00. This row carries no
                // invoice, as only the company was billed.
                partitions.append({idNum, hospNum, 0, QVariant(), total - companyShare, QVariant(),
                                   total - companyShare - (fees - companyFees), fees - companyFees});
                // Kept as a list with a look-up instead of a set, because the order decides each
                // company's receipt number, date and amount below; with a QSet these could change
                // from run to run.
                if (!lumpAccounts.contains(account))
                    lumpAccounts.append(account);
            }
        }
    }

    // A stay of several doctors split three ways: the company keeps the rest, the employees' account
    // takes part of the hospital bill and one doctor's fee, the patient pays a share himself.
    {
        // The patient is the fifth of the loop above (p = 4), whose usual company is C0002. The
        // stay takes the next number of the same series, 0000525, and is marked as having several
        // accounts from the start.
        const QString hospNum = QStringLiteral("00001005");
        const QString idNum = QStringLiteral("%1").arg(501 + inStays++, 7, 10, QLatin1Char('0'));
        const QDate admitted(2026, 11, 14), discharged(2026, 11, 20);
        inPatients.append({idNum, hospNum, dateOf(admitted, 8), dateOf(discharged, 10, 30), dateOf(discharged, 9),
                           QStringLiteral("C0002"), QStringLiteral("W105"), 1});
        headers.append(
            {idNum, hospNum, QStringLiteral("C0002"), QStringLiteral("I"), dateOf(discharged), QStringLiteral("A"), 1});
        // The lines come to 25,000: 15,000 for the hospital and 10,000 in fees of three doctors.
        // The partition rows below divide just these sums, so an amount changed here must be
        // carried over to them.
        const struct {
            const char* revenue;
            const char* item;
            double amount;
        } lines[] = {{"RB", "RB100", 12000},
                     {"LB", "LB101", 3000},
                     {"MD", "1001", 5000},
                     {"MD", "1003", 3000},
                     {"MD", "1005", 2000}};
        // All the lines are first charged to C0002, the primary account; shareSplitStays later
        // moves the other shares away from it. The invoice stays empty, as the stay is not billed
        // yet.
        for (const auto& line : lines) {
            const QString ref = QStringLiteral("C%1AR").arg(++refNum, 6, 10, QLatin1Char('0'));
            bills.append({idNum, ref, QString::fromLatin1(line.revenue), QString::fromLatin1(line.item), 1, line.amount,
                          dateOf(admitted.addDays(1), 11), QStringLiteral("D")});
            ledger.append({idNum, QStringLiteral("C0002"), ref, QString::fromLatin1(line.revenue), line.amount,
                           dateOf(admitted.addDays(1), 11), QVariant()});
        }
        // The last two values of each row are its hospital bill and its fees, and each column adds
        // up to the charges: 8,000 + 5,000 + 2,000 = 15,000 and 7,000 + 3,000 + 0 = 10,000. The
        // accounts beside the primary one also get an index, 0 and 1, which the stays split in the
        // loop leave NULL.
        partitions.append({idNum, QStringLiteral("C0002"), 1, QVariant(), 15000, QVariant(), 8000, 7000});
        partitions.append({idNum, QStringLiteral("C0005"), 0, 0, 8000, QVariant(), 5000, 3000});
        partitions.append({idNum, hospNum, 0, 1, 2000, QVariant(), 2000, 0});
        // Names the fee that the employees' account takes over: doctor 1003's 3,000, the same sum
        // as the ProfFee of C0005's partition row. The literal is repeated in both places and in
        // the bill line.
        w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvPartitionPF"),
                 names({"IDNum", "ItemID", "AccountNum", "Amount", "RevenueID"}),
                 {{idNum, QStringLiteral("1003"), QStringLiteral("C0005"), 3000, QStringLiteral("MD")}});
    }

    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbMaster"),
             {QStringLiteral("HospNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
              QStringLiteral("MiddleName"), QStringLiteral("Sex"), QStringLiteral("BirthDate"),
              QStringLiteral("PatientStatus"), QStringLiteral("Housestreet"), QStringLiteral("Barangay"),
              QStringLiteral("Town"), QStringLiteral("Province"), QStringLiteral("TelNum")},
             masters);
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbMaster2"),
             names({"HospNum", "Address1", "Address2", "ZipCode", "Age", "CivilStatus", "NationalityID", "ReligionID",
                    "BirthPlace"}),
             masters2);
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient"),
             {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate"), QStringLiteral("DcrDate"),
              QStringLiteral("BillingDate"), QStringLiteral("AccountNum"), QStringLiteral("RoomID"),
              QStringLiteral("isMultiple")},
             inPatients);
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbOutPatient"),
             {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate"), QStringLiteral("DcrDate"),
              QStringLiteral("BillingDate"), QStringLiteral("AccountNum"), QStringLiteral("isMultiple")},
             outPatients);
    // Written ahead of the bill lines, so that each line's stay already has its header and account
    // when the line goes in and is carried over to the receivable ledger.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvMaster"),
             {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AccountNum"),
              QStringLiteral("PatientType"), QStringLiteral("ARDate"), QStringLiteral("AccountStatus"),
              QStringLiteral("isMultiple")},
             headers);
    // Gives the positions that the code reads by index in the bill rows: 0 the stay, 1 the
    // reference, 2 the code, 6 the date. A column inserted in the middle would shift them in this
    // function's loops as well.
    const QStringList lineColumns{QStringLiteral("IDNum"),     QStringLiteral("RefNum"),   QStringLiteral("RevenueID"),
                                  QStringLiteral("ItemID"),    QStringLiteral("Quantity"), QStringLiteral("Amount"),
                                  QStringLiteral("TransDate"), QStringLiteral("DrCr")};
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"), lineColumns, bills);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillOPDailyOut"), lineColumns, opBills);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbCashORMaster"),
             {QStringLiteral("RefNum"), QStringLiteral("TransDate"), QStringLiteral("Amount")}, receipts);

    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvPartition"),
             names({"IDNum", "AccountNum", "IsPrimary", "AccountIndex", "Amount", "InvoiceNum", "HospBill", "ProfFee"}),
             partitions);

    // A lump-sum receipt from each company with split stays, not yet allocated to its stays.
    for (int i = 0; i < lumpAccounts.size(); ++i) {
        // The receipts are LS000001 on 1 December for 50,000, LS000002 on 2 December for 100,000
        // and so on. The day of the month grows with the index, so it stays a real date for up to
        // 31 companies; with the present data there are four.
        const QString orNumber = QStringLiteral("LS%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        const QString paidOn = date(2026, 12, 1 + i, 10);
        const double amount = 50000.0 * (i + 1);
        lumpReceipts.append({orNumber, paidOn, amount});
        lumpSums.append({orNumber, lumpAccounts[i], lumpAccounts[i], QStringLiteral("CL0%1").arg(1 + i % 5),
                         QStringLiteral("CHK-%1").arg(880101 + i), paidOn, amount});
    }
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbCashORMaster"),
             {QStringLiteral("RefNum"), QStringLiteral("TransDate"), QStringLiteral("Amount")}, lumpReceipts);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbCashLumpSum"),
             names({"RefNum", "AccountNum", "CompanyID", "CollectorID", "CheckNum", "TransDate", "Amount"}), lumpSums);
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatientGuarantor"),
             names({"IDNum", "GuarantorName", "GuarantorAddress", "GuarantorTelNum"}), guarantors);
    // Transmittal invoices: each billed stay's own, except the first company's stays, all billed on one
    // December transmittal (several stays with doctors, for a batch allocation), and a cancelled one.
    QList<Row> invoiceRows;
    QSet<QString> invoiced;
    const QString batchAccount = QStringLiteral("C0001");
    // Changes the gathered rows in place: each line of C0001 takes TI-900001, whether it had an
    // invoice number before or none, so the number first given to such a stay ends up unused. This
    // must come before stampInvoices, which writes the numbers to the database.
    for (Row& line : ledger) {
        if (line[1].toString() == batchAccount)
            line[6] = QStringLiteral("TI-900001");
        const QString number = line[6].toString();
        // An invoice covers many lines but gets one row, made from the first line that carries its
        // number; lines without an invoice are passed over.
        if (!number.isEmpty() && !invoiced.contains(number)) {
            invoiced.insert(number);
            invoiceRows.append({number, line[1], QStringLiteral("CID-") + line[1].toString(), QStringLiteral("A")});
        }
    }
    // Each stay of that transmittal also carries two doctors' fees.
    QList<Row> feeLines, opFeeLines;
    QSet<QString> feeStays;
    // Runs over a copy, because the body appends to ledger and a growing list would invalidate the
    // iteration. The first line met of each C0001 stay triggers the fees and lends them its date;
    // feeStays turns away the stay's other lines.
    for (const Row& line : QList<Row>(ledger)) {
        const QString stay = line[0].toString();
        if (line[1].toString() != batchAccount || feeStays.contains(stay))
            continue;
        feeStays.insert(stay);
        const bool inPatient = !stay.startsWith(QLatin1Char('P'));
        for (int d = 0; d < 2; ++d) {
            // feeStays already counts the present stay, so the first one gets 1,750 and 2,250 and
            // the second 2,000 and 2,500. The doctors move along with the same count: 1002 and
            // 1003 for the first stay, 1003 and 1004 for the second. The 6 is the length of
            // doctors.
            const double fee = 1500.0 + 500.0 * d + 250.0 * (feeStays.size() % 3);
            const QString ref = QStringLiteral("C%1AR").arg(++refNum, 6, 10, QLatin1Char('0'));
            const Row fees{
                stay, ref,     QStringLiteral("MD"), QString::fromLatin1(doctors[(feeStays.size() + d) % 6]), 1,
                fee,  line[5], QStringLiteral("D")};
            (inPatient ? feeLines : opFeeLines).append(fees);
            // Adds the new fee to the rows that stampInvoices reads, with the transmittal already
            // set; without this the fees would stand in the ledger without an invoice, beside the
            // stamped lines of the same stay.
            ledger.append({stay, batchAccount, ref, QStringLiteral("MD"), fee, line[5], QStringLiteral("TI-900001")});
        }
    }
    // These go in before stampInvoices is called, since their ledger lines must exist by then.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"), lineColumns, feeLines);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillOPDailyOut"), lineColumns, opFeeLines);
    // The transmittal's receipts: one to allocate, one cancelled, one fully allocated, and one that already
    // carries withholding-tax and discount lines for the account.
    QList<Row> batchReceipts, batchLumps;
    // Read together with left by index. left is what tbCashLumpSum still holds to allocate, not
    // what was paid: the third receipt was for 25,000 and has 0 left, while for the others both
    // tables get the same amount.
    const char* const statuses[] = {"", "C", "", ""};
    const double left[] = {60000.0, 20000.0, 0.0, 15000.0};
    for (int i = 0; i < 4; ++i) {
        const QString orNumber = QStringLiteral("CR%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        const QString paidOn = date(2026, 12, 7 + i, 9);
        // The receipts fall on 7 to 10 December. The fourth, CR000004 of 10 December at 9:00, is
        // the one to which the two deduction lines below refer, with the same number and moment.
        batchReceipts.append({orNumber, paidOn, i == 2 ? 25000.0 : left[i]});
        batchLumps.append({orNumber, batchAccount, QStringLiteral("CID-") + batchAccount, QStringLiteral("CL01"),
                           QStringLiteral("CHK-%1").arg(990101 + i), paidOn, left[i],
                           QString::fromLatin1(statuses[i])});
    }
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbCashORMaster"),
             {QStringLiteral("RefNum"), QStringLiteral("TransDate"), QStringLiteral("Amount")}, batchReceipts);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbCashLumpSum"),
             names({"RefNum", "AccountNum", "CompanyID", "CollectorID", "CheckNum", "TransDate", "Amount", "Status"}),
             batchLumps);
    // For these lines the account number stands in the IDNum column, because they belong to the
    // company's receipt and not to a stay. Code WT holds 200 and CD holds 500, both as credits.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillOPDailyOut"), lineColumns,
             {{batchAccount, QStringLiteral("CR000004"), QStringLiteral("WT"), QString(), 1, 200.0,
               date(2026, 12, 10, 9), QStringLiteral("C")},
              {batchAccount, QStringLiteral("CR000004"), QStringLiteral("CD"), QString(), 1, 500.0,
               date(2026, 12, 10, 9), QStringLiteral("C")}});
    invoiceRows.append(
        {QStringLiteral("TI-900002"), batchAccount, QStringLiteral("CID-") + batchAccount, QStringLiteral("C")});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvInvoiceMaster"),
             names({"InvoiceNum", "AccountNum", "CompanyID", "Status"}), invoiceRows);
    // Deposits of the in-patients still in the hospital whose stays have doctors' fees.
    QSet<QString> withDoctors;
    // Looks at the lines of the loops above only; the fees added for the transmittal are in
    // feeLines and belong to discharged stays, which would not get a deposit anyway.
    for (const Row& line : bills)
        if (line[2].toString() == QLatin1String("MD"))
            withDoctors.insert(line[0].toString());
    QList<Row> deposits;
    // Picks stays with no discharge date (index 3) and dates the deposit at the admission (index
    // 2). The number is taken from the size of the list before the row is added, so the first is
    // DP000001.
    for (const Row& stay : inPatients)
        if (stay[3].isNull() && withDoctors.contains(stay[0].toString()))
            deposits.append({stay[0], QStringLiteral("DP%1").arg(deposits.size() + 1, 6, 10, QLatin1Char('0')),
                             QStringLiteral("DP"), QStringLiteral("DEPOSIT"), 1, 5000.0, stay[2], QStringLiteral("C")});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"), lineColumns, deposits);
    // The patient of a split stay paid his own share.
    if (w.Wants(QStringLiteral("Billing")) && w.Wants(QStringLiteral("Patient_Data")))
        for (const char* table : {"tbBillDailyBill", "tbBillOPDailyOut"})
            w.Connection().RunNative(
                QStringLiteral("UPDATE \"Billing\".\"%1\" SET AccountNum = (SELECT P.AccountNum FROM "
                               "\"Billing\".\"tbTolvPartition\" P WHERE P.IDNum = %1.IDNum AND P.IsPrimary = 0 AND "
                               "P.AccountNum = (SELECT M.HospNum FROM \"Billing\".\"tbTolvMaster\" M WHERE M.IDNum = "
                               "%1.IDNum)) WHERE RevenueID = 'PY' AND IDNum IN (SELECT IDNum FROM "
                               "\"Billing\".\"tbTolvPartition\" WHERE IsPrimary = 0)")
                    .arg(QString::fromLatin1(table)));
    // Those payments were the patient's from their posting: no record of an account they left.
    if (w.Wants(QStringLiteral("Billing")))
        w.Connection().RunNative(QStringLiteral("DELETE FROM \"Billing\".\"tbTolvLedgerAccount\""));
    // Stamping waits until the patients' payments have changed account, because it matches on the
    // account each line has by then: a payment now under the patient's own number is not stamped
    // with the company's invoice.
    stampInvoices(w, ledger);
    // Reads the partitions inserted above and writes directly to the ledger, so it has to follow
    // them. It runs after the stamping and sets the invoice of its own rows itself.
    shareSplitStays(w);

    // The numbering counters continue after the demo's own numbers.
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbNumberCounter"),
             {QStringLiteral("CounterName"), QStringLiteral("LastNumber")},
             {{QStringLiteral("HospNum"), 1000 + patientCount},
              {QStringLiteral("IDNum"), 500 + inStays},
              {QStringLiteral("OPDID"), 700 + outVisits}});
    // One row of zeros for the statement numbers, as no statement has been numbered yet.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvBSNum"),
             {QStringLiteral("BSNum"), QStringLiteral("BSIPDNum"), QStringLiteral("BSOPDNum")}, {{0, 0, 0}});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillRefundVoucher"),
             names({"VoucherNum", "IDNum", "HospNum", "RefundAmount", "RefundType", "DoctorCode", "AccountNum",
                    "WithholdingTax", "Recipient", "Relationship", "UserID", "TransDate"}),
             vouchers);
    // Agrees with the refund voucher 00000123R written above, so that numbering goes on behind it.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillRefundVoucherNumber"), {QStringLiteral("LastRVNum")},
             {{123}});
    // The withholding-tax rates of the doctors whose fees are taxed.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvDoctorWithHolding"), names({"DoctorID", "WithHoldTax"}),
             {{QStringLiteral("1001"), 0.10}, {QStringLiteral("1002"), 0.15}, {QStringLiteral("1003"), 0.10}});
}

// Loyalty points to redeem: three doctors' programs (one above the 50,000 a redemption may take) and the
// cards of the first three patients, each earned in two movements.
void seedLoyalty(Writer& w)
{
    // Doctor 1001 reaches 5,000 points in two movements, 1002 has 1,200 and 1003 has 60,000. This
    // part needs Billing alone and so comes before the test for both databases.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("DoctorsLoyaltyTrans"),
             {QStringLiteral("DoctorID"), QStringLiteral("HospitalPoints"), QStringLiteral("TransDate")},
             {{QStringLiteral("1001"), 3000, date(2026, 1, 15)},
              {QStringLiteral("1001"), 2000, date(2026, 2, 15)},
              {QStringLiteral("1002"), 1200, date(2026, 2, 1)},
              {QStringLiteral("1003"), 60000, date(2026, 1, 5)}});
    if (!w.Wants(QStringLiteral("Patient_Data")) || !w.Wants(QStringLiteral("Billing")))
        return;
    // Takes the three lowest hospital numbers present at this moment, 00001001 to 00001003.
    // seedDiscounts, seedPayroll and seedPeriodReports later add patients with lower numbers
    // (00000901, 00000999 and others), so moving this function behind them would give the cards to
    // other people.
    w.Connection().RunNative(QStringLiteral(
        "INSERT INTO \"Patient_Data\".\"tbCardMaster\" (HospNum, IssueDate) "
        "SELECT HospNum, '2026-01-02 00:00:00.000' FROM \"Patient_Data\".\"tbMaster\" ORDER BY HospNum LIMIT 3"));
    // Pairs each card with both rows of the inner SELECT, so each gets 500 and 250, 750 points in
    // all. The hospital number serves as the card number too.
    w.Connection().RunNative(QStringLiteral(
        "INSERT INTO \"Billing\".\"CardTransaction\" (CardNumber, HospNum, Points, TransDate) "
        "SELECT HospNum, HospNum, p.Points, '2026-01-10 00:00:00.000' FROM \"Patient_Data\".\"tbCardMaster\", "
        "(SELECT 500 AS Points UNION ALL SELECT 250) p"));
}

// What the statements of account show beside the lines: split stays marked as having several accounts,
// the patients' ages, saved footers with their users, RUV computations, an out-patient visit
// consolidated with an in-patient stay and a visit with requests still pending in two departments.
void seedStatements(Writer& w)
{
    if (!w.Wants(QStringLiteral("Billing")) || !w.Wants(QStringLiteral("Patient_Data")))
        return;
    LocalConnection& c = w.Connection();
    // Marks the split stays, whose rows were inserted with isMultiple 0. The search for splitStay
    // below depends on it, so the two updates must come first.
    c.RunNative(QStringLiteral("UPDATE Patient_Data.tbPatient SET isMultiple = 1 WHERE IDNum IN "
                               "(SELECT IDNum FROM Billing.tbTolvPartition)"));
    c.RunNative(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET isMultiple = 1 WHERE IDNum IN "
                               "(SELECT IDNum FROM Billing.tbTolvPartition)"));
    // Copies the age from tbMaster2, where seedPatients put it. A patient without a row there gets
    // NULL; patients added by later functions are not reached by this update.
    c.RunNative(QStringLiteral("UPDATE Patient_Data.tbMaster SET Age = (SELECT Age FROM Patient_Data.tbMaster2 m2 "
                               "WHERE m2.HospNum = tbMaster.HospNum)"));
    // Gives the first cell of the first row as text. value() yields an empty default when a level
    // is missing, and min() or max() over no rows yields NULL, so in both cases the caller sees
    // empty text and can test for it.
    auto first = [&c](const char* sql) {
        return c.RunNative(QString::fromLatin1(sql)).results.value(0).rows.value(0).value(0).toString();
    };
    // The lowest admission among the split stays, 0000505 with the present data; the next line
    // finds 0000501. Both rest on what has been seeded so far: seedDiscounts and seedPayroll add
    // admissions with lower numbers later.
    const QString splitStay = first("SELECT min(IDNum) FROM Patient_Data.tbPatient WHERE isMultiple = 1");
    const QString firstStay = first("SELECT min(IDNum) FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL");
    QList<Row> footers, ruv;
    // Each of the two stays gets two footers, one by each demo user, and two computations whose
    // figures are plain text: 10 x 150.00 = 1,500.00 and 4 x 150.00 = 600.00. A stay that was not
    // found is passed over.
    for (const QString& stay : {splitStay, firstStay}) {
        if (stay.isEmpty())
            continue;
        footers.append({stay, 1, QStringLiteral("PLEASE SETTLE YOUR ACCOUNT AT THE CASHIER."), QStringLiteral("00101"),
                        date(2026, 12, 1, 9)});
        footers.append(
            {stay, 2, QStringLiteral("FOR INQUIRIES CALL LOCAL 214."), QStringLiteral("00102"), date(2026, 12, 2, 10)});
        ruv.append({stay, 1, QStringLiteral("RUV 10 X PCF 150.00 = 1,500.00"), QStringLiteral("APPENDECTOMY")});
        ruv.append({stay, 2, QStringLiteral("RUV 4 X PCF 150.00 = 600.00"), QStringLiteral("ANESTHESIA")});
    }
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillSOAFooter"),
             {QStringLiteral("IDNum"), QStringLiteral("FooterNo"), QStringLiteral("Footer"), QStringLiteral("UserID"),
              QStringLiteral("TransDate")},
             footers);
    w.Insert(
        QStringLiteral("Billing"), QStringLiteral("tbBillRUVFooter"),
        {QStringLiteral("IDNum"), QStringLiteral("SeqNum"), QStringLiteral("Footer"), QStringLiteral("RUVDescription")},
        ruv);
    // The patient's first visit is consolidated with the same patient's in-patient stay.
    c.RunNative(QStringLiteral(
        "UPDATE Patient_Data.tbOutPatient SET AdmNum = (SELECT min(p.IDNum) FROM Patient_Data.tbPatient p "
        "WHERE p.HospNum = tbOutPatient.HospNum) WHERE IDNum = (SELECT min(o.IDNum) FROM Patient_Data.tbOutPatient o "
        "WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE p.HospNum = o.HospNum))"));
    // The highest visit number so far, P0000724. Visits such as P0000821 and P0000990 come from
    // functions that run after this one, so the pending requests would move to one of them if the
    // order changed.
    const QString pendingVisit = first("SELECT max(IDNum) FROM Patient_Data.tbOutPatient");
    // Two requests go to the laboratory and one to radiology. Their Status differs on purpose of
    // the data: two hold 'P' and the second one NULL, so both forms of the column occur.
    if (!pendingVisit.isEmpty())
        w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillPendingRequest"),
                 {QStringLiteral("IDNum"), QStringLiteral("RequestNum"), QStringLiteral("RequestDate"),
                  QStringLiteral("RevenueID"), QStringLiteral("ItemID"), QStringLiteral("Description"),
                  QStringLiteral("Quantity"), QStringLiteral("Status")},
                 {{pendingVisit, QStringLiteral("RQ-0001"), date(2026, 12, 12, 9), QStringLiteral("LB"),
                   QStringLiteral("LB101"), QStringLiteral("COMPLETE BLOOD COUNT"), 1, QStringLiteral("P")},
                  {pendingVisit, QStringLiteral("RQ-0002"), date(2026, 12, 12, 9), QStringLiteral("LB"),
                   QStringLiteral("LB102"), QStringLiteral("URINALYSIS"), 1, QVariant()},
                  {pendingVisit, QStringLiteral("RQ-0003"), date(2026, 12, 12, 10), QStringLiteral("XR"),
                   QStringLiteral("XR101"), QStringLiteral("CHEST X-RAY"), 1, QStringLiteral("P")}});
}

// What the statements of a shared stay print: on the first split company stay an HMO allocation
// with a second HMO, the insurer's share and its member's data, a discount; a package stay; the
// companies' officers; and a transmittal for every invoiced account of a stay.
void seedSharedStayStatements(Writer& w)
{
    // All three databases take part in the joined statements below, so the whole function is left
    // out when one of them is not being seeded.
    for (const char* needed : {"Billing", "Build_File", "Patient_Data"})
        if (!w.Wants(QString::fromLatin1(needed)))
            return;
    // The order counts: the temporary table holds the one shared stay (the lowest admission with a
    // primary partition, 0000505) for the statements after it and is dropped at the end. The two
    // HMO rows divide their amounts fully, 1,500 into 1,000 and 500, and 750 into 750 and 0. Where
    // the stay has no line of a code, ifnull gives an empty item; the saved allocation, which
    // groups room-and-board lines, then adds no row. Transmittals are summed from the stamped
    // ledger, one row for each invoice, stay and account.
    const QStringList statements = {
        QStringLiteral("UPDATE Build_File.tbCoCompany SET Officer = 'MR. ' || upper(substr(Company, 1, 12)) || "
                       "' (ACCOUNT OFFICER)'"),
        QStringLiteral(
            "CREATE TEMP TABLE DemoSharedStay AS SELECT min(P.IDNum) AS IDNum FROM Billing.tbTolvPartition P "
            "JOIN Patient_Data.tbPatient S ON S.IDNum = P.IDNum WHERE P.IsPrimary = 1"),
        QStringLiteral("UPDATE Patient_Data.tbPatient SET isMultiple = 1, isPHIC = 1 WHERE IDNum IN "
                       "(SELECT IDNum FROM DemoSharedStay)"),
        // A two-HMO allocation: the room split between the two HMOs, the laboratory taken by the first.
        QStringLiteral("INSERT INTO Billing.tbBillHMOCharges (IDNum, Amount, SecondaryAccount, PrimaryInCost, "
                       "SecondaryInCost, RevenueID, ItemID, HMO, HMO2) SELECT IDNum, 1500, 'C0002', 100, 50, 'RB', "
                       "(SELECT ifnull(min(ItemID), '') FROM Billing.tbBillDailyBill B WHERE B.IDNum = D.IDNum AND "
                       "B.RevenueID = 'RB'), 1000, 500 FROM DemoSharedStay D"),
        QStringLiteral("INSERT INTO Billing.tbBillHMOCharges (IDNum, Amount, SecondaryAccount, PrimaryInCost, "
                       "SecondaryInCost, RevenueID, ItemID, HMO, HMO2) SELECT IDNum, 750, 'C0002', 0, 0, 'LB', "
                       "(SELECT ifnull(min(ItemID), '') FROM Billing.tbBillDailyBill B WHERE B.IDNum = D.IDNum AND "
                       "B.RevenueID = 'LB'), 750, 0 FROM DemoSharedStay D"),
        QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                       "TransDate, DrCr) SELECT D.IDNum, 'PHIC0001', 'MC', '', 1, 2000, S.DcrDate, 'C' "
                       "FROM DemoSharedStay D JOIN Patient_Data.tbPatient S ON S.IDNum = D.IDNum"),
        QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                       "TransDate, DrCr) SELECT D.IDNum, 'PHIC0002', 'MC', 'DR001', 1, 800, S.DcrDate, 'C' "
                       "FROM DemoSharedStay D JOIN Patient_Data.tbPatient S ON S.IDNum = D.IDNum"),
        // A partition account's departmental allocation, saved before: half of each room-and-board line.
        QStringLiteral("INSERT INTO Billing.tbBillHMOCharges_Ver1 (IDNum, Accountnum, RevenueID, ItemID, Description, "
                       "Amount, PHIC, HMO, Excess, Discount, DrCr, LGRP, Payment, MedicareType, ExcessHMO, TransDate) "
                       "SELECT B.IDNum, (SELECT min(P.AccountNum) FROM Billing.tbTolvPartition P WHERE P.IDNum = "
                       "B.IDNum AND P.IsPrimary = 0), B.RevenueID, ifnull(B.ItemID,''), '>>ROOM AND BOARD', "
                       "total(B.Amount), 0, round(total(B.Amount) / 2, 2), 0, 0, 'D', '', 0, '1', "
                       "total(B.Amount) - round(total(B.Amount) / 2, 2), '2026-12-01 10:00:00.000' FROM "
                       "Billing.tbBillDailyBill B JOIN DemoSharedStay D ON D.IDNum = B.IDNum WHERE B.RevenueID = 'RB' "
                       "AND ") +
            receivable::KindSql(QStringLiteral("B.")) +
            QStringLiteral(" = 'CHARGE' GROUP BY B.IDNum, B.RevenueID, ifnull(B.ItemID,'')"),
        QStringLiteral("INSERT INTO Billing.tbBillPHICMember (IDNum, MemAddress, MedicareType) SELECT IDNum, "
                       "'45 Mabini St., Quezon City', 'MEMBER - EMPLOYED' FROM DemoSharedStay"),
        QStringLiteral("INSERT INTO Billing.tbBillDiscount (IDNum, Description, Amount) SELECT IDNum, "
                       "'SENIOR CITIZEN DISCOUNT', 500 FROM DemoSharedStay"),
        QStringLiteral("INSERT INTO Billing.tbTolvTransmittal (InvoiceNum, IDNum, AccountNum, PatientType, "
                       "TransmittalDate, Amount, UserID) SELECT L.InvoiceNum, L.IDNum, L.AccountNum, "
                       "CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbPatient S WHERE S.IDNum = L.IDNum) THEN 'I' "
                       "ELSE 'O' END, max(L.TransDate), round(sum(L.Amount), 4), '00101' FROM Billing.tbTolvLedger L "
                       "WHERE trim(ifnull(L.InvoiceNum, '')) <> '' GROUP BY L.InvoiceNum, L.IDNum, L.AccountNum"),
        // A package stay: the second discharged in-patient stay is on the maternity package.
        QStringLiteral("INSERT INTO Build_File.tbCoAdmPackage (PackageID, Package) VALUES ('PKG01', "
                       "'NORMAL DELIVERY PACKAGE')"),
        QStringLiteral("INSERT OR IGNORE INTO Patient_Data.tbPatient2 (IDNum) SELECT min(IDNum) FROM "
                       "Patient_Data.tbPatient WHERE DcrDate IS NOT NULL AND IDNum NOT IN (SELECT IDNum FROM "
                       "DemoSharedStay)"),
        QStringLiteral("UPDATE Patient_Data.tbPatient2 SET PackageID = 'PKG01' WHERE IDNum = (SELECT min(IDNum) FROM "
                       "Patient_Data.tbPatient WHERE DcrDate IS NOT NULL AND IDNum NOT IN (SELECT IDNum FROM "
                       "DemoSharedStay))"),
        QStringLiteral("DROP TABLE DemoSharedStay"),
    };
    // Run on one connection, since a temporary table in SQLite is visible only to the connection
    // that made it. The transmittals written here are read again by seedTransmittals, so that
    // function has to come later.
    for (const QString& statement : statements)
        w.Connection().RunNative(statement);
}

// Salary deduction: two employees of the hospital with their own accounts (business class S, the staff), a stay (with
// medicines) and a visit of their families charged to them, the payroll dates, a preparation of each (the visit's
// uploaded to the payroll, which took one deduction of it).
void seedPayroll(Writer& w)
{
    // EmployeeID links each account to the payroll: the same 2019-0101 and 2020-0202 stand as
    // EmpNum in the deductions below. Class S is added to the business classes in the next
    // statement, as seedLookups leaves it out.
    w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoCompany"),
             names({"AccountNum", "Company", "Class", "Status", "EmployeeID"}),
             {texts({"E0001", "REYES, ANA", "S", "A", "2019-0101"}),
              texts({"E0002", "BAUTISTA, CARLO", "S", "A", "2020-0202"})});
    w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoBusinessClass"), names({"Code", "Description"}),
             {texts({"S", "HOSPITAL EMPLOYEES"})});
    w.Insert(
        QStringLiteral("Patient_Data"), QStringLiteral("tbMaster"),
        names({"HospNum", "LastName", "FirstName", "MiddleName", "Sex"}),
        {texts({"00000901", "REYES", "PEDRO", "MARTIN", "M"}), texts({"00000902", "BAUTISTA", "CARLO", "SY", "M"})});
    // The stay and the visit have numbers below those that seedPatients starts from (0000501 and
    // P0000701), so they do not clash with its series. Both are discharged, and seedTransmittals,
    // which runs later, therefore sets the cut-off date on their lines.
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient"),
             names({"IDNum", "HospNum", "AdmDate", "DcrDate", "AccountNum", "RoomID"}),
             {{QStringLiteral("0000401"), QStringLiteral("00000901"), date(2026, 11, 20, 8), date(2026, 11, 24, 10),
               QStringLiteral("E0001"), QStringLiteral("W101")}});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbOutPatient"),
             names({"IDNum", "HospNum", "AdmDate", "DcrDate", "AccountNum"}),
             {{QStringLiteral("P0000601"), QStringLiteral("00000902"), date(2026, 11, 25, 9), date(2026, 11, 25, 15),
               QStringLiteral("E0002")}});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvMaster"),
             names({"IDNum", "HospNum", "AccountNum", "PatientType", "ARDate", "AccountStatus", "isMultiple"}),
             {{QStringLiteral("0000401"), QStringLiteral("00000901"), QStringLiteral("E0001"), QStringLiteral("I"),
               date(2026, 11, 24), QStringLiteral("A"), 0},
              {QStringLiteral("P0000601"), QStringLiteral("00000902"), QStringLiteral("E0002"), QStringLiteral("O"),
               date(2026, 11, 25), QStringLiteral("A"), 0}});
    const QStringList lineColumns =
        names({"IDNum", "RefNum", "RevenueID", "ItemID", "Quantity", "Amount", "TransDate", "DrCr"});
    // Four charges under one reference, 5,250 in all. The doctor's line has class P in DrCr where
    // the others have D, and it names the doctor as its item, like the fee lines elsewhere.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"), lineColumns,
             {{QStringLiteral("0000401"), QStringLiteral("C0004010AR"), QStringLiteral("LB"), QVariant(), 1, 1000.0,
               date(2026, 11, 21, 9), QStringLiteral("D")},
              {QStringLiteral("0000401"), QStringLiteral("C0004010AR"), QStringLiteral("RB"), QVariant(), 4, 2400.0,
               date(2026, 11, 24, 9), QStringLiteral("D")},
              {QStringLiteral("0000401"), QStringLiteral("C0004010AR"), QStringLiteral("PH"), QStringLiteral("AMOX500"),
               10, 350.0, date(2026, 11, 22, 10), QStringLiteral("D")},
              {QStringLiteral("0000401"), QStringLiteral("C0004010AR"), QStringLiteral("MD"), QStringLiteral("1001"), 1,
               1500.0, date(2026, 11, 22, 9), QStringLiteral("P")}});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillOPDailyOut"), lineColumns,
             {{QStringLiteral("P0000601"), QStringLiteral("C0006010AR"), QStringLiteral("XR"), QVariant(), 1, 600.0,
               date(2026, 11, 25, 10), QStringLiteral("D")}});
    // Two pay days for each month of 2026, the 15th and the last day, 24 rows altogether.
    QList<Row> periods;
    for (int month = 1; month <= 12; ++month) {
        periods.append({date(2026, month, 15)});
        // The first of the month, plus one month, less one day, gives the month's last day
        // whatever its length: for February, 1 March less a day is 28 February 2026.
        periods.append({dateOf(QDate(2026, month, 1).addMonths(1).addDays(-1))});
    }
    w.Insert(QStringLiteral("Payroll"), QStringLiteral("TbCPayrollPeriod"), names({"PayrollDate"}), periods);
    // The amount granted is the number of payments times the amortization: 4 x 850 = 3,400 over 15
    // and 31 December and 15 and 31 January, and 2 x 300 = 600 over 30 November and 15 December.
    // The last column tells the two states apart, 0 for not uploaded and 1 for uploaded.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbPayrollDeduct"),
             names({"IDNum", "EmpNum", "DeductionCode", "DateStart", "DateEnd", "AmountGranted", "Payments",
                    "Amortization", "PayrollStart", "PayrollEnd", "UserID", "EmployeeName", "AccountNum", "PatientName",
                    "TransDate", "Status", "Uploaded"}),
             {{QStringLiteral("0000401"), QStringLiteral("2019-0101"), QStringLiteral("604"), date(2026, 12, 15),
               date(2027, 1, 31), 3400.0, 4, 850.0, date(2026, 12, 15), date(2027, 1, 31), QStringLiteral("00101"),
               QStringLiteral("REYES, ANA"), QStringLiteral("E0001"), QStringLiteral("REYES, PEDRO M"),
               date(2026, 12, 12), QStringLiteral("1"), 0},
              {QStringLiteral("P0000601"), QStringLiteral("2020-0202"), QStringLiteral("604"), date(2026, 11, 30),
               date(2026, 12, 15), 600.0, 2, 300.0, date(2026, 11, 30), date(2026, 12, 15), QStringLiteral("00101"),
               QStringLiteral("BAUTISTA, CARLO"), QStringLiteral("E0002"), QStringLiteral("BAUTISTA, CARLO S"),
               date(2026, 11, 26), QStringLiteral("1"), 1}});
    // Matches the uploaded preparation by stay, employee and its first pay day, 30 November, so
    // one of its two payments has been taken.
    w.Insert(QStringLiteral("Payroll"), QStringLiteral("tbhsalarydeduction"), names({"IDnum", "empnum", "Payrolldate"}),
             {{QStringLiteral("P0000601"), QStringLiteral("2020-0202"), date(2026, 11, 30)}});
}

// Transmittals: the charges of every discharged stay are cut off by its recompute, but for one company stay
// still to bill (an adjustment made after the bill); the invoices name their sender, date, type and total; the
// December transmittal keeps a reprint snapshot, the older ones none; the hospital employees' transmittals
// carry a control number per stay.
void seedTransmittals(Writer& w)
{
    // The statements join all three databases, and a partial run would leave invoices without
    // their totals, so nothing is done unless all are being seeded.
    for (const char* needed : {"Billing", "Build_File", "Patient_Data"})
        if (!w.Wants(QString::fromLatin1(needed)))
            return;
    // First all lines of discharged stays get their cut-off date, then single lines lose it again,
    // so these steps cannot be swapped. The line reopened for C0004 is the newest one of a
    // discharged admission without an invoiced ledger line. An SR number is the lowest rowid of
    // the visit and code, cut to five digits: rowid 37 gives SR00037. Invoice dates and totals
    // come from the transmittals of seedSharedStayStatements; an invoice without transmittals,
    // such as the cancelled TI-900002, gets NULL for both.
    const QStringList statements = {
        QStringLiteral("UPDATE Billing.tbBillDailyBill SET CutOffDate = (SELECT DcrDate FROM Patient_Data.tbPatient P "
                       "WHERE P.IDNum = tbBillDailyBill.IDNum) WHERE IDNum IN (SELECT IDNum FROM "
                       "Patient_Data.tbPatient WHERE DcrDate IS NOT NULL)"),
        QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET CutOffDate = (SELECT DcrDate FROM "
                       "Patient_Data.tbOutPatient P WHERE P.IDNum = tbBillOPDailyOut.IDNum) WHERE IDNum IN (SELECT "
                       "IDNum FROM Patient_Data.tbOutPatient WHERE DcrDate IS NOT NULL)"),
        QStringLiteral("UPDATE Billing.tbBillDailyBill SET CutOffDate = NULL WHERE rowid = (SELECT max(B.rowid) FROM "
                       "Billing.tbBillDailyBill B JOIN Patient_Data.tbPatient P ON P.IDNum = B.IDNum WHERE "
                       "P.DcrDate IS NOT NULL AND P.AccountNum = 'C0004' AND NOT EXISTS (SELECT 1 FROM "
                       "Billing.tbTolvLedger L WHERE L.IDNum = P.IDNum AND trim(ifnull(L.InvoiceNum, '')) <> ''))"),
        QStringLiteral("UPDATE Build_File.tbCoCompany SET isControlNum = 1 WHERE AccountNum = 'C0005'"),
        // The clinic bills company visits by SR number, one SR per visit and revenue code; one laboratory SR
        // still has a line that no recompute has cut off.
        QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET RequestDocID = 'SR' || substr('00000' || (SELECT "
                       "min(D.rowid) FROM Billing.tbBillOPDailyOut D WHERE D.IDNum = tbBillOPDailyOut.IDNum AND "
                       "D.RevenueID = tbBillOPDailyOut.RevenueID), -5) WHERE IDNum IN (SELECT IDNum FROM "
                       "Patient_Data.tbOutPatient WHERE DcrDate IS NOT NULL AND AccountNum LIKE 'C%' AND AccountNum "
                       "<> 'C0004')"),
        QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET CutOffDate = NULL WHERE rowid = (SELECT max(rowid) FROM "
                       "Billing.tbBillOPDailyOut WHERE RequestDocID LIKE 'SR%' AND RevenueID = 'LB')"),
        QStringLiteral("UPDATE Billing.tbTolvInvoiceMaster SET InvoiceNumber = InvoiceNum, Sender = 'DEMO BILLING "
                       "CLERK', UserID = '00101', PatientType = 'I', InvoiceDate = (SELECT max(T.TransmittalDate) "
                       "FROM Billing.tbTolvTransmittal T WHERE T.InvoiceNum = tbTolvInvoiceMaster.InvoiceNum), Amount "
                       "= (SELECT round(sum(T.Amount), 4) FROM Billing.tbTolvTransmittal T WHERE T.InvoiceNum = "
                       "tbTolvInvoiceMaster.InvoiceNum)"),
        QStringLiteral("INSERT INTO Billing.tbEndorsementReprint (InvoiceNumber, IDNum, PatientName, DischargeDate, "
                       "Amount, AccountNum, Company, PatientType, InvoiceDate) SELECT T.InvoiceNum, T.IDNum, "
                       "ifnull(M.LastName,'') || ', ' || ifnull(M.FirstName,'') || ' ' || ifnull(M.MiddleName,''), "
                       "coalesce(P.DcrDate, O.DcrDate), T.Amount, T.AccountNum, C.Company, T.PatientType, "
                       "T.TransmittalDate FROM Billing.tbTolvTransmittal T LEFT JOIN Patient_Data.tbPatient P ON "
                       "P.IDNum = T.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = T.IDNum LEFT JOIN "
                       "Patient_Data.tbMaster M ON M.HospNum = coalesce(P.HospNum, O.HospNum) LEFT JOIN "
                       "Build_File.tbCoCompany C ON C.AccountNum = T.AccountNum WHERE T.InvoiceNum = 'TI-900001'"),
    };
    // The stays of seedOpenReceivables and the later functions are inserted after this runs, so
    // these updates do not reach them and set no cut-off date on them.
    for (const QString& statement : statements)
        w.Connection().RunNative(statement);
}

} // namespace

// The profiles behind the build files and the master: the companies' particulars, the family and
// contacts of a few patients, and the promissory notes the demo co-makers stand on.
void seedProfiles(Writer& w)
{
    if (w.Wants(QStringLiteral("Build_File"))) {
        // Nine texts for each company, in the order of the placeholders ?1 to ?9 below, the
        // account number first. The last two, credit limit and discount, are numbers written as
        // text.
        const char* const profiles[][9] = {
            {"C0001", "12 AYALA AVE.", "4100", "004-512-887-000", "(02) 8555-0101", "MS. LORNA DIMAANO",
             "ACCOUNTS OFFICER", "250000", "10"},
            {"C0002", "5 KALAYAAN ST.", "4101", "007-221-904-000", "(02) 8555-0202", "MR. NOEL AGUSTIN", "CLAIMS HEAD",
             "150000", "5"},
            {"C0003", "PIER 4, DEMO CITY", "4102", "002-778-120-000", "(049) 555-0300", "MR. DANTE SY", "HR MANAGER",
             "100000", "0"},
        };
        for (const auto& p : profiles)
            w.Connection().RunNative(
                QStringLiteral(
                    "UPDATE Build_File.tbCoCompany SET Housestreet = ?2, ZipCode = ?3, TIN = ?4, Phone = ?5, "
                    "ContactPerson = ?6, Position = ?7, CreditLimit = ?8, CompanyDiscount = ?9, "
                    "Officer = 'MA. TERESA G. SALAZAR' WHERE AccountNum = ?1"),
                {QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2]),
                 QString::fromLatin1(p[3]), QString::fromLatin1(p[4]), QString::fromLatin1(p[5]),
                 QString::fromLatin1(p[6]), QString::fromLatin1(p[7]).toDouble(),
                 QString::fromLatin1(p[8]).toDouble()});
    }
    // Belongs to the first two patients of seedPatients. The second row leaves the parents and the
    // contact as NULL, so a profile with gaps is present beside a full one.
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbMasterInfo"),
             names({"HospNum", "Occupation", "Spouse", "Father", "Mother", "Employer", "EmployerAddress", "Contact",
                    "ContactTelNo", "ContactRelation"}),
             {texts({"00001001", "WELDER", "MARIA DELA CRUZ", "PEDRO DELA CRUZ", "ROSA LOPEZ", "LUNTIAN SHIPPING LINES",
                     "PIER 4, DEMO CITY", "ROBERTO LAGMAN", "(049) 555-0142", "BROTHER-IN-LAW"}),
              texts({"00001002", "TEACHER", "JOSE SANTOS", nullptr, nullptr, "DEMO CITY HIGH SCHOOL", nullptr, nullptr,
                     nullptr, nullptr})});
    // Three stays under a promissory note (the first drawn up in full); the others have none.
    w.Insert(
        QStringLiteral("Billing"), QStringLiteral("tbTolvPromisory"),
        names({"IDNum",     "PnNumber",     "MakerCode", "CoMakerCode",   "CoMaker3",     "CoMaker4",     "CoMaker5",
               "MakerName", "CoMakerName",  "DueDate",   "PromisoryDate", "Remarks",      "InterestRate", "ApprovedBy",
               "Terms",     "Description1", "SAmount1",  "Sdate1",        "Description2", "SAmount2",     "Sdate2"}),
        {texts({"0000501",
                "00000001",
                "CM002",
                "CM001",
                "",
                "",
                "",
                "QUINTO, MARILYN ABAD",
                "LAGMAN, ROBERTO SALCEDO",
                "2027-02-28 00:00:00",
                "2026-12-01 00:00:00",
                "TO BE PAID IN TWO MONTHLY INSTALMENTS",
                "2",
                "ROSARIO B. DEMETRIO",
                "MONTHLY",
                "FIRST INSTALMENT",
                "5000",
                "2027-01-31 00:00:00",
                "SECOND INSTALMENT",
                "5000",
                "2027-02-28 00:00:00"}),
         texts({"0000504", "00000002", "",      "CM001", "",      "",  "",      nullptr, nullptr, nullptr, nullptr,
                nullptr,   nullptr,    nullptr, nullptr, nullptr, "0", nullptr, nullptr, "0",     nullptr}),
         texts({"0000506", "00000003", "",      "CM002", "",      "",  "",      nullptr, nullptr, nullptr, nullptr,
                nullptr,   nullptr,    nullptr, nullptr, nullptr, "0", nullptr, nullptr, "0",     nullptr})});
    // How far the collection went: one stay had its first notice, another its first and second.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvReminderDate"),
             names({"IDNum", "FirstReminderDate", "SecondReminderdate"}),
             {texts({"0000504", "2026-11-16 00:00:00", nullptr}),
              texts({"0000506", "2026-10-15 00:00:00", "2026-11-16 00:00:00"})});
}

// The doctor build file's records: profile, specializations, category and the clinic-rental terms of the
// doctors who rent a clinic; the vendor file's payees as the vendor record reads them.
void seedDoctorFile(Writer& w)
{
    // These are updates of the doctors of seedBuildFile. The test is needed because the UPDATEs go
    // straight to the connection and are not held back as Insert's rows are.
    if (w.Wants(QStringLiteral("Build_File"))) {
        w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoSpecialization"),
                 names({"SpecializationID", "Specialization"}),
                 {texts({"OPH", "OPHTHALMOLOGY"}), texts({"PED", "PEDIATRICS"}), texts({"SUR", "GENERAL SURGERY"}),
                  texts({"IM", "INTERNAL MEDICINE"}), texts({"ORT", "ORTHOPEDICS"}), texts({"OB", "OBSTETRICS"})});
        // The members follow the placeholders ?1 to ?10 of the UPDATE. A doctor without a clinic
        // has an empty room and 0 for rent, light and VAT, so the three amounts and the room must
        // be filled or left out together.
        struct Doctor {
            const char *id, *sex, *license, *tin, *special, *category, *room;
            double gross, light, vat;
        };
        // The rents and light bills of 1001 and 1002 return in the November assessment of
        // seedRentals: 15,000 and 1,200 for the first, 12,000 and 950 for the second. The same
        // holds for 1005 with 18,000 and 1,500.
        static const Doctor doctors[] = {
            {"1001", "M", "0045123", "123-456-789", "OPH", "01", "MAB-301", 15000, 1200, 12},
            {"1002", "F", "0051277", "223-456-789", "PED", "01", "MAB-302", 12000, 950, 12},
            {"1003", "M", "0039001", "323-456-789", "SUR", "05", "", 0, 0, 0},
            {"1004", "F", "0060412", "423-456-789", "IM", "03", "", 0, 0, 0},
            {"1005", "M", "0047730", "523-456-789", "ORT", "01", "MAB-310", 18000, 1500, 12},
            {"1006", "F", "0058815", "623-456-789", "OB", "02", "", 0, 0, 0}};
        // The withholding on rent is the same 5 per cent for all six doctors and stands in the
        // statement itself; seedRentals' assessments follow it, with 750 withheld on a rent of
        // 15,000.
        for (const Doctor& d : doctors)
            w.Connection().RunNative(
                QStringLiteral("UPDATE \"Build_File\".\"tbCoDoctor\" SET Sex = ?2, Status = 'A', License = ?3, "
                               "TaxNumber = ?4, SpecializationID = ?5, CategoryID = ?6, RoomId = ?7, "
                               "GrossRental = ?8, LightBill = ?9, RentalVAT = ?10, RentalWTax = 5, "
                               "isResident = 0, iscourtesy = 0 WHERE DoctorID = ?1"),
                {QString::fromLatin1(d.id), QString::fromLatin1(d.sex), QString::fromLatin1(d.license),
                 QString::fromLatin1(d.tin), QString::fromLatin1(d.special), QString::fromLatin1(d.category),
                 QString::fromLatin1(d.room), d.gross, d.light, d.vat});
    }
    // Copies each vendor's name and class into the second pair of columns, so VEND must have been
    // filled by seedLookups before. The rates are fractions here: 0.02 is two per cent and 0.12
    // twelve.
    if (w.Wants(QStringLiteral("ACCOUNTING")))
        w.Connection().RunNative(QStringLiteral("UPDATE \"ACCOUNTING\".\"VEND\" SET COMPANY = VendorName, "
                                                "CLASS = VendorClass, Active = 1, APType = 1, APTerm = 30, "
                                                "WTXRate = 0.02, VATRate = 0.12, INRate = 0"));
}

// The demo of discounts and packages: the discount types and their rates, and a senior citizen's discharged stay
// in a ward room with room-accommodation lines on four days, charges, a doctor's fee and PhilHealth shares.
void seedDiscounts(Writer& w)
{
    const QString build = QStringLiteral("Build_File");
    // Adds to the revenue codes of seedBuildFile. RA is the room line charged by the day that the
    // two stays below use, while the stays of seedPatients have RB for the room.
    w.Insert(build, QStringLiteral("tbCoRevenueCode"),
             names({"RevenueID", "ItemName", "RecordStatus", "WithItems", "DrCr", "LGRP", "ARCode", "ARAdjustCode"}),
             {texts({"RA", "ROOM ACCOMODATION", "A", "N", "D", "", "AR18", "AA18"}),
              texts({"CF", "SENIOR CITIZEN DISCOUNT", "A", "N", "C", "", "AR19", "AA19"}),
              texts({"PW", "PWD DISCOUNT", "A", "N", "C", "", "AR20", "AA20"}),
              texts({"S1", "STOCKHOLDER DISCOUNT", "A", "N", "C", "", "AR21", "AA21"}),
              texts({"S2", "STOCKHOLDER DEPENDENT DISCOUNT", "A", "N", "C", "", "AR22", "AA22"}),
              texts({"EM", "EMPLOYEE DISCOUNT", "A", "N", "C", "", "AR23", "AA23"}),
              texts({"CH", "CHARITY DISCOUNT", "A", "N", "C", "", "AR24", "AA24"}),
              texts({"FD", "DOCTOR'S FEE DISCOUNT", "A", "N", "P", "S", "AR25", "AA25"})});
    w.Insert(build, QStringLiteral("tbcoDiscountType"), names({"DiscountCode", "DiscountName", "RecordStatus"}),
             {texts({"CF", "SENIOR CITIZEN", "A"}), texts({"PW", "PERSON WITH DISABILITY", "A"}),
              texts({"S1", "STOCKHOLDER", "A"}), texts({"S2", "STOCKHOLDER DEPENDENT", "A"}),
              texts({"EM", "EMPLOYEE", "A"}), texts({"CH", "CHARITY", "A"})});
    // Employees: 10% on the laboratory, 10% of pharmacy net of PhilHealth (15% on special items), and room
    // accommodation of ward rooms covered for three days, 10% beyond; stockholders 5% of every charge.
    const QStringList rateColumns = names(
        {"discounttype", "revenueid", "Rate", "NetOfPHIC", "SpecialRate", "isWard", "NoofDays", "BeyondDiscount"});
    // Rates are whole per cents. NoofDays and BeyondDiscount are NULL except in the one rule that
    // is limited to wards, where 3 days and 10 per cent stand. A discount type without rows here,
    // such as CF, has no rate by revenue code in this table.
    w.Insert(build, QStringLiteral("tbcoDiscountRates"), rateColumns,
             {{QStringLiteral("EM"), QStringLiteral("LB"), 10, QStringLiteral("N"), 0, 0, QVariant(), QVariant()},
              {QStringLiteral("EM"), QStringLiteral("PH"), 10, QStringLiteral("Y"), 15, 0, QVariant(), QVariant()},
              {QStringLiteral("EM"), QStringLiteral("RA"), 20, QStringLiteral("N"), 0, 1, 3, 10},
              {QStringLiteral("S1"), QStringLiteral("LB"), 5, QStringLiteral("N"), 0, 0, QVariant(), QVariant()},
              {QStringLiteral("S1"), QStringLiteral("PH"), 5, QStringLiteral("N"), 0, 0, QVariant(), QVariant()},
              {QStringLiteral("S1"), QStringLiteral("RA"), 5, QStringLiteral("N"), 0, 0, QVariant(), QVariant()}});
    w.Insert(build, QStringLiteral("tbcoRoom"), names({"RoomID", "RoomClassID", "RoomRate"}),
             {{QStringLiteral("W150"), QStringLiteral("B"), 1200.0}});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbMaster"),
             names({"HospNum", "LastName", "FirstName", "MiddleName", "Sex", "BirthDate", "SeniorCitizenID"}),
             {texts({"00001000", "SANTIAGO", "LOURDES", "MANALO", "F", "1950-03-15 00:00:00.000", "SC-2011-0456"})});
    // Stay 0000500 and patient 00001000 lie just below the first numbers of seedPatients. Because
    // the stay is discharged and so low, this function has to run after those that look for the
    // lowest discharged admission, seedStatements and seedSharedStayStatements.
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient"),
             names({"IDNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "AccountNum", "RoomID"}),
             {texts({"0000500", "00001000", "2026-12-01 08:00:00.000", "2026-12-05 10:00:00.000",
                     "2026-12-05 10:00:00.000", "", "W150"})});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient2"), names({"IDNum", "SeniorCitizen"}),
             {texts({"0000500", "1"})});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvMaster"),
             names({"IDNum", "HospNum", "AccountNum", "PatientType", "ARDate", "AccountStatus"}),
             {texts({"0000500", "00001000", "", "I", "2026-12-01 08:00:00.000", "0"})});
    QList<Row> lines;
    // One line for each night, 1 to 4 December at 23:00, and none for the day of discharge, the
    // 5th: 4 x 1,200 = 4,800. The day is a single digit appended to RA90000, so the reference
    // keeps its length only up to nine days.
    for (int day = 1; day <= 4; ++day)
        lines.append({QStringLiteral("0000500"), QStringLiteral("RA90000%1").arg(day), QStringLiteral("RA"), QString(),
                      1, 1200.0, date(2026, 12, day, 23, 0), QStringLiteral("D")});
    lines.append(texts({"0000500", "LB900001", "LB", "", "1", "2500", "2026-12-02 09:00:00.000", "D"}));
    lines.append(texts({"0000500", "PH900001", "PH", "", "1", "1800", "2026-12-02 10:00:00.000", "D"}));
    lines.append(texts({"0000500", "CS900001", "CS", "", "1", "650", "2026-12-03 10:00:00.000", "D"}));
    lines.append(texts({"0000500", "MD900001", "MD", "1001", "1", "5000", "2026-12-04 10:00:00.000", "D"}));
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"),
             names({"IDNum", "RefNum", "RevenueID", "ItemID", "Quantity", "Amount", "TransDate", "DrCr"}), lines);
    // PhilHealth's part by revenue code. Of the pharmacy charge of 1,800 it bears 500, which
    // leaves 1,300 net of it, and of the room's 4,800 it bears 1,000.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillingPHICShare"), names({"IDNum", "RevenueID", "Amount"}),
             {{QStringLiteral("0000500"), QStringLiteral("RA"), 1000.0},
              {QStringLiteral("0000500"), QStringLiteral("PH"), 500.0}});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvLastNumber"), names({"ControlNum"}), {{1000}});

    // A delivery package with a group of two medicines that stand for one another, on a discharged stay whose
    // charges use all of it but the chest X-ray, and one charge beyond it.
    w.Insert(build, QStringLiteral("tbCoAdmPackage"), names({"PackageID", "Package", "Gender"}),
             {texts({"PK001", "NORMAL DELIVERY PACKAGE", "F"}), texts({"PK002", "CHECK-UP PACKAGE", ""})});
    const QStringList itemColumns =
        names({"PackageID", "RevenueID", "ItemID", "Description", "Amount", "Qty", "GroupCode", "TotalGross"});
    // The two medicines share the group G1, while the other items have group 0. TotalGross is a
    // figure of the package as a whole and is repeated on each of its items, 8,000 for PK001 and
    // 1,500 for PK002.
    w.Insert(build, QStringLiteral("tbcoadmpackage_items"), itemColumns,
             {texts({"PK001", "LB", "LB-CBC", "COMPLETE BLOOD COUNT", "350", "1", "0", "8000"}),
              texts({"PK001", "LB", "LB-UA", "URINALYSIS", "150", "1", "0", "8000"}),
              texts({"PK001", "PH", "PH-001", "OXYTOCIN", "500", "1", "G1", "8000"}),
              texts({"PK001", "PH", "PH-002", "METHYLERGONOVINE", "500", "1", "G1", "8000"}),
              texts({"PK001", "RA", "", "ROOM ACCOMODATION", "1200", "2", "0", "8000"}),
              texts({"PK001", "XR", "XR-02", "CHEST X-RAY", "600", "1", "0", "8000"}),
              texts({"PK002", "LB", "LB-CBC", "COMPLETE BLOOD COUNT", "350", "1", "0", "1500"})});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbMaster"),
             names({"HospNum", "LastName", "FirstName", "MiddleName", "Sex", "BirthDate"}),
             {texts({"00000999", "VILLAREAL", "ROSARIO", "PAREDES", "F", "1994-07-21 00:00:00.000"})});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient"),
             names({"IDNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "AccountNum", "RoomID"}),
             {texts({"0000499", "00000999", "2026-12-06 08:00:00.000", "2026-12-08 10:00:00.000",
                     "2026-12-08 10:00:00.000", "", "W150"})});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient2"), names({"IDNum", "PackageID"}),
             {texts({"0000499", "PK001"})});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvMaster"),
             names({"IDNum", "HospNum", "AccountNum", "PatientType", "ARDate", "AccountStatus"}),
             {texts({"0000499", "00000999", "", "I", "2026-12-06 08:00:00.000", "0"})});
    const QStringList lineNames =
        names({"IDNum", "RefNum", "RevenueID", "ItemID", "Quantity", "Amount", "TransDate", "DrCr"});
    // PH-002 uses up the group G1 and is charged at 520 where the package lists 500. The two room
    // lines match the quantity of 2. XR-01 is the charge beyond the package, which lists XR-02, so
    // that item remains unused.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"), lineNames,
             {texts({"0000499", "LB499001", "LB", "LB-CBC", "1", "350", "2026-12-06 09:00:00.000", "D"}),
              texts({"0000499", "LB499002", "LB", "LB-UA", "1", "150", "2026-12-06 09:30:00.000", "D"}),
              texts({"0000499", "PH499001", "PH", "PH-002", "1", "520", "2026-12-06 11:00:00.000", "D"}),
              texts({"0000499", "RA499001", "RA", "", "1", "1200", "2026-12-06 23:00:00.000", "D"}),
              texts({"0000499", "RA499002", "RA", "", "1", "1200", "2026-12-07 23:00:00.000", "D"}),
              texts({"0000499", "XR499001", "XR", "XR-01", "1", "800", "2026-12-07 10:00:00.000", "D"})});
}

// The doctors' fees collected: early December's lines of every class and way of payment, not posted yet,
// and November's in-patient cash lines, already disbursed (I261130CC) with their doctors' report posting.
void seedDoctorsFees(Writer& w)
{
    // Needs the doctors of seedBuildFile, and touches columns other than those seedDoctorFile
    // sets, so the order of these two functions does not matter.
    if (w.Wants(QStringLiteral("Build_File"))) {
        static const char* const banks[][3] = {{"1001", "0012-3456-78", "10"}, {"1002", "0012-3456-79", "10"},
                                               {"1003", "0098-7654-32", "15"}, {"1004", "0098-7654-33", "10"},
                                               {"1005", "0045-1122-01", "15"}, {"1006", "0045-1122-02", "10"}};
        // The array begins with the doctor's number but the statement has it as ?3, hence the
        // changed order of the bound values. The rate is stored as a whole per cent, 10 or 15,
        // unlike the fractions that seedPatients writes to tbTolvDoctorWithHolding.
        for (const auto& bank : banks)
            w.Connection().RunNative(
                QStringLiteral("UPDATE \"Build_File\".\"tbCoDoctor\" SET BankAccount = ?1, "
                               "WithholdingTax = ?2 WHERE DoctorID = ?3"),
                {QString::fromLatin1(bank[1]), QString::fromLatin1(bank[2]).toDouble(), QString::fromLatin1(bank[0])});
    }
    const QStringList columns = names({"TransDate", "DoctorID", "IDNum", "PatientName", "PatientClass", "PaymentType",
                                       "Amount", "Rate", "PaidDate", "ClearingDays", "Remarks", "DisbDocNumber"});
    // paid is the way of payment, and clearing the number of days stored as ClearingDays, which is
    // 0 for the lines paid by CC. An empty document means that the line has not been disbursed
    // yet.
    struct Line {
        int month, day;
        const char *doctor, *stay, *patient, *patientClass, *paid;
        double amount, rate;
        int clearing;
        const char* remarks;
        const char* document;
    };
    static const Line lines[] = {
        {12, 1, "1001", "26000101", "DELA CRUZ, JUAN L", "I", "CD", 5000, 3, 3, "VISA", ""},
        {12, 2, "1002", "26000102", "SANTOS, MARIA G", "I", "CD", 3500, 3, 3, "MASTERCARD", ""},
        {12, 3, "1003", "26000103", "REYES, JOSE A", "I", "CD", 12000, 2.5, 5, "VISA", ""},
        {12, 2, "1001", "26000104", "GARCIA, ANA M", "I", "CH", 8000, 0, 3, "BPI 004512", ""},
        {12, 4, "1004", "26000105", "MENDOZA, PEDRO S", "I", "CH", 6500, 0.5, 3, "MBTC 110233", ""},
        {12, 3, "1002", "26000106", "BAUTISTA, ELENA F", "I", "CC", 4000, 0, 0, "", ""},
        {12, 5, "1005", "26000107", "RAMOS, ROMEO L", "I", "CC", 7500, 0, 0, "", ""},
        {12, 4, "1006", "T2600201", "AQUINO, TERESA G", "O", "CC", 1500, 0, 0, "", ""},
        {12, 6, "1003", "T2600202", "CASTILLO, RICARDO A", "O", "CD", 2500, 3, 3, "VISA", ""},
        {12, 5, "1004", "T2600203", "NAVARRO, CORAZON M", "C", "CC", 1200, 0, 0, "", ""},
        {12, 7, "1005", "26000108", "PASCUAL, ANDRES S", "A", "CC", 9000, 0, 0, "", ""},
        {11, 10, "1001", "26000090", "SORIANO, LUZVIMINDA F", "I", "CC", 6000, 0, 0, "", "I261130CC"},
        {11, 20, "1002", "26000091", "VALDEZ, JOSE L", "I", "CC", 4500, 0, 0, "", "I261130CC"}};
    QList<Row> rows;
    // A line paid by CC has no PaidDate; the others have the day after the transaction. That day
    // is the plain number plus one, with no step into the next month, so such a line must not be
    // dated on a month's last day. An empty document is stored as NULL and not as empty text.
    for (const Line& line : lines)
        rows.append({date(2026, line.month, line.day, 10), QString::fromLatin1(line.doctor),
                     QString::fromLatin1(line.stay), QString::fromLatin1(line.patient),
                     QString::fromLatin1(line.patientClass), QString::fromLatin1(line.paid), line.amount, line.rate,
                     line.paid == QLatin1String("CC") ? QVariant() : QVariant(date(2026, line.month, line.day + 1)),
                     line.clearing, QString::fromLatin1(line.remarks),
                     *line.document ? QVariant(QString::fromLatin1(line.document)) : QVariant()});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDoctorsFee"), columns, rows);
    // November's posting took its lines at their doctors' rate of 10%.
    w.Connection().RunNative(fees::RecordFeeLinesSql(fees::kFeeLinesNative, QStringLiteral("Billing.tbBillDoctorsFee"),
                                                     QStringLiteral("f.DisbDocNumber = 'I261130CC'"),
                                                     QStringLiteral("'I261101261130CC'"), QStringLiteral("10")));
    // The amount is the sum of the two November lines, 6,000 + 4,500, so it has to follow any
    // change in them.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbbillPostedDisbHeader"),
             names({"DocNumber", "DoctorID", "Amount"}), {{QStringLiteral("I261130CC"), QString(), 10500.0}});
    // The posting's number is made up of the other values of the row: the patient class I, the
    // start 261101, the end 261130 and the kind CC. The document number has the class, the end
    // date and the kind. Both texts are repeated in the statement above that records the fee
    // lines.
    w.Insert(
        QStringLiteral("Billing"), QStringLiteral("tbTolvDisbPosting"),
        names({"DisbPosting", "DocNumber", "StartDate", "EndDate", "Kind", "PatientClass", "CopyType", "DatePosted"}),
        {{QStringLiteral("I261101261130CC"), QStringLiteral("I261130CC"), date(2026, 11, 1), date(2026, 11, 30),
          QStringLiteral("CC"), QStringLiteral("I"), 3, date(2026, 12, 1, 9)}});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvCommissionNumber"), names({"LastCommissionNum"}),
             {{QVariant(12)}});
    // The commission runs' counter: no run yet, so the first takes number 1.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvLastCommissionNum"), names({"LastCommissionNum"}),
             {{QStringLiteral("0000000000")}});
    // Covers the same period, kind and class as the posting above and has the same moment, 1
    // December at 9:00, so that the two records of November's posting agree.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillPostedDoctorsReport"),
             names({"StartDate", "EndDate", "UserId", "Kind", "PatientClass", "DatePosted"}),
             {{date(2026, 11, 1), date(2026, 11, 30), QStringLiteral("00123"), QStringLiteral("CC"),
               QStringLiteral("I"), date(2026, 12, 1, 9)}});
    // Referral discounts of early December not yet posted: no counter row, so the first posting takes number 1.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("TbDoctorsReferral"),
             names({"DoctorID", "IDNum", "PatientName", "TransDate", "Amount", "Discount"}),
             {{QStringLiteral("1001"), QStringLiteral("26000101"), QStringLiteral("DELA CRUZ, JUAN L"),
               date(2026, 12, 1, 10), 5000.0, 250.0},
              {QStringLiteral("1002"), QStringLiteral("26000102"), QStringLiteral("SANTOS, MARIA G"),
               date(2026, 12, 2, 10), 3500.0, 175.0},
              {QStringLiteral("1003"), QStringLiteral("26000103"), QStringLiteral("REYES, JOSE A"),
               date(2026, 12, 3, 10), 12000.0, 600.0},
              {QStringLiteral("1001"), QStringLiteral("T2600202"), QStringLiteral("CASTILLO, RICARDO A"),
               date(2026, 12, 6, 10), 2500.0, 125.0}});
}

// Two more health plans (business class H). Open receivables of the first: returning
// patients' stays, one discharged in each age bucket, from this month to past 120 days, none of them
// transmitted yet, one with a doctor's fee allocated to the plan, and an out-patient visit charged to
// it, also untransmitted.
void seedOpenReceivables(Writer& w)
{
    // The statements here go through Insert, but the stays make sense only as a whole: company,
    // patients and ledger lines together. So none of it is written unless all three databases are
    // seeded.
    for (const char* needed : {"Billing", "Build_File", "Patient_Data"})
        if (!w.Wants(QString::fromLatin1(needed)))
            return;
    const QString plan = QStringLiteral("C0021");
    w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoCompany"),
             names({"AccountNum", "Company", "Class", "Status"}),
             {texts({"C0021", "TALA HEALTH SHIELD (HMO)", "H", "A"}),
              texts({"C0022", "BITUIN HEALTH CARE (HMO)", "H", "A"})});
    // Counted to 13 December, the day after the last charge day of seedPatients, the stays were
    // discharged 3, 38, 69, 99 and 181 days before, one for each age bucket. The patients are the
    // last five of seedPatients. The amounts differ from stay to stay, so a report's figure can be
    // traced to its stay.
    const struct {
        const char* stay;
        const char* hospNum;
        QDate discharged;
        double rooms;
        double fee; // the doctor's fee allocated to the plan, 0 for none
    } stays[] = {{"0000801", "00001032", QDate(2026, 12, 10), 6200, 0},
                 {"0000802", "00001033", QDate(2026, 11, 5), 7300, 2500},
                 {"0000803", "00001034", QDate(2026, 10, 5), 8400, 0},
                 {"0000804", "00001035", QDate(2026, 9, 5), 9500, 0},
                 {"0000805", "00001036", QDate(2026, 6, 15), 10600, 0}};
    QList<Row> inStays, headers, ledger, bills, fees;
    // Each stay is admitted three days before its discharge. The reference is a prefix plus the
    // stay's number, OR for the room and OM for the fee, and must be the same in ledger and bills,
    // since the ledger line is found again by it.
    for (const auto& s : stays) {
        const QString stay = QString::fromLatin1(s.stay), hospNum = QString::fromLatin1(s.hospNum);
        inStays.append({stay, hospNum, dateOf(s.discharged.addDays(-3), 8), dateOf(s.discharged, 10), plan,
                        QStringLiteral("W101")});
        headers.append({stay, hospNum, plan, QStringLiteral("I"), dateOf(s.discharged), QStringLiteral("A"), 0});
        ledger.append({stay, plan, QStringLiteral("OR") + stay, QStringLiteral("RB"), s.rooms, dateOf(s.discharged, 9),
                       QVariant()});
        bills.append({stay, QStringLiteral("OR") + stay, QStringLiteral("RB"), QStringLiteral("RB100"), 3, s.rooms,
                      dateOf(s.discharged, 9), QStringLiteral("D")});
        // Only stay 0000802 has a fee. It appears three times: as a ledger row, as a bill line
        // with doctor 1001 as its item, and as an allocation to the plan in tbTolvPartitionPF.
        if (s.fee > 0) {
            ledger.append({stay, plan, QStringLiteral("OM") + stay, QStringLiteral("MD"), s.fee,
                           dateOf(s.discharged, 9), QVariant()});
            bills.append({stay, QStringLiteral("OM") + stay, QStringLiteral("MD"), QStringLiteral("1001"), 1, s.fee,
                          dateOf(s.discharged, 9), QStringLiteral("D")});
            fees.append({stay, QStringLiteral("1001"), plan, s.fee, QStringLiteral("MD")});
        }
    }
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient"),
             names({"IDNum", "HospNum", "AdmDate", "DcrDate", "AccountNum", "RoomID"}), inStays);
    w.Insert(
        QStringLiteral("Patient_Data"), QStringLiteral("tbOutPatient"),
        names({"IDNum", "HospNum", "AdmDate", "DcrDate", "AccountNum"}),
        {{QStringLiteral("P0000821"), QStringLiteral("00001031"), date(2026, 12, 3, 9), date(2026, 12, 3, 14), plan}});
    headers.append({QStringLiteral("P0000821"), QStringLiteral("00001031"), plan, QStringLiteral("O"),
                    date(2026, 12, 3), QStringLiteral("A"), 0});
    ledger.append({QStringLiteral("P0000821"), plan, QStringLiteral("OXP0000821"), QStringLiteral("XR"), 1800.0,
                   date(2026, 12, 3, 11), QVariant()});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvMaster"),
             names({"IDNum", "HospNum", "AccountNum", "PatientType", "ARDate", "AccountStatus", "isMultiple"}),
             headers);
    const QStringList lineColumns =
        names({"IDNum", "RefNum", "RevenueID", "ItemID", "Quantity", "Amount", "TransDate", "DrCr"});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"), lineColumns, bills);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillOPDailyOut"), lineColumns,
             {{QStringLiteral("P0000821"), QStringLiteral("OXP0000821"), QStringLiteral("XR"), QVariant(), 1, 1800.0,
               date(2026, 12, 3, 11), QStringLiteral("D")}});
    // Every row gathered here has an empty invoice, so no line is stamped, and the receivables
    // remain open and untransmitted.
    stampInvoices(w, ledger);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvPartitionPF"),
             names({"IDNum", "ItemID", "AccountNum", "Amount", "RevenueID"}), fees);
    // The summary of accounts' remark of the business date.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvSummaryOfAccounts_Remarks"),
             names({"ReportDate", "Remarks", "TransDate"}),
             {{date(2026, 12, 10), QStringLiteral("HMO BILLINGS FOR NOVEMBER SENT; FOLLOW UP TALA HEALTH SHIELD"),
               date(2026, 12, 10, 17)}});
}

// The diagnoses written on two discharged in-patient stays, which the summary of patients with diagnosis
// prints.
void seedDiagnoses(Writer& w)
{
    // Both stays come from the series of seedPatients: 0000503 is the second record of its fourth
    // patient and 0000510 belongs to the fifteenth. Their numbers depend on the loops there, so a
    // change in those can put the diagnosis on an open stay.
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient2"), names({"IDNum", "Remarks"}),
             {texts({"0000503", "ACUTE GASTROENTERITIS WITH MODERATE DEHYDRATION"}),
              texts({"0000510", "COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK"})});
}

// What the period reports show beyond the stays above: a stay guaranteed by the charity office, its account
// doubtful, with laboratory and therapy exams whose referring doctors were paid a commission (and given a
// posted referral discount), a special procedure and a senior citizen's discount; and a visit written off as a
// bad debt, with an employee's discount and a payment received after.
void seedPeriodReports(Writer& w)
{
    // Tests all three databases, as the company, the stays and the bills of the two cases refer to
    // each other.
    for (const char* needed : {"Billing", "Build_File", "Patient_Data"})
        if (!w.Wants(QString::fromLatin1(needed)))
            return;
    w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoCompany"),
             names({"AccountNum", "Company", "Class", "Status"}),
             {texts({"PCSO01", "CHARITY SWEEPSTAKES OFFICE (DEMO)", "C", "A"})});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbMaster"),
             names({"HospNum", "LastName", "FirstName", "MiddleName", "Sex", "BirthDate"}),
             {texts({"00000951", "MANALASTAS", "GLORIA", "REYES", "F", "1948-05-02 00:00:00.000"}),
              texts({"00000952", "DIZON", "RAFAEL", "CORTEZ", "M", "1985-08-19 00:00:00.000"})});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbMaster2"), names({"HospNum", "Address1", "Address2"}),
             {texts({"00000952", "9 LAKANDULA ST.", "MALIGAYA"})});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient"),
             names({"IDNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "AccountNum", "RoomID"}),
             {texts({"0000951", "00000951", "2026-10-12 08:00:00.000", "2026-10-16 10:00:00.000",
                     "2026-10-16 09:00:00.000", "PCSO01", "W101"})});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbOutPatient"),
             names({"IDNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "AccountNum"}),
             {texts({"P0000952", "00000952", "2026-11-18 09:00:00.000", "2026-11-18 15:00:00.000",
                     "2026-11-18 15:00:00.000", ""})});
    // The account status tells the two cases apart: 1 for the stay with the doubtful account and 2
    // for the visit written off. The stays of seedPatients have A in the same column.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvMaster"),
             names({"IDNum", "HospNum", "AccountNum", "PatientType", "ARDate", "AccountStatus", "isMultiple"}),
             {texts({"0000951", "00000951", "PCSO01", "I", "2026-10-16 00:00:00.000", "1", "0"}),
              texts({"P0000952", "00000952", "00000952", "O", "2026-11-18 00:00:00.000", "2", "0"})});
    const QStringList lineColumns = names({"IDNum", "RefNum", "RevenueID", "ItemID", "Quantity", "Amount", "TransDate",
                                           "DrCr", "CommissionNum", "RequestDocID"});
    // CommissionNum and RequestDocID mark the laboratory and therapy lines: commission 0000009001
    // for doctors 1002 and 1004. The charges are 2,550; with the discount of 240 and the payment
    // of 1,000 the stay still owes 1,310.
    w.Insert(
        QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"), lineColumns,
        {texts({"0000951", "C0009510AR", "LB", "LB101", "1", "1200", "2026-10-13 09:00:00.000", "D", "0000009001",
                "1002"}),
         texts({"0000951", "C0009511AR", "PT", "PT100", "1", "900", "2026-10-14 10:00:00.000", "D", "0000009001",
                "1004"}),
         texts({"0000951", "C0009512AR", "PH", "PH100", "1", "450", "2026-10-14 11:00:00.000", "D", nullptr, nullptr}),
         texts({"0000951", "DC0009510", "CF", "", "1", "240", "2026-10-16 09:00:00.000", "C", nullptr, nullptr}),
         texts({"0000951", "OR900951", "PY", "CASH", "1", "1000", "2026-10-20 14:00:00.000", "C", nullptr, nullptr})});
    // The payment of 500 is dated 2 December, two weeks after the visit of 18 November, and makes
    // the case of money received after the write-off. 1,500 less 150 and 500 leaves 850.
    w.Insert(
        QStringLiteral("Billing"), QStringLiteral("tbBillOPDailyOut"), lineColumns,
        {texts(
             {"P0000952", "C0009520AR", "XR", "XR100", "1", "1500", "2026-11-18 10:00:00.000", "D", nullptr, nullptr}),
         texts({"P0000952", "DC0009520", "EM", "", "1", "150", "2026-11-18 14:00:00.000", "C", nullptr, nullptr}),
         texts({"P0000952", "OR900952", "PY", "CASH", "1", "500", "2026-12-02 14:00:00.000", "C", nullptr, nullptr})});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbCashORMaster"), names({"RefNum", "TransDate", "Amount"}),
             {texts({"OR900951", "2026-10-20 14:00:00.000", "1000"}),
              texts({"OR900952", "2026-12-02 14:00:00.000", "500"})});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillSpecialProcedure"),
             names({"IDNum", "RefNum", "RevenueID", "RequestNum", "Amount", "Specification", "LastUpdate"}),
             {texts({"0000951", "C0009510AR", "LB", "SP-000951", "1200", "BONE MARROW ASPIRATION",
                     "2026-10-13 09:00:00.000"})});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbDoctorsReferralHeader"),
             names({"DocNum", "UserID", "StartDate", "EndDate", "PostedDate", "Status"}),
             {texts({"0000009001", "00101", "2026-10-01 00:00:00.000", "2026-10-31 00:00:00.000",
                     "2026-11-03 09:00:00.000", "P"})});
    // Document, doctor and date repeat those of the two bill lines that carry the commission. The
    // discounts are five per cent of the amounts: 60 of 1,200 and 45 of 900.
    w.Insert(
        QStringLiteral("Billing"), QStringLiteral("TbDoctorsReferral"),
        names({"DocNum", "DoctorID", "IDNum", "PatientName", "TransDate", "Amount", "Discount"}),
        {texts({"0000009001", "1002", "0000951", "MANALASTAS, GLORIA R", "2026-10-13 09:00:00.000", "1200", "60"}),
         texts({"0000009001", "1004", "0000951", "MANALASTAS, GLORIA R", "2026-10-14 10:00:00.000", "900", "45"})});
}

// A personal stay whose hospital bill was paid in full at discharge while its doctors' fees are still owed, a
// reader's fee posted two days after: the aging of the hospital bill leaves it out, the aging with the
// professional fees lists it, and the summary of accounts of a day before the payment differs by cut-off.
void seedUnpaidDoctorsFees(Writer& w)
{
    // Needs no build file of its own, as the stay is the patient's own account and not a
    // company's.
    for (const char* needed : {"Billing", "Patient_Data"})
        if (!w.Wants(QString::fromLatin1(needed)))
            return;
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbMaster"),
             names({"HospNum", "LastName", "FirstName", "MiddleName", "Sex", "BirthDate"}),
             {texts({"00000953", "SALCEDO", "MARIO", "LUNA", "M", "1970-03-14 00:00:00.000"})});
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient"),
             names({"IDNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "AccountNum", "RoomID"}),
             {texts({"0000953", "00000953", "2026-11-23 08:00:00.000", "2026-11-26 11:00:00.000",
                     "2026-11-26 09:00:00.000", "", "W101"})});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvMaster"),
             names({"IDNum", "HospNum", "AccountNum", "PatientType", "ARDate", "AccountStatus", "isMultiple"}),
             {texts({"0000953", "00000953", "00000953", "I", "2026-11-26 00:00:00.000", "A", "0"})});
    const QStringList lineColumns =
        names({"IDNum", "RefNum", "RevenueID", "ItemID", "Quantity", "Amount", "TransDate", "DrCr"});
    // The payment of 3,600 equals the room charge, so the hospital bill is settled on 26 November.
    // The fees remain: 4,500 from the 24th and 1,000 dated the 28th, after the discharge, together
    // 5,500. The receipt OR900953 must have the same amount in tbCashORMaster below.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"), lineColumns,
             {texts({"0000953", "C0009530AR", "RB", "RB100", "3", "3600", "2026-11-23 09:00:00.000", "D"}),
              texts({"0000953", "C0009531AR", "MD", "1002", "1", "4500", "2026-11-24 10:00:00.000", "D"}),
              texts({"0000953", "OR900953", "PY", "CASH", "1", "3600", "2026-11-26 10:30:00.000", "C"}),
              texts({"0000953", "C0009532AR", "MD", "1003", "1", "1000", "2026-11-28 15:00:00.000", "D"})});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbCashORMaster"), names({"RefNum", "TransDate", "Amount"}),
             {texts({"OR900953", "2026-11-26 10:30:00.000", "3600"})});
}

// The credit-and-collection figures saved for the upload: two companies of November 2026, and an
// account number the company file does not know. And the other charges (code OC) of a walk-in visit,
// which client KRV's revenue transactions print apart.
void seedCreditAndCollectionUpload(Writer& w)
{
    w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoRevenueCode"),
             {QStringLiteral("RevenueID"), QStringLiteral("ItemName"), QStringLiteral("RecordStatus"),
              QStringLiteral("DrCr")},
             {{QStringLiteral("OC"), QStringLiteral("OTHER CHARGES"), QStringLiteral("A"), QStringLiteral("D")}});
    // The visitor is patient 00001031 of seedPatients. The visit is given no company, and its
    // header below names the patient's own hospital number as the account.
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbOutPatient"),
             {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate"), QStringLiteral("DcrDate")},
             {{QStringLiteral("P0000990"), QStringLiteral("00001031"), date(2026, 12, 4, 9), date(2026, 12, 4, 11)}});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvMaster"),
             {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AccountNum"),
              QStringLiteral("PatientType"), QStringLiteral("ARDate"), QStringLiteral("AccountStatus")},
             {{QStringLiteral("P0000990"), QStringLiteral("00001031"), QStringLiteral("00001031"), QStringLiteral("O"),
               date(2026, 12, 4), QStringLiteral("A")}});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillOPDailyOut"),
             {QStringLiteral("IDNum"), QStringLiteral("RefNum"), QStringLiteral("RevenueID"), QStringLiteral("ItemID"),
              QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("TransDate"),
              QStringLiteral("DrCr")},
             {{QStringLiteral("P0000990"), QStringLiteral("OCP0000990"), QStringLiteral("OC"), QStringLiteral("CERT"),
               1, 350.0, date(2026, 12, 4, 10), QStringLiteral("D")}});
    // Three shapes of the collection figure: a negative one, a positive one and none at all
    // (NULL). C0001 and C0003 are companies of seedBuildFile; C0099 is written by no function
    // here, which makes it the unknown account.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvCreditAndCollectionReportForJEX"),
             {QStringLiteral("AccountNum"), QStringLiteral("ReportDate"), QStringLiteral("BeginningBalance"),
              QStringLiteral("AR"), QStringLiteral("Collection")},
             {{QStringLiteral("C0001"), date(2026, 11, 30), 1250000.0, 84500.75, -60000.0},
              {QStringLiteral("C0003"), date(2026, 11, 30), 1000.0, 250.5, 100.0},
              {QStringLiteral("C0099"), date(2026, 11, 30), 0.0, 1800.0, QVariant()}});
}

// Clinic rentals: the rental revenues and the items assessed under them, the rental counter, November's
// assessment of three doctors' clinics and a tenant's parking slot, and the rental receipts of December: one
// that paid part of a doctor's rent, one not yet allocated, and one with a laboratory line beside its rent.
void seedRentals(Writer& w)
{
    const QString build = QStringLiteral("Build_File");
    // Only the columns that a rental needs are named, among them RentalActive, which marks these
    // codes as rental revenues. WT also appears as a code on a receipt line of seedPatients.
    w.Insert(build, QStringLiteral("tbCoRevenueCode"), names({"RevenueID", "ItemName", "RecordStatus", "RentalActive"}),
             {texts({"28", "CLINIC RENTAL", "A", "Y"}), texts({"WT", "WITHHOLDING TAX - RENTAL", "A", "Y"}),
              texts({"13", "ELECTRICITY", "A", "Y"}), texts({"BB", "RENTAL BALANCE", "A", "Y"}),
              texts({"MH", "GOODWILL", "A", "Y"}), texts({"TL", "TELEPHONE BILL", "A", "Y"}),
              texts({"WA", "WATER BILL", "A", "Y"})});
    w.Insert(build, QStringLiteral("tbCoRentalItem"), names({"RevenueID", "ItemID", "Description", "Price"}),
             {{QStringLiteral("28"), QStringLiteral("CR-301"), QStringLiteral("CLINIC ROOM MAB-301"), 15000.0},
              {QStringLiteral("28"), QStringLiteral("CR-302"), QStringLiteral("CLINIC ROOM MAB-302"), 12000.0},
              {QStringLiteral("28"), QStringLiteral("PK-01"), QStringLiteral("PARKING SLOT"), 1500.0},
              {QStringLiteral("13"), QStringLiteral("EL-KWH"), QStringLiteral("ELECTRICITY PER KWH"), 12.5},
              {QStringLiteral("TL"), QStringLiteral("TL-LINE"), QStringLiteral("TELEPHONE LINE"), 800.0},
              {QStringLiteral("WA"), QStringLiteral("WA-01"), QStringLiteral("WATER CONSUMPTION"), 350.0}});

    const QString billing = QStringLiteral("Billing");
    // The last number used by the assessments below, 104R. A further assessment added to the table
    // has to raise this as well.
    w.Insert(billing, QStringLiteral("tbAssessmentNum"), names({"RentalNum"}), {{104}});
    struct Line {
        const char *refNum, *occupant, *name, *revenue, *item;
        double quantity, amount;
    };
    // The figures follow from the rental terms of seedDoctorFile and the item prices above: 5 per
    // cent withheld on 15,000 is -750, and 96 kWh at 12.50 is 1,200. The last line is a tenant's,
    // under code T001 of seedLookups, in the same column as the doctors' numbers.
    static const Line lines[] = {{"101R", "1001", "ALCANTARA, RAMON SISON", "28", "CR-301", 1, 15000},
                                 {"101R", "1001", "ALCANTARA, RAMON SISON", "WT", "", 1, -750},
                                 {"101R", "1001", "ALCANTARA, RAMON SISON", "13", "EL-KWH", 96, 1200},
                                 {"102R", "1002", "BUENAVENTURA, CARMELA YAP", "28", "CR-302", 1, 12000},
                                 {"102R", "1002", "BUENAVENTURA, CARMELA YAP", "WT", "", 1, -600},
                                 {"102R", "1002", "BUENAVENTURA, CARMELA YAP", "13", "EL-KWH", 76, 950},
                                 {"103R", "1005", "MAGBANUA, FELIPE CRUZ", "28", "", 1, 18000},
                                 {"103R", "1005", "MAGBANUA, FELIPE CRUZ", "WT", "", 1, -900},
                                 {"103R", "1005", "MAGBANUA, FELIPE CRUZ", "13", "EL-KWH", 120, 1500},
                                 {"104R", "T001", "ALCANTARA EYE CLINIC", "28", "PK-01", 1, 1500}};
    QList<Row> assessments;
    for (const Line& line : lines) {
        const QString occupant = QString::fromLatin1(line.occupant);
        // The partly paid rent of the second clinic carries its receipt, as an allocation leaves it.
        const bool paid = QLatin1String(line.refNum) == QLatin1String("102R") && QLatin1String(line.revenue) == "28";
        // The occupant's code is wrapped to fill two more columns: 1001 gives 01001R and 01001B.
        // For the rent line of 102R the receipt number, RecordStatus 1 and isPartial 1 are set
        // together; the other lines of 102R stay unpaid.
        assessments.append({QString::fromLatin1(line.refNum), QStringLiteral("0%1R").arg(occupant),
                            QStringLiteral("0%1B").arg(occupant), QString::fromLatin1(line.name), occupant,
                            QString::fromLatin1(line.revenue), QString::fromLatin1(line.item), date(2026, 11, 1),
                            line.quantity, line.amount, QStringLiteral("NOVEMBER RENTAL"), QStringLiteral("00123"),
                            paid ? QStringLiteral("RR000102") : QString(), paid ? QStringLiteral("1") : "0",
                            paid ? 1 : 0});
    }
    w.Insert(billing, QStringLiteral("tbCashAssessment"),
             names({"RefNum", "HospNum", "IDNum", "Name", "DoctorID", "RevenueID", "ItemID", "TransDate", "Quantity",
                    "Amount", "Remarks", "UserID", "ORNumber", "RecordStatus", "isPartial"}),
             assessments);
    // A receipt has a row for each revenue code it was paid on. RR000103 covers doctor 1005's
    // whole assessment, 18,000 less 900 makes 17,100 and 1,500 for electricity, but no assessment
    // line names it yet. RR000104 has 500 of rent beside 300 of laboratory.
    w.Insert(billing, QStringLiteral("tbCashORMaster"), names({"RefNum", "TransDate", "Amount", "RevenueID"}),
             {{QStringLiteral("RR000102"), date(2026, 12, 2, 10), 10000.0, QStringLiteral("28")},
              {QStringLiteral("RR000103"), date(2026, 12, 3, 10), 17100.0, QStringLiteral("28")},
              {QStringLiteral("RR000103"), date(2026, 12, 3, 10), 1500.0, QStringLiteral("13")},
              {QStringLiteral("RR000104"), date(2026, 12, 4, 10), 500.0, QStringLiteral("28")},
              {QStringLiteral("RR000104"), date(2026, 12, 4, 10), 300.0, QStringLiteral("LB")}});
    // Allocates 6,000 of the receipt's 10,000 to assessment 102R, whose rent is 12,000. This is
    // why the assessment line is marked as partial.
    w.Insert(billing, QStringLiteral("tbRentalLumpSum"),
             names({"TransDate", "RevenueID", "RefNum", "ORNumber", "Amount", "UserID"}),
             {{date(2026, 12, 2, 11), QStringLiteral("28"), QStringLiteral("102R"), QStringLiteral("RR000102"), 6000.0,
               QStringLiteral("00123")}});
}

// The quality-objective posting of the first health plan's balance at the end of November, as the
// collection head sent it early in December.
void seedQualityObjectivePosting(Writer& w)
{
    // The figures agree with the stays of seedOpenReceivables as they stood on 30 November: 7,300
    // + 2,500 = 9,800 at 25 days, 8,400 at 56, 9,500 at 86 and 10,600 at 168 days, in all 38,300.
    // The stay discharged on 10 December and the visit of 3 December are not in it. A change in
    // those amounts has to be repeated here.
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvPostedSummaryLog"),
             names({"ReportDate", "AccountNum", "SendDate", "TotalAmount", "EmployeeCode", "AgeCurrent", "Age30Day",
                    "Age60Day", "Age90Day", "Age120Day", "TransDate", "UserName"}),
             {{date(2026, 11, 30), QStringLiteral("C0021"), date(2026, 12, 5), 38300.0, QStringLiteral("00101"), 9800.0,
               8400.0, 9500.0, 0.0, 10600.0, date(2026, 12, 5, 10), QStringLiteral("ADMINISTRATOR, SYSTEM")}});
}

// The demo's partitions stand from before any period the demo prints: their records were written as the demo was
// made, at whatever moment that was, and count as the hospital's partitions count when sql/Upgrade.sql first records
// them.
void keepPartitionsFromBefore(Writer& w)
{
    if (!w.Wants(QStringLiteral("Billing")))
        return;
    // Rows with an end date in Until record states that were replaced while the demo was written,
    // so they are deleted; the rows still in force lose their start date, which takes the moment
    // of the seeding out of them. It has to run after the last function that writes partitions.
    for (const char* history : {"tbTolvPartitionHistory", "tbTolvPartitionPFHistory"}) {
        const QString table = QString::fromLatin1(history);
        w.Connection().RunNative(QStringLiteral("DELETE FROM \"Billing\".\"%1\" WHERE Until IS NOT NULL").arg(table));
        w.Connection().RunNative(QStringLiteral("UPDATE \"Billing\".\"%1\" SET Since = NULL").arg(table));
    }
}

// The demo's receivable statuses, transmittal stamps, transmittals and cancelled invoices, and its rentals', salary
// deductions' and referral postings' states, stand from before any period the demo prints: their records were written
// as the demo was made, at whatever moment that was, and the demo keeps none, as the hospital's server keeps none of
// what was set before sql/Upgrade.sql first recorded it.
void keepStatesFromBefore(Writer& w)
{
    if (!w.Wants(QStringLiteral("Billing")))
        return;
    // Empties these nine tables completely, without a condition. Rows that a seeding function
    // wrote to them, directly or through its other statements, would be lost, so demo data for one
    // of them has to be written after this step.
    for (const char* record : {"tbTolvStayStatus", "tbTolvLedgerInvoiceKept", "tbTolvLedgerInvoiceStamp",
                               "tbTolvTransmittalRemoved", "tbTolvInvoiceCancel", "tbCashAssessmentRevoked",
                               "tbPayrollDeductStatus", "tbDoctorsReferralHeaderStatus", "tbDoctorsReferralRemoved"})
        w.Connection().RunNative(QStringLiteral("DELETE FROM \"Billing\".\"%1\"").arg(QString::fromLatin1(record)));
}

// Runs the functions in the order their data needs: look-ups before stays, and the functions that
// search for the lowest or highest stay (seedLoyalty, seedStatements, seedSharedStayStatements)
// before those that add stays outside the series of seedPatients. seedTransmittals needs the
// transmittals made earlier and comes before seedOpenReceivables, whose stays are to remain uncut.
// The two clearing steps go last. No transaction is opened here, so keeping or undoing what was
// written before an error is up to the caller.
void Seed(LocalConnection& connection, const QStringList& databases)
{
    Writer writer(connection, databases);
    try {
        seedSettings(writer);
        seedUsers(writer);
        seedBuildFile(writer);
        seedLookups(writer);
        seedPatients(writer);
        seedUserLogs(writer);
        seedLoyalty(writer);
        seedProfiles(writer);
        seedStatements(writer);
        seedSharedStayStatements(writer);
        seedDiscounts(writer);
        seedDoctorsFees(writer);
        seedDoctorFile(writer);
        seedPayroll(writer);
        seedTransmittals(writer);
        seedOpenReceivables(writer);
        seedPeriodReports(writer);
        seedUnpaidDoctorsFees(writer);
        seedDiagnoses(writer);
        seedCreditAndCollectionUpload(writer);
        seedRentals(writer);
        seedQualityObjectivePosting(writer);
        keepPartitionsFromBefore(writer);
        keepStatesFromBefore(writer);
    } catch (const db::Error& error) {
        // Puts a heading before the server's own description but passes on the failed statement
        // and the native code, so the caller can still tell what went wrong and where. Exceptions
        // of other types leave Seed unchanged.
        throw db::Error(QStringLiteral("The demo data could not be written: %1").arg(error.Description()),
                        error.Statement(), error.NativeCode());
    }
}

} // namespace localserver::demo
