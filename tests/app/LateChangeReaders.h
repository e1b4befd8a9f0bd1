#pragma once

#include "Answers.h"
#include "ReceivableStay.h"
#include "core/frmMain.h"
#include "core/frmReportViewervbModal.h"
#include "core/frmTransferPassword.h"
#include "invoicing/frmInvoiceCancellation.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmInvoicing.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/report/ShowRecorder.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/db/EmbeddedDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace app_tests {

// The stay of ReceivableStay (laboratory of 1,000.00 on slip CS7771 and doctor 1001's fee of 500.00, of the employer
// E0777) with every reader a clerk or an auditor checks after a change made once a document closed: what each account
// owes, what its standing invoices ask, what its next transmittal offers, what the employer's receipt still holds, and
// a second workstation where clerk BEN changes the stay while the first clerk's window is open.
class LateChangeReaders : public ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
        // The cashier's receipt behind the lump sum, and the charging module's stock card of the stay's slip.
        data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LS7771', "
                       "'2026-12-09 10:00:00', 5000)");
        data_->Execute("INSERT INTO Inventory..tbinvstockcard (IDNum, RefNum, AccountNum) VALUES ('7000771', 'CS7771', "
                       "'E0777')");
    }
    void TearDown() override
    {
        other_.reset();
        ReceivableStay::TearDown();
    }

