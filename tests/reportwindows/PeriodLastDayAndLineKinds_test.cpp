#include "ReportWindowFixture.h"
#include "platform/fees/DoctorsFees.h"

#include "arreports/ArReportsCommands.h"
#include "arreports/frmAging.h"
#include "arreports/frmMovementOptions.h"
#include "arreports/frmUnpaidBills_byPeriod.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/frmTransferPassword.h"
#include "doctors/DoctorsCommands.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "payroll/PayrollCommands.h"
#include "payroll/frmEmployeesPayments.h"
#include "platform/components/Billing.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <string_view>

// The report windows of a period that print doctors' fees and salary deductions, and the recompute of what closed
// stays owed by a date, on the demo hospital with its shipped layouts: each prints what stood at the period's end, a
// line at 23:30 on the last day counted with that day and one at 00:20 the next day changing nothing.
namespace {

// The print with its times of day taken out: a print says when it was made.
QString withoutTimes(QString text)
{
    static const QRegularExpression timeOfDay("\\b\\d{1,2}:\\d{2}(:\\d{2})?( ?[AP]M)?\\b");
    return text.replace(timeOfDay, "hh:mm");
}

class ReportWindowsReview : public DemoHospitalReview {
protected:
    ReportWindowsReview() : DemoHospitalReview(QDate(2026, 12, 14)) {}

    void SetUp() override
    {
        DemoHospitalReview::SetUp();
        doctors::RegisterCommands();
        payroll::RegisterCommands();
    }

    // The text of the report the window showed last, its times of day taken out.
    QString printed() { return withoutTimes(DemoHospitalReview::printed()); }

    // A doctor's fee of a stay, dated `when` and paid in cash that moment.
    void fee(const QString& when, const char* doctor, const char* amount)
    {
        exec({QString("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
                      "PaymentType, Amount, Rate, PaidDate, ClearingDays, Remarks) VALUES ('%1', '%2', '26009901', "
                      "'REVIEW, PATIENT', 'I', 'C', %3, 10, '%1', 3, 'REVIEW')")
                  .arg(when, doctor, amount)});
    }

