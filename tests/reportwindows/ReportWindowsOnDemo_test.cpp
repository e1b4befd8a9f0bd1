#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/components/Billing.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmReportCollectorArea.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

// The report windows on the demo hospital with the layouts the demo client ships: a user opens a window from
// its menu item, picks the period and presses OK, and the report prepared for the viewer prints the demo's
// figures.
namespace {

class ReportWindowsOnDemo : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "", "", true});
        ModTOLV::HospitalName = scalar("Select Company From Patient_Data..tbHospitalInfo").toString();
        ModTOLV::HospitalAddress = scalar("Select Address1 From Patient_Data..tbHospitalInfo").toString();
        // The business day the log-in would have set.
        ModTOLV::BusinessDate = "12/14/2026";
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        // As the program builds it: the folder, a backslash and the client's folder.
        ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
        reportwindows::RegisterCommands();
    }

    // Runs a main-window item's command; a modal window runs the script, a modeless one is driven after it.
    template <class Window>
    void open(const char* item, const std::function<void(Window&)>& script)
    {
        modals.On<Window>(script);
        const openers::Command command = openers::FindCommand(item);
        ASSERT_TRUE(command) << item;
        const int modal = modals.Shown<Window>();
        command();
        if (modals.Shown<Window>() == modal)
            script(Window::Default());
    }

    // The report the window last showed, printed by the plain-text export.
    QString printed()
    {
        if (shows.Records().isEmpty())
            return {};
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_TRUE(shown.report);
        if (!shown.report)
            return {};
        shown.report->ExportOptions().DestinationType = report::DestinationDiskFile;
        shown.report->ExportOptions().FormatType = report::FormatPlainText;
        shown.report->ExportOptions().DiskFileName = out_.filePath("report.txt");
        shown.report->Export();
        QFile text(out_.filePath("report.txt"));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly));
        return QString::fromUtf8(text.readAll());
    }

    void expectPrinted(const QStringList& texts)
    {
        const QString text = printed();
        for (const QString& expected : texts)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }

    support::PinnedClock clock_{QDate(2026, 12, 14)};
    report::ShowRecorder shows;
    QTemporaryDir out_;
};

TEST_F(ReportWindowsOnDemo, PeriodWindowPrintsTheReceivablesDiscountsAndCensusOfThePeriod)
{
    const struct {
        const char* item;
        QStringList printed;
    } cases[] = {
        {"mnuAccountsReceivableSummary", {"CHARITY SWEEPSTAKES OFFICE (DEMO)", "1,310.00"}},
        // The payments alone: the senior citizen's discount is none.
        {"mnuDoubtfulAccountPayments", {"OR900951", "MANALASTAS, GLORIA", "1,000.00"}},
        {"mnuScheduleofDiscountReport", {"SENIOR CITIZEN", "DC0009510", "240.00"}},
        {"mnuDoctorCommissionPT", {"ESGUERRA, TERESITA", "0000009001", "900.00"}},
        {"mnuMonthlyCensus", {"MONTHLY CENSUS", "10/12/2026"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const qsizetype before = shows.Records().size();
        open<frmReportPeriod>(c.item, [](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 10, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 10, 31));
            support::Click(w.cmdOK);
        });
        ASSERT_EQ(shows.Records().size(), before + 1);
        expectPrinted(c.printed);
        frmReportPeriod::Default().Unload();
    }
}

TEST_F(ReportWindowsOnDemo, MonthWindowPrintsWhatItsProceduresGatheredForTheMonth)
{
    open<frmReportMonth>("mnuReportComparative", [&](frmReportMonth& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 5));
        support::Click(w.cmdOptions[0]);
        expectPrinted({"COMPARATIVE CREDIT AND COLLECTION REPORT", "MABUHAY HEALTH PLAN, INC.", "12/01/2026"});
        w.Unload();
    });
    open<frmReportMonth>("mnuFiscal(2)", [&](frmReportMonth& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 5));
        support::Click(w.cmdOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_EQ(shows.Records()[1].subreports.value(0).first, "Breakdown");
    expectPrinted({"PCSO01", "CHARITY SWEEPSTAKES OFFICE (DEMO)", "1,310.00", "Breakdown by business class"});
}

TEST_F(ReportWindowsOnDemo, PaymentSummaryAndCollectorAreaPrintTheReceiptsAndTheBalancesOfThePeriod)
{
    open<frmPaymentSummary>("mnuPaymentReport", [&](frmPaymentSummary& w) {
        w.dtpBeginningDate->SetValue(QDate(2026, 12, 2));
        w.dtpEndingDate->SetValue(QDate(2026, 12, 2));
        support::Click(w.optOption[0]);
        support::Click(w.chkPersonal);
        support::Click(w.optOptions[0]);
        expectPrinted({"PAYMENT SUMMARY REPORT", "OR900952", "DIZON, RAFAEL", "500.00"});
        w.Unload();
    });
    open<frmReportCollectorArea>("mnuCollectorsArea", [&](frmReportCollectorArea& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
        support::Click(w.cmdOK);
    });
    ASSERT_EQ(shows.Records().size(), 2);
    expectPrinted({"COLLECTOR'S ASSIGNED AREA", "MALIGAYA", "P0000952", "850.00"});
}

} // namespace
