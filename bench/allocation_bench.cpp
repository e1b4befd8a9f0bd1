// What a clerk waits for when allocating a company's payment, on the scaled demo hospital on disk with two
// million ledger lines: batch allocation's list of an invoice's stays (1,000 and 5,000 stays) from the
// invoice number's Enter until the list shows, and the allocation window's patient Find by stay number and by
// hospital number after a receipt was found. Each beside bare SQLite running every statement the path ran,
// writes and commits included. Runs on the offscreen platform.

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

namespace {

using Clock = std::chrono::steady_clock;

// The company account of the scaled hospital's company stays, its two invoices and a receipt of it.
const QString Account = QStringLiteral("C0001");
const QString Receipt = QStringLiteral("ORB0001");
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
                       "'2026-12-02 00:00:00.000', 5000000, '')")
            .arg(Receipt, Account));
    run(QStringLiteral("COMMIT"));
    sqlite3_close_v2(handle);
}

std::shared_ptr<localserver::LocalServer> bareServer()
{
    static std::shared_ptr<localserver::LocalServer> server = bench::ScaledHospital::Instance().Open();
    return server;
}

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

void pressEnter(QWidget* box)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &enter);
}

// What the clerk does in the window the menu opened; the window is closed after it.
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
        std::fprintf(stderr, "modal window closed: %s\n", qPrintable(form.ClassName()));
    }
    if (form.IsLoaded())
        form.Unload(ui::vbFormControlMenu);
}

bool loggedIn = false;

void logIn()
{
    if (!loggedIn)
        bench::LogIn();
    loggedIn = true;
}

void logOut()
{
    bench::LogOut();
    loggedIn = false;
}

// Batch allocation from its menu item: the invoice number typed and Enter, until the list shows.
void listInvoice(int stays)
{
    inWindow = [stays](ui::Form& form) {
        auto& batch = dynamic_cast<frmBatchAllocation&>(form);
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

// The allocation window from its menu item: the receipt found, then a patient found by the criterion chosen
// and the text typed, with Enter, until the list shows.
void findPatient(const QString& by, const QString& text, const QString& stay)
{
    inWindow = [by, text, stay](ui::Form& form) {
        auto& picker = dynamic_cast<frmShowAllocation&>(form);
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

void Window_Program(benchmark::State& state, const std::function<void()>& path)
{
    logIn();
    for (auto _ : state) {
        path();
        state.SetIterationTime(watch.seconds);
    }
}

// The path run once on a traced session (a handle is traced only when it opens while a capture lives), then
// replayed on a bare handle, transactions included.
void Window_Sqlite(benchmark::State& state, const std::string& name, const std::function<void()>& path)
{
    static std::map<std::string, QStringList> paths;
    if (!paths.count(name)) {
        logOut();
        {
            bench::CapturedSql capture;
            watch.capture = &capture;
            logIn();
            path();
            watch.capture = nullptr;
            logOut();
        }
        bench::BareSqlite planner(*bareServer());
        paths[name] = planner.Replayable(QString::fromStdString(name), watch.ran);
    }
    const QStringList& statements = paths[name];
    bench::BareSqlite bare(*bareServer());
    for (auto _ : state)
        bare.Run(statements);
    state.counters["statements"] = double(statements.size());
}

void Register(const std::string& name, const std::function<void()>& path)
{
    bench::TimedOnce(benchmark::RegisterBenchmark((name + "/program").c_str(), Window_Program, path)->UseManualTime());
    bench::TimedOnce(benchmark::RegisterBenchmark((name + "/sqlite").c_str(), Window_Sqlite, name, path));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bench::ScaledHospital& hospital = bench::ScaledHospital::Instance();
    hospital.AddLedgerLines();
    addAllocationWork(*bareServer());
    bench::PrintedDialogs dialogs;
    const bench::WindowProgram program(hospital.Folder(), dialogs, answerModal);
    allocation::RegisterCommands();

    using bench::ScaledHospital;
    for (const int stays : {1000, 5000})
        Register("batch_list_" + std::to_string(stays), [stays] { listInvoice(stays); });
    const QString stayNumber = ScaledHospital::StayNumber(ScaledHospital::TypicalStay);
    Register("picker_find_by_stay",
             [stayNumber] { findPatient(QStringLiteral("Admission #"), stayNumber, stayNumber); });
    Register("picker_find_by_hospital_number", [stayNumber] {
        findPatient(QStringLiteral("Hospital #"),
                    ScaledHospital::HospNum(ScaledHospital::PatientOfStay(ScaledHospital::TypicalStay)), stayNumber);
    });

    return bench::RunBenchmarks(argc, argv);
}
