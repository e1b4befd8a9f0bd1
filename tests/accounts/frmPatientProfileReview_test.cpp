#include "AccountsFixture.h"
#include "accounts/frmPatientMasterFileInfo.h"
#include "accounts/frmPatientProfile.h"
#include "platform/settings/Settings.h"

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
    dialogs.Expect("Patient/Company profile was successfully saved!");
    support::Click(profile.optOptions[0]);
    EXPECT_EQ(scalar("SELECT Housestreet FROM Patient_Data..tbMaster WHERE HospNum = '00001001'").toString(),
              "14 RIZAL ST")
        << "the profile's save wrote back the street its window had loaded";
}
