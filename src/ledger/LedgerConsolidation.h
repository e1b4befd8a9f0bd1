#pragma once

#include <QString>

// The statements of the ledger's consolidation menu.
namespace ledger {

// "Billing..sp_Billing_CheckIfConsolidated 'stay'": any row means an out-patient visit is consolidated
// into the stay.
QString CheckIfConsolidatedStatement(const QString& admissionNumber);
// "Billing..sp_BILLING_UnConsolidate 'stay', 'hosp', 'employee'"
QString UnconsolidateStatement(const QString& admissionNumber, const QString& hospNum, const QString& employeeCode);
// The invoice, if any, that bills a line the stay's consolidation carried (into the stay, or off its visit): the
// receivable lines of the carried-over code under either's number.
QString InvoicedConsolidationStatement(const QString& admissionNumber);

} // namespace ledger
