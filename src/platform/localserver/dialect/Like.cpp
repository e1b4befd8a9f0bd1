#include "platform/localserver/dialect/Like.h"

#include <QByteArray>
#include <QList>

#include <sqlite3.h>

#include <memory>

namespace localserver::dialect {

namespace {

struct Element {
    enum class Type { Char, AnyOne, AnyRun, Set } type = Type::Char;
    QChar c;                          // Char: case-folded
    QList<std::pair<QChar, QChar>> ranges;  // Set: case-folded, a single character as a range of one
    bool negated = false;             // Set: [^...]
};

using Pattern = QList<Element>;

QChar Fold(QChar c)
{
    return c.toCaseFolded();
}

// The set that opens at pattern[open] ('['), or false when no ']' closes it (the '[' is then plain).
bool ReadSet(const QString& pattern, qsizetype open, Element* set, qsizetype* next)
{
    qsizetype k = open + 1;
    set->type = Element::Type::Set;
    if (k + 1 < pattern.size() && pattern[k] == QLatin1Char('^')) {
        set->negated = true;
        ++k;
    }
    while (k < pattern.size() && pattern[k] != QLatin1Char(']')) {
        const QChar low = Fold(pattern[k]);
        if (k + 2 < pattern.size() && pattern[k + 1] == QLatin1Char('-') && pattern[k + 2] != QLatin1Char(']')) {
            set->ranges.append({low, Fold(pattern[k + 2])});
            k += 3;
        } else {
            set->ranges.append({low, low});
            ++k;
        }
    }
    if (k >= pattern.size())
        return false;
    *next = k + 1;
    return true;
}

Pattern Compile(const QString& pattern, QChar escape)
{
    Pattern out;
    qsizetype k = 0;
    while (k < pattern.size()) {
        const QChar c = pattern[k];
        Element e;
        if (!escape.isNull() && c == escape && k + 1 < pattern.size()) {
            e.c = Fold(pattern[k + 1]);
            k += 2;
        } else if (c == QLatin1Char('%')) {
            e.type = Element::Type::AnyRun;
            ++k;
            if (!out.isEmpty() && out.back().type == Element::Type::AnyRun)
                continue;
        } else if (c == QLatin1Char('_')) {
            e.type = Element::Type::AnyOne;
            ++k;
        } else if (c == QLatin1Char('[') && ReadSet(pattern, k, &e, &k)) {
        } else {
            e = Element();
            e.c = Fold(c);
            ++k;
        }
        out.append(e);
    }
    return out;
}

bool MatchesOne(const Element& e, QChar folded)
{
    switch (e.type) {
    case Element::Type::Char: return e.c == folded;
    case Element::Type::AnyOne: return true;
    case Element::Type::Set: {
        bool in = false;
        for (const auto& [low, high] : e.ranges)
            in = in || (folded >= low && folded <= high);
        return in != e.negated;
    }
    case Element::Type::AnyRun: break;
    }
    return false;
}

// Greedy matching that goes back to the last % on a mismatch: time proportional to value times pattern
// at worst, without recursion.
bool Matches(const Pattern& pattern, const QString& folded)
{
    qsizetype p = 0;
    qsizetype v = 0;
    qsizetype runAt = -1;   // the last % seen
    qsizetype runFrom = 0;  // where the value stood after it
    while (v < folded.size()) {
        if (p < pattern.size() && pattern[p].type == Element::Type::AnyRun) {
            runAt = p++;
            runFrom = v;
        } else if (p < pattern.size() && MatchesOne(pattern[p], folded[v])) {
            ++p;
            ++v;
        } else if (runAt >= 0) {
            p = runAt + 1;
            v = ++runFrom;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].type == Element::Type::AnyRun)
        ++p;
    return p == pattern.size();
}

QString Folded(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = Fold(c);
    return out;
}

bool MatchesIgnoringEndBlanks(const Pattern& pattern, const QString& value)
{
    const QString folded = Folded(value);
    if (Matches(pattern, folded))
        return true;
    qsizetype end = folded.size();
    while (end > 0 && folded[end - 1] == QLatin1Char(' '))
        --end;
    return end < folded.size() && Matches(pattern, folded.left(end));
}

QString Text(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// The compiled pattern of a statement, kept with its text so that every row reuses it.
struct CompiledLike {
    QString source;
    QChar escape;
    Pattern pattern;
};

void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int k = 0; k < argc; ++k) {
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    QChar escape;
    if (argc == 3) {
        const QString e = Text(argv[2]);
        if (e.size() != 1) {
            const QByteArray message = QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.")
                                           .arg(e)
                                           .toUtf8();
            sqlite3_result_error(ctx, message.constData(), int(message.size()));
            return;
        }
        escape = e[0];
    }
    const QString source = Text(argv[0]);
    auto* compiled = static_cast<CompiledLike*>(sqlite3_get_auxdata(ctx, 0));
    if (!compiled || compiled->source != source || compiled->escape != escape) {
        auto fresh = std::make_unique<CompiledLike>(CompiledLike{source, escape, Compile(source, escape)});
        compiled = fresh.get();
        sqlite3_set_auxdata(ctx, 0, fresh.release(), [](void* p) { delete static_cast<CompiledLike*>(p); });
        // SQLite may drop the data at once (a pattern that is no constant): read it back before use
        compiled = static_cast<CompiledLike*>(sqlite3_get_auxdata(ctx, 0));
        if (!compiled) {
            sqlite3_result_int(ctx, MatchesIgnoringEndBlanks(Compile(source, escape), Text(argv[1])) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, MatchesIgnoringEndBlanks(compiled->pattern, Text(argv[1])) ? 1 : 0);
}

} // namespace

bool LikeMatches(const QString& value, const QString& pattern, QChar escape)
{
    return MatchesIgnoringEndBlanks(Compile(pattern, escape), value);
}

void RegisterLike(sqlite3* db)
{
    for (const int args : {2, 3})
        sqlite3_create_function_v2(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Like, nullptr, nullptr, nullptr);
}

} // namespace localserver::dialect
