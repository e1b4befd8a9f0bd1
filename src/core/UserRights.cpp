#include "core/UserRights.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Recordset.h"
#include "platform/lang/ProcessState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace rights {

bool FlagOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool number = false;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        const double flag = text.toDouble(&number);
        return number && flag != 0;
    }
    const double flag = value.toDouble(&number);
    return number && flag != 0;
}

Row Row::Read(const QString& userId, const QString& formType)
{
    return ReadOn(session::Connection(), userId, formType);
}

Row Row::ReadOn(db::Connection& connection, const QString& userId, const QString& formType)
{
    Row row;
    db::Recordset rs = connection.Execute(ModTOLV::UserRightsStatement(userId, formType));
    row.found_ = rs.IsOpen() && !rs.Eof();
    if (row.found_)
        for (int i = 0; i < rs.FieldCount(); ++i)
            row.flags_.insert(rs.Fields(i).Name().toLower(), rs.Fields(i).Value());
    rs.Close();
    return row;
}

bool Row::Holds(const QString& column) const
{
    return FlagOf(flags_.value(column.toLower()));
}

bool Held(const QString& column)
{
    return Row::Read(session::User().employeecode()).Holds(column);
}

const QList<Right>& Table()
{
    using enum ToolbarButton;
    static const QList<Right> table = {
        {.column = "Verify", .caption = "Verification", .items = {"mnuVerification"}, .buttons = {Verification}},
        // The whole Reports menu, the ledger's reports menu (its letters) and the report windows that the
        // additional-reports window and the password gate open by name.
        {.column = "Reports",
         .caption = "Reports",
         .items = {"mnuReports"},
         .windows = {{"frmPromisory"},
                     {"frmReminderLetter"},
                     {"frmAging"},
                     {"frmAccountsReceivable_byPeriod"},
                     {"frmStatementOfAccounts"},
                     {"frmReportDate"},
                     {"frmReportPeriod"},
                     {"frmSubsidiary"},
                     {"frmIncomeReportDate"},
                     {"frmReporeRangeFinancial"},
                     {"frmReportPeriodFinancial"},
                     {"frmDateRangeFinancial"},
                     {"frmUploadCCReport"},
                     {"frmOPDCharges"},
                     {"frmListOfPostedTransactions"},
                     {"frmRepPeriod"},
                     {"frmRefund"},
                     {"frmTransactionReport"},
                     {"frmListOfLumpsumPayments"},
                     {"frmSummaryOfPatientsDiagnosis"},
                     {"mnuPostedCancel"}},
         // The ledger's reports menu prints these itself; the additional-reports window's items, each of them.
         .actions = {"frmPatientsLedger.mnuHistoryOfRoomAccomodation", "frmPatientsLedger.mnuPatientInformation",
                     "frmPatientsLedger.mnuUpdateAccountHistory", "frmPatientsLedger.mnuHBPS",
                     "frmAdditionalReports.Item"}},
        {.column = "BuildFile", .caption = "Build File", .items = {"mnuBuildFile"}},
        {.column = "PartitionAccount",
         .caption = "Partition Account",
         .items = {"mnuPartitionAccount"},
         .buttons = {Transfer},
         .windows = {{"frmTransferAccount"}}},
        {.column = "UpdateAccount",
         .caption = "Update Account",
         .items = {"mnuUpdateOfAccountNumber"},
         .buttons = {UpdateAccount},
         .windows = {{"frmUpDateAccountNum"}}},
        {.column = "SOA",
         .caption = "Statement of Accounts",
         .items = {"mnuSOA"},
         .windows = {{"frmStatementOfAccountOptions"}}},
        {.column = "MasterFile",
         .caption = "Master File",
         .items = {"mnuCompanyProfileNew", "mnuCompanyProfileSelect"},
         .buttons = {PatientProfile}},
        {.column = "PatientLedger",
         .caption = "Patient Ledger",
         .items = {"mnuPatientsLedger"},
         .buttons = {PxLedger},
         .windows = {{"frmPatientsLedger"}}},
        // Every window that spends a receipt or a deposit: the allocation and its correction, the batch
        // allocation, the deposits applied to doctors' fees, the lump sum's correction, the rentals' partial
        // payments and their adjustment, and the refund voucher.
        {.column = "Allocation",
         .caption = "Payment Allocation",
         .items = {"mnuSubAllocationOfPayment", "mnuAdjustmentCorrection", "mnuBatchPayment", "mnuDepositToPF",
                   "mnuUpdateLumpsumPayment", "mnuPayment", "mnuPaymentAdjust"},
         .windows = {{"frmRefundVoucher"}}},
        {.column = "Blocklist",
         .caption = "Block / Unblock Patient",
         .items = {"mnuBlocklist"},
         .buttons = {Blocklist}},
        {.column = "ManualAR",
         .caption = "Manual Posting of Receivable",
         .items = {"mnuManualPostingNew", "mnuManualPostingSelect"},
         .buttons = {ManualPosting, Registration},
         .windows = {{"frmManualPosting"}}},
        {.column = "CIFile", .caption = "Credit Investigation File", .buttons = {CIFile}, .windows = {{"CIFile"}}},
        {.column = "AdjustBill",
         .caption = "Adjust Bill",
         .windows = {{"frmTransactionEntry", "Transaction Correction Entry"}}},
        {.column = "UpdateBill",
         .caption = "Update Bill",
         .windows = {{"frmTransactionEntry"}, {"frmDiscountComputation"}}},
        // The rights of the ledger's own actions and of the statement's footers, which no other window offers.
        {.column = "RecomputeBill", .caption = "Recompute Bill", .actions = {"frmPatientsLedger.cmdRecompute"}},
        {.column = "ResetPartation", .caption = "Reset Partition", .actions = {"frmPatientsLedger.vkResetPartation"}},
        {.column = "ExcludePhic", .caption = "Exclude Phic", .actions = {"frmPatientsLedger.chkPHICOptional"}},
        {.column = "BadDebt", .caption = "Bad Debt", .actions = {"frmPatientsLedger.chkBadDebt"}},
        {.column = "MedicareAdjustment",
         .caption = "Medicare Adjustment",
         .actions = {"frmPatientsLedger.chkMedAdjustment"}},
        {.column = "OpenLateCharge",
         .caption = "Open for Late Charge",
         .actions = {"frmPatientsLedger.chkLateCharges"}},
        // A footer that holds saved text changes only with this right; an empty one is anybody's.
        {.column = "UpdateFooter", .caption = "Update Footer", .actions = {"frmStatementOfAccountOptions.txtFooter"}},
    };
    return table;
}

