#include "AllocationFixture.h"
#include "BatchFixture.h"

#include "allocation/frmORDataCorrection.h"
#include "allocation/frmUpdateLumpsum.h"
#include "platform/ui/DatePicker.h"

#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// A fee line another workstation posts against a doctor of a stay, as the allocation window sends it.
QString FeeLine(const QString& kind, const QString& type, const QString& stay, const QString& doctor,
                const QString& amount)
{
    return QStringLiteral("Billing..sp_TOLV_SaveAllocatedCharges '%1','%2','','%3','%4','00456','P','MM506','P','',"
                          "'AR','%5','OR7','3000','C001','',0,0,0,''")
        .arg(type, stay, kind, amount, doctor);
}

const QString kDoctorsChanged =
    "The doctors' balances of this batch were changed on another workstation since they were loaded: ";
const QString kOpenAgain = "Nothing was saved: please open the professional fees of the stay again before allocating.";

} // namespace

class BatchWorkstationsReview : public BatchTest {
protected:
    double fees(const QString& table, const QString& stay, const QString& receipt)
    {
        return scalar(QStringLiteral("SELECT coalesce(sum(Amount), 0) FROM Billing..%1 WHERE IDNum = '%2' AND "
                                     "RevenueID = 'FP' AND RefNum = '%3'")
                          .arg(table, stay, receipt))
            .toDouble();
    }
    double left(const QString& receipt)
    {
        return scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = '" + receipt + "'").toDouble();
    }
    // The batch of TI-1 under a receipt; the per-doctor window of a row opened and saved by `script`.
    static void list(frmBatchAllocation& w, const QString& receipt)
    {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText(receipt);
        w.cmdReceipt->click();
    }
    void doctors(frmBatchAllocation& w, int row, const std::function<void(frmBatchInvoiceProf&)>& script)
    {
        w.grdPatient->SetRow(row);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([script](frmBatchInvoiceProf& f) {
            script(f);
            f.cmdSave->click();
        });
        w.grdPatient->cmdEntry->click();
    }
    static void inFull(frmBatchInvoiceProf& f) { f.cmdApply->click(); }
    void oneClerkAtTwoWorkstations(int secondRow, bool secondPosts, const QString& secondOutcome);
    void allocated(frmBatchAllocation& w)
    {
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!");
        w.cmdAllocate->click();
    }
};

// The clerk pays only Dr. ALCANTARA of stay 100, opening the stay's doctors twice; meanwhile another workstation
// pays Dr. BUENAVENTURA of that stay and Dr. ALCANTARA of the other visit. Nothing this batch takes changed: it
// posts.
TEST_F(BatchWorkstationsReview, FeesPaidElsewhereThatThisBatchDoesNotTakeRefuseNothing)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    exec({receipt("OR7", "C001", "20000", "")});
    batch([&](frmBatchAllocation& w) {
        list(w, "OR1");
        doctors(w, 1, [](frmBatchInvoiceProf& f) { TypeIntoCell(*f.grdProf, 1, 6, "2000"); });
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "2,000.00");
        // Opened again and saved as it stands: the clerk's own save is no change of another workstation.
        doctors(w, 1, [](frmBatchInvoiceProf& f) { EXPECT_EQ(f.grdProf->GetText(1, 6), "2,000.00"); });
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "2,000.00");
        SecondWorkstation()->Execute(FeeLine("FP", "I", "100", "1002", "400"));
        SecondWorkstation()->Execute(FeeLine("FP", "O", "P200", "1001", "500"));
        allocated(w);
    });
    EXPECT_EQ(fees("tbBillDailyBill", "100", "OR1"), 2000);
    EXPECT_EQ(left("OR1"), 20000 - 8500.5 - 2000); // the bills as listed and the one fee
}

