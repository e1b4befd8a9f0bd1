#include "core/Openers.h"

#include "core/ModTOLV.h"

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

PatientsLedgerOpener& LedgerOpener()
{
    static PatientsLedgerOpener opener;
    return opener;
}

SearcherOpeners& searcherOpeners()
{
    static SearcherOpeners searcher;
    return searcher;
}

} // namespace

void RegisterPatientsLedger(PatientsLedgerOpener opener)
{
    LedgerOpener() = std::move(opener);
}

PatientsLedgerOpener PatientsLedger()
{
    return LedgerOpener();
}

StayOpener& ManualPostingWindow()
{
    static StayOpener opener;
    return opener;
}

void OpenManualPosting(const QString& mode)
{
    ModTOLV::SelectedHospNum.clear();
    ModTOLV::SelectedAdmissionNumber.clear();
    if (!ModTOLV::GetSelectedPatient())
        return;
    if (const StayOpener& open = ManualPostingWindow())
        open(ModTOLV::SelectedHospNum,
             mode == QLatin1String("NEW") ? QStringLiteral("NEW") : ModTOLV::SelectedAdmissionNumber);
}

void RegisterSearcher(SearcherOpeners searcher)
{
    searcherOpeners() = std::move(searcher);
}

const SearcherOpeners& Searcher()
{
    return searcherOpeners();
}

} // namespace openers
