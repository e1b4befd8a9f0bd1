// A hospital's masters imported again after its clerks began work, through the window as the README tells: the files
// of a second import are refused whole when one of their series would start at or below a number the windows issued
// already (nothing else of the folder is loaded with it), and a start above it is where the next stay registered
// through the windows takes its number.
#include "NewHospitalFolder.h"

#include "core/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using app_tests::NewHospitalFolder;

// A folder of import files, each named and written as given.
QString writeFolder(const QTemporaryDir& dir, const QList<std::pair<QString, QByteArray>>& files)
{
    for (const auto& [name, text] : files) {
        QFile file(QDir(dir.path()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    return dir.path();
}

const QByteArray kCompanyHeading =
    "AccountNum,Company,Class,Housestreet,Barangay,ZipCode,TIN,Phone,ContactPerson,CreditLimit\n";

TEST_F(NewHospitalFolder, ASecondImportAfterTheFirstStaysNeverTakesBackAnIssuedNumber)
{
    startTheHospital();
    importMasters(qEnvironmentVariable("AR_SOURCE_DIR") + "/tools/samples/masters");
    registerStay("DIMAGIBA", "ROSARIO", "In-Patient", "H0001", "12000", "2001", "3000", first_, today_);
    registerStay("MAGSAYSAY", "LORENZO", "Out-Patient", "", "1500", "", "", today_, today_);
    ASSERT_EQ(stays_, (QStringList{"0007001", "P0009001"})) << registrationTold_.join(" | ").toStdString();

    // A new company beside series set back onto the numbers the registration issued: every refused row is named by
    // its file and line with the number issued, and the company stays out with them.
    const QTemporaryDir back;
    const QStringList refused =
        importMasters(writeFolder(back, {{"companies.csv", kCompanyHeading + "C0100,SAN PABLO COLLEGES,C,,,,,,,\n"},
                                         {"series.csv", "Series,FirstNumber\nHospitalNumber,5002\nAdmission,7001\n"
                                                        "Visit,9000\n"}}));
    for (const QString& line : {QString("series.csv line 2: hospital numbers are issued up to 5002 already"),
                                QString("series.csv line 3: admission numbers are issued up to 7001 already"),
                                QString("series.csv line 4: visit numbers are issued up to 9001 already")})
        EXPECT_TRUE(refused.filter(line).size() == 1) << line.toStdString() << "\n" << refused.join("\n").toStdString();
    EXPECT_EQ(refused.filter("companies.csv"), QStringList()) << "the company's row itself is sound";
    EXPECT_EQ(scalar("Select count(*) From Build_File..tbCoCompany Where AccountNum = 'C0100'").toInt(), 0);
    registerStay("BALTAZAR", "FRANCISCO", "In-Patient", "", "800", "", "", today_, today_);
    EXPECT_EQ(stays_.value(2), "0007002") << "the refused import left the admissions' series where it was";

    // Above the issued numbers the import is taken whole, and the next admission starts there.
    const QTemporaryDir further;
    const QStringList taken =
        importMasters(writeFolder(further, {{"companies.csv", kCompanyHeading + "C0100,SAN PABLO COLLEGES,C,,,,,,,\n"},
                                            {"series.csv", "Series,FirstNumber\nAdmission,7101\n"}}));
    EXPECT_EQ(scalar("Select count(*) From Build_File..tbCoCompany Where AccountNum = 'C0100'").toInt(), 1)
        << taken.join("\n").toStdString();
    registerStay("CORPUZ", "ANGELITA", "In-Patient", "C0100", "950", "", "", today_, today_);
    EXPECT_EQ(stays_.value(3), "0007101") << registrationTold_.join(" | ").toStdString();
}

} // namespace
