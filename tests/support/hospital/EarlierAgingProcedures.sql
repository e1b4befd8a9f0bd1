-- The aging procedures as an earlier version of sql/Upgrade.sql made them on the hospital's server (the text each was
-- created from, its quotes undoubled): they read the company's class from a column of its own (BusinessClass) and
-- every line under the account that owes it today. One procedure a batch.
CREATE PROCEDURE dbo.sp_TOLV_RepAgingReport
    @BeginDate datetime, @EndDate datetime, @AccountNum varchar(20) = NULL, @ClassCode varchar(10) = NULL,
    @Confined varchar(1) = NULL, @WithProfFee varchar(1) = NULL, @CutOff varchar(1) = NULL,
    @ByReceivedDate varchar(1) = NULL, @ByInvoiceDate varchar(1) = NULL
AS
SELECT A.AccountNum, A.IDNum, A.HospNum, A.InvoiceNum, A.ARDate, A.Balance, A.Age,
       CASE WHEN A.Age <= 30 THEN A.Balance ELSE 0 END AS Current0,
       CASE WHEN A.Age BETWEEN 31 AND 60 THEN A.Balance ELSE 0 END AS Days31,
       CASE WHEN A.Age BETWEEN 61 AND 90 THEN A.Balance ELSE 0 END AS Days61,
       CASE WHEN A.Age BETWEEN 91 AND 120 THEN A.Balance ELSE 0 END AS Days91,
       CASE WHEN A.Age > 120 THEN A.Balance ELSE 0 END AS Over120,
       ISNULL(C.Company, 'PERSONAL') AS Company, ISNULL(C.BusinessClass, '') AS BusinessClass,
       CASE WHEN C.AccountNum IS NULL THEN 'PERSONAL' ELSE ISNULL(B.Description, 'NOT CLASSIFIED') END AS ARType,
       LTRIM(RTRIM(ISNULL(M.LastName, '') + ', ' + ISNULL(M.FirstName, '') + ' ' + ISNULL(M.MiddleName, ''))) AS PatientName,
       LTRIM(RTRIM(ISNULL(M.Housestreet, '') + ' ' + ISNULL(M.Barangay, '') + ' ' + ISNULL(M.Town, ''))) AS Address,
       CONVERT(varchar(4), YEAR(A.ARDate)) AS ARYear, CONVERT(varchar(10), A.ARDate, 101) AS ARDay
