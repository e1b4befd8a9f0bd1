#include "app/ReceivableStay.h"
#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "arreports/frmMonthlySummaryOfAR.h"
#include "arreports/frmMovementOptions.h"
#include "arreports/frmOpenItemsReport.h"
#include "arreports/frmUnpaidBills_byPeriod.h"
#include "notes/frmPromisory.h"
#include "notes/frmReminderLetter.h"
#include "platform/lang/Amounts.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmRepPeriod.h"
#include "reportwindows/frmReportPeriod.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

using lang::Currency;

// The employees' stay 7000771 (E0777) of the demo hospital, its lines saved through their windows, and the reports
// that print what it owes read back as the clerk reads them.
class ReportsFinalReview : public app_tests::ReceivableStay {
protected:
    // The ledger window's Total Hosp. Bill (the bill's charges) and what the stay owes in all (its Total Bill).
    std::pair<Currency, Currency> ledgerBillAndTotal()
    {
        const auto boxes = std::make_shared<std::pair<Currency, Currency>>();
        openLedger(stay, [=, this](PatientsLedgerBase& w) {
            *boxes = {lang::CurrencyOrZero(w.txtTotalHospBill->text()), lang::CurrencyOrZero(w.txtTotalBill->text())};
        });
        return *boxes;
    }

