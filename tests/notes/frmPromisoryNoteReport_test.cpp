/*
 * Drives the window that lists promissory notes from its menu command to the report it shows. The
 * first test covers the period check, the parameters handed to the report and the reset on
 * reopening; the second covers the printed rows and the exported workbook. Expected dialogs are
 * queued before the click that raises them, and the fixture's record of shown reports tells
 * whether anything was printed.
 */
#include "NotesFixture.h"

#include "core/frmMain.h"
#include "notes/frmPromisoryNoteReport.h"
#include "platform/lang/Clock.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Runs the menu's own command, then returns the form's default instance by reference, so the
// caller does not own the window.
frmPromisoryNoteReport& openList()
{
    openers::FindCommand("mnuPromisoryNote")();
    return frmPromisoryNoteReport::Default();
}

} // namespace

TEST_F(NotesTest, TheListChecksItsPeriodAndPassesItsChoices)
{
    // The tests never set the end of the period: it comes from the pinned day, 5 March, which
    // makes a start of 6 March too late.
    support::PinnedClock clock(QDate(2024, 3, 5));
    frmPromisoryNoteReport& w = openList();
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.optReportOption[1]->isChecked());
    EXPECT_TRUE(w.optSorting[0]->isChecked());
    EXPECT_EQ(w.cmdOK->text(), "&OK    ");
    // A start after the end is refused, also once "All" disabled the pickers.
    w.dtpPeriod[0]->SetValue(QDate(2024, 3, 6));
    w.optReportOption[0]->click();
    EXPECT_FALSE(w.dtpPeriod[0]->isEnabled());
    dialogs.Expect("Invalid Report Period...").WithStyle(ui::vbOKOnly).WithTitle("");
    support::Click(w.cmdOK);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_TRUE(shows.Records().isEmpty());

    // A start equal to the end is accepted as a period of one day.
    w.dtpPeriod[0]->SetValue(QDate(2024, 3, 5));
    w.optSorting[1]->click();
    support::Click(w.cmdOK);
    EXPECT_FALSE(w.IsLoaded());
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\ListOfPromisory.rpt"));
    // Both dates are passed even though "All" was chosen and the pickers are disabled.
    EXPECT_EQ(shows.Records()[0].parameters, (QVariantList{"03/05/2024", "03/05/2024", "D", "Demo City", "Y"}));
    EXPECT_EQ(shows.Records()[0].caption, "");
    EXPECT_TRUE(shows.Records()[0].modalViewer);

    // Each opening starts afresh.
    frmPromisoryNoteReport& again = openList();
    EXPECT_TRUE(again.optReportOption[1]->isChecked());
    EXPECT_TRUE(again.optSorting[0]->isChecked());
    EXPECT_TRUE(again.dtpPeriod[0]->isEnabled());
    support::Click(again.cmdCancel);
    EXPECT_FALSE(again.IsLoaded());
}

TEST_F(NotesTest, TheListPrintsThePeriodsNotesAndKrvExportsIt)
{
    // Stay 100's note of 10 December falls inside the period asked for below, while stay 200's is
    // moved to 2 November, before its start.
    exec({"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) VALUES ('00001234', 'CRUZ', 'JUAN')",
          "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, DcrDate) VALUES ('100', '00001234', "
          "'2026-12-05 00:00:00')",
          "INSERT INTO Billing..tbTolvPromisory (IDNum, HospNum, PnNumber, Amount, PromisoryDate) VALUES ('100', "
          "'00001234', '00000130', 9000, '2026-12-10 00:00:00')",
          "UPDATE Billing..tbTolvPromisory SET PromisoryDate = '2026-11-02 00:00:00' WHERE IDNum = '200'"});
    QTemporaryDir profile;
    // The export is written beneath the user profile, so the variable points at a temporary folder
    // during the click and gets its former value back afterwards.
    const QByteArray kept = qgetenv("USERPROFILE");
    qputenv("USERPROFILE", profile.path().toUtf8());
    ModTOLV::ClientCode = "KRV";
    // The time is pinned as well as the day because the export's file name carries both, down to
    // the second; the path computed here must equal the one the window announces.
    support::PinnedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    frmPromisoryNoteReport& w = openList();
    w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
    const QString path =
        ReportExportPath(ModTOLV::ReportsFolder + "\\ListOfPromisory.rpt", profile.path(), lang::Now());
    // Both messages come up while the one click on OK is handled: first the question, then, after
    // Yes, the path written.
    dialogs.Expect("Do you wish to export the report?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to " + path).WithStyle(ui::vbInformation);
    support::Click(w.cmdOK);
    QFile written(profile.path() + "/My Documents/ListOfPromisory.2026.12.14.10.00.00.xlsx");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An xlsx workbook is a ZIP archive, whose first two bytes are "PK"; this tells a real
    // workbook from an empty or plain text file.
    EXPECT_EQ(written.read(2), QByteArray("PK"));
    qputenv("USERPROFILE", kept);
    // Exporting does not replace the showing: the report is still shown once.
    ASSERT_EQ(shows.Records().size(), 1);
    const QString printed = printedText(shows.Records()[0]);
    EXPECT_TRUE(printed.contains("00000130")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("CRUZ, JUAN"));
    EXPECT_TRUE(printed.contains("9,000.00"));
    EXPECT_FALSE(printed.contains("00000127"));
    // The heading says which notes were asked for.
    EXPECT_TRUE(printed.contains("Notes dated 12/01/2026 to 12/14/2026")) << printed.toStdString();
}
