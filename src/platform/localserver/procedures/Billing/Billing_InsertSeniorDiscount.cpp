#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/DiscountItems.h"

// Prepares the per-item lines of a stay for a discount type ('stay', '', 'type'): the billed charges of each item of
// the stay, in place of those prepared before for the type, each with its part of its revenue code's PhilHealth share
// and senior discount in proportion to its charges, the last item of a code taking what is left. So the items of a code
// add up to the code's line to the cent, and a discount per item is the discount by revenue.
namespace localserver::procedures {

namespace {

struct Billed {
    QString revenue, item;
    lang::Currency charges, phic, senior;
};

lang::Currency amountOf(const QVariant& value)
{
    return lang::CurrencyOrZero(value.toString());
}

} // namespace

void Register_Billing_Billing_InsertSeniorDiscount()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("Billing_InsertSeniorDiscount"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString stay = args.value(0).toString().trimmed();
            const QString type = args.value(2).toString().trimmed();
            ProcedureResult result;
            context.Atomically([&] {
                context.Execute(
                    QStringLiteral(
                        "DELETE FROM Billing.tbBillingSeniorDiscount WHERE IDNum = ?1 AND DiscountType = ?2"),
                    {stay, type});
                QHash<QString, Billed> byRevenue;
                for (const QList<QVariant>& row : context.Query(BilledByRevenueSql(stay), {stay}).rows) {
                    const Billed line{row.value(0).toString(), row.value(1).toString(), amountOf(row.value(2)),
                                      amountOf(row.value(3)), amountOf(row.value(5))};
                    byRevenue.insert(line.revenue + QLatin1Char('\t') + line.item, line);
                }
                // The items of each line of the revenue codes, in order; a doctor's fees are his line whole.
                QList<QList<Billed>> groups;
                QString key;
                for (const QList<QVariant>& row : context.Query(BilledItemsSql(stay), {stay}).rows) {
                    const Billed item{row.value(0).toString(), row.value(1).toString(), amountOf(row.value(2))};
                    const QString lineKey =
                        item.revenue + QLatin1Char('\t') + (row.value(3).toInt() == 1 ? item.item : QString());
                    if (groups.isEmpty() || lineKey != key)
                        groups.append(QList<Billed>());
                    key = lineKey;
                    groups.last().append(item);
                }
                qint64 written = 0;
                for (const QList<Billed>& items : groups) {
                    const Billed& first = items.first();
                    const QString lineKey =
                        first.revenue + QLatin1Char('\t') +
                        (byRevenue.contains(first.revenue + QLatin1Char('\t') + first.item) ? first.item : QString());
                    const Billed line = byRevenue.value(lineKey);
                    lang::Currency whole; // the proportion's denominator
                    for (const Billed& item : items)
                        whole += item.charges;
                    lang::Currency upTo; // the proportion's numerator
                    lang::Currency phicBefore, seniorBefore;
                    for (int i = 0; i < items.size(); ++i) {
                        upTo += items[i].charges;
                        const bool last = i == items.size() - 1;
                        // What the items up to this one take of the line's amount; the last takes what is left.
                        const auto upToHere = [&](lang::Currency total) {
                            if (last)
                                return total;
                            if (whole.IsZero())
                                return lang::Currency();
                            // not money: the two sides of the proportion, taken at the digits they show
                            const double part = upTo.ToDouble(), of = whole.ToDouble(); // not money: as above
                            return lang::RoundHalfAway(total, part, of, 2);
                        };
                        const lang::Currency phic = upToHere(line.phic) - phicBefore;
                        const lang::Currency senior = upToHere(line.senior) - seniorBefore;
                        phicBefore += phic;
                        seniorBefore += senior;
                        written += context.Execute(
                            QStringLiteral("INSERT INTO Billing.tbBillingSeniorDiscount (IDNum, DiscountType, "
                                           "RevenueID, ItemID, Charges, PHIC, SeniorDiscount) VALUES (?1, ?2, ?3, ?4, "
                                           "?5, ?6, ?7)"),
                            {stay, type, items[i].revenue, items[i].item,
                             MoneyAmount(lang::CStr(items[i].charges)).ToString(),
                             MoneyAmount(lang::CStr(phic)).ToString(), MoneyAmount(lang::CStr(senior)).ToString()});
                    }
                }
                result.rowsAffected = written;
            });
            return result;
        });
}

} // namespace localserver::procedures
