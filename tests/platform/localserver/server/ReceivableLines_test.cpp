#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/receivable/LineAccount.h"

namespace {

// The receivable lines of a stay kept in step with its bill lines, and the transmittal stamps on them.
class ReceivableLineTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        for (const char* statement :
             {"INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('0000501', '00001001', 'C1')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('0000502', '00001002', '')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('P000701', '00001003', "
              "'C2')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C1', 'COMPANY ONE')",
              "INSERT INTO Build_File..tbCoCompany (AccountNum, Company) VALUES ('C2', 'COMPANY TWO')"})
            db->Execute(statement);
    }
    void line(const QString& table, const QString& stay, const QString& ref, const QString& revenue,
              const QString& amount, const QString& drCr, const QString& account = QString())
    {
        db->Execute(QStringLiteral("INSERT INTO Billing..%1 (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr, "
                                   "AccountNum) VALUES ('%2', '%3', '%4', %5, '12/01/2026', %6, %7)")
                        .arg(table, stay, ref, revenue, amount, drCr.isNull() ? "NULL" : "'" + drCr + "'",
                             account.isNull() ? "NULL" : "'" + account + "'"));
    }
    QList<QList<QVariant>> receivable(const QString& stay)
    {
        return rows("SELECT AccountNum, RefNum, Amount FROM Billing..tbTolvLedger WHERE IDNum = '" + stay +
                    "' ORDER BY RefNum");
    }
    double billTotal(const QString& stay)
    {
        const auto bill = rows("Billing..sp_TOLV_LoadConfinementBill '" + stay + "'");
        return bill[0][0].toDouble() + bill[0][2].toDouble() - bill[0][1].toDouble() - bill[0][3].toDouble();
    }
};

TEST_F(ReceivableLineTest, EachBillLineOwesWhatTheLedgersTotalBillCountsOfIt)
{
    const struct {
        const char* ref;
        const char* revenue;
        const char* drCr;
        double owed;
    } lines[] = {
        {"R01", "LB", "D", 100},     // a charge
        {"R02", "LB", nullptr, 100}, // a line without a class is a charge
        {"R03", "PY", "C", -100},    // a payment
        {"R04", "MD", "P", 100},     // a doctor's fee
        {"R05", "MD", "D", 100},     // a fee posted as a charge counts once
        {"R06", "FP", "P", -100},    // a doctor's payment, stored as typed, lowers the fees
        {"R07", "MC", "C", -100},    // the medicare deduction
        {"R08", "MC", "D", -100},    // a medicare line lowers the bill whatever its class
        {"R09", "MD", "C", -100},    // a fee line in credit lowers the fees
        {"R10", "LB", "X", 100},     // a class of no meaning of its own is a debit
    };
    for (const auto& l : lines)
        line("tbBillDailyBill", "0000501", l.ref, l.revenue, "100", l.drCr ? QString::fromLatin1(l.drCr) : QString());
    const auto owed = receivable("0000501");
    ASSERT_EQ(owed.size(), int(std::size(lines)));
    double total = 0;
    for (int i = 0; i < owed.size(); ++i) {
        SCOPED_TRACE(lines[i].ref);
        EXPECT_EQ(owed[i][0], QVariant("C1"));
        EXPECT_DOUBLE_EQ(owed[i][2].toDouble(), lines[i].owed);
        total += owed[i][2].toDouble();
    }
    EXPECT_DOUBLE_EQ(total, billTotal("0000501"));
}

TEST_F(ReceivableLineTest, ALineIsOwedByItsOwnAccountElseTheOneThatKeepsTheStaysRemainder)
{
    line("tbBillDailyBill", "0000501", "R1", "LB", "10", "D");      // the stay's account
    line("tbBillDailyBill", "0000501", "R2", "CP", "4", "C", "C9"); // a receipt of another account
    line("tbBillDailyBill", "0000502", "R3", "LB", "20", "D");      // no account: the patient's own
    line("tbBillOPDailyOut", "P000701", "R4", "XR", "30", "D");     // a visit's account
    line("tbBillOPDailyOut", "C2", "R5", "WT", "5", "C", "C2");     // an account's own line owes nothing
    db->Execute("INSERT INTO Billing..tbTolvPartition (IDNum, AccountNum, IsPrimary) VALUES ('0000502', 'C2', 1)");
    line("tbBillDailyBill", "0000502", "R6", "LB", "40", "D"); // after a partition: its primary account
    // A stay whose record names no account: its receivable header's.
    db->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum) VALUES ('0000503', '00001003', ' ')");
    db->Execute("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('0000503', '00001003', 'C3')");
    line("tbBillDailyBill", "0000503", "R7", "LB", "50", "D", " ");
    EXPECT_EQ(rows("SELECT IDNum, AccountNum, Amount FROM Billing..tbTolvLedger ORDER BY RefNum"),
              (QList<QList<QVariant>>{{"0000501", "C1", 10.0},
                                      {"0000501", "C9", -4.0},
                                      {"0000502", "00001002", 20.0},
                                      {"P000701", "C2", 30.0},
                                      {"0000502", "C2", 40.0},
                                      {"0000503", "C3", 50.0}}));
}

