#include "DoctorsFixture.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "doctors/DisbursementRules.h"
#include "doctors/frmAcctConso.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmSelectQuarter.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using Window = frmPerDoctorPerOR;

// A month of doctors' fees followed through the disbursement window and the doctors' reports: what each
// posting leaves, what each bank file pays and what the reports print of it.
class DisbursementReview : public DisbursementTest {
protected:
    // The outstanding doctor charges from December 1 on, all doctors.
    Printed outstanding()
    {
        modals.On<frmMedicalFeeCollection>([this](frmMedicalFeeCollection& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.chkAll->click();
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            w.cmdOK->click();
        });
        run("mnuOutstandingDoctorCharges");
        return printed_;
    }
    static QString joined(const Printed& p) { return p.details.join('\n'); }
};

// A second month: November's posting and December's each keep their own fees, and each month's bank
// file pays its own disbursement alone, whichever is written first.
TEST_F(DisbursementReview, EachMonthsFilePaysThatMonthsDisbursementAlone)
{
    exec({line("2026-11-20", "1001", "26000201", "LOPEZ, LUZ", "I", "CC", "3000", "0")});
    const QDate nov1(2026, 11, 1), nov30(2026, 11, 30);
    postFinal('I', nov1, nov30);
    postFinal('I');
    EXPECT_EQ(documents(), "I261130CC:3000 I261210CC:6000");

    const Printed december = bankFile('I');
    EXPECT_EQ(december.total, "5,200.00") << joined(december).toStdString();
    EXPECT_EQ(december.total, accounting('I').total);
    const Printed november = bankFile('I', nov1, nov30);
    EXPECT_EQ(november.details, QStringList{"0012345678|000000000270000|DR. ALCANTARA, RAMON"});
    EXPECT_EQ(november.total, accounting('I', &Window::optCC, nov1, nov30).total);
}

