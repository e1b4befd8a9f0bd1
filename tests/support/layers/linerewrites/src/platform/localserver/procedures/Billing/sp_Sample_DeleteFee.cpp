// A fee line deleted whether or not a disbursement took it; the bill line is asked for its invoice.
namespace localserver::procedures {

void Register_Billing_sp_Sample_DeleteFee()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Sample_DeleteFee"),
                           [](ProcedureContext& context, const Arguments& args) {
                               context.Execute(QStringLiteral("DELETE FROM Billing.tbBillDoctorsFee WHERE IDNum = ?1"),
                                               {args.value(0)});
                               context.Execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ?1 AND trim(ifnull("
                                                              "InvoiceNum, '')) = ''")
                                                   .arg(LedgerTable(args.value(1).toString())),
                                               {args.value(0)});
                               return ProcedureResult{};
                           });
}

} // namespace localserver::procedures
