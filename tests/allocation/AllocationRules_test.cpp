/*
 * Checks the rules for allocating a payment ("P") or an adjustment ("A") to a hospital bill and
 * doctors' fees, working on plain texts and values. The first tests cover the arithmetic: tax, net
 * and fee amount, compared as exact text so that rounding and decimals count too. The next ones
 * cover the checks made before a save, where the limits are passed as callables so that a test can
 * tell whether they were read. The last ones build the ledger lines of a whole entry and compare
 * the statements in order, because each line carries the running balance reached so far.
 */
#include "allocation/AllocationRules.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

using namespace allocation;
using lang::Currency;

TEST(AllocationRulesTest, HospitalBillWithholdingAndNet)
{
    // Amount 10000 at 2%: tax 200.00, net 9800.00; a discount typed next takes the net to 9300.
    HospitalBillTax plain = HospitalBillWithholding("10000", "2", false);
    EXPECT_EQ(plain.tax, "200.00");
    EXPECT_EQ(plain.net, "9800.00");
    // The discount and the tax both come off the amount: 10000 - 500 - 200.00 = 9300. The result
    // has no padded decimals, unlike the net returned with the tax.
    EXPECT_EQ(NetAmount("10000", "500", plain.tax), "9300");
    // With the VAT base: (2 / 100) x (10000 / 1.12) = 178.571...
    HospitalBillTax vat = HospitalBillWithholding("10000", "2", true);
    EXPECT_EQ(vat.tax, "178.57");
    // The net is the full amount less the tax, 10000 - 178.57, and not the VAT base less the tax.
    EXPECT_EQ(vat.net, "9821.43");
    // An empty percent leaves no tax; a percent of 0 shows a tax of 0.00.
    EXPECT_EQ(HospitalBillWithholding("10000", "", false).tax, "");
    // With no percent the amount comes back as typed, "10000", while a percent of 0 goes through
    // the calculation and gives "10000.00".
    EXPECT_EQ(HospitalBillWithholding("10000", "", false).net, "10000");
    EXPECT_EQ(HospitalBillWithholding("10000", "0", false).tax, "0.00");
    EXPECT_EQ(HospitalBillWithholding("10000", "0", false).net, "10000.00");
    EXPECT_EQ(NetAmount("1000", "", ""), "1000");
    // Empty texts count as zero, and the result may go below zero: 0 - 0 - 20.5.
    EXPECT_EQ(NetAmount("", "", "20.5"), "-20.5");

    // The rate is applied to the net itself: 9800 x 2 / 100 = 196.00. It does not recover the
    // 200.00 that was withheld from 10000.
    EXPECT_EQ(TaxFromNet("9800", "2"), "196.00");
    EXPECT_EQ(TaxFromNet("", "2"), "");
    // A percent of blanks counts as empty, so the tax stays empty instead of becoming 0.00.
    EXPECT_EQ(TaxFromNet("9800", " "), "");
}

TEST(AllocationRulesTest, FeeRowWithholding)
{
    struct Case {
        const char* code;
        const char* gross;
        const char* percent;
        // "0" means that the gross itself is taxed. With 1.12 the base is 1000 / 1.12 = 892.857,
        // and 2% of it rounds to 17.86.
        const char* divisor;
        const char* tax;
        const char* amount;
    };
    // An empty percent gives a tax of 0.00 here, whereas the hospital bill's tax is left empty in
    // that case.
    const Case cases[] = {
        {"1001", "1000", "2", "0", "20.00", "980.00"},       {"1001", "1000", "2", "1.12", "17.86", "982.14"},
        {"1001", "1000", "", "0", "0.00", "1000.00"},        {"1001", "1000", "0", "1.12", "0.00", "1000.00"},
        {"1001", "1500.50", "10", "0", "150.05", "1350.45"},
    };
    for (const Case& c : cases) {
        const auto result = FeeRowWithholding(c.code, c.gross, c.percent, c.divisor);
        // This must be an ASSERT: the next lines dereference the optional, which is empty when the
        // row is to keep its cells.
        ASSERT_TRUE(result) << c.gross << " " << c.percent;
        EXPECT_EQ(result->tax, c.tax) << c.gross << " " << c.percent << " " << c.divisor;
        EXPECT_EQ(result->amount, c.amount) << c.gross << " " << c.percent << " " << c.divisor;
    }
    // A row typed in by hand (no gross) or without a code keeps its cells.
    EXPECT_FALSE(FeeRowWithholding("1001", "", "2", "0"));
    EXPECT_FALSE(FeeRowWithholding(" ", "1000", "2", "0"));
    EXPECT_EQ(VatDivisorText(true), "1.12");
    EXPECT_EQ(VatDivisorText(false), "0");
}

