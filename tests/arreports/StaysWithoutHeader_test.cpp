#include "app/ReceivableStay.h"
#include "arreports/frmAging.h"
#include "arreports/frmMovementOptions.h"
#include "lookup/frmSearcher.h"
#include "payroll/frmEmployeesMeds.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/DatePicker.h"
#include "reportwindows/frmAdditionalReports.h"
#include "reportwindows/frmPaymentSummary.h"
#include "reportwindows/frmReportDateEntry.h"
#include "reportwindows/frmReportMonth.h"
#include "reportwindows/frmReportPeriod.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QRegularExpression>

#include <functional>

namespace {

// Two stays of patient ZAMORA, LUIS (00007771) of account E0777 (SANTOS, MARIA), both discharged in December:
// admission 7000771 (12/08), charged 1,000.00 of laboratory, 350.00 of medicines and doctor 1001's fee of 500.00 on the
// 10th, whose receivable header is not written yet, and admission 7000779 (12/09), charged 200.00 of laboratory, which
// has its header. The first owes 1,850.00 all the same, and every print of the stays it belongs to lists it.
class StaysWithoutHeader : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        for (const char* sql : {
                 // A staff account, whose employees' medicines are printed.
                 "UPDATE Build_File..tbCoCompany SET Class = 'S' WHERE AccountNum = 'E0777'",
                 "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
                 "('7000779', '00007771', 'E0777', 'W100', '2026-12-03 08:00:00', '2026-12-09 10:00:00')",
                 "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, ARDate, DischargeDate) VALUES "
                 "('7000779', '00007771', 'E0777', '2026-12-09', '2026-12-09')",
             })
            data_->Execute(sql);
        pinBothClocks();
        for (const char* charge : {
                 "'7000771', '00007771', 'CS7771', 'LB', 'LB101', '1', '1000', '00123', '', 'D', 'AR02'",
                 "'7000771', '00007771', 'CS7772', 'PH', 'AMOX500', '1', '350', '00123', '', 'D', 'AR02'",
                 "'7000771', '00007771', 'CS7773', 'MD', '1001', '1', '500', '00123', '', 'P', 'AR08'",
                 "'7000779', '00007771', 'CS7779', 'LB', 'LB101', '1', '200', '00123', '', 'D', 'AR02'",
             })
            data_->Execute(QString("BILLING..sp_TOLV_SaveCharges 'I', ") + charge);
        data_->Execute("DELETE FROM Billing..tbTolvMaster WHERE IDNum = '7000771'");
    }

    static QString lastPrint(const report::ShowRecorder& shows)
    {
        return shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
    }

    // The lines of a print that hold `text` as a word of their own.
    static QStringList linesWith(const QString& print, const QString& text)
    {
        const QRegularExpression word(QString("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(text)));
        QStringList lines;
        for (const QString& line : print.split('\n'))
            if (line.contains(word))
                lines << line;
        return lines;
    }

    // The one line of a print that holds `text` holds each of `figures` too.
    static void listedOnceWith(const QString& print, const QString& text, const QStringList& figures)
    {
        const QStringList lines = linesWith(print, text);
        ASSERT_EQ(lines.size(), 1) << text.toStdString() << "\n" << print.toStdString();
        for (const QString& figure : figures)
            EXPECT_FALSE(linesWith(lines[0], figure).isEmpty()) << figure.toStdString() << "\n" << print.toStdString();
    }

    // A report of the date-range window, opened from the additional reports' menu, for December 1 to 10.
    QString dateRangePrint(const char* item)
    {
        report::ShowRecorder shows;
        modals.On<frmReportDateEntry>([](frmReportDateEntry& w) {
            w.dtStartDate->SetValue(QDate(2026, 12, 1));
            w.dtEndDate->SetValue(QDate(2026, 12, 10));
            support::Click(w.cmdOptions[0]);
            w.Unload();
        });
        frmAdditionalReports& menu = frmAdditionalReports::Default();
        menu.Show(ui::Modeless);
        menu.Item(item)->trigger();
        menu.Unload();
        return lastPrint(shows);
    }

    // The movement of E0777's stays discharged from December 1 to 10, over-all, in summary or in detail.
    QString movement(bool detailed)
    {
        report::ShowRecorder shows;
        modals.On<frmMovementOptions>([detailed](frmMovementOptions& w) {
            w.DTPicker1->SetValue(QDate(2026, 12, 1));
            w.DTPicker2->SetValue(QDate(2026, 12, 10));
            support::Type(w.txtFirstCompany, "E0777");
            if (detailed)
                support::Click(w.optDetailed);
            support::Click(w.cmdOk);
            w.Unload();
        });
        openers::FindCommand("mnuReceivableMovement")();
        return lastPrint(shows);
    }

    // The employees' medicines: option 0 every staff account's summary, 1 E0777's of 2026.
    QString employeesMedicines(int option)
    {
        report::ShowRecorder shows;
        modals.On<frmEmployeesMeds>([option](frmEmployeesMeds& w) {
            support::Activate(&w);
            support::Click(w.optOption[option]);
            if (option == 1) {
                support::Type(w.txtAccount[0], "E0777");
                support::Press(w.txtAccount[0], Qt::Key_Tab);
            }
            support::Click(w.cmdOptions[0]);
            w.Unload();
        });
        openers::FindCommand("mnuEmployeesMeds")();
        return lastPrint(shows);
    }

    // A report of the month window for December.
    QString monthPrint(const char* command)
    {
        report::ShowRecorder shows;
        const auto script = [](frmReportMonth& w) {
            w.dtpReportDate->SetValue(QDate(2026, 12, 10));
            support::Click(w.cmdOptions[0]);
            if (w.IsLoaded())
                w.Unload();
        };
        modals.On<frmReportMonth>(script);
        const int modal = modals.Shown<frmReportMonth>();
        openers::FindCommand(command)();
        if (modals.Shown<frmReportMonth>() == modal)
            script(frmReportMonth::Default());
        return lastPrint(shows);
    }
};

// The patient's receivable ledger, printed from the ledger of his other stay, holds the lines of the stay without a
// header: its laboratory and medicines, and a balance of both stays' 1,550.00 (no doctors' fees in the complete
// ledger).
TEST_F(StaysWithoutHeader, ThePatientsReceivableLedgerHoldsTheStayWithoutAHeader)
{
    report::ShowRecorder shows;
    openLedger("7000779", [](PatientsLedgerBase& w) {
        w.mnuComplete->trigger();
        w.Unload();
    });
    const QString print = lastPrint(shows);
    listedOnceWith(print, "CS7771", {"1,000.00"});
    listedOnceWith(print, "CS7772", {"350.00"});
    listedOnceWith(print, "CS7779", {"200.00", "1,550.00"});
}

// The patients' ledger of December 1 to 10 heads the lines of the stay without a header with its patient's name, as it
// heads those of his other stay: the stay's own record names him.
TEST_F(StaysWithoutHeader, TheLedgerOfTheDateRangeNamesThePatientOfTheStayWithoutAHeader)
{
    const QString print = dateRangePrint("mnuPatientLedgerDateRange");
    listedOnceWith(print, "7000771", {"ZAMORA,", "LUIS"});
    listedOnceWith(print, "7000779", {"ZAMORA,", "LUIS"});
    listedOnceWith(print, "CS7771", {"1,000.00"});
}

// The movement of E0777's receivables lists the stay without a header owing its 1,850.00, in summary and in detail.
TEST_F(StaysWithoutHeader, TheMovementOfTheAccountListsTheStayWithoutAHeader)
{
    listedOnceWith(movement(false), "7000771", {"ZAMORA,", "1,850.00"});
    const QString detail = movement(true);
    listedOnceWith(detail, "CS7771", {"1,000.00"});
    listedOnceWith(detail, "CS7772", {"350.00"});
    listedOnceWith(detail, "CS7773", {"500.00"});
    listedOnceWith(detail, "Balance of 7000771", {"1,850.00"});
}

// The assistance reports of December 1 to 10 list the stay whose partition gives E0777 its 1,850.00 (1,350.00 of the
// hospital bill, 500.00 of fees) though its header is not written yet, dated by its discharge on 12/08.
TEST_F(StaysWithoutHeader, TheAssistanceReportsListTheStayWithoutAHeader)
{
    data_->Execute(
        "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, "
        "ProfFee, InvoiceNum) VALUES ('7000771', 'E0777', 1, 0, 1850, 1350, 500, 'INV7771')");
    listedOnceWith(dateRangePrint("mnuMAIP"), "7000771", {"1,350.00", "500.00", "1,850.00"});
    listedOnceWith(dateRangePrint("mnuBreakdownAssistance"), "SANTOS,", {"1", "1,350.00", "500.00", "1,850.00"});
    listedOnceWith(dateRangePrint("mnuAssistanceMonitoring"), "7000771", {"12/08/2026", "INV7771", "1,850.00"});
    listedOnceWith(dateRangePrint("mnuReimburseReport"), "7000771", {"INV7771", "1,850.00"});
}

// The detailed aging of the stays received from December 1 to 10, with the doctors' fees, names the patient of the
// stay without a header beside its 1,850.00: its admission names him.
TEST_F(StaysWithoutHeader, TheAgingNamesThePatientOfTheStayWithoutAHeader)
{
    report::ShowRecorder shows;
    modals.On<frmAging>([](frmAging& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 10));
        support::Click(w.chkWithPF);
        support::Click(w.optOptions[0]);
    });
    openers::FindCommand("mnuAgingDetailed(1)")();
    const QString print = lastPrint(shows);
    listedOnceWith(print, "7000771", {"ZAMORA,", "LUIS", "1,850.00"});
    listedOnceWith(print, "7000779", {"ZAMORA,", "LUIS", "200.00"});
}

