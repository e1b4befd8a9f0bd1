#include "ArReportsFixture.h"

#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "arreports/frmAging.h"
#include "core/ReportOutput.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/report/Layout.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/Guard.h"
#include "support/PdfText.h"
#include "support/db/LayoutReads.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Prepares a layout as its window does, fills it and renders it to PDF; the text read back from the PDF
// with the count of detail rows filled.
struct Printed {
    QString text;
    int rows = 0;
};

Printed printLayout(const QString& file, const QVariantList& values, const QString& pdf,
                    const QList<std::pair<QString, QVariantList>>& subreports = {})
{
    Printed result;
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + "\\" + file, values);
    for (const auto& [name, subValues] : subreports)
        reportoutput::PrepareSubreport(prepared, name, subValues);
    if (!prepared) {
        ADD_FAILURE() << "not prepared";
        return result;
    }
    EXPECT_EQ(values.size(), prepared->ParameterFields().size());
    const report::Document* doc = nullptr;
    try {
        doc = &prepared->Fill();
    } catch (...) {
        ADD_FAILURE() << "filling failed: " << ui::ErrorText(std::current_exception()).toStdString();
        return result;
    }
    for (const report::Line& line : doc->body)
        result.rows += line.kind == report::LineKind::Detail ? 1 : 0;
    EXPECT_NO_THROW(report::WritePdf(*prepared, pdf));
    result.text = support::PdfText(pdf);
    return result;
}

// With AR_SCREENSHOT_DIR set, each layout's first rendering is kept there to look at.
void keepRendering(const QString& file, const QString& pdf)
{
    const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
    if (!folder.isEmpty() && !QFileInfo::exists(folder + "/" + file + ".pdf"))
        QFile::copy(pdf, folder + "/" + file + ".pdf");
}