TEST(AllocationRulesTest, ZeroBill)
{
    // The stop needs form "P", a false flag and an amount of zero or less; each refusal below
    // changes one of the three.
    EXPECT_TRUE(ZeroBillStops("P", false, "0"));
    EXPECT_TRUE(ZeroBillStops("P", false, "-10"));
    EXPECT_FALSE(ZeroBillStops("P", true, "0"));
    EXPECT_FALSE(ZeroBillStops("A", false, "0"));
    EXPECT_FALSE(ZeroBillStops("P", false, "0.01"));
    EXPECT_EQ(ZeroBillMessage("C001"), "Hospital Bill for C001 account was already zero!");
}

namespace {

// When no gross is given it equals the amount, so a row reads as a loaded fee with nothing
// deducted.
FeeRow Fee(const QString& code, const QString& amount, const QString& tax = "0.00", const QString& gross = QString())
{
    return FeeRow{code, "DR. ALCANTARA, RAMON", tax, "0.00", amount, gross.isEmpty() ? amount : gross, "0"};
}

const QString kOverRemittance =
    "Total amount entered is greater than remaining remittance.\r\nPlease edit the amount before proceeding.";

// The limits hold functions rather than amounts, so a check can skip a read it does not need. An
// empty stay means that the receipt has no line on the stay. The counter is kept by pointer and
// must outlive the returned limits.
AdjustmentLimits Limits(Currency receipt, std::optional<Currency> stay, int* stayReads = nullptr)
{
    return {[receipt] { return receipt; },
            [stay, stayReads] {
                if (stayReads)
                    ++*stayReads;
                return stay;
            }};
}

} // namespace

TEST(AllocationRulesTest, ChecksBeforeASave)
{
    // A receipt of zero would refuse an adjustment, so the payment that passes below shows that
    // form "P" is not held to these limits.
    const AdjustmentLimits none = Limits(Currency(0), std::nullopt);
    // Fees that exactly use up the remittance pass; one cent more is refused.
    EXPECT_TRUE(CheckAllocation("P", {Fee("1001", "600.00"), Fee("1002", "400.00")}, "1,000.00", "", none).passed);
    CheckResult over = CheckAllocation("P", {Fee("1001", "600.00"), Fee("1002", "400.01")}, "1000", "", none);
    EXPECT_FALSE(over.passed);
    EXPECT_EQ(over.message, kOverRemittance);
    EXPECT_EQ(over.title, "Information");
    EXPECT_EQ(over.icon, ui::vbInformation);

    // A negative fee stops at its row.
    CheckResult negative =
        CheckAllocation("P", {Fee("", "-5"), Fee("1001", "100"), Fee("1002", "-1")}, "5000", "", none);
    EXPECT_FALSE(negative.passed);
    // The row number counts from 1. The first row also holds a negative amount but has no code, so
    // it is passed over and the third row is reported.
    EXPECT_EQ(negative.feeRow, 3);
    EXPECT_EQ(negative.message, "You are not allowed to enter a negative amount for the exam.DR. ALCANTARA, RAMON.");
    EXPECT_EQ(negative.title, "");

    // The hospital bill's net alone, and with the fees, is held against the remittance.
    EXPECT_TRUE(CheckRemittance("P", {Fee("1001", "400")}, "1000", "600.00").passed);
    EXPECT_EQ(CheckRemittance("P", {}, "1000", "1000.01").message, kOverRemittance);
    EXPECT_EQ(CheckRemittance("P", {Fee("1001", "400")}, "1000", "600.01").message, kOverRemittance);
    // An adjustment is not held against the remittance, however large its net.
    EXPECT_TRUE(CheckRemittance("A", {Fee("1001", "400")}, "1000", "99999").passed);
    EXPECT_TRUE(CheckRemittance("P", {Fee("1001", "400")}, "1000", " ").passed);
}

