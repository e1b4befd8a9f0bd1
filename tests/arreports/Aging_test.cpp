#include "ArReportsFixture.h"

#include "arreports/frmAging.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Twips.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/PinnedClock.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using CheckBox = QPointer<QCheckBox> frmAging::*;

class Aging : public ArReportsTest {
protected:
    // Opens an item as the main window does and runs the script on the modal window.
    void open(const char* item, std::function<void(frmAging&)> script, const openers::Request& request = {})
    {
        modals.On<frmAging>([script](frmAging& w) {
            script(w);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand(item)(request);
    }

    // With AR_SCREENSHOT_DIR set, the window as the user sees it is kept there.
    static void shoot(frmAging& w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            w.grab().save(folder + "/frmAging_" + name + ".png");
    }

    static QStringList sentLike(const QStringList& statements, const QString& start)
    {
        QStringList found;
        for (const QString& s : statements)
            if (s.trimmed().startsWith(start.trimmed(), Qt::CaseInsensitive))
                found << s;
        return found;
    }

    support::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0))};
};

// The detailed and summarized agings choose their file by the client and the ticked boxes; QWT's come
// with the doctors' fees ticked and print its one file whatever the boxes say.
TEST_F(Aging, FileFollowsClientAndBoxes)
{
    const CheckBox NF = &frmAging::chkNewFormat, PF = &frmAging::chkWithPF, Adm = &frmAging::chkAdmitted;
    const struct {
        const char* client;
        const char* item;
        std::vector<CheckBox> clicks;
        const char* file;
    } cases[] = {
        {"DEFAULT", "mnuAgingDetailed(1)", {PF, Adm}, "\\AgingWAdd_Ver2_Confined.rpt"},
        {"DEFAULT", "mnuAgingDetailed(1)", {PF}, "\\Aging_WAdd_Ver2_PFNew.rpt"},
        {"DEFAULT", "mnuAgingDetailed(1)", {}, "\\AgingWAdd_Ver2.rpt"},
        {"DEFAULT", "mnuAgingDetailed(1)", {NF, PF, Adm}, "\\Aging_PF_Ver2.rpt"},
        {"DEFAULT", "mnuAgingDetailed(1)", {NF}, "\\Aging_Ver2.rpt"},
        {"QWT", "mnuAgingDetailed(1)", {Adm}, "\\AgingWAdd_Ver2.rpt"},
        {"QWT", "mnuAgingDetailed(1)", {NF}, "\\AgingWAdd_Ver2.rpt"},
        {"QWT", "mnuAgingDetailed(2)", {}, "\\AgingSummary_Ver2.rpt"},
        {"DEFAULT", "mnuAgingDetailed(2)", {PF}, "\\AgingSummary_PF_Ver2.rpt"},
        {"DEFAULT", "mnuAgingDetailed(2)", {}, "\\AgingSummary_Ver2.rpt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.item + " " + c.file);
        ModTOLV::ClientCode = c.client;
        report::ShowRecorder shows;
        open(c.item, [&](frmAging& w) {
            EXPECT_EQ(w.chkWithPF->isChecked(), ModTOLV::ClientCode == "QWT");
            // Hidden by the detail's caller, and not offered on a summary, which prints no address.
            EXPECT_TRUE(w.chkWAdd->isHidden());
            EXPECT_EQ(w.chkNewFormat->isHidden(), QString(c.item) == "mnuAgingDetailed(2)");
            for (CheckBox box : c.clicks)
                support::Click(w.*box);
            support::Click(w.optOptions[0]);
            EXPECT_FALSE(w.IsLoaded());
        });
        ASSERT_EQ(shows.Records().size(), 1);
        EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith(c.file)) << shows.Records()[0].layoutPath.toStdString();
    }
}

