#include "ReportWindowFixture.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/components/Billing.h"
#include "platform/db/Connection.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/lang/Amounts.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/ChargesCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmIncomeReportDate.h"
#include "reportwindows/frmListOfPostedTransactions.h"
#include "reportwindows/frmOPDCharges.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmReportCollectorArea.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/EveryKindOfLine.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

// The report windows on the demo hospital with the layouts the demo client ships: a user opens a window from
// its menu item, picks the period and presses OK, and the report prepared for the viewer prints the demo's
// figures.
namespace {

class ReportWindowsOnDemo : public MenuItemTest, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "", "", true});
        ModTOLV::HospitalName = scalar("Select Company From Patient_Data..tbHospitalInfo").toString();
        ModTOLV::HospitalAddress = scalar("Select Address1 From Patient_Data..tbHospitalInfo").toString();
        // The business day the log-in would have set.
        ModTOLV::BusinessDate = "12/14/2026";
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        // As the program builds it: the folder, a backslash and the client's folder.
        ModTOLV::ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports") + "\\REPORTS_DEMO";
        reportwindows::RegisterCommands();
    }

    // The report the window last showed, printed by the plain-text export.
    QString printed()
    {
        if (shows.Records().isEmpty())
            return {};
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_TRUE(shown.report);
        if (!shown.report)
            return {};
        shown.report->ExportOptions().DestinationType = report::DestinationDiskFile;
        shown.report->ExportOptions().FormatType = report::FormatPlainText;
        shown.report->ExportOptions().DiskFileName = out_.filePath("report.txt");
        shown.report->Export();
        QFile text(out_.filePath("report.txt"));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly));
        return QString::fromUtf8(text.readAll());
    }

    void expectPrinted(const QStringList& texts)
    {
        const QString text = printed();
        for (const QString& expected : texts)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }

    support::PinnedClock clock_{QDate(2026, 12, 14)};
    report::ShowRecorder shows;
    QTemporaryDir out_;
};

TEST_F(ReportWindowsOnDemo, PeriodWindowPrintsTheReceivablesDiscountsAndCensusOfThePeriod)
{
    const struct {
        const char* item;
        QStringList printed;
    } cases[] = {
        {"mnuAccountsReceivableSummary", {"CHARITY SWEEPSTAKES OFFICE (DEMO)", "1,310.00"}},
        // The payments alone: the senior citizen's discount is none.
        {"mnuDoubtfulAccountPayments", {"OR900951", "MANALASTAS, GLORIA", "1,000.00"}},
        {"mnuScheduleofDiscountReport", {"SENIOR CITIZEN", "DC0009510", "240.00"}},
        {"mnuDoctorCommissionPT", {"ESGUERRA, TERESITA", "0000009001", "900.00"}},
        {"mnuMonthlyCensus", {"MONTHLY CENSUS", "10/12/2026"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const qsizetype before = shows.Records().size();
        open<frmReportPeriod>(c.item, [](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(QDate(2026, 10, 1));
            w.dtpPeriod[1]->SetValue(QDate(2026, 10, 31));
            support::Click(w.cmdOK);
        });
        ASSERT_EQ(shows.Records().size(), before + 1);
        expectPrinted(c.printed);
        frmReportPeriod::Default().Unload();
    }
}

TEST_F(ReportWindowsOnDemo, MonthWindowPrintsWhatItsProceduresGatheredForTheMonth)
{
    open<frmReportMonth>("mnuReportComparative", [&](frmReportMonth& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 5));
        support::Click(w.cmdOptions[0]);
        expectPrinted({"COMPARATIVE CREDIT AND COLLECTION REPORT", "MABUHAY HEALTH PLAN, INC.", "12/01/2026"});
        w.Unload();
    });
    open<frmReportMonth>("mnuFiscal(2)", [&](frmReportMonth& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 5));
        support::Click(w.cmdOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 2);
    EXPECT_EQ(shows.Records()[1].subreports.value(0).first, "Breakdown");
    expectPrinted({"PCSO01", "CHARITY SWEEPSTAKES OFFICE (DEMO)", "1,310.00", "Breakdown by business class"});
}

