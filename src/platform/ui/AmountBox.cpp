/*
 * Turns typed text into the text its box should show: a blank gives an empty string, other text is
 * tested, converted to cents and formatted from those cents.
 */
#include "platform/ui/AmountBox.h"

#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

#include <QLineEdit>

namespace ui {

std::optional<QString> StoredAmountText(const QString& typed, AmountLook look)
{
    if (typed.trimmed().isEmpty())
        return QString();
    // Both tests run before the conversion, so CurrencyCentsOrZero is given no text that either of
    // them refuses.
    if (!lang::IsNumeric(typed) || !lang::IsAmountInRange(typed))
        return std::nullopt;
    const lang::Currency cents = lang::CurrencyCentsOrZero(typed);
    return look == AmountLook::Grouped ? lang::GroupedAmount(cents) : lang::PlainAmount(cents);
}

bool ShowStoredAmount(QLineEdit* box, AmountLook look)
{
    const std::optional<QString> shown = StoredAmountText(box->text(), look);
    if (!shown)
        return false;
    if (*shown != box->text())
        box->setText(*shown);
    return true;
}

} // namespace ui
