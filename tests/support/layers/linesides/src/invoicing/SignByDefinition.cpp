// A window that reads back what a stay's lines come to through the definition of a line's meaning.
const QString kStamped = QStringLiteral("SELECT isnull(sum(%1), 0)").arg(receivable::OwedSql(QString()));
