#include "ServerFixture.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// Patients whose names and numbers test how a search meets the text collation: letter case, a trailing
// blank, a wildcard character stored in a name, a letter beyond ASCII, no name at all, and numbers stored
// with and without leading zeros.
class PatientSearch : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        const char* const patients[][2] = {
            {"00001001", "DELA CRUZ"}, {"00001002", "dela rosa"}, {"00001003", "DEL "},   {"00001004", "DEL_MUNDO"},
            {"00001005", "DÉLANO"},    {"00001006", nullptr},     {"00001007", "SANTOS"}, {"1008", "DELGADO"},
            {"00001009", "O'BRIEN"},   {"00001010", "D`ANGELO"},
        };
        int stay = 500;
        for (const auto& [hospNum, lastName] : patients) {
            db->RunNative(
                "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES (?1, ?2, 'JUAN')",
                {QString::fromLatin1(hospNum), lastName ? QVariant(QString::fromUtf8(lastName)) : QVariant()});
            db->RunNative("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES (?1, ?2, '2026-09-01 "
                          "08:00:00.000')",
                          {QStringLiteral("%1").arg(++stay, 7, 10, QLatin1Char('0')), QString::fromLatin1(hospNum)});
        }
        db->RunNative("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES "
                      "('P0000701', '00001001', '2026-10-01 09:00:00.000')");
    }

    // The stay numbers (or, for the master file, the hospital numbers) a procedure call lists, sorted.
    QStringList found(const QString& call, int column)
    {
        QStringList values;
        for (const auto& row : rows(call))
            values << row.value(column).toString();
        values.sort();
        return values;
    }

    // How SQLite runs the statement the procedure sent: the lines of its plan.
    QStringList planOf(const QString& call)
    {
        QStringList sent;
        localserver::SetStatementTrace([&sent](const QString& sql) { sent << sql; });
        auto traced = server->Connect();
        traced->Execute(call);
        localserver::SetStatementTrace({});
        QStringList plan;
        for (const QString& sql : sent) {
            if (!sql.startsWith("SELECT"))
                continue;
            for (const auto& row : db->RunNative("EXPLAIN QUERY PLAN " + sql).results.value(0).rows)
                plan << row.value(3).toString();
        }
        return plan;
    }
};

