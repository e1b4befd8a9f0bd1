// What a user waits for in the receivable reports and the month's batch work, on the scaled demo hospital
// on disk with two million ledger lines: the aging, detailed and summarized, of the stays received in a month
// and in a year, and the schedule of a month's collections from the period window, each from its Generate or
// OK until its report shows; the doctors' fees paid by card in a month listed in the disbursement window, and those of
// a month and of a quarter posted from it (from the posting's click until it says the charges were updated); the
// interest list of the company of 40,000 stays, from the unpaid-bills window's OK until the list shows; the
// salary-deduction list of the employees' 4,000 stays, from its Generate until the list shows; and the batch
// assessment of every occupant's clinic rental for a month, from its OK until it says the assessment is
// done. Each beside bare SQLite running every statement the path ran, writes and commits included, as the
// program ran them. Runs on the offscreen platform.

#include "arreports/ArReportsCommands.h"
#include "arreports/frmAging.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/DoctorsCommands.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "lookup/ctlGrid.h"
#include "payroll/PayrollCommands.h"
#include "payroll/frmSalaryDeduction.h"
#include "platform/components/frmLogin.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabbedDialog.h"
#include "posting/PostingCommands.h"
#include "posting/frmInterest.h"
#include "posting/frmUnpaidBill.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/Ratios.h"
#include "support/ScaledHospital.h"
#include "support/Windows.h"

#include <sqlite3.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// Every path works on March 2025: the stays received, the receipts, the card fees and the rentals; the
// aging of a year on 2025, and the summary aging of every year from 2020 to the day it runs (the window takes no
// period ending after today).
const QDate MonthStart(2025, 3, 1);
const QDate MonthEnd(2025, 3, 31);
const QDate YearStart(2025, 1, 1);
const QDate YearEnd(2025, 12, 31);

// The period the aging window is given: the month's, or the year's for the aging of a year.
struct Period {
    QDate start, end;
};
Period agingPeriod{MonthStart, MonthEnd};

const QString AssessedMessage = QStringLiteral("Assessment successfully executed... ");
const QString PostedMessage = QStringLiteral("Charges successfully updated!");

bench::Stopwatch watch;
// The path running, whose shown list or print AR_BENCH_PRINTS keeps.
QString running;

// The assessment's own message ends its time; other messages are printed. Every question takes its default
// answer (the assessment's "Yes").
class AnsweringDialogs final : public bench::PrintedDialogs {
public:
    int ShowMessage(const ui::Message& message) override
    {
        if (message.prompt != AssessedMessage && message.prompt != PostedMessage)
            return PrintedDialogs::ShowMessage(message);
        watch.Stop();
        return ui::DefaultAnswerOf(message.style);
    }
};

// The log-in answered as the demo hospital's administrator; the aging and period windows given their period
// and their button clicked; a report's viewer ends the time; any other modal window is closed.
void answerModal(ui::Form& form)
{
    if (auto* login = dynamic_cast<components::frmLogin*>(&form)) {
        bench::AnswerLogIn(*login);
    } else if (auto* aging = dynamic_cast<frmAging*>(&form)) {
        aging->show();
        QApplication::processEvents();
        aging->dtpPeriod[0]->SetValue(agingPeriod.start);
        aging->dtpPeriod[1]->SetValue(agingPeriod.end);
        watch.Start();
        aging->optOptions[0]->click();
    } else if (auto* period = dynamic_cast<frmReportPeriod*>(&form)) {
        period->show();
        QApplication::processEvents();
        period->dtpPeriod[0]->SetValue(MonthStart);
        period->dtpPeriod[1]->SetValue(MonthEnd);
        watch.Start();
        period->cmdOK->click();
    } else if (auto* unpaid = dynamic_cast<frmUnpaidBill*>(&form)) {
        // The company of one stay in five, every year of its stays.
        unpaid->show();
        QApplication::processEvents();
        unpaid->txtRate->setText(QStringLiteral("2"));
        unpaid->txtAccount[0]->setText(QStringLiteral("C0001"));
        unpaid->cmdFind->click();
        unpaid->dtpStartDate->SetValue(QDate(2020, 1, 1));
        unpaid->dtpEndDate->SetValue(QDate(2026, 12, 31));
        watch.Start();
        unpaid->optOptions[0]->click();
    } else if (auto* deduction = dynamic_cast<frmSalaryDeduction*>(&form)) {
        // Every employee's account, every stay admitted by the month's end: its list is filled when Generate
        // returns.
        deduction->show();
        QApplication::processEvents();
        deduction->dtpPeriod[0]->SetValue(MonthEnd);
        watch.Start();
        deduction->cmdOptions[0]->click();
        watch.Stop();
    } else if (auto* interest = dynamic_cast<frmInterest*>(&form)) {
        form.show();
        QApplication::processEvents();
        watch.Stop();
        QStringList cells;
        for (int row = 0; row < interest->grdCharges->Rows(); ++row) {
            QStringList line;
            for (int col = 0; col < interest->grdCharges->Cols(); ++col)
                line << interest->grdCharges->GetText(row, col);
            cells << line.join(u'\t');
        }
        bench::KeepShown(running, cells);
    } else if (auto* viewer = dynamic_cast<frmReportViewervbModal*>(&form)) {
        form.show();
        QApplication::processEvents();
        watch.Stop();
        bench::KeepShown(running, report::PlainTextLines(viewer->Report->Fill()));
    } else {
        bench::CloseUnused(form);
    }
    bench::Close(form);
}