// The employees' medicines list the stay's 350.00 under E0777, the account that holds its bill, in the account's own
// list and in every staff account's summary.
TEST_F(StaysWithoutHeader, TheEmployeesMedicinesCountTheStayWithoutAHeaderUnderItsAccount)
{
    listedOnceWith(employeesMedicines(1), "7000771", {"350.00"});
    listedOnceWith(employeesMedicines(0), "E0777", {"350.00"});
}

// A receipt of the stay without a header, its payment posted to the stay's bill under its number as the cashier
// posts it, is among the payments of its account E0777.
TEST_F(StaysWithoutHeader, ThePaymentsOfTheAccountHoldTheReceiptOfTheStayWithoutAHeader)
{
    data_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount, RevenueID) VALUES "
                   "('OR7771', '2026-12-10 08:00:00', 400, 'PY')");
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate) VALUES "
                   "('7000771', 'OR7771', 'PY', 400, 'C', '2026-12-10 08:00:00')");
    report::ShowRecorder shows;
    modals.On<frmPaymentSummary>([](frmPaymentSummary& w) {
        support::Type(w.txtAccount[0], "E0777");
        w.dtpBeginningDate->SetValue(QDate(2026, 12, 1));
        w.dtpEndingDate->SetValue(QDate(2026, 12, 10));
        support::Click(w.optOptions[0]);
        w.Unload();
    });
    openers::FindCommand("mnuPaymentReport")();
    listedOnceWith(lastPrint(shows), "OR7771", {"400.00"});
}

