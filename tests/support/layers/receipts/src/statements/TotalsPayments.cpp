// A stay's payments: once with its discounts and tax withheld counted, once of money paid alone.
#include "platform/documents/CashierDocuments.h"

QString PaymentsWithDiscounts()
{
    return "Select sum(Amount) as Amount from Billing..tbBillDailyBill where Kind in ('PAYMENT', 'FEEPAYMENT')";
}

QString PaymentsInMoney()
{
    return "Select sum(Amount) as Amount from Billing..tbBillDailyBill where Kind in ('PAYMENT', 'FEEPAYMENT') and " +
           documents::PaidInMoneySql(QString(), "Build_File");
}
