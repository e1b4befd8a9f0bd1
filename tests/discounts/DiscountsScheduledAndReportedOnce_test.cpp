#include "DiscountsFixture.h"
#include "breakdown/BreakdownCommands.h"
#include "breakdown/BreakdownFixture.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "breakdown/frmSOABreakdownPerItem.h"
#include "discounts/DiscountEngine.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/frmPackageEntry.h"
#include "discounts/frmSpecialDiscount.h"
#include "lookup/ctlGrid.h"
#include "platform/components/frmCodeList.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlexGrid.h"
#include "posting/PostingCommands.h"
#include "posting/frmTransactionEntry.h"
#include "reportwindows/ReportWindowsCommands.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmReportPeriod.h"
#include "statements/RenderedStatement.h"
#include "statements/StatementsCommands.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/UiDriver.h"
#include "support/db/PrintedReport.h"
#include "support/db/Workstations.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

namespace {

using lang::Currency;

// The demo's senior citizen SANTIAGO (00001000) in ward room W150, stay 0000500: room 4,800 (PhilHealth 1,000),
// laboratory 2,500, pharmacy 1,800 (PhilHealth 500), central supply 650 and Dr. ALCANTARA's fee 5,000 (doctor 1001).
// Her senior discount is 2,650: 1,650 of the hospital bill and 1,000 of the fee. Every save, correction and reader
// is reached through the stay's ledger, as the clerk reaches it, on the day of her discharge.
class DiscountsReview : public DiscountsDemoTest {
protected:
    void SetUp() override
    {
        DiscountsDemoTest::SetUp();
        posting::RegisterCommands();
        statements::RegisterCommands();
        breakdown::RegisterCommands();
        reportwindows::RegisterCommands();
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::HospitalName = "Demo General Hospital";
        ModTOLV::HospitalAddress = "1 Main St.";
        server_->SetClock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    }

    static constexpr const char* kSenior = "00001000";
    static constexpr const char* kStay = "0000500";

    // ---- The ledger and the windows it opens ----

    void openLedger(const QString& hospNum, const QString& stay, const std::function<void(PatientsLedgerBase&)>& button)
    {
        modals.On<frmPatientsLedger>(button);
        modals.On<frmPatientsLedgerV1>(button);
        ModTOLV::ActivatePartitionV2 = 1;
        openers::FindCommand("frmPatientsLedger")(
            {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(1)});
    }

    void discountWindow(const QString& hospNum, const QString& stay,
                        const std::function<void(frmDiscountComputation&)>& script)
    {
        const int before = modals.Shown<frmDiscountComputation>();
        modals.On<frmDiscountComputation>([=, this](frmDiscountComputation& w) {
            script(w);
            if (w.IsLoaded())
                w.cmdCancelDiscount->click();
        });
        openLedger(hospNum, stay, [](PatientsLedgerBase& l) { l.cmdOptions[14]->click(); });
        EXPECT_EQ(modals.Shown<frmDiscountComputation>(), before + 1);
    }

    static void choose(frmDiscountComputation& w, const QString& code)
    {
        const int index = w.cmbDiscount->findText(code, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << code.toStdString();
        w.cmbDiscount->setCurrentIndex(index);
        support::Click(w.cmdGo);
    }

    static void clickCell(ui::FlexGrid& grid, int row, int col)
    {
        grid.scrollTo(grid.model()->index(row - grid.FixedRows(), col));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.CellRect(row, col).center() - grid.viewport()->pos());
    }

