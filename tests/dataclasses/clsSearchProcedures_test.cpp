/*
 * Tests the search class by the exact statements its members send. The fixture adds two
 * admissions, one with an out-patient visit merged into it and one without, because several
 * members first look for such a visit and then choose between a consolidated and a plain
 * statement. A long table pairs each call with its list of statements, and one loop runs it. The
 * second test covers calls whose type selects no statement: they return the shared search
 * recordset in whatever state it was, open or closed.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsSearchProcedures.h"
#include "platform/localserver/Registry.h"

#include <QDate>

#include <functional>

using dataclasses::SearchProcedures;

namespace {

// The look-up that comes before the actual search when a member has to know whether an out-patient
// visit was merged into the admission. For 1001 it finds T500, so the statement after it is the
// consolidated one, or the department search with code 3. Transactions_For_SOA,
// Transactions_Minimum_Data, Transactions_Specific_Department and Transactions_Varying_Sort send
// it.
const QString kMatch1001 = QStringLiteral("Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient '1001'");
// The same look-up for the admission without a merged visit. It finds nothing, so the plain
// in-patient statement must follow, for example Transactions_For_SOA with least + "'1002',3".
const QString kMatch1002 = QStringLiteral("Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient '1002'");

// One call and what it must send. The list is in sending order, so a row with two entries also
// fixes that the look-up goes out before the search that depends on it.
struct Golden {
    const char* name;
    // Takes the object as an argument instead of capturing it, so the table can be built before a
    // search is made. Rows that use the local statement starts capture those by reference and must
    // run while the test's locals still exist, as they do in the loop.
    std::function<void(clsSearchProcedures&)> call;
    // Empty when the call must send nothing. That covers two different situations: a value refused
    // before sending, such as the "99 or 1=1" given to HospitalNumber, and a type that has no
    // statement, such as Doctor with 4.
    QStringList sent;
};

} // namespace

// Supplies the merged and the unmerged admission on which the choice of statement depends. With
// neither row present, the consolidated branches would not be reached.
class SearchStatements : public DataClassTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the inserts need the database it prepares.
        DataClassTest::SetUp();
        // Admission 1001 has visit T500 merged into it; admission 1002 has none.
        exec({"insert into Patient_Data..tbPatient (IDNum, HospNum) values ('1001', '00000001')",
              "insert into Patient_Data..tbPatient (IDNum, HospNum) values ('1002', '00000001')",
              "insert into Patient_Data..tbOutPatient (IDNum, HospNum, AdmNum) values ('T500', '00000001', '1001')"});
    }
};

// Members differ in how they treat the same kind of argument, and the table records this case by
// case. Commission sends ' 00000042x' with its blank, while Master_File trims " 00000001".
// Outpatient_Admitted_On sends '6/5/2010' as typed, while
// Patients_With_No_Room_Accomodation_Charges sends '06/05/2010'. Making two members alike
// therefore changes a statement and fails here.
TEST_F(SearchStatements, EveryMemberSendsItsExactStatement)
{
    using S = clsSearchProcedures;
    // Used by Transactions_For_SOA, whose sort picks the path. Sort 1 sends "123b" as '123B',2.
    // Sort 5 sends '1002',3 after the look-up, but turns to the consolidated procedure for 1001.
    // Sort 4 uses the department statement and sort 2 sends nothing. In the consolidated row "
    // 1001" is trimmed for the look-up and yet keeps its blank in the statement that follows.
    const QString least = QStringLiteral(
        "Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_With_Room_And_Doctor_As_Least_Priority ");
    // Transactions_Minimum_Data decides on the number exactly as given. "T500" is seen as an
    // out-patient visit and sent at once with code 2. The lower-case "123b" is not: it goes
    // through the look-up, finds no visit, and is sent unchanged with code 1. Bill_Footer has the
    // same sensitivity: "456b" takes the in-patient footer and "456B" the out-patient one,
    // although both send '456B'.
    const QString minimum = QStringLiteral("Billing..sp_transactions_with_doctor_related_entries ");
    // The last argument tells the procedure what kind of stay it gets. The rows show 2 for the
    // out-patient visit T9, 3 for admission 1001 with its merged visit, and 1 for admission 1002
    // without one. The number and the department are upper-cased in all three.
    const QString department = QStringLiteral("Billing..sp_Search_For_Patient_Transactions_Specific_Department ");
    // Common start of the doctor lists; the rows add the condition and the order. Doctor chooses
    // by its last argument: 1 looks up one doctor by 'D1' with a statement of its own, 2 filters
    // by last name, 3 by last and first name, and 4 sends nothing. The last name is trimmed but
    // keeps its case (" Sa " becomes 'Sa'), whereas the first name " jo" becomes 'JO'.
    const QString doctors = QStringLiteral(
        "select '' as dumm, isnull(lastname,'') + ', ' + isnull(firstname,'')  + ' ' + isnull(middlename,'') as "
        "doctorname, doctorid from build_file..tbcodoctor tbcodoctor ");
    // In the Charges_Under members the last argument selects the procedure. For
    // Charges_Under_Revenue_Center, -1 sends the stay alone and leaves the centre out, 3 takes the
    // Medicare procedure, 100 the general one, and 5 sends nothing. The searches for patients
    // discharged on a date use it as both ends of the range and add ' 23:59:59' to the upper end,
    // so 06/05/2010 covers that day up to its last second. The Password rows also check the value
    // returned, inside the call itself.
    const Golden rows[] = {
        // Searches the report option windows, the patient master and the commission run call.
        {"Accounts", [](S& s) { s.Accounts("abc ", 3); }, {"Billing..sp_billing_searchcompany 'ABC', 3"}},
        {"Accounts negative", [](S& s) { s.Accounts("", -1); }, {"Billing..sp_billing_searchcompany '', -1"}},
        {"Business_Class",
         [](S& s) { s.Business_Class(" x", " 2 "); },
         {"Build_File..sp_Bui_Search_BusinessClass 'X', '2'"}},
        {"HospitalNumber",
         [](S& s) { s.HospitalNumber("00000001 ", "", "", "99"); },
         {"Billing..sp_billing_searchhospnum '00000001', '', '',99"}},
        {"HospitalNumber refuses text", [](S& s) { s.HospitalNumber("1", "", "", "99 or 1=1"); }, {}},
        {"ZipCode", [](S& s) { s.ZipCode("1100", "", 3); }, {"Billing..sp_billing_searchzipcode '1100', '', 3"}},
        {"Master_File",
         [](S& s) { s.Master_File(" 00000001", "", 1); },
         {"Billing..sp_Tolv_SearchTbMaster '00000001','',1"}},
        {"Commission_Covered_By_Date_Range",
         [](S& s) { s.Commission_Covered_By_Date_Range("1/5/2010", "", 1); },
         {"Billing..sp_Tolv_Commission_Covered_By_Date_Range '01/05/2010', '', 1"}},
        {"Commission_Last_Number",
         [](S& s) { s.Commission_Last_Number(); },
         {"Billing..sp_tolv_search_lastcommissionnum"}},
        {"Commission",
         [](S& s) { s.Commission(" 00000042x"); },
         {"Billing..sp_tolv_search_commission_information ' 00000042x'"}},
        // Transactions and charges, with the stay's choice of procedure.
        {"Transactions_For_SOA out-patient", [](S& s) { s.Transactions_For_SOA("123b", "", 1); }, {least + "'123B',2"}},
        {"Transactions_For_SOA consolidated",
         [](S& s) { s.Transactions_For_SOA(" 1001", "", 5); },
         {"Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient '1001'",
          "Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Detailed_Consolidated ' 1001','T500'"}},
        {"Transactions_For_SOA in-patient",
         [&](S& s) { s.Transactions_For_SOA("1002", "", 5); },
         {kMatch1002, least + "'1002',3"}},
        {"Transactions_For_SOA department",
         [&](S& s) { s.Transactions_For_SOA("T9", "xr", 4); },
         {department + "'T9','XR',2"}},
        {"Transactions_For_SOA other sort", [](S& s) { s.Transactions_For_SOA("1001", "", 2); }, {}},
        {"Transactions_Minimum_Data tests unchanged",
         [&](S& s) { s.Transactions_Minimum_Data("123b"); },
         {"Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient '123B'", minimum + "'123b',1"}},
        {"Transactions_Minimum_Data out-patient",
         [&](S& s) { s.Transactions_Minimum_Data("T500"); },
         {minimum + "'T500',2"}},
        {"Transactions_Minimum_Data consolidated",
         [](S& s) { s.Transactions_Minimum_Data("1001"); },
         {kMatch1001, "Billing..sp_Transactions_With_Doctor_Related_Entries_Consolidated '1001', 'T500'"}},
        {"Transactions_Specific_Department consolidated",
         [&](S& s) { s.Transactions_Specific_Department("1001", "xr"); },
         {kMatch1001, department + "'1001','XR',3"}},
        {"Transactions_Specific_Department in-patient",
         [&](S& s) { s.Transactions_Specific_Department("1002", "xr"); },
         {kMatch1002, department + "'1002','XR',1"}},
        {"Duplicate_Department_Posting",
         [](S& s) { s.Duplicate_Department_Posting("123b", "r1", "xr"); },
         {"Billing..sp_Search_For_Duplicate_Deparment_Posting_In_Billing_Tables '123B','R1','XR',2"}},
        {"Transactions_Order_By_Department",
         [](S& s) { s.Transactions_Order_By_Department("1001"); },
         {"Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Order_By_Department '1001',1"}},
        {"Transactions_Varying_Sort consolidated",
         [](S& s) { s.Transactions_Varying_Sort("1001", 2); },
         {kMatch1001,
          "Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Varying_Sort_Consolidated '1001', 'T500',2"}},
        {"Transactions_Varying_Sort plain",
         [](S& s) { s.Transactions_Varying_Sort("T7", 0); },
         {"Billing..sp_Billing_Search_Matching_OPDNumber_At_TbPatient 'T7'",
          "Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables 'T7',0"}},
        {"Doctor_Transactions",
         [](S& s) { s.Doctor_Transactions("t1"); },
         {"Billing..sp_Tolv_Search_Doctor_Transactions 'T1'"}},
        {"Transaction_Given_Reference_Number",
         [](S& s) { s.Transaction_Given_Reference_Number("or1"); },
         {"Billing..sp_Search_For_Patient_Transactions_In_Billing_Tables_Specific_RefNum 'OR1'"}},
        {"Charges_Under_Encoder -1",
         [](S& s) { s.Charges_Under_Encoder("1001", " enc ", -1); },
         {"Billing..sp_Tolv_List_All_Charges_Under_Encoder '1001', ' enc '"}},
        {"Charges_Under_Encoder 1", [](S& s) { s.Charges_Under_Encoder("1001", "e", 1); }, {}},
        {"Charges_Under_Reference_Number 0",
         [](S& s) { s.Charges_Under_Reference_Number("1001", "r", 0); },
         {"Billing..sp_Tolv_List_All_Charges_Under_Reference_Number_All '1001', 'r'"}},
        {"Charges_Under_Transaction_Date",
         [](S& s) { s.Charges_Under_Transaction_Date("1001", "3/7/2024", 0); },
         {"Billing..sp_Tolv_List_All_Charges_Under_Transaction_Date_All '1001', '03/07/2024'"}},
        {"Charges_Under_Revenue_Center -1",
         [](S& s) { s.Charges_Under_Revenue_Center("1001", "xr", -1); },
         {"Billing..sp_Tolv_List_All_Charges_Revenue_Center '1001'"}},
        {"Charges_Under_Revenue_Center 3",
         [](S& s) { s.Charges_Under_Revenue_Center("1001", "xr", 3); },
         {"Billing..sp_Tolv_List_All_Charges_Under_Revenue_Center_Medicare '1001', 'XR'"}},
        {"Charges_Under_Revenue_Center 100",
         [](S& s) { s.Charges_Under_Revenue_Center("1001", "xr", 100); },
         {"Billing..sp_Tolv_List_All_Charges_Under_Revenue_Center '1001', 'XR'"}},
        {"Charges_Under_Revenue_Center 5", [](S& s) { s.Charges_Under_Revenue_Center("1001", "xr", 5); }, {}},
        {"Matching_IDNumber_In_Inpatient_Table",
         [](S& s) { s.Matching_IDNumber_In_Inpatient_Table(" t500"); },
         {"Billing..sp_Billing_Search_Matching_IDNumber_At_TbPatient 'T500'"}},
        // Receivables and admissions.
        {"Medicare_UnderPayment_Total",
         [](S& s) { s.Medicare_UnderPayment_Total("1001", " 1"); },
         {"Billing..sp_tolv_compute_medicare_underpayment '1001', ' 1'"}},
        {"Other_Receivable_Accounts",
         [](S& s) { s.Other_Receivable_Accounts("1001", "c1"); },
         {"Billing..sp_Tolv_Search_Other_Receivable_Accounts '1001', 'C1'"}},
        {"Receivable_Total",
         [](S& s) { s.Receivable_Total("1001"); },
         {"Billing..sp_Tolv_Search_Admission_Receivable_Total '1001'"}},
        {"Receivables_Specific_Account_Number",
         [](S& s) { s.Receivables_Specific_Account_Number("c1", QDate(2024, 1, 2), QStringLiteral("2/3/2024"), " 1"); },
         {"Billing..sp_Tolv_Search_Receivables_Specific_Company 'C1', '01/02/2024', '02/03/2024', ' 1'"}},
        {"Admission_Receivable",
         [](S& s) { s.Admission_Receivable("a", "b", "c", " 1 "); },
         {"Billing..sp_Tolv_Search_Admission_Receivables 'A', 'B','C', ' 1 '"}},
        {"Receivable_Summary",
         [](S& s) { s.Receivable_Summary("1001", "h", "c", " t "); },
         {"Billing..sp_Tolv_Search_tbTolvReceivable '1001', 'H', 'C', 't'"}},
        {"Receivable_Details",
         [](S& s) { s.Receivable_Details("1001", "c", " t "); },
         {"Billing..sp_Tolv_Search_Receivable_Details '1001', 'C', 'T'"}},
        {"Inpatients_Account_Status",
         [](S& s) { s.Inpatients_Account_Status(); },
         {"Billing..sp_Billing_Show_Inpatient_Account_Status"}},
        {"Billing_Admissions",
         [](S& s) { s.Billing_Admissions("a", "b", "1"); },
         {"Billing..sp_Billing_SearchAllAdmissions 'A', 'B', '1'"}},
        {"Receivable_Admissions",
         [](S& s) { s.Receivable_Admissions("a", "b", "1"); },
         {"Billing..sp_Tolv_SearchAllAdmissions 'A', 'B', '1'"}},
        {"List_of_AR_Confinements",
         [](S& s) { s.List_of_AR_Confinements("h"); },
         {"Billing..sp_tolv_show_list_of_confinements 'H'"}},
        {"List_of_Billing_Confinements",
         [](S& s) { s.List_of_Billing_Confinements("h"); },
         {"Billing..sp_billing_show_list_of_confinements 'H'"}},
        {"Billing_Clerk",
         [](S& s) { s.Billing_Clerk("1001"); },
         {"Select billingclerk from Patient_Data..tbpatient where idnum = '1001'"}},
        {"Pending_Request",
         [](S& s) { s.Pending_Request("t1"); },
         {"Billing..sp_billing_searchpendingrequests_screen_only 'T1'"}},
        {"Receivable_Date",
         [](S& s) { s.Receivable_Date("t1"); },
         {"select ardate from patient_data..tbpatient where idnum = 'T1' union all Select ardate from "
          "patient_data..tboutpatient where idnum = 'T1'"}},
        {"Last_Updated_AR",
         [](S& s) { s.Last_Updated_AR("t1"); },
         {"select lastupdatedar from patient_data..tbpatient where idnum = 'T1' union all Select lastupdatedar from "
          "patient_data..tboutpatient where idnum = 'T1'"}},
        {"Bill_Footer tests unchanged",
         [](S& s) { s.Bill_Footer("456b"); },
         {"Billing..sp_billing_search_inpatient_bill_footer '456B'"}},
        {"Bill_Footer out-patient",
         [](S& s) { s.Bill_Footer("456B"); },
         {"Billing..sp_billing_search_outpatient_bill_footer '456B'"}},
        // Discharges, rooms and daily logs.
        {"Outpatient_Admitted_On",
         [](S& s) { s.Outpatient_Admitted_On("6/5/2010"); },
         {"Billing..sp_Tolv_Load_Outpatients_Specific_Date '6/5/2010'"}},
        {"Outpatients_Discharged_At_Date",
         [](S& s) { s.Outpatients_Discharged_At_Date(QDate(2010, 6, 5)); },
         {"Select hospnum, idnum, admdate, dcrdate, billingdate, '' as roomid, accountnum from "
          "Patient_Data..tboutpatient "
          "tbOutpatient where convert(datetime, dcrdate, 105) between '06/05/2010' and '06/05/2010' + ' 23:59:59'"}},
        {"Inpatients_Discharged_At_Date",
         [](S& s) { s.Inpatients_Discharged_At_Date(QStringLiteral("6/5/2010")); },
         {"Select idnum from Patient_Data..tbpatient tbpatient where convert(datetime, dcrdate, 105) between "
          "'06/05/2010' and '06/05/2010' + ' 23:59:59'"}},
        {"Automatic_Outpatient_Receivable_Log",
         [](S& s) { s.Automatic_Outpatient_Receivable_Log(QDate(2026, 3, 2)); },
         {"select * from billing..tbtolvautoreceivablelog where lastlog = '03/02/2026'"}},
        {"Room_Transfer", [](S& s) { s.Room_Transfer("t1"); }, {"Billing..sp_billing_searchroomtransfer 'T1'"}},
        {"Discharge_Notice_Details",
         [](S& s) { s.Discharge_Notice_Details("1001"); },
         {"Billing..sp_billing_searchinpatientdischargenotice '1001'"}},
        {"Discharge_Notices", [](S& s) { s.Discharge_Notices(); }, {"Billing..sp_billing_load_discharge_notices"}},
        {"Room_And_Board_Logs",
         [](S& s) { s.Room_And_Board_Logs("3/2/2026"); },
         {"select * from billing..tbbillautoroomlog where lastlog = '03/02/2026'"}},
        {"Patients_With_No_Room_Accomodation_Charges",
         [](S& s) { s.Patients_With_No_Room_Accomodation_Charges("6/5/2010"); },
         {"Billing..sp_Billing_Find_No_Room_and_Board '06/05/2010'"}},
        // Letters, securities and vouchers.
        {"Auction_Letter", [](S& s) { s.Auction_Letter(" t1 "); }, {"Billing..sp_tolv_search_auction_letter 'T1'"}},
        {"Third_Notice", [](S& s) { s.Third_Notice("t1"); }, {"Billing..sp_Tolv_Search_ProNote_Third_Notice 'T1'"}},
        {"Second_Notice", [](S& s) { s.Second_Notice("t1"); }, {"Billing..sp_tolv_search_pronote_second_notice 'T1'"}},
        {"First_Notice", [](S& s) { s.First_Notice("t1"); }, {"Billing..sp_tolv_search_pronote_first_notice 'T1'"}},
        {"Barangay_Captain", [](S& s) { s.Barangay_Captain("h"); }, {"Billing..sp_Tolv_Search_Barangay_Captain 'H'"}},
        {"Endorsement_Numbers",
         [](S& s) { s.Endorsement_Numbers("t1"); },
         {"Billing..sp_Tolv_Search_Patient_Endorsement 'T1'"}},
        {"Hospital_Officials", [](S& s) { s.Hospital_Officials(); }, {"Billing..sp_Billing_Search_Hospital_Officials"}},
        {"Chattel", [](S& s) { s.Chattel("t1"); }, {"Billing..sp_Tolv_Search_Chattel 'T1'"}},
        {"Mortgage", [](S& s) { s.Mortgage("t1"); }, {"Billing..sp_Tolv_Search_Mortgage 'T1'"}},
        {"Promissory_Note", [](S& s) { s.Promissory_Note("t1"); }, {"Billing..sp_tolv_search_promissory_note 'T1'"}},
        {"Refund_Vouchers_All",
         [](S& s) { s.Refund_Vouchers_All("t1"); },
         {"Billing..sp_billing_search_refund_voucher_all 'T1'"}},
        {"Demand_Letter", [](S& s) { s.Demand_Letter("t1"); }, {"Billing..sp_tolv_search_demand_letter 'T1'"}},
        {"Absconded_Letter", [](S& s) { s.Absconded_Letter("t1"); }, {"Billing..sp_tolv_search_Absconded_letter 'T1'"}},
        {"Refund_Voucher", [](S& s) { s.Refund_Voucher("1r"); }, {"Billing..sp_billing_search_refund_voucher '1R'"}},
        {"Endorsement",
         [](S& s) { s.Endorsement("r", "a", "", "1/2/2024", " t "); },
         {"Billing..sp_tolv_search_endorsement 'R', 'A', '', '01/02/2024', ' t '"}},
        // Counters and the server's date.
        {"Admission_Last_Number",
         [](S& s) { s.Admission_Last_Number(); },
         {"Billing..sp_Tolv_Search_Admission_Last_Number"}},
        {"Charge_Slip_Last_Number",
         [](S& s) { s.Charge_Slip_Last_Number(); },
         {"Billing..sp_Billing_Get_LastChargeSlipNumber"}},
        {"Company_Last_Number",
         [](S& s) { s.Company_Last_Number(); },
         {"Build_File..sp_Bui_Find_Company_Last_Number "}},
        {"Last_Refund_Voucher_Number",
         [](S& s) { s.Last_Refund_Voucher_Number(); },
         {"select * from Billing..tbbillrefundvouchernumber"}},
        {"Server_Date", [](S& s) { s.Server_Date(); }, {"select getdate() as serverdate"}},
        {"Last_Endorsement_Number",
         [](S& s) { s.Last_Endorsement_Number(); },
         {"select lastinvoicenum from billing..tbtolvlastendorsementnumber"}},
        // Users: five readers of one statement, each its own field upper-cased.
        {"Password_Last_Name",
         [](S& s) { EXPECT_EQ(s.Password_Last_Name(" u1 "), "REYES"); },
         {"Billing..sp_tolv_search_password 'U1'"}},
        {"Password_First_Name",
         [](S& s) { EXPECT_EQ(s.Password_First_Name(" u1 "), "ANA"); },
         {"Billing..sp_tolv_search_password 'U1'"}},
        {"Password_Middle_Name",
         [](S& s) { EXPECT_EQ(s.Password_Middle_Name(" u1 "), "CRUZ"); },
         {"Billing..sp_tolv_search_password 'U1'"}},
        {"Password_Position",
         [](S& s) { EXPECT_EQ(s.Password_Position(" u1 "), "CLERK"); },
         {"Billing..sp_tolv_search_password 'U1'"}},
        {"Password_Department",
         [](S& s) { EXPECT_EQ(s.Password_Department(" u1 "), "FINANCE"); },
         {"Billing..sp_tolv_search_password 'U1'"}},
        {"UserID_Details", [](S& s) { s.UserID_Details("u1"); }, {"Billing..sp_tolv_search_password 'U1'"}},
        {"UserId",
         [](S& s) { s.UserId(" u1 ", "secret"); },
         {"select employeeid from password..tbpasswordmain where upper(ltrim(rtrim(employeeid))) = 'U1' And "
          "upper(ltriM(rtrim(Password))) = '***' and (departmentid = '2' or departmentid = '00') "}},
        // Look-up lists.
        {"Stations", [](S& s) { s.Stations(); }, {"Billing..sp_billing_load_stations "}},
        {"Rates", [](S& s) { s.Rates(2, "xr"); }, {"Billing..sp_Load_Rates 2,'XR'"}},
        {"Rates_AR", [](S& s) { s.Rates_AR("xr"); }, {"Billing..sp_Tolv_Load_Rates 'XR'"}},
        {"Revenue_Center_Items",
         [](S& s) { s.Revenue_Center_Items("xr", "i", 1); },
         {"Billing..sp_display_revenue_center_item 'XR','I', 1"}},
        {"Revenue_Centers", [](S& s) { s.Revenue_Centers(); }, {"Billing..sp_billing_load_tbcorevenuecode"}},
        {"Revenue_Centers_Active",
         [](S& s) { s.Revenue_Centers_Active(); },
         {"Billing..sp_Billing_Load_Active_Revenue_Centers"}},
        {"Item_Status", [](S& s) { s.Item_Status("xr", "i", 1); }, {"Billing..sp_billing_see_exam_status 'XR','I',1"}},
        {"CivilStatus", [](S& s) { s.CivilStatus("s", " 1"); }, {"Billing..sp_tolv_searchcivilstatus 'S', ' 1'"}},
        {"Nationality", [](S& s) { s.Nationality("f", 2); }, {"Billing..sp_tolv_searchnationality 'F', 2"}},
        {"Religion", [](S& s) { s.Religion("r", 2); }, {"Billing..sp_tolv_searchreligion 'R', 2"}},
        {"Rooms_Varying_Sort", [](S& s) { s.Rooms_Varying_Sort(0); }, {"Billing..sp_billing_load_rooms 0"}},
        {"Doctors", [&](S& s) { s.Doctors(); }, {doctors + "order by lastname, firstname "}},
        {"Doctor 1",
         [](S& s) { s.Doctor(" d1 ", "", 1); },
         {"select isnull(lastname,'') as lastname, isnull(firstname,'') as firstname, isnull(middlename,'') as "
          "middlename from build_file..tbcodoctor tbcodoctor where doctorid = 'D1'"}},
        {"Doctor 2",
         [&](S& s) { s.Doctor(" sa ", "", 2); },
         {doctors + "where lastname like 'sa' + '%' order by lastname, firstname "}},
        {"Doctor 3",
         [&](S& s) { s.Doctor(" Sa ", " jo", 3); },
         {doctors + "where lastname like 'Sa' + '%' and firstname like 'JO' + '%' order by lastname, firstname "}},
        {"Doctor 4", [](S& s) { s.Doctor("sa", "", 4); }, {}},
    };
    // The user search answers one row of the user's names, position and department.
    localserver::Registry::AddProcedure(
        "Billing", "sp_tolv_search_password", [](localserver::ProcedureContext& c, const localserver::Arguments&) {
            // Needed by the Password rows, which check a field's value and not just the statement.
            // It ignores its arguments, so any user gets the same row.
            localserver::ProcedureResult r;
            // The values are in lower case so that the expected "REYES" or "FINANCE" shows the
            // upper-casing done on reading. Each field has a different value, which reveals a
            // member that reads its neighbour's column.
            r.results.append(c.Query("select 'reyes' as LastName, 'ana' as FirstName, 'cruz' as MiddleName, "
                                     "'clerk' as Position, 'finance' as Department"));
            return r;
        });
    // Rows run in table order on one database. The searches add nothing to it, so the look-ups for
    // 1001 and 1002 give the same answer wherever their rows stand.
    for (const Golden& row : rows) {
        // Adds the row's name to any failure, including one from an EXPECT_EQ inside the call;
        // without it a mismatch would not say which entry it came from.
        SCOPED_TRACE(row.name);
        // The comparison covers the complete list, so a missing look-up, an extra statement and a
        // changed order all fail, as does a single different blank.
        EXPECT_EQ(sentBy([&] { row.call(SearchProcedures()); }), row.sent);
    }
    // This procedure was added to the registry directly and not through an OwnProcedure object, so
    // it has to be taken out by name. A failed EXPECT does not leave the test, so this line is
    // still reached after a mismatch. Left in place, it could answer user searches in later tests
    // with the made-up row.
    localserver::Registry::Remove("Billing", "sp_tolv_search_password");
}

// A type without a statement is not an error: the member returns the set without closing or
// reopening it. A caller may therefore receive the rows of an earlier search and cannot take an
// open set as proof that its own search ran.
TEST_F(SearchStatements, AnUnmatchedTypeLeavesTheSetAsItWas)
{
    // Leaves the shared set open with a single row, the server's date, as the earlier search whose
    // rows must survive.
    SearchProcedures().Server_Date();
    // Type 1 sends nothing for this member, as its row in the table shows, so what comes back is
    // the set that Server_Date opened.
    shared::SharedRecordset& open = SearchProcedures().Charges_Under_Encoder("1001", "e", 1);
    EXPECT_TRUE(open.IsOpen());
    // Still the one row of the date search, so the set was neither emptied nor replaced.
    EXPECT_EQ(open.RecordCount(), 1);
    // Closed through the returned reference, which is the shared set itself; the last check
    // depends on it being closed.
    open.Close();
    // The opposite starting state: a closed set stays closed when the type matches nothing, so
    // reading from it without asking IsOpen first would be a mistake.
    EXPECT_FALSE(SearchProcedures().Doctor("sa", "", 4).IsOpen());
}
