#include "ClerksAtTheWindows.h"
#include "posting/frmInterest.h"
#include "posting/frmUnpaidBill.h"

// A stay gets one statutory discount, whichever is typed first, and one interest charge a period, whichever account
// it is charged under; a salary deduction takes no more than the employee's account owes.
namespace app_tests {

class OneDiscountAndOneInterestChargeAStay : public ClerksAtTheWindows {
protected:
    void SetUp() override
    {
        ClerksAtTheWindows::SetUp();
        laboratoryOf(1000);
    }

    // The interest run of December for `account` at 2 per cent, every listed stay marked, assessed.
    void chargeInterestOf(const QString& account)
    {
        modals.On<frmUnpaidBill>([account](frmUnpaidBill& w) {
            w.txtRate->setText("2");
            w.txtAccount[0]->setText(account);
            w.cmdFind->click();
            w.dtpStartDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndDate->SetValue(QDate(2026, 12, 31));
            w.optOptions[0]->click();
        });
        modals.On<frmInterest>([](frmInterest& w) {
            w.dtpDate->SetValue(QDate(2026, 12, 31));
            // Every listed stay marked to charge, as the month's run marks them.
            for (int row = 1; row < w.grdCharges->Rows(); ++row)
                if (!w.grdCharges->GetText(row, 2).isEmpty())
                    w.grdCharges->SetText(row, 6, "Y");
            w.fltAssess->click();
        });
        openers::FindCommand("mnuChargeInterest")();
    }

    // What the employees' salary deduction list of the class S offers to deduct of the stay's hospital bill, read
    // and the list closed unsaved.
    lang::Currency salaryDeductionOffer()
    {
        const QString client = ModTOLV::ClientCode;
        ModTOLV::ClientCode = "QWT";
        const auto offered = std::make_shared<lang::Currency>(lang::Currency::FromDouble(-1));
        modals.On<frmSalaryDeduction>([this, offered](frmSalaryDeduction& w) {
            support::Focus(w.txtClass[0]);
            support::Type(w.txtClass[0], "S");
            support::Press(w.txtClass[0], Qt::Key_Tab);
            support::Click(w.cmdOptions[0]);
            for (int r = 1; r < w.grdList->GridRows(); ++r)
                if (w.grdList->CellText(r, frmSalaryDeduction::colIDNum) == stay)
                    *offered = lang::CurrencyOrZero(w.grdList->CellText(r, frmSalaryDeduction::colHB));
            w.Unload();
        });
        frmMain::Default().Item("mnuSalaryDeduction")->trigger();
        ModTOLV::ClientCode = client;
        return *offered;
    }

    void secondStatutoryDiscountTakesNothingMore(const QString& first, const QString& second);
};

// A senior citizen who is also disabled: one statutory discount saved, then the other: the stay owes what it owed
// after the first, whichever is saved first.
void OneDiscountAndOneInterestChargeAStay::secondStatutoryDiscountTakesNothingMore(const QString& first,
                                                                                   const QString& second)
{
    Answers told(Answers::Questions::Yes);
    typeInDiscount(first);
    const lang::Currency afterFirst = owes();
    ASSERT_LT(afterFirst, lang::Currency(1000)) << "no discount was saved: " << told.all();
    typeInDiscount(second);
    EXPECT_EQ(owes(), afterFirst) << told.all();
}

TEST_F(OneDiscountAndOneInterestChargeAStay, ASeniorWhoIsAlsoDisabledGetsOneStatutoryDiscountSeniorFirst)
{
    secondStatutoryDiscountTakesNothingMore("CF", "PW");
}

TEST_F(OneDiscountAndOneInterestChargeAStay, ASeniorWhoIsAlsoDisabledGetsOneStatutoryDiscountDisabledFirst)
{
    secondStatutoryDiscountTakesNothingMore("PW", "CF");
}

// The same discount saved twice takes the first back: one discount.
TEST_F(OneDiscountAndOneInterestChargeAStay, TheSameDiscountSavedTwiceIsOneDiscount)
{
    Answers told(Answers::Questions::Yes);
    typeInDiscount("CF");
    const lang::Currency afterFirst = owes();
    typeInDiscount("CF");
    EXPECT_EQ(owes(), afterFirst) << told.all();
}

// December's interest charged once under C0777, the stay moved to C0021 and December run again for C0021: the stay
// bears one interest charge for December, not interest on its interest.
TEST_F(OneDiscountAndOneInterestChargeAStay, InterestIsChargedOnceAPeriodWhateverTheStaysAccount)
{
    moveStayTo("C0777");
    lang::Currency afterFirst;
    {
        Answers told(Answers::Questions::Yes);
        chargeInterestOf("C0777");
        afterFirst = owes();
        ASSERT_GT(afterFirst, lang::Currency(1000)) << "the first run charged nothing: " << told.all();
    }
    moveStayTo("C0021");
    Answers told(Answers::Questions::Yes);
    chargeInterestOf("C0021");
    EXPECT_EQ(owes(), afterFirst) << told.all();
}

// An interest run of an account that has nothing to charge does not tell the clerk it saved something.
TEST_F(OneDiscountAndOneInterestChargeAStay, AnEmptyInterestRunSaysNothingWasCharged)
{
    Answers told(Answers::Questions::Yes);
    chargeInterestOf("C0888");
    EXPECT_EQ(owes(), lang::Currency(1000)) << told.all();
    EXPECT_FALSE(told.saidSuccess()) << told.all();
}

// A dependant's stay charged to the employee's salary, 600.00 of its 1,000.00 laboratory partitioned to C0002: the
// deduction list offers what E0777 owes, 400.00, not the stay's whole bill.
TEST_F(OneDiscountAndOneInterestChargeAStay, ASalaryDeductionOffersWhatTheEmployeesAccountOwes)
{
    partitionFromLedger({{"C0002", "600", ""}});
    ASSERT_EQ(owes("E0777"), lang::Currency(400));
    EXPECT_EQ(salaryDeductionOffer(), owes("E0777"));
}

// A deduction of 1,000.00 typed where the employee's account owes 400.00 leaves the account owing nothing less than
// nothing: no credit is made out of the employee's salary.
TEST_F(OneDiscountAndOneInterestChargeAStay, ASalaryDeductionTakesNoMoreThanTheAccountOwes)
{
    partitionFromLedger({{"C0002", "600", ""}});
    ASSERT_EQ(owes("E0777"), lang::Currency(400));
    Answers told(Answers::Questions::Yes);
    salaryDeduction("1000", "0", Told::ByTheTest);
    EXPECT_GE(owes("E0777"), lang::Currency()) << told.all();
    EXPECT_EQ(owes("C0002"), lang::Currency(600)) << told.all();
}

// A deduction taken, then the stay moved to another company: the employee's deduction stays the employee's
// account's, and the stay owes in all what it owed less the deduction.
TEST_F(OneDiscountAndOneInterestChargeAStay, ASalaryDeductionStaysWithTheEmployeeWhenTheStayMoves)
{
    salaryDeduction("300", "50");
    const lang::Currency afterDeduction = owes();
    ASSERT_EQ(afterDeduction, lang::Currency(700));
    moveStayTo("C0777");
    EXPECT_EQ(owes(), afterDeduction);
}

} // namespace app_tests
