/*
 * Runs T-SQL through the translator and checks what comes out. Most tests send a statement to a
 * small DialectDatabase and compare the rows, so they judge the meaning of the translated SQL and
 * not its wording. Others call Translate alone and look at the steps, the call arguments or the
 * error, where running would add nothing or must not happen. The tests share a fixture that fills
 * the tables anew for each test, and the expected values are worked from those rows. The last test
 * goes through a LocalServer connection instead, because it checks what the connection does with
 * translations it has kept.
 */
#include "DialectDatabase.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/localserver/dialect/TranslationCache.h"
#include "platform/localserver/dialect/Translator.h"

#include <gtest/gtest.h>

using namespace localserver::dialect;

namespace {

// tbName stands in both Billing and Patient_Data, so a select of its Code tells which database a
// name was resolved to. The text columns use the TSQL_CI collation, on which the comparisons
// without case or trailing blanks rest.
const QHash<QString, QString> kTranslatorSchema = {
    {QStringLiteral("Billing"),
     QStringLiteral("CREATE TABLE tbLog (Seq int, EmployeeID varchar(10) COLLATE TSQL_CI, LoginDate datetime, "
                    "Amount money, Remarks varchar(100) COLLATE TSQL_CI);"
                    "CREATE TABLE tbHospitalInfo (Company varchar(10) COLLATE TSQL_CI);"
                    "CREATE TABLE tbName (Code varchar(10) COLLATE TSQL_CI);"
                    "CREATE TABLE tbTolvMaster (IDNum varchar(10) COLLATE TSQL_CI, HospNum varchar(8) COLLATE TSQL_CI, "
                    "AccountNum varchar(20) COLLATE TSQL_CI);")},
    {QStringLiteral("Build_File"),
     QStringLiteral(
         "CREATE TABLE tbCoCompany (AccountNum varchar(20) COLLATE TSQL_CI, Company varchar(100) COLLATE TSQL_CI);")},
    {QStringLiteral("Patient_Data"),
     QStringLiteral("CREATE TABLE tbMaster (HospNum varchar(8) COLLATE TSQL_CI, LastName varchar(50) COLLATE TSQL_CI, "
                    "FirstName varchar(50) COLLATE TSQL_CI, BirthDate datetime, Balance money);"
                    "CREATE TABLE tbName (Code varchar(10) COLLATE TSQL_CI);")},
};

// Holds the filled database and two helpers. Google Test makes a new fixture object for each test,
// so rows, columns and the current database changed by one test do not reach the next.
class TranslatorTest : public ::testing::Test {
protected:
    // Fills the tables with the rows the expected values are worked from. The amounts 10.5, 20 and
    // 30.25 add up to 60.75, and the dates are March 1 at 08:00, March 2 one second before
    // midnight, and March 3 at midnight.
    void SetUp() override
    {
        // A call is translated only if its procedure is known to the catalog. These names are
        // enough for that, and a name left out, such as sp_Missing, is refused.
        db.procedures << QStringLiteral("Billing.SP_Billing_UserLogin") << QStringLiteral("Billing.sp_X")
                      << QStringLiteral("Patient_Data.sp_adm_GetNewHospNum");
        // Native takes the embedded server's own SQL, so the dates are written here in the stored
        // form year-month-day with milliseconds. Nothing converts them on the way in.
        db.Native(QStringLiteral(
            "INSERT INTO Billing.tbLog VALUES (1, '00123', '2026-03-01 08:00:00.000', 10.5, 'a;'),"
            " (2, '00124', '2026-03-02 23:59:59.000', 20, NULL), (3, '00123', '2026-03-03 00:00:00.000', 30.25, 'b');"
            "INSERT INTO Patient_Data.tbMaster VALUES ('00000001', 'Cruz', 'Ana', '1950-05-06 00:00:00.000', 100),"
            " ('00000002', 'De Leon', NULL, NULL, NULL);"
            "INSERT INTO Billing.tbName VALUES ('billing'); INSERT INTO Patient_Data.tbName VALUES ('patient');"
            "INSERT INTO Billing.tbTolvMaster VALUES ('A1', '00000001', 'C1'), ('A2', '00000001', 'C9');"
            "INSERT INTO Build_File.tbCoCompany VALUES ('C1', 'Acme');"));
    }

    // Gives the first column of each row as text and ignores the others. NULL is written as
    // <null>, so it can't be mistaken for an empty text.
    QStringList Column(const QString& tsql)
    {
        QStringList out;
        for (const auto& row : db.Run(tsql))
            out << (row[0].isNull() ? QStringLiteral("<null>") : row[0].toString());
        return out;
    }

    // Passes when the statement fails with a db::Error whose text contains the fragment in any
    // letter case. The statement is run, so the error may come from translating it or from
    // executing it.
    void ExpectError(const QString& tsql, const QString& fragment)
    {
        try {
            db.Run(tsql);
            ADD_FAILURE() << "no error for " << tsql.toStdString();
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(fragment, Qt::CaseInsensitive))
                << tsql.toStdString() << " -> " << e.Description().toStdString();
        }
    }

    // Built from the schema before SetUp runs, so the tables are there when the rows go in.
    DialectDatabase db{kTranslatorSchema};
};

TEST_F(TranslatorTest, NamesTablesOfEveryDatabaseInAnyCaseAndTheCurrentOne)
{
    // The row's own text names its database: patient here means that PATIENT_DATA was matched to
    // Patient_Data despite the letter case.
    EXPECT_EQ(Column(QStringLiteral("select Code from PATIENT_DATA..tbName")), QStringList{QStringLiteral("patient")});
    EXPECT_EQ(Column(QStringLiteral("select Code from patient_data.dbo.tbName")),
              QStringList{QStringLiteral("patient")});
    // A name without a database belongs to the current one, which is Billing until a USE changes
    // it.
    EXPECT_EQ(Column(QStringLiteral("select Code from tbName")), QStringList{QStringLiteral("billing")});
    // USE has to take effect within the same batch, before the table name in the next statement is
    // resolved.
    EXPECT_EQ(Column(QStringLiteral("USE Patient_Data; select [Code] from tbName")),
              QStringList{QStringLiteral("patient")});
    // An unknown database is reported by name, both in front of a table and in USE.
    ExpectError(QStringLiteral("select * from Nowhere..tbName"), QStringLiteral("Database 'Nowhere' does not exist"));
    ExpectError(QStringLiteral("USE Nowhere"), QStringLiteral("Database 'Nowhere' does not exist"));
}

