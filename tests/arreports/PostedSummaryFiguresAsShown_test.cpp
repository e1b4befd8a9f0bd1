#include "ArReportsFixture.h"

#include "arreports/frmQO.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/LocalConnection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The posted-summary window on 12/10/2026, company C0021 typed and checked, every figure at 0.00.
class PostedSummaryReview : public ArReportsTest {
protected:
    void SetUp() override
    {
        ArReportsTest::SetUp();
        lang::SetNow(QDateTime(QDate(2026, 12, 10), QTime(15, 30)));
        server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(15, 30)));
        exec({"DELETE FROM Billing..tbTolvPostedSummaryLog WHERE AccountNum = 'C0021'"});
    }

    void open(std::function<void(frmQO&)> script)
    {
        modals.On<frmQO>([script](frmQO& w) {
            w.txtAccount[0]->setFocus();
            support::Type(w.txtAccount[0], "C0021");
            support::Press(w.txtAccount[0], Qt::Key_Return);
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuPosting")();
    }

    // Puts text into a figure as the clerk does, typed or pasted over what it shows, and leaves it there.
    static void put(QLineEdit* box, const QString& text, bool paste = false)
    {
        box->setFocus();
        box->selectAll();
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, text);
        }
    }

    int postings()
    {
        return scalar("SELECT count(*) FROM Billing..tbTolvPostedSummaryLog WHERE AccountNum = 'C0021'").toInt();
    }

    QString posted(const QString& column)
    {
        return lang::PlainAmount(lang::CCur(
            scalar("SELECT " + column + " FROM Billing..tbTolvPostedSummaryLog WHERE AccountNum = 'C0021'")));
    }
};

} // namespace

// Each bucket typed (or pasted) and the post button clicked straight from it, the total left at zero: the
// bucket shows the cents that are posted, and the total posted is those cents.
TEST_F(PostedSummaryReview, AFigureLeftByThePostButtonIsPostedAsShown)
{
    const QList<std::pair<QPointer<QLineEdit> frmQO::*, const char*>> boxes = {
        {&frmQO::txtCurrent, "AgeCurrent"}, {&frmQO::txt31To60, "Age30Day"},   {&frmQO::txt61To90, "Age60Day"},
        {&frmQO::txt91To120, "Age90Day"},   {&frmQO::txtOver120, "Age120Day"},
    };
    for (const auto& entry : boxes) {
        const auto member = entry.first;
        const QString column = entry.second;
        for (const bool paste : {false, true}) {
            const QString typed = paste ? "1,000.505" : "100.125";
            const QString stored = paste ? "1000.51" : "100.13";
            SCOPED_TRACE(QString("%1 %2 into %3").arg(paste ? "pasted" : "typed", typed, column).toStdString());
            exec({"DELETE FROM Billing..tbTolvPostedSummaryLog WHERE AccountNum = 'C0021'"});
            QString shown;
            open([&](frmQO& w) {
                QLineEdit* box = w.*member;
                put(box, typed, paste);
                dialogs.Expect("Entry Successfully Posted.").WhileShown([&shown, box] { shown = box->text(); });
                support::Click(w.cmdPost);
            });
            dialogs.Verify();
            EXPECT_EQ(lang::CurrencyOrZero(shown), lang::CCur(stored)) << shown.toStdString();
            EXPECT_EQ(posted(column), stored);
            EXPECT_EQ(posted("TotalAmount"), stored);
        }
    }
}

// The total is held against the buckets as they are shown: two buckets of half a cent each show a cent each,
// which a total of one cent does not match.
TEST_F(PostedSummaryReview, TheTotalIsHeldAgainstTheBucketsAsShown)
{
    open([this](frmQO& w) {
        put(w.txtCurrent, "0.005");
        put(w.txt31To60, "0.005");
        put(w.txtAmount, "0.01");
        dialogs.Expect("Please check the Total Amount Entered. Total Amount is not equal with the Total Amount entered "
                       "in the breakdown.");
        support::Click(w.cmdPost);
        EXPECT_EQ(QStringList({w.txtCurrent->text(), w.txt31To60->text(), w.txtAmount->text()}),
                  QStringList({"0.01", "0.01", "0.01"}));
    });
    EXPECT_EQ(postings(), 0);
}

// Amounts beyond what the money type holds: a bucket that rounds beyond the range is refused in its box, and
// buckets whose sum (the total left at zero) is beyond it are refused before anything is posted.
TEST_F(PostedSummaryReview, AnAmountBeyondTheMoneyRangeIsNeverPosted)
{
    open([this](frmQO& w) {
        put(w.txtCurrent, "922337203685477.585");
        dialogs.Expect("Please enter a valid amount!");
        support::Press(w.txtCurrent, Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtCurrent));

        put(w.txtCurrent, "900,000,000,000,000");
        put(w.txt31To60, "900,000,000,000,000");
        support::Press(w.txt31To60, Qt::Key_Tab);
        // The sum is no amount the money type holds: the window's own refusal, the focus on a figure to mend.
        dialogs.Expect("Please enter a valid amount!");
        support::Click(w.cmdPost);
        EXPECT_TRUE(w.IsLoaded());
        const QList<QWidget*> figures = {w.txtAmount, w.txtCurrent, w.txt31To60};
        EXPECT_TRUE(figures.contains(w.focusWidget()))
            << (w.focusWidget() ? std::string(w.focusWidget()->metaObject()->className()) + " " +
                                      w.focusWidget()->objectName().toStdString()
                                : "no focus");
    });
    EXPECT_EQ(postings(), 0);
}
