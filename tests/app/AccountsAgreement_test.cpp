#include "ReceivableStay.h"
#include "allocation/frmBatchAllocation.h"
#include "core/frmMain.h"
#include "invoicing/frmInvoicing.h"
#include "lookup/ctlGrid.h"
#include "lookup/frmSearcher.h"
#include "platform/components/frmCodeList.h"
#include "platform/lang/Amounts.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LongListView.h"
#include "platform/ui/TextRowsModel.h"
#include "posting/frmConsolidation.h"
#include "statements/RenderedStatement.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/InvoiceCancellation.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace accounts_agreement {

using lang::Currency;

// What an account owes of the stay: on its hospital bill and on its doctors' fees.
struct Owed {
    Currency bill, fees;
    Currency total() const { return bill + fees; }
};

// What a reader printing accounts' receivables prints of an account that owes nothing of the stay, or a list the
// stay is not offered on.
const Currency kNotListed = Currency::FromDouble(-777777);

// The employee's stay (E0777) shared with the HMO (C0002) and the patient himself (his hospital number 00007771):
// laboratory 1,000.00 and doctor 1001's fee of 500.00, of which the HMO takes 300.00 of the bill and 100.00 of the
// fee and the patient 200.00 of the bill; and the patient's out-patient visit P7771 of 400.00 of laboratory and a fee
// of 300.00 that he paid. The visit is carried into the stay, the HMO's part billed by a transmittal and the invoice
// cancelled, each through its window; after each, every reader of an account's receivable reads what that account
// owes, and the accounts add up to the stay.
class AccountsAgreement : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        // The shares the procedure saves are dated by the server's clock, on the scenario's day.
        pinBothClocks();
        laboratoryAndFee();
        for (const char* sql : {
                 "Billing..sp_TOLV_MultipleCompany '7000771', 'E0777', 'C0002', '00007771', '', '', '', 900, 400, "
                 "200, 0, 0, 0, '00101', 500, 300, 200, 0, 0, 0, 400, 100, 0, 0, 0, 0",
                 "UPDATE Patient_Data..tbPatient SET isMultiple = 1 WHERE IDNum = '7000771'",
                 "UPDATE Billing..tbTolvMaster SET isMultiple = 1 WHERE IDNum = '7000771'",
                 "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
                 "('P7771', '00007771', 'E0777', '2026-11-20 09:00:00', '2026-11-20 11:00:00')",
                 "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('P7771', 'CS7772', 'LB', 'LB101', 1, 400, 'D', '2026-11-20 09:30:00')",
                 "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('P7771', 'CS7772', 'MD', '1001', 1, 300, 'P', '2026-11-20 09:30:00')",
                 "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('P7771', 'FP7772', 'FP', '1001', 1, 300, 'P', '2026-11-20 10:00:00')",
             })
            data_->Execute(sql);
        owed_ = {{"E0777", {Currency(500), Currency(400)}},
                 {"C0002", {Currency(300), Currency(100)}},
                 {"00007771", {Currency(200), Currency()}}};
    }

    // ---- The readers, each of one account ----

    struct Reader {
        QString name;
        // What it reads of an account owing `owed`, its part billed on an invoice or not.
        std::function<Currency(const Owed& owed, bool invoiced)> expected;
        std::function<Currency(const QString& account)> read;
        // A reader of the companies' receivables alone (transmittals bill companies, not the patient himself).
        bool companiesOnly = false;
    };

    static Currency whole(const Owed& owed, bool) { return owed.total(); }
    static Currency listedWhileOwed(const Owed& owed, bool)
    {
        return owed.total().IsZero() ? kNotListed : owed.total();
    }

    QList<Reader> readers()
    {
        return {
            {"aging with fees", whole, [this](const QString& account) { return agedWithFees(account); }},
            {"aging by company", listedWhileOwed,
             [this](const QString& account) { return byCompany("mnuAgingbyCompany", account, 6); }},
            {"aging by company with invoice",
             [](const Owed& owed, bool invoiced) { return invoiced ? owed.total() : kNotListed; },
             [this](const QString& account) { return byCompany("mnuAgingbyCompanyWithInvoice", account, 6); }},
            {"overall statement", listedWhileOwed,
             [this](const QString& account) { return byCompany("mnuInPatientSOA", account, 1); }},
            {"open items", listedWhileOwed,
             [this](const QString& account) {
                 return lastOfDetail("\\OpenItem.rpt", {account, "A", "Rizal Ave.", 0.0, 0.0, "", "", "", ""}, 1);
             }},
            {"subsidiary ledger", listedWhileOwed,
             [this](const QString& account) {
                 return lastOfDetail("\\SubsidiaryledgerUnpaid.rpt", {account, "ST. JUDE", "Rizal Ave.", "", ""}, 1);
             }},
            {"transmittal list", [](const Owed& owed, bool invoiced) { return invoiced ? kNotListed : owed.total(); },
             [this](const QString& account) { return transmittalList(account); }, true},
            {"batch list", [](const Owed& owed, bool invoiced) { return invoiced ? owed.total() : kNotListed; },
             [this](const QString& account) { return batchList(account); }, true},
            {"statement, multiple company summary", whole,
             [this](const QString& account) { return statementOf(account, 10); }},
            {"statement, multiple company by department", whole,
             [this](const QString& account) { return statementOf(account, 14); }},
            {"statement, multiple company tabular", whole,
             [this](const QString& account) { return statementOf(account, 15); }},
        };
    }

    Currency agedWithFees(const QString& account)
    {
        Currency owed;
        for (const QList<QVariant>& row :
             rowsOf("Billing..sp_TOLV_RepAgingReport '01/01/2026', '12/31/2026 23:59:59.99', '', '', '0', '1'"))
            if (row.value(1).toString() == stay && row.value(0).toString() == account)
                owed += money(row.value(5));
        return owed;
    }

    // The numbers of a layout's detail lines of the stay; the `fromLast`-th number from the end of each, added up;
    // kNotListed without such a line.
    static Currency numbersOf(const QString& layout, const QVariantList& values, int fromLast)
    {
        const QList<QList<Currency>> lines =
            support::PrintedNumbers(layout, values, report::LineKind::Detail, QStringLiteral("7000771"));
        if (lines.isEmpty())
            return kNotListed;
        Currency sum;
        for (const QList<Currency>& line : lines)
            sum += line.value(line.size() - fromLast);
        return sum;
    }
    static Currency lastOfDetail(const QString& file, const QVariantList& values, int fromLast)
    {
        return numbersOf(ModTOLV::ReportsFolder + file, values, fromLast);
    }

    // A company report of the main window's Reports menu, for the account and December, as its window prints it.
    Currency byCompany(const char* item, const QString& account, int fromLast)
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
        frmMain::Default().Item(QString::fromLatin1(item))->trigger();
        if (shows.Records().isEmpty())
            return Currency::FromDouble(-999999);
        // The print read again as it was shown: same layout, same values, same connection.
        return numbersOf(shows.Records().last().layoutPath, shows.Records().last().parameters, fromLast);
    }

    Currency transmittalList(const QString& account)
    {
        const auto amount = std::make_shared<Currency>(kNotListed);
        modals.On<frmInvoicing>([=, this](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], account);
            // An account with nothing of its stays left to bill is told so.
            if (rowsOf("Billing..sp_TOLV_LoadPatientsPerAccountNum_New '" + account +
                       "', 'A', '12/01/2026', "
                       "'12/10/2026', '', '1'")
                    .isEmpty())
                dialogs.Expect("No stay of the account is left to bill in the period.");
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == stay)
                    *amount = lang::CurrencyOrZero(w.grdPatients->TextMatrix(row, 4));
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        return *amount;
    }

    Currency batchList(const QString& account)
    {
        const QString invoice = scalar("Select Max(InvoiceNum) From Billing..tbTolvLedger Where IDNum = '" + stay +
                                       "' And AccountNum = '" + account + "'")
                                    .toString();
        if (invoice.isEmpty())
            return kNotListed;
        const auto amount = std::make_shared<Currency>(kNotListed);
        modals.On<frmBatchAllocation>([=, this](frmBatchAllocation& w) {
            w.txtInvoiceNumber->setText(invoice);
            w.cmdLoad->click();
            for (int r = 1; r < w.grdPatient->Rows(); ++r)
                if (w.grdPatient->GetText(r, 1) == stay)
                    *amount = lang::CurrencyOrZero(w.grdPatient->GetText(r, 3)) +
                              lang::CurrencyOrZero(w.grdPatient->GetText(r, 4));
            w.Unload();
        });
        frmMain::Default().Item("mnuBatchPayment")->trigger();
        return *amount;
    }

    // ---- The check after each step ----

    void expectEveryReaderAgrees(const QString& step)
    {
        SCOPED_TRACE(step.toStdString());
        Currency accounts;
        for (const auto& [account, owed] : owed_) {
            const bool invoiced = invoiced_.contains(account);
            for (const Reader& reader : readers()) {
                if (reader.companiesOnly && account == "00007771")
                    continue;
                const Currency read = reader.read(account);
                const Currency expected = reader.expected(owed, invoiced);
                if (read != expected)
                    ADD_FAILURE() << QString("%1: %2 of %3 reads %4 where the account owes %5")
                                         .arg(step, reader.name, account, read.ToString(), expected.ToString())
                                         .toStdString();
            }
            accounts += agedWithFees(account);
        }
        const auto stayOwes = std::make_shared<Currency>();
        openLedger(stay,
                   [=, this](PatientsLedgerBase& w) { *stayOwes = lang::CurrencyOrZero(w.txtTotalBill->text()); });
        EXPECT_EQ(accounts, *stayOwes) << "the accounts do not add up to the stay";
    }

    QString stay = "7000771";
    std::map<QString, Owed> owed_;
    QStringList invoiced_;
};

