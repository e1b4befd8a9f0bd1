-- Purges the closed receivable headers (AccountStatus 'C', the year-end recompute's) of the stays discharged by the
-- date, the whole day, that owe nothing now: a stay closed by a recompute and left owing by a posting since keeps its
-- header, its collector and its remarks. What a stay owes is the sum of its bill lines, each by the one meaning of a
-- line (fnTolvLineFactor), to the cent.
CREATE OR ALTER PROCEDURE dbo.sp_Tolv_Purging
    @AsOf datetime
AS
BEGIN
    SET XACT_ABORT ON;
    DECLARE @Until datetime = DATEADD(day, 1, CAST(@AsOf AS date));

    DELETE FROM Billing..tbTolvMaster
    WHERE AccountStatus = 'C'
      AND DischargeDate < @Until
      AND IDNum NOT IN (SELECT L.IDNum
                        FROM (SELECT B.IDNum, B.RevenueID, B.DrCr, B.Amount FROM Billing..tbBillDailyBill B
                              WHERE B.IDNum IN (SELECT C.IDNum FROM Billing..tbTolvMaster C WHERE C.AccountStatus = 'C')
                              UNION ALL
                              SELECT O.IDNum, O.RevenueID, O.DrCr, O.Amount FROM Billing..tbBillOPDailyOut O
                              WHERE O.IDNum IN (SELECT C.IDNum FROM Billing..tbTolvMaster C WHERE C.AccountStatus = 'C'))
                             L
                        GROUP BY L.IDNum
                        HAVING ROUND(SUM(L.Amount * dbo.fnTolvLineFactor(L.RevenueID, L.DrCr)), 2) <> 0);
END
GO
