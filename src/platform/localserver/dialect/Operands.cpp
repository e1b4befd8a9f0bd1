#include "platform/localserver/dialect/Operands.h"

#include "platform/db/Error.h"
#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/dialect/Functions.h"
#include "platform/localserver/dialect/StatementShape.h"
#include "platform/localserver/dialect/StoredTypes.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace localserver::dialect {

Kind KindOfDeclaredType(const QString& declared)
{
    const QString t = declared.toLower();
    if (t.isEmpty())
        return Kind::Unknown;
    if (t.contains(QLatin1String("date")) || t.contains(QLatin1String("time")))
        return Kind::Date;
    if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")))
        return Kind::Text;
    return Kind::Number;
}

bool IsIntType(const QString& declared)
{
    const QString t = declared.trimmed().toLower();
    return t == QLatin1String("int") || t == QLatin1String("smallint") || t == QLatin1String("tinyint");
}

bool IsMoneyType(const QString& declared)
{
    return declared.compare(QLatin1String("money"), Qt::CaseInsensitive) == 0 ||
           declared.compare(QLatin1String("smallmoney"), Qt::CaseInsensitive) == 0;
}

int DeclaredScale(const QString& declared)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:numeric|decimal)\\(\\s*\\d+\\s*,\\s*(\\d+)\\s*\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!declared.startsWith(QLatin1String("numeric("), Qt::CaseInsensitive) &&
        !declared.startsWith(QLatin1String("decimal("), Qt::CaseInsensitive))
        return -1;
    const QRegularExpressionMatch m = pattern.match(declared);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString QuoteLiteral(const QString& value)
{
    auto quoted = [](QString text) {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    };
    if (!value.contains(QChar(0)))
        return quoted(value);
    // SQLite reads a statement's text only up to a NUL: the character is joined in as char(0)
    QStringList pieces;
    for (const QString& piece : value.split(QChar(0)))
        pieces << quoted(piece);
    return QLatin1Char('(') + pieces.join(QLatin1String(" || char(0) || ")) + QLatin1Char(')');
}

bool IsComparison(const QString& op)
{
    return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("!=") ||
           op == QLatin1String("<") || op == QLatin1String(">") || op == QLatin1String("<=") ||
           op == QLatin1String(">=") || op == QLatin1String("!<") || op == QLatin1String("!>");
}

void FailUntranslatable(const QString& why, const QString& statement)
{
    throw db::Error(QStringLiteral("The statement cannot be run on the embedded server (%1): %2").arg(why, statement),
                    statement);
}

QString NumberLiteral(const QString& text)
{
    if (QString slot = RenderedSlot(text, SlotForm::Number); !slot.isEmpty())
        return slot;
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    if (!number.match(t).hasMatch())
        return QStringLiteral("tsql_convert('int', %1, NULL, 't')").arg(QuoteLiteral(text));
    QString sql = t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
    if (sql.endsWith(QLatin1Char('.')))
        sql += QLatin1Char('0');
    const qsizetype point = sql.indexOf(QLatin1Char('.'));
    if (point == 0 || (point == 1 && sql[0] == QLatin1Char('-')))
        sql.insert(point, QLatin1Char('0'));
    return sql;
}

QString DateLiteral(const QString& text, const QString& statement)
{
    if (QString slot = RenderedSlot(text, SlotForm::Date); !slot.isEmpty())
        return slot;
    const std::optional<QDateTime> when = ParseDateTimeText(text);
    if (!when)
        throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character string."),
                        statement, 241);
    return QuoteLiteral(StoredDateTime(*when));
}

