#pragma once

#include "lookup/CodedRecord.h"

#include <QString>

// A doctor or clinic tenant found by code or name: SearchDoctor lets the user choose through
// frmLookUpNew (type 1; no window when the text matches one row) and loads the choice.
class clsDoctor : public CodedRecord {
public:
    const QString& Status() const { return status_; }
    void SetStatus(const QString& status) { status_ = status; }
    // Loads one doctor or tenant code; true when found (or already loaded, or given empty).
    // Any error gives false with the fields as they were.
    bool LoadDoctor(const QString& code);
    bool SearchDoctor(const QString& text);

private:
    void Reset() override;
    QString status_;
};

namespace lookup {
QString LoadDoctorSql(const QString& code);
} // namespace lookup
