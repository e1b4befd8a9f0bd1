// The stay-kind check's own example of windows that decide a stay's kind themselves: by converting its number, by
// testing it as a number, by a pattern of digits, and by its first character.
QString LinesTable(const QString& stay)
{
    bool numeric = false;
    stay.trimmed().toLongLong(&numeric);
    return numeric ? "tbBillDailyBill" : "tbBillOPDailyOut";
}

QString PatientTable(const QString& AdmissionNumber)
{
    return lang::IsNumeric(AdmissionNumber) ? "tbPatient" : "tbOutPatient";
}

bool IsVisit(const QString& stayNumber)
{
    return stayNumber.startsWith(QLatin1Char('P'));
}

QString StaysTable(const QString& stay)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(stay).hasMatch() ? "Patient_Data.tbPatient" : "Patient_Data.tbOutPatient";
}
