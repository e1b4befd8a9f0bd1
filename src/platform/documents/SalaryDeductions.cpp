/*
 * Builds a scalar subquery that looks up the instalment behind a payroll row, in the preparations
 * as they stand now or as of an instant.
 */
#include "platform/documents/SalaryDeductions.h"

#include "platform/documents/DocumentsAsOf.h"

namespace documents {

QString SalaryDeductedSql(const QString& row, const QString& database, const QString& before)
{
    const QString preparations =
        before.isEmpty()
            ? database + QStringLiteral(".tbPayrollDeduct")
            : QStringLiteral("(%1)").arg(DocumentsAsOfSql(*KeptDocumentsOf(QStringLiteral("tbPayrollDeduct")), before));
    // With 500 live (Status '1') and 800 revoked over one date this gives 500; with none live,
    // 800; with no preparation at all, NULL.
    return QStringLiteral("(SELECT ISNULL(MAX(CASE WHEN XPrepared.Status = '1' THEN XPrepared.Amortization END), "
                          "MAX(XPrepared.Amortization)) FROM %2 XPrepared WHERE XPrepared.IDNum = "
                          "%1IDnum AND XPrepared.EmpNum = %1empnum AND %1Payrolldate BETWEEN XPrepared.DateStart AND "
                          "XPrepared.DateEnd)")
        .arg(row, preparations);
}

} // namespace documents
