#include "ServerFixture.h"
#include "StoredValueText.h"

#include "platform/db/Error.h"

#include <QDateTime>

// What a typed column keeps, whatever shape the statement that writes it has: the shapes a window's statement and
// a procedure's own take beyond the plain insert, update and insert from a query.
namespace {

class TypedServerReviewTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        db->RunNative(QStringLiteral("CREATE TABLE Billing.tbTypedReview (Code varchar(10) COLLATE TSQL_CI, Qty int, "
                                     "Amount money, Rate numeric(5,2), Flag bit, Posted datetime)"));
        // a work table of texts, as a window or a procedure fills one before copying it into a stored table
        db->RunNative(QStringLiteral("CREATE TABLE Billing.tbTypedReviewWork (Code varchar(20) COLLATE TSQL_CI, "
                                     "V varchar(20) COLLATE TSQL_CI)"));
    }

    // The statement's refusal, or "" when it ran.
    QString run(const QString& sql)
    {
        try {
            db->Execute(sql);
        } catch (const db::Error& e) {
            return e.Description();
        }
        return {};
    }

    // Every row as "Code Qty Amount Rate Flag Posted", in code order.
    QStringList kept()
    {
        QStringList out;
        for (const auto& row :
             rows("SELECT Code, Qty, Amount, Rate, Flag, Posted FROM Billing..tbTypedReview ORDER BY Code")) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << server_tests::StoredValueText(v);
            out << cells.join(' ');
        }
        return out;
    }
};

} // namespace

