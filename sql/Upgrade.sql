-- Upgrade of the hospital's SQL Server for the receivables program: what the program reads that the
-- hospital's own tables lack. Run it once after installing a new version, before the first start, on the
-- server that holds the hospital's databases (sqlcmd -S <server> -E -i sql/Upgrade.sql). Each section adds only
-- what is missing, so it may be run again. A section per addition, each closed by GO (a new column is known to
-- the statements that read it only in the next batch).

USE Billing
GO

-- 0. The tables the program's reports and windows read that the hospital's server may not hold: its own work
-- tables, the records its procedures of the same names keep, and the look-up lists the reports name. Each is
-- made empty, with the columns the program reads and writes, only where the server has no such table; the sections
-- below then add their columns to it as to the hospital's own.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDiscount'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(100)) AS Description,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(20)) AS RefNum,
           CAST(NULL AS varchar(10)) AS RevenueID
    INTO Billing..tbBillDiscount
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'TransDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDoctorsFee'))
BEGIN
    SELECT CAST(NULL AS datetime) AS TransDate,
           CAST(NULL AS varchar(10)) AS DoctorID,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(100)) AS PatientName,
           CAST(NULL AS varchar(1)) AS PatientClass,
           CAST(NULL AS varchar(2)) AS PaymentType,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS numeric(9,2)) AS Rate,
           CAST(NULL AS datetime) AS PaidDate,
           CAST(NULL AS int) AS ClearingDays,
           CAST(NULL AS varchar(100)) AS Remarks,
           CAST(NULL AS datetime) AS PostingDate,
           CAST(NULL AS varchar(10)) AS DisbDocNumber
    INTO Billing..tbBillDoctorsFee
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillingDiscountDetails'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(10)) AS RevenueID,
           CAST(NULL AS varchar(20)) AS ItemID,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(100)) AS Department,
           CAST(NULL AS money) AS Gross,
           CAST(NULL AS money) AS PHIC,
           CAST(NULL AS varchar(10)) AS ItemRevenueID,
           CAST(NULL AS varchar(10)) AS LocationID,
           CAST(NULL AS bit) AS IsSpecial,
           CAST(NULL AS varchar(20)) AS ControlNum,
           CAST(NULL AS varchar(20)) AS AccountNum
    INTO Billing..tbBillingDiscountDetails
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillPendingRequest'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(20)) AS RequestNum,
           CAST(NULL AS datetime) AS RequestDate,
           CAST(NULL AS varchar(10)) AS RevenueID,
           CAST(NULL AS varchar(20)) AS ItemID,
           CAST(NULL AS varchar(100)) AS Description,
           CAST(NULL AS numeric(18,2)) AS Quantity,
           CAST(NULL AS varchar(1)) AS Status
    INTO Billing..tbBillPendingRequest
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'StartDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillPostedDoctorsReport'))
BEGIN
    SELECT CAST(NULL AS datetime) AS StartDate,
           CAST(NULL AS datetime) AS EndDate,
           CAST(NULL AS varchar(10)) AS UserId,
           CAST(NULL AS varchar(2)) AS Kind,
           CAST(NULL AS varchar(1)) AS PatientClass,
           CAST(NULL AS datetime) AS DatePosted,
           CAST(NULL AS varchar(10)) AS DoctorID
    INTO Billing..tbBillPostedDoctorsReport
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'VoucherNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillRefundVoucher'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS VoucherNum,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(8)) AS HospNum,
           CAST(NULL AS money) AS RefundAmount,
           CAST(NULL AS varchar(1)) AS RefundType,
           CAST(NULL AS varchar(10)) AS DoctorCode,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS money) AS WithholdingTax,
           CAST(NULL AS varchar(100)) AS Recipient,
           CAST(NULL AS varchar(50)) AS Relationship,
           CAST(NULL AS varchar(10)) AS UserID,
           CAST(NULL AS datetime) AS TransDate
    INTO Billing..tbBillRefundVoucher
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillSpecialProcedure'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(20)) AS RefNum,
           CAST(NULL AS varchar(10)) AS RevenueID,
           CAST(NULL AS varchar(20)) AS RequestNum,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(50)) AS Specification,
           CAST(NULL AS datetime) AS LastUpdate
    INTO Billing..tbBillSpecialProcedure
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ApprovedBy' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvApprover'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS ApprovedBy,
           CAST(NULL AS varchar(60)) AS ApproveByName
    INTO Billing..tbTolvApprover
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'UserID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvARSummaryReport'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS UserID,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS money) AS Balance,
           CAST(NULL AS datetime) AS AsOfDate,
           CAST(NULL AS int) AS CutOff
    INTO Billing..tbTolvARSummaryReport
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'BankAccount' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvBankRemittance'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS BankAccount,
           CAST(NULL AS varchar(10)) AS DoctorID,
           CAST(NULL AS varchar(120)) AS DoctorName,
           CAST(NULL AS money) AS NetAmount,
           CAST(NULL AS int) AS FeeLineID,
           CAST(NULL AS varchar(16)) AS DisbPosting,
           CAST(NULL AS varchar(2)) AS Kind,
           CAST(NULL AS datetime) AS StartDate,
           CAST(NULL AS datetime) AS EndDate,
           CAST(NULL AS int) AS SPID
    INTO Billing..tbTolvBankRemittance
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Code' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvCoMaker'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS Code,
           CAST(NULL AS varchar(50)) AS LastName,
           CAST(NULL AS varchar(50)) AS FirstName,
           CAST(NULL AS varchar(50)) AS MiddleName,
           CAST(NULL AS varchar(100)) AS Barangay,
           CAST(NULL AS varchar(10)) AS ZipCode,
           CAST(NULL AS varchar(30)) AS TelNo,
           CAST(NULL AS varchar(30)) AS Relationship,
           CAST(NULL AS varchar(100)) AS EmployerName,
           CAST(NULL AS varchar(100)) AS EmployerAddress,
           CAST(NULL AS varchar(30)) AS EmployerTelNo,
           CAST(NULL AS varchar(200)) AS Remarks,
           CAST(NULL AS varchar(10)) AS UserID
    INTO Billing..tbTolvCoMaker
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvCreditCollectionComparative'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS money) AS Charges,
           CAST(NULL AS money) AS Collections,
           CAST(NULL AS datetime) AS StartDate,
           CAST(NULL AS datetime) AS EndDate,
           CAST(NULL AS int) AS SPID
    INTO Billing..tbTolvCreditCollectionComparative
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'UserID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvDischargeProoflist'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS UserID,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(8)) AS HospNum,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(1)) AS PatientType,
           CAST(NULL AS datetime) AS DischargeDate,
           CAST(NULL AS money) AS Charges,
           CAST(NULL AS money) AS Credits
    INTO Billing..tbTolvDischargeProoflist
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvEmployeeDepartment'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(10)) AS DepartmentID
    INTO Billing..tbTolvEmployeeDepartment
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'CollectionHead' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvHeadInfo'))
BEGIN
    SELECT CAST(NULL AS varchar(60)) AS CollectionHead,
           CAST(NULL AS varchar(60)) AS Title,
           CAST(NULL AS varchar(60)) AS HeadName
    INTO Billing..tbTolvHeadInfo
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ControlNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLOAInfo'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS ControlNum,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(30)) AS ApprovalNo,
           CAST(NULL AS money) AS LOAAmount,
           CAST(NULL AS datetime) AS LOADateInformed,
           CAST(NULL AS varchar(60)) AS LOAReceiver,
           CAST(NULL AS datetime) AS LOADateReceived,
           CAST(NULL AS varchar(10)) AS LOAStatus,
           CAST(NULL AS varchar(200)) AS LOARemarks,
           CAST(NULL AS varchar(10)) AS UserID
    INTO Billing..tbTolvLOAInfo
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvNotice'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(1)) AS NoticeType,
           CAST(NULL AS varchar(200)) AS Address1,
           CAST(NULL AS varchar(200)) AS Address2,
           CAST(NULL AS varchar(160)) AS PayeeName,
           CAST(NULL AS datetime) AS DueDate,
           CAST(NULL AS datetime) AS NoticeDate,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS datetime) AS AccountAsOf,
           CAST(NULL AS varchar(1000)) AS Settlement,
           CAST(NULL AS money) AS Interest,
           CAST(NULL AS money) AS TotalAmount,
           CAST(NULL AS datetime) AS TotalAsOf,
           CAST(NULL AS datetime) AS InterestStartDate,
           CAST(NULL AS datetime) AS InterestEndDate,
           CAST(NULL AS varchar(10)) AS Doctor1,
           CAST(NULL AS varchar(10)) AS Doctor2,
           CAST(NULL AS varchar(10)) AS Doctor3,
           CAST(NULL AS varchar(10)) AS Doctor4,
           CAST(NULL AS varchar(10)) AS Doctor5,
           CAST(NULL AS money) AS DoctorFee1,
           CAST(NULL AS money) AS DoctorFee2,
           CAST(NULL AS money) AS DoctorFee3,
           CAST(NULL AS money) AS DoctorFee4,
           CAST(NULL AS money) AS DoctorFee5,
           CAST(NULL AS varchar(10)) AS UserID
    INTO Billing..tbTolvNotice
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPartition'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS bit) AS IsPrimary,
           CAST(NULL AS int) AS AccountIndex,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS money) AS HospBill,
           CAST(NULL AS money) AS ProfFee,
           CAST(NULL AS varchar(20)) AS InvoiceNum
    INTO Billing..tbTolvPartition
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPartitionPF'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(20)) AS ItemID,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(10)) AS RevenueID,
           CAST(NULL AS bit) AS Paid,
           CAST(NULL AS varchar(10)) AS UserID
    INTO Billing..tbTolvPartitionPF
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ReportDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPostedSummaryLog'))
BEGIN
    SELECT CAST(NULL AS datetime) AS ReportDate,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS datetime) AS SendDate,
           CAST(NULL AS money) AS TotalAmount,
           CAST(NULL AS varchar(10)) AS EmployeeCode,
           CAST(NULL AS money) AS AgeCurrent,
           CAST(NULL AS money) AS Age30Day,
           CAST(NULL AS money) AS Age60Day,
           CAST(NULL AS money) AS Age90Day,
           CAST(NULL AS money) AS Age120Day,
           CAST(NULL AS datetime) AS TransDate,
           CAST(NULL AS varchar(100)) AS UserName
    INTO Billing..tbTolvPostedSummaryLog
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'RemarkCode' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvRemarks'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS RemarkCode,
           CAST(NULL AS varchar(200)) AS Remark
    INTO Billing..tbTolvRemarks
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvRepAgingByAccount'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(8)) AS HospNum,
           CAST(NULL AS varchar(20)) AS InvoiceNum,
           CAST(NULL AS datetime) AS ARDate,
           CAST(NULL AS money) AS Balance,
           CAST(NULL AS money) AS Current0,
           CAST(NULL AS money) AS Days31,
           CAST(NULL AS money) AS Days61,
           CAST(NULL AS money) AS Days91,
           CAST(NULL AS money) AS Over120,
           CAST(NULL AS int) AS SPID
    INTO Billing..tbTolvRepAgingByAccount
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'HospNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvRepConsolidatedAR'))
BEGIN
    SELECT CAST(NULL AS varchar(8)) AS HospNum,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(1)) AS PatientType,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS datetime) AS ARDate,
           CAST(NULL AS varchar(1)) AS AccountStatus,
           CAST(NULL AS money) AS Balance
    INTO Billing..tbTolvRepConsolidatedAR
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvRepUnpaidBills'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(8)) AS HospNum,
           CAST(NULL AS varchar(160)) AS PatientName,
           CAST(NULL AS varchar(1)) AS PatientType,
           CAST(NULL AS datetime) AS DischargeDate,
           CAST(NULL AS varchar(20)) AS InvoiceNum,
           CAST(NULL AS money) AS Balance,
           CAST(NULL AS int) AS Age,
           CAST(NULL AS int) AS SPID
    INTO Billing..tbTolvRepUnpaidBills
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvSOALines'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(10)) AS UserID,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(1)) AS Complete,
           CAST(NULL AS varchar(1)) AS Executive,
           CAST(NULL AS varchar(40)) AS Variant,
           CAST(NULL AS int) AS LoadNum,
           CAST(NULL AS varchar(10)) AS Section,
           CAST(NULL AS varchar(10)) AS RevenueID,
           CAST(NULL AS varchar(100)) AS ItemID,
           CAST(NULL AS varchar(20)) AS RefNum,
           CAST(NULL AS datetime) AS TransDate,
           CAST(NULL AS money) AS Amount
    INTO Billing..tbTolvSOALines
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'UserID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvSummaryOfAccounts_Balance'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS UserID,
           CAST(NULL AS datetime) AS ReportDate,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(100)) AS Company,
           CAST(NULL AS varchar(20)) AS IDNum,
           CAST(NULL AS varchar(8)) AS HospNum,
           CAST(NULL AS datetime) AS ARDate,
           CAST(NULL AS money) AS Balance,
           CAST(NULL AS money) AS Current0,
           CAST(NULL AS money) AS Days31,
           CAST(NULL AS money) AS Days61,
           CAST(NULL AS money) AS Days91,
           CAST(NULL AS money) AS Over120
    INTO Billing..tbTolvSummaryOfAccounts_Balance
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'InvoiceNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvTransmittal'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS InvoiceNum,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(1)) AS PatientType,
           CAST(NULL AS datetime) AS TransmittalDate,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(10)) AS UserID
    INTO Billing..tbTolvTransmittal
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'EmployeeID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvUnpaidBills'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS EmployeeID,
           CAST(NULL AS varchar(8)) AS HospNum,
           CAST(NULL AS varchar(10)) AS IDNUM,
           CAST(NULL AS varchar(160)) AS PxName,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(3)) AS Include,
           CAST(NULL AS varchar(20)) AS AccountNum
    INTO Billing..tbTolvUnpaidBills
    WHERE 1 = 0
END
GO

USE Build_File
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Barangay' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoBarangay'))
BEGIN
    SELECT CAST(NULL AS varchar(60)) AS Barangay,
           CAST(NULL AS varchar(10)) AS Zone,
           CAST(NULL AS varchar(10)) AS CollectorID
    INTO Build_File..tbCoBarangay
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DiscountCode' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbcoDiscountType'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS DiscountCode,
           CAST(NULL AS varchar(100)) AS DiscountName,
           CAST(NULL AS varchar(1)) AS RecordStatus
    INTO Build_File..tbcoDiscountType
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'RevenueID' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoExam'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS RevenueID,
           CAST(NULL AS varchar(20)) AS ExamID,
           CAST(NULL AS varchar(100)) AS Description,
           CAST(NULL AS money) AS RateA,
           CAST(NULL AS money) AS RateB,
           CAST(NULL AS money) AS RateC,
           CAST(NULL AS money) AS RateD,
           CAST(NULL AS money) AS RateE,
           CAST(NULL AS money) AS RateF,
           CAST(NULL AS money) AS RateG,
           CAST(NULL AS money) AS RateH,
           CAST(NULL AS money) AS ProfFeeA,
           CAST(NULL AS money) AS ProfFeeB,
           CAST(NULL AS money) AS ProfFeeC,
           CAST(NULL AS money) AS ProfFeeD,
           CAST(NULL AS money) AS ProfFeeE
    INTO Build_File..tbCoExam
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'NationalityID' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoNationality'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS NationalityID,
           CAST(NULL AS varchar(60)) AS Nationality
    INTO Build_File..tbCoNationality
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ReligionID' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoReligion'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS ReligionID,
           CAST(NULL AS varchar(60)) AS Religion
    INTO Build_File..tbCoReligion
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'RevenueID' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoRentalItem'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS RevenueID,
           CAST(NULL AS varchar(20)) AS ItemID,
           CAST(NULL AS varchar(100)) AS Description,
           CAST(NULL AS money) AS Price
    INTO Build_File..tbCoRentalItem
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SectionID' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoSection'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS SectionID,
           CAST(NULL AS varchar(10)) AS RevenueID,
           CAST(NULL AS varchar(60)) AS Section
    INTO Build_File..tbCoSection
    WHERE 1 = 0
END
GO

USE Patient_Data
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'HospNum' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbMasterInfo'))
BEGIN
    SELECT CAST(NULL AS varchar(8)) AS HospNum,
           CAST(NULL AS varchar(30)) AS Occupation,
           CAST(NULL AS varchar(60)) AS BarangayCaptain,
           CAST(NULL AS varchar(20)) AS EmployeeNo,
           CAST(NULL AS varchar(100)) AS Spouse,
           CAST(NULL AS varchar(200)) AS SpouseAddress,
           CAST(NULL AS varchar(30)) AS SpouseTelNo,
           CAST(NULL AS varchar(100)) AS Father,
           CAST(NULL AS varchar(200)) AS FatherAddress,
           CAST(NULL AS varchar(30)) AS FatherTelNo,
           CAST(NULL AS varchar(100)) AS Mother,
           CAST(NULL AS varchar(200)) AS MotherAddress,
           CAST(NULL AS varchar(30)) AS MotherTelNo,
           CAST(NULL AS varchar(100)) AS Employer,
           CAST(NULL AS varchar(200)) AS EmployerAddress,
           CAST(NULL AS varchar(30)) AS EmployerTelNo,
           CAST(NULL AS varchar(100)) AS Contact,
           CAST(NULL AS varchar(200)) AS ContactAddress,
           CAST(NULL AS varchar(30)) AS ContactTelNo,
           CAST(NULL AS varchar(30)) AS ContactRelation
    INTO Patient_Data..tbMasterInfo
    WHERE 1 = 0
END
GO

-- 1. What a receivable line counts as in what its stay owes (Billing..tbTolvLedger.Kind: CHARGE, FEE, MEDICARE,
-- PAYMENT, FEEPAYMENT, DEDUCTION, FEEDEDUCTION or MOVE), which the receivable layouts read to tell the hospital
-- bill from the doctors' fees and a payment from a charge; and which bill line a receivable line mirrors
-- (LineTable 'I' or 'O' and LineID), which the statements read to leave out the lines a bill line repeats.
USE Billing
GO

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

-- (A server whose invoice index holds the invoice number alone, made by an earlier copy of this section, keeps it: its
-- statistics tell it which of the invoice's and the stay's index reads fewer lines. The index holds every line, not the
-- billed lines alone as the embedded server's does: an index of part of a table refuses the writes of a procedure made
-- with other settings than its own, as the hospital's may be.)
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerInvoice' AND object_id = OBJECT_ID(N'Billing..tbTolvLedger'))
    CREATE INDEX ixTolvLedgerInvoice ON Billing.dbo.tbTolvLedger (InvoiceNum, IDNum)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerDate' AND object_id = OBJECT_ID(N'Billing..tbTolvLedger'))
    CREATE INDEX ixTolvLedgerDate ON Billing.dbo.tbTolvLedger (TransDate, IDNum)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerStayLines' AND object_id = OBJECT_ID(N'Billing..tbTolvLedger'))
    CREATE INDEX ixTolvLedgerStayLines ON Billing.dbo.tbTolvLedger (IDNum, AccountNum, TransDate, Amount, InvoiceNum, RevenueID, Kind)
GO

-- 3. The workstation that wrote a bank file's rows (two clerks' files never mix; rows that the hospital's own
-- procedures write without one are read by every workstation, as before). What was disbursed to the doctors (the
-- rate withheld from a fee, the bank file that paid it) is the program's own: section 26.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SPID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvBankRemittance'))
BEGIN
    ALTER TABLE Billing..tbTolvBankRemittance ADD SPID int NULL
END
GO

-- 4. The workstation that filled a report's work rows: the summary of unpaid bills and the aging by account each
-- print the rows their own workstation filled, so that two clerks printing at once never print each other's (rows
-- that the hospital's own procedures write without one take the writing workstation's: section 31).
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

-- 5. (Made nothing since.) The posting that took a doctor's fee line is the program's own: section 26.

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
-- with the remark: kept in a table of the program's own (tbTolvRemarkApproval, by the stay), the admitting module's
-- Patient_Data..tbPatient2 keeping its shape. An approver kept by an earlier version of this script in a column
-- ApprovedBy of tbPatient2 is carried over once; the column itself is left as it stands.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ApprovedBy' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvRemarkApproval'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum, CAST(NULL AS varchar(10)) AS ApprovedBy
    INTO Billing..tbTolvRemarkApproval
    WHERE 1 = 0
