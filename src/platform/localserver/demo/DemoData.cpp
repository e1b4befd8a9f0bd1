#include "platform/localserver/demo/DemoData.h"

#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/Password.h"

#include <QDate>

#include <cmath>
#include <mutex>

namespace localserver::demo {

namespace {

using Row = QList<QVariant>;

// Inserts rows into the tables of the databases being seeded, and into no other.
class Writer {
public:
    Writer(LocalConnection& connection, const QStringList& databases)
        : connection_(connection), databases_(databases)
    {
    }

    bool Wants(const QString& database) const { return databases_.contains(database, Qt::CaseInsensitive); }

    void Insert(const QString& database, const QString& table, const QStringList& columns, const QList<Row>& rows)
    {
        if (!Wants(database) || rows.isEmpty())
            return;
        QStringList placeholders;
        for (int i = 1; i <= columns.size(); ++i)
            placeholders.append(QStringLiteral("?%1").arg(i));
        const QString sql = QStringLiteral("INSERT INTO \"%1\".\"%2\" (%3) VALUES (%4)")
                                .arg(database, table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
        for (const Row& row : rows)
            connection_.RunNative(sql, row);
    }

    LocalConnection& Connection() { return connection_; }

private:
    LocalConnection& connection_;
    QStringList databases_;
};

QString date(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QStringLiteral("%1-%2-%3 %4:%5:00.000")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

QString dateOf(const QDate& day, int hour = 0, int minute = 0)
{
    return date(day.year(), day.month(), day.day(), hour, minute);
}

// The discharge date of a stay, kept as the admission module writes it.
QString dischargeText(const QDate& day)
{
    return day.toString(QStringLiteral("dd-MM-yyyy"));
}

// The stored forms of the demo passwords are derived once per process: deriving is deliberately slow.
QString storedPassword(const char* password)
{
    static std::mutex mutex;
    static QHash<QByteArray, QString> derived;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = derived.constFind(password);
    if (it == derived.constEnd())
        it = derived.insert(password, HashPassword(QString::fromLatin1(password)));
    return *it;
}

void seedSettings(Writer& w)
{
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
               storedPassword("receivable123"), 1000000.0, QString::fromLatin1(ClientCode), 0, 0, 0,
               0, 0, QStringLiteral("100"), 0, 0, 0, 0}});