    // A doctors' fee report of November from its menu item, every doctor, with or without the balances.
    QString doctorsReport(const char* item, bool withBalances = false)
    {
        modals.On<frmMedicalFeeCollection>([=, this](frmMedicalFeeCollection& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            if (w.chkWBalances->isChecked() != withBalances)
                support::Click(w.chkWBalances);
            support::Click(w.cmdOK);
        });
        const openers::Command command = openers::FindCommand(item);
        EXPECT_TRUE(command) << item;
        if (command)
            command();
        return printed();
    }
};

// Every doctors' fee report of November: a fee at 00:20 on the first of December changes nothing of its print, one at
// 23:30 on the 30th is counted with November (but by the payments, which print what was paid: nothing of it yet).
TEST_F(ReportWindowsReview, DoctorsFeeReportsOfAMonthCountItsLastDayWholeAndNothingAfter)
{
    const char* items[] = {"mnuDoctorsCharges", "mnuOCDetailed", "mnuPaymentstoDoctor", "mnuOutstandingDoctorCharges",
                           "mnuPFPatientLedger(0)"};
    QStringList before, after, late, layouts;
    for (const char* item : items) {
        before << doctorsReport(item);
        layouts << layoutShown();
    }
    fee("2026-12-01 00:20:00", "1001", "6543.21");
    for (const char* item : items)
        after << doctorsReport(item);
    fee("2026-11-30 23:30:00", "1001", "1234.56");
    for (const char* item : items)
        late << doctorsReport(item);
    for (qsizetype i = 0; i < std::ssize(items); ++i) {
        SCOPED_TRACE(std::string(items[i]) + " " + layouts.value(i).toStdString());
        EXPECT_EQ(after[i], before[i]) << "a fee of the next day changed the print";
        if (std::string_view(items[i]) == "mnuPaymentstoDoctor")
            EXPECT_EQ(late[i], after[i]) << "a fee not disbursed printed as paid\n" << late[i].toStdString();
        else
            EXPECT_NE(late[i], after[i]) << "a fee at 23:30 on the last day is not counted\n" << late[i].toStdString();
    }
}

// The doctors' charges with their balances, summary and detailed, of November: a fee of November that was disbursed
// on the second of December was still owed to the doctor at the end of November, and November's print says so again
// after the disbursement.
TEST_F(ReportWindowsReview, DoctorsChargesWithBalancesOfAMonthKeepAFeeDisbursedAfterIt)
{
    // The amount of the print's grand total.
    const auto total = [](const QString& text) {
        lang::Currency amount;
        for (const QString& line : text.split(u'\n'))
            if (line.trimmed().startsWith("Total") && !AmountsOnLine(line).isEmpty())
                amount = AmountsOnLine(line).first();
        return amount;
    };
    QStringList none, before, after, layouts;
    for (const char* item : {"mnuDoctorsCharges", "mnuOCDetailed"})
        none << doctorsReport(item, true);
    fee("2026-11-20 10:00:00", "1001", "2000");
    for (const char* item : {"mnuDoctorsCharges", "mnuOCDetailed"}) {
        before << doctorsReport(item, true);
        layouts << layoutShown();
        EXPECT_EQ((total(before.last()) - total(none[before.size() - 1])).ToString(), "2000")
            << before.last().toStdString();
    }
    // The posting of the first days of December took the fee into its document.
    exec({"UPDATE Billing..tbBillDoctorsFee SET DisbDocNumber = 'I261202', PostingDate = '2026-12-02 09:00:00' WHERE "
          "Remarks = 'REVIEW'",
          fees::RecordFeeLinesSql(fees::kFeeLines, "Billing..tbBillDoctorsFee", "f.Remarks = 'REVIEW'",
                                  "'I261201261202C'", "10")});
    for (const char* item : {"mnuDoctorsCharges", "mnuOCDetailed"})
        after << doctorsReport(item, true);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(after[i], before[i]) << layouts.value(i).toStdString()
                                       << ": a disbursement after the period changed what the period's print owes";
}

// The employees' payments by salary deduction of November, every employee and one classification: a payroll dated
// at 23:30 on the 30th is November's, one of the first of December is not.
TEST_F(ReportWindowsReview, EmployeesPaymentsOfAPeriodCountItsLastDayWholeAndNothingAfter)
{
    const QString employee =
        scalar("SELECT min(EmployeeID) FROM Build_File..tbCoCompany WHERE isnull(EmployeeID, '') <> ''").toString();
    ASSERT_FALSE(employee.isEmpty()) << "the demo hospital has an employee's account";
    const QString businessClass =
        scalar("SELECT min(Class) FROM Build_File..tbCoCompany WHERE EmployeeID = '" + employee + "'").toString();
    const auto print = [&](bool oneClass) {
        modals.On<frmEmployeesPayments>([=, this](frmEmployeesPayments& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            if (oneClass) {
                support::Click(w.optOptions[1]);
                w.txtClass[0]->setFocus();
                support::Type(w.txtClass[0], businessClass);
                support::Press(w.txtClass[0], Qt::Key_Tab);
            } else {
                support::Click(w.optOptions[0]);
            }
            support::Click(w.cmdOptions[0]);
        });
        openers::FindCommand("mnuEmployeesPayments")();
        return printed();
    };
    // The payroll takes the instalment of the preparation whose period holds its date, the live one's where a
    // revoked preparation covers the same dates.
    exec({"INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, "
          "Amortization, Status) VALUES ('26009901', '" +
              employee + "', '2026-11-15', '2026-12-15', 2469.12, 2, 1234.56, '1')",
          "INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, "
          "Amortization, Status) VALUES ('26009901', '" +
              employee + "', '2026-11-15', '2026-12-15', 9999.98, 2, 4999.99, '0')"});
    QStringList before, after, late;
    for (const bool oneClass : {false, true})
        before << print(oneClass);
    exec({"INSERT INTO Payroll..tbhsalarydeduction (IDnum, empnum, Payrolldate) VALUES ('26009901', '" + employee +
          "', '2026-12-01 00:20:00')"});
    for (const bool oneClass : {false, true})
        after << print(oneClass);
    exec({"INSERT INTO Payroll..tbhsalarydeduction (IDnum, empnum, Payrolldate) VALUES ('26009901', '" + employee +
          "', '2026-11-30 23:30:00')"});
    for (const bool oneClass : {false, true})
        late << print(oneClass);
    for (const int i : {0, 1}) {
        SCOPED_TRACE(i == 1 ? "one classification " + businessClass.toStdString() : "every employee");
        EXPECT_EQ(after[i], before[i]) << "a deduction of the next day changed the print";
        EXPECT_TRUE(late[i].contains("1,234.56")) << "a deduction at 23:30 on the last day is not counted\n"
                                                  << late[i].toStdString();
        EXPECT_FALSE(late[i].contains("4,999.99")) << "the revoked preparation's instalment was printed";
    }
}

// The last amount of the last line that names the key (a stay, "Total"); nil when none does.
lang::Currency lastOnLineOf(const QString& text, const QString& key)
{
    lang::Currency found;
    for (const QString& line : text.split(u'\n'))
        if (line.contains(key, Qt::CaseInsensitive) && !AmountsOnLine(line).isEmpty())
            found = AmountsOnLine(line).last();
    return found;
}

// The receivable reports of a period that print a company's balances: when a stay of the company discharged in the
// period takes a line of every kind the program posts (charges and a return, a charge taken back, doctors' fees and
// their payments and tax, a discount with its doctor's share, a package deal's income, a deposit, a refund, salary
// deductions, medicare) on the period's last day, each moves by what those lines add to what the stay owes by the one
// definition of a line's meaning: with the doctors' fees by all of it, without them by the hospital bill's side.
TEST_F(ReportWindowsReview, ReceivableReportsMoveByWhatEveryKindOfLineAddsToTheStay)
{
    const QString stay =
        scalar("SELECT min(P.IDNum) FROM Patient_Data..tbPatient P JOIN Build_File..tbCoCompany C ON C.AccountNum = "
               "P.AccountNum WHERE C.Class = 'H' AND P.DcrDate >= '09/01/2026' AND P.DcrDate < '12/10/2026'")
            .toString();
    ASSERT_FALSE(stay.isEmpty());
    const QString account =
        scalar("SELECT min(AccountNum) FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'").toString();
    const QString hospNum =
        scalar("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'").toString();
    const auto hospitalBill = [](const receivable::LineMeaning& m) { return m.side == receivable::Side::HospitalBill; };
    struct Print {
        std::string name;
        bool withFees;
        QString key; // the line whose last amount is the balance
        std::function<void()> print;
    };
    QList<Print> prints;
    for (const bool withFees : {true, false}) {
        prints << Print{"aging of the company", withFees, "Total", [=, this] {
                            open<frmAging>("mnuAgingDetailed(1)", [=, this](frmAging& w) {
                                w.dtpPeriod[0]->SetValue(QDate(2026, 1, 1));
                                w.dtpPeriod[1]->SetValue(QDate(2026, 12, 13));
                                support::Click(w.optOption[1]);
                                w.txtAccount[0]->setFocus();
                                support::Type(w.txtAccount[0], account);
                                support::Press(w.txtAccount[0], Qt::Key_Tab);
                                if (!w.chkNewFormat->isChecked())
                                    support::Click(w.chkNewFormat);
                                if (w.chkWithPF->isChecked() != withFees)
                                    support::Click(w.chkWithPF);
                                support::Click(w.optOptions[0]);
                            });
                        }};
        prints << Print{"movement of the company", withFees, "Total", [=, this] {
                            modals.On<frmMovementOptions>([=, this](frmMovementOptions& w) {
                                w.DTPicker1->SetValue(QDate(2026, 9, 1));
                                w.DTPicker2->SetValue(QDate(2026, 12, 13));
                                support::Type(w.txtFirstCompany, account);
                                if (w.chkProfFee->isChecked() != withFees)
                                    support::Click(w.chkProfFee);
                                support::Click(w.cmdOk);
                                w.Unload();
                            });
                            openers::FindCommand("mnuReceivableMovement")();
                        }};
    }
    prints << Print{"discharges' receivable", true, stay, [this] {
                        open<frmReportPeriod>("mnuReceivableDischargesFortheDay", [=, this](frmReportPeriod& w) {
                            w.dtpPeriod[0]->SetValue(QDate(2026, 9, 1));
                            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 13));
                            support::Click(w.cmdOK);
                        });
                        frmReportPeriod::Default().Unload();
                    }};
    prints << Print{"unpaid bills by period of the company", true, stay, [=, this] {
                        modals.On<frmUnpaidBills_byPeriod>([=, this](frmUnpaidBills_byPeriod& w) {
                            w.dtpBeginningDate->SetValue(QDate(2026, 9, 1));
                            w.dtpEndingDate->SetValue(QDate(2026, 12, 13));
                            w.txtAccount[0]->setFocus();
                            support::Type(w.txtAccount[0], account);
                            support::Press(w.txtAccount[0], Qt::Key_Tab);
                            support::Click(w.optOptions[0]);
                            if (w.IsLoaded())
                                w.Unload();
                        });
                        openers::FindCommand("mnuUnpaidBillsbyPeriod")();
                    }};
    QStringList before, after, layouts;
    for (const Print& p : prints) {
        p.print();
        before << printed();
        layouts << layoutShown();
    }
    const lang::Currency owedBefore = support::OwedByDefinition(*connection_, stay);
    const lang::Currency billBefore = support::OwedByDefinition(*connection_, stay, hospitalBill);
    server_->SetClock(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    support::PostEveryKindOfLine(*connection_, stay, hospNum, account);
    const lang::Currency withFees = support::OwedByDefinition(*connection_, stay) - owedBefore;
    const lang::Currency bill = support::OwedByDefinition(*connection_, stay, hospitalBill) - billBefore;
    ASSERT_EQ(withFees.ToString(), "-3900");
    for (const Print& p : prints) {
        p.print();
        after << printed();
    }
    for (qsizetype i = 0; i < prints.size(); ++i) {
        SCOPED_TRACE(prints[i].name + (prints[i].withFees ? ", with the fees " : ", without the fees ") +
                     layouts.value(i).toStdString());
        EXPECT_EQ((lastOnLineOf(after[i], prints[i].key) - lastOnLineOf(before[i], prints[i].key)).ToString(),
                  (prints[i].withFees ? withFees : bill).ToString())
            << after[i].toStdString();
    }
}

