#pragma once

#include "Answers.h"
#include "ReceivableStay.h"
#include "accounts/frmManualPosting.h"
#include "platform/ui/MaskedEdit.h"

#include <QTest>

namespace app_tests {

// The stay of ReceivableStay with two more companies: C0777 (ACME TRADING, active) and C0888 (CLOSED TRADING, whose
// file says inactive); each save is driven through its window and what the window tells is kept by the test's own
// answers, so that a save refused and a save done are both read back from what the database keeps.
class ClerksAtTheWindows : public ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        data_->Execute("INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) VALUES "
                       "('C0777', 'ACME TRADING', 'C', 'A')");
        data_->Execute("INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, Status) VALUES "
                       "('C0888', 'CLOSED TRADING', 'C', 'I')");
    }

    // The stay's laboratory of `amount` (slip CS7781 of 12/02) and doctor 1001's fee of 500.00.
    void laboratoryOf(int amount)
    {
        data_->Execute(QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, "
                               "Amount, DrCr, TransDate) VALUES ('7000771', 'CS7781', 'LB', 'LB101', 1, %1, 'D', "
                               "'2026-12-02 09:00:00')")
                           .arg(amount));
        data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                       "DrCr, TransDate) VALUES ('7000771', 'CS7781', 'MD', '1001', 1, 500, 'P', '2026-12-02 "
                       "09:00:00')");
    }

    QString accountOfStay()
    {
        return scalar("Select AccountNum From Patient_Data..tbPatient Where IDNum = '" + stay + "'").toString();
    }
    QString accountOfHeader()
    {
        return scalar("Select AccountNum From Billing..tbTolvMaster Where IDNum = '" + stay + "'").toString();
    }

    // The move window from the main window, `account` typed in its box and saved.
    void typeInMoveWindow(const QString& account)
    {
        openLedger(stay, [](PatientsLedgerBase&) {});
        frmMain::Default().Item("mnuUpdateOfAccountNumber")->trigger();
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        if (!w.IsLoaded())
            return;
        support::Activate(&w);
        support::Focus(w.txtAccount[0]);
        QTest::keyClicks(w.txtAccount[0], account);
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        if (w.IsLoaded() && w.optOptions[0]->isVisible() && w.optOptions[0]->isEnabled())
            support::Click(w.optOptions[0]);
        if (w.IsLoaded())
            w.Unload();
    }

    // The receivable header of `ofStay` as the ledger and the admission look-up open it: `account` typed in its
    // account box (when given), the discharge typed (when given), then saved.
    void typeInHeader(const QString& ofStay, const QString& account, const QString& discharge = {},
                      const QString& admission = {})
    {
        modals.On<frmManualPosting>([this, account, discharge, admission](frmManualPosting& w) {
            const auto typeIn = [](QLineEdit* box, const QString& text) {
                support::Focus(box);
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClicks(box, text);
                QTest::keyClick(box, Qt::Key_Tab);
            };
            // A date box is typed over from its start, digits only, as its mask takes them.
            const auto typeDate = [](QLineEdit* box, const QString& digits) {
                support::Focus(box);
                QTest::keyClick(box, Qt::Key_Home);
                support::Type(box, digits);
                QTest::keyClick(box, Qt::Key_Tab);
            };
            if (!admission.isEmpty())
                typeDate(w.txtAdmDate, admission);
            if (!discharge.isEmpty()) {
                typeDate(w.txtDcrDate, discharge);
                // A discharged stay's header wants its due date as well: the end of the month.
                if (w.txtDueDate->isEnabled())
                    typeDate(w.txtDueDate, "12312026");
            }
            headerDischargeShown = w.txtDcrDate->text() + (w.txtDcrDate->isReadOnly() ? " (read-only)" : "") +
                                   (w.txtDcrDate->isEnabled() ? "" : " (disabled)");
            if (!account.isEmpty())
                typeIn(w.txtAccount[0], account);
            if (w.IsLoaded())
                w.optOptions[0]->click();
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("frmManualPosting")({.hospNum = "00007771", .admissionNumber = ofStay});
    }

    // A line typed in transaction entry from the stay's ledger, under `account` when one is typed in its account
    // box; saved with whatever the window tells.
    void typeInTransactionEntry(const QString& account, const QStringList& keys)
    {
        modals.On<frmTransactionEntry>([account, keys](frmTransactionEntry& w) {
            if (!account.isEmpty()) {
                support::Focus(w.txtAccount[0]);
                w.txtAccount[0]->selectAll();
                QTest::keyClicks(w.txtAccount[0], account);
                QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            }
            type(w, keys);
            if (w.IsLoaded())
                w.cmdOptions[0]->click();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    }

    // The partition window from the stay's ledger: `account` given `bill` of the hospital bill, saved with OK.
    void typeInPartition(const QString& account, const QString& bill)
    {
        const auto save = [this, account, bill](TransferAccountBase& w) {
            const int slot = w.Spec().partitionSlots[0];
            enterInPartition(w, w.txtAccount[slot], account);
            if (w.IsLoaded())
                enterInPartition(w, w.txtHospital[slot], bill);
            if (w.IsLoaded()) {
                support::Focus(w.cmdAccountCancel);
                w.cmdAccountOK->click();
            }
        };
        modals.On<frmTransferAccount>(save);
        modals.On<frmTransferAccountV3>(save);
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    }

    // The receipt allocated to the stay from the allocation menu: `bill` typed on the hospital bill, saved.
    void typeInAllocation(const QString& receipt, const QString& bill)
    {
        modals.On<frmShowAllocation>([this, bill, receipt](frmShowAllocation& picker) {
            support::Activate(&picker);
            support::Type(picker.txtORNum, receipt);
            support::Click(picker.cmdFind[1]);
            if (picker.lvwLookUp->Count() != 1) {
                picker.Unload();
                return;
            }
            support::Click(picker.cmdFind[0]);
            for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
                if (picker.lvwPatients->TextMatrix(row, 6) == stay)
                    picker.lvwPatients->SetRow(row);
            modals.On<frmAllocationPayment>([bill](frmAllocationPayment& w) {
                support::Focus(w.txtAmount[3]);
                support::Type(w.txtAmount[3], bill);
                support::Press(w.txtAmount[3], Qt::Key_Return);
                if (w.IsLoaded())
                    w.cmdOptions[0]->click();
                if (w.IsLoaded())
                    w.Unload();
            });
            if (picker.cmdSelect->isEnabled())
                support::Click(picker.cmdSelect);
            if (picker.IsLoaded())
                picker.Unload();
        });
        frmMain::Default().Item("mnuSubAllocationOfPayment")->trigger();
    }

    // A refund voucher from the stay's ledger of `amount`, refund type option `type`, no doctor.
    void typeInRefundVoucher(const QString& amount, int type)
    {
        report::ShowRecorder voucher;
        modals.On<frmRefundVoucher>([amount, type](frmRefundVoucher& w) {
            support::Click(w.cmdNew);
            support::Focus(w.txtAmount);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, amount);
            w.optRefundType[type]->click();
            w.cmdIssue->click();
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[5]->click(); });
    }

    // A statutory discount of `code` ("CF" senior citizen, "PW" disabled person) computed and saved from the stay's
    // ledger.
    void typeInDiscount(const QString& code)
    {
        modals.On<frmDiscountComputation>([code](frmDiscountComputation& w) {
            w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText(code, Qt::MatchStartsWith));
            support::Click(w.cmdGo);
            if (code == "CF" && !w.chkSeniorCitizen->isChecked())
                w.chkSeniorCitizen->click();
            support::Click(w.cmdCompute);
            if (w.cmdSaveDiscount->isEnabled())
                w.cmdSaveDiscount->click();
            if (w.IsLoaded())
                w.cmdCancelDiscount->click();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[14]->click(); });
    }

    // What the header's discharge box showed when it was saved.
    QString headerDischargeShown;

    // What the stay owes on its hospital bill, as the detailed aging reads it (of one account, or of all).
    lang::Currency owes(const QString& account = {}) { return aged(false, account); }
    // What the stay owes in all, its doctors' fees with its hospital bill.
    lang::Currency owesInAll(const QString& account = {}) { return aged(true, account); }
};

} // namespace app_tests
