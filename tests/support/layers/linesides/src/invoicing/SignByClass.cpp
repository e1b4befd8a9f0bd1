// A window that reads back what a stay's lines come to by deciding their sign by their class.
const QString kStamped = QStringLiteral("SELECT isnull(sum(CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END), 0)");
