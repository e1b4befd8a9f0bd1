/*
 * Drives the doctor build-file window as a clerk would, with clicks and keys, and checks three
 * things: what its boxes show, which statements it sends and what the tables hold afterwards.
 * Tests that need the window go through open(), which registers a handler for the modal window,
 * runs the menu command and carries out the test's steps while the window is up. Message boxes
 * have to be announced with dialogs.Expect before the step that raises them. Stored values are
 * mostly read back after open() returns. One test calls the list's search and row functions
 * directly, with no window.
 */
#include "DoctorsFixture.h"

#include "core/frmReportViewer.h"
#include "doctors/frmDoctorBF.h"
#include "platform/db/Error.h"
#include "platform/lang/Conversions.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabbedDialog.h"
#include "support/OddAmounts.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Fixture on top of the shared doctors fixture. It works with two doctors, 1001 and 1002, whose
// values differ in the flags, sex, birthday and rental terms, so that a box still showing the
// previous doctor is noticed when the row changes.
class DoctorBuildFile : public DoctorsTest {
protected:
    void SetUp() override
    {
        DoctorsTest::SetUp();
        // The odd letter cases are deliberate input: Sex 'f' is shown as Male while Visiting 'y'
        // ticks its box. The lookup rows SURG and VIS give the doctor's codes a text to show.
        // Doctor 1002 gets no rental terms, so his amounts test the display of missing values. The
        // login row starts with empty Remarks, and remarks() reads back what the window adds to
        // it.
        exec({"INSERT INTO Build_File..tbCoSpecialization (SpecializationID, Specialization) VALUES ('SURG', "
              "'SURGERY')",
              "INSERT INTO Build_File..tbCoDocCategory (CategoryID, Category) VALUES ('VIS', 'VISITING')",
              "UPDATE Build_File..tbCoDoctor SET MiddleName = 'SISON', Sex = 'f', Status = 'A', Visiting = 'y', "
              "License = '0045123', TaxNumber = '123-456', SpecializationID = 'SURG', CategoryID = 'VIS', "
              "GrossRental = 15000, LightBill = 1200.5, RoomId = 'MAB-301', RentalVAT = 12, schedday7 = 'CLOSED', "
              "schedday1 = '9-12' WHERE DoctorID = '1001'",
              "UPDATE Build_File..tbCoDoctor SET Sex = 'F', Status = 'I', Birthday = '1970-03-05', isResident = 1, "
              "iscourtesy = 0 WHERE DoctorID = '1002'",
              "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, Remarks) VALUES ('00123', '')"});
    }

    // Clicks the middle of the doctor column in the given row. The cell's rectangle is shifted by
    // the viewport's position because the mouse event goes to the viewport, which counts from its
    // own corner and not from the grid's. The row has to be in view for the click to land on it.
    static void clickRow(frmDoctorBF& w, int row)
    {
        const QRect cell = w.Grid1->CellRect(row, 1);
        QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {},
                          cell.translated(-w.Grid1->viewport()->pos()).center());
    }

    // Replaces a build-file procedure for the test's length.
    void replaceBuildFileProcedure(const QString& name, localserver::ProcedureFn fn)
    {
        // Read the registered procedure before registering the new one under the same name;
        // afterwards the lookup would return the replacement and there would be nothing to put
        // back.
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Build_File", name);
        localserver::Registry::AddProcedure("Build_File", name, std::move(fn));
        // The closure holds copies of the name and the saved function, because it runs long after
        // this call has returned.
        restoreBuildFile_.push_back([name, saved] { localserver::Registry::AddProcedure("Build_File", name, saved); });
    }
    // Puts the procedures back before the base class tears down. The registry is reached through
    // static functions and not through the fixture, so a replacement left in it would carry over
    // to the next test.
    void TearDown() override
    {
        for (auto& restore : restoreBuildFile_)
            restore();
        DoctorsTest::TearDown();
    }
    // One undo step for each replaced procedure. A test may run a step itself to bring the real
    // procedure back halfway; the step stays in the list and TearDown runs it again, which just
    // registers the same saved function once more.
    std::vector<std::function<void()>> restoreBuildFile_;

    // Reads the first row that comes back, without asking for an employee, so it relies on the
    // login row inserted in SetUp.
    QString remarks() { return scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin").toString(); }
    // Opens the window on a workstation of its own, showing the first doctor, as a second clerk does.
    std::shared_ptr<db::Connection> showOnSecondWorkstation(frmDoctorBF& second)
    {
        // The caller keeps the returned connection and passes it to AsWorkstation for the later
        // steps of the second clerk. The window is shown modeless so that this call returns and
        // the first clerk's modal window can be opened beside it. The caller also unloads the
        // second window when done.
        const std::shared_ptr<db::Connection> other = SecondWorkstation();
        AsWorkstation(other, [&] {
            second.Load();
            second.Show(ui::Modeless);
            support::Activate(&second);
        });
        return other;
    }

    // Replaces a box's text by keys, not by setText, so the box's own key rules (upper case,
    // length limit, refused characters) apply as they do for a clerk. An empty text leaves the box
    // empty. Taking the focus also means that the box left behind goes through its leaving check.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        support::Press(box, Qt::Key_Delete);
        support::Type(box, text);
    }

    // Opens the window from the main window's "Doctor" and runs the test's steps while it is up.
    void open(const std::function<void(frmDoctorBF&)>& steps)
    {
        // The flag is shared by pointer because the handler captures by value: a plain bool would
        // be copied, and the check after run() would not see the change.
        const auto shown = std::make_shared<bool>(false);
        // The handler must be in place before the menu command runs, since the window is modal and
        // the steps have to happen while it is up.
        modals.On<frmDoctorBF>([=, this](frmDoctorBF& w) {
            support::Activate(&w);
            *shown = true;
            steps(w);
        });
        run("mnuDoctor");
        // Without this check a menu command that failed to open the window would skip the steps,
        // and a test whose expectations all sit inside them would pass.
        EXPECT_TRUE(*shown);
    }
};

// Checks the state right after opening: the Rental page in front, the first row's record shown,
// nothing editable. It then moves to the second row to see that each box follows the row.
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
        // The doctor column joins last name, a comma, first name and middle name. The list is
        // ordered by name, so doctor 1001 stands in row 1.
        EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "ALCANTARA, RAMON SISON");
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "1001");
        EXPECT_EQ(w.Grid1->TextMatrix(1, 3), "0045123");
        // Row 2 has no stored value for this column, and the cell shows an empty text for it.
        EXPECT_EQ(w.Grid1->TextMatrix(2, 4), "");
        // The record of row 1, as the display rules give it.
        EXPECT_EQ(w.txtDoctorID->text(), "1001");
        EXPECT_EQ(w.txtName->text(), "ALCANTARA, RAMON SISON");
        // A missing birthday leaves the mask with its slashes and blanks, so the box is compared
        // with the bare mask and not with an empty string.
        EXPECT_EQ(w.txtBday->Text(), "  /  /    ");
        EXPECT_TRUE(w.optMale->isChecked()) << "a lower-case f is not Female";
        EXPECT_TRUE(w.chkStatus->isChecked());
        EXPECT_TRUE(w.chkVisiting->isChecked());
        EXPECT_EQ(w.txtSpCode[0]->text(), "SURG");
        EXPECT_EQ(w.txtspecialization[0]->text(), "SURGERY");
        EXPECT_EQ(w.txtCategory->text(), "VISITING");
        // The schedule boxes start with the seventh day: box 0 shows schedday7 and box 1 shows
        // schedday1. Keep this shift in mind when reading the order of the saved values further
        // down.
        EXPECT_EQ(w.txtSchedule[0]->text(), "CLOSED");
        EXPECT_EQ(w.txtSchedule[1]->text(), "9-12");
        EXPECT_EQ(w.txtBankAccount->text(), "0012-3456-78");
        EXPECT_EQ(w.txtWithTax->text(), "10");
        EXPECT_EQ(w.txtGrossRental->text(), "15000");
        // Amounts read from the table are shown as short as possible, 1200.5 and not 1200.50.
        // Amounts typed and checked by the window get two decimals instead.
        EXPECT_EQ(w.txtLightBill->text(), "1200.5");
        EXPECT_EQ(w.txtTelBill->text(), "0") << "a NULL amount shows 0";
        EXPECT_EQ(w.txtRoomID->text(), "MAB-301");
        EXPECT_EQ(w.txtRentalVat->text(), "12");
        EXPECT_FALSE(w.cmdPrint->isVisible());
        screenshot(w, "frmDoctorBF");
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.frameDoctor->isEnabled());
        EXPECT_FALSE(w.txtGrossRental->isEnabled());
        for (QWidget* never : std::initializer_list<QWidget*>{w.txtVendorID, w.txtVendor, w.cmdVend, w.fraSignature})
            EXPECT_FALSE(never->isEnabled()) << never->objectName().toStdString();

        // The second doctor: a Female, inactive resident born on 03/05/1970.
        clickRow(w, 2);
        // One click on a row is enough to load its record and to move the record counter; no other
        // button is needed.
        EXPECT_EQ(w.txtDoctorID->text(), "1002");
        EXPECT_EQ(w.lblRecordNum->text(), "[2]  out of  [2]");
        EXPECT_EQ(w.txtBday->Text(), "03/05/1970");
        EXPECT_TRUE(w.optFemale->isChecked());
        EXPECT_FALSE(w.chkStatus->isChecked());
        EXPECT_TRUE(w.chkResident->isChecked());
        EXPECT_FALSE(w.chkVisiting->isChecked());
        // This doctor has no rental terms, so the 0 also proves that the first doctor's 15000 was
        // cleared from the box.
        EXPECT_EQ(w.txtGrossRental->text(), "0");
    });
}