// The values by position of each list: the period, the scope boxes trimmed, the boxes as "0"/"1" (a
// hidden "By Received Date" still passed), the address flag of a detail or the user's code of a summary.
TEST_F(Aging, ValuesByPositionForEachReport)
{
    report::ShowRecorder shows;
    open("mnuAgingDetailed(1)", [this](frmAging& w) {
        EXPECT_EQ(w.lblTitle->text(), "Aging - Detail Report");
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        support::Click(w.chkReceivedDate);
        support::Click(w.chkNewFormat);
        EXPECT_TRUE(w.chkReceivedDate->isHidden());
        support::Click(w.chkWithCutoff);
        w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
        support::Click(w.optOption[1]);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
        EXPECT_TRUE(w.cmdFind->isEnabled());
        EXPECT_FALSE(w.cmdClass->isEnabled());
        // The "..." button checks what the box holds at once.
        support::Type(w.txtAccount[0], " c0021 ");
        support::Click(w.cmdFind);
        EXPECT_EQ(w.txtAccount[0]->text(), "C0021");
        EXPECT_EQ(w.txtAccount[1]->text(), "TALA HEALTH SHIELD (HMO)");
        shoot(w, "detail");
        support::Click(w.optOptions[0]);
    });
    open("mnuAgingDetailed(2)", [this](frmAging& w) {
        support::Click(w.optOption[1]);
        enter(w.txtAccount[0], "C0021");
        // Moving to "Class" empties the company: the report is narrowed by class alone.
        support::Click(w.optOption[2]);
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtClass[0]));
        EXPECT_TRUE(w.txtAccount[0]->text().isEmpty());
        EXPECT_FALSE(w.txtAccount[0]->isEnabled());
        EXPECT_FALSE(w.cmdFind->isEnabled());
        support::Type(w.txtClass[0], "h");
        support::Click(w.cmdClass);
        EXPECT_EQ(w.txtClass[0]->text(), "H");
        support::Click(w.chkInvoiceDate);
        support::Click(w.optOptions[0]);
    });
    const QString today = "12/14/2026", end = "12/14/2026 23:59:59.99";
    ASSERT_EQ(shows.Records().size(), 2);
    const report::ShowRecord& detail = shows.Records()[0];
    EXPECT_TRUE(detail.layoutPath.endsWith("\\Aging_Ver2.rpt"));
    EXPECT_EQ(detail.parameters, (QVariantList{"11/01/2026", end, "Rizal Ave.", "C0021", "", "0", "1", "0", "1", "0"}));
    EXPECT_EQ(detail.caption, "Aging - Detail Report");
    EXPECT_TRUE(detail.showGroupTree);
    EXPECT_TRUE(detail.modalViewer);
    EXPECT_FALSE(detail.directPrint);
    const report::ShowRecord& summary = shows.Records()[1];
    EXPECT_EQ(summary.parameters, (QVariantList{today, end, "Rizal Ave.", "", "H", "0", "0", "00123", "0", "1"}));
    EXPECT_EQ(summary.caption, "Aging - Summary Report");
}

// The additional-reports window's two types and the schedule by age, which is shown modeless.
TEST_F(Aging, PerArTypeAndScheduleByAge)
{
    ModTOLV::ClientCode = "QWT";
    report::ShowRecorder shows;
    open("frmAging",
         [](frmAging& w) {
             EXPECT_TRUE(w.chkWAdd->isHidden());
             EXPECT_TRUE(w.chkWithPF->isChecked());
             support::Click(w.optOptions[0]);
         },
         {.formType = "Aging - Per AR Type"});
    open("frmAging",
         [](frmAging& w) {
             support::Click(w.chkAdmitted);
             support::Click(w.optOptions[0]);
         },
         {.formType = "Aging - Per AR Type Detailed"});
    open("frmAging",
         [](frmAging& w) {
             support::Click(w.chkNewFormat);
             support::Click(w.optOptions[0]);
         },
         {.formType = "Aging - Per AR Type Detailed"});

    openers::FindCommand("mnuAgingScheduleByAging")();
    frmAging& w = frmAging::Default();
    ASSERT_TRUE(w.Visible());
    EXPECT_EQ(w.lblTitle->text(), "Receivable Schedule By Age");
    w.dtpPeriod[0]->SetValue(QDate(2026, 1, 1));
    support::Click(w.optOption[2]);
    enter(w.txtClass[0], "H");
    support::Click(w.optOptions[0]);
    EXPECT_FALSE(w.IsLoaded());

    ASSERT_EQ(shows.Records().size(), 4);
    EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith("\\AgingSummary_PF_PerARType_Ver2.rpt"));
    EXPECT_EQ(shows.Records()[0].caption, "Aging - Summary Report");
    EXPECT_TRUE(shows.Records()[1].layoutPath.endsWith("\\AgingWAdd_Ver2_Confined.rpt"));
    EXPECT_TRUE(shows.Records()[2].layoutPath.endsWith("\\Aging_PF_Ver2.rpt"));
    EXPECT_EQ(shows.Records()[2].caption, "Aging - Detail Report");
    const report::ShowRecord& schedule = shows.Records()[3];
    EXPECT_TRUE(schedule.layoutPath.endsWith("\\AgingByYear.rpt"));
    EXPECT_EQ(schedule.parameters, (QVariantList{"01/01/2026", "12/14/2026", "", "H", "Rizal Ave.", "Santos, Ana"}));
    EXPECT_EQ(schedule.caption, "Accounts Receivable Schedule - By Aging");
    EXPECT_TRUE(schedule.showGroupTree);
}

