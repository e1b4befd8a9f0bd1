#include "ReportWindowPrints.h"
#include "accounts/frmUpDateAccountNum.h"
#include "app/ReceivableStay.h"
#include "arreports/frmAccountsReceivable.h"
#include "arreports/frmAccountsReceivable_byPeriod.h"
#include "arreports/frmAging.h"
#include "arreports/frmOpenItemsReport.h"
#include "arreports/frmSummaryOfUnpaidBills.h"
#include "arreports/frmUnpaidBills_byPeriod.h"
#include "platform/lang/Amounts.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmIncomeReportDate.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>

namespace {

using lang::Currency;

// A stay of account E0777 and what it owes.
struct OddStay {
    const char* number;
    bool admission; // registered by the admitting office (else by the out-patient office)
    const char* owed;
};

// Stays of E0777 discharged in November whose numbers are written in every form a number takes: the first three are
// numbers (an admission's), "0905R" is not (a visit's), and admission 7000772 the emergency room also registered a
// visit under. Their amounts are chosen so that no stay's number is part of another's figure.
const OddStay kOddStays[] = {
    {"1.5", true, "311.10"},    {"12E4", true, "422.20"},    {"1,234", true, "533.30"},
    {"0905R", false, "644.40"}, {"7000772", true, "755.50"},
};

using arreports_tests::amountsOf;
using arreports_tests::linesNaming;

// The last figure printed on a line (the line's balance), the stay's number itself left out.
Currency lastFigure(const QString& line, const QString& stay)
{
    const QList<Currency> amounts = amountsOf(line, stay);
    return amounts.isEmpty() ? Currency::FromDouble(-999999) : amounts.last();
}

class StayKindsReview : public arreports_tests::ReportWindowPrints {
protected:
    void registerStays()
    {
        for (const OddStay& s : kOddStays) {
            if (s.admission)
                data_->Execute(QString("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                                       "AdmDate, DcrDate) VALUES ('%1', '00007771', 'E0777', 'W100', '2026-11-18 "
                                       "08:00:00', '2026-11-20 10:00:00')")
                                   .arg(s.number));
            if (!s.admission || QString(s.number) == "7000772")
                data_->Execute(QString("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, "
                                       "DcrDate) VALUES ('%1', '00007771', 'E0777', '2026-11-18 07:00:00', "
                                       "'2026-11-18 09:00:00')")
                                   .arg(s.number));
            data_->Execute(QString("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('%1', "
                                   "'00007771', 'E0777')")
                               .arg(s.number));
            data_->Execute(QString("INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, "
                                   "LineTable, Kind) VALUES ('%1', 'E0777', 'AR%2', %3, '2026-11-20 10:00:00', NULL, "
                                   "'CHARGE')")
                               .arg(s.number, QString::number(qHash(QString(s.number)) % 10000), s.owed));
        }
    }

    QString monthPrint(const char* menu)
    {
        return printFrom<frmReportMonth>(item(menu), [this](frmReportMonth& w) {
            w.dtpReportDate->SetValue(to_);
            support::Click(w.cmdOptions[0]);
        });
    }

    // The heading of the kind a stay is listed under: the last one printed before its line.
    static QString headingOf(const QString& text, const QString& stay)
    {
        const QStringList lines = text.split('\n');
        QString heading = "<no heading>";
        for (const QString& line : lines) {
            const QString trimmed = line.trimmed();
            if (trimmed == "IN-PATIENTS" || trimmed == "OUT-PATIENTS")
                heading = trimmed;
            if (!linesNaming(line, stay).isEmpty())
                return heading;
        }
        return "<not listed>";
    }

    // The stay is listed once in the print, owing what it owes.
    static void listedOnceOwing(const QString& text, const OddStay& s)
    {
        const QStringList lines = linesNaming(text, s.number);
        ASSERT_EQ(lines.size(), 1) << text.toStdString();
        EXPECT_EQ(lastFigure(lines[0], s.number), lang::CurrencyOrZero(s.owed)) << text.toStdString();
    }

