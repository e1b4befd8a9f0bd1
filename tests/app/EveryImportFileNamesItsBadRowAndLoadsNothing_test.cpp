// A new hospital's first import through the window with one bad row in each of its six files: the window names each
// by its file and line, and nothing of any file is loaded, the sound rows beside the bad ones included; the same
// files corrected then load whole.
#include "NewHospitalFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using app_tests::NewHospitalFolder;

struct BadRow {
    const char* file;
    QByteArray sound;  // the heading and a sound row
    QByteArray bad;    // the bad row, on line 3
    const char* named; // what the window names
};

TEST_F(NewHospitalFolder, EveryImportFileNamesItsBadRowAndNothingIsLoaded)
{
    const QList<BadRow> rows = {
        {"companies.csv",
         "AccountNum,Company,Class,Housestreet,Barangay,ZipCode,TIN,Phone,ContactPerson,CreditLimit\n"
         "H0001,ALAGA HEALTH CARE,H,,,,,,,\n",
         "C0001,SAN ROQUE RICE MILL,C,,,,,,,1.5.0\n", "companies.csv line 3: "},
        {"doctors.csv",
         "DoctorID,LastName,FirstName,MiddleName,Title,isResident,WithholdingTax,TinNum,BankAccount\n"
         "2001,SANTOS,ELENA,,,N,10,,\n",
         "2002,VILLANUEVA,RAMON,,,Y,-1,,\n", "doctors.csv line 3: "},
        {"revenuecodes.csv", "RevenueID,ItemName,DrCr,MedicareType,WithItems,RentalActive\nRB,ROOM AND BOARD,D,1,N,N\n",
         "RN,CLINIC RENTAL,X,,N,Y\n", "revenuecodes.csv line 3: "},
        {"discounttypes.csv", "DiscountCode,DiscountName\nSC,SENIOR CITIZEN\n", "PWD,\n", "discounttypes.csv line 3: "},
        {"rentalitems.csv", "RevenueID,ItemID,Description,Price\nRN,CLINIC-A,CLINIC ROOM A,15000\n",
         "RN,CLINIC-B,CLINIC ROOM B,twelve\n", "rentalitems.csv line 3: "},
        {"series.csv", "Series,FirstNumber\nAdmission,7001\n", "Visit,P9001\n", "series.csv line 3: "},
    };
    const QList<QByteArray> mended = {
        "C0001,SAN ROQUE RICE MILL,C,,,,,,,1500\n",
        "2002,VILLANUEVA,RAMON,,,Y,0,,\n",
        "RN,CLINIC RENTAL,D,,N,Y\n",
        "PWD,PERSON WITH DISABILITY\n",
        "RN,CLINIC-B,CLINIC ROOM B,12000\n",
        "Visit,9001\n",
    };
    startTheHospital();
    const QTemporaryDir folder;
    const auto write = [&](bool mend) {
        for (int i = 0; i < rows.size(); ++i) {
            QFile file(QDir(folder.path()).filePath(rows[i].file));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(rows[i].sound + (mend ? mended[i] : rows[i].bad));
        }
    };
    const auto loaded = [this] {
        return scalar("Select count(*) From Build_File..tbCoCompany").toInt() +
               scalar("Select count(*) From Build_File..tbCoDoctor").toInt() +
               scalar("Select count(*) From Build_File..tbCoRevenueCode").toInt() +
               scalar("Select count(*) From Build_File..tbcoDiscountType").toInt() +
               scalar("Select count(*) From Build_File..tbCoRentalItem").toInt();
    };

    write(false);
    const QStringList listed = importMasters(folder.path());
    for (const BadRow& row : rows)
        EXPECT_EQ(listed.filter(row.named).size(), 1) << row.named << "\n" << listed.join("\n").toStdString();
    EXPECT_EQ(loaded(), 0) << listed.join("\n").toStdString();
    registerStay("DIMAGIBA", "ROSARIO", "In-Patient", "", "1000", "", "", today_, today_);
    EXPECT_EQ(stays_.value(0), "0000001") << "the admissions' series of the refused series.csv was not set";

    write(true);
    const QStringList taken = importMasters(folder.path());
    EXPECT_EQ(loaded(), 10) << taken.join("\n").toStdString();
}

} // namespace
