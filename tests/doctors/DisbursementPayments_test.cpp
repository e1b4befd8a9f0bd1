#include "DoctorsFixture.h"

#include "core/ModTOLV.h"
#include "doctors/DisbursementRules.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Connection.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Window = frmPerDoctorPerOR;

// What each way of paying a doctor pays: the lines a card or check list showed, the tax rounded once, each posting
// its own record, a bank file a payment once it is exported, every doctor's fees of a period disbursable.
class DisbursementPayments : public DisbursementTest {
protected:
    const QDate dec1{2026, 12, 1}, dec3{2026, 12, 3}, dec4{2026, 12, 4}, dec5{2026, 12, 5}, dec10{2026, 12, 10};

    // The in-patients' cash disbursement of a period for one doctor, from the local posting window.
    void postFor(const char* doctor, const QString& told = "Disbursement successfully posted!")
    {
        Window& w = open("mnuLocalPosting");
        QTest::keyClicks(w.txtDoctorID, doctor);
        dialogs.Expect(told);
        w.cmdPost->click();
        w.cmdCancel->click();
    }
    QString postedAt(const QString& sql) { return ModTOLV::GeneralDateText(scalar(sql).toDateTime()); }
    int paid() { return linesWhere(fact("BankFile") + " IS NOT NULL"); }
    void aFileViewedPaysNothingAndAnExportedOneIsPaidOnce();
    void aFileWhosePostingWasUndoneMeanwhileIsNoPayment();
};

// A card fee of the same doctor and stay a month earlier, there before either list was generated, refuses neither
// month's posting: each marks its own line. The period shown is the one the list was generated for, or the clerk is
// asked to generate it again.
TEST_F(DisbursementPayments, AnEarlierMonthsFeeOfTheSameStayRefusesNeitherMonthsPosting)
{
    exec({line("2026-11-20", "1001", "26000101", "DELA CRUZ, JUAN", "I", "CD", "1000", "3")});
    Window& w = open("mnuDetails");
    w.cmdGenerate->click();
    w.dtpReportDate[3]->SetValue(dec5);
    dialogs
        .Expect("The list was generated for 12/01/2026 to 12/10/2026. Please generate it again for the period to "
                "post.")
        .WithStyle(ui::vbExclamation);
    w.cmdCardPost->click();
    EXPECT_EQ(documents(), "");
    w.dtpReportDate[3]->SetValue(dec10);
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    w.cmdCancel->click();

    Window& november = open("mnuDetails", QDate(2026, 11, 1), QDate(2026, 11, 30));
    november.cmdGenerate->click();
    ASSERT_EQ(november.ctlCard->GetText(1, 5), "26000101");
    dialogs.Expect("Charges successfully updated!");
    november.cmdCardPost->click();
    november.cmdCancel->click();
    EXPECT_EQ(documents(), "I261130CD:1000 I261210CD:6934.5");
    EXPECT_EQ(bankFile('D', QDate(2026, 11, 1), QDate(2026, 11, 30)).details,
              QStringList{"0012345678|000000000087000|DR. ALCANTARA, RAMON"});
    EXPECT_EQ(bankFile('D').total, "5,988.15");
}

// Two card fees of one doctor and stay, the later held back with Exclude Row: the posting pays the other alone, and
// the file, its supporting copy and the card disbursement's report say so; the fee held back is still to post.
TEST_F(DisbursementPayments, AFeeHeldBackIsNotPaidWithAnotherFeeOfItsDoctorAndStay)
{
    exec({line("2026-12-05", "1001", "26000101", "DELA CRUZ, JUAN", "I", "CD", "300", "3")});
    postList(false, {4});
    EXPECT_EQ(documents(), "I261210CD:6934.5");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE Amount = 300 AND DisbDocNumber IS NULL AND "
                    "PostingDate IS NULL"),
              1);
    const Printed file = bankFile('D');
    EXPECT_EQ(file.details.value(0), "0012345678|000000000435000|DR. ALCANTARA, RAMON");
    EXPECT_EQ(file.total, "5,988.15");
    EXPECT_EQ(supportingCopy('D').total, file.total);
    EXPECT_EQ(accounting('I', &Window::optCard).total, file.total);
}

