/*
 * Tests the master file information window and the two SQL builders behind it, from the statement
 * text to what ends up in the patient tables. The fixture seeds one patient, and its open() runs a
 * callback while the window is shown modally, so the steps and checks on the open window sit
 * inside that callback. Expected message boxes are queued before the action that raises them.
 * Results are then read two ways: from the log of statements sent and by querying the tables. The
 * ENABLEUPDATEMASTERFILE setting decides whether most boxes can be edited.
 */
#include "AccountsFixture.h"
#include "accounts/frmPatientMasterFileInfo.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/settings/Settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TEST(MasterFileInfoStatements, TwentySevenValuesQuotedUntrimmedWithoutBlanks)
{
    QStringList values;
    for (int i = 1; i <= 27; ++i)
        values << QString::number(i);
    // Index 1 is the second value: its outer blanks must survive and its apostrophe be doubled,
    // giving ' 12 O''DONNELL ST '. The empty tenth value must still appear as '' because the
    // arguments are positional.
    values[1] = " 12 O'DONNELL ST ";
    values[9] = "";
    EXPECT_EQ(accounts::UpdateMasterFileInfoSql(values),
              "Patient_Data..sp_Tolv_Update_Master_File_Info '1',' 12 O''DONNELL ST ','3','4','5','6','7','8','9','',"
              "'11','12','13','14','15','16','17','18','19','20','21','22','23','24','25','26','27'");
    EXPECT_EQ(accounts::LoadMasterFileInfoSql("00001001"), "Billing..sp_Tolv_Load_Master_File_Info '00001001'");
}

class MasterFileInfoTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // The NULL sex exercises the default option button, and the telephone number is the value
        // the two-workstation test competes over. The inserted row is the one that later test
        // counts when it expects a single tbMasterInfo record.
        exec({"UPDATE Patient_Data..tbMaster SET TelNum = '555-0101', Sex = NULL WHERE HospNum = '00001001'",
              "INSERT INTO Patient_Data..tbMasterInfo (HospNum, Occupation, Spouse, ContactRelation) "
              "VALUES ('00001001', 'WELDER', 'ANA CRUZ', 'NEPHEW')"});
    }
    void TearDown() override
    {
        // Removes the setting after each test, so a "True" saved by one does not enable the boxes
        // in the next. The first test depends on it being absent.
        settings::DeleteSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE");
        AccountsTest::TearDown();
    }
    // Opens the window as the ledger does; `whileOpen` runs while it is shown modally.
    void open(const QString& hospNum, std::function<void(frmPatientMasterFileInfo&)> whileOpen)
    {
        // The handler has to be registered before LoadForm, which shows the window. Default()
        // hands out a shared instance, so each callback here ends with the window closed, by a
        // save, an Escape or Unload.
        modals.On<frmPatientMasterFileInfo>(std::move(whileOpen));
        frmPatientMasterFileInfo& w = frmPatientMasterFileInfo::Default();
        w.InitializeParms(hospNum);
        w.LoadForm();
    }
    int updates() const { return sent().filter("sp_Tolv_Update_Master_File_Info").size(); }
};

