// What a clerk waits for when allocating a company's payment, on the scaled demo hospital on disk with two
// million ledger lines: batch allocation's list of an invoice's stays (1,000 and 5,000 stays) from the
// invoice number's Enter until the list shows, the allocation window's patient Find by stay number and by
// hospital number after a receipt was found, and batch allocation's Allocate Payments on those invoices (every
// stay paid its hospital bill) until the window has posted, shown its verification and cleared its list. Each
// beside bare SQLite running every statement the path ran, writes and commits included; what an allocation
// posted is taken back after each run on both sides. Runs on the offscreen platform.

#include "allocation/AllocationCommands.h"
#include "allocation/frmBatchAllocation.h"
#include "allocation/frmShowAllocation.h"
#include "core/Openers.h"
#include "lookup/ctlGrid.h"
#include "platform/components/frmLogin.h"
#include "platform/localserver/LocalServer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "support/Ratios.h"
#include "support/ScaledHospital.h"
#include "support/Windows.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// The company account of the scaled hospital's company stays, its two invoices and a receipt of it.
const QString Account = QStringLiteral("C0001");
const QString Receipt = QStringLiteral("ORB0001");
constexpr double ReceiptAmount = 1e12;
QString invoiceOf(int stays)
{
    return QStringLiteral("TIB%1").arg(stays);
}

// The invoices of 1,000 and 5,000 of the account's stays (the first 1,000 company stays in number order,
// then the next 5,000), billed on their receivable lines, and a lump-sum receipt of the account.
void addAllocationWork(const localserver::LocalServer& server)
{
    sqlite3* handle = server.OpenHandle();
    const auto run = [handle](const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "Cannot add the allocation work: %s\n  %s\n", error, qPrintable(sql));
            std::exit(1);
        }
    };
    run(QStringLiteral("BEGIN IMMEDIATE"));
    // A hospital kept from an earlier run (AR_BENCH_FOLDER) holds the work already: it is written again.
    run(QStringLiteral("DELETE FROM Billing.tbTolvInvoiceMaster WHERE InvoiceNum IN ('%1', '%2')")
            .arg(invoiceOf(1000), invoiceOf(5000)));
    run(QStringLiteral("DELETE FROM Billing.tbCashLumpSum WHERE RefNum = '%1'").arg(Receipt));
    int skip = 0;
    for (const int stays : {1000, 5000}) {
        run(QStringLiteral("INSERT INTO Billing.tbTolvInvoiceMaster (InvoiceNum, AccountNum, CompanyID, InvoiceDate, "
                           "Status) VALUES ('%1', '%2', '%2', '2026-12-01 00:00:00.000', '')")
                .arg(invoiceOf(stays), Account));
        run(QStringLiteral("UPDATE Billing.tbTolvLedger SET InvoiceNum = '%1' WHERE IDNum IN (SELECT IDNum FROM "
                           "Billing.tbTolvMaster WHERE AccountNum = '%2' AND PatientType = 'I' ORDER BY IDNum "
                           "LIMIT %3 OFFSET %4)")
                .arg(invoiceOf(stays), Account)
                .arg(stays)
                .arg(skip));
        skip += stays;
    }
    run(QStringLiteral("INSERT INTO Billing.tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, "
                       "TransDate, Amount, Status) VALUES ('%1', '%2', '%2', 'CL01', 'CHK-1', "
                       "'2026-12-02 00:00:00.000', %3, '')")
            .arg(Receipt, Account)
            .arg(ReceiptAmount, 0, 'f', 0));
    run(QStringLiteral("COMMIT"));
    sqlite3_close_v2(handle);
}

// What an allocation changed, taken back: the rows added to the billing tables since the snapshot go, and the
// receipt's amount comes back.
class Snapshot {
public:
    Snapshot()
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle(), "SELECT name FROM Billing.sqlite_master WHERE type = 'table'", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            tables_.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        for (const QString& table : tables_)
            last_.append(number(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM Billing.\"%1\"").arg(table)));
    }

    void Restore() const
    {
        for (qsizetype t = 0; t < tables_.size(); ++t)
            number(QStringLiteral("DELETE FROM Billing.\"%1\" WHERE rowid > %2").arg(tables_[t]).arg(last_[t]));
        number(QStringLiteral("UPDATE Billing.tbCashLumpSum SET Amount = %1 WHERE RefNum = '%2'")
                   .arg(ReceiptAmount, 0, 'f', 0)
                   .arg(Receipt));
    }

