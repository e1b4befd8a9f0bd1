#include "ArReportsFixture.h"

#include "arreports/frmQO.h"
#include "platform/components/frmCodeList.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Hourglass.h"
#include "support/OddAmounts.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The demo's first health plan has a stay in every age bucket on 12/10/2026: current (a stay of that
// day and the visit of 12/03), 31-60 (with its doctor's fee), 61-90, 91-120 and over 120 days.
class QualityObjective : public ArReportsTest {
protected:
    void SetUp() override
    {
        ArReportsTest::SetUp();
        lang::SetNow(QDateTime(QDate(2026, 12, 10), QTime(15, 30)));
        server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(15, 30)));
    }

    void open(std::function<void(frmQO&)> script)
    {
        modals.On<frmQO>([script](frmQO& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuPosting")();
    }

    // Types the company and presses Enter, which checks it where it stands.
    static void company(frmQO& w, const QString& code)
    {
        w.txtAccount[0]->setFocus();
        w.txtAccount[0]->clear();
        support::Type(w.txtAccount[0], code);
        support::Press(w.txtAccount[0], Qt::Key_Return);
    }

    static QStringList figures(const frmQO& w)
    {
        return {w.txtAmount->text(), w.txtCurrent->text(), w.txt31To60->text(),
                w.txt61To90->text(), w.txt91To120->text(), w.txtOver120->text()};
    }

    QVariant posted(const QString& column, const QString& day = "2026-12-10")
    {
        return scalar("SELECT " + column + " FROM Billing..tbTolvPostedSummaryLog WHERE AccountNum = 'C0021' AND " +
                      "convert(varchar(10), ReportDate, 120) = '" + day + "'");
    }
};

// Generate fills the total and the buckets from the server's aging; a total left at zero takes the sum
// of the buckets; the posting is stored with the poster and the window starts again.
TEST_F(QualityObjective, GeneratesTheCompanysBucketsAndPostsThem)
{
    open([this](frmQO& w) {
        EXPECT_EQ(w.dtpPeriod[1]->Value(), QDate(2026, 12, 10));
        EXPECT_EQ(w.dtpPeriod[2]->Value(), QDate(2026, 12, 10));
        EXPECT_EQ(figures(w), QStringList(6, "0.00"));
        company(w, "C0021");
        EXPECT_EQ(w.txtAccount[1]->text(), "TALA HEALTH SHIELD (HMO)");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
        support::Click(w.cmdGenerate);
        EXPECT_FALSE(ui::Hourglass::Active());
        EXPECT_EQ(figures(w), (QStringList{"46,300.00", "8,000.00", "9,800.00", "8,400.00", "9,500.00", "10,600.00"}));
        EXPECT_TRUE(sent().contains("Billing..TOLV_GetCompanyBalanceSOA '12/10/2026 23:59:59.99', 'C0021'"));

        // The total as a user leaves it empty: the buckets' sum is posted.
        w.txtAmount->clear();
        w.txtCurrent->setText("8,000.50");
        w.dtpPeriod[2]->SetValue(QDate(2026, 12, 11));
        dialogs.Expect("Entry Successfully Posted.").WithStyle(ui::vbInformation).WithTitle("MESSAGE");
        support::Click(w.cmdPost);
        EXPECT_TRUE(sent().contains("Billing..TOLV_SavePostedSummaryLog '12/10/2026', 'C0021', '12/11/2026', "
                                    "46300.5, '00123', 8000.5, 9800, 8400, 9500, 10600"));
        EXPECT_EQ(figures(w), QStringList(6, "0.00"));
        EXPECT_TRUE(w.txtAccount[0]->text().isEmpty());
        EXPECT_EQ(w.dtpPeriod[2]->Value(), QDate(2026, 12, 10));
        w.txtAmount->setText("5.00");
        w.txtCurrent->setText("5.00");
        dialogs.Expect("Please select company account first.").WithStyle(ui::vbCritical).WithTitle("IMPORTANT");
        support::Click(w.cmdGenerate);
        EXPECT_EQ(figures(w), QStringList(6, "0.00"));
    });
    EXPECT_DOUBLE_EQ(posted("TotalAmount").toDouble(), 46300.5);
    // Each bucket in its own column.
    QList<double> buckets;
    for (const char* column : {"AgeCurrent", "Age30Day", "Age60Day", "Age90Day", "Age120Day"})
        buckets << posted(column).toDouble();
    EXPECT_EQ(buckets, (QList<double>{8000.5, 9800, 8400, 9500, 10600}));
    EXPECT_EQ(posted("UserName").toString(), "00123"); // nobody of the password file has the code
    EXPECT_EQ(posted("convert(varchar(10), SendDate, 101)").toString(), "12/11/2026");
}

// Enter checks the company in place: an unknown one is told once, both boxes emptied, the focus kept.
// The "..." button checks what the box holds, wherever the focus is.
TEST_F(QualityObjective, EnterOrTheButtonChecksTheCompany)
{
    open([this](frmQO& w) {
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
        w.txtAccount[1]->setText("LEFT OVER");
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        company(w, "ZZZ");
        EXPECT_TRUE(w.txtAccount[0]->text().isEmpty());
        EXPECT_TRUE(w.txtAccount[1]->text().isEmpty());
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
        support::Type(w.txtAccount[0], "c0021");
        support::Click(w.cmdFind);
        EXPECT_EQ(w.txtAccount[0]->text(), "C0021");
        EXPECT_EQ(w.txtAccount[1]->text(), "TALA HEALTH SHIELD (HMO)");
        // From another box, "..." checks the company where it stands and goes on from it as Tab does.
        w.dtpPeriod[2]->setFocus();
        support::Click(w.cmdFind);
        EXPECT_EQ(w.txtAccount[1]->text(), "TALA HEALTH SHIELD (HMO)");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[1]));
    });
}

