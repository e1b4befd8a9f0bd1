/*
 * Loads a code and its description together, and empties or keeps them together when the load
 * fails.
 */
#include "lookup/CodedRecord.h"

#include "core/Session.h"

bool CodedRecord::Load(const QString& wanted, QString (*sql)(const QString&), const QString& codeField,
                       const QString& nameField)
{
    // A code given through SetCode counts as loaded too: asking for it runs no query and keeps the
    // present description.
    if (wanted == code_)
        return true;
    if (wanted.isEmpty()) {
        Reset();
        return true;
    }
    try {
        db::Recordset rs = session::OpenClient(sql(wanted));
        if (rs.Eof()) {
            Reset();
            return false;
        }
        code_ = rs.Fields(codeField).Text();
        description_ = rs.Fields(nameField).Text();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CodedRecord::Reset()
{
    code_.clear();
    description_.clear();
}
