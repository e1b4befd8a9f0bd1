#include "ReportWindowFixture.h"
#include "core/UserRights.h"

#include "core/frmTransferPassword.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Recordset.h"
#include "platform/localserver/LocalServer.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/WindowOpener.h"
#include "rentals/RentalsCommands.h"
#include "rentals/frmPayment.h"
#include "rentals/frmRentals.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {

class ReportDate : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ModTOLV::BusinessDate = "03/31/2026";
    }

    void open(const char* item, const std::function<void(frmReportDate&)>& script)
    {
        modals.On<frmReportDate>(script);
        const openers::Command command = openers::FindCommand(item);
        ASSERT_TRUE(command) << item;
        command();
    }

    // The password gate, opened for an operation and answered with the right password.
    void throughTheGate(const QString& operation)
    {
        modals.On<frmTransferPassword>([](frmTransferPassword& gate) {
            support::Type(gate.txtPassword, "qubrat");
            support::Click(gate.cmdOption[0]);
        });
        frmTransferPassword::Default().FormType = operation;
        frmTransferPassword::Default().Show(ui::Modal);
    }
};

TEST_F(ReportDate, EachItemPrintsItsReportForTheDateAndClosesFirst)
{
    exec({"INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('01', 'SANTOS, JOSE', 'Y')"});
    const QString date = "03/31/2026";
    const struct {
        const char* item;
        const char* file;
        QVariantList parameters;
        const char* caption;
        bool groupTree;
        const char* dateCaption;
    } cases[] = {
        {"mnuDailyColectionReport",
         "DailyCollection.rpt",
         {date, "1 Main St."},
         "Daily Collection Report",
         true,
         " Discharge Date"},
        {"mnuBreakdownOfDailyCollection",
         "BreakdownOfDailyCollection.rpt",
         {date, "1 Main St.", "SANTOS, JOSE", "", "", "", ""},
         "Breakdown of Daily Collection",
         false,
         " Discharge Date"},
        {"mnuPaymentSummaryReport",
         "PaymentSummaryReport.rpt",
         {date, "1 Main St."},
         "Payment Summary Report",
         false,
         " Discharge Date"},
        {"mnuBreakdownAnalysis",
         "BreakdownAnalysis.rpt",
         {date, "1 Main St."},
         "Breakdown Analysis",
         false,
         " Discharge Date"},
        {"mnuQAPart1", "TolvQAPart1.rpt", {date}, "QA PART 1", false, "Report Period"},
        {"mnuQAPart2", "TolvQAPart2.rpt", {date}, "QA PART 2", false, "Report Period"},
        {"mnuCompanyAging",
         "QA_SummaryOfAccountAging.rpt",
         {date, "DEMO GENERAL HOSPITAL", "1 Main St."},
         "QA Aging",
         false,
         "Report Period"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        layout(c.file);
        open(c.item, [&](frmReportDate& w) {
            EXPECT_EQ(w.dtpReportDate->Value(), QDate(2026, 3, 31));
            EXPECT_EQ(w.Label1[0]->text(), c.dateCaption);
            support::Click(w.cmdOptions[0]);
            EXPECT_FALSE(w.IsLoaded());
        });
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_EQ(shown.layoutPath, path(c.file));
        EXPECT_EQ(shown.parameters, c.parameters);
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.showGroupTree, c.groupTree);
        EXPECT_TRUE(shown.modalViewer);
    }
    EXPECT_EQ(shows.Records().size(), std::size(cases));
}

TEST_F(ReportDate, ClientKrvIsOfferedTheExportAfterTheWindowClosed)
{
    layout("TolvQAPart1.rpt");
    ModTOLV::ClientCode = "KRV";
    dialogs.Expect("Do you wish to export the report?")
        .WithTitle("Export Report to Disk")
        .Answer(ui::vbNo)
        .WhileShown([] { EXPECT_FALSE(frmReportDate::Default().IsLoaded()); });
    open("mnuQAPart1", [](frmReportDate& w) { support::Click(w.cmdOptions[0]); });
    EXPECT_EQ(shows.Records().size(), 1);
}

// A stay discharged 03/10/2026 that is fully paid and one that still owes.
class Maintenance : public ReportDate {
protected:
    void SetUp() override
    {
        ReportDate::SetUp();
        exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, PatientType, DischargeDate, AccountStatus) "
              "VALUES ('100', '00001234', 'I', '2026-03-10 10:00:00', 'A')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, PatientType, DischargeDate, AccountStatus) "
              "VALUES ('101', '00001235', 'I', '2026-03-10 10:00:00', 'A')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, TransDate, DrCr) "
              "VALUES ('100', 'C1', 500, '2026-03-02 09:00:00', 'D')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, TransDate, DrCr) "
              "VALUES ('100', 'OR1', 500, '2026-03-09 09:00:00', 'C')",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, TransDate, DrCr) "
              "VALUES ('101', 'C2', 300, '2026-03-02 09:00:00', 'D')"});
    }
    QString status(const char* stay)
    {
        return scalar(QString("Select AccountStatus From Billing..tbTolvMaster Where IDNum = '%1'").arg(stay))
            .toString();
    }
};

TEST_F(Maintenance, TheRecomputeClosesThePaidStaysInOneTransaction)
{
    modals.On<frmReportDate>([&](frmReportDate& w) {
        EXPECT_EQ(w.label2[0]->text(), "Recompute AR - In Patient");
        dialogs.Expect("AR In Patient was successfully recomputed").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    });
    throughTheGate("Recompute AR - In Patient");
    EXPECT_EQ(sent(), QStringList({"Select * From BILLING..tbFinancialUserSettings WHERE UserID = '00123' and FormType "
                                   "= '3'", // the window's command checks the right
                                   "BEGIN TRANSACTION", "Billing..sp_TOLV_ComputeCloseInPatients '03/31/2026'",
                                   "Billing..sp_TOLV_TransferCloseInPatients '03/31/2026'", "COMMIT TRANSACTION"}));
    EXPECT_EQ(status("100"), "C");
    EXPECT_EQ(status("101"), "A");
}

