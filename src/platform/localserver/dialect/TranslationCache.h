#pragma once

#include "platform/localserver/dialect/StatementShape.h"
#include "platform/localserver/dialect/Translator.h"

#include <QHash>

#include <list>
#include <mutex>
#include <optional>

namespace localserver::dialect {

// The translations of the statements sent last, so that a statement sent again (a look-up run for every row, a
// counter read at every save) is not translated again; and of their shapes, so that a statement sent for every row
// with other values (a stay's check, its stamp) is translated once. Keyed by the text (the shape), the current
// database and the schema the statement was translated against: a new column can change what a statement becomes,
// and a statement is never given a translation made for another schema.
//
// Shared by every connection of the process (Shared()) and safe to use from several threads at once: what one
// workstation translated another finds translated, as long as their schemas are alike. A translation that read
// something of one connection's own (a temporary table, "#work") is not kept. The cache holds at most `capacity`
// texts, as many shapes and as many shapes met once, and at most `budget` bytes of keys and translations in each,
// the least recently used dropped first.
class TranslationCache {
public:
    explicit TranslationCache(int capacity = 512, qsizetype budget = 4 << 20)
        : texts_(capacity, budget), shapes_(capacity, budget), seen_(capacity, budget)
    {
    }

    // The cache of the process.
    static TranslationCache& Shared();

    // As Translate(tsql, catalog); a text that fails to translate is not kept and fails again. `schema` names the
    // catalog's schema (SchemaKey of the connection): translations are shared only between equal keys.
    Translation Get(const QString& tsql, const Catalog& catalog, const QString& schema = {});
    void Clear();
    int Size() const;
    // The shapes kept whose statements are filled in rather than translated.
    int Shapes() const;
    // The bytes the entries kept hold, by the cache's own count.
    qsizetype Bytes() const;

private:
    // The latest entries, the least recently used dropped first once they pass the capacity or their bytes the budget.
    template <typename Value>
    class Recent {
    public:
        Recent(int capacity, qsizetype budget)
            : capacity_(capacity > 0 ? capacity : 1), budget_(budget > 0 ? budget : 1)
        {
        }
        const Value* Find(const QString& key)
        {
            const auto found = index_.constFind(key);
            if (found == index_.constEnd())
                return nullptr;
            order_.splice(order_.begin(), order_, found.value());
            return &order_.front().value;
        }
        void Insert(const QString& key, Value value, qsizetype bytes)
        {
            if (const auto known = index_.constFind(key); known != index_.constEnd()) {
                bytes_ -= known.value()->bytes;
                order_.erase(known.value());
            }
            order_.push_front(Entry{key, std::move(value), bytes});
            index_.insert(key, order_.begin());
            bytes_ += bytes;
            while ((bytes_ > budget_ || int(order_.size()) > capacity_) && order_.size() > 1) {
                bytes_ -= order_.back().bytes;
                index_.remove(order_.back().key);
                order_.pop_back();
            }
        }
        void Remove(const QString& key)
        {
            if (const auto known = index_.constFind(key); known != index_.constEnd()) {
                bytes_ -= known.value()->bytes;
                order_.erase(known.value());
                index_.erase(known);
            }
        }
        void Clear()
        {
            order_.clear();
            index_.clear();
            bytes_ = 0;
        }
        int Size() const { return int(order_.size()); }
        qsizetype Bytes() const { return bytes_; }
        struct Entry {
            QString key;
            Value value;
            qsizetype bytes = 0;
        };
        const std::list<Entry>& Entries() const { return order_; }

    private:
        int capacity_;
        qsizetype budget_;
        qsizetype bytes_ = 0;
        std::list<Entry> order_; // most recently used first
        QHash<QString, typename std::list<Entry>::iterator> index_;
    };

    mutable std::mutex mutex_; // over both lists: translating itself runs outside it
    Recent<Translation> texts_;
    Recent<std::optional<ShapeTemplate>> shapes_; // none: the shape's statements are translated each alone
    Recent<bool> seen_;                           // shapes met once, whose template is made when they come again
};

} // namespace localserver::dialect