// The period must end by today and not begin after its end; a refused period prepares nothing and
// leaves the window open.
TEST_F(Aging, PeriodEndsByTodayAndBeginsBeforeItsEnd)
{
    report::ShowRecorder shows;
    open("mnuAgingDetailed(2)", [this](frmAging& w) {
        const struct {
            QDate start, end;
        } refused[] = {{QDate(2026, 12, 14), QDate(2026, 12, 15)}, {QDate(2026, 12, 2), QDate(2026, 12, 1)}};
        for (const auto& r : refused) {
            w.dtpPeriod[0]->SetValue(r.start);
            w.dtpPeriod[1]->SetValue(r.end);
            dialogs.Expect("Invalid Report Period...").WithStyle(ui::vbOKOnly).WithTitle(QString());
            support::Click(w.optOptions[0]);
            EXPECT_TRUE(w.IsLoaded());
        }
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 14));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 14));
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_EQ(shows.Records().size(), 1);
}

// "Currently Admitted" locks the other boxes (their values kept); the two date bases exclude each other.
TEST_F(Aging, OptionBoxesLockAndExcludeEachOther)
{
    open("mnuAgingDetailed(1)", [](frmAging& w) {
        EXPECT_TRUE(w.chkNewFormat->isChecked());
        EXPECT_FALSE(w.chkReceivedDate->isHidden());
        support::Click(w.chkWithPF);
        support::Click(w.chkAdmitted);
        for (QCheckBox* box :
             {w.chkReceivedDate, w.chkInvoiceDate, w.chkNewFormat, w.chkWithPF, w.chkWithCutoff, w.chkWAdd})
            EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();
        EXPECT_TRUE(w.chkWithPF->isChecked());
        support::Click(w.chkAdmitted);
        EXPECT_TRUE(w.chkWithPF->isEnabled());
        support::Click(w.chkInvoiceDate);
        support::Click(w.chkReceivedDate);
        EXPECT_FALSE(w.chkInvoiceDate->isChecked());
        support::Click(w.chkInvoiceDate);
        EXPECT_FALSE(w.chkReceivedDate->isChecked());
    });
}

// The window offers the boxes its report reads and no other: every box of a detailed aging, the fees, the cut-off
// and the two age dates of a summary, none on the reports whose files read no box.
TEST_F(Aging, OffersTheBoxesItsReportReads)
{
    const QStringList summary{"By Invoice Date", "By Received Date", "With Cut-Off", "With Prof. Fee"};
    const struct {
        const char* item;
        const char* formType;
        QStringList offered;
    } cases[] = {
        {"mnuAgingDetailed(1)",
         "",
         {"Currently Admitted", "By Invoice Date", "New Format", "By Received Date", "With Cut-Off", "With Prof. Fee"}},
        {"mnuAgingDetailed(2)", "", summary},
        {"frmAging", "Aging - Per AR Type", summary},
        {"mnuSummaryOfPatientWDiagnosis", "", {}},
        {"mnuSummaryofAccts", "", {}},
    };
    const auto offered = [](frmAging& w) {
        QStringList boxes;
        for (QCheckBox* box : w.findChildren<QCheckBox*>())
            if (box->isVisibleTo(&w))
                boxes << box->text();
        boxes.sort();
        return boxes;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.formType);
        QStringList expected = c.offered;
        expected.sort();
        bool opened = false;
        open(c.item,
             [&](frmAging& w) {
                 opened = true;
                 EXPECT_EQ(offered(w), expected);
             },
             {.formType = c.formType});
        EXPECT_TRUE(opened);
    }
    // The schedule by age, shown modeless.
    openers::FindCommand("mnuAgingScheduleByAging")({});
    ASSERT_TRUE(frmAging::Default().IsLoaded());
    EXPECT_EQ(offered(frmAging::Default()), QStringList());
    frmAging::Default().Unload();
}