END
GO

USE Patient_Data
GO

IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ApprovedBy' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatient2'))
    IF NOT EXISTS (SELECT 1 FROM Billing..tbTolvRemarkApproval)
        EXEC Billing..sp_executesql N'INSERT INTO Billing..tbTolvRemarkApproval (IDNum, ApprovedBy)
SELECT IDNum, ApprovedBy FROM Patient_Data..tbPatient2 WHERE LTRIM(RTRIM(ISNULL(ApprovedBy, ''''))) <> '''''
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

-- 12. The columns the reports read of the hospital's own tables beyond those its catalog names: each is added, empty,
-- only where the table lacks it, so that no report stops on the server with an invalid column.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'CommissionNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDailyBill'))
BEGIN
    ALTER TABLE Billing..tbBillDailyBill ADD CommissionNum varchar(10) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Amount' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillHMOChargesDetailed_TEMP'))
BEGIN
    ALTER TABLE Billing..tbBillHMOChargesDetailed_TEMP ADD Amount money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Description' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillHMOChargesDetailed_TEMP'))
BEGIN
    ALTER TABLE Billing..tbBillHMOChargesDetailed_TEMP ADD Description varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Discount' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillHMOChargesDetailed_TEMP'))
BEGIN
    ALTER TABLE Billing..tbBillHMOChargesDetailed_TEMP ADD Discount money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DrCr' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillHMOChargesDetailed_TEMP'))
BEGIN
    ALTER TABLE Billing..tbBillHMOChargesDetailed_TEMP ADD DrCr varchar(1) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Excess' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillHMOChargesDetailed_TEMP'))
BEGIN
    ALTER TABLE Billing..tbBillHMOChargesDetailed_TEMP ADD Excess money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PHIC' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillHMOChargesDetailed_TEMP'))
BEGIN
    ALTER TABLE Billing..tbBillHMOChargesDetailed_TEMP ADD PHIC money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'LoginDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBilling_UserLogin'))
BEGIN
    ALTER TABLE Billing..tbBilling_UserLogin ADD LoginDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'CommissionNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillOPDailyOut'))
BEGIN
    ALTER TABLE Billing..tbBillOPDailyOut ADD CommissionNum varchar(10) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DoctorID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashAssessment'))
BEGIN
    ALTER TABLE Billing..tbCashAssessment ADD DoctorID varchar(10) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'HospNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashAssessment'))
BEGIN
    ALTER TABLE Billing..tbCashAssessment ADD HospNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ItemID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashAssessment'))
BEGIN
    ALTER TABLE Billing..tbCashAssessment ADD ItemID varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Name' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashAssessment'))
BEGIN
    ALTER TABLE Billing..tbCashAssessment ADD Name varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Quantity' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashAssessment'))
BEGIN
    ALTER TABLE Billing..tbCashAssessment ADD Quantity numeric(18,2) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Remarks' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashAssessment'))
BEGIN
    ALTER TABLE Billing..tbCashAssessment ADD Remarks varchar(200) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'TransDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashAssessment'))
BEGIN
    ALTER TABLE Billing..tbCashAssessment ADD TransDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashLumpSum'))
BEGIN
    ALTER TABLE Billing..tbCashLumpSum ADD AccountNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'CheckNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashLumpSum'))
BEGIN
    ALTER TABLE Billing..tbCashLumpSum ADD CheckNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'CollectorID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashLumpSum'))
BEGIN
    ALTER TABLE Billing..tbCashLumpSum ADD CollectorID varchar(10) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'TransDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashLumpSum'))
BEGIN
    ALTER TABLE Billing..tbCashLumpSum ADD TransDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Amount' AND OBJECT_ID = OBJECT_ID(N'Billing..TbDoctorsReferral'))
BEGIN
    ALTER TABLE Billing..TbDoctorsReferral ADD Amount money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Discount' AND OBJECT_ID = OBJECT_ID(N'Billing..TbDoctorsReferral'))
BEGIN
    ALTER TABLE Billing..TbDoctorsReferral ADD Discount money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DoctorID' AND OBJECT_ID = OBJECT_ID(N'Billing..TbDoctorsReferral'))
BEGIN
    ALTER TABLE Billing..TbDoctorsReferral ADD DoctorID varchar(10) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..TbDoctorsReferral'))
BEGIN
    ALTER TABLE Billing..TbDoctorsReferral ADD IDNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PatientName' AND OBJECT_ID = OBJECT_ID(N'Billing..TbDoctorsReferral'))
BEGIN
    ALTER TABLE Billing..TbDoctorsReferral ADD PatientName varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'TransDate' AND OBJECT_ID = OBJECT_ID(N'Billing..TbDoctorsReferral'))
BEGIN
    ALTER TABLE Billing..TbDoctorsReferral ADD TransDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Amount' AND OBJECT_ID = OBJECT_ID(N'Billing..tbEndorsementReprint'))
BEGIN
    ALTER TABLE Billing..tbEndorsementReprint ADD Amount money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Company' AND OBJECT_ID = OBJECT_ID(N'Billing..tbEndorsementReprint'))
BEGIN
    ALTER TABLE Billing..tbEndorsementReprint ADD Company varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DischargeDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbEndorsementReprint'))
BEGIN
    ALTER TABLE Billing..tbEndorsementReprint ADD DischargeDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PatientName' AND OBJECT_ID = OBJECT_ID(N'Billing..tbEndorsementReprint'))
BEGIN
    ALTER TABLE Billing..tbEndorsementReprint ADD PatientName varchar(150) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbPayrollDeduct'))
BEGIN
    ALTER TABLE Billing..tbPayrollDeduct ADD AccountNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvInvoiceMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvInvoiceMaster ADD AccountNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'InvoiceDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvInvoiceMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvInvoiceMaster ADD InvoiceDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'InvoiceNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvInvoiceMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvInvoiceMaster ADD InvoiceNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Status' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvInvoiceMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvInvoiceMaster ADD Status varchar(1) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedger'))
BEGIN
    ALTER TABLE Billing..tbTolvLedger ADD AccountNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Amount' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedger'))
BEGIN
    ALTER TABLE Billing..tbTolvLedger ADD Amount money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'RefNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedger'))
BEGIN
    ALTER TABLE Billing..tbTolvLedger ADD RefNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'RevenueID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedger'))
BEGIN
    ALTER TABLE Billing..tbTolvLedger ADD RevenueID varchar(10) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'TransDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedger'))
BEGIN
    ALTER TABLE Billing..tbTolvLedger ADD TransDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD AccountNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountStatus' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD AccountStatus varchar(1) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'ARDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD ARDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'HospNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD HospNum varchar(8) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PatientType' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvMaster'))
BEGIN
    ALTER TABLE Billing..tbTolvMaster ADD PatientType varchar(1) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Amount' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPromisory'))
BEGIN
    ALTER TABLE Billing..tbTolvPromisory ADD Amount money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DueDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPromisory'))
BEGIN
    ALTER TABLE Billing..tbTolvPromisory ADD DueDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'HospNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPromisory'))
BEGIN
    ALTER TABLE Billing..tbTolvPromisory ADD HospNum varchar(8) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'MakerName' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPromisory'))
BEGIN
    ALTER TABLE Billing..tbTolvPromisory ADD MakerName varchar(160) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PromisoryDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPromisory'))
BEGIN
    ALTER TABLE Billing..tbTolvPromisory ADD PromisoryDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Description' AND OBJECT_ID = OBJECT_ID(N'Billing..tmpHMO'))
BEGIN
    ALTER TABLE Billing..tmpHMO ADD Description varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'TransDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tmpHMO'))
BEGIN
    ALTER TABLE Billing..tmpHMO ADD TransDate datetime NULL
END
GO

USE Build_File
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Description' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoBusinessClass'))
BEGIN
    ALTER TABLE Build_File..tbCoBusinessClass ADD Description varchar(60) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Status' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoCompany'))
BEGIN
    ALTER TABLE Build_File..tbCoCompany ADD Status varchar(1) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'BankAccount' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoDoctor'))
BEGIN
    ALTER TABLE Build_File..tbCoDoctor ADD BankAccount varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'License' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoDoctor'))
BEGIN
    ALTER TABLE Build_File..tbCoDoctor ADD License varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Status' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoDoctor'))
BEGIN
    ALTER TABLE Build_File..tbCoDoctor ADD Status varchar(1) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'TelNo' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoDoctor'))
BEGIN
    ALTER TABLE Build_File..tbCoDoctor ADD TelNo varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'WithholdingTax' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoDoctor'))
BEGIN
    ALTER TABLE Build_File..tbCoDoctor ADD WithholdingTax numeric(5,2) NULL
END
GO

USE Patient_Data
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Sex' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbMaster'))
BEGIN
    ALTER TABLE Patient_Data..tbMaster ADD Sex varchar(1) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Address2' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbMaster2'))
BEGIN
    ALTER TABLE Patient_Data..tbMaster2 ADD Address2 varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatient'))
BEGIN
    ALTER TABLE Patient_Data..tbPatient ADD AccountNum varchar(20) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AdmDate' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatient'))
BEGIN
    ALTER TABLE Patient_Data..tbPatient ADD AdmDate datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'GuarantorName' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatientGuarantor'))
BEGIN
    ALTER TABLE Patient_Data..tbPatientGuarantor ADD GuarantorName varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatientGuarantor'))
BEGIN
    ALTER TABLE Patient_Data..tbPatientGuarantor ADD IDNum varchar(10) NULL
END
GO

-- 13. The interest window's record of each charge it made (the account's balance of a stay, the interest and the
-- date it was charged for), which a later run reads so that a stay is charged once an interest period, however often
-- the run is repeated.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvInterestCharge'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum, CAST(NULL AS varchar(8)) AS HospNum,
           CAST(NULL AS varchar(20)) AS AccountNum, CAST(NULL AS money) AS Interest, CAST(NULL AS float) AS Rate,
           CAST(NULL AS money) AS Balance, CAST(NULL AS datetime) AS InterestDate, CAST(NULL AS varchar(10)) AS UserID,
           CAST(NULL AS datetime) AS ChargeDate
    INTO Billing..tbTolvInterestCharge
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'AccountNum'
                      AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvInterestCharge'))
BEGIN
    ALTER TABLE Billing..tbTolvInterestCharge ADD AccountNum varchar(20) NULL
END
GO

-- A charge recorded before the record kept its account (an earlier version's run read a charge by its stay alone)
-- takes the account of its own ledger line: the receivable line the run posted, of code IN, reference "INT" and the
-- charge's date as yyyyMMdd, the stay's (else the bill line it mirrors), to the account it charged. A charge whose
-- line is not found stays without one, which the interest window reads as the stay's, so that no period is charged
-- twice.
UPDATE Billing..tbTolvInterestCharge
SET AccountNum = COALESCE(
        (SELECT MAX(B.AccountNum) FROM Billing..tbTolvLedger B
         WHERE B.IDNum = tbTolvInterestCharge.IDNum AND B.RevenueID = 'IN'
               AND B.RefNum = 'INT' + CONVERT(varchar(8), tbTolvInterestCharge.InterestDate, 112)
               AND LTRIM(RTRIM(ISNULL(B.AccountNum, ''))) <> ''),
        (SELECT MAX(B.AccountNum)
         FROM (SELECT IDNum, RefNum, RevenueID, AccountNum FROM Billing..tbBillDailyBill
               UNION ALL
               SELECT IDNum, RefNum, RevenueID, AccountNum FROM Billing..tbBillOPDailyOut) B
         WHERE B.IDNum = tbTolvInterestCharge.IDNum AND B.RevenueID = 'IN'
               AND B.RefNum = 'INT' + CONVERT(varchar(8), tbTolvInterestCharge.InterestDate, 112)
               AND LTRIM(RTRIM(ISNULL(B.AccountNum, ''))) <> ''))
WHERE AccountNum IS NULL
GO

-- 14. The workstation that filled the commission run's table of fully paid stays and the consolidated receivable of
-- one patient, so that two clerks' runs and prints never empty or read each other's rows (rows that the hospital's
-- own procedures write without one take the writing workstation's, and their deletes leave another's: section 31).
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SPID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvReceivableMorvik'))
BEGIN
    ALTER TABLE Billing..tbTolvReceivableMorvik ADD SPID int NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SPID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvRepConsolidatedAR'))
BEGIN
    ALTER TABLE Billing..tbTolvRepConsolidatedAR ADD SPID int NULL
END
GO

-- 15. What a bank file pays, line by line: the fee line each row of a bank file pays (its row of the program's own
-- Billing..tbTolvFeeLine, section 26) with the posting that took it (the file's fees are recorded as paid when it is
-- exported). Rows that the hospital's own procedures write without them are read by their document number and
-- doctor, as before. (The record of each posting is the program's own: section 23.)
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

-- 16. The columns the windows' statements read of the hospital's own tables beyond those its catalog names: a
-- package's charges of a stay, the section heads who certify and the guarantor's employer and address; each is
-- added, empty, only where the table lacks it, so that no window stops on the server with an invalid column (the
-- user's log-in is the program's own: section 21).
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Amount' AND OBJECT_ID = OBJECT_ID(N'Billing..tbPackage_Transaction'))
BEGIN
    ALTER TABLE Billing..tbPackage_Transaction ADD Amount money NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PackageID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbPackage_Transaction'))
BEGIN
    ALTER TABLE Billing..tbPackage_Transaction ADD PackageID varchar(10) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'RevenueID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbPackage_Transaction'))
BEGIN
    ALTER TABLE Billing..tbPackage_Transaction ADD RevenueID varchar(10) NULL
END
GO

USE Build_File
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Name' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoSectionHead'))
BEGIN
    ALTER TABLE Build_File..tbCoSectionHead ADD Name varchar(60) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Status' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoSectionHead'))
BEGIN
    ALTER TABLE Build_File..tbCoSectionHead ADD Status varchar(1) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Title' AND OBJECT_ID = OBJECT_ID(N'Build_File..tbCoSectionHead'))
BEGIN
    ALTER TABLE Build_File..tbCoSectionHead ADD Title varchar(60) NULL
END
GO

USE Patient_Data
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'EmployerAddress' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatientGuarantor'))
BEGIN
    ALTER TABLE Patient_Data..tbPatientGuarantor ADD EmployerAddress varchar(200) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'GuarantorAddress' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatientGuarantor'))
BEGIN
    ALTER TABLE Patient_Data..tbPatientGuarantor ADD GuarantorAddress varchar(200) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'GuarantorEmployer' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatientGuarantor'))
BEGIN
    ALTER TABLE Patient_Data..tbPatientGuarantor ADD GuarantorEmployer varchar(100) NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'GuarantorTelNum' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbPatientGuarantor'))
BEGIN
    ALTER TABLE Patient_Data..tbPatientGuarantor ADD GuarantorTelNum varchar(30) NULL
END
GO

-- 17. (Moved to section 24.) The procedures the aging reports read their rows from read the record of the accounts a
-- line had, which section 20 makes.

-- 18. (Made nothing since.) A stay's patient type is written out in each statement that reads it, which the server
-- evaluates with the row; the function dbo.fnTolvPatientType that an earlier script made here is called by nothing.

-- 19. When a lump-sum receipt was cancelled: the cashiering module owns Billing..tbCashLumpSum and cancels a receipt
-- by its Status alone ('C'), so the server keeps the date in a table of the program's own (tbTolvLumpSumCancel,
-- RefNum and CancelDate), the module's table keeping its shape. The trigger writes the date when a receipt turns
-- cancelled (a second cancel keeps the first date), removes it when the mark is taken back, and writes nothing else:
-- it fails no update of the module's, of one row or of many. A period's collection and lump-sum lists count a receipt
-- cancelled after the period's end as standing in it, so that a month's lists print the same when printed again. A
-- receipt cancelled before this section ran has no row and counts as cancelled in every period.
-- A receipt is cancelled when its Status = 'C' as the server compares it, as every reader of the receipts asks: a
-- trailing blank is no matter, a leading blank (' C') is no cancel.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'RefNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLumpSumCancel'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS RefNum,
           CAST(NULL AS datetime) AS CancelDate
    INTO Billing..tbTolvLumpSumCancel
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvLumpSumCancelDate' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvLumpSumCancelDate ON dbo.tbCashLumpSum AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(Status)
    BEGIN
        INSERT INTO dbo.tbTolvLumpSumCancel (RefNum, CancelDate)
        SELECT I.RefNum, GETDATE()
        FROM inserted I
        WHERE I.RefNum IS NOT NULL AND I.Status = ''C''
          AND NOT EXISTS (SELECT 1 FROM deleted D
                          WHERE D.RefNum = I.RefNum AND D.Status = ''C'')
          AND NOT EXISTS (SELECT 1 FROM dbo.tbTolvLumpSumCancel X WHERE X.RefNum = I.RefNum)
        GROUP BY I.RefNum
        DELETE FROM dbo.tbTolvLumpSumCancel
        WHERE EXISTS (SELECT 1 FROM inserted I WHERE I.RefNum = tbTolvLumpSumCancel.RefNum)
          AND NOT EXISTS (SELECT 1 FROM dbo.tbCashLumpSum L WHERE L.RefNum = tbTolvLumpSumCancel.RefNum
                          AND L.Status = ''C'')
    END
END'
GO

-- 20. Which account owed a receivable line at a period's end: a line given another account (a stay or a charge slip
-- moved to another account) keeps a dated record of the account it had in the program's own table
-- tbTolvLedgerAccount (LedgerID the line's key, AccountNum, Since the instant it took that account, NULL from its
-- posting, and Until the instant it left it), written by the trigger trTolvLedgerAccountMoved whatever statement
-- restamps the line. The reports of a period read each line under the account that owed it at the period's end, so
-- that a month's receivables print the same when printed again after a stay moved; today's readers read the line's
-- own AccountNum. A line moved before this section ran has no record and counts as its present account's in every
-- period. The line's key is LedgerID, an identity added to the table.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'LedgerID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedger'))
BEGIN
    ALTER TABLE Billing..tbTolvLedger ADD LedgerID int IDENTITY(1,1) NOT NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'LedgerID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedgerAccount'))
BEGIN
    SELECT CAST(NULL AS int) AS LedgerID,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Billing..tbTolvLedgerAccount
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerAccountLine' AND object_id = OBJECT_ID(N'Billing..tbTolvLedgerAccount'))
    CREATE INDEX ixTolvLedgerAccountLine ON Billing.dbo.tbTolvLedgerAccount (LedgerID, Until)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvLedgerAccountMoved' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvLedgerAccountMoved ON dbo.tbTolvLedger AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(AccountNum)
        INSERT INTO dbo.tbTolvLedgerAccount (LedgerID, AccountNum, Since, Until)
        SELECT D.LedgerID, D.AccountNum,
               (SELECT MAX(X.Until) FROM dbo.tbTolvLedgerAccount X WHERE X.LedgerID = D.LedgerID), GETDATE()
        FROM deleted D JOIN inserted I ON I.LedgerID = D.LedgerID
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.AccountNum, '''')))) <> UPPER(LTRIM(RTRIM(ISNULL(I.AccountNum, ''''))))
END'
GO

-- 21. Who may log in to the program: an employee's user name, position, salted password hash, the department the
-- log-in is checked against and the right to edit the users' rights, kept in a table of the program's own
-- (tbTolvUser, by the employee), the password module's Password..tbPasswordMaster keeping its shape and never holding
-- the hash. What an earlier version of this script kept in columns of tbPasswordMaster is carried over once, for every
-- employee it kept anything of (an employee of a department whose log-in is not made yet among them, so that the
-- rights window still finds him in his department), and the hashes left there are emptied; the columns themselves
-- are left as they stand.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PasswordHash' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvUser'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS EmployeeID, CAST(NULL AS varchar(20)) AS UserName,
           CAST(NULL AS varchar(60)) AS Position, CAST(NULL AS varchar(200)) AS PasswordHash,
           CAST(NULL AS varchar(10)) AS DeptCode, CAST(NULL AS bit) AS UserSettings
    INTO Billing..tbTolvUser
    WHERE 1 = 0