// A fee of 1,234.50 at 5%: 61.73 withheld and 1,172.77 paid on the card list, the details report, the accounting
// report, both bank files and their supporting copies, by card and in cash alike.
TEST_F(DisbursementPayments, TheTaxIsRoundedOnceAndTheDoctorPaidWhatIsLeft)
{
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, BankAccount, WithholdingTax) VALUES "
          "('1003', 'CRUZ', 'NINA', '0012-3456-80', 5)",
          line("2026-12-06", "1003", "26000120", "YU, ANA", "I", "CD", "1234.5", "0"),
          line("2026-12-06", "1003", "26000121", "YU, BEN", "I", "CC", "1234.5", "0")});
    Window& w = open("mnuDetails");
    w.cmdGenerate->click();
    ASSERT_EQ(w.ctlCard->GetText(4, 5), "26000120");
    EXPECT_EQ(w.ctlCard->GetText(4, 9), "61.73");
    EXPECT_EQ(w.ctlCard->GetText(4, 11), "1,172.77");
    dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
    w.cmdView->click();
    EXPECT_TRUE(printed_.details.contains("12/06/2026|DR. CRUZ, NINA|26000121|YU, BEN|1,234.50|5|61.73|0.00|1,172.77"))
        << printed_.details.join('\n').toStdString();
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    w.cmdCancel->click();
    postFinal('I');
    const struct {
        char file;
        QPointer<QRadioButton> Window::*transType;
    } files[] = {{'D', &Window::optCard}, {'I', &Window::optCC}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        EXPECT_TRUE(bankFile(f.file).details.contains("0012345680|000000000117277|DR. CRUZ, NINA"));
        EXPECT_TRUE(supportingCopy(f.file).details.contains("0012-3456-80|DR. CRUZ, NINA|1,172.77"));
        EXPECT_TRUE(
            accounting('I', f.transType).details.contains("DR. CRUZ, NINA|0012-3456-80|5|1,234.50|61.73|1,172.77"))
            << printed_.details.join('\n').toStdString();
    }
}