// A stay closes when it owes nothing by the one reading of its lines: a package deal's income line (EP, a debit)
// and a discount of a doctor's fee (FD, a doctor's line) lower what it owes.
TEST_F(Maintenance, TheRecomputeReadsWhatAStayOwesThroughItsLinesMeaning)
{
    exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, PatientType, DischargeDate, AccountStatus) "
          "VALUES ('102', '00001236', 'I', '2026-03-10 10:00:00', 'A')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
          "VALUES ('102', 'C3', 'LB', 1000, '2026-03-02 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
          "VALUES ('102', 'PK1', 'EP', 1000, '2026-03-03 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, DrCr) "
          "VALUES ('102', 'F1', 'MD', 'D01', 500, '2026-03-02 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, TransDate, DrCr) "
          "VALUES ('102', 'DS1', 'FD', 'D01', 500, '2026-03-04 09:00:00', 'P')"});
    modals.On<frmReportDate>([&](frmReportDate& w) {
        dialogs.Expect("AR In Patient was successfully recomputed").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
    });
    throughTheGate("Recompute AR - In Patient");
    EXPECT_EQ(scalar("Select Balance From Billing..tbTolvCloseBalance Where IDNum = '102'").toDouble(), 0.0);
    EXPECT_EQ(status("102"), "C");
    EXPECT_EQ(status("101"), "A");
}

// What a stay owed by the recompute's date is read one way, by the recompute of closed stays and the fiscal aging
// alike: the stays discharged by then (the header's discharge date, else the stay's own) with their lines dated by the
// end of that day. A stay that owed 700 then and was paid at 00:20 the next day is recorded owing 700 and stays open;
// one paid at 23:30 that day owed nothing then, but a charge posted since keeps it open.
TEST_F(Maintenance, TheRecomputeAndTheFiscalAgingReadWhatAStayOwedByTheDate)
{
    support::PinnedClock clock{QDate(2026, 3, 20)};
    exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, AccountStatus) "
          "VALUES ('103', '00001237', 'C9', 'I', 'A')",
          "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, DcrDate) VALUES ('103', '00001237', "
          "'2026-03-20 10:00:00')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
          "VALUES ('103', 'C4', 'LB', 700, '2026-03-15 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
          "VALUES ('103', 'OR4', 'PY', 700, '2026-04-01 00:20:00', 'C')",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, DischargeDate, AccountStatus) "
          "VALUES ('104', '00001238', 'C9', 'I', '2026-03-12 10:00:00', 'A')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
          "VALUES ('104', 'C5', 'LB', 300, '2026-03-05 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
          "VALUES ('104', 'OR5', 'PY', 300, '2026-03-31 23:30:00', 'C')",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
          "VALUES ('104', 'C6', 'LB', 200, '2026-04-01 08:00:00', 'D')",
          // An earlier recompute's row, which this one replaces.
          "INSERT INTO Billing..tbTolvCloseBalance (IDNum, PatientType, Balance, AsOfDate) "
          "VALUES ('103', 'I', 0, '2026-02-28 23:59:59.999')"});
    modals.On<frmReportDate>([&](frmReportDate& w) {
        dialogs.Expect("AR In Patient was successfully recomputed").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
    });
    throughTheGate("Recompute AR - In Patient");
    EXPECT_EQ(scalar("Select Balance From Billing..tbTolvCloseBalance Where IDNum = '103'").toDouble(), 700.0);
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvCloseBalance Where IDNum = '103'").toInt(), 1);
    EXPECT_EQ(scalar("Select Balance From Billing..tbTolvCloseBalance Where IDNum = '104'").toDouble(), 0.0);
    EXPECT_EQ(status("103"), "A");
    EXPECT_EQ(status("104"), "A");
    EXPECT_EQ(status("100"), "C");

    // The fiscal aging of March, with its cut-off: the account's stays owed 700 at the end of the month; without
    // it, what they owe to this day.
    layout("ARSummaryReport.rpt", {"Breakdown"});
    for (const bool cutOff : {true, false}) {
        SCOPED_TRACE(cutOff);
        modals.On<frmReportMonth>([&](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate(2026, 3, 1));
            w.chkCutoff->setChecked(cutOff);
            support::Click(w.cmdOptions[0]);
        });
        openers::FindCommand("mnuFiscal(2)")();
        EXPECT_EQ(scalar("SELECT Balance FROM Billing..tbTolvARSummaryReport WHERE AccountNum = 'C9'").toDouble(),
                  cutOff ? 700.0 : 200.0);
    }
}

TEST_F(Maintenance, AFailingSecondStatementLeavesNothingChangedAndTheWindowOpen)
{
    fail("sp_TOLV_TransferCloseOutPatients");
    modals.On<frmReportDate>([&](frmReportDate& w) {
        dialogs.Expect("The server refused.").WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
    });
    throughTheGate("Recompute AR - Out Patient");
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvCloseBalance").toInt(), 0);
}

