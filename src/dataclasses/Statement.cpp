/*
 * Turns statement templates into the text sent to the database. Build passes a ready template to
 * join, while BuildFields first assembles one from its field list and then takes the same path.
 * For each placeholder, join looks up the value by name, has ValueForm render it by its mark, and
 * then either quotes the result or insists that it is a plain number. Failures raise db::Error
 * before a Statement is returned, so a caller does not get a half-built one.
 */
#include "dataclasses/Statement.h"

#include "core/ModCompany.h"
#include "core/ModFunctionsBasic.h"
#include "core/ModTOLV.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"

#include <QDateTime>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace dataclasses {

namespace {

QString text(const QVariant& value)
{
    return lang::ToText(value);
}

// Text counts as a date only when IsDate accepts it. A plain number does not, so dateForm leaves
// it as text instead of reading it as a day count.
bool holdsDate(const QVariant& value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::QDateTime || type == QMetaType::QDate)
        return true;
    return type == QMetaType::QString && lang::IsDate(value.toString());
}

QString dateForm(const QVariant& value, const QString& pattern)
{
    return holdsDate(value) ? lang::Format(lang::CDate(value), pattern) : text(value);
}

// The type must be exactly lang::Currency. A double or numeric text gives nullopt, and the caller
// then takes its own route for such values.
std::optional<lang::Currency> money(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<lang::Currency>())
        return std::nullopt;
    return value.value<lang::Currency>();
}

// Money is formatted straight from Currency, ahead of the numeric test, so it does not pass
// through CDbl. Text that is not numeric comes back unchanged; in a bare position join then
// refuses it.
QString numberForm(const QVariant& value, const QString& pattern)
{
    if (const std::optional<lang::Currency> amount = money(value))
        return lang::Format(*amount, pattern);
    return lang::IsNumeric(value) ? lang::Format(lang::CDbl(value), pattern) : text(value);
}

// What may stand bare in a statement: an optional sign and digits with at most one decimal point.
bool isPlainNumber(const QString& value)
{
    // Accepts "-3", "12." and ".5"; refuses an empty text, "1,000" and an exponent form such as
    // "1E+20". The expression is static so that it is built only once.
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return plain.match(value).hasMatch();
}

} // namespace

// The result is neither quoted nor checked here; join does both. Marks that yield text, such as U
// or L, therefore belong between apostrophes in a template.
QString ValueForm(const QVariant& value, const QString& mark)
{
    if (mark.isEmpty())
        return text(value);
    if (mark == QLatin1String("U"))
        return ModCompany::UpperTrim(text(value));
    if (mark == QLatin1String("T"))
        return lang::Trim(text(value));
    if (mark == QLatin1String("D"))
        return dateForm(value, QStringLiteral("mm/dd/yyyy"));
    if (mark == QLatin1String("DU"))
        return ModCompany::UpperTrim(dateForm(value, QStringLiteral("mm/dd/yyyy")));
    if (mark == QLatin1String("H"))
        return dateForm(value, QStringLiteral("hh:mm:ss"));
    if (mark == QLatin1String("M"))
        return numberForm(value, QStringLiteral("##########0.00"));
    if (mark == QLatin1String("F"))
        return lang::Format(value);
    // Money keeps its digits: its shortest text is already what Val reads back.
    if (const std::optional<lang::Currency> amount = money(value); amount && (mark == "N" || mark == "V"))
        return lang::CStr(*amount);
    if (mark == QLatin1String("N"))
        return lang::CStr(value.toDouble()); // not money: an amount was read above
    if (mark == QLatin1String("V"))
        return lang::CStr(lang::Val(lang::CStr(value.toDouble()))); // not money: as above
    if (mark == QLatin1String("W")) {
        // A zero is sent as 0: the pattern alone would leave the position empty and break the statement.
        const QString whole = lang::Format(value.toDouble(), QStringLiteral("##########")); // not money: whole
        // A small negative such as -0.4 can round away to a lone sign, which counts as zero as
        // well.
        return whole.isEmpty() || whole == QLatin1String("-") ? QStringLiteral("0") : whole;
    }
    if (mark == QLatin1String("I"))
        return QString::number(value.toInt());
    if (mark == QLatin1String("L"))
        return ModFunctionsBasic::LeftCut(text(value), 80);
    if (mark == QLatin1String("B"))
        return ModTOLV::ReplaceQuoteWithBacktick(text(value));
    if (mark == QLatin1String("A/B"))
        return value.toBool() ? QStringLiteral("A") : QStringLiteral("B");
    // Marks are compared case-sensitively, so a mistyped mark in a template, such as "u", ends
    // here instead of sending the value in the wrong form.
    throw db::Error(QStringLiteral("Unknown value form '%1'.").arg(mark));
}

