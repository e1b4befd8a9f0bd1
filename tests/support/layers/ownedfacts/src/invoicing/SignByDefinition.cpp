// A window's statement that signs a line through the definition.
const QString kSlip = "SELECT sum(" + receivable::OwedSql(QString()) + ") FROM Billing..tbBillOPDailyOut";
