/*
 * Checks how reportoutput::OfferExport puts its question, writes a report to disk and tells the
 * outcome. Each test scripts the dialogs it expects, runs the offer, compares the returned
 * Exported value and then looks at the files left behind. The dialogs have to be scripted before
 * the call because they come up inside it. ModTOLV::ClientCode is shared state that decides
 * whether an export is offered, so each test sets it first.
 */
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/frmMain.h"
#include "platform/lang/Clock.h"
#include "platform/report/Report.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

using reportoutput::Exported;
using reportoutput::ExportOffer;

// Makes a temporary folder the user's profile, so that exports without a file of their own land in
// its My Documents. The template prints the single word CENSUS, which gives a plain text export a
// known content.
class ExportOfferTest : public support::UiTest {
protected:
    void SetUp() override
    {
        QFile layout(folder_.filePath("Census.rpt"));
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
        layout.write(R"(<Report><ReportHeader><Row><Text x="0" w="2000">CENSUS</Text></Row></ReportHeader></Report>)");
        // Closing flushes the buffered template to disk before Report::Open reads it by path.
        layout.close();
        report_ = report::Report::Open(folder_.filePath("Census.rpt"));
        qputenv("USERPROFILE", folder_.path().toUtf8());
    }
    // The environment belongs to the whole process, so the variable would otherwise carry over
    // into later tests.
    void TearDown() override { qunsetenv("USERPROFILE"); }

    // The pinned time 14:05:09 on 5 March 2026 becomes the stamp 2026.03.05.14.05.09 in the file
    // name.
    QString exportPath() const { return ReportExportPath("\\Census.rpt", folder_.path(), lang::Now()); }
    // Export paths carry backslashes, while Qt's file classes take forward slashes as separators.
    static QString local(const QString& path) { return QString(path).replace('\\', '/'); }

    QTemporaryDir folder_;
    std::shared_ptr<report::Report> report_;
    support::PinnedClock clock_{QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9))};
};

