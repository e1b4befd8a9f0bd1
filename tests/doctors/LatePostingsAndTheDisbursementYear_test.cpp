#include "DoctorsFixture.h"

#include "core/ModTOLV.h"
#include "doctors/frmMedicalFeeCollection.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmSelectQuarter.h"
#include "platform/db/Connection.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Window = frmPerDoctorPerOR;

// A doctor's year of fees taken through the disbursement window and the doctors' reports: every way of paying,
// every patient class, postings per doctor and whole, files viewed and exported, rates that move.
class DisbursementYear : public DisbursementTest {
protected:
    const QDate dec1{2026, 12, 1}, dec5{2026, 12, 5}, dec10{2026, 12, 10};

    static QString joined(const Printed& p) { return p.details.join('\n') + "\n= " + p.total; }
    int paid() { return linesWhere(fact("BankFile") + " IS NOT NULL"); }
    int undisbursed(const QString& where)
    {
        return count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber IS NULL AND " + where);
    }

    // One of the doctors' report window's reports for a period, all doctors; `withBalances` ticks "With Balances".
    Printed chargesReport(const char* command, QDate from, QDate to, bool withBalances = false)
    {
        printed_ = {};
        modals.On<frmMedicalFeeCollection>([=, this](frmMedicalFeeCollection& f) {
            f.dtpPeriod[0]->SetValue(from);
            f.dtpPeriod[1]->SetValue(to);
            if (withBalances)
                f.chkWBalances->click();
            if (f.ReportType.compare("Medical Fee Collection", Qt::CaseInsensitive) == 0) {
                f.txtUser[0]->setFocus();
                QTest::keyClicks(f.txtUser[0], "all");
            } else
                f.chkAll->click();
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            f.cmdOK->click();
        });
        run(command);
        return printed_;
    }
    // The disbursement window's summary report of a tab (0 "DETAILED", 1 "Card", 2 "Check") for a period, with
    // `group` clicked first when given.
    Printed summary(int tab, QDate from, QDate to, QPointer<QRadioButton> Window::*group = nullptr)
    {
        Window& w = open("mnuSummary", from, to);
        if (group)
            (w.*group)->click();
        if (tab == 2)
            dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
        else
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        (tab == 0 ? w.cmdView : tab == 1 ? w.cmdViewCard : w.cmdCheckView)->click();
        w.cmdCancel->click();
        return printed_;
    }
    // The final posting of a class for one doctor from the "Details" window, "Per Doctor" chosen.
    void postForDoctor(char patientClass, const char* doctor, const QString& told = "Disbursement successfully posted!")
    {
        Window& w = open("mnuDetails");
        classOption(w, patientClass)->click();
        w.optReportOption[3]->click();
        QTest::keyClicks(w.txtDoctorID, doctor);
        dialogs.Expect(told);
        w.cmdPost->click();
        w.cmdCancel->click();
    }
};

// Every way of paying, each in a month of its own: a late fee posted for the 5th to the 10th after the 1st to the 10th
// was posted (one end day, one document number). `check` reads what the two postings print.
class LatePostings : public DisbursementYear {
protected:
    struct Kind {
        char file;        // bank file and supporting copy
        char cls;         // the fee's patient class and the accounting report's option
        const char* paid; // the fee's way of payment
        QPointer<QRadioButton> Window::*transType;
    };
    void eachKind(const std::function<void(const Kind&, QDate first, QDate fifth, QDate tenth)>& check)
    {
        const Kind kinds[] = {{'I', 'I', "CC", &Window::optCC},   {'O', 'O', "CC", &Window::optCC},
                              {'C', 'C', "CC", &Window::optCC},   {'A', 'A', "CC", &Window::optCC},
                              {'D', 'I', "CD", &Window::optCard}, {'H', 'I', "CH", &Window::optCheck}};
        int month = 0;
        for (const Kind& k : kinds) {
            SCOPED_TRACE(k.file);
            ++month;
            const QDate first(2026, month, 1), fifth(2026, month, 5), tenth(2026, month, 10);
            const auto fee = [&](int day, const char* doctor, int stay, const char* amount) {
                exec({line(QDate(2026, month, day).toString("yyyy-MM-dd").toLatin1().constData(), doctor,
                           QString("260003%1").arg(stay, 2, 10, QChar('0')).toLatin1().constData(), "UY, LINA",
                           QByteArray(1, k.cls).constData(), k.paid, amount, "0")});
            };
            const auto post = [&](QDate from) {
                if (k.file == 'D' || k.file == 'H')
                    postList(k.file == 'H', {}, from, tenth);
                else
                    postFinal(k.cls, from, tenth);
            };
            fee(2, "1002", month * 2, "1000");
            post(first);
            fee(9, "1001", month * 2 + 1, "500");
            post(fifth);
            check(k, first, fifth, tenth);
        }
    }
};

