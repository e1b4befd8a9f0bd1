-- Which of its stay's two balances a line belongs to, by its revenue code and line class: 1 the doctors' fees, 0 the
-- hospital bill.
-- The program's one rule of a line's meaning (platform/receivable/LineMeaning.h), for the procedures written in T-SQL:
-- the hospital's server runs the function, the embedded server reads each call as this expression over its arguments.
-- An empty or NULL class is a debit. LineMeaningFunctions.EachFileReturnsTheProgramsOneRule keeps the two the same.
CREATE OR ALTER FUNCTION dbo.fnTolvLineDoctorsSide (@RevenueID varchar(10), @DrCr varchar(1))
RETURNS int
AS
BEGIN
    RETURN (CASE
        WHEN @RevenueID IN ('MC') THEN 0
        WHEN @RevenueID IN ('SD') THEN 0
        WHEN @RevenueID IN ('SF') THEN 1
        WHEN @RevenueID IN ('EP') THEN 0
        WHEN @RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN 1
        WHEN @RevenueID IN ('MD', 'VT') AND @DrCr = 'C' THEN 1
        WHEN @DrCr = 'C' THEN 0
        WHEN @DrCr = 'P' THEN 1
        WHEN @RevenueID IN ('MD') THEN 1
        ELSE 0
    END)
END
GO
