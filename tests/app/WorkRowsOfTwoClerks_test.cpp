#include "StartedProgram.h"
#include "arreports/frmSummaryOfUnpaidBills.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/PinnedClock.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/HospitalsOwnProcedure.h"

#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace {

// The reports whose procedure fills the work rows their print reads, on the hospital's server: there the procedure is
// the hospital's own, which writes no workstation and empties the whole work table before it fills it.
class WorkRowsOfTwoClerks : public app_tests::StartedProgram {
protected:
    void TearDown() override
    {
        other_.reset();
        app_tests::StartedProgram::TearDown();
    }

    // Another workstation on the same hospital, where clerk BEN (00456) is logged in, for the length of `work`.
    void atOtherWorkstation(const std::function<void()>& work)
    {
        if (!other_) {
            other_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
            other_->Execute(support::EmbeddedDatabase::RightsRow("00456"));
        }
        support::AsClerk(other_, {"00456", "CLERK, BEN", "", "(local)", "BEN", false}, work);
    }

    static void enter(QLineEdit* box, const QString& text)
    {
        support::Focus(box);
        box->selectAll();
        support::Type(box, text);
        support::Press(box, Qt::Key_Tab);
    }

    // The summary of unpaid bills of all patients of the account typed.
    void unpaidBillsOf(const QString& account)
    {
        modals.On<frmSummaryOfUnpaidBills>([account](frmSummaryOfUnpaidBills& w) {
            support::Click(w.optOption[1]);
            enter(w.txtAccount[0], account);
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuSOAAll")();
    }

    // The aging of the account typed, from 2020 to the day the window proposes.
    void agingOf(const QString& account)
    {
        modals.On<frmStatementOfAccounts>([account](frmStatementOfAccounts& w) {
            enter(w.txtAccount[0], account);
            w.dtpBeginningDate->SetValue(QDate(2020, 1, 1));
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuAgingbyCompany")();
    }

    // The consolidated receivable of the patient the searcher finds by the hospital number typed, from the main window.
    void consolidatedOf(const QString& hospNum)
    {
        frmSearcher& searcher = frmSearcher::Default();
        searcher.txtSearch->clear();
        searcher.optPatientType[lookup::MasterFileFilter]->setChecked(true);
        searcher.optPatientType_Click(lookup::MasterFileFilter);
        searcher.cboSearch->setCurrentText("Hospital #");
        searcher.txtSearch->setText(hospNum);
        searcher.cmdFind_Click();
        support::Trigger(frmMain::Default().Item("mnuConsolidatedPatientsAR"));
    }

    std::shared_ptr<db::Connection> other_;
};

// Two clerks print the same report at once with different choices, each procedure the hospital's own: the second
// clerk's print fills its rows after the first clerk's procedure filled his and before his print read them. Each
// print is what its clerk printed alone, whose rows were read at once; the hospital's procedure emptied the first
// clerk's rows, and its rows, which named no workstation, were read by every workstation: the first clerk printed the
// second's account or patient.
TEST_F(WorkRowsOfTwoClerks, EachClerksPrintHoldsItsOwnRowsWhateverTheHospitalsProcedureEmpties)
{
    const QDateTime now(QDate(2026, 12, 10), QTime(9, 0));
    const support::PinnedClock clock(now);
    server_->SetClock(now);
    // Patients of several receivable stays.
    const auto patient = [this](const char* which) {
        return scalar(QString("SELECT %1(HospNum) FROM (SELECT HospNum FROM Billing..tbTolvMaster GROUP BY HospNum "
                              "HAVING count(*) > 1) p")
                          .arg(which))
            .toString();
    };
    const struct {
        const char* report;
        const char* procedure;
        const char* table;
        std::function<void(const QString&)> print;
        QString first, second;
    } prints[] = {
        {"summary of unpaid bills", "sp_Tolv_RepUnpaidBills", "Billing.tbTolvRepUnpaidBills",
         [this](const QString& account) { unpaidBillsOf(account); }, "C0001", "C0002"},
        {"aging by company", "sp_BILLING_RepAgingRecompute_ByAccount", "Billing.tbTolvRepAgingByAccount",
         [this](const QString& account) { agingOf(account); }, "C0001", "C0002"},
        {"consolidated receivable", "sp_Tolv_RepConsolidatedPatientsAR", "Billing.tbTolvRepConsolidatedAR",
         [this](const QString& hospNum) { consolidatedOf(hospNum); }, patient("min"), patient("max")},
    };
    for (const auto& c : prints) {
        SCOPED_TRACE(c.report);
        const support::HospitalsOwnProcedure hospitals(c.procedure, c.table, true);
        report::ShowRecorder shows;
        const auto printed = [&](int i) {
            return report::PlainTextLines(shows.Records().at(i).report->FillForOutput()).join('\n').toStdString();
        };
        c.print(c.first);
        ASSERT_EQ(shows.Records().size(), 1);
        const std::string first = printed(0);
        atOtherWorkstation([&] { c.print(c.second); });
        ASSERT_EQ(shows.Records().size(), 2);
        const std::string second = printed(1);
        ASSERT_NE(first, second) << "the two choices print alike";

        c.print(c.first);
        atOtherWorkstation([&] { c.print(c.second); });
        ASSERT_EQ(shows.Records().size(), 4);
        EXPECT_EQ(printed(2), first);
        EXPECT_EQ(printed(3), second);
    }
}

} // namespace
