-- The payroll database: pay periods.
CREATE TABLE TbCPayrollPeriod (
    PayrollDate datetime
);
