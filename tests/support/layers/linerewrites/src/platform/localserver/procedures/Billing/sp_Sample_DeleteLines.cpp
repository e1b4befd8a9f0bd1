// A procedure that deletes and rewrites lines without reading any invoice's stamp, and stamps a line.
namespace localserver::procedures {

void Register_Billing_sp_Sample_DeleteLines()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Sample_DeleteLines"),
        [](ProcedureContext& context, const Arguments& args) {
            context.Execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill WHERE IDNum = ?1"), {args.value(0)});
            context.Execute(QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET CutOffDate = NULL WHERE IDNum = ?1"),
                            {args.value(0)});
            context.Execute(QStringLiteral("UPDATE Billing.tbTolvLedger "
                                           "SET Amount = 0 WHERE IDNum = ?1"),
                            {args.value(0)});
            return ProcedureResult{};
        });
}

} // namespace localserver::procedures