FROM (SELECT S.AccountNum, S.IDNum, T.HospNum, S.InvoiceNum, S.ARDate, S.Balance,
             DATEDIFF(day, ISNULL(S.Invoiced, S.ARDate), CAST(@EndDate AS date)) AS Age
      FROM (SELECT L.AccountNum, L.IDNum, MAX(L.InvoiceNum) AS InvoiceNum, MIN(L.TransDate) AS ARDate,
                   ROUND(SUM(L.Amount), 4) AS Balance,
                   MIN(CASE WHEN IR.DateReceived < DATEADD(day, 1, CAST(@EndDate AS date)) THEN IR.DateReceived
                            WHEN IM.InvoiceDate < DATEADD(day, 1, CAST(@EndDate AS date)) THEN IM.InvoiceDate END) AS Invoiced
            FROM Billing.dbo.tbTolvLedger L
            LEFT JOIN Billing.dbo.tbTolvInvoiceReceived IR
                ON IR.InvoiceNum = L.InvoiceNum AND LTRIM(RTRIM(ISNULL(@ByReceivedDate, ''))) = '1'
            LEFT JOIN Billing.dbo.tbTolvInvoiceMaster IM
                ON IM.InvoiceNum = L.InvoiceNum AND LTRIM(RTRIM(ISNULL(@ByReceivedDate, ''))) <> '1'
                AND LTRIM(RTRIM(ISNULL(@ByInvoiceDate, ''))) = '1'
            WHERE (LTRIM(RTRIM(ISNULL(@AccountNum, ''))) = '' OR L.AccountNum = LTRIM(RTRIM(@AccountNum)))
              AND (L.TransDate < DATEADD(day, 1, CAST(@EndDate AS date))
                   OR UPPER(LTRIM(RTRIM(ISNULL(@CutOff, '')))) IN ('N', '0'))
              AND (LTRIM(RTRIM(ISNULL(@WithProfFee, ''))) <> '0'
                   OR ISNULL(L.Kind, (CASE WHEN L.RevenueID IS NULL THEN 'MOVE' ELSE (CASE WHEN L.RevenueID IN ('MC') THEN 'MEDICARE' WHEN L.RevenueID IN ('SD') THEN 'DEDUCTION' WHEN L.RevenueID IN ('SF') THEN 'FEEDEDUCTION' WHEN L.RevenueID IN ('EP') THEN 'CHARGE' WHEN L.RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN 'FEEPAYMENT' WHEN L.RevenueID IN ('MD', 'VT') AND (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'FEEPAYMENT' WHEN (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'PAYMENT' WHEN (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'P' THEN 'FEE' WHEN L.RevenueID IN ('MD') THEN 'FEE' ELSE 'CHARGE' END) END)) NOT IN ('FEE', 'FEEPAYMENT', 'FEEDEDUCTION'))
              AND L.IDNum IN (SELECT R.IDNum FROM Billing.dbo.tbTolvLedger R
                              WHERE R.TransDate >= CAST(@BeginDate AS date) AND R.TransDate < DATEADD(day, 1, CAST(@EndDate AS date)))
            GROUP BY L.AccountNum, L.IDNum
            HAVING MIN(L.TransDate) >= CAST(@BeginDate AS date)
               AND MIN(L.TransDate) < DATEADD(day, 1, CAST(@EndDate AS date))) S
      LEFT JOIN Billing.dbo.tbTolvMaster T ON T.IDNum = S.IDNum
      WHERE S.Balance <> 0) A
LEFT JOIN Build_File.dbo.tbCoCompany C ON C.AccountNum = A.AccountNum
LEFT JOIN Build_File.dbo.tbCoBusinessClass B ON B.Code = C.BusinessClass
LEFT JOIN Patient_Data.dbo.tbMaster M ON M.HospNum = A.HospNum
LEFT JOIN Patient_Data.dbo.tbPatient P ON P.IDNum = A.IDNum
WHERE (LTRIM(RTRIM(ISNULL(@ClassCode, ''))) = '' OR C.BusinessClass = LTRIM(RTRIM(@ClassCode)))
  AND (LTRIM(RTRIM(ISNULL(@Confined, ''))) <> '1'
       OR (P.IDNum IS NOT NULL AND (P.DcrDate IS NULL OR P.DcrDate >= DATEADD(day, 1, CAST(@EndDate AS date)))))
ORDER BY Company, A.AccountNum, PatientName, A.IDNum
GO
CREATE PROCEDURE dbo.TOLV_RepReceivableAging_ZUQ
    @Code varchar(20), @StartDate datetime, @EndDate datetime, @Kind int
AS
SELECT A.AccountNum, ISNULL(C.Company, 'PERSONAL') AS Company, ISNULL(C.BusinessClass, '') AS BusinessClass,
       A.IDNum, A.HospNum, LTRIM(RTRIM(ISNULL(M.LastName, '') + ', ' + ISNULL(M.FirstName, ''))) AS PatientName,
       A.ARDate, A.Balance,
       CASE WHEN A.Age <= 30 THEN A.Balance ELSE 0 END AS Current0,
       CASE WHEN A.Age BETWEEN 31 AND 60 THEN A.Balance ELSE 0 END AS Days31,
       CASE WHEN A.Age BETWEEN 61 AND 90 THEN A.Balance ELSE 0 END AS Days61,
       CASE WHEN A.Age BETWEEN 91 AND 120 THEN A.Balance ELSE 0 END AS Days91,
       CASE WHEN A.Age > 120 THEN A.Balance ELSE 0 END AS Over120
FROM (SELECT S.AccountNum, S.IDNum, T.HospNum, S.ARDate, S.Balance,
             DATEDIFF(day, S.ARDate, CAST(@EndDate AS date)) AS Age
      FROM (SELECT L.AccountNum, L.IDNum, MIN(L.TransDate) AS ARDate, ROUND(SUM(L.Amount), 4) AS Balance
            FROM Billing.dbo.tbTolvLedger L
            WHERE (@Kind IN (6, 12) OR (@Kind - 1) % 3 = 1 OR LTRIM(RTRIM(ISNULL(@Code, ''))) = ''
                   OR L.AccountNum = LTRIM(RTRIM(@Code)))
              AND L.TransDate < DATEADD(day, 1, CAST(@EndDate AS date))
              AND (@Kind >= 7 OR ISNULL(L.Kind, (CASE WHEN L.RevenueID IS NULL THEN 'MOVE' ELSE (CASE WHEN L.RevenueID IN ('MC') THEN 'MEDICARE' WHEN L.RevenueID IN ('SD') THEN 'DEDUCTION' WHEN L.RevenueID IN ('SF') THEN 'FEEDEDUCTION' WHEN L.RevenueID IN ('EP') THEN 'CHARGE' WHEN L.RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN 'FEEPAYMENT' WHEN L.RevenueID IN ('MD', 'VT') AND (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'FEEPAYMENT' WHEN (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'PAYMENT' WHEN (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'P' THEN 'FEE' WHEN L.RevenueID IN ('MD') THEN 'FEE' ELSE 'CHARGE' END) END)) NOT IN ('FEE', 'FEEPAYMENT', 'FEEDEDUCTION'))
              AND L.IDNum IN (SELECT R.IDNum FROM Billing.dbo.tbTolvLedger R
                              WHERE R.TransDate >= CAST(@StartDate AS date) AND R.TransDate < DATEADD(day, 1, CAST(@EndDate AS date)))
            GROUP BY L.AccountNum, L.IDNum
            HAVING MIN(L.TransDate) >= CAST(@StartDate AS date)) S
      LEFT JOIN Billing.dbo.tbTolvMaster T ON T.IDNum = S.IDNum
      WHERE S.Balance <> 0) A
LEFT JOIN Build_File.dbo.tbCoCompany C ON C.AccountNum = A.AccountNum
LEFT JOIN Patient_Data.dbo.tbMaster M ON M.HospNum = A.HospNum
WHERE (@Kind IN (6, 12) AND C.BusinessClass = LTRIM(RTRIM(@Code)))
   OR (@Kind NOT IN (6, 12) AND (@Kind - 1) % 3 = 1 AND C.AccountNum IS NULL)
   OR (@Kind NOT IN (6, 12) AND (@Kind - 1) % 3 <> 1)
ORDER BY Company, A.AccountNum, A.ARDate, A.IDNum
GO