// The receivable reports' layouts, prepared as their windows prepare them, filled from the demo
// hospital and rendered on paper; the text read back from the PDF holds the report's rows.
TEST_F(ArReportsTest, LayoutsRenderFromTheDemoHospital)
{
    const QString hmoWithInvoices =
        scalar("SELECT min(AccountNum) FROM Billing..tbTolvLedger WHERE InvoiceNum <> '' AND AccountNum = 'C0001'")
            .toString();
    const QString patient = scalar("SELECT min(HospNum) FROM Patient_Data..tbPatient WHERE DcrDate IS NOT NULL AND "
                                   "IDNum IN (SELECT IDNum FROM Billing..tbTolvLedger)")
                                .toString();
    exec({"Billing..sp_Tolv_RepUnpaidBills '', 'A'"});
    const QVariantList unpaid{"Rizal Ave.", "ROSARIO B. DEMETRIO", "", "FINANCE OFFICER", "", 0.02, "Santos, Ana"};
    const QString b = "09/01/2026", e = "12/31/2026";
    const QVariantList signedOff{b, e, "", "ST. JUDE", "Rizal Ave.", "ROSARIO B. DEMETRIO", "SANTOS, ANA"};
    const struct {
        const char* file;
        QVariantList values;
        int minimumRows;
        const char* printed; // a text the printed page holds
    } cases[] = {
        {"AccountReceivable_Clinic_Detailed.rpt", {b, e, ""}, 2, "KALINGA MEDICAL CARE (HMO)"},
        {"AccountsReceivableDetail.rpt", {b, e, "", "Rizal Ave.", 4}, 2, "PERSONAL"},
        {"AccountsReceivableDetail.rpt", {b, e, "PERSONAL", "Rizal Ave.", 1}, 1, "PERSONAL"},
        {"AccountsReceivableDetail_WithPF.rpt", {b, e, "C0002", "Rizal Ave.", 2}, 1, "KALINGA"},
        {"Tolv_DailyCharges.rpt", {b, e}, 2, "Detailed report - daily charges"},
        {"CompanyPaymentDetailed.rpt", {b, e, "", 0}, 1, "Company payments - detailed"},
        {"CompanyPaymentSummary.rpt", {b, e, "", 1}, 1, "Company payments - summarized"},
        {"HealthCare.rpt", {b, e, "C0002", "KALINGA MEDICAL CARE (HMO)", 15000.0}, 1, "limit 15000"},
        {"rptARCollectionSummary.rpt", {b, e, "", "ST. JUDE"}, 1, "AR collection - summary"},
        {"rptARCollectionDetailed.rpt", {b, e, "", "ST. JUDE"}, 1, "AR collection - detailed"},
        {"Transmittal_Clinic_Detailed_HMO.rpt", {b, e, hmoWithInvoices}, 1, "TI-"},
        {"HMODetailedAccountReceivableReport.rpt", signedOff, 1, "Prepared by: SANTOS, ANA"},
        {"HMOAccountReceivableSummary.rpt",
         {b, e, "", "", "ST. JUDE", "Rizal Ave.", "Rosario", "Santos, Ana"},
         1,
         "Prepared by: Santos, Ana"},
        {"UnTransmittedAccountsSummary.rpt", signedOff, 1, "Untransmitted accounts - summary"},
        {"UnTransmittedAccountsDetailed.rpt", signedOff, 1, "Untransmitted accounts - detailed"},
        {"UnTransmittedAccountsDetailedInPatient.rpt", signedOff, 1, "in-patients"},
        {"UnTransmittedAccountsDetailedOutPatient.rpt", signedOff, 0, "out-patients"},
        {"AccountLedgerReport.rpt",
         {b, e, "C0002", "", "ST. JUDE", "Rizal Ave.", "KALINGA MEDICAL CARE (HMO)", "ROSARIO", "SANTOS, ANA", "00123"},
         2,
         "KALINGA MEDICAL CARE (HMO)"},
        {"AccountLedgerReport_TransDate.rpt",
         {b, e, "", "", "ST. JUDE", "Rizal Ave.", "", "ROSARIO", "SANTOS, ANA", "00123"},
         2,
         "by transaction date"},
        // The demo keeps no receipt that paid a doctor's fee: the lists of fees allocated print their headings alone.
        {"DoctorsAllocatedPayment.rpt", signedOff, 0, "Professional fees allocated"},
        {"DoctorsAllocatedPaymentSummary.rpt", signedOff, 0, "Professional fees allocated - summary"},
        {"OpenItem.rpt",
         {"C0002", "A", "Rizal Ave.", 0.02, 0.1, "ROSARIO B. DEMETRIO", "FINANCE OFFICER", "KALINGA MEDICAL CARE (HMO)",
          "MAKATI"},
         1,
         "ROSARIO B. DEMETRIO, FINANCE OFFICER"},
        {"OpenItem.rpt", {"C0002", "O", "Rizal Ave.", 0.0, 0.0, "", "", "", ""}, 0, "Open items"},
        {"UnpaidBills.rpt", unpaid, 3, "Prepared by: Santos, Ana"},
        {"UnpaidBills_SortedByPxName.rpt", unpaid, 3, "by patient's name"},
        {"UnpaidBills_NoNegativeAmounts.rpt", unpaid, 3, "without negative amounts"},
        {"UnpaidBills_NoNegativeAmountsSortedByPxName.rpt", unpaid, 3, "without negative amounts by patient's name"},
        {"UnpaidBills_byPeriod.rpt",
         {b, e, "C0002", "Rizal Ave.", "KALINGA MEDICAL CARE (HMO)", "SANTOS, ANA", "HEAD"},
         1,
         "Noted by: HEAD"},
        {"UnpaidBills_byPeriodConsolidated.rpt",
         {b, e, "C0002", "Rizal Ave.", "KALINGA MEDICAL CARE (HMO)", "SANTOS, ANA", "HEAD"},
         1,
         "in- and out-patients together"},
        {"UnpaidBills_CompanySummary.rpt", {b, e, "Rizal Ave."}, 2, "IN-PATIENTS"},
        {"UnpaidBills_CompanySummaryConsolidated.rpt", {b, e, "Rizal Ave."}, 2, "KALINGA MEDICAL CARE (HMO)"},
        {"UnpaidBillsMonthlySummary.rpt", {b, e + " 23:59:59.99", "Rizal Ave.", 1500.0, "Santos, Ana"}, 2, "202610"},
        // What the employees' accounts owe by the date, as the aging reads them.
        {"Employees_All.rpt", {"12/10/2026", "", "Rizal Ave."}, 2, "Total Receivables    5,850.00"},
        {"Employees.rpt", {"11/29/2026", "S", "HOSPITAL EMPLOYEES", "Rizal Ave."}, 2, "Total Receivables    5,850.00"},
        {"ConfinementBalances.rpt",
         {patient, "Rizal Ave.", "Mr. Juan Cruz", "12 Rizal St.", "", "FALSE"},
         1,
         "Mr. Juan Cruz"},
    };
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.file, QVariant(c.values).toStringList().join('|')).toStdString());
        const QString pdf = out.filePath("report.pdf");
        const Printed printed = printLayout(c.file, c.values, pdf);
        EXPECT_GE(printed.rows, c.minimumRows);
        EXPECT_TRUE(printed.text.contains(c.printed)) << printed.text.toStdString();
        EXPECT_TRUE(printed.text.contains("ST. JUDE")) << printed.text.toStdString();
        keepRendering(c.file, pdf);
    }
}