private:
    static sqlite3* handle()
    {
        static sqlite3* handle = bench::BareServer()->OpenHandle();
        return handle;
    }
    static qint64 number(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        qint64 value = 0;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle(), text.constData(), int(text.size()), &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return value;
    }

    QStringList tables_;
    QList<qint64> last_;
};

// The path being timed, and when a capture runs, the statements SQLite ran meanwhile.
struct Stopwatch {
    bench::CapturedSql* capture = nullptr;
    double seconds = -1;
    QStringList ran;

    void Time(const std::function<void()>& path)
    {
        const qsizetype first = capture ? capture->Statements().size() : 0;
        const Clock::time_point start = Clock::now();
        path();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (capture)
            ran = capture->Replay(first, capture->Statements().size());
    }
};

Stopwatch watch;

// Whether an allocation runs, and whether it said the payment is allocated.
bool allocating = false;
bool allocated = false;

class AllocationDialogs final : public bench::PrintedDialogs {
public:
    int ShowMessage(const ui::Message& message) override
    {
        if (allocating && message.prompt == QLatin1String("Lumpsum Payment has been successfully allocated!")) {
            allocated = true;
            return ui::DefaultAnswerOf(message.style);
        }
        if (allocating && message.prompt.startsWith(QLatin1String("Are you sure")))
            return ui::DefaultAnswerOf(message.style);
        return PrintedDialogs::ShowMessage(message);
    }
};

void pressEnter(QWidget* box)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &enter);
}

// What the clerk does in the window the menu opened; the window is closed after it (and any other window it
// opens, such as the allocation's verification report).
std::function<void(ui::Form&)> inWindow;

void answerModal(ui::Form& form)
{
    if (auto* login = dynamic_cast<components::frmLogin*>(&form)) {
        bench::AnswerLogIn(*login);
    } else if (inWindow) {
        form.show();
        QApplication::processEvents();
        inWindow(form);
    } else {
        bench::CloseUnused(form);
    }
    bench::Close(form);
}

// Batch allocation from its menu item: the invoice number typed and Enter, until the list shows.
void listInvoice(int stays)
{
    inWindow = [stays](ui::Form& form) {
        auto* shown = dynamic_cast<frmBatchAllocation*>(&form);
        if (!shown)
            return; // a window the path opens, closed
        auto& batch = *shown;
        batch.txtInvoiceNumber->setFocus();
        batch.txtInvoiceNumber->setText(invoiceOf(stays));
        watch.Time([&] {
            pressEnter(batch.txtInvoiceNumber);
            QApplication::processEvents();
        });
        if (batch.grdPatient->Rows() != stays + 1) {
            std::fprintf(stderr, "The batch lists %d rows for %d stays.\n", batch.grdPatient->Rows() - 1, stays);
            std::exit(1);
        }
    };
    openers::FindCommand(QStringLiteral("mnuBatchPayment"))();
    inWindow = nullptr;
}

// Batch allocation from its menu item: the invoice listed and the receipt checked, then Allocate Payments
// (every stay paid its hospital bill, as the list proposes) until the window has posted, shown the verification
// and cleared the list.
void allocateInvoice(int stays)
{
    inWindow = [stays](ui::Form& form) {
        auto* shown = dynamic_cast<frmBatchAllocation*>(&form);
        if (!shown)
            return; // a window the path opens, closed
        auto& batch = *shown;
        batch.txtInvoiceNumber->setText(invoiceOf(stays));
        batch.cmdLoad->click();
        batch.txtORNumber->setText(Receipt);
        batch.cmdReceipt->click();
        if (!batch.cmdAllocate->isEnabled()) {
            std::fprintf(stderr, "The receipt was not accepted.\n");
            std::exit(1);
        }
        allocating = true;
        watch.Time([&] { batch.cmdAllocate->click(); });
        allocating = false;
    };
    openers::FindCommand(QStringLiteral("mnuBatchPayment"))();
    inWindow = nullptr;
}