// The summary of discounts of a period, its grand total's lines and amount.
std::pair<int, lang::Currency> grandTotal(const QString& text)
{
    static const QRegularExpression total(R"(Grand Total\s+([\d,]+)\s+(-?[\d,]+\.\d\d))");
    const QRegularExpressionMatch m = total.match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    return {m.captured(1).remove(',').toInt(), lang::CurrencyOrZero(m.captured(2))};
}

// The summary of discounts counts each discount granted in the period once, with its doctor's share, as it stood at
// the period's end: a discount granted at 23:30 on the last day is the period's, one reversed the next day still
// counts in the period, and the reversal is no discount of the next period.
TEST_F(ReportWindowsReview, SummaryOfDiscountsCountsEachDiscountOnceAsItStoodAtThePeriodsEnd)
{
    const QString stay =
        scalar("SELECT min(P.IDNum) FROM Patient_Data..tbPatient P WHERE P.DcrDate >= '11/01/2026'").toString();
    ASSERT_FALSE(stay.isEmpty());
    const QString type = scalar("SELECT min(DiscountCode) FROM Build_File..tbcoDiscountType").toString();
    ASSERT_FALSE(type.isEmpty());
    const auto line = [&](const char* ref, const QString& code, const char* doctor, const char* amount,
                          const char* drCr, const char* when) {
        return QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                       "TransDate, DrCr) VALUES ('%1', '%2', '%3', '%4', 1, %5, '%6', '%7')")
            .arg(stay, ref, code, doctor, amount, when, drCr);
    };
    QStringList texts;
    const auto summary = [&](const QDate& start, const QDate& end) {
        open<frmReportPeriod>("mnuSummaryofDiscount", [=, this](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(start);
            w.dtpPeriod[1]->SetValue(end);
            support::Click(w.cmdOK);
        });
        if (frmReportPeriod::Default().IsLoaded())
            frmReportPeriod::Default().Unload();
        texts << printed();
        return grandTotal(texts.last());
    };
    const QDate nov1(2026, 11, 1), nov30(2026, 11, 30), dec1(2026, 12, 1), dec14(2026, 12, 14);
    const auto [novItems, novAmount] = summary(nov1, nov30);
    const auto [decItems, decAmount] = summary(dec1, dec14);
    // A discount of 500.00 with its doctor's share of 100.00; one of 300.00 reversed at 00:20 on the first of
    // December; one of 200.00 at 23:30 on the 30th.
    exec({line("DSRV01", type, "", "500", "C", "2026-11-20 10:00:00"),
          line("DSRV01", "FD", "1001", "100", "P", "2026-11-20 10:00:00"),
          line("DSRV02", type, "", "300", "C", "2026-11-25 10:00:00"),
          line("DSRV02", type, "", "300", "D", "2026-12-01 00:20:00"),
          line("DSRV03", type, "", "200", "C", "2026-11-30 23:30:00")});
    const auto [novItemsAfter, novAmountAfter] = summary(nov1, nov30);
    const auto [decItemsAfter, decAmountAfter] = summary(dec1, dec14);
    EXPECT_EQ(novItemsAfter - novItems, 3);
    EXPECT_EQ((novAmountAfter - novAmount).ToString(), "1100");
    EXPECT_EQ(decItemsAfter, decItems) << texts[1].toStdString() << texts[3].toStdString();
    EXPECT_EQ(decAmountAfter.ToString(), decAmount.ToString());
}

