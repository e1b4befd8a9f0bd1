#include "DoctorsFixture.h"

#include "core/Session.h"
#include "doctors/DisbursementRules.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmSelectQuarter.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/DatePicker.h"
#include "support/UiDriver.h"
#include "support/db/Workstations.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <latch>

namespace {

using Window = frmPerDoctorPerOR;

// The fees of December 1 to 10 disbursed through the windows: the final postings, the card and check
// postings, the bank files and the reports that say what was paid.
class DisbursementRecord : public DisbursementTest {
protected:
    // The fee lines' disbursement, rate withheld and posted mark, but those of the card list.
    QString feeLines()
    {
        return rows("SELECT IDNum, DisbDocNumber, " + fact("WTaxRate") +
                    ", PostingDate FROM Billing..tbBillDoctorsFee f WHERE IDNum NOT IN ('26000101', '26000102', "
                    "'26000103') ORDER BY IDNum");
    }
};

// The card posting disburses what it marks, under its own document, and leaves the row held back with
// Exclude Row outstanding: the outstanding charges stop listing the fee paid, and the card file pays
// the posted fees alone, as the accounting report of the card disbursement says.
TEST_F(DisbursementRecord, TheCardPostingDisbursesWhatItMarksAndTheFilePaysThatOnly)
{
    postList(false, {2});
    EXPECT_EQ(documents(), "I261210CD:5700");
    EXPECT_EQ(linesWhere("f.DisbDocNumber = 'I261210CD' AND f.PostingDate IS NOT NULL AND " + fact("WTaxRate") +
                         " IS NOT NULL"),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE IDNum = '26000102' AND DisbDocNumber IS "
                    "NULL AND PostingDate IS NULL"),
              1);

    modals.On<frmMedicalFeeCollection>([this](frmMedicalFeeCollection& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        w.chkAll->click();
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        w.cmdOK->click();
    });
    run("mnuOutstandingDoctorCharges");
    // The 5,000.00 and 700.00 card fees are paid; the 1,234.50 held back is still owed.
    ASSERT_EQ(printed_.details.size(), 2);
    EXPECT_TRUE(printed_.details[0].contains("|11,500.00|")) << printed_.details[0].toStdString();
    EXPECT_TRUE(printed_.details[1].contains("|14,234.50|")) << printed_.details[1].toStdString();

    const Printed file = bankFile('D');
    EXPECT_EQ(file.details, (QStringList{"0012345678|000000000435000|DR. ALCANTARA, RAMON",
                                         "0012345679|000000000059500|DR. BUENAVENTURA, CARMELA"}));
    EXPECT_EQ(file.total, accounting('I', &Window::optCard).total);
    EXPECT_EQ(file.total, "4,945.00");
}

// The doctors' fee reports of one account print the fees of that account's stays, in-patients' and
// out-patients' alike; the PF AR report those of its AR patients; the payments report, once the in-, out- and AR
// patients' fees are disbursed, what was paid on them.
TEST_F(DisbursementRecord, TheFeeReportsOfAnAccountPrintItsStaysAlone)
{
    exec({"INSERT INTO Patient_Data..tbPatient (IDNum, AccountNum) VALUES ('26000105', '5001')",
          "INSERT INTO Patient_Data..tbPatient (IDNum, AccountNum) VALUES ('26000107', '5001')",
          "INSERT INTO Patient_Data..tbPatient (IDNum, AccountNum) VALUES ('26000106', '5002')",
          "INSERT INTO Patient_Data..tbOutPatient (IDNum, AccountNum) VALUES ('T2600201', '5001')"});
    // Each stay's doctors' fees charged to its bill: the fee lines its account holds in the receivable.
    for (const char* stay : {"26000105", "26000107", "26000106"})
        exec({QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                      "TransDate) VALUES ('%1', 'CS%1', 'MD', '1001', 1, 1000, 'P', '2026-12-01 08:00:00')")
                  .arg(stay)});
    exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
          "TransDate) VALUES ('T2600201', 'CST2600201', 'MD', '1001', 1, 1000, 'P', '2026-12-01 08:00:00')"});
    const struct {
        const char* command;
        QStringList amounts; // in the order of the printed lines
        bool disbursedFirst = false;
    } cases[] = {
        {"mnuOutstandingDoctorCharges", {"1,500.00", "13,000.00"}},
        {"mnuPFPatientLedger(0)", {"1,500.00", "4,000.00", "9,000.00"}},
        {"mnuPFPatientLedger(1)", {"9,000.00"}},
        {"mnuPaymentstoDoctor", {"1,500.00", "13,000.00"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.disbursedFirst)
            for (const char patientClass : {'I', 'O', 'A'})
                postFinal(patientClass);
        modals.On<frmMedicalFeeCollection>([this](frmMedicalFeeCollection& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            support::Activate(&w);
            support::Focus(w.txtAccount[0]);
            QTest::keyClicks(w.txtAccount[0], "5001");
            w.chkAll->click();
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            w.cmdOK->click();
        });
        run(c.command);
        ASSERT_EQ(printed_.details.size(), c.amounts.size()) << printed_.details.join('\n').toStdString();
        for (int i = 0; i < c.amounts.size(); ++i)
            EXPECT_TRUE(printed_.details[i].contains("|" + c.amounts[i] + "|")) << printed_.details[i].toStdString();
    }
}

