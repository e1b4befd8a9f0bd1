#pragma once

#include <QString>

// The inserts of the billing database that the commission run sends; each member sends one statement
// through the shared ActionRecordset and reads nothing back.
class clsInsertProcedures {
public:
    // Makes the shared action result set client-side.
    clsInsertProcedures();

    // Records a commission run: its number, the period it covers, when it was saved and its revenue centre.
    // Only the two period dates are re-formatted; the other values go as given.
    void Commission(const QString& CommissionNumber, const QString& StartDate, const QString& EndingDate,
                    const QString& CurrentDate, const QString& CurrentTime, const QString& RevenueID);
    // Adds one fully paid stay to the commission run's work table.
    void TbTolvReceivableMorvik(const QString& AdmissionNumber);
    // Every member uses the logged-in session's connection; this one connects nothing.
    bool EstablishedConnection(const QString& ServerName, const QString& Databasename);
};
