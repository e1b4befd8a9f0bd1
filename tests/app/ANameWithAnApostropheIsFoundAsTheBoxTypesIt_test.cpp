#include "ReceivableStay.h"

#include "allocation/frmApplyPF.h"
#include "allocation/frmShowAllocationPF.h"
#include "lookup/frmSearcher.h"

#include <QTest>

namespace apostrophe {

// O'BRIEN, ANA: a stay of the employees' account with doctor 1001's fee of 500.00 and a deposit of 200.00 left to
// apply. The boxes that search patients by name drop the apostrophe the clerk types: every such box finds her by
// what it lets the clerk type.
class ApostrophedName : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        for (const char* sql : {
                 "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                 "VALUES ('00007772', 'O''BRIEN', 'ANA', 'CRUZ', 'F', '1980-05-01')",
                 "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
                 "('7000772', '00007772', 'E0777', 'W100', '2026-12-01 08:00:00', '2026-12-05 10:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('7000772', '00007772', "
                 "'E0777')",
                 "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('7000772', 'CS7772', 'MD', '1001', 1, 500, 'P', '2026-12-02 09:00:00')",
                 "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
                 "VALUES ('7000772', 'DP7772', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')",
             })
            data_->Execute(sql);
    }
};

// The main window's searcher: "O'BRIEN" typed reaches the box as OBRIEN and opens her one stay's ledger.
TEST_F(ApostrophedName, TheSearcherFindsTheStay)
{
    const auto opened = std::make_shared<QString>();
    openLedger("O'BRIEN", [opened](PatientsLedgerBase& w) { *opened = w.AdmissionNumberText(); });
    EXPECT_EQ(frmSearcher::Default().txtSearch->text(), "OBRIEN");
    EXPECT_EQ(*opened, "7000772");
}

// The deposits' list of Deposit to Professional Fee: "O'BRIEN" typed reaches the box as OBRIEN and lists her stay
// with the deposit left. Listed nothing: her deposit could not be applied to the fee from this window.
TEST_F(ApostrophedName, TheDepositsListFindsTheStayWithItsDeposit)
{
    const auto listed = std::make_shared<QStringList>();
    const auto typed = std::make_shared<QString>();
    // Her one stay listed, the window opens its fees at once.
    modals.On<frmApplyPF>([listed](frmApplyPF& w) {
        *listed << w.txtIDNum->text();
        w.Unload();
    });
    modals.On<frmShowAllocationPF>([listed, typed](frmShowAllocationPF& list) {
        support::Focus(list.txtORNum);
        QTest::keyClicks(list.txtORNum, "O'BRIEN");
        *typed = list.txtORNum->text();
        list.cmdFind[1]->click();
        if (list.IsLoaded())
            list.Unload();
    });
    frmMain::Default().Item("mnuDepositToPF")->trigger();
    EXPECT_EQ(*typed, "OBRIEN");
    EXPECT_TRUE(listed->contains("7000772")) << listed->join(",").toStdString();
}

// The patients' list of Allocation of Payment, the employer's receipt chosen and searched by last name: "O'BRIEN"
// typed reaches the box as OBRIEN and lists her stay of the receipt's account.
TEST_F(ApostrophedName, TheAllocationsPatientsListFindsTheStay)
{
    const auto listed = std::make_shared<QStringList>();
    const auto typed = std::make_shared<QString>();
    modals.On<frmShowAllocation>([listed, typed](frmShowAllocation& picker) {
        support::Activate(&picker);
        support::Type(picker.txtORNum, "LS7771");
        support::Click(picker.cmdFind[1]);
        ASSERT_EQ(picker.lvwLookUp->Count(), 1);
        support::Click(picker.cmdFind[0]);
        picker.cboSearch->setCurrentIndex(picker.cboSearch->findText("Last Name"));
        support::Focus(picker.txtLastName);
        QTest::keyClicks(picker.txtLastName, "O'BRIEN");
        *typed = picker.txtLastName->text();
        QTest::keyClick(picker.txtLastName, Qt::Key_Return);
        for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
            *listed << picker.lvwPatients->TextMatrix(row, 6);
        picker.Unload();
    });
    frmMain::Default().Item("mnuSubAllocationOfPayment")->trigger();
    EXPECT_EQ(*typed, "OBRIEN");
    EXPECT_TRUE(listed->contains("7000772")) << listed->join(",").toStdString();
}

} // namespace apostrophe
