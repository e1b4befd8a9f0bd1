// A procedure that reads the partition's shares through its table held in a macro, and in a character array spliced
// by .arg().
#define PARTITION_TABLE "Billing.tbTolvPartition"

static constexpr char kShares[] = "Billing.tbTolvPartition";

QString owedByMacro()
{
    return QStringLiteral("SELECT SUM(X.HospBill) FROM " PARTITION_TABLE " X WHERE X.AccountNum = ?1");
}

QString owedByArray()
{
    return QStringLiteral("SELECT SUM(X.ProfFee) FROM %1 X WHERE X.AccountNum = ?1").arg(QLatin1String(kShares));
}
