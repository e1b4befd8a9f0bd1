#include "DoctorsFixture.h"

#include "accounts/frmUpDateAccountNum.h"
#include "core/ModTOLV.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmSelectQuarter.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/localserver/Values.h"
#include "platform/ui/DatePicker.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Doctor 1001 (10% withheld) through 2026: fees on admissions and visits, each month's in-patients posted in the
// disbursement window early the next month, and the doctors' reports of a month, a quarter and the year printed
// from the report menus as a clerk does.
class DoctorsYear : public DisbursementTest {
protected:
    void SetUp() override
    {
        DisbursementTest::SetUp();
        exec({"DELETE FROM Billing..tbBillDoctorsFee",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
              "('26000501', 'H501', '5001', 'R1', '2026-01-02', '2026-01-20')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
              "('26000502', 'H502', '5002', 'R2', '2026-01-05', '2026-01-25')"});
    }

    // A fee of doctor 1001 at the moment given ("2026-03-31 23:30").
    void fee(const QString& at, const char* stay, const char* patientClass, const char* paid, const char* amount,
             const char* rate = "0")
    {
        exec({QString("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
                      "PaymentType, Amount, Rate, PaidDate, ClearingDays, Remarks) VALUES ('%1', '1001', '%2', "
                      "'UY, LINA', '%3', '%4', %5, %6, '%1', 3, 'REMARK')")
                  .arg(at, stay, patientClass, paid, amount, rate)});
    }

    // Doctor 1001's fee charged to the stay's bill at the moment given: the fee line its account holds in the
    // receivable.
    void charged(const QString& at, const char* stay, const char* amount)
    {
        exec({QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                      "TransDate) VALUES ('%2', 'CS%2', 'MD', '1001', 1, %3, 'P', '%1')")
                  .arg(at, stay, amount)});
    }

    // A report of the doctors' report window for a period; `account` typed in the account box when given.
    Printed report(const char* command, QDate from, QDate to, const char* account = "", bool withBalances = false)
    {
        printed_ = {};
        const QString typed = QString::fromUtf8(account); // the hook outlives the caller's text
        modals.On<frmMedicalFeeCollection>([=](frmMedicalFeeCollection& f) {
            f.dtpPeriod[0]->SetValue(from);
            f.dtpPeriod[1]->SetValue(to);
            if (withBalances)
                f.chkWBalances->click();
            f.chkAll->click();
            if (!typed.isEmpty()) {
                f.txtAccount[0]->setFocus();
                QTest::keyClicks(f.txtAccount[0], typed);
                f.dtpPeriod[0]->setFocus();
            }
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            f.cmdOK->click();
        });
        run(command);
        return printed_;
    }
    static QDate endOf(int month) { return QDate(2026, month, 1).addMonths(1).addDays(-1); }
    // The in-patients' cash fees of a month posted on the 3rd of the next month.
    void postMonth(int month)
    {
        workOn(QDate(2026, month + 1, 3));
        postFinal('I', QDate(2026, month, 1), endOf(month));
    }
    // The workstation and the server at 23:45 of a day, the month's last posting made late that evening.
    void lateOn(QDate day)
    {
        clock.Set(QDateTime(day, QTime(23, 45)));
        server_->SetClock(QDateTime(day, QTime(23, 45)));
    }
    // The remittance date of the in-patients' cash posting of a period, entered in the accounting mode.
    void remit(QDate from, QDate to, QDate remitted)
    {
        frmPerDoctorPerOR& w = open("mnuAcct", from, to);
        w.optInPatient->click();
        w.optCC->click();
        w.dtpReportDate[6]->SetValue(remitted);
        dialogs.Expect("Remittance Date successfully updated!");
        w.cmdUpdate->click();
        w.cmdCancel->click();
    }
    // The stay given `account` in the account-number window, as the clerk does.
    void moveStay(const char* hospNum, const char* stay, const char* account)
    {
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        w.Open(hospNum, stay, ui::Modeless);
        support::Activate(&w);
        support::Focus(w.txtAccount[0]);
        support::Type(w.txtAccount[0], account);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        dialogs.Expect("Data successfully saved!");
        support::Click(w.optOptions[0]);
    }
    static std::string shown(const Printed& p) { return (p.details.join('\n') + "\n= " + p.total).toStdString(); }
    // January's fee posted, unposted by `unposting` in April and posted again, printed at each step.
    void monthPrintedAgainAfterAnUnpostingAndAPosting(const std::function<void()>& unposting);
    // January 1 to 20 posted on January 25, printed in April.
    void monthPostedOnThe25th();
    void monthPostedByAnotherProgramOnThe25th();
};

