/*
 * Checks how the charges of one rental row become stored procedure calls, one statement per charge
 * with an amount, in the order given and sharing the occupant, date and user.
 */
#include "rentals/ElectricBills.h"

#include <gtest/gtest.h>

namespace {

using lang::Currency;

TEST(ElectricBills, ARowPostsItsLinesThatAreNotNilWithPlainNumbersAndQuotedTexts)
{
    const electricbills::Occupant occupant{
        .hospNum = "01007R", .idNum = "01007B", .name = "D'ANGELO, MARIA", .refNum = "110R"};
    const QString head = "BILLING..sp_Tolv_SaveBill '01007R', '01007B', 'D''ANGELO, MARIA', '110R', ";
    // Raw currency counts ten-thousandths, so 13270900 is sent as 1327.09 and 1234500 as 123.45.
    // The zero MC charge is dropped while the negative BB is kept, and a charge without a quantity
    // ends at its amount.
    EXPECT_EQ(electricbills::ChargeStatements(electricbills::SaveBill, occupant, QDate(2026, 3, 31), "00123",
                                              {{"13", Currency::FromRaw(13270900), Currency::FromRaw(1234500)},
                                               {"MC", Currency(0)},
                                               {"BB", Currency(-150)}}),
              QStringList(
                  {head + "'13', '03/31/2026', '00123', 1327.09, 123.45", head + "'BB', '03/31/2026', '00123', -150"}));
    EXPECT_EQ(electricbills::ChargeStatements(electricbills::SaveReAssessBill, occupant, QDate(2026, 4, 30), "00123",
                                              {{"28", Currency(5400)}}),
              QStringList({"BILLING..sp_Tolv_SaveReAssessBill '01007R', '01007B', 'D''ANGELO, MARIA', '110R', '28', "
                           "'04/30/2026', '00123', 5400"}));
    // The amount alone decides: 13 is dropped despite its quantity of 100.
    EXPECT_TRUE(electricbills::ChargeStatements(electricbills::SaveLightBill, occupant, QDate(2026, 3, 31), "00123",
                                                {{"13", Currency(0), Currency(100)}, {"MH", Currency(0)}})
                    .isEmpty());
}

} // namespace