END
GO

USE Password
GO

IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'UserName' AND OBJECT_ID = OBJECT_ID(N'Password..tbPasswordMaster'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Position' AND OBJECT_ID = OBJECT_ID(N'Password..tbPasswordMaster'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PasswordHash' AND OBJECT_ID = OBJECT_ID(N'Password..tbPasswordMaster'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DeptCode' AND OBJECT_ID = OBJECT_ID(N'Password..tbPasswordMaster'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'UserSettings' AND OBJECT_ID = OBJECT_ID(N'Password..tbPasswordMaster'))
    IF NOT EXISTS (SELECT 1 FROM Billing..tbTolvUser)
        EXEC Billing..sp_executesql N'INSERT INTO Billing..tbTolvUser (EmployeeID, UserName, Position, PasswordHash, DeptCode, UserSettings)
SELECT EmployeeID, UserName, Position, PasswordHash, DeptCode, UserSettings FROM Password..tbPasswordMaster
WHERE LTRIM(RTRIM(ISNULL(UserName, ''''))) <> '''' OR LTRIM(RTRIM(ISNULL(Position, ''''))) <> ''''
   OR LTRIM(RTRIM(ISNULL(PasswordHash, ''''))) <> '''' OR LTRIM(RTRIM(ISNULL(DeptCode, ''''))) <> ''''
   OR ISNULL(UserSettings, 0) <> 0
UPDATE Password..tbPasswordMaster SET PasswordHash = NULL WHERE PasswordHash IS NOT NULL'
GO

-- 22. A stay's partition as it stood at a period's end: every change of a stay's partition rows (tbTolvPartition) or
-- of the doctors' fee lines it gave its accounts (tbTolvPartitionPF), by whatever statement (a partition saved or
-- reset, a payment lowering an account's share, a stay given another account), closes the stay's standing record and
-- records its rows as they are from then on, in the program's own tables tbTolvPartitionHistory and
-- tbTolvPartitionPFHistory (the rows, with Since the instant they began to stand and Until the instant they stopped,
-- NULL while they stand), written by the triggers trTolvPartitionHistory and trTolvPartitionPFHistory. The reports of
-- a period read each stay's shares as they stood at the period's end, so that a month's assistance and allocated fees
-- print the same when printed again after a partition changed; today's readers read the partition's own tables. The
-- partitions standing when this section first runs are recorded as standing from before the record began (Since
-- NULL): a partition changed before then counts as it stood then in every period. A record opened and closed at one
-- instant (an earlier statement of the same save) never stood and goes.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Until' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPartitionHistory'))
BEGIN
    SELECT CAST(P.IDNum AS varchar(10)) AS IDNum,
           CAST(P.AccountNum AS varchar(20)) AS AccountNum,
           CAST(P.IsPrimary AS bit) AS IsPrimary,
           CAST(P.AccountIndex AS int) AS AccountIndex,
           CAST(P.Amount AS money) AS Amount,
           CAST(P.HospBill AS money) AS HospBill,
           CAST(P.ProfFee AS money) AS ProfFee,
           CAST(P.InvoiceNum AS varchar(20)) AS InvoiceNum,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Billing..tbTolvPartitionHistory
    FROM Billing..tbTolvPartition P
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Until' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPartitionPFHistory'))
BEGIN
    SELECT CAST(F.IDNum AS varchar(10)) AS IDNum,
           CAST(F.ItemID AS varchar(20)) AS ItemID,
           CAST(F.AccountNum AS varchar(20)) AS AccountNum,
           CAST(F.Amount AS money) AS Amount,
           CAST(F.RevenueID AS varchar(10)) AS RevenueID,
           CAST(F.Paid AS bit) AS Paid,
           CAST(F.UserID AS varchar(10)) AS UserID,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Billing..tbTolvPartitionPFHistory
    FROM Billing..tbTolvPartitionPF F
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvPartitionHistoryStay' AND object_id = OBJECT_ID(N'Billing..tbTolvPartitionHistory'))
    CREATE INDEX ixTolvPartitionHistoryStay ON Billing.dbo.tbTolvPartitionHistory (IDNum, Until)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvPartitionPFHistoryStay' AND object_id = OBJECT_ID(N'Billing..tbTolvPartitionPFHistory'))
    CREATE INDEX ixTolvPartitionPFHistoryStay ON Billing.dbo.tbTolvPartitionPFHistory (IDNum, Until)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvPartitionHistory' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvPartitionHistory ON dbo.tbTolvPartition AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    SET NOCOUNT ON
    DECLARE @now datetime
    SET @now = GETDATE()
    DELETE FROM dbo.tbTolvPartitionHistory
    WHERE IDNum IN (SELECT IDNum FROM inserted UNION SELECT IDNum FROM deleted) AND Until IS NULL AND Since = @now
    UPDATE dbo.tbTolvPartitionHistory SET Until = @now
    WHERE IDNum IN (SELECT IDNum FROM inserted UNION SELECT IDNum FROM deleted) AND Until IS NULL
    INSERT INTO dbo.tbTolvPartitionHistory (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum, Since, Until)
    SELECT IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum, @now, NULL FROM dbo.tbTolvPartition
    WHERE IDNum IN (SELECT IDNum FROM inserted UNION SELECT IDNum FROM deleted)
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvPartitionPFHistory' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvPartitionPFHistory ON dbo.tbTolvPartitionPF AFTER INSERT, UPDATE, DELETE
AS
BEGIN
    SET NOCOUNT ON
    DECLARE @now datetime
    SET @now = GETDATE()
    DELETE FROM dbo.tbTolvPartitionPFHistory
    WHERE IDNum IN (SELECT IDNum FROM inserted UNION SELECT IDNum FROM deleted) AND Until IS NULL AND Since = @now
    UPDATE dbo.tbTolvPartitionPFHistory SET Until = @now
    WHERE IDNum IN (SELECT IDNum FROM inserted UNION SELECT IDNum FROM deleted) AND Until IS NULL
    INSERT INTO dbo.tbTolvPartitionPFHistory (IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID, Since, Until)
    SELECT IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID, @now, NULL FROM dbo.tbTolvPartitionPF
    WHERE IDNum IN (SELECT IDNum FROM inserted UNION SELECT IDNum FROM deleted)
END'
GO

-- 23. The program's record of each doctors' fee posting it made (tbTolvDisbPosting, by the posting's key DisbPosting:
-- class, start and end as yyMMdd, kind, as the fee lines it took carry it): its document, period, class, kind, copy,
-- when it was posted and the date it was remitted. The trigger of section 29 writes it in its posting's transaction,
-- beside the posted header the hospital's procedures keep of the posting's document (Billing..tbbillPostedDisbHeader,
-- which two postings that end on one day share), and the doctors' reports read a posting there, so that the doctors'
-- module's table keeps its shape. What an earlier version of this script kept in columns of the header is carried
-- over once, every posting that kept its key; the columns themselves are left as they stand.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DisbPosting' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvDisbPosting'))
BEGIN
    SELECT CAST(NULL AS varchar(16)) AS DisbPosting,
           CAST(NULL AS varchar(10)) AS DocNumber,
           CAST(NULL AS datetime) AS StartDate,
           CAST(NULL AS datetime) AS EndDate,
           CAST(NULL AS varchar(2)) AS Kind,
           CAST(NULL AS varchar(1)) AS PatientClass,
           CAST(NULL AS int) AS CopyType,
           CAST(NULL AS datetime) AS DatePosted,
           CAST(NULL AS datetime) AS RemittanceDate
    INTO Billing..tbTolvDisbPosting
    WHERE 1 = 0
END
GO

IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DisbPosting' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'StartDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'EndDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Kind' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PatientClass' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'CopyType' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DatePosted' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
    IF NOT EXISTS (SELECT 1 FROM Billing..tbTolvDisbPosting)
        EXEC Billing..sp_executesql N'INSERT INTO Billing..tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, CopyType, DatePosted, RemittanceDate)
SELECT DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, CopyType, DatePosted, RemittanceDate
FROM Billing..tbbillPostedDisbHeader WHERE DisbPosting IS NOT NULL'
GO

-- Older still, the header kept the posting in six columns without its key: each header that tells a period is the
-- record of the posting its class, period and kind name (the key fees::PostingKey makes of them), and a second posting
-- that shared its document (two periods ending on one day) is the one its fee lines name, of the period and kind its
-- key tells, with the document's copy and dates. Carried over once, as above.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DisbPosting' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'StartDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'EndDate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Kind' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'PatientClass' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'CopyType' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DatePosted' AND OBJECT_ID = OBJECT_ID(N'Billing..tbbillPostedDisbHeader'))
    IF NOT EXISTS (SELECT 1 FROM Billing..tbTolvDisbPosting)
    BEGIN
        EXEC Billing..sp_executesql N'INSERT INTO Billing..tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, CopyType, DatePosted, RemittanceDate)
SELECT H.PatientClass + SUBSTRING(CONVERT(varchar(8), H.StartDate, 112), 3, 6) + SUBSTRING(CONVERT(varchar(8), H.EndDate, 112), 3, 6) + H.Kind, H.DocNumber, H.StartDate, H.EndDate, H.Kind, H.PatientClass, H.CopyType, H.DatePosted, H.RemittanceDate
FROM Billing..tbbillPostedDisbHeader H
WHERE H.PatientClass IS NOT NULL AND H.StartDate IS NOT NULL AND H.EndDate IS NOT NULL AND H.Kind IS NOT NULL'
        IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DisbPosting' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDoctorsFee'))
            EXEC Billing..sp_executesql N'INSERT INTO Billing..tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, CopyType, DatePosted, RemittanceDate)
SELECT F.DisbPosting, F.DisbDocNumber, CONVERT(datetime, ''20'' + SUBSTRING(F.DisbPosting, 2, 6), 112), CONVERT(datetime, ''20'' + SUBSTRING(F.DisbPosting, 8, 6), 112), SUBSTRING(F.DisbPosting, 14, 2), SUBSTRING(F.DisbPosting, 1, 1), (SELECT MAX(H.CopyType) FROM Billing..tbbillPostedDisbHeader H WHERE H.DocNumber = F.DisbDocNumber), (SELECT MAX(H.DatePosted) FROM Billing..tbbillPostedDisbHeader H WHERE H.DocNumber = F.DisbDocNumber), (SELECT MAX(H.RemittanceDate) FROM Billing..tbbillPostedDisbHeader H WHERE H.DocNumber = F.DisbDocNumber)
FROM (SELECT DISTINCT DisbDocNumber, DisbPosting FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber IS NOT NULL AND LEN(DisbPosting) > 13) F
WHERE EXISTS (SELECT 1 FROM Billing..tbbillPostedDisbHeader H WHERE H.DocNumber = F.DisbDocNumber)
AND NOT EXISTS (SELECT 1 FROM Billing..tbTolvDisbPosting P WHERE P.DisbPosting = F.DisbPosting)'
    END
GO

-- The fee lines each unposting undid (tbTolvFeeUnposted): a row per line the posting took, with its own values as
-- tbTolvFeeLine keeps them (the document that took it included), when it was disbursed and when the unposting undid
-- it. The trigger of section 27 writes them in the unposting's transaction, whoever unposts, and the doctors' reports
-- of a period read there that a line was disbursed at the period's end though an unposting since undid it.
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Unposted' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvFeeUnposted'))
BEGIN
    SELECT CAST(NULL AS datetime) AS TransDate,
           CAST(NULL AS varchar(10)) AS DoctorID,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(1)) AS PatientClass,
           CAST(NULL AS varchar(2)) AS PaymentType,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(10)) AS DisbDocNumber,
           CAST(NULL AS datetime) AS Disbursed,
           CAST(NULL AS datetime) AS Unposted
    INTO Billing..tbTolvFeeUnposted
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvFeeUnposted' AND object_id = OBJECT_ID(N'Billing..tbTolvFeeUnposted'))
    CREATE INDEX ixTolvFeeUnposted ON Billing.dbo.tbTolvFeeUnposted (TransDate, DoctorID, IDNum)
GO

-- 24. The procedures the aging reports read their rows from, made where the server has none of the name: each
-- stay received in the period (its first receivable line from the first day through the last) with its balance at
-- the end of the last day in the bucket of its age, counted in days of the calendar from its first line (or, as
-- asked, from its invoice's date or the day the payer received the invoice, when that falls by the end): current up
-- to 30 days, 31-60, 61-90, 91-120, over 120. A balance at the end reads each line under the account that owed it
-- then, by the record of section 20 (which these procedures read, so they come after it); a balance to this day,
-- under the account that owes it now. The hospital bill alone leaves out the lines of the doctors' side, each line's
-- kind read as the program reads a line written without one. The embedded server's procedures of the same names give
-- the same rows. A procedure of the name is the program's own when its text reads the program's kinds of a line
-- ('FEEDEDUCTION', which no procedure of the hospital's names and every copy of the program's does) or carries the
-- program's mark ("-- Made by the receivables program: text ..." and the first twelve hex digits of the SHA-1 of the
-- text without that line): a copy of the program's made by an earlier version of this script, whose mark is not this
-- text's, is dropped and made again as it is now; a procedure of the hospital's of the name is left as it stands.
--
-- sp_TOLV_RepAgingReport: section 34, which reads the record of a line's stamps that section 32 makes.
USE Billing
GO

-- TOLV_RepReceivableAging_ZUQ: client ZUQ's twelve agings, by the code, the first and last days and the kind: 1, 4, 7
-- and 10 the account of the code; 2, 5, 8 and 11 the patients' own accounts (none of the company file); 6 and 12 the
-- companies of the business class of the code; from 7 up the doctors' fees count too. A stay's balance counts its
-- lines dated by the end and it ages from its first line.
IF EXISTS (SELECT 1 WHERE (OBJECT_DEFINITION(OBJECT_ID(N'dbo.TOLV_RepReceivableAging_ZUQ')) LIKE N'%''FEEDEDUCTION''%'
                           OR OBJECT_DEFINITION(OBJECT_ID(N'dbo.TOLV_RepReceivableAging_ZUQ')) LIKE N'%-- Made by the receivables program: text %')
                       AND OBJECT_DEFINITION(OBJECT_ID(N'dbo.TOLV_RepReceivableAging_ZUQ')) NOT LIKE N'%-- Made by the receivables program: text 32f5b64470eb%')
    EXEC sp_executesql N'DROP PROCEDURE dbo.TOLV_RepReceivableAging_ZUQ'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'TOLV_RepReceivableAging_ZUQ' AND type = N'P')
    EXEC sp_executesql N'CREATE PROCEDURE dbo.TOLV_RepReceivableAging_ZUQ
    @Code varchar(20), @StartDate datetime, @EndDate datetime, @Kind int