// A fee at 23:30 on March 31 is March's and one at 00:20 on April 1 is April's: the doctors' charges, the detailed
// charges and the ledger of each month print its own fee alone.
TEST_F(DoctorsYear, AFeeLateOnTheLastDayIsItsMonthsAndOneJustAfterMidnightTheNext)
{
    fee("2026-03-31 23:30", "26000501", "I", "CC", "1000");
    fee("2026-04-01 00:20", "26000501", "I", "CC", "300");
    for (const char* command : {"mnuDoctorsCharges", "mnuPFPatientLedger(0)"}) {
        SCOPED_TRACE(command);
        const Printed march = report(command, QDate(2026, 3, 1), QDate(2026, 3, 31));
        ASSERT_EQ(march.details.size(), 1) << shown(march);
        EXPECT_TRUE(march.details[0].contains("1,000.00")) << shown(march);
        const Printed april = report(command, QDate(2026, 4, 1), QDate(2026, 4, 30));
        ASSERT_EQ(april.details.size(), 1) << shown(april);
        EXPECT_TRUE(april.details[0].contains("300.00")) << shown(april);
    }
}

// The quarter's tax report adds March 31 23:30's fee to the first quarter and April 1 00:20's to the second, each
// disbursed by its month's posting made late on the month's last day.
TEST_F(DoctorsYear, TheQuarterTaxTakesTheLastEveningAndNotTheNextMorning)
{
    fee("2026-03-31 23:30", "26000501", "I", "CC", "1000");
    fee("2026-04-01 00:20", "26000501", "I", "CC", "300");
    lateOn(QDate(2026, 3, 31));
    postFinal('I', QDate(2026, 3, 1), endOf(3));
    lateOn(QDate(2026, 4, 30));
    postFinal('I', QDate(2026, 4, 1), endOf(4));
    workOn(QDate(2026, 12, 10));
    const Printed first = quarter(0);
    EXPECT_EQ(first.total, "100.00") << shown(first);
    const Printed second = quarter(1);
    EXPECT_EQ(second.total, "30.00") << shown(second);
}

// January to March, one fee a month, January and February posted early the next month and March on its last evening:
// the first quarter's tax is the sum of the three
// months' taxes on the payments report, and what the payments report says was paid is each fee less its tax.
TEST_F(DoctorsYear, TheQuartersTaxIsTheSumOfItsMonthsAndPaidIsCollectedLessTax)
{
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    fee("2026-02-10 10:00", "26000501", "I", "CC", "2000.10");
    fee("2026-03-10 10:00", "26000501", "I", "CC", "500.05");
    postMonth(1);
    postMonth(2);
    lateOn(QDate(2026, 3, 31));
    postFinal('I', QDate(2026, 3, 1), endOf(3));
    workOn(QDate(2026, 12, 10));
    const char* taxes[] = {"100.00", "200.01", "50.01"};
    const char* nets[] = {"900.00", "1,800.09", "450.04"};
    for (int month = 1; month <= 3; ++month) {
        SCOPED_TRACE(month);
        const Printed paid = report("mnuPaymentstoDoctor", QDate(2026, month, 1), endOf(month));
        ASSERT_EQ(paid.details.size(), 1) << shown(paid);
        EXPECT_TRUE(paid.details[0].contains(taxes[month - 1])) << shown(paid);
        EXPECT_TRUE(paid.details[0].endsWith(nets[month - 1])) << shown(paid);
    }
    const Printed q1 = quarter(0);
    EXPECT_EQ(q1.total, "350.02") << shown(q1);
}

// The year's doctors' charges print each fee once: the year's amount is the sum of its months' whatever the fees'
// classes and ways of payment (cash, card, check; admission, visit, cash and AR patients).
TEST_F(DoctorsYear, TheYearsChargesAreTheSumOfItsMonthsEachFeeOnce)
{
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    fee("2026-02-10 10:00", "26000501", "I", "CD", "2000", "3");
    fee("2026-03-10 10:00", "26000502", "I", "CH", "700");
    fee("2026-05-10 10:00", "T2600601", "O", "CC", "450");
    fee("2026-07-10 10:00", "26000503", "C", "CC", "800");
    fee("2026-11-10 10:00", "26000504", "A", "CC", "1200");
    const Printed year = report("mnuDoctorsCharges", QDate(2026, 1, 1), QDate(2026, 12, 10));
    ASSERT_EQ(year.details.size(), 1) << shown(year);
    EXPECT_TRUE(year.details[0].contains("6,150.00")) << shown(year);
    const Printed detailed = report("mnuPFPatientLedger(0)", QDate(2026, 1, 1), QDate(2026, 12, 10));
    EXPECT_EQ(detailed.details.size(), 6) << shown(detailed);
}