TEST(AllocationRulesTest, AdjustmentLimits)
{
    const QString zero = "There are zero amount remaining for adjustment\r\nPlease check your entry before proceeding.";
    const QString limit = "Total amount entered is greater than remaining amount for adjustment.\r\n"
                          "Please check your entry before proceeding.";
    // A receipt wholly held as lump sum is refused before the stay's lines are read.
    int reads = 0;
    // The stay's 500 would cover the fee of 100; the receipt's zero alone causes the refusal.
    CheckResult nothing =
        CheckAllocation("A", {Fee("1001", "100")}, "0", "", Limits(Currency(0), Currency(500), &reads));
    EXPECT_EQ(nothing.message, zero);
    EXPECT_EQ(reads, 0);
    // Net plus fees against what the stay holds under the receipt.
    EXPECT_TRUE(CheckAllocation("A", {Fee("1001", "100")}, "0", "400", Limits(Currency(900), Currency(500))).passed);
    // 400.01 + 100 = 500.01 exceeds the stay's 500, although the receipt still has 900.
    EXPECT_EQ(CheckAllocation("A", {Fee("1001", "100")}, "0", "400.01", Limits(Currency(900), Currency(500))).message,
              limit);
    // No line of the receipt on the stay: nothing there to reverse.
    EXPECT_EQ(CheckAllocation("A", {}, "0", "1", Limits(Currency(900), std::nullopt)).message, limit);
    // With nothing entered there is nothing to exceed, so a missing stay amount does not refuse
    // the save.
    EXPECT_TRUE(CheckAllocation("A", {}, "0", "", Limits(Currency(900), std::nullopt)).passed);
}

namespace {

// Common header of the entries. Fees, net, discount and tax are left for each test to fill, and
// the balance starts at 5000.
AllocationEntry Entry(const QString& formType)
{
    AllocationEntry e;
    e.formType = formType;
    e.admissionNumber = "100";
    e.hospNum = "00001234";
    e.user = "00123";
    e.remark = "RM01";
    e.companyId = "C001";
    e.orNumber = "LS1";
    e.account = "C001";
    e.runningBalance = Currency(5000);
    e.postingDate = "12/14/2026";
    e.percent = "2";
    return e;
}

// Cuts the procedure name off by its length, leaving only the arguments to compare.
QStringList Texts(const QList<AllocationLine>& lines)
{
    QStringList texts;
    for (const AllocationLine& line : lines)
        texts.append(AllocationLineStatement(line).mid(QString("Billing..sp_TOLV_SaveAllocatedCharges ").size()));
    return texts;
}

} // namespace

TEST(AllocationRulesTest, AllocationLinesOfFeesAndHospitalBill)
{
    AllocationEntry e = Entry("P");
    e.vat = true;
    e.fees = {FeeRow{"1001", "DR. A", "17.86", "50.00", "982.14", "1000.00", "1.12"},
              // A code with a zero Amount posts nothing, whatever its tax or discount.
              FeeRow{"1002", "DR. B", "5.00", "5.00", "0", "300.00", "1.12"}, FeeRow{}};
    e.net = "9800.00";
    e.discount = "100.00";
    e.tax = "200.00";
    const AllocationLines lines = BuildAllocationLines(e);
    // The order is payment, gross, tax, discount. The first two lines carry the opening 5000; the
    // later ones carry 4000, the balance less the gross of 1000. Only the payment line holds the
    // tax, percent, divisor and posting date.
    EXPECT_EQ(Texts(lines.fees),
              (QStringList{"'I','100','00001234','FP','982.14','00123','P','MM506','P','RM01','AR','1001','LS1',"
                           "' 5000','C001','AR',17.86,2,1.12,'12/14/2026'",
                           "'I','','00001234','AI','1000.00','00123','P','HA801','P','RM01','AR','1001','LS1',"
                           "' 5000','C001','',0,0,0,''",
                           "'I','100','00001234','66','17.86','00123','P','MM504','P','RM01','WT','1001','LS1',"
                           "' 4000','C001','',0,0,0,''",
                           "'I','100','00001234','FD','50.00','00123','P','MM500','P','RM01','DS','1001','LS1',"
                           "' 4000','C001','',0,0,0,''"}));
    EXPECT_EQ(lines.runningBalance, Currency(4000));
    // Net, discount and tax each post a line with the stay number and a paired AI line without it.
    // The balance stays at the 4000 left by the fees.
    EXPECT_EQ(Texts(lines.hospital),
              (QStringList{"'I','100','00001234','CP','9800.00','00123','C','HM801','H','RM01','AR','C001','LS1',"
                           "' 4000','C001','',0,0,0,''",
                           "'I','','00001234','AI','9800.00','00123','C','HA801','H','RM01','AR','C001','LS1',"
                           "' 4000','C001','',0,0,0,''",
                           "'I','100','00001234','CD','100.00','00123','C','','H','RM01','AR','','LS1',' 4000',"
                           "'C001','',0,0,0,''",
                           "'I','','00001234','AI','100.00','00123','C','','H','RM01','AR','','LS1',' 4000','C001',"
                           "'',0,0,0,''",
                           "'I','100','00001234','WT','200.00','00123','C','','H','RM01','AR','','LS1',' 4000',"
                           "'C001','',0,0,0,''",
                           "'I','','00001234','AI','200.00','00123','C','','H','RM01','AR','','LS1',' 4000','C001',"
                           "'',0,0,0,''"}));
}

