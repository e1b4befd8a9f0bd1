/*
 * Runs the report path from layout file to viewer, printer or export. Prepare loads a layout,
 * points its tables at the current user's connection and sets the parameters; PrepareSubreport
 * does the same for a part of it, and Show opens a viewer or prints. When Prepare fails it shows a
 * message and returns an empty report, which the later calls ignore. Handlers given to modals run
 * while Show is still waiting, so buttons are clicked and the viewer checked there.
 */
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/frmReportViewer.h"
#include "core/frmReportViewervbModal.h"

#include "platform/components/CurrentUser.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportView.h"
#include "platform/report/ShowRecorder.h"

#include "support/PdfText.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/FreshServer.h"

#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using namespace ModTOLV;
using reportoutput::Prepare;
using reportoutput::PrepareSubreport;
using reportoutput::Show;

// A layout of the log rows with two parameters, grouped by user.
const char* const kLogsLayout = R"(<Report name="logs">
  <Parameters><Parameter name="Employee"/><Parameter name="Year" type="Number"/><Parameter name="Third"/></Parameters>
  <Tables><Table name="L" location="Patient_Data.dbo.tbBilling_UserLogin">
    <Command>SELECT EmployeeID, Remarks FROM {Location} WHERE EmployeeID = ISNULL({?Employee}, EmployeeID)</Command>
  </Table></Tables>
  <PageHeader><Row><Field x="0" w="8000" source="#HeaderText1"/></Row><Row><Field x="0" w="8000" source="#HeaderText2"/></Row></PageHeader>
  <Groups><Group source="L.EmployeeID"/></Groups>
  <Detail><Row><Field x="0" w="2000" source="L.EmployeeID"/><Field x="2000" w="6000" source="L.Remarks"/></Row></Detail>
  <Subreports><Report name="Totals"><Parameters><Parameter name="Who"/></Parameters>
    <Tables><Table name="T" location="Password.dbo.tbPasswordMaster"/></Tables></Report></Subreports>
</Report>)";

// Gives a test a fresh in-memory server with two log rows, a signed-in user and a temporary
// reports folder holding two small layouts. Members are initialized in the order they are
// declared, so the server must stay above the connection made from it.
class ReportEngine : public support::UiTest {
protected:
    QTemporaryDir folder;
    std::shared_ptr<localserver::LocalServer> server = support::FreshInMemoryServer();
    std::shared_ptr<db::Connection> connection{server->Connect()};

    void SetUp() override
    {
        CurrentUser = std::make_shared<components::clsCurrentUser>();
        // The server name and user given here are the ones a prepared report's tables must carry.
        CurrentUser->Adopt(connection, components::UserIdentity{"00123", "Clerk", "", "(local)", "ADMIN", false});
        HospitalName = "St. Jude General Hospital";
        HospitalAddress = "12 RIZAL AVENUE, QUEZON CITY";
        ReportsFolder = folder.path();
        Write("logs.rpt", kLogsLayout);
        // The table location has no database part, which makes this layout fail in Prepare.
        Write("nodot.rpt", R"(<Report><Tables><Table name="X" location="tbNoDatabase"/></Tables></Report>)");
        // The rows go into Billing while the layouts name Patient_Data, so a report shows them
        // only if Prepare has moved its tables to Billing.
        connection->Execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) VALUES (1, "
                            "'E01', 'Open User Logs;')");
        connection->Execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) VALUES (2, "
                            "'E02', 'Exit program;')");
        report::SetPrintFolder(folder.filePath("printed"));
    }

    // The print folder is a setting outside the fixture, and the temporary folder is deleted with
    // the fixture, so the setting must not outlive the test.
    void TearDown() override { report::SetPrintFolder(QString()); }

    void Write(const QString& name, const char* xml)
    {
        QFile f(folder.filePath(name));
        // A failed ASSERT leaves Write but not the test that called it, so the test would go on
        // without the file. The file is flushed and closed when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }

    // The layout path as the program writes it: the reports folder, a backslash and the file name.
    QString Layout(const QString& name) const { return ReportsFolder + "\\" + name; }

    QString Contact(const QString& reference) const
    {
        return "Please contact IT Department for update. Reference (" + reference + ")";
    }
};