TEST_F(PatientSearch, FindsTheRowsOfTheNameAndNumberRulesThroughIndexes)
{
    struct Case {
        const char* call;
        QStringList stays;
    };
    // Every name beginning with DEL in any letter case, "DEL " (stored with a trailing blank) among them.
    const QStringList dels{"0000501", "0000502", "0000503", "0000504", "0000508", "P0000701"};
    const Case cases[] = {
        {"Billing..sp_TOLV_LoadAllAdmissions 'DEL','',''", dels},
        {"Billing..sp_TOLV_LoadAllAdmissions 'del','',''", dels},
        // _ and % are wildcards: the plain beginning before them alone narrows the search.
        {"Billing..sp_TOLV_LoadAllAdmissions 'DEL_','',''", dels},
        {"Billing..sp_TOLV_LoadAllAdmissions '%CRUZ','',''", {"0000501", "P0000701"}},
        {"Billing..sp_TOLV_LoadAllAdmissions 'DELA CRUZ, JU','',''", {"0000501", "P0000701"}},
        // Letters beyond ASCII match in either case too.
        {"Billing..sp_TOLV_LoadAllAdmissions 'DÉ','',''", {"0000505"}},
        {"Billing..sp_TOLV_LoadAllAdmissions 'dé','',''", {"0000505"}},
        // Numbers: exactly (in any letter case), or without the leading zeros of either side.
        {"Billing..sp_TOLV_LoadAllAdmissions '','1001',''", {"0000501", "P0000701"}},
        {"Billing..sp_TOLV_LoadAllAdmissions '','00001008',''", {"0000508"}},
        {"Billing..sp_TOLV_LoadAllAdmissions '','','501'", {"0000501"}},
        {"Billing..sp_TOLV_LoadAllAdmissions '','','p0000701'", {"P0000701"}},
        {"Billing..sp_TOLV_LoadInPatients 'DEL','1001',''", {"0000501"}},
        {"Billing..sp_TOLV_LoadOutPatients 'DEL','',''", {"P0000701"}},
        // The searcher's box cannot hold an apostrophe: a name stored with one (or with the backtick it was once
        // stored as) is found as typed without it.
        {"Billing..sp_TOLV_LoadAllAdmissions 'OBRIEN','',''", {"0000509"}},
        {"Billing..sp_TOLV_LoadInPatients 'obr','',''", {"0000509"}},
        {"Billing..sp_TOLV_LoadAllAdmissions 'DANGELO, JUAN','',''", {"0000510"}},
        {"Billing..sp_TOLV_LoadAllAdmissions 'O','',''", {"0000509"}},
        {"Billing..sp_TOLV_LoadAllAdmissions 'OB_IEN','',''", {"0000509"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(found(QString::fromUtf8(c.call), 1), c.stays);
    }
    EXPECT_EQ(found("Billing..sp_TOLV_LoadMasterFile 'De','',''", 0),
              QStringList({"00001001", "00001002", "00001003", "00001004", "1008"}));
    EXPECT_EQ(found("Patient_Data..sp_Adm_MasterPatientSearch 'dela','','','','','',0,0", 3),
              QStringList({"00001001", "00001002"}));
    EXPECT_EQ(found("Billing..sp_TOLV_Load_AllConsultationsInAndOut 'dela c'", 8),
              QStringList({"0000501", "P0000701"}));
    EXPECT_EQ(found("Billing..sp_TOLV_LoadMasterFile 'OBRIEN','',''", 0), QStringList({"00001009"}));
    EXPECT_EQ(found("Patient_Data..sp_Adm_MasterPatientSearch 'dangelo','','','','','',0,0", 3),
              QStringList({"00001010"}));
    EXPECT_EQ(found("Billing..sp_TOLV_Load_AllConsultationsInAndOut 'OBRIEN'", 8), QStringList({"0000509"}));

    // Searches by a name's beginning or by a number read no table whole.
    for (const char* call :
         {"Billing..sp_TOLV_LoadAllAdmissions 'DEL','',''", "Billing..sp_TOLV_LoadAllAdmissions '','1001',''",
          "Billing..sp_TOLV_LoadAllAdmissions '','','501'", "Billing..sp_TOLV_LoadMasterFile 'DEL','',''",
          "Patient_Data..sp_Adm_MasterPatientSearch 'DEL','','','','','',0,0",
          "Billing..sp_TOLV_Load_AllConsultationsInAndOut 'DEL'", "Billing..sp_TOLV_LoadAllAdmissions 'OBRIEN','',''",
          "Patient_Data..sp_Adm_MasterPatientSearch 'OBRIEN','','','','','',0,0"}) {
        SCOPED_TRACE(call);
        const QStringList plan = planOf(call);
        EXPECT_FALSE(plan.isEmpty());
        EXPECT_EQ(plan.filter(QRegularExpression("^SCAN (m|s|tbMaster)\\b")), QStringList())
            << plan.join('\n').toStdString();
    }
    // A search by name reads its columns from the indexes alone (the name's ranges, with an apostrophe after each of
    // its letters, one search each), and sorts no stays.
    const QStringList plan = planOf("Billing..sp_TOLV_LoadAllAdmissions 'DEL','',''");
    EXPECT_EQ(plan.filter(QRegularExpression("^SEARCH [ms] USING COVERING INDEX")).size(), 12)
        << plan.join('\n').toStdString();
    EXPECT_EQ(plan.filter(QRegularExpression("^SEARCH [ms] (?!USING COVERING INDEX)")), QStringList())
        << plan.join('\n').toStdString();
    EXPECT_EQ(plan.filter("TEMP B-TREE"), QStringList()) << plan.join('\n').toStdString();
}

// What a window opens as a listing comes packed and reads as the rows the same call gives otherwise: the
// searcher's procedures, a plain statement, and a batch whose condition the server reads itself.
TEST_F(PatientSearch, AListingComesPackedWithTheRowsOfTheSameCall)
{
    db->RunNative("UPDATE Patient_Data.tbPatient SET AccountNum = 'C0001', DcrDate = '2026-09-03 10:30:00.000' "
                  "WHERE IDNum = '0000501'");
    for (const char* call :
         {"Billing..sp_TOLV_LoadAllAdmissions 'DEL','',''", "Billing..sp_TOLV_LoadMasterFile 'DE','',''",
          "Billing..sp_TOLV_LoadInPatients '','','501'",
          "SELECT IDNum, AdmDate, DcrDate, 12 AS N FROM Patient_Data..tbPatient",
          "IF EXISTS (SELECT * FROM Patient_Data..tbMaster WHERE HospNum = '00001001') SELECT 'yes' AS Found "
          "ELSE SELECT 'no' AS Found"}) {
        SCOPED_TRACE(call);
        db::Recordset plain = db->Execute(QString::fromUtf8(call));
        db::Recordset listing = db->OpenListing(QString::fromUtf8(call));
        EXPECT_FALSE(plain.Packed());
        EXPECT_TRUE(listing.Packed());
        EXPECT_GT(listing.RecordCount(), 0);
        EXPECT_EQ(listing.FieldNames(), plain.FieldNames());
        for (; !listing.Eof(); listing.MoveNext(), plain.MoveNext())
            for (int c = 0; c < listing.FieldCount(); ++c)
                EXPECT_EQ(listing.FieldText(c), plain.Fields(c).Text());
        EXPECT_EQ(listing.Data().rows, plain.Data().rows);
    }
    EXPECT_EQ(db->OpenListing("IF EXISTS (SELECT * FROM Patient_Data..tbMaster WHERE HospNum = '00001001') "
                              "SELECT 'yes' AS Found ELSE SELECT 'no' AS Found")
                  .FieldText(0),
              "yes");
    // Only the listing itself: the next call on the connection gives its rows as values again.
    EXPECT_FALSE(db->Execute("Billing..sp_TOLV_LoadAllAdmissions 'DEL','',''").Packed());
}

} // namespace

namespace {

// An age range bounds the master-file search on both sides, in whole years on the server's date: a patient one year
// either side of it is left out, one on either bound is found.
TEST_F(PatientSearch, AnAgeRangeFindsThePatientsOnItsBoundsAndNoneBeyond)
{
    server->SetClock([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 0)); });
    const char* const born[][2] = {{"00002019", "2007-06-01"},  // 19
                                   {"00002020", "2006-12-16"},  // 20 today
                                   {"00002040", "1986-06-01"},  // 40
                                   {"00002041", "1985-12-16"}}; // 41 today
    for (const auto& [hospNum, birth] : born)
        db->RunNative("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, BirthDate) VALUES (?1, "
                      "'AGED', 'ANA', ?2)",
                      {QString::fromLatin1(hospNum), QString::fromLatin1(birth) + " 00:00:00.000"});
    EXPECT_EQ(found("Patient_Data..sp_Adm_MasterPatientSearch 'AGED','','','','','',20,40", 3),
              QStringList({"00002020", "00002040"}));
    EXPECT_EQ(found("Patient_Data..sp_Adm_MasterPatientSearch 'AGED','','','','','','20','0'", 3).size(), 4);
}

} // namespace