TEST_F(Maintenance, PurgingRemovesTheClosedHeadersAndNothingRunsWithoutTheGate)
{
    exec({"UPDATE Billing..tbTolvMaster SET AccountStatus = 'C' WHERE IDNum = '100'"});
    // Opened by anything but the gate, the operation does nothing.
    ui::OpenReportWindow<frmReportDate>(frmReportDate::Default(), "Purging", ui::Modeless);
    support::Click(frmReportDate::Default().cmdOptions[0]);
    EXPECT_TRUE(sent().isEmpty());
    frmReportDate::Default().Unload();

    modals.On<frmReportDate>([&](frmReportDate& w) {
        dialogs.Expect("Purging as of 03/31/2026 successfull!").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
    });
    throughTheGate("Purging");
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvMaster").toInt(), 1);
}

// The purge takes the closed headers of the stays discharged by the end of its day, and none discharged after it.
TEST_F(Maintenance, ThePurgeTakesTheStaysDischargedByTheEndOfItsDay)
{
    const struct {
        const char* discharged;
        int headersLeft;
    } cases[] = {{"2026-04-01 00:00:00", 2}, {"2026-03-31 23:59:00", 1}};
    for (const auto& c : cases) {
        exec({QStringLiteral("UPDATE Billing..tbTolvMaster SET AccountStatus = 'C', DischargeDate = '%1' WHERE IDNum = "
                             "'100'")
                  .arg(c.discharged)});
        modals.On<frmReportDate>([&](frmReportDate& w) {
            dialogs.Expect("Purging as of 03/31/2026 successfull!").WithStyle(ui::vbInformation);
            support::Click(w.cmdOptions[0]);
        });
        throughTheGate("Purging");
        EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvMaster").toInt(), c.headersLeft) << c.discharged;
    }
}

// A closed status stands only while the stay owes nothing: a charge posted after the recompute closed the stay opens
// it again at the posting's refresh, and the purge keeps the header (its collector and remarks with it) of a closed
// stay that owes anything, as an older release left one.
TEST_F(Maintenance, AClosedStayLeftOwingIsOpenedAgainAndThePurgeKeepsItsHeader)
{
    modals.On<frmReportDate>([&](frmReportDate& w) {
        dialogs.Expect("AR In Patient was successfully recomputed").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
    });
    throughTheGate("Recompute AR - In Patient");
    ASSERT_EQ(status("100"), "C");
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, TransDate, DrCr) VALUES ('100', 'C9', 500, "
          "'2026-04-02 09:00:00', 'D')",
          "Billing..spTolv_UpdateReceivableInfo '100', NULL, '00123'"});
    EXPECT_EQ(status("100"), "A");
    // The ledger sends back the closed status it loaded: the stay owing, it stays open.
    exec({"UPDATE Billing..tbTolvMaster SET AccountStatus = 'C' WHERE IDNum = '100'",
          "Billing..spTolv_UpdateReceivableInfo '100', 'C', '00123'"});
    EXPECT_EQ(status("100"), "A");

    exec({"UPDATE Billing..tbTolvMaster SET AccountStatus = 'C'"});
    modals.On<frmReportDate>([&](frmReportDate& w) {
        dialogs.Expect("Purging as of 03/31/2026 successfull!").WithStyle(ui::vbInformation);
        support::Click(w.cmdOptions[0]);
    });
    throughTheGate("Purging");
    EXPECT_EQ(scalar("Select Count(*) From Billing..tbTolvMaster").toInt(), 2);
}

// A line written to a closed stay by any window, procedure or module opens it again, no refresh asked: a credit as much
// as a charge; a line of it rewritten likewise; the next recompute closes the stay again once it owes nothing.
TEST_F(Maintenance, ALineWrittenToAClosedStayOpensIt)
{
    const auto recompute = [this] {
        modals.On<frmReportDate>([this](frmReportDate& w) {
            dialogs.Expect("AR In Patient was successfully recomputed").WithStyle(ui::vbInformation);
            support::Click(w.cmdOptions[0]);
        });
        throughTheGate("Recompute AR - In Patient");
    };
    recompute();
    ASSERT_EQ(status("100"), "C");
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) VALUES ('100', "
          "'D9', 'DS', 200, '2026-04-02 09:00:00', 'C')"});
    EXPECT_EQ(status("100"), "A");
    exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'D9'"});
    recompute();
    ASSERT_EQ(status("100"), "C");
    exec({"UPDATE Billing..tbBillDailyBill SET RefNum = RefNum WHERE IDNum = '100'"});
    EXPECT_EQ(status("100"), "C");
    exec({"UPDATE Billing..tbBillDailyBill SET Amount = Amount + 1 WHERE IDNum = '100'"});
    EXPECT_EQ(status("100"), "A");
}

// The transfer moves the lines of whole stays that owe nothing: every line of such a stay dated in the period, and
// none of a stay that owes anything or has a line outside it, so that the ledger and the aging, which read the lines
// left, still read what each stay owes. Moving every line of the period left stay 100 a credit of 500.00 and stay 101
// owing nothing.
TEST_F(Maintenance, TheTransferMovesTheWholeStaysOfThePeriodThatOweNothingOrNone)
{
    const auto transfer = [&](QDate from, QDate to, const QString& told) {
        modals.On<frmReportPeriod>([=, this](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(from);
            w.dtpPeriod[1]->SetValue(to);
            const QString question = "Are you sure you want to transfer transactions from " +
                                     from.toString("MM/dd/yyyy") + " to " + to.toString("MM/dd/yyyy") + "?";
            const qsizetype sentBefore = sent().join('\n').count("Transfer");
            dialogs.Expect(question).WithStyle(ui::vbYesNo | ui::vbQuestion).WithTitle("Verification").Answer(ui::vbNo);
            support::Click(w.cmdOK);
            EXPECT_EQ(sent().join('\n').count("Transfer"), sentBefore);
            dialogs.Expect(question).Answer(ui::vbYes);
            dialogs.Expect(told);
            support::Click(w.cmdOK);
            EXPECT_TRUE(w.IsLoaded());
        });
        throughTheGate("Transfer Old Transactions");
    };
    const auto lines = [&](const char* table) {
        return scalar(QString("Select Count(*) From Billing..%1").arg(table)).toInt();
    };
    // Stay 100 was paid on 03/09, outside the first period; stay 101 owes 300.00.
    transfer(QDate(2026, 3, 1), QDate(2026, 3, 5), "Transferring of data sucessful!");
    EXPECT_EQ(lines("tbBillDailyBill"), 3);
    transfer(QDate(2026, 3, 1), QDate(2026, 3, 31), "Transferring of data sucessful!");
    EXPECT_EQ(lines("tbBillDailyBill"), 1);
    EXPECT_EQ(lines("tbBillDailyBillHistory"), 2);
    EXPECT_EQ(scalar("Select IDNum From Billing..tbBillDailyBill").toString(), "101");

    // The out-patient transfer failing undoes the in-patient one.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, TransDate, DrCr) VALUES ('101', 'OR2', 300, "
          "'2026-03-20 09:00:00', 'C')"});
    fail("sp_TOLV_TransferTransactions_OutPatient");
    transfer(QDate(2026, 3, 1), QDate(2026, 3, 31),
             "The server refused.\n\nThere was an error in transferring data. !");
    EXPECT_EQ(lines("tbBillDailyBill"), 2);
}

} // namespace