// The card tab of the disbursement window in its details mode: the month, then Generate; the list is filled
// when the click returns.
void listCardFees()
{
    openers::FindCommand(QStringLiteral("mnuDetails"))();
    frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
    QApplication::processEvents();
    w.SSTab1->SetTab(frmPerDoctorPerOR::TabCard);
    w.dtpReportDate[2]->SetValue(MonthStart);
    w.dtpReportDate[3]->SetValue(MonthEnd);
    watch.Start();
    w.cmdGenerate->click();
    watch.Stop();
    bench::Close(w);
}

// The card tab's list of a period generated (untimed), then posted: its message ends the time.
void postCardFees(const QDate& start)
{
    openers::FindCommand(QStringLiteral("mnuDetails"))();
    frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
    QApplication::processEvents();
    w.SSTab1->SetTab(frmPerDoctorPerOR::TabCard);
    w.dtpReportDate[2]->SetValue(start);
    w.dtpReportDate[3]->SetValue(MonthEnd);
    w.cmdGenerate->click();
    watch.Start();
    w.cmdCardPost->click();
    bench::Close(w);
}

// The salary-deduction window, which the hospital whose client code is QWT uses (the others prepare a payroll
// period's deductions in the payroll windows).
void listSalaryDeductions()
{
    const QString client = ModTOLV::ClientCode;
    ModTOLV::ClientCode = QStringLiteral("QWT");
    openers::FindCommand(QStringLiteral("mnuSalaryDeduction"))();
    ModTOLV::ClientCode = client;
}

// The batch assessment window beside the main window: the month's last day, then OK; its message ends the time.
void assessRentals()
{
    openers::FindCommand(QStringLiteral("mnuAssess"))();
    frmReportDate& w = frmReportDate::Default();
    QApplication::processEvents();
    w.dtpReportDate->SetValue(MonthEnd);
    watch.Start();
    w.cmdOptions[0]->click();
    bench::Close(w);
}

// What a path wrote, taken back after each run (untimed) so that every run starts from the same data; the
// reports write nothing.
struct Undo {
    std::function<qint64()> mark;
    std::function<void(qint64)> back;
};

// The assessments and the log of the runs after the mark, gone; the assessment counter back where it was.
Undo rentalUndo()
{
    static qint64 logBefore = 0;
    return {[] {
                logBefore = bench::NativeNumber(bench::UndoHandle(),
                                                "SELECT ifnull(max(rowid), 0) FROM Billing.tbBillRentalAssessLog");
                return bench::NativeNumber(bench::UndoHandle(),
                                           "SELECT ifnull(max(rowid), 0) FROM Billing.tbCashAssessment");
            },
            [](qint64 before) {
                const QByteArray after = QByteArray::number(before);
                bench::NativeNumber(bench::UndoHandle(), "BEGIN");
                bench::NativeNumber(bench::UndoHandle(),
                                    "UPDATE Billing.tbAssessmentNum SET RentalNum = RentalNum - (SELECT count(DISTINCT "
                                    "RefNum) FROM Billing.tbCashAssessment WHERE rowid > " +
                                        after + ")");
                bench::NativeNumber(bench::UndoHandle(), "DELETE FROM Billing.tbCashAssessment WHERE rowid > " + after);
                bench::NativeNumber(bench::UndoHandle(), "DELETE FROM Billing.tbBillRentalAssessLog WHERE rowid > " +
                                                             QByteArray::number(logBefore));
                bench::NativeNumber(bench::UndoHandle(), "COMMIT");
            }};
}

// The card fees' marks and the records of the posting after the mark, gone (the record of the marks taken back
// too): the month's and the quarter's postings both end on March 31, whose card document is I250331CD.
Undo cardPostingUndo()
{
    static const char* const records[] = {"Billing.tbTolvFeeLine", "Billing.tbTolvDisbPosting",
                                          "Billing.tbBillPostedDoctorsReport", "Billing.tbbillPostedDisbHeader",
                                          "Billing.tbTolvFeeUnposted"};
    static qint64 before[std::size(records)] = {};
    return {[] {
                for (std::size_t i = 0; i < std::size(records); ++i)
                    before[i] = bench::NativeNumber(bench::UndoHandle(),
                                                    QByteArray("SELECT ifnull(max(rowid), 0) FROM ") + records[i]);
                return qint64(0);
            },
            [](qint64) {
                bench::NativeNumber(bench::UndoHandle(), "BEGIN");
                bench::NativeNumber(bench::UndoHandle(), "UPDATE Billing.tbBillDoctorsFee SET PostingDate = NULL, "
                                                         "DisbDocNumber = NULL WHERE DisbDocNumber = 'I250331CD'");
                for (std::size_t i = 0; i < std::size(records); ++i)
                    bench::NativeNumber(bench::UndoHandle(), QByteArray("DELETE FROM ") + records[i] +
                                                                 " WHERE rowid > " + QByteArray::number(before[i]));
                bench::NativeNumber(bench::UndoHandle(), "COMMIT");
            }};
}

