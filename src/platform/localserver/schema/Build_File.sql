-- The build files: companies, addresses, doctors, tenants, revenue codes and their look-ups.
-- Declared types are the hospital server's; text compares case-insensitively, trailing blanks ignored.

CREATE TABLE tbCoCompany (
    AccountNum varchar(20) COLLATE TSQL_CI PRIMARY KEY,
    Company varchar(100) COLLATE TSQL_CI,
    Class varchar(10) COLLATE TSQL_CI,
    isControlNum bit,
    Status varchar(1) COLLATE TSQL_CI,  -- 'A' active, 'I' inactive; NULL counts as active
    Housestreet varchar(100) COLLATE TSQL_CI,
    Barangay varchar(100) COLLATE TSQL_CI,
    ZipCode varchar(10) COLLATE TSQL_CI,
    -- The company's profile, as the company build file shows it.
    TIN varchar(30) COLLATE TSQL_CI,
    VAT varchar(30) COLLATE TSQL_CI,
    Phone varchar(30) COLLATE TSQL_CI,
    Fax varchar(30) COLLATE TSQL_CI,
    CardCode varchar(20) COLLATE TSQL_CI,
    EmployeeID varchar(20) COLLATE TSQL_CI,
    ContactPerson varchar(60) COLLATE TSQL_CI,
    Position varchar(60) COLLATE TSQL_CI,
    Officer varchar(60) COLLATE TSQL_CI,
    CreditLimit money,
    CompanyDiscount money
);

CREATE TABLE tbcoAddress (
    ZipCode varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Town varchar(60) COLLATE TSQL_CI,
    Province varchar(60) COLLATE TSQL_CI
);

CREATE TABLE tbCoReligion (
    ReligionID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Religion varchar(60) COLLATE TSQL_CI
);

CREATE TABLE tbCoNationality (
    NationalityID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Nationality varchar(60) COLLATE TSQL_CI
);

CREATE TABLE tbCoDoctorBill (
    DoctorBillID int PRIMARY KEY,
    DoctorID varchar(10) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Amount money
);

CREATE TABLE tbCoDoctor (
    DoctorID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    LastName varchar(50) COLLATE TSQL_CI,
    FirstName varchar(50) COLLATE TSQL_CI,
    MiddleName varchar(50) COLLATE TSQL_CI,
    isResident bit,
    -- Where the doctor's fees are remitted, and the tax withheld from them in per cent.
    BankAccount varchar(20) COLLATE TSQL_CI,
    WithholdingTax numeric(5,2),
    -- The doctor build file's record: profile, clinic schedule (schedday7 is Sunday), flags and the
    -- three specializations.
    commoncode varchar(4) COLLATE TSQL_CI,
    doctoraddress varchar(35) COLLATE TSQL_CI,
    CardCode varchar(40) COLLATE TSQL_CI,
    DoctorInfo varchar(50) COLLATE TSQL_CI,
    Birthday datetime,
    EmailAdd varchar(35) COLLATE TSQL_CI,
    PhilHealthNum varchar(20) COLLATE TSQL_CI,
    PMANum varchar(20) COLLATE TSQL_CI,
    TinNum varchar(20) COLLATE TSQL_CI,
    CellNum varchar(35) COLLATE TSQL_CI,
    schedday1 varchar(100) COLLATE TSQL_CI,
    schedday2 varchar(100) COLLATE TSQL_CI,
    schedday3 varchar(100) COLLATE TSQL_CI,
    schedday4 varchar(100) COLLATE TSQL_CI,
    schedday5 varchar(100) COLLATE TSQL_CI,
    schedday6 varchar(100) COLLATE TSQL_CI,
    schedday7 varchar(100) COLLATE TSQL_CI,
    iscourtesy bit,
    Visiting varchar(1) COLLATE TSQL_CI,
    isForOpdCheckup varchar(1) COLLATE TSQL_CI,
    HouseCase varchar(1) COLLATE TSQL_CI,
    Sex varchar(1),
    TelNo varchar(20) COLLATE TSQL_CI,
    License varchar(20) COLLATE TSQL_CI,
    PMCC varchar(30) COLLATE TSQL_CI,
    TaxNumber varchar(20) COLLATE TSQL_CI,
    Status varchar(1),
    Title varchar(40) COLLATE TSQL_CI,
    SpecializationID varchar(4) COLLATE TSQL_CI,
    SpecializationID2 varchar(4) COLLATE TSQL_CI,
    SpecializationID3 varchar(4) COLLATE TSQL_CI,
    DrClinic varchar(20) COLLATE TSQL_CI,
    CategoryID varchar(4) COLLATE TSQL_CI,
    ClinicInfo varchar(500) COLLATE TSQL_CI,
    -- The clinic-rental terms the rental assessment works from.
    GrossRental money,
    LightBill money,
    TelBill money,
    WaterBill money,
    Cable money,
    RoomId varchar(10) COLLATE TSQL_CI,
    RentalWTax money,
    ElectricRate money,
    RentalVAT money
);

CREATE TABLE tbCoSpecialization (
    SpecializationID varchar(4) COLLATE TSQL_CI PRIMARY KEY,
    Specialization varchar(35) COLLATE TSQL_CI
);

CREATE TABLE tbCoTenant (
    TenantID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Name varchar(100) COLLATE TSQL_CI
);

