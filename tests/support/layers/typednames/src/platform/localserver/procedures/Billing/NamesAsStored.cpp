// A sample of the house check of names compared as stored: the first lists compare the stored name (a last name, a
// company's, a whole name), the last the name as a box types it; an assignment is no search.
namespace sample {

const char* const asStored = "SELECT IDNum FROM Patient_Data.tbMaster p WHERE p.LastName LIKE ?1 || '%'";

const char* const companyAsStored = "SELECT AccountNum FROM Build_File.tbCoCompany WHERE Company = ?1";

const char* const wholeNameAsStored = "AND (T.IDNum LIKE ?2 || '%' OR N.Name LIKE ?2 || '%')";

const char* const assigned = "UPDATE Patient_Data.tbMaster SET LastName = ?2 WHERE HospNum = ?1";

const char* const typed = "WHERE %1"; // TypedNameCondition(QStringLiteral("p.LastName"), text, values)

} // namespace sample
