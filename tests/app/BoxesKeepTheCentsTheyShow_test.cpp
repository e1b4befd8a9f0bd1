#include "Answers.h"
#include "ReceivableStay.h"
#include "accounts/frmARRegistration.h"
#include "doctors/frmDoctorBF.h"
#include "lookup/frmKelvane.h"
#include "platform/ui/DatePicker.h"

namespace {

using lang::Currency;

using app_tests::Answers;

// The employees' stay of the receivable course, with its laboratory and doctor 1001's fee to pay or share out:
// each scenario types an odd amount or a long text as the clerk does, saves, and reads back what the database keeps.
class BoxesReview : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
    }

    // 200.00 of deposit DP7771 applied to doctor 1001's fee from the deposits' list (mnuDepositToPF): `amount` typed
    // into the fee's payment cell and left with Enter, `voucher` typed into the voucher box, then Issue; answers what
    // the payment cell showed.
    QString applyDepositToFee(const QString& amount, const QString& voucher)
    {
        data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, "
                       "TransDate) VALUES ('" +
                       stay + "', 'DP7771', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')");
        report::ShowRecorder application;
        const auto shown = std::make_shared<QString>();
        modals.On<frmShowAllocationPF>([=, this](frmShowAllocationPF& list) {
            modals.On<frmApplyPF>([=, this](frmApplyPF& w) {
                *shown = typeFeeApplied(w, amount);
                support::Focus(w.txtRvNum);
                w.txtRvNum->clear();
                QTest::keyClicks(w.txtRvNum, voucher);
                voucherShown = w.txtRvNum->text();
                w.cmdIssue->click();
                if (w.IsLoaded())
                    w.Unload();
            });
            list.txtORNum->setText("ZAMORA");
            list.cmdFind[1]->click();
            list.Unload();
        });
        frmMain::Default().Item("mnuDepositToPF")->trigger();
        return *shown;
    }
    QString voucherShown; // the document number as its box showed it once typed
    // The out-patient stays that have lines, as a list for "Not In (...)".
    QString stays()
    {
        QStringList quoted{"''"};
        for (const QList<QVariant>& row : rowsOf("Select Distinct IDNum From Billing..tbBillOPDailyOut"))
            quoted << "'" + row.value(0).toString() + "'";
        return quoted.join(", ");
    }
};

// ---- Amount cells and boxes: what the box shows once left is what the database keeps ----

TEST_F(BoxesReview, ADepositAppliedToAFeeKeepsTheCentsTheCellShows)
{
    dialogs.Expect("Data was successfully saved.");
    const QString shown = applyDepositToFee("100.125", "AF7771");
    EXPECT_EQ(lang::CurrencyOrZero(shown), Currency::FromDouble(100.13)) << shown.toStdString();
    QStringList all;
    for (const QList<QVariant>& row :
         rowsOf("Select RevenueID, Amount From Billing..tbBillDailyBill Where RefNum = 'AF7771'"))
        all << row.value(0).toString() + " " + QString::number(row.value(1).toDouble(), 'f', 4);
    EXPECT_FALSE(all.isEmpty());
    EXPECT_EQ(all.filter(QRegularExpression("[1-9]$")), QStringList()) << all.join(" | ").toStdString();
}

// A voucher number longer than the lines keep is stopped in its box or refused by the window: never cut on the save,
// never the server's words naming no box.
TEST_F(BoxesReview, AVoucherNumberLongerThanItsLinesKeepIsStoppedOrRefused)
{
    const QString voucher = "AF" + QString(28, QLatin1Char('7'));
    Answers answers;
    applyDepositToFee("100", voucher);
    QStringList kept;
    for (const QList<QVariant>& row :
         rowsOf("Select Distinct RefNum From Billing..tbBillDailyBill Where RefNum Like 'AF%'"))
        kept << row.value(0).toString();
    // Stopped in its box, the number is kept as the box shows it.
    EXPECT_TRUE(kept.isEmpty() || kept == QStringList{voucherShown}) << kept.join(" | ").toStdString();
    EXPECT_LE(voucherShown.size(), 20);
    EXPECT_TRUE(answers.told.filter("truncated", Qt::CaseInsensitive).isEmpty())
        << answers.told.join(" | ").toStdString();
}

