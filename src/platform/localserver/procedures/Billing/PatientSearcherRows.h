#pragma once

#include "platform/localserver/Registry.h"

// The rows of the patient searcher's four procedures, which all take 'last name', 'hospital number',
// 'stay number'. A last name may be written "LAST, FIRST, MIDDLE": each part given is the beginning
// of that name. The numbers match exactly, or with the leading zeros of the stored number left out.
// Three empty values list every row. Each search is written so that an index serves it: the last name
// by its range on the name index, a number by its key or by the index of the number without its zeros.
namespace localserver::procedures {

// The rows of "column LIKE text || '%'" (% and _ are wildcards, ASCII letters match in either case) lie
// in a range of the column's text collation, which an index on the column serves: from the plain
// beginning of text (up to its first wildcard) to that beginning followed by the highest character.
// Returns that range as a condition and appends its two bounds to values (the condition's slots follow
// the values already there); "" when text has no plain beginning. The LIKE itself still decides.
QString PrefixRange(const QString& column, const QString& text, QList<QVariant>& values);

enum class SearcherKind {
    InPatients,
    OutPatients,
    AllStays,
    MasterFile
};

ProcedureResult SearchPatientRows(ProcedureContext& context, const Arguments& args, SearcherKind kind);

} // namespace localserver::procedures