namespace {

bool AllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A whole number written as such: money with it (added, subtracted, multiplied, divided) stays money,
// where a decimal number would make the result a decimal.
bool IsIntegerLiteral(const Item& it)
{
    return it.type == Item::Operand && it.kind == Kind::Number && AllDigits(it.sql);
}

// An int as the hospital's server types it: an int column or a value worked from ints, or a whole number written as
// such that an int holds (a larger one is a decimal there).
bool IsInt(const Item& it)
{
    if (it.type != Item::Operand || it.kind != Kind::Number)
        return false;
    if (it.integer)
        return true;
    bool read = false;
    return AllDigits(it.sql) && it.sql.toLongLong(&read) <= 2147483647LL && read;
}

// A value whose type the statement does not show (a sub-query's): what it is shows only when it runs.
bool IsUntyped(const Item& it)
{
    return it.type == Item::Operand && it.kind == Kind::Unknown && !it.literal;
}

// "col >= 'abc' AND col < 'abd'" for a LIKE pattern that begins with the plain text abc; "" for any other
// pattern. The text collation orders ASCII text by its lower case, so the bound is taken from the lower case.
QString PrefixRange(const QString& column, const QString& pattern)
{
    SpoilShapeIfMarked(pattern); // the range is the pattern's leading text, not the pattern whole
    QString prefix;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            break;
        if (c.unicode() < 0x20 || c.unicode() > 0x7d)
            return QString();
        prefix += c;
    }
    if (prefix.isEmpty() || prefix.size() == pattern.size() || prefix.endsWith(QLatin1Char(' ')))
        return QString();
    QString bound = prefix.toLower();
    bound[bound.size() - 1] = QChar(bound.back().unicode() + 1);
    return QStringLiteral("%1 >= %2 AND %1 < %3").arg(column, QuoteLiteral(prefix), QuoteLiteral(bound));
}

// ---- folding a run of operands

// One operand of a sum with what is written around it: signs, and * / % & | ^ with their operands.
struct SumTerm {
    QString op; // the + or - before it; "" for the first
    QString sql;
    Kind kind = Kind::Unknown;
    bool compound = false;
    bool money = false;
    int scale = -1;
    bool whole = false;    // so far a whole number written as such
    bool signOnly = false; // a sign written, its operand still to come
    bool scaling = false;  // after * or /: money stays money only by an integer
    bool integer = false;  // so far an int (IsInt)
    bool untyped = false;  // so far one value of no type the statement shows (IsUntyped)
    QString lastOp;        // the operator before the operand to come
};

// Reads a run of items into the terms that + and - join.
class TermReader {
public:
    explicit TermReader(const QString& statement) : statement_(statement) {}

    std::vector<SumTerm> Read(const std::vector<Item>& items, size_t begin, size_t end)
    {
        if (begin == end)
            FailUntranslatable(QStringLiteral("an operand is missing"), statement_);
        for (size_t k = begin; k < end; ++k) {
            if (items[k].type == Item::Operand)
                Operand(items[k]);
            else if (expectOperand_)
                Sign(items[k].sql);
            else
                Operator(items[k].sql);
        }
        if (expectOperand_)
            FailUntranslatable(QStringLiteral("an operand is missing at the end of an expression"), statement_);
        Close(QString());
        return std::move(terms_);
    }

private:
    void Operand(const Item& it)
    {
        if (!expectOperand_)
            FailUntranslatable(QStringLiteral("an operator is missing before %1").arg(it.sql), statement_);
        expectOperand_ = false;
        if (!started_) {
            term_.sql = it.sql;
            term_.kind = it.kind;
            term_.compound = it.compound;
            term_.money = it.money;
            term_.scale = it.scale;
            term_.whole = IsIntegerLiteral(it);
            term_.integer = IsInt(it);
            term_.untyped = IsUntyped(it);
            started_ = true;
            return;
        }
        // a number divided by money held as a whole number keeps its fraction too
        term_.sql += term_.scaling && term_.lastOp == QLatin1String("/") && it.money
                         ? QStringLiteral("CAST(%1 AS REAL)").arg(it.sql)
                         : it.sql;
        if (term_.kind == Kind::Unknown || term_.kind == Kind::Null)
            term_.kind = it.kind;
        term_.compound = true;
        if (term_.signOnly) {
            term_.money = it.money;
            term_.scale = it.scale;
            term_.integer = IsInt(it);
        } else if (term_.scaling) {
            // Money with an int is money (the int takes the money's type), so is money with a sub-query's value,
            // which the hospital's rates and counts are: an int there. Rounded to the ten-thousandth as the
            // hospital's server rounds it (0.0001 * 3 is 0.0003, 1 / 3 is 0.3333), and its overflow error beyond the
            // range; never divided as two integers, which dropped the cents.
            const bool intLike = IsIntegerLiteral(it) || IsInt(it) || IsUntyped(it);
            const bool wasIntLike = term_.whole || term_.integer || term_.untyped;
            const bool ints = term_.integer && IsInt(it);
            term_.money = (term_.money && intLike) || (wasIntLike && it.money);
            if (term_.money)
                term_.sql = QStringLiteral("tsql_money(%1)").arg(term_.sql);
            // an int times an int is an int: past what an int holds, the server's overflow
            else if (ints && term_.lastOp == QLatin1String("*"))
                term_.sql = QStringLiteral("tsql_int(%1)").arg(term_.sql);
            term_.integer = ints;
        } else {
            term_.integer = term_.integer && IsInt(it);
        }
        term_.untyped = false;
        term_.whole = false;
        term_.signOnly = false;
        term_.scaling = false;
    }

