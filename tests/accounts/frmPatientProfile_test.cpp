#include "AccountsFixture.h"
#include "accounts/frmPatientProfile.h"
#include "lookup/frmKelvane.h"
#include "platform/ui/MaskedEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TEST(PatientProfileStatements, NumbersQuotedTheSavesTrimmed)
{
    EXPECT_EQ(accounts::LinkedNumberSql("00001001"),
              "Select isnull(SeqNum,'') as SeqNum from Patient_Data..tbMaster where HospNum = '00001001'");
    EXPECT_EQ(accounts::HospNumTakenSql(" 0'1 "), "Select hospNum from Patient_Data..tbMaster where HospNum = '0''1'");
    EXPECT_EQ(accounts::UpdateLinkedNumberSql(" L-7 ", " 00001001 "),
              "Update Patient_Data..tbMaster Set SeqNum = 'L-7' where HospNum = '00001001'");
    EXPECT_EQ(accounts::UpdateProfileUserSql("00123 ", "00001001"),
              "Update Patient_Data..tbMaster Set UserID = '00123' where HospNum = '00001001'");
}

class PatientProfileTest : public AccountsTest {
protected:
    frmPatientProfile& open(const QString& hospNum)
    {
        frmPatientProfile& w = frmPatientProfile::Default();
        w.HospNum = hospNum;
        w.Show(ui::Modeless);
        support::Activate(&w);
        return w;
    }
    // The master search answers with a number ("" for none).
    void masterSearch(frmPatientProfile& w, const QString& found)
    {
        modals.On<frmKelvane>([found](frmKelvane& f) {
            f.HospNumber = found;
            f.Hide();
        });
        support::Click(w.cmdBuild[4]);
    }
    QString master(const QString& hospNum, const QString& columns)
    {
        return scalar(QString("SELECT %1 FROM Patient_Data..tbMaster m JOIN Patient_Data..tbMaster2 m2 ON m2.HospNum "
                              "= m.HospNum LEFT JOIN Patient_Data..tbMasterInfo i ON i.HospNum = m.HospNum "
                              "WHERE m.HospNum = '%2'")
                          .arg(columns, hospNum))
            .toString();
    }
};

