/*
 * Finds a code by its number or by the beginning of a name and returns it through LookupResult.
 * LookUp drives the shared default instance: it sets text and type, loads, and then either takes a
 * single match or shows the window. Each statement returns the name first and Code second, and
 * RowsFound relies on that order.
 */
#include "lookup/frmLookUpNew.h"

#include "lookup/LookupResult.h"
#include "lookup/LookupSupport.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ListHelpers.h"

namespace lookup {

QString LookUpNewSql(int lookupType, const QString& text)
{
    const QString key = text.trimmed().toUpper();
    const QString body = LiteralBody(key);
    // Numeric text or, for type 2, RN is matched as a whole code; other text matches the start of
    // the name. With type 2, " rn " becomes RN and gives RevenueID = 'RN', while "lab" gives
    // ItemName Like 'LAB%'.
    const bool numeric = lang::IsNumeric(text);
    switch (lookupType) {
    // UNION ALL needs the same number of columns in the same order from both halves, and it keeps
    // duplicates, so a code held by a doctor and a tenant gives two rows and no exact match.
    case 1:
        return QStringLiteral(
                   "Select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(MiddleName, '') as "
                   "DoctorName, DoctorID as Code From Build_File..tbCoDoctor") +
               (numeric ? QStringLiteral(" Where DoctorID = '") + body + QStringLiteral("'")
                        : QStringLiteral(" Where LastName Like '") + body + QStringLiteral("%'")) +
               QStringLiteral(" UNION ALL ") +
               QStringLiteral(" Select isnull(Name,'') as DoctorName, TenantID as Code From Build_File..tbCoTenant") +
               (numeric ? QStringLiteral(" Where TenantID = '") + body + QStringLiteral("'")
                        : QStringLiteral(" Where Name Like '") + body + QStringLiteral("%'"));
    case 2:
        return QStringLiteral(
                   "Select isnull(ItemName,'') as ItemName, RevenueID as Code From Build_File..tbCoRevenueCode") +
               ((numeric || key == QLatin1String("RN"))
                    ? QStringLiteral(" Where RevenueID = '") + body + QStringLiteral("'")
                    : QStringLiteral(" Where ItemName Like '") + body + QStringLiteral("%'")) +
               QStringLiteral(" ORDER by ItemName");
    default:
        return QStringLiteral(
                   "Select isnull(Category,'') as ItemName, CategoryID as Code From Build_File..tbCoDocCategory") +
               (numeric ? QStringLiteral(" Where CategoryID = '") + body + QStringLiteral("'")
                        : QStringLiteral(" Where Category Like '") + body + QStringLiteral("%'")) +
               QStringLiteral(" ORDER by Category");
    }
}

} // namespace lookup

QString frmLookUpNew::LookupSql(const QString& text) const
{
    return lookup::LookUpNewSql(LookupType, text);
}

QString frmLookUpNew::CaptionText() const
{
    return LookupType == 1 ? QStringLiteral("Rental Account") : QString();
}

void frmLookUpNew::RowsFound(const db::ResultSet& rows)
{
    if (rows.rows.size() == 1) {
        blnExactMatch = true;
        SearchString = ui::CellText(rows.rows.first().value(1));
    }
}

bool frmLookUpNew::LookUp(const QString& text, int lookupType)
{
    frmLookUpNew& window = Default();
    // Text and type must be set before Load, because the search made during the load depends on
    // them.
    window.SearchString = text;
    window.LookupType = lookupType;
    window.Load();
    window.TakeExactMatchOrShow();
    return !LookupResult.isEmpty();
}
