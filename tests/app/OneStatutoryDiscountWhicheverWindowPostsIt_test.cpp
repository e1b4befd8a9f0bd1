#include "ReceivableStay.h"

#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "posting/frmTransactionEntry.h"

namespace statutorydiscount {

using lang::Currency;

// The senior citizen ZAMORA's stay of the employees' account, a laboratory of 1,000.00 and doctor 1001's fee of
// 500.00: a stay takes only one of the senior citizen's (CF) and the disabled person's (PW) discounts, whichever
// window posts the second.
class OneStatutoryDiscount : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
    }

    Currency linesOf(const QString& code)
    {
        return lang::CurrencyOrZero(scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where IDNum = '" + stay +
                                           "' And RevenueID = '" + code + "'")
                                        .toString());
    }
    int lineCount()
    {
        return scalar("Select count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay + "'").toInt();
    }

    // Transaction entry from the stay's ledger: `keys` typed and saved, whatever the window answers; what it told.
    QStringList typedInEntry(const QStringList& keys)
    {
        app_tests::AnsweringDialogs told;
        modals.On<frmTransactionEntry>([keys](frmTransactionEntry& w) {
            type(w, keys);
            w.cmdOptions[0]->click();
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
        return told.messages;
    }
};

// With the senior citizen's discount saved by the discount window, a disabled person's discount typed as a PW line in
// transaction entry is a second statutory discount on the stay: it is refused there as the discount window refuses
// it, and the stay keeps one. Saved, the PW line of 500.00 stood beside the CF discount. A PW line and a CF line typed
// in one grid are refused alike.
TEST_F(OneStatutoryDiscount, APwLineTypedInTransactionEntryBesideTheSeniorDiscountIsRefused)
{
    const QStringList bothTyped = typedInEntry({"PW", "PW7770", "1", "500", "", "", "CF", "CF7770", "1", "500", ""});
    EXPECT_TRUE(
        bothTyped.contains("A stay takes only one of the CF and PW discounts, and both are typed. Nothing was saved."))
        << bothTyped.join(" | ").toStdString();
    EXPECT_EQ(lineCount(), 2);
    seniorDiscount();
    const Currency senior = linesOf("CF");
    ASSERT_FALSE(senior.IsZero());
    const int lines = lineCount();
    const QStringList told = typedInEntry({"PW", "PW7771", "1", "500", ""});
    const QString refusal = told.value(told.size() - 1);
    EXPECT_TRUE(refusal.startsWith("This stay already has the CF discount of ") &&
                refusal.endsWith(", and a stay takes only one of the CF and PW discounts. Nothing was saved."))
        << told.join(" | ").toStdString();
    EXPECT_TRUE(linesOf("PW").IsZero());
    EXPECT_EQ(lineCount(), lines);
    EXPECT_EQ(linesOf("CF"), senior);
}

// The other way round: a PW line typed in transaction entry stands as the stay's statutory discount, and the discount
// window's senior citizen's discount after it is refused, naming it, and writes nothing.
TEST_F(OneStatutoryDiscount, TheDiscountWindowRefusesTheSeniorDiscountBesideAPwLineTypedInTransactionEntry)
{
    transactionEntry(3, {"PW", "PW7771", "1", "500", ""});
    ASSERT_EQ(linesOf("PW"), Currency(500));
    const int lines = lineCount();
    modals.On<frmDiscountComputation>([this](frmDiscountComputation& w) {
        w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText("CF", Qt::MatchStartsWith));
        support::Click(w.cmdGo);
        if (!w.chkSeniorCitizen->isChecked())
            w.chkSeniorCitizen->click();
        support::Click(w.cmdCompute);
        dialogs
            .Expect("This stay already has the PW discount of 500.00 under number PW7771, and a stay takes only one "
                    "of the CF and PW discounts. Nothing was saved.")
            .WithStyle(ui::vbCritical);
        support::Click(w.cmdSaveDiscount);
        w.cmdCancelDiscount->click();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[14]->click(); });
    dialogs.Verify();
    EXPECT_TRUE(linesOf("CF").IsZero());
    EXPECT_EQ(lineCount(), lines);
}

} // namespace statutorydiscount