// Each date and each figure stands to the right of its caption, on the caption's row.
TEST_F(QualityObjective, EachBoxStandsBesideItsCaption)
{
    open([](frmQO& w) {
        const struct {
            const char* caption;
            const QWidget* box;
        } rows[] = {{"Report Date", w.dtpPeriod[1]}, {"Send Date", w.dtpPeriod[2]},  {"Total Amount", w.txtAmount},
                    {"Current", w.txtCurrent},       {"31 - 60 Days", w.txt31To60},  {"61 - 90 Days", w.txt61To90},
                    {"91 - 120 Days", w.txt91To120}, {"Over 120 Days", w.txtOver120}};
        const QList<QLabel*> labels = w.Frame1->findChildren<QLabel*>();
        for (const auto& r : rows) {
            SCOPED_TRACE(r.caption);
            const auto label =
                std::find_if(labels.begin(), labels.end(), [&](const QLabel* l) { return l->text() == r.caption; });
            ASSERT_NE(label, labels.end());
            const QRect caption = (*label)->geometry(), box = r.box->geometry();
            EXPECT_LT(caption.right(), box.left());
            EXPECT_LT(caption.top(), box.bottom());
            EXPECT_GT(caption.bottom(), box.top());
        }
    });
}

// The total is compared with the buckets to the cent: a difference refuses the posting and leaves the
// figures for correction; grouping in the total is no difference.
TEST_F(QualityObjective, ATotalThatDisagreesWithTheBucketsIsRefused)
{
    open([this](frmQO& w) {
        company(w, "C0021");
        support::Click(w.cmdGenerate);
        w.txtOver120->setText("10,599.99");
        dialogs
            .Expect("Please check the Total Amount Entered. Total Amount is not equal with the Total Amount entered "
                    "in the breakdown.")
            .WithStyle(ui::vbInformation)
            .WithTitle("IMPORTANT");
        support::Click(w.cmdPost);
        EXPECT_EQ(w.txtAmount->text(), "46,300.00");
        EXPECT_EQ(w.txtOver120->text(), "10,599.99");

        // Empty buckets count as nothing.
        w.txtAmount->setText("1,234.56");
        for (QLineEdit* bucket : {w.txtCurrent, w.txt31To60, w.txt61To90, w.txt91To120})
            bucket->clear();
        w.txtOver120->setText("1234.56");
        dialogs.Expect("Entry Successfully Posted.");
        support::Click(w.cmdPost);
    });
    EXPECT_DOUBLE_EQ(posted("TotalAmount").toDouble(), 1234.56);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPostedSummaryLog").toInt(), 2); // with the demo's
}

