#include "DiscountsFixture.h"
#include "core/Session.h"
#include "discounts/DiscountRules.h"
#include "discounts/DiscountSave.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/frmSpecialDiscount.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Error.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/FlexGrid.h"
#include "posting/TransactionRules.h"
#include "posting/frmTransactionEntry.h"
#include "statements/RenderedStatement.h"
#include "support/UiDriver.h"
#include "support/db/Workstations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

// The demo hospital's senior citizen in ward room W150: room accommodation on four days, laboratory,
// pharmacy, central supply and a doctor's fee, PhilHealth on the room and the pharmacy.
class DiscountWindowTest : public DiscountsDemoTest {
protected:
    void SetUp() override
    {
        DiscountsDemoTest::SetUp();
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::HospitalName = "Demo General Hospital";
    }

    // The form as the window opened it, rendered on paper and read back.
    static QString printed(report::Report& shown)
    {
        QTemporaryDir dir;
        return PdfText(shown, dir.filePath("form.pdf"));
    }

    // Opens the window as the ledger's discount button does, in the layout given.
    void openFromLedger(const std::function<void(frmDiscountComputation&)>& script, short layout = 0)
    {
        openThroughLedger<frmDiscountComputation>(
            "00001000", "0000500", layout,
            [](PatientsLedgerBase& ledger) {
                EXPECT_TRUE(ledger.cmdOptions[14]->isEnabled());
                ledger.cmdOptions[14]->click();
            },
            script);
    }

    static void choose(frmDiscountComputation& w, const QString& code)
    {
        const int index = w.cmbDiscount->findText(code, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << code.toStdString();
        w.cmbDiscount->setCurrentIndex(index);
        w.cmdGo->click();
    }

    // A click on a grid cell, as the user's mouse gives it.
    static void clickCell(ui::FlexGrid& grid, int row, int col)
    {
        grid.scrollTo(grid.model()->index(row - grid.FixedRows(), col));
        const QRect cell = grid.CellRect(row, col);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center() - grid.viewport()->pos());
    }

    static void type(QLineEdit* editor, const QString& text)
    {
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // What the stay carries of a discount type, as the saved-discount look-up answers it.
    QList<discounts::SavedDiscount> carried(const QString& stay, const QString& type)
    {
        db::Recordset rs = connection_->Execute(discounts::ComputedDiscountStatement(stay, type));
        return discounts::ReadSavedDiscounts(rs);
    }

    // Computes and saves the discount of a type on the senior citizen's stay, through the ledger's button.
    void saveOnce(const QString& code, const std::function<void(frmDiscountComputation&)>& edit = {})
    {
        openFromLedger([=, this](frmDiscountComputation& w) {
            choose(w, code);
            w.cmdCompute->click();
            if (edit)
                edit(w);
            dialogs.Expect("Discount Successfully Saved!");
            w.cmdSaveDiscount->click();
            w.cmdCancelDiscount->click();
        });
    }

    // Cancels the line of a code posted under a reference, whole, in the transaction-correction window.
    void cancelInCorrection(const QString& code, const QString& reference)
    {
        modals.On<components::frmCodeList>([reference](components::frmCodeList& list) {
            for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                if (list.lvwList->topLevelItem(i)->text(0) == reference)
                    list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
            list.cmdSelect_Click();
        });
        modals.On<frmTransactionEntry>([=, this](frmTransactionEntry& w) {
            w.show();
            support::ProcessEvents();
            w.grdRevenueEntry_LeaveCell();
            {
                ui::FlexGrid::WindowMove own(*w.grdRevenueEntry);
                w.grdRevenueEntry->SetRow(1);
                w.grdRevenueEntry->SetCol(posting::colDeptCode);
            }
            w.grdRevenueEntry_EnterCell();
            w.txtRevenueEntry->selectAll();
            QTest::keyClicks(w.txtRevenueEntry, code);
            QTest::keyClick(w.txtRevenueEntry, Qt::Key_Return);
            dialogs.Expect("Data has been successfully saved!");
            w.cmdOptions_Click(0);
        });
        frmTransactionEntry& w = frmTransactionEntry::Default();
        w.HospNum = "00001000";
        w.AdmissionNumber = "0000500";
        w.FormType = "Transaction Correction Entry";
        w.Load();
        w.Show(ui::Modal);
    }

    lang::Currency sumOf(const QString& code)
    {
        return lang::CurrencyOrZero(scalar("SELECT round(SUM(Amount), 4) FROM Billing..tbBillDailyBill WHERE IDNum = "
                                           "'0000500' AND RevenueID = '" +
                                           code + "'")
                                        .toString());
    }

    QStringList sentFrom(const QString& first)
    {
        const QStringList all = sent();
        const int at = all.indexOf(first);
        QStringList from = at < 0 ? QStringList() : all.mid(at);
        from.removeAll("COMMIT TRANSACTION");
        // The partition's shares read before and after the save, inside its transaction, write nothing.
        from.removeIf([](const QString& sql) { return sql.startsWith("SELECT IDNum, AccountNum, CASE WHEN Kind IN"); });
        return from;
    }
};

TEST_F(DiscountWindowTest, OpensFromBothLedgersWithTheStayAndListsTheTypes)
{
    QStringList seen;
    for (short layout : {0, 1})
        openFromLedger(
            [&](frmDiscountComputation& w) {
                EXPECT_EQ(w.txtIDNum->text(), "0000500");
                EXPECT_EQ(w.txtHospNum->text(), "00001000");
                EXPECT_EQ(w.txtRoom->text(), "W150");
                EXPECT_EQ(w.txtPatientName[0]->text(), "SANTIAGO");
                EXPECT_EQ(w.txtPatientName[2]->text(), "MANALO");
                EXPECT_EQ(w.cmbDiscount->itemText(0), "");
                EXPECT_EQ(w.cmbDiscount->itemText(1), "CF - SENIOR CITIZEN");
                EXPECT_FALSE(w.cmdCompute->isEnabled());
                EXPECT_FALSE(w.cmdSaveDiscount->isEnabled());
                EXPECT_FALSE(w.cmdPrintDiscount->isEnabled());
                EXPECT_FALSE(w.cmdReprintDiscount->isEnabled());
                EXPECT_FALSE(w.grdSeniorDiscount->isEnabled());
                seen << w.txtRate->text();
                w.cmdCancelDiscount->click();
            },
            layout);
    EXPECT_EQ(seen, (QStringList{"5", "5"}));
}

TEST_F(DiscountWindowTest, SeniorDiscountIsComputedSavedPostedAndReversedByTheNextSave)
{
    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "CF");
        EXPECT_TRUE(w.chkSeniorCitizen->isVisible());
        EXPECT_TRUE(w.chkSeniorCitizen->isChecked());
        EXPECT_EQ(w.txtSeniorCitizenID->text(), "SC-2011-0456");
        EXPECT_TRUE(w.cmdCompute->isEnabled());
        EXPECT_FALSE(w.cmdSaveDiscount->isEnabled()) << "nothing computed yet";
        EXPECT_FALSE(w.fmeRate->isVisible());

