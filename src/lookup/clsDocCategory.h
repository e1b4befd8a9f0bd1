#pragma once

#include <QString>

namespace db {
class Connection;
} // namespace db

// A doctor category found by code or name: SearchDoctorCategory lets the user choose through
// frmLookUpNew (type 3; no window when the text matches one row) and loads the choice.
class clsDocCategory {
public:
    // Kept for the caller; the class's own queries run on CurrentUser's connection.
    void SetActiveConnection(db::Connection* connection) { connection_ = connection; }
    // Loads one category; true when found (or already loaded, or given empty); any error gives false.
    bool LoadDoctorCategory(const QString& categoryId);
    const QString& Description() const { return description_; }
    void SetDescription(const QString& description) { description_ = description; }
    const QString& Code() const { return code_; }
    void SetCode(const QString& code) { code_ = code; }
    bool SearchDoctorCategory(const QString& categoryId);

private:
    QString code_;
    QString description_;
    db::Connection* connection_ = nullptr;
};

namespace lookup {
QString LoadDoctorCategorySql(const QString& categoryId);
} // namespace lookup
