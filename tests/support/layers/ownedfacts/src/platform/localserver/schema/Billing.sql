-- The embedded server's schema: a table's columns declared decide nothing; a view that tells a line's side itself does.
CREATE TABLE tbTolvInvoiceMaster (InvoiceNumber varchar(20), Status varchar(1));
CREATE VIEW vwStayCredits AS
SELECT IDNum, SUM(CASE WHEN DrCr = 'C' THEN Amount ELSE 0 END) AS Credits FROM tbBillDailyBill GROUP BY IDNum;
