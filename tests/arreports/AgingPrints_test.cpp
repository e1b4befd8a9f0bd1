#include "ArReportsFixture.h"

#include "arreports/frmAging.h"
#include "core/ReportOutput.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"

#include "platform/lang/Amounts.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

// The aging reports on paper, as the aging window prepares them (list A), read back from the PDF.
namespace {

using CheckBox = QPointer<QCheckBox> frmAging::*;

class AgingPrints : public ArReportsTest {
protected:
    static QVariantList listA(const QString& account, const char* withProfFee)
    {
        return {"01/01/2026", "12/14/2026 23:59:59.99", "Rizal Ave.", account, "", withProfFee, "0", "0", "0", "0"};
    }

    QString print(const QString& file, const QVariantList& values)
    {
        const reportoutput::PreparedReport prepared =
            reportoutput::Prepare(ModTOLV::ReportsFolder + "\\" + file, values);
        EXPECT_TRUE(prepared) << file.toStdString();
        return support::PrintedReportText(prepared);
    }

    // The amounts of the "GRAND TOTAL" line: the five buckets and the balance.
    static QList<lang::Currency> grandTotal(const QString& text)
    {
        const QRegularExpressionMatch line = QRegularExpression(R"(GRAND TOTAL\s+([-\d,.\s]+)\n)").match(text);
        QList<lang::Currency> amounts;
        if (line.hasMatch())
            for (const QString& amount : line.captured(1).split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts))
                amounts << lang::CurrencyOrZero(amount);
        return amounts;
    }
};

// The aging with the professional fees is the aging of the hospital bill plus the doctors' fees still owed:
// the two grand totals differ by exactly the fees (revenue MD) on the ledger of the stays received in the
// period, and the personal stay whose hospital bill was paid at discharge is listed only with its fees.
TEST_F(AgingPrints, WithTheProfessionalFeesAddsExactlyTheUnpaidFees)
{
    const lang::Currency unpaidFees = lang::CurrencyOrZero(
        scalar("SELECT round(sum(L.Amount), 4) FROM Billing..tbTolvLedger L WHERE L.RevenueID = 'MD' AND "
               "L.TransDate <= '12/14/2026 23:59:59.99' AND L.IDNum IN (SELECT IDNum FROM Billing..tbTolvLedger "
               "GROUP BY IDNum HAVING min(TransDate) >= '01/01/2026')")
            .toString());
    ASSERT_GT(unpaidFees, lang::Currency(0));
    const struct {
        const char* plain;
        const char* withFees;
    } pairs[] = {{"Aging_Ver2.rpt", "Aging_PF_Ver2.rpt"},
                 {"AgingWAdd_Ver2.rpt", "Aging_WAdd_Ver2_PFNew.rpt"},
                 {"AgingSummary_Ver2.rpt", "AgingSummary_PF_Ver2.rpt"},
                 {"AgingSummary_PerARType_Ver2.rpt", "AgingSummary_PF_PerARType_Ver2.rpt"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.withFees);
        const QString plain = print(p.plain, listA("", "0"));
        const QString withFees = print(p.withFees, listA("", "0"));
        const QList<lang::Currency> plainTotal = grandTotal(plain), feesTotal = grandTotal(withFees);
        ASSERT_EQ(plainTotal.size(), 6) << plain.toStdString();
        ASSERT_EQ(feesTotal.size(), 6) << withFees.toStdString();
        EXPECT_EQ(feesTotal[5] - plainTotal[5], unpaidFees);
        // The buckets add up to the balance on both prints.
        for (const QList<lang::Currency>& total : {plainTotal, feesTotal})
            EXPECT_EQ(total[0] + total[1] + total[2] + total[3] + total[4], total[5]);
        EXPECT_FALSE(plain.contains("00000953")) << plain.toStdString();
        EXPECT_TRUE(withFees.contains("00000953")) << withFees.toStdString();
        // A file whose name carries no fees follows the window's box.
        EXPECT_EQ(grandTotal(print(p.plain, listA("", "1"))), feesTotal);
    }
    // ZUQ's personal aging of November, without and with the fees (the kind code chooses the lines).
    const lang::Currency personalFees = lang::CurrencyOrZero(
        scalar("SELECT round(sum(L.Amount), 4) FROM Billing..tbTolvLedger L WHERE L.RevenueID = 'MD' AND "
               "L.AccountNum NOT IN (SELECT AccountNum FROM Build_File..tbCoCompany) AND L.IDNum IN (SELECT IDNum "
               "FROM Billing..tbTolvLedger GROUP BY IDNum HAVING min(TransDate) >= '11/01/2026' AND min(TransDate) "
               "<= '11/30/2026 23:59:59.99')")
            .toString());
    const auto zuqTotal = [this](const char* file, const char* kind) {
        const QString text = print(file, {"", "11/01/2026", "11/30/2026", kind});
        const QRegularExpressionMatch total = QRegularExpression(R"(Grand Total\s+([-\d,]+\.\d\d))").match(text);
        EXPECT_TRUE(total.hasMatch()) << text.toStdString();
        return lang::CurrencyOrZero(total.captured(1));
    };
    EXPECT_GE(personalFees, lang::Currency(5500));
    EXPECT_EQ(zuqTotal("agingpersonalWithPF_ZUQ.rpt", "8") - zuqTotal("agingpersonal_ZUQ.rpt", "2"), personalFees);

    const QString detail = print("Aging_PF_Ver2.rpt", listA("00000953", "1"));
    EXPECT_TRUE(detail.contains(QRegularExpression(R"(SALCEDO, MARIO LUNA\s+0000953\s+11/23/2026\s+5,500\.00)")))
        << detail.toStdString();
}

