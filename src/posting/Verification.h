#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The reprint of a posted document by its reference number: which layout the verification window
// prints, with which parameters and caption, and the statements both windows send.
namespace posting {

struct ReportChoice {
    QString file; // the layout's file name in the reports folder
    QVariantList parameters;
    QString caption;
};

// "Billing..sp_TOLV_SearchRefNum 'ref'": the look-up that tells whether a document exists.
QString SearchRefNumStatement(const QString& trimmedReference);

// The layout that the verification window prints for a document that exists: "OR Verification" the
// charge-slip verification, "Allocation Verification" one of the three payment layouts by the PHIC
// choice (compared upper-cased). Any other report type prints nothing.
std::optional<ReportChoice> VerificationReport(const QString& reportType, bool phicPayment, bool phicDoctorPayment,
                                               const QString& trimmedReference, const QString& hospitalAddress,
                                               const QString& userName);

// The charge slip of a reference number exactly as typed.
ReportChoice ChargeSlipReport(const QString& reference, const QString& hospitalAddress, const QString& userName);

} // namespace posting
