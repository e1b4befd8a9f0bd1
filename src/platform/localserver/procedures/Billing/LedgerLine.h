#pragma once

#include "platform/localserver/Registry.h"

// The one writer of ledger lines shared by the procedures that post them.
namespace localserver::procedures {

// Writes one ledger line from the positional values of the ledger-line format: patient type ("I" the
// in-patient table, anything else the out-patient one), stay, hospital number, reference, revenue code,
// item, quantity, amount, user, room, line class, AR code, request document, account, charge kind,
// package code, AR flag, AR date, OR date and doctor's share. A caller may send any leading run of at
// least `required` of them; the rest are empty. Texts are trimmed; the amount and quantity may carry a
// sign, a leading blank or no digit before the point (" 250", "-.5"). The line's group comes from its
// revenue code. Returns the rows written (1).
qint64 WriteLedgerLine(ProcedureContext& context, const Arguments& args, const QString& procedure, int required);

// Registers a Billing procedure that writes one ledger line from its values (WriteLedgerLine).
void AddLedgerLineProcedure(const QString& name, int required);

// The line table of a patient type, as the procedures' SQL names it.
QString LedgerTable(const QString& patientType);

} // namespace localserver::procedures
