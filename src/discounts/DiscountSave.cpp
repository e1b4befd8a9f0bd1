#include "discounts/DiscountSave.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"

#include <utility>

namespace discounts {

namespace {

// Takes back one discount saved before: its credit, the VAT line beside it and the doctors' shares it took off their
// fees, each under the discount's own number.
void reverseDiscount(db::Connection& connection, const DiscountSave& save, const DiscountLine& line,
                     const SavedDiscount& earlier)
{
    if (earlier.amount.IsZero())
        return;
    db::Recordset saved = connection.Execute(SavedDiscountLinesStatement(save.stay, save.type, earlier.reference));
    const bool found = saved.IsOpen() && !saved.Eof() && !saved.Fields(0).IsNull();
    const lang::Currency earlierVat =
        found ? lang::CurrencyOrZero(saved.FieldText(0)) - earlier.amount : lang::Currency();
    saved.Close();
    DiscountLine reversal = line;
    reversal.reference = earlier.reference;
    reversal.quantity = QStringLiteral("-1");
    reversal.amount = -earlier.amount;
    connection.Execute(DiscountLineStatement(reversal, false));
    if (earlierVat > lang::Currency()) {
        reversal.amount = -earlierVat;
        connection.Execute(DiscountLineStatement(reversal, true));
    }
    QList<std::pair<QString, lang::Currency>> shares;
    for (db::Recordset fees = connection.Execute(SavedFeeDiscountsStatement(save.stay, earlier.reference));
         fees.IsOpen() && !fees.Eof(); fees.MoveNext())
        shares.append({fees.FieldText(0), lang::CurrencyOrZero(fees.FieldText(1))});
    for (const auto& [doctor, share] : shares) {
        if (share.IsZero())
            continue;
        DiscountLine feeReversal = reversal;
        feeReversal.revenue = QStringLiteral("FD");
        feeReversal.item = doctor;
        feeReversal.amount = -share;
        feeReversal.lineClass = QStringLiteral("P");
        connection.Execute(DiscountLineStatement(feeReversal, false));
    }
}

} // namespace

std::optional<QString> SaveComputedDiscount(db::Connection& connection, const DiscountSave& save, QString& reference)
{
    // Another workstation's save of the type since Go would be taken back only in part: the save refuses.
    if (std::optional<QString> changed = ChangedDiscount(connection, save.stay, save.type, save.loaded))
        return changed;
    reference = ControlReference(GetNewDiscountControlNum(connection));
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
        const lang::Currency fee = row.ShownDiscount();
        if (!fee.IsZero() && revenue == QLatin1String("MD"))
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
    const DiscountLine line{.stay = save.stay,
                            .hospNum = save.hospNum,
                            .revenue = save.type,
                            .quantity = QStringLiteral("1"),
                            .user = save.user,
                            .room = save.room,
                            .lineClass = QStringLiteral("C")};
    // Every discount of the type the stay carries goes: a stay left two of them by an earlier double save is put
    // right by the next one.
    for (const SavedDiscount& earlier : save.loaded)
        reverseDiscount(connection, save, line, earlier);
    if (save.vat) {
        // Under the discount's number, so that the next save of the type finds it and takes it back.
        DiscountLine vatLine = line;
        vatLine.reference = reference;
        vatLine.amount = save.vatTotal;
        connection.Execute(DiscountLineStatement(vatLine, true));
    }
    if (!save.totalDiscount.IsZero()) {
        DiscountLine credit = line;
        credit.reference = reference;
        credit.amount = save.totalDiscount;
        connection.Execute(DiscountLineStatement(credit, false));
    }
    return std::nullopt;
}

} // namespace discounts
