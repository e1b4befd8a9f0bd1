#include "AccountsFixture.h"
#include "accounts/StayLoading.h"

using accounts::StayField;

TEST(StayRules, DateBoxesAdmissionAndDueDates)
{
    const QVariant none;
    const QDateTime jan15(QDate(2026, 1, 15), QTime(10, 30));
    EXPECT_EQ(accounts::DateBoxText(none), "  /  /    ");
    EXPECT_EQ(accounts::DateBoxText(jan15), "01/15/2026");
    EXPECT_EQ(accounts::AdmissionDateText(none, "12/13/2026 9:00:00 AM"), "12/13/2026");
    EXPECT_EQ(accounts::AdmissionDateText(jan15, "12/13/2026 9:00:00 AM"), "01/15/2026");

    struct Case {
        const char* name;
        QVariant stored;
        QVariant discharge;
        const char* due;
    } cases[] = {
        {"no due date, no discharge", none, none, "  /  /    "},
        {"discharge plus 30 days", none, jan15, "02/14/2026"},
        {"stored due date wins", QVariant("2026-03-31 00:00:00.000"), jan15, "03/31/2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accounts::DueDateText(c.stored, c.discharge), c.due) << c.name;

    EXPECT_TRUE(accounts::IsEmptyDateBox("  /  /    "));
    EXPECT_FALSE(accounts::IsEmptyDateBox("01/15/2026"));
    EXPECT_EQ(accounts::TownProvince("", "METRO MANILA"), ", METRO MANILA");
}

class StayLoadingTest : public AccountsTest {};

TEST_F(StayLoadingTest, AnAdmissionTakesItsFieldsThenThePatientMaster)
{
    accounts::StayParts parts;
    parts.age = parts.account = parts.company = parts.guarantor = parts.billingDate = parts.dueDate = parts.room = true;
    const accounts::StayValues stay = accounts::LoadStay("00001001", "0000501", parts);
    EXPECT_EQ(billingCalls(), QStringList{"Billing..sp_TOLV_LoadDueDate '0000501'"});
    EXPECT_EQ(stay.Get(StayField::Account), "C0001");
    EXPECT_EQ(stay.Get(StayField::Company), "MABUHAY HEALTH PLAN");
    EXPECT_EQ(stay.Get(StayField::GuarantorName), "O'BRIEN");
    EXPECT_EQ(stay.Get(StayField::GuarantorTelephone), "555-0101");
    EXPECT_FALSE(stay.Has(StayField::EmployerAddress)); // an admission leaves the employer's address alone
    EXPECT_EQ(stay.Get(StayField::AdmissionDate), "12/01/2026");
    EXPECT_EQ(stay.Get(StayField::DischargeDate), "  /  /    ");
    EXPECT_EQ(stay.Get(StayField::DueDate), "  /  /    ");
    EXPECT_EQ(stay.Get(StayField::Room), "W101");
    EXPECT_EQ(stay.Get(StayField::LastName), "CRUZ");
    EXPECT_EQ(stay.Get(StayField::Age), "46");
    EXPECT_EQ(stay.Get(StayField::TownProvince), "PASIG, METRO MANILA");
}

TEST_F(StayLoadingTest, AVisitTakesItsGuarantorRowAndNoRoom)
{
    accounts::StayParts parts;
    parts.account = parts.guarantor = parts.dueDate = parts.currentAccount = true;
    const accounts::StayValues stay = accounts::LoadStay("00001001", "P0000701", parts);
    EXPECT_EQ(billingCalls(), (QStringList{"Billing..sp_TOLV_LoadDueDate 'P0000701'",
                                           "Billing..sp_TOLV_LoadOutPatientGuarantor 'P0000701'"}));
    EXPECT_EQ(stay.Get(StayField::DischargeDate), "01/15/2026");
    EXPECT_EQ(stay.Get(StayField::DueDate), "02/14/2026");
    EXPECT_EQ(stay.Get(StayField::EmployerAddress), "PORT AREA");
    EXPECT_EQ(stay.Get(StayField::CurrentAccount), "C0002");
    EXPECT_EQ(stay.Get(StayField::CurrentCompany), "LUNTIAN SHIPPING");
    EXPECT_FALSE(stay.Has(StayField::Room));
}

TEST_F(StayLoadingTest, WithoutAHospitalNumberOnlyTheAddressComesFromTheMaster)
{
    accounts::StayParts parts;
    parts.age = true;
    const accounts::StayValues stay = accounts::LoadStay("", "UNKNOWN", parts);
    EXPECT_FALSE(stay.Has(StayField::HospNum));
    EXPECT_FALSE(stay.Has(StayField::LastName));
    EXPECT_FALSE(stay.Has(StayField::Age));
    EXPECT_TRUE(stay.Has(StayField::HouseStreet));
    EXPECT_EQ(stay.Get(StayField::TownProvince), ", ");
}