// The doctors' charges, summary and detailed, and the numbered medical fee collection report print the rate withheld
// from a fee that was disbursed, and its tax, after the doctor's rate moved: 10% of the 2,000.00 paid in cash.
TEST_F(DisbursementPayments, TheChargesReportsPrintTheTaxWithheldFromADisbursedFee)
{
    postFinal('I');
    exec({"UPDATE Build_File..tbCoDoctor SET WithholdingTax = 25"});
    const struct {
        const char* command;
        const char* line; // the disbursed fee's line, or its doctor's
    } cases[] = {
        {"mnuDoctorsCharges", "DR. ALCANTARA, RAMON|0012-3456-78|10|2,000.00|200.00|1,800.00"},
        {"mnuOCDetailed", "12/04/2026|DR. ALCANTARA, RAMON|26000106|RAMOS, ROMEO|2,000.00|10|200.00|0.00|1,800.00"},
        {"mnuMedicalFeeCollectionReport",
         "12/04/2026|DR. ALCANTARA, RAMON|26000106|RAMOS, ROMEO|2,000.00|10|200.00|0.00|1,800.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        printed_ = {};
        modals.On<frmMedicalFeeCollection>([this](frmMedicalFeeCollection& f) {
            f.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            if (f.ReportType.compare("Medical Fee Collection", Qt::CaseInsensitive) == 0) {
                f.txtUser[0]->setFocus();
                QTest::keyClicks(f.txtUser[0], "all");
            }
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            f.cmdOK->click();
        });
        run(c.command);
        EXPECT_TRUE(printed_.details.contains(c.line)) << printed_.details.join('\n').toStdString();
    }
}

// A file viewed and not exported pays nothing: the month is unposted and posted again in two halves, each half's
// file, once exported, pays its own fees as its supporting copy says. A posting its exported file paid is not
// unposted, and its file written again pays the same rows. The same whoever writes the file's rows: the embedded
// server's remittance procedure, or the hospital's own, which writes a row per doctor and nothing of the lines nor of
// the workstation (on the hospital's server an exported file recorded nothing as paid, and the posting it paid was
// unposted: its fees could be paid again).
void DisbursementPayments::aFileViewedPaysNothingAndAnExportedOneIsPaidOnce()
{
    postFinal('I');
    EXPECT_EQ(bankFile('I').total, "5,200.00");
    EXPECT_EQ(paid(), 0);
    unpost('I');
    postFinal('I', dec1, dec3);
    postFinal('I', dec4, dec10);
    const Printed first = exportFile('I', dec1, dec3);
    const Printed second = exportFile('I', dec4, dec10);
    EXPECT_EQ(first.details, QStringList{"0012345679|000000000340000|DR. BUENAVENTURA, CARMELA"});
    EXPECT_EQ(second.details, QStringList{"0012345678|000000000180000|DR. ALCANTARA, RAMON"});
    EXPECT_EQ(supportingCopy('I', dec1, dec3).total, first.total);
    EXPECT_EQ(supportingCopy('I', dec4, dec10).total, second.total);
    EXPECT_EQ(paid(), 2);

    const char* undone = "SELECT count(*) FROM Billing..tbTolvFeeUnposted";
    const int undoneBefore = count(undone);
    unpost('I', false, dec1, dec3,
           "Transaction for 12/01/2026 to 12/03/2026 was paid by its bank file: it cannot be unposted.\nAn error "
           "occurred while unposting the transactions!");
    EXPECT_EQ(documents(), "I261203CC:4000 I261210CC:2000");
    EXPECT_EQ(count(undone), undoneBefore) << "a refused unposting undid nothing";
    EXPECT_EQ(exportFile('I', dec1, dec3).details, first.details);
    EXPECT_EQ(paid(), 2);
    // The month posted whole now takes none of the fees paid.
    postFinal('I', dec1, dec10);
}

TEST_F(DisbursementPayments, AFileViewedPaysNothingAndAnExportedOneIsPaidOnce)
{
    aFileViewedPaysNothingAndAnExportedOneIsPaidOnce();
    // The fees paid are offered to no other file: the whole month's file pays nothing.
    EXPECT_EQ(exportFile('I', dec1, dec10).details, QStringList());
    EXPECT_EQ(paid(), 2);
}

// The hospital's procedure finds the month's fees by their document, which the posting of December 4 to 10 shares
// with the whole month's: the month's file offers doctor 1001's fees paid already, and is refused and taken away
// again (it paid them a second time).
TEST_F(DisbursementPayments, AFileTheHospitalsOwnProcedureWroteIsPaidOnceExported)
{
    hospitalsOwnRemittance();
    aFileViewedPaysNothingAndAnExportedOneIsPaidOnce();
    exportFile('I', dec1, dec10, {},
               "The bank file pays DR. ALCANTARA, RAMON 1,800.00 where the postings of its period hold 0.00 of his "
               "fees. The file pays nothing: please see to the postings of the period and write it again.\nThe bank "
               "file was not written.");
    EXPECT_FALSE(QFile::exists(driveA_.filePath("PAYROLL.dat")));
    EXPECT_EQ(paid(), 2);
}

// A file whose posting another clerk unposted while the export question stood on screen is no payment: nothing is
// marked paid and the file written is taken away again, whoever wrote the file's rows.
void DisbursementPayments::aFileWhosePostingWasUndoneMeanwhileIsNoPayment()
{
    postFinal('I');
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    exportFile(
        'I', dec1, dec10,
        [other] {
            other->Execute(disbursement::UnpostStatement(false, "12/01/2026", "12/10/2026", "CLERK2", "CC", "I"));
        },
        "2 of the fees of this bank file were unposted or posted again on another workstation since the file was "
        "prepared. The file pays nothing: please write it again.\nThe bank file was not written.");
    EXPECT_FALSE(QFile::exists(driveA_.filePath("PAYROLL.dat")));
    EXPECT_EQ(paid(), 0);
}

TEST_F(DisbursementPayments, AFileWhosePostingWasUndoneMeanwhileIsNoPayment)
{
    aFileWhosePostingWasUndoneMeanwhileIsNoPayment();
}

TEST_F(DisbursementPayments, AFileTheHospitalsOwnProcedureWroteWhosePostingWasUndoneMeanwhileIsNoPayment)
{
    hospitalsOwnRemittance();
    aFileWhosePostingWasUndoneMeanwhileIsNoPayment();
}

// Two postings ending on one day (December 1 to 10, then a late fee for December 5 to 10): each has its own record
// with its own period, each supporting copy is its own file, and the posted transactions of December 5 print each
// fee of the two postings once.
TEST_F(DisbursementPayments, TwoPostingsEndingOnOneDayKeepTheirOwnRecordsAndCopies)
{
    exec({line("2026-12-06", "1002", "26000113", "CHUA, LEO", "I", "CC", "300", "0")});
    postFinal('I');
    exec({line("2026-12-09", "1001", "26000114", "LIM, TESS", "I", "CC", "500", "0")});
    postFinal('I', dec5, dec10);
    EXPECT_EQ(rows("SELECT DocNumber, DisbPosting, CONVERT(varchar(10), StartDate, 101) FROM "
                   "Billing..tbTolvDisbPosting ORDER BY DisbPosting"),
              "I261210CC:I261201261210CC:12/01/2026 I261210CC:I261205261210CC:12/05/2026");
    // The hospital's header of the document the two share holds the fees of both.
    EXPECT_EQ(documents(), "I261210CC:6800");
    const Printed late = bankFile('I', dec5, dec10);
    EXPECT_EQ(late.total, "450.00");
    EXPECT_EQ(supportingCopy('I', dec5, dec10).total, late.total);
    EXPECT_EQ(supportingCopy('I').total, bankFile('I').total);

    QStringList stays;
    for (const QString& detail : posted().details)
        stays << detail.section(u'|', 2, 2);
    stays.sort();
    EXPECT_EQ(stays, (QStringList{"26000105", "26000106", "26000113", "26000114"}));
}

// One doctor's month posted from the local posting window leaves the other doctors' month to post: the month posted
// for the rest is one record, paid by one file. A doctor's part is posted once, and no part after the whole.
TEST_F(DisbursementPayments, ADoctorsMonthPostedAloneLeavesTheOtherDoctorsToPost)
{
    postFor("1001");
    EXPECT_EQ(documents(), "I261210CC:2000");
    const QString by1001 = postedAt("SELECT DatePosted FROM Billing..tbBillPostedDoctorsReport");
    postFor("1001", "Transaction for 12/01/2026 to 12/10/2026 has already been posted for doctor 1001 by 00123 last " +
                        by1001 + ".");
    postFinal('I');
    EXPECT_EQ(documents(), "I261210CC:6000");
    const Printed file = bankFile('I');
    EXPECT_EQ(file.total, "5,200.00");
    EXPECT_EQ(supportingCopy('I').total, file.total);
    EXPECT_EQ(accounting('I').total, file.total);
    const QString whole = postedAt("SELECT DatePosted FROM Billing..tbBillPostedDoctorsReport WHERE DoctorID = ''");
    postFor("1002", "Transaction for 12/01/2026 to 12/10/2026 has already been posted by 00123 last " + whole + ".");
    // Undone, the month's parts go together.
    unpost('I');
    EXPECT_EQ(documents(), "");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 0);
}

