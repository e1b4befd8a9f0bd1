/*
 * Drives the stored procedures that write and read a stay's ledger, and checks the rows, totals
 * and errors that come back. Procedure calls and checking queries go through Execute in the
 * "BILLING..name" style, while rows needed beforehand go straight into the tables through
 * RunNative with "Billing.name". The tests build most ledger calls from one list of twenty
 * positional values, changing or cutting it to reach the case they want. They depend on the
 * revenue codes that the fixture inserts before each test.
 */
#include "ServerFixture.h"

#include "platform/db/Error.h"

#include <QDateTime>

namespace {

// A stay's ledger as the posting procedures write it and its readers see it.
class LedgerLineTest : public ServerTest {
protected:
    // The codes differ in DrCr and LGRP, which the tests rely on to tell charges, fees and
    // payments apart: MD and VT are 'P' lines of group F, FP is a 'P' line of group S, and PY is a
    // 'C' line with no group.
    void SetUp() override
    {
        // The base set-up goes first because the insert below already uses the inherited db.
        ServerTest::SetUp();
        db->RunNative(QStringLiteral(
            "INSERT INTO Build_File.tbCoRevenueCode (RevenueID, ItemName, DrCr, LGRP) VALUES "
            "('LB', 'LABORATORY', 'D', NULL), ('MD', 'PROFESSIONAL FEE', 'P', 'F'), ('FP', 'PF PAYMENT', 'P', 'S'), "
            "('VT', 'VAT', 'P', 'F'), ('PY', 'PAYMENT', 'C', NULL)"));
    }
    // A ledger-line call of the first `count` of these twenty values.
    static QString call(const QString& procedure, const QStringList& values)
    {
        // Every value is sent as quoted text, numbers and dates too. Apostrophes inside a value
        // are not doubled, so a value must not hold one. A "%1" passes through untouched, which
        // lets a caller fill it in later with arg().
        QStringList quoted;
        for (const QString& v : values)
            quoted << "'" + v + "'";
        return "BILLING.." + procedure + " " + quoted.join(", ");
    }
    static QStringList twenty()
    {
        return {"I", "0000501", "00001001", "C000123AR", "LB", "LB100", "2",  " 250",       "00123",      "W101",
                "D", "AR02",    "REQ9",     "C0001",     "PK", "PKG1",  "AR", "12/01/2026", "12/02/2026", "75.5"};
    }
};

TEST_F(LedgerLineTest, StoresEveryPositionAndTakesEachLeadingRun)
{
    db->Execute(call("sp_TOLV_SaveCharges", twenty()));
    db::Recordset line = db->Execute("select * from billing..tbBillDailyBill where IDNum = '0000501'");
    // An assertion that stops the test, since the field checks below mean nothing without exactly
    // one line.
    ASSERT_EQ(line.RecordCount(), 1);
    const QStringList fields{"HospNum",      "RefNum",     "RevenueID",  "Itemid",      "RoomId", "DrCr",  "ARCode",
                             "RequestDocID", "AccountNum", "ChargeKind", "PackageCode", "ARFlag", "UserID"};
    // Paired by index with the field names above, not with the order of the call: the user '00123'
    // is ninth in the call but last here.
    const QStringList expected{"00001001", "C000123AR", "LB", "LB100", "W101", "D",    "AR02",
                               "REQ9",     "C0001",     "PK", "PKG1",  "AR",   "00123"};
    for (int i = 0; i < fields.size(); ++i)
        EXPECT_EQ(line.Fields(fields[i]).Text(), expected[i]) << fields[i].toStdString();
    EXPECT_DOUBLE_EQ(line.Fields("Amount").Value().toDouble(), 250.0) << "a leading blank is no fault";
    EXPECT_DOUBLE_EQ(line.Fields("Quantity").Value().toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(line.Fields("DoctorsShare").Value().toDouble(), 75.5);
    EXPECT_EQ(line.Fields("ARTransDate").Value().toDateTime().date(), QDate(2026, 12, 1));
    EXPECT_EQ(line.Fields("TransDate").Value().toDateTime().date(), QDate(2026, 12, 1)) << "dated on its AR date";
    EXPECT_EQ(line.Fields("ORDate").Value().toDateTime().date(), QDate(2026, 12, 2));

    // Type O sends the same values to tbBillOPDailyOut instead of tbBillDailyBill, and "-.5" tries
    // an amount with a sign and no leading digit.
    QStringList values = twenty();
    values[0] = "O";
    values[1] = "P000701";
    values[7] = "-.5";
    // Each length drops values from the end only. Six accepted calls give the six rows counted
    // below.
    for (int run : {12, 13, 14, 16, 19, 20})
        db->Execute(call("sp_TOLV_SaveCharges", values.mid(0, run)));
    EXPECT_EQ(scalar("select count(*) from billing..tbBillOPDailyOut where IDNum = 'P000701' and Amount = -.5"),
              QVariant(qlonglong(6)));
    // The account number is the fourteenth value, so only the runs of 12 and 13 leave it out,
    // which makes two rows with NULL.
    EXPECT_EQ(scalar("select count(*) from billing..tbBillOPDailyOut where IDNUM = 'P000701' and AccountNum is null"),
              QVariant(qlonglong(2)))
        << "positions left out are empty";

    // Eleven values are one short of the shortest accepted run and twenty-one are one past the
    // longest. The padding loop adds a blank only for 21; for 11 the list is simply cut.
    for (int bad : {11, 21}) {
        QStringList wrong = twenty();
        while (wrong.size() < bad)
            wrong << "";
        EXPECT_THROW(db->Execute(call("sp_TOLV_SaveCharges", wrong.mid(0, bad))), db::Error) << bad;
    }
    values[7] = "12abc";
    EXPECT_THROW(db->Execute(call("sp_TOLV_SaveCharges", values)), db::Error);
}

TEST_F(LedgerLineTest, LinesReachTheBillTotalsAndTheDoctorsStatementLines)
{
    // Sends the twelve-value form, with the room and the last position blank. The reference
    // defaults to R1, so only lines looked up by reference need to name one.
    auto post = [this](const QString& type, const QString& stay, const QString& rev, const QString& item,
                       const QString& amount, const QString& drCr, const QString& ref = "R1") {
        db->Execute(
            call("sp_TOLV_SaveCharges", {type, stay, "00001001", ref, rev, item, "1", amount, "00123", "", drCr, ""}));
    };
    post("I", "0000501", "LB", "LB100", "500.00", "D");
    post("I", "0000501", "MD", "1001", "1000.00", "P");
    // The VAT line goes in through its own procedure with thirteen values, for the same doctor,
    // 1001, as the fee.
    db->Execute(call("sp_TOLV_SaveDoctor_Vat",
                     {"I", "0000501", "00001001", "", "VT", "1001", "1", " 120", "00123", "", "P", "", ""}));
    post("I", "0000501", "FP", "1001", "300.00", "P", "OR000009"); // a doctor's payment, as typed
    post("I", "0000501", "PY", "CASH", "200.00", "C");

    // The totals follow from the five lines above: 500 of LB is the hospital bill, 1000 + 120 is
    // the fee with its VAT, and 300 of FP + 200 of PY is the payment.
    db::Recordset bill = db->Execute("Billing..sp_TOLV_LoadConfinementBill '0000501'");
    EXPECT_DOUBLE_EQ(bill.Fields("HospitalBill").Value().toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(bill.Fields("ProfFee").Value().toDouble(), 1120.0) << "fee and VAT";
    EXPECT_DOUBLE_EQ(bill.Fields("TotalPayment").Value().toDouble(), 500.0) << "the payment and the doctor's";

    // The three 'P' lines are MD, VT and FP; LB is 'D' and PY is 'C'.
    EXPECT_EQ(scalar("SELECT count(*) FROM BILLING..BillingOthersSOA WHERE IDNUM = '0000501' AND DrCr = 'P'"),
              QVariant(qlonglong(3)));
    // HAVING without GROUP BY treats all matching lines as one group, so a row comes back only
    // when the doctor's payments add up to more than zero.
    EXPECT_EQ(scalar("SELECT max(Refnum) as Refnum From BILLING..BillingOthersSOA WHERE IDNUM = '0000501' AND "
                     "DrCr = 'P' AND ItemID = '1001' AND Lgrp = 'S' having sum(Amount) > 0 "),
              QVariant("OR000009"));
    // The two amounts cancel out to zero, yet both lines must still be listed.
    post("O", "P000701", "FP", "1002", "-100.00", "P", "OR000010");
    post("O", "P000701", "FP", "1002", "100.00", "P", "OR000011");
    EXPECT_EQ(rows("SELECT RefNum From BILLING..OPBillingOthersSOA WHERE IDNUM = 'P000701' AND DrCr = 'P' AND "
                   "ItemID = '1002' AND Lgrp = 'S' ")
                  .size(),
              2);

    // Takes away all three lines whose item is doctor 1001 (MD, VT and FP), leaving the charge and
    // the stay's own payment.
    db->Execute("BILLING..spBilling_DeleteDoctorTransaction  '0000501',  '1001',  'I'");
    EXPECT_EQ(rows("select RevenueID from billing..tbBillDailyBill where IDNum = '0000501' order by RevenueID"),
              (QList<QList<QVariant>>{{"LB"}, {"PY"}}));
}

TEST_F(LedgerLineTest, ProceduresThatWriteMoneyRefuseWhatNoAmountOfMoneyIs)
{
    // These rows exist beforehand because two of the procedures update instead of insert. Their
    // checks count rows whose value is no longer 100 or 7, so zero means untouched.
    db->RunNative("INSERT INTO Billing.tbCashLumpSum (RefNum, Amount) VALUES ('LS1', 100)");
    db->RunNative("INSERT INTO Build_File.tbCoDoctor (DoctorID, GrossRental) VALUES ('D1', 7)");
    const QString zeros = QStringList(6, "'0'").join(", ");
    // Each "written" query must give 0 before the call, so that any other count after a refusal
    // shows that something was stored.
    const struct {
        const char* procedure;
        QString call; // %1 the amount
        const char* written;
        bool blankIsZero = false; // the program sends an empty text for no amount there
    } procedures[] = {
        {"ledger line", call("sp_TOLV_SaveCharges", {"I", "0000501", "1", "R1", "LB", "", "1", "%1", "U", "", "D", ""}),
         "select count(*) from Billing..tbBillDailyBill"},
        {"doctor's share", call("sp_TOLV_SaveCharges", twenty().mid(0, 19) << "%1"),
         "select count(*) from Billing..tbBillDailyBill"},
        {"lump sum", "Billing..sp_TOLV_UpdateLumpsum 'LS1', '%1'",
         "select count(*) from Billing..tbCashLumpSum where Amount <> 100"},
        {"refund voucher",
         "Billing..sp_Billing_Save_Refund_Voucher 'RV1', 'P200', '1', '%1', 'D', '', '', 0, '', '', 'U'",
         "select count(*) from Billing..tbBillRefundVoucher"},
        {"zoning", "Billing..sp_TOLV_SaveZoning '0000501', 'Z1', '', '%1', '0'",
         "select count(*) from Billing..tbTolvZoning"},
        {"letter of authority",
         "Billing..Billing_SaveLOAInfo '0000501', 'AP', '%1', '', '', '', 'Covered', '', 'U', "
         "'C0001', 'NEW'",
         "select count(*) from Billing..tbTolvLOAInfo"},
        {"HMO line",
         "Billing..sp_BILLING_SaveHMO '0000501', 'LB', 'LB1', 'X', '0', '0', '%1', '0', '0', 'D', '', '0', '', '0', "
         "'C1', '', '0', '0'",
         "select count(*) from Billing..tbBillHMOCharges", true},
        {"partition share",
         "Billing..sp_TOLV_MultipleCompany '0000501', 'C1', 'C2', '', '', '', '', '0', '%1', '0', '0', '0', '0', "
         "'U', " +
             zeros + ", " + zeros,
         "select count(*) from Billing..tbTolvPartition", true},
        {"transmittal's beginning balance",
         "Billing..sp_TOLV_UpdateInvoice 'INV1', 'U', 'O', 'C1', 'I', 250, 'E', '%1', '11/30/2026'",
         "select count(*) from Billing..tbTolvInvoiceMaster", true},
        {"doctor's rental", "Billing..TOLV_Update_Doctor 'D1', '%1', '0', '0', '0', '0', '', '0', '0', '0'",
         "select count(*) from Build_File..tbCoDoctor where GrossRental <> 7", true},
    };
    // The money type runs from -922337203685477.5808 to 922337203685477.5807, so the second amount
    // lies one ten-thousandth below the range. Numbers out of range and texts that are no number
    // get different messages.
    const struct {
        const char* amount;
        const char* message;
    } refused[] = {
        {"1000000000000000", "Arithmetic overflow error converting expression to data type money."},
        {"-922337203685477.5809", "Arithmetic overflow error converting expression to data type money."},
        {"NaN", "Error converting data type varchar to money."},
        {"inf", "Error converting data type varchar to money."},
        {"12abc", "Error converting data type varchar to money."},
        {"", "Error converting data type varchar to money."},
    };
    for (const auto& p : procedures)
        for (const auto& r : refused) {
            // A blank zoning amount is a box left empty (0), a blank doctor's share none (NULL).
            if ((p.blankIsZero || QString(p.procedure) == "zoning" || QString(p.procedure) == "doctor's share") &&
                !*r.amount)
                continue;
            SCOPED_TRACE(std::string(p.procedure) + " " + r.amount);
            try {
                db->Execute(p.call.arg(r.amount));
                ADD_FAILURE() << "stored";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.Description(), r.message);
            }
            // Checked after each refusal, not once at the end, so a stored row is traced to its
            // procedure and amount.
            EXPECT_EQ(scalar(p.written), QVariant(qlonglong(0)));
        }

    // Grouped, signed and blank-padded amounts up to the edge of the range are money.
    for (const char* amount : {"1,500.50", " -.5", "922337203685477"})
        db->Execute(procedures[0].call.arg(amount));
    // These three are the table's only rows, since every refused call before them left it empty.
    EXPECT_EQ(rows("select Amount from Billing..tbBillDailyBill order by Amount"),
              (QList<QList<QVariant>>{{-0.5}, {1500.5}, {922337203685477.0}}));
    // Index 7 is the partition share and index 8, below, the transmittal's balance; a new entry
    // placed before them in the table would shift both.
    db->Execute(procedures[7].call.arg("1,000.50"));
    EXPECT_EQ(scalar("select Amount from Billing..tbTolvPartition where AccountNum = 'C2'"), QVariant(1000.5));
    db->Execute(procedures[8].call.arg("1,000.50"));
    EXPECT_EQ(scalar("select BegBalance from Billing..tbTolvInvoiceMaster"), QVariant(1000.5));
}

TEST_F(LedgerLineTest, CountersMatchesAndSmallProcedures)
{
    db->Execute("BILLING..sp_TOLV_GetNewRefNum");
    db->Execute("BILLING..sp_TOLV_GetNewRefNum");
    EXPECT_EQ(scalar("Select top 1 isnull(Refnum,0) as RefNum from BILLING..tbTOLVLastRefNum").toInt(), 2);

    db->RunNative("INSERT INTO Billing.tbBilling_RevenueMatch (Revenueid, MatchID) VALUES ('VR', 'LC'), ('RD', NULL)");
    EXPECT_EQ(scalar("SELECT ISNULL(MatchID,'') as RevenueId FROM BILLING..tbBilling_RevenueMatch where Revenueid = "
                     "'VR'"),
              QVariant("LC"));
    EXPECT_EQ(scalar("SELECT ISNULL(MatchID,'') as RevenueId FROM BILLING..tbBilling_RevenueMatch where Revenueid = "
                     "'RD'"),
              QVariant(""));

    // Only the first row matches both the stay and the revenue code. The other two each differ in
    // one of them and must stay.
    db->RunNative("INSERT INTO Billing.tbBillingDiscountDetails (IDNum, RevenueID, Amount) VALUES "
                  "('0000501', 'LB', 10), ('0000501', 'XR', 10), ('0000502', 'LB', 10)");
    db->Execute("Billing..sp_BILLING_DeleteExistingDiscountDetails '0000501','LB'");
    EXPECT_EQ(scalar("select count(*) from Billing..tbBillingDiscountDetails"), QVariant(qlonglong(2)));

    // Turns the sample line into a doctor's payment with reference RV0001. The type read back is
    // the "AR" at index 16, and the date is the one at index 17.
    QStringList fp = twenty();
    fp[3] = "RV0001";
    fp[4] = "FP";
    fp[5] = "1001";
    db->Execute(call("sp_TOLV_SaveCharges", fp));
    db::Recordset type = db->Execute("Billing..sp_Tolv_GetDisbursementType '0000501','1001','RV0001'");
    ASSERT_FALSE(type.Eof());
    EXPECT_EQ(type.Fields("DisbursementType").Text(), QStringLiteral("AR"));
    EXPECT_EQ(type.Fields("ARTransDate").Value().toDateTime().date(), QDate(2026, 12, 1));
    // An unknown reference gives an empty record set, not an error.
    EXPECT_TRUE(db->Execute("Billing..sp_Tolv_GetDisbursementType '0000501','1001','NONE'").Eof());

    // P1's account leads to a company of class H and P2's to one of class C, which gives Y and N.
    db->RunNative("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class) VALUES ('C0001', 'HMO ONE', 'H'), "
                  "('C0003', 'SHIPPING', 'C')");
    db->RunNative("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('P1', '1', 'C0001'), "
                  "('P2', '1', 'C0003')");
    EXPECT_EQ(scalar("Select Billing.dbo.fn_IsHMO('P1') as IsHMO"), QVariant("Y"));
    EXPECT_EQ(scalar("Select Billing.dbo.fn_IsHMO('P2') as IsHMO"), QVariant("N"));
}

} // namespace