// What each account owes of a stay is what its own lines add up to, on each side apart; what it paid (its payments,
// credits and deductions) is what a move of the stay leaves it.
TEST_F(ReceivableLineTest, EachAccountOwesWhatItsOwnLinesAddUpToOnEachSide)
{
    line("tbBillDailyBill", "0000501", "R1", "LB", "100", "D");       // the stay's account's charge
    line("tbBillDailyBill", "0000501", "R2", "MD", "50", "P");        // and a doctor's fee
    line("tbBillDailyBill", "0000501", "R3", "CP", "30", "C", "C9");  // a receipt of another account
    line("tbBillDailyBill", "0000501", "R4", "FP", "20", "C", "c9 "); // its fee payment
    line("tbBillDailyBill", "0000501", "R5", "MC", "10", "C");        // medicare goes with the bill
    line("tbBillDailyBill", "0000501", "R6", "SD", "5", "C");         // a salary deduction is paid
    const QList<receivable::AccountBalance> balances = receivable::AccountBalancesOf(*db, "0000501");
    ASSERT_EQ(balances.size(), 2);
    const receivable::AccountBalance c1 = receivable::BalanceOf(balances, " c1");
    EXPECT_EQ(c1.account, "C1");
    EXPECT_EQ(c1.hospitalBill, lang::Currency(85));
    EXPECT_EQ(c1.doctorsFees, lang::Currency(50));
    const receivable::AccountBalance c9 = receivable::BalanceOf(balances, "C9");
    EXPECT_EQ(c9.hospitalBill, lang::Currency(-30));
    EXPECT_EQ(c9.doctorsFees, lang::Currency(-20));
    EXPECT_EQ(c1.Total() + c9.Total(), lang::Currency::FromDouble(billTotal("0000501")));
    EXPECT_TRUE(receivable::BalanceOf(balances, "C2").Total().IsZero());

    EXPECT_EQ(rows("SELECT RefNum FROM Billing..tbTolvLedger WHERE " + receivable::PaidByTheAccountSql("") +
                   " ORDER BY RefNum"),
              (QList<QList<QVariant>>{{"R3"}, {"R4"}, {"R6"}}));
}

TEST_F(ReceivableLineTest, ChangingOrRemovingABillLineChangesOrRemovesItsReceivableLineAndKeepsItsInvoice)
{
    line("tbBillDailyBill", "0000501", "R1", "LB", "100", "D");
    line("tbBillOPDailyOut", "P000701", "R2", "XR", "50", "D");
    db->Execute("UPDATE Billing..tbTolvLedger SET InvoiceNum = 'INV-1' WHERE RefNum = 'R1'");

    db->Execute("UPDATE Billing..tbBillDailyBill SET Amount = 80, DrCr = 'C', TransDate = '12/03/2026' "
                "WHERE RefNum = 'R1'");
    EXPECT_EQ(rows("SELECT AccountNum, Amount, InvoiceNum, TransDate FROM Billing..tbTolvLedger WHERE RefNum = 'R1'"),
              (QList<QList<QVariant>>{{"C1", -80.0, "INV-1", QDateTime(QDate(2026, 12, 3), QTime(0, 0))}}));
    // Stamping the bill line for an invoice leaves the receivable line alone.
    db->Execute("UPDATE Billing..tbBillOPDailyOut SET InvoiceNum = 'INV-2' WHERE RefNum = 'R2'");
    EXPECT_TRUE(scalar("SELECT InvoiceNum FROM Billing..tbTolvLedger WHERE RefNum = 'R2'").isNull());
    // A line moved to another stay moves to that stay's account.
    db->Execute("UPDATE Billing..tbBillOPDailyOut SET IDNum = '0000501' WHERE RefNum = 'R2'");
    EXPECT_EQ(rows("SELECT IDNum, AccountNum FROM Billing..tbTolvLedger WHERE RefNum = 'R2'"),
              (QList<QList<QVariant>>{{"0000501", "C1"}}));

    db->Execute("DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'R1'");
    db->Execute("DELETE FROM Billing..tbBillOPDailyOut WHERE RefNum = 'R2'");
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLedger").toInt(), 0);
}