    // The statement window opened from the stay's ledger; `inWindow` runs in it, which is then closed.
    void statementWindow(const std::function<void(frmStatementOfAccountOptions&)>& inWindow)
    {
        modals.On<frmStatementOfAccountOptions>([=, this](frmStatementOfAccountOptions& w) {
            w.show();
            inWindow(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
    }

    // The collection notice `option` of the stay from its ledger, saved: its printed text, and in `panelFee` the first
    // doctor's fee of its doctors' panel.
    QString notice(int option, QString* panelFee)
    {
        report::ShowRecorder shows;
        // The hook stays installed past this call: it fills a result of its own, copied out below.
        const auto fee = std::make_shared<QString>();
        modals.On<frmReminderLetter>([=, this](frmReminderLetter& w) {
            support::Click(w.optReminderOption[option]);
            // The doctors' panel, opened and closed: the first doctor's fee it shows.
            support::Click(w.cmdOptions[3]);
            *fee = w.txtFileValue[5]->text();
            support::Click(w.cmdOptions[2]);
            dialogs.Expect("Collection Notice is successfully saved.");
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuReminder->trigger(); });
        *panelFee = *fee;
        if (shows.Records().isEmpty())
            return {};
        return support::PrintedReportText(shows.Records().last().report);
    }

    static QString fileOf(const report::ShowRecord& r)
    {
        return QFileInfo(QString(r.layoutPath).replace('\\', '/')).fileName();
    }

    // The laboratory of 1,000.00 and doctor 1001's fee of 500.00, and a second laboratory of 234.56 (a price with
    // cents): a hospital bill of 1,234.56.
    void chargeWithCents()
    {
        laboratoryAndFee();
        data_->Execute(
            "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
            "TransDate) VALUES ('7000771', 'CS7781', 'LB', 'LB101', 1, 234.56, 'D', '2026-12-02 09:00:00')");
    }

    // Admission 7000772 of E0777, discharged 11/20/2026, whose receivable of 700.00 (11/20) is paid by a line of
    // -700.00 at `paidAt`: the stay a month's reports hold as owing at the month's end or not.
    void novemberStayPaidAt(const QString& paidAt)
    {
        for (const QString& sql : {
                 QString("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) "
                         "VALUES ('7000772', '00007771', 'E0777', 'W100', '2026-11-18 08:00:00', '2026-11-20 "
                         "10:00:00')"),
                 QString("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000772', "
                         "'00007771', 'E0777')"),
                 QString("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, "
                         "Kind) VALUES ('7000772', 'E0777', 'AR7772', 700, '2026-11-20 10:00:00', NULL, 'CHARGE')"),
                 QString("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, "
                         "Kind) VALUES ('7000772', 'E0777', 'OR7772', -700, '%1', NULL, 'PAYMENT')")
                     .arg(paidAt),
             })
            data_->Execute(sql);
    }

    // Admission 7000772 still owing its 700.00, which the emergency room also registered as a visit of 11/18.
    void admissionAlsoFiledAsAVisit()
    {
        novemberStayPaidAt("2026-12-05 10:00:00");
        data_->Execute("DELETE FROM Billing..tbTolvLedger WHERE RefNum = 'OR7772'");
        data_->Execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
                       "('7000772', '00007771', 'E0777', '2026-11-18 07:00:00', '2026-11-18 08:00:00')");
    }

    // The report for November printed from the receivables window that `item` opens, its scope chosen by `scope`
    // (account E0777 typed where the scope asks for one): the printed text ("" when nothing printed).
    template <class Window>
    QString novemberOfE0777(const char* item, const std::function<void(Window&)>& scope)
    {
        return novemberOfE0777<Window>([item] { openers::FindCommand(item)(); }, scope);
    }
    template <class Window>
    QString novemberOfE0777(const std::function<void()>& open, const std::function<void(Window&)>& scope)
    {
        report::ShowRecorder shows;
        const auto script = [=, this](Window& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 11, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 11, 30));
            scope(w);
            if (w.txtAccount[0]->isEnabled() && w.txtAccount[0]->isVisible()) {
                support::Focus(w.txtAccount[0]);
                w.txtAccount[0]->selectAll();
                support::Type(w.txtAccount[0], "E0777");
                support::Press(w.txtAccount[0], Qt::Key_Tab);
            }
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<Window>(script);
        const int modal = modals.Shown<Window>();
        open();
        if (modals.Shown<Window>() == modal)
            script(Window::Default());
        if (shows.Records().isEmpty())
            return {};
        return support::PrintedReportText(shows.Records().last().report);
    }
    // A report of the receivables-by-period window for November over every account, opened by `open`, certified by
    // the first section head the certifier's look-up lists: its printed text.
    QString receivablesOfNovember(const std::function<void()>& open)
    {
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            if (list.lvwList->topLevelItemCount() > 0)
                list.lvwList->setCurrentItem(list.lvwList->topLevelItem(0));
            list.cmdSelect_Click();
        });
        return novemberOfE0777<frmAccountsReceivable_byPeriod>(open, [](frmAccountsReceivable_byPeriod& w) {
            if (w.optAll->isVisible())
                support::Click(w.optAll);
            support::Focus(w.txtCollector[0]);
            support::Type(w.txtCollector[0], "HD01");
            support::Press(w.txtCollector[0], Qt::Key_Tab);
        });
    }

    QString unpaidBillsOfNovember()
    {
        return novemberOfE0777<frmUnpaidBills_byPeriod>(
            "mnuUnpaidBillsbyPeriod", [](frmUnpaidBills_byPeriod& w) { support::Click(w.optOption[1]); });
    }

    // The report of the period window's item `item` for November: its printed text ("" when nothing printed).
    QString novemberPrint(const char* item)
    {
        report::ShowRecorder shows;
        const auto script = [](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.cmdOK);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<frmReportPeriod>(script);
        const int modal = modals.Shown<frmReportPeriod>();
        openers::FindCommand(item)();
        if (modals.Shown<frmReportPeriod>() == modal)
            script(frmReportPeriod::Default());
        if (shows.Records().isEmpty())
            return {};
        return support::PrintedReportText(shows.Records().last().report);
    }
};

// ---- The statement window's two frames ----

// Each frame of the statement window keeps its own choice; the statement previewed and then printed is the option the
// clerk pressed last, whichever frame it stands in, also when the other frame holds a lower option.
TEST_F(ReportsFinalReview, TheStatementPrintedIsTheOptionPressedLastInEitherFrameByMouse)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    const struct {
        int first, last;
        const char* file;
    } cases[] = {
        {0, 12, "SOA_CompleteChargeslip.rpt"}, // complete after confinement
        {2, 8, "SOA_CompleteByUser.rpt"},
        {12, 3, "SOA_ConfinementByUser.rpt"}, // confinement after complete
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 then %2").arg(c.first).arg(c.last).toStdString());
        report::ShowRecorder shows;
        statementWindow([&](frmStatementOfAccountOptions& w) {
            support::Click(w.optOptions[c.first]);
            support::Click(w.optOptions[c.last]);
            ASSERT_EQ(shows.Records().size(), 2);
            EXPECT_EQ(fileOf(shows.Records()[1]), c.file) << "previewed";
            support::Click(w.cmdOptions[0]);
            ASSERT_EQ(shows.Records().size(), 3);
            EXPECT_EQ(fileOf(shows.Records()[2]), c.file) << "printed by Print";
            EXPECT_TRUE(shows.Records()[2].directPrint);
        });
    }
}

