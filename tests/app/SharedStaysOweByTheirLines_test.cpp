#include "ReceivableStay.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "allocation/frmBatchAllocation.h"
#include "allocation/frmShowAllocation.h"
#include "core/frmMain.h"
#include "invoicing/frmInvoicing.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmSearchPatientBatch.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/report/ShowRecorder.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/PinnedClock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace shared_stays_review {

using lang::Currency;

// What a reader lists of a stay an account has nothing of to bill.
const Currency kNotListed = Currency::FromDouble(-777777);

// The employee's stay 7000771 (E0777) with laboratory of 1,000.00 and doctor 1001's fee of 500.00, moved, shared,
// billed and charged through the program's windows; each scenario reads back what each account owes.
class SharedStaysReview : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
    }

    Currency owes(const QString& account) { return aged(true, account); }
    Currency stayOwes()
    {
        const auto total = std::make_shared<Currency>();
        openLedger(stay, [=, this](PatientsLedgerBase& w) { *total = lang::CurrencyOrZero(w.txtTotalBill->text()); });
        return *total;
    }
    QString stayAccount()
    {
        return scalar("Select AccountNum From Patient_Data..tbPatient Where IDNum = '" + stay + "'")
            .toString()
            .trimmed();
    }
    QString headerAccount()
    {
        return scalar("Select AccountNum From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toString().trimmed();
    }

    // The main window's "Update of Account Number" for the stay, the new account typed (the personal account by
    // its button when empty); answers the window, still open, for the clerk to save.
    frmUpDateAccountNum* moveWindowWith(const QString& account)
    {
        openLedger(stay, [](PatientsLedgerBase&) {});
        frmMain::Default().Item("mnuUpdateOfAccountNumber")->trigger();
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        EXPECT_TRUE(w.IsLoaded());
        if (!w.IsLoaded())
            return nullptr;
        support::Activate(&w);
        if (account.isEmpty()) {
            support::Click(w.cmdPersonal);
        } else {
            support::Focus(w.txtAccount[0]);
            QTest::keyClicks(w.txtAccount[0], account);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        }
        return &w;
    }
    void moveStayTo(const QString& account)
    {
        frmUpDateAccountNum* w = moveWindowWith(account);
        ASSERT_NE(w, nullptr);
        dialogs.Expect("Data successfully saved!");
        support::Click(w->optOptions[0]);
        EXPECT_FALSE(w->IsLoaded());
    }

    // The transmittal window of the account: the stays it offers, with what each is offered for.
    std::map<QString, Currency> transmittalList(const QString& account)
    {
        const auto listed = std::make_shared<std::map<QString, Currency>>();
        modals.On<frmInvoicing>([=, this](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], account);
            if (rowsOf("Billing..sp_TOLV_LoadPatientsPerAccountNum_New '" + account +
                       "', 'A', '12/01/2026', '12/10/2026', '', '1'")
                    .isEmpty())
                dialogs.Expect("No stay of the account is left to bill in the period.");
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                (*listed)[w.grdPatients->TextMatrix(row, 2)] += lang::CurrencyOrZero(w.grdPatients->TextMatrix(row, 4));
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        return *listed;
    }
    Currency offered(const QString& account, const QString& ofStay)
    {
        const auto listed = transmittalList(account);
        const auto row = listed.find(ofStay);
        return row == listed.end() ? kNotListed : row->second;
    }

    // The main window's aging by company with invoice numbers for the account and December, read as it was shown:
    // the stay's balance (before the five buckets of its age); kNotListed without a line of the stay.
    Currency agingWithInvoice(const QString& account)
    {
        report::ShowRecorder shows;
        modals.On<frmStatementOfAccounts>([=, this](frmStatementOfAccounts& w) {
            w.txtAccount[0]->setFocus();
            QTest::keyClicks(w.txtAccount[0], account);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            w.dtpBeginningDate->SetValue(QDate(2026, 11, 1));
            w.optOptions[0]->click();
            w.Unload();
        });
        frmMain::Default().Item("mnuAgingbyCompanyWithInvoice")->trigger();
        if (shows.Records().isEmpty())
            return Currency::FromDouble(-999999);
        const QList<QList<Currency>> lines = support::PrintedNumbers(
            shows.Records().last().layoutPath, shows.Records().last().parameters, report::LineKind::Detail, stay);
        if (lines.isEmpty())
            return kNotListed;
        Currency balance;
        for (const QList<Currency>& line : lines)
            balance += line.value(line.size() - 6);
        return balance;
    }

    // The pharmacy slip PH7771 of 300.00 charged to the stay's account.
    void pharmacySlip()
    {
        for (const char* sql : {
                 "INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('7000771', 'PH7771', "
                 "'E0777')",
                 "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('7000771', 'PH7771', 'PH', 'PH100', 1, 300, 'D', '2026-12-03 09:00:00')",
             })
            data_->Execute(sql);
    }
    // The pharmacy slip charged to the HMO (C0002) from the main window, told as done.
    void slipChargedToTheHmo()
    {
        dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
        dialogs.Expect("Account has been successfully changed.");
        chargeSlipTo("PH7771", "C0002");
    }
    // The main window's charge-slip account update: the slip's reference and the new account typed, the question
    // answered Yes; the messages it shows are the caller's to expect.
    void chargeSlipTo(const QString& slip, const QString& account)
    {
        frmMain::Default().Item("mnuUpdateAccount")->trigger();
        frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
        ASSERT_TRUE(w.IsLoaded());
        support::Activate(&w);
        support::Type(w.txtRefNum, slip);
        support::Press(w.txtRefNum, Qt::Key_Return);
        support::Type(w.txtAccount[0], account);
        support::Focus(w.txtAccount[1]);
        support::Click(w.cmdOK);
        if (w.IsLoaded())
            w.Unload();
    }

    // The stays the cashier's allocation window (mnuSubAllocationOfPayment) offers for `receipt`, searched as the
    // clerk searches: `by` one of the picker's searches ("Last Name" with no text lists the receipt's account whole)
    // and `text` typed; each stay listed with the hospital bill and the doctors' fees it is offered for.
    std::map<QString, std::pair<Currency, Currency>> allocationOffers(const QString& receipt, const QString& by,
                                                                      const QString& text)
    {
        const auto listed = std::make_shared<std::map<QString, std::pair<Currency, Currency>>>();
        modals.On<frmShowAllocation>([=](frmShowAllocation& picker) {
            support::Activate(&picker);
            support::Type(picker.txtORNum, receipt);
            support::Click(picker.cmdFind[1]);
            EXPECT_EQ(picker.lvwLookUp->Count(), 1);
            picker.cboSearch->setCurrentIndex(picker.cboSearch->findText(by));
            support::Type(picker.txtLastName, text);
            support::Press(picker.txtLastName, Qt::Key_Return);
            for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
                if (!picker.lvwPatients->TextMatrix(row, 6).isEmpty())
                    (*listed)[picker.lvwPatients->TextMatrix(row, 6)] = {
                        lang::CurrencyOrZero(picker.lvwPatients->TextMatrix(row, 3)),
                        lang::CurrencyOrZero(picker.lvwPatients->TextMatrix(row, 4))};
            picker.Unload();
        });
        frmMain::Default().Item("mnuSubAllocationOfPayment")->trigger();
        return *listed;
    }
    // A receipt of `account` the cashiering module recorded, for its allocation.
    void receiptOf(const QString& account, const QString& receipt)
    {
        data_->Execute("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, "
                       "TransDate, Amount) VALUES ('" +
                       receipt + "', '" + account + "', '" + account + "', '', '', '2026-12-09 10:00:00', 5000)");
    }
};

