/*
 * Drives the unpaid-bills window from its menu commands and follows each print from the boxes
 * filled in to the page. The menu command fixes the kind of stay, the window's options give the
 * scope, and the print button sends Billing..sp_Tolv_RepUnpaidBills, which fills
 * Billing..tbTolvRepUnpaidBills. The tests then look at the statements sent, the rows of that
 * table, the layout and parameters kept by a ShowRecorder, and the text of the rendered page. The
 * recorder is created before the print it has to catch, and every dialog is announced before the
 * click that raises it.
 */
#include "ArReportsFixture.h"

#include "arreports/frmSummaryOfUnpaidBills.h"
#include "core/BrowseRequest.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "support/PdfText.h"
#include "support/PinnedClock.h"

#include <QDir>
#include <QProcess>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class SummaryOfUnpaidBills : public ArReportsTest {
protected:
    // Opens the window by a menu command and runs the script on it. The handler is registered
    // first because the command itself shows the window, and the script runs inside that call.
    // Printing leaves the window loaded, so the handler unloads it afterwards unless the script
    // has already done so.
    void open(const char* item, std::function<void(frmSummaryOfUnpaidBills&)> script)
    {
        modals.On<frmSummaryOfUnpaidBills>([script](frmSummaryOfUnpaidBills& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand(item)();
    }
    // The text of a report shown, rendered on paper and read back.
    static QString printed(const report::ShowRecord& shown)
    {
        // The folder is removed when this object goes out of scope, so the text is read back
        // before the function returns.
        QTemporaryDir out;
        report::WritePdf(*shown.report, out.filePath("r.pdf"));
        return support::PdfText(out.filePath("r.pdf"));
    }
};

TEST_F(SummaryOfUnpaidBills, FillsTheWorkTableThenPrintsTheAccountsBills)
{
    report::ShowRecorder shows;
    open("mnuSOAInPatient", [&](frmSummaryOfUnpaidBills& w) {
        // No scope is chosen when the window opens, so a script that wants one account has to
        // click optOption[1] before it enters the code.
        EXPECT_FALSE(w.optOption[0]->isChecked());
        EXPECT_FALSE(w.optOption[1]->isChecked());
        EXPECT_FALSE(w.optOption[2]->isChecked());
        support::Click(w.optOption[1]);
        enter(w.txtAccount[0], "c0002");
        EXPECT_EQ(w.txtAccount[1]->text(), "KALINGA MEDICAL CARE (HMO)");
        enter(w.txtCollector[0], "HD02");
        support::Click(w.optSorting[1]);
        // The number is read up to the comma and taken as a percentage: "12,5" gives 12, which
        // reaches the report as 0.12.
        w.txtRate->setText("12,5");
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        // A null override cursor means that no wait cursor is left on the application once the
        // print is done.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    const QStringList statements = sent();
    const int name = statements.indexOf("Billing..sp_Tolv_GetAccountName 'C0002'");
    const int fill = statements.indexOf("Billing..sp_Tolv_RepUnpaidBills 'C0002', 'I'");
    // indexOf gives -1 for a statement that was not sent. This check rules that out for the name,
    // and the next one fails both when the fill is missing and when it came before the name was
    // looked up.
    ASSERT_GE(name, 0);
    EXPECT_GT(fill, name);
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_TRUE(shown.layoutPath.endsWith("\\UnpaidBills_SortedByPxName.rpt"));
    // The fifth value is compared with itself, so this check fixes the number of parameters and
    // the other six values but not that one.
    EXPECT_EQ(shown.parameters,
              (QVariantList{"Rizal Ave.", "MA. TERESA G. SALAZAR", "KALINGA MEDICAL CARE (HMO)",
                            "HEAD, CREDIT AND COLLECTION", shown.parameters.value(4), 0.12, "Santos, Ana"}));
    EXPECT_EQ(shown.caption, "Summary of Unpaid Bills");
    EXPECT_FALSE(shown.showGroupTree);
    const QString page = printed(shown);
    // The in-patient stays of the account alone, with their balances.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvRepUnpaidBills WHERE AccountNum <> 'C0002' OR PatientType "
                     "<> 'I'")
                  .toInt(),
              0);
    // The count of foreign rows above would also be zero for an empty table, so the table must be
    // shown to hold rows.
    EXPECT_GT(scalar("SELECT COUNT(*) FROM Billing..tbTolvRepUnpaidBills").toInt(), 0);
    const QString stay = scalar("SELECT min(IDNum) FROM Billing..tbTolvRepUnpaidBills").toString();
    EXPECT_TRUE(page.contains(stay)) << page.toStdString();
    EXPECT_TRUE(page.contains("KALINGA MEDICAL CARE (HMO)")) << page.toStdString();

    // The next print replaces the rows, and a new opening forgets the certifier's title.
    open("mnuSOAAll", [](frmSummaryOfUnpaidBills& w) {
        support::Click(w.optOption[1]);
        enter(w.txtAccount[0], "C0001");
        support::Click(w.optOptions[0]);
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvRepUnpaidBills WHERE AccountNum <> 'C0001'").toInt(), 0);
    ASSERT_EQ(shows.Records().size(), 2);
    // These two places held the certifier's name and title in the first print. No collector is
    // entered in this opening, so both are empty.
    EXPECT_EQ(shows.Records()[1].parameters[1], "");
    EXPECT_EQ(shows.Records()[1].parameters[3], "");
}

// The patient type chosen lists the stays of that kind by their numbers, whatever their receivable headers say: an
// admission whose header names no patient type (an older header) is an in-patient's, a visit whose header says "I" is
// not.
TEST_F(SummaryOfUnpaidBills, ThePatientTypeChosenListsTheStaysOfThatKindWhateverTheirHeadersSay)
{
    // Each header contradicts its stay's number: 7000881 is an admission with no patient type,
    // P700882 a visit marked "I". Their ledger amounts differ, so an amount found on a page points
    // to one stay.
    for (
        const char* statement :
        {"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('7000881', '', 'C0002', "
         "NULL)",
         "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('P700882', '', 'C0002', "
         "'I')",
         "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ('7000881', 'C0002', 881.25, "
         "'12/01/2026')",
         "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, Amount, TransDate) VALUES ('P700882', 'C0002', 882.50, "
         "'12/01/2026')"})
        connection_->Execute(statement);
    report::ShowRecorder shows;
    // For each menu command, whether the admission and the visit should be listed. A print that
    // went by the headers would fail the first case twice, leaving out 7000881 and listing
    // P700882.
    const struct {
        const char* item;
        bool admission, visit;
    } cases[] = {{"mnuSOAInPatient", true, false}, {"mnuSOAOutPatient", false, true}, {"mnuSOAAll", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        open(c.item, [](frmSummaryOfUnpaidBills& w) {
            support::Click(w.optOption[1]);
            enter(w.txtAccount[0], "C0002");
            support::Click(w.optOptions[0]);
        });
        ASSERT_FALSE(shows.Records().isEmpty());
        // The recorder lives through all three openings and keeps their records, so the print of
        // the current case is the last one.
        const QString page = printed(shows.Records().last());
        EXPECT_EQ(page.contains("7000881"), c.admission) << page.toStdString();
        EXPECT_EQ(page.contains("881.25"), c.admission) << page.toStdString();
        EXPECT_EQ(page.contains("P700882"), c.visit) << page.toStdString();
    }
}

TEST_F(SummaryOfUnpaidBills, AllKeepsTheAccountAndNoNegativeAmountsLeavesCreditsOut)
{
    report::ShowRecorder shows;
    open("mnuUnpaidNoNegative", [&](frmSummaryOfUnpaidBills& w) {
        // With no scope chosen the account is taken as it stands; "All" keeps it in the disabled box.
        enter(w.txtAccount[0], "anything");
        EXPECT_EQ(w.txtAccount[0]->text(), "ANYTHING");
        w.txtAccount[0]->clear();
        support::Click(w.optOption[0]);
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        support::Click(w.optOptions[0]);
    });
    // The scope "All" goes to the procedure as an empty account, and this menu command asks for
    // 'A', the same patient type that mnuSOAAll sends.
    EXPECT_TRUE(sent().contains("Billing..sp_Tolv_RepUnpaidBills '', 'A'"));
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\UnpaidBills_NoNegativeAmounts.rpt"));
    EXPECT_EQ(shows.Records()[0].parameters[2], "");
    // A rate box left empty reaches the report as zero.
    EXPECT_EQ(shows.Records()[0].parameters[5], 0.0);
    const QString page = printed(shows.Records()[0]);
    // A credit balance is in the work table and not on the page.
    const QString credit = scalar("SELECT min(IDNum) FROM Billing..tbTolvRepUnpaidBills WHERE Balance < 0").toString();
    // An empty string is contained in every page, so the data must really have a credit balance
    // for the next check to mean anything. The positive balance looked for after it shows that the
    // page is not simply blank.
    ASSERT_FALSE(credit.isEmpty());
    EXPECT_FALSE(page.contains(credit)) << page.toStdString();
    EXPECT_TRUE(
        page.contains(scalar("SELECT min(IDNum) FROM Billing..tbTolvRepUnpaidBills WHERE Balance > 0").toString()));
}

// "Business Class" prints the unpaid stays of the class's companies: the printed total is the ledger balance
// of every stay of those companies that still owes, by SQL, and no other account's stay is listed.
TEST_F(SummaryOfUnpaidBills, ABusinessClassPrintsTheUnpaidStaysOfItsCompanies)
{
    report::ShowRecorder shows;
    open("mnuSOAAll", [this](frmSummaryOfUnpaidBills& w) {
        support::Click(w.optOption[2]);
        enter(w.txtAccount[0], "h");
        support::Click(w.optOptions[0]);
    });
    EXPECT_TRUE(sent().contains("Billing..sp_Tolv_RepUnpaidBills 'H', 'A'"));
    ASSERT_EQ(shows.Records().size(), 1);
    // The expected total is worked out from the ledger, not from the work table the report reads.
    // Lines are summed by account and stay, and a stay whose sum rounds to 0.00 drops out: charges
    // of 100.00 with a payment of -100.00 add no row. A negative balance stays in and lowers the
    // total. The join counts only stays that have a header.
    const lang::Currency owed = lang::CurrencyOrZero(
        scalar("SELECT round(sum(Balance), 4) FROM (SELECT round(sum(L.Amount), 4) AS Balance FROM "
               "Billing..tbTolvLedger L JOIN Billing..tbTolvMaster T ON T.IDNum = L.IDNum WHERE L.AccountNum IN "
               "(SELECT AccountNum FROM Build_File..tbCoCompany WHERE Class = 'H') GROUP BY L.AccountNum, "
               "L.IDNum HAVING round(sum(L.Amount), 2) <> 0) X")
            .toString());
    // A sum over no rows is null and would be read as zero, so a positive amount shows that the
    // class has unpaid stays to compare.
    ASSERT_GT(owed, lang::Currency(0));
    const QString page = printed(shows.Records()[0]);
    // Takes the first line that begins with "Total" and ends its label with a figure of two
    // decimals. The figure may hold commas and a minus sign, and the word in the middle of a line
    // does not count.
    const QRegularExpressionMatch total = QRegularExpression(R"((?:^|\n)\s*Total\s+([-\d,]+\.\d\d))").match(page);
    ASSERT_TRUE(total.hasMatch()) << page.toStdString();
    EXPECT_EQ(lang::CurrencyOrZero(total.captured(1)), owed) << page.toStdString();
    EXPECT_TRUE(page.contains("Business class: HEALTH MAINTENANCE ORGANIZATION")) << page.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvRepUnpaidBills WHERE AccountNum NOT IN (SELECT AccountNum "
                     "FROM Build_File..tbCoCompany WHERE Class = 'H')")
                  .toInt(),
              0);
}

TEST_F(SummaryOfUnpaidBills, BusinessClassBrowseAndClientSettings)
{
    // The client code is set before the window opens because the option's caption already reads
    // "Company" when the script starts.
    ModTOLV::ClientCode = "JELTO";
    open("mnuSOAAll", [this](frmSummaryOfUnpaidBills& w) {
        EXPECT_EQ(w.optOption[1]->text(), "Company");
        support::Click(w.optOption[2]);
        // A number is taken as typed; a code is a business class.
        enter(w.txtAccount[0], "123");
        EXPECT_EQ(w.txtAccount[0]->text(), "123");
        enter(w.txtAccount[0], "h");
        EXPECT_EQ(w.txtAccount[0]->text(), "H");
        EXPECT_EQ(w.txtAccount[1]->text(), "HEALTH MAINTENANCE ORGANIZATION");
        // An unknown code raises the message and then the list of codes, so both are prepared
        // before the code is entered. The list is closed without a choice, and the focus has to be
        // back in the account box.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
        dialogs.Expect("Business Code does not exist...").WithStyle(ui::vbCritical);
        enter(w.txtAccount[0], "ZZZ");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
        // The account's "..." raises the browse flag and checks the box at once.
        enter(w.txtAccount[0], "h");
        support::Activate(&w);
        support::Click(w.cmdFind);
        EXPECT_EQ(w.txtAccount[1]->text(), "HEALTH MAINTENANCE ORGANIZATION");
        EXPECT_TRUE(ModTOLV::BrowseRequested);
    });
    // KRV is offered the export.
    ModTOLV::ClientCode = "KRV";
    report::ShowRecorder shows;
    open("mnuSOAOutPatient", [this](frmSummaryOfUnpaidBills& w) {
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        support::Click(w.optOptions[0]);
    });
    // Declining the export does not cancel the print: the report is still shown, once.
    EXPECT_EQ(shows.Records().size(), 1);
}

// The workbook's discharge column holds the day the print shows: a stay discharged at 15:30 is that day's serial
// with no part of a day, so that the sheet's sorting and filtering by day find the day printed.
TEST_F(SummaryOfUnpaidBills, TheWorkbooksDischargeCellIsTheDayThePrintShows)
{
    // The workbook's name carries the time of the export, so the clock is pinned to make the name
    // known in advance: 9:00 on 12/10/2026 gives 2026.12.10.09.00.00.
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    QTemporaryDir profile;
    // The export goes to "My Documents" under the user's profile, which is pointed at a temporary
    // folder here so that the file can be found and is removed afterwards.
    qputenv("USERPROFILE", profile.path().toUtf8());
    ModTOLV::ClientCode = "KRV";
    const QString stay = scalar("SELECT min(L.IDNum) FROM Billing..tbTolvLedger L JOIN Patient_Data..tbPatient P ON "
                                "P.IDNum = L.IDNum WHERE L.AccountNum = 'C0002'")
                             .toString();
    ASSERT_FALSE(stay.isEmpty());
    // The time of day is what matters here: 15:30 would add about 0.6458 to the day's serial if it
    // were carried into the cell.
    exec({"UPDATE Patient_Data..tbPatient SET DcrDate = '2026-11-20 15:30' WHERE IDNum = " + db::Quote(stay)});
    report::ShowRecorder shows;
    open("mnuSOAInPatient", [&](frmSummaryOfUnpaidBills& w) {
        support::Click(w.optOption[1]);
        enter(w.txtAccount[0], "C0002");
        support::Click(w.optSorting[0]);
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbYes);
        dialogs.Expect("Report was successfully exported to " + profile.path() +
                       "\\My Documents\\UnpaidBills.2026.12.10.09.00.00.xlsx");
        support::Click(w.optOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(printed(shows.Records()[0]).contains("11/20/2026"));
    QProcess unzip;
    // An xlsx file is a zip archive, and -p writes the sheet's XML to standard output. The machine
    // needs the unzip program; without it waitForFinished returns false and the test stops here.
    unzip.start("unzip", {"-p", QDir(profile.path()).filePath("My Documents/UnpaidBills.2026.12.10.09.00.00.xlsx"),
                          "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    // A sheet counts days from 12/30/1899, which makes 11/20/2026 the serial 46346. The cell must
    // hold exactly 46346, and no cell may begin with "46346.", as one with a time would.
    const qint64 day = QDate(1899, 12, 30).daysTo(QDate(2026, 11, 20));
    EXPECT_TRUE(sheet.contains(QString("<v>%1</v>").arg(day))) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QString("<v>%1.").arg(day))) << sheet.toStdString();
}

} // namespace

// Two clerks print the summary at once, each for an account, the second's work table filled before the first's
// print reads it: each print lists its own account's stays and none of the other's.
TEST_F(SummaryOfUnpaidBills, TwoWorkstationsPrintingAtOnceEachPrintTheirOwnAccount)
{
    report::ShowRecorder shows;
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    auto print = [this](const QString& account) {
        open("mnuSOAInPatient", [=, this](frmSummaryOfUnpaidBills& w) {
            support::Click(w.optOption[1]);
            enter(w.txtAccount[0], account);
            support::Click(w.optOptions[0]);
        });
    };
    // Finds the first in-patient stay by number that has a positive balance under the account, so
    // that it is certain to belong on that account's page.
    auto owingStay = [this](const QString& account) {
        return scalar("SELECT L.IDNum FROM Billing..tbTolvLedger L JOIN Billing..tbTolvMaster T ON T.IDNum = L.IDNum "
                      "WHERE L.AccountNum = '" +
                      account +
                      "' AND T.PatientType = 'I' GROUP BY L.IDNum HAVING round(sum(L.Amount), 2) > 0 ORDER BY "
                      "L.IDNum")
            .toString();
    };
    const QString first = owingStay("C0002");
    const QString second = owingStay("C0001");
    // Both numbers must exist, since a search for an empty string succeeds on any page.
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    print("C0002");
    // Runs the second print over the other workstation's connection, after the first print has
    // filled its rows and before either page is rendered below. Rows shared between the two would
    // put C0001's stays on the first page.
    AsWorkstation(other, [&] { print("C0001"); });
    ASSERT_EQ(shows.Records().size(), 2);
    const QString firstPage = printed(shows.Records()[0]);
    const QString secondPage = printed(shows.Records()[1]);
    EXPECT_TRUE(firstPage.contains(first)) << firstPage.toStdString();
    EXPECT_FALSE(firstPage.contains(second)) << firstPage.toStdString();
    EXPECT_TRUE(secondPage.contains(second)) << secondPage.toStdString();
    EXPECT_FALSE(secondPage.contains(first)) << secondPage.toStdString();
}
