/*
 * Pins the exact text each update member sends, then the members that must send nothing, then the
 * masking of a password. A table pairs each call with its expected statements, and one loop runs
 * them all against a single update object and the shared action recordset. That recordset has to
 * be closed between calls, since an open one makes the next statement fail; the second test uses
 * this to prove that the idle members never touch it.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsInsertProcedures.h"
#include "dataclasses/clsUpdateProcedures.h"

#include <QDate>

#include <functional>

TEST_F(DataClassTest, EveryUpdateSendsItsExactStatement)
{
    using U = clsUpdateProcedures;
    struct Row {
        const char* name;
        // The call may hold checks of its own, as the one for Recompute_Receivable_Summary does on
        // its returned value.
        std::function<void(U&)> call;
        // An empty list means that nothing may be sent, which covers both the idle members and the
        // calls refused for a bad flag.
        QStringList sent;
    };
    // The last value depends on the stay as passed, before it is uppercased: "5678B" gives '2',
    // while "5678b" is sent as '5678B' but with '1'. Uppercasing earlier would change that result.
    const QString account = QStringLiteral("Billing..sp_billing_update_account ");
    // A true flag gives '3' whatever the stay. Otherwise the stay decides: "5678B" gives '2' and "
    // t1" gives '1'.
    const QString lastUpdated = QStringLiteral("Billing..sp_Tolv_Update_LastUpdatedAR ");
    // The three recall members share this procedure and differ only in the last value: '1' at AR,
    // '2' for an out-patient, '3' at billing.
    const QString recall = QStringLiteral("Billing..sp_billing_recall_patient ");
    // Here the stay is trimmed but keeps its case, so " t1 " goes out as 't1'. The clerk is sent,
    // in capitals, only when the bill is being closed; the final '1' is the same either way.
    const QString nurse = QStringLiteral("Billing..sp_Billing_Update_Nurse_Discharge_Notice ");
    // Cleaning differs by member, so a shared helper could break some rows: Billing_Date keeps the
    // spaces around the stay, while Auction_Letter trims and uppercases it but passes the name
    // untouched. Dates differ too: "3/5/2024" becomes '03/05/2024' in most rows, yet Master_File
    // only trims its date. Make_Cash_Basis puts its last two flags into the statement without
    // quotes, and an empty or non-numeric one stops the whole call. Irregular spacing is part of
    // the expected text.
    const Row rows[] = {
        {"Auction_Letter",
         [](U& u) { u.Auction_Letter(" t1 ", " Juan ", "a1 ", "A2", "3/5/2024", "2:05 PM"); },
         {"Billing..sp_tolv_update_Auction_Letter 'T1', ' Juan ', 'a1 ', 'A2', '03/05/2024', '14:05:00'"}},
        {"Company_Details",
         [](U& u) {
             // Every field is trimmed and uppercased here, so " 1100a " is sent as '1100A'.
             u.Company_Details("c01", " acme ", "st", "brgy", " 1100a ", "a", "bc", "ph", "tin", "vat", "fax");
         },
         {"Billing..sp_Bui_Update_Company_Details 'C01', 'ACME', 'ST', 'BRGY', '1100A', 'A', 'BC', 'PH', 'TIN', "
          "'VAT', 'FAX'"}},
        {"Billing_Date sends the stay as given",
         [](U& u) { u.Billing_Date(" 1001 ", "3/5/2024"); },
         {"Billing..sp_Tolv_Update_Billing_Date ' 1001 ', '03/05/2024'"}},
        {"All_Account_Number_Of_Admission_Receivable",
         [](U& u) { u.All_Account_Number_Of_Admission_Receivable("t1", " c1"); },
         {"Billing..sp_Tolv_Update_All_Receivable_Accounts 'T1', 'C1'"}},
        {"Demand_Letter_Pelsor",
         [](U& u) { u.Demand_Letter_Pelsor("t1", "p", "a1", "a2"); },
         {"Billing..sp_tolv_update_demand_letter_Pelsor 'T1', 'p', 'a1', 'a2'"}},
        {"Absconded_Letter",
         [](U& u) { u.Absconded_Letter("t1", "p", "a1", "a2", 15); },
         {"Billing..sp_tolv_update_absconded_letter 'T1', 'p', 'a1', 'a2', '15'"}},
        {"Watcher_Rate",
         [](U& u) { u.Watcher_Rate("t1", Money(1500.75)); },
         {"Billing..sp_Billing_Update_WatcherRate 'T1', '1500.75'"}},
        {"RoomRate", [](U& u) { u.RoomRate("t1", 15000); }, {"Billing..sp_Billing_Update_RoomRate 'T1', '15000'"}},
        {"Credit_Limit whole",
         [](U& u) { u.Credit_Limit("t1", 15000); },
         {"Billing..sp_billing_update_creditlimit 'T1', 15000"}},
        {"Credit_Limit with decimals",
         [](U& u) { u.Credit_Limit("t1", Money(1500.75)); },
         {"Billing..sp_billing_update_creditlimit 'T1', 1500.75"}},
        {"Invoice_Status",
         [](U& u) { u.Invoice_Status("t1", "c1", 1); },
         {"Billing..sp_Tolv_Update_Invoice_Status 'T1', 'C1', 1"}},
        {"Outpatients_Discharge_Date",
         [](U& u) { u.Outpatients_Discharge_Date("3/5/2024"); },
         {"Billing..sp_Tolv_Discharge_OutPatients '03/05/2024'"}},
        {"Outpatient_Discharge_Date",
         [](U& u) { u.Outpatient_Discharge_Date(" t1"); },
         {"Billing..sp_Tolv_Discharge_OutPatient 'T1'"}},
        {"Discharge_And_Close_Account_Outpatients",
         [](U& u) { u.Discharge_And_Close_Account_Outpatients(QDate(2024, 3, 5)); },
         {"Billing..sp_Tolv_Discharge_and_Close_Account_Outpatients '03/05/2024'"}},
        {"Recompute_Receivable_Summary",
         [](U& u) { EXPECT_FALSE(u.Recompute_Receivable_Summary("t1").isValid()); },
         {}},
        {"Total_Professional", [](U& u) { u.Total_Professional("t1"); }, {}},
        {"Total_Medicare", [](U& u) { u.Total_Medicare("t1"); }, {}},
        {"Receivable_Summary", [](U& u) { u.Receivable_Summary("t1", 1, "", 2, 3, 4, "9", "c1", 1); }, {}},
        {"BlockList_Status",
         [](U& u) { u.BlockList_Status(" 9", "b"); },
         {"Billing..sp_Tolv_BlockList_Status '9', 'B'"}},
        {"Discharge_OutPatient marking the receivable date",
         [](U& u) { u.Discharge_OutPatient("t1", true); },
         {"Billing..sp_billing_discharge_outpatient 'T1','1'"}},
        {"Discharge_OutPatient",
         [](U& u) { u.Discharge_OutPatient("t1", false); },
         {"Billing..sp_billing_discharge_outpatient 'T1','2'"}},
        {"Discharge_InPatient",
         [](U& u) { u.Discharge_InPatient("1001", false); },
         {"Billing..sp_billing_discharge_Inpatient '1001','2'"}},
        {"Account in-patient", [](U& u) { u.Account("12345", "c1"); }, {account + "'12345', 'C1', '1'"}},
        {"Account out-patient", [](U& u) { u.Account("5678B", "c1"); }, {account + "'5678B', 'C1', '2'"}},
        {"Account T and a number", [](U& u) { u.Account("T00123", "c1"); }, {account + "'T00123', 'C1', '2'"}},
        {"Account tests the stay as given", [](U& u) { u.Account("5678b", "c1"); }, {account + "'5678B', 'C1', '1'"}},
        {"LastUpdatedAR cleared", [](U& u) { u.LastUpdatedAR("5678B", true); }, {lastUpdated + "'5678B', '3'"}},
        {"LastUpdatedAR out-patient", [](U& u) { u.LastUpdatedAR("5678B", false); }, {lastUpdated + "'5678B', '2'"}},
        {"LastUpdatedAR in-patient", [](U& u) { u.LastUpdatedAR(" t1", false); }, {lastUpdated + "'T1', '1'"}},
        {"Make_Cash_Basis",
         [](U& u) { u.Make_Cash_Basis("t1", 1, 0, 1, 0, 1, 0, 1, 0, 1, " rem ", "1", "0"); },
         {"Billing..sp_Billing_Make_Cash_Basis 'T1', 1,  0, 1, 0, 1, 0, 1, 0,1, ' rem ',  1, 0"}},
        {"Make_Cash_Basis refuses an empty flag",
         [](U& u) { u.Make_Cash_Basis("t1", 1, 0, 1, 0, 1, 0, 1, 0, 1, "", "", "0"); },
         {}},
        {"Make_Cash_Basis refuses a flag that is no number",
         [](U& u) { u.Make_Cash_Basis("t1", 1, 0, 1, 0, 1, 0, 1, 0, 1, "", "1", "0 or 1=1"); },
         {}},
        {"Master_File",
         [](U& u) { u.Master_File(" 9", "st", "brgy", "1100", "m", " 3/5/1980 ", "s", "occ", "555", "sss", 1); },
         {"Billing..sp_tolv_update_tbmaster '9', 'ST', 'BRGY', '1100', 'M', '3/5/1980', 'S', 'OCC', '555', 'SSS', "
          "1"}},
        {"Nurse_Discharge_Notice closing the bill",
         [](U& u) { u.Nurse_Discharge_Notice(" t1 ", " clerk ", true); },
         {nurse + "'t1','CLERK','1'"}},
        {"Nurse_Discharge_Notice with the bill open",
         [](U& u) { u.Nurse_Discharge_Notice(" t1 ", " clerk ", false); },
         {nurse + "'t1','','1'"}},
        {"Outpatient_Number",
         [](U& u) { u.Outpatient_Number("1001", "t9"); },
         {"Billing..sp_Billing_Update_Outpatient_Number '1001', 'T9'"}},
        {"Password",
         [](U& u) { u.Password(" u1 ", "pw "); },
         {"update password..tbpasswordmain set password = '***'where employeeid = 'U1'"}},
        {"Recall_InPatient_At_AR", [](U& u) { u.Recall_InPatient_At_AR(" t1"); }, {recall + "'T1','1'"}},
        {"Recall_InPatient_At_Billing", [](U& u) { u.Recall_InPatient_At_Billing("t1"); }, {recall + "'T1','3'"}},
        {"Recall_OutPatient", [](U& u) { u.Recall_OutPatient("t1"); }, {recall + "'T1','2'"}},
    };
    auto& update = dataclasses::UpdateProcedures();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Whole lists are compared, so an extra statement fails the row as surely as a wrong one.
        EXPECT_EQ(sentBy([&] { r.call(update); }), r.sent);
        // Checked after every row because all rows share this set; one left open would make the
        // following row fail for a reason not its own.
        EXPECT_FALSE(shared::ActionRecordset().IsOpen());
    }
}

// The receivable members that do nothing send nothing and leave the action set as it was: open on rows,
// which any statement would be refused over.
TEST_F(DataClassTest, TheReceivableMembersThatDoNothingLeaveTheActionSetAsItWas)
{
    auto& update = dataclasses::UpdateProcedures();
    auto& insert = dataclasses::InsertProcedures();
    shared::ActionRecordset().Open("select 1 as x");
    // Shows that the open set really blocks a statement; without this, the quiet calls below would
    // prove less.
    EXPECT_THROW(update.Recall_OutPatient("t1"), db::Error);

    // Drops what the setup logged, so the emptiness check covers only the calls that follow.
    connection_->Log().Clear();
    EXPECT_FALSE(update.Recompute_Receivable_Summary("t1").isValid());
    update.Total_Professional("t1");
    update.Total_Medicare("t1");
    update.Receivable_Summary("t1", 1, "", 2, 3, 4, "9", "c1", 1);
    // The insert class has a member of the same name, held to the same rule.
    insert.Receivable_Summary("9", "t1", "", "", "", "", "", "");
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(shared::ActionRecordset().IsOpen());
    // Still open on its one row, so the set was neither closed nor reopened on other data.
    EXPECT_EQ(shared::ActionRecordset().RecordCount(), 1);
}

TEST_F(DataClassTest, APasswordUpdateShowsNoPasswordAndTheEmbeddedTableKeepsNone)
{
    connection_->Log().Clear();
    try {
        // The call has to throw here; returning normally reaches the failure line below it.
        dataclasses::UpdateProcedures().Password("00123", " Hunter2 ");
        ADD_FAILURE() << "the embedded password table keeps no clear-text password";
    } catch (const db::Error& e) {
        // Both texts of the error are searched, for the password without its outer spaces, so a
        // trimmed copy would be found as well.
        EXPECT_FALSE(e.Description().contains("Hunter2")) << e.Description().toStdString();
        EXPECT_FALSE(e.Statement().contains("Hunter2"));
    }
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(sent().size(), 1);
    // The logged statement shows asterisks in place of the password, and the employee number keeps
    // its leading zeros because it is sent as text.
    EXPECT_EQ(sent().first(), "update password..tbpasswordmain set password = '***'where employeeid = '00123'");
}