TEST_F(ReportEngine, PreparedReportReadsBillingThroughTheUsersConnection)
{
    // While the recorder lives, Show is written down instead of opening a window, so this test
    // needs no modal handler.
    report::ShowRecorder shows;
    const reportoutput::PreparedReport prepared = Prepare(Layout("logs.rpt"), {"E01", "2026", "x", "ignored extra"});
    ASSERT_TRUE(prepared);
    const report::DatabaseTable& table = prepared->Tables()[0];
    // The database in the layout, Patient_Data, is replaced by Billing; owner and table name stay.
    EXPECT_EQ(table.Location(), "Billing.dbo.tbBilling_UserLogin");
    EXPECT_EQ(table.Server(), "(local)");
    EXPECT_EQ(table.DatabaseName(), "Billing");
    EXPECT_EQ(table.User(), "ADMIN");
    EXPECT_EQ(table.Connection(), connection);
    // The hospital name is put in capitals and the address in capitalized words, whatever the case
    // of the settings.
    EXPECT_EQ(prepared->HeaderText1, "ST. JUDE GENERAL HOSPITAL");
    EXPECT_EQ(prepared->HeaderText2, "12 Rizal Avenue, Quezon City");
    // Year is a Number parameter, so the text "2026" has to arrive as a number.
    EXPECT_EQ(prepared->ParameterFields()[1].CurrentValue(), 2026.0);
    // One of the two log rows belongs to E01. The group adds no line of its own, since the layout
    // gives it no header or footer.
    EXPECT_EQ(prepared->Fill().body.size(), 1);
    EXPECT_TRUE(connection->Log().Texts().last().endsWith("WHERE EmployeeID = ISNULL('E01', EmployeeID)"));

    PrepareSubreport(prepared, "Totals", {"E01"});
    Show(prepared, {.caption = "User Logs"});
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_EQ(shown.layoutPath, Layout("logs.rpt")); // as the caller wrote it
    // The record keeps the list as it was passed, including the fourth value, for which the layout
    // has no parameter.
    EXPECT_EQ(shown.parameters, QVariantList({"E01", "2026", "x", "ignored extra"}));
    ASSERT_EQ(shown.subreports.size(), 1);
    EXPECT_EQ(shown.subreports[0].first, "Totals");
    EXPECT_EQ(shown.subreports[0].second, QVariantList({"E01"}));
    EXPECT_EQ(shown.caption, "User Logs");
    EXPECT_FALSE(shown.showGroupTree);
    EXPECT_FALSE(shown.directPrint);
    // No viewer was chosen in the options, so the modal one is the default, as are the hidden
    // group tree and showing instead of printing.
    EXPECT_EQ(shown.viewer, "frmReportViewervbModal");
}

TEST_F(ReportEngine, ShortAndEmptyParameterListsLeaveTheRestWithoutValues)
{
    const reportoutput::PreparedReport one = Prepare(Layout("logs.rpt"), {"E01"});
    EXPECT_TRUE(one->ParameterFields()[0].HasCurrentValue());
    EXPECT_FALSE(one->ParameterFields()[1].HasCurrentValue());
    const reportoutput::PreparedReport none = Prepare(Layout("logs.rpt"), {});
    for (const report::ParameterField& p : none->ParameterFields())
        EXPECT_FALSE(p.HasCurrentValue());
    // A parameter without a value reaches the query as NULL, so ISNULL falls back to the column
    // itself and the condition holds for both rows.
    EXPECT_EQ(none->Fill().body.size(), 2); // no employee: both users
}