// Every bank file pays what its disbursement paid and no fee twice; unposting takes away exactly what the
// posting made, and posting again makes the same documents, lines and files.
TEST_F(DisbursementRecord, PostingUnpostingAndPostingAgainPayEachFeeOnceInItsFile)
{
    const QString untouched = feeLines();
    const auto postAll = [this] {
        postFinal('I');
        postFinal('A');
        postList(true);
    };
    postList(false);
    postAll();
    const QString posted = documents();
    EXPECT_EQ(posted, "A261210AR:9000 I261210CC:6000 I261210CD:6934.5 I261210CH:8000");
    const QString lines = feeLines();

    const struct {
        char file;
        char patientClass;
        QPointer<QRadioButton> Window::*transType;
        const char* total;
    } files[] = {
        {'I', 'I', &Window::optCC, "5,200.00"},    {'D', 'I', &Window::optCard, "5,988.15"},
        {'H', 'I', &Window::optCheck, "7,200.00"}, {'A', 'A', &Window::optCC, "7,650.00"},
        {'O', 'O', &Window::optCC, "0.00"},        {'C', 'C', &Window::optCC, "0.00"},
    };
    const auto writeEveryFile = [&] {
        QStringList paid;
        for (const auto& f : files) {
            SCOPED_TRACE(f.file);
            const Printed file = bankFile(f.file);
            EXPECT_EQ(file.total, f.total) << file.details.join('\n').toStdString();
            for (const Printed& report : {accounting(f.patientClass, f.transType), supportingCopy(f.file)})
                if (!report.total.isEmpty())
                    EXPECT_EQ(file.total, report.total);
            paid += file.details;
        }
        return paid;
    };
    const QStringList first = writeEveryFile();
    // The files were viewed, not exported: none of them paid anything yet.
    EXPECT_EQ(linesWhere(fact("BankFile") + " IS NOT NULL"), 0);

    unpost('I');
    unpost('I', true);
    unpost('A');
    EXPECT_EQ(documents(), "I261210CD:6934.5");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 1);
    // The cash, check and AR lines are as they were before any posting.
    EXPECT_EQ(feeLines(), untouched);
    EXPECT_NE(lines, untouched);

    postAll();
    EXPECT_EQ(documents(), posted);
    EXPECT_EQ(feeLines(), lines);
    EXPECT_EQ(writeEveryFile(), first);
}

// The rate withheld is fixed on the fee when it is disbursed (on 03/02, in its quarter): the doctor's later rate
// changes neither the quarter's tax report nor the accounting report of the disbursement.
TEST_F(DisbursementRecord, TheTaxWithheldStaysWhenTheDoctorsRateMoves)
{
    exec({line("2026-02-03", "1001", "26000301", "LIM, ROSA", "I", "CC", "1000", "0")});
    workOn(QDate(2026, 3, 2));
    Window& w = open("mnuDetails");
    w.dtpReportDate[0]->SetValue(QDate(2026, 2, 1));
    w.dtpReportDate[1]->SetValue(QDate(2026, 2, 28));
    dialogs.Expect("Disbursement successfully posted!");
    w.cmdPost->click();
    w.cmdCancel->click();
    workOn(QDate(2026, 12, 10));
    // The doctor's rate moves to 15% in the doctors' file.
    exec({"UPDATE Build_File..tbCoDoctor SET WithholdingTax = 15 WHERE DoctorID = '1001'"});

    modals.On<frmSelectQuarter>([](frmSelectQuarter& d) {
        d.optQuarter[0]->click();
        d.cmdOption[0]->click();
    });
    run("mnuForm2307");
    EXPECT_EQ(printed_.details, QStringList{"2|10|1,000.00|100.00"});
    EXPECT_EQ(printed_.total, "100.00");

    Window& acct = open("mnuAcct");
    acct.dtpReportDate[0]->SetValue(QDate(2026, 2, 1));
    acct.dtpReportDate[1]->SetValue(QDate(2026, 2, 28));
    dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
    acct.cmdView->click();
    EXPECT_EQ(printed_.details, QStringList{"DR. ALCANTARA, RAMON|0012-3456-78|10|1,000.00|100.00|900.00"});
}