struct Path {
    const char* name;
    std::function<void()> run; // from the main window, until the path ends
    Undo undo;
};

void runOnce(const Path& path)
{
    watch.seconds = -1;
    running = QString::fromLatin1(path.name);
    path.run();
    if (watch.seconds < 0) {
        std::fprintf(stderr, "%s did not come to its end.\n", path.name);
        std::exit(1);
    }
}

void Path_Program(benchmark::State& state, const Path& path)
{
    bench::StayLoggedIn();
    for (auto _ : state) {
        const qint64 before = path.undo.mark ? path.undo.mark() : 0;
        runOnce(path);
        state.SetIterationTime(watch.seconds);
        if (path.undo.back) {
            state.PauseTiming();
            path.undo.back(before);
            state.ResumeTiming();
        }
    }
}

// What bare SQLite replays of a path: the path run once on a session whose handles are traced.
const QStringList& captured(const Path& path)
{
    static std::map<std::string, QStringList> paths;
    if (const auto known = paths.find(path.name); known != paths.end())
        return known->second;
    bench::LogOut();
    QStringList work;
    {
        bench::CapturedSql capture;
        watch.capture = &capture;
        bench::LogIn();
        const qint64 before = path.undo.mark ? path.undo.mark() : 0;
        runOnce(path);
        work = capture.Replay(watch.first, watch.last);
        capture.PrintGaps(watch.first, watch.last,
                          watch.start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(watch.seconds)));
        watch.capture = nullptr;
        bench::LogOut();
        if (path.undo.back)
            path.undo.back(before);
    }
    bench::BareSqlite planner(*bench::BareServer());
    return paths[path.name] = planner.Replayable(QString::fromLatin1(path.name), work);
}

void Path_Sqlite(benchmark::State& state, const Path& path)
{
    const QStringList& statements = captured(path);
    bench::BareSqlite bare(*bench::BareServer());
    qint64 rows = 0;
    for (auto _ : state) {
        const qint64 before = path.undo.mark ? path.undo.mark() : 0;
        rows = bare.Run(statements);
        if (path.undo.back) {
            state.PauseTiming();
            path.undo.back(before);
            state.ResumeTiming();
        }
    }
    state.counters["statements"] = double(statements.size());
    state.counters["rows"] = double(rows);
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
    arreports::RegisterCommands();
    reportwindows::RegisterCommands();
    doctors::RegisterCommands();
    posting::RegisterCommands();
    payroll::RegisterCommands();

    const auto command = [](const char* name) { return [name] { openers::FindCommand(QString::fromLatin1(name))(); }; };
    const auto aging = [](const char* name, Period period) {
        return [name, period] {
            agingPeriod = period;
            openers::FindCommand(QString::fromLatin1(name))();
        };
    };
    const Period month{MonthStart, MonthEnd}, year{YearStart, YearEnd},
        everyYear{QDate(2020, 1, 1), QDate::currentDate()};
    static const Path paths[] = {
        {"aging_detailed_of_a_month", aging("mnuAgingDetailed(1)", month), {}},
        {"aging_summary_of_a_month", aging("mnuAgingDetailed(2)", month), {}},
        {"aging_detailed_of_a_year", aging("mnuAgingDetailed(1)", year), {}},
        {"aging_summary_of_a_year", aging("mnuAgingDetailed(2)", year), {}},
        {"aging_summary_of_every_year", aging("mnuAgingDetailed(2)", everyYear), {}},
        {"collections_of_a_month", command("mnuScheduleOfCollections"), {}},
        {"card_fees_to_disburse_of_a_month", listCardFees, {}},
        {"card_posting_of_a_month", [] { postCardFees(MonthStart); }, cardPostingUndo()},
        {"card_posting_of_a_quarter", [] { postCardFees(YearStart); }, cardPostingUndo()},
        {"interest_list_of_a_company", command("mnuChargeInterest"), {}},
        {"salary_deduction_list", listSalaryDeductions, {}},
        {"rental_assessment_every_occupant", assessRentals, rentalUndo()},
    };
    for (const Path& path : paths) {
        bench::TimedOnce(benchmark::RegisterBenchmark((std::string(path.name) + "/program").c_str(), Path_Program, path)
                             ->UseManualTime());
        benchmark::RegisterBenchmark((std::string(path.name) + "/sqlite").c_str(), Path_Sqlite, path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    return bench::RunBenchmarks(argc, argv);
}
