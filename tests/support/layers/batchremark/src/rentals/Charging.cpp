// The batch's insert names its remark among the values; the reader after it tells the month's rent by it.
const char* insert = "INSERT INTO Billing.tbCashAssessment (RefNum, Remarks) VALUES (?1, 'MONTHLY RENTAL')";
const char* read = "SELECT 1 FROM Billing.tbCashAssessment A WHERE A.RevenueID = '28' AND A.Remarks = 'MONTHLY RENTAL'";
