// The move check's example of a procedure that leaves the moves out by their kind; never compiled.
const char* const kCharges = "SELECT sum(Amount) FROM Billing.tbTolvLedger WHERE IDNum = ?1 AND Kind <> 'MOVE'";
const char* const kMoveKind = "MOVE";
