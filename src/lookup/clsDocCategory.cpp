/*
 * Finds a doctor category in two steps: frmLookUpNew leaves the chosen code in LookupResult, and
 * the inherited Load fetches that code's row.
 */
#include "lookup/clsDocCategory.h"

#include "lookup/LookupResult.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmLookUpNew.h"
#include "platform/db/SqlText.h"

namespace lookup {

QString LoadDoctorCategorySql(const QString& categoryId)
{
    return QStringLiteral("Select CategoryID, Category From Build_File..tbCoDocCategory Where CategoryID = ") +
           db::Quote(categoryId.trimmed());
}

} // namespace lookup

bool clsDocCategory::LoadDoctorCategory(const QString& categoryId)
{
    return Load(categoryId, &lookup::LoadDoctorCategorySql, QStringLiteral("CategoryID"), QStringLiteral("Category"));
}

bool clsDocCategory::SearchDoctorCategory(const QString& categoryId)
{
    if (!frmLookUpNew::LookUp(categoryId, 3))
        return false;
    // LookupResult is shared by the look-up windows, so it is read right after the choice.
    return LoadDoctorCategory(LookupResult);
}
