// Reversals booked to the stay's account of now, one through a builder of the posting call and an undoing into a
// placeholder table, beside one that asks the line's account and a charge, which reverses nothing.
namespace sample {

QString chargeStatement(const QString& stay, const QString& account)
{
    return "BILLING..sp_TOLV_SaveCharges 'I', " + Quote(stay) + ", " + Quote(account);
}

void TakeBackSlip(db::Connection& connection, const QString& stay)
{
    connection.Execute("BILLING..sp_TOLV_SaveCharges 'I', " + Quote(stay) + ", " + Quote(StayAccount(stay)));
}

void CancelFee(db::Connection& connection, const QString& stay)
{
    connection.Execute(chargeStatement(stay, StayAccount(stay)));
}

void ReverseLine(db::Connection& connection, const QString& stay, const QString& slip)
{
    const QString owner =
        receivable::AccountNamedByLine(connection, "Billing..tbBillDailyBill", stay, "LB", slip, "LB101");
    connection.Execute(chargeStatement(stay, owner));
}

void PostCharge(db::Connection& connection, const QString& stay)
{
    connection.Execute(chargeStatement(stay, StayAccount(stay)));
}

void UnPostSlip(db::Connection& connection, const QString& stay)
{
    connection.Execute(QStringLiteral("INSERT INTO Billing.%1 (IDNum, AccountNum) VALUES (?1, ?2)")
                           .arg(QStringLiteral("tbBillDailyBill")),
                       {stay, StayAccount(stay)});
}

} // namespace sample