// The clerk pays the hospital bills and stay 100's doctors in full; meanwhile another workstation posts a
// discount on Dr. BUENAVENTURA's fee (a change of another kind than a payment). The posting is refused and leaves
// nothing: no hospital-bill line, the receipt whole, no verification printed, the batch as it was.
TEST_F(BatchWorkstationsReview, ARefusedPostingLeavesNoLineAndTheReceiptWhole)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        list(w, "OR1");
        w.cmdApply->click();
        doctors(w, 1, inFull);
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "3,000.00");
        const QString total = w.lblTotalPayment->text();
        SecondWorkstation()->Execute(FeeLine("FD", "I", "100", "1002", "300"));
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect(kDoctorsChanged +
                       QString("doctor 1002 (BUENAVENTURA, CARMELA Y) of stay 100 is owed 700.00 "
                               "now, 1,000.00 then. ") +
                       kOpenAgain);
        w.cmdAllocate->click();
        EXPECT_EQ(w.lblTotalPayment->text(), total);
        EXPECT_EQ(w.txtORNumber->text(), "OR1");
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR1'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR1'").toInt(), 0);
    EXPECT_EQ(left("OR1"), 20000);
    EXPECT_TRUE(shown.Records().isEmpty());
}

// The clerk pays Dr. ALCANTARA of stay 100 in full; meanwhile his fee is paid in part on another workstation,
// through the transaction entry or another allocation. The posting is refused naming his balance and posts nothing.
TEST_F(BatchWorkstationsReview, AFeePaidInPartByAnotherPathRefusesThePosting)
{
    struct Case {
        const char* name;
        QString posted;
        const char* owed;
    };
    const Case cases[] = {
        {"transaction entry",
         "BILLING..sp_TOLV_SaveCharges  'I', '100' ,  '00001234', 'AR2000000000000099', 'FP' ,  '1001', '1', "
         "'800.00',  '00456', 'W102',  'P', 'AR10', '',  'C001','','','AR', '12/14/2026', ''",
         "1,200.00"},
        {"allocation", FeeLine("FP", "I", "100", "1001", "500"), "1,500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec({"DELETE FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP'"});
        VerificationLayout layout;
        report::ShowRecorder shown;
        batch([&](frmBatchAllocation& w) {
            list(w, "OR1");
            doctors(w, 1, [](frmBatchInvoiceProf& f) { TypeIntoCell(*f.grdProf, 1, 6, "2000"); });
            ASSERT_EQ(w.grdPatient->GetText(1, 11), "2,000.00");
            SecondWorkstation()->Execute(c.posted);
            dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
            dialogs.Expect(
                kDoctorsChanged +
                QString("doctor 1001 (ALCANTARA, RAMON S) of stay 100 is owed %1 now, 2,000.00 then. ").arg(c.owed) +
                kOpenAgain);
            w.cmdAllocate->click();
            w.Unload();
        });
        EXPECT_EQ(fees("tbBillDailyBill", "100", "OR1"), 0);
        EXPECT_EQ(left("OR1"), 20000);
        EXPECT_TRUE(shown.Records().isEmpty());
    }
}

// One clerk logged in at two workstations lists TI-1 at each under a receipt of its own (the hospital bills as
// listed); the first pays stay 100's doctors in full, the second the doctors of `secondRow`, and the first posts
// first. The first posting posts its own batch's fees alone; the second posts what is still owed or is refused
// and posts nothing; no bill nor fee is paid twice.
void BatchWorkstationsReview::oneClerkAtTwoWorkstations(int secondRow, bool secondPosts, const QString& secondOutcome)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    exec({receipt("OR7", "C001", "20000", "")});
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    // The second workstation's window lasts as long as the hook below that reaches it.
    const auto second = std::make_shared<frmBatchAllocation>();
    batch([=, this](frmBatchAllocation& first) {
        list(first, "OR1");
        doctors(first, 1, inFull);
        ASSERT_EQ(first.grdPatient->GetText(1, 11), "3,000.00");
        AsWorkstation(other, [&] {
            second->Load();
            list(*second, "OR7");
            doctors(*second, secondRow, inFull);
        });
        allocated(first);
    });
    EXPECT_EQ(fees("tbBillDailyBill", "100", "OR1"), 3000);
    EXPECT_EQ(fees("tbBillOPDailyOut", "P200", "OR1"), 0);
    EXPECT_EQ(left("OR1"), 20000 - 8500.5 - 3000);
    AsWorkstation(other, [&] {
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect(secondOutcome);
        second->cmdAllocate->click();
        second->Unload();
    });
    EXPECT_EQ(fees("tbBillDailyBill", "100", "OR7"), 0);
    EXPECT_EQ(fees("tbBillOPDailyOut", "P200", "OR7"), secondPosts ? 500 : 0);
    // The bills were paid by the first posting: the second finds nothing of them owed.
    EXPECT_EQ(left("OR7"), secondPosts ? 19500 : 20000);
}

