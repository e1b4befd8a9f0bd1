-- Undoes the consolidation of a stay: @IDNum the stay, @HospNum the patient's number, @UserID the clerk. Each carried
-- line (code OC) is taken back by a line dated the moment of the undo, of the same code, reference, item, class and
-- account, that takes off what is still carried there, on the stay's bill and on the visit's; then the visit's mark
-- (AdmNum) and the consolidation's record go. The carried lines stay as they were written, on the day they were
-- carried, so that a period printed before the undo keeps them; after a consolidation undone and made again, only the
-- last carry is taken back. Refused with nothing changed: a stay that has no consolidated visit, and one whose carried
-- lines are billed on an invoice (taken back, the invoice would hold a line the stay no longer has).
CREATE OR ALTER PROCEDURE dbo.sp_BILLING_UnConsolidate
    @IDNum varchar(10),
    @HospNum varchar(8) = NULL,
    @UserID varchar(10) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @Stay varchar(10) = LTRIM(RTRIM(ISNULL(@IDNum, '')));
    DECLARE @Invoice varchar(20), @Now datetime;

    BEGIN TRANSACTION;
    IF @Stay = '' OR NOT EXISTS (SELECT 1 FROM Patient_Data..tbOutPatient WHERE AdmNum = @Stay)
    BEGIN
        ROLLBACK TRANSACTION;
        RAISERROR('Admission %s has no consolidated out-patient visit.', 16, 1, @Stay);
        RETURN;
    END
    SELECT @Invoice = MAX(LTRIM(RTRIM(I.InvoiceNum)))
    FROM (SELECT L.InvoiceNum FROM Billing..tbTolvLedger L
          WHERE L.RevenueID = 'OC' AND LTRIM(RTRIM(ISNULL(L.InvoiceNum, ''))) <> ''
            AND ((L.IDNum = @Stay AND L.RefNum IN (SELECT O.IDNum FROM Patient_Data..tbOutPatient O
                                                   WHERE O.AdmNum = @Stay))
                 OR (L.RefNum = @Stay AND L.IDNum IN (SELECT O.IDNum FROM Patient_Data..tbOutPatient O
                                                      WHERE O.AdmNum = @Stay)))
          UNION ALL
          SELECT B.InvoiceNum FROM Billing..tbBillOPDailyOut B
          WHERE B.RevenueID = 'OC' AND B.RefNum = @Stay AND LTRIM(RTRIM(ISNULL(B.InvoiceNum, ''))) <> ''
            AND B.IDNum IN (SELECT O.IDNum FROM Patient_Data..tbOutPatient O WHERE O.AdmNum = @Stay)) I;
    IF @Invoice IS NOT NULL
    BEGIN
        ROLLBACK TRANSACTION;
        RAISERROR('The out-patient charges consolidated into admission %s are billed on invoice %s. Nothing was unconsolidated: cancel the stay''s part of the invoice first.',
                  16, 1, @Stay, @Invoice);
        RETURN;
    END

    -- What is still carried, line by line of the same code, reference, item, class and account, taken off on each bill.
    SET @Now = GETDATE();
    INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, UserID,
                                          AccountNum)
    SELECT B.IDNum, B.RefNum, 'OC', NULLIF(ISNULL(B.ItemID, ''), ''), 1, -SUM(B.Amount), @Now,
           NULLIF(ISNULL(B.DrCr, ''), ''), @UserID, NULLIF(ISNULL(B.AccountNum, ''), '')
    FROM Billing..tbBillDailyBill B
    WHERE B.RevenueID = 'OC' AND B.IDNum = @Stay
      AND B.RefNum IN (SELECT O.IDNum FROM Patient_Data..tbOutPatient O WHERE O.AdmNum = @Stay)
    GROUP BY B.IDNum, B.RefNum, ISNULL(B.ItemID, ''), ISNULL(B.DrCr, ''), ISNULL(B.AccountNum, '')
    HAVING SUM(B.Amount) <> 0;
    INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, UserID,
                                           AccountNum)
    SELECT B.IDNum, B.RefNum, 'OC', NULLIF(ISNULL(B.ItemID, ''), ''), 1, -SUM(B.Amount), @Now,
           NULLIF(ISNULL(B.DrCr, ''), ''), @UserID, NULLIF(ISNULL(B.AccountNum, ''), '')
    FROM Billing..tbBillOPDailyOut B
    WHERE B.RevenueID = 'OC' AND B.RefNum = @Stay
      AND B.IDNum IN (SELECT O.IDNum FROM Patient_Data..tbOutPatient O WHERE O.AdmNum = @Stay)
    GROUP BY B.IDNum, B.RefNum, ISNULL(B.ItemID, ''), ISNULL(B.DrCr, ''), ISNULL(B.AccountNum, '')
    HAVING SUM(B.Amount) <> 0;

    -- The consolidation's record, where the hospital's server keeps one.
    IF EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'tbBillConsolidation' AND type = N'U')
        DELETE FROM Billing..tbBillConsolidation WHERE IDNum = @Stay;
    -- The caller reads the visits freed.
    SET NOCOUNT OFF;
    UPDATE Patient_Data..tbOutPatient SET AdmNum = NULL WHERE AdmNum = @Stay;
    COMMIT TRANSACTION;
END
GO
