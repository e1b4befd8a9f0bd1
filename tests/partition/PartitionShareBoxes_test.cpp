#include "PartitionFixture.h"
#include "platform/receivable/LineAccount.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// Types into a box of the partition window and leaves it with Tab, as a clerk coming from a button.
void TypeBox(TransferAccountBase& w, QLineEdit* box, const QString& text)
{
    for (int tab = 0; tab < w.SSTab1->Tabs(); ++tab)
        if (w.SSTab1->Page(tab)->isAncestorOf(box))
            w.SSTab1->SetTab(tab);
    support::Focus(w.cmdAccountCancel);
    support::Focus(box);
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// The name of the box that has the focus, as the window calls it.
std::string FocusName(TransferAccountBase& w)
{
    QWidget* focus = QApplication::focusWidget();
    for (const auto& [name, boxes] : {std::pair{"txtAccount", &w.txtAccount}, std::pair{"txtHospital", &w.txtHospital},
                                      std::pair{"txtTotalPF", &w.txtTotalPF}, std::pair{"txtTotal", &w.txtTotal}})
        if (const int slot = boxes->IndexOf(focus); slot >= 0)
            return name + std::string("[") + std::to_string(slot) + "]";
    return focus ? focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString()
                 : std::string("nothing");
}

void ClickOk(TransferAccountBase& w)
{
    support::Focus(w.cmdAccountCancel);
    support::Click(w.cmdAccountOK);
}

} // namespace

class PartitionReviewTest : public PartitionTest {
protected:
    void SetUp() override
    {
        PartitionTest::SetUp();
        layout_ = ModTOLV::ActivatePartitionV2;
    }
    void TearDown() override
    {
        ModTOLV::ActivatePartitionV2 = layout_;
        PartitionTest::TearDown();
    }
    decltype(ModTOLV::ActivatePartitionV2) layout_{};

    // A workstation of its own posting count payments of 1.00 to an account of the stay: of the hospital bill, or
    // of doctor 1001's fee.
    void PayElsewhere(const QString& account, int count, bool doctorsFee = false)
    {
        auto other = server_->Connect();
        for (int payment = 0; payment < count; ++payment)
            other->Execute(QStringLiteral("Billing..sp_TOLV_SaveAllocatedCharges 'I','0000501','00001001','%2','1.00',"
                                          "'00456','C','%3','%4','','AR','%5','OR9',' 0','%1','',0,0,0,''")
                               .arg(account, doctorsFee ? "FP" : "CP", doctorsFee ? "1001" : "HM801",
                                    doctorsFee ? "P" : "H", doctorsFee ? "1001" : account));
    }
    int partitionRows()
    {
        return scalar("SELECT COUNT(*) FROM Billing..tbTolvPartition WHERE IDNum = '0000501'").toInt();
    }
    QVariant hospitalShare(const QString& account)
    {
        return scalar(QStringLiteral("SELECT HospBill FROM Billing..tbTolvPartition WHERE IDNum = '0000501' AND "
                                     "AccountNum = '%1'")
                          .arg(account));
    }
    static constexpr const char* kChanged =
        "The account partition of this patient was changed on another workstation (a payment or a partition was "
        "saved) since this window was opened. Nothing was saved: please close the window and open it again.";
};

