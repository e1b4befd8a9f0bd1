// A procedure that empties its own workstation's rows of a work table, and a window's object deleted.
context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvReportRows WHERE SPID = ?1"), {session});
delete notice_.data();
