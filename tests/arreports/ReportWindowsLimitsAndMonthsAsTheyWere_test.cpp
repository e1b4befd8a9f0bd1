#include "accounts/frmUpDateAccountNum.h"
#include "app/ReceivableStay.h"
#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "arreports/frmAging.h"
#include "payroll/frmEmployeesMeds.h"
#include "platform/lang/Amounts.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MaskedEdit.h"
#include "reportwindows/frmReportCollectorArea.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportPeriod.h"
#include "reportwindows/frmTransactionReport.h"
#include "support/InvoiceCancellation.h"
#include "support/PinnedClock.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

// The report windows as the finance clerk prints them, on the employees' stay 7000771 (E0777) of the demo hospital and
// on stays of November beside it: a limit typed as the program shows amounts, a stay's status set, a transmittal made
// and an invoice cancelled after the month, and a stay carrying a line of every kind in the transaction report by
// revenue.
namespace {

using lang::Currency;

class ReportWindowsFinalReview : public app_tests::ReceivableStay {
protected:
    // The report the window that `item` opens prints when `script` drives it: its text ("" when nothing printed).
    template <class Window>
    QString printFrom(const char* item, const std::function<void(Window&)>& script)
    {
        report::ShowRecorder shows;
        const auto drive = [script](Window& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<Window>(drive);
        const int modal = modals.Shown<Window>();
        openers::FindCommand(item)();
        if (modals.Shown<Window>() == modal)
            drive(Window::Default());
        if (shows.Records().isEmpty())
            return {};
        return support::PrintedReportText(shows.Records().last().report);
    }

    // Types `text` into `box` as the clerk does (entering it, its text selected and typed over), then leaves it by Tab.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        support::Focus(box);
        box->selectAll();
        support::Type(box, text);
        support::Press(box, Qt::Key_Tab);
    }

    // Admission 7000772 of E0777, discharged on 11/20 owing 700.00 charged on 11/19, on no transmittal yet; a code
    // list the transmittal window opens takes its first code.
    void employeesStayOwing700()
    {
        for (const char* sql : {
                 "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
                 "('7000772', '00007771', 'E0777', 'W100', '2026-11-18 08:00:00', '2026-11-20 10:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000772', '00007771', "
                 "'E0777')",
                 "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('7000772', 'CS7772', 'LB', 'LB101', 1, 700, 'D', '2026-11-19 09:00:00')",
             })
            data_->Execute(sql);
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            if (list.lvwList->topLevelItemCount() > 0)
                list.lvwList->setCurrentItem(list.lvwList->topLevelItem(0));
            list.cmdSelect_Click();
        });
    }

    // Admission `number` of patient `hospNum` (`lastName`) on the patient's own account, admitted on 11/18 and
    // discharged at 10:00 on 11/20, of barangay POBLACION, charged `charge` on 11/19.
    void ownAccountStayOfNovember(const QString& number, const QString& hospNum, const QString& lastName,
                                  const QString& charge)
    {
        for (const QString& sql : {
                 "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) VALUES "
                 "('" +
                     hospNum + "', '" + lastName + "', 'ROSA', 'DIAZ', 'F', '1970-05-20')",
                 "INSERT INTO Patient_Data..tbMaster2 (HospNum, Address2) VALUES ('" + hospNum + "', 'POBLACION')",
                 "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
                 "('" +
                     number + "', '" + hospNum + "', '', 'W100', '2026-11-18 08:00:00', '2026-11-20 10:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('" + number +
                     "', '" + hospNum + "', '" + hospNum + "', 'I')",
                 "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('" +
                     number + "', 'CS" + number + "', 'LB', 'LB101', 1, " + charge + ", 'D', '2026-11-19 09:00:00')",
             })
            data_->Execute(sql);
    }
};

// ---- Amounts typed as limits ----

