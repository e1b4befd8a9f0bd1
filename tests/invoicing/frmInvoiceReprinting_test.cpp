/*
 * Checks how the reprinting window finds an invoice, records who received it and when, and picks
 * the report layout to print. The layout rule is tested on its own as a table, without a database;
 * the window tests then bill C001, work the window from a registered handler and read the
 * statements sent, the list or the recorded reports. A report recorder has to exist before the
 * button is pressed and is read after the window has closed. The last test runs the layouts with
 * their parameters and looks for the patient and amount in the printed text.
 */
#include "InvoicingFixture.h"

#include "invoicing/TransmittalRules.h"
#include "invoicing/frmInvoiceReprinting.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TEST(ReprintReport, LayoutListAndCaptionByRule)
{
    using invoicing::ReprintList;
    // Options left out of a row keep their defaults, so each row names just what decides its case.
    // Together the rows fix the precedence: class wins over clinic, and clinic wins over the
    // out-patient format. The detailed YORBE layout needs H307 in capitals with department 2 or 7;
    // department 3 or a lower-case h307 gets the ordinary detail. Asking for a PDF without a
    // snapshot still gives the plain statement.
    const struct {
        const char* name;
        invoicing::ReprintOptions options;
        QStringList files;
        ReprintList list;
    } cases[] = {
        {"class with snapshot",
         {.businessClass = true, .clinic = true, .snapshot = true},
         {"OriginalBillingStatement_ClassReprint.rpt"},
         ReprintList::C},
        {"class", {.businessClass = true}, {"OriginalBillingStatement_Class.rpt"}, ReprintList::C},
        {"clinic",
         {.clientCode = "YUTE",
          .searchText = "00000042",
          .patientType = "O",
          .department = "7",
          .clinic = true,
          .hmoFormat = true},
         {"Transmittal_Clinic.rpt", "Transmittal_Clinic_Detailed.rpt"},
         ReprintList::K},
        {"clinic H307",
         {.searchText = "H307", .department = "2", .clinic = true},
         {"Transmittal_Clinic.rpt", "Transmittal_Clinic_Detailed_YORBE.rpt"},
         ReprintList::K},
        {"clinic H307 department 7",
         {.searchText = "H307", .department = "7", .clinic = true},
         {"Transmittal_Clinic.rpt", "Transmittal_Clinic_Detailed_YORBE.rpt"},
         ReprintList::K},
        {"clinic H307 department 3",
         {.searchText = "H307", .department = "3", .clinic = true},
         {"Transmittal_Clinic.rpt", "Transmittal_Clinic_Detailed.rpt"},
         ReprintList::K},
        {"clinic h307 lower case",
         {.searchText = "h307", .department = "2", .clinic = true},
         {"Transmittal_Clinic.rpt", "Transmittal_Clinic_Detailed.rpt"},
         ReprintList::K},
        {"out-patient format",
         {.hmoFormat = true, .printPdf = true, .snapshot = true},
         {"Transmittal_HMO_PDF.rpt"},
         ReprintList::H},
        {"yute out-patient",
         {.clientCode = "YUTE", .patientType = "O", .snapshot = true},
         {"OriginalBillingStatement_Form3.rpt"},
         ReprintList::F},
        {"snapshot pdf",
         {.clientCode = "YUTE", .patientType = "I", .printPdf = true, .snapshot = true},
         {"OriginalBillingStatementReprint_PDF.rpt"},
         ReprintList::O},
        {"no snapshot", {.printPdf = true}, {"OriginalBillingStatement.rpt"}, ReprintList::O},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList files;
        const QList<invoicing::ReprintReport> reports = invoicing::ChooseReprintReports(c.options);
        for (const auto& r : reports)
            files << r.file;
        // The comparison includes the order: for a clinic the summary comes first and the detail
        // second. List and caption are checked on the first report alone, which is why the
        // detail's own list kind does not appear in the table.
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(reports.first().list, c.list);
        // Clinic reports carry no caption, except where the class rule has already taken the case
        // over.
        EXPECT_EQ(reports.first().caption,
                  c.options.clinic && !c.options.businessClass ? QString() : QString("Original Billing Statement"));
    }
}