// What the cashier's allocation window offers of the stay for each account's receipt, by each of its searches.
using Offers = std::map<QString, std::pair<Currency, Currency>>;

// A stay never shared among accounts is offered to its account's receipt for its whole bill and fees, whichever way
// the clerk searches it, and for what is left once part of it is allocated.
TEST_F(SharedStaysReview, TheAllocationWindowOffersAStayNeverSharedForWhatItsAccountOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    for (const auto& [by, text] : {std::pair<QString, QString>{"Hospital #", "00007771"},
                                   {"Admission #", "7000771"},
                                   {"Last Name", "ZAM"},
                                   {"Last Name", ""}}) {
        SCOPED_TRACE((by + " " + text).toStdString());
        EXPECT_EQ(allocationOffers("LS7771", by, text), (Offers{{"7000771", {Currency(1000), Currency(500)}}}));
    }
    const Currency feesMoved = allocateReceipt("400");
    EXPECT_EQ(allocationOffers("LS7771", "Admission #", "7000771"),
              (Offers{{"7000771", {Currency(600), Currency(500) + feesMoved}}}));
    EXPECT_EQ(owes("E0777"), Currency(1100) + feesMoved);
}

// Each account a stay never shared comes to owe, by a charge slip charged to it or the stay given to it, is offered
// the stay for what its own lines owe; the account the stay left, for nothing.
TEST_F(SharedStaysReview, TheAllocationWindowOffersEachAccountWhatItOwesOfAStayNeverShared)
{
    const support::PinnedClock clock(pinBothClocks());
    receiptOf("C0002", "LS7772");
    receiptOf("C0003", "LS7773");
    pharmacySlip();
    slipChargedToTheHmo();
    EXPECT_EQ(allocationOffers("LS7772", "Hospital #", "00007771"), (Offers{{"7000771", {Currency(300), Currency()}}}));
    EXPECT_EQ(allocationOffers("LS7771", "Hospital #", "00007771"),
              (Offers{{"7000771", {Currency(1000), Currency(500)}}}));
    moveStayTo("C0003");
    EXPECT_EQ(allocationOffers("LS7773", "Admission #", "7000771"),
              (Offers{{"7000771", {Currency(1000), Currency(500)}}}));
    EXPECT_EQ(allocationOffers("LS7771", "Admission #", "7000771"), Offers{});
}

