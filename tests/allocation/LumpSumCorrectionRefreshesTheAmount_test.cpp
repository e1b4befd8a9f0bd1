/*
 * Opens two correction windows over one payment, each on its own workstation, and checks that a
 * save built on an outdated amount is refused until the payment is looked up again. The first
 * window is opened by the menu command and scripted through the modal hook. The second is opened
 * modeless inside that script, so its save lands between the first window's look-up and its save.
 */
#include "AllocationFixture.h"

#include "allocation/AllocationCommands.h"
#include "allocation/frmUpdateLumpsum.h"
#include "core/Openers.h"

#include <QLineEdit>
#include <QPushButton>

// A correction refused because the payment changed on another workstation stays refused however often OK is
// clicked, until the clerk looks the payment up again; then it saves the amount typed over the fresh one.
TEST_F(AllocationTest, ARefusedLumpsumCorrectionSavesOnlyAfterTheFreshAmountIsLookedUp)
{
    allocation::RegisterCommands();
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmUpdateLumpsum second;
    auto lookUp = [](frmUpdateLumpsum& w) {
        w.txtRefNum->setText("LS1");
        support::Press(w.txtRefNum, Qt::Key_Return);
    };
    auto stored = [this] {
        return scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble();
    };
    modals.On<frmUpdateLumpsum>([&](frmUpdateLumpsum& first) {
        lookUp(first);
        ASSERT_EQ(first.txtAmount->text(), "10000");
        first.txtAmount->setText("10500");
        // Runs over the other connection, so 4000 is stored while the first window still holds the
        // 10000 it read.
        AsWorkstation(other, [&] {
            second.Show(ui::Modeless);
            lookUp(second);
            second.txtAmount->setText("4000");
            dialogs.Expect("Data successfully saved!");
            support::Click(second.optOptions[0]);
        });
        const QString refusal = "The amount of payment LS1 was changed on another workstation since it was looked "
                                "up: it collected 4,000.00 now, 10,000.00 then.\r\nThe payment was not updated.";
        // Clicked twice because a refusal that also took over the fresh amount would let the
        // second click overwrite the 4000.
        for (int click = 0; click < 2; ++click) {
            SCOPED_TRACE(click);
            dialogs.Expect(refusal).WithStyle(ui::vbCritical);
            support::Click(first.optOptions[0]);
            EXPECT_TRUE(first.IsLoaded());
            EXPECT_EQ(stored(), 4000);
        }
        lookUp(first);
        EXPECT_EQ(first.txtAmount->text(), "4000");
        first.txtAmount->setText("4500");
        dialogs.Expect("Data successfully saved!");
        support::Click(first.optOptions[0]);
        EXPECT_FALSE(first.IsLoaded());
    });
    openers::FindCommand("mnuUpdateLumpsumPayment")();
    EXPECT_EQ(stored(), 4500);
}
