#pragma once

#include "arreports/ReportWindowPrints.h"
#include "platform/lang/Currency.h"
#include "platform/receivable/LineMeaning.h"
#include "support/PinnedClock.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

// A small hospital driven at random through its windows, as its clerks would on a day of December, with the laws of
// its money checked after every step. A run is a list of steps, each the name of a kind of step and what the clerk
// picked in its window; a seed makes the list, so a run is replayed from its seed or from its list alone.
class frmPerDoctorPerOR;
class frmPromisory;

namespace simulator {

using lang::Currency;

// One step of a run: the kind (a name of the registry) and the clerk's picks in its window, as text.
struct Step {
    QString kind;
    QStringList picks;

    // The step as a line of C++ a test can hold: {"charge", {"LB101", "CS0003", "4"}}.
    QString Text() const;
    friend bool operator==(const Step&, const Step&) = default;
};

// A law the hospital's money broke after a step: which law, what it saw, and the step (its index in the run).
struct Break {
    QString law;
    QString what;
    int step = -1;
};

class Hospital;

// The seeded picks of a run: the same seed, the same picks on every machine the program is built on alike.
class Random {
public:
    explicit Random(quint64 seed) : engine_(seed) {}
    // A whole number from `low` to `high`, both included.
    int Between(int low, int high);
    // An amount from 0.01 to `most` (a whole number of pesos mostly, cents now and then).
    Currency UpTo(const Currency& most);
    bool OneIn(int n) { return Between(1, n) == 1; }

private:
    std::mt19937_64 engine_;
};

// A kind of step: when the clerk could take it (its window offers it now), what the clerk picks in the window, and the
// step driven through the window with those picks. A step that, told as done, must have changed the hospital's
// records says so (`changes`): a recompute or a reading may change nothing.
struct StepKind {
    QString name;
    std::function<bool(Hospital&)> offered;
    std::function<QStringList(Hospital&, Random&)> pick;
    std::function<void(Hospital&, const QStringList&)> run;
    bool changes = true;
    // Whether every try of the step must be refused (a clerk without the right): the records as they were after it.
    bool refusesAll = false;
    // Whether a run draws the kind at random; one that is not (the days passing) the run takes itself.
    bool drawn = true;
    // Words by which the window tells the step was done, beside the success the most windows tell.
    QString toldDone = {};
    // Whether picks made earlier still name what the window offers (a replay, a shrunk run): a line that stands, a
    // slip of the stay. Unset, any picks do while the kind is offered.
    std::function<bool(Hospital&, const QStringList&)> fits = {};
};

// Every kind of step. A kind is added by one function of Steps.cpp and one line of its list; a test adds its own
// (a planted fault) and takes it away with Registered's end.
std::vector<StepKind>& Registry();
const StepKind* FindKind(const QString& name);
class Registered {
public:
    explicit Registered(StepKind kind);
    ~Registered();
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    QString name_;
};

// A law: its name and its check of the hospital as it stands after a step (empty when it holds).
struct Law {
    QString name;
    std::function<QStringList(Hospital&)> check;
};
const std::vector<Law>& Laws();

// What a run did: the steps taken and the first law broken (none when every law held after every step).
struct Outcome {
    QList<Step> steps;
    std::optional<Break> broken;
};

// The hospital: the demo hospital with the employees' company stay of ReceivableStay (and the drivers of the moves
// of ReportWindowPrints) (7000771, account E0777, the
// employer's receipt LS7771 of 5,000.00 to allocate), the clocks pinned at 09:00 of the 10th of December.
class Hospital : public arreports_tests::ReportWindowPrints {
public:
    // The fixture's drivers and readers, for the steps and the laws.
    using ReceivableStay::allocateReceipt;
    using ReceivableStay::applyDepositToFees;
    using ReceivableStay::money;
    using ReceivableStay::openLedger;
    using ReceivableStay::partitionFromLedger;
    using ReceivableStay::pickPostedLine;
    using ReceivableStay::printed;
    using ReceivableStay::recompute;
    using ReceivableStay::refundVoucher;
    using ReceivableStay::rowsOf;
    using ReceivableStay::salaryDeduction;
    using ReceivableStay::savePackageDeal;
    using ReceivableStay::seniorDiscount;
    using ReceivableStay::statementOf;
    using ReceivableStay::stay;
    using ReceivableStay::transactionEntry;
    using ReceivableStay::transmit;
    using ReceivableStay::type;
    using ReceivableStay::typeInGrid;
    using ReportWindowPrints::giveChargeSlipTo;
    using ReportWindowPrints::giveStayTo;
    using StartedProgram::chargeDecemberInterest;
    using StartedProgram::scalar;
    using support::LocalDemoServer::data_;
    using support::LocalDemoServer::server_;
    using support::UiTest::dialogs;
    using support::UiTest::modals;

