/*
 * Takes the warning about pending out-patient requests through its whole life on the shared
 * default window: load for a visit, read the message and the grid, try to type into it, preview
 * the list and close. It then loads the same window again for a visit without requests. The visit
 * number and the patient's name are set before Load(), which builds the message and the grid from
 * them.
 */
#include "StatementsFixture.h"

#include "lookup/ctlGrid.h"
#include "platform/report/ShowRecorder.h"
#include "statements/frmOPDPendingRequest.h"

#include <QTest>

TEST_F(StatementsTest, PendingRequestsWarningListsTheDepartmentsLockedAndPreviewsThem)
{
    // The counts follow the status: LB has one P and one NULL and shows 2, while XR has one P and
    // one S and shows 1, so S is left out. XR has no revenue code row but is still listed, by its
    // code.
    exec(
        {"INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName) VALUES ('LB', 'LABORATORY')",
         "INSERT INTO Billing..tbBillPendingRequest (IDNum, RequestNum, RevenueID, Status) VALUES ('P500', 'Q1', 'LB', "
         "'P')",
         "INSERT INTO Billing..tbBillPendingRequest (IDNum, RequestNum, RevenueID, Status) VALUES ('P500', 'Q2', 'LB', "
         "NULL)",
         "INSERT INTO Billing..tbBillPendingRequest (IDNum, RequestNum, RevenueID, Status) VALUES ('P500', 'Q3', 'XR', "
         "'P')",
         "INSERT INTO Billing..tbBillPendingRequest (IDNum, RequestNum, RevenueID, Status) VALUES ('P500', 'Q4', 'XR', "
         "'S')"});
    frmOPDPendingRequest& w = frmOPDPendingRequest::Default();
    w.IDNUM = "P500";
    w.PatientName = "CRUZ, JUAN P";
    w.Load();
    EXPECT_EQ(w.Caption(), "WARNING!");
    EXPECT_TRUE(w.lblMessage->text().startsWith("There are still pending request(s) for Patient CRUZ, JUAN P in the "));
    EXPECT_EQ(w.cmdFileValue->text(), "&Close  ");
    EXPECT_EQ(w.grdPendingCharges->GetText(0, 2), "Department");
    EXPECT_EQ(w.grdPendingCharges->GetText(1, 2), "LABORATORY");
    EXPECT_EQ(w.grdPendingCharges->GetText(1, 3), "2");
    EXPECT_EQ(w.grdPendingCharges->GetText(2, 1), "XR");
    EXPECT_EQ(w.grdPendingCharges->GetText(2, 3), "1");
    w.show();
    w.grdPendingCharges->SetRow(1);
    w.grdPendingCharges->SetCol(2);
    QTest::keyClicks(w.grdPendingCharges, "ZZ");
    EXPECT_EQ(w.grdPendingCharges->GetText(1, 2), "LABORATORY"); // every column is locked

    // Has to exist before the click, so that the preview is caught as a record that can be
    // compared.
    report::ShowRecorder shows;
    w.cmdView->click();
    ASSERT_EQ(shows.Records().size(), 1);
    EXPECT_EQ(shows.Records()[0].layoutPath, ModTOLV::ReportsFolder + "\\ListofOPDPendingRequests.rpt");
    EXPECT_EQ(shows.Records()[0].parameters,
              QVariantList({"P500", "CRUZ, JUAN P", ModTOLV::HospitalName, ModTOLV::HospitalAddress}));
    EXPECT_EQ(shows.Records()[0].caption, "List of OPD Pending Requests");
    EXPECT_FALSE(shows.Records()[0].directPrint);
    // Previewing leaves the warning open; it is the close button that unloads it.
    EXPECT_TRUE(w.IsLoaded());
    w.cmdFileValue->click();
    EXPECT_FALSE(w.IsLoaded());

    // An empty name leaves two blanks; a visit without requests shows the headings alone.
    w.IDNUM = "P999";
    w.PatientName = "";
    w.Load();
    EXPECT_TRUE(w.lblMessage->text().contains("Patient  in the"));
    EXPECT_EQ(w.grdPendingCharges->GetText(1, 1), "");
    w.Unload();
}
