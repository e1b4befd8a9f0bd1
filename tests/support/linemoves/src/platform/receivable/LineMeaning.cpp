// The definition itself may write its forms; never compiled.
const char* const kMove = "(CASE WHEN RevenueID IS NULL THEN 'MOVE' END)";
