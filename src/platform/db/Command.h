#pragma once

#include "platform/db/Connection.h"

namespace db {

enum class CommandType {
    Text = 1,
    StoredProc = 4
};

// ADO's Command: a stored procedure called with typed parameters, outputs read back afterwards.
class Command {
public:
    Connection* ActiveConnection = nullptr;
    QString CommandText;
    db::CommandType CommandType = db::CommandType::Text;
    QList<Parameter> Parameters;

    static Parameter CreateParameter(const QString& name, DataType type, ParameterDirection direction, int size = 0,
                                     const QVariant& value = QVariant());
    Recordset Execute();
};

} // namespace db