TEST_F(ReportEngine, FailuresShowTheReferenceAndTurnTheRestOfThePrintIntoNothing)
{
    // Three steps can fail: finding the file, moving a table whose location names no database, and
    // converting a parameter to its type. The message passes on the reason as its reference.
    const struct {
        const char* file;
        QVariantList parameters;
        QString reference;
    } cases[] = {
        {"missing.rpt", {}, "File not found. " + Layout("missing.rpt")},
        {"nodot.rpt", {}, "Invalid procedure call or argument"},
        {"logs.rpt", {"E01", "not a year"}, "The value 'not a year' does not fit the number parameter Year."},
    };
    report::ShowRecorder shows;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs.Expect(Contact(c.reference)).WithStyle(ui::vbCritical).WithTitle(QString());
        const reportoutput::PreparedReport prepared = Prepare(Layout(c.file), c.parameters);
        dialogs.Verify();
        EXPECT_FALSE(prepared);
        PrepareSubreport(prepared, "NoSuchSubreport", {}); // would raise if it ran
        // An empty report must be ignored on both paths, viewer and direct print, so callers can
        // run the sequence without checking Prepare.
        Show(prepared, {.caption = "X", .groupTree = true});
        Show(prepared, {.caption = "X", .directPrint = true});
        EXPECT_TRUE(shows.Records().isEmpty());
    }
    // A failure leaves nothing behind that would stop the next report.
    EXPECT_TRUE(Prepare(Layout("logs.rpt"), {}));
}

TEST_F(ReportEngine, AnUnknownSubreportIsTheCallersError)
{
    // With a report that did load, a wrong subreport name raises an error instead of being ignored
    // or shown as a message.
    EXPECT_THROW(PrepareSubreport(Prepare(Layout("logs.rpt"), {}), "NoSuchSubreport", {}), std::exception);
}

TEST_F(ReportEngine, ModalViewerShowsAtLevelOneThenAtTheSettingsZoom)
{
    ReportViewerZoom = "75";
    int shown = 0;
    // The handler runs once the viewer is up, so the zoom seen here is the one from the setting
    // and no longer the level it was first shown at.
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& f) {
        ++shown;
        EXPECT_EQ(f.Caption(), "User Logs");
        EXPECT_EQ(f.CRViewer1->ZoomLevel(), 75);
        EXPECT_EQ(f.CRViewer1->PageCount(), 1);
        EXPECT_FALSE(f.CRViewer1->GroupTreeVisible());
        EXPECT_TRUE(f.Report);
        f.cmdMore->click();
        // isHidden tells whether the panel itself was hidden, which does not depend on its parent
        // windows being visible.
        EXPECT_FALSE(f.pctMore->isHidden());
        f.cmdMore->click();
        EXPECT_TRUE(f.pctMore->isHidden());
    });
    // A weak pointer watches the report without keeping it alive. The inner block drops the test's
    // own reference, so it expires only if the viewer has let go as well.
    std::weak_ptr<report::Report> held;
    {
        const reportoutput::PreparedReport prepared = Prepare(Layout("logs.rpt"), {});
        held = prepared;
        Show(prepared, {.caption = "User Logs"});
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(held.expired()); // let go when the viewer closed
}

TEST_F(ReportEngine, GroupTreeListsTheGroupsWhenAsked)
{
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& f) {
        EXPECT_TRUE(f.CRViewer1->GroupTreeVisible());
        // Rows E01 and E02 make two groups, so item 1 is E02. A failed ASSERT here leaves only the
        // handler, but it keeps the next line from using a missing item.
        ASSERT_EQ(f.CRViewer1->GroupTree()->topLevelItemCount(), 2);
        EXPECT_EQ(f.CRViewer1->GroupTree()->topLevelItem(1)->text(0), "E02");
    });
    Show(Prepare(Layout("logs.rpt"), {}), {.caption = "Logs", .groupTree = true});
}

// A group's own groups are under its item once the user opens it, each leading to its page; an item without groups of
// its own shows nothing to open.
TEST_F(ReportEngine, GroupTreeShowsAGroupsOwnGroupsWhenItIsOpened)
{
    // Two group levels, user and then remark, give the tree items with items below them.
    Write("nested.rpt", R"(<Report name="nested">
  <Tables><Table name="L" location="Patient_Data.dbo.tbBilling_UserLogin">
    <Command>SELECT EmployeeID, Remarks FROM {Location}</Command>
  </Table></Tables>
  <Groups><Group source="L.EmployeeID"/><Group source="L.Remarks"/></Groups>
  <Detail><Row><Field x="0" w="6000" source="L.Remarks"/></Row></Detail>
</Report>)");
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& f) {
        QTreeWidget* tree = f.CRViewer1->GroupTree();
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        QTreeWidgetItem* user = tree->topLevelItem(1);
        EXPECT_EQ(user->text(0), "E02");
        // The item shows its expand arrow before it has children, because they are added when it
        // is opened; without the forced arrow the user could not open it.
        EXPECT_EQ(user->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        tree->expandItem(user);
        ASSERT_EQ(user->childCount(), 1);
        EXPECT_EQ(user->child(0)->text(0), "Exit program;");
        EXPECT_EQ(user->child(0)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
        // Opening the item a second time must not add its children again.
        tree->collapseItem(user);
        tree->expandItem(user);
        EXPECT_EQ(user->childCount(), 1);
    });
    Show(Prepare(Layout("nested.rpt"), {}), {.caption = "Logs", .groupTree = true});
}

