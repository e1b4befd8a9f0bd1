-- Deletes a doctor's fee entries of a stay: @IDNum the stay, @DoctorID the doctor (none named: nothing is deleted),
-- @PatientType I for an in-patient (the lines of tbBillDailyBill), else the visit's lines (tbBillOPDailyOut). The doctor's own lines are his
-- professional-fee lines (DrCr P, the VAT line among them) and MD lines whose item is the doctor; a fee carried from a
-- consolidated visit (code OC) names the doctor too, but it is the visit's: the undo of the consolidation gives it
-- back to the visit, and deleted here the visit would owe it again while the stay's twin of it was gone.
--
-- A fee other documents rest on is refused, naming the document, with nothing deleted: an invoice that bills it (a
-- receivable line of it, or a visit's line stamped by the clinic's transmittal), a partition that gives a share of it
-- to another account, a disbursement that paid the doctor from it. Deleted, the invoice would ask for a fee the stay
-- no longer owes, the account given the share would owe a fee that no longer exists, and the doctor would keep money
-- for nothing. A bill line and its receivable line are paired by the values they share (the stay, the reference, the
-- code, the date, and the account: the line's own, else its receivable line's).
CREATE OR ALTER PROCEDURE dbo.spBilling_DeleteDoctorTransaction
    @IDNum varchar(10),
    @DoctorID varchar(20) = '',
    @PatientType varchar(10) = ''
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @Stay varchar(10) = LTRIM(RTRIM(ISNULL(@IDNum, '')));
    DECLARE @Doctor varchar(20) = LTRIM(RTRIM(ISNULL(@DoctorID, '')));
    DECLARE @InPatient int = 0;
    DECLARE @Document varchar(20), @Account varchar(20);
    IF UPPER(LTRIM(RTRIM(ISNULL(@PatientType, '')))) = 'I'
        SET @InPatient = 1;
    -- No doctor named: no line is his, and none is deleted.
    IF @Doctor = ''
        RETURN;

    IF @InPatient = 1
        SELECT @Document = MAX(LTRIM(RTRIM(L.InvoiceNum)))
        FROM Billing..tbTolvLedger L
        JOIN Billing..tbBillDailyBill B
          ON B.IDNum = L.IDNum AND ISNULL(B.RefNum, '') = ISNULL(L.RefNum, '')
         AND ISNULL(B.RevenueID, '') = ISNULL(L.RevenueID, '') AND B.TransDate = L.TransDate
         AND (LTRIM(RTRIM(ISNULL(B.AccountNum, ''))) = '' OR B.AccountNum = L.AccountNum)
        WHERE L.IDNum = @Stay AND L.LineTable = 'I' AND LTRIM(RTRIM(ISNULL(L.InvoiceNum, ''))) <> ''
          AND B.ItemID = @Doctor AND (B.DrCr = 'P' OR B.RevenueID = 'MD') AND ISNULL(B.RevenueID, '') <> 'OC';
    ELSE
        SELECT @Document = MAX(I.InvoiceNum)
        FROM (SELECT LTRIM(RTRIM(L.InvoiceNum)) AS InvoiceNum
              FROM Billing..tbTolvLedger L
              JOIN Billing..tbBillOPDailyOut B
                ON B.IDNum = L.IDNum AND ISNULL(B.RefNum, '') = ISNULL(L.RefNum, '')
               AND ISNULL(B.RevenueID, '') = ISNULL(L.RevenueID, '') AND B.TransDate = L.TransDate
               AND (LTRIM(RTRIM(ISNULL(B.AccountNum, ''))) = '' OR B.AccountNum = L.AccountNum)
              WHERE L.IDNum = @Stay AND L.LineTable = 'O' AND LTRIM(RTRIM(ISNULL(L.InvoiceNum, ''))) <> ''
                AND B.ItemID = @Doctor AND (B.DrCr = 'P' OR B.RevenueID = 'MD') AND ISNULL(B.RevenueID, '') <> 'OC'
              UNION ALL
              SELECT LTRIM(RTRIM(B.InvoiceNum))
              FROM Billing..tbBillOPDailyOut B
              WHERE B.IDNum = @Stay AND B.ItemID = @Doctor AND (B.DrCr = 'P' OR B.RevenueID = 'MD')
                AND ISNULL(B.RevenueID, '') <> 'OC' AND LTRIM(RTRIM(ISNULL(B.InvoiceNum, ''))) <> '') I;
    IF @Document IS NOT NULL
    BEGIN
        RAISERROR('The fee of doctor %s of stay %s is billed on invoice %s: an invoiced fee is taken back by a correction, not deleted.',
                  16, 1, @Doctor, @Stay, @Document);
        RETURN;
    END

    SELECT @Account = MIN(LTRIM(RTRIM(P.AccountNum)))
    FROM Billing..tbTolvPartitionPF P
    WHERE P.IDNum = @Stay AND P.ItemID = @Doctor AND ROUND(ISNULL(P.Amount, 0), 2) <> 0
      AND LTRIM(RTRIM(ISNULL(P.AccountNum, ''))) <> '';
    IF @Account IS NOT NULL
    BEGIN
        RAISERROR('The partition of stay %s gives account %s a share of the fee of doctor %s: take the share out of the partition first.',
                  16, 1, @Stay, @Account, @Doctor);
        RETURN;
    END

    SELECT @Document = MIN(LTRIM(RTRIM(F.DisbDocNumber)))
    FROM Billing..tbBillDoctorsFee F
    WHERE F.IDNum = @Stay AND F.DoctorID = @Doctor AND F.DisbDocNumber IS NOT NULL;
    IF @Document IS NOT NULL
    BEGIN
        RAISERROR('The fee of doctor %s of stay %s was disbursed to the doctor on document %s: a disbursed fee is not deleted.',
                  16, 1, @Doctor, @Stay, @Document);
        RETURN;
    END

    IF @InPatient = 1
        DELETE FROM Billing..tbBillDailyBill
        WHERE IDNum = @Stay AND ItemID = @Doctor AND (DrCr = 'P' OR RevenueID = 'MD') AND ISNULL(RevenueID, '') <> 'OC';
    ELSE
        DELETE FROM Billing..tbBillOPDailyOut
        WHERE IDNum = @Stay AND ItemID = @Doctor AND (DrCr = 'P' OR RevenueID = 'MD') AND ISNULL(RevenueID, '') <> 'OC';
END
GO
