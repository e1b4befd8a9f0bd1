/*
 * Runs a simulated hospital through steps of clerks' work, drawn from a seed or given as a list,
 * and checks after each step that the laws of its money still hold. RunSeed picks among the
 * registered kinds of step and Replay follows a list; both hand each step to take, which compares
 * the records before and after, weighs what the windows told, and then has CheckLaws read the
 * laws. The first break ends a run, and ExpectSeedHolds has Shrink cut its steps to a short list
 * printed as a test. The steps share the fixture's database, clock and dialogs, so Restart must
 * set all of that back between two tries.
 */
#include "Hospital.h"

#include "app/Answers.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/frmMain.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmInvoicing.h"
#include "notes/frmPromisory.h"
#include "platform/db/SqlText.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/ProcessState.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/report/ShowRecorder.h"
#include "platform/settings/Settings.h"
#include "support/PinnedClock.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/PrintedReport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <iostream>
#include <limits>

namespace simulator {

// Gives the step as a C++ initializer that can be pasted into ExpectReplayHolds: kind "charge"
// with picks LB101 and 2 becomes {"charge", {"LB101", "2"}}. TestText builds its test from these
// lines.
QString Step::Text() const
{
    QStringList quoted;
    for (const QString& pick : picks)
        quoted << "\"" + pick + "\"";
    return QString("{\"%1\", {%2}}").arg(kind, quoted.join(", "));
}

// Both ends are included. An empty or single-valued range answers low without drawing, so the
// engine does not advance for it. With low 1 and high 6, a draw of 20 gives 20 % 6 = 2, so 3.
int Random::Between(int low, int high)
{
    if (high <= low)
        return low;
    // The remainder of one draw: the same picks wherever the program runs, as no library's distribution promises.
    return low + static_cast<int>(engine_() % static_cast<quint64>(high - low + 1));
}

// Answers an amount from one centavo up to most; a zero or negative most still gives one centavo.
// Raw counts ten-thousandths of a peso, so 350.75 is 3507500 raw and 35075 centavos. When OneIn(4)
// says so the amount is any number of those centavos, otherwise whole pesos from 1 to 350. The
// caps of 1000000000 keep the casts to int in range.
Currency Random::UpTo(const Currency& most)
{
    const qint64 cents = std::max<qint64>(1, most.Raw() / 100);
    if (OneIn(4))
        return Currency::FromRaw(qint64(100) * Between(1, static_cast<int>(std::min<qint64>(cents, 1000000000))));
    // Below one peso there is no whole peso to draw, so the entire most is answered.
    const qint64 pesos = cents / 100;
    if (pesos < 1)
        return Currency::FromRaw(qint64(100) * cents);
    return Currency(Between(1, static_cast<int>(std::min<qint64>(pesos, 1000000000))));
}

// The list lives inside the function so that it exists whenever the first Registered object asks
// for it, whichever source file's statics are built first. It is then also destroyed after those
// objects, whose destructors still use it.
std::vector<StepKind>& Registry()
{
    static std::vector<StepKind> kinds;
    return kinds;
}

// The pointer leads into the registry's vector and holds only until a kind is registered or
// removed. Of two kinds with one name the first registered is found; an unknown name gives null,
// which take reports as a break.
const StepKind* FindKind(const QString& name)
{
    for (const StepKind& kind : Registry())
        if (kind.name == name)
            return &kind;
    return nullptr;
}

// The name is copied in the initializer list, before the body moves the kind away; the destructor
// needs it to find the kind again.
Registered::Registered(StepKind kind) : name_(kind.name)
{
    Registry().push_back(std::move(kind));
}

Registered::~Registered()
{
    // Removal goes by name, so another kind registered under the same name would leave with this
    // one.
    std::erase_if(Registry(), [this](const StepKind& kind) { return kind.name == name_; });
}

// ---- The hospital ----

void Hospital::SetUp()
{
    ReportWindowPrints::SetUp();
    clock_ = std::make_unique<support::PinnedClock>(pinBothClocks());
    // The employer's receipt as the cashier issued it: its line of the collection lists beside the lump sum.
    data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS7771', '2026-12-09 "
                   "10:00:00', 5000)");
}

void Hospital::TearDown()
{
    // What SetUp and the steps added on top of the base fixture is let go before the base takes
    // its own part down, the pinned clock first.
    clock_.reset();
    other_.reset();
    driveA_.reset();
    here_.reset();
    ReportWindowPrints::TearDown();
}

// Shrink replays many lists inside one test, so the state a new fixture object would start with is
// set back by hand: TearDown first, the fields and stores next, SetUp last. A field added to carry
// something from step to step must be cleared here too, or one try would see what the try before
// it left.
void Hospital::Restart()
{
    TearDown();
    dialogs.Verify();
    // What the runner does between two tests: each try of a shrink starts as a test of its own would, on a program
    // just started.
    ui::DestroyDefaultInstances();
    QApplication::processEvents();
    // Objects given to deleteLater wait for an event loop that a test does not return to, so their
    // deletion is sent explicitly before the new start.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    process::ResetAll();
    qputenv("AR_APP_PATH", QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
    issued.clear();
    closedPeriod.clear();
    note.reset();
    told.clear();
    interleaving.clear();
    consolidation.clear();
    periodEnd.clear();
    adjustment.clear();
    accountMove.clear();
    rentalsHeldAt.clear();
    references = 0;
    refused = 0;
    feesHeldAt.clear();
    // The workstation's stores as on a first start: the log-in and the windows remember nothing of the last one.
    QDir(store_.path()).removeRecursively();
    QDir().mkpath(store_.path());
    // A new folder replaces the old one, which is removed with its files. The loop below points
    // both scopes and both formats at it, and this must be done before SetUp opens any settings.
    settingsStore_ = std::make_unique<QTemporaryDir>();
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, scope, settingsStore_->path());
    SetUp();
}

QDate Hospital::Today()
{
    return lang::Date();
}

QDate Hospital::MonthStart()
{
    return QDate(Today().year(), Today().month(), 1);
}

void Hospital::PassTo(const QDate& day)
{
    // The server's clock and the program's move together to nine in the morning of the day; moving
    // one alone would let a statement and a window disagree about today.
    const QDateTime moment(day, QTime(9, 0));
    server_->SetClock(moment);
    clock_->Set(moment);
}

// Sums column 5 of the aging report over the rows of this stay (column 1), for one account (column
// 0) or, with an empty account, for all of them. The period ends with the current year, so a run
// that has passed into the next year still reads its newest lines.
Currency Hospital::aged(bool withFees, const QString& account)
{
    Currency owed;
    for (const QList<QVariant>& row :
         rowsOf(QString("Billing..sp_TOLV_RepAgingReport '01/01/2026', '12/31/%1 23:59:59.99', '', '', '0', '%2'")
                    .arg(Today().year())
                    .arg(withFees ? "1" : "0")))
        if (row.value(1).toString() == stay && (account.isEmpty() || row.value(0).toString() == account))
            owed += money(row.value(5));
    return owed;
}