AS
-- Made by the receivables program: text 32f5b64470eb
SELECT A.AccountNum, ISNULL(C.Company, ''PERSONAL'') AS Company, ISNULL(C.Class, '''') AS BusinessClass,
       A.IDNum, A.HospNum, LTRIM(RTRIM(ISNULL(M.LastName, '''') + '', '' + ISNULL(M.FirstName, ''''))) AS PatientName,
       A.ARDate, A.Balance,
       CASE WHEN A.Age <= 30 THEN A.Balance ELSE 0 END AS Current0,
       CASE WHEN A.Age BETWEEN 31 AND 60 THEN A.Balance ELSE 0 END AS Days31,
       CASE WHEN A.Age BETWEEN 61 AND 90 THEN A.Balance ELSE 0 END AS Days61,
       CASE WHEN A.Age BETWEEN 91 AND 120 THEN A.Balance ELSE 0 END AS Days91,
       CASE WHEN A.Age > 120 THEN A.Balance ELSE 0 END AS Over120
FROM (SELECT S.AccountNum, S.IDNum, COALESCE((SELECT X.HospNum FROM Patient_Data.dbo.tbPatient X WHERE X.IDNum = S.IDNum), (SELECT X.HospNum FROM Patient_Data.dbo.tbOutPatient X WHERE X.IDNum = S.IDNum), (SELECT X.HospNum FROM Billing.dbo.tbTolvMaster X WHERE X.IDNum = S.IDNum)) AS HospNum, S.ARDate, S.Balance,
             DATEDIFF(day, S.ARDate, CAST(@EndDate AS date)) AS Age
      FROM (SELECT L.AccountNum, L.IDNum, MIN(L.TransDate) AS ARDate, ROUND(SUM(L.Amount), 4) AS Balance
            FROM (SELECT L.LedgerID, L.IDNum, COALESCE(H.AccountNum, L.AccountNum) AS AccountNum, L.RefNum, L.RevenueID, L.Amount, L.TransDate, L.InvoiceNum, L.ControlNum, L.LineTable, L.LineID, L.Kind FROM Billing.dbo.tbTolvLedger L LEFT JOIN Billing.dbo.tbTolvLedgerAccount H ON H.LedgerID = L.LedgerID AND H.Until >= DATEADD(day, 1, CAST(@EndDate AS date)) AND (H.Since IS NULL OR H.Since < DATEADD(day, 1, CAST(@EndDate AS date)))) L
            WHERE (@Kind IN (6, 12) OR (@Kind - 1) % 3 = 1 OR LTRIM(RTRIM(ISNULL(@Code, ''''))) = ''''
                   OR L.AccountNum = LTRIM(RTRIM(@Code)))
              AND L.TransDate < DATEADD(day, 1, CAST(@EndDate AS date))
              AND (@Kind >= 7 OR ISNULL(L.Kind, (CASE WHEN L.RevenueID IS NULL THEN ''MOVE'' ELSE (CASE WHEN L.RevenueID IN (''MC'') THEN ''MEDICARE'' WHEN L.RevenueID IN (''SD'') THEN ''DEDUCTION'' WHEN L.RevenueID IN (''SF'') THEN ''FEEDEDUCTION'' WHEN L.RevenueID IN (''EP'') THEN ''CHARGE'' WHEN L.RevenueID IN (''FP'', ''WD'', ''66'', ''RD'', ''FD'') THEN ''FEEPAYMENT'' WHEN L.RevenueID IN (''MD'', ''VT'') AND (CASE WHEN L.Amount < 0 THEN ''C'' ELSE ''D'' END) = ''C'' THEN ''FEEPAYMENT'' WHEN (CASE WHEN L.Amount < 0 THEN ''C'' ELSE ''D'' END) = ''C'' THEN ''PAYMENT'' WHEN (CASE WHEN L.Amount < 0 THEN ''C'' ELSE ''D'' END) = ''P'' THEN ''FEE'' WHEN L.RevenueID IN (''MD'') THEN ''FEE'' ELSE ''CHARGE'' END) END)) NOT IN (''FEE'', ''FEEPAYMENT'', ''FEEDEDUCTION''))
              AND L.IDNum IN (SELECT R.IDNum FROM Billing.dbo.tbTolvLedger R
                              WHERE R.TransDate >= CAST(@StartDate AS date) AND R.TransDate < DATEADD(day, 1, CAST(@EndDate AS date)))
            GROUP BY L.AccountNum, L.IDNum
            HAVING MIN(L.TransDate) >= CAST(@StartDate AS date)) S
      WHERE S.Balance <> 0) A
LEFT JOIN Build_File.dbo.tbCoCompany C ON C.AccountNum = A.AccountNum
LEFT JOIN Patient_Data.dbo.tbMaster M ON M.HospNum = A.HospNum
WHERE (@Kind IN (6, 12) AND C.Class = LTRIM(RTRIM(@Code)))
   OR (@Kind NOT IN (6, 12) AND (@Kind - 1) % 3 = 1 AND C.AccountNum IS NULL)
   OR (@Kind NOT IN (6, 12) AND (@Kind - 1) % 3 <> 1)
ORDER BY Company, A.AccountNum, A.ARDate, A.IDNum'
GO

-- 25. Which account a stay had at a period's end: a stay given another account (its admission's or visit's AccountNum
-- changed, by the account-number window or any other statement) keeps a dated record of the account it had in the
-- program's own table Patient_Data..tbTolvStayAccount (IDNum the stay, AccountNum, Since the instant it took that
-- account, NULL from its registration, and Until the instant it left it), written by the triggers
-- trTolvStayAccountMoved and trTolvVisitAccountMoved. The doctors' reports of a period read each fee under the
-- account its stay had at the period's end; today's readers read the stay's own AccountNum. A stay moved before this
-- section ran has no record and counts as its present account's in every period.
USE Patient_Data
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Patient_Data..tbTolvStayAccount'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Patient_Data..tbTolvStayAccount
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvStayAccountStay' AND object_id = OBJECT_ID(N'Patient_Data..tbTolvStayAccount'))
    CREATE INDEX ixTolvStayAccountStay ON Patient_Data.dbo.tbTolvStayAccount (IDNum, Until)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvStayAccountMoved' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvStayAccountMoved ON dbo.tbPatient AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(AccountNum)
        INSERT INTO dbo.tbTolvStayAccount (IDNum, AccountNum, Since, Until)
        SELECT D.IDNum, D.AccountNum,
               (SELECT MAX(X.Until) FROM dbo.tbTolvStayAccount X WHERE X.IDNum = D.IDNum), GETDATE()
        FROM deleted D JOIN inserted I ON I.IDNum = D.IDNum
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.AccountNum, '''')))) <> UPPER(LTRIM(RTRIM(ISNULL(I.AccountNum, ''''))))
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvVisitAccountMoved' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvVisitAccountMoved ON dbo.tbOutPatient AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(AccountNum)
        INSERT INTO dbo.tbTolvStayAccount (IDNum, AccountNum, Since, Until)
        SELECT D.IDNum, D.AccountNum,
               (SELECT MAX(X.Until) FROM dbo.tbTolvStayAccount X WHERE X.IDNum = D.IDNum), GETDATE()
        FROM deleted D JOIN inserted I ON I.IDNum = D.IDNum
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.AccountNum, '''')))) <> UPPER(LTRIM(RTRIM(ISNULL(I.AccountNum, ''''))))
END'
GO

-- 26. What the program knows of each disbursed doctors' fee line (Billing..tbTolvFeeLine): the posting that took it
-- (DisbPosting), the tax rate withheld from it (WTaxRate) and the bank file that paid it (BankFile), a row per line
-- as its own values tell it (date, doctor, stay, class, payment, amount and the document that took it, blanks for
-- nulls), so that the doctors' module's table Billing..tbBillDoctorsFee keeps its shape and its own inserts go in.
-- Lines alike in every value share their row, as one posting takes them and one file pays them. FeeLineID is the
-- row's own key, which a bank file's rows name. What an earlier version of this script kept in columns of the
-- doctors' module's table is carried over once; the columns themselves are left as they stand in that table (as the
-- posted header's are), for the hospital's administrator to drop once the module's own inserts need it: the script
-- drops nothing from another program's table.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'FeeLineID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvFeeLine'))
BEGIN
    SELECT IDENTITY(int, 1, 1) AS FeeLineID,
           CAST(NULL AS datetime) AS TransDate,
           CAST(NULL AS varchar(10)) AS DoctorID,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(1)) AS PatientClass,
           CAST(NULL AS varchar(2)) AS PaymentType,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(10)) AS DisbDocNumber,
           CAST(NULL AS varchar(16)) AS DisbPosting,
           CAST(NULL AS numeric(9,2)) AS WTaxRate,
           CAST(NULL AS varchar(16)) AS BankFile
    INTO Billing..tbTolvFeeLine
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvFeeLine' AND object_id = OBJECT_ID(N'Billing..tbTolvFeeLine'))
    CREATE INDEX ixTolvFeeLine ON Billing.dbo.tbTolvFeeLine (TransDate, DoctorID, IDNum)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvFeeLinePosting' AND object_id = OBJECT_ID(N'Billing..tbTolvFeeLine'))
    CREATE INDEX ixTolvFeeLinePosting ON Billing.dbo.tbTolvFeeLine (DisbPosting)
GO

IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'DisbPosting' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDoctorsFee'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'WTaxRate' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDoctorsFee'))
IF EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'BankFile' AND OBJECT_ID = OBJECT_ID(N'Billing..tbBillDoctorsFee'))
    IF NOT EXISTS (SELECT 1 FROM Billing..tbTolvFeeLine)
        EXEC Billing..sp_executesql N'INSERT INTO Billing..tbTolvFeeLine (TransDate, DoctorID, IDNum, PatientClass, PaymentType, Amount, DisbDocNumber, DisbPosting, WTaxRate, BankFile)
SELECT TransDate, ISNULL(DoctorID, ''''), ISNULL(IDNum, ''''), ISNULL(PatientClass, ''''), ISNULL(PaymentType, ''''), ISNULL(Amount, 0), DisbDocNumber, MAX(DisbPosting), MAX(WTaxRate), MAX(BankFile)
FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber IS NOT NULL AND (DisbPosting IS NOT NULL OR WTaxRate IS NOT NULL OR BankFile IS NOT NULL)
GROUP BY TransDate, ISNULL(DoctorID, ''''), ISNULL(IDNum, ''''), ISNULL(PatientClass, ''''), ISNULL(PaymentType, ''''), ISNULL(Amount, 0), DisbDocNumber'
GO

-- 27. What an unposting undid, whoever unposts: the hospital's unposting procedures (or any other statement) free a
-- disbursed fee line of the doctors' module's table by taking its document (DisbDocNumber) away, and the trigger
-- trTolvFeeUnposted then keeps, in the same transaction and in the program's own tables alone, what the embedded
-- server's unposting procedure keeps: a row of tbTolvFeeUnposted per line the update freed (its values as its posting
-- held it, when it was disbursed and now), the program's record of a posting (tbTolvDisbPosting) that holds no line
-- any more removed, and the facts of the freed lines (tbTolvFeeLine) that no line holds any more removed. The
-- disbursement window writes none of it itself. A line freed before this section ran has no record and counts as
-- never disbursed in the periods before its unposting.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvFeeUnposted' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvFeeUnposted ON dbo.tbBillDoctorsFee AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(DisbDocNumber)
    BEGIN
        INSERT INTO Billing.dbo.tbTolvFeeUnposted (TransDate, DoctorID, IDNum, PatientClass, PaymentType, Amount, DisbDocNumber, Disbursed, Unposted) SELECT f.TransDate, COALESCE(f.DoctorID, ''''), COALESCE(f.IDNum, ''''), COALESCE(f.PatientClass, ''''), COALESCE(f.PaymentType, ''''), COALESCE(f.Amount, 0), f.DisbDocNumber, (CASE WHEN f.DisbDocNumber IS NULL THEN NULL ELSE COALESCE((SELECT MIN(h.DatePosted) FROM Billing.dbo.tbTolvDisbPosting h WHERE (h.DisbPosting = (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) OR ((h.DisbPosting IS NULL OR (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) IS NULL) AND h.DocNumber = f.DisbDocNumber))), f.PostingDate, f.TransDate) END), GETDATE() FROM deleted f WHERE f.DisbDocNumber IS NOT NULL AND NOT EXISTS (SELECT 1 FROM inserted i WHERE i.DisbDocNumber = f.DisbDocNumber AND i.TransDate = f.TransDate AND COALESCE(i.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(i.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(i.PatientClass, '''') = COALESCE(f.PatientClass, '''') AND COALESCE(i.PaymentType, '''') = COALESCE(f.PaymentType, '''') AND COALESCE(i.Amount, 0) = COALESCE(f.Amount, 0))
        DELETE FROM Billing.dbo.tbTolvDisbPosting
        WHERE DisbPosting IN (SELECT (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) FROM deleted f WHERE f.DisbDocNumber IS NOT NULL AND NOT EXISTS (SELECT 1 FROM inserted i WHERE i.DisbDocNumber = f.DisbDocNumber AND i.TransDate = f.TransDate AND COALESCE(i.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(i.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(i.PatientClass, '''') = COALESCE(f.PatientClass, '''') AND COALESCE(i.PaymentType, '''') = COALESCE(f.PaymentType, '''') AND COALESCE(i.Amount, 0) = COALESCE(f.Amount, 0)))
          AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbBillDoctorsFee f WHERE (tbTolvDisbPosting.DisbPosting = (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) OR ((tbTolvDisbPosting.DisbPosting IS NULL OR (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) IS NULL) AND tbTolvDisbPosting.DocNumber = f.DisbDocNumber)))
        DELETE FROM Billing.dbo.tbTolvFeeLine
        WHERE EXISTS (SELECT 1 FROM deleted f WHERE f.DisbDocNumber IS NOT NULL AND NOT EXISTS (SELECT 1 FROM inserted i WHERE i.DisbDocNumber = f.DisbDocNumber AND i.TransDate = f.TransDate AND COALESCE(i.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(i.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(i.PatientClass, '''') = COALESCE(f.PatientClass, '''') AND COALESCE(i.PaymentType, '''') = COALESCE(f.PaymentType, '''') AND COALESCE(i.Amount, 0) = COALESCE(f.Amount, 0)) AND (tbTolvFeeLine.TransDate = f.TransDate AND tbTolvFeeLine.DoctorID = COALESCE(f.DoctorID, '''') AND tbTolvFeeLine.IDNum = COALESCE(f.IDNum, '''') AND tbTolvFeeLine.PatientClass = COALESCE(f.PatientClass, '''') AND tbTolvFeeLine.PaymentType = COALESCE(f.PaymentType, '''') AND tbTolvFeeLine.Amount = COALESCE(f.Amount, 0) AND tbTolvFeeLine.DisbDocNumber = f.DisbDocNumber))
          AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbBillDoctorsFee f WHERE (tbTolvFeeLine.TransDate = f.TransDate AND tbTolvFeeLine.DoctorID = COALESCE(f.DoctorID, '''') AND tbTolvFeeLine.IDNum = COALESCE(f.IDNum, '''') AND tbTolvFeeLine.PatientClass = COALESCE(f.PatientClass, '''') AND tbTolvFeeLine.PaymentType = COALESCE(f.PaymentType, '''') AND tbTolvFeeLine.Amount = COALESCE(f.Amount, 0) AND tbTolvFeeLine.DisbDocNumber = f.DisbDocNumber))
    END
END'
GO

-- 28. The stays an account has receivable lines of, found by the account's lines themselves: the allocation window
-- lists a receipt's account's stays by them, a stay never partitioned among them.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerAccount' AND object_id = OBJECT_ID(N'Billing..tbTolvLedger'))
    CREATE INDEX ixTolvLedgerAccount ON Billing.dbo.tbTolvLedger (AccountNum, IDNum)
GO

-- 29. The record of a doctors' fee posting, whoever posts: the final-posting procedures of the hospital's server are
-- the hospital's own, which give the lines their document (DisbDocNumber) and know nothing of the program's record of a
-- posting (tbTolvDisbPosting, section 23). The trigger trTolvFeePosted makes it, in the posting's transaction and in
-- the program's own tables alone, as the embedded server's trigger of the same name does: the posting the session asked
-- for (tbTolvDisbPostingAsked, written by the disbursement window before it posts) by its key, period and copy, once it
-- takes lines; a document no session asked for (another program calling a posting procedure) by its document alone.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SPID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvDisbPostingAsked'))
BEGIN
    SELECT CAST(NULL AS int) AS SPID,
           CAST(NULL AS varchar(16)) AS DisbPosting,
           CAST(NULL AS varchar(10)) AS DocNumber,
           CAST(NULL AS datetime) AS StartDate,
           CAST(NULL AS datetime) AS EndDate,
           CAST(NULL AS varchar(2)) AS Kind,
           CAST(NULL AS varchar(1)) AS PatientClass,
           CAST(NULL AS int) AS CopyType
    INTO Billing..tbTolvDisbPostingAsked
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvFeePosted' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvFeePosted ON dbo.tbBillDoctorsFee AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(DisbDocNumber)
    BEGIN
        UPDATE Billing.dbo.tbTolvDisbPosting SET CopyType = 3 WHERE EXISTS (SELECT 1 FROM Billing.dbo.tbTolvDisbPostingAsked a WHERE a.DisbPosting = tbTolvDisbPosting.DisbPosting AND a.CopyType <> tbTolvDisbPosting.CopyType AND a.SPID = @@SPID AND EXISTS (SELECT 1 FROM inserted f WHERE f.DisbDocNumber = a.DocNumber AND NOT EXISTS (SELECT 1 FROM deleted o WHERE o.DisbDocNumber = f.DisbDocNumber AND o.TransDate = f.TransDate AND COALESCE(o.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(o.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(o.Amount, 0) = COALESCE(f.Amount, 0))))
        INSERT INTO Billing.dbo.tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, CopyType, DatePosted) SELECT a.DisbPosting, a.DocNumber, a.StartDate, a.EndDate, a.Kind, a.PatientClass, a.CopyType, GETDATE() FROM Billing.dbo.tbTolvDisbPostingAsked a WHERE a.SPID = @@SPID AND EXISTS (SELECT 1 FROM inserted f WHERE f.DisbDocNumber = a.DocNumber AND NOT EXISTS (SELECT 1 FROM deleted o WHERE o.DisbDocNumber = f.DisbDocNumber AND o.TransDate = f.TransDate AND COALESCE(o.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(o.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(o.Amount, 0) = COALESCE(f.Amount, 0))) AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbTolvDisbPosting h WHERE h.DisbPosting = a.DisbPosting)
        INSERT INTO Billing.dbo.tbTolvDisbPosting (DocNumber, DatePosted) SELECT DISTINCT f.DisbDocNumber, GETDATE() FROM inserted f WHERE f.DisbDocNumber IS NOT NULL AND NOT EXISTS (SELECT 1 FROM deleted o WHERE o.DisbDocNumber = f.DisbDocNumber AND o.TransDate = f.TransDate AND COALESCE(o.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(o.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(o.Amount, 0) = COALESCE(f.Amount, 0)) AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbTolvDisbPostingAsked a WHERE a.SPID = @@SPID AND a.DocNumber = f.DisbDocNumber) AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbTolvDisbPosting h WHERE h.DisbPosting IS NULL AND h.DocNumber = f.DisbDocNumber)
    END
END'
GO

-- 30. What a bank file pays, whoever writes its rows: the bank-remittance procedures of the hospital's server are the
-- hospital's own, which write a file's rows of tbTolvBankRemittance (the doctor's account, name and net, the file's
-- kind and period) and know nothing of the workstation (SPID, section 3) nor of the fee lines a row pays (section 15's
-- columns, no longer written). The trigger trTolvBankFileLines, as the embedded server's trigger of the same name,
-- gives the rows written their workstation and records in the program's own table tbTolvBankFileLine the fee lines of
-- each row's doctor that the period's postings of the file's kind took, for that workstation; the disbursement
-- window marks them paid when it exports the file. The trigger trTolvBankRemittanceKept keeps another workstation's
-- rows from a procedure that empties the whole table.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'FeeLineID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvBankFileLine'))
BEGIN
    SELECT CAST(NULL AS int) AS SPID,
           CAST(NULL AS varchar(2)) AS Kind,
           CAST(NULL AS datetime) AS StartDate,
           CAST(NULL AS datetime) AS EndDate,
           CAST(NULL AS varchar(10)) AS DoctorID,
           CAST(NULL AS int) AS FeeLineID,
           CAST(NULL AS varchar(16)) AS DisbPosting
    INTO Billing..tbTolvBankFileLine
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvBankFileLine' AND object_id = OBJECT_ID(N'Billing..tbTolvBankFileLine'))
    CREATE INDEX ixTolvBankFileLine ON Billing.dbo.tbTolvBankFileLine (SPID, FeeLineID)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvBankFileLines' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvBankFileLines ON dbo.tbTolvBankRemittance AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON
    UPDATE Billing.dbo.tbTolvBankRemittance SET SPID = @@SPID WHERE SPID IS NULL
    DELETE FROM Billing.dbo.tbTolvBankFileLine WHERE SPID = @@SPID AND (NOT EXISTS (SELECT 1 FROM Billing.dbo.tbTolvFeeLine l WHERE l.FeeLineID = tbTolvBankFileLine.FeeLineID AND l.DisbPosting = tbTolvBankFileLine.DisbPosting) OR EXISTS (SELECT 1 FROM inserted r WHERE r.DoctorID = tbTolvBankFileLine.DoctorID OR r.Kind <> tbTolvBankFileLine.Kind OR r.StartDate <> tbTolvBankFileLine.StartDate OR r.EndDate <> tbTolvBankFileLine.EndDate))
    INSERT INTO Billing.dbo.tbTolvBankFileLine (SPID, Kind, StartDate, EndDate, DoctorID, FeeLineID, DisbPosting) SELECT DISTINCT @@SPID, r.Kind, r.StartDate, r.EndDate, l.DoctorID, l.FeeLineID, l.DisbPosting FROM inserted r JOIN Billing.dbo.tbTolvFeeLine l ON l.DoctorID = r.DoctorID JOIN Billing.dbo.tbTolvDisbPosting h ON h.DisbPosting = l.DisbPosting WHERE (h.StartDate = r.StartDate AND h.EndDate = r.EndDate AND ((r.Kind = ''I'' AND h.Kind = ''CC'' AND h.PatientClass IN (''I'')) OR (r.Kind = ''O'' AND h.Kind = ''CC'' AND h.PatientClass IN (''O'')) OR (r.Kind = ''C'' AND h.Kind = ''CA'' AND h.PatientClass IN (''C'')) OR (r.Kind = ''A'' AND h.Kind = ''AR'' AND h.PatientClass IN (''A'')) OR (r.Kind = ''CD'' AND h.Kind = ''CD'' AND h.PatientClass IN (''I'', ''O'')) OR (r.Kind = ''CH'' AND h.Kind = ''CH'' AND h.PatientClass IN (''I'', ''O'')))) AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbTolvBankFileLine x WHERE x.SPID = @@SPID AND x.FeeLineID = l.FeeLineID)
END'
GO

-- A bank file's rows stay their workstation's: a remittance procedure that empties the table (the hospital's own knows
-- no workstation) empties the rows of its own workstation and those no workstation wrote alone, so that another clerk's
-- file prepared and not yet exported keeps its rows (the embedded server's trigger of the same name).
IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvBankRemittanceKept' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvBankRemittanceKept ON dbo.tbTolvBankRemittance INSTEAD OF DELETE
AS
BEGIN
    SET NOCOUNT ON
    DELETE FROM Billing.dbo.tbTolvBankRemittance WHERE (SPID = @@SPID OR SPID IS NULL) AND EXISTS (SELECT 1 FROM deleted d WHERE (d.BankAccount = tbTolvBankRemittance.BankAccount OR (d.BankAccount IS NULL AND tbTolvBankRemittance.BankAccount IS NULL)) AND (d.DoctorID = tbTolvBankRemittance.DoctorID OR (d.DoctorID IS NULL AND tbTolvBankRemittance.DoctorID IS NULL)) AND (d.DoctorName = tbTolvBankRemittance.DoctorName OR (d.DoctorName IS NULL AND tbTolvBankRemittance.DoctorName IS NULL)) AND (d.NetAmount = tbTolvBankRemittance.NetAmount OR (d.NetAmount IS NULL AND tbTolvBankRemittance.NetAmount IS NULL)) AND (d.FeeLineID = tbTolvBankRemittance.FeeLineID OR (d.FeeLineID IS NULL AND tbTolvBankRemittance.FeeLineID IS NULL)) AND (d.DisbPosting = tbTolvBankRemittance.DisbPosting OR (d.DisbPosting IS NULL AND tbTolvBankRemittance.DisbPosting IS NULL)) AND (d.Kind = tbTolvBankRemittance.Kind OR (d.Kind IS NULL AND tbTolvBankRemittance.Kind IS NULL)) AND (d.StartDate = tbTolvBankRemittance.StartDate OR (d.StartDate IS NULL AND tbTolvBankRemittance.StartDate IS NULL)) AND (d.EndDate = tbTolvBankRemittance.EndDate OR (d.EndDate IS NULL AND tbTolvBankRemittance.EndDate IS NULL)) AND (d.SPID = tbTolvBankRemittance.SPID OR (d.SPID IS NULL AND tbTolvBankRemittance.SPID IS NULL)))
END'
GO

-- 31. The workstation of a report's or a run's work rows, whoever writes them: the summary of unpaid bills
-- (tbTolvRepUnpaidBills), the aging by account (tbTolvRepAgingByAccount), the consolidated receivable of a patient
-- (tbTolvRepConsolidatedAR) and the commission run's fully paid stays (tbTolvReceivableMorvik) are filled by procedures
-- of the hospital's own, which write no workstation (SPID, sections 4 and 14) and may empty the whole table before they
-- fill it. As the embedded server's triggers of the same names, and as section 30 keeps a bank file's rows: a table's
-- trigger ...Workstation gives the rows written without a workstation the writing session's, and its trigger ...Kept
-- lets a delete remove only the deleting session's rows and those of no workstation, so that two clerks printing at
-- once each print, and keep, their own.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvRepUnpaidBillsWorkstation' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvRepUnpaidBillsWorkstation ON dbo.tbTolvRepUnpaidBills AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON
    UPDATE Billing.dbo.tbTolvRepUnpaidBills SET SPID = @@SPID WHERE SPID IS NULL
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvRepUnpaidBillsKept' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvRepUnpaidBillsKept ON dbo.tbTolvRepUnpaidBills INSTEAD OF DELETE
AS
BEGIN
    SET NOCOUNT ON
    DELETE FROM Billing.dbo.tbTolvRepUnpaidBills WHERE (SPID = @@SPID OR SPID IS NULL) AND EXISTS (SELECT 1 FROM deleted d WHERE (d.AccountNum = tbTolvRepUnpaidBills.AccountNum OR (d.AccountNum IS NULL AND tbTolvRepUnpaidBills.AccountNum IS NULL)) AND (d.IDNum = tbTolvRepUnpaidBills.IDNum OR (d.IDNum IS NULL AND tbTolvRepUnpaidBills.IDNum IS NULL)) AND (d.HospNum = tbTolvRepUnpaidBills.HospNum OR (d.HospNum IS NULL AND tbTolvRepUnpaidBills.HospNum IS NULL)) AND (d.PatientName = tbTolvRepUnpaidBills.PatientName OR (d.PatientName IS NULL AND tbTolvRepUnpaidBills.PatientName IS NULL)) AND (d.PatientType = tbTolvRepUnpaidBills.PatientType OR (d.PatientType IS NULL AND tbTolvRepUnpaidBills.PatientType IS NULL)) AND (d.DischargeDate = tbTolvRepUnpaidBills.DischargeDate OR (d.DischargeDate IS NULL AND tbTolvRepUnpaidBills.DischargeDate IS NULL)) AND (d.InvoiceNum = tbTolvRepUnpaidBills.InvoiceNum OR (d.InvoiceNum IS NULL AND tbTolvRepUnpaidBills.InvoiceNum IS NULL)) AND (d.Balance = tbTolvRepUnpaidBills.Balance OR (d.Balance IS NULL AND tbTolvRepUnpaidBills.Balance IS NULL)) AND (d.Age = tbTolvRepUnpaidBills.Age OR (d.Age IS NULL AND tbTolvRepUnpaidBills.Age IS NULL)) AND (d.SPID = tbTolvRepUnpaidBills.SPID OR (d.SPID IS NULL AND tbTolvRepUnpaidBills.SPID IS NULL)))
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvRepAgingByAccountWorkstation' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvRepAgingByAccountWorkstation ON dbo.tbTolvRepAgingByAccount AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON
    UPDATE Billing.dbo.tbTolvRepAgingByAccount SET SPID = @@SPID WHERE SPID IS NULL
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvRepAgingByAccountKept' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvRepAgingByAccountKept ON dbo.tbTolvRepAgingByAccount INSTEAD OF DELETE
AS
BEGIN
    SET NOCOUNT ON
    DELETE FROM Billing.dbo.tbTolvRepAgingByAccount WHERE (SPID = @@SPID OR SPID IS NULL) AND EXISTS (SELECT 1 FROM deleted d WHERE (d.AccountNum = tbTolvRepAgingByAccount.AccountNum OR (d.AccountNum IS NULL AND tbTolvRepAgingByAccount.AccountNum IS NULL)) AND (d.IDNum = tbTolvRepAgingByAccount.IDNum OR (d.IDNum IS NULL AND tbTolvRepAgingByAccount.IDNum IS NULL)) AND (d.HospNum = tbTolvRepAgingByAccount.HospNum OR (d.HospNum IS NULL AND tbTolvRepAgingByAccount.HospNum IS NULL)) AND (d.InvoiceNum = tbTolvRepAgingByAccount.InvoiceNum OR (d.InvoiceNum IS NULL AND tbTolvRepAgingByAccount.InvoiceNum IS NULL)) AND (d.ARDate = tbTolvRepAgingByAccount.ARDate OR (d.ARDate IS NULL AND tbTolvRepAgingByAccount.ARDate IS NULL)) AND (d.Balance = tbTolvRepAgingByAccount.Balance OR (d.Balance IS NULL AND tbTolvRepAgingByAccount.Balance IS NULL)) AND (d.Current0 = tbTolvRepAgingByAccount.Current0 OR (d.Current0 IS NULL AND tbTolvRepAgingByAccount.Current0 IS NULL)) AND (d.Days31 = tbTolvRepAgingByAccount.Days31 OR (d.Days31 IS NULL AND tbTolvRepAgingByAccount.Days31 IS NULL)) AND (d.Days61 = tbTolvRepAgingByAccount.Days61 OR (d.Days61 IS NULL AND tbTolvRepAgingByAccount.Days61 IS NULL)) AND (d.Days91 = tbTolvRepAgingByAccount.Days91 OR (d.Days91 IS NULL AND tbTolvRepAgingByAccount.Days91 IS NULL)) AND (d.Over120 = tbTolvRepAgingByAccount.Over120 OR (d.Over120 IS NULL AND tbTolvRepAgingByAccount.Over120 IS NULL)) AND (d.SPID = tbTolvRepAgingByAccount.SPID OR (d.SPID IS NULL AND tbTolvRepAgingByAccount.SPID IS NULL)))
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvRepConsolidatedARWorkstation' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvRepConsolidatedARWorkstation ON dbo.tbTolvRepConsolidatedAR AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON
    UPDATE Billing.dbo.tbTolvRepConsolidatedAR SET SPID = @@SPID WHERE SPID IS NULL
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvRepConsolidatedARKept' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvRepConsolidatedARKept ON dbo.tbTolvRepConsolidatedAR INSTEAD OF DELETE
AS
BEGIN
    SET NOCOUNT ON
    DELETE FROM Billing.dbo.tbTolvRepConsolidatedAR WHERE (SPID = @@SPID OR SPID IS NULL) AND EXISTS (SELECT 1 FROM deleted d WHERE (d.HospNum = tbTolvRepConsolidatedAR.HospNum OR (d.HospNum IS NULL AND tbTolvRepConsolidatedAR.HospNum IS NULL)) AND (d.IDNum = tbTolvRepConsolidatedAR.IDNum OR (d.IDNum IS NULL AND tbTolvRepConsolidatedAR.IDNum IS NULL)) AND (d.PatientType = tbTolvRepConsolidatedAR.PatientType OR (d.PatientType IS NULL AND tbTolvRepConsolidatedAR.PatientType IS NULL)) AND (d.AccountNum = tbTolvRepConsolidatedAR.AccountNum OR (d.AccountNum IS NULL AND tbTolvRepConsolidatedAR.AccountNum IS NULL)) AND (d.ARDate = tbTolvRepConsolidatedAR.ARDate OR (d.ARDate IS NULL AND tbTolvRepConsolidatedAR.ARDate IS NULL)) AND (d.AccountStatus = tbTolvRepConsolidatedAR.AccountStatus OR (d.AccountStatus IS NULL AND tbTolvRepConsolidatedAR.AccountStatus IS NULL)) AND (d.Balance = tbTolvRepConsolidatedAR.Balance OR (d.Balance IS NULL AND tbTolvRepConsolidatedAR.Balance IS NULL)) AND (d.SPID = tbTolvRepConsolidatedAR.SPID OR (d.SPID IS NULL AND tbTolvRepConsolidatedAR.SPID IS NULL)))
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvReceivableMorvikWorkstation' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvReceivableMorvikWorkstation ON dbo.tbTolvReceivableMorvik AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON
    UPDATE Billing.dbo.tbTolvReceivableMorvik SET SPID = @@SPID WHERE SPID IS NULL
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvReceivableMorvikKept' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvReceivableMorvikKept ON dbo.tbTolvReceivableMorvik INSTEAD OF DELETE
AS
BEGIN
    SET NOCOUNT ON
    DELETE FROM Billing.dbo.tbTolvReceivableMorvik WHERE (SPID = @@SPID OR SPID IS NULL) AND EXISTS (SELECT 1 FROM deleted d WHERE (d.IDNum = tbTolvReceivableMorvik.IDNum OR (d.IDNum IS NULL AND tbTolvReceivableMorvik.IDNum IS NULL)) AND (d.SPID = tbTolvReceivableMorvik.SPID OR (d.SPID IS NULL AND tbTolvReceivableMorvik.SPID IS NULL)))
END'
GO

-- 32. A stay's receivable status, a receivable line's transmittal stamp and a period's transmittals as they stood at
-- a period's end: a status
-- set from the ledger (tbTolvMaster.AccountStatus: O.K., doubtful, bad debt, closed) and a line stamped by a
-- transmittal or freed by a cancellation (tbTolvLedger.InvoiceNum), by whatever statement, keep a dated record of what
-- they replaced in the program's own tables tbTolvStayStatus (IDNum the stay, AccountStatus) and tbTolvLedgerInvoice
-- (LedgerID the line's key, InvoiceNum), each with Since the instant the stay or line took it, NULL from before the
-- record began, and Until the instant it left it, written by the triggers trTolvStayStatusSet and
-- trTolvLedgerInvoiceStamped. The reports of a period read a stay's status and a line's stamp as they stood at the
-- period's end (the doubtful and bad-debt accounts' payments, the untransmitted and the HMO receivables), so that a
-- month's print reads the same when printed again after a status was set or a transmittal made; today's readers read
-- the header's and the line's own. A status set or a line stamped before this section ran has no record and counts as
-- set or stamped in every period. The line's key is LedgerID (section 20). Likewise a transmittal's row deleted (an
-- invoice or a stay's part of it cancelled, a part written again) is kept with the instant it went in
-- tbTolvTransmittalRemoved (trigger trTolvTransmittalRemoved), and the instant an invoice turned cancelled (Status 'C')
-- in tbTolvInvoiceCancel (InvoiceNum, CancelDate; trigger trTolvInvoiceCancelDate, which keeps the first cancel and
-- removes the row when the mark is taken back): the transmittal aging, the transmitted statements and the transmittal
-- lists of a period read the rows and the cancels as they stood at its end. A row deleted before this section ran is
-- not kept, and an invoice cancelled before it counts as cancelled in every period.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvStayStatus'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(10)) AS AccountStatus,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Billing..tbTolvStayStatus
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvStayStatusStay' AND object_id = OBJECT_ID(N'Billing..tbTolvStayStatus'))
    CREATE INDEX ixTolvStayStatusStay ON Billing.dbo.tbTolvStayStatus (IDNum, Until)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvStayStatusSet' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvStayStatusSet ON dbo.tbTolvMaster AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(AccountStatus)
        INSERT INTO dbo.tbTolvStayStatus (IDNum, AccountStatus, Since, Until)
        SELECT D.IDNum, D.AccountStatus,
               (SELECT MAX(X.Until) FROM dbo.tbTolvStayStatus X WHERE X.IDNum = D.IDNum), GETDATE()
        FROM deleted D JOIN inserted I ON I.IDNum = D.IDNum
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.AccountStatus, '''')))) <> UPPER(LTRIM(RTRIM(ISNULL(I.AccountStatus, ''''))))
END'
GO

-- The record of the lines' stamps was first one table of that name, a row for every line stamped: its rows are the
-- kept rows now, and its trigger is made again below.
IF EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'tbTolvLedgerInvoice' AND type = N'U')
BEGIN
    EXEC sp_executesql N'DROP TRIGGER dbo.trTolvLedgerInvoiceStamped'
    EXEC sp_executesql N'EXEC sp_rename N''dbo.tbTolvLedgerInvoice'', N''tbTolvLedgerInvoiceKept'''
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'LedgerID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedgerInvoiceKept'))
BEGIN
    SELECT CAST(NULL AS int) AS LedgerID,
           CAST(NULL AS varchar(20)) AS InvoiceNum,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Billing..tbTolvLedgerInvoiceKept
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerInvoiceLine' AND object_id = OBJECT_ID(N'Billing..tbTolvLedgerInvoiceKept'))
    CREATE INDEX ixTolvLedgerInvoiceLine ON Billing.dbo.tbTolvLedgerInvoiceKept (LedgerID, Until)