        w.cmdCompute->click();
        const ui::FlexGrid& g = *w.grdSeniorDiscount;
        ASSERT_EQ(g.Rows(), 7);
        const QStringList revenues{"CS", "LB", "MD", "PH", "RA"};
        for (int row = 1; row <= 5; ++row)
            EXPECT_EQ(g.TextMatrix(row, 0), revenues[row - 1]);
        EXPECT_EQ(g.TextMatrix(3, 1), "    DR. ALCANTARA, RAMON");
        EXPECT_EQ(g.TextMatrix(4, 2), "1800.00");
        EXPECT_EQ(g.TextMatrix(4, 3), "500.00");
        EXPECT_EQ(g.TextMatrix(4, 6), "260");
        EXPECT_EQ(g.TextMatrix(3, 9), "1001");
        EXPECT_EQ(g.TextMatrix(6, 0), "");
        EXPECT_EQ(w.txtCharges->text(), "14,750.00");
        EXPECT_EQ(w.txtPHIC->text(), "1,500.00");
        EXPECT_EQ(w.txtDiscount->text(), "2,650.00");
        EXPECT_EQ(w.txtProfDiscount->text(), "1,000.00");
        // The name is the entry after its fourth character, its blank included.
        EXPECT_EQ(w.lblDiscount->text(), "TOTAL COMPUTED  SENIOR CITIZEN");
        // With AR_SCREENSHOT_DIR set, the computed window is kept there as a picture.
        if (const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR"); !folder.isEmpty())
            w.grab().save(folder + "/frmDiscountComputation.png");
        EXPECT_TRUE(w.cmdSaveDiscount->isEnabled());

        dialogs.Expect("Discount Successfully Saved!").WithStyle(ui::vbInformation);
        w.cmdSaveDiscount->click();
        EXPECT_EQ(sentFrom("Billing..sp_BILLING_GetNewControlNum"),
                  (QStringList{
                      "Billing..sp_BILLING_GetNewControlNum",
                      "Select ControlNum from Billing..tbTolvLastNumber",
                      "Billing..sp_BILLING_DeleteExistingDiscountDetails '0000500','CF'",
                      "BILLING..sp_BILLING_SaveDiscountDetails_New '0000500','CF','CENTRAL SUPPLY',130,650.00,'D1001',"
                      "0.00,'CS','',''",
                      "BILLING..sp_BILLING_SaveDiscountDetails_New '0000500','CF','LABORATORY',500,2500.00,'D1001',"
                      "0.00,'LB','',''",
                      "BILLING..sp_BILLING_SaveDiscountDetails_New '0000500','CF','DR. ALCANTARA, RAMON',1000,5000.00,"
                      "'D1001',0.00,'MD','',''",
                      "BILLING..sp_TOLV_SaveCharges_Discount 'I','0000500','00001000','D1001','FD','1001','1',' 1000',"
                      "'00101','W150','P','',''",
                      "BILLING..sp_BILLING_SaveDiscountDetails_New '0000500','CF','PHARMACY',260,1800.00,'D1001',"
                      "500.00,'PH','',''",
                      "BILLING..sp_BILLING_SaveDiscountDetails_New '0000500','CF','ROOM ACCOMODATION',760,4800.00,"
                      "'D1001',1000.00,'RA','',''",
                      "BILLING..sp_TOLV_SaveCharges_Discount 'I','0000500','00001000','D1001','CF','','1',' 1650',"
                      "'00101','W150','C','',''",
                  }));
        // The reset after the save.
        EXPECT_EQ(w.cmbDiscount->currentIndex(), 0);
        EXPECT_EQ(w.grdSeniorDiscount->Rows(), 2);
        EXPECT_FALSE(w.cmdSaveDiscount->isEnabled());
        EXPECT_EQ(w.txtDiscount->text(), "0.00");

        // The next Go finds the discount just saved, and the next save reverses exactly it.
        choose(w, "CF");
        EXPECT_EQ(w.txtTotalSenior->text(), "2,650.00"); // the credit and the doctor's share
        EXPECT_EQ(w.TotalSeniorTag, "D1001");
        EXPECT_TRUE(w.cmdReprintDiscount->isEnabled());
        w.cmdCompute->click();
        dialogs.Expect("Discount Successfully Saved!");
        w.cmdSaveDiscount->click();
        const QStringList second = sentFrom("Billing..sp_BILLING_GetNewControlNum");
        EXPECT_TRUE(second.contains("BILLING..sp_TOLV_SaveCharges_Discount 'I','0000500','00001000','D1001','CF','',"
                                    "'-1','-1650','00101','W150','C','',''"));
        EXPECT_EQ(second.last(), "BILLING..sp_TOLV_SaveCharges_Discount 'I','0000500','00001000','D1002','CF','','1',' "
                                 "1650','00101','W150','C','',''");
        w.cmdCancelDiscount->click();
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbBillingDiscountDetails WHERE IDNum = '0000500' AND "
                     "RevenueID = 'CF'")
                  .toInt(),
              5);
    EXPECT_EQ(
        scalar("SELECT MIN(ControlNum) FROM Billing..tbBillingDiscountDetails WHERE IDNum = '0000500'").toString(),
        "D1002");
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '0000500' AND RevenueID = 'CF'").toInt(),
        3);
    EXPECT_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000500' AND RevenueID = 'CF'")
                  .toDouble(),
              1650);
    EXPECT_EQ(carried("0000500", "CF"), (QList<discounts::SavedDiscount>{{"D1002", 2650}}));
    EXPECT_EQ(scalar("Billing..sp_Billing_GetDiscountName '0000500'").toString(), "SENIOR CITIZEN");
    // The doctor's share of each save, and the second save's taking back of the first one's.
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '0000500' AND RevenueID = 'FD'").toInt(),
        3);
    EXPECT_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000500' AND RevenueID = 'FD'")
                  .toDouble(),
              1000);
}

TEST_F(DiscountWindowTest, ALateErrorLeavesEveryTableAsItWas)
{
    exec({"INSERT INTO Billing..tbBillingDiscountDetails (IDNum, RevenueID, Amount) VALUES ('0000500', 'CF', 99)"});
    const auto counts = [this] {
        QStringList out;
        for (const char* sql :
             {"SELECT COUNT(*) FROM Billing..tbBillingDiscountDetails", "SELECT COUNT(*) FROM Billing..tbBillDailyBill",
              "SELECT ControlNum FROM Billing..tbTolvLastNumber", "SELECT COUNT(*) FROM Billing..tbBillDiscount"})
            out << scalar(sql).toString();
        return out.join('/');
    };
    const QString before = counts();
    EXPECT_EQ(before.section('/', 0, 0), "1");
    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "CF");
        w.cmdCompute->click();
        ProcedureRefused refused("sp_TOLV_SaveCharges_Discount");
        dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
        w.cmdSaveDiscount->click();
        // No success message, no reset: the discount stays on show to be saved again.
        EXPECT_EQ(w.grdSeniorDiscount->Rows(), 7);
        EXPECT_TRUE(w.cmdSaveDiscount->isEnabled());
        w.cmdCancelDiscount->click();
    });
    EXPECT_EQ(counts(), before);
}