// The demo's further health plan: open stays of every age, past 120 days too, all untransmitted, one
// doctor's fee given to the plan; each report prints those stays by number, the fees allocated none of them.
TEST_F(ArReportsTest, DemoOpenStaysOfEveryAgePrint)
{
    // The business class the reports "By Business Class" group holds several companies.
    EXPECT_GE(scalar("SELECT count(*) FROM Build_File..tbCoCompany WHERE Class = 'H'").toInt(), 2);
    const QStringList inPatients{"0000801", "0000802", "0000803", "0000804", "0000805"};
    const QVariantList signedOff{"01/01/2026", "12/31/2026", "C0021", "ST. JUDE", "Rizal Ave.", "ROSARIO", "SANTOS"};
    const struct {
        const char* file;
        QVariantList values;
        QStringList stays;
        QStringList absent;
    } cases[] = {
        {"OpenItem.rpt",
         {"C0021", "A", "Rizal Ave.", 0.0, 0.0, "", "", "TALA HEALTH SHIELD (HMO)", ""},
         inPatients + QStringList{"P0000821", "06/15/2026", "10,600.00"},
         {}},
        {"OpenItem.rpt", {"C0021", "O", "Rizal Ave.", 0.0, 0.0, "", "", "", ""}, {"P0000821"}, inPatients},
        {"UnTransmittedAccountsDetailed.rpt", signedOff, inPatients + QStringList{"P0000821"}, {}},
        {"UnTransmittedAccountsDetailedInPatient.rpt", signedOff, inPatients, {"P0000821"}},
        // The fee the plan was given is no payment of it: the fees allocated of the period print none of its stays.
        {"DoctorsAllocatedPayment.rpt", signedOff, {}, {"0000801", "0000802", "0000803", "2,500.00"}},
    };
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.file, QVariant(c.values).toStringList().join('|')).toStdString());
        const Printed printed = printLayout(c.file, c.values, out.filePath("report.pdf"));
        for (const QString& stay : c.stays)
            EXPECT_TRUE(printed.text.contains(stay)) << stay.toStdString() << "\n" << printed.text.toStdString();
        for (const QString& stay : c.absent)
            EXPECT_FALSE(printed.text.contains(stay)) << stay.toStdString() << "\n" << printed.text.toStdString();
    }
}

