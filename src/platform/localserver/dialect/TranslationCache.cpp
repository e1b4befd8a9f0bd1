#include "platform/localserver/dialect/TranslationCache.h"

namespace localserver::dialect {

namespace {

// The catalog a statement is translated against, telling whether the translation read anything of the connection's
// own: a temporary table lives on one connection only, and another one's table of that name may be another.
class OwnTablesNoted final : public Catalog {
public:
    explicit OwnTablesNoted(const Catalog& catalog) : catalog_(catalog) {}

    QString ColumnType(const QString& database, const QString& table, const QString& column) const override
    {
        note(database, table);
        return catalog_.ColumnType(database, table, column);
    }
    bool HasTable(const QString& database, const QString& table) const override
    {
        note(database, table);
        return catalog_.HasTable(database, table);
    }
    bool HasProcedure(const QString& database, const QString& name) const override
    {
        return catalog_.HasProcedure(database, name);
    }
    bool HasFunction(const QString& database, const QString& name) const override
    {
        return catalog_.HasFunction(database, name);
    }
    QStringList Columns(const QString& database, const QString& table) const override
    {
        note(database, table);
        return catalog_.Columns(database, table);
    }
    QString CurrentDatabase() const override { return catalog_.CurrentDatabase(); }

    bool ReadOwnTables() const { return own_; }

private:
    void note(const QString& database, const QString& table) const
    {
        if (database.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0 || table.startsWith(QLatin1Char('#')))
            own_ = true;
    }

    const Catalog& catalog_;
    mutable bool own_ = false;
};

qsizetype bytesOf(const QList<Step>& steps)
{
    qsizetype bytes = 0;
    for (const Step& step : steps) {
        bytes += qsizetype(sizeof(Step)) +
                 2 * (step.sql.size() + step.database.size() + step.call.database.size() + step.call.name.size());
        for (const QVariant& argument : step.call.arguments)
            bytes += qsizetype(sizeof(QVariant)) + 2 * argument.toString().size();
        bytes += bytesOf(step.body) + bytesOf(step.elseBody);
    }
    return bytes;
}

// What an entry holds: its key and its translation, with what the lists spend on it besides.
qsizetype bytesOf(const QString& key, const Translation& translation)
{
    return 64 + 2 * key.size() + bytesOf(translation.steps);
}

} // namespace

TranslationCache& TranslationCache::Shared()
{
    // Kept for good: a connection held by a global may still translate while the program's statics go.
    static TranslationCache& shared = *new TranslationCache(16384, 32 << 20);
    return shared;
}

Translation TranslationCache::Get(const QString& tsql, const Catalog& catalog, const QString& schema)
{
    const QString database = schema + QLatin1Char('\n') + catalog.CurrentDatabase().toLower() + QLatin1Char('\n');
    const QString key = database + tsql;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const Translation* known = texts_.Find(key))
            return *known;
    }
    const std::vector<Token> tokens = Tokenize(tsql);
    QStringList values;
    const QString shape = ShapeKey(tokens, &values);
    const QString shapeKey = shape.isEmpty() ? QString() : database + shape;
    bool shapeKnown = false;
    bool shapeSeen = false;
    std::optional<ShapeTemplate> known;
    if (!shape.isEmpty()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const std::optional<ShapeTemplate>* found = shapes_.Find(shapeKey)) {
            shapeKnown = true;
            known = *found;
        } else {
            shapeSeen = seen_.Find(shapeKey) != nullptr;
        }
    }
    if (known) {
        if (std::optional<Translation> translation = known->With(values, tsql, true)) {
            const std::lock_guard<std::mutex> lock(mutex_);
            texts_.Insert(key, *translation, bytesOf(key, *translation));
            return std::move(*translation);
        }
    }
    const OwnTablesNoted noted(catalog);
    Translation translation = TranslateTokens(tokens, tsql, noted);
    // A shape's template costs a second translation of the statement: it is made when the shape comes again, as a
    // statement sent for each row of a list does, not for a statement sent once (a list's stays in one text).
    const bool makeShape = !shape.isEmpty() && !shapeKnown && shapeSeen;
    std::optional<ShapeTemplate> made;
    if (makeShape && !noted.ReadOwnTables())
        made = ShapeTemplate::Of(tokens, tsql, noted, translation);
    if (noted.ReadOwnTables())
        return translation;
    const std::lock_guard<std::mutex> lock(mutex_);
    texts_.Insert(key, translation, bytesOf(key, translation));
    if (makeShape) {
        shapes_.Insert(shapeKey, std::move(made), bytesOf(shapeKey, translation));
        seen_.Remove(shapeKey);
    } else if (!shape.isEmpty() && !shapeKnown) {
        seen_.Insert(shapeKey, true, 64 + 2 * shapeKey.size());
    }
    return translation;
}

int TranslationCache::Size() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return texts_.Size();
}

int TranslationCache::Shapes() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    int templates = 0;
    for (const auto& entry : shapes_.Entries())
        templates += entry.value ? 1 : 0;
    return templates;
}

qsizetype TranslationCache::Bytes() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return texts_.Bytes() + shapes_.Bytes() + seen_.Bytes();
}

void TranslationCache::Clear()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    texts_.Clear();
    shapes_.Clear();
    seen_.Clear();
}

} // namespace localserver::dialect