TEST_F(DiscountWindowTest, ConfiguredRatesRoomLimitAndGridEdits)
{
    ModTOLV::IsAllowDiscountRange = true;
    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "EM");
        EXPECT_FALSE(w.fmeRate->isVisible()) << "a type with configured rates";
        EXPECT_TRUE(w.cmdCompute->isEnabled());
        w.cmdCompute->click();
        ui::FlexGrid& g = *w.grdSeniorDiscount;
        ASSERT_EQ(g.Rows(), 7);
        EXPECT_EQ(g.TextMatrix(1, 6), "0");   // central supply: no rate row
        EXPECT_EQ(g.TextMatrix(2, 6), "250"); // laboratory, 10% of the gross
        EXPECT_EQ(g.TextMatrix(4, 6), "130"); // pharmacy, 10% net of PhilHealth
        EXPECT_EQ(g.TextMatrix(4, 7), "Y");
        EXPECT_EQ(g.TextMatrix(4, 8), "10.0000");
        // Ward class above the room's rate: the room rate for the three covered days, at most the net charges.
        EXPECT_EQ(g.TextMatrix(5, 6), "3600");
        EXPECT_DOUBLE_EQ(w.Engine.RANoOfDays, 3);
        EXPECT_DOUBLE_EQ(w.Engine.RADays, 0) << "the day count is not fetched for that limit";
        EXPECT_EQ(w.txtDiscount->text(), "3,980.00");

        // PhilHealth of the pharmacy line: refusals keep the editor, a good share recomputes the line.
        clickCell(g, 4, 3);
        ASSERT_TRUE(w.txtEntry->isVisible());
        EXPECT_EQ(w.txtEntry->text(), "500.00");
        const struct {
            const char* typed;
            const char* message;
        } refusals[] = {{"1800.01", "PhilHealth Amount should not be greater than total charges."},
                        {"-1", "Negative Amount is not allowed."},
                        {"2100", nullptr}, // above the gross: refused first
                        {"abc", nullptr}};
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.typed);
            if (r.message)
                dialogs.Expect(r.message).WithTitle("Information").WithStyle(ui::vbCritical);
            else if (QString(r.typed) == "2100")
                dialogs.Expect("PhilHealth Amount should not be greater than total charges.");
            type(w.txtEntry, r.typed);
            EXPECT_EQ(w.txtEntry->text(), "500.00");
            EXPECT_EQ(g.TextMatrix(4, 3), "500.00");
            EXPECT_EQ(g.Row(), 4);
        }
        type(w.txtEntry, "400");
        EXPECT_EQ(g.TextMatrix(4, 3), "400.00");
        EXPECT_EQ(g.TextMatrix(4, 6), "140.00");
        EXPECT_EQ(w.txtDiscount->text(), "3990.00");
        EXPECT_EQ(w.PhicTag, lang::Currency(-100));
        // The editor moved on to the room line's PhilHealth.
        EXPECT_EQ(g.Row(), 5);
        EXPECT_TRUE(w.txtEntry->isVisible());
        EXPECT_EQ(w.txtEntry->text(), "1000.00");
        dialogs.Expect("PHIC Breakdown cannot be greater than actual PHIC Deduction.");
        type(w.txtEntry, "2700");
        EXPECT_EQ(g.TextMatrix(5, 3), "1000.00");
        // No PhilHealth at all is a share like any other: the room's discount goes back to its rate.
        type(w.txtEntry, "0");
        EXPECT_EQ(g.TextMatrix(5, 3), "0.00");
        EXPECT_EQ(g.TextMatrix(5, 6), "960.00");
        EXPECT_EQ(w.txtDiscount->text(), "1350.00");
        EXPECT_FALSE(w.txtEntry->isVisible()) << "the empty row below the last line takes no edit";

        // The laboratory's discount: at most its gross; the total follows.
        clickCell(g, 2, 6);
        ASSERT_TRUE(w.txtEntry->isVisible());
        dialogs.Expect("Discount cannot be greater than total charges.").WithTitle("Message");
        type(w.txtEntry, "2500.01");
        EXPECT_EQ(g.TextMatrix(2, 6), "250");
        type(w.txtEntry, "2500");
        EXPECT_EQ(g.TextMatrix(2, 6), "2500.00");
        EXPECT_EQ(w.txtDiscount->text(), "3600.00");
        EXPECT_EQ(g.Row(), 3);

        // A cell that cannot be edited closes the editor.
        clickCell(g, 1, 1);
        EXPECT_FALSE(w.txtEntry->isVisible());

        // Clear: a new computation is needed before a save.
        w.cmdClear->click();
        EXPECT_FALSE(w.cmdSaveDiscount->isEnabled());
        EXPECT_EQ(w.PhicTag, lang::Currency());
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, ASecondComputeStartsThePhilHealthBreakdownAfresh)
{
    openFromLedger([](frmDiscountComputation& w) {
        choose(w, "EM");
        w.cmdCompute->click();
        ui::FlexGrid& g = *w.grdSeniorDiscount;
        EXPECT_EQ(w.txtPHIC->text(), "1,500.00");
        // The room's share raised by 400 of the 1,500 deduction.
        clickCell(g, 5, 3);
        type(w.txtEntry, "1400");
        EXPECT_EQ(g.TextMatrix(5, 3), "1400.00");

        choose(w, "EM");
        w.cmdCompute->click();
        EXPECT_EQ(g.TextMatrix(5, 3), "1000.00");
        // Against a fresh breakdown the pharmacy may take its whole gross (1,300 more); the earlier 400
        // would have made it 1,700.
        clickCell(g, 4, 3);
        type(w.txtEntry, "1800");
        EXPECT_EQ(g.TextMatrix(4, 3), "1800.00");
        w.cmdCancelDiscount->click();
    });
}

