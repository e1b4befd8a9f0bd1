-- The account that keeps what a stay's partition does not give away, the first found of: the primary account of its
-- partition, the account of its admission or visit, of its receivable header, and the patient's own account (the
-- hospital number); a blank account counts as none, and NULL when none is found. A line that names no account of its
-- own is owed by this account.
-- The program's one rule of a stay's remainder account (platform/receivable/LineAccount.h), for the procedures written
-- in T-SQL: the hospital's server runs the function, the embedded server reads each call as this expression over its
-- argument. StayAccountFunction.ReturnsTheProgramsOneRule keeps the two the same.
CREATE OR ALTER FUNCTION dbo.fnTolvStayAccount (@IDNum varchar(10))
RETURNS varchar(20)
AS
BEGIN
    RETURN coalesce(
        (SELECT max(ltrim(rtrim(AccountNum))) FROM Billing.dbo.tbTolvPartition
         WHERE IDNum = @IDNum AND ltrim(rtrim(AccountNum)) <> '' AND IsPrimary = 1),
        (SELECT max(ltrim(rtrim(AccountNum))) FROM Patient_Data.dbo.tbPatient
         WHERE IDNum = @IDNum AND ltrim(rtrim(AccountNum)) <> ''),
        (SELECT max(ltrim(rtrim(AccountNum))) FROM Patient_Data.dbo.tbOutPatient
         WHERE IDNum = @IDNum AND ltrim(rtrim(AccountNum)) <> ''),
        (SELECT max(ltrim(rtrim(AccountNum))) FROM Billing.dbo.tbTolvMaster
         WHERE IDNum = @IDNum AND ltrim(rtrim(AccountNum)) <> ''),
        (SELECT max(ltrim(rtrim(HospNum))) FROM Patient_Data.dbo.tbPatient
         WHERE IDNum = @IDNum AND ltrim(rtrim(HospNum)) <> ''),
        (SELECT max(ltrim(rtrim(HospNum))) FROM Patient_Data.dbo.tbOutPatient
         WHERE IDNum = @IDNum AND ltrim(rtrim(HospNum)) <> ''))
END
GO