// Every value of the stored record is shown in its own box.
TEST_F(DoctorBuildFile, TheRecordShowsEachStoredValueInItsBox)
{
    // The values are all different, so two boxes that had swapped their columns would be caught.
    // Values not set here, such as the licence and the middle name, come from the fixture.
    exec({"UPDATE Build_File..tbCoDoctor SET commoncode = 'RA', doctoraddress = '12 RIZAL ST.', CardCode = 'CC-7', "
          "DoctorInfo = 'ORTHO', EmailAdd = 'ra@demo.ph', PhilHealthNum = 'PH-101', PMANum = 'PMA-202', "
          "TinNum = 'TIN-303', CellNum = '0917-555-0101', TelNo = '555-0199', PMCC = 'PMCC-9', Title = 'MD', "
          "DrClinic = 'MAB 301', ClinicInfo = 'BY APPOINTMENT', TelBill = 800, WaterBill = 150, Cable = 95, "
          "RentalWTax = 5, ElectricRate = 11.5 WHERE DoctorID = '1001'"});
    open([&](frmDoctorBF& w) {
        // Some boxes are not named after their column: RentalWTax is shown in txtTaxPercent,
        // ElectricRate in txtRate and DrClinic in txtDocClinic. The doctor's code is expected in
        // txtCode as well as in txtDoctorID.
        const struct {
            QLineEdit* box;
            const char* shown;
        } boxes[] = {{w.txtCommonCode, "RA"},
                     {w.txtLastName, "ALCANTARA"},
                     {w.txtFirstName, "RAMON"},
                     {w.txtMiddleName, "SISON"},
                     {w.txtAddress, "12 RIZAL ST."},
                     {w.txtCardCode, "CC-7"},
                     {w.txtDoctorInfo, "ORTHO"},
                     {w.txtEmailAdd, "ra@demo.ph"},
                     {w.txtPhilHealth, "PH-101"},
                     {w.txtPMA, "PMA-202"},
                     {w.txtTin, "TIN-303"},
                     {w.txtCPNum, "0917-555-0101"},
                     {w.txtTelephone, "555-0199"},
                     {w.txtLicense, "0045123"},
                     {w.txtPMCC, "PMCC-9"},
                     {w.txtTaxNum, "123-456"},
                     {w.txtTitle, "MD"},
                     {w.txtDocClinic, "MAB 301"},
                     {w.txtCategoryID, "VIS"},
                     {w.txtCode, "1001"},
                     {w.txtTelBill, "800"},
                     {w.txtWaterBill, "150"},
                     {w.txtCable, "95"},
                     {w.txtTaxPercent, "5"},
                     {w.txtRate, "11.5"}};
        for (const auto& b : boxes)
            EXPECT_EQ(b.box->text(), b.shown) << b.box->objectName().toStdString();
        // ClinicInfo is shown in a box of several lines, which is not a QLineEdit and so cannot
        // stand in the table above.
        EXPECT_EQ(w.txtDoctorsInfo->toPlainText(), "BY APPOINTMENT");
    });
}

// On the record's page no control lies over another, and each caption stands left of its box, on its line.
TEST_F(DoctorBuildFile, EachControlOfTheRecordHasAPlaceOfItsOwn)
{
    open([&](frmDoctorBF& w) {
        // Add brings the record's page forward. The window opens on the Rental page, where the
        // record's controls would not count as visible and the list below would be empty.
        w.cmdAdd->click();
        // Controls may sit in different parents, so their rectangles are first expressed in the
        // window's coordinates; otherwise comparing them would mean nothing.
        const auto place = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint()), c->size()); };
        QList<QWidget*> controls;
        for (QWidget* c : w.frameDoctor->findChildren<QWidget*>())
            if ((qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c) ||
                 qobject_cast<QPlainTextEdit*>(c)) &&
                c->isVisibleTo(&w))
                controls << c;
        // Guards the loops below: if the filter found few controls or none, they would compare
        // nothing and pass.
        ASSERT_GT(controls.size(), 50);
        // Starting j at i + 1 compares each pair once and no control with itself. Rectangles that
        // merely stand side by side share no pixel and do not count as intersecting.
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(place(controls[i]).intersects(place(controls[j])))
                    << controls[i]->objectName().toStdString() << " over " << controls[j]->objectName().toStdString();
        // The captions are matched with their exact blanks, as in "Vendor Code  " and " TIN".
        const struct {
            const char* caption;
            QWidget* box;
        } rows[] = {{"Vendor Code  ", w.txtVendorID},   {"Telephone", w.txtTelephone},
                    {"Mobile #", w.txtCPNum},           {" TIN", w.txtTin},
                    {"With Holding Tax", w.txtWithTax}, {"Title", w.txtTitle}};
        for (const auto& row : rows) {
            // The helper answers with an empty string when caption and box are placed as they
            // should be; otherwise its text appears in the failure message.
            EXPECT_EQ(support::CaptionBeforeBox(w.frameDoctor, row.caption, row.box), QString());
        }
        w.cmdCancel->click();
    });
}