    // a sign before an operand
    void Sign(const QString& op)
    {
        if (op != QLatin1String("-") && op != QLatin1String("+") && op != QLatin1String("~"))
            FailUntranslatable(QStringLiteral("an operand is missing before '%1'").arg(op), statement_);
        term_.sql += op;
        term_.compound = true;
        if (!started_)
            term_.signOnly = true;
        started_ = true;
        if (term_.kind == Kind::Unknown)
            term_.kind = Kind::Number;
    }

    void Operator(const QString& op)
    {
        expectOperand_ = true;
        if (op == QLatin1String("+") || op == QLatin1String("-")) {
            Close(op);
            return;
        }
        // money held as a whole number is still money: divided, it keeps its fraction
        if (term_.money && op == QLatin1String("/"))
            term_.sql = QStringLiteral("CAST(%1 AS REAL)").arg(term_.sql);
        term_.lastOp = op;
        term_.sql += QLatin1Char(' ') + op + QLatin1Char(' ');
        term_.kind = Kind::Number;
        term_.compound = true;
        term_.scaling = op == QLatin1String("*") || op == QLatin1String("/");
        term_.scale = -1;
        if (!term_.scaling)
            term_.money = false;
    }

    // ends the term; next is the operator before the following one
    void Close(const QString& next)
    {
        term_.op = pendingOp_;
        terms_.push_back(std::move(term_));
        term_ = SumTerm();
        started_ = false;
        pendingOp_ = next;
    }

    const QString& statement_;
    std::vector<SumTerm> terms_;
    SumTerm term_;
    bool started_ = false;
    bool expectOperand_ = true;
    QString pendingOp_;
};

// The sum so far. It is only ever wrapped (a call around it, parentheses, an operand after it): kept as
// its openings and the rest, it grows by each term's length, never by a copy of itself.
class RunningSum {
public:
    explicit RunningSum(const SumTerm& first, const QString& statement)
        : statement_(statement), rest_(first.sql), kind_(first.kind), compound_(first.compound), money_(first.money),
          firstWhole_(Whole(first)), integer_(first.integer)
    {
    }

    void Add(const SumTerm& t, bool second)
    {
        // money plus or minus money, or a whole number, is money, and is worked out to the ten-thousandth as
        // the hospital's server keeps it, never as binary fractions
        const bool accWhole = second && firstWhole_;
        const auto moneyWith = [&] { return (money_ && (t.money || Whole(t))) || (t.money && accWhole); };
        bool textToMoney = false;
        if (kind_ == Kind::Number && t.kind == Kind::Number && moneyWith())
            Wrap(t.op == QLatin1String("+") ? QStringLiteral("tsql_madd(") : QStringLiteral("tsql_msub("),
                 QStringLiteral(", %1)").arg(t.sql));
        else
            textToMoney = t.op == QLatin1String("+") ? Plus(t) : Minus(t);
        money_ = textToMoney || (kind_ == Kind::Number && moneyWith());
        // an int plus or minus an int is an int: past what an int holds, the server's overflow
        const bool ints = integer_ && t.integer && kind_ == Kind::Number && !money_;
        if (ints)
            Wrap(QStringLiteral("tsql_int("), QStringLiteral(")"));
        integer_ = ints;
        compound_ = true;
    }

