-- The nursing-station database: discharge notices.
CREATE TABLE tbNurseDischargeNotice (
    IDNum varchar(10) COLLATE TSQL_CI,
    NoticeDate datetime
);