TEST_F(ReceivableLineTest, AVisitsLinePostedUnderAnInvoiceCarriesItOntoItsReceivableLine)
{
    db->Execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr, InvoiceNum) "
                "VALUES ('P000701', 'R1', 'XR', 50, '12/01/2026', 'D', 'INV-7')");
    db->Execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Amount, TransDate, DrCr, InvoiceNum) "
                "VALUES ('P000701', 'R2', 'XR', 20, '12/01/2026', 'D', '  ')");
    EXPECT_EQ(rows("SELECT RefNum, InvoiceNum FROM Billing..tbTolvLedger ORDER BY RefNum"),
              (QList<QList<QVariant>>{{"R1", "INV-7"}, {"R2", QVariant()}}));
}

// The transmittal's stamp takes the stay's lines of the company on no invoice; lines of an earlier invoice keep theirs,
// a line posted to a part already billed is billed by the next invoice as the difference, and a stay with no such line
// is refused with nothing written for it.
TEST_F(ReceivableLineTest, AnInvoiceStampsOnlyTheCompanysUnbilledLines)
{
    line("tbBillDailyBill", "0000501", "R1", "LB", "100", "D");
    line("tbBillDailyBill", "0000501", "R3", "CP", "7", "C", "C2");
    db->Execute("Billing..sp_Tolv_UpdateBSNum '0000501', 'INV-1','COMPANY ONE'");
    line("tbBillDailyBill", "0000501", "R2", "XR", "30", "D");
    db->Execute("Billing..sp_Tolv_UpdateBSNum '0000501', 'INV-2','COMPANY ONE'");
    EXPECT_EQ(rows("SELECT RefNum, InvoiceNum FROM Billing..tbTolvLedger ORDER BY RefNum"),
              (QList<QList<QVariant>>{{"R1", "INV-1"}, {"R2", "INV-2"}, {"R3", QVariant()}}));
    EXPECT_EQ(rows("SELECT InvoiceNum, AccountNum, Amount FROM Billing..tbTolvTransmittal ORDER BY InvoiceNum"),
              (QList<QList<QVariant>>{{"INV-1", "C1", 100.0}, {"INV-2", "C1", 30.0}}));

    EXPECT_THROW(db->Execute("Billing..sp_Tolv_UpdateBSNum '0000501', 'INV-3','COMPANY ONE'"), db::Error);
    EXPECT_THROW(db->Execute("Billing..sp_Tolv_UpdateBSNum '0000502', 'INV-3','COMPANY ONE'"), db::Error);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvTransmittal WHERE InvoiceNum = 'INV-3'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = 'INV-3'").toInt(), 0);
}

// A stamp by a value naming no account takes every account's lines on no invoice, those posted to a part already on
// an invoice among them (billed as the difference), however they write its code; the billed lines keep their invoice.
TEST_F(ReceivableLineTest, AStampByAValueNamingNoAccountTakesEveryAccountsLinesOnNoInvoice)
{
    line("tbBillDailyBill", "0000501", "R1", "LB", "100", "D");
    line("tbBillDailyBill", "0000501", "R2", "CP", "7", "C", "C2");
    db->Execute("Billing..sp_Tolv_UpdateBSNum '0000501', 'INV-1','c2'");
    line("tbBillDailyBill", "0000501", "R3", "XR", "30", "D");
    line("tbBillDailyBill", "0000501", "R4", "LB", "5", "C", "c2 ");
    db->Execute("Billing..sp_Tolv_UpdateBSNum '0000501', 'INV-2','NO SUCH COMPANY'");
    EXPECT_EQ(rows("SELECT RefNum, InvoiceNum FROM Billing..tbTolvLedger ORDER BY RefNum"),
              (QList<QList<QVariant>>{{"R1", "INV-2"}, {"R2", "INV-1"}, {"R3", "INV-2"}, {"R4", "INV-2"}}));
    EXPECT_EQ(rows("SELECT InvoiceNum, AccountNum, Amount FROM Billing..tbTolvTransmittal ORDER BY InvoiceNum, "
                   "AccountNum"),
              (QList<QList<QVariant>>{{"INV-1", "C2", -7.0}, {"INV-2", "C1", 130.0}, {"INV-2", "c2", -5.0}}));
    EXPECT_THROW(db->Execute("Billing..sp_Tolv_UpdateBSNum '0000501', 'INV-3','C2'"), db::Error);
}

