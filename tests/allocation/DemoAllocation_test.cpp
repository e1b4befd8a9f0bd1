/*
 * Opens the demo database and follows a lump-sum receipt from the main menu command through the
 * picker to the allocation window. Handlers are nested: the picker's handler registers the
 * allocation window's before clicking the button that opens it. The first test checks balances and
 * the picker's reload afterwards; the second measures how both windows look, using the two helpers
 * between them.
 */
#include "accounts/AccountsFixture.h"
#include "allocation/AllocationCommands.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmShowAllocation.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

// From the main window's command, the demo hospital's lump-sum receipt is found, a stay of its account
// chosen and the allocation window opened with the stay's balances and fees. With AR_SCREENSHOT_DIR set,
// the allocation window is also saved as a picture there.
class DemoAllocationTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    // The database is opened first because the components are connected through connection_, and
    // the commands are registered last, before a test looks one up.
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ConnectComponents(connection_);
        allocation::RegisterCommands();
    }
};

TEST_F(DemoAllocationTest, AReceiptOfTheDemoHospitalOpensTheAllocationOfOneOfItsStays)
{
    // Min settles on one receipt however many the demo data holds, so repeated runs use the same
    // one.
    const QString receipt = scalar("Select Min(RefNum) From Billing..tbCashLumpSum Where RefNum Like 'LS%'").toString();
    ASSERT_FALSE(receipt.isEmpty());
    int reloads = 0;
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        support::Activate(&picker);
        picker.txtORNum->setText(receipt);
        // The two buttons work in order: cmdFind[1] searches and fills the list, then cmdFind[0]
        // takes the found receipt and fills the grid of stays.
        support::Click(picker.cmdFind[1]);
        ASSERT_EQ(picker.lvwLookUp->Count(), 1);
        support::Click(picker.cmdFind[0]);
        ui::FlexGrid& stays = *picker.lvwPatients;
        // The grid counts its heading row, so two rows mean at least one stay.
        ASSERT_GE(stays.Rows(), 2);
        // Registered before cmdSelect is clicked, and takes the receipt by copy so that it does
        // not lean on the enclosing handler's variables.
        modals.On<frmAllocationPayment>([=, this](frmAllocationPayment& w) {
            EXPECT_EQ(w.txtDocNum->text(), receipt);
            EXPECT_GT(lang::Val(w.txtHospBill->text()), 0);
            EXPECT_GT(w.RunningBalance, lang::Currency(0));
            EXPECT_FALSE(w.txtRemittance->text().isEmpty());
            const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
            if (!folder.isEmpty()) {
                // The picture is at least 1000 by 760, and larger where the layout asks for more.
                w.resize(w.sizeHint().expandedTo(QSize(1000, 760)));
                w.grab().save(folder + "/" + w.ClassName() + ".png");
            }
        });
        support::Click(picker.cmdSelect);
        EXPECT_EQ(modals.Shown("frmAllocationPayment"), 1);
        // Cleared after the allocation window has closed, so only what the picker sends on being
        // activated again is counted.
        connection_->Log().Clear();
        support::Activate(&picker);
        for (const QString& sql : sent())
            reloads += sql.startsWith("Billing..sp_TOLV_SearchAllocatedPayments") ? 1 : 0;
    });
    openers::FindCommand("mnuSubAllocationOfPayment")();
    EXPECT_EQ(modals.Shown("frmShowAllocation"), 1);
    // Coming back to the picker must read the allocated payments once: 0 would leave old figures
    // on show, 2 would be a needless second query.
    EXPECT_EQ(reloads, 1);
}

namespace {

// The boxes of a window that show only part of their text.
QStringList cutBoxes(const QWidget& window)
{
    QStringList cut;
    // A box counts as cut when its text is wider than the box less 8 pixels: in a box of 100, text
    // of 93 is reported and text of 92 is not. Hidden boxes are passed over.
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        if (box->isVisibleTo(&window) && box->fontMetrics().horizontalAdvance(box->text()) > box->width() - 8)
            cut << box->objectName() + " " + box->text();
    return cut;
}

// Counts visible labels whose text matches exactly, so a title drawn twice gives 2 and a missing
// one 0.
int visibleLabels(const QWidget& window, const QString& text)
{
    int count = 0;
    for (const QLabel* label : window.findChildren<QLabel*>())
        count += label->isVisibleTo(&window) && label->text() == text ? 1 : 0;
    return count;
}

} // namespace

TEST_F(DemoAllocationTest, TheListOfPaymentsAndTheAllocationShowTheirTitleOnceAndTheirBoxesWhole)
{
    const QString receipt = scalar("Select Min(RefNum) From Billing..tbCashLumpSum Where RefNum Like 'LS%'").toString();
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        EXPECT_EQ(visibleLabels(picker, "List of Lumpsum Payments"), 1);
        support::Activate(&picker);
        picker.txtORNum->setText(receipt);
        support::Click(picker.cmdFind[1]);
        support::Click(picker.cmdFind[0]);
        modals.On<frmAllocationPayment>([=, this](frmAllocationPayment& w) {
            EXPECT_EQ(visibleLabels(w, "Allocation of Payment"), 1);
            EXPECT_FALSE(w.txtPatientName->text().isEmpty());
            // Comparing with an empty list, not a count, makes a failure print the name and text
            // of each cut box.
            EXPECT_EQ(cutBoxes(w), QStringList());
        });
        support::Click(picker.cmdSelect);
        EXPECT_EQ(modals.Shown("frmAllocationPayment"), 1);
    });
    openers::FindCommand("mnuSubAllocationOfPayment")();
}