TEST_F(InvoicingTest, ReceiptDetailsTypedOverTheListAreSavedAndShownByTheNextSearch)
{
    GenerateC001();
    modals.On<frmInvoiceReprinting>([this](frmInvoiceReprinting& w) {
        SearchInvoicesFor(w, "C001");
        ui::FlexGrid& list = *w.grdInvoices;
        ASSERT_TRUE(list.isEnabled());
        ASSERT_EQ(list.Rows(), 2);
        EXPECT_EQ(list.TextMatrix(1, 2), "00000042");
        EXPECT_EQ(list.TextMatrix(1, 5), "C001");

        // Clicking a receipt cell opens the one entry box over it; the box serves columns 4, 7 and
        // 9 in turn, and Return saves and hides it.
        ClickCell(list, 1, 4);
        ASSERT_TRUE(w.txtEntry->isVisible());
        QTest::keyClicks(w.txtEntry, "o'hara");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        // The typed o'hara is saved as OHARA, in capitals and without the apostrophe, which would
        // otherwise end the quoted value inside the statement.
        EXPECT_TRUE(sent().contains("Billing..spTolv_SaveReceivedInvoice '00000042', 'OHARA','', '', ''"));
        EXPECT_FALSE(w.txtEntry->isVisible());

        ClickCell(list, 1, 7);
        // Month 13 and day 45 do not exist, so the window refuses this itself. The list keeps the
        // refused text, yet the next typing is saved as 12/16/2026 alone, so the old text does not
        // stay in front of it.
        QTest::keyClicks(w.txtEntry, "13/45/2026");
        dialogs.Expect("Invalid Date!").WithStyle(ui::vbCritical);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_EQ(list.TextMatrix(1, 7), "13/45/2026");
        QTest::keyClicks(w.txtEntry, "12/16/2026");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        // A save sends the row's receipt details together: OHARA goes along again with the new
        // date.
        EXPECT_TRUE(sent().contains("Billing..spTolv_SaveReceivedInvoice '00000042', 'OHARA','12/16/2026', '', ''"));
        ClickCell(list, 1, 9);
        QTest::keyClicks(w.txtEntry, "by courier");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);

        // With the company cleared, the search goes by invoice number and fills the list anew, so
        // the values below come from the database and not from what was typed over the cells.
        w.txtAccount[0]->clear();
        SearchInvoicesFor(w, "00000042");
        EXPECT_EQ(list.TextMatrix(1, 4), "OHARA");
        EXPECT_EQ(list.TextMatrix(1, 7), "12/16/2026");
        EXPECT_EQ(list.TextMatrix(1, 9), "BY COURIER");
    });
    openers::FindCommand("mnuInvoicingReprint")();
    // The checks above run inside the handler, so they would be skipped without a sound if the
    // window never opened.
    EXPECT_EQ(modals.Shown<frmInvoiceReprinting>(), 1);
}

// A date the window lets through is one the server reads ("7-Mar-2025" is kept as the 7th of March); a date
// the server refuses (before its calendar) is reported with the server's message and the box is emptied
// for another try, nothing saved.
TEST_F(InvoicingTest, ADateTheWindowAcceptsIsSavedAndOneTheServerRefusesEmptiesTheBox)
{
    GenerateC001();
    modals.On<frmInvoiceReprinting>([this](frmInvoiceReprinting& w) {
        SearchInvoicesFor(w, "C001");
        ui::FlexGrid& list = *w.grdInvoices;
        ClickCell(list, 1, 7);
        QTest::keyClicks(w.txtEntry, "7-Mar-2025");
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        EXPECT_FALSE(w.txtEntry->isVisible());

        ClickCell(list, 1, 8);
        // A real date to the window, but SQL Server's datetime begins in 1753, so the conversion
        // fails there.
        QTest::keyClicks(w.txtEntry, "1/1/1700");
        dialogs.Expect("Conversion failed when converting date and/or time from character string '1/1/1700'.")
            .WithStyle(ui::vbCritical);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        // After a refusal by the server the box stays open and empty, ready for another date in
        // the same cell.
        EXPECT_TRUE(w.txtEntry->isVisible());
        EXPECT_EQ(w.txtEntry->text(), "");

        w.txtAccount[0]->clear();
        SearchInvoicesFor(w, "00000042");
        // Shown month first, whatever form was typed: 7-Mar-2025 comes back as 03/07/2025. Column
        // 8 stays empty because its date was never saved.
        EXPECT_EQ(list.TextMatrix(1, 7), "03/07/2025");
        EXPECT_EQ(list.TextMatrix(1, 8), "");
    });
    openers::FindCommand("mnuInvoicingReprint")();
}

TEST_F(InvoicingTest, SearchOfAMissingInvoiceNumberStopsSilentlyAndAnUnknownCompanyIsRefused)
{
    modals.On<frmInvoiceReprinting>([this](frmInvoiceReprinting& w) {
        // No message box is queued for this search: a number that finds nothing just leaves the
        // list disabled.
        SearchInvoicesFor(w, "12345X");
        EXPECT_FALSE(w.grdInvoices->isEnabled());
        w.txtAccount[0]->clear();
        // An unknown company code opens the code list. Here it is closed without a choice, and
        // after that the window reports the code and empties the box. Both answers have to be in
        // place before the search starts.
        modals.OnClass("frmCodeList", [](ui::Form& list) { list.Unload(); });
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        SearchInvoicesFor(w, "NOSUCH");
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_FALSE(w.grdInvoices->isEnabled());
    });
    openers::FindCommand("mnuInvoicingReprint")();
}

