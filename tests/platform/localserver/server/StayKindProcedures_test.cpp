#include "ServerFixture.h"
#include "StoredValueText.h"

#include "platform/receivable/StayKind.h"

// The embedded server's procedures take a stay's kind by the one rule that the windows post its lines by: a number
// that the rule reads as a number but that is no whole number (a decimal point, a grouping comma, an exponent) is an
// admission's, billed in the daily bill, wherever a procedure reads or writes the stay's lines.
TEST_F(ServerTest, ProceduresReadAndWriteTheLinesOfTheTableTheStaysKindNames)
{
    db->Execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'CRUZ', 'ANA')");
    // an employee's account, whose hospital bill a salary deduction may take
    db->Execute(
        "INSERT INTO Build_File..tbCoCompany (AccountNum, Company, EmployeeID) VALUES ('E1', 'CRUZ, ANA', '1')");
    for (const char* stay : {"12E4", "1.5", "1,234"}) {
        SCOPED_TRACE(stay);
        const QString quoted = QStringLiteral("'%1'").arg(QLatin1String(stay));
        ASSERT_TRUE(staykind::IsInPatient(QLatin1String(stay)));
        db->Execute(QStringLiteral("INSERT INTO Billing..tbTolvMaster (IDNum) VALUES (%1)").arg(quoted));
        // the charge a window posts to the admission
        db->Execute(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, "
                                   "Amount, DrCr, AccountNum) VALUES (%1, 'R1', 'LB', 'LB1', 1, 700, 'D', 'E1')")
                        .arg(quoted));

        // the salary deduction's hospital bill
        EXPECT_EQ(server_tests::StoredValueText(
                      scalar(QStringLiteral("Select Billing.dbo.fn_ComputeHospitalBillForDeduction(%1)").arg(quoted)))
                      .toStdString(),
                  "700.0000");
        // the discount window's items of the stay
        const auto items = rows(QStringLiteral("Billing..spBilling_SearchItemsForDiscount %1, '', 'SC'").arg(quoted));
        QStringList listed;
        for (const auto& item : items)
            listed << item[0].toString() + ' ' + server_tests::StoredValueText(item[2]);
        EXPECT_EQ(listed.join(", ").toStdString(), "LB 700.0000");

        // the unpaid bill's interest and the doctor's salary deduction land on the admission's lines
        db->Execute(QStringLiteral("BILLING..TOLV_ChargeInterestUnpaid '00001234', %1, 27.5, '00123', '03/31/2026', "
                                   "2.5, 700")
                        .arg(quoted));
        db->Execute(QStringLiteral("INSERT INTO Billing..tbTolvProfSalaryDeduction (EmployeeID, IDNum, DoctorID, "
                                   "Amount) VALUES ('00123', %1, 'D1', 100)")
                        .arg(quoted));
        db->Execute("BILLING..TOLV_SaveProfSalaryDeduction '00123'");
        QStringList lines;
        for (const auto& row :
             rows(QStringLiteral("SELECT RevenueID, Amount FROM Billing..tbBillDailyBill WHERE IDNum = %1 ORDER BY "
                                 "RevenueID")
                      .arg(quoted)))
            lines << row[0].toString() + ' ' + server_tests::StoredValueText(row[1]);
        EXPECT_EQ(lines.join(", ").toStdString(), "IN 27.5000, LB 700.0000, SF 100.0000");
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Billing..tbBillOPDailyOut WHERE IDNum = %1").arg(quoted))
                      .toInt(),
                  0);
    }
}

