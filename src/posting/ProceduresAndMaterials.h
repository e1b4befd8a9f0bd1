#pragma once

#include "platform/lang/Currency.h"

#include <QString>

// The written specifications of a stay's special-procedure and material lines.
namespace posting {

// "Billing..spTolv_SearchSpecialProcedures 'stay'"
QString SearchSpecialProceduresStatement(const QString& stay);
// "Billing..spTolv_SaveSpecialProcedureSpecification 'stay','ref','specification','revenue',amount,'request'"
// with the typed text trimmed and the amount as a plain number (1234.5, 0).
QString SaveSpecificationStatement(const QString& stay, const QString& reference, const QString& specification,
                                   const QString& revenue, lang::Currency amount, const QString& request);

} // namespace posting
