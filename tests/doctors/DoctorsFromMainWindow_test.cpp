/*
 * Drives the doctors' fee screens through the main window's real menu and toolbar actions, then
 * checks the rows saved and the cells printed. The fixture pins the day and seeds one doctor with
 * one fee, so the expected figures can be worked out by hand. The screens and messages block while
 * open, so each test registers its modal handlers and expected dialogs before the click or trigger
 * that raises them. The client code is set before the main window is shown, because the available
 * menu items depend on it.
 */
#include "core/MainWindowFixture.h"
#include "core/frmMain.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/DoctorsCommands.h"
#include "doctors/frmDoctorBF.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmReportPeriodDocReferral.h"
#include "platform/components/CodeSearch.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The doctors' fees as the finance office reaches them: from the main window's menus, with what they save
// read back from the database and what they print read back from the report.
class DoctorsFromMainWindow : public MainWindowTest {
protected:
    // As a member this is pinned before SetUp runs, so the periods that screens propose end on
    // December 10.
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};

    void SetUp() override
    {
        MainWindowTest::SetUp();
        doctors::RegisterCommands();
        rights("00123", true);
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
        ModTOLV::CodeSearch->SetConnection(connection_);
        // The fee's own rate is 0, so only the doctor's 10% is withheld: 4,000.00 less 400.00
        // leaves 3,600.00 net.
        exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, BankAccount, WithholdingTax) "
              "VALUES ('1001', 'ALCANTARA', 'RAMON', '0012-3456-78', 10)",
              "INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
              "PaymentType, Amount, Rate) VALUES ('2026-12-02 10:00', '1001', '26000101', 'DELA CRUZ, JUAN', 'I', "
              "'CC', 4000, 0)",
              "INSERT INTO Billing..tbTolvHeadInfo (CollectionHead, Title) VALUES ('REYES, LINA', 'CHIEF')"});
    }
};

TEST_F(DoctorsFromMainWindow, TheOfficePostsRemitsAndReportsTheMonthsFees)
{
    ModTOLV::ClientCode = "KRV";
    frmMain& main = showMain();
    ASSERT_TRUE(main.Item("mnuDetails")->isVisible());

    support::Trigger(main.Item("mnuDetails"));
    frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
    ASSERT_TRUE(w.isVisible());
    w.dtpReportDate[0]->SetValue(QDate(2026, 12, 1));
    dialogs.Expect("Disbursement successfully posted!");
    w.cmdPost->click();
    // The posting header keeps the gross 4,000, before the doctor's tax.
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbbillPostedDisbHeader WHERE DocNumber = 'I261210CC'").toDouble(),
              4000.0);
    w.cmdCancel->click();

    support::Trigger(main.Item("mnuAcct"));
    // The menu reopens the same default window in another mode, so the reference taken for the
    // posting is still good.
    ASSERT_EQ(w.ReportType, 6);
    // The accounting report is the posting's: the clerk chooses its period, December 1 to today's 10th.
    w.dtpReportDate[0]->SetValue(QDate(2026, 12, 1));
    // Index 6 is the remittance date, apart from the start and end pairs in 0 to 5.
    w.dtpReportDate[6]->SetValue(QDate(2026, 12, 15));
    dialogs.Expect("Remittance Date successfully updated!");
    w.cmdUpdate->click();
    // No WHERE is needed, as the test has made a single posting.
    EXPECT_EQ(
        scalar("SELECT Convert(varchar(10), RemittanceDate, 101) FROM Billing..tbbillPostedDisbHeader").toString(),
        "12/15/2026");
    QStringList printed;
    // This handler also serves the medical fee report below. It appends to the list, which is why
    // the list is cleared between the two reports.
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& viewer) {
        for (const report::Line& line : viewer.Report->Fill().body)
            if (line.kind == report::LineKind::Detail)
                for (const report::Cell& cell : line.cells)
                    printed << cell.text.trimmed();
    });
    dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
    w.cmdView->click();
    EXPECT_TRUE(printed.contains("DR. ALCANTARA, RAMON")) << printed.join("|").toStdString();
    // The accounting report prints the net, unlike the header's gross.
    EXPECT_TRUE(printed.contains("3,600.00"));
    w.cmdCancel->click();

    printed.clear();
    // The export question and the report viewer come up while this dialog is still open, so they
    // are answered from inside its handler.
    modals.On<frmMedicalFeeCollection>([this](frmMedicalFeeCollection& f) {
        f.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        f.txtUser[0]->setFocus();
        QTest::keyClicks(f.txtUser[0], "all");
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        f.cmdOK->click();
    });
    support::Trigger(main.Item("mnuMedicalFeeCollectionReport"));
    EXPECT_EQ(scalar("SELECT Max(ControlNo) FROM Billing..tbTolvMedicalFeeCollection").toInt(), 1);
    // The collection report shows the fee before tax.
    EXPECT_TRUE(printed.contains("4,000.00")) << printed.join("|").toStdString();
}

TEST_F(DoctorsFromMainWindow, TheDisbursementIsKRVsOnly)
{
    ModTOLV::ClientCode = "DEMO";
    frmMain& main = showMain();
    EXPECT_FALSE(main.Item("mnuDisbursement")->isVisible());
    EXPECT_FALSE(main.Item("mnuUnpost")->isVisible());
    // The charges item stays, which shows that the client code hides the disbursement items and
    // not the doctors' menu as a whole.
    EXPECT_TRUE(main.Item("mnuDoctorsCharges")->isVisible());
}

TEST_F(DoctorsFromMainWindow, TheDoctorFileAndTheReferralDiscountOpenFromTheMainWindow)
{
    ModTOLV::ClientCode = "ZUQ";
    frmMain& main = showMain();
    modals.On<frmDoctorBF>([&](frmDoctorBF& w) {
        // No doctor is looked up first, so the check below relies on the window opening on 1001.
        // The amount is typed with a comma and must be stored as 8000.
        w.cmdRentalEdit->click();
        w.txtGrossRental->setText("8,000");
        w.cmdRentalSave->click();
        w.cmdExit->click();
    });
    support::Trigger(main.Item("mnuDoctor"));
    EXPECT_EQ(modals.Shown<frmDoctorBF>(), 1);
    EXPECT_EQ(scalar("SELECT GrossRental FROM Build_File..tbCoDoctor WHERE DoctorID = '1001'").toDouble(), 8000.0);

    QVariantList parameters;
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& viewer) {
        for (report::ParameterField& p : viewer.Report->ParameterFields())
            parameters << p.CurrentValue();
        viewer.Report->Fill();
    });
    modals.On<frmReportPeriodDocReferral>([&](frmReportPeriodDocReferral& w) {
        w.optDetailed->click();
        w.cmdPostTrans->click();
        w.cmdCancel->click();
    });
    ASSERT_TRUE(main.Button(ToolbarButton::DocDiscRef)->isVisible());
    main.Button(ToolbarButton::DocDiscRef)->trigger();
    // The period dialog's dates were left alone, so both are the pinned day.
    EXPECT_EQ(parameters, (QVariantList{"12/10/2026", "12/10/2026", "1", ""}));
    EXPECT_EQ(scalar("SELECT Status FROM Billing..tbDoctorsReferralHeader WHERE DocNum = '1'").toString(), "P");
}
