#include "LedgerFixture.h"

#include "ledger/LedgerRules.h"
#include "ledger/ReceivableRefresh.h"

#include <QComboBox>

// A clerk sets the stay's status in his ledger and saves it; later another clerk sets another status on his own
// workstation. This clerk's status is stored already: a charge he posts afterwards, from the ledger still open or
// after he closed it, must keep the status stored now, not write his earlier one back.
TEST_F(LedgerTest, AStatusSavedInTheLedgerIsNotWrittenBackOverALaterOneByAPosting)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    auto stored = [this] {
        return scalar("SELECT AccountStatus FROM Billing..tbTolvMaster WHERE IDNum = '100'").toString();
    };
    // The other clerk's ledger saves a status of his own (his workstation is another program).
    auto otherClerkSets = [&](const QString& code) {
        other->Execute(ledger::ReceivableRefreshStatement("100", code, "00124"));
    };
    open<frmPatientsLedger>("100", [&](frmPatientsLedger& w) {
        ASSERT_EQ(w.cmbStatus->currentText(), "D.A.");
        w.cmbStatus->setEditText("B.D.");
        dialogs.Expect("Receivable Status and Remarks info were updated.");
        w.cmdOptions[13]->click();
        ASSERT_EQ(stored(), "2");

        otherClerkSets("0");
        ledger::RefreshReceivable("100"); // a charge posted from this ledger
        EXPECT_EQ(stored(), "0") << "the posting wrote this clerk's earlier status over the other clerk's";
    });
    otherClerkSets("1");
    ledger::RefreshReceivable("100"); // a charge posted later from another window, the ledger closed
    EXPECT_EQ(stored(), "1") << "a posting after the ledger closed wrote its status over the other clerk's";
}

// Two clerks hold one stay's ledger open; the other one saves new remarks. This clerk then changes only the
// status and saves: the remarks he never touched must not go back to what his ledger loaded, nor is a save that
// wrote them back told as done.
TEST_F(LedgerTest, AStatusSaveDoesNotWriteBackRemarksAnotherClerkSavedMeanwhile)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    open<frmPatientsLedger>("100", [&](frmPatientsLedger& w) {
        const QString loaded = w.txtRemarks->text();
        other->Execute(ledger::RemarksStatement("100", "son pays on the 20th"));
        w.cmbStatus->setEditText("B.D.");
        ASSERT_EQ(w.txtRemarks->text(), loaded);
        dialogs
            .Expect("The receivable information of stay 100 was changed on another workstation since it was loaded: "
                    "the remarks are \"son pays on the 20th\" now, \"follow up\" then. Nothing was saved: please "
                    "close the ledger and open it again.")
            .WithStyle(ui::vbCritical);
        w.cmdOptions[13]->click();
    });
    EXPECT_EQ(scalar("SELECT Remarks FROM Patient_Data..tbPatient2 WHERE IDNum = '100'").toString(),
              "son pays on the 20th");
    EXPECT_EQ(scalar("SELECT AccountStatus FROM Billing..tbTolvMaster WHERE IDNum = '100'").toString(), "1");
}