// The one rule of age on a printed aging: whole days from a stay's first line to the end of the period,
// a stay whose lines fall on different days aged from its first, and a stay paid to zero not listed.
TEST_F(AgingPrints, BucketEdgesOnThePrintedAging)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) VALUES ('C0990', 'EDGE "
          "ASSURANCE', 'C', 'A')"});
    const struct {
        const char* stay;
        int days;
        int bucket; // 0 current, 1 31-60, 2 61-90, 3 91-120, 4 over 120
    } stays[] = {{"0099030", 30, 0}, {"0099031", 31, 1}, {"0099060", 60, 1},  {"0099061", 61, 2},
                 {"0099090", 90, 2}, {"0099091", 91, 3}, {"0099120", 120, 3}, {"0099121", 121, 4}};
    const QDate end(2026, 12, 14);
    int amount = 100;
    for (const auto& s : stays) {
        exec({QString("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) "
                      "VALUES ('%1', 'C0990', 'E%1', 'RB', %2, '%3 09:00')")
                  .arg(s.stay)
                  .arg(amount)
                  .arg(end.addDays(-s.days).toString("MM/dd/yyyy"))});
        amount += 100;
    }
    // A stay first charged 75 days before the end and charged again 5 days before it; one paid to zero.
    exec({"INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('0099200', 'C0990', 'E0099200', 'RB', 700, '09/30/2026 09:00')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('0099200', 'C0990', 'F0099200', 'LB', 77, '12/09/2026 09:00')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('0099300', 'C0990', 'E0099300', 'RB', 900, '11/30/2026 09:00')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('0099300', 'C0990', 'OR0099300', 'PY', -900, '12/01/2026 09:00')"});

    const QString text = print("Aging_Ver2.rpt", listA("C0990", "0"));
    // A stay's row: the stay, its first line's day, the five buckets and the balance.
    const auto row = [&text](const QString& stay) {
        const QRegularExpressionMatch match =
            QRegularExpression(stay + R"(\s+(\d\d/\d\d/\d{4})((?:\s+[-\d,]+\.\d\d){6}))").match(text);
        QStringList cells;
        if (match.hasMatch())
            cells = QStringList{match.captured(1)} + match.captured(2).split(' ', Qt::SkipEmptyParts);
        return cells;
    };
    amount = 100;
    for (const auto& s : stays) {
        SCOPED_TRACE(s.stay);
        const QStringList cells = row(s.stay);
        ASSERT_EQ(cells.size(), 7) << text.toStdString();
        EXPECT_EQ(cells[0], end.addDays(-s.days).toString("MM/dd/yyyy"));
        for (int bucket = 0; bucket < 5; ++bucket)
            EXPECT_EQ(cells[1 + bucket], bucket == s.bucket ? lang::GroupedAmount(amount) : "0.00") << bucket;
        EXPECT_EQ(cells[6], lang::GroupedAmount(amount));
        amount += 100;
    }
    EXPECT_EQ(row("0099200"), (QStringList{"09/30/2026", "0.00", "0.00", "777.00", "0.00", "0.00", "777.00"}));
    EXPECT_FALSE(text.contains("0099300")) << text.toStdString();
    EXPECT_EQ(grandTotal(text).value(5), lang::Currency(4377));
}