// The late posting's bank file and supporting copy pay the late fee alone (500.00 less 10%), the earlier posting's
// its own fee (1,000.00 less 15%).
TEST_F(LatePostings, EachPostingsFileAndCopyPayItsOwnFee)
{
    eachKind([this](const Kind& k, QDate first, QDate fifth, QDate tenth) {
        const Printed late = bankFile(k.file, fifth, tenth);
        EXPECT_EQ(late.total, "450.00") << joined(late).toStdString();
        EXPECT_EQ(supportingCopy(k.file, fifth, tenth).total, "450.00") << joined(printed_).toStdString();
        const Printed early = bankFile(k.file, first, tenth);
        EXPECT_EQ(early.total, "850.00") << joined(early).toStdString();
        EXPECT_EQ(supportingCopy(k.file, first, tenth).total, "850.00") << joined(printed_).toStdString();
    });
}

// The accounting report of each posting prints what that posting disbursed and its file pays, never the fees of the
// other posting that shares its end day.
TEST_F(LatePostings, EachPostingsAccountingReportPrintsItsOwnFee)
{
    eachKind([this](const Kind& k, QDate first, QDate fifth, QDate tenth) {
        const Printed late = accounting(k.cls, k.transType, fifth, tenth);
        EXPECT_EQ(late.total, "450.00") << joined(late).toStdString();
        const Printed early = accounting(k.cls, k.transType, first, tenth);
        EXPECT_EQ(early.total, "850.00") << joined(early).toStdString();
    });
}

// The remittance date entered for the late posting is that posting's: the earlier posting of the same end day, and
// its document number, keeps none.
TEST_F(LatePostings, EachPostingsRemittanceDateIsItsOwn)
{
    eachKind([this](const Kind& k, QDate first, QDate fifth, QDate tenth) {
        Window& w = open("mnuAcct", fifth, tenth);
        classOption(w, k.cls)->click();
        if (k.cls == 'I')
            (w.*k.transType)->click();
        w.dtpReportDate[6]->SetValue(tenth.addDays(5));
        dialogs.Expect("Remittance Date successfully updated!");
        w.cmdUpdate->click();
        w.cmdCancel->click();
        const QString kind = fees::BankFileOf(k.file == 'D'   ? QString("CD")
                                              : k.file == 'H' ? QString("CH")
                                                              : QString(QChar(k.file)))
                                 .kind;
        const QString cls(QChar(k.cls));
        EXPECT_EQ(rows("SELECT DisbPosting, ISNULL(CONVERT(varchar(10), RemittanceDate, 101), '-') FROM "
                       "Billing..tbTolvDisbPosting WHERE DisbPosting IN ('" +
                       fees::PostingKey(cls, first, tenth, kind) + "', '" + fees::PostingKey(cls, fifth, tenth, kind) +
                       "') ORDER BY StartDate"),
                  fees::PostingKey(cls, first, tenth, kind) + ":- " + fees::PostingKey(cls, fifth, tenth, kind) + ":" +
                      tenth.addDays(5).toString("MM/dd/yyyy"));
    });
}

// A bank file only viewed pays nothing, whatever the posting: the check, out-patients', cash patients' and AR
// patients' disbursements, unposted after the view and posted again, are paid in full by the file then exported.
TEST_F(DisbursementYear, AViewedFileOfAnyPostingLeavesItsFeesToTheNextExport)
{
    exec({line("2026-12-03", "1001", "26000303", "LEE, ROY", "C", "CC", "3000", "0")});
    const struct {
        char file, cls;
        bool check;
        const char* total;
    } kinds[] = {{'H', 'I', true, "7,200.00"},
                 {'O', 'O', false, "1,305.00"},
                 {'C', 'C', false, "2,700.00"},
                 {'A', 'A', false, "7,650.00"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.file);
        const auto post = [&] {
            if (k.check)
                postList(true);
            else
                postFinal(k.cls);
        };
        post();
        EXPECT_EQ(bankFile(k.file).total, k.total);
        unpost(k.cls, k.check);
        post();
        const Printed exported = exportFile(k.file);
        EXPECT_EQ(exported.total, k.total) << joined(exported).toStdString();
        EXPECT_GT(paid(), 0);
    }
}

