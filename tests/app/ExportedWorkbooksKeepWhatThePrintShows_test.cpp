#include "Answers.h"
#include "StartedProgram.h"
#include "arreports/frmSummaryOfUnpaidBills.h"
#include "core/frmReportViewervbModal.h"
#include "platform/db/SqlText.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmReportPeriod.h"
#include "statements/RenderedStatement.h"
#include "support/PinnedClock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Answers the viewer's save dialog with a path typed in it and every question with No, keeping what was asked.
class SavingAs final : public ui::Dialogs {
public:
    explicit SavingAs(QString path) : path_(std::move(path)), previous_(ui::InstallDialogs(this)) {}
    ~SavingAs() override { ui::InstallDialogs(previous_); }
    SavingAs(const SavingAs&) = delete;
    SavingAs& operator=(const SavingAs&) = delete;

    int ShowMessage(const ui::Message& message) override
    {
        told << message.prompt;
        const bool question =
            (message.style & ui::vbYesNo) == ui::vbYesNo || (message.style & ui::vbYesNoCancel) == ui::vbYesNoCancel;
        return question ? ui::vbNo : ui::DefaultAnswerOf(message.style);
    }
    QString AskText(const ui::InputRequest&) override { return {}; }
    QString AskSaveFile(const ui::FileRequest&) override { return path_; }
    QString AskOpenFile(const ui::FileRequest&) override { return {}; }
    bool AskPrinter(QPrinter&) override { return false; }

    QStringList told;

private:
    QString path_;
    ui::Dialogs* previous_;
};

// Workbooks the clerk keeps of the prints: the viewer's export and the unpaid bills' export offer.
class ExportedWorkbooksKeepWhatThePrintShows : public app_tests::StartedProgram {
protected:
    support::PinnedClock clock{QDateTime(QDate(2027, 1, 4), QTime(9, 0))};
    QTemporaryDir folder;

    void SetUp() override
    {
        StartedProgram::SetUp();
        server_->SetClock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // December's rentals printed from the Rental menu; `inViewer` works the viewer that shows them.
    void printRentals(const std::function<void(frmReportViewervbModal&)>& inViewer)
    {
        modals.On<frmReportViewervbModal>(inViewer);
        openers::FindCommand("mnuMonthlyRental")();
        frmReportPeriod& period = frmReportPeriod::Default();
        ASSERT_TRUE(period.IsLoaded());
        period.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        period.dtpPeriod[1]->SetValue(QDate(2026, 12, 31));
        period.cmdOK->click();
        if (period.IsLoaded())
            period.Unload();
        EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 1);
    }
};

// A workbook march.xlsx kept in the folder; the clerk exports December's rentals from the viewer to Excel typing
// "march", then "march.xls": each time he is asked before march.xlsx is replaced, and answering No keeps it byte by
// byte.
TEST_F(ExportedWorkbooksKeepWhatThePrintShows, TheViewersExportAsksBeforeReplacingAWorkbook)
{
    const QString march = folder.filePath("march.xlsx");
    {
        QFile file(march);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("THE MARCH WORKBOOK");
    }
    QStringList asked;
    printRentals([&](frmReportViewervbModal& viewer) {
        support::Click(viewer.cmdMore);
        for (const char* typed : {"march", "march.xls"}) {
            SavingAs answers(folder.filePath(typed));
            viewer.imgExcel->click();
            EXPECT_EQ(bytes(march), QByteArray("THE MARCH WORKBOOK")) << typed;
            EXPECT_FALSE(answers.told.filter("march.xlsx").isEmpty())
                << typed << ": asked nothing naming the workbook: " << answers.told.join(" | ").toStdString();
            asked << answers.told;
        }
        viewer.Unload();
    });
}

// The summary of all unpaid bills by discharge date, exported to a workbook as the window offers it: the workbook's
// dates are the days the print shows, each a day and no time of it.
TEST_F(ExportedWorkbooksKeepWhatThePrintShows, TheUnpaidBillsWorkbookHoldsTheDaysThePrintShows)
{
    const QTemporaryDir install;
    ASSERT_TRUE(QFile::link(QString(ModTOLV::ReportsFolder).replace('\\', '/'), install.filePath("REPORTS_KRV")));
    qputenv("AR_APP_PATH", install.path().toUtf8());
    data_->Execute("UPDATE Patient_Data..tbHospitalInfo SET ClientName = 'KRV'");
    dialogs.Expect("Are you sure you wan tto exit?").Answer(ui::vbYes);
    ASSERT_TRUE(ui::UnloadAllForms());
    modals.On<components::frmLogin>([](components::frmLogin& login) {
        login.txtUserName->clear();
        QTest::keyClicks(login.txtUserName, "ADMIN");
        QTest::keyClicks(login.txtPassword, "admin123");
        login.cmdOK->click();
    });
    ModTOLV::Main();
    qunsetenv("AR_APP_PATH");
    ASSERT_EQ(ModTOLV::ClientCode, "KRV");
    const QByteArray profile = qgetenv("USERPROFILE");
    qputenv("USERPROFILE", folder.path().toUtf8());
    QDir(folder.path()).mkpath("My Documents");

    report::ShowRecorder shows;
    app_tests::Answers answers(app_tests::Answers::Questions::Yes);
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
    modals.On<frmSummaryOfUnpaidBills>([](frmSummaryOfUnpaidBills& w) {
        w.optOption[0]->click();
        w.optSorting[0]->click();
        w.optOptions[0]->click();
        if (w.IsLoaded())
            w.Unload();
    });
    frmMain::Default().Item("mnuSOAAll")->trigger();
    if (profile.isNull())
        qunsetenv("USERPROFILE");
    else
        qputenv("USERPROFILE", profile);
    ASSERT_FALSE(shows.Records().isEmpty()) << answers.all();
    QTemporaryDir out;
    const QString printed = RenderedStatement(shows.Records().last(), out.filePath("unpaid.pdf"));
    QStringList files;
    QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    ASSERT_EQ(files.size(), 1) << answers.all() << " " << files.join(", ").toStdString();
    QProcess unzip;
    unzip.start("unzip", {"-p", files[0], "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    unzip.start("unzip", {"-p", files[0], "xl/sharedStrings.xml"});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    QStringList shared;
    for (const QRegularExpressionMatch& m : QRegularExpression("<si><t[^>]*>([^<]*)</t></si>").globalMatch(strings))
        shared << m.captured(1);
    // Each line of a stay: its number in column A, its discharge in column C, as a day's serial (1900 system).
    int compared = 0;
    const QRegularExpression line("<c r=\"A(\\d+)\"[^>]*t=\"s\"><v>(\\d+)</v></c><c r=\"B\\1\"[^>]*><v>\\d+</v></c>"
                                  "<c r=\"C\\1\"(?: s=\"\\d+\")?><v>([-0-9.E]+)</v></c>");
    for (const QRegularExpressionMatch& m : line.globalMatch(sheet)) {
        const QString stay = shared.value(m.captured(2).toInt());
        const double serial = m.captured(3).toDouble();
        EXPECT_EQ(serial, std::floor(serial)) << stay.toStdString() << " holds a time of the day: " << serial;
        const QString day = QDate(1899, 12, 30).addDays(qint64(std::floor(serial))).toString("MM/dd/yyyy");
        EXPECT_TRUE(
            printed.contains(QRegularExpression("\\n" + QRegularExpression::escape(stay) + " +.* " + day + " ")))
            << stay.toStdString() << " on " << day.toStdString() << " is not what the print shows";
        ++compared;
    }
    EXPECT_GT(compared, 10) << sheet.left(3000).toStdString();
}

} // namespace
