#include "platform/localserver/dialect/TranslationCache.h"

namespace localserver::dialect {

Translation TranslationCache::Get(const QString& tsql, const Catalog& catalog)
{
    const QString key = catalog.CurrentDatabase().toLower() + QLatin1Char('\n') + tsql;
    const auto found = index_.constFind(key);
    if (found != index_.constEnd()) {
        order_.splice(order_.begin(), order_, found.value());
        return order_.front().second;
    }
    Translation translation = Translate(tsql, catalog);
    order_.emplace_front(key, translation);
    index_.insert(key, order_.begin());
    if (int(order_.size()) > capacity_) {
        index_.remove(order_.back().first);
        order_.pop_back();
    }
    return translation;
}

void TranslationCache::Clear()
{
    order_.clear();
    index_.clear();
}

} // namespace localserver::dialect