// A statement of any shape writing a value into a typed column keeps what the hospital's server keeps of it, or is
// refused whole: nothing of a refused statement stays, and the row it would have changed keeps what it held.
TEST_F(TypedServerReviewTest, EveryShapeOfWriteIsTypedOrRefusedWhole)
{
    const struct {
        const char* shape;
        const char* statement;
        const char* refusal; // a part of the server's message; "" when it runs
        const char* rowA;    // what row A holds afterwards ("" when there is none)
    } cases[] = {
        {"insert without a column list", "INSERT INTO Billing..tbTypedReview VALUES ('B', 'ABC', 1, 1, 0, NULL)",
         "'ABC' to data type int", "A 1 1.0000 1 0 NULL"},
        {"insert of several rows, the last one bad",
         "INSERT INTO Billing..tbTypedReview (Code, Qty) VALUES ('B', 1), ('C', 'ABC')", "'ABC' to data type int",
         "A 1 1.0000 1 0 NULL"},
        {"insert of a numeric without a column list",
         "INSERT INTO Billing..tbTypedReview VALUES ('B', 1, 1, 1000, 0, NULL)", "overflow", "A 1 1.0000 1 0 NULL"},
        {"update of an int past its range", "UPDATE Billing..tbTypedReview SET Qty = Qty + 2147483647", "overflow",
         "A 1 1.0000 1 0 NULL"},
        {"update by a subquery", "UPDATE Billing..tbTypedReview SET Rate = (SELECT '2.675')", "",
         "A 1 1.0000 2.6800 0 NULL"},
        {"update by a subquery giving text", "UPDATE Billing..tbTypedReview SET Amount = (SELECT 'ABC')",
         "Cannot convert a char value to money", "A 1 1.0000 1 0 NULL"},
        {"update of two columns, one bad", "UPDATE Billing..tbTypedReview SET Amount = 5, Posted = 'ABC'",
         "Conversion failed when converting date", "A 1 1.0000 1 0 NULL"},
        {"update of a bit by a number", "UPDATE Billing..tbTypedReview SET Flag = Qty + 1", "", "A 1 1.0000 1 1 NULL"},
        {"insert from a union, the second row bad",
         "INSERT INTO Billing..tbTypedReview (Code, Rate) SELECT 'B', 1 UNION ALL SELECT 'C', 1000", "overflow",
         "A 1 1.0000 1 0 NULL"},
        {"a numeric from money", "UPDATE Billing..tbTypedReview SET Rate = Amount * 12.345", "",
         "A 1 1.0000 12.3500 0 NULL"},
        {"a numeric from money beyond its digits", "UPDATE Billing..tbTypedReview SET Rate = Amount * 999.999",
         "overflow", "A 1 1.0000 1 0 NULL"},
        {"a bit from a word", "UPDATE Billing..tbTypedReview SET Flag = 'yes'", "'yes' to data type bit",
         "A 1 1.0000 1 0 NULL"},
        {"empty text into int and money", "UPDATE Billing..tbTypedReview SET Qty = '', Amount = ''", "",
         "A 0 0.0000 1 0 NULL"},
        {"empty text into datetime", "UPDATE Billing..tbTypedReview SET Posted = ''", "",
         "A 1 1.0000 1 0 1900-01-01 00:00:00.000"},
        {"empty text into numeric", "UPDATE Billing..tbTypedReview SET Rate = ''", "to numeric", "A 1 1.0000 1 0 NULL"},
        {"a decimal text into int", "UPDATE Billing..tbTypedReview SET Qty = '12.9'", "'12.9' to data type int",
         "A 1 1.0000 1 0 NULL"},
        {"an unseparated date", "UPDATE Billing..tbTypedReview SET Posted = '20261231'", "",
         "A 1 1.0000 1 0 2026-12-31 00:00:00.000"},
    };
    QStringList faults;
    for (const auto& c : cases) {
        db->RunNative(QStringLiteral("DELETE FROM Billing.tbTypedReview"));
        db->RunNative(QStringLiteral(
            "INSERT INTO Billing.tbTypedReview (Code, Qty, Amount, Rate, Flag) VALUES ('A', 1, 1, 1, 0)"));
        const QString refusal = run(QString::fromUtf8(c.statement));
        const QStringList all = kept();
        const bool refusedAsWanted = *c.refusal ? refusal.contains(QLatin1String(c.refusal)) : refusal.isEmpty();
        const bool keptAsWanted =
            *c.refusal ? all == QStringList{QString::fromUtf8(c.rowA)} : all.value(0) == QString::fromUtf8(c.rowA);
        if (!refusedAsWanted || !keptAsWanted)
            faults << QStringLiteral("%1: refusal '%2', kept [%3]").arg(c.shape, refusal, all.join(" | "));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A value chosen by a CASE is written as any other value: the numeric(5,2) rate keeps two decimals, text that is no
// number is refused in the int column and the row keeps what it held.
TEST_F(TypedServerReviewTest, AValueChosenByACaseIsTypedAsItsColumn)
{
    db->RunNative(
        QStringLiteral("INSERT INTO Billing.tbTypedReview (Code, Qty, Amount, Rate, Flag) VALUES ('A', 1, 1, 1, 0)"));
    EXPECT_EQ(run("UPDATE Billing..tbTypedReview SET Rate = CASE WHEN Code = 'A' THEN 12.345 ELSE 0 END").toStdString(),
              "");
    EXPECT_EQ(kept().join(" | ").toStdString(), "A 1 1.0000 12.3500 0 NULL");
    EXPECT_TRUE(run("UPDATE Billing..tbTypedReview SET Qty = CASE WHEN Code = 'A' THEN 'ABC' ELSE '0' END")
                    .contains(QLatin1String("'ABC' to data type int")));
    EXPECT_EQ(kept().join(" | ").toStdString(), "A 1 1.0000 12.3500 0 NULL");
    EXPECT_NE(run("INSERT INTO Billing..tbTypedReview (Code, Rate) SELECT 'B', CASE WHEN 1 = 1 THEN 1000 END"),
              QString());
    EXPECT_EQ(kept().join(" | ").toStdString(), "A 1 1.0000 12.3500 0 NULL");
}

// A work table of texts, as a procedure or a window fills one, copied into a stored table: by an insert from it and
// by an update from a query of it. Each value is kept as the stored column keeps it, or the copy refused whole.
TEST_F(TypedServerReviewTest, AWorkTableCopiedIntoAStoredOneIsTyped)
{
    const struct {
        const char* value; // the work table's text for every typed column it is copied into
        const char* column;
        const char* refusal;
        const char* keptA; // what row A's column holds afterwards
    } cases[] = {
        {"2.675", "Rate", "", "2.6800"},
        {"-2.675", "Rate", "", "-2.6800"},
        {"1000", "Rate", "overflow", "1"},
        {"ABC", "Rate", "numeric", "1"},
        {"ABC", "Qty", "'ABC' to data type int", "1"},
        {"3000000000", "Qty", "overflow", "1"},
        {"ABC", "Amount", "money", "1.0000"},
        {"100.00005", "Amount", "", "100.0001"},
        {"-0.00005", "Amount", "", "-0.0001"},
        {"ABC", "Posted", "date", "NULL"},
        {"5", "Flag", "", "1"},
    };
    QStringList faults;
    for (const auto& c : cases) {
        for (const QString& way : {QStringLiteral("insert"), QStringLiteral("update")}) {
            db->RunNative(QStringLiteral("DELETE FROM Billing.tbTypedReview"));
            if (way == QLatin1String("update"))
                db->RunNative(QStringLiteral(
                    "INSERT INTO Billing.tbTypedReview (Code, Qty, Amount, Rate, Flag) VALUES ('A', 1, 1, 1, 0)"));
            db->RunNative(QStringLiteral("DELETE FROM Billing.tbTypedReviewWork"));
            ASSERT_EQ(
                run(QStringLiteral("INSERT INTO Billing..tbTypedReviewWork (Code, V) VALUES ('A', '%1')").arg(c.value))
                    .toStdString(),
                "");
            const QString column = QString::fromLatin1(c.column);
            const QString refusal = way == QLatin1String("update")
                                        ? run(QStringLiteral("UPDATE Billing..tbTypedReview SET %1 = (SELECT w.V FROM "
                                                             "Billing..tbTypedReviewWork w WHERE w.Code = 'A')")
                                                  .arg(column))
                                        : run(QStringLiteral("INSERT INTO Billing..tbTypedReview (Code, %1) SELECT "
                                                             "Code, V FROM Billing..tbTypedReviewWork")
                                                  .arg(column));
            QStringList all;
            for (const auto& row : rows(QStringLiteral("SELECT %1 FROM Billing..tbTypedReview").arg(column)))
                all << server_tests::StoredValueText(row.value(0));
            // a refused insert leaves no row; a refused update leaves row A as it was
            const QStringList wanted = *c.refusal && way == QLatin1String("insert")
                                           ? QStringList{}
                                           : QStringList{QString::fromLatin1(c.keptA)};
            const bool refusedAsWanted = *c.refusal ? refusal.contains(QLatin1String(c.refusal)) : refusal.isEmpty();
            if (!refusedAsWanted || all != wanted)
                faults << QStringLiteral("%1 of '%2' into %3: refusal '%4', kept [%5]")
                              .arg(way, c.value, column, refusal, all.join(" | "));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A rental assessment line as the assessment window sends it, with each of its typed values at and beyond what its
// column keeps: the quantity a numeric(18,2), the amount money, the date a datetime, the reference 20 characters.
// A value the hospital's server refuses leaves no line; one it keeps is kept as it keeps it.
TEST_F(TypedServerReviewTest, ARentalLineKeepsItsTypedValuesOrIsRefusedWithoutALine)
{
    const struct {
        const char* ref;
        const char* date;
        const char* amount;
        const char* quantity;
        const char* refusal; // "" when the line is kept
        const char* keptQuantity;
    } cases[] = {
        {"R1", "12/01/2026", "1500", "2.675", "", "2.6800"},
        {"R1", "12/01/2026", "1500", "-2.675", "", "-2.6800"},
        {"R1", "12/01/2026", "1500", "0.005", "", "0.0100"},
        {"R1", "12/01/2026", "922337203685477.5807", "1", "", "1"},
        {"R1", "12/01/2026", "1500", "ABC", "numeric", ""},
        {"R1", "12/01/2026", "1500", "12345678901234567", "overflow", ""},
        {"R1", "12/01/2026", "ABC", "1", "money", ""},
        {"R1", "12/01/2026", "922337203685477.5808", "1", "overflow", ""},
        {"R23456789012345678901", "12/01/2026", "1500", "1", "truncated", ""},
    };
    QStringList faults;
    for (const auto& c : cases) {
        db->RunNative(QStringLiteral("DELETE FROM Billing.tbCashAssessment"));
        const QString refusal =
            run(QStringLiteral("BILLING..sp_Tolv_SaveBill 'T001', 'T001B', 'DELA CRUZ, ANA', '%1', '28', '%2', "
                               "'00123', '%3', '%4', 'CR-301', '1001', ''")
                    .arg(c.ref, c.date, c.amount, c.quantity));
        QStringList all;
        for (const auto& row : rows("SELECT Quantity, TransDate FROM Billing..tbCashAssessment"))
            all << server_tests::StoredValueText(row.value(0)) + " dated " +
                       server_tests::StoredValueText(row.value(1));
        const bool refusedAsWanted = *c.refusal ? refusal.contains(QLatin1String(c.refusal)) : refusal.isEmpty();
        const bool keptAsWanted =
            *c.refusal ? all.isEmpty() : all.size() == 1 && all[0].startsWith(QLatin1String(c.keptQuantity) + " ");
        if (!refusedAsWanted || !keptAsWanted)
            faults << QStringLiteral("%1 %2 %3 %4: refusal '%5', kept [%6]")
                          .arg(c.ref, c.date, c.amount, c.quantity, refusal, all.join(" | "));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The interest on an unpaid bill is its balance times the rate per cent, rounded to the cent with halves away from
// zero as the hospital's server rounds a decimal: every case here is a half cent exactly, which a binary product
// puts just below the half for some of them.
TEST_F(TypedServerReviewTest, TheInterestOfAnUnpaidBillRoundsAnExactHalfCentAwayFromZero)
{
    const struct {
        const char* balance;
        const char* rate;
        const char* interest;
    } cases[] = {
        {"1000.50", "1.5", "15.0100"}, {"333.33", "1.5", "5.0000"},        {"100.10", "5", "5.0100"},
        {"-100.10", "5", "-5.0100"},   {"267.50", "1", "2.6800"},          {"100.50", "1", "1.0100"},
        {"1.45", "10", "0.1500"},      {"8.05", "10", "0.8100"},           {"0.01", "50", "0.0100"},
        {"-0.01", "50", "-0.0100"},    {"1234567.85", "0.1", "1234.5700"},
    };
    QStringList faults;
    for (const auto& c : cases) {
        db->RunNative(QStringLiteral("DELETE FROM Billing.tbTolvUnpaidBills"));
        db->Execute(QStringLiteral("INSERT INTO Billing..tbTolvUnpaidBills (EmployeeID, HospNum, IDNUM, PxName, "
                                   "Amount, Include) VALUES ('00123', 'H1', '1', 'A', %1, 'YES')")
                        .arg(c.balance));
        const auto list = rows(QStringLiteral("BILLING..TOLV_LoadUnpaidBills '00123', '%1'").arg(c.rate));
        const QString got = server_tests::StoredValueText(list.value(0).value(4));
        if (got != QLatin1String(c.interest))
            faults << QStringLiteral("%1 at %2%: %3, not %4").arg(c.balance, c.rate, got, c.interest);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A receipt of 1.00 allocated in ten cash lines of 0.10 each: every line is drawn, the receipt has exactly nothing
// left, and an eleventh cent is refused; the lines add up to the receipt to the cent.
TEST_F(TypedServerReviewTest, AReceiptDrawnInTenthsIsSpentToTheCentAndNoFurther)
{
    for (const char* sql :
         {"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')",
          "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')",
          "INSERT INTO Billing..tbCashORMaster (RefNum, Amount) VALUES ('LS1', 1)",
          "INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, Amount) VALUES ('LS1', 'C001', 'C001', "
          "1)",
          "INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary, Amount, HospBill, ProfFee) VALUES "
          "('100', 'C001', 1, 20000, 20000, 0)"})
        db->Execute(sql);
    auto cashLine = [](const QString& amount) {
        return "Billing..sp_TOLV_SaveAllocatedCharges 'I','100','00001234','CP','" + amount +
               "','00123','C','HM801','H','','AR','C001','LS1',' 6500','C001','',0,0,0,''";
    };
    for (int line = 1; line <= 10; ++line)
        EXPECT_EQ(run(cashLine("0.10")), QString()) << "line " << line;
    EXPECT_EQ(server_tests::StoredValueText(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'")),
              QStringLiteral("0.0000"));
    EXPECT_NE(run(cashLine("0.01")), QString());
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'").toInt(), 10);
    EXPECT_EQ(
        server_tests::StoredValueText(scalar("SELECT sum(Amount) FROM Billing..tbBillDailyBill WHERE RefNum = 'LS1'")),
        QStringLiteral("1.0000"));
    EXPECT_EQ(server_tests::StoredValueText(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'LS1'")),
              QStringLiteral("0.0000"));
}

// The card list of doctors' fees: the tax withheld and the card's charge are each the fee times its rate rounded
// once to the cent with halves away from zero, the card's rate kept to the two decimals of its column, and the net
// is the fee less both, exactly, negative fees too.
TEST_F(TypedServerReviewTest, TheCardListsTaxChargeAndNetAreExactToTheCent)
{
    const struct {
        const char* doctor;
        const char* taxRate;
        const char* fee;
        const char* cardRate; // as the cashier typed it
        const char* tax;
        const char* net;
    } cases[] = {
        {"D01", "5", "1234.50", "0", "61.7300", "1172.7700"}, {"D02", "5", "100.10", "0", "5.0100", "95.0900"},
        {"D03", "10", "8.05", "0", "0.8100", "7.2400"},       {"D04", "10", "1.45", "0", "0.1500", "1.3000"},
        {"D05", "1", "267.50", "0", "2.6800", "264.8200"},    {"D06", "0.5", "1000.10", "0", "5.0000", "995.1000"},
        {"D07", "5", "-100.10", "0", "-5.0100", "-95.0900"},  {"D08", "0", "1000", "2.675", "0.0000", "973.2000"},
        {"D09", "10", "0.05", "10", "0.0100", "0.0300"},
    };
    for (const auto& c : cases) {
        db->Execute(QStringLiteral("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, "
                                   "WithholdingTax) VALUES ('%1', 'DOCTOR', '%1', %2)")
                        .arg(c.doctor, c.taxRate));
        db->Execute(QStringLiteral("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, "
                                   "PatientClass, PaymentType, Amount, Rate) VALUES ('12/01/2026', '%1', '100', "
                                   "'CRUZ, JUAN', 'I', 'CD', %2, '%3')")
                        .arg(c.doctor, c.fee, c.cardRate));
    }
    QStringList got;
    for (const auto& row : rows("BILLING..sp_Bill_DoctorsReport_Card '12/01/2026', '12/31/2026', 'I'"))
        got << QStringLiteral("%1 tax %2 net %3")
                   .arg(row.value(2).toString(), server_tests::StoredValueText(row.value(8)),
                        server_tests::StoredValueText(row.value(10)));
    QStringList wanted;
    for (const auto& c : cases)
        wanted << QStringLiteral("%1 tax %2 net %3").arg(c.doctor, c.tax, c.net);
    EXPECT_EQ(got, wanted);
}

// A commission run numbered beyond the int counter the numbers are kept in is refused whole: no run is recorded and
// the counter keeps the last number; the largest number the counter holds is run and kept.
TEST_F(TypedServerReviewTest, ACommissionNumberBeyondItsCounterLeavesNoRun)
{
    db->Execute("INSERT INTO Billing..tbTolvCommissionNumber (LastCommissionNum) VALUES (41)");
    auto generate = [&](const QString& number) {
        return run(QStringLiteral("BILLING..spTolv_GenerateDoctorsCommisionPaid '12/01/2026', '12/31/2026', '%1', "
                                  "'MD', '1001'")
                       .arg(number));
    };
    for (const char* number : {"3000000000", "2147483648", "12345678901"}) {
        SCOPED_TRACE(number);
        EXPECT_NE(generate(QString::fromLatin1(number)), QString());
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvCommission").toInt(), 0);
        EXPECT_EQ(scalar("SELECT LastCommissionNum FROM Billing..tbTolvCommissionNumber").toString(), "41");
    }
    EXPECT_EQ(generate("2147483647"), QString());
    EXPECT_EQ(scalar("SELECT CommissionNum FROM Billing..tbTolvCommission").toString(), "2147483647");
    EXPECT_EQ(scalar("SELECT LastCommissionNum FROM Billing..tbTolvCommissionNumber").toString(), "2147483647");
}

// A date sent to a procedure that is no date (a typing slip, 30 February) is refused with the server's message and
// nothing is written, as the hospital's server refuses it at the procedure's datetime value: never kept as
// 1 January 1900, nor dropped as no date.
TEST_F(TypedServerReviewTest, ADateThatIsNoDateIsRefusedByEveryProcedureThatKeepsOne)
{
    // a patient whose master data the updates below would change
    db->RunNative(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum) VALUES ('00001001')"));
    const struct {
        const char* statement; // %1 is the date
        const char* kept;      // what the procedure's row would keep, read as the count of rows
    } cases[] = {
        {"BILLING..sp_Tolv_SaveBill 'T001', 'T001B', 'DELA CRUZ, ANA', 'R1', '28', '%1', '00123', '1500', '1', "
         "'CR-301', '1001', ''",
         "SELECT count(*) FROM Billing..tbCashAssessment"},
        {"BILLING..Billing_SaveLOAInfo '100', 'AP-1', '5000', '%1', 'PINEDA', '12/02/2026', 'OK', '', '00123', "
         "'C001', 'NEW'",
         "SELECT count(*) FROM Billing..tbTolvLOAInfo"},
        {"BILLING..Billing_SaveLOAInfo '100', 'AP-1', '5000', '12/01/2026', 'PINEDA', '%1', 'OK', '', '00123', "
         "'C001', 'NEW'",
         "SELECT count(*) FROM Billing..tbTolvLOAInfo"},
        {"BILLING..sp_TOLV_SaveZoning '100', 'Z1', '%1', '5000', '1000'", "SELECT count(*) FROM Billing..tbTolvZoning"},
        {"BILLING..sp_BILLING_SaveHMO_Ver1 '100', 'LB', 'LB1', 'CBC', '500', '0', '500', '0', '0', 'D', '', '0', '', "
         "'C001', '0', '%1'",
         "SELECT count(*) FROM Billing..tbBillHMOCharges_Ver1"},
        {"BILLING..spPre_SavePackage '100','PH','PH-002','PHARMACY','520.00','1','PK001','0','','%1'",
         "SELECT count(*) FROM Billing..tbPackage_Transaction"},
        {"Billing..sp_TOLV_UpdateMasterFile '00001001','CRUZ','ANA','SANTOS','1 MAIN ST','','1000','F','%1','76','1',"
         "'SSS-1'",
         "SELECT count(*) FROM Patient_Data..tbMaster WHERE LastName = 'CRUZ'"},
        {"Patient_Data..sp_Tolv_Update_Master_File_Info '00001001','12 RIZAL ST','SAN ROQUE','1600','555-0101','%1',"
         "'33-1234','WELDER','','B','ANA CRUZ','','','','','','','','','','','','','','','NEPHEW',''",
         "SELECT count(*) FROM Patient_Data..tbMaster WHERE Housestreet = '12 RIZAL ST'"},
    };
    QStringList faults;
    for (const auto& c : cases) {
        for (const char* date : {"ABC", "02/30/2026"}) {
            const QString statement = QString::fromLatin1(c.statement).arg(QLatin1String(date));
            const QString refusal = run(statement);
            const int rowsKept = scalar(QString::fromLatin1(c.kept)).toInt();
            if (!refusal.contains(QLatin1String("date")) || rowsKept != 0)
                faults << QStringLiteral("%1: refusal '%2', %3 row(s) kept").arg(statement, refusal).arg(rowsKept);
            for (const char* table : {"tbCashAssessment", "tbTolvLOAInfo", "tbTolvZoning", "tbBillHMOCharges_Ver1",
                                      "tbPackage_Transaction"})
                db->RunNative(QStringLiteral("DELETE FROM Billing.%1").arg(QLatin1String(table)));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A CASE in the select list of an insert from a query is typed as the column it goes into, as an UPDATE's SET types
// it: its WHEN compares what it compares (text with text, never read as the column's number or date), and each THEN
// and ELSE is kept as the column keeps it or refused with the server's message.
TEST_F(TypedServerReviewTest, ACaseInAnInsertFromAQueryIsTypedAsItsColumn)
{
    db->RunNative(QStringLiteral("INSERT INTO Billing.tbTypedReviewWork (Code, V) VALUES ('A', 'ABC'), ('B', '7')"));
    const struct {
        const char* column;
        const char* value;   // the select list's CASE
        const char* kept;    // the rows kept, as kept() reads them; "" when refused
        const char* refusal; // part of the server's message when refused
    } cases[] = {
        {"Qty", "CASE WHEN V = 'ABC' THEN 1 ELSE 2 END", "A 1 NULL NULL NULL NULL|B 2 NULL NULL NULL NULL", ""},
        {"Qty", "CASE WHEN V = 'ABC' THEN V + '1' ELSE V END AS Q", "", "to data type int"},
        {"Rate", "DISTINCT CASE WHEN V <> 'ABC' THEN 2.675 ELSE NULL END",
         "A NULL NULL NULL NULL NULL|B NULL NULL 2.6800 NULL NULL", ""},
        {"Rate", "CASE WHEN V = 'ABC' THEN 1000 END", "", "Arithmetic overflow"},
        {"Amount", "CASE WHEN V = 'ABC' THEN 100.00005 ELSE 0 END",
         "A NULL 100.0001 NULL NULL NULL|B NULL 0.0000 NULL NULL NULL", ""},
        {"Posted", "CASE WHEN V = 'ABC' THEN '12/31/2026' END",
         "A NULL NULL NULL NULL 2026-12-31 00:00:00.000|B NULL NULL NULL NULL NULL", ""},
        {"Flag", "CASE WHEN V = '7' THEN 5 ELSE 0 END", "A NULL NULL NULL 0 NULL|B NULL NULL NULL 1 NULL", ""},
    };
    QStringList faults;
    for (const auto& c : cases) {
        db->RunNative(QStringLiteral("DELETE FROM Billing.tbTypedReview"));
        const QString statement =
            QStringLiteral("INSERT INTO Billing..tbTypedReview (Code, %1) SELECT %2%3 FROM Billing..tbTypedReviewWork")
                .arg(QLatin1String(c.column),
                     QString::fromLatin1(c.value).startsWith(QLatin1String("DISTINCT")) ? "DISTINCT Code, " : "Code, ",
                     QString::fromLatin1(c.value).remove(QLatin1String("DISTINCT ")));
        const QString refusal = run(statement);
        const QString got = kept().join(u'|');
        if (got != QLatin1String(c.kept) || !refusal.contains(QLatin1String(c.refusal)) ||
            (*c.refusal == 0 && !refusal.isEmpty()))
            faults << QStringLiteral("%1: kept '%2', refusal '%3'").arg(statement, got, refusal);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A number sent to a procedure that is no number ('ABC', '12x') is refused with the server's message and nothing is
// written, as the hospital's server refuses it at the procedure's int or float value: never kept or looked up as 0.
TEST_F(TypedServerReviewTest, ANumberThatIsNoNumberIsRefusedByEveryProcedureThatReadsOne)
{
    db->RunNative(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName) VALUES ('D900', 'REYES')"));
    QStringList settings(39, QStringLiteral("'1'"));
    settings[0] = QStringLiteral("'U9'");
    settings[29] = QStringLiteral("'A'");
    settings[5] = QStringLiteral("'%1'");
    QStringList doctor(48, QStringLiteral("''"));
    doctor[0] = QStringLiteral("'D901'");
    doctor[36] = QStringLiteral("'%1'");
    const struct {
        QString statement; // %1 is the number
        const char* kept;  // what the procedure would have written, read as a count of rows
    } cases[] = {
        {"BILLING..spBilling_SaveUserSettings " + settings.join(", "),
         "SELECT count(*) FROM Billing..tbFinancialUserSettings WHERE UserID = 'U9'"},
        {"build_file..sp_Bui_Insert_Doctor " + doctor.join(", "),
         "SELECT count(*) FROM Build_File..tbCoDoctor WHERE DoctorID = 'D901'"},
        {"BILLING..TOLV_Update_Doctor 'D900', '0', '0', '0', '0', '0', 'R1', '%1', '0', '0'",
         "SELECT count(*) FROM Build_File..tbCoDoctor WHERE RoomId = 'R1'"},
        {"BILLING..sp_billing_searchcompany 'A', '%1'", "SELECT 0"},
    };
    QStringList faults;
    for (const auto& c : cases) {
        for (const char* number : {"ABC", "12x"}) {
            const QString statement = c.statement.arg(QLatin1String(number));
            const QString refusal = run(statement);
            const int rowsKept = scalar(QString::fromLatin1(c.kept)).toInt();
            if (!refusal.contains(QLatin1String("Error converting data type varchar to")) || rowsKept != 0)
                faults << QStringLiteral("%1: refusal '%2', %3 row(s) kept").arg(statement, refusal).arg(rowsKept);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    // what the caller's text says is taken: blanks around a number, and an empty value as 0
    EXPECT_EQ(run(cases[0].statement.arg(QLatin1String(" 0 "))), QString());
    EXPECT_EQ(scalar("SELECT Consolidate FROM Billing..tbFinancialUserSettings WHERE UserID = 'U9'").toInt(), 0);
    EXPECT_EQ(run(cases[2].statement.arg(QString())), QString());
    EXPECT_EQ(scalar("SELECT count(*) FROM Build_File..tbCoDoctor WHERE RoomId = 'R1'").toInt(), 1);
}

// A salary deduction's update writes its amortization, count of payments and amount granted into the preparation its
// sequence names; a sequence that is no number is refused and changes no preparation.
TEST_F(TypedServerReviewTest, APayrollDeductionsUpdateChangesThePreparationItsSequenceNames)
{
    db->RunNative(QStringLiteral("INSERT INTO Billing.tbPayrollDeduct (SequenceNum, IDNum, AmountGranted, Payments, "
                                 "Amortization) VALUES (0, '100', 0, 0, 0), (7, '100', 900, 3, 300)"));
    const auto preparations = [&] {
        QStringList out;
        for (const auto& row : rows("SELECT SequenceNum, Amortization, Payments, AmountGranted FROM "
                                    "Billing..tbPayrollDeduct ORDER BY SequenceNum")) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << server_tests::StoredValueText(v);
            out << cells.join(' ');
        }
        return out;
    };
    EXPECT_EQ(run("Billing..sp_Tolv_UpdatePayrollDeduct '7', '250', '4', '1000'"), QString());
    const QStringList updated{"0 0.0000 0 0.0000", "7 250.0000 4 1000.0000"};
    EXPECT_EQ(preparations(), updated);
    EXPECT_TRUE(run("Billing..sp_Tolv_UpdatePayrollDeduct 'ABC', '1', '1', '1'").contains("varchar to int"));
    EXPECT_TRUE(run("Billing..sp_Tolv_RevokePayrollDeduct '7x'").contains("varchar to int"));
    EXPECT_EQ(preparations(), updated);
}

// A letter of authority whose amount is no money, or beyond the money range, is refused and leaves no letter: the
// control number it was given is taken back with it.
TEST_F(TypedServerReviewTest, ALetterOfAuthorityWhoseAmountIsNoMoneyLeavesNoLetter)
{
    for (const char* amount : {"ABC", "1-2", "922337203685477.5808"}) {
        const QString refusal = run(QStringLiteral("BILLING..Billing_SaveLOAInfo '100', 'AP-1', '%1', '12/01/2026', "
                                                   "'PINEDA', '12/02/2026', 'OK', '', '00123', 'C001', 'NEW'")
                                        .arg(amount));
        EXPECT_FALSE(refusal.isEmpty()) << amount;
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLOAInfo").toInt(), 0) << amount;
    }
    EXPECT_EQ(run("BILLING..Billing_SaveLOAInfo '100', 'AP-1', '922337203685477.5807', '12/01/2026', 'PINEDA', "
                  "'12/02/2026', 'OK', '', '00123', 'C001', 'NEW'")
                  .toStdString(),
              "");
    EXPECT_EQ(scalar("SELECT ControlNum FROM Billing..tbTolvLOAInfo").toString().toStdString(), "00000001");
}

namespace {

class RentalChargingReviewTest : public TypedServerReviewTest {
protected:
    void doctor(const char* id, const char* rent, const char* taxRate)
    {
        db->Execute(QStringLiteral("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, GrossRental, "
                                   "RentalWTax) VALUES ('%1', 'DOCTOR', '%1', %2, %3)")
                        .arg(id, rent, taxRate));
    }
    // Every assessment line as "ref doctor revenue amount".
    QStringList assessed()
    {
        QStringList out;
        for (const auto& row : rows("SELECT RefNum, DoctorID, RevenueID, Amount FROM Billing..tbCashAssessment "
                                    "ORDER BY RefNum, RevenueID"))
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                            server_tests::StoredValueText(row.value(3)));
        return out;
    }
};

} // namespace

// The tax withheld from a month's rent is the rent times the rate rounded to the cent with halves away from zero,
// each exactly half a cent here.
TEST_F(RentalChargingReviewTest, TheRentsWithheldTaxRoundsAHalfCentAwayFromZero)
{
    db->Execute("INSERT INTO Billing..tbAssessmentNum (RentalNum) VALUES (100)");
    doctor("D1", "10000.10", "5");
    doctor("D2", "12345.50", "5");
    doctor("D3", "0.10", "5");
    doctor("D4", "1234567.85", "0.1");
    ASSERT_EQ(run("BILLING..sp_Cash_RentalCharging '12/31/2026', '00123'").toStdString(), "");
    EXPECT_EQ(assessed().join('\n').toStdString(), "101R D1 28 10000.1000\n101R D1 WT -500.0100\n"
                                                   "102R D2 28 12345.5000\n102R D2 WT -617.2800\n"
                                                   "103R D3 28 0.1000\n103R D3 WT -0.0100\n"
                                                   "104R D4 28 1234567.8500\n104R D4 WT -1234.5700");
}

// The assessment counter is an int: a run that would number an assessment beyond it is refused whole, with no
// assessment, no log of the run and the counter as it was.
TEST_F(RentalChargingReviewTest, ARunBeyondTheAssessmentCounterLeavesNothing)
{
    db->Execute("INSERT INTO Billing..tbAssessmentNum (RentalNum) VALUES (2147483646)");
    doctor("D1", "1000", "0");
    doctor("D2", "2000", "0");
    const QString refusal = run("BILLING..sp_Cash_RentalCharging '12/31/2026', '00123'");
    EXPECT_TRUE(refusal.contains(QLatin1String("overflow"))) << refusal.toStdString();
    EXPECT_EQ(assessed().join('\n').toStdString(), "");
    EXPECT_EQ(scalar("SELECT RentalNum FROM Billing..tbAssessmentNum").toString().toStdString(), "2147483646");
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbBillRentalAssessLog").toInt(), 0);
}

// A stay's hospital bill for a salary deduction adds its lines exactly: tenths and cents that settle to nothing owe
// nothing, so the stay is not offered for a deduction; one cent left is owed as one cent.
TEST_F(TypedServerReviewTest, AHospitalBillSettledInTenthsOwesNothingForADeduction)
{
    // the stays are charged to an employee's account, whose hospital bill a salary deduction may take
    db->Execute(
        "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, EmployeeID) VALUES ('E1', 'CRUZ, ANA', '1')");
    const struct {
        const char* stay;
        QStringList debits;
        QStringList credits;
        const char* owed;
    } cases[] = {
        {"100", {"0.10", "0.20"}, {"0.30"}, "0.0000"},
        {"101", QStringList(10, "0.10"), {"1.00"}, "0.0000"},
        {"102", QStringList(10, "0.10"), {"0.99"}, "0.0100"},
        {"103", {"1000000.10", "0.20"}, {"1000000.30"}, "0.0000"},
        {"104", {"0.10"}, {"0.05", "0.05", "0.005", "0.005"}, "-0.0100"},
    };
    QStringList faults;
    for (const auto& c : cases) {
        const QString stay = QString::fromLatin1(c.stay);
        for (const auto& [amounts, side] : {std::pair{c.debits, "D"}, std::pair{c.credits, "C"}})
            for (const QString& amount : amounts)
                db->Execute(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, "
                                           "Quantity, Amount, DrCr, AccountNum) VALUES ('%1', 'R%1', 'LB', 'LB1', 1, "
                                           "%2, '%3', 'E1')")
                                .arg(stay, amount, QLatin1String(side)));
        const QString owed = server_tests::StoredValueText(
            scalar(QStringLiteral("Select Billing.dbo.fn_ComputeHospitalBillForDeduction('%1')").arg(stay)));
        const bool offered =
            !rows(QStringLiteral("Select 1 where Billing.dbo.fn_ComputeHospitalBillForDeduction('%1') > 0").arg(stay))
                 .isEmpty();
        if (owed != QLatin1String(c.owed) || offered != (QString::fromLatin1(c.owed).toDouble() > 0))
            faults << QStringLiteral("%1: owes %2, %3").arg(stay, owed, offered ? "offered" : "not offered");
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A second zoning of a stay replaces the first; one whose amount is no money, beyond the money range or whose zone
// is longer than its column is refused and leaves the first zoning as it was.
TEST_F(TypedServerReviewTest, ARefusedReZoningKeepsTheFirstZoning)
{
    ASSERT_EQ(run("BILLING..sp_TOLV_SaveZoning '100', 'Z1', '12/01/2026', '5000.00005', '1000'").toStdString(), "");
    const auto zoning = [&] {
        const auto row = rows("SELECT Zone, DcrDate, HospitalBill, MedicalFee FROM Billing..tbTolvZoning").value(0);
        QStringList cells;
        for (const QVariant& v : row)
            cells << server_tests::StoredValueText(v);
        return cells.join(' ').toStdString();
    };
    const std::string first = "Z1 2026-12-01 00:00:00.000 5000.0001 1000.0000";
    EXPECT_EQ(zoning(), first);
    for (const char* again : {"'Z2', '12/01/2026', 'ABC', '1000'", "'Z2', '12/01/2026', '1', '922337203685477.5808'",
                              "'ABCDEFGHIJK', '12/01/2026', '1', '1'"}) {
        EXPECT_NE(run(QStringLiteral("BILLING..sp_TOLV_SaveZoning '100', %1").arg(again)), QString()) << again;
        EXPECT_EQ(zoning(), first) << again;
        EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvZoning").toInt(), 1) << again;
    }
}
