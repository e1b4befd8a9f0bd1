#include "LateChangeReaders.h"
#include "posting/frmConsolidation.h"
#include "support/PinnedClock.h"

namespace a_visit_billed_before_its_consolidation {

using app_tests::Answers;
using lang::Currency;

// The patient's November visit P7771 of the employer (laboratory of 750.00 and doctor 1001's fee of 500.00, cut off
// by the clinic), billed on the employer's transmittal before the clerk carries it into the stay.
class AVisitBilledBeforeItsConsolidation : public app_tests::LateChangeReaders {
protected:
    void SetUp() override
    {
        LateChangeReaders::SetUp();
        for (const char* sql : {
                 "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
                 "('P7771', '00007771', 'E0777', '2026-11-20 09:00:00', '2026-11-20 11:00:00')",
                 "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate, CutOffDate) VALUES ('P7771', 'CS7773', 'LB', 'LB101', 1, 750, 'D', '2026-11-20 "
                 "09:30:00', '2026-11-20 11:00:00')",
                 "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate, CutOffDate) VALUES ('P7771', 'CS7773', 'MD', '1001', 1, 500, 'P', '2026-11-20 "
                 "09:30:00', '2026-11-20 11:00:00')",
             })
            data_->Execute(sql);
    }

    // The visit billed alone on the employer's transmittal (the stay recomputed first from its ledger when
    // `recomputed`); the invoice saved.
    QString billTheVisit(bool recomputed = true)
    {
        if (recomputed)
            recompute(stay);
        report::ShowRecorder shows;
        modals.On<frmInvoicing>([](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], "E0777");
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == "P7771") {
                    w.grdPatients->SetRow(row);
                    w.cmdOptions[0]->click();
                }
            w.cmdSave->click();
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        return scalar("Select IsNull(Max(InvoiceNum), '') From Billing..tbTolvLedger Where IDNum = 'P7771'").toString();
    }

    // The consolidation window from the stay's ledger, the visit picked; `meanwhile` runs before the Save. What the
    // save told.
    QStringList consolidate(const std::function<void()>& meanwhile = [] {})
    {
        const auto said = std::make_shared<QStringList>();
        modals.On<frmConsolidation>([=, this](frmConsolidation& w) {
            modals.On<components::frmCodeList>([](components::frmCodeList& list) {
                for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                    if (list.lvwList->topLevelItem(i)->text(0) == "P7771")
                        list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
                list.cmdSelect_Click();
            });
            w.cmdSearch->click();
            EXPECT_EQ(w.txtOPDID->text(), "P7771");
            meanwhile();
            Answers answers(Answers::Questions::Yes);
            w.cmdOptions[0]->click();
            *said = answers.told;
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuConsolidate->trigger(); });
        return *said;
    }

    // What the employer owes of the stay and the visit together, on the aging.
    Currency employerOwesBoth()
    {
        Currency owed;
        for (const QList<QVariant>& row :
             rowsOf("Billing..sp_TOLV_RepAgingReport '01/01/2026', '12/31/2026 23:59:59.99', '', '', '0', '1'"))
            if (row.value(0).toString() == "E0777" &&
                (row.value(1).toString() == stay || row.value(1).toString() == "P7771"))
                owed += money(row.value(5));
        return owed;
    }
    // What the employer's standing invoices ask of the stay and the visit together.
    Currency invoicedBoth()
    {
        Currency asked;
        for (const QList<QVariant>& row : rowsOf("Billing..sp_TOLV_LoadInvoices_PerIDNum 'E0777'"))
            if (row.value(2).toString() == stay || row.value(2).toString() == "P7771")
                asked += lang::CurrencyOrZero(row.value(4).toString());
        return asked;
    }
    Currency offeredBoth()
    {
        recompute(stay);
        Answers told;
        return transmittalOffer("E0777", stay) + transmittalOffer("E0777", "P7771");
    }

    // The visit's 1,250.00 billed once: the employer owes the stay and the visit (2,750.00), and its standing invoices
    // and next offers add up to that, the visit's invoice asking what it asked.
    void expectTheVisitBilledOnce(const QString& visitsInvoice)
    {
        EXPECT_EQ(employerOwesBoth(), Currency(2750));
        EXPECT_EQ(invoiceAmount(visitsInvoice), Currency(1250));
        EXPECT_EQ(invoicedBoth() + offeredBoth(), employerOwesBoth())
            << "invoiced " << invoicedBoth().ToString().toStdString() << ", offered "
            << offeredBoth().ToString().toStdString();
    }
};

// The visit billed on its own invoice, then carried into the stay: the carry is refused naming the invoice, or the
// stay's next transmittal bills the stay's own 1,500.00 and not the visit's lines again.
TEST_F(AVisitBilledBeforeItsConsolidation, IsRefusedOrNotBilledAgainByTheStay)
{
    const support::PinnedClock clock(pinBothClocks());
    const QString visits = billTheVisit();
    ASSERT_FALSE(visits.isEmpty());
    ASSERT_EQ(invoiceAmount(visits), Currency(1250));
    const QStringList told = consolidate();
    if (!Answers::saidSuccess(told))
        EXPECT_TRUE(anyNames(told, visits)) << told.join(" | ").toStdString();
    expectTheVisitBilledOnce(visits);
}

// The first clerk has the visit picked in the consolidation window when BEN bills the visit at another workstation:
// the carry saved afterwards does not have the stay bill the visit a second time.
TEST_F(AVisitBilledBeforeItsConsolidation, WhileAnotherClerkBillsItIsNotBilledAgainByTheStay)
{
    const support::PinnedClock clock(pinBothClocks());
    const auto billed = std::make_shared<QString>();
    recompute(stay);
    // The first clerk's ledger is open under the consolidation window: BEN bills from the main menu alone.
    const QStringList told =
        consolidate([this, billed] { atOtherWorkstation([this, billed] { *billed = billTheVisit(false); }); });
    const QString visits = *billed;
    ASSERT_FALSE(visits.isEmpty());
    if (!Answers::saidSuccess(told))
        EXPECT_TRUE(anyNames(told, visits)) << told.join(" | ").toStdString();
    expectTheVisitBilledOnce(visits);
}

} // namespace a_visit_billed_before_its_consolidation
