// The seam answers the lock its own way.
QString lockStatement(const QString& table)
{
    return "SELECT COUNT(*) FROM " + table + " WITH (TABLOCKX, HOLDLOCK)";
}
