#include "Rows.h"

// A sample for the house check: two loops over what a temporary result holds, and loops that are fine.
int Count(Connection* connection, const Recordset& kept)
{
    int count = 0;
    for (const Row& row : kept.Data().rows)
        count += row.size();
    const Recordset rs = connection->Execute("Select 1");
    for (const Row& row : rs.Data().rows)
        count += row.size();
    for (const Row& row : connection->Execute("Select 2").Rows())
        count += row.size();
    for (const Row& row : connection->Execute("Select 3").Data().rows)
        count += row.size();
    for (const Row& row : connection->Execute("Select 4").Copy().rows)
        count += row.size();
    return count;
}

int First(Connection* connection)
{
    const ResultSet& data = Execute("Select 5", "Billing").Data();
    return data.rows.size();
}
