/*
 * Recognises the two mutually exclusive discount types and, before one is saved, looks for the
 * other on the same stay. The caller runs the check inside its own save, so that the lock taken
 * here still holds while it posts. A returned text is the refusal to show; nullopt lets the save
 * go on.
 */
#include "posting/StatutoryDiscount.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"

namespace posting {

bool IsStatutoryType(const QString& type)
{
    return type == QLatin1String("CF") || type == QLatin1String("PW");
}

std::optional<QString> OtherStatutoryDiscount(db::Connection& connection, const QString& stay, const QString& type)
{
    // The type is trimmed here because IsStatutoryType compares exactly. Other types leave before
    // the lock is asked for.
    if (!IsStatutoryType(type.trimmed()))
        return std::nullopt;
    // The discount window's save holds this lock while it reads and posts a stay's discounts.
    connection.LockForUpdate(QStringLiteral("Billing..tbBillDiscount"));
    for (const QString& other : {QStringLiteral("CF"), QStringLiteral("PW")}) {
        if (other == type.trimmed())
            continue;
        db::Recordset rs = connection.Execute(QStringLiteral("Billing..sp_Billing_SearchComputedDiscount ") +
                                              db::Quote(stay) + QLatin1Char(',') + db::Quote(other));
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
            // Rounding comes before the zero test, so a computed 0.004 counts as no discount and
            // the search goes on.
            const lang::Currency amount =
                lang::RoundHalfAway(lang::CurrencyOrZero(rs.Fields(QStringLiteral("Amount")).Text()), 2);
            if (!amount.IsZero())
                return QStringLiteral("This stay already has the %1 discount of %2 under number %3, and a stay takes "
                                      "only one of the CF and PW discounts. Nothing was saved.")
                    .arg(other, lang::GroupedAmount(amount), rs.Fields(QStringLiteral("RefNum")).Text());
        }
    }
    return std::nullopt;
}

} // namespace posting
