/*
 * Opens five accounts windows one after another on the embedded demo hospital and checks that
 * their boxes fill from its data. Each window is fetched through Default(), given its key fields
 * where it needs them, shown modeless, checked, optionally pictured and unloaded before the next
 * one. The expected names, codes and counts come from the demo data, so a change there has to be
 * followed here.
 */
#include "AccountsFixture.h"
#include "accounts/frmARRegistration.h"
#include "accounts/frmCoMakerEntry.h"
#include "accounts/frmCompanyBF.h"
#include "accounts/frmManualPosting.h"
#include "accounts/frmPatientProfile.h"
#include "platform/ui/FlexGrid.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmap>

// The header and opening-balance windows on the demo hospital: they load a demo stay without a
// message. With AR_SCREENSHOT_DIR set, each window's picture is written there for a look.
class DemoWindows : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser();
        ModTOLV::BusinessDate = "12/13/2026 9:00:00 AM";
        ConnectComponents(connection_);
    }
    // With the variable unset or empty nothing is grabbed or written, and the checks run the same
    // either way.
    void picture(QWidget& window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            window.grab().save(QDir(folder).filePath(name + ".png"));
    }
};

TEST_F(DemoWindows, HeaderAndOpeningBalanceOnADemoStay)
{
    // Taking the lowest stay number keeps the choice the same from run to run. The stay must carry
    // an account, or the txtAccount[1] check below could fail on a correct window.
    const QString stay = scalar("SELECT min(IDNum) FROM Patient_Data..tbPatient WHERE AccountNum <> ''").toString();
    const QString hospNum =
        scalar("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'").toString();
    frmManualPosting& header = frmManualPosting::Default();
    header.HospNum = hospNum;
    header.AdmissionNumber = stay;
    header.Show(ui::Modeless);
    EXPECT_FALSE(header.txtPatientName[0]->text().isEmpty());
    EXPECT_FALSE(header.txtAccount[1]->text().isEmpty());
    EXPECT_FALSE(header.txtAddress[3]->text().isEmpty());
    picture(header, "frmManualPosting");
    header.Unload();

    frmARRegistration& registration = frmARRegistration::Default();
    registration.Show(ui::Modeless);
    EXPECT_EQ(registration.txtHospNum->text(), "TO BE GENERATED");
    picture(registration, "frmARRegistration");
    registration.Unload();
}

TEST_F(DemoWindows, ProfileCoMakersAndCompaniesOnTheDemoHospital)
{
    frmPatientProfile& profile = frmPatientProfile::Default();
    profile.HospNum = "00001001";
    profile.Show(ui::Modeless);
    EXPECT_EQ(profile.txtSpouseName->text(), "MARIA DELA CRUZ");
    EXPECT_FALSE(profile.txtAddress[3]->text().isEmpty());
    picture(profile, "frmPatientProfile");
    profile.Unload();

    frmCoMakerEntry& coMakers = frmCoMakerEntry::Default();
    coMakers.Show(ui::Modeless);
    // The row is set before Click is emitted by hand, so the handler finds row 1 already current.
    coMakers.mshFileValue->SetRow(1);
    emit coMakers.mshFileValue->Click();
    EXPECT_EQ(coMakers.txtFileValue[2]->text(), "CM001");
    EXPECT_EQ(coMakers.mshFlexPx->Rows(), 3);
    picture(coMakers, "frmCoMakerEntry");
    coMakers.Unload();

    frmCompanyBF& companies = frmCompanyBF::Default();
    companies.Show(ui::Modeless);
    support::Activate(&companies);
    // An assertion, because the search typed below needs a filled company list to land on C0001.
    ASSERT_GT(companies.CompanyCount(), 5);
    support::Type(companies.txtSearch, "MA");
    EXPECT_EQ(companies.txtAccountNum->text(), "C0001");
    EXPECT_EQ(companies.txtTIN->text(), "004-512-887-000");
    picture(companies, "frmCompanyBF");
    companies.Unload();
}
