#pragma once

#include "platform/localserver/dialect/StatementShape.h"
#include "platform/localserver/dialect/Translator.h"

#include <QHash>

#include <list>
#include <optional>

namespace localserver::dialect {

// The translations of the statements a connection sent last, so that a statement sent again (a look-up
// run for every row, a counter read at every save) is not translated again; and of their shapes, so that a
// statement sent for every row with other values (a stay's check, its stamp) is translated once. Keyed by
// the text (the shape) and the current database. The owner clears it when the schema changes, since a new
// column can change what a statement becomes.
class TranslationCache {
public:
    explicit TranslationCache(int capacity = 512) : texts_(capacity), shapes_(capacity) {}

    // As Translate(tsql, catalog); a text that fails to translate is not kept and fails again.
    Translation Get(const QString& tsql, const Catalog& catalog);
    void Clear();
    int Size() const { return texts_.Size(); }
    // The shapes kept whose statements are filled in rather than translated.
    int Shapes() const;

private:
    // The latest entries, the least recently used dropped first.
    template <typename Value>
    class Recent {
    public:
        explicit Recent(int capacity) : capacity_(capacity > 0 ? capacity : 1) {}
        const Value* Find(const QString& key)
        {
            const auto found = index_.constFind(key);
            if (found == index_.constEnd())
                return nullptr;
            order_.splice(order_.begin(), order_, found.value());
            return &order_.front().second;
        }
        void Insert(const QString& key, Value value)
        {
            order_.emplace_front(key, std::move(value));
            index_.insert(key, order_.begin());
            if (int(order_.size()) > capacity_) {
                index_.remove(order_.back().first);
                order_.pop_back();
            }
        }
        void Clear()
        {
            order_.clear();
            index_.clear();
        }
        int Size() const { return int(order_.size()); }
        using Entry = std::pair<QString, Value>;
        const std::list<Entry>& Entries() const { return order_; }

    private:
        int capacity_;
        std::list<Entry> order_; // most recently used first
        QHash<QString, typename std::list<Entry>::iterator> index_;
    };

    Recent<Translation> texts_;
    Recent<std::optional<ShapeTemplate>> shapes_; // none: the shape's statements are translated each alone
};

} // namespace localserver::dialect
