-- Corrects what a lump-sum payment collected: @RefNum the reference (OR) number, @Amount the amount collected, as the
-- window sends it (text). The receipt's line of the collection lists (tbCashORMaster) takes the amount, and what is
-- left to allocate (tbCashLumpSum) becomes the amount less what the allocations have drawn, together. The payment is
-- read as its search reads it (sp_TOLV_SearchlumpSum). Refused with nothing changed: a blank or no amount, an unknown
-- or cancelled receipt, a receipt the lists print on more than one line (which of them the correction is of cannot
-- be told), and an amount below what is allocated (the allocations would spend money the receipt never collected).
CREATE OR ALTER PROCEDURE dbo.sp_TOLV_UpdateLumpsum
    @RefNum varchar(20),
    @Amount varchar(40)
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @Reference varchar(20) = LTRIM(RTRIM(@RefNum));
    DECLARE @Collecting money, @Remaining money, @Collected money, @Allocated money, @Lines int;
    DECLARE @CollectingText varchar(30), @AllocatedText varchar(30);

    -- A blank would be read as nothing collected: it is no amount.
    IF LTRIM(RTRIM(ISNULL(@Amount, ''))) = ''
    BEGIN
        RAISERROR('Error converting data type varchar to money.', 16, 1);
        RETURN;
    END
    SET @Collecting = @Amount;

    BEGIN TRANSACTION;
    -- The lump sum is held until the end (UPDLOCK, HOLDLOCK), so that an allocation saved on another workstation
    -- meanwhile cannot draw on it between this read and the write below.
    SELECT @Remaining = ISNULL(l.Amount, 0),
           @Lines = (SELECT COUNT(*) FROM Billing..tbCashORMaster o WHERE o.RefNum = l.RefNum),
           @Collected = ISNULL((SELECT SUM(o.Amount) FROM Billing..tbCashORMaster o WHERE o.RefNum = l.RefNum),
                               ISNULL(l.Amount, 0))
    FROM Billing..tbCashLumpSum l WITH (UPDLOCK, HOLDLOCK)
    WHERE l.RefNum = @Reference
      AND NOT EXISTS (SELECT 1 FROM Billing..tbCashLumpSum XCancelled
                      WHERE XCancelled.RefNum = l.RefNum AND XCancelled.Status = 'C');
    IF @@ROWCOUNT = 0
    BEGIN
        ROLLBACK TRANSACTION;
        RAISERROR('Document %s does not exist.', 16, 1, @Reference);
        RETURN;
    END
    IF @Lines > 1
    BEGIN
        ROLLBACK TRANSACTION;
        RAISERROR('Payment %s is printed on %d lines of the collection lists: its amount cannot be corrected as one.',
                  16, 1, @Reference, @Lines);
        RETURN;
    END
    SET @Allocated = @Collected - @Remaining;
    IF @Collecting < @Allocated
    BEGIN
        ROLLBACK TRANSACTION;
        SET @CollectingText = CONVERT(varchar(30), @Collecting, 1);
        SET @AllocatedText = CONVERT(varchar(30), @Allocated, 1);
        RAISERROR('Payment %s cannot collect %s: %s of it is already allocated.', 16, 1, @Reference, @CollectingText,
                  @AllocatedText);
        RETURN;
    END

    UPDATE Billing..tbCashLumpSum SET Amount = @Collecting - @Allocated WHERE RefNum = @Reference;
    IF @Lines = 1 AND @Collected <> @Collecting
        UPDATE Billing..tbCashORMaster SET Amount = @Collecting WHERE RefNum = @Reference;
    COMMIT TRANSACTION;
END
GO