// January posted at 23:45 on January 31 and February at 00:10 on March 1: January's outstanding charges print nothing
// (paid by its end) and February's print its fee (still owed at its end).
TEST_F(DoctorsYear, APostingLateOnTheLastDayPaysItsMonthAndOneAfterMidnightDoesNot)
{
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    fee("2026-02-10 10:00", "26000501", "I", "CC", "2000");
    lateOn(QDate(2026, 1, 31));
    postFinal('I', QDate(2026, 1, 1), endOf(1));
    clock.Set(QDateTime(QDate(2026, 3, 1), QTime(0, 10)));
    server_->SetClock(QDateTime(QDate(2026, 3, 1), QTime(0, 10)));
    postFinal('I', QDate(2026, 2, 1), endOf(2));
    workOn(QDate(2026, 12, 10));
    const Printed january = report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), endOf(1));
    EXPECT_TRUE(january.details.isEmpty()) << shown(january);
    const Printed february = report("mnuOutstandingDoctorCharges", QDate(2026, 2, 1), endOf(2));
    ASSERT_EQ(february.details.size(), 1) << shown(february);
    EXPECT_TRUE(february.details[0].endsWith("1,800.00")) << shown(february);
}

// Printed: February's unposted fee as paid (1,800.00) on its payments report; should: nothing paid, the fee
// outstanding. The payments report prints what was paid to the doctor: January's fee posted and paid, February's left
// unposted; February's print pays nothing and its outstanding charges print the fee.
TEST_F(DoctorsYear, ThePaymentsReportPrintsOnlyWhatWasDisbursed)
{
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    fee("2026-02-10 10:00", "26000501", "I", "CC", "2000");
    postMonth(1);
    workOn(QDate(2026, 12, 10));
    const Printed january = report("mnuPaymentstoDoctor", QDate(2026, 1, 1), endOf(1));
    ASSERT_EQ(january.details.size(), 1) << shown(january);
    EXPECT_TRUE(january.details[0].endsWith("900.00")) << shown(january);
    const Printed outstanding = report("mnuOutstandingDoctorCharges", QDate(2026, 2, 1), endOf(2));
    ASSERT_EQ(outstanding.details.size(), 1) << shown(outstanding);
    EXPECT_TRUE(outstanding.details[0].endsWith("1,800.00")) << shown(outstanding);
    const Printed february = report("mnuPaymentstoDoctor", QDate(2026, 2, 1), endOf(2));
    EXPECT_TRUE(february.details.isEmpty()) << shown(february);
}

// Printed: Q1 tax 0.00 after the April unposting and reposting, January outstanding 900.00; should: 100.00 and nothing.
// January's fee posted on January 25 for January 1 to 20: January's outstanding charges print nothing. Unposted in
// April (by `unposting`) and posted again, January printed again prints the same, and so do the first quarter's
// taxes; the unposting is recorded once.
void DoctorsYear::monthPrintedAgainAfterAnUnpostingAndAPosting(const std::function<void()>& unposting)
{
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    workOn(QDate(2026, 1, 25));
    postFinal('I', QDate(2026, 1, 1), QDate(2026, 1, 20));
    workOn(QDate(2026, 2, 3));
    const Printed before = report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), endOf(1));
    EXPECT_TRUE(before.details.isEmpty()) << shown(before);
    workOn(QDate(2026, 4, 6));
    const Printed q1Before = quarter(0);
    EXPECT_EQ(q1Before.total, "100.00") << shown(q1Before);

    unposting();
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvFeeUnposted"), 1);
    workOn(QDate(2026, 4, 7));
    const Printed q1Unposted = quarter(0);
    EXPECT_EQ(q1Unposted.details, q1Before.details) << "after the unposting: " << shown(q1Unposted);
    const Printed januaryUnposted = report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), endOf(1));
    EXPECT_EQ(januaryUnposted.details, before.details) << shown(januaryUnposted);
    postFinal('I', QDate(2026, 1, 1), QDate(2026, 1, 20));
    workOn(QDate(2026, 4, 8));
    const Printed after = report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), endOf(1));
    EXPECT_EQ(after.details, before.details) << shown(after);
    const Printed q1After = quarter(0);
    EXPECT_EQ(q1After.total, q1Before.total) << shown(q1After);
    // A print of a day between the unposting and the posting again reads the fee as owed then.
    const Printed april = report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), QDate(2026, 4, 6));
    ASSERT_EQ(april.details.size(), 1) << shown(april);
    EXPECT_TRUE(april.details[0].endsWith("900.00")) << shown(april);
}

