/*
 * Drives the per-doctor window through its menu commands and checks the report that each button
 * hands to the viewer, along with the files that exports leave behind. The fixture hooks the
 * viewer, so a click on a view button ends in file_, parameters_ and details_, which the test
 * compares once the click has returned. Those three members describe the latest viewer shown, so a
 * second report in one test replaces the first. Answers to message boxes are queued before the
 * click that raises them, because the click runs the whole exchange before it returns.
 */
#include "DoctorsFixture.h"

#include "core/frmReportViewervbModal.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "platform/components/FileSystemObject.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Window = frmPerDoctorPerOR;

// Fills the report and turns its body into one string per detail line, leaving out lines of other
// kinds. Rules and empty cells are skipped, so the parts are not fixed columns: a line with cells
// "A", "" and "B" gives "A|B".
QStringList detailTexts(report::Report& r)
{
    QStringList out;
    for (const report::Line& line : r.Fill().body)
        if (line.kind == report::LineKind::Detail) {
            QStringList parts;
            for (const report::Cell& c : line.cells)
                if (!c.style->rule && !c.text.isEmpty())
                    parts << c.text.trimmed();
            out << parts.join(u'|');
        }
    return out;
}

class DisbursementReports : public DoctorsTest {
protected:
    // QTemporaryDir removes its folder when the fixture is destroyed, so the rendered files do not
    // outlive the test.
    QTemporaryDir pdfs_;
    QString file_;
    // Values are compared by index, with the period's start and end at 0 and 1. A report parameter
    // added or moved shifts what the tests below expect.
    QVariantList parameters_;
    QStringList details_;

    void SetUp() override
    {
        DoctorsTest::SetUp();
        // What the viewer shows: the report's file, its values by position and its detail lines, rendered.
        modals.On<frmReportViewervbModal>([this](frmReportViewervbModal& viewer) {
            EXPECT_EQ(viewer.Caption(), "P. S. Disbursements");
            report::Report& r = *viewer.Report;
            file_ = QFileInfo(components::FileSystemObject::LocalPath(r.FilePath())).fileName();
            // The loop below appends, so without this a second report in the same test would add
            // its values behind those of the first.
            parameters_.clear();
            for (report::ParameterField& p : r.ParameterFields())
                parameters_ << p.CurrentValue();
            details_ = detailTexts(r);
            const QString pdf = pdfs_.filePath(file_ + ".pdf");
            // Rendering is part of the check: QFileInfo gives size 0 for a missing file as well as
            // an empty one, so either fails the expectation below.
            report::WritePdf(r, pdf);
            EXPECT_GT(QFileInfo(pdf).size(), 0) << file_.toStdString();
        });
    }
    Window& open(const char* command) { return openDecember(command); }
    // Queues the answer No to the export question. It has to be called before the click that asks
    // it.
    void noExport() { dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo); }
};

