#include "RenderedStatement.h"
#include "StatementsFixture.h"

#include "platform/report/Error.h"
#include "platform/report/Layout.h"
#include "platform/report/ShowRecorder.h"
#include "statements/StatementLayouts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// Every single-account layout prints the stay's lines, totals and footers, for a confinement and for a
// visit, from the values the print command hands over.
TEST_F(StatementsTest, EverySingleAccountLayoutRendersTheStayFromTheDemoValues)
{
    exec({"UPDATE Billing..tbBillDailyBill SET TransDate = '2026-03-02 10:00:00', UserID = 'E01'",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr, TransDate) VALUES "
          "('100', 'R3', 'MD', 'DR. SANTOS', 2500, 'D', '2026-03-03 09:00:00')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate) VALUES "
          "('100', 'OR77', 'PY', 3000, 'C', '2026-03-05 15:00:00')",
          "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate) VALUES "
          "('100', 'C001', 'OR90', 'PY', -1234.5, '2026-04-01 10:00:00')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate) VALUES "
          "('P500', 'V1', 'LB', 875.25, 'D', '2026-02-01 10:00:00')",
          "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'LABORATORY')"});
    QTemporaryDir out;
    int rendered = 0;
    for (const statements::LayoutRow& row : statements::SingleAccountLayouts()) {
        for (const char* stay : {"100", "P500"}) {
            SCOPED_TRACE(QStringLiteral("option %1 stay %2").arg(row.option).arg(stay).toStdString());
            for (bool withPayments : {false, true}) {
                if (withPayments && row.option != 9)
                    continue;
                frmStatementOfAccountOptions& w = openModeless(stay, stay == QLatin1String("100") ? "C001" : "");
                if (!withPayments)
                    w.chkWIthPersonalPayment->click(); // the clerk leaves the personal payments out
                w.optOptions[16]->setChecked(true);
                w.optOptions[row.option]->setChecked(true);
                w.txtFooter[9]->setText("TENTH FOOTER");
                report::ShowRecorder shows;
                w.cmdOptions[2]->click();
                ASSERT_EQ(shows.Records().size(), 1);
                const QString pdf = out.filePath(QStringLiteral("s%1.pdf").arg(rendered));
                const QString text = RenderedStatement(shows.Records()[0], pdf);
                // With AR_SCREENSHOT_DIR set the statements are kept there to be looked at.
                if (const QString keep = qEnvironmentVariable("AR_SCREENSHOT_DIR"); !keep.isEmpty())
                    QFile::copy(pdf, QStringLiteral("%1/statement-%2-%3.pdf").arg(keep).arg(row.option).arg(stay));
                ++rendered;
                const bool confinement = QString(stay) == "100";
                QStringList expected{"STATEMENT OF ACCOUNT", "CRUZ, JUAN P", "TENTH FOOTER", "BALANCE DUE"};
                if (confinement) {
                    expected << "PAY AT CASHIER"
                             << "6,000.00"
                             << "LABORATORY";
                    // Payments: the bill's own receipt, and for the complete statements the later one.
                    const bool complete = row.values == statements::StandardValues::Complete;
                    const bool payments = row.option != 9 || withPayments;
                    expected << (payments ? "3,000.00" : "12,500.00");
                    if (complete && payments)
                        expected << "OR90"
                                 << "8,265.50";
                    else if (!complete)
                        expected << "9,500.00";
                    if (!row.subreports.isEmpty())
                        expected << "HOSPITAL BILL"
                                 << "PROFESSIONAL FEES"
                                 << "DR. SANTOS";
                } else {
                    expected << "875.25"
                             << "CONSULTATION";
                }
                for (const QString& e : expected)
                    EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
                if (!withPayments && row.option == 9 && confinement)
                    EXPECT_FALSE(text.contains("OR77"));
            }
        }
    }
    EXPECT_EQ(rendered, 20); // nineteen files, the departmental one with and without payments twice
}

