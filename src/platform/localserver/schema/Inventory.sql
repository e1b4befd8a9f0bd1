-- The inventory database: stock cards of charged items.
CREATE TABLE tbinvstockcard (
    IDNum varchar(10) COLLATE TSQL_CI,
    CutOffDate datetime
);
