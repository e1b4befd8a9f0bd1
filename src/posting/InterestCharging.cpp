/*
 * Builds the statements that gather unpaid bills, charge interest on them and record each charge;
 * nothing is executed here. Text values are quoted through db::Quote and numbers go in bare
 * through PlainNumber. InterestPeriodOf and InterestAccount supply the period and the account that
 * InterestChargesStatement searches by. RecordInterestStatement has to be given the same account
 * form, or a later count for the period would not find the charge.
 */
#include "posting/InterestCharging.h"

#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"

namespace posting {

QString PlainNumber(double number)
{
    return lang::CStr(number);
}

// Converts the money value directly, not by way of a double.
QString PlainNumber(lang::Currency value)
{
    return lang::CStr(value);
}

QString InsertUnpaidBillsStatement(const QString& account, const QString& employeeCode, const QString& startDate,
                                   const QString& endDate)
{
    // The end date is carried to the end of its day, so that times during the last day fall within
    // the range.
    return QStringLiteral("Billing..TOLV_InsertUnpaidBills %1, %2, %3, %4")
        .arg(db::Quote(account), db::Quote(employeeCode), db::Quote(startDate), db::Quote(lang::DayEndText(endDate)));
}

QString LoadUnpaidBillsStatement(const QString& employeeCode, double rate)
{
    return QStringLiteral("BILLING..TOLV_LoadUnpaidBills %1, %2").arg(db::Quote(employeeCode), PlainNumber(rate));
}

QString ChargeInterestStatement(const QString& hospNum, const QString& stay, lang::Currency interest,
                                const QString& employeeCode, const QString& interestDate, double rate,
                                lang::Currency balance)
{
    // All seven values go in through one arg call, which replaces the markers in a single pass: a
    // percent sign inside a value is not taken for another marker.
    return QStringLiteral("BILLING..TOLV_ChargeInterestUnpaid %1, %2 , %3, %4, %5, %6, %7")
        .arg(db::Quote(hospNum), db::Quote(stay), PlainNumber(interest), db::Quote(employeeCode),
             db::Quote(interestDate), PlainNumber(rate), PlainNumber(balance));
}

InterestPeriod InterestPeriodOf(const QDate& interestDate)
{
    // The last day is found by going one month on from the first and one day back, which suits
    // months of any length: 10 February 2024 gives 1 February, then 1 March, then 29 February. An
    // invalid date gives invalid bounds and an empty name.
    const QDate first(interestDate.year(), interestDate.month(), 1);
    return {first, first.addMonths(1).addDays(-1), first.toString(QStringLiteral("MMMM yyyy"))};
}

// The word PERSONAL is matched without regard to case or outer spaces, so " personal " yields the
// hospital number. Any other account is returned trimmed, an empty one as empty.
QString InterestAccount(const QString& account, const QString& hospNum)
{
    return account.trimmed().compare(QLatin1String("PERSONAL"), Qt::CaseInsensitive) == 0 ? hospNum.trimmed()
                                                                                          : account.trimmed();
}

// Both bounds are inclusive: November 2026 runs from 11/01/2026 to the end of the day on
// 11/30/2026. The stay is trimmed here but the account is quoted as given, so it should come from
// InterestAccount.
QString InterestChargesStatement(const QString& stay, const QString& account, const InterestPeriod& period)
{
    // A charge recorded without its account (an older release's, whose ledger line the carrying over could not find)
    // is read as the stay's: the stay was charged for that period, whichever account the run charged.
    return QStringLiteral("Select Count(*) as Charges From Billing..tbTolvInterestCharge Where IDNum = %1 and "
                          "(AccountNum = %2 or AccountNum Is Null) and InterestDate Between %3 and %4")
        .arg(db::Quote(stay.trimmed()), db::Quote(account),
             db::Quote(period.first.toString(QStringLiteral("MM/dd/yyyy"))),
             db::Quote(lang::DayEndText(period.last.toString(QStringLiteral("MM/dd/yyyy")))));
}

QString RecordInterestStatement(const QString& stay, const QString& hospNum, const QString& account,
                                lang::Currency interest, double rate, lang::Currency balance,
                                const QString& interestDate, const QString& employeeCode)
{
    // InterestDate is the date the run gives its charges and the one the period count looks at;
    // ChargeDate is the server's clock at the insert. The two can fall in different months.
    return QStringLiteral("Insert Into Billing..tbTolvInterestCharge (IDNum, HospNum, AccountNum, Interest, Rate, "
                          "Balance, InterestDate, UserID, ChargeDate) Values (%1, %2, %3, %4, %5, %6, %7, %8, "
                          "GetDate())")
        .arg(db::Quote(stay.trimmed()), db::Quote(hospNum.trimmed()), db::Quote(account), PlainNumber(interest),
             PlainNumber(rate), PlainNumber(balance), db::Quote(interestDate), db::Quote(employeeCode));
}

} // namespace posting
