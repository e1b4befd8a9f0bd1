/*
 * Checks the master patient search, first its plain helper functions for the birth date key, the
 * ages and the procedure call, then the modal window itself. The fixture stores two patients and
 * gives the search object the test's connection, so a script can press the window's controls and
 * read the resulting statements through sent(). Criteria go in and results come out through fields
 * of the one default form, which a test sets before open() and reads after it.
 */
#include "LookupFixture.h"

#include "lookup/frmKelvane.h"
#include "platform/components/PatientSearch.h"
#include "platform/ui/FlexGrid.h"
#include "support/PinnedClock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// The key is built from the year rightwards and ends before the first part that is out of range:
// month 13 leaves "1980" although day 5 is valid, and day 32 leaves "1980.02". A blank year does
// not end it, so month 3 alone gives ".03" with its leading point.
TEST(MasterPatientSearch, BirthDateKey)
{
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        const char* key;
    };
    const Case cases[] = {
        {"1980", "3", "7", "1980.03.07"},    {"1980", "3", "", "1980.03"},
        {"1980", "13", "5", "1980"},         {"", "3", "", ".03"},
        {" 1980 ", "03", "7", "1980.03.07"}, // a typed 03 is padded once, not to 003
        {"1980", "12", "31", "1980.12.31"},  {"1980", "2", "32", "1980.02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmKelvane::ConvertToDate(c.year, c.month, c.day), QString(c.key))
            << c.year << "/" << c.month << "/" << c.day;
}

// An age loses its sign and is rounded to a whole number, so "25.6" gives 26. Text that is no
// number counts as 0, and 99999999 is held at 32767, the largest 16-bit signed value.
TEST(MasterPatientSearch, AgesAndStatement)
{
    EXPECT_EQ(lookup::AgeOf("30"), 30);
    EXPECT_EQ(lookup::AgeOf("-25"), 25);
    EXPECT_EQ(lookup::AgeOf("25.6"), 26);
    EXPECT_EQ(lookup::AgeOf("abc"), 0);
    EXPECT_EQ(lookup::AgeOf("99999999"), 32767);
    lookup::MasterSearchCriteria c;
    c.lastName = "ABC";
    EXPECT_EQ(lookup::MasterPatientSearchSql(c), "Patient_Data..sp_Adm_MasterPatientSearch 'ABC','','','','','',0,0");
}

class MasterSearchTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        // PatientQuery is a plain pointer obtained from the new search object, so it is set after
        // that object is in place.
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        exec({"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) VALUES "
              "('00001234', 'CRUZ', 'JUAN', 'P', 'M', '1980-03-07')",
              "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) VALUES "
              "('00005678', 'CRUZ', 'ANA', 'L', 'F', '1995-06-01')"});
    }
    // The script is registered before Show, because a modal Show returns only once the form has
    // closed. What a test checks after open() is therefore the final state.
    void open(std::function<void(frmKelvane&)> script)
    {
        modals.On<frmKelvane>(std::move(script));
        frmKelvane& w = frmKelvane::Default();
        w.ReturnColumn = 3;
        w.Show(ui::Modal);
    }
    // Pinning the date to 2024-12-13 keeps 2025 a future year of birth whenever the tests run.
    support::PinnedClock clock{QDateTime(QDate(2024, 12, 13), QTime(9, 0))};
};

TEST_F(MasterSearchTest, ALastNameSearchesAtOnceAndEnterReturnsTheHospitalNumber)
{
    frmKelvane& w = frmKelvane::Default();
    w.LastName = "CRUZ";
    w.FirstName = "";
    w.MiddleName = "";
    w.HospNumber = "OLD";
    open([this](frmKelvane& f) {
        // Opening has already wiped the "OLD" number, so leaving without a choice cannot hand back
        // an earlier result.
        EXPECT_EQ(f.HospNumber, "");
        EXPECT_EQ(sent(), QStringList{"Patient_Data..sp_Adm_MasterPatientSearch 'CRUZ','','','','','',0,0"});
        EXPECT_EQ(f.RowCount(), 2);
        EXPECT_FALSE(f.Command1[0]->isEnabled());
        f.grdPatient->SetRow(2);
        f.grdPatient->setFocus();
        QTest::keyClick(f.grdPatient, Qt::Key_Return);
    });
    EXPECT_EQ(w.HospNumber, "00001234");
    EXPECT_FALSE(w.IsLoaded());
}