// The kind a statement writes out (a layout's {StayKind:...}, a procedure's staykind::PatientTypeSql) is the rule's for
// every stay number, on the embedded server's reading of the hospital's SQL and in a procedure's own statement alike:
// the hospital's ISNUMERIC, which the kind was once asked of, reads "$5", "-", "." and "1d2" as numbers. The embedded
// server's ISNUMERIC is the program's numeric test: it read "1,234" as no number, which the hospital's reads as one.
TEST_F(ServerTest, TheKindAStatementWritesOutIsTheRulesForEveryStayNumber)
{
    const struct {
        QString stay;
        const char* kind;
    } cases[] = {
        {"0000501", "I"},  {" 1234 ", "I"},
        {"1.5", "I"},      {"12E4", "I"},
        {"1,234", "I"},    {"+1", "I"},
        {"-2.5e-3", "I"},  {"5.", "I"},
        {".5", "I"},       {"1,234,567.5", "I"},
        {"\t1234\n", "I"}, {QChar(0xA0) + QString("12"), "I"},
        {"12 ", "I"},      {"P0000701", "O"},
        {"12345B", "O"},   {"T123", "O"},
        {"12A45", "O"},    {"$5", "O"},
        {".", "O"},        {"-", "O"},
        {"1d2", "O"},      {"", "O"},
        {"   ", "O"},      {"1,23", "O"},
        {"1234,567", "O"}, {"1 234", "O"},
        {"1\t2", "O"},     {"1.2.3", "O"},
        {"e5", "O"},       {"1e", "O"},
        {"1e+", "O"},      {"+-1", "O"},
        {"1-", "O"},       {",123", "O"},
        {"1,,234", "O"},   {"1.234,5", "O"},
        {"- 5", "O"},      {"1e5.0", "O"},
        {".e1", "O"},
    };
    int code = 0;
    for (const auto& c : cases)
        db->RunNative("INSERT INTO Billing.tbTestItem (Code, Name) VALUES (?1, ?2)", {QString::number(++code), c.stay});
    db->RunNative("INSERT INTO Billing.tbTestItem (Code, Name) VALUES ('NULL', NULL)");
    const auto kinds = [](const QList<QList<QVariant>>& rows) {
        QHash<QString, QVariant> byCode;
        for (const auto& row : rows)
            byCode.insert(row.value(0).toString(), row.value(1));
        return byCode;
    };
    const auto read = kinds(rows("SELECT Code, " + staykind::PatientTypeSql("T.Name") + " FROM Billing..tbTestItem T"));
    const auto numeric = kinds(rows("SELECT Code, ISNUMERIC(T.Name) FROM Billing..tbTestItem T"));
    const auto procedures =
        kinds(db->RunNative("SELECT Code, " + staykind::PatientTypeSql("T.Name") + " FROM Billing.tbTestItem T")
                  .results.value(0)
                  .rows);
    code = 0;
    for (const auto& c : cases) {
        const QString key = QString::number(++code);
        SCOPED_TRACE(QString("stay \"%1\"").arg(c.stay).toStdString());
        EXPECT_EQ(staykind::PatientType(c.stay), c.kind);
        EXPECT_EQ(read.value(key).toString(), c.kind);
        EXPECT_EQ(procedures.value(key).toString(), c.kind);
        EXPECT_EQ(numeric.value(key).toInt(), QString(c.kind) == "I" ? 1 : 0);
    }
    EXPECT_TRUE(read.contains("NULL") && read.value("NULL").isNull());
    EXPECT_TRUE(procedures.contains("NULL") && procedures.value("NULL").isNull());
    EXPECT_EQ(numeric.value("NULL").toInt(), 0);
}

// Every text of up to five characters made of a digit, a sign, the separators of a number, blanks and two letters: the
// statement's kind is the rule's.
TEST_F(ServerTest, TheKindAStatementWritesOutAgreesWithTheNumericTestOnEveryShortText)
{
    db->RunNative("CREATE TABLE Billing.tbTestChar (C varchar(1))");
    for (const QString& c : {"1", ",", ".", "e", "-", " ", "\t", "$"})
        db->RunNative("INSERT INTO Billing.tbTestChar (C) VALUES (?1)", {c});
    db->RunNative("CREATE TABLE Billing.tbTestStay (S varchar(5))");
    db->RunNative(
        "INSERT INTO Billing.tbTestStay (S) WITH RECURSIVE t(S) AS (SELECT C FROM Billing.tbTestChar UNION ALL "
        "SELECT t.S || c.C FROM t, Billing.tbTestChar c WHERE length(t.S) < 5) SELECT S FROM t");
    const auto all =
        db->RunNative("SELECT S, " + staykind::PatientTypeSql("S") + " FROM Billing.tbTestStay").results.value(0).rows;
    ASSERT_EQ(all.size(), 8 + 64 + 512 + 4096 + 32768);
    int differing = 0;
    for (const auto& row : all) {
        const QString stay = row.value(0).toString();
        if (row.value(1).toString() != staykind::PatientType(stay) && ++differing <= 10)
            ADD_FAILURE() << "stay \"" << stay.toStdString() << "\" is " << row.value(1).toString().toStdString();
    }
    EXPECT_EQ(differing, 0);
}