// A later period that takes in an earlier posted one is not refused (another period), but disburses only
// what the earlier posting left; its file pays no fee of the earlier file, and undoing it leaves the
// earlier posting whole.
TEST_F(DisbursementReview, AWiderPeriodDisbursesNoFeeOfAnEarlierPosting)
{
    exec({line("2026-12-15", "1001", "26000202", "MATEO, LITO", "I", "CC", "1000", "0")});
    postFinal('I');
    const Printed first = bankFile('I');
    EXPECT_EQ(first.total, "5,200.00");
    postFinal('I', QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(documents(), "I261210CC:6000 I261231CC:1000");
    const Printed wider = bankFile('I', QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(wider.details, QStringList{"0012345678|000000000090000|DR. ALCANTARA, RAMON"})
        << joined(wider).toStdString();

    // Undoing the wider period gives back its own fee alone.
    unpost('I', false, QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(documents(), "I261210CC:6000");
    EXPECT_EQ(rows("SELECT IDNum, DisbDocNumber FROM Billing..tbBillDoctorsFee WHERE PaymentType = 'CC' AND "
                   "PatientClass = 'I' ORDER BY IDNum"),
              "26000105:I261210CC 26000106:I261210CC 26000202:");
    EXPECT_EQ(bankFile('I').total, "5,200.00");
}

// The file of a posted disbursement written a second time (a diskette lost or spoilt) pays the same rows,
// neither nothing nor twice.
TEST_F(DisbursementReview, WritingAFileAgainPaysTheSameRows)
{
    postFinal('I');
    postList(true);
    const Printed cash = bankFile('I');
    const Printed check = bankFile('H');
    EXPECT_EQ(cash.total, "5,200.00");
    EXPECT_EQ(check.total, "7,200.00");
    EXPECT_EQ(bankFile('I').details, cash.details);
    EXPECT_EQ(bankFile('H').details, check.details);
}

// A card fee held back with Exclude Row stays owed: the in-patients' final posting does not sweep it into
// the cash disbursement, no file pays it, and the outstanding charges still list it.
TEST_F(DisbursementReview, AHeldBackCardFeeIsPaidByNoLaterPosting)
{
    postList(false, {2});
    postFinal('I');
    EXPECT_EQ(documents(), "I261210CC:6000 I261210CD:5700");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE IDNum = '26000102' AND DisbDocNumber IS "
                    "NULL"),
              1);
    EXPECT_EQ(bankFile('I').total, "5,200.00");
    EXPECT_EQ(bankFile('D').total, "4,945.00");
    EXPECT_EQ(supportingCopy('D').total, "4,945.00");
    const QString postedLines = joined(posted());
    EXPECT_TRUE(postedLines.contains("|26000101|") && !postedLines.contains("|26000102|")) << postedLines.toStdString();
    const Printed owed = outstanding();
    // Doctor 1001 owes the check and out-patient fees; doctor 1002 the held-back card fee and the AR patient's
    // fee, the 4,000.00 cash fee being disbursed.
    ASSERT_EQ(owed.details.size(), 2) << joined(owed).toStdString();
    EXPECT_TRUE(owed.details[0].contains("|9,500.00|")) << owed.details[0].toStdString();
    EXPECT_TRUE(owed.details[1].contains("|10,234.50|")) << owed.details[1].toStdString();
}

// The check posting, unposted and posted again with a row held back: the second file pays the fee posted
// the second time alone, the held-back fee is owed again, and the file matches its report.
TEST_F(DisbursementReview, ACheckPostingUndoneAndRedoneWithARowHeldBackPaysTheRestOnly)
{
    exec({line("2026-12-06", "1002", "26000109", "TAN, LEA", "I", "CH", "3000", "0")});
    postList(true);
    EXPECT_EQ(bankFile('H').total, "9,750.00");
    unpost('I', true);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PaymentType = 'CH' AND (DisbDocNumber IS "
                    "NOT NULL OR PostingDate IS NOT NULL)"),
              0);
    EXPECT_EQ(bankFile('H').total, "0.00");

    postList(true, {1}); // 8,000.00 of doctor 1001 held back
    const Printed again = bankFile('H');
    EXPECT_EQ(again.details, QStringList{"0012345679|000000000255000|DR. BUENAVENTURA, CARMELA"})
        << joined(again).toStdString();
    EXPECT_EQ(again.total, accounting('I', &Window::optCheck).total);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE IDNum = '26000104' AND DisbDocNumber IS "
                    "NULL AND PostingDate IS NULL"),
              1);
    // Doctor 1001 owes his fees of every kind again, the held-back check fee among them; doctor 1002 all
    // but the check fee posted the second time.
    const Printed owed = outstanding();
    ASSERT_EQ(owed.details.size(), 2) << joined(owed).toStdString();
    EXPECT_TRUE(owed.details[0].contains("|16,500.00|")) << owed.details[0].toStdString();
    EXPECT_TRUE(owed.details[1].contains("|14,934.50|")) << owed.details[1].toStdString();
}

// A reversal line and a zero line: the document, the file and the report net the reversal, and posting,
// unposting and posting again leaves the same.
TEST_F(DisbursementReview, AReversalAndAZeroLineNetInTheDocumentFileAndReport)
{
    exec({line("2026-12-06", "1001", "26000106", "RAMOS, ROMEO", "I", "CC", "-2000", "0"),
          line("2026-12-07", "1002", "26000108", "CRUZ, NILO", "I", "CC", "0", "0")});
    postFinal('I');
    EXPECT_EQ(documents(), "I261210CC:4000");
    const Printed file = bankFile('I');
    EXPECT_EQ(file.total, "3,400.00") << joined(file).toStdString();
    EXPECT_EQ(file.total, accounting('I').total);
    unpost('I');
    EXPECT_EQ(documents(), "");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber IS NOT NULL"), 0);
    EXPECT_EQ(posted().details, QStringList{}) << "nothing is posted any more";
    postFinal('I');
    EXPECT_EQ(documents(), "I261210CC:4000");
    EXPECT_EQ(bankFile('I').details, file.details);
}

