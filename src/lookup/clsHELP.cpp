/*
 * Finds an item by the caller's exact-match query first and opens frmHelpSearch only when that
 * gives no row. The amount comes from the matched row or, after a pick in the window, from a query
 * of its own. The remaining methods check a section and write an exam's fees through stored
 * procedures.
 */
#include "lookup/clsHELP.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmHelpSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"

namespace lookup {

QString ExamAmountSql(const QString& revenueId, const QString& code)
{
    return QStringLiteral("Build_file.dbo.Help_SearchExams '1', ") + db::Quote(revenueId) + QStringLiteral(", ") +
           db::Quote(code);
}

QString SectionExistsSql(const QString& revenueId, const QString& sectionId)
{
    // The section goes before the revenue id here, the reverse of this function's parameters.
    return QStringLiteral("Build_file.dbo.Help_SearchSection '1', ") + db::Quote(sectionId) + QStringLiteral(", ") +
           db::Quote(revenueId) + QStringLiteral(" ");
}

QString UpdateProfFeeSql(const QString& revenueId, const QString& examId, const lang::Currency fees[5])
{
    QString sql = QStringLiteral("Build_file..sp_Update_ProfFee ") + db::Quote(revenueId) + QStringLiteral(",  ") +
                  db::Quote(examId);
    // The fees follow the two ids as quoted text in array order, which makes seven arguments in
    // all.
    for (int i = 0; i < 5; ++i)
        sql += QStringLiteral(",  ") + db::Quote(lang::CStr(fees[i]));
    return sql + QStringLiteral(" ");
}

} // namespace lookup

namespace {

QString AmountText(const QVariant& value)
{
    // A null or non-numeric value counts as zero. There is no grouping: 1250.5 gives "1250.50" and
    // 0 gives "0.00".
    return lang::Format(lang::IsNumeric(value) ? lang::CDbl(value) : 0.0, QStringLiteral("######0.00"));
}

} // namespace

bool clsHELP::Help_FindItem(const QString& strItem, const QString& strRevenueID)
{
    // Emptied first, so a cancelled search leaves no item from an earlier call.
    ItemCode.clear();
    ItemDescription.clear();
    ItemAmount.clear();
    // The caller has already put the item into sqlQuery; strItem serves only as the window's
    // search text.
    db::Recordset rs = session::OpenClient(sqlQuery);
    if (!rs.Eof()) {
        ItemCode = rs.Fields(QStringLiteral("Code")).Text();
        ItemDescription = rs.Fields(QStringLiteral("Description")).Text();
        // RateF is read only when a revenue id is given, so a query without that column works when
        // the id is empty.
        if (!strRevenueID.isEmpty())
            ItemAmount = AmountText(rs.Fields(QStringLiteral("RateF")).Value());
        rs.Close();
        return true;
    }
    rs.Close();
    frmHelpSearch& window = frmHelpSearch::Default();
    window.GetCaption = HelpCaption;
    window.SQL_Command = SQLQuerySearch;
    window.SearchString = strItem;
    window.Show(ui::Modal);
    if (!window.isSelectOk)
        return false;
    ItemCode = window.Code;
    ItemDescription = window.Description;
    // Only the code and description are taken from the window, so the amount is queried by revenue
    // id and code.
    if (!strRevenueID.isEmpty())
        ItemAmount = GetAmount(strRevenueID, ItemCode);
    return true;
}

QString clsHELP::GetAmount(const QString& strRevID, const QString& strCode)
{
    db::Recordset rs = session::OpenClient(lookup::ExamAmountSql(strRevID, strCode));
    if (rs.Eof())
        return QStringLiteral("0.00");
    return AmountText(rs.Fields(QStringLiteral("RateE")).Value());
}

bool clsHELP::SectionExists(const QString& strGRevenueID, const QString& strGSectionID)
{
    // The section exists when the procedure returns at least one row; its columns are not read.
    return !session::OpenClient(lookup::SectionExistsSql(strGRevenueID, strGSectionID)).Eof();
}

bool clsHELP::Update_ProfFee(const QString& strRevenueID, const QString& strExamID, lang::Currency fltProfFeeA,
                             lang::Currency fltProfFeeB, lang::Currency fltProfFeeC, lang::Currency fltProfFeeD,
                             lang::Currency fltProfFeeE)
{
    // The array order A to E is the order in which the procedure receives the rates.
    const lang::Currency fees[5] = {fltProfFeeA, fltProfFeeB, fltProfFeeC, fltProfFeeD, fltProfFeeE};
    try {
        session::Connection().Execute(lookup::UpdateProfFeeSql(strRevenueID, strExamID, fees));
        return true;
    } catch (const std::exception&) {
        // current_exception has to be called inside the handler, while the error is still being
        // handled.
        ui::MsgBox(QStringLiteral("ERROR") + ui::ErrorText(std::current_exception()), ui::vbOKOnly);
        return false;
    }
}