TEST_F(PatientProfileTest, NewPersonGetsAMasterRowWithNothingOfThePersonLoadedBefore)
{
    // The edit window left a person with a civil status, a town and a nationality in the shared patient
    // object.
    exec({"UPDATE Patient_Data..tbMaster SET Town = 'STO. NIÑO', Province = 'LAGUNA' WHERE HospNum = '00001001'",
          "UPDATE Patient_Data..tbMaster2 SET NationalityID = 'FIL' WHERE HospNum = '00001001'"});
    frmPatientProfile& edit = open("00001001");
    EXPECT_EQ(edit.txtAddress[3]->text(), "STO. NIÑO, LAGUNA");
    EXPECT_EQ(edit.txtNationality[0]->text(), "FIL");
    edit.Unload();
    frmPatientProfile& w = open("");
    EXPECT_TRUE(w.txtHospNum->isEnabled());
    EXPECT_TRUE(w.optSex[0]->isChecked());
    EXPECT_EQ(w.cboCivilStatus->currentText(), "Single");

    w.txtHospNum->setText("00009001");
    w.txtPatientName[0]->setText("REYES");
    w.txtPatientName[1]->setText(" ");
    w.txtBirthDate->SetText("12/13/2026");
    w.txtAddress[0]->setText("3 MABINI ST");
    w.txtSpouseName->setText("ANA REYES");
    w.txtLinkNum->setText("L1");
    // A civil status typed (upper-cased) matches none of the six: the person's code is not taken over.
    w.cboCivilStatus->lineEdit()->selectAll();
    support::Type(w.cboCivilStatus->lineEdit(), "married");
    EXPECT_EQ(w.cboCivilStatus->currentText(), "MARRIED");
    connection_->Log().Clear();
    dialogs.Expect("Patient/Company profile was successfully saved!").WithTitle("Notification");
    w.Save();
    EXPECT_FALSE(w.IsLoaded());
    const QStringList calls = sent();
    // The own number as the account; CRUZ's SSS number, zip code, civil status, town and nationality are
    // not taken over.
    EXPECT_EQ(master("00009001", "m.LastName + '|' + m.FirstName + '|' + m2.AccountNum + '|' + "
                                 "isnull(m2.SSSNo,'') + '|' + isnull(m2.ZipCode,'') + '|' + m2.CivilStatus + "
                                 "'|' + m.Sex + '|' + i.Spouse + '|' + m.SeqNum + '|' + m.UserID + '|' + "
                                 "isnull(m.Town,'') + '|' + isnull(m.Province,'') + '|' + m2.NationalityID"),
              "REYES| |00009001||||M|ANA REYES|L1|00123|||");
    // The linked number and the profile's user are written in one transaction.
    ASSERT_GE(calls.size(), 4);
    EXPECT_EQ(
        calls.mid(calls.size() - 4),
        QStringList({"BEGIN TRANSACTION", "Update Patient_Data..tbMaster Set SeqNum = 'L1' where HospNum = '00009001'",
                     "Update Patient_Data..tbMaster Set UserID = '00123' where HospNum = '00009001'",
                     "COMMIT TRANSACTION"}));
    components::clsPatient& patient = ModTOLV::AdmissionRecord->Patient;
    ASSERT_TRUE(patient.LoadPatient("00009001"));
    EXPECT_EQ(patient.BirthDate.toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(patient.Spouse.SpouseName, "ANA REYES");
}

TEST_F(PatientProfileTest, ExistingPersonIsShownLockedAndEdited)
{
    exec({"UPDATE Patient_Data..tbMaster SET SeqNum = 'P-77' WHERE HospNum = '00001001'"});
    frmPatientProfile& w = open("00001001");
    EXPECT_FALSE(w.txtHospNum->isEnabled());
    EXPECT_EQ(w.txtHospNum->text(), "00001001");
    EXPECT_EQ(w.txtLinkNum->text(), "P-77");
    EXPECT_EQ(w.txtBirthDate->Text(), "03/07/1980");
    EXPECT_EQ(w.txtAddress[3]->text(), "PASIG, METRO MANILA");
    EXPECT_EQ(w.cboCivilStatus->currentText(), "Married");

    // A civil status typed into the combo matches none of the six and keeps the code the person had.
    w.cboCivilStatus->setCurrentText("SINGLE");
    w.txtSSSNum->setText("44-0001");
    w.txtAccount[0]->setText("C0002");
    dialogs.Expect("Patient/Company profile was successfully saved!");
    support::Click(w.optOptions[0]);
    EXPECT_EQ(master("00001001", "m2.CivilStatus + '|' + m2.SSSNo + '|' + m2.AccountNum + '|' + m.Town"),
              "2|44-0001|C0002|PASIG");
}

TEST_F(PatientProfileTest, SavingAnUnchangedProfileWritesBackWhatItShows)
{
    // A town and province that are not those of the zip code's table, and a company account.
    exec({"UPDATE Patient_Data..tbMaster SET Town = 'STO. NIÑO', Province = ' LAGUNA ', Housestreet = '12 RIZAL ST', "
          "Barangay = 'SAN ROQUE', Sex = 'F' WHERE HospNum = '00001001'",
          "UPDATE Patient_Data..tbMaster2 SET AccountNum = 'C0001', BirthPlace = 'CEBU', NationalityID = 'FIL' "
          "WHERE HospNum = '00001001'",
          "INSERT INTO Patient_Data..tbMasterInfo (HospNum, Spouse, Father, Mother) "
          "VALUES ('00001001', 'ANA CRUZ', 'PEDRO CRUZ', 'ROSA CRUZ')"});
    const QString columns = "m.LastName + '|' + m.FirstName + '|' + m.MiddleName + '|' + m.Sex + '|' + "
                            "convert(varchar(10), m.BirthDate, 101) + '|' + isnull(m.Housestreet,'') + '|' + "
                            "isnull(m.Barangay,'') + '|' + m.Town + '|' + m.Province + '|' + m2.Address1 + '|' + "
                            "m2.Address2 + '|' + m2.ZipCode + '|' + m2.CivilStatus + '|' + m2.SSSNo + '|' + "
                            "m2.BirthPlace + '|' + m2.NationalityID + '|' + isnull(m2.ReligionID,'') + '|' + "
                            "m2.AccountNum + '|' + i.Spouse + '|' + i.Father + '|' + i.Mother";
    const QString before = master("00001001", columns);
    frmPatientProfile& w = open("00001001");
    EXPECT_EQ(w.txtAddress[3]->text(), "STO. NIÑO,  LAGUNA ");
    EXPECT_TRUE(w.optSex[1]->isChecked());
    dialogs.Expect("Patient/Company profile was successfully saved!");
    support::Click(w.optOptions[0]);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(master("00001001", columns), before);

    // A new zip code brings its own town and province.
    exec({"INSERT INTO Build_File..tbcoAddress (ZipCode, Town, Province) VALUES ('4100', 'DEMO CITY', 'CAVITE')"});
    frmPatientProfile& again = open("00001001");
    again.txtZipCode->selectAll();
    support::Type(again.txtZipCode, "4100");
    support::Press(again.txtZipCode, Qt::Key_Return);
    EXPECT_EQ(again.txtAddress[3]->text(), "DEMO CITY, CAVITE");
    dialogs.Expect("Patient/Company profile was successfully saved!");
    support::Click(again.optOptions[0]);
    EXPECT_EQ(master("00001001", "m.Town + '|' + m.Province + '|' + m2.ZipCode"), "DEMO CITY|CAVITE|4100");
}

TEST_F(PatientProfileTest, ChecksOfTheNumberBirthDateAndRequiredBoxes)
{
    // A row of no one, as a save without a number once left, is never read.
    exec({"INSERT INTO Patient_Data..tbMaster (HospNum, SeqNum) VALUES ('', 'L-0')"});
    frmPatientProfile& w = open("");
    EXPECT_EQ(w.txtLinkNum->text(), "");
    EXPECT_TRUE(sent().filter("HospNum = ''").isEmpty());
    // A number already on file keeps the focus; Cancel also empties it.
    support::Type(w.txtHospNum, "00001001");
    dialogs.Expect("Hospital Number already exist in the masterfile.\nPlease type another Hosp. Number")
        .WithStyle(ui::vbInformation | ui::vbOKCancel)
        .WithTitle("Warning");
    support::Press(w.txtHospNum, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.txtHospNum);
    EXPECT_EQ(w.txtHospNum->text(), "00001001");
    dialogs.Expect("Hospital Number already exist in the masterfile.\nPlease type another Hosp. Number")
        .Answer(ui::vbCancel);
    support::Press(w.txtHospNum, Qt::Key_Return);
    EXPECT_EQ(w.txtHospNum->text(), "");

    // The business day is a birth date; the next day and no date are refused.
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{"12/14/2026", "The date of birth cannot be later than today's business date."},
                          Case{"  /  /    ", "Invalid Date!"}, Case{"12/13/2026", nullptr}}) {
        SCOPED_TRACE(c.text);
        w.txtBirthDate->SetText(c.text);
        if (c.message)
            dialogs.Expect(c.message).WithStyle(ui::vbCritical).WithTitle("Warning");
        EXPECT_EQ(w.BirthDateCheck(), c.message == nullptr);
    }

    // Every required box missing is told in one message, and the focus goes to the first; blanks count as
    // filled, but for the number, the master's key.
    w.txtBirthDate->SetText("  /  /    ");
    dialogs
        .Expect("Please enter the patient's hospital number!\nPlease enter the patient's birthday!\nPlease enter the "
                "patient's last name!\nPlease enter the patient's first name!\nPlease enter the patient's Address!")
        .WithStyle(ui::vbInformation)
        .WithTitle("Warning");
    EXPECT_FALSE(w.ValidatePatientProfile());
    EXPECT_EQ(w.focusWidget(), w.txtHospNum);
    w.txtBirthDate->SetText("01/02/1990");
    for (QLineEdit* box : {w.txtPatientName[0], w.txtPatientName[1], w.txtAddress[0]})
        box->setText("  ");

    // A new person saved without a number: said so, nothing sent, the focus in the number box.
    support::Type(w.txtHospNum, "  ");
    connection_->Log().Clear();
    dialogs.Expect("Please enter the patient's hospital number!").WithStyle(ui::vbInformation).WithTitle("Warning");
    support::Click(w.optOptions[0]);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.focusWidget(), w.txtHospNum);
    EXPECT_TRUE(sent().isEmpty()) << sent().join("\n").toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM Patient_Data..tbMaster").toInt(), 2);
    w.txtHospNum->selectAll();
    support::Type(w.txtHospNum, "00009002");
    dialogs.Expect("Patient/Company profile was successfully saved!");
    support::Click(w.optOptions[0]);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(sent().filter("HospNum = ''").size(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Patient_Data..tbMaster").toInt(), 3);
    EXPECT_EQ(scalar("SELECT SeqNum FROM Patient_Data..tbMaster WHERE HospNum = ''").toString(), "L-0");
}

TEST_F(PatientProfileTest, MasterSearchLoadsLocksOrOpensANewPerson)
{
    frmPatientProfile& w = open("00001001");
    // Nothing chosen: a new person, names open, the number emptied.
    masterSearch(w, "");
    EXPECT_EQ(w.HospNum, "");
    EXPECT_EQ(w.txtHospNum->text(), "");
    EXPECT_TRUE(w.txtPatientName[0]->isEnabled());

    // A chosen number without a record: nothing of the person shown stays.
    dialogs.Expect("Patient record could not be loaded.");
    masterSearch(w, "00007777");
    EXPECT_EQ(w.HospNum, "");
    for (QLineEdit* box : {w.txtPatientName[0], w.txtAddress[0], w.txtZipCode.data(), w.txtAccount[0]})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_TRUE(w.txtPatientName[0]->isEnabled());

    masterSearch(w, "00001001");
    EXPECT_EQ(w.txtPatientName[0]->text(), "CRUZ");
    EXPECT_EQ(w.txtZipCode->text(), "1600");
    EXPECT_FALSE(w.txtPatientName[0]->isEnabled());
    EXPECT_FALSE(w.cmdBuild[4]->isEnabled());
    w.Unload();
}

TEST_F(PatientProfileTest, AccountBoxKeysAndClosing)
{
    frmPatientProfile& w = open("");
    // A hospital number is taken as the personal account without a look-up; a company code is looked up.
    w.txtAccount[1]->setText("KEPT");
    support::Type(w.txtAccount[0], "00001001");
    support::Press(w.txtAccount[0], Qt::Key_Tab);
    EXPECT_EQ(w.txtAccount[1]->text(), "KEPT");
    w.txtAccount[0]->setText("c0002");
    support::Focus(w.txtAccount[0]);
    support::Press(w.txtAccount[0], Qt::Key_Tab);
    EXPECT_EQ(w.txtAccount[1]->text(), "LUNTIAN SHIPPING");

    // Typed keys are upper-cased and an apostrophe dropped.
    w.txtBirthPlace->clear();
    support::Type(w.txtBirthPlace, "o'hara");
    EXPECT_EQ(w.txtBirthPlace->text(), "OHARA");

    dialogs.Expect("Are you sure you want to exit w/o saving?").WithTitle("Vreification").Answer(ui::vbNo);
    support::Click(w.optOptions[1]);
    EXPECT_TRUE(w.IsLoaded());
    support::Press(w.txtBirthPlace, Qt::Key_Escape);
    EXPECT_FALSE(w.IsLoaded());
}
