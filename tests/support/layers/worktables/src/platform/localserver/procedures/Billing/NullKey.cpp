// A procedure of the work table's owner that empties its user's rows and every row no user marked.
context.Query(QStringLiteral("DELETE FROM Billing.tbTolvReportRows WHERE IFNULL(UserID, ?1) = ?1"), {user});
// A procedure that empties its workstation's rows of a table no owner is declared for.
context.Query(QStringLiteral("DELETE FROM Billing.tbTolvStrayRows WHERE SPID = ?1"), {session});
// A procedure of the owner whose key is compared with itself.
context.Query(QStringLiteral("DELETE FROM Billing.tbTolvReportRows WHERE UserID = UserID"));
// A procedure of the owner whose key is joined by a condition that always holds.
context.Query(QStringLiteral("DELETE FROM Billing.tbTolvReportRows WHERE SPID = ?1 OR ?1 IS NOT NULL"), {session});
