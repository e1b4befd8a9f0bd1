#include "Answers.h"
#include "ReceivableStay.h"
#include "accounts/frmLOAInfo.h"
#include "accounts/frmPatientMasterFileInfo.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "breakdown/frmSOABreakDownPartitionVer2.h"
#include "breakdown/frmSOABreakdownPerItem.h"
#include "doctors/frmDoctorBF.h"
#include "notes/frmPromisory.h"
#include "notes/frmReminderLetter.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ColumnBox.h"

#include <QMap>
#include <QTextEdit>
#include <memory>

namespace {

using lang::Currency;

using app_tests::Answers;

// The employees' stay of the receivable course with its laboratory and doctor 1001's fee: each scenario types, as the
// clerk does, an odd amount or a text longer than its column into a box, cell or question of a window reached from
// the menus, the ledger or another window, and reads back what the database keeps.
class BoxesFinalReview : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
    }
    void TearDown() override
    {
        settings::DeleteSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE");
        ReceivableStay::TearDown();
    }

    // Every amount of the stay's lines and of `reference`'s lines, with four decimals: a fraction of a cent shows as a
    // last digit that is not 0.
    QStringList amountsWithFractions(const QString& where)
    {
        QStringList odd;
        for (const char* table : {"Billing..tbBillDailyBill", "Billing..tbBillOPDailyOut"})
            for (const QList<QVariant>& row :
                 rowsOf(QString("Select RefNum, RevenueID, Amount From %1 Where %2").arg(table, where))) {
                const QString amount = QString::number(row.value(2).toDouble(), 'f', 4);
                if (!amount.endsWith("00"))
                    odd << row.value(0).toString() + " " + row.value(1).toString() + " " + amount;
            }
        return odd;
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }

    // The refund voucher from the stay's ledger: `amount` typed into its amount box, doctor 1001 as the payee,
    // `recipient` typed into the recipient's box, then Issue.
    void refund(const QString& amount, const QString& recipient, Qt::Key leave = Qt::Key_Tab)
    {
        report::ShowRecorder voucher;
        modals.On<frmRefundVoucher>([this, amount, recipient, leave](frmRefundVoucher& w) {
            support::Click(w.cmdNew);
            support::Focus(w.txtAmount);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, amount);
            support::Press(w.txtAmount, leave);
            amountShown = w.txtAmount->text();
            w.optRefundType[2]->click();
            support::Type(w.txtDoctor, "1001");
            support::Press(w.txtDoctor, Qt::Key_Return);
            if (!recipient.isEmpty()) {
                support::Focus(w.txtRecipient);
                w.txtRecipient->selectAll();
                support::Type(w.txtRecipient, recipient);
                recipientShown = w.txtRecipient->text();
            }
            if (watching)
                watching->keepAtSuccess(w.txtAmount, amountAtSave);
            support::Click(w.cmdIssue);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[5]->click(); });
    }
    QString amountShown, recipientShown;
    Answers* watching = nullptr; // keeps what the amount box shows when the save tells success
    QString amountAtSave;
    void checkRefundOfHalfACent(const Answers& answers);
    void checkAllocationOfHalfACent();
    void checkTwoHmoOfHalfACent(Qt::Key leave);

    // The employer's receipt LS7771 allocated to the stay from the menu: `bill` typed into the hospital bill's share
    // and left with Enter, no tax withheld, then saved; answers what the share's box showed.
    QString allocate(Answers& answers, const QString& bill, Qt::Key leave = Qt::Key_Return)
    {
        answers.no << "With WithHolding Tax?";
        const auto shown = std::make_shared<QString>();
        modals.On<frmShowAllocation>([this, answers = &answers, bill, leave, shown](frmShowAllocation& picker) {
            support::Activate(&picker);
            support::Type(picker.txtORNum, "LS7771");
            support::Click(picker.cmdFind[1]);
            ASSERT_EQ(picker.lvwLookUp->Count(), 1);
            support::Click(picker.cmdFind[0]);
            modals.On<frmAllocationPayment>([this, answers, bill, leave, shown](frmAllocationPayment& w) {
                support::Focus(w.txtAmount[3]);
                w.txtAmount[3]->selectAll();
                support::Type(w.txtAmount[3], bill);
                support::Press(w.txtAmount[3], leave);
                *shown = w.txtAmount[3]->text();
                answers->keepAtSuccess(w.txtAmount[3], amountAtSave);
                support::Click(w.cmdOptions[0]);
                if (w.IsLoaded())
                    w.Unload();
            });
            support::Click(picker.cmdSelect);
            picker.Unload();
        });
        frmMain::Default().Item("mnuSubAllocationOfPayment")->trigger();
        return *shown;
    }

    // The departmental breakdown of the stay's statement from the ledger's statement options: `fee` typed into the
    // HMO/Comp cell of doctor 1001's fee, then saved; answers what the cell showed.
    QString departmentalBreakdown(const QString& fee) { return feeBreakdown<frmSOABreakDownPartition>(fee, 6, false); }
    // The same from the itemized breakdown, whose doctors' HMO/Comp is column 8.
    QString itemizedBreakdown(const QString& fee) { return feeBreakdown<frmSOABreakdownPerItem>(fee, 8, true); }
    template <class Breakdown>
    QString feeBreakdown(const QString& fee, int column, bool itemized)
    {
        report::ShowRecorder shows;
        const auto shown = std::make_shared<QString>();
        modals.On<frmStatementOfAccountOptions>([this, fee, column, itemized, shown](frmStatementOfAccountOptions& w) {
            modals.On<Breakdown>([fee, column, shown](Breakdown& b) {
                // The HMO's share, chosen from the accounts of the stay.
                for (int i = 0; i < b.cboAccount->count(); ++i)
                    if (b.cboAccount->itemText(i) != "SANTOS, MARIA" && !b.cboAccount->itemText(i).isEmpty()) {
                        b.cboAccount->setCurrentIndex(i);
                        emit b.cboAccount->activated(i);
                        break;
                    }
                ctlGrid& grid = *b.grdProfFee;
                for (int r = 1; r < grid.Rows(); ++r)
                    if (grid.GetText(r, 0) == "MD")
                        *shown = typeInGrid(grid, r, column, fee);
                support::Click(b.optOptions);
                if (b.IsLoaded())
                    b.Unload();
            });
            (itemized ? w.mnuItemized : w.mnuDepartmental)->trigger();
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        return *shown;
    }

    // The two-HMO breakdown of the stay's statement (client YUTE, the departmental statement from the ledger's
    // statement options): `incremental` typed into the primary account's incremental cost and `share` into the
    // primary HMO's cell of the laboratory line, then saved; answers what the box and the cell showed.
    std::pair<QString, QString> twoHmoBreakdown(const QString& incremental, const QString& share,
                                                Qt::Key leave = Qt::Key_Tab)
    {
        const QString was = ModTOLV::ClientCode;
        ModTOLV::ClientCode = "YUTE";
        report::ShowRecorder shows;
        const auto shown = std::make_shared<std::pair<QString, QString>>();
        modals.On<frmStatementOfAccountOptions>(
            [this, incremental, share, leave, shown](frmStatementOfAccountOptions& w) {
                modals.On<frmSOABreakDownPartitionVer2>(
                    [this, incremental, share, leave, shown](frmSOABreakDownPartitionVer2& b) {
                        support::Focus(b.txtPrimaryIncremental);
                        b.txtPrimaryIncremental->selectAll();
                        support::Type(b.txtPrimaryIncremental, incremental);
                        support::Press(b.txtPrimaryIncremental, leave);
                        shown->first = b.txtPrimaryIncremental->text();
                        ctlGrid& grid = *b.grdHospCharges;
                        for (int r = 1; r < grid.Rows(); ++r)
                            if (grid.GetText(r, 0) == "LB")
                                shown->second = typeInGrid(grid, r, 5, share);
                        if (watching)
                            watching->keepAtSuccess(b.txtPrimaryIncremental, amountAtSave);
                        support::Click(b.optOptions[0]);
                        if (b.IsLoaded())
                            b.Unload();
                    });
                w.mnuDepartmental->trigger();
                w.Unload();
            });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        ModTOLV::ClientCode = was;
        return *shown;
    }

    // 200.00 of deposit DP7771 applied to doctor 1001's fee from the deposits' list: `amount` typed into the fee's
    // payment cell, then Issue under voucher AF7771; answers what the cell showed.
    QString applyDeposit(const QString& amount)
    {
        const auto shown = std::make_shared<QString>();
        report::ShowRecorder application;
        modals.On<frmShowAllocationPF>([this, amount, shown](frmShowAllocationPF& list) {
            modals.On<frmApplyPF>([amount, shown](frmApplyPF& w) {
                *shown = typeFeeApplied(w, amount);
                support::Focus(w.txtRvNum);
                w.txtRvNum->clear();
                QTest::keyClicks(w.txtRvNum, "AF7771");
                support::Click(w.cmdIssue);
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
};

// ---- Free-text boxes by their columns ----

// The patient's master-file information from the ledger, every box filled past what it takes: what each box shows
// once typed is what the database keeps, and the save is never the server's "would be truncated".
TEST_F(BoxesFinalReview, EveryMasterFileBoxTypedPastItsColumnKeepsWhatItShows)
{
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "True");
    const QString hospNum = "00007771";
    Answers answers;
    QMap<QString, QString> shown; // the declared column, what its box showed
    QStringList undeclared;
    modals.On<frmPatientMasterFileInfo>([&](frmPatientMasterFileInfo& w) {
        for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || box == w.txtBirthDate)
                continue;
            const ui::BoxColumn column = ui::ColumnOf(box);
            if (column.column.isEmpty() && !column.noColumn)
                undeclared << box->objectName();
            support::Focus(box);
            box->selectAll();
            QTest::keyClicks(box, QString(255, QLatin1Char('K')));
            if (!column.column.isEmpty())
                shown[column.column] = box->text();
        }
        support::Click(w.cmdSave);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[12]->click(); });
    EXPECT_EQ(undeclared, QStringList());
    EXPECT_FALSE(answers.saidServersWords()) << answers.all();
    EXPECT_TRUE(answers.told.contains("Record was updated.")) << answers.all();
    ASSERT_FALSE(shown.isEmpty());
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const QString& name = it.key();
        const qsizetype dots = name.indexOf("..");
        const qsizetype last = name.lastIndexOf('.');
        const QString table = name.left(last), column = name.mid(last + 1);
        ASSERT_GT(dots, 0) << name.toStdString();
        const QString kept =
            scalar("Select " + column + " From " + table + " Where HospNum = '" + hospNum + "'").toString();
        EXPECT_EQ(kept, it.value()) << name.toStdString() << ": " << kept.size() << " kept, " << it.value().size()
                                    << " shown";
    }
}

// A recipient's name past the hundred characters the voucher keeps stops in its box: the voucher keeps the name as
// the box shows it, never the server's words.
TEST_F(BoxesFinalReview, ARefundRecipientPastItsColumnIsKeptAsItsBoxShowsIt)
{
    transactionEntry(3, {"PY", "PY7779", "1", "2000", ""});
    Answers answers;
    refund("100", "DELA CRUZ " + QString(100, QLatin1Char('R')));
    EXPECT_FALSE(answers.saidServersWords()) << answers.all();
    const QList<QList<QVariant>> kept =
        rowsOf("Select Recipient From Billing..tbBillRefundVoucher Where IDNum = '" + stay + "'");
    ASSERT_EQ(kept.size(), 1) << answers.all();
    EXPECT_EQ(kept[0].value(0).toString(), recipientShown);
    EXPECT_LE(recipientShown.size(), 100);
}

// ---- Amount boxes and cells by the one amount rule ----

// An amount the refund's box cannot read is refused by the window: nothing issued, no success told, never the
// server's words.
TEST_F(BoxesFinalReview, ARefundOfAnAmountThatIsNoAmountIssuesNothing)
{
    transactionEntry(3, {"PY", "PY7779", "1", "2000", ""});
    for (const char* typed : {"1-2", "1.2.3", "-", "abc"}) {
        SCOPED_TRACE(typed);
        Answers answers;
        refund(typed, {});
        EXPECT_FALSE(answers.saidSuccess()) << answers.all();
        EXPECT_FALSE(answers.saidServersWords()) << answers.all();
        EXPECT_EQ(count("Select Count(*) From Billing..tbBillRefundVoucher Where IDNum = '" + stay + "'"), 0)
            << answers.all();
    }
}

// Half a cent refunded shows and is kept as the whole cent, on the voucher and on the stay's lines alike.
TEST_F(BoxesFinalReview, ARefundOfHalfACentKeepsTheCentItShows)
{
    transactionEntry(3, {"PY", "PY7779", "1", "2000", ""});
    Answers answers;
    refund("100.125", {});
    checkRefundOfHalfACent(answers);
}

// Left with Enter, as the keyboard goes through the voucher, the amount box keeps the same rule as with Tab.
TEST_F(BoxesFinalReview, ARefundOfHalfACentLeftWithEnterKeepsTheCentItShows)
{
    transactionEntry(3, {"PY", "PY7779", "1", "2000", ""});
    Answers answers;
    watching = &answers;
    refund("100.125", {}, Qt::Key_Return);
    // Enter may keep the clerk in the box; what it shows when the voucher is issued is what is kept.
    amountShown = amountAtSave;
    checkRefundOfHalfACent(answers);
}

void BoxesFinalReview::checkRefundOfHalfACent(const Answers& answers)
{
    EXPECT_EQ(amountShown, "100.13");
    const QList<QList<QVariant>> kept =
        rowsOf("Select RefundAmount, WithholdingTax From Billing..tbBillRefundVoucher Where IDNum = '" + stay + "'");
    ASSERT_EQ(kept.size(), 1) << answers.all();
    // The doctor's tax withheld and the net paid make up the refund.
    EXPECT_EQ(money(kept[0].value(0)) + money(kept[0].value(1)), Currency::FromDouble(100.13)) << answers.all();
    EXPECT_EQ(amountsWithFractions("IDNum = '" + stay + "'"), QStringList());
}

// Half a cent typed into the two-HMO breakdown's incremental cost and into its primary HMO's cell is kept as the whole
// cent each shows.
TEST_F(BoxesFinalReview, TheTwoHmoBreakdownKeepsTheCentsItsBoxAndCellShow)
{
    for (Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Enter");
        data_->Execute("Delete From Billing..tbBillHMOCharges");
        checkTwoHmoOfHalfACent(leave);
    }
}

void BoxesFinalReview::checkTwoHmoOfHalfACent(Qt::Key leave)
{
    Answers answers;
    watching = &answers;
    amountAtSave.clear();
    const auto [incremental, share] = twoHmoBreakdown("100.125", "100.125", leave);
    watching = nullptr;
    // Enter may keep the clerk in the box; what it shows when the save tells success is what is kept.
    EXPECT_EQ(leave == Qt::Key_Tab ? incremental : amountAtSave, "100.13");
    EXPECT_EQ(lang::CurrencyOrZero(share), Currency::FromDouble(100.13)) << share.toStdString();
    EXPECT_FALSE(answers.saidServersWords()) << answers.all();
    QStringList kept;
    for (const QList<QVariant>& row : rowsOf("Select RevenueID, PrimaryInCost, HMO From Billing..tbBillHMOCharges "
                                             "Where IDNum = '" +
                                             stay + "'"))
        kept << row.value(0).toString() + " " + QString::number(row.value(1).toDouble(), 'f', 4) + " " +
                    QString::number(row.value(2).toDouble(), 'f', 4);
    ASSERT_FALSE(kept.isEmpty()) << answers.all();
    EXPECT_TRUE(kept.filter("LB ").value(0).startsWith("LB 100.1300 100.1300")) << kept.join(" | ").toStdString();
    EXPECT_EQ(kept.filter(QRegularExpression("[1-9]0? |[1-9]$")).filter(QRegularExpression("\\.\\d\\d[1-9]")),
              QStringList())
        << kept.join(" | ").toStdString();
}

// An incremental cost that is no amount is refused by the two-HMO breakdown: nothing kept, no success told.
TEST_F(BoxesFinalReview, TheTwoHmoBreakdownRefusesAnIncrementalCostThatIsNoAmount)
{
    for (const char* typed : {"1-2", "1.2.3", "abc"}) {
        SCOPED_TRACE(typed);
        Answers answers;
        const auto shown = twoHmoBreakdown(typed, "0");
        EXPECT_FALSE(answers.saidServersWords()) << answers.all();
        const QList<QList<QVariant>> kept =
            rowsOf("Select PrimaryInCost From Billing..tbBillHMOCharges Where IDNum = '" + stay + "'");
        QStringList costs;
        for (const QList<QVariant>& row : kept)
            costs << row.value(0).toString();
        if (shown.first == typed) {
            // Left showing the text, the save refuses it.
            EXPECT_FALSE(answers.saidSuccess()) << answers.all();
            EXPECT_EQ(kept.size(), 0) << answers.all() << " kept " << costs.join(", ").toStdString();
        }
        // What the box shows, once the save went on, is what it kept: never the leading 1 of "1-2".
        for (const QList<QVariant>& row : kept)
            EXPECT_EQ(money(row.value(0)), lang::CurrencyOrZero(shown.first)) << shown.first.toStdString();
    }
}

// A deposit's payment cell that is no amount is refused by the window: no fee payment issued, no success told.
TEST_F(BoxesFinalReview, ADepositAppliedToAFeeRefusesACellThatIsNoAmount)
{
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, "
                   "TransDate) VALUES ('" +
                   stay + "', 'DP7771', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')");
    for (const char* typed : {"1-2", "1.2.3", "-", "abc"}) {
        SCOPED_TRACE(typed);
        Answers answers;
        const QString shown = applyDeposit(typed);
        EXPECT_FALSE(answers.saidServersWords()) << answers.all();
        EXPECT_FALSE(answers.told.isEmpty());
        // Refused in its cell, the cell shows no more what was typed; left showing it, Issue refuses it.
        if (shown == typed) {
            EXPECT_FALSE(answers.saidSuccess()) << answers.all();
            EXPECT_EQ(count("Select Count(*) From Billing..tbBillDailyBill Where RefNum = 'AF7771'"), 0);
        } else {
            EXPECT_EQ(amountsWithFractions("RefNum = 'AF7771'"), QStringList());
        }
    }
}

// The doctors' split of a salary deduction keeps the cent its cell shows, in the split and in the fee lines posted.
TEST_F(BoxesFinalReview, ASalaryDeductionsDoctorsSplitKeepsTheCentItsCellShows)
{
    Answers answers;
    const QString shown = salaryDeduction("100", "100.125", Told::ByTheTest);
    EXPECT_EQ(lang::CurrencyOrZero(shown), Currency::FromDouble(100.13)) << shown.toStdString();
    EXPECT_FALSE(answers.saidServersWords()) << answers.all();
    for (const QList<QVariant>& row : rowsOf("Select Amount From Billing..tbTolvProfSalaryDeduction"))
        EXPECT_EQ(money(row.value(0)), Currency::FromDouble(100.13));
    EXPECT_EQ(amountsWithFractions("IDNum = '" + stay + "'"), QStringList()) << answers.all();
}

// A doctor's share of a salary deduction that is no amount is refused in its cell: nothing of the fee deducted, no
// success told for it.
TEST_F(BoxesFinalReview, ASalaryDeductionsDoctorsSplitRefusesACellThatIsNoAmount)
{
    for (const char* typed : {"1-2", "1.2.3", "abc"}) {
        SCOPED_TRACE(typed);
        Answers answers;
        const QString shown = salaryDeduction("100", typed, Told::ByTheTest);
        EXPECT_NE(shown, typed) << answers.all();
        EXPECT_FALSE(answers.saidServersWords()) << answers.all();
        EXPECT_EQ(count("Select Count(*) From Billing..tbTolvProfSalaryDeduction Where Amount <> 0"), 0)
            << answers.all();
        EXPECT_EQ(count("Select Count(*) From Billing..tbBillDailyBill Where IDNum = '" + stay +
                        "' And RevenueID = 'SD' And ItemID = '1001'"),
                  0);
    }
}

// The employer's receipt allocated with half a cent of the hospital bill: the lines it posts keep whole cents, the
// cent its box showed.
TEST_F(BoxesFinalReview, AReceiptAllocatedWithHalfACentKeepsWholeCents)
{
    partitionFromLedger({{"C0002", "100", ""}});
    Answers answers;
    for (Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Enter");
        data_->Execute("Delete From Billing..tbBillDailyBill Where RefNum = 'LS7771'");
        amountAtSave.clear();
        allocate(answers, "100.125", leave);
        EXPECT_TRUE(answers.saidSuccess()) << answers.all();
        EXPECT_EQ(amountAtSave, "100.13");
        checkAllocationOfHalfACent();
    }
}

void BoxesFinalReview::checkAllocationOfHalfACent()
{
    EXPECT_EQ(amountsWithFractions("RefNum = 'LS7771'"), QStringList());
    QStringList bill;
    for (const QList<QVariant>& row : rowsOf("Select RevenueID, Amount From Billing..tbBillDailyBill Where RefNum = "
                                             "'LS7771' And RevenueID In ('CP', 'AI')"))
        bill << row.value(0).toString() + " " + money(row.value(1)).Abs().ToString();
    EXPECT_EQ(bill.filter(QRegularExpression("100\\.13$")), bill);
}

// A hospital-bill share of a receipt that is no amount is refused by the allocation: nothing posted of the receipt,
// no success told.
TEST_F(BoxesFinalReview, AReceiptsAllocationRefusesAShareThatIsNoAmount)
{
    partitionFromLedger({{"C0002", "100", ""}});
    for (const char* typed : {"1-2", "1.2.3", "-", "abc"}) {
        SCOPED_TRACE(typed);
        Answers answers;
        const QString shown = allocate(answers, typed);
        EXPECT_FALSE(answers.saidServersWords()) << answers.all();
        if (shown == typed) {
            EXPECT_FALSE(answers.saidSuccess()) << answers.all();
            EXPECT_EQ(count("Select Count(*) From Billing..tbBillDailyBill Where RefNum = 'LS7771'"), 0)
                << answers.all();
        } else {
            // Refused in its box: told so, and the box shows what the window goes on with.
            EXPECT_FALSE(answers.told.isEmpty());
            EXPECT_FALSE(lang::CurrencyOrZero(shown) == Currency(1)) << shown.toStdString();
        }
    }
}

// The letter of authority from the stay's ledger, its boxes typed past their columns and its amount given half a cent
// or a text that is no amount: a letter kept keeps what each box shows; one that is no amount is refused, nothing kept.
TEST_F(BoxesFinalReview, ALetterOfAuthorityKeepsWhatItsBoxesShow)
{
    struct Case {
        const char* amount;
        const char* stored; // empty where the letter is refused
        Qt::Key leave;
    };
    for (const Case& c : {Case{"100.125", "100.13", Qt::Key_Tab}, Case{"100.125", "100.13", Qt::Key_Return},
                          Case{"1-2", "", Qt::Key_Tab}, Case{"abc", "", Qt::Key_Return}}) {
        SCOPED_TRACE(c.amount);
        data_->Execute("Delete From Billing..tbTolvLOAInfo");
        if (scalar("Select Count(*) From Billing..tbTolvPartition Where IDNum = '" + stay + "'").toInt() == 0)
            partitionFromLedger({{"C0002", "100", ""}});
        Answers answers;
        QString approval, receiver, remarks, amount;
        modals.On<frmLOAInfo>([&](frmLOAInfo& w) {
            const auto typeInto = [](QLineEdit* box, const QString& text) {
                support::Focus(box);
                box->selectAll();
                QTest::keyClicks(box, text);
                support::Press(box, Qt::Key_Tab);
                return box->text();
            };
            approval = typeInto(w.txtApprovalNum, "AP-" + QString(40, QLatin1Char('7')));
            receiver = typeInto(w.txtReceiver, "REYES " + QString(70, QLatin1Char('R')));
            remarks = typeInto(w.txtRemarks, "COVERED " + QString(220, QLatin1Char('C')));
            support::Focus(w.txtLOAAmount);
            w.txtLOAAmount->selectAll();
            QTest::keyClicks(w.txtLOAAmount, c.amount);
            support::Press(w.txtLOAAmount, c.leave);
            amount = w.txtLOAAmount->text();
            // Enter may keep the clerk in the box; what it shows when the letter is saved is what is kept.
            QString atSave;
            answers.keepAtSuccess(w.txtLOAAmount, atSave);
            support::Click(w.cmdSave);
            if (!atSave.isEmpty())
                amount = atSave;
            answers.onMessage = nullptr;
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions_Click(19); });
        EXPECT_FALSE(answers.saidServersWords()) << answers.all();
        const QList<QList<QVariant>> kept =
            rowsOf("Select ApprovalNo, LOAReceiver, LOARemarks, LOAAmount From Billing..tbTolvLOAInfo Where IDNum = '" +
                   stay + "'");
        if (QString(c.stored).isEmpty()) {
            // Refused in its box, the amount shows no more what was typed; left showing it, the save refuses it.
            EXPECT_FALSE(answers.told.isEmpty());
            if (amount == c.amount) {
                EXPECT_EQ(kept.size(), 0) << answers.all();
                EXPECT_FALSE(answers.saidSuccess()) << answers.all();
                continue;
            }
        } else {
            EXPECT_EQ(amount, c.stored);
        }
        ASSERT_EQ(kept.size(), 1) << answers.all();
        EXPECT_EQ(kept[0].value(0).toString(), approval);
        EXPECT_EQ(kept[0].value(1).toString(), receiver);
        EXPECT_EQ(kept[0].value(2).toString(), remarks);
        EXPECT_EQ(money(kept[0].value(3)), lang::CurrencyOrZero(amount)) << amount.toStdString();
    }
}

// Each breakdown's doctor's cell (the departmental and the itemized) follows the amount rule as the hospital lines' do:
// half a cent is the whole cent it shows and keeps; a text that is no amount is refused, never kept as its leading
// number.
TEST_F(BoxesFinalReview, EachBreakdownsFeeCellKeepsWhatItShows)
{
    struct Breakdown {
        const char* name;
        std::function<QString(const QString&)> typeFee; // answers what the cell showed
        QString table;                                  // what the breakdown saves
    };
    const QList<Breakdown> breakdowns = {
        {"departmental", [this](const QString& fee) { return departmentalBreakdown(fee); },
         "Billing..tbBillHMOCharges_Ver1"},
        {"itemized", [this](const QString& fee) { return itemizedBreakdown(fee); },
         "Billing..tbBillHMOChargesDetailed_TEMP"},
    };
    struct Case {
        const char* typed;
        const char* stored; // empty where the cell refuses it
    };
    for (const Breakdown& breakdown : breakdowns)
        for (const Case& c : {Case{"100.125", "100.13"}, Case{"1-2", ""}, Case{"1.2.3", ""}, Case{"abc", ""}}) {
            SCOPED_TRACE(std::string(breakdown.name) + " " + c.typed);
            data_->Execute("Delete From " + breakdown.table);
            // The HMO takes 100.13 of the fee, which its breakdown shares out.
            if (scalar("Select Count(*) From Billing..tbTolvPartition Where IDNum = '" + stay + "'").toInt() == 0)
                partitionFromLedger({{"C0002", "", "100.13"}});
            Answers answers;
            const QString shown = breakdown.typeFee(c.typed);
            EXPECT_FALSE(answers.saidServersWords()) << answers.all();
            const QList<QList<QVariant>> kept =
                rowsOf("Select HMO From " + breakdown.table + " Where IDNum = '" + stay + "' And ItemID = '1001'");
            if (QString(c.stored).isEmpty()) {
                EXPECT_NE(shown, c.typed) << answers.all();
                for (const QList<QVariant>& row : kept)
                    EXPECT_EQ(money(row.value(0)), lang::CurrencyOrZero(shown)) << shown.toStdString();
                continue;
            }
            EXPECT_EQ(shown, c.stored);
            ASSERT_EQ(kept.size(), 1) << answers.all();
            EXPECT_EQ(money(kept[0].value(0)), lang::CurrencyOrZero(c.stored));
        }
}

// A charge's amount typed into the transaction entry's grid from the ledger: half a cent is the cent the grid shows
// and the line keeps; a text that is no amount is refused, no line stored and no success told.
TEST_F(BoxesFinalReview, AChargesAmountTypedInTheEntryGridKeepsWhatTheGridShows)
{
    struct Case {
        const char* typed;
        const char* stored; // empty where the grid refuses it
    };
    int slip = 0;
    for (const Case& c : {Case{"100.125", "100.13"}, Case{"1-2", ""}, Case{"1.2.3", ""}, Case{"abc", ""}}) {
        SCOPED_TRACE(c.typed);
        const QString reference = QString("CS778%1").arg(slip++);
        Answers answers;
        QString shown;
        modals.On<frmTransactionEntry>([&](frmTransactionEntry& w) {
            type(w, {"LB", "LB101", reference, "1", c.typed, ""});
            for (int r = w.grdRevenueEntry->Rows() - 1; r >= 1; --r)
                if (w.grdRevenueEntry->TextMatrix(r, 1) == "LB101" || w.grdRevenueEntry->TextMatrix(r, 2) == "LB101")
                    shown = w.grdRevenueEntry->TextMatrix(r, posting::colAmount);
            w.cmdOptions[0]->click();
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
        EXPECT_FALSE(answers.saidServersWords()) << answers.all();
        const QList<QList<QVariant>> kept =
            rowsOf("Select Amount From Billing..tbBillDailyBill Where RefNum = '" + reference + "'");
        if (QString(c.stored).isEmpty()) {
            // The grid refuses the text: what it shows, when anything is kept, is what the line keeps.
            EXPECT_NE(shown, c.typed) << answers.all();
            for (const QList<QVariant>& row : kept)
                EXPECT_EQ(money(row.value(0)), lang::CurrencyOrZero(shown)) << shown.toStdString();
            EXPECT_TRUE(kept.isEmpty() || !lang::CurrencyOrZero(shown).IsZero()) << answers.all();
            continue;
        }
        EXPECT_EQ(lang::CurrencyOrZero(shown), lang::CurrencyOrZero(c.stored)) << shown.toStdString();
        ASSERT_EQ(kept.size(), 1) << answers.all();
        EXPECT_EQ(money(kept[0].value(0)), lang::CurrencyOrZero(c.stored));
    }
}

// The collection notice from the ledger's reports menu, its payee's boxes typed past their columns and half a cent
// of amount due: the notice keeps what each box shows.
TEST_F(BoxesFinalReview, ACollectionNoticeKeepsWhatItsBoxesShow)
{
    report::ShowRecorder shows;
    Answers answers;
    QMap<QString, QString> shown; // the notice's column, what its box showed at the save
    modals.On<frmReminderLetter>([&](frmReminderLetter& w) {
        support::Click(w.optReminderOption[2]);
        const QList<std::pair<QLineEdit*, QString>> boxes = {{w.txtPayeeName, "PayeeName"},
                                                             {w.txtAddress1, "Address1"},
                                                             {w.txtAddress2, "Address2"},
                                                             {w.txtSettlement, "Settlement"},
                                                             {w.txtAmount, "Amount"}};
        for (const auto& [box, column] : boxes) {
            if (!box->isEnabled() || box->isReadOnly())
                continue;
            support::Focus(box);
            box->selectAll();
            QTest::keyClicks(box, column == "Amount" ? QString("100.125") : column + QString(1005, QLatin1Char('N')));
            support::Press(box, Qt::Key_Tab);
        }
        // runs within its scope: cleared below, before this window's hook returns
        answers.onMessage = [&](const QString& prompt) {
            if (Answers::saidSuccess(QStringList{prompt}))
                for (const auto& [box, column] : boxes)
                    shown[column] = box->text();
        };
        support::Click(w.cmdOptions[0]);
        answers.onMessage = nullptr;
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.mnuReminder->trigger(); });
    EXPECT_FALSE(answers.saidServersWords()) << answers.all();
    ASSERT_FALSE(shown.isEmpty()) << answers.all();
    const QList<QList<QVariant>> kept =
        rowsOf("Select PayeeName, Address1, Address2, Settlement, Amount From Billing..tbTolvNotice Where IDNum = '" +
               stay + "'");
    ASSERT_EQ(kept.size(), 1) << answers.all();
    const QStringList columns{"PayeeName", "Address1", "Address2", "Settlement"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(kept[0].value(i).toString(), shown[columns[i]]) << columns[i].toStdString();
    EXPECT_EQ(shown["Amount"], "100.13");
    EXPECT_EQ(money(kept[0].value(4)), Currency::FromDouble(100.13));
}

// The promissory note from the ledger, every box filled past its column and every amount given half a cent: remarks
// past what the note keeps are refused naming the box, nothing stored; once within it, the note keeps what each box
// shows.
TEST_F(BoxesFinalReview, APromissoryNoteKeepsWhatItsBoxesShow)
{
    report::ShowRecorder shows;
    Answers answers;
    QMap<QString, QString> shown; // the column, what its box showed at the save
    QStringList refusal;
    int storedAtRefusal = -1;
    modals.On<frmPromisory>([&](frmPromisory& w) {
        QList<QLineEdit*> boxes;
        for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
            const ui::BoxColumn column = ui::ColumnOf(box);
            if (column.column.isEmpty() || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            boxes << box;
            support::Focus(box);
            box->selectAll();
            QTest::keyClicks(box, column.limit == 0 ? QString("100.125") : QString(column.limit + 5, QLatin1Char('P')));
            support::Press(box, Qt::Key_Tab);
        }
        // One character more than the note's remarks keep.
        w.txtRemarks->setFocus();
        w.txtRemarks->selectAll();
        QTest::keyClicks(w.txtRemarks, QString(1001, QLatin1Char('R')));
        support::Click(w.cmdOptions[0]);
        refusal = answers.told;
        storedAtRefusal = count("Select Count(*) From Billing..tbTolvPromisory Where IDNum = '" + stay + "'");
        QTest::keyClick(w.txtRemarks, Qt::Key_Backspace);
        // runs within its scope: cleared below, before this window's hook returns
        answers.onMessage = [&](const QString& prompt) {
            if (Answers::saidSuccess(QStringList{prompt}))
                for (QLineEdit* box : boxes)
                    shown[ui::ColumnOf(box).column] = box->text();
        };
        support::Click(w.cmdOptions[0]);
        answers.onMessage = nullptr;
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.mnuPromisory->trigger(); });
    EXPECT_FALSE(answers.saidServersWords()) << answers.all();
    EXPECT_FALSE(Answers::saidSuccess(refusal)) << refusal.join(" | ").toStdString();
    EXPECT_FALSE(refusal.filter("Remarks", Qt::CaseInsensitive).isEmpty()) << refusal.join(" | ").toStdString();
    EXPECT_EQ(storedAtRefusal, 0);
    ASSERT_FALSE(shown.isEmpty()) << answers.all();
    EXPECT_EQ(scalar("Select Len(Remarks) From Billing..tbTolvPromisory Where IDNum = '" + stay + "'").toInt(), 1000);
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const QString column = it.key().mid(it.key().lastIndexOf('.') + 1);
        const QVariant kept =
            scalar("Select " + column + " From Billing..tbTolvPromisory Where IDNum = '" + stay + "'");
        if (it.value() == "100.13" || it.value() == "100.125")
            EXPECT_EQ(money(kept), lang::CurrencyOrZero(it.value())) << column.toStdString();
        else
            EXPECT_EQ(kept.toString(), it.value()) << column.toStdString();
    }
    EXPECT_EQ(QStringList(shown.values()).filter("100.125"), QStringList());
}

// What the patient's master file keeps at its columns' whole widths, as the hospital's other programs may store it, is
// neither cut by the master-file window's boxes nor by its save: OK with nothing typed keeps each value whole.
TEST_F(BoxesFinalReview, TheMasterFileKeepsWhatItsColumnsHoldWhenNothingIsTyped)
{
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "True");
    struct Kept {
        const char* column; // of the patient 00007771
        int width;          // the characters it holds
    };
    const QList<Kept> columns = {{"Patient_Data..tbMaster.Housestreet", 100},
                                 {"Patient_Data..tbMaster.Barangay", 60},
                                 {"Patient_Data..tbMaster.TelNum", 20},
                                 {"Patient_Data..tbMasterInfo.SpouseTelNo", 30},
                                 {"Patient_Data..tbMasterInfo.EmployerTelNo", 30},
                                 {"Patient_Data..tbMasterInfo.ContactTelNo", 30}};
    data_->Execute("INSERT INTO Patient_Data..tbMasterInfo (HospNum) VALUES ('00007771')");
    const auto split = [](const QString& name) {
        const qsizetype last = name.lastIndexOf('.');
        return std::pair<QString, QString>{name.left(last), name.mid(last + 1)};
    };
    for (const Kept& c : columns) {
        const auto [table, column] = split(c.column);
        data_->Execute("Update " + table + " Set " + column + " = '" + QString(c.width, QLatin1Char('7')) +
                       "' Where HospNum = '00007771'");
    }
    Answers answers;
    modals.On<frmPatientMasterFileInfo>([&](frmPatientMasterFileInfo& w) {
        support::Click(w.cmdSave);
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[12]->click(); });
    ASSERT_TRUE(answers.told.contains("Record was updated.")) << answers.all();
    for (const Kept& c : columns) {
        const auto [table, column] = split(c.column);
        EXPECT_EQ(scalar("Select Len(" + column + ") From " + table + " Where HospNum = '00007771'").toInt(), c.width)
            << c.column;
    }
}

// A doctor's names kept at their columns' whole widths is neither cut by the doctors' file boxes nor by its save: Edit,
// then Save with nothing typed, keeps each name whole.
TEST_F(BoxesFinalReview, ADoctorsNameAsLongAsItsColumnsHoldIsKeptWhenNothingIsTyped)
{
    const QString last = "DELA CRUZ-" + QString(40, QLatin1Char('L'));
    const QString first = "MARIA " + QString(44, QLatin1Char('F'));
    // Every doctor's, the file opening on its first.
    data_->Execute("Update Build_File..tbCoDoctor Set LastName = '" + last + "', FirstName = '" + first + "'");
    ASSERT_EQ(last.size(), 50);
    Answers answers;
    QString shown, doctor;
    modals.On<frmDoctorBF>([&](frmDoctorBF& w) {
        support::Activate(&w);
        support::Click(w.cmdEdit);
        shown = w.txtLastName->text();
        doctor = w.txtDoctorID->text().trimmed();
        w.cmdSave->click();
        if (w.IsLoaded())
            w.Unload();
    });
    frmMain::Default().Item("mnuDoctor")->trigger();
    EXPECT_TRUE(answers.told.contains("Doctor information was updated in the build file.")) << answers.all();
    EXPECT_EQ(shown, last);
    EXPECT_EQ(scalar("Select LastName From Build_File..tbCoDoctor Where DoctorID = '" + doctor + "'").toString(), last);
    EXPECT_EQ(scalar("Select FirstName From Build_File..tbCoDoctor Where DoctorID = '" + doctor + "'").toString(),
              first);
}

} // namespace
