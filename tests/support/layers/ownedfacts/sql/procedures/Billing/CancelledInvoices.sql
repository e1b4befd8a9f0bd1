-- The cancelled invoices, the status quoted and the table aliased.
CREATE PROCEDURE dbo.CancelledInvoices
AS
SELECT inv.InvoiceNum FROM Billing.dbo.tbTolvInvoiceMaster AS inv WHERE inv."Status" = 'C'
GO