// ZUQ's aging and movement layouts as their option windows prepare them. The aging of the demo's further
// health plan shows a balance in every bucket, and its total is the company's balance by age that the
// quality-objective posting reads for the same day.
TEST_F(ArReportsTest, ZuqAgingAndMovementLayoutsPrintTheDemoPlan)
{
    db::Recordset balance =
        connection_->Execute("Billing..TOLV_GetCompanyBalanceSOA '12/10/2026 23:59:59.99', 'C0021'");
    const QString total = lang::GroupedAmount(balance.Fields("balance").Value());
    EXPECT_EQ(total, "46,300.00");
    const QStringList buckets{"8,000.00", "9,800.00", "8,400.00", "9,500.00", "10,600.00"};
    const QString from = "01/01/1990", to = "12/10/2026";
    const QString period = "From: 06/01/2026 - 12/10/2026";
    const QVariantList plan{"C0021", "06/01/2026", to, "2", period, "TALA HEALTH SHIELD (HMO)", "MAKATI", "MANILA"};
    const auto summary = [&](const char* kind, const char* title) {
        QVariantList values = plan;
        values[3] = kind;
        return values << "January 10, 2027"
                      << ""
                      << ""
                      << "" << title;
    };
    const auto detailed = [&](const char* kind, const char* title) {
        QVariantList values = plan;
        values[3] = kind;
        return values << title;
    };
    const struct {
        const char* file;
        QVariantList values;
        int minimumRows;
        QStringList printed;
    } cases[] = {
        {"agingcompanyWithPF_ZUQ.rpt",
         {"C0021", from, to, "7"},
         6,
         QStringList{"0000805", "Grand Total", total} + buckets},
        {"agingcompany_ZUQ.rpt",
         {"C0021", from, to, "1"},
         6,
         {"AGING DETAILED [SPECIFIC COMPANY]", "43,800.00", "7,300.00"}},
        {"agingcompanysummary_ZUQ.rpt", {"C0021", from, to, "4"}, 0, {"TALA HEALTH SHIELD (HMO)", "43,800.00"}},
        {"agingcompanysummaryWithPF_ZUQ.rpt", {"C0021", from, to, "10"}, 0, QStringList{"C0021", total} + buckets},
        // Each personal account under its own heading and total.
        {"agingpersonal_ZUQ.rpt", {"", from, to, "2"}, 1, {"PERSONAL (00001035)", "Total 00000952"}},
        {"agingpersonalWithPF_ZUQ.rpt", {"", from, to, "8"}, 1, {"PERSONAL"}},
        {"agingpersonalsummary_ZUQ.rpt", {"", from, to, "5"}, 0, {"PERSONAL", "00000952"}},
        {"agingpersonalsummaryWithPF_ZUQ.rpt", {"", from, to, "11"}, 0, {"AGING SUMMARY [PERSONAL ACCOUNTS]"}},
        {"agingspecification_ZUQ.rpt", {"H", from, to, "6"}, 6, {"TALA HEALTH SHIELD (HMO)", "43,800.00"}},
        {"agingspecificationWithPF_ZUQ.rpt", {"H", from, to, "12"}, 6, {"TALA HEALTH SHIELD (HMO)", total}},
        {"agingspecificationsummary_ZUQ.rpt", {"H", from, to, "6"}, 0, {"TALA HEALTH SHIELD (HMO)", "43,800.00"}},
        {"agingspecificationsummaryWithPF_ZUQ.rpt", {"", from, to, "12"}, 0, {"Grand Total"}},
        {"receivablemovementsummaryall.rpt",
         summary("2", "Over-all Statement of Accounts (Summary)"),
         6,
         {"Over-all Statement of Accounts (Summary)", period, "0000805", "P0000821", total, "January 10, 2027"}},
        {"receivablemovementsummaryall.rpt",
         summary("1", "Summary of Unpaid Bills"),
         6,
         {"Summary of Unpaid Bills", total}},
        {"receivablemovementsummarycredit.rpt",
         summary("3", "Summary Of Overpayments (PHIC/Company)"),
         0,
         {"Summary Of Overpayments (PHIC/Company)", "MAKATI"}},
        {"receivablemovementsummaryallwithoutpf.rpt",
         summary("5", "Over-all Statement of Accounts (Summary)"),
         6,
         {"43,800.00", "TALA HEALTH SHIELD (HMO) (C0021)"}},
        {"receivablemovementdetailedall.rpt",
         detailed("2", "Over-all Statement of Accounts (Detailed)"),
         7,
         {"OM0000802", "Balance of 0000802", "9,800.00", total}},
        {"receivablemovementdetailedall.rpt",
         detailed("3", "Overpayments (PHIC/Company) (Detailed"),
         0,
         {"Overpayments (PHIC/Company) (Detailed"}},
    };
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.file, QVariant(c.values).toStringList().join('|')).toStdString());
        const QString pdf = out.filePath("report.pdf");
        const Printed printed = printLayout(c.file, c.values, pdf);
        EXPECT_GE(printed.rows, c.minimumRows);
        for (const QString& text : c.printed)
            EXPECT_TRUE(printed.text.contains(text)) << text.toStdString() << "\n" << printed.text.toStdString();
        keepRendering(c.file, pdf);
    }
}

} // namespace