// The check supporting copy saved to a file is no payment: the check posting it copied can still be unposted.
TEST_F(DisbursementYear, ASavedSupportingCopyIsNoPayment)
{
    postList(true);
    Window& w = open("mnuSupport");
    dialogs.Expect("Do you want to export the file?").Answer(ui::vbYes);
    dialogs.Expect("Report was successfully exported to " + profile_.path() +
                   "\\My Documents\\rptDoctorsReportMBTC_Check.2026.12.10.09.00.00.txt");
    w.cmdCheckView->click();
    w.cmdCancel->click();
    EXPECT_EQ(printed_.total, "7,200.00");
    EXPECT_EQ(paid(), 0);
    unpost('I', true);
    EXPECT_EQ(documents(), "");
}

// Two fees of 1,000.10 at 15% of one doctor in November: 150.02 is withheld from each, so every summary of the month
// prints 300.04 of tax and 1,700.16 paid for the doctor, never the tax of the sum (300.03) nor what it leaves.
TEST_F(DisbursementYear, EverySummaryAddsTheTaxesRoundedFeeByFee)
{
    const QDate nov1(2026, 11, 1), nov30(2026, 11, 30);
    exec({line("2026-11-07", "1002", "26000310", "UY, LINA", "I", "CC", "1000.1", "0"),
          line("2026-11-08", "1002", "26000311", "GO, CARLO", "I", "CC", "1000.1", "0"),
          line("2026-11-07", "1002", "26000312", "SY, DINA", "I", "CD", "1000.1", "0"),
          line("2026-11-08", "1002", "26000313", "ONG, PIA", "I", "CD", "1000.1", "0")});
    postFinal('I', nov1, nov30);
    postList(false, {}, nov1, nov30);
    const struct {
        const char* name;
        std::function<Printed()> print;
    } reports[] = {
        {"summary", [&] { return summary(0, nov1, nov30); }},
        {"summary by tax", [&] { return summary(0, nov1, nov30, &Window::optGroupWTax); }},
        {"summary by day", [&] { return summary(0, nov1, nov30, &Window::optGroupDate); }},
        {"card summary", [&] { return summary(1, nov1, nov30); }},
        {"card summary by tax", [&] { return summary(1, nov1, nov30, &Window::optCardWTax); }},
        {"accounting", [&] { return accounting('I', &Window::optCC, nov1, nov30); }},
        {"card accounting", [&] { return accounting('I', &Window::optCard, nov1, nov30); }},
        {"cash file", [&] { return bankFile('I', nov1, nov30); }},
        {"card copy", [&] { return supportingCopy('D', nov1, nov30); }},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        const QString text = joined(r.print());
        EXPECT_TRUE(text.contains("300.04") || text.contains("1,700.16") || text.contains("000000000170016"))
            << text.toStdString();
        EXPECT_FALSE(text.contains("300.03") || text.contains("1,700.17") || text.contains("000000000170017"))
            << text.toStdString();
    }
    // The month's charges of the doctor, both ways of paying together, and the quarter's tax.
    for (const Printed& p : {chargesReport("mnuDoctorsCharges", nov1, nov30), quarter(3)}) {
        const QString text = joined(p);
        EXPECT_TRUE(text.contains("600.08")) << text.toStdString();
        EXPECT_FALSE(text.contains("600.06") || text.contains("600.07")) << text.toStdString();
    }
}

