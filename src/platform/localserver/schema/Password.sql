-- The password database: employees as the other modules know them.
CREATE TABLE tbPasswordMaster (
    EmployeeID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    LastName varchar(50) COLLATE TSQL_CI,
    FirstName varchar(50) COLLATE TSQL_CI,
    MiddleName varchar(50) COLLATE TSQL_CI,
    -- The log-in of the receivables program: user name, salted password hash, department, rights.
    UserName varchar(20) COLLATE TSQL_CI,
    Position varchar(60) COLLATE TSQL_CI,
    PasswordHash varchar(200),
    DeptCode varchar(10) COLLATE TSQL_CI,
    UserSettings bit
);

CREATE TABLE tbPasswordMain (
    EmployeeID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    LastName varchar(50) COLLATE TSQL_CI,
    FirstName varchar(50) COLLATE TSQL_CI,
    MiddleName varchar(50) COLLATE TSQL_CI
);