// The same by keyboard: an option pressed by mouse in one frame, then a function key, its Ctrl shortcut or the space
// bar on an option of the other frame: what is previewed and printed is that last option.
TEST_F(ReportsFinalReview, TheStatementPrintedIsTheOptionPressedLastInEitherFrameByKeyboard)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    const struct {
        const char* name;
        int first;
        std::function<void(frmStatementOfAccountOptions&)> press;
        const char* file;
    } cases[] = {
        {"F8", 0, [](frmStatementOfAccountOptions& w) { QTest::keyClick(w.txtFooter[1], Qt::Key_F8); },
         "SOA_CompleteByUser.rpt"},
        {"Ctrl+D", 2,
         [](frmStatementOfAccountOptions& w) { QTest::keyClick(w.txtFooter[1], Qt::Key_D, Qt::ControlModifier); },
         "SOACompleteByDate.rpt"},
        {"space on option 12", 0,
         [](frmStatementOfAccountOptions& w) {
             support::Focus(w.optOptions[12]);
             QTest::keyClick(w.optOptions[12], Qt::Key_Space);
         },
         "SOA_CompleteChargeslip.rpt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        report::ShowRecorder shows;
        statementWindow([&](frmStatementOfAccountOptions& w) {
            support::Click(w.optOptions[c.first]);
            const qsizetype before = shows.Records().size();
            c.press(w);
            ASSERT_GT(shows.Records().size(), before) << "the key printed nothing";
            for (qsizetype i = before; i < shows.Records().size(); ++i)
                EXPECT_EQ(fileOf(shows.Records()[i]), c.file);
        });
    }
}

// ---- Collection notices ----

// The third and the final notice state the account due as what the ledger states the stay owes, cents and all, and
// list under it the doctor's fee as what it still owes after the fee payment, the amount the doctors' panel shows.
TEST_F(ReportsFinalReview, TheThirdAndFinalNoticesPrintTheAccountDueWithCentsAndTheFeeStillOwed)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    chargeWithCents();
    transactionEntry(3, {"FP", "1001", "FP7781", "1", "100", "", ""});
    // The ledger charges 1,234.56 on the bill and states 1,634.56 owed in all: the fee of 500.00 less its payment.
    const auto [bill, total] = ledgerBillAndTotal();
    ASSERT_EQ(bill, Currency::FromDouble(1234.56));
    const Currency fees = total - bill;
    ASSERT_EQ(fees, Currency(400));
    for (const int option : {2, 4}) {
        SCOPED_TRACE(option == 2 ? "third notice" : "final notice");
        QString doctorLine;
        const QString text = notice(option, &doctorLine);
        ASSERT_FALSE(text.isEmpty()) << "nothing printed";
        EXPECT_EQ(lang::CurrencyOrZero(doctorLine), fees)
            << "the doctors' panel shows the fee as " << doctorLine.toStdString();
        const QList<QList<Currency>> due = support::AmountsOnLinesOf(text, "Account due");
        ASSERT_FALSE(due.isEmpty()) << text.toStdString();
        EXPECT_EQ(due.first().value(0), total) << text.toStdString();
        EXPECT_TRUE(text.contains("1,634.56")) << text.toStdString();
        EXPECT_TRUE(text.contains("400.00")) << "the fee list " << text.toStdString();
        EXPECT_FALSE(text.contains("500.00")) << "the fee printed before its payment " << text.toStdString();
    }
}