// A clerk types a report's balance limit as the program shows every amount, grouped ("2,000.00"): the personal
// accounts of 5,000.00 and up and the collector's assigned area list the stays owing at least (over) that amount. The
// patient's own stay owing 1,234.56 at November's end is listed under a limit of 1,000.00 and left out under one of
// 2,000.00.
// Both windows read the limit by its leading number, so that "2,000.00" was a limit of 2.00 and "10,000.00" one of
// 10.00: the clerk asking for the accounts owing 2,000.00 and up was handed every account owing two pesos.
TEST_F(ReportWindowsFinalReview, ABalanceLimitTypedGroupedIsTheAmountTheClerkTyped)
{
    const support::PinnedClock clock(pinBothClocks());
    ownAccountStayOfNovember("7000774", "00007774", "BAUTISTA", "1234.56");
    const struct {
        const char* limit;
        bool listed;
    } cases[] = {{"1,000.00", true}, {"2,000.00", false}, {"1,234.57", false}, {"1000", true}, {"2000", false}};
    const struct {
        const char* report;
        std::function<QString(const QString&)> print;
    } reports[] = {
        {"personal accounts of 5,000.00 and up",
         [this](const QString& limit) {
             return printFrom<frmReportPeriod>("mnuPersonalAccounts5tUp", [limit](frmReportPeriod& w) {
                 w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
                 w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
                 typeInto(w.txtAmount, limit);
                 support::Click(w.cmdOK);
             });
         }},
        {"collector's assigned area",
         [this](const QString& limit) {
             return printFrom<frmReportCollectorArea>("mnuCollectorsArea", [limit](frmReportCollectorArea& w) {
                 w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
                 w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
                 typeInto(w.txtBalanceLimit, limit);
                 support::Click(w.cmdOK);
             });
         }},
    };
    for (const auto& r : reports)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(r.report) + ", limit " + c.limit);
            const QString text = r.print(QString::fromLatin1(c.limit));
            ASSERT_FALSE(text.isEmpty()) << "nothing printed";
            EXPECT_EQ(text.contains("7000774"), c.listed) << text.toStdString();
        }
}

// ---- A month's payments by the stay's status ----

// The payments of doubtful accounts and of bad-debt accounts of November, printed on 12/10, list the payment of
// 400.00 that stay 7000772 received on 11/25 only when the stay was doubtful (or a bad debt) in November. The stay
// marked doubtful from its ledger on 12/05, and then a bad debt, November's two prints stay as they were printed
// before.
// The layouts read the stay's status as it stands when printed (Billing..tbTolvMaster.AccountStatus through
// StatusPayments.part), and the status keeps no record of when it was set: November's doubtful account payments,
// printed again after the clerk marked the stay on 12/05, gained its 400.00 payment of 11/25, and lost it to the bad
// debt payments when the stay was marked so later, so that the month's collections of doubtful and bad accounts
// change with every status set after the month.
TEST_F(ReportWindowsFinalReview, AStatusSetAfterTheMonthLeavesTheMonthsDoubtfulAndBadDebtPaymentsAsTheyWere)
{
    const support::PinnedClock clock(pinBothClocks());
    for (const char* sql : {
             "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
             "('7000772', '00007771', 'E0777', 'W100', '2026-11-18 08:00:00', '2026-11-20 10:00:00')",
             "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, AccountStatus) VALUES ('7000772', "
             "'00007771', 'E0777', '0')",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
             "TransDate) VALUES ('7000772', 'CS7772', 'LB', 'LB101', 1, 1500, 'D', '2026-11-19 09:00:00')",
         })
        data_->Execute(sql);
    stay = "7000772";
    // The payment entered from the stay's ledger on 11/25.
    server_->SetClock(QDateTime(QDate(2026, 11, 25), QTime(10, 0)));
    transactionEntry(3, {"PY", "PY7772", "1", "400", ""});
    const auto november = [this](const char* item) {
        return printFrom<frmReportPeriod>(item, [](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.cmdOK);
        });
    };
    const char* items[] = {"mnuDoubtfulAccountPayments", "mnuBadDebtAccountpayments"};
    server_->SetClock(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    QStringList before;
    for (const char* item : items) {
        before << november(item);
        ASSERT_FALSE(before.last().isEmpty()) << item << ": nothing printed";
        EXPECT_FALSE(before.last().contains("PY7772")) << item << ": the stay was in good standing in November\n"
                                                       << before.last().toStdString();
    }
    // The clerk sets the stay's status from its ledger: doubtful on 12/05, a bad debt on 12/08.
    for (const auto& [day, status] : {std::pair{5, "D.A."}, std::pair{8, "B.D."}}) {
        server_->SetClock(QDateTime(QDate(2026, 12, day), QTime(9, 0)));
        dialogs.Expect("Receivable Status and Remarks info were updated.");
        openLedger(stay, [status = QString(status)](PatientsLedgerBase& w) {
            w.cmbStatus->setEditText(status);
            w.cmdOptions[13]->click();
        });
        server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(
                QString("%1 after the stay was marked %2 on 12/%3").arg(items[i], status).arg(day).toStdString());
            const QString again = november(items[i]);
            EXPECT_FALSE(again.contains("PY7772")) << again.toStdString();
            EXPECT_EQ(support::AmountsOnLinesOf(again, "Total payments"),
                      support::AmountsOnLinesOf(before[i], "Total payments"))
                << again.toStdString();
        }
    }
}

