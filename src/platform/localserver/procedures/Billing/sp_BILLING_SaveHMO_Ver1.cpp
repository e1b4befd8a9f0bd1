#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// Saves one account's share of one line of a stay, departmental (_Ver1, tbBillHMOCharges_Ver1) or itemized
// (_Detailed_TEMP, tbBillHMOChargesDetailed_TEMP), replacing the row of the same stay,
// account, revenue code and item. The sixteen values: stay, revenue code, item, description, amount,
// PHIC, share, excess, discount, DrCr, LGRP, payment, MedicareType, account, what is left of the line,
// and when (the workstation's date text, stored in the server's date form so that the latest sorts
// first).
namespace localserver::procedures {

namespace {

ProcedureFn Save(const QString& table)
{
    return [table](ProcedureContext& context, const Arguments& args) {
        auto text = [&](int i) { return args.value(i).toString().trimmed(); };
        auto money = [&](int i) { return MoneyAmountOrZero(args.value(i)).ToString(); };
        const QString savedAt = StoredDateArgument(args.value(15));
        if (savedAt.isEmpty())
            throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character "
                                           "string."));
        context.Execute(QStringLiteral("DELETE FROM Billing.") + table +
                            QStringLiteral(" WHERE IDNum = ?1 AND Accountnum = ?2 AND RevenueID = ?3 AND "
                                           "ifnull(ItemID,'') = ?4"),
                        {text(0), text(13), text(1), text(2)});
        ProcedureResult result;
        result.rowsAffected = context.Execute(
            QStringLiteral("INSERT INTO Billing.") + table +
                QStringLiteral(" (IDNum, RevenueID, ItemID, Description, "
                               "Amount, PHIC, HMO, Excess, Discount, DrCr, LGRP, Payment, MedicareType, Accountnum, "
                               "ExcessHMO, TransDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                               "?14, ?15, ?16)"),
            {text(0), text(1), text(2), args.value(3).toString(), money(4), money(5), money(6), money(7), money(8),
             text(9), text(10), money(11), text(12), text(13), money(14), savedAt});
        return result;
    };
}

} // namespace

void Register_Billing_sp_BILLING_SaveHMO_Ver1()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SaveHMO_Ver1"),
                           Save(QStringLiteral("tbBillHMOCharges_Ver1")));
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SaveHMO_Detailed_TEMP"),
                           Save(QStringLiteral("tbBillHMOChargesDetailed_TEMP")));
    // The itemized save's summary of the stay's allocations: nothing here reads one.
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SaveHMO_Summary"),
                           [](ProcedureContext&, const Arguments&) { return ProcedureResult{}; });
}

} // namespace localserver::procedures