// Add clears part of the record and leaves the rest of the doctor shown before. What is left is
// not just display: it goes into the new doctor's record on saving, as the insert statement
// checked further down shows with 'VIS', the bank account, the schedule and VAT 12.
TEST_F(DoctorBuildFile, AddClearsTheRecordKeepingWhatItLeavesAndCancelShowsRowOne)
{
    open([&](frmDoctorBF& w) {
        w.cmdAdd->click();
        EXPECT_EQ(w.SSTab1->Tab(), 0) << "Add brings the record's tab forward";
        // The mode texts are compared blank for blank: Add has a blank at the end, opening and a
        // finished save give "( VIEW )", and Cancel gives "( VIEW)".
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
        // Neither sex is chosen for a new doctor, which lets the save ask for one instead of
        // storing the previous doctor's.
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
        // Cancel drops the typed code, goes back to row 1 and hands the focus to the search box,
        // so the clerk can look for the next doctor at once.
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

// Unlike Cancel after Add, Cancel after Edit stays on the doctor being edited, here row 2, and
// reads his record again so that the typed text disappears.
TEST_F(DoctorBuildFile, CancelAfterEditShowsTheEditedDoctorAsStored)
{
    open([&](frmDoctorBF& w) {
        clickRow(w, 2);
        w.cmdEdit->click();
        EXPECT_EQ(w.lblMode->text(), "( EDIT )");
        EXPECT_EQ(w.SSTab1->Tab(), 0);
        // The code identifies the stored record, so it is locked while editing and the focus
        // starts on the last name.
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
        // The list keeps the old name until it is loaded again. The blank at the end is the join
        // before an empty middle name.
        EXPECT_EQ(w.Grid1->TextMatrix(2, 1), "BUENAVENTURA, CARMELA ");
    });
}

// No message is announced here, in keeping with a window that closes without asking even though a
// code has been typed in add mode.
TEST_F(DoctorBuildFile, EscClosesInAnyModeWithoutAQuestion)
{
    open([&](frmDoctorBF& w) {
        w.cmdAdd->click();
        support::Type(w.txtDoctorID, "X9");
        support::Press(w.txtDoctorID, Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded());
    });
    // Still the two doctors of the fixture: the typed code X9 was not stored on closing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File..tbCoDoctor"), 2);
}

TEST_F(DoctorBuildFile, AnEmptyFileSaysSoAndDisablesEdit)
{
    exec({"DELETE FROM Build_File..tbCoDoctor"});
    // Announced before open(), because the window raises this message while opening, before the
    // test's steps get their turn.
    dialogs.Expect("The Doctor build file has no records. Click ADD to insert records!")
        .WithTitle("Notification")
        .WithStyle(ui::vbInformation);
    open([&](frmDoctorBF& w) {
        EXPECT_FALSE(w.cmdEdit->isEnabled());
        EXPECT_TRUE(w.cmdAdd->isEnabled());
    });
}

// Follows the rental terms from the typed text through the statement and the table back to the
// boxes.
TEST_F(DoctorBuildFile, RentalEditAndSaveStoreTheTermsAsNumbers)
{
    open([&](frmDoctorBF& w) {
        EXPECT_FALSE(w.cmdRentalSave->isEnabled());
        w.cmdRentalEdit->click();
        EXPECT_TRUE(w.txtGrossRental->isEnabled());
        EXPECT_TRUE(w.txtRoomID->isEnabled());
        EXPECT_FALSE(w.cmdRentalEdit->isEnabled());
        // The inputs cover the conversions: "1,500.00" is sent as 1500, an empty amount as 0, and
        // the room is trimmed with its apostrophe doubled for SQL.
        retype(w.txtGrossRental, "1,500.00");
        retype(w.txtLightBill, "");
        retype(w.txtRoomID, " O'HARA 2 ");
        retype(w.txtRentalVat, "12");
        retype(w.txtRate, "9.75");
        w.cmdRentalSave->click();
        // The values are sent in this order: doctor, gross rental, light bill, three more bills,
        // room, withholding tax, electric rate and VAT. A term not touched is sent too, so the
        // statement replaces the whole set of terms.
        EXPECT_EQ(sentLike("TOLV_Update_Doctor"),
                  QStringList{"Billing..TOLV_Update_Doctor '1001', '1500', '0', '0', '0', '0', 'O''HARA 2', '0', "
                              "'9.75', '12'"});
        EXPECT_FALSE(w.txtGrossRental->isEnabled());
        EXPECT_TRUE(w.cmdRentalEdit->isEnabled());
        EXPECT_FALSE(w.cmdRentalSave->isEnabled());
        EXPECT_EQ(w.txtGrossRental->text(), "1500.00") << "the boxes show what was stored";
        // The same amount reads 1500.00 right after the save, as the window formats it, and 1500
        // after Refresh, as it comes from the table.
        w.cmdRefresh->click();
        EXPECT_EQ(w.txtGrossRental->text(), "1500");
        EXPECT_EQ(w.txtRoomID->text(), "O'HARA 2");
        EXPECT_EQ(w.txtRentalVat->text(), "12");
        EXPECT_EQ(w.txtRate->text(), "9.75");
    });
}

// Covers the two ways a rental save can fail: input refused before anything is sent, and an error
// coming back from the server. In both cases the window stays in edit so the clerk can go on.
TEST_F(DoctorBuildFile, RentalSaveRefusesTextAndReportsTheServersTextOnAFailure)
{
    open([&](frmDoctorBF& w) {
        w.cmdRentalEdit->click();
        retype(w.txtTelBill, "abc");
        // The message names the term at fault, and the empty list of sent statements below proves
        // that the check comes before the call.
        dialogs.Expect("Please enter a number in Telephone Bill.")
            .WithTitle("Notification")
            .WithStyle(ui::vbExclamation);
        w.cmdRentalSave->click();
        EXPECT_TRUE(sentLike("TOLV_Update_Doctor").isEmpty());
        EXPECT_TRUE(w.cmdRentalSave->isEnabled()) << "still editing";

        retype(w.txtTelBill, "250");
        replaceProcedure(
            "TOLV_Update_Doctor",
            [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                // Raised as a database error, the way a server failure reaches the window. Its
                // text becomes the first line of the message, followed by the window's own line.
                throw db::Error("The server is busy.");
            });
        dialogs.Expect("The server is busy.\nError saving data.").WithTitle("ERROR SAVING").WithStyle(ui::vbCritical);
        w.cmdRentalSave->click();
        EXPECT_TRUE(w.cmdRentalSave->isEnabled());
        EXPECT_EQ(w.txtTelBill->text(), "250.00");
        // Cancel drops the 250.00 left by the failed save and shows the stored value, a NULL
        // displayed as 0.
        w.cmdRentalCancel->click();
        EXPECT_FALSE(w.txtTelBill->isEnabled());
        EXPECT_EQ(w.txtTelBill->text(), "0") << "Cancel shows the stored terms again";
    });
    EXPECT_EQ(scalar("SELECT ISNULL(TelBill, 0) FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'").toDouble(), 0);
}

// Each odd amount typed into every rental term shows, once the box is left, what the rental save stores, or is
// refused with the focus on the box; a refused box put back as it was stores what it held before.
TEST_F(DoctorBuildFile, EveryRentalTermShowsWhatItStoresOrIsRefused)
{
    // Pointers to members are used because a new window is opened for each odd amount; the table
    // names the boxes once and is applied to whichever window is up. The order matters too: the
    // check at the end matches the expected values with the columns by index.
    const struct {
        QPointer<QLineEdit> frmDoctorBF::*box;
        const char* label;
        const char* column;
    } terms[] = {
        {&frmDoctorBF::txtGrossRental, "Gross Rental", "GrossRental"},
        {&frmDoctorBF::txtLightBill, "Light Bill", "LightBill"},
        {&frmDoctorBF::txtTelBill, "Telephone Bill", "TelBill"},
        {&frmDoctorBF::txtWaterBill, "Water Bill", "WaterBill"},
        {&frmDoctorBF::txtCable, "Cable", "Cable"},
        {&frmDoctorBF::txtTaxPercent, "Withholding Tax %", "RentalWTax"},
        {&frmDoctorBF::txtRate, "Electric Rate", "ElectricRate"},
        {&frmDoctorBF::txtRentalVat, "VAT %", "RentalVAT"},
    };
    // The table is not reset between the amounts, so each window opens on the terms stored by the
    // round before. That is why the value to restore is read from the box and not written down as
    // a constant.
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        const QString stored = odd.stored;
        QStringList expected;
        open([&](frmDoctorBF& w) {
            w.cmdRentalEdit->click();
            for (const auto& term : terms) {
                SCOPED_TRACE(term.label);
                QLineEdit* box = w.*term.box;
                const QString before = box->text();
                retype(box, odd.typed);
                // The expected text decides the case: empty means not a number, a leading minus
                // means below zero, and anything else is the text the box must show after it is
                // left.
                if (stored.isEmpty() || stored.startsWith('-')) {
                    dialogs
                        .Expect(stored.isEmpty() ? QString("Please enter a number in %1.").arg(term.label)
                                                 : QString("%1 cannot be below zero.").arg(term.label))
                        .WithStyle(ui::vbExclamation)
                        .WithTitle("Notification");
                    // Tab tries to leave the box, which sets off the check. Verifying the message
                    // at once ties it to this box, and not to a later one that would raise a
                    // similar message.
                    support::Press(box, Qt::Key_Tab);
                    dialogs.Verify();
                    EXPECT_EQ(QApplication::focusWidget(), box);
                    retype(box, before);
                    support::Press(box, Qt::Key_Tab);
                    // A refused box is put back as it was, so the save stores its former amount.
                    // The text is passed through the same formatting as the stored values below,
                    // since the table's form and the window's form of one amount can differ.
                    expected << lang::PlainAmount(lang::CurrencyOrZero(before));
                    continue;
                }
                support::Press(box, Qt::Key_Tab);
                EXPECT_EQ(box->text(), stored);
                expected << stored;
            }
            support::Click(w.cmdRentalSave);
            EXPECT_TRUE(w.cmdRentalEdit->isEnabled());
        });
        // Both sides are compared as formatted amounts, so the column's own number type and its
        // way of printing decimals do not matter. ISNULL lets a term without a value count as 0.
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(lang::PlainAmount(lang::CCur(
                          scalar(QString("SELECT ISNULL(%1, 0) FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'")
                                     .arg(terms[i].column)))),
                      expected[i])
                << terms[i].column;
    }
    // The doctor's withholding tax follows the same rule in the record's save.
    open([&](frmDoctorBF& w) {
        // This box belongs to the record and not to the rental terms, so it is reached through
        // Edit and stored by the main Save. The single message expected for -1 has to cover both
        // leaving the box and pressing Save.
        w.cmdEdit->click();
        retype(w.txtWithTax, "-1");
        dialogs.Expect("With Holding Tax cannot be below zero.").WithStyle(ui::vbExclamation);
        support::Click(w.cmdSave);
        EXPECT_EQ(QApplication::focusWidget(), w.txtWithTax.data());
        // Amounts are rounded to two decimals and get a leading zero: .125 is shown and stored as
        // 0.13.
        retype(w.txtWithTax, ".125");
        support::Press(w.txtWithTax, Qt::Key_Tab);
        EXPECT_EQ(w.txtWithTax->text(), "0.13");
        dialogs.Expect("Doctor information was updated in the build file.");
        support::Click(w.cmdSave);
    });
    EXPECT_EQ(lang::PlainAmount(lang::CCur(scalar("SELECT WithholdingTax FROM Build_File..tbCoDoctor WHERE DoctorID = "
                                                  "'1001'"))),
              "0.13");
}

TEST_F(DoctorBuildFile, TheScheduleRoomAndClinicInfoTakeNoMoreThanTheirColumnsHold)
{
    open([&](frmDoctorBF& w) {
        w.cmdEdit->click();
        // Of 120 characters typed the box keeps 100. The limit works while typing, so the clerk
        // sees what will be stored.
        retype(w.txtSchedule[1], QString(120, 'M'));
        EXPECT_EQ(w.txtSchedule[1]->text(), QString(100, 'M'));
        // The rental edit is opened while the record is being edited. The room typed here has no
        // rental save of its own; the record's save stores it, as the check after the window
        // shows.
        w.cmdRentalEdit->click();
        // Twelve characters are typed and the first ten stay, MAB-301-EA.
        retype(w.txtRoomID, "MAB-301-EAST");
        EXPECT_EQ(w.txtRoomID->text(), "MAB-301-EA");
        // The clinic information takes many lines: the save says how much it holds.
        w.txtDoctorsInfo->setFocus();
        // 250 + 1 + 250 makes 501 characters, one more than allowed, with the line break counted
        // as one. Text inserted this way gets past any limit on single keys, so the save has to
        // check the length.
        w.txtDoctorsInfo->insertPlainText(QString(250, 'C') + "\n" + QString(250, 'D'));
        dialogs.Expect("Doctors Clinic Info can hold no more than 500 characters.")
            .WithStyle(ui::vbExclamation)
            .WithTitle("Notification");
        support::Click(w.cmdSave);
        EXPECT_EQ(QApplication::focusWidget(), w.txtDoctorsInfo.data());
        EXPECT_TRUE(sentLike("sp_Bui_Update_Doctor_Details").isEmpty());
        // The cursor still stands at the end of the inserted text, so one Backspace removes the
        // last D and leaves exactly 500, the longest text that is accepted.
        support::Press(w.txtDoctorsInfo, Qt::Key_Backspace);
        dialogs.Expect("Doctor information was updated in the build file.");
        support::Click(w.cmdSave);
    });
    EXPECT_EQ(scalar("SELECT schedday1 FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'").toString(),
              QString(100, 'M'));
    EXPECT_EQ(scalar("SELECT RoomId FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'").toString(), "MAB-301-EA");
    EXPECT_EQ(scalar("SELECT ClinicInfo FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'").toString().size(), 500);
}

// Two clerks show one doctor before either saves. The record's save and the rental save each send the whole
// record (or every term) back: the second one to save would write the first clerk's change back as it was, so
// it is refused naming what changed. A save of the clerk's own is no change of another workstation.
TEST_F(DoctorBuildFile, ARecordChangedOnAnotherWorkstationIsNotWrittenOver)
{
    // Declared outside open() because the second window has to outlive the first one's steps; it
    // is unloaded by hand after them.
    frmDoctorBF second;
    const std::shared_ptr<db::Connection> other = showOnSecondWorkstation(second);
    open([&](frmDoctorBF& first) {
        // The whole test depends on both windows having loaded the same doctor before either one
        // saves.
        ASSERT_EQ(second.txtDoctorID->text(), "1001");
        AsWorkstation(other, [&] {
            second.cmdEdit->click();
            retype(second.txtTelephone, "555-0199");
            // The second clerk changes one value of the record and one rental term, and a single
            // press on the record's Save stores both. The refusal below therefore has two columns
            // to name.
            second.SSTab1->SetTab(2);
            second.cmdRentalEdit->click();
            retype(second.txtGrossRental, "16000");
            dialogs.Expect("Doctor information was updated in the build file.");
            support::Click(second.cmdSave);
        });
        first.cmdEdit->click();
        retype(first.txtTitle, "DR.");
        // The message names the columns whose stored value no longer matches what this window
        // loaded. TelNo and GrossRental are named although the first clerk touched neither,
        // because his save would write their old values back.
        dialogs
            .Expect("The record of doctor 1001 was changed on another workstation since it was loaded (TelNo, "
                    "GrossRental). Nothing was saved: please close the window and open it again.\nAn error has "
                    "occured while updating the Doctor's record. Please click on SAVE again.")
            .WithStyle(ui::vbCritical)
            .WithTitle("Notification");
        support::Click(first.cmdSave);
        EXPECT_EQ(first.lblMode->text(), "( EDIT )");
        // Cancel reads the doctor again, which also renews the values this window compares with.
        // The next refusal names Cable alone, although the rental now differs from the one first
        // loaded.
        first.cmdCancel->click();
        first.SSTab1->SetTab(2);

        // The rental terms as the first clerk saw them, before the second one changed them again.
        AsWorkstation(other, [&] {
            // There is no second click on the rental Edit: this step relies on the rental edit
            // begun before the record's save still being on. Its success also shows that the
            // second clerk's own earlier save is not held against him.
            second.SSTab1->SetTab(2);
            retype(second.txtCable, "300");
            support::Click(second.cmdRentalSave);
        });
        first.cmdRentalEdit->click();
        retype(first.txtRoomID, "MAB-302");
        dialogs
            .Expect("The record of doctor 1001 was changed on another workstation since it was loaded (Cable). "
                    "Nothing was saved: please close the window and open it again.\nError saving data.")
            .WithTitle("ERROR SAVING");
        support::Click(first.cmdRentalSave);
        EXPECT_TRUE(first.cmdRentalSave->isEnabled());

        // Shown afresh, the first clerk's rental save and then his record's save go through.
        first.cmdRentalCancel->click();
        // Reading the record again is what lets the following saves through, as it brings in the
        // Cable of 300. The record's save then follows the rental save without another Refresh, so
        // the window must have taken over the room it had just stored.
        first.cmdRefresh->click();
        first.cmdRentalEdit->click();
        retype(first.txtRoomID, "MAB-302");
        support::Click(first.cmdRentalSave);
        first.cmdEdit->click();
        retype(first.txtTitle, "DR.");
        dialogs.Expect("Doctor information was updated in the build file.");
        support::Click(first.cmdSave);
    });
    second.Unload();
    // Both clerks' changes have to be there together: telephone, rental and cable from the second,
    // room and title from the first. One save writing stale values back would show up here.
    db::Recordset kept = connection_->Execute(
        "SELECT TelNo, GrossRental, Cable, RoomId, Title FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'");
    EXPECT_EQ(kept.Fields(0).Text(), "555-0199");
    EXPECT_EQ(kept.Fields(1).Value().toDouble(), 16000);
    EXPECT_EQ(kept.Fields(2).Value().toDouble(), 300);
    EXPECT_EQ(kept.Fields(3).Text(), "MAB-302");
    EXPECT_EQ(kept.Fields(4).Text(), "DR.");
}

// The rental save writes the terms alone: a telephone changed on another workstation does not refuse it, and
// the record's save, which writes the telephone back as this window shows it, is still refused afterwards.
TEST_F(DoctorBuildFile, ARentalSaveIsRefusedOnlyForTheTermsItWrites)
{
    frmDoctorBF second;
    const std::shared_ptr<db::Connection> other = showOnSecondWorkstation(second);
    open([&](frmDoctorBF& first) {
        AsWorkstation(other, [&] {
            second.cmdEdit->click();
            retype(second.txtTelephone, "555-0199");
            dialogs.Expect("Doctor information was updated in the build file.");
            support::Click(second.cmdSave);
        });
        // The telephone has already changed in the table at this point. The rental save passes
        // because it compares just the terms it writes.
        first.SSTab1->SetTab(2);
        first.cmdRentalEdit->click();
        retype(first.txtRoomID, "MAB-302");
        support::Click(first.cmdRentalSave);
        EXPECT_TRUE(first.cmdRentalEdit->isEnabled()) << "the rental save went through";

        first.cmdEdit->click();
        retype(first.txtTitle, "DR.");
        // TelNo alone is named: the room was stored by this window itself. The rental save must
        // not take over the other columns as known, or this save would go through and write the
        // old telephone back.
        dialogs
            .Expect("The record of doctor 1001 was changed on another workstation since it was loaded (TelNo). "
                    "Nothing was saved: please close the window and open it again.\nAn error has occured while "
                    "updating the Doctor's record. Please click on SAVE again.")
            .WithStyle(ui::vbCritical)
            .WithTitle("Notification");
        support::Click(first.cmdSave);
        EXPECT_EQ(first.lblMode->text(), "( EDIT )");
        first.cmdCancel->click();
    });
    second.Unload();
    db::Recordset kept = connection_->Execute(
        "SELECT TelNo, RoomId, ISNULL(Title, '') FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'");
    EXPECT_EQ(kept.Fields(0).Text(), "555-0199");
    EXPECT_EQ(kept.Fields(1).Text(), "MAB-302");
    EXPECT_NE(kept.Fields(2).Text(), "DR.");
}

// The record's save sends the rental terms along with the rest, so text left in those boxes after
// a cancelled rental edit would be stored without the clerk wanting it. Cancel has to put the
// stored terms back first.
TEST_F(DoctorBuildFile, ACancelledRentalEditIsNotStoredByTheNextRecordSave)
{
    open([&](frmDoctorBF& w) {
        ASSERT_EQ(w.txtDoctorID->text(), "1001");
        w.cmdRentalEdit->click();
        retype(w.txtGrossRental, "9999");
        retype(w.txtRoomID, "X-1");
        w.cmdRentalCancel->click();
        EXPECT_EQ(w.txtGrossRental->text(), "15000");
        EXPECT_EQ(w.txtRoomID->text(), "MAB-301");
        EXPECT_EQ(w.txtLightBill->text(), "1200.5");

        // The edit changes just the title, so a rental of 9999 or a room X-1 found in the table
        // afterwards could have come only from the cancelled boxes.
        w.cmdEdit->click();
        retype(w.txtTitle, "DR.");
        dialogs.Expect("Doctor information was updated in the build file.");
        w.cmdSave->click();
    });
    EXPECT_EQ(scalar("SELECT Title FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'").toString(), "DR.");
    EXPECT_EQ(scalar("SELECT GrossRental FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'").toDouble(), 15000);
    EXPECT_EQ(scalar("SELECT RoomId FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'").toString(), "MAB-301");
}

TEST_F(DoctorBuildFile, ACancelledRentalEditOfANewDoctorLeavesNoTermsForHisFirstSave)
{
    // Announced here but raised by the last step inside open(), the press on Save.
    dialogs.Expect("Doctor Information was registered in the build file.").WithTitle("Notification");
    open([&](frmDoctorBF& w) {
        w.cmdAdd->click();
        support::Type(w.txtDoctorID, "D078");
        support::Type(w.txtLastName, "SANTOS");
        support::Type(w.txtFirstName, "ANA");
        w.optMale->click();
        w.cmdRentalEdit->click();
        retype(w.txtGrossRental, "2,000");
        retype(w.txtRoomID, "MAB-9");
        // For a doctor not yet stored, Cancel has no terms to read back. It returns to the blank
        // state of Add, 0 and an empty room, and not to the 15000 of the doctor shown before.
        w.cmdRentalCancel->click();
        EXPECT_EQ(w.txtGrossRental->text(), "0");
        EXPECT_EQ(w.txtRoomID->text(), "");
        w.cmdSave->click();
    });
    EXPECT_EQ(scalar("SELECT ISNULL(GrossRental, 0) FROM Build_File..tbCoDoctor WHERE DoctorID = 'D078'").toDouble(),
              0);
    EXPECT_EQ(scalar("SELECT ISNULL(RoomId, '') FROM Build_File..tbCoDoctor WHERE DoctorID = 'D078'").toString(), "");
}

TEST_F(DoctorBuildFile, RentalSaveWithoutADoctorCodeSendsNothing)
{
    open([&](frmDoctorBF& w) {
        w.cmdAdd->click(); // a new doctor: the code box is empty
        w.cmdRentalEdit->click();
        retype(w.txtGrossRental, "1500");
        // The rental save works by the code in the box. With none there it stops before sending,
        // and the edit stays open.
        dialogs.Expect("Unable to save. Doctors Code Missing.");
        w.cmdRentalSave->click();
        EXPECT_TRUE(sentLike("TOLV_Update_Doctor").isEmpty());
        EXPECT_TRUE(w.cmdRentalSave->isEnabled()) << "still editing";
    });
}

// Follows a new doctor through the whole path: typed text, the insert statement, the separate
// statement for the flags, the reloaded list and the record shown again.
TEST_F(DoctorBuildFile, AddSavesANewDoctorWithItsFortyEightValuesAndShowsIt)
{
    dialogs.Expect("Doctor Information was registered in the build file.").WithTitle("Notification");
    open([&](frmDoctorBF& w) {
        w.cmdAdd->click();
        // The code is trimmed and put in capitals before it is sent, so " d077 " is registered as
        // D077.
        support::Type(w.txtDoctorID, " d077 ");
        support::Type(w.txtLastName, "cruz");
        support::Type(w.txtFirstName, "juan");
        support::Type(w.txtMiddleName, "santos");
        support::Type(w.txtPMCC, "pm-1");
        support::Type(w.txtLicense, "lic 9");
        w.txtCardCode->setFocus();
        // The card code is sent as typed, with its blanks and small letters, and shows as CARD
        // once the record has been read back. Compare the statement with the box below.
        support::Type(w.txtCardCode, " card ");
        w.txtBday->setFocus();
        w.txtBday->selectAll();
        // Digits alone are typed; the mask supplies the slashes, which gives 02/14/1980.
        support::Type(w.txtBday, "02141980");
        w.optFemale->click();
        w.chkResident->click();
        retype(w.txtWithTax, "10");
        // The rental box has to be opened for editing first, yet the rental Save is not pressed:
        // the record's insert carries the 2000 itself.
        w.cmdRentalEdit->click();
        retype(w.txtGrossRental, "2,000");
        w.cmdSave->click();
        // The position in this list decides which column a value lands in. PMCC comes ninth and
        // the licence sixteenth. The schedule runs from the first day to the seventh, so '9-12'
        // from box 1 comes before 'CLOSED' from box 0. Of the values not typed here, several were
        // left in the boxes by Add.
        EXPECT_EQ(sentLike("sp_Bui_Insert_Doctor"),
                  QStringList{"build_file..sp_Bui_Insert_Doctor 'D077','','CRUZ','JUAN','SANTOS','F','','','PM-1','',"
                              "'A','','Y','N','N','LIC 9','0012-3456-78','','','','','VIS','','02/14/1980','','',"
                              "'','','','9-12','','','','','','CLOSED','10',' card ','','2000','0','0','0','0','','0',"
                              "'0','12'"});
        // Resident and courtesy are not among the values of the insert; they follow in a statement
        // of their own, which needs the doctor to be there already.
        EXPECT_EQ(sentLike("isResident"),
                  QStringList{"Update Build_file..tbCoDoctor Set isResident = '1', isCourtesy = '0' Where DoctorID = "
                              "'D077'"});
        EXPECT_EQ(w.lblMode->text(), "( VIEW )");
        EXPECT_EQ(w.txtDoctorID->text(), "D077");
        // After the save the list holds the new doctor and the selection stands on him, found by
        // his code in column 2.
        EXPECT_EQ(w.Grid1->TextMatrix(w.Grid1->Row(), 2), "D077");
        EXPECT_EQ(w.lblRecordNum->text(), "[3]  out of  [3]");
        EXPECT_EQ(w.txtBday->Text(), "02/14/1980");
        EXPECT_EQ(w.txtLicense->text(), "LIC 9");
        EXPECT_EQ(w.txtPMCC->text(), "PM-1");
        EXPECT_EQ(w.txtCardCode->text(), "CARD");
        EXPECT_TRUE(w.optFemale->isChecked());
        EXPECT_TRUE(w.chkResident->isChecked());
        EXPECT_TRUE(w.chkVisiting->isChecked());
        EXPECT_EQ(w.txtGrossRental->text(), "2000");
        EXPECT_FALSE(w.frameDoctor->isEnabled());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_TRUE(w.cmdAdd->isEnabled());
    });
    EXPECT_TRUE(remarks().contains("Click Save; Sign Doctor Code : D077;")) << remarks().toStdString();
}

// Walks through the checks of Save in the order they are made: missing code, code in use, same
// name, sex, then the amounts. Each step repairs the last fault so that the next check is reached,
// which makes the order of the steps here matter.
TEST_F(DoctorBuildFile, TheSaveRefusesBeforeWritingAnything)
{
    open([&](frmDoctorBF& w) {
        w.cmdAdd->click();
        // A code made of blanks counts as missing.
        support::Type(w.txtDoctorID, "   ");
        dialogs.Expect("Unable to save. Doctors Code Missing.");
        w.cmdSave->click();
        EXPECT_TRUE(w.txtDoctorID->hasFocus());

        retype(w.txtDoctorID, "1002");
        dialogs.Expect("There is already another doctor with exactly the same code. Please choose another code.")
            .WithTitle("Notification");
        w.cmdSave->click();
        EXPECT_TRUE(w.txtLastName->hasFocus());

        // 1010 is a free code, but the name is that of doctor 1002. This is a warning and not a
        // refusal: Cancel ends the save here, while OK lets it go on to the next check.
        retype(w.txtDoctorID, "1010");
        retype(w.txtLastName, "BUENAVENTURA");
        retype(w.txtFirstName, "CARMELA");
        dialogs.Expect("Warning : There is already another doctor with exactly the same name. Click Ok to Continue.")
            .WithTitle("Notification")
            .Answer(ui::vbCancel);
        w.cmdSave->click();

        dialogs.Expect("Warning : There is already another doctor with exactly the same name. Click Ok to Continue.")
            .Answer(ui::vbOK);
        dialogs.Expect("You must toggle the doctor's sex.").WithTitle("Notification");
        w.cmdSave->click();

        w.optMale->click();
        w.cmdRentalEdit->click();
        retype(w.txtCable, "cable");
        // The answer to the warning is not remembered, so it has to be announced again for every
        // further press on Save.
        dialogs.Expect("Warning : There is already another doctor with exactly the same name. Click Ok to Continue.")
            .Answer(ui::vbOK);
        dialogs.Expect("Please enter a number in Cable.").WithStyle(ui::vbExclamation);
        w.cmdSave->click();
        // After all the refusals the window is still adding, with nothing sent and the table still
        // holding two doctors.
        EXPECT_EQ(w.lblMode->text(), "( ADD ) ");
    });
    EXPECT_TRUE(sentLike("sp_Bui_Insert_Doctor").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File..tbCoDoctor"), 2);
}

// The update procedure takes its values in another order than the insert: the licence is ninth,
// where the insert has PMCC, and PMCC stands before the bank account, where the insert has the
// licence. Mixing up the two orders would swap both values without an error.
TEST_F(DoctorBuildFile, EditSendsTheLicenceNinthAndAFailedSaveKeepsTheRecord)
{
    open([&](frmDoctorBF& w) {
        w.cmdEdit->click();
        retype(w.txtLastName, "  ");
        dialogs.Expect("Last Name field must not be left blank.").WithTitle("Notification");
        w.cmdSave->click();

        retype(w.txtLastName, "alcantara-reyes");
        retype(w.txtLicense, "L-1");
        retype(w.txtPMCC, "p-2");
        // Makes the update fail as a server would, after the window's own checks have passed. The
        // statement is still recorded, which lets the test read its values below.
        replaceBuildFileProcedure(
            "sp_Bui_Update_Doctor_Details",
            [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                throw db::Error("Deadlock.");
            });
        dialogs
            .Expect("Deadlock.\nAn error has occured while updating the Doctor's record. Please click on SAVE again.")
            .WithTitle("Notification")
            .WithStyle(ui::vbCritical);
        w.cmdSave->click();
        EXPECT_EQ(w.lblMode->text(), "( EDIT )");
        EXPECT_TRUE(sentLike("Set isResident").isEmpty()) << "the flags follow the record or nothing";
        const QString update = sentLike("sp_Bui_Update_Doctor_Details").value(0);
        EXPECT_TRUE(update.startsWith(
            "build_file..sp_Bui_Update_Doctor_Details '1001','','ALCANTARA-REYES','RAMON','SISON','M','','','L-1',"))
            << update.toStdString();
        // PMCC is sent here as typed, p-2, and shows in capitals after the successful save.
        EXPECT_TRUE(update.contains("'N','N','p-2','0012-3456-78'")) << update.toStdString();

        // Brings the real procedure back without waiting for TearDown, so the second press on Save
        // can succeed with the text still in the boxes.
        restoreBuildFile_.back()();
        dialogs.Expect("Doctor information was updated in the build file.");
        w.cmdSave->click();
        EXPECT_EQ(w.txtLastName->text(), "ALCANTARA-REYES");
        EXPECT_EQ(w.txtLicense->text(), "L-1");
        EXPECT_EQ(w.txtPMCC->text(), "P-2");
        EXPECT_EQ(w.lblMode->text(), "( VIEW )");
    });
    // The signed Save follows directly on the Edit, so the attempt refused for the blank last name
    // left no remark between them.
    EXPECT_TRUE(remarks().contains("Click Edit;Click Save; Sign Doctor Code : 1001;")) << remarks().toStdString();
}

// The next number is the highest code plus one, 40000 + 1, and not the first free one, which would
// be 1003.
TEST_F(DoctorBuildFile, TheNextDoctorCodeFollowsTheHighest)
{
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName) VALUES ('40000', 'ABAD')"});
    open([&](frmDoctorBF& w) { EXPECT_EQ(w.Get_DoctorID(), 40001); });
}

} // namespace

namespace {

// Tests the row arithmetic on its own. Rows count from 1, as in the grid where row 0 is the
// heading, and 0 as a search result means that nothing was found.
TEST(DoctorListMoves, SearchBoxKeysAndIncrementalSearch)
{
    struct Move {
        const char* name;
        int got;
        int row;
    };
    // Steps stop at the first and last row. A page is nine rows: 12 goes up to 3, and 10 goes down
    // to 19. Page up from 11 goes straight to row 1, although nine rows back would be row 2.
    const Move moves[] = {
        {"down", doctors::DoctorRowDown(3, 20), 4},
        {"down on the last row", doctors::DoctorRowDown(20, 20), 20},
        {"up from 3", doctors::DoctorRowUp(3, 20), 2},
        {"up from 2", doctors::DoctorRowUp(2, 20), 1},
        {"page up from 12", doctors::DoctorPageUp(12), 3},
        {"page up from 11", doctors::DoctorPageUp(11), 1},
        {"page down ten before the end", doctors::DoctorPageDown(10, 20), 19},
        {"page down nine before the end", doctors::DoctorPageDown(11, 20), 20},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.got, m.row);
    }
    // The names are deliberately not in alphabetical order, so a search has to find the first
    // match in list order. The last one begins with a blank.
    const QStringList names{"ALCANTARA, RAMON", "SANTOS, ANA", "SAMSON, LUIS", " MAGBANUA, F"};
    struct Search {
        const char* name;
        const char* box;
        int key;
        int row;
    };
    // The box holds the text before the key, and the key is added to it for the search: "SA" and M
    // look for SAM and find row 3. Backspace, given as 8 or as a slash, searches for the text
    // still in the box: for "SAM" the answer is row 3, where "SA" would give row 2.
    const Search searches[] = {
        {"first letter", "", 'S', 2},
        {"then the next", "S", 'A', 2},
        {"narrowing", "SA", 'M', 3},
        {"no match leaves the selection", "SAX", 'Y', 0},
        {"a leading blank is trimmed", "", 'M', 4},
        {"backspace with one character", "S", 8, 1},
        {"backspace looks for the text before it", "SAM", 8, 3},
        {"a slash as backspace", "SAM", '/', 3},
    };
    for (const Search& c : searches) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doctors::DoctorSearchRow(names, c.box, c.key), c.row);
    }
    // The jump by letter also passes over the blank in front of a name, and answers 0 when no name
    // begins with the letter.
    EXPECT_EQ(doctors::DoctorNameJump(names, QChar('M')), 4);
    EXPECT_EQ(doctors::DoctorNameJump(names, QChar('Z')), 0);
}