// Each odd amount typed into a bucket shows, once the box is left, the cents that are posted; a text that
// is no amount is refused where it stands, the focus kept in the box, and nothing is posted. A bucket may
// be below zero: a company's credits may exceed its bills.
TEST_F(QualityObjective, EachFigureShowsWhatIsPostedOrIsRefused)
{
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        exec({"DELETE FROM Billing..tbTolvPostedSummaryLog WHERE AccountNum = 'C0021'"});
        const QString stored = odd.stored;
        open([&](frmQO& w) {
            company(w, "C0021");
            w.txtCurrent->setFocus();
            w.txtCurrent->selectAll();
            support::Type(w.txtCurrent, odd.typed);
            if (stored.isEmpty()) {
                dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbInformation).WithTitle("IMPORTANT");
                support::Press(w.txtCurrent, Qt::Key_Tab);
                EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtCurrent));
                EXPECT_EQ(w.txtCurrent->text(), odd.typed);
                dialogs.Expect("Please enter a valid amount!");
                support::Click(w.cmdPost);
                EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtCurrent));
                return;
            }
            support::Press(w.txtCurrent, Qt::Key_Tab);
            EXPECT_EQ(w.txtCurrent->text(), lang::GroupedAmount(lang::CurrencyOrZero(stored)));
            dialogs.Expect("Entry Successfully Posted.");
            support::Click(w.cmdPost);
        });
        dialogs.Verify();
        if (stored.isEmpty()) {
            EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPostedSummaryLog WHERE AccountNum = 'C0021'").toInt(),
                      0);
            continue;
        }
        EXPECT_EQ(lang::PlainAmount(lang::CCur(posted("AgeCurrent"))), stored);
        EXPECT_EQ(lang::PlainAmount(lang::CCur(posted("TotalAmount"))), stored);
    }
}

// The demo's posting of 11/30/2026: posting that date again asks, naming when and by whom; No keeps
// the first, Yes replaces it.
TEST_F(QualityObjective, ASecondPostingOfTheDateAsksThenReplaces)
{
    open([this](frmQO& w) {
        for (int answer : {ui::vbNo, ui::vbYes}) {
            company(w, "C0021");
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.cmdGenerate);
            EXPECT_EQ(w.txtAmount->text(), "38,300.00");
            dialogs
                .Expect("Do you want to delete existing record posted last 12/5/2026 10:00:00 AM by "
                        "ADMINISTRATOR, SYSTEM?")
                .WithStyle(ui::vbYesNo)
                .WithTitle("IMPORTANT")
                .Answer(answer);
            if (answer == ui::vbYes)
                dialogs.Expect("Entry Successfully Posted.");
            support::Click(w.cmdPost);
            if (answer == ui::vbNo)
                EXPECT_EQ(posted("UserName", "2026-11-30").toString(), "ADMINISTRATOR, SYSTEM");
        }
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPostedSummaryLog").toInt(), 1);
    EXPECT_EQ(posted("UserName", "2026-11-30").toString(), "00123");
    EXPECT_EQ(posted("convert(varchar(19), TransDate, 120)", "2026-11-30").toString(), "2026-12-10 15:30:00");
}

// A posting replaces only its own company's posting of the day: another company's is stored beside the
// demo's posting of that date without a question.
TEST_F(QualityObjective, APostingLeavesOtherCompaniesPostingsOfTheDay)
{
    open([this](frmQO& w) {
        company(w, "C0005");
        w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
        w.txtCurrent->setText("100");
        dialogs.Expect("Entry Successfully Posted.");
        support::Click(w.cmdPost);
    });
    EXPECT_TRUE(sent().contains("Billing..TOLV_SavePostedSummaryLog '11/30/2026', 'C0005', '12/10/2026', 100, "
                                "'00123', 100, 0, 0, 0, 0"));
    EXPECT_EQ(posted("UserName", "2026-11-30").toString(), "ADMINISTRATOR, SYSTEM");
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPostedSummaryLog").toInt(), 2);
}

// A company code holding an apostrophe reaches the server quoted; a posting the server refuses shows its
// text, says no success and leaves the window as the user filled it.
TEST_F(QualityObjective, AFailingPostingShowsTheServersTextAndKeepsTheFigures)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) "
          "VALUES ('C''0099', 'O''HARA CLINIC', 'C', 'A')"});
    dynamic_cast<localserver::LocalConnection&>(*connection_)
        .RunNative("CREATE TRIGGER Billing.trRefusePosting BEFORE INSERT ON tbTolvPostedSummaryLog BEGIN "
                   "SELECT RAISE(ABORT, 'The posting log is closed.'); END");
    open([this](frmQO& w) {
        company(w, "C'0099");
        EXPECT_EQ(w.txtAccount[1]->text(), "O'HARA CLINIC");
        support::Click(w.cmdGenerate);
        EXPECT_TRUE(sent().contains("Billing..TOLV_GetCompanyBalanceSOA '12/10/2026 23:59:59.99', 'C''0099'"));
        w.txtAmount->setText("100");
        w.txtCurrent->setText("100");
        dialogs.Expect("The posting log is closed.").WithStyle(ui::vbCritical);
        support::Click(w.cmdPost);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_FALSE(ui::Hourglass::Active());
        EXPECT_EQ(w.txtAccount[0]->text(), "C'0099");
        EXPECT_EQ(w.txtAmount->text(), "100.00");
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPostedSummaryLog").toInt(), 1);
}

} // namespace