// PhilHealth's payment credited to the stay, 1,800.00 where its shares by code come to 1,500.00: the 300.00 beyond them
// stands on no charge, and is PhilHealth's all the same: the deduction is the payment whole, and the statutory discount
// is taken of what the charges leave after it.
TEST_F(DiscountWindowTest, PhilHealthsPaymentBeyondItsSharesByCodeIsDeductedBeforeTheDiscount)
{
    connection_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                         "TransDate, DrCr) VALUES ('0000500', 'PHIC0500', 'MC', '', 1, 1800, '2026-12-05 09:00:00', "
                         "'C')");
    openFromLedger([](frmDiscountComputation& w) {
        choose(w, "EM");
        w.cmdCompute->click();
        EXPECT_EQ(w.txtPHIC->text(), "1,800.00");
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, TheSaveKeepsAComputedZeroDiscountButNotATypedOne)
{
    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "EM");
        w.cmdCompute->click();
        ui::FlexGrid& g = *w.grdSeniorDiscount;
        EXPECT_EQ(g.TextMatrix(1, 6), "0") << "central supply: no rate row";
        clickCell(g, 2, 6);
        type(w.txtEntry, "0");
        EXPECT_EQ(g.TextMatrix(2, 6), "0.00");
        dialogs.Expect("Discount Successfully Saved!");
        w.cmdSaveDiscount->click();
        const QStringList sent = sentFrom("Billing..sp_BILLING_GetNewControlNum");
        EXPECT_TRUE(sent.contains("BILLING..sp_BILLING_SaveDiscountDetails_New '0000500','EM','CENTRAL SUPPLY',0,"
                                  "650.00,'D1001',0.00,'CS','',''"))
            << sent.join('\n').toStdString();
        EXPECT_TRUE(sent.filter("'LABORATORY'").isEmpty());
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, ADiscountComputedAtARateOfZeroIsToldAsNotSavedAndPrintsNoForm)
{
    report::ShowRecorder shows;
    openFromLedger([&](frmDiscountComputation& w) {
        for (QPushButton* button : {w.cmdSaveDiscount.data(), w.cmdPrintDiscount.data()}) {
            SCOPED_TRACE(button->text().toStdString());
            choose(w, "CH");
            while (w.txtRate->text() != "0")
                w.cmdRate[0]->click();
            w.cmdCompute->click();
            EXPECT_EQ(w.txtDiscount->text(), "0.00");
            dialogs.Expect("No computed discount was saved.").WithTitle("Information").WithStyle(ui::vbCritical);
            button->click();
            dialogs.Verify();
            EXPECT_TRUE(shows.Records().isEmpty());
            EXPECT_EQ(w.grdSeniorDiscount->Rows(), 2) << "reset after the save";
        }
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, TRUOCreditsTheWholeDiscountDoctorsShareIncluded)
{
    // Elsewhere the credit line leaves the doctors' share to its own lines (1,650 of 2,650).
    ModTOLV::ClientCode = "TRUO";
    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "CF");
        w.cmdCompute->click();
        EXPECT_EQ(w.txtDiscount->text(), "2,650.00");
        EXPECT_EQ(w.txtProfDiscount->text(), "1,000.00");
        dialogs.Expect("Discount Successfully Saved!");
        w.cmdSaveDiscount->click();
        const QStringList sent = sentFrom("Billing..sp_BILLING_GetNewControlNum");
        EXPECT_TRUE(sent.contains("BILLING..sp_TOLV_SaveCharges_Discount 'I','0000500','00001000','D1001','FD','1001',"
                                  "'1',' 1000','00101','W150','P','',''"));
        EXPECT_EQ(sent.last(), "BILLING..sp_TOLV_SaveCharges_Discount 'I','0000500','00001000','D1001','CF','','1',"
                               "' 2650','00101','W150','C','',''");
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, TypedRatesAndTheirArrows)
{
    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "CH");
        EXPECT_TRUE(w.fmeRate->isVisible()) << "no configured rates: the rate is typed";
        w.cmdCompute->click();
        ui::FlexGrid& g = *w.grdSeniorDiscount;
        EXPECT_EQ(g.TextMatrix(2, 6), "125"); // 5% of the laboratory's gross
        EXPECT_EQ(g.TextMatrix(2, 8), "5.0000");
        // The up arrow recomputes every discounted line net of PhilHealth.
        w.cmdRate[1]->click();
        EXPECT_EQ(w.txtRate->text(), "6");
        EXPECT_EQ(g.TextMatrix(4, 6), "78.00");  // (1800 - 500) x 6%
        EXPECT_EQ(g.TextMatrix(5, 6), "228.00"); // the last line too: (4800 - 1000) x 6%
        EXPECT_EQ(g.TextMatrix(2, 8), "5.0000") << "the rate column stays";
        w.txtRate->setText("0.5");
        dialogs.Expect("Discount rate cannot be lesser than Zero(0).").WithTitle("Message").WithStyle(ui::vbCritical);
        w.cmdRate[0]->click();
        EXPECT_EQ(w.txtRate->text(), "0.5");
        w.txtRate->setText("99.5");
        dialogs.Expect("Discount rate cannot be greater than 100 Percent.");
        w.cmdRate[1]->click();
        w.txtRate->setText("99");
        w.cmdRate[1]->click();
        EXPECT_EQ(w.txtRate->text(), "100");
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, SeniorCitizenChecksAndFlag)
{
    // Under sixty on the day: refused, Compute as it was.
    exec({"UPDATE Patient_Data..tbMaster SET BirthDate = DATEADD(yy, -60, DATEADD(dd, 1, GETDATE())) WHERE HospNum = "
          "'00001000'",
          "UPDATE Patient_Data..tbPatient2 SET SeniorCitizen = '0' WHERE IDNum = '0000500'"});
    openFromLedger([this](frmDiscountComputation& w) {
        dialogs.Expect("This patient is not valid for senior citizen discount please check the age..!")
            .WithTitle("Information")
            .WithStyle(ui::vbCritical);
        choose(w, "CF");
        EXPECT_FALSE(w.cmdCompute->isEnabled());
        EXPECT_TRUE(w.fmeRate->isVisible());
        exec({"UPDATE Patient_Data..tbMaster SET BirthDate = DATEADD(yy, -60, GETDATE()) WHERE HospNum = '00001000'"});
        choose(w, "CF");
        EXPECT_FALSE(w.chkSeniorCitizen->isChecked());
        EXPECT_FALSE(w.cmdCompute->isEnabled());
        // Ticking writes the flag at once and fills the ID.
        w.chkSeniorCitizen->click();
        EXPECT_EQ(scalar("SELECT SeniorCitizen FROM Patient_Data..tbPatient2 WHERE IDNum = '0000500'").toString(), "1");
        EXPECT_EQ(w.txtSeniorCitizenID->text(), "SC-2011-0456");
        EXPECT_TRUE(w.cmdCompute->isEnabled());
        // A new ID is written when the box is left.
        w.txtSeniorCitizenID->setFocus();
        w.txtSeniorCitizenID->selectAll();
        QTest::keyClicks(w.txtSeniorCitizenID, " SC-O'1");
        QTest::keyClick(w.txtSeniorCitizenID, Qt::Key_Tab);
        EXPECT_EQ(scalar("SELECT SeniorCitizenID FROM Patient_Data..tbMaster WHERE HospNum = '00001000'").toString(),
                  " SC-O'1");
        // An emptied ID computes nothing, and the stored one stays.
        w.txtSeniorCitizenID->setFocus();
        w.txtSeniorCitizenID->selectAll();
        QTest::keyClick(w.txtSeniorCitizenID, Qt::Key_Delete);
        dialogs.Expect("Senior Citizen ID is required for this Discount.").WithStyle(ui::vbOKOnly);
        support::Click(w.cmdCompute);
        EXPECT_EQ(w.grdSeniorDiscount->Rows(), 2);
        EXPECT_EQ(w.txtDiscount->text(), "");
        EXPECT_EQ(scalar("SELECT SeniorCitizenID FROM Patient_Data..tbMaster WHERE HospNum = '00001000'").toString(),
                  " SC-O'1");
        w.chkSeniorCitizen->click();
        EXPECT_EQ(scalar("SELECT SeniorCitizen FROM Patient_Data..tbPatient2 WHERE IDNum = '0000500'").toString(), "0");
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, SavePrintShowsTheFormOfTheDiscountJustSavedAndReprintOpensItAgain)
{
    report::ShowRecorder shows;
    QString savedForm, reprinted;
    openFromLedger([&](frmDiscountComputation& w) {
        dialogs.Expect("Please select discount type.").WithTitle("Important");
        w.cmdReprintDiscount->setEnabled(true);
        w.cmdReprintDiscount->click();
        EXPECT_TRUE(shows.Records().isEmpty());

        choose(w, "CF");
        EXPECT_FALSE(w.cmdPrintDiscount->isEnabled()) << "nothing computed yet";
        w.cmdCompute->click();
        dialogs.Expect("Discount Successfully Saved!");
        support::Click(w.cmdPrintDiscount);
        ASSERT_EQ(shows.Records().size(), 1);
        const report::ShowRecord shown = shows.Records()[0];
        EXPECT_TRUE(shown.layoutPath.endsWith("DiscountForm.rpt"));
        EXPECT_EQ(shown.parameters, (QVariantList{"0000500", "CF", "ADMINISTRATOR, SYSTEM", " SENIOR CITIZEN"}));
        EXPECT_EQ(shown.caption, "Discount Form");
        EXPECT_EQ(shown.viewer, "frmReportViewervbModal");
        EXPECT_EQ(shown.headerText1, "DEMO GENERAL HOSPITAL");
        EXPECT_EQ(w.grdSeniorDiscount->Rows(), 2) << "reset after the form";
        EXPECT_FALSE(w.cmdPrintDiscount->isEnabled());
        savedForm = printed(*shown.report);

        // Reprint after choosing a type in the list, without Go.
        choose(w, "CF");
        w.cmdReprintDiscount->click();
        ASSERT_EQ(shows.Records().size(), 2);
        const report::ShowRecord& again = shows.Records()[1];
        EXPECT_EQ(again.parameters, shown.parameters);
        EXPECT_EQ(again.headerText1, "Demo General Hospital") << "the name as it stands";
        EXPECT_EQ(again.headerText2, "");
        reprinted = printed(*again.report);

        // A layout that cannot be opened is told with the office's reference.
        dialogs.Expect("Please contact IT Department for update. Reference (File not found. /nowhere/DiscountForm.rpt)")
            .WithStyle(ui::vbCritical);
        EXPECT_FALSE(w.OpenMainReportDB("/nowhere/DiscountForm.rpt", "BILLING", again.parameters));
        w.cmdCancelDiscount->click();
    });
    for (const QString& form : {savedForm, reprinted}) {
        EXPECT_TRUE(form.contains("DISCOUNT FORM")) << form.toStdString();
        EXPECT_TRUE(form.contains("SANTIAGO, LOURDES MANALO"));
        EXPECT_TRUE(form.contains("D1001"));
        EXPECT_TRUE(form.contains("DR. ALCANTARA, RAMON"));
        EXPECT_TRUE(form.contains("2,650.00"));
        EXPECT_TRUE(form.contains("Printed by: ADMINISTRATOR, SYSTEM"));
    }
    EXPECT_TRUE(savedForm.contains("DEMO GENERAL HOSPITAL"));
    EXPECT_TRUE(reprinted.contains("Demo General Hospital"));
}

TEST_F(DiscountWindowTest, PerItemSpecialRatesAreMarkedSavedByItemAndListed)
{
    ModTOLV::ClientCode = "GASPO";
    exec({"INSERT INTO Build_File..tbCoDiscount_PerItem (DiscountCode, RevenueID, ExamID, Rate) VALUES ('EM', 'PH', "
          "'', 20)"});
    openFromLedger([this](frmDiscountComputation& w) {
        EXPECT_TRUE(w.cmdViewDiscount->isVisible());
        dialogs.Expect("Please select a Discount to be view.").WithTitle("Information!");
        w.cmdViewDiscount->click();
        choose(w, "EM");
        ASSERT_TRUE(w.chkPerItem->isVisible());
        w.chkPerItem->click();
        EXPECT_TRUE(w.frmSpecial->isVisible());
        w.cmdCompute->click();
        ui::FlexGrid& g = *w.grdSeniorDiscount;
        ASSERT_EQ(g.Rows(), 7);
        EXPECT_EQ(g.TextMatrix(4, 0), "PH");
        EXPECT_EQ(g.TextMatrix(4, 6), "260"); // the per-item 20% on the gross net of the item's PhilHealth
        EXPECT_EQ(g.TextMatrix(4, 12), "1");
        g.SetRow(4);
        g.SetCol(11);
        EXPECT_FALSE(g.CellPicture().isNull());
        g.SetRow(2);
        EXPECT_TRUE(g.CellPicture().isNull());
        dialogs.Expect("Discount Successfully Saved!");
        w.cmdSaveDiscount->click();
        const QStringList saved = sentFrom("Billing..sp_BILLING_GetNewControlNum");
        EXPECT_TRUE(saved.contains(
            "Billing..sp_Billing_SaveDiscountedItems '0000500','EM','','1800.00','260','','PH','D1001','True'"));
        EXPECT_TRUE(saved.contains("Billing..sp_Billing_SaveDiscountPerRevenue '0000500','D1001','EM',''"));

        modals.On<frmSpecialDiscount>([](frmSpecialDiscount& list) {
            const ui::FlexGrid& l = *list.mshList;
            ASSERT_EQ(l.Rows(), 2);
            EXPECT_EQ(l.TextMatrix(0, 1), " Department ID ");
            EXPECT_EQ(l.TextMatrix(1, 1), "PH");
            EXPECT_EQ(l.TextMatrix(1, 2), "PHARMACY");
            EXPECT_EQ(l.TextMatrix(1, 4), "260");
            EXPECT_EQ(l.ColWidth(0), 0);
            list.Unload();
        });
        choose(w, "EM");
        w.cmdViewDiscount->click();
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, RoomLimitOfTheCategoriesByTheLowerRateOrByTheStaysDays)
{
    ModTOLV::IsAllowDiscountRange = true;
    exec({"UPDATE Build_File..tbcoDiscountRates SET BeyondDiscount = 10 WHERE discounttype = 'EM' AND revenueid = "
          "'RA'"});
    const struct {
        discounts::Category category;
        const char* expected;
    } cases[] = {
        // The room's rate is below its class's: 3 covered days at it, then 10% of what is left beyond.
        {discounts::Category::Supplies, "3780"},
        {discounts::Category::Medicines, "3780"},
        // No beyond step here unless the percentage is below the room days, which this limit does not fetch.
        {discounts::Category::Procedures, "3600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        discounts::DiscountEngine engine;
        discounts::SessionDiscountData data;
        discounts::DiscountRow row{.revenue = "RA", .gross = lang::Currency(5400)};
        engine.ApplyRoomLimit(data, row, "EM", "W150", "0000500", c.category);
        EXPECT_EQ(row.DiscountText(), c.expected);
    }
}

TEST_F(DiscountWindowTest, ControlNumbersFromTwoWorkstationsNeverRepeat)
{
    std::shared_ptr<db::Connection> other(server_->Connect("Billing"));
    QList<double> drawn;
    for (int i = 0; i < 3; ++i) {
        drawn << discounts::GetNewDiscountControlNum(*connection_);
        drawn << discounts::GetNewDiscountControlNum(*other);
    }
    EXPECT_EQ(drawn, (QList<double>{1001, 1002, 1003, 1004, 1005, 1006}));
    exec({"DELETE FROM Billing..tbTolvLastNumber"});
    EXPECT_EQ(discounts::ControlReference(discounts::GetNewDiscountControlNum(*other)), "D0");
}

TEST_F(DiscountWindowTest, AnAdmissionTakesNoVatOnItsDiscount)
{
    ModTOLV::ActivateAutoVatPharmacy = 1;
    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "PW");
        EXPECT_FALSE(w.fmeRate->isVisible());
        EXPECT_TRUE(w.cmdCompute->isEnabled());
        ASSERT_TRUE(w.chkVat->isVisible());
        EXPECT_FALSE(w.chkVat->isChecked());
        EXPECT_FALSE(w.chkVat->isEnabled());
        w.cmdCompute->click();
        EXPECT_EQ(w.txtVat->text(), "0.00");
        EXPECT_EQ(w.txtDiscount->text(), "2,650.00");
        dialogs.Expect("Discount Successfully Saved!");
        w.cmdSaveDiscount->click();
        EXPECT_TRUE(sent().filter("sp_TOLV_SaveCharges_Discount_Vat").isEmpty());
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, SubPerItemSplitsTheDiscountIntoSuppliesMedicinesAndProcedures)
{
    ModTOLV::ClientCode = "GASPO";
    exec({"INSERT INTO Build_File..tbCoDiscount_PerItem (DiscountCode, RevenueID, ExamID, Rate) VALUES ('EM', 'PH', "
          "'', 20)"});
    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "EM");
        EXPECT_FALSE(w.chkSubPerItem->isVisible());
        w.chkPerItem->click();
        ASSERT_TRUE(w.chkSubPerItem->isVisible());
        EXPECT_FALSE(w.Frame2->isVisible());
        QTest::mouseClick(w.chkSubPerItem, Qt::LeftButton, {}, QPoint(5, w.chkSubPerItem->height() / 2));
        ASSERT_TRUE(w.chkSubPerItem->isChecked());
        EXPECT_TRUE(w.Frame2->isVisible());

        // The main computation ran first and stays in the discount grid, which is on show.
        EXPECT_TRUE(w.grdSeniorDiscount->isVisible());
        EXPECT_EQ(w.grdSeniorDiscount->Rows(), 7);
        ui::FlexGrid& cs = *w.grdSeniorDiscountCS;
        ui::FlexGrid& ph = *w.grdSeniorDiscountPH;
        ui::FlexGrid& proc = *w.grdSeniorDiscountProc;
        for (ui::FlexGrid* g : {&cs, &ph, &proc}) {
            EXPECT_FALSE(g->isVisible());
            EXPECT_EQ(g->Cols(), 12);
            EXPECT_EQ(g->TextMatrix(0, 0), "REVENUEID ID");
            EXPECT_EQ(g->TextMatrix(0, 11), "S");
            EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 0), "") << "the grid ends with an empty row";
        }
        ASSERT_EQ(cs.Rows(), 3);
        EXPECT_EQ(cs.TextMatrix(1, 0), "CS");
        EXPECT_EQ(cs.TextMatrix(1, 6), "0.00"); // no rate row for central supply
        ASSERT_EQ(ph.Rows(), 3);
        EXPECT_EQ(ph.TextMatrix(1, 0), "PH");
        EXPECT_EQ(ph.TextMatrix(1, 6), "260.00"); // the per-item special rate
        EXPECT_EQ(ph.TextMatrix(1, 8), "20.0000");
        ph.SetRow(1);
        ph.SetCol(11);
        EXPECT_FALSE(ph.CellPicture().isNull());
        ASSERT_EQ(proc.Rows(), 5);
        EXPECT_EQ(proc.TextMatrix(1, 0), "LB");
        EXPECT_EQ(proc.TextMatrix(1, 6), "250.00");
        EXPECT_EQ(proc.TextMatrix(2, 0), "MD");
        EXPECT_EQ(proc.TextMatrix(3, 0), "RA");
        EXPECT_EQ(w.txtDiscountCS->text(), "0.00");
        EXPECT_EQ(w.txtDiscountPH->text(), "260.00");
        EXPECT_EQ(proc.TextMatrix(3, 6), "960.00");
        EXPECT_EQ(w.txtDiscountProc->text(), "1,210.00");
        // The box shows the categories' sum; the other totals are the procedures' own.
        const QString sum = "1,470.00";
        EXPECT_EQ(w.txtDiscount->text(), sum);
        EXPECT_EQ(w.txtCharges->text(), "12,300.00");
        EXPECT_FALSE(w.cmbDiscount->isEnabled());
        EXPECT_FALSE(w.cmdCompute->isEnabled());

        // The options change the view only; an editor open on the discount grid goes with it.
        support::ProcessEvents(); // the options' frame takes its place in the window
        clickCell(*w.grdSeniorDiscount, 4, 6);
        ASSERT_TRUE(w.txtEntry->isVisible());
        support::Click(w.optMeds);
        EXPECT_FALSE(w.txtEntry->isVisible());
        EXPECT_TRUE(ph.isVisible());
        EXPECT_FALSE(w.grdSeniorDiscount->isVisible());
        w.optProcedures->click();
        EXPECT_TRUE(proc.isVisible());
        EXPECT_FALSE(ph.isVisible());
        EXPECT_EQ(w.txtDiscount->text(), sum);

        // Unticking hides the options and leaves every grid and box as it was.
        w.chkSubPerItem->click();
        EXPECT_FALSE(w.Frame2->isVisible());
        EXPECT_TRUE(proc.isVisible());
        EXPECT_EQ(w.txtDiscount->text(), sum);

        // Without a type each of the four computations refuses; the category grids keep the last run and
        // the discount box gets their sum again.
        w.cmdClear->click();
        for (int i = 0; i < 4; ++i)
            dialogs.Expect("Please select discount type.").WithTitle("Important").WithStyle(ui::vbInformation);
        w.chkSubPerItem->click();
        EXPECT_EQ(ph.TextMatrix(1, 6), "260.00");
        EXPECT_EQ(w.cmbDiscount->currentIndex(), 0);
        EXPECT_TRUE(w.cmbDiscount->isEnabled());
        EXPECT_EQ(w.txtDiscount->text(), sum);

        // Ticking again after looking at the supplies or the medicines brings the discount grid back in
        // their place.
        for (auto [option, grid] : {std::pair{w.optSupplies.data(), &cs}, std::pair{w.optMeds.data(), &ph}}) {
            support::ProcessEvents();
            support::Click(option);
            ASSERT_TRUE(grid->isVisible());
            w.chkSubPerItem->click();
            for (int i = 0; i < 4; ++i)
                dialogs.Expect("Please select discount type.");
            w.chkSubPerItem->click();
            EXPECT_FALSE(grid->isVisible());
            EXPECT_TRUE(w.grdSeniorDiscount->isVisible());
        }
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, SubPerItemGivesPWTheTypedRateNotTheSeniorOne)
{
    ModTOLV::ClientCode = "GASPO";
    openFromLedger([](frmDiscountComputation& w) {
        choose(w, "EM");
        w.chkPerItem->click();
        // The clerk picks PW after "Go" of a rate type, as the list is still open to a new choice.
        w.cmbDiscount->setCurrentIndex(w.cmbDiscount->findText("PW", Qt::MatchStartsWith));
        w.chkSubPerItem->click();
        const ui::FlexGrid& proc = *w.grdSeniorDiscountProc;
        ASSERT_EQ(proc.TextMatrix(1, 0), "LB");
        EXPECT_EQ(proc.TextMatrix(1, 8), "5.0000"); // the rate box's "5", without configured rates
        EXPECT_EQ(proc.TextMatrix(1, 6), "125.00");
        EXPECT_DOUBLE_EQ(w.DiscountRate, 0.05);
        EXPECT_EQ(w.DiscountTypeCode, "PW");
        w.cmdCancelDiscount->click();
    });
}

TEST_F(DiscountWindowTest, PickingATypeMovesNeitherGoNorTheGrid)
{
    openFromLedger([](frmDiscountComputation& w) {
        support::Activate(&w);
        const QRect go = w.cmdGo->geometry();
        const QPoint grid = w.grdSeniorDiscount->mapTo(&w, QPoint());
        const QSize size = w.size();
        for (const char* code : {"CF", "PW", "EM", "CH"}) {
            SCOPED_TRACE(code);
            choose(w, code);
            EXPECT_EQ(w.cmdGo->geometry(), go);
            EXPECT_EQ(w.grdSeniorDiscount->mapTo(&w, QPoint()), grid);
            EXPECT_EQ(w.size(), size);
        }
        w.cmdCancelDiscount->click();
    });
}
// Every shown heading of the discount grid prints whole in the grid's font ("GROSS AMOUNT", not "GROSS AMOUN").
TEST_F(DiscountWindowTest, GridHeadingsPrintWhole)
{
    openFromLedger([](frmDiscountComputation& w) {
        choose(w, "CF");
        w.cmdCompute->click();
        const ui::FlexGrid& g = *w.grdSeniorDiscount;
        const QFontMetrics metrics(g.font());
        for (int col = 0; col < g.Cols(); ++col) {
            if (g.ColWidth(col) == 0)
                continue;
            SCOPED_TRACE(g.TextMatrix(0, col).toStdString());
            EXPECT_LT(metrics.horizontalAdvance(g.TextMatrix(0, col)), g.columnWidth(col));
        }
        EXPECT_EQ(g.TextMatrix(0, 2), "GROSS AMOUNT");
        w.cmdCancelDiscount->click();
    });
}

// The doctor's share of a discount lowers what the stay owes as the rest of it does: the ledger's total bill
// and the stay's receivable lines come down by the whole discount.
TEST_F(DiscountWindowTest, ADiscountsDoctorShareLowersWhatTheStayOwes)
{
    const Owed before = owed("00001000", "0000500");
    EXPECT_EQ(before.ledger, before.receivable);
    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "CF");
        w.cmdCompute->click();
        EXPECT_EQ(w.txtDiscount->text(), "2,650.00");
        EXPECT_EQ(w.txtProfDiscount->text(), "1,000.00");
        dialogs.Expect("Discount Successfully Saved!");
        w.cmdSaveDiscount->click();
        w.cmdCancelDiscount->click();
    });
    const Owed after = owed("00001000", "0000500");
    EXPECT_EQ(after.ledger, before.ledger - lang::Currency(2650));
    EXPECT_EQ(after.receivable, before.receivable - lang::Currency(2650));
}