// The rental reports of November, summary and monthly, print what each assessment of the month was paid by the
// month's end: a payment at 00:20 on the first of December changes nothing of them, one at 23:30 on the 30th counts.
TEST_F(ReportWindowsReview, RentalReportsOfAMonthPrintWhatWasPaidByItsEnd)
{
    exec({"INSERT INTO Billing..tbCashAssessment (RefNum, HospNum, IDNum, Name, DoctorID, RevenueID, TransDate, "
          "Quantity, Amount, RecordStatus) VALUES ('RA9901', '01001R', '', 'REVIEW CLINIC', '1001', '28', "
          "'2026-11-05 10:00:00', 1, 5000, '')",
          "INSERT INTO Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount) VALUES "
          "('2026-11-20 10:00:00', '28', 'RA9901', 'OR9901', 2000)"});
    const auto print = [&](const char* item, bool summary) {
        open<frmReportPeriod>(item, [=, this](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
            if (summary && w.optSummary && w.optSummary->isVisible())
                support::Click(w.optSummary);
            support::Click(w.cmdOK);
        });
        if (frmReportPeriod::Default().IsLoaded())
            frmReportPeriod::Default().Unload();
        return printed();
    };
    const std::pair<const char*, bool> reports[] = {{"mnuRentalReport", true}, {"mnuMonthlyRental", false}};
    QStringList before, after, late, layouts;
    for (const auto& [item, summary] : reports) {
        before << print(item, summary);
        layouts << layoutShown();
        EXPECT_TRUE(before.last().contains("2,000.00")) << before.last().toStdString();
    }
    exec({"INSERT INTO Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount) VALUES "
          "('2026-12-01 00:20:00', '28', 'RA9901', 'OR9902', 2500)"});
    for (const auto& [item, summary] : reports)
        after << print(item, summary);
    exec({"INSERT INTO Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount) VALUES "
          "('2026-11-30 23:30:00', '28', 'RA9901', 'OR9903', 500)"});
    for (const auto& [item, summary] : reports)
        late << print(item, summary);
    for (qsizetype i = 0; i < std::ssize(reports); ++i) {
        SCOPED_TRACE(layouts.value(i).toStdString());
        EXPECT_EQ(after[i], before[i]) << "a payment of the next day changed the month's print";
        EXPECT_TRUE(late[i].contains("2,500.00")) << "a payment at 23:30 on the last day is not counted\n"
                                                  << late[i].toStdString();
    }
}

