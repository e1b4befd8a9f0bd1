// A procedure that tells a stay's kind by the in-patients' register missing its number.
QString kindsStatement()
{
    return QStringLiteral("SELECT M.IDNum, CASE WHEN P.IDNum IS NULL THEN 'O' ELSE 'I' END AS PatientType FROM "
                          "Billing..tbTolvMaster M LEFT JOIN Patient_Data..tbPatient P ON P.IDNum = M.IDNum");
}