// A stay left two senior discounts by an earlier double save: Go finds both, and the next save takes both back, so
// that the stay carries one discount of the type.
TEST_F(DiscountWindowTest, TheNextSaveTakesBackEveryDiscountOfTheTypeTheStayCarries)
{
    for (const QString reference : {"D0901", "D0902"}) {
        connection_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, "
                             "Amount, TransDate, DrCr) VALUES ('0000500', '" +
                             reference + "', 'CF', '', 1, 1650, '12/01/2026', 'C')");
    }
    openFromLedger([&](frmDiscountComputation& w) {
        choose(w, "CF");
        EXPECT_EQ(w.TotalSeniorTag, "D0902");
        EXPECT_EQ(w.txtTotalSenior->text(), "1,650.00");
        ASSERT_EQ(w.LoadedDiscounts.size(), 2);
        EXPECT_EQ(w.LoadedDiscounts[1].reference, "D0901");
        w.cmdCompute->click();
        dialogs.Expect("Discount Successfully Saved!");
        w.cmdSaveDiscount->click();
        w.cmdCancelDiscount->click();
    });
    EXPECT_EQ(carried("0000500", "CF"), (QList<discounts::SavedDiscount>{{"D1001", 2650}}));
    EXPECT_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000500' AND RevenueID = 'CF'")
                  .toDouble(),
              1650);
}