    // ---- What the steps and the laws read ----

    // The hospital's day (the workstation's and the server's clocks, which a simulated year moves on), and the first of
    // its month.
    static QDate Today();
    static QDate MonthStart();
    // The hospitals a seed draws from, by their client code, which the windows branch on: the default (no code) and
    // those whose windows take another way with the money (a discount's doctors' shares, an allocation, a posting).
    // A seed's hospital is the one at the seed's remainder by their number.
    static QString ClientOf(quint64 seed);
    // Both clocks set to 09:00 of `day`.
    void PassTo(const QDate& day);
    // The detailed aging's balance of the stay (of one of its accounts, or of all) from 2026 to the end of today's
    // year.
    Currency aged(bool withFees, const QString& account = {});

    // What the stay's bill lines owe, on its hospital bill or its doctors' fees, read through the one definition of a
    // line's meaning.
    Currency BillOwes(receivable::Side side);
    Currency BillOwes() { return BillOwes(receivable::Side::HospitalBill) + BillOwes(receivable::Side::DoctorsFees); }
    // What an account's receivable lines of the stay owe (every line when `side` is not given).
    Currency AccountOwes(const QString& account, std::optional<receivable::Side> side = {});
    // Whether the stay is shared among accounts (its receivable header says so once a partition was saved).
    bool Shared();
    // The stay's own account (its receivable header's), which a move of the stay changes.
    QString PrimaryAccount();
    // The accounts that hold lines of the stay.
    QStringList Accounts();
    // What the employer's receipt still holds, and what it collected (its line of the cashier's collection lists,
    // which a correction of the lump sum rewrites).
    Currency ReceiptLeft();
    Currency ReceiptCollected();
    // What the employer's receipt paid out on the stay's hospital bill and on its fees.
    Currency ReceiptPaidOn(receivable::Side side);
    bool ReceiptCancelled();
    // The standing invoices of the stay (not cancelled), of one account or of any, the latest last.
    QStringList StandingInvoices(const QString& account = {});
    // Whether the stay is open for late charges (its ledger's box).
    bool OpenForLateCharges();
    // What a deposit of the cashier's on the stay still holds for the doctors' fees.
    Currency DepositLeft();
    int Count(const QString& sqlFrom);
    // What the stay and each of its accounts owe, on the bill and the fees, as a line of text.
    QString Standing();
    // A fresh reference number for a document of the run ("CS", "PY", ...).
    QString NextReference(const QString& prefix);

    // The text of the invoice's reprint from its window.
    QString Reprint(const QString& invoice);
    // What a new transmittal of `account` offers to bill of the stay: nothing when it does not list the stay.
    Currency TransmittalOffer(const QString& account);
    // What the ledger window shows as the stay's total bill.
    Currency LedgerTotal();
    // What the open items print of `account` lists against the stay (nothing when it does not list it).
    Currency OpenItems(const QString& account);
    // What the subsidiary ledger of unpaid accounts prints of `account` against the stay.
    Currency SubsidiaryLedger(const QString& account);

    // The disbursement window of doctors' fees opened in the mode of the main window's `command`, every tab's period
    // the 1st to the 10th of December, `drive` doing what the clerk does there; answers the detail lines of the last
    // report it showed, each line's cells joined by '|'.
    QStringList Disbursement(const QString& command, const std::function<void(frmPerDoctorPerOR&)>& drive);
    // The folder that stands for the diskette a bank file is exported to.
    QString DriveA();

    // The stay's promissory note opened from its ledger, `drive` doing what the clerk does there.
    void PromissoryNote(const std::function<void(frmPromisory&)>& drive);
    // What the note's reprint promises: its hospital total and the professional fees its amount due adds to it.
    std::pair<Currency, Currency> NoteReads();