TEST_F(InvoicingTest, ReprintChoosesTheSnapshotLayoutAndTheInvoicesValues)
{
    GenerateC001();
    report::ShowRecorder shown;
    modals.On<frmInvoiceReprinting>([this](frmInvoiceReprinting& w) {
        SearchInvoicesFor(w, "00000042");
        w.fltOptions[0]->click();
        // With the snapshot rows gone, the same button in the same window falls back to the plain
        // statement. The snapshot is therefore looked for at each print and not remembered from
        // the search.
        exec({"DELETE FROM Billing..tbEndorsementReprint"});
        w.fltOptions[0]->click();
        EXPECT_TRUE(w.isVisible());
    });
    openers::FindCommand("mnuInvoicingReprint")();
    ASSERT_EQ(shown.Records().size(), 2);
    EXPECT_TRUE(shown.Records()[0].layoutPath.endsWith("\\OriginalBillingStatementReprint.rpt"));
    EXPECT_EQ(shown.Records()[0].caption, "Original Billing Statement");
    // The search was by invoice number, yet C001 and the company's names are filled in, so they
    // come from the invoice found. The order matters, as the values are passed to the report by
    // position.
    EXPECT_EQ(shown.Records()[0].parameters, QVariantList({"1 Hospital Road", "ACME HEALTH", "", "MARIA SANTOS",
                                                           "HR HEAD", "Clerk", "", "I", "00000042", "C001", ""}));
    EXPECT_TRUE(shown.Records()[1].layoutPath.endsWith("\\OriginalBillingStatement.rpt"));
}

TEST_F(InvoicingTest, PickerModeHandsTheInvoiceBackAndTheMenuReprintsAfterIt)
{
    GenerateC001();
    frmInvoiceReprinting& picker = frmInvoiceReprinting::Default();
    // Set before the window is shown: with this report type the A key hands the chosen invoice
    // back to the caller and prints nothing.
    picker.ReportType = "UNPAID BILLS";
    report::ShowRecorder shown;
    modals.On<frmInvoiceReprinting>([](frmInvoiceReprinting& w) {
        SearchInvoicesFor(w, "C001");
        QTest::keyClick(w.grdInvoices, Qt::Key_A);
    });
    picker.Show(ui::Modal);
    // The shared instance outlives its closing, so the caller reads the choice from its fields
    // after the modal call returns.
    EXPECT_EQ(picker.InvoiceNum, "00000042");
    EXPECT_EQ(picker.AccountNum, "C001");
    EXPECT_EQ(picker.AccountName, "ACME HEALTH");
    EXPECT_TRUE(shown.Records().isEmpty());

    modals.On<frmInvoiceReprinting>([](frmInvoiceReprinting& w) {
        SearchInvoicesFor(w, "C001");
        w.fltOptions[0]->click();
    });
    // The menu has to open the window for printing again, even though the shared instance was just
    // used as a picker. The one record is this print.
    openers::FindCommand("mnuInvoicingReprint")();
    EXPECT_EQ(shown.Records().size(), 1);
}

TEST_F(InvoicingTest, EveryReprintLayoutPrintsTheInvoicesStays)
{
    GenerateC001();
    const invoicing::ReprintValues values{.accountCode = "C001",
                                          .header = {"ACME HEALTH", "", "MARIA SANTOS", "HR HEAD"},
                                          .invoiceNumber = "00000042",
                                          .patientType = "I",
                                          .sender = "Clerk",
                                          .hospitalAddress = "1 Hospital Road"};
    // Each layout is paired with the kind of parameter list it expects. D, used by the two clinic
    // details, is tested here, since the rule table above looks at the first report alone.
    const struct {
        const char* file;
        invoicing::ReprintList list;
    } layouts[] = {
        {"OriginalBillingStatement_ClassReprint", invoicing::ReprintList::C},
        {"OriginalBillingStatement_Class", invoicing::ReprintList::C},
        {"Transmittal_Clinic", invoicing::ReprintList::K},
        {"Transmittal_Clinic_Detailed", invoicing::ReprintList::D},
        {"Transmittal_Clinic_Detailed_YORBE", invoicing::ReprintList::D},
        {"Transmittal_HMO", invoicing::ReprintList::H},
        {"OriginalBillingStatement_Form3", invoicing::ReprintList::F},
        {"OriginalBillingStatementReprint", invoicing::ReprintList::O},
        {"OriginalBillingStatementReprint_PDF", invoicing::ReprintList::O},
        {"OriginalBillingStatement", invoicing::ReprintList::O},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.file);
        // The parameters are built for the layout's kind from one common set of values, then the
        // report is run to text. A layout whose parameters do not fit it would fail to show the
        // patient or the 13,345.60.
        const QString text = PrintedText(ModTOLV::ReportsFolder + "\\" + layout.file + ".rpt",
                                         invoicing::ReprintParameters(layout.list, values));
        EXPECT_TRUE(text.contains("CRUZ, JUAN P")) << text.toStdString();
        EXPECT_TRUE(text.contains("13,345.60"));
    }
}
