/*
 * Runs the invoicing windows from their menu commands against the demo-seeded database and checks
 * the outcome in the tables and in the text of the printed layouts. A test registers a handler for
 * a window, then runs the command that opens it; the handler clicks through the window and leaves
 * what it picked in locals of the test. The show recorder keeps the path and parameters of the
 * layouts shown, in order, and the assertions print from those records. One recorder serves a
 * whole test, so its indexes run on from billing to reprinting.
 */
#include "InvoicingFixture.h"

#include "invoicing/frmInvoiceCancellation.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmInvoicing_Clinic.h"
#include "lookup/frmSearchRevenue.h"
#include "platform/lang/Amounts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The demo hospital's unbilled company stays: one transmittal made, printed, reprinted and cancelled as the
// clerk does. With AR_SCREENSHOT_DIR set, the transmittal window is also saved as a picture there.
class DemoTransmittalTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        // Opened first because the connection passed on below comes from it. Two tests expect
        // their new invoice to be 00000001, so neither may find the other's invoice in the
        // database.
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        // The same moment as the pinned clock below; change both together, or the program's
        // business date and the clock disagree.
        ModTOLV::BusinessDate = "12/14/2026 9:00:00 AM";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ConnectComponents(connection_);
        invoicing::RegisterCommands();
    }

    // A null or non-numeric result also converts to 0.
    int count(const QString& sql) { return scalar(sql).toInt(); }

    // Built with the fixture, so the time is already fixed when SetUp opens the database.
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
};

TEST_F(DemoTransmittalTest, ACompanysStaysAreBilledPrintedReprintedAndCancelled)
{
    // A stay of the account with DcrDate set and a charge line not yet cut off. It is looked up
    // rather than written in, and is the stay the adjustment grid must name below.
    const QString uncut = scalar("SELECT P.IDNum FROM Patient_Data..tbPatient P JOIN Billing..tbBillDailyBill B ON "
                                 "B.IDNum = P.IDNum WHERE P.AccountNum = 'C0004' AND P.DcrDate IS NOT NULL AND "
                                 "B.CutOffDate IS NULL")
                              .toString();
    ASSERT_FALSE(uncut.isEmpty());
    report::ShowRecorder shown;
    QString billed;
    modals.On<frmInvoicing>([&](frmInvoicing& w) {
        w.chkExcludeDate->click();
        w.optPatientType[2]->click();
        QTest::keyClicks(w.txtAccount[0], "C0004");
        w.cmdSearchPatients->click();
        ui::FlexGrid& patients = *w.grdPatients;
        // Row 0 holds the headings, so three rows mean at least two stays: the uncut one and
        // another that can be billed. A failed ASSERT leaves only this lambda, not the test;
        // billed then stays empty and the checks after the command fail.
        ASSERT_GE(patients.Rows(), 3);
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            w.grab().save(folder + "/frmInvoicing.png");
        // The message has to be expected before the click that raises it.
        dialogs.Expect("There's an adjustment that has been processed. Please recompute bill before proceeding.");
        w.cmdOptions[1]->click();
        EXPECT_EQ(w.grdAdjustment->TextMatrix(1, 2), uncut);
        // Takes a row other than the uncut stay's: if that stay is in row 1, row 2 is billed,
        // otherwise row 1. Column 2 holds the stay's IDNum, which the ledger query below relies
        // on.
        int row = patients.TextMatrix(1, 2) == uncut ? 2 : 1;
        billed = patients.TextMatrix(row, 2);
        ClickCell(patients, row, 1);
        w.cmdOptions[0]->click();
        w.cmdSave->click();
    });
    // The handler has run by the time this returns, so billed can be used from here on.
    openers::FindCommand("mnuInvoicingNew")();
    ASSERT_EQ(shown.Records().size(), 1);
    const QString invoice =
        scalar("SELECT InvoiceNum FROM Billing..tbTolvLedger WHERE IDNum = '" + billed + "' AND AccountNum = 'C0004'")
            .toString();
    EXPECT_EQ(invoice, "00000001");
    const QString name =
        scalar("SELECT PatientName FROM Billing..tbEndorsementReprint WHERE InvoiceNumber = '" + invoice + "'")
            .toString();
    // Printed anew from the recorded path and parameters, so wrong parameters passed by the window
    // show up as missing text.
    const QString printed = PrintedText(shown.Records()[0].layoutPath, shown.Records()[0].parameters);
    EXPECT_TRUE(printed.contains(name)) << printed.toStdString();
    EXPECT_TRUE(printed.contains("BAYANIHAN POWER COOPERATIVE"));

    // The demo's December transmittal keeps a snapshot; the new one too.
    modals.On<frmInvoiceReprinting>([&](frmInvoiceReprinting& w) {
        SearchInvoicesFor(w, invoice);
        w.fltOptions[0]->click();
    });
    openers::FindCommand("mnuInvoicingReprint")();
    ASSERT_EQ(shown.Records().size(), 2);
    EXPECT_TRUE(shown.Records()[1].layoutPath.endsWith("\\OriginalBillingStatementReprint.rpt"));
    EXPECT_TRUE(PrintedText(shown.Records()[1].layoutPath, shown.Records()[1].parameters).contains(name));

    modals.On<frmInvoiceCancellation>([&](frmInvoiceCancellation& w) {
        SearchInvoicesFor(w, invoice);
        // Both dialogs are queued before the click, in the order they appear: the question,
        // answered Yes, then the confirmation.
        dialogs.Expect("Are you sure you want to cancel invoice #: " + invoice + "?").Answer(ui::vbYes);
        dialogs.Expect("Invoice # " + invoice + " was successfully cancelled");
        w.fltOptions[0]->click();
    });
    openers::FindCommand("mnuInvoiceCancellation")();
    // Holds whether the cancellation deletes the ledger rows or only takes the invoice number off
    // them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = '" + invoice + "'"), 0);
}