// What the old account paid stays its own; the rest is the new account's, and the new account's transmittal offers
// it while the old one's no longer does.
TEST_F(SharedStaysReview, AMoveAfterTheOldAccountPaidIsBilledToTheNewAccountForWhatIsLeft)
{
    const support::PinnedClock clock(pinBothClocks());
    paymentOf("E0777", "PY7781", "300");
    moveStayTo("C0003");
    EXPECT_EQ(stayAccount(), "C0003");
    EXPECT_EQ(headerAccount(), "C0003");
    EXPECT_EQ(owes("E0777"), Currency());
    EXPECT_EQ(owes("C0003"), Currency(1200));
    EXPECT_EQ(offered("E0777", stay), kNotListed);
    EXPECT_EQ(offered("C0003", stay), Currency(1200));
    EXPECT_EQ(owes("E0777") + owes("C0003"), stayOwes());
}

// A discount saved after the stay was moved lowers what the new account owes, never the account the stay left.
TEST_F(SharedStaysReview, ADiscountAfterAMoveLowersTheNewAccount)
{
    const support::PinnedClock clock(pinBothClocks());
    moveStayTo("C0003");
    const auto [bill, fees] = seniorDiscount();
    EXPECT_EQ(owes("E0777"), Currency());
    EXPECT_EQ(owes("C0003"), Currency(1500) + bill + fees);
    EXPECT_EQ(owes("C0003"), stayOwes());
}

