/*
 * Turns billing and patient-data questions into plain numbers. Each member lets Build fill a
 * statement's placeholders from the named values and hands the text to CountAction, which takes
 * the number in one of two ways: the count of rows, or the RecCount column when that name is
 * passed as well. The members keep no state of their own; what they share is the action result
 * set, whose cursor location the constructor sets.
 */
#include "dataclasses/clsRetrieveCountProcedures.h"

#include "core/ModCompany.h"
#include "core/ModFunctionsBasic.h"
#include "dataclasses/DataClass.h"

using dataclasses::Build;
using dataclasses::CountAction;

namespace {

const QString kRecCount = QStringLiteral("RecCount");

// The duplicate searches' stay kind: 2 for an out-patient stay, 1 otherwise.
int stayKind(const QString& AdmissionNumber)
{
    // Upper-trimmed first, so stray blanks or lower case in the caller's text do not sway the
    // test.
    return ModFunctionsBasic::IsOutPatientNumber(ModCompany::UpperTrim(AdmissionNumber)) ? 2 : 1;
}

} // namespace

clsRetrieveCountProcedures::clsRetrieveCountProcedures()
{
    shared::ActionRecordset().SetCursorLocation(db::CursorLocation::Client);
}

clsRetrieveCountProcedures::Count clsRetrieveCountProcedures::Pending_Request(const QString& AdmissionNumber)
{
    // No column name is passed, so the result is the number of rows the procedure returns: three
    // pending rows give 3.
    return CountAction(Build(QStringLiteral("Billing..sp_billing_searchpendingrequests_screen_only "
                                            "'{AdmissionNumber:U}'"),
                             {{"AdmissionNumber", AdmissionNumber}}));
}

clsRetrieveCountProcedures::Count clsRetrieveCountProcedures::Admission_With_Closed_Bills()
{
    return CountAction(Build(QStringLiteral("Billing..sp_Billing_Admissions_With_Closed_Bills")));
}

clsRetrieveCountProcedures::Count clsRetrieveCountProcedures::Discharges_With_Open_Bills()
{
    return CountAction(Build(QStringLiteral("Billing..sp_Billing_Discharges_With_Open_Bills")));
}

clsRetrieveCountProcedures::Count clsRetrieveCountProcedures::Billing_Discharges_For_The_Day(const QString& BillingDate)
{
    // The procedure does the counting: one row with 37 in RecCount gives 37, where counting rows
    // would give 1.
    return CountAction(Build(QStringLiteral("Billing..sp_Billing_Discharges_For_The_Day_Count '{BillingDate:D}'"),
                             {{"BillingDate", BillingDate}}),
                       kRecCount);
}

clsRetrieveCountProcedures::Count
clsRetrieveCountProcedures::Duplicate_Revenue_Center_Posting_In_Billing_Tables(const QString& AdmissionNumber,
                                                                               const QString& RevenueCode)
{
    return CountAction(
        Build(
            QStringLiteral("Billing..sp_Search_For_Duplicate_Revenue_Center_Posting_In_Billing_Tables "
                           "'{AdmissionNumber:U}','{RevenueCode:U}',{Kind:I}"),
            {{"AdmissionNumber", AdmissionNumber}, {"RevenueCode", RevenueCode}, {"Kind", stayKind(AdmissionNumber)}}),
        kRecCount);
}

clsRetrieveCountProcedures::Count clsRetrieveCountProcedures::Duplicate_Exam_Posting_In_Billing_Tables(
    const QString& AdmissionNumber, const QString& ReferenceNumber, const QString& RevenueCode, const QString& ItemCode)
{
    // The kind goes in quotes here and without them in the revenue-centre search above; each
    // follows its own statement, so the two patterns are not interchangeable.
    return CountAction(Build(QStringLiteral("Billing..sp_Search_For_Duplicate_Exam_Posting_In_Billing_Tables "
                                            "'{AdmissionNumber:U}', '{ReferenceNumber:U}', '{RevenueCode:U}', "
                                            "'{ItemCode}','{Kind:I}'"),
                             {{"AdmissionNumber", AdmissionNumber},
                              {"ReferenceNumber", ReferenceNumber},
                              {"RevenueCode", RevenueCode},
                              {"ItemCode", ItemCode},
                              {"Kind", stayKind(AdmissionNumber)}}),
                       kRecCount);
}

clsRetrieveCountProcedures::Count clsRetrieveCountProcedures::Receivable(const QString& HospitalNumber,
                                                                         const QString& AdmissionNumber)
{
    // The empty third argument and the '99' are fixed here;
    // clsSearchProcedures::Admission_Receivable calls the same procedure and lets its caller
    // choose both.
    return CountAction(Build(QStringLiteral("Billing..sp_Tolv_Search_Admission_Receivables '{HospitalNumber:U}', "
                                            "'{AdmissionNumber:U}','','99'"),
                             {{"HospitalNumber", HospitalNumber}, {"AdmissionNumber", AdmissionNumber}}),
                       kRecCount);
}

clsRetrieveCountProcedures::Count clsRetrieveCountProcedures::Hospital_Number(const QString& HospitalNumber)
{
    // Counts rows, so the 1 or 0 rests on tbmaster2 holding a hospital number at most once.
    return CountAction(Build(QStringLiteral("select hospnum from patient_data..tbmaster2 where hospnum = "
                                            "'{HospitalNumber:U}'"),
                             {{"HospitalNumber", HospitalNumber}}));
}
