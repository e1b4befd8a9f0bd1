-- The billing database: feature switches, users' rights and log rows, counters and receivable headers.
-- Declared types are the hospital server's; text compares case-insensitively, trailing blanks ignored.

-- The fourteen feature switches; start-up adds any that an older database lacks.
CREATE TABLE tbHospitalInfo (
    ActivateVatDoctor varchar(10) COLLATE TSQL_CI,
    ActivateAutoVatPharmacy varchar(10) COLLATE TSQL_CI,
    ActivateDefaultSOAPHIC varchar(10) COLLATE TSQL_CI,
    ActivateBIRPrintSequence varchar(10) COLLATE TSQL_CI,
    ActivateSalaryDeduction varchar(10) COLLATE TSQL_CI,
    ActivateSplitConsolidation varchar(10) COLLATE TSQL_CI,
    ActivateTOLVSplitPayrol varchar(10) COLLATE TSQL_CI,
    ActivateRevenueMatch varchar(10) COLLATE TSQL_CI,
    ActivatePartitionV2 varchar(10) COLLATE TSQL_CI,
    ActivateTOLVBatchAllocationPP varchar(10) COLLATE TSQL_CI,
    ActivateTOLVPNV2 varchar(10) COLLATE TSQL_CI,
    ActivatePHICPNF varchar(10) COLLATE TSQL_CI,
    ActivateSOABlockV2 varchar(10) COLLATE TSQL_CI,
    ActivateBillingPartitionFix varchar(10) COLLATE TSQL_CI
);

-- One row per log-in; Remarks collects the user's actions until the log-out.
CREATE TABLE tbBilling_UserLogin (
    LogSequence int,
    EmployeeID varchar(10) COLLATE TSQL_CI,
    LoginDate datetime,
    LogOutDate datetime,
    Remarks varchar(8000) COLLATE TSQL_CI
);
CREATE INDEX ixUserLoginEmployee ON tbBilling_UserLogin (EmployeeID);
CREATE INDEX ixUserLoginSequence ON tbBilling_UserLogin (LogSequence);

-- Rights of a user per application (FormType '1' cashier, '2' billing, '3' receivables).
CREATE TABLE tbFinancialUserSettings (
    UserID varchar(10) COLLATE TSQL_CI,
    FormType varchar(1) COLLATE TSQL_CI,
    Verify bit,
    Reports bit,
    BuildFile bit,
    PartitionAccount bit,
    UpdateAccount bit,
    SOA bit,
    MasterFile bit,
    PatientLedger bit,
    Allocation bit,
    Blocklist bit,
    ManualAR bit,
    CIFile bit,
    RecomputeBill bit,
    UpdateBill bit,
    AdjustBill bit,
    ResetPartation bit,
    ExcludePhic bit,
    BadDebt bit,
    MedicareAdjustment bit,
    OpenLateCharge bit,
    UpdateFooter bit,
    ORCancellation bit,
    ClearanceSlip bit,
    Refund bit,
    ComputerizedOR bit,
    ManualOR bit,
    TemporaryOR bit,
    Discharge bit,
    Consolidate bit,
    ClearanceOverride bit,
    HPBS bit,
    RevokeHBPS bit,
    PaymentRequest bit,
    ComputeDiscount bit
);
CREATE INDEX ixFinancialUserSettings ON tbFinancialUserSettings (UserID, FormType);

-- Billing-statement counters (first row only).
CREATE TABLE tbTolvBSNum (
    BSNum numeric(18,0),
    BSIPDNum numeric(18,0),
    BSOPDNum numeric(18,0)
);

-- The last charge-slip number issued.
CREATE TABLE tbBillChargeSlip (
    LastChargeSlipNumber numeric(18,0)
);

-- The receivable header of a stay.
CREATE TABLE tbTolvMaster (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    HospNum varchar(8) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    PatientType varchar(1) COLLATE TSQL_CI,
    ARDate datetime,
    ARCollectorID varchar(10) COLLATE TSQL_CI,
    AccountStatus varchar(1) COLLATE TSQL_CI,
    isMultiple bit,
    LastUpdateAR datetime,
    LastUpdatedBy varchar(10) COLLATE TSQL_CI,
    LateCharges bit,
    -- What the receivable header window registers besides the account.
    AdmissionDate datetime,
    DischargeDate datetime,
    BillingDate datetime,
    DueDate datetime,
    Age varchar(10) COLLATE TSQL_CI,
    GuarantorName varchar(100) COLLATE TSQL_CI,
    GuarantorAddress varchar(200) COLLATE TSQL_CI,
    GuarantorEmployer varchar(100) COLLATE TSQL_CI,
    GuarantorTelNum varchar(30) COLLATE TSQL_CI,
    EmployerAddress varchar(200) COLLATE TSQL_CI,
    CreditLimit money,
    CardAmount money,
    CheckAmount money,
    LOAAmount money,
    UserID varchar(10) COLLATE TSQL_CI
);
-- A stay's patient as its header names him, read from this index alone: stays asked for one by one are scattered
-- among the headers, and their rows would be read page by page for the hospital number.
CREATE INDEX ixTolvMasterStayPatient ON tbTolvMaster (IDNum, HospNum);
-- The statuses a stay's receivable had before it was given another (O.K. '0', doubtful '1', bad debt '2', closed 'C'):
-- AccountStatus from Since (NULL: from its registration) until Until, so that a report of a period reads each stay's
-- status as it stood at the period's end (receivable::StayStatusAtSql).
CREATE TABLE tbTolvStayStatus (
    IDNum varchar(10) COLLATE TSQL_CI,
    AccountStatus varchar(10) COLLATE TSQL_CI,
    Since datetime,
    Until datetime
);
CREATE INDEX ixTolvStayStatusStay ON tbTolvStayStatus (IDNum, Until);
-- A status set, by the ledger's save or any other statement, keeps a record of the one it replaced, from when the stay
-- had it (the end of its last record, or its registration) until now, as the hospital's server's trigger of the same
-- name, which sql/Upgrade.sql makes, keeps it.
CREATE TRIGGER trTolvStayStatusSet AFTER UPDATE OF AccountStatus ON tbTolvMaster
WHEN upper(trim(ifnull(OLD.AccountStatus, ''))) <> upper(trim(ifnull(NEW.AccountStatus, '')))
BEGIN
    INSERT INTO tbTolvStayStatus (IDNum, AccountStatus, Since, Until)
    VALUES (OLD.IDNum, OLD.AccountStatus, (SELECT max(Until) FROM tbTolvStayStatus WHERE IDNum = OLD.IDNum),
            tsql_getdate());
END;

-- The barangay zone of a stay, with the amounts it had when it was zoned.
CREATE TABLE tbTolvZoning (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Zone varchar(10) COLLATE TSQL_CI,
    DcrDate datetime,
    HospitalBill money,
    MedicalFee money
);

-- Requests of the stations not served yet (a stay with one cannot be consolidated).
CREATE TABLE tbBillPendingRequest (
    IDNum varchar(10) COLLATE TSQL_CI,
    RequestNum varchar(20) COLLATE TSQL_CI,
    RequestDate datetime,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Quantity numeric(18,2),
    Status varchar(1) COLLATE TSQL_CI  -- NULL or 'P' pending, 'S' served, 'C' cancelled
);
CREATE INDEX ixPendingRequestStay ON tbBillPendingRequest (IDNum);

-- The collectors of credit and collection.
CREATE TABLE tbCashCollector (
    CollectorID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Name varchar(60) COLLATE TSQL_CI,
    ShortName varchar(20) COLLATE TSQL_CI,
    Status varchar(1) COLLATE TSQL_CI  -- 'Y' active
);

-- The head of credit and collection who signs letters and reports (one row).
CREATE TABLE tbTolvHeadInfo (
    CollectionHead varchar(60) COLLATE TSQL_CI,
    Title varchar(60) COLLATE TSQL_CI,
    HeadName varchar(60) COLLATE TSQL_CI
);

-- The department of an employees' account.
CREATE TABLE tbTolvEmployeeDepartment (
    AccountNum varchar(20) COLLATE TSQL_CI PRIMARY KEY,
    DepartmentID varchar(10) COLLATE TSQL_CI
);

