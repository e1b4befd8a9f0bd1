#include "platform/fees/DoctorsFees.h"

#include "platform/lang/Amounts.h"

namespace fees {

namespace {

// A rate of a fee (a percentage) applied to it, rounded once to the cent.
lang::Currency share(lang::Currency fee, double ratePercent)
{
    return lang::RoundHalfAway(fee, ratePercent, 100, 2);
}

// The same as SQL: the rate taken as a fraction first, so that neither server rounds the product on the way.
QString shareSql(const QString& fee, const QString& rate)
{
    return QStringLiteral("ROUND(%1Amount * (%2 / 100.0), 2)").arg(fee, rate);
}

} // namespace

lang::Currency Tax(lang::Currency fee, double ratePercent)
{
    return share(fee, ratePercent);
}

lang::Currency Charge(lang::Currency fee, double ratePercent)
{
    return share(fee, ratePercent);
}

lang::Currency Net(lang::Currency fee, double taxRatePercent, double chargeRatePercent)
{
    return fee - Tax(fee, taxRatePercent) - Charge(fee, chargeRatePercent);
}

QString RateSql(const QString& fee, const QString& doctor)
{
    return QStringLiteral("COALESCE(%1WTaxRate, %2WithholdingTax, 0)").arg(fee, doctor);
}

QString TaxSql(const QString& fee, const QString& doctor)
{
    return shareSql(fee, RateSql(fee, doctor));
}

QString ChargeSql(const QString& fee)
{
    return shareSql(fee, QStringLiteral("COALESCE(%1Rate, 0)").arg(fee));
}

QString NetSql(const QString& fee, const QString& doctor)
{
    return QStringLiteral("(%1Amount - %2 - %3)").arg(fee, TaxSql(fee, doctor), ChargeSql(fee));
}

QString FinalTakesSql(const QString& fee)
{
    return QStringLiteral("(%1PatientClass <> 'I' OR %1PaymentType = 'CC')").arg(fee);
}

QString PostingKey(const QString& classLetter, const QDate& start, const QDate& end, const QString& kind)
{
    return classLetter + start.toString(QStringLiteral("yyMMdd")) + end.toString(QStringLiteral("yyMMdd")) + kind;
}

QString DocumentNumber(const QString& classLetter, const QDate& end, const QString& kind)
{
    return classLetter + end.toString(QStringLiteral("yyMMdd")) + kind;
}

QString PostedBySql(const QString& header, const QString& fee)
{
    return QStringLiteral("(%1DisbPosting = %2DisbPosting OR ((%1DisbPosting IS NULL OR %2DisbPosting IS NULL) AND "
                          "%1DocNumber = %2DisbDocNumber))")
        .arg(header, fee);
}

QString DisbursedOnSql(const QString& fee)
{
    return QStringLiteral("(CASE WHEN %1DisbDocNumber IS NULL THEN NULL ELSE COALESCE((SELECT MIN(h.DatePosted) FROM "
                          "Billing.dbo.tbTolvDisbPosting h WHERE %2), %1PostingDate, %1TransDate) END)")
        .arg(fee, PostedBySql(QStringLiteral("h."), fee));
}

QString DisbursedSql(const QString& fee)
{
    return QStringLiteral("(%1DisbDocNumber IS NOT NULL)").arg(fee);
}

QString DisbursedBeforeSql(const QString& fee, const QString& before)
{
    return QStringLiteral("(CASE WHEN %1 < %2 THEN 1 ELSE 0 END = 1)").arg(DisbursedOnSql(fee), before);
}

QString DisbursedWithinSql(const QString& fee, const QString& from, const QString& before)
{
    return QStringLiteral("(CASE WHEN %1 >= %2 AND %1 < %3 THEN 1 ELSE 0 END = 1)")
        .arg(DisbursedOnSql(fee), from, before);
}

BankFile BankFileOf(const QString& file)
{
    if (file == QLatin1String("CD") || file == QLatin1String("CH"))
        return {QStringLiteral("IO"), file};
    if (file == QLatin1String("C"))
        return {file, QStringLiteral("CA")};
    if (file == QLatin1String("A"))
        return {file, QStringLiteral("AR")};
    return {file, QStringLiteral("CC")};
}

QStringList BankFilePostings(const QString& file, const QDate& start, const QDate& end)
{
    const BankFile bank = BankFileOf(file);
    QStringList keys;
    for (const QChar classLetter : bank.classes)
        keys << PostingKey(classLetter, start, end, bank.kind);
    return keys;
}

} // namespace fees