// Fees whose tax falls on half a centavo: each file pays, to the centavo, what its report and its
// supporting copy print, whether the tax is rounded fee by fee or doctor by doctor.
TEST_F(DisbursementReview, HalfCentavoTaxesPayToTheCentavoWhatTheReportsPrint)
{
    exec({line("2026-12-07", "1002", "26000110", "UY, LINA", "I", "CC", "1000.1", "0"),
          line("2026-12-08", "1002", "26000111", "GO, CARLO", "I", "CC", "1000.1", "0"),
          line("2026-12-07", "1002", "26000112", "SY, DINA", "I", "CD", "1000.1", "0"),
          line("2026-12-08", "1002", "26000113", "ONG, PIA", "I", "CD", "1000.1", "0.5")});
    postFinal('I');
    postList(false);
    const struct {
        char file;
        QPointer<QRadioButton> Window::*transType;
    } files[] = {{'I', &Window::optCC}, {'D', &Window::optCard}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const Printed file = bankFile(f.file);
        const Printed report = accounting('I', f.transType);
        EXPECT_EQ(file.total, report.total) << joined(file).toStdString() << "\n" << joined(report).toStdString();
        const Printed copy = supportingCopy(f.file);
        EXPECT_EQ(file.total, copy.total) << joined(copy).toStdString();
    }
}

// Two periods ending on one day (December 1 to 10, then a late fee posted for December 5 to 10) share
// one document number: each file still pays its own posting, and undoing the later posting leaves the
// earlier one disbursed.
TEST_F(DisbursementReview, TwoPeriodsEndingOnOneDayKeepTheirOwnFeesAndFiles)
{
    const QDate dec5(2026, 12, 5), dec10(2026, 12, 10);
    postFinal('I');
    exec({line("2026-12-09", "1001", "26000114", "LIM, TESS", "I", "CC", "500", "0")});
    postFinal('I', dec5, dec10);
    const Printed late = bankFile('I', dec5, dec10);
    EXPECT_EQ(late.details, QStringList{"0012345678|000000000045000|DR. ALCANTARA, RAMON"})
        << joined(late).toStdString();
    EXPECT_EQ(bankFile('I').total, "5,200.00");

    unpost('I', false, dec5, dec10);
    EXPECT_EQ(rows("SELECT IDNum, DisbDocNumber FROM Billing..tbBillDoctorsFee WHERE PaymentType = 'CC' AND "
                   "PatientClass = 'I' ORDER BY IDNum"),
              "26000105:I261210CC 26000106:I261210CC 26000114:");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 1);
    EXPECT_EQ(documents(), "I261210CC:6000");
    EXPECT_EQ(bankFile('I').total, "5,200.00");
    // Undone and posted again, the earlier period takes in the late fee of December 9.
    unpost('I');
    postFinal('I');
    EXPECT_EQ(documents(), "I261210CC:6500");
}

// Undoing what was never posted changes nothing: another kind of the posted period, or a period that ends
// on the same day as the posted one (December 5 to 10 against December 1 to 10).
TEST_F(DisbursementReview, UndoingAPeriodNeverPostedLeavesThePostedOneOfTheSameEndDay)
{
    const QDate dec1(2026, 12, 1), dec5(2026, 12, 5), dec10(2026, 12, 10);
    const auto neverPosted = [](const char* from) {
        return QString("Transaction for %1 to 12/10/2026 has not been posted.\nAn error occurred while unposting "
                       "the transactions!")
            .arg(from);
    };
    postFinal('I');
    unpost('I', true, dec1, dec10, neverPosted("12/01/2026"));  // no check posting was made
    unpost('A', false, dec1, dec10, neverPosted("12/01/2026")); // nor an AR patients' one
    EXPECT_EQ(documents(), "I261210CC:6000");
    postList(true);
    unpost('I', false, dec5, dec10, neverPosted("12/05/2026"));
    unpost('I', true, dec5, dec10, neverPosted("12/05/2026"));
    EXPECT_EQ(documents(), "I261210CC:6000 I261210CH:8000");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber IN ('I261210CC', "
                    "'I261210CH')"),
              3);
    EXPECT_EQ(bankFile('I').total, "5,200.00");
    EXPECT_EQ(bankFile('H').total, "7,200.00");
}