TEST_F(ReceivableLineTest, APartitionMovesEachSharesChangeOnceAndItsResetGivesTheSharesBack)
{
    line("tbBillDailyBill", "0000501", "R1", "LB", "1000", "D");
    // The five-account form: stay, the primary (empty: the stay's own) and five accounts, six totals, the user,
    // six hospital-bill and six fee shares.
    const auto save = [&](const QString& primary, const QString& second, const QString& third) {
        QStringList values{"0000501", "", "C2", "00001001", "", "", "", primary, second, third, "0", "0", "0", "00123"};
        while (values.size() < 26)
            values << "0";
        db->Execute("Billing..sp_TOLV_MultipleCompany '" + values.join("', '") + "'");
    };
    const auto owed = [&] {
        return rows("SELECT AccountNum, sum(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '0000501' "
                    "GROUP BY AccountNum ORDER BY AccountNum");
    };
    save("600", "300", "100");
    EXPECT_EQ(owed(), (QList<QList<QVariant>>{{"00001001", 100.0}, {"C1", 600.0}, {"C2", 300.0}}));
    save("600", "300", "100");
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvLedger WHERE LineTable = 'P'").toInt(), 4)
        << "the same partition again moves nothing";
    save("500", "500", "0");
    EXPECT_EQ(owed(), (QList<QList<QVariant>>{{"00001001", 0.0}, {"C1", 500.0}, {"C2", 500.0}}));
    db->Execute("Billing..sp_tolv_ResetPartation '0000501', '00123'");
    EXPECT_EQ(owed(), (QList<QList<QVariant>>{{"00001001", 0.0}, {"C1", 1000.0}, {"C2", 0.0}}));
    EXPECT_DOUBLE_EQ(scalar("SELECT sum(Amount) FROM Billing..tbTolvLedger").toDouble(), billTotal("0000501"));

    // An account that paid part of its share and leaves the partition gives back only what it still owes: the
    // primary account is not billed again for what the other paid.
    save("700", "300", "0");
    line("tbBillDailyBill", "0000501", "R2", "CP", "100", "C", "C2");
    db->Execute("Billing..sp_tolv_ResetPartation '0000501', '00123'");
    EXPECT_EQ(owed(), (QList<QList<QVariant>>{{"00001001", 0.0}, {"C1", 900.0}, {"C2", 0.0}}));

    // An account that stays in the partition with a share below what it paid is in credit by the difference.
    save("600", "300", "0");
    line("tbBillDailyBill", "0000501", "R3", "CP", "350", "C", "C2");
    save("800", "100", "0");
    EXPECT_EQ(owed(), (QList<QList<QVariant>>{{"00001001", 0.0}, {"C1", 800.0}, {"C2", -250.0}}));
}

