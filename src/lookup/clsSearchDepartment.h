#pragma once

#include <QString>

// A department found by its exact code, with the department pick-list (frmARSearcher) when the
// code names none. Code and Description keep the last successful search's values.
class clsSearchDepartment {
public:
    bool SearchDepartment(const QString& code);
    const QString& Code() const { return code_; }
    const QString& Description() const { return description_; }

private:
    QString code_;
    QString description_;
};

namespace lookup {
QString DepartmentExactSql(const QString& code);
inline const QString kDepartmentListQuery = QStringLiteral("BILLING..sp_TOLV_SearchDepartment '1','##'");
} // namespace lookup