TEST_F(MasterSearchTest, CriteriaOfEveryTabAndNewSearch)
{
    frmKelvane& w = frmKelvane::Default();
    w.LastName = "";
    w.Sex = "F";
    w.BirthDate = "06/01/1995";
    open([this](frmKelvane& f) {
        EXPECT_TRUE(sent().isEmpty()); // a blank last name waits for Search
        EXPECT_TRUE(f.Option1[1]->isChecked());
        EXPECT_EQ(f.txtBirthYear->text(), "1995");
        EXPECT_EQ(f.cboBirthMonth->currentText(), "6");
        f.optAge[1]->setChecked(true);
        EXPECT_FALSE(f.txtAge[0]->isEnabled());
        f.txtAge[1]->setText("20");
        f.txtAge[2]->setText("40");
        f.txtHospNum->setText("99999999"); // not sent: its tab is not shown
        f.Command1[0]->click();
        EXPECT_EQ(sent().last(), "Patient_Data..sp_Adm_MasterPatientSearch '','','','F','','1995.06.01',20,40");
        // The match is ANA: born 1995-06-01, she is 29 on the pinned date, within 20 to 40.
        EXPECT_EQ(f.RowCount(), 1);
        f.tabSearch->setCurrentIndex(1);
        f.optAge[0]->setChecked(true);
        f.txtAge[0]->setText("-25.6");
        f.Command1[0]->click();
        // The single age "-25.6" becomes 26 and is sent as both ends of the range. The hospital
        // number now goes along because its tab is the current one, and no stored patient has it.
        EXPECT_EQ(sent().last(), "Patient_Data..sp_Adm_MasterPatientSearch '','','','F','99999999','1995.06.01',26,26");
        EXPECT_EQ(f.RowCount(), 0);
        EXPECT_FALSE(f.grdPatient->isEnabled());
        f.Command1[1]->click(); // New Search clears the criteria, the sex included
        f.tabSearch->setCurrentIndex(0);
        f.Command1[0]->click();
        EXPECT_EQ(sent().last(), "Patient_Data..sp_Adm_MasterPatientSearch '','','','','','',0,0");
        f.Command1[2]->click();
    });
    EXPECT_EQ(w.HospNumber, "");
    EXPECT_EQ(w.Sex, "");
}

TEST_F(MasterSearchTest, AYearOfBirthInTheFutureIsRefusedWhenLeft)
{
    open([this](frmKelvane& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.tabSearch->setCurrentIndex(2);
        f.txtBirthYear->setFocus();
        f.txtBirthYear->setText("2025");
        // The message appears during the setFocus call below, so it has to be expected beforehand.
        dialogs.Expect("Invalid year of birth...").WithStyle(ui::vbCritical);
        f.txtAge[0]->setFocus();
        EXPECT_TRUE(f.txtBirthYear->hasFocus());
        f.txtBirthYear->setText("1800");
        f.txtAge[0]->setFocus();
        EXPECT_TRUE(f.txtAge[0]->hasFocus());
        QTest::keyClick(f.txtAge[0], Qt::Key_Escape);
    });
    EXPECT_EQ(frmKelvane::Default().HospNumber, "");
}

TEST_F(MasterSearchTest, TheLastNameIsCheckedWhenLeft)
{
    open([this](frmKelvane& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtName[0]->setFocus();
        f.txtName[1]->setFocus(); // blank: refused without a message
        EXPECT_TRUE(f.txtName[0]->hasFocus());
        f.txtName[0]->setText("XQZ");
        dialogs
            .Expect("The last name ' XQZ ' may not be spelled correctly. Select the 'Yes' botton if correct or 'No' "
                    "botton if not...")
            .Answer(ui::vbNo);
        f.txtName[1]->setFocus();
        EXPECT_TRUE(f.txtName[0]->hasFocus());
        EXPECT_EQ(sent().last(), "Patient_Data..sp_Adm_ValidateLastName 'XQZ'");
        // SetUp stored this name, so the check passes and no message is expected before the focus
        // moves on.
        f.txtName[0]->setText("CRUZ"); // a name the patient master knows
        f.txtName[1]->setFocus();
        EXPECT_TRUE(f.txtName[1]->hasFocus());
        f.Command1[2]->click();
    });
}
