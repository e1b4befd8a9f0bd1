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