// The diagnosis summary: by class only, with a balance floor that must be a number, passed as one.
TEST_F(Aging, DiagnosisSummaryByClassWithABalanceFloor)
{
    // The diagnosis summary's layout is the report windows'; a stand-in with its six parameters here.
    QTemporaryDir folder;
    QFile layout(folder.filePath("SummaryOfPatientWithDiagnosis.rpt"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<Report name="SummaryOfPatientWithDiagnosis">
  <Parameters>
    <Parameter name="StartDate"/><Parameter name="EndDate"/><Parameter name="HospitalAddress"/>
    <Parameter name="ClassCode"/><Parameter name="ClassName"/><Parameter name="Balance" type="Number"/>
  </Parameters>
  <ReportHeader><Row><Text x="0" w="6000">{?ClassName}</Text></Row></ReportHeader>
</Report>
)");
    layout.close();
    ModTOLV::ReportsFolder = folder.path();
    report::ShowRecorder shows;
    open("mnuSummaryOfPatientWDiagnosis", [this](frmAging& w) {
        EXPECT_FALSE(w.optOption[0]->isEnabled());
        EXPECT_FALSE(w.optOption[1]->isEnabled());
        EXPECT_TRUE(w.optOption[2]->isChecked());
        EXPECT_TRUE(w.txtClass[0]->isEnabled());
        EXPECT_TRUE(w.chkWithPF->isHidden());
        EXPECT_TRUE(w.chkWithCutoff->isHidden());
        EXPECT_FALSE(w.txtBalance->isHidden());
        EXPECT_EQ(w.txtBalance->text(), "0.00");
        QWidget* focus = w.focusWidget();
        EXPECT_TRUE(focus == w.dtpPeriod[0] || w.dtpPeriod[0]->isAncestorOf(focus));
        // An unknown class empties both boxes and keeps the focus.
        modals.On<components::frmCodeList>([](components::frmCodeList& list) { list.Unload(); });
        dialogs.Expect("Account Code does not exist...").WithStyle(ui::vbCritical);
        enter(w.txtClass[0], "ZZZ");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtClass[0]));
        enter(w.txtClass[0], "H");
        dialogs.Expect("Invalid number!").WithStyle(ui::vbCritical);
        enter(w.txtBalance, "1,5X");
        EXPECT_EQ(w.txtBalance->text(), "0.00");
        EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtBalance));
        enter(w.txtBalance, "1500");
        EXPECT_EQ(w.txtBalance->text(), "1,500.00");
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        support::Click(w.optOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_TRUE(shown.layoutPath.endsWith("\\SummaryOfPatientWithDiagnosis.rpt"));
    const QString className =
        scalar("SELECT Description FROM Build_File..tbCoBusinessClass WHERE Code = 'H'").toString();
    EXPECT_EQ(shown.parameters, (QVariantList{"12/01/2026", "12/14/2026", "Rizal Ave.", "H", className, 1500.0}));
    EXPECT_EQ(shown.parameters.value(5).typeId(), QMetaType::Double);
    EXPECT_EQ(shown.caption, "Summary of Patients with Diagnosis");
    EXPECT_FALSE(shown.showGroupTree);
}

