#pragma once

#include <optional>

namespace db {
class Connection;
} // namespace db

#include "invoicing/TransmittalRules.h"

#include <QList>
#include <QString>

// The part of "&Generate Report" that writes: the statement number, the stamps, the invoice master, the
// reprint snapshot, the control numbers, the remarks and the Form3 row. The in-patient and the clinic
// transmittal windows both press through it.
namespace invoicing {

struct Transmittal {
    QString clientCode;
    QString accountCode;   // trimmed
    bool inPatient = true; // "In Patient" selected
    QString patientType;   // the window's "I", "O" or "A"
    QList<IncludedStay> stays;
    AccountHeader header;
    lang::Currency beginningBalance;
    QString balanceDate;
    bool saveRemarks = false; // client QWT keeps the remarks, also empty ones
    QString remarks;
    bool saveForm3 = false; // YUTE's out-patient form
    bool includeDoctors = false;
    // The clinic window: JELTO stamps each stay with its SR number; in the clinic set-up each stay's SR
    // lines take the department and period, and the master the department and due date.
    bool clinicWindow = false;
    bool clinicSetup = false;
    ClinicStamp stamp;
    QString dueDate; // "mm/dd/yyyy"
};

// A company's header as the printed transmittal shows it: the first row of its account, upper-cased; all
// empty when the account has no row.
AccountHeader ReadAccountHeader(const QString& accountCode);

// Takes the next statement number and writes the transmittal under its invoice number, all or nothing.
// Returns the invoice number; empty when no number could be issued or the save failed, both already told
// to the user (the counter, once advanced, stays advanced).
QString NumberAndStamp(const Transmittal& transmittal);

// Inside the save, after the stamps: each stay's stamped lines of its account (in the clinic set-up, of its SR) read
// back. Where they are not the amount listed the invoice would hold other rows than its master's amount: the answer
// names the first such stay and what happened, a line posted or paid since the stays were listed, or a stamp that
// took other lines than the list showed.
std::optional<QString> StampedOtherThanListed(db::Connection& connection, const Transmittal& transmittal,
                                              const QString& invoiceNumber);

// The statements the save sends, in order, for a given invoice number.
QStringList StampStatements(const Transmittal& transmittal, const QString& invoiceNumber, const QString& userName,
                            const QString& employeeCode);

} // namespace invoicing