TEST_F(ReportWindowsOnDemo, PaymentSummaryAndCollectorAreaPrintTheReceiptsAndTheBalancesOfThePeriod)
{
    open<frmPaymentSummary>("mnuPaymentReport", [&](frmPaymentSummary& w) {
        w.dtpBeginningDate->SetValue(QDate(2026, 12, 2));
        w.dtpEndingDate->SetValue(QDate(2026, 12, 2));
        support::Click(w.optOption[0]);
        support::Click(w.chkPersonal);
        support::Click(w.optOptions[0]);
        expectPrinted({"PAYMENT SUMMARY REPORT", "OR900952", "DIZON, RAFAEL", "500.00"});
        w.Unload();
    });
    open<frmReportCollectorArea>("mnuCollectorsArea", [&](frmReportCollectorArea& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 11, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 11, 30));
        support::Click(w.cmdOK);
    });
    ASSERT_EQ(shows.Records().size(), 2);
    // November's balance: the visit's receipt of 12/02 (500.00) was paid after the period.
    expectPrinted({"COLLECTOR'S ASSIGNED AREA", "MALIGAYA", "P0000952", "1,350.00"});
}

// The amounts printed on the line of the plain-text print that names a stay or a receipt.
QList<lang::Currency> AmountsOnLineOf(const QString& text, const QString& key)
{
    QList<lang::Currency> amounts;
    for (const QString& line : text.split(u'\n'))
        if (line.contains(key))
            for (auto m = QRegularExpression(R"((?<![\w/])-?[\d,]+\.\d\d\b)").globalMatch(line); m.hasNext();)
                amounts << lang::CurrencyOrZero(m.next().captured(0));
    return amounts;
}

