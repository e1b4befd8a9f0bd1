#include "PayrollFixture.h"

#include "payroll/frmPayrollDeductionCancel.h"
#include "payroll/frmSalaryDeduction.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/DatePicker.h"
#include "support/UiDriver.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

const components::UserIdentity kOtherClerk{"00456", "CLERK, BEN", "", "", "", false};
const QString kFeeChangedElsewhere =
    "The doctors' fees were changed on another workstation since they were loaded: doctor 1001's balance on stay 9001 "
    "is %1 now, %2 then, against a deduction of %3. Nothing was saved: please open the doctors' deductions of the "
    "stay again.";

// Client QWT; stay 9001 (hospital bill 1,000.00) owes doctor 1001 a fee of 400.00.
class DeductionWorkstations : public PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        ModTOLV::ClientCode = "QWT";
        exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1001', 'ALCANTARA', "
              "'RAMON')",
              "UPDATE Billing..tbBillDailyBill SET ItemID = '1001', LGRP = 'F' WHERE RevenueID = 'MD'"});
        other_ = SecondWorkstation();
    }
    std::shared_ptr<db::Connection> other_;

    // Generates the list; stay 9001 is its row 2.
    static void generate(frmSalaryDeduction& w)
    {
        support::Activate(&w);
        support::Click(w.cmdOptions[0]);
        ASSERT_EQ(w.grdList->CellText(2, frmSalaryDeduction::colIDNum), "9001");
    }
    // Opens the doctors' pop-up of stay 9001; `fill` works in it before its Save.
    void doctors(frmSalaryDeduction& w, const std::function<void(frmSalaryDeductionMD&)>& fill)
    {
        modals.On<frmSalaryDeductionMD>([fill](frmSalaryDeductionMD& p) {
            fill(p);
            p.cmdSave->click();
        });
        support::TypeInCell(*w.grdList, 2, frmSalaryDeduction::colMDDeduction, "1");
    }
    void deductFee(frmSalaryDeduction& w, const char* amount)
    {
        doctors(w, [typed = QString::fromUtf8(amount)](frmSalaryDeductionMD& p) {
            ASSERT_EQ(p.grdProf->CellText(1, 1), "1001");
            support::TypeInCell(*p.grdProf, 1, 4, typed);
        });
        EXPECT_EQ(w.grdList->CellText(2, frmSalaryDeduction::colMDDeduction), amount);
    }
    double deducted(const char* code)
    {
        return scalar(QString("select isnull(sum(Amount), 0) from Billing..tbBillDailyBill where IDNum = '9001' and "
                              "RevenueID = '%1'")
                          .arg(code))
            .toDouble();
    }
    // The other clerk deducts the whole fee and saves.
    void otherClerkDeductsTheWholeFee()
    {
        AsWorkstation(other_, kOtherClerk, [&] {
            frmSalaryDeduction second;
            second.Show(ui::Modeless);
            generate(second);
            deductFee(second, "400");
            dialogs.Expect("Data sucessfully save!");
            support::Click(second.cmdOptions[2]);
        });
    }
};

// Refused because the fee was deducted meanwhile, the clerk does as told: opens the stay's doctors again (the
// doctor, owed nothing now, is no longer listed) and saves. The hospital bill's deduction is posted once, the fee is
// not deducted twice, and no record of the refused deduction is left on the server.
TEST_F(DeductionWorkstations, AClerkRefusedGetsOutByOpeningTheDoctorsAgain)
{
    modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& w) {
        generate(w);
        support::TypeInCell(*w.grdList, 2, frmSalaryDeduction::colHBDeduction, "500");
        deductFee(w, "400");
        otherClerkDeductsTheWholeFee();
        dialogs.Expect(kFeeChangedElsewhere.arg("0.00", "400.00", "400.00")).WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[2]);
        ASSERT_TRUE(w.IsLoaded());
        EXPECT_EQ(deducted("SD"), 0) << "a refused save posts no hospital-bill deduction";
        doctors(w, [](frmSalaryDeductionMD& p) {
            EXPECT_EQ(p.grdProf->CellText(1, 1), "") << "the doctor is owed nothing now";
        });
        dialogs.Expect("Data sucessfully save!");
        support::Click(w.cmdOptions[2]);
        EXPECT_FALSE(w.IsLoaded());
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(deducted("SD"), 500);
    EXPECT_EQ(deducted("SF"), 400);
    EXPECT_EQ(count("select count(*) from Billing..tbTolvProfSalaryDeduction"), 0);
}