// Every search of a name a box types finds it as the box types it: without the apostrophe the box drops, a whole name
// joined of its parts without their blanks, case aside. A name is the whole name where the search asks for it.
TEST_F(PatientSearch, EverySearchOfATypedNameFindsItAsTheBoxTypesIt)
{
    db->RunNative("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, EmployeeID) VALUES ('E0009', 'O''HARA, "
                  "JOSE ', '2019-0109')");
    db->RunNative("INSERT INTO Billing.tbTolvInvoiceMaster (InvoiceNum, AccountNum, InvoiceDate) VALUES ('TI-9', "
                  "'E0009', '2026-10-05 00:00:00.000')");
    db->RunNative("INSERT INTO Billing.tbTolvTransmittal (InvoiceNum, IDNum, Amount) VALUES ('TI-9', '0000503', 100), "
                  "('TI-9', '0000509', 200)");
    const struct {
        const char* call;
        int column;
        QStringList found;
    } searches[] = {
        {"Patient_Data..sp_Adm_ValidateLastName 'OBRIEN'", 0, {"00001009"}},
        {"Patient_Data..sp_Adm_ValidateLastName 'dela cruz'", 0, {"00001001"}},
        {"Patient_Data..sp_Adm_ValidateLastName 'DEL'", 0, {"00001003"}},
        {"Patient_Data..sp_Adm_ValidateLastName 'DELA'", 0, {}},
        {"Billing..sp_billing_searchcompany 'OHARA', 0", 2, {"E0009"}},
        {"Billing..sp_billing_searchcompany 'ohara, jose', 2", 2, {"E0009"}},
        {"Billing..sp_billing_searchcompany 'O''HARA, JOSE', 2", 2, {"E0009"}},
        {"Billing..sp_billing_searchcompany 'OHARA', 2", 2, {}},
        {"Billing..sp_billing_searchcompany 'E00', 0", 2, {"E0009"}},
        {"Billing..sp_Tolv_SearchEmployee 'OHA'", 1, {"E0009"}},
        {"Billing..sp_Tolv_SearchEmployee '2019'", 1, {"E0009"}},
        {"Billing..sp_TOLV_LoadInvoices_PerIDNum_Search 'E0009', 'DEL, JUAN'", 2, {"0000503"}},
        {"Billing..sp_TOLV_LoadInvoices_PerIDNum_Search 'E0009', 'OBRIEN'", 2, {"0000509"}},
        {"Billing..sp_TOLV_LoadInvoices_PerIDNum_Search 'E0009', '00005'", 2, {"0000503", "0000509"}},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.call);
        EXPECT_EQ(found(s.call, s.column), s.found);
    }
}
