#include "DoctorsFixture.h"

#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmSelectQuarter.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Connection.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/ui/DatePicker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Window = frmPerDoctorPerOR;

// The last quarter of three doctors' fees taken through the disbursement window month by month: in- and
// out-patients', cash and AR patients' fees paid in cash, by card and by check; October posted for one doctor and
// then for the rest, card and check lists with a fee held back; November's file viewed without export, the month
// unposted and posted again in two halves, one doctor's rate raised in the middle of the quarter; every file
// exported.
class DisbursementQuarter : public DisbursementTest {
protected:
    struct Month {
        QDate from, to;
    };
    const Month oct{QDate(2026, 10, 1), QDate(2026, 10, 31)};
    const Month nov{QDate(2026, 11, 1), QDate(2026, 11, 30)};
    const Month dec{QDate(2026, 12, 1), QDate(2026, 12, 10)};

    void SetUp() override
    {
        DisbursementTest::SetUp();
        exec({"DELETE FROM Billing..tbBillDoctorsFee",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, BankAccount, WithholdingTax) VALUES "
              "('1003', 'CRUZ', 'NINA', '0012-3456-80', 5)"});
        int stay = 0;
        for (const Month& m : {oct, nov, dec}) {
            const auto fee = [&](int day, const char* doctor, const char* patientClass, const char* paid,
                                 const char* amount, const char* rate) {
                const QString date = m.from.addDays(day - 1).toString("yyyy-MM-dd");
                const QString id = QString("2600%1").arg(++stay, 4, 10, QChar('0'));
                exec({line(date.toLatin1().constData(), doctor, id.toLatin1().constData(), "PATIENT", patientClass,
                           paid, amount, rate)});
            };
            fee(2, "1001", "I", "CC", "1234.5", "0");
            fee(3, "1002", "I", "CC", "2000.1", "0");
            fee(4, "1003", "I", "CC", "999.99", "0");
            fee(2, "1001", "I", "CD", "1000.1", "3");
            fee(5, "1002", "I", "CD", "550.55", "2.5");
            fee(6, "1001", "I", "CD", "300", "3"); // held back in October, posted by a list of its own day
            fee(3, "1002", "I", "CH", "800.8", "0");
            fee(7, "1003", "I", "CH", "1500", "1");
            fee(4, "1001", "O", "CC", "700.7", "0");
            fee(5, "1002", "O", "CD", "450.45", "3");
            fee(6, "1003", "O", "CH", "250.25", "0");
            fee(7, "1002", "C", "CD", "333.33", "2");
            fee(8, "1003", "A", "CC", "4444.44", "0");
            fee(8, "1002", "I", "CC", "-200", "0"); // a fee paid back
            if (m.to.day() > 20)
                fee(20, "1003", "I", "CC", "1500.5", "0");
        }
    }

    void postForDoctor(const char* doctor, const Month& m)
    {
        Window& w = open("mnuLocalPosting", m.from, m.to);
        QTest::keyClicks(w.txtDoctorID, doctor);
        dialogs.Expect("Disbursement successfully posted!");
        w.cmdPost->click();
        w.cmdCancel->click();
    }
    // Every row of a list comes to its fee: the tax and the net it shows and the charge of its rate.
    static void addsUp(ctlGrid& list)
    {
        for (short r = 1; r < list.Rows(); ++r) {
            if (list.GetText(r, 7).isEmpty())
                continue;
            const lang::Currency fee = lang::CurrencyOrZero(list.GetText(r, 7));
            const lang::Currency charge = fees::Charge(fee, lang::NumberOrZero(list.GetText(r, 10)));
            EXPECT_EQ(lang::CurrencyOrZero(list.GetText(r, 9)) + charge + lang::CurrencyOrZero(list.GetText(r, 11)),
                      fee)
                << list.GetText(r, 5).toStdString();
        }
    }

    // The files of a period exported, each checked against its supporting copy and the accounting report of its
    // posting; answers what they paid.
    lang::Currency exportEvery(const QString& files, const Month& m)
    {
        lang::Currency paid;
        for (const QChar kind : files) {
            const char file = kind.toLatin1();
            SCOPED_TRACE(std::string(1, file) + " " + m.to.toString("MM/dd").toStdString());
            const Printed written = exportFile(file, m.from, m.to);
            EXPECT_NE(written.total, "0.00");
            EXPECT_EQ(supportingCopy(file, m.from, m.to).total, written.total);
            const char patientClass = file == 'D' || file == 'H' ? 'I' : file;
            const auto transType = file == 'D' ? &Window::optCard : file == 'H' ? &Window::optCheck : &Window::optCC;
            EXPECT_EQ(accounting(patientClass, transType, m.from, m.to).total, written.total);
            paid += lang::CurrencyOrZero(written.total);
        }
        return paid;
    }
};

