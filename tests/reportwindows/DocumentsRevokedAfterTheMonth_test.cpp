#include "ReportWindowFixture.h"

#include "doctors/DoctorsCommands.h"
#include "doctors/frmReportDocNumRevoke.h"
#include "lookup/ctlGrid.h"
#include "payroll/PayrollCommands.h"
#include "payroll/frmEmployeesPayments.h"
#include "payroll/frmPayrollDeductionCancel.h"
#include "platform/components/PatientSearch.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "rentals/RentalsCommands.h"
#include "rentals/frmPayment.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmReportPeriod.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// A period's print of the cashier's documents revoked after the period, on the demo hospital with its shipped layouts:
// November's rentals, salary deductions and posted referral discounts printed on 12/01, then again after the clerk
// revoked a rental assessment's rent, a salary deduction and a referral posting of November through their windows on
// 12/05, print the same; a document revoked within November stays out of November's print.
namespace {

class PeriodDocumentsReview : public DemoHospitalReview {
protected:
    PeriodDocumentsReview() : DemoHospitalReview(QDate(2026, 12, 14)) {}

    void SetUp() override
    {
        DemoHospitalReview::SetUp();
        rentals::RegisterCommands();
        payroll::RegisterCommands();
        doctors::RegisterCommands();
        client_ = ModTOLV::ClientCode;
        ModTOLV::ActivateSalaryDeduction = 1;
        // The salary deductions' window searches the stays through the patient-search component.
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
    }

    void TearDown() override
    {
        ModTOLV::ClientCode = client_;
        DemoHospitalReview::TearDown();
    }

    // The server's clock and the workstation's at 09:00 of the day.
    void at(int month, int day)
    {
        const QDateTime moment(QDate(2026, month, day), QTime(9, 0));
        server_->SetClock(moment);
        clock_.Set(moment);
    }

    // November's print of a period report window's kind, summary or detailed where the window offers the choice, with
    // its times of day taken out.
    QString november(const std::function<void()>& opener, bool summary)
    {
        const qsizetype shown = shows.Records().size();
        const auto drive = [=](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            // The client's statement asks its occupants to settle by a day the clerk gives.
            if (w.dtpFooter)
                w.dtpFooter->SetValue(QDate(2026, 12, 10));
            QRadioButton* choice = summary ? w.optSummary.data() : w.optDetailed.data();
            if (choice && choice->isVisible())
                support::Click(choice);
            support::Click(w.cmdOK);
        };
        modals.On<frmReportPeriod>(drive);
        const int modal = modals.Shown<frmReportPeriod>();
        opener();
        if (modals.Shown<frmReportPeriod>() == modal)
            drive(frmReportPeriod::Default());
        if (frmReportPeriod::Default().IsLoaded())
            frmReportPeriod::Default().Unload();
        EXPECT_GT(shows.Records().size(), shown) << "nothing printed";
        return printedWithoutTimes();
    }

    // The text of the report shown last, when it was printed taken out: a print says the day and time it was made.
    QString printedWithoutTimes()
    {
        static const QRegularExpression timeOfDay("\\b\\d{1,2}:\\d{2}(:\\d{2})?( ?[AP]M)?\\b");
        static const QRegularExpression printedOn("Printed\\s+\\d{2}/\\d{2}/\\d{4}");
        return printed().replace(timeOfDay, "hh:mm").replace(printedOn, "Printed");
    }

    // An item of the additional reports' menu, as a client offered it chooses it.
    static std::function<void()> additional(const char* item, const char* client)
    {
        return [=] {
            frmAdditionalReports::Default().Unload();
            ModTOLV::ClientCode = client;
            openers::FindCommand("mnuAdditionalReport")();
            frmAdditionalReports::Default().Item(item)->trigger();
            frmAdditionalReports::Default().Unload();
        };
    }
    static std::function<void()> menuItem(const char* item)
    {
        return [=] { openers::FindCommand(item)(); };
    }

    QString client_;