// Shares that cannot be are refused at OK with a message that names the fault, the focus on the box to mend, and
// nothing reaches the server.
TEST_F(PartitionReviewTest, ImpossibleSharesAreRefusedAtOkWithTheFocusOnTheBoxToMend)
{
    const struct {
        const char* name;
        std::function<void(TransferAccountBase&)> type;
        const char* message;
        std::function<QLineEdit*(TransferAccountBase&)> mend;
        // The ten-account window tells an account box left empty as the clerk leaves it, before OK tells it again.
        bool toldOnLeavingInTen = false;
    } cases[] = {
        {"a cent above the bill",
         [](TransferAccountBase& w) {
             TypeBox(w, w.txtAccount[0], "C0002");
             TypeBox(w, w.txtHospital[0], "10000.01");
         },
         "The shares are more than the patient owes (10,000.00). Please check your entry before proceeding!",
         [](TransferAccountBase& w) { return w.txtHospital[0]; }},
        {"a share beside an account box never filled",
         [](TransferAccountBase& w) {
             TypeBox(w, w.txtAccount[0], "C0002");
             TypeBox(w, w.txtHospital[0], "5000");
             TypeBox(w, w.txtHospital[2], "1000");
         },
         "You cannot save blank account. Please check your entry before proceeding!",
         [](TransferAccountBase& w) { return w.txtAccount[2]; }},
        {"a share whose account the clerk erased",
         [](TransferAccountBase& w) {
             TypeBox(w, w.txtAccount[0], "C0002");
             TypeBox(w, w.txtHospital[0], "5000");
             TypeBox(w, w.txtAccount[0], "");
         },
         "You cannot save blank account. Please check your entry before proceeding!",
         [](TransferAccountBase& w) { return w.txtAccount[0]; }, true},
    };
    for (const bool ten : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ten ? ", ten accounts" : ", five accounts"));
            ModTOLV::ActivatePartitionV2 = ten ? 1 : 0;
            TransferAccountBase& w =
                ten ? static_cast<TransferAccountBase&>(OpenWindow<frmTransferAccountV3>("0000501"))
                    : OpenWindow<frmTransferAccount>("0000501");
            if (ten && c.toldOnLeavingInTen)
                dialogs.Expect(c.message).WithStyle(ui::vbCritical).WithTitle("Important!");
            c.type(w);
            SCOPED_TRACE("the box to mend shows \"" + c.mend(w)->text().toStdString() + "\"");
            dialogs.Expect(c.message).WithStyle(ui::vbCritical).WithTitle("Important!");
            ClickOk(w);
            dialogs.Verify();
            EXPECT_TRUE(w.IsLoaded());
            EXPECT_EQ(QApplication::focusWidget(), c.mend(w)) << "focus on " << FocusName(w);
            EXPECT_FALSE(calls().join("\n").contains("sp_TOLV_MultipleCompany"));
            EXPECT_EQ(partitionRows(), 0);
            w.Unload();
            exec({"DELETE FROM Billing..tbTolvPartition", "DELETE FROM Billing..tbTolvPartitionPF"});
            connection_->Log().Clear();
        }
}

// A share box takes no minus, typed or pasted: what it shows is what is stored.
TEST_F(PartitionReviewTest, AShareBoxTakesNoMinusTypedOrPasted)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    TypeBox(w, w.txtAccount[0], "C0002");
    TypeBox(w, w.txtHospital[0], "-500");
    EXPECT_EQ(w.txtHospital[0]->text(), "500.00") << "the box shows the amount it stores";
    TypeBox(w, w.txtAccount[1], "C0003");
    support::Focus(w.txtHospital[1]);
    w.txtHospital[1]->clear();
    QApplication::clipboard()->setText("-0.01");
    QTest::keyClick(w.txtHospital[1], Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.txtHospital[1], Qt::Key_Tab);
    const QString pasted = w.txtHospital[1]->text();
    if (pasted.startsWith('-')) { // then OK refuses it
        dialogs.Expect("A share cannot be less than zero. Please check your entry before proceeding!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Important!");
        ClickOk(w);
        dialogs.Verify();
        EXPECT_EQ(QApplication::focusWidget(), w.txtHospital[1]);
        EXPECT_EQ(partitionRows(), 0);
        TypeBox(w, w.txtHospital[1], "0.01");
    }
    dialogs.Expect("Account successfully transferred... ");
    ClickOk(w);
    dialogs.Verify();
    EXPECT_EQ(hospitalShare("C0002").toDouble(), 500);
    EXPECT_EQ(hospitalShare("C0003").toDouble(), 0.01) << pasted.toStdString();
}