// The recompute of closed stays as of a date, on plain tables: what each stay owed by the end of that day.
class RecomputeReview : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ModTOLV::BusinessDate = "03/31/2026";
    }

    void recompute(const QString& operation, const QString& told)
    {
        modals.On<frmReportDate>([=, this](frmReportDate& w) {
            dialogs.Expect(told).WithStyle(ui::vbInformation);
            support::Click(w.cmdOptions[0]);
        });
        ThroughTheGate(modals, operation);
    }
    QString status(const char* stay)
    {
        return scalar(QString("Select AccountStatus From Billing..tbTolvMaster Where IDNum = '%1'").arg(stay))
            .toString();
    }
    double balance(const char* stay)
    {
        return scalar(QString("Select Balance From Billing..tbTolvCloseBalance Where IDNum = '%1'").arg(stay))
            .toDouble();
    }
    support::PinnedClock clock_{QDateTime(QDate(2026, 4, 2), QTime(9, 0))};
};

// The visits' recompute reads a visit's lines as the stays' does: a visit that owed 700 at the end of March and was
// paid at 00:20 on the first of April is recorded owing 700 and stays open; one paid at 23:30 on the 31st owed
// nothing and is closed.
TEST_F(RecomputeReview, TheVisitsRecomputeReadsWhatAVisitOwedByTheDate)
{
    exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, DischargeDate, AccountStatus) "
          "VALUES ('O200', '00002200', 'C9', 'O', '2026-03-20 10:00:00', 'A')",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, DischargeDate, AccountStatus) "
          "VALUES ('O201', '00002201', 'C9', 'O', '2026-03-20 10:00:00', 'A')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('O200', 'C20', 'LB', 1, 700, '2026-03-15 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('O200', 'OR20', 'PY', 1, 700, '2026-04-01 00:20:00', 'C')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('O201', 'C21', 'LB', 1, 300, '2026-03-15 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('O201', 'OR21', 'PY', 1, 300, '2026-03-31 23:30:00', 'C')"});
    recompute("Recompute AR - Out Patient", "AR Out Patient was successfully recomputed");
    EXPECT_EQ(balance("O200"), 700.0);
    EXPECT_EQ(status("O200"), "A");
    EXPECT_EQ(balance("O201"), 0.0);
    EXPECT_EQ(status("O201"), "C");
}

