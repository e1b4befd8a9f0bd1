// A sample of the house check of names compared as stored: the first list compares the stored last name, the second
// the name as a box types it.
namespace sample {

const char* const asStored = "SELECT IDNum FROM Patient_Data.tbMaster p WHERE p.LastName LIKE ?1 || '%'";

const char* const typed = "WHERE %1"; // TypedNameCondition(QStringLiteral("p.LastName"), text, values)

} // namespace sample
