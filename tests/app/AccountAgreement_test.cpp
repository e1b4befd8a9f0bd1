#include "ReceivableStay.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmUpdateStockcardAccountNum.h"
#include "allocation/frmBatchAllocation.h"
#include "core/Session.h"
#include "ledger/LedgerView.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmSearchPatientBatch.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/receivable/LineAccount.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/BillingGrid.h"
#include "statements/RenderedStatement.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/PinnedClock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <tuple>

// The names of this file stand apart from the agreement of the stay as a whole, built in one unit with it.
namespace accountagreement {

using lang::Currency;

// What an account owes of the stay, on its hospital bill and on its doctors' fees.
struct Owed {
    Currency bill, fees;
    Currency Total() const { return bill + fees; }
};

// Which of what an account owes a reader gives.
enum class Measure {
    Total,
    HospitalBill,
    DoctorsFees,
    // The whole, of a list of the stays an account is owed: nothing while the account is in credit.
    TotalWhileOwed,
    // The whole, of a list of the stays billed on an invoice: nothing while the account's part is on none.
    TotalWhileInvoiced,
};

Currency Expected(Measure measure, const Owed& owed, bool invoiced)
{
    switch (measure) {
    case Measure::TotalWhileInvoiced:
        return invoiced ? owed.Total() : Currency();
    case Measure::Total:
        return owed.Total();
    case Measure::HospitalBill:
        return owed.bill;
    case Measure::DoctorsFees:
        return owed.fees;
    case Measure::TotalWhileOwed:
        return owed.Total() > Currency() ? owed.Total() : Currency();
    }
    return {};
}

// A reading a reader does not offer for the account (an account the stay's statements do not list, a stay the
// batch does not list under it).
const Currency kNotOffered = Currency::FromDouble(-888888);

// The stay of the employees' company account E0777 shared with the HMO C0002 and the patient's own account
// (00007771), then paid, corrected, discounted, given to a third account (LUNTIAN SHIPPING LINES, C0003) and to the
// patient, its pharmacy slip charged to the HMO and shared again with MABUHAY HEALTH PLAN (C0001): every save through
// its window, and after each, every reader of each account reads what that account's own lines owe, and the accounts
// add up to what the stay owes. A step is one call of `step` with what it moves on each account: a new step (a
// consolidation, a transmittal) is one more call.
class AccountAgreement : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        // The pharmacy's stock card of the slip the stay is charged (its bill lines come through transaction entry).
        data_->Execute("INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('7000771', 'PH7771', "
                       "'E0777')");
    }

    struct Reader {
        QString name;
        Measure measure;
        std::function<Currency(const QString& account)> read;
    };

    // ---- Readers of one account ----

    QList<Reader> readers()
    {
        return {
            {"ledger's account row", Measure::Total, [this](const QString& a) { return ledgerRow(a); }},
            {"aging with fees", Measure::Total, [this](const QString& a) { return aged(true, a); }},
            {"aging of the hospital bill", Measure::HospitalBill, [this](const QString& a) { return aged(false, a); }},
            {"aging by company", Measure::Total, [this](const QString& a) { return agingByCompany(a, false); }},
            {"aging by company with invoice", Measure::TotalWhileInvoiced,
             [this](const QString& a) { return agingByCompany(a, true); }},
            {"overall statement", Measure::Total,
             [this](const QString& a) {
                 return lastOfEach(
                     printed("\\OverAllStatementOfAccount.rpt",
                             {a, "Rizal Ave.", "12/01/2026", "12/31/2026", "", "", "", "", "A", "ST. JUDE"},
                             report::LineKind::Detail, stay));
             }},
            {"open items", Measure::Total,
             [this](const QString& a) {
                 return lastOfEach(printed("\\OpenItem.rpt", {a, "A", "Rizal Ave.", 0.0, 0.0, "", "", "", ""},
                                           report::LineKind::Detail, stay));
             }},
            {"subsidiary ledger", Measure::TotalWhileOwed,
             [this](const QString& a) {
                 return lastOfEach(printed("\\SubsidiaryledgerUnpaid.rpt", {a, "ST. JUDE", "Rizal Ave.", "", ""},
                                           report::LineKind::Detail, stay));
             }},
            {"statement 10, multiple company summary", Measure::Total,
             [this](const QString& a) { return accountStatement(10, a); }},
            {"statement 14, multiple company by department", Measure::Total,
             [this](const QString& a) { return accountStatement(14, a); }},
            {"statement 15, multiple company tabular", Measure::Total,
             [this](const QString& a) { return accountStatement(15, a); }},
            {"batch allocation's list, hospital bill", Measure::HospitalBill,
             [this](const QString& a) { return batchList(a).first; }},
        };
    }

    // The account of each of the ledger's account rows (a primary row without one, as the older layout shows it,
    // stands for the stay's own account) and what the row shows.
    std::map<QString, Currency> ledgerRows()
    {
        const auto rows = std::make_shared<std::map<QString, Currency>>();
        openLedger(stay, [=, this](PatientsLedgerBase& w) {
            for (int index : QList<int>{w.PrimaryIndex()} + w.PartitionIndexes()) {
                QString account = w.AccountTransfer(index).trimmed();
                if (account.isEmpty() && index == w.PrimaryIndex())
                    account = w.AccountNumText().trimmed();
                if (!account.isEmpty())
                    (*rows)[account] += lang::CurrencyOrZero(w.TransferAmount(index));
            }
        });
        return *rows;
    }
    Currency ledgerRow(const QString& account)
    {
        const auto row = shownRows.find(account);
        return row == shownRows.end() ? Currency() : row->second;
    }

    // The aging by company (with invoice numbers, the stays billed on an invoice alone) of the account, as its
    // window fills the aging's rows of the printing workstation first.
    Currency agingByCompany(const QString& account, bool withInvoice)
    {
        session::Connection().Execute("Billing..sp_BILLING_RepAgingRecompute_ByAccount '01/01/2026','12/31/2026', '" +
                                      account + "'");
        const QList<QList<Currency>> lines =
            withInvoice ? printed("\\Aging_Invoice.rpt",
                                  {"01/01/2026", "12/31/2026", account, "1", "Rizal Ave.", "", "", "", "", "", ""},
                                  report::LineKind::Detail, stay)
                        : printed("\\Aging.rpt", {"01/01/2026", "12/31/2026", "Rizal Ave.", "", "", "", "", ""},
                                  report::LineKind::Detail, stay);
        // The balance stands before the five buckets of its age.
        Currency balance;
        for (const QList<Currency>& line : lines)
            balance += line.value(line.size() - 6);
        return balance;
    }

    // The balance a statement of a stay shared among accounts states for the account chosen in the statement
    // window's account box; not offered while the stay is not shared or the box does not list the account.
    Currency accountStatement(int option, const QString& account)
    {
        // The statement window lists the accounts the ledger shows.
        if (!shared || shownRows.count(account) == 0)
            return kNotOffered;
        report::ShowRecorder shows;
        const auto chosen = std::make_shared<bool>(false);
        modals.On<frmStatementOfAccountOptions>([=, this](frmStatementOfAccountOptions& w) {
            if (w.optOptions[option]->isEnabled()) {
                support::Focus(w.cboAccount);
                QTest::keyClick(w.cboAccount, Qt::Key_Home);
                for (int entry = 0; entry < w.cboAccount->count() && !*chosen; ++entry) {
                    if (entry > 0)
                        QTest::keyClick(w.cboAccount, Qt::Key_Down);
                    *chosen = w.ChosenAccountNum.trimmed() == account;
                }
                if (*chosen)
                    w.optOptions[option]->click();
            }
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        if (!*chosen)
            return kNotOffered;
        if (shows.Records().isEmpty())
            return Currency::FromDouble(-999999);
        QTemporaryDir out;
        const QString text = RenderedStatement(shows.Records().last(), out.filePath("statement.pdf"));
        QRegularExpressionMatch found;
        for (const QRegularExpressionMatch& match :
             QRegularExpression("Balance due from this account +(\\()?([-0-9,.]+)").globalMatch(text))
            found = match;
        EXPECT_TRUE(found.hasMatch()) << text.toStdString();
        const Currency amount = lang::CurrencyOrZero(found.captured(2));
        return found.captured(1).isEmpty() ? amount : Currency() - amount;
    }

    // The accounts batch allocation lists the stay under: its own and those its partition gives a share.
    QStringList batchAccounts()
    {
        QStringList accounts{
            scalar("Select AccountNum From Patient_Data..tbPatient Where IDNum = '" + stay + "'").toString().trimmed()};
        for (const QList<QVariant>& row : rowsOf("Select AccountNum From Billing..tbTolvPartition Where IDNum = '" +
                                                 stay + "' And IsNull(IsPrimary, 0) = 0"))
            accounts << row.value(0).toString().trimmed();
        return accounts;
    }

    // The stay as batch allocation lists it under the account, added by hand: its hospital bill and its fees (the
    // fees as the clerk's work list keeps them from the stay's first listing under the account, so only the
    // hospital bill, read afresh, is held to what the account owes).
    std::pair<Currency, Currency> batchList(const QString& account)
    {
        if (!batchAccounts().contains(account))
            return {kNotOffered, kNotOffered};
        const auto listed = std::make_shared<std::pair<Currency, Currency>>(Currency::FromDouble(-999999),
                                                                            Currency::FromDouble(-999999));
        modals.On<frmBatchAllocation>([=, this](frmBatchAllocation& w) {
            support::Activate(&w);
            support::Type(w.txtAccount, account);
            EXPECT_TRUE(w.AccountCheck());
            modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) { pick.cmdSelect->click(); });
            dialogs.Expect("This Patient was not yet invoiced. Do you still want to proceed?").Answer(ui::vbYes);
            support::Type(w.txtIDNum, stay);
            support::Click(w.cmdSearchPatient);
            for (int r = 1; r < w.grdPatient->Rows(); ++r)
                if (w.grdPatient->GetText(r, 1) == stay)
                    *listed = {lang::CurrencyOrZero(w.grdPatient->GetText(r, 3)),
                               lang::CurrencyOrZero(w.grdPatient->GetText(r, 4))};
            w.Unload();
        });
        frmMain::Default().Item("mnuBatchPayment")->trigger();
        return *listed;
    }

    // ---- Steps ----

    // Runs one save and checks that, after it, every reader of every account reads what the account owes: the save
    // moved `moved` on each account named.
    void step(const QString& save, const std::function<void()>& saveIt,
              const std::function<std::map<QString, Owed>()>& moved)
    {
        saveIt();
        for (const auto& [account, by] : moved()) {
            owed[account].bill += by.bill;
            owed[account].fees += by.fees;
        }
        shownRows = ledgerRows();
        Currency stay;
        for (const auto& [account, of] : owed) {
            stay += of.Total();
            for (const Reader& reader : readers()) {
                const Currency read = reader.read(account);
                const Currency expected = Expected(reader.measure, of, invoiced.contains(account));
                if (read == expected || (read == kNotOffered && !offeredTo(reader, account)))
                    continue;
                ADD_FAILURE() << QString("after %1: %2 of %3 reads %4 where it should read %5")
                                     .arg(save, reader.name, account, read.ToString(), expected.ToString())
                                     .toStdString();
            }
        }
        // The accounts add up to what the stay owes.
        const auto total = std::make_shared<Currency>();
        openLedger(this->stay,
                   [=, this](PatientsLedgerBase& w) { *total = lang::CurrencyOrZero(w.txtTotalBill->text()); });
        EXPECT_EQ(stay, *total) << "after " << save.toStdString() << ": the accounts add up to what the stay owes";
    }
    // A reader may leave out an account the stay no longer has; a stay shared among accounts has each of its
    // accounts' statements, and batch allocation lists the stay under each.
    bool offeredTo(const Reader& reader, const QString& account)
    {
        if (reader.name.startsWith("statement"))
            return shared && shownRows.count(account) > 0;
        if (reader.name.startsWith("batch"))
            return batchAccounts().contains(account);
        return true;
    }

    void partition(const QList<std::tuple<QString, QString, QString>>& shares)
    {
        partitionFromLedger(shares);
        shared = true;
    }

    // What each account owes of the stay, step after step.
    std::map<QString, Owed> owed;
    // The ledger's account rows after the step.
    std::map<QString, Currency> shownRows;
    // Whether the stay is shared among accounts (its statements are then of each account).
    bool shared = false;
    // The accounts whose part of the stay is on an invoice.
    QStringList invoiced;
};