// The allocation window from its menu item: the receipt found, then a patient found by the criterion chosen
// and the text typed, with Enter, until the list shows.
void findPatient(const QString& by, const QString& text, const QString& stay)
{
    inWindow = [by, text, stay](ui::Form& form) {
        auto* shown = dynamic_cast<frmShowAllocation*>(&form);
        if (!shown)
            return; // a window the path opens, closed
        auto& picker = *shown;
        picker.txtORNum->setText(Receipt);
        picker.cmdFind[1]->click();
        picker.cboSearch->setCurrentText(by);
        picker.txtLastName->setText(text);
        watch.Time([&] {
            pressEnter(picker.txtLastName);
            QApplication::processEvents();
        });
        if (picker.lvwPatients->Rows() != 2 || picker.lvwPatients->TextMatrix(1, 6) != stay) {
            std::fprintf(stderr, "The picker did not find stay %s alone by %s.\n", qPrintable(stay), qPrintable(text));
            std::exit(1);
        }
    };
    openers::FindCommand(QStringLiteral("mnuSubAllocationOfPayment"))();
    inWindow = nullptr;
}

// A path that writes is taken back after each run (untimed), so that each run starts from the same data.
void Window_Program(benchmark::State& state, const std::function<void()>& path, bool writes)
{
    bench::StayLoggedIn();
    const std::optional<Snapshot> before = writes ? std::optional<Snapshot>(std::in_place) : std::nullopt;
    for (auto _ : state) {
        allocated = false;
        path();
        state.SetIterationTime(watch.seconds);
        if (before) {
            if (!allocated) {
                std::fprintf(stderr, "The allocation did not end.\n");
                std::exit(1);
            }
            before->Restore();
        }
    }
}

// The path run once on a traced session (a handle is traced only when it opens while a capture lives), then
// replayed on a bare handle, transactions included.
void Window_Sqlite(benchmark::State& state, const std::string& name, const std::function<void()>& path, bool writes)
{
    static std::map<std::string, QStringList> paths;
    const std::optional<Snapshot> before = writes ? std::optional<Snapshot>(std::in_place) : std::nullopt;
    if (!paths.count(name)) {
        bench::LogOut();
        {
            bench::CapturedSql capture;
            watch.capture = &capture;
            bench::StayLoggedIn();
            path();
            watch.capture = nullptr;
            bench::LogOut();
        }
        bench::BareSqlite planner(*bench::BareServer());
        paths[name] = planner.Replayable(QString::fromStdString(name), watch.ran);
        if (before)
            before->Restore();
    }
    const QStringList& statements = paths[name];
    bench::BareSqlite bare(*bench::BareServer());
    for (auto _ : state) {
        bare.Run(statements);
        if (before) {
            state.PauseTiming();
            before->Restore();
            state.ResumeTiming();
        }
    }
    state.counters["statements"] = double(statements.size());
}

void Register(const std::string& name, const std::function<void()>& path, bool writes = false)
{
    bench::TimedOnce(
        benchmark::RegisterBenchmark((name + "/program").c_str(), Window_Program, path, writes)->UseManualTime());
    bench::TimedOnce(benchmark::RegisterBenchmark((name + "/sqlite").c_str(), Window_Sqlite, name, path, writes));
}

} // namespace

int main(int argc, char** argv)
{
    bench::StartAsTheProgram();
    QApplication application(argc, argv);
    bench::ScaledHospital& hospital = bench::ScaledHospital::Instance();
    hospital.AddLedgerLines();
    addAllocationWork(*bench::BareServer());
    AllocationDialogs dialogs;
    const bench::WindowProgram program(hospital.Folder(), dialogs, answerModal);
    allocation::RegisterCommands();

    using bench::ScaledHospital;
    for (const int stays : {1000, 5000})
        Register("batch_list_" + std::to_string(stays), [stays] { listInvoice(stays); });
    for (const int stays : {1000, 5000})
        Register(
            "batch_allocate_" + std::to_string(stays), [stays] { allocateInvoice(stays); }, true);
    const QString stayNumber = ScaledHospital::StayNumber(ScaledHospital::TypicalStay);
    Register("picker_find_by_stay",
             [stayNumber] { findPatient(QStringLiteral("Admission #"), stayNumber, stayNumber); });
    Register("picker_find_by_hospital_number", [stayNumber] {
        findPatient(QStringLiteral("Hospital #"),
                    ScaledHospital::HospNum(ScaledHospital::PatientOfStay(ScaledHospital::TypicalStay)), stayNumber);
    });

    return bench::RunBenchmarks(argc, argv);
}
