#include "platform/localserver/dialect/Like.h"

#include <QByteArray>
#include <QList>
#include <QStringView>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <memory>

namespace localserver::dialect {

namespace {

struct LikeElement {
    enum class Type {
        Char,
        AnyOne,
        AnyRun,
        Set
    } type = Type::Char;
    QChar c;                               // Char: case-folded
    QList<std::pair<QChar, QChar>> ranges; // Set: case-folded, a single character as a range of one
    bool negated = false;                  // Set: [^...]
};

using LikePattern = QList<LikeElement>;

QChar FoldCase(QChar c)
{
    return c.toCaseFolded();
}

// The set that opens at pattern[open] ('['), or false when no ']' closes it (the '[' is then plain).
bool ReadLikeSet(const QString& pattern, qsizetype open, LikeElement* set, qsizetype* next)
{
    qsizetype k = open + 1;
    set->type = LikeElement::Type::Set;
    if (k + 1 < pattern.size() && pattern[k] == QLatin1Char('^')) {
        set->negated = true;
        ++k;
    }
    while (k < pattern.size() && pattern[k] != QLatin1Char(']')) {
        const QChar low = FoldCase(pattern[k]);
        if (k + 2 < pattern.size() && pattern[k + 1] == QLatin1Char('-') && pattern[k + 2] != QLatin1Char(']')) {
            set->ranges.append({low, FoldCase(pattern[k + 2])});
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

LikePattern CompileLike(const QString& pattern, QChar escape)
{
    LikePattern out;
    qsizetype k = 0;
    while (k < pattern.size()) {
        const QChar c = pattern[k];
        LikeElement e;
        if (!escape.isNull() && c == escape && k + 1 < pattern.size()) {
            e.c = FoldCase(pattern[k + 1]);
            k += 2;
        } else if (c == QLatin1Char('%')) {
            e.type = LikeElement::Type::AnyRun;
            ++k;
            if (!out.isEmpty() && out.back().type == LikeElement::Type::AnyRun)
                continue;
        } else if (c == QLatin1Char('_')) {
            e.type = LikeElement::Type::AnyOne;
            ++k;
        } else if (c == QLatin1Char('[') && ReadLikeSet(pattern, k, &e, &k)) {
        } else {
            e = LikeElement();
            e.c = FoldCase(c);
            ++k;
        }
        out.append(e);
    }
    return out;
}

bool MatchesOneChar(const LikeElement& e, QChar folded)
{
    switch (e.type) {
    case LikeElement::Type::Char:
        return e.c == folded;
    case LikeElement::Type::AnyOne:
        return true;
    case LikeElement::Type::Set: {
        bool in = false;
        for (const auto& [low, high] : e.ranges)
            in = in || (folded >= low && folded <= high);
        return in != e.negated;
    }
    case LikeElement::Type::AnyRun:
        break;
    }
    return false;
}

// Greedy matching that goes back to the last % on a mismatch: time proportional to value times pattern
// at worst, without recursion.
bool MatchesLike(const LikePattern& pattern, QStringView folded)
{
    qsizetype p = 0;
    qsizetype v = 0;
    qsizetype runAt = -1;  // the last % seen
    qsizetype runFrom = 0; // where the value stood after it
    while (v < folded.size()) {
        if (p < pattern.size() && pattern[p].type == LikeElement::Type::AnyRun) {
            runAt = p++;
            runFrom = v;
        } else if (p < pattern.size() && MatchesOneChar(pattern[p], folded[v])) {
            ++p;
            ++v;
        } else if (runAt >= 0) {
            p = runAt + 1;
            v = ++runFrom;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].type == LikeElement::Type::AnyRun)
        ++p;
    return p == pattern.size();
}

QString CaseFolded(QString text)
{
    for (QChar& c : text)
        c = FoldCase(c);
    return text;
}

// A case-folded value, as it is or without its trailing blanks.
bool MatchesFolded(const LikePattern& pattern, QStringView folded)
{
    if (MatchesLike(pattern, folded))
        return true;
    qsizetype end = folded.size();
    while (end > 0 && folded[end - 1] == QLatin1Char(' '))
        --end;
    return end < folded.size() && MatchesLike(pattern, folded.first(end));
}

bool MatchesIgnoringEndBlanks(const LikePattern& pattern, QString value)
{
    return MatchesFolded(pattern, CaseFolded(std::move(value)));
}

QString ArgumentText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// A row's value against the pattern. A value of ASCII characters alone (a stay or account number, a code) is folded
// where it stands, without a text made for it: a statement that tells a stay's kind matches every stay's number
// against a score of patterns.
bool ValueMatches(const LikePattern& pattern, sqlite3_value* value)
{
    const auto* p = sqlite3_value_text(value);
    const int n = sqlite3_value_bytes(value);
    if (!p)
        return MatchesIgnoringEndBlanks(pattern, QString());
    QVarLengthArray<QChar, 64> folded(n);
    for (int k = 0; k < n; ++k) {
        if (p[k] >= 0x80)
            return MatchesIgnoringEndBlanks(pattern, ArgumentText(value));
        folded[k] = QChar(char16_t(p[k] >= 'A' && p[k] <= 'Z' ? p[k] + ('a' - 'A') : p[k])); // ASCII's folding
    }
    return MatchesFolded(pattern, QStringView(folded.data(), n));
}

// The compiled pattern of a statement, kept with its text (as SQLite gives it) so that every row reuses it.
struct CompiledLike {
    QByteArray source;
    QChar escape;
    LikePattern pattern;
};

void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int k = 0; k < argc; ++k) {
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    QChar escape;
    if (argc == 3) {
        const QString e = ArgumentText(argv[2]);
        if (e.size() != 1) {
            const QByteArray message =
                QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.")
                    .arg(e)
                    .toUtf8();
            sqlite3_result_error(ctx, message.constData(), int(message.size()));
            return;
        }
        escape = e[0];
    }
    const QByteArrayView source(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                sqlite3_value_bytes(argv[0]));
    auto* compiled = static_cast<CompiledLike*>(sqlite3_get_auxdata(ctx, 0));
    if (!compiled || compiled->source != source || compiled->escape != escape) {
        const QString pattern = QString::fromUtf8(source);
        auto fresh =
            std::make_unique<CompiledLike>(CompiledLike{source.toByteArray(), escape, CompileLike(pattern, escape)});
        compiled = fresh.get();
        sqlite3_set_auxdata(ctx, 0, fresh.release(), [](void* p) { delete static_cast<CompiledLike*>(p); });
        // SQLite may drop the data at once (a pattern that is no constant): read it back before use
        compiled = static_cast<CompiledLike*>(sqlite3_get_auxdata(ctx, 0));
        if (!compiled) {
            sqlite3_result_int(ctx, ValueMatches(CompileLike(pattern, escape), argv[1]) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, ValueMatches(compiled->pattern, argv[1]) ? 1 : 0);
}

} // namespace

bool LikeMatches(const QString& value, const QString& pattern, QChar escape)
{
    return MatchesIgnoringEndBlanks(CompileLike(pattern, escape), value);
}

void RegisterLike(sqlite3* db)
{
    for (const int args : {2, 3})
        sqlite3_create_function_v2(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, LikeFunction, nullptr,
                                   nullptr, nullptr);
}

} // namespace localserver::dialect
