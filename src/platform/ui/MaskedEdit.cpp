/*
 * Lets a line edit work with its own mask language by translating each mask into Qt's and handing
 * that to QLineEdit, which enforces it while the user types. The original mask is kept as well,
 * because ClipText() walks it beside the displayed text to tell typed characters from literals.
 * The mask and the prompt character together form Qt's mask, so a change to either rebuilds it.
 * The date check at the end works on the text as displayed.
 */
#include "platform/ui/MaskedEdit.h"

#include "platform/ui/Dialogs.h"

#include <QDate>

namespace ui {
namespace {

// Characters that Qt's input masks treat as special, escaped when they are literals here.
bool qtMaskSpecial(QChar c)
{
    // Unescaped, a literal such as "d" would become a place for a digit. The slash is not special,
    // so date masks pass through unescaped.
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c);
}

// The mask positions that take typed characters (true) or are literals (false).
QList<bool> placeholders(const QString& mask)
{
    // Holds one entry per displayed character: an escaped pair counts as one literal, and the case
    // marks add none as they take no place on screen. "##/##" gives true, true, false, true, true.
    QList<bool> places;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('\\')) {
            ++i;
            places << false;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            continue;
        } else {
            places << QStringLiteral("#9?Aa&").contains(c);
        }
    }
    return places;
}

} // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent)
{
}

QString MaskedEdit::QtInputMask(const QString& mask, QChar prompt)
{
    // An empty mask must stay empty to switch masking off; the suffix added at the end would make
    // it a mask.
    if (mask.isEmpty())
        return QString();
    QString qt;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case '#':
        case '9':
            qt += QLatin1Char('0'); // a digit, not required: a half-typed box stays editable
            break;
        case '?':
            qt += QLatin1Char('a');
            break;
        case 'A':
        case 'a':
            qt += QLatin1Char('n');
            break;
        case '&':
            qt += QLatin1Char('x');
            break;
        case '>':
        case '<':
            qt += c;
            break;
        case '\\':
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < mask.size()) {
                ++i;
                qt += qtMaskSpecial(mask[i]) ? QStringLiteral("\\") + mask[i] : QString(mask[i]);
            }
            break;
        default:
            qt += qtMaskSpecial(c) ? QStringLiteral("\\") + c : QString(c);
            break;
        }
    }
    // Qt reads the character after the semicolon as the blank: "##/##/####" with a blank prompt
    // becomes "00/00/0000; ".
    return qt + QLatin1Char(';') + prompt;
}

void MaskedEdit::SetMask(const QString& mask)
{
    mask_ = mask;
    setInputMask(QtInputMask(mask, prompt_));
}

void MaskedEdit::SetPromptChar(QChar prompt)
{
    prompt_ = prompt;
    // Without a mask the prompt is only remembered, for the next SetMask().
    if (!mask_.isEmpty())
        setInputMask(QtInputMask(mask_, prompt_));
}

QString MaskedEdit::Text() const
{
    // Under a mask, text() leaves out the unfilled places, which would shift what follows;
    // displayText() keeps every position.
    return mask_.isEmpty() ? text() : displayText();
}

void MaskedEdit::SetText(const QString& text)
{
    setText(text);
}

QString MaskedEdit::ClipText() const
{
    if (mask_.isEmpty())
        return text();
    const QString shown = displayText();
    const QList<bool> places = placeholders(mask_);
    QString typed;
    // Gaps close up: "1 /  /2026" gives "12026". A typed character equal to the prompt is dropped
    // too.
    for (int i = 0; i < shown.size() && i < places.size(); ++i)
        if (places[i] && shown[i] != prompt_)
            typed += shown[i];
    return typed;
}

bool DateBoxHoldsADay(MaskedEdit* box, const QString& label)
{
    const QString text = box->Text().trimmed();
    // Only slashes and blanks count as no date, so the box must keep its blank prompt; with
    // another one an empty box would be refused.
    if (QString(text).remove(QLatin1Char('/')).trimmed().isEmpty() ||
        QDate::fromString(text, QStringLiteral("MM/dd/yyyy")).isValid())
        return true;
    MsgBox(label + QStringLiteral(": ") + text +
               QStringLiteral(" is not a valid date. Please type the date as mm/dd/yyyy."),
           vbExclamation);
    // Focus is moved only to a box that can take it at once.
    if (box->isVisible() && box->isEnabled())
        box->setFocus();
    return false;
}

} // namespace ui