    // The total a print states last.
    static Currency totalOf(const QString& text)
    {
        Currency total = Currency::FromDouble(-999999);
        for (const QString& line : text.split('\n'))
            if (line.trimmed().startsWith("Total"))
                total = lastFigure(line, "Total");
        return total;
    }

    // Each stay's bill charged on 11/19 as much as its receivable line of 11/20.
    void chargeEachStayOnItsBill()
    {
        for (const OddStay& s : kOddStays)
            data_->Execute(QString("INSERT INTO Billing..%1 (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                                   "DrCr, TransDate) VALUES ('%2', 'CS9100', 'LB', 'LB101', 1, %3, 'D', '2026-11-19 "
                                   "08:00:00')")
                               .arg(s.admission ? "tbBillDailyBill" : "tbBillOPDailyOut", s.number, s.owed));
    }

    // Whether the stay's line stands in the group headed `group`: after the heading, before the group's subtotal.
    static bool listedUnder(const QString& text, const QString& group, const QString& stay)
    {
        bool in = false;
        for (const QString& line : text.split('\n')) {
            if (line.trimmed() == group)
                in = true;
            else if (line.trimmed().startsWith("Subtotal"))
                in = false;
            else if (!linesNaming(line, stay).isEmpty())
                return in;
        }
        return false;
    }

    // The untransmitted accounts, the open items and the summary of unpaid bills of E0777, each printed for
    // in-patients, for out-patients and (where offered) for all.
    void expectEveryStayInThePrintOfItsKind()
    {
        const struct {
            const char* report;
            std::function<QString()> in, out, all;
        } reports[] = {
            {"untransmitted accounts",
             [this] { return receivablesOfThePeriod("UnTransmitted Accounts - Detailed In Patient"); },
             [this] { return receivablesOfThePeriod("UnTransmitted Accounts - Detailed Out Patient"); },
             {}},
            {"open items", [this] { return openItemsOf("mnuInpatientOpenIems"); },
             [this] { return openItemsOf("mnuOutPatientOpenItems"); },
             [this] { return openItemsOf("mnuAllOpenItems"); }},
            {"summary of unpaid bills", [this] { return summaryOfUnpaidBillsOf("mnuSOAInPatient"); },
             [this] { return summaryOfUnpaidBillsOf("mnuSOAOutPatient"); },
             [this] { return summaryOfUnpaidBillsOf("mnuSOAAll"); }},
        };
        for (const auto& r : reports) {
            SCOPED_TRACE(r.report);
            const QString in = r.in(), out = r.out(), all = r.all ? r.all() : QString();
            for (const OddStay& s : kOddStays) {
                SCOPED_TRACE(s.number);
                listedOnceOwing(s.admission ? in : out, s);
                EXPECT_TRUE(linesNaming(s.admission ? out : in, s.number).isEmpty())
                    << "listed under the other kind too\n"
                    << (s.admission ? out : in).toStdString();
                if (r.all)
                    listedOnceOwing(all, s);
            }
            EXPECT_EQ(totalOf(in), Currency::FromDouble(2022.10)) << in.toStdString();
            EXPECT_EQ(totalOf(out), Currency::FromDouble(644.40)) << out.toStdString();
            if (r.all)
                EXPECT_EQ(totalOf(all), totalOf(in) + totalOf(out)) << all.toStdString();
        }
    }

