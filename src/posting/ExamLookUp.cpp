/*
 * Fills one entry-grid row with an item the user picks from a code-search listing. The row's
 * department code chooses the listing, and the picked record gives the code, the name and the
 * rate. The four cells are written last, after the search has succeeded and IsExamSelected has
 * found no other row with the item, so each earlier return leaves the row as it was.
 */
#include "posting/ExamLookUp.h"

#include "core/Session.h"
#include "lookup/clsRevenue.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "posting/TransactionRules.h"

#include <optional>

namespace posting {

ExamLookUp LookUpExam(ui::FlexGrid& grid, int row, const QString& rateClass, QString& criteria)
{
    const QString dept = grid.TextMatrix(row, colDeptCode);
    QString itemCode;
    QString description;
    lang::Currency price;
    try {
        components::clsCodeSearch& search = session::CodeSearch();
        search.SearchMode = true;
        // Exam departments have a list of their own; every other code is searched among the other
        // revenues of its section, and only there.
        const lookup::ExamListing listing = lookup::ExamListingOf(dept);
        if (listing.other)
            search.OtherSectionID = dept;
        if (!lookup::SearchSectionListing(search, criteria, listing.kind))
            return ExamLookUp::NotTaken;
        const components::CodeRecord& record = search.Record(listing.kind);
        itemCode = record.ResultCode;
        description = record.Name;
        // The class compares exactly: a lower-case or padded class chooses no rate.
        if (const std::optional<char> letter = RateClassLetter(rateClass))
            price = RoundedRate(record.Rate(QLatin1Char(*letter)));
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::vbCritical);
        return ExamLookUp::NotTaken;
    }
    // The row's own old item is not compared, so picking the same item again in its row is no
    // duplicate.
    if (IsExamSelected(grid, row, dept, itemCode)) {
        ui::MsgBox(QStringLiteral("Exam already selected."), ui::vbExclamation, QStringLiteral("Assessment"));
        return ExamLookUp::Duplicate;
    }
    grid.SetTextMatrix(row, colItemCode, itemCode);
    grid.SetTextMatrix(row, colDescription, description);
    grid.SetTextMatrix(row, colPrice, lang::PlainAmount(price));
    // A zero price, also the result when the rate class gives no letter, writes Y and marks the
    // price as open; a price of 150.00 writes N.
    grid.SetTextMatrix(row, colPriceOpen, price.IsZero() ? QStringLiteral("Y") : QStringLiteral("N"));
    return ExamLookUp::Taken;
}

bool IsExamSelected(const ui::FlexGrid& grid, int row, const QString& deptCode, const QString& itemCode)
{
    // Starts at row 1, where the entry rows begin. Item and department must both match, so the
    // same item code under another department does not count.
    for (int r = 1; r < grid.Rows(); ++r)
        if (r != row && grid.TextMatrix(r, colItemCode) == itemCode && grid.TextMatrix(r, colDeptCode) == deptCode)
            return true;
    return false;
}

} // namespace posting