namespace {

// The right of every main-window item: its own, else its menu's.
const QHash<QString, QString>& itemRights()
{
    static const QHash<QString, QString> rights = [] {
        QHash<QString, QString> byItem;
        for (const Right& right : Table())
            for (const QString& item : right.items)
                byItem.insert(item, QLatin1String(right.column));
        // The table lists parents before their children.
        for (const MainMenuItem& item : MainMenuTable()) {
            const QString name = QLatin1String(item.name);
            const QString parent = QLatin1String(item.parent);
            if (!byItem.contains(name) && byItem.contains(parent))
                byItem.insert(name, byItem.value(parent));
        }
        return byItem;
    }();
    return rights;
}

QString captionOf(const QString& column)
{
    for (const Right& right : Table())
        if (column == QLatin1String(right.column))
            return QLatin1String(right.caption);
    return column;
}

// A guarded command that is running now, with the last load before it began: the windows loaded since are
// its own.
struct Running {
    QString column;
    quint64 loadsBefore = 0;
};

// A window that a guarded command left open (a modeless one), with the right it was opened under, for as long as
// that load of it lasts.
struct OpenedUnder {
    QPointer<ui::Form> window;
    quint64 load = 0;
    QString column;

    bool StillOpen() const { return window && window->IsLoaded() && window->LoadOrder() == load; }
};

QList<Running>& running()
{
    static QList<Running> commands;
    return commands;
}

QList<OpenedUnder>& openedUnder()
{
    static QList<OpenedUnder> windows;
    return windows;
}

void ResetRights()
{
    running().clear();
    openedUnder().clear();
}

quint64 lastLoad()
{
    quint64 last = 0;
    for (const ui::Form* form : ui::Form::LoadedForms())
        last = std::max(last, form->LoadOrder());
    return last;
}

// The loads before each command by name that is running now, guarded or not.
QList<quint64>& commandsRunning()
{
    static QList<quint64> commands;
    return commands;
}

struct CommandRunning {
    CommandRunning() { commandsRunning().append(lastLoad()); }
    ~CommandRunning() { commandsRunning().removeLast(); }
};

// Whether the window about to show is a command's: a command by name runs, and no modal window it opened is shown, in
// which the user would be acting. The command checked its right, or is one no right names on purpose (the rentals'
// reports), which the sweep of every command pins.
bool ShownByACommand()
{
    if (commandsRunning().isEmpty())
        return false;
    const quint64 since = commandsRunning().last();
    const QList<ui::Form*> loaded = ui::Form::LoadedForms();
    return std::none_of(loaded.begin(), loaded.end(), [&](const ui::Form* form) {
        return form->LoadOrder() > since && form->isVisible() && form->windowModality() != Qt::NonModal;
    });
}

// Every window shown asks for the right it is opened by name under, whoever shows it: a button of an unguarded window
// that opens a guarded one is refused as the command by name would be.
[[maybe_unused]] const bool showGateInstalled = [] {
    ui::InstallShowGate([](ui::Form& window) {
        const QString column = RightOfWindow(window.ClassName());
        // Outside a user action (the program's start, a test showing the window it drives) nobody opens it; a call an
        // action deferred to the event loop runs as a user action of its own (ui::Guard).
        if (column.isEmpty() || ui::GuardDepth() == 0 || ShownByACommand())
            return true;
        if (Held(column))
            return true;
        ui::MsgBox(Refusal(column), ui::vbInformation, QStringLiteral("Message"));
        return false;
    });
    return true;
}();

} // namespace