// The summary of accounts: one report date (a later one too), "All" hidden but selected, the day's
// remark looked up with the date and stored before the report in a fixed date form.
TEST_F(Aging, SummaryOfAccountsStoresTheRemarkThenPrints)
{
    report::ShowRecorder shows;
    open("mnuSummaryofAccts", [this](frmAging& w) {
        EXPECT_EQ(w.lblTitle->text(), "SUMMARY OF ACCOUNTS");
        for (QWidget* hidden : {static_cast<QWidget*>(w.chkNewFormat), static_cast<QWidget*>(w.chkWithPF),
                                static_cast<QWidget*>(w.chkWithCutoff), static_cast<QWidget*>(w.chkWAdd),
                                static_cast<QWidget*>(w.optOption[0]), static_cast<QWidget*>(w.optOption[2]),
                                static_cast<QWidget*>(w.txtClass[0]), static_cast<QWidget*>(w.dtpPeriod[0]),
                                static_cast<QWidget*>(w.Label1[0])})
            EXPECT_TRUE(hidden->isHidden());
        EXPECT_TRUE(w.optOption[0]->isChecked());
        EXPECT_EQ(w.Label1[1]->text(), "REPORT DATE");
        EXPECT_TRUE(w.fraRemarks->isVisible());
        EXPECT_TRUE(w.fraCutOffType->isVisible());
        EXPECT_TRUE(w.optNone->isChecked());
        EXPECT_EQ(w.height(), 300);
        EXPECT_EQ(w.optOptions[0]->y(), ui::Twips(3700));
        EXPECT_TRUE(w.txtRemarks->text().isEmpty());
        // The demo's remark comes back with its date; a date without one leaves the box as it is.
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
        EXPECT_EQ(w.txtRemarks->text(), "HMO BILLINGS FOR NOVEMBER SENT; FOLLOW UP TALA HEALTH SHIELD");
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 20));
        EXPECT_EQ(w.txtRemarks->text(), "HMO BILLINGS FOR NOVEMBER SENT; FOLLOW UP TALA HEALTH SHIELD");
        w.txtRemarks->setFocus();
        w.txtRemarks->clear();
        support::Type(w.txtRemarks, "call tala's office");
        shoot(w, "summary_of_accounts");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_EQ(sentLike(sent(), "Billing..sp_Tolv_InsertSummaryofAccounts"),
              QStringList{" Billing..sp_Tolv_InsertSummaryofAccounts '12/20/2026', 'CALL TALAS OFFICE'"});
    EXPECT_EQ(scalar("SELECT Remarks FROM Billing..tbTolvSummaryOfAccounts_Remarks WHERE "
                     "convert(varchar(10),ReportDate,101) = '12/20/2026'"),
              "CALL TALAS OFFICE");
    // Another day's remark stays.
    EXPECT_EQ(scalar("SELECT Remarks FROM Billing..tbTolvSummaryOfAccounts_Remarks WHERE "
                     "convert(varchar(10),ReportDate,101) = '12/10/2026'"),
              "HMO BILLINGS FOR NOVEMBER SENT; FOLLOW UP TALA HEALTH SHIELD");
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_TRUE(shown.layoutPath.endsWith("\\SummaryOfAccounts.rpt"));
    EXPECT_EQ(shown.parameters, (QVariantList{"12/20/2026", "12/20/2026 23:59:59.99", "", "ST. JUDE", "Rizal Ave.",
                                              "12/20/2026", "Santos, Ana"}));
    ASSERT_EQ(shown.subreports.size(), 1);
    EXPECT_EQ(shown.subreports[0].first, "Balance");
    EXPECT_EQ(shown.subreports[0].second, (QVariantList{"12/20/2026", "12/20/2026 23:59:59.99", "", "12/20/2026"}));
    EXPECT_EQ(shown.caption, "Summary of Accounts");
    EXPECT_FALSE(shown.showGroupTree);
}

