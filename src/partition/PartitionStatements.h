#pragma once

#include "partition/PartitionRules.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The statements of the partition windows, one builder per statement. Stay numbers, account codes and
// fee-line codes reach the text only through the quoting helper.
namespace partition {

// ---- Load ----
// The saved partition: _Ver3 for the ten-account window with the switch on, else _Ver2.
QString SavedPartitionCall(const VariantSpec& spec, int activatePartitionV2, const QString& stay);
// The fee lines of one account of the stay (the account text as the box holds it).
QString ProfessionalFeesCall(const QString& stay, const QString& account);
// The stay totals of the client with its own procedures.
QString JeltoHospitalBillCall(const QString& stay);
QString JeltoMedicalFeeCall(const QString& stay);

// ---- Save ----
// The partition as the save sends it: every slot's account text unchanged and its three shares as
// amount boxes read (see AmountText).
struct PartitionValues {
    QMap<int, QString> account, total, hospital, totalPF;
};
// The partition statement: 26 positions in the five-account windows, 46 in the ten-account one.
QString MultipleCompanyStatement(const VariantSpec& spec, const QString& stay, const PartitionValues& values,
                                 const QString& user);
// One fee line moved to an account (revenueId is used by the Ver2 form only).
QString FeeLineText(FeeLineStatement kind, const QString& stay, const QString& code, const QString& account,
                    const QString& primaryAccount, lang::Currency amount, const QString& user,
                    const QString& revenueId = QString());
// The stay's recompute, in-patient for a numeric stay number.
QString PartitionRecomputeStatement(const QString& stay);
// The multiple-account flag: the receivable header, then the stay's own record.
QStringList MultipleFlagStatements(const QString& stay, bool multiple);
// The look-ups of the fee-line step: a line's revenue code (in the ledger of the stay's kind) and
// the other-statement amount of a line on an account.
QString RevenueIdQuery(const QString& code, const QString& stay);
QString OthersSoaQuery(const QString& stay, const QString& account, const QString& code);

} // namespace partition