// Refused, the clerk closes the window and opens it afresh from the menu, deducting only the hospital bill: the save
// goes through, and the deduction refused earlier is neither posted now nor left to hold later saves.
TEST_F(DeductionWorkstations, AClerkRefusedGetsOutByOpeningTheWindowAfresh)
{
    modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& w) {
        generate(w);
        deductFee(w, "400");
        otherClerkDeductsTheWholeFee();
        dialogs.Expect(kFeeChangedElsewhere.arg("0.00", "400.00", "400.00")).WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[2]);
        support::Click(w.cmdOptions[1]); // Cancel
    });
    run("mnuSalaryDeduction");
    modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& w) {
        generate(w);
        support::TypeInCell(*w.grdList, 2, frmSalaryDeduction::colHBDeduction, "500");
        dialogs.Expect("Data sucessfully save!");
        support::Click(w.cmdOptions[2]);
        if (w.IsLoaded())
            w.Unload();
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(deducted("SD"), 500);
    EXPECT_EQ(deducted("SF"), 400) << "the fee is deducted once";
    EXPECT_EQ(count("select count(*) from Billing..tbTolvProfSalaryDeduction"), 0);
}

// One clerk deducts part of the fee and saves, then opens the window again and deducts what is left: nothing
// changed elsewhere, so neither save is refused.
TEST_F(DeductionWorkstations, TheSameClerkDeductingTheFeeInTwoSavesIsNotRefused)
{
    const char* amounts[] = {"150", "250"};
    for (const char* amount : amounts) {
        SCOPED_TRACE(amount);
        modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& w) {
            generate(w);
            deductFee(w, amount);
            dialogs.Expect("Data sucessfully save!");
            support::Click(w.cmdOptions[2]);
            if (w.IsLoaded())
                w.Unload();
        });
        run("mnuSalaryDeduction");
    }
    EXPECT_EQ(deducted("SF"), 400);
}

// The fee is partly paid meanwhile through the allocation of another workstation (an FP credit naming the
// doctor): a deduction beyond what is owed now is refused; opened again, the pop-up offers the 100.00 left, and that
// deduction is saved.
TEST_F(DeductionWorkstations, AFeePaidMeanwhileRefusesADeductionBeyondWhatIsLeft)
{
    modals.On<frmSalaryDeduction>([&](frmSalaryDeduction& w) {
        generate(w);
        deductFee(w, "400");
        other_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                        "DrCr) VALUES ('9001', 'OR7', 'FP', '1001', 1, 300, 'C')");
        dialogs.Expect(kFeeChangedElsewhere.arg("100.00", "400.00", "400.00")).WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[2]);
        ASSERT_TRUE(w.IsLoaded());
        doctors(w, [](frmSalaryDeductionMD& p) {
            EXPECT_EQ(p.grdProf->CellText(1, 3), "100");
            support::TypeInCell(*p.grdProf, 1, 4, "100");
        });
        dialogs.Expect("Data sucessfully save!");
        support::Click(w.cmdOptions[2]);
    });
    run("mnuSalaryDeduction");
    EXPECT_EQ(deducted("SF"), 100);
}

// --- The adjustment of a prepared deduction ---

void clickListedRow(ui::FlexGrid& grid, int row)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.CellRect(row, 3).translated(-grid.viewport()->pos()).center());
}