GO

-- An invoice's first stamping: the instant the statement that first stamped it ran (Txn is the embedded server's).
IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'InvoiceNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvLedgerInvoiceStamp'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS InvoiceNum,
           CAST(NULL AS datetime) AS Stamped,
           CAST(NULL AS int) AS Txn
    INTO Billing..tbTolvLedgerInvoiceStamp
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvLedgerInvoiceStampInvoice' AND object_id = OBJECT_ID(N'Billing..tbTolvLedgerInvoiceStamp'))
    CREATE UNIQUE INDEX ixTolvLedgerInvoiceStampInvoice ON Billing.dbo.tbTolvLedgerInvoiceStamp (InvoiceNum)
GO

-- The whole record, a row for each stamp a line had: the kept rows, and for a line that holds the stamp of its
-- invoice's first stamping (later than its last kept row) the none it had until then.
IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'tbTolvLedgerInvoice' AND type = N'V')
    EXEC sp_executesql N'CREATE VIEW dbo.tbTolvLedgerInvoice
AS
SELECT LedgerID, InvoiceNum, Since, Until FROM dbo.tbTolvLedgerInvoiceKept
UNION ALL
SELECT L.LedgerID, CAST(NULL AS varchar(20)),
       (SELECT MAX(K.Until) FROM dbo.tbTolvLedgerInvoiceKept K WHERE K.LedgerID = L.LedgerID), S.Stamped
FROM dbo.tbTolvLedgerInvoiceStamp S JOIN dbo.tbTolvLedger L ON L.InvoiceNum = S.InvoiceNum
WHERE NOT EXISTS (SELECT 1 FROM dbo.tbTolvLedgerInvoiceKept K WHERE K.LedgerID = L.LedgerID AND K.Until >= S.Stamped)'
GO

