// The first month's detailed aging of a new hospital names every debtor the clerk registered through the
// opening-balance registration with the address typed there: the patient of the HMO's admission and the patient who
// owes his own visit.
#include "NewHospitalFolder.h"

namespace {

using app_tests::NewHospitalFolder;

TEST_F(NewHospitalFolder, TheFirstAgingAddressesEveryRegisteredDebtor)
{
    clerksHospital();
    registerStay("DIMAGIBA", "ROSARIO", "In-Patient", "H0001", "12000", "2001", "3000", first_, today_,
                 "27 KALAYAAN ST.", "SAN VICENTE");
    registerStay("MAGSAYSAY", "LORENZO", "Out-Patient", "", "1500", "", "", today_, today_, "8 MALVAR AVE.",
                 "POBLACION DOS");
    ASSERT_EQ(stays_.size(), 2);
    const QString text = checkFirstAging(stays_.value(0));
    for (const char* debtor : {"DIMAGIBA", "MAGSAYSAY", "27 KALAYAAN ST.", "8 MALVAR AVE."})
        EXPECT_TRUE(text.contains(debtor)) << debtor << "\n" << text.toStdString();
}

} // namespace
