#pragma once

#include "StartedProgram.h"
#include "accounts/frmUpDateAccountNum.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmApplyPF.h"
#include "allocation/frmRefundVoucher.h"
#include "allocation/frmShowAllocation.h"
#include "allocation/frmShowAllocationPF.h"
#include "core/ModTOLV.h"
#include "core/frmMain.h"
#include "core/frmReportViewervbModal.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/frmPackageEntry.h"
#include "invoicing/frmInvoiceReprinting.h"
#include "invoicing/frmInvoicing.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/ctlGrid.h"
#include "partition/frmTransferAccount.h"
#include "payroll/frmSalaryDeduction.h"
#include "platform/components/frmCodeList.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TabbedDialog.h"
#include "posting/frmTransactionEntry.h"
#include "statements/RenderedStatement.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <tuple>
#include <utility>

#include <QList>
#include <QString>
#include <QVariant>

namespace app_tests {

// One in-patient stay (7000771) of an employees' company account (E0777, SANTOS, MARIA, of the business class S)
// of a senior citizen, with a laboratory package and the employer's receipt of 5,000.00 (LS7771) to allocate: the
// stay whose saves, made through their own windows, every reader of what it owes must follow alike.
class ReceivableStay : public StartedProgram {
protected:
    // The text of an invoice's reprint from its window.
    QString invoiceReprint(const QString& invoice)
    {
        report::ShowRecorder shows;
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
        const auto script = [invoice](frmInvoiceReprinting& w) {
            support::Activate(&w);
            w.txtAccount[0]->setFocus();
            QTest::keyClicks(w.txtAccount[0], invoice);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            w.fltOptions[0]->click();
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<frmInvoiceReprinting>(script);
        const int shown = modals.Shown<frmInvoiceReprinting>();
        frmMain::Default().Item("mnuInvoicingReprint")->trigger();
        if (modals.Shown<frmInvoiceReprinting>() == shown)
            script(frmInvoiceReprinting::Default());
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }

    void SetUp() override
    {
        StartedProgram::SetUp();
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::HospitalName = "ST. JUDE";
        ModTOLV::HospitalAddress = "Rizal Ave.";
        for (const char* sql : {
                 "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Class, EmployeeID) VALUES "
                 "('E0777', 'SANTOS, MARIA', 'S', '2021-0777')",
                 "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                 "SeniorCitizenID) VALUES ('00007771', 'ZAMORA', 'LUIS', 'REYES', 'M', '1950-03-15', 'SC-7771')",
                 // A laboratory package of ten fecalyses for 500.00, the stay's package.
                 "INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package, Gender) VALUES ('PKE01', 'LABORATORY "
                 "PACKAGE', '')",
                 "INSERT INTO Build_File..tbcoadmpackage_items (PackageID, RevenueID, ItemID, Description, Amount, "
                 "Qty, "
                 "GroupCode, TotalGross) VALUES ('PKE01', 'LB', 'LB101', 'FECALYSIS', '100', '10', '0', '500')",
                 "INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('7000771', 'PKE01')",
                 // The employer's receipt of 5,000.00, to be allocated.
                 "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, CheckNum, TransDate, "
                 "Amount) VALUES ('LS7771', 'E0777', 'E0777', '', '', '2026-12-09 10:00:00', 5000)",
                 "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
                 "DcrDate) VALUES ('7000771', '00007771', 'E0777', 'W100', '2026-12-01 08:00:00', '2026-12-08 "
                 "10:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000771', '00007771', "
                 "'E0777')",
             })
            data_->Execute(sql);
    }

    // The stay's laboratory of 1,000.00 and doctor 1001's fee of 500.00, charge slip CS7771 of 12/02: the bill that
    // the scenarios of a stay shared among accounts start from.
    void laboratoryAndFee()
    {
        for (const char* sql : {
                 "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('7000771', 'CS7771', 'LB', 'LB101', 1, 1000, 'D', '2026-12-02 09:00:00')",
                 "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('7000771', 'CS7771', 'MD', '1001', 1, 500, 'P', '2026-12-02 09:00:00')",
             })
            data_->Execute(sql);
    }