// The summary of accounts of one company on a day before the stay's payment, by the cut-off the user picks:
// the transaction cut-off counts the lines dated by the day, the payment cut-off every charge less the
// payments received by the day (the reader's fee posted after it too), none every line to this day.
TEST_F(AgingPrints, SummaryOfAccountsFollowsTheCutOffType)
{
    const struct {
        QPointer<QRadioButton> frmAging::*option;
        const char* file;
        const char* total;
    } cases[] = {{&frmAging::optTrans, "\\SummaryOfAccountsCompany.rpt", "8,100.00"},
                 {&frmAging::optPayment, "\\SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt", "9,100.00"},
                 {&frmAging::optNone, "\\SummaryOfAccountsCompanyPFPayment.rpt", "5,500.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        report::ShowRecorder shows;
        modals.On<frmAging>([&](frmAging& w) {
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 25));
            support::Click(w.optOption[1]);
            enter(w.txtAccount[0], "00000953");
            support::Click(w.*c.option);
            support::Click(w.optOptions[0]);
        });
        openers::FindCommand("mnuSummaryofAccts")({});
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord& shown = shows.Records()[0];
        EXPECT_TRUE(shown.layoutPath.endsWith(c.file));
        // The viewer's report on paper.
        const QString text = support::PrintedReportText(shown.report);
        EXPECT_TRUE(text.contains(QRegularExpression(R"(OUTSTANDING BALANCE AS OF 11/25/2026(\s+[-\d,]+\.\d\d){5}\s+)" +
                                                     QRegularExpression::escape(c.total))))
            << text.toStdString();
    }
}