    // Assessment RA9901 of November (11/05): its rent of 5,000.00, the rent's tax of -250.00 and electricity of 800.00,
    // not paid; and the lines `more` gives.
    void seedRentals(const QString& more)
    {
        // Written on the day of the first assessment, as the rental window writes its lines.
        at(11, 5);
        exec({"INSERT INTO Billing..tbCashAssessment (RefNum, HospNum, IDNum, Name, DoctorID, RevenueID, TransDate, "
              "Quantity, Amount, RecordStatus) VALUES ('RA9901', '01001R', '', 'REVIEW CLINIC', '1001', '28', "
              "'2026-11-05 10:00:00', 1, 5000, '0'), ('RA9901', '01001R', '', 'REVIEW CLINIC', '1001', 'WT', "
              "'2026-11-05 10:00:00', 1, -250, '0'), ('RA9901', '01001R', '', 'REVIEW CLINIC', '1001', '13', "
              "'2026-11-05 10:00:00', 1, 800, '0'), " +
              more});
    }

    // November's rental reports, each under its name: summary and detailed, monthly, and the client's statement of
    // rentals summary and detailed.
    struct RentalReport {
        const char* name;
        std::function<void()> opener;
        bool summary;
    };
    static std::vector<RentalReport> rentalReports()
    {
        return {
            {"rentals, summary", menuItem("mnuRentalReport"), true},
            {"rentals, detailed", menuItem("mnuRentalReport"), false},
            {"monthly rentals", menuItem("mnuMonthlyRental"), false},
            {"the client's rentals, summary", menuItem("mnuRentals"), true},
            {"the client's rentals, detailed", menuItem("mnuRentals"), false},
        };
    }

    // November's rental reports printed now, in the order of `rentalReports`, each listing the review clinic.
    QStringList novembersRentals()
    {
        QStringList prints;
        for (const RentalReport& report : rentalReports()) {
            prints << november(report.opener, report.summary);
            EXPECT_TRUE(prints.last().contains("REVIEW CLINIC")) << report.name << "\n" << prints.last().toStdString();
        }
        return prints;
    }

