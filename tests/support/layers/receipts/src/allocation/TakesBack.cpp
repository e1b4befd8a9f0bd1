// What an adjustment may take back of a receipt on a stay: once with the discounts counted, once without.
#include "platform/db/SqlText.h"
#include "platform/documents/CashierDocuments.h"

QString TakesBackDiscounts(const QString& receipt)
{
    return "Select sum(Amount) as Amount from Billing..tbBillDailyBill where RefNum = " + db::Quote(receipt);
}

QString TakesBackPaidOut(const QString& receipt)
{
    return "Select sum(Amount) as Paid from Billing..tbBillDailyBill where RefNum = " + db::Quote(receipt) + " and " +
           documents::ReceiptPaidOutSql(QString());
}