// A stay given another account takes its bill there, what the old account paid staying its own; a partition after
// the move takes its shares from the new account, and a line posted without an account goes to it.
TEST_F(ReceivableLineTest, AStayMovedToAnotherAccountIsSharedFromItsNewAccount)
{
    line("tbBillDailyBill", "0000501", "R1", "LB", "1000", "D");
    line("tbBillDailyBill", "0000501", "R2", "MD", "500", "P");
    line("tbBillDailyBill", "0000501", "R3", "CP", "300", "C", "C1");
    db->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  'C2', '00123'");
    const auto owed = [&] {
        return rows("SELECT AccountNum, sum(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '0000501' "
                    "GROUP BY AccountNum ORDER BY AccountNum");
    };
    EXPECT_EQ(owed(), (QList<QList<QVariant>>{{"C1", 0.0}, {"C2", 1200.0}}));
    // The bill lines went with their receivable lines; the old account's receipt stayed its own.
    EXPECT_EQ(rows("SELECT RefNum, AccountNum FROM Billing..tbBillDailyBill WHERE IDNum = '0000501' ORDER BY RefNum"),
              (QList<QList<QVariant>>{{"R1", "C2"}, {"R2", "C2"}, {"R3", "C1"}}));
    QStringList values{"0000501", "C2", "00001001", "", "", "", "", "800", "400", "0", "0", "0", "0", "00123"};
    while (values.size() < 26)
        values << "0";
    // A partition worked out before the move, naming the old account the primary one, is refused.
    QStringList stale = values;
    stale[1] = "C1";
    EXPECT_THROW(db->Execute("Billing..sp_TOLV_MultipleCompany '" + stale.join("', '") + "'"), db::Error);
    EXPECT_EQ(owed(), (QList<QList<QVariant>>{{"C1", 0.0}, {"C2", 1200.0}}));
    db->Execute("Billing..sp_TOLV_MultipleCompany '" + values.join("', '") + "'");
    EXPECT_EQ(owed(), (QList<QList<QVariant>>{{"00001001", 400.0}, {"C1", 0.0}, {"C2", 800.0}}));
    line("tbBillDailyBill", "0000501", "R4", "DS", "100", "C");
    EXPECT_EQ(owed(), (QList<QList<QVariant>>{{"00001001", 400.0}, {"C1", 0.0}, {"C2", 700.0}}));
    // A stay shared among accounts keeps its account, and so does one on an invoice.
    EXPECT_THROW(db->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  'C1', '00123'"), db::Error);
    db->Execute("Billing..sp_tolv_ResetPartation '0000501', '00123'");
    db->Execute("UPDATE Billing..tbTolvLedger SET InvoiceNum = 'INV-1' WHERE RefNum = 'R1'");
    EXPECT_THROW(db->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  'C1', '00123'"), db::Error);
    EXPECT_EQ(scalar("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '0000501'").toString(), "C2");
}

} // namespace

namespace {

// A payment the old account made with no account of its own on its bill line names that account once the stay has
// moved, so that whatever reads the bill line's account (its own, else the stay's) reads the one that paid; and the
// move, written once for both servers, gives the new account the charges of the bill and its receivable lines alike.
TEST_F(ReceivableLineTest, APaymentWithoutAnAccountOfItsOwnNamesTheAccountThatPaidAfterAMove)
{
    line("tbBillDailyBill", "0000501", "R1", "LB", "1000", "D");
    line("tbBillDailyBill", "0000501", "R2", "CP", "300", "C");
    line("tbBillOPDailyOut", "0000501", "R3", "XR", "200", "D");
    db->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  'C2', '00123'");
    EXPECT_EQ(rows("SELECT RefNum, AccountNum FROM Billing..tbBillDailyBill WHERE IDNum = '0000501' UNION ALL "
                   "SELECT RefNum, AccountNum FROM Billing..tbBillOPDailyOut WHERE IDNum = '0000501' ORDER BY 1"),
              (QList<QList<QVariant>>{{"R1", "C2"}, {"R2", "C1"}, {"R3", "C2"}}));
    EXPECT_EQ(rows("SELECT AccountNum, sum(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '0000501' "
                   "GROUP BY AccountNum ORDER BY AccountNum"),
              (QList<QList<QVariant>>{{"C1", 0.0}, {"C2", 900.0}}));
    // Moving it back carries what the new account had not paid, nothing of the payment: it owes nothing after.
    db->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  'c1', '00123'");
    EXPECT_EQ(rows("SELECT AccountNum, sum(Amount) FROM Billing..tbTolvLedger WHERE IDNum = '0000501' "
                   "GROUP BY upper(AccountNum) ORDER BY upper(AccountNum)"),
              (QList<QList<QVariant>>{{"C1", 900.0}}));
    // A payment an older release left naming no account, its receivable line under the account it paid from (C2),
    // stays that account's through a move of the stay from another: no receivable line of the old account pairs it.
    line("tbBillDailyBill", "0000501", "R9", "CP", "50", "C");
    db->Execute("UPDATE Billing..tbTolvLedger SET AccountNum = 'C2' WHERE RefNum = 'R9'");
    db->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  'C3', '00123'");
    EXPECT_EQ(rows("SELECT B.AccountNum, L.AccountNum FROM Billing..tbBillDailyBill B, Billing..tbTolvLedger L "
                   "WHERE B.RefNum = 'R9' AND L.RefNum = 'R9'"),
              (QList<QList<QVariant>>{{QVariant(), "C2"}}));
    EXPECT_THROW(db->Execute("Billing..sp_TOLV_UpdateAccountNum '0000599',  'C2', '00123'"), db::Error);
    EXPECT_THROW(db->Execute("Billing..sp_TOLV_UpdateAccountNum '0000501',  ' ', '00123'"), db::Error);
}

} // namespace
