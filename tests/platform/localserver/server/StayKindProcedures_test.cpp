#include "ServerFixture.h"
#include "StoredValueText.h"

#include "platform/receivable/StayKind.h"

// The embedded server's procedures take a stay's kind by the one rule that the windows post its lines by: a number
// that the rule reads as a number but that is no whole number (a decimal point, a grouping comma, an exponent) is an
// admission's, billed in the daily bill, wherever a procedure reads or writes the stay's lines.
TEST_F(ServerTest, ProceduresReadAndWriteTheLinesOfTheTableTheStaysKindNames)
{
    db->Execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'CRUZ', 'ANA')");
    for (const char* stay : {"12E4", "1.5", "1,234"}) {
        SCOPED_TRACE(stay);
        const QString quoted = QStringLiteral("'%1'").arg(QLatin1String(stay));
        ASSERT_TRUE(staykind::IsInPatient(QLatin1String(stay)));
        db->Execute(QStringLiteral("INSERT INTO Billing..tbTolvMaster (IDNum) VALUES (%1)").arg(quoted));
        // the charge a window posts to the admission
        db->Execute(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, "
                                   "Amount, DrCr) VALUES (%1, 'R1', 'LB', 'LB1', 1, 700, 'D')")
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
        {"LB", "D", "1000", "HB", "1000.0000"},     {"EP", "D", "150", "HB", "-150.0000"},
        {"MD", "P", "500", "PF", "500.0000"},       {"MC", "C", "200", "PHIC", "-200.0000"},
        {"PY", "C", "300", "PY", "-300.0000"},      {"SD", "D", "100", "PY", "-100.0000"},
        {"FP", "C", "250", "PY", "-250.0000"},      {"FD", "P", "40", "PY", "-40.0000"},
        {"MD", "C", "30", "PY", "-30.0000"},        {"SF", "D", "50", "PY", "-50.0000"},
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
