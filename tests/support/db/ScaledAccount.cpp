/*
 * Fills five tables with a large account by running one INSERT ... SELECT per table over a
 * generated row counter, all in one transaction. The patient, stay and header rows are numbered by
 * stay; the bill lines and doctors' fees are numbered by line and wrap round onto the stays. The
 * texts for stay and patient numbers are built once and shared, so that the tables agree on their
 * keys.
 */
#include "support/db/ScaledAccount.h"

#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"

#include <stdexcept>

namespace support {

void AddScaledAccount(db::Connection& connection, const ScaledAccount& scale)
{
    // RunNative is called on the embedded connection's own type, so any other connection is
    // refused before anything is written.
    auto* local = dynamic_cast<localserver::LocalConnection*>(&connection);
    if (!local)
        throw std::invalid_argument("A scaled account is made on the embedded server.");
    const QString day = scale.day.toString(QStringLiteral("yyyy-MM-dd"));
    const QString before = scale.day.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // One row per stay (n) or per line (n, its stay n mod stays), made by the server in one statement each.
    const QString each = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < "
                                        "%1) ");
    // The counter runs from 0 to one below the bound. Row 0 comes before the bound is tested, so
    // both counts must be at least 1.
    const QString stays = each.arg(scale.stays);
    const QString lines = each.arg(scale.lines);
    // Must give the same text as ScaledAccount::StayOf: row 7 is stay '30000007', of patient
    // 'S0000007'.
    const QString stay = QStringLiteral("CAST(30000000 + %1 AS TEXT)");
    const QString hospNum = QStringLiteral("printf('S%07d', %1)");
    // ?1 the account, ?2 the day, ?3 the day before, ?4 the doctor, ?5 the number of stays.
    const QList<QVariant> values{scale.account, day, before, scale.doctor, scale.stays};
    local->RunNative(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        local->RunNative(stays + QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, "
                                                "MiddleName, Sex) SELECT %1, 'SCALED ' || i, 'JUAN', 'P', 'M' FROM n")
                                     .arg(hospNum.arg(QStringLiteral("i"))));
        local->RunNative(stays + QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AccountNum, "
                                                "AdmDate, DcrDate) SELECT %1, %2, ?1, ?3 || ' 08:00:00.000', ?2 || "
                                                "' 10:00:00.000' FROM n")
                                     .arg(stay.arg(QStringLiteral("i")), hospNum.arg(QStringLiteral("i"))),
                         values.mid(0, 3));
        local->RunNative(stays + QStringLiteral("INSERT INTO Billing.tbTolvMaster (IDNum, HospNum, AccountNum, "
                                                "PatientType) SELECT %1, %2, ?1, 'I' FROM n")
                                     .arg(stay.arg(QStringLiteral("i")), hospNum.arg(QStringLiteral("i"))),
                         values.mid(0, 1));
        local->RunNative(
            lines +
                QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, "
                               "ItemID, Quantity, Amount, TransDate, DrCr, AccountNum) SELECT %1, %2, "
                               "'PF' || i, 'MD', ?4, 1, 100 + i % 50 + (i / ?5) * 1000, ?3 || ' 09:00:00.000', 'P', ?1 "
                               "FROM n")
                    .arg(stay.arg(QStringLiteral("i % ?5")), hospNum.arg(QStringLiteral("i % ?5"))),
            values);
        // Repeats the stay and amount expressions of the bill lines, so fee i matches bill line i;
        // change them together.
        local->RunNative(
            lines + QStringLiteral("INSERT INTO Billing.tbBillDoctorsFee (TransDate, DoctorID, IDNum, "
                                   "PatientName, PatientClass, PaymentType, Amount, Rate, PaidDate, "
                                   "ClearingDays, Remarks) SELECT ?2 || ' 10:00:00.000', ?4, %1, "
                                   "'SCALED ' || (i % ?5), 'I', 'CD', 100 + i % 50 + (i / ?5) * 1000, 3, ?2 || "
                                   "' 00:00:00.000', 3, '' FROM n")
                        .arg(stay.arg(QStringLiteral("i % ?5"))),
            values);
        local->RunNative(QStringLiteral("COMMIT"));
    } catch (...) {
        // A failure in any insert or in the commit undoes the whole account, and the caller gets
        // the original error.
        local->RunNative(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace support