// The aging window's options on paper: "With Cut-Off" counts only the lines dated by the end of the period,
// "By Invoice Date" and "By Received Date" age a stay from its invoice's date or from the day the payer received
// that invoice; a stay not invoiced ages from its first line whatever is ticked. Each printed row is checked
// against the ledger and the invoice by SQL.
TEST_F(AgingPrints, TheWindowsOptionsChangeTheFiguresAsTheyPromise)
{
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0))};
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) VALUES ('C0995', 'OPTION "
          "ASSURANCE', 'C', 'A')",
          "INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, AccountNum, InvoiceDate, Status) VALUES ('TI-0995', "
          "'C0995', '10/01/2026', 'A')",
          "INSERT INTO Billing..tbTolvInvoiceReceived (InvoiceNum, ReceivedBy, DateReceived) VALUES ('TI-0995', "
          "'CLAIMS DESK', '11/15/2026')",
          // Invoiced and received; paid in part after the end of the period.
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate, InvoiceNum) "
          "VALUES ('0099501', 'C0995', 'E0099501', 'RB', 1000, '08/15/2026 09:00', 'TI-0995')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('0099501', 'C0995', 'OR0099501', 'PY', -400, '12/05/2026 09:00')",
          // Never invoiced.
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('0099502', 'C0995', 'E0099502', 'RB', 500, '10/20/2026 09:00')"});
    const auto days = [this](const QString& from) {
        return scalar("SELECT DATEDIFF(day, " + from + ", '11/30/2026')").toInt();
    };
    const auto bucket = [](int age) { return age <= 30 ? 0 : age <= 60 ? 1 : age <= 90 ? 2 : age <= 120 ? 3 : 4; };
    const auto balance = [this](const QString& stay, bool cutOff) {
        return lang::CurrencyOrZero(scalar("SELECT round(sum(Amount), 4) FROM Billing..tbTolvLedger WHERE IDNum = '" +
                                           stay + "'" +
                                           (cutOff ? QString(" AND TransDate <= '11/30/2026 23:59:59.99'") : QString()))
                                        .toString());
    };
    const int fromFirstLine = days("(SELECT min(TransDate) FROM Billing..tbTolvLedger WHERE IDNum = '0099501')");
    const int fromInvoice = days("(SELECT InvoiceDate FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = 'TI-0995')");
    const int fromReceipt =
        days("(SELECT DateReceived FROM Billing..tbTolvInvoiceReceived WHERE InvoiceNum = 'TI-0995')");
    const int uninvoiced = days("(SELECT min(TransDate) FROM Billing..tbTolvLedger WHERE IDNum = '0099502')");
    // The three ages fall in three buckets, so each option shows on paper.
    ASSERT_EQ(QSet<int>({bucket(fromFirstLine), bucket(fromInvoice), bucket(fromReceipt)}).size(), 3);

    const struct {
        const char* name;
        CheckBox box;
        bool cutOff;
        int age;
        const char* heading;
    } cases[] = {
        {"nothing ticked", nullptr, false, fromFirstLine, "Aged from the receivable date; balances to this day"},
        {"with cut-off", &frmAging::chkWithCutoff, true, fromFirstLine,
         "Aged from the receivable date; balances at the end of the period"},
        {"by invoice date", &frmAging::chkInvoiceDate, false, fromInvoice,
         "Aged from the invoice date; balances to this day"},
        {"by received date", &frmAging::chkReceivedDate, false, fromReceipt,
         "Aged from the day the payer received the invoice; balances to this day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        report::ShowRecorder shows;
        modals.On<frmAging>([&](frmAging& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 1, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.optOption[1]);
            enter(w.txtAccount[0], "C0995");
            if (c.box)
                support::Click(w.*c.box);
            // The plain detailed aging (no address, no fees).
            support::Click(w.chkNewFormat);
            support::Click(w.optOptions[0]);
        });
        openers::FindCommand("mnuAgingDetailed(1)")({});
        ASSERT_EQ(shows.Records().size(), 1);
        ASSERT_TRUE(shows.Records()[0].layoutPath.endsWith("\\Aging_Ver2.rpt"));
        const QString text = support::PrintedReportText(shows.Records()[0].report);
        EXPECT_TRUE(text.contains(c.heading)) << text.toStdString();
        const auto row = [&text](const QString& stay) {
            const QRegularExpressionMatch match =
                QRegularExpression(stay + R"(\s+\d\d/\d\d/\d{4}((?:\s+[-\d,]+\.\d\d){6}))").match(text);
            QList<lang::Currency> cells;
            for (const QString& cell : match.captured(1).split(' ', Qt::SkipEmptyParts))
                cells << lang::CurrencyOrZero(cell);
            return cells;
        };
        const auto expected = [](const lang::Currency& amount, int inBucket) {
            QList<lang::Currency> cells;
            for (int b = 0; b < 5; ++b)
                cells << (b == inBucket ? amount : lang::Currency(0));
            return cells << amount;
        };
        EXPECT_EQ(row("0099501"), expected(balance("0099501", c.cutOff), bucket(c.age))) << text.toStdString();
        EXPECT_EQ(row("0099502"), expected(balance("0099502", c.cutOff), bucket(uninvoiced))) << text.toStdString();
    }
}

} // namespace
