// A window that reads an account's share through a constant naming the table and a CONCAT of its column, and ends
// its period at the clock's last second.
const QString kShares = QStringLiteral("Billing..tbTolvPartition");

QString shareStatement(const QString& stay)
{
    const QDateTime end(QDate::currentDate(), QTime(23, 59, 59));
    return QStringLiteral("SELECT CONCAT(S.HospBill, '') FROM %1 S WHERE S.IDNum = %2").arg(kShares, db::Quote(stay));
}
