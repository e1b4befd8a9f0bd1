-- A procedure that tells a stay's kind by the register holding it, and picks the doctors' payments by their codes.
CREATE OR ALTER PROCEDURE dbo.sp_Sample_KindByRegister @IDNum varchar(10)
AS
SELECT CASE WHEN @IDNum IN (SELECT IDNum FROM Patient_Data..tbOutPatient) THEN 'O' ELSE 'I' END AS PatientType,
       (SELECT SUM(B.Amount) FROM Billing..tbBillDailyBill B WHERE B.IDNum = @IDNum AND B.RevenueID IN ('FP', 'WD')) AS Paid
GO
