#include "discounts/DiscountSave.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"

#include <algorithm>

namespace discounts {

namespace {

// Takes back what one discount saved before still takes off the stay, part by part as its lines stand: the lines of
// its type's code (the VAT they hold through the VAT procedure, the rest as the credit) and each doctor's share, each
// under the discount's own number. A part that a correction took back already is not taken back again.
void reverseDiscount(db::Connection& connection, const DiscountSave& save, const DiscountLine& line,
                     const SavedDiscount& earlier)
{
    struct Part {
        QString revenue, item;
        lang::Currency taken, vat;
    };
    QList<Part> parts;
    for (db::Recordset rs = connection.Execute(StandingPartsStatement(save.stay, save.type, earlier.reference));
         rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        parts.append({rs.Fields(QStringLiteral("RevenueID")).Text().trimmed(),
                      rs.Fields(QStringLiteral("ItemID")).Text().trimmed(),
                      lang::CurrencyOrZero(rs.Fields(QStringLiteral("Taken")).Text()),
                      lang::CurrencyOrZero(rs.Fields(QStringLiteral("Vat")).Text())});
    DiscountLine reversal = line;
    reversal.reference = earlier.reference;
    reversal.quantity = QStringLiteral("-1");
    for (const Part& part : parts) {
        if (part.revenue.compare(save.type.trimmed(), Qt::CaseInsensitive) != 0) {
            DiscountLine share = reversal;
            share.revenue = part.revenue;
            share.item = part.item;
            share.amount = -part.taken;
            share.lineClass = QStringLiteral("P");
            connection.Execute(DiscountLineStatement(share, false));
            continue;
        }
        // The VAT first, up to what the lines of the code still hold: a credit cancelled by hand leaves the VAT.
        const lang::Currency vat =
            part.vat > lang::Currency() ? std::min(part.vat, std::max(part.taken, lang::Currency())) : lang::Currency();
        if (!vat.IsZero()) {
            DiscountLine vatBack = reversal;
            vatBack.amount = -vat;
            connection.Execute(DiscountLineStatement(vatBack, true));
        }
        if (!(part.taken - vat).IsZero()) {
            DiscountLine credit = reversal;
            credit.amount = -(part.taken - vat);
            connection.Execute(DiscountLineStatement(credit, false));
        }
    }
}

} // namespace

lang::Currency DoctorsShare(const DiscountRow& row)
{
    return row.revenue.trimmed() == QLatin1String("MD") ? lang::RoundHalfAway(row.ShownDiscount(), 2)
                                                        : lang::Currency();
}

lang::Currency CreditOf(const DiscountSave& save)
{
    if (save.creditsDoctorsShares)
        return save.totalDiscount;
    lang::Currency credit = save.totalDiscount;
    for (const DiscountRow& row : save.rows)
        credit -= DoctorsShare(row);
    return credit;
}

std::optional<QString> SaveComputedDiscount(db::Connection& connection, const DiscountSave& save, QString& reference)
{
    // Another workstation's save of the type since Go would be taken back only in part: the save refuses.
    if (std::optional<QString> changed = ChangedDiscount(connection, save.stay, save.type, save.loaded))
        return changed;
    if (std::optional<QString> other = OtherStatutoryDiscount(connection, save.stay, save.type))
        return other;
    reference = ControlReference(GetNewDiscountControlNum(connection));
    const DiscountLine line{.stay = save.stay,
                            .hospNum = save.hospNum,
                            .revenue = save.type,
                            .quantity = QStringLiteral("1"),
                            .user = save.user,
                            .room = save.room,
                            .lineClass = QStringLiteral("C")};
    // Every discount of the type the stay carries goes: a stay left two of them by an earlier double save is put
    // right by the next one. They go before the details are cleared, which keep those of a discount still standing.
    for (const SavedDiscount& earlier : save.loaded)
        reverseDiscount(connection, save, line, earlier);
    connection.Execute(DeleteDetailsStatement(save.stay, save.type));
    for (const DiscountRow& row : save.rows) {
        const QString department = row.department.trimmed();
        const QString revenue = row.revenue.trimmed();
        const QString gross = lang::PlainAmount(row.gross);
        const QString discount = row.DiscountText();
        // The filter compares texts: a computed zero ("0") is stored, a zero typed by hand ("0.00") is not.
        const QString trimmed = discount.trimmed();
        if (!department.isEmpty() && trimmed != QLatin1String("0.00") && !trimmed.isEmpty())
            connection.Execute(save.perItem
                                   ? SaveItemStatement(save.stay, save.type, row.item, gross, discount, row.location,
                                                       revenue, reference, row.special == QLatin1String("1"))
                                   : SaveDetailStatement(save.stay, save.type, department, discount, gross, reference,
                                                         lang::PlainAmount(row.phic), revenue, save.account));
        const lang::Currency fee = DoctorsShare(row);
        if (!fee.IsZero())
            connection.Execute(DiscountLineStatement({.stay = save.stay,
                                                      .hospNum = save.hospNum,
                                                      .reference = reference,
                                                      .revenue = QStringLiteral("FD"),
                                                      .item = row.item,
                                                      .quantity = QStringLiteral("1"),
                                                      .amount = fee,
                                                      .user = save.user,
                                                      .room = save.room,
                                                      .lineClass = QStringLiteral("P")},
                                                     false));
    }
    if (save.perItem)
        connection.Execute(SavePerRevenueStatement(save.stay, reference, save.type, save.account));
    if (save.vat) {
        // Under the discount's number, so that the next save of the type finds it and takes it back.
        DiscountLine vatLine = line;
        vatLine.reference = reference;
        vatLine.amount = save.vatTotal;
        connection.Execute(DiscountLineStatement(vatLine, true));
    }
    if (const lang::Currency amount = CreditOf(save); !amount.IsZero()) {
        DiscountLine credit = line;
        credit.reference = reference;
        credit.amount = amount;
        connection.Execute(DiscountLineStatement(credit, false));
    }
    return std::nullopt;
}

} // namespace discounts