TEST_F(ReportEngine, ZoomSettingThatIsNotAWholeNumberFallsBackToOneHundred)
{
    // Whole numbers are taken, with or without outer spaces. A fraction is not rounded but falls
    // back to 100, and so does 40000, which is above the short limit of 32767.
    const struct {
        const char* setting;
        int zoom;
    } cases[] = {{"75", 75}, {" 150 ", 150}, {"", 100}, {"abc", 100}, {"75.5", 100}, {"40000", 100}};
    for (const auto& c : cases)
        EXPECT_EQ(ViewerZoomFromSetting(c.setting), c.zoom) << c.setting;
}

TEST_F(ReportEngine, PlainViewerStaysAtZoomLevelOne)
{
    // The setting is given a value on purpose, to show that the plain viewer does not read it.
    ReportViewerZoom = "75";
    modals.On<frmReportViewer>([&](frmReportViewer& f) {
        EXPECT_EQ(f.Caption(), "List of Doctors");
        EXPECT_EQ(f.CRViewer1->ZoomLevel(), report::ReportView::PageWidth);
    });
    Show(Prepare(Layout("logs.rpt"), {}), {.caption = "List of Doctors", .modalViewer = false});
    EXPECT_EQ(modals.Shown<frmReportViewer>(), 1);
}

// A landscape page at the setting's 100% is wider than the viewer: it opens fitted to the width, and a zoom
// the user picks afterwards is shown as picked.
TEST_F(ReportEngine, AWidePageOpensFittedToTheViewersWidth)
{
    Write("wide.rpt", R"(<Report name="wide" orientation="landscape"><Tables><Table name="L"
      location="Patient_Data.dbo.tbBilling_UserLogin"/></Tables>
      <Detail><Row><Field x="0" w="2000" source="L.EmployeeID"/></Row></Detail></Report>)");
    for (const char* zoom : {"100", "50"}) {
        SCOPED_TRACE(zoom);
        ReportViewerZoom = zoom;
        modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& f) {
            report::ReportView& view = *f.CRViewer1;
            const int room = view.findChild<QScrollArea*>()->viewport()->width();
            // A landscape letter page is 11 inches wide, so at 96 dots per inch it takes 1056
            // pixels at 100% and 528 at 50%.
            const int atZoom = qRound(11.0 * view.logicalDpiX() * QString(zoom).toInt() / 100.0);
            EXPECT_EQ(view.ZoomLevel(), QString(zoom).toInt());
            // The room depends on the screen the test runs on, so either case may apply. A page
            // that fits keeps its zoom, with two pixels allowed for rounding.
            if (atZoom > room)
                EXPECT_LE(view.ShownPageSize().width(), room);
            else
                EXPECT_NEAR(view.ShownPageSize().width(), atZoom, 2);
            // Once the user picks a zoom, the page gets its full width even where that needs a
            // scroll bar.
            view.Zoom(100);
            EXPECT_NEAR(view.ShownPageSize().width(), qRound(11.0 * view.logicalDpiX()), 2);
        });
        Show(Prepare(Layout("wide.rpt"), {}), {.caption = "Wide"});
    }
}

