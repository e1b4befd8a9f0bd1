-- The inventory database: stock cards of charged items.
CREATE TABLE tbinvstockcard (
    IDNum varchar(10) COLLATE TSQL_CI,
    CutOffDate datetime,
    RefNum varchar(20) COLLATE TSQL_CI,     -- the pharmacy or supply-room charge slip of the line
    AccountNum varchar(20) COLLATE TSQL_CI  -- the account the slip is charged to
);
-- A transmittal checks every stay it bills for stock-card lines not cut off yet, one stay at a time.
CREATE INDEX ixInvStockcardStay ON tbinvstockcard (IDNum);
