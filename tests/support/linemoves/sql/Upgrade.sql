-- The move check's example of an upgrade script: the definition's kind written out is no finding, a
-- procedure that leaves the moves out by a code tested for NULL is.
UPDATE Billing..tbTolvLedger SET Kind = (CASE WHEN RevenueID IS NULL THEN 'MOVE' ELSE (CASE WHEN RevenueID IN ('MC') THEN 'MEDICARE' WHEN RevenueID IN ('SD') THEN 'DEDUCTION' WHEN RevenueID IN ('SF') THEN 'FEEDEDUCTION' WHEN RevenueID IN ('EP') THEN 'CHARGE' WHEN RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN 'FEEPAYMENT' WHEN RevenueID IN ('MD', 'VT') AND (CASE WHEN Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'FEEPAYMENT' WHEN (CASE WHEN Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'PAYMENT' WHEN (CASE WHEN Amount < 0 THEN 'C' ELSE 'D' END) = 'P' THEN 'FEE' WHEN RevenueID IN ('MD') THEN 'FEE' ELSE 'CHARGE' END) END)
WHERE Kind IS NULL
EXEC sp_executesql N'SELECT SUM(L.Amount) FROM Billing.dbo.tbTolvLedger L WHERE L.RevenueID IS NULL'