TEST_F(TranslatorTest, ReadsWithTopNolockAliasesAndSubQueries)
{
    // The largest Seq is 3, so the next log number is 4. The hint WITH(NOLOCK) has to vanish
    // without being read as an alias.
    EXPECT_EQ(Column(QStringLiteral("Select Max(Seq) + 1  as LogSequence from Billing..tbLog WITH(NOLOCK)")),
              QStringList{QStringLiteral("4")});
    // Here the hint follows an alias and has no WITH. The alias z must survive it, since the
    // select list and the ORDER BY use it.
    EXPECT_EQ(Column(QStringLiteral("select top 1 z.Seq from Billing..tbLog z (NOLOCK) order by z.Seq desc")),
              QStringList{QStringLiteral("3")});
    // TOP 2 belongs to the sub-query with its own ORDER BY, which gives 1 and 2. The union then
    // adds 9.
    EXPECT_EQ(Column(QStringLiteral(
                  "select Seq from Billing..tbLog where Seq in (select top 2 Seq from Billing..tbLog order by Seq)"
                  " UNION ALL select 9")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")}));
    // tbHospitalInfo has no rows yet, so this checks that a star followed by a further column is
    // accepted, and that GetDate() makes no row by itself.
    const auto rows = db.Run(QStringLiteral("Select *, GetDate() as CurDate From Billing..tbHospitalInfo"));
    EXPECT_TRUE(rows.isEmpty());
    // The clock of the test database stands still at this moment, which lets later tests count
    // days from it.
    EXPECT_EQ(db.Value(QStringLiteral("select GetDate() as Date")).toString(),
              QStringLiteral("2026-12-13 08:05:10.000"));
    // @@ROWCOUNT has to be readable inside a condition. Its value is not pinned: any count from 0
    // up lets the three rows through.
    EXPECT_EQ(db.Value(QStringLiteral("select count(*) from Billing..tbLog where @@ROWCOUNT >= 0")).toInt(), 3);
}

// Writes the same three-table join in several spellings and expects the same rows from those that
// mean the same, so an alias, a hint or a join word read wrongly shows as a different result.
TEST_F(TranslatorTest, JoinsOfEveryKindWithOrWithoutAliasesAndHints)
{
    // Patient 00000001 has two accounts: A1 leads to C1 and so to Acme, A2 leads to C9, which no
    // company has. Patient 00000002 has no account, so both joined columns are NULL.
    const QStringList bothJoined = {QStringLiteral("00000001|A1|Acme"), QStringLiteral("00000001|A2|<null>"),
                                    QStringLiteral("00000002|<null>|<null>")};
    struct Case {
        const char* from;
        QStringList rows;
    } cases[] = {
        {"Patient_Data..tbMaster a left join Billing..tbTolvMaster b on a.HospNum = b.HospNum "
         "left join Build_File..tbCoCompany c on c.AccountNum = b.AccountNum",
         bothJoined},
        {"Patient_Data..tbMaster AS a LEFT OUTER JOIN Billing..tbTolvMaster AS b ON a.HospNum = b.HospNum "
         "LEFT OUTER JOIN Build_File..tbCoCompany AS c ON c.AccountNum = b.AccountNum",
         bothJoined},
        {"Patient_Data..tbMaster a with (nolock) left join Billing..tbTolvMaster b (NOLOCK) on a.HospNum = b.HospNum "
         "left join Build_File.dbo.tbCoCompany as c WITH(NOLOCK) on c.AccountNum = b.AccountNum",
         bothJoined},
        {"Billing..tbTolvMaster b right join Patient_Data..tbMaster a on a.HospNum = b.HospNum "
         "left join (select AccountNum, Company from Build_File..tbCoCompany) c on c.AccountNum = b.AccountNum",
         bothJoined},
        {"Patient_Data..tbMaster a inner join Billing..tbTolvMaster b on a.HospNum = b.HospNum "
         "join Build_File..tbCoCompany c on c.AccountNum = b.AccountNum",
         {QStringLiteral("00000001|A1|Acme")}},
        {"Patient_Data..tbMaster a, Billing..tbTolvMaster b left join Build_File..tbCoCompany c on c.AccountNum = "
         "b.AccountNum "
         "where a.HospNum = b.HospNum",
         {QStringLiteral("00000001|A1|Acme"), QStringLiteral("00000001|A2|<null>")}},
    };
    for (const Case& c : cases) {
        QStringList rows;
        try {
            // The select list asks for IdNum and the ORDER BY for IDNum, so column names are
            // matched without regard to case as well.
            for (const auto& row :
                 db.Run(QStringLiteral("select a.HospNum, b.IdNum, c.Company as Co from %1 order by a.HospNum, b.IDNum")
                            .arg(QString::fromUtf8(c.from)))) {
                QStringList cells;
                for (const QVariant& v : row)
                    cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                rows << cells.join(QLatin1Char('|'));
            }
        } catch (const db::Error& e) {
            ADD_FAILURE() << c.from << ": " << e.Description().toStdString();
            // A form that fails to run is reported once. Without this line it would be reported a
            // second time for its missing rows.
            continue;
        }
        EXPECT_EQ(rows, c.rows) << c.from;
    }
    // a table without alias before LEFT JOIN keeps its name, so its date column still meets a date
    EXPECT_EQ(Column(QStringLiteral(
                  "select distinct tbMaster.HospNum from Patient_Data..tbMaster left join Billing..tbTolvMaster b "
                  "on tbMaster.HospNum = b.HospNum where tbMaster.BirthDate < '01/01/1960'")),
              QStringList{QStringLiteral("00000001")});
    // LEFT and RIGHT followed by a parenthesis are still the text functions
    EXPECT_EQ(Column(QStringLiteral("select left(a.LastName, 2) + right(b.IDNum, 1) from Patient_Data..tbMaster a "
                                    "left join Billing..tbTolvMaster b on a.HospNum = b.HospNum order by b.IDNum")),
              (QStringList{QStringLiteral("<null>"), QStringLiteral("Cr1"), QStringLiteral("Cr2")}));
}

TEST_F(TranslatorTest, DerivedTablesKeepTheTypesOfTheirColumns)
{
    // The month-first text has to be read as a date because Day comes from a date column inside
    // the derived table. Row 3 stands at midnight of March 3 and equals it.
    EXPECT_EQ(Column(QStringLiteral(
                  "select z.Seq from (select Seq, LoginDate as Day from Billing..tbLog) z where z.Day = '03/03/2026'")),
              QStringList{QStringLiteral("3")});
    // The type has to pass through isnull and through a union whose second part gives NULL. Row 2,
    // at 23:59:59, is the one inside the range; the NULL of row 9 meets no range.
    EXPECT_EQ(Column(QStringLiteral(
                  "select z.Seq from (select Seq, isnull(LoginDate, getdate()) Day from Billing..tbLog "
                  "union all select 9, NULL) as z where z.Day between '03/02/2026' and '03/02/2026 23:59:59'")),
              QStringList{QStringLiteral("2")});
    // a date turned into text stays text
    EXPECT_EQ(Column(QStringLiteral(
                  "select count(*) from (select convert(varchar(10), LoginDate, 101) as Day from Billing..tbLog) z "
                  "where z.Day = '03/03/2026'")),
              QStringList{QStringLiteral("1")});
    // Money turned into text has two decimals, so 10.5 becomes 10.50. That happens only if the
    // derived table still tells that Amount is money.
    EXPECT_EQ(Column(QStringLiteral(
                  "select cast(z.Amount as varchar) from (select Amount from Billing..tbLog where Seq = 1) z")),
              QStringList{QStringLiteral("10.50")});
}

// A TOP in one part of a union must not limit the other parts. The counts show it: two rows and
// one row make 3, and three rows and one row make 4.
TEST_F(TranslatorTest, TopLimitsItsOwnPartOfAUnion)
{
    // In the third case a TOP 1 taken for the whole union would give a single row; limited to its
    // own part it leaves both 2 and 3. The parenthesised parts also keep an ORDER BY of their own,
    // which picks the largest Seq in one and the smallest in the other.
    struct Case {
        const char* sql;
        QStringList values;
    } cases[] = {
        {"select count(*) from (select top 2 Seq from tbLog union all select top 1 Seq from tbLog) x", {"3"}},
        {"select count(*) from (select Seq from tbLog union all select top 1 Seq from tbLog) x", {"4"}},
        {"select top 1 Seq from tbLog where Seq = 2 union select Seq from tbLog where Seq = 3 order by 1", {"2", "3"}},
        {"(select top 1 Seq from tbLog order by Seq desc) union all (select top 1 Seq from tbLog order by Seq) order "
         "by 1",
         {"1", "3"}},
        {"select Seq from tbLog where Seq = 2 union all (select top 1 Seq from Billing..tbLog with (nolock) order by "
         "Seq desc)",
         {"2", "3"}},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(Column(QString::fromUtf8(c.sql)), c.values) << c.sql;
        } catch (const db::Error& e) {
            ADD_FAILURE() << c.sql << ": " << e.Description().toStdString();
        }
    }
    // dates given to a date column in each limited part still take the stored form
    db.Run(QStringLiteral("insert into tbLog (Seq, LoginDate) select top 1 9, '03/04/2026' from tbName "
                          "union all select top 1 10, '03/05/2026' from tbName"));
    // Billing's tbName has one row, so each part of the insert gives one. Both texts have to
    // arrive converted, though the target column is named outside the limited parts.
    EXPECT_EQ(Column(QStringLiteral("select LoginDate from tbLog where Seq >= 9 order by Seq")),
              (QStringList{QStringLiteral("2026-03-04 00:00:00.000"), QStringLiteral("2026-03-05 00:00:00.000")}));
}

TEST_F(TranslatorTest, PlusJoinsTextAndAddsNumbersByWhatTheOperandsAre)
{
    // The second patient has no first name, so isnull gives an empty text, and the blank after the
    // comma and the blank before X stand side by side.
    EXPECT_EQ(Column(QStringLiteral("Select isnull(LastName,'') + ', ' + isnull(FirstName,'') +  ' ' + 'X' as Name "
                                    "From Patient_Data..tbMaster order by HospNum")),
              (QStringList{QStringLiteral("Cruz, Ana X"), QStringLiteral("De Leon,  X")}));
    // NULL joined to text is NULL, as on the hospital's server
    EXPECT_EQ(Column(QStringLiteral("select FirstName + 'x' from Patient_Data..tbMaster order by HospNum")),
              (QStringList{QStringLiteral("Anax"), QStringLiteral("<null>")}));
    // A sum of money is a number, so the plus adds: 60.75 + 1 = 61.75.
    EXPECT_EQ(db.Value(QStringLiteral("select sum(Amount) + 1 from Billing..tbLog")).toDouble(), 61.75);
    // A number beside a text makes the plus an addition: 1 and '2' give 3, not the text 12.
    EXPECT_EQ(db.Value(QStringLiteral("select Seq + '2' from Billing..tbLog where Seq = 1")).toInt(), 3);
    // neither side known: decided on the values
    EXPECT_EQ(db.Value(QStringLiteral("select (select Code from tbName) + (select 'x')")).toString(),
              QStringLiteral("billingx"));
    // Two sub-queries that give numbers are added, 2 + 3 = 5, by the same route that joined the
    // two texts above.
    EXPECT_EQ(
        db.Value(QStringLiteral("select (select Seq from tbLog where Seq = 2) + (select Seq from tbLog where Seq = 3)"))
            .toInt(),
        5);
    // With a text on one side and a number on the other the text has to become a number. 'a;'
    // can't, so the statement fails instead of joining them.
    ExpectError(
        QStringLiteral("select (select Remarks from tbLog where Seq = 1) + (select Seq from tbLog where Seq = 3)"),
        QStringLiteral("Conversion failed when converting the varchar value 'a;'"));
    // a date plus or minus a number of days
    EXPECT_EQ(db.Value(QStringLiteral("select LoginDate - 1 from Billing..tbLog where Seq = 1")).toString(),
              QStringLiteral("2026-02-28 08:00:00.000"));
    // This finds the last day of the current month. From January 1900 to December 2026 are 126 *
    // 12 + 11 = 1523 months; one more month from day 0 is January 1, 2027, and a day less is
    // December 31, 2026.
    EXPECT_EQ(db.Value(QStringLiteral(" select DATEADD(mm,datediff(month,0,getdate())+1,0)-1 PayrollDate")).toString(),
              QStringLiteral("2026-12-31 00:00:00.000"));
}

// Dates are stored as text in year-first form, so a month-first text has to be converted before it
// is compared or written, or it would be ordered by its characters. The tests below go through the
// places where a text can meet a date column. Rows 4 to 7 are added on the way, so later queries
// limit Seq where it matters.
TEST_F(TranslatorTest, MonthFirstDatesMeetDateColumnsInTheStoredForm)
{
    // Row 2 lies at 23:59:59.000, inside an upper end given with two decimals of a second.
    EXPECT_EQ(Column(QStringLiteral("select Seq from Billing..tbLog where LoginDate between '03/02/2026' and "
                                    "'03/02/2026 23:59:59.99'")),
              QStringList{QStringLiteral("2")});
    // Month and day may be written without their leading zero.
    EXPECT_EQ(Column(QStringLiteral("select Seq from Billing..tbLog where LoginDate >= '3/2/2026' order by Seq")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    // a text tested between two date columns is a date too
    EXPECT_EQ(
        Column(QStringLiteral("select a.Seq from Billing..tbLog a, Billing..tbLog b where a.Seq = 1 and b.Seq = 3 "
                              "and '03/02/2026' between a.LoginDate and b.LoginDate")),
        QStringList{QStringLiteral("1")});
    // The same kind of text goes to a date column and to a text column of one row. Which of the
    // two is converted depends on the column list.
    db.Run(QStringLiteral(
        "insert into Billing..tbLog (Seq, LoginDate, Remarks) values (4, '12/13/2026 8:05:10 AM', '12/13/2026')"));
    EXPECT_EQ(db.Value(QStringLiteral("select LoginDate from Billing..tbLog where Seq = 4")).toString(),
              QStringLiteral("2026-12-13 08:05:10.000"));
    // a text column keeps the text as typed
    EXPECT_EQ(db.Value(QStringLiteral("select Remarks from Billing..tbLog where Seq = 4")).toString(),
              QStringLiteral("12/13/2026"));
    // An assignment in UPDATE converts as an insert does, and 11:30 PM becomes 23:30.
    db.Run(QStringLiteral("Update Billing..tbLog set LoginDate = '01/31/2027 11:30 PM' where Seq = 4"));
    EXPECT_EQ(db.Value(QStringLiteral("select LoginDate from Billing..tbLog where Seq = 4")).toString(),
              QStringLiteral("2027-01-31 23:30:00.000"));
    // Without a column list the values are matched to the table's columns by position, so the
    // third value is the date.
    db.Run(QStringLiteral("insert into Billing..tbLog values (5, '00125', '02/01/2027', 5, '')"));
    EXPECT_EQ(db.Value(QStringLiteral("select LoginDate from Billing..tbLog where Seq = 5")).toString(),
              QStringLiteral("2027-02-01 00:00:00.000"));
    // Here the values come from the parts of a union, and the second date is itself joined from
    // two texts. The conversion has to apply to the joined text, not to its pieces.
    db.Run(QStringLiteral("insert into Billing..tbLog (Seq, LoginDate, Remarks) select 6, '03/04/2026', '03/04/2026' "
                          "union all select 7, '03/0' + '5/2026', 'x'"));
    EXPECT_EQ(Column(QStringLiteral("select LoginDate from Billing..tbLog where Seq >= 6 order by Seq")),
              (QStringList{QStringLiteral("2026-03-04 00:00:00.000"), QStringLiteral("2026-03-05 00:00:00.000")}));
    // a date built from text when the statement runs, as a discharge day from its start to 23:59:59
    EXPECT_EQ(
        Column(QStringLiteral(
            "select Seq from Billing..tbLog where LoginDate between '03/02/2026' and '03/02/2026' + ' 23:59:59'")),
        QStringList{QStringLiteral("2")});
    // There is no month 13. The text must fail with the server's message and not be read with day
    // and month exchanged or quietly match nothing.
    ExpectError(QStringLiteral("select * from Billing..tbLog where LoginDate = '13/31/2026'"),
                QStringLiteral("Conversion failed when converting date and/or time from character string."));
    // CONVERT with style 101 gives text, so this compares text with text, and the literal must
    // stay month-first as it is written.
    EXPECT_EQ(Column(QStringLiteral(
                  "Select Seq from Billing..tbLog where convert(varchar(10),LoginDate,101) = '03/03/2026'")),
              QStringList{QStringLiteral("3")});
    // a text in parentheses, or one that a function gives, is converted as a literal is
    EXPECT_EQ(Column(QStringLiteral("select Seq from Billing..tbLog where LoginDate < ('03/02/2026') order by Seq")),
              QStringList{QStringLiteral("1")});
    // December 13 is day 347 of 2026, and 285 days earlier is day 62, March 3. The text is then
    // read as midnight of that day, which row 3 equals; Seq < 4 leaves out the rows added above.
    EXPECT_EQ(Column(QStringLiteral("select Seq from Billing..tbLog where convert(varchar(10), getdate() - 285, 101) "
                                    "<= LoginDate and Seq < 4")),
              QStringList{QStringLiteral("3")});
    // the values of an IN list meet the date one by one
    EXPECT_EQ(Column(QStringLiteral(
                  "select Seq from Billing..tbLog where LoginDate in ('03/03/2026', '3/1/2026 8:00 AM') order by Seq")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // NOT IN converts its values too. Left as typed, the text would equal no stored date, and row
    // 3 would come back as well.
    EXPECT_EQ(Column(QStringLiteral(
                  "select Seq from Billing..tbLog where Seq < 4 and LoginDate not in ('03/03/2026') order by Seq")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // An IN list on a text column stays text, so 'a;' and 'b' must not be tried as dates.
    EXPECT_EQ(Column(QStringLiteral("select Seq from Billing..tbLog where Remarks in ('a;', 'b') order by Seq")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    ExpectError(QStringLiteral("select * from Billing..tbLog where LoginDate in ('13/31/2026')"),
                QStringLiteral("Conversion failed when converting date and/or time from character string."));
}

TEST_F(TranslatorTest, TextMeetsANumberAsTheServerConvertsIt)
{
    // Each text is turned into a number before it is compared. Blanks around it, a plus sign and a
    // leading zero do not matter, and an empty text counts as 0: charindex gives 0 for the rows
    // whose EmployeeID has no 4, which are 1 and 3. From March 1 to December 13 are 287 days and
    // from March 2 there are 286, so row 1 alone passes 286.5. In the OR case row 2 matches by 2 *
    // 2 = 4 and row 3 by 8 < 9.
    struct Case {
        const char* sql;
        QStringList values;
    } cases[] = {
        {"select Seq from tbLog where year(LoginDate) = '2026' and month(LoginDate) = ' 3 ' and day(LoginDate) = '2'",
         {"2"}},
        {"select Seq from tbLog where '5' = len(EmployeeID) and Seq <= '1'", {"1"}},
        {"select Seq from tbLog where datediff(day, LoginDate, getdate()) > '286.5' order by Seq", {"1"}},
        {"select Seq from tbLog where isnull(Seq, 0) = '+3'", {"3"}},
        {"select Seq from tbLog where Seq * 2 = '4' or '8' < Seq + 6", {"2", "3"}},
        {"select Seq from tbLog where month(LoginDate) between '3' and '03' and day(LoginDate) between 2 and '2'",
         {"2"}},
        {"select Seq from tbLog where charindex('4', EmployeeID) = '' order by Seq", {"1", "3"}},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(Column(QString::fromUtf8(c.sql)), c.values) << c.sql;
        } catch (const db::Error& e) {
            ADD_FAILURE() << c.sql << ": " << e.Description().toStdString();
        }
    }
    // A text that is no number fails the statement instead of making the comparison false.
    ExpectError(QStringLiteral("select Seq from tbLog where len(Remarks) = 'x'"),
                QStringLiteral("Conversion failed when converting the varchar value 'x' to data type int."));
}

TEST_F(TranslatorTest, TextReplacingANullDateOrNumberBecomesThatDateOrNumber)
{
    // Row 4 has a Seq and nothing else, so its date and its amount are the NULLs that get
    // replaced.
    db.Run(QStringLiteral("insert into tbLog (Seq) values (4)"));
    // An empty text read as a date is the first day of 1900, and the result has the stored form of
    // a date rather than an empty text.
    EXPECT_EQ(db.Value(QStringLiteral("select isnull(LoginDate, '') from tbLog where Seq = 4")).toString(),
              QStringLiteral("1900-01-01 00:00:00.000"));
    // Both sides become January 1, 1900 for row 4. The other rows have real dates, which differ
    // from it.
    EXPECT_EQ(Column(QStringLiteral("select Seq from tbLog where isnull(LoginDate, '') = ''")),
              QStringList{QStringLiteral("4")});
    // Row 4 counts as March 5, later than March 4, while the dates of rows 1 to 3 end at March 3.
    EXPECT_EQ(Column(QStringLiteral("select Seq from tbLog where isnull(LoginDate, '03/05/2026') > '03/04/2026'")),
              QStringList{QStringLiteral("4")});
    // As money the empty text is 0, so adding 1 gives 1. Were the replacement to stay text, the
    // plus would have a text to deal with.
    EXPECT_EQ(db.Value(QStringLiteral("select isnull(Amount, '') + 1 from tbLog where Seq = 4")).toInt(), 1);
    EXPECT_EQ(Column(QStringLiteral("select Seq from tbLog where coalesce(Amount, '') = 0")),
              QStringList{QStringLiteral("4")});
}

TEST_F(TranslatorTest, TextComparesWithoutCaseOrTrailingBlanks)
{
    EXPECT_EQ(Column(QStringLiteral("select HospNum from Patient_Data..tbMaster where LastName = 'de leon   '")),
              QStringList{QStringLiteral("00000002")});
    // The result of isnull has to compare as its column does, so Ana still equals ANA.
    EXPECT_EQ(Column(QStringLiteral("select HospNum from Patient_Data..tbMaster where isnull(FirstName, '') = 'ANA'")),
              QStringList{QStringLiteral("00000001")});
    // The same holds for a value that went through three nested functions: upper gives CRUZ, which
    // equals cruz.
    EXPECT_EQ(Column(QStringLiteral(
                  "select HospNum from Patient_Data..tbMaster where upper(ltrim(rtrim(LastName))) = 'cruz'")),
              QStringList{QStringLiteral("00000001")});
    // NULLIF compares as = does: a text in another case or with blanks after it is the value given, read as none
    EXPECT_EQ(Column(QStringLiteral("select Seq from tbLog where nullif(Remarks, 'B  ') is null order by Seq")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    // Numbers pass through NULLIF as well. Row 2 alone becomes NULL, since the other two Seq
    // values differ from 2.
    EXPECT_EQ(Column(QStringLiteral("select Seq from tbLog where nullif(Seq, 2) is null")), QStringList{"2"});
    // ESCAPE ends a pattern; it is no column alias
    EXPECT_EQ(Column(QStringLiteral("select HospNum from Patient_Data..tbMaster where LastName like 'cr%' escape '!'")),
              QStringList{QStringLiteral("00000001")});
    // The escaped underscore stands for itself, and De Leon has a blank in that place, so nothing
    // matches. Read as a wildcard it would match the blank and return the row.
    EXPECT_EQ(
        Column(QStringLiteral("select HospNum from Patient_Data..tbMaster where LastName like 'De!_%' escape '!'")),
        QStringList());
}

// A literal may hold characters that look like the end of a statement or the start of a comment.
// This checks that such text is stored, found again and passed to a procedure unchanged.
TEST_F(TranslatorTest, TypedApostrophesSemicolonsAndDashesStayInsideTheirLiteral)
{
    const QString typed = QStringLiteral("O'Brien'; DELETE FROM Billing..tbLog; --");
    // db::Quote supplies the surrounding apostrophes and doubles the one inside, so the
    // placeholder has none around it.
    db.Run(QStringLiteral("Update Billing..tbLog set Remarks = %1 where Seq = 2").arg(db::Quote(typed)));
    // The three rows are still there, so the DELETE inside the text was kept as data and not run.
    EXPECT_EQ(db.Value(QStringLiteral("select count(*) from Billing..tbLog")).toInt(), 3);
    EXPECT_EQ(db.Value(QStringLiteral("select Remarks from Billing..tbLog where Seq = 2")).toString(), typed);
    EXPECT_EQ(Column(QStringLiteral("select Seq from Billing..tbLog where Remarks = %1").arg(db::Quote(typed))),
              QStringList{QStringLiteral("2")});

    const Translation call = Translate(QStringLiteral("Billing..sp_X %1, 'b'").arg(db::Quote(typed)), db);
    ASSERT_EQ(call.steps.size(), 1);
    // A procedure argument is a value, not a piece of SQL: the apostrophe doubled for the literal
    // is single again here.
    EXPECT_EQ(call.steps[0].call.arguments, (QList<QVariant>{typed, QStringLiteral("b")}));
}

// Checks how a call is taken apart, with and without EXEC. Translate is used alone, so no
// procedure runs.
TEST_F(TranslatorTest, ProcedureCallsWithAndWithoutExec)
{
    struct Case {
        const char* sql;
        const char* database;
        const char* name;
        // The arguments keep their kinds: NULL is an empty QVariant, 12 a whole number, -3.5 a
        // double, and a quoted text stays text with its leading blank. The date in the first case
        // also stays as typed, because no column gives it a type.
        QList<QVariant> arguments;
    } cases[] = {
        {"Billing..SP_Billing_UserLogin '1027','00123', 'LogIn (TOLV):', '12/13/2026 8:05:10 AM', ''",
         "Billing",
         "SP_Billing_UserLogin",
         {QStringLiteral("1027"), QStringLiteral("00123"), QStringLiteral("LogIn (TOLV):"),
          QStringLiteral("12/13/2026 8:05:10 AM"), QStringLiteral("")}},
        {"BILLING..sp_X 'a', NULL ,'b'", "Billing", "sp_X", {QStringLiteral("a"), QVariant(), QStringLiteral("b")}},
        {"billing.dbo.sp_x 12, -3.5, ' 180'", "Billing", "sp_x", {qlonglong(12), -3.5, QStringLiteral(" 180")}},
        {"EXEC Billing..sp_X", "Billing", "sp_X", {}},
        {"execute sp_X N'n';", "Billing", "sp_X", {QStringLiteral("n")}},
        {"Patient_Data..sp_adm_GetNewHospNum", "Patient_Data", "sp_adm_GetNewHospNum", {}},
    };
    for (const Case& c : cases) {
        const Translation t = Translate(QString::fromUtf8(c.sql), db);
        // An ASSERT, because the lines below read steps[0]. The count also shows that the
        // semicolon ending one of the calls adds no step of its own.
        ASSERT_EQ(t.steps.size(), 1) << c.sql;
        EXPECT_EQ(t.steps[0].kind, Step::Kind::Call) << c.sql;
        // The database comes back in the catalog's spelling, Billing for BILLING, and a call
        // without one gets the current database. The procedure's name is expected as the statement
        // wrote it, such as sp_x.
        EXPECT_EQ(t.steps[0].call.database, QString::fromUtf8(c.database)) << c.sql;
        EXPECT_EQ(t.steps[0].call.name, QString::fromUtf8(c.name)) << c.sql;
        EXPECT_EQ(t.steps[0].call.arguments, c.arguments) << c.sql;
    }
    // The message gives the name as the statement wrote it, with its database and two dots.
    ExpectError(QStringLiteral("Billing..sp_Missing 'a'"),
                QStringLiteral("Could not find stored procedure 'Billing..sp_Missing'."));
    // Two arguments without a comma between them are an error and are not joined into one.
    ExpectError(QStringLiteral("Billing..sp_X 'a' 'b'"), QStringLiteral("separated by commas"));
    ExpectError(QStringLiteral("Billing..sp_X 'a',"), QStringLiteral("missing after the last comma"));
    // Arguments are matched by position, so a named one is refused.
    ExpectError(QStringLiteral("Billing..sp_X @p = 'a'"), QStringLiteral("named or output"));
}

// The upgrade script's index batch: the index is made in the table's database only where it is missing.
TEST_F(TranslatorTest, AnIndexBatchMakesAMissingIndexOnce)
{
    // The batch asks sys.indexes through OBJECT_ID and then makes the index. Both have to be
    // carried over to the embedded server's own catalog, or the second run would try to make the
    // index again and fail.
    const QString batch =
        QStringLiteral("IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixLogSeq' AND object_id = "
                       "OBJECT_ID(N'Billing..tbLog')) CREATE INDEX ixLogSeq ON Billing.dbo.tbLog (Seq, Remarks DESC)");
    // sqlite_master is the list of tables and indexes that SQLite keeps for each database. Asking
    // Billing's own list shows in which database the index was made.
    const QString indexes = QStringLiteral(
        "SELECT count(*) FROM Billing.sqlite_master WHERE type = 'index' AND name = 'ixLogSeq' AND tbl_name = 'tbLog'");
    // Another database is made current first, so the index reaches Billing only through the name
    // written in the batch.
    db.Run(QStringLiteral("USE Patient_Data"));
    db.Run(batch);
    EXPECT_EQ(db.Native(indexes).value(0).value(0).toInt(), 1);
    db.Run(batch); // run again, it changes nothing
    EXPECT_EQ(db.Native(indexes).value(0).value(0).toInt(), 1);
}

TEST_F(TranslatorTest, StartUpBatchAddsAMissingColumnOnce)
{
    // The names are spelled in several letter cases, BILLING, SYS, TbhospitalInfo, and still have
    // to lead to one table.
    const QString batch = QStringLiteral(
        "USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = N'ActivateVatDoctor' AND OBJECT_ID = "
        "OBJECT_ID(N'Billing..TbhospitalInfo')) BEGIN ALTER TABLE BILLING..tbHospitalInfo ADD ActivateVatDoctor "
        "varchar(10) NULL END");
    // Looks at the steps before anything is run. NOT EXISTS becomes an If step with negate set,
    // and the ALTER TABLE inside BEGIN and END is its single body step.
    const Translation t = Translate(batch, db);
    ASSERT_EQ(t.steps.size(), 2);
    EXPECT_EQ(t.steps[0].kind, Step::Kind::Use);
    EXPECT_EQ(t.steps[1].kind, Step::Kind::If);
    EXPECT_TRUE(t.steps[1].negate);
    ASSERT_EQ(t.steps[1].body.size(), 1);

    // The batch starts from the other database, so its own USE has to do the switching.
    db.Run(QStringLiteral("USE Patient_Data"));
    db.Run(batch);
    // A USE inside a batch stays in force after the batch has ended.
    EXPECT_EQ(db.CurrentDatabase(), QStringLiteral("Billing"));
    // The new column is known with its declared type as soon as the batch has run. Later
    // translations need that type to choose their conversions.
    EXPECT_EQ(
        db.ColumnType(QStringLiteral("Billing"), QStringLiteral("tbHospitalInfo"), QStringLiteral("ActivateVatDoctor")),
        QStringLiteral("varchar(10)"));
    db.Run(batch); // a second start changes nothing
    // The table began with Company alone, so two columns mean that the second run did not add
    // another.
    EXPECT_EQ(db.Columns(QStringLiteral("Billing"), QStringLiteral("tbHospitalInfo")).size(), 2);
    db.Run(QStringLiteral("insert into tbHospitalInfo (Company, ActivateVatDoctor) values ('h', '1')"));
    // The added column compares like those made with the table: '1 ' with its trailing blank finds
    // '1'. ISNULL with a number as its replacement still gives the text.
    EXPECT_EQ(
        db.Value(QStringLiteral("SELECT ISNULL(ActivateVatDoctor,0) AS ActivateVatDoctor FROM BILLING..TBHOSPITALINFO "
                                "where ActivateVatDoctor = '1 '"))
            .toString(),
        QStringLiteral("1"));
}

TEST_F(TranslatorTest, IfElseRunsOneBranchOnce)
{
    // the 15th, and the last day of a month, are pay days
    const QString payDay =
        QStringLiteral("If day('%1') > 15 begin select DATEADD(mm,datediff(month,0,'%1') +1,0)-1 PayrollDate end "
                       "else begin SELECT day('%1') PayrollDate end");
    // The 20th is past 15, so the first branch runs. February 2026 is 126 * 12 + 1 = 1513 months
    // after January 1900; one more leads to March 1, and a day less is February 28. arg fills in
    // the date at each place marked %1.
    EXPECT_EQ(db.Value(payDay.arg(QStringLiteral("02/20/2026"))).toString(), QStringLiteral("2026-02-28 00:00:00.000"));
    // The 15th is not greater than 15, so the ELSE branch gives the day itself.
    EXPECT_EQ(db.Value(payDay.arg(QStringLiteral("02/15/2026"))).toInt(), 15);
    // a branch that changes what the test reads does not make the other branch run too
    db.Run(QStringLiteral(
        "IF NOT EXISTS (select 1 from tbLog where Seq = 8) insert into tbLog (Seq, Remarks) values (8, 'new') "
        "ELSE update tbLog set Remarks = 'again' where Seq = 8"));
    // After the insert the test would come out the other way. Were it asked again for the ELSE,
    // the text would already be again.
    EXPECT_EQ(db.Value(QStringLiteral("select Remarks from tbLog where Seq = 8")).toString(), QStringLiteral("new"));
    // The same batch now finds row 8, so the ELSE branch runs instead.
    db.Run(QStringLiteral(
        "IF NOT EXISTS (select 1 from tbLog where Seq = 8) insert into tbLog (Seq, Remarks) values (8, 'new') "
        "ELSE update tbLog set Remarks = 'again' where Seq = 8"));
    EXPECT_EQ(db.Value(QStringLiteral("select Remarks from tbLog where Seq = 8")).toString(), QStringLiteral("again"));
    // One row shows that the insert did not run a second time.
    EXPECT_EQ(db.Value(QStringLiteral("select count(*) from tbLog where Seq = 8")).toInt(), 1);
    // the test's sub-query meets dates as any query does
    EXPECT_EQ(
        db.Value(QStringLiteral("IF EXISTS (select 1 from Billing..tbLog where LoginDate = '03/03/2026') select 'yes' "
                                "else select 'no'"))
            .toString(),
        QStringLiteral("yes"));
    // CASE ... ELSE ... END stays one statement
    EXPECT_EQ(db.Value(QStringLiteral("select case when Seq > 1 then 'big' else 'small' end from tbLog where Seq = 1"))
                  .toString(),
              QStringLiteral("small"));
}

TEST_F(TranslatorTest, SelectIntoTempTablesAndDeleteWithoutFrom)
{
    // The table made by INTO has to last beyond this call, since the next line reads it in a
    // statement of its own.
    db.Run(QStringLiteral("select Seq, Amount into #work from Billing..tbLog where Seq > 1"));
    // Rows 2 and 3 were copied, and 20 + 30.25 = 50.25.
    EXPECT_EQ(db.Value(QStringLiteral("select sum(Amount) from #work")).toDouble(), 50.25);
    // DELETE may be followed directly by the table, without FROM.
    db.Run(QStringLiteral("delete Billing..tbLog where Seq = 1"));
    EXPECT_EQ(db.Value(QStringLiteral("select count(*) from Billing..tbLog")).toInt(), 2);
    // Two statements stand side by side with nothing between them, and the INSERT has no INTO. The
    // translator has to see that the UPDATE begins a new statement, and run it after the insert.
    db.Run(QStringLiteral(
        "Insert Billing..tbLog (Seq, Remarks) Values(7, 'x') Update Billing..tbLog set Remarks = 'y' where Seq = 7"));
    EXPECT_EQ(db.Value(QStringLiteral("select Remarks from Billing..tbLog where Seq = 7")).toString(),
              QStringLiteral("y"));
}

// An empty table made with an identity numbers its rows as the server's does: the key is the row key.
TEST_F(TranslatorTest, SelectIntoWithAnIdentityMakesAnEmptyTableThatNumbersItsRows)
{
    // WHERE 1 = 0 lets no row through, so the statement serves to make the table. CAST(NULL AS
    // type) gives a column its type without a value.
    db.Run(QStringLiteral("SELECT IDENTITY(int, 1, 1) AS LineID, CAST(NULL AS varchar(10)) AS Code, CAST(NULL AS "
                          "money) AS Amount INTO Billing..tbKeyed WHERE 1 = 0"));
    EXPECT_EQ(db.Columns(QStringLiteral("Billing"), QStringLiteral("tbKeyed")).size(), 3);
    db.Run(QStringLiteral("INSERT INTO Billing..tbKeyed (Code, Amount) VALUES ('a', 1.5)"));
    // Neither insert names LineID. The rows are numbered 1 and 2 in the order they go in, which
    // the last line reads back.
    db.Run(QStringLiteral("INSERT INTO Billing..tbKeyed (Code, Amount) VALUES ('b', 2)"));
    EXPECT_EQ(db.Value(QStringLiteral("SELECT LineID FROM Billing..tbKeyed WHERE Code = 'B '")).toInt(), 2);
}

TEST_F(TranslatorTest, UntranslatableStatementsFailNamingTheStatement)
{
    // Pairs a statement with a part of the message it must give. A fragment that starts with a
    // parenthesis also fixes that the reason begins there, right after the general words about the
    // embedded server.
    struct Case {
        const char* sql;
        const char* message;
    } cases[] = {
        {"IF EXISTS (select 1) select 1 ELSE", "ELSE has no statement to run"},
        {"DECLARE @x int", "DECLARE is not supported"},
        {"update a set Remarks = 'x' from Billing..tbLog a join Billing..tbName b on a.Remarks = b.Code",
         "UPDATE ... FROM is not supported"},
        {"select @x", "variable @x is not declared"},
        {"select top 10 percent * from tbLog", "TOP PERCENT is not supported"},
        {"select Seq from tbLog union select top 1 Seq from tbLog order by 1",
         "TOP in the last part of a UNION followed by ORDER BY"},
        {"select fnNothing(1)", "function fnNothing is not known"},
        {"select Billing.dbo.fnMissing('a')", "user-defined function or aggregate \"Billing.dbo.fnMissing\""},
        {"select (1", "parenthesis is not closed"},
        {"select 1)", "Incorrect syntax near ')'"},
        {"select convert(varchar(10), getdate(), x)", "style of CONVERT must be a number"},
        {"select datediff(fortnight, 0, 1)", "needs a date part"},
        {"select isnull(1)", "The isnull function requires 2 argument(s)."},
        {"ALTER TABLE Billing..tbLog ADD Flag", "a data type is missing"},
        {"CREATE TABLE Billing..tbOther (Code varchar(10))", "CREATE is not supported"},
        {"select identity(int, 1, 1) as Seq, cast(null as datetime) as D into Billing..tbKeyed",
         "makes an empty table only"},
        {"select identity(varchar(10), 1, 1) as Seq into Billing..tbKeyed where 1 = 0", "a whole number column"},
        {"select identity(int, 1, 1) as Seq, Remarks as R into Billing..tbKeyed where 1 = 0",
         "needs a data type for each column"},
        {"CREATE INDEX ixLog ON Billing..tbLog", "columns in parentheses"},
        {"CREATE INDEX ixLog ON Billing..tbLog (Seq Remarks)", "separates its columns by commas"},
        // transactions go through the connection, which keeps their levels
        {"BEGIN TRANSACTION", "(BEGIN TRANSACTION is not supported"},
        {"begin tran; update Billing..tbLog set Seq = 1", "(BEGIN TRANSACTION is not supported"},
        {"commit transaction", "(COMMIT is not supported"},
        {"ROLLBACK TRAN", "(ROLLBACK is not supported"},
        {"save transaction x", "(SAVE TRANSACTION is not supported"},
        {"MERGE Billing..tbLog AS t USING Billing..tbName AS s ON t.Remarks = s.Code WHEN MATCHED THEN DELETE;",
         "(MERGE is not supported"},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        try {
            // Translate is called alone, so a statement that can't be carried over is refused
            // before any of its steps could run. In the case begin tran; update the second
            // statement therefore changes nothing.
            Translate(sql, db);
            ADD_FAILURE() << c.sql;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.message), Qt::CaseInsensitive))
                << c.sql << " -> " << e.Description().toStdString();
            // The error carries the whole text as it was sent, also when the fault lies in one
            // part of it.
            EXPECT_EQ(e.Statement(), sql);
        }
    }
}

// Sends words that begin or divide statements as quoted values. A translator that looked for them
// by their text alone would split or rewrite the statement at the literal.
TEST_F(TranslatorTest, TextsThatSpellAKeywordAreValues)
{
    for (const char* word : {"FROM", "join", "Into", "UPDATE", "delete", "insert"}) {
        SCOPED_TRACE(word);
        const QString value = QString::fromUtf8(word);
        EXPECT_EQ(db.Value(QStringLiteral("SELECT '%1' AS v").arg(value)).toString(), value);
        db.Run(QStringLiteral("insert into Billing..tbLog (Seq, Remarks) values (9, '%1')").arg(value));
        EXPECT_EQ(db.Value(QStringLiteral("select Seq from Billing..tbLog where Remarks = '%1'").arg(value)).toInt(),
                  9);
        // Gives the row another text before it is deleted, so both the SET and the WHERE meet the
        // keyword. Once it is deleted, the next word can insert row 9 again and find just its own.
        db.Run(QStringLiteral("update Billing..tbLog set Remarks = 'x' where Remarks = '%1' and Seq = 9").arg(value));
        db.Run(QStringLiteral("delete from Billing..tbLog where Remarks = 'x'"));
        // The word stands directly in front of the IF's body. The texts differ, so the ELSE branch
        // has to give 2.
        EXPECT_EQ(db.Value(QStringLiteral("IF 'a' = '%1' select 1 ELSE select 2").arg(value)).toInt(), 2);
    }
}

TEST_F(TranslatorTest, ANulCharacterInATextReachesTheTable)
{
    // The NUL sits in the middle of the text. Code that took it for the end of a string would keep
    // just the a.
    const QString value = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    db.Run(QStringLiteral("insert into Billing..tbLog (Seq, Remarks) values (8, '%1')").arg(value));
    EXPECT_EQ(db.Value(QStringLiteral("select Remarks from Billing..tbLog where Seq = 8")).toString(), value);
    // The comparison has to take the whole text into account too, so the value is also looked up
    // and not just read back.
    EXPECT_EQ(db.Value(QStringLiteral("select Seq from Billing..tbLog where Remarks = '%1'").arg(value)).toInt(), 8);
}

TEST_F(TranslatorTest, UserFunctionsAreCalledByTheirRegisteredName)
{
    // As with procedures, the name has to be in the catalog before the call is translated. Without
    // it the function would be reported as unknown.
    db.functions << QStringLiteral("Billing.fnGetInvoiceNum");
    const Translation t =
        Translate(QStringLiteral("Select Billing.dbo.fnGetInvoiceNum( '123','ABC') as InvoiceNum"), db);
    ASSERT_EQ(t.steps.size(), 1);
    // The three-part name gives way to the one UserFunctionSqlName makes from database and
    // function. The expected arguments have the translator's own spacing, not the spacing of the
    // statement.
    EXPECT_TRUE(
        t.steps[0].sql.contains(UserFunctionSqlName(QStringLiteral("Billing"), QStringLiteral("fnGetInvoiceNum")) +
                                QStringLiteral("('123', 'ABC')")))
        << t.steps[0].sql.toStdString();
}

TEST_F(TranslatorTest, CacheKeepsTranslationsPerCurrentDatabase)
{
    // Room for two translations, so that a third one forces the oldest out.
    TranslationCache cache(2);
    const QString sql = QStringLiteral("select Code from tbName");
    // value(0) gives an empty step when there is none, so a missing step would show as empty SQL
    // instead of a crash.
    const QString inBilling = cache.Get(sql, db).steps.value(0).sql;
    EXPECT_EQ(cache.Get(sql, db).steps.value(0).sql, inBilling);
    // The second request found the first entry, and the size stays at 1.
    EXPECT_EQ(cache.Size(), 1);
    db.Run(QStringLiteral("USE Patient_Data"));
    // The text is the same, but tbName now means the table in Patient_Data. A cache keyed by the
    // text alone would give back the SQL for Billing.
    EXPECT_NE(cache.Get(sql, db).steps.value(0).sql, inBilling);
    cache.Get(QStringLiteral("select 1"), db);
    EXPECT_EQ(cache.Size(), 2); // the oldest went
    // A statement that fails to translate throws through the cache and is not kept, so the size
    // stays at 2 afterwards.
    EXPECT_THROW(cache.Get(QStringLiteral("select (1"), db), db::Error);
    EXPECT_EQ(cache.Size(), 2);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0);
}

// A connection keeps its translations, and drops them when the schema changes: a text sent before a
// date column existed is translated again once the column is there.
TEST(ConnectionTranslations, AColumnAddedLaterChangesWhatATextSentBeforeBecomes)
{
    // The server is declared before its connection, so at the end of the test the connection is
    // destroyed first.
    std::shared_ptr<localserver::LocalServer> server = localserver::LocalServer::OpenInMemory();
    std::unique_ptr<localserver::LocalConnection> connection = server->Connect();
    // The very same text is sent before and after the column is added, so a kept translation would
    // be found by it.
    const QString update = QStringLiteral("update Billing..tbHospitalInfo set CheckedOn = '03/02/2026'");
    // Puts in one row for the later update to change.
    connection->Execute(QStringLiteral("insert into Billing..tbHospitalInfo (ActivateVatDoctor) values ('1')"));
    // CheckedOn does not exist yet, so the update has to fail.
    EXPECT_THROW(connection->Execute(update), db::Error);
    connection->Execute(QStringLiteral("ALTER TABLE Billing..tbHospitalInfo ADD CheckedOn datetime NULL"));
    // Now the translation has to know that CheckedOn is a date. Only then is the month-first text
    // turned into the stored form.
    connection->Execute(update);
    const db::Recordset rs = connection->Execute(QStringLiteral("select CheckedOn from Billing..tbHospitalInfo"));
    // Reads the field as a date and writes it year first, which shows that 03/02 was taken as
    // March 2.
    EXPECT_EQ(rs.Fields(0).Value().toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
              QStringLiteral("2026-03-02 00:00:00"));
}

} // namespace
