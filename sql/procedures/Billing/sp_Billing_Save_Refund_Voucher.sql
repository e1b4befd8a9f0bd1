-- Stores a refund voucher: @VoucherNum its number, @IDNum the stay, @HospNum the hospital number, @RefundAmount the
-- refund, @RefundType its type (A to J), @DoctorCode the doctor, @AccountNum the account whose credit it pays out,
-- @WithholdingTax the tax withheld, @Recipient and @Relationship who receives it, @UserID the clerk. A new number is
-- added, issued by the clerk and dated now. A number already stored is a reprint: it changes only what the clerk may
-- change at a reprint, the recipient and the relationship; the voucher keeps its stay, amount, type, doctor, account,
-- tax, the clerk who issued it and its date. A voucher without a number or a stay, and a type outside A to J, are
-- refused with nothing stored.
CREATE OR ALTER PROCEDURE dbo.sp_Billing_Save_Refund_Voucher
    @VoucherNum varchar(20),
    @IDNum varchar(10),
    @HospNum varchar(8),
    @RefundAmount money,
    @RefundType varchar(10),
    @DoctorCode varchar(10),
    @AccountNum varchar(20),
    @WithholdingTax money,
    @Recipient varchar(100),
    @Relationship varchar(50),
    @UserID varchar(10)
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @Number varchar(20) = LTRIM(RTRIM(ISNULL(@VoucherNum, '')));
    DECLARE @Stay varchar(10) = LTRIM(RTRIM(ISNULL(@IDNum, '')));
    DECLARE @Type varchar(10) = UPPER(LTRIM(RTRIM(ISNULL(@RefundType, ''))));
    DECLARE @Receiver varchar(100) = LTRIM(RTRIM(ISNULL(@Recipient, '')));
    DECLARE @Relation varchar(50) = LTRIM(RTRIM(ISNULL(@Relationship, '')));

    IF @Number = '' OR @Number = 'NEW'
    BEGIN
        RAISERROR('The refund voucher has no number.', 16, 1);
        RETURN;
    END
    IF @Stay = ''
    BEGIN
        RAISERROR('The refund voucher has no stay.', 16, 1);
        RETURN;
    END
    IF LEN(@Type) <> 1 OR @Type NOT IN ('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J')
    BEGIN
        RAISERROR('''%s'' is not a refund type.', 16, 1, @Type);
        RETURN;
    END

    BEGIN TRANSACTION;
    UPDATE Billing..tbBillRefundVoucher
    SET Recipient = @Receiver, Relationship = @Relation
    WHERE VoucherNum = @Number;
    IF @@ROWCOUNT = 0
        INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, HospNum, RefundAmount, RefundType, DoctorCode,
                                                  AccountNum, WithholdingTax, Recipient, Relationship, UserID,
                                                  TransDate)
        VALUES (@Number, @Stay, LTRIM(RTRIM(ISNULL(@HospNum, ''))), @RefundAmount, @Type,
                LTRIM(RTRIM(ISNULL(@DoctorCode, ''))), LTRIM(RTRIM(ISNULL(@AccountNum, ''))), @WithholdingTax,
                @Receiver, @Relation, LTRIM(RTRIM(ISNULL(@UserID, ''))), GETDATE());
    COMMIT TRANSACTION;
END
GO
