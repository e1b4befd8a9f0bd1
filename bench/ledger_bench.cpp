// What a user waits for around a patient's ledger, on the scaled demo hospital on disk with two million
// ledger lines: the ledger opened from the searcher (Enter on a stay) until it shows the stay, for a stay of
// a few dozen lines and for one of some thousands; from the ledger's buttons, the statement options window and
// the partition window until they show, a 71-page statement of the long stay printed (to PDF: no printer is set
// up) until the file is written, the discount window's Compute on the long stay until the lines show, and the
// partition window's OK until it says the partition is saved; and one
// charge line posted by the transaction entry window's Save until it says the line is saved. Each beside bare
// SQLite running every statement the path ran, writes and commits included, as the program ran them. Runs on
// the offscreen platform.

#include "core/ModTOLV.h"
#include "discounts/DiscountCommands.h"
#include "discounts/frmDiscountComputation.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/RegisterCommands.h"
#include "lookup/frmSearcher.h"
#include "partition/PartitionCommands.h"
#include "partition/frmTransferAccount.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/frmLogin.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Printing.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextRowsModel.h"
#include "posting/PostingCommands.h"
#include "posting/TransactionRules.h"
#include "posting/frmTransactionEntry.h"
#include "statements/StatementsCommands.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/Ratios.h"
#include "support/ScaledHospital.h"
#include "support/Windows.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <tuple>

namespace {

const QString SavedMessage = QStringLiteral("Data has been successfully saved!");
// What a statement printed on a workstation without a printer ends with: the PDF file is written.
const QString NoPrinterMessage = QStringLiteral("No printer is set up on this workstation.");
// What the partition window's OK ends with: the partition is saved.
const QString TransferredMessage = QStringLiteral("Account successfully transferred... ");

bench::Stopwatch watch;

// The Save's own message ends the posting's time, as it is what tells the user the line is saved; other
// messages are printed.
class AnsweringDialogs final : public bench::PrintedDialogs {
public:
    int ShowMessage(const ui::Message& message) override
    {
        if (message.prompt != SavedMessage && message.prompt != TransferredMessage &&
            !message.prompt.startsWith(NoPrinterMessage))
            return PrintedDialogs::ShowMessage(message);
        watch.Stop();
        return ui::DefaultAnswerOf(message.style);
    }
};

// What the user does in the ledger once it shows; none: the ledger's time ends there and it is closed.
std::function<void(PatientsLedgerBase&)> inLedger;
// What the user does in a window the ledger's buttons open (the statement options, the partition) once it
// shows; none: the time ends there.
std::function<void(ui::Form&)> inOpened;

// One laboratory charge typed on the first row, then Save; the transaction entry closes itself.
void postOneCharge(frmTransactionEntry& entry)
{
    using namespace posting;
    const QStringList cells = {"LB", "LB102", "", "1", "350.00", "D", "", "AR02", "AA02"};
    const int cols[] = {colDeptCode, colItemCode, colDocNum, colQuantity,    colAmount,
                        colDrCr,     colLGRP,     colARCode, colARAdjustCode};
    for (int i = 0; i < cells.size(); ++i)
        entry.grdRevenueEntry->SetTextMatrix(1, cols[i], cells[i]);
    watch.Start();
    entry.cmdOptions_Click(0);
}

// The log-in dialog answered as the administrator of the demo hospital; the ledger and the transaction entry
// are shown and used as above; any other modal window is closed.
void answerModal(ui::Form& form)
{
    if (auto* login = dynamic_cast<components::frmLogin*>(&form)) {
        bench::AnswerLogIn(*login);
    } else if (auto* ledger = dynamic_cast<PatientsLedgerBase*>(&form)) {
        ledger->show();
        QApplication::processEvents();
        if (inLedger)
            inLedger(*ledger);
        else
            watch.Stop();
    } else if (dynamic_cast<frmStatementOfAccountOptions*>(&form) || dynamic_cast<TransferAccountBase*>(&form) ||
               dynamic_cast<frmDiscountComputation*>(&form)) {
        form.show();
        QApplication::processEvents();
        if (inOpened)
            inOpened(form);
        else
            watch.Stop();
    } else if (auto* entry = dynamic_cast<frmTransactionEntry*>(&form)) {
        entry->show();
        QApplication::processEvents();
        postOneCharge(*entry);
    } else {
        bench::CloseUnused(form);
    }
    bench::Close(form);
}

// The stay found in the searcher by its number and chosen in the list, as a user leaves it before Enter.
frmSearcher& stayChosen(int stay)
{
    bench::StayLoggedIn();
    frmSearcher& searcher = frmSearcher::Default();
    searcher.RunPatientSearch(QString(), QString(), bench::ScaledHospital::StayNumber(stay));
    QApplication::processEvents();
    if (searcher.lvwLookUpRows->rowCount() != 1) {
        std::fprintf(stderr, "The searcher found %d rows for stay %d.\n", searcher.lvwLookUpRows->rowCount(), stay);
        std::exit(1);
    }
    searcher.lvwLookUp->setCurrentIndex(searcher.lvwLookUp->model()->index(0, 0));
    return searcher;
}

// Enter pressed on the searcher's list.
void pressEnter(frmSearcher& searcher)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(searcher.lvwLookUp, &enter);
}

