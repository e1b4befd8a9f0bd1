#include "posting/InterestCharging.h"

#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"

namespace posting {

QString PlainNumber(double number)
{
    return lang::CStr(number);
}

QString PlainNumber(lang::Currency value)
{
    return lang::CStr(value);
}

QString InsertUnpaidBillsStatement(const QString& account, const QString& employeeCode, const QString& startDate,
                                   const QString& endDate)
{
    return QStringLiteral("Billing..TOLV_InsertUnpaidBills %1, %2, %3, %4")
        .arg(db::Quote(account), db::Quote(employeeCode), db::Quote(startDate),
             db::Quote(endDate + QStringLiteral(" 23:59:59.99")));
}

QString LoadUnpaidBillsStatement(const QString& employeeCode, double rate)
{
    return QStringLiteral("BILLING..TOLV_LoadUnpaidBills %1, %2").arg(db::Quote(employeeCode), PlainNumber(rate));
}

QString ChargeInterestStatement(const QString& hospNum, const QString& stay, lang::Currency interest,
                                const QString& employeeCode, const QString& interestDate, double rate,
                                lang::Currency balance)
{
    return QStringLiteral("BILLING..TOLV_ChargeInterestUnpaid %1, %2 , %3, %4, %5, %6, %7")
        .arg(db::Quote(hospNum), db::Quote(stay), PlainNumber(interest), db::Quote(employeeCode),
             db::Quote(interestDate), PlainNumber(rate), PlainNumber(balance));
}

} // namespace posting
