/*
 * Tests the counting class, first for the statement each call sends and then for the number it
 * returns. A count is either the number of rows in the answer or the RecCount value of its first
 * row, depending on the call. Replaced procedures supply answers with many rows, none, NULL or a
 * missing column. Counts share the action recordset with the insert and update classes, so closing
 * it after each call is checked as well.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsRetrieveCountProcedures.h"

#include <functional>

namespace {

// Rows of the test's own for a counting procedure.
localserver::ProcedureFn rowsOf(std::function<QString(const localserver::Arguments&)> sql)
{
    // The function is captured by value because the procedure runs long after rowsOf has returned.
    // It gets the arguments of each call, so one replacement can answer several cases.
    return [sql](localserver::ProcedureContext& context, const localserver::Arguments& args) {
        localserver::ProcedureResult result;
        result.results.append(context.Query(sql(args)));
        return result;
    };
}

} // namespace

// The duplicate searches end in a code for the kind of stay: 2 for an out-patient visit such as
// '123B' or 'T123', 1 for an admission such as '1001'. The revenue centre search sends it bare,
// the exam search in quotes.
TEST_F(DataClassTest, EveryCountSendsItsExactStatement)
{
    using C = clsRetrieveCountProcedures;
    struct Row {
        const char* name;
        std::function<void(C&)> call;
        QString sent;
    };
    // The trailing blank belongs to the statement; the rows append their arguments directly to it.
    const QString revenue =
        QStringLiteral("Billing..sp_Search_For_Duplicate_Revenue_Center_Posting_In_Billing_Tables ");
    const QString exam = QStringLiteral("Billing..sp_Search_For_Duplicate_Exam_Posting_In_Billing_Tables ");
    const Row rows[] = {
        {"Pending_Request", [](C& c) { c.Pending_Request(" t1 "); },
         "Billing..sp_billing_searchpendingrequests_screen_only 'T1'"},
        {"Admission_With_Closed_Bills", [](C& c) { c.Admission_With_Closed_Bills(); },
         "Billing..sp_Billing_Admissions_With_Closed_Bills"},
        {"Discharges_With_Open_Bills", [](C& c) { c.Discharges_With_Open_Bills(); },
         "Billing..sp_Billing_Discharges_With_Open_Bills"},
        {"Billing_Discharges_For_The_Day", [](C& c) { c.Billing_Discharges_For_The_Day("3/5/2024"); },
         "Billing..sp_Billing_Discharges_For_The_Day_Count '03/05/2024'"},
        {"Billing_Discharges_For_The_Day keeps other text", [](C& c) { c.Billing_Discharges_For_The_Day(" today "); },
         "Billing..sp_Billing_Discharges_For_The_Day_Count ' today '"},
        {"Duplicate revenue centre of an out-patient visit",
         [](C& c) { c.Duplicate_Revenue_Center_Posting_In_Billing_Tables("123b", "xr"); }, revenue + "'123B','XR',2"},
        {"Duplicate revenue centre of T and a number in lower case",
         [](C& c) { c.Duplicate_Revenue_Center_Posting_In_Billing_Tables(" t123", "xr"); }, revenue + "'T123','XR',2"},
        {"Duplicate revenue centre of an admission",
         [](C& c) { c.Duplicate_Revenue_Center_Posting_In_Billing_Tables("1001", "xr"); }, revenue + "'1001','XR',1"},
        {"Duplicate exam sends the item as given",
         [](C& c) { c.Duplicate_Exam_Posting_In_Billing_Tables("t9", " r1", "xr", " Chest pa "); },
         exam + "'T9', 'R1', 'XR', ' Chest pa ','2'"},
        {"Duplicate exam of an admission",
         [](C& c) { c.Duplicate_Exam_Posting_In_Billing_Tables("1001", "r1", "xr", "c"); },
         exam + "'1001', 'R1', 'XR', 'c','1'"},
        {"Receivable", [](C& c) { c.Receivable(" 00000001", "t1 "); },
         "Billing..sp_Tolv_Search_Admission_Receivables '00000001', 'T1','','99'"},
        {"Hospital_Number", [](C& c) { c.Hospital_Number(" 00000001 "); },
         "select hospnum from patient_data..tbmaster2 where hospnum = '00000001'"},
    };
    clsRetrieveCountProcedures counts;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A list of exactly one, so a count that sent a second statement would fail too.
        EXPECT_EQ(sentBy([&] { r.call(counts); }), QStringList{r.sent});
    }
}

// Covers both ways of counting, then the state of the recordset after success and after an error.
TEST_F(DataClassTest, ACountReadsRowsOrTheFirstRecCountAndClosesTheActionSet)
{
    exec({"insert into Patient_Data..tbMaster2 (HospNum) values ('00000001')"});
    // Account T1 has three rows and any other has none. The comparison uses capitals because the
    // class upper-cases the "t1" given by the caller.
    OwnProcedure pending("Billing", "sp_billing_searchpendingrequests_screen_only", rowsOf([](const auto& args) {
                             return args.value(0).toString() == "T1"
                                        ? QStringLiteral("select 'a' as r union all select 'b' union all select 'c'")
                                        : QStringLiteral("select 'a' as r where 0");
                         }));
    // The second argument, the stay, selects the answer. The cases pass it in lower case and it
    // arrives in capitals, hence "many" below and "MANY" here.
    OwnProcedure receivables("Billing", "sp_Tolv_Search_Admission_Receivables", rowsOf([](const auto& args) {
                                 const QString stay = args.value(1).toString();
                                 // Two rows with different counts: the result 12 shows that
                                 // RecCount is taken from the first row, neither added up to 15
                                 // nor replaced by the row count 2.
                                 if (stay == "MANY")
                                     return QStringLiteral("select 12 as RecCount union all select 3");
                                 if (stay == "ZERO")
                                     return QStringLiteral("select 0 as RecCount");
                                 if (stay == "NULL")
                                     return QStringLiteral("select null as RecCount");
                                 if (stay == "TEXT")
                                     return QStringLiteral("select 'n/a' as RecCount");
                                 // A row whose only column has another name, for the error case at
                                 // the end.
                                 if (stay == "NOCOLUMN")
                                     return QStringLiteral("select 5 as Total");
                                 // Reached with "none": the column exists, but there is no row to
                                 // read it from.
                                 return QStringLiteral("select 1 as RecCount where 0");
                             }));
    OwnProcedure closedBills("Billing", "sp_Billing_Admissions_With_Closed_Bills",
                             [](localserver::ProcedureContext&, const localserver::Arguments&) {
                                 return localserver::ProcedureResult(); // no rows at all
                             });
    clsRetrieveCountProcedures counts;
    EXPECT_EQ(shared::ActionRecordset().CursorLocation(), db::CursorLocation::Client);
    struct Case {
        const char* name;
        std::function<double()> count;
        double expected;
    };
    // A missing number is not an error: NULL, the text 'n/a', an answer without rows and one
    // without any result all count as 0. Only a missing column throws.
    const Case cases[] = {
        {"rows", [&] { return counts.Pending_Request("t1"); }, 3},
        {"no rows", [&] { return counts.Pending_Request("t2"); }, 0},
        {"no result", [&] { return counts.Admission_With_Closed_Bills(); }, 0},
        {"RecCount of the first row", [&] { return counts.Receivable("9", "many"); }, 12},
        {"RecCount 0", [&] { return counts.Receivable("9", "zero"); }, 0},
        {"NULL RecCount", [&] { return counts.Receivable("9", "null"); }, 0},
        {"RecCount that is no number", [&] { return counts.Receivable("9", "text"); }, 0},
        {"RecCount of no row", [&] { return counts.Receivable("9", "none"); }, 0},
        {"a hospital number in the master", [&] { return counts.Hospital_Number("00000001"); }, 1},
        {"a hospital number not in the master", [&] { return counts.Hospital_Number("00000002"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.count(), c.expected);
        EXPECT_FALSE(shared::ActionRecordset().IsOpen());
    }

    // Rows without the column: the error reaches the caller and the set stays open, as the data layer left it.
    EXPECT_THROW(counts.Receivable("9", "nocolumn"), db::Error);
    // The failed count never reached its close. The next call therefore throws as well, although
    // its own statement is sound, until the set is closed by hand; after that the same call
    // returns 1.
    EXPECT_TRUE(shared::ActionRecordset().IsOpen());
    EXPECT_THROW(counts.Hospital_Number("00000001"), db::Error);
    shared::ActionRecordset().Close();
    EXPECT_EQ(counts.Hospital_Number("00000001"), 1);
}