-- The receivable lines of a stay's accounts, stamped with the transmittal that billed them.
CREATE TABLE tbTolvLedger (
    -- The line's key, by which the record of the accounts it had names it.
    LedgerID INTEGER PRIMARY KEY,
    IDNum varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    RefNum varchar(20) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    Amount money,
    TransDate datetime,
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    ControlNum varchar(20) COLLATE TSQL_CI,
    -- What the line mirrors: 'I' an in-patient bill line, 'O' an out-patient one (LineID its rowid), 'P' a
    -- partition's share; NULL a posting to the receivable alone.
    LineTable varchar(1) COLLATE TSQL_CI,
    LineID int,
    -- What the line counts as in what the stay owes: CHARGE, FEE, MEDICARE, PAYMENT, FEEPAYMENT, DEDUCTION,
    -- FEEDEDUCTION or MOVE (a partition's share); the layouts filter on it. A doctor's payment (FP, WD, 66, RD)
    -- and a salary deduction (SD, SF) lower what is owed whatever their class: lines an older program counted
    -- otherwise are brought to it when the database is brought up to this schema.
    Kind varchar(12) COLLATE TSQL_CI
);
CREATE INDEX ixTolvLedgerStay ON tbTolvLedger (IDNum);
-- A bill line finds its receivable line when it changes or goes.
CREATE INDEX ixTolvLedgerLine ON tbTolvLedger (LineID);
-- Batch allocation lists the stays an invoice billed. Only billed lines are in it: a transmittal's stamp then adds its
-- lines' entries side by side at the invoice's place, rather than also taking each out of the millions of lines
-- billed by none, a page of the index written (and journaled) for nearly every line. A search by an invoice number
-- (InvoiceNum = ..., IN ...) tells SQLite the number is not NULL, so it reads this index as before. SQLite takes an
-- index of part of a table for the smaller one, so a search of one stay's lines of an invoice would read every line
-- of the invoice through it (a transmittal's stays one after another: the invoice's lines again for each stay); the
-- stay beside the number makes it read that stay's lines alone.
CREATE INDEX ixTolvLedgerInvoice ON tbTolvLedger (InvoiceNum, IDNum) WHERE InvoiceNum IS NOT NULL;
-- The agings find the stays received in their period through their lines' dates.
CREATE INDEX ixTolvLedgerDate ON tbTolvLedger (TransDate, IDNum);
-- ... and read those stays' lines, summed account by account, from this index alone.
CREATE INDEX ixTolvLedgerStayLines ON tbTolvLedger (IDNum, AccountNum, TransDate, Amount, InvoiceNum, RevenueID, Kind);
-- The allocation window and the batch allocation by account find the stays an account has lines of.
CREATE INDEX ixTolvLedgerAccount ON tbTolvLedger (AccountNum, IDNum);

-- The accounts a receivable line had before it was given another (a stay or a charge slip moved): AccountNum from
-- Since (NULL: from its posting) until Until, so that a report of a period reads each line under the account that
-- owed it at the period's end.
CREATE TABLE tbTolvLedgerAccount (
    LedgerID int,
    AccountNum varchar(20) COLLATE TSQL_CI,
    Since datetime,
    Until datetime
);
CREATE INDEX ixTolvLedgerAccountLine ON tbTolvLedgerAccount (LedgerID, Until);
-- A line given another account, by whatever statement, keeps a record of the one it had, from when it had it (the end
-- of its last record, or its posting) until now, as the hospital's server's trigger of the same name, which
-- sql/Upgrade.sql makes, keeps it (receivable::LedgerAsOfSql reads it).
CREATE TRIGGER trTolvLedgerAccountMoved AFTER UPDATE OF AccountNum ON tbTolvLedger
WHEN upper(trim(ifnull(OLD.AccountNum, ''))) <> upper(trim(ifnull(NEW.AccountNum, '')))
BEGIN
    INSERT INTO tbTolvLedgerAccount (LedgerID, AccountNum, Since, Until)
    VALUES (OLD.LedgerID, OLD.AccountNum, (SELECT max(Until) FROM tbTolvLedgerAccount WHERE LedgerID = OLD.LedgerID),
            tsql_getdate());
END;

-- The transmittal stamps a receivable line had before it was given another (stamped by a transmittal, freed by a
-- cancellation): InvoiceNum (NULL: billed by none) from Since (NULL: from its posting) until Until, so that a report
-- of a period reads whether a line was billed as it stood at the period's end (receivable::LedgerAsOfSql). It is kept
-- in two tables and read whole through the view tbTolvLedgerInvoice below. A transmittal stamps thousands of lines
-- that were billed by none: rather than a row for each, the invoice keeps the instant its first stamping transaction
-- began stamping (tbTolvLedgerInvoiceStamp: Txn that transaction, which only the embedded server tells), and each line
-- it took from no stamp in that transaction (the hospital's server: in that statement) was billed by none until then.
-- An invoice gets no such row when a line had it already (a stamp from before the record began): its lines keep rows
-- of their own.
-- (InvoiceNum is never NULL: a stamping the trigger below leaves unrecorded gives none, and is not kept.)
CREATE TABLE tbTolvLedgerInvoiceStamp (
    InvoiceNum varchar(20) COLLATE TSQL_CI NOT NULL,
    Stamped datetime,
    Txn int
);
CREATE UNIQUE INDEX ixTolvLedgerInvoiceStampInvoice ON tbTolvLedgerInvoiceStamp (InvoiceNum);
-- Every other stamp a line had, a row each (Until is never NULL: a row the trigger below gives none is not kept).
CREATE TABLE tbTolvLedgerInvoiceKept (
    LedgerID int,
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    Since datetime,
    Until datetime NOT NULL
);
CREATE INDEX ixTolvLedgerInvoiceLine ON tbTolvLedgerInvoiceKept (LedgerID, Until);
-- The whole record, a row for each stamp a line had: the kept rows, and for a line that holds the stamp its invoice's
-- first stamping gave it (that instant later than the line's last kept row) the none it had until then. A line that
-- holds its stamp otherwise took it at the end of its last kept row, or before the record began.
CREATE VIEW tbTolvLedgerInvoice AS
SELECT LedgerID, InvoiceNum, Since, Until FROM tbTolvLedgerInvoiceKept
UNION ALL
SELECT L.LedgerID, NULL, (SELECT max(K.Until) FROM tbTolvLedgerInvoiceKept K WHERE K.LedgerID = L.LedgerID), S.Stamped
FROM tbTolvLedgerInvoiceStamp S JOIN tbTolvLedger L ON L.InvoiceNum = S.InvoiceNum
WHERE NOT EXISTS (SELECT 1 FROM tbTolvLedgerInvoiceKept K WHERE K.LedgerID = L.LedgerID AND K.Until >= S.Stamped);
-- A line stamped or freed, by whatever statement, keeps a record of the stamp it had, from when it had it until now,
-- as the hospital's server's trigger of the same name, which sql/Upgrade.sql makes, keeps it: a line that held the
-- stamp of its invoice's first stamping keeps the none it had until then first; a line taken from no stamp by the
-- transaction that first stamps its invoice keeps no row, the invoice's instant telling when it took it. Each row is
-- written as one row of values, kept or not by its own NOT NULL (a row chosen by a query would be gathered in a table
-- of its own first, for every line a transmittal stamps). A line the first stamping of its invoice takes after its
-- first line runs nothing but the trigger's test.
CREATE TRIGGER trTolvLedgerInvoiceStamped AFTER UPDATE OF InvoiceNum ON tbTolvLedger
WHEN (OLD.InvoiceNum IS NULL AND trim(NEW.InvoiceNum) <> '' AND NOT EXISTS (SELECT 1 FROM tbTolvLedgerInvoiceStamp
          WHERE InvoiceNum = NEW.InvoiceNum AND Txn = tsql_transaction()))
  OR (OLD.InvoiceNum IS NOT NULL AND upper(trim(OLD.InvoiceNum)) <> upper(trim(ifnull(NEW.InvoiceNum, ''))))
BEGIN
    INSERT OR IGNORE INTO tbTolvLedgerInvoiceKept (LedgerID, InvoiceNum, Since, Until)
    VALUES (OLD.LedgerID, NULL,
            CASE WHEN OLD.InvoiceNum IS NOT NULL
                 THEN (SELECT max(Until) FROM tbTolvLedgerInvoiceKept WHERE LedgerID = OLD.LedgerID) END,
            (SELECT S.Stamped FROM tbTolvLedgerInvoiceStamp S WHERE S.InvoiceNum = OLD.InvoiceNum AND NOT EXISTS
                 (SELECT 1 FROM tbTolvLedgerInvoiceKept K WHERE K.LedgerID = OLD.LedgerID AND K.Until >= S.Stamped)));
    INSERT OR IGNORE INTO tbTolvLedgerInvoiceStamp (InvoiceNum, Stamped, Txn)
    VALUES (CASE WHEN OLD.InvoiceNum IS NULL AND NOT EXISTS (SELECT 1 FROM tbTolvLedger WHERE InvoiceNum =
                 NEW.InvoiceNum AND LedgerID <> NEW.LedgerID) THEN NEW.InvoiceNum END,
            tsql_getdate(), tsql_transaction());
    INSERT OR IGNORE INTO tbTolvLedgerInvoiceKept (LedgerID, InvoiceNum, Since, Until)
    VALUES (OLD.LedgerID, OLD.InvoiceNum, (SELECT max(Until) FROM tbTolvLedgerInvoiceKept WHERE LedgerID = OLD.LedgerID),
            CASE WHEN OLD.InvoiceNum IS NULL AND EXISTS (SELECT 1 FROM tbTolvLedgerInvoiceStamp WHERE InvoiceNum =
                 NEW.InvoiceNum AND Txn = tsql_transaction()) THEN NULL ELSE tsql_getdate() END);
END;

-- Charge and credit lines of in-patient stays and of out-patient visits.
CREATE TABLE tbBillDailyBill (
    IDNum varchar(10) COLLATE TSQL_CI,
    RefNum varchar(20) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Quantity numeric(18,2),
    Amount money,
    TransDate datetime,
    DrCr varchar(1) COLLATE TSQL_CI,
    CutOffDate datetime,
    UserID varchar(10) COLLATE TSQL_CI,
    CommissionNum varchar(10) COLLATE TSQL_CI,
    -- The ledger line's further positions: who and where, the codes it carries, and the manual dates.
    HospNum varchar(8) COLLATE TSQL_CI,
    RoomID varchar(10) COLLATE TSQL_CI,
    LGRP varchar(10) COLLATE TSQL_CI,
    ARCode varchar(10) COLLATE TSQL_CI,
    RequestDocID varchar(20) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    ChargeKind varchar(5) COLLATE TSQL_CI,
    PackageCode varchar(20) COLLATE TSQL_CI,
    ARFlag varchar(5) COLLATE TSQL_CI,
    ARTransDate datetime,
    ORDate datetime,
    DoctorsShare money,
    -- The stock location a drug or supply line was issued from; empty on every other line.
    LocationID varchar(10) COLLATE TSQL_CI
);
-- A stay's lines, and among them those of one reference (a statement leaves out the receivable postings
-- that repeat a bill line's reference).
CREATE INDEX ixDailyBillStayRef ON tbBillDailyBill (IDNum, RefNum);
-- The line a receipt's payment was posted to under the receipt's number: the stay a receipt paid
-- (documents::ReceiptStaySql), which a period's lists of receipts read for each receipt.
CREATE INDEX ixDailyBillRef ON tbBillDailyBill (RefNum);

CREATE TABLE tbBillOPDailyOut (
    IDNum varchar(10) COLLATE TSQL_CI,
    RefNum varchar(20) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Quantity numeric(18,2),
    Amount money,
    TransDate datetime,
    DrCr varchar(1) COLLATE TSQL_CI,
    CutOffDate datetime,
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    CommissionNum varchar(10) COLLATE TSQL_CI,
    -- The ledger line's further positions: who and where, the codes it carries, and the manual dates.
    HospNum varchar(8) COLLATE TSQL_CI,
    RoomID varchar(10) COLLATE TSQL_CI,
    LGRP varchar(10) COLLATE TSQL_CI,
    ARCode varchar(10) COLLATE TSQL_CI,
    RequestDocID varchar(20) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    ChargeKind varchar(5) COLLATE TSQL_CI,
    PackageCode varchar(20) COLLATE TSQL_CI,
    ARFlag varchar(5) COLLATE TSQL_CI,
    ARTransDate datetime,
    ORDate datetime,
    DoctorsShare money,
    -- The stock location a drug or supply line was issued from; empty on every other line.
    LocationID varchar(10) COLLATE TSQL_CI,
    -- The period and department a clinic transmittal billed the line in.
    TransStartDate datetime,
    TransEndDate datetime,
    TransDeptID varchar(10) COLLATE TSQL_CI
);

-- A line posted to a stay the year-end recompute closed, or a line of it given another stay, code, class or amount,
-- opens the stay again ('A'), whichever window, procedure or module writes it: a closed status stands only while
-- nothing changed what the stay owes since the recompute found it paid, and the next recompute closes it again once it
-- owes nothing. The lines the transfer of old transactions moves to the history tables are deleted, and open nothing.
-- The hospital's server has one trigger of each table for both (trTolvDailyBillOpensClosedStay,
-- trTolvOPDailyOutOpensClosedStay), which sql/Upgrade.sql makes.
CREATE TRIGGER trTolvDailyBillOpensClosedStay AFTER INSERT ON tbBillDailyBill
WHEN EXISTS (SELECT 1 FROM tbTolvMaster WHERE IDNum = NEW.IDNum AND upper(trim(ifnull(AccountStatus, ''))) = 'C')
BEGIN
    UPDATE tbTolvMaster SET AccountStatus = 'A' WHERE IDNum = NEW.IDNum AND upper(trim(ifnull(AccountStatus, ''))) = 'C';
END;
CREATE TRIGGER trTolvDailyBillRewrittenOpensClosedStay AFTER UPDATE OF IDNum, RevenueID, DrCr, Amount ON tbBillDailyBill
WHEN EXISTS (SELECT 1 FROM tbTolvMaster WHERE IDNum = NEW.IDNum AND upper(trim(ifnull(AccountStatus, ''))) = 'C')
BEGIN
    UPDATE tbTolvMaster SET AccountStatus = 'A' WHERE IDNum = NEW.IDNum AND upper(trim(ifnull(AccountStatus, ''))) = 'C';
END;
CREATE TRIGGER trTolvOPDailyOutOpensClosedStay AFTER INSERT ON tbBillOPDailyOut
WHEN EXISTS (SELECT 1 FROM tbTolvMaster WHERE IDNum = NEW.IDNum AND upper(trim(ifnull(AccountStatus, ''))) = 'C')
BEGIN
    UPDATE tbTolvMaster SET AccountStatus = 'A' WHERE IDNum = NEW.IDNum AND upper(trim(ifnull(AccountStatus, ''))) = 'C';
END;
CREATE TRIGGER trTolvOPDailyOutRewrittenOpensClosedStay AFTER UPDATE OF IDNum, RevenueID, DrCr, Amount ON tbBillOPDailyOut
WHEN EXISTS (SELECT 1 FROM tbTolvMaster WHERE IDNum = NEW.IDNum AND upper(trim(ifnull(AccountStatus, ''))) = 'C')
BEGIN
    UPDATE tbTolvMaster SET AccountStatus = 'A' WHERE IDNum = NEW.IDNum AND upper(trim(ifnull(AccountStatus, ''))) = 'C';
END;
-- As ixDailyBillStayRef.
CREATE INDEX ixOPDailyOutStayRef ON tbBillOPDailyOut (IDNum, RefNum);
-- As ixDailyBillRef.
CREATE INDEX ixOPDailyOutRef ON tbBillOPDailyOut (RefNum);

-- Official receipts: the cashiering module keeps no stay here; the stay a receipt paid is that of the line its
-- payment was posted to under its number (documents::ReceiptStaySql).
CREATE TABLE tbCashORMaster (
    RefNum varchar(20) COLLATE TSQL_CI,
    TransDate datetime,
    Amount money,
    RevenueID varchar(10) COLLATE TSQL_CI
);
CREATE INDEX ixCashORMasterRefNum ON tbCashORMaster (RefNum);
-- A period's lists of receipts find the period's receipts by their date.
CREATE INDEX ixCashORMasterDate ON tbCashORMaster (TransDate);

-- Officers who approve remarks and arrangements on an account.
CREATE TABLE tbTolvApprover (
    ApprovedBy varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    ApproveByName varchar(60) COLLATE TSQL_CI
);

-- The officer who approved an admission's credit-investigation remark (the remark itself is the admission's own,
-- Patient_Data..tbPatient2.Remarks): kept here, by the stay, so that the admitting module's table keeps its shape.
CREATE TABLE tbTolvRemarkApproval (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    ApprovedBy varchar(10) COLLATE TSQL_CI
);

-- Who may log in to the receivables program: an employee of the password module (Password..tbPasswordMaster, by
-- EmployeeID, which keeps the names) with the program's user name, position, salted password hash, the department the
-- log-in is checked against and whether the user may edit the users' rights. Kept here, so that the password module's
-- table keeps its shape and the hash stays with the program that checks it.
CREATE TABLE tbTolvUser (
    EmployeeID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    UserName varchar(20) COLLATE TSQL_CI,
    Position varchar(60) COLLATE TSQL_CI,
    PasswordHash varchar(200),
    DeptCode varchar(10) COLLATE TSQL_CI,
    UserSettings bit
);
CREATE INDEX ixTolvUserName ON tbTolvUser (UserName);

-- Standard remarks on an account.
CREATE TABLE tbTolvRemarks (
    RemarkCode varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Remark varchar(200) COLLATE TSQL_CI
);

-- Co-makers of promissory notes.
CREATE TABLE tbTolvCoMaker (
    Code varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    LastName varchar(50) COLLATE TSQL_CI,
    FirstName varchar(50) COLLATE TSQL_CI,
    MiddleName varchar(50) COLLATE TSQL_CI,
    Barangay varchar(100) COLLATE TSQL_CI,
    ZipCode varchar(10) COLLATE TSQL_CI,
    TelNo varchar(30) COLLATE TSQL_CI,
    Relationship varchar(30) COLLATE TSQL_CI,
    EmployerName varchar(100) COLLATE TSQL_CI,
    EmployerAddress varchar(100) COLLATE TSQL_CI,
    EmployerTelNo varchar(30) COLLATE TSQL_CI,
    Remarks varchar(200) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI
);

-- The rows of the consolidated receivable report of one patient, prepared anew for every report by
-- sp_Tolv_RepConsolidatedPatientsAR: every stay of the patient with its account and ledger balance.
CREATE TABLE tbTolvRepConsolidatedAR (
    HospNum varchar(8) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    PatientType varchar(1) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    ARDate datetime,
    AccountStatus varchar(1) COLLATE TSQL_CI,
    Balance money,
    -- The workstation (its connection's SPID) that prepared the rows: each print reads its own.
    SPID int
);

-- Each workstation's consolidated receivable: the rows a procedure writes without a workstation (the hospital's own
-- writes none) take the writing session's, and a delete leaves another workstation's rows in place (the hospital's own
-- may empty the whole table), as the hospital's server's triggers of the same names (sql/Upgrade.sql;
-- db::WorkRowsTakeTheSessionSql).
CREATE TRIGGER trTolvRepConsolidatedARWorkstation AFTER INSERT ON tbTolvRepConsolidatedAR
WHEN NEW.SPID IS NULL
BEGIN
    UPDATE tbTolvRepConsolidatedAR SET SPID = tsql_spid() WHERE SPID IS NULL;
END;

CREATE TRIGGER trTolvRepConsolidatedARKept BEFORE DELETE ON tbTolvRepConsolidatedAR
WHEN OLD.SPID IS NOT NULL AND OLD.SPID <> tsql_spid()
BEGIN
    SELECT RAISE(IGNORE);
END;

-- The split of a stay's bill among its accounts: the primary account and the partition rows.
CREATE TABLE tbTolvPartition (
    IDNum varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    IsPrimary bit,
    AccountIndex int,
    Amount money,
    HospBill money,
    ProfFee money,
    InvoiceNum varchar(20) COLLATE TSQL_CI
);
CREATE INDEX ixTolvPartitionStay ON tbTolvPartition (IDNum);
-- A stay's partition row of an account.
CREATE INDEX ixTolvPartitionAccount ON tbTolvPartition (AccountNum);

-- The partition of each stay as it stood from Since (NULL: from before the record began) until Until (NULL: it stands
-- now): every change of a stay's partition rows, by whatever statement (a save, a reset, a payment lowering a share, a
-- stay given another account), closes the stay's standing rows and records its rows as they are from then on, so that
-- a report of a period reads each stay's shares as they stood at the period's end (receivable::PartitionAsOfSql). Rows
-- recorded and replaced at one instant (the statements of one save) never stood: they go. The hospital's server keeps
-- it through the trigger of the same name that sql/Upgrade.sql makes.
CREATE TABLE tbTolvPartitionHistory (
    IDNum varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    IsPrimary bit,
    AccountIndex int,
    Amount money,
    HospBill money,
    ProfFee money,
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    Since datetime,
    Until datetime
);
CREATE INDEX ixTolvPartitionHistoryStay ON tbTolvPartitionHistory (IDNum, Until);

