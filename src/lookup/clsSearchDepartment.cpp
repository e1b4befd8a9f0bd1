/*
 * Asks the procedure for the exact code first and opens the modal pick-list only when no row comes
 * back, changing the kept code and description on success alone.
 */
#include "lookup/clsSearchDepartment.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmARSearcher.h"
#include "platform/db/SqlText.h"

namespace lookup {

QString DepartmentExactSql(const QString& code)
{
    return QStringLiteral("BILLING..sp_TOLV_SearchDepartment '0',") + db::Quote(code);
}

} // namespace lookup

bool clsSearchDepartment::SearchDepartment(const QString& code)
{
    db::Recordset rs = session::OpenClient(lookup::DepartmentExactSql(code));
    if (rs.RecordCount() == 1) {
        code_ = rs.Fields(QStringLiteral("Code")).Text();
        description_ = rs.Fields(QStringLiteral("Description")).Text();
        return true;
    }
    // Several rows for one code count as a failure without the pick-list, so the earlier result
    // stays in place.
    if (rs.RecordCount() > 1)
        return false;
    frmARSearcher& list = frmARSearcher::Default();
    list.SearchCaption = QStringLiteral("List of Departments");
    list.Criteria = code;
    list.Query = lookup::kDepartmentListQuery;
    list.Show(ui::Modal);
    if (!list.Valid)
        return false;
    code_ = list.ResultCode;
    description_ = list.Description;
    return true;
}