namespace {

// Two doctors who rent clinics (one pays telephone and water, the other cable) and one who rents none; the
// last rental assessment number issued was 104.
class RentalAssessment : public ReportDate {
protected:
    void SetUp() override
    {
        ReportDate::SetUp();
        exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, GrossRental, TelBill, "
              "WaterBill, Cable, RentalWTax) VALUES ('1001', 'ALCANTARA', 'RAMON', 'SISON', 15000, 800, 350, 0, 5)",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, GrossRental, TelBill, "
              "WaterBill, Cable, RentalWTax) VALUES ('1002', 'BUENAVENTURA', 'CARMELA', 'YAP', 12000.5, NULL, 0, "
              "500, 5)",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, GrossRental) VALUES ('1003', "
              "'CRUZ', 'PEDRO', 0)",
              "INSERT INTO Billing..tbAssessmentNum (RentalNum) VALUES (104)"});
        server_->SetClock(QDateTime(QDate(2026, 3, 31), QTime(16, 30)));
    }
    void TearDown() override
    {
        server_->SetClock(QDateTime());
        ReportDate::TearDown();
    }

    // The batch assessment window as the rental menu opens it, beside the main window.
    frmReportDate& openAssessment(const char* item)
    {
        const int modal = modals.Shown<frmReportDate>();
        openers::FindCommand(item)();
        EXPECT_EQ(modals.Shown<frmReportDate>(), modal) << item << " is shown modeless";
        frmReportDate& w = frmReportDate::Default();
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(w.label2[0]->text(), "Assess Rentals");
        EXPECT_EQ(w.Label1[0]->text(), "Report Date");
        return w;
    }

    QStringList lines()
    {
        QStringList rows;
        db::Recordset rs = connection_->Execute(
            "Select RefNum, RevenueID, Amount, HospNum, IDNum, Name, TransDate, UserID, ORNumber, RecordStatus "
            "From Billing..tbCashAssessment Order By RefNum, RevenueID");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < 10; ++i)
                cells << rs.Fields(i).Text();
            rows << cells.join('|');
        }
        return rows;
    }
    int logRows() { return scalar("Select Count(*) From Billing..tbBillRentalAssessLog").toInt(); }
};

TEST_F(RentalAssessment, TheMonthIsChargedUnderNewNumbersAndLoggedThenASecondRunIsWarned)
{
    frmReportDate& w = openAssessment("mnuAssess");
    EXPECT_EQ(w.dtpReportDate->Value(), QDate(2026, 3, 31));
    dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").WithTitle("IMPORTANT").Answer(ui::vbYes);
    dialogs.Expect("Assessment successfully executed... ").WithStyle(ui::vbOKCancel | ui::vbInformation);
    support::Click(w.cmdOptions[0]);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_TRUE(sent().contains("Billing..sp_Cash_RentalCharging '03/31/2026','00123'"));
    EXPECT_EQ(lines(), QStringList({
                           "105R|28|15000|01001R|01001B|ALCANTARA, RAMON SISON|3/31/2026|00123||0",
                           "105R|TL|800|01001R|01001B|ALCANTARA, RAMON SISON|3/31/2026|00123||0",
                           "105R|WA|350|01001R|01001B|ALCANTARA, RAMON SISON|3/31/2026|00123||0",
                           "105R|WT|-750|01001R|01001B|ALCANTARA, RAMON SISON|3/31/2026|00123||0",
                           "106R|28|12000.5|01002R|01002B|BUENAVENTURA, CARMELA YAP|3/31/2026|00123||0",
                           "106R|CA|500|01002R|01002B|BUENAVENTURA, CARMELA YAP|3/31/2026|00123||0",
                           "106R|WT|-600.03|01002R|01002B|BUENAVENTURA, CARMELA YAP|3/31/2026|00123||0",
                       }));
    EXPECT_EQ(scalar("Select RentalNum From Billing..tbAssessmentNum").toInt(), 106);
    EXPECT_EQ(connection_->Execute("Select UserId, AssessDate, ReportDate From Billing..tbBillRentalAssessLog")
                  .Fields(1)
                  .Value()
                  .toDateTime(),
              QDateTime(QDate(2026, 3, 31), QTime(16, 30)));

    // Another day of the same month, from the other rental menu: the run logged first is named.
    frmReportDate& again = openAssessment("mnuAssess2");
    again.dtpReportDate->SetValue(QDate(2026, 3, 5));
    dialogs
        .Expect("An assessment has been posted by user: 00123 last 3/31/2026 4:30:00 PM with report date 3/31/2026. Do "
                "you still want to continue? ")
        .WithTitle("WARNING")
        .Answer(ui::vbNo);
    support::Click(again.cmdOptions[0]);
    EXPECT_TRUE(again.IsLoaded());
    EXPECT_EQ(again.dtpReportDate->Value(), QDate(2026, 3, 5));
    // Another month asks the plain question.
    again.dtpReportDate->SetValue(QDate(2026, 4, 1));
    dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbNo);
    support::Click(again.cmdOptions[0]);
    EXPECT_EQ(lines().size(), 7);
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(sent().filter("sp_Cash_RentalCharging").size(), 1);
}