    // `work` done at the hospital's other workstation, where clerk BEN (00456) is logged in on a connection of its own;
    // `here` done within it runs at this workstation again, its clerk logged in, as a step taken while the other
    // workstation's window waits.
    void AtTheOtherWorkstation(const std::function<void()>& work);
    void BackHere(const std::function<void()>& here);
    // A step taken within another (at this workstation while the other one waits): a refusal of its window, told and
    // nothing left undone, is no failure of the step around it.
    void TakeWithin(const Step& step);

    // Every table of the hospital's databases kept aside under `name`, and put back as it was kept: the hospital as
    // it stood, to take other steps from it and come back.
    void Keep(const QString& name);
    // The tables of the hospital's databases ("Billing.tbBillDailyBill", ...).
    QStringList tables();
    void PutBack(const QString& name);
    // What the stay's money stands at, whatever the documents' numbers and the clerks: what the stay and its accounts
    // owe, each code's lines, the receipt, the standing invoices and the fees disbursed.
    QString MoneyStanding();
    // The steps taken one at a time, each from the hospital kept under `from`, in each order of `steps`: what the
    // money stands at after each order, by order.
    QStringList OneAtATime(const QString& from, const QList<Step>& steps);
    // `interleaved` done as two workstations interleave `steps`: what the money stands at after it set beside what the
    // steps one at a time leave, in each order (`interleaving` says it when no order leaves the same).
    void AgainstOneAtATime(const QList<Step>& steps, const std::function<void()>& interleaved);

    // ---- Runs ----

    // Takes `count` steps picked from `seed`, the laws checked after each; stops at the first law broken.
    Outcome RunSeed(quint64 seed, int count);
    // Takes the steps given (a step its window does not offer at that moment is passed over), the laws checked after
    // each; stops at the first law broken.
    Outcome Replay(const QList<Step>& steps);
    // The shortest list of the run's steps found that still breaks the same law: delta debugging over the list, each
    // try on a hospital started afresh.
    QList<Step> Shrink(const QList<Step>& steps, const Break& broken);
    // The test that replays `steps`, to paste into the suite, with the seed and what broke in its comment.
    static QString TestText(quint64 seed, const QList<Step>& steps, const Break& broken);
    // A run of `seed` that fails the test when a law breaks, with the shrunk steps as a test to paste.
    void ExpectSeedHolds(quint64 seed, int count);
    // The steps replayed, failing the test when a law breaks.
    void ExpectReplayHolds(const QList<Step>& steps);

    // The laws broken as the hospital stands (every law, each with what it saw).
    QList<Break> CheckLaws();