// The stay billed by the employer's transmittal while the move window stands open: the save is refused, nothing
// moves, and the invoice still bills what the employer owes.
TEST_F(SharedStaysReview, AStayInvoicedWhileTheMoveWindowIsOpenIsNotMoved)
{
    const support::PinnedClock clock(pinBothClocks());
    frmUpDateAccountNum* w = moveWindowWith("C0003");
    ASSERT_NE(w, nullptr);
    const QString invoice = transmit("E0777", stay);
    ASSERT_FALSE(invoice.isEmpty());
    dialogs.Expect(
        "Stay 7000771 was invoiced on another workstation since it was loaded: it is on invoice " + invoice +
        " of account E0777 now, on none then. Nothing was saved: an invoiced stay keeps its account.\nThere was an "
        "error in saving the data!");
    support::Click(w->optOptions[0]);
    dialogs.Verify();
    if (w->IsLoaded())
        w->Unload();
    EXPECT_EQ(stayAccount(), "E0777");
    EXPECT_EQ(headerAccount(), "E0777");
    EXPECT_EQ(owes("E0777"), Currency(1500));
    EXPECT_EQ(owes("C0003"), Currency());
}

// A slip charged to the HMO takes its bill with it; the account it left owes the rest, and each account's transmittal
// offers the stay for what that account owes.
TEST_F(SharedStaysReview, ASlipChargedToTheHmoTakesItsBillAndLeavesTheRestWithTheStaysAccount)
{
    const support::PinnedClock clock(pinBothClocks());
    pharmacySlip();
    slipChargedToTheHmo();
    EXPECT_EQ(owes("E0777"), Currency(1500));
    EXPECT_EQ(owes("C0002"), Currency(300));
    recompute(stay);
    EXPECT_EQ(offered("C0002", stay), Currency(300));
    EXPECT_EQ(offered("E0777", stay), Currency(1500));
    EXPECT_EQ(owes("E0777") + owes("C0002"), stayOwes());
}

// The statement window opened from the main window for the stay offers the HMO its slip made one of the stay's
// accounts, and each account's statement of the stay states what that account owes by its lines.
TEST_F(SharedStaysReview, TheMainWindowsStatementOffersTheHmoOfTheSlipForWhatItOwes)
{
    const support::PinnedClock clock(pinBothClocks());
    pharmacySlip();
    slipChargedToTheHmo();
    recompute(stay);
    for (int option : {10, 14, 15}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(statementOf("C0002", option), Currency(300));
        EXPECT_EQ(statementOf("E0777", option), Currency(1500));
    }
}

// Each account's clerk adds the stay by hand to the account's batch: the slip charged to the HMO makes the stay one of
// the HMO's, listed for what the HMO owes of it, and the employer's batch lists it for the rest.
TEST_F(SharedStaysReview, ASlipChargedToTheHmoPutsTheStayOnEachAccountsBatchForItsOwnPart)
{
    const support::PinnedClock clock(pinBothClocks());
    pharmacySlip();
    slipChargedToTheHmo();
    const struct {
        QString account, bill, fees;
    } parts[] = {{"C0002", "300.00", "0.00"}, {"E0777", "1,000.00", "500.00"}};
    for (const auto& part : parts) {
        const QString& account = part.account;
        SCOPED_TRACE(account.toStdString());
        QStringList listed;
        modals.On<frmBatchAllocation>([&](frmBatchAllocation& w) {
            support::Focus(w.txtAccount);
            support::Type(w.txtAccount, account);
            support::Focus(w.txtIDNum);
            EXPECT_EQ(w.txtAccountNum->text(), account);
            modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) { pick.cmdSelect->click(); });
            dialogs.Expect("This Patient was not yet invoiced. Do you still want to proceed?").Answer(ui::vbYes);
            support::Type(w.txtIDNum, stay);
            support::Click(w.cmdSearchPatient);
            for (int row = 1; row < w.grdPatient->Rows(); ++row)
                if (w.grdPatient->GetText(row, 1) == stay)
                    listed << w.grdPatient->GetText(row, 3) << w.grdPatient->GetText(row, 4);
            w.cmdCancel->click();
        });
        frmMain::Default().Item("mnuBatchPayment")->trigger();
        dialogs.Verify();
        EXPECT_EQ(listed, (QStringList{part.bill, part.fees}));
    }
}

