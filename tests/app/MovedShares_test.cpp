#include "ReceivableStay.h"

#include "core/Openers.h"
#include "lookup/frmSearcher.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmOPDCharges.h"
#include "reportwindows/frmReportPeriod.h"

namespace app_tests {

namespace {

// A stay and a visit of the employee's account, each with a laboratory of 1,000.00 and doctor 1001's fee of 500.00,
// partitioned through the window from their ledgers: company C0002 takes 200.00 of the hospital bill and the doctor's
// whole fee. The partition moves the fee on the doctors' side, as a fee: each report of the stay's charges and credits
// must still leave it out as the move it is.
class MovedShares : public ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        laboratoryAndFee();
        for (const char* sql : {
                 "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) VALUES "
                 "('7000772B', '00007771', 'E0777', '2026-12-03 09:00:00', '2026-12-03 12:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES ('7000772B', "
                 "'00007771', 'E0777', 'O')",
                 "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('7000772B', 'CS7772', 'LB', 'LB101', 1, 1000, 'D', '2026-12-03 09:00:00')",
                 "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                 "TransDate) VALUES ('7000772B', 'CS7772', 'MD', '1001', 1, 500, 'P', '2026-12-03 09:00:00')",
             })
            data_->Execute(sql);
    }

    // The searcher's option of the stays it finds chosen, its search box emptied first as the clerk does.
    static void searchAmong(lookup::SearcherFilter stays)
    {
        frmSearcher& searcher = frmSearcher::Default();
        searcher.txtSearch->clear();
        support::Click(searcher.optPatientType[stays]);
    }

    // The charges, credits and balance a report window prints on the line of `of`, the period 12/01-12/14 chosen.
    template <class Window>
    QList<lang::Currency> printedFor(const char* item, const QString& of,
                                     const std::function<void(Window&)>& choosePeriod)
    {
        const QList<QList<lang::Currency>> lines = printedLinesFor(item, of, choosePeriod);
        EXPECT_EQ(lines.size(), 1) << item;
        return lines.value(0);
    }
    // Every line a report window prints of `of`.
    template <class Window>
    QList<QList<lang::Currency>> printedLinesFor(const char* item, const QString& of,
                                                 const std::function<void(Window&)>& choosePeriod)
    {
        report::ShowRecorder shows;
        modals.On<Window>(choosePeriod);
        const int modal = modals.Shown<Window>();
        openers::FindCommand(item)();
        if (modals.Shown<Window>() == modal)
            choosePeriod(Window::Default());
        if (Window::Default().IsLoaded())
            Window::Default().Unload();
        EXPECT_EQ(shows.Records().size(), 1) << item;
        if (shows.Records().isEmpty())
            return {};
        return support::PrintedNumbers(shows.Records().last().report, report::LineKind::Detail, of);
    }

    // The receivable discharges, with the lines dated by the period's end or with every line to this day.
    QList<lang::Currency> discharges(bool cutOff)
    {
        return printedFor<frmReportPeriod>("mnuReceivableDischargesFortheDay", "7000771", [cutOff](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 12, 14));
            if (w.chkCutOff->isChecked() != cutOff)
                support::Click(w.chkCutOff);
            support::Click(w.cmdOK);
        });
    }

    // The out-patient account status of every account: the visit's line of each account that owes a share of it.
    QList<QList<lang::Currency>> visitStatus()
    {
        return printedLinesFor<frmOPDCharges>("mnuOutPatientAccountStatus", "7000772B", [](frmOPDCharges& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndDate->SetValue(QDate(2026, 12, 14));
            support::Click(w.optOptions[0]);
        });
    }
};

lang::Currency Money(const char* text)
{
    return lang::CurrencyOrZero(text);
}

} // namespace

// The receivable discharges print the stay's charges and credits as before the partition, and the out-patients' account
// status the visit's in all over its accounts' lines, the fee given to the company neither charged again nor credited;
// each account's aging and statement owe its own share, and the stay's balance is unchanged.
TEST_F(MovedShares, ADoctorsFeeGivenToAnotherAccountSwellsNeitherChargesNorCredits)
{
    const support::PinnedClock clock(pinBothClocks());
    const QList<lang::Currency> unsplit{Money("1500"), Money("0"), Money("1500")};
    for (const bool cutOff : {true, false})
        ASSERT_EQ(discharges(cutOff), unsplit) << cutOff;
    ASSERT_EQ(visitStatus(), QList<QList<lang::Currency>>{unsplit});

    partitionFromLedger({{"C0002", "200", "500"}});
    // The visit is found among the out-patients.
    searchAmong(lookup::OutPatientFilter);
    stay = "7000772B";
    partitionFromLedger({{"C0002", "200", "500"}});
    searchAmong(lookup::InPatientFilter);
    stay = "7000771";
    // The doctor's fee moved as a fee, on the doctors' side.
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE RevenueID IS NULL AND Kind = 'FEE' AND Amount = "
                     "500 AND AccountNum = 'C0002'")
                  .toInt(),
              2);

    for (const bool cutOff : {true, false})
        EXPECT_EQ(discharges(cutOff), unsplit) << cutOff;
    // The visit's status prints each account's share on a line of its own (E0777's 800.00, C0002's 700.00), the move
    // among each one's charges with its sign: together they were charged the visit's 1,500.00 and credited nothing.
    const QList<QList<lang::Currency>> shares = visitStatus();
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(
        (QList<lang::Currency>{shares[0][0] + shares[1][0], shares[0][1] + shares[1][1], shares[0][2] + shares[1][2]}),
        unsplit);
    EXPECT_EQ((QList<lang::Currency>{shares[0][2], shares[1][2]}), (QList<lang::Currency>{Money("700"), Money("800")}));
    for (const QList<lang::Currency>& share : shares)
        EXPECT_EQ(share[0] - share[1], share[2]);
    EXPECT_EQ(aged(true, "C0002"), Money("700"));
    EXPECT_EQ(aged(false, "C0002"), Money("200"));
    EXPECT_EQ(aged(true, "E0777"), Money("800"));
    EXPECT_EQ(aged(true), Money("1500"));
    stay = "7000772B";
    EXPECT_EQ(aged(true, "C0002"), Money("700"));
    EXPECT_EQ(aged(true), Money("1500"));
    stay = "7000771";
    EXPECT_EQ(statementOf("C0002", 10), Money("700"));
    EXPECT_EQ(statementOf("E0777", 10), Money("800"));
}

} // namespace app_tests
