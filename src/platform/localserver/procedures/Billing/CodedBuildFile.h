#pragma once

#include "platform/localserver/Registry.h"

#include <QString>

// The small build files kept by code with a name, a third text and an active mark ("Y" or "N"): the
// cash collectors and the section heads. Their list procedures return the four columns in this order;
// their save procedures insert the code when it is new and otherwise change the row.
namespace localserver::procedures {

struct CodedBuildFile {
    QString table;       // "Billing.tbCashCollector"
    QString codeColumn;  // "CollectorID"
    QString thirdColumn; // "ShortName"
};

// Every row by code: Code, Name, the third column under its own name, Status.
ProcedureResult LoadCodedBuildFile(ProcedureContext& context, const CodedBuildFile& file);

// 'code', 'name', 'third', 'status'. A blank code is refused; the code is kept trimmed.
ProcedureResult SaveCodedBuildFile(ProcedureContext& context, const CodedBuildFile& file, const Arguments& args);

} // namespace localserver::procedures