// A month posted in parts of two copies is one posting of both: one doctor's part posted as the local copy and the rest
// as the bank's copy make a posting whose posted list prints every fee of the month as either copy; a month posted as
// the local copy alone is no bank copy's.
TEST_F(DisbursementPayments, AMonthPostedInALocalAndABankPartIsBothCopies)
{
    const auto postedAs = [this](QPointer<QRadioButton> Window::*copy) {
        printed_ = {};
        modals.On<Window>([copy](Window& w) {
            w.dtpReportDate[0]->SetValue(QDate(2026, 12, 5));
            (w.*copy)->click();
            w.optDetailed->click();
            w.cmdView->click();
        });
        run("mnuPosted");
        return printed_.details.size();
    };
    postFor("1001");
    EXPECT_EQ(rows("SELECT DisbPosting, CopyType FROM Billing..tbTolvDisbPosting"), "I261201261210CC:1");
    EXPECT_EQ(postedAs(&Window::optLocal), 1);
    EXPECT_EQ(postedAs(&Window::optBank), 0);
    Window& w = open("mnuDetails");
    w.optBank->click();
    dialogs.Expect("Disbursement successfully posted!");
    w.cmdPost->click();
    w.cmdCancel->click();
    EXPECT_EQ(rows("SELECT DisbPosting, CopyType FROM Billing..tbTolvDisbPosting"), "I261201261210CC:3");
    EXPECT_EQ(postedAs(&Window::optLocal), 2);
    EXPECT_EQ(postedAs(&Window::optBank), 2);
}