TEST_F(DoctorBuildFile, TheListFollowsItsKeysAndTheSearchBox)
{
    // The codes run against the alphabet on purpose: by name the list is 1001, 1002, 1004, 1003. A
    // test on the code then shows whether the row was found by name.
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1003', 'CRUZ', 'ANA')",
          "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1004', 'CASTRO', 'LEA')"});
    open([&](frmDoctorBF& w) {
        support::Focus(w.Grid1);
        // The letter goes to the first name beginning with it, row 3, and the record is loaded
        // along with the selection.
        support::Press(w.Grid1, Qt::Key_C);
        EXPECT_EQ(w.txtDoctorID->text(), "1004");
        support::Press(w.Grid1, Qt::Key_Down);
        EXPECT_EQ(w.txtDoctorID->text(), "1003");
        EXPECT_EQ(w.lblRecordNum->text(), "[4]  out of  [4]");
        support::Press(w.Grid1, Qt::Key_Z);
        EXPECT_EQ(w.Grid1->Row(), 4) << "a letter no name begins with leaves the selection";
        for (const Qt::Key key : {Qt::Key_C, Qt::Key_A, Qt::Key_1}) {
            support::Press(w.Grid1, key, Qt::ShiftModifier);
            EXPECT_EQ(w.Grid1->Row(), 4) << "Shift with a letter or digit does not search";
            EXPECT_EQ(w.txtDoctorID->text(), "1003");
        }
        support::Press(w.Grid1, Qt::Key_Home);
        EXPECT_EQ(w.txtDoctorID->text(), "1001");
        support::Press(w.Grid1, Qt::Key_Down);
        EXPECT_EQ(w.Grid1->Row(), 2) << "one row per key";
        EXPECT_EQ(w.txtDoctorID->text(), "1002");
        support::Press(w.Grid1, Qt::Key_Home);
        support::Press(w.Grid1, Qt::Key_Return);
        EXPECT_EQ(w.lblMode->text(), "( EDIT )");
        w.cmdCancel->click();

        support::Focus(w.txtSearch);
        // The search box puts letters in capitals and searches with each key: C finds 1004 in row
        // 3, and CR moves on to 1003 in row 4.
        support::Type(w.txtSearch, "c");
        EXPECT_EQ(w.txtSearch->text(), "C");
        EXPECT_EQ(w.txtDoctorID->text(), "1004");
        support::Type(w.txtSearch, "r");
        EXPECT_EQ(w.txtDoctorID->text(), "1003");
        support::Type(w.txtSearch, "*");
        EXPECT_EQ(w.txtSearch->text(), "CR") << "a character no name holds is not typed";
        EXPECT_EQ(w.txtDoctorID->text(), "1003");
        support::Press(w.txtSearch, Qt::Key_Backspace);
        EXPECT_EQ(w.txtSearch->text(), "C");
        EXPECT_EQ(w.txtDoctorID->text(), "1003") << "Backspace shows nothing new";
        support::Press(w.txtSearch, Qt::Key_Up);
        EXPECT_EQ(w.txtDoctorID->text(), "1004");
        EXPECT_EQ(w.lblRecordNum->text(), "[3]  out of  [4]");
        // With one character left, Backspace moves the selection to row 1 but leaves the record on
        // 1004. List and record differ at this point, which the next step depends on.
        support::Press(w.txtSearch, Qt::Key_End);
        support::Press(w.txtSearch, Qt::Key_Backspace);
        EXPECT_EQ(w.Grid1->Row(), 1);
        EXPECT_EQ(w.txtDoctorID->text(), "1004") << "Backspace shows nothing new";
        // The selection is already on row 1, so it does not move. The window has to load the
        // record all the same, and cannot wait for a change of row to do it.
        support::Type(w.txtSearch, "a");
        EXPECT_EQ(w.txtDoctorID->text(), "1001") << "a letter landing on the first row shows it";
        support::Press(w.txtSearch, Qt::Key_Return);
        EXPECT_EQ(w.lblMode->text(), "( EDIT )");
        EXPECT_TRUE(w.txtLastName->hasFocus());
    });
}