TEST(StatementLayoutFiles, IncludesStayInTheLayoutsFolder)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("shared.part", "<Parts><Parameters><Parameter name=\"A\"/></Parameters></Parts>");
    write("ok.rpt",
          "<Report name=\"ok\"><Include file=\"shared.part\"/><Parameters><Parameter name=\"B\"/></Parameters>"
          "</Report>");
    const report::LayoutDef layout = report::LoadLayout(dir.filePath("ok.rpt"));
    ASSERT_EQ(layout.parameters.size(), 2);
    EXPECT_EQ(layout.parameters[0].name, "A");
    for (const char* bad : {"../shared.part", "sub/shared.part", "missing.part"}) {
        write("bad.rpt", QByteArray("<Report name=\"bad\"><Include file=\"") + bad + "\"/></Report>");
        EXPECT_THROW(report::LoadLayout(dir.filePath("bad.rpt")), report::Error) << bad;
    }
}

namespace {

// The tables of a layout's own report that read a stay's bill lines without bounding them by its confinement or
// consultation period ({ConfinementPeriod:...}), as "file / table". The bill sub-reports are apart: both groups of
// statements hand them the stay and its account alone.
QStringList LinesReadPastTheConfinement(const report::LayoutDef& layout, const QString& file)
{
    static const QRegularExpression lines(QStringLiteral("tbBillDailyBill|tbBillOPDailyOut|tbTolvLedger"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const report::TableDef& table : layout.tables)
        if (table.command.contains(lines) && !table.command.contains(u"{ConfinementPeriod:", Qt::CaseInsensitive))
            found << file + QStringLiteral(" / ") + table.name;
    return found;
}

} // namespace

// The statements of the "Confinement/Consultation Period Only" group that print straight from their layout hold the
// stay's lines to its billing date, as its summaries do: a fee paid after the discharge printed in the statement by
// date and left out of the summary, each with its own balance due.
TEST(StatementLayoutFiles, EveryStatementOfTheConfinementPeriodReadsItsLinesToTheBillingDate)
{
    const QString folder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports/REPORTS_DEMO");
    int checked = 0;
    for (const statements::LayoutRow& row : statements::SingleAccountLayouts()) {
        if (row.values != statements::StandardValues::Period)
            continue;
        const QString file = row.file.mid(1);
        for (const QString& name : {file, QStringLiteral("OPD_") + file}) {
            const QString path = QDir(folder).filePath(name);
            ASSERT_TRUE(QFile::exists(path)) << name.toStdString();
            for (const QString& found : LinesReadPastTheConfinement(report::LoadLayout(path), name))
                ADD_FAILURE() << found.toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 8);
}

// The check itself, shown a statement whose lines run to this day and one whose lines end with the period.
TEST(StatementLayoutFiles, TheConfinementCheckNamesLinesReadPastTheBillingDate)
{
    report::LayoutDef layout;
    layout.tables = {
        {"L", "Billing.dbo.tbBillDailyBill", "SELECT * FROM Billing.dbo.tbBillDailyBill WHERE IDNum = {?IDNum}"},
        {"P", "Billing.dbo.tbBillOPDailyOut",
         "SELECT * FROM Billing.dbo.tbBillOPDailyOut X WHERE {ConfinementPeriod:X.TransDate,IDNum}"},
        {"H", "Patient_Data.dbo.tbPatient", "SELECT * FROM Patient_Data.dbo.tbPatient"}};
    EXPECT_EQ(LinesReadPastTheConfinement(layout, "Sample.rpt"), QStringList{"Sample.rpt / L"});
}

TEST_F(StatementsTest, ViewingAndPendingRequestListsRender)
{
    exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'LABORATORY')",
          "UPDATE Billing..tbBillDailyBill SET TransDate = '2026-03-02 10:00:00'",
          "INSERT INTO Billing..tbBillPendingRequest (IDNum, RequestNum, RevenueID, Description, Quantity, Status) "
          "VALUES ('P500', 'Q1', 'LB', 'URINALYSIS', 1, 'P')"});
    QTemporaryDir out;
    const reportoutput::PreparedReport viewingReport =
        reportoutput::Prepare(ModTOLV::ReportsFolder + "\\AccountViewing.rpt", {"100", "R"});
    ASSERT_TRUE(viewingReport);
    const QString viewing = PdfText(*viewingReport, out.filePath("v.pdf"));
    for (const char* e : {"PATIENT'S STATEMENT OF ACCOUNT", "LABORATORY", "R2", "10,000.00"})
        EXPECT_TRUE(viewing.contains(e)) << e << "\n" << viewing.toStdString();
    EXPECT_LT(viewing.indexOf("LABORATORY"), viewing.indexOf("RB")); // by revenue code: LB before RB

    const reportoutput::PreparedReport pendingReport =
        reportoutput::Prepare(ModTOLV::ReportsFolder + "\\ListofOPDPendingRequests.rpt",
                              {"P500", "CRUZ, JUAN P", "DEMO GENERAL HOSPITAL", "1 Health Ave."});
    ASSERT_TRUE(pendingReport);
    const QString pending = PdfText(*pendingReport, out.filePath("p.pdf"));
    for (const char* e : {"LIST OF OPD PENDING REQUESTS", "CRUZ, JUAN P", "LABORATORY", "URINALYSIS", "Q1"})
        EXPECT_TRUE(pending.contains(e)) << e << "\n" << pending.toStdString();
}

