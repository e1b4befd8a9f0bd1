/*
 * Finds a doctor or tenant through frmLookUpNew, then loads the code left in LookupResult. One
 * query covers both tables, so callers need not know which one holds the code.
 */
#include "lookup/clsDoctor.h"

#include "lookup/LookupResult.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmLookUpNew.h"
#include "platform/db/SqlText.h"

namespace lookup {

QString LoadDoctorSql(const QString& code)
{
    const QString t = db::Quote(code.trimmed());
    // The isnull calls keep one missing name part from making the whole name null. The tenant half
    // returns the same two column names, so Load reads either kind alike.
    return QStringLiteral("Select DoctorID, isnull(LastName,'') + ', ' + isnull(FirstName,'') +  ' ' + "
                          "isnull(MiddleName, '') as DoctorName From Build_File..tbCoDoctor Where DoctorID = ") +
           t + QStringLiteral(" UNION ALL ") +
           QStringLiteral("Select TenantID as DoctorID, isnull(Name, '') as DoctorName From Build_File..tbCoTenant "
                          "Where TenantID = ") +
           t;
}

} // namespace lookup

void clsDoctor::Reset()
{
    // The base fields and status_ are emptied together.
    CodedRecord::Reset();
    status_.clear();
}

bool clsDoctor::LoadDoctor(const QString& code)
{
    return Load(code, &lookup::LoadDoctorSql, QStringLiteral("DoctorID"), QStringLiteral("DoctorName"));
}

bool clsDoctor::SearchDoctor(const QString& text)
{
    if (!frmLookUpNew::LookUp(text, 1))
        return false;
    return LoadDoctor(LookupResult);
}
