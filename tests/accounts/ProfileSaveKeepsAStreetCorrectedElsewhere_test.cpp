#include "AccountsFixture.h"
#include "accounts/frmARRegistration.h"
#include "accounts/frmPatientMasterFileInfo.h"
#include "accounts/frmPatientProfile.h"
#include "lookup/frmKelvane.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DatePicker.h"

#include <QLineEdit>
#include <QPushButton>

// One clerk holds a patient's profile open; another clerk corrects the patient's street in the master file
// information window on his workstation and saves it. The first clerk then changes only the SSS number and saves
// his profile: the street he never touched must not go back to what his window loaded, and a save that wrote it
// back must not be told as done.
TEST_F(AccountsTest, AProfileSaveDoesNotWriteBackAStreetCorrectedElsewhereMeanwhile)
{
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "True");
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmPatientProfile& profile = frmPatientProfile::Default();
    profile.HospNum = "00001001";
    profile.Show(ui::Modeless);
    support::Activate(&profile);
    ASSERT_EQ(profile.txtAddress[0]->text(), "12 RIZAL ST");

    frmPatientMasterFileInfo info;
    AsWorkstation(other, [&] {
        info.InitializeParms("00001001");
        info.Load();
        info.LoadMasterFileInfo();
        info.Show(ui::Modeless);
        info.txtStreet->setText("14 RIZAL ST");
        dialogs.Expect("Record was updated.");
        support::Click(info.cmdSave);
    });
    ASSERT_EQ(scalar("SELECT Housestreet FROM Patient_Data..tbMaster WHERE HospNum = '00001001'").toString(),
              "14 RIZAL ST");

    profile.txtSSSNum->setText("44-0001");
    dialogs
        .Expect("The record of patient 00001001 was changed on another workstation since it was loaded (Street). "
                "Nothing was saved: please close the window and open it again.")
        .WithStyle(ui::vbCritical);
    support::Click(profile.optOptions[0]);
    EXPECT_EQ(scalar("SELECT Housestreet FROM Patient_Data..tbMaster WHERE HospNum = '00001001'").toString(),
              "14 RIZAL ST")
        << "the profile's save wrote back the street its window had loaded";
    EXPECT_NE(scalar("SELECT SSSNo FROM Patient_Data..tbMaster2 WHERE HospNum = '00001001'").toString(), "44-0001")
        << "a refused profile save left its SSS number";
    EXPECT_TRUE(profile.IsLoaded());
}

// The same with a stay registered for the patient: the registration window, holding the patient found by name,
// saves the person together with the opening balance, and must not put back the street corrected meanwhile.
TEST_F(AccountsTest, ARegistrationDoesNotWriteBackAStreetCorrectedElsewhereMeanwhile)
{
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "True");
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmARRegistration& registration = frmARRegistration::Default();
    registration.Show(ui::Modeless);
    support::Activate(&registration);
    registration.txtPatientName[1]->setText("JUAN");
    modals.On<frmKelvane>([](frmKelvane& f) {
        f.HospNumber = "00001001";
        f.Hide();
    });
    support::Type(registration.txtPatientName[0], "cruz");
    support::Press(registration.txtPatientName[0], Qt::Key_Return);
    support::Activate(&registration);
    ASSERT_EQ(registration.txtAddress[0]->text(), "12 RIZAL ST");
    registration.txtAmount->setText("5000");
    registration.dtpAdmDate->SetValue(QDate(2026, 12, 1));
    registration.dtpDcrDate->SetValue(QDate(2026, 12, 5));

    frmPatientMasterFileInfo info;
    AsWorkstation(other, [&] {
        info.InitializeParms("00001001");
        info.Load();
        info.LoadMasterFileInfo();
        info.Show(ui::Modeless);
        info.txtStreet->setText("14 RIZAL ST");
        dialogs.Expect("Record was updated.");
        support::Click(info.cmdSave);
    });

    dialogs
        .Expect("The record of patient 00001001 was changed on another workstation since it was loaded (Street). "
                "Nothing was saved: please close the window and open it again.")
        .WithStyle(ui::vbCritical);
    support::Click(registration.cmdOptions[0]);
    EXPECT_EQ(scalar("SELECT Address1 FROM Patient_Data..tbMaster2 WHERE HospNum = '00001001'").toString(),
              "14 RIZAL ST")
        << "the registration's save wrote back the street its window had loaded";
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvMaster WHERE HospNum = '00001001'").toInt(), 0)
        << "a refused registration left its stay";
}