TEST_F(DoctorsYear, AMonthPrintedAgainAfterAnUnpostingAndAPostingPrintsTheSame)
{
    monthPrintedAgainAfterAnUnpostingAndAPosting([this] { unpost('I', false, QDate(2026, 1, 1), QDate(2026, 1, 20)); });
}

// The same unposting made by another program of the hospital, which calls the unposting procedure by itself.
TEST_F(DoctorsYear, AMonthUnpostedByAnotherProgramPrintsTheSameAgain)
{
    monthPrintedAgainAfterAnUnpostingAndAPosting([this] {
        SecondWorkstation()->Execute(
            "Billing..sp_Tolv_UnpostDisbursement '01/01/2026', '01/20/2026', 'OTHERPGM', 'CC', 'I'");
    });
}

// The hospital's own in-patients' final posting, as its server holds it: it marks the lines its class's final
// disbursement takes with the posting's document and writes the document's header, and nothing of the program's.
class HospitalsOwnPosting {
public:
    HospitalsOwnPosting() : found_(localserver::Registry::FindProcedure("Billing", kName))
    {
        localserver::Registry::AddProcedure(
            "Billing", kName, [](localserver::ProcedureContext& context, const localserver::Arguments& args) {
                const QString start = localserver::ToStoredDateTime(args.value(0));
                const QString end = localserver::ToStoredDateTime(args.value(1));
                const QString doctor = args.value(2).toString().trimmed();
                const QByteArray ending = end.toUtf8();
                const QString document = fees::DocumentNumber(
                    "I", localserver::ParseStoredDateTime(ending.constData(), ending.size()).date(), "CC");
                localserver::ProcedureResult result;
                context.Atomically([&] {
                    result.rowsAffected = context.Execute(
                        "UPDATE Billing.tbBillDoctorsFee SET DisbDocNumber = ?1 WHERE PatientClass = 'I' AND "
                        "PaymentType = 'CC' AND DisbDocNumber IS NULL AND date(TransDate) BETWEEN date(?2) AND "
                        "date(?3) AND (?4 = '' OR DoctorID = ?4)",
                        {document, start, end, doctor});
                    context.Execute("INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, DoctorID, Amount) SELECT "
                                    "?1, ?2, (SELECT sum(Amount) FROM Billing.tbBillDoctorsFee WHERE DisbDocNumber = "
                                    "?1) WHERE NOT EXISTS (SELECT 1 FROM Billing.tbbillPostedDisbHeader WHERE "
                                    "DocNumber = ?1)",
                                    {document, doctor});
                });
                return result;
            });
    }
    ~HospitalsOwnPosting() { localserver::Registry::AddProcedure("Billing", kName, found_); }
    HospitalsOwnPosting(const HospitalsOwnPosting&) = delete;
    HospitalsOwnPosting& operator=(const HospitalsOwnPosting&) = delete;

private:
    static inline const QString kName = QStringLiteral("sp_TOLV_PostDisbursement");
    localserver::ProcedureFn found_;
};

