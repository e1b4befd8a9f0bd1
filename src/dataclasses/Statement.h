#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

// The statements of the data classes are kept as templates beside their members: the text outside braces
// is sent as it stands, and each placeholder {Name:Mark} is one argument in the form its mark names:
//
//   (none) the text as passed          U  trimmed and upper-cased      T  trimmed
//   D  "mm/dd/yyyy" (other text as is) H  "hh:mm:ss" (other text as is) DU D, then trimmed and upper-cased
//   M  "##########0.00" (other text as is)                            F  the default format
//   N  a number, shortest form (15 significant digits; money as kept) V  N read back by Val, then N
//   W  a number as a whole number      I  a 16-bit integer             L  the first 80 characters
//   B  apostrophes turned into backticks                              A/B  a Boolean as A (true) or B
//
// A placeholder between apostrophes is sent as a text literal through the quoting helper, so no value can
// end its text early; a bare placeholder must come out as a plain number, or the statement is refused
// before anything is sent.
namespace dataclasses {

// An argument's value: any value a QVariant holds, and money as lang::Currency, so that an amount reaches
// its statement with the digits it has rather than through a double.
struct Argument : QVariant {
    using QVariant::QVariant;
    Argument(const QVariant& value) : QVariant(value) {}
    Argument(lang::Currency amount) : QVariant(QVariant::fromValue(amount)) {}
};

struct Value {
    Value(const char* name, Argument value, bool secret = false)
        : name(QString::fromLatin1(name)), value(std::move(value)), secret(secret)
    {
    }
    QString name;
    QVariant value;
    bool secret; // a password: the log and error texts show *** in its place
};

// A password argument.
inline Value Secret(const char* name, const QString& value)
{
    return Value(name, value, true);
}

struct Statement {
    QString text;
    QStringList secrets; // the sent texts of the secret values
};

// One value of a long statement as its field list gives it: the separator sent before it, the argument,
// the mark of its form, and whether it stands between apostrophes (Quoted) or bare.
struct Field {
    const char* before;
    const char* name;
    Argument value;
    const char* mark;
    bool quoted;
};
inline constexpr bool Quoted = true;
inline constexpr bool Bare = false;

// The value sent for one argument in the form of a mark (table above).
QString ValueForm(const QVariant& value, const QString& mark);

// Joins a template with its values. Raises db::Error for a bare value that is not a plain number, and
// for a placeholder without a value.
Statement Build(const QString& pattern, std::initializer_list<Value> values = {});

// Joins the head (the procedure's name and its blank) with the fields in their order, by the rules of
// Build.
Statement BuildFields(const QString& head, std::initializer_list<Field> fields);

} // namespace dataclasses
