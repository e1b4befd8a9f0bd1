-- The payroll database: pay periods.
CREATE TABLE TbCPayrollPeriod (
    PayrollDate datetime
);

-- The salary deductions the payroll has taken, one row per stay, employee and payroll date; the amount is the
-- instalment of the program's preparation (documents::SalaryDeductedSql).
CREATE TABLE tbhsalarydeduction (
    IDnum varchar(10) COLLATE TSQL_CI,
    empnum varchar(20) COLLATE TSQL_CI,
    Payrolldate datetime
);