    // The switch row: every feature switch off (start-up adds the switch columns a table lacks).
    if (w.Wants(QStringLiteral("Billing"))) {
        const QStringList columns = w.Connection().Columns(QStringLiteral("Billing"), QStringLiteral("tbHospitalInfo"));
        QStringList switches;
        Row values;
        for (const QString& column : columns)
            if (column.startsWith(QLatin1String("Activate"), Qt::CaseInsensitive)) {
                switches.append(column);
                values.append(QStringLiteral("0"));
            }
        if (switches.isEmpty())
            w.Connection().RunNative(QStringLiteral("INSERT INTO Billing.tbHospitalInfo DEFAULT VALUES"));
        else
            w.Insert(QStringLiteral("Billing"), QStringLiteral("tbHospitalInfo"), switches, {values});
    }
}

struct DemoUser {
    const char* employeeId;
    const char* userName;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* position;
    const char* password;
    bool allRights;
};

void seedUsers(Writer& w)
{
    static const DemoUser users[] = {
        {"00101", "ADMIN", "ADMINISTRATOR", "SYSTEM", "", "Credit and Collection Head", "admin123", true},
        {"00102", "CLERK", "MANALASTAS", "LORNA", "DIZON", "Billing Clerk", "clerk123", false},
    };
    QList<Row> masters, rights;
    for (const DemoUser& user : users) {
        masters.append({QString::fromLatin1(user.employeeId), QString::fromLatin1(user.userName),
                        QString::fromLatin1(user.lastName), QString::fromLatin1(user.firstName),
                        QString::fromLatin1(user.middleName), QString::fromLatin1(user.position),
                        storedPassword(user.password), QStringLiteral("7"), user.allRights ? 1 : 0});
    }
    w.Insert(QStringLiteral("Password"), QStringLiteral("tbPasswordMaster"),
             {QStringLiteral("EmployeeID"), QStringLiteral("UserName"), QStringLiteral("LastName"),
              QStringLiteral("FirstName"), QStringLiteral("MiddleName"), QStringLiteral("Position"),
              QStringLiteral("PasswordHash"), QStringLiteral("DeptCode"), QStringLiteral("UserSettings")},
             masters);

    // Rights of the receivable application (form type 3): the administrator may do everything, the clerk
    // the daily work of billing without verification, bad debts or cancellations.
    const QStringList flags{
        QStringLiteral("Verify"), QStringLiteral("Reports"), QStringLiteral("BuildFile"),
        QStringLiteral("PartitionAccount"), QStringLiteral("UpdateAccount"), QStringLiteral("SOA"),
        QStringLiteral("MasterFile"), QStringLiteral("PatientLedger"), QStringLiteral("Allocation"),
        QStringLiteral("Blocklist"), QStringLiteral("ManualAR"), QStringLiteral("CIFile"),
        QStringLiteral("RecomputeBill"), QStringLiteral("UpdateBill"), QStringLiteral("AdjustBill"),
        QStringLiteral("ResetPartation"), QStringLiteral("ExcludePhic"), QStringLiteral("BadDebt"),
        QStringLiteral("MedicareAdjustment"), QStringLiteral("OpenLateCharge"), QStringLiteral("UpdateFooter"),
        QStringLiteral("ORCancellation")};
    const QStringList clerkDenied{QStringLiteral("Verify"), QStringLiteral("BuildFile"),
                                  QStringLiteral("Blocklist"), QStringLiteral("BadDebt"),
                                  QStringLiteral("MedicareAdjustment"), QStringLiteral("ORCancellation"),
                                  QStringLiteral("ResetPartation"), QStringLiteral("ExcludePhic")};
    if (w.Wants(QStringLiteral("Billing"))) {
        // Only the rights columns that the table has.
        QStringList present;
        for (const QString& column :
             w.Connection().Columns(QStringLiteral("Billing"), QStringLiteral("tbFinancialUserSettings")))
            for (const QString& flag : flags)
                if (column.compare(flag, Qt::CaseInsensitive) == 0)
                    present.append(column);
        for (const DemoUser& user : users) {
            Row row{QString::fromLatin1(user.employeeId), QStringLiteral("3")};
            for (const QString& flag : present)
                row.append(user.allRights || !clerkDenied.contains(flag, Qt::CaseInsensitive) ? 1 : 0);
            rights.append(row);
        }
        w.Insert(QStringLiteral("Billing"), QStringLiteral("tbFinancialUserSettings"),
                 QStringList{QStringLiteral("UserID"), QStringLiteral("FormType")} + present, rights);
    }
}

void seedBuildFile(Writer& w)
{
    w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoCompany"),
             {QStringLiteral("AccountNum"), QStringLiteral("Company"), QStringLiteral("Class")},
             {{QStringLiteral("C0001"), QStringLiteral("MABUHAY HEALTH PLAN, INC."), QStringLiteral("H")},
              {QStringLiteral("C0002"), QStringLiteral("KALINGA MEDICAL CARE (HMO)"), QStringLiteral("H")},
              {QStringLiteral("C0003"), QStringLiteral("LUNTIAN SHIPPING LINES"), QStringLiteral("C")},
              {QStringLiteral("C0004"), QStringLiteral("BAYANIHAN POWER COOPERATIVE"), QStringLiteral("C")},
              {QStringLiteral("C0005"), QStringLiteral("DEMO GENERAL HOSPITAL EMPLOYEES"), QStringLiteral("E")},
              {QStringLiteral("C0006"), QStringLiteral("NATIONAL HEALTH INSURANCE (DEMO)"), QStringLiteral("P")}});

    w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoDoctor"),
             {QStringLiteral("DoctorID"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
              QStringLiteral("MiddleName")},
             {{QStringLiteral("D001"), QStringLiteral("ALCANTARA"), QStringLiteral("RAMON"), QStringLiteral("SISON")},
              {QStringLiteral("D002"), QStringLiteral("BUENAVENTURA"), QStringLiteral("CARMELA"), QStringLiteral("YAP")},
              {QStringLiteral("D003"), QStringLiteral("DIMAGIBA"), QStringLiteral("ERNESTO"), QStringLiteral("LUNA")},
              {QStringLiteral("D004"), QStringLiteral("ESGUERRA"), QStringLiteral("TERESITA"), QStringLiteral("ONG")},
              {QStringLiteral("D005"), QStringLiteral("MAGBANUA"), QStringLiteral("FELIPE"), QStringLiteral("CRUZ")},
              {QStringLiteral("D006"), QStringLiteral("PANGILINAN"), QStringLiteral("ISABEL"), QStringLiteral("TAN")}});