// Payments posted before the window opened lower what the stay owes: the window offers what is left, refuses a
// share beyond it at OK, and stores a share of all of it.
TEST_F(PartitionReviewTest, PaymentsPostedBeforeOpeningLowerWhatTheSharesMayTake)
{
    PayElsewhere("C0001", 60);
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    TypeBox(w, w.txtAccount[0], "C0002");
    TypeBox(w, w.txtHospital[0], "9950");
    dialogs.Expect("The shares are more than the patient owes (9,940.00). Please check your entry before proceeding!")
        .WithStyle(ui::vbCritical)
        .WithTitle("Important!");
    ClickOk(w);
    dialogs.Verify();
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.txtHospital[0]));
    EXPECT_EQ(partitionRows(), 0);

    TypeBox(w, w.txtHospital[0], "9940");
    dialogs.Expect("Account successfully transferred... ");
    ClickOk(w);
    dialogs.Verify();
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(hospitalShare("C0002").toDouble(), 9940);
    EXPECT_EQ(hospitalShare("C0001").toDouble(), 0);
    EXPECT_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR9'").toDouble(), 60);
}

// Payments posted on another workstation while the clerk types the shares: OK stores nothing and says why, whether
// the payments went to the primary account or to the account the clerk is giving a share, to the hospital bill or
// to a doctor's fee.
TEST_F(PartitionReviewTest, PaymentsPostedWhileTheWindowIsOpenStopTheSave)
{
    const struct {
        const char* name;
        const char* account;
        bool doctorsFee;
    } payments[] = {
        {"hospital bill by the primary account", "C0001", false},
        {"hospital bill by the account given a share", "C0002", false},
        {"a doctor's fee by the primary account", "C0001", true},
    };
    for (const bool ten : {false, true})
        for (const auto& paid : payments) {
            SCOPED_TRACE(std::string(paid.name) + (ten ? ", ten accounts" : ", five accounts"));
            ModTOLV::ActivatePartitionV2 = ten ? 1 : 0;
            TransferAccountBase& w =
                ten ? static_cast<TransferAccountBase&>(OpenWindow<frmTransferAccountV3>("0000501"))
                    : OpenWindow<frmTransferAccount>("0000501");
            TypeBox(w, w.txtAccount[0], "C0002");
            TypeBox(w, w.txtHospital[0], "10000");
            PayElsewhere(paid.account, 60, paid.doctorsFee);
            ASSERT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR9'").toInt(), 60);
            dialogs.Expect(kChanged).WithStyle(ui::vbExclamation).WithTitle("Partition Account");
            ClickOk(w);
            dialogs.Verify();
            EXPECT_TRUE(w.IsLoaded());
            EXPECT_EQ(partitionRows(), 0);
            w.Unload();
            exec({"DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'OR9'"});
        }
}

// The stay given another account on another workstation while the clerk types the shares: OK shares nothing from the
// account the stay left, and says so, and the stay's new account owes its whole bill.
TEST_F(PartitionReviewTest, AStayGivenAnotherAccountWhileTheWindowIsOpenIsNotShared)
{
    for (const bool ten : {false, true}) {
        SCOPED_TRACE(ten ? "ten accounts" : "five accounts");
        ModTOLV::ActivatePartitionV2 = ten ? 1 : 0;
        TransferAccountBase& w = ten ? static_cast<TransferAccountBase&>(OpenWindow<frmTransferAccountV3>("0000501"))
                                     : OpenWindow<frmTransferAccount>("0000501");
        TypeBox(w, w.txtAccount[0], "C0002");
        TypeBox(w, w.txtHospital[0], "4000");
        server_->Connect()->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  'C0003', '00999'");
        dialogs
            .Expect("The account of stay 0000501 was changed on another workstation since it was loaded: it is C0003 "
                    "now, C0001 then. Nothing was saved: please close the window and open it again.\nThere was a "
                    "problem while saving the data... ")
            .WithStyle(ui::vbCritical);
        ClickOk(w);
        dialogs.Verify();
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(partitionRows(), 0);
        const QList<receivable::AccountBalance> owed = receivable::AccountBalancesOf(*connection_, "0000501");
        ASSERT_EQ(owed.size(), 1);
        EXPECT_EQ(owed[0].account, "C0003");
        EXPECT_EQ(owed[0].Total(), lang::Currency(15000));
        w.Unload();
        server_->Connect()->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  'C0001', '00999'");
    }
}