// A stay's and a visit's balance on the discharges and the out-patients' account status is what their
// receivable lines add up to: a doctor's share of a discount (FD, a doctor's line of a positive amount) lowers
// it, as it lowers what the ledger says the stay owes.
TEST_F(ReportWindowsOnDemo, DischargesAndVisitsPrintWhatTheirReceivableLinesOwe)
{
    const auto owed = [this](const QString& stay) {
        return lang::CurrencyOrZero(
            scalar("SELECT round(sum(Amount), 4) FROM Billing..tbTolvLedger WHERE IDNum = '" + stay + "'").toString());
    };
    const auto charged = [this](const QString& stay) {
        return lang::CurrencyOrZero(scalar("SELECT round(sum(Amount), 4) FROM Billing..tbTolvLedger WHERE IDNum = '" +
                                           stay + "' AND Amount > 0 AND Kind <> 'MOVE'")
                                        .toString());
    };
    const QString stay = scalar("SELECT min(IDNum) FROM Patient_Data..tbPatient WHERE DcrDate >= '12/01/2026' AND "
                                "DcrDate < '12/15/2026'")
                             .toString();
    const QString visit = scalar("SELECT min(V.IDNum) FROM Patient_Data..tbOutPatient V WHERE V.AdmDate >= "
                                 "'12/01/2026' AND EXISTS (SELECT 1 FROM Billing..tbTolvLedger L WHERE L.IDNum = "
                                 "V.IDNum)")
                              .toString();
    ASSERT_FALSE(stay.isEmpty());
    ASSERT_FALSE(visit.isEmpty());
    connection_->Execute("BILLING..sp_TOLV_SaveCharges 'I', '" + stay +
                         "', '', 'DC9001', 'FD', 'D001', '1', '400', '00101', '', 'P', 'AR17'");
    connection_->Execute("BILLING..sp_TOLV_SaveCharges 'O', '" + visit +
                         "', '', 'DC9002', 'FD', 'D001', '1', '150', '00101', '', 'P', 'AR17'");
    // Posted on a day of the period, which the discharges count up to.
    exec({"UPDATE Billing..tbBillDailyBill SET TransDate = '12/10/2026 10:00' WHERE RefNum = 'DC9001'",
          "UPDATE Billing..tbBillOPDailyOut SET TransDate = '12/10/2026 10:00' WHERE RefNum = 'DC9002'"});
    for (const QString& s : {stay, visit})
        ASSERT_EQ(
            scalar("SELECT Kind FROM Billing..tbTolvLedger WHERE IDNum = '" + s + "' AND RevenueID = 'FD'").toString(),
            receivable::KindText(receivable::MeaningOf("FD", "P")));

    open<frmReportPeriod>("mnuReceivableDischargesFortheDay", [](frmReportPeriod& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 14));
        support::Click(w.cmdOK);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    const QString dischargesText = printed();
    const QList<lang::Currency> discharge = AmountsOnLineOf(dischargesText, stay);
    ASSERT_EQ(discharge.size(), 3);
    EXPECT_EQ(discharge, (QList<lang::Currency>{charged(stay), charged(stay) - owed(stay), owed(stay)}))
        << dischargesText.toStdString();
    frmReportPeriod::Default().Unload();

    reportwindows::RegisterChargesCommands();
    open<frmOPDCharges>("mnuOutPatientAccountStatus", [](frmOPDCharges& w) {
        w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
        w.dtpEndDate->SetValue(QDate(2026, 12, 14));
        support::Click(w.optOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 2);
    const QList<lang::Currency> status = AmountsOnLineOf(printed(), visit);
    ASSERT_EQ(status.size(), 3);
    EXPECT_EQ(status, (QList<lang::Currency>{charged(visit), charged(visit) - owed(visit), owed(visit)}));
}

// A receipt's lines fall on the hospital bill or the doctors' fees by what each counts as, and count only where they
// are money the receipt paid out: the withholding tax on a doctor's fee (WD) is on neither side.
TEST_F(ReportWindowsOnDemo, PaymentAllocationSummaryPutsTheDoctorsPaymentsOnTheFeesAndNoWithheldTax)
{
    const QString receipt = "OR900952";
    const QString inPatient =
        scalar("SELECT min(IDNum) FROM Billing..tbBillDailyBill WHERE RefNum = '" + receipt + "'").toString();
    const QString stay =
        inPatient.isEmpty()
            ? scalar("SELECT min(IDNum) FROM Billing..tbBillOPDailyOut WHERE RefNum = '" + receipt + "'").toString()
            : inPatient;
    ASSERT_FALSE(stay.isEmpty());
    const auto side = [this, &receipt](int doctors) {
        return lang::CurrencyOrZero(
            scalar("SELECT round(sum(B.Amount), 4) FROM (SELECT RefNum, RevenueID, Amount, DrCr FROM "
                   "Billing..tbBillDailyBill UNION ALL SELECT RefNum, RevenueID, Amount, DrCr FROM "
                   "Billing..tbBillOPDailyOut) B WHERE B.RefNum = '" +
                   receipt + "' AND " + receivable::LowersSql("B.") + " AND " + documents::ReceiptPaidOutSql("B.") +
                   " AND " + receivable::DoctorsSideSql("B.") + " = " + QString::number(doctors))
                .toString());
    };
    const lang::Currency fees = side(1);
    connection_->Execute("BILLING..sp_TOLV_SaveCharges '" + QString(inPatient.isEmpty() ? "O" : "I") + "', '" + stay +
                         "', '', '" + receipt + "', 'WD', 'D001', '1', '120', '00101', '', 'C', 'AR17'");
    ASSERT_EQ(side(1), fees);
    open<frmReportDate>("mnuPaymentSummaryReport", [](frmReportDate& w) {
        w.dtpReportDate->SetValue(QDate(2026, 12, 2));
        support::Click(w.cmdOptions[0]);
    });
    ASSERT_EQ(shows.Records().size(), 1);
    const QList<lang::Currency> row = AmountsOnLineOf(printed(), receipt);
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[1], side(0));
    EXPECT_EQ(row[2], side(1));
}

// The year-end comparison without the doctors' fees leaves out the lines of the doctors' side and says so.
TEST_F(ReportWindowsOnDemo, YearEndComparisonWithoutFeesSaysSoAndLeavesThemOut)
{
    const lang::Currency fees = lang::CurrencyOrZero(
        scalar("SELECT round(sum(L.Amount), 4) FROM Billing..tbTolvLedger L WHERE L.Kind IN " +
               receivable::DoctorsSideKinds() +
               " AND L.IDNum IN (SELECT IDNum FROM Patient_Data..tbPatient WHERE DcrDate > '12/14/2025' AND DcrDate "
               "< '12/15/2026' UNION SELECT IDNum FROM Patient_Data..tbOutPatient WHERE DcrDate > '12/14/2025' AND "
               "DcrDate < '12/15/2026')")
            .toString());
    ASSERT_NE(fees, lang::Currency(0));
    QList<lang::Currency> totals;
    for (const bool withoutFees : {false, true}) {
        open<frmReportMonth>("mnuFiscal(1)", [&](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 14));
            if (withoutFees)
                support::Click(w.chkPF);
            support::Click(w.cmdOptions[0]);
        });
        const QString text = printed();
        EXPECT_EQ(text.contains("Without doctors' fees"), withoutFees) << text.toStdString();
        totals << AmountsOnLineOf(text, "Grand Total").value(0);
    }
    EXPECT_EQ(totals.value(0) - totals.value(1), fees);
}

