/*
 * Builds the stored procedure call that searches one doctor's bills, passing the doctor's number
 * as quoted text, followed by the search text.
 */
#include "lookup/frmLookupDocBill.h"

#include "lookup/LookupSupport.h"

namespace lookup {

QString DoctorBillSearchSql(int doctorId, const QString& text)
{
    return QStringLiteral("Build_File..sp_Bui_SearchDoctorBill '") + QString::number(doctorId) +
           QStringLiteral("', '") + LiteralBody(text) + QStringLiteral("'");
}

} // namespace lookup

QString frmLookupDocBill::LookupSql(const QString& text) const
{
    return lookup::DoctorBillSearchSql(LookupType, text);
}
