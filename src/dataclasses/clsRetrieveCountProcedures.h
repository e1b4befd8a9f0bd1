#pragma once

#include <QString>

// Counts in the billing and patient databases: each member sends one statement through the shared
// ActionRecordset, counts its rows or reads the RecCount of its first row, and closes the set again.
// Nothing is trapped: data-access and server errors reach the caller.
class clsRetrieveCountProcedures {
public:
    // Makes the shared action result set client-side.
    clsRetrieveCountProcedures();

    // A number of rows, read as the server's count reads (a whole number held as a double).
    using Count = double;

    // The stay's pending requests.
    Count Pending_Request(const QString& AdmissionNumber);
    Count Admission_With_Closed_Bills();
    Count Discharges_With_Open_Bills();
    // The billing date goes formatted, neither trimmed nor upper-cased.
    Count Billing_Discharges_For_The_Day(const QString& BillingDate);
    // The stay kind is that of the stay number upper-trimmed.
    Count Duplicate_Revenue_Center_Posting_In_Billing_Tables(const QString& AdmissionNumber,
                                                             const QString& RevenueCode);
    // The item code goes as given; the stay kind is that of the stay number upper-trimmed.
    Count Duplicate_Exam_Posting_In_Billing_Tables(const QString& AdmissionNumber, const QString& ReferenceNumber,
                                                   const QString& RevenueCode, const QString& ItemCode);
    // The receivables of the patient's stay.
    Count Receivable(const QString& HospitalNumber, const QString& AdmissionNumber);
    // 1 when the hospital number is in the second patient master, 0 when not.
    Count Hospital_Number(const QString& HospitalNumber);
};