    // The rentals' payment window opened by `command`: the clerk types the assessment, chooses its line of `revenue`
    // and does what `act` does.
    void onAssessmentLine(const char* command, const QString& assessment, const QString& revenue,
                          const std::function<void(frmPayment&)>& act)
    {
        modals.On<frmPayment>([=](frmPayment& w) {
            type(w.txtAssessmentNum, assessment, true);
            QTableWidget& grid = *w.grdCharges->grdGrid;
            int row = -1;
            for (int r = 1; r < w.grdCharges->Rows(); ++r)
                if (w.grdCharges->GetText(short(r), frmPayment::colRevenueID) == revenue)
                    row = r;
            ASSERT_GT(row, 0) << revenue.toStdString();
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.visualRect(grid.model()->index(row - 1, frmPayment::colRevenueID - 1)).center());
            act(w);
            w.Unload();
        });
        openers::FindCommand(command)();
    }
    static void type(QLineEdit* box, const QString& text, bool enter)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
    }

    // The clerk revokes the assessment's line of `revenue`.
    void revokeRental(const QString& assessment, const QString& revenue)
    {
        onAssessmentLine("mnuRevoke", assessment, revenue, [this](frmPayment& w) {
            dialogs.Expect("Are you sure you want to revoke entry?").Answer(ui::vbYes);
            dialogs.Expect("Entry has been successfully revoked.");
            support::Click(w.cmdRevoke);
        });
    }

    // The clerk allocates `amount` of the receipt to the assessment's line of `revenue`, or with the adjustments'
    // window (`adjust`) takes it back from the assessment.
    void payRental(const QString& assessment, const QString& revenue, const QString& receipt, const QString& amount,
                   bool adjust = false)
    {
        onAssessmentLine(adjust ? "mnuPaymentAdjust" : "mnuPayment", assessment, revenue, [=, this](frmPayment& w) {
            type(w.txtORNumber, receipt, true);
            type(w.txtORAmount, amount, false);
            dialogs.Expect(QString("Are you sure you want to %1 OR Payment?").arg(adjust ? "adjust" : "allocate"))
                .Answer(ui::vbYes);
            dialogs.Expect(QString("Payment has been successfully %1.").arg(adjust ? "adjusted" : "allocated"));
            support::Click(adjust ? w.cmdAdjust : w.cmdSave);
        });
    }

    // The salary deductions' adjustment window: the clerk finds the preparations of the payroll date 11/15 by the
    // patient's name and revokes the one listed.
    void revokeDeduction(const QString& patient)
    {
        modals.On<frmPayrollDeductionCancel>([=, this](frmPayrollDeductionCancel& w) {
            support::Activate(&w);
            w.StartDate->SetValue(QDate(2026, 11, 15));
            w.EndDate->SetValue(QDate(2026, 11, 15));
            support::Type(w.txtSearch, patient);
            support::Press(w.txtSearch, Qt::Key_Return);
            ASSERT_EQ(w.grdEntry->Rows(), 2) << patient.toStdString();
            QTest::mouseClick(w.grdEntry->viewport(), Qt::LeftButton, {},
                              w.grdEntry->CellRect(1, 3).translated(-w.grdEntry->viewport()->pos()).center());
            dialogs.Expect("Are you sure you want to revoke the data?").Answer(ui::vbYes);
            dialogs.Expect("Data has been successfully revoked!");
            w.cmdDel->click();
            w.Unload();
        });
        openers::FindCommand("mnuSalaryDeductCancel")();
    }

    // The referral postings' cancellation window: the clerk types the document's number and revokes it.
    void revokePosting(const QString& document)
    {
        modals.On<frmReportDocNumRevoke>([=, this](frmReportDocNumRevoke& w) {
            support::Type(w.txtDocNum, document);
            dialogs.Expect("Do you really want to revoke Document Number:" + document).Answer(ui::vbYes);
            w.cmdOK->click();
            EXPECT_EQ(w.lblStatus->text(), "Document Number: " + document + " Revoked.");
            w.Unload();
        });
        openers::FindCommand("mnuPostedCancel")();
    }
};

// Assessment RA9901 of November: its rent of 5,000.00 (with its tax of -250.00) and electricity of 800.00; RA9902:
// a rent of 7,777.00 the clerk revoked on 11/20. November's rental reports, summary and detailed, monthly and the
// client's statement of rentals, printed again after the clerk revoked RA9901's rent on 12/05, print it as they did.
// The layouts read the lines' revocation as it stands (RecordStatus 'R'), and it kept no date: the rent left
// November's reports, which had listed it, the day it was revoked.
TEST_F(PeriodDocumentsReview, ARentRevokedAfterTheMonthLeavesTheMonthsRentalReportsAsTheyWere)
{
    seedRentals("('RA9902', '01001R', '', 'REVIEW CLINIC', '1001', '28', '2026-11-06 10:00:00', 1, 7777, '0')");
    at(11, 20);
    revokeRental("RA9902", "28");
    const std::vector<RentalReport> reports = rentalReports();
    at(12, 1);
    const QStringList before = novembersRentals();
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_FALSE(before[i].contains("7,777.00")) << reports[i].name << ": a rent revoked in November printed";
    at(12, 5);
    revokeRental("RA9901", "28");
    ASSERT_EQ(scalar("SELECT RecordStatus FROM Billing..tbCashAssessment WHERE RefNum = 'RA9901' AND RevenueID = "
                     "'WT'")
                  .toString(),
              "R")
        << "the rent's tax goes with it";
    at(12, 10);
    const QStringList after = novembersRentals();
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << reports[i].name;
}

