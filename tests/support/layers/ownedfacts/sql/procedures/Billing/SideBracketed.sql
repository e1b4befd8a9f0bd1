-- A stay's credits told by hand, the line's class bracketed.
CREATE PROCEDURE dbo.SideBracketed @Stay varchar(10)
AS
SELECT SUM(Amount) FROM Billing..tbBillOPDailyOut WHERE IDNum = @Stay AND [DrCr] = 'C'
GO
