// The stay-kind check's own example of a window that asks the one rule, and converts a number that is no stay's.
QString LinesTable(const QString& stay)
{
    return staykind::IsInPatient(stay) ? "tbBillDailyBill" : "tbBillOPDailyOut";
}

qint64 Quantity(const QString& typed)
{
    bool numeric = false;
    return typed.trimmed().toLongLong(&numeric);
}
