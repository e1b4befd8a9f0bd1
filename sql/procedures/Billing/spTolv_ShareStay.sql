-- Moves the shares of a stay's stored partition to their accounts (@IDNum the stay), inside its caller's transaction
-- (the partition's reset, the partition's save). What each account other than the primary one holds of the
-- partition's shares (its lines of LineTable 'P') is brought to its share in the partition, from the primary account:
-- nothing moves for an account already holding its share, so saving one partition again moves nothing. A share moves
-- on each of the stay's two sides apart, so that what an account owes of the hospital bill alone is its hospital-bill
-- share: the doctors' part (ProfFee) as the doctors' fees it is (kind FEE), the rest as a move of the hospital bill (a
-- line of no code, whose kind the one definition of a line's meaning tells). An account that leaves the partition (a
-- reset, or a partition saved without it) gives its share back but keeps what it paid of it: so much of the share
-- comes back to it as a move of the stay's account (LineTable 'A'), and the primary account is not billed again for
-- what the other paid. The primary account keeps what the partition does not give away: the primary row of the
-- partition, else the account of the stay's record or header, else the patient's own.
CREATE OR ALTER PROCEDURE dbo.spTolv_ShareStay
    @IDNum varchar(10)
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    DECLARE @Stay varchar(10) = LTRIM(RTRIM(ISNULL(@IDNum, '')));
    DECLARE @Primary varchar(20), @Now datetime;
    SET @Primary = ISNULL(dbo.fnTolvStayAccount(@Stay), '');
    SET @Now = GETDATE();

    -- Each move: an account's share on each side (H the hospital bill, F the doctors' fees) less what it holds of it
    -- already. First what an account that left the partition paid of its share beyond what it still owes on that
    -- side: it stays its own (the account's line and the primary account's, read together before either is written).
    INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, Kind)
    SELECT @Stay, CASE WHEN R.Giver = 1 THEN X.AccountNum ELSE @Primary END, 'ACCOUNT',
           CASE WHEN R.Giver = 1 THEN X.Kept ELSE -X.Kept END, @Now, 'A', CASE WHEN X.Side = 'F' THEN 'FEE' END
    FROM (SELECT M.AccountNum, M.Side, -M.Amount - (CASE WHEN ISNULL(O.Owed, 0) > 0 THEN O.Owed ELSE 0 END) AS Kept
          FROM (SELECT S.AccountNum, S.Side, SUM(S.Amount) AS Amount
          FROM (SELECT UPPER(LTRIM(RTRIM(P.AccountNum))) AS AccountNum, 'H' AS Side,
                       ISNULL(P.Amount, 0) - ISNULL(P.ProfFee, 0) AS Amount
                FROM Billing..tbTolvPartition P WHERE P.IDNum = @Stay AND ISNULL(P.IsPrimary, 0) = 0
                UNION ALL
                SELECT UPPER(LTRIM(RTRIM(P.AccountNum))), 'F', ISNULL(P.ProfFee, 0)
                FROM Billing..tbTolvPartition P WHERE P.IDNum = @Stay AND ISNULL(P.IsPrimary, 0) = 0
                UNION ALL
                SELECT UPPER(LTRIM(RTRIM(H.AccountNum))), CASE WHEN H.Kind = 'FEE' THEN 'F' ELSE 'H' END, -H.Amount
                FROM Billing..tbTolvLedger H WHERE H.IDNum = @Stay AND H.LineTable = 'P') S
          GROUP BY S.AccountNum, S.Side) M
          LEFT JOIN (SELECT K.AccountNum, K.Side, SUM(K.Amount) AS Owed
                     FROM (SELECT UPPER(LTRIM(RTRIM(L.AccountNum))) AS AccountNum, L.Amount,
                                  CASE WHEN COALESCE(L.Kind,
                                                     (CASE WHEN L.RevenueID IS NULL THEN 'MOVE' ELSE (CASE WHEN L.RevenueID IN ('MC') THEN 'MEDICARE' WHEN L.RevenueID IN ('SD') THEN 'DEDUCTION' WHEN L.RevenueID IN ('SF') THEN 'FEEDEDUCTION' WHEN L.RevenueID IN ('EP') THEN 'CHARGE' WHEN L.RevenueID IN ('FP', 'WD', '66', 'RD', 'FD') THEN 'FEEPAYMENT' WHEN L.RevenueID IN ('MD', 'VT') AND (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'FEEPAYMENT' WHEN (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'C' THEN 'PAYMENT' WHEN (CASE WHEN L.Amount < 0 THEN 'C' ELSE 'D' END) = 'P' THEN 'FEE' WHEN L.RevenueID IN ('MD') THEN 'FEE' ELSE 'CHARGE' END) END))
                                            IN ('FEE', 'FEEPAYMENT', 'FEEDEDUCTION') THEN 'F' ELSE 'H' END AS Side
                           FROM Billing..tbTolvLedger L WHERE L.IDNum = @Stay) K
                     GROUP BY K.AccountNum, K.Side) O ON O.AccountNum = M.AccountNum AND O.Side = M.Side
          WHERE M.Amount < 0 AND M.AccountNum <> UPPER(@Primary)
            AND M.AccountNum NOT IN (SELECT UPPER(LTRIM(RTRIM(P.AccountNum))) FROM Billing..tbTolvPartition P
                                     WHERE P.IDNum = @Stay AND ISNULL(P.IsPrimary, 0) = 0)) X
    CROSS JOIN (SELECT 1 AS Giver UNION ALL SELECT 0) R
    WHERE X.Kept > 0;

    -- Then each move itself, from the primary account (the lines of 'A' count in no share).
    INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, Kind)
    SELECT @Stay, CASE WHEN R.Giver = 1 THEN M.AccountNum ELSE @Primary END, 'PARTITION',
           CASE WHEN R.Giver = 1 THEN M.Amount ELSE -M.Amount END, @Now, 'P', CASE WHEN M.Side = 'F' THEN 'FEE' END
    FROM (SELECT S.AccountNum, S.Side, SUM(S.Amount) AS Amount
          FROM (SELECT UPPER(LTRIM(RTRIM(P.AccountNum))) AS AccountNum, 'H' AS Side,
                       ISNULL(P.Amount, 0) - ISNULL(P.ProfFee, 0) AS Amount
                FROM Billing..tbTolvPartition P WHERE P.IDNum = @Stay AND ISNULL(P.IsPrimary, 0) = 0
                UNION ALL
                SELECT UPPER(LTRIM(RTRIM(P.AccountNum))), 'F', ISNULL(P.ProfFee, 0)
                FROM Billing..tbTolvPartition P WHERE P.IDNum = @Stay AND ISNULL(P.IsPrimary, 0) = 0
                UNION ALL
                SELECT UPPER(LTRIM(RTRIM(H.AccountNum))), CASE WHEN H.Kind = 'FEE' THEN 'F' ELSE 'H' END, -H.Amount
                FROM Billing..tbTolvLedger H WHERE H.IDNum = @Stay AND H.LineTable = 'P') S
          GROUP BY S.AccountNum, S.Side) M
    CROSS JOIN (SELECT 1 AS Giver UNION ALL SELECT 0) R
    WHERE M.AccountNum <> UPPER(@Primary) AND M.Amount <> 0;
END
GO
