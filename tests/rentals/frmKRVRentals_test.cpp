/*
 * Drives the electric bill window end to end and compares what it shows with the statements it
 * sends. Each test passes a script to a shared helper, which opens the window modally, generates
 * the charges for a period and then lets the script type and assess. Typed light and goodwill
 * become save statements, while a period without assessments sends none. The tests also check that
 * a charged assessment is offered neither here nor in the other rentals window.
 */
#include "ElectricBillFixture.h"

#include "platform/ui/DatePicker.h"
#include "rentals/frmKRVRentals.h"

#include <QPushButton>

namespace {

class KrvElectricBill : public ElectricBillTest {
protected:
    // No menu offers the window: it is shown as its one opener shows it.
    void open(const QDate& start, const std::function<void(frmKRVRentals&)>& script)
    {
        // The handler has to be registered before Show, as the script runs while the modal window
        // is up.
        modals.On<frmKRVRentals>([=, this](frmKRVRentals& w) {
            EXPECT_EQ(w.Caption(), "Charge Electric Bill");
            EXPECT_EQ(row(*w.grdCharges, 0),
                      QStringList({"Reference #", "Occupant", "Rental", "EVAT", "WTAX", "Mon. Dues", "CCTV", "Phone",
                                   "Water", "Cable", "Light", "Watts", "", "", "GoodWill"}));
            // Before Generate the grid holds its header and one blank line.
            EXPECT_EQ(w.grdCharges->Rows(), 2);
            w.dtpPeriod[0]->SetValue(start);
            support::Click(w.cmdGenerate);
            script(w);
        });
        frmKRVRentals::Default().Show(ui::Modal);
    }
};

TEST_F(KrvElectricBill, AssessPostsTheTypedLightAndTheGoodwill)
{
    open(QDate(2026, 3, 1), [&](frmKRVRentals& w) {
        ctlGrid& charges = *w.grdCharges;
        ASSERT_EQ(charges.Rows(), 3);
        // The list counts from 0 and the grid from 1, so Light is entry 10 here but column 11 in
        // typeInCell.
        EXPECT_EQ(row(charges, 1),
                  QStringList({"105R", "ALCANTARA, RAMON SISON", "15,000.00", "1,800.00", "-750.00", "0.00", "0.00",
                               "800.00", "0.00", "0.00", "0.00", "0.00", "01001R", "01001B", "0.00"}));
        EXPECT_EQ(row(charges, 2).mid(10), QStringList({"0.00", "0.00", "01002R", "01002B", "0.00"}));
        typeInCell(charges, 1, 11, "1250");
        typeInCell(charges, 1, 12, "100");
        EXPECT_EQ(charges.GetText(1, 11), "1,250.00"); // typed, never worked out
        typeInCell(charges, 2, 11, "0");
        typeInCell(charges, 2, 15, "500");
        dialogs.Expect("Data was successfully saved.").WithStyle(ui::vbInformation).WithTitle("Information");
        support::Click(w.fltAssess);
        EXPECT_FALSE(w.IsLoaded());
    });
    const QString save = "BILLING..sp_Tolv_SaveLightBill ";
    // Each line sends only what was charged: 1250 with 100 watts under '13', and 500 goodwill
    // under 'MH' without a watts value. The zero light of the second line sends no statement.
    EXPECT_EQ(saves(), QStringList({save + "'01001R', '01001B', 'ALCANTARA, RAMON SISON', '105R', '13', '03/31/2026', "
                                           "'00123', 1250, 100",
                                    save + "'01002R', '01002B', 'BUENAVENTURA, CARMELA YAP', '106R', 'MH', "
                                           "'03/31/2026', '00123', 500"}));
    EXPECT_EQ(posted().size(), 2);
}

TEST_F(KrvElectricBill, AChargedAssessmentIsNotOfferedAgainInEitherWindow)
{
    // The first is charged with its light alone, the second with its goodwill alone.
    open(QDate(2026, 3, 1), [&](frmKRVRentals& w) {
        typeInCell(*w.grdCharges, 1, 11, "1250");
        typeInCell(*w.grdCharges, 2, 15, "500");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
    });
    const QStringList charged = posted();
    ASSERT_EQ(charged.size(), 2);
    open(QDate(2026, 3, 1), [&](frmKRVRentals& w) { assessNothingLeft(w); });
    EXPECT_EQ(posted(), charged);
    // The client variant's lines charge an assessment for the other window too.
    generateMarch([&](frmRentals& w) {
        // An empty first cell means that March offers no assessment in the other window either.
        EXPECT_EQ(w.grdCharges->GetText(1, 1), "");
        w.Unload();
    });
    EXPECT_EQ(modals.Shown<frmRentals>(), 1);
}

TEST_F(KrvElectricBill, APeriodWithoutAssessmentsWritesNothingAndStillCloses)
{
    open(QDate(2026, 3, 1), [&](frmKRVRentals& w) {
        ASSERT_EQ(w.grdCharges->Rows(), 3);
        // Ending the period on March 10 drops both assessments, so three rows shrink to the header
        // and a blank line.
        w.dtpPeriod[1]->SetValue(QDate(2026, 3, 10));
        support::Click(w.cmdGenerate);
        EXPECT_EQ(w.grdCharges->Rows(), 2);
        EXPECT_EQ(w.grdCharges->GetText(1, 1), "");
        dialogs.Expect("Data was successfully saved.");
        support::Click(w.fltAssess);
        EXPECT_FALSE(w.IsLoaded());
    });
    // The success message appears although nothing was saved, so only the statement log tells the
    // two outcomes apart.
    EXPECT_TRUE(saves().isEmpty());
    EXPECT_EQ(sent().filter("sp_TOLV_LoadAssessRental").last(),
              "BILLING..sp_TOLV_LoadAssessRental '03/01/2026', '03/10/2026'");
}

} // namespace
