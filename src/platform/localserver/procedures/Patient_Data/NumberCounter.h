#pragma once

#include "platform/localserver/Registry.h"

namespace localserver::procedures {

// Takes the next number of a counter of Patient_Data..tbNumberCounter (created at 1 when missing) under
// the write lock, and gives it zero-padded to width digits. A number that no longer fits the width is an
// error rather than a cut (and duplicate) number.
QString NextPatientNumber(ProcedureContext& context, const QString& counter, int width);

// Registers a numbering procedure whose one output parameter (position 0) receives the next number.
void AddNumberingProcedure(const QString& name, const QString& counter, int width);

} // namespace localserver::procedures