// A visit's discount with its VAT and a doctor's share, saved again: the second save takes back the first one's
// credit, VAT line and doctor's share, so the stay keeps one discount and one VAT.
TEST_F(DiscountWindowTest, ADiscountSavedAgainLeavesOneVatLine)
{
    ModTOLV::ActivateAutoVatPharmacy = 1;
    const QString visit = "P0000701";
    const QString hospNum =
        scalar("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = 'P0000701'").toString();
    connection_->Execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                         "TransDate, DrCr) VALUES ('P0000701', 'PH0701', 'PH', 'PH-002', 1, 1120, '12/01/2026', 'D')");
    const auto discountLines = [&] {
        return lang::CurrencyOrZero(
            scalar("SELECT SUM(Amount) FROM Billing..tbBillOPDailyOut WHERE IDNum = 'P0000701' AND RevenueID = 'PW'")
                .toString());
    };
    const Owed before = owed(hospNum, visit);
    lang::Currency discount, fees, vat;
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        openThroughLedger<frmDiscountComputation>(
            hospNum, visit, 0, [](PatientsLedgerBase& ledger) { ledger.cmdOptions[14]->click(); },
            [&](frmDiscountComputation& w) {
                choose(w, "PW");
                ASSERT_TRUE(w.chkVat->isChecked());
                w.cmdCompute->click();
                discount = lang::CurrencyOrZero(w.txtDiscount->text());
                fees = lang::CurrencyOrZero(w.txtProfDiscount->text());
                vat = lang::CurrencyOrZero(w.txtVat->text());
                dialogs.Expect("Discount Successfully Saved!");
                w.cmdSaveDiscount->click();
                w.cmdCancelDiscount->click();
            });
        EXPECT_FALSE(vat.IsZero());
        EXPECT_FALSE(discount.IsZero());
        EXPECT_EQ(discountLines(), discount - fees + vat);
        const Owed after = owed(hospNum, visit);
        EXPECT_EQ(after.ledger, before.ledger - discount - vat);
        EXPECT_EQ(after.receivable, after.ledger);
    }
    // The second save took the first one's VAT back through the VAT procedure, and its doctors' shares through the
    // discount's own, as the hospital's server books each.
    auto reversed = [&](const QString& procedure, const QString& revenue) {
        return std::ranges::any_of(sent(), [&](const QString& sql) {
            return sql.startsWith(procedure + " ") && sql.contains("'" + revenue + "'") && sql.contains(",'-1','-");
        });
    };
    EXPECT_TRUE(reversed("BILLING..sp_TOLV_SaveCharges_Discount_Vat", "PW"));
    EXPECT_TRUE(reversed("BILLING..sp_TOLV_SaveCharges_Discount", "FD"));
}

