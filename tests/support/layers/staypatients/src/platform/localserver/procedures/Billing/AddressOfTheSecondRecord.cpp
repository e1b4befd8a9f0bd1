// A batch list naming its stays' patients with an address read from the second master record by hand.
const char* batch = "SELECT s.IDNum, m2.Address1 FROM Billing.tbTolvMaster s "
                    "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = s.HospNum";
