#include "statements/PartitionRows.h"

// A statement that reads the partition's shares through the table a header's constant holds.
namespace statements {

QString owedStatement()
{
    return QStringLiteral("SELECT SUM(X.HospBill) FROM ") + kPartitionRows + QStringLiteral(" X WHERE X.IDNum = ?1");
}

} // namespace statements
