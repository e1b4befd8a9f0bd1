/*
 * Pins, character for character, the SQL text that the batch allocation's statement builders hand
 * to the server. Each test passes fixed values to a builder and compares the returned string, so
 * no database is involved. Spacing, letter case and argument order are part of what is checked,
 * and so is which arguments lose their surrounding blanks. Two helpers supply the shared input:
 * one turns text into a currency value, the other fills an allocation line that a test then
 * alters.
 */
#include "allocation/BatchStatements.h"

#include <gtest/gtest.h>

namespace allocation {

namespace {

// The text must parse as an amount, because the result is dereferenced without a check.
lang::Currency Amount(const char* text)
{
    return *lang::Currency::Parse(QString::fromLatin1(text));
}

// Blanks are left around stay, companyId, receipt and account because the builder treats them
// differently: the first three are trimmed, while account reaches the statement as 'C001 '.
// withInvoice is not set here, and the first expectation below relies on that meaning no invoice
// argument.
BatchLine PaymentLine()
{
    BatchLine line;
    line.patientType = "I";
    line.stay = "100 ";
    line.revenueCode = "CP";
    line.amount = Amount("8820.5");
    line.user = "00123";
    line.itemCode = "HM801";
    line.companyId = " 77 ";
    line.receipt = " OR5 ";
    line.wholeBill = Amount("12000");
    line.account = "C001 ";
    return line;
}

} // namespace

TEST(BatchStatements, ListStatementsKeepTheServersForms)
{
    // The two _ByPatient rows differ only in the case of the database prefix, so merging their
    // builders would fail one of them.
    const struct {
        QString actual;
        const char* expected;
    } cases[] = {
        {CheckInvoiceStatement(" TI-1 "), "Billing..TOLV_CheckInvoiceNumber 'TI-1'"},
        {DumpInvoiceStatement("TI-1", " C001 ", "00123"),
         "Billing..TOLV_DumpBatchInvoicePayment 'TI-1', 'C001', '00123'"},
        {LoadPatientListStatement("00123", "A"), "BILLING..TOLV_LoadBatchPatientListDetails '00123', 'A'"},
        {ReceiptInfoStatement(" OR5"), "Billing..TOLV_LoadCPReceiptInfo 'OR5'"},
        {ReceiptDeductionsStatement("OR5", "C001"),
         "Select refnum from Billing..tbbillopdailyout where refnum = 'OR5' and revenueid in ('WT','CD') and idnum = "
         "'C001'"},
        {DumpByAccountStatement("C001", "00123", " 100 "),
         "Billing..TOLV_DumpBatchInvoicePayment_ByAccountNum 'C001', '00123','100'"},
        {PatientPickListQuery("00123", "100"), "Billing..TOLV_LoadBatchPatientListDetails_BatchPerPatient '00123', "
                                               "'A','100'"},
        {PatientForChoiceStatement("00123", "100"),
         "Billing..TOLV_LoadBatchPatientListDetails_ByPatient '00123', '100'"},
        {PatientForAdditionStatement("00123", "100"),
         "BILLING..TOLV_LoadBatchPatientListDetails_ByPatient '00123', '100'"},
        {CheckNonInvoiceStatement("C001 ", " 100"), "Billing..TOLV_CheckNonInvoiceNumber 'C001','100'"},
        {CancelBatchStatement("00123"), "Delete Billing..BatchInvoicePatientList_PF where UserID = '00123'"},
        {DeleteRowStatement(" 100", "00123"), "Update Billing..BatchInvoicePatientList Set isPF = '0' Where IDNum = "
                                              "'100' and UserID = '00123' and isnull(MedFee,0) <> 0"},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(BatchStatements, AllocationLineInBothForms)
{
    BatchLine line = PaymentLine();
    EXPECT_EQ(BatchLineStatement(line),
              "Billing..sp_TOLV_SaveAllocatedCharges  'I', '100' ,  '', 'CP' ,  '8820.5','00123',  'C', 'HM801', "
              "'H',  'P', 'AR', '77',  'OR5', '12000', 'C001 ',  '', 0, 0,  0, ''");
    // The flag appends one last argument, the trimmed invoice, after a comma with no space;
    // everything before it stays identical.
    line.withInvoice = true;
    line.invoice = " TI-9 ";
    EXPECT_EQ(BatchLineStatement(line),
              "Billing..sp_TOLV_SaveAllocatedCharges  'I', '100' ,  '', 'CP' ,  '8820.5','00123',  'C', 'HM801', "
              "'H',  'P', 'AR', '77',  'OR5', '12000', 'C001 ',  '', 0, 0,  0, '','TI-9'");

    // Starts from a new line so that the invoice set above does not carry over. Cleared fields
    // must still be sent as '' to keep the later arguments in position.
    BatchLine tax = PaymentLine();
    tax.stay.clear();
    tax.revenueCode = "AI";
    tax.itemCode.clear();
    tax.companyId.clear();
    tax.amount = Amount("-200");
    // An apostrophe inside a value is doubled, giving 'O''R', so that it does not end the SQL
    // string early.
    tax.receipt = "O'R";
    EXPECT_EQ(BatchLineStatement(tax),
              "Billing..sp_TOLV_SaveAllocatedCharges  'I', '' ,  '', 'AI' ,  '-200','00123',  'C', '', "
              "'H',  'P', 'AR', '',  'O''R', '12000', 'C001 ',  '', 0, 0,  0, ''");
}

// The flag picks the procedure, true for the plain one and false for the _Company one; the letter
// is passed through, and the receipt is trimmed.
TEST(BatchStatements, FeePostingByListKindAndLetter)
{
    EXPECT_EQ(SaveProfessionalFeesStatement(true, "00123", " OR5 ", "A"),
              "Billing..BatchAllocationSaveProf '00123', 'OR5', 'A'");
    EXPECT_EQ(SaveProfessionalFeesStatement(false, "00123", "OR5", "I"),
              "Billing..BatchAllocationSaveProf_Company '00123', 'OR5', 'I'");
}

TEST(BatchStatements, PerDoctorStatements)
{
    // The stay keeps its trailing blank here, whereas PrepareDoctorRowsStatement trims it.
    EXPECT_EQ(LoadBatchDoctorStatement(true, "00123", "100 "), "Billing..TOLV_LoadBatchDoctor '00123', '100 '");
    EXPECT_EQ(LoadBatchDoctorStatement(false, "00123", "100"), "Billing..TOLV_LoadBatchDoctor_Company '00123', '100'");
    EXPECT_EQ(PrepareDoctorRowsStatement("00123", " 100 "),
              "Billing..TOLV_LoadBatchPatientListDetails_PF_ByPatient '00123', '100'");
    // The initializers are positional: doctor, five amounts, then the flag. Amounts are written
    // unquoted, and the doctor keeps its trailing blank.
    DoctorDeduction d{"1001 ", Amount("1320"), Amount("150"), Amount("30"), Amount("10"), Amount("2"), false};
    EXPECT_EQ(UpdateProfDeductionStatement("00123", "100", d),
              "Billing..TOLV_BatchUpdateProfDeduction '00123', '100', '1001 ', 1320, 150, 30, 10, 2, 0");
    // Both changes show in one statement: the payment, first of the amounts, becomes -1250.5, and
    // the closing 0 becomes 1.
    d.netOfDiscount = true;
    d.payment = Amount("-1250.5");
    EXPECT_EQ(UpdateProfDeductionStatement("00123", "100", d),
              "Billing..TOLV_BatchUpdateProfDeduction '00123', '100', '1001 ', -1250.5, 150, 30, 10, 2, 1");
}

TEST(BatchStatements, DepositStatements)
{
    // An empty search text is still sent, as ''.
    EXPECT_EQ(DepositListStatement(""), "Billing..sp_Tolv_LoadApplyToPF ''");
    EXPECT_EQ(DepositListStatement("DELA CRUZ"), "Billing..sp_Tolv_LoadApplyToPF 'DELA CRUZ'");
    EXPECT_EQ(DepositDoctorsStatement("100"), "BILLING..sp_Tolv_LoadApplyToPF_Admission '100'");
    // No initializer holds the statement's first argument; the builder derives it, giving 'I' for
    // this line and 'O' for the P200A line below.
    DepositLine af{"100", "00001234", "", "AF", "", "00123", "D", "", Amount("1500")};
    EXPECT_EQ(DepositLineStatement(af),
              "BILLING..sp_TOLV_SaveCharges 'I','100','00001234','','AF','','1',1500,'00123','','D','','',''");
    DepositLine fp{"P200A", "00001234", "RV'1", "FP", "1001", "00123", "P", "", Amount("-1250.5")};
    EXPECT_EQ(DepositLineStatement(fp), "BILLING..sp_TOLV_SaveCharges 'O','P200A','00001234','RV''1','FP','1001',"
                                        "'1',-1250.5,'00123','','P','','',''");
}

} // namespace allocation
