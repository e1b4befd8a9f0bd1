#include "ReportWindowFixture.h"

#include "arreports/ArReportsCommands.h"
#include "arreports/frmAging.h"
#include "arreports/frmMovementOptions.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "notes/NotesCommands.h"
#include "notes/frmPromisoryNoteReport.h"
#include "platform/components/Billing.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/ChargesCommands.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmOPDCharges.h"
#include "reportwindows/frmReportDate.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// The receivable reports on the demo hospital, printed through their windows before and after one discharged
// stay of a company of the health maintenance class is given a known set of lines: a charge of 1,000.00, a
// doctor's fee of 700.00, a payment of that fee of 300.00 (FP), the withholding tax on it of 70.00 (WD), a
// doctor's share of a discount of 100.00 (FD), a medicare deduction of 500.00 and a payment of 400.00. The
// hospital bill alone moves by 1,000 - 500 - 400 = 100.00; with the doctors' fees it moves by
// 100 + 700 - 300 - 70 - 100 = 330.00.
namespace {

const lang::Currency kHospitalBill = lang::Currency(100);
const lang::Currency kWithFees = lang::Currency(330);

class ReportsReview : public DemoHospitalReview {
protected:
    ReportsReview() : DemoHospitalReview(QDate(2026, 12, 11)) {}

    void SetUp() override
    {
        DemoHospitalReview::SetUp();
        reportwindows::RegisterChargesCommands();
        notes::RegisterCommands();
        ledger::RegisterCommands();
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        // A stay of the open receivables' health plans (business class H), discharged in the period.
        stay_ = scalar("SELECT min(P.IDNum) FROM Patient_Data..tbPatient P JOIN Build_File..tbCoCompany C ON "
                       "C.AccountNum = P.AccountNum WHERE C.Class = 'H' AND C.AccountNum IN ('C0021', 'C0022') AND "
                       "P.DcrDate >= '09/01/2026' AND P.DcrDate < '12/10/2026'")
                    .toString();
        account_ =
            scalar("SELECT min(AccountNum) FROM Patient_Data..tbPatient WHERE IDNum = '" + stay_ + "'").toString();
    }

    void post(const QString& ref, const QString& code, const QString& doctor, const QString& amount,
              const QString& lineClass)
    {
        connection_->Execute("BILLING..sp_TOLV_SaveCharges '" + type_ + "', '" + stay_ + "', '', '" + ref + "', '" +
                             code + "', '" + doctor + "', '1', '" + amount + "', '00123', '', '" + lineClass +
                             "', 'AR17'");
    }

    // The stay's known lines.
    void postTheStaysLines()
    {
        post("C009901AR", "LB", "CBC", "1000", "D");
        post("C009902AR", "MD", "1001", "700", "P");
        post("RV9901", "FP", "1001", "300", "C");
        post("RV9902", "WD", "1001", "70", "C");
        post("DC9901", "FD", "1001", "100", "P");
        post("PHIC9901", "MC", "", "500", "C");
        post("OR9901", "CP", "", "400", "C");
        // The server dates a line by its own clock: the lines belong to the last day of the periods asked.
        const QString refs = "('C009901AR', 'C009902AR', 'RV9901', 'RV9902', 'DC9901', 'PHIC9901', 'OR9901')";
        exec({"UPDATE Billing..tbBillDailyBill SET TransDate = '12/10/2026 10:00' WHERE RefNum IN " + refs,
              "UPDATE Billing..tbBillOPDailyOut SET TransDate = '12/10/2026 10:00' WHERE RefNum IN " + refs});
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE IDNum = '" + stay_ +
                         "' AND TransDate = '12/10/2026 10:00' AND RefNum IN " + refs)
                      .toInt(),
                  7);
    }

    // The last amount of the last line that names the key (a stay, "Total").
    static lang::Currency lastOnLineOf(const QString& text, const QString& key)
    {
        lang::Currency found;
        bool any = false;
        for (const QString& line : text.split(u'\n'))
            if (line.contains(key, Qt::CaseInsensitive) && !AmountsOnLine(line).isEmpty()) {
                found = AmountsOnLine(line).last();
                any = true;
            }
        EXPECT_TRUE(any) << key.toStdString() << "\n" << text.toStdString();
        return found;
    }

    // How far the last amount on the key's line moved from one print to the next, as text.
    static QString moved(const QString& before, const QString& after, const QString& key)
    {
        return (lastOnLineOf(after, key) - lastOnLineOf(before, key)).ToString();
    }

    static void enter(QLineEdit* box, const QString& text)
    {
        box->clear();
        support::Type(box, text);
        support::Press(box, Qt::Key_Tab);
    }

    // Prints each variant before the stay's lines and again after them: the texts, before and after.
    std::pair<QStringList, QStringList> beforeAndAfter(const QList<std::function<void()>>& prints)
    {
        std::pair<QStringList, QStringList> texts;
        for (const auto& print : prints) {
            print();
            texts.first << printed();
        }
        postTheStaysLines();
        for (const auto& print : prints) {
            print();
            texts.second << printed();
        }
        return texts;
    }

    QString stay_;
    QString account_;
    QString type_ = "I";
    QStringList layouts_;
};