// A doctor found by a key on the list or by the search box is brought to the top of a long list.
TEST_F(DoctorBuildFile, AFoundDoctorStandsAtTheTopOfALongList)
{
    QStringList doctors;
    // The numbers have two digits throughout, 10 to 49, so sorting them as text gives the same
    // order as sorting them as numbers.
    for (int i = 0; i < 40; ++i)
        doctors << QString("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('%1', '%2', "
                           "'ANA')")
                       .arg(2000 + i)
                       .arg((i < 25 ? "DIAZ " : "MORALES ") + QString::number(10 + i));
    exec(doctors);
    open([&](frmDoctorBF& w) {
        // One heading, the fixture's two doctors and the 40 new ones make 43 rows. The first 25
        // new names fill rows 3 to 27, so the first MORALES stands in row 28, with enough rows
        // below it to be scrolled to the top.
        ASSERT_EQ(w.Grid1->Rows(), 43);
        ASSERT_EQ(w.Grid1->TextMatrix(28, 1), "MORALES 35, ANA ");
        support::Focus(w.Grid1);
        support::Press(w.Grid1, Qt::Key_M);
        EXPECT_EQ(w.Grid1->Row(), 28);
        EXPECT_EQ(w.Grid1->TopRow(), 28);
        support::Press(w.Grid1, Qt::Key_Home);
        EXPECT_EQ(w.Grid1->TopRow(), 1);

        support::Focus(w.txtSearch);
        support::Type(w.txtSearch, "mo");
        EXPECT_EQ(w.Grid1->Row(), 28);
        EXPECT_EQ(w.Grid1->TopRow(), 28);
    });
}