    // November's prints, closed before the run's December (the monthly summary of unpaid bills, the employer's aging
    // cut off at November's end and its summary of accounts), each by name, as the windows print them but for their
    // footers.
    QMap<QString, QString> ClosedPeriodPrints();
    // November's prints as the run found them before its first step: every later print must print the same.
    QMap<QString, QString> closedPeriod;
    // The stay's promissory note as it was last saved (each save issues it anew): what it showed of the bill and the
    // fees, and what the stay owed of them then.
    struct Note {
        std::pair<Currency, Currency> shown, owed;
    };
    std::optional<Note> note;
    // The invoices printed when issued, by number: a later reprint must print the same.
    QMap<QString, QString> issued;
    // What the windows told during the step being taken: the dialog script's, and what a step that answers the
    // windows itself adds.
    QStringList told;
    int references = 0;
    // Whether the invoices' law holds a stay billed to an account to be offered again for what it owes beyond the
    // invoice, open for late charges or not (a hospital whose ledger has no late-charge box has no other way).
    bool billedStaysOfferedAgain = false;
    // Whether a run is a simulated year: the clocks move on a day or so after each step, so that the run's last step is
    // taken a year after its first, and at each month's end the run takes the recompute of the period's end as of its
    // last day (and, at the year's end, the purge).
    bool aYear = false;
    // The kinds of step a run leaves out (a break pinned in Breaks_test.cpp that a fixed seed would meet).
    QStringList leftOut;
    // Whether the last shrink's run broke its law again when replayed whole on a program started afresh.
    bool reproduced = true;
    // What the last interleaving of two workstations left that no order of its steps one at a time leaves (empty when
    // one order leaves the same).
    QString interleaving;
    // What the last consolidation or its undo left of what the stay and the visit owe together, when it is not what
    // they owed before it (empty otherwise).
    QString consolidation;
    // What the last task of the period's end left that it must not (a balance recorded other than the stay owes, a
    // line purged of a stay that owes), empty otherwise.
    QString periodEnd;
    // What the last adjustment of the employer's allocation took back other than the amount typed (empty otherwise).
    QString adjustment;
    // What the last move of the stay to another account left other than the move's own law: the new account owes
    // what it owed and what the old one owed beyond what it paid, on each side of the bill; the old one keeps only
    // the credit of what it paid beyond its charges; the stay owes what it owed (empty when it held).
    QString accountMove;
    // What a rental assessment owes by its stored lines: its lines not revoked (a balance brought forward and a line
    // assessed again owe nothing of their own) less what the receipts paid of it.
    Currency AssessmentOwes(const QString& assessment);
    // The balance the rentals' payments window shows of the assessment once its first line is clicked.
    Currency AssessmentBalanceShown(const QString& assessment);
    // What each assessment's lines and allocations stand at, and what they stood at when its law last held: an
    // assessment that stands as it held holds as it held, its window unread again.
    QMap<QString, QString> RentalsStanding();
    QMap<QString, QString> rentalsHeldAt;
    // What the patient's visit P7771 owes on its bill lines.
    Currency VisitOwes();
    // The steps the windows refused (told so, the records kept as they were).
    int refused = 0;
    // What the doctors' fee lines, their postings and the reports' folder stood at, today, when the laws of the
    // doctors' fees last held, by law: a law whose figures stand as they stood holds as it held, unread again.
    QMap<QString, QString> feesHeldAt;
    // What those stand at now.
    QString FeesStanding();
    // What the stay's records stand at, today: its bill and receivable lines, its accounts, the employer's receipt,
    // its documents (invoices, vouchers, discounts, partitions, the note) and the periods' closing balances, which
    // every reader of the stay and every print of its documents read; not the doctors' fee lines collected at the
    // cashier, their postings or the rentals.
    QString StayStanding();
    // What the receivable lines (and the accounts they had) stand at, today: what an aging reads.
    QString LedgerStanding();
    // One of those standings as it is now, read once for all the laws checked after a step.
    QString StandingNow(QString (Hospital::*standing)());

protected:
    void SetUp() override;
    void TearDown() override;
    // A hospital started afresh: the program closed, the demo hospital opened again, the run's memory forgotten.
    void Restart();

private:
    std::optional<Break> take(const Step& step, int index);
    // The step taken as a run's next, traced and added to its steps: whether a law broke.
    bool takeNext(const Step& step, Outcome& outcome);
    // The days of a simulated year passed up to `day`, through the ends of the months on the way.
    bool passDays(const QDate& day, Outcome& outcome);
    // The rows of the tables that keep the hospital's money and documents, table by table.
    QMap<QString, QString> recordsPrint();
    // Puts back the tables that differ from those kept under `name`: whether any did.
    bool putBackOnce(const QString& name);
    static QString ChangedTables(const QMap<QString, QString>& before, const QMap<QString, QString>& after);

    // Where what the windows told of the step taken ends in the dialogs' history (steps taken aside after it, to set
    // beside it, tell the rest).
    qsizetype toldUpTo = std::numeric_limits<qsizetype>::max();
    // How long the laws took after the step last taken (the trace tells it).
    qint64 lawsTook = 0;
    // How long each law took over the run, by law (the trace tells it at the run's end).
    QMap<QString, qint64> lawTimes;
    // The standings read while the laws are checked after a step.
    std::vector<std::pair<QString (Hospital::*)(), QString>> standingsNow_;
    std::unique_ptr<support::PinnedClock> clock_;
    std::shared_ptr<db::Connection> other_;
    std::unique_ptr<QTemporaryDir> settingsStore_;
    std::unique_ptr<QTemporaryDir> driveA_;
    std::shared_ptr<components::clsCurrentUser> here_;
};

} // namespace simulator