TEST_F(DemoTransmittalTest, TheDemoInvoicesAreListedWithAndWithoutASnapshot)
{
    report::ShowRecorder shown;
    modals.On<frmInvoiceReprinting>([&](frmInvoiceReprinting& w) {
        // The order matters: the first invoice must give record 0 with the reprint layout, the
        // second record 1 with the plain one.
        for (const char* invoice : {"TI-900001", "TI-000001"}) {
            // Both searches use the same open window, so the previous number is removed first.
            w.txtAccount[0]->clear();
            SearchInvoicesFor(w, invoice);
            ASSERT_TRUE(w.grdInvoices->isEnabled()) << invoice;
            w.fltOptions[0]->click();
        }
    });
    openers::FindCommand("mnuInvoicingReprint")();
    ASSERT_EQ(shown.Records().size(), 2);
    EXPECT_TRUE(shown.Records()[0].layoutPath.endsWith("\\OriginalBillingStatementReprint.rpt"));
    EXPECT_TRUE(shown.Records()[1].layoutPath.endsWith("\\OriginalBillingStatement.rpt"));
    for (const report::ShowRecord& record : shown.Records())
        EXPECT_TRUE(PrintedText(record.layoutPath, record.parameters).contains("TOTAL"));
}

// The clinic set-up: a company's laboratory SRs are billed, printed as summary and detail, and reprinted with
// the department, due date and period.
TEST_F(DemoTransmittalTest, TheClinicBillsADepartmentsSRsAndReprintsThem)
{
    // The setting is kept both in the database and in a variable of the running program, and the
    // test turns on both.
    exec({"UPDATE Patient_Data..tbHospitalInfo SET isAllowClinicSystemSetup = 1"});
    ModTOLV::IsAllowClinicSystemSetup = true;
    // Finds an account that still has uncut laboratory SR lines. The charges carry LB in
    // RevenueID, while the window's department box and TransDeptID use LAB.
    const QString account = scalar("SELECT O.AccountNum FROM Patient_Data..tbOutPatient O JOIN "
                                   "Billing..tbBillOPDailyOut D ON D.IDNum = O.IDNum WHERE D.RequestDocID LIKE 'SR%' "
                                   "AND D.RevenueID = 'LB' AND D.CutOffDate IS NULL")
                                .toString();
    ASSERT_FALSE(account.isEmpty());
    report::ShowRecorder shown;
    QString billedSR;
    modals.On<frmInvoicing_Clinic>([&](frmInvoicing_Clinic& w) {
        w.txtDept[0]->setText("LAB");
        // Registered from inside the outer handler, before the click that opens the search window
        // over this one.
        modals.On<frmSearchRevenue>([](frmSearchRevenue& pick) {
            pick.grdDispWindow->SetRow(1);
            pick.cmdSelect->click();
        });
        w.cmdDept->click();
        ASSERT_EQ(w.txtDept[1]->text(), "LABORATORY");
        w.chkExcludeDate->click();
        // Qt gives keyboard focus only within the active window, and the account's second box is
        // expected to be filled once Tab leaves the first.
        support::Activate(&w);
        w.txtAccount[0]->setFocus();
        QTest::keyClicks(w.txtAccount[0], account);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        EXPECT_FALSE(w.txtAccount[1]->text().isEmpty());
        w.cmdSearchPatients->setFocus();
        w.cmdSearchPatients->click();
        ui::FlexGrid& patients = *w.grdPatients;
        ASSERT_GE(patients.Rows(), 3);
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            w.grab().save(folder + "/frmInvoicing_Clinic.png");
        dialogs.Expect("There's an adjustment that has been processed. Please recompute bill before proceeding.");
        w.cmdOptions[1]->click();
        const QString uncut = w.grdAdjustment->TextMatrix(1, 2);
        const int row = patients.TextMatrix(1, 2) == uncut ? 2 : 1;
        // The row is chosen by the stay in column 2, but what is followed afterwards is the SR in
        // column 5.
        billedSR = patients.TextMatrix(row, 5);
        ClickCell(patients, row, 1);
        w.cmdOptions[0]->click();
        w.cmdSave->click();
    });
    openers::FindCommand("mnuInvoicingNew")();
    ASSERT_EQ(shown.Records().size(), 2);
    const QString invoice = "00000001";
    // Compares the SR's lines marked with the invoice and department against all its lines, so a
    // partly marked SR fails: 2 marked out of 3 gives 2 against 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RequestDocID = '" + billedSR +
                    "' AND InvoiceNum = '" + invoice + "' AND TransDeptID = 'LAB'"),
              count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RequestDocID = '" + billedSR + "'"));
    // Formatted with grouping because it is searched for as text in both printouts.
    const QString total = lang::GroupedAmount(
        scalar("SELECT Amount FROM Billing..tbTolvInvoiceMaster WHERE InvoiceNum = '" + invoice + "'").toDouble());
    for (const report::ShowRecord& record : shown.Records()) {
        const QString printed = PrintedText(record.layoutPath, record.parameters);
        EXPECT_TRUE(printed.contains("TOTAL")) << printed.toStdString();
        EXPECT_TRUE(printed.contains(total)) << total.toStdString() << printed.toStdString();
    }

    modals.On<frmInvoiceReprinting>([&](frmInvoiceReprinting& w) {
        SearchInvoicesFor(w, invoice);
        w.fltOptions[0]->click();
    });
    openers::FindCommand("mnuInvoicingReprint")();
    ASSERT_EQ(shown.Records().size(), 4);
    EXPECT_TRUE(shown.Records()[2].layoutPath.endsWith("Transmittal_Clinic.rpt"));
    const QVariantList reprinted = shown.Records()[2].parameters;
    // Parameters are checked by position, so a change in their order breaks these lines. value()
    // gives an empty variant past the end of the list, so a list too short for this one fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(reprinted.value(8).toString(), "LAB");
    EXPECT_EQ(reprinted.value(11).toString(), shown.Records()[0].parameters.value(11).toString());
    EXPECT_EQ(reprinted.value(12).toString(), "12/1/2026"); // the reprint writes the stored date short
    // The variable outlives the fixture and SetUp does not set it, so it is put back for tests run
    // later in the same process.
    ModTOLV::IsAllowClinicSystemSetup = false;
}