// December's comparative credit and collection puts both stays' charges, 2,050.00, under E0777.
TEST_F(StaysWithoutHeader, TheComparativeOfTheMonthCountsTheChargesOfTheStayWithoutAHeader)
{
    listedOnceWith(monthPrint("mnuReportComparative"), "SANTOS,", {"2,050.00"});
}

// December's fiscal aging counts what a stay owed under its account by the one rule and dates it by its admission:
// 7000779's header names no account and still says it was discharged in January, its admission names E0777 and ended
// on 12/09, so its 200.00 is E0777's.
TEST_F(StaysWithoutHeader, TheFiscalAgingTakesAStaysAccountAndDischargeFromItsRecord)
{
    data_->Execute("UPDATE Billing..tbTolvMaster SET AccountNum = '', DischargeDate = '2027-01-05' WHERE IDNum = "
                   "'7000779'");
    listedOnceWith(monthPrint("mnuFiscal(2)"), "E0777", {"200.00"});
}

// The consolidated receivables of the patient list both stays, the one without a header owing 1,850.00 under E0777.
TEST_F(StaysWithoutHeader, ThePatientsConsolidatedReceivablesListTheStayWithoutAHeader)
{
    report::ShowRecorder shows;
    frmMain& main = frmMain::Default();
    main.Show(ui::Modeless);
    frmSearcher& searcher = frmSearcher::Default();
    searcher.optPatientType[lookup::MasterFileFilter]->setChecked(true);
    searcher.txtSearch->clear();
    searcher.optPatientType_Click(lookup::MasterFileFilter);
    searcher.txtSearch->setText("ZAMORA");
    searcher.cmdFind_Click();
    support::Trigger(main.Item("mnuConsolidatedPatientsAR"));
    const QString print = lastPrint(shows);
    listedOnceWith(print, "7000771", {"E0777", "1,850.00"});
    listedOnceWith(print, "7000779", {"E0777", "200.00"});
}

// The discharges proof list of a day lists a stay on the day its admission records, whatever day its header's copy
// still holds: 7000779's header says 12/05, its admission was discharged on 12/09.
TEST_F(StaysWithoutHeader, TheDischargesProofListDatesAStayByItsAdmission)
{
    data_->Execute("UPDATE Billing..tbTolvMaster SET DischargeDate = '2026-12-05' WHERE IDNum = '7000779'");
    ModTOLV::ClientCode = "KRV";
    const QTemporaryDir profile;
    qputenv("USERPROFILE", profile.path().toUtf8());
    const auto proofList = [this](const QDate& day) {
        report::ShowRecorder shows;
        openers::FindCommand("mnuProoflist")();
        frmReportPeriod& w = frmReportPeriod::Default();
        w.dtpPeriod[0]->SetValue(day);
        w.dtpPeriod[1]->SetValue(day);
        dialogs.Expect("Do you want to directly print the detailed receivable discharges?").Answer(ui::vbNo);
        dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
        support::Click(w.cmdOK);
        w.Unload();
        return lastPrint(shows);
    };
    listedOnceWith(proofList(QDate(2026, 12, 9)), "7000779", {"200.00"});
    EXPECT_TRUE(linesWith(proofList(QDate(2026, 12, 5)), "7000779").isEmpty());
    qunsetenv("USERPROFILE");
}

} // namespace
