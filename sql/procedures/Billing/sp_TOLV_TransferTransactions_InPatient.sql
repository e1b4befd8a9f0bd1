-- Moves the in-patient bill lines (Billing..tbBillDailyBill) of the whole stays of a period into their history
-- (Billing..tbBillDailyBillHistory, made on its first run with the bill table's columns): @StartDate and @EndDate, both
-- days whole. A stay moves only whole, when its every line of the table is dated in the period and it owes nothing
-- now: the ledger, the agings and every other reader read the lines left, so a stay keeps all its lines there while
-- it owes anything or has a line outside the period. What a stay owes is the sum of its bill lines of both tables,
-- each by the one meaning of a line (fnTolvLineFactor), to the cent. The caller reads the rows moved.
CREATE OR ALTER PROCEDURE dbo.sp_TOLV_TransferTransactions_InPatient
    @StartDate datetime,
    @EndDate datetime
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @From datetime = CAST(@StartDate AS date);
    DECLARE @Until datetime = DATEADD(day, 1, CAST(@EndDate AS date));

    IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum'
                          AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDailyBillHistory'))
        SELECT * INTO tbBillDailyBillHistory FROM Billing..tbBillDailyBill WHERE 1 = 0;

    BEGIN TRANSACTION;
    CREATE TABLE #Whole (IDNum varchar(10));
    INSERT INTO #Whole (IDNum)
    SELECT W.IDNum FROM Billing..tbBillDailyBill W
    GROUP BY W.IDNum
    HAVING COUNT(*) = COUNT(W.TransDate) AND MIN(W.TransDate) >= @From AND MAX(W.TransDate) < @Until;
    DELETE FROM #Whole
    WHERE ROUND(ISNULL((SELECT SUM(L.Amount * dbo.fnTolvLineFactor(L.RevenueID, L.DrCr))
                        FROM (SELECT B.RevenueID, B.DrCr, B.Amount FROM Billing..tbBillDailyBill B
                              WHERE B.IDNum = #Whole.IDNum
                              UNION ALL
                              SELECT O.RevenueID, O.DrCr, O.Amount FROM Billing..tbBillOPDailyOut O
                              WHERE O.IDNum = #Whole.IDNum) L), 0), 2) <> 0;

    INSERT INTO Billing..tbBillDailyBillHistory
    SELECT * FROM Billing..tbBillDailyBill WHERE IDNum IN (SELECT IDNum FROM #Whole);
    SET NOCOUNT OFF;
    DELETE FROM Billing..tbBillDailyBill WHERE IDNum IN (SELECT IDNum FROM #Whole);
    COMMIT TRANSACTION;
    DROP TABLE #Whole;
END
GO