    static void typeEntry(QLineEdit* editor, const QString& text)
    {
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // What the window showed when it saved.
    struct Shown {
        Currency discount, fees, vat;
    };

    // Chooses the type, lets `before` set the window up, computes, lets `edit` adjust the grid and saves; answers
    // what the window showed.
    Shown saveDiscount(const QString& hospNum, const QString& stay, const QString& code,
                       const std::function<void(frmDiscountComputation&)>& before = {},
                       const std::function<void(frmDiscountComputation&)>& edit = {})
    {
        const auto shown = std::make_shared<Shown>();
        discountWindow(hospNum, stay, [=, this](frmDiscountComputation& w) {
            choose(w, code);
            if (before)
                before(w);
            support::Click(w.cmdCompute);
            if (edit)
                edit(w);
            *shown = {lang::CurrencyOrZero(w.txtDiscount->text()), lang::CurrencyOrZero(w.txtProfDiscount->text()),
                      lang::CurrencyOrZero(w.txtVat->text())};
            dialogs.Expect("Discount Successfully Saved!");
            support::Click(w.cmdSaveDiscount);
        });
        return *shown;
    }
    Shown saveSenior() { return saveDiscount(kSenior, kStay, "CF"); }

    // What Go finds of the discounts of a type the stay carries, as the window shows it.
    Currency carried(const QString& hospNum, const QString& stay, const QString& code)
    {
        const auto found = std::make_shared<Currency>();
        discountWindow(hospNum, stay, [=, this](frmDiscountComputation& w) {
            choose(w, code);
            *found = lang::CurrencyOrZero(w.txtTotalSenior->text());
        });
        return *found;
    }

    // The correction window's script: it picks the posted line of `code` under `reference`, takes it back whole and
    // saves.
    void onCorrection(const QString& code, const QString& reference)
    {
        modals.On<components::frmCodeList>([reference](components::frmCodeList& list) {
            for (int i = list.lvwList->topLevelItemCount() - 1; i >= 0; --i)
                if (list.lvwList->topLevelItem(i)->text(0) == reference)
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            list.cmdSelect_Click();
        });
        modals.On<frmTransactionEntry>([this, code](frmTransactionEntry& w) {
            for (const QString& text : {code, QString(), QString(), QString()}) {
                if (!text.isEmpty()) {
                    w.txtRevenueEntry->selectAll();
                    QTest::keyClicks(w.txtRevenueEntry, text);
                }
                QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
            }
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions[0]->click();
        });
    }
    // The ledger's correction button takes back the whole line of `code` posted under `reference`.
    void cancelInCorrection(const QString& hospNum, const QString& stay, const QString& code, const QString& reference)
    {
        onCorrection(code, reference);
        openLedger(hospNum, stay, [](PatientsLedgerBase& l) { l.cmdOptions[8]->click(); });
    }

    // The demo's package stay 0000499 (patient 00000999) given the deal PK001 at 3,000.00 in the package window: its
    // laboratory, pharmacy and room charges of 3,420.00 come to 3,000.00, and with its X-ray of 800.00 beyond the
    // package the stay owes 3,800.00.
    void savePackageDeal()
    {
        exec({"UPDATE Build_File..tbCoAdmPackage_Items SET TotalGross = 3000 WHERE PackageID = 'PK001'"});
        openThroughLedger<frmPackageEntry>(
            "00000999", "0000499", 0, [](PatientsLedgerBase& ledger) { ledger.cmdOptions_Click(15); },
            [=, this](frmPackageEntry& w) {
                w.txtPackageCode->setFocus();
                QTest::keyClicks(w.txtPackageCode, "PK001");
                QTest::keyClick(w.txtPackageCode, Qt::Key_Return);
                dialogs.Expect("Data successfully saved!");
                w.Command2->click();
            });
        EXPECT_EQ(owed("00000999", "0000499").ledger, Currency(3800));
    }

    // The charity discount kept on the doctor's fee alone: 250.00 typed on his line, nothing on the others.
    void saveFeeAloneCharity()
    {
        saveDiscount(kSenior, kStay, "CH", {}, [](frmDiscountComputation& w) {
            ASSERT_EQ(w.grdSeniorDiscount->TextMatrix(3, discounts::colRevenue), "MD");
            clickCell(*w.grdSeniorDiscount, 1, discounts::colDiscount);
            for (const char* typed : {"0", "0", "250", "0", "0"})
                typeEntry(w.txtEntry, typed);
            ASSERT_EQ(w.txtDiscount->text(), "250.00");
        });
    }

    // ---- The readers ----

    // A period report of the menu's item (or of the additional reports' item), for the period given, as printed.
    QString periodReport(const char* item, QDate from, QDate to,
                         const std::function<void(frmReportPeriod&)>& choose = {})
    {
        report::ShowRecorder shows;
        const auto run = [=, this](frmReportPeriod& w) {
            w.dtpPeriod[0]->SetValue(from);
            w.dtpPeriod[1]->SetValue(to);
            if (choose)
                choose(w);
            support::Click(w.cmdOK);
        };
        modals.On<frmReportPeriod>(run);
        if (const openers::Command command = openers::FindCommand(item)) {
            const int before = modals.Shown<frmReportPeriod>();
            command();
            if (modals.Shown<frmReportPeriod>() == before)
                run(frmReportPeriod::Default());
        } else {
            openers::FindCommand("mnuAdditionalReport")();
            frmAdditionalReports& menu = frmAdditionalReports::Default();
            menu.Item(item)->trigger();
            if (menu.IsLoaded())
                menu.Unload();
        }
        if (frmReportPeriod::Default().IsLoaded())
            frmReportPeriod::Default().Unload();
        EXPECT_EQ(shows.Records().size(), 1) << item;
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records()[0].report);
    }

    // The statement window of the stay, opened from its ledger; `script` drives it.
    void statementWindow(const QString& hospNum, const QString& stay,
                         const std::function<void(frmStatementOfAccountOptions&)>& script)
    {
        modals.On<frmStatementOfAccountOptions>(script);
        openLedger(hospNum, stay, [](PatientsLedgerBase& l) { l.cmdOptions[0]->click(); });
    }

    // The stay admitted under the HMO MABUHAY HEALTH PLAN (C0001).
    void underTheHmo()
    {
        exec({"UPDATE Patient_Data..tbPatient SET AccountNum = 'C0001' WHERE IDNum = '0000500'",
              "UPDATE Billing..tbTolvMaster SET AccountNum = 'C0001' WHERE IDNum = '0000500'"});
    }

    // ---- What the database keeps ----

