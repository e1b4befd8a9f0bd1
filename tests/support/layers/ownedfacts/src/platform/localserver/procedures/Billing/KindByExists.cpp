// A procedure that tells a stay's kind by the in-patients' register holding its number.
QString kindStatement()
{
    return QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbPatient P WHERE P.IDNum = ?1) "
                          "THEN 'I' ELSE 'O' END AS PatientType");
}
