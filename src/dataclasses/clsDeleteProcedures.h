#pragma once

#include "platform/lang/Currency.h"

#include <QString>

// The deletes of the billing and station databases; each member but Admission_Receivable sends one
// statement through the shared ActionRecordset and reads nothing back.
class clsDeleteProcedures {
public:
    // Makes the shared action result set client-side.
    clsDeleteProcedures();

    // Empties the commission run's work table.
    void TbTolvReceivableMorvik();
    // The user code goes exactly as given.
    void SOA_Lines(const QString& UserId);
    void Receivable_Discharges(const QString& UserId);
    void Summary_of_OPD_Services(const QString& UserId);
    void Discharges_Summary(const QString& UserId);
    void Endorsement(const QString& ReferenceNumber, const QString& AdmissionNumber, const QString& AccountNumber);
    // Every member uses the logged-in session's connection; this one connects nothing.
    bool EstablishedConnection(const QString& ServerName, const QString& Databasename);
    void Revoke_Discharge_Notice(const QString& AdmissionNumber);
    // Does nothing at all.
    void Admission_Receivable(const QString& HospitalNumber, const QString& AdmissionNumber);
    void Admission_Receivable_Details(const QString& AdmissionNumber);
    // Removes every ledger line of the stay that matches the posting: revenue code, item, the day of the
    // transaction date, reference, amount and user (the out-patient ledger for an out-patient number).
    void Doctor_Transaction(const QString& AdmissionNumber, const QString& RevenueID, const QString& Itemid,
                            const QString& TransactionDate, const QString& ReferenceNumber, lang::Currency Amount,
                            const QString& UserId);
    // Removes every row of the in-patient total-bill table.
    void Inpatient_Total_Bill_Table();
};
