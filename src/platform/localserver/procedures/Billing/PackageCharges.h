#pragma once

#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// What the package procedures share: the items of a package, the charges of a stay as the package
// window lists them, and the reversal of a stay's posted deal.
namespace localserver::procedures {

// Registers a Billing procedure that lists the items of a package ('package'): revenue code, item code,
// description, amount, quantity, group code.
void AddPackageItemsProcedure(const QString& name);

// The stay's charge lines (alias c) in the package window's nine fields; ?1 is the stay. A caller adds its
// WHERE and ORDER BY.
QString StayChargesSql(const QString& stay);

// Reverses the package deal posted on a stay ('stay', 'user'): every package line not reversed yet gets
// its negative, under its reference and the user, and both are marked reversed, so that saving the deal
// again never doubles its lines.
qint64 ReversePackageDeal(ProcedureContext& context, const Arguments& args, const QString& patientType);

} // namespace localserver::procedures
