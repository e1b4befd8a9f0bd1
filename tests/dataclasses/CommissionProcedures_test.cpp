/*
 * Runs the data class calls of a commission run in their working order against the embedded
 * server: list the untagged lines of a period, collect the paid stays in a work table, take the
 * next number, tag the lines, then write the header and the counter. Each step uses what the one
 * before left in the tables, so the order matters. Searches hand out a shared result set by
 * reference, so it is read and closed before the next call.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsAccountStatus.h"
#include "dataclasses/clsDeleteProcedures.h"
#include "dataclasses/clsInsertProcedures.h"
#include "dataclasses/clsSearchProcedures.h"
#include "dataclasses/clsUpdateProcedures.h"

#include <QDateTime>

using dataclasses::SearchProcedures;

// The calls of a commission run, in its order, on the embedded server.
TEST_F(DataClassTest, ACommissionRunListsTagsRecordsAndMovesTheCounter)
{
    // Stay 1001 has a debit of 500 and a credit of 500, so it owes nothing; 1002 has debits only.
    // R2, late on 30 November, must still fall in the period, and R4, at midnight of 1 December,
    // must not. The 'OLD' row is there to be removed.
    exec({"insert into Patient_Data..tbPatient (IDNum, HospNum) values ('1001', '00000001')",
          "insert into Patient_Data..tbPatient (IDNum, HospNum) values ('1002', '00000002')",
          // Paid X-ray of 1001, unpaid X-ray of 1002, an ultrasound and an X-ray outside the period.
          "insert into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate) values "
          "('1001', 'R1', 'XR', 'CHEST', 'D', 500, '2026-11-05 09:00:00.000')",
          "insert into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate) values "
          "('1001', 'OR1', 'PY', '', 'C', 500, '2026-11-06 09:00:00.000')",
          "insert into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate) values "
          "('1002', 'R2', 'XR', 'SKULL', 'D', 700, '2026-11-30 23:10:00.000')",
          "insert into Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate) values "
          "('123B', 'R3', 'US', 'ABD', 'D', 900, '2026-11-10 09:00:00.000')",
          "insert into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, DrCr, Amount, TransDate) values "
          "('1002', 'R4', 'XR', 'HAND', 'D', 300, '2026-12-01 00:00:00.000')",
          "insert into Billing..tbTolvReceivableMorvik (IDNum) values ('OLD')",
          "insert into Billing..tbTolvLastCommissionNum (LastCommissionNum) values ('0000000041')"});
    auto& search = SearchProcedures();

    // Step 2: the X-ray lines of November not yet tagged, stay number first.
    shared::SharedRecordset& listed = search.Commission_Covered_By_Date_Range("11/01/2026", "11/30/2026", 1);
    // R1 and R2: the payment and the ultrasound are of another revenue, and R4 is too late.
    ASSERT_EQ(listed.RecordCount(), 2);
    EXPECT_EQ(listed.Fields(0).Name().toUpper(), "IDNUM");
    QStringList stays;
    for (; !listed.Eof(); listed.MoveNext())
        stays << listed.Fields(0).Text();
    // The stay numbers have been copied out, so the shared set is free for the calls that follow.
    listed.Close();
    EXPECT_EQ(stays, (QStringList{"1001", "1002"}));

    // Step 3: the work table emptied, then the fully paid stays added.
    dataclasses::DeleteProcedures().TbTolvReceivableMorvik();
    EXPECT_EQ(scalar("select count(*) from Billing..tbTolvReceivableMorvik").toInt(), 0);
    clsAccountStatus status;
    // A stay is added when its balance is zero or less, and also when the computation returns
    // false, in which case the balance is not looked at. Here 1001 comes to 500 - 500 = 0 and goes
    // in, while 1002 still owes and stays out.
    for (const QString& stay : stays)
        if (!status.ComputeDebitCreditAndBalance(stay) || status.BalanceWithMedicalFees <= lang::Currency())
            dataclasses::InsertProcedures().TbTolvReceivableMorvik(stay);
    EXPECT_EQ(scalar("select IDNum from Billing..tbTolvReceivableMorvik").toString(), "1001");
    EXPECT_EQ(scalar("select count(*) from Billing..tbTolvReceivableMorvik").toInt(), 1);

    // Step 4: the next number, then the tagging.
    shared::SharedRecordset& last = search.Commission_Last_Number();
    // "0000000041" reads as 41, and 42 is padded with zeros to ten places again.
    const int next = last.Fields("LastCommissionNum").Text().toInt() + 1;
    last.Close();
    const QString number = QStringLiteral("%1").arg(next, 10, 10, QLatin1Char('0'));
    EXPECT_EQ(number, "0000000042");
    // Takes the same period and search type as the listing. R2 fits both, but its stay is not in
    // the work table, so it keeps a null number and is listed again below.
    dataclasses::UpdateProcedures().Transactions_To_Be_Given_Commission("11/01/2026", "11/30/2026", number, 1);
    EXPECT_EQ(scalar("select CommissionNum from Billing..tbBillDailyBill where RefNum = 'R1'").toString(), number);
    EXPECT_TRUE(scalar("select CommissionNum from Billing..tbBillDailyBill where RefNum = 'R2'").isNull());
    shared::SharedRecordset& again = search.Commission_Covered_By_Date_Range("11/01/2026", "11/30/2026", 1);
    EXPECT_EQ(again.RecordCount(), 1); // the tagged line is no longer listed
    EXPECT_EQ(again.Fields(0).Text(), "1002");
    again.Close();

    // Step 5: the header and the counter.
    dataclasses::InsertProcedures().Commission(number, "11/01/2026", "11/30/2026", "12/13/2026", "08:05 AM", "XR");
    dataclasses::UpdateProcedures().Commission_Last_Number(number);
    EXPECT_EQ(scalar("select LastCommissionNum from Billing..tbTolvLastCommissionNum").toString(), number);
    // The counter's row is replaced, not joined by a second one.
    EXPECT_EQ(scalar("select count(*) from Billing..tbTolvLastCommissionNum").toInt(), 1);

    // Step 6 and reprint: the header read back.
    shared::SharedRecordset& run = search.Commission(number);
    ASSERT_EQ(run.RecordCount(), 1);
    EXPECT_EQ(run.Fields("StartDate").Value().toDateTime().date(), QDate(2026, 11, 1));
    EXPECT_EQ(run.Fields("EndingDate").Value().toDateTime().date(), QDate(2026, 11, 30));
    // The run date is stored with the time of the run in it, while runtime keeps the time as the
    // text given.
    EXPECT_EQ(run.Fields("Rundate").Value().toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(8, 5)));
    EXPECT_EQ(run.Fields("runtime").Text(), "08:05 AM");
    EXPECT_EQ(run.Fields("RevenueID").Text(), "XR");
    run.Close();
    // A number without a header gives an open set with no rows, which still has to be closed; the
    // next line does so through the shared set.
    EXPECT_EQ(search.Commission("0000000043").RecordCount(), 0);
    shared::SearchRecordset().Close();

    // The ultrasound search type lists the out-patient ultrasound.
    shared::SharedRecordset& us = search.Commission_Covered_By_Date_Range("11/1/2026", "11/30/2026", 2);
    // R3 comes from the out-patient table, so the search covers both billing tables.
    EXPECT_EQ(us.RecordCount(), 1);
    EXPECT_EQ(us.Fields(0).Text(), "123B");
    us.Close();
    // The inserts, updates and deletes leave their own shared set closed.
    EXPECT_FALSE(shared::ActionRecordset().IsOpen());
}

// On an empty counter table the update has no row to change and has to add one, or the first
// number would be lost.
TEST_F(DataClassTest, TheCommissionCounterIsWrittenWhenItHasNoRow)
{
    shared::SharedRecordset& none = SearchProcedures().Commission_Last_Number();
    EXPECT_EQ(none.RecordCount(), 0);
    none.Close();
    dataclasses::UpdateProcedures().Commission_Last_Number("0000000001");
    EXPECT_EQ(scalar("select LastCommissionNum from Billing..tbTolvLastCommissionNum").toString(), "0000000001");
}
