#pragma once

#include "platform/lang/Currency.h"
#include "platform/receivable/LineAccount.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

// The patient's ledger without its widgets: the statements it sends, its two row plans, the placing
// of partition rows, and the texts it composes. Values reach SQL only through db::Quote.
namespace ledger {

// ---- Row plans of the two layouts ----
struct SlotPlan {
    int primary = 13;
    QList<int> partitions; // rows "1." to "10.", top to bottom
    bool Has(int index) const { return index == primary || partitions.contains(index); }
};
// frmPatientsLedger (the partition switch at 1): primary 13, rows 0-9.
SlotPlan CurrentPlan();
// frmPatientsLedgerV1: primary 3, rows 0, 1, 2, 4-10.
SlotPlan OlderPlan();

// One row of the stay's partition procedure.
struct PartitionRow {
    bool isPrimary = false;
    QString accountNum;
    QString company;
    QString invoice;
    QVariant amount;       // NULL: the amount box keeps its text
    QVariant accountIndex; // NULL or "": the next free row
};
// Where a partition row goes: the layout's index, or the primary row.
struct SlotWrite {
    int index = 0;
    PartitionRow row;
};
// The rows' places in the order written: every primary row to the primary index (the last wins),
// the n-th other row to its AccountIndex or the plan's n-th row; rows beyond the tenth are dropped.
QList<SlotWrite> PlaceAccountRows(const SlotPlan& plan, const QList<PartitionRow>& rows);

// What an account row shows as its amount: what its account owes of the stay now, by its own receivable lines, never
// the share its partition stored. Every account that owes something of the stay is shown: one without a row (a
// charge slip charged to it, a credit an earlier account kept) takes the next empty partition row, so that the
// rows add up to what the stay owes. A primary row without an account (the older layout clears it) stands for the
// stay's own account, `stayAccount`; without that either, it shows what the other rows leave of the total bill.
struct AccountRowAmount {
    int index = 0;
    QString account;
    lang::Currency amount;
    bool added = false; // a row the partition did not give
};
// `accounts` the account of each row as the boxes hold it (index to account number).
QList<AccountRowAmount> AccountRowAmounts(const SlotPlan& plan, const QMap<int, QString>& accounts,
                                          const QList<receivable::AccountBalance>& balances,
                                          const lang::Currency& totalBill, const QString& stayAccount);

// ---- Amounts as the ledger shows them ----
// Professional fee + hospital bill - medicare - payments.
lang::Currency TotalBill(lang::Currency hospitalBill, lang::Currency medicare, lang::Currency profFee,
                         lang::Currency payments);

// ---- Statements ----
QString PartitionStatement(const QString& stay, int activatePartitionV2);
QString RoomStatement(const QString& stay);
QString OutPatientClerksStatement(const QString& stay);
QString PackageStatement(const QString& stay);
QString InvoiceNumberStatement(const QString& stay);
QString SearchReceivableInfoStatement(const QString& stay);
QString PhicStatement(const QString& stay);
// Sets a stay flag column ("BadDebt", "isPHIC", "isAdjust") of tbPatient or tbOutPatient.
QString StayFlagStatement(const QString& column, bool set, const QString& stay);
QString LateChargesLogStatement(const QString& stay, const QString& employeeCode, bool open);
QString ReceivableOtherInfoStatement(const QString& stay, bool set);
QString OPDAdmissionStatement(const QString& stay);
QString CollectorsStatement();
QString AccountCollectorStatement(const QString& stay);
QString RemarksStatement(const QString& stay, const QString& remarks);
QString CollectorSaveStatement(const QString& collectorCode, const QString& stay);
QString PatientStatusStatement(const QString& hospNum);
QString RecomputeStatement(const QString& stay);
QString ResetPartitionStatement(const QString& stay, const QString& employeeCode);
QString AccountNameStatement(const QString& hospNum);
QString CompleteHospitalBillStatement(const QString& stay);
QString CompleteMedicalFeeStatement(const QString& stay);

// ---- Texts ----
// "Current", "30 Days", "60 Days", "90 Days", "120 Days & Over" for buckets 1-5; "" otherwise.
QString AgeText(int bucket);
// "Mr. " for sex "M", otherwise "Ms. ", then first name, a blank and last name, trimmed.
QString SalutationName(const QString& sex, const QString& firstName, const QString& lastName);
// The status code of a status text ("O.K." 0, "D.A." 1, "B.D." 2), none for any other text.
std::optional<QString> StatusCodeOf(const QString& text);
// A stay's date as stored (a date or a date text); invalid when none.
QDateTime StayDate(const QVariant& value);
// "mm/dd/yyyy" and "hh:nn AM" of a stay date; "" when there is none.
QString DateText(const QDateTime& moment);
QString TimeText(const QDateTime& moment);
// The six date and time texts of a stay's header, from its admission, discharge and billing dates as stored.
struct StayDateTexts {
    QString admissionDate;
    QString dischargeDate;
    QString billingDate;
    QString admissionTime;
    QString dischargeTime;
    QString billingTime;
};
StayDateTexts StayDateTextsOf(const QVariant& admitted, const QVariant& discharged, const QVariant& billed);
// The confinement period of letters: "MM/dd/yyyy - MM/dd/yyyy", an empty date an empty part.
QString ConfinementPeriod(const QString& admissionDateText, const QString& dischargeDateText);

} // namespace ledger
