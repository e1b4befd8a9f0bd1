#include "platform/localserver/dialect/TranslationCache.h"

namespace localserver::dialect {

Translation TranslationCache::Get(const QString& tsql, const Catalog& catalog)
{
    const QString database = catalog.CurrentDatabase().toLower() + QLatin1Char('\n');
    const QString key = database + tsql;
    if (const Translation* known = texts_.Find(key))
        return *known;
    const std::vector<Token> tokens = Tokenize(tsql);
    QStringList values;
    const QString shape = ShapeKey(tokens, &values);
    const QString shapeKey = shape.isEmpty() ? QString() : database + shape;
    const std::optional<ShapeTemplate>* known = shape.isEmpty() ? nullptr : shapes_.Find(shapeKey);
    if (known && *known) {
        if (std::optional<Translation> translation = (*known)->With(values, tsql)) {
            texts_.Insert(key, *translation);
            return std::move(*translation);
        }
    }
    Translation translation = TranslateTokens(tokens, tsql, catalog);
    texts_.Insert(key, translation);
    if (!shape.isEmpty() && !known)
        shapes_.Insert(shapeKey, ShapeTemplate::Of(tokens, tsql, catalog, translation));
    return translation;
}

int TranslationCache::Shapes() const
{
    int templates = 0;
    for (const auto& [key, shape] : shapes_.Entries())
        templates += shape ? 1 : 0;
    return templates;
}

void TranslationCache::Clear()
{
    texts_.Clear();
    shapes_.Clear();
}

} // namespace localserver::dialect
