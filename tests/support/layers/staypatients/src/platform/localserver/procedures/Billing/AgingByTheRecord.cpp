// The aging as it read a stay's patient: the number from the stay's record, the name and address from the first master
// record alone. A stay registered with its opening balance printed as ",".
const char* aging = "SELECT A.IDNum, trim(ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '')) AS PatientName, "
                    "trim(ifnull(M.Housestreet, '') || ' ' || ifnull(M.Barangay, '')) AS Address FROM (SELECT "
                    "L.IDNum, (SELECT S.HospNum FROM Patient_Data.tbPatient S WHERE S.IDNum = L.IDNum) AS HospNum "
                    "FROM Billing.tbTolvLedger L) A LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = A.HospNum";
