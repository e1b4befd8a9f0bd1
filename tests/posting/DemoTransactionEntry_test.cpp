/*
 * Types four lines into the entry window by key events and reads back what its grid shows. The
 * handlers are registered first, because the window's script runs inside the modal Show and ends
 * by unloading it.
 */
#include "PostingFixture.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

// Lines typed on a stay of the demo hospital. With AR_SCREENSHOT_DIR set, the window with its lines
// is also saved as a picture there.
class DemoTransactionEntryTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ConnectPostingComponents(connection_);
    }
};

TEST_F(DemoTransactionEntryTest, ADemoStayTakesLinesPricedByItsRoomClass)
{
    const QString hospNum = scalar("select HospNum from Patient_Data..tbPatient where IDNum = '0000501'").toString();
    // A code list opens here only when a typed code needs a search, which fails the test with the
    // search's caption and criteria. Cancelling it lets the run go on to its end.
    modals.On<components::frmCodeList>([](components::frmCodeList& list) {
        ADD_FAILURE() << list.SearchCaption.toStdString() << " / " << list.Criteria.toStdString();
        list.cmdCancel->click();
    });
    modals.On<frmTransactionEntry>([](frmTransactionEntry& w) {
        w.show();
        const auto enter = [&w](const QString& text) {
            // A null text sends Enter alone and leaves the cell's content as offered; any other
            // text replaces it.
            if (!text.isNull()) {
                w.txtRevenueEntry->selectAll();
                QTest::keyClick(w.txtRevenueEntry, Qt::Key_Backspace);
                QTest::keyClicks(w.txtRevenueEntry, text);
            }
            QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
        };
        // The keys follow the cells the editor visits, seven for LB, seven for XR, six for RB and
        // two for MD, so one entry more or less puts the later ones in the wrong cells.
        for (const QString& keys : {"LB", "LB102", "", "2",  "", "",  "",     "XR", "XR100", "D-0001", "1",
                                    "",   "",      "", "RB", "", "3", "4500", "",   "",      "MD",     "1002"})
            enter(keys.isEmpty() ? QString() : keys);
        EXPECT_FALSE(w.RateClass().isEmpty());
        EXPECT_EQ(w.grdRevenueEntry->TextMatrix(1, posting::colItemCode), "LB102");
        // The typed 4500 stands as the amount of row 3; the 3 typed before it does not multiply
        // it.
        EXPECT_EQ(w.grdRevenueEntry->TextMatrix(3, posting::colAmount), "4500.00");
        EXPECT_EQ(w.grdRevenueEntry->TextMatrix(4, posting::colDescription), "DR. BUENAVENTURA, CARMELA");
        EXPECT_NE(w.txtGross->text(), "0.00");
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            w.grab().save(folder + "/" + w.ClassName() + ".png");
        w.Unload();
    });
    frmTransactionEntry& w = frmTransactionEntry::Default();
    w.HospNum = hospNum;
    w.AdmissionNumber = "0000501";
    w.FormType = "Transaction Entry";
    w.Load();
    w.Show(ui::Modal);
    EXPECT_EQ(modals.Shown<frmTransactionEntry>(), 1);
}