-- Who opened or closed a stay for late charges, and when.
CREATE TABLE tbTolvLateChargesLog (
    IDNum varchar(10) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    Action varchar(5) COLLATE TSQL_CI,
    LogDate datetime
);

-- Doctors' commission: the work table of the run's fully paid stays, the number of the last run, and the
-- runs (RunDate holds the day and time of saving, RunTime the time as the workstation wrote it).
CREATE TABLE tbTolvReceivableMorvik (
    IDNum varchar(10) COLLATE TSQL_CI,
    -- The workstation (its connection's SPID) whose run listed the stay: each run tags its own.
    SPID int
);

-- Each workstation's run's fully paid stays: the rows a procedure writes without a workstation (the hospital's own
-- writes none) take the writing session's, and a delete leaves another workstation's rows in place (the hospital's own
-- may empty the whole table), as the hospital's server's triggers of the same names (sql/Upgrade.sql;
-- db::WorkRowsTakeTheSessionSql).
CREATE TRIGGER trTolvReceivableMorvikWorkstation AFTER INSERT ON tbTolvReceivableMorvik
WHEN NEW.SPID IS NULL
BEGIN
    UPDATE tbTolvReceivableMorvik SET SPID = tsql_spid() WHERE SPID IS NULL;
END;

CREATE TRIGGER trTolvReceivableMorvikKept BEFORE DELETE ON tbTolvReceivableMorvik
WHEN OLD.SPID IS NOT NULL AND OLD.SPID <> tsql_spid()
BEGIN
    SELECT RAISE(IGNORE);
END;

CREATE TABLE tbTolvLastCommissionNum (
    LastCommissionNum varchar(10) COLLATE TSQL_CI
);
CREATE TABLE tbTolvCommission (
    CommissionNum varchar(10) COLLATE TSQL_CI,
    StartDate datetime,
    EndingDate datetime,
    RunDate datetime,
    RunTime varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI
);

-- The days on which the automatic out-patient receivable posting and room charging ran.
CREATE TABLE tbTolvAutoReceivableLog (
    LastLog datetime
);
CREATE TABLE tbBillAutoRoomLog (
    LastLog datetime
);

-- In-patient total bills written for a report; every row is removed before the next one.
CREATE TABLE tbBillInpatientTotalBill (
    IDNum varchar(10) COLLATE TSQL_CI,
    HospitalBill money,
    MedicalFee money,
    UserID varchar(10) COLLATE TSQL_CI
);

-- One-row counters: the last endorsement number and the last refund-voucher number.
CREATE TABLE tbTolvLastEndorsementNumber (
    LastInvoiceNum int
);
CREATE TABLE tbBillRefundVoucherNumber (
    LastRVNum int
);

-- Letters of authority: one per stay and account, numbered by the save procedure.
CREATE TABLE tbTolvLOAInfo (
    ControlNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    IDNum varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    ApprovalNo varchar(30) COLLATE TSQL_CI,
    LOAAmount money,
    LOADateInformed datetime,
    LOAReceiver varchar(60) COLLATE TSQL_CI,
    LOADateReceived datetime,
    LOAStatus varchar(10) COLLATE TSQL_CI,
    LOARemarks varchar(200) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    UNIQUE (IDNum, AccountNum)
);

-- A stay's promissory note (one a stay). The number is eight digits, one sequence over all stays, never
-- shared by two notes; the signers are codes of tbTolvCoMaker, the maker's and first co-maker's name, address
-- and telephone kept as the note gave them. TCT to Others are the kinds of collateral given.
CREATE TABLE tbTolvPromisory (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    HospNum varchar(8) COLLATE TSQL_CI,
    PnNumber varchar(10) COLLATE TSQL_CI,
    MakerCode varchar(10) COLLATE TSQL_CI,
    CoMakerCode varchar(10) COLLATE TSQL_CI,
    CoMaker3 varchar(10) COLLATE TSQL_CI,
    CoMaker4 varchar(10) COLLATE TSQL_CI,
    CoMaker5 varchar(10) COLLATE TSQL_CI,
    MakerName varchar(160) COLLATE TSQL_CI,
    MakerAddress varchar(200) COLLATE TSQL_CI,
    MakerTelNo varchar(30) COLLATE TSQL_CI,
    CoMakerName varchar(160) COLLATE TSQL_CI,
    CoMakerAddress varchar(200) COLLATE TSQL_CI,
    CoMakerTelNo varchar(30) COLLATE TSQL_CI,
    Amount money,
    DueDate datetime,
    PromisoryDate datetime,
    Remarks varchar(1000) COLLATE TSQL_CI,
    InterestRate money,
    deduction money,
    HospBill money,
    ProfFee money,
    ARBalance money,
    loa money,
    CreditCard money,
    MBF money,
    DcrDate varchar(20) COLLATE TSQL_CI,
    ApprovedBy varchar(40) COLLATE TSQL_CI,
    AdmittingStaff varchar(40) COLLATE TSQL_CI,
    BillingStaff varchar(40) COLLATE TSQL_CI,
    ReceivableStaff varchar(40) COLLATE TSQL_CI,
    Collateral varchar(300) COLLATE TSQL_CI,
    Terms varchar(300) COLLATE TSQL_CI,
    Add1 varchar(100) COLLATE TSQL_CI,
    Add2 varchar(100) COLLATE TSQL_CI,
    Add3 varchar(100) COLLATE TSQL_CI,
    Add4 varchar(100) COLLATE TSQL_CI,
    Add5 varchar(100) COLLATE TSQL_CI,
    Add6 varchar(100) COLLATE TSQL_CI,
    Addval1 money NOT NULL DEFAULT 0,
    Addval2 money NOT NULL DEFAULT 0,
    Addval3 money NOT NULL DEFAULT 0,
    Addval4 money NOT NULL DEFAULT 0,
    Addval5 money NOT NULL DEFAULT 0,
    Addval6 money NOT NULL DEFAULT 0,
    Guarantee1 money NOT NULL DEFAULT 0,
    Guarantee2 money NOT NULL DEFAULT 0,
    Guarantee3 money NOT NULL DEFAULT 0,
    Guarantee4 money NOT NULL DEFAULT 0,
    Description1 varchar(100) COLLATE TSQL_CI,
    Description2 varchar(100) COLLATE TSQL_CI,
    Description3 varchar(100) COLLATE TSQL_CI,
    Description4 varchar(100) COLLATE TSQL_CI,
    Description5 varchar(100) COLLATE TSQL_CI,
    Description6 varchar(100) COLLATE TSQL_CI,
    Description7 varchar(100) COLLATE TSQL_CI,
    SAmount1 money NOT NULL DEFAULT 0,
    SAmount2 money NOT NULL DEFAULT 0,
    SAmount3 money NOT NULL DEFAULT 0,
    SAmount4 money NOT NULL DEFAULT 0,
    SAmount5 money NOT NULL DEFAULT 0,
    SAmount6 money NOT NULL DEFAULT 0,
    SAmount7 money NOT NULL DEFAULT 0,
    Sdate1 datetime,
    Sdate2 datetime,
    Sdate3 datetime,
    Sdate4 datetime,
    Sdate5 datetime,
    Sdate6 datetime,
    Sdate7 datetime,
    Additional1 varchar(100) COLLATE TSQL_CI,
    Additional2 varchar(100) COLLATE TSQL_CI,
    Additional3 varchar(100) COLLATE TSQL_CI,
    Additional4 varchar(100) COLLATE TSQL_CI,
    Additional5 varchar(100) COLLATE TSQL_CI,
    Additional6 varchar(100) COLLATE TSQL_CI,
    AdditionalValue1 varchar(30) COLLATE TSQL_CI,
    AdditionalValue2 varchar(30) COLLATE TSQL_CI,
    AdditionalValue3 varchar(30) COLLATE TSQL_CI,
    AdditionalValue4 varchar(30) COLLATE TSQL_CI,
    AdditionalValue5 varchar(30) COLLATE TSQL_CI,
    AdditionalValue6 varchar(30) COLLATE TSQL_CI,
    TCT bit NOT NULL DEFAULT 0,
    RCM bit NOT NULL DEFAULT 0,
    CHM bit NOT NULL DEFAULT 0,
    PostDated bit NOT NULL DEFAULT 0,
    Others bit NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ixTolvPromisoryPnNumber ON tbTolvPromisory (PnNumber);
-- The doctors' fees a promissory note states, doctor by doctor in the order printed (Line), as the note was signed:
-- its reprint prints them whatever the stay's fees did since.
CREATE TABLE tbTolvPromisoryFee (
    IDNum varchar(10) COLLATE TSQL_CI,
    Line int,
    Reference varchar(100) COLLATE TSQL_CI,
    Amount money
);
CREATE INDEX ixTolvPromisoryFeeStay ON tbTolvPromisoryFee (IDNum, Line);

-- Lump-sum receipts of paying accounts: the receipt's account, company, collector and check, and in Amount
-- what is still held as a lump sum (not yet allocated to stays). An allocation's cash lines lower it.
CREATE TABLE tbCashLumpSum (
    RefNum varchar(20) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    CompanyID varchar(20) COLLATE TSQL_CI,
    CollectorID varchar(10) COLLATE TSQL_CI,
    CheckNum varchar(20) COLLATE TSQL_CI,
    TransDate datetime,
    Amount money,
    Status varchar(1) COLLATE TSQL_CI  -- 'C' when the receipt was cancelled
);
CREATE INDEX ixCashLumpSumRefNum ON tbCashLumpSum (RefNum);

-- When a lump-sum receipt was cancelled, by the server's clock: the cashiering module owns tbCashLumpSum and cancels
-- a receipt by its status alone, so the date is kept here, beside it, and the receipt's own row keeps its shape. A
-- receipt cancelled with no row here (before the date was kept) counts as cancelled in every period.
CREATE TABLE tbTolvLumpSumCancel (
    RefNum varchar(20) COLLATE TSQL_CI,
    CancelDate datetime
);
CREATE INDEX ixTolvLumpSumCancelRefNum ON tbTolvLumpSumCancel (RefNum);

-- The cashiering module's cancel keeps its first date (a second cancel of a cancelled receipt changes nothing, and one
-- cancelled before the date was kept gets none); taking the mark back removes it. It writes only our own table and
-- fails no update of the module's, as the hospital's server's trigger of the same name, which sql/Upgrade.sql makes.
-- A receipt is cancelled when its Status = 'C' as every reader of the receipts asks (the column's collation: a
-- trailing blank and the case are no matter, a leading blank is).
CREATE TRIGGER trTolvLumpSumCancelDate AFTER UPDATE OF Status ON tbCashLumpSum
BEGIN
    INSERT INTO tbTolvLumpSumCancel (RefNum, CancelDate)
    SELECT NEW.RefNum, tsql_getdate()
    WHERE NEW.RefNum IS NOT NULL AND NEW.Status = 'C'
      AND NOT (OLD.Status IS NOT NULL AND OLD.Status = 'C')
      AND NOT EXISTS (SELECT 1 FROM tbTolvLumpSumCancel X WHERE X.RefNum = NEW.RefNum);
    DELETE FROM tbTolvLumpSumCancel
    WHERE RefNum = NEW.RefNum
      AND NOT EXISTS (SELECT 1 FROM tbCashLumpSum L WHERE L.RefNum = NEW.RefNum AND L.Status = 'C');
END;

-- The posting date chosen for the fee lines of a receipt's allocations.
CREATE TABLE tbTOLVARTransdate (
    RefNum varchar(20) COLLATE TSQL_CI,
    TransDate datetime
);

-- Refund vouchers issued for a stay's credit balance, by voucher number.
CREATE TABLE tbBillRefundVoucher (
    VoucherNum varchar(20) COLLATE TSQL_CI PRIMARY KEY,
    IDNum varchar(10) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    RefundAmount money,
    RefundType varchar(1) COLLATE TSQL_CI,
    DoctorCode varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    WithholdingTax money,
    Recipient varchar(100) COLLATE TSQL_CI,
    Relationship varchar(50) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    TransDate datetime
);

-- The withholding-tax rate of a doctor's fee, as a fraction (0.10 for 10%).
CREATE TABLE tbTolvDoctorWithHolding (
    DoctorID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    WithHoldTax float
);
-- Transmittal invoices: the account billed and its company identifier; Status 'C' when cancelled. The
-- stays an invoice billed are stamped with its number in tbTolvLedger.InvoiceNum.
CREATE TABLE tbTolvInvoiceMaster (
    InvoiceNum varchar(20) COLLATE TSQL_CI PRIMARY KEY,
    AccountNum varchar(20) COLLATE TSQL_CI,
    CompanyID varchar(20) COLLATE TSQL_CI,
    InvoiceDate datetime,
    Status varchar(1) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    -- As generation writes it: the number again (the reprint and cancellation read it by this name), who
    -- sent it, the account's officer, the patient type, the total billed, the beginning balance and its date,
    -- and the clinic's department and due date.
    InvoiceNumber varchar(20) COLLATE TSQL_CI,
    Sender varchar(60) COLLATE TSQL_CI,
    Officer varchar(60) COLLATE TSQL_CI,
    PatientType varchar(3) COLLATE TSQL_CI,
    Amount money,
    BegBalance money,
    BalanceDate datetime,
    TransDeptID varchar(10) COLLATE TSQL_CI,
    DueDate datetime
);

-- When an invoice was cancelled, by the server's clock: the first cancel of an invoice turning its Status to 'C', its
-- row removed when the mark is taken back, so that a report of a period reads an invoice cancelled after the period
-- as standing in it (receivable::InvoiceCancelledBySql). An invoice cancelled with no row here (before the date was
-- kept) counts as cancelled in every period.
CREATE TABLE tbTolvInvoiceCancel (
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    CancelDate datetime
);
CREATE INDEX ixTolvInvoiceCancelInvoice ON tbTolvInvoiceCancel (InvoiceNum);
-- Whatever statement cancels, as the hospital's server's trigger of the same name, which sql/Upgrade.sql makes; an
-- invoice is cancelled when its Status = 'C' as every reader of the invoices asks.
CREATE TRIGGER trTolvInvoiceCancelDate AFTER UPDATE OF Status ON tbTolvInvoiceMaster
BEGIN
    INSERT INTO tbTolvInvoiceCancel (InvoiceNum, CancelDate)
    SELECT NEW.InvoiceNum, tsql_getdate()
    WHERE NEW.InvoiceNum IS NOT NULL AND NEW.Status = 'C'
      AND NOT (OLD.Status IS NOT NULL AND OLD.Status = 'C')
      AND NOT EXISTS (SELECT 1 FROM tbTolvInvoiceCancel X WHERE X.InvoiceNum = NEW.InvoiceNum);
    DELETE FROM tbTolvInvoiceCancel
    WHERE InvoiceNum = NEW.InvoiceNum
      AND NOT EXISTS (SELECT 1 FROM tbTolvInvoiceMaster I WHERE I.InvoiceNum = NEW.InvoiceNum AND I.Status = 'C');
END;

-- The reprint snapshot of a transmittal: its stays as generated, under the invoice number, with the
-- control number TRUO's accounts give each stay.
CREATE TABLE tbEndorsementReprint (
    InvoiceNumber varchar(20) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    PatientName varchar(150) COLLATE TSQL_CI,
    DischargeDate datetime,
    Amount money,
    AccountNum varchar(20) COLLATE TSQL_CI,
    Company varchar(100) COLLATE TSQL_CI,
    PatientType varchar(1) COLLATE TSQL_CI,
    InvoiceDate datetime,
    ControlNum varchar(20) COLLATE TSQL_CI
);
-- A stay of an invoice is found by both: the transmittal print reads each stay's control number and the
-- control-number stamps update one stay each, among the thousand stays of a large invoice.
CREATE INDEX ixEndorsementReprintInvoiceStay ON tbEndorsementReprint (InvoiceNumber, IDNum);

-- The remarks QWT prints on a transmittal, and YUTE's out-patient form record (whether it lists doctors' fees).
CREATE TABLE tbTolvTransmittalRemarks (
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    Remarks varchar(500) COLLATE TSQL_CI
);
-- How the payer received an invoice, as typed over the reprint window's list.
CREATE TABLE tbTolvInvoiceReceived (
    InvoiceNum varchar(20) COLLATE TSQL_CI PRIMARY KEY,
    ReceivedBy varchar(100) COLLATE TSQL_CI,
    DateReceived datetime,
    DateCountered datetime,
    Remarks varchar(500) COLLATE TSQL_CI
);
CREATE TABLE tbBillingStatementForm3 (
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    IncludePF varchar(1) COLLATE TSQL_CI,
    TransDate datetime
);