TEST_F(DoctorBuildFile, TheRecordsBoxesLookUpAndMoveOn)
{
    open([&](frmDoctorBF& w) {
        w.cmdAdd->click();
        // Return looks the code up before moving on. A code in use keeps the focus in the box, so
        // the clerk learns of it before filling in the rest.
        support::Type(w.txtDoctorID, "1002");
        dialogs.Expect("There is already another Doctor with exactly the same name. Please choose another name.")
            .WithTitle("Notification");
        support::Press(w.txtDoctorID, Qt::Key_Return);
        EXPECT_TRUE(w.txtDoctorID->hasFocus());
        retype(w.txtDoctorID, "1010");
        support::Press(w.txtDoctorID, Qt::Key_Down);
        EXPECT_TRUE(w.txtLastName->hasFocus());
        // A typed apostrophe becomes a back quote in the name, and the letters become capitals.
        // The room box keeps its apostrophe, which the statement doubles instead.
        support::Type(w.txtLastName, "o'neil");
        EXPECT_EQ(w.txtLastName->text(), "O`NEIL");
        support::Press(w.txtLastName, Qt::Key_Up);
        EXPECT_TRUE(w.txtDoctorID->hasFocus()) << "the code box is enabled in add mode";

        // Return looks up the typed code, writes it back in its stored spelling with its text
        // beside it, and moves on to the category.
        w.txtSpCode[2]->setFocus();
        support::Type(w.txtSpCode[2], "surg");
        support::Press(w.txtSpCode[2], Qt::Key_Return);
        EXPECT_EQ(w.txtSpCode[2]->text(), "SURG");
        EXPECT_EQ(w.txtspecialization[2]->text(), "SURGERY");
        EXPECT_TRUE(w.txtCategoryID->hasFocus());
        // The category was left over from the doctor shown before Add, so this button searches for
        // VISITING, as the statement checked at the end shows.
        w.cmdCat->click();
        EXPECT_EQ(w.txtCategoryID->text(), "VIS");
        EXPECT_TRUE(w.txtTitle->hasFocus());
        support::Press(w.txtTitle, Qt::Key_Return);
        EXPECT_TRUE(w.txtTelephone->hasFocus());
        support::Press(w.txtTelephone, Qt::Key_Up);
        EXPECT_TRUE(w.txtTitle->hasFocus());
        w.cmdCancel->click();

        w.cmdEdit->click();
        // The Up key would lead to the code box, but that is disabled in edit mode, so the focus
        // has to stay and not get lost.
        support::Press(w.txtLastName, Qt::Key_Up);
        EXPECT_TRUE(w.txtLastName->hasFocus()) << "the code box is disabled in edit mode";
    });
    EXPECT_EQ(sentLike("Help_SearchSpecialization").value(0), "Build_file.dbo.Help_SearchSpecialization '1', 'surg'");
    EXPECT_EQ(sentLike("Help_SearchDoctorsCategory").value(0),
              "Build_file.dbo.Help_SearchDoctorsCategory '1', 'VISITING'");
}

