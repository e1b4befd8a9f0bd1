#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

// The debit, credit and balance totals of one stay, doctors' lines included, summed from the lines that
// the stay's transaction procedure lists (in-patient, out-patient or consolidated). The commission run
// holds one and reads BalanceWithMedicalFees to tell a fully paid stay.
class clsAccountStatus {
public:
    // Makes the shared search result set client-side.
    clsAccountStatus();
    // Lets the shared search result set go.
    ~clsAccountStatus();
    clsAccountStatus(const clsAccountStatus&) = delete;
    clsAccountStatus& operator=(const clsAccountStatus&) = delete;

    // Reads the stay's lines and fills the totals; false, with every total as it was, when there is none.
    // The shared search result set must be closed on entry; it is closed on return.
    bool ComputeDebitCreditAndBalance(const QString& AdmissionNumber);

    // Every member uses the logged-in session's connection; this one connects nothing.
    bool EstablishedConnection(const QString& ServerName, const QString& Databasename);

    lang::Currency CreditWithMedicalFees;
    lang::Currency CreditWithoutMedicalFees;
    lang::Currency DebitWithMedicalFees;
    lang::Currency DebitWithoutMedicalFees;
    lang::Currency MedicalFeeDebit;
    lang::Currency MedicalFeeCredit;
    lang::Currency DebitWithoutPaymentAndDeposit;
    lang::Currency CreditWithoutPaymentAndDeposit;
    lang::Currency CreditWithoutMedicalFeesAndMedicare;
    lang::Currency DebitWithoutMedicalFeesAndMedicare;
    lang::Currency Payment;
    lang::Currency Deposit;
    lang::Currency BalanceWithMedicalFees;
    lang::Currency BalanceWithoutMedicalFees;
    lang::Currency BalanceWithoutMedicalFeesAndMedicare;
    lang::Currency MedicalFeeTotal;
    lang::Currency Medicare;
    lang::Currency TotalCreditMemoAndDeposit;
    // Plain stored values; the computation leaves them alone.
    lang::Currency ReceivableHospitalBill;
    lang::Currency ReceivableProfFee;
    lang::Currency ReceivableLateCharges;
    lang::Currency ReceivableLateAdjustment;
    QString IDNUM;
};

namespace dataclasses {

// One transaction line as the computation reads it.
struct StatusLine {
    QString side;    // DrCr: C credit, D debit, P a doctors' line
    QString revenue; // RevenueID
    QVariant amount; // NULL counts as 0
};

// Sums the lines into the totals of an account status (the properties above); no effect on the others.
void SumLines(const QList<StatusLine>& lines, clsAccountStatus& status);

} // namespace dataclasses