// The aging, detailed and summary, of the business class and of the stay's company: without the doctors' fees
// it moves by the hospital bill alone (a payment of a fee, its withholding tax and a doctor's share of a
// discount leave it alone), with them by everything the stay now owes; the class's heading names the class.
TEST_F(ReportsReview, AgingMovesByWhatTheStayOwesOnTheSideAsked)
{
    ASSERT_FALSE(stay_.isEmpty());

    struct Case {
        const char* item;
        bool newFormat;
        bool ofClass;
        bool withFees;
        bool cutOff = false;
    };
    QList<Case> cases;
    for (const bool ofClass : {true, false})
        for (const bool withFees : {false, true}) {
            cases << Case{"mnuAgingDetailed(1)", true, ofClass, withFees};
            cases << Case{"mnuAgingDetailed(1)", false, ofClass, withFees};
            cases << Case{"mnuAgingDetailed(2)", true, ofClass, withFees};
        }
    // With the cut-off the lines of the period's last day count as well.
    for (const bool withFees : {false, true}) {
        cases << Case{"mnuAgingDetailed(1)", true, true, withFees, true};
        cases << Case{"mnuAgingDetailed(2)", true, false, withFees, true};
    }
    QList<std::function<void()>> prints;
    for (const Case& c : cases)
        prints << [this, c] {
            open<frmAging>(c.item, [=, this](frmAging& w) {
                w.dtpPeriod[0]->SetValue(QDate(2026, 1, 1));
                w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
                if (c.ofClass) {
                    support::Click(w.optOption[2]);
                    enter(w.txtClass[0], "H");
                } else {
                    support::Click(w.optOption[1]);
                    enter(w.txtAccount[0], account_);
                }
                if (w.chkNewFormat->isChecked() != c.newFormat)
                    support::Click(w.chkNewFormat);
                if (w.chkWithPF->isChecked() != c.withFees)
                    support::Click(w.chkWithPF);
                if (w.chkWithCutoff->isChecked() != c.cutOff)
                    support::Click(w.chkWithCutoff);
                support::Click(w.optOptions[0]);
            });
            layouts_ << layoutShown();
        };
    const auto [before, after] = beforeAndAfter(prints);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.item) + (c.newFormat ? " new" : " old") + (c.ofClass ? " class" : " account") +
                     (c.withFees ? " fees" : "") + (c.cutOff ? " cut-off" : "") + " " +
                     layouts_.value(i).toStdString());
        EXPECT_EQ(moved(before[i], after[i], "Total"), (c.withFees ? kWithFees : kHospitalBill).ToString())
            << after[i].toStdString();
        if (c.ofClass)
            EXPECT_TRUE(after[i].contains("HEALTH MAINTENANCE ORGANIZATION")) << after[i].toStdString();
    }
}

// The accounts receivable summary of a business class, with and without the doctors' fees.
TEST_F(ReportsReview, AccountsReceivableOfAClassMovesByTheSideAsked)
{
    ASSERT_FALSE(stay_.isEmpty());
    // Another class with stays of the period: its report does not move with the stay.
    const QString other = scalar("SELECT min(C.Class) FROM Build_File..tbCoCompany C JOIN "
                                 "Patient_Data..tbPatient P ON P.AccountNum = C.AccountNum WHERE C.Class <> "
                                 "'H' AND P.DcrDate >= '09/01/2026' AND P.DcrDate < '12/10/2026'")
                              .toString();
    ASSERT_FALSE(other.isEmpty());
    const struct {
        QString businessClass;
        bool withFees;
        lang::Currency moves;
    } cases[] = {{"H", false, kHospitalBill}, {"H", true, kWithFees}, {other, true, lang::Currency(0)}};
    QList<std::function<void()>> prints;
    for (const auto& c : cases)
        prints << [this, c] {
            open<frmReportPeriod>("mnuAccountsReceivableSummary", [=, this](frmReportPeriod& w) {
                w.dtpPeriod[0]->SetValue(QDate(2026, 9, 1));
                w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
                support::Click(w.optBusinessClass);
                enter(w.txtAccount[3], c.businessClass);
                if (w.chkWithProf->isChecked() != c.withFees)
                    support::Click(w.chkWithProf);
                support::Click(w.cmdOK);
            });
            layouts_ << layoutShown();
        };
    const auto [before, after] = beforeAndAfter(prints);
    for (qsizetype i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(layouts_.value(i).toStdString() + " " + cases[i].businessClass.toStdString());
        EXPECT_EQ(moved(before[i], after[i], "Total"), cases[i].moves.ToString()) << after[i].toStdString();
        EXPECT_EQ(after[i].contains("without doctors' fees", Qt::CaseInsensitive), !cases[i].withFees)
            << after[i].toStdString();
    }
}