// A late card fee posted for December 5 to 10 after December 1 to 10's card posting (one document number):
// each period's card file pays its own posting's fees, and no fee stands in both files.
TEST_F(DisbursementReview, ALateCardPostingOfTheSameEndDayIsPaidByItsOwnFileOnly)
{
    const QDate dec5(2026, 12, 5), dec10(2026, 12, 10);
    postList(false);
    exec({line("2026-12-09", "1001", "26000115", "YAP, NOEL", "I", "CD", "1000", "0")});
    Window& w = open("mnuDetails", dec5, dec10);
    w.cmdGenerate->click();
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    w.cmdCancel->click();
    const Printed late = bankFile('D', dec5, dec10);
    EXPECT_EQ(late.details, QStringList{"0012345678|000000000090000|DR. ALCANTARA, RAMON"})
        << joined(late).toStdString();
    const Printed early = bankFile('D');
    EXPECT_EQ(early.total, "5,988.15") << joined(early).toStdString();
}

// A reversal larger than the doctor's fees of the period leaves him owing: the bank file carries no
// row it cannot read, each amount being fifteen digits of centavos, and pays no less to the other doctor.
TEST_F(DisbursementReview, AReversalBeyondTheDoctorsFeesLeavesNoUnreadableRowInTheFile)
{
    exec({line("2026-12-06", "1001", "26000199", "RAMOS, ROMEO", "I", "CC", "-3000", "0")});
    postFinal('I');
    const Printed file = bankFile('I');
    for (const QString& row : file.details)
        EXPECT_TRUE(QRegularExpression("^\\d{15}$").match(row.section(u'|', 1, 1)).hasMatch()) << row.toStdString();
    EXPECT_TRUE(file.details.contains("0012345679|000000000340000|DR. BUENAVENTURA, CARMELA"))
        << joined(file).toStdString();
    // The doctor in debt has no row, and no fee of his is paid by the file; the supporting copy agrees.
    EXPECT_EQ(file.details.size(), 1) << joined(file).toStdString();
    EXPECT_EQ(linesWhere("f.DoctorID = '1001' AND " + fact("BankFile") + " IS NOT NULL"), 0);
    const Printed copy = supportingCopy('I');
    EXPECT_EQ(copy.details.size(), 1) << joined(copy).toStdString();
    EXPECT_EQ(copy.total, file.total);
}

// A card reversal: the card posting's document, its file and its report net the reversal alike.
TEST_F(DisbursementReview, ACardReversalNetsInTheCardDocumentFileAndReport)
{
    exec({line("2026-12-08", "1002", "26000103", "REYES, JOSE", "I", "CD", "-700", "0")});
    postList(false);
    EXPECT_EQ(documents(), "I261210CD:6234.5");
    const Printed file = bankFile('D');
    EXPECT_EQ(file.total, "5,393.15") << joined(file).toStdString();
    EXPECT_EQ(file.total, accounting('I', &Window::optCard).total);
}

// The check list posted while the final posting's "Out - Patient" option is selected (its posting then
// carries the out-patients' letter): the in-patient check fee it marks is paid once by the bank files, or
// stays owed.
TEST_F(DisbursementReview, CheckFeesPostedUnderTheOutPatientOptionArePaidOnceOrStayOwed)
{
    Window& w = open("mnuDetails");
    w.optOutPatient->click();
    w.cmdGenerateCheck->click();
    dialogs.Expect("Charges successfully updated!");
    w.cmdPostCheck->click();
    w.cmdCancel->click();
    const bool disbursed = count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE IDNum = '26000104' AND "
                                 "DisbDocNumber IS NOT NULL") == 1;
    QStringList paid;
    for (char kind : {'I', 'O', 'C', 'A', 'D', 'H'})
        paid += bankFile(kind).details;
    EXPECT_EQ(paid, disbursed ? QStringList{"0012345678|000000000720000|DR. ALCANTARA, RAMON"} : QStringList{})
        << documents().toStdString();
    const Printed owed = outstanding();
    ASSERT_FALSE(owed.details.isEmpty());
    EXPECT_TRUE(owed.details[0].contains(disbursed ? "|8,500.00|" : "|16,500.00|")) << owed.details[0].toStdString();
}

