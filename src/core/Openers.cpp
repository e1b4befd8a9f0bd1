#include "core/Openers.h"

#include "core/UserRights.h"

#include "platform/lang/ProcessState.h"

#include <QHash>

namespace openers {

namespace {

QHash<QString, Command>& Registry()
{
    static QHash<QString, Command> registry;
    return registry;
}

PatientSearcher& searcher()
{
    static PatientSearcher hooks;
    return hooks;
}

// The program starts with nothing connected, until the libraries above core register their windows.
void ResetOpeners()
{
    Registry().clear();
    searcher() = PatientSearcher();
}

} // namespace

static const process::StateReset openersReset(&ResetOpeners);

void RegisterCommand(const QString& name, Command command)
{
    Registry().insert(name, std::move(command));
}

Command FindCommand(const QString& name)
{
    const Command command = Registry().value(name);
    if (!command)
        return command;
    // The right is checked where the command runs, so that every caller is covered.
    return Command([name, command](const Request& request) {
        rights::RunGuarded(name, request.formType, [&] { command(request); });
    });
}

QStringList RegisteredNames()
{
    QStringList names = Registry().keys();
    names.sort();
    return names;
}

void RegisterSearcher(PatientSearcher hooks)
{
    searcher() = std::move(hooks);
}

const PatientSearcher& Searcher()
{
    return searcher();
}

} // namespace openers
