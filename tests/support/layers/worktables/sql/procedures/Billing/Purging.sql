-- A T-SQL procedure outside the owner that empties the work table through an alias.
CREATE PROCEDURE dbo.sp_Purging @Until datetime
AS
BEGIN
    DELETE R FROM Billing..tbTolvReportRows R WHERE R.AsOfDate < @Until;
END