// A year with a rate change: February's fee disbursed at 10% on 03/02, the rate cut to 5% in July, August's fee
// disbursed at 5% on 09/01. The first and third quarters' tax reports and the charges of the year print each fee's own
// rate and tax.
TEST_F(DisbursementYear, ARateChangedMidYearIsWithheldAtEachFeesOwnRate)
{
    const QDate feb1(2026, 2, 1), feb28(2026, 2, 28), aug1(2026, 8, 1), aug31(2026, 8, 31);
    exec({line("2026-02-03", "1001", "26000320", "LIM, ROSA", "I", "CC", "1000", "0"),
          line("2026-08-04", "1001", "26000321", "LIM, RITA", "I", "CC", "1000", "0")});
    workOn(QDate(2026, 3, 2));
    postFinal('I', feb1, feb28);
    exec({"UPDATE Build_File..tbCoDoctor SET WithholdingTax = 5 WHERE DoctorID = '1001'"});
    workOn(QDate(2026, 9, 1));
    postFinal('I', aug1, aug31);
    workOn(QDate(2026, 12, 10));
    EXPECT_EQ(bankFile('I', feb1, feb28).total, "900.00");
    EXPECT_EQ(bankFile('I', aug1, aug31).total, "950.00");
    EXPECT_EQ(quarter(0).total, "100.00") << joined(printed_).toStdString();
    EXPECT_EQ(quarter(2).total, "50.00") << joined(printed_).toStdString();
    const Printed year = chargesReport("mnuDoctorsCharges", QDate(2026, 1, 1), QDate(2026, 9, 30));
    EXPECT_EQ(year.details, (QStringList{"DR. ALCANTARA, RAMON|0012-3456-78|5|1,000.00|50.00|950.00",
                                         "DR. ALCANTARA, RAMON|0012-3456-78|10|1,000.00|100.00|900.00"}))
        << joined(year).toStdString();
    const Printed collection = chargesReport("mnuMedicalFeeCollectionReport", QDate(2026, 1, 1), QDate(2026, 9, 30));
    const QString text = joined(collection);
    EXPECT_TRUE(text.contains("100.00") && text.contains("50.00")) << text.toStdString();
}

// An out-patient's fee paid by check (no list shows out-patients) is disbursed by the out-patients' posting and paid
// by its file: 2,000.00 less 15% for doctor 1002, beside doctor 1001's out-patient card fee.
TEST_F(DisbursementYear, AnOutPatientsCheckFeeIsDisbursedByTheOutPatientsPosting)
{
    exec({line("2026-12-06", "1002", "T2600210", "TAN, LEA", "O", "CH", "2000", "0")});
    postFinal('O');
    EXPECT_EQ(undisbursed("PatientClass = 'O'"), 0);
    const Printed file = bankFile('O');
    EXPECT_TRUE(file.details.contains("0012345679|000000000170000|DR. BUENAVENTURA, CARMELA"))
        << joined(file).toStdString();
    EXPECT_EQ(file.total, "3,005.00");
    EXPECT_EQ(accounting('O').total, file.total);
}

// The AR patients' month posted doctor by doctor from the "Details" window: each doctor's posting goes through, the
// AR file pays both, and unposting the month undoes both.
TEST_F(DisbursementYear, AnArMonthPostedDoctorByDoctorIsPaidWholeAndUndoneWhole)
{
    exec({line("2026-12-06", "1001", "26000330", "SIA, JOY", "A", "CC", "1000", "0")});
    postForDoctor('A', "1001");
    EXPECT_EQ(undisbursed("PatientClass = 'A'"), 1);
    postForDoctor('A', "1002");
    EXPECT_EQ(undisbursed("PatientClass = 'A'"), 0);
    const Printed file = bankFile('A');
    EXPECT_EQ(file.total, "8,550.00") << joined(file).toStdString();
    EXPECT_EQ(supportingCopy('A').total, file.total);
    EXPECT_EQ(accounting('A').total, file.total);
    unpost('A');
    EXPECT_EQ(undisbursed("PatientClass = 'A'"), 2);
    EXPECT_EQ(documents(), "");
}

