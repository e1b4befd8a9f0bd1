// A window that reads a line's class from its row's field and compares it itself.
bool creditLine(db::Recordset& row)
{
    return lang::ToText(row[QStringLiteral("DrCr")]).trimmed() == QLatin1String("C");
}
