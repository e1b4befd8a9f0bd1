-- What a line counts as in what its stay owes, by its revenue code and line class: CHARGE (the hospital bill), FEE
-- (the doctors' fees), MEDICARE, PAYMENT and FEEPAYMENT (a payment or credit of either side), DEDUCTION and FEEDEDUCTION
-- (a salary deduction of either side).
-- The program's one rule of a line's meaning (platform/receivable/LineMeaning.h), for the procedures written in T-SQL:
-- the hospital's server runs the function, the embedded server reads each call as this expression over its arguments.
-- An empty or NULL class is a debit. LineMeaningFunctions.EachFileReturnsTheProgramsOneRule keeps the two the same.
CREATE OR ALTER FUNCTION dbo.fnTolvLineKind (@RevenueID varchar(10), @DrCr varchar(1))
RETURNS varchar(12)
AS
BEGIN
    RETURN (CASE
        WHEN @RevenueID IN ('MC') THEN 'MEDICARE'
        WHEN @RevenueID IN ('SD') THEN 'DEDUCTION'
        WHEN @RevenueID IN ('SF') THEN 'FEEDEDUCTION'
        WHEN @RevenueID IN ('EP') THEN 'CHARGE'
        WHEN @RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN 'FEEPAYMENT'
        WHEN @RevenueID IN ('MD', 'VT') AND @DrCr = 'C' THEN 'FEEPAYMENT'
        WHEN @DrCr = 'C' THEN 'PAYMENT'
        WHEN @DrCr = 'P' THEN 'FEE'
        WHEN @RevenueID IN ('MD') THEN 'FEE'
        ELSE 'CHARGE'
    END)
END
GO
