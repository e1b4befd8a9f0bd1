-- The accounting database: vendors.
CREATE TABLE VEND (
    VENDORID varchar(10) COLLATE TSQL_CI PRIMARY KEY,
    VendorName varchar(100) COLLATE TSQL_CI,
    VendorClass varchar(1) COLLATE TSQL_CI
);
