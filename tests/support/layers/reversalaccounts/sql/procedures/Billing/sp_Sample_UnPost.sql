-- An undoing that posts its take-back under the stay's account read into a variable, beside a cancellation that copies
-- each line's own account and a posting that takes nothing back.
CREATE OR ALTER PROCEDURE dbo.sp_Sample_UnPost
    @IDNum varchar(10)
AS
BEGIN
    DECLARE @Account varchar(20);
    SELECT @Account = AccountNum FROM Billing..tbTolvMaster WHERE IDNum = @IDNum;
    INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, AccountNum)
    SELECT B.IDNum, B.RefNum, B.RevenueID, -B.Amount, @Account
    FROM Billing..tbBillDailyBill B WHERE B.IDNum = @IDNum AND B.RevenueID = 'OC';
END
GO
CREATE OR ALTER PROCEDURE dbo.sp_Sample_CancelSlip
    @RefNum varchar(20)
AS
BEGIN
    INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, AccountNum)
    SELECT B.IDNum, B.RefNum, B.RevenueID, -SUM(B.Amount), NULLIF(ISNULL(B.AccountNum, ''), '')
    FROM Billing..tbBillDailyBill B WHERE B.RefNum = @RefNum
    GROUP BY B.IDNum, B.RefNum, B.RevenueID, ISNULL(B.AccountNum, '');
END
GO
CREATE OR ALTER PROCEDURE dbo.sp_Sample_PostCharge
    @IDNum varchar(10), @Account varchar(20)
AS
BEGIN
    INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, AccountNum)
    VALUES (@IDNum, 'CS1', 'LB', 100, @Account);
END
GO
