/*
 * Tests how clsMaster::OpenMasterFile fills a patient's properties from the row found by the
 * master search. The fixture writes one full patient record, lists the properties as name and
 * reader pairs, and supplies a record prefilled with a marker text, so that a property left alone
 * can be told from one that was read. The tests then compare whole and basic reads, a patient that
 * does not exist, NULL and empty values, and errors. The read goes through the shared search
 * recordset, which must be closed beforehand and is closed again after a successful read.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsMaster.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

// The demo hospital, whose patient 00001001 (DELA CRUZ, JUAN LOPEZ) has the whole record written by the
// patient-master window.
class MasterRecord : public DataClassTest {
protected:
    // Replaces the base SetUp instead of extending it, because these tests need the demo seed with
    // its existing patient. The user is adopted once the database is open.
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser();
        // Read from the patient's own row, since the update below has to pass a zip code and must
        // not change it. The same code then finds the address row whose province is expected as
        // the patient's town.
        const QString zip = scalar("select ZipCode from Patient_Data..tbMaster2 where HospNum = '00001001'").toString();
        // The texts are written in lower case and expected in capitals, so the tests see the
        // conversion on the way. The province ends in a blank and must read back as "DEMO
        // PROVINCE", without it.
        exec({"Patient_Data..sp_Tolv_Update_Master_File_Info '00001001', '12 rizal st.', 'poblacion', '" + zip +
                  "', '0917-100', '03/05/1980', '33-1234', 'welder', 'kap. santos', 'b', 'maria dela cruz', "
                  "'same', '0917-200', 'pedro dela cruz', 'bay', '0917-300', 'rosa lopez', 'tanza', '0917-400', "
                  "'luntian shipping', 'pier 4', '049-555', 'roberto lagman', 'calamba', '049-556', "
                  "'brother-in-law', 'E-1'",
              "update Build_File..tbcoAddress set Province = 'demo province ' where ZipCode = '" + zip + "'",
              "update Patient_Data..tbMaster set SeniorCitizenID = 'SC-1' where HospNum = '00001001'"});
    }

    // Each property of the record, named.
    static std::vector<std::pair<const char*, std::function<QString(const clsMaster&)>>> properties()
    {
        // Readers return QString throughout, so one loop can compare them all; the senior-citizen
        // flag becomes "1" or "0" for that purpose. A property added to clsMaster has to be added
        // here, in kept() and in the expected map, or the tests will not notice it.
        return {
            {"HospitalNumber", [](const clsMaster& m) { return m.HospitalNumber; }},
            {"LastName", [](const clsMaster& m) { return m.LastName; }},
            {"FirstName", [](const clsMaster& m) { return m.FirstName; }},
            {"MiddleName", [](const clsMaster& m) { return m.MiddleName; }},
            {"Housestreet", [](const clsMaster& m) { return m.Housestreet; }},
            {"Barangay", [](const clsMaster& m) { return m.Barangay; }},
            {"Town", [](const clsMaster& m) { return m.Town; }},
            {"Sex", [](const clsMaster& m) { return m.Sex; }},
            {"Telephone", [](const clsMaster& m) { return m.Telephone; }},
            {"SeniorCitizen", [](const clsMaster& m) { return QString::number(m.SeniorCitizen); }},
            {"Nationality", [](const clsMaster& m) { return m.Nationality; }},
            {"Religion", [](const clsMaster& m) { return m.Religion; }},
            {"Spouse", [](const clsMaster& m) { return m.Spouse; }},
            {"EmployerName", [](const clsMaster& m) { return m.EmployerName; }},
            {"EmployerAddress", [](const clsMaster& m) { return m.EmployerAddress; }},
            {"EmployerTelNum", [](const clsMaster& m) { return m.EmployerTelNum; }},
            {"ContactName", [](const clsMaster& m) { return m.ContactName; }},
            {"ContactAddress", [](const clsMaster& m) { return m.ContactAddress; }},
            {"ContactTelNum", [](const clsMaster& m) { return m.ContactTelNum; }},
            {"ContactRelation", [](const clsMaster& m) { return m.ContactRelation; }},
            {"BarangayCaptain", [](const clsMaster& m) { return m.BarangayCaptain; }},
            {"SpouseName", [](const clsMaster& m) { return m.SpouseName; }},
            {"SpouseAddress", [](const clsMaster& m) { return m.SpouseAddress; }},
            {"SpouseTelNum", [](const clsMaster& m) { return m.SpouseTelNum; }},
            {"FatherName", [](const clsMaster& m) { return m.FatherName; }},
            {"FatherAddress", [](const clsMaster& m) { return m.FatherAddress; }},
            {"FatherTelNum", [](const clsMaster& m) { return m.FatherTelNum; }},
            {"MotherName", [](const clsMaster& m) { return m.MotherName; }},
            {"MotherAddress", [](const clsMaster& m) { return m.MotherAddress; }},
            {"MotherTelNum", [](const clsMaster& m) { return m.MotherTelNum; }},
            {"SSSGSISNum", [](const clsMaster& m) { return m.SSSGSISNum; }},
            {"CivilStatus", [](const clsMaster& m) { return m.CivilStatus; }},
            {"PatientStatus", [](const clsMaster& m) { return m.PatientStatus; }},
            {"BirthDate", [](const clsMaster& m) { return m.BirthDate; }},
            {"Occupation", [](const clsMaster& m) { return m.Occupation; }},
        };
    }

    // A record whose every text holds "KEPT" (the senior-citizen flag false).
    static clsMaster kept()
    {
        // The loop runs over pointers to the members of this local record, and the assignment
        // through each pointer fills the member itself. The flag is a bool and cannot hold the
        // marker, which is why the comparisons treat it separately.
        clsMaster m;
        for (QString* text : {&m.PatientStatus,
                              &m.Occupation,
                              &m.SSSGSISNum,
                              &m.MotherTelNum,
                              &m.MotherAddress,
                              &m.MotherName,
                              &m.FatherTelNum,
                              &m.FatherAddress,
                              &m.FatherName,
                              &m.SpouseTelNum,
                              &m.SpouseAddress,
                              &m.SpouseName,
                              &m.BarangayCaptain,
                              &m.ContactRelation,
                              &m.ContactTelNum,
                              &m.ContactAddress,
                              &m.ContactName,
                              &m.EmployerTelNum,
                              &m.EmployerAddress,
                              &m.EmployerName,
                              &m.LastName,
                              &m.FirstName,
                              &m.MiddleName,
                              &m.Spouse,
                              &m.Religion,
                              &m.Nationality,
                              &m.Telephone,
                              &m.BirthDate,
                              &m.Town,
                              &m.Barangay,
                              &m.Housestreet,
                              &m.CivilStatus,
                              &m.Sex,
                              &m.HospitalNumber})
            *text = QStringLiteral("KEPT");
        return m;
    }
};

// The same patient is read twice, once in full and once with basic information only, and every
// listed property is checked both times. In the basic read the rest must keep its old value rather
// than be emptied.
TEST_F(MasterRecord, TheWholeRecordReadsBackAndTheBasicOneOnlyTheNameAndAddress)
{
    // Values are given as the properties show them. The birth date was written as '03/05/1980' and
    // reads "3/5/1980", without leading zeros. Spouse and SpouseName both carry the one spouse
    // name that was written.
    const std::map<QString, QString> full = {
        {"HospitalNumber", "00001001"},
        {"LastName", "DELA CRUZ"},
        {"FirstName", "JUAN"},
        {"MiddleName", "LOPEZ"},
        {"Housestreet", "12 RIZAL ST."},
        {"Barangay", "POBLACION"},
        {"Town", "DEMO PROVINCE"},
        {"Sex", "M"},
        {"Telephone", "0917-100"},
        {"SeniorCitizen", "1"},
        {"Nationality", "CHINESE"},
        {"Religion", "IGLESIA NI CRISTO"},
        {"Spouse", "MARIA DELA CRUZ"},
        {"EmployerName", "LUNTIAN SHIPPING"},
        {"EmployerAddress", "PIER 4"},
        {"EmployerTelNum", "049-555"},
        {"ContactName", "ROBERTO LAGMAN"},
        {"ContactAddress", "CALAMBA"},
        {"ContactTelNum", "049-556"},
        {"ContactRelation", "BROTHER-IN-LAW"},
        {"BarangayCaptain", "KAP. SANTOS"},
        {"SpouseName", "MARIA DELA CRUZ"},
        {"SpouseAddress", "SAME"},
        {"SpouseTelNum", "0917-200"},
        {"FatherName", "PEDRO DELA CRUZ"},
        {"FatherAddress", "BAY"},
        {"FatherTelNum", "0917-300"},
        {"MotherName", "ROSA LOPEZ"},
        {"MotherAddress", "TANZA"},
        {"MotherTelNum", "0917-400"},
        {"SSSGSISNum", "33-1234"},
        {"CivilStatus", "1"},
        {"PatientStatus", "B"},
        {"BirthDate", "3/5/1980"},
        {"Occupation", "WELDER"},
    };
    // The seven properties that a basic read may touch. Any name missing from this list is
    // expected to stay at its marker.
    const QStringList basic = {"HospitalNumber", "LastName", "FirstName", "MiddleName",
                               "Housestreet",    "Barangay", "Town"};
    for (const bool basicOnly : {false, true}) {
        SCOPED_TRACE(basicOnly ? "basic information only" : "whole record");
        // A new prefilled record for each pass; values from the whole read would otherwise hide
        // whether the basic read left them alone.
        clsMaster master = kept();
        // The blanks around the number are deliberate: the patient must be found in spite of them.
        EXPECT_TRUE(master.OpenMasterFile(" 00001001 ", basicOnly));
        EXPECT_FALSE(shared::SearchRecordset().IsOpen());
        for (const auto& [name, read] : properties()) {
            // For example, Sex in the whole read is copied and must be "M"; in the basic read it
            // is not in the list, so "KEPT" is expected. LastName is "DELA CRUZ" in both.
            const bool copied = !basicOnly || basic.contains(name);
            // The prefilled flag is false, so an untouched one reads "0". As the demo patient's
            // flag is "1", a basic read that copied it would be noticed.
            const QString keptValue = QString::fromLatin1(name) == "SeniorCitizen" ? "0" : "KEPT";
            // The lookup with at() throws when a property has no entry in the map, so a forgotten
            // expectation cannot pass silently.
            EXPECT_EQ(read(master), copied ? full.at(name) : keptValue) << name;
        }
    }

    // No record: nothing changes, and still true.
    clsMaster none = kept();
    // The return value does not tell a found patient from a missing one. A caller can see the
    // difference only in the properties, which stay as they were.
    EXPECT_TRUE(none.OpenMasterFile("99999999", false));
    EXPECT_FALSE(shared::SearchRecordset().IsOpen());
    for (const auto& [name, read] : properties())
        EXPECT_EQ(read(none), QString::fromLatin1(name) == "SeniorCitizen" ? "0" : "KEPT") << name;
}

// The cases feed chosen values through a replaced search procedure, so that they do not depend on
// what the tables can hold. The last part goes back to a stored date.
TEST_F(MasterRecord, AMissingBirthDateReadsZeroAndAMissingSeniorFlagReadsFalse)
{
    // birthDate and senior are pieces of SQL, not plain values: they are pasted into a select, so
    // text carries its own quotes and null stands bare.
    struct Case {
        const char* name;
        const char* birthDate;
        const char* senior;
        QString expectedBirth;
        bool expectedSenior;
    };
    // NULL and 1 January 1900 both read as "0". The blanks in "' 12/31/1999 '" are trimmed away.
    // For the flag, 'True' gives true, while NULL, empty text and 0 give false.
    const Case cases[] = {
        {"NULL", "null", "null", "0", false},
        {"the master's empty date", "'01/01/1900'", "'True'", "0", true},
        {"an empty flag", "'3/5/1980'", "''", "3/5/1980", false},
        {"a zero flag", "' 12/31/1999 '", "0", "12/31/1999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One row with the columns a whole read asks for. They must all be present, because a
        // missing column is an error, as the next test shows. %1 takes the senior flag and %2 the
        // birth date, in the order of the arg() call below.
        const QString row =
            QStringLiteral("select '00001001' as HospNum, 'x' as LastName, 'x' as FirstName, 'x' as "
                           "MiddleName, 'x' as Housestreet, 'x' as Barangay, 'x' as Province, 'm' as "
                           "Sex, '' as TelNum, %1 as SeniorCitizen, null as Nationality, null as "
                           "Religion, null as Spouse, null as Employer, null as EmployerAddress, null "
                           "as EmployerTelNum, null as ContactName, null as ContactAddress, null as "
                           "ContactTelNum, null as ContactRelation, null as BarangayCaptain, null as "
                           "SpouseAddress, null as SpouseTelNum, null as Father, null as FatherAddress, "
                           "null as FatherTelNum, null as Mother, null as MotherAddress, null as "
                           "MotherTelNum, null as SSSGSISNum, null as CivilStatus, null as "
                           "PatientStatus, %2 as BirthDate, null as Occupation")
                .arg(QString::fromLatin1(c.senior), QString::fromLatin1(c.birthDate));
        // The lambda keeps its own copy of the row text. The object lives for one pass of the
        // loop, so each case gets its own answer.
        OwnProcedure master("Billing", "sp_Tolv_SearchTbMaster",
                            [row](localserver::ProcedureContext& context, const localserver::Arguments&) {
                                localserver::ProcedureResult result;
                                result.results.append(context.Query(row));
                                return result;
                            });
        clsMaster m = kept();
        // Starts at true, so that the expected false must come from the read and not from the
        // initial value.
        m.SeniorCitizen = true;
        m.OpenMasterFile("00001001", false);
        EXPECT_EQ(m.BirthDate, c.expectedBirth);
        EXPECT_EQ(m.SeniorCitizen, c.expectedSenior);
        EXPECT_EQ(m.Occupation, ""); // NULL
    }

    // A date the master keeps as 1 January 1900 reads "0" too.
    exec({"update Patient_Data..tbMaster set BirthDate = '01/01/1900' where HospNum = '00001001'"});
    // The last case above answered 12/31/1999, so a "0" here shows that the stored row was read
    // and not that made-up one.
    clsMaster m;
    m.OpenMasterFile("00001001", false);
    EXPECT_EQ(m.BirthDate, "0");
}

// Two ways a read can fail, and what the record looks like afterwards: untouched if the search
// cannot open, partly filled if a column is missing halfway.
TEST_F(MasterRecord, AnOpenSearchOrAMissingColumnReachesTheCaller)
{
    clsMaster m = kept();
    // Occupies the shared set that OpenMasterFile needs, so its own search cannot be opened.
    shared::SearchRecordset().Open("select 1 as x");
    EXPECT_THROW(m.OpenMasterFile("00001001", true), db::Error);
    // The failure comes before any property is assigned.
    EXPECT_EQ(m.LastName, "KEPT");
    // Must be closed before the second part, which would otherwise fail for the first reason and
    // prove nothing about columns.
    shared::SearchRecordset().Close();

    // The row holds the first two columns of a basic read and lacks the third, FirstName.
    OwnProcedure master(
        "Billing", "sp_Tolv_SearchTbMaster", [](localserver::ProcedureContext& context, const localserver::Arguments&) {
            localserver::ProcedureResult result;
            result.results.append(context.Query("select '00001001' as HospNum, 'dela cruz' as LastName"));
            return result;
        });
    EXPECT_THROW(m.OpenMasterFile("00001001", true), db::Error);
    EXPECT_EQ(m.HospitalNumber, "00001001");
    // Properties are assigned one by one, with no rollback: the number and last name are already
    // in place when FirstName fails and keeps its marker. A caller that catches the error must not
    // treat the record as either old or new.
    EXPECT_EQ(m.LastName, "DELA CRUZ");
    EXPECT_EQ(m.FirstName, "KEPT");
    // The error passes through before the close, so the search set is still open and whoever
    // catches the error has to close it before the next search.
    EXPECT_TRUE(shared::SearchRecordset().IsOpen());
}