// Enter on the chosen stay: the ledger opens, shows and is used (inLedger) or closed.
void openLedger(frmSearcher& searcher)
{
    watch.Start();
    pressEnter(searcher);
    if (watch.seconds < 0) {
        std::fprintf(stderr, "The ledger did not show.\n");
        std::exit(1);
    }
}

// The ledger of the typical stay, its Transaction Entry button, one charge posted.
void postLine(frmSearcher& searcher)
{
    watch.seconds = -1;
    inLedger = [](PatientsLedgerBase& ledger) { ledger.cmdOptions_Click(3); };
    pressEnter(searcher);
    inLedger = nullptr;
    if (watch.seconds < 0) {
        std::fprintf(stderr, "The charge was not saved.\n");
        std::exit(1);
    }
}

// One of the ledger's buttons; without an action, timed until the window it opens shows; with one, the action in
// that window timed until the path ends (a message, the file written).
void fromLedger(frmSearcher& searcher, int button, const std::function<void(ui::Form&)>& action)
{
    watch.seconds = -1;
    inLedger = [button, timeButton = !action](PatientsLedgerBase& ledger) {
        if (timeButton)
            watch.Start();
        ledger.cmdOptions_Click(button);
    };
    if (action)
        inOpened = [action](ui::Form& form) {
            watch.Start();
            action(form);
        };
    pressEnter(searcher);
    inLedger = nullptr;
    inOpened = nullptr;
}

// The statement button (0) and the options window's Print, with the statement it opens on; the partition
// button (11) and the partition window's OK on the stay's saved partition.
void openStatementOptions(frmSearcher& searcher)
{
    fromLedger(searcher, 0, nullptr);
}
void printStatement(frmSearcher& searcher)
{
    fromLedger(searcher, 0,
               [](ui::Form& form) { dynamic_cast<frmStatementOfAccountOptions&>(form).cmdOptions[0]->click(); });
}
// The discount button (14) and, in the discount window, the employees' discount (EM) chosen with Go, then
// Compute, timed until the click returns with every line's discount on show.
void computeDiscount(frmSearcher& searcher)
{
    fromLedger(searcher, 14, [](ui::Form& form) {
        auto& w = dynamic_cast<frmDiscountComputation&>(form);
        w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText(QStringLiteral("EM"), Qt::MatchStartsWith));
        w.cmdGo->click();
        watch.Start();
        w.cmdCompute->click();
        watch.Stop();
    });
}
void openPartition(frmSearcher& searcher)
{
    fromLedger(searcher, 11, nullptr);
}
void savePartition(frmSearcher& searcher)
{
    fromLedger(searcher, 11, [](ui::Form& form) { dynamic_cast<TransferAccountBase&>(form).cmdAccountOK->click(); });
}

// Runs a path once on a session whose SQLite handles are traced (a handle is traced only when it opens
// while a capture lives; the next program run logs in again untraced) and returns what bare SQLite replays
// of it, transactions included, so that it commits where the program commits. Once per path.
const QStringList& captured(const std::string& name, int stay, const std::function<void(frmSearcher&)>& path)
{
    static std::map<std::string, QStringList> paths;
    if (const auto known = paths.find(name); known != paths.end())
        return known->second;
    bench::LogOut();
    QStringList work;
    {
        bench::CapturedSql capture;
        watch.capture = &capture;
        path(stayChosen(stay));
        work = capture.Replay(watch.first, watch.last);
        watch.capture = nullptr;
        bench::LogOut();
    }
    bench::BareSqlite planner(*bench::BareServer());
    return paths[name] = planner.Replayable(QString::fromStdString(name), work);
}

void OpenLedger_Program(benchmark::State& state, int stay)
{
    frmSearcher& searcher = stayChosen(stay);
    for (auto _ : state) {
        openLedger(searcher);
        state.SetIterationTime(watch.seconds);
    }
}

// The bare replay of a path; `undo`, when given, puts back after each run (untimed) what the run changed.
void Replay_Sqlite(benchmark::State& state, const std::string& name, int stay,
                   const std::function<void(frmSearcher&)>& path, const std::function<void()>& undo)
{
    const QStringList& statements = captured(name, stay, path);
    bench::BareSqlite bare(*bench::BareServer());
    for (auto _ : state) {
        bare.Run(statements);
        if (undo) {
            state.PauseTiming();
            undo();
            state.ResumeTiming();
        }
    }
    state.counters["statements"] = double(statements.size());
}