TEST_F(DisbursementQuarter, EveryFeeIsPaidOnceAndEveryPrintAgrees)
{
    lang::Currency paid;
    // October: one doctor's month first, then the rest; the card list with its last fee held back.
    postForDoctor("1001", oct);
    postFinal('I', oct.from, oct.to);
    for (const char patientClass : {'O', 'C', 'A'})
        postFinal(patientClass, oct.from, oct.to);
    postList(false, {3}, oct.from, oct.to, addsUp);
    postList(true, {}, oct.from, oct.to, addsUp);
    paid += exportEvery("IOCADH", oct);

    // November: the rate of doctor 1002 raised; the file viewed, the month unposted and posted again in halves.
    exec({"UPDATE Build_File..tbCoDoctor SET WithholdingTax = 20 WHERE DoctorID = '1002'"});
    postFinal('I', nov.from, nov.to);
    bankFile('I', nov.from, nov.to);
    unpost('I', false, nov.from, nov.to);
    const Month firstHalf{nov.from, QDate(2026, 11, 15)}, secondHalf{QDate(2026, 11, 16), nov.to};
    for (const Month& half : {firstHalf, secondHalf}) {
        postFinal('I', half.from, half.to);
        paid += exportEvery("I", half);
    }
    for (const char patientClass : {'O', 'C', 'A'})
        postFinal(patientClass, nov.from, nov.to);
    paid += exportEvery("OCA", nov);
    // October's card fee held back is posted by a list of its day.
    const Month heldBack{QDate(2026, 10, 6), QDate(2026, 10, 6)};
    postList(false, {}, heldBack.from, heldBack.to, addsUp);
    paid += exportEvery("D", heldBack);
    postList(false, {}, nov.from, nov.to, addsUp);
    postList(true, {}, nov.from, nov.to, addsUp);
    paid += exportEvery("DH", nov);

    // December: posted and paid whole.
    postFinal('I', dec.from, dec.to);
    for (const char patientClass : {'O', 'C', 'A'})
        postFinal(patientClass, dec.from, dec.to);
    postList(false, {}, dec.from, dec.to, addsUp);
    postList(true, {}, dec.from, dec.to, addsUp);
    paid += exportEvery("IOCADH", dec);

    // Every fee was disbursed and paid by one file, each at the rate fixed on it when it was disbursed; the files
    // together paid what the fees come to.
    EXPECT_EQ(
        linesWhere(
            QString("f.DisbDocNumber IS NULL OR %1 IS NULL OR %1 <> %2").arg(fact("BankFile"), fact("DisbPosting"))),
        0);
    lang::Currency owed, withheld;
    QMap<QString, double> rates;
    for (db::Recordset rs = connection_->Execute("SELECT DoctorID, TransDate, Amount, " + fact("WTaxRate") +
                                                 " AS WTaxRate, Rate FROM Billing..tbBillDoctorsFee f");
         !rs.Eof(); rs.MoveNext()) {
        const lang::Currency fee = lang::CurrencyOrZero(rs.Fields("Amount").Text());
        const double rate = rs.Fields("WTaxRate").Value().toDouble();
        owed += fees::Net(fee, rate, rs.Fields("Rate").Value().toDouble());
        withheld += fees::Tax(fee, rate);
        rates[rs.Fields("DoctorID").Text() + rs.Fields("TransDate").Value().toDate().toString(" MM")] = rate;
    }
    EXPECT_EQ(lang::GroupedAmount(paid), lang::GroupedAmount(owed));
    EXPECT_EQ(rates.value("1002 10"), 15);
    EXPECT_EQ(rates.value("1002 11"), 20);

    // The quarter's tax report prints the tax withheld, 15% of doctor 1002's October fees.
    modals.On<frmSelectQuarter>([](frmSelectQuarter& d) {
        d.optQuarter[3]->click();
        d.cmdOption[0]->click();
    });
    run("mnuForm2307");
    EXPECT_EQ(printed_.total, lang::GroupedAmount(withheld));
    EXPECT_TRUE(printed_.details.contains("10|15|3,935.23|590.29")) << printed_.details.join('\n').toStdString();
}

// October and November are disbursed on 12/10, December's fees only on 01/06 of the next year. The last quarter's tax
// report printed on 12/10 holds October's and November's tax withheld; printed again after December's disbursement, it
// is the same: what was disbursed after the quarter was withheld in the next one.
TEST_F(DisbursementQuarter, AFeeDisbursedAfterTheQuarterLeavesTheQuartersTaxReportAsItWas)
{
    for (const Month& m : {oct, nov})
        postFinal('I', m.from, m.to);
    const auto quarterPrint = [&] {
        modals.On<frmSelectQuarter>([](frmSelectQuarter& d) {
            d.txtYear->setText("2026");
            d.optQuarter[3]->click();
            d.cmdOption[0]->click();
        });
        printed_ = {};
        run("mnuForm2307");
        return printed_;
    };
    const Printed before = quarterPrint();
    ASSERT_FALSE(before.details.isEmpty());
    ASSERT_NE(before.total, "0.00");

    workOn(QDate(2027, 1, 6));
    postFinal('I', dec.from, dec.to);
    ASSERT_GT(
        linesWhere("f.TransDate >= '12/01/2026' AND f.DisbDocNumber IS NOT NULL AND " + fact("WTaxRate") + " > 0"), 0);
    const Printed after = quarterPrint();
    EXPECT_EQ(after.details, before.details);
    EXPECT_EQ(after.total, before.total);
}

} // namespace