TEST(AllocationRulesTest, AdjustmentReversesWithItsOwnItemCodes)
{
    AllocationEntry e = Entry("A");
    e.admissionNumber = "P0000701";
    e.arProfessionalFee = false; // OB package: no disbursement flag, no posting date
    e.fees = {FeeRow{"1001", "DR. A", "20.00", "0.00", "980.00", "1000.00", "1.12"}};
    e.net = "500";
    const AllocationLines lines = BuildAllocationLines(e);
    // Amounts turn negative and the balance rises by the gross, from 5000 to 6000. The item codes
    // cannot be reused from a payment: HA801 and HM801 trade places between the paired lines. A
    // discount of 0.00 posts no line.
    EXPECT_EQ(Texts(lines.fees),
              (QStringList{"'O','P0000701','00001234','FP','-980','00123','P','MA506','P','RM01','AR','1001','LS1',"
                           "' 5000','C001','',-20,2,0,''",
                           "'O','','00001234','AI','-1000','00123','P','HM801','P','RM01','AR','1001','LS1',"
                           "' 5000','C001','',0,0,0,''",
                           "'O','P0000701','00001234','66','-20','00123','P','MA500','P','RM01','WT','1001','LS1',"
                           "' 6000','C001','',0,0,0,''"}));
    EXPECT_EQ(lines.runningBalance, Currency(6000));
    EXPECT_EQ(Texts(lines.hospital),
              (QStringList{"'O','P0000701','00001234','CP','-500','00123','C','HA801','H','RM01','AR','C001','LS1',"
                           "' 6000','C001','',0,0,0,''",
                           "'O','','00001234','AI','-500','00123','C','HM801','H','RM01','AR','C001','LS1',"
                           "' 6000','C001','',0,0,0,''"}));
}

TEST(AllocationRulesTest, HandEnteredFeeAndFeesOnly)
{
    AllocationEntry e = Entry("P");
    // No loaded gross: the paired line carries what is paid plus the tax, and the balance drops by it.
    e.fees = {FeeRow{"1003", "DR. C", "10.00", "", "490.00", "", ""}};
    e.discount = "100"; // no net: no hospital-bill line, whatever the deductions hold
    e.tax = "50";
    const AllocationLines lines = BuildAllocationLines(e);
    // Payment, gross and tax: the blank discount adds no line. The size is asserted because the
    // lines are indexed next.
    ASSERT_EQ(lines.fees.size(), 3);
    // 490.00 paid plus 10.00 tax stands in for the missing gross.
    EXPECT_EQ(lines.fees[1].amount, "500");
    // The tax line comes after the drop, 5000 - 500, and the balance text keeps its leading space.
    EXPECT_EQ(lines.fees[2].runningBalance, " 4500");
    EXPECT_TRUE(lines.hospital.isEmpty());
}
