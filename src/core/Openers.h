#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

// What the ledger shows, handed by the ledger to the windows that read its boxes; core only passes it on.
namespace ledger {
class LedgerView;
}

// The current patient as the searcher's selected row gives it.
struct SearcherRow {
    QString hospNum;
    QString admissionNumber; // "" in the master-file layout
    QString accountNum;      // "" in the master-file layout
    bool discharged = false;
};

// The windows of the libraries above core, opened by name. Core and the lower libraries never include
// those libraries: each library registers its windows here once at start-up (its RegisterCommands,
// called from the program's main and from its tests), and a main-window item, a ledger button or the
// admission look-up runs the command by name. A main-window command is named after its item
// ("mnuBatchPayment"); a window opened for a stay after the window ("frmRefundVoucher"). A name nobody
// registered is an item present but not yet connected: the caller does nothing.
namespace openers {

// What the opener hands its window. A main-window item hands nothing: its window reads the searcher's
// selected stay itself. Each command reads the fields its window needs; the others stay empty.
struct Request {
    // The stay: hospital number, stay number ("NEW": a new visit of the patient), its account.
    QString hospNum = {};
    QString admissionNumber = {};
    QString accountNum = {};
    // The patient's name as the opener shows it.
    QString patientName = {};
    // The patient's address, telephone and last name, and the stay's confinement dates ("MM/dd/yyyy - MM/dd/yyyy"),
    // for the windows that print letters to the patient. A letter's address may come in two lines.
    QString address = {};
    QString address2 = {};
    QString telNum = {};
    QString lastName = {};
    QString confinementDate = {};
    // The patient's first and middle names and the stay's room, each as the opener shows it.
    QString firstName = {};
    QString middleName = {};
    QString room = {};
    // The patient's sex as the patient master records it.
    QString sex = {};
    // The ledger's layout: "frmPatientsLedger" or "frmPatientsLedgerV1", as the partition switch chooses.
    QString layout = {};
    // The form type the window works as ("Transaction Entry", "Transaction Correction Entry").
    QString formType = {};
    // A caption that replaces the window's own until it closes; empty keeps its own.
    QString caption = {};
    // The stay's total bill as the opener shows it.
    lang::Currency totalBill = {};
    // A date range, MM/dd/yyyy.
    QString startDate = {};
    QString endDate = {};
    // The patient's ledger the window is opened from, for the windows that read its boxes.
    ledger::LedgerView* ledger = nullptr;
};

class Command;

// What can be registered: a function of the request, or a function of nothing (a main-window item).
template <class F>
concept Opener =
    !std::same_as<std::remove_cvref_t<F>, Command> && (std::invocable<F&, const Request&> || std::invocable<F&>);

// A registered window: shows it (modally unless its item says otherwise) and returns when it closed.
// Empty when nothing is registered under the name.
class Command {
public:
    Command() = default;
    template <Opener F>
    Command(F open)
    {
        if constexpr (std::invocable<F&, const Request&>) {
            open_ = std::move(open);
        } else if (std::function<void()> plain(std::move(open)); plain) {
            // An empty function or a null pointer connects nothing.
            open_ = [plain = std::move(plain)](const Request&) { plain(); };
        }
    }

    void operator()(const Request& request = {}) const { open_(request); }
    explicit operator bool() const { return bool(open_); }

private:
    std::function<void(const Request&)> open_;
};

// Connects `name` to `command`; a second registration of the same name replaces the first.
void RegisterCommand(const QString& name, Command command);

// The command registered under `name`, or an empty one. Running it runs the check of the right it needs
// (rights::RunGuarded): a user without that right is told and nothing opens.
Command FindCommand(const QString& name);

// Every name registered now, sorted.
QStringList RegisteredNames();

// The patient searcher: the one window of a higher library (the look-up library) that lives inside the
// main window for the whole run and that core asks for its selection, so it is connected as one set of
// hooks rather than opened by name. The look-up library fills it at start-up; until it does, the main
// window opens without a searcher and no patient is selected.
struct PatientSearcher {
    // Shows the searcher inside the main window, maximized and without a close box.
    std::function<void()> ShowInMainWindow;
    // Puts the focus in the search box when the searcher is loaded and the box can take it.
    std::function<void()> FocusSearchBox;
    // The selected row of the searcher's list; empty when none is selected.
    std::function<std::optional<SearcherRow>()> SelectedRow;
};

// Replaces the searcher's hooks (the look-up library's RegisterCommands).
void RegisterSearcher(PatientSearcher searcher);
const PatientSearcher& Searcher();

} // namespace openers
