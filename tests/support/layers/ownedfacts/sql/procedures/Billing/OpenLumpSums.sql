-- The lump sums that hold money, told by hand: the status bracketed, the table bracketed in its database.
CREATE PROCEDURE dbo.OpenLumpSums
AS
SELECT RefNum FROM Billing.dbo.[tbCashLumpSum] WHERE [Status] IS NULL OR [Status] <> 'C'
GO