TEST_F(AccountAgreement, EveryReaderOfEachAccountReadsWhatItsOwnLinesOweAndTheAccountsAddUpToTheStay)
{
    const support::PinnedClock clock(pinBothClocks());

    // Laboratory of 1,000.00, a pharmacy slip (two urinalyses) and a doctor's fee of 500.00.
    Currency slip;
    step(
        "the charges",
        [&] {
            transactionEntry(3, {"LB", "LB101", "CS7771", "10", "",     "",       "",  "LB",  "LB100", "PH7771", "2",
                                 "",   "",      "",       "MD", "1001", "@clear", "1", "500", "",      ""});
            slip = money(scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where RefNum = 'PH7771'"));
            EXPECT_GT(slip, Currency());
        },
        [&] {
            return std::map<QString, Owed>{{"E0777", {Currency(1000) + slip, Currency(500)}}};
        });

    step(
        "the partition: the HMO 300.00 of the bill and 100.00 of the fee, the patient 200.00",
        [this] {
            partition({{"C0002", "300", "100"}, {"00007771", "200", ""}});
        },
        [] {
            return std::map<QString, Owed>{{"E0777", {Currency(-500), Currency(-100)}},
                                           {"C0002", {Currency(300), Currency(100)}},
                                           {"00007771", {Currency(200), Currency()}}};
        });

    step(
        "the HMO's payment", [this] { paymentOf("C0002", "PY7772", "150"); },
        [] {
            return std::map<QString, Owed>{{"C0002", {Currency(-150), Currency()}}};
        });

    step(
        "the patient's payment", [this] { paymentOf("00007771", "PY7773", "50"); },
        [] {
            return std::map<QString, Owed>{{"00007771", {Currency(-50), Currency()}}};
        });

    step(
        "a correction of the laboratory",
        [this] {
            pickPostedLine("CS7771");
            transactionEntry(8, {"LB", "@q", "4", "", "", ""});
        },
        [] {
            return std::map<QString, Owed>{{"E0777", {Currency(-400), Currency()}}};
        });

    std::pair<Currency, Currency> discount;
    step(
        "the senior citizen's discount", [&] { discount = seniorDiscount(); },
        [&] {
            return std::map<QString, Owed>{{"E0777", {discount.first, discount.second}}};
        });

    // Each partition account gives back what it still owes of its share; what it paid stays its own.
    step(
        "the partition reset",
        [this] {
            openLedger(stay, [this](PatientsLedgerBase& w) {
                dialogs.Expect("Are you sure you want to Reset Partation Account? ").Answer(ui::vbYes);
                dialogs.Expect("Reset Partition  successfully done");
                w.vkResetPartation->click();
            });
            shared = false;
        },
        [] {
            return std::map<QString, Owed>{{"E0777", {Currency(300), Currency(100)}},
                                           {"C0002", {Currency(-150), Currency(-100)}},
                                           {"00007771", {Currency(-150), Currency()}}};
        });

    // Each move takes the account's whole balance: it paid nothing of its own.
    const auto movedWhole = [this](const QString& from, const QString& to) {
        const Owed given = owed[from];
        return std::map<QString, Owed>{{from, {Currency() - given.bill, Currency() - given.fees}}, {to, given}};
    };
    step(
        "the move to a third account", [this] { moveStayTo("C0003"); }, [&] { return movedWhole("E0777", "C0003"); });
    step(
        "the move to the personal account", [this] { moveStayTo(""); },
        [&] { return movedWhole("C0003", "00007771"); });

    step(
        "the pharmacy slip charged to the HMO",
        [this] {
            frmMain::Default().Item("mnuUpdateAccount")->trigger();
            frmUpdateStockcardAccountNum& w = frmUpdateStockcardAccountNum::Default();
            ASSERT_TRUE(w.IsLoaded());
            support::Activate(&w);
            support::Type(w.txtRefNum, "PH7771");
            support::Press(w.txtRefNum, Qt::Key_Return);
            // The slip shows under the account its lines are owed by since the stay's moves, not its stock card's.
            EXPECT_EQ(w.txtCurrentAccount->text(), "00007771");
            support::Type(w.txtAccount[0], "C0002");
            support::Focus(w.txtAccount[1]);
            dialogs.Expect("Are you sure you want to update Chargeslip Account?").Answer(ui::vbYes);
            dialogs.Expect("Account has been successfully changed.");
            support::Click(w.cmdOK);
            w.Unload();
        },
        [&] {
            return std::map<QString, Owed>{{"00007771", {Currency() - slip, Currency()}},
                                           {"C0002", {slip, Currency()}}};
        });

    step(
        "a partition after the moves: MABUHAY 100.00 of the bill",
        [this] {
            partition({{"C0001", "100", ""}});
        },
        [] {
            return std::map<QString, Owed>{{"00007771", {Currency(-100), Currency()}},
                                           {"C0001", {Currency(100), Currency()}}};
        });
}

// A clerk types a payment under the account the stay had when transaction entry opened, while another workstation
// gives the stay another account: the save posts nothing to the account the stay left and says so; typed again, the
// payment goes to the account the stay has now, and the accounts still add up to the stay.
TEST_F(AccountAgreement, APaymentTypedWhileAnotherWorkstationMovesTheStayIsNotPaidToTheAccountItLeft)
{
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
                   "('7000771', 'CS7779', 'LB', 'LB100', 1000, 'D')");
    const auto owedBy = [this](const QString& account) {
        return receivable::BalanceOf(receivable::AccountBalancesOf(*data_, stay), account).Total();
    };
    modals.On<frmTransactionEntry>([&](frmTransactionEntry& w) {
        EXPECT_EQ(w.txtAccount[0]->text(), "E0777");
        type(w, {"PY", "PY7779", "1", "300", ""});
        data_->Execute("Billing..sp_TOLV_UpdateAccountNum '7000771',  'C0003', 'CLERK2'");
        dialogs
            .Expect("The account of stay 7000771 was changed on another workstation since it was loaded: it is "
                    "C0003 now, E0777 then. Nothing was saved: please close the window and open it again.")
            .WithStyle(ui::vbCritical);
        w.cmdOptions[0]->click();
        dialogs.Verify();
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    EXPECT_EQ(owedBy("E0777"), Currency());
    EXPECT_EQ(owedBy("C0003"), Currency(1000));

    paymentOf("C0003", "PY7779", "300");
    EXPECT_EQ(owedBy("E0777"), Currency());
    EXPECT_EQ(owedBy("C0003"), Currency(700));
}

} // namespace accountagreement
