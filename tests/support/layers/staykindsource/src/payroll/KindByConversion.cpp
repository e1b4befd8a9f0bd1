// The stay-kind check's own example of windows that decide a stay's kind themselves: by converting its number, by
// testing it as a number, and by its first character.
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
