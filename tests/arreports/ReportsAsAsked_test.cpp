#include "ArReportsFixture.h"

#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "arreports/frmAging.h"
#include "arreports/frmMovementOptions.h"
#include "platform/lang/Amounts.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

// The receivable reports print what the clerk asked for, read back from the paper of the report the window
// showed and held against sums over the stored receivable lines.
namespace {

class ReportsAsAsked : public ArReportsTest {
protected:
    lang::Currency sum(const QString& sql) { return lang::CurrencyOrZero(scalar(sql).toString()); }

    // The text of the one report the window showed.
    QString shown(const report::ShowRecorder& shows, const char* file)
    {
        EXPECT_EQ(shows.Records().size(), 1);
        if (shows.Records().isEmpty())
            return {};
        EXPECT_TRUE(shows.Records()[0].layoutPath.endsWith(QString("\\") + file)) << file;
        return support::PrintedReportText(shows.Records()[0].report);
    }

    static lang::Currency total(const QString& text, const QString& label = "Total")
    {
        const QRegularExpressionMatch line =
            QRegularExpression("(?:^|\\n)\\s*" + label + R"(\s+(?:[-\d,]+\.\d\d\s+)*([-\d,]+\.\d\d)\s*\n)").match(text);
        EXPECT_TRUE(line.hasMatch()) << text.toStdString();
        return lang::CurrencyOrZero(line.captured(1));
    }

    static QSet<QString> staysOf(const QString& text)
    {
        QSet<QString> stays;
        for (auto m = QRegularExpression(R"((?:^|\n)\s*(0\d{6})\s)").globalMatch(text); m.hasNext();)
            stays << m.next().captured(1);
        return stays;
    }

    // The stays of the demo discharged from September to the business day.
    static QString discharged()
    {
        return "(SELECT IDNum FROM Patient_Data..tbPatient WHERE DcrDate >= '09/01/2026' AND DcrDate < "
               "'12/11/2026' UNION SELECT IDNum FROM Patient_Data..tbOutPatient WHERE DcrDate >= '09/01/2026' AND "
               "DcrDate < '12/11/2026')";
    }
};

// "Business Class" with a class code lists the stays of the class's companies; without the fees the doctors'
// side is left out by what each line counts as.
TEST_F(ReportsAsAsked, TheDischargedPatientsReceivableOfABusinessClassPrintsItsCompaniesStays)
{
    for (const bool withFees : {false, true}) {
        SCOPED_TRACE(withFees ? "with fees" : "without fees");
        const lang::Currency expected =
            sum("SELECT round(sum(L.Amount), 4) FROM Billing..tbTolvLedger L JOIN Build_File..tbCoCompany C ON "
                "C.AccountNum = L.AccountNum WHERE C.Class = 'H' AND L.IDNum IN " +
                discharged() + (withFees ? QString() : " AND L.Kind NOT IN " + receivable::DoctorsSideKinds()));
        ASSERT_NE(expected, lang::Currency(0));
        report::ShowRecorder shows;
        modals.On<frmAccountsReceivable_byPeriod>([&](frmAccountsReceivable_byPeriod& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 9, 1));
            w.dtpEndingDate->SetValue(QDate(2026, 12, 10));
            enter(w.txtCollector[0], "HD01");
            support::Click(w.optBC);
            support::Click(w.optOption[1]);
            enter(w.txtAccount[0], "H");
            if (withFees)
                support::Click(w.chkPF);
            support::Click(w.optOptions[0]);
        });
        openers::FindCommand("mnuAccountsReceivableDetail")({});
        const QString text =
            shown(shows, withFees ? "AccountsReceivableDetail_WithPF.rpt" : "AccountsReceivableDetail.rpt");
        EXPECT_EQ(total(text), expected);
        EXPECT_EQ(text.contains("without doctors' fees"), !withFees) << text.toStdString();
    }
}

