-- Posts one salary-deduction line of a stay: @TransDate the day it is dated, then the twelve leading positions of a
-- ledger line: the patient type (I an in-patient's line, tbBillDailyBill; else a visit's, tbBillOPDailyOut), the
-- stay, the hospital number, the reference, the revenue code, the item, the quantity (empty: 1), the amount, the user,
-- the room, the line's class (empty: D) and the AR code; the line takes its revenue code's group. The line is dated
-- on @TransDate, so that the bill totals and the posted lines a cancellation picks from see it where the clerk put
-- it. A line taken back (a negative amount: the window's cancellation) is booked to the account that holds the line
-- it takes back (fnTolvAccountNamedByLine): a stay given another account since leaves a deduction with the account it
-- paid, and its cancellation there, not on the stay's account of now; any other line names no account of its own.
-- Refused with nothing written: a date, amount or quantity that is none, and a line without its stay.
CREATE OR ALTER PROCEDURE dbo.sp_TOLV_SaveSalaryDeduction
    @TransDate varchar(40),
    @PatientType varchar(10),
    @IDNum varchar(10),
    @HospNum varchar(8),
    @RefNum varchar(20),
    @RevenueID varchar(10),
    @ItemID varchar(20),
    @Quantity varchar(40),
    @Amount varchar(40),
    @UserID varchar(10),
    @RoomID varchar(10),
    @DrCr varchar(10),
    @ARCode varchar(10)
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @Stay varchar(10) = LTRIM(RTRIM(ISNULL(@IDNum, '')));
    DECLARE @Revenue varchar(10) = LTRIM(RTRIM(ISNULL(@RevenueID, '')));
    DECLARE @Reference varchar(20) = LTRIM(RTRIM(ISNULL(@RefNum, '')));
    DECLARE @Item varchar(20) = LTRIM(RTRIM(ISNULL(@ItemID, '')));
    DECLARE @Class varchar(10) = UPPER(LTRIM(RTRIM(ISNULL(@DrCr, ''))));
    DECLARE @Dated datetime, @Money money, @Count numeric(18, 2), @Account varchar(20), @Group varchar(10);

    IF LTRIM(RTRIM(ISNULL(@TransDate, ''))) = ''
    BEGIN
        RAISERROR('Conversion failed when converting date and/or time from character string.', 16, 1);
        RETURN;
    END
    SET @Dated = LTRIM(RTRIM(@TransDate));
    IF @Stay = ''
    BEGIN
        RAISERROR('The stay number of a charge is empty.', 16, 1);
        RETURN;
    END
    -- A blank would be read as nothing deducted: it is no amount.
    IF LTRIM(RTRIM(ISNULL(@Amount, ''))) = ''
    BEGIN
        RAISERROR('Error converting data type varchar to money.', 16, 1);
        RETURN;
    END
    SET @Money = LTRIM(RTRIM(@Amount));
    IF LTRIM(RTRIM(ISNULL(@Quantity, ''))) = ''
        SET @Count = 1;
    ELSE
        SET @Count = REPLACE(LTRIM(RTRIM(@Quantity)), ',', '');
    IF @Class = ''
        SET @Class = 'D';

    BEGIN TRANSACTION;
    IF @Money < 0
        SET @Account = dbo.fnTolvAccountNamedByLine(@PatientType, @Stay, @Revenue, @Reference, @Item);
    SELECT @Group = R.LGRP FROM Build_File..tbCoRevenueCode R WHERE R.RevenueID = @Revenue;
    IF UPPER(LTRIM(RTRIM(ISNULL(@PatientType, '')))) = 'I'
        INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID,
                                              RoomID, DrCr, ARCode, AccountNum, LGRP, TransDate)
        VALUES (@Stay, NULLIF(LTRIM(RTRIM(ISNULL(@HospNum, ''))), ''), @Reference, @Revenue, @Item, @Count, @Money,
                NULLIF(LTRIM(RTRIM(ISNULL(@UserID, ''))), ''), NULLIF(LTRIM(RTRIM(ISNULL(@RoomID, ''))), ''), @Class,
                NULLIF(LTRIM(RTRIM(ISNULL(@ARCode, ''))), ''), NULLIF(@Account, ''), @Group, @Dated);
    ELSE
        INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID,
                                               RoomID, DrCr, ARCode, AccountNum, LGRP, TransDate)
        VALUES (@Stay, NULLIF(LTRIM(RTRIM(ISNULL(@HospNum, ''))), ''), @Reference, @Revenue, @Item, @Count, @Money,
                NULLIF(LTRIM(RTRIM(ISNULL(@UserID, ''))), ''), NULLIF(LTRIM(RTRIM(ISNULL(@RoomID, ''))), ''), @Class,
                NULLIF(LTRIM(RTRIM(ISNULL(@ARCode, ''))), ''), NULLIF(@Account, ''), @Group, @Dated);
    COMMIT TRANSACTION;
END
GO