-- A user's batch allocation of a company receipt: the patients listed (isPF '0' once the row was deleted
-- from the list, so its doctors' fees are not posted) and their per-doctor fee deductions. A user's rows
-- are those of the user's employee code.
CREATE TABLE BatchInvoicePatientList (
    UserID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    PxName varchar(150) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    HospFee money,
    MedFee money,
    isPF varchar(1) COLLATE TSQL_CI
);
CREATE INDEX ixBatchPatientListUser ON BatchInvoicePatientList (UserID, IDNum);
CREATE TABLE BatchInvoicePatientList_PF (
    UserID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    Itemid varchar(20) COLLATE TSQL_CI,
    DoctorName varchar(150) COLLATE TSQL_CI,
    MedFee money,
    FP money,
    FD money,
    ProfTax money,
    DiscPer money,
    WTPer money,
    NetAmount bit
);
CREATE INDEX ixBatchPatientListPFUser ON BatchInvoicePatientList_PF (UserID, IDNum);

-- The fifteen footer lines of a stay's statement of account, one row per footer saved, with the user
-- who saved it last.
CREATE TABLE tbBillSOAFooter (
    IDNum varchar(10) COLLATE TSQL_CI,
    FooterNo int,
    Footer varchar(500) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    TransDate datetime,
    PRIMARY KEY (IDNum, FooterNo)
);

-- The RUV computations of a stay's procedures, in their order, printed below its statement.
CREATE TABLE tbBillRUVFooter (
    IDNum varchar(10) COLLATE TSQL_CI,
    SeqNum int,
    Footer varchar(500) COLLATE TSQL_CI,
    RUVDescription varchar(200) COLLATE TSQL_CI
);
CREATE INDEX ixRUVFooterStay ON tbBillRUVFooter (IDNum);

-- Statement-of-account numbers: the one-row counters of final and temporary statements and every
-- number issued to a stay.
CREATE TABLE tbBillSOANumberCounter (
    LastFinalNum int,
    LastTemporaryNum int
);
CREATE TABLE tbBillSOANumber (
    IDNum varchar(10) COLLATE TSQL_CI,
    SOANumber varchar(20) COLLATE TSQL_CI,
    IsFinal varchar(1) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    TransDate datetime
);
CREATE INDEX ixSOANumberStay ON tbBillSOANumber (IDNum);

-- Every print of a stay's statement: its sequence per stay, the bill shown and the user.
CREATE TABLE tbBillPrintSequence (
    IDNum varchar(10) COLLATE TSQL_CI,
    PrintSequence int,
    HospitalCharges varchar(30) COLLATE TSQL_CI,
    DoctorCharges varchar(30) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    PrintDate datetime
);
CREATE INDEX ixPrintSequenceStay ON tbBillPrintSequence (IDNum);

-- The doctors' fee lines a partition gave to its accounts: the amount of one doctor's fee on one
-- account of a stay. What no row gives away stays with the stay's primary account.
CREATE TABLE tbTolvPartitionPF (
    IDNum varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    Amount money,
    RevenueID varchar(10) COLLATE TSQL_CI,
    Paid bit,
    UserID varchar(10) COLLATE TSQL_CI
);
CREATE INDEX ixTolvPartitionPFStay ON tbTolvPartitionPF (IDNum);

-- The doctors' fee lines each stay's partition gave its accounts, as they stood from Since (NULL: from before the
-- record began) until Until (NULL: they stand now), kept as tbTolvPartitionHistory keeps the partition's rows
-- (receivable::PartitionFeesAsOfSql reads it).
CREATE TABLE tbTolvPartitionPFHistory (
    IDNum varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    Amount money,
    RevenueID varchar(10) COLLATE TSQL_CI,
    Paid bit,
    UserID varchar(10) COLLATE TSQL_CI,
    Since datetime,
    Until datetime
);
CREATE INDEX ixTolvPartitionPFHistoryStay ON tbTolvPartitionPFHistory (IDNum, Until);

