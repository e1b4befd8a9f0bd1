/*
 * Sends a command through its connection: a stored procedure gets the command's own Parameters
 * list, so outputs can be written back there, while any other type runs CommandText alone and
 * leaves Parameters unused.
 */
#include "platform/db/Command.h"

#include "platform/db/Error.h"

namespace db {

Parameter Command::CreateParameter(const QString& name, DataType type, ParameterDirection direction, int size,
                                   const QVariant& value)
{
    return Parameter{name, type, direction, size, value};
}

Recordset Command::Execute()
{
    if (!ActiveConnection)
        throw Error("The connection cannot be used to perform this operation. "
                    "It is either closed or invalid in this context.");
    if (CommandType == db::CommandType::StoredProc)
        return ActiveConnection->CallProcedure(CommandText, Parameters);
    return ActiveConnection->Execute(CommandText);
}

} // namespace db
