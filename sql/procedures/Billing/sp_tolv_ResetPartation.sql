-- Undoes the partition of a stay: @IDNum the stay, @UserID the clerk. Its partition rows but the primary one go, the
-- stay is no longer split, and its header keeps who did it; the other accounts' shares go back to the primary account,
-- each keeping what it paid of its share (spTolv_ShareStay). A stay with a line on an invoice is refused with nothing
-- changed. The caller reads the rows of the partition removed.
CREATE OR ALTER PROCEDURE dbo.sp_tolv_ResetPartation
    @IDNum varchar(10),
    @UserID varchar(10) = NULL
AS
BEGIN
    SET XACT_ABORT ON;
    DECLARE @Stay varchar(10) = LTRIM(RTRIM(ISNULL(@IDNum, '')));

    BEGIN TRANSACTION;
    IF EXISTS (SELECT 1 FROM Billing..tbTolvLedger WHERE IDNum = @Stay AND LTRIM(RTRIM(ISNULL(InvoiceNum, ''))) <> '')
    BEGIN
        ROLLBACK TRANSACTION;
        RAISERROR('The stay has an invoice number; its partition cannot be reset.', 16, 1);
        RETURN;
    END
    DELETE FROM Billing..tbTolvPartition WHERE IDNum = @Stay AND ISNULL(IsPrimary, 0) = 0;
    SET NOCOUNT ON;
    UPDATE Billing..tbTolvPartition SET AccountIndex = NULL WHERE IDNum = @Stay;
    UPDATE Billing..tbTolvMaster SET isMultiple = 0, LastUpdatedBy = LTRIM(RTRIM(@UserID)) WHERE IDNum = @Stay;
    UPDATE Patient_Data..tbPatient SET isMultiple = 0 WHERE IDNum = @Stay;
    UPDATE Patient_Data..tbOutPatient SET isMultiple = 0 WHERE IDNum = @Stay;
    EXEC dbo.spTolv_ShareStay @Stay;
    COMMIT TRANSACTION;
END
GO
