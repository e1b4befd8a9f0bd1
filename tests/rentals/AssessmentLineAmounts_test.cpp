#include "RentalsFixture.h"
#include "lookup/frmSearchRevenue.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/FlexGrid.h"
#include "rentals/frmIndividualAssess.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using AssessCol = frmIndividualAssess::Column;

// The assessment entry with occupant 1001 and revenue 28 chosen, the clinic room CR-302 (12,000.00) picked
// into the first line and its price cell open.
class AssessmentAmountsReview : public RentalsTest {
protected:
    void open(std::function<void(frmIndividualAssess&)> drive)
    {
        modals.On<frmIndividualAssess>([this, drive](frmIndividualAssess& w) {
            for (auto [box, code] : {std::pair{w.txtDoctorID.data(), "1001"}, {w.txtRevenueID.data(), "28"}}) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, code);
                QTest::keyClick(box, Qt::Key_Return);
            }
            modals.On<frmSearchRevenue>([](frmSearchRevenue& list) {
                list.grdDispWindow->setFocus();
                QTest::keyClick(list.grdDispWindow, Qt::Key_Down);
                list.cmdSelect->click();
            });
            enter(w, "CR");
            ASSERT_EQ(QList<int>({w.grdEntry->Row(), w.grdEntry->Col()}), QList<int>({1, AssessCol::colPrice}));
            ASSERT_EQ(w.grdEntry->TextMatrix(1, AssessCol::colCode), "CR-302");
            drive(w);
            if (w.IsLoaded())
                w.Unload();
        });
        run("mnuIndividualAssess");
    }

    // Types into the open cell (its text selected, so typing replaces it), and presses Enter unless told not to.
    static void enter(frmIndividualAssess& w, const QString& text = QString(), bool press = true)
    {
        if (!text.isNull())
            QTest::keyClicks(w.txtEntry, text);
        if (press)
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }

    // The posted line as "amount|quantity", or "" when nothing was posted.
    QString postedLine()
    {
        if (count("Select count(*) from Billing..tbCashAssessment where RefNum > '104R'") == 0)
            return QString();
        return lang::PlainAmount(lang::CCur(scalar("Select sum(Amount) from Billing..tbCashAssessment where RefNum > "
                                                   "'104R'"))) +
               "|" + scalar("Select Quantity from Billing..tbCashAssessment where RefNum > '104R'").toString();
    }
};

} // namespace

// A price and a quantity, each finer than the line keeps, confirmed with Enter or left in the open cell when
// Save is clicked: the line's price, quantity, amount and the gross shown are what is posted.
TEST_F(AssessmentAmountsReview, ALineShowsThePriceQuantityAndAmountItPosts)
{
    report::ShowRecorder shows;
    struct Case {
        const char* price;
        const char* quantity;
        bool saveWithQuantityOpen;
    };
    const QList<Case> cases = {
        {"100.125", "2.555", false}, {"0.01", "0.7", false},   {"33.33", "0.333", false},
        {"100.125", "2.555", true},  {"19.99", "1.005", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 x %2%3")
                         .arg(c.price, c.quantity, c.saveWithQuantityOpen ? ", Save from the cell" : "")
                         .toStdString());
        exec({"Delete from Billing..tbCashAssessment where RefNum > '104R'"});
        QString shown;
        open([&](frmIndividualAssess& w) {
            enter(w, c.price);
            enter(w, c.quantity, !c.saveWithQuantityOpen);
            dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes).WhileShown([&shown, form = &w] {
                shown = QStringList({form->grdEntry->TextMatrix(1, AssessCol::colPrice),
                                     form->grdEntry->TextMatrix(1, AssessCol::colQuantity),
                                     form->grdEntry->TextMatrix(1, AssessCol::colAmount), form->txtGross->text()})
                            .join('|');
            });
            dialogs.Expect("Data has been successfully saved!");
            support::Click(w.cmdSave);
        });
        const QStringList parts = shown.split('|');
        ASSERT_EQ(parts.size(), 4) << shown.toStdString();
        // The price and the amount at two decimals, the gross the line's amount.
        EXPECT_EQ(parts[0], lang::PlainAmount(lang::CurrencyOrZero(parts[0]))) << shown.toStdString();
        EXPECT_EQ(parts[2], lang::PlainAmount(lang::CurrencyOrZero(parts[0]) * lang::CurrencyOrZero(parts[1])))
            << "the amount is the price shown times the quantity shown: " << shown.toStdString();
        EXPECT_EQ(parts[3], parts[2]);
        EXPECT_EQ(postedLine(), parts[2] + "|" + parts[1]);
    }
}

// A line whose amount is beyond what the money type holds is refused in its quantity cell with the window's
// message, the editor left there to mend, and nothing is posted.
TEST_F(AssessmentAmountsReview, ALineAmountBeyondTheMoneyRangeIsRefusedInItsCell)
{
    report::ShowRecorder shows;
    open([this](frmIndividualAssess& w) {
        enter(w, "900000000000000");
        ASSERT_EQ(w.grdEntry->Col(), AssessCol::colQuantity);
        dialogs.Expect("Please enter a valid amount!");
        enter(w, "2");
        EXPECT_EQ(QList<int>({w.grdEntry->Row(), w.grdEntry->Col()}), QList<int>({1, AssessCol::colQuantity}));
        EXPECT_EQ(w.focusWidget(), w.txtEntry.data());
        EXPECT_EQ(w.grdEntry->TextMatrix(1, AssessCol::colAmount), "");
    });
    EXPECT_EQ(postedLine(), QString());
}
