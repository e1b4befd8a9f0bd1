#include "ReceivableStay.h"

#include "accounts/frmUpdateStockcardAccountNum.h"

#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "posting/frmTransactionEntry.h"

namespace inactiveaccount {

using lang::Currency;

// The employees' account's stay, and a clinic account closed while the stay is in (C0009, status I).
class InactiveAccountInEntry : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
        data_->Execute("INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Status) VALUES ('C0009', 'CLOSED "
                       "CLINIC', 'I')");
    }
};

// Transaction entry's account box sets the account a line is owed by, as the partition and the move window set a
// stay's: a closed company typed there is refused as they refuse it, and no line is owed by it. Saved, a laboratory
// line of 250.00 was owed by the closed clinic.
TEST_F(InactiveAccountInEntry, ALineTypedUnderAClosedCompanyIsRefused)
{
    const Currency owed = aged(true);
    app_tests::AnsweringDialogs told;
    modals.On<frmTransactionEntry>([this](frmTransactionEntry& w) {
        support::Focus(w.txtAccount[0]);
        w.txtAccount[0]->selectAll();
        QTest::keyClicks(w.txtAccount[0], "C0009");
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        type(w, {"LB", "LB101", "CS7779", "1", "250", "", ""});
        w.cmdOptions[0]->click();
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    EXPECT_FALSE(told.messages.contains("Data has been successfully saved!"))
        << told.messages.join(" | ").toStdString();
    EXPECT_TRUE(told.messages.contains("Transfer to an INACTIVE ACCOUNT is not allowed. Nothing was saved."))
        << told.messages.join(" | ").toStdString();
    EXPECT_EQ(scalar("Select count(*) From Billing..tbBillDailyBill Where AccountNum = 'C0009'").toInt(), 0);
    EXPECT_EQ(aged(true), owed);
}

// The charge-slip account window gives a slip's lines another account: a closed company is refused there too, and the
// slip's lines keep their account. Saved, the slip's laboratory was owed by the closed clinic.
TEST_F(InactiveAccountInEntry, ASlipGivenAClosedCompanyIsRefused)
{
    data_->Execute("INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('7000771', 'CS7772', "
                   "'E0777')");
    transactionEntry(3, {"LB", "LB103", "CS7772", "4", "", "", ""});
    const Currency owed = aged(true, "E0777");
    app_tests::AnsweringDialogs told;
    frmMain::Default().Item("mnuUpdateAccount")->trigger();
    frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
    ASSERT_TRUE(w.IsLoaded());
    support::Activate(&w);
    support::Type(w.txtRefNum, "CS7772");
    support::Press(w.txtRefNum, Qt::Key_Return);
    EXPECT_EQ(w.txtCurrentAccount->text().trimmed(), "E0777") << told.messages.join(" | ").toStdString();
    support::Type(w.txtAccount[0], "C0009");
    support::Focus(w.txtAccount[1]);
    support::Click(w.cmdOK);
    if (w.IsLoaded())
        w.Unload();
    EXPECT_FALSE(told.messages.contains("Account has been successfully changed."))
        << told.messages.join(" | ").toStdString();
    EXPECT_TRUE(told.messages.contains("Transfer to an INACTIVE ACCOUNT is not allowed. Nothing was saved."))
        << told.messages.join(" | ").toStdString();
    EXPECT_EQ(scalar("Select count(*) From Billing..tbBillDailyBill Where AccountNum = 'C0009'").toInt(), 0);
    EXPECT_EQ(aged(true, "E0777"), owed);
}

} // namespace inactiveaccount
