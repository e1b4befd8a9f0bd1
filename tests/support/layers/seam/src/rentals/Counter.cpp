// A window that asks which backend it runs on and sends a server's lock hint itself.
void draw(Connection& connection)
{
    if (connection.ServerName() != components::kLocalServerName)
        connection.Execute("SELECT COUNT(*) FROM Billing..tbCounter WITH (TABLOCKX, HOLDLOCK)");
}