public:
    lang::Currency owes(const QString& account) { return aged(true, account); }
    lang::Currency stayOwes() { return owes("E0777") + owes("C0002") + owes("C0003"); }

    // What the account's invoices that stand ask of the stay, as the reprint window lists them.
    lang::Currency invoiced(const QString& account)
    {
        lang::Currency asked;
        for (const QList<QVariant>& row : rowsOf("Billing..sp_TOLV_LoadInvoices_PerIDNum '" + account + "'"))
            if (row.value(2).toString() == stay)
                asked += lang::CurrencyOrZero(row.value(4).toString());
        return asked;
    }
    lang::Currency invoiceAmount(const QString& invoice)
    {
        return lang::CurrencyOrZero(
            scalar("Select Amount From Billing..tbTolvInvoiceMaster Where InvoiceNum = '" + invoice + "'").toString());
    }
    QString lastInvoice(const QString& account)
    {
        return scalar("Select IsNull(Max(InvoiceNum), '') From Billing..tbTolvLedger Where IDNum = '" + stay +
                      "' And AccountNum = '" + account + "'")
            .toString();
    }
    // What the account's next transmittal lists of the stay; nothing when it does not list it.
    lang::Currency offered(const QString& account)
    {
        Answers told; // "nothing left to bill" is a message, not a fault
        return transmittalOffer(account, stay);
    }

    // Each account's standing invoices and its next transmittal's offer add up to what it owes (a credit no invoice
    // bills is paid back, not billed); billed, the next invoice asks the offer and nothing is offered after it.
    void expectEachAccountBilledWhole(const QStringList& accounts = {"E0777", "C0002", "C0003"})
    {
        recompute(stay);
        for (const QString& account : accounts) {
            SCOPED_TRACE(account.toStdString());
            const lang::Currency next = offered(account);
            if (next.IsZero() && invoiced(account).IsZero() && owes(account) < lang::Currency())
                continue;
            EXPECT_EQ(invoiced(account) + next, owes(account))
                << "invoiced " << invoiced(account).ToString().toStdString() << ", offered "
                << next.ToString().toStdString();
            if (next.IsZero())
                continue;
            const QString invoice = transmit(account, stay);
            EXPECT_EQ(invoiceAmount(invoice), next);
            EXPECT_TRUE(offered(account).IsZero());
            EXPECT_EQ(invoiced(account), owes(account));
        }
    }

    // What the employer's receipt has left plus what it paid out on the stay: every peso it collected.
    lang::Currency receiptCollected()
    {
        const lang::Currency paidOut =
            lang::Currency() -
            lang::CurrencyOrZero(scalar("Select IsNull(Sum(" + receivable::OwedSql("") +
                                        "), 0) From Billing..tbBillDailyBill Where RefNum = 'LS7771'")
                                     .toString());
        return paidOut + lang::CurrencyOrZero(
                             scalar("Select Amount From Billing..tbCashLumpSum Where RefNum = 'LS7771'").toString());
    }
    lang::Currency receiptLeft()
    {
        return lang::CurrencyOrZero(
            scalar("Select Amount From Billing..tbCashLumpSum Where RefNum = 'LS7771'").toString());
    }
    int linesOfStay()
    {
        return scalar("Select Count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay + "'").toInt();
    }
    int headers() { return scalar("Select Count(*) From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toInt(); }

    // ---- Changes, each through its window ----

    // A laboratory charge of 500.00 posted on slip CS7772.
    void lateCharge() { transactionEntry(3, {"LB", "LB101", "CS7772", "5", "", "", ""}); }
    // The laboratory of `slip` reversed in the correction window.
    void slipReversed(const QString& slip = "CS7771")
    {
        pickPostedLine(slip);
        transactionEntry(8, {"LB", "", "", ""});
    }
    // Transaction entry (button 3) or the correction window (8) from the stay's ledger, `keys` typed and saved, what
    // the window tells kept rather than expected: a save refused and a save made are both read back.
    QStringList tryTransactionEntry(int button, const QStringList& keys, const QString& picked = {})
    {
        Answers told(Answers::Questions::Yes);
        if (!picked.isEmpty())
            pickPostedLine(picked);
        modals.On<frmTransactionEntry>([keys](frmTransactionEntry& w) {
            type(w, keys);
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [button](PatientsLedgerBase& w) { w.cmdOptions[button]->click(); });
        return told.told;
    }
    void cancelInvoice(const QString& invoice)
    {
        modals.On<frmInvoiceCancellation>([=, this](frmInvoiceCancellation& w) {
            support::Activate(&w);
            w.txtAccount[0]->setFocus();
            QTest::keyClicks(w.txtAccount[0], invoice);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            dialogs.Expect("Are you sure you want to cancel invoice #: " + invoice + "?").Answer(ui::vbYes);
            dialogs.Expect("Invoice # " + invoice + " was successfully cancelled");
            w.fltOptions[0]->click();
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoiceCancellation")->trigger();
        dialogs.Verify();
    }

    // A maintenance operation through the password gate, dated the 10th of December (a transfer of the month's first
    // ten days); what it told.
    QStringList throughTheGate(const QString& operation)
    {
        Answers told(Answers::Questions::Yes);
        modals.On<frmReportDate>([](frmReportDate& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 10));
            support::Click(w.cmdOptions[0]);
        });
        modals.On<frmReportPeriod>([](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
            support::Click(w.cmdOK);
            if (w.IsLoaded())
                w.Unload();
        });
        modals.On<frmTransferPassword>([](frmTransferPassword& gate) {
            support::Type(gate.txtPassword, "qubrat");
            support::Click(gate.cmdOption[0]);
        });
        frmTransferPassword::Default().FormType = operation;
        frmTransferPassword::Default().Show(ui::Modal);
        return told.told;
    }

    // Another workstation of the hospital, where clerk BEN (00456) is logged in, for the length of `work`.
    void atOtherWorkstation(const std::function<void()>& work)
    {
        if (!other_) {
            other_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
            other_->Execute(support::EmbeddedDatabase::RightsRow("00456"));
        }
        support::AsClerk(other_, {"00456", "CLERK, BEN", "", "(local)", "BEN", false}, work);
    }

    static bool anyNames(const QStringList& told, const QString& word)
    {
        return !told.filter(word, Qt::CaseInsensitive).isEmpty();
    }

private:
    std::shared_ptr<db::Connection> other_;
};

} // namespace app_tests
