#pragma once

#include "platform/localserver/dialect/Translator.h"

#include <QHash>

#include <list>

namespace localserver::dialect {

// The translations of the statements a connection sent last, so that a statement sent again (a look-up
// run for every row, a counter read at every save) is not translated again. Keyed by the text and the
// current database. The owner clears it when the schema changes, since a new column can change what
// a statement becomes.
class TranslationCache {
public:
    explicit TranslationCache(int capacity = 512) : capacity_(capacity > 0 ? capacity : 1) {}

    // As Translate(tsql, catalog); a text that fails to translate is not kept and fails again.
    Translation Get(const QString& tsql, const Catalog& catalog);
    void Clear();
    int Size() const { return int(order_.size()); }

private:
    using Entry = std::pair<QString, Translation>;
    int capacity_;
    std::list<Entry> order_; // most recently used first
    QHash<QString, std::list<Entry>::iterator> index_;
};

} // namespace localserver::dialect
