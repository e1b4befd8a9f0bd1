#include "BatchFixture.h"

namespace {

// A stay the invoice billed is listed in the batch whether or not its receivable header is written yet: stay 100's is
// not, and it is listed with its patient and what the invoice's account owes of it, as P200 is.
TEST_F(BatchTest, AnInvoicesStayWithoutAReceivableHeaderIsListed)
{
    exec({"DELETE FROM Billing..tbTolvMaster WHERE IDNum = '100'"});
    batch([this](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        ASSERT_EQ(w.grdPatient->Rows(), 3);
        EXPECT_EQ(row(*w.grdPatient, 1), (QStringList{"100", "CRUZ, JUAN P", "7,000.00", "3,000.00", "0.00", "0.00",
                                                      "7,000.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
        EXPECT_EQ(w.grdPatient->GetText(2, 1), "P200");
        EXPECT_EQ(w.txtHB->text(), "8,500.50");
    });
}

} // namespace
