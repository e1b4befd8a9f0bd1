#pragma once

#include <QString>

// The updates of the billing database that the commission run and the number issuers send; each member
// sends one statement through the shared ActionRecordset and reads nothing back.
class clsUpdateProcedures {
public:
    // Makes the shared action result set client-side.
    clsUpdateProcedures();

    // Tags the period's commission transactions of the stays in the commission work table with the run's
    // number; SearchType 1 X-ray, 2 ultrasound.
    void Transactions_To_Be_Given_Commission(const QString& StartDate, const QString& EndingDate,
                                             const QString& CommissionNumber, short SearchType);
    // Stores the number of the last commission run, as given.
    void Commission_Last_Number(const QString& CommissionNumber);
    // Stores the last hospital number and out-patient number (whole numbers) with a kind of update.
    void Admission_Last_Number(double HospitalNumber, double OPDID, const QString& UpdateType);
    void Charge_Slip_Last_Number();
    void Billing_Charge_Slip_Number();
    // Each call raises the refund-voucher counter by one.
    void Last_Refund_Voucher_Number();
    // Each call raises the endorsement counter by one.
    void Last_Endorsement_Number();
    // Every member uses the logged-in session's connection; this one connects nothing.
    bool EstablishedConnection(const QString& ServerName, const QString& Databasename);
};