// The question needs a prepared report and either client KRV or an offer marked everyClient.
// Client ZZZ with a plain offer therefore ends as NotOffered, and the same client with everyClient
// set is asked and gets its file.
TEST_F(ExportOfferTest, TheOfferGoesByClientAndAnswerAndTellsOnlyAWrittenFile)
{
    const QString asked = "Do you wish to export the report?";
    struct Case {
        const char* name;
        const char* client;
        bool prepared;
        ExportOffer offer;
        std::optional<int> answer; // none: nothing asked
        Exported result;
    } cases[] = {
        {"another client is not offered the KRV export", "ZZZ", true, {}, std::nullopt, Exported::NotOffered},
        {"a report that was not prepared", "KRV", false, {}, std::nullopt, Exported::NotOffered},
        {"declined", "KRV", true, {}, ui::vbNo, Exported::Declined},
        {"written", "KRV", true, {}, ui::vbYes, Exported::Written},
        {"an offer to every client", "ZZZ", true, {.everyClient = true}, ui::vbYes, Exported::Written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModTOLV::ClientCode = c.client;
        // Taken before the offer runs, because the expected message and the check on disk both
        // need this name.
        const QString path = exportPath();
        if (c.answer) {
            dialogs.Expect(asked).WithStyle(ui::vbYesNo).WithTitle("Export Report to Disk").Answer(*c.answer);
            if (c.result == Exported::Written)
                dialogs.Expect("Report was successfully exported to " + path)
                    .WithStyle(ui::vbInformation)
                    .WithTitle("Information");
        }
        // A null report stands for one that was not prepared.
        EXPECT_EQ(reportoutput::OfferExport(c.prepared ? report_ : nullptr, "\\Census.rpt", c.offer), c.result);
        dialogs.Verify();
        // Checked for the refusals too: a declined or withheld offer must leave no file under the
        // name it would have used.
        EXPECT_EQ(QFile::exists(local(path)), c.result == Exported::Written);
    }
    // The two files written at the same moment are both kept: the second takes a counter.
    EXPECT_EQ(QDir(folder_.filePath("My Documents")).entryList(QDir::Files),
              QStringList({"Census.2026.03.05.14.05.09 (2).xlsx", "Census.2026.03.05.14.05.09.xlsx"}));
}

// Every case starts from the same plain text offer, changes one aspect of it and answers yes, so
// the results differ only by what happens after the question.
TEST_F(ExportOfferTest, AFileThatCannotBeWrittenIsToldAndNeverReportedAsDone)
{
    ModTOLV::ClientCode = "ZZZ";
    const QString file = folder_.path() + "\\out\\Census.txt";
    // "Do you want to export the file?" with its icon, to the file the window names.
    struct Case {
        const char* name;
        // Applied to the finished offer, so a case can replace the target file, the format or the
        // follow-up step.
        std::function<void(ExportOffer&)> set;
        QStringList told;
        Exported result;
    } cases[] = {
        {"written, then a step of its own on the file",
         [](ExportOffer& offer) { offer.afterWrite = [](const QString&) { return true; }; },
         {"Report was successfully exported to " + file},
         Exported::Written},
        {"the step on the file refuses",
         [](ExportOffer& offer) { offer.afterWrite = [](const QString&) { return false; }; },
         {},
         Exported::Failed},
        {"a folder that cannot be made",
         [this](ExportOffer& offer) {
             // A plain file takes the name that the export needs for its folder, so creating the
             // folder has to fail.
             QFile blocker(folder_.filePath("plain"));
             // A failed ASSERT returns from this lambda only; the case itself would still go on.
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
             offer.file = folder_.path() + "\\plain\\Census.txt";
         },
         {"The folder " + folder_.path() + "/plain could not be created; the report was not exported."},
         Exported::Failed},
        {"an export the engine refuses says why",
         [](ExportOffer& offer) { offer.format = 99; },
         {"The report was not exported to " + file + ". The export format 99 is not supported."},
         Exported::Failed},
        {"a diskette wanted and none in the drive",
         [](ExportOffer& offer) {
             offer.file = "A:\\PAYROLL.dat";
             // This flag decides how an empty drive is handled. With it the user is told to insert
             // a diskette and the result is NoDiskette; without it, as in the next case, the
             // export fails with a message naming the file.
             offer.diskette = true;
         },
         {"Please insert Diskette."},
         Exported::NoDiskette},
        {"drive A named without a diskette",
         [](ExportOffer& offer) { offer.file = "A:\\PAYROLL.dat"; },
         {"The report was not exported to A:\\PAYROLL.dat. There is no diskette in drive A."},
         Exported::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that no change leaks into the next one.
        ExportOffer offer = reportoutput::FileOffer(report::FormatPlainText, true, file);
        c.set(offer);
        dialogs.Expect("Do you want to export the file?").WithStyle(ui::vbYesNo | ui::vbInformation).Answer(ui::vbYes);
        // The list is empty where the follow-up step refuses: the result is Failed, yet no message
        // comes after the question.
        for (const QString& told : c.told)
            dialogs.Expect(told);
        // The template name can stay empty because the offer names its own file.
        EXPECT_EQ(reportoutput::OfferExport(report_, {}, offer), c.result);
        dialogs.Verify();
    }
    // The fourth case aims format 99 at this same path and no later case writes there, so this
    // also shows that a refused export to a folder leaves the earlier file in place.
    EXPECT_TRUE(QFile::exists(folder_.filePath("out/Census.txt")));
}

TEST_F(ExportOfferTest, AnExportToTheDisketteFirstRemovesTheEarlierFileOfThatName)
{
    ModTOLV::ClientCode = "ZZZ";
    QTemporaryDir drive;
    settings::SaveSetting("OvantaAR", "DISKETTE", "DriveA", drive.path());
    // Puts an old file on the drive. It is called before each half, since the first half ends with
    // the file gone.
    const auto earlier = [&] {
        QFile old(drive.filePath("PAYROLL.dat"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("LAST MONTH'S REMITTANCE\n");
    };
    // A refused export leaves no stale file of an earlier month on the diskette to be handed over.
    earlier();
    // Format 99 is refused, yet the old file must be gone afterwards, so the removal cannot wait
    // for a successful export.
    ExportOffer offer = reportoutput::FileOffer(99, true, "A:\\PAYROLL.dat");
    offer.diskette = true;
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("The report was not exported to A:\\PAYROLL.dat. The export format 99 is not supported.");
    EXPECT_EQ(reportoutput::OfferExport(report_, {}, offer), Exported::Failed);
    dialogs.Verify();
    EXPECT_FALSE(QFile::exists(drive.filePath("PAYROLL.dat")));

    earlier();
    offer.format = report::FormatPlainText;
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to A:\\PAYROLL.dat");
    EXPECT_EQ(reportoutput::OfferExport(report_, {}, offer), Exported::Written);
    dialogs.Verify();
    QFile written(drive.filePath("PAYROLL.dat"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Trimming drops the white space around the text; the comparison would fail if any of the old
    // remittance line were left.
    EXPECT_EQ(written.readAll().trimmed(), "CENSUS");
}

} // namespace