// ---- Every kind of line in the transaction report by revenue ----

// The transaction report by revenue of 12/01-12/10 moves, when the stay takes a line of every kind through its
// windows (charges and a doctor's fee, a fee payment, a deposit applied to the fee, salary deductions, a partition
// giving C0002 a share, the senior citizen's discount with the doctor's share, the package deal, a payment, a refund
// to the doctor and a later charge), by the charges of the hospital bill and the doctors' fees as the one definition
// signs them, but for the refund's own line, which pays money back and is no revenue, and less the share the partition
// gave C0002, which is C0002's, whether it is printed for the account, for its business class or in the class summary;
// its "Summary by Revenue" totals the same.
TEST_F(ReportWindowsFinalReview, TheTransactionReportByRevenueMovesByWhatTheStayWasCharged)
{
    const support::PinnedClock clock(pinBothClocks());
    const auto print = [this](int option, bool classSummary) {
        return printFrom<frmTransactionReport>("mnuTransaction", [=](frmTransactionReport& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 12, 10));
            support::Click(w.optOption[option]);
            if (option == 1)
                typeInto(w.txtAccount[0], "E0777");
            if (option == 2)
                typeInto(w.txtClass[0], "S");
            if (w.chkClassSum->isChecked() != classSummary)
                support::Click(w.chkClassSum);
            support::Click(w.optOptions[0]);
        });
    };
    // The grand total of the report and the sum of its summary's amounts by revenue.
    const auto totals = [](const QString& text) {
        Currency grand, summary;
        const QList<QList<Currency>> grandLine = support::AmountsOnLinesOf(text, "Grand Total");
        if (!grandLine.isEmpty() && !grandLine.first().isEmpty())
            grand = grandLine.first().last();
        const qsizetype at = text.indexOf("Summary by Revenue");
        if (at >= 0)
            for (const QString& line : text.mid(at).split(u'\n').mid(1)) {
                const QList<QList<Currency>> amounts = support::AmountsOnLinesOf(line, "");
                if (!amounts.isEmpty() && !amounts.first().isEmpty())
                    summary += amounts.first().last();
            }
        return std::pair{grand, summary};
    };
    const struct {
        const char* name;
        int option;
        bool classSummary;
    } cases[] = {{"the account", 1, false},
                 {"the account, class summary", 1, true},
                 {"the business class", 2, false},
                 {"the business class, class summary", 2, true}};
    // What the partitions of the period gave the scope's accounts (negative: gave away), which the report prints as
    // their shares of a shared stay.
    const auto shares = [this](int option) {
        return Currency::FromDouble(
            scalar(QString("SELECT ISNULL(SUM(L.Amount), 0) FROM Billing..tbTolvLedger L LEFT JOIN "
                           "Build_File..tbCoCompany C ON C.AccountNum = L.AccountNum WHERE L.LineTable = 'P' AND "
                           "L.TransDate >= '2026-12-01' AND L.TransDate < '2026-12-11' AND %1")
                       .arg(option == 1 ? "L.AccountNum = 'E0777'" : "C.Class = 'S'"))
                .toDouble());
    };
    QList<std::pair<Currency, Currency>> before;
    QList<Currency> sharesBefore;
    for (const auto& c : cases) {
        before << totals(print(c.option, c.classSummary));
        sharesBefore << shares(c.option);
    }
    const Currency chargedBefore = support::OwedByDefinition(*data_, stay, support::IsCharge);
    enterEveryKindOfLine(Currency(300));
    const QString voucher = scalar("SELECT max(VoucherNum) FROM Billing..tbBillRefundVoucher").toString();
    ASSERT_FALSE(voucher.isEmpty());
    const Currency refunded = support::OwedByDefinition(*data_, stay, support::IsCharge, voucher);
    ASSERT_FALSE(refunded.IsZero());
    const Currency charged = support::OwedByDefinition(*data_, stay, support::IsCharge) - chargedBefore - refunded;
    ASSERT_FALSE(charged.IsZero());
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString text = print(cases[i].option, cases[i].classSummary);
        ASSERT_FALSE(text.isEmpty()) << "nothing printed";
        const auto [grand, summary] = totals(text);
        const Currency moved = charged + shares(cases[i].option) - sharesBefore[i];
        EXPECT_EQ((grand - before[i].first).ToString(), moved.ToString()) << text.toStdString();
        EXPECT_EQ((summary - before[i].second).ToString(), moved.ToString()) << text.toStdString();
    }
}

