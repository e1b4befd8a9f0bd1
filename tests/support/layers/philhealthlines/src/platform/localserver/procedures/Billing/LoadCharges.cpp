// A sample: the hospital's charges of a stay with PhilHealth's share of each from the shares by code alone, so that
// PhilHealth's payment beyond them stands on no line.
const QString kCharges =
    QStringLiteral("SELECT b.RevenueID, b.Amount, ifnull(p.Amount, 0) AS PHIC FROM "
                   "Billing.tbBillDailyBill b LEFT JOIN Billing.tbBillingPHICShare p ON "
                   "p.RevenueID = b.RevenueID WHERE %1 = '%2'")
        .arg(receivable::KindSql(QString()), receivable::KindText({.kind = receivable::LineKind::Charge}));
