-- What a line's amount is multiplied by to give what it adds to what its stay owes, by its revenue code and line class:
-- 1, or -1 for a line that lowers it (a payment, a credit, the medicare, a salary deduction, a doctor's payment).
-- The program's one rule of a line's meaning (platform/receivable/LineMeaning.h), for the procedures written in T-SQL:
-- the hospital's server runs the function, the embedded server reads each call as this expression over its arguments.
-- An empty or NULL class is a debit. LineMeaningFunctions.EachFileReturnsTheProgramsOneRule keeps the two the same.
CREATE OR ALTER FUNCTION dbo.fnTolvLineFactor (@RevenueID varchar(10), @DrCr varchar(1))
RETURNS int
AS
BEGIN
    RETURN (CASE
        WHEN @RevenueID IN ('MC') THEN -1
        WHEN @RevenueID IN ('SD') THEN -1
        WHEN @RevenueID IN ('SF') THEN -1
        WHEN @RevenueID IN ('EP') THEN -1
        WHEN @RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN -1
        WHEN @RevenueID IN ('MD', 'VT') AND @DrCr = 'C' THEN -1
        WHEN @DrCr = 'C' THEN -1
        WHEN @DrCr = 'P' THEN 1
        WHEN @RevenueID IN ('MD') THEN 1
        ELSE 1
    END)
END
GO