// The stay split among the HMO (15,000.00), the employer (8,000.00) and the patient (2,000.00): each company's
// transmittal lists it for that company's share.
TEST_F(DemoTransmittalTest, EachAccountOfASplitStayIsBilledItsShare)
{
    // The employer's row, the one not marked primary, identifies the stay; the same IDNum is then
    // looked for under both accounts.
    const QString split =
        scalar("SELECT IDNum FROM Billing..tbTolvPartition WHERE AccountNum = 'C0005' AND IsPrimary = 0").toString();
    ASSERT_FALSE(split.isEmpty());
    for (const auto& [accountNumber, share] : {std::pair{"C0002", "15,000.00"}, std::pair{"C0005", "8,000.00"}}) {
        const char* account = accountNumber; // a structured binding cannot be captured by clang 14
        SCOPED_TRACE(account);
        // Fresh for each account, so a stay that is not listed leaves it empty and fails the
        // comparison rather than passing on the previous share.
        QString listed;
        modals.On<frmInvoicing>([&](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], account);
            w.cmdSearchPatients->click();
            for (int r = 1; r < w.grdPatients->Rows(); ++r)
                if (w.grdPatients->TextMatrix(r, 2) == split)
                    listed = w.grdPatients->TextMatrix(r, 4);
            // Closed without saving, so the first account's pass bills nothing before the second
            // account is searched.
            w.cmdClose->click();
        });
        openers::FindCommand("mnuInvoicingNew")();
        EXPECT_EQ(listed, share);
    }
}
