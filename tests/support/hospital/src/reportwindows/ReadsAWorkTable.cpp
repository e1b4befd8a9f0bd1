// A window's statement that reads a work table only the embedded server has, one that reads the receivable lines,
// and one that reads a column of the receivable lines the hospital's table lacks.
const char* const kLines = "SELECT Amount FROM Billing..tbTolvSOALines WHERE IDNum = ";
const char* const kLedger = "SELECT Amount FROM Billing..tbTolvLedger WHERE IDNum = "; // Billing..tbTolvPartition
QString DatedLines(const QString& stay)
{
    return "SELECT L.Amount, L.TransDate FROM Billing..tbTolvLedger L WHERE L.IDNum = '" + stay + "' AND L.Amount <> " +
           QString::number(0);
}
