#pragma once

#include <QString>

// The written specifications of a stay's special-procedure and material lines.
namespace posting {

// "Billing..spTolv_SearchSpecialProcedures 'stay'"
QString SearchSpecialProceduresStatement(const QString& stay);
// "Billing..spTolv_SaveSpecialProcedureSpecification 'stay','ref','specification','revenue',amount,'request'"
// with the typed text trimmed and the amount text (grouped or not) as a plain number (1,234.50 as
// 1234.5, "" as 0).
QString SaveSpecificationStatement(const QString& stay, const QString& reference, const QString& specification,
                                   const QString& revenue, const QString& amountText, const QString& request);

} // namespace posting