// Printed on the hospital's server: January 1 to 20 owing nothing at its end though posted on the 25th, the first
// quarter's tax 250.00 after the doctor's rate moved from 10% to 25%, the posting's accounting report empty; should:
// what the embedded server's posting prints. January 1 to 20 posted through the window on January 25 (by the
// embedded server's posting procedure, or by the hospital's own, which marks the lines' document alone): the posting
// keeps its record, and the period's outstanding charges, the first quarter's tax after the doctor's rate moved and
// the posting's accounting report print the fee as posted on the 25th at 10%.
void DoctorsYear::monthPostedOnThe25th()
{
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    workOn(QDate(2026, 1, 25));
    postFinal('I', QDate(2026, 1, 1), QDate(2026, 1, 20));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvDisbPosting WHERE DisbPosting = 'I260101260120CC'"), 1);
    exec({"UPDATE Build_File..tbCoDoctor SET WithholdingTax = 25 WHERE DoctorID = '1001'"});
    workOn(QDate(2026, 4, 6));
    const Printed owed = report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), QDate(2026, 1, 20));
    ASSERT_EQ(owed.details.size(), 1) << shown(owed);
    EXPECT_TRUE(owed.details[0].endsWith("900.00")) << shown(owed);
    const Printed q1 = quarter(0);
    EXPECT_EQ(q1.total, "100.00") << shown(q1);
    const Printed paid = accounting('I', &frmPerDoctorPerOR::optCC, QDate(2026, 1, 1), QDate(2026, 1, 20));
    EXPECT_EQ(paid.details, QStringList{"DR. ALCANTARA, RAMON|0012-3456-78|10|1,000.00|100.00|900.00"}) << shown(paid);
}

TEST_F(DoctorsYear, AMonthPostedByTheEmbeddedServersProcedurePrintsAsPostedThen)
{
    monthPostedOnThe25th();
}

TEST_F(DoctorsYear, AMonthPostedByTheHospitalsOwnProcedurePrintsAsTheProgramsPosting)
{
    const HospitalsOwnPosting own;
    monthPostedOnThe25th();
}

// Printed after another program of the hospital posted January 1 to 20 on January 25 by calling the posting procedure
// itself (on the hospital's server, the hospital's own procedure): January owing nothing at its end and the fee
// counted as disbursed from the day it was charged; should: what the window's posting prints, the fee owed on January
// 20 and its tax withheld in the first quarter.
void DoctorsYear::monthPostedByAnotherProgramOnThe25th()
{
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    workOn(QDate(2026, 1, 25));
    SecondWorkstation()->Execute("Billing..sp_TOLV_PostDisbursement '01/01/2026','01/20/2026','', '3'");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvDisbPosting WHERE DocNumber = 'I260120CC'"), 1);
    workOn(QDate(2026, 4, 6));
    const Printed owed = report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), QDate(2026, 1, 20));
    ASSERT_EQ(owed.details.size(), 1) << shown(owed);
    EXPECT_TRUE(owed.details[0].endsWith("900.00")) << shown(owed);
    EXPECT_TRUE(report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), QDate(2026, 1, 25)).details.isEmpty());
    const Printed q1 = quarter(0);
    EXPECT_EQ(q1.total, "100.00") << shown(q1);
}

TEST_F(DoctorsYear, AMonthPostedByAnotherProgramThroughTheEmbeddedProcedurePrintsAsTheWindowsPosting)
{
    monthPostedByAnotherProgramOnThe25th();
}

TEST_F(DoctorsYear, AMonthPostedByAnotherProgramThroughTheHospitalsOwnProcedurePrintsAsTheWindowsPosting)
{
    const HospitalsOwnPosting own;
    monthPostedByAnotherProgramOnThe25th();
}

// January 1 to 20 posted by another program on January 25 (the posting and the doctors' report posting), unposted in
// the window on February 2 and posted again there on April 3: the fee was owed at March's end, and the record the
// other program's posting left goes with its unposting.
TEST_F(DoctorsYear, AMonthAnotherProgramPostedUnpostedAndPostedAgainIsOwedBetween)
{
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    workOn(QDate(2026, 1, 25));
    SecondWorkstation()->Execute("Billing..sp_TOLV_PostDisbursement '01/01/2026','01/20/2026','', '3'");
    SecondWorkstation()->Execute(
        "Billing..sp_Tolv_PostDoctorsReport '01/01/2026', '01/20/2026', 'OTHERPGM', 'CC', 'I'");
    workOn(QDate(2026, 2, 2));
    unpost('I', false, QDate(2026, 1, 1), QDate(2026, 1, 20));
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvDisbPosting"), 0);
    workOn(QDate(2026, 4, 3));
    postFinal('I', QDate(2026, 1, 1), QDate(2026, 1, 20));
    workOn(QDate(2026, 4, 6));
    const Printed march = report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), endOf(3));
    ASSERT_EQ(march.details.size(), 1) << shown(march);
    EXPECT_TRUE(march.details[0].endsWith("900.00")) << shown(march);
    EXPECT_TRUE(report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), QDate(2026, 1, 31)).details.isEmpty());
}