// The senior discount saved, its credit cancelled in the transaction-correction window, then computed and saved
// again: the discount's doctor's share still stands and is taken back once, the cancelled credit not again, so the stay
// carries exactly one discount, the one the window showed.
TEST_F(DiscountWindowTest, ADiscountCancelledInTheCorrectionWindowIsNeverTakenBackTwice)
{
    const Owed before = owed("00001000", "0000500");
    saveOnce("CF");
    EXPECT_EQ(carried("0000500", "CF"), (QList<discounts::SavedDiscount>{{"D1001", 2650}}));
    cancelInCorrection("CF", "D1001");
    EXPECT_EQ(carried("0000500", "CF"), (QList<discounts::SavedDiscount>{{"D1001", 1000}}));
    EXPECT_EQ(owed("00001000", "0000500").ledger, before.ledger - lang::Currency(1000));

    openFromLedger([this](frmDiscountComputation& w) {
        choose(w, "CF");
        EXPECT_EQ(w.txtTotalSenior->text(), "1,000.00");
        w.cmdCompute->click();
        EXPECT_EQ(w.txtDiscount->text(), "2,650.00");
        dialogs.Expect("Discount Successfully Saved!");
        w.cmdSaveDiscount->click();
        w.cmdCancelDiscount->click();
    });
    EXPECT_EQ(carried("0000500", "CF"), (QList<discounts::SavedDiscount>{{"D1002", 2650}}));
    EXPECT_EQ(sumOf("CF"), lang::Currency(1650));
    EXPECT_EQ(sumOf("FD"), lang::Currency(1000));
    const Owed after = owed("00001000", "0000500");
    EXPECT_EQ(after.ledger, before.ledger - lang::Currency(2650));
    EXPECT_EQ(after.receivable, after.ledger);

    // Taken back by the next save, which finds the one discount the stay carries.
    saveOnce("CF");
    EXPECT_EQ(carried("0000500", "CF"), (QList<discounts::SavedDiscount>{{"D1003", 2650}}));
    EXPECT_EQ(owed("00001000", "0000500").ledger, before.ledger - lang::Currency(2650));
}

// A discount of a doctor's share alone posts no credit line; the stay carries it all the same, and the next save takes
// it back, so the fee is discounted once.
TEST_F(DiscountWindowTest, ADiscountOfDoctorsSharesAloneIsTakenBackByTheNextSave)
{
    const Owed before = owed("00001000", "0000500");
    // The charity discount at the typed 5%, kept on the doctor's fee alone.
    const auto feeAlone = [this](frmDiscountComputation& w) {
        ASSERT_EQ(w.grdSeniorDiscount->TextMatrix(3, discounts::colRevenue), "MD");
        clickCell(*w.grdSeniorDiscount, 1, discounts::colDiscount);
        for (const char* typed : {"0", "0", "250", "0", "0"})
            type(w.txtEntry, typed);
        EXPECT_EQ(w.txtDiscount->text(), "250.00");
    };
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        saveOnce("CH", feeAlone);
        EXPECT_EQ(carried("0000500", "CH").size(), 1);
        EXPECT_EQ(carried("0000500", "CH").value(0).amount, lang::Currency(250));
        EXPECT_EQ(sumOf("FD"), lang::Currency(250));
        EXPECT_EQ(sumOf("CH"), lang::Currency());
        EXPECT_EQ(owed("00001000", "0000500").ledger, before.ledger - lang::Currency(250));
    }
}

// "Per Item" gives each item its part of its revenue code's PhilHealth share and senior discount: the discount is the
// one by revenue, to the cent, also on a code of two items.
TEST_F(DiscountWindowTest, PerItemAndByRevenueGiveOneDiscount)
{
    ModTOLV::IsHMOItemized = true;
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('0000500', 'PH0500', 'PH', 'PH-777', 1, 650, '12/01/2026', 'D')",
          // A second doctor: each doctor's fees are a line of their own, per item too.
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('0000500', 'MD0500', 'MD', '1777', 1, 1000, '12/01/2026', 'P')"});
    QStringList totals, pharmacy;
    openFromLedger([&](frmDiscountComputation& w) {
        for (bool perItem : {false, true}) {
            SCOPED_TRACE(perItem);
            w.cmdClear->click();
            if (w.chkPerItem->isChecked() != perItem)
                w.chkPerItem->click();
            choose(w, "CF");
            w.cmdCompute->click();
            totals << w.txtDiscount->text() + " / " + w.txtPHIC->text();
            const ui::FlexGrid& g = *w.grdSeniorDiscount;
            for (int row = 1; row < g.Rows(); ++row)
                if (g.TextMatrix(row, discounts::colRevenue) == "PH")
                    pharmacy << g.TextMatrix(row, discounts::colGross) + " " + g.TextMatrix(row, discounts::colPhic) +
                                    " " + g.TextMatrix(row, discounts::colDiscount);
        }
        w.cmdCancelDiscount->click();
    });
    EXPECT_EQ(totals, (QStringList{"2,980.00 / 1,500.00", "2,980.00 / 1,500.00"}));
    // By revenue the pharmacy's 2,450 less its 500 of PhilHealth; per item each medicine's part, the last the rest.
    EXPECT_EQ(pharmacy, (QStringList{"2450.00 500.00 390", "1800.00 367.35 286.53", "650.00 132.65 103.47"}));
}

