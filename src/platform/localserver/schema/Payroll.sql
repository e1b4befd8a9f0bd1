-- The payroll database: pay periods.
CREATE TABLE TbCPayrollPeriod (
    PayrollDate datetime
);

-- The salary deductions the payroll has taken, one row per stay, employee and payroll date.
CREATE TABLE tbhsalarydeduction (
    IDnum varchar(10) COLLATE TSQL_CI,
    empnum varchar(20) COLLATE TSQL_CI,
    Payrolldate datetime,
    Amount money
);