// January's fee posted on January 25 and unposted on January 28 was owed at January's end: its outstanding charges
// print it, and still do once it is posted again on February 3; the first quarter withholds its tax once, and the
// second, after an unposting and a posting again in May, not again.
TEST_F(DoctorsYear, AnUnpostingWithinTheMonthLeavesTheFeeOwedAtItsEnd)
{
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    workOn(QDate(2026, 1, 25));
    postFinal('I', QDate(2026, 1, 1), QDate(2026, 1, 20));
    workOn(QDate(2026, 1, 28));
    unpost('I', false, QDate(2026, 1, 1), QDate(2026, 1, 20));
    workOn(QDate(2026, 2, 3));
    postFinal('I', QDate(2026, 1, 1), QDate(2026, 1, 20));
    workOn(QDate(2026, 5, 4));
    unpost('I', false, QDate(2026, 1, 1), QDate(2026, 1, 20));
    workOn(QDate(2026, 5, 5));
    postFinal('I', QDate(2026, 1, 1), QDate(2026, 1, 20));
    workOn(QDate(2026, 12, 10));
    const Printed january = report("mnuOutstandingDoctorCharges", QDate(2026, 1, 1), endOf(1));
    ASSERT_EQ(january.details.size(), 1) << shown(january);
    EXPECT_TRUE(january.details[0].endsWith("900.00")) << shown(january);
    const Printed q1 = quarter(0);
    EXPECT_EQ(q1.total, "100.00") << shown(q1);
    const Printed q2 = quarter(1);
    EXPECT_TRUE(q2.details.isEmpty()) << shown(q2);
}

// February printed on March 2 and again in December after March to November's fees were posted: the same lines in
// every doctors' report of the month (charges, with balances, outstanding, payments, ledger).
TEST_F(DoctorsYear, AMonthPrintedAgainAfterLaterMonthsPrintsTheSame)
{
    fee("2026-02-10 10:00", "26000501", "I", "CC", "2000");
    fee("2026-02-27 23:30", "26000502", "I", "CC", "400");
    const QDate from(2026, 2, 1), to = endOf(2);
    const char* commands[] = {"mnuDoctorsCharges", "mnuOutstandingDoctorCharges", "mnuPaymentstoDoctor",
                              "mnuPFPatientLedger(0)"};
    workOn(QDate(2026, 3, 2));
    QList<QStringList> first;
    for (const char* command : commands)
        first << report(command, from, to).details;
    const QStringList firstBalances = report("mnuDoctorsCharges", from, to, "", true).details;
    for (int month = 3; month <= 11; ++month) {
        fee(QString("2026-%1-05 10:00").arg(month, 2, 10, QChar('0')), "26000501", "I", "CC", "100");
        postMonth(month);
    }
    workOn(QDate(2026, 12, 10));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(report(commands[i], from, to).details, first[i]) << commands[i];
    EXPECT_EQ(report("mnuDoctorsCharges", from, to, "", true).details, firstBalances);
}

// February printed "with balances" on March 1, then posted on March 3 and its remittance date (February 27) entered on
// March 9: printed again, February shows the fees owed at its end as before (a posting made after the month's end,
// whatever remittance date it is given, paid nothing by then).
TEST_F(DoctorsYear, AMonthsBalancesStayAsOfItsEndAfterItsLatePostingAndRemittance)
{
    fee("2026-02-10 10:00", "26000501", "I", "CC", "2000");
    workOn(QDate(2026, 3, 1));
    const Printed before = report("mnuDoctorsCharges", QDate(2026, 2, 1), endOf(2), "", true);
    ASSERT_EQ(before.details.size(), 1) << shown(before);
    postMonth(2);
    workOn(QDate(2026, 3, 9));
    remit(QDate(2026, 2, 1), endOf(2), QDate(2026, 2, 27));
    workOn(QDate(2026, 12, 10));
    const Printed after = report("mnuDoctorsCharges", QDate(2026, 2, 1), endOf(2), "", true);
    EXPECT_EQ(after.details, before.details) << shown(after);
}

