/*
 * Checks an allocation line from its fields to its stored effects. The first test compares the SQL
 * text that AllocationLineStatement builds, with no database. The fixture's tests run such text on
 * an embedded database and read bill lines, receivable lines, the lump sum and the stay's balances
 * back through plain SQL. Both kinds start from a builder that gives a complete line, and change
 * just the fields a case is about.
 */
#include "allocation/AllocationLine.h"
#include "core/StayKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/db/EmbeddedDatabase.h"

#include <gtest/gtest.h>

using allocation::AllocationLine;
using allocation::AllocationLineStatement;

namespace {

// A doctor's fee line with its tax fields filled: 980.00 paid and 20 withheld, 2 percent of a fee
// of 1000. The amount is text and goes quoted into the statement, while the three tax numbers go
// bare. The leading space in the running balance must survive into the literal.
AllocationLine FeePayment()
{
    AllocationLine line;
    line.patientType = "I";
    line.stay = "100";
    line.hospNum = "00001234";
    line.revenueCode = "FP";
    line.amount = "980.00";
    line.user = "00123";
    line.lineClass = "P";
    line.item = "MM506";
    line.bill = "P";
    line.remark = "RM01";
    line.arCode = "AR";
    line.companyOrDoctor = "1001";
    line.orNumber = "LS1";
    line.runningBalance = " 5000";
    line.account = "C001";
    line.disbursement = "AR";
    line.taxAmount = 20;
    line.taxPercent = 2;
    line.vatDivisor = 1.12;
    line.postingDate = "12/14/2026";
    return line;
}

} // namespace

TEST(AllocationLineTest, TwentyValuesWithBareNumbersAndTheOptionalInvoice)
{
    AllocationLine line = FeePayment();
    EXPECT_EQ(AllocationLineStatement(line),
              "Billing..sp_TOLV_SaveAllocatedCharges 'I','100','00001234','FP','980.00','00123','P','MM506','P',"
              "'RM01','AR','1001','LS1',' 5000','C001','AR',20,2,1.12,'12/14/2026'");

    // A paired line: no stay, numbers all 0, and a remark with an apostrophe cannot end its literal.
    line.revenueCode = "AI";
    line.stay.clear();
    line.remark = "O'BRIEN";
    line.taxAmount = 0;
    line.taxPercent = line.vatDivisor = 0;
    // The cleared date still goes out as an empty literal, so the invoice keeps its place as the
    // twenty-first value. Without an invoice the statement ends after the date, as the first
    // expectation shows.
    line.postingDate.clear();
    line.invoice = "INV-7";
    EXPECT_EQ(AllocationLineStatement(line),
              "Billing..sp_TOLV_SaveAllocatedCharges 'I','','00001234','AI','980.00','00123','P','MM506','P',"
              "'O''BRIEN','AR','1001','LS1',' 5000','C001','AR',0,0,0,'','INV-7'");
}

// The embedded procedure puts each line where the allocation window, the picker and the ledger read it back.
class SaveAllocatedChargesTest : public ::testing::Test, protected support::EmbeddedDatabase {
protected:
    // The receivable ledger and the bill tables get no rows here, so the sums and counts the tests
    // read come from the lines they post.
    void SetUp() override
    {
        Open();
        exec({"INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, Amount) VALUES ('LS1', 'C001', "
              "'C001', 10000)",
              "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) "
              "VALUES ('100', 'C001', 1, 6000, 5000, 1000)",
              "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) "
              "VALUES ('P200', 'C001', 1, 3000, 3000, 0)"});
    }

    // A line the procedure refuses surfaces as db::Error, so a test that expects the line to land
    // fails if it is refused.
    void post(AllocationLine line) { connection_->Execute(AllocationLineStatement(line)); }

    // The amount is passed on as the text given, which lets a test post "3000.00", "100" or a
    // negative "-3000".
    AllocationLine hospitalLine(const QString& stay, const QString& code, const QString& amount)
    {
        AllocationLine line;
        // Taken from the stay as passed in, before the next line blanks it for AI, so a paired
        // line keeps the patient type of the stay it belongs to.
        line.patientType = staykind::PatientType(stay);
        line.stay = code == "AI" ? QString() : stay;
        line.revenueCode = code;
        line.amount = amount;
        line.user = "00123";
        line.lineClass = "C";
        line.bill = "H";
        line.arCode = "AR";
        line.orNumber = "LS1";
        line.runningBalance = " 6000";
        line.account = "C001";
        return line;
    }
};