// A month's rent is assessed once on each doctor: a second run of the month, confirmed over the warning, assesses
// only a doctor who came since, and once every doctor has his month's rent it assesses nobody, says so and logs
// nothing.
TEST_F(RentalAssessment, ARepeatedRunOfTheMonthAssessesOnlyTheDoctorsItLeftOut)
{
    const auto run = [this](const QString& said) {
        frmReportDate& w = openAssessment("mnuAssess");
        dialogs
            .Expect(logRows() == 0 ? "Are you sure you want to batch assess Doctor Rentals?"
                                   : "An assessment has been posted by user: 00123 last 3/31/2026 4:30:00 PM with "
                                     "report date 3/31/2026. Do you still want to continue? ")
            .Answer(ui::vbYes);
        dialogs.Expect(said).WithStyle(said.startsWith("Every") ? ui::vbInformation
                                                                : ui::vbOKCancel | ui::vbInformation);
        support::Click(w.cmdOptions[0]);
        const bool open = w.IsLoaded();
        w.Unload();
        return open;
    };
    EXPECT_FALSE(run("Assessment successfully executed... "));
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, GrossRental) VALUES ('1004', 'DIAZ', "
          "'LUIS', 9000)"});
    EXPECT_FALSE(run("Assessment successfully executed... "));
    EXPECT_EQ(lines().filter("|28|").size(), 3);
    EXPECT_EQ(lines().filter("|28|9000|01004R|").size(), 1);
    EXPECT_EQ(logRows(), 2);
    EXPECT_TRUE(run("Every doctor who rents a clinic was assessed for March 2026 already: nothing was assessed."));
    EXPECT_EQ(lines().size(), 8);
    EXPECT_EQ(logRows(), 2);
    EXPECT_EQ(scalar("Select RentalNum From Billing..tbAssessmentNum").toInt(), 107);
}

// Doctor 1001 leaves at mid-year: the doctor file no longer has him active (as it saves an unticked "Active"), and the
// months after, July and August, assess only the doctor who stays; his June stands as it was assessed.
TEST_F(RentalAssessment, ADoctorWhoLeftIsNotAssessedForTheMonthsAfter)
{
    const auto assess = [this](const QDate& day) {
        frmReportDate& w = openAssessment("mnuAssess");
        w.dtpReportDate->SetValue(day);
        dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
        dialogs.Expect("Assessment successfully executed... ");
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    };
    assess(QDate(2026, 6, 30));
    exec({"UPDATE Build_File..tbCoDoctor SET Status = 'I' WHERE DoctorID = '1001'"});
    for (const QDate& day : {QDate(2026, 7, 31), QDate(2026, 8, 31)}) {
        SCOPED_TRACE(day.toString().toStdString());
        server_->SetClock(QDateTime(day, QTime(16, 30)));
        assess(day);
    }
    EXPECT_EQ(lines().filter("|28|"), QStringList({
                                          "105R|28|15000|01001R|01001B|ALCANTARA, RAMON SISON|6/30/2026|00123||0",
                                          "106R|28|12000.5|01002R|01002B|BUENAVENTURA, CARMELA YAP|6/30/2026|00123||0",
                                          "107R|28|12000.5|01002R|01002B|BUENAVENTURA, CARMELA YAP|7/31/2026|00123||0",
                                          "108R|28|12000.5|01002R|01002B|BUENAVENTURA, CARMELA YAP|8/31/2026|00123||0",
                                      }));
}

// Two clerks ask to assess March before either runs it: the second clerk runs it while the first one's question is
// open, and the first one's Yes then assesses nothing, naming the run made meanwhile.
TEST_F(RentalAssessment, AMonthAssessedOnAnotherWorkstationWhileTheQuestionWasOpenIsNotAssessedAgain)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmReportDate& w = openAssessment("mnuAssess");
    dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes).WhileShown([&] {
        AsWorkstation(other, {"00456", "CLERK, BEN", "", "", "", false}, [&] {
            frmReportDate second;
            second.ReportType = "Assess Rentals";
            // Shown as the rental menu's command shows it on the second workstation.
            rights::RunGuarded("mnuAssess", {}, [&] { second.Show(ui::Modeless); });
            dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
            dialogs.Expect("Assessment successfully executed... ");
            support::Click(second.cmdOptions[0]);
        });
        dialogs
            .Expect("The doctors' rentals of March 2026 were assessed on another workstation (by user 00456 on "
                    "3/31/2026 4:30:00 PM) since this window asked. Nothing was assessed: please run the assessment "
                    "again if it is still due.\nThere was a problem while saving the data... ")
            .WithStyle(ui::vbCritical);
    });
    support::Click(w.cmdOptions[0]);
    EXPECT_TRUE(w.IsLoaded());
    w.Unload();
    EXPECT_EQ(lines().filter("|28|").size(), 2);
    EXPECT_EQ(logRows(), 1);
}

