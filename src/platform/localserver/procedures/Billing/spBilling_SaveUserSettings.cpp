/*
 * Registers a procedure that turns 39 positional arguments into one 36-column row and swaps it for
 * the stored row of the same user and type. Two name lists drive both the columns and the argument
 * positions, so each flag's name and value are appended in step. The delete and the insert share
 * one Atomically call.
 */
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

#include <QStringList>

// Saves one rights row of Billing..tbFinancialUserSettings: 'user', the 28 flags Verify ... RecomputeBill,
// 'application type', three flags kept by no column, then ResetPartation, UpdateFooter, ExcludePhic,
// MedicareAdjustment, BadDebt and OpenLateCharge. The row of the user and type is replaced whole.
namespace localserver::procedures {

void Register_Billing_spBilling_SaveUserSettings()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("spBilling_SaveUserSettings"),
        [](ProcedureContext& context, const Arguments& args) {
            // The order is the argument order: entry i reads argument 1 + i, so Verify takes
            // argument 1 and RecomputeBill argument 28. Moving a name would store flags under the
            // wrong columns.
            static const QStringList first{"Verify",         "Reports",          "BuildFile",      "Discharge",
                                           "Consolidate",    "PartitionAccount", "UpdateAccount",  "SOA",
                                           "UpdateBill",     "AdjustBill",       "ClearanceSlip",  "ClearanceOverride",
                                           "HPBS",           "RevokeHBPS",       "PaymentRequest", "ComputeDiscount",
                                           "ORCancellation", "Refund",           "ComputerizedOR", "ManualOR",
                                           "TemporaryOR",    "MasterFile",       "PatientLedger",  "Allocation",
                                           "Blocklist",      "ManualAR",         "CIFile",         "RecomputeBill"};
            static const QStringList last{"ResetPartation",     "UpdateFooter", "ExcludePhic",
                                          "MedicareAdjustment", "BadDebt",      "OpenLateCharge"};
            // The count is 1 user + 28 flags + 1 type + 3 unstored flags + 6 last flags = 39; the
            // fixed positions below rely on it.
            if (args.size() != 39)
                throw db::Error(QStringLiteral("Procedure or function spBilling_SaveUserSettings has too many or too "
                                               "few arguments specified."));
            const QString user = args.value(0).toString().trimmed();
            const QString type = args.value(29).toString().trimmed();
            QStringList columns{"UserID", "FormType"};
            QList<QVariant> values{user, type};
            const auto flag = [](const QVariant& value) { return IntArgument(value) != 0 ? 1 : 0; };
            for (int i = 0; i < first.size(); ++i) {
                columns.append(first[i]);
                values.append(flag(args.value(1 + i)));
            }
            for (int i = 0; i < last.size(); ++i) {
                columns.append(last[i]);
                // Starts at 33 to step over arguments 30 to 32, so ResetPartation reads 33 and
                // OpenLateCharge 38.
                values.append(flag(args.value(33 + i)));
            }
            QStringList placeholders;
            // SQL parameters count from 1: 2 + 28 + 6 columns give ?1 to ?36, in the order of the
            // values.
            for (int i = 1; i <= columns.size(); ++i)
                placeholders.append(QStringLiteral("?%1").arg(i));
            ProcedureResult result;
            // The delete must come first: run after the insert, it would match the new row too and
            // remove it.
            context.Atomically([&] {
                context.Execute(
                    QStringLiteral("DELETE FROM Billing.tbFinancialUserSettings WHERE UserID = ?1 AND FormType = ?2"),
                    {user, type});
                result.rowsAffected =
                    context.Execute(QStringLiteral("INSERT INTO Billing.tbFinancialUserSettings (%1) VALUES (%2)")
                                        .arg(columns.join(", "), placeholders.join(", ")),
                                    values);
            });
            return result;
        });
}

} // namespace localserver::procedures
