// A hospital number told by a window itself: six digits by a regular expression, and the first six read as a number.
bool hospitalNumberByPattern(const QString& code)
{
    return code.size() >= 5 && QRegularExpression(QStringLiteral("^\\d{6}")).match(code).hasMatch();
}

bool hospitalNumberByValue(const QString& code)
{
    bool ok = false;
    code.left(6).toLongLong(&ok);
    return ok;
}

QString hospitalNumbersStatement()
{
    return QStringLiteral("SELECT AccountNum FROM Billing..tbTolvMaster WHERE LEFT(AccountNum, 6) NOT LIKE '%[^0-9]%'");
}

bool hospitalNumberByDigits(const QString& code)
{
    return QRegularExpression(QStringLiteral("^\\d\\d\\d\\d\\d\\d")).match(code).hasMatch();
}

bool hospitalNumberByCharacters(const QString& code)
{
    return code.size() > 4 && std::all_of(code.begin(), code.begin() + 6, [](QChar c) { return c.isDigit(); });
}

bool hospitalNumberByBoundedHead(const QString& code)
{
    const QString head = code.first(std::min<qsizetype>(6, code.size()));
    return std::all_of(head.begin(), head.end(), [](QChar c) { return c.isDigit(); });
}