// The day's list of posted transactions, the daily charges in both formats, the month's extension and the daily
// income move, when a stay takes a day of every kind of line, by what those lines add by the one definition of a
// line's meaning: the list by all they add to what the stay owes, the charges by the charges of the hospital bill and
// the doctors' fees whatever their class (a package deal's income line and a charge taken back taking off), the
// extension's charges and credits by what raises and what lowers it.
TEST_F(ReportWindowsOnDemo, TheDaysReportsReadADayOfEveryKindOfLineAsTheDefinitionDoes)
{
    using lang::Currency;
    const QDate day(2026, 12, 14);
    const QString stay = "0000505";
    const auto owed = [&](const std::function<bool(const receivable::LineMeaning&)>& keep = {}) {
        return support::OwedByDefinition(*connection_, stay, keep);
    };
    const auto raises = [](const receivable::LineMeaning& m) { return m.owed == 1; };
    const auto lowers = [](const receivable::LineMeaning& m) { return m.owed == -1; };
    const auto hospitalCharge = [](const receivable::LineMeaning& m) {
        return support::IsCharge(m) && m.side == receivable::Side::HospitalBill;
    };
    const auto fee = [](const receivable::LineMeaning& m) {
        return support::IsCharge(m) && m.side == receivable::Side::DoctorsFees;
    };
    const struct {
        const char* name;
        std::function<void()> print;
        // The footer's figures the day moves, each with what moves it.
        QList<std::pair<int, std::function<Currency()>>> figures;
    } reports[] = {
        {"list of posted transactions",
         [&] {
             open<frmListOfPostedTransactions>("mnuListOfPostedTransactions",
                                               [](frmListOfPostedTransactions& w) { support::Click(w.cmdOptions[0]); });
         },
         {{0, [&] { return owed(); }}}},
        {"daily charges",
         [&] {
             open<frmOPDCharges>("mnuOPDCharges", [=, this](frmOPDCharges& w) {
                 w.dtpEndDate->SetValue(day);
                 support::Click(w.optOptions[0]);
                 w.Unload();
             });
         },
         {{0, [&] { return owed(support::IsCharge); }}}},
        {"daily charges, new format",
         [&] {
             open<frmOPDCharges>("mnuOPDCharges", [=, this](frmOPDCharges& w) {
                 w.dtpEndDate->SetValue(day);
                 support::Click(w.chkNewFormat);
                 support::Click(w.optOptions[0]);
                 w.Unload();
             });
         },
         {{0, [&] { return owed(hospitalCharge); }},
          {1, [&] { return owed(fee); }},
          {2, [&] { return owed(support::IsCharge); }}}},
        {"monthly extension",
         [&] {
             open<frmReportMonth>("mnuExtensionInPatient", [=, this](frmReportMonth& w) {
                 w.dtpReportDate->SetValue(day);
                 support::Click(w.cmdOptions[0]);
                 w.Unload();
             });
         },
         {{0, [&] { return owed(raises); }}, {1, [&] { return -owed(lowers); }}, {2, [&] { return owed(); }}}},
        {"daily income, gross",
         [&] {
             open<frmIncomeReportDate>("RevTrans", [=, this](frmIncomeReportDate& w) {
                 w.dtpReportDate->SetValue(day);
                 w.dtpEndDate->SetValue(day);
                 support::Click(w.cmdOptions[0]);
                 w.Unload();
             });
         },
         {{0, [&] { return owed(raises); }}}},
    };
    const auto footers = [&] {
        QList<QList<Currency>> printed;
        for (const auto& r : reports) {
            const qsizetype before = shows.Records().size();
            r.print();
            EXPECT_EQ(shows.Records().size(), before + 1) << r.name;
            const auto lines = support::PrintedNumbers(shows.Records().last().report, report::LineKind::ReportFooter);
            printed << (lines.isEmpty() ? QList<Currency>() : lines.last());
        }
        return printed;
    };
    const QList<QList<Currency>> before = footers();
    QList<QList<Currency>> moves;
    for (const auto& r : reports) {
        moves << QList<Currency>();
        for (const auto& figure : r.figures)
            moves.last() << -figure.second();
    }
    server_->SetClock(QDateTime(day, QTime(10, 0)));
    support::PostEveryKindOfLine(*connection_, stay, "00001007", "C0004");
    EXPECT_EQ((owed() + moves[0][0]).ToString(), "-3900");
    const QList<QList<Currency>> after = footers();
    for (qsizetype i = 0; i < std::size(reports); ++i) {
        SCOPED_TRACE(reports[i].name);
        for (qsizetype f = 0; f < reports[i].figures.size(); ++f) {
            const int at = reports[i].figures[f].first;
            const Currency moved = after[i].value(at) - (before[i].size() > at ? before[i][at] : Currency());
            EXPECT_EQ(moved.ToString(), (reports[i].figures[f].second() + moves[i][f]).ToString()) << "figure " << at;
        }
    }
}

} // namespace
