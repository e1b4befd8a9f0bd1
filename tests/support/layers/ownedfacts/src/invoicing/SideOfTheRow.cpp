// A window that reads a line's class from its row's field and compares it itself.
bool creditLine(db::Recordset& row)
{
    return lang::ToText(row[QStringLiteral("DrCr")]).trimmed() == QLatin1String("C");
}

// The entry grid's class of a row tested by its first character.
bool doctorsRow(int row)
{
    return Cell(row, colDrCr).startsWith(QLatin1Char('P'));
}

// A window that reads a line's class from its row's field by its first character.
bool paymentLine(db::Recordset& row)
{
    return lang::ToText(row[QStringLiteral("DrCr")]).startsWith(QLatin1Char('P'));
}