// Two clerks post the in-patients' month for a doctor each: the one at the other workstation posts doctor 1002 while
// this window, doctor 1001 typed, stands open; both postings stand and the month's file pays both doctors once.
TEST_F(DisbursementYear, TwoClerksPostingADoctorEachBothStand)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    Window& w = open("mnuLocalPosting");
    QTest::keyClicks(w.txtDoctorID, "1001");
    Window second;
    AsWorkstation(other, [&] {
        second.ApplyMode(8);
        second.Show(ui::Modeless);
        second.dtpReportDate[0]->SetValue(dec1);
        second.dtpReportDate[1]->SetValue(dec10);
        QTest::keyClicks(second.txtDoctorID, "1002");
        dialogs.Expect("Disbursement successfully posted!");
        second.cmdPost->click();
        second.Unload();
    });
    dialogs.Expect("Disbursement successfully posted!");
    w.cmdPost->click();
    w.cmdCancel->click();
    EXPECT_EQ(undisbursed("PatientClass = 'I' AND PaymentType = 'CC'"), 0);
    EXPECT_EQ(bankFile('I').total, "5,200.00");
    EXPECT_EQ(supportingCopy('I').total, "5,200.00");
    EXPECT_EQ(accounting('I').total, "5,200.00") << joined(printed_).toStdString();
    QStringList stays;
    for (const QString& detail : posted().details)
        stays << detail.section(u'|', 2, 2);
    stays.sort();
    EXPECT_EQ(stays, (QStringList{"26000105", "26000106"}));
}

// Another clerk posts November's card list, whose one line is of a stay this window's December list also shows:
// nothing of this list changed, so this posting is not refused as changed elsewhere, and marks its own lines.
TEST_F(DisbursementYear, AnotherMonthsCardPostingMeanwhileRefusesNothingHere)
{
    exec({line("2026-11-20", "1001", "26000101", "DELA CRUZ, JUAN", "I", "CD", "1000", "3")});
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    Window& w = open("mnuDetails");
    w.cmdGenerate->click();
    Window second;
    AsWorkstation(other, [&] {
        second.ApplyMode(1);
        second.Show(ui::Modeless);
        second.dtpReportDate[2]->SetValue(QDate(2026, 11, 1));
        second.dtpReportDate[3]->SetValue(QDate(2026, 11, 30));
        second.cmdGenerate->click();
        dialogs.Expect("Charges successfully updated!");
        second.cmdCardPost->click();
        second.Unload();
    });
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    w.cmdCancel->click();
    EXPECT_EQ(documents(), "I261130CD:1000 I261210CD:6934.5");
    EXPECT_EQ(bankFile('D').total, "5,988.15");
}

// Two check fees of one doctor and stay, the later held back with Exclude Row: the check posting pays the other
// alone and the fee held back is still owed.
TEST_F(DisbursementYear, ACheckFeeHeldBackIsNotPaidWithAnotherFeeOfItsStay)
{
    exec({line("2026-12-06", "1001", "26000104", "GARCIA, ANA", "I", "CH", "1000", "0")});
    postList(true, {2}, dec1, dec10, [](ctlGrid& list) { ASSERT_EQ(list.GetText(2, 5), "26000104"); });
    EXPECT_EQ(documents(), "I261210CH:8000");
    EXPECT_EQ(undisbursed("Amount = 1000 AND PaymentType = 'CH'"), 1);
    const Printed file = bankFile('H');
    EXPECT_EQ(file.total, "7,200.00") << joined(file).toStdString();
    EXPECT_EQ(supportingCopy('H').total, file.total);
}

// The doctor's rate moves in the doctors' file while the card list stands generated: the posting is refused, naming the
// doctor, and nothing is taken; the list generated again shows the new rate (5,000.00 less 1,250.00 of tax and 150.00
// of charge), and what it showed is what the card file pays and the tax reports print.
TEST_F(DisbursementYear, ARateMovedAfterTheListWasShownPaysWhatTheListShowed)
{
    Window& w = open("mnuDetails");
    w.cmdGenerate->click();
    ASSERT_EQ(w.ctlCard->GetText(1, 5), "26000101");
    ASSERT_EQ(w.ctlCard->GetText(1, 9), "500.00");
    ASSERT_EQ(w.ctlCard->GetText(1, 11), "4,350.00");
    exec({"UPDATE Build_File..tbCoDoctor SET WithholdingTax = 25 WHERE DoctorID = '1001'"});
    dialogs
        .Expect("The withholding tax rate was changed since the card list was generated: doctor 1001's from 10.00% to "
                "25.00%. Nothing was saved: please generate the list again.")
        .WithStyle(ui::vbCritical);
    w.cmdCardPost->click();
    EXPECT_EQ(documents(), "");
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillPostedDoctorsReport"), 0);
    w.cmdGenerate->click();
    ASSERT_EQ(w.ctlCard->GetText(1, 5), "26000101");
    ASSERT_EQ(w.ctlCard->GetText(1, 9), "1,250.00");
    ASSERT_EQ(w.ctlCard->GetText(1, 11), "3,600.00");
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    w.cmdCancel->click();
    const Printed file = bankFile('D');
    EXPECT_EQ(file.details.value(0), "0012345678|000000000360000|DR. ALCANTARA, RAMON") << joined(file).toStdString();
    EXPECT_EQ(accounting('I', &Window::optCard).total, file.total);
}

