// The doctor's rate read by a window itself: the table a character constant, the column an argument of arg().
const char* const kDoctors = "Build_File..tbCoDoctor";

double rateOf(db::Connection& connection, const QString& doctor)
{
    return connection
        .Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE DoctorID = %3")
                    .arg(QStringLiteral("WithholdingTax"), QLatin1String(kDoctors), db::Quote(doctor)))
        .toDouble();
}