// After a senior citizen's discount with its doctor's share and a salary deduction of the bill and the fee, the third
// notice's account due is what the ledger states the stay owes and its list of fees what the fee still owes.
TEST_F(ReportsFinalReview, TheThirdNoticeListsTheFeeLessItsDiscountShareAndDeduction)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    const Currency feeMoved = seniorDiscount().second;
    salaryDeduction("100", "50");
    const Currency fees = Currency(500) + feeMoved - Currency(50);
    const Currency total = ledgerBillAndTotal().second;
    QString doctorLine;
    const QString text = notice(2, &doctorLine);
    ASSERT_FALSE(text.isEmpty()) << "nothing printed";
    EXPECT_EQ(lang::CurrencyOrZero(doctorLine), fees)
        << "the doctors' panel shows the fee as " << doctorLine.toStdString();
    EXPECT_EQ(support::AmountsOnLinesOf(text, "Account due").value(0).value(0), total) << text.toStdString();
    EXPECT_EQ(support::AmountsOnLinesOf(text, "ALCANTARA").value(0).value(0), fees) << text.toStdString();
}

// ---- The promissory note ----

// The note's bill box and PF box show what the bill and the fees still owe, together what the ledger states, after a
// fee payment, a senior citizen's discount with its doctor's share and a salary deduction of both; the note prints
// them so.
// The note's list of professional fees (both versions) read the fee as charged (500.00), not what it owed (250.00),
// while its PF box and amount due held 250.00.
TEST_F(ReportsFinalReview, ThePromissoryNoteAsksAndPrintsWhatTheBillAndTheFeesStillOwe)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    laboratoryAndFee();
    transactionEntry(3, {"FP", "1001", "FP7771", "1", "100", "", ""});
    const auto [billMoved, feeMoved] = seniorDiscount();
    salaryDeduction("100", "50");
    // The bill of 1,000.00 less its discount and deduction; the fee of 500.00 less its payment, its share of the
    // discount and its deduction: together what the ledger states the stay owes.
    const Currency bill = Currency(1000) + billMoved - Currency(100);
    const Currency fees = Currency(500) - Currency(100) + feeMoved - Currency(50);
    ASSERT_EQ(ledgerBillAndTotal().second, bill + fees);
    // Both versions of the note, the first and the second.
    for (const short version : {0, 1}) {
        SCOPED_TRACE(version == 0 ? "note" : "note, second version");
        const short was = ModTOLV::ActivateTOLVPNV2;
        ModTOLV::ActivateTOLVPNV2 = version;
        QString shownBill, shownFees, shownDue;
        report::ShowRecorder shows;
        modals.On<frmPromisory>([&](frmPromisory& w) {
            shownBill = w.txtARBalance->text();
            shownFees = w.txtPF->text();
            shownDue = w.txtAmount->text();
            dialogs.Expect("Data successfully saved");
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
        EXPECT_EQ(lang::CurrencyOrZero(shownBill), bill) << "AR balance " << shownBill.toStdString();
        EXPECT_EQ(lang::CurrencyOrZero(shownFees), fees) << "PF " << shownFees.toStdString();
        EXPECT_EQ(lang::CurrencyOrZero(shownDue), bill + fees) << "amount due " << shownDue.toStdString();
        QString text, doctorsNote;
        for (const report::ShowRecord& r : shows.Records())
            (fileOf(r).startsWith("PromissoryNote", Qt::CaseInsensitive) ? text : doctorsNote) =
                support::PrintedReportText(r.report);
        ASSERT_FALSE(text.isEmpty()) << "the note was not printed";
        if (!doctorsNote.isEmpty())
            EXPECT_EQ(support::AmountsOnLinesOf(doctorsNote, "Professional fees").value(0).value(0), fees)
                << doctorsNote.toStdString();
        const QList<QList<Currency>> total = support::AmountsOnLinesOf(text, "Hospital total");
        ASSERT_FALSE(total.isEmpty()) << text.toStdString();
        EXPECT_EQ(total.first().value(0), bill) << text.toStdString();
        // The note's list of professional fees names doctor 1001 with what his fee still owes.
        const QList<QList<Currency>> doctor = support::AmountsOnLinesOf(text, "ALCANTARA");
        ASSERT_EQ(doctor.size(), 1) << text.toStdString();
        EXPECT_EQ(doctor[0].value(0), fees)
            << "the note lists the fee as " << doctor[0].value(0).ToString().toStdString() << "\n"
            << text.toStdString();
        ModTOLV::ActivateTOLVPNV2 = was;
    }
}

// ---- A period as of its end ----

// The employer's receipt LS7774 of 3,456.78 taken on 11/20 and 1,000.00 of it allocated to the stay (the receipt
// keeping what the allocation left of it, the stay the payment's line): allocated twenty minutes into December,
// November's unallocated collections still list the whole receipt; allocated at 23:30 on November's last day, they list
// what was left of it.
TEST_F(ReportsFinalReview, AReceiptAllocatedAfterThePeriodIsUnallocatedInIt)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    data_->Execute(
        "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
        "Amount) VALUES ('LS7774', 'E0777', 'E0777', '', 'CK7774', '2026-11-20 10:00:00', 2456.78)");
    const struct {
        const char* allocatedAt;
        const char* unallocated;
    } cases[] = {{"2026-12-01 00:20:00", "3,456.78"}, {"2026-11-30 23:30:00", "2,456.78"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allocatedAt);
        data_->Execute(
            QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, "
                    "TransDate) VALUES ('7000771', 'LS7774', 'PY', 1, 1000, 'C', '%1')")
                .arg(c.allocatedAt));
        const QString text = novemberPrint("mnuUnallocatedCollection");
        const QList<QList<Currency>> line = support::AmountsOnLinesOf(text, "LS7774");
        ASSERT_EQ(line.size(), 1) << text.toStdString();
        EXPECT_EQ(line[0].value(line[0].size() - 1), lang::CurrencyOrZero(c.unallocated)) << text.toStdString();
        data_->Execute("DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'LS7774'");
    }
}