-- Every change of a stay's partition rows or fee lines, whatever statement makes it, closes the stay's standing record
-- and records its rows as they are now; a record opened at this very instant (an earlier statement of the same save)
-- never stood and goes, as the hospital's server's triggers trTolvPartitionHistory and trTolvPartitionPFHistory, which
-- sql/Upgrade.sql makes, keep them for an insert, an update and a delete alike (here, one trigger of each event: the
-- insert's bears the hospital's trigger's name).
CREATE TRIGGER trTolvPartitionHistory AFTER INSERT ON tbTolvPartition
BEGIN
    DELETE FROM tbTolvPartitionHistory
    WHERE IDNum IN (NEW.IDNum) AND Until IS NULL AND Since = tsql_getdate();
    UPDATE tbTolvPartitionHistory SET Until = tsql_getdate()
    WHERE IDNum IN (NEW.IDNum) AND Until IS NULL;
    INSERT INTO tbTolvPartitionHistory (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum, Since, Until)
    SELECT IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum, tsql_getdate(), NULL
    FROM tbTolvPartition WHERE IDNum IN (NEW.IDNum);
END;

CREATE TRIGGER trTolvPartitionHistoryDelete AFTER DELETE ON tbTolvPartition
BEGIN
    DELETE FROM tbTolvPartitionHistory
    WHERE IDNum IN (OLD.IDNum) AND Until IS NULL AND Since = tsql_getdate();
    UPDATE tbTolvPartitionHistory SET Until = tsql_getdate()
    WHERE IDNum IN (OLD.IDNum) AND Until IS NULL;
    INSERT INTO tbTolvPartitionHistory (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum, Since, Until)
    SELECT IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum, tsql_getdate(), NULL
    FROM tbTolvPartition WHERE IDNum IN (OLD.IDNum);
END;

CREATE TRIGGER trTolvPartitionHistoryUpdate AFTER UPDATE ON tbTolvPartition
BEGIN
    DELETE FROM tbTolvPartitionHistory
    WHERE IDNum IN (OLD.IDNum, NEW.IDNum) AND Until IS NULL AND Since = tsql_getdate();
    UPDATE tbTolvPartitionHistory SET Until = tsql_getdate()
    WHERE IDNum IN (OLD.IDNum, NEW.IDNum) AND Until IS NULL;
    INSERT INTO tbTolvPartitionHistory (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum, Since, Until)
    SELECT IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, ProfFee, InvoiceNum, tsql_getdate(), NULL
    FROM tbTolvPartition WHERE IDNum IN (OLD.IDNum, NEW.IDNum);
END;

CREATE TRIGGER trTolvPartitionPFHistory AFTER INSERT ON tbTolvPartitionPF
BEGIN
    DELETE FROM tbTolvPartitionPFHistory
    WHERE IDNum IN (NEW.IDNum) AND Until IS NULL AND Since = tsql_getdate();
    UPDATE tbTolvPartitionPFHistory SET Until = tsql_getdate()
    WHERE IDNum IN (NEW.IDNum) AND Until IS NULL;
    INSERT INTO tbTolvPartitionPFHistory (IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID, Since, Until)
    SELECT IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID, tsql_getdate(), NULL
    FROM tbTolvPartitionPF WHERE IDNum IN (NEW.IDNum);
END;

CREATE TRIGGER trTolvPartitionPFHistoryDelete AFTER DELETE ON tbTolvPartitionPF
BEGIN
    DELETE FROM tbTolvPartitionPFHistory
    WHERE IDNum IN (OLD.IDNum) AND Until IS NULL AND Since = tsql_getdate();
    UPDATE tbTolvPartitionPFHistory SET Until = tsql_getdate()
    WHERE IDNum IN (OLD.IDNum) AND Until IS NULL;
    INSERT INTO tbTolvPartitionPFHistory (IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID, Since, Until)
    SELECT IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID, tsql_getdate(), NULL
    FROM tbTolvPartitionPF WHERE IDNum IN (OLD.IDNum);
END;

CREATE TRIGGER trTolvPartitionPFHistoryUpdate AFTER UPDATE ON tbTolvPartitionPF
BEGIN
    DELETE FROM tbTolvPartitionPFHistory
    WHERE IDNum IN (OLD.IDNum, NEW.IDNum) AND Until IS NULL AND Since = tsql_getdate();
    UPDATE tbTolvPartitionPFHistory SET Until = tsql_getdate()
    WHERE IDNum IN (OLD.IDNum, NEW.IDNum) AND Until IS NULL;
    INSERT INTO tbTolvPartitionPFHistory (IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID, Since, Until)
    SELECT IDNum, ItemID, AccountNum, Amount, RevenueID, Paid, UserID, tsql_getdate(), NULL
    FROM tbTolvPartitionPF WHERE IDNum IN (OLD.IDNum, NEW.IDNum);
END;

-- The partition of a stay as the breakdown reads it: the primary and the first partition account.
CREATE TABLE tbTolvMultipleCompanyMaster (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    PrimaryAccount varchar(20) COLLATE TSQL_CI,
    PrimaryAccountAmount money,
    Account1 varchar(20) COLLATE TSQL_CI,
    Account1Amount money,
    HospBillPrimary money,
    HospBill1 money,
    ProfFeePrimary money,
    ProfFee1 money,
    UserID varchar(10) COLLATE TSQL_CI
);

-- The lines of a stay's statement other than the drugs and supplies of a stock location: the charges,
-- credits and doctors' lines ("P", with the line group that tells a fee, "F", from its payments, "S").
CREATE VIEW BillingOthersSOA AS
    SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, LGRP AS Lgrp, AccountNum, UserID
    FROM tbBillDailyBill WHERE ifnull(LocationID, '') = '';
CREATE VIEW OPBillingOthersSOA AS
    SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, LGRP AS Lgrp, AccountNum, UserID
    FROM tbBillOPDailyOut WHERE ifnull(LocationID, '') = '';
-- The drugs and supplies of a stay's statement: the lines issued from a stock location.
CREATE VIEW BillingDrugsSOA AS
    SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, LocationID, AccountNum, UserID
    FROM tbBillDailyBill WHERE ifnull(LocationID, '') <> '';
CREATE VIEW OPBillingDrugsSOA AS
    SELECT IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr, LocationID, AccountNum, UserID
    FROM tbBillOPDailyOut WHERE ifnull(LocationID, '') <> '';

-- The charge lines of a stay prepared for the HMO statement of marked lines: isHMO '1' marks a line For
-- HMO, '' Not For HMO, '2' a line that may not be changed.
CREATE TABLE tmpHMO (
    IDNum varchar(10) COLLATE TSQL_CI,
    Refnum varchar(20) COLLATE TSQL_CI,
    RevenueiD varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Quantity numeric(18,2),
    Amount money,
    TransDate datetime,
    UserID varchar(10) COLLATE TSQL_CI,
    isHMO varchar(1) COLLATE TSQL_CI
);
CREATE INDEX ixTmpHMOStay ON tmpHMO (IDNum);

-- The code a hospital uses in place of a fixed revenue code.
CREATE TABLE tbBilling_RevenueMatch (
    Revenueid varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    MatchID varchar(10) COLLATE TSQL_CI
);

-- The last ledger reference number.
CREATE TABLE tbTOLVLastRefNum (
    RefNum numeric(18,0)
);

-- Discount details of a stay's revenue codes; posting a line of a code removes the code's details.
-- A discount's details carry its type in RevenueID (the revenue code of its credit line) and the line
-- they discount: department, gross, PhilHealth share, its own revenue code, item and location, the
-- discount's control number and the account.
CREATE TABLE tbBillingDiscountDetails (
    IDNum varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Amount money,
    Department varchar(100) COLLATE TSQL_CI,
    Gross money,
    PHIC money,
    ItemRevenueID varchar(10) COLLATE TSQL_CI,
    LocationID varchar(10) COLLATE TSQL_CI,
    IsSpecial bit,
    ControlNum varchar(20) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI
);
-- A posting clears the details of its stay and revenue code before its line.
CREATE INDEX ixDiscountDetailsStay ON tbBillingDiscountDetails (IDNum, RevenueID);
-- The written specification of a special-procedure or material line of a stay, found by the line's
-- reference, revenue code and request; Amount is the line's amount when its text was saved.
CREATE TABLE tbBillSpecialProcedure (
    IDNum varchar(10) COLLATE TSQL_CI,
    RefNum varchar(20) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    RequestNum varchar(20) COLLATE TSQL_CI,
    Amount money,
    Specification varchar(50) COLLATE TSQL_CI,
    LastUpdate datetime
);
CREATE INDEX ixSpecialProcedureStay ON tbBillSpecialProcedure (IDNum, RefNum, RevenueID);

-- The two-HMO allocation of a stay, one row per charge line and doctor's line as the two-HMO window
-- saves it: the line, its primary and secondary HMO shares (HMO, HMO2), the two accounts and their
-- incremental costs; Amount is what the two HMOs take of the line, whose total the statements read.
CREATE TABLE tbBillHMOCharges (
    IDNum varchar(10) COLLATE TSQL_CI,
    Amount money,
    SecondaryAccount varchar(20) COLLATE TSQL_CI,
    PrimaryInCost money,
    SecondaryInCost money,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    LineAmount money,
    PHIC money,
    HMO money,
    Excess money,
    Discount money,
    DrCr varchar(1) COLLATE TSQL_CI,
    LGRP varchar(10) COLLATE TSQL_CI,
    Payment money,
    MedicareType varchar(10) COLLATE TSQL_CI,
    HMO2 money,
    PrimaryAccount varchar(20) COLLATE TSQL_CI
);
CREATE INDEX ixBillHMOChargesStay ON tbBillHMOCharges (IDNum);

-- The departmental HMO allocations: one account's share of one line (revenue code and item) of a stay,
-- what is left of the line after it and the allocations saved before it, and when it was saved. A
-- line's latest allocation is its row with the greatest TransDate.
CREATE TABLE tbBillHMOCharges_Ver1 (
    IDNum varchar(10) COLLATE TSQL_CI,
    Accountnum varchar(20) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Amount money,
    PHIC money,
    HMO money,
    Excess money,
    Discount money,
    DrCr varchar(1) COLLATE TSQL_CI,
    LGRP varchar(10) COLLATE TSQL_CI,
    Payment money,
    MedicareType varchar(10) COLLATE TSQL_CI,
    ExcessHMO money,
    TransDate datetime
);
CREATE INDEX ixBillHMOChargesVer1Stay ON tbBillHMOCharges_Ver1 (IDNum, RevenueID);

-- The itemized HMO allocations, kept as the departmental ones are: one account's share of one item of a stay,
-- what is left of the line after it and the allocations saved before it, and when it was saved. A
-- line's latest allocation is its row with the greatest TransDate.
CREATE TABLE tbBillHMOChargesDetailed_TEMP (
    IDNum varchar(10) COLLATE TSQL_CI,
    Accountnum varchar(20) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Amount money,
    PHIC money,
    HMO money,
    Excess money,
    Discount money,
    DrCr varchar(1) COLLATE TSQL_CI,
    LGRP varchar(10) COLLATE TSQL_CI,
    Payment money,
    MedicareType varchar(10) COLLATE TSQL_CI,
    ExcessHMO money,
    TransDate datetime
);
CREATE INDEX ixBillHMOChargesDetailedStay ON tbBillHMOChargesDetailed_TEMP (IDNum, RevenueID);

-- A stay's statement lines as the statement-loading procedures leave them for the layouts; each load
-- replaces the rows of the same stay and user, and LoadNum tells the latest load of a stay.
CREATE TABLE tbTolvSOALines (
    IDNum varchar(10) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    Complete varchar(1) COLLATE TSQL_CI,
    Executive varchar(1) COLLATE TSQL_CI,
    Variant varchar(40) COLLATE TSQL_CI,
    LoadNum int,
    Section varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(100) COLLATE TSQL_CI,
    RefNum varchar(20) COLLATE TSQL_CI,
    TransDate datetime,
    Amount money
);
CREATE INDEX ixTolvSOALinesStay ON tbTolvSOALines (IDNum, UserID);

-- The insurer's data of a stay: the member's address, the Medicare type and the discount granted.
CREATE TABLE tbBillPHICMember (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    MemAddress varchar(200) COLLATE TSQL_CI,
    MedicareType varchar(30) COLLATE TSQL_CI
);

-- The discounts granted on a stay: one row per discount saved, under its control number and type, until
-- a later save of the type reverses it.
CREATE TABLE tbBillDiscount (
    IDNum varchar(10) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Amount money,
    RefNum varchar(20) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI
);

-- Transmittals: the statements sent to an account for payment, with who sent them and when.
CREATE TABLE tbTolvTransmittal (
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    PatientType varchar(1) COLLATE TSQL_CI,
    TransmittalDate datetime,
    Amount money,
    UserID varchar(10) COLLATE TSQL_CI
);
-- Every stay ever transmitted has its rows here; a transmittal's Generate and reprint reach its own by number.
CREATE INDEX ixTolvTransmittalInvoice ON tbTolvTransmittal (InvoiceNum);
-- The transmittal rows that went (an invoice or a stay's part of it cancelled, a stay's part written again), each with
-- the instant it went, so that a report of a period reads a period's transmittals as they stood at its end
-- (receivable::TransmittalsAsOfSql).
CREATE TABLE tbTolvTransmittalRemoved (
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    PatientType varchar(1) COLLATE TSQL_CI,
    TransmittalDate datetime,
    Amount money,
    UserID varchar(10) COLLATE TSQL_CI,
    Removed datetime
);
CREATE INDEX ixTolvTransmittalRemovedDate ON tbTolvTransmittalRemoved (TransmittalDate);
-- A row deleted, by whatever statement, is kept with the instant it went, as the hospital's server's trigger of the
-- same name, which sql/Upgrade.sql makes, keeps it.
CREATE TRIGGER trTolvTransmittalRemoved AFTER DELETE ON tbTolvTransmittal
BEGIN
    INSERT INTO tbTolvTransmittalRemoved (InvoiceNum, IDNum, AccountNum, PatientType, TransmittalDate, Amount, UserID,
                                          Removed)
    VALUES (OLD.InvoiceNum, OLD.IDNum, OLD.AccountNum, OLD.PatientType, OLD.TransmittalDate, OLD.Amount, OLD.UserID,
            tsql_getdate());
END;

-- The aging of the receivable by account, recomputed for a period by
-- sp_BILLING_RepAgingRecompute_ByAccount before the aging-by-company report prints.
CREATE TABLE tbTolvRepAgingByAccount (
    AccountNum varchar(20) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    ARDate datetime,
    Balance money,
    Current0 money,
    Days31 money,
    Days61 money,
    Days91 money,
    Over120 money,
    SPID int
);

-- Each workstation's aging by account: the rows a procedure writes without a workstation (the hospital's own writes
-- none) take the writing session's, and a delete leaves another workstation's rows in place (the hospital's own may
-- empty the whole table), as the hospital's server's triggers of the same names (sql/Upgrade.sql;
-- db::WorkRowsTakeTheSessionSql).
CREATE TRIGGER trTolvRepAgingByAccountWorkstation AFTER INSERT ON tbTolvRepAgingByAccount
WHEN NEW.SPID IS NULL
BEGIN
    UPDATE tbTolvRepAgingByAccount SET SPID = tsql_spid() WHERE SPID IS NULL;
END;

CREATE TRIGGER trTolvRepAgingByAccountKept BEFORE DELETE ON tbTolvRepAgingByAccount
WHEN OLD.SPID IS NOT NULL AND OLD.SPID <> tsql_spid()
BEGIN
    SELECT RAISE(IGNORE);
END;

-- The quality-objective postings: a company's balance and buckets as of a report date, one per report
-- date and company (a second posting replaces the first), with who posted it and when.
CREATE TABLE tbTolvPostedSummaryLog (
    ReportDate datetime,
    AccountNum varchar(20) COLLATE TSQL_CI,
    SendDate datetime,
    TotalAmount money,
    EmployeeCode varchar(10) COLLATE TSQL_CI,
    AgeCurrent money,
    Age30Day money,
    Age60Day money,
    Age90Day money,
    Age120Day money,
    TransDate datetime,
    UserName varchar(100) COLLATE TSQL_CI
);

-- The unpaid stays of an account, refilled by sp_Tolv_RepUnpaidBills before the summary of unpaid bills
-- prints: the last run's rows are the report's.
CREATE TABLE tbTolvRepUnpaidBills (
    AccountNum varchar(20) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    PatientName varchar(160) COLLATE TSQL_CI,
    PatientType varchar(1) COLLATE TSQL_CI,
    DischargeDate datetime,
    InvoiceNum varchar(20) COLLATE TSQL_CI,
    Balance money,
    Age int,
    SPID int
);

-- Each workstation's summary of unpaid bills: the rows a procedure writes without a workstation (the hospital's own
-- writes none) take the writing session's, and a delete leaves another workstation's rows in place (the hospital's own
-- may empty the whole table), as the hospital's server's triggers of the same names (sql/Upgrade.sql;
-- db::WorkRowsTakeTheSessionSql).
CREATE TRIGGER trTolvRepUnpaidBillsWorkstation AFTER INSERT ON tbTolvRepUnpaidBills
WHEN NEW.SPID IS NULL
BEGIN
    UPDATE tbTolvRepUnpaidBills SET SPID = tsql_spid() WHERE SPID IS NULL;
END;

CREATE TRIGGER trTolvRepUnpaidBillsKept BEFORE DELETE ON tbTolvRepUnpaidBills
WHEN OLD.SPID IS NOT NULL AND OLD.SPID <> tsql_spid()
BEGIN
    SELECT RAISE(IGNORE);
END;

-- The unpaid bills a user collected for interest charging (one work list per employee, replaced by each
-- collection), and the interest charged: one row per charged stay beside its ledger line.
CREATE TABLE tbTolvUnpaidBills (
    EmployeeID varchar(10) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    IDNUM varchar(10) COLLATE TSQL_CI,
    PxName varchar(160) COLLATE TSQL_CI,
    Amount money,
    Include varchar(3) COLLATE TSQL_CI,
    -- The account whose balance of the stay the row holds, which its interest is charged to.
    AccountNum varchar(20) COLLATE TSQL_CI
);
CREATE INDEX ixUnpaidBillsEmployee ON tbTolvUnpaidBills (EmployeeID);
-- The interest window's record of each charge it made, which a later run reads so that an account's balance of a
-- stay is charged once an interest period (the month of InterestDate).
CREATE TABLE tbTolvInterestCharge (
    IDNum varchar(10) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    -- The account whose balance was charged (a personal account's: the patient's hospital number).
    AccountNum varchar(20) COLLATE TSQL_CI,
    Interest money,
    Rate float,
    Balance money,
    InterestDate datetime,
    UserID varchar(10) COLLATE TSQL_CI,
    ChargeDate datetime
);

