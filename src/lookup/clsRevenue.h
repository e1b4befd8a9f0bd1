#pragma once

#include "lookup/CodedRecord.h"

#include <QString>

namespace components {
class clsCodeSearch;
} // namespace components

// A revenue code found by code or name: SearchRevenue lets the user choose through frmLookUpNew
// (type 2; no window when the text matches one row) and loads the choice. ValidateExams picks an
// item of one hospital section through the code-search component.
class clsRevenue : public CodedRecord {
public:
    const QString& Status() const { return status_; }
    void SetStatus(const QString& status) { status_ = status; }
    // Loads one revenue code; true when found (or already loaded, or given empty).
    // Any error gives false with the fields as they were.
    bool LoadRevenue(const QString& code);
    bool SearchRevenue(const QString& text);
    // Lets the user pick an item of the section strRevenueID; on success ExamItemCode and
    // ExamItemName hold it. strCriteria is the caller's search text (emptied when the listing finds
    // no current record). Returns the kept result of the last call.
    bool ValidateExams(QString& strRevenueID, QString& strCriteria);

private:
    void Reset() override;
    QString status_;
    bool validateExams_ = false;
};

namespace lookup {
QString LoadRevenueSql(const QString& code);

// The code-search listing of a section code (upper-cased): its kind, and whether it is the
// "other revenue" listing (which takes the section code as OtherSectionID).
struct ExamListing {
    int kind;
    bool other;
};
ExamListing ExamListingOf(const QString& sectionCode);

// Runs a listing of the code-search component. A listing that finds no current record is tried once
// more with empty criteria (every item of the section); a second such failure counts as nothing
// picked. Other errors pass to the caller.
bool SearchSectionListing(components::clsCodeSearch& search, QString& criteria, int kind);
} // namespace lookup