// The stay's charge lines and discount details as they were before the line posted after `lastLine`: the
// posted line goes, the discount detail it cleared comes back.
void undoPosting(sqlite3* handle, qint64 lastLine)
{
    const QByteArray stayText = bench::ScaledHospital::StayNumber(bench::ScaledHospital::TypicalStay).toLatin1();
    bench::NativeNumber(handle, "DELETE FROM Billing.tbBillDailyBill WHERE rowid > " + QByteArray::number(lastLine));
    bench::NativeNumber(handle, "INSERT INTO Billing.tbBillingDiscountDetails (IDNum, RevenueID, ItemID, Amount) "
                                "SELECT '" +
                                    stayText +
                                    "', 'LB', 'SC', 50 WHERE NOT EXISTS (SELECT 1 FROM "
                                    "Billing.tbBillingDiscountDetails WHERE IDNum = '" +
                                    stayText + "' AND RevenueID = 'LB')");
}

qint64 lastLine()
{
    return bench::NativeNumber(bench::UndoHandle(), "SELECT max(rowid) FROM Billing.tbBillDailyBill");
}

// A path of the ledger's stay that ends in a window or a message, timed from where the path starts it.
void LedgerPath_Program(benchmark::State& state, int stay, const std::function<void(frmSearcher&)>& path)
{
    frmSearcher& searcher = stayChosen(stay);
    for (auto _ : state) {
        path(searcher);
        if (watch.seconds < 0) {
            std::fprintf(stderr, "The path did not end.\n");
            std::exit(1);
        }
        state.SetIterationTime(watch.seconds);
    }
}

void PostLine_Program(benchmark::State& state)
{
    frmSearcher& searcher = stayChosen(bench::ScaledHospital::TypicalStay);
    for (auto _ : state) {
        const qint64 before = lastLine();
        postLine(searcher);
        state.SetIterationTime(watch.seconds);
        // Each Save starts from the same data.
        state.PauseTiming();
        undoPosting(bench::UndoHandle(), before);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::StartAsTheProgram();
    QApplication application(argc, argv);
    bench::ScaledHospital& hospital = bench::ScaledHospital::Instance();
    hospital.AddLedgerLines();
    AnsweringDialogs dialogs;
    const bench::WindowProgram program(hospital.Folder(), dialogs, answerModal);
    // The searcher, the ledger and transaction entry reach one another through the openers the libraries
    // connect, as the program connects them.
    lookup::RegisterCommands();
    ledger::RegisterCommands();
    posting::RegisterCommands();
    statements::RegisterCommands();
    partition::RegisterCommands();
    discounts::RegisterCommands();
    QTemporaryDir printed;
    report::SetPrintFolder(printed.path());

    const auto replayed = [](benchmark::internal::Benchmark* timed) { timed->Unit(benchmark::kMillisecond); };
    using bench::ScaledHospital;
    const std::function<void(frmSearcher&)> opening = openLedger, posting = postLine;
    for (const auto& [name, stay] : {std::pair{"open_ledger", ScaledHospital::TypicalStay},
                                     std::pair{"open_ledger_heavy_stay", ScaledHospital::HeavyStay}}) {
        bench::TimedOnce(
            benchmark::RegisterBenchmark((std::string(name) + "/program").c_str(), OpenLedger_Program, stay)
                ->UseManualTime());
        replayed(benchmark::RegisterBenchmark((std::string(name) + "/sqlite").c_str(), Replay_Sqlite, std::string(name),
                                              stay, opening, std::function<void()>()));
    }
    const std::function<void(frmSearcher&)> optionsWindow = openStatementOptions, statement = printStatement,
                                            partitionWindow = openPartition, partitionSave = savePartition,
                                            discount = computeDiscount;
    for (const auto& [name, stay, path] :
         {std::tuple{"statement_options_window", ScaledHospital::TypicalStay, optionsWindow},
          std::tuple{"statement_to_pdf_heavy_stay", ScaledHospital::HeavyStay, statement},
          std::tuple{"discount_computation_heavy_stay", ScaledHospital::HeavyStay, discount},
          std::tuple{"partition_window", ScaledHospital::TypicalStay, partitionWindow},
          std::tuple{"partition_save", ScaledHospital::TypicalStay, partitionSave}}) {
        bench::TimedOnce(
            benchmark::RegisterBenchmark((std::string(name) + "/program").c_str(), LedgerPath_Program, stay, path)
                ->UseManualTime());
        replayed(benchmark::RegisterBenchmark((std::string(name) + "/sqlite").c_str(), Replay_Sqlite, std::string(name),
                                              stay, path, std::function<void()>()));
    }
    bench::TimedOnce(benchmark::RegisterBenchmark("post_line/program", PostLine_Program)->UseManualTime());
    // The bare replay commits as the program does; the line it posted goes after each run, as the program's.
    const qint64 beforePostings = lastLine();
    replayed(benchmark::RegisterBenchmark("post_line/sqlite", Replay_Sqlite, std::string("post_line"),
                                          ScaledHospital::TypicalStay, posting,
                                          [beforePostings] { undoPosting(bench::UndoHandle(), beforePostings); }));

    return bench::RunBenchmarks(argc, argv);
}
