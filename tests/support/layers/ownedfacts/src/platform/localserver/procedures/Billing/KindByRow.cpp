// A procedure that tells a stay's kind by whether the in-patients' register returns a row of it.
QString kindOf(ProcedureContext& context, const QString& stay)
{
    return context.Scalar(QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IDNum = ?1"), {stay}).isNull()
               ? QStringLiteral("O")
               : QStringLiteral("I");
}
