// A procedure that reads a line's side through the definition, and picks lines by a code that gives no side.
const QString kFees = QStringLiteral("SELECT %1 FROM l WHERE RevenueID = 'DS'").arg(OwedOnSide("", Side::DoctorsFees));
