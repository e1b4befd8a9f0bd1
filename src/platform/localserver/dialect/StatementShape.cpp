#include "platform/localserver/dialect/StatementShape.h"

#include "platform/db/Error.h"
#include "platform/localserver/dialect/Operands.h"

namespace localserver::dialect {

namespace {

// Markers are made of characters of the private use area, which no statement of the program holds; a
// statement that does has no shape.
constexpr char16_t kTextOpen = 0xE000, kTextClose = 0xE001;
constexpr char16_t kDateOpen = 0xE002, kDateClose = 0xE003;
constexpr char16_t kNumberOpen = 0xE004, kNumberClose = 0xE005;

bool isMarkerCharacter(QChar c)
{
    return c.unicode() >= kTextOpen && c.unicode() <= kNumberClose;
}

bool holdsMarkerCharacter(const QString& text)
{
    for (const QChar c : text)
        if (isMarkerCharacter(c))
            return true;
    return false;
}

// The state of the shape being translated on this thread.
struct Shaping {
    bool active = false;
    bool spoiled = false;
};
thread_local Shaping shaping;

// A literal's marker: letters of both cases around its number, so that a translator that upper- or lower-cased
// a value would change the marker and spoil the shape rather than fill the slot with the value as it stands.
QString textMarker(int slot)
{
    return QChar(kTextOpen) + QLatin1Char('q') + QString::number(slot) + QLatin1Char('Q') + QChar(kTextClose);
}

// The slot a whole marker stands for; -1 for any other text.
int slotOfMarker(QStringView text)
{
    if (text.size() < 5 || text.front() != QChar(kTextOpen) || text.back() != QChar(kTextClose) ||
        text[1] != QLatin1Char('q') || text[text.size() - 2] != QLatin1Char('Q'))
        return -1;
    bool ok = false;
    const int slot = text.mid(2, text.size() - 4).toInt(&ok);
    return ok && slot >= 0 && QString::number(slot) == text.mid(2, text.size() - 4) ? slot : -1;
}

// The number between a form's opening at `at` and its closing; -1 when none is there.
int slotAt(const QString& sql, qsizetype at, char16_t close, qsizetype* end)
{
    qsizetype k = at + 1;
    while (k < sql.size() && sql[k].isDigit() && sql[k].unicode() < 128)
        ++k;
    if (k == at + 1 || k >= sql.size() || sql[k].unicode() != close)
        return -1;
    *end = k + 1;
    bool ok = false;
    const int slot = QStringView(sql).mid(at + 1, k - at - 1).toInt(&ok);
    return ok ? slot : -1;
}

// Fills (or, with values null, only checks) the slotCount of one text: a marker quoted as the translator quotes
// a text, a date slot or a number slot; any other marker character makes the text unfit. With bound given, a
// text slot becomes the next ?N and its value is appended to bound, as SQLite binds a text: the statement's text
// is then the same for every value, and prepared once.
std::optional<QString> filled(const QString& sql, const QStringList* values, int slotCount, const QString& tsql,
                              QList<QVariant>* bound = nullptr)
{
    QString out;
    qsizetype done = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!isMarkerCharacter(c))
            continue;
        int slot = -1;
        qsizetype from = i, end = i;
        QString rendered;
        if (c.unicode() == kTextOpen) {
            const qsizetype close = sql.indexOf(QChar(kTextClose), i);
            if (i == 0 || sql[i - 1] != QLatin1Char('\'') || close < 0 || close + 1 >= sql.size() ||
                sql[close + 1] != QLatin1Char('\''))
                return std::nullopt;
            slot = slotOfMarker(QStringView(sql).mid(i, close + 1 - i));
            from = i - 1;
            end = close + 2;
            if (slot >= 0 && slot < slotCount && values) {
                const QString& value = values->at(slot);
                // A NUL is joined in by char(0) where the text is written out; a value bound holds it as it is.
                if (bound && !value.contains(QChar(0))) {
                    bound->append(value.isNull() ? QString(QLatin1String("")) : value);
                    rendered = QLatin1Char('?') + QString::number(bound->size());
                } else {
                    rendered = QuoteLiteral(value);
                }
            }
        } else if (c.unicode() == kDateOpen || c.unicode() == kNumberOpen) {
            const bool date = c.unicode() == kDateOpen;
            slot = slotAt(sql, i, date ? kDateClose : kNumberClose, &end);
            if (slot >= 0 && slot < slotCount && values) {
                if (date) {
                    try {
                        rendered = DateLiteral(values->at(slot), tsql);
                    } catch (const db::Error&) {
                        return std::nullopt; // the translator refuses the value itself, and says why
                    }
                } else {
                    rendered = NumberLiteral(values->at(slot));
                }
            }
        }
        // A slot inside another quoted text would be rendered twice over: no slot stands there.
        if (slot < 0 || slot >= slotCount || (from > 0 && sql[from - 1] == QLatin1Char('\'')) ||
            (end < sql.size() && sql[end] == QLatin1Char('\'')))
            return std::nullopt;
        if (values) {
            out += QStringView(sql).mid(done, from - done);
            out += rendered;
        }
        done = end;
        i = end - 1;
    }
    if (!values || done == 0)
        return sql;
    out += QStringView(sql).mid(done);
    return out;
}