// A stay of account 5001 owed its January fee at January's end; on February 5 the stay is moved to account 5002 in
// the account-number window, after the fee was disbursed on February 3. January's ledger, outstanding charges and
// payments for 5001 still print the fee and for 5002 print nothing. February's ledger
// prints a fee of February 20 under 5002, the account the stay had at February's end.
TEST_F(DoctorsYear, AStayMovedAfterTheMonthsEndLeavesItsFeeUnderTheAccountOfThen)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('5001', 'FIRST COMPANY')",
          "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('5002', 'SECOND COMPANY')"});
    charged("2026-01-10 09:00", "26000501", "1000");
    fee("2026-01-10 10:00", "26000501", "I", "CC", "1000");
    postMonth(1);
    workOn(QDate(2026, 2, 5));
    moveStay("H501", "26000501", "5002");
    charged("2026-02-20 09:00", "26000501", "700");
    fee("2026-02-20 10:00", "26000501", "I", "CC", "700");
    workOn(QDate(2026, 3, 2));
    for (const char* command : {"mnuPFPatientLedger(0)", "mnuOutstandingDoctorCharges", "mnuPaymentstoDoctor"}) {
        SCOPED_TRACE(command);
        const Printed old = report(command, QDate(2026, 1, 1), endOf(1), "5001");
        EXPECT_EQ(old.details.size(), 1) << shown(old);
        const Printed moved = report(command, QDate(2026, 1, 1), endOf(1), "5002");
        EXPECT_TRUE(moved.details.isEmpty()) << shown(moved);
    }
    const Printed february = report("mnuPFPatientLedger(0)", QDate(2026, 2, 1), endOf(2), "5002");
    ASSERT_EQ(february.details.size(), 1) << shown(february);
    EXPECT_TRUE(february.details[0].contains("700.00")) << shown(february);
    EXPECT_TRUE(report("mnuPFPatientLedger(0)", QDate(2026, 2, 1), endOf(2), "5001").details.isEmpty());
}

// A stay of account 5001 charged doctor 1001's fee of 1,000.00 on March 10, partitioned on March 15 so that account
// 5002 takes 300.00 of its doctors' fees. Each account's ledger, outstanding charges, payments and PF AR report of
// March print the fee for that account's part, less the tax of the part (10%): 300.00 and 270.00 under 5002, 700.00
// and 630.00 under 5001; every account's print the fee whole. A fee the account holds no part of prints nowhere
// under it, whatever the stay's record says.
TEST_F(DoctorsYear, APartitionedStaysFeePrintsUnderEachAccountForItsShare)
{
    exec({"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
          "('26000504', 'H504', '5001', 'R4', '2026-03-02', '2026-03-20')"});
    charged("2026-03-10 09:00", "26000504", "1000");
    fee("2026-03-10 10:00", "26000504", "A", "CC", "1000");
    fee("2026-03-11 10:00", "26000502", "A", "CC", "400");
    workOn(QDate(2026, 3, 15));
    exec({"Billing..sp_TOLV_MultipleCompany '26000504', '5001', '5002', '', '', '', '', 700, 300, 0, 0, 0, 0, "
          "'USER1', 0, 0, 0, 0, 0, 0, 700, 300, 0, 0, 0, 0"});
    workOn(QDate(2026, 4, 2));
    const struct {
        const char* account;
        const char* part;
        const char* net;
        const char* doctors; // the outstanding charges' line of doctor 1001, with 26000502's fee on every account's
    } shares[] = {{"5002", "300.00", "270.00", "300.00"},
                  {"5001", "700.00", "630.00", "700.00"},
                  {"", "1,000.00", "900.00", "1,400.00"}};
    for (const auto& share : shares) {
        for (const char* command : {"mnuPFPatientLedger(0)", "mnuPFPatientLedger(1)"}) {
            SCOPED_TRACE(std::string(command) + " " + share.account);
            const Printed printed = report(command, QDate(2026, 3, 1), endOf(3), share.account);
            const QStringList ofStay = printed.details.filter("26000504");
            ASSERT_EQ(ofStay.size(), 1) << shown(printed);
            EXPECT_TRUE(ofStay[0].contains(share.part)) << shown(printed);
            EXPECT_TRUE(ofStay[0].endsWith(share.net)) << shown(printed);
            // Stay 26000502 of account 5002 has no fee line in the receivable: its fee is on every account's alone.
            EXPECT_EQ(printed.details.filter("26000502").size(), *share.account ? 0 : 1) << shown(printed);
        }
        SCOPED_TRACE(std::string("outstanding ") + share.account);
        const Printed owed = report("mnuOutstandingDoctorCharges", QDate(2026, 3, 1), endOf(3), share.account);
        ASSERT_EQ(owed.details.size(), 1) << shown(owed);
        EXPECT_TRUE(owed.details[0].contains(share.doctors)) << shown(owed);
    }
}

