// What a user waits for making a transmittal, on the scaled demo hospital on disk with two million ledger
// lines: the stays of company C0001 discharged in a year (3,810, none on a transmittal yet)
// listed by Search, moved to the transmittal by Add All (each stay's lines checked for a cut-off first), and
// Generate (the same check, the invoice number drawn, every stay stamped, the transmittal prepared) until its
// print shows. Each beside bare SQLite running every statement the path ran, writes and commits included, as
// the program ran them. Runs on the offscreen platform.

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/frmReportViewervbModal.h"
#include "invoicing/InvoicingCommands.h"
#include "invoicing/frmInvoicing.h"
#include "platform/components/frmLogin.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "support/Ratios.h"
#include "support/ScaledHospital.h"
#include "support/Windows.h"

#include <sqlite3.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

// The company stays discharged in 2024.
const QDate PeriodStart(2024, 1, 1);
const QDate PeriodEnd(2024, 12, 31);

enum class Step {
    Search,
    AddAll,
    Generate
};

// The step being timed: from its click until it is done, and when a capture runs, the statements SQLite ran
// meanwhile.
struct Stopwatch {
    bench::CapturedSql* capture = nullptr;
    Step timed = Step::Search;
    Clock::time_point start;
    double seconds = -1;
    qsizetype first = 0;
    qsizetype last = 0;
    int stays = 0;

    void Start(Step step)
    {
        if (step != timed)
            return;
        seconds = -1;
        first = capture ? capture->Statements().size() : 0;
        start = Clock::now();
    }
    void Stop(Step step)
    {
        if (step != timed || seconds >= 0)
            return;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        last = capture ? capture->Statements().size() : 0;
    }
};

Stopwatch watch;

