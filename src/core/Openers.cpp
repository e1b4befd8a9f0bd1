#include "core/Openers.h"

#include <QHash>

namespace openers {

namespace {

QHash<QString, Command>& Registry()
{
    static QHash<QString, Command> registry;
    return registry;
}

} // namespace

void RegisterCommand(const QString& name, Command command)
{
    Registry().insert(name, std::move(command));
}

Command FindCommand(const QString& name)
{
    return Registry().value(name);
}

namespace {

SearcherOpeners& searcherOpeners()
{
    static SearcherOpeners searcher;
    return searcher;
}

} // namespace

void RegisterSearcher(SearcherOpeners searcher)
{
    searcherOpeners() = std::move(searcher);
}

const SearcherOpeners& Searcher()
{
    return searcherOpeners();
}

} // namespace openers
