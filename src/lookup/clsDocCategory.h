#pragma once

#include "lookup/CodedRecord.h"

#include <QString>

// A doctor category found by code or name: SearchDoctorCategory lets the user choose through
// frmLookUpNew (type 3; no window when the text matches one row) and loads the choice.
class clsDocCategory : public CodedRecord {
public:
    // Loads one category; true when found (or already loaded, or given empty); any error gives false.
    bool LoadDoctorCategory(const QString& categoryId);
    bool SearchDoctorCategory(const QString& categoryId);
};

namespace lookup {
QString LoadDoctorCategorySql(const QString& categoryId);
} // namespace lookup