QString Refusal(const QString& column)
{
    return QStringLiteral("You are not authorized to use %1.").arg(captionOf(column));
}

static const process::StateReset rightsReset(&ResetRights);

QString RightOf(const QString& command, const QString& formType)
{
    if (const auto item = itemRights().constFind(command); item != itemRights().constEnd())
        return item.value();
    QString any;
    for (const Right& right : Table()) {
        if (right.actions.contains(command))
            return QLatin1String(right.column);
        for (const OpenedByName& window : right.windows) {
            if (command != QLatin1String(window.name))
                continue;
            if (!*window.formType && any.isEmpty())
                any = QLatin1String(right.column);
            else if (*window.formType &&
                     formType.trimmed().compare(QLatin1String(window.formType), Qt::CaseInsensitive) == 0)
                return QLatin1String(right.column);
        }
    }
    return any;
}

QString RightOfWindow(const QString& className)
{
    // The classes shown under a name of another class: the ledger's command shows the layout of the hospital's.
    if (className == QLatin1String("frmPatientsLedgerV1"))
        return RightOf(QStringLiteral("frmPatientsLedger"));
    // The windows the guarded menu items and the buttons of guarded windows show, by the right of what shows them
    // (the sweep of every command in the rights' tests finds each, and fails on one left out).
    static const QList<std::pair<const char*, QStringList>> shownUnder = {
        {"Allocation",
         {"frmBatchAllocation", "frmPayment", "frmShowAllocation", "frmShowAllocationPF", "frmUpdateLumpsum"}},
        {"BuildFile",
         {"frmARInfo", "frmCoMakerEntry", "frmCollectors", "frmDoctorBF", "frmMastersImport", "frmSectionHeads",
          "frmUpdateDepartment"}},
        {"CIFile", {"frmCIFile"}},
        {"ManualAR", {"frmARRegistration"}},
        {"MasterFile", {"frmPatientProfile"}},
        {"Reports", {"frmAccountsReceivable",   "frmAcctConso",
                     "frmAdditionalReports",    "frmEmployeesMeds",
                     "frmEmployeesPayments",    "frmInvoiceCancellation",
                     "frmInvoiceReprinting",    "frmInvoicing",
                     "frmMedicalFeeCollection", "frmMedicalStaffBenefits",
                     "frmMonthlySummaryOfAR",   "frmOpenItemsReport",
                     "frmPaymentSummary",       "frmPerDoctorPerOR",
                     "frmPromisoryNoteReport",  "frmQO",
                     "frmReportCollectorArea",  "frmReportDateEntry",
                     "frmReportDocNumRevoke",   "frmReportMonth",
                     "frmSelectQuarter",        "frmStatementOfAccountsVrelFormat",
                     "frmSummaryOfUnpaidBills", "frmUnpaidBill",
                     "frmUnpaidBills_byPeriod", "frmUnpaidbyInvoice"}},
        {"Verify", {"frmVerification"}},
    };
    for (const auto& [column, classes] : shownUnder)
        if (classes.contains(className))
            return QLatin1String(column);
    // A window of two rights by its request's form type is left to its commands, which know the request.
    for (const Right& right : Table())
        for (const OpenedByName& window : right.windows)
            if (className == QLatin1String(window.name) && *window.formType)
                return {};
    return RightOf(className);
}

