// A procedure that empties a work table of every workstation's rows.
context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvReportRows"));
