#include "statements/PartitionRows.h"

// A statement that reads the partition's shares through the table a header's constant holds, and a window that reads
// a share from the rows a header's function returns.
namespace statements {

QString owedStatement()
{
    return QStringLiteral("SELECT SUM(X.HospBill) FROM ") + kPartitionRows + QStringLiteral(" X WHERE X.IDNum = ?1");
}

lang::Currency doctorsShare(const QString& stay)
{
    db::Recordset rows = session::OpenClient(partitionRowsOf(stay));
    return lang::ToCurrency(rows[QStringLiteral("ProfFee")]);
}

} // namespace statements
