-- A stay's credits told by hand, the line's class seen through text functions, either way round, searched for in a
-- text of classes, and split by a comment.
CREATE PROCEDURE dbo.SideThroughFunctions @Stay varchar(10)
AS
SELECT SUM(CASE WHEN RTRIM(LTRIM(B.DrCr)) = 'C' THEN B.Amount END),
       SUM(CASE WHEN 'P' = UPPER(B.DrCr) THEN B.Amount END),
       SUM(CASE WHEN CHARINDEX(B.DrCr, 'CP') > 0 THEN B.Amount END),
       SUM(CASE WHEN B.DrCr /* the class */ = 'D' THEN B.Amount END)
FROM Billing..tbBillOPDailyOut B WHERE B.IDNum = @Stay
GO