// The PF AR report prints the AR patients' fees of its account alone: an AR patient's and an admission's fee on the
// same account, the report shows the AR fee once, less its tax.
TEST_F(DoctorsYear, ThePfArReportPrintsTheArPatientsFeesOnce)
{
    exec({"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
          "('26000503', 'H503', '5001', 'R3', '2026-06-02', '2026-06-20')"});
    charged("2026-06-10 09:00", "26000503", "1200");
    charged("2026-06-11 09:00", "26000501", "500");
    fee("2026-06-10 10:00", "26000503", "A", "CC", "1200");
    fee("2026-06-11 10:00", "26000501", "I", "CC", "500");
    const Printed ar = report("mnuPFPatientLedger(1)", QDate(2026, 6, 1), endOf(6), "5001");
    ASSERT_EQ(ar.details.size(), 1) << shown(ar);
    EXPECT_TRUE(ar.details[0].contains("1,200.00")) << shown(ar);
    EXPECT_TRUE(ar.details[0].endsWith("1,080.00")) << shown(ar);
}

// Card and check fees of March posted from their lists on March 31: the quarter's tax holds both fees' taxes and the
// payments report what was paid less tax and the card's charge (2,000.00 less 200.00 and 60.00; 700.00 less 70.00).
TEST_F(DoctorsYear, CardAndCheckFeesArePaidLessTaxAndCharge)
{
    fee("2026-03-10 10:00", "26000501", "I", "CD", "2000", "3");
    fee("2026-03-12 10:00", "26000502", "I", "CH", "700");
    lateOn(QDate(2026, 3, 31));
    postList(false, {}, QDate(2026, 3, 1), endOf(3));
    postList(true, {}, QDate(2026, 3, 1), endOf(3));
    workOn(QDate(2026, 12, 10));
    const Printed q1 = quarter(0);
    EXPECT_EQ(q1.total, "270.00") << shown(q1);
    const Printed ledger = report("mnuPFPatientLedger(0)", QDate(2026, 3, 1), endOf(3));
    ASSERT_EQ(ledger.details.size(), 2) << shown(ledger);
    EXPECT_TRUE(ledger.details[0].endsWith("1,740.00")) << shown(ledger);
    EXPECT_TRUE(ledger.details[1].endsWith("630.00")) << shown(ledger);
}

// Printed: March's 100.00 of tax in neither quarter (0.00 both); should: in one quarter, as it was withheld once.
// March 10's fee of 1,000.00 posted on April 3: the tax withheld from it is on the first or the second quarter's
// report, once; the two quarters' reports together print 100.00.
TEST_F(DoctorsYear, AFeeOfAQuartersLastMonthPaidInTheNextQuarterIsWithheldInOneQuarter)
{
    fee("2026-03-10 10:00", "26000501", "I", "CC", "1000");
    postMonth(3);
    workOn(QDate(2026, 12, 10));
    const Printed first = quarter(0);
    const Printed second = quarter(1);
    EXPECT_EQ(lang::GroupedAmount(lang::CurrencyOrZero(first.total) + lang::CurrencyOrZero(second.total)), "100.00")
        << shown(first) << "\n"
        << shown(second);
}

// Printed: March's card fee gone from March's outstanding charges once its list was posted on April 2; should: still
// owed at March's end, as on April 1.
// A card fee of March: its outstanding charges printed on April 1, the card list posted on April 2, printed again the
// same.
TEST_F(DoctorsYear, ACardMonthPrintedAgainAfterItsLatePostingPrintsTheSame)
{
    fee("2026-03-10 10:00", "26000501", "I", "CD", "2000", "3");
    fee("2026-03-12 10:00", "26000502", "I", "CH", "700");
    workOn(QDate(2026, 4, 1));
    const Printed before = report("mnuOutstandingDoctorCharges", QDate(2026, 3, 1), endOf(3));
    ASSERT_EQ(before.details.size(), 1) << shown(before);
    workOn(QDate(2026, 4, 2));
    postList(false, {}, QDate(2026, 3, 1), endOf(3));
    postList(true, {}, QDate(2026, 3, 1), endOf(3));
    const Printed after = report("mnuOutstandingDoctorCharges", QDate(2026, 3, 1), endOf(3));
    EXPECT_EQ(after.details, before.details) << shown(after);
}

} // namespace
