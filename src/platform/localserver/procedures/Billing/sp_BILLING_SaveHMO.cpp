#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// The two-HMO allocation of a stay: sp_BILLING_ClearPxHMO (the stay) removes it, and sp_BILLING_SaveHMO
// stores one line of it with its eighteen values: stay, revenue code, item, description, amount, PHIC,
// primary share, excess, discount, DrCr, LGRP, payment, MedicareType, secondary share, primary and secondary
// account, and the two accounts' incremental costs. Amount is what the two HMOs take of the line.
namespace localserver::procedures {

void Register_Billing_sp_BILLING_SaveHMO()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_ClearPxHMO"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.rowsAffected = context.Execute(
                                   QStringLiteral("DELETE FROM Billing.tbBillHMOCharges WHERE IDNum = ?1"),
                                   {args.value(0).toString().trimmed()});
                               return result;
                           });
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SaveHMO"),
        [](ProcedureContext& context, const Arguments& args) {
            auto text = [&](int i) { return args.value(i).toString().trimmed(); };
            auto money = [&](int i) { return MoneyAmountOrZero(args.value(i)).ToString(); };
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral(
                    "INSERT INTO Billing.tbBillHMOCharges (IDNum, RevenueID, ItemID, Description, LineAmount, "
                    "PHIC, HMO, Excess, Discount, DrCr, LGRP, Payment, MedicareType, HMO2, PrimaryAccount, "
                    "SecondaryAccount, PrimaryInCost, SecondaryInCost, Amount) VALUES (?1, ?2, ?3, ?4, ?5, "
                    "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, round(?7 + ?14, 4))"),
                {text(0), text(1), text(2), args.value(3).toString(), money(4), money(5), money(6), money(7), money(8),
                 text(9), text(10), money(11), text(12), money(13), text(14), text(15), money(16), money(17)});
            return result;
        });
}

} // namespace localserver::procedures
