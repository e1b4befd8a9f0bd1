// A window that ends a period itself: a moment before the next day starts, and the day's last instant.
QString lastInstantOf(const QDate& day)
{
    return day.addDays(1).startOfDay().addMSecs(-3).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QDateTime periodEnd(const QDate& day)
{
    return day.endOfDay();
}

QDateTime periodEndByMilliseconds(const QDate& day)
{
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(86399999));
}

QDateTime periodEndByADay(const QDate& day)
{
    return day.startOfDay().addMSecs(24 * 60 * 60 * 1000 - 3);
}

QDateTime periodEndByTheEpoch(const QDate& day)
{
    return QDateTime::fromMSecsSinceEpoch(day.addDays(1).startOfDay().toMSecsSinceEpoch() - 1);
}
