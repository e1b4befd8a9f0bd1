// The stay-kind check's own example of statements that write a stay's kind themselves: by the embedded server's
// function of the rule, and by a test of the number's digits.
const char* const kByFunction = "SELECT L.IDNum FROM Billing.tbTolvLedger L WHERE ar_patienttype(L.IDNum) = 'I'";
const char* const kByDigits = "SELECT IDNum FROM Billing..tbTolvMaster WHERE IDNum NOT LIKE '%[^0-9]%'";
