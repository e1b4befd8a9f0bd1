-- Upgrade of the hospital's SQL Server for the receivables program: what the program reads that the
-- hospital's own tables lack. Run it once after installing a new version, before the first start, on the
-- server that holds the hospital's databases (sqlcmd -S <server> -E -i sql/Upgrade.sql). Each section adds only
-- what is missing, so it may be run again. A section per addition, each closed by GO (a new column is known to
-- the statements that read it only in the next batch).

USE Billing
GO

-- 1. What a receivable line counts as in what its stay owes (Billing..tbTolvLedger.Kind: CHARGE, FEE, MEDICARE,
-- PAYMENT, FEEPAYMENT, DEDUCTION, FEEDEDUCTION or MOVE), which the receivable layouts read to tell the hospital
-- bill from the doctors' fees and a payment from a charge; and which bill line a receivable line mirrors
-- (LineTable 'I' or 'O' and LineID), which the statements read to leave out the lines a bill line repeats.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Kind' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedger'))
BEGIN
    ALTER TABLE Billing..tbTolvLedger ADD Kind varchar(12) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'LineTable' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedger'))
BEGIN
    ALTER TABLE Billing..tbTolvLedger ADD LineTable varchar(1) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'LineID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedger'))
BEGIN
    ALTER TABLE Billing..tbTolvLedger ADD LineID int NULL
END
GO

-- The lines written before this upgrade learn their kind from their revenue code and the sign of their amount
-- (a line without a code is a share moved between the stay's accounts): the program's one definition of a line's
-- meaning, as the layouts read a line the hospital's procedures write without a kind.
UPDATE Billing..tbTolvLedger SET Kind = (CASE WHEN RevenueID IS NULL THEN 'MOVE' ELSE (CASE WHEN RevenueID IN ('MC') THEN 'MEDICARE' WHEN RevenueID IN ('SD') THEN 'DEDUCTION' WHEN RevenueID IN ('SF') THEN 'FEEDEDUCTION' WHEN RevenueID IN ('EP') THEN 'CHARGE' WHEN RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN 'FEEPAYMENT' WHEN RevenueID IN ('MD', 'VT') AND (CASE WHEN Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'FEEPAYMENT' WHEN (CASE WHEN Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'PAYMENT' WHEN (CASE WHEN Amount < 0 THEN 'C' ELSE 'D' END) = 'P' THEN 'FEE' WHEN RevenueID IN ('MD') THEN 'FEE' ELSE 'CHARGE' END) END)
WHERE Kind IS NULL
GO

-- 2. The indexes the receivable reads rest on: a stay's lines, a bill line's mirror, an invoice's stays, the
-- lines of a period, and the agings' sums by account, read from the index alone.
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerStay' AND object_id = OBJECT_ID(N'Billing..tbTolvLedger'))
    CREATE INDEX ixTolvLedgerStay ON Billing.dbo.tbTolvLedger (IDNum)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerLine' AND object_id = OBJECT_ID(N'Billing..tbTolvLedger'))
    CREATE INDEX ixTolvLedgerLine ON Billing.dbo.tbTolvLedger (LineID)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerInvoice' AND object_id = OBJECT_ID(N'Billing..tbTolvLedger'))
    CREATE INDEX ixTolvLedgerInvoice ON Billing.dbo.tbTolvLedger (InvoiceNum)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerDate' AND object_id = OBJECT_ID(N'Billing..tbTolvLedger'))
    CREATE INDEX ixTolvLedgerDate ON Billing.dbo.tbTolvLedger (TransDate, IDNum)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerStayLines' AND object_id = OBJECT_ID(N'Billing..tbTolvLedger'))
    CREATE INDEX ixTolvLedgerStayLines ON Billing.dbo.tbTolvLedger (IDNum, AccountNum, TransDate, Amount, InvoiceNum, RevenueID, Kind)
GO

-- 3. What was disbursed to the doctors: the rate of tax withheld from a fee when it was disbursed (the tax
-- reports print what was withheld, not the doctor's rate of today), the bank file that paid the fee (no fee is
-- paid by two files), and the workstation that wrote a bank file's rows (two clerks' files never mix; rows that
-- the hospital's own procedures write without one are read by every workstation, as before).
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'WTaxRate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDoctorsFee'))
BEGIN
    ALTER TABLE Billing..tbBillDoctorsFee ADD WTaxRate numeric(9,2) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'BankFile' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDoctorsFee'))
BEGIN
    ALTER TABLE Billing..tbBillDoctorsFee ADD BankFile varchar(16) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SPID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvBankRemittance'))
BEGIN
    ALTER TABLE Billing..tbTolvBankRemittance ADD SPID int NULL
END
GO

-- 4. The workstation that filled a report's work rows: the summary of unpaid bills and the aging by account each
-- print the rows their own workstation filled, so that two clerks printing at once never print each other's (rows
-- that the hospital's own procedures write without one are read by every workstation, as before).
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SPID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvRepUnpaidBills'))
BEGIN
    ALTER TABLE Billing..tbTolvRepUnpaidBills ADD SPID int NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SPID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvRepAgingByAccount'))
BEGIN
    ALTER TABLE Billing..tbTolvRepAgingByAccount ADD SPID int NULL
END
GO

-- 5. The posting that took a doctor's fee line (its class, period and kind), so that undoing a posting frees its
-- own lines alone, also where two postings end on one day.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DisbPosting' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDoctorsFee'))
BEGIN
    ALTER TABLE Billing..tbBillDoctorsFee ADD DisbPosting varchar(16) NULL
