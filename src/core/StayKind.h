#pragma once

#include <QString>

// Whether a stay number names an in-patient admission or an out-patient visit. Admissions are numbered
// by the admitting office (digits); visits get "P" and a number. The in-patient family of tables and
// procedures serves a numeric stay number (surrounding blanks allowed, as every numeric box of the
// program reads them), the out-patient family any other. The data classes alone choose their
// out-patient procedures by the number's form instead (ModFunctionsBasic::IsOutPatientNumber).
namespace staykind {

bool IsInPatient(const QString& stayNumber);
// "I" for an in-patient stay, "O" for a visit: the patient type that the posting procedures take.
QString PatientType(const QString& stayNumber);
// The procedure that totals a stay's bill, chosen by the number's form as it stands: "P" first (a
// visit numbered by the out-patient office) the QERN variant, "B" last the out-patient variant, any
// other the admission's own. The first two take no blank before the number.
QString ConfinementBillStatement(const QString& stayNumber);

} // namespace staykind
