#include "StartedProgram.h"
#include "allocation/frmBatchAllocation.h"
#include "core/Openers.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DatePicker.h"
#include "posting/frmInterest.h"
#include "posting/frmUnpaidBill.h"
#include "support/PinnedClock.h"
#include "support/db/ScaledAccount.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A company of a hospital's size on the demo hospital: 40,000 doctors' fees paid by card over 35,000 stays of one
// account, discharged on one day. Its lists run past what a row counted in 16 bits holds and past what one statement
// of a term a row can carry: every list shows each of its rows, and a posting takes exactly the rows shown.
class ListsOfAHospitalsSize : public app_tests::StartedProgram {
protected:
    void SetUp() override
    {
        StartedProgram::SetUp();
        QElapsedTimer made;
        made.start();
        support::AddScaledAccount(*data_, scale);
        // The suite runs this on every change: the account is made by set-based statements, not row by row.
        EXPECT_LT(made.elapsed(), 20000);
    }

    qlonglong count(const QString& sql)
    {
        db::Recordset rs = data_->Execute(sql);
        return rs.Fields(0).Value().toLongLong();
    }

    const support::ScaledAccount scale{.day = QDate(2019, 6, 14)};
    support::PinnedClock clock{QDateTime(QDate(2019, 6, 28), QTime(9, 0))};
};

TEST_F(ListsOfAHospitalsSize, TheCardListShowsEveryFeeAndPostsExactlyTheRowsShown)
{
    openers::FindCommand("mnuDetails")();
    frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
    ASSERT_TRUE(w.IsLoaded());
    w.dtpReportDate[2]->SetValue(scale.day);
    w.dtpReportDate[3]->SetValue(scale.day);
    w.cmdGenerate->click();
    ctlGrid& grid = *w.ctlCard;
    ASSERT_EQ(grid.Rows(), scale.lines + 1);
    EXPECT_EQ(grid.GetText(scale.lines, 5).trimmed().isEmpty(), false);
    // Two rows held back, one of them past the 32,767th.
    const QString heldBack = grid.GetText(33000, 5);
    for (const int row : {33000, 2}) {
        grid.SetRow(row);
        dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbYes);
        w.cmdOption3->click();
    }
    ASSERT_EQ(grid.Rows(), scale.lines - 1);
    dialogs.Expect("Charges successfully updated!");
    w.cmdCardPost->click();
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PaymentType = 'CD' AND DisbDocNumber = "
                    "'I190614CD'"),
              scale.lines - 2);
    EXPECT_EQ(count("SELECT count(*) FROM Billing..tbBillDoctorsFee WHERE PaymentType = 'CD' AND DisbDocNumber IS NULL "
                    "AND TransDate >= '2019-06-14' AND TransDate < '2019-06-15' AND IDNum = '" +
                    heldBack.trimmed() + "'"),
              1);
    // The list loaded again holds the two lines held back.
    EXPECT_EQ(grid.Rows(), 3);
    w.cmdCancel->click();
}

TEST_F(ListsOfAHospitalsSize, TheInterestListShowsEveryStayOfTheCompany)
{
    modals.On<frmUnpaidBill>([this](frmUnpaidBill& w) {
        w.txtRate->setText("2");
        w.txtAccount[0]->setText(scale.account);
        w.cmdFind->click();
        w.dtpStartDate->SetValue(scale.day);
        w.dtpEndDate->SetValue(scale.day);
        w.optOptions[0]->click();
    });
    int rows = 0;
    QString last;
    modals.On<frmInterest>([&rows, &last](frmInterest& w) {
        rows = w.grdCharges->Rows();
        last = w.grdCharges->GetText(rows - 1, 2);
        w.Unload();
    });
    openers::FindCommand("mnuChargeInterest")();
    EXPECT_EQ(rows, scale.stays + 1);
    EXPECT_FALSE(last.trimmed().isEmpty());
}

TEST_F(ListsOfAHospitalsSize, TheBatchListOfAnInvoiceShowsEveryStay)
{
    data_->Execute("UPDATE Billing..tbTolvLedger SET InvoiceNum = 'TI-SCALED' WHERE AccountNum = 'C0001' AND IDNum >= "
                   "'30000000' AND IDNum <= '30034999'");
    data_->Execute("INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, AccountNum, CompanyID, Status) VALUES "
                   "('TI-SCALED', 'C0001', 'CID-1', 'A')");
    int rows = 0;
    QString last;
    modals.On<frmBatchAllocation>([&rows, &last](frmBatchAllocation& w) {
        w.txtInvoiceNumber->setText("TI-SCALED");
        w.cmdLoad->click();
        rows = w.grdPatient->Rows();
        last = w.grdPatient->GetText(rows - 1, 1);
        w.Unload();
    });
    openers::FindCommand("mnuBatchPayment")();
    EXPECT_EQ(rows, scale.stays + 1);
    EXPECT_FALSE(last.trimmed().isEmpty());
}

} // namespace