END
GO

-- 6. What the receivable header window writes of a stay besides its account and its credit (the dates, the age and
-- the guarantor), which its save reads again to tell whether another workstation changed them since its window
-- read them.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AdmissionDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD AdmissionDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DischargeDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD DischargeDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'BillingDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD BillingDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DueDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD DueDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Age' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD Age varchar(10) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'GuarantorName' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD GuarantorName varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'GuarantorAddress' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD GuarantorAddress varchar(200) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'GuarantorEmployer' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD GuarantorEmployer varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'GuarantorTelNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD GuarantorTelNum varchar(30) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'EmployerAddress' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD EmployerAddress varchar(200) NULL
END
GO

-- 7. A stay's zoning (its zone, with the discharge date and the amounts it was zoned with), which a zoning's save
-- reads again so that a zone given on another workstation since its window opened is never written over.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Zone' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvZoning'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum, CAST(NULL AS varchar(10)) AS Zone, CAST(NULL AS datetime) AS DcrDate,
           CAST(NULL AS money) AS HospitalBill, CAST(NULL AS money) AS MedicalFee
    INTO Billing..tbTolvZoning
    WHERE 1 = 0
END
GO

-- 8. The officer who approved an admission's credit-investigation remark, which the remark's save reads again
-- with the remark.
USE Patient_Data
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ApprovedBy' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatient2'))
BEGIN
    ALTER TABLE Patient_Data..tbPatient2 ADD ApprovedBy varchar(10) NULL
END
GO

-- 9. The doctors' fees each clerk has marked for salary deduction in the list of employees' unpaid accounts, which
-- the list's Generate empties of the clerk's earlier marks and a stay's doctors' pop-up replaces for its stay.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'EmployeeID'
                      AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvProfSalaryDeduction'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS EmployeeID, CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(10)) AS DoctorID, CAST(NULL AS money) AS Amount
    INTO Billing..tbTolvProfSalaryDeduction
    WHERE 1 = 0
END
GO

-- 10. Whether a lump-sum receipt was cancelled (Status 'C'): a cancelled receipt holds no money, so the receipt
-- searches, the allocations and the collection lists leave it out.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Status' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashLumpSum'))
BEGIN
    ALTER TABLE Billing..tbCashLumpSum ADD Status varchar(1) NULL
END
GO

-- 11. What the discount window reads of a discount's lines: the kind of charge a bill line was posted as (ChargeKind,
-- position 15 of the ledger-line format; a discount's VAT line is marked 'VAT', so that the next save of the type
-- takes the VAT back as VAT), and the control number of a discount's details (ControlNum), by which a discount of
-- doctors' shares alone is known as standing.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ChargeKind' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDailyBill'))
BEGIN
    ALTER TABLE Billing..tbBillDailyBill ADD ChargeKind varchar(5) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ChargeKind' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillOPDailyOut'))
BEGIN
    ALTER TABLE Billing..tbBillOPDailyOut ADD ChargeKind varchar(5) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ControlNum'
                      AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillingDiscountDetails'))
BEGIN
    ALTER TABLE Billing..tbBillingDiscountDetails ADD ControlNum varchar(20) NULL
END
GO

-- 12. What a doctors' fee posting and a bank file take, line by line: each fee line's key (a card or check posting
-- marks by it exactly the lines its list showed, never another line of the same doctor and stay), the posting each
-- posted disbursement's record stands for (DisbPosting, as its lines carry it: two postings ending on one day share a
-- document number, never a posting), and the fee line each row of a bank file pays with the posting that took it (the
-- file's fees are recorded as paid when it is exported). Rows that the hospital's own procedures write without them
-- are read by their document number and doctor, as before.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'FeeLineID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDoctorsFee'))
BEGIN
    ALTER TABLE Billing..tbBillDoctorsFee ADD FeeLineID int IDENTITY(1,1) NOT NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DisbPosting' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
BEGIN
    ALTER TABLE Billing..tbbillPostedDisbHeader ADD DisbPosting varchar(16) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'FeeLineID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvBankRemittance'))
BEGIN
    ALTER TABLE Billing..tbTolvBankRemittance ADD FeeLineID int NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DisbPosting' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvBankRemittance'))
BEGIN
    ALTER TABLE Billing..tbTolvBankRemittance ADD DisbPosting varchar(16) NULL
END
GO