    // The daily income from charges of the 10th of December, detailed, of the patients chosen by `patients` ("In
    // Patient", "Out Patient" or "All").
    QString dailyRevenue(const QString& patients)
    {
        return printFrom<frmIncomeReportDate>(item("RevTrans"), [&](frmIncomeReportDate& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 10));
            w.dtpEndDate->SetValue(QDate(2026, 12, 10));
            support::Click(w.optButton[3]);
            w.CmbPatientType->setCurrentIndex(w.CmbPatientType->findText(patients));
            support::Click(w.cmdOptions[0]);
            support::Click(w.cmdOptions[1]);
        });
    }

    // The figures, in print order, of the statement option `option` that the statement window opened from the stay's
    // ledger previews.
    QStringList statementFigures(const QString& ofStay, int option)
    {
        report::ShowRecorder shows;
        modals.On<frmStatementOfAccountOptions>([option](frmStatementOfAccountOptions& w) {
            w.show();
            support::Click(w.optOptions[option]);
            if (w.IsLoaded())
                w.Unload();
        });
        openLedger(ofStay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        QStringList figures;
        for (const QList<Currency>& line : support::AmountsOnLinesOf(lastPrint(shows), ""))
            for (const Currency& figure : line)
                figures << figure.ToString();
        return figures;
    }

    // What the ledger window states the stay owes in all (its Total Bill).
    Currency ledgerTotal(const QString& ofStay)
    {
        const auto total = std::make_shared<Currency>(Currency::FromDouble(-999999));
        openLedger(ofStay, [=, this](PatientsLedgerBase& w) { *total = lang::CurrencyOrZero(w.txtTotalBill->text()); });
        return *total;
    }

    // A second admission of the patient on E0777, numbered `number`, admitted and discharged as stay 7000771 is, with
    // its laboratory package: the stay the fixture's saves go to from now on.
    void admitAlso(const QString& number)
    {
        for (const QString& sql : {
                 "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
                 "('" +
                     number + "', '00007771', 'E0777', 'W100', '2026-12-01 08:00:00', '2026-12-08 10:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('" + number +
                     "', '00007771', 'E0777')",
                 "INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('" + number + "', 'PKE01')",
             })
            data_->Execute(sql);
        stay = number;
    }

    // Lines of every kind on the current stay, each through its window, `ref` marking their documents: a laboratory
    // and a doctor's fee, a fee payment, a salary deduction of the bill and of the fee, the senior citizen's discount
    // with the doctor's share, the package deal, the patient's payment beyond the bill, part of the credit refunded to
    // the doctor, and a later charge that leaves the stay owing again.
    void enterEveryKindOfLine(const QString& ref)
    {
        transactionEntry(3, {"LB", "LB101", "CS" + ref, "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
        transactionEntry(3, {"FP", "1001", "FP" + ref, "1", "100", "", ""});
        salaryDeduction("100", "50");
        seniorDiscount();
        savePackageDeal();
        transactionEntry(3, {"PY", "PY" + ref, "1", "2000", ""});
        refundToDoctor("20");
        transactionEntry(3, {"LB", "LB103", "CT" + ref, "4", "", "", ""});
    }

    const support::PinnedClock clock_{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
};

// Admission 12E4 (a number, so an admission's) takes the same lines through the same windows as admission 7000771
// of the same patient and account: the ledger states both owe alike, every report that prints what a stay owes
// prints the same balance of each, once, and the statements of both print the same figures.
TEST_F(StayKindsReview, AnAdmissionNumbered12E4OwesInEveryReportWhatItsTwinOwes)
{
    pinBothClocks();
    enterEveryKindOfLine("7781");
    const Currency twin = ledgerTotal("7000771");
    admitAlso("12E4");
    enterEveryKindOfLine("7782");
    EXPECT_EQ(ledgerTotal("12E4"), twin);
    from_ = QDate(2026, 12, 1);
    to_ = QDate(2026, 12, 10);
    const struct {
        const char* report;
        std::function<QString()> print;
    } reports[] = {
        {"unpaid bills by period", [this] { return unpaidBillsOfThePeriod(true); }},
        {"open items", [this] { return openItemsOf("mnuAllOpenItems"); }},
        {"summary of unpaid bills", [this] { return summaryOfUnpaidBillsOf("mnuSOAAll"); }},
        {"aging", [this] { return periodPrint("mnuKRVAging"); }},
        {"untransmitted accounts",
         [this] { return receivablesOfThePeriod("UnTransmitted Accounts - Detailed In Patient"); }},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        const QString text = r.print();
        const QStringList twinLines = linesNaming(text, "7000771"), lines = linesNaming(text, "12E4");
        ASSERT_EQ(twinLines.size(), 1) << text.toStdString();
        ASSERT_EQ(lines.size(), 1) << text.toStdString();
        EXPECT_EQ(lastFigure(lines[0], "12E4"), lastFigure(twinLines[0], "7000771")) << text.toStdString();
    }
    // The statements the ledger's statement window prints, detailed, departmental, by user and by charge slip.
    for (const int option : {0, 2, 3, 8, 12}) {
        SCOPED_TRACE(option);
        const QStringList ofTwin = statementFigures("7000771", option);
        ASSERT_FALSE(ofTwin.isEmpty());
        EXPECT_EQ(statementFigures("12E4", option), ofTwin);
    }
}

// The unpaid bills of November: apart, each stay under the heading of the kind its number gives, once, with its
// balance; grouped, each once; the summary of the companies counts E0777's stays and balances under their kinds,
// and grouped under all patients once.
TEST_F(StayKindsReview, TheUnpaidBillsOfAPeriodListEachStayOnceUnderTheKindItsNumberSays)
{
    pinBothClocks();
    registerStays();
    const QString apart = unpaidBillsOfThePeriod(false);
    for (const OddStay& s : kOddStays) {
        SCOPED_TRACE(s.number);
        EXPECT_EQ(headingOf(apart, s.number), s.admission ? "IN-PATIENTS" : "OUT-PATIENTS") << apart.toStdString();
        listedOnceOwing(apart, s);
    }
    const QString grouped = unpaidBillsOfThePeriod(true);
    for (const OddStay& s : kOddStays) {
        SCOPED_TRACE(s.number);
        listedOnceOwing(grouped, s);
    }
    const auto e0777 = [](const QString& text) {
        QStringList lines = linesNaming(text, "E0777");
        for (QString& line : lines)
            line = line.simplified();
        return lines;
    };
    EXPECT_EQ(e0777(unpaidBillsOfThePeriod(false, true)),
              (QStringList{"E0777 SANTOS, MARIA 4 2,022.10", "E0777 SANTOS, MARIA 1 644.40"}));
    EXPECT_EQ(e0777(unpaidBillsOfThePeriod(true, true)), (QStringList{"E0777 SANTOS, MARIA 5 2,666.50"}));
}

// The receivable reports offered for in-patients and for out-patients (or for all): each stay is listed in the
// print of its number's kind alone, once, with its balance, and the all-stays print lists every stay once and
// totals what the in-patients' and the out-patients' prints total.
TEST_F(StayKindsReview, TheInAndOutPatientPrintsTogetherListEveryStayOnce)
{
    pinBothClocks();
    registerStays();
    expectEveryStayInThePrintOfItsKind();
}

// A receivable header naming the other kind, or none, changes no list: the stay is listed by the kind its number
// gives.
TEST_F(StayKindsReview, AHeaderNamingAnotherKindOrNoneChangesNoList)
{
    pinBothClocks();
    registerStays();
    for (const char* sql : {
             "UPDATE Billing..tbTolvMaster SET PatientType = 'O' WHERE IDNum IN ('12E4', '7000772')",
             "UPDATE Billing..tbTolvMaster SET PatientType = 'I' WHERE IDNum = '0905R'",
             "UPDATE Billing..tbTolvMaster SET PatientType = NULL WHERE IDNum = '1.5'",
         })
        data_->Execute(sql);
    const QString apart = unpaidBillsOfThePeriod(false);
    for (const OddStay& s : kOddStays) {
        SCOPED_TRACE(s.number);
        EXPECT_EQ(headingOf(apart, s.number), s.admission ? "IN-PATIENTS" : "OUT-PATIENTS") << apart.toStdString();
    }
    expectEveryStayInThePrintOfItsKind();
}

// Admission 1.5 has no receivable header yet (its admission and its receivable line name E0777): every print of
// E0777's in-patients, and of all its patients, lists it once owing its 311.10, and the monthly extension of
// November lists its charge under E0777, as the other stays of the account.
TEST_F(StayKindsReview, AStayWithNoReceivableHeaderYetIsListedByEveryPrintUnderItsAccount)
{
    pinBothClocks();
    registerStays();
    data_->Execute("DELETE FROM Billing..tbTolvMaster WHERE IDNum = '1.5'");
    expectEveryStayInThePrintOfItsKind();
    chargeEachStayOnItsBill();
    const QString extension = monthPrint("mnuExtensionInPatient");
    EXPECT_TRUE(listedUnder(extension, "SANTOS, MARIA", "1.5")) << extension.toStdString();
}

// The monthly extension of November: the charge on each stay's bill is listed once, in the print of the kind its
// number gives and not in the other, under the stay's account.
TEST_F(StayKindsReview, TheMonthlyExtensionListsEachStayOnceUnderItsKindAndAccount)
{
    pinBothClocks();
    registerStays();
    chargeEachStayOnItsBill();
    const QString in = monthPrint("mnuExtensionInPatient"), out = monthPrint("mnuExtensionOut");
    for (const OddStay& s : kOddStays) {
        SCOPED_TRACE(s.number);
        const QString& listing = s.admission ? in : out;
        EXPECT_EQ(linesNaming(listing, s.number).size(), 1) << listing.toStdString();
        EXPECT_TRUE(listedUnder(listing, "SANTOS, MARIA", s.number)) << listing.toStdString();
        EXPECT_TRUE(linesNaming(s.admission ? out : in, s.number).isEmpty()) << (s.admission ? out : in).toStdString();
    }
}

// The summary of unpaid bills prints under "Discharged" the day each stay was discharged: visit 0905R on 11/18, the
// admissions on 11/20, as the monthly extension of the same stays prints them.
TEST_F(StayKindsReview, TheSummaryOfUnpaidBillsPrintsTheDayEachStayWasDischarged)
{
    pinBothClocks();
    registerStays();
    chargeEachStayOnItsBill();
    const QString summary = summaryOfUnpaidBillsOf("mnuSOAAll");
    for (const OddStay& s : kOddStays) {
        SCOPED_TRACE(s.number);
        const QStringList lines = linesNaming(summary, s.number);
        ASSERT_EQ(lines.size(), 1) << summary.toStdString();
        EXPECT_TRUE(lines[0].contains(s.admission ? "11/20/2026" : "11/18/2026")) << summary.toStdString();
    }
}

// The receivables with no account number list each stay whose header names none once, of the kind its number gives,
// whatever its header says.
TEST_F(StayKindsReview, TheReceivablesWithNoAccountNumberPrintEachStaysKindByItsNumber)
{
    pinBothClocks();
    registerStays();
    data_->Execute("UPDATE Billing..tbTolvMaster SET AccountNum = '', PatientType = 'O' WHERE IDNum <> '0905R'");
    data_->Execute("UPDATE Billing..tbTolvMaster SET AccountNum = '', PatientType = 'I' WHERE IDNum = '0905R'");
    report::ShowRecorder shows;
    frmMain::Default().Item("mnuReceivablesWNoAccountNumber")->trigger();
    const QString text = lastPrint(shows);
    for (const OddStay& s : kOddStays) {
        SCOPED_TRACE(s.number);
        const QStringList lines = linesNaming(text, s.number);
        ASSERT_EQ(lines.size(), 1) << text.toStdString();
        EXPECT_TRUE(lines[0].contains(QRegularExpression(s.admission ? "\\sI(\\s|$)" : "\\sO(\\s|$)")))
            << text.toStdString();
    }
}

// The out-patients' statements of November, detailed and summarized, list the visits alone: visit 0905R once in the
// summary owing its 644.40 and its line in the detail, and none of the admissions, not even 7000772 which the
// emergency room also registered a visit under; both prints total alike.
TEST_F(StayKindsReview, TheOutPatientStatementsListTheVisitsAloneAndTheirTwoPrintsAgree)
{
    pinBothClocks();
    registerStays();
    const QString detailed = periodPrint("mnuOPDSOABatchDetailed"), summary = periodPrint("mnuOPDSOABatchSummary");
    ASSERT_FALSE(detailed.isEmpty());
    ASSERT_FALSE(summary.isEmpty());
    for (const OddStay& s : kOddStays) {
        SCOPED_TRACE(s.number);
        if (s.admission) {
            EXPECT_TRUE(linesNaming(detailed, s.number).isEmpty()) << detailed.toStdString();
            EXPECT_TRUE(linesNaming(summary, s.number).isEmpty()) << summary.toStdString();
        } else {
            listedOnceOwing(summary, s);
            EXPECT_FALSE(linesNaming(detailed, s.number).isEmpty()) << detailed.toStdString();
        }
    }
    const auto grandTotal = [](const QString& text) {
        for (const QString& line : text.split('\n'))
            if (line.trimmed().startsWith("Grand Total"))
                return lastFigure(line, "Grand Total");
        return Currency::FromDouble(-999999);
    };
    EXPECT_EQ(grandTotal(detailed), grandTotal(summary)) << detailed.toStdString() << summary.toStdString();
}

// Admission 12E4's charge of 200.00, saved through transaction entry, is listed once among December's untransmitted
// in-patients' accounts; billed to E0777 by the transmittal window, its transmittal row is an in-patient's, the list
// of transmitted statements prints it as "I" for its 200.00, and neither untransmitted list holds it any longer.
TEST_F(StayKindsReview, ATransmittedAdmissionNumbered12E4IsAnInPatientsInTheTransmittalLists)
{
    pinBothClocks();
    admitAlso("12E4");
    transactionEntry(3, {"LB", "LB101", "CS9301", "2", "", "", ""});
    from_ = QDate(2026, 12, 1);
    to_ = QDate(2026, 12, 10);
    const OddStay charged{"12E4", true, "200.00"};
    listedOnceOwing(receivablesOfThePeriod("UnTransmitted Accounts - Detailed In Patient"), charged);
    const QString invoice = transmit("E0777", "12E4");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(rowsOf("SELECT PatientType, Amount FROM Billing..tbTolvTransmittal WHERE IDNum = '12E4'"),
              (QList<QList<QVariant>>{{"I", 200.0}}));
    const QString transmitted = printFrom<frmReportDateEntry>(item("mnuTransSOADetailed"), [](frmReportDateEntry& w) {
        w.dtStartDate->SetValue(QDate(2026, 12, 1));
        support::Click(w.cmdOptions[0]);
    });
    const QStringList lines = linesNaming(transmitted, "12E4");
    ASSERT_EQ(lines.size(), 1) << transmitted.toStdString();
    EXPECT_EQ(lines[0].simplified().section(' ', 1, 1), "I") << transmitted.toStdString();
    EXPECT_EQ(lastFigure(lines[0], "12E4"), Currency(200)) << transmitted.toStdString();
    for (const char* type :
         {"UnTransmitted Accounts - Detailed In Patient", "UnTransmitted Accounts - Detailed Out Patient"}) {
        const QString untransmitted = receivablesOfThePeriod(type);
        EXPECT_TRUE(linesNaming(untransmitted, "12E4").isEmpty()) << untransmitted.toStdString();
    }
}

// The agings, the schedules of the stays discharged in November and the patient's confinement balances list each
// stay once with its balance, whatever form its number takes; the employees' receivables give E0777 what its stays
// owe together.
TEST_F(StayKindsReview, AgingsAndSchedulesListEachStayOnceWithItsBalance)
{
    pinBothClocks();
    registerStays();
    const struct {
        const char* report;
        std::function<QString()> print;
    } reports[] = {
        {"aging", [this] { return periodPrint("mnuKRVAging"); }},
        {"schedule by month", [this] { return periodPrint("mnuAgingScheduleByMonthDetailed"); }},
        {"schedule by year", [this] { return periodPrint("mnuAgingSchedulebyYear"); }},
        {"receivables of the discharged",
         [this] { return receivablesOfThePeriod("Summary Report - Accounts Receivable"); }},
        {"aging in detail", [this] { return agingOfTheAccount("mnuAgingDetailed(1)"); }},
        {"summary of accounts", [this] { return agingOfTheAccount("mnuSummaryofAccts"); }},
        {"patient's confinement balances",
         [this] {
             report::ShowRecorder shows;
             modals.On<frmOpenItemsReport>([](frmOpenItemsReport& w) { support::Click(w.optOptions[0]); });
             openLedger("7000771", [](PatientsLedgerBase& w) { w.mnuConfinementBalances->trigger(); });
             return lastPrint(shows);
         }},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        const QString text = r.print();
        ASSERT_FALSE(text.isEmpty()) << "nothing printed";
        for (const OddStay& s : kOddStays) {
            SCOPED_TRACE(s.number);
            listedOnceOwing(text, s);
        }
    }
    const QString employees = printFrom<frmAccountsReceivable>(item("mnuEmployees"), [](frmAccountsReceivable& w) {
        account(w.txtClass[0], "S");
        w.dtpPeriod[0]->SetValue(QDate(2026, 11, 30));
        support::Click(w.cmdOptions[0]);
    });
    const QStringList e0777 = linesNaming(employees, "E0777");
    ASSERT_EQ(e0777.size(), 1) << employees.toStdString();
    EXPECT_EQ(lastFigure(e0777[0], "E0777"), Currency::FromDouble(2666.50)) << employees.toStdString();
}

// Admission 7000772, discharged on 12/05, whose number the emergency room also registered a visit under that ended
// on 11/18, is discharged in December: November's reports of the stays discharged in the month leave it out,
// December's list it once, with or without the doctors' fees.
TEST_F(StayKindsReview, AnAdmissionDischargedInDecemberIsNoneOfNovembersDischargesThoughItsVisitEndedThen)
{
    pinBothClocks();
    registerStays();
    data_->Execute("UPDATE Patient_Data..tbPatient SET DcrDate = '2026-12-05 10:00:00' WHERE IDNum = '7000772'");
    const struct {
        const char* report;
        std::function<QString()> print;
    } reports[] = {
        {"schedule by month", [this] { return periodPrint("mnuAgingScheduleByMonthDetailed"); }},
        {"receivables of the discharged",
         [this] { return receivablesOfThePeriod("Summary Report - Accounts Receivable"); }},
        {"receivables of the discharged with the doctors' fees",
         [this] { return receivablesOfThePeriod("Summary Report - Accounts Receivable", true); }},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        from_ = QDate(2026, 11, 1);
        to_ = QDate(2026, 11, 30);
        const QString november = r.print();
        ASSERT_FALSE(november.isEmpty()) << "nothing printed";
        EXPECT_TRUE(linesNaming(november, "7000772").isEmpty()) << november.toStdString();
        from_ = QDate(2026, 12, 1);
        to_ = QDate(2026, 12, 10);
        const QString december = r.print();
        EXPECT_EQ(linesNaming(december, "7000772").size(), 1) << december.toStdString();
    }
}

// The daily income from charges of the 10th of December: a charge of admission 12E4 saved through transaction
// entry, one of visit 0905R and one of admission 7000772 (which the emergency room also registered a visit under)
// are listed once each, under the kind each number gives, in the in-patients' or the out-patients' print alone, and
// the print of all patients totals both.
TEST_F(StayKindsReview, TheDailyIncomeListsEachStaysChargeOnceUnderItsKind)
{
    pinBothClocks();
    registerStays();
    stay = "12E4";
    transactionEntry(3, {"LB", "LB101", "CS9001", "2", "", "", ""});
    for (const char* sql : {
             "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
             "TransDate) VALUES ('0905R', 'CS9002', 'LB', 'LB101', 3, 300, 'D', '2026-12-10 08:00:00')",
             "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
             "TransDate) VALUES ('7000772', 'CS9003', 'LB', 'LB101', 4, 400, 'D', '2026-12-10 08:00:00')",
         })
        data_->Execute(sql);
    const QString in = dailyRevenue("In Patient"), out = dailyRevenue("Out Patient"), all = dailyRevenue("All");
    const struct {
        const char* stay;
        bool admission;
        const char* charged;
    } charges[] = {{"12E4", true, "200.00"}, {"0905R", false, "300.00"}, {"7000772", true, "400.00"}};
    for (const auto& c : charges) {
        SCOPED_TRACE(c.stay);
        const OddStay charged{c.stay, c.admission, c.charged};
        listedOnceOwing(c.admission ? in : out, charged);
        EXPECT_TRUE(linesNaming(c.admission ? out : in, c.stay).isEmpty()) << (c.admission ? out : in).toStdString();
        listedOnceOwing(all, charged);
        EXPECT_TRUE(linesNaming(all, c.stay)[0].contains(c.admission ? " I " : " O ")) << all.toStdString();
    }
    const auto grandTotal = [](const QString& text) {
        const QStringList lines = linesNaming(text, "Total");
        for (const QString& line : lines)
            if (line.contains("Grand Total"))
                return lastFigure(line, "Total");
        return Currency::FromDouble(-999999);
    };
    EXPECT_EQ(grandTotal(all), grandTotal(in) + grandTotal(out)) << all.toStdString();
}

// Admission 1,234 moved from E0777 to the HMO C0002 by the update of its account number on 12/10: the unpaid bills,
// open items and aging of the period to that day list it once under C0002, as an in-patient's owing what it owed, and
// E0777's no longer. (A period that ended before the move keeps it with E0777, which owed it then.)
TEST_F(StayKindsReview, AStayMovedToAnotherAccountIsListedOnceUnderItsNewAccount)
{
    pinBothClocks();
    registerStays();
    giveStayTo("1,234", "C0002");
    const OddStay moved = kOddStays[2];
    ASSERT_STREQ(moved.number, "1,234");
    to_ = QDate(2026, 12, 10);
    EXPECT_TRUE(linesNaming(unpaidBillsOfThePeriod(false), moved.number).isEmpty()) << "still listed under E0777";
    account_ = "C0002";
    const QString unpaid = unpaidBillsOfThePeriod(false);
    EXPECT_EQ(headingOf(unpaid, moved.number), "IN-PATIENTS") << unpaid.toStdString();
    listedOnceOwing(unpaid, moved);
    listedOnceOwing(openItemsOf("mnuInpatientOpenIems"), moved);
    EXPECT_TRUE(linesNaming(openItemsOf("mnuOutPatientOpenItems"), moved.number).isEmpty());
    const QString aging = periodPrint("mnuKRVAging");
    listedOnceOwing(aging, moved);
    EXPECT_GT(aging.indexOf(QRegularExpression("\\n1,234 ")), aging.indexOf("KALINGA MEDICAL CARE"))
        << aging.toStdString();
    EXPECT_LT(aging.indexOf(QRegularExpression("\\n1,234 ")), aging.indexOf("LUNTIAN SHIPPING")) << aging.toStdString();
}

} // namespace