// Without payments the shares typed are what is stored, and the primary account keeps the rest of the bill.
TEST_F(PartitionReviewTest, WithoutPaymentsTheTypedSharesAreStored)
{
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    TypeBox(w, w.txtAccount[0], "C0002");
    TypeBox(w, w.txtHospital[0], "6000.50");
    TypeBox(w, w.txtAccount[1], "C0003");
    TypeBox(w, w.txtHospital[1], "0");
    dialogs.Expect("Account successfully transferred... ");
    ClickOk(w);
    dialogs.Verify();
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(hospitalShare("C0002").toDouble(), 6000.5);
    EXPECT_EQ(hospitalShare("C0001").toDouble(), 3999.5);
    EXPECT_EQ(scalar("SELECT SUM(HospBill) FROM Billing..tbTolvPartition WHERE IDNum = '0000501'").toDouble(), 10000);
}

// The partition procedure, sent as a window sends it, refuses shares that cannot be rather than storing them: a share
// below zero, or one that leaves the primary account owing less than nothing.
TEST_F(PartitionReviewTest, TheServerRefusesAShareBelowZeroOrBeyondTheBill)
{
    const struct {
        const char* name;
        const char* call;
    } cases[] = {
        {"a secondary share below zero",
         "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '', '', '', '', 15500.00, -500.00, 0.00, "
         "0.00, 0.00, 0.00, '00123', 10500.00, -500.00, 0.00, 0.00, 0.00, 0.00, 5000.00, 0.00, 0.00, 0.00, 0.00, "
         "0.00"},
        {"a primary share below zero",
         "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '', '', '', '', 3000.00, 12000.00, 0.00, "
         "0.00, 0.00, 0.00, '00123', -2000.00, 12000.00, 0.00, 0.00, 0.00, 0.00, 5000.00, 0.00, 0.00, 0.00, 0.00, "
         "0.00"},
        {"a primary total below zero beside shares that are not",
         "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '', '', '', '', -500.00, 15500.00, 0.00, "
         "0.00, 0.00, 0.00, '00123', 10000.00, 0.00, 0.00, 0.00, 0.00, 0.00, 5000.00, 0.00, 0.00, 0.00, 0.00, "
         "0.00"},
        {"fee shares beyond the fees",
         "Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '', '', '', '', 10000.00, 6000.00, 0.00, "
         "0.00, 0.00, 0.00, '00123', 10000.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 6000.00, 0.00, 0.00, 0.00, 0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(connection_->Execute(c.call), db::Error);
        EXPECT_EQ(partitionRows(), 0);
        exec({"DELETE FROM Billing..tbTolvPartition", "DELETE FROM Billing..tbTolvPartitionPF"});
    }
}

// A stay paid beyond its hospital bill is still partitioned: the primary account keeps what was paid beyond the bill
// (a share below zero that only the primary account may hold), and a share of the overpayment to another account is
// refused.
TEST_F(PartitionReviewTest, AStayPaidBeyondItsBillLeavesItsPrimaryAccountTheOverpayment)
{
    auto other = server_->Connect();
    other->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I','0000501','00001001','CP','10100.00','00456','C',"
                   "'HM801','H','','AR','C0001','OR9',' 0','C0001','',0,0,0,''");
    frmTransferAccount& w = OpenWindow<frmTransferAccount>("0000501");
    TypeBox(w, w.txtAccount[0], "C0002");
    TypeBox(w, w.txtHospital[0], "0");
    dialogs.Expect("Account successfully transferred... ");
    ClickOk(w);
    dialogs.Verify();
    EXPECT_EQ(hospitalShare("C0001").toDouble(), -100);
    EXPECT_EQ(hospitalShare("C0002").toDouble(), 0);

    EXPECT_THROW(connection_->Execute("Billing..sp_TOLV_MultipleCompany '0000501', 'C0001', 'C0002', '', '', '', '', "
                                      "5000.00, -100.00, 0.00, 0.00, 0.00, 0.00, '00123', 0.00, -100.00, 0.00, 0.00, "
                                      "0.00, 0.00, 5000.00, 0.00, 0.00, 0.00, 0.00, 0.00"),
                 db::Error);
    EXPECT_EQ(hospitalShare("C0001").toDouble(), -100);
}
