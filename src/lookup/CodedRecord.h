#pragma once

#include <QString>

namespace db {
class Connection;
} // namespace db

// A code and its description as the code look-up classes (clsDoctor, clsRevenue, clsDocCategory)
// keep them, with their shared load rule.
class CodedRecord {
public:
    virtual ~CodedRecord() = default;

    // Kept for the caller; the class's own queries run on CurrentUser's connection.
    void SetActiveConnection(db::Connection* connection) { connection_ = connection; }
    const QString& Description() const { return description_; }
    void SetDescription(const QString& description) { description_ = description; }
    const QString& Code() const { return code_; }
    void SetCode(const QString& code) { code_ = code; }

protected:
    // True at once when wanted is the loaded code; an empty wanted resets and gives true; otherwise
    // the statement sql(wanted) runs and its first row's codeField and nameField become the code and
    // the description (true), no row resets and gives false, and any error gives false with the
    // fields as they were.
    bool Load(const QString& wanted, QString (*sql)(const QString&), const QString& codeField,
              const QString& nameField);
    // Empties the code and the description (and what a class keeps besides).
    virtual void Reset();

    QString code_;
    QString description_;
    db::Connection* connection_ = nullptr;
};
