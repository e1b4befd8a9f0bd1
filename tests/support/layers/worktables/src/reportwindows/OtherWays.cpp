// A window outside the owner that sets the work table's rows, truncates it by two literals, and empties it through a
// lambda given the table's name.
static QString ZeroBalances()
{
    return QStringLiteral("UPDATE Billing..tbTolvReportRows SET Balance = 0 WHERE AccountNum = ''");
}

static QString EmptyRows()
{
    return QStringLiteral("TRUNCATE ") + QStringLiteral("TABLE Billing..tbTolvReportRows");
}

static void ClearWork(db::Connection& connection)
{
    auto clear = [&](const QString& table) { connection.Execute(QStringLiteral("DELETE FROM ") + table); };
    clear(QStringLiteral("Billing..tbTolvReportRows"));
}