// A remittance date entered for a period never posted, while another posting of the same end day was, is no
// remittance: neither that posting's record nor the document's header takes it, and nothing is logged.
TEST_F(DisbursementPayments, ARemittanceOfAPeriodNeverPostedSetsNoOtherPostingsDate)
{
    postFinal('I');
    Window& w = open("mnuAcct", dec5, dec10);
    w.dtpReportDate[6]->SetValue(QDate(2026, 12, 15));
    dialogs.Expect("An error occurred while updating the charges!");
    w.cmdUpdate->click();
    w.cmdCancel->click();
    EXPECT_EQ(rows("SELECT DisbPosting, ISNULL(CONVERT(varchar(10), RemittanceDate, 101), '-') FROM "
                   "Billing..tbTolvDisbPosting"),
              "I261201261210CC:-");
    EXPECT_EQ(rows("SELECT DocNumber, ISNULL(CONVERT(varchar(10), RemittanceDate, 101), '-') FROM "
                   "Billing..tbbillPostedDisbHeader"),
              "I261210CC:-");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbTolvRemittanceLog"), 0);
}

// The one definition of a fee's tax, charge and net, as SQL on the embedded server (as a layout's T-SQL and as a
// procedure's own), comes to what the windows work out, halves and reversals included.
TEST_F(DisbursementPayments, TheSqlFormsComeToWhatTheWindowsWorkOut)
{
    const struct {
        const char* fee;
        double tax, charge;
    } cases[] = {{"1234.5", 5, 0},     {"1000.1", 15, 0.5}, {"0.99", 0.5, 0}, {"-700", 15, 0},
                 {"2000.25", 12.5, 3}, {"185.175", 10, 1},  {"0.05", 10, 10}, {"99999999.99", 33.33, 2.75}};
    exec({"DELETE FROM Billing..tbBillDoctorsFee"});
    int n = 0;
    for (const auto& c : cases) {
        const QString day = QString("f.TransDate = '2026-12-%1'").arg(++n, 2, 10, QChar('0'));
        exec({QString("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, Amount, Rate, DisbDocNumber) VALUES "
                      "('2026-12-%1', '1001', %2, %3, 'I261231CC')")
                  .arg(n, 2, 10, QChar('0'))
                  .arg(c.fee)
                  .arg(c.charge)});
        recordTaken(day, "I261201261231CC", QString::number(c.tax));
    }
    const auto forms = [](const QString& lines) {
        return QString("SELECT f.TransDate, %1 AS Tax, %2 AS Charge, %3 AS Net FROM %5 f LEFT JOIN %6 d ON "
                       "d.DoctorID = f.DoctorID ORDER BY f.TransDate")
            .arg(fees::TaxSql("f.", "d.", lines), fees::ChargeSql("f."), fees::NetSql("f.", "d.", lines));
    };
    const QString layout = forms(fees::kFeeLines).arg("Billing..tbBillDoctorsFee", "Build_File..tbCoDoctor");
    const QString procedure = forms(fees::kFeeLinesNative).arg("Billing.tbBillDoctorsFee", "Build_File.tbCoDoctor");
    const auto server = dynamic_cast<localserver::LocalConnection*>(connection_.get());
    ASSERT_TRUE(server);
    const QList<QList<QVariant>> native = server->RunNative(procedure).results.value(0).rows;
    db::Recordset translated = connection_->Execute(layout);
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fee);
        ASSERT_FALSE(translated.Eof());
        const lang::Currency fee = lang::CurrencyOrZero(c.fee);
        const QStringList expected{lang::PlainAmount(fees::Tax(fee, c.tax)),
                                   lang::PlainAmount(fees::Charge(fee, c.charge)),
                                   lang::PlainAmount(fees::Net(fee, c.tax, c.charge))};
        EXPECT_EQ(lang::PlainAmount(fee), lang::PlainAmount(fees::Tax(fee, c.tax) + fees::Charge(fee, c.charge) +
                                                            fees::Net(fee, c.tax, c.charge)));
        QStringList byLayout, byProcedure;
        for (int column = 1; column <= 3; ++column) {
            byLayout << lang::PlainAmount(lang::CurrencyOrZero(translated.Fields(column).Text()));
            byProcedure << lang::PlainAmount(lang::CurrencyOrZero(native.value(n).value(column).toString()));
        }
        EXPECT_EQ(byLayout, expected);
        EXPECT_EQ(byProcedure, expected);
        translated.MoveNext();
        ++n;
    }
    EXPECT_EQ(lang::PlainAmount(fees::Tax(lang::CurrencyOrZero("1234.5"), 5)), "61.73");
    EXPECT_EQ(lang::PlainAmount(fees::Net(lang::CurrencyOrZero("1234.5"), 5, 0)), "1172.77");
}

} // namespace