-- Out-patient visits consolidated into an in-patient bill: the amount carried over and how ('A' the
-- whole amount at once, 'HB' the hospital bill, 'PF' the professional fee). The lines carried are the stay's and the
-- visit's lines of code OC, each naming the other in its reference: a charge's item is the kind, a doctor's fee's its
-- doctor (an older program's named the kind, which the carrying over of a folder gives the doctor).
CREATE TABLE tbBillConsolidation (
    IDNum varchar(10) COLLATE TSQL_CI,
    OPDID varchar(10) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    Kind varchar(2) COLLATE TSQL_CI,
    Amount money,
    UserID varchar(10) COLLATE TSQL_CI,
    ConsolidationDate datetime
);
CREATE INDEX ixConsolidationStay ON tbBillConsolidation (IDNum);

-- Loyalty points: the movements of patients' cards (earned positive, redeemed negative) and of the
-- doctors' loyalty program.
CREATE TABLE CardTransaction (
    CardNumber varchar(20) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    Points money,
    UserID varchar(10) COLLATE TSQL_CI,
    TransDate datetime
);
CREATE INDEX ixCardTransactionCard ON CardTransaction (CardNumber);
CREATE TABLE DoctorsLoyaltyTrans (
    DoctorID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    PatientType varchar(1) COLLATE TSQL_CI,
    HospitalPoints money,
    TransDate datetime
);
CREATE INDEX ixDoctorsLoyaltyDoctor ON DoctorsLoyaltyTrans (DoctorID);

-- The collection notices of a stay: one a stay and kind ("1" to "5", "" when the clerk chose none), as the
-- clerk last saved it. The doctor lines keep the doctor's code and fee; the name comes from the doctors' file.
CREATE TABLE tbTolvNotice (
    IDNum varchar(10) COLLATE TSQL_CI,
    NoticeType varchar(1) COLLATE TSQL_CI,
    Address1 varchar(200) COLLATE TSQL_CI,
    Address2 varchar(200) COLLATE TSQL_CI,
    PayeeName varchar(160) COLLATE TSQL_CI,
    DueDate datetime,
    NoticeDate datetime,
    Amount money,
    AccountAsOf datetime,
    Settlement varchar(1000) COLLATE TSQL_CI,
    Interest money,
    TotalAmount money,
    TotalAsOf datetime,
    InterestStartDate datetime,
    InterestEndDate datetime,
    Doctor1 varchar(10) COLLATE TSQL_CI,
    Doctor2 varchar(10) COLLATE TSQL_CI,
    Doctor3 varchar(10) COLLATE TSQL_CI,
    Doctor4 varchar(10) COLLATE TSQL_CI,
    Doctor5 varchar(10) COLLATE TSQL_CI,
    DoctorFee1 money,
    DoctorFee2 money,
    DoctorFee3 money,
    DoctorFee4 money,
    DoctorFee5 money,
    UserID varchar(10) COLLATE TSQL_CI,
    PRIMARY KEY (IDNum, NoticeType)
);

-- How far the collection of a stay has gone: when its first notice (or reminder letter) and its second
-- notice were printed.
CREATE TABLE tbTolvReminderDate (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    FirstReminderDate datetime,
    SecondReminderdate datetime
);

-- The discount control number counter (one row).
CREATE TABLE tbTolvLastNumber (
    ControlNum int
);

-- The PhilHealth share of a stay's charges by revenue code, as the discount computation lists it.
CREATE TABLE tbBillingPHICShare (
    IDNum varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    Amount money
);

-- The per-item lines of a stay prepared for a discount type, with the senior discount of each.
CREATE TABLE tbBillingSeniorDiscount (
    IDNum varchar(10) COLLATE TSQL_CI,
    DiscountType varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Charges money,
    PHIC money,
    SeniorDiscount money
);

-- The package deal of a stay: the charges that make up its actual package and its two summary lines
-- (package total and difference, without codes).
CREATE TABLE tbPackage_Transaction (
    IDNum varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Amount money,
    Qty numeric(18,2),
    PackageID varchar(10) COLLATE TSQL_CI,
    RefNum varchar(20) COLLATE TSQL_CI,
    TransDate datetime
);
-- The package items a stay did not use.
CREATE TABLE tbPackage_Unused (
    IDNum varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Amount money,
    Qty numeric(18,2),
    PackageID varchar(10) COLLATE TSQL_CI
);

-- Doctors' professional fees collected: one line per fee paid, with the stay's class (I in-patient,
-- O out-patient, C cash patient, A AR patient), how it was paid (CC cash, CD card, CH check), the card's or
-- check's rate in per cent, its date, days of clearing and remarks; PostingDate marks a card or check
-- line posted, DisbDocNumber the posted disbursement that took it.
CREATE TABLE tbBillDoctorsFee (
    TransDate datetime,
    DoctorID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    PatientName varchar(100) COLLATE TSQL_CI,
    PatientClass varchar(1) COLLATE TSQL_CI,
    PaymentType varchar(2) COLLATE TSQL_CI,
    Amount money,
    Rate numeric(9,2),
    PaidDate datetime,
    ClearingDays int,
    Remarks varchar(100) COLLATE TSQL_CI,
    PostingDate datetime,
    DisbDocNumber varchar(10) COLLATE TSQL_CI
);
CREATE INDEX ixDoctorsFeeTransDate ON tbBillDoctorsFee (TransDate);

-- What the program knows of a disbursed fee line of tbBillDoctorsFee, a row per line as its own values tell it
-- (its date, doctor, stay, class, payment and amount, blanks for nulls, and the document that took it): the posting
-- that took it (DisbPosting, the key of its tbTolvDisbPosting record), the tax rate withheld from it (the doctor's
-- rate when it was disbursed) and the bank file that paid it (the key of the posting whose file it is, marked when
-- the file is exported). Lines that no value tells apart are one row: one posting takes them, at one rate, and one
-- file pays them. FeeLineID is the row's own key, by which the record of what a bank file pays (tbTolvBankFileLine)
-- names the lines.
CREATE TABLE tbTolvFeeLine (
    FeeLineID integer PRIMARY KEY,
    TransDate datetime,
    DoctorID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    PatientClass varchar(1) COLLATE TSQL_CI,
    PaymentType varchar(2) COLLATE TSQL_CI,
    Amount money,
    DisbDocNumber varchar(10) COLLATE TSQL_CI,
    DisbPosting varchar(16) COLLATE TSQL_CI,
    WTaxRate numeric(9,2),
    BankFile varchar(16) COLLATE TSQL_CI
);
CREATE INDEX ixTolvFeeLine ON tbTolvFeeLine (TransDate, DoctorID, IDNum);
CREATE INDEX ixTolvFeeLinePosting ON tbTolvFeeLine (DisbPosting);

-- Posted disbursements as the hospital's posting procedures keep them: the document (class letter, the period's end
-- as yyMMdd, the kind), its doctor ('' for all, or for parts of several doctors), the amount of the fees it took and
-- its remittance date. Two postings that end on one day share a document; what the program knows of each posting is
-- its own record, tbTolvDisbPosting.
CREATE TABLE tbbillPostedDisbHeader (
    DocNumber varchar(10) COLLATE TSQL_CI,
    DoctorID varchar(10) COLLATE TSQL_CI,
    Amount money,
    RemittanceDate datetime
);

-- The program's record of each posting it made: its key (DisbPosting: class, start and end as yyMMdd, kind, as the
-- fee lines it took carry it), its document, period, class and kind, its copy (1 local, 2 bank, 3 both), when it was
-- posted and the date it was remitted. The trigger trTolvFeePosted writes it in the transaction of its posting (one of
-- another program, which tells no period, by its document alone) and the unposting procedure removes it; the doctors'
-- layouts read a posting here.
CREATE TABLE tbTolvDisbPosting (
    DisbPosting varchar(16) COLLATE TSQL_CI,
    DocNumber varchar(10) COLLATE TSQL_CI,
    StartDate datetime,
    EndDate datetime,
    Kind varchar(2) COLLATE TSQL_CI,
    PatientClass varchar(1) COLLATE TSQL_CI,
    CopyType int,
    DatePosted datetime,
    RemittanceDate datetime
);

-- The fee lines each unposting undid: a row per line the posting took, with its own values as tbTolvFeeLine keeps
-- them (the document that took it included), when it was disbursed and when the unposting undid it. The unposting
-- procedure writes them, whoever calls it, before it frees the lines (on the hospital's server a trigger on the fee
-- lines, sql/Upgrade.sql); the doctors' reports of a period read here that a line was disbursed at the period's end
-- though an unposting since undid it. Nothing removes them.
CREATE TABLE tbTolvFeeUnposted (
    TransDate datetime,
    DoctorID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    PatientClass varchar(1) COLLATE TSQL_CI,
    PaymentType varchar(2) COLLATE TSQL_CI,
    Amount money,
    DisbDocNumber varchar(10) COLLATE TSQL_CI,
    Disbursed datetime,
    Unposted datetime
);
CREATE INDEX ixTolvFeeUnposted ON tbTolvFeeUnposted (TransDate, DoctorID, IDNum);

-- What an unposting undid, whoever unposts: a disbursed line whose document is taken away (the unposting procedure,
-- or any other statement) is recorded in tbTolvFeeUnposted as its posting held it, with when it was disbursed (its
-- posting's record, which must still stand) and now. It writes only our own table and fails no update of the doctors'
-- module's, as the hospital's server's trigger of the same name, which sql/Upgrade.sql makes.
CREATE TRIGGER trTolvFeeUnposted AFTER UPDATE OF DisbDocNumber ON tbBillDoctorsFee
BEGIN
    INSERT INTO tbTolvFeeUnposted (TransDate, DoctorID, IDNum, PatientClass, PaymentType, Amount, DisbDocNumber, Disbursed, Unposted) SELECT f.TransDate, COALESCE(f.DoctorID, ''), COALESCE(f.IDNum, ''), COALESCE(f.PatientClass, ''), COALESCE(f.PaymentType, ''), COALESCE(f.Amount, 0), f.DisbDocNumber, (CASE WHEN f.DisbDocNumber IS NULL THEN NULL ELSE COALESCE((SELECT MIN(h.DatePosted) FROM tbTolvDisbPosting h WHERE (h.DisbPosting = (SELECT MAX(tolvLine.DisbPosting) FROM tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '') AND tolvLine.IDNum = COALESCE(f.IDNum, '') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) OR ((h.DisbPosting IS NULL OR (SELECT MAX(tolvLine.DisbPosting) FROM tbTolvFeeLine tolvLine WHERE (tolvLine.TransDate = f.TransDate AND tolvLine.DoctorID = COALESCE(f.DoctorID, '') AND tolvLine.IDNum = COALESCE(f.IDNum, '') AND tolvLine.PatientClass = COALESCE(f.PatientClass, '') AND tolvLine.PaymentType = COALESCE(f.PaymentType, '') AND tolvLine.Amount = COALESCE(f.Amount, 0) AND tolvLine.DisbDocNumber = f.DisbDocNumber)) IS NULL) AND h.DocNumber = f.DisbDocNumber))), f.PostingDate, f.TransDate) END), tsql_getdate() FROM (SELECT OLD.TransDate AS TransDate, OLD.DoctorID AS DoctorID, OLD.IDNum AS IDNum, OLD.PatientClass AS PatientClass, OLD.PaymentType AS PaymentType, OLD.Amount AS Amount, OLD.DisbDocNumber AS DisbDocNumber, OLD.PostingDate AS PostingDate) f WHERE f.DisbDocNumber IS NOT NULL AND (NEW.DisbDocNumber IS NULL OR NEW.DisbDocNumber <> f.DisbDocNumber);
END;

-- The postings the disbursement window is making: a row per posting of a session (SPID), with its key, document,
-- period, kind, class and copy, written in the posting's transaction before its lines are marked and removed before it
-- ends; the trigger trTolvFeePosted reads there which posting a session's marks belong to.
CREATE TABLE tbTolvDisbPostingAsked (
    SPID int,
    DisbPosting varchar(16) COLLATE TSQL_CI,
    DocNumber varchar(10) COLLATE TSQL_CI,
    StartDate datetime,
    EndDate datetime,
    Kind varchar(2) COLLATE TSQL_CI,
    PatientClass varchar(1) COLLATE TSQL_CI,
    CopyType int
);

-- The fee lines a card or check posting of a workstation marks (or, when they are fewer, those its list holds back of
-- the lines still to post): one row for lines alike in every value, written in bounded batches inside the posting's
-- transaction and emptied by it, by the session's SPID, so that a list of any length is marked by two statements.
CREATE TABLE tbTolvListedFeeLine (
    SPID int,
    TransDate datetime,
    DoctorID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    Amount money
);
CREATE INDEX ixTolvListedFeeLine ON tbTolvListedFeeLine (SPID, TransDate, DoctorID, IDNum);

-- The stays a transmittal checks for charges not cut off yet, however many: written by the transmittal window in
-- bounded batches, read by one statement and emptied, by the session's SPID.
CREATE TABLE tbTolvListedStay (
    SPID int,
    IDNum varchar(10) COLLATE TSQL_CI
);
CREATE INDEX ixTolvListedStay ON tbTolvListedStay (SPID, IDNum);

