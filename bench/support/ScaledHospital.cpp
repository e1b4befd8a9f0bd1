/*
 * Builds a large demo hospital on disk from index formulas and a seeded generator, and lets
 * benchmarks run the server's SQL again on plain SQLite handles. The first call of Instance writes
 * patients, stays and visits through a server connection; AddLedgerLines then adds the bills and
 * after them the employees' stays, which are copied from billed stays. Each part is one
 * transaction followed by a marker file, by which a kept folder is recognised. CapturedSql
 * collects statements through the server's trace and filters them, and BareSqlite prepares,
 * explains and runs the chosen ones. Several date and account formulas are repeated between the
 * building steps and must stay equal.
 */
#include "support/ScaledHospital.h"

#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace bench {

namespace {

// Month, day and hour are padded to two digits, so that for four-digit years the order of the
// texts is the order of the moments: 2020, 3, 4, 8 gives "2020-03-04 08:00:00.000".
QString stamp(int year, int month, int day, int hour)
{
    return QStringLiteral("%1-%2-%3 %4:00:00.000")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'));
}

// What the embedded server reads of its own catalogue is not SQL the program sent.
bool isCatalogueRead(const QString& sql)
{
    // The test looks anywhere in the text, so a statement that merely joins one of these tables is
    // left out whole.
    return sql.contains(QLatin1String("sqlite_master"), Qt::CaseInsensitive) ||
           sql.contains(QLatin1String("pragma_"), Qt::CaseInsensitive);
}

// A stay's discharge, stored as the program stores a moment; the stay's lines are cut off then.
QString discharged(int stay)
{
    // The day after the admission, whose day is 1 + stay % 28. Stay 30 is admitted on 2022-07-03
    // at 8:00 and discharged on 2022-07-04 at 11:00.
    return stamp(2020 + stay % 7, 1 + stay % 12, 2 + stay % 28, 11);
}

// A visit's lines are cut off when it is billed.
QString visitBilled(int visit)
{
    // The same day as the visit, which begins at 10:00: visit 8 falls on 2023-09-09 and is billed
    // at 15:00. The year, month and day repeat the formulas of the visit's own row.
    return stamp(2021 + visit % 6, 1 + visit % 12, 1 + visit % 28, 15);
}

int patientOfVisit(int visit)
{
    // Widened before it is multiplied: the factors make 209458, and from visit 10253 on the
    // product no longer fits in 32 bits. The remainder brings it back to a patient's index.
    return int((qint64(visit) * 2 * 104729) % ScaledHospital::Patients);
}

// One statement prepared once on a bare handle, run for row after row.
class Insert {
public:
    // The handle is borrowed and has to stay open as long as this object is used. SQL that does
    // not compile ends the program here, before a row is written with it.
    Insert(sqlite3* handle, const char* sql) : handle_(handle)
    {
        if (sqlite3_prepare_v2(handle, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            fail(sql);
    }
    ~Insert() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement a second time.
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Binds the values in order (a null QVariant as NULL, a double as a number, anything else as text).
    void Row(std::initializer_list<QVariant> values)
    {
        // SQLite counts parameters from 1, so the position is raised before each bind. Pass one
        // value for every parameter: a reset keeps the old bindings, and a position left out would
        // repeat the value of the row before.
        int position = 0;
        for (const QVariant& value : values) {
            ++position;
            // True for a default QVariant(). In Qt 6 a variant holding a null QString is not null
            // itself, so that one is bound as empty text.
            if (value.isNull()) {
                sqlite3_bind_null(stmt_, position);
            } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int) {
                // Whole numbers go in as doubles too; the column's affinity decides how SQLite
                // stores them.
                sqlite3_bind_double(stmt_, position, value.toDouble());
            } else {
                const QByteArray text = value.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy: the byte array is gone at the
                // end of this block, before the statement is stepped.
                sqlite3_bind_text(stmt_, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        // An INSERT or UPDATE without RETURNING gives no rows, so SQLITE_DONE is the one good
        // result. An UPDATE or INSERT ... SELECT that matches nothing ends this way as well and is
        // not an error.
        if (sqlite3_step(stmt_) != SQLITE_DONE)
            fail(sqlite3_sql(stmt_));
        // Without the reset the next call could not bind new values to the statement.
        sqlite3_reset(stmt_);
        ++rows_;
    }
    // Counts successful calls of Row, not table rows: an INSERT ... SELECT that copies ten lines
    // adds one.
    qint64 Rows() const { return rows_; }

private:
    // Leaving here drops the open transaction, and the part's marker file is not yet written, so a
    // half-filled part is not taken for a finished one.
    [[noreturn]] void fail(const char* sql)
    {
        std::fprintf(stderr, "Cannot add the ledger lines: %s\n  %s\n", sqlite3_errmsg(handle_), sql);
        std::exit(1);
    }
    sqlite3* handle_;
    sqlite3_stmt* stmt_ = nullptr;
    qint64 rows_ = 0;
};

// The lines of a stay cycle through the hospital's charges, a doctor's fee and a payment.
struct LineKind {
    // Besides filling RevenueID, it decides the extra rows in addLines: "PY" adds a receipt and
    // "MD" a doctor's fee.
    const char* revenue;
    const char* item;
    // "C" lowers the running total of the stay; "D" and "P" raise it.
    const char* drCr;
    const char* group;
};
// The order matters because line k takes entry k % 10. A stay of 3 lines has only RB, LB and PH; a
// doctor's fee appears from 6 lines on and a payment from 8.
const LineKind lineKinds[] = {{"RB", "RB100", "D", ""}, {"LB", "LB102", "D", ""},  {"PH", "PH0001", "D", ""},
                              {"XR", "XR100", "D", ""}, {"CS", "CS0001", "D", ""}, {"MD", "1002", "P", "F"},
                              {"LB", "LB101", "D", ""}, {"PY", "CASH", "C", ""},   {"PH", "PH0002", "D", ""},
                              {"OR", "OR001", "D", ""}};

} // namespace

// The constructor does the building, so the first call can take long; later calls return the same
// object.
ScaledHospital& ScaledHospital::Instance()
{
    static ScaledHospital hospital;
    return hospital;
}

// Eight digits with leading zeros: patient 8 is "00100008".
QString ScaledHospital::HospNum(int patient)
{
    return QStringLiteral("%1").arg(100000 + patient, 8, 10, QLatin1Char('0'));
}

// Stay 123 is "1000123". Employees' stays take their numbers from this series too, beginning at
// FirstEmployeeStay, so that has to lie beyond the stays already numbered.
QString ScaledHospital::StayNumber(int stay)
{
    return QString::number(1000000 + stay);
}

// Visit 7 is "500007B"; the letter keeps a visit's number from ever equalling a stay's.
QString ScaledHospital::VisitNumber(int visit)
{
    return QStringLiteral("%1B").arg(500000 + visit);
}

// Multiplying by 7919 and taking the remainder shuffles the patients without repeating one as long
// as Patients is not a multiple of 7919, which is prime. A change of Patients has to keep that.
int ScaledHospital::PatientOfStay(int stay)
{
    // Every patient has one stay; the stays are not in the patients' order.
    return int((qint64(stay) * 7919) % Patients);
}

namespace {

// A kept folder says what it holds already with an empty file of this name beside the databases.
bool built(const QString& folder, const QString& part)
{
    return QFile::exists(folder + QLatin1Char('/') + part + QStringLiteral(".built"));
}

// Call it after the part's COMMIT, so that an interrupted build leaves no marker. If the file
// cannot be made the run goes on, but a later run in this folder takes the part as missing.
void markBuilt(const QString& folder, const QString& part)
{
    QFile mark(folder + QLatin1Char('/') + part + QStringLiteral(".built"));
    if (!mark.open(QIODevice::WriteOnly))
        std::fprintf(stderr, "Cannot mark %s as built in %s.\n", qPrintable(part), qPrintable(folder));
}

} // namespace

ScaledHospital::ScaledHospital()
{
    // AR_BENCH_FOLDER keeps the hospital for the next runs (to profile one path again and again without
    // building it each time); a new folder is needed when what the hospital holds changes.
    folder_ = qEnvironmentVariable("AR_BENCH_FOLDER");
    if (folder_.isEmpty()) {
        // Static, so that the folder outlives this constructor; it is removed with its databases
        // when the program ends.
        static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/ar-bench-XXXXXX"));
        folder_ = root.path();
    } else if (built(folder_, QStringLiteral("patients"))) {
        std::fprintf(stderr, "The scaled demo hospital kept in %s is used.\n", qPrintable(folder_));
        // Only the patients' part is known to be there. The ledger and the employees have markers
        // of their own, looked at in AddLedgerLines.
        return;
    }
    // A folder named in the environment need not exist yet.
    QDir().mkpath(folder_);
    std::fprintf(stderr, "Building the scaled demo hospital in %s ...\n", qPrintable(folder_));
    std::shared_ptr<localserver::LocalServer> server =
        localserver::LocalServer::OpenFolder(folder_, localserver::Seed::Demo);
    std::unique_ptr<localserver::LocalConnection> connection = server->Connect();

    static const char* const syllables[] = {"DEL", "SAN", "MA", "BA",  "CA", "PA", "TO", "VI", "LA", "RE",
                                            "GO",  "ME",  "NA", "RO",  "SA", "TI", "BU", "DI", "GA", "LO",
                                            "MO",  "NI",  "PE", "QUI", "RI", "SO", "TU", "VA", "YA", "ZA"};
    static const char* const firstNames[] = {"JUAN", "MARIA", "JOSE",  "ANA",    "PEDRO",  "ROSA",
                                             "LUIS", "ELENA", "RAMON", "TERESA", "CARLOS", "LOURDES"};
    // The fixed seed gives the same patients at each build, so that timings of different runs
    // compare. All the draws come from this one generator: adding or removing one changes every
    // name and date drawn after it.
    QRandomGenerator random(20261214);
    // The list is taken by reference to keep it an array, whose size std::size can read. The bound
    // itself is not drawn: 30 syllables give indexes 0 to 29.
    const auto pick = [&](const auto& list) { return QString::fromLatin1(list[random.bounded(int(std::size(list)))]); };
    // One transaction holds the patients, stays and visits. Left to themselves, the inserts would
    // each commit on their own, which is far slower, and a stopped build could leave some of them
    // behind.
    connection->RunNative(QStringLiteral("BEGIN IMMEDIATE"));
    for (int p = 0; p < Patients; ++p) {
        // One name in ten begins with DEL, as the hospital's many DELA CRUZ, DEL ROSARIO and DELOS SANTOS do.
        const QString first = random.bounded(10) == 0 ? QStringLiteral("DEL") : pick(syllables);
        // Three syllables, and for one name in four a further word. DEL is among the syllables as
        // well, so about 13 names in 100 begin with it: 1/10 + 9/10 x 1/30.
        const QString last = first + pick(syllables) + pick(syllables) +
                             (random.bounded(4) == 0 ? QStringLiteral(" ") + pick(syllables) : QString());
        connection->RunNative(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, "
                                             "MiddleName, BirthDate, Sex) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                              {HospNum(p), last, pick(firstNames), pick(syllables) + pick(syllables),
                               stamp(1930 + random.bounded(90), 1 + random.bounded(12), 1 + random.bounded(28), 0),
                               random.bounded(2) ? QStringLiteral("M") : QStringLiteral("F")});
    }
    for (int s = 0; s < Patients; ++s) {
        // The day after is used too and is always a real date. It reaches 29 only when s % 28 is
        // 27, which makes s % 4 equal 3, while February needs s % 12 to be 1, which makes s % 4
        // equal 1.
        const int year = 2020 + s % 7, month = 1 + s % 12, day = 1 + s % 28;
        // Stays 0, 5, 10 and so on belong to account C0001 and the rest are given none. The ledger
        // works out the same rule again for its headers and lines, so change both together.
        connection->RunNative(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, "
                                             "DcrDate, BillingDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                              {StayNumber(s), HospNum(PatientOfStay(s)), s % 5 ? QString() : QStringLiteral("C0001"),
                               stamp(year, month, day, 8), discharged(s), stamp(year, month, day + 1, 9)});
    }
    // One visit for every other patient.
    for (int v = 0; v < Visits; ++v) {
        connection->RunNative(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, "
                                             "BillingDate) VALUES (?1, ?2, ?3, ?4)"),
                              {VisitNumber(v), HospNum(patientOfVisit(v)),
                               stamp(2021 + v % 6, 1 + v % 12, 1 + v % 28, 10), visitBilled(v)});
    }
    connection->RunNative(QStringLiteral("COMMIT"));
    std::fprintf(stderr, "... %d patients, %d stays and %d visits added.\n", Patients, Patients, Visits);
    // Only now, with the rows committed, may a later run skip this part.
    markBuilt(folder_, QStringLiteral("patients"));
}

void ScaledHospital::AddLedgerLines()
{
    // Several benchmarks may ask for the lines; after the first call in a process the others
    // return at once.
    if (ledgerLines_)
        return;
    ledgerLines_ = true;
    if (!built(folder_, QStringLiteral("ledger")))
        addLedgerLines();
    // Must come after the ledger: the employees' stays are copied from headers and bill lines that
    // addLedgerLines writes. Having its own marker, it can be added to a folder that holds the
    // ledger already.
    if (!built(folder_, QStringLiteral("employees")))
        addEmployeeStays();
}

void ScaledHospital::addEmployeeStays()
{
    std::fprintf(stderr, "Adding %d employees' accounts of %d stays ...\n", EmployeeAccounts, EmployeeStays);
    std::shared_ptr<localserver::LocalServer> server = Open();
    sqlite3* handle = server->OpenHandle();
    sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    {
        // The inserts live in a block of their own so that their statements are finalized before
        // the COMMIT and the closing of the handle.
        Insert account(handle, "INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class, EmployeeID) "
                               "VALUES (?1, ?2, 'S', ?3)");
        // A copy of a patient's own stay (no company's), its lines written as the employee's account's: the
        // server's triggers write their receivable lines.
        Insert stay(handle, "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, "
                            "BillingDate) SELECT ?1, HospNum, ?2, AdmDate, DcrDate, BillingDate FROM "
                            "Patient_Data.tbPatient WHERE IDNum = ?3");
        // isMultiple can be a plain 0: a source stay is 50 * e + 1, never a multiple of 15, so
        // none of them has a partition to copy.
        Insert header(handle, "INSERT INTO Billing.tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, ARDate, "
                              "AccountStatus, isMultiple) SELECT ?1, HospNum, ?2, PatientType, ARDate, AccountStatus, "
                              "0 FROM Billing.tbTolvMaster WHERE IDNum = ?3");
        // The E before the reference tells the copy from its source: "L51-0" becomes "EL51-0".
        // ORDER BY rowid keeps the lines in the order they were first written.
        Insert lines(handle, "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, "
                             "Quantity, Amount, TransDate, DrCr, LGRP, UserID, RoomID, AccountNum, CutOffDate) "
                             "SELECT ?1, HospNum, 'E' || RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, "
                             "DrCr, LGRP, UserID, RoomID, ?2, CutOffDate FROM Billing.tbBillDailyBill "
                             "WHERE IDNum = ?3 ORDER BY rowid");
        // Account 0 is E1001, named "EMPLOYEE 0001", with the employee number 2026-0001.
        for (int a = 0; a < EmployeeAccounts; ++a)
            account.Row({EmployeeAccount(a), QStringLiteral("EMPLOYEE %1").arg(a + 1, 4, 10, QLatin1Char('0')),
                         QStringLiteral("2026-%1").arg(a + 1, 4, 10, QLatin1Char('0'))});
        // The stays are dealt out to the accounts in turn. Each source has to be a stay that
        // exists: for a missing one the SELECTs find nothing and no error is raised.
        for (int e = 0; e < EmployeeStays; ++e) {
            const QString number = StayNumber(FirstEmployeeStay + e), own = StayNumber(EmployeeStaySource(e));
            const QString code = EmployeeAccount(e % EmployeeAccounts);
            // These three statements share one order of values: the new number, the employee's
            // account, the stay copied.
            stay.Row({number, code, own});
            header.Row({number, code, own});
            lines.Row({number, code, own});
        }
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(handle);
    markBuilt(folder_, QStringLiteral("employees"));
}

QString ScaledHospital::EmployeeAccount(int account)
{
    // After the demo's own employees' accounts (E0001, E0002).
    return QStringLiteral("E%1").arg(1001 + account);
}

// Stay 3 copies stay 151. The last source, 50 * (EmployeeStays - 1) + 1, has to stay below
// Patients.
int ScaledHospital::EmployeeStaySource(int stay)
{
    // One stay in fifty, none of them a company's (a company's number is a multiple of five).
    return 50 * stay + 1;
}

void ScaledHospital::addLedgerLines()
{
    std::fprintf(stderr, "Adding %lld ledger lines ...\n", static_cast<long long>(LedgerLines));
    std::shared_ptr<localserver::LocalServer> server = Open();
    sqlite3* handle = server->OpenHandle();
    sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    {
        Insert header(handle, "INSERT INTO Billing.tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, ARDate, "
                              "AccountStatus, isMultiple) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        Insert inLine(handle, "INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, "
                              "Quantity, Amount, TransDate, DrCr, LGRP, UserID, RoomID, AccountNum, CutOffDate) "
                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
        Insert outLine(handle, "INSERT INTO Billing.tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, "
                               "Quantity, Amount, TransDate, DrCr, LGRP, UserID, RoomID, AccountNum, CutOffDate) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
        // The server's triggers write each bill line's receivable line; what the benchmark adds to them is a
        // company stay's invoice (one stay in two) and a partition's shares moved to their accounts.
        Insert invoiced(handle, "UPDATE Billing.tbTolvLedger SET InvoiceNum = ?2 WHERE IDNum = ?1 AND LineTable = 'I'");
        Insert receivable(handle, "INSERT INTO Billing.tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, "
                                  "LineTable) VALUES (?1, ?2, 'PARTITION', ?3, ?4, 'P')");
        Insert partition(handle, "INSERT INTO Billing.tbTolvPartition (IDNum, AccountNum, IsPrimary, AccountIndex, "
                                 "Amount, HospBill, ProfFee, InvoiceNum) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        Insert discount(handle, "INSERT INTO Billing.tbBillingDiscountDetails (IDNum, RevenueID, ItemID, Amount) "
                                "VALUES (?1, ?2, ?3, ?4)");
        Insert guarantor(handle, "INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName, "
                                 "GuarantorAddress, GuarantorTelNum) VALUES (?1, ?2, ?3, ?4)");
        // A payment line's official receipt, and a doctor's fee line's fee to disburse (paid by card, check or
        // cash in turn).
        Insert receipt(handle, "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, Amount, RevenueID) "
                               "VALUES (?1, ?2, ?3, ?4)");
        Insert doctorsFee(handle, "INSERT INTO Billing.tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, "
                                  "PatientClass, PaymentType, Amount, Rate, PaidDate, ClearingDays) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        // Status, RentalWTax and RentalVAT are fixed in the SQL, so 14 columns take 11 values; the
        // electric rate is the eleventh.
        Insert occupant(handle, "INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status, "
                                "RoomId, GrossRental, LightBill, TelBill, WaterBill, Cable, RentalWTax, ElectricRate, "
                                "RentalVAT) VALUES (?1, ?2, ?3, ?4, 'A', ?5, ?6, ?7, ?8, ?9, ?10, 5, ?11, 12)");

        // Lines written as a stay's: its charges, fees and payments, cut off at its discharge (or a visit's
        // billing).
        const auto addLines = [&](Insert& lines, const QString& stay, const QString& hospNum, const QString& account,
                                  const QString& room, int count, int seed, int year, int month, int day,
                                  const QString& cutOff) {
            double total = 0;
            for (int k = 0; k < count; ++k) {
                const LineKind& kind = lineKinds[k % int(std::size(lineKinds))];
                const double amount = 100 + double((qint64(seed) * 31 + k * 17) % 5000);
                // Unique as long as no two callers share a seed: stays pass 0 to Patients - 1 and
                // visits go on from Patients.
                const QString ref = QStringLiteral("L%1-%2").arg(seed).arg(k);
                // The hours run from 9 to 20 and begin again at the thirteenth line.
                const QString when = stamp(year, month, day, 9 + k % 12);
                // A line without a company's account is charged to the patient, under the hospital
                // number.
                lines.Row({stay, hospNum, ref, QString::fromLatin1(kind.revenue), QString::fromLatin1(kind.item), 1.0,
                           amount, when, QString::fromLatin1(kind.drCr), QString::fromLatin1(kind.group),
                           QStringLiteral("00101"), room, account.isEmpty() ? hospNum : account, cutOff});
                if (qstrcmp(kind.revenue, "PY") == 0)
                    receipt.Row({QStringLiteral("OR%1").arg(seed * 10 + k), when, amount, QStringLiteral("PY")});
                if (qstrcmp(kind.revenue, "MD") == 0) {
                    // Seeds 0 to 83 give CD, 84 to 167 CH, 168 to 251 CC, and 252 begins again, so
                    // each stretch of 84 stays covers every year and month with one kind of
                    // payment.
                    static const char* const paidBy[] = {"CD", "CH", "CC"};
                    // The stays of one month share their number's remainder by 84 (7 years of 12 months).
                    const char* type = paidBy[(seed / 84) % 3];
                    // The address tells which table the lines go to, and so whether the fee is an
                    // in-patient's or an out-patient's; addLines must therefore be given inLine
                    // itself for a stay. Only CD carries a rate and only CH has clearing days.
                    doctorsFee.Row({when, QString::fromLatin1(kind.item), stay, QStringLiteral("PATIENT ") + hospNum,
                                    &lines == &inLine ? QStringLiteral("I") : QStringLiteral("O"),
                                    QString::fromLatin1(type), amount, qstrcmp(type, "CD") == 0 ? 3.0 : 0.0, when,
                                    qstrcmp(type, "CH") == 0 ? 3 : 0});
                }
                total += *kind.drCr == 'C' ? -amount : amount;
            }
            // The stays split this total between two accounts; the visits have no use for it.
            return total;
        };

        for (int s = 0; s < Patients; ++s) {
            // The same dates as the stay's row in tbPatient, worked out again from the index.
            const int year = 2020 + s % 7, month = 1 + s % 12, day = 1 + s % 28;
            const QString stay = StayNumber(s), hospNum = HospNum(PatientOfStay(s));
            const QString account = s % 5 ? QString() : QStringLiteral("C0001");
            // Two chosen stays get fixed sizes for the benchmarks to aim at; the others have 3 to
            // 12 lines, so stay 7, if not one of the two, has 10.
            const int count = s == TypicalStay ? TypicalStayLines : s == HeavyStay ? HeavyStayLines : 3 + s % 10;
            // The last value marks a partitioned stay and has to follow the same s % 15 test as
            // the partition rows below.
            header.Row({stay, hospNum, account.isEmpty() ? hospNum : account, QStringLiteral("I"),
                        stamp(year, month, day, 0), QStringLiteral("0"), s % 15 ? 0 : 1});
            const double total = addLines(inLine, stay, hospNum, account, QStringLiteral("W10%1").arg(s % 10), count, s,
                                          year, month, day, discharged(s));
            // The company stays of one stay in two are invoiced; the others wait for their transmittal.
            if (!account.isEmpty() && s % 2 == 0)
                invoiced.Row({stay, QStringLiteral("TI-%1").arg(s)});
            // A multiple of 15 is also a multiple of 5, so the account is never empty here.
            if (s % 15 == 0) {
                const double companyShare = std::round(total * 0.6 * 100) / 100;
                // Taken by subtraction, not as a rounded 40 percent, so that the two shares add up
                // to the total: 351 splits into 210.60 and 140.40.
                const double patientShare = total - companyShare;
                // The company's row is the primary one and has no index; the patient's is index 1.
                // Neither carries an invoice number.
                partition.Row({stay, account, 1, QVariant(), companyShare, companyShare, 0.0, QVariant()});
                partition.Row({stay, hospNum, 0, 1, patientShare, patientShare, 0.0, QVariant()});
                // The pair moves the patient's share from the company's account to the patient's.
                // With a total of 351 it adds 140.40 to one and takes 140.40 from the other, so
                // the stay's sum in the ledger does not change.
                receivable.Row({stay, hospNum, patientShare, discharged(s)});
                receivable.Row({stay, account, -patientShare, discharged(s)});
            }
            if (s % 3 == 0)
                guarantor.Row({stay, QStringLiteral("DELA CRUZ, ROSA"), QStringLiteral("12 MABINI ST."),
                               QStringLiteral("555-0100")});
            if (s % 4 == 0) {
                // Even the shortest stay, of 3 lines, has an LB and a PH line for these to refer
                // to. The amounts are not taken off the total above.
                discount.Row({stay, QStringLiteral("LB"), QStringLiteral("SC"), 50.0});
                discount.Row({stay, QStringLiteral("PH"), QStringLiteral("SC"), 80.0});
            }
        }
        // The visits share what is left of the lines.
        const qint64 left = LedgerLines - inLine.Rows();
        // The stays must be finished first, since their line count decides what is left. The
        // remainder goes one line each to the first visits: 10 lines over 4 visits would be 3, 3,
        // 2 and 2.
        for (int v = 0; v < Visits; ++v) {
            const int year = 2021 + v % 6, month = 1 + v % 12, day = 1 + v % 28;
            const QString visit = VisitNumber(v), hospNum = HospNum(patientOfVisit(v));
            header.Row(
                {visit, hospNum, hospNum, QStringLiteral("O"), stamp(year, month, day, 0), QStringLiteral("0"), 0});
            // The seeds continue after the last stay's, which keeps the references of visits and
            // stays apart.
            addLines(outLine, visit, hospNum, QString(), QStringLiteral("OPD"),
                     int(left / Visits + (v < left % Visits ? 1 : 0)), Patients + v, year, month, day, visitBilled(v));
        }
        // Counted from 1: the first is doctor 90001 in MAB-0001 with a rental of 10500. Rentals
        // repeat every 20 occupants, between 10000 and 19500.
        for (int o = 1; o <= RentalOccupants; ++o)
            occupant.Row({QStringLiteral("9%1").arg(o, 4, 10, QLatin1Char('0')), QStringLiteral("CLINIC%1").arg(o),
                          QStringLiteral("DOCTOR"), QStringLiteral("MEDICAL ARTS"),
                          QStringLiteral("MAB-%1").arg(o, 4, 10, QLatin1Char('0')), 10000.0 + (o % 20) * 500,
                          800.0 + o % 7 * 50, o % 2 ? 450.0 : 0.0, 300.0, o % 3 ? 0.0 : 600.0, 12.5});
        // Printed inside the block, while the inserts still hold their counts. The receivable
        // lines are counted in the table because triggers write most of them; this handle sees its
        // own rows before the COMMIT.
        std::fprintf(stderr,
                     "... %lld in-patient lines, %lld out-patient lines, %lld receivable lines, %lld headers, %lld "
                     "partition rows, %lld discount details, %lld guarantors, %lld receipts, %lld doctors' fees and "
                     "%lld rental occupants added.\n",
                     static_cast<long long>(inLine.Rows()), static_cast<long long>(outLine.Rows()),
                     static_cast<long long>(NativeNumber(handle, "SELECT count(*) FROM Billing.tbTolvLedger")),
                     static_cast<long long>(header.Rows()), static_cast<long long>(partition.Rows()),
                     static_cast<long long>(discount.Rows()), static_cast<long long>(guarantor.Rows()),
                     static_cast<long long>(receipt.Rows()), static_cast<long long>(doctorsFee.Rows()),
                     static_cast<long long>(occupant.Rows()));
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(handle);
    markBuilt(folder_, QStringLiteral("ledger"));
}

std::shared_ptr<localserver::LocalServer> ScaledHospital::Open() const
{
    return localserver::LocalServer::OpenFolder(folder_, localserver::Seed::Demo);
}

// Use one capture at a time: the destructor clears the trace without asking which capture set it.
CapturedSql::CapturedSql()
    : statements_(std::make_shared<QStringList>()),
      started_(std::make_shared<std::vector<std::chrono::steady_clock::time_point>>())
{
    static std::mutex mutex;
    // The trace holds the lists through shared pointers, not through this object, so a call still
    // running when the capture is destroyed writes to lists that exist.
    localserver::SetStatementTrace([statements = statements_, started = started_](const QString& sql) {
        // Statements may come from several threads. Under one lock the two lists grow together,
        // and index i means the same statement in both. The reading methods take no lock, so call
        // them when the traced work is over.
        std::lock_guard<std::mutex> lock(mutex);
        statements->append(sql);
        started->push_back(std::chrono::steady_clock::now());
    });
}

// Looks at the statements from first up to, but not including, last. A gap runs from one
// statement's start to the next one's, so it holds the program's own work in between as well as
// the SQL.
void CapturedSql::PrintGaps(qsizetype first, qsizetype last, std::chrono::steady_clock::time_point end) const
{
    // Zero when the variable is unset or not a number, and then nothing is printed.
    const int count = qEnvironmentVariableIntValue("AR_BENCH_GAPS");
    if (count <= 0 || first >= last || last > qsizetype(started_->size()))
        return;
    std::vector<std::pair<double, qsizetype>> gaps;
    for (qsizetype i = first; i < last; ++i) {
        // The last statement has no successor in the range, so its gap ends at the caller's end
        // time: for 2 to 5 the gaps are 2 to 3, 3 to 4 and 4 to end.
        const auto next = i + 1 < last ? (*started_)[std::size_t(i + 1)] : end;
        gaps.emplace_back(std::chrono::duration<double, std::milli>(next - (*started_)[std::size_t(i)]).count(), i);
    }
    std::sort(gaps.begin(), gaps.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "%lld statements; the longest until the next began:\n", static_cast<long long>(last - first));
    for (std::size_t i = 0; i < std::min(gaps.size(), std::size_t(count)); ++i)
        std::fprintf(stderr, "%9.2f ms  %s\n", gaps[i].first,
                     qPrintable(statements_->at(gaps[i].second).left(240).simplified()));
}

CapturedSql::~CapturedSql()
{
    localserver::SetStatementTrace({});
}

QStringList CapturedSql::Reads() const
{
    QStringList reads;
    for (const QString& sql : *statements_) {
        // Six letters are enough for both words, as "with x as" becomes "WITH X". Statements the
        // trace marks with a leading "-- " match neither and are left out.
        const QString start = sql.trimmed().left(6).toUpper();
        if ((start.startsWith(QLatin1String("SELECT")) || start.startsWith(QLatin1String("WITH"))) &&
            !isCatalogueRead(sql))
            reads.append(sql);
    }
    return reads;
}

QStringList CapturedSql::Work(qsizetype first, qsizetype last) const
{
    static const QStringList control = {QStringLiteral("BEGIN"),     QStringLiteral("COMMIT"),
                                        QStringLiteral("END"),       QStringLiteral("ROLLBACK"),
                                        QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    QStringList work;
    for (const QString& sql : Replay(first, last)) {
        // The first word is compared whole, so "BEGIN IMMEDIATE" counts as BEGIN and is dropped.
        if (!control.contains(sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper()))
            work.append(sql);
    }
    return work;
}

QStringList CapturedSql::Replay(qsizetype first, qsizetype last) const
{
    QStringList work;
    // A negative last means up to the end. With 2 and 5 it takes three statements, 2, 3 and 4.
    // Transaction statements stay in, unlike in Work.
    for (const QString& sql : statements_->mid(first, last < 0 ? -1 : last - first)) {
        if (!isCatalogueRead(sql))
            work.append(sql);
    }
    return work;
}

// Opened at the first call, which also builds the hospital if nothing has yet, and held until the
// program ends.
std::shared_ptr<localserver::LocalServer> BareServer()
{
    static std::shared_ptr<localserver::LocalServer> server = ScaledHospital::Instance().Open();
    return server;
}

// One handle shared by all callers, who must not close it.
sqlite3* UndoHandle()
{
    static sqlite3* handle = BareServer()->OpenHandle();
    return handle;
}

// Gives the first column of the first row. SQL that fails, a result without rows and a NULL all
// come back as 0, so a caller cannot tell them from a real zero.
qint64 NativeNumber(sqlite3* handle, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    qint64 value = 0;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    // Finalizing a null statement does nothing, so the failed prepare needs no branch of its own.
    sqlite3_finalize(stmt);
    return value;
}

// The handle belongs to this object from here on and is closed by the destructor.
BareSqlite::BareSqlite(const localserver::LocalServer& server) : handle_(server.OpenHandle())
{
}

BareSqlite::~BareSqlite()
{
    sqlite3_close_v2(handle_);
}

// Returns the rows of all the statements together. Preparing is done anew in each call and so is
// part of the time measured.
qint64 BareSqlite::Run(const QStringList& statements)
{
    qint64 rows = 0;
    for (const QString& sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare SQLite cannot run: %s\n  %s\n", sqlite3_errmsg(handle_), text.constData());
            // A statement that does not compile is reported and passed over; it adds neither rows
            // nor time of its own to the result. There is nothing to finalize, as SQLite leaves
            // the pointer null.
            continue;
        }
        const int columns = sqlite3_column_count(stmt);
        // A write has no columns and gives no rows, but this first step is what carries it out.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Each value is fetched as text so that the cost of reading the row is counted too,
            // not just that of finding it.
            for (int c = 0; c < columns; ++c)
                sqlite3_column_text(stmt, c);
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    return rows;
}

QStringList BareSqlite::Replayable(const QString& path, const QStringList& statements)
{
    std::fprintf(stderr, "%s runs:\n", qPrintable(path));
    QStringList replayed;
    for (const QString& sql : statements) {
        // The trace's mark for SQL run inside a server function. The statement that called the
        // function does that work, so replaying this one too would count it twice.
        const bool inner = sql.startsWith(QLatin1String("-- "));
        // The bare handle lacks the server's own functions, so SQL that calls one fails to compile
        // here.
        const bool replayable = !inner && Prepares(sql);
        std::fprintf(stderr, "  %s%s\n", qPrintable(sql.left(600)),
                     inner        ? " (inside a server function)"
                     : replayable ? ""
                                  : " (a server function: not replayed)");
        // The mark's three characters are cut off, since otherwise the whole line would be a
        // comment to SQLite. For SQL that does not compile, the plan printed is SQLite's error
        // message.
        for (const QString& step : Plan(inner ? sql.mid(3) : sql))
            std::fprintf(stderr, "    plan: %s\n", qPrintable(step));
        if (replayable)
            replayed.append(sql);
    }
    // AR_BENCH_SQL=<folder>: the replayed statements kept as <path>.sql, for bench_lines replay to run in a
    // process of its own (a whole-process timer's yardstick beside the program's path).
    if (const QString kept = qEnvironmentVariable("AR_BENCH_SQL"); !kept.isEmpty()) {
        // QFile makes no folders, so the one for this path has to exist. If the file cannot be
        // opened, nothing is kept and the list is still returned.
        QFile file(QDir(kept).filePath(path + QStringLiteral(".sql")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(replayed.join(ReplaySeparator).toUtf8());
    }
    return replayed;
}

QStringList BareSqlite::Plan(const QString& sql)
{
    QStringList lines;
    sqlite3_stmt* stmt = nullptr;
    // EXPLAIN QUERY PLAN describes the statement without running it, so a write can be passed here
    // and changes nothing.
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        return {QString::fromUtf8(sqlite3_errmsg(handle_))};
    // Column 3 holds the readable description; the ones before it are numbers that place the step
    // in the plan's tree, which this flat list drops.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        lines.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))));
    sqlite3_finalize(stmt);
    return lines;
}

// Compiling is enough to find unknown tables and functions, and since the statement is not
// stepped, it has no effect on the data.
bool BareSqlite::Prepares(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const bool prepared = sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &stmt, nullptr) == SQLITE_OK;
    sqlite3_finalize(stmt);
    return prepared;
}

} // namespace bench
