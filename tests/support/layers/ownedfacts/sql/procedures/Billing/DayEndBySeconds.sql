-- A period that ends a day's seconds less one after its last day starts.
CREATE PROCEDURE dbo.DayEndBySeconds @AsOf datetime
AS
SELECT RefNum FROM Billing..tbTolvLedger WHERE TransDate <= DATEADD(ss, 86399, CAST(@AsOf AS date))
GO
