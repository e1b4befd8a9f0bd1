// A window that tells whether a posting holds a fee line by the line's document mark read from its row.
bool held(db::Recordset& line)
{
    return !lang::ToText(line[QStringLiteral("DisbDocNumber")]).trimmed().isEmpty();
}
