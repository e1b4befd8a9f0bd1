#include "ReportWindowPrints.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "app/ReceivableStay.h"
#include "core/frmReportViewervbModal.h"
#include "core/frmTransferPassword.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "notes/frmPromisory.h"
#include "notes/frmReminderLetter.h"
#include "platform/lang/Amounts.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <optional>

// Doctors' fees, discounts and periods in the prints: the collection notices and the promissory note ask for each fee
// what it still owes, as the ledger states it, whatever happened to it (paid in full, two fees of one doctor, a
// payment taken back, a share moved to another account); the discount reports and the period reports print what
// stood at the period's end, whatever was saved or cancelled after it.
namespace {

using lang::Currency;

// What each doctor is owed, by the doctor's last name as the prints name him.
using ByDoctor = std::map<QString, Currency>;

class FeesAndPeriodsReview : public app_tests::ReceivableStay {
protected:
    // ---- Saves, each through its window ----

    // Doctor `doctor`'s fee paid through transaction entry (FP) under `receipt`.
    void feePayment(const QString& doctor, const QString& amount, const QString& receipt = "FP7771")
    {
        transactionEntry(3, {"FP", doctor, receipt, "1", amount, "", ""});
    }
    // The correction window takes back the whole of the posted line of `code` under `reference`.
    void reverseWhole(const QString& code, const QString& reference)
    {
        pickPostedLine(reference);
        transactionEntry(8, {code, "", "", ""});
    }
    // A further fee of the stay, charge slip `slip`, dated `when`.
    void anotherFee(const QString& doctor, const QString& amount, const QString& slip,
                    const QString& when = "2026-12-03 09:00:00")
    {
        data_->Execute(QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, "
                               "Amount, DrCr, TransDate) VALUES ('%1', '%2', 'MD', '%3', 1, %4, 'P', '%5')")
                           .arg(stay, slip, doctor, amount, when));
    }
    // Both clocks, the server's and the workstation's, at `moment`.
    void at(const QDateTime& moment)
    {
        server_->SetClock(moment);
        clock_.emplace(moment);
    }

    // On 12/10: the laboratory and doctor 1001's fee, a second fee of 1001 (300.00) and one of 1002 (200.00); 100.00 of
    // 1001's paid and taken back whole, 1002's paid in full, 250.00 of 1001's paid.
    void feesPaidTakenBackAndPaidAgain()
    {
        at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        laboratoryAndFee();
        anotherFee("1001", "300", "CS7772");
        anotherFee("1002", "200", "CS7773");
        feePayment("1001", "100");
        reverseWhole("FP", "FP7771");
        feePayment("1002", "200", "FP7772");
        feePayment("1001", "250", "FP7773");
    }

    // ---- Readers ----

    // What the ledger window states the stay owes in all (its Total Bill).
    Currency ledgerTotal()
    {
        const auto total = std::make_shared<Currency>();
        openLedger(stay, [=, this](PatientsLedgerBase& w) { *total = lang::CurrencyOrZero(w.txtTotalBill->text()); });
        return *total;
    }

    static QString fileOf(const report::ShowRecord& r)
    {
        return QFileInfo(QString(r.layoutPath).replace('\\', '/')).fileName();
    }

    // The doctor of `owed` whose name `name` holds ("DR. ALCANTARA"), else the name as it stands.
    static QString doctorNamed(const QString& name, const ByDoctor& owed)
    {
        for (const auto& [doctor, amount] : owed)
            if (name.contains(doctor, Qt::CaseInsensitive))
                return doctor;
        return name.trimmed();
    }

    // The first amount of each printed line naming a doctor of `owed`, summed by doctor.
    static ByDoctor doctorsPrinted(const QString& text, const ByDoctor& owed)
    {
        ByDoctor printed;
        for (const auto& [doctor, amount] : owed)
            for (const QList<Currency>& line : support::AmountsOnLinesOf(text, doctor))
                printed[doctor] += line.value(0);
        return printed;
    }
    static std::string shown(const ByDoctor& doctors)
    {
        QStringList parts;
        for (const auto& [doctor, amount] : doctors)
            parts << doctor + " " + amount.ToString();
        return parts.join(", ").toStdString();
    }