// The employer's receipt LS7773 of 3,456.78 taken on 11/20, nothing of it allocated, cancelled by the cashier: after
// November it still stood in November's collection schedule and unallocated lump sums; cancelled within November it
// stands in neither; the cancel taken back, it stands again.
TEST_F(ReportsFinalReview, ALumpSumCancelledAfterThePeriodStillStandsInItsLists)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    for (const char* sql : {
             "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
             "Amount) VALUES ('LS7773', 'E0777', 'E0777', '', 'CK7773', '2026-11-20 10:00:00', 3456.78)",
             "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS7773', '2026-11-20 10:00:00', "
             "3456.78)",
         })
        data_->Execute(sql);
    const auto standsIn = [&](const char* item) { return novemberPrint(item).contains("3,456.78"); };
    // The cashiering module marks the receipt on the hospital's server at `when`.
    const auto cashier = [&](const QDateTime& when, const char* status) {
        server_->SetClock(when);
        data_->Execute(QString("UPDATE Billing..tbCashLumpSum SET Status = '%1' WHERE RefNum = 'LS7773'").arg(status));
        server_->SetClock(QDateTime());
    };
    const struct {
        const char* step;
        QDateTime when;
        const char* status;
        bool stands;
    } steps[] = {
        {"cancelled on the last day of the period", QDateTime(QDate(2026, 11, 30), QTime(23, 30)), "C", false},
        {"taken back", QDateTime(QDate(2026, 12, 1), QTime(8, 0)), "", true},
        {"cancelled after the period", QDateTime(QDate(2026, 12, 1), QTime(0, 20)), "C", true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        cashier(s.when, s.status);
        EXPECT_EQ(standsIn("mnuScheduleOfCollections"), s.stands) << "schedule of collection";
        EXPECT_EQ(standsIn("mnuLumpsum"), s.stands) << "unallocated lump sums";
    }
}