// The split PHIC statement of a stay shared by several companies prints the whole list of them, clear of
// the hospital number.
TEST_F(StatementsTest, PhicSplitStatementPrintsTheWholeListOfCompanies)
{
    frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
    w.Unload();
    w.HospNum = "00001234";
    w.AdmissionNumber = "100";
    w.AccountNum = "C001";
    w.PrimaryCompany = "ACME HEALTH";
    w.Company(1) = "CRUZ, JUAN P";
    w.Company(2) = "MABUHAY HEALTH PLAN, INC.";
    w.Company(3) = "KALINGA MEDICAL CARE (HMO)";
    w.Load();
    report::ShowRecorder shows;
    w.optOptions[19]->click();
    ASSERT_EQ(shows.Records().size(), 1);
    QTemporaryDir out;
    const QString text = RenderedStatement(shows.Records()[0], out.filePath("split.pdf"));
    EXPECT_TRUE(text.contains("CRUZ, JUAN P; MABUHAY HEALTH PLAN, INC.; KALINGA MEDICAL CARE (HMO);"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Hospital no\\.: 00001234\\s*\\n"))) << text.toStdString();
}

// The statements of one company of a shared stay, opened from either ledger: the other accounts' shares
// come off the stay's balance, whether the ledger hands over five partition accounts or ten.
TEST_F(StatementsTest, MultipleCompanyStatementsDeductTheOtherAccountsShares)
{
    QTemporaryDir out;
    for (short layout : {1, 0}) {
        ModTOLV::ActivatePartitionV2 = layout;
        openFromLedger("100", [&](frmStatementOfAccountOptions& w) {
            for (bool payments : {true, false}) {
                if (!payments)
                    w.chkWIthPersonalPayment->click();
                for (int option : {15, 14, 10}) {
                    SCOPED_TRACE(QStringLiteral("ledger %1 option %2 payments %3")
                                     .arg(layout)
                                     .arg(option)
                                     .arg(payments)
                                     .toStdString());
                    report::ShowRecorder shows;
                    w.optOptions[option]->click();
                    ASSERT_EQ(shows.Records().size(), 1);
                    const QString text = RenderedStatement(shows.Records()[0], out.filePath("shares.pdf"));
                    // ACME HEALTH is chosen: the patient's own 4,000.00 is his, the rest the company's.
                    EXPECT_TRUE(text.contains(QRegularExpression("CRUZ, JUAN P\\s+\\(4,000\\.00\\)")))
                        << text.toStdString();
                    EXPECT_TRUE(text.contains(QRegularExpression("Balance due from this account\\s+6,000\\.00")))
                        << text.toStdString();
                }
            }
        });
    }
}