// A final posting for one doctor disburses that doctor's fees alone: its document, its file and its
// report hold his fees, and the other doctor's fee stays owed.
TEST_F(DisbursementReview, APostingForOneDoctorDisbursesHisFeesAlone)
{
    Window& w = open("mnuDetails");
    w.optReportOption[3]->click();
    QTest::keyClicks(w.txtDoctorID, "1001");
    dialogs.Expect("Disbursement successfully posted!");
    w.cmdPost->click();
    w.cmdCancel->click();
    EXPECT_EQ(documents(), "I261210CC:2000");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE IDNum = '26000105' AND DisbDocNumber IS "
                    "NULL"),
              1);
    const Printed file = bankFile('I');
    EXPECT_EQ(file.details, QStringList{"0012345678|000000000180000|DR. ALCANTARA, RAMON"})
        << joined(file).toStdString();
    EXPECT_EQ(file.total, accounting('I').total);
}

// A doctor with fees of in-patients and out-patients: the out-patients' disbursement and file hold his
// out-patient fees alone, his card fee among them (no list of the out-patients takes it), the in-patients' his
// in-patient fees alone, each file as its report says.
TEST_F(DisbursementReview, ADoctorsFeesOfTwoClassesArePaidEachByItsOwnFile)
{
    exec({line("2026-12-05", "1001", "T2600202", "MATEO, ROSA", "O", "CC", "1000", "0")});
    postFinal('O');
    postFinal('I');
    const Printed in = bankFile('I');
    const Printed out = bankFile('O');
    EXPECT_EQ(in.total, "5,200.00") << joined(in).toStdString();
    EXPECT_EQ(in.total, accounting('I').total);
    EXPECT_EQ(documents(), "I261210CC:6000 O261210CC:2500");
    // 900.00 of the cash fee, 1,500.00 less 150.00 of tax and 45.00 of the card's charge.
    EXPECT_EQ(out.details, QStringList{"0012345678|000000000220500|DR. ALCANTARA, RAMON"});
    EXPECT_EQ(out.total, accounting('O').total);
    unpost('O');
    EXPECT_EQ(documents(), "I261210CC:6000");
    postFinal('O');
    EXPECT_EQ(documents(), "I261210CC:6000 O261210CC:2500");
    EXPECT_EQ(bankFile('O').details, out.details);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PatientClass = 'I' AND DisbDocNumber LIKE "
                    "'O%'"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PatientClass = 'O' AND DisbDocNumber LIKE "
                    "'I%'"),
              0);
}

// The tax withheld by a disbursement stays what was withheld when the doctors' rates move afterwards: the
// bank files, the accounting reports, the posted report and the quarter's tax report print the same.
TEST_F(DisbursementReview, RatesMovedAfterTheDisbursementChangeNothingThatWasPaid)
{
    postFinal('I');
    postList(false);
    Window& acct = open("mnuAcct");
    dialogs.Expect("Remittance Date successfully updated!");
    acct.cmdUpdate->click();
    acct.cmdCancel->click();
    const auto printedNow = [this] {
        QStringList all;
        all << "cash file " + bankFile('I').total << "cash report " + accounting('I').total
            << "card file " + bankFile('D').total << "card report " + accounting('I', &Window::optCard).total;
        all << "posted: " + posted().details.join(" / ");
        run("mnuConso");
        frmAcctConso& conso = frmAcctConso::Default();
        conso.dtpReportDate[0]->SetValue(QDate(2026, 12, 1));
        conso.optDetailed->click();
        dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
        conso.cmdSave->click();
        conso.cmdCancel->click();
        all << "consolidated: " + printed_.details.join(" / ");
        modals.On<frmSelectQuarter>([](frmSelectQuarter& d) {
            d.optQuarter[3]->click();
            d.cmdOption[0]->click();
        });
        run("mnuForm2307");
        all << "quarter: " + printed_.details.join(" / ") + " = " + printed_.total;
        return all;
    };
    const QStringList before = printedNow();
    EXPECT_EQ(before.value(0), "cash file 5,200.00");
    EXPECT_EQ(before.value(2), "card file 5,988.15");
    exec({"UPDATE Build_File..tbCoDoctor SET WithholdingTax = 5 WHERE DoctorID = '1001'",
          "UPDATE Build_File..tbCoDoctor SET WithholdingTax = 25 WHERE DoctorID = '1002'"});
    EXPECT_EQ(printedNow(), before);
}

