// A window's statement that reads a work table only the embedded server has, and one that reads the receivable lines.
const char* const kLines = "SELECT Amount FROM Billing..tbTolvSOALines WHERE IDNum = ";
const char* const kLedger = "SELECT Amount FROM Billing..tbTolvLedger WHERE IDNum = "; // Billing..tbTolvPartition
