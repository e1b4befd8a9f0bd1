#include "NovemberPrintedAgain.h"

#include "core/frmTransferPassword.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DatePicker.h"
#include "posting/PostingCommands.h"
#include "posting/frmConsolidation.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportMonth.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// November printed again after more of the clerk's work of December, on the demo hospital with its shipped layouts:
// the month-end close of November, then December's close and December's fiscal aging run from their windows, and a
// visit's consolidation into a stay undone.
namespace {

class PeriodAfterNextMonthAgain : public NovemberPrintedAgain {
protected:
    void SetUp() override
    {
        NovemberPrintedAgain::SetUp();
        posting::RegisterCommands();
        ledger::RegisterCommands();
        // The ledger finds its stays through the patient-search component.
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
    }

    // The receivable recompute of a kind of stay ("In Patient", "Out Patient") as of a date, through the password
    // gate and the date window, as the clerk runs the month-end close.
    void recompute(const QString& kind, const QDate& asOf)
    {
        const QString operation = "Recompute AR - " + kind;
        modals.On<frmReportDate>([=, this](frmReportDate& w) {
            w.dtpReportDate->SetValue(asOf);
            dialogs.Expect("AR " + kind + " was successfully recomputed");
            support::Click(w.cmdOptions[0]);
        });
        ThroughTheGate(modals, operation);
    }
    void closeMonth(const QDate& asOf)
    {
        recompute("In Patient", asOf);
        recompute("Out Patient", asOf);
    }

