/*
 * Chooses the report layout, parameters and caption for reprinting a posted document, and writes
 * the look-up that tells whether its reference exists. The functions only build values; running
 * the look-up and printing are left to the caller. The parameters are a positional list, so their
 * order belongs to each layout.
 */
#include "posting/Verification.h"

#include "platform/db/SqlText.h"

namespace posting {

QString SearchRefNumStatement(const QString& trimmedReference)
{
    return QStringLiteral("Billing..sp_TOLV_SearchRefNum ") + db::Quote(trimmedReference);
}

std::optional<ReportChoice> VerificationReport(const QString& reportType, bool phicPayment, bool phicDoctorPayment,
                                               const QString& trimmedReference, const QString& hospitalAddress,
                                               const QString& userName)
{
    // The type is upper-cased but not trimmed, so surrounding spaces make it an unknown type.
    const QString type = reportType.toUpper();
    if (type == QLatin1String("OR VERIFICATION"))
        return ReportChoice{QStringLiteral("Verification.rpt"),
                            {trimmedReference, hospitalAddress, userName},
                            QStringLiteral("Charge Slip Verification")};
    if (type != QLatin1String("ALLOCATION VERIFICATION"))
        return std::nullopt;
    const QString caption = QStringLiteral("Payment Allocation Verification");
    // The flags are tried in order: with both set, the payment layout wins over the doctor's. With
    // neither, the general allocation layout is used, which also takes the hospital address.
    if (phicPayment)
        return ReportChoice{QStringLiteral("MedicarePaymentReportDetails.rpt"), {trimmedReference}, caption};
    if (phicDoctorPayment)
        return ReportChoice{QStringLiteral("MedicareDoctorPayment.rpt"), {trimmedReference}, caption};
    return ReportChoice{QStringLiteral("AllocationVerification.rpt"), {trimmedReference, hospitalAddress}, caption};
}

ReportChoice ChargeSlipReport(const QString& reference, const QString& hospitalAddress, const QString& userName)
{
    return ReportChoice{
        QStringLiteral("ChargeSlip.rpt"), {reference, hospitalAddress, userName}, QStringLiteral("Charge Slip")};
}

} // namespace posting