// A stay that was overpaid and refunded owes nothing: the refund's line raises what the overpayment lowered, and the
// stay closes; a stay whose overpayment is not yet refunded is owed money and stays open.
TEST_F(RecomputeReview, TheRecomputeClosesAStayWhoseOverpaymentWasRefunded)
{
    exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, DischargeDate, AccountStatus) "
          "VALUES ('300', '00003300', 'C9', 'I', '2026-03-10 10:00:00', 'A')",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, DischargeDate, AccountStatus) "
          "VALUES ('301', '00003301', 'C9', 'I', '2026-03-10 10:00:00', 'A')"});
    for (const char* stay : {"300", "301"})
        exec({QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
                      "VALUES ('%1', 'C%1', 'LB', 1000, '2026-03-02 09:00:00', 'D')")
                  .arg(stay),
              QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
                      "VALUES ('%1', 'OR%1', 'PY', 1080, '2026-03-09 09:00:00', 'C')")
                  .arg(stay)});
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr) "
          "VALUES ('300', 'RV300', 'RF', 80, '2026-03-20 09:00:00', 'D')",
          "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, HospNum, RefundAmount, RefundType, AccountNum, "
          "TransDate) VALUES ('RV300', '300', '00003300', 80, 'P', 'C9', '2026-03-20 09:00:00')"});
    recompute("Recompute AR - In Patient", "AR In Patient was successfully recomputed");
    EXPECT_EQ(balance("300"), 0.0);
    EXPECT_EQ(status("300"), "C");
    EXPECT_EQ(balance("301"), -80.0);
    EXPECT_EQ(status("301"), "A");
}

} // namespace
