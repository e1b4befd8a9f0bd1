#pragma once

#include "statements/StatementPlans.h"

#include <QString>

#include <functional>
#include <memory>

// What the statements by department need beside their values: the department search and the
// patient's age as these statements look it up.
namespace statements {

// The department search the "Specific Dept" statement uses, created anew for each use: true when
// the user chose a department, whose code and name are then given.
class DepartmentPicker {
public:
    virtual ~DepartmentPicker() = default;
    virtual bool Search(QString& code) = 0;
    virtual QString Code() const = 0;
    virtual QString Description() const = 0;
};

// Creates the picker; by default the look-up library's department search (tests replace it).
std::function<std::unique_ptr<DepartmentPicker>()>& DepartmentPickerFactory();

// The patient's age for the department statements: the stay's Age for an in-patient stay, the
// patient's for any other; "" when there is no row or the age is Null or 0.
QString AgeQuery(const QString& stay, const QString& hospNum);
QString LookUpAge(const QString& stay, const QString& hospNum);

// Prints one of the statements by department of the stay and previews it. The all-department and
// the specific statements first show the date-range window, which hands the range to where
// startDate and endDate refer (the statement options window's StartDate and EndDate); Cancel there
// keeps the range as it was.
void PrintDepartmentStatement(DepartmentStatement kind, const StatementState& s, const QString& startDate,
                              const QString& endDate);

} // namespace statements