TEST_F(DoctorBuildFile, PrintOptionsListTheChosenDoctorsFromTheProgramsOwnFolder)
{
    // The doctor lists ship with the program; the hospital's report folder holds none of them.
    const QByteArray savedAppPath = qgetenv("AR_APP_PATH");
    qputenv("AR_APP_PATH", (qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_DEMO").toUtf8());
    // Points the hospital's folder at a path that does not exist. A list that opens all the same
    // must have come from the program's own folder.
    ModTOLV::ReportsFolder = "/nowhere";
    // Holds copies of what the viewer showed, as the viewer is not there any more when the results
    // are compared.
    struct Viewed {
        QString caption, layout;
        QVariantList parameters;
        bool groupTree = false;
        QStringList doctors;
    };
    QList<Viewed> viewed;
    QTemporaryDir out;
    modals.On<frmReportViewer>([&](frmReportViewer& viewer) {
        Viewed seen{
            viewer.Caption(), viewer.Report->FilePath(), viewer.Report->SuppliedParameters, viewer.ShowGroupTree, {}};
        // Just the detail lines are read, headings and totals are passed over; the first cell of
        // each holds the doctor's code.
        for (const report::Line& line : viewer.Report->Fill().body)
            if (line.kind == report::LineKind::Detail)
                seen.doctors << line.cells.value(0).text;
        // The file number is the count of viewers seen so far, so the entry must be added after
        // the file is written: list0, list1, list2.
        const QString pdf = out.filePath(QString("list%1.pdf").arg(viewed.size()));
        report::WritePdf(*viewer.Report, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        viewed << seen;
    });
    open([&](frmDoctorBF& w) {
        EXPECT_FALSE(w.cmdPrint->isVisible());
        EXPECT_FALSE(w.pictPrintOption->isVisible());
        // The hidden Print button can only be pressed by the program itself.
        w.cmdPrint->click();
        ASSERT_TRUE(w.pictPrintOption->isVisible());
        support::Click(w.cmdCancelPrint);
        EXPECT_FALSE(w.pictPrintOption->isVisible());
        w.cmdPrint->click();
        // With no option chosen only the remark is written.
        support::Click(w.cmdPrintOption);
        EXPECT_TRUE(viewed.isEmpty());
        for (QRadioButton* option : {w.optALL.data(), w.optAllActive.data(), w.optAllInactive.data()}) {
            // On the option's round mark: a click right of its caption misses it.
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            ASSERT_TRUE(option->isChecked()) << option->objectName().toStdString();
            support::Click(w.cmdPrintOption);
        }
    });
    // Reached even when an ASSERT inside the steps fails, as that returns from the step function
    // and not from the test. The setting belongs to the whole process and would affect later tests
    // if left changed.
    qputenv("AR_APP_PATH", savedAppPath);

    struct Case {
        const char* file;
        QStringList doctors;
    };
    // Listed in the order in which the options were clicked, since the results are matched by
    // position. Doctor 1001 is active and 1002 inactive, so the three lists differ in their
    // doctors.
    const Case cases[] = {{"\\listdoctors.rpt", {"1001", "1002"}},
                          {"\\listdoctors_Active.rpt", {"1001"}},
                          {"\\listdoctors_InActive.rpt", {"1002"}}};
    ASSERT_EQ(viewed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].file);
        EXPECT_TRUE(viewed[i].layout.endsWith(cases[i].file)) << viewed[i].layout.toStdString();
        EXPECT_TRUE(viewed[i].layout.contains("REPORTS_DEMO")) << viewed[i].layout.toStdString();
        EXPECT_EQ(viewed[i].caption, "List of Doctors");
        EXPECT_TRUE(viewed[i].groupTree);
        EXPECT_EQ(viewed[i].parameters, (QVariantList{"", "1", "1", "1", "4", "1 Main St.", ""}));
        EXPECT_EQ(viewed[i].doctors, cases[i].doctors);
    }
    // Four presses on the option's Print button leave four remarks: one without an option and
    // three with one. Opening the options and cancelling them adds none.
    EXPECT_EQ(remarks().count("Click Print;"), 4) << remarks().toStdString();
}

// At its default size the window fits a 768-pixel screen with room for its title bar, and shows both rows of
// buttons: the Rental page's and the window's own.
TEST_F(DoctorBuildFile, OpensShortEnoughToShowBothButtonRows)
{
    open([&](frmDoctorBF& w) {
        // 720 of the 768 pixels leaves 48 for the title bar.
        EXPECT_LE(w.height(), 720);
        // Two buttons from each row stand for the rows. The Rental page is in front on opening, so
        // its buttons can be checked without changing the page.
        for (QPushButton* b : {w.cmdRentalEdit.data(), w.cmdRentalExit.data(), w.cmdEdit.data(), w.cmdExit.data()}) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_TRUE(b->isVisible());
            // The buttons have different parents, so their place is converted to the window's
            // coordinates; the whole button must lie inside, not just its corner.
            EXPECT_TRUE(w.rect().contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size())));
        }
        w.close();
    });
}

} // namespace