TEST_F(RentalAssessment, AFailedRunWritesNothingAndKeepsTheWindowForAnotherTry)
{
    // No counter row: no number can be issued, so no occupant is charged.
    exec({"DELETE FROM Billing..tbAssessmentNum"});
    frmReportDate& w = openAssessment("mnuAssess2");
    dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
    dialogs.Expect("No rental assessment number could be issued.\nThere was a problem while saving the data... ")
        .WithStyle(ui::vbCritical);
    support::Click(w.cmdOptions[0]);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(logRows(), 0);

    exec({"INSERT INTO Billing..tbAssessmentNum (RentalNum) VALUES (NULL)"});
    dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
    dialogs.Expect("Assessment successfully executed... ");
    support::Click(w.cmdOptions[0]);
    EXPECT_EQ(lines().filter("|28|").size(), 2);
    EXPECT_TRUE(lines().first().startsWith("1R|"));
    EXPECT_EQ(logRows(), 1);
}

TEST_F(RentalAssessment, AnOpenAssessmentWindowComesForwardInsteadOfASecondOne)
{
    frmReportDate& w = openAssessment("mnuAssess");
    w.dtpReportDate->SetValue(QDate(2026, 2, 28));
    openAssessment("mnuAssess2");
    EXPECT_EQ(w.dtpReportDate->Value(), QDate(2026, 2, 28));
    w.Unload();
}

// Two workstations running the batch assessment at the same moment, each for months of its own, draw their numbers
// one after the other: every assessment has a number of its own.
TEST(RentalCharging, TwoRunsAtOnceNeverShareANumber)
{
    QTemporaryDir folder;
    auto server = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::None);
    const auto setUp = server->Connect("Billing");
    setUp->Execute("Insert Billing..tbAssessmentNum (RentalNum) Values (0)");
    for (int doctor = 1; doctor <= 20; ++doctor)
        setUp->Execute(QString("Insert Build_File..tbCoDoctor (DoctorID, LastName, GrossRental) Values ('%1', "
                               "'DOCTOR %1', 1000)")
                           .arg(doctor));
    auto workstation = [&](int first) {
        auto connection = server->Connect("Billing");
        connection->SetCommandTimeout(30);
        for (int month = first; month < first + 5; ++month)
            connection->Execute(QString("Billing..sp_Cash_RentalCharging '%1/28/2026','00123'").arg(month));
    };
    std::thread first(workstation, 1);
    std::thread second(workstation, 6);
    first.join();
    second.join();
    EXPECT_EQ(setUp->Execute("Select count(distinct RefNum) From Billing..tbCashAssessment").Fields(0).Value().toInt(),
              200);
    EXPECT_EQ(setUp->Execute("Select RentalNum From Billing..tbAssessmentNum").Fields(0).Value().toInt(), 200);
    EXPECT_EQ(setUp->Execute("Select count(*) From Billing..tbBillRentalAssessLog").Fields(0).Value().toInt(), 10);
}

} // namespace

namespace {

// A user's click on a cell of the electric bill, its text cleared and the new text typed, ended with Enter (the grid's
// first entry takes Enter twice: the control refuses its very first validation).
void typeInElectricBill(ctlGrid& grid, int row, int col, const QString& text)
{
    QTableWidget* table = grid.grdGrid;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row - 1, col - 1)).center());
    ASSERT_TRUE(grid.txtEntry->isVisible()) << "cell " << row << ", " << col << " is locked";
    grid.txtEntry->selectAll();
    QTest::keyClick(grid.txtEntry, Qt::Key_Backspace);
    QTest::keyClicks(grid.txtEntry, text);
    QTest::keyClick(grid.txtEntry, Qt::Key_Return);
    if (row == 1)
        QTest::keyClick(grid.txtEntry, Qt::Key_Return);
}

