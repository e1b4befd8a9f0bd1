-- Changes the account that pays a stay: @IDNum the stay, @AccountNum a company's code or the patient's hospital number
-- (the personal account), @UserID the clerk. In one go the admission or visit, its receivable header (when it has one)
-- and the primary row a reset partition left take the new account, and the stay's lines move with it: what the old
-- account has not paid goes to the new one, what it paid stays its own. Refused with nothing changed: an empty
-- account, a stay number that names no stay, a stay shared among accounts and a stay whose account is on an invoice.
--
-- The old account is the one that keeps what the stay's partition does not give away: the primary row of its
-- partition, else the account of the stay's record or header, else the patient's own (receivable::RemainderAccountSql).
-- Its lines billed on no invoice move, all but its payments and salary deductions (what it paid); a bill line moves
-- with its receivable line by the values they share (the stay, the account, the line's meaning), as the bill tables
-- are the billing program's and carry no key of ours. A side of the bill (the hospital bill, the doctors' fees) the
-- old account paid beyond what it owed keeps its credit there: a pair of lines (LineTable 'A') gives back to the old
-- account what it paid of what moved.
CREATE OR ALTER PROCEDURE dbo.sp_TOLV_UpdateAccountNum
    @IDNum varchar(10),
    @AccountNum varchar(20),
    @UserID varchar(10) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @Stay varchar(10) = LTRIM(RTRIM(ISNULL(@IDNum, '')));
    DECLARE @To varchar(20) = LTRIM(RTRIM(ISNULL(@AccountNum, '')));
    DECLARE @From varchar(20), @Invoice varchar(20), @Changed int, @Now datetime;
    DECLARE @BillOwed money, @FeesOwed money, @BillGiven money, @FeesGiven money, @Paid money;

    IF @To = ''
    BEGIN
        RAISERROR('Stay %s cannot be given an empty account.', 16, 1, @Stay);
        RETURN;
    END

    BEGIN TRANSACTION;
    SET @From = ISNULL(dbo.fnTolvStayAccount(@Stay), '');

    IF EXISTS (SELECT 1 FROM Billing..tbTolvPartition WHERE IDNum = @Stay AND ISNULL(IsPrimary, 0) = 0)
    BEGIN
        ROLLBACK TRANSACTION;
        RAISERROR('Stay %s is shared among accounts: its account cannot be changed while its partition stands. Nothing was changed.',
                  16, 1, @Stay);
        RETURN;
    END
    SELECT @Invoice = MAX(InvoiceNum) FROM Billing..tbTolvLedger
    WHERE IDNum = @Stay AND AccountNum = @From AND LTRIM(RTRIM(ISNULL(InvoiceNum, ''))) <> '';
    IF @Invoice IS NOT NULL
    BEGIN
        ROLLBACK TRANSACTION;
        SET @Invoice = LTRIM(RTRIM(@Invoice));
        RAISERROR('Stay %s is on invoice %s of account %s: an invoiced stay keeps its account. Nothing was changed.',
                  16, 1, @Stay, @Invoice, @From);
        RETURN;
    END

    UPDATE Patient_Data..tbPatient SET AccountNum = @To WHERE IDNum = @Stay;
    SET @Changed = @@ROWCOUNT;
    UPDATE Patient_Data..tbOutPatient SET AccountNum = @To WHERE IDNum = @Stay;
    SET @Changed = @Changed + @@ROWCOUNT;
    IF @Changed = 0
    BEGIN
        ROLLBACK TRANSACTION;
        RAISERROR('There is no admission or visit %s.', 16, 1, @Stay);
        RETURN;
    END
    UPDATE Billing..tbTolvMaster SET AccountNum = @To WHERE IDNum = @Stay;
    UPDATE Billing..tbTolvPartition SET AccountNum = @To WHERE IDNum = @Stay AND IsPrimary = 1;

    IF UPPER(@From) <> UPPER(@To)
    BEGIN
        -- What the old account owes on each side, and what of it moves (all but what it paid).
        SELECT @BillOwed = ISNULL(SUM(CASE WHEN K.Kind IN ('FEE', 'FEEPAYMENT', 'FEEDEDUCTION') THEN 0 ELSE K.Amount END), 0),
               @FeesOwed = ISNULL(SUM(CASE WHEN K.Kind IN ('FEE', 'FEEPAYMENT', 'FEEDEDUCTION') THEN K.Amount ELSE 0 END), 0),
               @BillGiven = ISNULL(SUM(CASE WHEN K.Kind IN ('FEE', 'FEEPAYMENT', 'FEEDEDUCTION', 'PAYMENT', 'DEDUCTION')
                                            THEN 0 ELSE K.Amount END), 0),
               @FeesGiven = ISNULL(SUM(CASE WHEN K.Kind IN ('FEE') THEN K.Amount ELSE 0 END), 0)
        FROM (SELECT L.Amount,
                     COALESCE(L.Kind,
                              (CASE WHEN L.RevenueID IS NULL THEN 'MOVE' ELSE (CASE WHEN L.RevenueID IN ('MC') THEN 'MEDICARE' WHEN L.RevenueID IN ('SD') THEN 'DEDUCTION' WHEN L.RevenueID IN ('SF') THEN 'FEEDEDUCTION' WHEN L.RevenueID IN ('EP') THEN 'CHARGE' WHEN L.RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN 'FEEPAYMENT' WHEN L.RevenueID IN ('MD', 'VT') AND (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'FEEPAYMENT' WHEN (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'PAYMENT' WHEN (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'P' THEN 'FEE' WHEN L.RevenueID IN ('MD') THEN 'FEE' ELSE 'CHARGE' END) END)) AS Kind
              FROM Billing..tbTolvLedger L
              WHERE L.IDNum = @Stay AND L.AccountNum = @From AND LTRIM(RTRIM(ISNULL(L.InvoiceNum, ''))) = '') K;

        -- The bill lines, each with its receivable line (a line of the stay alike in reference, code and date, as
        -- the two are paired): a line naming the old account moves, but what the old account paid; a line naming no
        -- account whose receivable line is the old account's moves the same, and what it paid names the old account
        -- from now on, since the stay's account is no longer it.
        UPDATE Billing..tbBillDailyBill
        SET AccountNum = CASE WHEN dbo.fnTolvLineKind(RevenueID, DrCr) IN ('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION') THEN @From ELSE @To END
        WHERE IDNum = @Stay
          AND ((LTRIM(RTRIM(ISNULL(AccountNum, ''))) = @From
                AND dbo.fnTolvLineKind(RevenueID, DrCr) NOT IN ('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION'))
               OR (LTRIM(RTRIM(ISNULL(AccountNum, ''))) = ''
                   AND EXISTS (SELECT 1 FROM Billing..tbTolvLedger L
                               WHERE L.IDNum = @Stay AND L.AccountNum = @From AND L.RefNum = tbBillDailyBill.RefNum
                                 AND L.RevenueID = tbBillDailyBill.RevenueID
                                 AND (L.TransDate = tbBillDailyBill.TransDate
                                      OR (L.TransDate IS NULL AND tbBillDailyBill.TransDate IS NULL)))));
        UPDATE Billing..tbBillOPDailyOut
        SET AccountNum = CASE WHEN dbo.fnTolvLineKind(RevenueID, DrCr) IN ('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION') THEN @From ELSE @To END
        WHERE IDNum = @Stay
          AND LTRIM(RTRIM(ISNULL(InvoiceNum, ''))) = ''
          AND ((LTRIM(RTRIM(ISNULL(AccountNum, ''))) = @From
                AND dbo.fnTolvLineKind(RevenueID, DrCr) NOT IN ('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION'))
               OR (LTRIM(RTRIM(ISNULL(AccountNum, ''))) = ''
                   AND EXISTS (SELECT 1 FROM Billing..tbTolvLedger L
                               WHERE L.IDNum = @Stay AND L.AccountNum = @From AND L.RefNum = tbBillOPDailyOut.RefNum
                                 AND L.RevenueID = tbBillOPDailyOut.RevenueID
                                 AND (L.TransDate = tbBillOPDailyOut.TransDate
                                      OR (L.TransDate IS NULL AND tbBillOPDailyOut.TransDate IS NULL)))));

        -- The receivable lines, those mirroring a bill line and the receivable's own alike.
        UPDATE Billing..tbTolvLedger SET AccountNum = @To
        WHERE IDNum = @Stay AND AccountNum = @From AND LTRIM(RTRIM(ISNULL(InvoiceNum, ''))) = ''
          AND COALESCE(Kind,
                       (CASE WHEN RevenueID IS NULL THEN 'MOVE' ELSE (CASE WHEN RevenueID IN ('MC') THEN 'MEDICARE' WHEN RevenueID IN ('SD') THEN 'DEDUCTION' WHEN RevenueID IN ('SF') THEN 'FEEDEDUCTION' WHEN RevenueID IN ('EP') THEN 'CHARGE' WHEN RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN 'FEEPAYMENT' WHEN RevenueID IN ('MD', 'VT') AND (CASE WHEN Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'FEEPAYMENT' WHEN (CASE WHEN Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'PAYMENT' WHEN (CASE WHEN Amount < 0 THEN 'C' ELSE 'D' END) = 'P' THEN 'FEE' WHEN RevenueID IN ('MD') THEN 'FEE' ELSE 'CHARGE' END) END))
              NOT IN ('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION');

        -- The new account takes what the old one owed on each side; a side the old one had paid beyond its bill
        -- keeps its credit there.
        SET @Now = GETDATE();
        SET @Paid = @BillGiven - (CASE WHEN @BillOwed > 0 THEN @BillOwed ELSE 0 END);
        IF @Paid <> 0
            -- (a move of the hospital bill: a line of no code, whose kind the one definition of a line's meaning tells)
            INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable)
            VALUES (@Stay, @To, 'ACCOUNT', -@Paid, @Now, 'A'),
                   (@Stay, @From, 'ACCOUNT', @Paid, @Now, 'A');
        SET @Paid = @FeesGiven - (CASE WHEN @FeesOwed > 0 THEN @FeesOwed ELSE 0 END);
        IF @Paid <> 0
            INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, Kind)
            VALUES (@Stay, @To, 'ACCOUNT', -@Paid, @Now, 'A', 'FEE'),
                   (@Stay, @From, 'ACCOUNT', @Paid, @Now, 'A', 'FEE');
    END
    COMMIT TRANSACTION;
END
GO
