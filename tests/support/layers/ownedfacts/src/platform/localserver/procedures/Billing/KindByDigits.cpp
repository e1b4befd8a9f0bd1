// A procedure that tells a stay's kind by its digits itself: each character's class, and the number it reads as.
QString billLinesOf(const QString& stay)
{
    return std::none_of(stay.begin(), stay.end(), [](QChar c) { return !c.isDigit(); }) ? QStringLiteral("I")
                                                                                        : QStringLiteral("O");
}

QString patientTypeOf(const QString& stay)
{
    return stay.trimmed().toULong(nullptr, 10) > 0 ? QStringLiteral("I") : QStringLiteral("O");
}