    w.Insert(QStringLiteral("Build_File"), QStringLiteral("tbCoRevenueCode"),
             {QStringLiteral("RevenueID"), QStringLiteral("ItemName"), QStringLiteral("RecordStatus")},
             {{QStringLiteral("RB"), QStringLiteral("ROOM AND BOARD"), QStringLiteral("A")},
              {QStringLiteral("LB"), QStringLiteral("LABORATORY"), QStringLiteral("A")},
              {QStringLiteral("XR"), QStringLiteral("RADIOLOGY"), QStringLiteral("A")},
              {QStringLiteral("PH"), QStringLiteral("PHARMACY"), QStringLiteral("A")},
              {QStringLiteral("CS"), QStringLiteral("CENTRAL SUPPLY"), QStringLiteral("A")},
              {QStringLiteral("OR"), QStringLiteral("OPERATING ROOM"), QStringLiteral("A")},
              {QStringLiteral("ER"), QStringLiteral("EMERGENCY ROOM"), QStringLiteral("A")},
              {QStringLiteral("MD"), QStringLiteral("PROFESSIONAL FEE"), QStringLiteral("A")},
              {QStringLiteral("PY"), QStringLiteral("PAYMENT"), QStringLiteral("A")}});
}

// Patients, their stays and visits, and what was charged and paid on them.
void seedPatients(Writer& w)
{
    static const char* const lastNames[] = {
        "DELA CRUZ", "SANTOS",    "REYES",     "DEL ROSARIO", "GARCIA",   "MENDOZA",  "BAUTISTA",
        "VILLANUEVA", "DELOS REYES", "RAMOS", "AQUINO",      "CASTILLO", "DEL MUNDO", "FERNANDEZ",
        "NAVARRO",   "PASCUAL",   "SORIANO",   "TOLENTINO",   "VALDEZ",   "MANALO",   "SALVADOR",
        "DELEON",    "CRUZ",      "LACSON",    "MAGSAYSAY",   "OCAMPO",   "PADILLA",  "QUIAMBAO",
        "RIVERA",    "SAMONTE",   "TAMAYO",    "UMALI",       "VERGARA",  "YBANEZ",   "ZAMORA",
        "DE GUZMAN"};
    static const char* const firstNames[] = {"JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "LUZVIMINDA", "ANDRES",
                                             "CORAZON", "RICARDO", "ELENA", "ROMEO", "TERESA"};
    static const char* const middleNames[] = {"LOPEZ", "GONZALES", "AGUILAR", "MERCADO", "SERRANO", "FLORES"};
    static const char* const accounts[] = {"", "C0001", "", "C0003", "C0002", "", "C0004", "C0005"};
    static const char* const revenues[] = {"RB", "LB", "XR", "PH", "CS", "OR", "ER", "MD"};
    static const char* const doctors[] = {"D001", "D002", "D003", "D004", "D005", "D006"};

    const int patientCount = int(std::size(lastNames));
    QList<Row> masters, inPatients, outPatients, headers, bills, opBills, receipts;
    int inStays = 0, outVisits = 0, refNum = 0, orNum = 0;
    for (int p = 0; p < patientCount; ++p) {
        const QString hospNum = QStringLiteral("%1").arg(1001 + p, 8, 10, QLatin1Char('0'));
        const bool male = p % 2 == 0;
        const QDate birth(1940 + (p * 7) % 70, 1 + p % 12, 1 + (p * 5) % 28);
        const QString account = QString::fromLatin1(accounts[p % std::size(accounts)]);
        masters.append({hospNum, QString::fromLatin1(lastNames[p]), QString::fromLatin1(firstNames[p % std::size(firstNames)]),
                        QString::fromLatin1(middleNames[p % std::size(middleNames)]),
                        male ? QStringLiteral("M") : QStringLiteral("F"), dateOf(birth),
                        p == 9 ? QStringLiteral("B") : QString()});

        // Most patients have one stay; every third one also an earlier one, so a patient can have several.
        const int stays = p % 3 == 0 ? 2 : 1;
        for (int s = 0; s < stays; ++s) {
            const bool inPatient = (p + s) % 2 == 0;
            const QDate admitted = QDate(2026, 9, 1).addDays((p * 11 + s * 37) % 95);
            const bool discharged = s > 0 || p % 4 != 1;
            const QDate dischargedOn = admitted.addDays(inPatient ? 2 + p % 6 : 0);
            QString idNum;
            if (inPatient) {
                idNum = QStringLiteral("%1").arg(501 + inStays++, 7, 10, QLatin1Char('0'));
                inPatients.append({idNum, hospNum, dateOf(admitted, 8 + p % 10, (p * 13) % 60),
                                   discharged ? QVariant(dischargeText(dischargedOn)) : QVariant(),
                                   discharged ? QVariant(dateOf(dischargedOn, 9)) : QVariant(), account,
                                   QStringLiteral("W%1").arg(100 + p % 12), 0});
            } else {
                idNum = QStringLiteral("P%1").arg(701 + outVisits++, 7, 10, QLatin1Char('0'));
                outPatients.append({idNum, hospNum, dateOf(admitted, 9 + p % 8), dischargeText(admitted),
                                    dateOf(admitted, 15), account, 0});
            }
            // The receivable header of the stay.
            headers.append({idNum, hospNum, account.isEmpty() ? hospNum : account,
                            inPatient ? QStringLiteral("I") : QStringLiteral("O"),
                            discharged ? QVariant(dateOf(dischargedOn)) : QVariant(), QStringLiteral("A"), 0});

            // Charges: three to six lines; the professional fee names a doctor.
            const int lines = 3 + (p + s) % 4;
            double total = 0;
            for (int l = 0; l < lines; ++l) {
                const char* revenue = revenues[(p + l * 3 + s) % std::size(revenues)];
                const double amount = 250.0 * (1 + (p * 7 + l * 5) % 17) + (l % 2 ? 0.5 : 0.0);
                total += amount;
                const QString ref = QStringLiteral("C%1AR").arg(++refNum, 6, 10, QLatin1Char('0'));
                const QString itemId = QString::fromLatin1(revenue) == QLatin1String("MD")
                                           ? QString::fromLatin1(doctors[(p + l) % std::size(doctors)])
                                           : QStringLiteral("%1%2").arg(QString::fromLatin1(revenue)).arg(100 + l);
                Row line{idNum, ref, QString::fromLatin1(revenue), itemId, 1, amount,
                         dateOf(admitted.addDays(l % 3), 11 + l), QStringLiteral("D")};
                (inPatient ? bills : opBills).append(line);
            }
            // A payment on every other stay: part of the bill, by official receipt.
            if ((p + s) % 2 == 1 || !discharged) {
                const double paid = std::floor(total / 2);
                const QString orNumber = QStringLiteral("OR%1").arg(++orNum, 6, 10, QLatin1Char('0'));
                receipts.append({orNumber, dateOf(dischargedOn, 14), paid, idNum});
                Row credit{idNum, orNumber, QStringLiteral("PY"), QStringLiteral("CASH"), 1, paid,
                           dateOf(dischargedOn, 14), QStringLiteral("C")};
                (inPatient ? bills : opBills).append(credit);
            }
        }
    }

    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbMaster"),
             {QStringLiteral("HospNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
              QStringLiteral("MiddleName"), QStringLiteral("Sex"), QStringLiteral("BirthDate"),
              QStringLiteral("PatientStatus")},
             masters);
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbPatient"),
             {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate"),
              QStringLiteral("DcrDate"), QStringLiteral("BillingDate"), QStringLiteral("AccountNum"),
              QStringLiteral("RoomID"), QStringLiteral("isMultiple")},
             inPatients);
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbOutPatient"),
             {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AdmDate"),
              QStringLiteral("DcrDate"), QStringLiteral("BillingDate"), QStringLiteral("AccountNum"),
              QStringLiteral("isMultiple")},
             outPatients);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvMaster"),
             {QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AccountNum"),
              QStringLiteral("PatientType"), QStringLiteral("ARDate"), QStringLiteral("AccountStatus"),
              QStringLiteral("isMultiple")},
             headers);
    const QStringList lineColumns{QStringLiteral("IDNum"),  QStringLiteral("RefNum"),   QStringLiteral("RevenueID"),
                                  QStringLiteral("ItemID"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
                                  QStringLiteral("TransDate"), QStringLiteral("DrCr")};
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillDailyBill"), lineColumns, bills);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbBillOPDailyOut"), lineColumns, opBills);
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbCashORMaster"),
             {QStringLiteral("RefNum"), QStringLiteral("TransDate"), QStringLiteral("Amount"), QStringLiteral("IDNum")},
             receipts);

    // The numbering counters continue after the demo's own numbers.
    w.Insert(QStringLiteral("Patient_Data"), QStringLiteral("tbNumberCounter"),
             {QStringLiteral("CounterName"), QStringLiteral("LastNumber")},
             {{QStringLiteral("HospNum"), 1000 + patientCount},
              {QStringLiteral("IDNum"), 500 + inStays},
              {QStringLiteral("OPDID"), 700 + outVisits}});
    w.Insert(QStringLiteral("Billing"), QStringLiteral("tbTolvBSNum"),
             {QStringLiteral("BSNum"), QStringLiteral("BSIPDNum"), QStringLiteral("BSOPDNum")}, {{0, 0, 0}});
}

} // namespace

void Seed(LocalConnection& connection, const QStringList& databases)
{
    Writer writer(connection, databases);
    connection.RunNative(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        seedSettings(writer);
        seedUsers(writer);
        seedBuildFile(writer);
        seedPatients(writer);
        connection.RunNative(QStringLiteral("COMMIT"));
    } catch (const db::Error& error) {
        connection.RunNative(QStringLiteral("ROLLBACK"));
        throw db::Error(QStringLiteral("The demo data could not be written: %1").arg(error.Description()),
                        error.Statement(), error.NativeCode());
    }
}

} // namespace localserver::demo
