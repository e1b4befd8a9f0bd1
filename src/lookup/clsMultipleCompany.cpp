/*
 * Shows a stay's accounts in frmSearchCompany and looks the chosen code up in the company table to
 * get its name. The window's request fields are filled before the modal Show, and its answer is
 * read after it.
 */
#include "lookup/clsMultipleCompany.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmSearchCompany.h"
#include "platform/db/SqlText.h"

namespace lookup {

QString MultipleCompanyQuery(const QString& idNum)
{
    return QStringLiteral("billing..sp_Tolv_SearchMultipleCompany ") + db::Quote(idNum);
}

QString CompanyByAccountSql(const QString& accountNum)
{
    return QStringLiteral("select * from BUILD_FILE..tbCoCompany where AccountNum = ") + db::Quote(accountNum);
}

} // namespace lookup

bool clsMultipleCompany::Validate(const QString& IDNUM)
{
    frmSearchCompany& window = frmSearchCompany::Default();
    window.SearchCaption = QStringLiteral("Companies");
    // Emptied so that no search text from an earlier request goes along with this query.
    window.Criteria.clear();
    window.Query = lookup::MultipleCompanyQuery(IDNUM);
    window.Show(ui::Modal);
    if (!window.Valid)
        return false;
    const QString code = window.ResultCode;
    db::Recordset rs = session::OpenClient(lookup::CompanyByAccountSql(code));
    // A chosen code without a company row is still a valid choice: the code itself becomes the
    // account number.
    if (rs.Eof()) {
        accountNum_ = code;
        company_ = QStringLiteral("PERSONAL");
    } else {
        accountNum_ = rs.Fields(QStringLiteral("AccountNum")).Text();
        company_ = rs.Fields(QStringLiteral("Company")).Text();
    }
    return true;
}