// November's unpaid bills, receivables and receivable movement hold the stay that owed 700.00 at the month's end
// although it was paid twenty minutes into December; paid at 23:30 on the last day, it owed nothing in November.
TEST_F(ReportsFinalReview, PeriodReportsHoldWhatWasOwedAtThePeriodsEnd)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    const struct {
        const char* report;
        std::function<QString()> print;
    } reports[] = {
        {"unpaid bills by period", [this] { return unpaidBillsOfNovember(); }},
        {"receivables by period",
         [this] { return receivablesOfNovember([] { openers::FindCommand("mnuAccountsReceivableDetail")(); }); }},
        {"receivable movement",
         [this] {
             report::ShowRecorder shows;
             modals.On<frmMovementOptions>([](frmMovementOptions& w) {
                 w.DTPicker1->SetValue(QDate(2026, 11, 1));
                 w.DTPicker2->SetValue(QDate(2026, 11, 30));
                 support::Type(w.txtFirstCompany, "E0777");
                 support::Click(w.cmdOk);
                 w.Unload();
             });
             openers::FindCommand("mnuReceivableMovement")();
             return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
         }},
    };
    const struct {
        const char* paidAt;
        bool listed;
    } cases[] = {{"2026-12-01 00:20:00", true}, {"2026-11-30 23:30:00", false}};
    for (const auto& r : reports)
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("%1, paid %2").arg(r.report, c.paidAt).toStdString());
            novemberStayPaidAt(c.paidAt);
            const QString text = r.print();
            ASSERT_FALSE(text.isEmpty()) << "nothing printed";
            const QList<QList<Currency>> line = support::AmountsOnLinesOf(text, "7000772");
            // The stay's balance is the last amount of its line.
            if (c.listed) {
                ASSERT_EQ(line.size(), 1) << text.toStdString();
                EXPECT_EQ(line[0].value(line[0].size() - 1), Currency(700)) << text.toStdString();
            } else {
                // Left out, or listed as owing nothing.
                for (const QList<Currency>& amounts : line)
                    EXPECT_TRUE(amounts.value(amounts.size() - 1).IsZero()) << text.toStdString();
            }
            for (const char* table : {"Billing..tbTolvLedger", "Billing..tbTolvMaster", "Patient_Data..tbPatient"})
                data_->Execute(QString("DELETE FROM %1 WHERE IDNum = '7000772'").arg(table));
        }
}

