-- Refreshes the receivable header of a stay (Billing..tbTolvMaster), as every window that posts to the stay or saves
-- its status calls it: stamps the last update with the server's clock and the employee, and stores the status code when
-- one is given (NULL keeps the stored one). A closed status ('C', the year-end recompute's) stands only while the stay
-- owes nothing: a refresh after a posting that left a closed stay owing, or a ledger sending back the closed status it
-- loaded, opens it again ('A'). What the stay owes is the sum of its bill lines, each by the one meaning of a line
-- (fnTolvLineFactor), to the cent. A stay without a header is no receivable: nothing is written.
CREATE OR ALTER PROCEDURE dbo.spTolv_UpdateReceivableInfo
    @IDNum varchar(10),
    @AccountStatus varchar(10) = NULL,
    @UserID varchar(10) = NULL
AS
BEGIN
    SET XACT_ABORT ON;
    DECLARE @Stay varchar(10) = LTRIM(RTRIM(@IDNum));

    BEGIN TRANSACTION;
    UPDATE Billing..tbTolvMaster
    SET AccountStatus = CASE WHEN @AccountStatus IS NULL THEN AccountStatus ELSE LTRIM(RTRIM(@AccountStatus)) END,
        LastUpdateAR = GETDATE(),
        LastUpdatedBy = LTRIM(RTRIM(@UserID))
    WHERE IDNum = @Stay;

    -- The caller reads the rows the refresh touched, not the reopening.
    SET NOCOUNT ON;
    UPDATE Billing..tbTolvMaster SET AccountStatus = 'A'
    WHERE IDNum = @Stay
      AND UPPER(LTRIM(RTRIM(ISNULL(AccountStatus, '')))) = 'C'
      AND ROUND(ISNULL((SELECT SUM(L.Amount * dbo.fnTolvLineFactor(L.RevenueID, L.DrCr))
                        FROM (SELECT B.RevenueID, B.DrCr, B.Amount FROM Billing..tbBillDailyBill B WHERE B.IDNum = @Stay
                              UNION ALL
                              SELECT O.RevenueID, O.DrCr, O.Amount FROM Billing..tbBillOPDailyOut O
                              WHERE O.IDNum = @Stay) L), 0), 2) <> 0;
    COMMIT TRANSACTION;
END
GO