-- The record of a posting, whoever posts: a fee line given a document (a posting procedure, the card and check
-- postings' marks, or any other statement) makes the record of the posting its session asked for (tbTolvDisbPosting,
-- by its key, period and copy), or, when no session asked for it (another program calling a posting procedure), a
-- record of its document alone, as the hospital's server's trigger of the same name (sql/Upgrade.sql). It writes only
-- our own table and fails no update of the doctors' module's.
CREATE TRIGGER trTolvFeePosted AFTER UPDATE OF DisbDocNumber ON tbBillDoctorsFee
WHEN NEW.DisbDocNumber IS NOT NULL
BEGIN
    UPDATE tbTolvDisbPosting SET CopyType = 3 WHERE EXISTS (SELECT 1 FROM tbTolvDisbPostingAsked a WHERE a.DisbPosting = tbTolvDisbPosting.DisbPosting AND a.CopyType <> tbTolvDisbPosting.CopyType AND a.SPID = tsql_spid() AND EXISTS (SELECT 1 FROM (SELECT NEW.DisbDocNumber AS DisbDocNumber) f WHERE f.DisbDocNumber = a.DocNumber AND (OLD.DisbDocNumber IS NULL OR OLD.DisbDocNumber <> f.DisbDocNumber)));
    INSERT INTO tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, Kind, PatientClass, CopyType, DatePosted) SELECT a.DisbPosting, a.DocNumber, a.StartDate, a.EndDate, a.Kind, a.PatientClass, a.CopyType, tsql_getdate() FROM tbTolvDisbPostingAsked a WHERE a.SPID = tsql_spid() AND EXISTS (SELECT 1 FROM (SELECT NEW.DisbDocNumber AS DisbDocNumber) f WHERE f.DisbDocNumber = a.DocNumber AND (OLD.DisbDocNumber IS NULL OR OLD.DisbDocNumber <> f.DisbDocNumber)) AND NOT EXISTS (SELECT 1 FROM tbTolvDisbPosting h WHERE h.DisbPosting = a.DisbPosting);
    INSERT INTO tbTolvDisbPosting (DocNumber, DatePosted) SELECT DISTINCT f.DisbDocNumber, tsql_getdate() FROM (SELECT NEW.DisbDocNumber AS DisbDocNumber) f WHERE f.DisbDocNumber IS NOT NULL AND (OLD.DisbDocNumber IS NULL OR OLD.DisbDocNumber <> f.DisbDocNumber) AND NOT EXISTS (SELECT 1 FROM tbTolvDisbPostingAsked a WHERE a.SPID = tsql_spid() AND a.DocNumber = f.DisbDocNumber) AND NOT EXISTS (SELECT 1 FROM tbTolvDisbPosting h WHERE h.DisbPosting IS NULL AND h.DocNumber = f.DisbDocNumber);
END;

-- The doctors' reports posted: one row per posting of a period, kind and class, with who posted it and when, and the
-- doctor it was posted for ('' for every doctor). A final posting writes its row first without a user, the doctors'
-- report posting that follows it gives the row its user.
CREATE TABLE tbBillPostedDoctorsReport (
    StartDate datetime,
    EndDate datetime,
    UserId varchar(10) COLLATE TSQL_CI,
    Kind varchar(2) COLLATE TSQL_CI,
    PatientClass varchar(1) COLLATE TSQL_CI,
    DatePosted datetime,
    DoctorID varchar(10) COLLATE TSQL_CI
);

-- Every change of a posted disbursement's remittance date.
CREATE TABLE tbTolvRemittanceLog (
    Transdate datetime,
    DocNum varchar(10) COLLATE TSQL_CI,
    RemittanceDate datetime,
    UserID varchar(10) COLLATE TSQL_CI
);

-- The bank's remittance of a period as the diskette layouts print it, a line per doctor: the rows a bank-remittance
-- procedure writes (a row per doctor or per fee line, with the doctor's account, name and net, the file's kind and
-- period), as the hospital's own procedures write them, knowing nothing of the workstation. The trigger
-- trTolvBankFileLines gives each row the workstation that wrote it (SPID): each file layout reads its own. FeeLineID
-- and DisbPosting are no longer written (an earlier version's procedures named a line a row paid there): what a file
-- pays is tbTolvBankFileLine.
CREATE TABLE tbTolvBankRemittance (
    BankAccount varchar(20) COLLATE TSQL_CI,
    DoctorID varchar(10) COLLATE TSQL_CI,
    DoctorName varchar(120) COLLATE TSQL_CI,
    NetAmount money,
    FeeLineID int,
    DisbPosting varchar(16) COLLATE TSQL_CI,
    Kind varchar(2) COLLATE TSQL_CI,
    StartDate datetime,
    EndDate datetime,
    SPID int
);

-- What the bank file a workstation (SPID) prepared last pays: a row per fee line (its tbTolvFeeLine row and the
-- posting that took it) of each doctor of the file, with the file's kind and period and the doctor. The trigger
-- trTolvBankFileLines writes it when the file's rows are written, whoever writes them; the disbursement window marks
-- these lines paid when it exports the file.
CREATE TABLE tbTolvBankFileLine (
    SPID int,
    Kind varchar(2) COLLATE TSQL_CI,
    StartDate datetime,
    EndDate datetime,
    DoctorID varchar(10) COLLATE TSQL_CI,
    FeeLineID int,
    DisbPosting varchar(16) COLLATE TSQL_CI
);

-- A bank file's rows, whoever writes them (the remittance procedure of either server, which knows nothing of the
-- workstation nor of the lines), are given their workstation and the fee lines they pay are recorded for it, as the
-- hospital's server's trigger of the same name (sql/Upgrade.sql). It writes only our own tables.
CREATE TRIGGER trTolvBankFileLines AFTER INSERT ON tbTolvBankRemittance
BEGIN
    UPDATE tbTolvBankRemittance SET SPID = tsql_spid() WHERE SPID IS NULL;
    DELETE FROM tbTolvBankFileLine WHERE SPID = tsql_spid() AND (NOT EXISTS (SELECT 1 FROM tbTolvFeeLine l WHERE l.FeeLineID = tbTolvBankFileLine.FeeLineID AND l.DisbPosting = tbTolvBankFileLine.DisbPosting) OR EXISTS (SELECT 1 FROM (SELECT NEW.DoctorID AS DoctorID, NEW.Kind AS Kind, NEW.StartDate AS StartDate, NEW.EndDate AS EndDate) r WHERE r.DoctorID = tbTolvBankFileLine.DoctorID OR r.Kind <> tbTolvBankFileLine.Kind OR r.StartDate <> tbTolvBankFileLine.StartDate OR r.EndDate <> tbTolvBankFileLine.EndDate));
    INSERT INTO tbTolvBankFileLine (SPID, Kind, StartDate, EndDate, DoctorID, FeeLineID, DisbPosting) SELECT DISTINCT tsql_spid(), r.Kind, r.StartDate, r.EndDate, l.DoctorID, l.FeeLineID, l.DisbPosting FROM (SELECT NEW.DoctorID AS DoctorID, NEW.Kind AS Kind, NEW.StartDate AS StartDate, NEW.EndDate AS EndDate) r JOIN tbTolvFeeLine l ON l.DoctorID = r.DoctorID JOIN tbTolvDisbPosting h ON h.DisbPosting = l.DisbPosting WHERE (h.StartDate = r.StartDate AND h.EndDate = r.EndDate AND ((r.Kind = 'I' AND h.Kind = 'CC' AND h.PatientClass IN ('I')) OR (r.Kind = 'O' AND h.Kind = 'CC' AND h.PatientClass IN ('O')) OR (r.Kind = 'C' AND h.Kind = 'CA' AND h.PatientClass IN ('C')) OR (r.Kind = 'A' AND h.Kind = 'AR' AND h.PatientClass IN ('A')) OR (r.Kind = 'CD' AND h.Kind = 'CD' AND h.PatientClass IN ('I', 'O')) OR (r.Kind = 'CH' AND h.Kind = 'CH' AND h.PatientClass IN ('I', 'O')))) AND NOT EXISTS (SELECT 1 FROM tbTolvBankFileLine x WHERE x.SPID = tsql_spid() AND x.FeeLineID = l.FeeLineID);
END;

-- A bank file's rows stay their workstation's: a remittance procedure that empties the table (the hospital's own knows
-- no workstation) empties the rows of its own workstation and those no workstation wrote alone, so that another
-- clerk's file prepared and not yet exported keeps its rows, as the hospital's server's trigger of the same name
-- (sql/Upgrade.sql).
CREATE TRIGGER trTolvBankRemittanceKept BEFORE DELETE ON tbTolvBankRemittance
WHEN OLD.SPID IS NOT NULL AND OLD.SPID <> tsql_spid()
BEGIN
    SELECT RAISE(IGNORE);
END;

-- The medical-fee collection reports: each period, user ('ALL' for every user) and doctor category is
-- reported once, under a control number; the newest report has the highest number.
CREATE TABLE tbTolvMedicalFeeCollection (
    ControlNo int,
    UserId varchar(10) COLLATE TSQL_CI,
    StartDate datetime,
    EndDate datetime,
    DocCategory varchar(10) COLLATE TSQL_CI,
    DateCreated datetime
);

-- The last commission-paid control number given (the commission runs have their own counter).
CREATE TABLE tbTolvCommissionNumber (
    LastCommissionNum int
);

-- The balances of closed stays as the last recompute of a patient type found them, as of its date; the
-- stays whose balance is nil are then closed.
CREATE TABLE tbTolvCloseBalance (
    IDNum varchar(10) COLLATE TSQL_CI,
    PatientType varchar(1) COLLATE TSQL_CI,
    Balance money,
    AsOfDate datetime
);

-- Per account, the charges and collections of the period each workstation (its connection's SPID) last
-- gathered the comparative credit and collection report for.
CREATE TABLE tbTolvCreditCollectionComparative (
    AccountNum varchar(20) COLLATE TSQL_CI,
    Charges money,
    Collections money,
    StartDate datetime,
    EndDate datetime,
    SPID int
);

-- Each workstation's comparative: the rows a procedure writes without a workstation (the hospital's own writes none)
-- take the writing session's, and a delete leaves another workstation's rows in place (the hospital's own may empty the
-- whole table), as the hospital's server's triggers of the same names (sql/Upgrade.sql; db::WorkRowsTakeTheSessionSql).
CREATE TRIGGER trTolvCreditCollectionComparativeWorkstation AFTER INSERT ON tbTolvCreditCollectionComparative
WHEN NEW.SPID IS NULL
BEGIN
    UPDATE tbTolvCreditCollectionComparative SET SPID = tsql_spid() WHERE SPID IS NULL;
END;

CREATE TRIGGER trTolvCreditCollectionComparativeKept BEFORE DELETE ON tbTolvCreditCollectionComparative
WHEN OLD.SPID IS NOT NULL AND OLD.SPID <> tsql_spid()
BEGIN
    SELECT RAISE(IGNORE);
END;

-- The fiscal aging data each user last gathered: per account, the balance as of the ending date.
CREATE TABLE tbTolvARSummaryReport (
    UserID varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    Balance money,
    AsOfDate datetime,
    CutOff int
);

-- The discharges each user last gathered for the KRV proof list: the stay with its charges and credits.
CREATE TABLE tbTolvDischargeProoflist (
    UserID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    PatientType varchar(1) COLLATE TSQL_CI,
    DischargeDate datetime,
    Charges money,
    Credits money
);

-- Salary deductions prepared for the payroll: one row per stay and employee granted, with the period of
-- payroll dates in which the instalments fall. The payroll sets Uploaded once it has taken the row; an
-- uploaded row can no longer be revoked. Status '1' is a live preparation, '0' a revoked one.
CREATE TABLE tbPayrollDeduct (
    SequenceNum INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum varchar(10) COLLATE TSQL_CI,
    EmpNum varchar(20) COLLATE TSQL_CI,
    DeductionCode varchar(10) COLLATE TSQL_CI,
    DateStart datetime,
    DateEnd datetime,
    AmountGranted money,
    Payments int,
    Amortization money,
    PayrollStart datetime,
    PayrollEnd datetime,
    UserID varchar(20) COLLATE TSQL_CI,
    EmployeeName varchar(100) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    PatientName varchar(100) COLLATE TSQL_CI,
    TransDate datetime,
    HBAmount money,
    PFAmount money,
    Status varchar(1) COLLATE TSQL_CI,
    Uploaded bit
);
CREATE INDEX ixPayrollDeductStay ON tbPayrollDeduct (IDNum, EmpNum);
-- A preparation as it stood before its Status or any other column a period's print reads changed (revoked, or its
-- amounts adjusted, even after the payroll took it) or it was removed (the revocation removes it): its columns, Since
-- the instant it took that state (NULL: from before the record began) and Until the instant it left it or went, so that
-- a period's salary deductions and employees' payments read the preparations as they stood at the period's end
-- (documents::DocumentsAsOfSql), as the hospital's server's trigger of the same name, which sql/Upgrade.sql makes,
-- keeps them. A statement that rewrites the same values (a lock, an adjustment saved unchanged) keeps no copy.
CREATE TABLE tbPayrollDeductStatus (
    SequenceNum int,
    IDNum varchar(10) COLLATE TSQL_CI,
    EmpNum varchar(20) COLLATE TSQL_CI,
    DateStart datetime,
    DateEnd datetime,
    AmountGranted money,
    Payments int,
    Amortization money,
    EmployeeName varchar(100) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    PatientName varchar(100) COLLATE TSQL_CI,
    Status varchar(1) COLLATE TSQL_CI,
    Since datetime,
    Until datetime
);
CREATE INDEX ixPayrollDeductStatusPreparation ON tbPayrollDeductStatus (SequenceNum, Until);
CREATE TRIGGER trPayrollDeductStatusSet
AFTER UPDATE OF IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, Amortization, EmployeeName, AccountNum,
                PatientName, Status ON tbPayrollDeduct
WHEN upper(trim(ifnull(OLD.Status, ''))) <> upper(trim(ifnull(NEW.Status, ''))) OR OLD.IDNum IS NOT NEW.IDNum
     OR OLD.EmpNum IS NOT NEW.EmpNum OR OLD.DateStart IS NOT NEW.DateStart OR OLD.DateEnd IS NOT NEW.DateEnd
     OR OLD.AmountGranted IS NOT NEW.AmountGranted OR OLD.Payments IS NOT NEW.Payments
     OR OLD.Amortization IS NOT NEW.Amortization OR OLD.EmployeeName IS NOT NEW.EmployeeName
     OR OLD.AccountNum IS NOT NEW.AccountNum OR OLD.PatientName IS NOT NEW.PatientName