// One live preparation of stay 9001 for the payroll date 12/15/2026: 4 payments of 350.00.
class AdjustmentWorkstations : public PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        exec({"INSERT INTO Payroll..TbCPayrollPeriod (PayrollDate) VALUES ('2026-12-15')",
              "INSERT INTO Billing..tbPayrollDeduct (IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, "
              "Amortization, EmployeeName, AccountNum, PatientName, Status, Uploaded) VALUES ('9001', '2019-0101', "
              "'2026-12-15', '2027-01-31', 1400, 4, 350, 'REYES, ANA', 'E0001', 'REYES, PEDRO M', '1', 0)"});
        sequence_ = scalar("select SequenceNum from Billing..tbPayrollDeduct").toString();
        other_ = SecondWorkstation();
    }
    QString sequence_;
    std::shared_ptr<db::Connection> other_;

    static void select(frmPayrollDeductionCancel& w)
    {
        support::Activate(&w);
        support::Type(w.txtSearch, "REY");
        support::Press(w.txtSearch, Qt::Key_Return);
        clickListedRow(*w.grdEntry, 1);
        ASSERT_EQ(w.txtPatName->text(), "REYES, PEDRO M");
    }
    static void edit(frmPayrollDeductionCancel& w, const char* payments)
    {
        support::Click(w.cmdEdit);
        w.txtPayments->clear();
        support::Type(w.txtPayments, payments);
    }
    void save(frmPayrollDeductionCancel& w, const QString& told)
    {
        dialogs.Expect("Are you sure you want to save the data?").Answer(ui::vbYes);
        dialogs.Expect(told);
        support::Click(w.cmdSave);
    }
    QString stored()
    {
        QStringList terms;
        for (const char* column : {"Payments", "Amortization", "AmountGranted"})
            terms << scalar(QString("select %1 from Billing..tbPayrollDeduct where SequenceNum = %2")
                                .arg(column, sequence_))
                         .toString();
        return terms.join(" / ");
    }
};

// Refused over the other clerk's adjustment, the clerk does as told: selects the deduction again and adjusts what is
// stored now. That save goes through; the refused one wrote nothing.
TEST_F(AdjustmentWorkstations, AClerkRefusedSelectsAgainAndSaves)
{
    modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& w) {
        select(w);
        edit(w, "5");
        AsWorkstation(other_, [&] {
            frmPayrollDeductionCancel second;
            second.Show(ui::Modeless);
            select(second);
            edit(second, "2");
            save(second, "Data has been successfully saved!");
        });
        const QString now = stored();
        save(w, "The salary deduction " + sequence_ +
                    " was changed on another workstation since it was loaded: it is 2 payments of 350.00, 700.00 "
                    "granted now, 4 payments of 350.00, 1,400.00 granted then. Nothing was saved: please select it "
                    "again and adjust what is stored now.");
        EXPECT_EQ(stored(), now) << "the refused save wrote nothing";
        ASSERT_TRUE(w.IsLoaded());
        clickListedRow(*w.grdEntry, 1);
        EXPECT_EQ(w.txtPayments->text(), "2") << "selected again, the details show what is stored";
        edit(w, "3");
        save(w, "Data has been successfully saved!");
        if (w.IsLoaded())
            w.Unload();
    });
    run("mnuSalaryDeductCancel");
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where SequenceNum = " + sequence_ +
                    " and Payments = 3 and AmountGranted = 1050"),
              1);
}

