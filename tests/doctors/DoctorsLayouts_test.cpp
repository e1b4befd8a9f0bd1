/*
 * Runs the doctors' fee layouts from a table that pairs a report file with its parameters and the
 * number of detail lines it must yield. The database is prepared once, before the table is walked:
 * in-patient CC fees are marked as disbursed, their posting is recorded and the bank remittance
 * procedure is run. The layouts share that state, so changing one setup statement can shift
 * several expected counts. Each layout is then prepared, filled to count its lines, and written as
 * a PDF whose size is checked.
 */
#include "DoctorsFixture.h"

#include "core/ReportOutput.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class DoctorsLayouts : public DoctorsTest {};

// Every layout of the doctors' fees prints the fixture's lines through the report engine and renders on paper.
TEST_F(DoctorsLayouts, EachLayoutPrintsItsRowsAndRenders)
{
    // The document number is built from the patient class, the period's last day as yymmdd and the
    // payment type: I, 261210 and CC for a period ending 2026-12-10.
    exec({"UPDATE Billing..tbBillDoctorsFee SET DisbDocNumber = 'I261210CC' WHERE PatientClass = 'I' AND PaymentType "
          "= 'CC'"});
    // The filter names the document number written just above, so this call has to follow that
    // update.
    recordTaken("f.DisbDocNumber = 'I261210CC'", "I261201261210CC", "NULL");
    // The posting's key holds both ends of the period, 261201 and 261210, where the document
    // number holds the end alone. Its remittance date, 2026-12-15, is the date the consolidated
    // layouts are given below.
    exec({"INSERT INTO Billing..tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, CopyType, PatientClass, "
          "Kind, RemittanceDate) VALUES ('I261201261210CC', 'I261210CC', '2026-12-01', '2026-12-10', 3, 'I', 'CC', "
          "'2026-12-15')",
          "Billing..sp_Report_BankRemittance_Disk '12/01/2026', '12/10/2026'"});
    const QVariantList detailed{
        "12/01/2026", "12/10/2026", "",  "DEMO GENERAL HOSPITAL",         3, "1 Main St.", "CLERK, ANA",
        "W",          " - ALL",     "I", "IN-PATIENT TRANSACTIONS (CASH)"};
    // The order differs between the lists: here the class "I" comes before the bank choice, while
    // the check list puts "BOTH" first and the class last.
    const QVariantList card{
        "12/01/2026", "12/10/2026", "",          "DEMO GENERAL HOSPITAL",         3, "1 Main St.", "CLERK",
        "W",          "I",          "BOTH BANK", "IN-PATIENT TRANSACTIONS (CARD)"};
    const QVariantList check{"12/01/2026", "12/10/2026", "", "DEMO GENERAL HOSPITAL", 3, "1 Main St.", "CLERK",
                             "W",          "BOTH",       "I"};
    // The period is the single day 12/05/2026, unlike the ten days of the other lists.
    const QVariantList posted{"12/05/2026", "12/05/2026", "", "DEMO GENERAL HOSPITAL", 3, "1 Main St.", "CLERK",
                              "W",          "",           "I"};
    // Keeps the first ten values, up to the class "I", and drops the cash title, so that "CC" can
    // go in before a new title. The result has twelve values.
    QVariantList accounting = detailed.mid(0, 10);
    accounting << "CC"
               << "IN-PATIENT TRANSACTION - CASH";
    const QVariantList conso{"12/15/2026", "DEMO GENERAL HOSPITAL", " - BANK COPY", "12/01/2026", "12/10/2026"};
    const QVariantList charges{"", "12/01/2026", "12/10/2026", "DEMO GENERAL HOSPITAL", "1 Main St.", ""};
    const QVariantList payment{"", "12/01/2026", "12/10/2026", "2", "", ""};
    const struct {
        const char* file;
        QVariantList parameters;
        // The count belongs to the layout, not to its parameters: the same charges list gives 2, 8
        // or 6 detail lines depending on the file.
        int rows;
    } cases[] = {
        {"rptDoctorsReportDetails.rpt", detailed, 2},
        {"rptDoctorsReportDetailsPayroll.rpt", detailed, 2},
        {"rptDoctorsReportDetailsAR.rpt", detailed, 2},
        {"rptDoctorsReport.rpt", detailed, 2},
        {"rptDoctorsReportAR.rpt", detailed, 2},
        {"rptDoctorsReportGroupByDay.rpt", detailed, 2},
        {"rptDoctorsReportGroupByDayAR.rpt", detailed, 2},
        {"rptDoctorsReport_GroupbyWTax.rpt", detailed, 2},
        {"rptDoctorsReportAR_GroupbyWTax.rpt", detailed, 2},
        {"rptDoctorsReportDetails_Card.rpt", card, 3},
        {"rptDoctorsReportDetails_CardbyDay.rpt", card, 3},
        {"rptDoctorsReport_Card.rpt", card, 2},
        {"rptDoctorsReport_Card_GroupbyWTax.rpt", card, 2},
        {"rptDoctorsReportDetails_Check.rpt", check, 1},
        {"rptDoctorsReport_CheckGroupbyDay.rpt", check, 1},
        {"rptDoctorsReport_Check.rpt", check, 1},
        {"rptDoctorsReport_Check_GroupbyWTax.rpt", check, 1},
        {"rptDoctorsReportDetailsPosted.rpt", posted, 2},
        {"rptDoctorsReportPosted.rpt", posted, 2},
        {"rptDoctorsReport_AR_POSTED.rpt", accounting, 2},
        {"rptDoctorsReport_AR_POSTED_Details.rpt", accounting, 2},
        {"rptDoctorsReport_AR_POSTED_GroupbyWTax.rpt", accounting, 2},
        {"rptDoctorsReport_AR_POSTED_Details_GroupbyWTax.rpt", accounting, 2},
        {"rptDoctorsReport_Acctng_Consolidated.rpt", conso, 2},
        {"rptDoctorsReport_Acctng_Consolidated_Details.rpt", conso, 2},
        {"rptDoctorsReport_Acctng_Consolidated_WTax.rpt", conso, 2},
        {"rptDoctorsReport_Acctng_Consolidated_Details_WTax.rpt", conso, 2},
        {"rptDoctorsReportMBTC.rpt", {"12/01/2026", "12/10/2026", "I"}, 2},
        // Nothing was disbursed by card or check.
        {"rptDoctorsReportMBTC_Card.rpt", {"12/01/2026", "12/10/2026"}, 0},
        {"rptDoctorsReportMBTC_Check.rpt", {"12/01/2026", "12/10/2026"}, 0},
        {"DiskStringReport.rpt", {}, 2},
        {"DiskStringReportOP.rpt", {}, 2},
        {"DiskStringReportCash.rpt", {}, 2},
        {"DiskStringReportAR.rpt", {}, 2},
        {"DiskStringReportCard.rpt", {}, 2},
        {"DoctorsReport.rpt", charges, 2},
        {"DoctorsReport_WBalances.rpt", charges, 2},
        {"DoctorsReportDetailed.rpt", charges, 8},
        {"DoctorsReportDetailed_WBalances.rpt", charges, 6},
        {"DoctorsPayment.rpt", payment, 2},
        {"DoctorsPaymentDetail.rpt", payment, 6},
        {"DoctorsPaymentSummary.rpt", payment, 2},
        {"DoctorsPFAccountLedger.rpt", {"", "12/01/2026", "12/10/2026", "", ""}, 8},
        {"PFARReport.rpt", {"12/01/2026", "12/10/2026", "", "", "DEMO GENERAL HOSPITAL", "1 Main St."}, 1},
        {"MedicalFeeCollection.rpt",
         {"12/01/2026", "12/10/2026", "1 Main St.", "SANTOS", "HEAD", "REYES", "CHIEF", "ALL", "ALL USERS", 1, ""},
         8},
        {"WTaxQuarter.rpt", {2026, 4, "DEMO GENERAL HOSPITAL", "1 Main St."}, 2},
    };
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const reportoutput::PreparedReport prepared =
            reportoutput::Prepare(ModTOLV::ReportsFolder + "\\" + c.file, c.parameters);
        // A failed preparation ends the whole test, leaving later layouts unchecked, because the
        // lines below dereference the result.
        ASSERT_TRUE(prepared);
        // A shared list may hold more values than a layout declares, but a layout declaring more
        // fields than it is given fails.
        EXPECT_GE(c.parameters.size(), prepared->ParameterFields().size());
        int rows = 0;
        // Body lines of other kinds add nothing to the count.
        for (const report::Line& line : prepared->Fill().body)
            rows += line.kind == report::LineKind::Detail ? 1 : 0;
        EXPECT_EQ(rows, c.rows);
        const QString pdf = out.filePath("report.pdf");
        report::WritePdf(*prepared, pdf);
        // QFileInfo gives size 0 for a file that does not exist, so a PDF that was never written
        // fails here too.
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
    }
}

} // namespace
