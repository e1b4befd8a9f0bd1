/*
 * Checks and writes the first rows of a new hospital: its settings, its counters and its first
 * administrator. SeedNewHospital asks NewHospitalRefusal before the first insert, then sends
 * nearly every row through insertRow on the caller's connection. The counter rows come from
 * FirstCounters and NamedCounters, while ProcedureCounters is a description for callers that
 * seeding does not read. The schema must already be in place, because two tables are filled from
 * the columns they have. Nothing here begins or commits a transaction, so undoing a half-written
 * hospital is up to the caller.
 */
#include "platform/localserver/NewHospital.h"

#include "platform/crypto/Password.h"
#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"

#include <QRandomGenerator>

namespace localserver {

namespace {

// Columns and values pair up by position and must be equally long. The names become part of the
// SQL text, column names without quotes, so pass only plain identifiers from constants or the
// schema; anything a person typed belongs in values, which are bound.
void insertRow(LocalConnection& connection, const QString& database, const QString& table, const QStringList& columns,
               const QList<QVariant>& values)
{
    // SQLite numbers its parameters from 1, so two columns give "?1, ?2".
    QStringList placeholders;
    for (int i = 1; i <= columns.size(); ++i)
        placeholders.append(QStringLiteral("?%1").arg(i));
    connection.RunNative(
        QStringLiteral("INSERT INTO \"%1\".\"%2\" (%3) VALUES (%4)")
            .arg(database, table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
        values);
}

// A text that no one typed and no one can know: the settings row needs a receivable password, which no window of
// the program asks for; a new hospital's is one that opens nothing.
QString unknowableSecret()
{
    // Each call gives a different text, and the caller stores only its hash. The 32 random bytes
    // become 44 characters of base64, plain ASCII, so the Latin-1 conversion loses nothing.
    QByteArray bytes(32, '\0');
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toBase64());
}

// One rule for a text of NewHospital. The member pointer lets a single loop read whichever field
// the rule is about; `what` begins in lower case because it also stands in the middle of a
// message.
struct TypedValue {
    const char* what;
    QString NewHospital::*field;
    int width;
    bool needed;
};

} // namespace

// Each entry becomes one row, its columns and values paired by position: tbTolvBSNum gets a single
// row with three zeros. The list is built at the first call and lives until the program ends, so
// the reference may be kept.
const QList<CounterRow>& FirstCounters()
{
    // Each at the number before the first, so that the first drawn is 1 (the commission runs' number is kept as
    // ten digits of text).
    static const QList<CounterRow> counters{
        {"Billing", "tbTolvBSNum", {"BSNum", "BSIPDNum", "BSOPDNum"}, {0, 0, 0}},
        {"Billing", "tbBillRefundVoucherNumber", {"LastRVNum"}, {0}},
        {"Billing", "tbBillChargeSlip", {"LastChargeSlipNumber"}, {0}},
        {"Billing", "tbTolvLastNumber", {"ControlNum"}, {0}},
        {"Billing", "tbAssessmentNum", {"RentalNum"}, {0}},
        {"Billing", "tbTolvLastCommissionNum", {"LastCommissionNum"}, {QStringLiteral("0000000000")}},
        {"Billing", "tbTolvCommissionNumber", {"LastCommissionNum"}, {0}},
        {"Billing", "tbTolvLastEndorsementNumber", {"LastInvoiceNum"}, {0}},
        {"Billing", "tbBillSOANumberCounter", {"LastFinalNum", "LastTemporaryNum"}, {0, 0}},
        {"Billing", "tbTOLVLastRefNum", {"RefNum"}, {0}},
        {"Billing", "tbDoctorLastNum", {"DocNum"}, {0}},
    };
    return counters;
}

// Only `series` tells all entries apart: the first three share a table and differ in counterName,
// the last two share procedure and table and differ in column.
const QList<ProcedureCounter>& ProcedureCounters()
{
    static const QList<ProcedureCounter> counters{
        {"HospitalNumber", "Patient_Data..sp_adm_GetNewHospNum", "Patient_Data..tbNumberCounter", "LastNumber",
         "HospNum", 8},
        {"Admission", "Patient_Data..sp_adm_GetTempIDNum", "Patient_Data..tbNumberCounter", "LastNumber", "IDNum", 7},
        {"Visit", "Patient_Data..sp_aopd_GetNewOPDID", "Patient_Data..tbNumberCounter", "LastNumber", "OPDID", 7},
        {"StatementOfAccount", "Billing..sp_Billing_GenerateSoaNumber", "Billing..tbBillSOANumberCounter",
         "LastFinalNum", nullptr, 8},
        {"TemporaryStatementOfAccount", "Billing..sp_Billing_GenerateSoaNumber", "Billing..tbBillSOANumberCounter",
         "LastTemporaryNum", nullptr, 8},
    };
    return counters;
}

// The first three entries of ProcedureCounters find their rows by these names, so both places must
// spell them alike.
QStringList NamedCounters()
{
    return {QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("OPDID")};
}

// Gives the first failure only, in the order of the table below, then the client code's letters,
// then the password.
QString NewHospitalRefusal(const NewHospital& hospital)
{
    static const TypedValue typed[] = {
        {"the hospital's name", &NewHospital::name, 100, true},
        {"the address", &NewHospital::address, 200, true},
        {"the finance officer", &NewHospital::financeOfficer, 60, false},
        {"the client code", &NewHospital::clientCode, 10, true},
        {"the administrator's employee ID", &NewHospital::adminEmployeeId, 10, true},
        {"the administrator's user name", &NewHospital::adminUserName, 20, true},
        {"the administrator's last name", &NewHospital::adminLastName, 50, true},
        {"the administrator's first name", &NewHospital::adminFirstName, 50, false},
    };
    for (const TypedValue& w : typed) {
        // Measured trimmed, as SeedNewHospital stores it: an address of blanks counts as missing,
        // and blanks around a name do not use up its 100 characters.
        const QString value = (hospital.*w.field).trimmed();
        if (w.needed && value.isEmpty())
            return QStringLiteral("Please enter %1.").arg(QLatin1String(w.what));
        // The length counts UTF-16 units. The first letter is raised for the start of the
        // sentence: "The address may have at most 200 characters."
        if (value.size() > w.width)
            return QStringLiteral("%1 may have at most %2 characters.")
                .arg(QString(QLatin1String(w.what)).replace(0, 1, QChar(w.what[0]).toUpper()))
                .arg(w.width);
    }
    // The limit of 128 keeps out accented letters and other scripts' digits, which
    // isLetterOrNumber alone accepts. "A-1" is refused for its hyphen.
    for (const QChar c : hospital.clientCode.trimmed())
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return QStringLiteral("The client code names the hospital's reports folder: letters and digits only.");
    // The password is judged as typed, blanks included, just as it is hashed later.
    return crypto::PasswordRefusal(hospital.adminPassword);
}

void SeedNewHospital(LocalConnection& connection, const NewHospital& hospital)
{
    const QString refusal = NewHospitalRefusal(hospital);
    if (!refusal.isEmpty())
        throw db::Error(refusal);
    const QString billing = QStringLiteral("Billing");
    insertRow(connection, QStringLiteral("Patient_Data"), QStringLiteral("tbHospitalInfo"),
              {QStringLiteral("Company"), QStringLiteral("Address1"), QStringLiteral("TinNo"),
               QStringLiteral("ContactNo"), QStringLiteral("FinanceOfficer"), QStringLiteral("MtsServerName"),
               QStringLiteral("ReceivablePassword"), QStringLiteral("NAROLLimit"), QStringLiteral("ClientName"),
               QStringLiteral("isChargeUnusedPackageItems"), QStringLiteral("isHMOItemized"),
               QStringLiteral("isHMOTabular"), QStringLiteral("isLoyaltyCard"), QStringLiteral("isSOAColumnar"),
               QStringLiteral("ReportViewerSize"), QStringLiteral("IsAllowDiscountRange"),
               QStringLiteral("isAllowZeroHBAllocate"), QStringLiteral("isAllowClinicSystemSetup"),
               QStringLiteral("isAllowTransmittalValidateCancel")},
              {hospital.name.trimmed(), hospital.address.trimmed(), QString(), QString(),
               hospital.financeOfficer.trimmed(), QStringLiteral("(local)"), crypto::HashPassword(unknowableSecret()),
               0, hospital.clientCode.trimmed().toUpper(), 0, 0, 0, 0, 0, QStringLiteral("100"), 0, 0, 0, 0});

    // The feature switches' row, every switch off (start-up adds the switch columns the table lacks).
    QStringList switches;
    QList<QVariant> off;
    // Reading the switches from the table itself means a new Activate column is set to off without
    // a change here.
    for (const QString& column : connection.Columns(billing, QStringLiteral("tbHospitalInfo")))
        if (column.startsWith(QLatin1String("Activate"), Qt::CaseInsensitive)) {
            switches.append(column);
            off.append(QStringLiteral("0"));
        }
    // With no switch column, insertRow would build empty parentheses, which SQLite rejects; the
    // table still gets its row this way.
    if (switches.isEmpty())
        connection.RunNative(QStringLiteral("INSERT INTO Billing.tbHospitalInfo DEFAULT VALUES"));
    else
        insertRow(connection, billing, QStringLiteral("tbHospitalInfo"), switches, off);

    for (const CounterRow& counter : FirstCounters())
        insertRow(connection, QString::fromLatin1(counter.database), QString::fromLatin1(counter.table),
                  counter.columns, counter.values);
    for (const QString& name : NamedCounters())
        insertRow(connection, QStringLiteral("Patient_Data"), QStringLiteral("tbNumberCounter"),
                  {QStringLiteral("CounterName"), QStringLiteral("LastNumber")}, {name, 0});

    // The administrator: an employee of the password module, this program's log-in with the right to the user
    // settings, and every right of this program.
    const QString employee = hospital.adminEmployeeId.trimmed();
    // The same trimmed employee ID goes into all three of the administrator's rows and ties them
    // together.
    insertRow(connection, QStringLiteral("Password"), QStringLiteral("tbPasswordMaster"),
              {QStringLiteral("EmployeeID"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
               QStringLiteral("MiddleName")},
              {employee, hospital.adminLastName.trimmed(), hospital.adminFirstName.trimmed(), QString()});
    insertRow(connection, billing, QStringLiteral("tbTolvUser"),
              {QStringLiteral("EmployeeID"), QStringLiteral("UserName"), QStringLiteral("Position"),
               QStringLiteral("PasswordHash"), QStringLiteral("DeptCode"), QStringLiteral("UserSettings")},
              {employee, hospital.adminUserName.trimmed(), QStringLiteral("Administrator"),
               crypto::HashPassword(hospital.adminPassword), QString::fromLatin1(kTolvDepartment), 1});
    // These two columns have values of their own and also serve as the list of columns the loop
    // must skip.
    QStringList rights{QStringLiteral("UserID"), QStringLiteral("FormType")};
    QList<QVariant> granted{employee, QStringLiteral("3")};
    // Every other column receives 1 whatever its name, so a column added to this table that is not
    // a right needs an exception here. Ignoring case keeps a differently spelled UserID from being
    // listed twice.
    for (const QString& column : connection.Columns(billing, QStringLiteral("tbFinancialUserSettings")))
        if (!rights.contains(column, Qt::CaseInsensitive)) {
            rights.append(column);
            granted.append(1);
        }
    insertRow(connection, billing, QStringLiteral("tbFinancialUserSettings"), rights, granted);
}

} // namespace localserver