    // The fiscal-year window of an item ("mnuFiscal(2)", the fiscal aging; "mnuFiscal(1)", the year-end comparative)
    // for an ending date, with or without the cut-off; the text printed.
    QString fiscal(const char* item, const QDate& end, bool cutOff)
    {
        const qsizetype shown = shows.Records().size();
        open<frmReportMonth>(item, [=](frmReportMonth& w) {
            w.dtpReportDate->SetValue(end);
            w.chkCutoff->setChecked(cutOff);
            support::Click(w.cmdOptions[0]);
        });
        EXPECT_GT(shows.Records().size(), shown) << "nothing printed";
        return printed();
    }
};

// The clerk closes November on 12/01 (the receivable recompute of in- and out-patients as of 11/30) and prints
// November; on 12/10 he closes what December has paid so far (the recompute as of 12/10) and prints November again.
// The close of December records what each stay owes on 12/10 and closes the stays paid in full by then; none of it is
// November's: every print of November is as it was.
TEST_F(PeriodAfterNextMonthAgain, DecembersCloseLeavesNovemberAsItWas)
{
    at(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    closeMonth(kNovemberLast);
    const QStringList before = november();
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    closeMonth(QDate(2026, 12, 10));
    expectNovemberAsItWas(before, november(), "the receivable recompute as of 12/10");
}

// After the close of November the clerk runs the fiscal aging of 12/10 (with its cut-off and without): the aging's
// work table is filled for December, and every print of November, the fiscal aging of November among them, is as it
// was.
TEST_F(PeriodAfterNextMonthAgain, DecembersFiscalAgingLeavesNovemberAsItWas)
{
    closeMonth(kNovemberLast);
    const QStringList before = november();
    fiscal("mnuFiscal(2)", QDate(2026, 12, 10), true);
    fiscal("mnuFiscal(2)", QDate(2026, 12, 10), false);
    expectNovemberAsItWas(before, november(), "the fiscal aging of 12/10");
}

// The demo hospital's patient whose out-patient visit is consolidated with his stay. On 11/30 the clerk undoes that
// consolidation from the stay's ledger and consolidates the visit again (the window carries what the visit owes to
// the stay, at 23:00); on 12/10 he prints November, undoes the consolidation and prints November again. The carried
// lines were November's: November's stay owed the visit's bill at its end, and its print keeps it. The undo takes them
// back by lines of 12/10; had it deleted the carried lines of 11/30, November's receivable detail and aging would have
// the stay 0000501 (DELA CRUZ, JUAN) owe -1,500.00 instead of 2,751.00, the personal accounts' aging move 4,251.00
// from one column to another, and the posted transactions and the account's ledger lose the OC line of 11/30.
TEST_F(PeriodAfterNextMonthAgain, AConsolidationUndoneInDecemberLeavesNovemberAsItWas)
{
    const QString visit =
        scalar("SELECT min(IDNum) FROM Patient_Data..tbOutPatient WHERE isnull(AdmNum, '') <> ''").toString().trimmed();
    ASSERT_FALSE(visit.isEmpty()) << "the demo hospital has a consolidated visit";
    const QString stay =
        scalar("SELECT AdmNum FROM Patient_Data..tbOutPatient WHERE IDNum = '" + visit + "'").toString().trimmed();
    frmPatientsLedger& ledger = frmPatientsLedger::Default();
    ledger.HospNum = scalar("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'").toString();
    ledger.AdmissionNumber = stay;
    const auto undo = [&] {
        dialogs.Expect("Are you sure you want to unconsolidate OPD with In patient bill?").Answer(ui::vbYes);
        dialogs.Expect("In patient charges has been successfully unconsolidated with OPD charges");
        ledger.mnuUnconsolidate_Click();
    };
    // What the stay still carries of the visit: its carried lines and the lines that took them back, together.
    const auto carried = [&] {
        return scalar("SELECT CASE WHEN isnull(sum(Amount), 0) <> 0 THEN 1 ELSE 0 END FROM Billing..tbBillDailyBill "
                      "WHERE IDNum = '" +
                      stay + "' AND RefNum = '" + visit + "'")
            .toInt();
    };
    at(QDateTime(kNovemberLast, QTime(22, 0)));
    undo();
    at(QDateTime(kNovemberLast, QTime(23, 0)));
    modals.On<frmConsolidation>([=, this](frmConsolidation& w) {
        modals.On<components::frmCodeList>([visit](components::frmCodeList& list) {
            for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                if (list.lvwList->topLevelItem(i)->text(0).trimmed() == visit)
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            QTest::keyClick(list.lvwList, Qt::Key_Return);
        });
        w.cmdSearch->click();
        dialogs.Expect("Are you sure you want to consolidate these records?").Answer(ui::vbYes);
        dialogs.Expect("The patients In patient and out patient charges were successfully consolidated");
        w.cmdOptions[0]->click();
    });
    ledger.mnuConsolidate_Click();
    ASSERT_GT(carried(), 0) << "the visit's bill was carried to stay " << stay.toStdString();
    at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    const QStringList before = november();
    undo();
    EXPECT_EQ(carried(), 0);
    expectNovemberAsItWas(before, november(), "a consolidation undone on 12/10");
}

// The demo hospital's stay split among accounts, its partition saved before December. On 12/10 the clerk resets the
// partition from the stay's ledger: the whole stay goes back to its primary account from that day, and every print
// of November keeps the shares November ended with.
TEST_F(PeriodAfterNextMonthAgain, APartitionResetInDecemberLeavesNovemberAsItWas)
{
    const QString stay = scalar("SELECT min(IDNum) FROM Billing..tbTolvPartition").toString().trimmed();
    ASSERT_FALSE(stay.isEmpty()) << "the demo hospital has a partitioned stay";
    const QString patient = scalar("SELECT HospNum FROM Billing..tbTolvMaster WHERE IDNum = '" + stay + "'").toString();
    const QStringList before = november();
    const auto reset = [this](PatientsLedgerBase& w) {
        dialogs.Expect("Are you sure you want to Reset Partation Account? ").Answer(ui::vbYes);
        dialogs.Expect("Reset Partition  successfully done");
        w.vkResetPartation->click();
    };
    modals.On<frmPatientsLedger>(reset);
    modals.On<frmPatientsLedgerV1>(reset);
    openers::FindCommand("frmPatientsLedger")(
        {.hospNum = patient, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(1)});
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvPartition WHERE IDNum = '" + stay +
                     "' AND isnull(IsPrimary, 0) = 0")
                  .toInt(),
              0)
        << "the reset left the stay its primary account alone";
    expectNovemberAsItWas(before, november(), "a partition reset on 12/10");
}

} // namespace
