#pragma once

// The partition's table held in a constant of a header another file names, and its rows returned by a function of it.
namespace statements {
inline const QString kPartitionRows = QStringLiteral("Billing..tbTolvPartition");

inline QString partitionRowsOf(const QString& stay)
{
    return QStringLiteral("SELECT * FROM Billing..tbTolvPartition WHERE IDNum = ") + db::Quote(stay);
}
} // namespace statements