// Another clerk posted the period at another workstation while this window stood open: the posting here
// is refused naming that clerk, and the period keeps one document of its fees.
TEST_F(DisbursementReview, APeriodPostedMeanwhileAtAnotherWorkstationIsRefusedHere)
{
    Window& w = open("mnuDetails");
    auto other = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
    other->Execute("Billing..sp_TOLV_PostDisbursement '12/01/2026','12/10/2026','', '3'");
    other->Execute("Billing..sp_Tolv_PostDoctorsReport '12/01/2026', '12/10/2026', 'CLERK2', 'CC', 'I'");
    const QString when =
        ModTOLV::GeneralDateText(scalar("SELECT DatePosted FROM Billing..tbBillPostedDoctorsReport").toDateTime());
    dialogs.Expect("Transaction for 12/01/2026 to 12/10/2026 has already been posted by CLERK2 last " + when + ".");
    w.cmdPost->click();
    w.cmdCancel->click();
    EXPECT_EQ(documents(), "I261210CC:6000");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 1);
}

// Two clerks post card lines, both lists generated before either posts: the other clerk posts December 1 and 2,
// taking two lines of this list. This posting is refused naming those lines with what is left of them now and then,
// marks and posts nothing; generated again, the list holds the line left, which posts.
TEST_F(DisbursementReview, CardLinesPostedMeanwhileOnAnotherWorkstationAreNotPostedAgain)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    Window& w = open("mnuDetails");
    w.cmdGenerate->click();
    ASSERT_EQ(w.ctlCard->GetText(3, 5), "26000103");
    Window second;
    AsWorkstation(other, [&] {
        second.ApplyMode(1);
        second.Show(ui::Modeless);
        second.dtpReportDate[2]->SetValue(QDate(2026, 12, 1));
        second.dtpReportDate[3]->SetValue(QDate(2026, 12, 2));
        second.cmdGenerate->click();
        dialogs.Expect("Charges successfully updated!");
        second.cmdCardPost->click();
        second.Unload();
    });
    dialogs
        .Expect("The card lines were changed on another workstation since the list was generated: doctor 1001's "
                "line of stay 26000101 of 12/01/2026 for 5,000.00; doctor 1002's line of stay 26000102 of 12/02/2026 "
                "for 1,234.50 are no longer there to post. Nothing was saved: please generate the list again.")
        .WithStyle(ui::vbCritical);
    w.cmdCardPost->click();
    EXPECT_EQ(documents(), "I261202CD:6234.5");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 1);
    w.cmdGenerate->click();
    ASSERT_EQ(w.ctlCard->GetText(1, 5), "26000103");
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    w.cmdCancel->click();
    EXPECT_EQ(documents(), "I261202CD:6234.5 I261210CD:700");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PaymentType = 'CD' AND PatientClass = 'I' "
                    "AND DisbDocNumber IS NULL"),
              0);
}

// Two clerks press Post on one period at one moment: the other workstation's posting (its test, its
// statements and its report posting, in a transaction of its own) comes the moment this window first runs
// `procedure`. One posting stands and the other clerk is refused; when the other came first this window is
// told who posted.
class TwoClerksPosting : public DisbursementReview {
protected:
    QString otherOutcome_;

    void otherClerkPostsDuring(const QString& procedure, const QString& kind, const QStringList& statements,
                               const QString& success)
    {
        auto other = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
        other->SetCommandTimeout(1);
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", procedure);
        replaceProcedure(procedure, [=, this](localserver::ProcedureContext& context,
                                              const localserver::Arguments& args) {
            if (otherOutcome_.isEmpty()) {
                otherOutcome_ = "refused";
                try {
                    session::InTransaction(*other, [&] {
                        if (!other
                                 ->Execute("Billing..sp_Tolv_CheckDocPosted '12/01/2026', '12/10/2026', 'CLERK2', '" +
                                           kind + "', 'I'")
                                 .Eof())
                            throw db::Error("posted already");
                        for (const QString& statement : statements)
                            other->Execute(statement);
                        other->Execute("Billing..sp_Tolv_PostDoctorsReport '12/01/2026', '12/10/2026', 'CLERK2', '" +
                                       kind + "', 'I'");
                    });
                    otherOutcome_ = "posted";
                } catch (const db::Error&) {
                }
                if (otherOutcome_ == "posted") {
                    const QString when = ModTOLV::GeneralDateText(
                        other->Execute("SELECT DatePosted FROM Billing..tbBillPostedDoctorsReport")
                            .Fields(0)
                            .Value()
                            .toDateTime());
                    dialogs.Expect("Transaction for 12/01/2026 to 12/10/2026 has already been posted by CLERK2 last " +
                                   when + ".");
                } else
                    dialogs.Expect(success);
            }
            return saved(context, args);
        });
    }
};