// Nothing changed that the adjustment decides from, so nothing is refused: the deduction stored with an amortization
// finer than the cent (1,000.00 over 3 payments), or saved unchanged meanwhile by the other clerk.
TEST_F(AdjustmentWorkstations, NoRefusalWhenTheStoredTermsAreAsLoaded)
{
    const struct {
        const char* name;
        const char* setUp;
        bool otherSavesUnchanged;
    } cases[] = {
        {"an amortization of 333.3333",
         "UPDATE Billing..tbPayrollDeduct SET AmountGranted = 1000, Payments = 3, Amortization = 333.3333", false},
        {"saved unchanged elsewhere",
         "UPDATE Billing..tbPayrollDeduct SET AmountGranted = 1400, Payments = 4, "
         "Amortization = 350",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec({c.setUp});
        modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& w) {
            select(w);
            edit(w, "5");
            if (c.otherSavesUnchanged)
                AsWorkstation(other_, [&] {
                    frmPayrollDeductionCancel second;
                    second.Show(ui::Modeless);
                    select(second);
                    support::Click(second.cmdEdit);
                    save(second, "Data has been successfully saved!");
                });
            save(w, "Data has been successfully saved!");
            if (w.IsLoaded())
                w.Unload();
        });
        run("mnuSalaryDeductCancel");
        EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where Payments = 5"), 1);
    }
}

// The other clerk types an odd amortization over 2 payments and saves; the first clerk, who loaded the deduction
// before, is refused with what is stored now, and what is stored is the amortization the box showed times the
// payments.
TEST_F(AdjustmentWorkstations, AnOddAmortizationSavedMeanwhileIsStoredAsShownAndToldAsStored)
{
    const struct {
        const char* typed;
        const char* amortization;
        const char* granted;
    } cases[] = {{"-0.01", "0.01", "0.02"},       {"0.005", "0.01", "0.02"},
                 {"100.125", "100.13", "200.26"}, {"1,000.50", "1,000.50", "2,001.00"},
                 {"1e15", "115.00", "230.00"},    {"abc", "0.00", "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        exec({"UPDATE Billing..tbPayrollDeduct SET Amortization = 350, Payments = 4, AmountGranted = 1400"});
        modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& w) {
            select(w);
            edit(w, "5");
            AsWorkstation(other_, [&] {
                frmPayrollDeductionCancel second;
                second.Show(ui::Modeless);
                select(second);
                edit(second, "2");
                second.txtAmortization->clear();
                support::Type(second.txtAmortization, c.typed);
                support::Press(second.txtAmortization, Qt::Key_Tab);
                save(second, "Data has been successfully saved!");
            });
            save(w, "The salary deduction " + sequence_ +
                        " was changed on another workstation since it was loaded: it is 2 payments of " +
                        c.amortization + ", " + c.granted +
                        " granted now, 4 payments of 350.00, 1,400.00 granted then. Nothing was saved: please "
                        "select it again and adjust what is stored now.");
            w.Unload();
        });
        run("mnuSalaryDeductCancel");
        EXPECT_EQ(lang::PlainAmount(
                      lang::CurrencyOrZero(scalar("select AmountGranted from Billing..tbPayrollDeduct").toString())),
                  QString(c.granted).remove(','));
    }
}

// The payroll takes the deduction up (its uploaded flag set) after the clerk selected it: the revoke, deciding from
// the flag the row showed, is refused and the deduction stays.
TEST_F(AdjustmentWorkstations, ADeductionUploadedMeanwhileIsNotRevoked)
{
    modals.On<frmPayrollDeductionCancel>([&](frmPayrollDeductionCancel& w) {
        select(w);
        other_->Execute("UPDATE Billing..tbPayrollDeduct SET Uploaded = 1");
        dialogs.Expect("Are you sure you want to revoke the data?").Answer(ui::vbYes);
        dialogs
            .Expect("The salary deduction " + sequence_ + " is already uploaded to the payroll; it cannot be revoked.")
            .WithStyle(ui::vbCritical);
        support::Click(w.cmdDel);
        w.Unload();
    });
    run("mnuSalaryDeductCancel");
    EXPECT_EQ(count("select count(*) from Billing..tbPayrollDeduct where SequenceNum = " + sequence_), 1);
}

} // namespace