TEST_F(ReportEngine, PrintButtonClosesTheViewerThePrintImageDoesNot)
{
    // The file name carries the time to the second, so the clock is held still. It also makes the
    // two prints fall in the same second, and the second gets (2) instead of overwriting the
    // first.
    support::PinnedClock clock(QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9)));
    const QString first = folder.filePath("printed/logs 2026-03-04 14.05.09.pdf");
    const QString second = folder.filePath("printed/logs 2026-03-04 14.05.09 (2).pdf");
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& f) {
        f.cmdMore->click();
        // The message appears during the click, so it has to be scripted before it.
        dialogs.Expect("No printer is set up on this workstation. The report was saved to " + first);
        f.imgPrint->click();
        EXPECT_TRUE(f.IsLoaded());
        dialogs.Expect("No printer is set up on this workstation. The report was saved to " + second);
        f.cmdPrint->click();
        EXPECT_FALSE(f.IsLoaded());
    });
    Show(Prepare(Layout("logs.rpt"), {}), {.caption = "Logs"});
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
}

TEST_F(ReportEngine, DirectPrintPrintsWithoutAViewer)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9)));
    // Direct print names its file as the viewer's buttons do, from the layout name and the time.
    dialogs.Expect("No printer is set up on this workstation. The report was saved to " +
                   folder.filePath("printed/logs 2026-03-04 14.05.09.pdf"));
    // no modal handler: a viewer would fail the test
    Show(Prepare(Layout("logs.rpt"), {}), {.caption = "Logs", .directPrint = true});
}

// Paper shows the rows as they are when it prints, not as an earlier look at the report found them.
TEST_F(ReportEngine, DirectPrintReadsTheRowsAfresh)
{
    support::PinnedClock clock(QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9)));
    const QString pdf = folder.filePath("printed/logs 2026-03-04 14.05.09.pdf");
    const reportoutput::PreparedReport prepared = Prepare(Layout("logs.rpt"), {});
    // This first Fill reads the rows before the update. If printing reused that result, the PDF
    // would still hold the old remark.
    prepared->Fill();
    connection->Execute("UPDATE Billing..tbBilling_UserLogin SET Remarks = 'Printed afresh;' WHERE EmployeeID = 'E02'");
    dialogs.Expect("No printer is set up on this workstation. The report was saved to " + pdf);
    Show(prepared, {.caption = "Logs", .directPrint = true});
    EXPECT_TRUE(support::PdfText(pdf).contains("Printed afresh;"));
}

TEST_F(ReportEngine, ExportsWriteTheChosenFileAndACancelWritesNothing)
{
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& f) {
        f.cmdMore->click();
        // The typed name is adjusted to the export: logs.xls is written as logs.xlsx, and the bare
        // name below becomes logs.rtf.
        dialogs.ExpectSaveFile().Answer(folder.filePath("logs.xls"));
        f.imgExcel->click();
        dialogs.ExpectSaveFile().Answer(folder.filePath("logs"));
        f.imgRTF->click();
        // After a cancel no message is scripted, because the export should end silently.
        dialogs.ExpectSaveFile().Cancel();
        f.imgRTF->click();
        // The folder does not exist, so the write fails. The clerk gets a message and the viewer
        // stays open for another try.
        dialogs.ExpectSaveFile().Answer(folder.filePath("no/such/folder/x.rtf"));
        dialogs
            .Expect("The report could not be exported: The file " + folder.filePath("no/such/folder/x.rtf") +
                    " cannot be written: " + "No such file or directory")
            .WithStyle(ui::vbCritical);
        f.imgRTF->click();
        EXPECT_TRUE(f.IsLoaded());
    });
    Show(Prepare(Layout("logs.rpt"), {}), {.caption = "Logs"});
    EXPECT_TRUE(QFile::exists(folder.filePath("logs.xlsx")));
    EXPECT_TRUE(QFile::exists(folder.filePath("logs.rtf")));
}

