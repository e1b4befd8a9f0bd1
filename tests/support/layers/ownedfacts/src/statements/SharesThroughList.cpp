// A window whose statement names the partition's table by a list of its name's parts joined.
QString sharesOfStay(const QString& stay)
{
    static const QStringList partitions{QStringLiteral("Billing"), QString(), QStringLiteral("tbTolvPartition")};
    return QStringLiteral("SELECT AccountNum, HospBill FROM %1 WHERE IDNum = ?1")
        .arg(partitions.join(QLatin1Char('.')));
}