// A year of clinic rentals: three doctors assessed at each month's end, ALCANTARA (1001) leaving after June, October
// assessed on the other workstation, March's electric bill charged, one of its lines revoked in April and the
// corrected bill charged through the window, ALCANTARA's May paid in part in June and what it left open re-assessed in
// July; at each month's end the rentals' summary of the month prints, for each occupant, the rent and the electricity
// the month's lines stored (a re-assessed balance being no assessment of the month it is dated in), and none for a
// doctor who left.
TEST_F(RentalAssessment, EachMonthsRentalsPrintTheRentsStoredThatMonth)
{
    exec({"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, RentalActive) VALUES ('28', 'CLINIC "
          "RENTAL', 'Y')",
          "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount, RevenueID) VALUES ('RR000601', "
          "'2026-06-15', 5000, '28')",
          "UPDATE Build_File..tbCoDoctor SET GrossRental = 10000 WHERE DoctorID = '1003'",
          "UPDATE Build_File..tbCoDoctor SET ElectricRate = 10.75 WHERE DoctorID = '1001'",
          "UPDATE Build_File..tbCoDoctor SET ElectricRate = 12.75 WHERE DoctorID = '1002'",
          "UPDATE Build_File..tbCoDoctor SET ElectricRate = 11.5 WHERE DoctorID = '1003'"});
    rentals::RegisterCommands();
    ModTOLV::BusinessDate = "12/31/2026";
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    const auto assess = [this](const QDate& day) {
        frmReportDate& w = openAssessment("mnuAssess");
        w.dtpReportDate->SetValue(day);
        dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
        dialogs.Expect("Assessment successfully executed... ");
        support::Click(w.cmdOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    };
    // The rentals' summary of the month, through the period window: each occupant's rent, by name.
    const auto printedRents = [this](const QDate& first, const QDate& last) {
        ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
        report::ShowRecorder rentals;
        const auto drive = [first, last](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(first);
            w.dtpPeriod[1]->SetValue(last);
            if (w.optSummary && w.optSummary->isVisible())
                support::Click(w.optSummary);
            support::Click(w.cmdOK);
        };
        modals.On<frmReportPeriod>(drive);
        const int modal = modals.Shown<frmReportPeriod>();
        const openers::Command command = openers::FindCommand("mnuRentalReport");
        EXPECT_TRUE(command);
        if (command)
            command();
        if (modals.Shown<frmReportPeriod>() == modal && frmReportPeriod::Default().IsLoaded())
            drive(frmReportPeriod::Default());
        if (frmReportPeriod::Default().IsLoaded())
            frmReportPeriod::Default().Unload();
        QMap<QString, std::pair<lang::Currency, lang::Currency>> sums;
        EXPECT_FALSE(rentals.Records().isEmpty()) << "nothing printed";
        const QString text =
            rentals.Records().isEmpty() ? QString() : support::PrintedReportText(rentals.Records().last().report);
        for (const QString& line : text.split('\n'))
            for (const char* name : {"ALCANTARA, RAMON SISON", "BUENAVENTURA, CARMELA YAP", "CRUZ, PEDRO"})
                if (line.contains(name)) {
                    const QList<QList<lang::Currency>> figures = support::AmountsOnLinesOf(line, name);
                    // Rental, tax, electricity, ...: the rent and the electricity, over the occupant's assessments.
                    if (!figures.isEmpty() && figures.first().size() >= 3) {
                        sums[name].first += figures.first()[0];
                        sums[name].second += figures.first()[2];
                    }
                }
        QMap<QString, QString> rents;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            rents[it.key()] = it->first.ToString() + " | " + it->second.ToString();
        return rents;
    };
    for (int month = 1; month <= 12; ++month) {
        const QDate first(2026, month, 1), last = first.addMonths(1).addDays(-1);
        SCOPED_TRACE(last.toString(Qt::ISODate).toStdString());
        server_->SetClock(QDateTime(last, QTime(16, 30)));
        if (month == 7)
            exec({"UPDATE Build_File..tbCoDoctor SET Status = 'I' WHERE DoctorID = '1001'"});
        if (month == 10) {
            AsWorkstation(other, {"00456", "CLERK, BEN", "", "", "", false}, [&] {
                frmReportDate second;
                second.ReportType = "Assess Rentals";
                second.Show(ui::Modeless);
                second.dtpReportDate->SetValue(last);
                dialogs.Expect("Are you sure you want to batch assess Doctor Rentals?").Answer(ui::vbYes);
                dialogs.Expect("Assessment successfully executed... ");
                support::Click(second.cmdOptions[0]);
            });
        } else {
            assess(last);
        }
        // March's electric bill: 100 kilowatt-hours of each occupant at his rate, charged on his March assessment.
        if (month == 3) {
            modals.On<frmRentals>([this, first, last](frmRentals& w) {
                w.dtpPeriod[0]->SetValue(first);
                w.dtpPeriod[1]->SetValue(last);
                support::Click(w.cmdGenerate);
                ctlGrid& charges = *w.grdCharges;
                EXPECT_EQ(charges.Rows(), 4);
                for (int row = 1; row < charges.Rows(); ++row)
                    typeInElectricBill(charges, row, 9, "100");
                dialogs.Expect("Data was successfully saved.");
                support::Click(w.fltAssess);
            });
            openers::FindCommand("mnuElectric2")();
            EXPECT_EQ(scalar("Select Sum(Amount) From Billing..tbCashAssessment Where RevenueID = '13'").toDouble(),
                      100 * (10.75 + 12.75 + 11.5));
        }
        // April takes back March's electric bill of BUENAVENTURA: its line revoked in the payments window.
        if (month == 4) {
            const QString march = scalar("Select RefNum From Billing..tbCashAssessment Where RevenueID = '13' And "
                                         "Name = 'BUENAVENTURA, CARMELA YAP'")
                                      .toString();
            modals.On<frmPayment>([this, march](frmPayment& w) {
                w.txtAssessmentNum->setFocus();
                QTest::keyClicks(w.txtAssessmentNum, march);
                QTest::keyClick(w.txtAssessmentNum, Qt::Key_Return);
                QTableWidget& grid = *w.grdCharges->grdGrid;
                for (int r = 1; r < w.grdCharges->Rows(); ++r)
                    if (w.grdCharges->GetText(short(r), frmPayment::colRevenueID) == "13")
                        QTest::mouseClick(
                            grid.viewport(), Qt::LeftButton, {},
                            grid.visualRect(grid.model()->index(r - 1, frmPayment::colRevenueID - 1)).center());
                dialogs.Expect("Are you sure you want to revoke entry?").Answer(ui::vbYes);
                dialogs.Expect("Entry has been successfully revoked.");
                support::Click(w.cmdRevoke);
                w.Unload();
            });
            openers::FindCommand("mnuRevoke")();
            // March printed again shows March as it stood at its end: the bill then charged.
            EXPECT_EQ(printedRents(QDate(2026, 3, 1), QDate(2026, 3, 31))["BUENAVENTURA, CARMELA YAP"],
                      "12000.5 | 1275");
            // Her corrected bill, 80 kilowatt-hours, charged through the electric-bill window generated for March
            // again: hers is the one row, the balance it carried standing still, so carried no second time.
            modals.On<frmRentals>([this](frmRentals& w) {
                w.dtpPeriod[0]->SetValue(QDate(2026, 3, 1));
                w.dtpPeriod[1]->SetValue(QDate(2026, 3, 31));
                support::Click(w.cmdGenerate);
                ctlGrid& charges = *w.grdCharges;
                ASSERT_EQ(charges.Rows(), 2);
                EXPECT_EQ(charges.GetText(1, 2), "BUENAVENTURA, CARMELA YAP");
                EXPECT_EQ(charges.GetText(1, 12), "0.00");
                typeInElectricBill(charges, 1, 9, "80");
                dialogs.Expect("Data was successfully saved.");
                support::Click(w.fltAssess);
            });
            openers::FindCommand("mnuElectric2")();
            EXPECT_EQ(scalar("Select Count(*) From Billing..tbCashAssessment Where RefNum = '" + march +
                             "' And RevenueID In ('13', 'BB') And IsNull(RecordStatus, '') <> 'R'")
                          .toInt(),
                      2);
            // March printed again after the correction still shows the bill that stood at its end, not both bills.
            EXPECT_EQ(printedRents(QDate(2026, 3, 1), QDate(2026, 3, 31))["BUENAVENTURA, CARMELA YAP"],
                      "12000.5 | 1275");
        }
        // June pays 5,000.00 of ALCANTARA's May rent through the payments window.
        if (month == 6) {
            const QString may = scalar("Select RefNum From Billing..tbCashAssessment Where RevenueID = '28' And "
                                       "Name = 'ALCANTARA, RAMON SISON' And TransDate >= '2026-05-01' And TransDate "
                                       "< '2026-06-01'")
                                    .toString();
            modals.On<frmPayment>([this, may](frmPayment& w) {
                const auto type = [](QLineEdit* box, const QString& text, bool enter) {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, text);
                    if (enter)
                        QTest::keyClick(box, Qt::Key_Return);
                };
                type(w.txtAssessmentNum, may, true);
                QTableWidget& grid = *w.grdCharges->grdGrid;
                for (int r = 1; r < w.grdCharges->Rows(); ++r)
                    if (w.grdCharges->GetText(short(r), frmPayment::colRevenueID) == "28")
                        QTest::mouseClick(
                            grid.viewport(), Qt::LeftButton, {},
                            grid.visualRect(grid.model()->index(r - 1, frmPayment::colRevenueID - 1)).center());
                type(w.txtORNumber, "RR000601", true);
                type(w.txtORAmount, "5000", false);
                dialogs.Expect("Are you sure you want to allocate OR Payment?").Answer(ui::vbYes);
                dialogs.Expect("Payment has been successfully allocated.");
                support::Click(w.cmdSave);
                w.Unload();
            });
            openers::FindCommand("mnuPayment")();
            EXPECT_EQ(
                scalar("Select Sum(Amount) From Billing..tbRentalLumpSum Where RefNum = '" + may + "'").toDouble(),
                5000);
        }
        // July re-assesses what May left open through the electric-bill window's balances: his May alone.
        if (month == 7) {
            modals.On<frmRentals>([this, first, last](frmRentals& w) {
                w.dtpPeriod[0]->SetValue(first);
                w.dtpPeriod[1]->SetValue(last);
                support::Click(w.cmdGenerate);
                ASSERT_EQ(w.grdBalances->Rows(), 2);
                EXPECT_EQ(w.grdBalances->GetText(1, 2), "ALCANTARA, RAMON SISON");
                dialogs.Expect("Data was successfully saved.");
                support::Click(w.fltReAssess);
                EXPECT_EQ(w.grdBalances->GetText(1, 1), "");
            });
            openers::FindCommand("mnuElectric2")();
            // May's rent less the tax and the 5,000.00 paid, and its telephone and water, carried on May's
            // assessment; its lines owe nothing of their own.
            QStringList reAssessed;
            db::Recordset re = connection_->Execute(
                "Select RevenueID, CarriedAmount, IsNull(Amount, 0), TransDate From Billing..tbCashAssessment Where "
                "Remarks = 'RE-ASSESSED' And Name = 'ALCANTARA, RAMON SISON' And RefNum In (Select RefNum From "
                "Billing..tbRentalLumpSum) Order By RevenueID");
            for (; !re.Eof(); re.MoveNext())
                reAssessed << QStringList{re.Fields(0).Text(), re.Fields(1).Text(), re.Fields(2).Text(),
                                          re.Fields(3).Text()}
                                  .join('|');
            EXPECT_EQ(reAssessed, QStringList({"28|9250|0|7/31/2026", "MC|1150|0|7/31/2026"}));
            EXPECT_EQ(scalar("Select Count(*) From Billing..tbCashAssessment Where Remarks = 'RE-ASSESSED'").toInt(),
                      2);
        }
        QMap<QString, QString> stored;
        db::Recordset rs = connection_->Execute(
            QString("Select Name, Sum(Case When RevenueID = '28' Then Amount Else 0 End), Sum(Case When RevenueID = "
                    "'13' Then Amount Else 0 End) From Billing..tbCashAssessment Where TransDate >= '%1' And TransDate "
                    "< '%2' And IsNull(Remarks, '') <> 'RE-ASSESSED' Group By Name")
                .arg(first.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate)));
        for (; !rs.Eof(); rs.MoveNext())
            stored[rs.Fields(0).Text()] = lang::Currency::FromDouble(rs.Fields(1).Value().toDouble()).ToString() +
                                          " | " +
                                          lang::Currency::FromDouble(rs.Fields(2).Value().toDouble()).ToString();
        EXPECT_EQ(stored.contains("ALCANTARA, RAMON SISON"), month <= 6);
        EXPECT_EQ(stored.size(), month <= 6 ? 3 : 2);
        EXPECT_EQ(printedRents(first, last), stored);
    }
    // The year's print, as the year ended, holds her corrected bill and none of the revoked one.
    EXPECT_EQ(printedRents(QDate(2026, 1, 1), QDate(2026, 12, 31))["BUENAVENTURA, CARMELA YAP"], "144006 | 1020");
}

} // namespace