// Runs one table row after another, each in a window of its own: open by menu command, choose
// options, queue the export answer, click, compare.
TEST_F(DisbursementReports, EachBranchPicksItsFileAndValuesByPosition)
{
    const QVariantList common{"12/01/2026", "12/10/2026"};
    struct Case {
        const char* name;
        const char* command;
        std::function<void(Window&)> choose;
        // A pointer to member lets the table name a button before there is a window; it is applied
        // to the window opened for the case.
        QPointer<QPushButton> Window::*button;
        const char* file;
        // An empty list leaves these values unchecked for the case; the two dates are still
        // compared.
        QVariantList positions; // from position 2 on
        int details;
    } cases[] = {
        {"details, all doctors",
         "mnuDetails",
         [](Window&) {},
         &Window::cmdView,
         "rptDoctorsReportDetails.rpt",
         {"", "DEMO GENERAL HOSPITAL", 3, "1 Main St.", "CLERK, ANA", "W", " - BOTH BANK & LOCAL", "I",
          "IN-PATIENT TRANSACTIONS (CASH)"},
         2},
        {"details of one doctor",
         "mnuDetails",
         [](Window& w) {
             w.optReportOption[3]->click();
             QTest::keyClicks(w.txtDoctorID, "1001");
             // The copy choice shows in two values: 3 with " - BOTH BANK & LOCAL" in the case
             // above becomes 4 with " - BANK COPY" here.
             w.optBank->click();
         },
         &Window::cmdView,
         "rptDoctorsReportDetailsPayroll.rpt",
         {"1001", "DEMO GENERAL HOSPITAL", 4, "1 Main St.", "CLERK, ANA", "W", " - BANK COPY", "I",
          "IN-PATIENT TRANSACTIONS (CASH)"},
         1},
        {"summary by day of cash patients",
         "mnuSummary",
         [](Window& w) {
             w.optCash->click();
             w.optGroupDate->click();
         },
         &Window::cmdView,
         "rptDoctorsReportGroupByDay.rpt",
         {},
         0},
        {"summary of AR patients",
         "mnuSummary",
         [](Window& w) { w.optAR->click(); },
         &Window::cmdView,
         "rptDoctorsReportAR.rpt",
         {},
         1},
        {"card summary by tax",
         "mnuSummary",
         [](Window& w) { w.optCardWTax->click(); },
         &Window::cmdViewCard,
         "rptDoctorsReport_Card_GroupbyWTax.rpt",
         {"", "DEMO GENERAL HOSPITAL", 3, "1 Main St.", "CLERK, ANA", "W", "I", "BOTH BANK & LOCAL",
          "IN-PATIENT TRANSACTIONS (CARD)"},
         2},
        {"check summary by day",
         "mnuSummary",
         [](Window& w) { w.optCheckDate->click(); },
         &Window::cmdCheckView,
         "rptDoctorsReport_CheckGroupbyDay.rpt",
         {},
         1},
        {"card details", "mnuDetails", [](Window&) {}, &Window::cmdViewCard, "rptDoctorsReportDetails_Card.rpt", {}, 3},
        {"local copy of one doctor",
         "mnuLocalPosting",
         [](Window& w) { QTest::keyClicks(w.txtDoctorID, "1002"); },
         &Window::cmdView,
         "rptDoctorsReportDetailsPayroll.rpt",
         {"1002", "DEMO GENERAL HOSPITAL", 1, "1 Main St.", "CLERK, ANA", "", " - LOCAL COPY", "I",
          "IN-PATIENT TRANSACTIONS (CASH)"},
         1},
        {"accounting, in-patients by card",
         "mnuAcct",
         [](Window& w) { w.optCard->click(); },
         &Window::cmdView,
         "rptDoctorsReport_AR_POSTED.rpt",
         {"", "DEMO GENERAL HOSPITAL", 3, "1 Main St.", "CLERK, ANA", "W", "", "I", "CD", "CARD TRANSACTION"},
         0},
        {"accounting, out-patients",
         "mnuAcct",
         [](Window& w) {
             // Card is chosen first on purpose to the result: with out-patients chosen after it,
             // the values expected are "CC" and "OUT-PATIENT TRANSACTION", not the "CD" and "CARD
             // TRANSACTION" of the case above.
             w.optCard->click();
             w.optOutPatient->click();
             w.optDetailed->click();
         },
         &Window::cmdView,
         "rptDoctorsReport_AR_POSTED_Details.rpt",
         {"", "DEMO GENERAL HOSPITAL", 3, "1 Main St.", "CLERK, ANA", "W", "", "O", "CC", "OUT-PATIENT TRANSACTION"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the previous case's lines from being counted if this case's button shows no
        // viewer.
        details_.clear();
        Window& w = open(c.command);
        c.choose(w);
        // The check tab asks every client, in words of its own.
        if (c.button == &Window::cmdCheckView)
            dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
        else
            noExport();
        (w.*c.button)->click();
        // Neighbouring cases expect different files, so a name left over from the case before
        // fails here.
        EXPECT_EQ(file_, c.file);
        EXPECT_EQ(parameters_.mid(0, 2), common);
        if (!c.positions.isEmpty())
            EXPECT_EQ(parameters_.mid(2), c.positions);
        EXPECT_EQ(details_.size(), c.details) << details_.join("\n").toStdString();
        // Verified inside the loop, so that a question left unasked is reported under its own
        // case.
        dialogs.Verify();
        w.cmdCancel->click();
    }
}

TEST_F(DisbursementReports, CheckReportAsksEveryClientAndWritesTheWorkbook)
{
    ModTOLV::ClientCode = "DEMO";
    Window& w = open("mnuDetails");
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    // The name is built from the report's file name without its extension, then the date and time
    // to the second, then the workbook's extension.
    const QString path = profile_.path() + "\\My Documents\\rptDoctorsReportDetails_Check.2026.12.10.09.00.00.xlsx";
    dialogs.Expect("Report was successfully exported to " + path);
    w.cmdCheckView->click();
    // The path holds backslashes, so it is looked up through FileSystemObject and not through
    // QFile directly.
    EXPECT_TRUE(components::FileSystemObject().FileExists(path));
    EXPECT_EQ(file_, "rptDoctorsReportDetails_Check.rpt");
    // The amounts agree with each other: 10 percent of 8,000.00 is 800.00, which leaves 7,200.00.
    EXPECT_EQ(details_,
              QStringList{"12/02/2026|DR. ALCANTARA, RAMON|26000104|GARCIA, ANA|8,000.00|10|800.00|0.00|7,200.00"});
}

// No export question is queued here, unlike in the tests above.
TEST_F(DisbursementReports, PostedTransactionsOfAPeriodWithoutAnExportOffer)
{
    // The fees and the posting row get the same document number, I261210CC, which ties the fees to
    // a posting for 12/01 to 12/10.
    exec({"UPDATE Billing..tbBillDoctorsFee SET DisbDocNumber = 'I261210CC' WHERE PaymentType = 'CC' AND "
          "PatientClass = 'I'",
          "INSERT INTO Billing..tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, CopyType, PatientClass, "
          "Kind) VALUES ('I261201261210CC', 'I261210CC', '2026-12-01', '2026-12-10', 3, 'I', 'CC')"});
    // Registered before the menu command, since the window is worked from inside this hook while
    // run() is under way.
    modals.On<Window>([](Window& w) {
        // One picker sets both ends of the period: 12/05 comes back as start and as end, a day
        // inside the posted period.
        w.dtpReportDate[0]->SetValue(QDate(2026, 12, 5));
        w.optCash->click();
        w.optDetailed->click();
        w.cmdView->click();
    });
    run("mnuPosted");
    EXPECT_EQ(file_, "rptDoctorsReportDetailsPosted.rpt");
    EXPECT_EQ(parameters_.mid(0, 2), (QVariantList{"12/05/2026", "12/05/2026"}));
    // Index 8 is where the cash reports above carry their copy text, such as " - BANK COPY"; here
    // it is empty. Index 9 holds the patient class.
    EXPECT_EQ(parameters_.value(8), "");
    EXPECT_EQ(parameters_.value(9), "I");
    EXPECT_EQ(details_.size(), 2);
}

TEST_F(DisbursementReports, LocalCopyWithoutADoctorPreparesNothing)
{
    Window& w = open("mnuLocalPosting");
    // The expected message ends with the folder and a backslash, with no file name after it:
    // without a doctor no report file is named. The same command with doctor 1002 finds its report
    // in the table above.
    dialogs.Expect("Please contact IT Department for update. Reference (File not found. " + ModTOLV::ReportsFolder +
                   "\\)");
    w.cmdView->click();
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 0);
}

TEST_F(DisbursementReports, TheDisketteIsWrittenToDriveAAndCleaned)
{
    QTemporaryDir drive;
    // Drive A is a setting, so a temporary folder can stand for it while the messages still speak
    // of A:\PAYROLL.dat.
    settings::SaveSetting("OvantaAR", "DISKETTE", "DriveA", drive.path());
    QFile old(drive.filePath("PAYROLL.dat"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // If any of this text or its blank lines survived the export, the count of two lines or the
    // search for OLD at the end would fail.
    old.write("AN OLD REMITTANCE THAT IS LONGER THAN THE NEW ONE\r\n\r\n\r\n\r\n\r\n\r\n");
    old.close();
    // The file pays the in-patients' posted cash disbursement.
    Window& posting = open("mnuDetails");
    dialogs.Expect("Disbursement successfully posted!");
    posting.cmdPost->click();
    posting.cmdCancel->click();
    Window& w = open("mnuATM");
    // Drops what opening the window sent, so that the first statement in the log is the one the
    // click causes.
    connection_->Log().Clear();
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to A:\\PAYROLL.dat");
    w.cmdView->click();
    EXPECT_EQ(sent().value(0), "Billing..sp_Report_BankRemittance_Disk '12/01/2026', '12/10/2026'");
    // The viewer is shown as well, although the file has been exported.
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 1);
    EXPECT_EQ(file_, "DiskStringReport.rpt");
    QFile written(drive.filePath("PAYROLL.dat"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(written.readAll()).split("\r\n");
    // Exactly two parts means the file has two lines and no line break after the last one; a
    // closing break would give a third, empty part.
    ASSERT_EQ(lines.size(), 2) << lines.join("|").toStdString();
    EXPECT_TRUE(lines[0].startsWith("0012345678 ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(" 000000000180000 "));
    EXPECT_TRUE(lines[1].contains("DR. BUENAVENTURA, CARMELA"));
    EXPECT_FALSE(lines.join("").contains("OLD"));
}

// No DriveA setting is made in this test, so there is no folder to write to.
TEST_F(DisbursementReports, WithoutADisketteNothingIsWrittenNorShown)
{
    Window& w = open("mnuATM");
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("Please insert Diskette.").WithTitle("MESSAGE");
    w.cmdView->click();
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 0);
    // The card tab makes no test of its own: its export fails and says so.
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("The report was not exported to A:\\PAYROLL.dat. There is no diskette in drive A.");
    w.cmdViewCard->click();
    // The report still reaches the viewer after the failed export, unlike on the first tab, where
    // the missing diskette stops both.
    EXPECT_EQ(file_, "DiskStringReportCard.rpt");
}

TEST_F(DisbursementReports, SupportingCopiesArePlainTextFilesOfTheirTabsPeriod)
{
    // The card copy supports the fees the card posting disbursed.
    Window& posting = open("mnuDetails");
    posting.cmdGenerate->click();
    // Queued between the two clicks because the message belongs to the card posting, not to
    // cmdGenerate.
    dialogs.Expect("Charges successfully updated!");
    posting.cmdCardPost->click();
    posting.cmdCancel->click();
    Window& w = open("mnuSupport");
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to " + profile_.path() +
                   "\\My Documents\\rptDoctorsReportMBTC_Card.2026.12.10.09.00.00.txt");
    w.cmdViewCard->click();
    // The same file as in the message above, written with forward slashes so that QFile can open
    // it.
    QFile copy(QDir(profile_.path()).filePath("My Documents/rptDoctorsReportMBTC_Card.2026.12.10.09.00.00.txt"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(copy.readAll());
    EXPECT_TRUE(text.contains("DR. ALCANTARA, RAMON")) << text.toStdString();
    EXPECT_EQ(details_.size(), 2);
    // The whole list is compared, so this report takes the two dates and nothing else.
    EXPECT_EQ(parameters_, (QVariantList{"12/01/2026", "12/10/2026"}));

    // Moves the end of the check tab's period alone: the report then runs from 12/01 to 12/05.
    w.dtpReportDate[5]->SetValue(QDate(2026, 12, 5));
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
    w.cmdCheckView->click();
    EXPECT_EQ(file_, "rptDoctorsReportMBTC_Check.rpt");
    EXPECT_EQ(parameters_, (QVariantList{"12/01/2026", "12/05/2026"}));
}

} // namespace
