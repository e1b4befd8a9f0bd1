// A window that empties a work table of its user's rows and of every row no user marked, and one that truncates it.
connection.Execute(QStringLiteral("DELETE FROM Billing..tbTolvReportRows WHERE UserID = ") + db::Quote(user) +
                   QStringLiteral(" OR UserID IS NULL"));
connection.Execute(QStringLiteral("TRUNCATE TABLE Billing..tbTolvReportRows"));
