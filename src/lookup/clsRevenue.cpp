/*
 * Finds a revenue code by code or by text, and lets the user pick an exam item of a hospital
 * section. SearchRevenue leaves the choice in LookupResult and loads it through LoadRevenue.
 * ValidateExams turns the section code into a listing kind, runs that listing on the session's
 * shared code search and copies the record of the same kind out.
 */
#include "lookup/clsRevenue.h"

#include "core/Session.h"
#include "lookup/ExamItemCode.h"
#include "lookup/ExamItemName.h"
#include "lookup/LookupResult.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmLookUpNew.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

namespace lookup {

QString LoadRevenueSql(const QString& code)
{
    return QStringLiteral("Select RevenueID, isnull(ItemName,'') as ItemName From Build_File..tbCoRevenueCode Where "
                          "RevenueID = ") +
           db::Quote(code.trimmed());
}

ExamListing ExamListingOf(const QString& sectionCode)
{
    const QString s = sectionCode.toUpper();
    if (s == QLatin1String("HS"))
        return {17, false};
    if (s == QLatin1String("LB"))
        return {18, false};
    if (s == QLatin1String("PT"))
        return {23, false};
    if (s == QLatin1String("US"))
        return {27, false};
    if (s == QLatin1String("XR"))
        return {29, false};
    if (s == QLatin1String("CT"))
        return {14, false};
    if (s == QLatin1String("NU"))
        return {20, false};
    if (s == QLatin1String("PA"))
        return {25, false};
    if (s == QLatin1String("AU"))
        return {12, false};
    // A section without a listing of its own shares kind 21: "lb" gives {18, false}, while "ZZ"
    // gives {21, true}. The code is not trimmed, so "LB " also lands here.
    return {21, true};
}

} // namespace lookup

namespace {

// "No current record": a listing that read past its last row.
bool IsNoCurrentRecord(const db::Error& error)
{
    return error.NativeCode() == 3021 || error.Description().startsWith(QLatin1String("Either BOF or EOF is True"));
}

} // namespace

namespace lookup {

bool SearchSectionListing(components::clsCodeSearch& search, QString& criteria, int kind)
{
    // Attempt 0 runs with the caller's criteria. If it finds no current record, the criteria are
    // emptied and attempt 1 runs; the same failure there returns false, so the loop ends after two
    // runs at most.
    for (int attempt = 0;; ++attempt) {
        try {
            return search.SearchListing(criteria, kind);
        } catch (const db::Error& error) {
            if (!IsNoCurrentRecord(error))
                throw;
            criteria.clear();
            if (attempt >= 1)
                return false;
        }
    }
}

} // namespace lookup

void clsRevenue::Reset()
{
    CodedRecord::Reset();
    status_.clear();
}

bool clsRevenue::LoadRevenue(const QString& code)
{
    return Load(code, &lookup::LoadRevenueSql, QStringLiteral("RevenueID"), QStringLiteral("ItemName"));
}

bool clsRevenue::SearchRevenue(const QString& text)
{
    if (!frmLookUpNew::LookUp(text, 2))
        return false;
    return LoadRevenue(LookupResult);
}

bool clsRevenue::ValidateExams(QString& strRevenueID, QString& strCriteria)
{
    validateExams_ = false;
    try {
        components::clsCodeSearch* search = &session::CodeSearch();
        search->SearchMode = true;
        const lookup::ExamListing listing = lookup::ExamListingOf(strRevenueID);
        // The section has to be set before the listing runs, because kind 21 alone does not say
        // which section is wanted.
        if (listing.other)
            search->OtherSectionID = strRevenueID;
        const bool picked = lookup::SearchSectionListing(*search, strCriteria, listing.kind);
        if (!picked)
            return false;
        validateExams_ = true;
        const components::CodeRecord& record = search->Record(listing.kind);
        ExamItemCode = record.ResultCode;
        ExamItemName = record.Name;
        return true;
    } catch (...) {
        // An error from any step above is shown here and becomes false; validateExams_ was cleared
        // first, so an early failure leaves it false.
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbOKOnly | ui::vbCritical);
        return false;
    }
}