// A slip already on the employer's invoice is not charged to another account: the invoice would bill what the other
// account owes.
TEST_F(SharedStaysReview, ASlipOnAnInvoiceIsNotChargedToAnotherAccount)
{
    const support::PinnedClock clock(pinBothClocks());
    pharmacySlip();
    const QString invoice = transmit("E0777", stay);
    ASSERT_FALSE(invoice.isEmpty());
    dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
    dialogs.Expect("Charge slip PH7771 is on invoice " + invoice +
                   ": an invoiced charge slip keeps its account. Nothing was changed.");
    chargeSlipTo("PH7771", "C0002");
    dialogs.Verify();
    EXPECT_EQ(owes("E0777"), Currency(1800));
    EXPECT_EQ(owes("C0002"), Currency());
    EXPECT_EQ(scalar("Select AccountNum From Inventory..tbinvstockcard Where RefNum = 'PH7771'").toString(), "E0777");
}

// Two companies of one name: each bills its own stay, stamped and read back by its own code.
TEST_F(SharedStaysReview, TwoAccountsOfOneNameAreEachBilledByTheirOwnTransmittal)
{
    const support::PinnedClock clock(pinBothClocks());
    for (const char* sql : {
             "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C0088', 'ACME HEALTH', 'C')",
             "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class) VALUES ('C0089', 'ACME HEALTH', 'C')",
             "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
             "('7000772', '00007771', 'C0089', 'W100', '2026-12-03 08:00:00', '2026-12-07 10:00:00')",
             "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000772', '00007771', 'C0089')",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
             "TransDate) VALUES ('7000772', 'CS7772', 'LB', 'LB101', 1, 700, 'D', '2026-12-04 09:00:00')",
         })
        data_->Execute(sql);
    moveStayTo("C0088");
    EXPECT_EQ(offered("C0088", stay), Currency(1500));
    EXPECT_EQ(offered("C0089", "7000772"), Currency(700));

    const QString first = transmit("C0088", stay);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(offered("C0089", "7000772"), Currency(700)) << "the other account of the name still has its stay";
    const QString second = transmit("C0089", "7000772");
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(offered("C0088", stay), kNotListed);
    EXPECT_EQ(offered("C0089", "7000772"), kNotListed);
    EXPECT_EQ(
        scalar("Select count(*) From Billing..tbTolvLedger Where IDNum = '7000772' And InvoiceNum = '" + first + "'")
            .toInt(),
        0)
        << "the first account's invoice stamps the other account's stay";
}

// The HMO's share raised after its part went on an invoice (the partition window takes it): the 100.00 more is offered
// to bill, so that the HMO's invoice and what is left to bill add up to what the HMO owes.
TEST_F(SharedStaysReview, AShareRaisedAfterTheHmosTransmittalIsNeverBilledTwice)
{
    const support::PinnedClock clock(pinBothClocks());
    partitionFromLedger({{"C0002", "300", ""}});
    EXPECT_EQ(owes("C0002"), Currency(300));
    const QString invoice = transmit("C0002", stay);
    ASSERT_FALSE(invoice.isEmpty());
    const Currency invoiced = Currency(300);
    EXPECT_EQ(offered("C0002", stay), kNotListed);

    // The partition saved again with 400.00 for the HMO.
    const auto save = [&](TransferAccountBase& w) {
        const int slot = w.Spec().partitionSlots[0];
        EXPECT_EQ(w.txtAccount[slot]->text(), "C0002");
        enterInPartition(w, w.txtHospital[slot], "400");
        support::Focus(w.cmdAccountCancel);
        dialogs.Expect("Account successfully transferred... ");
        support::Click(w.cmdAccountOK);
    };
    modals.On<frmTransferAccount>(save);
    modals.On<frmTransferAccountV3>(save);
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    dialogs.Verify();
    const Currency hmo = owes("C0002");
    const Currency left = offered("C0002", stay);
    EXPECT_EQ(hmo, Currency(400));
    EXPECT_EQ(invoiced + (left == kNotListed ? Currency() : left), hmo)
        << "invoiced " << invoiced.ToString().toStdString() << ", left to bill " << left.ToString().toStdString();
    EXPECT_EQ(owes("E0777") + owes("C0002"), stayOwes());
}

