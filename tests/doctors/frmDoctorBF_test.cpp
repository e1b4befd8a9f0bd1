#include "DoctorsFixture.h"

#include "doctors/frmDoctorBF.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabbedDialog.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class DoctorBuildFile : public DoctorsTest {
protected:
    void SetUp() override
    {
        DoctorsTest::SetUp();
        exec({"INSERT INTO Build_File..tbCoSpecialization (SpecializationID, Specialization) VALUES ('SURG', "
              "'SURGERY')",
              "INSERT INTO Build_File..tbCoDocCategory (CategoryID, Category) VALUES ('VIS', 'VISITING')",
              "UPDATE Build_File..tbCoDoctor SET MiddleName = 'SISON', Sex = 'f', Status = 'A', Visiting = 'y', "
              "License = '0045123', TaxNumber = '123-456', SpecializationID = 'SURG', CategoryID = 'VIS', "
              "GrossRental = 15000, LightBill = 1200.5, RoomId = 'MAB-301', RentalVAT = 12, schedday7 = 'CLOSED', "
              "schedday1 = '9-12' WHERE DoctorID = '1001'",
              "UPDATE Build_File..tbCoDoctor SET Sex = 'F', Status = 'I', Birthday = '1970-03-05', isResident = 1, "
              "iscourtesy = 0 WHERE DoctorID = '1002'"});
    }

    static void clickRow(frmDoctorBF& w, int row)
    {
        const QRect cell = w.Grid1->CellRect(row, 1);
        QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {},
                          cell.translated(-w.Grid1->viewport()->pos()).center());
    }

    // Opens the window from the main window's "Doctor" and runs the test's steps while it is up.
    void open(const std::function<void(frmDoctorBF&)>& steps)
    {
        bool shown = false;
        modals.On<frmDoctorBF>([&](frmDoctorBF& w) {
            support::Activate(&w);
            shown = true;
            steps(w);
        });
        run("mnuDoctor");
        EXPECT_TRUE(shown);
    }
};

TEST_F(DoctorBuildFile, OpensOnRentalWithTheFirstDoctorShown)
{
    open([&](frmDoctorBF& w) {
        EXPECT_EQ(w.Caption(), "  Doctor Build File");
        EXPECT_EQ(w.SSTab1->Tab(), 2);
        EXPECT_TRUE(w.SSTab1->TabVisible(0));
        EXPECT_TRUE(w.SSTab1->TabVisible(1));
        EXPECT_EQ(w.lblMode->text(), "( VIEW )");
        EXPECT_EQ(w.lblRecordNum->text(), "[1]  out of  [2]");
        EXPECT_EQ(w.Grid1->Cols(), 5);
        EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "Doctor");
        EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "ALCANTARA, RAMON SISON");
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "1001");
        EXPECT_EQ(w.Grid1->TextMatrix(1, 3), "0045123");
        EXPECT_EQ(w.Grid1->TextMatrix(2, 4), "");
        // The record of row 1, as the display rules give it.
        EXPECT_EQ(w.txtDoctorID->text(), "1001");
        EXPECT_EQ(w.txtName->text(), "ALCANTARA, RAMON SISON");
        EXPECT_EQ(w.txtBday->Text(), "  /  /    ");
        EXPECT_TRUE(w.optMale->isChecked()) << "a lower-case f is not Female";
        EXPECT_TRUE(w.chkStatus->isChecked());
        EXPECT_TRUE(w.chkVisiting->isChecked());
        EXPECT_EQ(w.txtSpCode[0]->text(), "SURG");
        EXPECT_EQ(w.txtspecialization[0]->text(), "SURGERY");
        EXPECT_EQ(w.txtCategory->text(), "VISITING");
        EXPECT_EQ(w.txtSchedule[0]->text(), "CLOSED");
        EXPECT_EQ(w.txtSchedule[1]->text(), "9-12");
        EXPECT_EQ(w.txtBankAccount->text(), "0012-3456-78");
        EXPECT_EQ(w.txtWithTax->text(), "10");
        EXPECT_EQ(w.txtGrossRental->text(), "15000");
        EXPECT_EQ(w.txtLightBill->text(), "1200.5");
        EXPECT_EQ(w.txtTelBill->text(), "0") << "a NULL amount shows 0";
        EXPECT_EQ(w.txtRoomID->text(), "MAB-301");
        EXPECT_EQ(w.txtRentalVat->text(), "12");
        EXPECT_FALSE(w.cmdPrint->isVisible());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.frameDoctor->isEnabled());
        EXPECT_FALSE(w.txtGrossRental->isEnabled());
        for (QWidget* never : std::initializer_list<QWidget*>{w.txtVendorID, w.txtVendor, w.cmdVend, w.fraSignature})
            EXPECT_FALSE(never->isEnabled()) << never->objectName().toStdString();

        // The second doctor: a Female, inactive resident born on 03/05/1970.
        clickRow(w, 2);
        EXPECT_EQ(w.txtDoctorID->text(), "1002");
        EXPECT_EQ(w.lblRecordNum->text(), "[2]  out of  [2]");
        EXPECT_EQ(w.txtBday->Text(), "03/05/1970");
        EXPECT_TRUE(w.optFemale->isChecked());
        EXPECT_FALSE(w.chkStatus->isChecked());
        EXPECT_TRUE(w.chkResident->isChecked());
        EXPECT_FALSE(w.chkVisiting->isChecked());
        EXPECT_EQ(w.txtGrossRental->text(), "0");
    });
}

