#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace localserver {

class LocalConnection;

// What a hospital that starts its own books on a new data folder tells at its first start: its settings row
// and its first administrator, who chooses his own password there. Nothing of the demo comes with it.
struct NewHospital {
    QString name;
    QString address;
    QString financeOfficer;
    QString clientCode;
    QString adminEmployeeId;
    QString adminUserName;
    QString adminLastName;
    QString adminFirstName;
    QString adminPassword;
};

// The department whose users log in to this program.
inline constexpr const char* kTolvDepartment = "7";

// The single-row counter tables of a new hospital's first numbers, with the value each starts from: the next
// number any issuer draws is the first of its series. (Named counters of the patient database make their own
// rows and are listed by NamedCounters.)
struct CounterRow {
    const char* database;
    const char* table;
    QStringList columns;
    QList<QVariant> values;
};
const QList<CounterRow>& FirstCounters();
// The named counters of Patient_Data..tbNumberCounter: hospital numbers, stays, out-patient visits.
QStringList NamedCounters();

// The counters of the series this server numbers with procedures of its own (procedures/Patient_Data/NumberCounter,
// sp_Billing_GenerateSoaNumber), where a hospital's SQL Server runs its admitting and billing systems' procedures of
// the same names, whose counters are theirs: a hospital's import sets where these start on the embedded database
// only.
struct ProcedureCounter {
    const char* series;      // as a hospital's series.csv names it
    const char* procedure;   // the procedure that issues it, as the program calls it
    const char* table;       // the counter's table, as the program names it
    const char* column;      // the last number issued
    const char* counterName; // the counter's row of a table of named counters, nullptr for a table of one row
    int digits;              // the most digits a number of the series has
};
const QList<ProcedureCounter>& ProcedureCounters();

// Fills a new hospital's rows inside the caller's transaction: the settings row (and the feature switches' row,
// every switch off), every counter at its first number and the administrator with every right of this
// program and of the user settings. Throws db::Error when a value does not fit.
void SeedNewHospital(LocalConnection& connection, const NewHospital& hospital);

// Why a new hospital's values cannot be stored, "" when they can: every text of the settings row and of the
// administrator must fit its column, the name, address, client code, user name and password are needed, and
// the client code (the name of its reports folder) holds letters and digits only.
QString NewHospitalRefusal(const NewHospital& hospital);

} // namespace localserver
