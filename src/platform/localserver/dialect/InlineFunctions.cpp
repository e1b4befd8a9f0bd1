/*
 * Keeps one process-wide, mutex-guarded table of functions; an entry is added once and not
 * replaced, so callers share it read-only.
 */
#include "platform/localserver/dialect/InlineFunctions.h"

#include "platform/db/Error.h"

#include <QHash>

#include <mutex>

namespace localserver::dialect {

namespace {

struct Store {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const InlineFunction>> byName;
};

Store& store()
{
    // Built on the first call, so a registration during static initialisation finds it ready.
    static Store instance;
    return instance;
}

QString keyOf(const QString& database, const QString& name)
{
    // "Db" and "Fn" give "db.fn", whatever the case.
    return database.toLower() + QLatin1Char('.') + name.toLower();
}

} // namespace

void AddInlineFunction(InlineFunction function)
{
    const QString key = keyOf(function.database, function.name);
    std::lock_guard<std::mutex> lock(store().mutex);
    if (store().byName.contains(key))
        throw db::Error(QStringLiteral("Function %1.%2 is registered twice: a function has one source.")
                            .arg(function.database, function.name));
    // Moving comes last: the key and the error text still read function's names.
    store().byName.insert(key, std::make_shared<const InlineFunction>(std::move(function)));
}

std::shared_ptr<const InlineFunction> FindInlineFunction(const QString& database, const QString& name)
{
    std::lock_guard<std::mutex> lock(store().mutex);
    // An unknown name gives a null pointer; a found one outlives the lock.
    return store().byName.value(keyOf(database, name));
}

} // namespace localserver::dialect