// The statement load files each line of a stay under the section its meaning gives: the charges of each side as
// charged, the medicare apart, and every payment, credit and salary deduction of either side among the payments (a
// fee's payment or deduction netted into the fees printed "Total charges" short of what was charged). A stay numbered
// 12E4 is an admission's, its lines read from the daily bill.
TEST_F(ServerTest, TheStatementLoadFilesEachLineUnderTheSectionItsMeaningGives)
{
    const struct {
        const char* code;
        const char* lineClass;
        const char* amount;
        const char* section;
        const char* owed;
    } lines[] = {
        {"LB", "D", "1000", "HB", "1000.0000"}, {"EP", "D", "150", "HB", "-150.0000"},
        {"MD", "P", "500", "PF", "500.0000"},   {"MC", "C", "200", "PHIC", "-200.0000"},
        {"PY", "C", "300", "PY", "-300.0000"},  {"SD", "D", "100", "PY", "-100.0000"},
        {"FP", "C", "250", "PY", "-250.0000"},  {"FD", "P", "40", "PY", "-40.0000"},
        {"MD", "C", "30", "PY", "-30.0000"},    {"SF", "D", "50", "PY", "-50.0000"},
    };
    for (const char* stay : {"12E4", "7001"}) {
        SCOPED_TRACE(stay);
        QStringList expected;
        int n = 0;
        for (const auto& line : lines) {
            db->Execute(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, "
                                       "Quantity, Amount, DrCr) VALUES ('%1', 'R%2', '%3', 'D1', 1, %4, '%5')")
                            .arg(QLatin1String(stay))
                            .arg(++n)
                            .arg(QLatin1String(line.code), QLatin1String(line.amount), QLatin1String(line.lineClass)));
            expected << QStringLiteral("R%1 %2 %3").arg(n).arg(QLatin1String(line.section), QLatin1String(line.owed));
        }
        db->Execute(QStringLiteral("BILLING..sp_TOLV_LoadSOA '%1', '', 'Y', '00101'").arg(QLatin1String(stay)));
        QStringList loaded;
        for (const auto& row : rows(QStringLiteral("SELECT RefNum, Section, Amount FROM Billing..tbTolvSOALines WHERE "
                                                   "IDNum = '%1' AND Section <> 'SHARE' ORDER BY "
                                                   "LEN(RefNum), RefNum")
                                        .arg(QLatin1String(stay))))
            loaded << row[0].toString() + ' ' + row[1].toString() + ' ' + server_tests::StoredValueText(row[2]);
        EXPECT_EQ(loaded.join(", ").toStdString(), expected.join(", ").toStdString());
    }
}

// The statement of the confinement period loads the stay's lines to the end of its billing day: the bill's own
// receipt taken after the bill was printed is in it, a line of the next day is not; the complete statement loads
// both.
TEST_F(ServerTest, TheConfinementStatementLoadsTheLinesOfTheBillingDay)
{
    db->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, BillingDate) VALUES ('7002', '00000001', "
                "'2026-03-05 14:30:00')");
    db->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate) VALUES "
                "('7002', 'LB1', 'LB', 1000, 'D', '2026-03-04 09:00:00'), ('7002', 'OR1', 'PY', 300, 'C', "
                "'2026-03-05 23:30:00'), ('7002', 'OR2', 'PY', 200, 'C', '2026-03-06 00:00:00')");
    for (const char* complete : {"N", "Y"}) {
        SCOPED_TRACE(complete);
        db->Execute(QStringLiteral("BILLING..sp_TOLV_LoadSOA '7002', '', '%1', '00101'").arg(QLatin1String(complete)));
        QStringList loaded;
        for (const auto& row : rows("SELECT RefNum FROM Billing..tbTolvSOALines WHERE IDNum = '7002' AND Section <> "
                                    "'SHARE' ORDER BY RefNum"))
            loaded << row[0].toString();
        EXPECT_EQ(loaded.join(", ").toStdString(), *complete == 'N' ? "LB1, OR1" : "LB1, OR1, OR2");
    }
}