// Every fee of December disbursed (in-patients' cash, card and check, out-patients', AR patients'), then every
// doctor's rate moves to 25%: no doctors' report of the month prints anything else than before.
TEST_F(DisbursementYear, NoReportOfDisbursedFeesMovesWithTheDoctorsRate)
{
    postFinal('I');
    postList(false);
    postList(true);
    postFinal('O');
    postFinal('A');
    ASSERT_EQ(undisbursed("1 = 1"), 0);
    const auto view = [this](const char* command, std::function<void(Window&)> choose,
                             QPointer<QPushButton> Window::*button) {
        return [=, this] {
            Window& w = open(command);
            if (choose)
                choose(w);
            dialogs
                .Expect(button == &Window::cmdCheckView ? "Do you want to export the file?"
                                                        : "Do you wish to export the report?")
                .Answer(ui::vbNo);
            (w.*button)->click();
            w.cmdCancel->click();
            return joined(printed_);
        };
    };
    const auto click = [](QPointer<QRadioButton> Window::*option) {
        return [option](Window& w) { (w.*option)->click(); };
    };
    const auto perDoctor = [](Window& w) {
        w.optReportOption[3]->click();
        QTest::keyClicks(w.txtDoctorID, "1001");
    };
    const auto charges = [this](const char* command) {
        return [=, this] { return joined(chargesReport(command, dec1, dec10)); };
    };
    const struct {
        const char* name;
        std::function<QString()> print;
    } reports[] = {
        {"details", view("mnuDetails", {}, &Window::cmdView)},
        {"details of a doctor", view("mnuDetails", perDoctor, &Window::cmdView)},
        {"AR details", view("mnuDetails", click(&Window::optAR), &Window::cmdView)},
        {"out-patients' details", view("mnuDetails", click(&Window::optOutPatient), &Window::cmdView)},
        {"summary", view("mnuSummary", {}, &Window::cmdView)},
        {"summary by tax", view("mnuSummary", click(&Window::optGroupWTax), &Window::cmdView)},
        {"summary by day", view("mnuSummary", click(&Window::optGroupDate), &Window::cmdView)},
        {"AR summary", view("mnuSummary", click(&Window::optAR), &Window::cmdView)},
        {"card details", view("mnuDetails", {}, &Window::cmdViewCard)},
        {"card summary", view("mnuSummary", {}, &Window::cmdViewCard)},
        {"card summary by tax", view("mnuSummary", click(&Window::optCardWTax), &Window::cmdViewCard)},
        {"card by day", view("mnuSummary", click(&Window::optCardDate), &Window::cmdViewCard)},
        {"check details", view("mnuDetails", {}, &Window::cmdCheckView)},
        {"check summary", view("mnuSummary", {}, &Window::cmdCheckView)},
        {"check summary by tax", view("mnuSummary", click(&Window::optCheckWTax), &Window::cmdCheckView)},
        {"check by day", view("mnuSummary", click(&Window::optCheckDate), &Window::cmdCheckView)},
        {"local copy",
         view(
             "mnuLocalPosting", [](Window& w) { QTest::keyClicks(w.txtDoctorID, "1001"); }, &Window::cmdView)},
        {"doctors' charges", charges("mnuDoctorsCharges")},
        {"doctors' charges detailed", charges("mnuOCDetailed")},
        {"payments to doctors", charges("mnuPaymentstoDoctor")},
        {"PF patient's ledger", charges("mnuPFPatientLedger(0)")},
    };
    QStringList before;
    for (const auto& r : reports)
        before << r.print();
    exec({"UPDATE Build_File..tbCoDoctor SET WithholdingTax = 25"});
    int i = 0;
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        const QString after = r.print();
        EXPECT_TRUE(before.value(i).contains("ALCANTARA") || before.value(i).contains("BUENAVENTURA"))
            << before.value(i).toStdString();
        EXPECT_EQ(after, before.value(i++));
        EXPECT_FALSE(after.contains("|25|")) << after.toStdString();
    }
}