// ---- A month's untransmitted accounts ----

// The untransmitted accounts of November, detailed and in summary, list admission 7000772 of E0777 (discharged on
// 11/20 owing 700.00, not yet billed by a transmittal at November's end) with its 700.00, and print the same when
// printed again on 12/10 after the clerk billed the stay by a transmittal on 12/05.
// The layouts read a receivable line's transmittal stamp as it stands (Billing..tbTolvLedger.InvoiceNum, through
// UnTransmittedAccounts*.rpt), whatever day the transmittal was made: November's untransmitted accounts printed after
// the transmittal of 12/05 lost the stay and its 700.00, so the month's list of what was left to bill shrinks with
// every transmittal made after it.
TEST_F(ReportWindowsFinalReview, ATransmittalAfterTheMonthLeavesTheMonthsUntransmittedAccountsAsTheyWere)
{
    const support::PinnedClock clock(pinBothClocks());
    employeesStayOwing700();
    // The report of the receivables-by-period window opened for `type`, of E0777 for November.
    const auto november = [this](const char* type) {
        report::ShowRecorder shows;
        openers::Request request;
        request.formType = type;
        modals.On<frmAccountsReceivable_byPeriod>([](frmAccountsReceivable_byPeriod& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 11, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 11, 30));
            if (w.optAll->isVisible())
                support::Click(w.optAll);
            typeInto(w.txtCollector[0], "HD01");
            if (w.txtAccount[0]->isEnabled() && w.txtAccount[0]->isVisible())
                typeInto(w.txtAccount[0], "E0777");
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("frmAccountsReceivable_byPeriod")(request);
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    };
    const struct {
        const char* type;
        const char* line; // the line whose last amount holds the stay's 700.00
    } reports[] = {{"UnTransmitted Accounts - Detailed In Patient", "7000772"},
                   {"UnTransmitted Accounts - Summary", "E0777"}};
    server_->SetClock(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    QStringList before;
    for (const auto& r : reports) {
        before << november(r.type);
        ASSERT_TRUE(before.last().contains("7000772") || QString(r.line) != "7000772")
            << r.type << " leaves out the stay\n"
            << before.last().toStdString();
    }
    server_->SetClock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    ASSERT_FALSE(transmit("E0777", "7000772").isEmpty()) << "the stay was not transmitted";
    server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    for (qsizetype i = 0; i < std::ssize(reports); ++i) {
        SCOPED_TRACE(reports[i].type);
        const QString again = november(reports[i].type);
        const auto last = [&](const QString& text) {
            const QList<QList<Currency>> lines = support::AmountsOnLinesOf(text, reports[i].line);
            return lines.isEmpty() || lines.first().isEmpty() ? Currency() : lines.first().last();
        };
        EXPECT_EQ(last(again).ToString(), last(before[i]).ToString()) << again.toStdString();
    }
}

// ---- A month's transmittals ----

// The transmittal aging of November, in summary and detailed, and the transmitted statements of November, each printed
// with the cut-off (the cancelled invoices left out), total the 700.00 that the invoice of 11/25 billed for admission
// 7000772 of E0777, and print the same totals when printed again on 12/10 after the clerk cancelled the invoice on
// 12/05.
// The layouts read the transmittal rows and the invoice's status as they stand (Billing..tbTolvTransmittal joined to
// tbTolvInvoiceMaster.Status): the cancellation removes the invoice's rows and marks it cancelled, so November's aging
// and list of transmitted statements, printed again after it, lost the invoice that stood at November's end.
TEST_F(ReportWindowsFinalReview, AnInvoiceCancelledAfterTheMonthLeavesTheMonthsTransmittalAgingAsItWas)
{
    const support::PinnedClock clock(pinBothClocks());
    employeesStayOwing700();
    server_->SetClock(QDateTime(QDate(2026, 11, 25), QTime(9, 0)));
    const QString invoice = transmit("E0777", "7000772");
    ASSERT_FALSE(invoice.isEmpty()) << "the stay was not transmitted";
    const auto november = [this](const char* item) {
        return printFrom<frmReportDateEntry>(item, [](frmReportDateEntry& w) {
            w.dtStartDate->SetValue(QDate(2026, 11, 1));
            w.dtEndDate->SetValue(QDate(2026, 11, 30));
            if (!w.chkCutOff->isChecked())
                support::Click(w.chkCutOff);
            support::Click(w.cmdOptions[0]);
        });
    };
    const char* items[] = {"mnuAgingTransmittal", "mnuTransAgingDetailed", "mnuTransSOASummary", "mnuTransSOADetailed"};
    const auto total = [](const QString& text) {
        const QList<QList<Currency>> lines = support::AmountsOnLinesOf(text, "Total");
        return lines.isEmpty() || lines.last().isEmpty() ? Currency() : lines.last().last();
    };
    server_->SetClock(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    QStringList before;
    for (const char* item : items) {
        before << november(item);
        EXPECT_EQ(total(before.last()).ToString(), Currency(700).ToString()) << item << "\n"
                                                                             << before.last().toStdString();
    }
    server_->SetClock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    support::CancelInvoiceThroughItsWindow(modals, dialogs, invoice);
    ASSERT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvTransmittal WHERE InvoiceNum = '" + invoice + "'").toInt(), 0)
        << "the invoice was not cancelled";
    server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    for (qsizetype i = 0; i < std::ssize(items); ++i) {
        SCOPED_TRACE(items[i]);
        const QString again = november(items[i]);
        EXPECT_EQ(total(again).ToString(), total(before[i]).ToString()) << again.toStdString();
    }
}

// ---- An aging by the invoice's date ----

// The detailed aging of November by the invoice's date, with the cut-off, ages admission 7000773 of E0777 (charged
// 700.00 on 09/15, billed by the invoice of 11/25) from that invoice: its 700.00 is current at November's end. Printed
// again on 12/06 after the clerk cancelled the invoice on 12/05, and on 12/10 after the stay was billed again by a
// transmittal of 12/08, November's aging is as it was printed.
// The agings read a line's transmittal stamp as it stands: the cancellation freed the lines and the new transmittal
// stamped them with an invoice dated after November, so November's aging, printed again, aged the stay from its
// charge of 09/15 (61-90 days) in place of the invoice that billed it at November's end.
TEST_F(ReportWindowsFinalReview, AnInvoiceCancelledOrReplacedAfterTheMonthLeavesTheMonthsAgingByInvoiceDateAsItWas)
{
    const support::PinnedClock clock(pinBothClocks());
    employeesStayOwing700();
    for (const char* sql : {
             "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
             "('7000773', '00007771', 'E0777', 'W100', '2026-09-14 08:00:00', '2026-09-16 10:00:00')",
             "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000773', '00007771', 'E0777')",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
             "TransDate) VALUES ('7000773', 'CS7773', 'LB', 'LB101', 1, 700, 'D', '2026-09-15 09:00:00')",
         })
        data_->Execute(sql);
    server_->SetClock(QDateTime(QDate(2026, 11, 25), QTime(9, 0)));
    const QString invoice = transmit("E0777", "7000773");
    ASSERT_FALSE(invoice.isEmpty()) << "the stay was not transmitted";
    // The stay's amounts on November's detailed aging by the invoice's date: each bucket's, then its balance.
    const auto november = [this] {
        const QString text = printFrom<frmAging>("mnuAgingDetailed(1)", [](frmAging& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 9, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.chkInvoiceDate);
            support::Click(w.chkWithCutoff);
            support::Click(w.optOptions[0]);
        });
        const QList<QList<Currency>> lines = support::AmountsOnLinesOf(text, "7000773");
        QStringList amounts;
        for (const Currency& amount : lines.value(0))
            amounts << amount.ToString();
        return std::make_pair(amounts.join(' ').toStdString(), text.toStdString());
    };
    server_->SetClock(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    const std::string printed = november().first;
    ASSERT_EQ(printed, "700 0 0 0 0 700") << november().second;

    server_->SetClock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    support::CancelInvoiceThroughItsWindow(modals, dialogs, invoice);
    ASSERT_EQ(
        scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE IDNum = '7000773' AND InvoiceNum = '" + invoice + "'")
            .toInt(),
        0)
        << "the invoice was not cancelled";
    server_->SetClock(QDateTime(QDate(2026, 12, 6), QTime(9, 0)));
    const auto afterCancel = november();
    EXPECT_EQ(afterCancel.first, printed) << "after the cancellation\n" << afterCancel.second;

    server_->SetClock(QDateTime(QDate(2026, 12, 8), QTime(9, 0)));
    const QString again = transmit("E0777", "7000773");
    ASSERT_FALSE(again.isEmpty()) << "the stay was not transmitted again";
    ASSERT_NE(again, invoice);
    server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    const auto afterAgain = november();
    EXPECT_EQ(afterAgain.first, printed) << "after the new transmittal\n" << afterAgain.second;
}

// ---- A year's employees' medicines ----

// The medicines of E0777 for 2025 list the 350.00 of medicines charged on 12/21/2025 to admission 7000779, the
// account's at the end of 2025, and list them the same when printed again on 12/10/2026 after the clerk gave the stay
// to C0002 on 12/05/2026.
// The layout chose the medicines by the account that holds a stay's bill today ({StayAccount:B.IDNum} in
// EmployeesMeds.rpt, whose window gives it the year and no last day): the stay given another account after the year
// took its medicines out of the year's print of the account that had them.
TEST_F(ReportWindowsFinalReview, AStayGivenAnotherAccountAfterTheYearLeavesTheYearsEmployeesMedicinesAsTheyWere)
{
    const support::PinnedClock clock(pinBothClocks());
    for (const char* sql : {
             "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
             "('7000779', '00007771', 'E0777', 'W100', '2025-12-20 08:00:00', '2025-12-22 10:00:00')",
             "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000779', '00007771', 'E0777')",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
             "TransDate) VALUES ('7000779', 'PH7779', 'PH', 'PH101', 5, 350, 'D', '2025-12-21 09:00:00')",
         })
        data_->Execute(sql);
    // The stay's amounts on the medicines of E0777 for 2025.
    const auto medicines = [this] {
        const QString text = printFrom<frmEmployeesMeds>("mnuEmployeesMeds", [](frmEmployeesMeds& w) {
            support::Click(w.optOption[1]);
            typeInto(w.txtAccount[0], "E0777");
            w.dtpReportYear->Editor()->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(w.dtpReportYear->Editor(), "2025");
            support::Click(w.cmdOptions[0]);
        });
        QStringList amounts;
        for (const QList<Currency>& line : support::AmountsOnLinesOf(text, "7000779"))
            for (const Currency& amount : line)
                amounts << amount.ToString();
        return std::make_pair(amounts.join(' ').toStdString(), text.toStdString());
    };
    const auto before = medicines();
    ASSERT_EQ(before.first, "350") << before.second;

    server_->SetClock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    stay = "7000779";
    openLedger(stay, [](PatientsLedgerBase&) {});
    frmMain::Default().Item("mnuUpdateOfAccountNumber")->trigger();
    frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
    ASSERT_TRUE(w.IsLoaded());
    support::Activate(&w);
    typeInto(w.txtAccount[0], "C0002");
    dialogs.Expect("Data successfully saved!");
    support::Click(w.optOptions[0]);
    ASSERT_EQ(scalar("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '7000779'").toString(), "C0002");

    server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    const auto after = medicines();
    EXPECT_EQ(after.first, before.first) << after.second;
}

} // namespace
