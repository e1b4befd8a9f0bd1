#include "core/MainWindowFixture.h"
#include "core/Openers.h"
#include "core/frmReports.h"
#include "core/frmTransferPassword.h"
#include "platform/report/ShowRecorder.h"
#include "support/db/PrintedReport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

using MaintenancePassword = MainWindowTest;

TEST_F(MaintenancePassword, TheStoredPasswordOpensInAnyLetterCase)
{
    frmTransferPassword& gate = frmTransferPassword::Default();
    gate.FormType = "Purging";
    gate.Show(ui::Modeless);
    gate.txtPassword->setText("qubraT");
    support::Click(gate.cmdOption[0]);
    EXPECT_FALSE(gate.IsLoaded());

    gate.Show(ui::Modeless);
    // One letter short, so letter case may vary but length may not. The expected dialog is queued
    // before the click that raises it.
    gate.txtPassword->setText("QUBRA");
    dialogs.Expect("Invalid Password!").WithStyle(ui::vbInformation | ui::vbOKCancel).Answer(ui::vbCancel);
    support::Click(gate.cmdOption[0]);
    // Cancelling the message leaves the gate open with the typed text in place; it is cmdOption[1]
    // that closes it.
    EXPECT_TRUE(gate.IsLoaded());
    EXPECT_EQ(gate.txtPassword->text(), "QUBRA");
    support::Click(gate.cmdOption[1]);
    EXPECT_FALSE(gate.IsLoaded());
}

TEST_F(MaintenancePassword, TheRightPasswordOpensTheOperationsWindowWithItsType)
{
    QStringList opened;
    // Both windows are replaced by openers that write "window:type" into one list, so the order of
    // opening is kept across them. The window name is captured by value because the loop variable
    // moves on.
    for (const char* window : {"frmReportPeriod", "frmReportDate"})
        openers::RegisterCommand(window, [&opened, window](const openers::Request& request) {
            opened << QString(window) + ":" + request.formType;
        });
    frmTransferPassword& gate = frmTransferPassword::Default();
    for (const char* operation : {"Transfer Old Transactions", "Purging", "Recompute AR - Out Patient"}) {
        gate.FormType = operation;
        // Shown again on each pass, as a correct password unloads the gate.
        gate.Show(ui::Modeless);
        gate.txtPassword->setText("wrong");
        dialogs.Expect("Invalid Password!").Answer(ui::vbOK);
        support::Click(gate.cmdOption[0]);
        // After the message is answered with OK the gate is still up, so the next try needs no new
        // Show.
        gate.txtPassword->setText("qubrat");
        support::Click(gate.cmdOption[0]);
    }
    // Six presses but three entries: the wrong tries opened nothing. Only the transfer goes to
    // frmReportPeriod; the other two types go to frmReportDate.
    EXPECT_EQ(opened, QStringList({"frmReportPeriod:Transfer Old Transactions", "frmReportDate:Purging",
                                   "frmReportDate:Recompute AR - Out Patient"}));
}

TEST_F(MaintenancePassword, ASettingReplacesTheBuiltInPassword)
{
    // Once a setting is stored the built-in password is refused, and the stored one is matched
    // without regard to case as well: NEWPASS accepts "newpass".
    settings::SaveSetting("OvantaAR", "MAINTENANCE", "TRANSFERPASSWORD", "NEWPASS");
    EXPECT_FALSE(transferpassword::PasswordMatches("qubrat"));
    EXPECT_TRUE(transferpassword::PasswordMatches("newpass"));
}

class CompanyList : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // AR_SOURCE_DIR has to be set in the environment; if it is not, the path starts at
        // "/reports" and no longer leads to the source tree.
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::HospitalAddress = "123 Mabini Street";
        ModTOLV::HospitalName = "ST. CLARE GENERAL HOSPITAL";
    }
};

TEST_F(CompanyList, PrintsTheCompaniesOfTheChosenStatus)
{
    report::ShowRecorder shows;
    frmReports& window = frmReports::Default();
    window.WhatReport = "Company";
    window.Show(ui::Modeless);
    EXPECT_EQ(window.Caption(), "Company");
    support::Click(window.cmdPrint);
    // WhatReport is matched with its letter case: "Company" serves as the caption but prints
    // nothing.
    EXPECT_TRUE(shows.Records().isEmpty());

    // Changed without another Show, so the print button reads WhatReport at the moment it is
    // pressed.
    window.WhatReport = "COMPANY";
    support::Click(window.cmdPrint);
    support::Click(window.optInactive);
    support::Click(window.cmdPrint);
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_EQ(shows.Records()[0].layoutPath, ModTOLV::ReportsFolder + "\\listcompany.rpt");
    // Address, hospital name, an empty text and the status code. No option was pressed before this
    // first print, and "1" is the code listed below for optAll.
    EXPECT_EQ(shows.Records()[0].parameters,
              QVariantList({"123 Mabini Street", "ST. CLARE GENERAL HOSPITAL", "", "1"}));
    EXPECT_EQ(shows.Records()[0].caption, "List of Company");
    EXPECT_TRUE(shows.Records()[0].modalViewer);
    EXPECT_EQ(shows.Records()[1].parameters.value(3), "9");
    EXPECT_TRUE(window.IsLoaded());

    // One status choice has a separate code for each kind of list. Active, for example, is "8" for
    // reports but "2" for revenue and rooms, so the three getters are not interchangeable.
    struct Codes {
        QRadioButton* option;
        const char* report;
        const char* revenue;
        const char* room;
    };
    for (const Codes& c : {Codes{window.optActive, "8", "2", "2"}, Codes{window.optInactive, "9", "3", "9"},
                           Codes{window.optAll, "1", "1", "1"}}) {
        c.option->setChecked(true);
        EXPECT_EQ(window.GetReportType(), c.report);
        EXPECT_EQ(window.GetRevenueType(), c.revenue);
        EXPECT_EQ(window.GetRoomType(), c.room);
    }
}

// The list is headed by the hospital that prints it, as every report is, and lists the companies of the
// chosen status as the company file holds them.
TEST_F(CompanyList, IsHeadedByTheHospitalThatPrintsIt)
{
    // One active and one inactive company, so the printed text can show both that the chosen
    // status is listed and that the other is left out.
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) VALUES ('C1', 'ACME TRADING', "
          "'C', 'A')",
          "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) VALUES ('C2', 'OLD MILL CORP', "
          "'C', 'I')"});
    report::ShowRecorder shows;
    frmReports& window = frmReports::Default();
    window.WhatReport = "COMPANY";
    window.Show(ui::Modeless);
    support::Click(window.optActive);
    support::Click(window.cmdPrint);
    ASSERT_EQ(shows.Records().size(), 1);
    const QString text = support::PrintedReportText(shows.Records()[0].report);
    EXPECT_TRUE(text.contains("ST. CLARE GENERAL HOSPITAL")) << text.toStdString();
    EXPECT_FALSE(text.contains("VALMORE")) << text.toStdString();
    // Counted from the table, so the demo data may change freely. A company with a null Status
    // counts as active.
    const int listed = scalar("SELECT count(*) FROM Build_File..tbCoCompany WHERE ISNULL(Status, 'A') = 'A'").toInt();
    // The \b ends the number: with 12 companies listed, a printed 120 would not match.
    EXPECT_TRUE(text.contains(QRegularExpression(QString(R"(Number of companies:\s+%1\b)").arg(listed))))
        << text.toStdString();
    EXPECT_TRUE(text.contains("ACME TRADING"));
    EXPECT_FALSE(text.contains("OLD MILL CORP"));
}

} // namespace
