#pragma once

#include <QString>

#include <functional>
#include <optional>

// The current patient as the searcher's selected row gives it.
struct SearcherRow {
    QString hospNum;
    QString admissionNumber; // "" in the master-file layout
    QString accountNum;      // "" in the master-file layout
    bool discharged = false;
};

// The main window's commands that belong to the subsystems above core (a ledger, a receivable
// header, a statement window...). Core and the look-ups never include those libraries: each
// subsystem registers its commands here once at start-up (its RegisterCommands, called from the
// program's main and from its tests), and the main window runs a menu item or toolbar command by
// name. A command nobody registered is a present but not yet connected item: it does nothing.
namespace openers {

using Command = std::function<void()>;

// Connects the main-window command `name` (a menu item's name, such as "mnuManualPostingNew") to
// `command`; a second registration of the same name replaces the first.
void RegisterCommand(const QString& name, Command command);

// The command registered under `name`, or an empty function.
Command FindCommand(const QString& name);

// Shows the patient's ledger of a stay modally and returns when it closed. layout is
// "frmPatientsLedger" or "frmPatientsLedgerV1", as the partition switch chooses.
using PatientsLedgerOpener = std::function<void(const QString& layout, const QString& hospNum,
                                                const QString& admissionNumber, const QString& accountNum)>;
// Connected by the ledger library at start-up; until then no ledger opens.
void RegisterPatientsLedger(PatientsLedgerOpener opener);
PatientsLedgerOpener PatientsLedger();
// Shows a window of one stay modally: the receivable header that ModTOLV::OpenManualPosting opens
// (empty until the accounts subsystem fills it; the stay "NEW" is a new visit of the patient).
using StayOpener = std::function<void(const QString& hospNum, const QString& admissionNumber)>;
StayOpener& ManualPostingWindow();

// The shared routine OpenManualPosting: opens the receivable header of the searcher's selected stay
// (mode "NEW": a new visit of that patient; every other mode: the selected stay). Nothing when no
// row is selected (the selection's own message is shown) or no window is connected.
void OpenManualPosting(const QString& mode);

// The patient searcher: a window of the look-up library that lives inside the main window. The
// look-up library fills this at start-up; until it does, the main window opens without a searcher
// and no patient is selected.
struct SearcherOpeners {
    // Shows the searcher inside the main window, maximized and without a close box.
    std::function<void()> ShowInMainWindow;
    // Puts the focus in the search box when the searcher is loaded and the box can take it.
    std::function<void()> FocusSearchBox;
    // The selected row of the searcher's list; empty when none is selected.
    std::function<std::optional<SearcherRow>()> SelectedRow;
};

// Replaces the searcher's openers (the look-up library's RegisterCommands).
void RegisterSearcher(SearcherOpeners searcher);
const SearcherOpeners& Searcher();

} // namespace openers
