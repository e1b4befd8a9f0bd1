/*
 * Checks how a stay's stored data becomes field values and then the text in a window's header
 * boxes. The rule tests call the date, address and FillStayHeader functions directly, while the
 * fixture tests run LoadStay on the test database and look at both the values returned and the
 * Billing calls sent. StayParts chooses what LoadStay reads, and StayValues carries the result to
 * FillStayHeader. Has tells a field that was not loaded from one loaded as empty text, and the
 * filling depends on that difference.
 */
#include "AccountsFixture.h"
#include "accounts/AccountForms.h"
#include "accounts/StayLoading.h"
#include "platform/ui/MaskedEdit.h"

#include <QLineEdit>

using accounts::StayField;

TEST(StayRules, DateBoxesAdmissionAndDueDates)
{
    // A missing date shows as the mask's blanks and slashes, not as empty text. The admission date
    // falls back to its second argument only when none is stored, and the time is dropped:
    // 12/13/2026 9:00:00 AM gives 12/13/2026.
    const QVariant none;
    const QDateTime jan15(QDate(2026, 1, 15), QTime(10, 30));
    EXPECT_EQ(accounts::DateBoxText(none), "  /  /    ");
    EXPECT_EQ(accounts::DateBoxText(jan15), "01/15/2026");
    EXPECT_EQ(accounts::AdmissionDateText(none, "12/13/2026 9:00:00 AM"), "12/13/2026");
    EXPECT_EQ(accounts::AdmissionDateText(jan15, "12/13/2026 9:00:00 AM"), "01/15/2026");

    // A stored due date comes first; without one it is the discharge date plus 30 days. From
    // 01/15/2026, 16 days reach the end of January and the other 14 give 02/14/2026. With neither
    // date the box stays blank.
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
    // The separator is kept even when the town is empty, so the text begins with a comma.
    EXPECT_EQ(accounts::TownProvince("", "METRO MANILA"), ", METRO MANILA");
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the database tests need a name
// apart from StayRules.
class StayLoadingTest : public AccountsTest {};

TEST_F(StayLoadingTest, AnAdmissionTakesItsFieldsThenThePatientMaster)
{
    accounts::StayParts parts;
    parts.age = parts.account = parts.company = parts.guarantor = parts.billingDate = parts.dueDate = parts.room = true;
    const accounts::StayValues stay = accounts::LoadStay("00001001", "0000501", parts);
    // The list is compared whole, so an extra Billing call fails here. An admission gets its
    // guarantor without the out-patient guarantor call that a visit makes.
    EXPECT_EQ(billingCalls(), QStringList{"Billing..sp_TOLV_LoadDueDate '0000501'"});
    EXPECT_EQ(stay.Get(StayField::Account), "C0001");
    EXPECT_EQ(stay.Get(StayField::Company), "MABUHAY HEALTH PLAN");
    EXPECT_EQ(stay.Get(StayField::GuarantorName), "O'BRIEN");
    EXPECT_EQ(stay.Get(StayField::GuarantorTelephone), "555-0101");
    EXPECT_FALSE(stay.Has(StayField::EmployerAddress)); // an admission leaves the employer's address alone
    EXPECT_EQ(stay.Get(StayField::AdmissionDate), "12/01/2026");
    // With no discharge date and no stored due date there is nothing to count 30 days from, so
    // both boxes are blank.
    EXPECT_EQ(stay.Get(StayField::DischargeDate), "  /  /    ");
    EXPECT_EQ(stay.Get(StayField::DueDate), "  /  /    ");
    EXPECT_EQ(stay.Get(StayField::Room), "W101");
    EXPECT_EQ(stay.Get(StayField::LastName), "CRUZ");
    EXPECT_EQ(stay.Get(StayField::Age), "46");
    EXPECT_EQ(stay.Get(StayField::TownProvince), "PASIG, METRO MANILA");
}

// A visit makes a second Billing call for its guarantor row, and that load sets the employer's
// address, which an admission leaves unset.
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
    // The field must be absent, not empty: FillStayHeader would put an empty value into the box
    // but leaves the box alone for an absent one.
    EXPECT_FALSE(stay.Has(StayField::Room));
}