std::optional<QVariant> filledArgument(const QVariant& argument, const QStringList* values, int slotCount)
{
    if (argument.typeId() != QMetaType::QString)
        return argument;
    const QString text = argument.toString();
    if (!holdsMarkerCharacter(text))
        return argument;
    const int slot = slotOfMarker(text);
    if (slot < 0 || slot >= slotCount)
        return std::nullopt;
    return values ? QVariant(values->at(slot)) : argument;
}

// Whether a step's text slots may be bound rather than written in: one SQLite statement that writes rows (its
// result has no column, whose name a value written in would make), holding no ?N of its own.
bool bindable(const Step& step)
{
    if (step.kind != Step::Kind::Query || step.sql.contains(QLatin1Char('?')) || step.sql.contains(QLatin1Char(';')))
        return false;
    const QStringView sql = QStringView(step.sql).trimmed();
    for (const QLatin1String verb :
         {QLatin1String("INSERT"), QLatin1String("UPDATE"), QLatin1String("DELETE"), QLatin1String("REPLACE")})
        if (sql.startsWith(verb, Qt::CaseInsensitive) && sql.size() > verb.size() && sql[verb.size()].isSpace())
            return true;
    return false;
}

bool fillSteps(QList<Step>& steps, const QStringList* values, int slotCount, const QString& tsql, bool bind = false)
{
    for (Step& step : steps) {
        QList<QVariant> bound;
        std::optional<QString> sql =
            filled(step.sql, values, slotCount, tsql, bind && values && bindable(step) ? &bound : nullptr);
        if (!sql || holdsMarkerCharacter(step.database) || holdsMarkerCharacter(step.call.database) ||
            holdsMarkerCharacter(step.call.name))
            return false;
        step.sql = std::move(*sql);
        step.values = std::move(bound);
        for (QVariant& argument : step.call.arguments) {
            std::optional<QVariant> value = filledArgument(argument, values, slotCount);
            if (!value)
                return false;
            argument = std::move(*value);
        }
        if (!fillSteps(step.body, values, slotCount, tsql, bind) ||
            !fillSteps(step.elseBody, values, slotCount, tsql, bind))
            return false;
    }
    return true;
}