// Two clerks post one period at the same moment: one posting stands and the other is told whose it is,
// round after round; the posting procedure itself refuses a second posting of the period.
TEST(DisbursementWorkstations, OnePeriodIsPostedOnceFromTwoWorkstations)
{
    QTemporaryDir folder;
    {
        auto setup = localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::None)->Connect("Billing");
        for (const char* sql :
             {"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, BankAccount, WithholdingTax) VALUES "
              "('1001', 'ALCANTARA', 'RAMON', '0012-3456-78', 10)",
              "INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientClass, PaymentType, Amount) "
              "VALUES ('2026-12-03 10:00', '1001', '26000105', 'I', 'CC', 4000)"})
            setup->Execute(sql);
    }
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::latch agreed(2);
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int workstation, int) {
                const disbursement::FinalRequest request{
                    disbursement::FinalPosting(disbursement::PatientClass::InPatient, false),
                    "12/01/2026",
                    "12/10/2026",
                    "",
                    3,
                    QString("CLERK%1").arg(workstation)};
                agreed.arrive_and_wait();
                session::InTransaction(connection, [&] {
                    if (const std::optional<QString> refusal = disbursement::PostFinalOn(connection, request))
                        throw db::Error(*refusal);
                });
                return QStringLiteral("posted");
            });
        ASSERT_EQ(outcomes.count("posted"), 1) << outcomes.join(" | ").toStdString();
        const QString poster = outcomes.indexOf("posted") == 0 ? "CLERK0" : "CLERK1";
        EXPECT_TRUE(outcomes.filter("refused: ")
                        .value(0)
                        .startsWith("refused: Transaction for 12/01/2026 to 12/10/2026 has already been posted by " +
                                    poster + " last "))
            << outcomes.join(" | ").toStdString();
        auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect("Billing");
        auto value = [&](const QString& sql) { return reader->Execute(sql).Fields(0).Value(); };
        EXPECT_EQ(value("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport").toInt(), 1);
        EXPECT_EQ(value("SELECT Amount FROM Billing..tbbillPostedDisbHeader WHERE DocNumber = 'I261210CC'").toDouble(),
                  4000);
        // The procedure refuses a second posting of the period whoever sends it.
        EXPECT_THROW(
            reader->Execute(disbursement::PostDoctorsReportStatement("12/01/2026", "12/10/2026", "CLERK9", "CC", "I")),
            db::Error);
        reader->Execute(disbursement::UnpostStatement(false, "12/01/2026", "12/10/2026", "CLERK0", "CC", "I"));
    }
}

// The remittance rows are each workstation's own: a second clerk's file, written meanwhile, neither mixes
// into this one's nor is emptied by it.
TEST_F(DisbursementRecord, TwoClerksBankFilesDoNotMix)
{
    postFinal('I');
    postList(true);
    auto other = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
    other->Execute(disbursement::BankRemittanceStatement("Billing..sp_Report_BankRemittance_Disk_Check",
                                                         QDate(2026, 12, 1), QDate(2026, 12, 10)));
    const Printed file = bankFile('I');
    EXPECT_EQ(file.total, "5,200.00") << file.details.join('\n').toStdString();
    EXPECT_EQ(other->Execute("SELECT count(*) FROM Billing..tbTolvBankRemittance WHERE SPID = @@SPID")
                  .Fields(0)
                  .Value()
                  .toInt(),
              1);
}

// Two clerks write different files at once with the hospital's own remittance procedure, which empties the whole
// remittance table and knows no workstation: while the first clerk's in-patients' file stands at the export question,
// the second writes and exports the check file. Each file pays its own fees, the first its cash fees though its rows
// are gone from the table by then, the second its check fee, and no card fee is paid.
TEST_F(DisbursementRecord, TwoClerksFilesWrittenAtOnceByTheHospitalsOwnProcedureEachPayTheirOwn)
{
    hospitalsOwnRemittance();
    postFinal('I');
    postList(true);
    auto other = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
    const QDate start(2026, 12, 1), end(2026, 12, 10);
    const Printed file = exportFile('I', start, end, [other, start, end] {
        other->Execute(
            disbursement::BankRemittanceStatement("Billing..sp_Report_BankRemittance_Disk_Check", start, end));
        session::InTransaction(*other,
                               [&] { disbursement::RecordBankFilePaid(*other, QStringLiteral("CH"), start, end); });
    });
    EXPECT_EQ(file.total, "5,200.00") << file.details.join('\n').toStdString();
    EXPECT_EQ(rows("SELECT f.IDNum, " + fact("BankFile") + " FROM Billing..tbBillDoctorsFee f WHERE " +
                   fact("BankFile") + " IS NOT NULL ORDER BY f.IDNum"),
              "26000104:I261201261210CH 26000105:I261201261210CC 26000106:I261201261210CC");
}

} // namespace