// The name the export makes of what was typed ("march" or "march.xls" becoming march.xlsx) may be a workbook
// already there: it is replaced only when the clerk says so, read back byte by byte.
TEST_F(ReportEngine, AWorkbookTheExportsNameWouldReplaceIsReplacedOnlyWhenTheClerkSaysSo)
{
    // These bytes are no real workbook, so an export that overwrote the file could not leave the
    // same content.
    const QByteArray kept("THE MARCH WORKBOOK");
    {
        QFile march(folder.filePath("march.xlsx"));
        ASSERT_TRUE(march.open(QIODevice::WriteOnly));
        march.write(kept);
    }
    // The file is opened anew at each call, so the comparison sees what is on disk now; a missing
    // file reads as empty.
    const auto bytes = [this] {
        QFile march(folder.filePath("march.xlsx"));
        return march.open(QIODevice::ReadOnly) ? march.readAll() : QByteArray();
    };
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& f) {
        f.cmdMore->click();
        // All three names become march.xlsx, by adding, replacing or completing the extension. The
        // save dialog was asked about another name, so the export must ask about the real one
        // itself.
        for (const char* typed : {"march", "march.xls", "march."}) {
            dialogs.ExpectSaveFile().Answer(folder.filePath(typed));
            dialogs.Expect("march.xlsx already exists.\nDo you want to replace it?")
                .WithStyle(ui::vbYesNo | ui::vbExclamation)
                .Answer(ui::vbNo);
            f.imgExcel->click();
            EXPECT_EQ(bytes(), kept) << typed;
        }
        // Typed as it is named, the save dialog itself asked.
        dialogs.ExpectSaveFile().Answer(folder.filePath("march.xlsx"));
        f.imgExcel->click();
        // An .xlsx file is a zip archive, and those start with the letters PK.
        EXPECT_TRUE(bytes().startsWith("PK"));
        // The workbook just exported also starts with PK, so it is replaced by an empty file. The
        // check after the Yes can then pass only if the export wrote again.
        QFile::remove(folder.filePath("march.xlsx"));
        QFile(folder.filePath("march.xlsx")).open(QIODevice::WriteOnly);
        dialogs.ExpectSaveFile().Answer(folder.filePath("march"));
        dialogs.Expect("march.xlsx already exists.\nDo you want to replace it?").Answer(ui::vbYes);
        f.imgExcel->click();
        EXPECT_TRUE(bytes().startsWith("PK"));
        f.Unload();
    });
    Show(Prepare(Layout("logs.rpt"), {}), {.caption = "Logs"});
}

TEST_F(ReportEngine, UserLogsPrintFromTheShippedLayoutAsTheLogViewerAsksForThem)
{
    // The layout comes from the source tree, so AR_SOURCE_DIR must be set where the tests run. The
    // backslash matches the way the program writes its paths.
    ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    // The rows were inserted without a login date; this one falls inside the range asked for
    // below.
    connection->Execute("UPDATE Billing..tbBilling_UserLogin SET LoginDate = '03/02/2026 09:30:00'");
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& f) {
        EXPECT_EQ(f.CRViewer1->PageCount(), 1);
        QStringList details;
        // The filled body may also hold lines that are not details, so those are skipped before
        // cells are read by position.
        for (const report::Line& line : f.Report->Fill().body)
            if (line.kind == report::LineKind::Detail)
                details << line.cells[0].text + " " + line.cells[4].text;
        EXPECT_EQ(details, QStringList({"E01 Open User Logs;", "E02 Exit program;"}));
        EXPECT_EQ(f.Report->Fill().pageHeader[0].cells[0].text, "ST. JUDE GENERAL HOSPITAL");
    });
    // The end of the range carries a time just before midnight, so logins during the last day are
    // included.
    Show(Prepare(ReportsFolder + "\\listuserlogs.rpt",
                 {"3", "", "03/01/2026", "03/31/2026 23:59:59.99", HospitalName, HospitalAddress}),
         {.caption = "User Logs"});
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 1);
}

TEST_F(ReportEngine, ExportFileNamesTakeTheExportsExtension)
{
    // A missing or bare extension is completed and .xls becomes .xlsx, while a matching one is
    // kept in the case it was typed. For an RTF export .doc is also left as it is.
    EXPECT_EQ(ExportFileName("/tmp/a.xls", "xlsx"), "/tmp/a.xlsx");
    EXPECT_EQ(ExportFileName("/tmp/a", "xlsx"), "/tmp/a.xlsx");
    EXPECT_EQ(ExportFileName("/tmp/a.XLSX", "xlsx"), "/tmp/a.XLSX");
    EXPECT_EQ(ExportFileName("/tmp/a.rtf", "rtf"), "/tmp/a.rtf");
    EXPECT_EQ(ExportFileName("/tmp/a.", "rtf"), "/tmp/a.rtf");
    EXPECT_EQ(ExportFileName("/tmp/notes.doc", "rtf"), "/tmp/notes.doc");
}

} // namespace
