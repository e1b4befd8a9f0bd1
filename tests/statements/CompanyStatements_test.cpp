/*
 * Exercises the company statement rules and the windows that print them. The plain tests call the
 * rule functions directly and compare file names, parameter lists, captions and SQL text. The
 * fixture tests open a window against an embedded database, with a script registered before the
 * window opens; the script types, clicks and checks while the window is up. What would have gone
 * to the viewer is caught by a ShowRecorder, which must exist before the print click. The expected
 * values rest on the rows and ModTOLV settings made in SetUp, so a change there moves them.
 */
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/components/Billing.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "statements/CompanyStatements.h"
#include "statements/CompanyStatementsCommands.h"
#include "statements/StatementsCommands.h"
#include "statements/frmStatementOfAccounts.h"
#include "statements/frmStatementOfAccountsVrelFormat.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/PrintedReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using statements::OverallStatementFormat;

// A clerk, two companies (one with its officer), a section head, a user with a name and one without,
// and a ledger line of the company in the period, on the shipped layouts.
class CompanyStatementsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    // The database is opened first, because the billing component is then given connection_ and
    // the rows are inserted through it. The business date set here, 12/10/2026, is where both date
    // pickers start, so a test that leaves them alone prints a one-day period.
    void SetUp() override
    {
        Open();
        AdoptUser({"00123", "Santos, Ana", "", "", "", false});
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        // The last part of the folder is joined with a backslash, and the tests match a layout
        // path by its ending, such as "\Aging.rpt".
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::BusinessDate = "12/10/2026";
        ModTOLV::HospitalName = "ST. JUDE";
        ModTOLV::HospitalAddress = "Rizal Ave.";
        statements::RegisterCommands();
        // C001's street and barangay are joined with the town and province found through ZIP code
        // 1209, while C002 has no address, so its address prints empty. The ledger line of 5
        // December falls inside a period from 1 to 10 December but outside the pickers' starting
        // period.
        exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Officer, Housestreet, Barangay, ZipCode) "
              "VALUES ('C001', 'Acme Health', 'Mr. Reyes', '5 Ayala Ave.', 'Bel-Air', '1209')",
              "INSERT INTO Build_File..tbcoAddress (ZipCode, Town, Province) VALUES ('1209', 'Makati', "
              "'Metro Manila')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C002', 'Kalinga Care')",
              "INSERT INTO Build_File..tbCoSectionHead (Code, Name, Title, Status) VALUES ('HD01', 'DEMETRIO', "
              "'FINANCE OFFICER', 'Y')",
              "INSERT INTO Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) VALUES "
              "('00777', 'CRUZ', 'ANA', 'B')",
              "INSERT INTO Billing..tbTolvHeadInfo (CollectionHead, Title, HeadName) VALUES ('HEAD', 'Chief', "
              "'H. NAME')",
              "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate, "
              "InvoiceNum) VALUES ('100', 'C001', 'R1', 'RB', 2500, '2026-12-05 10:00:00', 'INV1')"});
    }

    // Opens the window for a kind as the main window does, runs the script on it and closes it.
    void open(const QString& kind, std::function<void(frmStatementOfAccounts&)> script)
    {
        // The handler is registered before the window is opened and keeps its own copy of the
        // script.
        modals.On<frmStatementOfAccounts>([script](frmStatementOfAccounts& w) {
            script(w);
            // A script may already have closed the window by printing, as the detailed endorsement
            // does, so it is unloaded only if still loaded.
            if (w.IsLoaded())
                w.Unload();
        });
        statements::OpenStatementOfAccounts(kind);
    }
    // Emptying the box first makes the typed text its whole content. Tab then leaves the box,
    // which sets off the lookup, so callers can check the name box right after this returns.
    static void enter(QLineEdit* box, const QString& text)
    {
        box->clear();
        support::Type(box, text);
        support::Press(box, Qt::Key_Tab);
    }
};

