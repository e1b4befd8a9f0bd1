-- Charges a pharmacy or supply-room charge slip to another account: @RefNum the slip's reference number, @AccountNum
-- the new account. The slip's stock card lines take the account, and so do its lines on the bill of each stay the
-- stock card names, with their receivable lines, so that the new account owes the slip and the old one no longer
-- does. Refused with nothing changed: a blank value, a number no stock card line carries, a slip on an invoice (a
-- receivable line of it, or a visit's bill line, carrying one), and a slip none of whose bill lines moves (none
-- posted yet, or all charged to that account already), so that nothing is reported saved in vain.
--
-- A bill line moves with its receivable line by the values they share (the stay, the slip's number, the account), as
-- the bill tables are the billing program's and carry no key of ours: a line's account is its own, else the stay's
-- (the primary row of its partition, else the account of the stay's record or header, else the patient's own).
CREATE OR ALTER PROCEDURE dbo.TOLV_UpdateChargeslipAccount
    @RefNum varchar(20),
    @AccountNum varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @Ref varchar(20) = LTRIM(RTRIM(ISNULL(@RefNum, '')));
    DECLARE @To varchar(20) = LTRIM(RTRIM(ISNULL(@AccountNum, '')));
    DECLARE @Invoice varchar(20), @Moved int;

    IF @Ref = '' OR @To = ''
    BEGIN
        RAISERROR('A charge slip needs its reference number and the new account.', 16, 1);
        RETURN;
    END

    BEGIN TRANSACTION;
    -- The stays the slip charged, each with the account that keeps what its partition does not give away.
    CREATE TABLE #SlipStays (IDNum varchar(10), AccountNum varchar(20));
    INSERT INTO #SlipStays (IDNum, AccountNum)
    SELECT K.IDNum, ISNULL(dbo.fnTolvStayAccount(K.IDNum), '')
    FROM (SELECT DISTINCT C.IDNum FROM Inventory..tbinvstockcard C WHERE C.RefNum = @Ref) K;
    IF NOT EXISTS (SELECT 1 FROM #SlipStays)
    BEGIN
        ROLLBACK TRANSACTION;
        RAISERROR('Charge slip %s is not on file.', 16, 1, @Ref);
        RETURN;
    END

    SELECT @Invoice = MAX(I.InvoiceNum)
    FROM (SELECT L.InvoiceNum FROM Billing..tbTolvLedger L
          WHERE L.RefNum = @Ref AND L.IDNum IN (SELECT S.IDNum FROM #SlipStays S)
            AND (L.LineTable IS NULL OR L.LineTable IN ('I', 'O')) AND LTRIM(RTRIM(ISNULL(L.InvoiceNum, ''))) <> ''
          UNION ALL
          SELECT B.InvoiceNum FROM Billing..tbBillOPDailyOut B
          WHERE B.RefNum = @Ref AND B.IDNum IN (SELECT S.IDNum FROM #SlipStays S)
            AND LTRIM(RTRIM(ISNULL(B.InvoiceNum, ''))) <> '') I;
    IF @Invoice IS NOT NULL
    BEGIN
        ROLLBACK TRANSACTION;
        SET @Invoice = LTRIM(RTRIM(@Invoice));
        RAISERROR('Charge slip %s is on invoice %s: an invoiced charge slip keeps its account. Nothing was changed.',
                  16, 1, @Ref, @Invoice);
        RETURN;
    END

    UPDATE Billing..tbBillDailyBill SET AccountNum = @To
    WHERE RefNum = @Ref
      AND EXISTS (SELECT 1 FROM #SlipStays S
                  WHERE S.IDNum = tbBillDailyBill.IDNum
                    AND COALESCE(NULLIF(LTRIM(RTRIM(tbBillDailyBill.AccountNum)), ''), S.AccountNum) <> @To);
    SET @Moved = @@ROWCOUNT;
    UPDATE Billing..tbBillOPDailyOut SET AccountNum = @To
    WHERE RefNum = @Ref
      AND EXISTS (SELECT 1 FROM #SlipStays S
                  WHERE S.IDNum = tbBillOPDailyOut.IDNum
                    AND COALESCE(NULLIF(LTRIM(RTRIM(tbBillOPDailyOut.AccountNum)), ''), S.AccountNum) <> @To);
    SET @Moved = @Moved + @@ROWCOUNT;
    IF @Moved = 0
    BEGIN
        ROLLBACK TRANSACTION;
        RAISERROR('Charge slip %s has no line on the patient''s bill that is not charged to %s already. Nothing was changed.',
                  16, 1, @Ref, @To);
        RETURN;
    END
    -- The receivable lines of the slip's bill lines (on the embedded server each has followed its bill line already).
    UPDATE Billing..tbTolvLedger SET AccountNum = @To
    WHERE RefNum = @Ref AND IDNum IN (SELECT S.IDNum FROM #SlipStays S)
      AND (LineTable IS NULL OR LineTable IN ('I', 'O')) AND LTRIM(RTRIM(ISNULL(AccountNum, ''))) <> @To;
    UPDATE Inventory..tbinvstockcard SET AccountNum = @To WHERE RefNum = @Ref;
    COMMIT TRANSACTION;
    DROP TABLE #SlipStays;
END
GO
