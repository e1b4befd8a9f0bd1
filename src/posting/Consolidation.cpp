/*
 * Builds the statements for consolidating a visit, rounds what the visit owes to cents, and makes
 * the text of two boxes. VisitOwed reads the open balances and hands them to VisitAmountsOf, which
 * does the rounding.
 */
#include "posting/Consolidation.h"

#include "platform/components/Billing.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "posting/InterestCharging.h"

#include <QDateTime>
#include <QVariant>

namespace posting {

namespace {

lang::Currency Cents(lang::Currency amount)
{
    return lang::RoundHalfAway(amount, 2);
}

} // namespace

QString LoadOPDChargesStatement(const QString& visitNumber)
{
    return QStringLiteral("BILLING..sp_BILLING_LoadOPDCharges ") + db::Quote(visitNumber);
}

QString ConsolidateStatement(const QString& procedure, const QString& admissionNumber, const QString& visitNumber,
                             const QString& hospNum, lang::Currency amount, const QString& employeeCode)
{
    // One arg call with several strings fills the markers in a single pass, so a value that itself
    // contains %2 is not filled in again.
    return QStringLiteral("Billing..%1 %2, %3,%4, %5, %6")
        .arg(procedure, db::Quote(admissionNumber), db::Quote(visitNumber), db::Quote(hospNum),
             db::Quote(PlainNumber(amount)), db::Quote(employeeCode));
}

VisitAmounts VisitAmountsOf(lang::Currency hospitalBillOwed, lang::Currency feesOwed)
{
    return VisitAmounts{Cents(hospitalBillOwed), Cents(feesOwed)};
}

VisitAmounts VisitOwed(db::Connection& connection, const QString& visitNumber)
{
    const components::OpenBalances owed = components::OpenBalancesOf(connection, visitNumber);
    return VisitAmountsOf(owed.hospitalBill, owed.doctorsFees);
}

QString DateBoxText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    const QDateTime moment = value.toDateTime();
    // 30 December 1899 is day zero of OLE dates: a value on it has no day to show.
    if (!moment.isValid() || moment.date() == QDate(1899, 12, 30))
        return QString();
    return moment.toString(QStringLiteral("MM/dd/yyyy"));
}

QString AccountBoxText(const QString& accountNumber, const QString& company)
{
    // Trimming only decides whether there is a code; the code itself is shown untrimmed.
    return accountNumber.trimmed().isEmpty() ? company : accountNumber + QStringLiteral(" - ") + company;
}

} // namespace posting