namespace {

// Works in one pass from left to right, with i at the first template character not yet copied.
// Values are appended to out and not scanned again, so braces inside a value stay ordinary text.
Statement join(const QString& pattern, const Value* first, const Value* last)
{
    Statement statement;
    QString& out = statement.text;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype open = pattern.indexOf(QLatin1Char('{'), i);
        if (open < 0) {
            out += pattern.mid(i);
            break;
        }
        const qsizetype close = pattern.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            throw db::Error(QStringLiteral("Unclosed placeholder in '%1'.").arg(pattern));
        const QString placeholder = pattern.mid(open + 1, close - open - 1);
        const qsizetype colon = placeholder.indexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? placeholder : placeholder.left(colon);
        const QString mark = colon < 0 ? QString() : placeholder.mid(colon + 1);
        const Value* found = nullptr;
        // The search runs to the end, so the last of several values with the same name wins. One
        // value may serve several placeholders, and a value that no placeholder names is ignored.
        for (const Value* v = first; v != last; ++v)
            if (v->name == name)
                found = v;
        if (!found)
            throw db::Error(QStringLiteral("No value for {%1}.").arg(name));
        const QString form = ValueForm(found->value, mark);
        // An apostrophe counts as opening only if it has not been consumed yet. In '{A}'{B}' the
        // middle one closes A, so B is treated as bare. The same test keeps the index from going
        // below zero when the template starts with a brace.
        const bool quoted = open >= i + 1 && pattern.at(open - 1) == QLatin1Char('\'') && close + 1 < pattern.size() &&
                            pattern.at(close + 1) == QLatin1Char('\'');
        if (quoted) {
            // Both apostrophes of the template are dropped, the opening one by the shorter copy
            // and the closing one by close + 2, because Quote supplies its own.
            out += pattern.mid(i, open - 1 - i);
            out += db::Quote(form);
            i = close + 2;
        } else {
            if (!isPlainNumber(form))
                throw db::Error(QStringLiteral("The value '%1' given for %2 is not a number.").arg(form, name));
            out += pattern.mid(i, open - i);
            out += form;
            i = close + 1;
        }
        // The form is recorded rather than the value as passed, since a mark such as T may have
        // changed the text.
        if (found->secret)
            statement.secrets << form;
    }
    return statement;
}

} // namespace

Statement Build(const QString& pattern, std::initializer_list<Value> values)
{
    return join(pattern, values.begin(), values.end());
}

// A field with before ", ", name Amount, value 5, mark M and Bare adds ", {Amount:M}" to the
// template and ends as ", 5.00". Names must be unique within the list, because join would give
// every field of the same name the last value. Braces in the head or in a separator would be read
// as placeholders.
Statement BuildFields(const QString& head, std::initializer_list<Field> fields)
{
    QString pattern = head;
    std::vector<Value> values;
    values.reserve(fields.size());
    for (const Field& field : fields) {
        // An empty mark leaves out the colon. The pointer is read without a check, so a field
        // without a mark must give "" and not null.
        const QString mark = *field.mark ? QLatin1Char(':') + QString::fromLatin1(field.mark) : QString();
        const QString placeholder = QLatin1Char('{') + QString::fromLatin1(field.name) + mark + QLatin1Char('}');
        pattern += QString::fromLatin1(field.before);
        pattern += field.quoted ? QLatin1Char('\'') + placeholder + QLatin1Char('\'') : placeholder;
        values.emplace_back(field.name, field.value);
    }
    return join(pattern, values.data(), values.data() + values.size());
}

} // namespace dataclasses
