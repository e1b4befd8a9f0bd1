#include "arreports/ReceivablesByPeriod.h"

namespace arreports {

ByPeriodReport ByPeriodReportFor(const ByPeriodInputs& in)
{
    const QString type = in.reportType.toUpper();
    ByPeriodReport r;
    r.caption = type == u"SUMMARY REPORT - ACCOUNTS RECEIVABLE"
                    ? QStringLiteral("DETAILED REPORT - ACCOUNTS RECEIVABLE DISCHARGED PATIENTS")
                    : in.reportType;
    QVariantList v{in.beginDate, in.endDate};
    // The signed-off reports: the hospital, the certifier and the user who prints, in capitals.
    const QVariantList signedOff{in.accountText, in.hospitalName, in.hospitalAddress, in.certifierName.toUpper(),
                                 in.userName.toUpper()};
    if (type == u"SUMMARY REPORT - ACCOUNTS RECEIVABLE") {
        if (in.clinicSetup) {
            r.file = QStringLiteral("AccountReceivable_Clinic_Detailed.rpt");
            v << in.accountText;
        } else {
            r.file = in.withProfessionalFee ? QStringLiteral("AccountsReceivableDetail_WithPF.rpt")
                                            : QStringLiteral("AccountsReceivableDetail.rpt");
            v << in.accountText << in.hospitalAddress << in.accountKind;
        }
    } else if (type == u"DETAILED REPORT - DAILY CHARGES") {
        r.file = QStringLiteral("Tolv_DailyCharges.rpt");
    } else if (type == u"COMPANY PAYMENT - DETAILED" || type == u"COMPANY PAYMENT - SUMMARIZED") {
        r.file = type == u"COMPANY PAYMENT - DETAILED" ? QStringLiteral("CompanyPaymentDetailed.rpt")
                                                       : QStringLiteral("CompanyPaymentSummary.rpt");
        v << in.accountText << (in.withProfessionalFee ? 0 : 1);
    } else if (type == u"HEALTH CARE REPORT") {
        r.file = QStringLiteral("HealthCare.rpt");
        v << in.accountText << in.accountName.trimmed() << in.healthPlanLimit.ToDouble();
        r.groupTree = false;
    } else if (type == u"AR COLLECTION - SUMMARY" || type == u"AR COLLECTION - DETAILED") {
        const bool summary = type == u"AR COLLECTION - SUMMARY";
        r.file = summary ? QStringLiteral("rptARCollectionSummary.rpt") : QStringLiteral("rptARCollectionDetailed.rpt");
        v << in.accountText << in.hospitalName;
        r.groupTree = !summary;
    } else if (type == u"HMO ACCOUNT RECEIVABLE REPORT") {
        if (in.clientCode == u"ZORBIL") {
            r.file = QStringLiteral("Transmittal_Clinic_Detailed_HMO.rpt");
            v << in.accountText;
        } else {
            r.file = QStringLiteral("HMODetailedAccountReceivableReport.rpt");
            v << signedOff;
            r.groupTree = false;
        }
    } else if (type == u"HMO ACCOUNT RECEIVABLE REPORT - SUMMARY") {
        r.file = QStringLiteral("HMOAccountReceivableSummary.rpt");
        v << in.accountText << in.accountName << in.hospitalName << in.hospitalAddress << in.certifierName
          << in.userName;
        r.groupTree = false;
    } else if (type == u"UNTRANSMITTED ACCOUNTS - SUMMARY") {
        r.file = QStringLiteral("UnTransmittedAccountsSummary.rpt");
        v << signedOff;
    } else if (type == u"UNTRANSMITTED ACCOUNTS - DETAILED") {
        r.file = QStringLiteral("UnTransmittedAccountsDetailed.rpt");
        v << signedOff;
    } else if (type == u"UNTRANSMITTED ACCOUNTS - DETAILED IN PATIENT") {
        r.file = QStringLiteral("UnTransmittedAccountsDetailedInPatient.rpt");
        v << signedOff;
    } else if (type == u"UNTRANSMITTED ACCOUNTS - DETAILED OUT PATIENT") {
        r.file = QStringLiteral("UnTransmittedAccountsDetailedOutPatient.rpt");
        v << signedOff;
    } else if (type == u"ACCOUNT'S LEDGER REPORT") {
        r.file = in.sortByTransactionDate ? QStringLiteral("AccountLedgerReport_TransDate.rpt")
                                          : QStringLiteral("AccountLedgerReport.rpt");
        // By business class the code goes in its own slot and the account slot stays empty.
        v << (in.byBusinessClass ? QString() : in.accountText) << (in.byBusinessClass ? in.accountCode : QString())
          << in.hospitalName << in.hospitalAddress << in.accountName << in.certifierName.toUpper()
          << in.userName.toUpper() << in.userCode;
    } else if (type == u"PF ALLOCATED PAYMENTS") {
        r.file = QStringLiteral("DoctorsAllocatedPayment.rpt");
        v << signedOff;
    } else if (type == u"PF ALLOCATED PAYMENTS SUMMARY") {
        r.file = QStringLiteral("DoctorsAllocatedPaymentSummary.rpt");
        v << signedOff;
    } else {
        return {};
    }
    r.values = v;
    return r;
}

} // namespace arreports