// Types a text into a box key by key, as the clerk does.
void type(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// The clerk's transmittal: the account typed, the period picked, Search, Add All, Generate; Generate ends
// when its print shows (below).
void makeTransmittal(frmInvoicing& w)
{
    w.show();
    QApplication::processEvents();
    w.txtAccount[0]->setFocus();
    type(w.txtAccount[0], QStringLiteral("C0001"));
    w.dtpStartDate->SetValue(PeriodStart);
    w.dtpEndDate->SetValue(PeriodEnd);
    w.cmdSearchPatients->setFocus();
    watch.Start(Step::Search);
    w.cmdSearchPatients->click();
    watch.Stop(Step::Search);
    watch.stays = w.grdPatients->Rows() - 1;
    if (watch.timed == Step::Search) {
        QStringList cells;
        for (int row = 0; row < w.grdPatients->Rows(); ++row) {
            QStringList line;
            for (int col = 0; col < w.grdPatients->Cols(); ++col)
                line << w.grdPatients->TextMatrix(row, col);
            cells << line.join(u'\t');
        }
        bench::KeepShown(QStringLiteral("transmittal_search"), cells);
    }
    watch.Start(Step::AddAll);
    w.cmdOptions[1]->click();
    watch.Stop(Step::AddAll);
    watch.Start(Step::Generate);
    w.cmdSave->click();
}

// The log-in dialog answered as the administrator of the demo hospital; the transmittal window driven as
// above; its print's viewer ends Generate's time; any other modal window is closed.
void answerModal(ui::Form& form)
{
    if (auto* login = dynamic_cast<components::frmLogin*>(&form)) {
        bench::AnswerLogIn(*login);
    } else if (auto* invoicing = dynamic_cast<frmInvoicing*>(&form)) {
        makeTransmittal(*invoicing);
    } else if (auto* viewer = dynamic_cast<frmReportViewervbModal*>(&form)) {
        form.show();
        QApplication::processEvents();
        watch.Stop(Step::Generate);
        if (watch.timed == Step::Generate)
            bench::KeepShown(QStringLiteral("transmittal_generate"), report::PlainTextLines(viewer->Report->Fill()));
    } else {
        bench::CloseUnused(form);
    }
    bench::Close(form);
}

qint64 lastInvoice()
{
    return bench::NativeNumber(bench::UndoHandle(), "SELECT ifnull(max(rowid), 0) FROM Billing.tbTolvInvoiceMaster");
}

// The transmittals made after the invoice master's row `before` taken back: their stays' lines free to bill
// again, their transmittal, reprint and master rows gone, so that each run bills the same stays.
void undoTransmittals(qint64 before)
{
    const QByteArray invoices =
        "(SELECT InvoiceNum FROM Billing.tbTolvInvoiceMaster WHERE rowid > " + QByteArray::number(before) + ")";
    bench::NativeNumber(bench::UndoHandle(), "BEGIN");
    bench::NativeNumber(bench::UndoHandle(),
                        "UPDATE Billing.tbTolvLedger SET InvoiceNum = NULL WHERE InvoiceNum IN " + invoices);
    bench::NativeNumber(bench::UndoHandle(), "DELETE FROM Billing.tbTolvTransmittal WHERE InvoiceNum IN " + invoices);
    bench::NativeNumber(bench::UndoHandle(),
                        "DELETE FROM Billing.tbEndorsementReprint WHERE InvoiceNumber IN " + invoices);
    bench::NativeNumber(bench::UndoHandle(),
                        "DELETE FROM Billing.tbTolvInvoiceMaster WHERE rowid > " + QByteArray::number(before));
    bench::NativeNumber(bench::UndoHandle(), "COMMIT");
}

// The whole transmittal once, from the main window's item, timing `step`.
void transmittal(Step step)
{
    bench::StayLoggedIn();
    watch.timed = step;
    watch.seconds = -1;
    const qint64 before = lastInvoice();
    openers::FindCommand(QStringLiteral("mnuInvoicingNew"))();
    if (watch.seconds < 0) {
        std::fprintf(stderr, "The transmittal did not come to its end.\n");
        std::exit(1);
    }
    undoTransmittals(before);
}

void Transmittal_Program(benchmark::State& state, Step step)
{
    for (auto _ : state) {
        transmittal(step);
        state.SetIterationTime(watch.seconds);
    }
    state.counters["stays"] = watch.stays;
}

// What bare SQLite replays of a step: the step run once on a session whose handles are traced.
const QStringList& captured(Step step, const std::string& name)
{
    static std::map<Step, QStringList> steps;
    if (const auto known = steps.find(step); known != steps.end())
        return known->second;
    bench::LogOut();
    QStringList work;
    {
        bench::CapturedSql capture;
        watch.capture = &capture;
        watch.timed = step;
        watch.seconds = -1;
        bench::LogIn();
        const qint64 before = lastInvoice();
        openers::FindCommand(QStringLiteral("mnuInvoicingNew"))();
        work = capture.Replay(watch.first, watch.last);
        capture.PrintGaps(
            watch.first, watch.last,
            watch.start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(watch.seconds)));
        watch.capture = nullptr;
        bench::LogOut();
        undoTransmittals(before);
    }
    bench::BareSqlite planner(*bench::BareServer());
    return steps[step] = planner.Replayable(QString::fromStdString(name), work);
}

void Transmittal_Sqlite(benchmark::State& state, Step step, const std::string& name)
{
    const QStringList& statements = captured(step, name);
    bench::BareSqlite bare(*bench::BareServer());
    for (auto _ : state) {
        const qint64 before = lastInvoice();
        bare.Run(statements);
        state.PauseTiming();
        undoTransmittals(before);
        state.ResumeTiming();
    }
    state.counters["statements"] = double(statements.size());
}

} // namespace

int main(int argc, char** argv)
{
    bench::StartAsTheProgram();
    QApplication application(argc, argv);
    bench::ScaledHospital& hospital = bench::ScaledHospital::Instance();
    hospital.AddLedgerLines();
    bench::PrintedDialogs dialogs;
    const bench::WindowProgram program(hospital.Folder(), dialogs, answerModal);
    invoicing::RegisterCommands();

    const std::pair<const char*, Step> steps[] = {{"transmittal_search", Step::Search},
                                                  {"transmittal_add_all", Step::AddAll},
                                                  {"transmittal_generate", Step::Generate}};
    // Every step through the program first, then through bare SQLite: the pages bare SQLite's own handles
    // read stay in the process, and would count in the peak of a program step timed after them.
    for (const auto& [name, step] : steps)
        bench::TimedOnce(
            benchmark::RegisterBenchmark((std::string(name) + "/program").c_str(), Transmittal_Program, step)
                ->UseManualTime());
    for (const auto& [name, step] : steps)
        benchmark::RegisterBenchmark((std::string(name) + "/sqlite").c_str(), Transmittal_Sqlite, step,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return bench::RunBenchmarks(argc, argv);
}