Currency Hospital::BillOwes(receivable::Side side)
{
    // The CASE has no ELSE, so a line of the other side gives NULL, which Sum passes over. IsNull
    // turns a stay with no line of the side into zero.
    return Currency::FromDouble(
        scalar(QString("Select IsNull(Sum(CASE WHEN %1 = %2 THEN %3 END), 0) From Billing..tbBillDailyBill Where "
                       "IDNum = '%4'")
                   .arg(receivable::DoctorsSideSql(""), side == receivable::Side::DoctorsFees ? "1" : "0",
                        receivable::OwedSql(""), stay))
            .toDouble());
}

// Without a side the whole account is summed, otherwise only the kinds inside or outside the
// doctors' list. A line whose Kind is NULL would count in the whole alone, since neither In nor
// Not In is true of NULL.
Currency Hospital::AccountOwes(const QString& account, std::optional<receivable::Side> side)
{
    QString which;
    if (side)
        which = QString(" And Kind %1 In %2")
                    .arg(*side == receivable::Side::DoctorsFees ? "" : "Not", receivable::DoctorsSideKinds());
    return Currency::FromDouble(scalar("Select IsNull(Sum(Amount), 0) From Billing..tbTolvLedger Where IDNum = '" +
                                       stay + "' And AccountNum = '" + account + "'" + which)
                                    .toDouble());
}

bool Hospital::Shared()
{
    return Count("Billing..tbTolvMaster Where IDNum = '" + stay + "' And IsNull(isMultiple, 0) = 1") > 0;
}

QString Hospital::PrimaryAccount()
{
    return scalar("Select AccountNum From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toString();
}

QStringList Hospital::Accounts()
{
    QStringList accounts;
    // Read from the ledger's lines and not from the master, so an account whose lines net to zero
    // is listed as well.
    for (const QList<QVariant>& row : rowsOf("Select Distinct AccountNum From Billing..tbTolvLedger Where IDNum = '" +
                                             stay + "' Order By AccountNum"))
        accounts << row.value(0).toString();
    return accounts;
}

Currency Hospital::ReceiptLeft()
{
    return Currency::FromDouble(scalar("Select Amount From Billing..tbCashLumpSum Where RefNum = 'LS7771'").toDouble());
}

Currency Hospital::ReceiptCollected()
{
    return money(scalar("Select IsNull(Sum(Amount), 0) From Billing..tbCashORMaster Where RefNum = 'LS7771'"));
}

Currency Hospital::ReceiptPaidOn(receivable::Side side)
{
    // A payment lowers what is owed and so sums to a negative figure; taking it from zero gives
    // the amount paid, so lines of -356 answer 356.
    return Currency() -
           money(scalar(QString("Select IsNull(Sum(CASE WHEN %1 = %2 THEN %3 END), 0) From Billing..tbBillDailyBill "
                                "Where IDNum = '%4' And RefNum = 'LS7771'")
                            .arg(receivable::DoctorsSideSql(""), side == receivable::Side::DoctorsFees ? "1" : "0",
                                 receivable::OwedSql(""), stay)));
}

bool Hospital::ReceiptCancelled()
{
    return Count("Billing..tbCashLumpSum Where RefNum = 'LS7771' And Status = 'C'") > 0;
}

QStringList Hospital::StandingInvoices(const QString& account)
{
    QStringList invoices;
    // One invoice can stand on many ledger lines, hence Distinct. The join drops lines without an
    // invoice record, and an invoice of status C is left out as cancelled.
    for (const QList<QVariant>& row :
         rowsOf("Select Distinct L.InvoiceNum From Billing..tbTolvLedger L Join Billing..tbTolvInvoiceMaster I On "
                "I.InvoiceNum = L.InvoiceNum Where L.IDNum = '" +
                stay + "' And IsNull(I.Status, '') <> 'C'" +
                (account.isEmpty() ? "" : " And L.AccountNum = '" + account + "'") + " Order By L.InvoiceNum"))
        invoices << row.value(0).toString();
    return invoices;
}

bool Hospital::OpenForLateCharges()
{
    return Count("Billing..tbTolvMaster Where IDNum = '" + stay + "' And IsNull(LateCharges, 0) = 1") > 0;
}

Currency Hospital::DepositLeft()
{
    // DP lines add and AF lines subtract: a DP of 500 and an AF of 3 leave 497. Lines of other
    // revenues give NULL and do not count.
    return Currency::FromDouble(
        scalar("Select IsNull(Sum(CASE WHEN RevenueID = 'DP' THEN Amount WHEN RevenueID = 'AF' THEN -Amount END), 0) "
               "From Billing..tbBillDailyBill Where IDNum = '" +
               stay + "'")
            .toDouble());
}

Currency Hospital::AssessmentOwes(const QString& assessment)
{
    // Each of the two sums has its own IsNull, because a NULL on either side of the minus would
    // make the whole answer NULL. Lines of record status R are not counted as owed.
    return money(scalar("Select IsNull((Select Sum(" + documents::AssessmentOwedSql("") +
                        ") From Billing..tbCashAssessment Where RefNum = " + db::Quote(assessment) +
                        " And IsNull(RecordStatus, '') <> 'R'), 0) - IsNull((Select Sum(Amount) From "
                        "Billing..tbRentalLumpSum Where RefNum = " +
                        db::Quote(assessment) + "), 0)"));
}

// Gives the text of the rows of both tables under their reference number, so that two readings can
// be compared reference by reference. Rows are read in rowid order, as any other order could make
// equal records look different.
QMap<QString, QString> Hospital::RentalsStanding()
{
    QMap<QString, QString> standing;
    for (const char* table : {"tbCashAssessment", "tbRentalLumpSum"})
        for (const db::ResultSet& set :
             data_->RunNative(QString("SELECT * FROM Billing.%1 ORDER BY rowid").arg(QLatin1String(table))).results) {
            // A result without a RefNum column gives -1 here, which is raised to 0 so that the
            // first column serves as the key.
            const qsizetype refNum = std::max<qsizetype>(
                0, set.columns.indexOf(QRegularExpression("^RefNum$", QRegularExpression::CaseInsensitiveOption)));
            for (const QList<QVariant>& row : set.rows) {
                QString& text = standing[row.value(refNum).toString()];
                for (const QVariant& value : row)
                    text += value.toString() + "|";
                text += "\n";
            }
        }
    return standing;
}

Currency Hospital::VisitOwes()
{
    return Currency::FromDouble(scalar("Select IsNull(Sum(" + receivable::OwedSql("") +
                                       "), 0) From Billing..tbBillOPDailyOut Where IDNum = 'P7771'")
                                    .toDouble());
}

int Hospital::Count(const QString& sqlFrom)
{
    return scalar("Select count(*) From " + sqlFrom).toInt();
}

QString Hospital::NextReference(const QString& prefix)
{
    // The counter is raised before it is used, so the first reference with prefix CS is CS9001.
    // Restart puts it back to zero, and the numbers begin again.
    return prefix + QString::number(9000 + ++references);
}

// Prints an invoice again through the reprinting window and gives the text of the last print
// shown, or an empty string when none was. The recorder and both scripts must be in place before
// the menu is triggered, because a modal window is driven while the trigger is still running.
QString Hospital::Reprint(const QString& invoice)
{
    report::ShowRecorder shows;
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
    const auto script = [invoice](frmInvoiceReprinting& w) {
        support::Activate(&w);
        w.txtAccount[0]->setFocus();
        QTest::keyClicks(w.txtAccount[0], invoice);
        // Leaving the box with Tab ends the entry as a clerk would, before the option is clicked.
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        w.fltOptions[0]->click();
        if (w.IsLoaded())
            w.Unload();
    };
    modals.On<frmInvoiceReprinting>(script);
    const int shown = modals.Shown<frmInvoiceReprinting>();
    frmMain::Default().Item("mnuInvoicingReprint")->trigger();
    // An unchanged count means the menu opened the window without a modal loop, so the script was
    // not run and is called here on the default instance.
    if (modals.Shown<frmInvoiceReprinting>() == shown)
        script(frmInvoiceReprinting::Default());
    return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
}

Currency Hospital::TransmittalOffer(const QString& account)
{
    // The window tells when it lists no stay of the account: it offers nothing then.
    const app_tests::Answers answers;
    return transmittalOffer(account, stay);
}

Currency Hospital::LedgerTotal()
{
    // The script holds its own share of the total, so it writes to live storage even if it is kept
    // after this call. The total stays zero if the ledger does not open.
    const auto total = std::make_shared<Currency>();
    openLedger(stay, [total](PatientsLedgerBase& w) { *total = lang::CurrencyOrZero(w.txtTotalBill->text()); });
    return *total;
}

Currency Hospital::OpenItems(const QString& account)
{
    return lastOfEach(printed("\\OpenItem.rpt", {account, "A", "Rizal Ave.", 0.0, 0.0, "", "", "", ""},
                              report::LineKind::Detail, stay));
}

Currency Hospital::SubsidiaryLedger(const QString& account)
{
    return lastOfEach(printed("\\SubsidiaryledgerUnpaid.rpt", {account, "ST. JUDE", "Rizal Ave.", "", ""},
                              report::LineKind::Detail, stay));
}

// Opens the per-doctor report by a menu command, lets drive make its choices, and gives each
// detail line of the last print as one string, or an empty list when nothing was printed. The
// scripts and the recorder are set up first, as in Reprint.
QStringList Hospital::Disbursement(const QString& command, const std::function<void(frmPerDoctorPerOR&)>& drive)
{
    report::ShowRecorder shows;
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
    const auto script = [drive](frmPerDoctorPerOR& w) {
        // The pickers come in pairs of from and to: 0 and 1, 2 and 3, 4 and 5. All three pairs get
        // the month to date, so the range is the same whichever option drive uses.
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(MonthStart());
            w.dtpReportDate[i + 1]->SetValue(Today());
        }
        drive(w);
        if (w.IsLoaded())
            w.Unload();
    };
    modals.On<frmPerDoctorPerOR>(script);
    const int shown = modals.Shown<frmPerDoctorPerOR>();
    frmMain::Default().Item(command)->trigger();
    // Besides the unchanged count, the window must be loaded: a command that opened nothing leaves
    // nothing to drive.
    if (modals.Shown<frmPerDoctorPerOR>() == shown && frmPerDoctorPerOR::Default().IsLoaded())
        script(frmPerDoctorPerOR::Default());
    QStringList details;
    if (shows.Records().isEmpty())
        return details;
    for (const report::Line& line : shows.Records().last().report->Fill().body) {
        if (line.kind != report::LineKind::Detail)
            continue;
        QStringList cells;
        // Rules and blank cells are dropped, so a position in the joined text is not a column
        // number: cells "A", "" and "5.00" give "A|5.00".
        for (const report::Cell& cell : line.cells)
            if (!cell.style->rule && !cell.text.trimmed().isEmpty())
                cells << cell.text.trimmed();
        details << cells.join(u'|');
    }
    return details;
}