// A fee of 1,234.50 at 5% tax and 3% charge, by card and by check: 61.73 withheld, 37.04 charged, 1,135.73 paid, on
// the list, the bank file, its supporting copy and the accounting report alike.
TEST_F(DisbursementYear, TaxAndChargeAreEachRoundedOnceByCardAndByCheck)
{
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, BankAccount, WithholdingTax) VALUES "
          "('1003', 'CRUZ', 'NINA', '0012-3456-80', 5)",
          line("2026-12-06", "1003", "26000340", "YU, ANA", "I", "CD", "1234.5", "3"),
          line("2026-12-06", "1003", "26000341", "YU, BEN", "I", "CH", "1234.5", "3")});
    const struct {
        char file;
        QPointer<QRadioButton> Window::*transType;
    } kinds[] = {{'D', &Window::optCard}, {'H', &Window::optCheck}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.file);
        postList(k.file == 'H', {}, dec1, dec10, [](ctlGrid& list) {
            int row = 1;
            while (row < list.Rows() && list.GetText(row, 3) != "1003")
                ++row;
            EXPECT_EQ(list.GetText(row, 9), "61.73");
            EXPECT_EQ(list.GetText(row, 11), "1,135.73");
        });
        EXPECT_TRUE(bankFile(k.file).details.contains("0012345680|000000000113573|DR. CRUZ, NINA"))
            << joined(printed_).toStdString();
        EXPECT_TRUE(supportingCopy(k.file).details.contains("0012-3456-80|DR. CRUZ, NINA|1,135.73"))
            << joined(printed_).toStdString();
        EXPECT_TRUE(joined(accounting('I', k.transType)).contains("1,135.73")) << joined(printed_).toStdString();
    }
}

// A card fee held back from December 1 to 10's posting is paid later by the posting of December 2 to 10, whose file
// and supporting copy pay it alone (1,234.50 less 185.18 of tax and 6.17 of charge).
TEST_F(DisbursementYear, ACardFeeHeldBackIsPaidByALaterPostingAlone)
{
    postList(false, {2});
    postList(false, {}, QDate(2026, 12, 2), dec10, [](ctlGrid& list) { EXPECT_EQ(list.GetText(1, 5), "26000102"); });
    EXPECT_EQ(undisbursed("PaymentType = 'CD' AND PatientClass = 'I'"), 0);
    const Printed later = bankFile('D', QDate(2026, 12, 2), dec10);
    EXPECT_EQ(later.details, QStringList{"0012345679|000000000104315|DR. BUENAVENTURA, CARMELA"})
        << joined(later).toStdString();
    EXPECT_EQ(supportingCopy('D', QDate(2026, 12, 2), dec10).total, later.total);
    EXPECT_EQ(bankFile('D').total, "4,945.00");
}

// Fees of the period's last day, late in the afternoon, by card, by check and in cash: each list shows its fee, each
// posting disburses it and each file pays it.
TEST_F(DisbursementYear, FeesOfThePeriodsLastDayArePaidByThePeriodsPostings)
{
    exec({"INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, PaymentType, "
          "Amount, Rate, PaidDate, ClearingDays, Remarks) VALUES "
          "('2026-12-10 17:45', '1001', '26000350', 'DY, NOEL', 'I', 'CD', 100, 0, '2026-12-10', 3, ''), "
          "('2026-12-10 17:45', '1001', '26000351', 'DY, NORA', 'I', 'CH', 100, 0, '2026-12-10', 3, ''), "
          "('2026-12-10 17:45', '1001', '26000352', 'DY, NILO', 'I', 'CC', 100, 0, '2026-12-10', 3, '')"});
    postList(false, {}, dec1, dec10, [](ctlGrid& list) { EXPECT_EQ(list.GetText(4, 5), "26000350"); });
    postList(true, {}, dec1, dec10, [](ctlGrid& list) { EXPECT_EQ(list.GetText(2, 5), "26000351"); });
    postFinal('I');
    EXPECT_EQ(undisbursed("IDNum IN ('26000350', '26000351', '26000352')"), 0);
    EXPECT_EQ(bankFile('D').total, "6,078.15");
    EXPECT_EQ(bankFile('H').total, "7,290.00");
    EXPECT_EQ(bankFile('I').total, "5,290.00");
}