// The movement summary of the stay's company, with and without the fees, says which it printed.
TEST_F(ReportsReview, MovementSummaryMovesByTheSideAskedAndSaysSo)
{
    ASSERT_FALSE(stay_.isEmpty());
    QList<std::function<void()>> prints;
    for (const bool withoutFees : {false, true})
        prints << [this, withoutFees] {
            modals.On<frmMovementOptions>([=, this](frmMovementOptions& w) {
                w.DTPicker1->SetValue(QDate(2026, 9, 1));
                w.DTPicker2->SetValue(QDate(2026, 12, 10));
                support::Type(w.txtFirstCompany, account_);
                if (w.chkProfFee->isChecked() == withoutFees)
                    support::Click(w.chkProfFee);
                support::Click(w.cmdOk);
                w.Unload();
            });
            openers::FindCommand("mnuReceivableMovement")({});
            layouts_ << layoutShown();
        };
    const auto [before, after] = beforeAndAfter(prints);
    for (const int i : {0, 1}) {
        const bool withoutFees = i == 1;
        SCOPED_TRACE(layouts_.value(i).toStdString());
        EXPECT_EQ(moved(before[i], after[i], "Total"), (withoutFees ? kHospitalBill : kWithFees).ToString())
            << after[i].toStdString();
        EXPECT_EQ(after[i].contains("without doctors' fees", Qt::CaseInsensitive), withoutFees)
            << after[i].toStdString();
    }
}

// The movement window's print options each print the report they name, with and without the fees.
TEST_F(ReportsReview, MovementPrintOptionsPrintTheReportTheyName)
{
    ASSERT_FALSE(stay_.isEmpty());
    const struct {
        bool detailed, fees, debit, credit;
        const char* title;
    } cases[] = {
        {false, true, true, true, "Over-all Statement of Accounts (Summary)"},
        {false, true, true, false, "Summary of Unpaid Bills"},
        {false, true, false, true, "Summary Of Overpayments (PHIC/Company)"},
        {false, false, true, false, "Summary of Unpaid Bills"},
        {false, false, false, true, "Summary Of Overpayments (PHIC/Company)"},
        {true, true, true, false, "Unpaid Bills (Detailed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        modals.On<frmMovementOptions>([&](frmMovementOptions& w) {
            if (c.detailed)
                support::Click(w.optDetailed);
            w.DTPicker1->SetValue(QDate(2026, 9, 1));
            w.DTPicker2->SetValue(QDate(2026, 12, 10));
            support::Type(w.txtFirstCompany, account_);
            if (w.chkProfFee->isChecked() != c.fees)
                support::Click(w.chkProfFee);
            if (w.chkDebit->isChecked() != c.debit)
                support::Click(w.chkDebit);
            if (w.chkCredit->isChecked() != c.credit)
                support::Click(w.chkCredit);
            support::Click(w.cmdOk);
            w.Unload();
        });
        openers::FindCommand("mnuReceivableMovement")({});
        const QString text = printed();
        EXPECT_TRUE(text.contains(c.title)) << layoutShown().toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(text.contains("without doctors' fees", Qt::CaseInsensitive), !c.fees) << text.toStdString();
    }
}