CREATE TABLE tbCoRevenueCode (
    RevenueID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    ItemName varchar(100) COLLATE TSQL_CI,
    isFinancialReport bit,
    RecordStatus varchar(1) COLLATE TSQL_CI,
    -- How a charge of the code is posted: by inventory item ('Y'), from which location, debit or credit,
    -- its ledger group and its receivable and receivable-adjustment codes.
    WithItems varchar(1) COLLATE TSQL_CI,
    LocationID varchar(10) COLLATE TSQL_CI,
    DrCr varchar(1) COLLATE TSQL_CI,
    LGRP varchar(10) COLLATE TSQL_CI,
    ARCode varchar(10) COLLATE TSQL_CI,
    ARAdjustCode varchar(10) COLLATE TSQL_CI,
    -- The statement group of the code's charges: 1 room and board, 2 drugs and medicines, 3 laboratory,
    -- X-ray and others, 4 operating room; any other value the revenue charges.
    MedicareType varchar(10) COLLATE TSQL_CI,
    -- 'Y' for a revenue that clinic space is assessed under (rent, electricity, utilities).
    RentalActive varchar(1) COLLATE TSQL_CI
);

CREATE TABLE tbCoDocCategory (
    CategoryID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Category varchar(60) COLLATE TSQL_CI
);

CREATE TABLE tbCoStation (
    StationID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Station varchar(60) COLLATE TSQL_CI,
    Status varchar(1) COLLATE TSQL_CI
);

CREATE TABLE tbCoBusinessClass (
    Code varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Description varchar(60) COLLATE TSQL_CI
);

-- Departments: their code, name, revenue code and amount.
CREATE TABLE tbCoDepartment (
    DepartmentID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Department varchar(60) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    Amount money
);

-- The exams and other chargeable items of the hospital's sections, with their prices by rate class.
CREATE TABLE tbCoExam (
    RevenueID varchar(10) COLLATE TSQL_CI,
    ExamID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    RateA money, RateB money, RateC money, RateD money,
    RateE money, RateF money, RateG money, RateH money,
    ProfFeeA money, ProfFeeB money, ProfFeeC money, ProfFeeD money, ProfFeeE money,
    PRIMARY KEY (RevenueID, ExamID)
);

-- The sections of a revenue code.
CREATE TABLE tbCoSection (
    SectionID varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    Section varchar(60) COLLATE TSQL_CI,
    PRIMARY KEY (SectionID, RevenueID)
);

-- Rooms with their class and daily rate.
CREATE TABLE tbcoRoom (
    RoomID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    RoomClassID varchar(10) COLLATE TSQL_CI,
    RoomRate money
);

-- Section heads who certify statements and letters.
CREATE TABLE tbCoSectionHead (
    Code varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Name varchar(60) COLLATE TSQL_CI,
    Title varchar(60) COLLATE TSQL_CI,
    Status varchar(1) COLLATE TSQL_CI  -- 'Y' active
);

-- Barangays with their collection zone and collector.
CREATE TABLE tbCoBarangay (
    Barangay varchar(60) COLLATE TSQL_CI PRIMARY KEY,
    Zone varchar(10) COLLATE TSQL_CI,
    CollectorID varchar(10) COLLATE TSQL_CI
);

-- Admission packages a stay may be on (Patient_data..tbpatient2 / tboutpatient PackageID).
-- Admission packages; a package for one sex carries it in Gender ('M' or 'F'), one for both leaves it empty.
CREATE TABLE tbCoAdmPackage (
    PackageID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    Package varchar(100) COLLATE TSQL_CI,
    Gender varchar(1) COLLATE TSQL_CI
);
-- The items a package includes, with the package's price (TotalGross) on each; items of one group code
-- (other than 0 or empty) stand for one another.
CREATE TABLE tbcoadmpackage_items (
    PackageID varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Amount money,
    Qty numeric(18,2),
    GroupCode varchar(10) COLLATE TSQL_CI,
    TotalGross money
);

-- The discount types and the rates of each by revenue code: the rate (percent), whether it applies to the
-- charges net of PhilHealth, the special rate (percent); on the RA row, the room classes covered, the
-- covered days and the percentage beyond them.
CREATE TABLE tbcoDiscountType (
    DiscountCode varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    DiscountName varchar(100) COLLATE TSQL_CI,
    RecordStatus varchar(1) COLLATE TSQL_CI
);
CREATE TABLE tbcoDiscountRates (
    discounttype varchar(10) COLLATE TSQL_CI,
    revenueid varchar(10) COLLATE TSQL_CI,
    Rate numeric(18,4),
    NetOfPHIC varchar(1) COLLATE TSQL_CI,
    SpecialRate numeric(18,4),
    AccountNum varchar(20) COLLATE TSQL_CI,
    isOPD bit,
    isWard bit,
    issemiPrivate bit,
    isPrivate bit,
    isSuite bit,
    NoofDays int,
    BeyondDiscount numeric(18,4)
);
-- Per-item rates (percent) of a discount type for single items.
CREATE TABLE tbCoDiscount_PerItem (
    DiscountCode varchar(10) COLLATE TSQL_CI,
    RevenueID varchar(10) COLLATE TSQL_CI,
    ExamID varchar(20) COLLATE TSQL_CI,
    Rate numeric(18,4)
);

-- The items that may be assessed under each rental revenue, with their standard price.
CREATE TABLE tbCoRentalItem (
    RevenueID varchar(10) COLLATE TSQL_CI,
    ItemID varchar(20) COLLATE TSQL_CI,
    Description varchar(100) COLLATE TSQL_CI,
    Price money
);