TEST(CompanyStatementRules, OverallFileFollowsTheFormatBoxes)
{
    // The flags are filled by position, so reordering the members of OverallStatementFormat would
    // change what the rows mean. With the first flag set, the second alone separates the two
    // StatementOfAccount files. With it off, the third and fourth together give a Kestal cut-off
    // file, the third alone the overall cut-off file, the fourth alone the plain Kestal file, and
    // neither the plain overall file. The second flag has no effect in the last row, where the
    // first is off.
    const struct {
        OverallStatementFormat format;
        const char* file;
    } cases[] = {
        {{true, true, true, true, true}, "StatementOfAccountII.rpt"},
        {{true, false, true, true, true}, "StatementOfAccount.rpt"},
        {{false, true, true, true, true}, "KestalFoundation_withCutOff_Details.rpt"},
        {{false, false, true, true, false}, "KestalFoundation_withCutOff.rpt"},
        {{false, false, true, false, true}, "OverAllStatementOfAccount_CutOff.rpt"},
        {{false, false, false, true, true}, "KestalFoundation.rpt"},
        {{false, true, false, false, false}, "OverAllStatementOfAccount.rpt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statements::OverallStatementFile(c.format), c.file);
}

TEST(CompanyStatementRules, KindsTheirFilesValuesAndCaptions)
{
    // One set of inputs serves every case and only reportType changes between them, so the
    // differences in file, values and caption come from the kind. The trailing space in the
    // certifier's name is deliberate: it must come through untouched.
    statements::CompanyStatementInputs in;
    in.accountCode = "C001";
    in.beginDate = "12/01/2026";
    in.endDate = "12/10/2026";
    in.certifierName = "DEMETRIO ";
    in.certifiedByTitle = "FINANCE OFFICER";
    in.userFilter = "00777";
    in.company = {"Acme Health", "Makati", "Mr. Reyes"};
    in.collectionHead = "HEAD";
    in.headName = "H. NAME";
    in.employeeName = "Santos, Ana";
    in.hospitalName = "ST. JUDE";
    in.hospitalAddress = "Rizal Ave.";
    // The values are compared in order, since a layout takes its parameters by position. Company,
    // its address, officer and employee come out in capitals, while the hospital's name and
    // address and the certifier stay as given. Kind "C" passes the collection head's code, "HEAD",
    // where "D" passes the name, "H. NAME".
    const struct {
        const char* kind;
        const char* file;
        QVariantList values;
        const char* caption;
    } cases[] = {
        {"i",
         "OverAllStatementOfAccount.rpt",
         {"C001", "Rizal Ave.", "12/01/2026", "12/10/2026", "DEMETRIO ", "FINANCE OFFICER", "ACME HEALTH", "MAKATI",
          "i", "ST. JUDE"},
         ""},
        {"C",
         "Aging.rpt",
         {"12/01/2026", "12/10/2026", "Rizal Ave.", "ACME HEALTH", "MAKATI", "SANTOS, ANA", "HEAD", "DEMETRIO "},
         "Aging by Company ACME HEALTH"},
        {"D",
         "Aging_Invoice.rpt",
         {"12/01/2026", "12/10/2026", "C001", "1", "Rizal Ave.", "ACME HEALTH", "MAKATI", "SANTOS, ANA", "H. NAME",
          "DEMETRIO ", "MR. REYES"},
         "Aging by Company With Invoice Number ACME HEALTH"},
        {"F",
         "AgingDetailedVer2.rpt",
         {"12/01/2026", "12/10/2026", "C001", "Rizal Ave."},
         "Aging Detailed (Reports Format)"},
        {"Endorsement", "EndorsementSummary.rpt", {"12/01/2026", "12/10/2026", "00777"}, "Endorsement"},
        {"Endorsement OUT PATIENT",
         "EndorsementSummaryOutPatient.rpt",
         {"12/01/2026", "12/10/2026", "00777"},
         "Endorsement OUT PATIENT"},
        {"Endorsement Detailed",
         "TransmittalDetails.rpt",
         {"12/01/2026", "12/10/2026", "00777", "ST. JUDE", "Rizal Ave."},
         "Endorsement Detailed"},
    };
    for (const auto& c : cases) {
        // Adds the kind to any failure message, since the checks below are the same lines for each
        // case.
        SCOPED_TRACE(c.kind);
        in.reportType = c.kind;
        const statements::CompanyStatement statement = statements::CompanyStatementFor(in);
        EXPECT_EQ(statement.file, c.file);
        EXPECT_EQ(statement.values, c.values);
        EXPECT_EQ(statement.caption, c.caption);
    }
    // Kind "E" differs from "D" at index 3: "D" passes "1" there and "E" passes "3".
    in.reportType = "E";
    EXPECT_EQ(statements::CompanyStatementFor(in).values[3], "3");
    in.reportType = "G";
    EXPECT_EQ(statements::CompanyStatementFor(in).subreport, "Classification");
    // The QWT format prints a floating-point zero in place of the hospital's name.
    in.reportType = "A";
    // The format flag stays set on the shared inputs from here on, so a new case that expects the
    // ordinary format belongs above this line.
    in.format.qwtFormat = true;
    const QVariant last = statements::CompanyStatementFor(in).values[9];
    // The type has to be checked as well as the value: QVariant turns text that is not a number
    // into 0.0, so "ST. JUDE" would pass the next check by itself.
    EXPECT_EQ(last.typeId(), QMetaType::Double);
    EXPECT_EQ(last.toDouble(), 0.0);
    // Codes typed by the user reach SQL only quoted.
    EXPECT_EQ(statements::AccountNameStatement("C'1"), "Billing..sp_Tolv_GetAccountName 'C''1'");
    EXPECT_EQ(statements::AgingRecomputeStatement("12/01/2026", "12/10/2026", "7'7"),
              "Billing..sp_BILLING_RepAgingRecompute_ByAccount '12/01/2026','12/10/2026', '7''7'");
    EXPECT_EQ(statements::UserNameQuery("E'1"), "Select Billing.dbo.fncGetUserName( 'E''1') as UserName ");
}

// Follows one aging from typed codes to the recorded show: the lookups fill the boxes, the print
// click recomputes the aging, reads the account and hands the parameters over.
TEST_F(CompanyStatementsTest, AgingByCompanyRecomputesReadsTheAccountAndShows)
{
    report::ShowRecorder shows;
    open("C", [this](frmStatementOfAccounts& w) {
        EXPECT_TRUE(w.Frame2->isVisible());
        EXPECT_FALSE(w.Frame3->isVisible());
        EXPECT_FALSE(w.chkCutOff->isVisible());
        // The beginning date starts at the business date. It is moved to 1 December further down
        // so that the ledger line of 5 December falls in the period.
        EXPECT_EQ(w.dtpBeginningDate->Value(), QDate(2026, 12, 10));
        // The code is typed in small letters to show that the box ends up with capitals before the
        // company's name is read.
        enter(w.txtAccount[0], "c001");
        EXPECT_EQ(w.txtAccount[0]->text(), "C001");
        EXPECT_EQ(w.txtAccount[1]->text(), "Acme Health");
        enter(w.txtCollector[0], "HD01");
        EXPECT_EQ(w.txtCollector[1]->text(), "DEMETRIO");
        EXPECT_EQ(w.CertifiedByTitle(), "FINANCE OFFICER");
        w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
        support::Click(w.optOptions[0]);
        // The window stays open for another print.
        EXPECT_TRUE(w.IsLoaded());
    });
    // The SQL is collected after the window has closed, so it covers the lookups as well as the
    // print.
    const QStringList statementsSent = sent();
    EXPECT_TRUE(
        statementsSent.contains("Billing..sp_BILLING_RepAgingRecompute_ByAccount '12/01/2026','12/10/2026', 'C001'"));
    EXPECT_TRUE(statementsSent.contains("Billing..sp_Tolv_GetAccountName 'C001'"));
    // indexOf gives -1 for a missing statement, which would count as earlier than the other one.
    // The two contains checks above rule that out, so the comparison speaks of order alone.
    EXPECT_LT(
        statementsSent.indexOf("Billing..sp_BILLING_RepAgingRecompute_ByAccount '12/01/2026','12/10/2026', 'C001'"),
        statementsSent.indexOf("Billing..sp_Tolv_GetAccountName 'C001'"));
    // ASSERT ends the test here if nothing was shown, before the first record is read.
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_TRUE(shown.layoutPath.endsWith("\\Aging.rpt"));
    // The address is made of "5 Ayala Ave.", "Bel-Air", "Makati" and "Metro Manila", in capitals.
    // The certifier comes from the name box that code HD01 filled.
    EXPECT_EQ(shown.parameters,
              (QVariantList{"12/01/2026", "12/10/2026", "Rizal Ave.", "ACME HEALTH",
                            "5 AYALA AVE. BEL-AIR MAKATI METRO MANILA", "SANTOS, ANA", "HEAD", "DEMETRIO"}));
    EXPECT_EQ(shown.caption, "Aging by Company ACME HEALTH");
    EXPECT_TRUE(shown.modalViewer);
    EXPECT_FALSE(shown.directPrint);
    // SetUp posts a single ledger line for C001, so the recompute must leave exactly one aging row
    // for it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvRepAgingByAccount WHERE AccountNum = 'C001'").toInt(), 1);
}

// The agings with invoice numbers read the aging by account's rows: each fills them for its period and account
// itself, so that it prints the account's invoiced stays without the plain aging run first. The out-patients' aging
// ("E") prints the visits' invoices alone, a stay's kind read from its number: admission 100 is not among them.
TEST_F(CompanyStatementsTest, TheAgingsWithInvoiceFillWhatTheyPrint)
{
    // A second line gives the account an out-patient visit, P200, beside admission 100. Kind "D"
    // must then print INV1 with 2,500.00 and INV2 with 1,200.00, and kind "E" only INV2.
    exec({"INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, RevenueID, Amount, TransDate, InvoiceNum) "
          "VALUES ('P200', 'C001', 'R2', 'RB', 1200, '2026-12-06 10:00:00', 'INV2')"});
    for (const char* kind : {"D", "E"}) {
        SCOPED_TRACE(kind);
        // A new recorder for each kind keeps the first record that of the kind being tested.
        report::ShowRecorder shows;
        open(kind, [this](frmStatementOfAccounts& w) {
            enter(w.txtAccount[0], "C001");
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
            support::Click(w.optOptions[0]);
        });
        EXPECT_TRUE(
            sent().contains("Billing..sp_BILLING_RepAgingRecompute_ByAccount '12/01/2026','12/10/2026', 'C001'"));
        ASSERT_EQ(shows.Records().size(), 1);
        // The text is read from the prepared report and not from its parameters, so these checks
        // cover the rows the recompute filled.
        const QString printed = support::PrintedReportText(shows.Records()[0].report);
        const bool everyStay = QString(kind) == "D";
        EXPECT_EQ(printed.contains("INV1"), everyStay) << printed.toStdString();
        EXPECT_EQ(printed.contains("2,500.00"), everyStay);
        EXPECT_TRUE(printed.contains("INV2")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("1,200.00"));
    }
}

// Takes one window through a series of entries, each starting from what the last one left in the
// boxes. The print at the end depends on that order: account C002 and an emptied certifier.
TEST_F(CompanyStatementsTest, AccountAndCertifierChecks)
{
    open("I", [this](frmStatementOfAccounts& w) {
        EXPECT_TRUE(w.chkCutOff->isVisible());
        EXPECT_TRUE(w.chkCutOff->isChecked());
        // A numeric code (a personal account) is taken as typed; the name box keeps its text.
        w.txtAccount[1]->setText("earlier");
        enter(w.txtAccount[0], "00001234");
        EXPECT_EQ(w.txtAccount[0]->text(), "00001234");
        EXPECT_EQ(w.txtAccount[1]->text(), "earlier");
        // An unknown code: the pick-list finds nothing to choose, both boxes empty and the entry is refused.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
        // The pick-list's handler and this message are set up before the entry, because both
        // windows come up while enter() is still handling the Tab key.
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        enter(w.txtAccount[0], "NOPE");
        EXPECT_EQ(w.txtAccount[0]->text(), "");
        EXPECT_EQ(w.txtAccount[1]->text(), "");
        // Tab would normally move on, so the focus still being in the code box shows that the
        // entry was refused. The cast gives both sides the same pointer type for the comparison.
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
        // An unknown section head empties the boxes and the title without a message.
        enter(w.txtAccount[0], "C002");
        // A valid head is entered first so that the name and title hold something for the unknown
        // code to clear.
        enter(w.txtCollector[0], "HD01");
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
        enter(w.txtCollector[0], "ZZ");
        EXPECT_EQ(w.txtCollector[1]->text(), "");
        EXPECT_EQ(w.CertifiedByTitle(), "");
        // "All" keeps the typed code in the disabled box, and the statement is made for it.
        w.optOption[0]->setChecked(true);
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        EXPECT_FALSE(w.cmdFind->isEnabled());
        // Ticking this box unticks the cut-off box, which was ticked when the window opened. That
        // is why the plain overall layout is expected below and not the cut-off one.
        w.chkSDSummary->setChecked(true);
        EXPECT_FALSE(w.chkCutOff->isChecked());
        report::ShowRecorder shows;
        support::Click(w.optOptions[0]);
        // Inside the script a failed ASSERT leaves only the lambda, and open() still goes on to
        // unload the window.
        ASSERT_EQ(shows.Records().size(), 1);
        EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\OverAllStatementOfAccount.rpt"));
        // The indexes follow the overall statement's parameter list: 0 is the account, 4 the
        // certifier's name and 6 the company. The certifier is empty because the unknown code "ZZ"
        // cleared it.
        EXPECT_EQ(shows.Records()[0].parameters[0], "C002");
        EXPECT_EQ(shows.Records()[0].parameters[6], "KALINGA CARE");
        EXPECT_EQ(shows.Records()[0].parameters[4], "");
        EXPECT_EQ(shows.Records()[0].caption, "");
    });
}

// Covers the kinds that take a user in place of a company, first for a specific user and then for
// all users.
TEST_F(CompanyStatementsTest, TransmittalKindsFilterByUserAndCloseBeforeTheViewer)
{
    report::ShowRecorder shows;
    open("Endorsement Detailed", [this](frmStatementOfAccounts& w) {
        EXPECT_FALSE(w.Frame2->isVisible());
        EXPECT_TRUE(w.Frame3->isVisible());
        EXPECT_EQ(w.lblTitle->text(), "Endorsement Detailed");
        // The user box is disabled until the second user option is clicked, so that click has to
        // come before any code is typed.
        EXPECT_FALSE(w.txtUserID[0]->isEnabled());
        support::Click(w.optUserOption[1]);
        EXPECT_TRUE(w.txtUserID[0]->isEnabled());
        enter(w.txtUserID[0], "00777");
        // The name is put together as last name, comma, first name and middle name from the
        // password table's row.
        EXPECT_EQ(w.txtUserID[1]->text(), "CRUZ, ANA B");
        // A code nobody has still returns its row: accepted with an empty name.
        enter(w.txtUserID[0], "00999");
        EXPECT_EQ(w.txtUserID[1]->text(), "");
        support::Click(w.optOptions[0]);
        // Unlike the aging, this kind has unloaded its window by the time the click returns, so
        // nothing on the window may be used after it.
        EXPECT_FALSE(w.IsLoaded());
    });
    ASSERT_EQ(shows.Records().size(), 1);
    // Both dates are the business date because the pickers were not touched. The code 00999 is
    // passed on although it has no name.
    EXPECT_EQ(shows.Records()[0].parameters,
              (QVariantList{"12/10/2026", "12/10/2026", "00999", "ST. JUDE", "Rizal Ave."}));
    EXPECT_EQ(shows.Records()[0].caption, "Endorsement Detailed");

    // With users "All" the filter is empty whatever was typed.
    open("Endorsement IN PATIENT", [](frmStatementOfAccounts& w) {
        EXPECT_EQ(w.lblTitle->text(), "Statement of Accounts");
        w.Frame3->show();
        w.txtUserID[0]->setText("00777");
        support::Click(w.optOptions[0]);
    });
    // The recorder spans both prints, so the second statement is at index 1.
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_EQ(shows.Records()[1].parameters[2], "");
}

TEST_F(CompanyStatementsTest, AFailingStatementIsToldAndTheWindowStaysOpen)
{
    // The registry is shared beyond this test, so the real procedure is kept here and put back on
    // the last line. Checks in the test body are EXPECTs, which let it run on to that line; a
    // failed ASSERT would leave the throwing procedure in place for later tests.
    const localserver::ProcedureFn saved =
        localserver::Registry::FindProcedure("Billing", "sp_BILLING_RepAgingRecompute_ByAccount");
    localserver::Registry::AddProcedure("Billing", "sp_BILLING_RepAgingRecompute_ByAccount",
                                        [](auto&, const auto&) -> localserver::ProcedureResult {
                                            throw db::Error("The aging could not be recomputed.");
                                        });
    report::ShowRecorder shows;
    open("C", [this](frmStatementOfAccounts& w) {
        dialogs.Expect("The aging could not be recomputed.").WithStyle(ui::vbCritical);
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        // Qt returns null when no override cursor is set, so this checks that a busy cursor does
        // not outlive the error.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    // The recompute runs before anything is shown, so its failure must leave the recorder empty.
    EXPECT_TRUE(shows.Records().isEmpty());
    localserver::Registry::AddProcedure("Billing", "sp_BILLING_RepAgingRecompute_ByAccount", saved);
}

TEST_F(CompanyStatementsTest, ClientSettingsAtLoad)
{
    // The client code is set before the window is opened, because the boxes are ticked, shown or
    // hidden while it loads.
    ModTOLV::ClientCode = "QWT";
    open("A", [](frmStatementOfAccounts& w) {
        EXPECT_TRUE(w.chkQWTFormat->isChecked());
        EXPECT_TRUE(w.chkSDSummary->isVisible());
        EXPECT_TRUE(w.chkCutOff->isChecked()); // ticked again by the kind's own step
        EXPECT_FALSE(w.chkKestal->isVisible());
    });
    ModTOLV::ClientCode = "KRV";
    open("O", [](frmStatementOfAccounts& w) {
        EXPECT_TRUE(w.chkKestal->isVisible());
        // The details box depends on the Kestal box: it is hidden at load and appears once that
        // box is ticked.
        EXPECT_FALSE(w.chkKestalDetails->isVisible());
        w.chkKestal->setChecked(true);
        EXPECT_TRUE(w.chkKestalDetails->isVisible());
        // Neither picker accepts a date after the business date.
        w.dtpEndingDate->SetValue(QDate(2026, 12, 31));
        EXPECT_EQ(w.dtpEndingDate->Value(), QDate(2026, 12, 10));
    });
}

TEST_F(CompanyStatementsTest, KRVGetsARealWorkbookOfTheReport)
{
    QTemporaryDir profile;
    // The export goes under the user's profile folder, so the variable is pointed at a temporary
    // folder that is deleted with its object when the test ends.
    qputenv("USERPROFILE", profile.path().toUtf8());
    ModTOLV::ClientCode = "KRV";
    // A row the workstation's own recompute left (its connection's).
    exec({"INSERT INTO Billing..tbTolvRepAgingByAccount (AccountNum, IDNum, InvoiceNum, ARDate, Balance, Current0, "
          "SPID) VALUES ('C001', '100', 'INV1', '2026-12-05', 2500, 2500, @@SPID)"});
    // The time of the export is part of the workbook's name. Pinning the clock at 09:30:15 on 10
    // December 2026 makes the stamp 2026.12.10.09.30.15, which the message and the file check
    // below both expect.
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 10), QTime(9, 30, 15)));
    report::ShowRecorder shows;
    open("D", [this](frmStatementOfAccounts& w) {
        enter(w.txtAccount[0], "C001");
        w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
        // The question and the success message are both set up before the click, as they appear
        // while it is being handled. Answering yes is what leads to the export and its message.
        dialogs.Expect("Do you wish to export the report?").WithTitle("Export Report to Disk").Answer(ui::vbYes);
        dialogs
            .Expect("Report was successfully exported to " + QString::fromUtf8(qgetenv("USERPROFILE")) +
                    "\\My Documents\\Aging_Invoice.2026.12.10.09.30.15.xlsx")
            .WithStyle(ui::vbInformation);
        support::Click(w.optOptions[0]);
    });
    // The variable belongs to the whole process, so it is removed before the ASSERTs below, any of
    // which can end the test early.
    qunsetenv("USERPROFILE");
    ASSERT_EQ(shows.Records().size(), 1);
    // Index 10 is the last value of kind "D", the company's officer.
    EXPECT_EQ(shows.Records()[0].parameters[10], "MR. REYES");
    // The message writes this path with backslashes, but the file is looked for with forward
    // slashes, as it lies on disk.
    const QString book = profile.path() + "/My Documents/Aging_Invoice.2026.12.10.09.30.15.xlsx";
    ASSERT_TRUE(QFile::exists(book));
    QProcess unzip;
    // An xlsx workbook is a zip archive that keeps its cell texts in xl/sharedStrings.xml. The -p
    // option writes that entry to standard output, so nothing has to be unpacked; the unzip
    // program must be installed for this test.
    unzip.start("unzip", {"-p", book, "xl/sharedStrings.xml"});
    // This is false when unzip could not be started as well as when it did not finish in time.
    ASSERT_TRUE(unzip.waitForFinished());
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(strings.contains("ACME HEALTH")) << strings.toStdString();
    EXPECT_TRUE(strings.contains("5 AYALA AVE. BEL-AIR MAKATI METRO MANILA")) << strings.toStdString();
    EXPECT_TRUE(strings.contains("INV1")) << strings.toStdString();
}

TEST_F(CompanyStatementsTest, KRVIsOfferedNoCopyOfAReportThatWasNotPrepared)
{
    ModTOLV::ClientCode = "KRV";
    // The folder does not exist, so the layout cannot be found and the report is never prepared.
    ModTOLV::ReportsFolder = "/nowhere";
    open("F", [this](frmStatementOfAccounts& w) {
        // Only the missing-file message is set up, with no export question, although the client is
        // KRV: without a report there is nothing to copy.
        dialogs.Expect(
            "Please contact IT Department for update. Reference (File not found. /nowhere\\AgingDetailedVer2.rpt)");
        support::Click(w.optOptions[0]);
    });
}

TEST_F(CompanyStatementsTest, MainWindowItemsOpenTheWindowWithTheirSettings)
{
    // Each row ties a menu item to the kind it must pass. The two frames exclude each other, so
    // one flag is enough to say which is visible.
    const struct {
        const char* item;
        const char* kind;
        bool userFrame;
    } cases[] = {
        {"mnuInPatientSOA", "I", false},
        {"mnuOutPatientSOA", "O", false},
        {"mnuAllSOA", "A", false},
        {"mnuAgingbyCompany", "C", false},
        {"mnuAgingbyCompanyWithInvoice", "D", false},
        {"mnuAgingbyCompanyOPDInvoice", "E", false},
        {"mnuEndorsementSummary", "Endorsement", true},
        {"mnuTransDetailed", "Endorsement Detailed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The flag proves that the handler ran. Without it, an item that opened no window would
        // skip the checks inside and still pass.
        bool shown = false;
        modals.On<frmStatementOfAccounts>([&](frmStatementOfAccounts& w) {
            shown = true;
            EXPECT_EQ(w.ReportType, c.kind);
            EXPECT_EQ(w.Frame3->isVisible(), c.userFrame);
            EXPECT_EQ(w.Frame2->isVisible(), !c.userFrame);
            // With AR_SCREENSHOT_DIR set, each kind's window is saved as a picture there.
            const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                w.grab().save(folder + "/" + w.ClassName() + "_" + c.item + ".png");
            w.Unload();
        });
        // The command is looked up by its item name and called at once; it was registered by
        // RegisterCommands in SetUp.
        openers::FindCommand(c.item)();
        EXPECT_TRUE(shown);
    }
    bool vrel = false;
    modals.On<frmStatementOfAccountsVrelFormat>([&](frmStatementOfAccountsVrelFormat& w) {
        vrel = true;
        w.Unload();
    });
    // This item opens a different window class, so it has its own handler and stands outside the
    // table.
    openers::FindCommand("mnuSOAVrelFormat")();
    EXPECT_TRUE(vrel);
}

TEST_F(CompanyStatementsTest, CorporateFormatStatement)
{
    report::ShowRecorder shows;
    modals.On<frmStatementOfAccountsVrelFormat>([this](frmStatementOfAccountsVrelFormat& w) {
        // This window starts with the first option and the code box both disabled, so a code can
        // be typed only once the second option has the focus.
        EXPECT_FALSE(w.optOption[0]->isEnabled());
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        // "Specific" taking the focus makes the code box usable and puts the focus there.
        support::Focus(w.optOption[1]);
        EXPECT_TRUE(w.txtAccount[0]->isEnabled());
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
        support::Type(w.txtAccount[0], "C002");
        support::Press(w.txtAccount[0], Qt::Key_Tab);
        support::Click(w.optOptions[0]);
        // An account the procedure does not know: empty company and address.
        w.txtAccount[0]->setText("99999");
        // The second print follows a code put in directly, with no Tab, so the box was never left.
        // The recorded company must still be that of the new code and not the earlier "KALINGA
        // CARE".
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        support::Press(w.txtAccount[0], Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded());
    });
    openers::FindCommand("mnuSOAVrelFormat")();
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\StatementOfAccountVrelFormat.rpt"));
    // The dates are both the untouched business date. The last value is empty because C002 was
    // inserted without an address.
    EXPECT_EQ(shows.Records()[0].parameters,
              (QVariantList{"C002", "12/10/2026", "12/10/2026", "Rizal Ave.", "", "", "KALINGA CARE", ""}));
    EXPECT_EQ(shows.Records()[0].caption, "Statement of Account(Vrel Format)");
    EXPECT_EQ(shows.Records()[1].parameters[6], "");
}

TEST_F(CompanyStatementsTest, TheAdditionalReportsTransmittalsOpenByTheirKindWithTheUserFrame)
{
    // These kinds are opened through the window's general command and not a menu item.
    for (const char* kind : {"Endorsement IN PATIENT", "Endorsement OUT PATIENT", "Endorsement Detailed"}) {
        SCOPED_TRACE(kind);
        bool shown = false;
        modals.On<frmStatementOfAccounts>([&](frmStatementOfAccounts& w) {
            shown = true;
            EXPECT_EQ(w.ReportType, kind);
            EXPECT_TRUE(w.Frame3->isVisible());
            EXPECT_FALSE(w.Frame2->isVisible());
        });
        // The kind travels in formType and must arrive unchanged in ReportType, with the user
        // frame shown in place of the company frame.
        openers::FindCommand("frmStatementOfAccounts")({.formType = kind});
        EXPECT_TRUE(shown);
    }
}

} // namespace
