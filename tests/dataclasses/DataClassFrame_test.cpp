/*
 * Runs the search, insert, update and delete classes against the local server and compares both
 * their results and the exact statement text the connection logs. Searches share one recordset and
 * actions share another, each made on first use. A search that hands back its set leaves it open
 * for the caller to close, while a search for a single value reads the first row and closes the
 * set itself. The order of calls therefore matters: a set left open makes the next plain search
 * fail, and a closed one lets it run.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsAccountStatus.h"
#include "dataclasses/clsDeleteProcedures.h"
#include "dataclasses/clsInsertProcedures.h"
#include "dataclasses/clsSearchProcedures.h"
#include "dataclasses/clsUpdateProcedures.h"
#include "platform/localserver/Registry.h"

using dataclasses::SearchProcedures;
using shared::SearchRecordset;

// Server_Date hands out a reference to the one shared set, so whoever called it last decides
// whether the next search can run. The test walks that set through open, refused, closed and open
// again.
TEST_F(DataClassTest, ASecondSearchWithoutACloseFailsInTheCallerAndRunsAfterTheClose)
{
    // Visit T500 carries 1001 in AdmNum, which is how an out-patient visit is marked as merged
    // into an admission. The search further down goes from 1001 back to T500 through this column.
    exec({"insert into Patient_Data..tbPatient (IDNum, HospNum) values ('1001', '00000001')",
          "insert into Patient_Data..tbOutPatient (IDNum, HospNum, AdmNum) values ('T500', '00000001', '1001')"});
    EXPECT_FALSE(shared::HasSearchRecordset());
    shared::SharedRecordset& first = SearchProcedures().Server_Date();
    EXPECT_EQ(first.CursorLocation(), db::CursorLocation::Client);
    EXPECT_EQ(first.RecordCount(), 1);
    // Emptied here so that the check after the catch sees what the refused search sent and not the
    // first search's statement.
    connection_->Log().Clear();
    try {
        SearchProcedures().Server_Date();
        ADD_FAILURE() << "a second search ran over an open set";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Description(), "Operation is not allowed when the object is open.");
    }
    // The refusal comes before anything reaches the server, so the failed search has no effect
    // there and the first set stays usable.
    EXPECT_TRUE(sent().isEmpty());
    // The cursor location is fixed while the set is open. The creation step of the search class
    // runs into this same rule in the next test.
    EXPECT_THROW(SearchRecordset().SetCursorLocation(db::CursorLocation::Server), db::Error);
    // The reference and the shared set are the same object, so closing it here frees the next
    // Server_Date call. That call leaves the set open again, which is the state the merged-visit
    // search needs for its check.
    first.Close();
    EXPECT_TRUE(SearchProcedures().Server_Date().IsOpen());

    // The merged-visit search runs over an open set and leaves it closed.
    EXPECT_EQ(SearchProcedures().Matching_OPDNumber_In_Inpatient_Table(" 1001 "), "T500");
    EXPECT_FALSE(SearchRecordset().IsOpen());
    // The lookup runs one way, from admission to visit. No visit has T500 in its AdmNum, so the
    // answer is an empty text, the same as for the unknown number 1002.
    EXPECT_EQ(SearchProcedures().Matching_OPDNumber_In_Inpatient_Table("T500"), ""); // no admission: no row
    EXPECT_EQ(SearchProcedures().Matching_OPDNumber_In_Inpatient_Table("1002"), "");
}

TEST_F(DataClassTest, InstancesAreCreatedOnFirstUseAndTheirCreationNeedsAClosedSet)
{
    // Opening the shared set directly, before the search class exists, puts it in the state that
    // the creation step cannot handle.
    SearchRecordset().Open("select getdate() as d");
    EXPECT_THROW(SearchProcedures(), db::Error); // the creation step cannot make an open set client-side
    SearchRecordset().Close();
    // The creation that threw is not remembered as done: this call tries again, now on a closed
    // set, and succeeds. Later calls return the same object, so references to it may be kept.
    clsSearchProcedures& search = SearchProcedures();
    EXPECT_EQ(&search, &SearchProcedures());
    EXPECT_EQ(SearchRecordset().CursorLocation(), db::CursorLocation::Client);

    // Creating the search class leaves the action set unmade. It appears once the insert, update
    // or delete class is used, and is client-side from then on.
    EXPECT_FALSE(shared::HasActionRecordset());
    EXPECT_FALSE(dataclasses::InsertProcedures().EstablishedConnection("server", "Billing"));
    EXPECT_FALSE(dataclasses::UpdateProcedures().EstablishedConnection("", ""));
    EXPECT_FALSE(dataclasses::DeleteProcedures().EstablishedConnection("x", "y"));
    EXPECT_EQ(shared::ActionRecordset().CursorLocation(), db::CursorLocation::Client);
}

TEST_F(DataClassTest, WhenTheAccountStatusEndsTheNextSearchHasAFreshServerSideSet)
{
    {
        // The inner block exists for its end: when the status object is destroyed, the shared
        // search set goes with it.
        clsAccountStatus status;
        EXPECT_FALSE(status.EstablishedConnection("server", "Billing"));
        EXPECT_EQ(SearchRecordset().CursorLocation(), db::CursorLocation::Client);
        // Makes sure the search class already exists while the status is alive, so that its
        // creation step will not run again after the block.
        SearchProcedures();
    }
    EXPECT_FALSE(shared::HasSearchRecordset());
    // A fresh set starts server-side. The step that made the earlier set client-side belongs to
    // the creation of the search class, which is not repeated, so the new set keeps its default.
    EXPECT_EQ(SearchProcedures().Server_Date().CursorLocation(), db::CursorLocation::Server);
    SearchRecordset().Close();
    // This search chooses a client-side cursor itself, so the location changes even though the
    // search finds nothing that matters here.
    SearchProcedures().Matching_OPDNumber_In_Inpatient_Table("1");
    EXPECT_EQ(SearchRecordset().CursorLocation(), db::CursorLocation::Client);
}

TEST_F(DataClassTest, APasswordNeverShowsInTheLogOrTheError)
{
    // The unary plus turns each lambda into a plain function pointer. Without it the two lambdas
    // have different types and the braced list cannot be deduced.
    for (auto check : {+[] { SearchProcedures().Billing_User("u1", " Hunter2 "); },
                       +[] { SearchProcedures().UserId("u1", " Hunter2 "); }}) {
        connection_->Log().Clear();
        try {
            check();
            ADD_FAILURE() << "the embedded password table keeps no clear-text password";
        } catch (const db::Error& e) {
            // The comparison ignores case because a value may be trimmed and upper-cased on its
            // way into the statement, so " Hunter2 " could show up as HUNTER2.
            EXPECT_FALSE(e.Description().contains("HUNTER2", Qt::CaseInsensitive)) << e.Description().toStdString();
            EXPECT_FALSE(e.Statement().contains("HUNTER2", Qt::CaseInsensitive));
            EXPECT_TRUE(e.Statement().contains("Password))) = '***'"));
        }
        // The failed statement is still logged, with its password masked. The size is asserted
        // first because taking the first entry of an empty list is not allowed.
        ASSERT_EQ(sent().size(), 1);
        EXPECT_FALSE(sent().first().contains("HUNTER2", Qt::CaseInsensitive));
    }
}

TEST_F(DataClassTest, ValueSearchesReadTheFirstRowAndCloseTheSet)
{
    // The clerk is stored in lower case with blanks around it, so the expected JDOE shows that the
    // search trims and upper-cases what it reads. T9 exists but has neither clerk nor date, which
    // separates a NULL value from a number found in neither table.
    exec({"insert into Patient_Data..tbPatient (IDNum, HospNum, BillingClerk, ARDate) values "
          "('1001', '00000001', ' jdoe ', '2011-03-15 14:05:00.000')",
          "insert into Patient_Data..tbOutPatient (IDNum, HospNum) values ('T9', '00000001')",
          "insert into Billing..tbTolvLastEndorsementNumber (LastInvoiceNum) values (125)"});
    auto& s = SearchProcedures();
    EXPECT_EQ(s.Billing_Clerk("1001"), "JDOE");
    EXPECT_EQ(s.Billing_Clerk("T9"), "");
    EXPECT_EQ(s.Receivable_Date(" 1001"), "03/15/2011 14:05:00");
    EXPECT_EQ(s.Receivable_Date("T9"), "");   // NULL
    EXPECT_EQ(s.Receivable_Date("9999"), ""); // in neither table
    EXPECT_EQ(s.Last_Updated_AR("T9"), "");
    EXPECT_EQ(s.Last_Endorsement_Number(), 125);
    EXPECT_FALSE(SearchRecordset().IsOpen());

    // Totals read through small procedures of the test's own.
    localserver::Registry::AddProcedure(
        "Billing", "sp_Tolv_Search_Admission_Receivable_Total",
        [](localserver::ProcedureContext& c, const localserver::Arguments& a) {
            // The branches compare with NONE and NULL although the calls below pass lower case, so
            // they are reached only if the admission number arrives upper-cased. They give no row,
            // a NULL total and 1234.567, which comes back as 1234.57.
            localserver::ProcedureResult r;
            r.results.append(c.Query(a.value(0).toString() == "NONE"   ? "select 1.0 as receivabletotal where 0"
                                     : a.value(0).toString() == "NULL" ? "select null as receivabletotal"
                                                                       : "select 1234.567 as receivabletotal"));
            return r;
        });
    EXPECT_EQ(s.Receivable_Total("x"), Money(1234.57));
    EXPECT_TRUE(s.Receivable_Total("null").IsZero());
    EXPECT_TRUE(s.Receivable_Total("none").IsZero());
    EXPECT_FALSE(SearchRecordset().IsOpen());
    // Procedures are registered through static calls, outside the fixture's own objects, so this
    // one is taken out again before other tests run.
    localserver::Registry::Remove("Billing", "sp_Tolv_Search_Admission_Receivable_Total");
}

// Each case calls one member and compares the log with the full text expected, down to blanks and
// letter case. An empty list means that the member must send nothing, as for Admission_Receivable.
TEST_F(DataClassTest, ActionStatementsAreSentExactly)
{
    auto& insert = dataclasses::InsertProcedures();
    auto& update = dataclasses::UpdateProcedures();
    auto& remove = dataclasses::DeleteProcedures();
    struct Case {
        const char* name;
        std::function<void()> call;
        QStringList sent;
    };
    // Values are formed member by member, so similar ones differ: the commission number keeps its
    // leading blank, while ' t1b ' becomes 'T1B'. In Doctor_Transaction the stay number picks the
    // table: t123 goes to tbbilldailybill and 123B to tbbillopdailyout. The added ' 23:59:59'
    // stretches the date range to the end of the day, and the amount is written bare with two
    // decimals, 1500 as 1500.00.
    const Case cases[] = {
        {"Commission",
         [&] { insert.Commission(" 0000000042", "1/5/2010", "", "12/13/2026", "08:05 am", "xr"); },
         {"Billing..sp_Tolv_Insert_Commission ' 0000000042', '01/05/2010', '', '12/13/2026', '08:05 am','xr'"}},
        {"insert TbTolvReceivableMorvik",
         [&] { insert.TbTolvReceivableMorvik(" t1b "); },
         {"Billing..sp_tolv_insert_to_tbtolvReceivableMorvik 'T1B'"}},
        {"Transactions_To_Be_Given_Commission",
         [&] { update.Transactions_To_Be_Given_Commission("01/05/2010", "1/6/2010", "0000000042", 0); },
         {"Billing..sp_Tolv_Tag_Transactions_To_Be_Given_Commission '01/05/2010', '01/06/2010', '0000000042', 0"}},
        {"update Commission_Last_Number",
         [&] { update.Commission_Last_Number(" 42 "); },
         {"Billing..sp_Tolv_Update_LastCommissionNum ' 42 '"}},
        {"Admission_Last_Number",
         [&] { update.Admission_Last_Number(123456, 0, "x "); },
         {"Billing..sp_Tolv_Update_Admission_Last_Number 123456, 0, 'x '"}},
        {"Charge_Slip_Last_Number",
         [&] { update.Charge_Slip_Last_Number(); },
         {"Billing..sp_billing_increment_lastchargeslipnumber "}},
        {"Billing_Charge_Slip_Number",
         [&] { update.Billing_Charge_Slip_Number(); },
         {"Billing..sp_billing_increment_lastchargeslipnumber "}},
        {"delete TbTolvReceivableMorvik",
         [&] { remove.TbTolvReceivableMorvik(); },
         {"Billing..sp_Tolv_Delete_tbTolvReceivableMorvik"}},
        {"SOA_Lines", [&] { remove.SOA_Lines(" ab "); }, {"Billing..sp_billing_soa_delete_lines ' ab '"}},
        {"Receivable_Discharges",
         [&] { remove.Receivable_Discharges(" ab "); },
         {"Billing..sp_tolv_delete_receivable_discharges 'AB'"}},
        {"Summary_of_OPD_Services",
         [&] { remove.Summary_of_OPD_Services("ab"); },
         {"Billing..sp_Tolv_Delete_Summary_of_OPD_Services 'AB'"}},
        {"Discharges_Summary",
         [&] { remove.Discharges_Summary("ab"); },
         {"Billing..sp_Tolv_Delete_tbTolvDischargesSummary 'AB'"}},
        {"Endorsement",
         [&] { remove.Endorsement("r", "t1", "c"); },
         {"Billing..sp_Tolv_Delete_Endorsement 'R', 'T1', 'C'"}},
        {"Revoke_Discharge_Notice",
         [&] { remove.Revoke_Discharge_Notice(" 1001"); },
         {"delete Station..tbNurseDischargeNotice where idnum = '1001'"}},
        {"Admission_Receivable", [&] { remove.Admission_Receivable("h", "a"); }, {}},
        {"Admission_Receivable_Details",
         [&] { remove.Admission_Receivable_Details("a"); },
         {"Billing..sp_Tolv_Delete_Admission_Receivable_Details 'A'"}},
        {"Doctor_Transaction in-patient",
         [&] { remove.Doctor_Transaction("t123", "md", "d1", "3/7/2024", " r1", Money(-25.5), "u1"); },
         {"delete billing..tbbilldailybill where idnum = 'T123' and revenueid = 'MD' and itemid = 'D1' and "
          "convert(datetime,transdate,105) between '03/07/2024' and '03/07/2024' +  ' 23:59:59' and "
          "ltrim(rtrim(isnull(refnum,''))) = 'R1' and amount = -25.50 and userid = 'U1'"}},
        {"Doctor_Transaction out-patient",
         [&] { remove.Doctor_Transaction("123B", "md", "d1", "", "", 1500, "u1"); },
         {"delete billing..tbbillopdailyout where idnum = '123B' and revenueid = 'MD' and itemid = 'D1' and "
          "convert(datetime,transdate,105) between '' and '' +  ' 23:59:59' and "
          "ltrim(rtrim(isnull(refnum,''))) = '' and amount = 1500.00 and userid = 'U1'"}},
        {"Inpatient_Total_Bill_Table",
         [&] { remove.Inpatient_Total_Bill_Table(); },
         {"delete billing..tbbillinpatienttotalbill"}},
    };
    for (const Case& c : cases) {
        connection_->Log().Clear();
        try {
            // A call may fail once its statement reaches the local server, and that is accepted
            // here: the text is logged either way, and the text is what is compared.
            c.call();
        } catch (const db::Error&) {
        }
        EXPECT_EQ(sent(), c.sent) << c.name;
        // The action set must be closed after a failed call too, or the next case would start on
        // an open one.
        EXPECT_FALSE(shared::ActionRecordset().IsOpen()) << c.name;
    }
}

TEST_F(DataClassTest, DeletesRemoveEveryMatchingRowAndCountersRiseByOne)
{
    // Two lines fall on 7 March, one with a NULL reference and one with an empty one, and a third
    // falls on 8 March. The delete treats NULL and empty alike and stops at 23:59:59 on the 7th,
    // so it removes two lines and leaves one.
    exec({"insert into Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, TransDate, RefNum, Amount, UserID) values "
          "('1001', 'MD', 'D1', '2024-03-07 10:00:00.000', NULL, 1500, 'U1')",
          "insert into Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, TransDate, RefNum, Amount, UserID) values "
          "('1001', 'MD', 'D1', '2024-03-07 18:30:00.000', '', 1500, 'U1')",
          "insert into Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, TransDate, RefNum, Amount, UserID) values "
          "('1001', 'MD', 'D1', '2024-03-08 09:00:00.000', '', 1500, 'U1')",
          "insert into Billing..tbBillInpatientTotalBill (IDNum, UserID) values ('1001', 'U1')",
          "insert into Billing..tbBillInpatientTotalBill (IDNum, UserID) values ('1002', 'U2')",
          "insert into Billing..tbBillRefundVoucherNumber (LastRVNum) values (123)",
          "insert into Billing..tbTolvLastEndorsementNumber (LastInvoiceNum) values (7)"});
    auto& remove = dataclasses::DeleteProcedures();
    remove.Doctor_Transaction("1001", "md", "d1", "03/07/2024", "", 1500, "u1");
    EXPECT_EQ(scalar("select count(*) from Billing..tbBillDailyBill").toInt(), 1);
    // This delete has no condition, so it empties the table for both users, U1 and U2.
    remove.Inpatient_Total_Bill_Table();
    EXPECT_EQ(scalar("select count(*) from Billing..tbBillInpatientTotalBill").toInt(), 0);

    auto& update = dataclasses::UpdateProcedures();
    // Two calls take the voucher number from 123 to 125, and one call takes the endorsement number
    // from 7 to 8. The search at the end reads that same endorsement counter.
    update.Last_Refund_Voucher_Number();
    update.Last_Refund_Voucher_Number();
    update.Last_Endorsement_Number();
    EXPECT_EQ(scalar("select LastRVNum from Billing..tbBillRefundVoucherNumber").toInt(), 125);
    EXPECT_EQ(scalar("select LastInvoiceNum from Billing..tbTolvLastEndorsementNumber").toInt(), 8);
    EXPECT_EQ(SearchProcedures().Last_Endorsement_Number(), 8);
}