namespace {

// The aging layouts and the summary of accounts, with the values their window passes: the demo health
// plan's stays fall one in each bucket, and a company's line adds them up.
TEST_F(ArReportsTest, AgingLayoutsPrintEveryBucket)
{
    const QString end = "12/14/2026 23:59:59.99";
    const QVariantList detail{"01/01/2026", end, "Rizal Ave.", "C0021", "", "0", "0", "1", "0", "0"};
    const QVariantList summary{"01/01/2026", end, "Rizal Ave.", "", "H", "1", "0", "00123", "0", "0"};
    const QVariantList accounts{"12/10/2026", "12/10/2026 23:59:59.99", "C0021", "ST. JUDE", "Rizal Ave.", "12/10/2026",
                                "Santos, Ana"};
    exec({"Billing..sp_TOLV_SummaryOfAccounts_Balance_DumpTable '12/14/2026', '" + end + "', 'C0021', '00123'"});
    // Current: the stay discharged this month and the visit; then one stay in each older bucket.
    const QString buckets = "8,000.00 +9,800.00 +8,400.00 +9,500.00 +10,600.00 +46,300.00";
    // The hospital bill alone (a detail without the fees in its name, the box unticked): the 31-60 stay's
    // doctor's fee of 2,500.00 left out.
    const QString hospitalBill = "8,000.00 +7,300.00 +8,400.00 +9,500.00 +10,600.00 +43,800.00";
    const QList<std::pair<QString, QVariantList>> balance{
        {"Balance", {"12/10/2026", "12/10/2026 23:59:59.99", "C0021", "12/10/2026"}}};
    const struct {
        const char* file;
        QVariantList values;
        const char* line; // the line that holds the buckets of the health plan
        QList<std::pair<QString, QVariantList>> subreports = {};
    } cases[] = {
        {"AgingWAdd_Ver2.rpt", detail, "Total TALA HEALTH SHIELD"},
        {"Aging_WAdd_Ver2_PFNew.rpt", detail, "Total TALA HEALTH SHIELD"},
        {"Aging_PF_Ver2.rpt", detail, "Total TALA HEALTH SHIELD"},
        {"Aging_Ver2.rpt", detail, "Total TALA HEALTH SHIELD"},
        {"AgingWAdd_PerARType_Ver2.rpt", detail, "Total TALA HEALTH SHIELD"},
        {"AgingWAdd_Ver2_Confined.rpt", detail, nullptr},
        {"AgingSummary_Ver2.rpt", summary, "C0021"},
        {"AgingSummary_PF_Ver2.rpt", summary, "C0021"},
        {"AgingSummary_PerARType_Ver2.rpt", summary, "C0021"},
        {"AgingSummary_PF_PerARType_Ver2.rpt", summary, "C0021"},
        {"AgingByYear.rpt", {"01/01/2026", "12/14/2026", "C0021", "", "Rizal Ave.", "Santos, Ana"}, "GRAND TOTAL"},
        {"SummaryOfAccounts.rpt", accounts, "OUTSTANDING BALANCE", balance},
        {"SummaryOfAccountsCompany.rpt", accounts, "OUTSTANDING BALANCE", balance},
        {"SummaryOfAccountsCompanyPFPayment.rpt", accounts, "OUTSTANDING BALANCE", balance},
        {"SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt",
         {"ST. JUDE", "Rizal Ave.", "12/14/2026", "Santos, Ana", "00123", end},
         "OUTSTANDING BALANCE",
         {{"Balance", {"12/14/2026", "00123", end}}}},
    };
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QString::fromLatin1(c.file);
        const Printed printed = printLayout(file, c.values, out.filePath("report.pdf"), c.subreports);
        EXPECT_TRUE(printed.text.contains("ST. JUDE")) << printed.text.toStdString();
        if (c.line) {
            const QStringList lines = printed.text.split('\n').filter(QString::fromLatin1(c.line));
            ASSERT_FALSE(lines.isEmpty()) << printed.text.toStdString();
            const bool billAlone = c.values == detail && !file.contains("PF");
            EXPECT_TRUE(lines[0].contains(QRegularExpression(billAlone ? hospitalBill : buckets)))
                << lines[0].toStdString();
        }
        if (file.startsWith("SummaryOfAccounts"))
            EXPECT_TRUE(printed.text.contains("Prepared by: Santos, Ana"));
        // The health plan's patients have all gone home: the confined aging leaves them out.
        if (file == "AgingWAdd_Ver2_Confined.rpt")
            EXPECT_FALSE(printed.text.contains("0000805")) << printed.text.toStdString();
        if (c.values == accounts)
            EXPECT_TRUE(printed.text.contains("HMO BILLINGS FOR NOVEMBER SENT")) << printed.text.toStdString();
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            QFile::copy(out.filePath("report.pdf"), folder + "/" + file + ".pdf");
    }
}