// A package stay is discounted on what the deal leaves it owing: the deal's income line lowers the charges it is
// taken on.
TEST_F(DiscountWindowTest, APackageStaysDiscountIsTakenOnWhatTheDealLeavesOwed)
{
    // The deal saved before: the charges come to 15,170 and the package's price to 14,750 - 420.
    exec({"INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, "
          "ChargeKind) VALUES ('0000500', 'PK0500', 'EP', '', 1, 420, '12/01/2026', 'D', 'PK')"});
    openFromLedger([&](frmDiscountComputation& w) {
        choose(w, "CF");
        w.cmdCompute->click();
        EXPECT_EQ(w.txtCharges->text(), "14,330.00");
        EXPECT_EQ(w.txtDiscount->text(), "2,566.00");
        w.cmdCancelDiscount->click();
    });
}

// By the statutory rule a senior citizen's or a disabled person's 20% is taken on the price without the VAT he is
// exempted from: a visit's medicine of 1,120 is discounted 200.
TEST_F(DiscountWindowTest, ASeniorVisitsDiscountIsTakenOnThePriceWithoutItsVat)
{
    exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('P0000701', 'PH0701', 'PH', 'PH-002', 1, 1120, '12/01/2026', 'D')"});
    const QString hospNum =
        scalar("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = 'P0000701'").toString();
    openThroughLedger<frmDiscountComputation>(
        hospNum, "P0000701", 0, [](PatientsLedgerBase& ledger) { ledger.cmdOptions[14]->click(); },
        [&](frmDiscountComputation& w) {
            choose(w, "PW");
            w.cmdCompute->click();
            const ui::FlexGrid& g = *w.grdSeniorDiscount;
            int medicine = 0;
            for (int row = 1; row < g.Rows(); ++row)
                if (g.TextMatrix(row, discounts::colRevenue) == "PH")
                    medicine = row;
            ASSERT_GT(medicine, 0);
            EXPECT_EQ(g.TextMatrix(medicine, discounts::colGross), "1120.00");
            EXPECT_EQ(lang::CurrencyOrZero(g.TextMatrix(medicine, discounts::colDiscount)), lang::Currency(200));
            w.cmdCancelDiscount->click();
        });
}

// Two clerks compute the senior discount of one stay in two windows before either saves. The second save would
// leave the stay two discounts of which the next save takes back one: it is refused, naming the first clerk's.
TEST_F(DiscountWindowTest, ADiscountSavedFromTwoWorkstationsLandsOnce)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmDiscountComputation second;
    openFromLedger([&](frmDiscountComputation& first) {
        choose(first, "CF");
        first.cmdCompute->click();
        AsWorkstation(other, [&] {
            second.IDNUM = "0000500";
            second.HospNum = "00001000";
            second.RoomNo = "W150";
            second.Show(ui::Modeless);
            choose(second, "CF");
            second.cmdCompute->click();
        });
        dialogs.Expect("Discount Successfully Saved!");
        first.cmdSaveDiscount->click();
        first.cmdCancelDiscount->click();
    });
    AsWorkstation(other, [&] {
        dialogs
            .Expect("The CF discount of this stay was changed on another workstation since it was loaded: it is "
                    "2,650.00 under number D1001 now, none then. Nothing was saved: please choose the discount type "
                    "again.")
            .WithStyle(ui::vbCritical);
        second.cmdSaveDiscount->click();
        EXPECT_TRUE(second.cmdSaveDiscount->isEnabled());
        // Chosen again, the type loads the first clerk's discount, and the save takes exactly it back.
        choose(second, "CF");
        second.cmdCompute->click();
        dialogs.Expect("Discount Successfully Saved!");
        second.cmdSaveDiscount->click();
        second.Unload();
    });
    EXPECT_EQ(scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '0000500' AND RevenueID = 'CF'")
                  .toDouble(),
              1650);
}

// Two workstations saving the senior discount of one stay at one moment, both from what the stay carried before the
// round: one lands, the other is refused on the discount read inside its save, and the stay carries one discount of
// the type, taken back whole by the next round.
TEST(DiscountWorkstations, TwoSavesAtOnceLeaveTheStayOneDiscount)
{
    QTemporaryDir folder;
    auto reader = localserver::LocalServer::OpenFolder(folder.path())->Connect();
    reader->Execute("INSERT INTO Billing..tbTolvLastNumber (ControlNum) VALUES (1000)");
    discounts::DiscountSave save{.stay = "100",
                                 .hospNum = "00001234",
                                 .room = "W150",
                                 .type = "CF",
                                 .user = "00123",
                                 .totalDiscount = 100,
                                 .rows = {{.revenue = "RA",
                                           .department = "ROOM ACCOMODATION",
                                           .gross = 1000,
                                           .reportItem = "Y",
                                           .discount = lang::Currency(100)}}};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        db::Recordset stored = reader->Execute(discounts::ComputedDiscountStatement("100", "CF"));
        save.loaded = discounts::ReadSavedDiscounts(stored);
        stored.Close();
        const QStringList outcomes =
            support::DrawnAtOnce(folder.path(), 2, 1, [&](db::Connection& connection, int, int) {
                QString reference;
                session::InTransaction(connection, [&] {
                    if (const std::optional<QString> refusal =
                            discounts::SaveComputedDiscount(connection, save, reference))
                        throw db::Error(*refusal);
                });
                return QStringLiteral("saved");
            });
        EXPECT_EQ(outcomes.count("saved"), 1) << outcomes.join(" | ").toStdString();
        EXPECT_TRUE(outcomes.join(" | ").contains("The CF discount of this stay was changed on another workstation"))
            << outcomes.join(" | ").toStdString();
        db::Recordset standing = reader->Execute(discounts::ComputedDiscountStatement("100", "CF"));
        const QList<discounts::SavedDiscount> carried = discounts::ReadSavedDiscounts(standing);
        ASSERT_EQ(carried.size(), 1);
        EXPECT_EQ(carried[0].amount, lang::Currency(100));
        EXPECT_EQ(reader
                      ->Execute("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '100' AND "
                                "RevenueID = 'CF'")
                      .Fields(0)
                      .Value()
                      .toDouble(),
                  100);
    }
}

// A senior citizen who is also disabled takes one of the two statutory discounts: with CF standing, a PW save is
// refused and writes nothing, whichever comes first; the type that stands is saved again as before.
TEST_F(DiscountWindowTest, AStayTakesOnlyOneOfTheSeniorAndTheDisabledDiscounts)
{
    saveOnce("CF");
    const lang::Currency senior = sumOf("CF");
    ASSERT_FALSE(senior.IsZero());
    const QVariant linesBefore = scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '0000500'");
    openFromLedger([&](frmDiscountComputation& w) {
        choose(w, "PW");
        w.cmdCompute->click();
        ASSERT_FALSE(lang::CurrencyOrZero(w.txtDiscount->text()).IsZero());
        dialogs
            .Expect("This stay already has the CF discount of 2,650.00 under number D1001, and a stay takes only one "
                    "of the CF and PW discounts. Nothing was saved.")
            .WithStyle(ui::vbCritical);
        w.cmdSaveDiscount->click();
        w.cmdCancelDiscount->click();
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '0000500'"), linesBefore);
    EXPECT_TRUE(carried("0000500", "PW").isEmpty());
    EXPECT_EQ(carried("0000500", "CF"), (QList<discounts::SavedDiscount>{{"D1001", 2650}}));
    saveOnce("CF");
    EXPECT_EQ(sumOf("CF"), senior);
    EXPECT_EQ(carried("0000500", "CF"), (QList<discounts::SavedDiscount>{{"D1002", 2650}}));
}
