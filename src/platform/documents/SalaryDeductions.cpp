#include "platform/documents/SalaryDeductions.h"

namespace documents {

QString SalaryDeductedSql(const QString& row, const QString& database)
{
    return QStringLiteral("(SELECT ISNULL(MAX(CASE WHEN XPrepared.Status = '1' THEN XPrepared.Amortization END), "
                          "MAX(XPrepared.Amortization)) FROM %2.tbPayrollDeduct XPrepared WHERE XPrepared.IDNum = "
                          "%1IDnum AND XPrepared.EmpNum = %1empnum AND %1Payrolldate BETWEEN XPrepared.DateStart AND "
                          "XPrepared.DateEnd)")
        .arg(row, database);
}

} // namespace documents