TEST_F(SaveAllocatedChargesTest, LinesLandWhereTheyAreReadBack)
{
    post(hospitalLine("100", "CP", "3000.00"));
    post(hospitalLine("100", "AI", "3000.00"));
    post(hospitalLine("100", "WT", "60.00"));
    post(hospitalLine("100", "AI", "60.00"));
    post(FeePayment());
    post(hospitalLine("P200", "CD", "100"));

    // The stay's lines under the receipt, as an adjustment sums them.
    EXPECT_DOUBLE_EQ(scalar("Select sum(isnull(Amount,0)) as Amount from Billing..tbBillDailyBill where RefNum = "
                            "'LS1' and IDNum = '100'")
                         .toDouble(),
                     4040);
    // The doctor's number comes from companyOrDoctor; the line's item field, MM506, is not what
    // lands in ItemID.
    EXPECT_EQ(scalar("SELECT ItemID FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP'").toString(), "1001");
    EXPECT_DOUBLE_EQ(scalar("Select sum(isnull(Amount,0)) as Amount from Billing..tbBillOPDailyOut where RefNum = "
                            "'LS1' and IDNum = 'P200'")
                         .toDouble(),
                     100);
    // The receipt's deductions against the account, which the allocation window finds.
    EXPECT_EQ(scalar("Select count(*) from Billing..tbbillopdailyout where refnum = 'LS1' and revenueid in "
                     "('WT','CD') and idnum = 'C001'")
                  .toInt(),
              2);
    // The AI lines were posted without a stay and are found under the account instead, one paired
    // with CP and one with WT. This is also why they add nothing to the stay's 4040, which is 3000
    // + 60 + 980.
    EXPECT_EQ(scalar("Select count(*) from Billing..tbbillopdailyout where refnum = 'LS1' and revenueid = 'AI' "
                     "and idnum = 'C001'")
                  .toInt(),
              2);
    // Cash drawn from the lump sum; the stay's balances lowered.
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 6020);
    // The tax line lowers the hospital balance like cash: 5000 - 3000 - 60 = 1940. It draws no
    // cash, though, so the lump sum above is 10000 - 3000 - 980 = 6020.
    EXPECT_DOUBLE_EQ(scalar("SELECT HospBill FROM Billing..tbTolvPartition WHERE IDNum = '100'").toDouble(), 1940);
    // The fee balance falls by the 980 paid, from 1000 to 20; the 20 in the fee line's tax field
    // does not lower it.
    EXPECT_DOUBLE_EQ(scalar("SELECT ProfFee FROM Billing..tbTolvPartition WHERE IDNum = '100'").toDouble(), 20);
    EXPECT_DOUBLE_EQ(scalar("SELECT sum(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '100'").toDouble(), -4040);
    EXPECT_EQ(scalar("SELECT TransDate FROM Billing..tbBillDailyBill WHERE RevenueID = 'FP'").toDateTime().date(),
              QDate(2026, 12, 14));

    // An adjustment's negated cash line gives the lump sum back.
    post(hospitalLine("100", "CP", "-3000"));
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'").toDouble(), 9020);
}

TEST_F(SaveAllocatedChargesTest, TheBatchFormCarriesTheInvoice)
{
    AllocationLine line = hospitalLine("P200", "CP", "500");
    line.invoice = "TI-000001";
    post(line);
    EXPECT_EQ(scalar("SELECT InvoiceNum FROM Billing..tbBillOPDailyOut WHERE IDNum = 'P200'").toString(), "TI-000001");

    // An in-patient's bill line has no invoice of its own: its receivable line carries it, and a second line of the
    // same receipt, code and day takes its own invoice without stamping the first line's again.
    for (const char* invoice : {"TI-000002", "TI-000003"}) {
        // Both passes share receipt, code, amount and day, so the invoice alone tells the two
        // lines apart. Had the second pass stamped the first line again, the count for TI-000002
        // would be 0.
        AllocationLine inPatient = hospitalLine("100", "CP", "100");
        inPatient.postingDate = "12/14/2026";
        inPatient.invoice = invoice;
        post(inPatient);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE IDNum = '100' AND LineTable = 'I' AND "
                     "InvoiceNum = 'TI-000002'")
                  .toInt(),
              1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE IDNum = '100' AND LineTable = 'I' AND "
                     "InvoiceNum = 'TI-000003'")
                  .toInt(),
              1);
}

TEST_F(SaveAllocatedChargesTest, RefusedValuesRaiseAndWriteNothing)
{
    struct Case {
        const char* name;
        // Takes the line by reference, so the change reaches the very line that is then posted.
        std::function<void(AllocationLine&)> spoil;
    };
    // Each case breaks one field of a CP line that is otherwise accepted, so a refusal can be
    // traced to that field. An empty stay is refused here because the code is CP; the AI lines
    // above post without one.
    const Case cases[] = {
        {"empty amount", [](AllocationLine& l) { l.amount.clear(); }},
        {"text amount", [](AllocationLine& l) { l.amount = "1,0x"; }},
        {"unknown code", [](AllocationLine& l) { l.revenueCode = "ZZ"; }},
        {"bad patient type", [](AllocationLine& l) { l.patientType = "X"; }},
        {"stay line without stay", [](AllocationLine& l) { l.stay.clear(); }},
        {"no receipt", [](AllocationLine& l) { l.orNumber.clear(); }},
        {"bad posting date", [](AllocationLine& l) { l.postingDate = "13/45/2026"; }},
    };
    for (const Case& c : cases) {
        AllocationLine line = hospitalLine("100", "CP", "100");
        c.spoil(line);
        EXPECT_THROW(post(line), db::Error) << c.name;
    }
    // Sent as raw text, since AllocationLineStatement writes out the full list of values and
    // cannot produce a call this short.
    EXPECT_THROW(connection_->Execute("Billing..sp_TOLV_SaveAllocatedCharges 'I','100'"), db::Error);
    // Counted over the whole table after all the refusals, so a row left by any one of them would
    // show, under whatever stay or receipt.
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut").toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Billing..tbCashLumpSum").toDouble(), 10000);
}
