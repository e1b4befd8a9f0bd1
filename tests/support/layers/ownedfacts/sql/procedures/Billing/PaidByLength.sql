-- A procedure that takes a line's account from its header where it names none, and a fee as paid by its mark's length.
CREATE OR ALTER PROCEDURE dbo.sp_Sample_PaidByLength @IDNum varchar(10)
AS
SELECT CASE WHEN L.AccountNum IS NULL THEN (SELECT M.AccountNum FROM Billing..tbTolvMaster M WHERE M.IDNum = L.IDNum)
       ELSE L.AccountNum END AS AccountNum,
       (SELECT SUM(F.Amount) FROM Billing..tbBillDoctorsFee F WHERE F.IDNum = L.IDNum AND LEN(F.DisbDocNumber) > 0) AS Paid
FROM Billing..tbTolvLedger L WHERE L.IDNum = @IDNum
GO