TEST_F(DoctorBuildFile, AddClearsTheRecordKeepingWhatItLeavesAndCancelShowsRowOne)
{
    open([&](frmDoctorBF& w) {
        w.cmdAdd->click();
        EXPECT_EQ(w.SSTab1->Tab(), 0) << "Add brings the record's tab forward";
        EXPECT_EQ(w.lblMode->text(), "( ADD ) ");
        EXPECT_EQ(w.lblRecordNum->text(), "NEW");
        EXPECT_TRUE(w.frameDoctor->isEnabled());
        EXPECT_TRUE(w.txtDoctorID->isEnabled());
        EXPECT_TRUE(w.txtDoctorID->hasFocus());
        EXPECT_FALSE(w.Grid1->isEnabled());
        EXPECT_FALSE(w.cmdAdd->isEnabled());
        EXPECT_TRUE(w.cmdCancel->isEnabled());
        EXPECT_EQ(w.txtDoctorID->text(), "");
        EXPECT_EQ(w.txtLastName->text(), "");
        EXPECT_FALSE(w.optMale->isChecked());
        EXPECT_FALSE(w.optFemale->isChecked());
        EXPECT_EQ(w.txtBday->Text(), "  /  /    ");
        EXPECT_EQ(w.txtGrossRental->text(), "0");
        EXPECT_EQ(w.txtRoomID->text(), "");
        // Left as they were: category, bank account, flags, schedule and VAT %.
        EXPECT_EQ(w.txtCategoryID->text(), "VIS");
        EXPECT_EQ(w.txtBankAccount->text(), "0012-3456-78");
        EXPECT_TRUE(w.chkVisiting->isChecked());
        EXPECT_EQ(w.txtSchedule[0]->text(), "CLOSED");
        EXPECT_EQ(w.txtRentalVat->text(), "12");
        EXPECT_TRUE(w.chkStatus->isChecked());

        support::Type(w.txtDoctorID, "X9");
        w.cmdCancel->click();
        EXPECT_EQ(w.lblMode->text(), "( VIEW)");
        EXPECT_EQ(w.txtDoctorID->text(), "1001");
        EXPECT_EQ(w.lblRecordNum->text(), "[1]  out of  [2]");
        EXPECT_FALSE(w.frameDoctor->isEnabled());
        EXPECT_TRUE(w.cmdAdd->isEnabled());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_TRUE(w.txtSearch->hasFocus());
    });
}

TEST_F(DoctorBuildFile, CancelAfterEditShowsTheEditedDoctorAsStored)
{
    open([&](frmDoctorBF& w) {
        clickRow(w, 2);
        w.cmdEdit->click();
        EXPECT_EQ(w.lblMode->text(), "( EDIT )");
        EXPECT_EQ(w.SSTab1->Tab(), 0);
        EXPECT_FALSE(w.txtDoctorID->isEnabled());
        EXPECT_TRUE(w.txtLastName->hasFocus());
        support::Type(w.txtLastName, "X");
        w.cmdCancel->click();
        EXPECT_EQ(w.Grid1->Row(), 2);
        EXPECT_EQ(w.txtDoctorID->text(), "1002");
        EXPECT_EQ(w.txtLastName->text(), "BUENAVENTURA");
        EXPECT_EQ(w.lblMode->text(), "( VIEW)");
        // Refresh reads the current row's doctor again without reloading the list.
        exec({"UPDATE Build_File..tbCoDoctor SET LastName = 'BUENA', GrossRental = 900 WHERE DoctorID = '1002'"});
        w.cmdRefresh->click();
        EXPECT_EQ(w.txtLastName->text(), "BUENA");
        EXPECT_EQ(w.txtGrossRental->text(), "900");
        EXPECT_EQ(w.Grid1->TextMatrix(2, 1), "BUENAVENTURA, CARMELA ");
    });
}

TEST_F(DoctorBuildFile, EscClosesInAnyModeWithoutAQuestion)
{
    open([&](frmDoctorBF& w) {
        w.cmdAdd->click();
        support::Type(w.txtDoctorID, "X9");
        support::Press(w.txtDoctorID, Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File..tbCoDoctor"), 2);
}

TEST_F(DoctorBuildFile, AnEmptyFileSaysSoAndDisablesEdit)
{
    exec({"DELETE FROM Build_File..tbCoDoctor"});
    dialogs.Expect("The Doctor build file has no records. Click ADD to insert records!")
        .WithTitle("Notification")
        .WithStyle(ui::vbInformation);
    open([&](frmDoctorBF& w) {
        EXPECT_FALSE(w.cmdEdit->isEnabled());
        EXPECT_TRUE(w.cmdAdd->isEnabled());
    });
}

} // namespace