BEGIN
    INSERT INTO tbPayrollDeductStatus (SequenceNum, IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments,
                                       Amortization, EmployeeName, AccountNum, PatientName, Status, Since, Until)
    VALUES (OLD.SequenceNum, OLD.IDNum, OLD.EmpNum, OLD.DateStart, OLD.DateEnd, OLD.AmountGranted, OLD.Payments,
            OLD.Amortization, OLD.EmployeeName, OLD.AccountNum, OLD.PatientName, OLD.Status,
            (SELECT max(Until) FROM tbPayrollDeductStatus WHERE SequenceNum = OLD.SequenceNum), tsql_getdate());
END;
CREATE TRIGGER trPayrollDeductStatusRemoved AFTER DELETE ON tbPayrollDeduct
BEGIN
    INSERT INTO tbPayrollDeductStatus (SequenceNum, IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments,
                                       Amortization, EmployeeName, AccountNum, PatientName, Status, Since, Until)
    VALUES (OLD.SequenceNum, OLD.IDNum, OLD.EmpNum, OLD.DateStart, OLD.DateEnd, OLD.AmountGranted, OLD.Payments,
            OLD.Amortization, OLD.EmployeeName, OLD.AccountNum, OLD.PatientName, OLD.Status,
            (SELECT max(Until) FROM tbPayrollDeductStatus WHERE SequenceNum = OLD.SequenceNum), tsql_getdate());
END;

-- The employees' unpaid accounts listed for salary deduction, per user (the user's list is refilled at
-- each Generate), and the doctors'-fee deductions a user recorded per stay and doctor until saved.
CREATE TABLE tbTolvSalaryDeductionList (
    EmployeeID varchar(20) COLLATE TSQL_CI,
    IDNUM varchar(10) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    PxName varchar(150) COLLATE TSQL_CI,
    Employee varchar(100) COLLATE TSQL_CI,
    HB money,
    MD money
);
CREATE INDEX ixSalaryDeductionListUser ON tbTolvSalaryDeductionList (EmployeeID);
CREATE TABLE tbTolvProfSalaryDeduction (
    EmployeeID varchar(20) COLLATE TSQL_CI,
    IDNum varchar(10) COLLATE TSQL_CI,
    DoctorID varchar(10) COLLATE TSQL_CI,
    Amount money,
    PRIMARY KEY (EmployeeID, IDNum, DoctorID)
);

-- The doctors' referral discount postings: the last document number issued, one header per posted period
-- (Status 'P' posted, 'C' revoked) and the discount lines of the billing, which take the document number of
-- the posting whose period holds them.
CREATE TABLE tbDoctorLastNum (
    DocNum int
);

CREATE TABLE tbDoctorsReferralHeader (
    DocNum varchar(10) COLLATE TSQL_CI,
    UserID varchar(20) COLLATE TSQL_CI,
    StartDate datetime,
    EndDate datetime,
    PostedDate datetime,
    Status varchar(1) COLLATE TSQL_CI
);

CREATE TABLE TbDoctorsReferral (
    DocNum varchar(10) COLLATE TSQL_CI,
    DoctorID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(20) COLLATE TSQL_CI,
    PatientName varchar(100) COLLATE TSQL_CI,
    TransDate datetime,
    Amount money,
    Discount money
);

-- A referral discount's posting as it stood before its Status changed (revoked: 'C'): its columns, Since the instant
-- it took that state (NULL: from before the record began) and Until the instant it left it; and each of its lines
-- removed (the revocation removes them) with the instant it went. A period's posted referral discounts read the
-- postings and their lines as they stood at the period's end (documents::DocumentsAsOfSql), as the hospital's server's
-- triggers of the same names, which sql/Upgrade.sql makes, keep them.
CREATE TABLE tbDoctorsReferralHeaderStatus (
    DocNum varchar(10) COLLATE TSQL_CI,
    PostedDate datetime,
    Status varchar(1) COLLATE TSQL_CI,
    Since datetime,
    Until datetime
);
CREATE INDEX ixDoctorsReferralHeaderStatusDoc ON tbDoctorsReferralHeaderStatus (DocNum, Until);
CREATE TRIGGER trDoctorsReferralHeaderStatusSet AFTER UPDATE OF Status ON tbDoctorsReferralHeader
WHEN upper(trim(ifnull(OLD.Status, ''))) <> upper(trim(ifnull(NEW.Status, '')))
BEGIN
    INSERT INTO tbDoctorsReferralHeaderStatus (DocNum, PostedDate, Status, Since, Until)
    VALUES (OLD.DocNum, OLD.PostedDate, OLD.Status,
            (SELECT max(Until) FROM tbDoctorsReferralHeaderStatus WHERE DocNum = OLD.DocNum), tsql_getdate());
END;
CREATE TABLE tbDoctorsReferralRemoved (
    DocNum varchar(10) COLLATE TSQL_CI,
    DoctorID varchar(10) COLLATE TSQL_CI,
    IDNum varchar(20) COLLATE TSQL_CI,
    PatientName varchar(100) COLLATE TSQL_CI,
    TransDate datetime,
    Amount money,
    Discount money,
    Since datetime,
    Until datetime
);
CREATE INDEX ixDoctorsReferralRemovedDate ON tbDoctorsReferralRemoved (Until);
CREATE TRIGGER trDoctorsReferralRemoved AFTER DELETE ON TbDoctorsReferral
BEGIN
    INSERT INTO tbDoctorsReferralRemoved (DocNum, DoctorID, IDNum, PatientName, TransDate, Amount, Discount, Since,
                                          Until)
    VALUES (OLD.DocNum, OLD.DoctorID, OLD.IDNum, OLD.PatientName, OLD.TransDate, OLD.Amount, OLD.Discount, NULL,
            tsql_getdate());
END;

CREATE TRIGGER trDoctorsReferralPosted AFTER INSERT ON tbDoctorsReferralHeader
BEGIN
    UPDATE TbDoctorsReferral SET DocNum = NEW.DocNum
    WHERE DocNum IS NULL AND date(TransDate) BETWEEN date(NEW.StartDate) AND date(NEW.EndDate);
END;

-- The summary of accounts' remark of a report date: one a day, a later one replacing it.
CREATE TABLE tbTolvSummaryOfAccounts_Remarks (
    ReportDate datetime,
    Remarks varchar(500) COLLATE TSQL_CI,
    TransDate datetime
);

-- The balances by age that a user's summary of accounts with the payment cut-off prints, filled for the
-- user by sp_TOLV_SummaryOfAccounts_Balance_DumpTable just before (the user's earlier rows replaced).
CREATE TABLE tbTolvSummaryOfAccounts_Balance (
    UserID varchar(20) COLLATE TSQL_CI,
    ReportDate datetime,
    AccountNum varchar(20) COLLATE TSQL_CI,
    Company varchar(100) COLLATE TSQL_CI,
    IDNum varchar(20) COLLATE TSQL_CI,
    HospNum varchar(8) COLLATE TSQL_CI,
    ARDate datetime,
    Balance money,
    Current0 money,
    Days31 money,
    Days61 money,
    Days91 money,
    Over120 money
);

-- The saved figures of the credit-and-collection report, one row per account and period uploaded.
CREATE TABLE tbTolvCreditAndCollectionReportForJEX (
    AccountNum varchar(20) COLLATE TSQL_CI,
    ReportDate datetime,
    BeginningBalance money,
    AR money,
    Collection money
);

-- Rentals of clinic space. The counter of rental assessment numbers (one row, the last number issued).
CREATE TABLE tbAssessmentNum (
    RentalNum int
);

-- The assessment lines: one row per revenue line of an assessment, posted by the rental billing procedures.
-- ORNumber is empty while no receipt was allocated, the receipt allocated last, or 'REVOKED'; RecordStatus
-- is '1' once allocated and 'R' once revoked; isPartial is set by every allocation.
CREATE TABLE tbCashAssessment (
    RefNum varchar(20) COLLATE TSQL_CI,
    HospNum varchar(20) COLLATE TSQL_CI,
    IDNum varchar(20) COLLATE TSQL_CI,
    Name varchar(100) COLLATE TSQL_CI,
    DoctorID varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    TransDate datetime,
    Quantity numeric(18,2),
    Amount money,
    Remarks varchar(200) COLLATE TSQL_CI,
    UserID varchar(20) COLLATE TSQL_CI,
    ORNumber varchar(20) COLLATE TSQL_CI,
    RecordStatus varchar(1) COLLATE TSQL_CI,
    isPartial bit,
    -- A re-assessed balance: what the assessment's own lines still owe, shown on its line but kept out of
    -- Amount, so that every sum of the assessment's lines counts it once.
    CarriedAmount money,
    -- The instant the line was written (the trigger below gives it, whoever writes the line; NULL: written before
    -- the record began), so that a period's print tells a bill charged again after the period's bill was revoked
    -- from a bill the period had (documents::DocumentsAsOfSql).
    EnteredOn datetime
);
CREATE INDEX ixCashAssessmentRefNum ON tbCashAssessment (RefNum);
CREATE TRIGGER trCashAssessmentEntered AFTER INSERT ON tbCashAssessment
WHEN NEW.EnteredOn IS NULL
BEGIN
    UPDATE tbCashAssessment SET EnteredOn = tsql_getdate() WHERE rowid = NEW.rowid;
END;
-- An assessment's line as it stood before it was revoked (its RecordStatus turned 'R', as the payment window's revoke
-- sets it) or removed: its columns, Since the instant the line was written (NULL: before the record began; a line has
-- no key, and its copy stands for it from then) and Until the instant it was revoked or went, so that a report of a
-- period reads the rentals as they stood at the period's end (documents::DocumentsAsOfSql), its readers leaving out by
-- its status a line revoked now. A line whose revocation is taken back loses its copies (the copies of a line alike in
-- its assessment, revenue, item, date and amount, a NULL alike to a NULL: IS, not =). The triggers keep it whatever
-- statement changes the line, as the hospital's server's triggers of the same names, which sql/Upgrade.sql makes.
CREATE TABLE tbCashAssessmentRevoked (
    RefNum varchar(20) COLLATE TSQL_CI,
    HospNum varchar(20) COLLATE TSQL_CI,
    Name varchar(100) COLLATE TSQL_CI,
    DoctorID varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    TransDate datetime,
    Quantity numeric(18,2),
    Amount money,
    Remarks varchar(200) COLLATE TSQL_CI,
    ORNumber varchar(20) COLLATE TSQL_CI,
    RecordStatus varchar(1) COLLATE TSQL_CI,
    isPartial bit,
    Since datetime,
    Until datetime
);
CREATE INDEX ixCashAssessmentRevokedRef ON tbCashAssessmentRevoked (RefNum, Until);
CREATE TRIGGER trCashAssessmentRevoked AFTER UPDATE OF RecordStatus ON tbCashAssessment
WHEN upper(trim(ifnull(OLD.RecordStatus, ''))) <> upper(trim(ifnull(NEW.RecordStatus, '')))
BEGIN
    INSERT INTO tbCashAssessmentRevoked (RefNum, HospNum, Name, DoctorID, RevenueID, ItemID, TransDate, Quantity,
                                         Amount, Remarks, ORNumber, RecordStatus, isPartial, Since, Until)
    SELECT OLD.RefNum, OLD.HospNum, OLD.Name, OLD.DoctorID, OLD.RevenueID, OLD.ItemID, OLD.TransDate, OLD.Quantity,
           OLD.Amount, OLD.Remarks, OLD.ORNumber, OLD.RecordStatus, OLD.isPartial, OLD.EnteredOn, tsql_getdate()
    WHERE upper(trim(ifnull(NEW.RecordStatus, ''))) = 'R';
    DELETE FROM tbCashAssessmentRevoked
    WHERE upper(trim(ifnull(OLD.RecordStatus, ''))) = 'R' AND RefNum IS OLD.RefNum AND RevenueID IS OLD.RevenueID
      AND ifnull(ItemID, '') = ifnull(OLD.ItemID, '') AND TransDate IS OLD.TransDate AND Amount IS OLD.Amount;
END;
CREATE TRIGGER trCashAssessmentRemoved AFTER DELETE ON tbCashAssessment
WHEN upper(trim(ifnull(OLD.RecordStatus, ''))) <> 'R'
BEGIN
    INSERT INTO tbCashAssessmentRevoked (RefNum, HospNum, Name, DoctorID, RevenueID, ItemID, TransDate, Quantity,
                                         Amount, Remarks, ORNumber, RecordStatus, isPartial, Since, Until)
    VALUES (OLD.RefNum, OLD.HospNum, OLD.Name, OLD.DoctorID, OLD.RevenueID, OLD.ItemID, OLD.TransDate, OLD.Quantity,
            OLD.Amount, OLD.Remarks, OLD.ORNumber, OLD.RecordStatus, OLD.isPartial, OLD.EnteredOn, tsql_getdate());
END;

-- The allocations of receipts to rental assessments, one row per allocation; an adjustment is a negative row.
CREATE TABLE tbRentalLumpSum (
    TransDate datetime,
    RevenueID varchar(10) COLLATE TSQL_CI,
    RefNum varchar(20) COLLATE TSQL_CI,
    ORNumber varchar(20) COLLATE TSQL_CI,
    Amount money,
    UserID varchar(20) COLLATE TSQL_CI
);

-- The batch rental assessment runs: who ran one, when, and for which report date (its month is assessed).
CREATE TABLE tbBillRentalAssessLog (
    UserId varchar(20) COLLATE TSQL_CI,
    AssessDate datetime,
    ReportDate datetime
);
