#include "platform/documents/DocumentsAsOf.h"

#include "platform/documents/CashierDocuments.h"

namespace documents {

std::optional<KeptDocuments> KeptDocumentsOf(const QString& table)
{
    // The columns are those the hospital's server has and the layouts read: its tables keep no more of ours.
    static const KeptDocuments kept[] = {
        // An assessment's lines have no key of their own: the record keeps each line as it was before it was revoked
        // or removed, and its readers leave out a line revoked now by its status. A line's Amount is what it owes: a
        // balance brought forward owes nothing of its own. A line charged again on an assessment and revenue code
        // after its line there was revoked takes that line's place from the instant it was written.
        {QStringLiteral("Billing.dbo.tbCashAssessment"),
         QStringLiteral("Billing.dbo.tbCashAssessmentRevoked"),
         QString(),
         QStringLiteral("RefNum, HospNum, Name, DoctorID, RevenueID, ItemID, TransDate, Quantity, %1 AS Amount, "
                        "Remarks, ORNumber, RecordStatus, isPartial")
             .arg(AssessmentOwedSql(QString())),
         QStringLiteral("EnteredOn"),
         {QStringLiteral("RefNum"), QStringLiteral("RevenueID")}},
        {QStringLiteral("Billing.dbo.tbPayrollDeduct"), QStringLiteral("Billing.dbo.tbPayrollDeductStatus"),
         QStringLiteral("SequenceNum"),
         QStringLiteral("SequenceNum, IDNum, EmpNum, DateStart, DateEnd, AmountGranted, Payments, Amortization, "
                        "EmployeeName, AccountNum, PatientName, Status")},
        {QStringLiteral("Billing.dbo.tbDoctorsReferralHeader"),
         QStringLiteral("Billing.dbo.tbDoctorsReferralHeaderStatus"), QStringLiteral("DocNum"),
         QStringLiteral("DocNum, PostedDate, Status")},
        {QStringLiteral("Billing.dbo.TbDoctorsReferral"), QStringLiteral("Billing.dbo.tbDoctorsReferralRemoved"),
         QString(), QStringLiteral("DocNum, DoctorID, IDNum, PatientName, TransDate, Amount, Discount")},
    };
    for (const KeptDocuments& documents : kept)
        if (documents.rows.section(u'.', -1).compare(table.trimmed(), Qt::CaseInsensitive) == 0)
            return documents;
    return std::nullopt;
}

QString DocumentsAsOfSql(const KeptDocuments& documents, const QString& before)
{
    // The record's aliases are ones no caller's statement names.
    QString now;
    if (documents.key.isEmpty() && documents.entered.isEmpty())
        now = QStringLiteral("SELECT %1 FROM %2").arg(documents.columns, documents.rows);
    else if (documents.key.isEmpty()) {
        QStringList alike;
        for (const QString& column : documents.replaces)
            alike << QStringLiteral("DocumentKept.%1 = DocumentNow.%1").arg(column);
        now = QStringLiteral("SELECT %1 FROM %2 DocumentNow WHERE DocumentNow.%3 IS NULL OR DocumentNow.%3 < %5 OR NOT "
                             "EXISTS (SELECT 1 FROM %4 DocumentKept WHERE %6 AND DocumentKept.Until >= %5 AND "
                             "DocumentKept.Until <= DocumentNow.%3 AND (DocumentKept.Since IS NULL OR "
                             "DocumentKept.Since < %5))")
                  .arg(documents.columns, documents.rows, documents.entered, documents.kept, before,
                       alike.join(QStringLiteral(" AND ")));
    } else
        now = QStringLiteral("SELECT %1 FROM %2 DocumentNow WHERE NOT EXISTS (SELECT 1 FROM %3 "
                             "DocumentKept WHERE DocumentKept.%4 = DocumentNow.%4 AND "
                             "DocumentKept.Until >= %5)")
                  .arg(documents.columns, documents.rows, documents.kept, documents.key, before);
    return QStringLiteral("%1 UNION ALL SELECT %2 FROM %3 WHERE Until >= %4 AND (Since IS NULL OR Since < %4)")
        .arg(now, documents.columns, documents.kept, before);
}

} // namespace documents
