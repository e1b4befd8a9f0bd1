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
    DECLARE @Type varchar(10) = UPPER(LTRIM(RTRIM(ISNULL(@PatientType, ''))));
    DECLARE @Code varchar(10) = UPPER(LTRIM(RTRIM(ISNULL(@RevenueID, ''))));
    DECLARE @Stay varchar(20) = LTRIM(RTRIM(ISNULL(@IDNum, '')));
    DECLARE @Receipt varchar(20) = LTRIM(RTRIM(ISNULL(@RefNum, '')));
    DECLARE @Account varchar(20) = LTRIM(RTRIM(ISNULL(@AccountNum, '')));
    DECLARE @User varchar(20) = LTRIM(RTRIM(ISNULL(@UserID, '')));
    DECLARE @Invoice varchar(20) = NULLIF(LTRIM(RTRIM(ISNULL(@InvoiceNum, ''))), '');
    DECLARE @Item varchar(20) = COALESCE(NULLIF(LTRIM(RTRIM(ISNULL(@CompanyOrDoctor, ''))), ''),
                                         LTRIM(RTRIM(ISNULL(@ItemID, ''))));
    DECLARE @Written varchar(40);
    DECLARE @Drawn money, @Left money, @Moment datetime, @Payer varchar(20);
    DECLARE @DrawnText varchar(30), @LeftText varchar(30);

    IF @Type NOT IN ('I', 'O')
    BEGIN
        SET @Written = LTRIM(RTRIM(ISNULL(@PatientType, '')));
        RAISERROR('The patient type of an allocation line must be I or O, not ''%s''.', 16, 1, @Written);
        RETURN;
    END
    IF @Code NOT IN ('CP', 'CD', 'WT', 'AI', 'FP', '66', 'FD')
    BEGIN
        SET @Written = LTRIM(RTRIM(ISNULL(@RevenueID, '')));
        RAISERROR('''%s'' is not a revenue code of an allocation line.', 16, 1, @Written);
        RETURN;
    END
    -- A blank would be read as nothing drawn: it is no amount.
    IF LTRIM(RTRIM(ISNULL(@Amount, ''))) = ''
    BEGIN
        RAISERROR('Error converting data type varchar to money.', 16, 1);
        RETURN;
    END
    SET @Drawn = LTRIM(RTRIM(@Amount));
    IF @Code <> 'AI' AND @Stay = ''
    BEGIN
        RAISERROR('The stay number of a %s allocation line is empty.', 16, 1, @Code);
        RETURN;
    END
    IF @Receipt = ''
    BEGIN
        RAISERROR('The OR number of an allocation line is empty.', 16, 1);
        RETURN;
    END
    IF LTRIM(RTRIM(ISNULL(@PostingDate, ''))) = ''
        SET @Moment = GETDATE();
    ELSE
        SET @Moment = LTRIM(RTRIM(@PostingDate));
    IF @Drawn > 0 AND EXISTS (SELECT 1 FROM Billing..tbCashLumpSum XCancelled
                              WHERE XCancelled.RefNum = @Receipt AND XCancelled.Status = 'C')
    BEGIN
        RAISERROR('The receipt %s was cancelled: it holds no money to allocate.', 16, 1, @Receipt);
        RETURN;
    END

    BEGIN TRANSACTION;
    IF @Code IN ('CP', 'FP')
    BEGIN
        -- A receipt is spent once: a line never draws more than its lump sum has left, whatever another workstation
        -- drew since the allocating window read it (the lump sum is held until the end).
        SELECT @Left = ISNULL(L.Amount, 0)
        FROM Billing..tbCashLumpSum L WITH (UPDLOCK, HOLDLOCK)
        WHERE L.RefNum = @Receipt
          AND NOT EXISTS (SELECT 1 FROM Billing..tbCashLumpSum XCancelled
                          WHERE XCancelled.RefNum = L.RefNum AND XCancelled.Status = 'C');
        -- A receipt pays for the account that paid it: one moved to another account since the allocating window read
        -- it is no longer this account's money.
        SELECT @Payer = LTRIM(RTRIM(ISNULL(L.AccountNum, ''))) FROM Billing..tbCashLumpSum L WHERE L.RefNum = @Receipt;
        IF @Left IS NOT NULL AND @Drawn > 0 AND ISNULL(@Payer, '') <> '' AND @Payer <> @Account
        BEGIN
            ROLLBACK TRANSACTION;
            RAISERROR('The receipt %s was paid by account %s: it pays nothing of account %s.', 16, 1, @Receipt, @Payer,
                      @Account);
            RETURN;
        END
        IF @Left IS NOT NULL AND @Drawn > 0 AND @Drawn > @Left
        BEGIN
            ROLLBACK TRANSACTION;
            SET @LeftText = CONVERT(varchar(30), @Left, 2);
            SET @DrawnText = CONVERT(varchar(30), @Drawn, 2);
            RAISERROR('The receipt %s has %s left, less than the %s of this line.', 16, 1, @Receipt, @LeftText,
                      @DrawnText);
            RETURN;
        END
    END

    IF @Code = 'AI'
        INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, UserID,
                                               InvoiceNum, AccountNum)
        VALUES (@Account, @Receipt, @Code, @Item, 1, @Drawn, @Moment, 'C', @User, @Invoice, @Account);
    ELSE
    BEGIN
        IF @Type = 'I'
        BEGIN
            INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr,
                                                  UserID, AccountNum)
            VALUES (@Stay, @Receipt, @Code, @Item, 1, @Drawn, @Moment, 'C', @User, @Account);
            -- The in-patient line has no invoice of its own; its receivable line (the newest of the line's values)
            -- carries the receipt's.
            IF @Invoice IS NOT NULL
                UPDATE Billing..tbTolvLedger SET InvoiceNum = @Invoice
                WHERE LedgerID = (SELECT MAX(R.LedgerID) FROM Billing..tbTolvLedger R
                                  WHERE R.LineTable = 'I' AND R.IDNum = @Stay AND R.RefNum = @Receipt
                                    AND R.RevenueID = @Code AND R.TransDate = @Moment);
        END
        ELSE
            INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr,
                                                   UserID, InvoiceNum, AccountNum)
            VALUES (@Stay, @Receipt, @Code, @Item, 1, @Drawn, @Moment, 'C', @User, @Invoice, @Account);
        IF @Code IN ('WT', 'CD')
            INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr,
                                                   UserID, InvoiceNum, AccountNum)
            VALUES (@Account, @Receipt, @Code, @Item, 1, @Drawn, @Moment, 'C', @User, @Invoice, @Account);
        IF @Code IN ('CP', 'FP')
            UPDATE Billing..tbCashLumpSum SET Amount = ISNULL(Amount, 0) - @Drawn WHERE RefNum = @Receipt;
        IF @Code IN ('CP', 'CD', 'WT')
            UPDATE Billing..tbTolvPartition SET HospBill = ISNULL(HospBill, 0) - @Drawn
            WHERE IDNum = @Stay AND AccountNum = @Account;
        ELSE
            UPDATE Billing..tbTolvPartition SET ProfFee = ISNULL(ProfFee, 0) - @Drawn
            WHERE IDNum = @Stay AND AccountNum = @Account;
    END
    COMMIT TRANSACTION;
END
GO
