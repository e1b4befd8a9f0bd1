-- Posts one allocation line of an official receipt, as every allocating window sends it (20 values, or 21 with an
-- invoice number): the patient type I or O, the stay (empty on a paired AI line), the hospital number, the revenue
-- code, the amount (text), the user, the line's class, the item, the bill, a remark, the AR code, the company or
-- doctor, the OR number, the running balance, the account, the disbursement flag, the tax amount, the tax percent, the
-- VAT divisor, the posting date (empty: now) and the invoice.
--
-- A stay's line goes under the OR number into the stay's bill (tbBillDailyBill for an in-patient, tbBillOPDailyOut
-- otherwise), with the doctor, else the item, as ItemID; a withholding-tax or discount line of the hospital bill is
-- also recorded against the account in tbBillOPDailyOut, where the receipt's earlier deductions are looked up; every
-- line keeps the paying account; a paired AI line is the account's side of the line, in tbBillOPDailyOut alone. The
-- lines that are money the receipt paid out (CP, FP) draw on the receipt's lump sum, never beyond what it has left and
-- only for the account that paid the receipt, and every stay line lowers the hospital-bill (CP, CD, WT) or
-- professional-fee balance of that account's share of the stay. A cancelled receipt holds no money: no line
-- allocates from it, while a line taking back what was allocated from it before it was cancelled (a negative amount)
-- is posted. A value the line cannot carry is refused, and nothing of the line is written.
CREATE OR ALTER PROCEDURE dbo.sp_TOLV_SaveAllocatedCharges
    @PatientType varchar(10),
    @IDNum varchar(20),
    @HospNum varchar(20),
    @RevenueID varchar(10),
    @Amount varchar(40),
    @UserID varchar(20),
    @LineClass varchar(10),
    @ItemID varchar(20),
    @Bill varchar(10),
    @Remarks varchar(255),
    @ARCode varchar(10),
    @CompanyOrDoctor varchar(20),
    @RefNum varchar(20),
    @Balance varchar(40),
    @AccountNum varchar(20),
    @Disbursement varchar(10),
    @TaxAmount numeric(19, 6),
    @TaxPercent numeric(19, 6),
    @VatDivisor numeric(19, 6),
    @PostingDate varchar(40),
    @InvoiceNum varchar(20) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    -- Few statements on purpose: each costs the embedded server a run of its own, and a batch allocation posts the line
    -- thousands of times. The checks of the values are one statement, the receipt's standing one, each write one.
    DECLARE @Type varchar(10), @Code varchar(10), @Stay varchar(20), @Receipt varchar(20), @Account varchar(20);
    DECLARE @User varchar(20), @Invoice varchar(20), @Item varchar(20), @Refusal varchar(400);
    DECLARE @Drawn money, @Left money, @Moment datetime, @Payer varchar(20), @Cancelled int;
    DECLARE @DrawnText varchar(30), @LeftText varchar(30);

    SELECT @Type = UPPER(LTRIM(RTRIM(ISNULL(@PatientType, '')))),
           @Code = UPPER(LTRIM(RTRIM(ISNULL(@RevenueID, '')))),
           @Stay = LTRIM(RTRIM(ISNULL(@IDNum, ''))),
           @Receipt = LTRIM(RTRIM(ISNULL(@RefNum, ''))),
           @Account = LTRIM(RTRIM(ISNULL(@AccountNum, ''))),
           @User = LTRIM(RTRIM(ISNULL(@UserID, ''))),
           @Invoice = NULLIF(LTRIM(RTRIM(ISNULL(@InvoiceNum, ''))), ''),
           @Item = COALESCE(NULLIF(LTRIM(RTRIM(ISNULL(@CompanyOrDoctor, ''))), ''), LTRIM(RTRIM(ISNULL(@ItemID, '')))),
           -- A blank amount would be read as nothing drawn: it is no amount.
           @Refusal = CASE
               WHEN UPPER(LTRIM(RTRIM(ISNULL(@PatientType, '')))) NOT IN ('I', 'O')
                   THEN 'The patient type of an allocation line must be I or O, not ''' +
                        LTRIM(RTRIM(ISNULL(@PatientType, ''))) + '''.'
               WHEN UPPER(LTRIM(RTRIM(ISNULL(@RevenueID, '')))) NOT IN ('CP', 'CD', 'WT', 'AI', 'FP', '66', 'FD')
                   THEN '''' + LTRIM(RTRIM(ISNULL(@RevenueID, ''))) + ''' is not a revenue code of an allocation line.'
               WHEN LTRIM(RTRIM(ISNULL(@Amount, ''))) = '' THEN 'Error converting data type varchar to money.'
               WHEN UPPER(LTRIM(RTRIM(ISNULL(@RevenueID, '')))) <> 'AI' AND LTRIM(RTRIM(ISNULL(@IDNum, ''))) = ''
                   THEN 'The stay number of a ' + UPPER(LTRIM(RTRIM(ISNULL(@RevenueID, '')))) +
                        ' allocation line is empty.'
               WHEN LTRIM(RTRIM(ISNULL(@RefNum, ''))) = '' THEN 'The OR number of an allocation line is empty.'
           END;
    IF @Refusal IS NOT NULL
    BEGIN
        RAISERROR('%s', 16, 1, @Refusal);
        RETURN;
    END
    SET @Drawn = LTRIM(RTRIM(@Amount));
    IF LTRIM(RTRIM(ISNULL(@PostingDate, ''))) = ''
        SET @Moment = GETDATE();
    ELSE
        SET @Moment = LTRIM(RTRIM(@PostingDate));

    BEGIN TRANSACTION;
    -- A receipt is spent once: a line never draws more than its lump sum has left, whatever another workstation drew
    -- since the allocating window read it (the lump sum is held until the end). A cancelled receipt holds no money,
    -- and a receipt pays for the account that paid it: one moved to another account since the allocating window read
    -- it is no longer this account's money.
    SELECT @Payer = LTRIM(RTRIM(ISNULL(L.AccountNum, ''))),
           @Cancelled = CASE WHEN EXISTS (SELECT 1 FROM Billing..tbCashLumpSum XCancelled
                                          WHERE XCancelled.RefNum = L.RefNum AND XCancelled.Status = 'C')
                             THEN 1 ELSE 0 END,
           @Left = CASE WHEN EXISTS (SELECT 1 FROM Billing..tbCashLumpSum XCancelled
                                     WHERE XCancelled.RefNum = L.RefNum AND XCancelled.Status = 'C')
                        THEN NULL ELSE ISNULL(L.Amount, 0) END
    FROM Billing..tbCashLumpSum L WITH (UPDLOCK, HOLDLOCK)
    WHERE L.RefNum = @Receipt;
    IF @Drawn > 0 AND (@Cancelled = 1 OR (@Code IN ('CP', 'FP') AND @Left IS NOT NULL
                                          AND ((ISNULL(@Payer, '') <> '' AND @Payer <> @Account) OR @Drawn > @Left)))
    BEGIN
        ROLLBACK TRANSACTION;
        IF @Cancelled = 1
            RAISERROR('The receipt %s was cancelled: it holds no money to allocate.', 16, 1, @Receipt);
        ELSE IF ISNULL(@Payer, '') <> '' AND @Payer <> @Account
            RAISERROR('The receipt %s was paid by account %s: it pays nothing of account %s.', 16, 1, @Receipt, @Payer,
                      @Account);
        ELSE
        BEGIN
            SET @LeftText = CONVERT(varchar(30), @Left, 2);
            SET @DrawnText = CONVERT(varchar(30), @Drawn, 2);
            RAISERROR('The receipt %s has %s left, less than the %s of this line.', 16, 1, @Receipt, @LeftText,
                      @DrawnText);
        END
        RETURN;
    END

    -- The stay's line, in the stay's bill.
    INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, UserID,
                                          AccountNum)
    SELECT @Stay, @Receipt, @Code, @Item, 1, @Drawn, @Moment, 'C', @User, @Account
    WHERE @Code <> 'AI' AND @Type = 'I';
    INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, UserID,
                                           InvoiceNum, AccountNum)
    SELECT @Stay, @Receipt, @Code, @Item, 1, @Drawn, @Moment, 'C', @User, @Invoice, @Account
    WHERE @Code <> 'AI' AND @Type = 'O';
    -- The account's side: the paired line, and the record of a discount or tax withheld against the account.
    INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, UserID,
                                           InvoiceNum, AccountNum)
    SELECT @Account, @Receipt, @Code, @Item, 1, @Drawn, @Moment, 'C', @User, @Invoice, @Account
    WHERE @Code IN ('AI', 'WT', 'CD');
    -- The in-patient line has no invoice of its own; its receivable line (the newest of the line's values) carries
    -- the receipt's.
    UPDATE Billing..tbTolvLedger SET InvoiceNum = @Invoice
    WHERE @Invoice IS NOT NULL AND @Code <> 'AI' AND @Type = 'I'
      AND LedgerID = (SELECT MAX(R.LedgerID) FROM Billing..tbTolvLedger R
                      WHERE R.LineTable = 'I' AND R.IDNum = @Stay AND R.RefNum = @Receipt
                        AND R.RevenueID = @Code AND R.TransDate = @Moment);
    UPDATE Billing..tbCashLumpSum SET Amount = ISNULL(Amount, 0) - @Drawn
    WHERE RefNum = @Receipt AND @Code IN ('CP', 'FP');
    -- The paying account's share of the side the line pays.
    UPDATE Billing..tbTolvPartition
    SET HospBill = CASE WHEN @Code IN ('CP', 'CD', 'WT') THEN ISNULL(HospBill, 0) - @Drawn ELSE HospBill END,
        ProfFee = CASE WHEN @Code IN ('CP', 'CD', 'WT') THEN ProfFee ELSE ISNULL(ProfFee, 0) - @Drawn END
    WHERE IDNum = @Stay AND AccountNum = @Account AND @Code <> 'AI';
    COMMIT TRANSACTION;
END
GO
