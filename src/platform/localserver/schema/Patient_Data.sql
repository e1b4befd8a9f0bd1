-- The patient database: the hospital settings row, the patient master and the stays.
-- Declared types are the hospital server's, so that dates and money are known as such; text compares
-- as the hospital server compares it (TSQL_CI: case-insensitive, trailing blanks ignored).

CREATE TABLE tbHospitalInfo (
    Company varchar(100) COLLATE TSQL_CI,
    Address1 varchar(200) COLLATE TSQL_CI,
    TinNo varchar(30) COLLATE TSQL_CI,
    ContactNo varchar(50) COLLATE TSQL_CI,
    FinanceOfficer varchar(60) COLLATE TSQL_CI,
    MtsServerName varchar(50) COLLATE TSQL_CI,
    ReceivablePassword varchar(128) COLLATE TSQL_CI,
    NAROLLimit money,
    ClientName varchar(10) COLLATE TSQL_CI,
    isChargeUnusedPackageItems bit,
    isHMOItemized bit,
    isHMOTabular bit,
    isLoyaltyCard bit,
    isSOAColumnar bit,
    ReportViewerSize varchar(10) COLLATE TSQL_CI,
    IsAllowDiscountRange bit,
    isAllowZeroHBAllocate bit,
    isAllowClinicSystemSetup bit,
    isAllowTransmittalValidateCancel bit,
    isAllowManual bit
);

CREATE TABLE tbMaster (
    HospNum varchar(8) COLLATE TSQL_CI PRIMARY KEY,
    LastName varchar(50) COLLATE TSQL_CI,
    FirstName varchar(50) COLLATE TSQL_CI,
    MiddleName varchar(50) COLLATE TSQL_CI,
    BirthDate datetime,
    Sex varchar(1) COLLATE TSQL_CI,
    PatientStatus varchar(1) COLLATE TSQL_CI,
    SeqNum varchar(20) COLLATE TSQL_CI,
    SeniorCitizenID varchar(30) COLLATE TSQL_CI,
    UserID varchar(10) COLLATE TSQL_CI,
    Housestreet varchar(100) COLLATE TSQL_CI,
    Barangay varchar(60) COLLATE TSQL_CI,
    Town varchar(60) COLLATE TSQL_CI,
    Province varchar(60) COLLATE TSQL_CI,
    TelNum varchar(20) COLLATE TSQL_CI,
    Age varchar(10) COLLATE TSQL_CI,
    ControlNum varchar(20) COLLATE TSQL_CI
);

CREATE TABLE tbMaster2 (
    HospNum varchar(8) COLLATE TSQL_CI PRIMARY KEY,
    Address1 varchar(100) COLLATE TSQL_CI,
    Address2 varchar(100) COLLATE TSQL_CI,
    ZipCode varchar(10) COLLATE TSQL_CI,
    Age varchar(10) COLLATE TSQL_CI,
    CivilStatus varchar(1) COLLATE TSQL_CI,
    SSSNo varchar(20) COLLATE TSQL_CI,
    BirthPlace varchar(60) COLLATE TSQL_CI,
    NationalityID varchar(10) COLLATE TSQL_CI,
    ReligionID varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI
);

-- In-patient stays (admissions).
CREATE TABLE tbPatient (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    HospNum varchar(8) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    AdmDate datetime,
    DcrDate datetime,
    BillingDate datetime,
    RoomID varchar(10) COLLATE TSQL_CI,
    isMultiple bit,
    isPHIC bit,
    BadDebt varchar(1) COLLATE TSQL_CI,
    isAdjust bit,
    UserID varchar(10) COLLATE TSQL_CI,
    BillingClerk varchar(10) COLLATE TSQL_CI,
    ARDate datetime,
    LastUpdatedAR datetime,
    SOAUserName varchar(60) COLLATE TSQL_CI,
    DischargeClerk varchar(10) COLLATE TSQL_CI,
    Age varchar(10) COLLATE TSQL_CI
);
-- A patient's stays, newest last: the searcher's join and its latest account of a patient. The index
-- holds every column the searcher lists, so a search by name reads no stay row.
CREATE INDEX ixPatientStays ON tbPatient (HospNum, AdmDate, IDNum, DcrDate, BillingDate, AccountNum);
-- Numbers typed without their leading zeros find the stored number through these.
CREATE INDEX ixPatientIDNumDigits ON tbPatient (ltrim(IDNum, '0'));

CREATE TABLE tbPatient2 (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Remarks varchar(500) COLLATE TSQL_CI,
    CreditLine money,
    SeniorCitizen varchar(1) COLLATE TSQL_CI,
    PackageID varchar(10) COLLATE TSQL_CI
);

-- Out-patient visits.
CREATE TABLE tbOutPatient (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    HospNum varchar(8) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    AdmDate datetime,
    DcrDate datetime,
    BillingDate datetime,
    isMultiple bit,
    isPHIC bit,
    isAdjust bit,
    UserID varchar(10) COLLATE TSQL_CI,
    BillingClerk varchar(10) COLLATE TSQL_CI,
    AdmNum varchar(10) COLLATE TSQL_CI,
    PackageID varchar(10) COLLATE TSQL_CI,
    SOAUserName varchar(60) COLLATE TSQL_CI,
    BadDebt varchar(1) COLLATE TSQL_CI,
    Remarks varchar(500) COLLATE TSQL_CI,
    ARDate datetime,
    LastUpdatedAR datetime,
    ControlNum varchar(20) COLLATE TSQL_CI
);
-- As for the stays: a patient's visits with every column the searcher lists.
CREATE INDEX ixOutPatientStays ON tbOutPatient (HospNum, AdmDate, IDNum, DcrDate, BillingDate, AccountNum);
CREATE INDEX ixOutPatientIDNumDigits ON tbOutPatient (ltrim(IDNum, '0'));