// The age is asked for but stays unset along with the names, while the address fields are set all
// the same.
TEST_F(StayLoadingTest, WithoutAHospitalNumberOnlyTheAddressComesFromTheMaster)
{
    accounts::StayParts parts;
    parts.age = true;
    const accounts::StayValues stay = accounts::LoadStay("", "UNKNOWN", parts);
    EXPECT_FALSE(stay.Has(StayField::HospNum));
    EXPECT_FALSE(stay.Has(StayField::LastName));
    EXPECT_FALSE(stay.Has(StayField::Age));
    EXPECT_TRUE(stay.Has(StayField::HouseStreet));
    // Town and province are both empty, which leaves the bare separator.
    EXPECT_EQ(stay.Get(StayField::TownProvince), ", ");
}

// Each loaded field lands in its own header box; a field not loaded leaves its box as it was, and a box the
// window lacks is passed over.
TEST(StayRules, TheHeaderBoxesTakeEachLoadedFieldInItsPlace)
{
    QWidget window;
    ui::ControlArray<QLineEdit> guarantor, names, address;
    for (int i = 0; i < 5; ++i)
        guarantor.Add(i, new QLineEdit(&window));
    for (int i = 0; i < 3; ++i)
        names.Add(i, new QLineEdit(&window));
    // The address array has a gap at 2, with town and province at 3, so the boxes must be reached
    // by index and not by counting.
    for (int i : {0, 1, 3})
        address.Add(i, new QLineEdit(&window));
    auto* admitted = new ui::MaskedEdit(&window);
    auto* discharged = new ui::MaskedEdit(&window);
    // No Room value is set below, so this text survives only if a field that was not loaded leaves
    // its box untouched.
    auto* room = new QLineEdit(QStringLiteral("as it was"), &window);
    auto* hospNum = new QLineEdit(&window);
    auto* zip = new QLineEdit(&window);

    accounts::StayValues stay;
    // The values all differ, so two fields landing in each other's boxes would show.
    const std::pair<StayField, const char*> loaded[] = {
        {StayField::GuarantorName, "G0"},
        {StayField::GuarantorAddress, "G1"},
        {StayField::GuarantorTelephone, "G2"},
        {StayField::GuarantorEmployer, "G3"},
        {StayField::EmployerAddress, "G4"},
        {StayField::AdmissionDate, "01/02/2026"},
        {StayField::DischargeDate, "01/05/2026"},
        {StayField::HospNum, "H1"},
        {StayField::LastName, "CRUZ"},
        {StayField::FirstName, "ANA"},
        {StayField::MiddleName, "M"},
        {StayField::HouseStreet, "1 Rizal"},
        {StayField::Barangay, "Poblacion"},
        {StayField::ZipCode, "1000"},
        {StayField::TownProvince, "Manila"},
    };
    for (const auto& [field, text] : loaded)
        stay.Set(field, QString::fromLatin1(text));
    accounts::FillStayHeader({.guarantor = &guarantor,
                              .admissionDate = admitted,
                              .dischargeDate = discharged,
                              .room = room,
                              .hospNum = hospNum,
                              .patientName = &names,
                              .address = &address,
                              .zipCode = zip},
                             stay);

    const std::pair<QString, const char*> boxes[] = {
        {guarantor[0]->text(), "G0"},       {guarantor[1]->text(), "G1"}, {guarantor[2]->text(), "G2"},
        {guarantor[3]->text(), "G3"},       {guarantor[4]->text(), "G4"}, {admitted->Text(), "01/02/2026"},
        {discharged->Text(), "01/05/2026"}, {hospNum->text(), "H1"},      {names[0]->text(), "CRUZ"},
        {names[1]->text(), "ANA"},          {names[2]->text(), "M"},      {address[0]->text(), "1 Rizal"},
        {address[1]->text(), "Poblacion"},  {zip->text(), "1000"},        {address[3]->text(), "Manila"},
        {room->text(), "as it was"},
    };
    for (const auto& [shown, expected] : boxes)
        EXPECT_EQ(shown, expected);

    // A window without guarantor or address boxes takes the rest.
    QLineEdit other;
    accounts::FillStayHeader({.hospNum = &other}, stay);
    EXPECT_EQ(other.text(), "H1");
}
