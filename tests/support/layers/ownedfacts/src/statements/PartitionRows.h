#pragma once

// The partition's table, held in a constant of a header another file names.
namespace statements {
inline const QString kPartitionRows = QStringLiteral("Billing..tbTolvPartition");
}