-- The accounts a stay (an admission or a visit) had before it was given another: AccountNum from Since (NULL: from its
-- registration) until Until, so that a report of a period reads each fee under the account its stay had at the
-- period's end (staykind::StaysAsOfSql).
CREATE TABLE tbTolvStayAccount (
    IDNum varchar(10) COLLATE TSQL_CI,
    AccountNum varchar(20) COLLATE TSQL_CI,
    Since datetime,
    Until datetime
);
CREATE INDEX ixTolvStayAccountStay ON tbTolvStayAccount (IDNum, Until);
-- A stay given another account, by whatever statement, keeps a record of the one it had, from when it had it (the end
-- of its last record, or its registration) until now, as the hospital's server's triggers of the same names, which
-- sql/Upgrade.sql makes, keep it.
CREATE TRIGGER trTolvStayAccountMoved AFTER UPDATE OF AccountNum ON tbPatient
WHEN upper(trim(ifnull(OLD.AccountNum, ''))) <> upper(trim(ifnull(NEW.AccountNum, '')))
BEGIN
    INSERT INTO tbTolvStayAccount (IDNum, AccountNum, Since, Until)
    VALUES (OLD.IDNum, OLD.AccountNum, (SELECT max(Until) FROM tbTolvStayAccount WHERE IDNum = OLD.IDNum),
            tsql_getdate());
END;
CREATE TRIGGER trTolvVisitAccountMoved AFTER UPDATE OF AccountNum ON tbOutPatient
WHEN upper(trim(ifnull(OLD.AccountNum, ''))) <> upper(trim(ifnull(NEW.AccountNum, '')))
BEGIN
    INSERT INTO tbTolvStayAccount (IDNum, AccountNum, Since, Until)
    VALUES (OLD.IDNum, OLD.AccountNum, (SELECT max(Until) FROM tbTolvStayAccount WHERE IDNum = OLD.IDNum),
            tsql_getdate());
END;

-- A stay's guarantors: the patient and the account are the stay's (receivable::GuarantorsSql).
CREATE TABLE tbPatientGuarantor (
    IDNum varchar(10) COLLATE TSQL_CI,
    GuarantorName varchar(100) COLLATE TSQL_CI,
    GuarantorAddress varchar(200) COLLATE TSQL_CI,
    GuarantorTelNum varchar(30) COLLATE TSQL_CI,
    GuarantorEmployer varchar(100) COLLATE TSQL_CI,
    EmployerAddress varchar(200) COLLATE TSQL_CI
);
-- A stay's guarantors are read by its number whenever the stay is opened.
CREATE INDEX ixPatientGuarantorStay ON tbPatientGuarantor (IDNum);

-- The emergency-room findings of an out-patient visit.
CREATE TABLE tbERFindings (
    IDNum varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Findings varchar(4000) COLLATE TSQL_CI
);

-- The counters behind the hospital-number and stay-number procedures.
CREATE TABLE tbNumberCounter (
    CounterName varchar(30) COLLATE TSQL_CI PRIMARY KEY,
    LastNumber int
);

-- Patients are searched by last name (a prefix of it, in name order), and by hospital number typed
-- without its leading zeros. The name index carries the middle name and the number, so a search by
-- name reads no master row.
CREATE INDEX ixMasterNames ON tbMaster (LastName, FirstName, MiddleName, HospNum);
CREATE INDEX ixMasterHospNumDigits ON tbMaster (ltrim(HospNum, '0'));

-- A patient's extended master data beside tbMaster and tbMaster2: occupation, the barangay captain, the
-- employee number, and the spouse, parents, employer and one other contact with their addresses and
-- telephone numbers.
CREATE TABLE tbMasterInfo (
    HospNum varchar(8) COLLATE TSQL_CI PRIMARY KEY,
    Occupation varchar(30) COLLATE TSQL_CI,
    BarangayCaptain varchar(60) COLLATE TSQL_CI,
    EmployeeNo varchar(20) COLLATE TSQL_CI,
    Spouse varchar(100) COLLATE TSQL_CI,
    SpouseAddress varchar(200) COLLATE TSQL_CI,
    SpouseTelNo varchar(30) COLLATE TSQL_CI,
    Father varchar(100) COLLATE TSQL_CI,
    FatherAddress varchar(200) COLLATE TSQL_CI,
    FatherTelNo varchar(30) COLLATE TSQL_CI,
    Mother varchar(100) COLLATE TSQL_CI,
    MotherAddress varchar(200) COLLATE TSQL_CI,
    MotherTelNo varchar(30) COLLATE TSQL_CI,
    Employer varchar(100) COLLATE TSQL_CI,
    EmployerAddress varchar(200) COLLATE TSQL_CI,
    EmployerTelNo varchar(30) COLLATE TSQL_CI,
    Contact varchar(100) COLLATE TSQL_CI,
    ContactAddress varchar(200) COLLATE TSQL_CI,
    ContactTelNo varchar(30) COLLATE TSQL_CI,
    ContactRelation varchar(30) COLLATE TSQL_CI
);

-- Holders of the patients' loyalty card: the card number is the holder's hospital number.
CREATE TABLE tbCardMaster (
    HospNum varchar(8) COLLATE TSQL_CI PRIMARY KEY,
    IssueDate datetime
);