void RunGuarded(const QString& command, const QString& formType, const std::function<void()>& run)
{
    const QString column = RightOf(command, formType);
    if (column.isEmpty()) {
        CommandRunning commanding;
        run();
        return;
    }
    if (!Held(column)) {
        ui::MsgBox(Refusal(column), ui::vbInformation, QStringLiteral("Message"));
        return;
    }
    running().append({column, lastLoad()});
    struct Finished {
        ~Finished()
        {
            const Running command = running().takeLast();
            openedUnder().removeIf([](const OpenedUnder& opened) { return !opened.StillOpen(); });
            for (ui::Form* window : ui::Form::LoadedForms())
                if (window->LoadOrder() > command.loadsBefore)
                    openedUnder().append({window, window->LoadOrder(), command.column});
        }
    } finished;
    CommandRunning commanding;
    run();
}

void HandOver(const ui::Form* handingOver)
{
    const QList<ui::Form*> loaded = ui::Form::LoadedForms();
    // The rights each open window was opened under: by a command that has returned, or by one still running (the
    // ledger that showed the lock).
    QHash<const ui::Form*, QStringList> needs;
    for (const OpenedUnder& opened : openedUnder())
        if (opened.StillOpen())
            needs[opened.window].append(opened.column);
    for (const Running& command : running())
        for (const ui::Form* window : loaded)
            if (window->LoadOrder() > command.loadsBefore)
                needs[window].append(command.column);

    // Rights that cannot be read are withheld, as for a user without a row; the failure is told at the end.
    Row row;
    std::exception_ptr failure;
    try {
        row = Row::Read(session::User().employeecode());
    } catch (...) {
        failure = std::current_exception();
    }
    QStringList closed;
    for (auto window = loaded.crbegin(); window != loaded.crend(); ++window) {
        if (*window == handingOver || !(*window)->IsLoaded())
            continue;
        const QStringList columns = needs.value(*window);
        const auto lacking =
            std::find_if(columns.begin(), columns.end(), [&](const QString& column) { return !row.Holds(column); });
        if (lacking == columns.end())
            continue;
        const QString caption = (*window)->Caption().trimmed();
        if ((*window)->Unload(ui::vbFormCode))
            closed << caption + QStringLiteral(" (") + captionOf(*lacking) + QStringLiteral(")");
    }
    for (ui::Form* window : ui::Form::LoadedForms())
        if (window != handingOver)
            if (auto* holder = dynamic_cast<RightsHolder*>(window)) {
                try {
                    holder->ApplyRights();
                } catch (...) {
                    if (!failure)
                        failure = std::current_exception();
                }
            }
    if (!closed.isEmpty())
        ui::MsgBox(QStringLiteral("You are not authorized to use these windows, which were closed:\n") +
                       closed.join(QLatin1Char('\n')),
                   ui::vbInformation, QStringLiteral("Message"));
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace rights