    // The server's clock pinned at 09:00 on the 10th of December, the moment the stay's lines are dated and a print of
    // the day or the month counts them by; the workstation's is pinned alike by the clock answered:
    //     const support::PinnedClock clock(pinBothClocks());
    QDateTime pinBothClocks()
    {
        const QDateTime moment(QDate(2026, 12, 10), QTime(9, 0));
        server_->SetClock(moment);
        return moment;
    }

    QList<QList<QVariant>> rowsOf(const QString& sql) { return data_->Execute(sql).Data().rows; }
    static lang::Currency money(const QVariant& value) { return lang::Currency::FromDouble(value.toDouble()); }

    // ---- Saves, each through its window ----

    // Transaction entry from the stay's ledger (its entry or correction button): each of `keys` typed in the grid's
    // editor and followed by Enter ("@clear" empties the editor, "@q" clicks the row's quantity cell), then saved.
    void transactionEntry(int button, const QStringList& keys)
    {
        modals.On<frmTransactionEntry>([this, keys](frmTransactionEntry& w) {
            type(w, keys);
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions[0]->click();
        });
        const int shown = modals.Shown<frmTransactionEntry>();
        openLedger(stay, [button](PatientsLedgerBase& w) { w.cmdOptions[button]->click(); });
        ASSERT_EQ(modals.Shown<frmTransactionEntry>(), shown + 1);
    }
    static void type(frmTransactionEntry& w, const QStringList& keys)
    {
        for (const QString& text : keys) {
            if (text == "@q") {
                ui::FlexGrid& grid = *w.grdRevenueEntry;
                QTest::mouseClick(
                    grid.viewport(), Qt::LeftButton, {},
                    grid.CellRect(grid.Row(), posting::colQuantity).translated(-grid.viewport()->pos()).center());
                continue;
            }
            if (text == "@clear") {
                w.txtRevenueEntry->selectAll();
                QTest::keyClick(w.txtRevenueEntry, Qt::Key_Backspace);
            } else if (!text.isEmpty()) {
                w.txtRevenueEntry->selectAll();
                QTest::keyClicks(w.txtRevenueEntry, text);
            }
            QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
        }
    }
    // The correction window's list of the stay's posted lines of a code answers with the line of `reference`.
    void pickPostedLine(const QString& reference)
    {
        modals.On<components::frmCodeList>([reference](components::frmCodeList& list) {
            for (int i = list.lvwList->topLevelItemCount() - 1; i >= 0; --i)
                if (list.lvwList->topLevelItem(i)->text(0) == reference)
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            list.cmdSelect_Click();
        });
    }
    // The senior citizen's discount with the doctor's share, saved from the stay's ledger as the discount window
    // computes it: answers what it moved on the hospital bill and on the doctors' fees, as the window shows them.
    std::pair<lang::Currency, lang::Currency> seniorDiscount()
    {
        const auto moved = std::make_shared<std::pair<lang::Currency, lang::Currency>>();
        modals.On<frmDiscountComputation>([this, moved](frmDiscountComputation& w) {
            w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText("CF", Qt::MatchStartsWith));
            support::Click(w.cmdGo);
            if (!w.chkSeniorCitizen->isChecked())
                w.chkSeniorCitizen->click();
            support::Click(w.cmdCompute);
            const lang::Currency discount = lang::CurrencyOrZero(w.txtDiscount->text());
            const lang::Currency doctorsShare = lang::CurrencyOrZero(w.txtProfDiscount->text());
            EXPECT_FALSE(doctorsShare.IsZero());
            *moved = {doctorsShare - discount, lang::Currency() - doctorsShare};
            dialogs.Expect("Discount Successfully Saved!");
            support::Click(w.cmdSaveDiscount);
            w.cmdCancelDiscount->click();
        });
        const int shown = modals.Shown<frmDiscountComputation>();
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[14]->click(); });
        EXPECT_EQ(modals.Shown<frmDiscountComputation>(), shown + 1);
        return *moved;
    }
    // The partition window from the stay's ledger: each of `shares` (account, hospital-bill share, doctor 1001's fee
    // share or empty) typed in the next partition row, the fee moved from the primary account's grid; with none, the
    // partition saved again as it stands.
    void partitionFromLedger(const QList<std::tuple<QString, QString, QString>>& shares)
    {
        const auto save = [this, shares](TransferAccountBase& w) {
            int next = 0;
            for (const auto& [account, bill, fee] : shares) {
                const int slot = w.Spec().partitionSlots[next++];
                enterInPartition(w, w.txtAccount[slot], account);
                enterInPartition(w, w.txtHospital[slot], bill);
                if (!fee.isEmpty()) {
                    w.grdDoctor[w.Spec().primarySlot]->SetRow(1);
                    dialogs.ExpectInput("Amount To Transfer").Answer(fee);
                    support::Click(w.cmdAdd);
                }
            }
            support::Focus(w.cmdAccountCancel);
            dialogs.Expect("Account successfully transferred... ");
            support::Click(w.cmdAccountOK);
        };
        modals.On<frmTransferAccount>(save);
        modals.On<frmTransferAccountV3>(save);
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
    }
    // Types `text` into a box of the partition window as the clerk does (its tab brought forward), then Tab.
    void enterInPartition(TransferAccountBase& w, QLineEdit* box, const QString& text)
    {
        for (int tab = 0; tab < w.SSTab1->Tabs(); ++tab)
            if (w.SSTab1->Page(tab)->isAncestorOf(box))
                w.SSTab1->SetTab(tab);
        support::Focus(w.cmdAccountCancel);
        support::Focus(box);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // The deposit applied to doctor 1001's fee from the deposits' list (mnuDepositToPF): `amount` typed over the
    // balance the window offers, issued under `voucher`.
    // Types `amount` in the first doctor's cell of the deposit-to-fees window and leaves it with Enter; what the
    // cell shows then.
    static QString typeFeeApplied(frmApplyPF& w, const QString& amount)
    {
        return typeInGrid(*w.grdDoctor, 1, 4, amount);
    }

    // Types `text` into a cell of a flex grid as the clerk does, left with Enter; what the cell shows then.
    static QString typeInGrid(ctlGrid& grid, int row, int col, const QString& text)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        grid.ShowEntry();
        grid.txtEntry->selectAll();
        QTest::keyClicks(grid.txtEntry, text);
        QTest::keyClick(grid.txtEntry, Qt::Key_Return);
        if (grid.txtEntry->isVisible()) // the control holds its first entry back once
            QTest::keyClick(grid.txtEntry, Qt::Key_Return);
        return grid.GetText(row, col);
    }

    void applyDepositToFees(const QString& amount, const QString& voucher)
    {
        modals.On<frmShowAllocationPF>([this, amount, voucher](frmShowAllocationPF& list) {
            modals.On<frmApplyPF>([this, amount, voucher](frmApplyPF& w) {
                ASSERT_GE(w.grdDoctor->Rows(), 2);
                EXPECT_EQ(w.grdDoctor->GetText(1, 1), "1001");
                EXPECT_EQ(lang::CurrencyOrZero(typeFeeApplied(w, amount)), lang::CurrencyOrZero(amount));
                w.txtRvNum->setText(voucher);
                dialogs.Expect("Data was successfully saved.");
                w.cmdIssue->click();
            });
            list.txtORNum->setText("ZAMORA");
            list.cmdFind[1]->click();
            list.Unload();
        });
        const int shown = modals.Shown<frmApplyPF>();
        frmMain::Default().Item("mnuDepositToPF")->trigger();
        EXPECT_EQ(modals.Shown<frmApplyPF>(), shown + 1);
    }

    // Who answers what a window tells: the fixture's scripted dialogs, which expect the save's success, or the test's
    // own dialogs, installed over them, which keep whatever the window tells (a cell refused, no success).
    enum class Told {
        Scripted,
        ByTheTest
    };

    // The employees' salary deduction list of the class S (mnuSalaryDeduction): `bill` of the stay's hospital bill
    // and `fee` of doctor 1001's fee typed, then saved; answers what the doctor's cell showed once typed.
    QString salaryDeduction(const QString& bill, const QString& fee, Told told = Told::Scripted)
    {
        const QString client = ModTOLV::ClientCode;
        ModTOLV::ClientCode = "QWT";
        const auto shown = std::make_shared<QString>();
        modals.On<frmSalaryDeduction>([this, bill, fee, told, shown](frmSalaryDeduction& w) {
            support::Focus(w.txtClass[0]);
            support::Type(w.txtClass[0], "S");
            support::Press(w.txtClass[0], Qt::Key_Tab);
            support::Click(w.cmdOptions[0]);
            ui::BillingGrid& grid = *w.grdList;
            int row = 0;
            for (int r = 1; r < grid.GridRows(); ++r)
                if (grid.CellText(r, frmSalaryDeduction::colIDNum) == stay)
                    row = r;
            ASSERT_GT(row, 0);
            support::TypeInCell(grid, row, frmSalaryDeduction::colHBDeduction, bill);
            modals.On<frmSalaryDeductionMD>([fee, shown](frmSalaryDeductionMD& p) {
                ASSERT_GE(p.grdProf->GridRows(), 2);
                support::TypeInCell(*p.grdProf, 1, 4, fee);
                *shown = p.grdProf->CellText(1, 4);
                p.cmdSave->click();
                // A cell the split refuses leaves it open.
                if (p.IsLoaded())
                    p.Unload();
            });
            support::TypeInCell(grid, row, frmSalaryDeduction::colMDDeduction, "1");
            if (told == Told::Scripted)
                dialogs.Expect("Data sucessfully save!");
            support::Click(w.cmdOptions[2]);
            if (w.IsLoaded())
                w.Unload();
        });
        frmMain::Default().Item("mnuSalaryDeduction")->trigger();
        ModTOLV::ClientCode = client;
        return *shown;
    }

    // The stay's package (PKE01) saved from the package window: answers what the deal moved on the hospital bill,
    // the package's price less its charges, as the window shows them.
    lang::Currency savePackageDeal()
    {
        const auto moved = std::make_shared<lang::Currency>();
        modals.On<frmPackageEntry>([this, moved](frmPackageEntry& w) {
            w.txtPackageCode->setFocus();
            w.txtPackageCode->clear();
            QTest::keyClicks(w.txtPackageCode, "PKE01");
            QTest::keyClick(w.txtPackageCode, Qt::Key_Return);
            *moved = lang::CurrencyOrZero(w.lblPackageDeal->text()) - lang::CurrencyOrZero(w.lblActualPackage->text());
            EXPECT_EQ(lang::CurrencyOrZero(w.lblPackageDeal->text()), lang::Currency(500));
            dialogs.Expect("Data successfully saved!");
            w.Command2->click();
        });
        // The package button stays hidden on the ledger; its command opens the window for the stay.
        const int shown = modals.Shown<frmPackageEntry>();
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions_Click(15); });
        EXPECT_EQ(modals.Shown<frmPackageEntry>(), shown + 1);
        return *moved;
    }

    // The stay's bill recomputed from its ledger, as a transmittal wants it after any change.
    void recompute(const QString& ofStay)
    {
        dialogs.Expect("Patient's confinement bill has been recomputed");
        openLedger(ofStay, [](PatientsLedgerBase& w) { w.cmdOptions[10]->click(); });
    }
    // Bills the account's part of `ofStay` by a transmittal (the stay recomputed first); answers the invoice its
    // lines were stamped with.
    QString transmit(const QString& account, const QString& ofStay)
    {
        recompute(ofStay);
        report::ShowRecorder shows;
        modals.On<frmInvoicing>([account, ofStay](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], account);
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == ofStay) {
                    w.grdPatients->SetRow(row);
                    w.cmdOptions[0]->click();
                }
            EXPECT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), ofStay);
            w.cmdSave->click();
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        return scalar("Select Max(InvoiceNum) From Billing..tbTolvLedger Where IDNum = '" + ofStay +
                      "' And AccountNum = '" + account + "'")
            .toString();
    }

    // What a new transmittal of `account` lists of `ofStay` to bill, as its window's list of patients shows it, read
    // and the window closed unsaved; nothing when it does not list the stay.
    lang::Currency transmittalOffer(const QString& account, const QString& ofStay)
    {
        const auto amount = std::make_shared<lang::Currency>();
        modals.On<frmInvoicing>([amount, account, ofStay](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], account);
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == ofStay)
                    *amount += lang::CurrencyOrZero(w.grdPatients->TextMatrix(row, 4));
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        return *amount;
    }

    // The employer's receipt (LS7771 unless named) allocated to the stay (mnuSubAllocationOfPayment), the stay's row
    // picked among the account's: `bill` of the hospital bill, and the doctor's fee the window proposes with it;
    // answers what it moved on the fees. Through the adjustment window (`command` mnuAdjustmentCorrection) the same
    // is taken back to the receipt.
    lang::Currency allocateReceipt(const QString& bill, const QString& receipt = "LS7771",
                                   const char* command = "mnuSubAllocationOfPayment")
    {
        const auto feesMoved = std::make_shared<lang::Currency>();
        modals.On<frmShowAllocation>([this, bill, receipt, feesMoved](frmShowAllocation& picker) {
            support::Activate(&picker);
            support::Type(picker.txtORNum, receipt);
            support::Click(picker.cmdFind[1]);
            ASSERT_EQ(picker.lvwLookUp->Count(), 1);
            support::Click(picker.cmdFind[0]);
            ASSERT_GE(picker.lvwPatients->Rows(), 2);
            for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
                if (picker.lvwPatients->TextMatrix(row, 6) == stay)
                    picker.lvwPatients->SetRow(row);
            modals.On<frmAllocationPayment>([this, bill, feesMoved](frmAllocationPayment& w) {
                EXPECT_EQ(w.AdmissionNumber, stay);
                support::Focus(w.txtAmount[3]);
                support::Type(w.txtAmount[3], bill);
                dialogs.Expect("With WithHolding Tax?").Answer(ui::vbNo);
                support::Press(w.txtAmount[3], Qt::Key_Return);
                dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
                dialogs.Expect("Data has been successfully saved!");
                lang::Currency fees;
                for (int row = 1; row < w.grdRevenueEntry->Rows(); ++row)
                    fees += lang::CurrencyOrZero(w.grdRevenueEntry->TextMatrix(row, 5));
                *feesMoved = lang::Currency() - fees;
                support::Click(w.cmdOptions[0]);
            });
            support::Click(picker.cmdSelect);
            picker.Unload();
        });
        const int shown = modals.Shown<frmAllocationPayment>();
        frmMain::Default().Item(command)->trigger();
        EXPECT_EQ(modals.Shown<frmAllocationPayment>(), shown + 1);
        return *feesMoved;
    }

    // A refund voucher from the stay's ledger paying `amount` of its credit to doctor 1001, no tax withheld.
    void refundToDoctor(const QString& amount) { refundVoucher(stay, amount, 2, "1001"); }
    // A refund voucher from the ledger of `ofStay` of `amount`, of the refund type option `type`; to `doctor` where
    // one is named, the doctor's tax withheld from the payment as the window computes it when `withholdTax`, and the
    // doctor's payment typed over as `typedPayment` where one is given (the rest goes to the recipient).
    void refundVoucher(const QString& ofStay, const QString& amount, int type, const QString& doctor = {},
                       bool withholdTax = false, const QString& typedPayment = {})
    {
        report::ShowRecorder voucher;
        modals.On<frmRefundVoucher>([this, amount, type, doctor, withholdTax, typedPayment](frmRefundVoucher& w) {
            support::Click(w.cmdNew);
            support::Focus(w.txtAmount);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, amount);
            w.optRefundType[type]->click();
            if (!doctor.isEmpty()) {
                support::Type(w.txtDoctor, doctor);
                dialogs.Expect("Do you wish to withhold tax?").Answer(withholdTax ? ui::vbYes : ui::vbNo);
                support::Press(w.txtDoctor, Qt::Key_Return);
                EXPECT_EQ(lang::CurrencyOrZero(w.txtPayment->text()) +
                              lang::CurrencyOrZero(w.txtWithHoldingTax->text()),
                          lang::CurrencyOrZero(amount));
                EXPECT_EQ(lang::CurrencyOrZero(w.txtWithHoldingTax->text()).IsZero(), !withholdTax);
                if (!typedPayment.isEmpty()) {
                    support::Focus(w.txtPayment);
                    w.txtPayment->selectAll();
                    support::Type(w.txtPayment, typedPayment);
                    support::Press(w.txtPayment, Qt::Key_Tab);
                    EXPECT_EQ(lang::CurrencyOrZero(w.txtPayment->text()), lang::CurrencyOrZero(typedPayment));
                }
            }
            dialogs.Expect("Data was successfully saved.");
            support::Click(w.cmdIssue);
            w.Unload();
        });
        const int shown = modals.Shown<frmRefundVoucher>();
        openLedger(ofStay, [](PatientsLedgerBase& w) { w.cmdOptions[5]->click(); });
        EXPECT_EQ(modals.Shown<frmRefundVoucher>(), shown + 1);
    }

    // The stay's lines of every kind, each through its window at the server's clock (the deposit of 12/01 aside): the
    // laboratory and doctor 1001's fee, a fee payment, the cashier's deposit applied in part to the fee, a salary
    // deduction of the bill and of the fee, a partition giving C0002 a share of both, the senior citizen's discount
    // with the doctor's share, the package deal, the patient's payment of `personalPayment`, part of the credit
    // refunded to the doctor, and a later charge, so that the stay owes again.
    void enterEveryKindOfLine(const lang::Currency& personalPayment)
    {
        transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
        transactionEntry(3, {"FP", "1001", "FP7771", "1", "100", "", ""});
        data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, "
                       "TransDate) VALUES ('7000771', 'DP7771', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')");
        applyDepositToFees("100", "AF7771");
        salaryDeduction("100", "50");
        partitionFromLedger({{"C0002", "100", "50"}});
        seniorDiscount();
        savePackageDeal();
        transactionEntry(3, {"PY", "PY7771", "1", personalPayment.ToString(), ""});
        refundToDoctor("20");
        transactionEntry(3, {"LB", "LB103", "CS7772", "4", "", "", ""});
    }

    // A payment typed in transaction entry under `account` (the account box), receipt `receipt`.
    void paymentOf(const QString& account, const QString& receipt, const QString& amount)
    {
        modals.On<frmTransactionEntry>([=, this](frmTransactionEntry& w) {
            support::Focus(w.txtAccount[0]);
            w.txtAccount[0]->selectAll();
            QTest::keyClicks(w.txtAccount[0], account);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
            EXPECT_EQ(w.txtAccount[0]->text(), account);
            type(w, {"PY", receipt, "1", amount, ""});
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions[0]->click();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    }

    // The stay given another account from the main window's "Update of Account Number" (the personal account by
    // its button when `account` is empty).
    void moveStayTo(const QString& account)
    {
        openLedger(stay, [](PatientsLedgerBase&) {});
        frmMain::Default().Item("mnuUpdateOfAccountNumber")->trigger();
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        ASSERT_TRUE(w.IsLoaded());
        support::Activate(&w);
        if (account.isEmpty()) {
            support::Click(w.cmdPersonal);
        } else {
            support::Focus(w.txtAccount[0]);
            QTest::keyClicks(w.txtAccount[0], account);
            QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        }
        dialogs.Expect("Data successfully saved!");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
    }

    // ---- Readers ----

    // The numbers a layout prints, line by line, of the lines of `kind` (those naming `naming`, when given).
    static QList<QList<lang::Currency>> printed(const QString& file, const QVariantList& values, report::LineKind kind,
                                                const QString& naming = {})
    {
        return support::PrintedNumbers(ModTOLV::ReportsFolder + file, values, kind, naming);
    }
    static lang::Currency lastOfEach(const QList<QList<lang::Currency>>& lines)
    {
        lang::Currency sum;
        for (const QList<lang::Currency>& line : lines)
            sum += line.last();
        return sum;
    }
    // The detailed aging's balance of the stay, of one of its accounts or of all.
    lang::Currency aged(bool withFees, const QString& account = {})
    {
        lang::Currency owed;
        for (const QList<QVariant>& row :
             rowsOf(QString("Billing..sp_TOLV_RepAgingReport '01/01/2026', '12/31/2026 23:59:59.99', '', '', '0', '%1'")
                        .arg(withFees ? "1" : "0")))
            if (row.value(1).toString() == stay && (account.isEmpty() || row.value(0).toString() == account))
                owed += money(row.value(5));
        return owed;
    }

    // The statement of an account printed from the main window's Statement of Account for the stay selected in the
    // searcher (no ledger open), the option of the statement window chosen: what it states is due from the account.
    lang::Currency statementOf(const QString& account, int option)
    {
        // A search of the patient that finds one stay opens its ledger: closed at once, the stay stays selected.
        modals.On<frmPatientsLedger>([](frmPatientsLedger& w) { w.Unload(); });
        modals.On<frmPatientsLedgerV1>([](frmPatientsLedgerV1& w) { w.Unload(); });
        search("ZAMORA");
        frmSearcher& searcher = frmSearcher::Default();
        for (int r = 0; r < searcher.lvwLookUpRows->rowCount(); ++r)
            if (searcher.lvwLookUpRows->Text(r, 1) == stay) {
                searcher.lvwLookUp->setCurrentIndex(searcher.lvwLookUpRows->index(r, 0));
                searcher.lvwLookUp->selectRow(r);
            }
        report::ShowRecorder shows;
        frmMain::Default().Item("mnuSOA")->trigger();
        frmStatementOfAccountOptions& w = frmStatementOfAccountOptions::Default();
        EXPECT_TRUE(w.IsLoaded());
        const QString company =
            account == "00007771"
                ? scalar("Select LastName + ', ' + FirstName + ' ' + MiddleName From Patient_Data..tbMaster Where "
                         "HospNum = '00007771'")
                      .toString()
                : scalar("Select Company From Build_File..tbCoCompany Where AccountNum = '" + account + "'").toString();
        const int index = w.cboAccount->findText(company);
        EXPECT_GE(index, 0) << company.toStdString();
        w.cboAccount->setFocus();
        w.cboAccount->setCurrentIndex(index);
        emit w.cboAccount->activated(index);
        w.optOptions[option]->click();
        w.Unload();
        if (shows.Records().isEmpty())
            return lang::Currency::FromDouble(-999999);
        QTemporaryDir out;
        const QString text = RenderedStatement(shows.Records().last(), out.filePath("statement.pdf"));
        QRegularExpressionMatch found;
        for (const QRegularExpressionMatch& match :
             QRegularExpression("balance due from this account +(\\()?([-0-9,.]+)",
                                QRegularExpression::CaseInsensitiveOption)
                 .globalMatch(text))
            found = match;
        EXPECT_TRUE(found.hasMatch()) << text.toStdString();
        const lang::Currency amount = lang::CurrencyOrZero(found.captured(2));
        return found.captured(1).isEmpty() ? amount : lang::Currency() - amount;
    }

    QString stay = "7000771";
};

} // namespace app_tests