-- A line stamped or freed keeps a row of the stamp it had (after the none it had until its invoice's first stamping,
-- where it held that stamp), except a line taken from none by the statement that first stamps its invoice, where no
-- line had that invoice before.
IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvLedgerInvoiceStamped' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvLedgerInvoiceStamped ON dbo.tbTolvLedger AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(InvoiceNum)
    BEGIN
        INSERT INTO dbo.tbTolvLedgerInvoiceKept (LedgerID, InvoiceNum, Since, Until)
        SELECT D.LedgerID, NULL, (SELECT MAX(X.Until) FROM dbo.tbTolvLedgerInvoiceKept X WHERE X.LedgerID = D.LedgerID),
               S.Stamped
        FROM deleted D JOIN inserted I ON I.LedgerID = D.LedgerID
        JOIN dbo.tbTolvLedgerInvoiceStamp S ON S.InvoiceNum = D.InvoiceNum
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.InvoiceNum, '''')))) <> UPPER(LTRIM(RTRIM(ISNULL(I.InvoiceNum, ''''))))
          AND NOT EXISTS (SELECT 1 FROM dbo.tbTolvLedgerInvoiceKept X WHERE X.LedgerID = D.LedgerID AND X.Until >= S.Stamped)
        INSERT INTO dbo.tbTolvLedgerInvoiceKept (LedgerID, InvoiceNum, Since, Until)
        SELECT D.LedgerID, D.InvoiceNum,
               (SELECT MAX(X.Until) FROM dbo.tbTolvLedgerInvoiceKept X WHERE X.LedgerID = D.LedgerID), GETDATE()
        FROM deleted D JOIN inserted I ON I.LedgerID = D.LedgerID
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.InvoiceNum, '''')))) <> UPPER(LTRIM(RTRIM(ISNULL(I.InvoiceNum, ''''))))
          AND (D.InvoiceNum IS NOT NULL
               OR EXISTS (SELECT 1 FROM dbo.tbTolvLedgerInvoiceStamp S WHERE S.InvoiceNum = I.InvoiceNum)
               OR EXISTS (SELECT 1 FROM deleted X WHERE X.InvoiceNum = I.InvoiceNum)
               OR EXISTS (SELECT 1 FROM dbo.tbTolvLedger L WHERE L.InvoiceNum = I.InvoiceNum AND NOT EXISTS
                              (SELECT 1 FROM deleted X WHERE X.LedgerID = L.LedgerID AND X.InvoiceNum IS NULL)))
        INSERT INTO dbo.tbTolvLedgerInvoiceStamp (InvoiceNum, Stamped)
        SELECT MIN(I.InvoiceNum), GETDATE()
        FROM deleted D JOIN inserted I ON I.LedgerID = D.LedgerID
        WHERE D.InvoiceNum IS NULL AND LTRIM(RTRIM(ISNULL(I.InvoiceNum, ''''))) <> ''''
          AND NOT EXISTS (SELECT 1 FROM dbo.tbTolvLedgerInvoiceStamp S WHERE S.InvoiceNum = I.InvoiceNum)
          AND NOT EXISTS (SELECT 1 FROM deleted X WHERE X.InvoiceNum = I.InvoiceNum)
          AND NOT EXISTS (SELECT 1 FROM dbo.tbTolvLedger L WHERE L.InvoiceNum = I.InvoiceNum AND NOT EXISTS
                              (SELECT 1 FROM deleted X WHERE X.LedgerID = L.LedgerID AND X.InvoiceNum IS NULL))
        GROUP BY I.InvoiceNum
    END
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Removed' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvTransmittalRemoved'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS InvoiceNum,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(1)) AS PatientType,
           CAST(NULL AS datetime) AS TransmittalDate,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(10)) AS UserID,
           CAST(NULL AS datetime) AS Removed
    INTO Billing..tbTolvTransmittalRemoved
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvTransmittalRemovedDate' AND object_id = OBJECT_ID(N'Billing..tbTolvTransmittalRemoved'))
    CREATE INDEX ixTolvTransmittalRemovedDate ON Billing.dbo.tbTolvTransmittalRemoved (TransmittalDate)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvTransmittalRemoved' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvTransmittalRemoved ON dbo.tbTolvTransmittal AFTER DELETE
AS
BEGIN
    SET NOCOUNT ON
    INSERT INTO dbo.tbTolvTransmittalRemoved (InvoiceNum, IDNum, AccountNum, PatientType, TransmittalDate, Amount, UserID, Removed)
    SELECT D.InvoiceNum, D.IDNum, D.AccountNum, D.PatientType, D.TransmittalDate, D.Amount, D.UserID, GETDATE()
    FROM deleted D
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'InvoiceNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvInvoiceCancel'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS InvoiceNum,
           CAST(NULL AS datetime) AS CancelDate
    INTO Billing..tbTolvInvoiceCancel
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvInvoiceCancelInvoice' AND object_id = OBJECT_ID(N'Billing..tbTolvInvoiceCancel'))
    CREATE INDEX ixTolvInvoiceCancelInvoice ON Billing.dbo.tbTolvInvoiceCancel (InvoiceNum)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvInvoiceCancelDate' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvInvoiceCancelDate ON dbo.tbTolvInvoiceMaster AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(Status)
    BEGIN
        INSERT INTO dbo.tbTolvInvoiceCancel (InvoiceNum, CancelDate)
        SELECT I.InvoiceNum, GETDATE()
        FROM inserted I
        WHERE I.InvoiceNum IS NOT NULL AND I.Status = ''C''
          AND NOT EXISTS (SELECT 1 FROM deleted D
                          WHERE D.InvoiceNum = I.InvoiceNum AND D.Status = ''C'')
          AND NOT EXISTS (SELECT 1 FROM dbo.tbTolvInvoiceCancel X WHERE X.InvoiceNum = I.InvoiceNum)
        GROUP BY I.InvoiceNum
        DELETE FROM dbo.tbTolvInvoiceCancel
        WHERE EXISTS (SELECT 1 FROM inserted I WHERE I.InvoiceNum = tbTolvInvoiceCancel.InvoiceNum)
          AND NOT EXISTS (SELECT 1 FROM dbo.tbTolvInvoiceMaster M WHERE M.InvoiceNum = tbTolvInvoiceCancel.InvoiceNum
                          AND M.Status = ''C'')
    END
END'
GO

-- 33. A cashier's documents as they stood at a period's end: a rental assessment's line revoked
-- (tbCashAssessment.RecordStatus 'R') or removed, a salary deduction's preparation revoked (tbPayrollDeduct.Status, or
-- its row removed) and a referral discount's posting revoked (tbDoctorsReferralHeader.Status 'C', its lines of
-- TbDoctorsReferral removed), by whatever statement, keep a copy of the row as it was before in the program's own
-- tables tbCashAssessmentRevoked, tbPayrollDeductStatus, tbDoctorsReferralHeaderStatus and tbDoctorsReferralRemoved
-- (the row's columns, Since the instant it took that state, NULL from before the record began, and Until the instant
-- it left it or went), written by the triggers trCashAssessmentRevoked, trCashAssessmentRemoved,
-- trPayrollDeductStatusSet, trPayrollDeductStatusRemoved, trDoctorsReferralHeaderStatusSet and
-- trDoctorsReferralRemoved. The rental reports, the salary deductions, the employees' payments and the referral
-- discounts of a period read the documents as they stood at its end, so that a month's print reads the same when
-- printed again after a revocation; today's readers read the tables themselves. A change made before this section ran
-- has no copy: the row counts as it stands in every period. An assessment's line has no key (the cashier's table is
-- not the program's to add one to): its copy stands beside the lines of today, whose readers leave out a line revoked
-- now, and a line whose revocation is taken back loses its copies (those alike in assessment, revenue, item, date and
-- amount).
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Until' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashAssessmentRevoked'))
BEGIN
    SELECT CAST(NULL AS varchar(20)) AS RefNum,
           CAST(NULL AS varchar(20)) AS HospNum,
           CAST(NULL AS varchar(100)) AS Name,
           CAST(NULL AS varchar(10)) AS DoctorID,
           CAST(NULL AS varchar(10)) AS RevenueID,
           CAST(NULL AS varchar(20)) AS ItemID,
           CAST(NULL AS datetime) AS TransDate,
           CAST(NULL AS numeric(18,2)) AS Quantity,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS varchar(200)) AS Remarks,
           CAST(NULL AS varchar(20)) AS ORNumber,
           CAST(NULL AS varchar(1)) AS RecordStatus,
           CAST(NULL AS bit) AS isPartial,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Billing..tbCashAssessmentRevoked
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixCashAssessmentRevokedRef' AND object_id = OBJECT_ID(N'Billing..tbCashAssessmentRevoked'))
    CREATE INDEX ixCashAssessmentRevokedRef ON Billing.dbo.tbCashAssessmentRevoked (RefNum, Until)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trCashAssessmentRevoked' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trCashAssessmentRevoked ON dbo.tbCashAssessment AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(RecordStatus)
    BEGIN
        INSERT INTO dbo.tbCashAssessmentRevoked (RefNum, HospNum, Name, DoctorID, RevenueID, ItemID, TransDate,
            Quantity, Amount, Remarks, ORNumber, RecordStatus, isPartial, Since, Until)
        SELECT D.RefNum, D.HospNum, D.Name, D.DoctorID, D.RevenueID, D.ItemID, D.TransDate, D.Quantity, D.Amount,
               D.Remarks, D.ORNumber, D.RecordStatus, D.isPartial, NULL, GETDATE()
        FROM deleted D
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.RecordStatus, '''')))) <> ''R''
          AND EXISTS (SELECT 1 FROM inserted I
                      WHERE I.RefNum = D.RefNum AND I.RevenueID = D.RevenueID
                        AND ISNULL(I.ItemID, '''') = ISNULL(D.ItemID, '''') AND I.TransDate = D.TransDate
                        AND I.Amount = D.Amount
                        AND UPPER(LTRIM(RTRIM(ISNULL(I.RecordStatus, '''')))) = ''R'')
        DELETE FROM dbo.tbCashAssessmentRevoked
        WHERE EXISTS (SELECT 1 FROM deleted D
                      JOIN inserted I ON I.RefNum = D.RefNum AND I.RevenueID = D.RevenueID
                        AND ISNULL(I.ItemID, '''') = ISNULL(D.ItemID, '''') AND I.TransDate = D.TransDate
                        AND I.Amount = D.Amount
                      WHERE UPPER(LTRIM(RTRIM(ISNULL(D.RecordStatus, '''')))) = ''R''
                        AND UPPER(LTRIM(RTRIM(ISNULL(I.RecordStatus, '''')))) <> ''R''
                        AND tbCashAssessmentRevoked.RefNum = D.RefNum
                        AND tbCashAssessmentRevoked.RevenueID = D.RevenueID
                        AND ISNULL(tbCashAssessmentRevoked.ItemID, '''') = ISNULL(D.ItemID, '''')
                        AND tbCashAssessmentRevoked.TransDate = D.TransDate
                        AND tbCashAssessmentRevoked.Amount = D.Amount)
    END
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trCashAssessmentRemoved' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trCashAssessmentRemoved ON dbo.tbCashAssessment AFTER DELETE
AS
BEGIN
    SET NOCOUNT ON
    INSERT INTO dbo.tbCashAssessmentRevoked (RefNum, HospNum, Name, DoctorID, RevenueID, ItemID, TransDate, Quantity,
        Amount, Remarks, ORNumber, RecordStatus, isPartial, Since, Until)
    SELECT D.RefNum, D.HospNum, D.Name, D.DoctorID, D.RevenueID, D.ItemID, D.TransDate, D.Quantity, D.Amount, D.Remarks,
           D.ORNumber, D.RecordStatus, D.isPartial, NULL, GETDATE()
    FROM deleted D
    WHERE UPPER(LTRIM(RTRIM(ISNULL(D.RecordStatus, '''')))) <> ''R''
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Until' AND OBJECT_ID = OBJECT_ID(N'Billing..tbPayrollDeductStatus'))
BEGIN
    SELECT CAST(NULL AS int) AS SequenceNum,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS varchar(20)) AS EmpNum,
           CAST(NULL AS datetime) AS DateStart,
           CAST(NULL AS datetime) AS DateEnd,
           CAST(NULL AS money) AS AmountGranted,
           CAST(NULL AS int) AS Payments,
           CAST(NULL AS money) AS Amortization,
           CAST(NULL AS varchar(100)) AS EmployeeName,
           CAST(NULL AS varchar(20)) AS AccountNum,
           CAST(NULL AS varchar(100)) AS PatientName,
           CAST(NULL AS varchar(1)) AS Status,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Billing..tbPayrollDeductStatus
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixPayrollDeductStatusPreparation' AND object_id = OBJECT_ID(N'Billing..tbPayrollDeductStatus'))
    CREATE INDEX ixPayrollDeductStatusPreparation ON Billing.dbo.tbPayrollDeductStatus (SequenceNum, Until)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trPayrollDeductStatusSet' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trPayrollDeductStatusSet ON dbo.tbPayrollDeduct AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(Status)
        INSERT INTO dbo.tbPayrollDeductStatus (SequenceNum, IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments,
            Amortization, EmployeeName, AccountNum, PatientName, Status, Since, Until)
        SELECT D.SequenceNum, D.IDNum, D.EmpNum, D.DateStart, D.DateEnd, D.AmountGranted, D.Payments, D.Amortization,
               D.EmployeeName, D.AccountNum, D.PatientName, D.Status,
               (SELECT MAX(X.Until) FROM dbo.tbPayrollDeductStatus X WHERE X.SequenceNum = D.SequenceNum), GETDATE()
        FROM deleted D JOIN inserted I ON I.SequenceNum = D.SequenceNum
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.Status, '''')))) <> UPPER(LTRIM(RTRIM(ISNULL(I.Status, ''''))))
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trPayrollDeductStatusRemoved' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trPayrollDeductStatusRemoved ON dbo.tbPayrollDeduct AFTER DELETE
AS
BEGIN
    SET NOCOUNT ON
    INSERT INTO dbo.tbPayrollDeductStatus (SequenceNum, IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments,
        Amortization, EmployeeName, AccountNum, PatientName, Status, Since, Until)
    SELECT D.SequenceNum, D.IDNum, D.EmpNum, D.DateStart, D.DateEnd, D.AmountGranted, D.Payments, D.Amortization,
           D.EmployeeName, D.AccountNum, D.PatientName, D.Status,
           (SELECT MAX(X.Until) FROM dbo.tbPayrollDeductStatus X WHERE X.SequenceNum = D.SequenceNum), GETDATE()
    FROM deleted D
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Until' AND OBJECT_ID = OBJECT_ID(N'Billing..tbDoctorsReferralHeaderStatus'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS DocNum,
           CAST(NULL AS datetime) AS PostedDate,
           CAST(NULL AS varchar(1)) AS Status,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Billing..tbDoctorsReferralHeaderStatus
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixDoctorsReferralHeaderStatusDoc' AND object_id = OBJECT_ID(N'Billing..tbDoctorsReferralHeaderStatus'))
    CREATE INDEX ixDoctorsReferralHeaderStatusDoc ON Billing.dbo.tbDoctorsReferralHeaderStatus (DocNum, Until)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trDoctorsReferralHeaderStatusSet' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trDoctorsReferralHeaderStatusSet ON dbo.tbDoctorsReferralHeader AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(Status)
        INSERT INTO dbo.tbDoctorsReferralHeaderStatus (DocNum, PostedDate, Status, Since, Until)
        SELECT D.DocNum, D.PostedDate, D.Status,
               (SELECT MAX(X.Until) FROM dbo.tbDoctorsReferralHeaderStatus X WHERE X.DocNum = D.DocNum), GETDATE()
        FROM deleted D JOIN inserted I ON I.DocNum = D.DocNum
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.Status, '''')))) <> UPPER(LTRIM(RTRIM(ISNULL(I.Status, ''''))))
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'Until' AND OBJECT_ID = OBJECT_ID(N'Billing..tbDoctorsReferralRemoved'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS DocNum,
           CAST(NULL AS varchar(10)) AS DoctorID,
           CAST(NULL AS varchar(20)) AS IDNum,
           CAST(NULL AS varchar(100)) AS PatientName,
           CAST(NULL AS datetime) AS TransDate,
           CAST(NULL AS money) AS Amount,
           CAST(NULL AS money) AS Discount,
           CAST(NULL AS datetime) AS Since,
           CAST(NULL AS datetime) AS Until
    INTO Billing..tbDoctorsReferralRemoved
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixDoctorsReferralRemovedDate' AND object_id = OBJECT_ID(N'Billing..tbDoctorsReferralRemoved'))
    CREATE INDEX ixDoctorsReferralRemovedDate ON Billing.dbo.tbDoctorsReferralRemoved (Until)
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trDoctorsReferralRemoved' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trDoctorsReferralRemoved ON dbo.TbDoctorsReferral AFTER DELETE
AS
BEGIN
    SET NOCOUNT ON
    INSERT INTO dbo.tbDoctorsReferralRemoved (DocNum, DoctorID, IDNum, PatientName, TransDate, Amount, Discount, Since,
        Until)
    SELECT D.DocNum, D.DoctorID, D.IDNum, D.PatientName, D.TransDate, D.Amount, D.Discount, NULL, GETDATE()
    FROM deleted D
END'
GO

-- 34. The aging window's procedure, and (last) the workstation of the comparative report's rows. The procedure is made
-- where the server has none of the name, as section 24 makes the others (a copy of the program's made by an earlier
-- version of this script, section 24's among them, is dropped and made again as it is now; a procedure of the
-- hospital's of the name is left as it stands): each stay received in the period with its balance at the end of the
-- last day in the bucket of its age. A balance at the end reads each line under the account that owed it then (section
-- 20) and with the transmittal stamp it had then (section 32, which it reads, so it comes after it): a stay aged from
-- its invoice's date, or from the day the payer received the invoice, ages from the invoice that billed it at the end,
-- however its lines were restamped or its invoice cancelled since. A balance to this day reads the accounts and stamps
-- of today. The embedded server's procedure of the same name gives the same rows.
--
-- sp_TOLV_RepAgingReport: the aging window's reports, the summary of accounts and the company aging. The account
-- (or '' every account), the business class (or ''), '1' for the stays still admitted at the end alone, '0' for the
-- hospital bill alone (else the doctors' fees count too), 'N' or '0' for every line of the stays whatever its date
-- (else the lines dated by the end, each under the account that owed it then), '1' to age from the day the payer
-- received the invoice, '1' to age from the invoice's date.
USE Billing
GO

IF EXISTS (SELECT 1 WHERE (OBJECT_DEFINITION(OBJECT_ID(N'dbo.sp_TOLV_RepAgingReport')) LIKE N'%''FEEDEDUCTION''%'
                           OR OBJECT_DEFINITION(OBJECT_ID(N'dbo.sp_TOLV_RepAgingReport')) LIKE N'%-- Made by the receivables program: text %')
                       AND OBJECT_DEFINITION(OBJECT_ID(N'dbo.sp_TOLV_RepAgingReport')) NOT LIKE N'%-- Made by the receivables program: text c39e69b22ecb%')
    EXEC sp_executesql N'DROP PROCEDURE dbo.sp_TOLV_RepAgingReport'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'sp_TOLV_RepAgingReport' AND type = N'P')
    EXEC sp_executesql N'CREATE PROCEDURE dbo.sp_TOLV_RepAgingReport
    @BeginDate datetime, @EndDate datetime, @AccountNum varchar(20) = NULL, @ClassCode varchar(10) = NULL,
    @Confined varchar(10) = NULL, @WithProfFee varchar(10) = NULL, @CutOff varchar(10) = NULL,
    @ByReceivedDate varchar(10) = NULL, @ByInvoiceDate varchar(10) = NULL
AS
-- Made by the receivables program: text c39e69b22ecb
SELECT A.AccountNum, A.IDNum, A.HospNum, A.InvoiceNum, A.ARDate, A.Balance, A.Age,
       CASE WHEN A.Age <= 30 THEN A.Balance ELSE 0 END AS Current0,
       CASE WHEN A.Age BETWEEN 31 AND 60 THEN A.Balance ELSE 0 END AS Days31,
       CASE WHEN A.Age BETWEEN 61 AND 90 THEN A.Balance ELSE 0 END AS Days61,
       CASE WHEN A.Age BETWEEN 91 AND 120 THEN A.Balance ELSE 0 END AS Days91,
       CASE WHEN A.Age > 120 THEN A.Balance ELSE 0 END AS Over120,
       ISNULL(C.Company, ''PERSONAL'') AS Company, ISNULL(C.Class, '''') AS BusinessClass,
       CASE WHEN C.AccountNum IS NULL THEN ''PERSONAL'' ELSE ISNULL(B.Description, ''NOT CLASSIFIED'') END AS ARType,
       LTRIM(RTRIM(ISNULL(M.LastName, '''') + '', '' + ISNULL(M.FirstName, '''') + '' '' + ISNULL(M.MiddleName, ''''))) AS PatientName,
       LTRIM(RTRIM((CASE WHEN LTRIM(RTRIM(ISNULL(M.Housestreet, ''''))) = '''' THEN ISNULL(M2.Address1, '''') ELSE M.Housestreet END) + '' '' + (CASE WHEN LTRIM(RTRIM(ISNULL(M.Barangay, ''''))) = '''' THEN ISNULL(M2.Address2, '''') ELSE M.Barangay END) + '' '' + (CASE WHEN LTRIM(RTRIM(ISNULL(M.Town, ''''))) = '''' THEN ISNULL(MZ.Town, '''') ELSE M.Town END))) AS Address,
       CONVERT(varchar(4), YEAR(A.ARDate)) AS ARYear, CONVERT(varchar(10), A.ARDate, 101) AS ARDay
FROM (SELECT S.AccountNum, S.IDNum, COALESCE((SELECT X.HospNum FROM Patient_Data.dbo.tbPatient X WHERE X.IDNum = S.IDNum), (SELECT X.HospNum FROM Patient_Data.dbo.tbOutPatient X WHERE X.IDNum = S.IDNum), (SELECT X.HospNum FROM Billing.dbo.tbTolvMaster X WHERE X.IDNum = S.IDNum)) AS HospNum, S.InvoiceNum, S.ARDate, S.Balance,
             DATEDIFF(day, ISNULL(S.Invoiced, S.ARDate), CAST(@EndDate AS date)) AS Age
      FROM (SELECT L.AccountNum, L.IDNum, MAX(L.InvoiceNum) AS InvoiceNum, MIN(L.TransDate) AS ARDate,
                   ROUND(SUM(L.Amount), 4) AS Balance,
                   MIN(CASE WHEN IR.DateReceived < DATEADD(day, 1, CAST(@EndDate AS date)) THEN IR.DateReceived
                            WHEN IM.InvoiceDate < DATEADD(day, 1, CAST(@EndDate AS date)) THEN IM.InvoiceDate END) AS Invoiced
            FROM (SELECT L.LedgerID, L.IDNum, COALESCE(H.AccountNum, L.AccountNum) AS AccountNum, L.RefNum, L.RevenueID, L.Amount, L.TransDate, CASE WHEN EXISTS (SELECT 1 FROM Billing.dbo.tbTolvLedgerInvoiceKept StampHeld WHERE StampHeld.LedgerID = L.LedgerID AND StampHeld.Until >= CASE WHEN UPPER(LTRIM(RTRIM(ISNULL(@CutOff, '''')))) IN (''N'', ''0'') THEN CAST(''99991231'' AS datetime) ELSE DATEADD(day, 1, CAST(@EndDate AS date)) END AND (StampHeld.Since IS NULL OR StampHeld.Since < CASE WHEN UPPER(LTRIM(RTRIM(ISNULL(@CutOff, '''')))) IN (''N'', ''0'') THEN CAST(''99991231'' AS datetime) ELSE DATEADD(day, 1, CAST(@EndDate AS date)) END)) THEN (SELECT StampHeld.InvoiceNum FROM Billing.dbo.tbTolvLedgerInvoiceKept StampHeld WHERE StampHeld.LedgerID = L.LedgerID AND StampHeld.Until >= CASE WHEN UPPER(LTRIM(RTRIM(ISNULL(@CutOff, '''')))) IN (''N'', ''0'') THEN CAST(''99991231'' AS datetime) ELSE DATEADD(day, 1, CAST(@EndDate AS date)) END AND (StampHeld.Since IS NULL OR StampHeld.Since < CASE WHEN UPPER(LTRIM(RTRIM(ISNULL(@CutOff, '''')))) IN (''N'', ''0'') THEN CAST(''99991231'' AS datetime) ELSE DATEADD(day, 1, CAST(@EndDate AS date)) END)) WHEN EXISTS (SELECT 1 FROM Billing.dbo.tbTolvLedgerInvoiceStamp StampFirst WHERE StampFirst.InvoiceNum = L.InvoiceNum AND StampFirst.Stamped >= CASE WHEN UPPER(LTRIM(RTRIM(ISNULL(@CutOff, '''')))) IN (''N'', ''0'') THEN CAST(''99991231'' AS datetime) ELSE DATEADD(day, 1, CAST(@EndDate AS date)) END) THEN NULL ELSE L.InvoiceNum END AS InvoiceNum, L.ControlNum, L.LineTable, L.LineID, L.Kind FROM Billing.dbo.tbTolvLedger L LEFT JOIN Billing.dbo.tbTolvLedgerAccount H ON H.LedgerID = L.LedgerID AND H.Until >= CASE WHEN UPPER(LTRIM(RTRIM(ISNULL(@CutOff, '''')))) IN (''N'', ''0'') THEN CAST(''99991231'' AS datetime) ELSE DATEADD(day, 1, CAST(@EndDate AS date)) END AND (H.Since IS NULL OR H.Since < CASE WHEN UPPER(LTRIM(RTRIM(ISNULL(@CutOff, '''')))) IN (''N'', ''0'') THEN CAST(''99991231'' AS datetime) ELSE DATEADD(day, 1, CAST(@EndDate AS date)) END)) L
            LEFT JOIN Billing.dbo.tbTolvInvoiceReceived IR
                ON IR.InvoiceNum = L.InvoiceNum AND LTRIM(RTRIM(ISNULL(@ByReceivedDate, ''''))) = ''1''
            LEFT JOIN Billing.dbo.tbTolvInvoiceMaster IM
                ON IM.InvoiceNum = L.InvoiceNum AND LTRIM(RTRIM(ISNULL(@ByReceivedDate, ''''))) <> ''1''
                AND LTRIM(RTRIM(ISNULL(@ByInvoiceDate, ''''))) = ''1''
            WHERE (LTRIM(RTRIM(ISNULL(@AccountNum, ''''))) = '''' OR L.AccountNum = LTRIM(RTRIM(@AccountNum)))
              AND (L.TransDate < DATEADD(day, 1, CAST(@EndDate AS date))
                   OR UPPER(LTRIM(RTRIM(ISNULL(@CutOff, '''')))) IN (''N'', ''0''))
              AND (LTRIM(RTRIM(ISNULL(@WithProfFee, ''''))) <> ''0''
                   OR ISNULL(L.Kind, (CASE WHEN L.RevenueID IS NULL THEN ''MOVE'' ELSE (CASE WHEN L.RevenueID IN (''MC'') THEN ''MEDICARE'' WHEN L.RevenueID IN (''SD'') THEN ''DEDUCTION'' WHEN L.RevenueID IN (''SF'') THEN ''FEEDEDUCTION'' WHEN L.RevenueID IN (''EP'') THEN ''CHARGE'' WHEN L.RevenueID IN (''FP'', ''WD'', ''66'', ''RD'', ''FD'') THEN ''FEEPAYMENT'' WHEN L.RevenueID IN (''MD'', ''VT'') AND (CASE WHEN L.Amount < 0 THEN ''C'' ELSE ''D'' END) = ''C'' THEN ''FEEPAYMENT'' WHEN (CASE WHEN L.Amount < 0 THEN ''C'' ELSE ''D'' END) = ''C'' THEN ''PAYMENT'' WHEN (CASE WHEN L.Amount < 0 THEN ''C'' ELSE ''D'' END) = ''P'' THEN ''FEE'' WHEN L.RevenueID IN (''MD'') THEN ''FEE'' ELSE ''CHARGE'' END) END)) NOT IN (''FEE'', ''FEEPAYMENT'', ''FEEDEDUCTION''))
              AND L.IDNum IN (SELECT R.IDNum FROM Billing.dbo.tbTolvLedger R
                              WHERE R.TransDate >= CAST(@BeginDate AS date) AND R.TransDate < DATEADD(day, 1, CAST(@EndDate AS date)))
            GROUP BY L.AccountNum, L.IDNum
            HAVING MIN(L.TransDate) >= CAST(@BeginDate AS date)
               AND MIN(L.TransDate) < DATEADD(day, 1, CAST(@EndDate AS date))) S
      WHERE S.Balance <> 0) A
LEFT JOIN Build_File.dbo.tbCoCompany C ON C.AccountNum = A.AccountNum
LEFT JOIN Build_File.dbo.tbCoBusinessClass B ON B.Code = C.Class
LEFT JOIN Patient_Data.dbo.tbMaster M ON M.HospNum = A.HospNum
LEFT JOIN Patient_Data.dbo.tbMaster2 M2 ON M2.HospNum = A.HospNum
LEFT JOIN Build_File.dbo.tbcoAddress MZ ON MZ.ZipCode = M2.ZipCode
LEFT JOIN Patient_Data.dbo.tbPatient P ON P.IDNum = A.IDNum
WHERE (LTRIM(RTRIM(ISNULL(@ClassCode, ''''))) = '''' OR C.Class = LTRIM(RTRIM(@ClassCode)))
  AND (LTRIM(RTRIM(ISNULL(@Confined, ''''))) <> ''1''
       OR (P.IDNum IS NOT NULL AND (P.DcrDate IS NULL OR P.DcrDate >= DATEADD(day, 1, CAST(@EndDate AS date)))))
ORDER BY Company, A.AccountNum, PatientName, A.IDNum'
GO

-- The workstation of the comparative credit and collection report's rows (tbTolvCreditCollectionComparative, made by
-- section 0 with its SPID), whoever writes them: the hospital's own sp_Tolv_Load_CreditAndCollectionComparative
-- writes no workstation and may empty the whole table before it fills it. As section 31 keeps the other reports' work
-- rows, and as the embedded server's triggers of the same names: the rows written without a workstation take the
-- writing session's, and a delete removes only the deleting session's rows and those of no workstation.
IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvCreditCollectionComparativeWorkstation' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvCreditCollectionComparativeWorkstation ON dbo.tbTolvCreditCollectionComparative AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON
    UPDATE Billing.dbo.tbTolvCreditCollectionComparative SET SPID = @@SPID WHERE SPID IS NULL
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvCreditCollectionComparativeKept' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvCreditCollectionComparativeKept ON dbo.tbTolvCreditCollectionComparative INSTEAD OF DELETE
AS
BEGIN
    SET NOCOUNT ON
    DELETE FROM Billing.dbo.tbTolvCreditCollectionComparative WHERE (SPID = @@SPID OR SPID IS NULL) AND EXISTS (SELECT 1 FROM deleted d WHERE (d.AccountNum = tbTolvCreditCollectionComparative.AccountNum OR (d.AccountNum IS NULL AND tbTolvCreditCollectionComparative.AccountNum IS NULL)) AND (d.Charges = tbTolvCreditCollectionComparative.Charges OR (d.Charges IS NULL AND tbTolvCreditCollectionComparative.Charges IS NULL)) AND (d.Collections = tbTolvCreditCollectionComparative.Collections OR (d.Collections IS NULL AND tbTolvCreditCollectionComparative.Collections IS NULL)) AND (d.StartDate = tbTolvCreditCollectionComparative.StartDate OR (d.StartDate IS NULL AND tbTolvCreditCollectionComparative.StartDate IS NULL)) AND (d.EndDate = tbTolvCreditCollectionComparative.EndDate OR (d.EndDate IS NULL AND tbTolvCreditCollectionComparative.EndDate IS NULL)) AND (d.SPID = tbTolvCreditCollectionComparative.SPID OR (d.SPID IS NULL AND tbTolvCreditCollectionComparative.SPID IS NULL)))
END'
GO

-- 35. A salary deduction's preparation adjusted after its period keeps the amounts the period printed: the adjustment
-- window (sp_Tolv_UpdatePayrollDeduct, which may run after the payroll took the preparation) rewrites its Amortization,
-- Payments and AmountGranted, and the period's salary deductions and employees' payments read the preparations as they
-- stood at the period's end (section 33). The trigger trPayrollDeductStatusSet that section 33 makes keeps a copy only
-- when the Status changes; it is made again here to keep one when any column those prints read changes (the copy table
-- tbPayrollDeductStatus already holds them all), as the embedded server's trigger of the same name. An update that
-- rewrites the same values keeps no copy. Section 33's trigger is the one whose text asks IF UPDATE(Status); a trigger
-- of the name otherwise made is left as it stands.
USE Billing
GO

IF OBJECT_DEFINITION(OBJECT_ID(N'dbo.trPayrollDeductStatusSet')) LIKE N'%IF UPDATE(Status)%'
    EXEC sp_executesql N'DROP TRIGGER dbo.trPayrollDeductStatusSet'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trPayrollDeductStatusSet' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trPayrollDeductStatusSet ON dbo.tbPayrollDeduct AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    INSERT INTO dbo.tbPayrollDeductStatus (SequenceNum, IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments,
        Amortization, EmployeeName, AccountNum, PatientName, Status, Since, Until)
    SELECT D.SequenceNum, D.IDNum, D.EmpNum, D.DateStart, D.DateEnd, D.AmountGranted, D.Payments, D.Amortization,
           D.EmployeeName, D.AccountNum, D.PatientName, D.Status,
           (SELECT MAX(X.Until) FROM dbo.tbPayrollDeductStatus X WHERE X.SequenceNum = D.SequenceNum), GETDATE()
    FROM deleted D JOIN inserted I ON I.SequenceNum = D.SequenceNum
    WHERE UPPER(LTRIM(RTRIM(ISNULL(D.Status, '''')))) <> UPPER(LTRIM(RTRIM(ISNULL(I.Status, ''''))))
       OR EXISTS (SELECT D.IDNum, D.EmpNum, D.DateStart, D.DateEnd, D.AmountGranted, D.Payments, D.Amortization,
                         D.EmployeeName, D.AccountNum, D.PatientName
                  EXCEPT
                  SELECT I.IDNum, I.EmpNum, I.DateStart, I.DateEnd, I.AmountGranted, I.Payments, I.Amortization,
                         I.EmployeeName, I.AccountNum, I.PatientName)
END'
GO

-- 36. Undoing a consolidation keeps the lines it carried: sp_BILLING_UnConsolidate takes each carried line back by a
-- line dated the moment of the undo and keeps a period printed before it. It is written once in T-SQL now and made by
-- its file (sql/procedures/Billing/sp_BILLING_UnConsolidate.sql, taken in at the end of this script), whose CREATE OR
-- ALTER replaces the hospital's own procedure (which deleted the carried lines) and an earlier copy of the program's
-- made here alike.

-- 37. The procedures written once in T-SQL: each is a file of its own under sql/procedures/<database>/, which the
-- embedded server runs from the same text. The files are taken in here, in this order, by sqlcmd's :r (its path from
-- the folder the script is run from, as in the command above), each making or replacing its procedure (CREATE OR
-- ALTER PROCEDURE: SQL Server 2016 SP1 or later) and ending its batch with GO.
USE Billing
GO
:r sql/procedures/Billing/sp_TOLV_UpdateLumpsum.sql

-- 38. The fee lines a card or check posting of the disbursement window marks (or, when they are fewer, those its list
-- holds back of the lines still to post): written by the posting in bounded batches inside its transaction and emptied
-- by it, by the session's SPID, so that a list of any length is marked by two statements.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SPID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvListedFeeLine'))
BEGIN
    SELECT CAST(NULL AS int) AS SPID,
           CAST(NULL AS datetime) AS TransDate,
           CAST(NULL AS varchar(10)) AS DoctorID,
           CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS money) AS Amount
    INTO Billing..tbTolvListedFeeLine
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvListedFeeLine' AND object_id = OBJECT_ID(N'Billing..tbTolvListedFeeLine'))
    CREATE INDEX ixTolvListedFeeLine ON Billing.dbo.tbTolvListedFeeLine (SPID, TransDate, DoctorID, IDNum)
GO

-- 39. A line posted to a stay the year-end recompute closed, or a line of it given another stay, code, class or
-- amount, opens the stay again ('A'), whichever window, procedure or module writes it: a closed status stands only
-- while nothing changed what the stay owes since the recompute found it paid, and the next recompute closes it again
-- once it owes nothing. Lines deleted (the transfer of old transactions) open nothing.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvDailyBillOpensClosedStay' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvDailyBillOpensClosedStay ON dbo.tbBillDailyBill AFTER INSERT, UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(IDNum) OR UPDATE(RevenueID) OR UPDATE(DrCr) OR UPDATE(Amount)
        UPDATE M SET AccountStatus = ''A''
        FROM dbo.tbTolvMaster M
        WHERE UPPER(LTRIM(RTRIM(ISNULL(M.AccountStatus, '''')))) = ''C'' AND M.IDNum IN (SELECT I.IDNum FROM inserted I)
END'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvOPDailyOutOpensClosedStay' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvOPDailyOutOpensClosedStay ON dbo.tbBillOPDailyOut AFTER INSERT, UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(IDNum) OR UPDATE(RevenueID) OR UPDATE(DrCr) OR UPDATE(Amount)
        UPDATE M SET AccountStatus = ''A''
        FROM dbo.tbTolvMaster M
        WHERE UPPER(LTRIM(RTRIM(ISNULL(M.AccountStatus, '''')))) = ''C'' AND M.IDNum IN (SELECT I.IDNum FROM inserted I)
END'
GO

-- 40. The doctors' fees a promissory note states, doctor by doctor in the order printed, kept as the note was signed
-- (the note's save writes them): its reprint prints them whatever the stay's fees did since. A note signed before
-- keeps those of its first reprint.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'IDNum' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvPromisoryFee'))
BEGIN
    SELECT CAST(NULL AS varchar(10)) AS IDNum,
           CAST(NULL AS int) AS Line,
           CAST(NULL AS varchar(100)) AS Reference,
           CAST(NULL AS money) AS Amount
    INTO Billing..tbTolvPromisoryFee
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvPromisoryFeeStay' AND object_id = OBJECT_ID(N'Billing..tbTolvPromisoryFee'))
    CREATE INDEX ixTolvPromisoryFeeStay ON Billing.dbo.tbTolvPromisoryFee (IDNum, Line)
GO

-- 41. A disbursed fee line an earlier release kept without its posting (one that kept the posting in the posted header
-- alone, or a line it posted before it kept a line's posting) is the posting's of its document, where the document is
-- the record of one posting of the program's and of none another program made (a record without a key): the line's row
-- of tbTolvFeeLine names it, so that the doctors' reports read the line as that posting disbursed it and the period's
-- bank file pays it. A document of two postings tells no line's. A line posted since section 29's trigger has its row
-- and its posting, so that run again the section changes nothing.
USE Billing
GO

UPDATE Billing..tbTolvFeeLine SET DisbPosting = (SELECT MIN(P.DisbPosting) FROM Billing..tbTolvDisbPosting P WHERE P.DocNumber = tbTolvFeeLine.DisbDocNumber)
WHERE DisbPosting IS NULL AND DisbDocNumber IS NOT NULL
  AND (SELECT COUNT(DISTINCT P.DisbPosting) FROM Billing..tbTolvDisbPosting P WHERE P.DocNumber = tbTolvFeeLine.DisbDocNumber) = 1
  AND NOT EXISTS (SELECT 1 FROM Billing..tbTolvDisbPosting P WHERE P.DocNumber = tbTolvFeeLine.DisbDocNumber AND P.DisbPosting IS NULL)
GO

INSERT INTO Billing..tbTolvFeeLine (TransDate, DoctorID, IDNum, PatientClass, PaymentType, Amount, DisbDocNumber, DisbPosting)
SELECT f.TransDate, COALESCE(f.DoctorID, ''), COALESCE(f.IDNum, ''), COALESCE(f.PatientClass, ''), COALESCE(f.PaymentType, ''), COALESCE(f.Amount, 0), f.DisbDocNumber, MIN(P.DisbPosting)
FROM Billing..tbBillDoctorsFee f JOIN Billing..tbTolvDisbPosting P ON P.DocNumber = f.DisbDocNumber AND P.DisbPosting IS NOT NULL
WHERE (SELECT COUNT(DISTINCT Q.DisbPosting) FROM Billing..tbTolvDisbPosting Q WHERE Q.DocNumber = f.DisbDocNumber) = 1
  AND NOT EXISTS (SELECT 1 FROM Billing..tbTolvDisbPosting Q WHERE Q.DocNumber = f.DisbDocNumber AND Q.DisbPosting IS NULL)
  AND NOT EXISTS (SELECT 1 FROM Billing..tbTolvFeeLine l WHERE l.TransDate = f.TransDate AND l.DoctorID = COALESCE(f.DoctorID, '') AND l.IDNum = COALESCE(f.IDNum, '') AND l.PatientClass = COALESCE(f.PatientClass, '') AND l.PaymentType = COALESCE(f.PaymentType, '') AND l.Amount = COALESCE(f.Amount, 0) AND l.DisbDocNumber = f.DisbDocNumber)
GROUP BY f.TransDate, COALESCE(f.DoctorID, ''), COALESCE(f.IDNum, ''), COALESCE(f.PatientClass, ''), COALESCE(f.PaymentType, ''), COALESCE(f.Amount, 0), f.DisbDocNumber
ORDER BY f.TransDate, COALESCE(f.DoctorID, ''), COALESCE(f.IDNum, ''), COALESCE(f.PatientClass, ''), COALESCE(f.PaymentType, ''), COALESCE(f.Amount, 0), f.DisbDocNumber
GO

-- 42. The stays a transmittal checks for charges not cut off yet, however many: written by the transmittal window to
-- the session's work rows in bounded batches, read by one statement and emptied, by the session's SPID. A period's
-- lists of receipts find the receipts by their date, and each receipt's stay by the number its payment line was posted
-- under.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'SPID' AND OBJECT_ID = OBJECT_ID(N'Billing..tbTolvListedStay'))
BEGIN
    SELECT CAST(NULL AS int) AS SPID,
           CAST(NULL AS varchar(10)) AS IDNum
    INTO Billing..tbTolvListedStay
    WHERE 1 = 0
END
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixTolvListedStay' AND object_id = OBJECT_ID(N'Billing..tbTolvListedStay'))
    CREATE INDEX ixTolvListedStay ON Billing.dbo.tbTolvListedStay (SPID, IDNum)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixDailyBillRef' AND object_id = OBJECT_ID(N'Billing..tbBillDailyBill'))
    CREATE INDEX ixDailyBillRef ON Billing.dbo.tbBillDailyBill (RefNum)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixOPDailyOutRef' AND object_id = OBJECT_ID(N'Billing..tbBillOPDailyOut'))
    CREATE INDEX ixOPDailyOutRef ON Billing.dbo.tbBillOPDailyOut (RefNum)
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ixCashORMasterDate' AND object_id = OBJECT_ID(N'Billing..tbCashORMaster'))
    CREATE INDEX ixCashORMasterDate ON Billing.dbo.tbCashORMaster (TransDate)
GO

-- 43. What a line counts as in what its stay owes, by its revenue code and class (its kind, its factor, its side of the
-- bill): the program's one rule, written once in T-SQL for the procedures of both servers, each a scalar function of
-- its own file under sql/procedures/Billing/ (CREATE OR ALTER FUNCTION), taken in as the procedures of section 37 are;
-- then the procedures that read them: the receivable header's refresh (spTolv_UpdateReceivableInfo), which opens a
-- closed stay left owing again, and the purge of the closed headers (sp_Tolv_Purging), which keeps a stay's that owes.
USE Billing
GO
:r sql/procedures/Billing/fnTolvLineKind.sql
:r sql/procedures/Billing/fnTolvLineFactor.sql
:r sql/procedures/Billing/fnTolvLineDoctorsSide.sql
-- The account that keeps what a stay's partition does not give away (fnTolvStayAccount), which the moves and the
-- shares read.
:r sql/procedures/Billing/fnTolvStayAccount.sql
-- The account a posted line names now (fnTolvAccountNamedByLine), which a line taken back is booked to.
:r sql/procedures/Billing/fnTolvAccountNamedByLine.sql
:r sql/procedures/Billing/spTolv_UpdateReceivableInfo.sql
:r sql/procedures/Billing/sp_Tolv_Purging.sql
-- The account move (sp_TOLV_UpdateAccountNum): the stay's record, header and lines go to the new account, what the
-- old one paid stays its own.
:r sql/procedures/Billing/sp_TOLV_UpdateAccountNum.sql
-- The charge-slip move (TOLV_UpdateChargeslipAccount): the slip's stock card lines, bill lines and receivable lines go
-- to the new account together.
:r sql/procedures/Billing/TOLV_UpdateChargeslipAccount.sql
-- The year-end transfer (sp_TOLV_TransferTransactions_InPatient, sp_TOLV_TransferTransactions_OutPatient): the whole
-- stays of a period that owe nothing move to the bill tables' history.
:r sql/procedures/Billing/sp_TOLV_TransferTransactions_InPatient.sql
:r sql/procedures/Billing/sp_TOLV_TransferTransactions_OutPatient.sql
-- The undo of a consolidation (sp_BILLING_UnConsolidate, section 36): each carried line taken back by a line dated now.
:r sql/procedures/Billing/sp_BILLING_UnConsolidate.sql
-- The partition's shares (spTolv_ShareStay, the program's own procedure, which the partition's save runs on the
-- embedded server) and the partition's reset (sp_tolv_ResetPartation).
:r sql/procedures/Billing/spTolv_ShareStay.sql
:r sql/procedures/Billing/sp_tolv_ResetPartation.sql
-- The allocation save (sp_TOLV_SaveAllocatedCharges): a receipt pays its own account alone, never beyond what it has
-- left, and a cancelled one spends nothing.
:r sql/procedures/Billing/sp_TOLV_SaveAllocatedCharges.sql
-- The refund voucher save (sp_Billing_Save_Refund_Voucher): a reprint changes only who receives the voucher.
:r sql/procedures/Billing/sp_Billing_Save_Refund_Voucher.sql
-- Delete Doctor's line deletion (spBilling_DeleteDoctorTransaction): a fee an invoice, a partition or a disbursement
-- rests on is refused, naming the document.
:r sql/procedures/Billing/spBilling_DeleteDoctorTransaction.sql
-- The salary deduction's line (sp_TOLV_SaveSalaryDeduction): a deduction taken back is booked to the account holding
-- the line it takes back.
:r sql/procedures/Billing/sp_TOLV_SaveSalaryDeduction.sql

-- 44. A rental assessment's line keeps the instant it was written (tbCashAssessment.EnteredOn, given by the trigger
-- trCashAssessmentEntered to a line written without one, whoever writes it; a line written before this section ran has
-- none and counts as written before every period), and the copy section 33's triggers keep of a line revoked or removed
-- holds it as Since: so a period's rental prints tell an electric bill charged again on the period's assessment after
-- the period's bill was revoked, which they leave out for the bill that stood at the period's end, from a bill charged
-- on the period after its end in the place of none, which they print. Section 33's triggers, whose copies hold no
-- Since (their text copies NULL), are made again so; a trigger of the name otherwise made is left as it stands.
USE Billing
GO

IF NOT EXISTS (SELECT 1 FROM SYS.columns WHERE name = N'EnteredOn' AND OBJECT_ID = OBJECT_ID(N'Billing..tbCashAssessment'))
BEGIN
    ALTER TABLE Billing..tbCashAssessment ADD EnteredOn datetime NULL
END
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trCashAssessmentEntered' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trCashAssessmentEntered ON dbo.tbCashAssessment AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON
    UPDATE dbo.tbCashAssessment SET EnteredOn = GETDATE()
    WHERE EnteredOn IS NULL
      AND EXISTS (SELECT 1 FROM inserted I
                  WHERE I.EnteredOn IS NULL AND I.RefNum = tbCashAssessment.RefNum
                    AND I.RevenueID = tbCashAssessment.RevenueID
                    AND ISNULL(I.ItemID, '''') = ISNULL(tbCashAssessment.ItemID, '''')
                    AND I.TransDate = tbCashAssessment.TransDate AND I.Amount = tbCashAssessment.Amount)
END'
GO

IF OBJECT_DEFINITION(OBJECT_ID(N'dbo.trCashAssessmentRevoked')) LIKE N'%D.isPartial, NULL, GETDATE()%'
    EXEC sp_executesql N'DROP TRIGGER dbo.trCashAssessmentRevoked'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trCashAssessmentRevoked' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trCashAssessmentRevoked ON dbo.tbCashAssessment AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(RecordStatus)
    BEGIN
        INSERT INTO dbo.tbCashAssessmentRevoked (RefNum, HospNum, Name, DoctorID, RevenueID, ItemID, TransDate,
            Quantity, Amount, Remarks, ORNumber, RecordStatus, isPartial, Since, Until)
        SELECT D.RefNum, D.HospNum, D.Name, D.DoctorID, D.RevenueID, D.ItemID, D.TransDate, D.Quantity, D.Amount,
               D.Remarks, D.ORNumber, D.RecordStatus, D.isPartial, D.EnteredOn, GETDATE()
        FROM deleted D
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.RecordStatus, '''')))) <> ''R''
          AND EXISTS (SELECT 1 FROM inserted I
                      WHERE I.RefNum = D.RefNum AND I.RevenueID = D.RevenueID
                        AND ISNULL(I.ItemID, '''') = ISNULL(D.ItemID, '''') AND I.TransDate = D.TransDate
                        AND I.Amount = D.Amount
                        AND UPPER(LTRIM(RTRIM(ISNULL(I.RecordStatus, '''')))) = ''R'')
        DELETE FROM dbo.tbCashAssessmentRevoked
        WHERE EXISTS (SELECT 1 FROM deleted D
                      JOIN inserted I ON I.RefNum = D.RefNum AND I.RevenueID = D.RevenueID
                        AND ISNULL(I.ItemID, '''') = ISNULL(D.ItemID, '''') AND I.TransDate = D.TransDate
                        AND I.Amount = D.Amount
                      WHERE UPPER(LTRIM(RTRIM(ISNULL(D.RecordStatus, '''')))) = ''R''
                        AND UPPER(LTRIM(RTRIM(ISNULL(I.RecordStatus, '''')))) <> ''R''
                        AND tbCashAssessmentRevoked.RefNum = D.RefNum
                        AND tbCashAssessmentRevoked.RevenueID = D.RevenueID
                        AND ISNULL(tbCashAssessmentRevoked.ItemID, '''') = ISNULL(D.ItemID, '''')
                        AND tbCashAssessmentRevoked.TransDate = D.TransDate
                        AND tbCashAssessmentRevoked.Amount = D.Amount)
    END
END'
GO

IF OBJECT_DEFINITION(OBJECT_ID(N'dbo.trCashAssessmentRemoved')) LIKE N'%D.isPartial, NULL, GETDATE()%'
    EXEC sp_executesql N'DROP TRIGGER dbo.trCashAssessmentRemoved'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trCashAssessmentRemoved' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trCashAssessmentRemoved ON dbo.tbCashAssessment AFTER DELETE
AS
BEGIN
    SET NOCOUNT ON
    INSERT INTO dbo.tbCashAssessmentRevoked (RefNum, HospNum, Name, DoctorID, RevenueID, ItemID, TransDate, Quantity,
        Amount, Remarks, ORNumber, RecordStatus, isPartial, Since, Until)
    SELECT D.RefNum, D.HospNum, D.Name, D.DoctorID, D.RevenueID, D.ItemID, D.TransDate, D.Quantity, D.Amount, D.Remarks,
           D.ORNumber, D.RecordStatus, D.isPartial, D.EnteredOn, GETDATE()
    FROM deleted D
    WHERE UPPER(LTRIM(RTRIM(ISNULL(D.RecordStatus, '''')))) <> ''R''
END'
GO

-- 45. A rental line has no key: the triggers of section 44 find the line an INSERT wrote, and the copy of a line whose
-- revocation is taken back, by the line's values, and a value compared with = never matches a NULL, so a line written
-- without a date or an amount got no EnteredOn and its copy stayed after its revocation was taken back. They are made
-- again matching a NULL value to a NULL value (the embedded server's alike: its triggers read the line itself); a
-- trigger of the name section 44 did not make is left as it stands.
USE Billing
GO

IF OBJECT_DEFINITION(OBJECT_ID(N'dbo.trCashAssessmentEntered')) LIKE N'%AND I.TransDate = tbCashAssessment.TransDate AND I.Amount = tbCashAssessment.Amount)%'
    EXEC sp_executesql N'DROP TRIGGER dbo.trCashAssessmentEntered'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trCashAssessmentEntered' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trCashAssessmentEntered ON dbo.tbCashAssessment AFTER INSERT
AS
BEGIN
    SET NOCOUNT ON
    UPDATE dbo.tbCashAssessment SET EnteredOn = GETDATE()
    WHERE EnteredOn IS NULL
      AND EXISTS (SELECT 1 FROM inserted I
                  WHERE I.EnteredOn IS NULL
                    AND (I.RefNum = tbCashAssessment.RefNum OR I.RefNum IS NULL AND tbCashAssessment.RefNum IS NULL)
                    AND ISNULL(I.RevenueID, '''') = ISNULL(tbCashAssessment.RevenueID, '''')
                    AND ISNULL(I.ItemID, '''') = ISNULL(tbCashAssessment.ItemID, '''')
                    AND (I.TransDate = tbCashAssessment.TransDate
                         OR I.TransDate IS NULL AND tbCashAssessment.TransDate IS NULL)
                    AND (I.Amount = tbCashAssessment.Amount OR I.Amount IS NULL AND tbCashAssessment.Amount IS NULL))
END'
GO

IF OBJECT_DEFINITION(OBJECT_ID(N'dbo.trCashAssessmentRevoked')) LIKE N'%AND I.TransDate = D.TransDate%'
    EXEC sp_executesql N'DROP TRIGGER dbo.trCashAssessmentRevoked'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trCashAssessmentRevoked' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trCashAssessmentRevoked ON dbo.tbCashAssessment AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(RecordStatus)
    BEGIN
        INSERT INTO dbo.tbCashAssessmentRevoked (RefNum, HospNum, Name, DoctorID, RevenueID, ItemID, TransDate,
            Quantity, Amount, Remarks, ORNumber, RecordStatus, isPartial, Since, Until)
        SELECT D.RefNum, D.HospNum, D.Name, D.DoctorID, D.RevenueID, D.ItemID, D.TransDate, D.Quantity, D.Amount,
               D.Remarks, D.ORNumber, D.RecordStatus, D.isPartial, D.EnteredOn, GETDATE()
        FROM deleted D
        WHERE UPPER(LTRIM(RTRIM(ISNULL(D.RecordStatus, '''')))) <> ''R''
          AND EXISTS (SELECT 1 FROM inserted I
                      WHERE (I.RefNum = D.RefNum OR I.RefNum IS NULL AND D.RefNum IS NULL)
                        AND ISNULL(I.RevenueID, '''') = ISNULL(D.RevenueID, '''')
                        AND ISNULL(I.ItemID, '''') = ISNULL(D.ItemID, '''')
                        AND (I.TransDate = D.TransDate OR I.TransDate IS NULL AND D.TransDate IS NULL)
                        AND (I.Amount = D.Amount OR I.Amount IS NULL AND D.Amount IS NULL)
                        AND UPPER(LTRIM(RTRIM(ISNULL(I.RecordStatus, '''')))) = ''R'')
        DELETE FROM dbo.tbCashAssessmentRevoked
        WHERE EXISTS (SELECT 1 FROM deleted D
                      JOIN inserted I ON (I.RefNum = D.RefNum OR I.RefNum IS NULL AND D.RefNum IS NULL)
                        AND ISNULL(I.RevenueID, '''') = ISNULL(D.RevenueID, '''')
                        AND ISNULL(I.ItemID, '''') = ISNULL(D.ItemID, '''')
                        AND (I.TransDate = D.TransDate OR I.TransDate IS NULL AND D.TransDate IS NULL)
                        AND (I.Amount = D.Amount OR I.Amount IS NULL AND D.Amount IS NULL)
                      WHERE UPPER(LTRIM(RTRIM(ISNULL(D.RecordStatus, '''')))) = ''R''
                        AND UPPER(LTRIM(RTRIM(ISNULL(I.RecordStatus, '''')))) <> ''R''
                        AND (tbCashAssessmentRevoked.RefNum = D.RefNum
                             OR tbCashAssessmentRevoked.RefNum IS NULL AND D.RefNum IS NULL)
                        AND ISNULL(tbCashAssessmentRevoked.RevenueID, '''') = ISNULL(D.RevenueID, '''')
                        AND ISNULL(tbCashAssessmentRevoked.ItemID, '''') = ISNULL(D.ItemID, '''')
                        AND (tbCashAssessmentRevoked.TransDate = D.TransDate
                             OR tbCashAssessmentRevoked.TransDate IS NULL AND D.TransDate IS NULL)
                        AND (tbCashAssessmentRevoked.Amount = D.Amount
                             OR tbCashAssessmentRevoked.Amount IS NULL AND D.Amount IS NULL))
    END
END'
GO

-- A doctor's fee line has no key either: the posting's triggers of sections 27 and 29 pair a line as it was (deleted)
-- with the line as it is (inserted) by its values, its date compared with =, so a fee line without a date was taken
-- for a line both unposted and newly posted whenever a statement wrote its document, the same document included (a
-- record of its unposting kept, the session's posting recorded again). They are made again pairing a NULL date with a
-- NULL date; the embedded server's triggers read the line itself.
IF OBJECT_DEFINITION(OBJECT_ID(N'dbo.trTolvFeeUnposted')) LIKE N'%AND i.TransDate = f.TransDate AND%'
    EXEC sp_executesql N'DROP TRIGGER dbo.trTolvFeeUnposted'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvFeeUnposted' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvFeeUnposted ON dbo.tbBillDoctorsFee AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(DisbDocNumber)
    BEGIN
        INSERT INTO Billing.dbo.tbTolvFeeUnposted (TransDate, DoctorID, IDNum, PatientClass, PaymentType, Amount, DisbDocNumber, Disbursed, Unposted) SELECT f.TransDate, COALESCE(f.DoctorID, ''''), COALESCE(f.IDNum, ''''), COALESCE(f.PatientClass, ''''), COALESCE(f.PaymentType, ''''), COALESCE(f.Amount, 0), f.DisbDocNumber, (CASE WHEN f.DisbDocNumber IS NULL THEN NULL ELSE COALESCE((SELECT MIN(h.DatePosted) FROM Billing.dbo.tbTolvDisbPosting h WHERE (h.DisbPosting = (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) OR ((h.DisbPosting IS NULL OR (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) IS NULL) AND h.DocNumber = f.DisbDocNumber))), f.PostingDate, f.TransDate) END), GETDATE() FROM deleted f WHERE f.DisbDocNumber IS NOT NULL AND NOT EXISTS (SELECT 1 FROM inserted i WHERE i.DisbDocNumber = f.DisbDocNumber AND (i.TransDate = f.TransDate OR i.TransDate IS NULL AND f.TransDate IS NULL) AND COALESCE(i.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(i.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(i.PatientClass, '''') = COALESCE(f.PatientClass, '''') AND COALESCE(i.PaymentType, '''') = COALESCE(f.PaymentType, '''') AND COALESCE(i.Amount, 0) = COALESCE(f.Amount, 0))
        DELETE FROM Billing.dbo.tbTolvDisbPosting
        WHERE DisbPosting IN (SELECT (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) FROM deleted f WHERE f.DisbDocNumber IS NOT NULL AND NOT EXISTS (SELECT 1 FROM inserted i WHERE i.DisbDocNumber = f.DisbDocNumber AND (i.TransDate = f.TransDate OR i.TransDate IS NULL AND f.TransDate IS NULL) AND COALESCE(i.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(i.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(i.PatientClass, '''') = COALESCE(f.PatientClass, '''') AND COALESCE(i.PaymentType, '''') = COALESCE(f.PaymentType, '''') AND COALESCE(i.Amount, 0) = COALESCE(f.Amount, 0)))
          AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbBillDoctorsFee f WHERE (tbTolvDisbPosting.DisbPosting = (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) OR ((tbTolvDisbPosting.DisbPosting IS NULL OR (SELECT MAX(tolvLine.DisbPosting) FROM Billing.dbo.tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '''') AND tolvLine.IDNum = COALESCE(f.IDNum, '''') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '''') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '''') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) IS NULL) AND tbTolvDisbPosting.DocNumber = f.DisbDocNumber)))
        DELETE FROM Billing.dbo.tbTolvFeeLine
        WHERE EXISTS (SELECT 1 FROM deleted f WHERE f.DisbDocNumber IS NOT NULL AND NOT EXISTS (SELECT 1 FROM inserted i WHERE i.DisbDocNumber = f.DisbDocNumber AND (i.TransDate = f.TransDate OR i.TransDate IS NULL AND f.TransDate IS NULL) AND COALESCE(i.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(i.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(i.PatientClass, '''') = COALESCE(f.PatientClass, '''') AND COALESCE(i.PaymentType, '''') = COALESCE(f.PaymentType, '''') AND COALESCE(i.Amount, 0) = COALESCE(f.Amount, 0)) AND (tbTolvFeeLine.TransDate = f.TransDate AND tbTolvFeeLine.DoctorID = COALESCE(f.DoctorID, '''') AND tbTolvFeeLine.IDNum = COALESCE(f.IDNum, '''') AND tbTolvFeeLine.PatientClass = COALESCE(f.PatientClass, '''') AND tbTolvFeeLine.PaymentType = COALESCE(f.PaymentType, '''') AND tbTolvFeeLine.Amount = COALESCE(f.Amount, 0) AND tbTolvFeeLine.DisbDocNumber = f.DisbDocNumber))
          AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbBillDoctorsFee f WHERE (tbTolvFeeLine.TransDate = f.TransDate AND tbTolvFeeLine.DoctorID = COALESCE(f.DoctorID, '''') AND tbTolvFeeLine.IDNum = COALESCE(f.IDNum, '''') AND tbTolvFeeLine.PatientClass = COALESCE(f.PatientClass, '''') AND tbTolvFeeLine.PaymentType = COALESCE(f.PaymentType, '''') AND tbTolvFeeLine.Amount = COALESCE(f.Amount, 0) AND tbTolvFeeLine.DisbDocNumber = f.DisbDocNumber))
    END
END'
GO

IF OBJECT_DEFINITION(OBJECT_ID(N'dbo.trTolvFeePosted')) LIKE N'%AND o.TransDate = f.TransDate AND%'
    EXEC sp_executesql N'DROP TRIGGER dbo.trTolvFeePosted'
GO

IF NOT EXISTS (SELECT 1 FROM SYS.objects WHERE name = N'trTolvFeePosted' AND type = N'TR')
    EXEC sp_executesql N'CREATE TRIGGER dbo.trTolvFeePosted ON dbo.tbBillDoctorsFee AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON
    IF UPDATE(DisbDocNumber)
    BEGIN
        UPDATE Billing.dbo.tbTolvDisbPosting SET CopyType = 3 WHERE EXISTS (SELECT 1 FROM Billing.dbo.tbTolvDisbPostingAsked a WHERE a.DisbPosting = tbTolvDisbPosting.DisbPosting AND a.CopyType <> tbTolvDisbPosting.CopyType AND a.SPID = @@SPID AND EXISTS (SELECT 1 FROM inserted f WHERE f.DisbDocNumber = a.DocNumber AND NOT EXISTS (SELECT 1 FROM deleted o WHERE o.DisbDocNumber = f.DisbDocNumber AND (o.TransDate = f.TransDate OR o.TransDate IS NULL AND f.TransDate IS NULL) AND COALESCE(o.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(o.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(o.Amount, 0) = COALESCE(f.Amount, 0))))
        INSERT INTO Billing.dbo.tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, CopyType, DatePosted) SELECT a.DisbPosting, a.DocNumber, a.StartDate, a.EndDate, a.Kind, a.PatientClass, a.CopyType, GETDATE() FROM Billing.dbo.tbTolvDisbPostingAsked a WHERE a.SPID = @@SPID AND EXISTS (SELECT 1 FROM inserted f WHERE f.DisbDocNumber = a.DocNumber AND NOT EXISTS (SELECT 1 FROM deleted o WHERE o.DisbDocNumber = f.DisbDocNumber AND (o.TransDate = f.TransDate OR o.TransDate IS NULL AND f.TransDate IS NULL) AND COALESCE(o.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(o.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(o.Amount, 0) = COALESCE(f.Amount, 0))) AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbTolvDisbPosting h WHERE h.DisbPosting = a.DisbPosting)
        INSERT INTO Billing.dbo.tbTolvDisbPosting (DocNumber, DatePosted) SELECT DISTINCT f.DisbDocNumber, GETDATE() FROM inserted f WHERE f.DisbDocNumber IS NOT NULL AND NOT EXISTS (SELECT 1 FROM deleted o WHERE o.DisbDocNumber = f.DisbDocNumber AND (o.TransDate = f.TransDate OR o.TransDate IS NULL AND f.TransDate IS NULL) AND COALESCE(o.DoctorID, '''') = COALESCE(f.DoctorID, '''') AND COALESCE(o.IDNum, '''') = COALESCE(f.IDNum, '''') AND COALESCE(o.Amount, 0) = COALESCE(f.Amount, 0)) AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbTolvDisbPostingAsked a WHERE a.SPID = @@SPID AND a.DocNumber = f.DisbDocNumber) AND NOT EXISTS (SELECT 1 FROM Billing.dbo.tbTolvDisbPosting h WHERE h.DisbPosting IS NULL AND h.DocNumber = f.DisbDocNumber)
    END
END'
GO
