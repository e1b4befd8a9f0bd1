#pragma once

#include "platform/localserver/dialect/Tokenizer.h"
#include "platform/localserver/dialect/Translator.h"

#include <optional>
#include <vector>

// Statements that differ only in the values of their text literals (a check or a stamp sent once for each of a
// thousand stays) translate alike: one translation, with a slot for each literal, serves them all.
//
// The translator renders a text literal's value in three ways only: quoted as text, read as a date, read as
// a number (the value of a procedure call is the text itself). Translating a shape, each literal's text is a
// marker, and those renderings write the marker's slot with its form instead of reading the value; any other
// look into a value (a LIKE pattern's leading text, a column named by a text) spoils the shape, and so does a
// marker found anywhere but in a slot. Filling the slots renders each value as the translator would have.
namespace localserver::dialect {

enum class SlotForm {
    Date,
    Number
};

// While a shape is translated on this thread and text is a literal's marker: the slot in that form; ""
// otherwise, and the value is rendered as it stands.
QString RenderedSlot(const QString& text, SlotForm form);
// A look into a literal's value beyond rendering it whole: while a shape is translated and text holds a
// marker, the shape cannot stand for its statements.
void SpoilShapeIfMarked(const QString& text);

// The shape of a statement: its tokens with the text literals left out; "" for a statement with none, or whose
// text holds the characters markers are made of. values receives the literals' values in order.
QString ShapeKey(const std::vector<Token>& tokens, QStringList* values);

class ShapeTemplate {
public:
    // The template of the statement whose tokens were translated to `translated`, when its translation with
    // the literals as slots gives `translated` back for the statement's own values; none otherwise.
    static std::optional<ShapeTemplate> Of(const std::vector<Token>& tokens, const QString& tsql,
                                           const Catalog& catalog, const Translation& translated);
    // The translation of the statement of this shape whose literals hold values; none when a value cannot be
    // rendered (a text read as a date that is none: the translator says why). With bind, the text values of a
    // statement that writes rows are bound to it (Step::values) rather than written into it.
    std::optional<Translation> With(const QStringList& values, const QString& tsql, bool bind = false) const;

private:
    Translation slotted_;
};

// Whether two translations run the same statements, bound values taken as written in.
bool SameTranslation(const Translation& a, const Translation& b);

} // namespace localserver::dialect