// The discharges' receivable and its summary, with and without the cut-off, print the stay's balance as
// everything its lines add up to; the lines were posted on the period's last day, which counts whole, and only
// the cut-off leaves out a line of the day after.
TEST_F(ReportsReview, DischargesReceivablePrintsTheStaysWholeBalance)
{
    ASSERT_FALSE(stay_.isEmpty());
    struct Case {
        const char* item;
        bool cutOff;
        QString key;
    };
    const QList<Case> cases{
        {"mnuReceivableDischargesFortheDay", true, stay_},
        {"mnuReceivableDischargesFortheDay", false, stay_},
        {"mnuReceivableDischargesSummary", true, "Total"},
        {"mnuReceivableDischargesSummary", false, "Total"},
    };
    QList<std::function<void()>> prints;
    for (const Case& c : cases)
        prints << [this, c] {
            open<frmReportPeriod>(c.item, [=, this](frmReportPeriod& w) {
                w.dtpPeriod[0]->SetValue(QDate(2026, 9, 1));
                w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
                if (w.chkCutOff->isChecked() != c.cutOff)
                    support::Click(w.chkCutOff);
                support::Click(w.cmdOK);
            });
            layouts_ << layoutShown();
            frmReportPeriod::Default().Unload();
        };
    const auto [before, after] = beforeAndAfter(prints);
    // A charge of the day after the period: the cut-off leaves it out, the balance without it takes it in.
    post("C009903AR", "LB", "CBC", "50", "D");
    exec({"UPDATE Billing..tbBillDailyBill SET TransDate = '12/11/2026 08:00' WHERE RefNum = 'C009903AR'"});
    QStringList late;
    for (const auto& print : prints) {
        print();
        late << printed();
    }
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(layouts_.value(i).toStdString() + " stay " + stay_.toStdString());
        EXPECT_EQ(moved(before[i], after[i], cases[i].key), kWithFees.ToString()) << after[i].toStdString();
        EXPECT_EQ(moved(after[i], late[i], cases[i].key), cases[i].cutOff ? "0" : "50") << late[i].toStdString();
    }
}

// The patient's receivable ledger, complete (the hospital bill) and complete with the doctors' fees.
TEST_F(ReportsReview, ReceivableLedgerMovesByTheSideAsked)
{
    ASSERT_FALSE(stay_.isEmpty());
    const QString hospNum =
        scalar("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = '" + stay_ + "'").toString();
    ModTOLV::SelectedAdmissionNumber = stay_;
    ModTOLV::SelectedIsDischarged = true;
    QList<std::function<void()>> prints;
    for (const bool fees : {false, true})
        prints << [this, fees, hospNum] {
            modals.On<frmPatientsLedger>([=, this](frmPatientsLedger& w) {
                (fees ? w.mnuCompleteWithProfFee : w.mnuComplete)->trigger();
                w.Unload();
            });
            openers::FindCommand("frmPatientsLedger")({.hospNum = hospNum,
                                                       .admissionNumber = stay_,
                                                       .accountNum = account_,
                                                       .layout = ModTOLV::LedgerLayout(1)});
            layouts_ << layoutShown();
        };
    const auto [before, after] = beforeAndAfter(prints);
    for (const int i : {0, 1}) {
        SCOPED_TRACE(layouts_.value(i).toStdString());
        EXPECT_EQ(moved(before[i], after[i], "Total"), (i == 1 ? kWithFees : kHospitalBill).ToString())
            << before[i].toStdString() << "\n"
            << after[i].toStdString();
    }
}

// The payment summary of the day splits a receipt by what each of its lines pays: a payment of the hospital bill
// on its side, a doctor's fee paid on the fees' side, the rest not allocated; the tax withheld from the fee is none
// of the receipt's money.
TEST_F(ReportsReview, PaymentSummaryPutsTheReceiptsLinesOnTheirSides)
{
    ASSERT_FALSE(stay_.isEmpty());
    const auto rowOf = [this](const QString& receipt) {
        open<frmReportDate>("mnuPaymentSummaryReport", [](frmReportDate& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 10));
            support::Click(w.cmdOptions[0]);
        });
        const QString text = printed();
        QStringList row;
        for (const QString& line : text.split(u'\n'))
            if (line.contains(receipt))
                for (const lang::Currency& amount : AmountsOnLine(line))
                    row << amount.ToString();
        EXPECT_EQ(row.size(), 4) << text.toStdString();
        return row;
    };
    // A receipt of the day with most of it not yet allocated.
    const QString receipt = "CR000004";
    const QStringList before = rowOf(receipt);
    ASSERT_EQ(before.size(), 4);
    post(receipt, "CP", "", "400", "C");
    post(receipt, "FP", "1001", "300", "C");
    post(receipt, "WD", "1001", "70", "C");
    // The server dates a line by its own clock: the allocations belong to the receipt's day, which the summary prints
    // as it stood at its end.
    exec({"UPDATE Billing..tbBillDailyBill SET TransDate = '12/10/2026 15:00' WHERE RefNum = '" + receipt +
              "' AND IDNum = '" + stay_ + "'",
          "UPDATE Billing..tbBillOPDailyOut SET TransDate = '12/10/2026 15:00' WHERE RefNum = '" + receipt +
              "' AND IDNum = '" + stay_ + "'"});
    const QStringList after = rowOf(receipt);
    ASSERT_EQ(after.size(), 4);
    const auto plus = [](const QString& amount, int more) {
        return (lang::CurrencyOrZero(amount) + lang::Currency(more)).ToString();
    };
    EXPECT_EQ(after, (QStringList{before[0], plus(before[1], 400), plus(before[2], 300), plus(before[3], -700)}));
}

