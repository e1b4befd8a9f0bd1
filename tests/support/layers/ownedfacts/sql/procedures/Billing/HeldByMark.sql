-- The fee lines a posting holds, told by each line's document mark through text functions.
CREATE PROCEDURE dbo.HeldByMark @Stay varchar(10)
AS
SELECT SUM(CASE WHEN NULLIF(F.DisbDocNumber, '') IS NOT NULL THEN F.Amount END),
       SUM(CASE WHEN LEN(ISNULL(F.DisbDocNumber, '')) > 0 THEN F.Amount END),
       SUM(CASE WHEN F.DisbDocNumber > '' THEN F.Amount END)
FROM Billing..tbBillDoctorsFee F WHERE F.IDNum = @Stay
GO