    Expr Result() const
    {
        QString text;
        for (auto o = openings_.rbegin(); o != openings_.rend(); ++o)
            text += *o;
        return {text + rest_, kind_, money_, -1, integer_};
    }

private:
    static bool Whole(const SumTerm& x) { return !x.money && x.kind == Kind::Number && AllDigits(x.sql); }
    static bool Known(Kind a) { return a == Kind::Text || a == Kind::Number || a == Kind::Date; }
    static QString Wrapped(const SumTerm& t)
    {
        return t.compound ? QLatin1Char('(') + t.sql + QLatin1Char(')') : t.sql;
    }

    void Wrap(const QString& opening, const QString& closing)
    {
        if (!opening.isEmpty())
            openings_.push_back(opening);
        rest_ += closing;
    }

    // the sum so far, then op and the term: in parentheses when the sum has operators of its own
    void Append(const char* op, const SumTerm& t)
    {
        Wrap(compound_ ? QStringLiteral("(") : QString(),
             (compound_ ? QStringLiteral(")") : QString()) + QLatin1String(op) + Wrapped(t));
    }

    // Returns whether text on one side was read as money.
    bool Plus(const SumTerm& t)
    {
        const bool texts = (kind_ == Kind::Text || kind_ == Kind::Null) &&
                           (t.kind == Kind::Text || t.kind == Kind::Null) &&
                           (kind_ == Kind::Text || t.kind == Kind::Text);
        if (texts) {
            Append(" || ", t);
            kind_ = Kind::Text;
        } else if (kind_ == Kind::Number && t.kind == Kind::Number) {
            Append(" + ", t);
        } else if (kind_ == Kind::Date && t.kind == Kind::Number) {
            Wrap(QStringLiteral("tsql_dateadd('day', %1, ").arg(t.sql), QStringLiteral(")"));
        } else if (kind_ == Kind::Number && t.kind == Kind::Date) {
            Wrap(QStringLiteral("tsql_dateadd('day', "), QStringLiteral(", %1)").arg(t.sql));
            kind_ = Kind::Date;
        } else if ((kind_ == Kind::Number && t.kind != Kind::Date) || (t.kind == Kind::Number && kind_ != Kind::Date)) {
            // T-SQL turns text into the number's type when the other side is a number
            const bool textToMoney = (kind_ == Kind::Number && money_) || (t.kind == Kind::Number && t.money);
            Wrap(QStringLiteral("tsql_add("),
                 textToMoney ? QStringLiteral(", %1, 'money')").arg(t.sql) : QStringLiteral(", %1)").arg(t.sql));
            kind_ = Kind::Number;
            return textToMoney;
        } else if (Known(kind_) && Known(t.kind)) {
            FailUntranslatable(QStringLiteral("'+' cannot join these values"), statement_);
        } else {
            Wrap(QStringLiteral("tsql_add("), QStringLiteral(", %1)").arg(t.sql));
            kind_ = (kind_ == Kind::Text || t.kind == Kind::Text) ? Kind::Unknown : kind_;
        }
        return false;
    }

    bool Minus(const SumTerm& t)
    {
        if (kind_ == Kind::Date && t.kind == Kind::Number) {
            Wrap(QStringLiteral("tsql_dateadd('day', -(%1), ").arg(t.sql), QStringLiteral(")"));
        } else if (kind_ == Kind::Date && t.kind == Kind::Date) {
            Wrap(QStringLiteral("tsql_datediff('day', %1, ").arg(t.sql), QStringLiteral(")"));
            kind_ = Kind::Number;
        } else if (kind_ == Kind::Text && t.kind == Kind::Text) {
            FailUntranslatable(QStringLiteral("'-' cannot subtract text"), statement_);
        } else if (kind_ == Kind::Number && t.kind == Kind::Number) {
            Append(" - ", t);
        } else {
            // a side of no known kind (a derived table's column) may be money: worked to the ten-thousandth
            // when both sides are amounts, but never held to the money range
            Wrap(QStringLiteral("tsql_nsub("), QStringLiteral(", %1)").arg(t.sql));
            kind_ = Kind::Number;
        }
        return false;
    }

