#pragma once

#include "platform/localserver/Registry.h"

#include <QStringList>

// The stay's billed lines as the discount computation lists them, shared by its item searches.
namespace localserver::procedures {

// The billed lines of a stay ('stay', '', 'type') grouped by revenue code (doctors' fees by doctor), or, per item,
// the lines that Billing_InsertSeniorDiscount prepared for the type. Named columns: RevenueID,
// Description, Charges, PHIC, ReportItem ('Y' on a line with charges to discount), ReportOrder, Itemid,
// LocationID, IsSpecial ('1' for an item with a per-item rate of the type), ComputedVat (CS and PH),
// SeniorDiscount (as BilledByRevenueSql gives it, or its item's part), StockHolder and GSISDiscount (the type's rate on
// the charges, and on the charges net of PhilHealth).
// `revenues` narrows the lines to a category of "Sub Per Item" (an SQL condition on l.RevenueID); WardRate
// is the line's charges.
ProcedureResult SearchDiscountItems(ProcedureContext& context, const Arguments& args, bool perItem,
                                    const QString& revenues = QString());

// The billed lines of a stay ('?1' its number) one per revenue code, a doctor's fees one per doctor: RevenueID, ItemID
// (the doctor's, '' otherwise), Charges (as they add to what the stay owes), PHIC (the revenue code's PhilHealth
// share), Vat (of the pharmacy and central supply) and SeniorDiscount (20% of the charges net of PhilHealth, and on a
// visit of its VAT).
QString BilledByRevenueSql(const QString& stay);
// The same lines item by item, in order of revenue code and item: RevenueID, ItemID, Charges and DoctorsSide (1 for a
// doctor's fee).
QString BilledItemsSql(const QString& stay);

// The rate of a discount type on a package deal's line (EP), which lowers the package's charges to its price: the
// rate of the charges it lowers, in proportion to them (the deal's charged and unused items, each at the rate of its
// revenue code in `rates`, an SQL table of revenueid and Rate). One row (revenueid 'EP', Rate) when the stay (`stay`,
// an SQL expression) has a deal, none otherwise. So a type whose rates are set up by revenue code takes its discount on
// what the deal leaves owed, as a typed rate does.
QString PackageDealRateSql(const QString& rates, const QString& stay);

// The values of a discount detail, trimmed, after the checks both detail procedures make: at least `count`
// values, a stay and a discount type.
QStringList DiscountDetailValues(const Arguments& args, const QString& procedure, int count);

// The ledger table of a stay: the in-patient lines for a numeric stay number, the visit lines otherwise.
QString StayLedgerTable(const QString& stay);

} // namespace localserver::procedures