// A step's statement with its bound values written in as the translator writes a text: a ?N outside the
// statement's quoted texts is its N-th value.
QString writtenIn(const Step& step)
{
    if (step.values.isEmpty())
        return step.sql;
    QString out;
    const QString& sql = step.sql;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            qsizetype close = i + 1;
            while (close < sql.size() && !(sql[close] == QLatin1Char('\'') &&
                                           (close + 1 >= sql.size() || sql[close + 1] != QLatin1Char('\''))))
                close += sql[close] == QLatin1Char('\'') ? 2 : 1;
            out += QStringView(sql).mid(i, close + 1 - i);
            i = close;
            continue;
        }
        if (c == QLatin1Char('?')) {
            qsizetype end = i + 1;
            while (end < sql.size() && sql[end].isDigit())
                ++end;
            const int n = QStringView(sql).mid(i + 1, end - i - 1).toInt();
            if (n >= 1 && n <= step.values.size()) {
                out += QuoteLiteral(step.values[n - 1].toString());
                i = end - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool sameSteps(const QList<Step>& a, const QList<Step>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        const Step& x = a[k];
        const Step& y = b[k];
        if (x.kind != y.kind || writtenIn(x) != writtenIn(y) || x.database != y.database || x.negate != y.negate ||
            x.call.database != y.call.database || x.call.name != y.call.name ||
            x.call.arguments.size() != y.call.arguments.size() || !sameSteps(x.body, y.body) ||
            !sameSteps(x.elseBody, y.elseBody))
            return false;
        for (qsizetype v = 0; v < x.call.arguments.size(); ++v) {
            const QVariant& p = x.call.arguments[v];
            const QVariant& q = y.call.arguments[v];
            if (p.typeId() != q.typeId() || p.isNull() != q.isNull() || p != q)
                return false;
        }
    }
    return true;
}

} // namespace

QString RenderedSlot(const QString& text, SlotForm form)
{
    if (!shaping.active)
        return QString();
    const int slot = slotOfMarker(text);
    if (slot < 0) {
        SpoilShapeIfMarked(text);
        return QString();
    }
    return form == SlotForm::Date ? QChar(kDateOpen) + QString::number(slot) + QChar(kDateClose)
                                  : QChar(kNumberOpen) + QString::number(slot) + QChar(kNumberClose);
}

void SpoilShapeIfMarked(const QString& text)
{
    if (shaping.active && holdsMarkerCharacter(text))
        shaping.spoiled = true;
}

QString ShapeKey(const std::vector<Token>& tokens, QStringList* values)
{
    values->clear();
    qsizetype length = 0;
    for (const Token& token : tokens)
        length += 2 + (token.kind == TokenKind::String ? 0 : token.text.size());
    QString key;
    key.reserve(length);
    for (const Token& token : tokens) {
        // Each token's kind, then its text with its length ahead of it (one character), so that no two token
        // lists share a key; a text literal's value is left out, and only whether it is national kept.
        const qsizetype size = token.kind == TokenKind::String ? 0 : token.text.size();
        if (holdsMarkerCharacter(token.text) || size >= 0xD000) {
            values->clear();
            return QString();
        }
        key += QChar(u'a' + int(token.kind));
        if (token.kind == TokenKind::String) {
            key += token.national ? QLatin1Char('N') : QLatin1Char('S');
            values->append(token.text);
        } else {
            key += QChar(char16_t(size + 1));
            key += token.text;
        }
    }
    if (values->isEmpty())
        return QString();
    return key;
}

std::optional<ShapeTemplate> ShapeTemplate::Of(const std::vector<Token>& tokens, const QString& tsql,
                                               const Catalog& catalog, const Translation& translated)
{
    std::vector<Token> marked = tokens;
    QStringList values;
    int slotCount = 0;
    for (Token& token : marked) {
        if (token.kind != TokenKind::String)
            continue;
        values.append(token.text);
        token.text = textMarker(slotCount++);
    }
    ShapeTemplate shape;
    {
        struct Scope {
            Scope() { shaping = {.active = true, .spoiled = false}; }
            ~Scope() { shaping = {}; }
        } scope;
        try {
            shape.slotted_ = TranslateTokens(marked, tsql, catalog);
        } catch (...) {
            return std::nullopt;
        }
        if (shaping.spoiled)
            return std::nullopt;
    }
    if (!fillSteps(shape.slotted_.steps, nullptr, slotCount, tsql))
        return std::nullopt;
    const std::optional<Translation> again = shape.With(values, tsql, true);
    if (!again || !SameTranslation(*again, translated))
        return std::nullopt;
    return shape;
}

std::optional<Translation> ShapeTemplate::With(const QStringList& values, const QString& tsql, bool bind) const
{
    Translation translation = slotted_;
    if (!fillSteps(translation.steps, &values, int(values.size()), tsql, bind))
        return std::nullopt;
    return translation;
}

bool SameTranslation(const Translation& a, const Translation& b)
{
    return sameSteps(a.steps, b.steps);
}

} // namespace localserver::dialect