// Assessment RA9901 of November (its rent of 5,000.00, its tax of -250.00 and electricity of 800.00) and RA9903 (a rent
// of 3,000.00 of 11/10). The clerk pays 500.00 of RA9903's rent from receipt RR009902 on 11/20 and 2,000.00 from
// RR009903 on 11/28, and takes RR009902's payment back on 11/29; on 12/05 she pays RA9901's rent from RR009901 and the
// rest of RA9903's from RR009904. November's rental reports printed again on 12/10 print as they did on 12/01: RA9903's
// rent with RR009903, the receipt allocated to it last by November's end (an adjustment allocates nothing), and
// RA9901's with none. The detailed rentals printed the receipt the payment window writes on the line, that of its
// latest payment: December's receipts on November's lines.
TEST_F(PeriodDocumentsReview, ARentPaidAfterTheMonthLeavesTheMonthsRentalReportsAsTheyWere)
{
    seedRentals("('RA9903', '01001R', '', 'REVIEW CLINIC', '1001', '28', '2026-11-10 10:00:00', 1, 3000, '0')");
    exec({"INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount, RevenueID) VALUES ('RR009902', "
          "'2026-11-20 08:30:00', 500, '28'), ('RR009903', '2026-11-28 08:30:00', 2000, '28'), ('RR009901', "
          "'2026-12-05 08:30:00', 5000, '28'), ('RR009904', "
          "'2026-12-05 08:40:00', 1000, '28')"});
    at(11, 20);
    payRental("RA9903", "28", "RR009902", "500");
    at(11, 28);
    payRental("RA9903", "28", "RR009903", "2000");
    at(11, 29);
    payRental("RA9903", "28", "RR009902", "500", true);
    const std::vector<RentalReport> reports = rentalReports();
    at(12, 1);
    const QStringList before = novembersRentals();
    EXPECT_TRUE(before[1].contains("RR009903")) << "a receipt allocated in November\n" << before[1].toStdString();
    EXPECT_FALSE(before[1].contains("RR009902")) << "an adjusted receipt allocated earlier";
    at(12, 5);
    payRental("RA9901", "28", "RR009901", "5000");
    payRental("RA9903", "28", "RR009904", "1000");
    ASSERT_EQ(scalar("SELECT ORNumber FROM Billing..tbCashAssessment WHERE RefNum = 'RA9903'").toString(), "RR009904")
        << "the window writes the receipt of the latest payment on the line";
    at(12, 10);
    const QStringList after = novembersRentals();
    for (qsizetype i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], before[i]) << reports[i].name;
        for (const char* december : {"RR009901", "RR009904"})
            EXPECT_FALSE(after[i].contains(december)) << reports[i].name << ": " << december;
    }
}

