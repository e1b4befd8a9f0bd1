/*
 * Checks how a report title and the window's inputs are turned into a layout file, an ordered list
 * of values, a group tree flag and a caption. One helper builds a full set of inputs for a title,
 * each row of a table may alter that set, and ByPeriodReportFor is then called on it and its four
 * results compared with the row. No window, server or report file is opened, so a failure points
 * at the mapping alone. The values are compared by position, so a change of order fails just as a
 * wrong value does.
 */
#include "arreports/ReceivablesByPeriod.h"
#include "platform/lang/Amounts.h"

#include <gtest/gtest.h>

namespace {

using arreports::ByPeriodInputs;
using arreports::ByPeriodReportFor;

// The texts differ from each other so that one passed in another's place shows up in the
// comparison. The tick boxes and the client code are not set here; a row that needs them sets them
// itself.
ByPeriodInputs Inputs(const QString& type)
{
    ByPeriodInputs in;
    in.reportType = type;
    in.beginDate = "12/01/2026";
    in.endDate = "12/10/2026";
    in.accountText = "C0002";
    in.accountKind = 2;
    in.accountCode = "H";
    // The blanks around the name tell trimmed from untouched: the health care report expects
    // "Kalinga", while the HMO summary and the ledger expect " Kalinga ".
    in.accountName = " Kalinga ";
    // Mixed case, here and in the user's name, shows which reports put the names in capitals
    // ("ROSARIO") and which pass them as they are.
    in.certifierName = "Rosario";
    in.userName = "Santos, Ana";
    in.userCode = "00123";
    in.hospitalName = "ST. JUDE";
    in.hospitalAddress = "Rizal Ave.";
    // Comes back as the double 15000.5; a half is exact in binary, so the comparison needs no
    // tolerance.
    in.healthPlanLimit = lang::CurrencyOrZero("15000.5");
    return in;
}

TEST(ReceivablesByPeriod, EachTitleItsFileValuesTreeAndCaption)
{
    // The list shared by the reports that end with the certifier and the user, both in capitals.
    const QVariantList signedOff{"12/01/2026", "12/10/2026", "C0002",      "ST. JUDE",
                                 "Rizal Ave.", "ROSARIO",    "SANTOS, ANA"};
    const struct {
        const char* type;
        // Changes the inputs before the call; left empty where the row tests them as the helper
        // builds them.
        std::function<void(ByPeriodInputs&)> set;
        const char* file;
        QVariantList values;
        // Goes with the chosen layout, not with the title: the HMO receivable report expects no
        // tree for its usual file and a tree for the one picked by client code.
        bool tree;
        // Repeats the title in the letter case it was given, even where that is all small letters.
        // Only the accounts receivable title gets a different caption.
        const char* caption;
    } cases[] = {
        {"Summary Report - Accounts Receivable",
         {},
         "AccountsReceivableDetail.rpt",
         {"12/01/2026", "12/10/2026", "C0002", "Rizal Ave.", 2},
         true,
         "DETAILED REPORT - ACCOUNTS RECEIVABLE DISCHARGED PATIENTS"},
        {"Summary Report - Accounts Receivable",
         [](auto& in) { in.withProfessionalFee = true; },
         "AccountsReceivableDetail_WithPF.rpt",
         {"12/01/2026", "12/10/2026", "C0002", "Rizal Ave.", 2},
         true,
         "DETAILED REPORT - ACCOUNTS RECEIVABLE DISCHARGED PATIENTS"},
        // The clinic set-up passes three values whatever the professional fee box holds.
        {"Summary Report - Accounts Receivable",
         [](auto& in) {
             in.clinicSetup = true;
             // Ticked as well, to show that the clinic set-up is decided first: otherwise this row
             // would get the "_WithPF" file and five values.
             in.withProfessionalFee = true;
         },
         "AccountReceivable_Clinic_Detailed.rpt",
         {"12/01/2026", "12/10/2026", "C0002"},
         true,
         "DETAILED REPORT - ACCOUNTS RECEIVABLE DISCHARGED PATIENTS"},
        {"Detailed Report - Daily Charges",
         {},
         "Tolv_DailyCharges.rpt",
         {"12/01/2026", "12/10/2026"},
         true,
         "Detailed Report - Daily Charges"},
        // "With Professional Fee" ticked passes 0, unticked 1.
        {"Company Payment - Detailed",
         [](auto& in) { in.withProfessionalFee = true; },
         "CompanyPaymentDetailed.rpt",
         {"12/01/2026", "12/10/2026", "C0002", 0},
         true,
         "Company Payment - Detailed"},
        {"Company Payment - Summarized",
         {},
         "CompanyPaymentSummary.rpt",
         {"12/01/2026", "12/10/2026", "C0002", 1},
         true,
         "Company Payment - Summarized"},
        {"Health Care Report",
         {},
         "HealthCare.rpt",
         {"12/01/2026", "12/10/2026", "C0002", "Kalinga", 15000.5},
         false,
         "Health Care Report"},
        {"AR Collection - Summary",
         {},
         "rptARCollectionSummary.rpt",
         {"12/01/2026", "12/10/2026", "C0002", "ST. JUDE"},
         false,
         "AR Collection - Summary"},
        {"AR Collection - Detailed",
         {},
         "rptARCollectionDetailed.rpt",
         {"12/01/2026", "12/10/2026", "C0002", "ST. JUDE"},
         true,
         "AR Collection - Detailed"},
        {"HMO Account Receivable Report",
         {},
         "HMODetailedAccountReceivableReport.rpt",
         signedOff,
         false,
         "HMO Account Receivable Report"},
        {"HMO Account Receivable Report",
         [](auto& in) { in.clientCode = "ZORBIL"; },
         "Transmittal_Clinic_Detailed_HMO.rpt",
         {"12/01/2026", "12/10/2026", "C0002"},
         true,
         "HMO Account Receivable Report"},
        // The summary passes the names as shown and the user's name unchanged.
        {"HMO Account Receivable Report - Summary",
         {},
         "HMOAccountReceivableSummary.rpt",
         {"12/01/2026", "12/10/2026", "C0002", " Kalinga ", "ST. JUDE", "Rizal Ave.", "Rosario", "Santos, Ana"},
         false,
         "HMO Account Receivable Report - Summary"},
        {"UnTransmitted Accounts - Summary",
         {},
         "UnTransmittedAccountsSummary.rpt",
         signedOff,
         true,
         "UnTransmitted Accounts - Summary"},
        {"UnTransmitted Accounts - Detailed",
         {},
         "UnTransmittedAccountsDetailed.rpt",
         signedOff,
         true,
         "UnTransmitted Accounts - Detailed"},
        {"UnTransmitted Accounts - Detailed In Patient",
         {},
         "UnTransmittedAccountsDetailedInPatient.rpt",
         signedOff,
         true,
         "UnTransmitted Accounts - Detailed In Patient"},
        {"untransmitted accounts - detailed out patient",
         {},
         "UnTransmittedAccountsDetailedOutPatient.rpt",
         signedOff,
         true,
         "untransmitted accounts - detailed out patient"},
        {"Account's Ledger Report",
         {},
         "AccountLedgerReport.rpt",
         {"12/01/2026", "12/10/2026", "C0002", "", "ST. JUDE", "Rizal Ave.", " Kalinga ", "ROSARIO", "SANTOS, ANA",
          "00123"},
         true,
         "Account's Ledger Report"},
        // By business class the code moves to its own slot and the sort picks the file.
        {"Account's Ledger Report",
         [](auto& in) {
             // The third value turns from "C0002" to empty and the fourth from empty to "H"; the
             // other eight stay as in the row before.
             in.byBusinessClass = true;
             in.sortByTransactionDate = true;
         },
         "AccountLedgerReport_TransDate.rpt",
         {"12/01/2026", "12/10/2026", "", "H", "ST. JUDE", "Rizal Ave.", " Kalinga ", "ROSARIO", "SANTOS, ANA",
          "00123"},
         true,
         "Account's Ledger Report"},
        {"PF Allocated Payments", {}, "DoctorsAllocatedPayment.rpt", signedOff, true, "PF Allocated Payments"},
        {"PF Allocated Payments Summary",
         {},
         "DoctorsAllocatedPaymentSummary.rpt",
         signedOff,
         true,
         "PF Allocated Payments Summary"},
    };
    for (const auto& c : cases) {
        // Some titles stand in several rows, so the file is needed to tell which one failed.
        SCOPED_TRACE(std::string(c.type) + " " + c.file);
        // Built anew for each row, so that a flag set by one does not carry over to the next.
        ByPeriodInputs in = Inputs(c.type);
        // Calling an empty std::function throws, which would end the test at the first row without
        // a change.
        if (c.set)
            c.set(in);
        const arreports::ByPeriodReport report = ByPeriodReportFor(in);
        EXPECT_EQ(report.file, c.file);
        // QVariant compares numbers by value, so an Int 2 equals a Double 2.0; the number types
        // are therefore checked separately after the loop.
        EXPECT_EQ(report.values, c.values);
        EXPECT_EQ(report.groupTree, c.tree);
        EXPECT_EQ(report.caption, c.caption);
    }
    // Whole numbers and the limit are numbers; every other value is text.
    EXPECT_EQ(ByPeriodReportFor(Inputs("Summary Report - Accounts Receivable")).values[4].typeId(), QMetaType::Int);
    EXPECT_EQ(ByPeriodReportFor(Inputs("Company Payment - Detailed")).values[3].typeId(), QMetaType::Int);
    EXPECT_EQ(ByPeriodReportFor(Inputs("Health Care Report")).values[4].typeId(), QMetaType::Double);
    // A title that matches no report yields an empty file name, not some default layout.
    EXPECT_TRUE(ByPeriodReportFor(Inputs("Monthly Summary")).file.isEmpty());
}

} // namespace