// The monthly summary of unpaid bills for November prints the same whether the stay's payment came twenty minutes or
// days into December, and otherwise when it came at 23:30 on November's last day.
TEST_F(ReportsFinalReview, TheMonthlySummaryOfUnpaidBillsIsAsOfTheMonthsEnd)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    const auto printedWhenPaidAt = [this](const char* paidAt) {
        novemberStayPaidAt(paidAt);
        report::ShowRecorder shows;
        modals.On<frmMonthlySummaryOfAR>([](frmMonthlySummaryOfAR& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuMonthlySummaryOfUnpaidBills")();
        const QString text =
            shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
        for (const char* table : {"Billing..tbTolvLedger", "Billing..tbTolvMaster", "Patient_Data..tbPatient"})
            data_->Execute(QString("DELETE FROM %1 WHERE IDNum = '7000772'").arg(table));
        return text;
    };
    const QString daysAfter = printedWhenPaidAt("2026-12-05 10:00:00");
    ASSERT_FALSE(daysAfter.isEmpty()) << "nothing printed";
    EXPECT_EQ(printedWhenPaidAt("2026-12-01 00:20:00"), daysAfter);
    EXPECT_NE(printedWhenPaidAt("2026-11-30 23:30:00"), daysAfter) << daysAfter.toStdString();
}

// A stay's kind is read from its number: admission 7000772, although the emergency room also registered a visit under
// its number, is listed among the in-patients of November's unpaid bills and untransmitted accounts and of the
// account's open items, and visit P7000775 among the out-patients.
// The admission's kind was read from the visits' table, not from its number: the unpaid bills listed it under
// OUT-PATIENTS, and the untransmitted accounts and the open items of the out-patients listed it (700.00) besides the
// in-patients'.
TEST_F(ReportsFinalReview, PeriodListsShowAStayUnderTheKindItsNumberSays)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    admissionAlsoFiledAsAVisit();
    for (const char* sql : {
             "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
             "('P7000775', '00007771', 'E0777', '2026-11-21 07:00:00', '2026-11-21 08:00:00')",
             "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, Kind) VALUES "
             "('P7000775', 'E0777', 'AR7775', 345.67, '2026-11-21 10:00:00', NULL, 'CHARGE')",
         })
        data_->Execute(sql);
    const QString text = unpaidBillsOfNovember();
    ASSERT_FALSE(text.isEmpty()) << "nothing printed";
    // The group heading a stay is listed under: the last one printed before it.
    const auto headingOf = [&](const QString& listed) {
        const qsizetype at = text.indexOf(listed);
        if (at < 0)
            return QString("<not listed>");
        const qsizetype in = text.lastIndexOf("IN-PATIENTS", at), out = text.lastIndexOf("OUT-PATIENTS", at);
        return in < 0 && out < 0 ? QString("<no heading>")
               : in > out        ? QString("IN-PATIENTS")
                                 : QString("OUT-PATIENTS");
    };
    EXPECT_EQ(headingOf("7000772"), "IN-PATIENTS") << text.toStdString();
    EXPECT_EQ(headingOf("P7000775"), "OUT-PATIENTS") << text.toStdString();

    // The untransmitted accounts of the period list each stay in the list of its kind, and in that one only.
    const auto untransmitted = [this](const char* type) {
        return receivablesOfNovember([type] {
            openers::Request request;
            request.formType = type;
            openers::FindCommand("frmAccountsReceivable_byPeriod")(request);
        });
    };
    const QString inPatients = untransmitted("UnTransmitted Accounts - Detailed In Patient");
    const QString outPatients = untransmitted("UnTransmitted Accounts - Detailed Out Patient");
    EXPECT_TRUE(inPatients.contains("7000772")) << inPatients.toStdString();
    EXPECT_FALSE(outPatients.contains("7000772")) << "the admission is an out-patient too\n"
                                                  << outPatients.toStdString();
    EXPECT_TRUE(outPatients.contains("P7000775")) << outPatients.toStdString();

    // So do the open items of E0777, in-patients and out-patients.
    const auto openItems = [this](const char* item) {
        report::ShowRecorder shows;
        modals.On<frmOpenItemsReport>([](frmOpenItemsReport& w) {
            if (w.optOption[1]->isVisible())
                support::Click(w.optOption[1]);
            support::Focus(w.txtAccount[0]);
            support::Type(w.txtAccount[0], "E0777");
            support::Press(w.txtAccount[0], Qt::Key_Tab);
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand(item)();
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    };
    const QString inItems = openItems("mnuInpatientOpenIems"), outItems = openItems("mnuOutPatientOpenItems");
    EXPECT_TRUE(inItems.contains("7000772")) << inItems.toStdString();
    EXPECT_FALSE(outItems.contains("7000772")) << "the admission is an out-patient too\n" << outItems.toStdString();
    EXPECT_TRUE(outItems.contains("P7000775")) << outItems.toStdString();
}

// An admission the emergency room also registered a visit under is one stay, an in-patient's: every report that joins
// its lines to the stays prints its balance once, from its admission's record, in the reports of the stays discharged
// in November and in those of the receivables as of its end, and the in-patients' income counts its charge once.
TEST_F(ReportsFinalReview, AStayInBothRegistersPrintsItsBalanceOnce)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    admissionAlsoFiledAsAVisit();
    // The aging as of November's end, and the schedules of the stays discharged in November by month and by year.
    for (const char* item : {"mnuKRVAging", "mnuAgingScheduleByMonthDetailed", "mnuAgingSchedulebyYear"}) {
        SCOPED_TRACE(item);
        const QString text = novemberPrint(item);
        ASSERT_FALSE(text.isEmpty()) << "nothing printed";
        const QList<QList<Currency>> lines = support::AmountsOnLinesOf(text, "7000772");
        ASSERT_EQ(lines.size(), 1) << text.toStdString();
        ASSERT_FALSE(lines.first().isEmpty()) << text.toStdString();
        EXPECT_EQ(lines.first().last(), Currency(700)) << "its balance " << text.toStdString();
        EXPECT_FALSE(text.contains("1,400.00")) << text.toStdString();
    }
    // The in-patients' income of November: the admission's laboratory of 234.56 charged on 11/19 counts once.
    const auto income = [this] {
        report::ShowRecorder shows;
        openers::FindCommand("mnuIncomeInSummary")();
        frmRepPeriod& w = frmRepPeriod::Default();
        w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
        support::Click(w.cmdOK);
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    };
    const QString before = income();
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                   "TransDate) VALUES ('7000772', 'CS7772', 'LB', 'LB101', 1, 234.56, 'D', '2026-11-19 09:00:00')");
    const QString after = income();
    const auto total = [](const QString& text) {
        const QList<QList<Currency>> lines = support::AmountsOnLinesOf(text, "Total Income");
        return lines.isEmpty() || lines.first().isEmpty() ? Currency() : lines.first().last();
    };
    ASSERT_NE(total(before), Currency()) << before.toStdString();
    EXPECT_EQ(total(after) - total(before), Currency::FromDouble(234.56)) << after.toStdString();
}

} // namespace