// The stay moved and then billed by the new account's transmittal: the aging by company with invoice numbers of the
// main window, run first of the day, lists it under the new account for the whole, under the old one not at all.
TEST_F(SharedStaysReview, AMovedStayBilledByTheNewAccountIsAgedUnderItsInvoice)
{
    const support::PinnedClock clock(pinBothClocks());
    moveStayTo("C0003");
    ASSERT_FALSE(transmit("C0003", stay).isEmpty());
    EXPECT_EQ(agingWithInvoice("C0003"), Currency(1500));
    EXPECT_EQ(agingWithInvoice("E0777"), kNotListed);
}

// A slip of a stay that was moved is charged from the account the stay has now: the account the stay left owes
// nothing of it before or after.
TEST_F(SharedStaysReview, ASlipOfAMovedStayIsTakenFromTheAccountTheStayHasNow)
{
    const support::PinnedClock clock(pinBothClocks());
    pharmacySlip();
    moveStayTo("C0003");
    EXPECT_EQ(owes("C0003"), Currency(1800));
    slipChargedToTheHmo();
    EXPECT_EQ(owes("E0777"), Currency());
    EXPECT_EQ(owes("C0003"), Currency(1500));
    EXPECT_EQ(owes("C0002"), Currency(300));
    EXPECT_EQ(owes("E0777") + owes("C0003") + owes("C0002"), stayOwes());
}

// The employer's transmittal lists the stay; before the clerk saves, another workstation gives the stay another
// account. The employer's invoice bills nothing of the stay, and the new account is still offered the whole.
TEST_F(SharedStaysReview, AStayMovedWhileItsTransmittalIsOpenIsNotBilledToTheAccountItLeft)
{
    const support::PinnedClock clock(pinBothClocks());
    recompute(stay);
    report::ShowRecorder shows;
    modals.On<frmInvoicing>([&](frmInvoicing& w) {
        w.chkExcludeDate->click();
        w.optPatientType[2]->click();
        QTest::keyClicks(w.txtAccount[0], "E0777");
        w.cmdSearchPatients->click();
        for (int row = 1; row < w.grdPatients->Rows(); ++row)
            if (w.grdPatients->TextMatrix(row, 2) == stay) {
                w.grdPatients->SetRow(row);
                w.cmdOptions[0]->click();
            }
        ASSERT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), stay);
        data_->Execute("Billing..sp_TOLV_UpdateAccountNum '7000771',  'C0003', 'CLERK2'");
        dialogs.Expect("Stay 7000771 has no line of account E0777; nothing was stamped.");
        w.cmdSave->click();
        w.Unload();
    });
    frmMain::Default().Item("mnuInvoicingNew")->trigger();
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvLedger Where IDNum = '" + stay +
                     "' And IsNull(InvoiceNum, '') <> ''")
                  .toInt(),
              0);
    EXPECT_EQ(owes("E0777"), Currency());
    EXPECT_EQ(owes("C0003"), Currency(1500));
    recompute(stay);
    EXPECT_EQ(offered("C0003", stay), Currency(1500));
}

// A stay moved and then shared: the HMO's share is taken from the account the stay has now, and each account's
// transmittal offers what it owes, together the stay.
TEST_F(SharedStaysReview, AShareTakenAfterAMoveComesFromTheNewAccountAndEachTransmittalOffersItsOwn)
{
    const support::PinnedClock clock(pinBothClocks());
    moveStayTo("C0003");
    partitionFromLedger({{"C0002", "300", "100"}});
    EXPECT_EQ(owes("E0777"), Currency());
    EXPECT_EQ(owes("C0003"), Currency(1100));
    EXPECT_EQ(owes("C0002"), Currency(400));
    recompute(stay);
    EXPECT_EQ(offered("C0003", stay), Currency(1100));
    EXPECT_EQ(offered("C0002", stay), Currency(400));
    EXPECT_EQ(offered("E0777", stay), kNotListed);
    EXPECT_EQ(owes("C0003") + owes("C0002"), stayOwes());
}

} // namespace shared_stays_review