// The cut-off branches: the payment cut-off has the server fill the user's work table after the remark
// and prints the begin balances; otherwise the company's file follows the cut-off type. An apostrophe
// typed in the remark reaches the server doubled.
TEST_F(Aging, SummaryOfAccountsCutOffBranches)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"payment", "\\SummaryOfAccountsCompanyBeginBal_withDumpTable.rpt"},
        {"transaction", "\\SummaryOfAccountsCompany.rpt"},
        {"none", "\\SummaryOfAccountsCompanyPFPayment.rpt"},
    };
    // Another user's work table, which no fill of this user touches.
    exec({"INSERT INTO Billing..tbTolvSummaryOfAccounts_Balance (UserID, AccountNum, Balance) VALUES ('00999', "
          "'C0005', 5)"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec({});
        report::ShowRecorder shows;
        open("mnuSummaryofAccts", [&](frmAging& w) {
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
            support::Click(w.optOption[1]);
            enter(w.txtAccount[0], "C0021");
            if (QString(c.name) == "payment")
                support::Click(w.optPayment);
            else if (QString(c.name) == "transaction")
                support::Click(w.optTrans);
            w.txtRemarks->setText("Tala's November bills followed up");
            support::Click(w.optOptions[0]);
        });
        const QStringList statements = sentLike(sent(), "Billing..sp_Tolv_InsertSummaryofAccounts") +
                                       sentLike(sent(), "Billing..sp_TOLV_SummaryOfAccounts_Balance_DumpTable");
        QStringList expected{
            " Billing..sp_Tolv_InsertSummaryofAccounts '12/10/2026', 'Tala''s November bills followed up'"};
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord& shown = shows.Records()[0];
        EXPECT_TRUE(shown.layoutPath.endsWith(c.file));
        if (QString(c.name) == "payment") {
            expected << "Billing..sp_TOLV_SummaryOfAccounts_Balance_DumpTable '12/10/2026', '12/10/2026 "
                        "23:59:59.99', 'C0021', '00123'";
            // The remark is stored before the work table is filled.
            const QStringList all = sent();
            EXPECT_LT(all.indexOf(expected[0]), all.indexOf(expected[1]));
            EXPECT_EQ(shown.parameters, (QVariantList{"ST. JUDE", "Rizal Ave.", "12/10/2026", "Santos, Ana", "00123",
                                                      "12/10/2026 23:59:59.99"}));
            EXPECT_EQ(shown.subreports.value(0).second,
                      (QVariantList{"12/10/2026", "00123", "12/10/2026 23:59:59.99"}));
            // The stays of the company with a balance that day, in the user's work table.
            EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvSummaryOfAccounts_Balance WHERE UserID = '00123' "
                             "AND AccountNum = 'C0021'")
                          .toInt(),
                      6);
            EXPECT_EQ(
                scalar("SELECT count(*) FROM Billing..tbTolvSummaryOfAccounts_Balance WHERE UserID = '00999'").toInt(),
                1);
        } else {
            EXPECT_EQ(shown.parameters.value(2), "C0021");
            EXPECT_EQ(shown.subreports.value(0).second.value(2), "C0021");
        }
        EXPECT_EQ(statements, expected);
        // The day keeps one remark: the later one.
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvSummaryOfAccounts_Remarks WHERE "
                         "convert(varchar(10),ReportDate,101) = '12/10/2026'")
                      .toInt(),
                  1);
    }
}

// A remark the server refuses (or a work table it cannot fill) is told with the server's text; nothing
// is printed and the window stays as the user left it.
TEST_F(Aging, AFailingSummaryStatementPrintsNothing)
{
    for (const char* procedure : {"sp_Tolv_InsertSummaryofAccounts", "sp_TOLV_SummaryOfAccounts_Balance_DumpTable"}) {
        SCOPED_TRACE(procedure);
        exec({});
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", procedure);
        localserver::Registry::AddProcedure("Billing", procedure,
                                            [](auto&, const auto&) -> localserver::ProcedureResult {
                                                throw db::Error("The server refused the statement.");
                                            });
        report::ShowRecorder shows;
        open("mnuSummaryofAccts", [this](frmAging& w) {
            support::Click(w.optPayment);
            support::Type(w.txtRemarks, "NO REPLY YET");
            dialogs.Expect("The server refused the statement.").WithStyle(ui::vbCritical);
            support::Click(w.optOptions[0]);
            EXPECT_TRUE(w.IsLoaded());
            EXPECT_EQ(w.txtRemarks->text(), "NO REPLY YET");
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        });
        localserver::Registry::AddProcedure("Billing", procedure, saved);
        EXPECT_TRUE(shows.Records().isEmpty());
        // Nothing is sent after the refused statement.
        EXPECT_TRUE(sent().last().contains(procedure)) << sent().join('\n').toStdString();
    }
}