TEST_F(TwoClerksPosting, TheFinalPostingOfOnePeriodAtOnceMakesOnePosting)
{
    otherClerkPostsDuring("sp_TOLV_PostDisbursement", "CC",
                          {"Billing..sp_TOLV_PostDisbursement '12/01/2026','12/10/2026','', '3'"},
                          "Disbursement successfully posted!");
    Window& w = open("mnuDetails");
    w.cmdPost->click();
    w.cmdCancel->click();
    EXPECT_FALSE(otherOutcome_.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 1);
    EXPECT_EQ(documents(), "I261210CC:6000");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber = 'I261210CC'"), 2);
}

// The card posting of one period from two workstations at once: the other clerk marks a single card line
// (the rest held back) while this window marks its list.
TEST_F(TwoClerksPosting, TheCardPostingOfOnePeriodAtOnceMakesOnePosting)
{
    otherClerkPostsDuring(
        "sp_Tolv_CheckDocPosted", "CD",
        QStringList{"INSERT INTO Billing..tbTolvListedFeeLine (SPID, TransDate, DoctorID, IDNum, Amount) VALUES " +
                    disbursement::ListedLineRow({"1001", "26000101", QDateTime(QDate(2026, 12, 1), QTime(10, 0)),
                                                 lang::CurrencyOrZero("5000")})} +
            disbursement::MarkListedStatements({false, "I", QDate(2026, 12, 1), QDate(2026, 12, 10), {}}, "12/10/2026",
                                               disbursement::WorkRows::Listed),
        "Charges successfully updated!");
    Window& w = open("mnuDetails");
    w.cmdGenerate->click();
    w.cmdCardPost->click();
    w.cmdCancel->click();
    EXPECT_FALSE(otherOutcome_.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 1);
    const QString expected = otherOutcome_ == "posted" ? "I261210CD:5000" : "I261210CD:6934.5";
    EXPECT_EQ(documents(), expected);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PaymentType = 'CD' AND PatientClass = 'I' "
                    "AND PostingDate IS NOT NULL"),
              otherOutcome_ == "posted" ? 1 : 3);
    EXPECT_EQ(bankFile('D').total, otherOutcome_ == "posted" ? "4,350.00" : "5,988.15");
}

// Two clerks' bank files: while this clerk's card file waits on the export question, another clerk writes
// the check and in-patient files, or a card file of another month; this clerk's file still shows its own
// card rows alone.
TEST_F(DisbursementReview, AnotherClerksFilesWrittenMeanwhileDoNotMixIntoThisOne)
{
    postList(false);
    postList(true);
    postFinal('I');
    auto other = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
    const Printed card = bankFile('D', QDate(2026, 12, 1), QDate(2026, 12, 10), [&] {
        other->Execute("Billing..sp_Report_BankRemittance_Disk_Check '12/01/2026', '12/10/2026'");
        other->Execute("Billing..sp_Report_BankRemittance_Disk '12/01/2026', '12/10/2026'");
    });
    ASSERT_EQ(card.details.size(), 2) << joined(card).toStdString();
    EXPECT_EQ(card.details[0], "0012345678|000000000435000|DR. ALCANTARA, RAMON");
    EXPECT_EQ(card.total, "5,988.15");

    // The other clerk writes a card file of its own, of November, while this clerk's waits.
    const Printed again = bankFile('D', QDate(2026, 12, 1), QDate(2026, 12, 10), [&] {
        other->Execute("Billing..sp_Report_BankRemittance_Disk_Card '11/01/2026', '11/30/2026'");
    });
    EXPECT_EQ(again.details, card.details);
}

} // namespace