void Hospital::PromissoryNote(const std::function<void(frmPromisory&)>& drive)
{
    // The script is registered before the ledger opens, because the note's window comes up from
    // the ledger's own menu while that menu's trigger runs.
    modals.On<frmPromisory>([drive](frmPromisory& w) {
        drive(w);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
}

// Gives the hospital's part and the remainder as the printed note states them. An amount due of
// 1500 with a hospital total of 1200 answers 1200 and 300. A label missing from the print counts
// as zero, and no note printed gives two zeros.
std::pair<Currency, Currency> Hospital::NoteReads()
{
    report::ShowRecorder shows;
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
    PromissoryNote([](frmPromisory& w) { support::Click(w.cmdOptions[2]); });
    for (const report::ShowRecord& shown : shows.Records())
        if (shown.layoutPath.endsWith("PromissoryNote.rpt", Qt::CaseInsensitive)) {
            const QString text = support::PrintedReportText(shown.report);
            const Currency total = support::PrintedAfter(text, "Hospital total").value_or(Currency());
            return {total, support::PrintedAfter(text, "Amount due").value_or(Currency()) - total};
        }
    return {};
}

QString Hospital::DriveA()
{
    if (!driveA_)
        driveA_ = std::make_unique<QTemporaryDir>();
    settings::SaveSetting("OvantaAR", "DISKETTE", "DriveA", driveA_->path());
    return driveA_->path();
}

void Hospital::AtTheOtherWorkstation(const std::function<void()>& work)
{
    // The second connection and its clerk's rights are made on the first call and used again by
    // later ones; TearDown lets the connection go.
    if (!other_) {
        other_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
        other_->Execute(support::EmbeddedDatabase::RightsRow("00456"));
    }
    // The present user is kept so that BackHere can return to this workstation in the middle of
    // the other clerk's work.
    here_ = ModTOLV::CurrentUser;
    support::AsClerk(other_, {"00456", "CLERK, BEN", "", "(local)", "BEN", false}, work);
    here_.reset();
}

// To be called only from within the work given to AtTheOtherWorkstation; outside it here_ is empty
// and the code run would have no current user. The other clerk is put back afterwards, so the rest
// of that work goes on as his.
void Hospital::BackHere(const std::function<void()>& here)
{
    const std::shared_ptr<components::clsCurrentUser> there = ModTOLV::CurrentUser;
    ModTOLV::CurrentUser = here_;
    here();
    ModTOLV::CurrentUser = there;
}

namespace {

// Whether the windows told that what the clerk asked was done: a message of success, never one that says it was not
// ("The payment was not updated.").
bool SaidDone(const QStringList& told)
{
    QStringList done = told;
    // The pattern does not cross a full stop, so a "not" counts only against a success word later
    // in its own sentence. "The payment was not updated." is dropped, while "Do not close. Record
    // saved." stays.
    done.removeIf([](const QString& message) {
        return message.contains(
            QRegularExpression("\\bnot\\b[^.]*\\b(updated|saved|success)", QRegularExpression::CaseInsensitiveOption));
    });
    return app_tests::Answers::saidSuccess(done);
}

} // namespace

// Takes a step inside another step, where the window may rightly refuse it. The kind must be
// registered, as the pointer from FindKind is used unchecked. Failures raised meanwhile are held
// back and judged once the step is over.
void Hospital::TakeWithin(const Step& step)
{
    const qsizetype toldBefore = dialogs.History().size();
    const qsizetype toldHere = told.size();
    ::testing::TestPartResultArray failures;
    {
        // The inner block ends the interception before the failures are judged; an ADD_FAILURE
        // made while it lasts would land in the same array and not reach the outer step.
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        FindKind(step.kind)->run(*this, step.picks);
        dialogs.Verify();
    }
    QStringList within = told.mid(toldHere);
    for (qsizetype i = toldBefore; i < dialogs.History().size(); ++i)
        within << dialogs.History()[i].text;
    // Failures are forgiven when the windows told something and none of it was a success. A
    // failure without a word, or beside a message of success, is passed on with the step's text in
    // front.
    if (failures.size() == 0 || (!within.isEmpty() && !SaidDone(within)))
        return;
    for (int i = 0; i < failures.size(); ++i)
        ADD_FAILURE() << step.Text().toStdString() << ": " << failures.GetTestPartResult(i).message();
}

// ---- Runs ----

QString Hospital::Standing()
{
    QStringList accounts;
    for (const QString& account : Accounts())
        accounts << QString("%1 %2 + %3")
                        .arg(account, AccountOwes(account, receivable::Side::HospitalBill).ToString(),
                             AccountOwes(account, receivable::Side::DoctorsFees).ToString());
    return QString("the stay owes %1 of the bill and %2 of the fees; %3")
        .arg(BillOwes(receivable::Side::HospitalBill).ToString(), BillOwes(receivable::Side::DoctorsFees).ToString(),
             accounts.join(", "));
}

QMap<QString, QString> Hospital::recordsPrint()
{
    // The tables that keep the hospital's money and its documents; work tables (lists a window fills to show, a
    // clerk's rows kept until a save) and the activity log change as windows open, whatever they save.
    static const char* const kRecords[] = {"Billing.tbBillDailyBill",         "Billing.tbTolvLedger",
                                           "Billing.tbCashLumpSum",           "Billing.tbBillRefundVoucher",
                                           "Billing.tbTolvPartition",         "Billing.tbTolvPartitionPF",
                                           "Billing.tbTolvInvoiceMaster",     "Billing.tbTolvInvoiceCancel",
                                           "Billing.tbEndorsementReprint",    "Billing.tbBillDiscount",
                                           "Billing.tbBillingSeniorDiscount", "Billing.tbPackage_Transaction",
                                           "Billing.tbPayrollDeduct",         "Billing.tbTolvInterestCharge",
                                           "Billing.tbTolvLedgerAccount",     "Billing.tbTolvMaster",
                                           "Patient_Data.tbPatient",          "Billing.tbBillDoctorsFee",
                                           "Billing.tbbillPostedDisbHeader",  "Billing.tbTolvDisbPosting",
                                           "Billing.tbTolvFeeLine",           "Billing.tbTolvRemittanceLog",
                                           "Billing.tbTolvPromisory",         "Billing.tbCashAssessment",
                                           "Billing.tbRentalLumpSum",         "Billing.tbBillOPDailyOut",
                                           "Billing.tbCashORMaster",          "Patient_Data.tbOutPatient"};
    // Each table becomes one text, its values ended by a bar and its rows by a line break, and
    // take compares the texts before and after a step. A table missing from the list above is not
    // compared, so a step that writes only there looks like one that changed nothing.
    QMap<QString, QString> tables;
    for (const char* table : kRecords) {
        QString& text = tables[QString::fromLatin1(table)];
        for (const db::ResultSet& set :
             data_->RunNative(QString("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table))).results)
            for (const QList<QVariant>& row : set.rows) {
                for (const QVariant& value : row)
                    text += value.toString() + "|";
                text += "\n";
            }
    }
    return tables;
}

// Names the tables of the main and attached databases as database.table. The temp database is
// passed over because Keep puts its copies there, which would otherwise be copied in their turn;
// SQLite's internal tables are left out by their prefix.
QStringList Hospital::tables()
{
    QStringList names;
    for (const db::ResultSet& set : data_->RunNative("PRAGMA database_list").results)
        for (const QList<QVariant>& row : set.rows) {
            const QString database = row.value(1).toString();
            if (database == "temp")
                continue;
            for (const db::ResultSet& listed :
                 data_
                     ->RunNative(QString("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                         "'sqlite_%' ORDER BY name")
                                     .arg(database))
                     .results)
                for (const QList<QVariant>& table : listed.rows)
                    names << database + "." + table.value(0).toString();
        }
    return names;
}

namespace {

// Where a table is kept aside under a name.
QString KeptTable(const QString& name, const QString& table)
{
    // The quotes make one identifier of the whole, dot and spaces included: temp."kept before
    // Billing.tbTolvLedger".
    return QString("temp.\"kept %1 %2\"").arg(name, table);
}

} // namespace

// Copies the tables aside under a name, dropping an earlier copy of that name first. The rowid is
// stored as a column of its own, since a table made by CREATE TABLE AS numbers its rows anew;
// without it PutBack could not restore the rows under their old ids.
void Hospital::Keep(const QString& name)
{
    for (const QString& table : tables()) {
        const QString kept = KeptTable(name, table);
        data_->RunNative("DROP TABLE IF EXISTS " + kept);
        data_->RunNative(QString("CREATE TABLE %1 AS SELECT rowid AS kept_rowid, * FROM %2").arg(kept, table));
    }
}

void Hospital::PutBack(const QString& name)
{
    // A table put back may write others again (the connection's triggers made again as the schema changes): what
    // still differs goes back again.
    for (int pass = 0; pass < 4; ++pass)
        if (!putBackOnce(name))
            return;
    // Reached when four passes in a row each found a table that differed. Success needs one pass
    // that finds none, so a hospital put back by the first pass is confirmed by the second.
    throw std::runtime_error(("the hospital kept as " + name + " could not be put back").toStdString());
}

// Answers whether anything had to be written. The set of tables must be the one Keep saw, as each
// is compared with its copy.
bool Hospital::putBackOnce(const QString& name)
{
    // Only the tables that changed since go back: most of the hospital's rows stand as they were kept.
    QStringList changed;
    for (const QString& table : tables()) {
        const QString kept = KeptTable(name, table);
        // EXCEPT finds rows that are new or changed but not rows that are gone, which the counts
        // catch: with rows 1, 2 and 3 kept and 1 and 2 standing, EXCEPT is empty while 2 differs
        // from 3. The rowid is compared too, so equal values under another id count as a change.
        const db::ExecResult same = data_->RunNative(
            QString("SELECT (SELECT count(*) FROM %1) = (SELECT count(*) FROM %2) AND NOT EXISTS (SELECT rowid, * FROM "
                    "%1 EXCEPT SELECT * FROM %2)")
                .arg(table, kept));
        if (same.results.isEmpty() || same.results.first().rows.value(0).value(0).toInt() != 1)
            changed << table + "|" + kept;
    }
    if (changed.isEmpty())
        return false;
    // The triggers of those tables go while the rows go back (each would write again what its table's rows once
    // wrote), and come back after.
    QList<std::pair<QString, QString>> triggers;
    for (const QString& entry : changed) {
        const QString table = entry.section('|', 0, 0);
        const QString database = table.section('.', 0, 0);
        for (const db::ResultSet& listed :
             data_
                 ->RunNative(QString("SELECT name, sql FROM %1.sqlite_master WHERE type = 'trigger' AND tbl_name = ?1")
                                 .arg(database),
                             {table.section('.', 1)})
                 .results)
            for (const QList<QVariant>& trigger : listed.rows)
                triggers << std::pair{
                    database + "." + trigger.value(0).toString(),
                    // The trigger is made again in its own database.
                    trigger.value(1).toString().replace(
                        QRegularExpression("^CREATE TRIGGER ", QRegularExpression::CaseInsensitiveOption),
                        "CREATE TRIGGER IF NOT EXISTS " + database + ".")};
        // The connection's own triggers too: those that keep the receivable lines with their bill lines.
        for (const db::ResultSet& listed :
             data_
                 ->RunNative(
                     "SELECT name, sql FROM temp.sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE "
                     "NOCASE",
                     {table.section('.', 1)})
                 .results)
            for (const QList<QVariant>& trigger : listed.rows)
                // Kept without the word TEMP that made it.
                triggers << std::pair{
                    "temp." + trigger.value(0).toString(),
                    trigger.value(1).toString().replace(QRegularExpression("^CREATE (TEMP |TEMPORARY )?TRIGGER ",
                                                                           QRegularExpression::CaseInsensitiveOption),
                                                        "CREATE TEMP TRIGGER IF NOT EXISTS ")};
    }
    // A connection's own trigger on a table of a name that two databases hold is listed with each.
    QSet<QString> seen;
    // The first mention of a trigger is kept, as a second DROP of the same name would find no
    // trigger.
    triggers.removeIf([&seen](const std::pair<QString, QString>& trigger) {
        const bool again = seen.contains(trigger.first);
        seen.insert(trigger.first);
        return again;
    });
    for (const auto& trigger : triggers)
        data_->RunNative("DROP TRIGGER " + trigger.first);
    for (const QString& entry : changed) {
        const QString table = entry.section('|', 0, 0);
        const QString kept = entry.section('|', 1, 1);
        // The columns are named one by one because the copy has kept_rowid in front of them, so a
        // plain SELECT * would not line up with the table. The quotes allow names that are SQL
        // keywords.
        QStringList columns;
        for (const db::ResultSet& set :
             data_->RunNative(QString("PRAGMA %1.table_info(%2)").arg(table.section('.', 0, 0), table.section('.', 1)))
                 .results)
            for (const QList<QVariant>& row : set.rows)
                columns << "\"" + row.value(1).toString() + "\"";
        data_->RunNative("DELETE FROM " + table);
        data_->RunNative(
            QString("INSERT INTO %1 (rowid, %2) SELECT kept_rowid, %2 FROM %3").arg(table, columns.join(", "), kept));
    }
    // The triggers return only when all the changed tables are filled, since a trigger of one
    // table can write to another.
    for (const auto& trigger : triggers)
        data_->RunNative(trigger.second);
    return true;
}

namespace {

// The rows of the tables named, table by table, as text.
QString RowsOf(localserver::LocalConnection& data, std::initializer_list<const char*> tables)
{
    QString text;
    for (const char* table : tables)
        for (const db::ResultSet& set :
             data.RunNative(QString("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table))).results)
            for (const QList<QVariant>& row : set.rows) {
                for (const QVariant& value : row)
                    text += value.toString() + "|";
                text += "\n";
            }
    return text;
}

} // namespace

QString Hospital::LedgerStanding()
{
    // The date leads the text, so the same rows on a later day give a different standing.
    return Today().toString(Qt::ISODate) + "\n" +
           RowsOf(*data_, {"Billing.tbTolvLedger", "Billing.tbTolvLedgerAccount", "Billing.tbTolvMaster"});
}

// Gives a standing's text, read once for each member function and then answered from
// standingsNow_. CheckLaws empties that list before it reads the laws, so within one round the
// laws share a reading; records changed during the round would not show in it.
QString Hospital::StandingNow(QString (Hospital::*standing)())
{
    for (const auto& [which, text] : standingsNow_)
        if (which == standing)
            return text;
    standingsNow_.emplace_back(standing, (this->*standing)());
    return standingsNow_.back().second;
}

QString Hospital::StayStanding()
{
    // The reports folder stands beside the date, so a change of the folder gives a new text even
    // when no row has changed.
    return Today().toString(Qt::ISODate) + "|" + ModTOLV::ReportsFolder + "\n" +
           RowsOf(*data_,
                  {"Billing.tbBillDailyBill",         "Billing.tbTolvLedger",          "Billing.tbTolvLedgerAccount",
                   "Billing.tbCashLumpSum",           "Billing.tbCashORMaster",        "Billing.tbBillRefundVoucher",
                   "Billing.tbTolvPartition",         "Billing.tbTolvPartitionPF",     "Billing.tbTolvInvoiceMaster",
                   "Billing.tbTolvInvoiceCancel",     "Billing.tbEndorsementReprint",  "Billing.tbBillDiscount",
                   "Billing.tbBillingSeniorDiscount", "Billing.tbPackage_Transaction", "Billing.tbPayrollDeduct",
                   "Billing.tbTolvInterestCharge",    "Billing.tbTolvMaster",          "Billing.tbTolvPromisory",
                   "Billing.tbTolvCloseBalance",      "Billing.tbBillOPDailyOut",      "Patient_Data.tbPatient",
                   "Patient_Data.tbOutPatient"});
}

QString Hospital::FeesStanding()
{
    QString text = Today().toString(Qt::ISODate) + "|" + ModTOLV::ReportsFolder + "\n";
    for (const char* table : {"Billing.tbBillDoctorsFee", "Billing.tbTolvFeeLine", "Billing.tbTolvDisbPosting",
                              "Billing.tbTolvFeeUnposted"})
        for (const db::ResultSet& set :
             data_->RunNative(QString("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table))).results)
            for (const QList<QVariant>& row : set.rows) {
                for (const QVariant& value : row)
                    text += value.toString() + "|";
                text += "\n";
            }
    return text;
}

// Sums up the money in words for comparing two outcomes of the same steps. It leaves out document
// numbers and times, which differ with the order of the steps, but gives the number of lines
// beside each sum, so one line of 100 is told from two of 50.
QString Hospital::MoneyStanding()
{
    QStringList parts{Standing(),
                      "LS7771 holds " + ReceiptLeft().ToString() + (ReceiptCancelled() ? ", cancelled" : ""),
                      QString("%1 standing invoices").arg(StandingInvoices().size())};
    for (const QList<QVariant>& row :
         rowsOf("Select RevenueID, Sum(Amount), count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay +
                "' Group By RevenueID Order By RevenueID"))
        parts << QString("%1 %2 in %3")
                     .arg(row.value(0).toString(), money(row.value(1)).ToString(), row.value(2).toString());
    parts << "fees disbursed " + money(scalar("Select IsNull(Sum(Amount), 0) From Billing..tbBillDoctorsFee Where "
                                              "IsNull(DisbDocNumber, '') <> ''"))
                                     .ToString();
    return parts.join("; ");
}

// Runs the steps in their possible orders, each from the hospital kept under from, and gives the
// money each order leaves. The database is left as the last order made it, so the caller must put
// back the state it wants.
QStringList Hospital::OneAtATime(const QString& from, const QList<Step>& steps)
{
    QStringList orders;
    QList<Step> order = steps;
    // The permutations start from the sorted order, or next_permutation would miss those before
    // it. Steps compare by kind alone: three different kinds give 6 orders, while two of one kind
    // and one of another give 3.
    std::sort(order.begin(), order.end(), [](const Step& a, const Step& b) { return a.kind < b.kind; });
    do {
        PutBack(from);
        for (const Step& step : order) {
            // A step of the order may be refused, as it could be at that moment: the order is what it leaves.
            ::testing::TestPartResultArray failures;
            const ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            try {
                FindKind(step.kind)->run(*this, step.picks);
            } catch (const std::exception&) {
            }
            // The check on the dialogs and the pending deletions come before the next step, so
            // that nothing of this one reaches it. The interception still holds, so a complaint of
            // Verify is dropped as well.
            dialogs.Verify();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        orders << MoneyStanding();
    } while (std::next_permutation(order.begin(), order.end(),
                                   [](const Step& a, const Step& b) { return a.kind < b.kind; }));
    return orders;
}

// Runs steps whose work overlaps and checks that the money they leave is what some order of the
// same steps leaves one at a time. If none matches, the finding is left in interleaving, which
// take clears before each step. The interleaved outcome is put back at the end, so the run goes on
// from it.
void Hospital::AgainstOneAtATime(const QList<Step>& steps, const std::function<void()>& interleaved)
{
    Keep("before");
    interleaved();
    Keep("interleaved");
    const QString left = MoneyStanding();
    // What the windows tell of the steps one at a time is no part of the step taken.
    const QStringList toldThen = told;
    // Marks where the step's own messages end in the dialogs' history. It must be set before
    // OneAtATime adds the messages of its trials; take reads up to the mark and then lifts it.
    toldUpTo = dialogs.History().size();
    const QStringList orders = OneAtATime("before", steps);
    told = toldThen;
    PutBack("interleaved");
    if (!orders.contains(left))
        interleaving = QString("the interleaving left \"%1\" where its steps one at a time leave \"%2\"")
                           .arg(left, orders.join("\" or \""));
}

QMap<QString, QString> Hospital::ClosedPeriodPrints()
{
    return {{"the monthly summary of unpaid bills", arreports_tests::WithoutFooters(monthlySummary())},
            {"the aging of E0777 cut off at November's end", arreports_tests::WithoutFooters(agingCutOff())},
            {"the summary of accounts of E0777", arreports_tests::WithoutFooters(summaryOfAccounts())}};
}

// Names the tables whose text differs, or gives an empty string when none does. Only the tables of
// after are walked, which is enough for two readings of recordsPrint, as both hold the same ones.
QString Hospital::ChangedTables(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList changed;
    for (auto table = after.cbegin(); table != after.cend(); ++table)
        if (before.value(table.key()) != table.value())
            changed << table.key();
    return changed.join(", ");
}

// Reads each law under its own interception, so a law that fails or throws does not keep the next
// from being read. A law holds when its check answers an empty list; failures and exceptions
// raised while reading are added to its findings.
QList<Break> Hospital::CheckLaws()
{
    QList<Break> broken;
    // The step just taken may have changed the records, so the texts kept for the last round no
    // longer count.
    standingsNow_.clear();
    for (const Law& law : Laws()) {
        ::testing::TestPartResultArray failures;
        QStringList saw;
        QElapsedTimer spent;
        spent.start();
        {
            const ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            try {
                saw = law.check(*this);
            } catch (const std::exception& error) {
                saw << QString("reading stopped: %1").arg(QString::fromUtf8(error.what()));
            }
            dialogs.Verify();
        }
        // Reading times add up over the run by law, for the trace that ExpectSeedHolds prints.
        lawTimes[law.name] += spent.elapsed();
        for (int i = 0; i < failures.size(); ++i)
            saw << QString("while reading: %1").arg(QString::fromUtf8(failures.GetTestPartResult(i).message()));
        if (!saw.isEmpty())
            broken << Break{law.name, saw.join("; ")};
    }
    return broken;
}

namespace {

// The export of a print that a hospital's windows offer (client KRV's reports, its transmittal among them) declined, as
// the clerk who views the print does; every other message and question goes on to the scripted dialogs, which tell
// what the step was told.
class ExportDeclined final : public ui::Dialogs {
public:
    // Installing this object hands back the dialogs that stood before, which are kept to pass
    // calls on to and to reinstall at the end. Objects of this kind must therefore go in the
    // reverse order of their making.
    ExportDeclined() : next_(ui::InstallDialogs(this)) {}
    ~ExportDeclined() override { ui::InstallDialogs(next_); }
    ExportDeclined(const ExportDeclined&) = delete;
    ExportDeclined& operator=(const ExportDeclined&) = delete;

    int ShowMessage(const ui::Message& message) override
    {
        // Known by its prompt alone and answered No here, so the offer does not reach the scripted
        // dialogs and is not counted among what the step was told.
        return message.prompt == reportoutput::ExportOffer{}.prompt ? ui::vbNo : next_->ShowMessage(message);
    }
    QString AskText(const ui::InputRequest& request) override { return next_->AskText(request); }
    QString AskSaveFile(const ui::FileRequest& request) override { return next_->AskSaveFile(request); }
    QString AskOpenFile(const ui::FileRequest& request) override { return next_->AskOpenFile(request); }
    bool AskPrinter(QPrinter& printer) override { return next_->AskPrinter(printer); }

private:
    ui::Dialogs* next_;
};

} // namespace

// Takes one step and gives the first break found, or nothing. The records are read before and
// after it; a failure is judged first, as a refusal or a break, then messages that contradict the
// records, and only when those agree are the laws read. A refusal that changed nothing returns
// before the laws.
std::optional<Break> Hospital::take(const Step& step, int index)
{
    // Stands until take returns, so the prints that the laws view have their export declined as
    // well.
    const ExportDeclined viewed;
    const StepKind* kind = FindKind(step.kind);
    if (!kind)
        return Break{"a step of the registry", "no step named " + step.kind, index};
    lawsTook = 0;
    const QMap<QString, QString> before = recordsPrint();
    const QString standingBefore = Standing();
    const qsizetype toldBefore = dialogs.History().size();
    // The notes that a step leaves for the laws are emptied first, or a law would judge this step
    // by the one before it.
    told.clear();
    interleaving.clear();
    consolidation.clear();
    periodEnd.clear();
    adjustment.clear();
    accountMove.clear();
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        try {
            kind->run(*this, step.picks);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the step stopped: " << error.what();
        }
        // Verified under the interception, so a complaint about the dialogs counts as a failure of
        // this step.
        dialogs.Verify();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Stops at the mark set by AgainstOneAtATime, if any. Without one the mark is the largest
    // number there is, and the messages are read to the end of the history.
    for (qsizetype i = toldBefore; i < std::min(toldUpTo, dialogs.History().size()); ++i)
        told << dialogs.History()[i].text;
    toldUpTo = std::numeric_limits<qsizetype>::max();
    const QString changes = ChangedTables(before, recordsPrint());
    const bool changed = !changes.isEmpty();
    // A kind can name words of its own that mean success, for windows whose message SaidDone does
    // not recognise.
    const bool saidDone = SaidDone(told) || (!kind->toldDone.isEmpty() && !told.filter(kind->toldDone).isEmpty());
    if (failures.size() > 0) {
        QStringList what;
        for (int i = 0; i < failures.size(); ++i)
            what << QString::fromUtf8(failures.GetTestPartResult(i).message());
        // The window refused what the clerk picked, told so and kept the records as they were: a refusal, which the
        // laws allow. Refused with the records changed, or gone wrong without a word, the step broke a law.
        if (!told.isEmpty() && !saidDone && !changed) {
            ++refused;
            std::cout << QString("refused: %1 told \"%2\" (%3)\n")
                             .arg(step.Text(), told.join(" | "), Standing())
                             .toStdString();
            return std::nullopt;
        }
        return Break{changed ? "an action refused changed nothing"
                             : "a step the window offered is done as the clerk drives it",
                     what.join("; ") + " (told: " + told.join(" | ") + (changed ? "; changed: " + changes : QString()) +
                         "; before it " + standingBefore + ")",
                     index};
    }
    // Reached without failures: the step ran as scripted, yet a kind that must be refused changed
    // records.
    if (kind->refusesAll && changed)
        return Break{"an action refused changed nothing",
                     "a step every window must refuse changed " + changes + " (told: " + told.join(" | ") + ")", index};
    // Only for kinds that are meant to change records, since a message of success with no change
    // is no contradiction for the others.
    if (saidDone && kind->changes && !changed)
        return Break{"an action told as done changed the records",
                     "told \"" + told.join(" | ") + "\" and the records are as they were", index};
    // The reverse case: the windows spoke, none of it a success, and the records changed all the
    // same. A step that told nothing is not judged here.
    if (!told.isEmpty() && !saidDone && changed)
        return Break{"an action refused changed nothing",
                     "told \"" + told.join(" | ") + "\" and " + changes + " changed", index};
    QElapsedTimer laws;
    laws.start();
    const QList<Break> broken = CheckLaws();
    lawsTook = laws.elapsed();
    if (broken.isEmpty())
        return std::nullopt;
    Break first = broken.first();
    // CheckLaws does not know which step it follows, so the index is filled in here.
    first.step = index;
    return first;
}

bool Hospital::takeNext(const Step& step, Outcome& outcome)
{
    // A trace of the run, step by step, to set two runs of one seed side by side (AR_SIMULATE_TRACE).
    if (qEnvironmentVariableIsSet("AR_SIMULATE_TRACE"))
        std::cout << QString("step %1: %2\n").arg(outcome.steps.size() + 1).arg(step.Text()).toStdString()
                  << std::flush;
    // The step is listed before it is taken, so the one that breaks a law is the last of the list
    // and its index is the size less one.
    outcome.steps << step;
    QElapsedTimer spent;
    spent.start();
    outcome.broken = take(step, static_cast<int>(outcome.steps.size()) - 1);
    if (qEnvironmentVariableIsSet("AR_SIMULATE_TRACE"))
        std::cout << QString("step %1 took %2 ms, the laws %3 ms\n")
                         .arg(outcome.steps.size())
                         .arg(spent.elapsed())
                         .arg(lawsTook)
                         .toStdString()
                  << std::flush;
    return outcome.broken.has_value();
}

// Lets the days up to day pass as steps of the run, stopping at each month's end, and answers true
// when one broke a law. From December 10 to January 5 it passes to December 31, recomputes, purges
// because the month is 12, passes to January 1 and then to January 5. The loop ends only because
// the "days pass" step moves Today.
bool Hospital::passDays(const QDate& day, Outcome& outcome)
{
    while (Today() < day) {
        const QDate monthEnd(Today().year(), Today().month(), Today().daysInMonth());
        if (day <= monthEnd)
            return takeNext({"days pass", {day.toString(Qt::ISODate)}}, outcome);
        // The month's last day: its period's end, the year's purge at the year's end, then the next month.
        if (monthEnd > Today() && takeNext({"days pass", {monthEnd.toString(Qt::ISODate)}}, outcome))
            return true;
        if (takeNext({"recompute at the period's end", {}}, outcome))
            return true;
        if (monthEnd.month() == 12 && takeNext({"purge at the period's end", {}}, outcome))
            return true;
        if (takeNext({"days pass", {monthEnd.addDays(1).toString(Qt::ISODate)}}, outcome))
            return true;
    }
    return false;
}

QString Hospital::ClientOf(quint64 seed)
{
    static const QStringList clients = {"", "TRUO", "KRV", "GASPO"};
    // The seed's remainder picks the client: seed 6 gives 6 % 4 = 2, KRV. Adding or reordering
    // clients changes the hospital of seeds already used.
    return clients[static_cast<qsizetype>(seed % static_cast<quint64>(clients.size()))];
}

// Draws and takes up to count steps, fewer if a law breaks or no kind is offered. A seed gives the
// same run only while the registry's order and the kinds offered stay the same, because each draw
// is an index into the offered list.
Outcome Hospital::RunSeed(quint64 seed, int count)
{
    Random random(seed);
    Outcome outcome;
    // The closed period is printed before the first step, so there is a reading that no step has
    // touched. It is kept until Restart clears it.
    if (closedPeriod.isEmpty())
        closedPeriod = ClosedPeriodPrints();
    // The seed's hospital first, a step of the run, so that the run's list (a replay, a shrunk run) holds it.
    if (takeNext({"hospital's client", {ClientOf(seed)}}, outcome))
        return outcome;
    // In a simulated year the days are spread from this date: with 100 steps the first is followed
    // by 365 * 1 / 100 = 3 days and the last reaches day 365. Counting from a fixed start keeps
    // the rounding from adding up.
    const QDate first = Today();
    for (int index = 0; index < count; ++index) {
        std::vector<const StepKind*> offered;
        // A kind is left out of the draw when it is not marked drawn, when its name begins with a
        // tilde, when leftOut names it, or when it is not offered now. The cheaper tests come
        // before offered, which is asked of the hospital itself.
        for (const StepKind& kind : Registry())
            if (kind.drawn && !kind.name.startsWith('~') && !leftOut.contains(kind.name) && kind.offered(*this))
                offered.push_back(&kind);
        if (offered.empty())
            break;
        const StepKind* kind = offered[static_cast<size_t>(random.Between(0, static_cast<int>(offered.size()) - 1))];
        if (takeNext({kind->name, kind->pick(*this, random)}, outcome))
            break;
        // A simulated year: the days up to this step's share of the year pass.
        if (aYear && passDays(first.addDays(qint64(365) * (index + 1) / count), outcome))
            break;
    }
    return outcome;
}

// Takes the listed steps in order up to the first break. The break's index counts in the list
// given and not in outcome.steps, which lacks the steps passed over, so callers look the step up
// in their own list.
Outcome Hospital::Replay(const QList<Step>& steps)
{
    Outcome outcome;
    if (closedPeriod.isEmpty())
        closedPeriod = ClosedPeriodPrints();
    for (int index = 0; index < steps.size(); ++index) {
        const StepKind* kind = FindKind(steps[index].kind);
        // With earlier steps cut away, a later one may no longer be possible, and it is passed
        // over. An unknown name is not: take answers it with a break, so a mistyped step is
        // noticed.
        if (kind && (!kind->offered(*this) || (kind->fits && !kind->fits(*this, steps[index].picks))))
            continue;
        outcome.steps << steps[index];
        outcome.broken = take(steps[index], index);
        if (outcome.broken)
            break;
    }
    return outcome;
}

// Cuts the list down to a short one that breaks the same law, replaying each candidate on a
// restarted hospital. It sets reproduced for the caller and leaves the hospital freshly started,
// so what the run left in the fixture is lost.
QList<Step> Hospital::Shrink(const QList<Step>& steps, const Break& broken)
{
    // Whether the steps, on a hospital started afresh, still break the law. A long run shrinks for so long at the most
    // (AR_SIMULATE_SHRINK_SECONDS, ten minutes unless set), then answers the shortest list it found by then.
    QElapsedTimer spent;
    spent.start();
    const qint64 budget = 1000 * (qEnvironmentVariableIsSet("AR_SIMULATE_SHRINK_SECONDS")
                                      ? qEnvironmentVariableIntValue("AR_SIMULATE_SHRINK_SECONDS")
                                      : 600);
    const auto fails = [&](const QList<Step>& tried) {
        // Out of time, each candidate counts as not failing: nothing more is cut, the pieces soon
        // reach single steps, and the loop ends with the shortest list so far.
        if (spent.elapsed() > budget)
            return false;
        Restart();
        const Outcome outcome = Replay(tried);
        // Only the same law counts; a shorter list that breaks another one would lead away from
        // the break being shrunk.
        return outcome.broken && outcome.broken->law == broken.law;
    };
    // Delta debugging: the list cut in n pieces; a piece that fails alone, or a list without a piece that still
    // fails, is kept, else the pieces are made smaller, until no single step can go.
    QList<Step> current = steps.mid(0, broken.step + 1);
    // A run that does not break the law again, replayed whole on a program started afresh, hangs on more than its
    // steps (the time, the machine's load): it is answered whole, and said so.
    reproduced = fails(current);
    if (!reproduced) {
        Restart();
        return current;
    }
    int pieces = 2;
    while (current.size() >= 2) {
        // Rounded up so that the pieces cover the list: 10 steps in 4 pieces give (10 + 3) / 4 =
        // 3, so pieces of 3, 3, 3 and 1.
        const int size = static_cast<int>((current.size() + pieces - 1) / pieces);
        bool reduced = false;
        for (int start = 0; start < current.size() && !reduced; start += size) {
            const QList<Step> piece = current.mid(start, size);
            QList<Step> rest = current;
            rest.remove(start, std::min<qsizetype>(size, current.size() - start));
            // A piece that fails alone is tried first, as it cuts the most, and the search starts
            // again from two halves.
            if (piece.size() < current.size() && fails(piece)) {
                current = piece;
                pieces = 2;
                reduced = true;
            } else if (!rest.isEmpty() && fails(rest)) {
                current = rest;
                // One piece is gone, so one fewer keeps the pieces about the same size; below two
                // there would be nothing to cut.
                pieces = std::max(pieces - 1, 2);
                reduced = true;
            }
        }
        if (!reduced) {
            // The pieces were single steps already and none could go, so the list is as short as
            // this search makes it.
            if (pieces >= current.size())
                break;
            pieces = std::min<int>(pieces * 2, static_cast<int>(current.size()));
        }
    }
    Restart();
    return current;
}

// Writes a disabled test of the run, with the law and up to 600 characters of what broke it in its
// comment. Both texts go in by one arg call, so a percent sign and digit inside the message is not
// taken for a place to fill.
QString Hospital::TestText(quint64 seed, const QList<Step>& steps, const Break& broken)
{
    QString text =
        QString("// Seed %1, shrunk to %2 steps: %3\n//   %4\nTEST_F(SimulatedBreaks, DISABLED_Seed%1)\n{\n    "
                "ExpectReplayHolds({\n")
            .arg(seed)
            .arg(steps.size())
            .arg(broken.law, broken.what.left(600));
    for (const Step& step : steps)
        text += "        " + step.Text() + ",\n";
    return text + "    });\n}\n";
}

// Runs a seed, prints a line of what it did, and on a break adds one failure with the shrunk run
// as a test. The progress line and the break are printed before Shrink, whose restarts set refused
// back to zero.
void Hospital::ExpectSeedHolds(quint64 seed, int count)
{
    const Outcome outcome = RunSeed(seed, count);
    if (qEnvironmentVariableIsSet("AR_SIMULATE_TRACE"))
        for (auto law = lawTimes.cbegin(); law != lawTimes.cend(); ++law)
            std::cout << QString("step laws: %1 ms %2\n").arg(law.value()).arg(law.key()).toStdString();
    // What the run did, for tools/simulate.sh's progress line.
    std::cout << QString("simulated: seed %1, hospital's client \"%5\", %2 steps, %3 refused%4\n")
                     .arg(seed)
                     .arg(outcome.steps.size())
                     .arg(refused)
                     .arg(outcome.broken ? ", a law broken" : "")
                     .arg(ClientOf(seed))
                     .toStdString()
              << std::flush;
    if (!outcome.broken)
        return;
    const Break broken = *outcome.broken;
    // What broke, at once: a shrink of a long run takes minutes, and a run stopped during it still tells this.
    std::cout << QString("broke: seed %1, step %2 %3: %4: %5\n")
                     .arg(seed)
                     .arg(broken.step + 1)
                     .arg(outcome.steps[broken.step].Text(), broken.law, broken.what)
                     .toStdString()
              << std::flush;
    const bool whole = qEnvironmentVariableIsSet("AR_SIMULATE_NO_SHRINK");
    // The shrink is skipped when the environment asks for the whole run, and reproduced, which
    // only Shrink sets, is then not consulted in the message below.
    const QList<Step> shrunk = whole ? outcome.steps : Shrink(outcome.steps, broken);
    ADD_FAILURE() << QString("Seed %1 broke a law at step %2 (%3): %4\n%5:\n%6")
                         .arg(seed)
                         .arg(broken.step + 1)
                         .arg(outcome.steps[broken.step].Text(), broken.law + ": " + broken.what,
                              whole        ? QString("The whole run, not shrunk")
                              : reproduced ? QString("The shortest run found that breaks it")
                                           : QString("Replayed whole on a program started afresh, the run broke no "
                                                     "law: a step hangs on more than the seed (the time, the load)"),
                              TestText(seed, shrunk, broken))
                         .toStdString();
}

// The listed steps must be ones the hospital offers at their turn: Replay passes over the others
// without a failure, so a law is only put to the test by the steps that were taken.
void Hospital::ExpectReplayHolds(const QList<Step>& steps)
{
    const Outcome outcome = Replay(steps);
    if (outcome.broken)
        ADD_FAILURE() << QString("step %1 %2: %3: %4")
                             .arg(outcome.broken->step + 1)
                             .arg(steps[outcome.broken->step].Text(), outcome.broken->law, outcome.broken->what)
                             .toStdString();
}

} // namespace simulator