// The never-offered employees' aging names no report: nothing is prepared or shown.
TEST_F(Aging, ATypeWithoutAReportPrintsNothing)
{
    report::ShowRecorder shows;
    open("mnuAgingEmployees", [](frmAging& w) {
        EXPECT_EQ(w.lblTitle->text(), "Aging - Employees");
        EXPECT_EQ(w.lblSTitle->text(), "Aging - Employees");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_TRUE(shows.Records().isEmpty());
}

// While the schedule by age is open, a modal aging entry closes it and opens the window afresh with its
// own type; JELTO's two aging items still open the statement-of-accounts window.
TEST_F(Aging, ModalEntryOverTheScheduleByAgeAndJeltosAgings)
{
    openers::FindCommand("mnuAgingScheduleByAging")();
    ASSERT_TRUE(frmAging::Default().Visible());
    frmAging::Default().txtRemarks->setText("left over");
    bool opened = false;
    open("mnuAgingDetailed(2)", [&](frmAging& w) {
        opened = true;
        EXPECT_EQ(w.lblTitle->text(), "Aging - Summary Report");
        EXPECT_TRUE(w.txtRemarks->text().isEmpty());
    });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(frmAging::Default().IsLoaded());

    ModTOLV::ClientCode = "JELTO";
    QStringList types;
    modals.On<frmStatementOfAccounts>([&](frmStatementOfAccounts& w) {
        types << w.ReportType;
        w.Unload();
    });
    openers::FindCommand("mnuAgingDetailed(1)")();
    openers::FindCommand("mnuAgingDetailed(2)")();
    EXPECT_EQ(types, (QStringList{"F", "G"}));
}

// The schedule by age chosen again while it is open comes forward as it stands: one window, what the user
// entered kept, not loaded a second time.
TEST_F(Aging, TheScheduleByAgeChosenTwiceComesForwardOnce)
{
    int loads = 0;
    openers::FindCommand("mnuAgingScheduleByAging")();
    frmAging& w = frmAging::Default();
    QObject::connect(&w, &ui::Form::Loaded, [&] { ++loads; });
    w.txtRemarks->setText("kept");
    QWidget* remarks = w.txtRemarks;
    openers::FindCommand("mnuAgingScheduleByAging")();
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.txtRemarks.data(), remarks);
    EXPECT_EQ(w.txtRemarks->text(), "kept");
    EXPECT_EQ(w.lblTitle->text(), "Receivable Schedule By Age");
}

// A long aging fills its rows before the window closes, its progress bar moving to the end while they fill
// and hidden once they are; the viewer shows those rows without reading the stays again.
TEST_F(Aging, TheAgingFillsBeforeTheWindowClosesWithItsProgressBarMoving)
{
    report::ShowRecorder shows;
    QList<int> moves;
    bool shownWhileFilling = true;
    QObject watching; // the connection below ends with this test, not with the window it watches
    open("mnuAgingDetailed(1)", [&](frmAging& w) {
        EXPECT_TRUE(w.pbProgress->isHidden());
        QObject::connect(w.pbProgress.data(), &QProgressBar::valueChanged, &watching,
                         [&moves, &shownWhileFilling, form = &w](int value) {
                             moves << value;
                             shownWhileFilling = shownWhileFilling && form->pbProgress->isVisibleTo(form);
                         });
        w.dtpPeriod[0]->SetValue(QDate(2020, 1, 1));
        support::Click(w.optOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last(), 100);
    EXPECT_TRUE(std::is_sorted(moves.begin(), moves.end()));
    EXPECT_TRUE(shownWhileFilling);
    const qsizetype reads = sentLike(sent(), "Billing..sp_TOLV_RepAgingReport").size();
    EXPECT_EQ(reads, 1);
    const report::Document& shown = shows.Records()[0].report->FillForOutput();
    EXPECT_GT(shown.body.size(), 10);
    EXPECT_EQ(sentLike(sent(), "Billing..sp_TOLV_RepAgingReport").size(), reads);
}

} // namespace