// ---- Numbers past their column's precision ----

// A withholding tax past the three whole digits its numeric(5,2) keeps is refused at its box, naming it; nothing
// stored.
TEST_F(BoxesReview, ADoctorsWithholdingTaxPastItsColumnIsRefusedNamingTheBox)
{
    const QVariant before = scalar("Select WithholdingTax From Build_File..tbCoDoctor Where DoctorID = '1001'");
    Answers answers;
    modals.On<frmDoctorBF>([&](frmDoctorBF& w) {
        support::Activate(&w);
        support::Click(w.cmdEdit);
        support::Focus(w.txtWithTax);
        w.txtWithTax->selectAll();
        support::Type(w.txtWithTax, "1000");
        support::Press(w.txtWithTax, Qt::Key_Tab);
        w.cmdSave->click();
        if (w.IsLoaded())
            w.Unload();
    });
    frmMain::Default().Item("mnuDoctor")->trigger();
    EXPECT_EQ(scalar("Select WithholdingTax From Build_File..tbCoDoctor Where DoctorID = '1001'"), before);
    EXPECT_FALSE(answers.told.contains("Doctor information was updated in the build file."))
        << answers.told.join(" | ").toStdString();
    EXPECT_FALSE(answers.told.filter("With Holding Tax").isEmpty()) << answers.told.join(" | ").toStdString();
}

// The partition keeps the cents its boxes and its fee question show: half a cent typed for the hospital bill's share
// and answered for the doctor's share is stored as the whole cent, in the partition and in the moved lines alike.
TEST_F(BoxesReview, APartitionOfHalfACentKeepsTheCentsItShows)
{
    partitionFromLedger({{"C0002", "100.125", "100.125"}});
    QStringList shares;
    for (const QList<QVariant>& row : rowsOf("Select AccountNum, HospBill, ProfFee From Billing..tbTolvPartition "
                                             "Where IDNum = '" +
                                             stay + "' And AccountNum = 'C0002'"))
        shares << row.value(0).toString() + " " + QString::number(row.value(1).toDouble(), 'f', 4) + " " +
                      QString::number(row.value(2).toDouble(), 'f', 4);
    EXPECT_EQ(shares, QStringList{"C0002 100.1300 100.1300"});
    QStringList lines;
    for (const QList<QVariant>& row :
         rowsOf("Select RevenueID, Amount From Billing..tbBillDailyBill Where IDNum = '" + stay + "'"))
        lines << row.value(0).toString() + " " + QString::number(row.value(1).toDouble(), 'f', 4);
    EXPECT_EQ(lines.filter(QRegularExpression("[1-9]$")), QStringList()) << lines.join(" | ").toStdString();
}

// A fee share answered with text that is no amount moves nothing: "1-2" is not the 1.00 or the -1.00 it starts with.
TEST_F(BoxesReview, AFeeShareThatIsNoAmountIsRefusedAndMovesNothing)
{
    for (const char* typed : {"1-2", "1,2,", "0.001"}) {
        SCOPED_TRACE(typed);
        bool refused = false;
        const auto share = [&](TransferAccountBase& w) {
            const int slot = w.Spec().partitionSlots[0];
            enterInPartition(w, w.txtAccount[slot], "C0002");
            w.grdDoctor[w.Spec().primarySlot]->SetRow(1);
            dialogs.ExpectInput("Amount To Transfer").Answer(typed);
            dialogs.Expect("Amount entered is either Zero (0) or greater than Total Amount").WhileShown([&refused] {
                refused = true;
            });
            support::Click(w.cmdAdd);
            w.Unload();
        };
        modals.On<frmTransferAccount>(share);
        modals.On<frmTransferAccountV3>(share);
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
        EXPECT_TRUE(refused);
        dialogs.Verify();
    }
}