// A cash patient paid by card and an AR patient paid by check: after the month's card, check and class postings every
// fee is disbursed, and the month's bank files together pay each fee once (27,343.15 of the month's other fees, 870.00
// and 850.00 of these).
TEST_F(DisbursementYear, EveryFeeOfTheMonthIsPaidOnceByTheMonthsFiles)
{
    exec({line("2026-12-06", "1001", "26000360", "KO, ARA", "C", "CD", "1000", "3"),
          line("2026-12-06", "1002", "26000361", "KO, BEA", "A", "CH", "1000", "0")});
    postList(false);
    postList(true);
    for (char cls : {'I', 'O', 'C', 'A'})
        postFinal(cls);
    EXPECT_EQ(undisbursed("1 = 1"), 0) << rows("SELECT IDNum FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber IS "
                                               "NULL")
                                              .toStdString();
    qint64 centavos = 0;
    QStringList all;
    for (char file : {'D', 'H', 'I', 'O', 'C', 'A'}) {
        const Printed p = bankFile(file);
        all << QString(QChar::fromLatin1(file)) + ": " + p.details.join(" / ");
        for (const QString& row : p.details)
            centavos += row.section(u'|', 1, 1).toLongLong();
    }
    EXPECT_EQ(centavos, 2906315) << all.join('\n').toStdString();
}

// A fee of 1,000.10 at 15% and its reversal in the same month: the tax withheld (150.02) and given back cancel to the
// centavo, so the doctor is paid his other fee (4,000.00 less 600.00) exactly, on the file, the copy and the reports,
// and the quarter's tax is what the month withheld (200.00 and 600.00).
TEST_F(DisbursementYear, AFeeAndItsReversalCancelToTheCentavo)
{
    exec({line("2026-12-06", "1002", "26000370", "UY, LINA", "I", "CC", "1000.1", "0"),
          line("2026-12-07", "1002", "26000370", "UY, LINA", "I", "CC", "-1000.1", "0")});
    postFinal('I');
    const Printed file = bankFile('I');
    EXPECT_TRUE(file.details.contains("0012345679|000000000340000|DR. BUENAVENTURA, CARMELA"))
        << joined(file).toStdString();
    EXPECT_EQ(file.total, "5,200.00");
    EXPECT_EQ(supportingCopy('I').total, "5,200.00");
    EXPECT_EQ(accounting('I').total, "5,200.00") << joined(printed_).toStdString();
    EXPECT_EQ(quarter(3).total, "800.00") << joined(printed_).toStdString();
}

// The doctor's rate cut from 10% to 5% between the month's two postings: every report of the whole month prints the
// first posting's fee at 10% and the second's at 5%, and the quarter's tax adds them (200.00 and 50.00 of his, 600.00
// of the other doctor's).
TEST_F(DisbursementYear, ARateCutBetweenTwoPostingsOfAMonthPrintsBothRates)
{
    exec({line("2026-12-08", "1001", "26000380", "MATA, LEO", "I", "CC", "1000", "0")});
    postFinal('I', dec1, dec5);
    exec({"UPDATE Build_File..tbCoDoctor SET WithholdingTax = 5 WHERE DoctorID = '1001'"});
    postFinal('I', QDate(2026, 12, 6), dec10);
    const QString byTax = joined(summary(0, dec1, dec10, &Window::optGroupWTax));
    EXPECT_TRUE(byTax.contains("2,000.00|200.00|1,800.00") && byTax.contains("1,000.00|50.00|950.00"))
        << byTax.toStdString();
    const QString details = joined(chargesReport("mnuOCDetailed", dec1, dec10));
    EXPECT_TRUE(details.contains("26000106|RAMOS, ROMEO|2,000.00|10|200.00") &&
                details.contains("26000380|MATA, LEO|1,000.00|5|50.00"))
        << details.toStdString();
    EXPECT_EQ(quarter(3).total, "850.00") << joined(printed_).toStdString();
}

} // namespace