    const QString& statement_;
    std::vector<QString> openings_; // innermost first
    QString rest_;
    Kind kind_;
    bool compound_;
    bool money_;
    bool firstWhole_;
    bool integer_;
};

// ---- joining a level

class LevelJoin {
public:
    LevelJoin(std::vector<Item>& items, const QString& statement) : items_(items), statement_(statement) {}

    Expr Run(const std::vector<Targets>& targets)
    {
        SplitRuns();
        asDate_.assign(runs_.size(), false);
        for (size_t s = 0; s + 1 < runs_.size(); ++s) {
            if (runs_[s + 1].boundary != kNone && runs_[s + 1].boundary == runs_[s].end)
                MeetAcross(s, items_[runs_[s + 1].boundary]);
        }
        storeAs_.assign(runs_.size(), QString());
        for (const Targets& t : targets)
            MeetTargets(t);
        MarkStoredAssignments();
        std::sort(spans_.begin(), spans_.end(),
                  [](const StoredSpan& a, const StoredSpan& b) { return a.begin < b.begin; });
        return Assemble();
    }

private:
    static constexpr size_t kNone = size_t(-1);

    // A run of operands between boundaries: keywords, commas and comparisons.
    struct OperandRun {
        size_t begin;
        size_t end;
        size_t boundary; // the item before the run, or kNone
    };

    static bool IsBoundary(const Item& it)
    {
        return it.type == Item::Keyword || it.type == Item::Comma || (it.type == Item::Op && IsComparison(it.sql));
    }

