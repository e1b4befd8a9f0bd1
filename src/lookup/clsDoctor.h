#pragma once

#include <QString>

namespace db {
class Connection;
} // namespace db

// A doctor or clinic tenant found by code or name: SearchDoctor lets the user choose through
// frmLookUpNew (type 1; no window when the text matches one row) and loads the choice.
class clsDoctor {
public:
    const QString& Status() const { return status_; }
    void SetStatus(const QString& status) { status_ = status; }
    // Kept for the caller; the class's own queries run on CurrentUser's connection.
    void SetActiveConnection(db::Connection* connection) { connection_ = connection; }
    // Loads one doctor or tenant code; true when found (or already loaded, or given empty).
    // Any error gives false with the fields as they were.
    bool LoadDoctor(const QString& code);
    const QString& Description() const { return description_; }
    void SetDescription(const QString& description) { description_ = description; }
    const QString& Code() const { return code_; }
    void SetCode(const QString& code) { code_ = code; }
    bool SearchDoctor(const QString& text);

private:
    void Reset();
    QString code_;
    QString description_;
    QString status_;
    db::Connection* connection_ = nullptr;
};

namespace lookup {
QString LoadDoctorSql(const QString& code);
} // namespace lookup
