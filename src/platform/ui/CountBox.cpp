/*
 * Reads typed text as an int, ignoring blanks at both ends, and writes its plain form back to the
 * box.
 */
#include "platform/ui/CountBox.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace ui {

std::optional<int> CountOf(const QString& typed)
{
    static const QRegularExpression whole(QStringLiteral(R"(^-?\d+$)"));
    const QString text = typed.trimmed();
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool fits = false;
    // The pattern does not limit the number of digits, so a number too large for an int is caught
    // here.
    const int count = text.toInt(&fits);
    if (!fits)
        return std::nullopt;
    return count;
}

bool ShowStoredCount(QLineEdit* box)
{
    const std::optional<int> count = CountOf(box->text());
    if (!count)
        return false;
    const QString shown = QString::number(*count);
    if (shown != box->text())
        box->setText(shown);
    return true;
}

} // namespace ui
