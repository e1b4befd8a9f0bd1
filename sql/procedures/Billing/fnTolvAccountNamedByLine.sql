-- The account a posted bill line of a stay names now: @PatientType I for an in-patient's lines (tbBillDailyBill),
-- else a visit's (tbBillOPDailyOut); the line is the stay's charge under @RevenueID, @RefNum and @ItemID (compared
-- without case or the blanks around them). A charge slip or a stay given another account carries its bill lines with
-- it, so the account the lines name is the one that owes the line now (a move carries every charge of the line
-- together: alike lines name one account). Reference and item are compared upper-cased on both sides, so that the
-- comparison of two expressions ignores case on the embedded server as on the hospital's. A line that names none is owed by the stay's remainder account
-- (fnTolvStayAccount), but for a payment, credit or deduction, which a stay given another account leaves with the
-- account it paid: that one is the account of its receivable line, which holds the credit. NULL when the remainder
-- account owes the line, or no such line is found.
-- The program's one rule (receivable::AccountNamedByLine, platform/receivable/LineAccount.h), for the procedures
-- written in T-SQL that book a line against the line it takes back; TheAccountNamedByALineIsTheProgramsOnEachLine
-- (tests/platform/localserver/tsql) compares the two line by line.
CREATE OR ALTER FUNCTION dbo.fnTolvAccountNamedByLine (@PatientType varchar(10), @IDNum varchar(10),
                                                       @RevenueID varchar(10), @RefNum varchar(20),
                                                       @ItemID varchar(20))
RETURNS varchar(20)
AS
BEGIN
    RETURN (CASE WHEN EXISTS (SELECT 1 FROM Billing.dbo.tbBillDailyBill B
                              WHERE UPPER(LTRIM(RTRIM(ISNULL(@PatientType, '')))) = 'I'
                                AND B.IDNum = LTRIM(RTRIM(@IDNum)) AND B.RevenueID = LTRIM(RTRIM(@RevenueID))
                                AND B.Amount > 0 AND UPPER(LTRIM(RTRIM(ISNULL(B.RefNum, '')))) = UPPER(LTRIM(RTRIM(ISNULL(@RefNum, ''))))
                                AND UPPER(LTRIM(RTRIM(ISNULL(B.ItemID, '')))) = UPPER(LTRIM(RTRIM(ISNULL(@ItemID, ''))))
                              UNION ALL
                              SELECT 1 FROM Billing.dbo.tbBillOPDailyOut B
                              WHERE UPPER(LTRIM(RTRIM(ISNULL(@PatientType, '')))) <> 'I'
                                AND B.IDNum = LTRIM(RTRIM(@IDNum)) AND B.RevenueID = LTRIM(RTRIM(@RevenueID))
                                AND B.Amount > 0 AND UPPER(LTRIM(RTRIM(ISNULL(B.RefNum, '')))) = UPPER(LTRIM(RTRIM(ISNULL(@RefNum, ''))))
                                AND UPPER(LTRIM(RTRIM(ISNULL(B.ItemID, '')))) = UPPER(LTRIM(RTRIM(ISNULL(@ItemID, '')))))
                 THEN COALESCE(
                     (SELECT MAX(N.AccountNum)
                      FROM (SELECT LTRIM(RTRIM(B.AccountNum)) AS AccountNum FROM Billing.dbo.tbBillDailyBill B
                            WHERE UPPER(LTRIM(RTRIM(ISNULL(@PatientType, '')))) = 'I'
                              AND B.IDNum = LTRIM(RTRIM(@IDNum)) AND B.RevenueID = LTRIM(RTRIM(@RevenueID))
                              AND B.Amount > 0 AND UPPER(LTRIM(RTRIM(ISNULL(B.RefNum, '')))) = UPPER(LTRIM(RTRIM(ISNULL(@RefNum, ''))))
                              AND UPPER(LTRIM(RTRIM(ISNULL(B.ItemID, '')))) = UPPER(LTRIM(RTRIM(ISNULL(@ItemID, ''))))
                            UNION ALL
                            SELECT LTRIM(RTRIM(B.AccountNum)) FROM Billing.dbo.tbBillOPDailyOut B
                            WHERE UPPER(LTRIM(RTRIM(ISNULL(@PatientType, '')))) <> 'I'
                              AND B.IDNum = LTRIM(RTRIM(@IDNum)) AND B.RevenueID = LTRIM(RTRIM(@RevenueID))
                              AND B.Amount > 0 AND UPPER(LTRIM(RTRIM(ISNULL(B.RefNum, '')))) = UPPER(LTRIM(RTRIM(ISNULL(@RefNum, ''))))
                              AND UPPER(LTRIM(RTRIM(ISNULL(B.ItemID, '')))) = UPPER(LTRIM(RTRIM(ISNULL(@ItemID, ''))))) N
                      WHERE N.AccountNum <> ''),
                     (SELECT MAX(LTRIM(RTRIM(L.AccountNum))) FROM Billing.dbo.tbTolvLedger L
                      WHERE L.IDNum = LTRIM(RTRIM(@IDNum)) AND L.RevenueID = LTRIM(RTRIM(@RevenueID))
                        AND L.LineTable IN ('I', 'O')
                        AND UPPER(LTRIM(RTRIM(ISNULL(L.RefNum, '')))) = UPPER(LTRIM(RTRIM(ISNULL(@RefNum, ''))))
                        AND COALESCE(L.Kind, dbo.fnTolvLineKind(L.RevenueID, (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END)))
                            IN ('PAYMENT', 'FEEPAYMENT', 'DEDUCTION', 'FEEDEDUCTION')
                        AND LTRIM(RTRIM(ISNULL(L.AccountNum, ''))) <> ''))
            END)
END
GO
