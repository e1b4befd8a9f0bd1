/*
 * Builds one SELECT that gives a guarantor's row the patient and account of its stay; the two
 * public forms differ only in the table's name and the stays they join.
 */
#include "platform/receivable/Guarantors.h"

#include "platform/receivable/StayKind.h"

namespace receivable {

namespace {

QString guarantors(const QString& table, const QString& stays)
{
    // An inner join: a guarantor whose IDNum is not among `stays` gives no row.
    return QStringLiteral("SELECT XGuarantor.IDNum, XStay.HospNum, XStay.AccountNum, XGuarantor.GuarantorName FROM %1 "
                          "XGuarantor JOIN (%2) XStay ON XStay.IDNum = XGuarantor.IDNum")
        .arg(table, stays);
}

} // namespace

QString GuarantorsSql()
{
    return guarantors(
        QStringLiteral("Patient_Data.dbo.tbPatientGuarantor"),
        staykind::StaysSql({QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AccountNum")}));
}

QString EmbeddedGuarantorsSql()
{
    return guarantors(
        QStringLiteral("Patient_Data.tbPatientGuarantor"),
        staykind::EmbeddedStaysSql({QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("AccountNum")}));
}

} // namespace receivable