// The out-patients' account status: the visit's charges, credits and balance move by what its lines add up to.
TEST_F(ReportsReview, OutPatientAccountStatusPrintsTheVisitsWholeBalance)
{
    stay_ = scalar("SELECT min(V.IDNum) FROM Patient_Data..tbOutPatient V WHERE V.AdmDate >= '12/01/2026' AND "
                   "V.AdmDate < '12/10/2026' AND EXISTS (SELECT 1 FROM Billing..tbTolvLedger L WHERE L.IDNum = "
                   "V.IDNum)")
                .toString();
    ASSERT_FALSE(stay_.isEmpty());
    type_ = "O";
    const auto [before, after] = beforeAndAfter({[this] {
        open<frmOPDCharges>("mnuOutPatientAccountStatus", [](frmOPDCharges& w) {
            w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
            w.dtpEndDate->SetValue(QDate(2026, 12, 10));
            support::Click(w.optOptions[0]);
        });
    }});
    const auto line = [this](const QString& text) {
        for (const QString& l : text.split(u'\n'))
            if (l.contains(stay_))
                return AmountsOnLine(l);
        return QList<lang::Currency>();
    };
    const QList<lang::Currency> was = line(before[0]), is = line(after[0]);
    ASSERT_EQ(was.size(), 3) << before[0].toStdString();
    ASSERT_EQ(is.size(), 3) << after[0].toStdString();
    // Charged: the charge and the fee; credited: everything that lowers; the balance what is owed.
    EXPECT_EQ((QList<lang::Currency>{is[0] - was[0], is[1] - was[1], is[2] - was[2]}),
              (QList<lang::Currency>{lang::Currency(1700), lang::Currency(1370), kWithFees}))
        << after[0].toStdString();
}

// The list of promissory notes by period: the notes whose notice date falls in the period, the last day whole,
// under a heading that names the period; "All" lists every note.
TEST_F(ReportsReview, PromissoryNotesByPeriodListThePeriodsNotesAndNameIt)
{
    exec({"DELETE FROM Billing..tbTolvPromisory",
          "INSERT INTO Billing..tbTolvPromisory (IDNum, HospNum, PnNumber, Amount, PromisoryDate) VALUES ('9001', "
          "'', 'PN9001', 1200, '2026-12-01 00:00:00')",
          "INSERT INTO Billing..tbTolvPromisory (IDNum, HospNum, PnNumber, Amount, PromisoryDate) VALUES ('9002', "
          "'', 'PN9002', 3400, '2026-12-10 15:30:00')",
          "INSERT INTO Billing..tbTolvPromisory (IDNum, HospNum, PnNumber, Amount, PromisoryDate) VALUES ('9003', "
          "'', 'PN9003', 5600, '2026-11-30 23:00:00')"});
    const auto list = [this](bool all) {
        frmPromisoryNoteReport& w = (openers::FindCommand("mnuPromisoryNote")(), frmPromisoryNoteReport::Default());
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
        if (all)
            w.optReportOption[0]->click();
        support::Click(w.cmdOK);
        return printed();
    };
    const QString byPeriod = list(false);
    EXPECT_TRUE(byPeriod.contains("PN9001") && byPeriod.contains("PN9002")) << byPeriod.toStdString();
    EXPECT_FALSE(byPeriod.contains("PN9003")) << byPeriod.toStdString();
    EXPECT_EQ(lastOnLineOf(byPeriod, "Total"), lang::Currency(4600)) << byPeriod.toStdString();
    const auto namesThePeriod = [](const QString& text) {
        for (const QString& line : text.split(u'\n'))
            if (line.contains("12/01/2026") && line.contains("12/10/2026"))
                return true;
        return false;
    };
    EXPECT_TRUE(namesThePeriod(byPeriod)) << byPeriod.toStdString();
    const QString all = list(true);
    EXPECT_EQ(lastOnLineOf(all, "Total"), lang::Currency(10200)) << all.toStdString();
    EXPECT_FALSE(namesThePeriod(all)) << all.toStdString();
}

} // namespace
