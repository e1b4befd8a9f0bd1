#include "lookup/clsDocCategory.h"

#include "lookup/LookupResult.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmLookUpNew.h"
#include "platform/db/SqlText.h"

namespace lookup {

QString LoadDoctorCategorySql(const QString& categoryId)
{
    return QStringLiteral("Select CategoryID, Category From Build_File..tbCoDocCategory Where CategoryID = ")
        + db::Quote(categoryId.trimmed());
}

} // namespace lookup

bool clsDocCategory::LoadDoctorCategory(const QString& categoryId)
{
    if (categoryId == code_)
        return true;
    if (categoryId.isEmpty()) {
        code_.clear();
        description_.clear();
        return true;
    }
    try {
        db::Recordset rs = lookup::OpenClient(lookup::LoadDoctorCategorySql(categoryId));
        if (rs.Eof()) {
            code_.clear();
            description_.clear();
            return false;
        }
        code_ = rs.Fields(QStringLiteral("CategoryID")).Text();
        description_ = rs.Fields(QStringLiteral("Category")).Text();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool clsDocCategory::SearchDoctorCategory(const QString& categoryId)
{
    if (!frmLookUpNew::LookUp(categoryId, 3))
        return false;
    return LoadDoctorCategory(LookupResult);
}
