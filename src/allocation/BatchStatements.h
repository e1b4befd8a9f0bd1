#pragma once

#include "allocation/AllocationLine.h"
#include "platform/lang/Currency.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace db {
class Connection;
} // namespace db

// The statements of the batch allocation, the per-doctor deductions and the deposit application.
// Every value that a user typed or a list row holds reaches SQL only through db::Quote; for text
// without an apostrophe each statement is byte for byte the server's expected form.
namespace allocation {

// ---- Building the list (the user's work rows are keyed by the employee code) ----
QString CheckInvoiceStatement(const QString& invoice);
QString DumpInvoiceStatement(const QString& invoice, const QString& account, const QString& user);
// patientType "A", "I" or "O".
QString LoadPatientListStatement(const QString& user, const QString& patientType);
QString ReceiptInfoStatement(const QString& receipt);
// The withholding-tax and discount lines already posted under the receipt for the account.
QString ReceiptDeductionsStatement(const QString& receipt, const QString& account);
QString DumpByAccountStatement(const QString& account, const QString& user, const QString& stay);
// The pick-list of the account's work rows for a stay-number search text.
QString PatientPickListQuery(const QString& user, const QString& stay);
// One patient of the work list: the choice reads its invoice, the addition its row.
QString PatientForChoiceStatement(const QString& user, const QString& stay);
QString PatientForAdditionStatement(const QString& user, const QString& stay);
QString CheckNonInvoiceStatement(const QString& account, const QString& stay);
QString CancelBatchStatement(const QString& user);

// ---- Posting ----
// One allocation line of the batch: "CP", "CD" or "WT", or the "AI" line paired with it.
struct BatchLine {
    QString patientType; // "I" or "O"
    QString stay;        // empty on "AI" lines
    QString revenueCode;
    lang::Currency amount;
    QString user;
    QString itemCode; // "HM801" on the payment line and its pair
    QString companyId;
    QString receipt;
    lang::Currency wholeBill; // hospital bill + professional fee of the row
    QString account;          // as shown, not trimmed
    bool withInvoice = false; // the 21-value form
    QString invoice;
};
QString BatchLineStatement(const BatchLine& line);
// The fees of the whole batch from the user's per-doctor rows; patientType "I", "O" or "A".
QString SaveProfessionalFeesStatement(bool fromInvoice, const QString& user, const QString& receipt,
                                      const QString& patientType);
QString DeleteRowStatement(const QString& stay, const QString& user);

// ---- One patient's doctors ----
QString LoadBatchDoctorStatement(bool fromInvoice, const QString& user, const QString& stay);
QString PrepareDoctorRowsStatement(const QString& user, const QString& stay);
struct DoctorDeduction {
    QString doctor; // as the grid shows it, untrimmed
    lang::Currency payment, discount, wtax, discountPercent, wtaxPercent;
    bool netOfDiscount = false;
};
QString UpdateProfDeductionStatement(const QString& user, const QString& stay, const DoctorDeduction& d);

// ---- Deposits applied to doctors' fees ----
QString DepositListStatement(const QString& lastName);
QString DepositDoctorsStatement(const QString& stay);
// revenueCode "AF" (line class "D", no item) or "FP" (line class "P", the doctor's code).
struct DepositLine {
    QString stay, hospNum, document, revenueCode, item, user, lineClass, account;
    lang::Currency amount;
};
QString DepositLineStatement(const DepositLine& line);
// What the deposit of a stay holds: its deposits less what was applied from it, on the stay's own bill lines.
QString DepositHeldStatement(const QString& stay);

// A save of the deposit window: the stay and each paid doctor's code with his payment.
struct DepositApplication {
    QString stay, hospNum, account, document, user;
    QList<std::pair<QString, lang::Currency>> payments;
};
// Why a deposit does not pay a doctor an amount of nothing or less: it would post the fee as owed again and the
// deposit as grown.
QString DepositPaymentRefusal();
// Posts the two lines of each paid doctor inside the open save. A payment of nothing or less is refused. The
// deposit and the doctors' balances the window shows were read when it opened: they are read again with the stay's
// bill lines held, and when the deposit no longer covers the payments or a payment passes its doctor's balance,
// nothing is written and the answer names both.
std::optional<QString> ApplyDepositToFees(db::Connection& connection, const DepositApplication& application);

} // namespace allocation
