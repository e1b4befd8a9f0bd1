#pragma once

#include "platform/localserver/Registry.h"

// The rows of the patient searcher's four procedures, which all take 'last name', 'hospital number',
// 'stay number'. A last name may be written "LAST, FIRST, MIDDLE": each part given is the beginning
// of that name. The numbers match exactly, or with the leading zeros of the stored number left out.
// Three empty values list every row.
namespace localserver::procedures {

enum class SearcherKind { InPatients, OutPatients, AllStays, MasterFile };

ProcedureResult SearchPatientRows(ProcedureContext& context, const Arguments& args, SearcherKind kind);

} // namespace localserver::procedures