    static bool IsKeyword(const Item& it, const char* word)
    {
        return it.type == Item::Keyword && it.sql.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    void SplitRuns()
    {
        size_t before = kNone;
        size_t k = 0;
        while (k < items_.size()) {
            if (IsBoundary(items_[k])) {
                before = k++;
                continue;
            }
            size_t j = k;
            while (j < items_.size() && !IsBoundary(items_[j]))
                ++j;
            runs_.push_back({k, j, before});
            k = j;
        }
    }

    Item* Single(size_t r) { return runs_[r].end - runs_[r].begin == 1 ? &items_[runs_[r].begin] : nullptr; }
    Item* Literal(size_t r)
    {
        Item* it = Single(r);
        return it && it->literal ? it : nullptr;
    }

    Kind KindOf(size_t r) const
    {
        const OperandRun& run = runs_[r];
        if (run.end - run.begin == 1)
            return items_[run.begin].kind;
        for (size_t k = run.begin; k < run.end; ++k) {
            if (items_[k].type == Item::Operand && items_[k].kind == Kind::Date)
                return Kind::Date;
        }
        return Kind::Unknown;
    }

    Kind FoldedKind(size_t r) const { return FoldOperands(items_, runs_[r].begin, runs_[r].end, statement_).kind; }

    // a number other than a bare column (a column converts a text it is compared with by itself)
    bool IsNumber(size_t r)
    {
        if (const Item* alone = Single(r))
            return alone->kind == Kind::Number && !alone->column;
        return FoldedKind(r) == Kind::Number;
    }

    // Dates written as text become the stored form where they meet a date: in a comparison, a BETWEEN,
    // or a value for a date column; text that is no single literal is converted when the statement runs.
    void MeetAcross(size_t s, const Item& boundary)
    {
        if (boundary.type == Item::Op)
            MeetComparison(s);
        else if (IsKeyword(boundary, "LIKE"))
            AddLikeRange(s);
        else if (IsKeyword(boundary, "BETWEEN"))
            MeetBetween(s);
    }

    void MeetComparison(size_t s)
    {
        if (MeetsDate(s, s + 1) || MeetsDate(s + 1, s))
            return;
        if (MeetsNumber(s, s + 1) || MeetsNumber(s + 1, s))
            return;
        if (!Collate(s + 1, s))
            Collate(s, s + 1);
    }

    // the run date is a date: a text on the other side is read as one
    bool MeetsDate(size_t date, size_t other)
    {
        if (KindOf(date) != Kind::Date)
            return false;
        if (Item* lit = Literal(other)) {
            lit->sql = DateLiteral(lit->value, statement_);
            return true;
        }
        if (FoldedKind(other) == Kind::Text) {
            asDate_[other] = true;
            return true;
        }
        return false;
    }

    bool MeetsNumber(size_t number, size_t other)
    {
        Item* lit = Literal(other);
        if (!lit || !IsNumber(number))
            return false;
        lit->sql = NumberLiteral(lit->value);
        return true;
    }

    // A literal compared with anything but a column or a number compares under the text collation.
    bool Collate(size_t literal, size_t other)
    {
        Item* lit = Literal(literal);
        const Item* alone = Single(other);
        if (!lit || (alone && alone->column) || KindOf(other) == Kind::Number)
            return false;
        lit->sql += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
        return true;
    }

    // A text column against a pattern that begins with plain text: the same test with the range of that
    // text added, so that an index of the column serves it. Every match lies in the range, so the
    // parenthesised pair means what the LIKE alone means, under NOT as well.
    void AddLikeRange(size_t s)
    {
        Item* column = Single(s);
        Item* pattern = Literal(s + 1);
        const size_t after = runs_[s + 1].end;
        const bool escaped = after < items_.size() && IsKeyword(items_[after], "ESCAPE");
        if (!column || !pattern || !column->column || column->kind != Kind::Text || escaped)
            return;
        const QString range = PrefixRange(column->sql, pattern->value);
        if (range.isEmpty())
            return;
        column->sql.prepend(QLatin1Char('('));
        pattern->sql += QStringLiteral(" AND ") + range + QLatin1Char(')');
    }

    void MeetBetween(size_t s)
    {
        bool dates = KindOf(s) == Kind::Date;
        // A text tested between two dates is read as a date, as the server converts it ('12/15/2026' Between
        // DateStart and DateEnd).
        if (Item* tested = Literal(s);
            !dates && tested && s + 2 < runs_.size() && (KindOf(s + 1) == Kind::Date || KindOf(s + 2) == Kind::Date)) {
            tested->sql = DateLiteral(tested->value, statement_);
            dates = true;
        }
        if (!dates && !IsNumber(s))
            return;
        for (size_t r = s + 1; r <= s + 2 && r < runs_.size(); ++r) {
            Item* lit = Literal(r);
            if (lit)
                lit->sql = dates ? DateLiteral(lit->value, statement_) : NumberLiteral(lit->value);
            else if (dates && !Single(r) && FoldedKind(r) == Kind::Text)
                asDate_[r] = true;
        }
    }

    // "column = value" after SET, up to the WHERE or FROM that ends the assignments: a value given to a typed
    // column is kept as that column keeps it.
    void MarkStoredAssignments()
    {
        const auto opens = [this](size_t k, const char* word) {
            return items_[k].type == Item::Keyword &&
                   items_[k].sql.section(QLatin1Char(' '), 0, 0).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
        };
        bool inSet = false;
        for (size_t k = 0; k < items_.size(); ++k) {
            const Item& it = items_[k];
            if (it.type == Item::Keyword) {
                const QString word = it.sql.section(QLatin1Char(' '), 0, 0).toUpper();
                if (word == QLatin1String("SET"))
                    inSet = true;
                else if (word == QLatin1String("WHERE") || word == QLatin1String("FROM"))
                    inSet = false;
                continue;
            }
            // "column =" where an assignment begins: after SET or a comma, never a comparison inside a value
            if (!inSet || it.type != Item::Op || it.sql != QLatin1String("=") || k < 2 || !items_[k - 1].column ||
                items_[k - 1].stored.isEmpty() || !(items_[k - 2].type == Item::Comma || opens(k - 2, "SET")))
                continue;
            size_t end = k + 1;
            while (end < items_.size() && items_[end].type != Item::Comma && !opens(end, "WHERE") &&
                   !opens(end, "FROM"))
                ++end;
            if (end == k + 1)
                continue;
            const auto run = std::find_if(runs_.begin(), runs_.end(),
                                          [&](const OperandRun& r) { return r.begin == k + 1 && r.end == end; });
            // a value of one run is typed as a run (a written number keeps its digits); any other (a CASE, a
            // value with comparisons in it) is typed whole
            if (run != runs_.end())
                storeAs_[size_t(run - runs_.begin())] = items_[k - 1].stored;
            else
                spans_.push_back({k + 1, end, items_[k - 1].stored});
        }
    }

    // Values for typed and date columns, by position. A value of one run is typed as a run (a written number keeps
    // its digits); any other (a CASE, a value with comparisons in it) is typed whole as its column, as an UPDATE's
    // SET types it, so that a WHEN's condition is no value of the column and every THEN and ELSE is.
    void MeetTargets(const Targets& targets)
    {
        size_t position = 0;
        size_t begin = targets.from;
        for (size_t k = targets.from; k <= targets.to; ++k) {
            if (k < targets.to && items_[k].type != Item::Comma)
                continue;
            MeetTarget(targets, position++, begin, k);
            begin = k + 1;
        }
    }

    // The value of items [begin, end) that goes into the column at `position`.
    void MeetTarget(const Targets& targets, size_t position, size_t begin, size_t end)
    {
        // a DISTINCT before the first value and a column alias after a value are no part of it
        while (begin < end && items_[begin].type == Item::Keyword && !IsKeyword(items_[begin], "CASE"))
            ++begin;
        for (;;) {
            if (end > begin && items_[end - 1].type == Item::Keyword && !IsKeyword(items_[end - 1], "END"))
                --end;
            else if (end >= begin + 2 && IsKeyword(items_[end - 2], "AS"))
                end -= 2;
            else
                break;
        }
        std::vector<size_t> inside;
        for (size_t s = 0; s < runs_.size(); ++s) {
            if (runs_[s].begin >= begin && runs_[s].end <= end)
                inside.push_back(s);
        }
        if (inside.empty())
            return;
        const bool oneRun = inside.size() == 1 && runs_[inside[0]].begin == begin && runs_[inside[0]].end == end;
        const QString stored = targets.stored.value(qsizetype(position));
        if (!stored.isEmpty()) {
            if (oneRun)
                storeAs_[inside[0]] = stored;
            else
                spans_.push_back({begin, end, stored});
        }
        if (position >= size_t(targets.kinds.size()) || targets.kinds.at(qsizetype(position)) != Kind::Date)
            return;
        for (const size_t s : inside) {
            // of a CASE only its results are dates; its conditions compare what they compare
            const size_t boundary = runs_[s].boundary;
            if (!oneRun &&
                (boundary == kNone || !(IsKeyword(items_[boundary], "THEN") || IsKeyword(items_[boundary], "ELSE"))))
                continue;
            if (Item* lit = Literal(s))
                lit->sql = DateLiteral(lit->value, statement_);
            else if (!Single(s) && FoldedKind(s) == Kind::Text)
                asDate_[s] = true;
        }
    }

    // Every run folded, boundaries as written. A CASE whose results are all money (or whole numbers, or
    // NULL) is money, as the hospital's server types it.
    Expr Assemble() const
    {
        QString out;
        Expr last;
        size_t next = 0;
        const bool oneCase =
            items_.size() > 2 && IsKeyword(items_.front(), "CASE") && IsKeyword(items_.back(), "END") &&
            std::count_if(items_.begin(), items_.end(), [](const Item& it) { return IsKeyword(it, "CASE"); }) == 1;
        bool money = false;
        bool onlyMoney = oneCase;
        auto span = spans_.begin();
        qsizetype spanFrom = -1;
        const auto closeSpan = [&](size_t k) {
            if (spanFrom < 0 || k != span->end)
                return;
            const QString inner = out.mid(spanFrom).trimmed();
            out.truncate(spanFrom);
            out += QStringLiteral(" tsql_store(%1, %2)").arg(inner, QuoteLiteral(span->declared));
            spanFrom = -1;
            ++span;
        };
        for (size_t k = 0; k < items_.size();) {
            if (spanFrom < 0 && span != spans_.end() && span->begin == k)
                spanFrom = out.size();
            if (next < runs_.size() && runs_[next].begin == k) {
                last = FoldOperands(items_, runs_[next].begin, runs_[next].end, statement_);
                if (asDate_[next]) {
                    last.sql = QStringLiteral("tsql_convert('datetime', %1, NULL, 't')").arg(last.sql);
                    last.kind = Kind::Date;
                }
                if (!storeAs_[next].isEmpty()) {
                    last.sql = QStringLiteral("tsql_store(%1, %2)")
                                   .arg(StoredOperand(last, storeAs_[next]), QuoteLiteral(storeAs_[next]));
                    last.money = last.money || IsMoneyType(storeAs_[next]);
                }
                const size_t boundary = runs_[next].boundary;
                if (oneCase && boundary != kNone &&
                    (IsKeyword(items_[boundary], "THEN") || IsKeyword(items_[boundary], "ELSE"))) {
                    money = money || last.money;
                    onlyMoney = onlyMoney && (last.money || last.kind == Kind::Null ||
                                              (last.kind == Kind::Number && AllDigits(last.sql)));
                }
                if (!out.isEmpty())
                    out += QLatin1Char(' ');
                out += last.sql;
                k = runs_[next++].end;
                closeSpan(k);
                continue;
            }
            if (items_[k].type != Item::Comma && !out.isEmpty())
                out += QLatin1Char(' ');
            out += items_[k].sql;
            ++k;
            closeSpan(k);
        }
        if (oneCase && money && onlyMoney)
            return {out, Kind::Number, true};
        if (runs_.size() != 1 || items_.size() != runs_[0].end - runs_[0].begin)
            return {out};
        return {out, last.kind, last.money, last.scale};
    }

    // A number written as such goes to a money or numeric column as its text, so that every digit written reaches
    // the column's rounding (922337203685477.5807 and 2.675 have no binary number of their own).
    static QString StoredOperand(const Expr& value, const QString& declared)
    {
        static const QRegularExpression written(QStringLiteral("^-?\\s*\\d+(\\.\\d*)?$"));
        if (value.kind != Kind::Number || !written.match(value.sql).hasMatch())
            return value.sql;
        const StoredType::Family family = StoredTypeOf(declared).family;
        if (family != StoredType::Money && family != StoredType::Decimal)
            return value.sql;
        return QuoteLiteral(QString(value.sql).remove(QLatin1Char(' ')));
    }

    std::vector<Item>& items_;
    const QString& statement_;
    std::vector<OperandRun> runs_;
    std::vector<bool> asDate_;
    std::vector<QString> storeAs_;
    // values typed whole as their column: items [begin, end), in order and apart
    struct StoredSpan {
        size_t begin, end;
        QString declared;
    };
    std::vector<StoredSpan> spans_;
};

} // namespace

Expr FoldOperands(const std::vector<Item>& items, size_t begin, size_t end, const QString& statement)
{
    const std::vector<SumTerm> terms = TermReader(statement).Read(items, begin, end);
    if (terms.size() == 1)
        return {terms[0].sql, terms[0].kind, terms[0].money, terms[0].scale, terms[0].integer};
    RunningSum sum(terms[0], statement);
    for (size_t k = 1; k < terms.size(); ++k)
        sum.Add(terms[k], k == 1);
    return sum.Result();
}

Expr JoinItems(std::vector<Item>& items, const std::vector<Targets>& targets, const QString& statement)
{
    return LevelJoin(items, statement).Run(targets);
}

} // namespace localserver::dialect