    Currency linesOf(const QString& stay, const QString& code)
    {
        const QString table = stay.front().isDigit() ? "Billing..tbBillDailyBill" : "Billing..tbBillOPDailyOut";
        return lang::CurrencyOrZero(scalar("SELECT round(SUM(Amount), 4) FROM " + table + " WHERE IDNum = '" + stay +
                                           "' AND RevenueID = '" + code + "'")
                                        .toString());
    }
};

// The printed lines of a report that name `key` (a stay, a reference).
QStringList linesWith(const QString& text, const QString& key)
{
    QStringList found;
    for (const QString& line : text.split('\n'))
        if (line.contains(key))
            found << line.simplified();
    return found;
}

// Every statement the statement window prints for the stay, rendered: its option number and its text.
QList<std::pair<int, QString>> everyStatement(frmStatementOfAccountOptions& w)
{
    QList<std::pair<int, QString>> printed;
    QTemporaryDir out;
    for (int option = 20; option >= 0; --option) {
        if (!w.optOptions[option]->isEnabled() || !w.optOptions[option]->isVisibleTo(&w) || option == 17)
            continue;
        report::ShowRecorder shows;
        w.optOptions[option]->click();
        if (!shows.Records().isEmpty())
            printed.append({option, RenderedStatement(shows.Records()[0], out.filePath("s.pdf"))});
    }
    return printed;
}

// Saved, its doctor's share cancelled in the correction window, saved again: the schedule of discounts lists the
// stay's discount once, under the last number, at what the window showed.
TEST_F(DiscountsReview, ADiscountSavedCorrectedAndSavedAgainIsScheduledOnceAtWhatTheWindowShowed)
{
    const Shown first = saveSenior();
    cancelInCorrection(kSenior, kStay, "FD", "D1001");
    const Shown second = saveSenior();
    EXPECT_EQ(second.discount, first.discount);
    const QString schedule = periodReport("mnuScheduleofDiscountReport", QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(linesWith(schedule, kStay),
              QStringList{"12/05/2026 D1002 0000500 SANTIAGO, LOURDES SENIOR CITIZEN 2,650.00"})
        << schedule.toStdString();
}

// The discount reports of December hold the discounts granted in December: the demo's senior discount of October
// (DC0009510, 240.00) and employee discount of November (DC0009520, 150.00) are no December discounts.
TEST_F(DiscountsReview, TheDiscountReportsHoldOnlyTheDiscountsGrantedInTheirPeriod)
{
    saveSenior();
    const QDate from(2026, 12, 1), to(2026, 12, 31);
    const QString summary = periodReport("mnuSummaryofDiscount", from, to);
    EXPECT_TRUE(summary.contains(QRegularExpression(R"(SENIOR CITIZEN\s+1\s+2,650\.00)"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QRegularExpression(R"(Grand Total\s+1\s+2,650\.00)"))) << summary.toStdString();
    const QString schedule = periodReport("mnuScheduleofDiscountReport", from, to);
    EXPECT_FALSE(schedule.contains("DC0009510")) << schedule.toStdString();
    const QString employees = periodReport("mnuEmpDiscount", from, to);
    EXPECT_FALSE(employees.contains("DC0009520")) << employees.toStdString();
}

// A discount saved on the day of discharge and saved again two days later over a late charge: a period that ends
// before the second save prints the first discount as it stood; the month prints the second alone.
TEST_F(DiscountsReview, APeriodEndingBeforeTheSecondSavePrintsTheFirstDiscountAsItStood)
{
    saveSenior();
    server_->SetClock(QDateTime(QDate(2026, 12, 7), QTime(9, 0)));
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('0000500', 'LB900002', 'LB', '', 1, 1000, '2026-12-07 08:00:00', 'D')"});
    const Shown second = saveSenior();
    EXPECT_EQ(second.discount, Currency(2850));
    const QString before = periodReport("mnuScheduleofDiscountReport", QDate(2026, 12, 1), QDate(2026, 12, 6));
    EXPECT_EQ(linesWith(before, kStay),
              QStringList{"12/05/2026 D1001 0000500 SANTIAGO, LOURDES SENIOR CITIZEN 2,650.00"})
        << before.toStdString();
    const QString month = periodReport("mnuScheduleofDiscountReport", QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(linesWith(month, kStay),
              QStringList{"12/07/2026 D1002 0000500 SANTIAGO, LOURDES SENIOR CITIZEN 2,850.00"})
        << month.toStdString();
    // The stay carries the second discount alone, to the cent.
    EXPECT_EQ(linesOf(kStay, "CF"), Currency(1850));
    EXPECT_EQ(linesOf(kStay, "FD"), Currency(1000));
}

// An employee discount saved twice is one employee discount: the report lists it once, at what the window showed.
TEST_F(DiscountsReview, AnEmployeeDiscountSavedTwiceIsListedOnce)
{
    Shown shown;
    for (int save = 0; save < 2; ++save)
        shown = saveDiscount(kSenior, kStay, "EM");
    ASSERT_FALSE(shown.discount.IsZero());
    const QString report = periodReport("mnuEmpDiscount", QDate(2026, 12, 1), QDate(2026, 12, 31));
    const QStringList lines = linesWith(report, kStay);
    ASSERT_EQ(lines.size(), 1) << report.toStdString();
    EXPECT_TRUE(lines[0].startsWith("12/05/2026 D1002 0000500")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" " + lang::GroupedAmount(shown.discount))) << lines[0].toStdString();
}

// The allocation window of an HMO stay after its senior discount was saved, corrected and saved again: each hospital
// line carries its part of the discount and each doctor his share, and "Apply All" bills the HMO the charges net of it
// and of what PhilHealth pays (1,000.00 of the room, 500.00 of the medicines).
TEST_F(DiscountsReview, TheAllocationWindowBillsTheHmoTheChargesNetOfTheDiscountTheStayCarries)
{
    underTheHmo();
    saveSenior();
    cancelInCorrection(kSenior, kStay, "FD", "D1001");
    saveSenior();
    statementWindow(kSenior, kStay, [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakDownPartition>([](frmSOABreakDownPartition& b) {
            EXPECT_EQ(gridColumn(*b.grdHospCharges, 3),
                      (QStringList{"", "760.00", "", "130.00", "260.00", "", "500.00", ""}));
            b.chkHMO->click();
            EXPECT_EQ(gridColumn(*b.grdHospCharges, 5),
                      (QStringList{"", "3040.00", "", "520.00", "1040.00", "", "2000.00", ""}));
            EXPECT_EQ(gridColumn(*b.grdProfFee, 3), QStringList{"1000.00"});
            EXPECT_EQ(gridColumn(*b.grdProfFee, 6), QStringList{"4000.00"});
            b.optOptionsCancel->click();
        });
        w.mnuDepartmental->trigger();
        w.cmdSelect->click();
    });
}

// The senior discount's credit and doctor's share both cancelled in the correction window: the stay carries no
// discount. The discount window finds none to take back, the allocation window shows no discount, the schedule lists
// none, and the next save is the stay's one discount.
TEST_F(DiscountsReview, ADiscountCancelledWholeInTheCorrectionWindowIsGoneFromEveryReader)
{
    underTheHmo();
    const Owed before = owed(kSenior, kStay);
    saveSenior();
    cancelInCorrection(kSenior, kStay, "CF", "D1001");
    cancelInCorrection(kSenior, kStay, "FD", "D1001");
    EXPECT_EQ(owed(kSenior, kStay).ledger, before.ledger);
    discountWindow(kSenior, kStay, [&](frmDiscountComputation& w) {
        choose(w, "CF");
        EXPECT_EQ(lang::CurrencyOrZero(w.txtTotalSenior->text()), Currency());
        EXPECT_FALSE(w.cmdReprintDiscount->isEnabled());
    });
    statementWindow(kSenior, kStay, [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakDownPartition>([](frmSOABreakDownPartition& b) {
            EXPECT_EQ(gridColumn(*b.grdHospCharges, 3), (QStringList{"", "0.00", "", "0.00", "0.00", "", "0.00", ""}));
            EXPECT_EQ(gridColumn(*b.grdProfFee, 3), QStringList{"0.00"});
            b.optOptionsCancel->click();
        });
        w.mnuDepartmental->trigger();
        w.cmdSelect->click();
    });
    const QString schedule = periodReport("mnuScheduleofDiscountReport", QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_TRUE(linesWith(schedule, kStay).isEmpty()) << schedule.toStdString();

    saveSenior();
    const Owed after = owed(kSenior, kStay);
    EXPECT_EQ(after.ledger, before.ledger - Currency(2650));
    EXPECT_EQ(after.receivable, after.ledger);
}

// Clerk A has the stay's senior discount (D1001, 2,650.00) chosen and computed when clerk B, on another workstation,
// cancels its doctor's share in the correction window. A's save is refused rather than take the cancelled share back
// again; chosen again, the type takes back what the stay carries, and the stay ends with one discount of 2,650.00.
TEST_F(DiscountsReview, ACorrectionMadeWhileTheDiscountIsOnScreenIsNotTakenBackAgain)
{
    const Owed before = owed(kSenior, kStay);
    saveSenior();
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    discountWindow(kSenior, kStay, [&](frmDiscountComputation& w) {
        choose(w, "CF");
        EXPECT_EQ(w.txtTotalSenior->text(), "2,650.00");
        support::Click(w.cmdCompute);
        // The second clerk opens the stay's correction window on his own workstation.
        AsWorkstation(other, [&] {
            onCorrection("FD", "D1001");
            frmTransactionEntry& t = frmTransactionEntry::Default();
            t.HospNum = kSenior;
            t.AdmissionNumber = kStay;
            t.FormType = "Transaction Correction Entry";
            t.Load();
            t.Show(ui::Modal);
        });
        EXPECT_EQ(linesOf(kStay, "FD"), Currency());
        dialogs
            .Expect("The CF discount of this stay was changed on another workstation since it was loaded: it is "
                    "1,650.00 under number D1001 now, 2,650.00 under number D1001 then. Nothing was saved: please "
                    "choose the discount type again.")
            .WithStyle(ui::vbCritical);
        support::Click(w.cmdSaveDiscount);
        EXPECT_EQ(linesOf(kStay, "FD"), Currency());
        // Chosen again, the type finds what the stay carries now, and the save takes exactly that back.
        choose(w, "CF");
        EXPECT_EQ(w.txtTotalSenior->text(), "1,650.00");
        support::Click(w.cmdCompute);
        dialogs.Expect("Discount Successfully Saved!");
        support::Click(w.cmdSaveDiscount);
    });
    EXPECT_EQ(linesOf(kStay, "CF"), Currency(1650));
    EXPECT_EQ(linesOf(kStay, "FD"), Currency(1000));
    EXPECT_EQ(owed(kSenior, kStay).ledger, before.ledger - Currency(2650));
}

// After a discount saved, corrected and saved again, every statement the statement window prints for the stay comes
// to the balance the ledger shows.
TEST_F(DiscountsReview, EveryStatementComesToTheLedgersBalanceAfterACorrectedDiscount)
{
    saveSenior();
    cancelInCorrection(kSenior, kStay, "FD", "D1001");
    saveSenior();
    const Owed owes = owed(kSenior, kStay);
    EXPECT_EQ(owes.ledger, Currency(12100));
    int printed = 0;
    statementWindow(kSenior, kStay, [&](frmStatementOfAccountOptions& w) {
        for (const auto& [option, text] : everyStatement(w)) {
            std::optional<Currency> due = support::PrintedAfter(text, "BALANCE DUE");
            if (!due)
                due = support::PrintedAfter(text, "Balance due");
            ASSERT_TRUE(due) << option << text.toStdString();
            EXPECT_EQ(*due, owes.ledger) << option << text.toStdString();
            ++printed;
        }
        w.cmdSelect->click();
    });
    EXPECT_GE(printed, 10);
}

// A package stay's discount is taken on what the deal saved in the package window leaves owed: the deal of 3,000.00
// for 3,420.00 of package charges, with an X-ray of 800.00 beyond it, leaves 3,800.00; the charity discount at the
// typed 5% is 190.00, not 5% of the 4,220.00 charged.
TEST_F(DiscountsReview, APackageStaysDiscountIsTakenOnWhatTheDealSavedInThePackageWindowLeavesOwed)
{
    savePackageDeal();
    Currency charges;
    const Shown shown = saveDiscount("00000999", "0000499", "CH", {}, [&](frmDiscountComputation& w) {
        charges = lang::CurrencyOrZero(w.txtCharges->text());
    });
    EXPECT_EQ(charges, Currency(3800));
    EXPECT_EQ(shown.discount, Currency(190));
    const Owed after = owed("00000999", "0000499");
    EXPECT_EQ(after.ledger, Currency(3800) - shown.discount);
    EXPECT_EQ(after.receivable, after.ledger);
}

// A stockholder's discount, whose 5% on the laboratory, the pharmacy and the room comes from the type's setup, on the
// package stay. The deal's 3,000.00 covers those 3,420.00 of charges and an unused X-ray of 600.00 (which has no rate),
// so 3,000.00 x 3,420.00 / 4,020.00 of it falls on the charges at 5%: 127.61, not 5% of the 3,420.00 charged (171.00).
// The X-ray beyond the package has no rate either. Saved again, the stay carries the one discount.
TEST_F(DiscountsReview, AConfiguredRateIsTakenOnWhatThePackageDealLeavesOwed)
{
    savePackageDeal();
    const Currency discount = lang::CurrencyOrZero("127.61");
    for (int save = 0; save < 2; ++save) {
        const Shown shown = saveDiscount("00000999", "0000499", "S1");
        EXPECT_EQ(shown.discount, discount);
    }
    EXPECT_EQ(carried("00000999", "0000499", "S1"), discount);
    EXPECT_EQ(linesOf("0000499", "S1"), discount);
    const Owed after = owed("00000999", "0000499");
    EXPECT_EQ(after.ledger, Currency(3800) - discount);
    EXPECT_EQ(after.receivable, after.ledger);
}

// A discount of the doctor's fee alone (the charity discount kept on the fee, 250.00) posts no credit line: it is a
// discount all the same, in the allocation window's doctors' grid and in the schedule of discounts.
TEST_F(DiscountsReview, ADiscountOfTheDoctorsFeeAloneIsShownByEveryReader)
{
    underTheHmo();
    saveFeeAloneCharity();
    EXPECT_EQ(linesOf(kStay, "FD"), Currency(250));
    statementWindow(kSenior, kStay, [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakDownPartition>([](frmSOABreakDownPartition& b) {
            EXPECT_EQ(gridColumn(*b.grdProfFee, 3), QStringList{"250.00"});
            b.chkHMO->click();
            EXPECT_EQ(gridColumn(*b.grdProfFee, 6), QStringList{"4750.00"});
            b.optOptionsCancel->click();
        });
        w.mnuDepartmental->trigger();
        w.cmdSelect->click();
    });
    const QString schedule = periodReport("mnuScheduleofDiscountReport", QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(linesWith(schedule, kStay), QStringList{"12/05/2026 D1001 0000500 SANTIAGO, LOURDES CHARITY 250.00"})
        << schedule.toStdString();
}

// The senior discount saved, then Dr. ALCANTARA's fee of 5,000.00 cancelled in the correction window: his share of
// 1,000.00 goes with the fee it lowered. The stay carries the discount's 1,650.00 of the hospital bill alone, the
// doctors' grid lists nobody, and the schedule prints the discount at what it takes off; saved again, it is the same.
TEST_F(DiscountsReview, ADoctorsShareGoesWithTheFeeCancelledInTheCorrectionWindow)
{
    underTheHmo();
    const Owed before = owed(kSenior, kStay);
    saveSenior();
    cancelInCorrection(kSenior, kStay, "MD", "MD900001");
    EXPECT_EQ(linesOf(kStay, "MD"), Currency());
    EXPECT_EQ(linesOf(kStay, "FD"), Currency());
    EXPECT_EQ(carried(kSenior, kStay, "CF"), Currency(1650));
    Owed after = owed(kSenior, kStay);
    EXPECT_EQ(after.ledger, before.ledger - Currency(5000) - Currency(1650));
    EXPECT_EQ(after.receivable, after.ledger);
    statementWindow(kSenior, kStay, [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakDownPartition>([](frmSOABreakDownPartition& b) {
            EXPECT_EQ(gridColumn(*b.grdHospCharges, 3),
                      (QStringList{"", "760.00", "", "130.00", "260.00", "", "500.00", ""}));
            EXPECT_EQ(gridColumn(*b.grdProfFee, 2), QStringList{""});
            b.optOptionsCancel->click();
        });
        w.mnuDepartmental->trigger();
        w.cmdSelect->click();
    });
    const QString schedule = periodReport("mnuScheduleofDiscountReport", QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(linesWith(schedule, kStay),
              QStringList{"12/05/2026 D1001 0000500 SANTIAGO, LOURDES SENIOR CITIZEN 1,650.00"})
        << schedule.toStdString();

    const Shown again = saveSenior();
    EXPECT_EQ(again.discount, Currency(1650));
    EXPECT_EQ(linesOf(kStay, "CF"), Currency(1650));
    EXPECT_EQ(linesOf(kStay, "FD"), Currency());
    after = owed(kSenior, kStay);
    EXPECT_EQ(after.ledger, before.ledger - Currency(5000) - Currency(1650));
    EXPECT_EQ(after.receivable, after.ledger);
}

// A discount of the doctor's fee alone, then the fee cancelled in the correction window: the share goes with it, and
// nothing is left of the discount, in the discount window, the ledger or the schedule.
TEST_F(DiscountsReview, ADiscountOfTheDoctorsFeeAloneGoesWithTheFee)
{
    const Owed before = owed(kSenior, kStay);
    saveFeeAloneCharity();
    cancelInCorrection(kSenior, kStay, "MD", "MD900001");
    EXPECT_EQ(linesOf(kStay, "FD"), Currency());
    EXPECT_EQ(carried(kSenior, kStay, "CH"), Currency());
    const Owed after = owed(kSenior, kStay);
    EXPECT_EQ(after.ledger, before.ledger - Currency(5000));
    EXPECT_EQ(after.receivable, after.ledger);
    const QString schedule = periodReport("mnuScheduleofDiscountReport", QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_TRUE(linesWith(schedule, kStay).isEmpty()) << schedule.toStdString();
}

// A discount of the doctor's fee alone, then a charity credit of 100.00 typed in the transaction entry, whose posting
// clears the discount details of its code first: the discount's details stay while it stands, so the stay carries
// both, and the next save takes both back and leaves the fee discounted once.
TEST_F(DiscountsReview, ADiscountOfTheDoctorsFeeAloneOutlivesACreditOfItsCodeTypedInTheEntry)
{
    const Owed before = owed(kSenior, kStay);
    saveFeeAloneCharity();
    modals.On<frmTransactionEntry>([this](frmTransactionEntry& w) {
        for (const QString& text : {"CH", "", "1", "100", "", ""}) {
            if (!text.isEmpty()) {
                w.txtRevenueEntry->selectAll();
                QTest::keyClicks(w.txtRevenueEntry, text);
            }
            QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
        }
        dialogs.Expect("Data has been successfully saved!");
        w.cmdOptions[0]->click();
    });
    openLedger(kSenior, kStay, [](PatientsLedgerBase& l) { l.cmdOptions[3]->click(); });
    ASSERT_EQ(linesOf(kStay, "CH"), Currency(100));
    saveFeeAloneCharity();
    EXPECT_EQ(linesOf(kStay, "FD"), Currency(250));
    EXPECT_EQ(linesOf(kStay, "CH"), Currency());
    EXPECT_EQ(carried(kSenior, kStay, "CH"), Currency(250));
    const Owed after = owed(kSenior, kStay);
    EXPECT_EQ(after.ledger, before.ledger - Currency(250));
    EXPECT_EQ(after.receivable, after.ledger);
}

// Saved "Per Item", the senior discount reaches the itemized allocation window item by item: each medicine its part
// of the pharmacy's discount, and "Apply All" bills the HMO each item net of it.
TEST_F(DiscountsReview, ADiscountSavedPerItemReachesTheItemizedAllocationWindowItemByItem)
{
    ModTOLV::IsHMOItemized = true;
    underTheHmo();
    exec({"UPDATE Billing..tbBillDailyBill SET ItemID = 'PH-001' WHERE RefNum = 'PH900001'",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('0000500', 'PH900002', 'PH', 'PH-002', 1, 650, '2026-12-03 09:00:00', 'D')"});
    QStringList pharmacy;
    const Shown shown = saveDiscount(
        kSenior, kStay, "CF",
        [&](frmDiscountComputation& w) {
            if (!w.chkPerItem->isChecked())
                w.chkPerItem->click();
        },
        [&](frmDiscountComputation& w) {
            const ui::FlexGrid& g = *w.grdSeniorDiscount;
            for (int row = 1; row < g.Rows(); ++row)
                if (g.TextMatrix(row, discounts::colRevenue) == "PH")
                    pharmacy << lang::GroupedAmount(lang::CurrencyOrZero(g.TextMatrix(row, discounts::colDiscount)))
                                    .remove(',');
        });
    ASSERT_EQ(pharmacy.size(), 2);
    statementWindow(kSenior, kStay, [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakdownPerItem>([=, this](frmSOABreakdownPerItem& b) {
            const QStringList items = gridColumn(*b.grdHospCharges, 2);
            const QStringList discount = gridColumn(*b.grdHospCharges, 5);
            QStringList medicines;
            Currency total;
            for (int i = 0; i < items.size(); ++i) {
                if (items[i].startsWith("PH-"))
                    medicines << discount[i];
                total += lang::CurrencyOrZero(discount[i]);
            }
            EXPECT_EQ(medicines, pharmacy);
            EXPECT_EQ(total, shown.discount - shown.fees);
            b.optOptionsCancel->click();
        });
        w.mnuItemized->trigger();
        w.cmdSelect->click();
    });
}

// The summary of discounts "Per Discount" prints the discount type chosen in its list, and only that one: the stay's
// senior discount and not its employee discount, whichever the list shows first.
TEST_F(DiscountsReview, TheSummaryPerDiscountPrintsTheTypeChosenAlone)
{
    saveSenior();
    const Shown employee = saveDiscount(kSenior, kStay, "EM");
    ASSERT_FALSE(employee.discount.IsZero());
    QStringList types;
    const QString summary =
        periodReport("mnuSummaryofDiscount", QDate(2026, 12, 5), QDate(2026, 12, 5), [&](frmReportPeriod& w) {
            support::Click(w.optDiscount[1]);
            for (int i = 0; i < w.cmbDiscount->count(); ++i)
                types << w.cmbDiscount->itemText(i);
            const int senior = w.cmbDiscount->findText("SENIOR", Qt::MatchContains);
            ASSERT_GE(senior, 0) << types.join(" | ").toStdString();
            w.cmbDiscount->setCurrentIndex(senior);
        });
    EXPECT_TRUE(summary.contains("SENIOR CITIZEN")) << types.join(" | ").toStdString() << "\n" << summary.toStdString();
    EXPECT_FALSE(summary.contains("EMPLOYEE")) << summary.toStdString();
}

// A second doctor's fee of 83.33 gives a share of 16.666: the window shows the doctors' part to the cent, each share is
// posted to the cent, and the stay's bill comes down by exactly the discount the window showed.
TEST_F(DiscountsReview, EachDoctorsShareIsPostedToTheCentTheWindowShowed)
{
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('0000500', 'MD900002', 'MD', '1002', 1, 83.33, '2026-12-04 11:00:00', 'D')"});
    const Owed before = owed(kSenior, kStay);
    const Shown shown = saveSenior();
    EXPECT_EQ(shown.fees, lang::CurrencyOrZero("1016.67"));
    EXPECT_EQ(linesOf(kStay, "FD"), shown.fees);
    EXPECT_EQ(linesOf(kStay, "CF"), shown.discount - shown.fees);
    const Owed after = owed(kSenior, kStay);
    EXPECT_EQ(after.ledger, before.ledger - shown.discount);
    EXPECT_EQ(after.receivable, after.ledger);
}

// An employee discount with a special-rate medicine saved per item, then its credit cancelled in the correction
// window: the stay carries no employee discount, and the list of its special discounts lists none.
TEST_F(DiscountsReview, TheSpecialDiscountListShowsNoneOnceTheDiscountWasCancelled)
{
    const QString client = ModTOLV::ClientCode;
    const auto restore = qScopeGuard([client] { ModTOLV::ClientCode = client; });
    ModTOLV::ClientCode = "GASPO";
    exec({"INSERT INTO Build_File..tbCoDiscount_PerItem (DiscountCode, RevenueID, ExamID, Rate) VALUES ('EM', 'PH', "
          "'', 20)"});
    const auto specialList = [&] {
        const auto listed = std::make_shared<QStringList>();
        modals.On<frmSpecialDiscount>([=, this](frmSpecialDiscount& list) {
            for (int row = 1; row < list.mshList->Rows(); ++row)
                if (!list.mshList->TextMatrix(row, 1).trimmed().isEmpty())
                    *listed << list.mshList->TextMatrix(row, 1) + " " + list.mshList->TextMatrix(row, 4);
            list.Unload();
        });
        discountWindow(kSenior, kStay, [=, this](frmDiscountComputation& w) {
            choose(w, "EM");
            support::Click(w.cmdViewDiscount);
        });
        return *listed;
    };
    const Shown shown = saveDiscount(kSenior, kStay, "EM", [](frmDiscountComputation& w) { w.chkPerItem->click(); });
    ASSERT_EQ(shown.fees, Currency());
    EXPECT_EQ(specialList(), QStringList{"PH 260"});
    cancelInCorrection(kSenior, kStay, "EM", "D1001");
    ASSERT_EQ(linesOf(kStay, "EM"), Currency());
    EXPECT_EQ(carried(kSenior, kStay, "EM"), Currency());
    const QStringList listed = specialList();
    EXPECT_TRUE(listed.isEmpty()) << "[" << listed.join("] [").toStdString() << "]";
}

// A discount saved late on the last day of the period is the period's: the schedule of that day lists it.
TEST_F(DiscountsReview, ADiscountSavedLateOnThePeriodsLastDayIsInThePeriod)
{
    server_->SetClock(QDateTime(QDate(2026, 12, 5), QTime(23, 59, 30)));
    saveSenior();
    const QString day = periodReport("mnuScheduleofDiscountReport", QDate(2026, 12, 5), QDate(2026, 12, 5));
    EXPECT_EQ(linesWith(day, kStay), QStringList{"12/05/2026 D1001 0000500 SANTIAGO, LOURDES SENIOR CITIZEN 2,650.00"})
        << day.toStdString();
}

// A visit's disability discount with its VAT exemption and a doctor's share: its VAT line cancelled in the correction
// window, then the discount saved again. The visit keeps one discount and one VAT, its bill comes down by the discount
// and the VAT the window showed, and the out-patients' schedule lists it once at that figure.
TEST_F(DiscountsReview, AVisitsDiscountCorrectedAndSavedAgainKeepsOneDiscountAndOneVat)
{
    ModTOLV::ActivateAutoVatPharmacy = 1;
    const QString visit = "P0000701";
    const QString hospNum =
        scalar("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = 'P0000701'").toString();
    exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('P0000701', 'PH0701', 'PH', 'PH-002', 1, 1120, '2026-12-01 09:00:00', 'D')"});
    const Owed before = owed(hospNum, visit);
    const Shown first = saveDiscount(hospNum, visit, "PW");
    ASSERT_FALSE(first.vat.IsZero());
    ASSERT_FALSE(first.fees.IsZero());
    // The first of the discount's two lines of its code: its VAT.
    cancelInCorrection(hospNum, visit, "PW", "D1001");
    EXPECT_EQ(carried(hospNum, visit, "PW"), first.discount);
    const Shown second = saveDiscount(hospNum, visit, "PW");
    EXPECT_EQ(second.discount, first.discount);
    EXPECT_EQ(second.vat, first.vat);
    EXPECT_EQ(linesOf(visit, "PW"), second.discount - second.fees + second.vat);
    EXPECT_EQ(linesOf(visit, "FD"), second.fees);
    const Owed after = owed(hospNum, visit);
    EXPECT_EQ(after.ledger, before.ledger - second.discount - second.vat);
    EXPECT_EQ(after.receivable, after.ledger);
    const QString schedule = periodReport("mnuScheduleofDiscountReport", QDate(2026, 12, 1), QDate(2026, 12, 31),
                                          [](frmReportPeriod& w) { support::Click(w.optPatientType[1]); });
    const QStringList lines = linesWith(schedule, visit);
    ASSERT_EQ(lines.size(), 1) << schedule.toStdString();
    EXPECT_TRUE(lines[0].startsWith("12/05/2026 D1002 P0000701")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" " + lang::GroupedAmount(second.discount + second.vat))) << lines[0].toStdString();

    // Saved once more without the VAT: the second discount is taken back with its VAT, and the visit keeps the third
    // alone, with no VAT taken off.
    const Shown third =
        saveDiscount(hospNum, visit, "PW", [](frmDiscountComputation& w) { w.chkVat->setChecked(false); });
    EXPECT_EQ(third.discount, first.discount);
    EXPECT_EQ(carried(hospNum, visit, "PW"), third.discount);
    EXPECT_EQ(linesOf(visit, "PW"), third.discount - third.fees);
    EXPECT_EQ(lang::CurrencyOrZero(scalar("SELECT round(SUM(Amount), 4) FROM Billing..tbBillOPDailyOut WHERE IDNum = "
                                          "'P0000701' AND RevenueID = 'PW' AND ChargeKind = 'VAT'")
                                       .toString()),
              Currency());
    const Owed last = owed(hospNum, visit);
    EXPECT_EQ(last.ledger, before.ledger - third.discount);
    EXPECT_EQ(last.receivable, last.ledger);
}

// The senior discount saved, then the laboratory's charge of 2,500.00 (discounted 500.00) cancelled in the
// correction window: the hospital bill owes 9,750.00 - 2,500.00 - 1,650.00 = 5,600.00 until the discount is computed
// again. The allocation window's discounts still come to the 1,650.00 the stay carries, so that "Apply All" bills the
// HMO no more than the 5,600.00 the hospital bill owes, less the 1,500.00 PhilHealth pays of it.
TEST_F(DiscountsReview, AChargeCancelledAfterTheDiscountLeavesTheHmoBilledNoMoreThanTheBillOwes)
{
    underTheHmo();
    saveSenior();
    cancelInCorrection(kSenior, kStay, "LB", "LB900001");
    EXPECT_EQ(linesOf(kStay, "LB"), Currency());
    EXPECT_EQ(owed(kSenior, kStay).ledger, Currency(14750 - 2500 - 2650));
    const auto total = [](const QStringList& cells) {
        Currency sum;
        for (const QString& cell : cells)
            sum += lang::CurrencyOrZero(cell);
        return sum;
    };
    statementWindow(kSenior, kStay, [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakDownPartition>([=, this](frmSOABreakDownPartition& b) {
            EXPECT_EQ(total(gridColumn(*b.grdHospCharges, 3)), Currency(1650));
            b.chkHMO->click();
            EXPECT_EQ(total(gridColumn(*b.grdHospCharges, 5)), Currency(5600 - 1500));
            b.optOptionsCancel->click();
        });
        w.mnuDepartmental->trigger();
        w.cmdSelect->click();
    });
}

// Saved per item, then saved again by revenue code: the allocation windows carry the second save's discount alone.
TEST_F(DiscountsReview, ADiscountSavedPerItemThenByRevenueIsCarriedOnceByTheAllocationWindows)
{
    ModTOLV::IsHMOItemized = true;
    underTheHmo();
    saveDiscount(kSenior, kStay, "CF", [](frmDiscountComputation& w) {
        if (!w.chkPerItem->isChecked())
            w.chkPerItem->click();
    });
    saveDiscount(kSenior, kStay, "CF", [](frmDiscountComputation& w) {
        if (w.chkPerItem->isChecked())
            w.chkPerItem->click();
    });
    statementWindow(kSenior, kStay, [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakDownPartition>([](frmSOABreakDownPartition& b) {
            EXPECT_EQ(gridColumn(*b.grdHospCharges, 3),
                      (QStringList{"", "760.00", "", "130.00", "260.00", "", "500.00", ""}));
            EXPECT_EQ(gridColumn(*b.grdProfFee, 3), QStringList{"1000.00"});
            b.optOptionsCancel->click();
        });
        w.mnuDepartmental->trigger();
        modals.On<frmSOABreakdownPerItem>([](frmSOABreakdownPerItem& b) {
            EXPECT_EQ(gridColumn(*b.grdHospCharges, 5), (QStringList{"130.00", "500.00", "260.00", "760.00", ""}));
            b.optOptionsCancel->click();
        });
        w.mnuItemized->trigger();
        w.cmdSelect->click();
    });
    // And the other way round.
    saveDiscount(kSenior, kStay, "CF", [](frmDiscountComputation& w) {
        if (!w.chkPerItem->isChecked())
            w.chkPerItem->click();
    });
    statementWindow(kSenior, kStay, [&](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakDownPartition>([](frmSOABreakDownPartition& b) {
            EXPECT_EQ(gridColumn(*b.grdHospCharges, 3),
                      (QStringList{"", "760.00", "", "130.00", "260.00", "", "500.00", ""}));
            b.optOptionsCancel->click();
        });
        w.mnuDepartmental->trigger();
        w.cmdSelect->click();
    });
}

} // namespace