TEST_F(BatchWorkstationsReview, OneClerkAtTwoWorkstationsPaysTheSameDoctorsOnce)
{
    oneClerkAtTwoWorkstations(
        1, false,
        "The hospital bills of this batch were changed on another workstation since they were listed: stay 100 is "
        "owed 0.00 now, 7,000.00 then; stay P200 is owed 0.00 now, 1,500.50 then. The doctors' payments of this batch "
        "were entered again in another window of the same clerk: stay 100 has 0.00 stored, 3,000.00 in this window. "
        "Nothing was saved: please load the patients' list again before allocating.");
}

// The clerk's work rows are one list for all his workstations: the first posting is refused, naming the other
// window's doctors, rather than posting their fees under its receipt. Keying the work rows by workstation is left.
TEST_F(BatchWorkstationsReview, DISABLED_OneClerkAtTwoWorkstationsPostsEachBatchsOwnFees)
{
    oneClerkAtTwoWorkstations(2, true, "Lumpsum Payment has been successfully allocated!");
}

// Two clerks list TI-1 at their workstations under receipts of their own, the hospital bills as listed and no fee;
// the first posts. The second finds the bills paid: refused naming them, nothing posted, its receipt whole.
TEST_F(BatchWorkstationsReview, AHospitalBillListedAtTwoWorkstationsIsPaidOnce)
{
    VerificationLayout layout;
    report::ShowRecorder shown;
    exec({receipt("OR7", "C001", "20000", "")});
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    const components::UserIdentity otherClerk{"00456", "Other Clerk", "", "", "", false};
    frmBatchAllocation second;
    batch([&](frmBatchAllocation& first) {
        list(first, "OR1");
        AsWorkstation(other, otherClerk, [&] {
            second.Load();
            list(second, "OR7");
            ASSERT_EQ(second.lblTotalPayment->text(), "8,500.50");
        });
        allocated(first);
    });
    AsWorkstation(other, otherClerk, [&] {
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("The hospital bills of this batch were changed on another workstation since they were listed: "
                       "stay 100 is owed 0.00 now, 7,000.00 then; stay P200 is owed 0.00 now, 1,500.50 then. Nothing "
                       "was saved: please load the patients' list again before allocating.");
        second.cmdAllocate->click();
        second.Unload();
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR7'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = 'OR7'").toInt(), 0);
    EXPECT_EQ(left("OR7"), 20000);
    // Stay 100's bill of 7,000.00 is paid once.
    EXPECT_EQ(
        scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND RevenueID = 'CP'").toDouble(),
        7000);
}

class ReceiptCorrectionReview : public AllocationTest {
protected:
    void SetUp() override
    {
        AllocationTest::SetUp();
        allocation::RegisterCommands();
    }
    static void lookUp(frmORDataCorrection& w)
    {
        w.txtORNum->setText("LS1");
        support::Press(w.txtORNum, Qt::Key_Return);
    }
    static void collector(frmORDataCorrection& w, const QString& code)
    {
        w.txtCollector[0]->setText(code);
        support::Press(w.txtCollector[0], Qt::Key_Return);
    }
    QString stored(const QString& column)
    {
        return scalar("SELECT " + column + " FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toString();
    }
};

// A receipt stored with blanks, NULLs or a time of day is not taken for one changed elsewhere when nobody
// changed it: the collector corrected, the save is told done and stored.
TEST_F(ReceiptCorrectionReview, AReceiptStoredWithBlanksOrNullsSavesWhenNothingChanged)
{
    const char* stores[] = {
        "UPDATE Billing..tbCashLumpSum SET CheckNum = NULL, CompanyID = NULL",
        "UPDATE Billing..tbCashLumpSum SET CollectorID = 'CL01 '",
        "UPDATE Billing..tbCashLumpSum SET AccountNum = 'C001 '",
        "UPDATE Billing..tbCashLumpSum SET TransDate = '2026-12-02 23:59:59'",
    };
    for (const char* store : stores) {
        SCOPED_TRACE(store);
        exec({"UPDATE Billing..tbCashLumpSum SET CollectorID = 'CL01', AccountNum = 'C001', CompanyID = 'C001', "
              "CheckNum = 'CHK-1', TransDate = '2026-12-02 10:00:00'",
              store});
        modals.On<frmORDataCorrection>([&](frmORDataCorrection& w) {
            lookUp(w);
            collector(w, "CL02");
            dialogs.Expect("OR data successfully updated!");
            support::Click(w.optOptions[0]);
            EXPECT_FALSE(w.IsLoaded());
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuORCollectionEntry")();
        EXPECT_EQ(stored("CollectorID").trimmed(), "CL02");
    }
}

// The other workstation corrects the receipt's account or its date (not the collector the tests of the window
// change); the first clerk's collector correction, read before, is refused naming it and writes nothing. Looked
// up again, the receipt saves.
TEST_F(ReceiptCorrectionReview, AnAccountOrDateCorrectedElsewhereRefusesThenALookUpAgainSaves)
{
    struct Case {
        const char* name;
        std::function<void(frmORDataCorrection&)> change;
        const char* named; // what the refusal names
        const char* column;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"account",
         [](frmORDataCorrection& w) {
             support::Focus(w.txtAccount[0]);
             w.txtAccount[0]->setText("00001234X");
             support::Press(w.txtAccount[0], Qt::Key_Return);
         },
         "AccountNum, Company, TransDate", "AccountNum", "00001234X"},
        {"date", [](frmORDataCorrection& w) { w.txtORDate->SetValue(QDate(2026, 12, 10)); }, "TransDate", "2026-12-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec({"UPDATE Billing..tbCashLumpSum SET CollectorID = 'CL01', AccountNum = 'C001', "
              "TransDate = '2026-12-02 10:00:00'"});
        const std::shared_ptr<db::Connection> other = SecondWorkstation();
        frmORDataCorrection second;
        modals.On<frmORDataCorrection>([&](frmORDataCorrection& first) {
            lookUp(first);
            collector(first, "CL02");
            AsWorkstation(other, [&] {
                second.Show(ui::Modeless);
                lookUp(second);
                c.change(second);
                dialogs.Expect("OR data successfully updated!");
                support::Click(second.optOptions[0]);
                EXPECT_FALSE(second.IsLoaded());
            });
            dialogs
                .Expect(QString("Receipt LS1 was changed on another workstation since it was loaded (%1). Nothing "
                                "was saved: please close the window and open it again.")
                            .arg(c.named))
                .WithStyle(ui::vbCritical)
                .WithTitle("Error in Saving");
            support::Click(first.optOptions[0]);
            EXPECT_TRUE(first.IsLoaded());
            EXPECT_EQ(stored("CollectorID"), "CL01");
            EXPECT_TRUE(stored(c.column).startsWith(c.storedAfter)) << stored(c.column).toStdString();

            // The clerk looks the receipt up again, as the refusal asks, corrects the collector and saves.
            lookUp(first);
            collector(first, "CL02");
            dialogs.Expect("OR data successfully updated!");
            support::Click(first.optOptions[0]);
            EXPECT_FALSE(first.IsLoaded());
            if (first.IsLoaded())
                first.Unload();
        });
        openers::FindCommand("mnuORCollectionEntry")();
        EXPECT_EQ(stored("CollectorID"), "CL02");
        EXPECT_TRUE(stored(c.column).startsWith(c.storedAfter)) << stored(c.column).toStdString();
    }
}

// The other workstation corrects the receipt's amount (which the receipt correction neither shows nor writes)
// while the first clerk corrects its collector: nothing the correction writes changed, and it saves.
TEST_F(ReceiptCorrectionReview, AnAmountCorrectedElsewhereDoesNotRefuseTheCollector)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmUpdateLumpsum amount;
    modals.On<frmORDataCorrection>([&](frmORDataCorrection& first) {
        lookUp(first);
        collector(first, "CL02");
        AsWorkstation(other, [&] {
            amount.Show(ui::Modeless);
            amount.txtRefNum->setText("LS1");
            support::Press(amount.txtRefNum, Qt::Key_Return);
            ASSERT_EQ(amount.txtAmount->text(), "10000");
            amount.txtAmount->setText("9000");
            dialogs.Expect("Data successfully saved!");
            support::Click(amount.optOptions[0]);
        });
        dialogs.Expect("OR data successfully updated!");
        support::Click(first.optOptions[0]);
        if (first.IsLoaded())
            first.Unload();
    });
    openers::FindCommand("mnuORCollectionEntry")();
    EXPECT_EQ(stored("CollectorID"), "CL02");
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 9000);
}