// The summary of patients with diagnosis from the aging window: the class's stays owing at least the floor,
// under a heading that names both.
TEST_F(ReportsAsAsked, TheDiagnosisSummaryOfTheAgingWindowKeepsTheClassAndTheBalanceFloor)
{
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    const QString balances =
        "SELECT S.IDNum, (SELECT round(sum(L.Amount), 4) FROM Billing..tbTolvLedger L WHERE L.IDNum = S.IDNum) "
        "FROM Patient_Data..tbPatient S JOIN Build_File..tbCoCompany C ON C.AccountNum = S.AccountNum WHERE "
        "C.Class = 'H' AND S.DcrDate >= '09/01/2026' AND S.DcrDate < '12/11/2026'";
    QMap<QString, lang::Currency> owed;
    const QList<QList<QVariant>> rows = connection_->Execute(balances).Data().rows;
    for (const QList<QVariant>& row : rows)
        owed[row.value(0).toString()] = lang::CurrencyOrZero(row.value(1).toString());
    ASSERT_GE(owed.size(), 2);
    // A floor above the least balance of the class leaves that stay out.
    const lang::Currency floor = *std::min_element(owed.cbegin(), owed.cend()) + lang::Currency::FromDouble(0.01);
    QSet<QString> expected;
    for (auto stay = owed.cbegin(); stay != owed.cend(); ++stay)
        if (stay.value() >= floor)
            expected << stay.key();
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_LT(expected.size(), owed.size());

    report::ShowRecorder shows;
    modals.On<frmAging>([&](frmAging& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 9, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
        enter(w.txtClass[0], "H");
        enter(w.txtBalance, floor.ToString());
        support::Click(w.optOptions[0]);
    });
    openers::FindCommand("mnuSummaryOfPatientWDiagnosis")({});
    const QString text = shown(shows, "SummaryOfPatientWithDiagnosis.rpt");
    EXPECT_EQ(staysOf(text), expected) << text.toStdString();
    EXPECT_TRUE(text.contains("Business class: HEALTH MAINTENANCE ORGANIZATION")) << text.toStdString();
}

// The aging of a business class says which class it lists.
TEST_F(ReportsAsAsked, TheAgingOfABusinessClassNamesItInItsHeading)
{
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    report::ShowRecorder shows;
    modals.On<frmAging>([&](frmAging& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 1, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
        support::Click(w.optOption[2]);
        enter(w.txtClass[0], "H");
        support::Click(w.chkNewFormat);
        support::Click(w.optOptions[0]);
    });
    openers::FindCommand("mnuAgingDetailed(1)")({});
    const QString text = shown(shows, "Aging_Ver2.rpt");
    EXPECT_TRUE(text.contains("Business class: HEALTH MAINTENANCE ORGANIZATION")) << text.toStdString();
}

// The movement summary without the doctors' fees: each stay's hospital bill by what its lines count as, a
// doctor's payment of any code on the doctors' side, and a heading that says the fees are left out.
TEST_F(ReportsAsAsked, TheMovementSummaryWithoutFeesLeavesOutTheDoctorsSideAndSaysSo)
{
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    const QString account = "C0004";
    const QString stays = discharged();
    const QString stay = scalar("SELECT min(L.IDNum) FROM Billing..tbTolvLedger L WHERE L.AccountNum = '" + account +
                                "' AND L.RevenueID = 'MD' AND L.IDNum IN " + stays)
                             .toString();
    ASSERT_FALSE(stay.isEmpty());
    // A doctor's fee paid through the withholding tax on it: the fee's side, not the hospital bill's.
    connection_->Execute("BILLING..sp_TOLV_SaveCharges 'I', '" + stay + "', '', 'WD9001', 'WD', '', '1', '500', " +
                         "'00123', '', 'C', 'AR17'");
    const lang::Currency expected =
        sum("SELECT round(sum(L.Amount), 4) FROM Billing..tbTolvLedger L WHERE L.AccountNum = '" + account +
            "' AND L.IDNum IN " + stays + " AND L.Kind NOT IN " + receivable::DoctorsSideKinds());
    report::ShowRecorder shows;
    modals.On<frmMovementOptions>([&](frmMovementOptions& w) {
        w.DTPicker1->SetValue(QDate(2026, 9, 1));
        w.DTPicker2->SetValue(QDate(2026, 12, 10));
        support::Type(w.txtFirstCompany, account);
        support::Click(w.chkProfFee);
        support::Click(w.cmdOk);
        w.Unload();
    });
    openers::FindCommand("mnuReceivableMovement")({});
    const QString text = shown(shows, "receivablemovementsummaryallwithoutpf.rpt");
    EXPECT_EQ(total(text), expected) << text.toStdString();
    EXPECT_TRUE(text.contains("Without doctors' fees")) << text.toStdString();
}

} // namespace
