#include "LateChangeReaders.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QComboBox>

namespace a_posting_on_a_stay_purged_meanwhile {

using app_tests::Answers;
using lang::Currency;

// The stay discharged, paid whole by its employer and closed by the year-end recompute, so that the purge takes its
// receivable header; a posting window the ledger opened on the header before the purge saves after it.
class APostingOnAStayPurgedMeanwhile : public app_tests::LateChangeReaders {
protected:
    // Under the test's pinned clocks.
    void closeThePaidStay()
    {
        data_->Execute("UPDATE Billing..tbTolvMaster SET DischargeDate = '2026-12-08 10:00:00' WHERE IDNum = '" + stay +
                       "'");
        paymentOf("E0777", "PY7790", "1500");
        throughTheGate("Recompute AR - In Patient");
    }
};

// The senior citizen's discount computed, then the stay purged at another workstation: the save is refused saying the
// header is gone, and no line of the discount is posted.
TEST_F(APostingOnAStayPurgedMeanwhile, TheDiscountSavedAfterThePurgeIsRefusedAndPostsNothing)
{
    const support::PinnedClock clock(pinBothClocks());
    closeThePaidStay();
    ASSERT_TRUE(owes("E0777").IsZero());
    ASSERT_EQ(headers(), 1);
    const int lines = linesOfStay();
    const auto said = std::make_shared<QStringList>();
    modals.On<frmDiscountComputation>([this, said](frmDiscountComputation& w) {
        w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText("CF", Qt::MatchStartsWith));
        support::Click(w.cmdGo);
        if (!w.chkSeniorCitizen->isChecked())
            w.chkSeniorCitizen->click();
        support::Click(w.cmdCompute);
        atOtherWorkstation([this] { throughTheGate("Purging"); });
        Answers answers(Answers::Questions::Yes);
        support::Click(w.cmdSaveDiscount);
        *said = answers.told;
        if (w.IsLoaded())
            w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[14]->click(); });
    const QStringList told = *said;
    EXPECT_EQ(headers(), 0);
    EXPECT_TRUE(anyNames(told, "was purged on another workstation")) << told.join(" | ").toStdString();
    EXPECT_EQ(linesOfStay(), lines) << told.join(" | ").toStdString();
}

} // namespace a_posting_on_a_stay_purged_meanwhile
