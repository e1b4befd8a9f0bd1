// The master file window's own person, read by the hospital number the call names: no stay.
const char* person = "SELECT m.LastName, m2.Address1 FROM Patient_Data.tbMaster m "
                     "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = m.HospNum WHERE m.HospNum = ?1";