// Salary deductions of the payroll date 11/15 for an employee of the demo hospital: stay 26009901's instalment of
// 1,234.56, which the payroll took on 11/15, and stay 26009902's of 777.77, which the clerk revoked on 11/20.
// November's salary deductions and the employees' payments, printed again after the clerk revoked the first on 12/05,
// print it as they did. The revocation removes the preparation, and the layouts read the preparations as they stand:
// the deduction of November left November's salary deductions the day it was revoked, and the employees' payments
// printed the instalment the payroll took of it with no amount and no patient.
TEST_F(PeriodDocumentsReview, ASalaryDeductionRevokedAfterTheMonthLeavesTheMonthsPrintAsItWas)
{
    const QString employee =
        scalar("SELECT min(EmployeeID) FROM Build_File..tbCoCompany WHERE isnull(EmployeeID, '') <> ''").toString();
    ASSERT_FALSE(employee.isEmpty()) << "the demo hospital has an employee's account";
    for (const auto& [stay, name, amortization] :
         {std::tuple{"26009901", "REVIEW, ONE", "1234.56"}, std::tuple{"26009902", "REVIEW, TWO", "777.77"}})
        exec({QString("INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, "
                      "Payments, Amortization, EmployeeName, AccountNum, PatientName, Status, Uploaded) VALUES ('%1', "
                      "'%4', '2026-11-15', '2026-12-15', %3 * 2, 2, %3, 'REYES, ANA', 'E0001', '%2', '1', 0)")
                  .arg(stay, name, amortization, employee)});
    exec({"INSERT INTO Payroll..tbhsalarydeduction (IDnum, empnum, Payrolldate) VALUES ('26009901', '" + employee +
          "', '2026-11-15 00:00:00')"});
    at(11, 20);
    revokeDeduction("REVIEW, TWO");
    const auto deductions = [this] { return november(additional("mnuSalaryDeduct", "DEMO"), false); };
    const auto payments = [this] {
        const qsizetype shown = shows.Records().size();
        modals.On<frmEmployeesPayments>([](frmEmployeesPayments& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            support::Click(w.optOptions[0]);
            support::Click(w.cmdOptions[0]);
        });
        openers::FindCommand("mnuEmployeesPayments")();
        EXPECT_GT(shows.Records().size(), shown) << "nothing printed";
        return printedWithoutTimes();
    };
    at(12, 1);
    const QString before = deductions();
    EXPECT_TRUE(before.contains("1,234.56")) << before.toStdString();
    EXPECT_FALSE(before.contains("777.77")) << "a deduction revoked in November printed\n" << before.toStdString();
    const QString paidBefore = payments();
    EXPECT_TRUE(paidBefore.contains("1,234.56") && paidBefore.contains("REVIEW, ONE")) << paidBefore.toStdString();
    at(12, 5);
    revokeDeduction("REVIEW, ONE");
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbPayrollDeduct WHERE IDNum = '26009901'").toInt(), 0);
    at(12, 10);
    EXPECT_EQ(deductions(), before);
    EXPECT_EQ(payments(), paidBefore);
}

// Referral discounts of November posted as documents: R1 on 11/10 (a discount of 250.00) and R2 on 11/12 (90.00),
// which the clerk revoked on 11/20. November's posted referral discounts, summary and detailed, printed again after
// the clerk revoked R1 on 12/05 print it as they did. The revocation marks the posting cancelled and removes its
// lines, and the layouts read both as they stand: the posting of November left November's print the day it went.
TEST_F(PeriodDocumentsReview, AReferralPostingRevokedAfterTheMonthLeavesTheMonthsPostedDiscountsAsTheyWere)
{
    exec({"INSERT INTO Billing..tbDoctorsReferralHeader VALUES ('91', '00123', '2026-11-01', '2026-11-09', "
          "'2026-11-10 10:00:00', 'P')",
          "INSERT INTO Billing..tbDoctorsReferralHeader VALUES ('92', '00123', '2026-11-10', '2026-11-11', "
          "'2026-11-12 10:00:00', 'P')",
          "INSERT INTO Billing..TbDoctorsReferral (DocNum, DoctorID, IDNum, PatientName, TransDate, Amount, Discount) "
          "VALUES ('91', '1001', '26000101', 'DELA CRUZ, JUAN', '2026-11-05 10:00:00', 5000, 250), ('92', '1001', "
          "'26000102', 'SANTOS, MARIA', '2026-11-10 10:00:00', 1800, 90)"});
    at(11, 20);
    revokePosting("92");
    const struct {
        const char* name;
        const char* item;
    } reports[] = {{"summary", "mnuPostedTransSummary"}, {"detailed", "mnuPostedtransDetailed"}};
    at(12, 1);
    QStringList before;
    for (const auto& report : reports) {
        before << november(additional(report.item, "ZUQ"), false);
        EXPECT_TRUE(before.last().contains("250.00")) << report.name << "\n" << before.last().toStdString();
        EXPECT_FALSE(before.last().contains("90.00")) << report.name << ": a posting revoked in November printed";
    }
    at(12, 5);
    revokePosting("91");
    at(12, 10);
    for (qsizetype i = 0; i < std::ssize(reports); ++i) {
        SCOPED_TRACE(reports[i].name);
        EXPECT_EQ(november(additional(reports[i].item, "ZUQ"), false), before[i]);
    }
}

} // namespace
