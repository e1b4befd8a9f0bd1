#include "platform/localserver/Registry.h"

// The partition of a stay among its accounts (Billing..tbTolvPartition), the primary row first: IsPrimary,
// AccountNum, Amount, Company (the company's name, or the patient's for a personal account), Invoice,
// AccountIndex, HospBill and ProfFee. No row when the stay is not partitioned. _Ver2 and _Ver3 answer
// alike; the older readers ignore AccountIndex.
namespace localserver::procedures {

namespace {

ProcedureResult Partition(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral(
            "SELECT p.IsPrimary AS IsPrimary, p.AccountNum AS AccountNum, p.Amount AS Amount, "
            "       coalesce(c.Company, trim(ifnull(m.LastName,'') || ', ' || ifnull(m.FirstName,'') || ' ' || "
            "                ifnull(m.MiddleName,''))) AS Company, "
            "       p.InvoiceNum AS Invoice, p.AccountIndex AS AccountIndex, p.HospBill AS HospBill, "
            "       p.ProfFee AS ProfFee "
            "FROM Billing.tbTolvPartition p "
            "LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = p.AccountNum "
            "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.AccountNum "
            "WHERE p.IDNum = ?1 ORDER BY ifnull(p.IsPrimary, 0) DESC, p.rowid"),
        {args.value(0).toString().trimmed()}));
    return result;
}

} // namespace

void Register_Billing_sp_TOLV_LoadMultipleCompanies()
{
    for (const char* name : {"sp_TOLV_LoadMultipleCompanies_Ver2", "sp_TOLV_LoadMultipleCompanies_Ver3"})
        Registry::AddProcedure(QStringLiteral("Billing"), QString::fromLatin1(name), Partition);
}

} // namespace localserver::procedures
