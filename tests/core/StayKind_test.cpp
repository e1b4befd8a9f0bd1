/*
 * Checks, without a database, how the form of a stay number alone decides between admission and
 * visit and which bill procedure totals the stay, each test walking a table of sample numbers
 * through the staykind functions.
 */
#include "core/StayKind.h"

#include <gtest/gtest.h>

TEST(StayKind, ANumericStayNumberIsAnAdmissionAndAnyOtherAVisit)
{
    // Blanks around the digits do not count, so "123456 " is still an admission, while one letter
    // anywhere, or no digit at all, makes a visit.
    const struct {
        const char* stay;
        bool inPatient;
    } cases[] = {
        {"123456", true}, {"000123", true}, {"123456 ", true}, {" 123456", true}, {"P000123", false}, {"12345B", false},
        {"T123", false},  {"12A45", false}, {"NEW", false},    {"", false},       {"   ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("stay \"%1\"").arg(QString::fromLatin1(c.stay)).toStdString());
        EXPECT_EQ(staykind::IsInPatient(QString::fromLatin1(c.stay)), c.inPatient);
        EXPECT_EQ(staykind::PatientType(QString::fromLatin1(c.stay)), c.inPatient ? "I" : "O");
    }
}

// The ledger and the consolidation window total a stay's bill through the same variant.
TEST(StayKind, BillProcedureFollowsTheFormOfTheStayNumberAsItStands)
{
    // A leading P outweighs a closing B, so P1234B takes the QERN form; both letters count in
    // upper case only, and an apostrophe is doubled inside the literal.
    const struct {
        const char* stay;
        const char* statement;
    } cases[] = {
        {"P12345", "Billing..sp_TOLV_LoadConfinementBill_QERN'P12345'"},
        {"12345B", "Billing..sp_TOLV_LoadConfinementBill_OutPatient'12345B'"},
        {"P1234B", "Billing..sp_TOLV_LoadConfinementBill_QERN'P1234B'"},
        {"123456", "Billing..sp_TOLV_LoadConfinementBill '123456'"},
        {"T12345", "Billing..sp_TOLV_LoadConfinementBill 'T12345'"},
        {"p12345", "Billing..sp_TOLV_LoadConfinementBill 'p12345'"},
        {"12345b", "Billing..sp_TOLV_LoadConfinementBill '12345b'"},
        {"12'3B", "Billing..sp_TOLV_LoadConfinementBill_OutPatient'12''3B'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(staykind::ConfinementBillStatement(c.stay), c.statement) << c.stay;
}