// The per-AR-type aging heads each company by its business class: a company without one is not
// classified, and PERSONAL stays the patients' own accounts.
TEST_F(ArReportsTest, PerArTypeAgingKeepsUnclassifiedCompaniesApartFromPersonalAccounts)
{
    // The shipping line's class left empty in its company file.
    exec({"UPDATE Build_File..tbCoCompany SET Class = NULL WHERE AccountNum = 'C0003'"});
    const QVariantList everyAccount{
        "01/01/2026", "12/14/2026 23:59:59.99", "Rizal Ave.", "", "", "1", "0", "00123", "0", "0"};
    QTemporaryDir out;
    const Printed printed = printLayout("AgingSummary_PerARType_Ver2.rpt", everyAccount, out.filePath("report.pdf"));
    // The lines from a heading to the next one.
    const auto section = [&](const QString& type) {
        const qsizetype from = printed.text.indexOf("AR TYPE: " + type);
        const qsizetype to = printed.text.indexOf("AR TYPE:", from + 1);
        return from < 0 ? QString() : printed.text.mid(from, to < 0 ? -1 : to - from);
    };
    EXPECT_TRUE(section("NOT CLASSIFIED").contains("LUNTIAN SHIPPING LINES")) << printed.text.toStdString();
    const QString personal = section("PERSONAL");
    ASSERT_FALSE(personal.isEmpty()) << printed.text.toStdString();
    EXPECT_FALSE(personal.contains("LUNTIAN")) << personal.toStdString();
    EXPECT_TRUE(personal.contains("00001035")) << personal.toStdString();
}

} // namespace

