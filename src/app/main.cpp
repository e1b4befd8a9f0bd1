#include "accounts/Commands.h"
#include "accounts/MastersImportCommand.h"
#include "allocation/AllocationCommands.h"
#include "arreports/ArReportsCommands.h"
#include "breakdown/BreakdownCommands.h"
#include "core/ModTOLV.h"
#include "discounts/DiscountCommands.h"
#include "doctors/DoctorsCommands.h"
#include "invoicing/InvoicingCommands.h"
#include "ledger/LedgerCommands.h"
#include "lookup/RegisterCommands.h"
#include "notes/NotesCommands.h"
#include "partition/PartitionCommands.h"
#include "payroll/PayrollCommands.h"
#include "platform/lang/Clock.h"
#include "platform/ui/Form.h"
#include "platform/ui/LockWaitNotice.h"
#include "posting/PostingCommands.h"
#include "rentals/RentalsCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "statements/StatementsCommands.h"

#include <QApplication>
#include <QLocale>

#include <optional>

int main(int argc, char** argv)
{
    lang::ReadTimeZoneOnce();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    app.setApplicationName("Receivables");
    app.setOrganizationName("Receivables");
    // A tool's run from the command line ends there, without a window.
    if (const std::optional<int> imported = accounts::RunMastersImport(app.arguments()))
        return *imported;

    // Each library above core connects what it offers the main window before the program starts.
    lookup::RegisterCommands();
    ledger::RegisterCommands();
    accounts::RegisterCommands();
    posting::RegisterCommands();
    reportwindows::RegisterCommands();
    statements::RegisterCommands();
    arreports::RegisterCommands();
    breakdown::RegisterCommands();
    allocation::RegisterCommands();
    partition::RegisterCommands();
    discounts::RegisterCommands();
    doctors::RegisterCommands();
    invoicing::RegisterCommands();
    payroll::RegisterCommands();
    notes::RegisterCommands();
    rentals::RegisterCommands();
    ui::ShowLockWaits();

    ModTOLV::Main();

    // Start-up ends the process when it loaded no window: a log-in given up, or an error already shown.
    if (ui::Form::LoadedForms().isEmpty())
        return 0;
    const int code = app.exec();
    ui::DestroyDefaultInstances();
    return code;
}