TEST_F(MasterFileInfoTest, WithTheSettingOffOnlyTheStatusCanChangeAndBlocklistingIsAsked)
{
    dialogs.Expect("Access denied. Patient information entries are disabled.").WithStyle(ui::vbInformation);
    open("00001001", [this](frmPatientMasterFileInfo& w) {
        EXPECT_FALSE(w.txtStreet->isEnabled());
        EXPECT_FALSE(w.txtSpouse->isEnabled());
        EXPECT_TRUE(w.chkBlockListed->isEnabled());
        EXPECT_TRUE(w.cmdSearchZipCode->isEnabled());
        EXPECT_EQ(w.txtStreet->text(), "12 RIZAL ST");
        // The town box shows town and province joined by a comma, while the zip code is read
        // through ZipCode().
        EXPECT_EQ(w.txtTown->text(), "PASIG, METRO MANILA");
        EXPECT_EQ(w.txtBirthDate->text(), "03/07/1980");
        EXPECT_EQ(w.txtCivilStatus->text(), "Married");
        EXPECT_TRUE(w.optFemale->isChecked()); // no sex recorded
        EXPECT_EQ(w.ZipCode(), "1600");

        w.chkBlockListed->setChecked(true);
        const QString question = "This patient was marked as BLOCKLISTED.\nIs this correct?";
        dialogs.Expect(question)
            .WithStyle(ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2)
            .WithTitle("Verification")
            .Answer(ui::vbNo);
        // Answering No leaves the window open with nothing sent, so the same window can be saved
        // again with Yes.
        support::Click(w.cmdSave);
        EXPECT_EQ(updates(), 0);
        EXPECT_TRUE(w.IsLoaded());
        dialogs.Expect(question).Answer(ui::vbYes);
        dialogs.Expect("Record was updated.").WithStyle(ui::vbOKOnly).WithTitle("Notification");
        support::Click(w.cmdSave);
        EXPECT_FALSE(w.IsLoaded());
    });
    // Even with the boxes disabled the save sends the full argument list, so the loaded values
    // travel back unchanged. Only the tenth argument, the status, differs: 'B' for blocklisted.
    EXPECT_EQ(sent().filter("sp_Tolv_Update_Master_File_Info").value(0),
              "Patient_Data..sp_Tolv_Update_Master_File_Info '00001001','12 RIZAL ST','SAN ROQUE','1600','555-0101',"
              "'03/07/1980','33-1234','WELDER','','B','ANA CRUZ','','','','','','','','','','','','','','','NEPHEW',"
              "''");
    EXPECT_EQ(scalar("SELECT PatientStatus FROM Patient_Data..tbMaster WHERE HospNum = '00001001'").toString(), "B");

    // Loaded as blocklisted, the question comes at every OK; cleared, the status goes empty unasked.
    dialogs.Expect("Access denied. Patient information entries are disabled.");
    open("00001001", [this](frmPatientMasterFileInfo& w) {
        EXPECT_TRUE(w.chkBlockListed->isChecked());
        w.chkBlockListed->setChecked(false);
        dialogs.Expect("Record was updated.");
        support::Click(w.cmdSave);
    });
    EXPECT_EQ(scalar("SELECT PatientStatus FROM Patient_Data..tbMaster WHERE HospNum = '00001001'").toString(), "");
}

TEST_F(MasterFileInfoTest, EditedDataRoundTripsAndABadBirthDateIsRefused)
{
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "True");
    open("00001001", [this](frmPatientMasterFileInfo& w) {
        EXPECT_TRUE(w.txtStreet->isEnabled());
        // Month 13 and day 45 make this invalid whichever part is read first.
        w.txtBirthDate->setText("13/45/1980");
        dialogs.Expect("Birth date is invalid.").WithStyle(ui::vbOKOnly).WithTitle("Input validation");
        support::Click(w.cmdSave);
        EXPECT_EQ(updates(), 0);
        // Another form of a date goes month first; typed text is not changed.
        w.txtBirthDate->setText("1980-04-09");
        w.txtFather->setText("Jose o'Cruz");
        // The outer blanks are gone when the window is reopened below, although the statement
        // builder itself does not trim.
        w.txtEmployerTelNo->setText(" 555 ");
        dialogs.Expect("Record was updated.");
        support::Click(w.cmdSave);
    });
    // "1980-04-09" is sent as '04/09/1980'. The name keeps its lower-case o and has its apostrophe
    // doubled, and the tenth argument stays empty because the patient is not blocklisted.
    EXPECT_TRUE(sent()
                    .filter("sp_Tolv_Update_Master_File_Info")
                    .value(0)
                    .contains("'04/09/1980','33-1234','WELDER','','','ANA CRUZ','','','Jose o''Cruz'"));
    open("00001001", [](frmPatientMasterFileInfo& w) {
        EXPECT_EQ(w.txtFather->text(), "Jose o'Cruz");
        EXPECT_EQ(w.txtEmployerTelNo->text(), "555");
        EXPECT_EQ(w.txtBirthDate->text(), "04/09/1980");
        w.Unload();
    });
}