TEST_F(AccountsAgreement, ConsolidationTransmittalAndCancellationKeepEachAccountsReaders)
{
    const support::PinnedClock clock(pinBothClocks());
    expectEveryReaderAgrees("the stay shared among its accounts");

    // The patient's visit, its fee paid, carried into the stay: its hospital bill, all it owes, to the employee's
    // account that owed it.
    modals.On<frmConsolidation>([this](frmConsolidation& w) {
        modals.On<components::frmCodeList>([](components::frmCodeList& list) {
            for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                if (list.lvwList->topLevelItem(i)->text(0) == "P7771")
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            list.cmdSelect_Click();
        });
        w.cmdSearch->click();
        ASSERT_EQ(w.txtOPDID->text(), "P7771");
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
        w.cmdOptions[0]->click();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.mnuConsolidate->trigger(); });
    ASSERT_EQ(modals.Shown<frmConsolidation>(), 1);
    owed_["E0777"].bill += Currency(400);
    expectEveryReaderAgrees("the visit consolidated");

    // The stay recomputed from its ledger, then the HMO's part billed by a transmittal.
    const QString invoice = transmit("C0002", stay);
    ASSERT_FALSE(invoice.isEmpty());
    invoiced_ << "C0002";
    expectEveryReaderAgrees("the HMO's part billed");

    // The invoice cancelled: the HMO's part is offered to bill again.
    support::CancelInvoiceThroughItsWindow(modals, dialogs, invoice);
    invoiced_.clear();
    expectEveryReaderAgrees("the invoice cancelled");
}

} // namespace accounts_agreement
