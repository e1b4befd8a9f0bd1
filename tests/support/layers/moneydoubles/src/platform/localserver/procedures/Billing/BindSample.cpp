// A procedure that binds an amount it worked out as money as a binary number.
void Bind(ProcedureContext& context, lang::Currency amount)
{
    context.Execute(QStringLiteral("UPDATE Billing.tbCashLumpSum SET Amount = ?1"), {amount.ToDouble()});
}
