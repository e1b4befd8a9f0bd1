#pragma once

#include "platform/receivable/StayKind.h"

#include <QString>

// The kind of a stay (IsInPatient, PatientType) is decided in platform/receivable/StayKind.h, where the embedded
// server's procedures read it too. The data classes alone choose their out-patient procedures by the number's form
// instead (ModFunctionsBasic::IsOutPatientNumber).
namespace staykind {

// The procedure that totals a stay's bill, chosen by the number's form as it stands: "P" first (a
// visit numbered by the out-patient office) the QERN variant, "B" last the out-patient variant, any
// other the admission's own. The first two take no blank before the number.
QString ConfinementBillStatement(const QString& stayNumber);

} // namespace staykind