namespace {

// What a box ticked alone makes of the print, against the print with the box as it opened: another file, or
// values that the file reads. A box that changes neither is offered for nothing.
void expectTheBoxReachesThePrint(const report::ShowRecord& plain, const report::ShowRecord& ticked, const QString& box)
{
    SCOPED_TRACE(box.toStdString());
    if (ticked.layoutPath != plain.layoutPath)
        return;
    QString path = ticked.layoutPath;
    const report::LayoutDef layout = report::LoadLayout(path.replace(u'\\', u'/'));
    QStringList changed;
    for (qsizetype i = 0; i < ticked.parameters.size() && i < layout.parameters.size(); ++i)
        if (ticked.parameters[i] != plain.parameters.value(i))
            changed << layout.parameters[i].name;
    EXPECT_FALSE(changed.isEmpty()) << "the box changes nothing " << path.toStdString() << " is handed";
    for (const QString& name : changed)
        EXPECT_TRUE(support::ReadsParameter(layout, name))
            << path.toStdString() << " is handed the box at " << name.toStdString() << " and never reads it";
}

// Every option box the aging window offers for each of its aging reports, ticked alone, changes the file
// printed or a value that file reads.
TEST_F(ArReportsTest, EveryOptionBoxOfTheAgingWindowReachesThePrint)
{
    // The main window's detailed and summarized agings, and the additional reports' agings per AR type.
    const std::pair<const char*, openers::Request> openings[] = {
        {"mnuAgingDetailed(1)", {}},
        {"mnuAgingDetailed(2)", {}},
        {"frmAging", {.formType = "Aging - Per AR Type Detailed"}},
        {"frmAging", {.formType = "Aging - Per AR Type"}},
    };
    for (const auto& opening : openings) {
        const char* item = opening.first;
        const openers::Request& request = opening.second;
        SCOPED_TRACE(std::string(item) + " " + request.formType.toStdString());
        const auto print = [&](int tick, QStringList* boxes) {
            report::ShowRecorder shows;
            modals.On<frmAging>([=, this](frmAging& w) {
                const QList<QCheckBox*> offered = w.findChildren<QCheckBox*>();
                int index = 0;
                for (QCheckBox* box : offered) {
                    if (!box->isVisibleTo(&w) || !box->isEnabled())
                        continue;
                    if (boxes)
                        *boxes << box->text();
                    if (index++ == tick)
                        support::Click(box);
                }
                support::Click(w.optOptions[0]);
                if (w.IsLoaded())
                    w.Unload();
            });
            openers::FindCommand(item)(request);
            EXPECT_EQ(shows.Records().size(), 1);
            return shows.Records().value(0);
        };
        QStringList boxes;
        const report::ShowRecord plain = print(-1, &boxes);
        EXPECT_GE(boxes.size(), 4) << boxes.join(", ").toStdString();
        for (int i = 0; i < boxes.size(); ++i)
            expectTheBoxReachesThePrint(plain, print(i, nullptr), boxes[i]);
    }
}

// The account's ledger "By Business Class" hands the class where the file reads it.
TEST_F(ArReportsTest, TheLedgersBusinessClassBoxReachesThePrint)
{
    const auto print = [&](bool byClass) {
        report::ShowRecorder shows;
        modals.On<frmAccountsReceivable_byPeriod>([=, this](frmAccountsReceivable_byPeriod& w) {
            if (byClass)
                support::Click(w.chkBC);
            enter(w.txtAccount[0], byClass ? "H" : "C0002");
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuAccountLedger")({});
        EXPECT_EQ(shows.Records().size(), 1);
        return shows.Records().value(0);
    };
    const report::ShowRecord plain = print(false);
    expectTheBoxReachesThePrint(plain, print(true), "By Business Class");
}

} // namespace