    // The third collection notice of the stay from its ledger, a new one: its doctors' panel, by doctor, and what it
    // printed once saved.
    std::pair<ByDoctor, QString> thirdNotice(const ByDoctor& doctors)
    {
        const auto panel = std::make_shared<ByDoctor>();
        report::ShowRecorder shows;
        modals.On<frmReminderLetter>([=, this](frmReminderLetter& w) {
            support::Click(w.optReminderOption[2]);
            support::Click(w.cmdOptions[3]);
            for (int line = 0; line < 5; ++line)
                if (!w.txtFileValue[line]->text().trimmed().isEmpty())
                    (*panel)[doctorNamed(w.txtFileValue[line]->text(), doctors)] +=
                        lang::CurrencyOrZero(w.txtFileValue[5 + line]->text());
            support::Click(w.cmdOptions[2]);
            dialogs.Expect("Collection Notice is successfully saved.");
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuReminder->trigger(); });
        return {*panel,
                shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report)};
    }

    struct Note {
        Currency bill, fees, due;
        QString text;
    };
    // The promissory note of the stay from its ledger, saved and printed: its boxes and the note's print.
    Note promissoryNote()
    {
        const auto note = std::make_shared<Note>();
        report::ShowRecorder shows;
        modals.On<frmPromisory>([=, this](frmPromisory& w) {
            note->bill = lang::CurrencyOrZero(w.txtARBalance->text());
            note->fees = lang::CurrencyOrZero(w.txtPF->text());
            note->due = lang::CurrencyOrZero(w.txtAmount->text());
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
        for (const report::ShowRecord& r : shows.Records())
            if (fileOf(r).startsWith("PromissoryNote", Qt::CaseInsensitive))
                note->text = support::PrintedReportText(r.report);
        return *note;
    }

    // The third collection notice and the promissory note ask the stay for what the ledger states it owes (the
    // laboratory's 1,000.00 and the fees), and for each doctor's fees what `owed` says they still owe, in their
    // boxes, their panels and their prints.
    void expectTheNoticeAndTheNoteAskWhatIsOwed(const ByDoctor& owed)
    {
        Currency fees;
        for (const auto& [doctor, amount] : owed)
            fees += amount;
        const Currency total = ledgerTotal();
        ASSERT_EQ(total, Currency(1000) + fees) << "the ledger's Total Bill";
        // A doctor owed nothing may be left out of a list, or listed at nothing.
        const auto owing = [](ByDoctor doctors) {
            std::erase_if(doctors, [](const auto& d) { return d.second.IsZero(); });
            return doctors;
        };

        const auto [panel, notice] = thirdNotice(owed);
        ASSERT_FALSE(notice.isEmpty()) << "the notice was not printed";
        EXPECT_EQ(owing(panel), owing(owed)) << "the notice's doctors' panel shows " << shown(panel);
        EXPECT_EQ(owing(doctorsPrinted(notice, owed)), owing(owed))
            << "the notice prints " << shown(doctorsPrinted(notice, owed)) << "\n"
            << notice.toStdString();
        EXPECT_EQ(support::AmountsOnLinesOf(notice, "Account due").value(0).value(0), total) << notice.toStdString();

        const Note note = promissoryNote();
        ASSERT_FALSE(note.text.isEmpty()) << "the note was not printed";
        EXPECT_EQ(note.fees, fees) << "the note's PF box";
        EXPECT_EQ(note.due, total) << "the note's amount due";
        EXPECT_EQ(owing(doctorsPrinted(note.text, owed)), owing(owed))
            << "the note prints " << shown(doctorsPrinted(note.text, owed)) << "\n"
            << note.text.toStdString();
    }

    // Every statement the statement window opened from the ledger prints, rendered: its option and its text.
    QList<std::pair<int, QString>> everyStatement()
    {
        const auto printed = std::make_shared<QList<std::pair<int, QString>>>();
        modals.On<frmStatementOfAccountOptions>([=, this](frmStatementOfAccountOptions& w) {
            QTemporaryDir out;
            for (int option = 20; option >= 0; --option) {
                if (!w.optOptions[option]->isEnabled() || !w.optOptions[option]->isVisibleTo(&w) || option == 17)
                    continue;
                report::ShowRecorder shows;
                w.optOptions[option]->click();
                if (!shows.Records().isEmpty())
                    printed->append({option, RenderedStatement(shows.Records()[0], out.filePath("s.pdf"))});
            }
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        return *printed;
    }

    // ---- Period reports ----

    // The report of the period window's item for 12/01 to `end`: its printed text.
    QString periodPrint(const char* item, const QDate& end = QDate(2026, 12, 10))
    {
        report::ShowRecorder shows;
        const auto script = [=, this](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.dtpPeriod[1]->SetValue(end);
            support::Click(w.cmdOK);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<frmReportPeriod>(script);
        const int modal = modals.Shown<frmReportPeriod>();
        arreports_tests::RunReportItem(item);
        if (modals.Shown<frmReportPeriod>() == modal)
            script(frmReportPeriod::Default());
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }
    // Every print of `items` for 12/01 to 12/10, by item, printed on 12/12 at 09:00 whenever the lines were saved, so
    // that two prints differ only by what they read.
    std::map<QString, QString> periodPrints(const QStringList& items)
    {
        at(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        std::map<QString, QString> prints;
        for (const QString& item : items)
            prints[item] = periodPrint(item.toLatin1().constData());
        return prints;
    }
    void expectSamePrints(const std::map<QString, QString>& now, const std::map<QString, QString>& then,
                          const char* after)
    {
        for (const auto& [item, text] : then) {
            EXPECT_FALSE(text.isEmpty()) << item.toStdString() << " printed nothing";
            EXPECT_EQ(now.at(item), text) << item.toStdString() << ": " << after << " changed the print\n"
                                          << now.at(item).toStdString();
        }
    }

    // A doctors' fee report of 12/01-12/10 from its menu item, every doctor, with or without the balances.
    QString doctorsReport(const char* item, bool withBalances)
    {
        report::ShowRecorder shows;
        modals.On<frmMedicalFeeCollection>([=, this](frmMedicalFeeCollection& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
            if (withBalances && !w.chkWBalances->isVisible()) {
                w.Unload();
                return;
            }
            if (w.chkWBalances->isChecked() != withBalances)
                support::Click(w.chkWBalances);
            support::Click(w.cmdOK);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand(item)();
        return shows.Records().isEmpty() ? QString("(no such print)")
                                         : support::PrintedReportText(shows.Records().last().report);
    }

    QString referenceOf(const QString& code)
    {
        return scalar("SELECT max(RefNum) FROM Billing..tbBillDailyBill WHERE IDNum = '" + stay +
                      "' AND RevenueID = '" + code + "'")
            .toString();
    }

    std::pair<std::map<QString, QString>, std::map<QString, QString>>
    partitionedAfterThePeriod(const QStringList& items);

    // The stay given `account` in the account-number window, as the clerk does.
    void moveStay(const QString& account)
    {
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        w.Open("00007771", stay, ui::Modeless);
        support::Activate(&w);
        support::Focus(w.txtAccount[0]);
        support::Type(w.txtAccount[0], account);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        dialogs.Expect("Data successfully saved!");
        support::Click(w.optOptions[0]);
        ASSERT_EQ(scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '" + stay + "'").toString(),
                  account);
    }
    // A fee payment of 100.00 on 12/09, then `move` twenty minutes into 12/11 gives the stay's lines another account:
    // the receivables of 12/01-12/10 print as they printed before, the stay under SANTOS, MARIA (E0777).
    void movedAfterThePeriod(const std::function<void()>& move)
    {
        const QStringList items{"mnuARVer1Summary",
                                "mnuARVer2Detailed",
                                "mnuARVer2Summary",
                                "mnuKRVAging",
                                "mnuAgingScheduleByMonthDetailed",
                                "mnuAccountsReceivableByClassification"};
        at(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
        laboratoryAndFee();
        feePayment("1001", "100");
        const std::map<QString, QString> before = periodPrints(items);
        ASSERT_TRUE(before.at("mnuARVer1Summary").contains("SANTOS, MARIA"))
            << before.at("mnuARVer1Summary").toStdString();
        at(QDateTime(QDate(2026, 12, 11), QTime(0, 20)));
        move();
        if (HasFatalFailure())
            return;
        expectSamePrints(periodPrints(items), before, "the move to another account the next day");
    }

    std::optional<support::PinnedClock> clock_;
};

// ---- The notices and the note, fee by fee ----

// Doctor 1001's fee of 500.00 paid in full: neither the notice nor the note asks for it again.
TEST_F(FeesAndPeriodsReview, AFeePaidInFullIsAskedOfNobody)
{
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    feePayment("1001", "500");
    expectTheNoticeAndTheNoteAskWhatIsOwed({{"ALCANTARA", Currency()}});
}

// Doctor 1001 with two fees on the stay (500.00 and 300.00), 100.00 of them paid, and doctor 1002's fee of 200.00:
// each doctor is asked for what his fees still owe together.
TEST_F(FeesAndPeriodsReview, TwoFeesOfOneDoctorAreAskedForAsWhatTheyStillOweTogether)
{
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    anotherFee("1001", "300", "CS7772");
    anotherFee("1002", "200", "CS7773");
    feePayment("1001", "100");
    expectTheNoticeAndTheNoteAskWhatIsOwed({{"ALCANTARA", Currency(700)}, {"BUENAVENTURA", Currency(200)}});
}

// A fee payment of 100.00 taken back whole in the correction window: the fee is asked for whole again.
TEST_F(FeesAndPeriodsReview, AFeePaymentTakenBackAsksForTheWholeFeeAgain)
{
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    feePayment("1001", "100");
    reverseWhole("FP", "FP7771");
    expectTheNoticeAndTheNoteAskWhatIsOwed({{"ALCANTARA", Currency(500)}});
}

// After a senior citizen's discount with its doctor's share and a salary deduction of the fee: the fee is asked for
// less its share and its deduction.
TEST_F(FeesAndPeriodsReview, AFeeIsAskedForLessItsDiscountShareAndItsDeduction)
{
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    anotherFee("1002", "200", "CS7773");
    const auto [billMoved, feeMoved] = seniorDiscount();
    salaryDeduction("100", "50");
    // The discount's share lowers the fees by what the window showed, the deduction by 50.00, from 1001's fees or
    // spread over both doctors: what the lists must total.
    const Currency feesOwed = Currency(700) + feeMoved - Currency(50);
    ASSERT_EQ(ledgerTotal(), Currency(1000) + billMoved - Currency(100) + feesOwed);
    const auto [panel, notice] = thirdNotice({{"ALCANTARA", Currency()}, {"BUENAVENTURA", Currency()}});
    Currency panelTotal, printedTotal;
    for (const auto& [doctor, amount] : panel)
        panelTotal += amount;
    for (const auto& [doctor, amount] :
         doctorsPrinted(notice, {{"ALCANTARA", Currency()}, {"BUENAVENTURA", Currency()}}))
        printedTotal += amount;
    EXPECT_EQ(panelTotal, feesOwed) << "the notice's doctors' panel shows " << shown(panel);
    EXPECT_EQ(printedTotal, feesOwed) << notice.toStdString();
    const Note note = promissoryNote();
    EXPECT_EQ(note.fees, feesOwed) << "the note's PF box";
    Currency noteTotal;
    for (const auto& [doctor, amount] :
         doctorsPrinted(note.text, {{"ALCANTARA", Currency()}, {"BUENAVENTURA", Currency()}}))
        noteTotal += amount;
    EXPECT_EQ(noteTotal, feesOwed) << note.text.toStdString();
}

// A share of 200.00 of doctor 1001's fee moved to the HMO C0002 by a partition: the patient's notice and note ask for
// the fee as the ledger's Prof. Fee box states it, panel, print and box alike.
TEST_F(FeesAndPeriodsReview, AFeeShareMovedToAnotherAccountIsAskedForAsTheLedgerStatesIt)
{
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    partitionFromLedger({{"C0002", "0", "200"}});
    expectTheNoticeAndTheNoteAskWhatIsOwed({{"ALCANTARA", ledgerTotal() - Currency(1000)}});
}

// Every statement printed from the ledger comes to the balance the ledger states, after two fees of one doctor, a
// fee payment taken back, a fee paid in full and a fee payment of the second doctor.
TEST_F(FeesAndPeriodsReview, EveryStatementComesToTheLedgersBalanceWhateverHappenedToTheFees)
{
    feesPaidTakenBackAndPaidAgain();
    const Currency total = ledgerTotal();
    ASSERT_EQ(total, Currency(1550));
    int printed = 0;
    for (const auto& [option, text] : everyStatement()) {
        const std::optional<Currency> due = support::PrintedAfter(
            text, QRegularExpression("balance due(?: from this account)?", QRegularExpression::CaseInsensitiveOption));
        if (!due)
            continue;
        EXPECT_EQ(*due, total) << "statement option " << option << "\n" << text.toStdString();
        ++printed;
    }
    EXPECT_GE(printed, 8);
}

// The summarized statements of the stay, after two fees of one doctor, a fee payment taken back, a fee paid in full,
// a fee payment, a senior discount with its doctor's share and a salary deduction of the bill and of a fee: their
// "Total charges" is what was charged (the laboratory's 1,000.00 and the fees' 1,000.00), and what lowered it stands
// among what is taken off it, so that the statement adds up to its balance due, the ledger's.
TEST_F(FeesAndPeriodsReview, TheSummarizedStatementsPrintTheChargesAsChargedAndAddUpToTheBalanceDue)
{
    feesPaidTakenBackAndPaidAgain();
    seniorDiscount();
    salaryDeduction("100", "50");
    const Currency total = ledgerTotal();
    int summarized = 0;
    for (const auto& [option, text] : everyStatement()) {
        const std::optional<Currency> charges = support::PrintedAfter(text, "Total charges");
        if (!charges)
            continue;
        ++summarized;
        SCOPED_TRACE("statement option " + std::to_string(option) + "\n" + text.toStdString());
        EXPECT_EQ(*charges, Currency(2000)) << "Total charges";
        Currency takenOff;
        for (const char* less : {"Less PHIC", "Less HMO", "Less payments and credits"})
            if (const std::optional<Currency> amount = support::PrintedAfter(text, less))
                takenOff += *amount < Currency() ? Currency() - *amount : *amount;
        EXPECT_EQ(support::PrintedAfter(text, "Balance due"), total);
        EXPECT_EQ(*charges - takenOff, total) << "the statement does not add up to its balance due";
    }
    EXPECT_GE(summarized, 3);
}

// The stay discharged and billed on 12/08 at 10:00 and a fee payment of 100.00 taken on 12/10: the statements of the
// confinement period only (options 0, 2, 3, 4, 7 and 13) print what the confinement ran up, 1,500.00, without the
// payment; the complete ones print 1,400.00.
TEST_F(FeesAndPeriodsReview, TheConfinementPeriodStatementsLeaveOutAFeePaymentAfterTheDischarge)
{
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    // Billed at its discharge.
    data_->Execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-12-08 10:00:00' WHERE IDNum = '" + stay +
                   "'");
    feePayment("1001", "100");
    const QList<int> periodOnly{0, 2, 3, 4, 7, 13};
    int printed = 0;
    for (const auto& [option, text] : everyStatement()) {
        std::optional<Currency> due = support::PrintedAfter(text, "BALANCE DUE");
        if (!due)
            due = support::PrintedAfter(text, "Balance due");
        if (!due)
            continue;
        SCOPED_TRACE("statement option " + std::to_string(option) + "\n" + text.toStdString());
        if (periodOnly.contains(option)) {
            ++printed;
            EXPECT_FALSE(text.contains("FP7771")) << "the payment of 12/10 is listed";
            EXPECT_EQ(*due, Currency(1500));
        } else {
            EXPECT_EQ(*due, Currency(1400));
        }
    }
    EXPECT_GE(printed, 4);
}

// ---- Discount reports as of the period's end ----

// The senior discount saved at 23:30 on 12/10 is in the discount reports of 12/01-12/10; cancelled twenty minutes
// into 12/11 it still stands in them, and the discount saved again after that changes nothing of them. The reports to
// 12/11 count the stay's one standing discount once.
TEST_F(FeesAndPeriodsReview, TheDiscountReportsOfAPeriodPrintWhatStoodAtItsEnd)
{
    const QStringList items{"mnuSummaryofDiscount", "mnuScheduleofDiscountReport", "mnuSummaryDiscount"};
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    const std::map<QString, QString> none = periodPrints(items);

    at(QDateTime(QDate(2026, 12, 10), QTime(23, 30)));
    seniorDiscount();
    const QString discount = referenceOf("CF");
    ASSERT_FALSE(discount.isEmpty());
    const std::map<QString, QString> granted = periodPrints(items);
    for (const QString& item : items) {
        EXPECT_NE(granted.at(item), none.at(item)) << item.toStdString() << ": the discount of 23:30 is not counted";
        if (item == "mnuScheduleofDiscountReport")
            EXPECT_TRUE(granted.at(item).contains(discount)) << granted.at(item).toStdString();
    }

    at(QDateTime(QDate(2026, 12, 11), QTime(0, 20)));
    reverseWhole("CF", discount);
    if (!referenceOf("FD").isEmpty())
        reverseWhole("FD", referenceOf("FD"));
    expectSamePrints(periodPrints(items), granted, "the discount cancelled after the period");

    at(QDateTime(QDate(2026, 12, 11), QTime(0, 40)));
    seniorDiscount();
    expectSamePrints(periodPrints(items), granted, "a discount saved after the period");

    const QString summary = periodPrint("mnuSummaryofDiscount", QDate(2026, 12, 11));
    EXPECT_TRUE(summary.contains(QRegularExpression(R"(Grand Total\s+1\s)"))) << summary.toStdString();
}

// The senior discount with its doctors' shares saved on 12/09, and saved again twenty minutes into 12/11 over a
// charge of that night: the receivables and the discount reports of 12/01-12/10 print as they printed before.
TEST_F(FeesAndPeriodsReview, ADiscountSavedAgainAfterThePeriodChangesNothingOfItsPrints)
{
    const QStringList items{
        "mnuARVer1Summary",     "mnuARVer2Detailed",           "mnuKRVAging",       "mnuAgingScheduleByMonthDetailed",
        "mnuSummaryofDiscount", "mnuScheduleofDiscountReport", "mnuSummaryDiscount"};
    at(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
    laboratoryAndFee();
    anotherFee("1002", "200", "CS7773");
    seniorDiscount();
    const std::map<QString, QString> before = periodPrints(items);

    at(QDateTime(QDate(2026, 12, 11), QTime(0, 20)));
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                   "TransDate) VALUES ('" +
                   stay + "', 'CS7774', 'LB', 'LB101', 1, 400, 'D', '2026-12-11 00:10:00')");
    seniorDiscount();
    expectSamePrints(periodPrints(items), before, "the discount saved again the next day");
}

// ---- Period reports as of the period's end ----

// A fee payment of 12/09 taken back twenty minutes into 12/11, and a fee paid and a fee charged after it: the reports
// of 12/01-12/10 print as they printed before; a fee payment at 23:30 on 12/10 is counted in them.
TEST_F(FeesAndPeriodsReview, FeeLinesSavedOrTakenBackAfterThePeriodChangeNothingOfItsPrints)
{
    const QStringList items{"mnuScheduleOfCollections", "mnuKRVAging",        "mnuAgingScheduleByMonthDetailed",
                            "mnuARVer2Detailed",        "mnuARVer1Summary",   "mnuAccountsReceivableSummary",
                            "mnuAgingSchedulebyYear",   "mnuMultipleCompany", "mnuPersonalAccountsWithBalances"};
    at(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
    laboratoryAndFee();
    feePayment("1001", "100");
    const auto every = [&] {
        std::map<QString, QString> prints = periodPrints(items);
        for (const char* item :
             {"mnuDoctorsCharges", "mnuOCDetailed", "mnuPaymentstoDoctor", "mnuOutstandingDoctorCharges"})
            for (const bool withBalances : {false, true})
                prints[QString(item) + (withBalances ? " with balances" : "")] = doctorsReport(item, withBalances);
        return prints;
    };
    const std::map<QString, QString> before = every();

    at(QDateTime(QDate(2026, 12, 11), QTime(0, 20)));
    reverseWhole("FP", "FP7771");
    feePayment("1001", "50", "FP7772");
    anotherFee("1002", "200", "CS7773", "2026-12-11 00:30:00");
    expectSamePrints(every(), before, "fee lines of the next day");

    // A fee payment of 75.00 at 23:30 on 12/10 is the period's: the receivables as of its end hold the stay at
    // 1,325.00, the 1,500.00 charged less the 100.00 and the 75.00 paid by then.
    at(QDateTime(QDate(2026, 12, 10), QTime(23, 30)));
    feePayment("1001", "75", "FP7774");
    const std::map<QString, QString> late = periodPrints(items);
    const struct {
        const char* item;
        int owed;
    } owing[] = {{"mnuARVer1Summary", 1325},
                 {"mnuARVer2Detailed", 1325},
                 {"mnuAccountsReceivableSummary", 1000}, // its heading: the hospital bill, without doctors' fees
                 {"mnuAgingScheduleByMonthDetailed", 1325},
                 {"mnuAgingSchedulebyYear", 1325},
                 {"mnuKRVAging", 1325}};
    for (const auto& [item, owed] : owing) {
        // The stay's line, or in a summary by account its account's.
        QList<QList<Currency>> line = support::AmountsOnLinesOf(late.at(item), stay);
        if (line.isEmpty())
            line = support::AmountsOnLinesOf(late.at(item), "SANTOS, MARIA");
        ASSERT_FALSE(line.isEmpty()) << item << "\n" << late.at(item).toStdString();
        EXPECT_EQ(line.last().value(line.last().size() - 1), Currency(owed)) << item << "\n"
                                                                             << late.at(item).toStdString();
    }
}

// 300.00 of the bill and 200.00 of doctor 1001's fee moved to the HMO C0002 by a partition twenty minutes into 12/11:
// the reports of 12/01-12/10 of `items` print as they printed before the partition; their prints before and after.
std::pair<std::map<QString, QString>, std::map<QString, QString>>
FeesAndPeriodsReview::partitionedAfterThePeriod(const QStringList& items)
{
    at(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
    laboratoryAndFee();
    const std::map<QString, QString> before = periodPrints(items);
    at(QDateTime(QDate(2026, 12, 11), QTime(0, 20)));
    partitionFromLedger({{"C0002", "300", "200"}});
    return {before, periodPrints(items)};
}

// The receivables of the period, by account and by stay: the stay's account owed it all at the period's end.
TEST_F(FeesAndPeriodsReview, APartitionSavedAfterThePeriodChangesNothingOfItsReceivables)
{
    const auto [before, after] =
        partitionedAfterThePeriod({"mnuARVer1Summary", "mnuARVer2Detailed", "mnuARVer2Summary", "mnuKRVAging",
                                   "mnuAgingScheduleByMonthDetailed", "mnuAccountsReceivableByClassification"});
    ASSERT_TRUE(before.at("mnuARVer1Summary").contains("SANTOS, MARIA")) << before.at("mnuARVer1Summary").toStdString();
    expectSamePrints(after, before, "a partition of the next day");
}

// The multiple company patients of 12/01-12/10 list the stay shared with C0002 (500.00) and E0777 (1,000.00) by a
// partition saved on 12/11 at 00:20: at the period's end it had one account.
TEST_F(FeesAndPeriodsReview, TheMultipleCompanyPatientsOfAPeriodLeaveOutAShareGivenAfterIt)
{
    const auto [before, after] = partitionedAfterThePeriod({"mnuMultipleCompany"});
    expectSamePrints(after, before, "a partition of the next day");
    // A period that holds the partition lists the stay with both shares.
    const QString holding = periodPrint("mnuMultipleCompany", QDate(2026, 12, 11));
    EXPECT_EQ(support::AmountsOnLinesOf(holding, "C0002").value(0).value(0), Currency(500)) << holding.toStdString();
    EXPECT_EQ(support::AmountsOnLinesOf(holding, "E0777").value(0).value(0), Currency(1000)) << holding.toStdString();
}

// The stay given the HMO C0002 for its account in the account-number window twenty minutes into 12/11: the
// receivables of 12/01-12/10 still hold it under SANTOS, MARIA (E0777), the account that owed it at the period's end.
// The move restamps the stay's charge lines of 12/02 with C0002 and dates only the transfer of the fee paid: read by
// their accounts of today, the period's receivables printed C0002 owing 1,500.00 and E0777 -100.00, where E0777 owed
// 1,400.00 at the period's end.
TEST_F(FeesAndPeriodsReview, AStayGivenAnotherAccountAfterThePeriodStaysWithItsAccountInThePeriod)
{
    movedAfterThePeriod([&] { moveStay("C0002"); });
}

// The stay given C0002 twenty minutes into 12/11 and given back to E0777 twenty minutes into 12/12: the receivables of
// 12/01-12/10 hold it under E0777 once, and those of 12/01-12/11 under C0002, which owed at that end what E0777 had not
// paid (1,400.00).
TEST_F(FeesAndPeriodsReview, AStayMovedTwiceAfterThePeriodIsReadUnderTheAccountOfEachPeriodsEnd)
{
    movedAfterThePeriod([&] {
        moveStay("C0002");
        at(QDateTime(QDate(2026, 12, 12), QTime(0, 20)));
        moveStay("E0777");
    });
    const QString elevenDays = periodPrint("mnuARVer1Summary", QDate(2026, 12, 11));
    const QList<QList<Currency>> moved = support::AmountsOnLinesOf(elevenDays, "KALINGA");
    ASSERT_FALSE(moved.isEmpty()) << elevenDays.toStdString();
    EXPECT_EQ(moved.last().last(), Currency(1400)) << elevenDays.toStdString();
}

// Charge slip CS7771 (the laboratory and doctor 1001's fee) charged to C0002 in the charge slip's account window twenty
// minutes into 12/11: the move restamps the slip's lines with C0002, and the receivables of 12/01-12/10 still hold
// them under E0777, which owed them at the period's end.
TEST_F(FeesAndPeriodsReview, AChargeSlipGivenAnotherAccountAfterThePeriodStaysWithItsAccountInThePeriod)
{
    movedAfterThePeriod([&] {
        // The slip's stock card, as the stock rooms keep it.
        data_->Execute("INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('" + stay +
                       "', 'CS7771', 'E0777')");
        frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
        w.Show(ui::Modeless);
        support::Type(w.txtRefNum, "CS7771");
        support::Press(w.txtRefNum, Qt::Key_Return);
        support::Type(w.txtAccount[0], "C0002");
        support::Focus(w.txtAccount[1]);
        dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
        dialogs.Expect("Account has been successfully changed.").WithTitle("MESSAGE");
        support::Click(w.cmdOK);
        w.Unload();
        ASSERT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE IDNum = '" + stay +
                         "' AND RefNum = 'CS7771' AND AccountNum = 'C0002'")
                      .toInt(),
                  2);
    });
}

// ---- What a stay owed on a day ----

// The stay's bill and fee less its senior discount (a doctor's share among it), a fee payment of 200.00 at 23:30 on
// 12/31 and one of 300.00 twenty minutes into the new year: the recompute as of 12/31 records what the stay owed that
// day, and December's fiscal aging with its cut-off holds the account owing the same.
TEST_F(FeesAndPeriodsReview, TheRecomputeAndTheFiscalAgingAgreeOnWhatTheStayOwedThatDay)
{
    at(QDateTime(QDate(2026, 12, 9), QTime(9, 0)));
    laboratoryAndFee();
    const auto [billMoved, feeMoved] = seniorDiscount();
    at(QDateTime(QDate(2026, 12, 31), QTime(23, 30)));
    feePayment("1001", "200");
    at(QDateTime(QDate(2027, 1, 1), QTime(0, 20)));
    feePayment("1001", "300", "FP7772");
    const Currency owed = Currency(1500) + billMoved + feeMoved - Currency(200);

    at(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
    modals.On<frmReportDate>([&](frmReportDate& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 31));
        dialogs.Expect("AR In Patient was successfully recomputed").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
    });
    modals.On<frmTransferPassword>([](frmTransferPassword& gate) {
        support::Type(gate.txtPassword, "qubrat");
        support::Click(gate.cmdOption[0]);
    });
    frmTransferPassword::Default().FormType = "Recompute AR - In Patient";
    frmTransferPassword::Default().Show(ui::Modal);
    EXPECT_EQ(money(scalar("Select Balance From Billing..tbTolvCloseBalance Where IDNum = '" + stay + "'")), owed)
        << "the recompute as of 12/31";

    modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
    modals.On<frmReportMonth>([&](frmReportMonth& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 1));
        w.chkCutoff->setChecked(true);
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    });
    openers::FindCommand("mnuFiscal(2)")();
    EXPECT_EQ(money(scalar("SELECT sum(Balance) FROM Billing..tbTolvARSummaryReport WHERE AccountNum = 'E0777'")), owed)
        << "December's fiscal aging with its cut-off";
}

} // namespace
