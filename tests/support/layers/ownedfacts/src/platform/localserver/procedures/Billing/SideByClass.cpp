// A procedure that decides the doctors' side by the line's class and code itself.
const char* const kFees = "SELECT sum(CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END) FROM l "
                          "WHERE ifnull(RevenueID, '') IN ('LB', 'MD')";
