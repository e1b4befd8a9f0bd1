-- A revocation that deletes a stay's uninvoiced lines the receipts and the partition left alone, whatever a salary
-- deduction took of them; the batch after it reads the deductions, and is not this one's.
CREATE PROCEDURE dbo.sp_Sample_Revoke @IDNum varchar(10)
AS
BEGIN
    SET NOCOUNT ON;
    DELETE FROM Billing..tbBillDailyBill WHERE IDNum = @IDNum AND ISNULL(InvoiceNum, '') = ''
        AND RefNum NOT IN (SELECT RefNum FROM Billing..tbCashORMaster)
        AND IDNum NOT IN (SELECT IDNum FROM Billing..tbTolvPartition);
END
GO
SELECT IDNum FROM Billing..tbPayrollDeduct;
GO
