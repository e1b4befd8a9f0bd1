#include "StartedProgram.h"
#include "arreports/frmSummaryOfUnpaidBills.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmReportMonth.h"
#include "statements/frmStatementOfAccounts.h"
#include "support/PinnedClock.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/HospitalsOwnProcedure.h"

#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

class WorkRowsOfTwoClerks;
using Print = void (WorkRowsOfTwoClerks::*)(const QString&);

// A report whose procedure fills the work rows its print reads, printed by two clerks with different choices: the
// procedure that fills them, its work table, and each clerk's print with his choice.
struct TwoPrints {
    const char* report;
    const char* procedure;
    const char* table;
    Print first;
    const char* firstChoice;
    Print second;
    const char* secondChoice;
    // A line of the first clerk's rows his print holds, where the two prints differ in their heading too.
    const char* firstPrints = nullptr;
};

// The demo hospital, where the procedure of each report is the hospital's own, as on the hospital's server: it writes
// no workstation and empties the whole work table before it fills it.
class WorkRowsOfTwoClerks : public app_tests::StartedProgram, public ::testing::WithParamInterface<TwoPrints> {
public:
    // The summary of unpaid bills of all patients of the account typed.
    void unpaidBillsOf(const QString& account) { unpaidBills(1, account); }
    // The same of the companies of the business class typed.
    void unpaidBillsOfClass(const QString& code) { unpaidBills(2, code); }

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

    // The consolidated receivable, from the main window, of the patient of several receivable stays with the lowest
    // ("min") or the highest ("max") hospital number, found in the searcher by his number.
    void consolidatedOf(const QString& which)
    {
        const QString hospNum = scalar(QString("SELECT %1(HospNum) FROM (SELECT HospNum FROM Billing..tbTolvMaster "
                                               "GROUP BY HospNum HAVING count(*) > 1) p")
                                           .arg(which))
                                    .toString();
        frmSearcher& searcher = frmSearcher::Default();
        searcher.txtSearch->clear();
        searcher.optPatientType[lookup::MasterFileFilter]->setChecked(true);
        searcher.optPatientType_Click(lookup::MasterFileFilter);
        searcher.cboSearch->setCurrentText("Hospital #");
        searcher.txtSearch->setText(hospNum);
        searcher.cmdFind_Click();
        support::Trigger(frmMain::Default().Item("mnuConsolidatedPatientsAR"));
    }

    // The comparative credit and collection report of the month typed ("MM/yyyy"), picked in the month window.
    void comparativeOf(const QString& month)
    {
        modals.On<frmReportMonth>([month](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate::fromString("01/" + month, "dd/MM/yyyy"));
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuReportComparative")();
    }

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

private:
    static void enter(QLineEdit* box, const QString& text)
    {
        support::Focus(box);
        box->selectAll();
        support::Type(box, text);
        support::Press(box, Qt::Key_Tab);
    }

    // The summary of unpaid bills of all patients, by the option `option` (1 an account, 2 a business class).
    void unpaidBills(int option, const QString& code)
    {
        modals.On<frmSummaryOfUnpaidBills>([option, code](frmSummaryOfUnpaidBills& w) {
            support::Click(w.optOption[option]);
            enter(w.txtAccount[0], code);
            support::Click(w.optOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        });
        openers::FindCommand("mnuSOAAll")();
    }

    std::shared_ptr<db::Connection> other_;
};

// Two clerks print the same report at once with different choices: the second clerk's print fills its rows after the
// first clerk's procedure filled his and before his print read them. Each print is what its clerk printed alone,
// whose rows were read at once. The hospital's procedure emptied the first clerk's rows, and its rows, which named no
// workstation, were read by every workstation: the first clerk's summary printed under his account's heading the
// stays of the second's account; and a business class's summary read the class of every workstation's rows for its
// heading, which another clerk's account of another class took away.
TEST_P(WorkRowsOfTwoClerks, EachClerksPrintHoldsItsOwnRows)
{
    const TwoPrints& c = GetParam();
    const QDateTime now(QDate(2026, 12, 10), QTime(9, 0));
    const support::PinnedClock clock(now);
    server_->SetClock(now);
    const support::HospitalsOwnProcedure hospitals(c.procedure, c.table, true);
    report::ShowRecorder shows;
    const auto printed = [&](int i) {
        return report::PlainTextLines(shows.Records().at(i).report->FillForOutput()).join('\n').toStdString();
    };
    const auto first = [&] { (this->*c.first)(c.firstChoice); };
    const auto second = [&] { atOtherWorkstation([&] { (this->*c.second)(c.secondChoice); }); };

    first();
    ASSERT_EQ(shows.Records().size(), 1);
    const std::string alone = printed(0);
    if (c.firstPrints)
        ASSERT_NE(alone.find(c.firstPrints), std::string::npos) << "the first clerk's print holds no row\n" << alone;
    second();
    ASSERT_EQ(shows.Records().size(), 2);
    const std::string others = printed(1);
    ASSERT_NE(alone, others) << "the two choices print alike";

    first();
    second();
    ASSERT_EQ(shows.Records().size(), 4);
    EXPECT_EQ(printed(2), alone);
    EXPECT_EQ(printed(3), others);
}

const TwoPrints kPrints[] = {
    {"UnpaidBills", "sp_Tolv_RepUnpaidBills", "Billing.tbTolvRepUnpaidBills", &WorkRowsOfTwoClerks::unpaidBillsOf,
     "C0001", &WorkRowsOfTwoClerks::unpaidBillsOf, "C0002"},
    {"UnpaidBillsOfABusinessClass", "sp_Tolv_RepUnpaidBills", "Billing.tbTolvRepUnpaidBills",
     &WorkRowsOfTwoClerks::unpaidBillsOfClass, "H", &WorkRowsOfTwoClerks::unpaidBillsOf, "C0003"},
    {"AgingByCompany", "sp_BILLING_RepAgingRecompute_ByAccount", "Billing.tbTolvRepAgingByAccount",
     &WorkRowsOfTwoClerks::agingOf, "C0001", &WorkRowsOfTwoClerks::agingOf, "C0002"},
    {"ConsolidatedReceivable", "sp_Tolv_RepConsolidatedPatientsAR", "Billing.tbTolvRepConsolidatedAR",
     &WorkRowsOfTwoClerks::consolidatedOf, "min", &WorkRowsOfTwoClerks::consolidatedOf, "max"},
    {"ComparativeCreditAndCollection", "sp_Tolv_Load_CreditAndCollectionComparative",
     "Billing.tbTolvCreditCollectionComparative", &WorkRowsOfTwoClerks::comparativeOf, "11/2026",
     &WorkRowsOfTwoClerks::comparativeOf, "10/2026", "KALINGA MEDICAL CARE (HMO)"},
};

INSTANTIATE_TEST_SUITE_P(Reports, WorkRowsOfTwoClerks, ::testing::ValuesIn(kPrints),
                         [](const ::testing::TestParamInfo<TwoPrints>& info) { return info.param.report; });

} // namespace
