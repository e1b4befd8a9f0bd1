#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/localserver/Registry.h"

// What the batch allocation and deposit procedures share: the balances of a stay read from its charge
// lines, the patient's name, and the filling of a user's work rows.
namespace localserver::procedures::batchwork {

// The charge and credit lines of one stay or visit (IDNum, RevenueID, ItemID, Amount, DrCr), as a sub-query;
// `stay` is an SQL expression of the stay number (a column of the outer query or a slot).
QString LinesSql(const QString& stay);
// SQLite expressions of a stay's open balances, `stay` naming the column that holds the stay number:
// what the hospital bill's side owes, what the doctors' side owes (the fees less their payments, discounts,
// taxes and salary deductions), what one doctor's lines of that side owe, each by the one reading of a line,
// and the deposit left (DP deposits less AF applications).
QString HospitalBillExpression(const QString& stay);
QString FeeExpression(const QString& stay);
QString DoctorFeeExpression(const QString& stay, const QString& doctor);
QString DepositExpression(const QString& stay);
// The doctors with a fee on the stay, as a sub-query of their ItemID.
QString DoctorsOfStaySql(const QString& stay);
// The same of what one account owes of the stay (`account` an SQL expression of its number), which is what a batch
// allocation of that account's invoice or receipt may pay: on a stay its partition shares among accounts, the bill
// lines booked to the account and the shares the partition moved to it or away from it, each side apart and each
// doctor's fee by his share; on a stay not shared, the whole stay, which its one account owes.
QString HospitalBillExpression(const QString& stay, const QString& account);
QString FeeExpression(const QString& stay, const QString& account);
QString DoctorFeeExpression(const QString& stay, const QString& doctor, const QString& account);
// The doctors of the account's share: those with a fee line of it or a share of their fees given to it.
QString DoctorsOfStaySql(const QString& stay, const QString& account);
// The account a user's batch lists the stay under (slots or columns `user` and `stay`), else the stay's own by the
// one rule (receivable::RemainderAccountSql), which a stay without a receivable header has too.
QString ListedAccountSql(const QString& user, const QString& stay);
// The patient's name of a row holding HospNum: "LAST, FIRST MIDDLE".
QString PatientNameExpression(const QString& hospNum);
// Company name and identifier of an account: the company's name, and the identifier of its invoices
// (the account number when it has none).
QString CompanyNameExpression(const QString& account);
QString CompanyIdExpression(const QString& account);

// The doctors of one stay in a user's batch ('user', 'stay'): each doctor of the share of the account the stay is
// listed under, his fee balance on that account, and the deductions the user stored for him (zero until stored):
// Itemid, DoctorName, MedFee, FP, FD, DiscPer, WTPer, ProfTax, NetAmount. TOLV_LoadBatchDoctor and its company-list
// twin.
ProcedureResult LoadBatchDoctors(ProcedureContext& context, const Arguments& args);

// Lists the stays given by a SELECT of IDNum (with ?1 the user, then its own slots from ?2) as the
// user's work rows under the account `account` gives (an SQL expression over the stay's row m of the stays' one table,
// its IDNum and HospNum, and the slots): name, account, last invoice and what that account owes of the stay. A stay
// whose receivable header is not written yet is listed as any other. Stays already listed are left as they are.
void ListStays(const ProcedureContext& context, const QString& user, const QString& staysSql,
               const QList<QVariant>& values, const QString& account);
// The user's per-doctor rows of a stay: one for each doctor of the share of the account the stay is listed
// under, with what that account owes him; stored values kept.
void PrepareDoctorRows(const ProcedureContext& context, const QString& user, const QString& stay);
// The list columns read by the batch window (IDNUM, PxName, HospFee: what the listed account owes of the hospital
// bill at the reading, MedFee, FP, InvoiceNum) for the user's rows that satisfy `condition` (SQL on alias l, slots
// from ?2).
QString ListRowsSql(const QString& condition);
// The SQL condition on alias l of a patient-type letter: 'I' in-patient stays, 'O' out-patient visits,
// anything else every stay.
QString PatientTypeCondition(const QString& type);
// Posts the fee lines of a user's batch through the allocation-line procedure (see
// BatchAllocationSaveProf).
ProcedureResult PostBatchFees(ProcedureContext& context, const QString& user, const QString& receipt,
                              const QString& type);

} // namespace localserver::procedures::batchwork
