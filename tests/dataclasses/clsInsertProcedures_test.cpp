/*
 * Checks the insert class at two levels: a table of calls with the literal statements they must
 * send, then tests that run inserts on the local server and look at what arrives or is stored. The
 * calls go through the object that dataclasses::InsertProcedures() returns and work on the shared
 * action recordset, which must be closed again after a successful insert. The later tests cover a
 * refused amount, apostrophes in text, run logs read back through the search class, and the cursor
 * location that creating an action class sets.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsInsertProcedures.h"
#include "dataclasses/clsRetrieveCountProcedures.h"
#include "dataclasses/clsSearchProcedures.h"
#include "dataclasses/clsUpdateProcedures.h"
#include "support/PinnedClock.h"

#include <QDate>

#include <functional>

// Whole strings are compared, so spacing and quoting count: the two blanks before 'ACME' and the
// blank after 'R1' in the in-patient charge are part of the expectation. Trimming and upper-casing
// differ by parameter. In Auction_Letter " t12 " becomes 'T12' while " Juan  " keeps its blanks
// and its case.
TEST_F(DataClassTest, EveryInsertSendsItsExactStatement)
{
    // Endorsement takes no date argument, yet its statement carries '12/14/2026'. Without the
    // pinned date that row would fail on every other day.
    support::PinnedClock clock(QDate(2026, 12, 14));
    using I = clsInsertProcedures;
    // The expectation is a list because a call may send nothing: the Receivable_Summary row, with
    // blank texts after its first two arguments, expects an empty one.
    struct Row {
        const char* name;
        std::function<void(I&)> call;
        QStringList sent;
    };
    // Three rows share this start, trailing blank included. It marks the out-patient choice of
    // Patient_Transaction, which "12345B" and " t123 " take and "12345" does not.
    const QString outCharge = QStringLiteral("Billing..sp_Billing_Post_Outpatient_Charges ");
    const Row rows[] = {
        {"Auction_Letter",
         [](I& i) { i.Auction_Letter(" t12 ", " Juan  ", "addr 1 ", " addr2", "3/5/2024", "2:05 PM", ""); },
         {"Billing..sp_tolv_insert_Auction_Letter 'T12', ' Juan  ', 'addr 1 ', ' addr2', '03/05/2024', '14:05:00', "
          "''"}},
        {"Company",
         [](I& i) {
             // " c01 " and " 1100a " lose their blanks, but the last argument is sent as ' id7 ',
             // neither trimmed nor upper-cased.
             i.Company(" c01 ", "acme", "st", "brgy", " 1100a ", "a", "bc", "ph", "tin", "vat", "fax", " id7 ");
         },
         {"Billing..sp_Bui_Insert_Company 'C01',  'ACME', 'ST', 'BRGY', '1100a', 'A', 'BC','PH', 'TIN', 'VAT', "
          "'FAX', ' id7 '"}},
        {"Medicare_Payment",
         [](I& i) { i.Medicare_Payment(" t1", 1500, "or1"); },
         {"Billing..sp_Billing_Insert_Medicare_Payment 'T1', '1500.00', 'OR1'"}},
        {"Demand_Letter_Pelsor",
         [](I& i) { i.Demand_Letter_Pelsor(" t1", " p", "a1 ", "a2", "12/13/2026"); },
         {"Billing..sp_tolv_insert_demand_letter_pelsor 'T1', ' p', 'a1 ', 'a2', '12/13/2026'"}},
        {"Absconded_Letter",
         [](I& i) { i.Absconded_Letter("t1", "p", "a1", "a2", "1/2/2026", -15); },
         {"Billing..sp_tolv_insert_absconded_letter 'T1', 'p', 'a1', 'a2', '01/02/2026', '-15'"}},
        {"SOA_Line",
         [](I& i) { i.SOA_Line("Less: patient's deposit", 3, " u1 "); },
         {"Billing..sp_billing_soa_add_line 'Less: patient`s deposit', 3, ' u1 '"}},
        {"Manual_Registration_To_TbMaster",
         [](I& i) {
             // The birth date is not reformatted here: " 3/5/1980 " goes out with its blanks,
             // whereas the out-patient registration in the next row turns "3/5/2024" into
             // '03/05/2024'.
             i.Manual_Registration_To_TbMaster(" 00000009 ", " dela cruz ", "juan", "m", "street", "brgy", "1100", "m",
                                               " 3/5/1980 ", " 555 ", " 44 ", "s", "sss");
         },
         {"Billing..sp_Tolv_Manual_Register_To_TbMaster '00000009','DELA CRUZ',  'JUAN', 'M', 'STREET', 'BRGY', "
          "'1100', 'M' ,' 3/5/1980 ', ' 555 ', ' 44 ', 'S', 'SSS'"}},
        {"Manual_Registration_To_TbOutpatient",
         [](I& i) { i.Manual_Registration_To_TbOutpatient("9", "t9", "c1", "3/5/2024", ""); },
         {"Billing..sp_Tolv_Manual_Register_To_tbOutpatient '9', 'T9', 'C1', '03/05/2024', ''"}},
        {"Summary_of_OPD_Services",
         [](I& i) {
             // Distinct numbers in sequence reveal two swapped arguments. Amounts are bare and
             // without padding here, so Money(9.5) is sent as 9.5, not 9.50.
             i.Summary_of_OPD_Services("juan", "9", "c1", 1, 2, 3, 4, 5, 6, 7, 8, Money(9.5), 10, 11, 12, 13, 14, 15,
                                       Money(-16.25), "u1");
         },
         {"Billing..sp_Tolv_Insert_Summary_of_OPD_Services 'JUAN', '9' , 'C1' , 1, 2, 3, 4, 5, 6, 7, 8, 9.5, 10, 11, "
          "12, 13, 14, 15, -16.25, 'U1'"}},
        {"Discharges_Summary of the hospital bill",
         [](I& i) {
             // The flag selects the summary: true is sent as 'A' and false, in the next row, as
             // 'B'. Amounts have two decimals, while dates and times stay as typed, even the
             // leading blank of ' 3/6/2024'.
             i.Discharges_Summary("t1", "9", "juan", "c1", "acme", "r1", "desc", 1500, 0, "rem", "3/5/2024", "9:00 AM",
                                  " 3/6/2024", "10:00 AM", true, "u1");
         },
         {"Billing..sp_Tolv_Insert_Discharges_Summary 'T1', '9', 'JUAN', 'C1', 'ACME', 'R1', 'DESC', 1500.00, 0.00, "
          "'REM', '3/5/2024' ,'9:00 AM', ' 3/6/2024', '10:00 AM', 'A', 'U1'"}},
        {"Discharges_Summary of the doctors' fees",
         [](I& i) { i.Discharges_Summary("", "", "", "", "", "", "", 0, Money(-1.5), "", "", "", "", "", false, ""); },
         {"Billing..sp_Tolv_Insert_Discharges_Summary '', '', '', '', '', '', '', 0.00, -1.50, '', '' ,'', '', '', "
          "'B', ''"}},
        {"Endorsement on the workstation's date",
         [](I& i) { i.Endorsement(" inv1", "juan", "t1", "c1", Money(2500.5), "u1", " 11/01-11/30 "); },
         {"Billing..sp_Tolv_Insert_Endorsement 'INV1','JUAN',  'T1','C1',  2500.50, 'U1','12/14/2026', "
          "' 11/01-11/30 '"}},
        {"Automatic_Outpatient_Receivable_Posting_Log",
         [](I& i) { i.Automatic_Outpatient_Receivable_Posting_Log(QDate(2024, 3, 5)); },
         {"insert into billing..tbtolvautoreceivablelog(lastlog) values ('03/05/2024')"}},
        {"Receivable_Detail",
         [](I& i) { i.Receivable_Detail(" t1", "room", "c1", 2, Money(150.5), "3/5/2024", "9", "r1"); },
         {"Billing..sp_Tolv_Insert_Receivable_Detail 'T1', 'ROOM', 'C1', 2, 150.50, '03/05/2024', '9', 'R1'"}},
        {"Patient_Transaction out-patient",
         [](I& i) { i.Patient_Transaction("12345B", "r1", "lb", "cbc", 2, Money(150.5), "d ", "rm1", " u1"); },
         {outCharge + "'12345B', 'R1','LB', 'CBC', 2, 150.5, 'd ', ' u1'"}},
        {"Patient_Transaction in-patient",
         [](I& i) { i.Patient_Transaction("12345", "r1", "lb", "cbc", 2, Money(150.5), "d ", "rm1", " u1"); },
         {"Billing..sp_Billing_Post_Charges '12345', 'R1' , 'LB','CBC', 2, '150.5','D', 'RM1','U1'"}},
        {"Patient_Transaction upper-trims before it chooses",
         [](I& i) { i.Patient_Transaction(" t123 ", "", "", "", 1, 0, "", "", ""); },
         {outCharge + "'T123', '','', '', 1, 0, '', ''"}},
        {"Patient_Transaction_Specific_Date out-patient",
         [](I& i) {
             // The lower-case "123b" still takes the out-patient procedure, so the visit number is
             // upper-cased before the choice. That statement has no room: "rm1" is dropped.
             i.Patient_Transaction_Specific_Date("123b", "r1", "lb", "cbc", 2, Money(150.5), "d", "rm1", "u1",
                                                 "3/5/2024");
         },
         {"Billing..sp_Billing_Post_Outpatient_Charges_Specific_Date '123B', 'R1','LB', 'CBC', 2, 150.5, 'D', 'U1', "
          "'03/05/2024'"}},
        {"Patient_Transaction_Specific_Date in-patient",
         [](I& i) {
             // A number without the letter takes the in-patient procedure, which quotes the amount
             // as '150.5' and does send the room, 'RM1'.
             i.Patient_Transaction_Specific_Date("1001", "r1", "lb", "cbc", 2, Money(150.5), "d", "rm1", "u1",
                                                 "3/5/2024");
         },
         {"Billing..sp_Billing_Post_Charges_Specific_Date '1001', 'R1' , 'LB','CBC', 2, '150.5','D', 'RM1','U1', "
          "'03/05/2024'"}},
        {"Patient_Transaction_To_Stockcard never chooses",
         [](I& i) { i.Patient_Transaction_To_Stockcard("123B", "r1", "lb", "cbc", 2, Money(150.5), "d", "rm1", "u1"); },
         {"Billing..sp_Billing_Post_Charges_To_Stockcard '123B', 'R1' , 'LB','CBC', 2, '150.5','D', 'RM1','U1'"}},
        {"Receivable_Summary", [](I& i) { i.Receivable_Summary("9", "t1", "", "", "", "", "", ""); }, {}},
        {"Room_And_Board",
         [](I& i) { i.Room_And_Board(" t1 ", " u1 ", 850, " rm1 ", "3/5/2024"); },
         {"Billing..sp_Billing_Post_Room_And_Board_Auto ' t1 ', ' u1 ', 850, 'RM1', '03/05/2024'"}},
        {"Room_Charging_Log",
         [](I& i) { i.Room_Charging_Log(" 12/13/2026 "); },
         {"insert into billing..tbbillautoroomlog(lastlog) values ('12/13/2026')"}},
        {"Inpatient_Total_Bill_To_Table",
         [](I& i) {
             // Amounts follow two forms within one statement: 50000 becomes the quoted '50000.00'
             // and 250 becomes '250.00', but -120.5, 1000 and 0 are sent bare and unpadded.
             i.Inpatient_Total_Bill_To_Table("t1", "juan", "rm", " Dr. Cruz ", 50000, Money(-120.5), "c1", 1000, 0,
                                             "st", 250, "rem", "3/5/2024", "9", "u1");
         },
         {"Billing..sp_Billing_Update_Inpatient_Total_Bill 'T1', 'JUAN', 'RM', ' Dr. Cruz ', '50000.00',  -120.5, "
          "'C1',  1000, 0, 'ST', '250.00', 'REM', '03/05/2024', '9', 'U1'"}},
        {"Within_Confinement_Transactions_At_Receivable_Details",
         [](I& i) { i.Within_Confinement_Transactions_At_Receivable_Details(" t1", "c1", "9", "3/5/2024", " 2 "); },
         {"Billing..sp_Tolv_Save_Within_Confinement_Transactions_At_Receivable_Details 'T1', 'C1', '9', "
          "'03/05/2024', '2'"}},
        {"Late_Transactions_At_Receivable_Details",
         [](I& i) { i.Late_Transactions_At_Receivable_Details(" t1", "c1", "9", "", " 2 "); },
         {"Billing..sp_Tolv_Save_Late_Transactions_At_Receivable_Details 'T1', 'C1', '9', '', ' 2 '"}},
    };
    auto& insert = dataclasses::InsertProcedures();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(sentBy([&] { r.call(insert); }), r.sent);
        // A set left open by one insert would be in the way of the next user of the same
        // recordset, so closing is checked after each row, including the one that sends nothing.
        EXPECT_FALSE(shared::ActionRecordset().IsOpen());
    }
}

// Amounts that are not quoted in the statement must be numbers, so text there is refused. Quoted
// text must reach the procedure unchanged.
TEST_F(DataClassTest, AnInsertRefusesABareValueBeforeSendingAndCarriesApostrophesIntact)
{
    auto& insert = dataclasses::InsertProcedures();
    // Starts from an empty log, so that the later check on sent() speaks of this call alone.
    connection_->Log().Clear();
    // Written as try and catch because the message matters too: it must name the refused value.
    // ADD_FAILURE reports the case where nothing is thrown.
    try {
        insert.First_Notice("a1", "a2", "t1", "1500 or 1=1", "", "", "", "", "", "");
        ADD_FAILURE() << "a bare amount that is no number was sent";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.Description().contains("1500 or 1=1")) << e.Description().toStdString();
    }
    EXPECT_TRUE(sent().isEmpty());

    QList<QVariant> received;
    // Takes the place of the procedure and keeps the arguments as the server parsed them, which
    // shows the effect of the quoting rather than its spelling.
    OwnProcedure letter("Billing", "sp_tolv_insert_demand_letter",
                        [&](localserver::ProcedureContext&, const localserver::Arguments& args) {
                            received = args;
                            return localserver::ProcedureResult();
                        });
    insert.Demand_Letter("t1", "O'Brien, Ma'am", "Lot 3', Blk 9", "");
    // The account number is upper-cased, and the apostrophes survive, even the one directly before
    // a comma in "Lot 3', Blk 9". SOA_Line differs: its row above expects a backquote in place of
    // the apostrophe.
    EXPECT_EQ(received, (QList<QVariant>{"T1", "O'Brien, Ma'am", "Lot 3', Blk 9", ""}));
    EXPECT_FALSE(shared::ActionRecordset().IsOpen());
}

TEST_F(DataClassTest, TheRunLogsAreWrittenOnTheBillingDatabaseAndReadBackByTheirSearches)
{
    auto& insert = dataclasses::InsertProcedures();
    insert.Room_Charging_Log(" 12/13/2026 ");
    insert.Automatic_Outpatient_Receivable_Posting_Log(QDate(2026, 12, 14));
    // The same day is written once as a QDate and once as text. Both must be stored alike for the
    // search below to find 2 rows.
    insert.Automatic_Outpatient_Receivable_Posting_Log(QStringLiteral("12/14/2026"));
    auto& search = dataclasses::SearchProcedures();
    // Closes the set after counting, because both searches hand back a shared recordset and the
    // second could not open it while the first still held it.
    auto count = [](shared::SharedRecordset& rows) {
        const int n = rows.RecordCount();
        rows.Close();
        return n;
    };
    EXPECT_EQ(count(search.Room_And_Board_Logs("12/13/2026")), 1);
    EXPECT_EQ(count(search.Automatic_Outpatient_Receivable_Log(QDate(2026, 12, 14))), 2);
}

TEST_F(DataClassTest, EachActionClassMakesTheActionSetClientSideWhenCreated)
{
    // Each entry creates a temporary and drops it at once, so the constructor is the one thing
    // under test.
    const std::function<void()> creations[] = {[] { clsInsertProcedures(); }, [] { clsUpdateProcedures(); },
                                               [] { clsRetrieveCountProcedures(); }};
    for (const auto& create : creations) {
        // Set to Server first; otherwise a location left at Client by an earlier creation would
        // let the check pass by itself.
        shared::ActionRecordset().SetCursorLocation(db::CursorLocation::Server);
        create();
        EXPECT_EQ(shared::ActionRecordset().CursorLocation(), db::CursorLocation::Client);
    }
}