TEST_F(MasterFileInfoTest, APatientNotOnFileOpensEmptyAndItsSaveIsRefused)
{
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "True");
    open("00009999", [this](frmPatientMasterFileInfo& w) {
        EXPECT_EQ(w.txtStreet->text(), "");
        dialogs.Expect("Hospital number 00009999 is not in the master file.").WithStyle(ui::vbCritical);
        support::Click(w.cmdSave);
        EXPECT_TRUE(w.IsLoaded());
        support::Press(w.txtStreet, Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded());
    });
    // Still only the row from SetUp: the refused save created no record for 00009999.
    EXPECT_EQ(scalar("SELECT count(*) FROM Patient_Data..tbMasterInfo").toInt(), 1);
}

TEST_F(MasterFileInfoTest, AFailedLoadIsToldAndTheWindowDoesNotOpen)
{
    using localserver::Registry;
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "True");
    // The real procedure is kept so it can be put back. The registry is reached through static
    // calls, so the failing replacement would otherwise outlast this test.
    const localserver::ProcedureFn kept = Registry::FindProcedure("Billing", "sp_Tolv_Load_Master_File_Info");
    Registry::AddProcedure(
        "Billing", "sp_Tolv_Load_Master_File_Info",
        [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
            throw db::Error("Server is down.");
        });
    dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
    // The callback is not expected to run. Should the window open after all, Unload closes it and
    // the Shown count below reports the failure.
    open("00001001", [](frmPatientMasterFileInfo& w) { w.Unload(); });
    Registry::AddProcedure("Billing", "sp_Tolv_Load_Master_File_Info", kept);
    EXPECT_EQ(modals.Shown<frmPatientMasterFileInfo>(), 0);
    EXPECT_FALSE(frmPatientMasterFileInfo::Default().IsLoaded());
}

// Two clerks open one patient's record before either saves and change different boxes. The second save would
// write the first clerk's telephone back as it was: it is refused naming what changed, and not told as done.
TEST_F(MasterFileInfoTest, ARecordChangedOnAnotherWorkstationIsNotWrittenOver)
{
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "True");
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    // A separate instance is needed because Default() is already the first clerk's open window.
    frmPatientMasterFileInfo second;
    open("00001001", [&](frmPatientMasterFileInfo& first) {
        AsWorkstation(other, [&] {
            second.InitializeParms("00001001");
            // Loads and shows the window step by step and modeless, since LoadForm would open a
            // second modal window inside the first. Both windows now hold the telephone number
            // 555-0101.
            second.Load();
            second.LoadMasterFileInfo();
            second.Show(ui::Modeless);
            second.txtTelNo->setText("555-0199");
        });
        first.txtStreet->setText("14 RIZAL ST");
        AsWorkstation(other, [&] {
            dialogs.Expect("Record was updated.");
            support::Click(second.cmdSave);
        });
        // The message names TelNo, the box the other clerk changed, and not the street this clerk
        // edited.
        dialogs
            .Expect("The record of patient 00001001 was changed on another workstation since it was loaded (TelNo). "
                    "Nothing was saved: please close the window and open it again.")
            .WithStyle(ui::vbCritical);
        support::Click(first.cmdSave);
        EXPECT_TRUE(first.IsLoaded());
        first.Unload();
    });
    // The second clerk's number survives; a full write from the first window would have put
    // 555-0101 back.
    EXPECT_EQ(scalar("SELECT TelNum FROM Patient_Data..tbMaster WHERE HospNum = '00001001'").toString(), "555-0199");
    EXPECT_EQ(updates(), 0); // the first clerk's connection wrote nothing
}