// A quantity of more decimals than the line keeps: the quantity and the amount the grid shows are those stored, and
// the quantity is kept to the two decimals its column holds (2.675 as 2.68, as the hospital's server keeps it).
TEST_F(BoxesReview, AChargedQuantityIsKeptToTheTwoDecimalsItsColumnHolds)
{
    QString quantity, amount;
    modals.On<frmTransactionEntry>([&](frmTransactionEntry& w) {
        type(w, {"LB", "LB101", "CS7772", "2.675", "", ""});
        for (int r = w.grdRevenueEntry->Rows() - 1; r >= 1; --r)
            if (w.grdRevenueEntry->TextMatrix(r, 1) == "LB101" || w.grdRevenueEntry->TextMatrix(r, 2) == "LB101") {
                quantity = w.grdRevenueEntry->TextMatrix(r, posting::colQuantity);
                amount = w.grdRevenueEntry->TextMatrix(r, posting::colAmount);
            }
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions[0]->click();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
    const QList<QList<QVariant>> rows =
        rowsOf("Select Quantity, Amount From Billing..tbBillDailyBill Where RefNum = 'CS7772'");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(lang::CurrencyOrZero(quantity), Currency::FromDouble(rows[0].value(0).toDouble()))
        << quantity.toStdString() << " shown, " << rows[0].value(0).toString().toStdString() << " stored";
    EXPECT_EQ(lang::CurrencyOrZero(amount), money(rows[0].value(1)))
        << amount.toStdString() << " shown, " << rows[0].value(1).toString().toStdString() << " stored";
    EXPECT_EQ(Currency::FromDouble(rows[0].value(0).toDouble()), Currency::FromDouble(2.68));
}

// The control number a transmittal asks for is kept whole or refused where it is asked; a number longer than the
// ledger keeps is never cut on the save nor refused by the server's words naming nothing.
TEST_F(BoxesReview, AControlNumberLongerThanTheLedgerKeepsIsRefusedWhereItIsAsked)
{
    const QString client = ModTOLV::ClientCode;
    ModTOLV::ClientCode = "TRUO";
    data_->Execute("Update Build_File..tbCoCompany Set isControlNum = 1 Where AccountNum = 'E0777'");
    recompute(stay);
    // One character more than the ledger's ControlNum holds.
    const QString number = "CN-" + QString(18, QLatin1Char('7'));
    report::ShowRecorder shows;
    QStringList told;
    modals.On<frmInvoicing>([&](frmInvoicing& w) {
        w.chkExcludeDate->click();
        w.optPatientType[2]->click();
        QTest::keyClicks(w.txtAccount[0], "E0777");
        w.cmdSearchPatients->click();
        Answers answers(number);
        for (int row = 1; row < w.grdPatients->Rows(); ++row)
            if (w.grdPatients->TextMatrix(row, 2) == stay) {
                w.grdPatients->SetRow(row);
                w.cmdOptions[0]->click();
            }
        w.cmdSave->click();
        told = answers.told;
        w.Unload();
    });
    frmMain::Default().Item("mnuInvoicingNew")->trigger();
    ModTOLV::ClientCode = client;
    QStringList kept;
    for (const QList<QVariant>& row :
         rowsOf("Select ControlNum From Billing..tbTolvLedger Where IDNum = '" + stay + "' And ControlNum <> ''"))
        kept << row.value(0).toString();
    EXPECT_TRUE(kept.isEmpty() || kept == QStringList(kept.size(), number)) << kept.join(" | ").toStdString();
    EXPECT_TRUE(told.filter("truncated", Qt::CaseInsensitive).isEmpty()) << told.join(" | ").toStdString();
    EXPECT_TRUE(told.contains("The Control Number takes no more than 20 characters."))
        << told.join(" | ").toStdString();
}

// The opening balance of a new out-patient with doctor 1001's fee typed into the fee grid's amount cell and left with
// `leave`, then saved; answers every message the window showed.
QStringList openingBalance(support::ModalHooks& modals, const QString& fee, Qt::Key leave)
{
    Answers answers;
    modals.On<frmKelvane>([](frmKelvane& f) {
        f.HospNumber.clear();
        f.Hide();
    });
    // The doctor's code typed in the grid is looked up; the list answers with doctor 1001.
    modals.On<components::frmCodeList>([](components::frmCodeList& list) {
        for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
            if (list.lvwList->topLevelItem(i)->text(0) == "1001")
                list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
        list.cmdSelect_Click();
    });
    frmMain::Default().Item("mnuManualPostingNew")->trigger();
    frmARRegistration& w = frmARRegistration::Default();
    support::Activate(&w);
    w.txtPatientName[1]->setText("MARIA");
    w.txtPatientName[0]->clear();
    support::Type(w.txtPatientName[0], "QUIAMBAO");
    support::Press(w.txtPatientName[0], Qt::Key_Return);
    support::Activate(&w);
    w.dtpAdmDate->SetValue(QDate(2026, 12, 1));
    w.dtpDcrDate->SetValue(QDate(2026, 12, 5));
    support::TypeInCell(*w.grdProfFee, 1, 2, "1001");
    EXPECT_EQ(w.grdProfFee->CellText(1, 2), "1001");
    // Back from the doctors' list, the clerk is in the fee's cell.
    EXPECT_EQ(w.grdProfFee->CurrentCol(), 4);
    support::Activate(&w);
    w.grdProfFee->Entry()->setFocus(Qt::ActiveWindowFocusReason);
    w.grdProfFee->Entry()->clear();
    support::Type(w.grdProfFee->Entry(), fee);
    support::Press(w.grdProfFee->Entry(), leave);
    support::Click(w.cmdOptions[0]);
    if (w.IsLoaded())
        w.Unload();
    return answers.told;
}

TEST_F(BoxesReview, AnOpeningBalancesFeeOfHalfACentKeepsTheCentsTheCellShows)
{
    for (Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Enter");
        const QString before = stays();
        const QStringList told = openingBalance(modals, "100.125", leave);
        EXPECT_TRUE(told.contains("Data successfully saved!")) << told.join(" | ").toStdString();
        QStringList fees;
        for (const QList<QVariant>& row :
             rowsOf("Select Amount From Billing..tbBillOPDailyOut Where RevenueID = 'MD' And IDNum Not In (" + before +
                    ")"))
            fees << QString::number(row.value(0).toDouble(), 'f', 4);
        EXPECT_EQ(fees, QStringList{"100.1300"});
    }
}

// A fee that is no amount is refused in its cell, by the window's words: never the server's, with nothing stored.
TEST_F(BoxesReview, AnOpeningBalancesFeeThatIsNoAmountIsRefusedByTheWindow)
{
    for (const char* typed : {"1-2", "-", "1-"}) {
        SCOPED_TRACE(typed);
        const QString before = stays();
        const QStringList told = openingBalance(modals, typed, Qt::Key_Tab);
        EXPECT_FALSE(told.contains("Data successfully saved!")) << told.join(" | ").toStdString();
        EXPECT_TRUE(told.contains("Please enter a valid amount!")) << told.join(" | ").toStdString();
        EXPECT_TRUE(told.filter("converting", Qt::CaseInsensitive).isEmpty()) << told.join(" | ").toStdString();
        EXPECT_EQ(scalar("Select Count(*) From Billing..tbBillOPDailyOut Where IDNum Not In (" + before + ")").toInt(),
                  0);
    }
}

} // namespace
